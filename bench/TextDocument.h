#pragma once
// The text benchmarks' document: the in-process host with the plug-in
// code's suites acquired and one document of area-text frames, each 400 by
// 80 points holding a single paragraph of 200 characters (or a text of the
// benchmark's own).
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "Application.h"

namespace bench {

class TextDocument {
 public:
  explicit TextDocument(int frames);
  // Frames that hold `text` instead.
  TextDocument(int frames, const std::u16string& text);
  ~TextDocument();
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;

  // Story layouts made so far.
  uint64_t Layouts() const;

 private:
  hostapp::Application app_;
  hostapp::Document* document_ = nullptr;
};

// The benchmark's iterations: "text" mode 0 replacing every "x" by "y",
// then every "y" by "x", in turn, so each iteration finds the same matches.
void ReplaceXAndYInTurn(benchmark::State& state);

}  // namespace bench
