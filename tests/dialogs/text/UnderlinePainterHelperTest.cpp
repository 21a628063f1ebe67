// The underline style combo: its items from the model's repository, the
// type it reads and selects, and the lines it draws, offscreen.
#include "dialogs/text/UnderlinePainterHelper.h"

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

#include "dialogs/framework/DialogStrings.h"
#include "engine/formatting/LinePatterns.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/model/DocumentModel.h"
#include "platform/core/Construct.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

using TUnderlineTestType = TdxRichEditUnderlineType;

// The fixture behind the tests of this suite. Members are built before SetUp runs, so only what
// can exist without the application has an initialiser. They are destroyed in reverse order: the
// combo goes first, then the helper, and the model whose repository the helper was given goes
// last. Keep that order when adding members.
struct UnderlinePainterHelperTest : ::testing::Test {
  void SetUp() override {
    EnsureApplication();
    // A widget needs a running QApplication, so the combo is made here, after EnsureApplication,
    // and not by a member initialiser.
    Owned = std::make_unique<QComboBox>();
    Helper.SetUnderlineRepository(Model->UnderlineRepository());
    Helper.Subscribe(&Combo());
  }
  // The item drawn alone on a white picture; the rows that have dark pixels.
  QImage DrawItem(TUnderlineTestType AType, int32_t AWidth = 60, int32_t AHeight = 20) {
    // Background and item colour are both white and the line is black, so a dark pixel can only
    // come from the line.
    std::unique_ptr<Bitmap> picture = Bitmap::CreateOpaque(AWidth, AHeight, 0xFFFFFF);
    {
      // The inner block ends the graphics object before the bitmap is read back below.
      TdxGraphics graphics(picture.get());
      // The item is looked up by its type. A type that is not in the list draws nothing and leaves
      // the picture white.
      for (int32_t i = 0; i < int32_t(Helper.Items().size()); ++i)
        if (Helper.Items()[size_t(i)].Underline->Id() == AType)
          Helper.DrawUnderlineItem(&graphics, i, TRect{0, 0, AWidth, AHeight}, 0xFFFFFFFF,
                                   0xFF000000);
    }
    return BitmapImage(*picture).convertToFormat(QImage::Format_RGB32);
  }
  // Counts rows, not pixels: a comparison adds 0 or 1 for each row, so a dashed line one pixel
  // high still gives 1.
  static int DarkRows(const QImage& AImage) {
    int rows = 0;
    for (int y = 0; y < AImage.height(); ++y)
      rows += DarkPixels(AImage, QRect(0, y, AImage.width(), 1)) > 0;
    return rows;
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxUnderlinePainterHelper Helper;
  std::unique_ptr<QComboBox> Owned;
  QComboBox& Combo() { return *Owned; }
};

TEST_F(UnderlinePainterHelperTest, ListsSeventeenStylesNoneFirstWithoutDashSmallGap) {
  ASSERT_EQ(Helper.Items().size(), 17u);
  ASSERT_EQ(Combo().count(), 17);
  EXPECT_EQ(Helper.Items()[0].Text, u"(none)");
  EXPECT_EQ(Helper.Items()[0].Underline->Id(), TUnderlineTestType::None);
  EXPECT_EQ(Helper.Items()[2].Text, u"ThickSingle");
  EXPECT_EQ(Helper.Items()[16].Underline->Id(), TUnderlineTestType::DoubleWave);
  for (const auto& item : Helper.Items())
    EXPECT_NE(item.Underline->Id(), TUnderlineTestType::DashSmallGap);
  // The string table is shared by the whole process, so the text is put back at once. The item
  // still reads "(aucun)" afterwards because its text was taken when the repository was set.
  SetResString(sdxRichEditFontDialogUnderlineStyleNone, u"(aucun)");
  TdxUnderlinePainterHelper translated;
  translated.SetUnderlineRepository(Model->UnderlineRepository());
  ResetResString(sdxRichEditFontDialogUnderlineStyleNone);
  EXPECT_EQ(translated.Items()[0].Text, u"(aucun)") << "from the message table";
  TdxUnderlinePainterHelper empty;
  empty.SetUnderlineRepository(nullptr);
  EXPECT_TRUE(empty.Items().empty()) << "without a repository the list stays empty";
}

TEST_F(UnderlinePainterHelperTest, NoneReadsAsNoneAndUnofferedTypesSelectNothing) {
  EXPECT_EQ(Helper.UnderlineType(), std::nullopt) << "nothing selected at first";
  Combo().setCurrentIndex(0);
  EXPECT_EQ(Helper.UnderlineType(), TUnderlineTestType::None)
      << "(none) is a type, not undetermined";
  Helper.SetUnderlineType(TUnderlineTestType::Wave);
  EXPECT_EQ(Combo().currentText(), "Wave");
  EXPECT_EQ(Helper.UnderlineType(), TUnderlineTestType::Wave);
  Helper.SetUnderlineType(TUnderlineTestType::DashSmallGap);
  EXPECT_EQ(Combo().currentIndex(), -1);
  EXPECT_EQ(Helper.UnderlineType(), std::nullopt);
  // Selects a row first, so that the -1 below shows that nullopt clears a selection and is not
  // left over from the DashSmallGap case.
  Helper.SetUnderlineType(TUnderlineTestType::Single);
  Helper.SetUnderlineType(std::nullopt);
  EXPECT_EQ(Combo().currentIndex(), -1);
}

TEST_F(UnderlinePainterHelperTest, ThickStylesAreTwiceAsThickAndNoneDrawsNoLine) {
  EXPECT_EQ(DarkRows(DrawItem(TUnderlineTestType::Single)), 1);
  EXPECT_EQ(DarkRows(DrawItem(TUnderlineTestType::ThickSingle)), 2);
  EXPECT_EQ(DarkRows(DrawItem(TUnderlineTestType::None)), 0);
}

TEST_F(UnderlinePainterHelperTest, LinesStayInsideTheItemShrunkByTwoPixels) {
  for (TUnderlineTestType type :
       {TUnderlineTestType::Wave, TUnderlineTestType::HeavyWave, TUnderlineTestType::DoubleWave,
        TUnderlineTestType::Double, TUnderlineTestType::ThickDashDotDotted}) {
    SCOPED_TRACE(int(type));
    const QImage picture = DrawItem(type, 40, 8);
    const int all = DarkPixels(picture, picture.rect());
    // Without this check an empty picture would pass the next one, as 0 equals 0.
    EXPECT_GT(all, 0);
    // The 40 by 8 item less two pixels on each side is 36 by 4 at (2, 2). If that part holds as
    // many dark pixels as the whole picture, none lies outside it.
    EXPECT_EQ(DarkPixels(picture, QRect(2, 2, 36, 4)), all);
  }
}

TEST_F(UnderlinePainterHelperTest, TheDroppedDownItemsLookLikeTheGolden) {
  Combo().resize(160, 24);
  Combo().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Combo()));
  Combo().showPopup();
  QAbstractItemView* view = Combo().view();
  ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
  // Each of the 17 items gets a strip of 20 rows, so the picture is 340 pixels high whatever row
  // height the view uses.
  QImage items(160, 17 * 20, QImage::Format_RGB32);
  items.fill(Qt::white);
  for (int i = 0; i < 17; ++i) {
    const QRect r = view->visualRect(view->model()->index(i, 0));
    const QImage item = view->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    // QImage::copy fills the area beyond its source with zero pixels, which are black here. The
    // loop below therefore writes white wherever the grabbed item ends: with an item 18 pixels
    // high, rows 18 and 19 of its strip are white.
    const QImage scaled = item.copy(0, 0, 160, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 160; ++x)
        items.setPixel(x, i * 20 + y,
                       x < item.width() && y < item.height() ? scaled.pixel(x, y)
                                                             : qRgb(255, 255, 255));
  }
  Combo().hidePopup();
  ExpectPictureLikeGolden(items, std::filesystem::path(__FILE__).parent_path() / "goldens" /
                                     "UnderlineStyleItems.png");
}

} // namespace
} // namespace zendrel::test
