#pragma once
// Complete parameter sets of the live effects a request may name with only
// some of its parameters, the merging of a request over such a template or
// over the effect it edits, and the resolution of the open effect modes.
#include <cstdint>
#include <string>
#include <vector>

#include "paint/GStyle.h"

// The built-in template of that exact name; an empty object for any other.
const json& EffectTemplate(const std::string& name);

// `out` is `base` with the request laid over it: its name when given, its
// visibility when given, its parameters (an empty text removes one) and its
// valid colours (an invalid one removes its key). Mode and position stay
// the base's.
bool MergeEffectOverTemplate(const Effect& request, Effect base, Effect& out);
// The request completed from its template; the request itself when it has none.
bool CompleteEffectFromTemplate(const Effect& request, Effect& out);
// The request laid over the effect it edits; when it names another effect,
// that effect's template goes in between.
bool MergeEffectOverExisting(const Effect& request, Effect existing, Effect& out);
// Empty and "addEdit" modes become "edit" for a target below
// `existingCount`, else "add".
std::vector<Effect> FillDefaultEffectModes(std::vector<Effect> effects, int32_t existingCount);
