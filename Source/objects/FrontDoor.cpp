/*
 * Presents a finished command's reply under the name of the door that was called.
 */
#include "objects/FrontDoor.h"

#include "core/PayloadReaders.h"

std::string FrontDoorReply(const std::string& door, const std::string& payload, const std::string& mode,
                           const std::string& makeReply, const std::string& releaseReply) {
  const json request = ParsePayload(payload);
  json reply;
  if (mode == "make" || mode == "release") {
    // Only the reply for the mode is parsed; the other may be empty, which json::parse would
    // reject with an exception.
    reply = json::parse(mode == "make" ? makeReply : releaseReply);
    reply["mode"] = mode;
  } else {
    reply = NewReply(door, request);
    reply["error"] = "Unknown mode";
  }
  reply["eventType"] = door;
  return DumpReply(reply);
}
