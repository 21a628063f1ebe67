// Table borders and corners drawn through the recording painter: layout
// units are device pixels, model units are layout units.
#include "engine/painting/TableBorderPainter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/formatting/BorderInfo.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/painting/PatternLinePainter.h"
#include "engine/painting/RecordingPainter.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Construct.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"

namespace zendrel {
namespace {

using S = TdxBorderLineStyle;

// A border on the given sides of the cell, with the corners it is given.
class TTestBorder : public TdxTableBorderViewInfoBase {
public:
  // Keeps plain pointers and owns nothing, so the border and the corners have to outlive the view.
  // A null corner means that the border has none at that end.
  TTestBorder(const TdxBorderInfo* ABorder, TdxBorderTypes ATypes,
              TdxCornerViewInfoBase* AStart = nullptr, TdxCornerViewInfoBase* AEnd = nullptr)
      : FBorder(ABorder), FTypes(ATypes), FStart(AStart), FEnd(AEnd) {}
  const TdxBorderInfo* Border() const override { return FBorder; }
  TdxBorderTypes BorderType() const override { return FTypes; }
  TdxCornerViewInfoBase* StartCorner() const override { return FStart; }
  TdxCornerViewInfoBase* EndCorner() const override { return FEnd; }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const override { return FConverter; }
  // Left empty because the tests pass the cell rectangle to the exporter directly.
  TRect GetBounds(TdxTableViewInfo*) const override { return TRect{}; }

private:
  const TdxBorderInfo* FBorder;
  TdxBorderTypes FTypes;
  TdxCornerViewInfoBase* FStart;
  TdxCornerViewInfoBase* FEnd;
  TdxDocumentModelTwipsToLayoutTwipsConverter FConverter;
};

// Holds what the exporter needs for one test. The painter and the layout converter are declared
// before the line painters that point to them and therefore outlive them.
struct TBorders {
  TdxDocumentModelTwipsToLayoutTwipsConverter Converter;
  TdxDocumentLayoutUnitConverter LayoutConverter{TdxDocumentLayoutUnit::Pixel, 96};
  TdxRecordingPainter Painter;
  TdxRichEditHorizontalPatternLinePainter Horizontal{&Painter, &LayoutConverter};
  TdxRichEditVerticalPatternLinePainter Vertical{&Painter, &LayoutConverter};
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);

  // The caller has to keep the result alive while views or corners made from its raw pointer are
  // in use.
  static std::unique_ptr<TdxBorderInfo> Border(S AStyle, int32_t AWidth,
                                               TdxAlphaColor AColor = 0xFF000000) {
    auto border = std::make_unique<TdxBorderInfo>();
    border->SetStyle(AStyle);
    border->SetWidth(AWidth);
    border->SetColor(AColor);
    return border;
  }
  std::string Draw(const std::unique_ptr<TdxBorderInfo>& ABorder, TdxBorderTypes ATypes,
                   const TRect& ACell, TdxCornerViewInfoBase* AStart = nullptr) {
    return Draw(*ABorder, ATypes, ACell, AStart);
  }
  // Draws one border and returns its log. The log is cleared first, so repeated calls on the same
  // TBorders do not mix, while the view and the exporter live just for this call.
  std::string Draw(const TdxBorderInfo& ABorder, TdxBorderTypes ATypes, const TRect& ACell,
                   TdxCornerViewInfoBase* AStart = nullptr) {
    Painter.ClearLog();
    TTestBorder view(&ABorder, ATypes, AStart);
    TdxGraphicsDocumentLayoutExporterTableBorder record(&Painter, &Horizontal, &Vertical,
                                                        Model.get(), ACell);
    record.ExportTableBorder(&ABorder, ACell, Converter, &view);
    return Painter.Log();
  }
};

TEST(TableBorderPainterTest, BordersDrawTheirBands) {
  TBorders b;
  // The type bits are 1 for left, 2 for right, 4 for top and 8 for bottom. Without corners each
  // band starts at its edge and grows right or down: the top border of width 1 covers y 20 to 21,
  // and the bottom one of width 2 covers 60 to 62.
  const TRect cell{10, 20, 110, 60};
  const struct {
    const char* Name;
    S Style;
    int32_t Width;
    TdxAlphaColor Color;
    int32_t Types;
    const char* Log;
  } cases[] = {
      {"none draws nothing", S::None, 5, 0xFF000000, 4, ""},
      {"nil draws nothing", S::Nil, 5, 0xFF000000, 4, ""},
      {"single of width 0 is one unit", S::Single, 0, 0xFF000000, 4,
       "FillRectangle FF000000 10,20,110,21\n"},
      {"bottom side", S::Single, 2, 0xFF00FF00, 8, "FillRectangle FF00FF00 10,60,110,62\n"},
      {"an empty colour is black", S::Single, 1, 0, 4, "FillRectangle FF000000 10,20,110,21\n"},
      // 3 pixels: two 1-pixel lines with a 1-pixel gap.
      {"double", S::Double, 1, 0xFF000000, 4,
       "FillRectangle FF000000 10,20,110,21\nFillRectangle FF000000 10,22,110,23\n"},
      {"double on the right side", S::Double, 1, 0xFF000000, 2,
       "FillRectangle FF000000 110,20,111,60\nFillRectangle FF000000 112,20,113,60\n"},
      {"triple", S::Triple, 1, 0xFF000000, 1,
       "FillRectangle FF000000 10,20,11,60\nFillRectangle FF000000 12,20,13,60\n"
       "FillRectangle FF000000 14,20,15,60\n"},
  };
  // The width is that of a single line. Double at width 1 therefore takes 3 units and triple takes
  // 5, with the lines at offsets 0, 2 and 4.
  for (const auto& c : cases)
    EXPECT_EQ(b.Draw(TBorders::Border(c.Style, c.Width, c.Color), TdxBorderTypes(c.Types), cell),
              c.Log)
        << c.Name;
}

TEST(TableBorderPainterTest, PatternedBordersRunAlongTheMiddleOfTheirBand) {
  // A pixel is one layout unit here, so the 2-pixel dots divided by the pen width of 2 give the
  // logged dash of 1,1.
  TBorders b;
  // The band is 20..22: the dotted line runs at 21.
  EXPECT_EQ(b.Draw(TBorders::Border(S::Dotted, 2), TdxBorderTypes(4), {10, 20, 110, 60}),
            "DrawLine pen(FF000000 2 dash 1,1) 10,21 110,21\n");
}

TEST(TableBorderPainterTest, BordersStartAfterTheirCorners) {
  TBorders b;
  // Used for the border and for all four sides of the corner, so the corner is 3 units wide and 3
  // high. Half of 3 rounded up is 2, which puts the corner at x 48 to 51 and y 0 to 3 for a cell
  // edge at 50. The vertical border shares those x values and starts at y 3, the horizontal one
  // starts at x 51, and neither paints over the corner.
  const auto single = TBorders::Border(S::Single, 3);
  auto corner = TdxCornerViewInfoBase::CreateCorner(b.Converter, single.get(), single.get(),
                                                    single.get(), single.get(), 0);
  // A vertical border under a normal corner: half its width (rounded up)
  // left of the cell edge, below the corner.
  EXPECT_EQ(b.Draw(single, TdxBorderTypes(1), {50, 0, 150, 100}, corner.get()),
            "FillRectangle FF000000 48,3,51,100\n");
  // A horizontal one: right of it.
  EXPECT_EQ(b.Draw(single, TdxBorderTypes(4), {50, 0, 150, 100}, corner.get()),
            "FillRectangle FF000000 51,0,150,3\n");
}

TEST(TableBorderPainterTest, CornersFillTheirPatternCells) {
  TBorders b;
  const auto dblBorder = TBorders::Border(S::Double, 1);
  const TdxBorderInfo* dbl = dblBorder.get();
  // Made without a cell, since a corner takes its position from the arguments of the export call.
  TdxGraphicsDocumentLayoutExporterTableBorder record(&b.Painter, &b.Horizontal, &b.Vertical,
                                                      b.Model.get());
  auto four = TdxCornerViewInfoBase::CreateCorner(b.Converter, dbl, dbl, dbl, dbl, 0);
  // The corner of four double borders is a 3 x 3 grid of unit cells. It starts at x 10 - 2 = 8 and
  // at y 10, and its four outer cells are filled, leaving the middle row and column open where the
  // gaps between the lines meet.
  record.ExportTableBorderCorner(four.get(), 10, 10);
  EXPECT_EQ(b.Painter.Log(),
            "FillRectangle FF000000 8,10,9,11\nFillRectangle FF000000 10,10,11,11\n"
            "FillRectangle FF000000 8,12,9,13\nFillRectangle FF000000 10,12,11,13\n");
  // Without this the four fills above would still be in the log and the empty comparison would
  // fail.
  b.Painter.ClearLog();
  // Null borders on all sides still give a corner object that can be exported; it just draws
  // nothing.
  auto none =
      TdxCornerViewInfoBase::CreateCorner(b.Converter, nullptr, nullptr, nullptr, nullptr, 0);
  record.ExportTableBorderCorner(none.get(), 10, 10);
  EXPECT_EQ(b.Painter.Log(), "");
}

} // namespace
} // namespace zendrel
