// Link tool tips through Qt on the real editor window: resting the mouse on
// a hyperlink shows its address and how to follow it; moving onto text
// hides it again.
#include <gtest/gtest.h>

#include <QtWidgets/QToolTip>

#include "engine/control/mouse/MouseController.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/views/RichEditView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/RichEditHintHelper.h"

namespace zendrel::test {
namespace {

TEST(ToolTipTest, RestingOnALinkShowsItsAddressAndLeavingItHidesTheTip) {
  EnsureApplication();
  TdxRichEditControlBase control;
  control.resize(400, 300);
  control.InnerControl()->SetActiveViewType(TdxRichEditViewType::Simple);
  TdxPieceTable* main = control.DocumentModel()->MainPieceTable();
  main->InsertText(0, String(u"www.example.com") + String(60, u' ') + u"plain", false);
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetNavigateUri(u"http://www.example.com");
  main->CreateHyperlink(0, 15, std::move(info), false);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  control.InnerControl()->Formatter()->WaitForPrimaryLayoutComplete();

  // The link starts the first row; find a point over it.
  QPoint over;
  for (int x = 2; x < 120 && over.isNull(); x += 4) {
    QTest::mouseMove(&control, QPoint(x, 12));
    if (control.MouseController()->ActiveField())
      over = QPoint(x, 12);
  }
  ASSERT_FALSE(over.isNull()) << "no point over the link";
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text().toStdU16String(),
            u"http://www.example.com\nCtrl + Click to follow link");
  IdxHintableObject* target = control.HintHelper()->HintTarget();
  QTest::mouseMove(&control, over + QPoint(4, 0));
  EXPECT_EQ(control.HintHelper()->HintTarget(), target) << "moving within the link keeps the tip";

  QTest::mouseMove(&control, QPoint(240, 12));
  EXPECT_EQ(control.MouseController()->ActiveField(), nullptr);
  EXPECT_EQ(control.HintHelper()->HintTarget(), nullptr);
}

} // namespace
} // namespace zendrel::test
