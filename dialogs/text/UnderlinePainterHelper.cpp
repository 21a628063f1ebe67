/*
 * Fills a combo box with underline types, paints its rows as sample lines and turns its selection
 * into a type and back. Setting the repository builds the item list, and Subscribe copies it into
 * the combo, so the repository has to be set first. From then on combo rows and items are matched
 * by index alone. The delegate paints a row into a bitmap through the helper, whose line painter
 * takes pattern sizes as pixels from parameters shared by resolution.
 */
#include "dialogs/text/UnderlinePainterHelper.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyledItemDelegate>

#include <map>
#include <memory>

#include "dialogs/framework/DialogStrings.h"
#include "engine/formatting/LinePatterns.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/painting/Painter.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/WindowSurface.h"

namespace zendrel {

namespace {

// The screen painters' parameters by resolution, apart from the document
// painters' tables: they measure in pixels, not layout units. UI thread only.
const TdxPatternLinePainterParameters* ScreenLinePainterParameters(float ADpiX) {
  // Entries are never removed, so a returned pointer stays good while the table lives and painters
  // can keep it without owning it.
  static std::map<float, std::unique_ptr<TdxScreenCharacterLinePainterParameters>> table;
  auto& slot = table[ADpiX];
  // A new key starts with a null slot: the first painter at 96 dpi builds the parameters, and
  // later ones at 96 get the same object.
  if (!slot) {
    slot = std::make_unique<TdxScreenCharacterLinePainterParameters>();
    slot->Initialize(ADpiX);
  }
  return slot.get();
}

// The order the combo offers, with the type's name as its text (None's text
// comes from the message table); DashSmallGap is left out.
struct TUnderlineComboRow {
  TdxRichEditUnderlineType Type;
  const char16_t* Name;
};
// A row's position here becomes its item index and its combo index, so reordering the rows
// reorders the combo with no other change.
constexpr TUnderlineComboRow UnderlineComboRows[] = {
    {TdxRichEditUnderlineType::None, nullptr},
    {TdxRichEditUnderlineType::Single, u"Single"},
    {TdxRichEditUnderlineType::ThickSingle, u"ThickSingle"},
    {TdxRichEditUnderlineType::Double, u"Double"},
    {TdxRichEditUnderlineType::Dotted, u"Dotted"},
    {TdxRichEditUnderlineType::ThickDotted, u"ThickDotted"},
    {TdxRichEditUnderlineType::Dashed, u"Dashed"},
    {TdxRichEditUnderlineType::ThickDashed, u"ThickDashed"},
    {TdxRichEditUnderlineType::LongDashed, u"LongDashed"},
    {TdxRichEditUnderlineType::ThickLongDashed, u"ThickLongDashed"},
    {TdxRichEditUnderlineType::DashDotted, u"DashDotted"},
    {TdxRichEditUnderlineType::ThickDashDotted, u"ThickDashDotted"},
    {TdxRichEditUnderlineType::DashDotDotted, u"DashDotDotted"},
    {TdxRichEditUnderlineType::ThickDashDotDotted, u"ThickDashDotDotted"},
    {TdxRichEditUnderlineType::Wave, u"Wave"},
    {TdxRichEditUnderlineType::HeavyWave, u"HeavyWave"},
    {TdxRichEditUnderlineType::DoubleWave, u"DoubleWave"},
};

TdxAlphaColor UnderlineComboColor(const QColor& AColor) {
  return TdxAlphaColor(AColor.rgba());
}

// Draws the combo's items through the helper; the None item is the style's
// own text.
class TUnderlineItemDelegate : public QStyledItemDelegate {
public:
  TUnderlineItemDelegate(const TdxUnderlinePainterHelper* AHelper, QObject* AParent)
      : QStyledItemDelegate(AParent), FHelper(AHelper) {}

  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
             const QModelIndex& AIndex) const override {
    const int32_t index = AIndex.row();
    const auto& items = FHelper->Items();
    // The combo holds a copy of the texts, so its row may lie outside the helper's items; such a
    // row is painted as text too instead of indexing past the end.
    if (index < 0 || index >= int32_t(items.size()) ||
        items[size_t(index)].Underline->Id() == TdxRichEditUnderlineType::None) {
      QStyledItemDelegate::paint(APainter, AOption, AIndex);
      return;
    }
    const QRect r = AOption.rect;
    // The sample is drawn with its origin at 0,0 and moved into place at the end: an item of 120
    // by 20 at top 40 is drawn in 0..20 and painted at 40.
    std::unique_ptr<Bitmap> picture = Bitmap::CreateOpaque(r.width(), r.height(), 0xFFFFFF);
    {
      // The inner block ends the graphics before the bitmap it draws on is painted into the
      // widget.
      TdxGraphics graphics(picture.get());
      const bool selected = AOption.state & QStyle::State_Selected;
      const QPalette& palette = AOption.palette;
      FHelper->DrawUnderlineItem(
          &graphics, index, TRect{0, 0, r.width(), r.height()},
          UnderlineComboColor(selected ? palette.highlight().color() : palette.base().color()),
          UnderlineComboColor(selected ? palette.highlightedText().color()
                                       : palette.text().color()));
    }
    PaintBitmap(*APainter, *picture, r.left(), r.top());
  }

private:
  // Not owned: the helper has to outlive the painting of the combo this delegate serves.
  const TdxUnderlinePainterHelper* FHelper;
};

} // namespace

// ---- The screen painter ---------------------------------------------------------

TdxScreenCharacterLinePainter::TdxScreenCharacterLinePainter(
    TdxPainter* APainter, const TdxDocumentLayoutUnitConverter* AUnitConverter)
    : TdxRichEditPatternLinePainter(APainter, AUnitConverter),
      FScreenParameters(ScreenLinePainterParameters(APainter->Graphics()->DpiX())) {}

// ---- The helper -----------------------------------------------------------------

TdxUnderlinePainterHelper::TdxUnderlinePainterHelper() = default;
TdxUnderlinePainterHelper::~TdxUnderlinePainterHelper() = default;

// The combo is not touched here; after a change of repository Subscribe has to run again, or its
// rows no longer match the items.
void TdxUnderlinePainterHelper::SetUnderlineRepository(TdxUnderlineRepository* AValue) {
  FUnderlineRepository = AValue;
  if (FUnderlineRepository)
    PopulateUnderlineItems();
}

void TdxUnderlinePainterHelper::PopulateUnderlineItems() {
  // The items point at the repository's underlines without owning them, so the repository must
  // live as long as they are used.
  FItems.clear();
  for (const TUnderlineComboRow& row : UnderlineComboRows)
    FItems.push_back(
        {row.Name ? String(row.Name) : GetResString(sdxRichEditFontDialogUnderlineStyleNone),
         FUnderlineRepository->GetPatternLineByType(row.Type)});
}

void TdxUnderlinePainterHelper::Subscribe(QComboBox* AControl) {
  FControl = AControl;
  // Clearing, filling and resetting the index would otherwise emit selection changes to the
  // dialog's listeners.
  const QSignalBlocker blocker(FControl);
  FControl->clear();
  for (const TItem& item : FItems)
    FControl->addItem(QString::fromStdU16String(item.Text));
  // Qt selects the first item added to an empty combo; this puts it back to no selection, which
  // UnderlineType reports as nullopt.
  FControl->setCurrentIndex(-1);
  FControl->setItemDelegate(new TUnderlineItemDelegate(this, FControl));
}

std::optional<TdxRichEditUnderlineType> TdxUnderlinePainterHelper::UnderlineType() const {
  const int32_t index = FControl ? FControl->currentIndex() : -1;
  if (index < 0 || index >= int32_t(FItems.size()))
    return std::nullopt;
  return FItems[size_t(index)].Underline->Id();
}

void TdxUnderlinePainterHelper::SetUnderlineType(std::optional<TdxRichEditUnderlineType> AValue) {
  if (!FControl)
    return;
  // Stays -1 for nullopt or an unlisted type, which clears the selection. The loop also stops at
  // the combo's count, as the items may have been refilled since Subscribe. Signals are not
  // blocked here, so listeners hear of a changed index.
  int32_t found = -1;
  if (AValue)
    for (int32_t i = 0; i < int32_t(FItems.size()) && i < FControl->count(); ++i)
      if (FItems[size_t(i)].Underline->Id() == *AValue)
        found = i;
  FControl->setCurrentIndex(found);
}

void TdxUnderlinePainterHelper::DrawUnderlineItem(TdxGraphics* AGraphics, int32_t AIndex,
                                                  const TRect& ABounds, TdxAlphaColor AWindowColor,
                                                  TdxAlphaColor AWindowTextColor) const {
  {
    // This painter is closed by its block before DrawUnderlineItemCore opens another on the same
    // graphics.
    TdxGdiPlusPainter painter(AGraphics);
    painter.FillRectangle(AWindowColor, ABounds);
  }
  // An index outside the items throws std::out_of_range here, after the background has been
  // filled.
  TdxUnderline* underline = FItems.at(size_t(AIndex)).Underline;
  if (underline->Id() == TdxRichEditUnderlineType::None)
    return;
  const int32_t thickness = dynamic_cast<TdxUnderlineThickSize*>(underline) ? 2 : 1;
  DrawUnderlineItemCore(underline, AGraphics, ABounds, AWindowTextColor, thickness, 3);
}

TdxRectF TdxUnderlinePainterHelper::CalcClipBounds(const TRect& ABounds) {
  // Bounds of 0,0,120,20 give 2,2,118,18.
  return TdxRectF{float(ABounds.Left + 2), float(ABounds.Top + 2), float(ABounds.Right - 2),
                  float(ABounds.Bottom - 2)};
}

void TdxUnderlinePainterHelper::DrawUnderlineItemCore(TdxUnderline* AUnderline,
                                                      TdxGraphics* AGraphics, const TRect& ABounds,
                                                      TdxAlphaColor AForeColor, int32_t AThickness,
                                                      int32_t) {
  TdxGdiPlusPainter painter(AGraphics);
  const TdxRectF oldClip = painter.ApplyClipBounds(CalcClipBounds(ABounds));
  // Declared after the painter, so it runs before the painter is destroyed, and also when drawing
  // throws.
  ScopeClose restore([&painter, oldClip] { painter.RestoreClipBounds(oldClip); });
  TRect lineBox = ABounds;
  lineBox.Bottom = lineBox.Top + AThickness;
  TRect line = AUnderline->CalcLineBounds(lineBox, AThickness);
  const int32_t offset = ABounds.Top - line.Top + (ABounds.Height() - line.Height()) / 2;
  line.Top += offset;
  line.Bottom += offset;
  // The thick patterns give up half a thickness of their box, which at two
  // pixels would leave them as thin as the others.
  if (line.Height() < AThickness)
    line.Bottom = line.Top + AThickness;
  // The base painter's constructor takes a converter, but the screen painter's own conversions
  // return their values unchanged, so the line keeps its pixel size.
  TdxDocumentLayoutUnitConverter converter(TdxDocumentLayoutUnit::Document, AGraphics->DpiX());
  TdxScreenCharacterLinePainter linePainter(&painter, &converter);
  AUnderline->Draw(
      static_cast<IdxUnderlinePainter*>(&linePainter),
      TdxRectF{float(line.Left), float(line.Top), float(line.Right), float(line.Bottom)},
      AForeColor);
}

} // namespace zendrel
