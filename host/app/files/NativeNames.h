/*
 * Pairs art types, attribute bits and text kinds with their words in the file, one table for each,
 * so that a single row serves both reading and writing. Changing a word changes the file format.
 */
#pragma once
// The words the native format uses for art types, attributes and text
// kinds, in both directions.
#include <optional>
#include <string>

#include "model/Art.h"

namespace hostapp::native {

struct TypeWord {
  AIArtType type;
  const char* word;
};
inline constexpr TypeWord kTypeWords[] = {
    {kGroupArt, "group"},     {kPathArt, "path"},         {kCompoundPathArt, "compoundPath"},
    {kPlacedArt, "placed"},   {kRasterArt, "raster"},     {kTextFrameArt, "textFrame"},
    {kSymbolArt, "symbol"},   {kMeshArt, "mesh"},         {kPluginArt, "plugin"},
    {kForeignArt, "foreign"},
};
// Not a row of kTypeWords, so a search of that table doesn't find it and layers need a test of
// their own.
inline constexpr const char* kLayerWord = "layer";

struct AttributeWord {
  int32_t bit;
  const char* word;
};
inline constexpr AttributeWord kAttributeWords[] = {
    {kArtSelected, "selected"}, {kArtLocked, "locked"},     {kArtHidden, "hidden"},
    {kArtIsClipMask, "clipMask"}, {kArtIsTextWrap, "textWrap"},
};

struct TextKindWord {
  TextKind kind;
  const char* word;
};
inline constexpr TextKindWord kTextKindWords[] = {
    {TextKind::Point, "point"}, {TextKind::Area, "area"}, {TextKind::OnPath, "path"}};

}  // namespace hostapp::native
