// The document commands: "openFile", "openCloudFile", "saveFile",
// "saveCloudFile", "closeDocument", "revert" and "copyFile".
#include <filesystem>

#include "common/DocumentClosing.h"
#include "common/DocumentSpecs.h"
#include "common/Documents.h"
#include "common/QuietOpen.h"
#include "core/FileUtilities.h"
#include "core/PayloadReaders.h"
#include "core/SharedUtilities.h"
#include "core/Suites.h"
#include "core/TeskUtilsPlugin.h"

namespace {

AIDocumentHandle CurrentDocument() {
  AIDocumentHandle document = nullptr;
  // A failed call also comes out as nullptr, so callers need only one test.
  if (sAIDocument->GetDocument(&document) != kNoErr) return nullptr;
  return document;
}

AIErr WriteNative(const ai::FilePath& file) {
  return WithoutInteraction([&] { return sAIDocument->WriteDocument(file.Ref(), kAINativeFileFormat, false); });
}

// The cloud name of a path: its last component without its extension.
std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder name: "/v1.2/logo" comes back whole, while
  // "/v1.2/logo.ai" gives "/v1.2/logo".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

// Whether the host can give a cloud description is the test; the text itself is not used.
bool IsCloudDocument() {
  ai::UnicodeString description;
  return sAICloudDocument->GetCloudDocumentDescription(description.Ref()) == kNoErr;
}

AIErr SaveAsCloud(const std::string& name) {
  const ai::UnicodeString text(name);
  return WithoutInteraction([&] { return sAICloudDocument->SaveAsCloudDocument(text.Ref()); });
}

// The path "openFile" works on: the payload's, else the current document's
// when it is an ".ai" file; "~" expanded.
std::string OpenFilePath(std::string path) {
  if (path.empty()) {
    std::string current;
    int16_t model = -1;
    // The extension is lower-cased first, so "AI" counts too. For a current document of another
    // kind the path stays empty.
    if (GetCurrentDocumentSpecs(current, model) && ToLower(FileExtensionOf(current)) == "ai") path = current;
  }
  std::string expanded;
  // The path is kept as given when it can't be expanded.
  if (ExpandHomePath(path, expanded)) path = expanded;
  return path;
}

// merge_patch overwrites reply members of the same name and removes those whose new value is null.
// The properties must be a JSON object, since a patch of another type would replace the whole
// reply.
void MergeProperties(json& reply) {
  json properties;
  DocumentPropertiesToJson(DocumentProperties(), properties);
  reply.merge_patch(properties);
}

}  // namespace

std::string TeskUtilsPlugin::OpenFile(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string requested = ReadStrictString(request, "filePath").value_or("");
  const std::string colorMode = ReadStrictString(request, "colorMode").value_or("");
  json reply = NewReply("openFile", request);
  const std::string path = OpenFilePath(requested);
  reply["filePath"] = path;
  ai::FilePath file;
  // The conversion has to succeed before file is looked at, so a path the host can't take counts
  // as not existing.
  const bool exists = ToHostFilePath(path, file) && ExistsAsFile(file);
  // Open documents are looked for first, so one whose file is gone from disk is still activated
  // and reported with "isNew" true. The requested colour mode is not applied on this branch.
  if (AIDocumentHandle open = FindOpenDocument(-1, path)) {
    sAIDocumentList->Activate(open);
    reply["isOpen"] = true;
    reply["isNew"] = !exists;
    MergeProperties(reply);
  } else if (exists) {
    reply["isNew"] = false;
    reply["isOpen"] = false;
    // When opening fails the reply goes out without document properties, because the current
    // document would not be the requested one.
    if (QuietOpen([&] { return sAIDocumentList->Open(file.Ref(), -1, 0, false, nullptr); }) != kNoErr) {
      reply["error"] = "Can't open a file";
      return DumpReply(reply);
    }
    const int16_t model = ColorModelOfWord(colorMode);
    // A model of -1 leaves the document's colours alone. A failure here does not end the command:
    // the file is open, so its properties are still reported beside the error.
    if (model != -1 && sAIDocument->SetDocumentColorModel(model) != kNoErr) reply["error"] = "Can't set a color mode";
    MergeProperties(reply);
  } else {
    reply["error"] = "File path not found";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::OpenCloudFile(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string path = ReadStrictString(request, "filePath").value_or("");
  json reply = NewReply("openCloudFile", request);
  // Unlike "openFile", an empty path does not fall back to the current document.
  if (path.empty()) {
    reply["error"] = "No file path";
  } else if (!OpenCloudDocument(path)) {
    reply["error"] = "Can't open a file";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::SaveFile(std::string payload) {
  const json request = ParsePayload(payload);
  const std::string outputPath = ReadStrictString(request, "outputPath").value_or("");
  const std::string fileName = ReadStrictString(request, "fileName").value_or("");
  json reply = NewReply("saveFile", request);
  if (CurrentDocument() == nullptr) {
    reply["error"] = "Document not found";
    return DumpReply(reply);
  }
  // Whatever is thrown while paths are built or the file is written becomes an ordinary error
  // reply. The payload is read outside the block, so its exceptions reach the caller.
  try {
    // Both parts are needed for a new location; with only one of them the document is saved over
    // its own file.
    if (outputPath.empty() || fileName.empty()) {
      ai::FilePath file;
      if (!CurrentDocumentFile(file) || !ExistsAtAll(file)) {
        reply["error"] = "File path not found";
      } else if (WriteNative(file) != kNoErr) {
        reply["error"] = "Can't save a file";
      } else {
        // Cleared only after the document's own file was written; writing to another location
        // leaves the flag alone.
        sAIDocument->SetDocumentModified(false);
      }
    } else {
      ai::FilePath folder;
      if (!CreateFolders(outputPath, folder)) {
        reply["error"] = "Can't create output directory";
      } else {
        // From here on folder names the file itself. No extension is added, so "fileName" must
        // bring its own.
        folder.AddComponent(ai::UnicodeString(fileName));
        if (WriteNative(folder) != kNoErr) reply["error"] = "Can't save a file";
      }
    }
  } catch (...) {
    reply["error"] = "Can't save a file";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::SaveCloudFile(std::string payload) {
  const json request = ParsePayload(payload);
  std::string path = ReadStrictString(request, "filePath").value_or("");
  json reply = NewReply("saveCloudFile", request);
  if (CurrentDocument() == nullptr) {
    reply["error"] = "No current document";
    return DumpReply(reply);
  }
  constexpr const char* kCantSave = "Can't save a cloud document";
  try {
    // Without a path there are three cases: a cloud document is saved in place, a document with a
    // file goes to the cloud under that file's path without the extension, and one without a file
    // is handed over with an empty name.
    if (path.empty()) {
      if (IsCloudDocument()) {
        if (WithoutInteraction([] { return sAICloudDocument->SaveCloudDocument(); }) != kNoErr) {
          reply["error"] = kCantSave;
        }
        return DumpReply(reply);
      }
      ai::FilePath file;
      if (!CurrentDocumentFile(file)) {
        if (SaveAsCloud("") != kNoErr) reply["error"] = kCantSave;
        return DumpReply(reply);
      }
      path = file.GetFullPath().as_UTF8();
    }
    // An explicit path gets here directly, even when the current document is already a cloud
    // document.
    if (path.empty() || SaveAsCloud(WithoutExtension(path)) != kNoErr) reply["error"] = kCantSave;
  } catch (...) {
    reply["error"] = kCantSave;
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::CloseDocument(std::string payload) {
  const json request = ParsePayload(payload);
  std::string path;
  bool saveChanges = false;
  bool deleteFile = false;
  ReadField(request, "filePath", &path);
  ReadField(request, "saveChanges", &saveChanges);
  ReadField(request, "deleteFile", &deleteFile);
  json reply = NewReply("closeDocument", request);
  // Filled in by CloseOpenDocument; the deletion below prefers it because the request may have
  // named no path.
  std::string closedPath;
  if (!CloseOpenDocument(path, closedPath, saveChanges)) reply["error"] = "Can't close a document";
  // Deletion is tried even after a failed close, and if both fail the delete error replaces the
  // close error in the reply.
  if (deleteFile) {
    const std::string target = closedPath.empty() ? path : closedPath;
    // A file whose document is still open is not deleted under it.
    if (FindOpenDocument(-1, target) != nullptr || !RemoveFile(target)) reply["error"] = "Can't delete a file";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::Revert(std::string payload) {
  const json request = ParsePayload(payload);
  json reply = NewReply("revert", request);
  AIDocumentHandle document = CurrentDocument();
  if (document == nullptr) {
    reply["error"] = "Document not found";
    return DumpReply(reply);
  }
  ai::FilePath file;
  // Checked before closing: without a file on disk there would be nothing to reopen.
  if (!CurrentDocumentFile(file) || !ExistsAsFile(file)) {
    reply["error"] = "FilePath not found";
    return DumpReply(reply);
  }
  // The colour model has to be read while the document is still open, since it is needed again for
  // reopening.
  ai_int16 model = -1;
  if (sAIDocument->GetDocumentColorModel(&model) != kNoErr) {
    reply["error"] = "Color mode error";
    return DumpReply(reply);
  }
  // Past this point the old document is gone, so a failed open below leaves it closed.
  if (!CloseUntilGone(document)) {
    reply["error"] = "Can't close the document";
    return DumpReply(reply);
  }
  // Any model other than RGB is reopened as CMYK.
  const ai_int16 reopenModel = model == kDocRGBColor ? kDocRGBColor : kDocCMYKColor;
  AIDocumentHandle reopened = nullptr;
  if (QuietOpen([&] { return sAIDocumentList->Open(file.Ref(), reopenModel, 3, false, &reopened); }) != kNoErr) {
    reply["error"] = "Can't open the document";
  }
  return DumpReply(reply);
}

std::string TeskUtilsPlugin::CopyFile(std::string payload) {
  const json request = ParsePayload(payload);
  std::string source;
  std::string destination;
  ReadField(request, "source", &source);
  ReadField(request, "destination", &destination);
  json reply = NewReply("copyFile", request);
  // Set at the start so that every early return already carries it; only a finished copy turns it
  // to true.
  reply["copySuccessful"] = false;
  if (destination.empty()) {
    reply["error"] = "No destination path";
    return DumpReply(reply);
  }
  if (source.empty()) {
    int16_t model = -1;
    // A failed call may have left something in source, so it is cleared to make the empty test
    // below reliable.
    if (!GetCurrentDocumentSpecs(source, model)) source.clear();
    if (source.empty()) {
      reply["error"] = "No source path";
      return DumpReply(reply);
    }
  }
  std::string expanded;
  if (ExpandHomePath(source, expanded)) source = expanded;
  if (ExpandHomePath(destination, expanded)) destination = expanded;
  // Compared after expansion, so a "~" path and its full form count as the same. The comparison is
  // of text only.
  if (source == destination) {
    reply["error"] = "Source and destination are the same";
    return DumpReply(reply);
  }
  // A folder copied into itself would grow inside itself until the copy fails.
  if (IsDirectory(source) && PathLiesWithin(destination, source)) {
    reply["error"] = "Can't copy a file";
    return DumpReply(reply);
  }
  // An empty folder named as the destination gives way to the copy.
  if (FileExists(destination) && IsDirectory(destination)) RemoveFile(destination);
  if (CopyPath(source, destination, true)) {
    reply["copySuccessful"] = true;
  } else {
    reply["error"] = "Can't copy a file";
  }
  return DumpReply(reply);
}
