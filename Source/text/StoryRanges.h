#pragma once
// Stories behind text-frame art, the overset test and text outlining.
#include <cstdint>
#include <string>

#include "common/ArtCollection.h"
#include "sdk/TextEngine.h"
#include "text/TextOutlines.h"

// The story's whole range and its id (the art id of its first frame);
// false for art that is no text frame or whose story can't be read.
bool GetArtStoryRange(AIArtHandle art, ATE::ITextRange& range, uint32_t& storyId);
// True when the test could be made; `overset` is set only then.
bool IsArtTextOverset(AIArtHandle art, bool& overset);
// The same for a range that starts at its story's start.
bool IsRangeOverset(const ATE::ITextRange& range, bool& overset);

// OutlineTextFrames (text/TextOutlines.h) of every art the tag search
// finds (every art for an empty search), non-null results in order.
bool OutlineTextOfTaggedArt(const std::string& tagSearch, ArtList& outlines, std::string& error);
