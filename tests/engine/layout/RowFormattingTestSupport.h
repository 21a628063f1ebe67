// Rows made by hand from the character pass's boxes of the fake fonts, and a
// final formatter over them. 11 pt text in 1/300 inch has an ascent of 37
// and a descent of 9.
#pragma once

#include <memory>
#include <vector>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/Row.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {

struct RowFormattingModel : MeasuringModel {
  IntfPtr<TdxExplicitBoxMeasurerProvider> Provider{new TdxExplicitBoxMeasurerProvider(&Measurer)};
  std::unique_ptr<TdxDocumentLayout> Layout =
      std::make_unique<TdxDocumentLayout>(Model.get(), Provider.Get());
  TdxParagraphFinalFormatter Formatter{Layout.get()};

  RowFormattingModel() { Measurer.SetPieceTable(PieceTable()); }

  // A row at ATop holding the paragraph's boxes AFirst..ALast (all when
  // ALast is -1), as tall as AHeight.
  RefPtr<TdxRow> MakeRow(TdxSimpleParagraph* AParagraph, int32_t ATop, int32_t AHeight,
                         int32_t AFirst = 0, int32_t ALast = -1) {
    TdxParagraphBoxCollection* boxes = Format(AParagraph);
    RefPtr<TdxRow> row(new TdxRow());
    row->SetParagraph(AParagraph);
    row->SetBounds(TRect{0, ATop, 1000, ATop + AHeight});
    if (ALast < 0)
      ALast = boxes->Count() - 1;
    int32_t x = 0;
    for (int32_t i = AFirst; i <= ALast; ++i) {
      TdxBox* box = (*boxes)[i];
      const int32_t width = box->Bounds().Width();
      box->SetBounds(TRect{x, 0, x + width, box->Bounds().Height()});
      x += width;
      row->Boxes()->Add(box);
    }
    return row;
  }
};

} // namespace zendrel::test
