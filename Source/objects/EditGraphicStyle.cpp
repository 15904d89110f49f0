// "editGraphicStyle": a named style or another art's style set on or
// merged into the target art, or a style request applied to it.
#include <optional>
#include <set>

#include "common/Layers.h"
#include "core/CommandFailure.h"
#include "core/PayloadReaders.h"
#include "core/TeskUtilsPlugin.h"
#include "objects/ApplyStyle.h"
#include "objects/ObjectAttributes.h"
#include "paint/ArtStyleParsing.h"
#include "paint/NamedStyles.h"
#include "paint/StyleSearch.h"
#include "sdk/UnicodeString.h"
#include "tags/TagSearch.h"

namespace {

// Ordered by handle value, as a set union gives them.
using ArtSet = std::set<AIArtHandle>;

// Changes the graphic style of art found by tag search, by layer or by both, in one of three ways.
// A source style, named or taken from other art, comes first; without one a readable "newStyle" is
// applied; failing that, matching paint fields and effects are searched and replaced. The source
// and the style request are read before any art is touched. With "uiMethod" the targets are first
// broken down into work, the art that carries the styles: groups that style their members are
// descended into, and other art stands for itself.
void CollectArtWithStyles(AIArtHandle art, ArtSet& out) {
  ai_int16 type = 0;
  AIArtHandle child = nullptr;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kGroupArt || !sAIArtStyle->GroupStylesMembers(art) ||
      sAIArt->GetArtFirstChild(art, &child) != kNoErr || child == nullptr) {
    // Art that isn't a group, a group that doesn't style its members, an empty group and art whose
    // type or child can't be read all end up here, so no target is lost.
    out.insert(art);
    return;
  }
  for (; child != nullptr;) {
    CollectArtWithStyles(child, out);
    if (sAIArt->GetArtSibling(child, &child) != kNoErr) break;
  }
}

ArtList EditStyleSearchHelper(const ArtList& targets) {
  // The set drops duplicates: when a group and one of its members are both targets, the member is
  // styled once. The result follows handle values, not the stacking order.
  ArtSet members;
  for (AIArtHandle art : targets) {
    if (art != nullptr) CollectArtWithStyles(art, members);
  }
  return ArtList(members.begin(), members.end());
}

ArtList CollectLayerArt(const ArtList& art, AILayerHandle layer) {
  ArtList inLayer;
  // An unknown layer gives an empty list, which the caller reports as no artwork found.
  if (layer == nullptr) return inLayer;
  for (AIArtHandle item : art) {
    AILayerHandle of = nullptr;
    if (item != nullptr && sAIArt->GetLayerOfArt(item, &of) == kNoErr && of == layer) inLayer.push_back(item);
  }
  return inLayer;
}

// A search or replacement paint field from the request's keys with that
// prefix ("search" or "replace").
PField SearchRecord(const json& request, const std::string& prefix, bool effectsGivenWhenPresent) {
  PField record;
  record.isFillGiven = ReadField(request, prefix + "Fill", &record.isFill);
  if (auto color = request.find(prefix + "Color"); color != request.end()) {
    bool ok = false;
    record.color = PFieldColor::FromJson(*color, ok);
    // A colour that can't be read doesn't count as given, so it is no search criterion and no
    // replacement.
    record.colorGiven = ok;
    // The colour the editor writes comes from the spec, as in a style request.
    if (color->is_object()) record.colorSpec = ColorSpec::FromJson(*color);
  }
  if (auto stroke = request.find(prefix + "Stroke"); stroke != request.end()) {
    record.pFieldStroke = PFieldStroke::FromJson(*stroke);
    // An empty stroke object sets nothing and so counts as not given.
    record.strokeGiven = record.pFieldStroke.HasAnyField();
  }
  if (auto effects = request.find(prefix + "Effects"); effects != request.end()) {
    EffectsFromJson(*effects, record.pfEffects);
    // An empty list means different things on the two sides: as a search it is no criterion, as a
    // replacement it still counts as given.
    record.pfEffectsGiven = effectsGivenWhenPresent || !record.pfEffects.empty();
  }
  return record;
}

void SearchAndReplace(const json& request, const ArtList& work) {
  const PField search = SearchRecord(request, "search", false);
  const PField replacement = SearchRecord(request, "replace", true);
  std::vector<Effect> searchEffects, replaceEffects;
  if (auto found = request.find("searchPreAndPostEffects"); found != request.end()) {
    EffectsFromJson(*found, searchEffects);
  }
  const auto replaceList = request.find("replacePreAndPostEffects");
  if (replaceList != request.end()) EffectsFromJson(*replaceList, replaceEffects);
  for (AIArtHandle art : work) {
    OwnedStyleParser parser;
    // Art whose style can't be parsed is passed over and the rest is still handled.
    if (!ParseArtStyle(art, parser)) continue;
    AIStyleParser handle = parser.get();
    bool changed = false;
    // Both sides need at least one field; a search without a replacement, or the reverse, changes
    // no paint field.
    if (search.HasAnyField() && replacement.HasAnyField()) changed = ReplaceMatchingPaintFields(search, replacement, handle);
    // Tried only when the paint fields brought no change, so each piece of art gets at most one of
    // the two replacements. The key is tested rather than the list, which lets an empty
    // replacement list through.
    if (!searchEffects.empty() && replaceList != request.end() && !changed) {
      changed = ReplaceEffectsInStyle(searchEffects, replaceEffects, handle);
    }
    // Unchanged styles aren't written back, so art without a match keeps the style it has.
    if (changed) SetArtStyleFromParser(handle, art);
  }
}

void ApplySource(AIArtStyleHandle source, const ArtList& work, bool replace) {
  for (AIArtHandle art : work) {
    if (replace) {
      sAIArtStyle->SetArtStyle(art, source);
      continue;
    }
    AIArtStyleHandle current = nullptr, merged = nullptr;
    // Merging needs a style to start from, so art without a readable one is left alone.
    if (sAIArtStyle->GetArtStyle(art, &current) != kNoErr || current == nullptr) continue;
    if (MergeArtStyles(current, source, merged)) sAIArtStyle->SetArtStyle(art, merged);
  }
}

// The targets are the art that was found, and work is what they were broken down into.
// ApplyGStyleToArt gets two replace flags: the split at the end passes replace as the first for
// the paint fields and as the second for the effects.
void ApplyRequest(const GStyle& style, const ObjectAttributes& attributes, const ArtList& targets,
                  const ArtList& work, bool replace, bool uiMethod, bool effectsToMembers) {
  // Without the breakdown the caller passes the same list twice, so one pass over the targets does
  // everything.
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
  // Without this the members would get the effects as well, on top of those their group receives
  // below.
  paint.preEffects.clear();
  paint.postEffects.clear();
  for (AIArtHandle art : work) ApplyGStyleToArt(paint, art, replace, false);
  GStyle effects = style;
  // Each form in which the style holds paint fields is emptied, so the second pass brings effects
  // only and doesn't paint the targets again.
  effects.paintFields.clear();
  effects.paintFieldsJson.clear();
  effects.paintFieldsRead.clear();
  effects.contentsPosition.reset();
  effects.built = false;
  for (AIArtHandle art : targets) {
    ApplyGStyleToArt(effects, art, false, replace);
    // Written in this pass only, so a group gets the attributes once and its members don't get
    // them separately.
    WriteObjectAttributes(attributes, art);
  }
}

}  // namespace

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
  // Holds the reply by reference, so an error reply still carries the keys set so far.
  auto fail = [&](const char* error) {
    reply["error"] = error;
    return DumpReply(reply);
  };

  AIArtStyleHandle source = nullptr;
  // A style name wins: "sourceTagSearch" is not looked at when both are given.
  if (styleName) {
    const ai::UnicodeString name(*styleName);
    if (!NamedArtStyleExists(*styleName) || sAIArtStyle->GetArtStyleByName(&source, name.Ref(), false) != kNoErr) {
      return fail("Named style not found");
    }
  } else if (!sourceTagSearch.empty()) {
    const ArtList sourceArt = FindArtByTagSearch(sourceTagSearch);
    if (sourceArt.empty()) return fail("Source object not found");
    // When several objects match, the first one found supplies the style.
    if (sAIArtStyle->GetArtStyle(sourceArt.front(), &source) != kNoErr || source == nullptr) {
      return fail("Can't get source artwork style");
    }
  }

  GStyle style;
  ObjectAttributes attributes;
  // Stays false without "newStyle", which sends the command on to search and replace at the end.
  bool requestRead = false;
  if (newStyle) {
    style = GStyle::FromJson(*newStyle, requestRead);
    // Checked before any art is changed, so a bad index fails the command with the document as it
    // was.
    if (!CheckPaintFieldIndexKeys(style)) throw PayloadError("a paint field's index is neither a number nor a boolean");
    attributes = ReadObjectAttributesJson(*newStyle);
  }

  const ArtList tagged = FindArtByTagSearch(tagSearch);
  ArtList targets = tagged;
  if (layerNumber >= 1 || !layerName.empty()) {
    const AILayerHandle layer = FindLayer(layerNumber, layerName);
    // Tag and layer together narrow the result to tagged art on that layer. A layer alone makes
    // its whole layer group the one target.
    if (!tagSearch.empty()) {
      targets = CollectLayerArt(tagged, layer);
    } else {
      const AIArtHandle group = layer != nullptr ? GetLayerGroup(layer) : nullptr;
      if (group == nullptr) return fail("Layer not found or empty");
      targets = {group};
    }
  }
  const ArtList work = uiMethod ? EditStyleSearchHelper(targets) : targets;
  if (targets.empty() || work.empty()) return fail("No artwork found");

  // A source style takes precedence: a "newStyle" sent along with it is read and checked but not
  // applied.
  if (source != nullptr) {
    ApplySource(source, work, replace);
  } else if (requestRead) {
    ApplyRequest(style, attributes, targets, work, replace, uiMethod, effectsToMembers);
  } else {
    SearchAndReplace(request, work);
  }
  return DumpReply(reply);
}
