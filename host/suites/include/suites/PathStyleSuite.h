#pragma once
// How an art is painted, seen as one fill and one stroke: the focus fill
// and focus stroke of its art style. The paths of a compound path share
// one style: reading a compound path reads its frontmost path, writing it
// writes every path inside it.
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"
#include "suites/ColorTypes.h"

constexpr const char* kAIPathStyleSuite = "AI Path Style Suite";
constexpr ai_int32 kAIPathStyleSuiteVersion = 14;

struct AIPathStyle {
  AIBoolean fillPaint = true;
  AIBoolean strokePaint = false;
  AIReal strokeWidth = 1;     // points
  AIBoolean evenodd = false;  // fill rule: even-odd instead of non-zero winding
  AIColor fillColor = {kNoneColor, {}};
  AIColor strokeColor = {kNoneColor, {}};
  AIBoolean fillOverprint = false;
  AIBoolean strokeOverprint = false;
};

// Called by the colour walk with each colour in turn; set `altered` when
// `color` was changed, and `result` to an error to stop the walk.
using AIAdjustColorFunc = void (*)(AIColor* color, void* userData, AIErr* result, AIBoolean* altered);

// AdjustObjectAIColors control flag: only visit, never write back.
constexpr ai_int32 kAIVisitColorsReadOnly = 64;

struct AIPathStyleSuite {
  // The art's focus fill and stroke; a missing one reads as not painted
  // (colour none). Errors: kBadParameterErr for art that is not a path or
  // compound path (or an empty compound path), kStaleHandleErr.
  AIErr (*GetPathStyle)(AIArtHandle art, AIPathStyle* style);
  // Makes the focus fill and stroke what the record says: a painted one
  // that is missing is made, an unpainted one removed; a painted one of
  // colour none becomes black. Errors as GetPathStyle, kBadParameterErr for
  // a colour the document cannot hold or a negative width.
  AIErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle* style);
  // Puts `color` into the record's stroke (`stroke` non-zero) or fill and
  // marks it painted. The reserved arguments are not used. Errors:
  // kBadParameterErr for a null record or colour.
  AIErr (*SetPathStyleColor)(AIPathStyle* style, void* reserved1, const AIColor* color, void* reserved2,
                             AIBoolean stroke, ai_int32 reserved3, AIArtHandle art, void* reserved4);
  // Visits every colour the art (null: every art of the current document,
  // hidden and locked art too) paints with: every paint field of its style
  // and the colours of its effects; never the swatch list. A colour the
  // callback alters is written back unless `controlFlags` has
  // kAIVisitColorsReadOnly. `changed` (may be null) tells whether anything
  // changed. An error of the callback stops the walk and changes nothing.
  // Errors: kNoDocumentErr, kStaleHandleErr, kBadParameterErr for a null
  // callback or an altered colour the document cannot hold.
  AIErr (*AdjustObjectAIColors)(AIArtHandle art, AIAdjustColorFunc adjust, void* userData, ai_int32 controlFlags,
                                AIBoolean* changed);
  // Reads the graphic styles, symbols and swatches of a native file into a
  // library document: never open, never current, read once a path.
  // Errors: kNotFoundErr for a file that does not exist or is no native
  // document, kBadParameterErr.
  AIErr (*ImportStyles)(AIFilePathRef file, AIDocumentHandle* document);
  // GetPathStyle with whether the focus fill and the focus stroke are
  // visible (a missing one reads as not visible).
  AIErr (*GetPathStyleEx)(AIArtHandle art, AIPathStyle* style, AIBoolean* fillVisible, AIBoolean* strokeVisible);
  // SetPathStyle on the focus paint fields in place, keeping their
  // options and effect information: an unpainted one that exists is only
  // hidden, a painted one takes the visibility given; a missing painted
  // one is made. Errors as SetPathStyle.
  AIErr (*SetPathStyleEx)(AIArtHandle art, const AIPathStyle* style, AIBoolean fillVisible, AIBoolean strokeVisible);
};
