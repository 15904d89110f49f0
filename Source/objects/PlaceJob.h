#pragma once
// The working state of one "place" command, shared by the command and its
// container loop.
#include <optional>
#include <string>

#include "core/JsonFields.h"
#include "objects/ResultTags.h"
#include "text/TextFeatures.h"

// Where the source goes: into the image targets (relinked to the file),
// into the bounds rectangle of each target, or into its outline as a mask.
enum class PlaceMode { kImage, kBounds, kMask };

struct PlaceOptions {
  std::string tagSearch;
  std::string filePath;
  std::string textToPlace;
  bool plainText = false;
  bool outlineText = false;
  uint32_t fittingMethod = 4;
  uint32_t alignment = 4;
  bool clipping = true;
  bool unite = false;
  std::string symbolName;
  std::optional<PlaceMode> mode;  // "mode" (none for another word), else "useBounds"; none: the file's kind chooses
  bool placeAsSymbol = false;
  bool usePreviewBounds = true;
  bool addBoundingBox = false;
  bool placeAsTemplate = false;
  bool embed = true;
  ResultTags tags;  // "tags", "seriesTag", "seriesStart"
  TextFeatures textFeatures;
  bool deselectArt = true;
  std::string placeTagSearch;
  bool keepOriginal = true;
  std::optional<bool> tagOriginal;  // absent: whether placeTagSearch found art
  bool autoRotate = true;
  double rotation = 0;  // radians
};

struct PlaceJob {
  PlaceOptions options;
  ArtList targets;
  AIArtHandle source = nullptr;  // the art copied into each container; none for text from the payload
  PlaceMode mode = PlaceMode::kMask;  // as resolved for the file; targets no image took go on as masks
  bool placeText = false;
  int64_t seriesNumber = 1;
  std::string warning;  // the last one counts
};

// The loop over the targets of modes "mask" and "bounds" and of text; an
// error text, or empty. Results take the targets' places; the targets go.
std::string PlaceIntoContainers(PlaceJob& job);

// Copies with every part a group, path or compound path.
bool PrepareContainerArt(AIArtHandle& art);
AIArtHandle CompoundPathFromGroup(AIArtHandle art);
AIArtHandle UniteArtList(const ArtList& list);
ArtList CollectTextContainers(const ArtList& list, std::initializer_list<ai_int16> types);
AIArtHandle MakeTextFrameInContainer(AIArtHandle container, ATE::ITextRange& range);
bool CompareArtLeftToRight(AIArtHandle a, AIArtHandle b);
bool CompareArtTopToBottom(AIArtHandle a, AIArtHandle b);
