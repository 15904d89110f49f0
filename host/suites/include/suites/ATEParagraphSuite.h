#pragma once
// Paragraphs of a story and the iterator over the paragraphs a range touches.
#include "suites/ATETypes.h"

constexpr const char* kATEParagraphSuite = "ATE Paragraph Suite";
constexpr ai_int32 kATEParagraphSuiteVersion = 1;
constexpr const char* kATEParagraphsIteratorSuite = "ATE ParagraphsIterator Suite";
constexpr ai_int32 kATEParagraphsIteratorSuiteVersion = 1;

struct ATEParagraphSuite {
  AIErr (*AddRef)(ATEParagraphRef paragraph);
  AIErr (*Release)(ATEParagraphRef paragraph);
  // The paragraph's text, its break included.
  AIErr (*GetTextRange)(ATEParagraphRef paragraph, ATETextRangeRef* range);
};

struct ATEParagraphsIteratorSuite {
  AIErr (*AddRef)(ATEParagraphsIteratorRef paragraphs);
  AIErr (*Release)(ATEParagraphsIteratorRef paragraphs);
  AIErr (*IsEmpty)(ATEParagraphsIteratorRef paragraphs, AIBoolean* empty);
  AIErr (*IsNotDone)(ATEParagraphsIteratorRef paragraphs, AIBoolean* notDone);
  AIErr (*Next)(ATEParagraphsIteratorRef paragraphs);
  // The current paragraph. Errors: kNotFoundErr when done.
  AIErr (*Item)(ATEParagraphsIteratorRef paragraphs, ATEParagraphRef* paragraph);
};
