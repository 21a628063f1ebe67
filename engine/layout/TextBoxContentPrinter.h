// Lays the text of a text box or a paragraph frame out on its own: one page,
// one area and columns of the box's width stacked below each other, so that
// text taller than the box continues directly beneath it and never on a
// second page.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentPrinter.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxBoxMeasurerProvider;
class TdxBoxMeasurer;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxPage;
class TdxPieceTable;
class TdxRow;
class TdxTextBoxContentType;

// Keeps all content on one page.
class TdxPrintPageController : public TdxPageController {
public:
  using TdxPageController::TdxPageController;
  bool CompleteCurrentPageFormatting() override;
  TdxPage* GetNextPage(bool AKeepFloatingObjects) override;
  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override;
  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) override;
};

// Formats its own piece table; the objects of the text stay with it.
class TdxTextBoxPrintPageController : public TdxPrintPageController {
public:
  TdxTextBoxPrintPageController(ConstructKey AKey, TdxDocumentLayout* ADocumentLayout,
                                TdxPieceTable* APieceTable);
  TdxPieceTable* GetPieceTable() const override { return FPieceTable; }
  bool AppendFloatingObjectsToPage(TdxPage* APage, bool ADocumentEnded) override;

private:
  TdxPieceTable* FPieceTable;
};

// Keeps all content in one page area.
class TdxPrintPageAreController : public TdxPageAreaController {
public:
  using TdxPageAreaController::TdxPageAreaController;
  TdxCompleteFormattingResult CompleteCurrentAreaFormatting() override;
  TdxPageArea* GetNextPageArea(bool AKeepFloatingObjects) override;
};

// Columns at one location and of one size, each new one below the last row
// of the one before.
class TdxPrintColumnController : public TdxColumnController {
public:
  using TdxColumnController::TdxColumnController;
  const TPoint& ColumnLocation() const { return FColumnLocation; }
  void SetColumnLocation(const TPoint& AValue) { FColumnLocation = AValue; }
  const TSize& ColumnSize() const { return FColumnSize; }
  void SetColumnSize(const TSize& AValue) { FColumnSize = AValue; }
  TdxColumn* GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) override;
  TdxColumn* GetNextColumnCore(TdxColumn* AColumn) override;
  TRect CalculateColumnBoundsCore(int32_t AColumnIndex) override;
  // The page's (client) bounds grown to hold the stacked columns.
  TRect GetCurrentPageBounds(TdxPage* APage) override;
  TRect GetCurrentPageClientBounds(TdxPage* APage) override;

private:
  TRect ColumnsUnion(const TRect& ABounds) const;

  TPoint FColumnLocation;
  TSize FColumnSize;
};

class TdxDocumentPrinterFormattingController : public TdxDocumentFormattingController {
public:
  using TdxDocumentFormattingController::TdxDocumentFormattingController;
  TPoint ColumnLocation() const;
  // A new value resets the controller; an equal one does nothing.
  void SetColumnLocation(const TPoint& AValue);
  TSize ColumnSize() const;
  void SetColumnSize(const TSize& AValue);

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override;
  std::unique_ptr<TdxPageAreaController> CreatePageAreaController() override;
  RefPtr<TdxColumnController> CreateColumnController() override;
  std::unique_ptr<TdxRowsController> CreateRowController() override;
  TdxPrintColumnController* PrintColumns() const;
};

class TdxTextBoxDocumentPrinterFormattingController
    : public TdxDocumentPrinterFormattingController {
public:
  using TdxDocumentPrinterFormattingController::TdxDocumentPrinterFormattingController;

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override;
};

// Formats the piece table of a text box (or of a frame's paragraphs) with
// the measurer of the formatting that holds the box, switched to the box's
// piece table while it runs; a PAGE field shows the number of the page
// that holds the box.
class TdxTextBoxFloatingObjectContentPrinter : public TdxSimpleDocumentPrinter {
public:
  TdxTextBoxFloatingObjectContentPrinter(TdxTextBoxContentType* ATextBoxContentType,
                                         TdxPage* APageNumberSource,
                                         IdxBoxMeasurerProvider* AMeasurerProvider);

  // Answers the bottom of the formatted text, at most AMaxHeight.
  int32_t Format(int32_t AMaxHeight);

protected:
  TdxPieceTable* GetPieceTable() const override;
  TdxPage* GetPageNumberSource() const override { return FPageNumberSource; }
  std::unique_ptr<TdxDocumentPrinterController> CreatePrinterController() override {
    return nullptr;
  }
  IdxBoxMeasurerProvider* CreateMeasurer(TdxGraphics*, int32_t) override {
    return FMeasurerProvider;
  }
  std::unique_ptr<TdxDocumentPrinterFormattingController>
  CreateSimpleFormattingController(TdxDocumentLayout* ADocumentLayout,
                                   TdxPieceTable* APieceTable) override;

private:
  TdxTextBoxContentType* FTextBoxContentType;
  TdxPage* FPageNumberSource;
  IdxBoxMeasurerProvider* FMeasurerProvider;
};

} // namespace zendrel
