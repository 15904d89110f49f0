/*
 * Implements the art style suite: reading and setting the style of art, and managing the current
 * document's list of named styles. Styles are shared immutable objects behind StyleRef, and
 * plug-ins see them as handles that App().Paint() maps both ways. A style counts as named when the
 * document's list holds that very object, so comparisons go by identity, not by content. Changes
 * therefore swap in a new style object instead of altering an existing one, and the document's
 * Edit or EditPaint is called before the change.
 */
#include "suites/ArtStyleSuite.h"

#include <vector>

#include "color/HostColors.h"
#include "model/ArtData.h"
#include "model/ArtTree.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

#define STYLE_FAULT(name) HOST_FAULT(kAIArtStyleSuite, name)

// Goes from a shared style to the handle a plug-in sees; ResolveStyle goes the other way.
AIArtStyleHandle HandleOf(const StyleRef& style) { return App().Paint().HandleOfStyle(style); }

AIErr GetArtStyle(AIArtHandle art, AIArtStyleHandle* style) {
  STYLE_FAULT("GetArtStyle");
  if (style == nullptr) return kBadParameterErr;
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  *style = HandleOf(a->style);
  return kNoErr;
}

AIErr GetArtStyleByName(AIArtStyleHandle* style, AIUnicodeStringRef name, AIBoolean) {
  STYLE_FAULT("GetArtStyleByName");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  HostString* text = App().Strings().Resolve(name);
  if (style == nullptr || text == nullptr) return kBadParameterErr;
  // Names must match byte for byte, so case matters.
  for (const auto& named : d->styles) {
    if (named->name == HostStringBytes(*text)) {
      *style = HandleOf(named->style);
      return kNoErr;
    }
  }
  return kNotFoundErr;
}

AIErr CountNamedArtStyles(ai_int32* count) {
  STYLE_FAULT("CountNamedArtStyles");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int32>(d->styles.size());
  return kNoErr;
}

AIErr GetNthNamedArtStyle(ai_int32 index, AIArtStyleHandle* style) {
  STYLE_FAULT("GetNthNamedArtStyle");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (style == nullptr) return kBadParameterErr;
  // Indexes start at 0: with three named styles 0 to 2 are valid, and 3 or -1 gives kNotFoundErr.
  if (index < 0 || static_cast<size_t>(index) >= d->styles.size()) return kNotFoundErr;
  *style = HandleOf(d->styles[index]->style);
  return kNoErr;
}

// The art shares the style object itself rather than a copy, which is what lets GetArtStyleName
// and RedefineNamedStyle recognise art that uses a named style.
AIErr SetArtStyle(AIArtHandle art, AIArtStyleHandle style) {
  STYLE_FAULT("SetArtStyle");
  Art* a = App().Documents().LiveArt(art);
  StyleRef value = App().Paint().ResolveStyle(style);
  if (a == nullptr || value == nullptr) return kStaleHandleErr;
  const auto give = [&](Art& target) {
    // Edit comes before the assignment, while the art still has its old style. Art without a
    // document is simply assigned.
    if (target.document != nullptr) target.document->Edit(target);
    target.style = value;
  };
  give(*a);
  // A compound path's paths paint with its style: they take it too.
  if (a->type == kCompoundPathArt) {
    // Only direct children that are paths take the style; other children keep theirs.
    for (auto& child : a->children) {
      if (child->type == kPathArt) give(*child);
    }
  }
  return kNoErr;
}

AIErr GetArtStyleName(AIArtStyleHandle style, AIUnicodeStringRef name, AIBoolean* isDefaultName) {
  STYLE_FAULT("GetArtStyleName");
  StyleRef value = App().Paint().ResolveStyle(style);
  if (value == nullptr) return kStaleHandleErr;
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  std::string found;
  bool defaultName = false;
  // A style that is not in the list, or the lack of a current document, is no error: the name
  // comes back empty and the flag false.
  if (Document* d = App().Documents().Current()) {
    for (const auto& named : d->styles) {
      if (named->style == value) {
        found = named->name;
        defaultName = named->defaultName;
        break;
      }
    }
  }
  SetHostString(*target, found);
  if (isDefaultName != nullptr) *isDefaultName = defaultName;
  return kNoErr;
}


// Hands back the same art it was given, once the handle is known to be live.
AIErr GetStyledArt(AIArtHandle art, AIArtHandle* styledArt) {
  HOST_FAULT(kAIArtStyleSuite, "GetStyledArt");
  if (App().Documents().LiveArt(art) == nullptr) return kStaleHandleErr;
  if (styledArt == nullptr) return kBadParameterErr;
  *styledArt = art;
  return kNoErr;
}

// Builds an unnamed style from the older path attributes. PathStyled lays out the paint fields
// from a reduced view without colors, and the colors and overprint flags are then filled into the
// focus fill and stroke.
AIErr CreateArtStyleFromPathStyle(const AIPathStyle* pathStyle, void*, AIBoolean, AIArtStyleHandle* style) {
  HOST_FAULT(kAIArtStyleSuite, "CreateArtStyleFromPathStyle");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // Written as a negated comparison so that a NaN width is refused along with negative ones; zero
  // is accepted.
  if (pathStyle == nullptr || style == nullptr || !(pathStyle->strokeWidth >= 0)) return kBadParameterErr;
  Color fillColor, strokeColor;
  if (!ToModelColor(pathStyle->fillColor, *d, SuiteColorHandles(), fillColor) ||
      !ToModelColor(pathStyle->strokeColor, *d, SuiteColorHandles(), strokeColor)) {
    return kBadParameterErr;
  }
  const PathStyle view{pathStyle->fillPaint != 0, pathStyle->strokePaint != 0, pathStyle->strokeWidth,
                       pathStyle->evenodd != 0};
  ArtStyle made = PathStyled(ArtStyle{}, view, d->colorModel);
  // A negative index means the style has no such field, and its color is then dropped. A color of
  // kind None leaves the one PathStyled chose, while overprint is copied either way.
  if (const int fill = made.FocusFillIndex(); fill >= 0) {
    if (fillColor.kind != ColorKind::None) made.paintFields[fill].fill.color = fillColor;
    made.paintFields[fill].fill.overprint = pathStyle->fillOverprint != 0;
  }
  if (const int stroke = made.FocusStrokeIndex(); stroke >= 0) {
    if (strokeColor.kind != ColorKind::None) made.paintFields[stroke].stroke.color = strokeColor;
    made.paintFields[stroke].stroke.overprint = pathStyle->strokeOverprint != 0;
  }
  *style = HandleOf(std::make_shared<const ArtStyle>(std::move(made)));
  return kNoErr;
}

// Matches the object, not its content: an equal style made separately is not found. The pointer
// belongs to the document's list and is good only while that entry stays in it.
NamedStyle* NamedStyleOf(Document& d, const StyleRef& style) {
  for (const auto& named : d.styles) {
    if (named->style == style) return named.get();
  }
  return nullptr;
}

// Empty names and names already in use are refused, which keeps lookup by name unambiguous. The
// handle returned is for the new copy, so art wearing the original style must be given this one to
// count as using the named style.
AIErr AddNamedStyle(AIArtStyleHandle style, AIUnicodeStringRef name, AIBoolean userName,
                    AIArtStyleHandle* namedStyle) {
  HOST_FAULT(kAIArtStyleSuite, "AddNamedStyle");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  StyleRef value = App().Paint().ResolveStyle(style);
  if (value == nullptr) return kStaleHandleErr;
  HostString* text = App().Strings().Resolve(name);
  if (text == nullptr || namedStyle == nullptr) return kBadParameterErr;
  const std::string& wanted = HostStringBytes(*text);
  if (wanted.empty()) return kBadParameterErr;
  for (const auto& named : d->styles) {
    if (named->name == wanted) return kBadParameterErr;
  }
  // A copy, so the art the definition came from does not become the named style.
  auto named = std::make_unique<NamedStyle>(NamedStyle{wanted, std::make_shared<const ArtStyle>(*value), !userName});
  *namedStyle = HandleOf(named->style);
  d->EditPaint();
  d->styles.push_back(std::move(named));
  return kNoErr;
}

AIErr RemoveNamedStyle(AIArtStyleHandle namedStyle, AIBoolean) {
  HOST_FAULT(kAIArtStyleSuite, "RemoveNamedStyle");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  StyleRef value = App().Paint().ResolveStyle(namedStyle);
  // A handle that does not resolve skips the loop and ends as kNotFoundErr, not as a stale handle.
  for (auto it = d->styles.begin(); value != nullptr && it != d->styles.end(); ++it) {
    if ((*it)->style == value) {
      d->EditPaint();
      // Only the list entry goes. Art using the style holds its own reference and looks the same,
      // but its style no longer has a name.
      d->styles.erase(it);
      return kNoErr;
    }
  }
  return kNotFoundErr;
}

// Replaces the named style's definition and restyles all art in the document that shares it. The
// order matters: old must be kept until the walk is done, since it is what identifies the art to
// change.
AIErr RedefineNamedStyle(AIArtStyleHandle namedStyle, AIArtStyleHandle definition) {
  HOST_FAULT(kAIArtStyleSuite, "RedefineNamedStyle");
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  StyleRef old = App().Paint().ResolveStyle(namedStyle);
  StyleRef value = App().Paint().ResolveStyle(definition);
  if (old == nullptr || value == nullptr) return kStaleHandleErr;
  NamedStyle* named = NamedStyleOf(*d, old);
  if (named == nullptr) return kNotFoundErr;
  // A copy keeps the named style apart from the definition; otherwise art that merely wears the
  // definition would become art of the named style.
  StyleRef redefined = std::make_shared<const ArtStyle>(*value);
  d->EditPaint();
  WalkSubtree(*d->root, [&](Art& art) {
    // Art whose style only looks the same as the old one is left alone.
    if (art.style == old) {
      d->Edit(art);
      art.style = redefined;
    }
  });
  named->style = redefined;
  // The old handle names the named style still.
  App().Paint().RedirectStyle(namedStyle, redefined);
  return kNoErr;
}

// Returns a plain boolean, so a fault, a dead handle and art that is not a group all read as
// false, just like a group styled as a whole.
AIBoolean GroupStylesMembers(AIArtHandle group) {
  if (App().Fault(kAIArtStyleSuite, "GroupStylesMembers") != kNoErr) return false;
  Art* a = App().Documents().LiveArt(group);
  const GroupData* data = a != nullptr && a->type == kGroupArt ? a->As<GroupData>() : nullptr;
  return data != nullptr && !data->styledAsWhole;
}

// The registry is given this table's address, so it has static storage and outlives the publishing
// call.
const AIArtStyleSuite kSuite = {
    .GetArtStyle = GetArtStyle,
    .GetArtStyleByName = GetArtStyleByName,
    .CountNamedArtStyles = CountNamedArtStyles,
    .GetNthNamedArtStyle = GetNthNamedArtStyle,
    .SetArtStyle = SetArtStyle,
    .GetArtStyleName = GetArtStyleName,
    .GetStyledArt = GetStyledArt,
    .CreateArtStyleFromPathStyle = CreateArtStyleFromPathStyle,
    .AddNamedStyle = AddNamedStyle,
    .RemoveNamedStyle = RemoveNamedStyle,
    .RedefineNamedStyle = RedefineNamedStyle,
    .GroupStylesMembers = GroupStylesMembers,
};

}  // namespace

void PublishArtStyleSuite(SuiteRegistry& registry) {
  registry.Publish(kAIArtStyleSuite, kAIArtStyleSuiteVersion, &kSuite);
}

}  // namespace hostapp
