// Mouse presses through Qt on the real editor window: Qt's double click
// is one more press for the controller, which counts clicks itself, and
// typed text goes in before a press moves the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/MouseController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/MouseMetrics.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

class MouseInputRecordingState : public TdxRichEditMouseCustomState {
public:
  MouseInputRecordingState(TdxRichEditMouseController* AController, std::vector<std::string>& ALog)
      : TdxRichEditMouseCustomState(AController), FLog(ALog) {}
  bool StopClickTimerOnStart() override { return false; }
  void HandleMouseDown(const TdxMouseEventArgs&) override { FLog.push_back("down"); }
  void HandleMouseDoubleClick(const TdxMouseEventArgs&) override { FLog.push_back("double"); }
  void HandleMouseTripleClick(const TdxMouseEventArgs&) override { FLog.push_back("triple"); }

private:
  std::vector<std::string>& FLog;
};

TEST(MouseInputTest, QtsDoubleClickIsAPressTheControllerCounts) {
  EnsureApplication();
  ManualClock clock;
  Clock::SetInstance(&clock);
  SetMouseMetrics(500, 4);
  {
    TdxRichEditControlBase control;
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    std::vector<std::string> log;
    IntfPtr<MouseInputRecordingState> state(
        new MouseInputRecordingState(control.MouseController(), log));
    control.MouseController()->SwitchStateCore(state.Get(), TPoint{});
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseDClick(&control, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "double", "triple"}));
    EXPECT_EQ(control.MouseController()->DragSize(), (TSize{4, 4}));

    // Regression: typed text waited for the timer and landed after the
    // press had moved the caret.
    QTest::keyClicks(&control, "ab");
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(60, 50));
    TdxPieceTable* table = control.DocumentModel()->MainPieceTable();
    EXPECT_EQ(table->GetRunText(0), u"ab");
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(60, 50));
  }
  ResetMouseMetrics();
  Clock::SetInstance(nullptr);
}

} // namespace
} // namespace zendrel::test
