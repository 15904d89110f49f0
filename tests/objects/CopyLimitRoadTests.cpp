// Commands that copy a whole art or layer once: past 100,000 new art (the
// copy counted with all it holds) they are refused before the copy, with
// the document as it was.
#include "ObjectRoad.h"

namespace objects_test {
namespace {

class CopyLimit : public ObjectRoad {};

TEST_F(CopyLimit, OneCopyPastTheNewArtLimitChangesNothing) {
  struct Row {
    const char* command;
    json payload;
    bool wholeLayer = false;  // the layer's own group is copied too
  };
  const Row rows[] = {
      {"copyToDictionary", {{"tagSearch", "x"}}},
      {"editLayer", {{"mode", "duplicate"}, {"layerNumber", 1}}, true},
  };
  for (const Row& row : rows) {
    for (const long copied : {100000L, 100001L}) {
      SCOPED_TRACE(std::string(row.command) + " of " + std::to_string(copied));
      host.App().Documents().Close(&doc->Doc());  // the documents are large
      doc = std::make_unique<DocumentBuilder>(host.App());
      AIArtHandle group = doc->AddGroup(doc->FirstLayer());
      doc->Tag(group, "x");
      for (long i = row.wholeLayer ? 2 : 1; i < copied; ++i) doc->AddRect(group, {0, 10, 10, 0});
      // What the command changes: the group's stored copy, or one more layer.
      auto made = [&] {
        const auto& dictionary = doc->Model(group).dictionary;
        return (dictionary ? dictionary->entries.size() : 0) + doc->Doc().LayersInOrder().size();
      };
      const auto madeBefore = made();
      const size_t artBefore = doc->DocumentOrderNames().size();
      const json reply = Panel(row.command, row.payload);
      if (copied > 100000) {
        EXPECT_EQ(reply["error"], "Too many copies: more than 100000 new art");
        EXPECT_EQ(made(), madeBefore);
        EXPECT_EQ(doc->DocumentOrderNames().size(), artBefore);
      } else {
        EXPECT_FALSE(reply.contains("error")) << reply;
        EXPECT_NE(made(), madeBefore);
      }
    }
  }
}

}  // namespace
}  // namespace objects_test
