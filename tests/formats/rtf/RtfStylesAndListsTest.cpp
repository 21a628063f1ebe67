/*
 * Feeds small hand-written RTF strings to the reader and checks the document model that comes out:
 * paragraph, character and table styles first, then lists from the list and override tables, then
 * old-style numbering groups. A typical test builds its input with StylesRtf, reads it with
 * ReadRtf, stops at once if the document carries an error, and then looks into the model through
 * ParagraphStyle, Level and AbstractLevel. No state passes from one test to another. Many
 * expectations separate what an object holds as its own (the Use flags, GetOwn calls) from what it
 * resolves to through its style or parent.
 */
#include <gtest/gtest.h>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfStyleSheetDestination.h"
#include "platform/core/ReaderLimits.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// Gives nullptr for a name the model does not have, so tests can use it to show that an entry was
// dropped. The collection reports a missing name with a negative index, which must not reach
// GetItem. A test that dereferences the result directly relies on the style being there.
TdxParagraphStyle* ParagraphStyle(const TRtfDocument& ADocument, const char16_t* AName) {
  TdxParagraphStyleCollection& styles = *ADocument.Model->ParagraphStyles();
  const int32_t index = styles.GetStyleIndexByName(AName);
  return index < 0 ? nullptr : static_cast<TdxParagraphStyle*>(styles.GetItem(index));
}

// Goes through the numbering lists, the ones paragraphs point to, so it sees what an override
// changed, such as a new start. Neither index is checked here, and the reference points into the
// document's model, so the document has to outlive it.
const TdxAbstractListLevel& Level(const TRtfDocument& ADocument, int32_t AList, int32_t ALevel) {
  return *(*ADocument.Model->NumberingLists())[AList]->Levels()->GetItem(ALevel);
}

// Reads the shared definition behind the numbering lists instead. Its list index counts the
// entries of the list table in order, so it need not equal the index that Level takes for the same
// paragraph.
const TdxListLevelProperties& AbstractLevel(const TRtfDocument& ADocument, int32_t AList,
                                            int32_t ALevel) {
  return *(*ADocument.Model->AbstractNumberingLists())[AList]
              ->Levels()
              ->GetItem(ALevel)
              ->ListLevelProperties();
}

// The content follows "\ansi" with no space, so it has to begin with a backslash or a brace. Plain
// text at the front would run into the keyword: "Text" would give "\ansiText".
std::string StylesRtf(const std::string& AContent) {
  return "{\\rtf1\\ansi" + AContent + "}";
}

// ---- Style sheet ------------------------------------------------------------------------

TEST(RtfStyleSheetTest, NamesNumbersAndParents) {
  // The first entry has no number and so describes style 0, which is how the model's default style
  // comes to be called "Body". The numbers are deliberately out of order: 2 is read before its
  // parent 1, and 1 points ahead to 3 as its next style.
  const TRtfDocument document = ReadRtf(
      StylesRtf("{\\stylesheet{\\fs20 Body;}{\\s2\\sbasedon1\\i Child;}{\\s1\\b Heading 1,h1;}"
                "{\\s1\\snext3 Again;}{\\s3 Third;}{\\s4\\snext3 Fourth;}{\\s5   ;}}"
                "\\pard\\s1 Head\\par\\pard\\s2 Kid\\par"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  TdxParagraphStyle* normal =
      static_cast<TdxParagraphStyle*>(document.Model->ParagraphStyles()->GetItem(0));
  EXPECT_EQ(ToUtf8(normal->StyleName()), "Body");
  EXPECT_EQ(normal->CharacterProperties()->DoubleFontSize(), 20);
  TdxParagraphStyle* heading = ParagraphStyle(document, u"Heading 1");
  TdxParagraphStyle* child = ParagraphStyle(document, u"Child");
  ASSERT_TRUE(heading && child);
  // "Heading 1" names no parent and still hangs under style 0, whereas the child that asked for a
  // number not read yet is left with none at all.
  EXPECT_EQ(heading->Parent(), normal);
  EXPECT_EQ(child->Parent(), nullptr) << "its parent came later";
  // The second entry for number 1 is dropped; its next style is kept.
  EXPECT_EQ(ParagraphStyle(document, u"Again"), nullptr);
  // The link comes from the dropped entry "Again" and points to a style defined after it, so next
  // styles can only be settled once the later entries are known.
  EXPECT_EQ(heading->NextParagraphStyle(), ParagraphStyle(document, u"Third"));
  EXPECT_EQ(ParagraphStyle(document, u"Fourth")->NextParagraphStyle(),
            ParagraphStyle(document, u"Third"));
  // A name of blanks names nothing.
  EXPECT_EQ(document.Model->ParagraphStyles()->Count(), 6);
  EXPECT_TRUE(heading->CharacterProperties()->FontBold());
  EXPECT_FALSE(heading->CharacterProperties()->UseFontItalic()) << "only what differs";
  EXPECT_TRUE(child->CharacterProperties()->FontItalic());
  EXPECT_EQ(document.Paragraph(0)->ParagraphStyle(), heading);
}

// Guards against the normalization of one run reused for a run in another
// paragraph style: bold runs alternate between a bold style and the plain
// one, and only those in plain paragraphs keep bold as their own.
TEST(RtfStyleSheetTest, RunsKeepOnlyWhatDiffersFromTheirParagraphsStyle) {
  const TRtfDocument document =
      ReadRtf(StylesRtf("{\\stylesheet{Normal;}{\\s1\\b Strong;}}"
                        "\\pard\\s1\\b one\\par\\pard\\b two\\par\\pard\\s1\\b three\\par"
                        "\\pard\\b four\\par"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  for (const char16_t* text : {u"one", u"two", u"three", u"four"}) {
    SCOPED_TRACE(ToUtf8(text));
    // The loop variable is a plain pointer, so comparing through string_view compares the letters;
    // == on the pointers would compare addresses.
    const bool styled =
        text == std::u16string_view(u"one") || text == std::u16string_view(u"three");
    // The Use flag tells whether the run itself holds bold, and the resolved character below tells
    // whether it shows as bold. "one" gets bold from "Strong", so its own flag is off, while "two"
    // stands in a plain paragraph and must hold it itself. Both show as bold.
    EXPECT_EQ(document.RunWith(text)->CharacterProperties()->UseFontBold(), !styled);
    EXPECT_TRUE(document.Character(text).FontBold());
  }
}

TEST(RtfStyleSheetTest, CharacterStylesLinksAndPrimary) {
  // Character styles have numbers of their own, and the second entry for 11 is dropped as it is
  // for paragraph styles. "Linked" names its partner 12 before that entry has been read, so the
  // link has to survive a forward reference.
  const TRtfDocument document =
      ReadRtf(StylesRtf("{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\additive Default Paragraph Font;}"
                        "{\\*\\cs11\\b\\sbasedon10\\sqformat Strong;}{\\*\\cs11\\i Again;}"
                        "{\\s1\\slink12\\sqformat Linked;}{\\*\\cs12\\slink1\\ul Linked Char;}}"
                        "\\pard{\\cs11 bold}\\par"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  TdxCharacterStyleCollection& styles = *document.Model->CharacterStyles();
  // The entry numbered 10 lands on index 0, the model's existing default character style, rather
  // than adding a style. "Strong" is based on 10 and therefore has item 0 as its parent.
  EXPECT_EQ(styles.GetStyleIndexByName(u"Default Paragraph Font"), 0);
  EXPECT_EQ(styles.GetStyleIndexByName(u"Again"), -1);
  auto strong = static_cast<TdxCharacterStyle*>(styles.GetStyleByName(u"Strong"));
  ASSERT_NE(strong, nullptr);
  EXPECT_TRUE(strong->Primary());
  EXPECT_EQ(strong->Parent(), styles.GetItem(0));
  EXPECT_TRUE(strong->CharacterProperties()->FontBold());
  EXPECT_EQ(document.RunWith(u"bold")->CharacterStyle(), strong);
  TdxParagraphStyle* linked = ParagraphStyle(document, u"Linked");
  ASSERT_NE(linked, nullptr);
  EXPECT_TRUE(linked->Primary());
  EXPECT_EQ(linked->LinkedStyle(), styles.GetStyleByName(u"Linked Char"));
}

// An entry's name is read up to the reader's limit: each group inside the
// entry copied the name read so far, so a long name under deep groups held
// a copy a level.
TEST(RtfStyleSheetTest, AnEntrysNameIsReadUpToTheLimit) {
  const size_t limit = ReaderLimits::RtfStyleNameLength;
  // 500 letters more than the limit, followed by three nested groups with one more letter. The
  // style must be found under exactly the first limit letters, so neither the surplus nor the "x"
  // from the groups may get into the name.
  const std::string name(limit + 500, 'n');
  const TRtfDocument document = ReadRtf(
      StylesRtf("{\\stylesheet{\\s0 Normal;}{\\s1 " + name + "{{{x}}};}}\\pard\\s1 text\\par"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  const String kept(limit, u'n');
  EXPECT_NE(ParagraphStyle(document, kept.c_str()), nullptr);
}

// Nearly every style sheet from another program names the default character
// style with the values of its own defaults: the entry maps to the model's
// style and leaves it alone, unless a paste asks for the source's look (font,
// size and colour only).
TEST(RtfStyleSheetTest, DefaultParagraphFontEntryKeepsTheModelsStyle) {
  const std::string rtf =
      StylesRtf("{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                "{\\stylesheet{\\s0 Normal;}{\\*\\cs10\\additive\\f1\\fs28\\b\\cf1 "
                "Default Paragraph Font;}{\\*\\cs11\\sbasedon10\\i Emphasis;}}"
                "\\pard{\\cs11 slanted}\\par");
  // The same bytes are read twice, and only the model's switch differs. Opening must leave the
  // default character style without any of the checked values; pasting takes over Courier New,
  // size 28 and the colour, but still not bold.
  for (const bool paste : {false, true}) {
    SCOPED_TRACE(paste ? "paste" : "open");
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    const TRtfDocument document = ReadDocumentWith<TdxRtfImporter, TdxRtfDocumentImporterOptions>(
        stream, [&](TdxDocumentModel& AModel, TdxRtfDocumentImporterOptions&) {
          AModel.SetShouldApplyAppearanceProperties(paste);
        });
    ASSERT_EQ(ToUtf8(document.Error), "");
    TdxCharacterStyleCollection& styles = *document.Model->CharacterStyles();
    ASSERT_EQ(styles.GetStyleIndexByName(u"Default Paragraph Font"), 0);
    const TdxCharacterProperties& own = *styles.GetItem(0)->CharacterProperties();
    EXPECT_FALSE(own.UseFontBold()) << "bold is no appearance a paste takes";
    EXPECT_EQ(own.UseFontName(), paste);
    EXPECT_EQ(own.UseDoubleFontSize(), paste);
    EXPECT_EQ(own.UseForeColor(), paste);
    if (paste) {
      EXPECT_EQ(ToUtf8(own.FontName()), "Courier New");
      EXPECT_EQ(own.DoubleFontSize(), 28);
    }
    // Holds in both passes: even when the values of entry 10 are ignored, its number must still be
    // mapped to the model's style, or styles based on it would lose their parent.
    EXPECT_EQ(styles.GetStyleByName(u"Emphasis")->Parent(), styles.GetItem(0));
  }
}

TEST(RtfStyleSheetTest, DefaultProperties) {
  // Groups that are present but empty still have to leave a usable size. Sizes are counted in half
  // points, so 20 means 10 points, and "\fs28" in the second document means 14.
  const TRtfDocument empty = ReadRtf(StylesRtf("{\\*\\defchp}{\\*\\defpap}Text"));
  EXPECT_EQ(empty.Model->DefaultCharacterProperties()->DoubleFontSize(), 20);
  const TRtfDocument set = ReadRtf(StylesRtf("{\\*\\defchp\\fs28\\b}{\\*\\defpap\\qc\\sa120}Text"));
  EXPECT_EQ(set.Model->DefaultCharacterProperties()->DoubleFontSize(), 28);
  EXPECT_TRUE(set.Model->DefaultCharacterProperties()->FontBold());
  EXPECT_EQ(set.Model->DefaultParagraphProperties()->Alignment(),
            TdxRichEditParagraphAlignment::Center);
}

TEST(RtfStyleSheetTest, StyleNames) {
  // The name is the first piece between commas that is not blank, with the blanks around it cut
  // off. For "  , x ," the first piece is only blanks and is skipped, which leaves "x". Blanks
  // inside a name stay, as in "a b", and if no piece is left the result is empty.
  for (const auto& [text, name] :
       std::vector<std::pair<String, String>>{{u"Heading 1,h1", u"Heading 1"},
                                              {u"  , x ,", u"x"},
                                              {u"   ", u""},
                                              {u"", u""},
                                              {u" a b ", u"a b"}})
    EXPECT_EQ(ToUtf8(TdxStyleSheetDestination::GetStyleName(text)), ToUtf8(name));
}

// Guards against the names of entries whose properties choose a symbol
// font coming out as that font's glyph numbers, which a save wrote as
// question marks.
TEST(RtfStyleSheetTest, NamesOfEntriesInASymbolFontKeepTheirLetters) {
  // Font 1 has the symbol character set, and one paragraph, one character and one table style
  // entry select it just before their names. Looking each style up by its plain letters fails if
  // the font had any effect on how the name was decoded.
  const TRtfDocument document =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset2 Symbol;}}{\\stylesheet{\\s0 Normal;}"
              "{\\s1\\f1 Bullet Para;}{\\*\\cs10\\f1 WW8Num1z0;}{\\*\\ts11\\tsrowd\\f1 Grid S;}}"
              "\\pard x\\par}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_NE(ParagraphStyle(document, u"Bullet Para"), nullptr);
  EXPECT_NE(document.Model->CharacterStyles()->GetStyleByName(u"WW8Num1z0"), nullptr);
  EXPECT_NE(document.Model->TableStyles()->GetStyleByName(u"Grid S"), nullptr);
}

TEST(RtfStyleSheetTest, TableStyles) {
  // "Early" gives first-row formatting for table style 12 before that style exists, so there is
  // nothing to attach it to. The later first-row entry for 12 comes after "Grid" and is added to
  // it. The name "  Grid ; " also has blanks to be trimmed.
  const TRtfDocument document = ReadRtf(
      StylesRtf("{\\stylesheet{\\s0 Normal;}{\\*\\ts12\\tscfirstrow\\b Early;}"
                "{\\*\\ts11\\tsrowd\\b Normal Table;}{\\*\\ts12\\sbasedon11\\sqformat\\i  Grid ; }"
                "{\\*\\ts12\\tscfirstrow\\b Grid;}"
                "{\\*\\ts13\\tsrowd\\sbasedon11\\tsbrdrb\\brdrs\\brdrw10 Bottom;}}Text"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  TdxTableStyleCollection& styles = *document.Model->TableStyles();
  auto normal = static_cast<TdxTableStyle*>(styles.GetStyleByName(u"Normal Table"));
  auto grid = static_cast<TdxTableStyle*>(styles.GetStyleByName(u"Grid"));
  ASSERT_TRUE(normal && grid);
  EXPECT_EQ(styles.GetStyleByName(u"Early"), nullptr);
  EXPECT_FALSE(normal->CharacterProperties()->UseFontBold()) << "Normal Table takes nothing";
  EXPECT_FALSE(normal->Primary());
  EXPECT_TRUE(grid->Primary());
  EXPECT_EQ(grid->Parent(), normal);
  EXPECT_TRUE(grid->CharacterProperties()->FontItalic());
  // Bold belongs to the first-row part alone. If it leaked into the style's own character
  // properties, the whole table would turn bold.
  EXPECT_FALSE(grid->CharacterProperties()->UseFontBold());
  auto bottom = static_cast<TdxTableStyle*>(styles.GetStyleByName(u"Bottom"));
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->TableCellProperties()->UseValue(), 0x8000) << "only the bottom border";
  ASSERT_TRUE(grid->HasConditionalStyleProperties());
  EXPECT_TRUE(grid->ConditionalStyleProperties()
                  ->GetStyleSafe(TdxRichEditConditionalTableStyleFormattingType::FirstRow)
                  ->CharacterProperties()
                  ->FontBold());
}

// A table style keeps only the table and cell values that differ from its
// parent's (or, without one, from the document defaults).
TEST(RtfStyleSheetTest, TableStylesHoldOnlyWhatDiffersFromTheirParent) {
  // TableUse and CellUse are the expected bits for the values "Child" holds itself; 0 means it
  // adds nothing to its parent. A border of width 10 equals the parent's and gives 0, while width
  // 20, or no border at all, gives 0x8000, since the child must then hold its own value to hide
  // the inherited one.
  struct TCase {
    const char* Keywords;
    int32_t TableUse;
    int32_t CellUse;
  };
  // Style entries list every value, the inherited ones too: "Child" drops
  // the border when it does not repeat it.
  const TCase cases[] = {
      {"\\tsbrdrb\\brdrs\\brdrw10", 0, 0},
      {"", 0, 0x8000},
      {"\\tsbrdrb\\brdrs\\brdrw20", 0, 0x8000},
      {"\\tsbrdrb\\brdrs\\brdrw10\\tsvertalt", 0, 0},
      {"\\tsbrdrb\\brdrs\\brdrw10\\tsvertalc", 0, 0x200},
      {"\\tsbrdrb\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10", 0x10000, 0},
  };
  for (const TCase& c : cases) {
    // "Child" is based on "Parent", whose only value is a bottom cell border.
    const TRtfDocument document =
        ReadRtf(StylesRtf(std::string("{\\stylesheet{\\s0 Normal;}"
                                      "{\\*\\ts11\\tsrowd\\tsbrdrb\\brdrs\\brdrw10 Parent;}"
                                      "{\\*\\ts12\\tsrowd\\sbasedon11") +
                          c.Keywords + " Child;}}Text"));
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Keywords;
    TdxTableStyleCollection& styles = *document.Model->TableStyles();
    auto parent = static_cast<TdxTableStyle*>(styles.GetStyleByName(u"Parent"));
    auto child = static_cast<TdxTableStyle*>(styles.GetStyleByName(u"Child"));
    ASSERT_TRUE(parent && child) << c.Keywords;
    EXPECT_EQ(parent->TableCellProperties()->UseValue(), 0x8000) << c.Keywords;
    // All three property sets are checked, so a value stored in the wrong one is noticed. The
    // "\trbrdrb" case may only mark the table, and the row must stay empty throughout.
    EXPECT_EQ(child->TableProperties()->Info()->Value(), c.TableUse) << c.Keywords;
    EXPECT_EQ(child->TableRowProperties()->Info()->Value(), 0) << c.Keywords;
    EXPECT_EQ(child->TableCellProperties()->UseValue(), c.CellUse) << c.Keywords;
  }
}

// ---- Lists ---------------------------------------------------------------------------------

struct TLevelTextCase {
  // The first byte is the length of the text that follows. A byte such as \'00 or \'01 at a listed
  // position stands for the number of that zero-based level; everything else is literal.
  const char* LevelText;
  // One-based positions in the level text where a level number stands. For \'04\'00.\'01) the
  // positions 1 and 3 mark the bytes \'00 and \'01, which gives "%0:s.%1:s)".
  const char* LevelNumbers;
  // The result is a format string, so a literal percent sign has to be doubled: "%x" in the text
  // becomes "%%x".
  const char16_t* Pattern;
};

class RtfLevelTextTest : public testing::TestWithParam<TLevelTextCase> {};

TEST_P(RtfLevelTextTest, GivesThePattern) {
  // The test adds the semicolons that end both groups, so the cases leave them out. The expected
  // pattern must not contain one either.
  const TRtfDocument document = ReadRtf(
      StylesRtf(std::string("{\\*\\listtable{\\list\\listid7{\\listlevel{\\leveltext ") +
                GetParam().LevelText + ";}{\\levelnumbers " + GetParam().LevelNumbers +
                ";}}}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1 Item"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(ToUtf8(AbstractLevel(document, 0, 0).DisplayFormatString()),
            ToUtf8(GetParam().Pattern));
  EXPECT_EQ(document.Paragraph(0)->GetOwnNumberingListIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RtfLevelTextTest,
                         testing::Values(TLevelTextCase{"\\'01\\'b7", "", u"\u00B7"},
                                         TLevelTextCase{"\\'02\\'00.", "\\'01", u"%0:s."},
                                         TLevelTextCase{"\\'04\\'00.\\'01)", "\\'01\\'03",
                                                        u"%0:s.%1:s)"},
                                         TLevelTextCase{"\\'03\\'00%x", "\\'01", u"%0:s%%x"},
                                         // A number past the text is left out.
                                         TLevelTextCase{"\\'02\\'00.", "\\'01\\'09", u"%0:s."},
                                         TLevelTextCase{"", "", u""}));

TEST(RtfListTest, LevelKeywords) {
  // The first level carries values the model does not take as they are: format 255 comes out as
  // Decimal and a start of -3 as 1. The second gives "\levelfollow" without a number, which counts
  // as 0, a tab; the first level's 2 means that nothing follows the number.
  const TRtfDocument document = ReadRtf(StylesRtf(
      "{\\*\\listtable{\\list\\listid7{\\listlevel\\levelnfc255\\levelstartat-3\\levelfollow2"
      "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
      "{\\listlevel\\levelnfc4\\leveljc1\\levelstartat3\\levelfollow\\fi-360\\li720"
      "{\\leveltext\\leveltemplateid99\\'02\\'01);}{\\levelnumbers\\'01;}}}}"
      "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1 Item"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  const TdxListLevelProperties& first = AbstractLevel(document, 0, 0);
  EXPECT_EQ(first.Format(), TdxRichEditNumberingFormat::Decimal);
  EXPECT_EQ(first.Start(), 1);
  EXPECT_EQ(first.Separator(), u'\0');
  const TdxListLevelProperties& second = AbstractLevel(document, 0, 1);
  EXPECT_EQ(second.Format(), TdxRichEditNumberingFormat::LowerLetter);
  EXPECT_EQ(second.Alignment(), TdxListNumberAlignment::Center);
  EXPECT_EQ(second.Start(), 3);
  EXPECT_EQ(second.Separator(), u'\t');
  EXPECT_EQ(second.TemplateCode(), 99);
  // The placeholder byte is \'01, so this second level shows its own number. The template
  // identifier inside the group must not be counted as part of the text.
  EXPECT_EQ(ToUtf8(second.DisplayFormatString()), "%1:s)");
}

// Regression: a bullet whose font is given only as associated fonts
// ("\loch\af3\hich\af3") was drawn in the main font, a middle dot.
TEST(RtfListTest, LabelTakesTheAssociatedFontOfItsCharacters) {
  const auto labelFont = [](const std::string& ALevel) {
    const TRtfDocument document = ReadRtf(
        "{\\rtf1{\\fonttbl{\\f0 Main;}{\\f3\\fcharset2 Symbol;}{\\f4 Wide;}}"
        "{\\*\\listtable{\\list\\listid7{\\listlevel" +
        ALevel + "}}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1 Item}");
    // EXPECT is needed here because an ASSERT macro returns without a value and so cannot be used
    // in a lambda that returns a string.
    EXPECT_EQ(ToUtf8(document.Error), "");
    return ToUtf8(Level(document, 0, 0).CharacterProperties()->FontName());
  };
  // -3913 is a signed 16-bit value: 65536 - 3913 = 61623, or U+F0B7, a private-use character as
  // symbol fonts use them. The low and high ANSI fonts are both 3 and only the double-byte one is
  // 4, so "Symbol" shows that the bullet was not taken for a double-byte character.
  EXPECT_EQ(labelFont("\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}"
                      "\\loch\\af3\\hich\\af3\\dbch\\af4"),
            "Symbol");
  // Digits are low ANSI: a number takes the low-ANSI font, not the others.
  EXPECT_EQ(labelFont("{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\f0\\hich\\af3\\dbch\\af4"),
            "Main");
  // Here the low-ANSI font is given explicitly, so it wins over the plain "\f0" that came before
  // it.
  EXPECT_EQ(labelFont("{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\f0\\loch\\af4"), "Wide");
}

TEST(RtfListTest, OverridesAndConversion) {
  // The override table comes first; two lists share an identifier.
  const TRtfDocument document = ReadRtf(StylesRtf(
      "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}"
      "{\\listoverride\\listid5\\ls2{\\lfolevel\\listoverridestartat\\levelstartat5}}"
      "{\\listoverride\\listid5\\ls3{\\lfolevel\\listoverrideformat}}"
      "{\\listoverride\\listid9\\ls4}}"
      "{\\*\\listtable{\\list\\listid5{\\listlevel{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
      "{\\listname First;}}{\\list\\listid5{\\listlevel\\levelnfc4}}}"
      "\\pard\\ls2 A\\par\\pard\\ls4 B\\par\\pard\\ls3 C"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(document.Model->AbstractNumberingLists()->Count(), 2);
  ASSERT_EQ(document.Model->NumberingLists()->Count(), 3) << "list 9 does not exist";
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ((*document.Model->NumberingLists())[i]->AbstractNumberingListIndex(), 0);
  // Only the level named in the override gets the new start of 5; the level after it keeps the
  // list's own.
  EXPECT_TRUE(Level(document, 1, 0).OverrideStart());
  EXPECT_EQ(Level(document, 1, 0).NewStart(), 5);
  EXPECT_FALSE(Level(document, 1, 1).OverrideStart());
  // A format override without a level of its own leaves the level alone.
  EXPECT_EQ(ToUtf8(Level(document, 2, 0).ListLevelProperties()->DisplayFormatString()), "%0:s.");
  EXPECT_EQ(document.Paragraph(0)->GetOwnNumberingListIndex(), 1);
  // "\ls4" led to no list, so the paragraph stays unnumbered instead of taking a neighbouring one.
  EXPECT_EQ(document.Paragraph(1)->GetOwnNumberingListIndex(), -1);
  EXPECT_EQ(document.Paragraph(2)->GetOwnNumberingListIndex(), 2);
}

TEST(RtfListTest, StylesAndSurplusLevels) {
  std::string levels;
  // Each level starts at its own index, so the start value tells which entry ended up where. If
  // entries 9 to 19 overwrote the last level, level 8 would start at 19 and not at 8.
  for (int32_t i = 0; i < 20; ++i)
    levels += "{\\listlevel\\levelstartat" + std::to_string(i) + "}";
  const TRtfDocument document = ReadRtf(StylesRtf(
      "{\\stylesheet{\\s0 Normal;}{\\s1\\ls1\\ilvl2 Listed;}{\\s2\\ls8 Unlisted;}}"
      "{\\*\\listtable{\\list\\listid1" +
      levels +
      "}{\\list\\listid2{\\liststylename Outline;}}{\\list\\listid2{\\liststylename Other;}}"
      "{\\list\\listid3\\liststyleid2}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
      "\\pard\\s1 Item"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(AbstractLevel(document, 0, 8).Start(), 8) << "levels past nine are passed over";
  TdxParagraphStyle* listed = ParagraphStyle(document, u"Listed");
  // The style sheet comes before the list tables, so "\ls1" in a style has to be remembered and
  // resolved later. "\ls8" has no override and must leave its style without a list.
  ASSERT_GE(listed->GetOwnNumberingListIndex(), 0);
  EXPECT_EQ((*document.Model->NumberingLists())[listed->GetOwnNumberingListIndex()]
                ->AbstractNumberingListIndex(),
            0);
  EXPECT_EQ(listed->GetOwnListLevelIndex(), 2);
  EXPECT_LT(ParagraphStyle(document, u"Unlisted")->GetOwnNumberingListIndex(), 0);
  // The second list with identifier 2 keeps the first one's style.
  TdxAbstractNumberingListCollection& abstracts = *document.Model->AbstractNumberingLists();
  // The four abstract lists follow the order of the table: 0 for identifier 1, 1 and 2 for the two
  // with identifier 2, and 3 for identifier 3. The last one refers to identifier 2 and must reach
  // "Outline", the first of the pair.
  const int32_t outline = document.Model->NumberingListStyles()->GetStyleIndexByName(u"Outline");
  EXPECT_EQ(abstracts[1]->StyleLinkIndex(), outline);
  EXPECT_EQ(abstracts[2]->StyleLinkIndex(), outline + 1);
  EXPECT_EQ(abstracts[3]->NumberingStyleReferenceIndex(), outline);
}

// Styles and first-level paragraphs keep a list only where it differs from
// their parent's: -1 inherits it, -2 says there is none.
TEST(RtfListTest, ListsOfStylesAndParagraphsAreWhatTheyAddToTheirParents) {
  const TRtfDocument document = ReadRtf(StylesRtf(
      "{\\stylesheet{\\s0 Normal;}{\\s1\\ls1 Parent;}{\\s2\\sbasedon1\\ls1 Same;}"
      "{\\s3\\sbasedon1 None;}{\\s4\\sbasedon1\\ls2 Other;}}"
      "{\\*\\listtable{\\list\\listid1{\\listlevel}{\\listlevel}}{\\list\\listid2{\\listlevel}}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
      "\\pard\\s1\\ls1 A\\par\\pard\\s1 B\\par\\pard\\s1\\ls1\\ilvl1 C\\par"
      "\\pard\\s1\\ls2 D\\par\\pard E\\par\\pard\\s3\\ls1 F\\par"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  const int32_t first = ParagraphStyle(document, u"Parent")->GetOwnNumberingListIndex();
  const int32_t second = ParagraphStyle(document, u"Other")->GetOwnNumberingListIndex();
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_NE(first, second);
  // "Same" repeats its parent's list and so stores nothing. "None" does not mention a list, and
  // since its parent has one, the absence has to be stored as -2.
  EXPECT_EQ(ParagraphStyle(document, u"Same")->GetOwnNumberingListIndex(), -1);
  EXPECT_EQ(ParagraphStyle(document, u"None")->GetOwnNumberingListIndex(), -2);
  struct TCase {
    const char* Text;
    int32_t Own;
    int32_t Resolved;
  };
  const TCase cases[] = {
      {"A: the style's list at level 0", -1, first},
      {"B: no list in a listed style", -2, -2},
      {"C: the style's list at level 1", first, first},
      {"D: another list", second, second},
      {"E: no list in an unlisted style", -1, -1},
      {"F: a list in a style that has none", first, first},
  };
  // Own is what the paragraph stores and Resolved what it ends up with. A stores -1 and gets the
  // list from its style. C names the same list but level 1, so it must keep the list itself. B has
  // to store -2, since -1 would bring the style's list back.
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(document.Paragraph(i)->GetOwnNumberingListIndex(), cases[i].Own) << cases[i].Text;
    EXPECT_EQ(document.Paragraph(i)->GetNumberingListIndex(), cases[i].Resolved) << cases[i].Text;
  }
}

TEST(RtfListTest, OnlyBulletsAllowed) {
  TRtfDocument document;
  // The model is made by hand because the capability has to be switched off before the import
  // starts. It is placed in a TRtfDocument so that Level can be used on the result.
  document.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  document.Model->DocumentCapabilities()->Numbering()->SetSimple(TdxDocumentCapability::Disabled);
  const std::string rtf =
      StylesRtf("{\\*\\listtable{\\list\\listid1{\\listlevel\\leveltemplateid0"
                "{\\leveltext\\leveltemplateid5\\'02\\'00.;}{\\levelnumbers\\'01;}}}}"
                "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 A");
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter importer(document.Model.get(), nullptr);
  importer.Import(&stream);
  const TdxAbstractListLevel& level = Level(document, 0, 0);
  // The input is an ordinary number with the pattern "%0:s.". With simple numbering disabled, the
  // level is turned into a bullet, and text, format and font must change together for it to be
  // drawn as one.
  EXPECT_EQ(ToUtf8(level.ListLevelProperties()->DisplayFormatString()), "\u00B7");
  EXPECT_EQ(level.ListLevelProperties()->Format(), TdxRichEditNumberingFormat::Bullet);
  EXPECT_EQ(ToUtf8(level.CharacterProperties()->FontName()), "Symbol");
}

// ---- Old-style numbering -------------------------------------------------------------------

TEST(RtfOldNumberingTest, SimpleListsContinueWhileTheirTextsMatch) {
  const std::string pn = "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}";
  const std::string other = "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta )}}";
  const TRtfDocument document =
      ReadRtf(StylesRtf("\\pard" + pn + " A\\par\\pard" + pn + " B\\par\\pard" + pn +
                        " C\\par\\pard" + other + " D"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  // The number of abstract lists is the number of distinct texts, "." and ")". Every paragraph
  // still has a numbering list of its own, four in all, and the first three share abstract list 0,
  // which is what makes them continue one count.
  EXPECT_EQ(document.Model->AbstractNumberingLists()->Count(), 2);
  ASSERT_EQ(document.Model->NumberingLists()->Count(), 4);
  for (int32_t p = 0; p < 4; ++p)
    EXPECT_EQ(document.Paragraph(p)->GetOwnNumberingListIndex(), p);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ((*document.Model->NumberingLists())[i]->AbstractNumberingListIndex(), 0);
  EXPECT_EQ(ToUtf8(AbstractLevel(document, 0, 0).DisplayFormatString()), "%0:s.");
  EXPECT_EQ(ToUtf8(AbstractLevel(document, 1, 0).DisplayFormatString()), "%0:s)");
}

// Old-style bullets of one kind share one list wherever they stand, so a
// long bulleted document neither reads in quadratic time nor saves a list per
// paragraph; another bullet, font or indent is another list. Each level is a
// bullet level, as the writers must tell the peer.
TEST(RtfOldNumberingTest, BulletsOfOneKindShareOneList) {
  const auto bullet = [](const std::string& AKeywords) {
    return "\\pard{\\*\\pn\\pnlvlblt" + AKeywords + "}\\fi-360\\li720 item\\par";
  };
  // The reference bullet. The cases below change its character, font or indent one at a time; the
  // document then reads dot, Second, dot, so the last paragraph also shows that the first list is
  // found again after another one.
  const std::string dot = bullet("\\pnf0\\pnindent0{\\pntxtb \\'B7}");
  struct TCase {
    const char* Name;
    std::string Second;
    bool SameList;
  } cases[] = {
      {"the same bullet", dot, true},
      {"another character", bullet("\\pnf0\\pnindent0{\\pntxtb o}"), false},
      {"another font", bullet("\\pnf1\\pnindent0{\\pntxtb \\'B7}"), false},
      {"another indent", bullet("\\pnf0\\pnindent-360{\\pntxtb \\'B7}"), false},
      {"a plain paragraph between", "\\pard plain\\par" + dot, true},
      {"a suppressed number between", "\\pard{\\*\\pn\\pnlvlcont} cont\\par" + dot, true},
      {"a numbered paragraph between", "\\pard{\\*\\pn\\pnlvlbody\\pndec} one\\par" + dot, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRtfDocument document =
        ReadRtf(StylesRtf("{\\fonttbl{\\f0 Symbol;}{\\f1 Arial;}}" + dot + c.Second + dot));
    ASSERT_EQ(ToUtf8(document.Error), "");
    const int32_t last = document.ParagraphCount() - 1;
    const int32_t first = document.Paragraph(0)->GetOwnNumberingListIndex();
    // The paragraph before the last is always the final one of Second. When something stands
    // between the bullets, Second ends with the dot bullet, so this is still a bullet and not the
    // paragraph in between.
    const int32_t second = document.Paragraph(last - 1)->GetOwnNumberingListIndex();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(first == second, c.SameList);
    EXPECT_EQ(document.Paragraph(last)->GetOwnNumberingListIndex(), first);
    const bool numbered = c.Second.find("pndec") != std::string::npos;
    // The numbered paragraph adds a list of its own, so that case expects 1 + 1 = 2 lists although
    // all its bullets share one.
    EXPECT_EQ(document.Model->NumberingLists()->Count(), (c.SameList ? 1 : 2) + (numbered ? 1 : 0));
    for (const int32_t list : {first, second})
      for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(Level(document, list, i).ListLevelProperties()->Format(),
                  TdxRichEditNumberingFormat::Bullet);
    EXPECT_EQ(ToUtf8(Level(document, second, 0).ListLevelProperties()->DisplayFormatString()),
              c.Second.find(" o}") != std::string::npos ? "o" : "\u00B7");
  }
}

TEST(RtfOldNumberingTest, BulletsContinuationAndExplicitLists) {
  const TRtfDocument document = ReadRtf(StylesRtf(
      "{\\*\\listtable{\\list\\listid1{\\listlevel}}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
      "\\pard{\\*\\pn\\pnlvlblt\\pnindent-360{\\pntxtb \\'b7}} A\\par"
      "\\pard{\\*\\pn\\pnlvlcont} B\\par"
      "\\pard{\\*\\pn\\pnlvlbody\\ls1\\ilvl3} C\\par"
      // Level numbers outside 1 to 10 mean nothing.
      "\\pard{\\*\\pnseclvl2147483647\\pndec}{\\*\\pnseclvl-4}{\\*\\pn\\pnlvl2147483647\\pnfs99999"
      "\\pnlvl-1} D"));
  ASSERT_EQ(ToUtf8(document.Error), "");
  const int32_t bullets = document.Paragraph(0)->GetOwnNumberingListIndex();
  // Index 0 is already taken by the list from the override table, so the bullets need a later one.
  ASSERT_GE(bullets, 1);
  TdxDocumentModel& model = *document.Model;
  // Levels are set one step apart. "\pnindent-360" counts by its size and not its sign: level 0
  // starts at 360 twips, a quarter of an inch, and level 2 at two steps plus that.
  const int32_t step = model.UnitConverter()->DocumentsToModelUnits(150);
  for (int32_t i = 0; i < 9; ++i) {
    const TdxAbstractListLevel& level = Level(document, bullets, i);
    EXPECT_EQ(ToUtf8(level.ListLevelProperties()->DisplayFormatString()), "\u00B7");
    EXPECT_EQ(level.ParagraphProperties()->LeftIndent(),
              step * i + model.UnitConverter()->TwipsToModelUnits(360));
  }
  // No list under a style without one is the style's (none).
  EXPECT_EQ(document.Paragraph(1)->GetOwnNumberingListIndex(), -1);
  // "\ls1\ilvl3" inside the old-style group points to the existing list, so C uses list 0 at level
  // 3 and no new list is made for it.
  EXPECT_EQ(document.Paragraph(2)->GetOwnNumberingListIndex(), 0);
  EXPECT_EQ(document.Paragraph(2)->GetOwnListLevelIndex(), 3);
  // One list comes from the override table, one from A's bullets and one from D. The out-of-range
  // levels in D's groups, up to the largest 32-bit integer, must neither fail the read nor add
  // further lists.
  EXPECT_EQ(model.NumberingLists()->Count(), 3) << "the last group makes a simple list";
}

} // namespace
} // namespace zendrel::test
