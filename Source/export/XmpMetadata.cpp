/*
 * Edits the metadata in the current document's XMP packet. WriteXAP takes a packet and an export
 * item, and EditedPacket cuts out the x:xmpmeta element, parses it and replaces the properties
 * that the item's "metadata" names. A table links those names to XMP properties and value kinds:
 * Fits checks the JSON type against the kind, and Fill writes the new content. If editing fails,
 * the given packet is stored unchanged, so the result of WriteXAP tells only whether the host
 * accepted a packet.
 */
#include "export/XmpMetadata.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <tinyxml2.h>

#include "core/Suites.h"

namespace {

using nlohmann::json;

enum class XmpKind { ListText, Text, Number, Bool };

struct xmpTagInfo {
  std::string_view key;       // member of "metadata"
  const char* property;       // XMP property element
  XmpKind kind;
  const char* container;      // list container of a ListText property
};

// A ListText row needs a container, since Fill uses it without a null check; the other kinds leave
// it null.
constexpr std::array<xmpTagInfo, 9> kMetadataTags = {{
    {"author", "dc:creator", XmpKind::ListText, "rdf:Seq"},
    {"authorTitle", "photoshop:AuthorsPosition", XmpKind::Text, nullptr},
    {"description", "dc:description", XmpKind::ListText, "rdf:Alt"},
    {"rating", "xmp:Rating", XmpKind::Number, nullptr},
    {"descriptionWriter", "photoshop:CaptionWriter", XmpKind::Text, nullptr},
    {"keywords", "dc:subject", XmpKind::ListText, "rdf:Bag"},
    {"copyrightStatus", "xmpRights:Marked", XmpKind::Bool, nullptr},
    {"copyrightNotice", "dc:rights", XmpKind::ListText, "rdf:Alt"},
    {"copyrightInfoURL", "xmpRights:WebStatement", XmpKind::Text, nullptr},
}};

// Left without the closing bracket because attributes can follow the element name.
constexpr std::string_view kMetaOpen = "<x:xmpmeta";
constexpr std::string_view kMetaClose = "</x:xmpmeta>";

const xmpTagInfo* FindTag(const std::string& key) {
  for (const xmpTagInfo& tag : kMetadataTags) {
    if (tag.key == key) return &tag;
  }
  return nullptr;
}

// Decides whether the old property may be replaced at all. Only the JSON type counts here: the
// rating 4.0 is refused as a non-integer, while 9 passes and is dealt with in Fill.
bool Fits(XmpKind kind, const json& value) {
  switch (kind) {
    case XmpKind::ListText:
      return value.is_array();
    case XmpKind::Text:
      return value.is_string();
    case XmpKind::Number:
      return value.is_number_integer();
    case XmpKind::Bool:
      return value.is_boolean();
  }
  return false;
}

// All or nothing: one element that is not a text discards the whole list.
std::optional<std::vector<std::string>> Texts(const json& array) {
  std::vector<std::string> texts;
  for (const json& element : array) {
    if (!element.is_string()) return std::nullopt;
    texts.push_back(element.get<std::string>());
  }
  return texts;
}

// Writes into a freshly made, empty element. Returning early therefore clears the property, since
// the caller has already removed the old one.
void Fill(tinyxml2::XMLElement& element, const xmpTagInfo& tag, const json& value) {
  switch (tag.kind) {
    case XmpKind::ListText: {
      const auto texts = Texts(value);
      // An empty array is the way to clear a list property; a mixed array has the same effect.
      if (!texts || texts->empty()) return;
      tinyxml2::XMLElement* container = element.InsertNewChildElement(tag.container);
      // XMP language alternatives need an xml:lang on their items; ordered and unordered lists
      // don't.
      const bool alternatives = std::string_view(tag.container) == "rdf:Alt";
      for (const std::string& text : *texts) {
        tinyxml2::XMLElement* item = container->InsertNewChildElement("rdf:li");
        if (alternatives) item->SetAttribute("xml:lang", "x-default");
        item->SetText(text.c_str());
      }
      return;
    }
    case XmpKind::Text:
      element.SetText(value.get<std::string>().c_str());
      return;
    case XmpKind::Number: {
      // Ratings run from 1 to 5; any other value leaves the property empty.
      const bool inRange = value.is_number_unsigned() ? value.get<uint64_t>() <= 5 : value.get<int64_t>() >= 1 &&
                                                                                         value.get<int64_t>() <= 5;
      // The second test turns away 0, which the unsigned branch above lets through. That branch
      // compares as uint64_t, so a huge value can't turn negative and slip under the limit.
      if (inRange && value.get<int64_t>() >= 1) element.SetText(value.get<int>());
      return;
    }
    case XmpKind::Bool:
      element.SetText(value.get<bool>());
      return;
  }
}

// The edited packet, or nothing when this packet can't be edited.
std::optional<std::string> EditedPacket(const std::string& packet, const json& item) {
  const size_t open = packet.find(kMetaOpen);
  const size_t close = packet.find(kMetaClose);
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  const size_t bodyEnd = close + kMetaClose.size();
  // Text is required on both sides of the element, which in a full packet is the xpacket wrapper.
  if (open == 0 || bodyEnd >= packet.size()) return std::nullopt;
  const std::string head = packet.substr(0, open);
  const std::string body = packet.substr(open, bodyEnd - open);
  const std::string tail = packet.substr(bodyEnd);

  // Preserved whitespace keeps the text of properties that are not edited from being collapsed on
  // the way through the parser.
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document.Parse(body.data(), body.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
  tinyxml2::XMLElement* meta = document.FirstChildElement("x:xmpmeta");
  tinyxml2::XMLElement* rdf = meta ? meta->FirstChildElement("rdf:RDF") : nullptr;
  tinyxml2::XMLElement* description = rdf ? rdf->FirstChildElement("rdf:Description") : nullptr;
  if (description == nullptr) return std::nullopt;
  // This check comes before the first change, so an item without metadata leads back to the
  // original packet instead of a reprinted one.
  if (!item.is_object() || !item.contains("metadata") || !item.at("metadata").is_object()) return std::nullopt;

  for (const auto& [key, value] : item.at("metadata").items()) {
    const xmpTagInfo* tag = FindTag(key);
    // Skipped members leave the old property in place, unlike a value of the right type that Fill
    // can't use.
    if (tag == nullptr || !Fits(tag->kind, value)) continue;
    // The old element goes first, otherwise the property would stand twice in the description.
    if (tinyxml2::XMLElement* old = description->FirstChildElement(tag->property)) description->DeleteChild(old);
    tinyxml2::XMLElement* element = description->InsertNewChildElement(tag->property);
    Fill(*element, *tag, value);
  }

  tinyxml2::XMLPrinter printer(nullptr, false);
  document.Print(&printer);
  // Only the middle part has been through the parser; head and tail are the original bytes.
  return head + printer.CStr() + tail;
}

bool StorePacket(const char* packet) { return sAIDocument->SetDocumentXAP(packet) == kNoErr; }

}  // namespace

std::string GetDocumentXmp() {
  const char* packet = nullptr;
  // The null check matters because a std::string can't be made from a null pointer.
  if (sAIDocument->GetDocumentXAP(&packet) != kNoErr || packet == nullptr) return {};
  return packet;
}

bool WriteXAP(std::string packet, const json& item) {
  // Null tells the host to hold no packet; there is nothing to edit in that case.
  if (packet.empty()) return StorePacket(nullptr);
  std::optional<std::string> edited;
  // An exception from the JSON access or the string work must not stop the store below, so it
  // counts as a packet that can't be edited.
  try {
    edited = EditedPacket(packet, item);
  } catch (const std::exception&) {
    edited.reset();
  }
  // Both strings live until the call returns, so the pointer handed to the host stays valid
  // throughout it.
  return StorePacket(edited ? edited->c_str() : packet.c_str());
}
