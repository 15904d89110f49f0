/*
 * Copies the UUID of an art object out to plug-ins and writes a UUID as text into a host string
 * that the caller already holds.
 */
#include "suites/UUIDSuite.h"

#include <algorithm>

#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

AIErr UuidOfArt(AIArtHandle art, AIUUID* uuid) {
  ReadAheadOfArt<ArtLines::kOwn>(art);
  Art* a = App().Documents().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (uuid == nullptr) return kBadParameterErr;
  // Art may have no UUID. That is reported as kNotFoundErr, and none is made here.
  if (!a->uuid) return kNotFoundErr;
  std::copy(a->uuid->begin(), a->uuid->end(), uuid->bytes);
  return kNoErr;
}

AIErr GetArtUUID(AIArtHandle art, AIUUID* uuid) {
  return FaultChecked<UuidOfArt>(kAIUUIDSuite, "GetArtUUID", art, uuid);
}

AIErr UUIDToString(const AIUUID* uuid, AIUnicodeStringRef text) {
  HOST_FAULT(kAIUUIDSuite, "UUIDToString");
  if (uuid == nullptr) return kBadParameterErr;
  Uuid bytes;
  // The length comes from Uuid, so the bytes array of AIUUID must hold at least that many.
  std::copy(uuid->bytes, uuid->bytes + bytes.size(), bytes.begin());
  char written[kUuidTextLength];
  WriteUuidText(bytes, written);
  HostString* string = App().Strings().Resolve(text);
  if (string == nullptr) return kBadParameterErr;
  // The buffer has no room for a terminator beyond kUuidTextLength, so the length is passed
  // explicitly.
  SetValidHostString(*string, std::string_view(written, kUuidTextLength));  // ASCII
  return kNoErr;
}

const AIUUIDSuite kSuite = {
    .GetArtUUID = GetArtUUID,
    .UUIDToString = UUIDToString,
};

}  // namespace

void PublishUUIDSuite(SuiteRegistry& registry) { registry.Publish(kAIUUIDSuite, kAIUUIDSuiteVersion, &kSuite); }

}  // namespace hostapp
