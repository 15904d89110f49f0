#pragma once
#include "suites/AITypes.h"
#include "suites/ArtTypes.h"  // ai_int16

constexpr const char* kAISymbolSuite = "AI Symbol Suite";
constexpr ai_int32 kAISymbolSuiteVersion = 8;

// Symbols of the current document, in the document's order.
struct AISymbolSuite {
  // Number of symbols. `listedOnly` 1 counts the symbols the symbol panel
  // lists (every symbol of the stand-in). Errors: kNoDocumentErr.
  AIErr (*CountSymbolPatterns)(ai_int32* count, AIBoolean listedOnly);
  // The n-th symbol, from 0. Errors: kNotFoundErr out of range, kNoDocumentErr.
  AIErr (*GetNthSymbolPattern)(ai_int32 index, AIPatternHandle* symbol, AIBoolean listedOnly);
  // Writes the symbol's name into `name` (an existing string). Errors:
  // kStaleHandleErr.
  AIErr (*GetSymbolPatternName)(AIPatternHandle symbol, AIUnicodeStringRef name);
  // The symbols that symbol art uses, each once in the document's symbol
  // order: inside `art`, or in the whole document for null art. `flags`
  // and the two numbers choose nothing here. The list is a memory block to
  // release with MdMemoryDisposeHandle; none used gives count 0 and null.
  // Errors: kNoDocumentErr, kStaleHandleErr for stale art.
  AIErr (*GetUsedPatterns)(AIArtHandle art, ai_int16 flags, ai_int32 reserved1, ai_int32 reserved2,
                           AIPatternHandle*** symbols, ai_int32* count, void* reserved3);
  // Deletes a symbol from its document; its handle goes stale. Symbol art
  // that used it keeps the name. Errors: kStaleHandleErr.
  AIErr (*DeleteSymbolPattern)(AIPatternHandle symbol);
  // A new symbol whose definition is a copy of `art` (the art stays), named
  // "New Symbol", "New Symbol 1", … (the first no definition holds an
  // instance of) `registration` 5 puts the definition's
  // origin at the art's centre, 1 at its top left; the two flags
  // (transform the art into an instance, make a dynamic symbol) are
  // accepted and do nothing here. Errors: kBadParameterErr for a null out
  // or art inside a layer-less tree, kStaleHandleErr.
  AIErr (*NewSymbolPatternFromArt)(AIArtHandle art, ai_int16 registration, AIBoolean transformArt,
                                   AIBoolean dynamic, AIPatternHandle* symbol);
  // Renames a symbol. Errors: kBadParameterErr for an empty name, one
  // another symbol of the document has, or one that would make a symbol's
  // definition hold an instance of itself; kStaleHandleErr.
  AIErr (*SetSymbolPatternName)(AIPatternHandle symbol, AIUnicodeStringRef name);
  // The document's symbol of that name. Errors: kNotFoundErr, kNoDocumentErr.
  AIErr (*GetSymbolByName)(AIUnicodeStringRef name, AIPatternHandle* symbol);
  // A new instance of the symbol at a paint order and reference art (none:
  // the insertion point), its centre on the active artboard's centre.
  // Errors: kBadParameterErr for a place the host refuses or a symbol
  // without a definition; kStaleHandleErr.
  AIErr (*NewInstanceCenteredOnArtboard)(AIPatternHandle symbol, ai_int16 paintOrder, AIArtHandle prep,
                                         AIArtHandle* instance);
  // The same in another document: an open one or a library document
  // (AIPathStyleSuite::ImportStyles). Errors: kNotFoundErr,
  // kStaleHandleErr for a document that is neither.
  AIErr (*GetSymbolByNameFromDocument)(AIUnicodeStringRef name, AIPatternHandle* symbol,
                                       AIDocumentHandle document);
  // The symbol as the current document holds it: itself when it is the
  // current document's, else the current document's symbol of its name,
  // made with a copy of its art when there is none. Errors:
  // kStaleHandleErr, kNoDocumentErr, kBadParameterErr.
  AIErr (*RetargetForCurrentDocument)(AIPatternHandle symbol, AIPatternHandle* retargeted);
};
