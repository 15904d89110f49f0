#pragma once
// The fixture of the document road tests: a started host with the plug-in,
// a private temporary folder that is also the home and cloud folder, and
// native documents written into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "files/NativeDocument.h"
#include "files/NativeFormat.h"

namespace export_test {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

class DocumentRoad : public ::testing::Test {
 protected:
  explicit DocumentRoad(PluginHost::Start start = PluginHost::Start::Full) : host(start) {}

  void SetUp() override {
    folder = fs::temp_directory_path() / ("zavik-documents-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "cloud");
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("HOSTSIM_CLOUD_ROOT", (folder / "cloud").c_str(), 1);
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(folder, error);
  }

  // A native document file with one tagged rectangle; answers its path.
  std::string WriteDocument(const std::string& name, const json& extra = json::object()) {
    json file = {{"format", "hostsim-document"},
                 {"layers", json::array({{{"title", "Layer 1"},
                                          {"art", json::array({{{"type", "path"}, {"name", "box"},
                                                                {"rect", {0, 100, 100, 0}}}})}}})}};
    file.update(extra);
    const fs::path path = folder / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << file.dump(2);
    return path.string();
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The native reader's view of a file, as Dump() shows a document.
  static json ReadBack(const std::string& path) {
    std::string reason;
    auto document = hostapp::ReadNativeDocument(path, reason);
    EXPECT_TRUE(document) << reason;
    return document ? hostapp::NativeDocumentJson(*document) : json();
  }
  hostapp::Document* Current() { return host.App().Documents().Current(); }
  size_t OpenCount() { return host.App().Documents().Count(); }
  json Script(const std::string& command, const json& payload = json::object()) {
    return host.ScriptReply(command, payload);
  }
  json Panel(const std::string& command, const json& payload = json::object()) {
    return host.PanelReply(command, payload);
  }
  void Fail(const char* suite, const char* function) { host.App().FaultInjection().Fail(suite, function); }

  PluginHost host;
  fs::path folder;
};

}  // namespace export_test
