/*
 * Supplies two maps from command name to handler: one for scripts, built once, and one for a
 * batch, derived from it on each call. A script row pairs a member-function pointer with an
 * undoable flag; the batch map keeps just the pointer. A row added to the script map therefore
 * reaches batches too, unless BuildBatchCommandTable filters its name out. The maps hold no
 * object, so a caller needs a TeskUtilsPlugin instance to run a handler on.
 */
#include "core/CommandTables.h"

#include <mutex>

namespace {

using P = TeskUtilsPlugin;

// Lookups compare the whole name, case included, and a name listed twice would leave just one row
// without any error. The flag is false on getAllTags, getByTags, getTags, tagNotify and
// validateTagSearches, which kCommands puts on Road::InContext.
ScriptCommandTable BuildScriptCommandTable() {
  return {
      {"alignObjects", {&P::AlignObjects, true}},
      {"arrange", {&P::Arrange, true}},
      {"barcode", {&P::Barcode, true}},
      {"batchCall", {&P::BatchCall, true}},
      {"checkTextOverset", {&P::CheckTextOverset, true}},
      {"cleanDocument", {&P::CleanDocument, true}},
      {"clipping", {&P::Clipping, true}},
      {"closeDocument", {&P::CloseDocument, true}},
      {"compoundPath", {&P::CompoundPath, true}},
      {"copyFile", {&P::CopyFile, true}},
      {"copyToDictionary", {&P::CopyToDictionary, true}},
      {"counters", {&P::Counters, true}},
      {"createGraphicStyle", {&P::CreateGraphicStyle, true}},
      {"distributeObjects", {&P::DistributeObjects, true}},
      {"editArtboards", {&P::EditArtboards, true}},
      {"editGraphicStyle", {&P::EditGraphicStyle, true}},
      {"editLayer", {&P::EditLayer, true}},
      {"editTextStyle", {&P::EditTextStyle, true}},
      {"expand", {&P::Expand, true}},
      {"fitArtboardToBounds", {&P::FitArtboardToBounds, true}},
      {"getAllTags", {&P::GetAllTags, false}},
      {"getByTags", {&P::GetByTags, false}},
      {"getDocumentUnits", {&P::GetDocumentUnits, true}},
      {"getFontList", {&P::GetFontList, true}},
      {"getGraphicStyle", {&P::GetGraphicStyle, true}},
      {"getObjectAttributes", {&P::GetObjectAttributes, true}},
      {"getTags", {&P::GetTags, false}},
      {"getTextStyle", {&P::GetTextStyle, true}},
      {"groupObjects", {&P::GroupObjects, true}},
      {"listUndoPoints", {&P::ListUndoPoints, true}},
      {"makeClipGroup", {&P::MakeClipGroup, true}},
      {"makeCompoundPath", {&P::MakeCompoundPath, true}},
      {"makeSwatch", {&P::MakeSwatch, true}},
      {"mergeSwatches", {&P::MergeSwatches, true}},
      {"nameToTags", {&P::NameToTags, true}},
      {"openCloudFile", {&P::OpenCloudFile, true}},
      {"openFile", {&P::OpenFile, true}},
      {"outlineText", {&P::OutlineText, true}},
      {"pathfinder", {&P::Pathfinder, true}},
      {"place", {&P::Place, true}},
      {"rasterize", {&P::Rasterize, true}},
      {"reduceToBasicAppearance", {&P::ReduceToBasicAppearance, true}},
      {"releaseClipGroup", {&P::ReleaseClipGroup, true}},
      {"releaseCompoundPath", {&P::ReleaseCompoundPath, true}},
      {"remove", {&P::Remove, true}},
      {"removeTags", {&P::RemoveTags, true}},
      {"removeTagsSelected", {&P::RemoveTagsSelected, true}},
      {"restoreFromDictionary", {&P::RestoreFromDictionary, true}},
      {"revert", {&P::Revert, true}},
      {"rotate", {&P::Rotate, true}},
      {"saveCloudFile", {&P::SaveCloudFile, true}},
      {"saveFile", {&P::SaveFile, true}},
      {"selectByTags", {&P::SelectByTags, true}},
      {"setDocumentColorMode", {&P::SetDocumentColorMode, true}},
      {"setObjectAttributes", {&P::SetObjectAttributes, true}},
      {"setTags", {&P::SetTags, true}},
      {"tagNotify", {&P::TagNotify, false}},
      {"tagsToName", {&P::TagsToName, true}},
      {"text", {&P::Text, true}},
      {"transform", {&P::Transform, true}},
      {"translate", {&P::Translate, true}},
      {"ungroupObjects", {&P::UngroupObjects, true}},
      {"validateTagSearches", {&P::ValidateTagSearches, false}},
      {"version", {&P::Version, true}},
  };
}

}  // namespace

const ScriptCommandTable& GetScriptCommandTable() {
  static std::once_flag built;
  static ScriptCommandTable table;
  // Callers arriving together wait until the one build is done. If it throws, the flag stays unset
  // and the next call builds again.
  std::call_once(built, [] { table = BuildScriptCommandTable(); });
  return table;
}

BatchCommandTable BuildBatchCommandTable() {
  BatchCommandTable table;
  for (const auto& [command, processor] : GetScriptCommandTable()) {
    // Leaving out batchCall keeps a batch from holding another batch. Of the 64 script rows two
    // drop out here and two are added below, which makes 64 again.
    if (command != "batchCall" && command != "listUndoPoints") table[command] = processor.handler;
  }
  // Neither name has a script row, so these two assignments add entries and replace none.
  table["comment"] = &P::Comment;
  table["exportFile"] = &P::ExportFile;
  return table;
}
