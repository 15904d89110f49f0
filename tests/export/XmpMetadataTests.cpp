// The metadata writer against the stand-in's Document suite: the packet is
// read and stored through the suite, the result parsed with TinyXML-2.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include "DocumentBuilder.h"
#include "KitSuites.h"
#include "core/Suites.h"
#include "export/XmpMetadata.h"

namespace {

using nlohmann::json;

// Head and tail carry their own newlines because the tests compare the stored packet with them
// byte for byte.
const std::string kHead = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
const std::string kTail = "\n<?xpacket end=\"w\"?>";

// Only rdf, dc and xmp are declared here. TinyXML-2 compares prefixed names as plain text, so a
// lookup of a photoshop: or xmpRights: element says nothing about whether its prefix is declared.
std::string Packet(const std::string& properties) {
  return kHead +
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
         "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">" +
         properties + "</rdf:Description></rdf:RDF></x:xmpmeta>" + kTail;
}

class XmpMetadataTest : public ::testing::Test {
 protected:
  // Writes the item's metadata into `packet` and answers what was stored.
  std::string Write(const std::string& packet, const json& item, bool expected = true) {
    // A wrong answer is recorded but doesn't end the test, and the stored packet is returned
    // either way. Pass `expected` as false for a write that should fail.
    EXPECT_EQ(WriteXAP(packet, item), expected);
    return doc.Doc().xmpPacket;
  }

  // The stored packet's rdf:Description, parsed.
  const tinyxml2::XMLElement* Description() {
    const std::string& packet = doc.Doc().xmpPacket;
    const size_t open = packet.find("<x:xmpmeta");
    // The 12 is the length of the closing tag, so the range ends just after it and the xpacket
    // lines around the element stay out of the parse. Both tags must be in the stored packet.
    const size_t close = packet.find("</x:xmpmeta>") + 12;
    // Parse drops the tree of the call before, so element pointers from an earlier Description()
    // are dead after the next one. Properties() calls it too: take the names first, then the
    // pointers.
    EXPECT_EQ(xml.Parse(packet.data() + open, close - open), tinyxml2::XML_SUCCESS);
    return xml.FirstChildElement("x:xmpmeta")->FirstChildElement("rdf:RDF")->FirstChildElement("rdf:Description");
  }

  // Child element names of the description, in order.
  std::vector<std::string> Properties() {
    std::vector<std::string> names;
    for (auto* e = Description()->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) names.push_back(e->Name());
    return names;
  }

  // Members are built in this order and destroyed in reverse: the builder needs the kit's App()
  // and must go before it.
  testing_support::KitSuites kit;
  testing_support::DocumentBuilder doc{kit.App()};
  // Owns the nodes that Description() returns, so it has to outlive that call.
  tinyxml2::XMLDocument xml;
};

TEST_F(XmpMetadataTest, StoresThePacketUnchangedWhenThereIsNothingToEdit) {
  const std::string packet = Packet("<xmp:Rating>3</xmp:Rating>");
  // Each text breaks one thing the writer needs: head, tail, the closing element, its place after
  // the opening one, a description, or well-formed XML.
  const std::string cases[] = {
      kHead + "<x:xmpmeta><rdf:RDF><rdf:Description/></rdf:RDF>",  // no closing element
      "<x:xmpmeta><rdf:RDF><rdf:Description/></rdf:RDF></x:xmpmeta>" + kTail,  // no head
      kHead + "<x:xmpmeta><rdf:RDF><rdf:Description/></rdf:RDF></x:xmpmeta>",  // no tail
      kHead + "</x:xmpmeta><x:xmpmeta>" + kTail,
      kHead + "<x:xmpmeta><rdf:RDF></rdf:RDF></x:xmpmeta>" + kTail,
      kHead + "<x:xmpmeta><rdf:RDF><rdf:Description></rdf:RDF></x:xmpmeta>" + kTail,  // malformed
  };
  // The packet is editable here, but the metadata is missing, a string or an array, so there is no
  // object to take edits from.
  for (const json& item : {json::object(), json{{"metadata", "x"}}, json{{"metadata", json::array()}}})
    EXPECT_EQ(Write(packet, item), packet) << item.dump();
  // The item holds a valid rating, so only the packet can be what stops the edit. Write() expects
  // true by default: a packet that can't be edited is stored as it came and is no failure.
  for (const std::string& text : cases) EXPECT_EQ(Write(text, {{"metadata", {{"rating", 5}}}}), text) << text;
}

TEST_F(XmpMetadataTest, AnEmptyPacketIsStoredAsNone) {
  EXPECT_EQ(Write("", {{"metadata", {{"rating", 5}}}}), "");
  // From here the suite refuses to store, and that is what turns the answer to false.
  kit.App().FaultInjection().Fail(kAIDocumentSuite, "SetDocumentXAP", kBadParameterErr);
  EXPECT_FALSE(WriteXAP(Packet(""), {{"metadata", {{"rating", 5}}}}));
}

// Unlike missing metadata, an empty object does send the packet through parser and printer. The
// middle may be laid out anew, so it is checked as XML, and only head and tail as bytes.
TEST_F(XmpMetadataTest, AnEmptyMetadataObjectReprintsThePacketBetweenHeadAndTail) {
  const std::string stored = Write(Packet("<xmp:Rating>3</xmp:Rating>"), {{"metadata", json::object()}});
  EXPECT_EQ(stored.substr(0, kHead.size()), kHead);
  EXPECT_EQ(stored.substr(stored.size() - kTail.size()), kTail);
  EXPECT_STREQ(Description()->FirstChildElement("xmp:Rating")->GetText(), "3");
}

TEST_F(XmpMetadataTest, WritesEveryKindInKeyOrderAfterTheUntouchedProperties) {
  // nlohmann::json sorts object keys, so the order written here is lost: author comes first and
  // rating last. A braced list of plain strings becomes an array, a list of pairs an object.
  const json metadata = {
      {"keywords", {"red", "blue"}},   {"description", {"A & <b>"}}, {"author", {"Ann", "Bob"}},
      {"rating", 5},                   {"copyrightStatus", true},    {"authorTitle", "Editor"},
      {"copyrightNotice", {"(c) Me"}}, {"copyrightInfoURL", "https://example.org/c"},
      {"descriptionWriter", "Cy"},     {"unknown", "x"}};
  Write(Packet("<dc:title>T</dc:title><xmp:Rating>1</xmp:Rating>"), {{"metadata", metadata}});
  // dc:title keeps its place. The old xmp:Rating is taken out and the new one added at the end,
  // since "rating" sorts after "keywords". The key "unknown" leaves no element.
  EXPECT_EQ(Properties(), (std::vector<std::string>{"dc:title", "dc:creator", "photoshop:AuthorsPosition",
                                                    "xmpRights:WebStatement", "dc:rights", "xmpRights:Marked",
                                                    "dc:description", "photoshop:CaptionWriter", "dc:subject",
                                                    "xmp:Rating"}));
  const auto* d = Description();
  const auto* bag = d->FirstChildElement("dc:subject")->FirstChildElement("rdf:Bag");
  // ASSERT ends the test here, as the lines below would follow a null pointer.
  ASSERT_NE(bag, nullptr);
  EXPECT_STREQ(bag->FirstChildElement("rdf:li")->GetText(), "red");
  EXPECT_STREQ(bag->FirstChildElement("rdf:li")->NextSiblingElement("rdf:li")->GetText(), "blue");
  const auto* creator = d->FirstChildElement("dc:creator")->FirstChildElement("rdf:Seq");
  ASSERT_NE(creator, nullptr);
  EXPECT_STREQ(creator->FirstChildElement("rdf:li")->GetText(), "Ann");
  const auto* alt = d->FirstChildElement("dc:description")->FirstChildElement("rdf:Alt")->FirstChildElement("rdf:li");
  // GetText gives the text with entities decoded; the last check of this test looks for the
  // escaped form in the raw packet.
  EXPECT_STREQ(alt->GetText(), "A & <b>");
  EXPECT_STREQ(alt->Attribute("xml:lang"), "x-default");
  EXPECT_EQ(d->FirstChildElement("dc:description")->FirstChildElement("rdf:Alt")->FirstChildElement("rdf:li")
                ->NextSiblingElement(),
            nullptr);
  EXPECT_STREQ(d->FirstChildElement("dc:rights")->FirstChildElement("rdf:Alt")->FirstChildElement("rdf:li")
                   ->Attribute("xml:lang"),
               "x-default");
  EXPECT_STREQ(d->FirstChildElement("xmp:Rating")->GetText(), "5");
  EXPECT_STREQ(d->FirstChildElement("xmpRights:Marked")->GetText(), "true");
  EXPECT_STREQ(d->FirstChildElement("photoshop:AuthorsPosition")->GetText(), "Editor");
  EXPECT_NE(doc.Doc().xmpPacket.find("A &amp; &lt;b&gt;"), std::string::npos);
}

TEST_F(XmpMetadataTest, SkipsValuesOfTheWrongTypeAndEmptiesOutOfRangeOnes) {
  // `text` has two marker words besides real text: "kept" looks for the old keyword inside the
  // bag, "absent" wants no such element at all.
  struct Row {
    json metadata;
    const char* property;
    const char* text;  // null: an empty element; "kept": the old value stays
    bool hasChild;
  };
  const std::string old = "<dc:subject><rdf:Bag><rdf:li>old</rdf:li></rdf:Bag></dc:subject><xmp:Rating>2</xmp:Rating>";
  // Type is judged before range. 4.0 is a floating-point number in JSON terms, so the old 2 stays,
  // as it does for "5". The integers 0, 6 and -3 have the right type but the wrong range and leave
  // an empty element. An array with a non-string in it empties dc:subject, while a plain string
  // leaves it alone.
  const Row rows[] = {
      {{{"rating", 0}}, "xmp:Rating", nullptr, false},
      {{{"rating", 6}}, "xmp:Rating", nullptr, false},
      {{{"rating", -3}}, "xmp:Rating", nullptr, false},
      {{{"rating", 4.5}}, "xmp:Rating", "2", false},
      {{{"rating", 4.0}}, "xmp:Rating", "2", false},
      {{{"rating", "5"}}, "xmp:Rating", "2", false},
      {{{"keywords", "one"}}, "dc:subject", "kept", true},
      {{{"keywords", json::array()}}, "dc:subject", nullptr, false},
      {{{"keywords", {"a", 1}}}, "dc:subject", nullptr, false},
      {{{"copyrightStatus", false}}, "xmpRights:Marked", "false", false},
      {{{"copyrightStatus", 1}}, "xmpRights:Marked", "absent", false},
  };
  for (const Row& row : rows) {
    Write(Packet(old), {{"metadata", row.metadata}});
    const auto* element = Description()->FirstChildElement(row.property);
    // A std::string must not be built from a null pointer, so null becomes empty text and falls
    // through to the last branch, where `row.text` itself is tested again.
    const std::string text = row.text ? row.text : "";
    if (text == "absent") {
      EXPECT_EQ(element, nullptr) << row.metadata.dump();
    } else if (text == "kept") {
      EXPECT_STREQ(element->FirstChildElement("rdf:Bag")->FirstChildElement("rdf:li")->GetText(), "old");
    } else {
      ASSERT_NE(element, nullptr) << row.metadata.dump();
      // Text nodes are not elements, so a property with plain text passes this check too.
      EXPECT_EQ(element->FirstChildElement(), nullptr) << row.metadata.dump();
      if (row.text) EXPECT_STREQ(element->GetText(), row.text) << row.metadata.dump();
      else EXPECT_EQ(element->GetText(), nullptr) << row.metadata.dump();
    }
  }
}

TEST_F(XmpMetadataTest, ReplacesOnlyTheFirstCopyOfAProperty) {
  // The first rating, 1, is removed and the 4 is added at the end, which leaves 2 and then 4.
  Write(Packet("<xmp:Rating>1</xmp:Rating><xmp:Rating>2</xmp:Rating>"), {{"metadata", {{"rating", 4}}}});
  const auto* first = Description()->FirstChildElement("xmp:Rating");
  EXPECT_STREQ(first->GetText(), "2");
  EXPECT_STREQ(first->NextSiblingElement("xmp:Rating")->GetText(), "4");
}

TEST_F(XmpMetadataTest, EditsTheDefaultPacketOfANewDocument) {
  const std::string packet = GetDocumentXmp();
  ASSERT_FALSE(packet.empty());
  EXPECT_TRUE(WriteXAP(packet, {{"metadata", {{"author", {"Ann"}}}}}));
  EXPECT_STREQ(Description()->FirstChildElement("dc:creator")->FirstChildElement("rdf:Seq")->FirstChildElement("rdf:li")
                   ->GetText(),
               "Ann");
  // The prefix must be declared even though this edit writes only dc:creator.
  EXPECT_STREQ(Description()->Attribute("xmlns:photoshop"), "http://ns.adobe.com/photoshop/1.0/");
  EXPECT_EQ(GetDocumentXmp(), doc.Doc().xmpPacket);
  // A failed read gives an empty string and no other sign of the error.
  kit.App().FaultInjection().Fail(kAIDocumentSuite, "GetDocumentXAP", kBadParameterErr);
  EXPECT_EQ(GetDocumentXmp(), "");
}

}  // namespace
