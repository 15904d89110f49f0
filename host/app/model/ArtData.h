#pragma once
// What each kind of art carries beyond the tree: path geometry, group
// flags, the placement of placed, raster and symbol art, text frames.
// Values only; the tree lives in Art.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "suites/AITypes.h"

namespace hostapp {

struct Art;
struct Story;

// One anchor of a path with its two Bézier handles; a handle equal to the
// anchor is a straight side.
struct PathSegment {
  AIRealPoint anchor;
  AIRealPoint in;   // handle towards the previous anchor
  AIRealPoint out;  // handle towards the next anchor
  bool corner = true;
};

struct PathData {
  std::vector<PathSegment> segments;
  bool closed = false;
  bool guide = false;
};

struct GroupData {
  bool clipped = false;  // the child with the clip-mask attribute clips the rest
  bool styledAsWhole = false;  // a style set on it stays on the group, not its members
};

// How a file placed into a placed or raster art is fitted into its bounds
// (see the Placed suite).
struct PlaceOptions {
  int32_t method = 0;     // 0 as is, 1 fill, 2 fit, 3 stretch, 4 the art's own transformation
  int32_t alignment = 4;  // column × 3 + row; 4 the centre
  bool clip = false;
  bool operator==(const PlaceOptions&) const = default;
};

// Placed art: a linked file shown through a matrix on its own box.
struct PlacedData {
  std::string file;
  AIRealRect box;  // intrinsic bounds of the file's content
  AIRealMatrix matrix;
  PlaceOptions options;
};

struct RasterData {
  int pixelWidth = 0;
  int pixelHeight = 0;
  AIRealRect box;
  AIRealMatrix matrix;
  PlaceOptions options;
};

enum class TextKind { Point, Area, OnPath };

// A text frame shows a story, shared with the frames threaded to it. Point
// text starts its first baseline at the matrix's origin; area and path
// text lay out in their path object, which is no part of the art tree.
struct TextFrameData {
  TextKind kind = TextKind::Point;
  std::shared_ptr<Story> story;
  AIRealMatrix matrix;
  std::shared_ptr<Art> pathObject;
  bool autoSize = false;       // area text whose height follows its text
  int32_t storyDirection = 0;  // 0 left to right, 1 right to left
};

struct SymbolData {
  std::string symbol;  // name of the symbol definition
  AIRealMatrix matrix;
};

// Plug-in group art; an envelope distorts its first child.
struct PluginData {
  bool envelope = false;
  bool intertwined = false;  // art woven through each other
};

// Compound paths, meshes and foreign art carry nothing of their own yet.
using ArtData =
    std::variant<std::monostate, GroupData, PathData, PlacedData, RasterData, TextFrameData, SymbolData, PluginData>;

}  // namespace hostapp
