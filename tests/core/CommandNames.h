/*
 * Holds the command names that tests compare the panel and script roads against, as plain lists
 * without behaviour. The two script lists share no name, and together they form a subset of the
 * panel list. A command added to or dropped from a road must be changed here in each list that
 * covers it, as nothing derives one list from another.
 */
#pragma once
// The command lists the roads must reach, as the panel and scripts know them.
#include <string>
#include <vector>

// Five names are on the panel road alone: panelready, testTokens, applyPaint, getSymbolList and
// getArtStyleList. The other names also appear in one of the script lists below. The order here is
// not alphabetical.
inline const std::vector<std::string> kPanelEvents = {
    "panelready", "setTags", "getTags", "tagNotify", "tagNotifyOn", "tagNotifyOff", "getAllTags", "getByTags",
    "selectByTags", "validateTagSearches", "removeTags", "removeTagsSelected", "rotate", "translate",
    "transform", "duplicate", "z-order", "startContext", "undoChanges", "listUndoPoints", "place",
    "testTokens", "tagsToName", "nameToTags", "getGraphicStyle", "editGraphicStyle", "createGraphicStyle",
    "makeSwatch", "reduceToBasicAppearance", "copyToDictionary", "restoreFromDictionary", "getTextStyle",
    "text", "editTextStyle", "checkTextOverset", "getFontList", "barcode", "remove", "revert", "arrange",
    "version", "outlineText", "getObjectAttributes", "setObjectAttributes", "setDocumentColorMode",
    "getDocumentUnits", "openFile", "saveFile", "closeDocument", "exportFile", "openCloudFile",
    "saveCloudFile", "copyFile", "groupObjects", "ungroupObjects", "compoundPath", "makeCompoundPath",
    "releaseCompoundPath", "clipping", "makeClipGroup", "releaseClipGroup", "expand", "editLayer",
    "editArtboards", "fitArtboardToBounds", "alignObjects", "distributeObjects", "pathfinder",
    "cleanDocument", "mergeSwatches", "rasterize", "counters", "batchCall", "comment", "applyPaint",
    "getSymbolList", "getArtStyleList"};

// Kept in alphabetical order, unlike the panel list, so a comparison by position needs new names
// inserted at their sorted place.
inline const std::vector<std::string> kScriptTable = {
    "alignObjects", "arrange", "barcode", "batchCall", "checkTextOverset", "cleanDocument", "clipping",
    "closeDocument", "compoundPath", "copyFile", "copyToDictionary", "counters", "createGraphicStyle",
    "distributeObjects", "editArtboards", "editGraphicStyle", "editLayer", "editTextStyle", "expand",
    "fitArtboardToBounds", "getAllTags", "getByTags", "getDocumentUnits", "getFontList", "getGraphicStyle",
    "getObjectAttributes", "getTags", "getTextStyle", "groupObjects", "listUndoPoints", "makeClipGroup",
    "makeCompoundPath", "makeSwatch", "mergeSwatches", "nameToTags", "openCloudFile", "openFile",
    "outlineText", "pathfinder", "place", "rasterize", "reduceToBasicAppearance", "releaseClipGroup",
    "releaseCompoundPath", "remove", "removeTags", "removeTagsSelected", "restoreFromDictionary", "revert",
    "rotate", "saveCloudFile", "saveFile", "selectByTags", "setDocumentColorMode", "setObjectAttributes",
    "setTags", "tagNotify", "tagsToName", "text", "transform", "translate", "ungroupObjects",
    "validateTagSearches", "version"};

// Script commands that are absent from kScriptTable; a test of the whole script road has to join
// both lists, since neither is complete alone.
inline const std::vector<std::string> kScriptExtras = {"comment",      "duplicate",   "exportFile",
                                                       "startContext", "tagNotifyOff", "tagNotifyOn",
                                                       "undoChanges",  "z-order"};
