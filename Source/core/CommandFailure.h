#pragma once
// What the entry points answer when a handler fails with an exception
// instead of a reply: {"eventType": <command>, "error": <sentence>} with the
// request's "uid" when it can be read.
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

// Thrown where a command cannot go on; the entry points answer its text as
// the command's error, as it stands.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sentence for the exception being handled (call inside a catch).
std::string DescribeCurrentFailure();

// The failure reply for a command.
std::string FailureReply(const std::string& command, const std::string& payload, const std::string& sentence);

// Runs a handler; any exception becomes the failure reply.
std::string RunGuarded(const std::string& command, const std::string& payload,
                       const std::function<std::string()>& handler);
