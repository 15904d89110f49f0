#pragma once
// Files, symbols and template layers for the "place" command.
#include <string>

#include "common/ArtCollection.h"
#include "sdk/FilePath.h"

// "vector", "raster", "text" or "" by the file's extension, lower-cased.
std::string ClassifyFileByExtension(const ai::FilePath& file);

// Places the file as new art at the insertion point (no target), or puts
// it into a placed or raster target with the placement options. SVG and
// text files are always embedded; placed "ai" and "pdf" files come out
// unwrapped. False when the target is locked, hidden or of another kind,
// or the host refuses the options or the request.
bool PlaceFile(AIArtHandle target, ai::FilePath file, bool embed, uint32_t placementMethod, uint32_t alignment,
               AIArtHandle& placed, bool clip);

// Takes apart the group and clip group the host wraps a placed page in;
// null when nothing was simplified.
AIArtHandle UnwrapPlacedContent(AIArtHandle placed);

// Makes a symbol of the art (named `symbolName`, else after the file) and
// replaces the art by a new instance of it; `art` then names the instance.
bool MakeSymbolFromArt(AIArtHandle& art, const std::string& symbolName, const ai::FilePath& file);

// A new top template layer, locked and dimmed to 50 percent, holding the
// art; null at the first host error.
AILayerHandle MakeTemplateLayer(AIArtHandle art);
