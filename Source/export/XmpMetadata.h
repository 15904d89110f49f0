#pragma once
// The "metadata" of an export item (author, description, keywords, rating,
// copyright, ...) written into the current document's XMP packet before
// its file is written. The packet's first rdf:Description is edited in
// place; everything around the x:xmpmeta element stays byte for byte.
#include <string>

#include <nlohmann/json.hpp>

// The current document's packet; empty when the host gives none.
std::string GetDocumentXmp();

// Stores the packet with the item's "metadata" written into it, or, when
// the packet can't be edited (no x:xmpmeta with text around it, no
// rdf:Description, no "metadata" object, malformed XML), the packet as it
// was given; an empty packet is stored as none. True when the host took
// what was stored. Members of "metadata" that are unknown or of the wrong
// type are skipped.
bool WriteXAP(std::string packet, const nlohmann::json& item);
