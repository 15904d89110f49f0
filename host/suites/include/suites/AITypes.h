#pragma once
// Basic types shared by every suite: error codes, opaque handles and the
// geometric records. Rectangles are in points with y growing upwards.

#include <cstddef>
#include <cstdint>

using AIErr = int32_t;
using AIBoolean = uint8_t;
using ai_int32 = int32_t;
using ai_uint32 = uint32_t;
using AIReal = double;

// Four-character error codes, packed the way the host reports them.
constexpr AIErr AIFourCC(const char (&code)[5]) {
  return static_cast<AIErr>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                            static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

constexpr AIErr kNoErr = 0;
constexpr AIErr kBadParameterErr = AIFourCC("PARM");     // null or malformed argument
constexpr AIErr kOutOfMemoryErr = AIFourCC("!MEM");
constexpr AIErr kCantHappenErr = AIFourCC("CANT");       // internal host failure
constexpr AIErr kNotFoundErr = AIFourCC("!FND");         // no such item (preference, symbol, index)
constexpr AIErr kStaleHandleErr = AIFourCC("STAL");      // handle refers to something disposed
constexpr AIErr kNoDocumentErr = AIFourCC("DOC?");       // no current document
constexpr AIErr kSPSuiteNotFoundErr = AIFourCC("S!FD");  // no suite with that name and version
constexpr AIErr kSPBadSelectorErr = AIFourCC("!SEL");
constexpr AIErr kInjectedFaultErr = AIFourCC("FALT");    // a test made this call fail

// Opaque host handles. The host checks every handle it receives; a stale
// handle answers kStaleHandleErr and never crashes.
struct SPPlugin;
using SPPluginRef = SPPlugin*;
struct _AINotifier;
using AINotifierHandle = _AINotifier*;
struct _AIDocument;
using AIDocumentHandle = _AIDocument*;
struct _AISymbolPattern;
using AIPatternHandle = _AISymbolPattern*;
struct _AIUnicodeString;
using AIUnicodeStringRef = _AIUnicodeString*;
struct _AIFilePath;
using AIFilePathRef = _AIFilePath*;
struct _AIAppContext;
using AIAppContextHandle = _AIAppContext*;
struct _AIArt;
using AIArtHandle = _AIArt*;
struct _AILayer;
using AILayerHandle = _AILayer*;
struct _AIArtSet;
using AIArtSetHandle = _AIArtSet*;
struct _AIDictionary;
using AIDictionaryRef = _AIDictionary*;
struct _AIDictKey;
using AIDictKey = _AIDictKey*;
struct _AIArray;
using AIArrayRef = _AIArray*;
struct _AIEntry;
using AIEntryRef = _AIEntry*;
struct _AIMdMemory;
using AIMdMemoryHandle = _AIMdMemory*;
struct _AILiveEffect;
using AILiveEffectHandle = _AILiveEffect*;  // an installed live effect
struct _AIDictionaryIterator;
using AIDictionaryIterator = _AIDictionaryIterator*;
struct _AIArtboardList;
using AIArtboardListRef = _AIArtboardList*;
struct _AIArtboardProperties;
using AIArtboardPropertiesRef = _AIArtboardProperties*;

struct AIRealPoint {
  AIReal h = 0;
  AIReal v = 0;
};

struct AIRealRect {
  AIReal left = 0;
  AIReal top = 0;
  AIReal right = 0;
  AIReal bottom = 0;
};

struct AIRealMatrix {
  AIReal a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
