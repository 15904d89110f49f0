/*
 * Sorts files into kinds by extension, has the host place or link them, and reworks the placed
 * art. PlaceFile settles embedding from the extension, checks and configures a target if there is
 * one, runs the request with dialogs off, and passes "ai" and "pdf" results through
 * UnwrapPlacedContent. The symbol and template layer routines take finished art and move it into a
 * symbol instance or a new layer. Host errors come back as false or null, and unreadable file
 * names are treated as empty text.
 */
#include "objects/PlaceFiles.h"

#include <array>
#include <string_view>

#include "core/Suites.h"
#include "objects/ArtTree.h"
#include "objects/Containers.h"

namespace {

struct KindOfExtensions {
  std::string_view kind;
  std::vector<std::string_view> extensions;
};

// Entries must be lower-case and without a dot, because the lookup compares them with a
// lower-cased extension: "Photo.JPG" gives "jpg" and so "raster". The first list with a match
// decides.
const std::array<KindOfExtensions, 3> kFileKinds = {{
    {"vector", {"ai", "ait", "pdf", "dwg", "dxf", "cgm", "cdr", "eps", "epsf", "ps", "emf", "svg", "svgz", "wmf"}},
    {"raster", {"gif", "jpg", "jpe", "jpeg", "jpf", "jpx", "jp2", "j2k", "j2c", "jpc", "pic", "pct", "pcx",
                "psd", "psb", "pdd", "pxr", "png", "pns", "tga", "vda", "icb", "vst", "tif", "tiff"}},
    {"text", {"txt", "rtf", "doc", "docx"}},
}};

std::string ExtensionOf(const ai::FilePath& file) {
  try {
    return file.GetFileExtension().as_UTF8();
  } catch (...) {
    return {};
  }
}

// No dialogs while the host runs a request; the level goes back to "all"
// whatever the request did.
class NoInteraction {
 public:
  NoInteraction() { sASUserInteraction->SetInteractionAllowed(kASInteractWithNone); }
  // Not copyable, since the end of a copy would switch dialogs back on while the request still
  // runs.
  NoInteraction(const NoInteraction&) = delete;
  NoInteraction& operator=(const NoInteraction&) = delete;
  ~NoInteraction() { sASUserInteraction->SetInteractionAllowed(kASInteractWithAll); }
};

}  // namespace

std::string ClassifyFileByExtension(const ai::FilePath& file) {
  std::string extension;
  try {
    extension = file.GetFileExtension().toLower().as_UTF8();
  } catch (...) {
    return {};
  }
  for (const KindOfExtensions& kind : kFileKinds) {
    for (std::string_view listed : kind.extensions) {
      if (extension == listed) return std::string(kind.kind);
    }
  }
  return {};
}

bool PlaceFile(AIArtHandle target, ai::FilePath file, bool embed, uint32_t placementMethod, uint32_t alignment,
               AIArtHandle& placed, bool clip) {
  // Exact comparisons: "SVG" is not forced to be embedded, nor "PDF" unwrapped.
  const std::string extension = ExtensionOf(file);
  if (extension == "svg" || ClassifyFileByExtension(file) == "text") embed = true;
  AIPlaceRequestData request;
  request.filePath = file.Ref();
  request.fileMethod = embed ? kPlaceEmbed : kPlaceLink;
  if (target != nullptr) {
    ai_int32 attributes = 0;
    if (sAIArt->GetArtUserAttr(target, kArtLocked | kArtHidden, &attributes) != kNoErr || attributes != 0) return false;
    ai_int16 type = kUnknownArt;
    if (sAIArt->GetArtType(target, &type) != kNoErr || (type != kPlacedArt && type != kRasterArt)) return false;
    // The options are set while the target still exists, as the request then replaces it.
    if (sAIPlaced->SetPlaceOptions(target, static_cast<ai_int32>(placementMethod), static_cast<ai_int32>(alignment),
                                   clip) != kNoErr) {
      return false;
    }
    request.placeMode = kPlaceReplaceArt;
    request.artToReplace = target;
  }
  AIErr error = kNoErr;
  {
    NoInteraction quiet;
    error = sAIPlaced->ExecPlaceRequest(&request);
  }
  if (error != kNoErr) return false;
  placed = request.newArt;
  if (extension == "ai" || extension == "pdf") {
    // Null means nothing was simplified, and the art the host returned is kept.
    if (AIArtHandle unwrapped = UnwrapPlacedContent(placed)) placed = unwrapped;
  }
  return true;
}

AIArtHandle UnwrapPlacedContent(AIArtHandle placed) {
  if (placed == nullptr || CountChildren(placed) != 1) return nullptr;
  AIArtHandle inner = nullptr;
  if (!UngroupArt(placed, inner) || inner == nullptr) return nullptr;
  AIArtHandle r = RemoveClipMaskOfGroup(inner);
  if (r == nullptr) return inner;
  // Other art in return may carry a mask of its own, so one more removal is tried on it. If the
  // same group came back, the masks of its children are removed instead.
  if (r != inner) {
    AIArtHandle s = RemoveClipMaskOfGroup(r);
    return s != nullptr ? s : r;
  }
  for (AIArtHandle child = FirstChildOf(r); child != nullptr;) {
    // Read before the removal, which may replace the child and break its sibling link.
    const AIArtHandle next = NextSiblingOf(child);
    RemoveClipMaskOfGroup(child);
    child = next;
  }
  if (CountChildren(r) != 1) return r;
  AIArtHandle only = nullptr;
  if (!UngroupArt(r, only) || only == nullptr) return r;
  return only;
}

bool MakeSymbolFromArt(AIArtHandle& art, const std::string& symbolName, const ai::FilePath& file) {
  AIPatternHandle symbol = nullptr;
  if (sAISymbol->NewSymbolPatternFromArt(art, 5, true, false, &symbol) != kNoErr || symbol == nullptr) return false;
  std::string name = symbolName;
  if (name.empty()) {
    try {
      name = file.GetFileNameNoExt().as_UTF8();
    } catch (...) {
    }
  }
  if (!name.empty()) sAISymbol->SetSymbolPatternName(symbol, ai::UnicodeString(name).Ref());
  // The symbol now holds the artwork, so the original goes before the instance is made. If making
  // the instance fails after this, `art` no longer names the original.
  if (sAIArt->DisposeArt(art) != kNoErr) return false;
  art = nullptr;
  return sAISymbol->NewInstanceCenteredOnArtboard(symbol, kPlaceAboveAll, nullptr, &art) == kNoErr && art != nullptr;
}

AILayerHandle MakeTemplateLayer(AIArtHandle art) {
  if (art == nullptr) return nullptr;
  AILayerHandle layer = nullptr;
  if (sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &layer) != kNoErr || layer == nullptr) return nullptr;
  AIArtHandle group = nullptr;
  if (sAIArt->GetFirstArtOfLayer(layer, &group) != kNoErr || group == nullptr) return nullptr;
  if (sAIArt->ReorderArt(art, kPlaceInsideOnTop, group) != kNoErr) return nullptr;
  // The art was moved in first, because a layer that is not editable would refuse it.
  if (sAILayer->SetLayerIsTemplate(layer, true) != kNoErr || sAILayer->SetLayerEditable(layer, false) != kNoErr ||
      sAILayer->SetLayerDimPlacedImages(layer, true) != kNoErr || sAILayer->SetLayerDimmedPercent(layer, 50) != kNoErr) {
    return nullptr;
  }
  return layer;
}
