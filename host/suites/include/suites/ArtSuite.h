#pragma once
// Art objects of the current document: the tree, attributes, names and
// creation. Children run front to back: the first child is the frontmost.
// Every function taking an art answers kStaleHandleErr for a null,
// disposed or unknown handle, and writes its outputs only on success.
#include "suites/ArtTypes.h"

constexpr const char* kAIArtSuite = "AI Art Suite";
constexpr ai_int32 kAIArtSuiteVersion = 21;

struct AIArtSuite {
  // Type code of the art (AIArtType).
  AIErr (*GetArtType)(AIArtHandle art, ai_int16* type);
  // True for the top group of every layer and sublayer.
  AIErr (*IsArtLayerGroup)(AIArtHandle art, AIBoolean* isLayerGroup);
  // Parent; null above a top-level layer group. A sublayer's group has the
  // parent layer's group as parent.
  AIErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  // Frontmost child; null for leaves.
  AIErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  // Next sibling towards the back; null for the last.
  AIErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
  // Next sibling towards the front; null for the first.
  AIErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);

  // Writes (attributes & mask) to *value.
  AIErr (*GetArtUserAttr)(AIArtHandle art, ai_int32 mask, ai_int32* value);
  // attributes = (attributes & ~mask) | (value & mask), over the five bits
  // of AIArtUserAttr (others are not kept). A layer group's locked and
  // hidden bits are its layer's lock and visibility. A change of the
  // selected bit makes the host send the selection notification after the
  // plug-in's message returns.
  AIErr (*SetArtUserAttr)(AIArtHandle art, ai_int32 mask, ai_int32 value);

  // The art's name into `name` (an existing string). *isDefaultName is true
  // when no user name is set; the name is then the host's generated one
  // ("<Path>", "<Group>", …). A layer group is named by its layer's title
  // (never a default name); setting its name retitles the layer.
  AIErr (*GetArtName)(AIArtHandle art, AIUnicodeStringRef name, AIBoolean* isDefaultName);
  // Sets a user name; an empty name returns the art to its default name.
  AIErr (*SetArtName)(AIArtHandle art, AIUnicodeStringRef name);

  // The innermost layer (sublayers included) that holds the art.
  AIErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
  // The group art of a layer; null layer = the current layer.
  AIErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);

  // Whether the art has a dictionary (one it never had answers false).
  AIErr (*HasDictionary)(AIArtHandle art, AIBoolean* has);
  // The art's dictionary, made when missing; release it with the
  // Dictionary suite's Release.
  AIErr (*GetDictionary)(AIArtHandle art, AIDictionaryRef* dictionary);

  // New art of type group, path or compound path at `paintOrder` relative
  // to `prep` (null: the current layer, orders 5 and 6 only). Errors:
  // kBadParameterErr for an order that is not allowed there (see
  // CheckInsertion); inserting into a locked layer answers kArtLockedErr.
  AIErr (*NewArt)(ai_int16 type, ai_int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  // Removes the art and its subtree; every handle in it goes stale. A layer
  // group's layer is deleted with it; the document's last top-level layer
  // stays (kBadParameterErr).
  AIErr (*DisposeArt)(AIArtHandle art);
  // Moves the art within its document (kBadParameterErr for a `prep` in
  // another one, or a place inside the art itself); layer groups move their
  // layers (inside another layer group they become sublayers).
  AIErr (*ReorderArt)(AIArtHandle art, ai_int16 paintOrder, AIArtHandle prep);
  // Deep copy at `paintOrder` relative to `prep`, which may lie in another
  // open document. The copy gets new UUIDs and keeps tags, names and
  // dictionaries. A layer group's copy is a new layer.
  AIErr (*DuplicateArt)(AIArtHandle art, ai_int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  // Answers kNoErr when art of `type` may be put at that place, else the
  // error NewArt/ReorderArt would answer.
  AIErr (*CheckInsertion)(ai_int16 type, ai_int16 paintOrder, AIArtHandle prep);

  // True while the art exists in any open document (false after disposal,
  // also for art disposed with a parent). `searchAllLayerLists` is accepted
  // for compatibility; every layer is always searched.
  AIBoolean (*ValidArt)(AIArtHandle art, AIBoolean searchAllLayerLists);

  // Bounds of the art, transformed by `matrix` first when it is not null.
  // Flags: kPreviewBounds (0) includes strokes, kNoStrokeBounds (2) is the
  // geometry alone. A clip group measures as the union of its children.
  // Errors: kBadParameterErr when there is nothing to measure (an empty group).
  AIErr (*GetArtBounds)(AIArtHandle art, const AIRealMatrix* matrix, ai_int32 flags, AIRealRect* bounds);
  // Text wrap of the art: the offset in points and whether it wraps inside.
  AIErr (*GetArtTextWrapProperties)(AIArtHandle art, AIReal* offset, AIBoolean* invert);
  AIErr (*SetArtTextWrapProperties)(AIArtHandle art, AIReal offset, AIBoolean invert);
  // The art's note (an empty note is no note).
  AIBoolean (*HasArtNote)(AIArtHandle art);
  AIErr (*GetArtNote)(AIArtHandle art, AIUnicodeStringRef note);
  AIErr (*SetArtNote)(AIArtHandle art, AIUnicodeStringRef note);
  // Where new art without a reference goes: inside a layer group on top,
  // above any other art.
  AIErr (*SetInsertionPoint)(AIArtHandle art);

  // Bounds as GetArtBounds measures them; the name the export code calls.
  AIErr (*GetArtTransformBounds)(AIArtHandle art, const AIRealMatrix* matrix, ai_int32 flags, AIRealRect* bounds);
};

enum AIArtBoundsFlags : ai_int32 {
  kPreviewBounds = 0,
  kNoStrokeBounds = 2,
};

constexpr AIErr kArtLockedErr = AIFourCC("LOCK");
