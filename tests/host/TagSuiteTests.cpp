// Art tags: an ordered list of (name, type, value) per art.
#include <cstdlib>
#include <cstring>

#include "HostTest.h"
#include "suites/UnicodeStringSuite.h"
#include "text/Utf.h"

namespace host_tests {
namespace {

// "t0", "t1", ...: built by appending, which GCC 12 does not misread as an
// overlapping copy the way it does "t" + std::string.
std::string NumberedName(size_t i, const char* prefix = "t") {
  std::string name = prefix;
  name += std::to_string(i);
  return name;
}

class TagSuiteTest : public HostTest {
 protected:
  DocumentBuilder doc{app};
  AIArtHandle path = doc.AddRect(doc.FirstLayer(), {0, 10, 10, 0}, "P");

  std::vector<std::string> Names() {
    ai_int32 count = 0;
    EXPECT_EQ(tags->CountTags(path, &count), kNoErr);
    std::vector<std::string> names;
    for (ai_int32 i = 0; i < count; ++i) {
      const char* name = nullptr;
      EXPECT_EQ(tags->GetNthTag(path, i, &name), kNoErr);
      names.push_back(name);
    }
    return names;
  }
  // The name as GetNthTag hands it out: a pointer into the art's own list.
  const char* HandedOutName(const char* name) {
    for (size_t i = 0; i < Names().size(); ++i) {
      const char* handed = nullptr;
      if (tags->GetNthTag(path, static_cast<ai_int32>(i), &handed) == kNoErr && std::strcmp(handed, name) == 0) {
        return handed;
      }
    }
    ADD_FAILURE() << "no tag " << name;
    return name;
  }
  std::string Value(const char* name, const char* type = kAITagTypeString) {
    AIUnicodeStringRef value = String("untouched");
    tags->GetTag(path, name, type, value);
    return Text(value);
  }
};

TEST_F(TagSuiteTest, TagsKeepTheOrderTheyWereFirstSetIn) {
  EXPECT_EQ(tags->SetTag(path, "b", "string", "1"), kNoErr);
  EXPECT_EQ(tags->SetTag(path, "a", "string", "2"), kNoErr);
  EXPECT_EQ(tags->SetTag(path, "c", "string", "3"), kNoErr);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c"}));
}

// Short values are checked for UTF-8 by word loads that overlap: a stray
// byte anywhere in a value of any short length still reads as U+FFFD.
TEST_F(TagSuiteTest, AnInvalidByteAnywhereInAShortValueReadsAsReplacement) {
  for (size_t length = 1; length <= 17; ++length) {
    for (size_t at = 0; at < length; ++at) {
      std::string value(length, 'v');
      value[at] = '\xff';
      std::string expected = value;
      expected.replace(at, 1, "\xEF\xBF\xBD");
      tags->SetTag(path, "t", "string", value.c_str());
      EXPECT_EQ(Value("t"), expected) << "length " << length << ", at " << at;
    }
  }
  tags->SetTag(path, "t", "string", "caf\xC3\xA9");
  EXPECT_EQ(Value("t"), "caf\xC3\xA9");
}

// A copy of the art takes its values as they are: an invalid one still
// reads as U+FFFD there, a valid one byte for byte.
TEST_F(TagSuiteTest, ACopiedArtReadsItsValuesAsTheOriginalDoes) {
  const std::vector<std::string> values{"ok", std::string(15, 'v') + "\xff", std::string(14, 'v') + "\xff",
                                        "caf\xC3\xA9", std::string(40, 'w') + "\xC3"};
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(tags->SetTag(path, NumberedName(i).c_str(), "string", values[i].c_str()), kNoErr);
  }
  AIArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(path, kPlaceAboveAll, nullptr, &copy), kNoErr);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string name = NumberedName(i);
    const std::string original = Value(name.c_str());
    AIUnicodeStringRef value = String();
    ASSERT_EQ(tags->GetTag(copy, name.c_str(), "string", value), kNoErr);
    EXPECT_EQ(Text(value), original) << name;
    EXPECT_EQ(original.find('\xff'), std::string::npos) << name;
  }
  EXPECT_EQ(Value("t0"), "ok");
  EXPECT_EQ(Value("t3"), "caf\xC3\xA9");
  EXPECT_EQ(Value("t1"), std::string(15, 'v') + "\xEF\xBF\xBD");
}

TEST_F(TagSuiteTest, SettingAnExistingNameKeepsItsPlaceAndTakesTheNewTypeAndValue) {
  tags->SetTag(path, "b", "string", "1");
  tags->SetTag(path, "a", "string", "2");
  EXPECT_EQ(tags->SetTag(path, "b", "integer", "9"), kNoErr);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(Value("b", "integer"), "9");
  AIUnicodeStringRef value = String("untouched");
  EXPECT_EQ(tags->GetTag(path, "b", "string", value), kBadParameterErr) << "another type";
  EXPECT_EQ(Text(value), "untouched");
}

// A value is read only under its own type, byte for byte: no prefix, no
// longer text, whatever the lengths, also for a type given at the very end
// of a page of memory.
TEST_F(TagSuiteTest, AValueIsReadOnlyUnderItsExactType) {
  struct Case {
    const char* stored;
    const char* asked;
    bool read;
  };
  const Case cases[] = {
      {"string", "string", true},     {"string", "strin", false},   {"string", "strings", false},
      {"string", "String", false},    {"string", "", false},        {"", "", true},
      {"", "s", false},               {"seven77", "seven77", true}, {"seven77", "seven7", false},
      {"eight888", "eight888", true}, {"eight888", "eight88", false},
      {"a type longer than sixteen bytes", "a type longer than sixteen bytes", true},
      {"a type longer than sixteen bytes", "a type longer than sixteen byte", false},
  };
  // By a name of the caller's own and by the name GetNthTag handed out.
  for (bool handedOut : {false, true}) {
    for (const Case& c : cases) {
      tags->SetTag(path, "t", c.stored, "v");
      const char* name = handedOut ? HandedOutName("t") : "t";
      AIUnicodeStringRef value = String("untouched");
      EXPECT_EQ(tags->GetTag(path, name, c.asked, value), c.read ? kNoErr : kBadParameterErr)
          << c.stored << " / " << c.asked << (handedOut ? ", handed-out name" : "");
      EXPECT_EQ(Text(value), c.read ? "v" : "untouched") << c.stored << " / " << c.asked;
    }
    constexpr size_t kPage = 4096;
    auto* pages = static_cast<char*>(std::aligned_alloc(kPage, 2 * kPage));
    tags->SetTag(path, "t", "string", "v");
    const char* name = handedOut ? HandedOutName("t") : "t";
    for (const char* asked : {"string", "strin"}) {
      char* atEnd = pages + kPage - (std::strlen(asked) + 1);
      std::strcpy(atEnd, asked);
      AIUnicodeStringRef value = String("untouched");
      EXPECT_EQ(tags->GetTag(path, name, atEnd, value), std::strlen(asked) == 6 ? kNoErr : kBadParameterErr)
          << asked;
    }
    std::free(pages);
  }
}

// Values read by handed-out names into one string, one after another: each
// reads the same as bytes (NUL-terminated), as UTF-16 and after a change of
// the string, whatever the string held before (a short value after a long
// one and back, an invalid one between), and stays the string's own when
// the tag changes.
TEST_F(TagSuiteTest, AValueReadIntoAStringIsThatStringsTextInEveryForm) {
  const auto* strings = Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  const std::vector<std::pair<std::string, std::string>> values{
      {"", ""},
      {"a", "a"},
      {std::string(40, 'w'), std::string(40, 'w')},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {std::string(15, 'f'), std::string(15, 'f')},
      {std::string(13, 'e') + "\xC3\xA9", std::string(13, 'e') + "\xC3\xA9"},
      {std::string(14, 'x') + "\xff", std::string(14, 'x') + "\xEF\xBF\xBD"},
      {std::string(16, 's'), std::string(16, 's')},
      {"b", "b"},
  };
  for (size_t i = 0; i < values.size(); ++i) {
    ASSERT_EQ(tags->SetTag(path, NumberedName(i).c_str(), "string", values[i].first.c_str()), kNoErr);
  }
  AIUnicodeStringRef value = String("what it held before");
  AIUnicodeStringRef copy = String();
  AIUnicodeStringRef bang = String("!");
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string name = NumberedName(i);
    const std::string& expected = values[i].second;
    ASSERT_EQ(tags->GetTag(path, HandedOutName(name.c_str()), "string", value), kNoErr) << name;
    const char* bytes = nullptr;
    size_t length = 0;
    ASSERT_EQ(strings->GetAsBytes(value, kAIUTF8CharacterEncoding, &bytes, &length), kNoErr);
    EXPECT_EQ(std::string(bytes, length), expected) << name;
    EXPECT_EQ(bytes[length], '\0') << name;
    const uint16_t* units = nullptr;
    ASSERT_EQ(strings->GetUTF16(value, &units, &length), kNoErr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(units), length), hostapp::Utf8ToUtf16(expected))
        << name;
    ASSERT_EQ(strings->Assign(copy, value), kNoErr);
    ASSERT_EQ(tags->GetTag(path, HandedOutName(name.c_str()), "string", value), kNoErr);
    ASSERT_EQ(strings->Append(value, bang), kNoErr);
    ASSERT_EQ(strings->GetAsBytes(value, kAIUTF8CharacterEncoding, &bytes, &length), kNoErr);
    EXPECT_EQ(std::string(bytes, length), expected + "!") << name;
    EXPECT_EQ(Text(copy), expected) << name;
  }
  ASSERT_EQ(tags->GetTag(path, HandedOutName("t1"), "string", value), kNoErr);
  ASSERT_EQ(tags->SetTag(path, "t1", "string", "changed"), kNoErr);
  EXPECT_EQ(Text(value), "a");
  EXPECT_EQ(Value("t1"), "changed");
}

TEST_F(TagSuiteTest, RemovingATagShiftsTheLaterOnesDown) {
  for (const char* name : {"t0", "t1", "t2", "t3"}) tags->SetTag(path, name, "string", name);
  EXPECT_EQ(tags->RemoveTag(path, "t1"), kNoErr);
  EXPECT_EQ(Names(), (std::vector<std::string>{"t0", "t2", "t3"}));
  const char* name = "untouched";
  EXPECT_EQ(tags->GetNthTag(path, 3, &name), kNotFoundErr);
  EXPECT_EQ(tags->GetNthTag(path, -1, &name), kNotFoundErr);
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(tags->RemoveTag(path, "t1"), kNotFoundErr);
}

// Long tag lists are found through a name index: it must follow every
// edit, direct appends of the model included.
TEST_F(TagSuiteTest, ManyTagsStayFindableThroughSetsRemovalsAndAppends) {
  constexpr int kCount = 300;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = NumberedName(static_cast<size_t>(i), "n");
    ASSERT_EQ(tags->SetTag(path, name.c_str(), "string", name.c_str()), kNoErr);
  }
  EXPECT_EQ(tags->SetTag(path, "n7", "string", "seven"), kNoErr);
  EXPECT_EQ(tags->RemoveTag(path, "n3"), kNoErr);                           // from the middle
  EXPECT_EQ(tags->RemoveTag(path, NumberedName(kCount - 1, "n").c_str()), kNoErr);  // the last
  doc.Model(path).tags.push_back(hostapp::ArtTag{"direct", "string", "appended"});
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), static_cast<size_t>(kCount - 1));
  EXPECT_EQ(names[3], "n4");
  EXPECT_EQ(names.back(), "direct");
  EXPECT_EQ(Value("n7"), "seven");
  EXPECT_EQ(Value("n4"), "n4");
  EXPECT_EQ(Value("direct"), "appended");
  EXPECT_EQ(Value("n3"), "untouched");
  EXPECT_EQ(tags->RemoveTag(path, "n3"), kNotFoundErr);
  // A name handed out by GetNthTag finds its own tag.
  const char* name = nullptr;
  ASSERT_EQ(tags->GetNthTag(path, 10, &name), kNoErr);
  EXPECT_EQ(Value(name), "n11");
}

TEST_F(TagSuiteTest, ValuesAreUtf8TextAndAnEmptyValueIsAValue) {
  tags->SetTag(path, "greek", "string", "\xce\xb1\xce\xb2");
  tags->SetTag(path, "empty", "string", "");
  EXPECT_EQ(Value("greek"), "\xce\xb1\xce\xb2");
  EXPECT_EQ(Value("empty"), "");
  AIUnicodeStringRef value = String();
  EXPECT_EQ(tags->GetTag(path, "missing", "string", value), kNotFoundErr);
}

TEST_F(TagSuiteTest, BadArgumentsAreRefused) {
  EXPECT_EQ(tags->SetTag(path, nullptr, "string", "v"), kBadParameterErr);
  EXPECT_EQ(tags->SetTag(path, "", "string", "v"), kBadParameterErr);
  EXPECT_EQ(tags->SetTag(path, "n", nullptr, "v"), kBadParameterErr);
  EXPECT_EQ(tags->SetTag(path, "n", "string", nullptr), kBadParameterErr);
  EXPECT_EQ(tags->CountTags(path, nullptr), kBadParameterErr);
  tags->SetTag(path, "n", "string", "v");
  EXPECT_EQ(tags->GetTag(path, "n", "string", nullptr), kBadParameterErr);
  EXPECT_EQ(Names(), (std::vector<std::string>{"n"}));
}

TEST_F(TagSuiteTest, TheFixtureStoresTagsInThePluginsForm) {
  EXPECT_EQ(DocumentBuilder::TagName("abc"), "_v_tag_ca659850");
  EXPECT_EQ(DocumentBuilder::TagName(""), "_v_tag_80000000");
  doc.Tag(path, "abc");
  EXPECT_EQ(Names(), (std::vector<std::string>{"_v_tag_ca659850"}));
  EXPECT_EQ(Value("_v_tag_ca659850"), "abc");
}

}  // namespace
}  // namespace host_tests
