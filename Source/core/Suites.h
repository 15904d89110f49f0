/*
 * Declares the host suite pointers that the plug-in's code calls through, plus the table that
 * fills suites in after start-up. A suite is a struct of function pointers handed out by the host,
 * so a call such as sAIUndo->SetKind works once its pointer has been acquired.
 * TeskUtilsPlugin::PostStartup walks gPostStartupSuites with sSPBasic, and Shutdown releases the
 * same table. An entry that can't be acquired leaves its pointer null, so code that may run before
 * acquisition or after a failure must test the pointer first.
 */
#pragma once
// The host suites the plug-in uses, acquired at start-up and kept for the
// life of the plug-in. The kit's own pointers (sSPBasic, sAINotifier,
// sAIUnicodeString, …) come from sdk/SuiteList.h.
#include "sdk/SuiteList.h"
#include "suites/ArtSuite.h"
#include "suites/CSXSExtensionSuite.h"
#include "suites/DocumentSuite.h"
#include "suites/EnvelopeSuite.h"
#include "suites/IsolationModeSuite.h"
#include "suites/MatchingArtSuite.h"
#include "suites/MdMemorySuite.h"
#include "suites/PatternSuite.h"
#include "suites/PreferenceSuite.h"
#include "suites/SymbolSuite.h"
#include "suites/TagSuite.h"
#include "suites/UUIDSuite.h"
#include "suites/UndoSuite.h"
#include "suites/UserInterfaceThemeSuite.h"
// Object editing
#include "suites/ArtboardSuite.h"
#include "suites/ArraySuite.h"
#include "suites/DictionarySuite.h"
#include "suites/EntrySuite.h"
#include "suites/DocumentInfoSuite.h"
#include "suites/GroupSuite.h"
#include "suites/HardSoftSuite.h"
#include "suites/IntertwineSuite.h"
#include "suites/LayerSuite.h"
#include "suites/PathSuite.h"
#include "suites/RealMathSuite.h"
#include "suites/ShapeConstructionSuite.h"
#include "suites/TransformArtSuite.h"
// Documents
#include "suites/CloudDocumentSuite.h"
#include "suites/UserInteractionSuite.h"
// Placing files
#include "suites/PlacedSuite.h"
// Structure: groups, compound paths, pathfinder
#include "suites/PathStyleSuite.h"
#include "suites/PathfinderSuite.h"
#include "suites/ExpandSuite.h"
#include "suites/ArtStyleSuite.h"
#include "suites/ArtSetSuite.h"
#include "suites/RasterSuite.h"
#include "suites/RasterizeSuite.h"
#include "suites/ArtStyleParserSuite.h"
#include "suites/BeautifulStrokesSuite.h"
#include "suites/DictionaryIteratorSuite.h"
#include "suites/FoldersSuite.h"
#include "suites/LiveEffectSuite.h"
#include "suites/PaintStyleSuite.h"
// Text
#include "sdk/TextEngine.h"
#include "suites/ATETextUtilSuite.h"
#include "suites/FontSuite.h"
#include "suites/ATEPaintSuite.h"
#include "suites/TextFrameSuite.h"
// Paint
#include "suites/ColorConversionSuite.h"
#include "suites/ColorSuite.h"
#include "suites/CustomColorSuite.h"
#include "suites/SwatchLibrariesSuite.h"
#include "suites/SwatchListSuite.h"
// Export
#include "suites/ArtboardRangeSuite.h"
#include "suites/ActionManagerSuite.h"
#include "suites/RasterExportSuite.h"
#include "suites/ContextSuite.h"

extern "C" {
// The block gives these variables C linkage, so their definitions must have it too.
// SetUndoContextKind tests this pointer before it calls SetKind, and without the suite it does
// nothing.
extern const AIUndoSuite* sAIUndo;
extern const AIPreferenceSuite* sAIPreference;
extern const AIUIThemeSuite* sAIUITheme;
extern const AIDocumentListSuite* sAIDocumentList;
extern const AISymbolSuite* sAISymbol;
// Art, tags and art collection.
extern const AIArtSuite* sAIArt;
extern const AITagSuite* sAITag;
extern const AIUUIDSuite* sAIUUID;
// In the Illustrator SDK the art lists this suite returns are memory handles owned by the caller,
// who must dispose of them through sAIMdMemory when done.
extern const AIMatchingArtSuite* sAIMatchingArt;
// Needed alongside sAIMatchingArt: it frees the handles in which that suite returns its results.
extern const AIMdMemorySuite* sAIMdMemory;
extern const AIIsolationModeSuite* sAIIsolationMode;
extern const AIPatternSuite* sAIPattern;
extern const AIEnvelopeSuite* sAIEnvelope;
// Acquired after the application has started.
extern const AICSXSExtensionSuite* sAICSXSExtension;
// Object editing
extern const AILayerSuite* sAILayer;
// Dictionaries in the Illustrator SDK are reference counted, so one that was obtained or created
// must be released through this suite, on error paths as well.
extern const AIDictionarySuite* sAIDictionary;
// Arrays follow the same reference counting as dictionaries and need their own matching release.
extern const AIArraySuite* sAIArray;
extern const AIEntrySuite* sAIEntry;
extern const AIRealMathSuite* sAIRealMath;
extern const AIArtboardSuite* sAIArtboard;
extern const AIDocumentSuite* sAIDocument;
extern const AITransformArtSuite* sAITransformArt;
extern const AIGroupSuite* sAIGroup;
extern const AIPathSuite* sAIPath;
extern const AIShapeConstructionSuite* sAIShapeConstruction;
extern const AIIntertwineSuite* sAIIntertwine;
extern const AIHardSoftSuite* sAIHardSoft;
// Documents
extern const AICloudDocumentSuite* sAICloudDocument;
extern const ASUserInteractionSuite* sASUserInteraction;
extern const AIPlacedSuite* sAIPlaced;
// Structure
extern const AIPathfinderSuite* sAIPathfinder;
extern const AIPathStyleSuite* sAIPathStyle;
extern const AIExpandSuite* sAIExpand;
extern const AIArtStyleSuite* sAIArtStyle;
// An art set created through this suite belongs to the caller and must be disposed of through it.
extern const AIArtSetSuite* sAIArtSet;
extern const AIRasterSuite* sAIRaster;
extern const AIRasterizeSuite* sAIRasterize;
extern const AIArtStyleParserSuite* sAIArtStyleParser;
// Iterators are reference counted separately from the dictionary they walk, so releasing the
// dictionary doesn't release the iterator.
extern const AIDictionaryIteratorSuite* sAIDictionaryIterator;
extern const AIBeautifulStrokesSuite* sAIBeautifulStrokes;
// Graphic styles beside the parser: live effects, the host's folders and
// art-level stroke paint
extern const AILiveEffectSuite* sAILiveEffect;
extern const AIFoldersSuite* sAIFolders;
extern const AIPaintStyleSuite* sAIPaintStyle;
// Text (the kit's engine suites are declared in sdk/TextEngine.h)
extern const AITextFrameSuite* sAITextFrame;
extern const AIATETextUtilSuite* sAIATETextUtil;
extern const AIFontSuite* sAIFont;
extern const AIATEPaintSuite* sAIATEPaint;
// Paint
extern const AISwatchListSuite* sAISwatchList;
extern const AISwatchLibrariesSuite* sAISwatchLibraries;
extern const AICustomColorSuite* sAICustomColor;
extern const AIColorConversionSuite* sAIColorConversion;
extern const AIColorSuite* sAIColor;
// Export
extern const AIArtboardRangeSuite* sAIArtboardRange;
extern const AIActionManagerSuite* sAIActionManager;
extern const AIRasterExportSuite* sAIRasterExport;
extern const AIContextSuite* sAIContext;
}

// The plug-in's own suite list, acquired by PostStartup.
extern ImportSuite gPostStartupSuites[];
// The array above is declared without a bound, so sizeof can't measure it here, and loops over it
// need this count. A namespace-level const is local to its source file by default; extern makes it
// shared, so its definition must see this declaration or say extern itself.
extern const size_t gPostStartupSuitesCount;
