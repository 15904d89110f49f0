#pragma once
// Commands that forward by a mode word ("clipping", "compoundPath"): "make"
// and "release" answer the forwarded command's reply with "mode" set and
// "eventType" the door's name; any other mode answers "Unknown mode".
#include <string>

// `makeReply` and `releaseReply` are the replies of the forwarded command
// for the mode (only the one for `mode` is read).
std::string FrontDoorReply(const std::string& door, const std::string& payload, const std::string& mode,
                           const std::string& makeReply, const std::string& releaseReply);
