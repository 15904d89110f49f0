#pragma once
// Graphic styles as plain records: the whole appearance of an art (effects
// before and after the paint, the stack of fills and strokes, where the
// art's contents sit, the transparency of the whole). The same records
// carry requests, so nearly every part is optional: a flag beside each
// value (or an empty text) says whether it is given. Positions inside the
// records are 0-based; JSON carries them 1-based.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/JsonFields.h"
#include "paint/PFieldColor.h"
#include "suites/ArtStyleParserSuite.h"

// One live effect of a style's pre or post effects or of a paint field.
struct Effect {
  std::string name;  // the host's live-effect name
  bool visible = true;
  bool visibleGiven = true;
  // Parameters in text form: "I ", "B ", "R " or "S " and the dictionary
  // key, to the value as text. Colour parameters sit in the two maps below
  // under the plain dictionary key.
  std::map<std::string, std::string> parameters;
  std::map<std::string, PFieldColor> fillColors;
  std::map<std::string, PFieldColor> strokeColors;
  std::string mode;  // "add", "edit", "replace", "remove"; empty or "addEdit" resolved later
  int32_t effectIndex = 0;
  bool effectIndexGiven = false;
  // Came from a combined "effects" list and was filed among the post
  // effects: effectIndex counts over pre and post effects together.
  bool combinedIndex = false;

  Effect() = default;
  // Reads a live effect entry of a parsed style (name, visibility and
  // parameters); what can't be read stays at its default.
  explicit Effect(AIParserLiveEffect entry);

  static Effect FromJson(json object, bool& ok);
  json ToJson() const;
};

// Transparency of a paint field or of a whole style.
struct Blending {
  std::string blendingMode;  // one of kBlendModeNames; empty: not given
  int32_t opacity = 100;     // percent
  // Whether opacity is part of the request: an edit that does not give it
  // keeps the opacity the art has.
  bool opacityGiven = false;
  std::optional<bool> opacityEnabled;
  std::optional<bool> isolateBlending;
  std::string knockout;  // "Off", "On", "Inherit"; empty: not given
  std::optional<bool> opacityDefineKnockout;

  // The host's defaults: Normal, 100 % (given), opacity enabled, knockout off.
  void Reset();
  // Reads "Mode", "Opacity", "Knockout", "Isolated" and "AlphaIsShape";
  // false when there is no dictionary. opacityEnabled is left as it is.
  bool FromDictionary(AIDictionaryRef dictionary);
  // Writes what is given and nothing else (a given opacity outside 0..100
  // becomes 100 first, in the record too), so that entries a request does
  // not name keep their values.
  bool ToDictionary(AIDictionaryRef dictionary);

  // The six transparency keys of a style or paint-field object.
  void ReadJson(const json& object);
  void WriteJson(json& object) const;
};

// The stroke options of a paint field; every option optional.
struct PFieldStroke {
  double width = 0;
  bool widthGiven = false;
  std::vector<double> dashVector;
  bool dashVectorGiven = false;
  std::string lineCap;  // "butt", "round", "projecting"
  bool lineCapGiven = false;
  std::string lineJoin;  // "miter", "round", "bevel"
  bool lineJoinGiven = false;
  std::string strokeAlign;  // "Center", "Inside", "Outside"; empty: not given
  std::string brushName;    // reported only; empty: no brush
  bool adjustCorners = false;
  bool adjustCornersGiven = false;
  bool flipAcross = false;
  bool flipAcrossGiven = false;
  bool flipAlong = false;
  bool flipAlongGiven = false;
  std::string beginArrow;  // empty (given): no arrowhead
  bool beginArrowGiven = false;
  std::string endArrow;
  bool endArrowGiven = false;
  double arrowBeginScale = 1.0;
  bool arrowBeginScaleGiven = false;
  double arrowEndScale = 1.0;
  bool arrowEndScaleGiven = false;
  std::string arrowAlignment;  // "tipAtEnd", "attachmentPtAtEnd", "truncationPtAtEnd"
  bool arrowAlignmentGiven = false;
  bool dashAlignment = false;
  bool dashAlignmentGiven = false;

  bool HasAnyField() const;
  // Copies what this record gives onto `target`; the rest of the target stays.
  void MergeInto(PFieldStroke& target) const;

  // A "dashVector" that is not an array of numbers throws PayloadError.
  // The stroke options of a stroke paint field of a parsed style; nothing
  // given for another paint field.
  static PFieldStroke FromParser(AIParserPaintField paintField);

  static PFieldStroke FromJson(const json& object);
  json ToJson() const;
};

// One paint field: a fill or a stroke.
struct PField {
  bool visible = true;
  // Whether visible is part of the request: an edit that does not give it
  // keeps the paint field's visibility.
  bool visibleGiven = true;
  bool isFill = true;
  bool isFillGiven = true;
  PFieldColor color;
  ColorSpec colorSpec;
  bool colorGiven = false;
  PFieldStroke pFieldStroke;
  bool strokeGiven = false;
  std::vector<Effect> pfEffects;
  bool pfEffectsGiven = false;
  std::string mode;  // "add", "edit", "editRE", "replace", "remove", "addEdit", "addEditRE"
  bool modeGiven = false;
  int32_t pfIndex = 0;  // among all paint fields
  bool pfIndexGiven = false;
  int32_t fillIndex = 0;  // among fills only
  bool fillIndexGiven = false;
  int32_t strokeIndex = 0;  // among strokes only
  bool strokeIndexGiven = false;
  Blending blending;
  std::optional<bool> overprint;
  std::optional<bool> evenOdd;
  // Base colours the paint-field editor uses in place of the field's
  // current colour (set by the style editor only).
  std::optional<PFieldColor> fillColorOverride;
  std::optional<PFieldColor> strokeColorOverride;

  bool HasAnyField() const;
  // Enough to insert as a new paint field: kind and a valid colour given,
  // and no empty stroke or effect part.
  bool IsComplete() const;

  PField() = default;
  // Reads a paint field of a parsed style: kind, colour, overprint, stroke
  // options, even-odd, visibility, transparency and effects.
  explicit PField(AIParserPaintField paintField);

  static PField FromJson(json object, bool& ok);
  json ToJson() const;
};

// A whole graphic style.
struct GStyle {
  // One entry per host entry of an effect list the writer keeps beside it.
  struct EffectInfo {
    int32_t index = -3;  // position when the writer started; -3: inserted or rewritten
    bool written = false;
  };

  std::vector<Effect> preEffects;
  // The paint-field objects as the request gave them (skipped ones
  // removed), for the raw mode and index keys normalisation reads.
  std::vector<json> paintFieldsJson;
  // Each of those items as read where the request was read, for
  // normalisation to start from at every art; used only while it has one
  // entry per item (empty when the request failed to read).
  std::vector<PField> paintFieldsRead;
  std::vector<PField> paintFields;  // index 0: the first of the host's list
  std::optional<int32_t> contentsPosition;
  std::vector<Effect> postEffects;
  Blending blending;
  bool built = false;  // read completely (from the host or from JSON)

  GStyle() = default;
  // Reads a whole parsed style; built is set.
  explicit GStyle(AIStyleParser parser);
  // Reads the art's current style; a default style (not built) when it
  // can't be read.
  static GStyle FromArt(AIArtHandle art);

  // Resolves the request against the style the parser holds: paint-field
  // items of one target merged, open modes decided, new paint fields
  // placed and coloured, combined effects filed (StyleNormalize.cpp).
  void Normalize(AIStyleParser& parser);
  // The same as a new record, without the raw paint-field items (what a
  // writer needs; this record stays as it is).
  GStyle Normalized(AIStyleParser& parser) const;
  // Writes the request into the parser; `writtenStyle` (may be null) gets
  // the request with the paint fields written, at their final positions
  // (StyleWriter.cpp).
  void AddToParser(AIStyleParser& parser, bool replacePaintFields, bool replaceEffects,
                   GStyle* writtenStyle) const;
  void ApplyEffects(std::vector<Effect> effects, std::vector<EffectInfo> info, AIStyleParser& parser, bool isPre,
                    bool removeUnlisted) const;

  // ok false when the reading failed (the record is then partly filled and
  // not built). `fault`, when given, receives what was wrong.
  static GStyle FromJson(json style, bool& ok, std::string* fault = nullptr);
  json ToJson() const;
};

// False when a paint-field item with an edit mode has an index key that is
// neither a number nor a boolean: such a request cannot be grouped
// (StyleNormalize.cpp).
bool CheckPaintFieldIndexKeys(const GStyle& request);

// How a parsed style is laid out, without reading what its entries hold:
// what the writer and normalisation need to place a request, far cheaper
// than a whole GStyle.
struct StyleLayout {
  struct Field {
    int32_t position = 0;  // in the host's list
    bool isFill = true;    // neither fill nor stroke counts as a fill
  };
  std::vector<Field> paintFields;  // the fields that could be got, in order
  int32_t preEffects = 0;
  int32_t postEffects = 0;
};
StyleLayout ReadStyleLayout(AIStyleParser parser);

// The transparency of a parsed paint field and of a parsed style's blend
// field (a default Blending when the style has none).
Blending PaintFieldBlending(AIParserPaintField paintField);
Blending StyleBlending(AIStyleParser parser);

// Blend-mode names in the order of their host codes 0 … 15.
extern const char* const kBlendModeNames[16];
// Knockout names in the order of their host codes 0 … 2.
extern const char* const kKnockoutNames[3];

// Appends one effect per item; false (nothing appended) when the value is
// not an array, or at the first effect that fails (which is appended).
bool EffectsFromJson(const json& value, std::vector<Effect>& effects);
bool EffectsToJson(const std::vector<Effect>& effects, json& out);

// The "skip" mark: items that are objects with "skip": true are left out.
bool StripSkippedItems(const json& value, json& out);
bool StripSkippedStyleEntries(const json& style, json& out);

// Whether a live-effect name is one the combined "effects" list files among
// the pre effects (effects that change the path).
bool IsPathEffectName(const std::string& name);
