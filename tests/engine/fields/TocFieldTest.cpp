#include <gtest/gtest.h>

#include "engine/fields/FieldScanner.h"
#include "engine/fields/TocField.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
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

TEST(TocFieldTest, EntryTabsFollowTheListNumberAndTheEntryStyle) {
  struct Case {
    const char* Name;
    Char Separator;  // after the list number of "Details"
    bool StyleTab;   // "TOC 2" brings a tab stop of its own
    const char* Toc; // the entry of "Details"
    bool ListTab;    // the entry keeps a left stop where the text starts
    bool RightTab;   // the entry keeps the dotted right stop
  };
  const Case cases[] = {
      {"a tab after the number", u'\t', false, "1.\tDetails\t", true, true},
      {"nothing after the number", 0, false, "1.Details\t", false, true},
      {"the style's stop takes the place of the last", u'\t', true, "1.\tDetails\t", true, false},
      {"the style's stop leaves none", 0, true, "1.Details\t", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TocDocument document(u"TOC");
    TdxDocumentModel& model = *document.Model;
    model.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&model));
    model.AddNumberingListUsingHistory(
        std::make_unique<TdxNumberingList>(&model, model.AbstractNumberingLists()->Count() - 1));
    IdxListLevel* level = (*model.AbstractNumberingLists())[0]->Levels()->GetItem(0);
    level->ListLevelProperties()->SetSeparator(c.Separator);
    level->ParagraphProperties()->SetFirstLineIndent(360);
    if (c.StyleTab) {
      TdxParagraphStyleCollection* styles = model.ParagraphStyles();
      TdxTabFormattingInfo tabs;
      tabs.Add(TdxTabInfo(5000));
      styles->GetItem(styles->CreateTocStyle(2))->Tabs()->SetTabs(tabs);
    }
    model.BeginUpdate();
    document.Paragraph(2)->SetNumberingListIndex(0);
    document.Paragraph(2)->SetListLevelIndex(0);
    model.EndUpdate();
    document.Update();

    TdxParagraph* entry = document.Paragraph(1);
    EXPECT_EQ(document.Toc(), "Intro\t|" + std::string(c.Toc) + "|Deep\t||");
    std::vector<std::pair<int32_t, TdxRichEditTabAlignmentType>> expected;
    if (c.ListTab)
      expected.emplace_back(360 + entry->LeftIndent(), TdxRichEditTabAlignmentType::Left);
    if (c.RightTab)
      expected.emplace_back(model.UnitConverter()->TwipsToModelUnits(9690),
                            TdxRichEditTabAlignmentType::Right);
    std::vector<std::pair<int32_t, TdxRichEditTabAlignmentType>> own;
    std::unique_ptr<TdxTabFormattingInfo> tabs = entry->GetOwnTabs();
    for (int32_t i = 0; i < tabs->Count(); ++i)
      own.emplace_back(tabs->GetItem(i).Position(), tabs->GetItem(i).Alignment());
    EXPECT_EQ(own, expected);
  }
}

TEST(TocFieldTest, PicturesOfAHeadingAreCopiedIntoItsEntry) {
  TocDocument document(u"TOC", {{u"H1", u" a b"}, {u"H1", u""}, {u"H1", u"   "}});
  auto image = std::make_unique<TdxOfficeImage>(
      TdxOfficeImageFormat::Png, Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png));
  std::unique_ptr<TdxOfficeImageReference> picture = document.Model->CreateImage(image);
  // " a" picture " b", then a heading of only a picture, then one of blanks.
  document.Main()->InsertInlinePicture(document.Paragraph(1)->LogPosition() + 2, picture.get(), 50,
                                       50, false);
  document.Main()->InsertInlinePicture(document.Paragraph(2)->LogPosition(), picture.get(), 50, 50,
                                       false);
  document.Update();

  // The entries: "a" picture " b" tab, and picture tab; the blank heading
  // gives none.
  TdxPieceTable* main = document.Main();
  std::vector<int32_t> pictures;
  for (int32_t i = 0; i < main->Runs()->Count(); ++i)
    if (dynamic_cast<TdxInlinePictureRun*>(main->Runs()->GetItem(i)))
      pictures.push_back(i);
  ASSERT_EQ(pictures.size(), 4u);
  for (int32_t entry = 0; entry < 2; ++entry) {
    auto* run = static_cast<TdxInlinePictureRun*>(main->Runs()->GetItem(pictures[entry]));
    EXPECT_EQ(run->ScaleX(), 100);
    EXPECT_EQ(run->Paragraph(), document.Paragraph(entry));
  }
  EXPECT_EQ(document.Model->ImageCache()->Count(), 1);
  EXPECT_EQ(document.CountFields(u"PAGEREF"), 2);
  EXPECT_EQ(main->GetRunNonEmptyText(pictures[0] - 1), u"a");
  EXPECT_EQ(main->GetRunNonEmptyText(pictures[0] + 1), u"b\t");
  // The bookmark of the heading of only a picture starts at the picture.
  const int32_t lastPicture = main->GetRunLogPosition(pictures[3]);
  bool found = false;
  for (int32_t i = 0; i < main->Bookmarks()->Count(); ++i)
    found |= main->Bookmarks()->Item(i)->NormalizedStart() == lastPicture;
  EXPECT_TRUE(found);
}

// Counts the layouts it would make: one per reset that is asked for one.
class CountingLayoutService : public InterfacedObject, public IdxDocumentLayoutService {
public:
  int32_t Layouts = 0;
  TdxDocumentLayout* CalculateDocumentLayout() override {
    Layouts += FValid ? 0 : 1;
    FValid = true;
    return nullptr;
  }
  int32_t GetPageOrdinal(TdxDocumentLayout*, TdxCustomPieceTable*, int32_t) override { return -1; }
  String GetLayoutDependentText(TdxDocumentLayout*, TdxCustomPieceTable*, int32_t) override {
    return String();
  }
  void ResetLayout() override { FValid = false; }
  IntfPtr<IdxDocumentLayoutService> CreateService(TdxDocumentModel*) override { return nullptr; }

private:
  bool FValid = false;
};

TEST(TocFieldTest, AnUpdateLaysTheDocumentOutOnce) {
  TocDocument document(u"TOC");
  // A PAGE field before the TOC asks for the layout first.
  WriteFields(document.Main(), 0, u"{PAGE}");
  IntfPtr<CountingLayoutService> service(new CountingLayoutService);
  document.Model->AddService(IdxDocumentLayoutService::IID,
                             static_cast<IdxDocumentLayoutService*>(service.Get()));
  for (int32_t update = 1; update <= 2; ++update) {
    document.Update();
    EXPECT_EQ(service->Layouts, update);
  }
  EXPECT_EQ(document.CountFields(u"PAGEREF"), 3);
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
