#pragma once
// Dissolving containers into their children. A released child is a copy
// made by the host's duplicate call, standing where the container stood;
// the children themselves go away with the container.
#include "common/ArtCollection.h"

// Copies every child of a group, clip group or compound path above it, in
// the children's stacking order, appends the copies to `released` and
// disposes the container. False, with nothing changed, when it has no child.
bool ReleaseContainer(AIArtHandle container, ArtList& released);

// Releases a group as ReleaseContainer does; `single` names the copy only
// when the group had exactly one child, else it is null. False when the
// group has no child.
bool UngroupArt(AIArtHandle group, AIArtHandle& single);

// Removes the clip mask of a clip group: with one art left besides the
// mask, that art's copy replaces the group; with more, the same group comes
// back unclipped. Art that is not a group comes back unchanged; a group
// that is not clipped, has no mask or fewer than two children, or a host
// error on the way, gives null.
AIArtHandle RemoveClipMaskOfGroup(AIArtHandle art);

// Whether the art is a group that is not clipped; false when the host
// can't tell.
bool IsPlainGroup(AIArtHandle art);
