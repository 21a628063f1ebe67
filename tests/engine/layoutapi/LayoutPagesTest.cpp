// Pages, rows, boxes, decorations, tables and floating objects of the
// layout API over small laid-out documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layoutapi/LayoutElements.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ShapeFormatting.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/layoutapi/LayoutApiTestSupport.h"

namespace zendrel::test {
namespace {

// A text box shape of the given wrapping around the text "Boxed".
std::string TextBoxShape(const char* AWrap, const char* AText = "Boxed") {
  // The wrapping words go directly behind a number, so AWrap has to begin with a backslash. The
  // shape is anchored at the place in the paragraph where the returned string is inserted.
  return std::string("{\\shp{\\*\\shpinst\\shpleft100\\shptop100\\shpright2100\\shpbottom1100") +
         AWrap + "{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard " + AText + "\\par}}}";
}

// Takes the first column of the first page area, which is the whole main text of a page with one
// section and one column. The page must have at least one area.
TdxRichEditLayoutColumn* MainColumn(TdxRichEditLayoutPage* APage) {
  return APage->PageAreas()->GetItem(0)->Columns()->GetItem(0);
}

// Joins the type names with single spaces and gives an empty string for an empty collection. Works
// for any collection with Count and GetItem whose elements have a Type.
template <class T>
std::string Types(T* ACollection) {
  std::string result;
  for (int32_t i = 0; i < ACollection->Count(); ++i)
    result += (result.empty() ? "" : " ") + ToUtf8(LayoutTypeName(ACollection->GetItem(i)->Type()));
  return result;
}

// ---- Pages and rows --------------------------------------------------------------------

TEST(LayoutPageTest, HeaderIsNilOnEveryReadWithoutOneAndTheSameElementWithOne) {
  LaidOutDocument plain(Rtf("\\pard Body\\par"));
  TdxRichEditLayoutPage* page = plain.Page(0);
  // Asked twice on purpose: the first null answer must hold on the second read as well.
  EXPECT_EQ(page->Header(), nullptr);
  EXPECT_EQ(page->Header(), nullptr);
  EXPECT_EQ(page->Footer(), nullptr);
  LaidOutDocument headed(Rtf("{\\header \\pard Head\\par}\\pard Body\\par"));
  TdxRichEditLayoutHeader* header = headed.Page(0)->Header();
  ASSERT_NE(header, nullptr);
  // The header element is made once, so repeated reads return the same pointer and callers can
  // compare elements by address.
  EXPECT_EQ(headed.Page(0)->Header(), header);
  EXPECT_EQ(header->Type(), TdxRichEditLayoutType::Header);
  // A header has a text of its own, so its positions count from 0 independently of the main text.
  EXPECT_NE(header->PieceTable(), headed.Main());
  EXPECT_TRUE(headed.Page(0)->Comments()->Empty());
}

// The page's main content runs from the start of its first page area to
// the end of its last: here two sections share the page.
TEST(LayoutPageTest, TheMainContentRangeSpansEveryPageArea) {
  // The second section starts without a page break, which puts two page areas on the same page.
  LaidOutDocument d(Rtf("\\pard One\\par\\sect\\sbknone\\pard Two\\par"));
  TdxRichEditLayoutPage* page = d.Page(0);
  ASSERT_EQ(page->PageAreas()->Count(), 2);
  TdxRichEditFixedRange* range = page->MainContentRange();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Start(), page->PageAreas()->GetItem(0)->Range()->Start());
  EXPECT_EQ(range->End(), page->PageAreas()->GetItem(1)->Range()->End());
  // The range object is kept between reads, not built anew for each call.
  EXPECT_EQ(page->MainContentRange(), range);
}

// An element's bounds relative to another are moved by the other's corner:
// to itself, at the origin; to its page, at the origin of the page.
TEST(LayoutPageTest, RelativeBoundsAreMovedByTheOtherElementsCorner) {
  LaidOutDocument d(Rtf("\\pard One\\par\\pard Two\\par"));
  TdxRichEditLayoutPage* page = d.Page(0);
  // The second row is used because it lies below the top of the page area, so its offset differs
  // from that of its area.
  TdxRichEditLayoutRow* row = MainColumn(page)->Rows()->GetItem(1);
  const TRect bounds = row->Bounds();
  const TRect pageBounds = page->Bounds();
  EXPECT_EQ(row->GetRelativeBounds(row), (TRect{0, 0, bounds.Width(), bounds.Height()}));
  // All four sides move by the page's left and top. The size is unchanged, because right and
  // bottom are shifted by the same amounts as left and top.
  EXPECT_EQ(row->GetRelativeBounds(page),
            (TRect{bounds.Left - pageBounds.Left, bounds.Top - pageBounds.Top,
                   bounds.Right - pageBounds.Left, bounds.Bottom - pageBounds.Top}));
  // With a top of 0, the vertical part of the checks above would hold even if nothing had been
  // moved.
  EXPECT_GT(bounds.Top, 0);
}

// The engine column of a layout column: its rows include those in table
// cells, its tables are the parts laid out in it.
TEST(LayoutPageTest, AColumnsEngineRowsIncludeThoseOfItsTableCells) {
  LaidOutDocument d(Rtf("\\pard Before\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl A\\cell"
                        "\\pard\\intbl B\\cell\\row\\pard After\\par"));
  TdxRichEditLayoutColumn* column = MainColumn(d.Page(0));
  // The layout column lists "Before" and "After" alone, while the engine's column adds the rows of
  // cells A and B, which makes 4.
  EXPECT_EQ(column->Rows()->Count(), 2);
  EXPECT_EQ(column->ModelRows()->Count(), 4);
  EXPECT_EQ(column->ModelRows(), column->ModelColumn()->Rows());
  // The table list is reached through a pointer that is checked for null before it is used.
  ASSERT_NE(column->ModelTables(), nullptr);
  ASSERT_EQ(column->ModelTables()->Count(), 1);
  EXPECT_EQ((*column->ModelTables())[0], column->Tables()->GetItem(0)->ModelTable());
}

TEST(LayoutPageTest, LineNumbersBelongToMainColumnsAndOnlyToRowsThatHaveOne) {
  // The header text and the middle paragraph are the two cases without a number: one lies outside
  // the main text, the other switches numbering off with \noline.
  LaidOutDocument d(Rtf("\\linemod1\\linex360{\\header \\pard Head\\par}\\pard One\\par"
                        "\\pard\\noline Two\\par\\pard Three\\par"));
  TdxRichEditLayoutPage* page = d.Page(0);
  TdxRichEditLayoutColumn* headerColumn = page->Header()->Columns()->GetItem(0);
  EXPECT_TRUE(headerColumn->LineNumbers()->Empty());
  TdxRichEditLayoutColumn* column = MainColumn(page);
  ASSERT_EQ(column->LineNumbers()->Count(), 2);
  EXPECT_EQ(column->LineNumbers()->GetItem(0)->Row(), column->Rows()->GetItem(0));
  // The second number belongs to the third row. An index into the line numbers is therefore not an
  // index into the rows, and Row() has to be used to get from one to the other.
  EXPECT_EQ(column->LineNumbers()->GetItem(1)->Row(), column->Rows()->GetItem(2));
  // A column's text ends with its line numbers.
  const String text = TdxRichEditDocumentLayout::GetText(column);
  // The trailing "12" is the numbers 1 and 2 written one after the other. The skipped paragraph
  // does not use up a number, so "Three" gets 2.
  EXPECT_EQ(ToUtf8(text), "One\rTwo\rThree\r12");
}

TEST(LayoutPageTest, AnchorsBeforeABoxComeAheadOfItAtItsCornerAndAFirstBoxBringsNone) {
  // Two shapes stand in a row between "two" and "three", and another one opens the second
  // paragraph. This covers several anchors at one place as well as an anchor with no box ahead of
  // it.
  LaidOutDocument d(Rtf("\\pard One two" + TextBoxShape("\\shpwr3") + TextBoxShape("\\shpwr3") +
                        "three\\par\\pard " + TextBoxShape("\\shpwr3") + "First\\par"));
  TdxRichEditLayoutColumn* column = MainColumn(d.Page(0));
  TdxRichEditBoxCollection* boxes = column->Rows()->GetItem(0)->Boxes();
  ASSERT_EQ(Types(boxes), "PlainTextBox SpaceBox PlainTextBox FloatingObjectAnchorBox "
                          "FloatingObjectAnchorBox PlainTextBox ParagraphMarkBox");
  // Index 5 is "three": three boxes and two anchors precede it. Both anchors take its left and
  // top, so they share one corner although they are separate elements.
  const TRect& three = boxes->GetItem(5)->Bounds();
  for (int32_t i : {3, 4}) {
    EXPECT_EQ(boxes->GetItem(i)->Bounds().Left, three.Left);
    EXPECT_EQ(boxes->GetItem(i)->Bounds().Top, three.Top);
  }
  // The anchor is the paragraph's first box: "First" brings it.
  EXPECT_EQ(Types(column->Rows()->GetItem(1)->Boxes()),
            "FloatingObjectAnchorBox PlainTextBox ParagraphMarkBox");
  EXPECT_EQ(column->Rows()->GetItem(1)->Boxes()->GetItem(0)->Bounds().Left,
            column->Rows()->GetItem(1)->Boxes()->GetItem(1)->Bounds().Left);
}

TEST(LayoutPageTest, AColumnWhoseFirstTableComesFirstStartsItsRangeAtTheTable) {
  LaidOutDocument d(Rtf("\\trowd\\cellx2000\\pard\\intbl A\\cell\\row\\pard After\\par"));
  TdxRichEditLayoutColumn* column = MainColumn(d.Page(0));
  // The cell holds "A" and its mark at positions 0 and 1, so the first row outside the table
  // starts at 2. A column range taken from its rows alone would miss the table.
  EXPECT_EQ(column->Rows()->GetItem(0)->Range()->Start(), 2);
  EXPECT_EQ(column->Range()->Start(), 0);
  // Two positions in the cell plus "After" and its mark: 2 + 6 = 8.
  EXPECT_EQ(column->Range()->Length(), 8);
}

// The message is compared as well as the type, so the exception is caught by hand instead of with
// EXPECT_THROW.
TEST(LayoutPageTest, TheRowExporterRefusesSimpleRows) {
  LaidOutDocument d(Rtf("\\pard Body\\par"));
  TdxRichEditLayoutRowExporter exporter(MainColumn(d.Page(0))->Rows()->GetItem(0));
  try {
    // A null row is enough, because the call is refused whatever it is given.
    exporter.ExportSimpleRow(nullptr);
    // FAIL records the failure and returns from the test; it throws nothing that the handler below
    // could catch.
    FAIL() << "no error";
  } catch (const ENotImplemented& e) {
    EXPECT_EQ(ToUtf8(e.Message()), "Not implemented");
  }
}

// ---- Boxes ------------------------------------------------------------------------------

// Counts the visits of plain text boxes.
class TPlainBoxVisits : public TdxRichEditLayoutVisitor {
public:
  // One counter is shared by the six overrides, so it tells that one of them was reached but not
  // which.
  int32_t Count = 0;
  void VisitPlainTextBox(TdxRichEditPlainTextBox*) override { ++Count; }
  void VisitSpecialTextBox(TdxRichEditPlainTextBox*) override { ++Count; }
  void VisitSpaceBox(TdxRichEditPlainTextBox*) override { ++Count; }
  void VisitTabSpaceBox(TdxRichEditPlainTextBox*) override { ++Count; }
  void VisitParagraphMarkBox(TdxRichEditPlainTextBox*) override { ++Count; }
  void VisitPageNumberBox(TdxRichEditPlainTextBox*) override { ++Count; }
};

// The list starts at 1 and puts a tab behind its mark, so the row reads "1.", a tab, "Item" and
// the paragraph mark.
const char* const GNumberedParagraph =
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1\\levelfollow0"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
    "\\pard\\ls1\\ilvl0 Item\\par";

TEST(LayoutBoxTest, APlainBoxOfTheNumberingMarkTypeIsVisitedByNoVisitor) {
  LaidOutDocument d(Rtf("\\pard Body\\par"));
  TdxRichEditLayoutRow* row = MainColumn(d.Page(0))->Rows()->GetItem(0);
  // Wraps a real engine box but claims another type. The visit has to be chosen by that type and
  // not by the class, which is still the plain text box.
  TdxRichEditPlainTextBox box(row->Boxes()->GetItem(0)->ModelBox(),
                              TdxRichEditLayoutType::NumberingListMarkBox, row);
  TPlainBoxVisits visits;
  visits.Visit(&box);
  EXPECT_EQ(visits.Count, 0);
  // The row's own element over the same engine box is the counter-check: it shows that the visitor
  // does count when the type fits.
  visits.Visit(row->Boxes()->GetItem(0));
  EXPECT_EQ(visits.Count, 1);
}

TEST(LayoutBoxTest, ANumberedRowStartsWithItsMarkThenTheLevelSeparatorThenItsBoxes) {
  LaidOutDocument d(Rtf(GNumberedParagraph));
  TdxRichEditLayoutRow* row = MainColumn(d.Page(0))->Rows()->GetItem(0);
  // NumberingListBox() is declared with the more general mark type, so the cast also proves that
  // this row's mark has a separator.
  auto* mark = dynamic_cast<TdxRichEditNumberingListWithSeparatorBox*>(row->NumberingListBox());
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Separator()->Type(), TdxRichEditLayoutType::TabSpaceBox);
  EXPECT_EQ(ToUtf8(mark->Separator()->Text()), "\t");
  auto* paragraph = static_cast<TdxParagraph*>(d.Main()->Paragraphs()->GetItem(0));
  const int32_t listIndex = paragraph->GetNumberingListIndex();
  // This read matters for what follows: it is the first one and fixes the index in the mark.
  // Without it, the later check would read the changed paragraph.
  EXPECT_EQ(mark->ListIndex(), listIndex);
  EXPECT_EQ(mark->ListLevel(), 0);
  // The text follows the order of the row: the mark, the separator, then the boxes.
  EXPECT_EQ(ToUtf8(TdxRichEditDocumentLayout::GetText(row)), "1.\tItem\r");
  // Asked once: a paragraph that answers otherwise later (inside an update
  // that puts it back before the layout hears of it) is not asked again.
  d.Model->BeginUpdate();
  paragraph->SetNumberingListIndex(-2);
  // Makes sure that the paragraph really answers differently now; otherwise the next check could
  // not tell a kept index from a fresh one.
  ASSERT_NE(paragraph->GetNumberingListIndex(), listIndex);
  EXPECT_EQ(mark->ListIndex(), listIndex);
  // The old index has to be back before EndUpdate, so that the layout sees no net change and the
  // row and its mark stay valid.
  paragraph->SetNumberingListIndex(listIndex);
  d.Model->EndUpdate();
}

TEST(LayoutBoxTest, DecorationsOfARow) {
  LaidOutDocument d(Rtf("\\pard {\\ul Under} {\\strike Strike}\\par"));
  TdxRichEditLayoutRow* row = MainColumn(d.Page(0))->Rows()->GetItem(0);
  TdxRichEditRowExtendedBoxes* boxes = row->ExtendedBoxes();
  ASSERT_EQ(boxes->Underlines()->Count(), 1);
  // "Under" takes positions 0 to 4, the space 5 and "Strike" 6 to 11, which gives "0, 5" here and
  // "6, 6" for the strikeout.
  EXPECT_EQ(ToUtf8(boxes->Underlines()->GetItem(0)->Range()->ToString()), "0, 5");
  EXPECT_GT(boxes->Underlines()->GetItem(0)->Thickness(), 0);
  ASSERT_EQ(boxes->Strikeouts()->Count(), 1);
  EXPECT_EQ(ToUtf8(boxes->Strikeouts()->GetItem(0)->Range()->ToString()), "6, 6");
  EXPECT_TRUE(boxes->CommentBoxes()->Empty());
  EXPECT_TRUE(boxes->Errors()->Empty());
  // Without anchors each layout box is the element of its own index.
  const int32_t count = row->Boxes()->Count();
  // The row has four boxes: two words, the space and the paragraph mark. Index 3 maps to itself,
  // while 4 and -1 are outside and give -1 instead of an exception.
  EXPECT_EQ(row->BoxIndexOfEngineIndex(count - 1), count - 1);
  EXPECT_EQ(row->BoxIndexOfEngineIndex(count), -1);
  EXPECT_EQ(row->BoxIndexOfEngineIndex(-1), -1);
}

// The spell checker marks a row between paints without a layout change.
TEST(LayoutBoxTest, ErrorBoxesAddedToARowLaterAreRead) {
  LaidOutDocument d(Rtf("\\pard Speling\\par"));
  TdxRichEditLayoutRow* row = MainColumn(d.Page(0))->Rows()->GetItem(0);
  TdxRichEditRowExtendedBoxes* boxes = row->ExtendedBoxes();
  // This pointer is kept and read again after a newer collection has been handed out, so replacing
  // the collection must not destroy the old one.
  TdxRichEditErrorBoxCollection* before = boxes->Errors();
  EXPECT_TRUE(before->Empty());
  // The reference held here keeps the error box alive for as long as the row and its element point
  // to it.
  RefPtr<TdxErrorBox> error(new TdxErrorBox());
  row->ModelRow()->Errors()->Add(error.Get());
  ASSERT_EQ(boxes->Errors()->Count(), 1);
  EXPECT_EQ(boxes->Errors()->GetItem(0)->ModelBox(), error.Get());
  // Without a change in the engine's row, a repeated read gives the same collection; a new one is
  // made when the errors differ.
  EXPECT_EQ(boxes->Errors(), boxes->Errors());
  // The collection read before stays what it was.
  EXPECT_TRUE(before->Empty());
  // Removing the errors has to be noticed just like adding them, or the element would go on
  // pointing to a box the row no longer has.
  row->ModelRow()->ClearErrors();
  EXPECT_TRUE(boxes->Errors()->Empty());
}

// Underline indexes count the layout's boxes; the row's elements hold the
// anchors in between.
TEST(LayoutBoxTest, AnUnderlinePastAnAnchorCoversItsOwnBoxes) {
  // The shape stands between "Plain " and the underlined word, so from there on the two ways of
  // counting boxes differ by one.
  LaidOutDocument d(Rtf("\\pard Plain " + TextBoxShape("\\shpwr3") + "{\\ul Under}\\par"));
  TdxRichEditLayoutRow* row = MainColumn(d.Page(0))->Rows()->GetItem(0);
  ASSERT_EQ(Types(row->Boxes()),
            "PlainTextBox SpaceBox FloatingObjectAnchorBox PlainTextBox ParagraphMarkBox");
  ASSERT_EQ(row->ExtendedBoxes()->Underlines()->Count(), 1);
  TdxRichEditFixedRange* range = row->ExtendedBoxes()->Underlines()->GetItem(0)->Range();
  ASSERT_NE(range, nullptr);
  // "Plain " takes positions 0 to 5 and the anchor 6, so "Under" starts at 7. In the engine the
  // word is box 2, but element 2 of the row is the anchor and the word is element 3; using the
  // engine's index unchanged would pick the anchor.
  EXPECT_EQ(ToUtf8(range->ToString()), "7, 5");
  // Indexes outside the row give -1 here too, so the anchors do not make a wrong index look valid.
  EXPECT_EQ(row->BoxIndexOfEngineIndex(-1), -1);
  EXPECT_EQ(row->BoxIndexOfEngineIndex(100), -1);
}

// ---- Floating objects ---------------------------------------------------------------------

TEST(LayoutFloatingObjectTest, EachWrapFindsItsPageCollectionAndItsAnchor) {
  // The three shapes differ in wrapping: square wrapping goes to the plain collection, while the
  // two without wrapping are divided by \shpfblwtxt, 1 for behind the text and 0 for in front of
  // it.
  LaidOutDocument d(Rtf("\\pard A" + TextBoxShape("\\shpwr2", "Square") + "B" +
                        TextBoxShape("\\shpwr3\\shpfblwtxt1", "Behind") + "C" +
                        TextBoxShape("\\shpwr3\\shpfblwtxt0", "Front") + "D\\par"));
  TdxRichEditLayoutPage* page = d.Page(0);
  ASSERT_EQ(page->FloatingObjects()->Count(), 1);
  ASSERT_EQ(page->BackgroundFloatingObjects()->Count(), 1);
  ASSERT_EQ(page->ForegroundFloatingObjects()->Count(), 1);
  for (auto* objects : {page->FloatingObjects(), page->BackgroundFloatingObjects(),
                        page->ForegroundFloatingObjects()}) {
    auto* textBox = dynamic_cast<TdxRichEditLayoutTextBox*>(objects->GetItem(0));
    ASSERT_NE(textBox, nullptr);
    TdxRichEditFloatingObjectAnchorBox* anchor = textBox->AnchorBox();
    ASSERT_NE(anchor, nullptr);
    // Box and anchor have to lead to each other, and the anchor must return the very element found
    // in the page's collection.
    EXPECT_EQ(anchor->FloatingObjectBox(), textBox);
    // The content of a text box is a text of its own, so a position in it means nothing without
    // its piece table.
    EXPECT_NE(textBox->PieceTable(), d.Main());
    EXPECT_EQ(textBox->Rows()->Count(), 1);
    EXPECT_THROW(textBox->Document(), ENotImplemented);
  }
  EXPECT_EQ(ToUtf8(TdxRichEditDocumentLayout::GetText(page->FloatingObjects()->GetItem(0))),
            "Square\r");
}

TEST(LayoutFloatingObjectTest, RotationIsReadInDegrees) {
  LaidOutDocument d(Rtf("\\pard A" + TextBoxShape("\\shpwr3") + "B\\par"));
  // Keeps the page itself and not the raw pointer that Page() returns, since the page is still
  // asked after the edit has made it stale.
  TdxRichEditDocumentLayout::TPagePtr held = d.Layout()->GetPage(0);
  TdxRichEditLayoutFloatingObject* object = held->ForegroundFloatingObjects()->GetItem(0);
  // The edit invalidates the page the host still holds: its elements raise.
  object->AnchorRun()->Shape()->SetRotation(90 * 60000);
  EXPECT_TRUE(held->IsStale());
  // Both the page and an element taken from it earlier refuse to answer, so an old pointer cannot
  // deliver outdated geometry unnoticed.
  EXPECT_THROW(object->RotationAngle(), EInvalidOperation);
  EXPECT_THROW(held->PageAreas(), EInvalidOperation);
  LayOutWholeDocument(*d.Server);
  // The object has to be fetched again, because the earlier pointer belongs to the stale page and
  // would go on raising.
  TdxRichEditLayoutFloatingObject* fresh = d.Page(0)->ForegroundFloatingObjects()->GetItem(0);
  EXPECT_FLOAT_EQ(fresh->RotationAngle(), 90.0f);
  EXPECT_EQ(fresh->GetCoordinates().size(), 4u);
  // A quarter turn about the layout's origin takes (x, y) to (-y, x).
  const TRect content = fresh->ContentBounds();
  const std::vector<TdxPointF> corners = fresh->GetContentCoordinates();
  // The corners run from top left over top right and bottom right to bottom left. Top right is
  // (Right, Top) and becomes (-Top, Right), the second entry; a corner at (100, 40), for instance,
  // would go to (-40, 100).
  const TPoint expected[] = {{-content.Top, content.Left},
                             {-content.Top, content.Right},
                             {-content.Bottom, content.Right},
                             {-content.Bottom, content.Left}};
  ASSERT_EQ(corners.size(), 4u);
  // The turned corners are floating-point results, so they are compared within a hundredth of a
  // unit and not exactly.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].X, float(expected[i].X), 0.01f) << i;
    EXPECT_NEAR(corners[i].Y, float(expected[i].Y), 0.01f) << i;
  }
  EXPECT_THROW(fresh->GetDocumentShape(), ENotImplemented);
}

// ---- Tables ---------------------------------------------------------------------------

TEST(LayoutTableTest, ATableContinuedOnTheNextPageGivesOneElementPerPage) {
  std::string body;
  // Eighty table rows one after another form a single table, long enough to run over the end of
  // the first page.
  for (int32_t i = 0; i < 80; ++i)
    body += "\\trowd\\cellx2000\\pard\\intbl Row " + std::to_string(i) + "\\cell\\row";
  LaidOutDocument d(Rtf(body + "\\pard After\\par"));
  TdxRichEditLayoutTable* first = MainColumn(d.Page(0))->Tables()->GetItem(0);
  TdxRichEditLayoutTable* second = MainColumn(d.Page(1))->Tables()->GetItem(0);
  EXPECT_EQ(MainColumn(d.Page(0))->Tables()->Count(), 1);
  // The two parts add up to 80, so no row is lost or repeated at the page break and the table ends
  // on the second page.
  EXPECT_EQ(first->TableRows()->Count() + second->TableRows()->Count(), 80);
  // Rows are numbered from 0. If the first page holds 30 of them, they are 0 to 29, and the second
  // part has to begin with "Row 30".
  EXPECT_EQ(ToUtf8(TdxRichEditDocumentLayout::GetText(
                second->TableRows()->GetItem(0)->TableCells()->GetItem(0))),
            "Row " + std::to_string(first->TableRows()->Count()) + "\r");
  EXPECT_GT(second->Range()->Start(), first->Range()->End());
}

TEST(LayoutTableTest, AMergedCellIsListedOnceAndANestedTableOnlyInItsCell) {
  LaidOutDocument merged(Rtf(
      "\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl A\\cell B\\cell\\row"
      "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell C\\cell\\row"
      "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell D\\cell\\row\\pard After\\par"));
  TdxRichEditLayoutTable* table = MainColumn(merged.Page(0))->Tables()->GetItem(0);
  int32_t cells = 0;
  for (int32_t i = 0; i < table->TableRows()->Count(); ++i)
    cells += table->TableRows()->GetItem(i)->TableCells()->Count();
  // The first row has two cells and the other two have one each, because the cells continuing the
  // merge are left out: 2 + 1 + 1 = 4.
  EXPECT_EQ(cells, 4);
  LaidOutDocument nested(Rtf("\\trowd\\cellx4000\\pard\\intbl Outer\\par\\pard\\intbl\\itap2 "
                             "Inner\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}"
                             "\\pard\\intbl\\itap1\\cell\\row\\pard After\\par"));
  TdxRichEditLayoutColumn* column = MainColumn(nested.Page(0));
  // The nested table does not count as a table of the column; it can be reached through its cell
  // alone.
  ASSERT_EQ(column->Tables()->Count(), 1);
  TdxRichEditLayoutTableCell* outer =
      column->Tables()->GetItem(0)->TableRows()->GetItem(0)->TableCells()->GetItem(0);
  ASSERT_EQ(outer->NestedTables()->Count(), 1);
  // Searches: rows in a cell find the cell's row, cells in a nested table
  // the nested cell.
  TdxRichEditLayoutPage* page = nested.Page(0);
  // Position 1 lies in "Outer", which fills positions 0 to 4 with its mark at 5.
  auto* row =
      TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditLayoutRow>(1, nested.Main(), page);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Parent(), outer);
  // Position 7 lies in "Inner", which starts at 6. The outer cell covers that position too, so the
  // search has to go on to the innermost match and not stop at the first.
  auto* cell = TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditLayoutTableCell>(
      7, nested.Main(), page);
  EXPECT_EQ(cell,
            outer->NestedTables()->GetItem(0)->TableRows()->GetItem(0)->TableCells()->GetItem(0));
  // A type that the page has no element of gives null and no exception.
  EXPECT_EQ(TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditLayoutComment>(
                1, nested.Main(), page),
            nullptr);
}

// ADepth tables, each nested in the only cell of the one above; the
// innermost one holds "Deep", the cell of the outermost one "Top" after it.
std::string NestedTables(int32_t ADepth) {
  // Ends a nested cell and its row, with the row's definition following the content, as RTF writes
  // nested tables.
  const std::string close = "\\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}";
  std::string body =
      "\\trowd\\cellx4000\\pard\\intbl\\itap" + std::to_string(ADepth) + " Deep" + close;
  // Goes from the inside out, because the text of a nested table precedes the end of the cell
  // around it. A depth of 3 gives "Deep" at level 3, then an empty paragraph at level 2, then
  // "Top" at level 1. The outermost level is left to the return below, which closes it with \cell
  // and \row.
  for (int32_t k = ADepth - 1; k >= 2; --k)
    body += "\\pard\\intbl\\itap" + std::to_string(k) + close;
  return Rtf(body + "\\pard\\intbl\\itap1 Top\\cell\\row\\pard After\\par");
}

// Counts the cells visited and the most cell visits active at once, the
// depth of the walk's calls.
class TCellVisits : public TdxRichEditLayoutVisitor {
public:
  int32_t Cells = 0;
  int32_t Active = 0;
  int32_t MostActive = 0;
  void VisitTableCell(TdxRichEditLayoutTableCell* ACell) override {
    ++Cells;
    // Active is raised before the inherited visit and lowered after it, so it counts the cell
    // visits that have not returned yet. MostActive keeps its peak.
    MostActive = std::max(MostActive, ++Active);
    // The inherited visit is what descends into the cell. Without it, tables nested in a visited
    // cell would not be counted.
    TdxRichEditLayoutVisitor::VisitTableCell(ACell);
    --Active;
  }
};

// A walk down a nesting deeper than it descends directly keeps its calls
// bounded and still visits every cell once, finds the innermost cell and
// collects the innermost text.
TEST(LayoutTableTest, ADeepNestingIsWalkedWholeOnABoundedStack) {
  constexpr int32_t depth = 64; // the deepest nesting the RTF reader keeps
  // Fails the build if the walker's limit is raised so far that this document would no longer
  // exceed it several times over.
  static_assert(depth > 3 * TdxRichEditLayoutVisitor::MaxDirectTableNesting);
  LaidOutDocument d(NestedTables(depth));
  TdxRichEditLayoutPage* page = d.Page(0);
  TdxRichEditLayoutTable* top = MainColumn(page)->Tables()->GetItem(0);
  TdxRichEditLayoutTableCell* cell = top->TableRows()->GetItem(0)->TableCells()->GetItem(0);
  // Starts at 1 for the outermost cell, which is reached before the loop.
  int32_t levels = 1;
  TdxRichEditLayoutTableCell* enclosing = nullptr;
  while (!cell->NestedTables()->Empty()) {
    // Remembers the cell being left, so after the loop this is the direct parent of the innermost
    // cell.
    enclosing = cell;
    cell = cell->NestedTables()->GetItem(0)->TableRows()->GetItem(0)->TableCells()->GetItem(0);
    ++levels;
  }
  ASSERT_EQ(levels, depth);
  // The walks up from the innermost cell pass the enclosing tables at once,
  // and still stop at a table part that is asked for.
  EXPECT_EQ(cell->GetParentByType<TdxRichEditLayoutPage>(), page);
  // A climb that jumped over all enclosing tables would miss this cell and return null or one
  // further out.
  EXPECT_EQ(cell->GetParentByType<TdxRichEditLayoutTableCell>(), enclosing);
  EXPECT_EQ(cell->GetParentByIntf<IdxRichEditParagraphFrameContainer>(),
            static_cast<IdxRichEditParagraphFrameContainer*>(MainColumn(page)));
  EXPECT_EQ(cell->ContainerPieceTable(), static_cast<TdxSimplePieceTable*>(d.Main()));
  for (int32_t pass = 0; pass < 2; ++pass) { // a second walk starts afresh
    TCellVisits visits;
    visits.Visit(page);
    EXPECT_EQ(visits.Cells, depth);
    // The bound depends on the walker's constant and not on the depth: a walk with one active
    // visit per level would reach 64.
    EXPECT_LE(visits.MostActive, TdxRichEditLayoutVisitor::MaxDirectTableNesting + 1);
  }
  const String text = TdxRichEditDocumentLayout::GetText(top);
  // A cell's own rows are collected before its nested tables, so the outermost text comes first
  // although "Deep" precedes it in the document.
  EXPECT_EQ(text.substr(0, 4), u"Top\r");
  EXPECT_NE(text.find(u"Deep"), String::npos);
  // The position is looked up in the document's text, where each character, marks included, stands
  // for one position.
  auto* found = TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditLayoutTableCell>(
      static_cast<int32_t>(d.Text().find(u"Deep")), d.Main(), page);
  EXPECT_EQ(found, cell);
}

// Nesting built in code is not held to the RTF reader's depth: each table
// goes into the only cell of the one inserted before it.
TEST(LayoutTableTest, ANestingBuiltInCodeIsWalkedWholeOnABoundedStack) {
  constexpr int32_t depth = 200;
  // Passing false postpones the layout, so the tables are inserted into a document that has not
  // been laid out yet.
  LaidOutDocument d(Rtf("\\pard Deep\\par"), false);
  // Every insertion is at position 0 with one row and one column, and that position is inside the
  // cell made last, so each round adds a level.
  for (int32_t i = 0; i < depth; ++i)
    d.Main()->InsertTable(0, 1, 1);
  ASSERT_EQ(d.Main()->Tables()->Count(), depth);
  // These two calls do what the constructor does when it lays out at once; they have to come after
  // the insertions.
  d.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  LayOutWholeDocument(*d.Server);
  TdxRichEditLayoutPage* page = d.Page(0);
  TCellVisits visits;
  visits.Visit(page);
  EXPECT_EQ(visits.Cells, depth);
  EXPECT_LE(visits.MostActive, TdxRichEditLayoutVisitor::MaxDirectTableNesting + 1);
  EXPECT_NE(TdxRichEditDocumentLayout::GetText(page).find(u"Deep"), String::npos);
  // Position 0 is in the innermost cell: the search ends there.
  auto* found =
      TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditLayoutTableCell>(0, d.Main(), page);
  ASSERT_NE(found, nullptr);
  // Having no nested tables marks the found cell as the innermost of the 200.
  EXPECT_TRUE(found->NestedTables()->Empty());
}

// Two thousand levels, as editing can make them: the layout measures and
// lays them out and the walks read them, none of them a call deeper per
// level.
TEST(LayoutTableTest, TwoThousandNestedLevelsAreLaidOutAndWalked) {
  // At this depth a layout or walk that used a call per level could run out of stack, so reaching
  // the end is itself part of the check.
  constexpr int32_t depth = 2000;
  LaidOutDocument d(Rtf("\\pard Deep\\par"), false);
  for (int32_t i = 0; i < depth; ++i)
    d.Main()->InsertTable(0, 1, 1);
  d.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  LayOutWholeDocument(*d.Server);
  TdxRichEditLayoutPage* page = d.Page(0);
  TCellVisits visits;
  visits.Visit(page);
  // Counting the cells shows that the walk reaches the bottom and does not visit a level twice.
  EXPECT_EQ(visits.Cells, depth);
  EXPECT_NE(TdxRichEditDocumentLayout::GetText(page).find(u"Deep"), String::npos);
}

TEST(LayoutTableTest, ABorderedParagraphInACellIsDrawnInsideThatCell) {
  LaidOutDocument d(Rtf("\\trowd\\cellx3000\\pard\\intbl\\brdrt\\brdrs\\brdrw10 Boxed\\cell\\row"
                        "\\pard After\\par"));
  TdxRichEditLayoutColumn* column = MainColumn(d.Page(0));
  TdxRichEditLayoutTableCell* cell =
      column->Tables()->GetItem(0)->TableRows()->GetItem(0)->TableCells()->GetItem(0);
  // The frame is listed with the column although its paragraph is in a cell; DrawingParent() tells
  // where it has to be drawn.
  ASSERT_EQ(column->ParagraphFrames()->Count(), 1);
  TdxRichEditParagraphFrameBox* frame = column->ParagraphFrames()->GetItem(0);
  EXPECT_EQ(frame->DrawingParent(), cell);
  EXPECT_EQ(frame->Borders().FTop.FStyle, TdxRichEditTableBorderLineStyle::Single);
  EXPECT_GE(frame->Borders().FTop.FThickness, 1);
  // Only the top border is set in the RTF, so the left one has to stay at 0.
  EXPECT_EQ(frame->Borders().FLeft.FThickness, 0);
}

TEST(LayoutTableTest, ABorderThinnerThanALayoutUnitIsOneUnitThickAndNoneIsZero) {
  LaidOutDocument d(Rtf("\\pard\\brdrt\\brdrs\\brdrw1 Thin\\par\\pard After\\par"));
  TdxRichEditLayoutColumn* column = MainColumn(d.Page(0));
  ASSERT_EQ(column->ParagraphFrames()->Count(), 1);
  TdxRichEditParagraphFrameBox* frame = column->ParagraphFrames()->GetItem(0);
  EXPECT_EQ(frame->DrawingParent(), column);
  // The width given is too small for a whole layout unit. Rounding it to 0 would make the line
  // vanish and look like the missing bottom border.
  EXPECT_EQ(frame->Borders().FTop.FThickness, 1);
  EXPECT_EQ(frame->Borders().FBottom.FThickness, 0);
}

TEST(LayoutTableTest, ALineNumberOfARowInACellHasNoRow) {
  LaidOutDocument d(Rtf("\\linemod1\\linex360\\trowd\\cellx2000\\pard\\intbl A\\cell\\row"
                        "\\pard After\\par"));
  TdxRichEditLayoutColumn* column = MainColumn(d.Page(0));
  // The single number belongs to "After", the column's only row outside the table.
  ASSERT_EQ(column->LineNumbers()->Count(), 1);
  EXPECT_EQ(column->LineNumbers()->GetItem(0)->Row(), column->Rows()->GetItem(0));
  // The layout numbers no cell rows; a number of one names no column row.
  TdxRow* cellRow = column->Tables()
                        ->GetItem(0)
                        ->TableRows()
                        ->GetItem(0)
                        ->TableCells()
                        ->GetItem(0)
                        ->Rows()
                        ->GetItem(0)
                        ->ModelRow();
  // Built by hand, since the layout itself gives no number to a row in a cell.
  RefPtr<TdxLineNumberBox> number(new TdxLineNumberBox(nullptr, cellRow, u"7"));
  TdxRichEditLineNumberBox element(number.Get(), column);
  // The row is searched for among the column's own rows and is not there, so the answer is null.
  // Code that uses Row() has to expect this.
  EXPECT_EQ(element.Row(), nullptr);
  EXPECT_EQ(ToUtf8(element.Text()), "7");
}

// Records which mark visits an element reaches.
class TMarkVisits : public TdxRichEditLayoutVisitor {
public:
  // Each visit adds a word and a space, so the string records the order as well as the kind.
  std::string Visits;
  void VisitBookmarkStartBox(TdxRichEditBookmarkBox*) override { Visits += "start "; }
  void VisitBookmarkEndBox(TdxRichEditBookmarkBox*) override { Visits += "end "; }
};

TEST(LayoutBoxTest, ABookmarkStartLiesAtTheRowsTopWithZeroSize) {
  LaidOutDocument d(Rtf("\\pard Body\\par"));
  TdxRichEditLayoutRow* row = MainColumn(d.Page(0))->Rows()->GetItem(0);
  // The engine boxes are made directly, because an ordinary layout of this text has no bookmark
  // boxes to read.
  TdxBookmarkStartBox start;
  start.SetHorizontalPosition(400);
  TdxBookmarkEndBox end;
  TdxRichEditBookmarkBox startElement(&start, TdxRichEditLayoutType::BookmarkStartBox, row);
  TdxRichEditBookmarkBox endElement(&end, TdxRichEditLayoutType::BookmarkEndBox, row);
  // Left and right are both 400, the position set above, and top and bottom are both the row's
  // top, which leaves no width and no height.
  EXPECT_EQ(startElement.Bounds(), (TRect{400, row->Bounds().Top, 400, row->Bounds().Top}));
  TMarkVisits visits;
  visits.Visit(&startElement);
  visits.Visit(&endElement);
  EXPECT_EQ(visits.Visits, "start end ");
  // Building an element with the row as its parent does not add it to the row's collection.
  EXPECT_TRUE(row->ExtendedBoxes()->BookmarkBoxes()->Empty());
}

// ---- Text of whole documents -------------------------------------------------------------

TEST(LayoutTextTest, TheTextOfAllPagesOfPlainTextIsTheDocumentsText) {
  // No paragraph here is marked \intbl, so the row definition forms no table. That keeps the
  // pages' text in document order; with tables, the rows beside them would be collected first.
  std::string body = "\\trowd\\cellx4000";
  for (int32_t i = 0; i < 120; ++i)
    body += "\\pard Paragraph number " + std::to_string(i) + " with some words to wrap\\par";
  LaidOutDocument d(Rtf(body));
  const int32_t pages = d.Layout()->GetPageCount();
  // With a single page the comparison below would say nothing about the joins between pages.
  ASSERT_GT(pages, 1);
  std::u16string text;
  for (int32_t i = 0; i < pages; ++i)
    text += TdxRichEditDocumentLayout::GetText(d.Page(i));
  // Equality over the joined pages means that a page break neither drops nor repeats text, even
  // within a wrapped paragraph.
  EXPECT_EQ(text, d.Text());
}

// Counts the rows under an element and those whose box elements are made,
// making none.
class TRowsWithBoxes : public TdxRichEditLayoutVisitor {
public:
  int32_t Rows = 0;
  int32_t Made = 0;
  // Does not call the inherited visit, so the walk stops at the row. Descending to its boxes would
  // make the very elements being counted.
  void VisitRowBoxes(TdxRichEditLayoutRow* ARow) override {
    ++Rows;
    Made += ARow->BoxesMade() ? 1 : 0;
  }
};

// Collecting a page's text reads the layout's boxes of a row whose box
// elements are not made, and the elements' own texts once they are.
TEST(LayoutTextTest, ThePagesTextIsThatOfItsBoxElementsWithoutMakingThem) {
  // Together these cover a numbering mark, tabs and line breaks, page fields, a header, a text
  // box, table cells, a page break and a section break.
  const std::string bodies[] = {
      GNumberedParagraph,
      "\\pard One\\tab two\\line three\\par\\pard Four {\\field{\\*\\fldinst PAGE}{\\fldrslt 9}}"
      "\\par",
      "{\\header \\pard Head {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}\\pard Body\\par",
      "\\pard Plain " + TextBoxShape("\\shpwr3", "Inside") + "after\\par",
      "\\trowd\\cellx2000\\cellx4000\\pard\\intbl A\\tab b\\cell\\pard\\intbl C\\cell\\row"
      "\\pard After\\page\\pard Next\\par",
      "\\pard Sec\\sect\\pard Tion\\par"};
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    LaidOutDocument d(Rtf(body));
    TdxRichEditLayoutPage* page = d.Page(0);
    // Has to come before any walk that makes box elements, so that this text is read from the
    // layout's boxes.
    const String text = TdxRichEditDocumentLayout::GetText(page);
    TRowsWithBoxes before;
    before.Visit(page);
    // Guards the next check, which would also pass if no row had been visited.
    EXPECT_GT(before.Rows, 0);
    EXPECT_EQ(before.Made, 0);
    // A visitor that overrides nothing walks the whole page and thereby makes the box elements of
    // its rows.
    TdxRichEditLayoutVisitor every;
    every.Visit(page);
    TRowsWithBoxes after;
    after.Visit(page);
    EXPECT_EQ(after.Made, after.Rows);
    // The same call now reads the elements, and both ways have to give the same text.
    EXPECT_EQ(ToUtf8(TdxRichEditDocumentLayout::GetText(page)), ToUtf8(text));
    EXPECT_FALSE(text.empty());
  }
}

TEST(LayoutTextTest, ASearchSkipsATextBoxOfAnotherPieceTable) {
  // Both the main text and the text box have a position 0, so the position alone cannot tell which
  // row is meant.
  LaidOutDocument d(Rtf("\\pard A" + TextBoxShape("\\shpwr3", "Inside") + "B\\par"));
  TdxRichEditLayoutPage* page = d.Page(0);
  auto* textBox =
      dynamic_cast<TdxRichEditLayoutTextBox*>(page->ForegroundFloatingObjects()->GetItem(0));
  ASSERT_NE(textBox, nullptr);
  // Position 0 of the text box's own text is found in its piece table, and
  // never when the main text's is asked for.
  auto* row = TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditLayoutRow>(
      0, textBox->PieceTable(), page);
  EXPECT_EQ(row, textBox->Rows()->GetItem(0));
  auto* mainRow =
      TdxRichEditDocumentLayout::GetElementFromPage<TdxRichEditLayoutRow>(0, d.Main(), page);
  EXPECT_EQ(mainRow, MainColumn(page)->Rows()->GetItem(0));
}

} // namespace
} // namespace zendrel::test
