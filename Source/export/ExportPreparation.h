#pragma once
// The document reduced to what one export item shows: the item's art, the
// layers and artboards it lies on, optionally fitted or outlined text, a
// clean swatch and symbol list. The caller undoes all of it afterwards.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ArtCollection.h"

// False with one sentence in `error` at the first step that failed; may
// have changed the document by then.
bool PrepareVectorExport(const nlohmann::json& item, const ArtList& selection, std::string& error);

// What both preparations start with: the item's art (the selection when
// "exportSelected", collected inside the plug-in's context when asked),
// every other art, layer and artboard gone, and the text fitted by the
// item's "fittingMethod". False with the step's sentence.
bool ReduceDocumentToItem(const nlohmann::json& item, const ArtList& selection, bool collectInContext,
                          std::string& error);

// Disposes of every leaf of the document that is not one of the art's.
void RemoveOtherArt(const ArtList& keep);
// Deletes the top-level layers not kept, and every hidden one.
void RemoveOtherLayers(const std::vector<AILayerHandle>& keep);
// Deletes the artboards outside the range; false when the range can't be
// read or names no artboard of the document.
bool RemoveOtherArtboards(const std::string& range);
// Text of the tag search's art (all art for "") turned into outlines;
// "No artwork found" without art.
bool OutlineTextOfArt(const std::string& search, std::string& error);
