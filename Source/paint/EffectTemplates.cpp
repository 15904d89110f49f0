#include "paint/EffectTemplates.h"

#include <map>

namespace {

// Effects that change the path, searched first.
constexpr const char* kPathEffectTemplates = R"({
  "Adobe Shape Effects": {"name": "Adobe Shape Effects", "visible": true, "parameters": {
    "I Shape": "0", "R AbsHeight": "36", "R AbsWidth": "36", "R Absolute": "0", "R CornerRadius": "2",
    "R RelHeight": "0", "R RelWidth": "0"}},
  "Adobe Punk and Bloat": {"name": "Adobe Punk and Bloat", "visible": true, "parameters": {"R d_factor": "0"}},
  "Adobe Roughen": {"name": "Adobe Roughen", "visible": true, "parameters": {
    "R absoluteness": "0", "R asiz": "5", "R dtal": "10", "R roundness": "0", "R size": "5"}},
  "Adobe Scribble and Tweak": {"name": "Adobe Scribble and Tweak", "visible": true, "parameters": {
    "B anch": "1", "B in": "1", "B out": "1", "R absoluteness": "0", "R ahor": "10", "R aver": "10",
    "R horz": "10", "R vert": "10"}},
  "Adobe Twirl": {"name": "Adobe Twirl", "visible": true, "parameters": {"R angle": "0"}},
  "Adobe Zigzag": {"name": "Adobe Zigzag", "visible": true, "parameters": {
    "R absoluteness": "0", "R amount": "4", "R relAmount": "4", "R ridges": "4", "R roundness": "0"}},
  "Adobe Offset Path": {"name": "Adobe Offset Path", "visible": true, "parameters": {
    "I jntp": "2", "R mlim": "4", "R ofst": "10"}},
  "Adobe Outline Type": {"name": "Adobe Outline Type", "visible": true},
  "Adobe Pathfinder": {"name": "Adobe Pathfinder", "visible": true, "parameters": {
    "B ConvertCustom": "1", "B ExtractUnpainted": "1", "B RemovePoints": "0", "B TrapConvertCustom": "0",
    "B TrapReverse": "0", "I Command": "0", "R Mix": "0.5", "R Precision": "10", "R TrapAspect": "1",
    "R TrapMaxTint": "1", "R TrapThickness": "0.25", "R TrapTint": "0.4", "R TrapTintTolerance": "0.05"}},
  "Adobe Round Corners": {"name": "Adobe Round Corners", "visible": true, "parameters": {"R radius": "10"}}
})";

constexpr const char* kOtherEffectTemplates = R"({
  "Adobe Trim Marks": {"name": "Adobe Trim Marks", "visible": true, "parameters": {"I styl": "0"}},
  "Adobe Transform": {"name": "Adobe Transform", "visible": true, "parameters": {
    "B randomize": "0", "B reflectX": "0", "B reflectY": "0", "B scaleLines": "1", "B transformObjects": "1",
    "B transformPatterns": "1", "I numCopies": "0", "I pinPoint": "4", "R moveH_Pts": "0", "R moveV_Pts": "0",
    "R rotate_Degrees": "0", "R rotate_Radians": "0", "R scaleH_Factor": "1", "R scaleH_Percent": "100",
    "R scaleV_Factor": "1", "R scaleV_Percent": "100"}},
  "Adobe Outline Stroke": {"name": "Adobe Outline Stroke", "visible": true},
  "Adobe Rasterize": {"name": "Adobe Rasterize", "visible": true, "parameters": {
    "B alis": "0", "B mask": "0", "I colr": "4", "I dpi.": "72", "I optn": "32", "R padd": "1"}},
  "Adobe Drop Shadow": {"name": "Adobe Drop Shadow", "visible": true, "parameters": {
    "B pair": "1", "B usePSLBlur": "1", "I Adobe Effect Expand Before Version": "16", "I blnd": "1",
    "I csrc": "1", "R blur": "5", "R dark": "100", "R horz": "7", "R opac": "0.75", "R vert": "7"},
    "FillColor sclr": {"colorSpace": "RGB", "channel_1": 0, "channel_2": 0, "channel_3": 0,
                       "global": false, "spot": false}},
  "Adobe Fuzzy Mask": {"name": "Adobe Fuzzy Mask", "visible": true, "parameters": {"R Radius": "5"}},
  "Adobe Inner Glow": {"name": "Adobe Inner Glow", "visible": true, "parameters": {
    "I blnd": "2", "I gtyp": "1", "R blur": "5", "R opac": "0.75"},
    "FillColor gclr": {"colorSpace": "RGB", "channel_1": 255, "channel_2": 255, "channel_3": 255,
                       "global": false, "spot": false, "swatchName": "White"}},
  "Adobe Outer Glow": {"name": "Adobe Outer Glow", "visible": true, "parameters": {
    "B usePSLBlur": "1", "I Adobe Effect Expand Before Version": "16", "I blnd": "2", "R blur": "5",
    "R opac": "0.75"},
    "FillColor sclr": {"colorSpace": "RGB", "channel_1": 0, "channel_2": 0, "channel_3": 0,
                       "global": false, "spot": false, "swatchName": "Black"}},
  "Adobe Scribble Fill": {"name": "Adobe Scribble Fill", "visible": true, "parameters": {
    "R Angle": "30", "R EdgeOverlap": "0", "R EdgeOverlapVariation": "5", "R ScribbleVariation": "0.01",
    "R Scribbliness": "0.05", "R Spacing": "5", "R SpacingVariation": "0.5", "R StrokeWidth": "3"}},
  "Adobe Deform": {"name": "Adobe Deform", "visible": true, "parameters": {
    "B Rotate": "0", "I DeformStyle": "1", "R DeformHoriz": "0", "R DeformValue": "0.5", "R DeformVert": "0"}},
  "Adobe PSL Gaussian Blur": {"name": "Adobe PSL Gaussian Blur", "visible": true, "parameters": {"R blur": "10"}}
})";

// Parsed once, on first use; static initialisation is thread-safe.
const json& PathEffectTemplates() {
  static const json templates = json::parse(kPathEffectTemplates);
  return templates;
}

const json& OtherEffectTemplates() {
  static const json templates = json::parse(kOtherEffectTemplates);
  return templates;
}

void MergeColors(const std::map<std::string, PFieldColor>& request, std::map<std::string, PFieldColor>& out) {
  for (const auto& [key, color] : request) {
    if (color.IsValid()) {
      out[key] = color;
    } else {
      out.erase(key);  // an invalid colour, "remove" in particular
    }
  }
}

// Every template read as an effect, once: the tables never change, and
// their colours name their colour space, so reading them depends on no
// document.
const std::map<std::string, Effect, std::less<>>& TemplateEffects() {
  static const auto effects = [] {
    std::map<std::string, Effect, std::less<>> read;
    for (const json* table : {&PathEffectTemplates(), &OtherEffectTemplates()}) {
      for (const auto& [name, value] : table->items()) {
        bool ok = false;
        try {
          Effect effect = Effect::FromJson(value, ok);
          if (ok) read.try_emplace(name, std::move(effect));
        } catch (const std::exception&) {
          // Not a template then.
        }
      }
    }
    return read;
  }();
  return effects;
}

// The template of the name read as an effect; false when there is none.
bool TemplateEffect(const std::string& name, Effect& out) {
  const auto& effects = TemplateEffects();
  const auto found = effects.find(name);
  if (found == effects.end()) return false;
  out = found->second;
  return true;
}

}  // namespace

const json& EffectTemplate(const std::string& name) {
  static const json empty = json::object();
  for (const json* table : {&PathEffectTemplates(), &OtherEffectTemplates()}) {
    if (auto it = table->find(name); it != table->end()) return *it;
  }
  return empty;
}

bool MergeEffectOverTemplate(const Effect& request, Effect base, Effect& out) {
  out = std::move(base);
  if (!request.name.empty()) out.name = request.name;
  if (request.visibleGiven) out.visible = request.visible;
  out.combinedIndex = request.combinedIndex;
  for (const auto& [key, value] : request.parameters) {
    if (value.empty()) {
      out.parameters.erase(key);
    } else {
      out.parameters[key] = value;
    }
  }
  MergeColors(request.fillColors, out.fillColors);
  MergeColors(request.strokeColors, out.strokeColors);
  return true;
}

bool CompleteEffectFromTemplate(const Effect& request, Effect& out) {
  Effect base;
  if (!TemplateEffect(request.name, base)) {
    out = request;
    return true;
  }
  return MergeEffectOverTemplate(request, std::move(base), out);
}

bool MergeEffectOverExisting(const Effect& request, Effect existing, Effect& out) {
  Effect base;
  if (request.name.empty() || request.name == existing.name || !TemplateEffect(request.name, base)) {
    return MergeEffectOverTemplate(request, std::move(existing), out);
  }
  // Another effect: its template over the old one keeps what it does not define.
  Effect between;
  MergeEffectOverTemplate(base, std::move(existing), between);
  return MergeEffectOverTemplate(request, std::move(between), out);
}

std::vector<Effect> FillDefaultEffectModes(std::vector<Effect> effects, int32_t existingCount) {
  for (Effect& effect : effects) {
    if (!effect.mode.empty() && effect.mode != "addEdit") continue;
    effect.mode = effect.effectIndexGiven && effect.effectIndex < existingCount ? "edit" : "add";
  }
  return effects;
}
