#pragma once
// Keys of a stroke's parameter dictionary (the effect information of a
// stroke paint field) and of the brush and arrowhead parameters inside it.
#include <set>
#include <string>

#include "model/ArtStyle.h"

namespace hostapp::stroke_keys {

inline constexpr const char* kStrokeStyle = "StrokeStyle";                // stroke style entry
inline constexpr const char* kOffsetInside = "StrokeOffsetInside";        // boolean; absent: centred
inline constexpr const char* kDisplayString = "DisplayString";            // Unicode string: the brush
inline constexpr const char* kFoldAdjustment = "FoldAdjustment";          // boolean
inline constexpr const char* kUpsideDown = "UpsideDown";                  // integer
inline constexpr const char* kCounterclockwise = "Counterclockwise";      // integer
inline constexpr const char* kBeautifulStrokes = "BeautifulStrokes";      // dictionary of the keys below

inline constexpr const char* kArrowheadStart = "ArrowheadStart";          // string: a symbol's name
inline constexpr const char* kArrowheadEnd = "ArrowheadEnd";
inline constexpr const char* kArrowheadStartScale = "ArrowheadStartScale";  // real
inline constexpr const char* kArrowheadEndScale = "ArrowheadEndScale";
inline constexpr const char* kArrowheadAlignment = "ArrowheadAlignment";  // integer 0 … 2
inline constexpr const char* kDashAdjustment = "DashAdjustment";          // boolean

}  // namespace hostapp::stroke_keys

namespace hostapp {

// The symbol names the style's strokes use as arrowheads.
void CollectArrowheads(const ArtStyle& style, std::set<std::string>& names);

}  // namespace hostapp
