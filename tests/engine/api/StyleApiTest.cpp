// Styles through the document API: lookup by name, creating, adding and
// deleting, parents, numbering list indexes, the range's character style
// and the collections a load makes anew.
#include <gtest/gtest.h>

#include "engine/api/StyleApi.h"
#include "engine/api/TableApi.h"
#include "engine/base/Exceptions.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/TableCellProperties.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// Exercises styles through the document API, from lookup, creation and deletion to what happens to
// style objects when another RTF is loaded. The fixture gives two character styles to look up,
// with AB in the bold Strong and CD in the italic Quote. A style made by CreateNew stays outside
// the document until its collection's Add takes it, and several tests turn on that difference. The
// load tests share one order: take the objects, load new RTF, then use the old objects and compare
// the error text through MessageOf.
const char* const StyleApiFixture =
    "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 \\additive \\b Strong;}"
    "{\\*\\cs11 \\additive \\i Quote;}}"
    "\\pard{\\cs10 AB}{\\cs11 CD}\\par}";

// Turns an error into its text so that it can be compared with EXPECT_EQ. Only Exception and types
// derived from it are caught; anything else leaves the function and fails the test.
String MessageOf(const std::function<void()>& AAction) {
  try {
    AAction();
  } catch (const Exception& e) {
    return e.Message();
  }
  // A text no expected message equals, so an action that raises nothing fails the comparison and
  // shows why.
  return u"(nothing raised)";
}

TEST(StyleApiTest, NamesAreFoundExactlyAndMayRepeat) {
  TApiDocument doc(StyleApiFixture);
  IntfPtr<IdxRichEditCharacterStyleCollection> styles = doc.Document()->CharacterStyles();
  const int32_t count = styles->Count();
  // The twin is only italic while the fixture's Strong is bold, which is how the lookup below
  // tells two styles of one name apart.
  IntfPtr<IdxRichEditCharacterStyle> twin = styles->CreateNew();
  twin->SetName(u"Strong");
  twin->SetFontItalic(true);
  // Creating and naming a style does not yet put it into the collection.
  EXPECT_EQ(styles->Count(), count);
  styles->Add(twin.Get());
  // Adding the same style again changes nothing, so the count grows by one and not by two.
  styles->Add(twin.Get());
  EXPECT_EQ(styles->Count(), count + 1);
  // A new style goes to the end, so its index is the count from before it was added.
  EXPECT_EQ(styles->GetItem(count)->Name(), u"Strong");
  // The first of the two, and no match in another case.
  EXPECT_EQ(styles->GetStyleByName(u"Strong")->FontBold(), std::optional<bool>(true));
  EXPECT_EQ(styles->GetStyleByName(u"strong"), nullptr);
}

TEST(StyleApiTest, ADeletedStyleStaysCountedAndTheDefaultMayGo) {
  TApiDocument doc(StyleApiFixture);
  IntfPtr<IdxRichEditCharacterStyleCollection> styles = doc.Document()->CharacterStyles();
  const int32_t count = styles->Count();
  IntfPtr<IdxRichEditCharacterStyle> quote = styles->GetStyleByName(u"Quote");
  // Deleting marks the style and keeps its place. The count stays the same, indexes do not shift,
  // and the name still finds the style, so callers must ask IsDeleted.
  styles->Delete(quote.Get());
  EXPECT_EQ(styles->Count(), count);
  EXPECT_TRUE(quote->IsDeleted());
  EXPECT_TRUE(styles->GetStyleByName(u"Quote")->IsDeleted());
  IntfPtr<IdxRichEditParagraphStyleCollection> paragraphStyles = doc.Document()->ParagraphStyles();
  // Index 0 is the default paragraph style, and deleting it raises nothing.
  IntfPtr<IdxRichEditParagraphStyle> normal = paragraphStyles->GetItem(0);
  paragraphStyles->Delete(normal.Get());
  EXPECT_TRUE(normal->IsDeleted());
}

TEST(StyleApiTest, AStyleCannotBeItsOwnParent) {
  TApiDocument doc(StyleApiFixture);
  IntfPtr<IdxRichEditCharacterStyle> strong =
      doc.Document()->CharacterStyles()->GetStyleByName(u"Strong");
  // A style that is its own parent would make the walk up the parents endless, so the assignment
  // is refused.
  EXPECT_EQ(MessageOf([&] { strong->SetParent(strong.Get()); }),
            u"Error: invalid parent style assignment caused circular reference");
  IntfPtr<IdxRichEditCharacterStyle> quote =
      doc.Document()->CharacterStyles()->GetStyleByName(u"Quote");
  quote->SetParent(strong.Get());
  EXPECT_EQ(quote->Parent()->Name(), u"Strong");
  // Null is a valid parent and takes the style out of the inheritance again.
  quote->SetParent(nullptr);
  EXPECT_EQ(quote->Parent(), nullptr);
}

TEST(StyleApiTest, AParagraphStyleNamesTheStyleThatFollowsIt) {
  // The snext0 of Heading points at style 0, so Normal follows it.
  TApiDocument doc("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\snext0 Heading;}}\\pard x\\par}");
  IntfPtr<IdxRichEditParagraphStyleCollection> styles = doc.Document()->ParagraphStyles();
  IntfPtr<IdxRichEditParagraphStyle> heading = styles->GetStyleByName(u"Heading");
  ASSERT_TRUE(heading);
  ASSERT_TRUE(heading->NextStyle());
  EXPECT_EQ(heading->NextStyle()->Name(), u"Normal");
  // Unlike a parent, the next style may be the style itself, as it is only a reference and nothing
  // is inherited through it.
  heading->SetNextStyle(heading.Get());
  EXPECT_EQ(heading->NextStyle()->Name(), u"Heading");
}

TEST(StyleApiTest, ANumberingListIndexMustNameAList) {
  TApiDocument doc(StyleApiFixture);
  IntfPtr<IdxRichEditParagraphStyleCollection> styles = doc.Document()->ParagraphStyles();
  // Indexes run from 0 to the count less one, so the count itself is the smallest index that names
  // no list.
  const int32_t lists = doc.Model()->NumberingLists()->Count();
  const String message = u"NumberingListIndex refers to a list that does not exist.";
  EXPECT_EQ(MessageOf([&] { styles->GetItem(0)->SetNumberingListIndex(lists); }), message);
  // A new style takes it until it joins the document.
  IntfPtr<IdxRichEditParagraphStyle> created = styles->CreateNew();
  // -1 means the style belongs to no list, and it is accepted at any time.
  EXPECT_EQ(created->NumberingListIndex(), -1);
  created->SetNumberingListIndex(lists);
  const int32_t count = styles->Count();
  // The check put off while the style was outside the document is made here, with the same message
  // as for a style already in it.
  EXPECT_EQ(MessageOf([&] { styles->Add(created.Get()); }), message);
  // The refused Add must leave nothing behind, and the same object can be added once its index is
  // put right.
  EXPECT_EQ(styles->Count(), count);
  created->SetNumberingListIndex(-1);
  styles->Add(created.Get());
  EXPECT_EQ(styles->Count(), count + 1);
}

TEST(StyleApiTest, ARangeReadsAndTakesACharacterStyle) {
  TApiDocument doc(StyleApiFixture);
  // The arguments are a start and a length: 0 and 4 cover ABCD, which has two styles, so the range
  // has no single style to report and gives null.
  IntfPtr<IdxRichEditCharacterProperties> range = doc.Document()->BeginUpdateCharacters(0, 4);
  EXPECT_EQ(range->Style(), nullptr);
  IntfPtr<IdxRichEditCharacterProperties> first = doc.Document()->BeginUpdateCharacters(0, 2);
  EXPECT_EQ(first->Style()->Name(), u"Strong");
  // At once, before any Apply.
  range->SetStyle(first->Style().Get());
  EXPECT_EQ(doc.Document()->BeginUpdateCharacters(2, 2)->Style()->Name(), u"Strong");
  // A style that was created but not added is no style of this document, so it cannot be given to
  // text.
  EXPECT_THROW(range->SetStyle(doc.Document()->CharacterStyles()->CreateNew().Get()),
               EdxRichEditException);
  doc.Document()->EndUpdateCharacters(first.Get());
  doc.Document()->EndUpdateCharacters(range.Get());
  // The properties object fetched inside the check above is not passed to EndUpdateCharacters, so
  // the loop ends whatever updates the model still has open.
  while (doc.Model()->IsUpdateLocked())
    doc.Model()->EndUpdate();
}

TEST(StyleApiTest, ALoadMakesNewStyleCollections) {
  TApiDocument doc(StyleApiFixture);
  IntfPtr<IdxRichEditCharacterStyleCollection> characters = doc.Document()->CharacterStyles();
  IntfPtr<IdxRichEditParagraphStyleCollection> paragraphs = doc.Document()->ParagraphStyles();
  IntfPtr<IdxRichEditTableStyleCollection> tables = doc.Document()->TableStyles();
  // Between loads the document hands out the same collection object each time, which gives the
  // inequalities after the load their meaning.
  EXPECT_EQ(doc.Document()->CharacterStyles(), characters);
  doc.Api()->SetRtfText(u"{\\rtf1 Plain\\par}");
  // The old collections are still held here, so a new one cannot happen to get the same address
  // and pass for the old.
  EXPECT_NE(doc.Document()->CharacterStyles(), characters);
  EXPECT_NE(doc.Document()->ParagraphStyles(), paragraphs);
  EXPECT_NE(doc.Document()->TableStyles(), tables);
  // Quote was defined by the fixture alone, and the loaded RTF has no style sheet.
  EXPECT_EQ(doc.Document()->CharacterStyles()->GetStyleByName(u"Quote"), nullptr);
}

// Style objects kept across a load never read the freed model styles:
// each use raises the deleted-style error and IsDeleted answers true.
TEST(StyleApiTest, StylesOfAReplacedDocumentRaiseTheDeletedStyleError) {
  TApiDocument doc(StyleApiFixture);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditCharacterStyle> strong = api->CharacterStyles()->GetStyleByName(u"Strong");
  IntfPtr<IdxRichEditParagraphStyle> normal = api->ParagraphStyles()->GetItem(0);
  // Formatting objects are kept apart from their style, because they can be used without going
  // through it and need their own check.
  IntfPtr<IdxRichEditCharacterPropertiesBase> normalCharacters = normal->CharacterProperties();
  IntfPtr<IdxRichEditTableStyle> table = api->TableStyles()->CreateNew();
  table->SetName(u"Grid");
  // Added so that the style belongs to the model that the load replaces.
  api->TableStyles()->Add(table.Get());
  IntfPtr<IdxRichEditParagraphProperties> tableParagraphs = table->ParagraphProperties();
  IntfPtr<IdxRichEditCharacterPropertiesBase> tableCharacters = table->CharacterProperties();
  ASSERT_NE(strong, nullptr);
  api->SetRtfText(u"{\\rtf1 New\\par}");

  // IsDeleted is the one call that must answer and not raise, so that a caller can test a style it
  // has kept.
  EXPECT_TRUE(strong->IsDeleted());
  EXPECT_TRUE(normal->IsDeleted());
  EXPECT_TRUE(table->IsDeleted());
  // Reads, writes and getters of further objects each run on their own, so one that fails does not
  // hide the rest.
  for (const auto& use : std::initializer_list<std::function<void()>>{
           [&] { strong->Name(); }, [&] { strong->FontBold(); },
           [&] { strong->SetFontItalic(true); }, [&] { strong->Parent(); }, [&] { normal->Name(); },
           [&] { normal->ParagraphProperties()->Alignment(); }, [&] { normal->Parent(); },
           [&] { normal->SetNumberingListIndex(0); }, [&] { normalCharacters->FontBold(); },
           [&] { table->Name(); }, [&] { table->Parent(); }, [&] { tableParagraphs->Alignment(); },
           [&] { tableCharacters->SetFontBold(true); }})
    EXPECT_EQ(MessageOf(use), u"Error: using deleted style");
}

// Guards against a table style's formatting objects kept across a load
// reading the freed style: its table and cell properties, their borders
// and its conditional styles raise the deleted-style error.
TEST(StyleApiTest, ATableStylesFormattingOfAReplacedDocumentRaisesTheDeletedStyleError) {
  using TArea = TdxRichEditConditionalTableStyleFormattingType;
  TApiDocument doc(StyleApiFixture);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditTableStyle> table = api->TableStyles()->CreateNew();
  table->SetName(u"Grid");
  api->TableStyles()->Add(table.Get());
  IntfPtr<IdxRichEditTablePropertiesBase> tableProperties = table->TableProperties();
  IntfPtr<IdxRichEditTableCellPropertiesBase> cellProperties = table->TableCellProperties();
  // Borders are reached through two objects, the properties and their border set, and are kept
  // here without either of them.
  IntfPtr<IdxRichEditTableBorder> top = tableProperties->TableBorders()->Top();
  IntfPtr<IdxRichEditTableCellBorder> left = cellProperties->TableCellBorders()->Left();
  IntfPtr<IdxRichEditTableConditionalStyleProperties> areas = table->ConditionalStyleProperties();
  IntfPtr<IdxRichEditTableConditionalStyle> firstRow =
      areas->CreateConditionalStyle(TArea::FirstRow);
  IntfPtr<IdxRichEditTablePropertiesBase> firstRowTable = firstRow->TableProperties();
  IntfPtr<IdxRichEditTableCellPropertiesBase> firstRowCells = firstRow->TableCellProperties();
  IntfPtr<IdxRichEditCharacterPropertiesBase> firstRowCharacters = firstRow->CharacterProperties();
  // Nothing is taken from the last row before the load, so that its getters are tried afterwards.
  // The first row's objects are taken now and used directly.
  IntfPtr<IdxRichEditTableConditionalStyle> lastRow = areas->CreateConditionalStyle(TArea::LastRow);
  // Readable while the style is the document's.
  EXPECT_EQ(tableProperties->LeftPadding(), std::nullopt);
  // A write that works now shows that the later error comes from the load and not from the border
  // itself.
  top->SetLineThickness(1);
  api->SetRtfText(u"{\\rtf1 New\\par}");

  // Covers all the levels: the style's own properties, single borders, the parts of a conditional
  // style, and the making of a new one.
  for (const auto& use : std::initializer_list<std::function<void()>>{
           [&] { tableProperties->LeftPadding(); },
           [&] { tableProperties->SetTableAlignment(TdxRichEditTableRowAlignment::Center); },
           [&] { tableProperties->Reset(); }, [&] { top->LineThickness(); },
           [&] { top->SetLineColor(TdxAlphaColor(0xFF0000FF)); },
           [&] { cellProperties->CellBackgroundColor(); }, [&] { cellProperties->SetNoWrap(true); },
           [&] { cellProperties->TableCellBorders()->Bottom(); }, [&] { left->LineStyle(); },
           [&] { firstRowTable->TableCellSpacing(); }, [&] { firstRowTable->TableBorders(); },
           [&] { firstRowCells->VerticalAlignment(); }, [&] { firstRowCharacters->FontBold(); },
           [&] { lastRow->ParagraphProperties(); }, [&] { lastRow->TableProperties(); },
           [&] { areas->CreateConditionalStyle(TArea::WholeTable); }})
    EXPECT_EQ(MessageOf(use), u"Error: using deleted style");
}

// Guards against the document's default formatting kept across a load
// reading the freed defaults; the document's new defaults work.
TEST(StyleApiTest, TheDefaultsOfAReplacedDocumentRaiseTheNoLongerValidError) {
  TApiDocument doc(StyleApiFixture);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditCharacterPropertiesBase> characters = api->DefaultCharacterProperties();
  IntfPtr<IdxRichEditParagraphPropertiesBase> paragraphs = api->DefaultParagraphProperties();
  IntfPtr<IdxRichEditTablePropertiesBase> tables = api->DefaultTableProperties();
  IntfPtr<IdxRichEditTableBorder> top = tables->TableBorders()->Top();
  // The value does not matter. The read must simply not raise while the document is still the one
  // the defaults came from.
  characters->FontBold();
  api->SetRtfText(u"{\\rtf1 New\\par}");

  // The defaults belong to the document and to no style, so their error speaks of the document.
  for (const auto& use : std::initializer_list<std::function<void()>>{
           [&] { characters->FontBold(); }, [&] { characters->SetFontItalic(true); },
           [&] { paragraphs->Alignment(); }, [&] { tables->LeftPadding(); },
           [&] { tables->SetTableCellSpacing(1); }, [&] { top->LineThickness(); }})
    EXPECT_EQ(MessageOf(use), u"Error: this document is no longer valid");
  // Fetched anew, the defaults belong to the loaded document and take changes again.
  api->DefaultCharacterProperties()->SetFontBold(true);
  EXPECT_EQ(api->DefaultCharacterProperties()->FontBold(), true);
}

TEST(StyleApiTest, LinkedStylesAreSeenFromBothSides) {
  TApiDocument doc(StyleApiFixture);
  IntfPtr<IdxRichEditParagraphStyle> heading = doc.Document()->ParagraphStyles()->CreateNew();
  heading->SetName(u"Heading");
  doc.Document()->ParagraphStyles()->Add(heading.Get());
  IntfPtr<IdxRichEditCharacterStyle> quote =
      doc.Document()->CharacterStyles()->GetStyleByName(u"Quote");
  EXPECT_EQ(quote->LinkedStyle(), nullptr);
  // Set on the character style alone, the link must show on the paragraph style too.
  quote->SetLinkedStyle(heading.Get());
  EXPECT_EQ(quote->LinkedStyle()->Name(), u"Heading");
  EXPECT_EQ(heading->LinkedStyle()->Name(), u"Quote");
  // Cleared from the other side this time, which must undo both ends and leave no half link on
  // Quote.
  heading->SetLinkedStyle(nullptr);
  EXPECT_EQ(quote->LinkedStyle(), nullptr);
}

TEST(StyleApiTest, AParagraphStyleKeepsItsTabsAndFormatting) {
  TApiDocument doc(StyleApiFixture);
  // Set first, because the indent of 0.5 and the tab position of 1 below are lengths in the
  // document's unit.
  doc.Document()->SetUnit(TdxRichEditDocumentUnit::Inch);
  IntfPtr<IdxRichEditParagraphStyle> style = doc.Document()->ParagraphStyles()->CreateNew();
  style->SetName(u"Indented");
  style->ParagraphProperties()->SetLeftIndent(0.5f);
  EXPECT_EQ(style->BeginUpdateTabs(false)->Count(), 0);
  // EndUpdateTabs takes a collection built by hand as well; it need not be the one BeginUpdateTabs
  // returned.
  IntfPtr<IdxRichEditTabInfoCollection> tabs(new TdxNativeTabInfoCollection());
  IntfPtr<IdxRichEditTabInfo> tab = tabs->CreateNew();
  tab->SetPosition(1.0f);
  tabs->Add(tab.Get());
  // The tabs are stored while the style is still outside the document, so Add has to carry them
  // over together with the indent.
  style->EndUpdateTabs(tabs.Get());
  doc.Document()->ParagraphStyles()->Add(style.Get());
  // Looked up anew by name, so the values are read from the document's style and not from the
  // object that set them.
  IntfPtr<IdxRichEditParagraphStyle> found =
      doc.Document()->ParagraphStyles()->GetStyleByName(u"Indented");
  EXPECT_EQ(found->ParagraphProperties()->LeftIndent(), std::optional<float>(0.5f));
  // An ASSERT, since the next line reads item 0 and needs it to exist.
  ASSERT_EQ(found->BeginUpdateTabs(true)->Count(), 1);
  EXPECT_FLOAT_EQ(found->BeginUpdateTabs(true)->GetItem(0)->Position(), 1.0f);
}

} // namespace
} // namespace zendrel::test
