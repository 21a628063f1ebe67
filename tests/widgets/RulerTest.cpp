// The rulers on the real editor window: which show in which view, where
// they sit, what they show for the caret's paragraph and section, and what
// dragging and clicking on them does to the document.
#include "widgets/RulerControls.h"

#include <QtGui/QContextMenuEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/control/dialogs/FormShowingEventArgs.h"
#include "engine/control/rulers/RulerHotZones.h"
#include "engine/control/rulers/RulerMouseHandler.h"
#include "engine/control/rulers/RulerPainters.h"
#include "engine/control/rulers/RulerViewInfo.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/ColumnsInfoUI.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/server/ServerOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/RichEditView.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/Skin.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

// Three short paragraphs, 1-inch margins on a letter page.
std::string ParagraphsRtf(const std::string& AExtra = "") {
  // The sizes are in twips, 1440 to the inch: 12240 less two margins of 1440 leaves a text width
  // of 9360. AExtra stands after the margins and before the text, so it can override margins or
  // add paragraph formatting. No \pard follows it, so such formatting holds for all three
  // paragraphs.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw12240\\paperh15840"
         "\\margl1440\\margr1440\\margt1440\\margb1440" +
         AExtra + "\\f0\\fs24 First paragraph\\par Second paragraph\\par Third\\par}";
}

class RulerTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }

  // A shown window with its document laid out.
  static void ShowLaidOut(TdxRichEditControl& AControl, const std::string& ARtf) {
    AControl.resize(900, 600);
    AControl.SetActiveViewType(TdxRichEditViewType::PrintLayout);
    LoadRtf(AControl, ARtf);
    AControl.show();
    // A failed ASSERT leaves only the function it stands in and needs that function to return
    // void, so this helper cannot hand back a value.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AControl));
    ASSERT_TRUE(WaitFor([&] {
      return ShowsPages(AControl, AControl.InnerControlObject()->ActiveView()) &&
             AControl.HorizontalRuler()->Ruler()->IsActive();
    }));
    // The view infos are brought up to date here, so a test that calls Horizontal() or Vertical()
    // next starts from the finished layout. The events processed afterwards clear the pending
    // repaints.
    AControl.UpdateBothRulers();
    QCoreApplication::processEvents();
  }

  // The ruler owns the view info and puts another in its place when it is rebuilt. Fetch it again
  // after anything that can rebuild the ruler instead of keeping the pointer.
  static TdxHorizontalRulerViewInfo* Horizontal(TdxRichEditControl& AControl) {
    return AControl.HorizontalRuler()->HorizontalRuler()->ViewInfo();
  }
  static TdxVerticalRulerViewInfo* Vertical(TdxRichEditControl& AControl) {
    return AControl.VerticalRuler()->VerticalRuler()->ViewInfo();
  }
  static TdxParagraph* ParagraphAt(TdxRichEditControl& AControl, int32_t AIndex) {
    return static_cast<TdxParagraph*>(
        AControl.DocumentModel()->MainPieceTable()->Paragraphs()->GetItemBase(AIndex));
  }
  // The first hot zone of the kind.
  static TdxRulerHotZone* Zone(TdxRulerViewInfoBase* AViewInfo, TdxRulerHotZoneKind AKind) {
    // Disabled zones are skipped because a drag leaves a disabled ghost of the same kind in the
    // list. The pointer belongs to the view info and lives no longer than that; with no match the
    // result is null.
    for (const auto& zone : AViewInfo->HotZones())
      if (zone->Kind() == AKind && zone->Enabled())
        return zone.get();
    return nullptr;
  }
  // A ruler position (layout units along the ruler) in the ruler window's
  // pixels, at the middle of the hot zone's height when one is given.
  static QPoint HorizontalPixel(TdxRichEditControl& AControl, int32_t ARulerX, int32_t APixelY) {
    TdxHorizontalRulerControl* ruler = AControl.HorizontalRuler()->HorizontalRuler();
    TdxPageViewInfo* page = ruler->CaretPageViewInfo();
    // Ruler positions count from the page's left edge. Adding the page's own left and taking off
    // the part scrolled out of view turns them into window positions, still in layout units; the
    // pixel origin of the window is added after the conversion.
    const int32_t origin =
        page->ClientBounds().Left - ruler->ActiveView()->GetPhysicalLeftInvisibleWidth();
    return QPoint(ruler->Window()->ViewOrigin().X + ruler->LayoutUnitsToPixelsH(ARulerX + origin),
                  APixelY);
  }
  static QPoint ZoneCenter(TdxRichEditControl& AControl, TdxRulerHotZone* AZone) {
    // The bounds are in layout units. The horizontal middle goes through HorizontalPixel, which
    // adds page and scroll offsets, while the vertical middle needs the unit conversion alone.
    const TRect& b = AZone->Bounds();
    TdxHorizontalRulerControl* ruler = AControl.HorizontalRuler()->HorizontalRuler();
    return HorizontalPixel(AControl, (b.Left + b.Right) / 2,
                           ruler->LayoutUnitsToPixelsV((b.Top + b.Bottom) / 2));
  }
  static void Drag(QWidget* AWidget, QPoint AFrom, QPoint ATo,
                   Qt::KeyboardModifiers AModifiers = {}) {
    // The stop halfway gives the handler a move before the final one: from x = 100 to x = 300 it
    // sees 200, then 300. The modifiers go with the press and the release, since QTest::mouseMove
    // takes none.
    QTest::mousePress(AWidget, Qt::LeftButton, AModifiers, AFrom);
    QTest::mouseMove(AWidget, QPoint((AFrom.x() + ATo.x()) / 2, (AFrom.y() + ATo.y()) / 2));
    QTest::mouseMove(AWidget, ATo);
    QTest::mouseRelease(AWidget, Qt::LeftButton, AModifiers, ATo);
    QCoreApplication::processEvents();
  }
};

TEST_F(RulerTest, VisibilityFollowsTheViewAndTheOptions) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  struct Case {
    TdxRichEditViewType View;
    TdxRichEditRulerVisibility Horizontal;
    bool HorizontalShown;
    bool VerticalShown;
  };
  // With Auto the view decides: print layout shows both rulers, draft the horizontal one, the
  // simple view neither. The last two rows show that an explicit setting for the horizontal ruler
  // overrides the view and leaves the vertical ruler alone.
  const Case cases[] = {
      {TdxRichEditViewType::PrintLayout, TdxRichEditRulerVisibility::Auto, true, true},
      {TdxRichEditViewType::Draft, TdxRichEditRulerVisibility::Auto, true, false},
      {TdxRichEditViewType::Simple, TdxRichEditRulerVisibility::Auto, false, false},
      {TdxRichEditViewType::PrintLayout, TdxRichEditRulerVisibility::Hidden, false, true},
      {TdxRichEditViewType::Simple, TdxRichEditRulerVisibility::Visible, true, false},
  };
  // One control runs through all the rows, so each row sets both the view and the option;
  // otherwise the Hidden of the fourth row would carry over into the next.
  for (const Case& c : cases) {
    control.SetActiveViewType(c.View);
    control.Options()->HorizontalRuler()->SetVisibility(c.Horizontal);
    control.UpdateBothRulers();
    control.PerformLayout();
    QCoreApplication::processEvents();
    SCOPED_TRACE(static_cast<int>(c.View));
    EXPECT_EQ(control.HorizontalRuler()->isVisible(), c.HorizontalShown);
    EXPECT_EQ(control.VerticalRuler()->isVisible(), c.VerticalShown);
    // The content starts below and right of what shows, after the view's
    // padding.
    const TRect padding = control.InnerControlObject()->ActiveView()->ActualPadding();
    // A hidden ruler has to count as 0 here and not by its height, because a hidden widget still
    // reports its last size. In the simple view with Auto the top is therefore just the padding.
    EXPECT_EQ(control.ViewPixelArea().Top,
              (c.HorizontalShown ? control.HorizontalRuler()->height() : 0) + padding.Top);
    EXPECT_EQ(control.ViewPixelArea().Left,
              (c.VerticalShown ? control.VerticalRuler()->width() : 0) + padding.Left);
    if (c.HorizontalShown && c.VerticalShown) {
      // Both start at the client origin and overlap in the corner.
      EXPECT_EQ(control.HorizontalRuler()->pos(), QPoint(0, 0));
      EXPECT_EQ(control.VerticalRuler()->pos(), QPoint(0, 0));
    }
  }
  // A ruler never takes the focus and shows no menu.
  control.SetActiveViewType(TdxRichEditViewType::PrintLayout);
  control.Options()->HorizontalRuler()->SetVisibility(TdxRichEditRulerVisibility::Auto);
  control.UpdateBothRulers();
  control.activateWindow();
  control.setFocus();
  ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
  for (QWidget* ruler : {static_cast<QWidget*>(control.HorizontalRuler()),
                         static_cast<QWidget*>(control.VerticalRuler())}) {
    EXPECT_EQ(ruler->focusPolicy(), Qt::NoFocus);
    // The ruler must take the click without passing on focus or menu. The context menu event is
    // sent by hand below, so the check does not depend on the platform deriving one from a right
    // click.
    QTest::mouseClick(ruler, Qt::RightButton, {}, QPoint(ruler->width() / 2, ruler->height() / 2));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3),
                           ruler->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(ruler, &menu);
    // An accepted event stops here. Qt offers an ignored context menu event to the parent widget,
    // which is the editor, and that could open its menu.
    EXPECT_TRUE(menu.isAccepted());
    EXPECT_TRUE(control.hasFocus());
    EXPECT_EQ(control.ContentMenu(), nullptr);
  }
}

TEST_F(RulerTest, AVeryWidePageGetsAFiftyInchRuler) {
  TdxRichEditControl control;
  ShowLaidOut(control, "{\\rtf1\\ansi\\paperw86400\\paperh15840 Wide\\par}");
  TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
  EXPECT_TRUE(viewInfo->IsReady());
  // The section keeps its full 60 inches, 86400 twips; the limit applies to the ruler's width
  // alone, which ends at 50 * 1440 = 72000 twips.
  EXPECT_EQ(viewInfo->SectionProperties()->PageWidth, 60 * 1440);
  EXPECT_EQ(viewInfo->ClientBounds().Width(),
            viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(50 * 1440));
}

// The tickmarks between the numbers at the caret column's left edge and
// the next one to its right, and the numbers shown.
struct TickCount {
  int Halves = 0;
  int Quarters = 0;
};

// ANumbers receives the numbers of the whole ruler in order, while the counts cover just the
// stretch after the first 0. The numbers are appended, so pass an empty vector. Without a 0 the
// counts stay at zero and AZeroAt is left untouched.
TickCount TicksOfFirstStep(TdxRulerViewInfoBase* AViewInfo, std::vector<int>& ANumbers,
                           float& AZeroAt) {
  TickCount result;
  const auto& ticks = AViewInfo->RulerTickmarks();
  int zero = -1;
  for (size_t i = 0; i < ticks.size(); ++i)
    if (auto* number = dynamic_cast<TdxRulerTickmarkNumber*>(ticks[i].get())) {
      ANumbers.push_back(std::stoi(ToUtf8(number->Number())));
      // A ruler may show more than one 0, so the first one found is kept as the start of the
      // count.
      if (ANumbers.back() == 0 && zero < 0)
        zero = static_cast<int>(i);
    }
  if (zero < 0)
    return result;
  AZeroAt = (ticks[zero]->Bounds().Left + ticks[zero]->Bounds().Right) / 2;
  // Counting ends at the next number. In inches it finds 1 half tick and 6 quarter ticks, 7 marks
  // that cut the inch into 8 parts; in centimetres 1 and 2, which cut it into 4. Without a further
  // number the count would run on to the end of the ruler.
  for (size_t i = zero + 1; i < ticks.size(); ++i) {
    const TdxRulerTickmarkType type = ticks[i]->RulerTickmarkType();
    if (type == TdxRulerTickmarkType::Tick)
      break;
    (type == TdxRulerTickmarkType::HalfTick ? result.Halves : result.Quarters)++;
  }
  return result;
}

TEST_F(RulerTest, TicksAndNumbersFollowTheUnit) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  struct Case {
    TdxRichEditDocumentUnit Unit;
    int Halves;
    int Quarters;
    int NumberStep;
  };
  // NumberStep is the distance between neighbouring numbers in the unit itself: millimetres are
  // labelled 20 apart, and points 72 apart, which is one inch.
  const Case cases[] = {
      {TdxRichEditDocumentUnit::Inch, 1, 6, 1},
      {TdxRichEditDocumentUnit::Centimeter, 1, 2, 1},
      {TdxRichEditDocumentUnit::Millimeter, 1, 6, 20},
      {TdxRichEditDocumentUnit::Point, 1, 6, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Unit));
    control.SetMeasurementUnit(c.Unit);
    control.UpdateBothRulers();
    std::vector<int> numbers;
    float zeroAt = 0;
    const TickCount ticks = TicksOfFirstStep(Horizontal(control), numbers, zeroAt);
    EXPECT_EQ(ticks.Halves, c.Halves);
    EXPECT_EQ(ticks.Quarters, c.Quarters);
    // The zero stands at the text's left edge; numbers count up both ways.
    EXPECT_NEAR(zeroAt, Horizontal(control)->CurrentActiveArea().Left, 1);
    const auto zero = std::find(numbers.begin(), numbers.end(), 0);
    ASSERT_NE(zero, numbers.end());
    // At least the 0 and two numbers after it must be there, so that the comparison below cannot
    // pass on a ruler with hardly any numbers.
    ASSERT_GE(numbers.end() - zero, 3);
    // A number's distance from the 0 in the list gives its value, without a sign. In millimetres
    // the list runs 20, 0, 20, 40: the first stands one place before the 0 and the last two places
    // after it, so 1 * 20 and 2 * 20 are expected.
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
      EXPECT_EQ(*it, std::abs(int(it - zero)) * c.NumberStep);
  }
  // The vertical ruler counts from the top margin the same way.
  control.SetMeasurementUnit(TdxRichEditDocumentUnit::Inch);
  control.UpdateBothRulers();
  // A fresh vector is needed because TicksOfFirstStep appends to what it is given.
  std::vector<int> numbers;
  float zeroAt = 0;
  const TickCount vertical = TicksOfFirstStep(Vertical(control), numbers, zeroAt);
  EXPECT_EQ(vertical.Halves, 1);
  EXPECT_EQ(vertical.Quarters, 6);
}

TEST_F(RulerTest, CrowdedNumbersAndTicksThinOut) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  // The same control is zoomed further and further out, so the ruler has to drop marks that it
  // showed before and not merely choose well on its first build.
  for (float zoom : {1.0f, 0.5f, 0.25f, 0.1f}) {
    SCOPED_TRACE(zoom);
    // A new zoom rebuilds the ruler by itself.
    control.InnerControlObject()->ActiveView()->SetZoomFactor(zoom);
    QCoreApplication::processEvents();
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    EXPECT_FLOAT_EQ(viewInfo->ZoomFactor(), zoom);
    // The ruler's width is the page width times the zoom: at 0.5 the 12240 twips take the room of
    // 6120. The tolerance of 2 layout units allows for rounding.
    EXPECT_NEAR(viewInfo->ClientBounds().Width(),
                viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(12240) * zoom, 2);
    // This sums the widths of the number labels, not how many there are; it is a float because the
    // tickmark bounds are.
    float numbers = 0;
    int halves = 0;
    int quarters = 0;
    const auto& ticks = viewInfo->RulerTickmarks();
    for (size_t i = 0; i < ticks.size(); ++i) {
      switch (ticks[i]->RulerTickmarkType()) {
      case TdxRulerTickmarkType::Tick:
        numbers += ticks[i]->Bounds().Right - ticks[i]->Bounds().Left;
        break;
      case TdxRulerTickmarkType::HalfTick:
        ++halves;
        break;
      case TdxRulerTickmarkType::QuarterTick:
        ++quarters;
        break;
      }
      // The marks are stored from left to right, so comparing neighbours is enough to find an
      // overlap. The comparison is strict: marks that merely touch fail too.
      if (i > 0)
        EXPECT_LT(ticks[i - 1]->Bounds().Right, ticks[i]->Bounds().Left) << "overlap at " << i;
    }
    // The labels together may fill at most 1 / 1.65 of the ruler, about 60 percent: a ruler 660
    // units wide can carry 400 units of numbers and no more.
    EXPECT_GE(viewInfo->ClientBounds().Width() / numbers, 1.65f);
    // Quarter ticks go before half ticks.
    if (halves == 0)
      EXPECT_EQ(quarters, 0);
    if (zoom == 1.0f)
      EXPECT_GT(quarters, 0);
  }
}

// The control at 150 %.
class ScaledRichEditControl : public TdxRichEditControl {
public:
  float ScaleFactor() const override { return 1.5f; }
};

TEST_F(RulerTest, PaddingsAndToggleScaleWithTheControl) {
  ScaledRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
  TdxRulerPainterBase* painter = ruler->Painter();
  // The painter gives its paddings in layout units, so they are converted before comparing.
  // Divided by the scale of 1.5, a padding of 3 gives 2 and the toggle's 21 gives 14; 8 gives no
  // whole number, so rounding to pixels is part of what is checked.
  EXPECT_EQ(ruler->LayoutUnitsToPixelsV(painter->GetClientPaddingTop()), 3);
  EXPECT_EQ(ruler->LayoutUnitsToPixelsV(painter->GetClientPaddingBottom()), 3);
  EXPECT_EQ(ruler->LayoutUnitsToPixelsV(painter->GetPaddingTop()), 8);
  EXPECT_EQ(ruler->LayoutUnitsToPixelsV(painter->GetPaddingBottom()), 8);
  EXPECT_EQ(ruler->GetTabTypeToggleActiveAreaSize(), (TSize{21, 21}));
}

// A right indent measured back from the end of the text comes out the
// same at every zoom.
TEST_F(RulerTest, AnOffsetFromTheTextsEndIgnoresTheZoom) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf("\\ri1440"));
  for (float zoom : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(zoom);
    control.InnerControlObject()->ActiveView()->SetZoomFactor(zoom);
    QCoreApplication::processEvents();
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    auto* marker =
        dynamic_cast<TdxHorizontalRulerHotZone*>(Zone(viewInfo, TdxRulerHotZoneKind::RightIndent));
    ASSERT_NE(marker, nullptr);
    // The expected inch comes from the converter alone, with no zoom in it, and is therefore the
    // same on every pass of the loop.
    const auto inch =
        static_cast<int32_t>(viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(1440));
    // The two calls go in opposite directions: the indent becomes a position on the zoomed ruler,
    // and that position is measured back from the end of the text. At zoom 2 the indent covers two
    // inches of ruler, yet the answer must still be one inch.
    EXPECT_NEAR(marker->GetLayoutOffsetFromEnd(viewInfo->GetRightIndentLayoutPosition(1440)), inch,
                1);
  }
}

// A new look with wider paddings: the rulers are built again for it, and
// the text starts below the taller horizontal ruler.
TEST_F(RulerTest, ANewLookRebuildsTheRulersAndTheTextMovesBelowThem) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
  const int32_t plainHeight = ruler->GetRulerHeight();
  auto skin = std::make_shared<TdxSkinInfo>(0xFF000000);
  // Both backgrounds get the new offsets, since the horizontal and the vertical ruler are checked
  // separately below.
  for (TdxSkinElementKind kind : {TdxSkinElementKind::RichEditRulerBackgroundHorz,
                                  TdxSkinElementKind::RichEditRulerBackgroundVert}) {
    skin->Element(kind).Color = 0xFFE0E0E0;
    skin->Element(kind).ContentOffset = TRect{12, 12, 12, 12};
  }
  // UpdateBothRulers is deliberately not called after this: the new look itself must cause the
  // rebuild.
  control.SetSkinInfo(skin);
  QCoreApplication::processEvents();
  EXPECT_EQ(Horizontal(control)->ClientBounds().Top, ruler->Painter()->GetPaddingTop());
  // The vertical ruler's left edge is compared with GetPaddingTop because its painter uses the
  // same method for the padding across the ruler, which runs sideways here.
  EXPECT_EQ(Vertical(control)->ClientBounds().Left,
            control.VerticalRuler()->VerticalRuler()->Painter()->GetPaddingTop());
  const int32_t height = ruler->GetRulerHeight();
  // Without this the two checks that follow could pass on a ruler that had kept its old height.
  EXPECT_GT(height, plainHeight);
  EXPECT_EQ(control.HorizontalRuler()->height(), height);
  EXPECT_EQ(control.ViewPixelArea().Top, height) << "the text starts below the ruler";
}

// A new document's page size comes without an undo step (the step is
// cleared): the ruler is built again for the new page all the same.
TEST_F(RulerTest, ARulerFollowsAPageSizeWhoseUndoStepWasCleared) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  TdxDocumentModel* model = control.DocumentModel();
  const int32_t a4 = 11906;
  model->BeginUpdate();
  model->Sections()->First()->Page()->SetWidth(a4);
  model->EndUpdate();
  // With the history cleared, the undo position no longer tells that the page has changed, so a
  // ruler that watched this alone would keep the old width.
  control.InnerControlObject()->ClearUndo();
  ASSERT_TRUE(WaitFor([&] {
    // The first poll makes the window 601 high and the next 599. These resizes take the place of
    // UpdateBothRulers, whose explicit rebuild would hide a ruler that had missed the new page
    // size.
    control.resize(900, 600 + (control.height() == 600 ? 1 : -1));
    QCoreApplication::processEvents();
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    return std::abs(viewInfo->ClientBounds().Width() -
                    viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(a4)) <= 2;
  }));
}

// The control at a scale that changes.
class RescaledRichEditControl : public TdxRichEditControl {
public:
  // The value is read on every call, so a test can change Scale while the control is alive.
  // Setting the field tells nobody, which is why the test calls OnScaleFactorChanged itself.
  float ScaleFactor() const override { return Scale; }
  float Scale = 1;
};

// At a new scale the ruler takes a font of that scale, and its view info
// the paddings of that scale.
TEST_F(RulerTest, ANewScaleGivesTheRulerItsFontAndPaddings) {
  RescaledRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
  // The old font serves only for comparing addresses. It is not read after the scale changes, when
  // it need no longer exist.
  const TdxFontInfo* plainFont = ruler->TickMarkFont();
  const int32_t plainHeight = ruler->GetRulerHeight();
  control.Scale = 2;
  ruler->OnScaleFactorChanged();
  EXPECT_NE(ruler->TickMarkFont(), plainFont);
  EXPECT_EQ(Horizontal(control)->ClientBounds().Top, ruler->Painter()->GetPaddingTop());
  // The scale doubles, but fonts and rounding need not double exactly, so more than one and a half
  // times the old height is enough. In whole numbers, a height of 25 would have to exceed 37.
  EXPECT_GT(ruler->GetRulerHeight(), plainHeight * 3 / 2);
}

// The paragraph's own tab stops.
std::vector<TdxTabInfo> TabsOf(TdxParagraph* AParagraph) {
  // GetOwnTabs may return null, which the loop condition turns into an empty result. Entries
  // marked Deleted are left out, because a test that counts stops must not count those.
  std::vector<TdxTabInfo> result;
  std::unique_ptr<TdxTabFormattingInfo> tabs = AParagraph->GetOwnTabs();
  for (int32_t i = 0; tabs && i < tabs->Count(); ++i)
    if (!tabs->GetItem(i).Deleted())
      result.push_back(tabs->GetItem(i));
  return result;
}

TEST_F(RulerTest, TheToggleCyclesAndAClickInsertsItsKind) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  TdxHorizontalRichEditRuler* window = control.HorizontalRuler();
  TdxHorizontalRulerControl* ruler = window->HorizontalRuler();
  // The toggle has five kinds and the list has six entries, so the step from the first-line kind
  // back to the left tab is checked as well.
  const TdxRulerHotZoneKind cycle[] = {
      TdxRulerHotZoneKind::LeftTab,         TdxRulerHotZoneKind::RightTab,
      TdxRulerHotZoneKind::CenterTab,       TdxRulerHotZoneKind::DecimalTab,
      TdxRulerHotZoneKind::FirstLineIndent, TdxRulerHotZoneKind::LeftTab};
  for (TdxRulerHotZoneKind kind : cycle) {
    EXPECT_EQ(ruler->ViewInfo()->TabTypeToggleHotZone()->HotZone()->Kind(), kind);
    // DisplayBounds are used directly as window pixels, unlike the Bounds of the marker zones,
    // which are in layout units. The rectangle is read again on each pass because a click can
    // change the ruler.
    const TRect toggle = ruler->ViewInfo()->TabTypeToggleHotZone()->DisplayBounds();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      QPoint((toggle.Left + toggle.Right) / 2, (toggle.Top + toggle.Bottom) / 2));
  }
  // Right: a click on an empty stretch inserts a right tab at the snapped
  // place, one undo step.
  ASSERT_EQ(ruler->TabTypeIndex(), 1);
  TdxDocumentHistory* history = control.DocumentModel()->History();
  const int32_t steps = history->CurrentIndex();
  TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
  // Two layout units below the top of the ruler's client area is a height on the ruler itself,
  // where a click counts as one on an empty stretch.
  const int32_t y = ruler->LayoutUnitsToPixelsV(viewInfo->ClientBounds().Top + 2);
  QTest::mouseClick(window, Qt::LeftButton, {},
                    HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(3 * 1440), y));
  std::vector<TdxTabInfo> tabs = TabsOf(ParagraphAt(control, 0));
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].Alignment(), TdxRichEditTabAlignmentType::Right);
  // The position passes through whole pixels and the snapping. At 96 dpi a pixel is 15 twips, so
  // 30 allows for about two pixels.
  EXPECT_NEAR(tabs[0].Position(), 3 * 1440, 30);
  // Exactly one step, so that a single undo takes the new stop away.
  EXPECT_EQ(history->CurrentIndex(), steps + 1);
  // A right click on an empty stretch inserts one at once.
  control.UpdateBothRulers();
  // Fetched again, since the pointer from before the insertion may belong to a view info that has
  // been replaced.
  viewInfo = Horizontal(control);
  QTest::mouseClick(window, Qt::RightButton, {},
                    HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(4 * 1440), y));
  EXPECT_EQ(TabsOf(ParagraphAt(control, 0)).size(), 2u);
  // The first-line kind sets the first-line indent instead.
  ruler->SetTabTypeIndex(4);
  control.UpdateBothRulers();
  viewInfo = Horizontal(control);
  QTest::mouseClick(window, Qt::LeftButton, {},
                    HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(720), y));
  EXPECT_EQ(ParagraphAt(control, 0)->FirstLineIndentType(),
            TdxRichEditParagraphFirstLineIndent::Indented);
  EXPECT_NEAR(ParagraphAt(control, 0)->FirstLineIndent(), 720, 30);
}

TEST_F(RulerTest, TabStopsMoveGoAwayAndRecommitInOneStep) {
  TdxRichEditControl control;
  // One left tab at 2880 twips, two inches, with a dotted leader. The leader lets the test tell a
  // stop that was moved from one that was removed and inserted anew without its properties.
  ShowLaidOut(control, ParagraphsRtf("\\tldot\\tx2880"));
  TdxHorizontalRichEditRuler* window = control.HorizontalRuler();
  TdxDocumentHistory* history = control.DocumentModel()->History();
  TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
  // Default marks only after the last explicit stop.
  ASSERT_FALSE(viewInfo->DefaultTabsCollection().empty());
  for (const TRect& mark : viewInfo->DefaultTabsCollection())
    EXPECT_GT(mark.Left, viewInfo->GetRulerLayoutPosition(2880));

  // Moved: the same alignment and leader at the new place.
  TdxRulerHotZone* tab = Zone(viewInfo, TdxRulerHotZoneKind::LeftTab);
  ASSERT_NE(tab, nullptr);
  int32_t steps = history->CurrentIndex();
  const QPoint from = ZoneCenter(control, tab);
  // The target keeps the starting height, because a stop let go away from the ruler is removed and
  // not moved.
  Drag(window, from,
       QPoint(HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(1440), 0).x(), from.y()));
  std::vector<TdxTabInfo> tabs = TabsOf(ParagraphAt(control, 0));
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_NEAR(tabs[0].Position(), 1440, 30);
  EXPECT_EQ(tabs[0].Leader(), TdxRichEditTabLeaderType::Dots);
  EXPECT_EQ(history->CurrentIndex(), steps + 1);
  control.Undo();
  tabs = TabsOf(ParagraphAt(control, 0));
  ASSERT_EQ(tabs.size(), 1u);
  // After the undo the position is compared exactly, unlike the dragged one: the history restores
  // the stored value and no pixels are involved.
  EXPECT_EQ(tabs[0].Position(), 2880);

  // A right click commits it in place: one more step, the same stop.
  control.UpdateBothRulers();
  viewInfo = Horizontal(control);
  steps = history->CurrentIndex();
  QTest::mouseClick(window, Qt::RightButton, {},
                    ZoneCenter(control, Zone(viewInfo, TdxRulerHotZoneKind::LeftTab)));
  // Position and alignment stay as they were, yet the click is a command of its own and adds a
  // history step.
  EXPECT_EQ(history->CurrentIndex(), steps + 1);
  tabs = TabsOf(ParagraphAt(control, 0));
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].Position(), 2880);

  // Dragged off the ruler: removed.
  control.UpdateBothRulers();
  viewInfo = Horizontal(control);
  const QPoint grab = ZoneCenter(control, Zone(viewInfo, TdxRulerHotZoneKind::LeftTab));
  const QPoint away(grab.x(), window->height() + 40);
  // The drag is spelled out here instead of using Drag, since the state between the last move and
  // the release has to be examined.
  QTest::mousePress(window, Qt::LeftButton, {}, grab);
  QTest::mouseMove(window, QPoint(grab.x(), grab.y() + 20));
  QTest::mouseMove(window, away);
  // Away from the ruler the mark is not shown, its ghost stays.
  TdxDragAndDropMouseHandlerState* drag =
      control.HorizontalRuler()->HorizontalRuler()->MouseController()->DragState();
  // DragState gives the running drag. If the press had missed the marker there would be none, and
  // the next line would read through null.
  ASSERT_NE(drag, nullptr);
  EXPECT_FALSE(drag->HotZone()->Visible());
  bool ghost = false;
  // The ghost is the disabled zone of the dragged kind. Zone() skips disabled zones, so the list
  // is searched directly.
  for (const auto& zone : Horizontal(control)->HotZones())
    ghost |= zone->Kind() == TdxRulerHotZoneKind::LeftTab && !zone->Enabled();
  EXPECT_TRUE(ghost);
  QTest::mouseRelease(window, Qt::LeftButton, {}, away);
  EXPECT_TRUE(TabsOf(ParagraphAt(control, 0)).empty());
}

TEST_F(RulerTest, IndentMarkersMoveTheirIndents) {
  struct Case {
    TdxRulerHotZoneKind Marker;
    int32_t LeftIndent;
    int32_t FirstLinePosition;
  };
  // From left 720 and first line 720 + 360, each marker dragged to 1 inch.
  const Case cases[] = {
      // The box moves both, the first line keeps its offset.
      {TdxRulerHotZoneKind::LeftBottom, 1440, 1440 + 360},
      // The upper marker the left indent only: the first line stays.
      {TdxRulerHotZoneKind::LeftIndent, 1440, 720 + 360},
      // The first-line marker the first line only.
      {TdxRulerHotZoneKind::FirstLineIndent, 720, 1440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Marker));
    // Every case starts with its own control, so the indents left by one drag are not the starting
    // point of the next.
    TdxRichEditControl control;
    ShowLaidOut(control, ParagraphsRtf("\\li720\\fi360"));
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    TdxRulerHotZone* marker = Zone(viewInfo, c.Marker);
    ASSERT_NE(marker, nullptr);
    const int32_t steps = control.DocumentModel()->History()->CurrentIndex();
    const QPoint from = ZoneCenter(control, marker);
    // The box and the left marker are grabbed by their middle, which is the
    // indent's place.
    Drag(control.HorizontalRuler(), from,
         QPoint(HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(1440), 0).x(), from.y()));
    TdxParagraph* paragraph = ParagraphAt(control, 0);
    EXPECT_NEAR(paragraph->LeftIndent(), c.LeftIndent, 30);
    // The position is compared and not the stored offset, because the offset is kept as a size
    // plus a type. This way one expected number covers both an indented and a hanging first line.
    EXPECT_NEAR(TdxHorizontalRulerViewInfo::GetFirstLineIndentPosition(paragraph),
                c.FirstLinePosition, 30);
    EXPECT_EQ(control.DocumentModel()->History()->CurrentIndex(), steps + 1);
  }
  {
    // The box stops where the first line would pass its border (a default
    // tab before the right indent), though the box itself could go on.
    TdxRichEditControl control;
    // The first line starts at 720 + 2880 = 3600. The text is 9360 wide, so its border lies at
    // 9360 - 720 = 8640, and the box can go no further than 8640 - 2880 = 5760.
    ShowLaidOut(control, ParagraphsRtf("\\li720\\fi2880"));
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    const QPoint from = ZoneCenter(control, Zone(viewInfo, TdxRulerHotZoneKind::LeftBottom));
    Drag(control.HorizontalRuler(), from,
         QPoint(HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(7200), 0).x(), from.y()));
    TdxParagraph* paragraph = ParagraphAt(control, 0);
    // A box that followed the mouse would end at 7200 and push the first line to 10080. Ending
    // below 6480 shows that it stopped early, and the unchanged 2880 below shows that the offset
    // was not shortened to make room.
    EXPECT_LT(paragraph->LeftIndent(), 7200 - 720);
    EXPECT_LE(TdxHorizontalRulerViewInfo::GetFirstLineIndentPosition(paragraph), 9360 - 720 + 30);
    EXPECT_EQ(paragraph->FirstLineIndent(), 2880);
  }
  // A first line left of the left indent hangs.
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf("\\li1440"));
  TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
  const QPoint from = ZoneCenter(control, Zone(viewInfo, TdxRulerHotZoneKind::FirstLineIndent));
  Drag(control.HorizontalRuler(), from,
       QPoint(HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(720), 0).x(), from.y()));
  // The first line at 720 with the left indent at 1440 is stored as the type Hanging with the
  // positive size 720, not as -720.
  EXPECT_EQ(ParagraphAt(control, 0)->FirstLineIndentType(),
            TdxRichEditParagraphFirstLineIndent::Hanging);
  EXPECT_NEAR(ParagraphAt(control, 0)->FirstLineIndent(), 720, 30);
}

TEST_F(RulerTest, EscapeRestoresEnterCommitsAndNoKeyReachesTheDocument) {
  // Escape cancels the drag, Return commits it at once, and an ordinary letter must leave it
  // running until the release.
  for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_A}) {
    SCOPED_TRACE(key);
    TdxRichEditControl control;
    ShowLaidOut(control, ParagraphsRtf("\\li720"));
    // The focus is on the editor, so the keys arrive there while the mouse is held on the ruler.
    control.setFocus();
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    const QPoint from = ZoneCenter(control, Zone(viewInfo, TdxRulerHotZoneKind::LeftBottom));
    const QPoint to(HorizontalPixel(control, viewInfo->GetRulerLayoutPosition(1440), 0).x(),
                    from.y());
    QWidget* window = control.HorizontalRuler();
    // No release follows the moves, so the drag is still open when the key arrives.
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, QPoint((from.x() + to.x()) / 2, from.y()));
    QTest::mouseMove(window, to);
    // The drag shows one feedback line across the page.
    EXPECT_EQ(control.RulerVerticalLines().size(), 1u);
    QTest::keyClick(&control, static_cast<Qt::Key>(key));
    const int32_t length = control.DocumentModel()->MainPieceTable()->DocumentEndLogPosition();
    EXPECT_EQ(length, ParagraphAt(control, 2)->EndLogPosition()) << "a key reached the text";
    if (key == Qt::Key_A) {
      // The letter has not ended the drag, so it is this release that commits the indent of 1440.
      QTest::mouseRelease(window, Qt::LeftButton, {}, to);
      EXPECT_NEAR(ParagraphAt(control, 0)->LeftIndent(), 1440, 30);
    } else {
      EXPECT_NEAR(ParagraphAt(control, 0)->LeftIndent(), key == Qt::Key_Return ? 1440 : 720, 30);
      EXPECT_TRUE(control.RulerVerticalLines().empty());
      // The drag is over: the release changes nothing more.
      QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(to.x() + 40, to.y()));
      EXPECT_NEAR(ParagraphAt(control, 0)->LeftIndent(), key == Qt::Key_Return ? 1440 : 720, 30);
    }
  }
}

TEST_F(RulerTest, MarkersSnapToTheNearestTickUnlessAltIsHeld) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
  TdxRulerMouseController* mouse = ruler->MouseController();
  const auto& ticks = ruler->ViewInfo()->RulerTickmarks();
  ASSERT_GE(ticks.size(), 4u);
  // The expected place is the middle of a tick's bounds cut to a whole number, since snapped
  // positions are integers while the bounds are floats.
  auto middle = [&](size_t AIndex) {
    const TdxRectF& b = ticks[AIndex]->Bounds();
    return static_cast<int32_t>(std::trunc(b.Left + (b.Right - b.Left) / 2));
  };
  // The second and third marks are used, so there is a neighbour on each side and the rule for the
  // ruler's ends plays no part.
  const TdxRectF& a = ticks[1]->Bounds();
  const TdxRectF& b = ticks[2]->Bounds();
  struct Case {
    int32_t Position;
    TShiftState Shift;
    int32_t Expected;
  };
  // One unit right of mark 1 goes back to its middle and one unit left of mark 2 goes on to that
  // one's middle. With Alt held the same first position comes back unchanged, as do positions 5
  // units outside the first and last marks.
  const Case cases[] = {
      {static_cast<int32_t>(a.Right) + 1, {}, middle(1)},
      {static_cast<int32_t>(b.Left) - 1, {}, middle(2)},
      {static_cast<int32_t>(a.Right) + 1,
       {TShiftStateItem::Alt},
       static_cast<int32_t>(a.Right) + 1},
      // Beyond the ends the mouse is followed.
      {static_cast<int32_t>(ticks.front()->Bounds().Left) - 5,
       {},
       static_cast<int32_t>(ticks.front()->Bounds().Left) - 5},
      {static_cast<int32_t>(ticks.back()->Bounds().Right) + 5,
       {},
       static_cast<int32_t>(ticks.back()->Bounds().Right) + 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mouse->GetSnappedPosition(c.Position, c.Shift), c.Expected) << c.Position;
  // Halfway between two ticks the earlier one wins.
  for (size_t i = 1; i < ticks.size(); ++i) {
    const float gap = ticks[i]->Bounds().Left - ticks[i - 1]->Bounds().Right;
    // Positions are whole numbers, so an exact middle needs an even gap: with a gap of 6 the probe
    // lies 3 units from both marks. The first such pair is enough.
    if (gap > 1 && std::fmod(gap, 2.0f) == 0) {
      EXPECT_EQ(mouse->GetSnappedPosition(
                    static_cast<int32_t>(ticks[i - 1]->Bounds().Right + gap / 2), {}),
                middle(i - 1));
      break;
    }
  }
}

TEST_F(RulerTest, TheRulerFollowsTheCaretsParagraph) {
  TdxRichEditControl control;
  ShowLaidOut(control, "{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1440\\margr1440 "
                       "One\\par\\pard\\li720 Two two\\par Three\\par}");
  TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
  TdxSelection* selection = control.DocumentModel()->Selection();
  // Both ends are set within one update, so the ruler never sees the new start together with the
  // old end. The events processed afterwards let it react without a call to UpdateBothRulers.
  auto moveTo = [&](int32_t AStart, int32_t AEnd) {
    control.DocumentModel()->BeginUpdate();
    selection->SetStart(AStart);
    selection->SetEnd(AEnd);
    control.DocumentModel()->EndUpdate();
    QCoreApplication::processEvents();
  };
  const int32_t second = ParagraphAt(control, 1)->LogPosition();
  moveTo(second + 1, second + 1);
  // Kept as an identity to compare with: the same address later means that the ruler was not
  // rebuilt. It is not read through once the caret has left the paragraph.
  TdxRulerViewInfoBase* built = ruler->ViewInfo();
  EXPECT_EQ(Horizontal(control)->Paragraph(), ParagraphAt(control, 1));
  // Within the paragraph: the same view info.
  moveTo(second + 3, second + 3);
  EXPECT_EQ(ruler->ViewInfo(), built);
  // To another paragraph: a new one.
  moveTo(ParagraphAt(control, 2)->LogPosition() + 1, ParagraphAt(control, 2)->LogPosition() + 1);
  EXPECT_NE(ruler->ViewInfo(), built);
  EXPECT_EQ(Horizontal(control)->Paragraph(), ParagraphAt(control, 2));
  // A selection that ends at a paragraph's start shows the paragraph before.
  moveTo(second + 1, ParagraphAt(control, 2)->LogPosition());
  EXPECT_EQ(Horizontal(control)->Paragraph(), ParagraphAt(control, 1));
}

// Guards against the ruler standing one left margin right of the page: the
// left indent marker stands over the text's left edge as the window shows
// them, with a 1 inch and a 2 inch margin, in the print layout and the
// draft view.
TEST_F(RulerTest, TheLeftIndentMarkerStandsOverTheTextsLeftEdge) {
  for (TdxRichEditViewType view : {TdxRichEditViewType::PrintLayout, TdxRichEditViewType::Draft})
    for (const char* margin : {"\\margl1440", "\\margl2880"}) {
      SCOPED_TRACE(margin);
      SCOPED_TRACE(static_cast<int>(view));
      TdxRichEditControl control;
      ShowLaidOut(control, ParagraphsRtf(margin));
      control.SetActiveViewType(view);
      // Changing the view lays the document out again, so the ruler has to become active once more
      // before it is measured.
      ASSERT_TRUE(WaitFor([&] { return control.HorizontalRuler()->Ruler()->IsActive(); }));
      control.UpdateBothRulers();
      QCoreApplication::processEvents();
      const QImage shot = Picture(control);
      QWidget* hruler = control.HorizontalRuler();
      QWidget* vruler = control.VerticalRuler();
      // The search starts a few pixels below and to the right of the rulers, so their own dark
      // marks are not taken for text.
      const int top = hruler->mapTo(&control, QPoint(0, hruler->height())).y() + 4;
      const int left = vruler->mapTo(&control, QPoint(vruler->width(), 0)).x() + 2;
      // In each row, the first dark pixel on the white page, in the left half:
      // the leftmost of them is the text's left edge.
      int textLeft = shot.width();
      for (int y = top; y < shot.height() - 24; ++y) {
        // Two runs along the row: the first passes everything up to the light page, the second
        // passes the page up to something dark. A mid-grey background left of the page, say 180,
        // thus counts neither as page nor as text. A row without text reaches the middle and is
        // ignored.
        int x = left;
        while (x < shot.width() / 2 && qGray(shot.pixel(x, y)) <= 200)
          ++x;
        while (x < shot.width() / 2 && qGray(shot.pixel(x, y)) >= 96)
          ++x;
        if (x < shot.width() / 2)
          textLeft = std::min(textLeft, x);
      }
      ASSERT_LT(textLeft, shot.width() / 2);
      // The box's centre marks the place of the left indent. The paragraphs have no indent here,
      // so it must stand at the text's left edge itself.
      TdxRulerHotZone* zone = Zone(Horizontal(control), TdxRulerHotZoneKind::LeftBottom);
      ASSERT_NE(zone, nullptr);
      const int marker = hruler->mapTo(&control, ZoneCenter(control, zone)).x();
      // Four pixels leave room for the white space beside the first letter. A shift by a whole
      // margin would be far greater, 96 pixels for one inch at 96 dpi.
      EXPECT_NEAR(marker, textLeft, 4);
    }
}

// With the caret in a header the horizontal ruler shows the header's one
// area, without column resizers or spaces, and follows the header's
// paragraph; the vertical ruler then has no margin resizers.
TEST_F(RulerTest, WithTheCaretInAHeaderTheRulersShowTheHeader) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf("\\cols2{\\header\\pard\\li720 Head\\par}"));
  auto hasZone = [](TdxRulerViewInfoBase* AViewInfo, TdxRulerHotZoneKind AKind) {
    return Zone(AViewInfo, AKind) != nullptr;
  };
  // The column resizers are shown to exist in the body first; otherwise their absence in the
  // header would prove nothing.
  ASSERT_TRUE(hasZone(Horizontal(control), TdxRulerHotZoneKind::LeftColumnResizer))
      << "two columns in the body";
  ASSERT_EQ(Horizontal(control)->ActiveAreaCollection().size(), 2u);
  TdxDocumentModel* model = control.DocumentModel();
  TdxSection* section = model->Sections()->First();
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  TdxChangeActivePieceTableCommand(&control, header, section, 0).Execute();
  // The wait ends only when the ruler's paragraph belongs to the header. A paragraph alone is not
  // enough, as the body's could still be shown, and the checks for null cover a ruler that has
  // none for a moment.
  ASSERT_TRUE(WaitFor([&] {
    control.UpdateBothRulers();
    QCoreApplication::processEvents();
    return Horizontal(control) && Horizontal(control)->Paragraph() &&
           Horizontal(control)->Paragraph()->PieceTable() == header;
  }));
  TdxHorizontalRulerViewInfo* horizontal = Horizontal(control);
  EXPECT_EQ(horizontal->ActiveAreaCollection().size(), 1u);
  EXPECT_TRUE(horizontal->SpaceAreaCollection().empty());
  for (TdxRulerHotZoneKind kind :
       {TdxRulerHotZoneKind::LeftColumnResizer, TdxRulerHotZoneKind::MiddleColumnResizer,
        TdxRulerHotZoneKind::RightColumnResizer})
    EXPECT_FALSE(hasZone(horizontal, kind)) << static_cast<int>(kind);
  // The paragraph markers remain: the header's paragraph can still be indented from the ruler,
  // although the columns and margins cannot be dragged.
  EXPECT_TRUE(hasZone(horizontal, TdxRulerHotZoneKind::LeftIndent));
  for (TdxRulerHotZoneKind kind :
       {TdxRulerHotZoneKind::SectionTopResizer, TdxRulerHotZoneKind::SectionBottomResizer})
    EXPECT_FALSE(hasZone(Vertical(control), kind)) << static_cast<int>(kind);
}

// A header's or a text box's positions are its own: its rulers measure the
// section it belongs to, here the second one with its wider left margin.
TEST_F(RulerTest, AHeaderOrTextBoxShowsTheMarginsOfItsSection) {
  // The piece table is given as a function because it exists only after the document is loaded,
  // and each case loads a control of its own.
  struct TCase {
    const char* Name;
    const char* Content;
    std::function<TdxPieceTable*(TdxDocumentModel*)> PieceTable;
  };
  const TCase cases[] = {
      {"the second section's header", "{\\header\\pard Head\\par}\\pard Two",
       [](TdxDocumentModel* AModel) {
         return static_cast<TdxPieceTable*>(AModel->Sections()
                                                ->GetItem(1)
                                                ->Headers()
                                                ->GetObject(TdxRichEditHeaderFooterType::Odd)
                                                ->PieceTable());
       }},
      {"a text box in the second section",
       "\\pard Two{\\shp{\\*\\shpinst\\shpleft100\\shptop100\\shpright2100\\shpbottom1100"
       "{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard Boxed\\par}}}",
       [](TdxDocumentModel* AModel) -> TdxPieceTable* {
         TdxPieceTable* main = AModel->MainPieceTable();
         // A text box has no list of its own to look in here: it is found through the run that
         // anchors it in the body, whose content must be of the text box kind. If there is none,
         // the null makes the ASSERT below fail.
         for (int32_t i = 0; i < main->Runs()->Count(); ++i)
           if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(main->Runs()->GetItem(i)))
             if (auto* box = dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content()))
               return static_cast<TdxPieceTable*>(box->TextBox()->PieceTable());
         return nullptr;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxRichEditControl control;
    // The first section has a left margin of 1440 and the second one of 2880, so a ruler that
    // measured the wrong section would be off by an inch.
    ShowLaidOut(control, std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}"
                                     "\\paperw12240\\paperh15840\\margl1440\\margr1440\\f0\\fs24 "
                                     "One\\par\\sect\\sectd\\marglsxn2880\\margrsxn1440") +
                             c.Content + "\\par}");
    TdxDocumentModel* model = control.DocumentModel();
    ASSERT_EQ(model->Sections()->Count(), 2);
    TdxSection* second = model->Sections()->GetItem(1);
    // Makes sure that the document loaded as meant before a wrong ruler is blamed for a wrong
    // number.
    ASSERT_EQ(second->Margins()->Left(), 2880);
    TdxPieceTable* content = c.PieceTable(model);
    ASSERT_TRUE(content);
    // The section goes along for a header only; a text box gets none, so its ruler must find the
    // section by other means.
    TdxChangeActivePieceTableCommand(&control, content,
                                     content->IsHeaderFooter() ? second : nullptr, 1)
        .Execute();
    ASSERT_TRUE(WaitFor([&] {
      control.UpdateBothRulers();
      QCoreApplication::processEvents();
      return Horizontal(control) && Horizontal(control)->Paragraph() &&
             Horizontal(control)->Paragraph()->PieceTable() == content;
    }));
    EXPECT_EQ(Horizontal(control)->SectionProperties()->LeftMargin, 2880);
    EXPECT_EQ(Vertical(control)->SectionProperties()->LeftMargin, 2880);
  }
}

TEST_F(RulerTest, IndentAndColumnMarkersStandWhereTheRulesSay) {
  {
    // A right indent left of the left one stands 10 pixels right of it.
    TdxRichEditControl control;
    // The two indents add up to 12000 while the text is 9360 wide. The right one falls at 9360 -
    // 6000 = 3360, left of the left indent at 6000, and its marker may not be drawn there.
    ShowLaidOut(control, ParagraphsRtf("\\li6000\\ri6000"));
    TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    auto centre = [](TdxRulerHotZone* AZone) {
      return (AZone->Bounds().Left + AZone->Bounds().Right) / 2;
    };
    // The distance is fixed in pixels, so it is converted to layout units before the centres are
    // compared.
    EXPECT_NEAR(centre(Zone(viewInfo, TdxRulerHotZoneKind::RightIndent)) -
                    centre(Zone(viewInfo, TdxRulerHotZoneKind::LeftBottom)),
                ruler->PixelsToLayoutUnitsH(10), 1);
  }
  // Column edges: the draft view has no outer ones; print layout keeps
  // them unseen.
  for (TdxRichEditViewType view : {TdxRichEditViewType::Draft, TdxRichEditViewType::PrintLayout}) {
    SCOPED_TRACE(static_cast<int>(view));
    TdxRichEditControl control;
    ShowLaidOut(control, ParagraphsRtf("\\cols2\\colsx720"));
    control.SetActiveViewType(view);
    ASSERT_TRUE(WaitFor([&] { return control.HorizontalRuler()->Ruler()->IsActive(); }));
    control.UpdateBothRulers();
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    ASSERT_EQ(viewInfo->ActiveAreaCollection().size(), 2u);
    // Pairs of kind and column, so that an edge missing from one column cannot be made up for by
    // the same kind in the other.
    std::vector<std::pair<TdxRulerHotZoneKind, int32_t>> edges;
    std::vector<bool> shown;
    for (const auto& zone : viewInfo->HotZones())
      if (auto* edge = dynamic_cast<TdxColumnResizerHotZone*>(zone.get())) {
        edges.emplace_back(edge->Kind(), edge->ColumnIndex());
        shown.push_back(edge->Visible());
      }
    // Sorted by kind and then by column, so the comparison does not depend on the order in which
    // the ruler made its zones.
    std::sort(edges.begin(), edges.end());
    using K = TdxRulerHotZoneKind;
    // Of four edges the draft view keeps the two inner ones: the right edge of column 0 and the
    // left edge of column 1. The outer two stand for the page margins.
    if (view == TdxRichEditViewType::Draft)
      EXPECT_EQ(edges, (std::vector<std::pair<K, int32_t>>{{K::LeftColumnResizer, 1},
                                                           {K::RightColumnResizer, 0}}));
    else
      EXPECT_EQ(edges, (std::vector<std::pair<K, int32_t>>{{K::LeftColumnResizer, 0},
                                                           {K::LeftColumnResizer, 1},
                                                           {K::RightColumnResizer, 0},
                                                           {K::RightColumnResizer, 1}}));
  }
}

TEST_F(RulerTest, ColumnEdgesAndMarginsChangeTheSection) {
  struct Case {
    const char* Columns;
    TdxRulerHotZoneKind Edge;
    int32_t ColumnIndex;
    // Half an inch right (1) or left (-1).
    int32_t Direction;
  };
  // One case for each way an edge can act: on the left margin, on the spacing of equal columns,
  // and on the gap between unequal ones. In the last the widths 2880 + 720 + 5760 fill the 9360 of
  // text exactly.
  const Case cases[] = {
      {"", TdxRulerHotZoneKind::LeftColumnResizer, 0, 1},
      {"\\cols2\\colsx720", TdxRulerHotZoneKind::RightColumnResizer, 0, -1},
      {"\\cols2\\colno1\\colw2880\\colsr720\\colno2\\colw5760",
       TdxRulerHotZoneKind::MiddleColumnResizer, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Edge));
    TdxRichEditControl control;
    ShowLaidOut(control, ParagraphsRtf(std::string("\\sectd") + c.Columns));
    TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
    TdxColumnResizerHotZone* edge = nullptr;
    for (const auto& zone : viewInfo->HotZones())
      if (zone->Kind() == c.Edge &&
          static_cast<TdxColumnResizerHotZone*>(zone.get())->ColumnIndex() == c.ColumnIndex)
        edge = static_cast<TdxColumnResizerHotZone*>(zone.get());
    ASSERT_NE(edge, nullptr);
    TdxSection* section = control.DocumentModel()->Sections()->First();
    // A copy of the values is taken before the drag, since the section itself is changed by it.
    const TdxSectionProperties before(section);
    const int32_t steps = control.DocumentModel()->History()->CurrentIndex();
    // Grabbed beside the edge, clear of the indent markers on it: a left
    // edge's grip lies left of it, a right edge's right of it.
    const TRect& b = edge->Bounds();
    const int32_t edgeX = c.Edge == TdxRulerHotZoneKind::LeftColumnResizer ? b.Right
                          : c.Edge == TdxRulerHotZoneKind::RightColumnResizer
                              ? b.Left
                              : (b.Left + b.Right) / 2;
    // Twelve pixels clear of the edge, so that the press does not land on an indent marker at the
    // same place, which would start another drag. The gap between unequal columns is grabbed in
    // its middle and needs no such step.
    const int32_t grip = control.HorizontalRuler()->HorizontalRuler()->PixelsToLayoutUnitsH(12);
    const int32_t at = c.Edge == TdxRulerHotZoneKind::LeftColumnResizer    ? edgeX - grip
                       : c.Edge == TdxRulerHotZoneKind::RightColumnResizer ? edgeX + grip
                                                                           : edgeX;
    const TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
    const QPoint from =
        HorizontalPixel(control, at, ruler->LayoutUnitsToPixelsV((b.Top + b.Bottom) / 2));
    const int32_t halfInch = viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(720);
    // The edge lands where the mouse is let go.
    const int32_t moved = viewInfo->GetToDocumentLayoutUnitConverter()->ToModelUnits(
        at + c.Direction * halfInch - edgeX);
    // Alt turns the snapping off; with it the edge would go to a nearby tick and the computed
    // distance would not hold.
    Drag(control.HorizontalRuler(), from,
         QPoint(from.x() + c.Direction * ruler->LayoutUnitsToPixelsH(halfInch), from.y()),
         Qt::AltModifier);
    const TdxSectionProperties after(section);
    EXPECT_EQ(control.DocumentModel()->History()->CurrentIndex(), steps + 1);

    switch (c.Edge) {
    case TdxRulerHotZoneKind::LeftColumnResizer:
      // The first column's left edge is the left margin.
      EXPECT_NEAR(after.LeftMargin, before.LeftMargin + moved, 30);
      break;
    case TdxRulerHotZoneKind::RightColumnResizer:
      // Equal columns: an inner edge changes the spacing.
      EXPECT_TRUE(after.EqualWidthColumns);
      // (The spacing moves both columns' edges, so it grows by more.)
      EXPECT_GT(after.Space, before.Space - moved);
      EXPECT_EQ(after.LeftMargin, before.LeftMargin);
      break;
    default: {
      // A gap between unequal columns widens one and narrows the next.
      const int32_t first = (*after.ColumnInfoCollection)[0]->Width();
      const int32_t second = (*after.ColumnInfoCollection)[1]->Width();
      EXPECT_NEAR(first, (*before.ColumnInfoCollection)[0]->Width() + moved, 30);
      EXPECT_EQ(first + second, (*before.ColumnInfoCollection)[0]->Width() +
                                    (*before.ColumnInfoCollection)[1]->Width());
      break;
    }
    }
  }
}

TEST_F(RulerTest, TheTopMarginFollowsTheVerticalRuler) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  TdxVerticalRichEditRuler* window = control.VerticalRuler();
  TdxVerticalRulerControl* ruler = window->VerticalRuler();
  TdxVerticalRulerViewInfo* viewInfo = Vertical(control);
  TdxRulerHotZone* top = Zone(viewInfo, TdxRulerHotZoneKind::SectionTopResizer);
  ASSERT_NE(top, nullptr);
  // Positions on the vertical ruler count from the top of the page, so the page's own top is added
  // before converting to window pixels.
  const int32_t pageTop = ruler->CaretPageViewInfo()->ClientBounds().Top;
  const int32_t x = ruler->LayoutUnitsToPixelsH((top->Bounds().Left + top->Bounds().Right) / 2);
  auto pixel = [&](int32_t ARulerY) {
    return QPoint(x,
                  ruler->Window()->ViewOrigin().Y + ruler->LayoutUnitsToPixelsV(ARulerY + pageTop));
  };
  const int32_t inch = viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(1440);
  const QPoint from = pixel(top->Bounds().Top);
  const QPoint to = pixel(top->Bounds().Top + inch);
  // Spelled out instead of using Drag, because the feedback line exists only between the move and
  // the release.
  QTest::mousePress(window, Qt::LeftButton, Qt::AltModifier, from);
  QTest::mouseMove(window, QPoint(from.x(), (from.y() + to.y()) / 2));
  QTest::mouseMove(window, to);
  // A line across the page follows the margin, none after the release.
  EXPECT_EQ(control.RulerHorizontalLines().size(), 1u);
  EXPECT_TRUE(control.RulerVerticalLines().empty());
  QTest::mouseRelease(window, Qt::LeftButton, Qt::AltModifier, to);
  EXPECT_TRUE(control.RulerHorizontalLines().empty());
  EXPECT_NEAR(control.DocumentModel()->Sections()->First()->Margins()->Top(), 1440 + 1440, 15);
  // A margin that would reach past the page stays where it was.
  control.UpdateBothRulers();
  // The top margin has changed, so the view info is fetched again before looking for the bottom
  // edge.
  viewInfo = Vertical(control);
  TdxRulerHotZone* bottom = Zone(viewInfo, TdxRulerHotZoneKind::SectionBottomResizer);
  const int32_t before = control.DocumentModel()->Sections()->First()->Margins()->Bottom();
  // The target lies 20 inches above the top of an 11-inch page, so the bottom margin it asks for
  // would be larger than the page. The whole move is then refused instead of being cut to what
  // fits.
  Drag(window, pixel(bottom->Bounds().Top), pixel(-20 * inch), Qt::AltModifier);
  EXPECT_EQ(control.DocumentModel()->Sections()->First()->Margins()->Bottom(), before);
}

// A negative top or bottom margin is an exact one: the page lays its text
// out as for the positive margin, and the vertical ruler shows the margins
// where the text is (regression: its white text band started above the
// page and its numbers stood two inches off).
TEST_F(RulerTest, AnExactMarginShowsOnTheVerticalRulerAsItsSize) {
  const auto rulerPicture = [](const std::string& AMargins) {
    TdxRichEditControl control;
    ShowLaidOut(control, ParagraphsRtf(AMargins));
    return Picture(*control.VerticalRuler());
  };
  // The top and bottom margins differ in size, so a ruler that mixed them up would not give the
  // same picture either. The comparison is pixel by pixel.
  const QImage positive = rulerPicture("\\margt2160\\margb1440");
  EXPECT_EQ(rulerPicture("\\margt-2160\\margb-1440"), positive);
}

TEST_F(RulerTest, DoubleClicksOpenTheirDialogs) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf("\\li720\\tx2880"));
  std::vector<std::string> shown;
  // The tabs dialog answers OK with one more stop.
  control.OnTabsFormShowing().Add([&](void*, TdxTabsFormShowingEventArgs& A) {
    shown.push_back("tabs");
    // The handler works on the controller's own tab list, and the OK below is what carries it over
    // to the paragraph.
    A.ControllerParameters()->TabInfo()->Add(TdxTabInfo(4320, TdxRichEditTabAlignmentType::Center));
    A.SetHandled(true);
    A.SetDialogResult(mrOk);
  });
  control.OnParagraphFormShowing().Add([&](void*, TdxParagraphFormShowingEventArgs& A) {
    // The event is marked as handled but gets no OK, so this dialog is checked for being opened
    // and nothing more.
    shown.push_back("paragraph");
    A.SetHandled(true);
  });
  // Page setup answers OK with a new left margin.
  control.OnPageSetupFormShowing().Add([&](void*, TdxPageSetupFormShowingEventArgs& A) {
    shown.push_back("page setup");
    A.ControllerParameters()->PageSetupInfo()->LeftMargin = 2000;
    A.SetHandled(true);
    A.SetDialogResult(mrOk);
  });
  struct Case {
    TdxRulerHotZoneKind Kind;
    const char* Dialog;
  };
  const Case cases[] = {{TdxRulerHotZoneKind::LeftTab, "tabs"},
                        {TdxRulerHotZoneKind::RightIndent, "paragraph"}};
  for (const Case& c : cases) {
    shown.clear();
    // The rulers are rebuilt for each case because the tabs dialog changes the paragraph, and the
    // zone of the next click must come from the current view info.
    control.UpdateBothRulers();
    QTest::mouseDClick(control.HorizontalRuler(), Qt::LeftButton, {},
                       ZoneCenter(control, Zone(Horizontal(control), c.Kind)));
    // The whole list is compared, so a dialog that opened twice for one double click would fail as
    // well.
    EXPECT_EQ(shown, std::vector<std::string>{c.Dialog});
  }
  // The tabs dialog's stops are the paragraph's now, in one undo step.
  std::vector<TdxTabInfo> tabs = TabsOf(ParagraphAt(control, 0));
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[1].Position(), 4320);
  EXPECT_EQ(tabs[1].Alignment(), TdxRichEditTabAlignmentType::Center);
  // One undo leaves the original stop alone, which shows that the dialog's answer was a single
  // step.
  control.Undo();
  EXPECT_EQ(TabsOf(ParagraphAt(control, 0)).size(), 1u);
  control.UpdateBothRulers();
  // The top margin on the vertical ruler: page setup.
  shown.clear();
  TdxVerticalRulerControl* ruler = control.VerticalRuler()->VerticalRuler();
  TdxRulerHotZone* top = Zone(Vertical(control), TdxRulerHotZoneKind::SectionTopResizer);
  // ZoneCenter serves the horizontal ruler only, so the point is worked out here: just inside the
  // zone's left and top edges, with the page top and the window's origin added to the vertical
  // position.
  QTest::mouseDClick(
      control.VerticalRuler(), Qt::LeftButton, {},
      QPoint(ruler->LayoutUnitsToPixelsH(top->Bounds().Left + 2),
             ruler->Window()->ViewOrigin().Y +
                 ruler->LayoutUnitsToPixelsV(top->Bounds().Top + 1 +
                                             ruler->CaretPageViewInfo()->ClientBounds().Top)));
  EXPECT_EQ(shown, std::vector<std::string>{"page setup"});
  EXPECT_EQ(control.DocumentModel()->Sections()->First()->Margins()->Left(), 2000);
}

TEST_F(RulerTest, AZoomLeavesTheRulersATransformRepaintsThem) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  // Paints left over from showing the window are dealt with first, so that they are not counted.
  QCoreApplication::processEvents();
  int paints = 0;
  // The filter counts and returns false, so the events still reach the ruler. It is declared after
  // the control and so destroyed before it; Qt drops a destroyed filter from the object it
  // watched.
  struct Counter : QObject {
    int* Count;
    explicit Counter(int* ACount) : Count(ACount) {}
    bool eventFilter(QObject*, QEvent* AEvent) override {
      if (AEvent->type() == QEvent::UpdateRequest || AEvent->type() == QEvent::Paint)
        ++*Count;
      return false;
    }
  } counter(&paints);
  control.HorizontalRuler()->installEventFilter(&counter);
  control.RedrawWithAction(TdxRefreshAction::Zoom);
  QCoreApplication::processEvents();
  EXPECT_EQ(paints, 0);
  control.RedrawWithAction(TdxRefreshAction::Transforms);
  QCoreApplication::processEvents();
  EXPECT_GT(paints, 0);
}

// Both rulers as the user sees them, in inches and in centimetres.
TEST_F(RulerTest, RulersLookLikeTheirPictures) {
  for (TdxRichEditDocumentUnit unit :
       {TdxRichEditDocumentUnit::Inch, TdxRichEditDocumentUnit::Centimeter}) {
    TdxRichEditControl control;
    // The unit is set before the window is shown, so the first ruler built is already the one for
    // the picture.
    control.SetMeasurementUnit(unit);
    // The formatting puts different markers on one picture: a left indent, a first-line indent, a
    // right indent, a left tab at 2880 and a right tab at 4320.
    ShowLaidOut(control, ParagraphsRtf("\\li720\\fi360\\ri1440\\tx2880\\tqr\\tx4320"));
    const std::string name = unit == TdxRichEditDocumentUnit::Inch ? "inch" : "cm";
    ExpectWindowLikeGolden(Picture(*control.HorizontalRuler()),
                           "ruler-horizontal-" + name + ".png");
    ExpectWindowLikeGolden(Picture(*control.VerticalRuler()), "ruler-vertical-" + name + ".png");
  }
}

// The text sits beside the vertical ruler and below the horizontal one: a
// click on a letter puts the caret at that letter, not a ruler's width
// further right and down.
TEST_F(RulerTest, AClickBesideTheRulersLandsOnTheLetterUnderThePointer) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf());
  // Both offsets must be above zero; without rulers beside the text the test could not tell a
  // right click position from a shifted one.
  ASSERT_GT(control.ViewPixelArea().Left, 0);
  ASSERT_GT(control.ViewPixelArea().Top, 0);
  TdxSelection* selection = control.DocumentModel()->Selection();
  // Sets an empty selection and returns the caret's rectangle in the control's own coordinates, as
  // Qt's input method query reports it. The mouse click below uses the same coordinates.
  auto caretAt = [&](int32_t APosition) {
    control.DocumentModel()->BeginUpdate();
    selection->SetStart(APosition);
    selection->SetEnd(APosition);
    control.DocumentModel()->EndUpdate();
    QCoreApplication::processEvents();
    return control.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  };
  // "First paragraph" is 0..15, "Second paragraph" 16..32.
  for (const int32_t position : {3, 9, 20, 28}) {
    SCOPED_TRACE(position);
    const QRect caret = caretAt(position);
    ASSERT_FALSE(caret.isEmpty());
    // The caret is sent back to the start first, so that the click itself has to bring it to the
    // position. Otherwise a click without any effect would pass.
    caretAt(0);
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(caret.left() + 1, caret.center().y()));
    QCoreApplication::processEvents();
    EXPECT_EQ(selection->Start(), position);
    EXPECT_EQ(selection->End(), position);
  }
}

// A two-row table of two cells, the caret in the first cell.
std::string TableRtf() {
  // The \cellx values are the right edges of the cells, counted in twips. The text starts in the
  // first cell, so position 1 lies within "One", which the table tests use to put the caret there.
  return "{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440 "
         "\\trowd\\trgaph108\\trrh400\\cellx3000\\cellx6000\\pard\\intbl One\\cell Two\\cell\\row "
         "\\trowd\\trgaph108\\trrh400\\cellx3000\\cellx6000\\pard\\intbl Three\\cell "
         "Four\\cell\\row "
         "\\pard After\\par}";
}

// A selection shows the table it starts in: the caret at its other end
// decides nothing.
TEST_F(RulerTest, ASelectionShowsTheTableItStartsIn) {
  struct TCase {
    const char* Name;
    bool FromTheCell;
    bool ShowsTheTable;
  };
  // The second row is a selection drawn upwards: its start lies after the table and its end, with
  // the caret, in a cell. A ruler that went by the caret would show the table here.
  const TCase cases[] = {
      {"from a cell down past the table", true, true},
      {"from after the table up into a cell", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxRichEditControl control;
    ShowLaidOut(control, TableRtf());
    TdxDocumentModel* model = control.DocumentModel();
    const int32_t inCell = 1;
    // The end of the document lies in the paragraph after the table, so it is outside every cell.
    const int32_t after = model->MainPieceTable()->DocumentEndLogPosition();
    model->BeginUpdate();
    model->Selection()->SetStart(c.FromTheCell ? inCell : after);
    model->Selection()->SetEnd(c.FromTheCell ? after : inCell);
    model->EndUpdate();
    control.UpdateBothRulers();
    QCoreApplication::processEvents();
    ASSERT_NE(Horizontal(control), nullptr);
    EXPECT_EQ(Horizontal(control)->TableCellViewInfo() != nullptr, c.ShowsTheTable);
    EXPECT_EQ(Zone(Horizontal(control), TdxRulerHotZoneKind::TableLeftBorder) != nullptr,
              c.ShowsTheTable);
  }
}

TEST_F(RulerTest, TableBordersAndRowsOnTheRulers) {
  TdxRichEditControl control;
  ShowLaidOut(control, TableRtf());
  control.DocumentModel()->BeginUpdate();
  control.DocumentModel()->Selection()->SetStart(1);
  control.DocumentModel()->Selection()->SetEnd(1);
  control.DocumentModel()->EndUpdate();
  control.UpdateBothRulers();
  TdxTable* table = control.DocumentModel()->MainPieceTable()->Tables()->First();
  TdxHorizontalRulerViewInfo* viewInfo = Horizontal(control);
  ASSERT_NE(viewInfo->TableCellViewInfo(), nullptr);
  auto* left =
      static_cast<TdxTableLeftBorderHotZone*>(Zone(viewInfo, TdxRulerHotZoneKind::TableLeftBorder));
  ASSERT_NE(left, nullptr);
  int borders = 0;
  for (const auto& zone : viewInfo->HotZones())
    borders += zone->Kind() == TdxRulerHotZoneKind::TableBorder;
  // One border for the right edge of each of the two cells; the table's left edge is a zone of its
  // own kind and is not counted.
  EXPECT_EQ(borders, 2);
  // The left edge sets the indent in model units, one undo step.
  TdxDocumentHistory* history = control.DocumentModel()->History();
  int32_t steps = history->CurrentIndex();
  const int32_t before = table->TableProperties()->TableIndent()->Value();
  const QPoint from = ZoneCenter(control, left);
  const TdxHorizontalRulerControl* ruler = control.HorizontalRuler()->HorizontalRuler();
  // The move is 360 twips, a quarter of an inch, turned into layout units and then pixels. Alt
  // keeps the edge from snapping, so the indent can be compared with the distance.
  Drag(control.HorizontalRuler(), from,
       QPoint(from.x() + ruler->LayoutUnitsToPixelsH(
                             viewInfo->GetToDocumentLayoutUnitConverter()->ToLayoutUnits(360)),
              from.y()),
       Qt::AltModifier);
  TdxTableIndent* indent = table->TableProperties()->TableIndent();
  EXPECT_EQ(indent->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_NEAR(indent->Value(), before + 360, 30);
  EXPECT_EQ(history->CurrentIndex(), steps + 1);
  control.Undo();
  // The indent's earlier value comes back exactly, since the undo restores it and does not
  // calculate it anew.
  EXPECT_EQ(table->TableProperties()->TableIndent()->Value(), before);

  // A row boundary dragged far up stops at one point, height Minimum.
  control.UpdateBothRulers();
  // The undo and the update above replace the view infos, so the boundary is looked up only now.
  TdxVerticalRulerViewInfo* vertical = Vertical(control);
  TdxRulerHotZone* boundary = Zone(vertical, TdxRulerHotZoneKind::VerticalTable);
  ASSERT_NE(boundary, nullptr);
  TdxVerticalRulerControl* vruler = control.VerticalRuler()->VerticalRuler();
  const int32_t pageTop = vruler->CaretPageViewInfo()->ClientBounds().Top;
  const int32_t x =
      vruler->LayoutUnitsToPixelsH((boundary->Bounds().Left + boundary->Bounds().Right) / 2);
  auto pixel = [&](int32_t ARulerY) {
    return QPoint(x, vruler->Window()->ViewOrigin().Y +
                         vruler->LayoutUnitsToPixelsV(ARulerY + pageTop));
  };
  steps = history->CurrentIndex();
  const QPoint grab = pixel(boundary->Bounds().Top + 1);
  // The pointer goes to the top of the ruler window, above the row itself, which asks for a height
  // below zero.
  Drag(control.VerticalRuler(), grab, QPoint(grab.x(), 0), Qt::AltModifier);
  TdxTableRow* row = table->Rows().GetItem(0);
  EXPECT_EQ(row->Properties()->Height()->Type(), TdxHeightUnitType::Minimum);
  // 20 twips are one point, the smallest height that a drag can leave; the row is never brought
  // down to 0.
  EXPECT_EQ(row->Properties()->Height()->Value(), 20);
  EXPECT_EQ(history->CurrentIndex(), steps + 1);
  // No movement, no command; a double click does nothing either.
  control.UpdateBothRulers();
  boundary = Zone(Vertical(control), TdxRulerHotZoneKind::VerticalTable);
  // The counter is read again after the drag, so the comparison below covers the two clicks alone.
  steps = history->CurrentIndex();
  const QPoint still = pixel(boundary->Bounds().Top + 1);
  QTest::mouseClick(control.VerticalRuler(), Qt::LeftButton, {}, still);
  QTest::mouseDClick(control.VerticalRuler(), Qt::LeftButton, {}, still);
  EXPECT_EQ(history->CurrentIndex(), steps);

  // A cell border stops short of its neighbours by the minimum cell width.
  control.UpdateBothRulers();
  viewInfo = Horizontal(control);
  TdxRulerHotZone* border = Zone(viewInfo, TdxRulerHotZoneKind::TableBorder);
  ASSERT_NE(border, nullptr);
  const QPoint grip = ZoneCenter(control, border);
  // The pointer goes to the left end of the window, far beyond the neighbouring border. The drag
  // is left open so that the limits can be read from the dragged zone.
  QTest::mousePress(control.HorizontalRuler(), Qt::LeftButton, Qt::AltModifier, grip);
  QTest::mouseMove(control.HorizontalRuler(), QPoint(grip.x() - 20, grip.y()));
  QTest::mouseMove(control.HorizontalRuler(), QPoint(0, grip.y()));
  TdxDragAndDropMouseHandlerState* drag = ruler->MouseController()->DragState();
  ASSERT_NE(drag, nullptr);
  auto* dragged = static_cast<TdxTableLeftBorderHotZone*>(drag->HotZone());
  // The new place stays right of the left limit even with the pointer at 0. The limit in turn lies
  // right of the text's edge, so it comes from the neighbouring border and not from the page.
  EXPECT_GT(dragged->NewValue(), dragged->LeftBorder());
  EXPECT_GT(dragged->LeftBorder(), viewInfo->GetRulerLayoutPosition(0));
  // Escape ends the open drag without a command, before the control is destroyed.
  QTest::keyClick(&control, Qt::Key_Escape);
}

// Regression: zoomed in, the left edge of a table whose border may go
// anywhere to the left took a limit beyond the integers (undefined, read as
// any number): the edge now stays free to the left, its right limit right
// of it.
TEST_F(RulerTest, AZoomedTablesLeftEdgeHasNoLimitToTheLeft) {
  // The factors begin just above 1 and go up to 5, because a limit without bound gets larger still
  // when multiplied by the zoom.
  for (const float zoom : {1.2f, 2.0f, 5.0f}) {
    SCOPED_TRACE(zoom);
    TdxRichEditControl control;
    ShowLaidOut(control, TableRtf());
    control.InnerControlObject()->ActiveView()->SetZoomFactor(zoom);
    SelectRange(control, 1, 1);
    QCoreApplication::processEvents();
    control.UpdateBothRulers();
    auto* left = static_cast<TdxTableLeftBorderHotZone*>(
        Zone(Horizontal(control), TdxRulerHotZoneKind::TableLeftBorder));
    ASSERT_NE(left, nullptr);
    // The number stands for "no limit": it lies far left of any page. A limit that had overflowed
    // to a positive value would fail here, and one that ended up right of the other limit would
    // fail on the next line.
    EXPECT_LT(left->LeftBorder(), -1000000);
    EXPECT_GT(left->RightBorder(), left->LeftBorder());
  }
}

TEST_F(RulerTest, RulersOutliveTheInnerControlQuietly) {
  TdxRichEditControl control;
  ShowLaidOut(control, ParagraphsRtf("\\li720"));
  // The marker's pixel is worked out while the view info can still be asked for; after the next
  // call the ruler has nothing left to measure by.
  const QPoint marker =
      ZoneCenter(control, Zone(Horizontal(control), TdxRulerHotZoneKind::LeftBottom));
  control.DestroyInnerControl();
  // Paints, presses and drags on the rulers do nothing.
  (void)Picture(*control.HorizontalRuler());
  // The same gesture moves the left indent when the control is complete, so it takes the path that
  // would use the inner control most.
  Drag(control.HorizontalRuler(), marker, QPoint(marker.x() + 30, marker.y()));
  QTest::mouseClick(control.VerticalRuler(), Qt::LeftButton, {}, QPoint(5, 100));
  EXPECT_FALSE(control.HorizontalRuler()->Ruler()->IsActive());
}

} // namespace
} // namespace zendrel::test
