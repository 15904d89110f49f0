// Search and replace of one word over a 10,000-paragraph story (16,000
// matches): the regular-expression path beside plain search, library alone.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "text/Regex.h"

namespace {

// Count's check rests on this number: 6,000 paragraphs with two matches and 4,000 with one make
// 16,000, so a change here needs a new total there.
constexpr int kParagraphs = 10'000;

// Three in five paragraphs hold the word twice, the others once: 16,000 in all.
const std::u32string& Story() {
  // Built on the first call and kept, so later calls hand out the same string.
  static const std::u32string story = [] {
    std::u32string text;
    for (int i = 0; i < kParagraphs; ++i) {
      text += U"Lorem ipsum dolor sit amet, consectetur adipiscing elit, lantern sed do eiusmod tempor";
      // Of every five paragraphs, those with i % 5 of 0, 1 and 2 get the second match.
      if (i % 5 < 3) text += U" incididunt ut labore et dolore magna aliqua lantern";
      text += U"\r";
    }
    return text;
  }();
  return story;
}

const std::u32string kWord = U"lantern";
const std::u32string kReplacement = U"lamp";

std::vector<RegexMatch> PlainMatches(const std::u32string& text) {
  std::vector<RegexMatch> matches;
  // The search resumes behind the whole match, so matches come in ascending order and never
  // overlap, as Replaced needs.
  for (size_t at = text.find(kWord); at != std::u32string::npos; at = text.find(kWord, at + kWord.size())) {
    matches.push_back({at, kWord.size(), kReplacement});
  }
  return matches;
}

std::vector<RegexMatch> RegexMatches(const std::u32string& text) {
  std::vector<RegexMatch> matches;
  RegexFindAll(text, kWord, "n", kReplacement, matches);
  return matches;
}

// Copies the gaps between matches and puts each match's text in its place. Matches must be
// ascending and disjoint, or m.position - at wraps around as an unsigned value. In "a lantern b"
// the match at 2 has length 7: "a " and "lamp" are written, at becomes 9, and the tail " b"
// follows.
std::u32string Replaced(const std::u32string& text, const std::vector<RegexMatch>& matches) {
  std::u32string out;
  out.reserve(text.size());
  size_t at = 0;
  for (const RegexMatch& m : matches) {
    out.append(text, at, m.position - at);
    out += m.text;
    at = m.position + m.length;
  }
  // Without matches, at is still 0 and this copies the whole text.
  out.append(text, at);
  return out;
}

// Called after the timed loop with the last iteration's count; another total marks the run as an
// error.
void Count(benchmark::State& state, size_t matches) {
  state.counters["matches"] = static_cast<double>(matches);
  if (matches != 16'000) state.SkipWithError("expected 16,000 matches");
}

void PlainSearch(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    auto matches = PlainMatches(Story());
    found = matches.size();
    benchmark::DoNotOptimize(matches);
  }
  Count(state, found);
}

void RegexSearchAll(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    auto matches = RegexMatches(Story());
    found = matches.size();
    benchmark::DoNotOptimize(matches);
  }
  Count(state, found);
}

void PlainReplace(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    const auto matches = PlainMatches(Story());
    found = matches.size();
    benchmark::DoNotOptimize(Replaced(Story(), matches));
  }
  Count(state, found);
}

void RegexReplaceAll(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    const auto matches = RegexMatches(Story());
    found = matches.size();
    benchmark::DoNotOptimize(Replaced(Story(), matches));
  }
  Count(state, found);
}

// The word between word boundaries goes through the matcher rather than a text search.
void RegexSearchBoundedWord(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    std::vector<RegexMatch> matches;
    // Each occurrence in the story has a space before it and a space or "\r" after it, so the
    // boundaries drop none and the count stays 16,000.
    RegexFindAll(Story(), U"\\b" + kWord + U"\\b", "n", kReplacement, matches);
    found = matches.size();
    benchmark::DoNotOptimize(matches);
  }
  Count(state, found);
}

// A runaway pattern: the step budget ends it.
void RunawayPattern(benchmark::State& state) {
  // The final "b" keeps the run of letters from reaching the end, while 40 letters can be split
  // into groups in 2^39 ways.
  const std::u32string text = std::u32string(40, U'a') + U"b";
  for (auto _ : state) {
    std::vector<RegexMatch> matches;
    benchmark::DoNotOptimize(RegexFindAll(text, U"(a+)+$", "n", U"", matches));
  }
}

}  // namespace

BENCHMARK(PlainSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexSearchAll)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexReplaceAll)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexSearchBoundedWord)->Unit(benchmark::kMillisecond);
BENCHMARK(RunawayPattern)->Unit(benchmark::kMillisecond);
