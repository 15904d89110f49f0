#pragma once
// Queries over the tree of one art and the structure of art lists. The
// same concept as the stand-in host's host/app/model/ArtTree.h, the tree
// these queries walk through the suites.
#include <cstdint>
#include <initializer_list>

#include "suites/ArtTypes.h"
#include "common/ArtCollection.h"
#include "common/ArtIdSet.h"

// The art and everything inside it, in host order; empty when the query
// fails.
ArtList GetArtTree(AIArtHandle art);
// The groups of that tree, the art included when it is one.
ArtList CollectGroupsInArt(AIArtHandle art);
// Direct children; 0 when a host call fails anywhere on the way.
int32_t CountChildren(AIArtHandle art);
// Whether every art of the tree has one of the types.
bool ArtTreeHasOnlyTypes(AIArtHandle art, std::initializer_list<ai_int16> types);

// The list in document order when it may be gathered into one container:
// every art shares the first art's parent, or every art lies directly in a
// layer. Otherwise, or on a host error, the empty list. Lists of fewer than
// two art come back unchanged.
ArtList NormalizeArtList(ArtList list);

// The listed art none of whose ancestors is listed too. Art are told apart
// by handle, so art whose ids collide stay distinct.
ArtSet RemoveNestedArt(const ArtList& list);
