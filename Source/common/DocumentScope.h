#pragma once
// Answers of the document-wide walk (GetAllArt and the orders built on it)
// worked out from the smallest part of the tree that holds the art in
// question, so that combining a few art costs what they cost, not what the
// document holds. Where a small part can't answer the same (an editing
// mode narrows the document, art spread over layers), the whole document
// is walked as before.
#include "common/ArtCollection.h"

// Whether the host narrows the document to a group edited in isolation or
// as a pattern.
bool InEditingMode();
// Whether the document walk takes the art in: a readable type that is not
// unknown, not a layer group.
bool CountsInDocumentWalk(AIArtHandle art);
// Whether the art hangs, through its parents, from a layer of a document.
bool UnderALayer(AIArtHandle art);

// The children of the parent the document walk takes in, front to back; the
// whole document's art when the parent alone can't tell (null, a layer, an
// editing mode). The order of art sharing that parent is the same in both.
ArtList ChildrenInDocumentOrder(AIArtHandle parent);

// The listed art in reverse document order, as OrderByDocumentStacking
// answers it, walking only the smallest subtree that holds them all.
ArtList StackOperands(const ArtList& operands);

// The art a pathfinder result of the operands is placed within (the host
// puts it where the topmost operand stood, out of any compound path), or
// null when only the whole document will do.
AIArtHandle ResultScope(const ArtList& operands);

// The first art within the scope, in document order, that is not in
// `before`, leaving out what the document walk leaves out; null if none.
AIArtHandle FirstNewArtWithin(AIArtHandle scope, const ArtList& before);
