// How spaces, tabs, line breaks, separators, paragraph and section marks
// and page and column breaks are shown: as marks when formatting marks are
// on, else not at all unless the document's visibility options make a kind
// visible. Breaks show as a labelled dotted line across the row.
#pragma once

#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxColumnBreakBox;
class TdxDocumentModel;
class TdxFormattingMarkVisibilityOptions;
class TdxGraphicsDocumentLayoutExporter;
class TdxLineBreakBox;
class TdxNumberingListBox;
class TdxPageBreakBox;
class TdxParagraphMarkBox;
class TdxSectionMarkBox;
class TdxSeparatorBox;
class TdxSimplePieceTable;
class TdxTabSpaceBox;

class TdxGraphicsDocumentLayoutExporterWhitespaceStrategy {
public:
  explicit TdxGraphicsDocumentLayoutExporterWhitespaceStrategy(
      TdxGraphicsDocumentLayoutExporter* AExporter)
      : FExporter(AExporter) {}
  virtual ~TdxGraphicsDocumentLayoutExporterWhitespaceStrategy() = default;

  TdxGraphicsDocumentLayoutExporter* Exporter() const { return FExporter; }

  virtual void ExportSpaceBox(TdxBox* ABox) = 0;
  virtual void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) = 0;
  virtual void ExportSectionMarkBox(TdxSectionMarkBox* ABox) = 0;
  virtual void ExportColumnBreakBox(TdxColumnBreakBox* ABox) = 0;
  virtual void ExportPageBreakBox(TdxPageBreakBox* ABox) = 0;
  virtual void ExportTabSpaceBox(TdxTabSpaceBox* ABox) = 0;
  virtual void ExportLineBreakBox(TdxLineBreakBox* ABox) = 0;
  virtual void ExportSeparatorBox(TdxSeparatorBox* ABox) = 0;
  virtual void ExportNumberingListBoxSeparator(TdxNumberingListBox* ABox) = 0;

private:
  TdxGraphicsDocumentLayoutExporter* FExporter;
};

class TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy
    : public TdxGraphicsDocumentLayoutExporterWhitespaceStrategy {
public:
  using TdxGraphicsDocumentLayoutExporterWhitespaceStrategy::
      TdxGraphicsDocumentLayoutExporterWhitespaceStrategy;

  // Middle dots spread over the box.
  void ExportSpaceBox(TdxBox* ABox) override;
  // A pilcrow; the currency sign at the end of a table cell.
  void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) override;
  void ExportSectionMarkBox(TdxSectionMarkBox* ABox) override;
  void ExportColumnBreakBox(TdxColumnBreakBox* ABox) override;
  void ExportPageBreakBox(TdxPageBreakBox* ABox) override;
  void ExportTabSpaceBox(TdxTabSpaceBox* ABox) override;
  void ExportLineBreakBox(TdxLineBreakBox* ABox) override;
  void ExportSeparatorBox(TdxSeparatorBox* ABox) override;
  void ExportNumberingListBoxSeparator(TdxNumberingListBox* ABox) override;

private:
  // The break mark of class T over the box narrowed to the current row.
  template <class T>
  void ExportBreakMark(TdxBox* ABox);
};

class TdxGraphicsDocumentLayoutExporterHideWhitespaceStrategy
    : public TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy {
public:
  using TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::
      TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy;

  TdxFormattingMarkVisibilityOptions* FormattingMarkVisibility() const;

  void ExportSpaceBox(TdxBox* ABox) override;
  void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) override;
  void ExportSectionMarkBox(TdxSectionMarkBox*) override {}
  void ExportColumnBreakBox(TdxColumnBreakBox*) override {}
  void ExportPageBreakBox(TdxPageBreakBox*) override {}
  void ExportTabSpaceBox(TdxTabSpaceBox* ABox) override;
  void ExportLineBreakBox(TdxLineBreakBox*) override {}
  void ExportSeparatorBox(TdxSeparatorBox* ABox) override;
};

// ---- Break marks --------------------------------------------------------------------

// A label centred on a dotted line across the break's bounds; only the line
// when the label does not fit.
class TdxMarkBoxExporterBase {
public:
  explicit TdxMarkBoxExporterBase(TdxGraphicsDocumentLayoutExporter* AExporter)
      : FExporter(AExporter) {}
  virtual ~TdxMarkBoxExporterBase() = default;

  TdxGraphicsDocumentLayoutExporter* Exporter() const { return FExporter; }
  TdxDocumentModel* DocumentModel() const;
  TdxSimplePieceTable* PieceTable() const;

  virtual String Text() const = 0;
  virtual void DrawLine(const TdxRectF& ABounds, TdxAlphaColor AColor) = 0;

  void Export(TdxBox* ABox, const TRect& ABoxBounds);

protected:
  void DrawPatternLine(const TdxRectF& ABounds, TdxAlphaColor AColor,
                       const std::vector<float>& APattern);

private:
  int32_t FPaddingsWidth = 0;
  int32_t FSpacingWidth = 0;
  TdxGraphicsDocumentLayoutExporter* FExporter;
};

class TdxColumnBreakMarkBoxExporter : public TdxMarkBoxExporterBase {
public:
  using TdxMarkBoxExporterBase::TdxMarkBoxExporterBase;
  String Text() const override { return u"Column Break"; }
  void DrawLine(const TdxRectF& ABounds, TdxAlphaColor AColor) override;
};

class TdxPageBreakMarkBoxExporter : public TdxMarkBoxExporterBase {
public:
  using TdxMarkBoxExporterBase::TdxMarkBoxExporterBase;
  String Text() const override { return u"Page Break"; }
  void DrawLine(const TdxRectF& ABounds, TdxAlphaColor AColor) override;
};

// Two dotted lines, 3 layout units above and below the middle.
class TdxSectionBreakMarkBoxExporter : public TdxMarkBoxExporterBase {
public:
  using TdxMarkBoxExporterBase::TdxMarkBoxExporterBase;
  String Text() const override { return u"Section Break"; }
  void DrawLine(const TdxRectF& ABounds, TdxAlphaColor AColor) override;
};

} // namespace zendrel
