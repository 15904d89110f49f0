#pragma once
// Reading the common descriptive fields of an XMP packet, as file writers
// copy them into their formats' own information.
#include <string>

namespace hostapp {

struct XmpFields {
  std::string title;        // dc:title
  std::string creator;      // dc:creator, the authors joined by "; "
  std::string description;  // dc:description
  std::string keywords;     // dc:subject, joined by ", "
};

// The packet's x:xmpmeta element as text, without the xpacket processing
// instructions around it (which XML readers take for misplaced
// declarations); empty when the packet has none.
std::string XmpMetaText(const std::string& packet);

// Empty fields for a packet that is not XML.
XmpFields ReadXmpFields(const std::string& packet);

}  // namespace hostapp
