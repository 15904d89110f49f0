#pragma once
// The attributes of one art that are not paint. Every field is optional:
// reading leaves unset what it didn't find, writing leaves unset fields as
// the art has them.
#include <optional>
#include <string>

#include "core/JsonFields.h"
#include "suites/AITypes.h"

struct ObjectAttributes {
  std::optional<bool> hidden;
  std::optional<bool> locked;
  std::optional<bool> selected;
  std::optional<bool> clipping;  // read only: never written to art
  std::optional<bool> wrapped;
  std::optional<AIReal> rotation;  // accumulated rotation, radians
  std::optional<std::string> name;
  std::optional<AIReal> wrapOffset;
  std::optional<bool> wrapInside;
  std::optional<std::string> layer;  // title of the art's layer; read only
  std::optional<bool> pixelAligned;  // carried only
  std::optional<bool> closed;        // paths only
  std::optional<bool> guides;        // paths only
  std::optional<std::string> note;
  std::optional<std::string> imageMap;  // "Rectangle", "Polygon"; "None" removes
  std::optional<std::string> url;
};

// Art dictionary entries.
extern const char* const kImageMapKey;
extern const char* const kImageMapUrlKey;
extern const char* const kAccumulatedRotationKey;

ObjectAttributes ReadObjectAttributes(AIArtHandle& art);
void WriteObjectAttributes(const ObjectAttributes& attributes, AIArtHandle& art);

// Keys of the wrong JSON type throw PayloadError; "rotation" is read
// leniently, in degrees. "pixelAligned" is not read.
ObjectAttributes ReadObjectAttributesJson(json object);
// The set fields: "visible" negates hidden, "rotation" in degrees.
json ObjectAttributesToJson(const ObjectAttributes& attributes);

// Sets the hidden flag of every direct child, then of the art; false,
// changing nothing, when the art has no child.
bool SetHiddenWithChildren(AIArtHandle art, bool hidden);

// The stored accumulated rotation text, read as a stream reads a real.
std::optional<AIReal> ParseAccumulatedRotation(const std::string& text);
// Fixed notation with 6 digits after the point.
std::string FormatAccumulatedRotation(AIReal radians);
