#include <gtest/gtest.h>

#include "engine/fields/FieldScanner.h"
#include "engine/fields/TocField.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/units/UnitConverter.h"
#include "platform/StringUtils.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel {
namespace {

using test::FieldModel;
using test::Shown;
using test::WriteFields;

// A document of paragraphs, each "style|text"; the styles "H1" to "H3" have
// outline levels 1 to 3, "My Heading" none, "" is the default style. The
// TOC goes into the first paragraph.
struct TocDocument : FieldModel {
  explicit TocDocument(const String& ATocCode,
                       std::vector<std::pair<String, String>> AParagraphs = DefaultParagraphs()) {
    TdxParagraphStyleCollection* styles = Model->ParagraphStyles();
    for (int32_t level = 1; level <= 3; ++level) {
      const int32_t index = styles->Add(std::make_unique<TdxParagraphStyle>(
          Model.get(), styles->GetItem(0), u"H" + IntToStr(level)));
      styles->GetItem(index)->ParagraphProperties()->SetOutlineLevel(level);
    }
    styles->Add(
        std::make_unique<TdxParagraphStyle>(Model.get(), styles->GetItem(0), u"My Heading"));
    int32_t position = WriteFields(Main(), 0, u"{" + ATocCode + u"}");
    for (const auto& [style, text] : AParagraphs) {
      Main()->InsertParagraph(position++, false);
      const int32_t paragraph = Main()->Paragraphs()->Count() - 1;
      position = WriteFields(Main(), position, text);
      Main()->Paragraphs()->GetItem(paragraph)->SetParagraphStyleIndex(
          style.empty() ? 0 : styles->GetStyleIndexByName(style));
    }
  }
  static std::vector<std::pair<String, String>> DefaultParagraphs() {
    return {{u"H1", u"Intro"},
            {u"H2", u"Details"},
            {u"H3", u"Deep"},
            {u"My Heading", u"My para"},
            {u"", u"Body {TC \"Entry A\" \\l 2}{TC \"Entry B\" \\l 3}"},
            {u"", u"Figure {SEQ Figure} Caption"},
            {u"", u"Hidden {SEQ Figure \\h}"}};
  }
  // The TOC's shown text with the mark of the field's paragraph, up to the
  // headings.
  std::string Toc() {
    const std::string shown = Shown(Main());
    return shown.substr(0, shown.find("Intro|Details|Deep|My para|"));
  }
  int32_t CountFields(const String& AKeyword) const {
    int32_t count = 0;
    for (int32_t i = 0; i < FieldCount(); ++i)
      count += Main()->GetFieldToken(Field(i))->Value() == AKeyword;
    return count;
  }
  std::vector<String> TocBookmarks() const {
    std::vector<String> names;
    for (int32_t i = 0; i < Main()->Bookmarks()->Count(); ++i)
      names.push_back(Main()->Bookmarks()->Item(i)->Name());
    return names;
  }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
};

TEST(TocFieldTest, SwitchesChooseEntriesSeparatorsAndPageNumbers) {
  struct Case {
    const char16_t* Code;
    const char* Toc;
    int32_t PageRefs;
  };
  const Case cases[] = {
      {u"TOC", "Intro\t|Details\t|Deep\t||", 3},
      {u"TOC \\o \"1-2\"", "Intro\t|Details\t||", 2},
      {u"TOC \\o \"3-1\"", "Intro\t|Details\t|Deep\t||", 3},
      {u"TOC \\o \"word\"", "Intro\t|Details\t|Deep\t||", 3},
      {u"TOC \\o \"2-2147483647\"", "Details\t|Deep\t||", 2},
      {u"TOC \\n", "Intro|Details|Deep||", 0},
      {u"TOC \\n \"2-2\"", "Intro\t|Details|Deep\t||", 2},
      {u"TOC \\p \" p. \"", "Intro p. |Details p. |Deep p. ||", 3},
      {u"TOC \\t \"My Heading,1,Other,10\"", "Intro\t|Details\t|Deep\t|My para\t||", 4},
      {u"TOC \\l \"1-2\"", "Entry A\t||", 1},
      {u"TOC \\l \"3-2147483647\"", "Entry B\t||", 1},
      {u"TOC \\c \"Figure\"", "Figure 1 Caption\t||", 1},
      {u"TOC \\b \"Part\"", "Details\t|Deep\t||", 2},
      {u"TOC \\b \"Nope\"", "Intro\t|Details\t|Deep\t||", 3},
      {u"TOC \\o \"4-5\"", "No table of contents entries found.|", 0},
      // The TOC's own paragraphs are never entries.
      {u"TOC \\n \\t \"TOC 1,1,TOC 2,1\"", "Intro|Details|Deep||", 0},
  };
  for (const Case& c : cases) {
    TocDocument document(c.Code);
    // "Part" covers the second and third headings.
    const int32_t start = document.Paragraph(2)->LogPosition();
    document.Main()->CreateBookmark(start, document.Paragraph(3)->EndLogPosition() - start,
                                    u"Part");
    // The second update sees the SEQ results the first one made.
    document.Update();
    document.Update();
    EXPECT_EQ(document.Toc(), c.Toc) << ToUtf8(c.Code);
    EXPECT_EQ(document.CountFields(u"PAGEREF"), c.PageRefs) << ToUtf8(c.Code);
  }
}

TEST(TocFieldTest, EntryParagraphsCarryTheTabStyleAndHyperlink) {
  TocDocument document(u"TOC \\h");
  document.Update();
  TdxDocumentModelUnitConverter* converter = document.Model->UnitConverter();
  // A new document's text is 12240 - 1700 - 850 twips wide.
  const int32_t width = converter->TwipsToModelUnits(9690);
  for (int32_t level = 1; level <= 3; ++level) {
    TdxParagraph* entry = document.Paragraph(level - 1);
    std::unique_ptr<TdxTabFormattingInfo> tabs = entry->GetOwnTabs();
    ASSERT_EQ(tabs->Count(), 1);
    EXPECT_EQ(tabs->GetItem(0).Position(), width);
    EXPECT_EQ(tabs->GetItem(0).Alignment(), TdxRichEditTabAlignmentType::Right);
    EXPECT_EQ(tabs->GetItem(0).Leader(), TdxRichEditTabLeaderType::Dots);
    TdxParagraphStyle* style = entry->ParagraphStyle();
    EXPECT_EQ(style->StyleName(), u"TOC " + IntToStr(level));
    EXPECT_EQ(style->ParagraphProperties()->LeftIndent(),
              converter->TwipsToModelUnits((level - 1) * 221));
  }
  // Each hyperlink covers the entry and its tab; the page number follows it.
  ASSERT_EQ(document.CountFields(u"HYPERLINK"), 3);
  for (int32_t i = 0; i < document.FieldCount(); ++i) {
    TdxField* field = document.Field(i);
    if (document.Main()->GetFieldToken(field)->Value() != u"HYPERLINK")
      continue;
    TdxField* next = document.Field(i + 1);
    EXPECT_EQ(document.Main()->GetFieldToken(next)->Value(), u"PAGEREF");
    EXPECT_LT(field->Result().End(), next->Code().Start());
  }
}

TEST(TocFieldTest, BookmarksAreHiddenNumberedAndReusedAndTheTocIsNoEntry) {
  // The TOC's own paragraphs would be headings of level 1 by \t.
  TocDocument document(u"TOC \\t \"TOC 1,1\"",
                       {{u"H1", u"  Intro"}, {u"", u"x {TC   Unquoted \\l 1}"}});
  document.Main()->CreateBookmark(0, 0, u"_Toc7");
  document.Update();
  const std::vector<String> first = document.TocBookmarks();
  EXPECT_EQ(first, (std::vector<String>{u"_Toc7", u"_Toc8"}));
  document.Update();
  EXPECT_EQ(document.TocBookmarks(), first);
  EXPECT_EQ(Shown(document.Main()).substr(0, 8), "Intro\t||");

  // The heading's bookmark starts at its first visible character and ends
  // before its mark.
  TdxBookmark* heading = document.Main()->Bookmarks()->FindByName(u"_Toc8");
  TdxParagraph* paragraph = document.Paragraph(document.Main()->Paragraphs()->Count() - 2);
  EXPECT_EQ(heading->NormalizedStart(), paragraph->LogPosition() + 2);
  EXPECT_EQ(heading->NormalizedEnd(), paragraph->EndLogPosition());
}

TEST(TocFieldTest, TheEntryBookmarkLiesOverTheTcArgument) {
  for (const char16_t* tc : {u"{TC   Unquoted \\l 1}", u"{TC \"Quoted text\"}"}) {
    TocDocument document(u"TOC \\l \"1-1\"", {{u"", String(u"ab ") + tc}});
    document.Update();
    ASSERT_EQ(document.TocBookmarks().size(), 1u) << ToUtf8(tc);
    TdxBookmark* bookmark = document.Main()->Bookmarks()->Item(0);
    const String text = document.Main()->GetPlainText(
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(document.Main(),
                                                                       bookmark->NormalizedStart()),
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(document.Main(),
                                                                       bookmark->NormalizedEnd()));
    EXPECT_TRUE(text == u"Unquoted" || text == u"Quoted text" || text == u"\"Quoted text\"")
        << ToUtf8(text);
  }
}

TEST(TocFieldTest, ADeletedTocStyleIsNotUsedButBroughtBack) {
  TocDocument document(u"TOC");
  TdxParagraphStyleCollection* styles = document.Model->ParagraphStyles();
  const int32_t index = styles->CreateTocStyle(1);
  styles->Delete(styles->GetItem(index));
  EXPECT_EQ(styles->GetTocStyle(1), -1);
  document.Update();
  TdxParagraphStyle* style = document.Paragraph(0)->ParagraphStyle();
  EXPECT_EQ(style->StyleName(), u"TOC 1");
  EXPECT_FALSE(style->Deleted());
  EXPECT_EQ(styles->IndexOf(style), index);
}

TEST(TocFieldTest, LevelRangesAreClipped) {
  struct Case {
    const char16_t* Text;
    std::optional<unsigned long> Levels;
  };
  const Case cases[] = {
      {u"1-3", 0b1110},        {u"3-1", std::nullopt},          {u"0-0", 0b1},
      {u"-1-3", std::nullopt}, {u"5-2147483647", 0b1111100000}, {u"x-2", std::nullopt},
      {u"2", std::nullopt},    {u" 2 - 4 ", 0b11100},
  };
  for (const Case& c : cases) {
    std::optional<TdxTocLevels> levels = TdxTocField::ParseLevels(c.Text);
    ASSERT_EQ(levels.has_value(), c.Levels.has_value()) << ToUtf8(c.Text);
    if (levels) {
      EXPECT_EQ(levels->to_ulong(), *c.Levels) << ToUtf8(c.Text);
    }
  }
}

} // namespace
} // namespace zendrel
