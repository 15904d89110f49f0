#pragma once
// The fixture of the text road tests: a started host with the plug-in, one
// fresh document, and the fonts and stories of the host read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "model/ArtBounds.h"
#include "text/Fonts.h"
#include "text/Story.h"
#include "text/TextFrames.h"
#include "text/Utf.h"

namespace text_test {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// An installed font by its PostScript name.
inline hostapp::Font* InstalledFont(const std::u16string& fontName) {
  const hostapp::FontCatalog& fonts = hostapp::FontCatalog::Installed();
  for (size_t i = 0; i < fonts.Count(); ++i) {
    if (fonts.At(i)->Names().fontName == fontName) return fonts.At(i);
  }
  return nullptr;
}

// Local features: a font at a size.
inline hostapp::CharFeatures FontAt(const std::u16string& fontName, double size) {
  hostapp::CharFeatures f;
  f.font = InstalledFont(fontName);
  f.values[kATEFontSize] = size;
  return f;
}

class TextRoad : public ::testing::Test {
 protected:
  TextRoad() : doc(host.App()) {}

  json Panel(const std::string& command, const json& payload) { return host.PanelReply(command, payload); }
  json Script(const std::string& command, const json& payload) { return host.ScriptReply(command, payload); }
  bool Alive(AIArtHandle art) { return host.App().Documents().LiveArt(art) != nullptr; }
  hostapp::Story& StoryOf(AIArtHandle frame) { return *hostapp::StoryOf(doc.Model(frame)); }
  // Area text in Liberation Mono at `size`, tagged.
  AIArtHandle MonoArea(const AIRealRect& area, const std::string& text, double size, const std::string& tag) {
    AIArtHandle frame = doc.AddAreaText(doc.FirstLayer(), area, text, tag);
    doc.StyleText(frame, 0, StoryOf(frame).Size(), FontAt(u"LiberationMono", size));
    doc.Tag(frame, tag);
    return frame;
  }

  PluginHost host;
  DocumentBuilder doc;
};

}  // namespace text_test
