// hostsim run as a user runs it: its output and exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

struct HostsimRun {
  int exitCode = -1;
  std::string out;
};

HostsimRun Hostsim(const std::string& arguments) {
  HostsimRun run;
  const std::string command = std::string(HOSTSIM_PATH) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(Hostsim, VersionByEventAndByScript) {
  for (const char* arguments : {"version '{}'", "--script version '{}'"}) {
    const HostsimRun run = Hostsim(arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments;
    const auto reply = nlohmann::json::parse(run.out);
    EXPECT_EQ(reply["eventType"], "version");
    EXPECT_EQ(reply["version"], "2.0.0.5786");
  }
}

TEST(Hostsim, RunsAFileOfRequests) {
  const auto path = std::filesystem::temp_directory_path() / ("hostsim-run-" + std::to_string(::getpid()) + ".jsonl");
  std::ofstream(path) << R"({"event":"comment","data":{"uid":"1"}})" << "\n\n"
                      << R"({"script":"comment","data":"{\"uid\":\"2\"}"})" << "\n"
                      << R"({"event":"tagNotifyOff"})" << "\n";
  const HostsimRun run = Hostsim("--run " + path.string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "{\"eventType\":\"comment\",\"uid\":\"1\"}\n{\"eventType\":\"comment\",\"uid\":\"2\"}\n");
  std::ofstream(path) << "not json\n";
  EXPECT_EQ(Hostsim("--run " + path.string()).exitCode, 1);
  std::filesystem::remove(path);
}

TEST(Hostsim, ExitCodes) {
  EXPECT_EQ(Hostsim("--help").exitCode, 0);
  EXPECT_NE(Hostsim("--help").out.find("usage:"), std::string::npos);
  EXPECT_EQ(Hostsim("").exitCode, 1);
  EXPECT_EQ(Hostsim("--bogus version").exitCode, 1);
  EXPECT_EQ(Hostsim("--new 10 version").exitCode, 1);
  EXPECT_EQ(Hostsim("--plugin /nonexistent/com.zavik.aip version").exitCode, 2);
}
