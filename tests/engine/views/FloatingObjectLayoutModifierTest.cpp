#include "engine/views/FloatingObjectLayoutModifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/tables/TableSelectionCommandBases.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/SimpleView.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel::test {
namespace {

using THAlign = TdxRichEditShapeHorizontalAlignment;
using THPos = TdxRichEditShapeRelativeHorizontalPosition;
using TVPos = TdxRichEditShapeRelativeVerticalPosition;
using TLevel = TdxDocumentLayoutDetailsLevel;

// Finds the row of a log position by the rows' positions, as the layout's
// own search will.
class RowSearchPosition : public TdxDocumentLayoutPosition {
public:
  using TdxDocumentLayoutPosition::TdxDocumentLayoutPosition;
  bool Update(TdxPageCollection* APages, TdxDocumentLayoutDetailsLevel) override {
    auto table = static_cast<TdxSimplePieceTable*>(PieceTable());
    for (int32_t p = 0; p < APages->Count(); ++p)
      for (int32_t a = 0; a < APages->GetItem(p)->Areas()->Count(); ++a) {
        TdxPageArea* area = APages->GetItem(p)->Areas()->GetItem(a);
        for (int32_t c = 0; c < area->Columns()->Count(); ++c) {
          TdxColumn* column = area->Columns()->GetItem(c);
          for (int32_t r = 0; r < column->Rows()->Count(); ++r) {
            TdxRow* row = column->Rows()->GetItem(r);
            if (LogPosition() < row->GetFirstPosition(table).LogPosition() ||
                LogPosition() > row->GetLastPosition(table).LogPosition())
              continue;
            SetPage(APages->GetItem(p));
            SetPageArea(area);
            SetColumn(column);
            SetRow(row);
            IncreaseDetailsLevel(TLevel::Row);
            return true;
          }
        }
      }
    return false;
  }
};

class FakeLayout : public TdxDocumentLayout {
public:
  using TdxDocumentLayout::TdxDocumentLayout;
  std::unique_ptr<TdxDocumentLayoutPosition>
  CreateLayoutPosition(TdxCustomPieceTable* APieceTable, int32_t ALogPosition, int32_t) override {
    return std::make_unique<RowSearchPosition>(this, APieceTable, ALogPosition);
  }
};

// A simple view that hits a given row at a given logical point, or
// nothing, over a layout the test lays out by hand.
class FakeView : public TdxSimpleView {
public:
  using TdxSimpleView::TdxSimpleView;
  TdxRow* HitRow = nullptr;
  TPoint HitPoint;
  // The view of the page that holds HitRow.
  RefPtr<TdxPageViewInfo> PageView;

  TdxPageViewInfo* GetPageViewInfoFromPoint(const TPoint&, bool) override {
    return HitRow ? PageView.Get() : nullptr;
  }
  std::unique_ptr<TdxRichEditHitTestResultCore>
  HitTestCore(const TdxRichEditHitTestRequest& ARequest, bool) override {
    EXPECT_EQ(ARequest.DetailsLevel, TLevel::Row);
    if (!HitRow)
      return nullptr;
    auto result =
        std::make_unique<TdxRichEditHitTestResultCore>(DocumentLayout(), ARequest.PieceTable);
    TdxPage* page = PageView->Page();
    TdxPageArea* area = page->Areas()->GetItem(0);
    result->SetPage(page);
    result->SetPageArea(area);
    result->SetColumn(area->Columns()->GetItem(0));
    result->SetRow(HitRow);
    result->SetLogicalPoint(HitPoint);
    result->IncreaseDetailsLevel(TLevel::Row);
    return result;
  }

protected:
  std::unique_ptr<TdxDocumentLayout> CreateDocumentLayout(TdxDocumentModel* AModel) override {
    return std::make_unique<FakeLayout>(AModel, nullptr);
  }
};

class FakeControl : public NonCountedObject, public IdxRichEditControl, public IdxInnerControl {
public:
  TdxDocumentModel* Model = nullptr;
  std::unique_ptr<FakeView> View;

  IdxInnerControl* InnerControl() const override { return const_cast<FakeControl*>(this); }
  TdxRichEditView* ActiveView() const override { return View.get(); }
  TdxDocumentModel* DocumentModel() const override { return Model; }
  // No caret, window layout or background formatter behind the view.
  void HideCaret() override {}
  void ShowCaret() override {}
  void OnViewPaddingChanged() override {}
  void UpdateControlLayout() override {}
  TdxBackgroundFormatter* Formatter() const override { return nullptr; }
};

// Two paragraphs, one row each on the first page unless a test lays them
// out otherwise: "ab", the anchor, "cd", then "ef". Pages start at (0, 0),
// columns at x 100, rows at y 200, 300, ... of their page (layout units).
// No layout worker runs (the test lays the rows out by hand) and there is
// no command table, so the tests undo through the history.
class FloatingObjectLayoutModifierTest : public ::testing::Test {
protected:
  struct TLaidOutRow {
    int32_t Page, FirstRun, LastRun;
  };

  void SetUp() override {
    Main()->InsertText(0, u"abcd", false);
    Main()->InsertParagraph(4, false);
    Main()->InsertText(5, u"ef", false);
    Model->BeginUpdate();
    Anchor = Main()->InsertFloatingObjectAnchor(2);
    Model->EndUpdate();
    Model->History()->Clear();
    Control.Model = Model.get();
    Control.View = Construct<FakeView>(&Control);
    Layout = static_cast<FakeLayout*>(Control.View->DocumentLayout());
    // The pages are the test's own.
    Layout->Pages()->Clear();
    AddPage();
    LayOut();
  }
  void AddPage() {
    RefPtr<TdxPage> page(new TdxPage());
    page->SetPageIndex(Layout->Pages()->Count());
    page->SetBounds(TRect{0, 0, 2550, 3300});
    page->SetClientBounds(TRect{100, 100, 2450, 3200});
    auto area = static_cast<TdxPageArea*>(
        page->Areas()->Add(new TdxPageArea(Main()->ContentType(), nullptr)));
    auto column = static_cast<TdxColumn*>(area->Columns()->Add(new TdxColumn()));
    column->SetBounds(TRect{100, 100, 2450, 3200});
    Layout->Pages()->Add(page.Get());
  }
  TdxColumn* ColumnOf(int32_t APage) const {
    return Layout->Pages()->GetItem(APage)->Areas()->GetItem(0)->Columns()->GetItem(0);
  }
  // Rows with a box per run, as the layout lays the text out after each
  // change; by default one row per paragraph on the first page.
  void LayOut(std::vector<TLaidOutRow> ARows = {}) {
    if (ARows.empty())
      for (int32_t i = 0; i < Main()->Paragraphs()->Count(); ++i) {
        TdxSimpleParagraph* paragraph = Main()->Paragraphs()->GetItem(i);
        ARows.push_back({0, paragraph->FirstRunIndex(), paragraph->LastRunIndex()});
      }
    for (int32_t p = 0; p < Layout->Pages()->Count(); ++p)
      ColumnOf(p)->Rows()->Clear();
    Rows.clear();
    RowPages.clear();
    for (const TLaidOutRow& wanted : ARows) {
      TdxColumn* column = ColumnOf(wanted.Page);
      const int32_t top = 200 + 100 * column->Rows()->Count();
      auto row = static_cast<TdxRow*>(column->Rows()->Add(new TdxRow()));
      row->SetBounds(TRect{100, top, 2450, top + 100});
      for (int32_t run = wanted.FirstRun; run <= wanted.LastRun; ++run)
        row->Boxes()->Add(MakeBox<TdxTextBox>(run, 0, 0).Get());
      Rows.push_back(row);
      RowPages.push_back(wanted.Page);
    }
  }
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxFloatingObjectProperties* Properties() const { return Anchor->FloatingObjectProperties(); }
  int32_t ToModel(int32_t AValue) const {
    return Model->ToDocumentLayoutUnitConverter()->ToModelUnits(AValue);
  }
  // Each run's text, the anchor as "@".
  std::string Runs() const {
    std::string result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i) {
      TdxTextRunBase* run = Main()->Runs()->GetItem(i);
      const String text = Main()->GetRunText(i);
      result += run == Anchor ? "@" : text.empty() ? "|" : ToUtf8(text);
      result += " ";
    }
    return result;
  }
  // Drops the object's corner, moved by ADelta, on row ARow at AHitPoint.
  void Drop(TdxRow* ARow, TPoint AHitPoint, TPoint ADelta) {
    Control.View->HitRow = ARow;
    for (size_t i = 0; i < Rows.size(); ++i)
      if (Rows[i] == ARow)
        Control.View->PageView =
            RefPtr<TdxPageViewInfo>(new TdxPageViewInfo(Layout->Pages()->GetItem(RowPages[i])));
    Control.View->HitPoint = AHitPoint;
    TdxFloatingObjectLayoutModifier modifier(&Control, Anchor, Main()->Runs()->IndexOf(Anchor));
    modifier.SetOldTopLeftCorner({500, 500});
    modifier.SetCurrentTopLeftCorner({500 + ADelta.X, 500 + ADelta.Y});
    modifier.SetMinAffectedRunIndex(0);
    modifier.Commit({0, 0});
    LayOut();
  }
  void MoveAnchorToStart() {
    Drop(Rows[0], {150, 250}, {0, 0});
    ASSERT_EQ(Runs(), "@ abcd | ef | ");
    Model->History()->Clear();
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxFloatingObjectAnchorRun* Anchor = nullptr;
  FakeLayout* Layout = nullptr;
  std::vector<TdxRow*> Rows;
  std::vector<int32_t> RowPages;
  FakeControl Control;
};

// The anchor moves to the start of the paragraph under the drop, the text
// it split joins again, and the drop point becomes the offsets.
TEST_F(FloatingObjectLayoutModifierTest, AMidParagraphAnchorMovesToTheParagraphStart) {
  Model->BeginUpdate();
  Properties()->SetHorizontalPositionType(THPos::Column);
  Properties()->SetVerticalPositionType(TVPos::Paragraph);
  Model->EndUpdate();
  ASSERT_EQ(Runs(), "ab @ cd | ef | ");
  Drop(Rows[0], {150, 260}, {40, 40});
  EXPECT_EQ(Runs(), "@ abcd | ef | ");
  EXPECT_FALSE(Anchor->ExcludeFromLayout());
  EXPECT_EQ(Properties()->HorizontalOffset(), ToModel(150 - 100));
  EXPECT_EQ(Properties()->VerticalOffset(), ToModel(260 - 200));
  Model->History()->Undo();
  EXPECT_EQ(Runs(), "ab @ cd | ef | ");
}

TEST_F(FloatingObjectLayoutModifierTest, AnAnchorAtTheParagraphStartOnlyShiftsItsOffsets) {
  MoveAnchorToStart();
  const int32_t x = Properties()->HorizontalOffset();
  const int32_t y = Properties()->VerticalOffset();
  Drop(Rows[0], {900, 900}, {50, -20});
  EXPECT_EQ(Runs(), "@ abcd | ef | ");
  EXPECT_EQ(Properties()->HorizontalOffset(), x + ToModel(50));
  EXPECT_EQ(Properties()->VerticalOffset(), y + ToModel(-20));
}

// A centred object keeps its place on the page: measured from the
// column's left edge from now on.
TEST_F(FloatingObjectLayoutModifierTest, ACentredObjectBecomesColumnRelative) {
  MoveAnchorToStart();
  Model->BeginUpdate();
  Properties()->SetHorizontalPositionAlignment(THAlign::Center);
  Properties()->SetHorizontalPositionType(THPos::Page);
  Model->EndUpdate();
  Drop(Rows[0], {900, 900}, {30, 0});
  EXPECT_EQ(Properties()->HorizontalPositionAlignment(), THAlign::None);
  EXPECT_EQ(Properties()->HorizontalPositionType(), THPos::Column);
  EXPECT_EQ(Properties()->HorizontalOffset(), ToModel(530 - 100));
}

TEST_F(FloatingObjectLayoutModifierTest, ADropOnTheNextParagraphMovesTheAnchorThere) {
  Drop(Rows[1], {150, 320}, {0, 0});
  EXPECT_EQ(Runs(), "abcd | @ ef | ");
  Model->History()->Undo();
  EXPECT_EQ(Runs(), "ab @ cd | ef | ");
}

// "ab" and the anchor end the first page; the rest of the paragraph opens
// the second, above "ef". A drop there takes the first paragraph that
// starts on that page.
TEST_F(FloatingObjectLayoutModifierTest, ADropOnALaterPageTakesTheFirstParagraphStartingThere) {
  AddPage();
  LayOut({{0, 0, 1}, {1, 2, 3}, {1, 4, 5}});
  Drop(Rows[1], {150, 220}, {0, 0});
  EXPECT_EQ(Runs(), "abcd | @ ef | ");
}

// Outside the pages nothing is hit: placing at 0 and at 1 is refused, and
// the run at 1 is not split for it.
TEST_F(FloatingObjectLayoutModifierTest, ADropOutsideThePagesChangesNoText) {
  Drop(nullptr, {0, 0}, {10, 10});
  EXPECT_EQ(Runs(), "ab @ cd | ef | ");
  EXPECT_EQ(Properties()->HorizontalOffset(), 0);
}

} // namespace
} // namespace zendrel::test
