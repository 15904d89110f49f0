/*
 * Runs one node child over two pipes and uses it as a line-by-line service. The constructor writes
 * the markup to a temporary file and starts select.mjs with that file's path; Select then sends
 * one selector and blocks until a time and a count come back. A constructor that stops early
 * leaves the later members at their defaults, and Select and the destructor test those values to
 * see what exists.
 */
#include "CssSelectProcess.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fstream>

extern char** environ;

namespace bench {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

CssSelectProcess::CssSelectProcess(const std::string& markup) {
  std::signal(SIGPIPE, SIG_IGN);  // a node that ended shows as a failed write
  const std::string directory = ZAVIK_CSS_SELECT_DIR;
  if (!Exists(directory + "/node_modules/css-select/package.json") ||
      !Exists(directory + "/node_modules/htmlparser2/package.json")) {
    failure_ = "css-select is not installed: run `npm ci` in bench/css-select";
    return;
  }
  // mkstemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/zavik-css-select-XXXXXX";
  const int file = mkstemp(pattern);
  if (file < 0) {
    failure_ = "cannot write the markup file";
    return;
  }
  close(file);
  treeFile_ = pattern;
  std::ofstream(treeFile_, std::ios::binary) << markup;

  int request[2];
  int answer[2];
  if (pipe(request) != 0) {
    failure_ = "no pipe";
    return;
  }
  if (pipe(answer) != 0) {
    close(request[0]);
    close(request[1]);
    failure_ = "no pipe";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, request[0], 0);
  posix_spawn_file_actions_adddup2(&actions, answer[1], 1);
  // The child must not keep the write end of its own input, or it would never see the end of that
  // input.
  posix_spawn_file_actions_addclose(&actions, request[1]);
  posix_spawn_file_actions_addclose(&actions, answer[0]);
  const std::string script = directory + "/select.mjs";
  char* argv[] = {const_cast<char*>("node"), const_cast<char*>(script.c_str()), treeFile_.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "node", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends. If answer[1] stayed open here, a read after node had ended
  // would block and not report end of file.
  close(request[0]);
  close(answer[1]);
  if (spawned != 0) {
    close(request[1]);
    close(answer[0]);
    failure_ = "node is not on the PATH";
    return;
  }
  pid_ = pid;
  toNode_ = request[1];
  fromNode_ = fdopen(answer[0], "r");
}

CssSelectProcess::~CssSelectProcess() {
  // This close has to come before waitpid, which would otherwise wait for a child that is itself
  // waiting for input.
  if (toNode_ >= 0) close(toNode_);  // node ends at the end of its input
  if (fromNode_ != nullptr) fclose(fromNode_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  if (!treeFile_.empty()) unlink(treeFile_.c_str());
}

std::optional<SelectTiming> CssSelectProcess::Select(const std::string& selector) {
  if (toNode_ < 0 || fromNode_ == nullptr) return std::nullopt;
  const std::string line = selector + "\n";
  if (write(toNode_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return std::nullopt;
  SelectTiming timing;
  // The number formats skip leading white space, so the line end left by one answer does no harm
  // to the next read.
  if (std::fscanf(fromNode_, "%lf %zu", &timing.seconds, &timing.found) != 2) return std::nullopt;
  return timing;
}

}  // namespace bench
