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
  // The same tree as XML for a library that searches markup: a <layer>
  // holding <g> and <p> elements, each art's tag texts as its class words.
  const std::string& Markup() const { return markup_; }

 private:
  hostapp::Application app_;
  std::vector<AIArtHandle> art_;
  std::string markup_;
};

struct NamedSearch {
  const char* name;
  const char* text;
  // The same search as a CSS selector over Markup(), for css-select: the
  // same art, in document order. A negated tag leaves out what lies inside
  // its art; a prefix is the start of a class word.
  const char* selector;
};

// The searches every figure is given for.
inline constexpr NamedSearch kSearches[] = {
    {"single", "t7", ".t7"},
    {"compound", "(t1 | t2) & t3 | t4 & !t5 & ^t1",
     ".t1.t3, .t2.t3, .t4:not(.t5):not(.t5 *):is([class^=\"t1\"], [class*=\" t1\"])"},
    {"negated", "!t7", ":not(.t7):not(.t7 *)"},
    {"tree", "t1 > t2 | :children(t3) & :nthChild(t4, 2n+1)", ".t1 > .t2, .t3.t4 > :nth-child(2n+1)"},
};

}  // namespace bench
