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
  std::mt19937 random(42);
  hostapp::Art* group = nullptr;
  art_.reserve(static_cast<size_t>(artCount));
  for (int i = 0; i < artCount; ++i) {
    hostapp::Art* art = nullptr;
    if (i % 10 == 0) {
      group = &doc.NewArt(kGroupArt, hostapp::AtBack(layer));
      art = group;
    } else {
      art = &doc.NewArt(kPathArt, hostapp::AtBack(*group));
    }
    for (unsigned n = 1 + random() % 5; n > 0; --n) {
      std::string text = std::to_string(random() % kVocabulary);
      text.insert(text.begin(), 't');
      art->tags.push_back(hostapp::ArtTag{MakeTagName(text), "string", text});
    }
    art_.push_back(app_.Documents().HandleOf(art));
  }
}

GeneratedDocument::~GeneratedDocument() {
  ReleaseSuiteList(gImportSuites, gImportSuitesCount);
  sSPBasic = nullptr;
}

}  // namespace bench
