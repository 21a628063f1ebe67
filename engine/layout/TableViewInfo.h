// The laid-out shape of a table: one table view info per part of a table
// that breaks across columns, with its row view infos, cell view infos and
// the horizontal lines (anchors) between its rows. The text of the cells is
// ordinary rows of the column; these objects say where the table, its
// rows, cells and borders are. Positions are layout units.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/ReferencedObject.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxDocumentLayoutExporter;
class IdxSimpleDocumentLayoutExporter;
class TdxBorderBase;
class TdxColumn;
class TdxCornerViewInfoBase;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxFloatingObjectsLayout;
class TdxHorizontalCellBordersInfoList;
class TdxRow;
class TdxRowCollection;
class TdxTable;
class TdxTableCell;
class TdxTableCellVerticalBorderViewInfo;
class TdxTableCellViewInfo;
class TdxTableRow;
class TdxTableRowViewInfoBase;
class TdxTableViewInfo;
class TdxVerticalBorderPositions;

// One horizontal line of a table part: the top of a row, or the bottom of
// the part's last row.
class TdxTableCellVerticalAnchor {
public:
  // Takes the border list.
  TdxTableCellVerticalAnchor(int32_t AVerticalPosition, int32_t ABottomTextIndent,
                             std::unique_ptr<TdxHorizontalCellBordersInfoList> ACellBorders);
  ~TdxTableCellVerticalAnchor();

  int32_t VerticalPosition() const { return FVerticalPosition; }
  void SetVerticalPosition(int32_t AValue) { FVerticalPosition = AValue; }
  // Room kept above the line for the cells ending there.
  int32_t TopTextIndent() const { return FTopTextIndent; }
  void SetTopTextIndent(int32_t AValue) { FTopTextIndent = AValue; }
  // From the line down to the first text of the cells below.
  int32_t BottomTextIndent() const { return FBottomTextIndent; }
  // The border segments along the line; may be nil.
  TdxHorizontalCellBordersInfoList* CellBorders() const { return FCellBorders.get(); }
  std::vector<std::unique_ptr<TdxCornerViewInfoBase>>& Corners() { return FCorners; }

  // The same indents and a copy of the segments; no corners.
  std::unique_ptr<TdxTableCellVerticalAnchor>
  CloneWithNewVerticalPosition(int32_t ANewVerticalPosition) const;
  void MoveVertically(int32_t ADeltaY) { FVerticalPosition += ADeltaY; }
  // Where print puts the line less VerticalPosition, and its bottom text
  // indent less BottomTextIndent, within a layout unit: the window's
  // pixels round both, and the first text below starts from the sum.
  float PositionRemainder() const { return FPositionRemainder; }
  float IndentRemainder() const { return FIndentRemainder; }
  void SetRemainders(double APosition, double AIndent) {
    FPositionRemainder = static_cast<float>(APosition);
    FIndentRemainder = static_cast<float>(AIndent);
  }

private:
  int32_t FVerticalPosition;
  int32_t FTopTextIndent = 0;
  float FPositionRemainder = 0;
  float FIndentRemainder = 0;
  int32_t FBottomTextIndent;
  std::unique_ptr<TdxHorizontalCellBordersInfoList> FCellBorders;
  std::vector<std::unique_ptr<TdxCornerViewInfoBase>> FCorners;
};

using TdxTableCellVerticalAnchorList = std::vector<TdxTableCellVerticalAnchor*>;

// The anchors of one part, top first; owns them. A slot may be empty while
// a part is being built.
class TdxTableCellVerticalAnchorCollection {
public:
  TdxTableCellVerticalAnchorCollection() = default;
  TdxTableCellVerticalAnchorCollection(const TdxTableCellVerticalAnchorCollection&) = delete;
  TdxTableCellVerticalAnchorCollection&
  operator=(const TdxTableCellVerticalAnchorCollection&) = delete;
  ~TdxTableCellVerticalAnchorCollection();

  int32_t Count() const { return static_cast<int32_t>(FAnchors.size()); }
  TdxTableCellVerticalAnchor* First() const { return FAnchors.empty() ? nullptr : FAnchors[0]; }
  TdxTableCellVerticalAnchor* Last() const { return FAnchors.empty() ? nullptr : FAnchors.back(); }
  const TdxTableCellVerticalAnchorList& Items() const { return FAnchors; }
  // Nil outside the list.
  TdxTableCellVerticalAnchor* GetItem(int32_t AIndex) const;
  // Extends the list with empty slots up to AIndex; frees the anchor the
  // slot held when it is another one; takes AValue.
  void SetItem(int32_t AIndex, TdxTableCellVerticalAnchor* AValue);
  void RemoveAnchors(int32_t AStartAnchorIndex, int32_t AAnchorCount);
  // ADelta empty slots open at AFrom; the anchors from there move down.
  void ShiftForward(int32_t AFrom, int32_t ADelta);
  // The anchor at the point or the one above it; -1 above the first.
  int32_t GetAnchorIndex(int32_t ALogicalVerticalPoint) const;

private:
  TdxTableCellVerticalAnchorList FAnchors;
};

class TdxTableCellViewInfoCollection : public TdxReferencedObjectList<TdxTableCellViewInfo> {
public:
  TdxTableCellViewInfo* First() const { return Empty() ? nullptr : (*this)[0]; }
  TdxTableCellViewInfo* Last() const { return Empty() ? nullptr : (*this)[Count() - 1]; }
};

class TdxTableViewInfoCollection : public TdxReferencedObjectList<TdxTableViewInfo> {
public:
  void ExportTo(IdxDocumentLayoutExporter* AExporter) const;
  void MoveVertically(int32_t ADeltaY) const;
  // Top-level tables only: nested ones are drawn by their parent's cells.
  void ExportBackground(IdxDocumentLayoutExporter* AExporter) const;
};
using TdxTableViewInfos = TdxTableViewInfoCollection;

class TdxTableRowViewInfoCollection : public TdxReferencedObjectList<TdxTableRowViewInfoBase> {
public:
  explicit TdxTableRowViewInfoCollection(TdxTableViewInfo* ATableViewInfo)
      : FTableViewInfo(ATableViewInfo) {}

  TdxTableViewInfo* TableViewInfo() const { return FTableViewInfo; }
  TdxTableRowViewInfoBase* First() const { return Empty() ? nullptr : (*this)[0]; }
  TdxTableRowViewInfoBase* Last() const { return Empty() ? nullptr : (*this)[Count() - 1]; }
  // Nil outside the list.
  TdxTableRowViewInfoBase* GetItem(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? (*this)[AIndex] : nullptr;
  }
  void RemoveRows(int32_t AStartRowIndex, int32_t ARowCount);
  // ADelta empty slots open at the start.
  void ShiftForward(int32_t ADelta);
  // Puts AItem in the slot, dropping what it held.
  void SetItem(int32_t AIndex, TdxTableRowViewInfoBase* AItem);

private:
  TdxTableViewInfo* FTableViewInfo;
};

using TdxTableCellVerticalBorderViewInfoList =
    std::vector<std::unique_ptr<TdxTableCellVerticalBorderViewInfo>>;

class TdxTableRowViewInfoBase : public TdxReferencedObject {
public:
  TdxTableRowViewInfoBase(TdxTableViewInfo* ATableViewInfo, int32_t ARowIndex);
  ~TdxTableRowViewInfoBase() override;

  TdxTableViewInfo* TableViewInfo() const { return FTableViewInfo; }
  // The cells covering the row by left edge; a vertically merged cell is in
  // every row it spans.
  TdxTableCellViewInfoCollection& Cells() { return FCells; }
  const TdxTableCellVerticalBorderViewInfoList& VerticalBorders() const { return FVerticalBorders; }
  int32_t RowIndex() const { return FRowIndex; }
  TdxTableCellVerticalAnchor* TopAnchor() const;
  TdxTableCellVerticalAnchor* BottomAnchor() const;
  TdxTableRow* Row() const;
  TdxTableRowViewInfoBase* Previous() const;
  TdxTableRowViewInfoBase* Next() const;
  int32_t GetTopAnchorIndex() const;
  int32_t GetBottomAnchorIndex() const { return GetTopAnchorIndex() + 1; }

  virtual TdxTableCellVerticalBorderViewInfoList CreateVerticalBorders() = 0;
  virtual bool IsLastRow() const;
  virtual bool IsFirstRow() const;
  virtual void ExportTo(IdxDocumentLayoutExporter* AExporter) = 0;
  virtual bool ContainsEmptyCell() const;
  virtual TRect GetBounds() const = 0;
  virtual TRect GetVerticalBorderBounds(int32_t ALayoutBorderIndex) const = 0;

protected:
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const;
  // Fills the vertical borders; each subclass's constructor calls it, as the
  // base constructor cannot reach the subclass.
  void Initialize();

private:
  TdxTableCellViewInfoCollection FCells;
  TdxTableViewInfo* FTableViewInfo;
  TdxTableCellVerticalBorderViewInfoList FVerticalBorders;
  int32_t FRowIndex;
};

class TdxTableRowViewInfoNoCellSpacing : public TdxTableRowViewInfoBase {
public:
  TdxTableRowViewInfoNoCellSpacing(TdxTableViewInfo* ATableViewInfo, int32_t ARowIndex);

  TdxTableCellVerticalBorderViewInfoList CreateVerticalBorders() override;
  void ExportTo(IdxDocumentLayoutExporter* AExporter) override;
  TRect GetBounds() const override;
  TRect GetVerticalBorderBounds(int32_t ALayoutBorderIndex) const override;
  // The border at that layout index, or where it would be inserted.
  virtual int32_t GetBorderIndexByColumnIndex(int32_t AColumnIndex) const;
};

class TdxTableRowViewInfoWithCellSpacing : public TdxTableRowViewInfoBase {
public:
  // ACellSpacing in model units: twice the row's spacing value.
  TdxTableRowViewInfoWithCellSpacing(TdxTableViewInfo* ATableViewInfo, int32_t ARowIndex,
                                     int32_t ACellSpacing);

  int32_t CellSpacing() const { return FCellSpacing; }
  TdxTableCellVerticalBorderViewInfoList CreateVerticalBorders() override;
  void ExportTo(IdxDocumentLayoutExporter* AExporter) override;
  TRect GetBounds() const override;
  TRect GetVerticalBorderBounds(int32_t ALayoutBorderIndex) const override;
  // The table's outer borders along this row, with their corners.
  virtual void ExportTableBorders(IdxDocumentLayoutExporter* AExporter);

private:
  void ExportCellBorders(IdxDocumentLayoutExporter* AExporter, TdxTableCellViewInfo* ACell);

  int32_t FCellSpacing;
};

class TdxTableViewInfo : public TdxReferencedObject {
public:
  // Takes the border positions.
  TdxTableViewInfo(TdxTable* ATable, TdxColumn* ATopLevelColumn, TdxColumn* AColumn,
                   std::unique_ptr<TdxVerticalBorderPositions> AVerticalBorderPositions,
                   int32_t ATopRowIndex, TdxTableCellViewInfo* AParentTableCellViewInfo,
                   bool AFirstContentInParentCell);
  ~TdxTableViewInfo() override;

  TdxTable* Table() const { return FTable; }
  TdxTableCellViewInfoCollection& Cells() { return FCells; }
  TdxTableRowViewInfoCollection& Rows() { return FRows; }
  TdxTableCellVerticalAnchorCollection& Anchors() { return FAnchors; }
  const TdxTableCellVerticalAnchorCollection& Anchors() const { return FAnchors; }
  TdxTableCellViewInfo* ParentTableCellViewInfo() const { return FParentTableCellViewInfo; }
  bool SingleColumn() const { return !FPrevTableViewInfo && !FNextTableViewInfo; }
  TdxTableCellVerticalAnchor* TopAnchor() const { return FAnchors.First(); }
  TdxTableCellVerticalAnchor* BottomAnchor() const { return FAnchors.Last(); }
  TdxColumn* TopLevelColumn() const { return FTopLevelColumn; }
  TdxColumn* Column() const { return FColumn; }
  int32_t TopRowIndex() const { return FTopRowIndex; }
  void SetTopRowIndex(int32_t ATopRowIndex) { FTopRowIndex = ATopRowIndex; }
  int32_t RowCount() const { return FAnchors.Count() - 1; }
  int32_t BottomRowIndex() const { return FTopRowIndex + RowCount() - 1; }
  bool FirstContentInParentCell() const { return FFirstContentInParentCell; }
  int32_t MinBottomVerticalOffset() const { return FMinBottomVerticalOffset; }
  void SetMinBottomVerticalOffset(int32_t AValue) { FMinBottomVerticalOffset = AValue; }
  int32_t LeftOffset() const { return FLeftOffset; }
  void SetLeftOffset(int32_t AValue) { FLeftOffset = AValue; }
  int32_t ModelRelativeIndent() const { return FModelRelativeIndent; }
  void SetModelRelativeIndent(int32_t AValue) { FModelRelativeIndent = AValue; }
  TdxTableViewInfo* PrevTableViewInfo() const { return FPrevTableViewInfo; }
  void SetPrevTableViewInfo(TdxTableViewInfo* AValue) { FPrevTableViewInfo = AValue; }
  TdxTableViewInfo* NextTableViewInfo() const { return FNextTableViewInfo; }
  void SetNextTableViewInfo(TdxTableViewInfo* AValue) { FNextTableViewInfo = AValue; }
  TdxVerticalBorderPositions* VerticalBorderPositions() const {
    return FVerticalBorderPositions.get();
  }
  void SetVerticalBorderPositions(std::unique_ptr<TdxVerticalBorderPositions> AValue);
  int32_t TextAreaOffset() const { return FTextAreaLeft; }
  void SetTextAreaOffset(int32_t AValue) { FTextAreaLeft = AValue; }
  TdxFloatingObjectsLayout* AssociatedFloatingObjectsLayout() const {
    return FAssociatedFloatingObjectsLayout;
  }
  void SetAssociatedFloatingObjectsLayout(TdxFloatingObjectsLayout* AValue) {
    FAssociatedFloatingObjectsLayout = AValue;
  }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const;

  virtual void ExportAnchorBorders(TdxTableCellVerticalAnchor* AAnchor,
                                   IdxDocumentLayoutExporter* AExporter);
  // Takes or gives back the part's reference on its column as it is nested
  // or not. Nothing marks a part nested, and parts take their reference
  // through HoldColumnReference, so nothing calls this yet; it stays one of
  // the steps a part may override.
  virtual void UpdateColumnReference();
  // Keeps the column alive as long as the part: a nested part lies in a
  // cell column.
  void HoldColumnReference();
  virtual int32_t GetAlignedPosition(int32_t AHorizontalPositionIndex) const;
  // The bottom text indent counts only on the table's last part.
  virtual int32_t GetActualBottomPosition() const;
  virtual int32_t GetTableBottom() const;
  virtual int32_t GetTableTop() const;

  TdxBorderBase* GetActualLeftBorder() const;
  TdxBorderBase* GetActualRightBorder() const;
  TdxBorderBase* GetActualTopBorder() const;
  TdxBorderBase* GetActualBottomBorder() const;
  int32_t GetColumnLeft(int32_t AColumnIndex) const;
  int32_t GetColumnRight(int32_t AColumnIndex) const;
  int32_t GetVerticalBorderPosition(int32_t ABorderIndex) const;

  void ExportTo(IdxDocumentLayoutExporter* AExporter);
  void ExportAnchorCorner(IdxDocumentLayoutExporter* AExporter,
                          TdxTableCellVerticalAnchor* AAnchor);
  void ExportBackground(IdxDocumentLayoutExporter* AExporter);
  // The row's bounds; part of the table layout's surface, nothing asks the
  // part for them yet.
  TRect GetRowBounds(TdxTableRowViewInfoBase* ARow) const;
  // From the outer edge of the cell's top border and margin down to its
  // bottom anchor; empty when an anchor is missing.
  TRect GetCellBounds(const TdxTableCellViewInfo* ACellViewInfo) const;

  // Drops the emptied rows, orders the cells by paragraph and makes the
  // corners along every anchor.
  void Complete(int32_t ATopBorderHeight);
  void RemoveEmptyCells();
  void RemoveRowsFromIndex(int32_t AFirstRowViewInfoIndex);
  void MoveVertically(int32_t ADeltaY);
  void MoveVerticallyRecursive(int32_t ADeltaY);

  static void CreateAnchorCorners(const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
                                  TdxTableCellVerticalAnchor* AAnchor,
                                  TdxTableRowViewInfoNoCellSpacing* AUpperRow,
                                  TdxTableRowViewInfoNoCellSpacing* ALowerRow);
  static TdxTableCellVerticalBorderViewInfo*
  GetVerticalBorderByColumnIndex(TdxTableRowViewInfoNoCellSpacing* ARowViewInfo,
                                 int32_t AColumnIndex);

private:
  void RemoveCellViewInfoContent(TdxTableCellViewInfo* ACell);
  void RemoveInnerTableContent(TdxTableViewInfo* ATableViewInfo);

  TdxTable* FTable;
  TdxTableRowViewInfoCollection FRows;
  TdxTableCellViewInfoCollection FCells;
  bool FIsNested = false;
  bool FHoldsColumnReference = false;
  int32_t FMinBottomVerticalOffset = 0;
  int32_t FTextAreaLeft = 0;
  TdxColumn* FTopLevelColumn;
  TdxColumn* FColumn;
  TdxTableCellVerticalAnchorCollection FAnchors;
  int32_t FTopRowIndex;
  std::unique_ptr<TdxVerticalBorderPositions> FVerticalBorderPositions;
  int32_t FLeftOffset = 0;
  int32_t FModelRelativeIndent = 0;
  TdxTableViewInfo* FPrevTableViewInfo = nullptr;
  TdxTableViewInfo* FNextTableViewInfo = nullptr;
  TdxTableCellViewInfo* FParentTableCellViewInfo;
  bool FFirstContentInParentCell;
  TdxFloatingObjectsLayout* FAssociatedFloatingObjectsLayout = nullptr;
};

class TdxTableCellViewInfo : public TdxReferencedObject {
public:
  TdxTableCellViewInfo(TdxTableViewInfo* ATableViewInfo, TdxTableCell* ACell, int32_t ALeft,
                       int32_t AWidth, int32_t ATextLeft, int32_t ATextWidth, int32_t ATextOffset,
                       int32_t ATopAnchorIndex, int32_t ABottomAnchorIndex, int32_t AStartRowIndex,
                       int32_t ARowSpan);
  ~TdxTableCellViewInfo() override;

  TdxTableViewInfo* TableViewInfo() const { return FTableViewInfo; }
  int32_t Left() const { return FLeft; }
  int32_t Width() const { return FWidth; }
  int32_t TextWidth() const { return FTextWidth; }
  int32_t TextLeft() const { return FTextLeft; }
  int32_t TextOffset() const { return FTextOffset; }
  // For a vertically merged group, the cell that starts it.
  TdxTableCell* Cell() const { return FCell; }
  int32_t TopAnchorIndex() const { return FTopAnchorIndex; }
  int32_t BottomAnchorIndex() const { return FBottomAnchorIndex; }
  int32_t RowSpan() const { return FRowSpan; }
  int32_t StartRowIndex() const { return FStartRowIndex; }
  TdxTableViewInfoCollection& InnerTables() { return FInnerTables; }
  // The cell's text of this column moved on to the next part.
  bool EmptyCell() const { return FHasContent; }
  void SetEmptyCell(bool AValue) { FHasContent = AValue; }
  int32_t InitialContentTop() const { return FInitialContentTop; }
  void SetInitialContentTop(int32_t AValue) { FInitialContentTop = AValue; }
  bool SingleColumn() const {
    return !IsStartOnPreviousTableViewInfo() && !IsEndOnNextTableViewInfo();
  }

  TdxBorderBase* LeftBorder() const;
  TdxBorderBase* RightBorder() const;
  TdxBorderBase* TopBorder() const;
  TdxBorderBase* BottomBorder() const { return GetActualBottomCellBorder(); }

  virtual TRect GetBackgroundBounds() const;
  virtual TRect GetBounds() const;

  void SetBottomAnchorIndexToLastAnchor();
  // A continuation starts at the part's first anchor.
  void SetTopAnchorIndexToLastAnchor() { FTopAnchorIndex = 0; }
  void ShiftBottom(int32_t ADelta) { FBottomAnchorIndex += ADelta; }
  void ExportTo(IdxSimpleDocumentLayoutExporter* AExporter);
  // The backgrounds of the tables nested in this cell, after the cell's
  // own: the column's walk leaves out nested tables.
  void ExportInnerTablesBackground(IdxDocumentLayoutExporter* AExporter);

  bool IsStartOnPreviousTableViewInfo() const;
  bool IsEndOnNextTableViewInfo() const;
  // The cell of the last row this part shows of a vertically merged group;
  // the cell itself when the merge is not well formed.
  TdxTableCell* GetBottomCell() const;
  TdxBorderBase* GetActualBottomCellBorder() const;

  // The rows of the column holding the cell's text; a new list.
  static std::unique_ptr<TdxRowCollection> GetRows(TdxRowCollection* ARows, TdxTableCell* ACell);
  std::unique_ptr<TdxRowCollection> GetRows(TdxColumn* AColumn) const;
  int32_t GetFirstRowIndex(TdxColumn* AColumn) const;
  int32_t GetLastRowIndex(TdxColumn* AColumn) const;
  TdxRow* GetFirstRow(TdxColumn* AColumn) const;
  TdxRow* GetLastRow(TdxColumn* AColumn) const;
  // The part's row view info of the cell's model row, clamped to the part.
  TdxTableRowViewInfoBase* GetTableRow() const;

  void AddInnerTable(TdxTableViewInfo* ATableViewInfo);
  void RemoveInnerTable(TdxTableViewInfo* ATableViewInfo);

private:
  TdxTableViewInfo* FTableViewInfo;
  int32_t FLeft;
  int32_t FWidth;
  int32_t FTextWidth;
  int32_t FTextLeft;
  int32_t FTextOffset;
  TdxTableCell* FCell;
  int32_t FTopAnchorIndex;
  int32_t FBottomAnchorIndex;
  int32_t FInitialContentTop;
  TdxTableViewInfoCollection FInnerTables;
  int32_t FRowSpan;
  int32_t FStartRowIndex;
  bool FHasContent = false;
};

// Keys for the binary searches over anchors, rows and cells: +1 when the
// key lies before the item, -1 after it, 0 on it.
struct TdxTableCellVerticalAnchorYComparable {
  int32_t FPos;
  explicit TdxTableCellVerticalAnchorYComparable(int32_t APos) : FPos(APos) {}
  int32_t CompareTo(const TdxTableCellVerticalAnchor* AAnchor) const;
};

// The last row's bottom reaches down by its bottom text indent.
struct TdxTableRowAnchorComparable {
  int32_t FPos;
  TdxTableRow* FLastRow;
  TdxTableRowAnchorComparable(int32_t APos, TdxTableRow* ALastRow)
      : FPos(APos), FLastRow(ALastRow) {}
  int32_t CompareTo(const TdxTableRowViewInfoBase* ARow) const;
};

struct TdxTableCellAnchorComparable {
  int32_t FPos;
  explicit TdxTableCellAnchorComparable(int32_t APos) : FPos(APos) {}
  int32_t CompareTo(const TdxTableCellViewInfo* ACell) const;
};

// Orders cell view infos by their cells' first paragraphs.
struct TdxParagraphIndexComparer {
  bool operator()(const TdxTableCellViewInfo* A, const TdxTableCellViewInfo* B) const;
};

} // namespace zendrel
