/*
 * Reads and writes the fill and stroke of a path, or of the paths in a compound path, through a
 * flat style record, and also walks art colours and imports style libraries. Calls on a path style
 * first gather the affected paths, then convert colours between the host's and the model's form.
 * Styles are shared constants, so a setter copies one, changes the copy, calls Edit on the path
 * and only then swaps the new style in. The Ex pair adds the visibility of the fill and the
 * stroke.
 */
#include "suites/PathStyleSuite.h"

#include <utility>
#include <vector>

#include "color/ColorWalk.h"
#include "color/HostColors.h"
#include "model/ArtStyle.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// The art whose style the art's path style is: the path itself, or every
// path of a compound path (the frontmost first).
AIErr StyledPaths(AIArtHandle art, std::vector<Art*>& paths) {
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (a->type == kPathArt) paths.push_back(a);
  if (a->type == kCompoundPathArt) {
    for (auto& child : a->children) {
      if (child->type == kPathArt) paths.push_back(child.get());
    }
  }
  // Success guarantees at least one path, which is why callers use front() without a check. Other
  // art types, and a compound path with no path children, end here as a bad parameter.
  return paths.empty() ? kBadParameterErr : kNoErr;
}

AIErr GetPathStyle(AIArtHandle art, AIPathStyle* style) {
  HOST_FAULT(kAIPathStyleSuite, "GetPathStyle");
  std::vector<Art*> paths;
  if (AIErr error = StyledPaths(art, paths)) return error;
  if (style == nullptr) return kBadParameterErr;
  // A compound path is reported by its first path alone, even if the others differ.
  const Art& path = *paths.front();
  const ArtStyle& s = *path.style;
  const PathStyle view = PathStyleOf(s);
  AIPathStyle out;
  out.fillPaint = view.fill;
  out.strokePaint = view.stroke;
  out.strokeWidth = view.strokeWidth;
  out.evenodd = view.evenOdd;
  // Without a focus fill the colour and overprint keep the record's defaults. The stroke below
  // works the same way.
  if (const PaintField* fill = s.FocusFill()) {
    out.fillColor = ToHostColor(fill->fill.color, *path.document, SuiteColorHandles());
    out.fillOverprint = fill->fill.overprint;
  }
  if (const PaintField* stroke = s.FocusStroke()) {
    out.strokeColor = ToHostColor(stroke->stroke.color, *path.document, SuiteColorHandles());
    out.strokeOverprint = stroke->stroke.overprint;
  }
  *style = out;
  return kNoErr;
}

AIErr SetPathStyle(AIArtHandle art, const AIPathStyle* style) {
  HOST_FAULT(kAIPathStyleSuite, "SetPathStyle");
  std::vector<Art*> paths;
  if (AIErr error = StyledPaths(art, paths)) return error;
  // Written as a negated comparison so that NaN is refused along with negative widths. Zero
  // passes.
  if (style == nullptr || !(style->strokeWidth >= 0)) return kBadParameterErr;
  const Document& document = *paths.front()->document;
  Color fillColor, strokeColor;
  // Both colours are converted before the first edit, so a colour that cannot be converted leaves
  // the art as it was.
  if (!ToModelColor(style->fillColor, document, SuiteColorHandles(), fillColor) ||
      !ToModelColor(style->strokeColor, document, SuiteColorHandles(), strokeColor)) {
    return kBadParameterErr;
  }
  const PathStyle view{style->fillPaint != 0, style->strokePaint != 0, style->strokeWidth, style->evenodd != 0};
  // Paths that shared a style (those of a compound path) share the new one.
  StyleRef before, after;
  for (Art* path : paths) {
    // Only the last replaced style is remembered, so sharing is kept for neighbours in the list.
    // With styles A, A, B the first two paths get one new style and the third gets its own.
    if (path->style == before) {
      path->document->Edit(*path);
      path->style = after;
      continue;
    }
    before = path->style;
    ArtStyle changed = PathStyled(*path->style, view, document.colorModel);
    // The index is looked up in the changed style, since PathStyled may have given it different
    // paint fields from the old one.
    const int fill = changed.FocusFillIndex();
    if (fill >= 0) {
      // A colour of kind None leaves the field's colour alone, while the overprint flag is written
      // regardless.
      if (fillColor.kind != ColorKind::None) changed.paintFields[fill].fill.color = fillColor;
      changed.paintFields[fill].fill.overprint = style->fillOverprint != 0;
    }
    const int stroke = changed.FocusStrokeIndex();
    if (stroke >= 0) {
      if (strokeColor.kind != ColorKind::None) changed.paintFields[stroke].stroke.color = strokeColor;
      changed.paintFields[stroke].stroke.overprint = style->strokeOverprint != 0;
    }
    after = std::make_shared<const ArtStyle>(std::move(changed));
    path->document->Edit(*path);
    path->style = after;
  }
  // A compound path's own style stays its paths' style.
  Art* a = App().Documents().LiveArt(art);
  // The compound path takes the first path's new style, and needs an Edit of its own because it is
  // a separate art object.
  if (a->type == kCompoundPathArt) {
    a->document->Edit(*a);
    a->style = paths.front()->style;
  }
  return kNoErr;
}

// Changes only the caller's record; no art is touched until that record is passed to a setter. The
// paint flag follows the colour, so kNoneColor turns the fill or stroke off and another kind turns
// it on. The unnamed parameters are ignored.
AIErr SetPathStyleColor(AIPathStyle* style, void*, const AIColor* color, void*, AIBoolean stroke, ai_int32,
                        AIArtHandle, void*) {
  HOST_FAULT(kAIPathStyleSuite, "SetPathStyleColor");
  if (style == nullptr || color == nullptr) return kBadParameterErr;
  if (stroke) {
    style->strokeColor = *color;
    style->strokePaint = color->kind != kNoneColor;
  } else {
    style->fillColor = *color;
    style->fillPaint = color->kind != kNoneColor;
  }
  return kNoErr;
}

AIErr AdjustObjectAIColors(AIArtHandle art, AIAdjustColorFunc adjust, void* userData, ai_int32 controlFlags,
                           AIBoolean* changed) {
  HOST_FAULT(kAIPathStyleSuite, "AdjustObjectAIColors");
  if (adjust == nullptr) return kBadParameterErr;
  // A current document is required even when an art handle is given, because the walk takes both.
  Document* d = App().Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  // A null art handle means the whole document, starting from its root.
  Art* top = d->root.get();
  if (art != nullptr) {
    top = App().Documents().LiveArt(art);
    if (top == nullptr) return kStaleHandleErr;
  }
  bool anything = false;
  // The walk may write colours back unless the caller sets the read-only bit in the flags.
  const AIErr error = WalkArtColors(*top, *d, SuiteColorHandles(), adjust, userData,
                                    (controlFlags & kAIVisitColorsReadOnly) == 0, anything);
  // Reported even when the walk returns an error.
  if (changed != nullptr) *changed = anything;
  return error;
}

AIErr ImportStyles(AIFilePathRef file, AIDocumentHandle* document) {
  HOST_FAULT(kAIPathStyleSuite, "ImportStyles");
  const HostFilePath* path = App().FilePaths().Resolve(file);
  if (path == nullptr || document == nullptr) return kBadParameterErr;
  std::string reason;
  Document* library = App().Paint().styleLibraries.Import(path->native, reason);
  if (library == nullptr) return kNotFoundErr;
  *document = App().DocumentHandles().HandleOf(library);
  return kNoErr;
}

AIErr GetPathStyleEx(AIArtHandle art, AIPathStyle* style, AIBoolean* fillVisible, AIBoolean* strokeVisible) {
  HOST_FAULT(kAIPathStyleSuite, "GetPathStyleEx");
  // This also rejects a null style and art without paths, so the second lookup below cannot come
  // back empty.
  if (AIErr error = GetPathStyle(art, style)) return error;
  std::vector<Art*> paths;
  StyledPaths(art, paths);
  const ArtStyle& shown = *paths.front()->style;
  const PaintField* fill = shown.FocusFill();
  const PaintField* stroke = shown.FocusStroke();
  // Visibility is optional for the caller, and a missing fill or stroke reads as not visible.
  if (fillVisible != nullptr) *fillVisible = fill != nullptr && fill->visible;
  if (strokeVisible != nullptr) *strokeVisible = stroke != nullptr && stroke->visible;
  return kNoErr;
}

// The focus fill or stroke as the record says, in place.
void PaintInPlace(ArtStyle& style, bool stroke, bool painted, bool visible, const Color& color, bool overprint,
                  double width, int16_t colorModel) {
  // The focus index wins if there is one. Otherwise the loop takes the first field of the wanted
  // kind and stops there.
  int index = stroke ? style.FocusStrokeIndex() : style.FocusFillIndex();
  // A hidden fill or stroke is still the one to paint.
  for (size_t i = 0; index < 0 && i < style.paintFields.size(); ++i) {
    if (stroke ? style.paintFields[i].IsStroke() : style.paintFields[i].IsFill()) index = static_cast<int>(i);
  }
  if (index < 0) {
    // With no field to hide and nothing to paint, the style stays as it is.
    if (!painted) return;
    PaintField made;
    made.kind = stroke ? PaintKind::Stroke : PaintKind::Fill;
    if (stroke) {
      style.paintFields.push_back(made);
      index = static_cast<int>(style.paintFields.size() - 1);
    } else {
      style.paintFields.insert(style.paintFields.begin(), made);
      // Inserting at the front moves the later fields up by one, so the focus stroke must follow.
      // A style with one stroke at index 0 becomes fill 0, stroke 1, and focusStroke goes from 0
      // to 1.
      if (style.focusStroke >= 0) ++style.focusStroke;
      index = 0;
    }
  }
  PaintField& field = style.paintFields[index];
  // Turning paint off only hides the field. Its colour, overprint and width stay, ready for when
  // it is painted again.
  if (!painted) {
    field.visible = false;
    return;
  }
  field.visible = visible;
  Color& target = stroke ? field.stroke.color : field.fill.color;
  if (color.kind != ColorKind::None) target = color;
  // A painted field must end up with a colour. If neither the record nor the field has one, as
  // with a field just made, it gets the colour model's black.
  if (target.kind == ColorKind::None) target = BlackOf(colorModel);
  (stroke ? field.stroke.overprint : field.fill.overprint) = overprint;
  if (stroke) field.stroke.width = width;
}

AIErr SetPathStyleEx(AIArtHandle art, const AIPathStyle* style, AIBoolean fillVisible, AIBoolean strokeVisible) {
  HOST_FAULT(kAIPathStyleSuite, "SetPathStyleEx");
  std::vector<Art*> paths;
  if (AIErr error = StyledPaths(art, paths)) return error;
  if (style == nullptr || !(style->strokeWidth >= 0)) return kBadParameterErr;
  const Document& document = *paths.front()->document;
  Color fillColor, strokeColor;
  if (!ToModelColor(style->fillColor, document, SuiteColorHandles(), fillColor) ||
      !ToModelColor(style->strokeColor, document, SuiteColorHandles(), strokeColor)) {
    return kBadParameterErr;
  }
  for (Art* path : paths) {
    ArtStyle changed = *path->style;
    // The fill goes first, and the stroke call then finds its index afresh, so a fill inserted at
    // the front cannot mislead it. The width of 0 is not used for a fill.
    PaintInPlace(changed, false, style->fillPaint != 0, fillVisible != 0, fillColor, style->fillOverprint != 0, 0,
                 document.colorModel);
    PaintInPlace(changed, true, style->strokePaint != 0, strokeVisible != 0, strokeColor,
                 style->strokeOverprint != 0, style->strokeWidth, document.colorModel);
    // The rule is written to every paint field, not just the two handled above.
    for (PaintField& field : changed.paintFields) field.evenOdd = style->evenodd != 0;
    path->document->Edit(*path);
    path->style = std::make_shared<const ArtStyle>(std::move(changed));
  }
  // A compound path's own style stays its paths' style.
  Art* a = App().Documents().LiveArt(art);
  if (a->type == kCompoundPathArt) {
    a->document->Edit(*a);
    a->style = paths.front()->style;
  }
  return kNoErr;
}

const AIPathStyleSuite kSuite = {
    .GetPathStyle = GetPathStyle,
    .SetPathStyle = SetPathStyle,
    .SetPathStyleColor = SetPathStyleColor,
    .AdjustObjectAIColors = AdjustObjectAIColors,
    .ImportStyles = ImportStyles,
    .GetPathStyleEx = GetPathStyleEx,
    .SetPathStyleEx = SetPathStyleEx,
};

}  // namespace

void PublishPathStyleSuite(SuiteRegistry& registry) {
  registry.Publish(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &kSuite);
}

}  // namespace hostapp
