// What files written by other programs showed when opened: each case is a
// few bytes that once gave the wrong text or no document at all.
#include <gtest/gtest.h>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphStyle.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// Braces always balance: a depth of 2 around "x" gives "{{x}}".
std::string Nested(int32_t ADepth, const std::string& AInner) {
  return std::string(static_cast<size_t>(ADepth), '{') + AInner +
         std::string(static_cast<size_t>(ADepth), '}');
}

TEST(RtfRealFilesTest, SmallReproductionsGiveTheirText) {
  const struct {
    // Names what once went wrong and is printed when the row fails; it is not an error the reader
    // is expected to report.
    const char* Fault;
    std::string Rtf;
    // A field shows its code between U+0013 and U+0015, then its result. In a symbol font a byte
    // becomes 0xF000 plus its value, so \'b7 gives U+F0B7. The same number written outside such a
    // font, 61623, falls back to the plain character U+00B7.
    const char16_t* Text;
  } cases[] = {
      {"a parameter beyond 32 bits rejected the file",
       "{\\rtf1 \\fs12345678901 a\\li-99999999999 b}", u"ab"},
      {"groups named without \\* leaked their content",
       "{\\rtf1 {\\generator Riched20 10.0;}{\\themedata 0102ff}{\\colorschememapping 3c3f}"
       "{\\datastore 0105}{\\latentstyles\\lsdstimax376{\\lsdlockedexcept Normal;}}a}",
       u"a"},
      {"a list group out of place leaked its level text and name",
       "{\\rtf1 a{\\list\\listid5{\\listlevel{\\leveltext\\'01x;}}{\\listname L;}}b}", u"ab"},
      {"a list table in a field result leaked into the result",
       "{\\rtf1 {\\field{\\*\\fldinst EQ}{\\fldrslt {\\listtable{\\list{\\listname L;}}}1}}}",
       u"\u0013EQ\u00151"},
      {"hyphens were lost or flattened", "{\\rtf1 a\\_b\\-c}", u"a\u2011b\u00ADc"},
      {"Japanese Mac text by code page",
       "{\\rtf1\\ansi\\ansicpg10001 \\'82\\'b1\\'82\\'f1\\'82\\'c9\\'82\\'bf\\'82\\'cd}",
       u"\u3053\u3093\u306B\u3061\u306F"},
      {"Japanese Mac text by character set",
       "{\\rtf1{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0 \\'82\\'b1\\'82\\'f1}", u"\u3053\u3093"},
      {"the font's code page loses to its character set",
       "{\\rtf1{\\fonttbl{\\f0\\fcharset128\\cpg65001 Gothic;}}\\f0 "
       "\\'e4\\'b8\\'ad\\'e5\\'9c\\'8b}",
       u"\u4E2D\u570B"},
      {"an unpaired high surrogate", "{\\rtf1 a\\u-10240?b}", u"a\uFFFDb"},
      {"an unpaired low surrogate", "{\\rtf1 \\u-8694?x}", u"\uFFFDx"},
      {"a high surrogate before a group", "{\\rtf1 \\u-10179?{x}}", u"\uFFFDx"},
      {"a surrogate pair", "{\\rtf1 \\u-10179?\\u-8694?}", u"\U0001F60A"},
      {"a surrogate pair with escaped fallbacks", "{\\rtf1 \\uc2\\u-10179\\'3f\\'3f\\u-8694??}",
       u"\U0001F60A"},
      {"\\uc between the halves of a surrogate pair broke the pair",
       "{\\rtf1 \\uc0 \\u55349\\uc1 \\u56390\\'3f}", u"\U0001D446"},
      {"line ends written as characters went into the text as paragraph marks",
       "{\\rtf1 a\\u13\\'0db\\'0d\\'0ac\\u10?d"
       "{\\field{\\*\\fldinst EQ}{\\fldrslt e\\u13\\'0d}}}",
       u"abcd\u0013EQ\u0015e"},
      {"other stray control characters went into the text as garbage",
       "{\\rtf1 a\\'00b\\u1?c\\'1bd\\tab e\\line f\\column g}", u"abcd\te\u000Bf\u000Eg"},
      {"an associated font's code page took a symbol font's glyph for a letter",
       "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f6\\fcharset2 Wingdings;}{\\f8 Wingdings;}}\\f0 x"
       "{\\hich\\af6\\loch\\f6\\dbch\\af8\\loch \\u61514\\'3f}\\u61514?}",
       u"x\uF04AJ"},
      {"plain bytes after a bare \\loch took the code page of the font set last",
       "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f6\\fcharset2 Wingdings;}{\\f8 Wingdings;}}\\f0 x"
       "{\\hich\\af6\\loch\\f6\\dbch\\af8\\loch ab}c}",
       u"x\uF061\uF062c"},
      {"double-byte text after a bare \\dbch took the low font's code page",
       "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset128 Gothic;}}\\f0 "
       "{\\dbch\\af1\\loch\\f0 a\\dbch \\'82\\'a0}}",
       u"a\u3042"},
      {"a bare \\loch without a low font in use keeps the code page",
       "{\\rtf1{\\fonttbl{\\f0\\fcharset128 Gothic;}}\\f0\\loch \\'82\\'a0}", u"\u3042"},
      {"symbol fonts keep their glyph numbers",
       "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset2 Symbol;}}\\f0 x{\\f1 \\'b7 a\\u61623?}"
       "\\u61623?}",
       u"x\uF0B7\uF020\uF061\uF0B7\u00B7"},
      {"real files nest thousands of groups deep", "{\\rtf1 " + Nested(10000, "x") + "}", u"x"},
  };
  for (const auto& c : cases) {
    const TRtfDocument document = ReadRtf(c.Rtf);
    // A reading error ends the whole test, and the rows after it do not run; a wrong text below
    // lets the loop go on.
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Fault;
    EXPECT_EQ(ToUtf8(document.Text()), ToUtf8(String(c.Text))) << c.Fault;
  }
}

// The glyph numbers of a symbol font are drawn with that font (or one
// substituted for it): its name must stay on the text.
TEST(RtfRealFilesTest, SymbolTextKeepsItsFont) {
  const TRtfDocument document =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fnil\\fcharset2 Symbol;}}\\f0 x{\\f1 abg}}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  // The letters a, b and g are 0x61, 0x62 and 0x67, so they are looked up as U+F061, U+F062 and
  // U+F067.
  EXPECT_EQ(ToUtf8(document.Character(u"\uF061\uF062\uF067").FontName()), "Symbol");
  // The font change ends with its group, and text before it keeps the font set outside.
  EXPECT_EQ(ToUtf8(document.Character(u"x").FontName()), "Times");
}

// A "Normal" under another number is a style of its own: it took the
// centring and size of the document's Normal, and copies merged it into it.
TEST(RtfRealFilesTest, ANormalEntryUnderAnotherNumberTakesOnlyWhatItSays) {
  // Both entries are called Normal, but the one numbered 28 gives just a font and a size, with no
  // \qc.
  const TRtfDocument document =
      ReadRtf("{\\rtf1{\\stylesheet{\\s0\\qc\\fs20 Normal;}{\\s28\\f0\\fs28 Normal;}}"
              "\\pard\\plain\\s28\\fs28 a\\par\\pard\\plain\\qc\\fs20 b\\par}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  const auto* own = document.Paragraph(0)->ParagraphStyle();
  // The second paragraph names no style after \pard\plain, so it has style 0, the document's
  // Normal.
  const auto* normal = document.Paragraph(1)->ParagraphStyle();
  ASSERT_NE(own, normal);
  // With a parent it could inherit the centring that its own entry never mentions.
  EXPECT_EQ(own->Parent(), nullptr);
  // The file gives both the same name, yet the model must keep them apart by name as well, or a
  // lookup by name could find the wrong one.
  EXPECT_NE(own->StyleName(), normal->StyleName());
  EXPECT_EQ(own->GetMergedParagraphProperties()->Info()->Alignment(),
            TdxRichEditParagraphAlignment::Left);
  // \fs counts half points, so 28 means 14 points, and DoubleFontSize holds the same number.
  EXPECT_EQ(own->GetMergedCharacterProperties()->Info()->DoubleFontSize(), 28);
  // The document's Normal must not have changed either: it keeps the \qc of its own entry.
  EXPECT_EQ(normal->GetMergedParagraphProperties()->Info()->Alignment(),
            TdxRichEditParagraphAlignment::Center);
}

TEST(RtfRealFilesTest, AParameterBeyond32BitsLeavesTheValueAsItWas) {
  // The second \fs needs 34 bits. It is dropped as if it were not there, neither cut to its low 32
  // bits nor limited to the largest size, so the earlier 30 still holds.
  const TRtfDocument document = ReadRtf("{\\rtf1 \\fs30 \\fs12345678901 a}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(document.Character(u"a").DoubleFontSize(), 30);
}

} // namespace
} // namespace zendrel::test
