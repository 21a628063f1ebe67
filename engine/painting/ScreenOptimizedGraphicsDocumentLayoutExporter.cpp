#include "engine/painting/ScreenOptimizedGraphicsDocumentLayoutExporter.h"

#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {

namespace {

// The error colour when no spell checker offers one.
constexpr TdxAlphaColor DefaultErrorColor = 0xFFFF0000;

} // namespace

// The painter and the document model are both used in the initialisers, so neither may be null.
// The inset is computed once from the painter's vertical resolution and does not follow later
// changes.
TdxScreenOptimizedGraphicsDocumentLayoutExporter::TdxScreenOptimizedGraphicsDocumentLayoutExporter(
    TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
    std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter, const TRect& ABounds,
    const TdxTextColors& ATextColors, float AScaleFactor)
    : TdxGraphicsDocumentLayoutExporter(ADocumentModel, APainter, std::move(AAdapter), ABounds,
                                        false, ATextColors),
      FPixel(
          ADocumentModel->LayoutUnitConverter()->PixelsToLayoutUnits(2, float(APainter->DpiY()))),
      FErrorWavyLinePen(APainter->GetPen(DefaultErrorColor)), FScaleFactor(AScaleFactor) {}

// Runs before the base destructor, while Painter() can still be called.
TdxScreenOptimizedGraphicsDocumentLayoutExporter::
    ~TdxScreenOptimizedGraphicsDocumentLayoutExporter() {
  Painter()->ReleasePen(std::move(FErrorWavyLinePen));
}

// The comparison is strict: a box exactly as high as the limit is still exported as text.
bool TdxScreenOptimizedGraphicsDocumentLayoutExporter::ShouldOptimizeBox(TdxBox* ABox) {
  return ABox->Bounds().Height() < MinReadableTextHeight();
}

// With an inset of 2, a box from 10 to 20 gives a bar from 12 to 18. The brush is created here
// rather than taken from the painter, so it is freed on return and needs no release.
void TdxScreenOptimizedGraphicsDocumentLayoutExporter::ExportBoxOptimized(TdxBox* ABox) {
  TRect bounds = ABox->Bounds();
  bounds.Top += FPixel;
  bounds.Bottom -= FPixel;
  // Very low boxes would vanish or turn inside out: 10 to 13 becomes 12 to 11. Such a bar is made
  // one unit high instead, here 12 to 13.
  if (bounds.Height() <= 0)
    bounds.Bottom = bounds.Top + 1;
  const TdxAlphaColor color = ApplyInactivePieceTableColor(
      ABox->GetActualForeColor(PieceTable(), TextColors(), CurrentBackColor()));
  std::unique_ptr<TdxGPBrush> brush = TdxGPBrush::CreateHatch50(color, 0);
  Painter()->FillRectangle(brush.get(), bounds);
}

void TdxScreenOptimizedGraphicsDocumentLayoutExporter::FinishExport() {
  Painter()->FinishPaint();
}

// Defines one override per box type. The base method is called by its qualified name, since a
// plain virtual call would come back to the same override and recurse.
#define ZENDREL_OPTIMIZED(Method, Type)                                                            \
  void TdxScreenOptimizedGraphicsDocumentLayoutExporter::Method(Type* ABox) {                      \
    if (ShouldOptimizeBox(ABox))                                                                   \
      ExportBoxOptimized(ABox);                                                                    \
    else                                                                                           \
      TdxGraphicsDocumentLayoutExporter::Method(ABox);                                             \
  }
ZENDREL_OPTIMIZED(ExportTextBox, TdxTextBox)
ZENDREL_OPTIMIZED(ExportLayoutDependentTextBox, TdxLayoutDependentTextBox)
ZENDREL_OPTIMIZED(ExportHyphenBox, TdxHyphenBox)
ZENDREL_OPTIMIZED(ExportSeparatorBox, TdxSeparatorBox)
ZENDREL_OPTIMIZED(ExportNumberingListBox, TdxNumberingListBox)
ZENDREL_OPTIMIZED(ExportLineNumberBox, TdxLineNumberBox)
#undef ZENDREL_OPTIMIZED

// Marks of unreadable text would only add noise to the bars.
void TdxScreenOptimizedGraphicsDocumentLayoutExporter::ExportParagraphMarkBox(
    TdxParagraphMarkBox* ABox) {
  if (!ShouldOptimizeBox(ABox))
    TdxGraphicsDocumentLayoutExporter::ExportParagraphMarkBox(ABox);
}

void TdxScreenOptimizedGraphicsDocumentLayoutExporter::ExportSpaceBox(TdxBox* ABox) {
  if (!ShouldOptimizeBox(ABox))
    TdxGraphicsDocumentLayoutExporter::ExportSpaceBox(ABox);
}

void TdxScreenOptimizedGraphicsDocumentLayoutExporter::ExportErrorBox(TdxErrorBox* AErrorBox) {
  const TRect& bounds = AErrorBox->ClipBounds();
  HorizontalLinePainter()->DrawWaveUnderline(
      TdxRectF{float(bounds.Left), float(bounds.Top), float(bounds.Right), float(bounds.Bottom)},
      FErrorWavyLinePen.get());
}

} // namespace zendrel
