#pragma once
// Text in the native format: a text frame's story, its place in a thread,
// its path object, and the document's named text styles.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Document.h"

namespace hostapp {

// "place: what" of a fault in the text of a file.
struct NativeTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline const char* const kTextFrameKeys[] = {"kind",  "text",       "matrix", "characters", "paragraphs", "shape",
                                             "autoSize", "storyDirection", "story", "thread"};

void PutTextFrame(nlohmann::json& out, const Art& frame);
// Null when the document has only its normal styles, unchanged.
nlohmann::json TextStylesJson(const TextResources& resources, const Document& document);

// Frames that name a story are threaded once the whole file is read.
class TextThreads {
 public:
  void ReadTextFrame(const nlohmann::json& item, Art& frame, const Document& document, const std::string& where);
  void Join();

 private:
  struct Member {
    int64_t thread = 0;
    Art* frame = nullptr;
    std::string where;
  };
  std::map<int64_t, std::vector<Member>> stories_;
};

void ReadTextStyles(const nlohmann::json& value, Document& document, const std::string& where);

}  // namespace hostapp
