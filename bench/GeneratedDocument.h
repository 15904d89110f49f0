#pragma once
// The benchmarks' document: the in-process host with the plug-in code's
// suites acquired and one generated document of groups of ten, each group
// holding nine paths; every art carries one to five tags "t0".."t49".
#include <string>
#include <vector>

#include "Application.h"

namespace bench {

class GeneratedDocument {
 public:
  explicit GeneratedDocument(int artCount);
  ~GeneratedDocument();
  GeneratedDocument(const GeneratedDocument&) = delete;
  GeneratedDocument& operator=(const GeneratedDocument&) = delete;

  hostapp::Application& App() { return app_; }
  // Every art's handle in document order.
  const std::vector<AIArtHandle>& Art() const { return art_; }

 private:
  hostapp::Application app_;
  std::vector<AIArtHandle> art_;
};

struct NamedSearch {
  const char* name;
  const char* text;
};

// The searches every figure is given for.
inline constexpr NamedSearch kSearches[] = {
    {"single", "t7"},
    {"compound", "(t1 | t2) & t3 | t4 & !t5 & ^t1"},
    {"negated", "!t7"},
    {"tree", "t1 > t2 | :children(t3) & :nthChild(t4, 2n+1)"},
};

}  // namespace bench
