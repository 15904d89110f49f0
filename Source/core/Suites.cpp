/*
 * Holds the global pointers to the host's function suites and the tables that say which suite goes
 * into which pointer. Each table row joins a suite name and version to the address of one pointer,
 * so whoever walks the table can fill the pointers without knowing their types. The rest of the
 * plug-in then calls the host through these globals. Two tables split the suites into those for
 * the normal import and those for after startup. A new suite needs both a pointer and a row, or
 * its pointer stays null.
 */
#include "core/Suites.h"

extern "C" {
// The suites are const but the pointers are not, since they are filled at run time. Until then
// they are null, and a call through one would dereference null. Declarations elsewhere must agree
// on the C linkage used in this block.
const AIUndoSuite* sAIUndo = nullptr;
// The preference getters in SharedUtilities call through this one, so they can run only after it
// has been filled.
const AIPreferenceSuite* sAIPreference = nullptr;
// SendThemeChange asks this suite for its five colours.
const AIUIThemeSuite* sAIUITheme = nullptr;
const AIDocumentListSuite* sAIDocumentList = nullptr;
const AISymbolSuite* sAISymbol = nullptr;
const AIArtSuite* sAIArt = nullptr;
const AITagSuite* sAITag = nullptr;
const AIUUIDSuite* sAIUUID = nullptr;
// Its search results come in a handle that the host allocates and the caller must dispose of
// through sAIMdMemory, so the two suites are needed together.
const AIMatchingArtSuite* sAIMatchingArt = nullptr;
const AIMdMemorySuite* sAIMdMemory = nullptr;
const AIIsolationModeSuite* sAIIsolationMode = nullptr;
const AIPatternSuite* sAIPattern = nullptr;
const AIEnvelopeSuite* sAIEnvelope = nullptr;
// The only pointer here that is filled from gPostStartupSuites; it is still null after the main
// table has been worked through, so code that runs during startup can't rely on it.
const AICSXSExtensionSuite* sAICSXSExtension = nullptr;
// Object editing
const AILayerSuite* sAILayer = nullptr;
// Dictionaries, arrays, entries and dictionary iterators are reference counted by the host, so
// code that obtains one through these suites must also release it.
const AIDictionarySuite* sAIDictionary = nullptr;
const AIArraySuite* sAIArray = nullptr;
// The conversions from an entry to a plain value release that entry, so it must not be released
// again or used afterwards.
const AIEntrySuite* sAIEntry = nullptr;
const AIRealMathSuite* sAIRealMath = nullptr;
const AIArtboardSuite* sAIArtboard = nullptr;
const AIDocumentSuite* sAIDocument = nullptr;
const AITransformArtSuite* sAITransformArt = nullptr;
const AIGroupSuite* sAIGroup = nullptr;
const AIPathSuite* sAIPath = nullptr;
const AIShapeConstructionSuite* sAIShapeConstruction = nullptr;
const AIIntertwineSuite* sAIIntertwine = nullptr;
const AIHardSoftSuite* sAIHardSoft = nullptr;
// Documents
const AICloudDocumentSuite* sAICloudDocument = nullptr;
const ASUserInteractionSuite* sASUserInteraction = nullptr;
// Its row stands at the end of the import table under its own heading, not with the other document
// suites.
const AIPlacedSuite* sAIPlaced = nullptr;
// Structure
const AIPathfinderSuite* sAIPathfinder = nullptr;
const AIPathStyleSuite* sAIPathStyle = nullptr;
const AIExpandSuite* sAIExpand = nullptr;
const AIArtStyleSuite* sAIArtStyle = nullptr;
// Art sets are created and disposed of explicitly through this suite; a set that is not disposed
// of leaks.
const AIArtSetSuite* sAIArtSet = nullptr;
const AIRasterSuite* sAIRaster = nullptr;
const AIRasterizeSuite* sAIRasterize = nullptr;
const AIArtStyleParserSuite* sAIArtStyleParser = nullptr;
const AIDictionaryIteratorSuite* sAIDictionaryIterator = nullptr;
const AIBeautifulStrokesSuite* sAIBeautifulStrokes = nullptr;
// Text
const AITextFrameSuite* sAITextFrame = nullptr;
const AIATETextUtilSuite* sAIATETextUtil = nullptr;
const AIFontSuite* sAIFont = nullptr;
// Converts paint between the host's colour type and the text engine's. Its row sits among the text
// engine suites, whose own pointers are filled by the table but not defined in this block.
const AIATEPaintSuite* sAIATEPaint = nullptr;
// Paint
const AISwatchListSuite* sAISwatchList = nullptr;
const AISwatchLibrariesSuite* sAISwatchLibraries = nullptr;
const AICustomColorSuite* sAICustomColor = nullptr;
const AIColorConversionSuite* sAIColorConversion = nullptr;
const AIColorSuite* sAIColor = nullptr;
const AILiveEffectSuite* sAILiveEffect = nullptr;
const AIFoldersSuite* sAIFolders = nullptr;
const AIPaintStyleSuite* sAIPaintStyle = nullptr;
// Export
const AIArtboardRangeSuite* sAIArtboardRange = nullptr;
const AIActionManagerSuite* sAIActionManager = nullptr;
const AIRasterExportSuite* sAIRasterExport = nullptr;
const AIContextSuite* sAIContext = nullptr;
}

namespace {

// Takes the pointer by reference because the row needs the address of the global itself; by value
// it would give the address of a parameter that is gone after the return. Suite is deduced from
// the argument, so one template serves every pointer type.
template <typename Suite>
const void** Slot(const Suite*& pointer) {
  // The cast is needed because a pointer to a typed pointer does not convert to const void** by
  // itself. It also drops the type, so the compiler can't notice a row that names the wrong suite.
  return reinterpret_cast<const void**>(&pointer);
}

}  // namespace

// In each row the name, version and pointer must belong to the same suite; a mix-up would compile
// and put one suite's functions behind another's type. The rows hold addresses, not the pointers'
// current values, so building the table while they are null is fine. Rows find their pointers by
// name, so their order need not match the definitions above.
ImportSuite gImportSuites[] = {
    {kSPAccessSuite, kSPAccessSuiteVersion, Slot(sSPAccess)},
    {kAINotifierSuite, kAINotifierSuiteVersion, Slot(sAINotifier)},
    {kAIAppContextSuite, kAIAppContextSuiteVersion, Slot(sAIAppContext)},
    {kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, Slot(sAIUnicodeString)},
    {kAIFilePathSuite, kAIFilePathSuiteVersion, Slot(sAIFilePath)},
    {kAIUndoSuite, kAIUndoSuiteVersion, Slot(sAIUndo)},
    {kAIPreferenceSuite, kAIPreferenceSuiteVersion, Slot(sAIPreference)},
    {kAIUIThemeSuite, kAIUIThemeSuiteVersion, Slot(sAIUITheme)},
    {kAIDocumentListSuite, kAIDocumentListSuiteVersion, Slot(sAIDocumentList)},
    {kAISymbolSuite, kAISymbolSuiteVersion, Slot(sAISymbol)},
    {kAIArtSuite, kAIArtSuiteVersion, Slot(sAIArt)},
    {kAITagSuite, kAITagSuiteVersion, Slot(sAITag)},
    {kAIUUIDSuite, kAIUUIDSuiteVersion, Slot(sAIUUID)},
    {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, Slot(sAIMatchingArt)},
    {kAIMdMemorySuite, kAIMdMemorySuiteVersion, Slot(sAIMdMemory)},
    {kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, Slot(sAIIsolationMode)},
    {kAIPatternSuite, kAIPatternSuiteVersion, Slot(sAIPattern)},
    {kAIEnvelopeSuite, kAIEnvelopeSuiteVersion, Slot(sAIEnvelope)},
    // Object editing
    {kAILayerSuite, kAILayerSuiteVersion, Slot(sAILayer)},
    {kAIDictionarySuite, kAIDictionarySuiteVersion, Slot(sAIDictionary)},
    {kAIArraySuite, kAIArraySuiteVersion, Slot(sAIArray)},
    {kAIEntrySuite, kAIEntrySuiteVersion, Slot(sAIEntry)},
    {kAIRealMathSuite, kAIRealMathSuiteVersion, Slot(sAIRealMath)},
    {kAIArtboardSuite, kAIArtboardSuiteVersion, Slot(sAIArtboard)},
    {kAIDocumentSuite, kAIDocumentSuiteVersion, Slot(sAIDocument)},
    {kAITransformArtSuite, kAITransformArtSuiteVersion, Slot(sAITransformArt)},
    {kAIGroupSuite, kAIGroupSuiteVersion, Slot(sAIGroup)},
    {kAIPathSuite, kAIPathSuiteVersion, Slot(sAIPath)},
    {kAIShapeConstructionSuite, kAIShapeConstructionSuiteVersion, Slot(sAIShapeConstruction)},
    {kAIIntertwineSuite, kAIIntertwineSuiteVersion, Slot(sAIIntertwine)},
    {kAIHardSoftSuite, kAIHardSoftSuiteVersion, Slot(sAIHardSoft)},
    // Documents
    {kAICloudDocumentSuite, kAICloudDocumentSuiteVersion, Slot(sAICloudDocument)},
    {kASUserInteractionSuite, kASUserInteractionSuiteVersion, Slot(sASUserInteraction)},
    // Structure
    {kAIPathfinderSuite, kAIPathfinderSuiteVersion, Slot(sAIPathfinder)},
    {kAIPathStyleSuite, kAIPathStyleSuiteVersion, Slot(sAIPathStyle)},
    {kAIExpandSuite, kAIExpandSuiteVersion, Slot(sAIExpand)},
    {kAIArtStyleSuite, kAIArtStyleSuiteVersion, Slot(sAIArtStyle)},
    {kAIArtSetSuite, kAIArtSetSuiteVersion, Slot(sAIArtSet)},
    {kAIRasterSuite, kAIRasterSuiteVersion, Slot(sAIRaster)},
    {kAIRasterizeSuite, kAIRasterizeSuiteVersion, Slot(sAIRasterize)},
    {kAIArtStyleParserSuite, kAIArtStyleParserSuiteVersion, Slot(sAIArtStyleParser)},
    {kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion, Slot(sAIDictionaryIterator)},
    {kAIBeautifulStrokesSuite, kAIBeautifulStrokesSuiteVersion, Slot(sAIBeautifulStrokes)},
    // Text
    {kAITextFrameSuite, kAITextFrameSuiteVersion, Slot(sAITextFrame)},
    {kAIATETextUtilSuite, kAIATETextUtilSuiteVersion, Slot(sAIATETextUtil)},
    {kAIFontSuite, kAIFontSuiteVersion, Slot(sAIFont)},
    {kATETextRangeSuite, kATETextRangeSuiteVersion, Slot(sATETextRange)},
    {kATEStorySuite, kATEStorySuiteVersion, Slot(sATEStory)},
    {kATETextFrameSuite, kATETextFrameSuiteVersion, Slot(sATETextFrame)},
    {kATEParagraphSuite, kATEParagraphSuiteVersion, Slot(sATEParagraph)},
    {kATEParagraphsIteratorSuite, kATEParagraphsIteratorSuiteVersion, Slot(sATEParagraphsIterator)},
    {kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, Slot(sATECharFeatures)},
    {kATEParaFeaturesSuite, kATEParaFeaturesSuiteVersion, Slot(sATEParaFeatures)},
    {kATEApplicationPaintSuite, kATEApplicationPaintSuiteVersion, Slot(sATEApplicationPaint)},
    {kAIATEPaintSuite, kAIATEPaintSuiteVersion, Slot(sAIATEPaint)},
    {kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion, Slot(sATEDocumentTextResources)},
    {kATECharStyleSuite, kATECharStyleSuiteVersion, Slot(sATECharStyle)},
    {kATEParaStyleSuite, kATEParaStyleSuiteVersion, Slot(sATEParaStyle)},
    // Paint
    {kAISwatchListSuite, kAISwatchListSuiteVersion, Slot(sAISwatchList)},
    {kAISwatchLibrariesSuite, kAISwatchLibrariesSuiteVersion, Slot(sAISwatchLibraries)},
    {kAICustomColorSuite, kAICustomColorSuiteVersion, Slot(sAICustomColor)},
    {kAIColorConversionSuite, kAIColorConversionSuiteVersion, Slot(sAIColorConversion)},
    {kAIColorSuite, kAIColorSuiteVersion, Slot(sAIColor)},
    {kAILiveEffectSuite, kAILiveEffectSuiteVersion, Slot(sAILiveEffect)},
    {kAIFoldersSuite, kAIFoldersSuiteVersion, Slot(sAIFolders)},
    {kAIPaintStyleSuite, kAIPaintStyleSuiteVersion, Slot(sAIPaintStyle)},
    // Export
    {kAIArtboardRangeSuite, kAIArtboardRangeSuiteVersion, Slot(sAIArtboardRange)},
    {kAIActionManagerSuite, kAIActionManagerSuiteVersion, Slot(sAIActionManager)},
    {kAIRasterExportSuite, kAIRasterExportSuiteVersion, Slot(sAIRasterExport)},
    {kAIContextSuite, kAIContextSuiteVersion, Slot(sAIContext)},
    // Placing files
    {kAIPlacedSuite, kAIPlacedSuiteVersion, Slot(sAIPlaced)},
};
// Derived from the array, so added or removed rows are counted without further edits. It has to be
// computed here, where the array's full size is known.
const size_t gImportSuitesCount = sizeof(gImportSuites) / sizeof(gImportSuites[0]);

// Kept apart so that this suite can be acquired in a later step than the main table; a row moved
// from here into gImportSuites would be requested with the others.
ImportSuite gPostStartupSuites[] = {
    {kAICSXSExtensionSuite, kAICSXSExtensionSuiteVersion, Slot(sAICSXSExtension)},
};
// The same division as above; with the single row it gives 1.
const size_t gPostStartupSuitesCount = sizeof(gPostStartupSuites) / sizeof(gPostStartupSuites[0]);
