#pragma once
// A graphic style with something of every kind the parser reads: typed
// effect parameters, a fill with transparency and an effect colour, a
// stroke with dashes, caps, joins, alignment, brush and arrowheads, a
// hidden unpainted fill, post effects and the style's own blending; and
// its style JSON worked out by hand. Colours that are swatches read back
// with the swatch's name.
#include <nlohmann/json.hpp>

namespace paint_test {

// The native form (host/app/files/NativeStyles.h). The stroke's start
// arrowhead is the document symbol "Arrow 1"; "Gone" names no symbol.
inline nlohmann::json FixtureNativeStyle() {
  return nlohmann::json::parse(R"({
    "preEffects": [{"name": "Adobe Roughen", "parameters": {
        "size": {"real": 5.0}, "detail": {"integer": -10}, "relative": {"boolean": true},
        "label": {"string": "fine"}, "points": {"dictionary": {}}}}],
    "paintFields": [
      {"kind": "fill", "color": {"rgb": [1, 0.5, 0]}, "evenOdd": true,
       "transparency": {"Mode": {"integer": 1}, "Opacity": {"real": 0.555}, "Knockout": {"integer": 2},
                        "Isolated": {"boolean": true}},
       "effects": [{"name": "Adobe Drop Shadow", "visible": false, "parameters": {
           "blur": {"real": 0.1}, "horz": {"real": 1000000}, "sclr": {"fillStyle": {"color": {"rgb": [0, 0, 1]}}}}}]},
      {"kind": "stroke", "color": {"rgb": [0.2, 0.4, 0.6]}, "overprint": true, "width": 2.5, "dash": [6, 3],
       "cap": 1, "join": 2,
       "infoParameters": {"StrokeOffsetInside": {"boolean": true}, "DisplayString": {"unicode": "Charcoal"},
           "FoldAdjustment": {"boolean": true}, "UpsideDown": {"integer": 1}, "Counterclockwise": {"integer": 0},
           "BeautifulStrokes": {"dictionary": {"ArrowheadStart": {"string": "Arrow 1"},
               "ArrowheadEnd": {"string": "Gone"}, "ArrowheadStartScale": {"real": 0.5},
               "ArrowheadAlignment": {"integer": 1}, "DashAdjustment": {"boolean": true}}}}},
      {"kind": "fill", "color": "none", "visible": false, "opacityEnabled": false}],
    "contentsPosition": 1,
    "postEffects": [{"name": "Adobe Gaussian Blur", "parameters": {"blur": {"real": 12.3456789}}}],
    "blend": {"opacityEnabled": true, "transparency": {"Mode": {"integer": 2}, "Opacity": {"real": 0.8},
              "Knockout": {"integer": 1}, "AlphaIsShape": {"boolean": false}}}
  })");
}

inline nlohmann::json FixtureStyleJson() {
  return nlohmann::json::parse(R"({
    "preEffects": [{"name": "Adobe Roughen", "visible": true,
                    "parameters": {"R size": "5", "I detail": "-10", "B relative": "1", "S label": "fine"}}],
    "paintFields": [
      {"visible": true, "isFill": true, "pfIndex": 1, "fillIndex": 1, "overprint": false, "evenOdd": true,
       "color": {"colorSpace": "RGB", "channel_1": 255, "channel_2": 128, "channel_3": 0, "global": false, "spot": false},
       "blendingMode": "Multiply", "opacity": 56, "opacityEnabled": true, "knockout": "Inherit", "isolateBlending": true,
       "pfEffects": [{"name": "Adobe Drop Shadow", "visible": false, "parameters": {"R blur": "0.1", "R horz": "1e+06"},
                      "FillColor sclr": {"colorSpace": "RGB", "channel_1": 0, "channel_2": 0, "channel_3": 255,
                                         "global": false, "spot": false}}]},
      {"visible": true, "isFill": false, "pfIndex": 2, "strokeIndex": 1, "overprint": true, "evenOdd": false,
       "color": {"colorSpace": "RGB", "channel_1": 51, "channel_2": 102, "channel_3": 153, "global": false, "spot": false},
       "opacityEnabled": true,
       "pFieldStroke": {"width": 2.5, "dashVector": [6, 3], "lineCap": "round", "lineJoin": "bevel",
                        "strokeAlign": "Inside", "brushName": "Charcoal", "adjustCorners": true, "flipAcross": true,
                        "flipAlong": false, "beginArrow": "Arrow 1", "arrowBeginScale": 0.5,
                        "arrowAlignment": "attachmentPtAtEnd", "dashAlignment": true}},
      {"visible": false, "isFill": true, "pfIndex": 3, "fillIndex": 2, "overprint": false, "evenOdd": false,
       "color": {"colorSpace": "None", "global": false, "spot": false, "swatchName": "[None]"},
       "opacityEnabled": false}],
    "contentsPosition": 2,
    "postEffects": [{"name": "Adobe Gaussian Blur", "visible": true, "parameters": {"R blur": "12.3457"}}],
    "blendingMode": "Screen", "opacity": 80, "opacityEnabled": true, "knockout": "On", "opacityDefineKnockout": false
  })");
}

}  // namespace paint_test
