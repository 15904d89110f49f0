// Art dictionaries: integer, string and art entries, reference counted.
#include "HostTest.h"

#include "model/ArtNames.h"

namespace host_tests {
namespace {

// Checks the dictionaries attached to art, mostly through the suite and once on the model's own
// copy function. The fixture builds a group with one child and a separate piece of art beside it,
// so a test can dispose of the group while the other art remains. DictionaryOf returns a counted
// reference that the test gives back with Release. Entries are set and read under keys made from
// texts, and an art entry is stored as a copy that can be placed again as new art.
class DictionaryTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AIArtHandle group = doc.AddGroup(doc.FirstLayer(), "G");
  // Members are initialised in the order they are declared, so group must stay above inner, which
  // is created inside it.
  AIArtHandle inner = doc.AddRect(group, {0, 10, 10, 0}, "inner");
  AIArtHandle other = doc.AddRect(doc.FirstLayer(), {20, 10, 30, 0}, "other");

  AIDictionaryRef DictionaryOf(AIArtHandle art) {
    AIDictionaryRef dictionary = nullptr;
    // The parameter hides the fixture's suite pointer of the same name, hence the explicit this.
    EXPECT_EQ(this->art->GetDictionary(art, &dictionary), kNoErr);
    return dictionary;
  }
};

TEST_F(DictionaryTest, AnArtHasADictionaryOnceOneWasAskedFor) {
  // Starting from true shows that the call really wrote false.
  AIBoolean has = true;
  EXPECT_EQ(art->HasDictionary(other, &has), kNoErr);
  EXPECT_FALSE(has);
  AIDictionaryRef dictionary = DictionaryOf(other);
  EXPECT_EQ(art->HasDictionary(other, &has), kNoErr);
  EXPECT_TRUE(has);
  EXPECT_EQ(DictionaryOf(other), dictionary) << "the same dictionary every time";
  // DictionaryOf was called twice, so two releases succeed and the third is refused. The art still
  // keeps its dictionary at that point, which is why AddRef works again afterwards.
  EXPECT_EQ(dictionaries->Release(dictionary), kNoErr);
  EXPECT_EQ(dictionaries->Release(dictionary), kNoErr);
  EXPECT_EQ(dictionaries->Release(dictionary), kBadParameterErr) << "released more often than got";
  EXPECT_EQ(dictionaries->AddRef(dictionary), kNoErr);
  EXPECT_EQ(dictionaries->Release(dictionary), kNoErr);
}

TEST_F(DictionaryTest, CopiesSharePaintEntriesUntilOneChanges) {
  hostapp::Dictionary original;
  hostapp::DictionaryPaint paint;
  paint.fill.color = {hostapp::ColorKind::Gray, {0.5}};
  original.entries["sclr"] = paint;
  const auto copy = hostapp::CopyDictionary(original);
  EXPECT_EQ(copy->entries, original.entries);
  // Edit gives the copy a paint of its own before the change. Without that, the original's 0.5
  // would turn into 0.25 as well.
  std::get<hostapp::PaintEntry>(copy->entries.at("sclr")).Edit().color() = {hostapp::ColorKind::Gray, {0.25}};
  EXPECT_EQ(std::get<hostapp::PaintEntry>(original.entries.at("sclr"))->fill.color.values[0], 0.5) << "the original keeps its paint";
  EXPECT_EQ(std::get<hostapp::PaintEntry>(copy->entries.at("sclr"))->fill.color.values[0], 0.25);
  EXPECT_NE(copy->entries, original.entries);
}

TEST_F(DictionaryTest, IntegerAndStringEntries) {
  AIDictionaryRef d = DictionaryOf(other);
  const AIDictKey number = dictionaries->Key("AdobeImageMap");
  const AIDictKey url = dictionaries->Key("AdobeURL");
  // Equal texts give the same key, so a key can be made anew at each call and need not be kept.
  EXPECT_EQ(dictionaries->Key("AdobeURL"), url);
  EXPECT_NE(number, url);
  EXPECT_FALSE(dictionaries->IsKnown(d, number));

  EXPECT_EQ(dictionaries->SetIntegerEntry(d, number, 2), kNoErr);
  EXPECT_EQ(dictionaries->SetStringEntry(d, url, "https://example.invalid/\xc3\xa9"), kNoErr);
  ai_int32 value = 0;
  const char* text = nullptr;
  EXPECT_EQ(dictionaries->GetIntegerEntry(d, number, &value), kNoErr);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(dictionaries->GetStringEntry(d, url, &text), kNoErr);
  EXPECT_STREQ(text, "https://example.invalid/\xc3\xa9");
  EXPECT_TRUE(dictionaries->IsKnown(d, url));

  // The value 77 must survive both failures below: an entry of the wrong type and a missing one.
  value = 77;
  EXPECT_EQ(dictionaries->GetIntegerEntry(d, url, &value), kBadParameterErr) << "a string entry";
  EXPECT_EQ(dictionaries->GetIntegerEntry(d, dictionaries->Key("missing"), &value), kNotFoundErr);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(dictionaries->DeleteEntry(d, url), kNoErr);
  EXPECT_EQ(dictionaries->DeleteEntry(d, url), kNotFoundErr);
  EXPECT_FALSE(dictionaries->IsKnown(d, url));
  EXPECT_EQ(dictionaries->SetIntegerEntry(d, nullptr, 1), kBadParameterErr);
  EXPECT_EQ(dictionaries->Key(nullptr), nullptr);
  EXPECT_EQ(dictionaries->Release(d), kNoErr);
}

TEST_F(DictionaryTest, AnArtEntryIsACopyOfTheArtAsItWasAndPlacesAsNewArt) {
  doc.Tag(inner, "kept");
  AIDictionaryRef d = DictionaryOf(other);
  const AIDictKey key = dictionaries->Key("com.zavik.TeskUtils_Tag");
  ASSERT_EQ(dictionaries->SetArtEntry(d, key, group), kNoErr);

  // Later changes to the art do not reach the stored copy.
  doc.Name(inner, "renamed");
  // This disposes of inner along with its group, so whatever is placed below can only come from
  // the stored copy.
  ASSERT_EQ(art->DisposeArt(group), kNoErr);

  AIArtHandle placed = nullptr;
  ASSERT_EQ(dictionaries->PlaceArtEntry(d, key, kPlaceAbove, other, &placed), kNoErr);
  const hostapp::Art& copy = doc.Model(placed);
  // Placing above other puts the copy beside it, under the same parent, here the first layer's
  // group.
  EXPECT_EQ(copy.parent, &doc.Model(doc.LayerGroup(doc.FirstLayer())));
  EXPECT_EQ(copy.name, "G");
  ASSERT_EQ(copy.children.size(), 1u);
  // The copy was stored after the tag was set and before the renaming, so it has the tag and the
  // old name.
  EXPECT_EQ(copy.children[0]->name, "inner");
  EXPECT_EQ(copy.children[0]->tags.size(), 1u);
  EXPECT_TRUE(art->ValidArt(placed, true));
  EXPECT_NE(copy.uuid, std::nullopt);

  AIArtHandle again = nullptr;
  ASSERT_EQ(dictionaries->PlaceArtEntry(d, key, kPlaceBelow, other, &again), kNoErr);
  EXPECT_NE(again, placed) << "each placement is a new copy";
  // Every placement gets its own uuid, so two copies of the same entry can be told apart.
  EXPECT_NE(doc.Model(again).uuid, copy.uuid);
  EXPECT_EQ(dictionaries->Release(d), kNoErr);
}

TEST_F(DictionaryTest, ArtEntriesRefuseLayersAndOtherEntriesAreNoArt) {
  AIDictionaryRef d = DictionaryOf(other);
  // A layer's own group is refused, although an ordinary group can be stored.
  EXPECT_EQ(dictionaries->SetArtEntry(d, dictionaries->Key("layer"), doc.LayerGroup(doc.FirstLayer())),
            kBadParameterErr);
  dictionaries->SetIntegerEntry(d, dictionaries->Key("n"), 1);
  AIArtHandle placed = nullptr;
  EXPECT_EQ(dictionaries->PlaceArtEntry(d, dictionaries->Key("n"), kPlaceAbove, other, &placed), kBadParameterErr);
  EXPECT_EQ(dictionaries->PlaceArtEntry(d, dictionaries->Key("none"), kPlaceAbove, other, &placed), kNotFoundErr);
  dictionaries->SetArtEntry(d, dictionaries->Key("art"), inner);
  // The layer is locked only after the entry is stored, so the refusal below comes from placing
  // into it.
  doc.LockLayer(doc.FirstLayer());
  EXPECT_EQ(dictionaries->PlaceArtEntry(d, dictionaries->Key("art"), kPlaceAbove, other, &placed), kArtLockedErr);
  // None of the three refused placements wrote to the result.
  EXPECT_EQ(placed, nullptr);
  EXPECT_EQ(dictionaries->Release(d), kNoErr);
}

TEST_F(DictionaryTest, AHeldDictionaryOutlivesItsArt) {
  AIDictionaryRef d = DictionaryOf(inner);
  dictionaries->SetStringEntry(d, dictionaries->Key("k"), "v");
  // Disposing of the group takes inner with it. The reference held in d keeps the dictionary and
  // its string readable.
  ASSERT_EQ(art->DisposeArt(group), kNoErr);
  const char* text = nullptr;
  EXPECT_EQ(dictionaries->GetStringEntry(d, dictionaries->Key("k"), &text), kNoErr);
  EXPECT_STREQ(text, "v");
  EXPECT_EQ(dictionaries->Release(d), kNoErr);
}

TEST_F(DictionaryTest, AStaleOrUnknownDictionaryIsAnError) {
  // This value was never handed out as a reference, so the suite has to recognise it as unknown
  // before reading anything through it.
  AIDictionaryRef never = reinterpret_cast<AIDictionaryRef>(0xbad);
  ai_int32 value = 0;
  EXPECT_EQ(dictionaries->GetIntegerEntry(never, dictionaries->Key("k"), &value), kStaleHandleErr);
  EXPECT_EQ(dictionaries->Release(never), kStaleHandleErr);
  // IsKnown returns no error code, so an unknown dictionary simply knows no key.
  EXPECT_FALSE(dictionaries->IsKnown(never, dictionaries->Key("k")));
}

}  // namespace
}  // namespace host_tests
