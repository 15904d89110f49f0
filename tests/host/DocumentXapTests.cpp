// The document's XMP packet: a new document's default, set and cleared
// through the Document suite, kept by the native format.
#include "HostTest.h"

#include <unistd.h>

#include <filesystem>

#include "files/NativeDocument.h"
#include "files/NativeFormat.h"

namespace host_tests {
namespace {

class DocumentXapTest : public HostTest {
 protected:
  // Reads the packet back through the suite, so it shows what a plug-in would see. A null answer
  // becomes "(null)", because building a std::string from a null pointer is undefined; it also
  // keeps null apart from the empty packet.
  std::string Packet() {
    const char* xap = nullptr;
    EXPECT_EQ(documentInfo->GetDocumentXAP(&xap), kNoErr);
    return xap != nullptr ? xap : "(null)";
  }
  DocumentBuilder doc{app};
};

TEST_F(DocumentXapTest, ANewDocumentDeclaresTheMetadataPrefixesInsideAnXpacket) {
  const std::string packet = Packet();
  // Searching backwards from position 0 can match at index 0 alone, so this is a starts-with test.
  EXPECT_EQ(packet.rfind("<?xpacket begin=", 0), 0u);
  // The closing instruction is 19 characters long, counting the quotes but not their backslashes.
  EXPECT_EQ(packet.substr(packet.size() - 19), "<?xpacket end=\"w\"?>");
  for (const char* part : {"<x:xmpmeta", "<rdf:RDF", "<rdf:Description", "xmlns:dc=", "xmlns:photoshop=",
                           "xmlns:xmp=", "xmlns:xmpRights=", "</x:xmpmeta>"})
    EXPECT_NE(packet.find(part), std::string::npos) << part;
}

TEST_F(DocumentXapTest, SetReplacesThePacketAndNoPacketEmptiesIt) {
  EXPECT_EQ(documentInfo->SetDocumentXAP("<x:xmpmeta/>"), kNoErr);
  EXPECT_EQ(Packet(), "<x:xmpmeta/>");
  EXPECT_EQ(documentInfo->SetDocumentXAP(nullptr), kNoErr);
  EXPECT_EQ(Packet(), "");
  EXPECT_EQ(documentInfo->GetDocumentXAP(nullptr), kBadParameterErr);

  // Building another document makes it the current one, so Packet now reads the new document and
  // not the emptied one.
  DocumentBuilder other(app);
  EXPECT_EQ(Packet(), hostapp::DefaultXmpPacket());  // each document has its own
}

TEST_F(DocumentXapTest, TheNativeFormatKeepsAChangedPacket) {
  // The process id keeps test processes that run side by side from writing the same file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("xap-" + std::to_string(getpid()) + ".ai")).string();
  std::string reason;
  // One round has a two-byte UTF-8 character, the other an empty packet. The empty one must come
  // back empty and not turn into the default.
  for (const std::string& packet : {std::string("<x:xmpmeta>\xC3\xA9</x:xmpmeta>"), std::string()}) {
    ASSERT_EQ(documentInfo->SetDocumentXAP(packet.c_str()), kNoErr);
    ASSERT_TRUE(hostapp::WriteNativeDocument(doc.Doc(), path, reason)) << reason;
    auto read = hostapp::ReadNativeDocument(path, reason);
    ASSERT_TRUE(read) << reason;
    EXPECT_EQ(read->xmpPacket, packet);
  }
  // A default packet is left out of the JSON, so a missing "xmp" key has to stay distinct from one
  // that holds an empty packet.
  doc.Doc().xmpPacket = hostapp::DefaultXmpPacket();
  EXPECT_FALSE(hostapp::NativeDocumentJson(doc.Doc()).contains("xmp"));
  std::filesystem::remove(path);
}

TEST_F(DocumentXapTest, AFailedSetKeepsThePacket) {
  app.FaultInjection().Fail(kAIDocumentSuite, "SetDocumentXAP");
  EXPECT_EQ(documentInfo->SetDocumentXAP("x"), kInjectedFaultErr);
  EXPECT_EQ(Packet(), hostapp::DefaultXmpPacket());
}

}  // namespace
}  // namespace host_tests
