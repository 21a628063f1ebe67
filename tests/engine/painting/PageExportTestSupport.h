// Pages built by hand for the exporter tests, the goldens and the
// benchmarks: a model measured with the fake fonts, page areas with one
// column each, and rows holding the boxes the character pass makes of a
// paragraph, laid left to right.
#pragma once

#include <memory>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {

// TModel measures with the fake fonts by default; the goldens take a model
// with the installed fonts.
template <class TModel = FakeFontsModel>
struct PageExportFixtureT {
  bool Registered = RegisterLayoutBoxes();
  std::unique_ptr<TModel> OwnModel = Construct<TModel>(96.0f, 96.0f);
  TdxGdiBoxMeasurer Measurer{OwnModel.get(), nullptr};
  RefPtr<TdxBox> PageHolder{new TdxPage()};
  TdxPage* Page = static_cast<TdxPage*>(PageHolder.Get());

  PageExportFixtureT() { Page->SetBounds(TRect{0, 0, 800, 1100}); }

  TModel* Model() const { return OwnModel.get(); }
  TdxPieceTable* Main() const { return OwnModel->MainPieceTable(); }
  TdxSection* Section() const { return static_cast<TdxSection*>((*Model()->Sections())[0]); }

  TdxPieceTable* AddHeader() {
    Section()->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
    return static_cast<TdxPieceTable*>(Section()->InnerOddPageHeader()->PieceTable());
  }
  TdxPieceTable* AddFooter() {
    Section()->Footers()->Add(TdxRichEditHeaderFooterType::Odd);
    return static_cast<TdxPieceTable*>(Section()->InnerOddPageFooter()->PieceTable());
  }

  // A page area over ABounds with one column of the same bounds, put on
  // the page by AAttach (as a main area by default).
  template <class TArea = TdxPageArea>
  TdxColumn* MakeArea(TdxContentTypeBase* AContent, const TRect& ABounds,
                      void (*AAttach)(TdxPage*, TArea*) = nullptr) {
    RefPtr<TdxBox> area(new TArea(AContent, Section()));
    area->SetBounds(ABounds);
    RefPtr<TdxBox> column(new TdxColumn());
    column->SetBounds(ABounds);
    static_cast<TArea*>(area.Get())->Columns()->Add(column.Get());
    if (AAttach)
      AAttach(Page, static_cast<TArea*>(area.Get()));
    else
      Page->Areas()->Add(area.Get());
    return static_cast<TdxColumn*>(column.Get());
  }
  TdxColumn* AddMainArea(const TRect& ABounds) { return MakeArea(Main()->ContentType(), ABounds); }
  TdxColumn* AddHeaderArea(TdxPieceTable* AHeader, const TRect& ABounds) {
    return MakeArea<TdxHeaderPageArea>(
        AHeader->ContentType(), ABounds,
        [](TdxPage* APage, TdxHeaderPageArea* AArea) { APage->SetHeader(AArea); });
  }
  TdxColumn* AddFooterArea(TdxPieceTable* AFooter, const TRect& ABounds) {
    return MakeArea<TdxFooterPageArea>(
        AFooter->ContentType(), ABounds,
        [](TdxPage* APage, TdxFooterPageArea* AArea) { APage->SetFooter(AArea); });
  }

  // One row of the boxes of paragraph AParagraphIndex from (ALeft, ATop).
  TdxRow* AddRow(TdxColumn* AColumn, TdxPieceTable* APieceTable, int32_t AParagraphIndex,
                 int32_t ALeft, int32_t ATop) {
    auto paragraph =
        static_cast<TdxSimpleParagraph*>(APieceTable->Paragraphs()->GetItem(AParagraphIndex));
    Measurer.SetPieceTable(APieceTable);
    TdxParagraphCharacterFormatter::FormatParagraph(paragraph, APieceTable, &Measurer);
    Measurer.SetPieceTable(Main());
    auto boxes = static_cast<TdxParagraphBoxCollection*>(paragraph->BoxCollection());
    RefPtr<TdxBox> holder(new TdxRow());
    auto row = static_cast<TdxRow*>(holder.Get());
    row->SetParagraph(paragraph);
    int32_t x = ALeft;
    int32_t height = 0;
    for (int32_t i = 0; i < boxes->Count(); ++i) {
      TdxBox* box = (*boxes)[i];
      const int32_t width = box->Bounds().Width();
      height = std::max(height, box->Bounds().Height());
      box->SetBounds(TRect{x, ATop, x + width, ATop + box->Bounds().Height()});
      row->Boxes()->Add(box);
      x += width;
    }
    row->SetBounds(TRect{ALeft, ATop, x, ATop + height});
    AColumn->Rows()->Add(row);
    return row;
  }

  // A floating object box of the anchor over ABounds, behind the text or
  // in front of it.
  TdxFloatingObjectBox* AddObject(TdxPieceTable* APieceTable, TdxFloatingObjectAnchorRun* AAnchor,
                                  const TRect& ABounds, bool ABehind) {
    RefPtr<TdxBox> holder(new TdxFloatingObjectBox());
    auto box = static_cast<TdxFloatingObjectBox*>(holder.Get());
    box->SetPieceTable(APieceTable);
    box->SetStartPos(TdxFormatterPosition::Create(APieceTable->Runs()->IndexOf(AAnchor), 0, 0));
    box->SetBounds(ABounds);
    box->SetContentBounds(ABounds);
    box->SetActualSizeBounds(ABounds);
    (ABehind ? Page->BackgroundFloatingObjects() : Page->ForegroundFloatingObjects())->Add(box);
    return box;
  }

  TdxFloatingObjectAnchorRun* InsertAnchor(TdxPieceTable* APieceTable, int32_t ALogPosition) {
    Model()->BeginUpdate();
    TdxFloatingObjectAnchorRun* anchor = APieceTable->InsertFloatingObjectAnchor(ALogPosition);
    Model()->EndUpdate();
    return anchor;
  }

  // A text box holding AText anchored at ALogPosition of the main text; its
  // layout has one page with one row of the text over AContentBounds.
  TdxFloatingObjectBox* AddTextBox(int32_t ALogPosition, const String& AText,
                                   const TRect& AContentBounds) {
    TdxTextBoxContentType* textBox = TdxTextBoxContentType::Create(Model());
    auto boxTable = static_cast<TdxPieceTable*>(textBox->PieceTable());
    boxTable->InsertText(0, AText, false);
    TdxFloatingObjectAnchorRun* anchor = InsertAnchor(Main(), ALogPosition);
    Model()->BeginUpdate();
    anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, textBox));
    Model()->EndUpdate();
    TdxFloatingObjectBox* box = AddObject(Main(), anchor, AContentBounds, false);
    auto layout = std::make_unique<TdxDocumentLayout>(Model(), nullptr);
    RefPtr<TdxBox> page(new TdxPage());
    page->SetBounds(AContentBounds);
    layout->Pages()->Add(page.Get());
    TdxPage* saved = Page;
    Page = static_cast<TdxPage*>(page.Get());
    TdxColumn* column = this->MakeArea(textBox, AContentBounds);
    AddRow(column, boxTable, 0, AContentBounds.Left, AContentBounds.Top);
    Page = saved;
    box->SetDocumentLayout(std::move(layout));
    return box;
  }
};

using PageExportFixture = PageExportFixtureT<>;

} // namespace zendrel::test
