// The table tags of the HTML reader: table, tr, td, th and caption build
// model tables through the reader's tables helper; tbody, thead and tfoot
// add nothing. The CSS border handlers use the cell tag's border readers.
#pragma once

#include <cstdint>

#include "formats/html/TagBase.h"

namespace zendrel {

class TdxTableCell;
class TdxTableRow;

class TdxTableTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool IsBlock() const override { return true; }
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  // Width, alignment, spacing, margins, background and borders of the CSS.
  void ApplyCssRecords(TdxCssProperties& AProperties,
                       const TdxHtmlRelativeSize& ARelative) override;
  // The table is made, unless it stands right inside another table; one
  // right inside a row gets a cell of its own.
  void OpenTagProcessCore() override;
  void BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) override;
  // A close of the table closes its open rows and cells.
  void DeleteOldOpenTag() override;

  const TdxHtmlTableProperties& TableProperties() const { return FTableProperties; }
  bool TableCreated() const { return FTableCreated; }

private:
  TdxTableCell* FindParentCell();

  TdxHtmlTableProperties FTableProperties;
  bool FTableCreated = false;
};

class TdxTrTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool IsBlock() const override { return true; }
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  void ApplyCssRecords(TdxCssProperties& AProperties,
                       const TdxHtmlRelativeSize& ARelative) override;
  void OpenTagProcessCore() override;
  // A new row closes the open cells and the row before it.
  void DeleteOldOpenTag() override;

  TdxHtmlTableRowProperties& RowProperties() { return FRowProperties; }

private:
  TdxHtmlTableRowProperties FRowProperties;
};

// td, th and caption: a cell over the paragraphs of its content.
class TdxTableCellTag : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  bool IsBlock() const override { return true; }
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
  void OpenTagProcessCore() override;
  void BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) override;

protected:
  // The cell appended to the table's last row; nil when none is made.
  virtual TdxTableCell* CreateTableCell() = 0;
  // After the cell's paragraphs are bound, with the open tag of the cell.
  virtual void CellClosed(TdxTableCellTag& AOpenTag);
  bool TablesDisabled() const;

  int32_t FStartParagraphIndex = -1;
  bool FCellCreated = false;
};

class TdxTdTag : public TdxTableCellTag {
public:
  using TdxTableCellTag::TdxTableCellTag;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
  // Width, background, vertical alignment, borders and padding of the CSS.
  void ApplyCssRecords(TdxCssProperties& AProperties,
                       const TdxHtmlRelativeSize& ARelative) override;
  // A new cell closes the open cell of its row.
  void DeleteOldOpenTag() override;
  // A close never reaches a cell outside the innermost row.
  int32_t GetStartIndexAllowedSearchScope() const override;

  // Sets the side's width when AValue reads as a border width.
  static bool ImportBorderWidth(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                TdxHtmlBorderProperty& ABorder);
  // Sets the side's colour when AValue reads as a colour.
  static bool ImportBorderColor(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                TdxHtmlBorderProperty& ABorder);

protected:
  TdxTableCell* CreateTableCell() override;
  void CellClosed(TdxTableCellTag& AOpenTag) override;

private:
  // The cell's own values, then the row's and the table's where it has
  // none.
  void InitializeCellProperties(TdxTableCell* ACell);
  void RaiseRowHeight(TdxTableCell* ACell) const;

  int32_t FRowSpan = 1;
  int32_t FColumnSpan = 1;
  TdxHtmlWidthUnit FWidth;
  // In model units; -1 when the cell sets none.
  int32_t FHeight = -1;
  bool FNoWrap = false;
  bool FUseVerticalAlignment = false;
  TdxVerticalAlignment FVerticalAlignment{};
  bool FUseBackColor = false;
  TdxAlphaColor FBackColor = 0;
  bool FUseBorderColor = false;
  TdxAlphaColor FBorderColor = 0;
  TdxHtmlBordersProperties FCssBorders;
  // The cell's padding (its margins) by its style, top, left, right,
  // bottom; a side of type Nil is not set and takes the table's.
  TdxHtmlWidthUnit FCssMargins[4];
};

// A header cell: bold and centred, whatever its align says.
class TdxThTag : public TdxTdTag {
public:
  using TdxTdTag::TdxTdTag;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;
};

// A cell of its own row above the table's rows, spanning the first row's
// columns.
class TdxCaptionTag : public TdxTableCellTag {
public:
  using TdxTableCellTag::TdxTableCellTag;
  void ApplyTagProperties(TdxHtmlFormattingState& AState) override;

protected:
  TdxTableCell* CreateTableCell() override;
};

class TBodyTag final : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
};

class THeadTag final : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
};

class TFootTag final : public TdxTagBase {
public:
  using TdxTagBase::TdxTagBase;
  TBackgroundTarget BackgroundTarget() const override { return TBackgroundTarget::None; }
};

} // namespace zendrel
