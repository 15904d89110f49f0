#pragma once
// The current document's own settings.
#include "suites/AITypes.h"
#include "suites/ATETypes.h"
#include "suites/ArtTypes.h"  // ai_int16

constexpr const char* kAIDocumentSuite = "AI Document Suite";
constexpr ai_int32 kAIDocumentSuiteVersion = 21;

// Ruler units.
enum AIDocumentRulerUnit : ai_int16 {
  kUnknownUnits = 0,
  kInchesUnits = 1,
  kCentimetersUnits = 2,
  kPointsUnits = 3,
  kPicasUnits = 4,
  kMillimetersUnits = 5,
  kPixelsUnits = 6,
  kQUnits = 7,
  kFeetInchesUnits = 8,
  kMetersUnits = 9,
  kYardsUnits = 10,
  kFeetUnits = 11,
};

// Colour models.
enum AIDocumentColorModel : ai_int16 {
  kDocGrayColor = 0,
  kDocRGBColor = 1,
  kDocCMYKColor = 2,
};

struct AIDocumentSuite {
  // Errors of every function: kNoDocumentErr without a current document.
  AIErr (*GetDocument)(AIDocumentHandle* document);
  // The scale factor of a large-canvas document (1 for an ordinary one).
  AIErr (*GetDocumentScale)(AIReal* scale);
  AIErr (*GetDocumentRulerUnits)(ai_int16* units);
  AIErr (*SetDocumentRulerUnits)(ai_int16 units);
  AIErr (*GetDocumentColorModel)(ai_int16* model);
  // Ends a command: the host redraws the document.
  AIErr (*RedrawDocument)();
  // The document's file path in normalised form into `path` (an existing
  // string); empty for a document never saved.
  AIErr (*GetDocumentPath)(AIDocumentHandle document, AIUnicodeStringRef path);
  // Sets the colour model (0 grey, 1 RGB, 2 CMYK) and converts the
  // document's process colours to it. Errors: kBadParameterErr.
  AIErr (*SetDocumentColorModel)(ai_int16 model);
  // Whether the document changed since it was opened or saved in place.
  AIErr (*GetDocumentModified)(AIBoolean* modified);
  AIErr (*SetDocumentModified)(AIBoolean modified);
  // The current document's file into `file` (an existing path); a cloud
  // document's file is its file in the cloud folder. Errors: kNotFoundErr
  // for a document never saved.
  AIErr (*GetDocumentFileSpecification)(AIFilePathRef file);
  // The same for any open document. Errors: kStaleHandleErr once it closed.
  AIErr (*GetDocumentFileSpecificationFromHandle)(AIDocumentHandle document, AIFilePathRef file);
  // Writes the current document to `file` in the format named (only
  // kAINativeFileFormat). The document keeps its own path and modified
  // flag. A failed write leaves an existing file as it was. Errors:
  // kBadParameterErr for another format or a folder; kCantHappenErr when
  // the file can't be written.
  AIErr (*WriteDocument)(AIFilePathRef file, const char* fileFormatName, AIBoolean askForParms);
  // The document dictionary; needs a Release (Dictionary suite).
  AIErr (*GetDictionary)(AIDictionaryRef* dictionary);
  // Undo and Redo move the document's history by one transaction (see the
  // Undo suite). Errors: kNotFoundErr when there is nothing to move.
  AIErr (*Undo)();
  AIErr (*Redo)();

  // The current document's XMP packet (UTF-8, never null; empty when the
  // document has none). The text stays valid until the packet changes or
  // the document closes.
  AIErr (*GetDocumentXAP)(const char** xap);
  // Replaces the packet with `xap`, taken as it is; null empties it. An
  // undoable change of the document.
  AIErr (*SetDocumentXAP)(const char* xap);
  // The current document's named text styles (ATEStyleSuites.h), with one
  // reference to release.
  AIErr (*GetDocumentTextResources)(ATETextResourcesRef* resources);
};

// The format name under which WriteDocument writes the native format.
constexpr const char* kAINativeFileFormat = "Adobe Illustrator Any Format Writer";
