/*
 * Lets callers walk the paragraphs of a text range and turn each one into a text range of its own.
 * An iterator object holds a story, a list of paragraph indexes and a position; Item makes a
 * paragraph handle for the current position, and GetTextRange on that handle asks the story for
 * the paragraph's span. The usual loop is IsNotDone, Item, Next. Handles are resolved on each
 * call, and one that fails to resolve gives kStaleHandleErr.
 */
#include "suites/ATEParagraphSuite.h"

#include "suites/TextSuiteSupport.h"

namespace hostapp {
namespace {

AIErr AddRef(ATEParagraphRef paragraph) {
  HOST_FAULT(kATEParagraphSuite, "AddRef");
  return Engine().paragraphs.AddRef(paragraph) ? kNoErr : kStaleHandleErr;
}

AIErr Release(ATEParagraphRef paragraph) {
  HOST_FAULT(kATEParagraphSuite, "Release");
  return Engine().paragraphs.Release(paragraph) ? kNoErr : kStaleHandleErr;
}

AIErr GetTextRange(ATEParagraphRef paragraph, ATETextRangeRef* range) {
  HOST_FAULT(kATEParagraphSuite, "GetTextRange");
  ParagraphObject* p = Engine().paragraphs.Resolve(paragraph);
  if (p == nullptr) return kStaleHandleErr;
  if (range == nullptr) return kBadParameterErr;
  size_t start = 0, end = 0;
  // The span is looked up at call time because the handle stores only the story and a paragraph
  // index, not character positions.
  p->story->ParagraphSpan(p->paragraph, start, end);
  *range = NewRange(p->story, start, end);
  return kNoErr;
}

const ATEParagraphSuite kParagraphSuite = {
    .AddRef = AddRef,
    .Release = Release,
    .GetTextRange = GetTextRange,
};

AIErr IteratorAddRef(ATEParagraphsIteratorRef paragraphs) {
  HOST_FAULT(kATEParagraphsIteratorSuite, "AddRef");
  return Engine().paragraphIterators.AddRef(paragraphs) ? kNoErr : kStaleHandleErr;
}

AIErr IteratorRelease(ATEParagraphsIteratorRef paragraphs) {
  HOST_FAULT(kATEParagraphsIteratorSuite, "Release");
  return Engine().paragraphIterators.Release(paragraphs) ? kNoErr : kStaleHandleErr;
}

// Looks at the whole list, not at the position: an iterator that has run to its end is still not
// empty if it had paragraphs.
AIErr IsEmpty(ATEParagraphsIteratorRef paragraphs, AIBoolean* empty) {
  HOST_FAULT(kATEParagraphsIteratorSuite, "IsEmpty");
  ParagraphsObject* p = Engine().paragraphIterators.Resolve(paragraphs);
  if (p == nullptr) return kStaleHandleErr;
  if (empty == nullptr) return kBadParameterErr;
  *empty = p->paragraphs.empty();
  return kNoErr;
}

AIErr IsNotDone(ATEParagraphsIteratorRef paragraphs, AIBoolean* notDone) {
  HOST_FAULT(kATEParagraphsIteratorSuite, "IsNotDone");
  ParagraphsObject* p = Engine().paragraphIterators.Resolve(paragraphs);
  if (p == nullptr) return kStaleHandleErr;
  if (notDone == nullptr) return kBadParameterErr;
  *notDone = p->next < p->paragraphs.size();
  return kNoErr;
}

AIErr Next(ATEParagraphsIteratorRef paragraphs) {
  HOST_FAULT(kATEParagraphsIteratorSuite, "Next");
  ParagraphsObject* p = Engine().paragraphIterators.Resolve(paragraphs);
  if (p == nullptr) return kStaleHandleErr;
  // The position stops at the list's size, so extra calls do no harm. With three paragraphs it
  // goes 0, 1, 2, 3 and stays at 3, where IsNotDone is false and Item returns kNotFoundErr.
  if (p->next < p->paragraphs.size()) ++p->next;
  return kNoErr;
}

// Does not advance the position. Each successful call adds a new paragraph handle, even for the
// same position, and each needs its own Release.
AIErr Item(ATEParagraphsIteratorRef paragraphs, ATEParagraphRef* paragraph) {
  HOST_FAULT(kATEParagraphsIteratorSuite, "Item");
  ParagraphsObject* p = Engine().paragraphIterators.Resolve(paragraphs);
  if (p == nullptr) return kStaleHandleErr;
  if (paragraph == nullptr) return kBadParameterErr;
  if (p->next >= p->paragraphs.size()) return kNotFoundErr;
  *paragraph = Engine().paragraphs.Add(ParagraphObject{p->story, p->paragraphs[p->next]});
  return kNoErr;
}

const ATEParagraphsIteratorSuite kIteratorSuite = {
    .AddRef = IteratorAddRef,
    .Release = IteratorRelease,
    .IsEmpty = IsEmpty,
    .IsNotDone = IsNotDone,
    .Next = Next,
    .Item = Item,
};

}  // namespace

void PublishATEParagraphSuites(SuiteRegistry& registry) {
  registry.Publish(kATEParagraphSuite, kATEParagraphSuiteVersion, &kParagraphSuite);
  registry.Publish(kATEParagraphsIteratorSuite, kATEParagraphsIteratorSuiteVersion, &kIteratorSuite);
}

}  // namespace hostapp
