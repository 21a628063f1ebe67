/*
 * Lays out short documents with fake fonts and checks where the caret stands, which items a
 * selection turns into and how selection painting treats the graphics it draws on. The fixture
 * joins a formatting model, a control stub and a paged view. A test typically adds its text, lays
 * it out, sets a selection, and then updates the caret position or selection layout before reading
 * it. Expected places are mostly taken from the rows, boxes and characters of the same layout
 * rather than written as numbers. The painter tests at the end need no document and work on the
 * graphics of a small bitmap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/layout/Box.h"
#include "engine/layout/CharacterBoxLevelDocumentLayoutExporter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/Row.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/RectangularObjectSelectionLayout.h"
#include "engine/views/SelectionLayout.h"
#include "engine/views/SelectionPainter.h"
#include "engine/views/SimpleView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/layout/FormattingTestSupport.h"

namespace zendrel::test {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Plays both the outer and the inner control, so a view that asks either interface for its model
// or active view ends up at this one object.
class TestControl : public NonCountedObject, public IdxRichEditControl, public IdxInnerControl {
public:
  explicit TestControl(FormattingModel* AModel) : M(AModel) {}
  // Not owned. The model has to outlive the control, which the fixture ensures by declaring it
  // first.
  FormattingModel* M;
  // Null while the view is being constructed, because the view needs the control first; LayOut
  // fills it in straight afterwards.
  TdxRichEditView* View = nullptr;
  // The interface method is const but hands out a mutable pointer, hence the cast.
  IdxInnerControl* InnerControl() const override { return const_cast<TestControl*>(this); }
  TdxRichEditView* ActiveView() const override { return View; }
  TdxDocumentModel* DocumentModel() const override { return M->Model.get(); }
  // No caret, window layout or background formatter behind the view.
  void HideCaret() override {}
  void ShowCaret() override {}
  void OnViewPaddingChanged() override {}
  void UpdateControlLayout() override {}
  TdxBackgroundFormatter* Formatter() const override { return nullptr; }
};

// A simple view over the paged test layout and the fake fonts.
class TestView : public TdxSimpleView {
public:
  using TdxSimpleView::TdxSimpleView;

protected:
  // The downcast is unchecked, so a TestView must be built with a TestControl and no other kind of
  // control. Through it the layout gets the model's own font provider.
  std::unique_ptr<TdxDocumentLayout> CreateDocumentLayout(TdxDocumentModel* AModel) override {
    return std::make_unique<TdxDocumentLayout>(
        AModel, static_cast<TestControl*>(Control())->M->Provider.Get());
  }
  // Built over the view's own layout, so the pages the formatter fills are the ones the tests read
  // back through Pages().
  std::unique_ptr<TdxDocumentFormattingController> CreateDocumentFormattingController() override {
    return Construct<TestFormattingController>(DocumentLayout(), DocumentModel()->MainPieceTable());
  }
};

// Counts the positions its document selection layouts ask for.
class CountingSelectionLayout : public TdxSelectionLayout {
public:
  using TdxSelectionLayout::TdxSelectionLayout;
  // Runs from construction and is not reset by an update.
  int32_t Created = 0;
  // Counts the request before passing it on, so the count does not depend on what comes of the
  // position.
  std::unique_ptr<TdxDocumentLayoutPosition> CreateDocumentLayoutPosition(int32_t ALog) override {
    ++Created;
    return TdxSelectionLayout::CreateDocumentLayoutPosition(ALog);
  }
};

// GoogleTest makes a new fixture for each test, so text and layout do not carry over from one to
// the next. The members are declared in order of dependence: the control points to the model, the
// view to the control, and the formatter works on the view's controller.
class CaretAndSelectionTest : public ::testing::Test {
protected:
  FormattingModel M;
  TestControl Control{&M};
  std::unique_ptr<TestView> View;
  std::unique_ptr<TdxDocumentFormatter> Formatter;

  void SetUp() override { M.PlainFirstParagraph(); }
  // Takes things down in the reverse order of LayOut: the formatter was built on the view's
  // formatting controller, and the view still has its control and model while it is destroyed.
  void TearDown() override {
    Formatter.reset();
    View.reset();
  }
  // The view, laid out to the end unless ASteps limits the rows.
  void LayOut(int32_t ASteps = -1) {
    // Formatting happens within this call, so text, run sizes and frames have to be in the model
    // beforehand.
    View = Construct<TestView>(static_cast<IdxRichEditControl*>(&Control));
    Control.View = View.get();
    Formatter = Construct<TdxDocumentFormatter>(View->FormattingController());
    if (ASteps < 0) {
      // ASSERT_TRUE returns from the function it stands in, so LayOut has to stay void, and a
      // failure here leaves LayOut but not the test that called it.
      ASSERT_TRUE(FormatToEnd(*Formatter));
      // Boxes take their places in their rows.
      TdxParagraphFinalFormatter(View->DocumentLayout()).FormatPages(Pages());
    }
    // With the default of -1 this loop does nothing. With a limit the final formatting above is
    // skipped, so such a test can count rows but should not rely on where boxes lie.
    for (int32_t i = 0; i < ASteps; ++i)
      Formatter->FormatNextRow();
  }
  TdxPageCollection* Pages() const { return View->DocumentLayout()->Pages(); }
  TdxSelection* Selection() const { return M.Model->Selection(); }
  // Changing the selection is followed by dropping both cached results, so that the next Update
  // works from the new interval. Nothing is recomputed here; the caller updates what it wants to
  // read. Equal start and end leave a caret with nothing selected.
  void Select(int32_t AStart, int32_t AEnd) {
    Selection()->SetInterval(AStart, AEnd);
    View->CaretPosition()->Invalidate();
    View->SelectionLayout()->Invalidate();
  }
  // Covers one column of the first page only, which is why tests check the row count before
  // picking rows by index.
  TdxRowCollection* FirstColumnRows() const {
    return Pages()->First()->Areas()->First()->Columns()->First()->Rows();
  }
  // A paragraph long enough for several rows.
  TdxParagraph* AddLongParagraph() {
    // Sixty times five characters and a closing three make 303, with spaces at which rows can
    // break.
    std::u16string text;
    for (int32_t i = 0; i < 60; ++i)
      text += u"word ";
    text += u"end";
    return M.Add({text.c_str()});
  }
  // The caller owns the detail row and must keep it while using the character boxes read from it.
  std::unique_ptr<TdxDetailRow> Detail(TdxRow* ARow) {
    return View->DocumentLayout()->CreateDetailRow(ARow);
  }
};

// ---- Caret --------------------------------------------------------------------------

TEST_F(CaretAndSelectionTest, TheCaretAtARunBoundaryTakesTheHeightOfTheCharacterBeforeIt) {
  // Two runs in one paragraph, the first enlarged before layout, so the characters on either side
  // of the boundary differ in height.
  TdxParagraph* paragraph = M.Add({u"AB", u"cd"});
  M.PieceTable()->Runs()->GetItem(paragraph->FirstRunIndex())->SetDoubleFontSize(72);
  LayOut();
  // Two characters in is past "AB", so the caret stands right before the "c".
  const int32_t boundary = paragraph->LogPosition() + 2;
  Select(boundary, boundary);
  TdxCaretPosition* caret = View->CaretPosition();
  caret->Update(TLevel::Character);
  ASSERT_TRUE(caret->LayoutPosition()->IsValid(TLevel::Character));
  const TRect bounds = caret->CalculateCaretBounds();
  // The position before the boundary is the "B" of the large run; the boundary itself is the "c"
  // of the small one.
  TdxDocumentLayoutPosition large(View->DocumentLayout(), M.PieceTable(), boundary - 1);
  TdxDocumentLayoutPosition small(View->DocumentLayout(), M.PieceTable(), boundary);
  ASSERT_TRUE(large.Update(Pages(), TLevel::Character));
  ASSERT_TRUE(small.Update(Pages(), TLevel::Character));
  // Without this difference the height check below would pass whichever neighbour the caret had
  // followed.
  ASSERT_GT(large.Character()->TightBounds().Height(), small.Character()->TightBounds().Height());
  EXPECT_EQ(bounds.Height(), large.Character()->TightBounds().Height());
  EXPECT_EQ(bounds.Left, small.Character()->TightBounds().Left) << "placed at the caret";
  // One screen pixel wide in layout units.
  EXPECT_EQ(bounds.Width(), M.Model->LayoutUnitConverter()->PixelsToLayoutUnits(1, 96));
  // Pins the number itself, since the check above would still hold if the caret and the converter
  // were wrong together. At 300 units to the inch a pixel at 96 dpi is 3.125 units, kept as 3.
  EXPECT_EQ(bounds.Width(), 3);
}

TEST_F(CaretAndSelectionTest, ExplicitPositionsAreClampedToTheText) {
  M.Add({u"some text"});
  LayOut();
  const int32_t end = M.PieceTable()->DocumentEndLogPosition();
  struct Case {
    int32_t Given, Held;
  };
  // One position before the text, one inside and one beyond: -5 is held as 0, 3 stays 3, and end +
  // 100 comes back as end.
  for (const Case& c : {Case{-5, 0}, Case{3, 3}, Case{end + 100, end}}) {
    std::unique_ptr<TdxCaretPosition> caret =
        View->CaretPosition()->CreateExplicitCaretPosition(c.Given);
    EXPECT_EQ(caret->GetCaretLogPosition(), c.Held) << c.Given;
    // A position given explicitly is not moved to the end of the row before, unlike the caret of a
    // forward selection in the next test.
    EXPECT_FALSE(caret->TryUsePreviousBoxBounds(TLevel::Character));
  }
}

TEST_F(CaretAndSelectionTest, AForwardSelectionEndingAtARowStartShowsTheCaretAfterThePreviousRow) {
  AddLongParagraph();
  LayOut();
  TdxRowCollection* rows = FirstColumnRows();
  ASSERT_GE(rows->Count(), 3);
  TdxRow* first = rows->GetItem(1);
  TdxRow* second = rows->GetItem(2);
  const int32_t secondStart = second->GetFirstPosition(M.PieceTable()).LogPosition();
  // Selects exactly one row. The end is exclusive, yet as a position it already belongs to the
  // following row, and that is what makes the caret's row ambiguous.
  Select(first->GetFirstPosition(M.PieceTable()).LogPosition(), secondStart);
  TdxCaretPosition* caret = View->CaretPosition();
  caret->Update(TLevel::Character);
  // Update alone goes by the position and lands in the later row; only the call below moves the
  // caret back.
  ASSERT_EQ(caret->LayoutPosition()->Row(), second);
  caret->TryUsePreviousBoxBounds(TLevel::Character);
  ASSERT_TRUE(Selection()->UsePreviousBoxBounds());
  EXPECT_EQ(caret->LayoutPosition()->Row(), first);
  const TRect bounds = caret->CalculateCaretBounds();
  std::unique_ptr<TdxDetailRow> detail = Detail(first);
  // The caret stands at the right edge of the row's last character. The detail row is held in a
  // local because it owns that character box.
  EXPECT_EQ(bounds.Left, detail->Characters()->Last()->TightBounds().Right);
  EXPECT_GE(bounds.Top, first->Bounds().Top);
  EXPECT_LE(bounds.Bottom, first->Bounds().Bottom);
}

TEST_F(CaretAndSelectionTest, TheCaretShowsOnlyWithoutSelectedTextAndInvertsItsPixels) {
  M.Add({u"some text"});
  LayOut();
  TdxCaret caret;
  TdxDragCaret drag(View.get());
  Select(1, 1);
  EXPECT_TRUE(caret.ShouldDrawCaret(M.Model.get()));
  Select(1, 3);
  EXPECT_FALSE(caret.ShouldDrawCaret(M.Model.get()));
  // The drag caret is drawn even with text selected, where the ordinary caret is not.
  EXPECT_TRUE(drag.ShouldDrawCaret(M.Model.get()));

  int32_t changes = 0;
  caret.OnChanged().Add([&](void*, TdxEventArgs&) { ++changes; });
  caret.SetBounds(TRect{2, 2, 3, 12});
  // The same bounds a second time are no change, so the handler runs once for the two calls.
  caret.SetBounds(TRect{2, 2, 3, 12});
  EXPECT_EQ(changes, 1);
  auto image = Bitmap::Create(8, 16, 0xFF336699);
  {
    // The graphics live in a block of their own, so they are gone before the bitmap is copied or
    // its pixels are read.
    TdxGraphics graphics(image.get());
    caret.Draw(&graphics);
  }
  // Keeps the state after one drawing, because the second one goes onto the same bitmap.
  auto once = image->Clone();
  // The right edge is exclusive: bounds from 2 to 3 cover column 2 alone, so the pixel at 2
  // changes and the one at 3 does not.
  EXPECT_NE(once->Pixel(2, 5), 0xFF336699u);
  EXPECT_EQ(once->Pixel(3, 5), 0xFF336699u);
  {
    TdxGraphics graphics(image.get());
    caret.Draw(&graphics);
  }
  EXPECT_EQ(image->Pixel(2, 5), 0xFF336699u) << "drawing twice restores the pixels";
}

// ---- Selection ----------------------------------------------------------------------

TEST_F(CaretAndSelectionTest, ACaretAloneMakesNoItems) {
  M.Add({u"some text"});
  LayOut();
  Select(2, 2);
  TdxSelectionLayout* layout = View->SelectionLayout();
  // Select has only invalidated the layout, and asking for a page's items in that state throws
  // instead of updating on demand.
  EXPECT_THROW(layout->GetPageSelection(Pages()->First()), TdxInternalException)
      << "asked before any update";
  layout->Update();
  // Nothing selected on the page is reported as null, not as an empty list, while the update
  // itself still counts as successful.
  EXPECT_EQ(layout->GetPageSelection(Pages()->First()), nullptr);
  EXPECT_TRUE(layout->LastDocumentSelectionLayout()->UpdatedSuccessfully());
}

TEST_F(CaretAndSelectionTest, SeveralRowsGiveAPartialAnEntireAndAPartialRow) {
  AddLongParagraph();
  LayOut();
  TdxRowCollection* rows = FirstColumnRows();
  ASSERT_GE(rows->Count(), 4);
  // Starting three characters into row 1 and ending four characters into row 3 cuts the first row
  // on its left, takes row 2 whole and cuts the last on its right.
  const int32_t start = rows->GetItem(1)->GetFirstPosition(M.PieceTable()).LogPosition() + 3;
  const int32_t end = rows->GetItem(3)->GetFirstPosition(M.PieceTable()).LogPosition() + 4;
  Select(start, end);
  TdxSelectionLayout* layout = View->SelectionLayout();
  layout->Update();
  std::unique_ptr<TdxSelectionLayoutItemList> items = layout->GetPageSelection(Pages()->First());
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->Count(), 3);
  EXPECT_EQ(items->GetItem(0)->GetItemType(), typeid(TdxRowSelectionLayout));
  EXPECT_EQ(items->GetItem(1)->GetItemType(), typeid(TdxEntireRowSelectionLayout));
  EXPECT_EQ(items->GetItem(2)->GetItemType(), typeid(TdxRowSelectionLayout));
  auto* first = static_cast<TdxRowSelectionLayoutBase*>(items->GetItem(0));
  auto* middle = static_cast<TdxRowSelectionLayoutBase*>(items->GetItem(1));
  auto* last = static_cast<TdxRowSelectionLayoutBase*>(items->GetItem(2));
  // The cut rows are checked against their boxes, since the selection begins or ends inside the
  // text; the entire row is checked against the row's own top and height.
  EXPECT_GT(first->Bounds().Left, rows->GetItem(1)->Boxes()->First()->Bounds().Left);
  EXPECT_EQ(middle->Bounds().Top, rows->GetItem(2)->Bounds().Top);
  EXPECT_EQ(middle->Bounds().Height(), rows->GetItem(2)->Bounds().Height());
  EXPECT_EQ(last->Bounds().Left, rows->GetItem(3)->Boxes()->First()->Bounds().Left);
  EXPECT_LT(last->Bounds().Right, rows->GetItem(3)->Boxes()->Last()->Bounds().Right);
  // The selection is half open: its start position is hit, and its end is the first position
  // outside.
  EXPECT_TRUE(layout->HitTest(start, TPoint{}));
  EXPECT_FALSE(layout->HitTest(end, TPoint{}));
}

// In tables: whole cells give one item per cell, the partly selected cell a
// selection leaving the table starts in shows its rows, and a selected
// parent cell covers its nested table.
TEST_F(CaretAndSelectionTest, TablesSelectWholeCellsOrRows) {
  M.Add({u"after"});
  TdxPieceTable* main = M.PieceTable();
  // Looks paragraphs up by index at each use, because inserting tables adds paragraphs and shifts
  // the later ones.
  auto paragraphAt = [&](int32_t AIndex) { return main->Paragraphs()->GetItem(AIndex); };
  TdxTable* table = main->InsertTable(paragraphAt(1)->LogPosition(), 2, 2, 1440);
  auto cell = [&](int32_t ARow, int32_t ACell) { return table->Rows()[ARow]->Cells()[ACell]; };
  // The second table goes into the last cell of the first, which makes it nested at level 1.
  TdxTable* nested =
      main->InsertTable(paragraphAt(cell(1, 1)->StartParagraphIndex())->LogPosition(), 1, 2, 600);
  ASSERT_EQ(nested->NestedLevel(), 1);
  // Each cell's position is read just before its text goes in, because every insertion moves the
  // text behind it.
  table->ForEachCell([&](TdxTableCell* ACell) {
    main->InsertText(paragraphAt(ACell->StartParagraphIndex())->LogPosition(), u"cell", false);
  });
  nested->ForEachCell([&](TdxTableCell* ACell) {
    main->InsertText(paragraphAt(ACell->StartParagraphIndex())->LogPosition(), u"in", false);
  });
  for (int32_t i = 0; i < main->Paragraphs()->Count(); ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(paragraphAt(i));
    paragraph->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
    paragraph->SetSpacingAfter(0);
    paragraph->SetSpacingBefore(0);
  }
  // The tables brought new paragraphs, so the section's last index is set to the document's last
  // paragraph before the layout is made.
  M.Model->Sections()->GetItem(0)->SetLastParagraphIndex(main->Paragraphs()->Count() - 1);
  LayOut();
  auto startOf = [&](TdxTableCell* ACell) {
    return paragraphAt(ACell->StartParagraphIndex())->LogPosition();
  };
  // A whole cell includes its closing paragraph mark, and the selection's end is exclusive, so the
  // end lies one past the last position.
  auto endOf = [&](TdxTableCell* ACell) {
    return paragraphAt(ACell->EndParagraphIndex())->EndLogPosition() + 1;
  };
  const int32_t afterTable = paragraphAt(table->EndParagraphIndex() + 1)->LogPosition();
  struct TCase {
    const char* Name;
    int32_t Start, End;
    // Pointers, because a vector cannot hold references; type_info objects live as long as the
    // program, so they stay valid.
    std::vector<const std::type_info*> Items;
  };
  const std::type_info* cellItem = &typeid(TdxTableCellSelectionLayout);
  const std::type_info* rowItem = &typeid(TdxRowSelectionLayout);
  // In "cell", from start + 1 to start + 3 selects "el", which stays within one cell and so gives
  // a row. From the table to afterTable + 2 takes in "af" of the paragraph behind it.
  const TCase cases[] = {
      {"two whole cells", startOf(cell(0, 0)), endOf(cell(0, 1)), {cellItem, cellItem}},
      {"text inside a cell", startOf(cell(0, 0)) + 1, startOf(cell(0, 0)) + 3, {rowItem}},
      // The cell it starts in by its rows, the next cell whole, then the text.
      {"from a cell to after the table",
       startOf(cell(1, 0)) + 1,
       afterTable + 2,
       {rowItem, cellItem, rowItem}},
      {"a parent cell with its nested table", startOf(cell(1, 1)), endOf(cell(1, 1)), {cellItem}},
  };
  for (const TCase& c : cases) {
    Select(c.Start, c.End);
    TdxSelectionLayout* layout = View->SelectionLayout();
    layout->Update();
    std::unique_ptr<TdxSelectionLayoutItemList> items = layout->GetPageSelection(Pages()->First());
    ASSERT_NE(items, nullptr) << c.Name;
    // Joining the type names compares number, order and kind of the items at once, and a failure
    // prints both lists. The names differ between compilers, but both sides come from the same
    // one.
    std::string found, expected;
    for (int32_t i = 0; i < items->Count(); ++i)
      found += std::string(items->GetItem(i)->GetItemType().name()) + " ";
    for (const std::type_info* type : c.Items)
      expected += std::string(type->name()) + " ";
    EXPECT_EQ(found, expected) << c.Name;
  }
}

TEST_F(CaretAndSelectionTest, TextNotLaidOutYetEndsTheSelectionRatherThanBeingSteppedThrough) {
  for (int32_t i = 0; i < 6; ++i)
    AddLongParagraph();
  // The first rows only.
  LayOut(5);
  // The raw pointer is kept only to read the counter. The view owns the object from the next line
  // on, and the replacement has to come before Select, which invalidates whichever layout the view
  // holds then.
  auto* counting = new CountingSelectionLayout(View.get(), 0);
  View->SetSelectionLayout(TdxOwnedSelectionLayout(counting, FreeSelectionLayout));
  Select(0, M.PieceTable()->DocumentEndLogPosition());
  counting->Update();
  // Counted from the pages instead of assuming that five steps made five rows.
  int32_t laidOutRows = 0;
  for (int32_t p = 0; p < Pages()->Count(); ++p)
    laidOutRows += Pages()->GetItem(p)->Areas()->First()->Columns()->First()->Rows()->Count();
  // A few positions per laid-out row, not one per character of the rest.
  EXPECT_LE(counting->Created, 4 * laidOutRows + 8);
  EXPECT_FALSE(counting->LastDocumentSelectionLayout()->UpdatedSuccessfully())
      << "rebuilt once more text is laid out";
  std::unique_ptr<TdxSelectionLayoutItemList> items = counting->GetPageSelection(Pages()->First());
  ASSERT_NE(items, nullptr);
  // One item for each row that exists, and none for text that has no row yet.
  EXPECT_EQ(items->Count(), laidOutRows);
}

// A picture of an inch by half an inch at AOffset in AParagraph.
void InsertPicture(FormattingModel& M, TdxImageCache& ACache, TdxParagraph* AParagraph,
                   int32_t AOffset) {
  // The size the tests rely on is set on the run further down, so it does not depend on the image
  // data.
  TdxOfficeImage* image =
      ACache.AddImage(std::make_unique<TdxOfficeImage>(
                          TdxOfficeImageFormat::Png,
                          std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
                      7);
  TdxOfficeImageReference reference(&ACache, image);
  M.Model->BeginUpdate();
  M.PieceTable()->InsertInlineImageCore(AParagraph->Index(), AParagraph->LogPosition() + AOffset,
                                        &reference, false);
  // The run is looked up by position after the insertion, since it did not exist before. At 1440
  // units to the inch, 1440 by 720 is the inch by half an inch. The size is set inside the same
  // update as the insertion, before any layout is made.
  dynamic_cast<TdxInlinePictureRun*>(
      M.PieceTable()->Runs()->GetItem(
          TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
              M.PieceTable(), AParagraph->LogPosition() + AOffset)
              .RunIndex()))
      ->SetActualSizeWithoutHistory(TSize{1440, 720});
  M.Model->EndUpdate();
}

TEST_F(CaretAndSelectionTest, OneInlinePictureGivesOneResizableItemWithHandles) {
  TdxParagraph* paragraph = M.Add({u"ab"});
  TdxImageCache cache;
  InsertPicture(M, cache, paragraph, 1);
  LayOut();
  // The picture stands between "a" and "b" and takes up a single position, so selecting it means
  // an interval of length one.
  const int32_t picture = paragraph->LogPosition() + 1;
  Select(picture, picture + 1);
  TdxSelectionLayout* layout = View->SelectionLayout();
  layout->Update();
  std::unique_ptr<TdxSelectionLayoutItemList> items = layout->GetPageSelection(Pages()->First());
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->Count(), 1);
  auto* item = dynamic_cast<TdxRectangularObjectSelectionLayout*>(items->GetItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Resizable());
  EXPECT_EQ(item->Anchor(), nullptr);
  // 24 document units are 8 pixels, made 9: 28 units; a handle is 34.
  EXPECT_EQ(static_cast<TdxResizableRectangularObjectSelectionLayout*>(item)->HotZoneSize(), 28);
  TdxHotZoneCollection* zones = layout->LastDocumentSelectionLayout()->HotZones();
  ASSERT_EQ(zones->Count(), 8) << "no rotation handle for an inline picture";
  const TRect box = item->Box()->ActualSizeBounds();
  // A handle is centred on its corner: 17 units to each side make up its 34.
  EXPECT_EQ((*zones)[0]->Bounds(),
            (TRect{box.Left - 17, box.Top - 17, box.Left + 17, box.Top + 17}));
  // The first handle under the top-left corner of the picture.
  TdxRichEditHitTestResultCore result(View->DocumentLayout(), M.PieceTable());
  // One unit inside the corner is still well within the handle's reach of 17.
  result.SetLogicalPoint(TPoint{box.Left + 1, box.Top + 1});
  EXPECT_EQ(layout->CalculateHotZone(&result, View.get()), (*zones)[0]);
  // The picture is about 300 by 150 units, so its centre lies some 75 from the nearest edge, out
  // of reach of the handles.
  result.SetLogicalPoint(TPoint{box.Left + box.Width() / 2, box.Top + box.Height() / 2});
  EXPECT_EQ(layout->CalculateHotZone(&result, View.get()), nullptr);
}

// A field selected whole whose result is one picture selects the picture,
// as the picture itself would be; one character more selects text.
TEST_F(CaretAndSelectionTest, AFieldSelectedWholeWhoseResultIsOnePictureSelectsThePicture) {
  TdxParagraph* paragraph = M.Add({u"CODEb"});
  TdxImageCache cache;
  InsertPicture(M, cache, paragraph, 4);
  const int32_t start = paragraph->LogPosition();
  M.Model->BeginUpdate();
  // After the insertion the text reads "CODE", picture, "b". The first four positions become the
  // field's code and the one after them, the picture, its result.
  TdxField* field = M.PieceTable()->CreateFieldWithResult(start, start + 4, 1, false);
  // Outside code view the result is what gets laid out, so there is a picture to select.
  field->SetIsCodeView(false);
  M.Model->EndUpdate();
  LayOut();
  // Both ends are taken from the field's runs, because the positions used to create it no longer
  // bound the whole field. The start of the run after the last one gives the exclusive end.
  const int32_t fieldStart =
      TdxDocumentModelPosition::FromRunStart(M.PieceTable(), field->FirstRunIndex()).LogPosition();
  const int32_t fieldEnd =
      TdxDocumentModelPosition::FromRunStart(M.PieceTable(), field->LastRunIndex() + 1)
          .LogPosition();
  struct TCase {
    int32_t End;
    bool Picture;
  };
  // One position more takes in the "b", and the first item is then no longer a picture.
  for (const TCase& c : {TCase{fieldEnd, true}, TCase{fieldEnd + 1, false}}) {
    Select(fieldStart, c.End);
    TdxSelectionLayout* layout = View->SelectionLayout();
    layout->Update();
    std::unique_ptr<TdxSelectionLayoutItemList> items = layout->GetPageSelection(Pages()->First());
    ASSERT_NE(items, nullptr);
    ASSERT_GT(items->Count(), 0);
    auto* item = dynamic_cast<TdxRectangularObjectSelectionLayout*>(items->GetItem(0));
    EXPECT_EQ(item != nullptr, c.Picture) << c.End;
    if (c.Picture && item) {
      EXPECT_EQ(items->Count(), 1);
      EXPECT_TRUE(item->Resizable());
      EXPECT_NE(dynamic_cast<TdxInlinePictureBox*>(item->Box()), nullptr);
    }
  }
}

// A selection starting in a framed paragraph is the object it starts at,
// however far it goes; elsewhere, or with no object there, it is text.
TEST_F(CaretAndSelectionTest, ASelectionStartingInAFramedParagraphSelectsItsStartingObject) {
  struct TCase {
    bool Framed;
    int32_t Offset;
    bool Picture;
  };
  for (const TCase& c : {TCase{true, 0, true}, TCase{false, 0, false}, TCase{true, 1, false}}) {
    // The cases differ in their paragraph's frame, so each builds its own document and repeats the
    // steps of LayOut on it. The locals are declared so that formatter and view go before the
    // control and model they use.
    FormattingModel model;
    model.PlainFirstParagraph();
    TdxParagraph* paragraph = model.Add({u"ab"});
    TdxImageCache cache;
    // At offset 0 the picture comes before "ab", so a selection starting at offset 0 starts at the
    // picture and one starting at 1 starts at the "a".
    InsertPicture(model, cache, paragraph, 0);
    if (c.Framed)
      paragraph->CreateFrameProperties();
    TestControl control(&model);
    std::unique_ptr<TestView> view =
        Construct<TestView>(static_cast<IdxRichEditControl*>(&control));
    control.View = view.get();
    std::unique_ptr<TdxDocumentFormatter> formatter =
        Construct<TdxDocumentFormatter>(view->FormattingController());
    ASSERT_TRUE(FormatToEnd(*formatter));
    TdxPageCollection* pages = view->DocumentLayout()->Pages();
    TdxParagraphFinalFormatter(view->DocumentLayout()).FormatPages(pages);
    // From the picture or "a" to the paragraph's end.
    model.Model->Selection()->SetInterval(paragraph->LogPosition() + c.Offset,
                                          paragraph->EndLogPosition());
    TdxSelectionLayout* layout = view->SelectionLayout();
    // The fixture's Select works on the fixture's own view, so the layout is invalidated by hand
    // here.
    layout->Invalidate();
    layout->Update();
    std::unique_ptr<TdxSelectionLayoutItemList> items = layout->GetPageSelection(pages->First());
    ASSERT_NE(items, nullptr) << c.Framed << c.Offset;
    auto* item = dynamic_cast<TdxRectangularObjectSelectionLayout*>(items->GetItem(0));
    EXPECT_EQ(item != nullptr, c.Picture) << c.Framed << c.Offset;
    // EXPECT_EQ lets the test go on after a failure, so the item is checked again before it is
    // used.
    if (c.Picture && item) {
      EXPECT_EQ(items->Count(), 1);
      EXPECT_TRUE(item->Resizable());
      EXPECT_NE(dynamic_cast<TdxInlinePictureBox*>(item->Box()), nullptr);
    }
  }
}

// A selection painter that draws nothing: what it does to the graphics
// around the drawing is what the tests below look at.
class TQuietSelectionPainter : public TdxOfficeSelectionPainter {
public:
  using TdxOfficeSelectionPainter::TdxOfficeSelectionPainter;
  void FillRectangle(const TRect&) override {}
  void DrawRectangle(const TRect&) override {}
  void DrawLine(const TPoint&, const TPoint&) override {}
};

// A whole number of turns draws an object's frame as it lies; a quarter
// turn rotates about the centre until the transform is popped.
TEST(SelectionPainterTest, OnlyARotationShortOfAWholeTurnTurnsTheFrame) {
  struct TCase {
    float Angle;
    bool Turned;
  };
  // 360 and -720 are one and two full turns, in either direction, and count as no rotation just as
  // 0 does.
  for (const TCase& c : {TCase{0, false}, TCase{360, false}, TCase{-720, false}, TCase{90, true}}) {
    SCOPED_TRACE(c.Angle);
    std::unique_ptr<Bitmap> image = Bitmap::Create(8, 8, 0xFFFFFFFF);
    TdxGraphics graphics(image.get());
    TQuietSelectionPainter painter(&graphics);
    const TPoint center{50, 20};
    EXPECT_EQ(painter.TryPushRotationTransform(center, c.Angle), c.Turned);
    const TdxGPMatrix transform = graphics.WorldTransform();
    EXPECT_EQ(!transform.IsIdentity(), c.Turned);
    // Nothing was pushed in these cases, so there is nothing to pop; PopTransform belongs only to
    // a call that returned true.
    if (!c.Turned)
      continue;
    // The centre stays; a point right of it goes below it.
    EXPECT_EQ(transform.TransformPoint(center), center);
    // The point lies 10 to the right of the centre. With y growing downwards, a quarter turn takes
    // it 10 below, from (60, 20) to (50, 30).
    EXPECT_EQ(transform.TransformPoint(TPoint{60, 20}), (TPoint{50, 30}));
    painter.PopTransform();
    EXPECT_TRUE(graphics.WorldTransform().IsIdentity());
  }
}

// Selection marks draw and fill smoothed, with pixels offset by half; the
// graphics get their own modes back afterwards, also when the drawing
// fails.
TEST(SelectionPainterTest, HighQualityDrawingAndFillingGiveTheGraphicsTheirModesBack) {
  using TRun = void (TdxOfficeSelectionPainter::*)(const std::function<void()>&);
  // Holding the method as a member pointer lets one loop run drawing and filling through the same
  // checks.
  struct TCase {
    const char* Name;
    TRun Run;
    bool Fails;
  };
  const TCase cases[] = {
      {"drawing", &TdxOfficeSelectionPainter::DrawInHighQuality, false},
      {"filling", &TdxOfficeSelectionPainter::FillInHighQuality, false},
      {"a failed filling", &TdxOfficeSelectionPainter::FillInHighQuality, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<Bitmap> image = Bitmap::Create(8, 8, 0xFFFFFFFF);
    TdxGraphics graphics(image.get());
    // Both modes differ from the high quality ones expected during drawing, so a mode that was not
    // switched or not given back would show.
    graphics.SetSmoothingMode(TdxGPSmoothingMode::smHighSpeed);
    graphics.SetPixelOffsetMode(TdxGPPixelOffsetMode::None);
    TQuietSelectionPainter painter(&graphics);
    // Starts at a value the checks below do not accept, so an action that was never run would fail
    // them.
    TdxGPSmoothingMode smoothing = TdxGPSmoothingMode::smDefault;
    TdxGPPixelOffsetMode offset = TdxGPPixelOffsetMode::Default;
    // Reads the modes before throwing, so the failing case also records what was in force during
    // the drawing.
    const auto action = [&] {
      smoothing = graphics.SmoothingMode();
      offset = graphics.PixelOffsetMode();
      if (c.Fails)
        throw std::runtime_error("failed");
    };
    // The exception has to reach the caller; the modes are then checked the same way as after a
    // normal return.
    if (c.Fails)
      EXPECT_THROW((painter.*c.Run)(action), std::runtime_error);
    else
      (painter.*c.Run)(action);
    EXPECT_EQ(smoothing, TdxGPSmoothingMode::smHighQuality);
    EXPECT_EQ(offset, TdxGPPixelOffsetMode::HighQuality);
    EXPECT_EQ(graphics.SmoothingMode(), TdxGPSmoothingMode::smHighSpeed);
    EXPECT_EQ(graphics.PixelOffsetMode(), TdxGPPixelOffsetMode::None);
  }
}

} // namespace
} // namespace zendrel::test
