// Theme fonts: w:rFonts naming the theme's major and minor fonts reads as
// the typefaces of the theme part's font scheme, wherever it appears.
#include <gtest/gtest.h>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "formats/docx/DocxThemeFonts.h"
#include "formats/xml/XmlReader.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

// Builds small DOCX packages with styles, numbering and an optional theme part, reads them, and
// checks which typeface each run, style and list level ends up with. One test goes past the
// package and feeds the theme XML straight to the theme font reader, to check how a theme value
// and a language pick a typeface together. The theme text comes from one helper in the package
// tests and the direct test, so a typeface changed there changes the expectations of both. Each
// major typeface differs from its minor counterpart, so a mix-up of the two shows in the result.
const std::string ThemeRelation =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";

// The major font leaves its East Asian and complex script typefaces empty and has a script entry
// for Jpan only, while the minor font fills both and adds one for Arab. The language cases further
// down depend on these gaps: a major Arabic lookup, for one, has nothing to find.
std::string ThemePart(const std::string& AMinorExtra = "") {
  return "<?xml version='1.0'?><a:theme "
         "xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' name='T'>"
         "<a:themeElements><a:clrScheme name='C'/><a:fontScheme name='F'>"
         "<a:majorFont><a:latin typeface='Calibri Light'/><a:ea typeface=''/>"
         "<a:cs typeface=''/><a:font script='Jpan' typeface='Major Jpan'/></a:majorFont>"
         "<a:minorFont><a:latin typeface='Calibri'/><a:ea typeface='Minor EA'/>"
         "<a:cs typeface='Minor CS'/><a:font script='Jpan' typeface='Minor Jpan'/>"
         "<a:font script='Arab' typeface='Minor Arab'/>" +
         AMinorExtra + "</a:minorFont></a:fontScheme></a:themeElements></a:theme>";
}

std::string Fonts(const std::string& AAttributes) {
  return "<w:rFonts " + AAttributes + "/>";
}

std::string ThemedRun(const std::string& AText, const std::string& AFonts) {
  return "<w:r><w:rPr>" + AFonts + "</w:rPr><w:t>" + AText + "</w:t></w:r>";
}

// The document defaults name only minor theme fonts and style H only major ones, so a run without
// fonts of its own shows which of the two reached it. List level 0 uses a plain name and level 1 a
// theme attribute, which puts both forms through the numbering reader. Each relation needs its own
// id within the package.
TDocxDocument ReadThemed(const std::string& ABody, const std::string& ATheme,
                         const std::string& ASettings = "") {
  const std::string styles =
      std::string("<w:styles ") + DocxWordNamespaces + "><w:docDefaults><w:rPrDefault><w:rPr>" +
      Fonts("w:asciiTheme='minorHAnsi' w:hAnsiTheme='minorHAnsi' w:eastAsiaTheme='minorEastAsia' "
            "w:cstheme='minorBidi'") +
      "</w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type='paragraph' w:styleId='H'><w:name w:val='heading 1'/><w:rPr>" +
      Fonts("w:asciiTheme='majorHAnsi' w:hAnsiTheme='majorHAnsi'") +
      "</w:rPr></w:style></w:styles>";
  const std::string numbering =
      std::string("<w:numbering ") + DocxWordNamespaces +
      "><w:abstractNum w:abstractNumId='1'><w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/>"
      "<w:lvlText w:val='o'/><w:rPr>" +
      Fonts("w:ascii='Courier New' w:hAnsi='Courier New'") +
      "</w:rPr></w:lvl><w:lvl w:ilvl='1'><w:rPr>" + Fonts("w:hAnsiTheme='majorHAnsi'") +
      "</w:rPr></w:lvl></w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='1'/></w:num>"
      "</w:numbering>";
  const std::string relations = "http://schemas.openxmlformats.org/officeDocument/2006/"
                                "relationships/";
  DocxPackageBuilder builder;
  builder.Body(ABody)
      .Part("word/styles.xml", styles)
      .Part("word/numbering.xml", numbering)
      .Relation("s", relations + "styles", "styles.xml")
      .Relation("n", relations + "numbering", "numbering.xml");
  // An empty theme text leaves out both the part and its relation, so the document has no theme at
  // all. That differs from a part that exists but cannot be read, and callers use both.
  if (!ATheme.empty())
    builder.Part("word/theme/theme1.xml", ATheme).Relation("t", ThemeRelation, "theme/theme1.xml");
  if (!ASettings.empty())
    builder
        .Part("word/settings.xml",
              std::string("<w:settings ") + DocxWordNamespaces + ">" + ASettings + "</w:settings>")
        .Relation("se", relations + "settings", "settings.xml");
  TDocxDocument result = ReadDocx(builder.Build());
  // A load error is reported here without stopping the test, so the caller's own expectations
  // still run on the returned document.
  EXPECT_EQ(result.Error, u"");
  return result;
}

TEST(DocxThemeFontsTest, ThemeAttributesReadAsTheThemesTypefaces) {
  const std::string body =
      "<w:p><w:r><w:t>body</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val='H'/></w:pPr><w:r><w:t>heading</w:t></w:r></w:p>"
      "<w:p>" +
      ThemedRun("named", Fonts("w:ascii='Arial' w:hAnsi='Arial'")) +
      // The theme attribute wins over the name beside it.
      ThemedRun("both", Fonts("w:ascii='Arial' w:asciiTheme='majorAscii'")) +
      ThemedRun("hansi", Fonts("w:hAnsiTheme='majorHAnsi'")) +
      // A value the theme does not know leaves the name beside it.
      ThemedRun("unknown", Fonts("w:asciiTheme='majorNone' w:ascii='Verdana'")) + "</w:p>";
  // The run "body" has no fonts and takes minorHAnsi from the document defaults, giving Calibri;
  // "heading" takes majorHAnsi from its style, giving Calibri Light. The run "hansi" sets nothing
  // but the hAnsi theme attribute, and that alone must be enough to change FontName.
  const TDocxDocument doc = ReadThemed(body, ThemePart());
  EXPECT_EQ(doc.Character(u"body").FontName(), u"Calibri");
  EXPECT_EQ(doc.Character(u"heading").FontName(), u"Calibri Light");
  EXPECT_EQ(doc.Character(u"named").FontName(), u"Arial");
  EXPECT_EQ(doc.Character(u"both").FontName(), u"Calibri Light");
  EXPECT_EQ(doc.Character(u"hansi").FontName(), u"Calibri Light");
  EXPECT_EQ(doc.Character(u"unknown").FontName(), u"Verdana");
  // The styles and list levels hold the names too, so writers write them.
  const TdxNumberingListBaseImpl& list = *(*doc.Model->AbstractNumberingLists())[0];
  // Level 0 must keep its literal Courier New although a theme is present, while level 1, which
  // has only w:hAnsiTheme, must already hold the resolved name.
  EXPECT_EQ(list.Levels()->GetItem(0)->CharacterProperties()->FontName(), u"Courier New");
  EXPECT_EQ(list.Levels()->GetItem(1)->CharacterProperties()->FontName(), u"Calibri Light");
}

// Regression: without the theme's names every run fell back to the default
// serif face; a missing or unreadable theme still loads the document.
TEST(DocxThemeFontsTest, AMissingOrDamagedThemeIsSkipped) {
  const std::string body = "<w:p><w:r><w:t>body</w:t></w:r></w:p>";
  // The three themes are no part at all, XML cut off in the middle, and text that is not XML. The
  // cut at 300 characters falls inside the closing tag of a:majorFont, so the minor font the body
  // text asks for never appears. In each case the text must load without an error and the font
  // stay at Times New Roman.
  for (const std::string& theme : {std::string(), ThemePart().substr(0, 300), std::string("x")}) {
    const TDocxDocument doc = ReadThemed(body, theme);
    EXPECT_EQ(doc.Text(), u"body") << theme;
    EXPECT_EQ(doc.Character(u"body").FontName(), u"Times New Roman") << theme;
  }
}

TEST(DocxThemeFontsTest, EastAsianAndComplexScriptFontsFollowTheLanguages) {
  TdxOpenXmlThemeFonts fonts;
  const std::string theme = ThemePart();
  // The reader works on this stream through a pointer, so the stream is declared first and
  // outlives it.
  MemoryStream stream(std::vector<uint8_t>(theme.begin(), theme.end()));
  TdxXmlReaderSettings settings;
  std::unique_ptr<TdxXmlReader> reader = settings.CreateReader(&stream);
  const String drawingML = u"http://schemas.openxmlformats.org/drawingml/2006/main";
  // Read expects the reader to stand on the theme element. Without it there is nothing to resolve,
  // so the test stops here.
  ASSERT_TRUE(reader->ReadToFollowing(u"theme", drawingML));
  fonts.Read(*reader, drawingML);
  // A script entry matching the language wins over the general typeface: ja-JP turns minorEastAsia
  // from Minor EA into Minor Jpan. With zh-CN no entry matches, so Minor EA stays. For ar-SA,
  // majorBidi finds neither an Arab entry nor a filled a:cs and gives an empty name, the same
  // result as an unknown value.
  const struct {
    const char16_t* EastAsian;
    const char16_t* Bidi;
    const char16_t* Value;
    const char16_t* Expected;
  } cases[] = {
      {u"", u"", u"minorAscii", u"Calibri"},
      {u"", u"", u"majorHAnsi", u"Calibri Light"},
      {u"", u"", u"minorEastAsia", u"Minor EA"},
      {u"ja-JP", u"", u"minorEastAsia", u"Minor Jpan"},
      {u"ja-JP", u"", u"majorEastAsia", u"Major Jpan"},
      {u"zh-CN", u"", u"minorEastAsia", u"Minor EA"},
      {u"", u"", u"minorBidi", u"Minor CS"},
      {u"", u"ar-SA", u"minorBidi", u"Minor Arab"},
      {u"", u"ar-SA", u"majorBidi", u""},
      {u"", u"", u"minorUnknown", u""},
  };
  for (const auto& c : cases) {
    // One fonts object serves all rows, so each row sets both languages again; an empty string
    // must clear what the row before it set.
    fonts.SetLanguages(c.EastAsian, c.Bidi);
    EXPECT_EQ(fonts.Resolve(c.Value), c.Expected) << ToUtf8(c.Value) << " " << ToUtf8(c.EastAsian);
  }
}

} // namespace
} // namespace zendrel::test
