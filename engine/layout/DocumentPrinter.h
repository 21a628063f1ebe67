// Lays a piece table out into a layout of its own, synchronously on the
// calling thread, apart from any view: the whole document for printing and
// the layout service, or the text of one text box or frame. The final pass
// marks bookmarks as exported.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class IdxBoxMeasurerProvider;
class TdxColumnCollection;
class TdxDocumentFormattingController;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxDocumentPrinterFormattingController;
class TdxGraphics;
class TdxPage;
class TdxPageCollection;
class TdxParagraphFinalFormatter;
class TdxPieceTable;
class TdxRow;
class TdxSection;

// Makes the surface a printer measures on and frees it afterwards.
class TdxDocumentPrinterController {
public:
  virtual ~TdxDocumentPrinterController() = default;
  virtual TdxGraphics* BeginFormat(TdxDocumentModel* ADocumentModel) = 0;
  virtual void EndFormat() = 0;
};

class TdxDocumentPrinter {
public:
  // No limit to the height reached.
  static constexpr int32_t UnlimitedHeight = 2147483647;

  explicit TdxDocumentPrinter(TdxDocumentModel* ADocumentModel);
  TdxDocumentPrinter(const TdxDocumentPrinter&) = delete;
  TdxDocumentPrinter& operator=(const TdxDocumentPrinter&) = delete;
  // Frees the controller; the layout goes too unless the caller took it.
  virtual ~TdxDocumentPrinter();

  // Formats the whole content with the printer controller's surface.
  void Format();
  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout.get(); }
  // Nil before formatting.
  TdxPageCollection* Pages() const;
  std::unique_ptr<TdxDocumentLayout> TakeDocumentLayout();

  // The frame being formatted; -1 for none.
  int32_t FFrameParagraphIndex = -1;
  // The section whose page-number format the content's page fields take
  // (the section of the page or footer holding a text box); nil for the
  // printer's own.
  TdxSection* FNumberingSection = nullptr;

protected:
  virtual TdxPieceTable* GetPieceTable() const;
  virtual TdxPage* GetPageNumberSource() const { return nullptr; }
  virtual std::unique_ptr<TdxDocumentLayout>
  CreateDocumentLayout(IdxBoxMeasurerProvider* AMeasurerProvider);
  virtual std::unique_ptr<TdxDocumentFormattingController>
  CreateFormattingController(TdxDocumentLayout* ADocumentLayout) = 0;
  // Nil: formatting needs no surface of its own.
  virtual std::unique_ptr<TdxDocumentPrinterController> CreatePrinterController() = 0;
  // What the layout measures through.
  virtual IdxBoxMeasurerProvider* CreateMeasurer(TdxGraphics* AGraphics, int32_t AMaxHeight) = 0;
  // Answers the height reached.
  virtual int32_t FormatContent(int32_t AMaxHeight);
  virtual void FormatFinal();
  virtual void FormatFinalPages(TdxParagraphFinalFormatter& AFormatter);
  // Measurer, layout, controller, content, final pass: the height reached,
  // at most AMaxHeight.
  int32_t FormatCore(TdxGraphics* AGraphics, int32_t AMaxHeight);
  TdxDocumentFormattingController* Controller() const { return FController.get(); }

  TdxDocumentModel* FDocumentModel;

private:
  std::unique_ptr<TdxDocumentLayout> FDocumentLayout;
  std::unique_ptr<TdxDocumentFormattingController> FController;
};

// One page, one area, columns of one location and size stacked below each
// other.
class TdxSimpleDocumentPrinter : public TdxDocumentPrinter {
public:
  using TdxDocumentPrinter::TdxDocumentPrinter;

  TPoint FColumnLocation;
  TSize FColumnSize;

  // Nil before formatting.
  TdxColumnCollection* Columns() const;
  // The height the content reaches: 0 for one empty paragraph.
  int32_t GetEffectiveHeight() const;

protected:
  std::unique_ptr<TdxDocumentFormattingController>
  CreateFormattingController(TdxDocumentLayout* ADocumentLayout) override;
  virtual std::unique_ptr<TdxDocumentPrinterFormattingController>
  CreateSimpleFormattingController(TdxDocumentLayout* ADocumentLayout, TdxPieceTable* APieceTable);
  virtual int32_t GetRowBottom(TdxRow* ARow) const;
  void FormatFinalPages(TdxParagraphFinalFormatter& AFormatter) override;
};

} // namespace zendrel
