// "text" mode 0 replacing every one-letter match of a story made only of
// that letter (30,000 and 100,000 matches), beside the same replacement
// done on the bare UTF-32 text: the command should stay linear in the
// matches, a small factor over the string work.
#include <string>

#include <benchmark/benchmark.h>

#include "TextDocument.h"

namespace {

void ReplaceEveryLetter(benchmark::State& state) {
  const auto matches = static_cast<size_t>(state.range(0));
  bench::TextDocument document(1, std::u16string(matches, u'x'));
  bench::ReplaceXAndYInTurn(state);
}

// The library-alone side: every match found and replaced in a string.
void ReplaceEveryLetterInAString(benchmark::State& state) {
  std::u32string text(static_cast<size_t>(state.range(0)), U'x');
  for (auto _ : state) {
    std::u32string out;
    out.reserve(text.size());
    size_t done = 0;
    for (size_t found = text.find(U'x'); found != std::u32string::npos; found = text.find(U'x', found + 1)) {
      out.append(text, done, found - done);
      out += U'y';
      done = found + 1;
    }
    out.append(text, done, std::u32string::npos);
    benchmark::DoNotOptimize(out);
  }
}

}  // namespace

BENCHMARK(ReplaceEveryLetter)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplaceEveryLetterInAString)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
