// The table objects of a piece table: a table is a range of its paragraphs,
// made of rows of cells, each cell covering a paragraph range of its own. A
// nested table lies inside one cell of its parent table. The piece table
// owns its tables and frees them when it is cleared.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/model/CustomTable.h"
#include "engine/tables/TableCellIndexShift.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableGrid.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBorderBase;
class TdxCharacterProperties;
class TdxCustomDocumentModel;
class TdxMarginUnitBase;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxMergedTableCellProperties;
class TdxMergedTableProperties;
class TdxMergedTableRowProperties;
class TdxObtainAffectedRangeEventArgs;
class TdxParagraphProperties;
class TdxTableBorderAccessor;
class TdxTableCellStyle;
class TdxTableStyle;
class TdxCellSpacing;
class TdxPreferredWidth;
class TdxRowHeight;
class TdxTableIndent;
class TdxWidthAfter;
class TdxWidthBefore;
enum class TdxRichEditUsedParagraphFormattingOption : uint8_t;
class TdxPieceTable;
class TdxTable;
class TdxTableCell;
class TdxTableProperties;
class TdxTableRow;
class TdxTableRowProperties;

struct TdxWidthsContentInfo {
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  friend bool operator==(const TdxWidthsContentInfo&, const TdxWidthsContentInfo&) = default;
};

struct TdxTableCellLayoutProperties {
  int32_t ColumnSpan = 0;
  TdxWidthsContentInfo ContainerWidthsInfo;
  TdxWidthsContentInfo ContentWidthsInfo;
};

struct TdxTableRowLayoutProperties {
  int32_t GridBefore = 0;
  int32_t GridAfter = 0;
};

// Lists that only refer to their rows and cells.
using TdxTableCellList = std::vector<TdxTableCell*>;

class TdxTableRowList : public std::vector<TdxTableRow*> {
public:
  bool Contains(const TdxTableRow* ARow) const;
  TdxTableRow* GetItem(int32_t AIndex) const { return (*this)[static_cast<size_t>(AIndex)]; }
};

class TdxTableCell : public TdxCustomTableCell, public IdxCellPropertiesOwner {
public:
  explicit TdxTableCell(TdxTableRow* ARow);
  ~TdxTableCell() override;

  TdxTableRow* Row() const { return FRow; }
  void SetRow(TdxTableRow* AValue) { FRow = AValue; }
  TdxTable* Table() const;
  TdxPieceTable* PieceTable() const;
  TdxCustomDocumentModel* DocumentModel() const;
  TdxTableCellProperties* Properties() const { return FProperties.get(); }
  TdxTableCellLayoutProperties& LayoutProperties() { return FLayoutProperties; }
  int32_t StyleIndex() const { return FStyleIndex; }

  // Both inclusive; -1 until the cells manager registers the cell.
  int32_t StartParagraphIndex() const { return FStartParagraphIndex + PendingShift(); }
  void SetStartParagraphIndex(int32_t AValue);
  int32_t EndParagraphIndex() const { return FEndParagraphIndex + PendingShift(); }
  void SetEndParagraphIndex(int32_t AValue) { FEndParagraphIndex = AValue - PendingShift(); }
  // The registering cells manager's shift, or nil when the cell leaves it;
  // the indexes keep their values.
  void SetIndexShift(const TdxTableCellIndexShift* AShift);
  // Takes the side of the shift's From the cell's first paragraph is on,
  // after From moved.
  void UpdateIndexShift() { SetStartParagraphIndex(StartParagraphIndex()); }

  int32_t IndexInRow() const { return GetIndexCore(); }
  int32_t RowIndex() const;
  bool IsFirstCellInRow() const;
  bool IsLastCellInRow() const;
  bool IsFirstRow() const;
  bool IsLastRow() const;
  bool IsFirstCellInTable() const { return IsFirstRow() && IsFirstCellInRow(); }
  bool IsLastCellInTable() const { return IsLastRow() && IsLastCellInRow(); }
  // Across rows; nil at the table's ends.
  TdxTableCell* Next() const;
  TdxTableCell* Previous() const;
  TdxTableCell* NextCellInRow() const;

  // Only the cell's own properties: these two never resolve through styles.
  int32_t ColumnSpan() const;
  void SetColumnSpan(int32_t AValue);
  TdxMergingState VerticalMerging() const;
  void SetVerticalMerging(TdxMergingState AValue);

  bool IsContinueVerticalMerging() const override;
  int32_t GetEndParagraphIndexCore() const override { return EndParagraphIndex(); }
  int32_t GetIndexCore() const override;
  TdxCustomTableRow* GetRowCore() const override;
  TdxCustomTable* GetTableCore() const override;

  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override;

  // ---- Styles and resolved formatting (TablePropertyResolution.cpp) ----
  // The cached column type; Unknown until computed. Read and written from
  // the layout worker and the UI thread.
  TdxConditionalColumnType ConditionalType() const {
    return FConditionalType.load(std::memory_order_acquire);
  }
  void SetConditionalType(TdxConditionalColumnType AValue) {
    FConditionalType.store(AValue, std::memory_order_release);
  }
  // The model's cell style at StyleIndex.
  TdxTableCellStyle* TableCellStyle() const;
  // Undoable; -1 and below raise "'-1' is not a valid value for
  // 'TableStyleIndex'"; the same value records nothing.
  void SetStyleIndex(int32_t AValue);
  // The undo items' work: the index, the caches, the re-layout.
  void SetTableCellStyleIndexCore(int32_t ANewIndex);
  // The source's own properties and its style, found by name or copied into
  // this cell's model.
  void CopyProperties(const TdxTableCell& ASource);
  // The cell properties that decide AMask: own, cell style chain, table
  // style, document defaults.
  const TdxTableCellProperties* GetCellPropertiesSource(int32_t AMask) const;
  TdxPreferredWidth* PreferredWidth() const;
  bool HideCellMark() const;
  bool NoWrap() const;
  bool FitText() const;
  TdxTextDirection TextDirection() const;
  TdxVerticalAlignment VerticalAlignment() const;
  TdxRichEditConditionalTableStyleFormattingTypes CellConditionalFormatting() const;
  TdxAlphaColor BackgroundColor() const;
  TdxAlphaColor ForegroundColor() const;
  TdxShadingPattern Shading() const;
  // The setters write the cell's own properties.
  void SetHideCellMark(bool AValue);
  void SetNoWrap(bool AValue);
  void SetFitText(bool AValue);
  void SetTextDirection(TdxTextDirection AValue);
  void SetVerticalAlignment(TdxVerticalAlignment AValue);
  void SetCellConditionalFormatting(TdxRichEditConditionalTableStyleFormattingTypes AValue);
  void SetBackgroundColor(TdxAlphaColor AValue);
  void SetForegroundColor(TdxAlphaColor AValue);
  void SetShading(TdxShadingPattern AValue);
  // The table's own setting.
  bool AvoidDoubleBorders() const;
  // The table style's areas that apply to this cell.
  TdxRichEditConditionalTableStyleFormattingTypes CellConditionalFormattingMasks() const;
  TdxMarginUnitBase* GetActualLeftMargin() const;
  TdxMarginUnitBase* GetActualRightMargin() const;
  TdxMarginUnitBase* GetActualTopMargin() const;
  TdxMarginUnitBase* GetActualBottomMargin() const;
  virtual TdxMarginUnitBase*
  GetActualCellMarginCore(const TdxMarginUnitBase::TdxMarginPropertyAccessorBase& AAccessor) const;
  TdxBorderBase* GetActualLeftCellBorder() const;
  TdxBorderBase* GetActualRightCellBorder() const;
  TdxBorderBase* GetActualTopCellBorder() const;
  TdxBorderBase* GetActualBottomCellBorder() const;
  TdxBorderBase* GetActualCellBorder(const TdxTableBorderAccessor& AAccessor, bool AIsOuter) const;
  // ForegroundColor under a solid shading, else BackgroundColor; the
  // table's own colour when that is empty.
  TdxAlphaColor GetActualBackgroundColor() const;
  // Margins left and right plus the left and right border widths.
  int32_t GetMinCellWidth() const;
  virtual std::unique_ptr<TdxMergedTableCellProperties> GetParentMergedTableCellProperties() const;
  // The cell style's merges.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  std::unique_ptr<TdxMergedParagraphProperties> GetMergedParagraphProperties() const;
  // A nested table's first row starts, or its last row ends, where its
  // parent cell does: then the two borders would be drawn twice.
  bool IsFirstRowStartingParentCell() const;
  bool IsLastRowEndingParentCell() const;
  // ---- end of styles and resolved formatting ----

  // ---- Grid columns (bodies in TableGrid.cpp) ----
  // The first and last model grid column of the cell, counting the row's
  // GridBefore.
  int32_t GetStartColumnIndexConsiderRowGrid() const;
  int32_t GetEndColumnIndexConsiderRowGrid() const;
  int32_t GetEndColumnIndexConsiderRowGrid(int32_t AStartColumnIndex) const;
  // The cell and, when it starts a vertical merge, the cells that continue
  // it below.
  TdxTableCellList GetVerticalSpanCells() const;

protected:
  virtual void OnCellPropertiesObtainAffectedRange(void* ASender,
                                                   TdxObtainAffectedRangeEventArgs& AArgs);

private:
  TdxTableRow* FRow;
  std::unique_ptr<TdxTableCellProperties> FProperties;
  TdxTableCellLayoutProperties FLayoutProperties;
  int32_t FStyleIndex = 0;
  int32_t PendingShift() const { return FShifted ? FIndexShift->Delta : 0; }

  int32_t FStartParagraphIndex = -1;
  int32_t FEndParagraphIndex = -1;
  const TdxTableCellIndexShift* FIndexShift = nullptr;
  bool FShifted = false;
  std::atomic<TdxConditionalColumnType> FConditionalType{TdxConditionalColumnType::Unknown};
};

// The cells of a row; the row owns them.
class TdxTableCellCollection {
public:
  TdxTableCellCollection(TdxTableRow* AOwner, int32_t ACellCount);

  TdxTableRow* Owner() const { return FOwner; }
  int32_t Count() const { return FItems.Count(); }
  TdxTableCell* First() const { return Count() > 0 ? FItems[0] : nullptr; }
  TdxTableCell* Last() const { return Count() > 0 ? FItems[Count() - 1] : nullptr; }
  TdxTableCell* GetItem(int32_t AIndex) const { return FItems[AIndex]; }
  TdxTableCell* operator[](int32_t AIndex) const { return FItems[AIndex]; }
  int32_t IndexOf(const TdxTableCell* ACell) const { return FItems.IndexOf(ACell); }

  void AddCellCore(int32_t AIndex, std::unique_ptr<TdxTableCell> ACell);
  TdxTableCell* AddInternal(std::unique_ptr<TdxTableCell> ACell);
  void DeleteInternal(TdxTableCell* ACell);
  std::unique_ptr<TdxTableCell> ExtractInternal(TdxTableCell* ACell);
  void ForEach(const std::function<void(TdxTableCell*)>& AAction) const;

private:
  TdxTableRow* FOwner;
  ObjectList<TdxTableCell> FItems;
};

class TdxTableRow : public TdxCustomTableRow {
public:
  TdxTableRow(TdxTable* ATable, int32_t ACellCount = 0);
  ~TdxTableRow() override;

  TdxTable* Table() const { return FTable; }
  void SetTable(TdxTable* AValue) { FTable = AValue; }
  TdxPieceTable* PieceTable() const;
  TdxCustomDocumentModel* DocumentModel() const;
  TdxTableRowProperties* Properties() const { return FProperties.get(); }
  TdxTableProperties* TablePropertiesException() const { return FTablePropertiesException.get(); }
  TdxTableRowLayoutProperties& LayoutProperties() { return FLayoutProperties; }
  TdxTableCellCollection& Cells() { return FCells; }
  const TdxTableCellCollection& Cells() const { return FCells; }
  // Kept for callers that build a row cell by cell.
  TdxTableCell* AddCell();

  TdxTableCell* FirstCell() const { return FCells.First(); }
  TdxTableCell* LastCell() const { return FCells.Last(); }
  int32_t IndexInTable() const { return GetIndexCore(); }
  bool IsFirstRowInTable() const;
  bool IsLastRowInTable() const;
  TdxTableRow* Next() const;
  TdxTableRow* Previous() const;
  int32_t StartParagraphIndex() const;
  int32_t EndParagraphIndex() const;
  int32_t FirstRunIndex() const;
  int32_t LastRunIndex() const;

  int32_t GetIndexCore() const override;

  // ---- Resolved formatting (TablePropertyResolution.cpp) ----
  // The cached row type; Unknown until computed. Read and written from the
  // layout worker and the UI thread.
  TdxConditionalRowType ConditionalType() const {
    return FConditionalType.load(std::memory_order_acquire);
  }
  void SetConditionalType(TdxConditionalRowType AValue) {
    FConditionalType.store(AValue, std::memory_order_release);
  }
  // The row properties that decide AMask: own, table style, defaults.
  const TdxTableRowProperties* GetRowPropertiesSource(int32_t AMask) const;
  TdxRowHeight* Height() const;
  TdxWidthBefore* WidthBefore() const;
  TdxWidthAfter* WidthAfter() const;
  TdxCellSpacing* CellSpacing() const;
  bool Header() const;
  bool HideCellMark() const;
  bool CantSplit() const;
  TdxRichEditTableRowAlignment TableRowAlignment() const;
  int32_t GridBefore() const;
  int32_t GridAfter() const;
  // The setters write the row's own properties.
  void SetHeader(bool AValue);
  void SetHideCellMark(bool AValue);
  void SetCantSplit(bool AValue);
  void SetTableRowAlignment(TdxRichEditTableRowAlignment AValue);
  void SetGridBefore(int32_t AValue);
  void SetGridAfter(int32_t AValue);
  // The exception's margin when it sets one, else the table's.
  TdxMarginUnitBase* GetLeftCellMarginConsiderExceptions() const;
  TdxMarginUnitBase* GetRightCellMarginConsiderExceptions() const;
  TdxMarginUnitBase* GetTopCellMarginConsiderExceptions() const;
  TdxMarginUnitBase* GetBottomCellMarginConsiderExceptions() const;
  std::unique_ptr<TdxMergedTableRowProperties> GetParentMergedTableRowProperties() const;
  // ---- end of resolved formatting ----

  // The row answers its properties' affected-range reports while
  // subscribed, as it is from creation.
  void SubscribeRowPropertiesEvents();
  void UnsubscribeRowPropertiesEvents();

private:
  void OnRowPropertiesObtainAffectedRange(void* ASender, TdxObtainAffectedRangeEventArgs& AArgs);

  TdxTable* FTable;
  std::unique_ptr<TdxTableRowProperties> FProperties;
  std::unique_ptr<TdxTableProperties> FTablePropertiesException;
  TdxTableRowLayoutProperties FLayoutProperties;
  TdxTableCellCollection FCells;
  std::atomic<TdxConditionalRowType> FConditionalType{TdxConditionalRowType::Unknown};
};

// The rows of a table; the table owns them.
class TdxTableRowCollection {
public:
  TdxTableRowCollection(TdxTable* AOwner, int32_t ARowCount, int32_t ACellCount);

  TdxTable* Owner() const { return FOwner; }
  int32_t Count() const { return FItems.Count(); }
  TdxTableRow* First() const { return Count() > 0 ? FItems[0] : nullptr; }
  TdxTableRow* Last() const { return Count() > 0 ? FItems[Count() - 1] : nullptr; }
  TdxTableRow* GetItem(int32_t AIndex) const { return FItems[AIndex]; }
  TdxTableRow* operator[](int32_t AIndex) const { return FItems[AIndex]; }
  // Linear below 32 rows; from there a binary search by the rows' first
  // paragraphs.
  int32_t IndexOf(const TdxTableRow* ARow) const;

  void AddRowCore(int32_t AIndex, std::unique_ptr<TdxTableRow> ARow);
  TdxTableRow* AddInternal(std::unique_ptr<TdxTableRow> ARow);
  void DeleteRowCore(int32_t AIndex);
  std::unique_ptr<TdxTableRow> ExtractRowCore(int32_t AIndex);
  // Deletes and frees ARow when the collection holds it. Rows leave through
  // DeleteRowCore and ExtractRowCore: nothing calls it yet.
  void RemoveInternal(TdxTableRow* ARow);
  void ForEach(const std::function<void(TdxTableRow*)>& AAction) const;

private:
  TdxTable* FOwner;
  ObjectList<TdxTableRow> FItems;
};

// Keeps the cached types of a table's rows and cells and the formatting
// caches of their paragraphs in step with the table's formatting.
class TdxTableConditionalFormattingController {
public:
  explicit TdxTableConditionalFormattingController(TdxTable* ATable) : FTable(ATable) {}
  // Forgets what was cached from AFirstRowIndex on (up to ALastRowIndex).
  void ResetCachedProperties(int32_t AFirstRowIndex, int32_t ALastRowIndex = MaxInt);
  // From row 0 for every table of every piece table of the model.
  static void ResetTablesCachedProperties(TdxCustomDocumentModel* ADocumentModel);

private:
  TdxTable* FTable;
};

class TdxTable : public TdxCustomTable {
public:
  // A top-level table has no parent cell.
  TdxTable(TdxPieceTable* APieceTable, TdxTableCell* AParentCell, int32_t ARowCount = 0,
           int32_t ACellCount = 0);
  ~TdxTable() override;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxCustomDocumentModel* DocumentModel() const;
  TdxTableCell* ParentCell() const { return FParentCell; }
  void SetParentCell(TdxTableCell* AValue);
  // 0 for a top-level table, one more than the parent's for a nested one.
  int32_t NestedLevel() const { return FNestedLevel; }
  void RecalcNestedLevel();
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t AValue);
  int32_t StyleIndex() const { return FStyleIndex; }
  TdxTableProperties* TableProperties() const { return FProperties.get(); }
  TdxTableRowCollection& Rows() { return FRows; }
  const TdxTableRowCollection& Rows() const { return FRows; }
  // Kept for callers that build a table row by row.
  TdxTableRow* AddRow();
  TdxTableRow* FirstRow() const { return FRows.First(); }
  TdxTableRow* LastRow() const { return FRows.Last(); }
  int32_t StartParagraphIndex() const;
  int32_t EndParagraphIndex() const;
  bool ContainsTable(const TdxTable* ATable) const;
  void ForEachRow(const std::function<void(TdxTableRow*)>& AAction) const;
  void ForEachCell(const std::function<void(TdxTableCell*)>& AAction) const;

  TdxTableLayoutInfo* CachedTableLayoutInfo() const { return FCachedTableLayoutInfo.get(); }
  void SetCachedTableLayoutInfo(std::unique_ptr<TdxTableLayoutInfo> AValue);
  void ResetCachedLayoutInfo() { FCachedTableLayoutInfo.reset(); }

  TdxCustomTableCell* GetCellCore(int32_t ARowIndex, int32_t AColumnIndex) const override;
  int32_t GetIndexCore() const override;
  TdxCustomTableCell* GetParentCellCore() const override { return FParentCell; }

  // Row changes call this with their row, table changes with row 0.
  virtual void OnPropertiesObtainAffectedRangeCore(TdxObtainAffectedRangeEventArgs& AArgs,
                                                   int32_t AFirstRowIndex);

  // ---- Styles and resolved formatting (TablePropertyResolution.cpp) ----
  // The model's table style at StyleIndex.
  TdxTableStyle* TableStyle() const;
  // Undoable; -1 and below raise "'-1' is not a valid value for
  // 'TableStyleIndex'"; the same value records nothing.
  void SetStyleIndex(int32_t AValue);
  // The undo items' work: the index, the caches, the re-layout.
  void SetTableStyleIndexCore(int32_t ANewIndex);
  // The source's own properties, its style (found by name or copied into
  // this table's model) and its resolved layout.
  void CopyProperties(const TdxTable& ASource);
  // Kind 0 nothing; 1 and 2 redraw and lay out again.
  static TdxDocumentModelChangeActions GetTableChangeActions(int32_t AKind);

  // The cached types of a place, computed when Unknown.
  TdxConditionalRowType GetRowTypeByIndex(int32_t ARowIndex) const;
  TdxConditionalColumnType GetColumnTypeByIndex(int32_t ARowIndex, int32_t ACellIndex) const;
  // Whether AStyle or a style up its chain gives that row (column) type a
  // look of its own; false for no style.
  static bool HasRowStyle(const TdxTableStyle* AStyle, TdxConditionalRowType ARowType);
  static bool HasColumnStyle(const TdxTableStyle* AStyle, TdxConditionalColumnType AColumnType);

  // The table properties that decide AMask at a place; never nil.
  // AInsideBorder tells whether the answer's inside borders apply.
  virtual const TdxTableProperties* GetTablePropertiesSource(int32_t AMask,
                                                             TdxConditionalRowType ARowType,
                                                             TdxConditionalColumnType AColumnType,
                                                             bool AIsBorderCell,
                                                             bool& AInsideBorder) const;
  const TdxTableProperties* GetTablePropertiesSource(int32_t AMask, TdxConditionalRowType ARowType,
                                                     TdxConditionalColumnType AColumnType) const;
  const TdxTableProperties* GetTablePropertiesSource(int32_t AMask) const;
  const TdxTableProperties* GetTablePropertiesSource(int32_t AMask, int32_t ARowIndex,
                                                     int32_t AColumnIndex, bool AIsBorderCell,
                                                     bool& AInsideBorder) const;
  const TdxTableProperties* GetTablePropertiesSource(int32_t AMask, int32_t ARowIndex,
                                                     int32_t AColumnIndex) const;
  const TdxTableProperties* GetTablePropertiesSourceForCell(int32_t AMask,
                                                            const TdxTableCell* ACell,
                                                            bool AIsBorderCell,
                                                            bool& AInsideBorder) const;
  const TdxTableProperties* GetTablePropertiesSourceForCell(int32_t AMask,
                                                            const TdxTableCell* ACell) const;
  // The table style's answer for the place; nil when no style decides.
  TdxTableCellProperties* GetTableCellProperties(int32_t AMask, const TdxTableCell* ACell) const;
  TdxTableRowProperties* GetTableRowProperties(int32_t AMask, const TdxTableRow* ARow) const;
  TdxCharacterProperties* GetCharacterProperties(int32_t AMask, const TdxTableCell* ACell) const;
  TdxParagraphProperties* GetParagraphProperties(TdxRichEditUsedParagraphFormattingOption AMask,
                                                 const TdxTableCell* ACell) const;
  TdxRichEditConditionalTableStyleFormattingTypes
  GetTableCellConditionalTypes(const TdxTableCell* ACell) const;

  TdxMarginUnitBase* LeftMargin() const;
  TdxMarginUnitBase* RightMargin() const;
  TdxMarginUnitBase* TopMargin() const;
  TdxMarginUnitBase* BottomMargin() const;
  TdxCellSpacing* CellSpacing() const;
  TdxTableIndent* TableIndent() const;
  TdxPreferredWidth* PreferredWidth() const;
  TdxRichEditTableLayoutType TableLayout() const;
  TdxRichEditTableRowAlignment TableAlignment() const;
  TdxRichEditTableLookTypes TableLook() const;
  int32_t TableStyleColBandSize() const;
  int32_t TableStyleRowBandSize() const;
  bool IsTableOverlap() const;
  TdxAlphaColor BackgroundColor() const;
  // The setters write the table's own properties.
  void SetTableLayout(TdxRichEditTableLayoutType AValue);
  void SetTableAlignment(TdxRichEditTableRowAlignment AValue);
  void SetTableLook(TdxRichEditTableLookTypes AValue);
  void SetTableStyleColBandSize(int32_t AValue);
  void SetTableStyleRowBandSize(int32_t AValue);
  void SetIsTableOverlap(bool AValue);
  void SetBackgroundColor(TdxAlphaColor AValue);
  TdxBorderBase* GetActualLeftBorder() const;
  TdxBorderBase* GetActualRightBorder() const;
  TdxBorderBase* GetActualTopBorder() const;
  TdxBorderBase* GetActualBottomBorder() const;
  TdxBorderBase* GetActualInsideHorizontalBorder() const;
  TdxBorderBase* GetActualInsideVerticalBorder() const;
  // The resolved colour; the table's own when that is empty.
  TdxAlphaColor GetActualBackgroundColor() const;
  // A model-unit width of 0 reads as (Nil, 0); AType and AValue receive it.
  void GetActualPreferredWidth(TdxWidthUnitType& AType, int32_t& AValue) const;
  // What the table looks like without its own properties.
  virtual std::unique_ptr<TdxMergedTableProperties> GetParentMergedTableProperties() const;
  // The own properties over the style's own table properties.
  virtual std::unique_ptr<TdxMergedTableProperties> GetMergedWithStyleTableProperties() const;
  // The table style's merges for the cell's place.
  std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedCharacterProperties(const TdxTableCell* ACell) const;
  std::unique_ptr<TdxMergedParagraphProperties>
  GetMergedParagraphProperties(const TdxTableCell* ACell) const;
  // AStyle's merges for a normal place.
  std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedCharacterProperties(const TdxTableCell* ACell, const TdxTableStyle* AStyle) const;
  std::unique_ptr<TdxMergedParagraphProperties>
  GetMergedParagraphProperties(const TdxTableStyle* AStyle, const TdxTableCell* ACell) const;
  // ---- end of styles and resolved formatting ----

  // ---- Grid arithmetic, column widths and structure normalisation ----
  // (bodies in TableGrid.cpp). Grid columns count from 0 at the table's left
  // edge and include a row's GridBefore; every sum of spans is clamped to
  // MaxTableGridColumnCount.
  bool IsContainsFrame() const override { return FIsContainsFrame; }
  void SetIsContainsFrame(bool AValue) { FIsContainsFrame = AValue; }
  // The index of the cell holding the grid column, or the cell count past
  // the last cell; ALayoutIndex reads the layout grid.
  int32_t GetAbsoluteCellIndexInRow(TdxTableRow* ARow, int32_t AColumnIndex,
                                    bool ALayoutIndex) const;
  // A row too short for the column answers with the nearest row above that
  // reaches it.
  TdxTableCell* GetCell(TdxTableRow* ARow, int32_t AColumnIndex) const;
  int32_t GetCellColumnIndexConsiderRowGrid(const TdxTableCell* ACell) const;
  static int32_t GetTotalCellsInRowConsiderGrid(const TdxTableRow* ARow);
  int32_t FindTotalColumnsCountInTable() const;
  static int32_t GetLastCellColumnIndexConsiderRowGrid(TdxTableRow* ARow, bool ALayoutIndex);
  std::vector<int32_t> GetExistingValidColumnsPositions() const;
  // Runs the model's grid intervals calculator.
  TdxTableGridIntervalList GetGridIntervals();

  void InitializeColumnWidths(TdxTableAutoFitBehaviorType AAutoFitBehavior,
                              int32_t AFixedColumnWidth, int32_t AOuterColumnWidth,
                              bool AMatchHorizontalTableIndentsToTextEdge);
  static bool IsCellWidthDefined(int32_t AWidth);
  void SetAllColumnsWidthsToFixedColumnWidths(int32_t AWidth);
  void DistributeHundredPercentToAllColumns();
  static std::vector<int32_t> DistributeWidthsToAllColumns(int32_t AWidth, int32_t ACount);
  static int32_t GetTableWidth(TdxTable* ATable, int32_t AColumnWidth,
                               bool AMatchHorizontalTableIndentsToTextEdge);

  void NormalizeCellColumnSpans(bool AAllowWidthNormalization = true);
  // Renumbers the row's grid before, spans and grid after in intervals.
  void NormalizeTableRow(TdxTableRow* ARow, const TdxTableGridIntervalList& AIntervals);
  void NormalizeRowsGridBefore(bool AAllowWidthNormalization);
  void NormalizeTableGrid();
  void NormalizeTableCellVerticalMerging();
  void RemoveInvalidVerticalSpans(bool AFixLastRow);
  void RemoveVerticalSpanFromLastRowCells();
  void Normalize(bool AFixLastRow = false);
  void NormalizeRows();
  TdxTableCell* GetFirstCellInVerticalMergingGroup(TdxTableCell* ACell) const;
  void EnsureTableHasSameFrameProperties();
  bool HasDifferentFrameProperties() const;
  void ResetParagraphsFrameProperties();
  // ---- end of grid block ----

protected:
  virtual void OnTablePropertiesObtainAffectedRange(void* ASender,
                                                    TdxObtainAffectedRangeEventArgs& AArgs);

private:
  TdxPieceTable* FPieceTable;
  TdxTableCell* FParentCell;
  int32_t FNestedLevel = 0;
  int32_t FIndex = -1;
  int32_t FStyleIndex = 0;
  std::unique_ptr<TdxTableProperties> FProperties;
  TdxTableRowCollection FRows;
  std::unique_ptr<TdxTableLayoutInfo> FCachedTableLayoutInfo;
  bool FIsContainsFrame = false;
};

// How the table collection changed: a table came in, was taken out (it
// lives on in the undo item that took it), or was freed with the content.
enum class TdxTableCollectionChange : uint8_t { Added, Extracted, Deleted };

// The tables of one piece table in document order. It keeps every table's
// Index equal to its position and frees its tables only in Clear (also on
// destruction): a removed table lives on in the undo item that removed it.
class TdxTableCollection {
public:
  TdxTableCollection() = default;
  TdxTableCollection(const TdxTableCollection&) = delete;
  TdxTableCollection& operator=(const TdxTableCollection&) = delete;
  ~TdxTableCollection();

  // A table with an Index goes back to that place; one without goes to its
  // place in the document (last while it has no cells).
  void Add(TdxTable* ATable);
  // The table keeps its Index, so that adding it again restores it.
  void Remove(int32_t AIndex);
  void RemoveLast();
  void Clear();
  bool Contains(const TdxTable* ATable) const { return IndexOf(ATable) >= 0; }
  int32_t IndexOf(const TdxTable* ATable) const;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TdxTable* GetTable(int32_t AIndex) const { return FItems[static_cast<size_t>(AIndex)]; }
  TdxTable* operator[](int32_t AIndex) const { return GetTable(AIndex); }
  TdxTable* First() const { return FItems.empty() ? nullptr : FItems.front(); }
  TdxTable* Last() const { return FItems.empty() ? nullptr : FItems.back(); }
  void ForEach(const std::function<void(TdxTable*)>& AAction) const;
  // Raised after a table came in or was taken out, and before a table is
  // freed.
  Event<TdxTable*, TdxTableCollectionChange>& CollectionChanged() { return FCollectionChanged; }

private:
  std::vector<TdxTable*> FItems;
  Event<TdxTable*, TdxTableCollectionChange> FCollectionChanged;
};

// Sets a cell property back and forth; finds the cell again by its first
// paragraph and its table's nesting level, since undo may have rebuilt it.
class TdxTableCellPropertiesChangedHistoryItem : public TdxIndexChangedHistoryItemCore {
public:
  TdxTableCellPropertiesChangedHistoryItem(TdxCustomPieceTable* APieceTable,
                                           int32_t AFirstCellParagraphIndex, int32_t ANestedLevel);

  int32_t FirstCellParagraphIndex() const { return FFirstCellParagraphIndex; }
  int32_t NestedLevel() const { return FNestedLevel; }
  TdxIndexBasedObject* GetObject() const override;

private:
  int32_t FFirstCellParagraphIndex;
  int32_t FNestedLevel;
};

} // namespace zendrel
