/*
 * Checks the layout boxes that are more than plain text: tabs, list numbers, breaks, frames,
 * floating objects and bookmark or custom marks. Boxes are built by hand and asked for their kind,
 * exported into a recorder that notes the operation called, or moved and compared with worked
 * rectangles. Several tests read reference counts to pin down who keeps a row, separator or
 * floating object alive. The list number test needs a real document model, since its formatting
 * comes from the numbering level rather than from the text run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/Paragraph.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel::test {
namespace {

// One box with the answers expected of it. The row's reference keeps the box alive for the whole
// loop.
struct SpecialBoxCase {
  const char* Name;
  RefPtr<TdxBox> Box;
  bool LineBreak, Space, NotWhiteSpace, Visible;
  const char* ExportOperation;
};

TEST(SpecialBoxesTest, AnswerTheirKindAndDispatchToTheFullExporter) {
  // The flags are independent of one another. A page break answers yes to both the space and the
  // not-white-space question, while a tab answers no to both, so neither can be derived from the
  // other.
  const SpecialBoxCase cases[] = {
      {"tab", RefPtr<TdxBox>(new TdxTabSpaceBox()), false, false, false, true, "ExportTabSpaceBox"},
      {"number", RefPtr<TdxBox>(new TdxNumberingListBox()), false, false, true, true,
       "ExportNumberingListBox"},
      {"page break", RefPtr<TdxBox>(new TdxPageBreakBox()), true, true, true, false,
       "ExportPageBreakBox"},
      {"column break", RefPtr<TdxBox>(new TdxColumnBreakBox()), true, false, true, false,
       "ExportColumnBreakBox"},
      {"section mark", RefPtr<TdxBox>(new TdxSectionMarkBox()), true, false, true, false,
       "ExportSectionMarkBox"},
      {"layout text", RefPtr<TdxBox>(new TdxLayoutDependentTextBox()), false, false, true, true,
       "ExportLayoutDependentTextBox"},
      {"floating object", RefPtr<TdxBox>(new TdxFloatingObjectBox()), false, false, true, true,
       "ExportFloatingObjectBox"},
      {"frame", RefPtr<TdxBox>(new TdxParagraphFrameBox(nullptr, 3)), false, false, true, true,
       "ExportParagraphFrameBox"},
  };
  for (const SpecialBoxCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Box->IsLineBreak(), c.LineBreak);
    EXPECT_EQ(c.Box->IsSpaceBox(), c.Space);
    EXPECT_EQ(c.Box->IsNotWhiteSpaceBox(), c.NotWhiteSpace);
    EXPECT_EQ(c.Box->IsVisible(), c.Visible);
    // A new recorder for each box, so the comparison also fails if a box exports itself twice.
    RecordingExporter exporter;
    c.Box->ExportTo(&exporter);
    EXPECT_EQ(exporter.Calls, std::vector<std::string>{c.ExportOperation});
    // CreateBox must give a box of the same run-time class, not of a base class; a subclass that
    // forgot to override it would fail the typeid check below.
    RefPtr<TdxBox> created = c.Box->CreateBox();
    ASSERT_TRUE(created);
    // Applied to a reference to a polymorphic object, typeid gives the run-time type; applied to a
    // pointer it would give just the declared one.
    const TdxBox& made = *created;
    const TdxBox& original = *c.Box;
    EXPECT_EQ(typeid(made), typeid(original));
  }
  EXPECT_TRUE(RefPtr<TdxBox>(new TdxTabSpaceBox())->IsTabSpaceBox());
  EXPECT_TRUE(RefPtr<TdxBox>(new TdxPageBreakBox())->IsPageBreakBox());
  EXPECT_TRUE(RefPtr<TdxBox>(new TdxColumnBreakBox())->IsColumnBreakBox());
  EXPECT_TRUE(RefPtr<TdxBox>(new TdxSectionMarkBox())->IsSectionMarkBox());
}

// An exporter without the wider face cannot take a structural box.
class SimpleOnlyExporter : public NonCountedObject, public IdxSimpleDocumentLayoutExporter {
public:
  // The operations are empty because the test needs only an object that has the simple interface
  // and not the full one.
  void ExportSimpleRow(TdxSimpleRow*) override {}
  void ExportTextBox(TdxTextBox*) override {}
  void ExportSpecialTextBox(TdxSpecialTextBox*) override {}
  void ExportHyphenBox(TdxHyphenBox*) override {}
  void ExportInlinePictureBox(TdxInlinePictureBox*) override {}
  void ExportSpaceBox(TdxBox*) override {}
  void ExportLineBreakBox(TdxLineBreakBox*) override {}
  void ExportParagraphMarkBox(TdxParagraphMarkBox*) override {}
  void ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox*) override {}
  void ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox*) override {}
  void ExportErrorBox(TdxErrorBox*) override {}
  void ExportSeparatorBox(TdxSeparatorBox*) override {}
};

TEST(SpecialBoxesTest, AStructuralBoxNeedsTheFullExporterAndAnchorsMakeNoManagers) {
  SimpleOnlyExporter exporter;
  RefPtr<TdxBox> tab(new TdxTabSpaceBox());
  // The failed cast surfaces as an exception; the box is not silently left out of the output.
  EXPECT_THROW(tab->ExportTo(&exporter), EInvalidCast);
  // Unlike the boxes in the table above, a line number box cannot create another of its kind.
  EXPECT_THROW(TdxLineNumberBox(nullptr, nullptr, u"1").CreateBox(), ENotImplemented);
  // Regression: a hit test that reached a paragraph frame raised "not
  // implemented" instead of testing the frame as a plain box.
  RefPtr<TdxBox> frame(new TdxParagraphFrameBox(nullptr, 0));
  TdxRichEditHitTestResultCore result(nullptr, nullptr);
  TdxBoxHitTestCalculator calculator(TdxRichEditHitTestRequest{}, &result);
  // The caller owns the manager, but the manager refers to the frame itself, as the Box check
  // shows, so the frame has to outlive it.
  std::unique_ptr<TdxBoxHitTestCustomManager> manager = frame->CreateHitTestManager(&calculator);
  ASSERT_TRUE(dynamic_cast<TdxBoxHitTestManager*>(manager.get()));
  EXPECT_EQ(manager->Box(), frame.Get());
  RefPtr<TdxBox> anchor(new TdxFloatingObjectAnchorBox());
  // An anchor answers with null, so code that asks a box for a manager must be ready to get none.
  EXPECT_EQ(anchor->CreateHitTestManager(nullptr), nullptr);
}

// A frame's own row list holds the rows put in it as long as the frame.
TEST(SpecialBoxesTest, AFramesRowListHoldsItsRowsAsLongAsTheFrame) {
  RefPtr<TdxRow> row(new TdxRow());
  // The count is taken as a baseline, so the checks compare differences and do not depend on what
  // a new row starts with.
  const int32_t held = row->ReferenceCount();
  {
    RefPtr<TdxParagraphFrameBox> frame(new TdxParagraphFrameBox(nullptr, 0));
    // Adding takes one reference, and the end of this scope destroys the frame with its list,
    // which gives it back.
    frame->RowCollection()->Add(row.Get());
    EXPECT_EQ(row->ReferenceCount(), held + 1);
    EXPECT_EQ(frame->RowCollection()->First(), row.Get());
  }
  EXPECT_EQ(row->ReferenceCount(), held);
}

// The leader count starts at -1, which keeps "not set yet" apart from a real count of 0. The mark
// character is the rightwards arrow, U+2192.
TEST(SpecialBoxesTest, ANewTabHasNoLeaderYet) {
  EXPECT_EQ(TdxTabSpaceBox().LeaderCount(), -1);
  EXPECT_EQ(TdxTabSpaceBox().GetMarkCharacter(), u'\x2192');
}

TEST(SpecialBoxesTest, ANumberWithSeparatorShiftsBothAndHoldsTheSeparator) {
  RefPtr<TdxNumberingListBoxWithSeparator> number =
      MakeBox<TdxNumberingListBoxWithSeparator>(3, 0, 0);
  RefPtr<TdxTabSpaceBox> tab = MakeBox<TdxTabSpaceBox>(3, 0, 0);
  // From here the number holds its own reference to the tab, hence 2 with the local one. Resetting
  // the number later brings it back to 1.
  number->SetSeparatorBox(tab.Get());
  EXPECT_EQ(tab->ReferenceCount(), 2);
  // Both boxes start at run 3 and must move together: 3 + 2 = 5 for each. If the separator stayed
  // behind, it would point into a different run from its number.
  number->OffsetRunIndices(2);
  EXPECT_EQ(number->StartPos().RunIndex, 5);
  EXPECT_EQ(tab->StartPos().RunIndex, 5);
  number.Reset();
  EXPECT_EQ(tab->ReferenceCount(), 1);
}

TEST(SpecialBoxesTest, ANumberShowsTheListTextInTheNumberingFormatting) {
  LayoutTestModel doc;
  TdxDocumentModel& model = *doc.Model;
  // The abstract list goes in first, because the numbering list refers to it by index, Count - 1
  // being the one just added.
  model.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&model));
  model.AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(&model, model.AbstractNumberingLists()->Count() - 1));
  const int32_t list = model.NumberingLists()->Count() - 1;
  auto* paragraph = static_cast<TdxParagraph*>(doc.AddParagraph({u"text"}));
  model.BeginUpdate();
  paragraph->SetNumberingListIndex(list);
  paragraph->SetListLevelIndex(0);
  // Run 1 is also where the number box below starts. It gets its own font and a double underline,
  // so a number that took its formatting from the run would be noticed.
  auto* text = static_cast<TdxTextRunBase*>(doc.PieceTable()->Runs()->GetItem(1));
  text->SetFontName(u"TextFont");
  text->SetFontUnderlineType(TdxRichEditUnderlineType::Double);
  // The font expected for the number is set on level 0, the level the paragraph was given above.
  model.NumberingLists()->GetItem(list)->Levels()->GetItem(0)->SetFontName(u"LevelFont");
  model.EndUpdate();

  RefPtr<TdxNumberingListBox> number = MakeBox<TdxNumberingListBox>(1, 0, 0);
  number->SetNumberingListText(u"1.");
  EXPECT_EQ(number->GetText(doc.PieceTable()), u"1.");
  EXPECT_EQ(number->GetNumerationCharacterProperties(doc.PieceTable())->Info()->FontName(),
            u"LevelFont");
  EXPECT_EQ(number->GetFontUnderlineType(doc.PieceTable()), TdxRichEditUnderlineType::None);
  // A text box at the same position does show the double underline, so the None above is the
  // number's own answer and not a run without formatting.
  EXPECT_EQ(MakeBox<TdxTextBox>(1, 0, 0)->GetFontUnderlineType(doc.PieceTable()),
            TdxRichEditUnderlineType::Double);
  // It covers no text of the model.
  EXPECT_THROW(number->GetFirstPosition(doc.PieceTable()), TdxInternalException);
  // Asking for a model position is an error for a number, so callers must tell it from text boxes
  // before they do.
  EXPECT_THROW(number->GetLastFormatterPosition(), TdxInternalException);
}

// A floating object whose rotation the test sets.
class RotatedObjectBox : public TdxFloatingObjectBox {
public:
  float Angle = 0;
  // Overriding the angle lets the rotation be tested without a model, piece table or anchor run
  // behind the box.
  float GetEffectiveRotationAngleInDegrees() const override { return Angle; }
};

TEST(SpecialBoxesTest, RotationTurnsAboutTheCentreOfTheActualSizeBounds) {
  RefPtr<RotatedObjectBox> box(new RotatedObjectBox());
  box->SetActualSizeBounds(TRect{0, 0, 200, 100}); // centre (100, 50)
  // Whole turns in either direction count as no rotation. The transform is then null, which
  // callers must handle, and mapping a point back returns it unchanged.
  for (float angle : {0.0f, 360.0f, 720.0f, -360.0f}) {
    box->Angle = angle;
    EXPECT_EQ(box->CreateTransformUnsafe(), nullptr) << angle;
    EXPECT_EQ(box->TransformPointBackward(TPoint{7, 9}), (TPoint{7, 9})) << angle;
  }
  // Relative to the centre (100, 50), the point (200, 50) is (100, 0). A quarter turn makes that
  // (0, 100), which is (100, 150) again in page terms; mapping backward undoes it.
  box->Angle = 90;
  std::unique_ptr<TdxGPMatrix> forward = box->CreateTransformUnsafe();
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->TransformPoint(TPoint{100, 50}), (TPoint{100, 50}));
  // y points down: a quarter turn takes the right-middle point to the bottom.
  EXPECT_EQ(forward->TransformPoint(TPoint{200, 50}), (TPoint{100, 150}));
  EXPECT_EQ(box->TransformPointBackward(TPoint{100, 150}), (TPoint{200, 50}));
}

TEST(SpecialBoxesTest, FloatingBoxesMoveAndGrowAllTheirRectangles) {
  RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
  const TRect r{10, 10, 20, 20};
  box->SetBounds(r);
  box->SetExtendedBounds(r);
  box->SetContentBounds(r);
  box->SetActualSizeBounds(r);
  // Top and bottom go from 10 and 20 to 15 and 25, then the extra height moves the bottom alone to
  // 28. A rectangle left out here would drift away from the other three.
  box->MoveVertically(5);
  box->IncreaseHeight(3);
  for (const TRect& moved :
       {box->Bounds(), box->ExtendedBounds(), box->ContentBounds(), box->ActualSizeBounds()})
    EXPECT_EQ(moved, (TRect{10, 15, 20, 28}));
  // Setting a position keeps the size: the width of 10 gives 0 to 10, and the height of 28 - 15 =
  // 13 gives 100 to 113.
  box->SetX(0);
  box->SetY(100);
  EXPECT_EQ(box->ExtendedBounds(), (TRect{0, 100, 10, 113}));

  RefPtr<TdxFloatingObjectAnchorBox> anchor(new TdxFloatingObjectAnchorBox());
  // The anchor takes a reference to the floating box, which is released when the anchor goes.
  anchor->SetFloatingObjectBox(box.Get());
  EXPECT_EQ(box->ReferenceCount(), 2);
  // The anchor's bounds and its shape bounds grow together, both from a height of 0 to 4.
  anchor->IncreaseHeight(4);
  EXPECT_EQ(anchor->Bounds().Height(), 4);
  EXPECT_EQ(anchor->ShapeBounds().Height(), 4);
  anchor.Reset();
  EXPECT_EQ(box->ReferenceCount(), 1);
}

TEST(SpecialBoxesTest, MarkBoxesMoveAndExportThemselves) {
  TdxCustomMarkBoxCollection marks;
  // Add returns the new box, so its bounds can be set in the same statement. Moving the collection
  // by 10 then shifts 1 and 3 to 11 and 13.
  marks.Add(new TdxCustomMarkBox())->SetBounds(TRect{0, 1, 2, 3});
  marks.MoveVertically(10);
  EXPECT_EQ(marks[0]->Bounds(), (TRect{0, 11, 2, 13}));
  // One recorder takes all three exports, so the expected list fixes their order as well as the
  // operation each box chooses.
  RecordingExporter exporter;
  marks[0]->ExportTo(&exporter);
  TdxBookmarkStartBox().ExportTo(&exporter);
  TdxBookmarkEndBox().ExportTo(&exporter);
  EXPECT_EQ(exporter.Calls,
            (std::vector<std::string>{"ExportCustomMarkBox", "ExportBookmarkStartBox",
                                      "ExportBookmarkEndBox"}));
}

} // namespace
} // namespace zendrel::test
