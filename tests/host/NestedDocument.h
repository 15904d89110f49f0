#pragma once
// A native document of one path inside `groups` nested groups: the text
// the nesting bounds of the readers are tried with.
#include <string>

namespace host_tests {

inline std::string DocumentNestedInGroups(int groups) {
  std::string text = R"({"format": "hostsim-document", "layers": [{"art": [)";
  for (int i = 0; i < groups; ++i) text += R"({"type": "group", "children": [)";
  text += R"({"type": "path"})";
  for (int i = 0; i < groups; ++i) text += "]}";
  return text + "]}]}";
}

}  // namespace host_tests
