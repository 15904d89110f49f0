#pragma once
// Runs the built hostsim as a user would and captures its stdout and exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct HostsimRun {
  int exitCode = -1;
  std::string out;
};

// With `withErrors` standard error is captured after standard output.
inline HostsimRun RunHostsim(const std::string& hostsimPath, const std::string& arguments, bool withErrors = false) {
  HostsimRun run;
  const std::string command = hostsimPath + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testing_support
