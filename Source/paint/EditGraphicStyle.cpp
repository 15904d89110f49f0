// "editGraphicStyle": a named style or another art's style set on or
// merged into the target art, or a style request applied to it.
#include <optional>
#include <set>

#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/Layers.h"
#include "objects/ObjectAttributes.h"
#include "paint/ApplyStyle.h"
#include "paint/NamedStyles.h"
#include "sdk/UnicodeString.h"
#include "tags/TagSearch.h"

namespace {

constexpr const char* kSearchKeys[] = {"searchFill",    "searchColor",          "searchStroke",
                                       "searchEffects", "searchPreAndPostEffects"};

// Ordered by handle value, as a set union gives them.
using ArtSet = std::set<AIArtHandle>;

// Goes down only through groups that style their members and have a child; whatever else it meets
// is added itself. A group holding a path and an inner group of two paths gives three paths if
// both groups style their members, but a path and the inner group if only the outer one does.
void CollectArtWithStyles(AIArtHandle art, ArtSet& out) {
  ai_int16 type = 0;
  AIArtHandle child = nullptr;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kGroupArt || !sAIArtStyle->GroupStylesMembers(art) ||
      sAIArt->GetArtFirstChild(art, &child) != kNoErr || child == nullptr) {
    out.insert(art);
    return;
  }
  for (; child != nullptr;) {
    CollectArtWithStyles(child, out);
    // When the next sibling can't be read, the members found so far still count.
    if (sAIArt->GetArtSibling(child, &child) != kNoErr) break;
  }
}

// The set removes duplicates: a path tagged itself and also inside a tagged group is styled once.
// The result follows handle values, not the order of the search.
ArtList EditStyleSearchHelper(const ArtList& targets) {
  ArtSet members;
  for (AIArtHandle art : targets) {
    if (art != nullptr) CollectArtWithStyles(art, members);
  }
  return ArtList(members.begin(), members.end());
}

ArtList CollectLayerArt(const ArtList& art, AILayerHandle layer) {
  ArtList inLayer;
  // An unknown layer gives an empty list, which the command later reports as no artwork found.
  if (layer == nullptr) return inLayer;
  for (AIArtHandle item : art) {
    AILayerHandle of = nullptr;
    if (item != nullptr && sAIArt->GetLayerOfArt(item, &of) == kNoErr && of == layer) inLayer.push_back(item);
  }
  return inLayer;
}

// Replacing sets the source style outright. Otherwise the source is merged on top of the style
// each art has now, and art whose own style can't be read is passed over.
void ApplySource(AIArtStyleHandle source, const ArtList& work, bool replace) {
  for (AIArtHandle art : work) {
    if (replace) {
      sAIArtStyle->SetArtStyle(art, source);
      continue;
    }
    AIArtStyleHandle current = nullptr, merged = nullptr;
    if (sAIArtStyle->GetArtStyle(art, &current) != kNoErr || current == nullptr) continue;
    if (MergeArtStyles(current, source, merged)) sAIArtStyle->SetArtStyle(art, merged);
  }
}

// Has three routes. Without uiMethod the whole request goes to the targets as found; with
// effectsToMembers it goes to the members; otherwise it is split, paint to the members and effects
// to the targets.
void ApplyRequest(const GStyle& style, const ObjectAttributes& attributes, const ArtList& targets,
                  const ArtList& work, bool replace, bool uiMethod, bool effectsToMembers) {
  if (!uiMethod) {
    for (AIArtHandle art : targets) {
      ApplyGStyleToArt(style, art, replace, replace);
      WriteObjectAttributes(attributes, art);
    }
    return;
  }
  if (effectsToMembers) {
    for (AIArtHandle art : work) {
      ApplyGStyleToArt(style, art, replace, false);
      WriteObjectAttributes(attributes, art);
    }
    return;
  }
  // The paint fields go to the members, the effects to the targets.
  GStyle paint = style;
  // With the effects taken out, this pass adds none to the members; the second pass gives them to
  // the targets.
  paint.preEffects.clear();
  paint.postEffects.clear();
  for (AIArtHandle art : work) ApplyGStyleToArt(paint, art, replace, false);
  GStyle effects = style;
  effects.paintFields.clear();
  // The raw items have to go with the parsed ones, or normalisation would bring the paint back and
  // put it on the targets too.
  effects.paintFieldsJson.clear();
  effects.contentsPosition.reset();
  effects.built = false;
  for (AIArtHandle art : targets) {
    ApplyGStyleToArt(effects, art, false, replace);
    // On this route the attributes are written once, with the effects, to the targets and not to
    // the members.
    WriteObjectAttributes(attributes, art);
  }
}

}  // namespace

// Finds the source of the new look first, then the art to change, so a missing source fails before
// any art is touched. A style name wins over a source search, and either of them wins over
// newStyle.
std::string TeskUtilsPlugin::EditGraphicStyle(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string tagSearch = ReadStrictString(request, "tagSearch").value_or("");
  const std::string sourceTagSearch = ReadStrictString(request, "sourceTagSearch").value_or("");
  const std::string layerName = ReadStrictString(request, "layerName").value_or("");
  const std::optional<std::string> styleName = ReadStrictString(request, "styleName");
  const int32_t layerNumber = ReadStrictInt(request, "layerNumber").value_or(-1);
  const bool replace = ReadStrictBool(request, "replace").value_or(false);
  const bool uiMethod = ReadStrictBool(request, "uiMethod").value_or(true);
  const bool effectsToMembers = ReadStrictBool(request, "applyEffectsToGroupMembers").value_or(false);
  const std::optional<json> newStyle = ReadStrictObject(request, "newStyle");
  json reply = NewReply("editGraphicStyle", request);
  reply["tagSearch"] = tagSearch;
  auto fail = [&](const char* error) {
    reply["error"] = error;
    return DumpReply(reply);
  };

  AIArtStyleHandle source = nullptr;
  if (styleName) {
    const ai::UnicodeString name(*styleName);
    if (!NamedArtStyleExists(*styleName) || sAIArtStyle->GetArtStyleByName(&source, name.Ref(), false) != kNoErr) {
      return fail("Named style not found");
    }
  } else if (!sourceTagSearch.empty()) {
    const ArtList sourceArt = FindArtByTagSearch(sourceTagSearch);
    if (sourceArt.empty()) return fail("Source object not found");
    // Only the first art found serves as the source, however many match.
    if (sAIArtStyle->GetArtStyle(sourceArt.front(), &source) != kNoErr || source == nullptr) {
      return fail("Can't get source artwork style");
    }
  }

  GStyle style;
  ObjectAttributes attributes;
  // Stays false when there is no newStyle; otherwise FromJson sets it, and ApplyRequest runs only
  // if it is true.
  bool requestRead = false;
  if (newStyle) {
    style = GStyle::FromJson(*newStyle, requestRead);
    attributes = ReadObjectAttributesJson(*newStyle);
  }

  const ArtList tagged = FindArtByTagSearch(tagSearch);
  ArtList targets = tagged;
  // A layer narrows a tag search to the art on that layer. Without a tag search the layer's own
  // group becomes the single target. Layer numbers count from 1, so the default of -1 means none
  // was given.
  if (layerNumber >= 1 || !layerName.empty()) {
    const AILayerHandle layer = FindLayer(layerNumber, layerName);
    if (!tagSearch.empty()) {
      targets = CollectLayerArt(tagged, layer);
    } else {
      const AIArtHandle group = layer != nullptr ? GetLayerGroup(layer) : nullptr;
      if (group == nullptr) return fail("Layer not found or empty");
      targets = {group};
    }
  }
  // With uiMethod the styled members are worked on in place of their groups; `targets` is kept as
  // well because the split route needs both lists.
  const ArtList work = uiMethod ? EditStyleSearchHelper(targets) : targets;
  if (targets.empty() || work.empty()) return fail("No artwork found");

  if (source != nullptr) {
    ApplySource(source, work, replace);
  } else if (requestRead) {
    ApplyRequest(style, attributes, targets, work, replace, uiMethod, effectsToMembers);
  } else {
    for (const char* key : kSearchKeys) {
      if (HasKey(request, key)) return fail("Not built yet: search and replace");
    }
  }
  return DumpReply(reply);
}
