// The border width combo of the borders and table style dialogs: nine
// widths, each drawn as a sample of the current line style and colour with
// the table border painters the document views and exporters use, so a
// sample looks like the border in the document.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QtWidgets/QComboBox>

#include "platform/core/Types.h"

namespace zendrel {

class Bitmap;
class TdxBorderInfo;
class TdxDocumentModelUnitConverter;
class TdxGraphics;
enum class TdxBorderLineStyle : uint8_t;

// The widths offered, in points.
extern const float BorderLineWeights[9];

class TdxBorderLineWeightPainter {
public:
  // The border centred in ABounds, clipped 2 pixels inside it: wave styles
  // as their underline patterns, the others through the table border
  // painters at twelve times the height, scaled back, so a hairline keeps a
  // twelfth of a pixel. The caller paints the background.
  static void DrawBorderLineItem(const TdxBorderInfo& ABorder, TdxGraphics* AGraphics,
                                 const TRect& ABounds, TdxDocumentModelUnitConverter& AConverter);
  // ABounds filled with ABackColor, then the border.
  static void DrawBorderLineSample(const TdxBorderInfo& ABorder, TdxGraphics* AGraphics,
                                   const TRect& ABounds, TdxAlphaColor ABackColor,
                                   TdxDocumentModelUnitConverter& AConverter);
};

// Items: the width in model units, its text ("0.25  pt") and its sample.
class TdxBorderLineWeightComboBox : public QComboBox {
public:
  static constexpr int SampleWidth = 48;
  static constexpr int SampleHeight = 16;

  explicit TdxBorderLineWeightComboBox(QWidget* AParent = nullptr);
  ~TdxBorderLineWeightComboBox() override;

  // Rebuilds the items for a style and colour.
  void PopulateItems(TdxBorderLineStyle AStyle, TdxAlphaColor AColor,
                     TdxDocumentModelUnitConverter& AConverter, std::span<const float> AWeights);
  // The selected item's width; nothing without a selection.
  std::optional<int32_t> Value() const;
  // Selects the item of that width; another width selects nothing.
  void SetValue(std::optional<int32_t> AWidth);
  const Bitmap& Sample(int AIndex) const { return *FSamples.at(static_cast<size_t>(AIndex)); }

private:
  std::vector<std::unique_ptr<Bitmap>> FSamples;
};

} // namespace zendrel
