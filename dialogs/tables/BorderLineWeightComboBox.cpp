/*
 * Fills a combo with line widths, each beside a small picture of a border that wide, and reads or
 * sets the choice in model units. PopulateItems has DrawBorderLineSample paint one bitmap per
 * weight, and the item delegate later copies a row's bitmap beside its text, so items and samples
 * must stay in step. A new style or colour shows only after the next PopulateItems.
 */
#include "dialogs/tables/BorderLineWeightComboBox.h"

#include <algorithm>
#include <cmath>

#include <QtWidgets/QStyledItemDelegate>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/text/UnderlinePainterHelper.h"
#include "engine/base/Messages.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "engine/painting/TableBorderPainter.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/WindowSurface.h"

namespace zendrel {

const float BorderLineWeights[9] = {0.25f, 0.5f, 0.75f, 1, 1.5f, 2.25f, 3, 4.5f, 6};

namespace {

// The drawn scale: the line is painted twelve times as thick and scaled
// back, so the thinnest resolves to a twelfth of a pixel.
constexpr float SampleScale = 12;

// The count of entries in the compound array, a start and an end per line, picks the painter: 4
// give a double line, 6 a triple one, any other count a single one. The result works at the
// enlarged scale, so the caller must set the matching reduction before drawing.
std::unique_ptr<TdxTableBorderPainter>
CreateBorderPainter(const TdxBorderInfo& ABorder, IdxPainterWrapper* APainter,
                    TdxDocumentModelUnitConverter& AConverter, float ADpi) {
  std::vector<float> compound = TdxTableBorderCalculator::GetDrawingCompoundArray(ABorder.Style());
  if (compound.empty())
    compound = TdxTableBorderCalculator::GetDrawingCompoundArray(TdxBorderLineStyle::Single);
  // Enlarging before the conversion to whole pixels keeps fractions: a border worth half a pixel
  // becomes 6 here. The minimum of 1 is a twelfth of a pixel once scaled back.
  const int32_t pixels = std::max(
      1, AConverter.ModelUnitsToPixels(static_cast<int32_t>(ABorder.Width() * SampleScale), ADpi));
  const float width =
      static_cast<float>(TdxTableBorderCalculator::GetActualWidth(ABorder.Style(), pixels));
  if (compound.size() == 4)
    return std::make_unique<TdxDoubleBorderPainter>(APainter, compound, width);
  if (compound.size() == 6)
    return std::make_unique<TdxTripleBorderPainter>(APainter, compound, width);
  TdxUnderline* pattern =
      ABorder.Style() == TdxBorderLineStyle::Single
          ? nullptr
          : TdxBorderInfoRepository::GetUnderlineByBorderLineStyle(ABorder.Style());
  return std::make_unique<TdxSingleBorderPainter>(APainter, width, pattern);
}

// Draws the combo's items: the text, and the sample right of it.
class TWeightItemDelegate : public QStyledItemDelegate {
public:
  explicit TWeightItemDelegate(TdxBorderLineWeightComboBox* ACombo)
      : QStyledItemDelegate(ACombo), FCombo(ACombo) {}

  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
             const QModelIndex& AIndex) const override {
    QStyledItemDelegate::paint(APainter, AOption, AIndex);
    const QRect r = AOption.rect;
    const int row = AIndex.row();
    if (row < 0 || row >= FCombo->count())
      return;
    const Bitmap& sample = FCombo->Sample(row);
    // In a row at 0, 200 wide and 20 high, right() is 199, so a 48 by 16 sample lands at x 149 and
    // y 2.
    PaintBitmap(*APainter, sample, r.right() - sample.Width() - 2,
                r.top() + (r.height() - sample.Height()) / 2);
  }
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
    size.setWidth(size.width() + TdxBorderLineWeightComboBox::SampleWidth + 8);
    size.setHeight(std::max(size.height(), TdxBorderLineWeightComboBox::SampleHeight + 2));
    return size;
  }

private:
  TdxBorderLineWeightComboBox* FCombo;
};

} // namespace

void TdxBorderLineWeightPainter::DrawBorderLineItem(const TdxBorderInfo& ABorder,
                                                    TdxGraphics* AGraphics, const TRect& ABounds,
                                                    TdxDocumentModelUnitConverter& AConverter) {
  const float dpi = TdxCustomDocumentModel::GetDpiX();
  if (ABorder.Style() == TdxBorderLineStyle::Wave ||
      ABorder.Style() == TdxBorderLineStyle::DoubleWave) {
    // Waves are not enlarged, hence at least one whole pixel. They return before a clip or
    // transform is set, so nothing is left to restore.
    const int32_t thickness = std::max(1, AConverter.ModelUnitsToPixels(ABorder.Width(), dpi));
    TdxUnderlinePainterHelper::DrawUnderlineItemCore(
        TdxBorderInfoRepository::GetUnderlineByBorderLineStyle(ABorder.Style()), AGraphics, ABounds,
        ABorder.Color(), thickness, thickness);
    return;
  }
  TdxGdiPlusPainter painter(AGraphics);
  const TdxRectF oldClip =
      painter.ApplyClipBounds(TdxUnderlinePainterHelper::CalcClipBounds(ABounds));
  AGraphics->SaveWorldTransform();
  // Undone in the reverse order of setting. Declared after painter, so painter still exists when
  // the clip is put back.
  ScopeClose restore([&] {
    AGraphics->RestoreWorldTransform();
    painter.RestoreClipBounds(oldClip);
  });
  TdxDocumentLayoutUnitConverter converter(TdxDocumentLayoutUnit::Pixel, dpi);
  TdxRichEditHorizontalPatternLinePainter horizontal(&painter, &converter);
  TdxRichEditVerticalPatternLinePainter vertical(&painter, &converter);
  TdxGraphicsPainterWrapper wrapper(&painter, &horizontal, &vertical);
  std::unique_ptr<TdxTableBorderPainter> borderPainter =
      CreateBorderPainter(ABorder, &wrapper, AConverter, dpi);
  // Puts y 0 in the middle of the bounds, then shrinks heights alone; x stays in real pixels. For
  // bounds from 0 to 16 and a painter width of 24, the line runs from -12 to 12, which is 7 to 9
  // on the surface.
  AGraphics->TranslateWorldTransform(0, (ABounds.Top + ABounds.Bottom) / 2.0f);
  AGraphics->ScaleWorldTransform(1, 1 / SampleScale);
  borderPainter->DrawHorizontalBorder(ABorder.Color(),
                                      TdxPointF{float(ABounds.Left), -borderPainter->Width() / 2},
                                      float(ABounds.Width()));
}

void TdxBorderLineWeightPainter::DrawBorderLineSample(const TdxBorderInfo& ABorder,
                                                      TdxGraphics* AGraphics, const TRect& ABounds,
                                                      TdxAlphaColor ABackColor,
                                                      TdxDocumentModelUnitConverter& AConverter) {
  {
    // The block ends this painter before DrawBorderLineItem sets up its own on the same graphics.
    TdxGdiPlusPainter painter(AGraphics);
    painter.FillRectangle(ABackColor, ABounds);
  }
  DrawBorderLineItem(ABorder, AGraphics, ABounds, AConverter);
}

// ---- The combo ------------------------------------------------------------------

TdxBorderLineWeightComboBox::TdxBorderLineWeightComboBox(QWidget* AParent) : QComboBox(AParent) {
  setItemDelegate(new TWeightItemDelegate(this));
}

TdxBorderLineWeightComboBox::~TdxBorderLineWeightComboBox() = default;

void TdxBorderLineWeightComboBox::PopulateItems(TdxBorderLineStyle AStyle, TdxAlphaColor AColor,
                                                TdxDocumentModelUnitConverter& AConverter,
                                                std::span<const float> AWeights) {
  // Rows may change, so the selection is kept by width across the rebuild. If the new weights lack
  // that width, nothing ends up selected, and the blocker means that no signal tells of it.
  const std::optional<int32_t> selected = Value();
  const QSignalBlocker blocker(this);
  clear();
  FSamples.clear();
  const String suffix = GetResString(sdxRichEditUnitsPoints);
  TdxBorderInfo border;
  border.SetStyle(AStyle);
  border.SetColor(AColor);
  for (float weight : AWeights) {
    // At least 1, so that the thinnest weight still has a width. With 20 model units to the point,
    // 0.25 gives 5 and 2.25 gives 45.
    const int32_t width =
        std::max(1, static_cast<int32_t>(std::lround(AConverter.PointsToModelUnitsF(weight))));
    border.SetWidth(width);
    std::unique_ptr<Bitmap> sample = Bitmap::CreateOpaque(SampleWidth, SampleHeight, 0xFFFFFF);
    {
      TdxGraphics graphics(sample.get());
      TdxBorderLineWeightPainter::DrawBorderLineSample(
          border, &graphics, TRect{0, 0, SampleWidth, SampleHeight}, 0xFFFFFFFF, AConverter);
    }
    // Stored before its item, so that no row exists without a bitmap for the delegate to fetch.
    FSamples.push_back(std::move(sample));
    addItem(ToQString(FloatToStr(weight) + u" " + suffix), QVariant(static_cast<int>(width)));
  }
  // Needed without an earlier selection too: Qt makes the first item added to an empty combo
  // current, and this clears it.
  SetValue(selected);
}

std::optional<int32_t> TdxBorderLineWeightComboBox::Value() const {
  const int index = currentIndex();
  if (index < 0)
    return std::nullopt;
  return itemData(index).toInt();
}

void TdxBorderLineWeightComboBox::SetValue(std::optional<int32_t> AWidth) {
  // findData gives -1 for a width not offered, which clears the selection just as an empty value
  // does.
  setCurrentIndex(AWidth ? findData(QVariant(static_cast<int>(*AWidth))) : -1);
}

} // namespace zendrel
