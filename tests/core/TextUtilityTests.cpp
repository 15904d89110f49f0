// Percent-encoding, tag text extraction and colour XML of the panel events.
#include <gtest/gtest.h>

#include "KitSuites.h"
#include "core/ReplyEvents.h"
#include "core/TextUtilities.h"

// Blanks, percent signs and the bytes of non-ASCII characters become lower-case hex, one escape
// for each UTF-8 byte. Markup characters and commas pass unchanged.
TEST(TextUtilities, PercentEncode) {
  testing_support::KitSuites kit;
  const std::pair<std::string, std::string> cases[] = {
      {"a b%\xC3\xA9", "a%20b%25%c3%a9"},
      {"<&,", "<&,"},
      {"\xE2\x82\xAC", "%e2%82%ac"},              // U+20AC, three bytes
      {"\xF0\x9F\x98\x80", "%f0%9f%98%80"},       // U+1F600: one four-byte sequence
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) {
    EXPECT_EQ(PercentEncode(ai::UnicodeString(text)).as_UTF8(), encoded) << text;
  }
}

// The text runs from the opening tag to the closing tag, or to the end if none follows. A closing
// tag before the opening one is ignored, and only a missing opening tag gives "no_match".
TEST(TextUtilities, ExtractTagText) {
  testing_support::KitSuites kit;
  const std::pair<std::string, std::string> cases[] = {
      {"<payload>x</payload>", "x"},
      {"head<payload>a<b/></payload>tail", "a<b/>"},
      {"no element", "no_match"},
      {"<payload>x", "x"},
      {"</payload><payload>rest", "rest"},
      {"<payload></payload>", ""},
  };
  for (const auto& [text, inner] : cases) {
    EXPECT_EQ(ExtractTagText(ai::UnicodeString(text), ai::UnicodeString("payload")).as_UTF8(), inner) << text;
  }
}

// Alpha comes first and stays a fraction, while colours are scaled by 255 and cut off: 0.5 gives
// 127.5, written as 127.
TEST(TextUtilities, FormatColorXml) {
  EXPECT_EQ(FormatColorXml({1, 0.5, 0.25, 1}),
            "<color><alpha>1</alpha><red>127</red><green>63</green><blue>255</blue></color>");
  EXPECT_EQ(FormatColorXml({0.123456789, 0, 0, 0}),
            "<color><alpha>0.123457</alpha><red>0</red><green>0</green><blue>0</blue></color>");
}
