// Resolving a style request against the style a parser holds: paint-field
// items that target one paint field merged, open modes decided, new paint
// fields placed and coloured, combined effects re-filed.
#include <optional>
#include <utility>

#include "common/DocumentSpecs.h"
#include "paint/EffectTemplates.h"
#include "paint/GStyle.h"

namespace {

// Marks "no index" in the table and "no target" for an item. It differs from -1, which
// PlaceNewPaintField accepts as a given index.
constexpr int32_t kNone = -3;

// One paint field under its two numberings: among all paint fields, and among those of its own
// kind. For fill, stroke, fill the rows are (1, fill 1), (2, stroke 1), (3, fill 2); the number of
// the other kind stays kNone.
struct PaintFieldNumbers {
  int32_t pfIndex = kNone;  // 1-based
  int32_t fillIndex = kNone;
  int32_t strokeIndex = kNone;
};

// Items that add, replace or remove, or that have no text mode, are not merged with others.
bool IsGroupingMode(const json& item) {
  const auto mode = item.find("mode");
  if (mode == item.end() || !mode->is_string()) return false;
  const std::string& text = mode->get_ref<const std::string&>();
  return text == "edit" || text == "editRE" || text == "addEdit" || text == "addEditRE";
}

// A 1-based index key as a number; false when it is neither a number nor
// a boolean (checked before anything changes, see CheckPaintFieldIndexKeys).
bool IndexValue(const json& value, int64_t& out) {
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1 : 0;
    return true;
  }
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // Written as a negated range so that NaN is refused too. The cast then drops the fraction (2.9
  // gives 2), and the result fits an int32_t, which GroupTarget relies on.
  if (!(number > -2147483649.0 && number < 2147483648.0)) return false;
  out = static_cast<int64_t>(number);
  return true;
}

// The 1-based position an item with an edit mode targets; kNone when none.
int32_t GroupTarget(const json& item, const std::vector<PaintFieldNumbers>& table) {
  int64_t value = 0;
  // pfIndex wins over the other keys, and an unreadable one ends the search instead of falling
  // through to them.
  if (auto pf = item.find("pfIndex"); pf != item.end()) {
    return IndexValue(*pf, value) ? static_cast<int32_t>(value) : kNone;
  }
  for (auto [key, member] : {std::pair{"fillIndex", &PaintFieldNumbers::fillIndex},
                             std::pair{"strokeIndex", &PaintFieldNumbers::strokeIndex}}) {
    auto found = item.find(key);
    if (found == item.end()) continue;
    if (!IndexValue(*found, value)) return kNone;
    // Translates a number within one kind into the overall position, so that different keys can
    // meet: with fill, stroke, fill, an item with fillIndex 2 and one with pfIndex 3 both target
    // 3.
    for (const PaintFieldNumbers& numbers : table) {
      if (numbers.*member == value) return numbers.pfIndex;
    }
    return kNone;
  }
  return kNone;
}

// Decides an open mode by whether the index, zero-based here, lies inside the style as it was
// before the request. With three paint fields, pfIndex 2 becomes an edit and pfIndex 3 an add;
// without an index it is an add.
void ResolveAddEdit(PField& field, int32_t paintFields, int32_t fills, int32_t strokes) {
  if (field.mode != "addEdit" && field.mode != "addEditRE") return;
  bool below = false;
  if (field.pfIndexGiven) {
    below = field.pfIndex < paintFields;
  } else if (field.fillIndexGiven) {
    below = field.fillIndex < fills;
  } else if (field.strokeIndexGiven) {
    below = field.strokeIndex < strokes;
  }
  field.mode = !below ? "add" : (field.mode == "addEdit" ? "edit" : "editRE");
}

// A new paint field without an index goes to the front, and -1 also becomes 0. Only the index that
// counts is changed, in the order pfIndex, fillIndex, strokeIndex.
void PlaceNewPaintField(PField& field) {
  if (!field.pfIndexGiven && !field.fillIndexGiven && !field.strokeIndexGiven) {
    field.pfIndexGiven = true;
    field.pfIndex = 0;
  }
  int32_t* first = field.pfIndexGiven ? &field.pfIndex : field.fillIndexGiven ? &field.fillIndex : &field.strokeIndex;
  if (*first == -1) *first = 0;
}

void DefaultKindAndColor(PField& field) {
  if (!field.isFillGiven) {
    field.isFillGiven = true;
    field.isFill = true;
  }
  // A named colour space stops the default even when no colour could be read from it, so the
  // document's colour model does not replace what the request named.
  if (field.colorGiven || !field.colorSpec.color.colorSpace.empty()) return;
  try {
    field.colorSpec.color.colorSpace = GetDocumentColorModelName();
    bool ok = false;
    PFieldColor color = field.colorSpec.ToColor(ok);
    if (ok) {
      field.color = color;
      field.colorGiven = true;
    }
  } catch (const std::exception&) {
    // The paint field stays without a colour.
  }
}

}  // namespace

bool CheckPaintFieldIndexKeys(const GStyle& request) {
  for (const json& item : request.paintFieldsJson) {
    if (!item.is_object() || !IsGroupingMode(item)) continue;
    for (const char* key : {"pfIndex", "fillIndex", "strokeIndex"}) {
      auto found = item.find(key);
      if (found == item.end()) continue;
      int64_t value = 0;
      if (!found->is_number() && !found->is_boolean()) return false;
      (void)IndexValue(*found, value);
      // Only the first key present is checked, in the order GroupTarget looks them up, since that
      // one decides the target.
      break;
    }
  }
  return true;
}

GStyle GStyle::Normalized(AIStyleParser& parser) const {
  const StyleLayout current = ReadStyleLayout(parser);
  std::vector<PaintFieldNumbers> table;
  int32_t fills = 0, strokes = 0;
  for (size_t i = 0; i < current.paintFields.size(); ++i) {
    PaintFieldNumbers numbers;
    numbers.pfIndex = static_cast<int32_t>(i) + 1;
    if (current.paintFields[i].isFill) {
      numbers.fillIndex = ++fills;
    } else {
      numbers.strokeIndex = ++strokes;
    }
    table.push_back(numbers);
  }

  // Items that target one paint field become one; an item alone is read
  // as it stands, so its reading from the request can be taken as it is.
  struct Group {
    int32_t target = kNone;
    size_t first = 0;              // in paintFieldsJson
    std::optional<json> merged;    // when later items joined the first
  };
  std::vector<Group> grouped;
  for (size_t i = 0; i < paintFieldsJson.size(); ++i) {
    const json& item = paintFieldsJson[i];
    const int32_t target = item.is_object() && IsGroupingMode(item) ? GroupTarget(item, table) : kNone;
    if (target != kNone) {
      // Groups keep the place of their first item. Items without a target do not take part, so two
      // plain adds stay two paint fields.
      auto same = std::find_if(grouped.begin(), grouped.end(), [&](const Group& group) { return group.target == target; });
      if (same != grouped.end()) {
        if (!same->merged) same->merged = paintFieldsJson[same->first];
        // Later keys override earlier ones, and a null removes the key. An edit of visibility
        // followed by one of colour for the same target becomes a single edit with both.
        same->merged->merge_patch(item);
        continue;
      }
    }
    grouped.push_back(Group{target, i, std::nullopt});
  }

  GStyle normalized;
  normalized.preEffects = preEffects;
  normalized.contentsPosition = contentsPosition;
  normalized.postEffects = postEffects;
  normalized.blending = blending;
  normalized.built = built;
  // paintFieldsRead can stand in for the items only when it runs parallel to them; otherwise each
  // item is read from its JSON again.
  const bool itemsRead = paintFieldsRead.size() == paintFieldsJson.size();
  for (const Group& group : grouped) {
    if (!group.merged && itemsRead) {
      normalized.paintFields.push_back(paintFieldsRead[group.first]);
      continue;
    }
    bool ok = false;
    try {
      normalized.paintFields.push_back(PField::FromJson(group.merged ? *group.merged : paintFieldsJson[group.first], ok));
    } catch (const std::exception&) {
      normalized.paintFields.push_back(PField());  // what the request gives cannot be read
    }
  }
  // The counts come from the style before any item is applied, so an add in the request does not
  // shift how a later open mode is decided.
  const auto count = static_cast<int32_t>(current.paintFields.size());
  for (PField& field : normalized.paintFields) {
    ResolveAddEdit(field, count, fills, strokes);
    if (field.mode == "add") PlaceNewPaintField(field);
    if (field.mode == "add" || field.mode == "replace") DefaultKindAndColor(field);
  }

  std::vector<Effect>& pre = normalized.preEffects;
  std::vector<Effect>& post = normalized.postEffects;
  const int32_t preCount = current.preEffects;
  // A combined index counts pre effects first, then post effects. With two pre effects, combined
  // index 1 moves to the pre list and 3 stays here, becoming 1 below. Walking backwards keeps
  // erase from shifting entries still to be visited.
  for (size_t i = post.size(); i-- > 0;) {
    const Effect& effect = post[i];
    if (effect.combinedIndex && effect.effectIndexGiven && effect.effectIndex < preCount) {
      pre.push_back(effect);
      post.erase(post.begin() + i);
    }
  }
  // Modes are filled in after the move, so that the moved effects are resolved against the pre
  // effects too.
  pre = FillDefaultEffectModes(std::move(pre), preCount);
  for (Effect& effect : post) {
    if (effect.combinedIndex && effect.effectIndexGiven) effect.effectIndex -= preCount;
    effect.combinedIndex = false;
  }
  post = FillDefaultEffectModes(std::move(post), current.postEffects);
  return normalized;
}

// Normalized reads the JSON items but does not carry them over, so they are moved across after it
// has run and before the assignment would drop them.
void GStyle::Normalize(AIStyleParser& parser) {
  GStyle normalized = Normalized(parser);
  normalized.paintFieldsJson = std::move(paintFieldsJson);
  normalized.paintFieldsRead = std::move(paintFieldsRead);  // still the items' readings
  *this = std::move(normalized);
}
