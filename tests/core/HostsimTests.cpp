// hostsim run as a user runs it: its output and exit codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "HostsimRun.h"

namespace {

testing_support::HostsimRun Hostsim(const std::string& arguments) {
  return testing_support::RunHostsim(HOSTSIM_PATH, arguments);
}

}  // namespace

TEST(Hostsim, VersionByEventAndByScript) {
  for (const char* arguments : {"version '{}'", "--script version '{}'"}) {
    const testing_support::HostsimRun run = Hostsim(arguments);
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
  const testing_support::HostsimRun run = Hostsim("--run " + path.string());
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
