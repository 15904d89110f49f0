/*
 * Reads and writes a path's segments, its closed flag and its guide flag by art handle. Calls
 * first resolve the handle to the path's data, then check their arguments, and the ones that write
 * call BeforeEdit before touching the data. That order means a refused call changes nothing.
 * Segments cross the boundary as records converted one by one in each direction.
 */
#include "suites/PathSuite.h"

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Tells two failures apart: a handle with no live art is stale, while live art that is not a path
// is a bad parameter. The pointer is usable only when this returns kNoErr.
AIErr Path(AIArtHandle art, PathData*& path) {
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  path = a->As<PathData>();
  return path != nullptr ? kNoErr : kBadParameterErr;
}

// Segments [index, index + count) must lie within the path.
bool InPath(const PathData& path, ai_int16 index, ai_int16 count) {
  // The signs are checked first, since a negative value cast to size_t would become huge. For a
  // path of 4 segments, index 2 with count 2 passes, index 3 with count 2 gives 5 and fails, and
  // index 4 with count 0 passes as an empty range.
  return index >= 0 && count >= 0 && static_cast<size_t>(index) + static_cast<size_t>(count) <= path.segments.size();
}

AIPathSegment ToRecord(const PathSegment& s) { return AIPathSegment{s.anchor, s.in, s.out, s.corner}; }
PathSegment FromRecord(const AIPathSegment& s) { return PathSegment{s.p, s.in, s.out, s.corner != 0}; }

AIErr GetPathSegmentCount(AIArtHandle art, ai_int16* count) {
  HOST_FAULT(kAIPathSuite, "GetPathSegmentCount");
  PathData* path = nullptr;
  if (AIErr error = Path(art, path)) return error;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<ai_int16>(path->segments.size());
  return kNoErr;
}

// Added segments are corners on the last anchor (the origin for an empty
// path) until the caller sets them.
AIErr SetPathSegmentCount(AIArtHandle art, ai_int16 count) {
  HOST_FAULT(kAIPathSuite, "SetPathSegmentCount");
  PathData* path = nullptr;
  if (AIErr error = Path(art, path)) return error;
  if (count < 0) return kBadParameterErr;
  BeforeEdit(art);
  // The anchor is copied out before the resize, which may move the segments. Growing from 2 to 4
  // with a last anchor of (5, 7) adds two segments whose three points are all (5, 7); a smaller
  // count drops segments from the end.
  const AIRealPoint last = path->segments.empty() ? AIRealPoint{} : path->segments.back().anchor;
  path->segments.resize(static_cast<size_t>(count), PathSegment{last, last, last, true});
  return kNoErr;
}

AIErr GetPathSegments(AIArtHandle art, ai_int16 index, ai_int16 count, AIPathSegment* segments) {
  HOST_FAULT(kAIPathSuite, "GetPathSegments");
  PathData* path = nullptr;
  if (AIErr error = Path(art, path)) return error;
  // A null buffer is accepted for a count of zero, since the loop then never reads it.
  if (!InPath(*path, index, count) || (segments == nullptr && count > 0)) return kBadParameterErr;
  for (ai_int16 i = 0; i < count; ++i) segments[i] = ToRecord(path->segments[static_cast<size_t>(index + i)]);
  return kNoErr;
}

AIErr SetPathSegments(AIArtHandle art, ai_int16 index, ai_int16 count, const AIPathSegment* segments) {
  HOST_FAULT(kAIPathSuite, "SetPathSegments");
  PathData* path = nullptr;
  if (AIErr error = Path(art, path)) return error;
  if (!InPath(*path, index, count) || (segments == nullptr && count > 0)) return kBadParameterErr;
  BeforeEdit(art);
  for (ai_int16 i = 0; i < count; ++i) path->segments[static_cast<size_t>(index + i)] = FromRecord(segments[i]);
  return kNoErr;
}

// The two flags of a path share one shape.
template <bool PathData::*flag>
AIErr GetFlag(const char* function, AIArtHandle art, AIBoolean* value) {
  HOST_FAULT(kAIPathSuite, function);
  PathData* path = nullptr;
  if (AIErr error = Path(art, path)) return error;
  if (value == nullptr) return kBadParameterErr;
  *value = path->*flag;
  return kNoErr;
}

// The flag is chosen at compile time by its member pointer, and the function name is passed in so
// that HOST_FAULT gets the name of the public call, not of this helper.
template <bool PathData::*flag>
AIErr SetFlag(const char* function, AIArtHandle art, AIBoolean value) {
  HOST_FAULT(kAIPathSuite, function);
  PathData* path = nullptr;
  if (AIErr error = Path(art, path)) return error;
  BeforeEdit(art);
  path->*flag = value != 0;
  return kNoErr;
}

AIErr GetPathClosed(AIArtHandle art, AIBoolean* closed) {
  return GetFlag<&PathData::closed>("GetPathClosed", art, closed);
}
AIErr SetPathClosed(AIArtHandle art, AIBoolean closed) {
  return SetFlag<&PathData::closed>("SetPathClosed", art, closed);
}
AIErr GetPathGuide(AIArtHandle art, AIBoolean* guide) { return GetFlag<&PathData::guide>("GetPathGuide", art, guide); }
AIErr SetPathGuide(AIArtHandle art, AIBoolean guide) { return SetFlag<&PathData::guide>("SetPathGuide", art, guide); }

const AIPathSuite kSuite = {
    .GetPathSegmentCount = GetPathSegmentCount,
    .SetPathSegmentCount = SetPathSegmentCount,
    .GetPathSegments = GetPathSegments,
    .SetPathSegments = SetPathSegments,
    .GetPathClosed = GetPathClosed,
    .SetPathClosed = SetPathClosed,
    .GetPathGuide = GetPathGuide,
    .SetPathGuide = SetPathGuide,
};

}  // namespace

void PublishPathSuite(SuiteRegistry& registry) { registry.Publish(kAIPathSuite, kAIPathSuiteVersion, &kSuite); }

}  // namespace hostapp
