// Every suite the stand-in publishes.
#include "SuiteRegistry.h"

namespace hostapp {

// These declarations replace an include per suite. Each must match its definition in name,
// namespace and parameter type, because a mismatch compiles here and only fails at link time.
void PublishNotifierSuite(SuiteRegistry&);
void PublishUndoSuite(SuiteRegistry&);
void PublishCSXSExtensionSuite(SuiteRegistry&);
void PublishPreferenceSuite(SuiteRegistry&);
void PublishUIThemeSuite(SuiteRegistry&);
// The publishers have external linkage in hostapp, while the tables and functions they publish can
// sit in an unnamed namespace of their own file. That is why several files can each have a kSuite
// or a Get without clashing.
void PublishAppContextSuite(SuiteRegistry&);
void PublishContextSuite(SuiteRegistry&);
void PublishSPAccessSuite(SuiteRegistry&);
void PublishUnicodeStringSuite(SuiteRegistry&);
void PublishFilePathSuite(SuiteRegistry&);
void PublishDocumentListSuite(SuiteRegistry&);
void PublishSymbolSuite(SuiteRegistry&);
void PublishArtSuite(SuiteRegistry&);
void PublishArtSetSuite(SuiteRegistry&);
void PublishLayerSuite(SuiteRegistry&);
void PublishMatchingArtSuite(SuiteRegistry&);
void PublishMdMemorySuite(SuiteRegistry&);
void PublishTagSuite(SuiteRegistry&);
void PublishUUIDSuite(SuiteRegistry&);
void PublishDictionarySuite(SuiteRegistry&);
void PublishArraySuite(SuiteRegistry&);
void PublishEntrySuite(SuiteRegistry&);
void PublishIsolationModeSuite(SuiteRegistry&);
void PublishPatternSuite(SuiteRegistry&);
void PublishEnvelopeSuite(SuiteRegistry&);
void PublishRealMathSuite(SuiteRegistry&);
void PublishArtboardSuite(SuiteRegistry&);
void PublishDocumentSuite(SuiteRegistry&);
void PublishTransformArtSuite(SuiteRegistry&);
void PublishGroupSuite(SuiteRegistry&);
void PublishPathSuite(SuiteRegistry&);
void PublishShapeConstructionSuite(SuiteRegistry&);
void PublishIntertwineSuite(SuiteRegistry&);
void PublishHardSoftSuite(SuiteRegistry&);
void PublishUserInteractionSuite(SuiteRegistry&);
void PublishCloudDocumentSuite(SuiteRegistry&);
void PublishPathfinderSuite(SuiteRegistry&);
void PublishPathStyleSuite(SuiteRegistry&);
void PublishRasterSuite(SuiteRegistry&);
void PublishRasterizeSuite(SuiteRegistry&);
// Text
void PublishTextFrameSuite(SuiteRegistry&);
void PublishExpandSuite(SuiteRegistry&);
void PublishArtStyleSuite(SuiteRegistry&);
void PublishArtStyleParserSuite(SuiteRegistry&);
void PublishDictionaryIteratorSuite(SuiteRegistry&);
void PublishBeautifulStrokesSuite(SuiteRegistry&);
void PublishATETextUtilSuite(SuiteRegistry&);
void PublishATETextRangeSuite(SuiteRegistry&);
void PublishATEStorySuite(SuiteRegistry&);
void PublishATETextFrameSuite(SuiteRegistry&);
void PublishFontSuite(SuiteRegistry&);
// An entry only has to take a registry and return nothing, so a single publisher is free to
// register more than one table.
void PublishATEParagraphSuites(SuiteRegistry&);
void PublishATEFeaturesSuites(SuiteRegistry&);
void PublishATEPaintSuites(SuiteRegistry&);
void PublishATEStyleSuites(SuiteRegistry&);
// Paint
void PublishSwatchListSuite(SuiteRegistry&);
void PublishSwatchLibrariesSuite(SuiteRegistry&);
void PublishCustomColorSuite(SuiteRegistry&);
void PublishColorConversionSuite(SuiteRegistry&);
void PublishColorSuite(SuiteRegistry&);
void PublishLiveEffectSuite(SuiteRegistry&);
void PublishFoldersSuite(SuiteRegistry&);
void PublishPaintStyleSuite(SuiteRegistry&);
void PublishArtboardRangeSuite(SuiteRegistry&);
void PublishActionManagerSuite(SuiteRegistry&);
// Placing files
void PublishPlacedSuite(SuiteRegistry&);

// Hands the same registry to each publisher in the table. Adding a suite takes two edits here, a
// declaration above and an entry below. An entry without a declaration does not compile, but a
// declaration without an entry does: dropping PublishTagSuite from the table would build and
// simply leave that publisher uncalled.
void PublishAllSuites(SuiteRegistry& registry) {
  using Publisher = void (*)(SuiteRegistry&);
  // The array length is deduced, so an entry can be added without updating a count. Its order is
  // the order of the calls and differs from the declarations: PublishContextSuite is declared
  // right after PublishAppContextSuite but runs next to last. An entry listed twice would be
  // called twice.
  static constexpr Publisher kPublishers[] = {
      PublishNotifierSuite,   PublishUndoSuite,          PublishCSXSExtensionSuite, PublishPreferenceSuite,
      PublishUIThemeSuite,    PublishAppContextSuite,    PublishSPAccessSuite,      PublishUnicodeStringSuite,
      PublishFilePathSuite,   PublishDocumentListSuite,  PublishSymbolSuite,
      PublishArtSuite,        PublishArtSetSuite,        PublishLayerSuite,         PublishMatchingArtSuite,
      PublishMdMemorySuite,   PublishTagSuite,           PublishUUIDSuite,          PublishDictionarySuite,
      PublishArraySuite,      PublishEntrySuite,
      PublishIsolationModeSuite, PublishPatternSuite,    PublishEnvelopeSuite,
      PublishRealMathSuite,   PublishArtboardSuite,      PublishDocumentSuite,      PublishTransformArtSuite,
      PublishGroupSuite,      PublishPathSuite,          PublishShapeConstructionSuite, PublishIntertwineSuite,
      PublishHardSoftSuite,
      PublishUserInteractionSuite, PublishCloudDocumentSuite,
      PublishPathfinderSuite, PublishPathStyleSuite, PublishExpandSuite, PublishArtStyleSuite,
      PublishRasterSuite,     PublishRasterizeSuite,
      PublishDictionaryIteratorSuite, PublishBeautifulStrokesSuite,
      // Text
      PublishTextFrameSuite,  PublishATETextUtilSuite,   PublishATETextRangeSuite,  PublishATEStorySuite,
      PublishATETextFrameSuite, PublishFontSuite,      PublishATEParagraphSuites, PublishATEFeaturesSuites,
      PublishATEPaintSuites,  PublishATEStyleSuites,
      // Paint
      PublishSwatchListSuite, PublishSwatchLibrariesSuite, PublishCustomColorSuite, PublishColorConversionSuite,
      PublishColorSuite,      PublishArtStyleParserSuite, PublishLiveEffectSuite, PublishFoldersSuite, PublishPaintStyleSuite,
      // Export
      PublishArtboardRangeSuite, PublishActionManagerSuite, PublishContextSuite,
      // Placing files
      PublishPlacedSuite,
  };
  // Publishers return nothing, so a failed registration cannot be noticed here and does not stop
  // the loop through a result.
  for (Publisher publish : kPublishers) publish(registry);
}

}  // namespace hostapp
