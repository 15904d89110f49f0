/*
 * Produces the label for an art object. ArtDisplayName asks in order of precedence: a layer group
 * shows its layer's title even if it has a name of its own, other art shows its user name, and
 * only an empty name leads to DefaultArtName. That one tests the art's content first and falls
 * back to a table keyed by type.
 */
#include "model/ArtNames.h"

#include "text/Story.h"
#include "text/Utf.h"

#include "model/Layer.h"

namespace hostapp {
namespace {

struct TypeName {
  AIArtType type;
  const char* name;
};

constexpr TypeName kDefaultNames[] = {
    {kGroupArt, "<Group>"},     {kPathArt, "<Path>"},     {kCompoundPathArt, "<Compound Path>"},
    {kPlacedArt, "<Linked File>"}, {kRasterArt, "<Image>"}, {kTextFrameArt, "<Text>"},
    {kSymbolArt, "<Symbol>"},   {kMeshArt, "<Mesh>"},     {kPluginArt, "<Plugin Object>"},
    {kForeignArt, "<Non-Native Art>"},
};

// A text frame shows the first line of its text.
std::string FirstLine(const TextFrameData& frame) {
  // An empty result makes DefaultArtName fall through to the table's "<Text>".
  if (!frame.story) return {};
  const std::u16string& text = frame.story->text;
  return Utf16ToUtf8(text.substr(0, text.find_first_of(u"\r\n")));
}

}  // namespace

std::string DefaultArtName(const Art& art) {
  // The content tests must come before the table, or a clipped group would match kGroupArt and
  // read "<Group>".
  if (const auto* group = art.As<GroupData>(); group && group->clipped) return "<Clip Group>";
  if (const auto* path = art.As<PathData>(); path && path->guide) return "<Guide>";
  if (const auto* plugin = art.As<PluginData>(); plugin && plugin->envelope) return "<Envelope>";
  if (const auto* text = art.As<TextFrameData>(); text && !FirstLine(*text).empty()) return FirstLine(*text);
  for (const TypeName& entry : kDefaultNames) {
    if (entry.type == art.type) return entry.name;
  }
  return "<Art>";
}

std::string ArtDisplayName(const Art& art) {
  if (art.IsLayerGroup()) return art.layer->title;
  return art.name.empty() ? DefaultArtName(art) : art.name;
}

}  // namespace hostapp
