// The exporter every view paints with: text too low to read on screen
// becomes a shaded bar, spelling errors get a wavy line, and each export
// ends by finishing the paint. The variant without line numbers leaves
// them out.
#pragma once

#include <memory>

#include "engine/painting/GraphicsDocumentLayoutExporter.h"

namespace zendrel {

class TdxGPColorPen;

class TdxScreenOptimizedGraphicsDocumentLayoutExporter : public TdxGraphicsDocumentLayoutExporter {
public:
  TdxScreenOptimizedGraphicsDocumentLayoutExporter(
      TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
      std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter, const TRect& ABounds,
      const TdxTextColors& ATextColors, float AScaleFactor);
  ~TdxScreenOptimizedGraphicsDocumentLayoutExporter() override;

  float ScaleFactor() const { return FScaleFactor; }
  // Two device pixels in layout units.
  int32_t Pixel() const { return FPixel; }

  // Lower than MinReadableTextHeight.
  bool ShouldOptimizeBox(TdxBox* ABox);
  // A bar of 50 % hatching in the text colour, inset two pixels top and
  // bottom.
  void ExportBoxOptimized(TdxBox* ABox);

  void FinishExport() override;
  void ExportTextBox(TdxTextBox* ABox) override;
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) override;
  void ExportHyphenBox(TdxHyphenBox* ABox) override;
  void ExportSeparatorBox(TdxSeparatorBox* ABox) override;
  void ExportNumberingListBox(TdxNumberingListBox* ABox) override;
  void ExportLineNumberBox(TdxLineNumberBox* ABox) override;
  void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) override;
  void ExportSpaceBox(TdxBox* ABox) override;
  // A wave in the spell checker's colour; red without a checker.
  void ExportErrorBox(TdxErrorBox* AErrorBox) override;

private:
  int32_t FPixel;
  std::unique_ptr<TdxGPColorPen> FErrorWavyLinePen;
  float FScaleFactor;
};

class TdxScreenOptimizedGraphicsDocumentLayoutExporterNoLineNumbers
    : public TdxScreenOptimizedGraphicsDocumentLayoutExporter {
public:
  using TdxScreenOptimizedGraphicsDocumentLayoutExporter::
      TdxScreenOptimizedGraphicsDocumentLayoutExporter;
  void ExportLineNumberBox(TdxLineNumberBox*) override {}
};

} // namespace zendrel
