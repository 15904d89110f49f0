/*
 * Sets up a host with a document of equal text frames and runs search and replace on it. The
 * suites are acquired before the document is built and released in the destructor's body, while
 * the host member is still alive.
 */
#include "TextDocument.h"

#include <cstdlib>
#include <string>

#include "model/Document.h"
#include "model/PathShapes.h"
#include "sdk/SuiteList.h"
#include "text/Story.h"
#include "text/TextCommand.h"

namespace bench {

namespace {

// The leading "x" is the only one, so each frame gives one match; the text grows to 205 characters
// and is cut to 200.
std::u16string LoremIpsum() {
  std::u16string text = u"x";
  while (text.size() < 200) text += u" lorem ipsum";
  text.resize(200);
  return text;
}

}  // namespace

TextDocument::TextDocument(int frames) : TextDocument(frames, LoremIpsum()) {}

TextDocument::TextDocument(int frames, const std::u16string& text) {
  sSPBasic = app_.Suites().BasicSuite();
  if (AcquireSuiteList(gImportSuites, gImportSuitesCount) != kNoErr) std::abort();
  document_ = &app_.Documents().New("bench");
  hostapp::Art& layer = *document_->CurrentLayerGroup();
  for (int i = 0; i < frames; ++i) {
    hostapp::Art& frame = document_->NewArt(kTextFrameArt, hostapp::AtBack(layer));
    auto& data = *frame.As<hostapp::TextFrameData>();
    data.kind = hostapp::TextKind::Area;
    // Tops run from 700 down to 130, then frame 20 starts at 700 again.
    const double top = 700 - (i % 20) * 30;
    data.pathObject = document_->NewPathObject(frame, hostapp::RectanglePath({0, top, 400, top - 80}));
    data.story->Insert(0, text);
  }
}

TextDocument::~TextDocument() {
  ReleaseSuiteList(gImportSuites, gImportSuitesCount);
  sSPBasic = nullptr;
}

uint64_t TextDocument::Layouts() const { return document_->textLayouts; }

// Each call starts with "x" to "y", so the document must hold "x" at that point.
void ReplaceXAndYInTurn(benchmark::State& state) {
  bool forth = true;
  for (auto _ : state) {
    const std::string payload = forth ? R"({"searchText":"x","replaceText":"y","mode":0})"
                                      : R"({"searchText":"y","replaceText":"x","mode":0})";
    benchmark::DoNotOptimize(SearchReplaceText(payload));
    forth = !forth;
  }
}

}  // namespace bench
