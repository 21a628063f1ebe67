// The rulers on the real editor window: which show in which view, where
// they sit, what they show for the caret's paragraph and section, and what
// dragging and clicking on them does to the document.
#include "widgets/RulerControls.h"

#include <gtest/gtest.h>

#include "engine/control/RulerHotZones.h"
#include "engine/control/RulerMouseHandler.h"
#include "engine/control/RulerViewInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/server/ServerOptions.h"
#include "engine/units/UIUnit.h"
#include "engine/views/RichEditView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/RichEditControl.h"

namespace zendrel::test {
namespace {

// Three short paragraphs, 1-inch margins on a letter page.
std::string ParagraphsRtf(const std::string& AExtra = "") {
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
    LoadRtf(AControl, ARtf);
    AControl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AControl));
    ASSERT_TRUE(WaitFor([&] {
      TdxRichEditView* view = AControl.InnerControlObject()->ActiveView();
      return view && view->PageViewInfos()->Count() > 0 && !AControl.IsControlUpdateLocked() &&
             AControl.HorizontalRuler()->Ruler()->IsActive();
    }));
    AControl.UpdateBothRulers();
    QCoreApplication::processEvents();
  }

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
    const int32_t origin = page->ClientBounds().Left -
                           ruler->ActiveView()->GetPhysicalLeftInvisibleWidth();
    return QPoint(ruler->Window()->ViewOrigin().X + ruler->LayoutUnitsToPixelsH(ARulerX + origin),
                  APixelY);
  }
  static QPoint ZoneCenter(TdxRichEditControl& AControl, TdxRulerHotZone* AZone) {
    const TRect& b = AZone->Bounds();
    TdxHorizontalRulerControl* ruler = AControl.HorizontalRuler()->HorizontalRuler();
    return HorizontalPixel(AControl, (b.Left + b.Right) / 2,
                           ruler->LayoutUnitsToPixelsV((b.Top + b.Bottom) / 2));
  }
  static void Drag(QWidget* AWidget, QPoint AFrom, QPoint ATo,
                   Qt::KeyboardModifiers AModifiers = {}) {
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
  const Case cases[] = {
      {TdxRichEditViewType::PrintLayout, TdxRichEditRulerVisibility::Auto, true, true},
      {TdxRichEditViewType::Draft, TdxRichEditRulerVisibility::Auto, true, false},
      {TdxRichEditViewType::Simple, TdxRichEditRulerVisibility::Auto, false, false},
      {TdxRichEditViewType::PrintLayout, TdxRichEditRulerVisibility::Hidden, false, true},
      {TdxRichEditViewType::Simple, TdxRichEditRulerVisibility::Visible, true, false},
  };
  for (const Case& c : cases) {
    control.SetActiveViewType(c.View);
    control.Options()->HorizontalRuler()->SetVisibility(c.Horizontal);
    control.UpdateBothRulers();
    control.PerformLayout();
    QCoreApplication::processEvents();
    SCOPED_TRACE(static_cast<int>(c.View));
    EXPECT_EQ(control.HorizontalRuler()->isVisible(), c.HorizontalShown);
    EXPECT_EQ(control.VerticalRuler()->isVisible(), c.VerticalShown);
    // The content starts below and right of what shows.
    EXPECT_EQ(control.ViewPixelArea().Top,
              c.HorizontalShown ? control.HorizontalRuler()->height() : 0);
    EXPECT_EQ(control.ViewPixelArea().Left,
              c.VerticalShown ? control.VerticalRuler()->width() : 0);
    if (c.HorizontalShown && c.VerticalShown) {
      // Both start at the client origin and overlap in the corner.
      EXPECT_EQ(control.HorizontalRuler()->pos(), QPoint(0, 0));
      EXPECT_EQ(control.VerticalRuler()->pos(), QPoint(0, 0));
    }
  }
  // A ruler never takes the focus.
  EXPECT_EQ(control.HorizontalRuler()->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace zendrel::test
