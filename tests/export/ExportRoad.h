#pragma once
// The fixture of the export road tests: a saved document of three
// artboards with art on the first two, exports into the test's folder, and
// the host's record of the save-a-copy actions played.
#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentRoad.h"
#include "actions/ActionParams.h"
#include "suites/ActionManagerSuite.h"

namespace export_test {

class ExportRoad : public DocumentRoad {
 protected:
  void SetUp() override {
    DocumentRoad::SetUp();
    doc = std::make_unique<DocumentBuilder>(host.App());
    doc->AddArtboard("Second", {700, 792, 1312, 0});
    doc->AddArtboard("Third", {1400, 500, 1700, 100});
    a = doc->AddRect(doc->FirstLayer(), {10, 110, 110, 10}, "a");
    b = doc->AddRect(doc->FirstLayer(), {710, 60, 760, 10}, "b");
    c = doc->AddRect(doc->FirstLayer(), {1410, 400, 1500, 300}, "c");
    doc->Tag(a, "a").Tag(b, "b");
    std::ofstream(folder / "source.ai") << "saved";
    doc->SetFilePath((folder / "source.ai").string());
    out = (folder / "out").string();
  }

  // An export payload writing into the output folder as "name".
  json Payload(const json& extra) const {
    json payload = {{"folderPath", json::array({out})}, {"fileName", json::array({"name"})}};
    payload.update(extra);
    return payload;
  }
  json Export(const json& extra) { return Script("exportFile", Payload(extra)); }

  // The values of the last action played, as [key, type, value] rows.
  json LastActionValues() {
    const auto& played = host.App().Actions().Played();
    return played.empty() ? json() : hostapp::ActionLogEntry(played.back())["values"];
  }
  // The row of one key of the last action, or null.
  json LastValue(const std::string& key) {
    for (const json& row : LastActionValues()) {
      if (row[0] == key) return row;
    }
    return nullptr;
  }
  std::string OutPath(const std::string& name) const { return (fs::path(out) / name).string(); }

  // What a command-line tool prints for the file.
  static std::string Run(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer{};
      size_t n = 0;
      while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
      ::pclose(pipe);
    }
    return text;
  }

  // pdfinfo's fields ("Pages", "Author", "Page    2 size" with -f/-l), trimmed.
  static std::map<std::string, std::string> PdfInfo(const std::string& path) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(Run("pdfinfo -f 1 -l 99 '" + path + "' 2>&1"));
    for (std::string line; std::getline(lines, line);) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const size_t value = line.find_first_not_of(' ', colon + 1);
      fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return fields;
  }

  std::unique_ptr<DocumentBuilder> doc;
  AIArtHandle a = nullptr;
  AIArtHandle b = nullptr;
  AIArtHandle c = nullptr;
  std::string out;
};

}  // namespace export_test
