#pragma once
// The XMP packet every document carries: metadata the file writers embed.
#include <string>

namespace hostapp {

// A new document's packet: the xpacket head and tail around
// x:xmpmeta/rdf:RDF/rdf:Description, which declares the dc, photoshop,
// xmp and xmpRights prefixes.
const std::string& DefaultXmpPacket();

}  // namespace hostapp
