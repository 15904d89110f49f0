/*
 * Pulls the title, creator, description and keywords out of an XMP packet. ReadXmpFields cuts out
 * the xmpmeta element with XmpMetaText, parses it with tinyxml2 and looks up each property by name
 * in the tree. A missing element, a parse failure or an absent property gives empty strings, not
 * an error.
 */
#include "files/XmpFields.h"

#include <cstring>
#include <string_view>

#include <tinyxml2.h>

namespace hostapp {
namespace {

using tinyxml2::XMLElement;

// Searches depth first in document order, without testing the starting element itself. Names are
// compared with their prefix, as tinyxml2 doesn't resolve namespaces, so a packet that binds
// another prefix isn't matched.
const XMLElement* FindElement(const XMLElement* from, const char* name) {
  for (const XMLElement* child = from->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (std::strcmp(child->Name(), name) == 0) return child;
    if (const XMLElement* found = FindElement(child, name)) return found;
  }
  return nullptr;
}

// The rdf:li texts of a list property, or its own text.
std::string PropertyText(const XMLElement* root, const char* name, const char* separator) {
  const XMLElement* property = FindElement(root, name);
  if (property == nullptr) return {};
  const XMLElement* list = property->FirstChildElement();
  // GetText answers null for an element without text, and a std::string can't be built from null.
  if (list == nullptr) return property->GetText() != nullptr ? property->GetText() : "";
  std::string joined;
  for (const XMLElement* item = list->FirstChildElement("rdf:li"); item != nullptr;
       item = item->NextSiblingElement("rdf:li")) {
    if (item->GetText() == nullptr) continue;
    if (!joined.empty()) joined += separator;
    joined += item->GetText();
  }
  return joined;
}

}  // namespace

std::string XmpMetaText(const std::string& packet) {
  // The tag is left open at its end because attributes may follow the name.
  static constexpr std::string_view kOpen = "<x:xmpmeta";
  static constexpr std::string_view kClose = "</x:xmpmeta>";
  const size_t open = packet.find(kOpen);
  const size_t close = packet.find(kClose);
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  return packet.substr(open, close + kClose.size() - open);
}

XmpFields ReadXmpFields(const std::string& packet) {
  XmpFields fields;
  const std::string meta = XmpMetaText(packet);
  tinyxml2::XMLDocument xml;
  if (meta.empty() || xml.Parse(meta.data(), meta.size()) != tinyxml2::XML_SUCCESS) return fields;
  const XMLElement* root = xml.RootElement();
  if (root == nullptr) return fields;
  fields.title = PropertyText(root, "dc:title", "; ");
  fields.creator = PropertyText(root, "dc:creator", "; ");
  fields.description = PropertyText(root, "dc:description", "; ");
  fields.keywords = PropertyText(root, "dc:subject", ", ");
  return fields;
}

}  // namespace hostapp
