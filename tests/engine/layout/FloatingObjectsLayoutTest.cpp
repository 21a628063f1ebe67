// Floating objects on the page: where they go, how rows are cut around
// them, and how formatting comes back to text an object now covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/FloatingObjectPositionCalculator.h"
#include "engine/layout/FloatingObjectSizeController.h"
#include "engine/layout/FloatingObjectsHorizontalPositionController.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/HeaderFooterFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/Table.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"

namespace zendrel::test {
namespace {

using H = TdxRichEditShapeRelativeHorizontalPosition;
using V = TdxRichEditShapeRelativeVerticalPosition;
using HA = TdxRichEditShapeHorizontalAlignment;
using VA = TdxRichEditShapeVerticalAlignment;

RefPtr<TdxFloatingObjectBox> ObjectBox(int32_t ALeft, int32_t ARight, bool ALeftText = true,
                                       bool ARightText = true, bool ALargest = false) {
  RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
  box->SetExtendedBounds(TRect{ALeft, 0, ARight, 100});
  box->SetCanPutTextAtLeft(ALeftText);
  box->SetCanPutTextAtRight(ARightText);
  box->SetPutTextAtLargestSide(ALargest);
  return box;
}

std::vector<TdxTextArea> Areas(std::initializer_list<std::pair<int32_t, int32_t>> AAreas) {
  std::vector<TdxTextArea> result;
  for (auto [start, end] : AAreas)
    result.push_back(TdxTextArea::Create(start, end));
  return result;
}

TEST(FloatingObjectsLayoutTest, AnObjectCutsTheRowOnTheSidesItAllowsNoText) {
  const struct {
    const char* Name;
    RefPtr<TdxFloatingObjectBox> Object;
    std::vector<TdxTextArea> Expected;
  } cases[] = {
      {"both sides", ObjectBox(400, 600), Areas({{0, 400}, {600, 1000}})},
      {"left only", ObjectBox(400, 600, true, false), Areas({{0, 400}})},
      {"largest: right is wider", ObjectBox(200, 500, true, true, true), Areas({{500, 1000}})},
      {"largest: left is wider", ObjectBox(600, 800, true, true, true), Areas({{0, 600}})},
      {"largest: equal gaps go right", ObjectBox(400, 600, true, true, true), Areas({{600, 1000}})},
  };
  TdxFloatingObjectsLayout layout;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxTextAreaCollectionEx result;
    result.Add(TdxTextArea::Create(0, 1000));
    TdxFloatingObjectBoxList processed;
    layout.ProcessFloatingObject(c.Object.Get(), processed, result, TRect{0, 0, 1000, 100});
    result.Sort();
    EXPECT_EQ(result.InnerList(), c.Expected);
    EXPECT_EQ(processed.Count(), 1);
  }
}

// Page 0..12000 × 0..15840, client 1440..10560 × 1440..14400 (twips as
// layout units); column = client; origin (3000, 5000).
TdxFloatingObjectTargetPlacementInfo LetterPage(int32_t APageIndex = 0) {
  TdxFloatingObjectTargetPlacementInfo info;
  info.FPageBounds = TRect{0, 0, 12000, 15840};
  info.FPageClientBounds = TRect{1440, 1440, 10560, 14400};
  info.SetColumnBounds(info.FPageClientBounds);
  info.FOriginX = 3000;
  info.FOriginY = 5000;
  info.FPageIndex = APageIndex;
  return info;
}

struct TPlacementCase {
  const char* Name;
  H Type;
  HA Alignment;
  V VType;
  VA VAlignment;
  int32_t Percent;
  int32_t PageIndex;
  int32_t X, Y;
};

void Place(TdxExplicitFloatingDrawingObjectPlacement& APlacement, const TPlacementCase& ACase) {
  APlacement.FActualWidthF = 1000;
  APlacement.FActualHeightF = 600;
  APlacement.FHorizontalPositionType = ACase.Type;
  APlacement.FHorizontalPositionAlignment = ACase.Alignment;
  APlacement.FVerticalPositionType = ACase.VType;
  APlacement.FVerticalPositionAlignment = ACase.VAlignment;
  APlacement.FPercentHorizontalOffset = ACase.Percent;
  APlacement.FPercentVerticalOffset = ACase.Percent;
  APlacement.FTextWrapType = TdxDrawingObjectTextWrapType::Square;
}

TEST(FloatingObjectsLayoutTest, ObjectsArePlacedByTheirPositionTypeAndAlignment) {
  const TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  const TdxFloatingObjectHorizontalPositionCalculator horizontal(&converter);
  const TdxFloatingObjectVerticalPositionCalculator vertical(&converter);
  const TPlacementCase cases[] = {
      {"50 % into the right margin, 50 % up the bottom margin", H::RightMargin, HA::None,
       V::BottomMargin, VA::None, 50000, 0, 10560 + 720, 15840 - 720},
      {"inside on an odd page is right", H::Margin, HA::Inside, V::Margin, VA::Top, 0, 1,
       10560 - 1000, 1440},
      {"inside on an even page is left", H::Margin, HA::Inside, V::Margin, VA::Bottom, 0, 0, 1440,
       14400 - 600},
      {"outside on an odd page is left", H::Margin, HA::Outside, V::Page, VA::Center, 0, 1, 1440,
       7920 - 300},
      {"outside on an even page is right", H::Margin, HA::Outside, V::Line, VA::None, 0, 0,
       10560 - 1000, 5000},
      // Out of range: Page position, no alignment; nothing raises on the
      // worker.
      {"unknown values", H(42), HA(42), V(42), VA(42), 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxExplicitFloatingDrawingObjectPlacement placement;
    Place(placement, c);
    const TdxFloatingObjectTargetPlacementInfo info = LetterPage(c.PageIndex);
    EXPECT_EQ(horizontal.CalculateFloatingObjectX(placement, info, 1000), c.X);
    EXPECT_EQ(vertical.CalculateFloatingObjectY(placement, info, 600), c.Y);
  }
  TdxExplicitFloatingDrawingObjectPlacement relative;
  Place(relative, cases[0]);
  relative.FUseRelativeHorizontalSize = true;
  relative.FRelativeHorizontalSize = TdxDrawingObjectRelativeHorizontalSize::Create(
      TdxDrawingObjectRelativeFromHorizontal::Margin, 50000);
  EXPECT_EQ(horizontal.CalculateFloatingObjectWidth(relative, LetterPage()), 9120 / 2);
  EXPECT_EQ(vertical.CalculateFloatingObjectHeight(relative, LetterPage()), 600);
}

// The test pipeline with the rows controller of headers and footers.
class HeaderFooterRowsFormattingController : public TestFormattingController {
public:
  using TestFormattingController::TestFormattingController;

protected:
  std::unique_ptr<TdxRowsController> CreateRowController() override {
    return Construct<TdxHeaderFooterRowsController>(PieceTable(), ColumnController(), false);
  }
};

// A page controller whose pages hit-test blind below the page: its
// calculator finds no page area, so no text lies under any point.
class BlindHitTestPageController : public TestPageController {
public:
  using TestPageController::TestPageController;
  int32_t CalculatorsMade = 0;

  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) override {
    class Blind : public TdxBoxHitTestCalculator {
    public:
      using TdxBoxHitTestCalculator::TdxBoxHitTestCalculator;
      void ProcessPageAreaCollection(TdxPageAreaCollection*) override {}
    };
    ++CalculatorsMade;
    return std::make_unique<Blind>(ARequest, AResult);
  }
};

class BlindHitTestFormattingController : public TestFormattingController {
public:
  using TestFormattingController::TestFormattingController;

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override {
    return Construct<BlindHitTestPageController>(DocumentLayout(), FloatingObjectsLayout(),
                                                 ParagraphFramesLayout());
  }
};

// The formatting pipeline over a document with floating objects.
class FloatingObjectsFormattingTest : public ::testing::Test {
protected:
  FormattingModel M;

  void SetUp() override { M.PlainFirstParagraph(); }
  TdxPieceTable* Table() const { return M.PieceTable(); }
  int32_t Layout(int32_t ATwips) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
  // A square-wrapped object of AWidth × AHeight twips anchored at
  // ALogPosition, at (AX, AY) twips from the page's top left.
  TdxFloatingObjectAnchorRun*
  AddObject(int32_t ALogPosition, int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight,
            TdxDrawingObjectTextWrapType AWrap = TdxDrawingObjectTextWrapType::Square) {
    M.Model->BeginUpdate();
    TdxFloatingObjectAnchorRun* run = Table()->InsertFloatingObjectAnchor(ALogPosition);
    TdxFloatingObjectProperties* p = run->FloatingObjectProperties();
    p->SetTextWrapType(AWrap);
    p->SetActualSize(TSize{AWidth, AHeight});
    p->SetHorizontalPositionType(H::Page);
    p->SetVerticalPositionType(V::Page);
    p->SetOffset(TPoint{AX, AY});
    p->SetLeftDistance(0);
    p->SetRightDistance(0);
    p->SetTopDistance(0);
    p->SetBottomDistance(0);
    M.Model->EndUpdate();
    return run;
  }

public:
  FormattingModel& Model() { return M; }
  TdxFloatingObjectAnchorRun* AddObjectForTest(int32_t ALogPosition, int32_t AX, int32_t AY,
                                               int32_t AWidth, int32_t AHeight) {
    return AddObject(ALogPosition, AX, AY, AWidth, AHeight);
  }

protected:
  // AHeaderFooterRows: with the rows controller of headers and footers.
  // ABlindHitTest: with the page controller whose pages hit-test blind;
  // ACalculatorsMade receives how many calculators it made.
  std::unique_ptr<TdxDocumentLayout> Format(bool* AFinished = nullptr,
                                            bool AHeaderFooterRows = false,
                                            bool ABlindHitTest = false,
                                            int32_t* ACalculatorsMade = nullptr) {
    auto layout = std::make_unique<TdxDocumentLayout>(M.Model.get(), M.Provider.Get());
    std::unique_ptr<TestFormattingController> controller;
    if (AHeaderFooterRows)
      controller = Construct<HeaderFooterRowsFormattingController>(layout.get(), Table());
    else if (ABlindHitTest)
      controller = Construct<BlindHitTestFormattingController>(layout.get(), Table());
    else
      controller = Construct<TestFormattingController>(layout.get(), Table());
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    const bool finished = FormatToEnd(*formatter, 20000);
    if (AFinished)
      *AFinished = finished;
    EXPECT_TRUE(finished) << "formatting did not settle";
    TdxParagraphFinalFormatter(layout.get()).FormatPages(layout->Pages());
    if (auto* blind = dynamic_cast<BlindHitTestPageController*>(controller->PageController()))
      if (ACalculatorsMade)
        *ACalculatorsMade = blind->CalculatorsMade;
    return layout;
  }
  std::vector<TdxRow*> Rows(TdxDocumentLayout& ALayout) const {
    std::vector<TdxRow*> result;
    TdxColumnCollection* columns = ALayout.Pages()->First()->Areas()->First()->Columns();
    for (int32_t c = 0; c < columns->Count(); ++c)
      for (int32_t r = 0; r < columns->GetItem(c)->Rows()->Count(); ++r)
        result.push_back(columns->GetItem(c)->Rows()->GetItem(r));
    return result;
  }
  // Many short words, so that rows break at word ends.
  void AddText(int32_t AParagraphs) {
    for (int32_t i = 0; i < AParagraphs; ++i)
      M.Add({u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt "
             u"uuu vvv www xxx yyy zzz aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm "});
  }
};

// Moving the objects of one piece table moves those of all three lists
// (wrapped, in front of and behind the text) and none of another table's.
TEST_F(FloatingObjectsFormattingTest, MovingOnePieceTablesObjectsLeavesTheOthers) {
  AddText(1);
  const struct {
    TdxDrawingObjectTextWrapType Wrap;
    bool BehindText;
    bool OfThisTable;
  } cases[] = {{TdxDrawingObjectTextWrapType::Square, false, true},
               {TdxDrawingObjectTextWrapType::None, false, true},
               {TdxDrawingObjectTextWrapType::None, true, true},
               {TdxDrawingObjectTextWrapType::Square, false, false}};
  TdxFloatingObjectsLayout layout;
  std::vector<RefPtr<TdxFloatingObjectBox>> boxes;
  for (const auto& c : cases) {
    TdxFloatingObjectAnchorRun* run =
        AddObject(4 + int32_t(boxes.size()), 1000, 1000, 500, 500, c.Wrap);
    M.Model->BeginUpdate();
    run->FloatingObjectProperties()->SetIsBehindDoc(c.BehindText);
    M.Model->EndUpdate();
    int32_t runIndex = 0;
    while (Table()->Runs()->GetItem(runIndex) != run)
      ++runIndex;
    RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
    box->SetPieceTable(c.OfThisTable ? Table() : nullptr);
    box->SetStartPos(TdxFormatterPosition::Create(runIndex, 0, 0));
    box->SetBounds(TRect{0, 100, 50, 150});
    box->SetExtendedBounds(TRect{0, 100, 50, 150});
    layout.Add(run, box.Get());
    boxes.push_back(box);
  }
  layout.MoveFloatingObjectsVertically(40, Table());
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    const int32_t top = cases[i].OfThisTable ? 140 : 100;
    EXPECT_EQ(boxes[i]->Bounds().Top, top);
    EXPECT_EQ(boxes[i]->ExtendedBounds().Top, top);
  }
}

TEST_F(FloatingObjectsFormattingTest, RowsBesideAWrappedObjectKeepOutOfIt) {
  AddText(6);
  // Anchored in the fourth paragraph, lying over the first rows: formatting
  // comes back to them once and then finds the object locked.
  const int32_t anchorAt = Table()->Paragraphs()->GetItem(3)->LogPosition() + 4;
  TdxFloatingObjectAnchorRun* run = AddObject(anchorAt, 4000, 1500, 2000, 1500);
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  TdxFloatingObjectBox* box = page->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->LockPosition());
  const TRect object = box->ExtendedBounds();
  EXPECT_EQ(object.Left, Layout(4000));
  EXPECT_EQ(object.Top, Layout(1500));
  int32_t besideObject = 0;
  for (TdxRow* row : Rows(*layout)) {
    if (row->Bounds().Bottom <= object.Top || row->Bounds().Top >= object.Bottom)
      continue;
    ++besideObject;
    // Two text areas: boxes on both sides of the object, none over it.
    ASSERT_NE(row->InnerBoxRanges(), nullptr);
    for (int32_t i = 0; i < row->Boxes()->Count(); ++i) {
      const TRect& bounds = row->Boxes()->GetItem(i)->Bounds();
      if (bounds.Width() > 0 && row->Boxes()->GetItem(i)->IsNotWhiteSpaceBox()) {
        EXPECT_TRUE(bounds.Right <= object.Left || bounds.Left >= object.Right)
            << "box " << i << " at " << bounds.Left;
      }
    }
  }
  EXPECT_GT(besideObject, 0);
}

// Headers and footers never go back for a wrapped object: the rows laid
// out before its anchor stay over it, the rows after its anchor's row keep
// out of it.
TEST_F(FloatingObjectsFormattingTest, HeaderAndFooterRowsAreNotLaidOutAgainForAWrappedObject) {
  AddText(6);
  const int32_t anchorAt = Table()->Paragraphs()->GetItem(3)->LogPosition() + 4;
  TdxFloatingObjectAnchorRun* run = AddObject(anchorAt, 4000, 1500, 2000, 3000);
  std::unique_ptr<TdxDocumentLayout> layout = Format(nullptr, true);
  TdxFloatingObjectBox* box = layout->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->WasRestart());
  const TRect object = box->ExtendedBounds();
  int32_t before = 0;
  int32_t after = 0;
  for (TdxRow* row : Rows(*layout)) {
    if (row->Bounds().Bottom <= object.Top || row->Bounds().Top >= object.Bottom)
      continue;
    bool overObject = false;
    for (int32_t i = 0; i < row->Boxes()->Count(); ++i) {
      const TRect& bounds = row->Boxes()->GetItem(i)->Bounds();
      overObject =
          overObject || (bounds.Width() > 0 && row->Boxes()->GetItem(i)->IsNotWhiteSpaceBox() &&
                         bounds.Right > object.Left && bounds.Left < object.Right);
    }
    if (row->GetLastPosition(Table()).LogPosition() < anchorAt) {
      ++before;
      EXPECT_TRUE(overObject) << "a row before the anchor at " << row->Bounds().Top;
    } else if (row->GetFirstPosition(Table()).LogPosition() > anchorAt) {
      ++after;
      EXPECT_FALSE(overObject) << "a row after the anchor at " << row->Bounds().Top;
    }
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

// The text an object covers is found by hit-testing the last page with
// the calculator its page controller makes: one that finds no text there
// leaves the rows laid out before the anchor over the object.
TEST_F(FloatingObjectsFormattingTest, TheTextAnObjectCoversIsFoundByThePageControllersHitTest) {
  AddText(6);
  const int32_t anchorAt = Table()->Paragraphs()->GetItem(3)->LogPosition() + 4;
  TdxFloatingObjectAnchorRun* run = AddObject(anchorAt, 4000, 1500, 2000, 1500);
  for (const bool blind : {false, true}) {
    SCOPED_TRACE(blind ? "blind hit test" : "plain hit test");
    int32_t calculatorsMade = 0;
    std::unique_ptr<TdxDocumentLayout> layout = Format(nullptr, false, blind, &calculatorsMade);
    if (blind)
      EXPECT_GT(calculatorsMade, 0);
    TdxFloatingObjectBox* box = layout->Pages()->First()->FindFloatingObject(run);
    ASSERT_NE(box, nullptr);
    const TRect object = box->ExtendedBounds();
    bool rowBeforeAnchorOverObject = false;
    for (TdxRow* row : Rows(*layout)) {
      if (row->Bounds().Bottom <= object.Top || row->Bounds().Top >= object.Bottom ||
          row->GetLastPosition(Table()).LogPosition() >= anchorAt)
        continue;
      for (int32_t i = 0; i < row->Boxes()->Count(); ++i) {
        const TRect& bounds = row->Boxes()->GetItem(i)->Bounds();
        rowBeforeAnchorOverObject =
            rowBeforeAnchorOverObject ||
            (bounds.Width() > 0 && row->Boxes()->GetItem(i)->IsNotWhiteSpaceBox() &&
             bounds.Right > object.Left && bounds.Left < object.Right);
      }
    }
    EXPECT_EQ(rowBeforeAnchorOverObject, blind);
  }
}

TEST_F(FloatingObjectsFormattingTest, ObjectsInFrontOfTheTextNeitherRestartNorLock) {
  AddText(3);
  const int32_t anchorAt = Table()->Paragraphs()->GetItem(2)->LogPosition() + 4;
  TdxFloatingObjectAnchorRun* run =
      AddObject(anchorAt, 4000, 1500, 2000, 1500, TdxDrawingObjectTextWrapType::None);
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxFloatingObjectBox* box = layout->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->LockPosition());
  EXPECT_FALSE(box->WasRestart());
  for (TdxRow* row : Rows(*layout))
    EXPECT_EQ(row->InnerBoxRanges(), nullptr);
}

TEST_F(FloatingObjectsFormattingTest, ARowCoveredFromSideToSideMovesBelowTheObject) {
  AddText(2);
  // Wider than the page: pulled back inside it, covering every row it
  // crosses.
  TdxFloatingObjectAnchorRun* run = AddObject(2, 0, 2000, 20000, 1000);
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxFloatingObjectBox* box = layout->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ExtendedBounds().Left, layout->Pages()->First()->Bounds().Left);
  for (TdxRow* row : Rows(*layout))
    EXPECT_TRUE(row->Bounds().Bottom <= box->ExtendedBounds().Top ||
                row->Bounds().Top >= box->ExtendedBounds().Bottom)
        << row->Bounds().Top;
}

// Objects from side to side with gaps lower than a row between them, then
// one further down: a row that meets the first moves down to the first top
// that meets none, below the last of the pile, as a walk of one unit at a
// time would find it; a row that meets the lone object goes just below it.
TEST_F(FloatingObjectsFormattingTest, ARowCoveredByAPileOfObjectsMovesBelowTheWholePile) {
  AddText(6);
  std::vector<TdxFloatingObjectAnchorRun*> runs;
  for (const int32_t top : {2000, 2700, 3400, 5000})
    runs.push_back(AddObject(2, 0, top, 20000, top == 5000 ? 400 : 600));
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  std::vector<TRect> objects;
  for (TdxFloatingObjectAnchorRun* run : runs) {
    ASSERT_NE(page->FindFloatingObject(run), nullptr);
    objects.push_back(page->FindFloatingObject(run)->ExtendedBounds());
  }
  ASSERT_LT(objects[2].Bottom, objects[3].Top);
  std::vector<int32_t> tops;
  for (TdxRow* row : Rows(*layout)) {
    tops.push_back(row->Bounds().Top);
    for (const TRect& object : objects)
      EXPECT_TRUE(row->Bounds().Bottom < object.Top || row->Bounds().Top >= object.Bottom)
          << row->Bounds().Top;
  }
  // An object's bottom is the first unit below it: the row starts there.
  for (const int32_t below : {objects[2].Bottom, objects[3].Bottom})
    EXPECT_NE(std::find(tops.begin(), tops.end(), below), tops.end()) << below;
}

TEST_F(FloatingObjectsFormattingTest, AnOutlineGrowsTextBoxesDownAndPicturesAllRound) {
  AddText(1);
  TdxFloatingObjectAnchorRun* picture = AddObject(2, 3000, 3000, 1000, 1000);
  TdxFloatingObjectAnchorRun* textBox = AddObject(4, 6000, 3000, 1000, 1000);
  M.Model->BeginUpdate();
  for (TdxFloatingObjectAnchorRun* run : {picture, textBox}) {
    run->Shape()->SetOutlineColor(0xFF000000);
    run->Shape()->SetOutlineWidth(60);
  }
  textBox->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(
      textBox, TdxTextBoxContentType::Create(M.Model.get())));
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  const TRect p = page->FindFloatingObject(picture)->Bounds();
  EXPECT_EQ(p.Left, Layout(3000) - Layout(60));
  EXPECT_EQ(p.Top, Layout(3000) - Layout(60));
  EXPECT_EQ(p.Width(), Layout(1000 + 120));
  EXPECT_EQ(p.Height(), Layout(1000 + 120));
  const TRect t = page->FindFloatingObject(textBox)->Bounds();
  EXPECT_EQ(t.Left, Layout(6000));
  EXPECT_EQ(t.Width(), Layout(1000));
  EXPECT_EQ(t.Height(), Layout(1000 + 60));
}

TEST_F(FloatingObjectsFormattingTest, RelayoutAfterEditsEqualsAFreshLayout) {
  AddText(8);
  AddObject(Table()->Paragraphs()->GetItem(4)->LogPosition() + 8, 5000, 2500, 1500, 2500);
  AddObject(Table()->Paragraphs()->GetItem(6)->LogPosition() + 8, 1440, 4000, 1500, 800);
  std::unique_ptr<TdxDocumentLayout> first = Format();
  const std::string before = DumpLayout(*first, Table());
  std::unique_ptr<TdxDocumentLayout> second = Format();
  EXPECT_EQ(DumpLayout(*second, Table()), before);
}

// A text box anchored in the second paragraph holding ALines lines.
TdxFloatingObjectAnchorRun* AddTextBox(FloatingObjectsFormattingTest& ATest, int32_t ALines) {
  TdxFloatingObjectAnchorRun* run = ATest.AddObjectForTest(2, 3000, 3000, 2000, 500);
  FormattingModel& M = ATest.Model();
  M.Model->BeginUpdate();
  TdxTextBoxContentType* textBox = TdxTextBoxContentType::Create(M.Model.get());
  auto* table = static_cast<TdxPieceTable*>(textBox->PieceTable());
  for (int32_t i = 1; i < ALines; ++i)
    table->InsertParagraph(0, false);
  run->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(run, textBox));
  M.Model->EndUpdate();
  return run;
}

TEST_F(FloatingObjectsFormattingTest,
       ABoxSizedToItsTextKeepsTheLaidOutSizeUntilTheUIThreadApplies) {
  AddText(2);
  TdxFloatingObjectAnchorRun* run = AddTextBox(*this, 6);
  auto* content = static_cast<TdxTextBoxFloatingObjectContent*>(run->Content());
  M.Model->BeginUpdate();
  content->TextBoxProperties()->SetResizeShapeToFitText(true);
  run->FloatingObjectProperties()->SetVerticalPositionAlignment(VA::Center);
  run->FloatingObjectProperties()->SetVerticalPositionType(V::Page);
  M.Model->EndUpdate();
  UIThreadQueue::Instance().ProcessQueue();
  const int32_t historyBefore = M.Model->History()->Count();
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxFloatingObjectBox* box = layout->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->DocumentLayout(), nullptr);
  // The box is as high as its six rows of text and its inner margins,
  // centred on the page as the model's size would be.
  TdxColumn* column = box->DocumentLayout()->Pages()->First()->Areas()->First()->Columns()->First();
  ASSERT_EQ(column->Rows()->Count(), 6);
  const int32_t margins = Layout(content->TextBoxProperties()->TopMargin()) +
                          Layout(content->TextBoxProperties()->BottomMargin());
  ASSERT_GT(margins, 0);
  const int32_t textHeight =
      column->Rows()->Last()->Bounds().Bottom - column->Bounds().Top + margins;
  EXPECT_GT(textHeight, Layout(500));
  EXPECT_EQ(box->ContentBounds().Height(), textHeight);
  EXPECT_EQ(column->Bounds().Top - box->ContentBounds().Top,
            Layout(content->TextBoxProperties()->TopMargin()));
  const TRect page = layout->Pages()->First()->Bounds();
  EXPECT_LE(std::abs((box->Bounds().Top + box->Bounds().Bottom) - (page.Top + page.Bottom)), 1);
  // The model learns the size on the UI thread only, inside an update and
  // without an undo step.
  EXPECT_EQ(run->FloatingObjectProperties()->ActualHeight(), 500);
  EXPECT_GE(UIThreadQueue::Instance().ProcessQueue(), 1);
  EXPECT_LE(std::abs(Layout(run->FloatingObjectProperties()->ActualHeight()) - textHeight), 1);
  EXPECT_EQ(M.Model->History()->Count(), historyBefore);
}

// That size is queued for the piece table the box was laid out in: when the
// piece table goes first (a document read over this one, the model closed),
// the request goes with it instead of running on freed memory.
TEST_F(FloatingObjectsFormattingTest, ASizeQueuedForAPieceTableGoesWithIt) {
  UIThreadQueue::Instance().ProcessQueue();
  bool ran = false;
  {
    FormattingModel other;
    UIThreadQueue::Instance().EnqueueInvokeInUIThread(other.PieceTable(), [&ran] { ran = true; });
    EXPECT_EQ(UIThreadQueue::Instance().Count(), 1);
  }
  EXPECT_EQ(UIThreadQueue::Instance().ProcessQueue(), 0);
  EXPECT_FALSE(ran);
}

TEST_F(FloatingObjectsFormattingTest, UprightTextInABoxTurnedAQuarterRunsAlongItsHeight) {
  AddText(1);
  TdxFloatingObjectAnchorRun* run = AddTextBox(*this, 1);
  auto* content = static_cast<TdxTextBoxFloatingObjectContent*>(run->Content());
  M.Model->BeginUpdate();
  content->TextBoxProperties()->SetUpright(true);
  run->Shape()->SetRotation(M.Model->UnitConverter()->DegreeToModelUnits(90));
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxFloatingObjectBox* box = layout->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->DocumentLayout(), nullptr);
  TdxColumn* column = box->DocumentLayout()->Pages()->First()->Areas()->First()->Columns()->First();
  // The box's height less its inner margins.
  EXPECT_EQ(column->Bounds().Width(), box->ContentBounds().Height() -
                                          Layout(content->TextBoxProperties()->TopMargin()) -
                                          Layout(content->TextBoxProperties()->BottomMargin()));
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// A frame of automatic width and height around one short paragraph keeps
// the point its alignment names (the page's right edge, its centre or its
// left edge; inside is the right, outside the left) and is as high as its
// text, which moves with it.
TEST_F(FloatingObjectsFormattingTest, AFrameOfAutomaticWidthShrinksToItsTextAboutItsAlignment) {
  using TAlign = TdxParagraphFrameHorizontalPositionAlignment;
  AddText(1);
  TdxParagraph* framed = Model().Add({u"short"});
  const int32_t pageWidth = Layout(Model().Model->Sections()->GetItem(0)->Page()->Width());
  auto layout = std::make_unique<TdxDocumentLayout>(M.Model.get(), M.Provider.Get());
  auto controller = Construct<TestFormattingController>(layout.get(), Table());
  auto formatter = Construct<TdxDocumentFormatter>(controller.get());
  ASSERT_TRUE(FormatToEnd(*formatter));
  TdxRowsController* rows = controller->RowsController();
  for (TAlign alignment :
       {TAlign::Right, TAlign::Center, TAlign::Left, TAlign::Inside, TAlign::Outside}) {
    SCOPED_TRACE(static_cast<int>(alignment));
    Model().Model->BeginUpdate();
    framed->CreateFrameProperties();
    TdxFrameProperties* frame = framed->FrameProperties();
    frame->SetTextWrapType(TdxParagraphFrameTextWrapType::Around);
    frame->SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Page);
    frame->SetHorizontalPositionAlignment(alignment);
    frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Auto);
    frame->SetWidth(0);
    Model().Model->EndUpdate();
    RefPtr<TdxParagraphFrameBox> box(new TdxParagraphFrameBox(framed));
    rows->CreateFloatingObjectSizeAndPositionController()->UpdateParagraphFrameBox(box.Get());
    rows->FormatParagraphFrameTextBox(box.Get());
    const TRect bounds = box->ContentBounds();
    // As wide as "short", far narrower than the column; as high as a row.
    EXPECT_GT(bounds.Width(), 0);
    EXPECT_LT(bounds.Width(), pageWidth / 4);
    ASSERT_NE(box->DocumentLayout(), nullptr);
    TdxColumn* column =
        box->DocumentLayout()->Pages()->First()->Areas()->First()->Columns()->First();
    ASSERT_EQ(column->Rows()->Count(), 1);
    TdxRow* row = column->Rows()->First();
    EXPECT_EQ(bounds.Height(), row->Bounds().Height());
    // The row, laid out in the column's width, ends with its frame.
    EXPECT_GE(row->Bounds().Left, bounds.Left);
    EXPECT_LE(row->Bounds().Right, bounds.Right);
    EXPECT_GE(row->Boxes()->First()->Bounds().Left, bounds.Left);
    EXPECT_LE(row->Boxes()->Last()->Bounds().Right, bounds.Right);
    // The frame took in its one paragraph.
    EXPECT_EQ(rows->FrameParagraphIndex(), framed->Index());
    rows->SetFrameParagraphIndex(-1);
    switch (alignment) {
    case TAlign::Right:
    case TAlign::Inside:
      EXPECT_EQ(box->ActualBounds().Right, pageWidth);
      break;
    case TAlign::Center:
      EXPECT_NEAR(box->ActualBounds().Left + box->ActualBounds().Width() / 2, pageWidth / 2, 1);
      break;
    default:
      EXPECT_EQ(box->ActualBounds().Left, 0);
    }
  }
}

// ---- Paragraph frames laid out with the document ----

// Puts paragraph AIndex in a frame AWidth twips wide (0: as wide as its
// text) at (AX, AY) twips from the page's top left, as high as its text.
void PutInFrame(FormattingModel& M, int32_t AIndex, int32_t AX, int32_t AY, int32_t AWidth,
                TdxParagraphFrameTextWrapType AWrap) {
  auto* paragraph = static_cast<TdxParagraph*>(M.PieceTable()->Paragraphs()->GetItem(AIndex));
  M.Model->BeginUpdate();
  paragraph->CreateFrameProperties();
  TdxFrameProperties* frame = paragraph->FrameProperties();
  frame->SetTextWrapType(AWrap);
  frame->SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Page);
  frame->SetVerticalPositionType(TdxParagraphFrameVerticalPositionType::Page);
  frame->SetX(AX);
  frame->SetY(AY);
  frame->SetWidth(AWidth);
  frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Auto);
  M.Model->EndUpdate();
}

// The rows of a frame's own text.
std::vector<TdxRow*> FrameRows(TdxParagraphFrameBox* AFrame) {
  std::vector<TdxRow*> result;
  if (!AFrame->DocumentLayout())
    return result;
  TdxPageCollection* pages = AFrame->DocumentLayout()->Pages();
  for (int32_t p = 0; p < pages->Count(); ++p)
    for (int32_t a = 0; a < pages->GetItem(p)->Areas()->Count(); ++a) {
      TdxColumnCollection* columns = pages->GetItem(p)->Areas()->GetItem(a)->Columns();
      for (int32_t c = 0; c < columns->Count(); ++c)
        for (int32_t r = 0; r < columns->GetItem(c)->Rows()->Count(); ++r)
          result.push_back(columns->GetItem(c)->Rows()->GetItem(r));
    }
  return result;
}

// The text of every box in ARows.
std::string TextOf(const std::vector<TdxRow*>& ARows, TdxPieceTable* APieceTable) {
  std::string result;
  for (TdxRow* row : ARows)
    for (int32_t b = 0; b < row->Boxes()->Count(); ++b)
      result += ToUtf8(row->Boxes()->GetItem(b)->GetText(APieceTable));
  return result;
}

// Paragraph 4 of 7 framed 1500 twips wide at (4000, 1800) twips, over the
// rows of the paragraphs before it: the frame shows its own text, as high
// as that text, and the body text keeps out of it as the wrap type says.
TEST_F(FloatingObjectsFormattingTest, AFramedParagraphShowsItsTextInItsFrameAndTheBodyWraps) {
  using W = TdxParagraphFrameTextWrapType;
  const struct {
    W Wrap;
    bool RowsBeside;  // body rows share the frame's height
    bool TextUnderIt; // body text runs under the frame
  } cases[] = {{W::Around, true, false}, {W::NotBeside, false, false}, {W::None, true, true}};
  AddText(3);
  const int32_t framed = M.Add({u"framed words wrap inside the frame and make it taller"})->Index();
  AddText(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Wrap));
    PutInFrame(M, framed, 4000, 1800, 1500, c.Wrap);
    std::unique_ptr<TdxDocumentLayout> layout = Format();
    TdxPage* page = layout->Pages()->First();
    ASSERT_NE(page->InnerParagraphFrames(), nullptr);
    ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
    TdxParagraphFrameBox* frame = page->InnerParagraphFrames()->GetItem(0);
    EXPECT_EQ(frame->ParagraphIndex(), framed);
    const TRect bounds = frame->ActualBounds();
    EXPECT_EQ(bounds.Left, Layout(4000));
    EXPECT_EQ(bounds.Top, Layout(1800));
    EXPECT_EQ(bounds.Width(), Layout(1500));
    // The text wraps inside the frame, which is exactly as high.
    const std::vector<TdxRow*> inside = FrameRows(frame);
    ASSERT_GE(inside.size(), 2u);
    EXPECT_EQ(TextOf(inside, Table()), "framed words wrap inside the frame and make it taller\r");
    EXPECT_EQ(inside.front()->Bounds().Top, bounds.Top);
    EXPECT_EQ(inside.back()->Bounds().Bottom, bounds.Bottom);
    // Words stay inside; a paragraph mark may hang past the edge.
    for (TdxRow* row : inside)
      for (int32_t b = 0; b < row->Boxes()->Count(); ++b)
        if (dynamic_cast<TdxTextBox*>(row->Boxes()->GetItem(b))) {
          EXPECT_GE(row->Boxes()->GetItem(b)->Bounds().Left, bounds.Left);
          EXPECT_LE(row->Boxes()->GetItem(b)->Bounds().Right, bounds.Right);
        }
    const std::string dump = DumpLayout(*layout, Table());
    EXPECT_NE(dump.find("ParagraphFrame"), std::string::npos);
    EXPECT_NE(dump.find("\"framed\""), std::string::npos) << dump;
    // The body holds none of the frame's text; its rows beside the frame
    // keep out of it unless it lies in front of the text.
    bool beside = false;
    bool under = false;
    for (TdxRow* row : Rows(*layout)) {
      for (int32_t b = 0; b < row->Boxes()->Count(); ++b) {
        TdxBox* box = row->Boxes()->GetItem(b);
        EXPECT_NE(box->GetRun(Table())->Paragraph()->Index(), framed);
        if (row->Bounds().Bottom <= bounds.Top || row->Bounds().Top >= bounds.Bottom)
          continue;
        beside = true;
        if (box->IsNotWhiteSpaceBox() && box->Bounds().Right > bounds.Left &&
            box->Bounds().Left < bounds.Right)
          under = true;
      }
    }
    EXPECT_EQ(beside, c.RowsBeside);
    EXPECT_EQ(under, c.TextUnderIt);
  }
}

// A frame as high as its text, or at least a height lower than its text,
// is higher by its top and bottom borders and their spacing: its text
// starts below the top border, the bottom border stands below the text,
// and the body text below the frame keeps clear of it.
TEST_F(FloatingObjectsFormattingTest, AFrameAsHighAsItsTextMakesRoomForItsBorders) {
  using R = TdxParagraphFrameHorizontalRule;
  const struct {
    const char* Name;
    bool Top;
    bool Bottom;
    R Rule;
  } cases[] = {
      {"top", true, false, R::Auto},
      {"bottom", false, true, R::Auto},
      {"both", true, true, R::Auto},
      {"both, at least a lower height", true, true, R::AtLeast},
  };
  AddText(3);
  const int32_t framed = M.Add({u"framed words wrap inside the frame and make it taller"})->Index();
  AddText(3);
  const int32_t borderWidth = 20;
  const int32_t borderSpacing = 60;
  const int32_t space = Layout(borderWidth + borderSpacing);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PutInFrame(M, framed, 4000, 1800, 1500, TdxParagraphFrameTextWrapType::NotBeside);
    auto* paragraph = static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(framed));
    TdxBorderInfo border;
    border.SetStyle(TdxBorderLineStyle::Single);
    border.SetWidth(borderWidth);
    border.SetOffset(borderSpacing);
    TdxBorderInfo none;
    M.Model->BeginUpdate();
    paragraph->SetTopBorder(c.Top ? border : none);
    paragraph->SetBottomBorder(c.Bottom ? border : none);
    paragraph->FrameProperties()->SetHorizontalRule(c.Rule);
    paragraph->FrameProperties()->SetHeight(c.Rule == R::AtLeast ? 100 : 0);
    M.Model->EndUpdate();
    std::unique_ptr<TdxDocumentLayout> layout = Format();
    TdxPage* page = layout->Pages()->First();
    ASSERT_NE(page->InnerParagraphFrames(), nullptr);
    ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
    TdxParagraphFrameBox* frame = page->InnerParagraphFrames()->GetItem(0);
    const TRect bounds = frame->ActualBounds();
    EXPECT_EQ(bounds.Top, Layout(1800));
    const std::vector<TdxRow*> inside = FrameRows(frame);
    ASSERT_GE(inside.size(), 2u);
    EXPECT_EQ(inside.front()->Bounds().Top, bounds.Top + (c.Top ? space : 0));
    EXPECT_EQ(inside.back()->Bounds().Bottom + (c.Bottom ? space : 0), bounds.Bottom);
    for (TdxRow* row : Rows(*layout))
      EXPECT_TRUE(row->Bounds().Bottom <= bounds.Top || row->Bounds().Top >= bounds.Bottom)
          << row->Bounds().Top;
  }
}

// Two paragraphs with the same frame share one frame of automatic width,
// aligned right on the page: it holds both texts, one below the other.
// Side borders, with their spacing, stand beside the frame's text: a frame
// as wide as its text keeps them outside it, as one of its own width does,
// wherever it is aligned.
TEST_F(FloatingObjectsFormattingTest, AFrameKeepsItsSideBordersOutsideItsText) {
  using FA = TdxParagraphFrameHorizontalPositionAlignment;
  const struct {
    const char* Name;
    int32_t Width;
    FA Alignment;
  } cases[] = {
      {"own width", 2000, FA::None},
      {"as wide as its text", 0, FA::None},
      {"as wide as its text, aligned right", 0, FA::Right},
  };
  AddText(1);
  const int32_t framed = M.Add({u"framed words"})->Index();
  AddText(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    PutInFrame(M, framed, c.Alignment == FA::None ? 3000 : 0, 3000, c.Width,
               TdxParagraphFrameTextWrapType::Around);
    auto* paragraph = static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(framed));
    TdxBorderInfo border;
    border.SetStyle(TdxBorderLineStyle::Single);
    border.SetWidth(20);
    border.SetOffset(60);
    M.Model->BeginUpdate();
    paragraph->FrameProperties()->SetHorizontalPositionAlignment(c.Alignment);
    paragraph->SetLeftBorder(border);
    paragraph->SetRightBorder(border);
    M.Model->EndUpdate();
    std::unique_ptr<TdxDocumentLayout> layout = Format();
    TdxPage* page = layout->Pages()->First();
    ASSERT_NE(page->InnerParagraphFrames(), nullptr);
    ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
    TdxParagraphFrameBox* frame = page->InnerParagraphFrames()->GetItem(0);
    const TRect content = frame->ContentBounds();
    const TRect shape = frame->ShapeBounds();
    // 15 twips, the border's width and its spacing on each side.
    const int32_t side = Layout(15) + Layout(20 + 60);
    EXPECT_NEAR(content.Left - shape.Left, side, 1);
    EXPECT_NEAR(shape.Right - content.Right, side, 1);
    EXPECT_EQ(frame->ActualBounds(), shape);
    const std::vector<TdxRow*> inside = FrameRows(frame);
    ASSERT_FALSE(inside.empty());
    EXPECT_GE(inside.front()->Boxes()->First()->Bounds().Left, content.Left);
    EXPECT_LE(inside.front()->Boxes()->Last()->Bounds().Right, content.Right);
  }
}

TEST_F(FloatingObjectsFormattingTest, ParagraphsWithTheSameFrameShareIt) {
  AddText(2);
  const int32_t first = M.Add({u"one"})->Index();
  M.Add({u"two"});
  AddText(2);
  for (int32_t i : {first, first + 1}) {
    PutInFrame(M, i, 0, 3000, 0, TdxParagraphFrameTextWrapType::Around);
    M.Model->BeginUpdate();
    auto* paragraph = static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(i));
    paragraph->FrameProperties()->SetHorizontalPositionAlignment(
        TdxParagraphFrameHorizontalPositionAlignment::Right);
    M.Model->EndUpdate();
  }
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  ASSERT_NE(page->InnerParagraphFrames(), nullptr);
  ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
  TdxParagraphFrameBox* frame = page->InnerParagraphFrames()->GetItem(0);
  EXPECT_EQ(frame->ParagraphIndex(), first);
  EXPECT_EQ(frame->LastParagraphIndex(), first + 1);
  const std::vector<TdxRow*> inside = FrameRows(frame);
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(TextOf(inside, Table()), "one\rtwo\r");
  EXPECT_EQ(frame->ActualBounds().Right, page->Bounds().Right);
  EXPECT_EQ(frame->ActualBounds().Bottom, inside.back()->Bounds().Bottom);
  // The paragraphs after the frame are in the body.
  EXPECT_NE(TextOf(Rows(*layout), Table()).find("aaa"), std::string::npos);
}

// The frame of the document's last paragraphs is on the last page with
// their text, though no row of the body comes after it; so it is when an
// empty paragraph follows.
struct TFrameAtTheEnd {
  const char* Name;
  int32_t Body;
  int32_t Framed;
  bool EmptyAfter;
  const char* Text;
};

class FrameAtTheDocumentsEndTest : public FloatingObjectsFormattingTest,
                                   public ::testing::WithParamInterface<TFrameAtTheEnd> {};

TEST_P(FrameAtTheDocumentsEndTest, TheFrameIsOnTheLastPageWithItsText) {
  const TFrameAtTheEnd& c = GetParam();
  AddText(c.Body);
  const int32_t first = Table()->Paragraphs()->Count();
  const char16_t* texts[] = {u"one", u"two"};
  for (int32_t i = 0; i < c.Framed; ++i)
    M.Add({texts[i]});
  if (c.EmptyAfter)
    M.Add({u""});
  for (int32_t i = first; i < first + c.Framed; ++i)
    PutInFrame(M, i, 4000, 1500, 2000, TdxParagraphFrameTextWrapType::Around);
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->Last();
  ASSERT_NE(page->InnerParagraphFrames(), nullptr);
  ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
  TdxParagraphFrameBox* frame = page->InnerParagraphFrames()->GetItem(0);
  EXPECT_EQ(frame->ParagraphIndex(), first);
  EXPECT_EQ(frame->LastParagraphIndex(), first + c.Framed - 1);
  EXPECT_EQ(frame->ActualBounds().Left, Layout(4000));
  EXPECT_EQ(TextOf(FrameRows(frame), Table()), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FrameAtTheDocumentsEndTest,
    ::testing::Values(TFrameAtTheEnd{"LastParagraph", 1, 1, false, "one\r"},
                      TFrameAtTheEnd{"LastTwoParagraphs", 1, 2, false, "one\rtwo\r"},
                      TFrameAtTheEnd{"AfterAPageOfText", 60, 1, false, "one\r"},
                      TFrameAtTheEnd{"EmptyParagraphAfterIt", 1, 1, true, "one\r"}),
    [](const ::testing::TestParamInfo<TFrameAtTheEnd>& AInfo) { return AInfo.param.Name; });

// A frame of automatic height aligned on the page or its margins stands
// where its alignment puts a frame as high as its text: by its bottom edge,
// its centre or its top, with its text inside it.
TEST_F(FloatingObjectsFormattingTest, AFrameOfAutomaticHeightIsAlignedByItsTextsHeight) {
  using A = TdxParagraphFrameVerticalPositionAlignment;
  using T = TdxParagraphFrameVerticalPositionType;
  enum TEdge { Top, Centre, Bottom };
  const struct {
    A Alignment;
    TEdge Edge;
  } cases[] = {{A::Top, Top},
               {A::Inside, Top},
               {A::Center, Centre},
               {A::Bottom, Bottom},
               {A::Outside, Bottom}};
  AddText(1);
  const int32_t framed = M.Add({u"framed words wrap inside the frame and make it taller"})->Index();
  AddText(1);
  for (T type : {T::Page, T::Margin})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " alignment "
                                      << static_cast<int>(c.Alignment));
      PutInFrame(M, framed, 4000, 0, 1500, TdxParagraphFrameTextWrapType::Around);
      M.Model->BeginUpdate();
      TdxFrameProperties* frame =
          static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(framed))->FrameProperties();
      frame->SetVerticalPositionType(type);
      frame->SetVerticalPositionAlignment(c.Alignment);
      M.Model->EndUpdate();
      std::unique_ptr<TdxDocumentLayout> layout = Format();
      TdxPage* page = layout->Pages()->First();
      ASSERT_NE(page->InnerParagraphFrames(), nullptr);
      ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
      TdxParagraphFrameBox* box = page->InnerParagraphFrames()->GetItem(0);
      const TRect bounds = box->ActualBounds();
      const TRect area = type == T::Page ? page->Bounds() : page->ClientBounds();
      const std::vector<TdxRow*> inside = FrameRows(box);
      ASSERT_GE(inside.size(), 2u);
      EXPECT_EQ(inside.front()->Bounds().Top, bounds.Top);
      EXPECT_EQ(inside.back()->Bounds().Bottom, bounds.Bottom);
      switch (c.Edge) {
      case Top:
        EXPECT_EQ(bounds.Top, area.Top);
        break;
      case Centre:
        EXPECT_LE(std::abs((bounds.Top + bounds.Bottom) - (area.Top + area.Bottom)), 1);
        break;
      case Bottom:
        EXPECT_EQ(bounds.Bottom, area.Bottom);
        break;
      }
    }
}

// The body text laid out before such a frame is laid out again around it
// as far up as the frame's top, which only the frame's text tells.
TEST_F(FloatingObjectsFormattingTest, TextBeforeACentredFrameOfAutomaticHeightKeepsOutOfIt) {
  AddText(20);
  const int32_t framed =
      M.Add({u"framed words wrap inside the frame and make it taller and taller still"})->Index();
  AddText(2);
  PutInFrame(M, framed, 4000, 0, 1500, TdxParagraphFrameTextWrapType::NotBeside);
  M.Model->BeginUpdate();
  static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(framed))
      ->FrameProperties()
      ->SetVerticalPositionAlignment(TdxParagraphFrameVerticalPositionAlignment::Center);
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  ASSERT_NE(page->InnerParagraphFrames(), nullptr);
  ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
  const TRect bounds = page->InnerParagraphFrames()->GetItem(0)->ExtendedBounds();
  ASSERT_GT(bounds.Height(), Layout(1000));
  const std::vector<TdxRow*> rows = Rows(*layout);
  ASSERT_FALSE(rows.empty());
  // The body reaches past the frame.
  EXPECT_GT(rows.back()->Bounds().Bottom, bounds.Bottom);
  for (TdxRow* row : rows)
    EXPECT_TRUE(row->Bounds().Bottom <= bounds.Top || row->Bounds().Top >= bounds.Bottom)
        << "row " << row->Bounds().Top << ".." << row->Bounds().Bottom << " in the frame "
        << bounds.Top << ".." << bounds.Bottom;
}

// A picture narrower than the column but wider than the room beside a
// wrapped object or a frame goes on below it, inside the column, instead
// of starting beside the object and running past the column's right edge.
class PictureBesideAnObstacleTest : public FloatingObjectsFormattingTest,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(PictureBesideAnObstacleTest, APictureWiderThanTheRoomBesideItGoesBelowIt) {
  const bool frame = GetParam();
  const int32_t obstacle = M.Add({u"obstacle"})->Index();
  TdxParagraph* pictured = M.Add({u"ab"});
  AddText(1);
  const TRect column = Format()->Pages()->First()->Areas()->First()->Columns()->First()->Bounds();
  TdxFloatingObjectAnchorRun* run = nullptr;
  if (frame) {
    PutInFrame(M, obstacle, 4000, 0, 1500, TdxParagraphFrameTextWrapType::Around);
    M.Model->BeginUpdate();
    TdxFrameProperties* properties =
        static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(obstacle))->FrameProperties();
    properties->SetHeight(6000);
    properties->SetHorizontalRule(TdxParagraphFrameHorizontalRule::AtLeast);
    M.Model->EndUpdate();
  } else {
    run =
        AddObject(Table()->Paragraphs()->GetItem(obstacle)->LogPosition() + 2, 4000, 0, 1500, 6000);
  }
  TdxImageCache cache;
  TdxOfficeImage* image =
      cache.AddImage(std::make_unique<TdxOfficeImage>(
                         TdxOfficeImageFormat::Png,
                         std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
                     7);
  TdxOfficeImageReference reference(&cache, image);
  M.Model->BeginUpdate();
  Table()->InsertInlineImageCore(pictured->Index(), pictured->LogPosition(), &reference, false);
  auto* picture =
      dynamic_cast<TdxInlinePictureRun*>(Table()->Runs()->GetItem(pictured->FirstRunIndex()));
  ASSERT_NE(picture, nullptr);
  auto* toLayout = M.Model->ToDocumentLayoutUnitConverter();
  picture->SetActualSizeWithoutHistory(
      TSize{toLayout->ToModelUnits(column.Width() - Layout(300)), toLayout->ToModelUnits(100)});
  M.Model->EndUpdate();

  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  TRect object;
  if (frame) {
    ASSERT_NE(page->InnerParagraphFrames(), nullptr);
    ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
    object = page->InnerParagraphFrames()->GetItem(0)->ExtendedBounds();
  } else {
    ASSERT_NE(page->FindFloatingObject(run), nullptr);
    object = page->FindFloatingObject(run)->ExtendedBounds();
  }
  TdxBox* placed = nullptr;
  for (TdxRow* row : Rows(*layout))
    for (int32_t b = 0; b < row->Boxes()->Count(); ++b)
      if (auto* box = dynamic_cast<TdxInlinePictureBox*>(row->Boxes()->GetItem(b)))
        placed = box;
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Bounds().Left, column.Left);
  EXPECT_LE(placed->Bounds().Right, column.Right);
  EXPECT_EQ(placed->Bounds().Top, object.Bottom);
}

INSTANTIATE_TEST_SUITE_P(FrameOrFloatingObject, PictureBesideAnObstacleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                           return AInfo.param ? "Frame" : "FloatingObject";
                         });

// A word too long for the narrow room beside a wrapped object or a frame
// that leaves room on one side only is not broken there: it goes on below
// the obstacle, whole when the column holds it, else broken at the
// column's width. A word wider than the column above such an obstacle
// stays where it is.
class WordBesideAnObstacleTest : public FloatingObjectsFormattingTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(WordBesideAnObstacleTest, AWordTooLongForTheRoomBesideItGoesBelowIt) {
  const bool frame = GetParam();
  const struct {
    const char* Name;
    std::u16string Word;
    int32_t ObstacleTop; // twips from the page's top
    bool Whole;          // the column holds the word
  } cases[] = {{"column holds it", u"Supercalifragilisticexpialidocious", 0, true},
               {"wider than the column", std::u16string(150, u'W'), 0, false},
               {"wider than the column, obstacle below", std::u16string(150, u'W'), 5000, false}};
  const int32_t obstacle = M.Add({u"obstacle"})->Index();
  TdxParagraph* worded = M.Add({u"x"});
  const TRect column = Format()->Pages()->First()->Areas()->First()->Columns()->First()->Bounds();
  auto* toLayout = M.Model->ToDocumentLayoutUnitConverter();
  // From the column's left edge to 800 twips short of its right one.
  const int32_t left = toLayout->ToModelUnits(column.Left);
  const int32_t width = toLayout->ToModelUnits(column.Width()) - 800;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxFloatingObjectAnchorRun* run = nullptr;
    if (frame) {
      PutInFrame(M, obstacle, left, c.ObstacleTop, width, TdxParagraphFrameTextWrapType::Around);
      M.Model->BeginUpdate();
      TdxFrameProperties* properties =
          static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(obstacle))->FrameProperties();
      properties->SetHeight(3000);
      properties->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Exact);
      M.Model->EndUpdate();
    } else {
      run = AddObject(Table()->Paragraphs()->GetItem(obstacle)->LogPosition() + 2, left,
                      c.ObstacleTop, width, 3000);
    }
    M.Model->BeginUpdate();
    Table()->InsertText(worded->LogPosition(), c.Word, false);
    M.Model->EndUpdate();
    std::unique_ptr<TdxDocumentLayout> layout = Format();
    TdxPage* page = layout->Pages()->First();
    TRect object;
    if (frame) {
      ASSERT_NE(page->InnerParagraphFrames(), nullptr);
      ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
      object = page->InnerParagraphFrames()->GetItem(0)->ExtendedBounds();
    } else {
      ASSERT_NE(page->FindFloatingObject(run), nullptr);
      object = page->FindFloatingObject(run)->ExtendedBounds();
    }
    const TdxTextBox* first = nullptr;
    for (TdxRow* row : Rows(*layout))
      for (int32_t b = 0; b < row->Boxes()->Count() && !first; ++b)
        if (auto* box = dynamic_cast<TdxTextBox*>(row->Boxes()->GetItem(b)))
          if (box->GetRun(Table())->Paragraph() == worded)
            first = box;
    ASSERT_NE(first, nullptr);
    if (c.ObstacleTop == 0)
      EXPECT_GE(first->Bounds().Top, object.Bottom);
    else
      EXPECT_LT(first->Bounds().Bottom, object.Top);
    EXPECT_EQ(first->Bounds().Left, column.Left);
    const std::u16string text = first->GetText(Table());
    if (c.Whole)
      EXPECT_EQ(text.substr(0, c.Word.size()), c.Word);
    else
      EXPECT_GT(first->Bounds().Width(), column.Width() - Layout(800));
    M.Model->BeginUpdate();
    Table()->DeleteContent(worded->LogPosition(), static_cast<int32_t>(c.Word.size()), false);
    if (run)
      Table()->DeleteContent(run->Paragraph()->LogPosition() + 2, 1, false);
    M.Model->EndUpdate();
  }
}

INSTANTIATE_TEST_SUITE_P(FrameOrFloatingObject, WordBesideAnObstacleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                           return AInfo.param ? "Frame" : "FloatingObject";
                         });

// A row whose bottom is an obstacle's top ends where the obstacle begins:
// it does not meet it, keeps its place and its full width, and the row
// after it is the first laid out beside the obstacle.
class RowAboveAnObstacleTest : public FloatingObjectsFormattingTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(RowAboveAnObstacleTest, ARowEndingAtTheObstaclesTopDoesNotWrapAroundIt) {
  const bool frame = GetParam();
  // The obstacle comes first, so every row is laid out with it in place;
  // first far below the rows, then moved up to meet one.
  const int32_t framed = M.Add({u"framed"})->Index();
  AddText(3);
  TdxFloatingObjectAnchorRun* run = nullptr;
  auto place = [&](int32_t AY) {
    if (frame)
      PutInFrame(M, framed, 4000, AY, 2000, TdxParagraphFrameTextWrapType::Around);
    else if (!run)
      run = AddObject(2, 4000, AY, 2000, 1500);
    else {
      M.Model->BeginUpdate();
      run->FloatingObjectProperties()->SetOffset(TPoint{4000, AY});
      M.Model->EndUpdate();
    }
  };
  auto obstacle = [&](TdxPage* APage) {
    if (frame)
      return APage->InnerParagraphFrames() && APage->InnerParagraphFrames()->Count() == 1
                 ? APage->InnerParagraphFrames()->GetItem(0)->ExtendedBounds()
                 : TRect{};
    return APage->FindFloatingObject(run) ? APage->FindFloatingObject(run)->ExtendedBounds()
                                          : TRect{};
  };
  place(12000);
  std::vector<std::pair<TRect, int32_t>> before;
  {
    std::unique_ptr<TdxDocumentLayout> far = Format();
    for (TdxRow* row : Rows(*far))
      before.emplace_back(row->Bounds(), row->Boxes()->Count());
    ASSERT_GT(before.size(), 4u);
    ASSERT_GT(obstacle(far->Pages()->First()).Top, before[4].first.Bottom);
  }
  const int32_t top = before[2].first.Bottom;
  // The obstacle's top in twips: the one that is exactly that row's bottom.
  int32_t y = M.Model->ToDocumentLayoutUnitConverter()->ToModelUnits(top) - 5;
  while (Layout(y) < top)
    ++y;
  ASSERT_EQ(Layout(y), top);
  place(y);
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  ASSERT_EQ(obstacle(layout->Pages()->First()).Top, top);
  const std::vector<TdxRow*> rows = Rows(*layout);
  ASSERT_GT(rows.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->Bounds(), before[i].first);
    EXPECT_EQ(rows[i]->Boxes()->Count(), before[i].second);
    EXPECT_EQ(rows[i]->InnerBoxRanges(), nullptr);
  }
  EXPECT_EQ(rows[3]->Bounds().Top, top);
  EXPECT_NE(rows[3]->InnerBoxRanges(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FrameOrFloatingObject, RowAboveAnObstacleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                           return AInfo.param ? "Frame" : "FloatingObject";
                         });

// A framed paragraph among one-row paragraphs that fill a page, the frame
// over the text at the page's top, over its last rows or below them. The
// frame takes no room in the flow: the page holds as many rows as without
// it, the frame stands at its place on the page of the text around it,
// and the text after it goes on the flow.
struct TFrameAtThePagesEnd {
  const char* Name;
  int32_t RowsAfter; // body rows between the frame and the page's end
  int32_t Y;         // the frame's top, twips from the page's top
};

class FrameAtThePagesEndTest : public FloatingObjectsFormattingTest,
                               public ::testing::WithParamInterface<TFrameAtThePagesEnd> {};

TEST_P(FrameAtThePagesEndTest, ThePageHoldsAllItsRowsAndTheFrameStandsWithItsText) {
  const TFrameAtThePagesEnd& c = GetParam();
  for (int32_t i = 0; i < 80; ++i)
    M.Add({u"line"});
  auto pageRows = [](TdxPage* APage) {
    std::vector<TdxRow*> result;
    TdxColumnCollection* columns = APage->Areas()->First()->Columns();
    for (int32_t col = 0; col < columns->Count(); ++col)
      for (int32_t r = 0; r < columns->GetItem(col)->Rows()->Count(); ++r)
        result.push_back(columns->GetItem(col)->Rows()->GetItem(r));
    return result;
  };
  size_t capacity = 0;
  {
    std::unique_ptr<TdxDocumentLayout> plain = Format();
    ASSERT_GE(plain->Pages()->Count(), 2);
    capacity = pageRows(plain->Pages()->First()).size();
  }
  // The paragraphs are one row each: paragraph `capacity` is the first
  // that no longer fits.
  const int32_t framed = static_cast<int32_t>(capacity) - c.RowsAfter;
  PutInFrame(M, framed, 4000, c.Y, 2000, TdxParagraphFrameTextWrapType::Around);
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  ASSERT_GE(layout->Pages()->Count(), 2);
  TdxPage* first = layout->Pages()->First();
  TdxPage* second = layout->Pages()->GetItem(1);
  EXPECT_EQ(pageRows(first).size(), capacity);
  // The frame's page: the first when body text follows it there, else the
  // next, which starts with the paragraph after it at the column's top.
  TdxPage* expected = c.RowsAfter > 0 ? first : second;
  int32_t frames = 0;
  for (int32_t p = 0; p < layout->Pages()->Count(); ++p) {
    TdxParagraphFrameBoxList* list = layout->Pages()->GetItem(p)->InnerParagraphFrames();
    frames += list ? list->Count() : 0;
  }
  EXPECT_EQ(frames, 1);
  ASSERT_NE(expected->InnerParagraphFrames(), nullptr);
  ASSERT_EQ(expected->InnerParagraphFrames()->Count(), 1);
  TdxParagraphFrameBox* frame = expected->InnerParagraphFrames()->GetItem(0);
  EXPECT_EQ(frame->ParagraphIndex(), framed);
  EXPECT_EQ(frame->ActualBounds().Top, Layout(c.Y));
  const std::vector<TdxRow*> next = pageRows(second);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front()->Bounds().Top, pageRows(first).front()->Bounds().Top);
  EXPECT_EQ(next.front()->Boxes()->First()->GetRun(Table())->Paragraph()->Index(),
            static_cast<int32_t>(capacity) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FrameAtThePagesEndTest,
    ::testing::Values(TFrameAtThePagesEnd{"AtTheEndOverTheTop", 0, 1500},
                      TFrameAtThePagesEnd{"AtTheEndOverTheLastRows", 0, 13800},
                      TFrameAtThePagesEnd{"AtTheEndBelowTheText", 0, 14500},
                      TFrameAtThePagesEnd{"ARowBeforeTheEndOverTheTop", 1, 1500},
                      TFrameAtThePagesEnd{"ARowBeforeTheEndOverTheLastRows", 1, 13800}),
    [](const ::testing::TestParamInfo<TFrameAtThePagesEnd>& AInfo) { return AInfo.param.Name; });

// A text box's text is found on the page of its anchor; once the anchor is
// deleted no page holds it and no position in it is valid.
TEST_F(FloatingObjectsFormattingTest, ATextBoxThatLostItsAnchorGivesNoValidPosition) {
  AddText(3);
  TdxFloatingObjectAnchorRun* run = AddTextBox(*this, 2);
  auto* content = static_cast<TdxTextBoxFloatingObjectContent*>(run->Content());
  TdxTextBoxContentType* textBox = content->TextBox();
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  std::unique_ptr<TdxDocumentLayoutPosition> position =
      layout->CreateLayoutPosition(textBox->PieceTable(), 0, 0);
  ASSERT_TRUE(position->Update(layout->Pages(), TdxDocumentLayoutDetailsLevel::Row));
  EXPECT_EQ(position->Page(), layout->Pages()->First());
  TdxDocumentLayout* inner = nullptr;
  for (TdxFloatingObjectBoxList* list : {layout->Pages()->First()->InnerFloatingObjects()})
    for (int32_t i = 0; list && i < list->Count(); ++i)
      if (list->GetItem(i)->GetFloatingObjectRun() == run)
        inner = list->GetItem(i)->DocumentLayout();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(position->PageArea(), inner->Pages()->First()->Areas()->First());
  // Past the box's own text there is nothing to find.
  EXPECT_FALSE(layout->CreateLayoutPosition(textBox->PieceTable(), 50, 0)
                   ->Update(layout->Pages(), TdxDocumentLayoutDetailsLevel::Page));

  M.Model->BeginUpdate();
  Table()->DeleteContent(Table()->GetRunLogPosition(run), 1, false);
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> after = Format();
  for (TdxDocumentLayout* pages : {layout.get(), after.get()}) {
    std::unique_ptr<TdxDocumentLayoutPosition> lost =
        pages->CreateLayoutPosition(textBox->PieceTable(), 0, 0);
    EXPECT_FALSE(lost->Update(pages->Pages(), TdxDocumentLayoutDetailsLevel::Page));
    EXPECT_FALSE(lost->IsValid(TdxDocumentLayoutDetailsLevel::Page));
  }
}

// A square-wrapped picture anchored in a table cell: formatting settles,
// the picture is on the page and the cell's text flows around it.
TEST_F(FloatingObjectsFormattingTest, AnObjectInATableCellIsPlacedAndTheCellTextKeepsOutOfIt) {
  AddText(1);
  M.Add({u""});
  M.Model->BeginUpdate();
  TdxTable* table =
      Table()->InsertTable(Table()->Paragraphs()->GetItem(2)->LogPosition(), 1, 2, 4000);
  table->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  const int32_t cellStart = Table()
                                ->Paragraphs()
                                ->GetItem(table->Rows()[0]->Cells()[0]->StartParagraphIndex())
                                ->LogPosition();
  Table()->InsertText(cellStart,
                      u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo "
                      u"ppp qqq rrr sss ttt uuu vvv www xxx yyy zzz aaa bbb ccc ddd",
                      false);
  M.Model->EndUpdate();
  TdxFloatingObjectAnchorRun* run = AddObject(cellStart, 3000, 0, 800, 600);
  M.Model->BeginUpdate();
  run->FloatingObjectProperties()->SetVerticalPositionType(V::Paragraph);
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  TdxFloatingObjectBox* object = nullptr;
  for (int32_t i = 0; page->InnerFloatingObjects() && i < page->InnerFloatingObjects()->Count();
       ++i)
    if (page->InnerFloatingObjects()->GetItem(i)->GetFloatingObjectRun() == run)
      object = page->InnerFloatingObjects()->GetItem(i);
  ASSERT_NE(object, nullptr);
  const TRect around = object->ExtendedBounds();
  int32_t beside = 0;
  for (TdxRow* row : Rows(*layout)) {
    const TRect& r = row->Bounds();
    if (r.Bottom <= around.Top || r.Top >= around.Bottom)
      continue;
    for (int32_t b = 0; b < row->Boxes()->Count(); ++b) {
      const TRect& box = row->Boxes()->GetItem(b)->Bounds();
      if (box.Width() > 0 && box.Right > around.Left && box.Left < around.Right)
        ADD_FAILURE() << "a box at " << box.Left << ".." << box.Right << " overlaps the object at "
                      << around.Left << ".." << around.Right;
      ++beside;
    }
  }
  EXPECT_GT(beside, 0);
}

// A numbered paragraph whose first row starts in a gap beside a picture
// too narrow for its number: the number goes on with its text to the area
// right of the picture, and the text follows the number there.
TEST_F(FloatingObjectsFormattingTest, ANumberTooWideForTheGapBesideAPictureGoesOnToTheNextArea) {
  TdxDocumentModel& model = *M.Model;
  model.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&model));
  model.AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(&model, model.AbstractNumberingLists()->Count() - 1));
  TdxParagraph* numbered = M.Add({u"aaa bbb ccc"});
  M.Model->BeginUpdate();
  numbered->SetNumberingListIndex(model.NumberingLists()->Count() - 1);
  numbered->SetListLevelIndex(0);
  M.Model->EndUpdate();
  // 300 twips of the column are left of the picture: room for text, not
  // for the number and its tab.
  const int32_t columnLeft = 1440;
  TdxFloatingObjectAnchorRun* run = AddObject(0, columnLeft + 300, 1440, 2000, 3000);
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxFloatingObjectBox* box = layout->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  const TRect object = box->ExtendedBounds();
  TdxRow* first = nullptr;
  for (TdxRow* row : Rows(*layout))
    if (row->Paragraph() == numbered && row->NumberingListBox()) {
      first = row;
      break;
    }
  ASSERT_NE(first, nullptr);
  ASSERT_LT(first->Bounds().Top, object.Bottom) << "the row lies beside the picture";
  const TRect number = first->NumberingListBox()->Bounds();
  // Left aligned at the start of the area right of the picture.
  EXPECT_EQ(number.Left, object.Right) << "the number stays in the gap";
  ASSERT_FALSE(first->Boxes()->Empty());
  const TRect text = first->Boxes()->First()->Bounds();
  EXPECT_GE(text.Left, number.Right);
  // The text starts after the number and its tab, counted from where the
  // number's area starts, not from the row's left edge.
  EXPECT_EQ(first->TextOffset(), number.Right - object.Right);
  EXPECT_EQ(text.Left, object.Right + first->TextOffset());
}

// Shaded paragraphs in the two cells of a table row: each is framed inside
// its own cell, within its indents, and the two boxes stay apart.
TEST_F(FloatingObjectsFormattingTest, AShadedParagraphInACellIsFramedWithinItsCellAndIndents) {
  M.Add({u""});
  M.Model->BeginUpdate();
  TdxTable* table =
      Table()->InsertTable(Table()->Paragraphs()->GetItem(1)->LogPosition(), 1, 2, 3000);
  table->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  const int32_t indent = 200;
  for (TdxTableCell* cell : {table->Rows()[0]->Cells()[0], table->Rows()[0]->Cells()[1]}) {
    auto* paragraph =
        static_cast<TdxParagraph*>(Table()->Paragraphs()->GetItem(cell->StartParagraphIndex()));
    Table()->InsertText(paragraph->LogPosition(), u"aaa bbb", false);
    paragraph->SetBackColor(0xFF00FF00);
    paragraph->SetLeftIndent(indent);
    paragraph->SetRightIndent(indent);
  }
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxColumn* column = layout->Pages()->First()->Areas()->First()->Columns()->First();
  TdxParagraphFrameBoxCollection* frames = column->InnerParagraphFrames();
  ASSERT_NE(frames, nullptr);
  ASSERT_EQ(frames->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    TdxParagraphFrameBox* frame = (*frames)[i];
    ASSERT_NE(frame->FirstRow(), nullptr);
    TdxTableCellViewInfo* cell = frame->FirstRow()->GetCellViewInfo();
    ASSERT_NE(cell, nullptr);
    const TRect cellBounds = cell->GetBounds();
    EXPECT_EQ(frame->Bounds().Left, cellBounds.Left + Layout(indent));
    EXPECT_EQ(frame->Bounds().Right, cellBounds.Right - Layout(indent));
    // As high as its own row, not cut at the next cell's paragraph's top.
    EXPECT_GT(frame->Bounds().Height(), 0);
    EXPECT_GE(frame->Bounds().Top, frame->FirstRow()->Bounds().Top);
  }
}

// A wrapped picture anchored after a table and lying over it: the table
// laid out above is not laid out again from one of its rows (a table is
// laid out whole), formatting goes back to the paragraph after it.
TEST_F(FloatingObjectsFormattingTest, AnObjectOverATableAboveItsAnchorLeavesTheTableAsItWas) {
  M.Add({u""});
  AddText(1);
  M.Model->BeginUpdate();
  TdxTable* table =
      Table()->InsertTable(Table()->Paragraphs()->GetItem(1)->LogPosition(), 2, 1, 9000);
  table->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  for (TdxTableRow* row : {table->Rows()[0], table->Rows()[1]})
    Table()->InsertText(
        Table()->Paragraphs()->GetItem(row->Cells()[0]->StartParagraphIndex())->LogPosition(),
        u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt "
        u"uuu vvv www xxx yyy zzz",
        false);
  M.Model->EndUpdate();
  TdxSimpleParagraph* after = Table()->Paragraphs()->GetItem(table->EndParagraphIndex() + 1);
  // Over the table's rows, anchored in the text after it.
  TdxFloatingObjectAnchorRun* run = AddObject(after->LogPosition() + 4, 4000, 1700, 1500, 600);
  auto cellRows = [&](TdxDocumentLayout& ALayout) {
    std::vector<TRect> result;
    for (TdxRow* row : Rows(ALayout))
      if (row->IsTableCellRow())
        for (int32_t i = 0; i < row->Boxes()->Count(); ++i)
          result.push_back(row->Boxes()->GetItem(i)->Bounds());
    return result;
  };
  std::unique_ptr<TdxDocumentLayout> wrapped = Format();
  TdxFloatingObjectBox* box = wrapped->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  bool overTable = false;
  for (TdxRow* row : Rows(*wrapped))
    overTable =
        overTable || (row->IsTableCellRow() && row->Bounds().Top < box->ExtendedBounds().Bottom &&
                      row->Bounds().Bottom > box->ExtendedBounds().Top);
  ASSERT_TRUE(overTable) << "the picture must lie over the table";
  const std::vector<TRect> laidOut = cellRows(*wrapped);
  M.Model->BeginUpdate();
  run->FloatingObjectProperties()->SetTextWrapType(TdxDrawingObjectTextWrapType::None);
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> inFront = Format();
  EXPECT_EQ(laidOut, cellRows(*inFront));
}

// A floating box moves with the text only when it is placed by an offset;
// an object aligned on its reference stays. A text box's text keeps the
// box's inner margins, yet never shrinks below 4 × 1.
TEST_F(FloatingObjectsFormattingTest, AFloatingBoxMovesOnlyWhenNotAlignedAndKeepsRoomForText) {
  AddText(1);
  TdxFloatingObjectAnchorRun* run = AddObject(2, 3000, 3000, 1000, 1000);
  int32_t runIndex = 0;
  while (Table()->Runs()->GetItem(runIndex) != run)
    ++runIndex;
  RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
  box->SetPieceTable(Table());
  box->SetStartPos(TdxFormatterPosition::Create(runIndex, 0, 0));
  const TRect r{100, 100, 300, 200};
  for (const VA alignment : {VA::None, VA::Top, VA::Center, VA::Bottom}) {
    SCOPED_TRACE(int(alignment));
    run->FloatingObjectProperties()->SetVerticalPositionAlignment(alignment);
    box->SetBounds(r);
    box->SetContentBounds(r);
    box->MoveVertically(50);
    const int32_t moved = alignment == VA::None ? 50 : 0;
    EXPECT_EQ(box->Bounds().Top, r.Top + moved);
    EXPECT_EQ(box->ContentBounds().Top, r.Top + moved);
  }
  // A picture's text bounds are its content bounds.
  box->SetContentBounds(r);
  EXPECT_EQ(box->GetTextBoxContentBounds(), r);
  M.Model->BeginUpdate();
  run->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(
      run, TdxTextBoxContentType::Create(M.Model.get())));
  M.Model->EndUpdate();
  TdxTextBoxProperties* margins =
      static_cast<TdxTextBoxFloatingObjectContent*>(run->Content())->TextBoxProperties();
  margins->SetLeftMargin(144);
  margins->SetTopMargin(72);
  margins->SetRightMargin(144);
  margins->SetBottomMargin(72);
  EXPECT_EQ(box->GetTextBoxContentBounds(), (TRect{r.Left + Layout(144), r.Top + Layout(72),
                                                   r.Right - Layout(144), r.Bottom - Layout(72)}));
  // Margins wider and higher than the box.
  margins->SetLeftMargin(2000);
  margins->SetTopMargin(2000);
  EXPECT_EQ(box->GetTextBoxContentBounds(),
            (TRect{r.Left + Layout(2000), r.Top + Layout(2000), r.Left + Layout(2000) + 4,
                   r.Top + Layout(2000) + 1}));
}

// A frame around a whole table ends in its last cell: the frame's layout
// leaves the table there, and the table is finished in the frame.
TEST_F(FloatingObjectsFormattingTest, AFrameEndingInATableCellFinishesTheTableInTheFrame) {
  M.Add({u""});
  AddText(1);
  M.Model->BeginUpdate();
  TdxTable* table =
      Table()->InsertTable(Table()->Paragraphs()->GetItem(1)->LogPosition(), 2, 1, 1400);
  table->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  M.Model->EndUpdate();
  for (int32_t i = table->StartParagraphIndex(); i <= table->EndParagraphIndex(); ++i) {
    Table()->InsertText(Table()->Paragraphs()->GetItem(i)->LogPosition(), u"cell", false);
    PutInFrame(M, i, 4000, 1800, 1500, TdxParagraphFrameTextWrapType::Around);
  }
  std::unique_ptr<TdxDocumentLayout> layout = Format();
  TdxPage* page = layout->Pages()->First();
  ASSERT_NE(page->InnerParagraphFrames(), nullptr);
  ASSERT_EQ(page->InnerParagraphFrames()->Count(), 1);
  TdxParagraphFrameBox* frame = page->InnerParagraphFrames()->GetItem(0);
  ASSERT_NE(frame->DocumentLayout(), nullptr);
  ASSERT_FALSE(frame->DocumentLayout()->Pages()->Empty());
  TdxColumn* column =
      frame->DocumentLayout()->Pages()->First()->Areas()->First()->Columns()->First();
  ASSERT_NE(column->InnerTables(), nullptr);
  ASSERT_EQ(column->InnerTables()->Count(), 1);
  TdxTableViewInfo* info = (*column->InnerTables())[0];
  ASSERT_EQ(info->Rows().Count(), 2);
  // Both rows end on an anchor: the last row's bottom too.
  EXPECT_EQ(info->Anchors().Count(), 3);
}

// A wrapped picture anchored in a table cell and reaching up over the text
// above the table: only the cell's own rows can be laid out again, the
// text above stays as it was.
TEST_F(FloatingObjectsFormattingTest, AnObjectInACellReachingAboveTheTableLeavesTheTextAbove) {
  AddText(2);
  M.Add({u""});
  M.Model->BeginUpdate();
  TdxTable* table =
      Table()->InsertTable(Table()->Paragraphs()->GetItem(3)->LogPosition(), 1, 1, 9000);
  table->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  TdxTableCell* cell = table->Rows()[0]->Cells()[0];
  Table()->InsertText(Table()->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition(),
                      u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq",
                      false);
  M.Model->EndUpdate();
  // Over the body's first rows, anchored in the cell's text.
  TdxFloatingObjectAnchorRun* run =
      AddObject(Table()->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition() + 8,
                4000, 1500, 1500, 600);
  auto bodyRows = [&](TdxDocumentLayout& ALayout) {
    std::vector<TRect> result;
    for (TdxRow* row : Rows(ALayout))
      if (!row->IsTableCellRow())
        for (int32_t i = 0; i < row->Boxes()->Count(); ++i)
          result.push_back(row->Boxes()->GetItem(i)->Bounds());
    return result;
  };
  std::unique_ptr<TdxDocumentLayout> wrapped = Format();
  TdxFloatingObjectBox* box = wrapped->Pages()->First()->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  bool overBody = false;
  for (TdxRow* row : Rows(*wrapped))
    overBody =
        overBody || (!row->IsTableCellRow() && row->Bounds().Top < box->ExtendedBounds().Bottom &&
                     row->Bounds().Bottom > box->ExtendedBounds().Top);
  ASSERT_TRUE(overBody) << "the picture must reach over the text above the table";
  const std::vector<TRect> laidOut = bodyRows(*wrapped);
  M.Model->BeginUpdate();
  run->FloatingObjectProperties()->SetTextWrapType(TdxDrawingObjectTextWrapType::None);
  M.Model->EndUpdate();
  std::unique_ptr<TdxDocumentLayout> inFront = Format();
  EXPECT_EQ(laidOut, bodyRows(*inFront));
}

} // namespace
} // namespace zendrel::test
