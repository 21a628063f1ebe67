// Fingers on the real editor window, through Qt's touch and gesture events:
// one finger pans the pages and a tap places the caret, two fingers and
// the touchpad's pinch zoom within the behaviour options' limits.
#include <gtest/gtest.h>

#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/qtestsupport_gui.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Selection.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/desktop/MouseMetrics.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

class TouchInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    SetMouseMetrics(500, 4);
    Control = std::make_unique<TdxRichEditControlBase>();
    Control->resize(400, 300);
    LoadRtf(*Control, LettersRtf(4));
    ShowLaidOut(*Control);
  }
  void TearDown() override {
    Control.reset();
    ResetMouseMetrics();
  }

  // The pages placed again after a scroll or a zoom.
  void Settle() { ShowLaidOut(*Control); }
  TdxRichEditView* View() { return Control->InnerControlObject()->ActiveView(); }
  TdxSelection* Selection() { return Control->DocumentModel()->Selection(); }
  int64_t ScrollValue() { return Control->InnerControlObject()->VerticalScrollValue(); }
  void SelectAt(int32_t APosition) {
    SelectRange(*Control, APosition, APosition);
    Settle();
  }
  // Created once: Qt keeps every registered device.
  static QPointingDevice* Screen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
  }
  // A touchpad moves the pointer itself: Qt makes no mouse of its touches.
  static QPointingDevice* Touchpad() {
    static QPointingDevice* device = QTest::createTouchDevice(
        QInputDevice::DeviceType::TouchPad,
        QInputDevice::Capability::Position | QInputDevice::Capability::MouseEmulation);
    return device;
  }

  std::unique_ptr<TdxRichEditControlBase> Control;
};

TEST_F(TouchInputTest, OneFingerPansThePagesAndATapPlacesTheCaret) {
  SelectAt(3);
  const int64_t top = ScrollValue();
  QTest::touchEvent(Control.get(), Screen()).press(0, QPoint(200, 250));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(200, 200));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(200, 150));
  QTest::touchEvent(Control.get(), Screen()).release(0, QPoint(200, 150));
  Settle();
  // The content follows the finger up by its 100 pixels at 100 %.
  EXPECT_NEAR(ScrollValue(), top + 100, 2);
  EXPECT_EQ(Selection()->Start(), 3) << "a pan selects nothing";
  EXPECT_EQ(Selection()->Length(), 0);
  EXPECT_FALSE(Control->InnerControlObject()->GestureActivated()) << "no finger is down";

  // Back down by a finger moving the other way.
  QTest::touchEvent(Control.get(), Screen()).press(0, QPoint(200, 100));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(200, 160));
  QTest::touchEvent(Control.get(), Screen()).release(0, QPoint(200, 160));
  Settle();
  EXPECT_NEAR(ScrollValue(), top + 40, 2);

  // A finger put down and lifted within the drag distance clicks.
  SelectAt(Control->DocumentModel()->MainPieceTable()->DocumentEndLogPosition());
  const int32_t end = Selection()->Start();
  // On the first page's text, right of its margin.
  QTest::touchEvent(Control.get(), Screen()).press(0, QPoint(250, 120));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(251, 121));
  QTest::touchEvent(Control.get(), Screen()).release(0, QPoint(251, 121));
  Settle();
  EXPECT_NEAR(ScrollValue(), top + 40, 2) << "a tap does not pan";
  EXPECT_NE(Selection()->Start(), end);
  EXPECT_EQ(Selection()->Length(), 0);
  EXPECT_TRUE(Control->hasFocus());
}

TEST_F(TouchInputTest, TwoFingersAndTheTouchpadPinchTheZoomWithinItsLimits) {
  ASSERT_EQ(View()->ZoomFactor(), 1.0f);
  // The fingers move from 100 to 200 pixels apart: twice the distance is
  // one whole zoom step more.
  QTest::touchEvent(Control.get(), Screen()).press(0, QPoint(150, 150));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(150, 150)).press(1, QPoint(250, 150));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(125, 150)).move(1, QPoint(275, 150));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(100, 150)).move(1, QPoint(300, 150));
  QTest::touchEvent(Control.get(), Screen())
      .release(0, QPoint(100, 150))
      .release(1, QPoint(300, 150));
  Settle();
  EXPECT_NEAR(View()->ZoomFactor(), 2.0f, 0.01f);

  struct TCase {
    const char* Name;
    double Value;
    float Zoom;
  };
  // The touchpad's pinch gives the change of scale, a tenth for ten per cent.
  const TCase cases[] = {
      {"a quarter more", 0.25, 2.25f},
      {"half less", -0.5, 1.75f},
      {"never beyond the maximum", 10.0, 5.0f},
      {"never below the minimum", -10.0, 0.1f},
      {"an odd value changes nothing", std::numeric_limits<double>::quiet_NaN(), 0.1f},
      {"nor does an endless one", std::numeric_limits<double>::infinity(), 0.1f},
  };
  for (const TCase& c : cases) {
    const QPointF at(200, 150);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, Touchpad(), 2, at, at,
                              Control->mapToGlobal(at), c.Value, QPointF());
    QApplication::sendEvent(Control.get(), &pinch);
    EXPECT_TRUE(pinch.isAccepted()) << c.Name;
    EXPECT_NEAR(View()->ZoomFactor(), c.Zoom, 0.01f) << c.Name;
  }
}

// Offered menus, by screen point.
class TouchRecordingPopupMenu : public IdxRichEditPopupMenu {
public:
  bool Popup(TPoint AScreenPoint) override {
    Points.push_back(AScreenPoint);
    return true;
  }
  std::vector<TPoint> Points;
};

// A finger held still while a second one taps beside it asks for the
// context menu at the first; the window's gesture settings switch each
// gesture off: without press-and-tap nothing is offered, without panning a
// moved finger scrolls nothing, without zoom two fingers zoom nothing.
TEST_F(TouchInputTest, PressAndTapOffersTheMenuAndTheGestureSettingsSwitchGesturesOff) {
  TouchRecordingPopupMenu menu;
  Control->SetPopupMenu(&menu);
  auto pressAndTap = [&] {
    QTest::touchEvent(Control.get(), Screen()).press(0, QPoint(200, 150));
    QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(200, 150)).press(1, QPoint(240, 150));
    QTest::touchEvent(Control.get(), Screen())
        .move(0, QPoint(200, 150))
        .release(1, QPoint(240, 150));
    QTest::touchEvent(Control.get(), Screen()).release(0, QPoint(200, 150));
    Settle();
  };
  const TdxInteractiveGestures defaults = Control->InteractiveGestures();
  EXPECT_EQ(defaults, GestureBit(TdxInteractiveGesture::Pan) |
                          GestureBit(TdxInteractiveGesture::Zoom) |
                          GestureBit(TdxInteractiveGesture::PressAndTap));
  EXPECT_EQ(Control->GetPanOptions(), TdxPanOption::All);
  pressAndTap();
  ASSERT_EQ(menu.Points.size(), 1u);
  const QPoint at = Control->mapToGlobal(QPoint(200, 150));
  EXPECT_EQ(menu.Points[0], (TPoint{at.x(), at.y()}));
  EXPECT_EQ(View()->ZoomFactor(), 1.0f) << "a tap beside is no pinch";

  Control->SetInteractiveGestures(defaults & ~GestureBit(TdxInteractiveGesture::PressAndTap));
  pressAndTap();
  EXPECT_EQ(menu.Points.size(), 1u) << "press-and-tap switched off";

  Control->SetInteractiveGestures(defaults & ~GestureBit(TdxInteractiveGesture::Pan));
  EXPECT_EQ(Control->GetPanOptions() & TdxPanOption::Pan, 0u);
  const int64_t top = ScrollValue();
  QTest::touchEvent(Control.get(), Screen()).press(0, QPoint(200, 250));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(200, 150));
  QTest::touchEvent(Control.get(), Screen()).release(0, QPoint(200, 150));
  Settle();
  EXPECT_EQ(ScrollValue(), top) << "panning switched off";

  Control->SetInteractiveGestures(defaults & ~GestureBit(TdxInteractiveGesture::Zoom));
  QTest::touchEvent(Control.get(), Screen()).press(0, QPoint(150, 150));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(150, 150)).press(1, QPoint(250, 150));
  QTest::touchEvent(Control.get(), Screen()).move(0, QPoint(100, 150)).move(1, QPoint(300, 150));
  QTest::touchEvent(Control.get(), Screen())
      .release(0, QPoint(100, 150))
      .release(1, QPoint(300, 150));
  Settle();
  EXPECT_EQ(View()->ZoomFactor(), 1.0f) << "zoom switched off";
  Control->SetPopupMenu(nullptr);
}

} // namespace
} // namespace zendrel::test
