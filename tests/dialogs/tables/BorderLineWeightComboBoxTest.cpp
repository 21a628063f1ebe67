// The border width combo: its nine widths and texts, samples drawn with the
// table border painters (hairlines stay visible, waves as patterns) and the
// dropped-down list as the user sees it.
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>

#include "dialogs/tables/BorderLineWeightComboBox.h"
#include "engine/formatting/BorderInfo.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel {
namespace {

class BorderLineWeightComboBoxTest : public test::TableDialogFixture {
protected:
  TdxDocumentModelUnitConverter& Converter() { return *Model()->UnitConverter(); }
  void Populate(TdxBorderLineStyle AStyle, TdxAlphaColor AColor = 0xFF000000) {
    Combo.PopulateItems(AStyle, AColor, Converter(), BorderLineWeights);
  }
  static QImage Image(const Bitmap& ABitmap) {
    return BitmapImage(ABitmap).convertToFormat(QImage::Format_RGB32);
  }
  // The pixels of a sample that are not white.
  static int InkPixels(const Bitmap& ASample) {
    const QImage image = Image(ASample);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
  }
  TdxBorderLineWeightComboBox Combo;
};

TEST_F(BorderLineWeightComboBoxTest, OffersNineWidthsInPointsWithTheirModelUnits) {
  Populate(TdxBorderLineStyle::Single);
  const char* const texts[] = {"0.25  pt", "0.5  pt", "0.75  pt", "1  pt", "1.5  pt",
                               "2.25  pt", "3  pt",   "4.5  pt",  "6  pt"};
  const int widths[] = {5, 10, 15, 20, 30, 45, 60, 90, 120};
  ASSERT_EQ(Combo.count(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Combo.itemText(i), texts[i]);
    EXPECT_EQ(Combo.itemData(i).toInt(), widths[i]);
  }
  // The selected width survives a new style.
  Combo.SetValue(30);
  Populate(TdxBorderLineStyle::Double, 0xFFFF0000);
  EXPECT_EQ(Combo.Value(), 30);
  Combo.SetValue(31);
  EXPECT_EQ(Combo.Value(), std::nullopt);
}

TEST_F(BorderLineWeightComboBoxTest, SamplesKeepHairlinesAndGrowWithTheWidth) {
  Populate(TdxBorderLineStyle::Single);
  const int thinnest = InkPixels(Combo.Sample(0));
  EXPECT_GT(thinnest, 0);
  EXPECT_GT(InkPixels(Combo.Sample(8)), thinnest);
  // Drawn 2 pixels inside the sample at most.
  const QImage image = Image(Combo.Sample(8));
  for (int y = 0; y < image.height(); ++y) {
    EXPECT_EQ(image.pixel(0, y), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 1, y), qRgb(255, 255, 255));
  }
  // A wave is its pattern, not a straight line; a style without a drawing
  // of its own is a single line.
  Populate(TdxBorderLineStyle::Wave);
  const QImage wave = Image(Combo.Sample(4));
  Populate(TdxBorderLineStyle::Single);
  EXPECT_NE(wave, Image(Combo.Sample(4)));
  Populate(TdxBorderLineStyle::Outset);
  EXPECT_EQ(Image(Combo.Sample(4)), [&] {
    Populate(TdxBorderLineStyle::Single);
    return Image(Combo.Sample(4));
  }());
}

TEST_F(BorderLineWeightComboBoxTest, TheDroppedDownItemsLookLikeTheGolden) {
  Populate(TdxBorderLineStyle::Double, 0xFF0000FF);
  Combo.resize(140, 24);
  Combo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Combo));
  Combo.showPopup();
  QAbstractItemView* view = Combo.view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 5000));
  const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
  QImage items(140, 9 * rowHeight, QImage::Format_RGB32);
  items.fill(Qt::white);
  for (int i = 0; i < 9; ++i) {
    const QRect r = view->visualRect(view->model()->index(i, 0));
    const QImage item = view->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rowHeight && y < item.height(); ++y)
      for (int x = 0; x < 140 && x < item.width(); ++x)
        items.setPixel(x, i * rowHeight + y, item.pixel(x, y));
  }
  Combo.hidePopup();
  test::SaveScreenshot(*view->window(), "border-line-weight-combo.png");
  test::ExpectPictureLikeGolden(items, std::filesystem::path(__FILE__).parent_path() / "goldens" /
                                           "BorderLineWeightItems.png");
}

} // namespace
} // namespace zendrel
