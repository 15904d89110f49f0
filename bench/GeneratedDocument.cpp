/*
 * Builds the art tree and its XML twin in a single loop, so both get the same tag texts in the
 * same order. The constructor sets the global sSPBasic and the destructor clears it, so two of
 * these objects must not overlap in time.
 */
#include "GeneratedDocument.h"

#include <cstdlib>
#include <random>

#include "model/Document.h"
#include "sdk/SuiteList.h"
#include "tags/TagStorage.h"

namespace bench {
namespace {

constexpr int kVocabulary = 50;

}  // namespace

GeneratedDocument::GeneratedDocument(int artCount) {
  sSPBasic = app_.Suites().BasicSuite();
  if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  hostapp::Document& doc = app_.Documents().New("bench");
  hostapp::Art& layer = *doc.CurrentLayerGroup();
  // The fixed seed gives the same tags for the same count in every run.
  std::mt19937 random(42);
  hostapp::Art* group = nullptr;
  art_.reserve(static_cast<size_t>(artCount));
  markup_ = "<layer>";
  for (int i = 0; i < artCount; ++i) {
    hostapp::Art* art = nullptr;
    if (i % 10 == 0) {
      if (i != 0) markup_ += "</g>";
      group = &doc.NewArt(kGroupArt, hostapp::AtBack(layer));
      art = group;
      markup_ += "<g class=\"";
    } else {
      art = &doc.NewArt(kPathArt, hostapp::AtBack(*group));
      markup_ += "<p class=\"";
    }
    for (unsigned n = 1 + random() % 5; n > 0; --n) {
      std::string text = std::to_string(random() % kVocabulary);
      text.insert(text.begin(), 't');
      markup_ += text;
      if (n > 1) markup_ += ' ';
      art->tags.push_back(hostapp::ArtTag{MakeTagName(text), "string", text});
    }
    // A group's element stays open for its nine paths and is closed at the next multiple of ten,
    // or after the loop for the last group.
    markup_ += i % 10 == 0 ? "\">" : "\"/>";
    art_.push_back(app_.Documents().HandleOf(art));
  }
  markup_ += artCount > 0 ? "</g></layer>" : "</layer>";
}

GeneratedDocument::~GeneratedDocument() {
  ReleaseSuiteList(gImportSuites, gImportSuitesCount);
  sSPBasic = nullptr;
}

}  // namespace bench
