// The document API's tables: a sub-document's table collection mirrors the
// model tables of its piece table (nested ones included) in model order;
// rows and cells are addressed by index, so the object for row i always
// means the row now at index i. Table, row and cell objects check on every
// use that what they stand for is still there. Lengths are in the
// sub-document's unit.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/ApiTypes.h"
#include "engine/api/TableApi.h"
#include "engine/base/BatchUpdateHelper.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxRichEditDocumentPosition;
class IdxRichEditDocumentRange;
class IdxRichEditTableCell;
class IdxRichEditTableCellCollection;
class IdxRichEditTableCellStyle;
class IdxRichEditTableRow;
class IdxRichEditTableRowCollection;
class IdxRichEditTableStyle;
class TdxDocumentModel;
class TdxNativeSubDocument;
class TdxNativeTableCell;
class TdxNativeTableRow;
class TdxTable;
class TdxTableCell;
class TdxTableRow;
enum class TdxTableCollectionChange : uint8_t;

// What is called for each cell or row of a table.
class TdxRichEditTableCellProcessorDelegate : public virtual IInterface {
public:
  virtual void Invoke(IdxRichEditTableCell* ACell, int32_t ARowIndex, int32_t ACellIndex) = 0;
};
class TdxRichEditTableRowProcessorDelegate : public virtual IInterface {
public:
  virtual void Invoke(IdxRichEditTableRow* ARow, int32_t ARowIndex) = 0;
};

class IdxRichEditTable : public virtual IdxBatchUpdatable {
public:
  virtual IntfPtr<IdxRichEditTableBorders> Borders() = 0;
  virtual float BottomPadding() = 0;
  virtual IntfPtr<IdxRichEditTableRow> FirstRow() = 0;
  virtual float Indent() = 0;
  // "Argument out of range" outside the table.
  virtual IntfPtr<IdxRichEditTableCell> GetItem(int32_t ARow, int32_t AColumn) = 0;
  virtual IntfPtr<IdxRichEditTableRow> LastRow() = 0;
  virtual float LeftPadding() = 0;
  virtual int32_t NestingLevel() = 0;
  // Nil for a top-level table.
  virtual IntfPtr<IdxRichEditTableCell> ParentCell() = 0;
  virtual float PreferredWidth() = 0;
  virtual TdxRichEditWidthType PreferredWidthType() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual float RightPadding() = 0;
  virtual IntfPtr<IdxRichEditTableRowCollection> Rows() = 0;
  virtual IntfPtr<IdxRichEditTableStyle> Style() = 0;
  virtual TdxRichEditTableRowAlignment TableAlignment() = 0;
  virtual TdxAlphaColor TableBackgroundColor() = 0;
  virtual float TableCellSpacing() = 0;
  virtual TdxRichEditTableLayoutType TableLayout() = 0;
  virtual TdxRichEditTableLookTypes TableLook() = 0;
  virtual float TopPadding() = 0;
  virtual void SetBottomPadding(float AValue) = 0;
  virtual void SetIndent(float AValue) = 0;
  virtual void SetLeftPadding(float AValue) = 0;
  virtual void SetPreferredWidth(float AValue) = 0;
  virtual void SetPreferredWidthType(TdxRichEditWidthType AValue) = 0;
  virtual void SetRightPadding(float AValue) = 0;
  virtual void SetStyle(const IntfPtr<IdxRichEditTableStyle>& AValue) = 0;
  virtual void SetTableAlignment(TdxRichEditTableRowAlignment AValue) = 0;
  // The table's and every cell's background, in one undo step.
  virtual void SetTableBackgroundColor(TdxAlphaColor AValue) = 0;
  virtual void SetTableCellSpacing(float AValue) = 0;
  virtual void SetTableLayout(TdxRichEditTableLayoutType AValue) = 0;
  virtual void SetTableLook(TdxRichEditTableLookTypes AValue) = 0;
  virtual void SetTopPadding(float AValue) = 0;

  virtual IntfPtr<IdxRichEditTableCell> Cell(int32_t ARow, int32_t AColumn) = 0;
  // "Error: using deleted table" once the model table is gone.
  virtual void Validate() = 0;
  // Both cells of this table; the rectangle between them becomes one cell.
  virtual void MergeCells(const IntfPtr<IdxRichEditTableCell>& AMergeFrom,
                          const IntfPtr<IdxRichEditTableCell>& AMergeTo) = 0;
  // The type first, so that the width is converted for it.
  virtual void SetPreferredWidth(float AWidth, TdxRichEditWidthType AWidthType) = 0;
  virtual void ForEachCell(TdxRichEditTableCellProcessorDelegate& ACellProcessor) = 0;
  virtual void ForEachRow(TdxRichEditTableRowProcessorDelegate& ARowProcessor) = 0;
  virtual void Reset() = 0;
  virtual void Reset(TdxRichEditTablePropertiesMask AMask) = 0;
};

class IdxRichEditTableRow : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditTableCellCollection> Cells() = 0;
  virtual IntfPtr<IdxRichEditTableCell> FirstCell() = 0;
  virtual int32_t GridAfter() = 0;
  virtual int32_t GridBefore() = 0;
  virtual float Height() = 0;
  virtual TdxRichEditHeightType HeightType() = 0;
  virtual int32_t Index() = 0;
  virtual bool IsFirst() = 0;
  virtual bool IsLast() = 0;
  virtual IntfPtr<IdxRichEditTableCell> GetItem(int32_t AColumn) = 0;
  virtual IntfPtr<IdxRichEditTableCell> LastCell() = 0;
  virtual int32_t NestingLevel() = 0;
  virtual IntfPtr<IdxRichEditTableRow> Next() = 0;
  virtual IntfPtr<IdxRichEditTableRow> Previous() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual IntfPtr<IdxRichEditTable> Table() = 0;
  virtual TdxRichEditTableRowAlignment TableRowAlignment() = 0;
  virtual void SetHeight(float AValue) = 0;
  virtual void SetHeightType(TdxRichEditHeightType AValue) = 0;
  virtual void SetTableRowAlignment(TdxRichEditTableRowAlignment AValue) = 0;
  // As the table's Rows.Delete of this row.
  virtual void Delete() = 0;
};

class IdxRichEditTableCell : public virtual IInterface {
public:
  virtual TdxAlphaColor BackgroundColor() = 0;
  virtual IntfPtr<IdxRichEditTableCellBorders> Borders() = 0;
  virtual float BottomPadding() = 0;
  virtual int32_t ColumnSpan() = 0;
  // The range without the cell's final paragraph mark.
  virtual IntfPtr<IdxRichEditDocumentRange> ContentRange() = 0;
  virtual float Height() = 0;
  virtual TdxRichEditHeightType HeightType() = 0;
  virtual int32_t Index() = 0;
  virtual float LeftPadding() = 0;
  virtual int32_t NestingLevel() = 0;
  virtual IntfPtr<IdxRichEditTableCell> Next() = 0;
  virtual float PreferredWidth() = 0;
  virtual TdxRichEditWidthType PreferredWidthType() = 0;
  virtual IntfPtr<IdxRichEditTableCell> Previous() = 0;
  virtual IntfPtr<IdxRichEditDocumentRange> Range() = 0;
  virtual float RightPadding() = 0;
  virtual IntfPtr<IdxRichEditTableRow> Row() = 0;
  // Always nil: a sub-document has no cell styles to offer.
  virtual IntfPtr<IdxRichEditTableCellStyle> Style() = 0;
  virtual IntfPtr<IdxRichEditTable> Table() = 0;
  virtual float TopPadding() = 0;
  virtual TdxRichEditTableCellVerticalAlignment VerticalAlignment() = 0;
  virtual bool WordWrap() = 0;
  virtual void SetBackgroundColor(TdxAlphaColor AValue) = 0;
  virtual void SetBottomPadding(float AValue) = 0;
  virtual void SetHeight(float AValue) = 0;
  virtual void SetHeightType(TdxRichEditHeightType AValue) = 0;
  virtual void SetLeftPadding(float AValue) = 0;
  virtual void SetPreferredWidth(float AValue) = 0;
  virtual void SetPreferredWidthType(TdxRichEditWidthType AValue) = 0;
  virtual void SetRightPadding(float AValue) = 0;
  // The model refuses every cell style: the invalid-argument error.
  virtual void SetStyle(const IntfPtr<IdxRichEditTableCellStyle>& AValue) = 0;
  virtual void SetTopPadding(float AValue) = 0;
  virtual void SetVerticalAlignment(TdxRichEditTableCellVerticalAlignment AValue) = 0;
  virtual void SetWordWrap(bool AValue) = 0;
  virtual void Split(int32_t ARowCount, int32_t AColumnCount) = 0;
  virtual void Delete() = 0;
};

// Index operations answer nil or do nothing for an index outside; GetItem
// raises "Argument out of range" there.
class IdxRichEditTableRowCollection : public virtual IdxReadOnlyList<IdxRichEditTableRow> {
public:
  virtual IntfPtr<IdxRichEditTableRow> First() = 0;
  virtual IntfPtr<IdxRichEditTableRow> Last() = 0;
  virtual IntfPtr<IdxRichEditTableRow> Append() = 0;
  // The only row takes its table with it.
  virtual void Delete(int32_t ARowIndex) = 0;
  virtual IntfPtr<IdxRichEditTableRow> InsertBefore(int32_t ARowIndex) = 0;
  virtual IntfPtr<IdxRichEditTableRow> InsertAfter(int32_t ARowIndex) = 0;
};

class IdxRichEditTableCellCollection : public virtual IdxReadOnlyList<IdxRichEditTableCell> {
public:
  virtual IntfPtr<IdxRichEditTableCell> First() = 0;
  virtual IntfPtr<IdxRichEditTableCell> Last() = 0;
  // Each adds a column to the whole table.
  virtual IntfPtr<IdxRichEditTableCell> Append() = 0;
  virtual void Delete(int32_t AColumnIndex) = 0;
  virtual IntfPtr<IdxRichEditTableCell> InsertBefore(int32_t AColumnIndex) = 0;
  virtual IntfPtr<IdxRichEditTableCell> InsertAfter(int32_t AColumnIndex) = 0;
};

class IdxRichEditReadOnlyTableCollection : public virtual IdxReadOnlyList<IdxRichEditTable> {
public:
  // The tables wholly inside the range's paragraphs.
  virtual IntfPtr<IdxRichEditReadOnlyTableCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) = 0;
  // The innermost cell holding the position; nil outside tables.
  virtual IntfPtr<IdxRichEditTableCell>
  GetTableCell(const IntfPtr<IdxRichEditDocumentPosition>& APos) = 0;
};

class IdxRichEditTableCollection : public virtual IdxRichEditReadOnlyTableCollection {
public:
  virtual IntfPtr<IdxRichEditTable> First() = 0;
  virtual IntfPtr<IdxRichEditTable> Last() = 0;
  // A table styled "Table Simple 1" at the position; right after a table of
  // its level it joins that table (TdxRichEditControlCompatibility::
  // JoinTablesOnInsert), which is then the answer.
  virtual IntfPtr<IdxRichEditTable> Add(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                        int32_t ARowCount, int32_t AColumnCount,
                                        TdxRichEditAutoFitBehaviorType AAutoFitBehavior =
                                            TdxRichEditAutoFitBehaviorType::AutoFitToContents,
                                        int32_t AFixedColumnWidths = MinInt) = 0;
  virtual void Delete(int32_t ATableIndex) = 0;
  // A table of another collection raises the invalid-argument error.
  virtual void Remove(const IntfPtr<IdxRichEditTable>& ATable) = 0;
  virtual int32_t IndexOf(const IntfPtr<IdxRichEditTable>& ATable) = 0;
};

// ---- Implementation ----

class TdxNativeTable : public InterfacedObject, public IdxRichEditTable {
public:
  TdxNativeTable(TdxNativeSubDocument* ADocument, TdxTable* ATable);
  ~TdxNativeTable() override;

  TdxTable* ModelTable() const { return FTable; }
  TdxNativeSubDocument* Document() const { return FDocument; }
  bool IsValid() const { return FIsValid; }
  // For good: the model table left the model's collection.
  void Invalidate() { FIsValid = false; }
  // The model table, checked.
  TdxTable* CheckedTable();

  // ---- IdxBatchUpdatable ----
  bool IsUpdateLocked() override;
  TdxBatchUpdateHelper* BatchUpdateHelper() override { return FBatchUpdateHelper.get(); }
  void BeginUpdate() override;
  void EndUpdate() override;
  void CancelUpdate() override;

  // ---- IdxRichEditTable ----
  IntfPtr<IdxRichEditTableBorders> Borders() override;
  float BottomPadding() override;
  IntfPtr<IdxRichEditTableRow> FirstRow() override;
  float Indent() override;
  IntfPtr<IdxRichEditTableCell> GetItem(int32_t ARow, int32_t AColumn) override;
  IntfPtr<IdxRichEditTableRow> LastRow() override;
  float LeftPadding() override;
  int32_t NestingLevel() override;
  IntfPtr<IdxRichEditTableCell> ParentCell() override;
  float PreferredWidth() override;
  TdxRichEditWidthType PreferredWidthType() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override;
  float RightPadding() override;
  IntfPtr<IdxRichEditTableRowCollection> Rows() override;
  IntfPtr<IdxRichEditTableStyle> Style() override;
  TdxRichEditTableRowAlignment TableAlignment() override;
  TdxAlphaColor TableBackgroundColor() override;
  float TableCellSpacing() override;
  TdxRichEditTableLayoutType TableLayout() override;
  TdxRichEditTableLookTypes TableLook() override;
  float TopPadding() override;
  void SetBottomPadding(float AValue) override;
  void SetIndent(float AValue) override;
  void SetLeftPadding(float AValue) override;
  void SetPreferredWidth(float AValue) override;
  void SetPreferredWidthType(TdxRichEditWidthType AValue) override;
  void SetRightPadding(float AValue) override;
  void SetStyle(const IntfPtr<IdxRichEditTableStyle>& AValue) override;
  void SetTableAlignment(TdxRichEditTableRowAlignment AValue) override;
  void SetTableBackgroundColor(TdxAlphaColor AValue) override;
  void SetTableCellSpacing(float AValue) override;
  void SetTableLayout(TdxRichEditTableLayoutType AValue) override;
  void SetTableLook(TdxRichEditTableLookTypes AValue) override;
  void SetTopPadding(float AValue) override;
  IntfPtr<IdxRichEditTableCell> Cell(int32_t ARow, int32_t AColumn) override;
  void Validate() override;
  void MergeCells(const IntfPtr<IdxRichEditTableCell>& AMergeFrom,
                  const IntfPtr<IdxRichEditTableCell>& AMergeTo) override;
  void SetPreferredWidth(float AWidth, TdxRichEditWidthType AWidthType) override;
  void ForEachCell(TdxRichEditTableCellProcessorDelegate& ACellProcessor) override;
  void ForEachRow(TdxRichEditTableRowProcessorDelegate& ARowProcessor) override;
  void Reset() override;
  void Reset(TdxRichEditTablePropertiesMask AMask) override;

  // The object of row AIndex while anyone holds it, else a new one; nil
  // outside the rows.
  IntfPtr<IdxRichEditTableRow> RowAt(int32_t AIndex);
  // A row object that goes forgets its place.
  void ForgetRow(int32_t AIndex, TdxNativeTableRow* ARow);

private:
  class TBatchUpdateHandler;

  // Read only while the table is valid: the collection that invalidates
  // it goes with its sub-document.
  TdxNativeSubDocument* FDocument;
  TdxDocumentModel* FModel;
  TdxTable* FTable;
  bool FIsValid = true;
  std::unique_ptr<TBatchUpdateHandler> FBatchUpdateHandler;
  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  // The row objects alive, by index: each holds its table, the table only
  // knows them.
  std::unordered_map<int32_t, TdxNativeTableRow*> FRows;
};

class TdxNativeTableRow : public InterfacedObject, public IdxRichEditTableRow {
public:
  TdxNativeTableRow(TdxNativeTable* ATable, int32_t ARowIndex);
  ~TdxNativeTableRow() override;

  TdxNativeTable* NativeTable() const { return FTable.Get(); }
  // Whether the row is still there, without raising.
  bool CheckValid();
  // The model row, checked ("Error: using deleted table row").
  TdxTableRow* ModelRow();

  IntfPtr<IdxRichEditTableCellCollection> Cells() override;
  IntfPtr<IdxRichEditTableCell> FirstCell() override;
  int32_t GridAfter() override;
  int32_t GridBefore() override;
  float Height() override;
  TdxRichEditHeightType HeightType() override;
  int32_t Index() override { return FRowIndex; }
  bool IsFirst() override;
  bool IsLast() override;
  IntfPtr<IdxRichEditTableCell> GetItem(int32_t AColumn) override;
  IntfPtr<IdxRichEditTableCell> LastCell() override;
  int32_t NestingLevel() override;
  IntfPtr<IdxRichEditTableRow> Next() override;
  IntfPtr<IdxRichEditTableRow> Previous() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override;
  IntfPtr<IdxRichEditTable> Table() override;
  TdxRichEditTableRowAlignment TableRowAlignment() override;
  void SetHeight(float AValue) override;
  void SetHeightType(TdxRichEditHeightType AValue) override;
  void SetTableRowAlignment(TdxRichEditTableRowAlignment AValue) override;
  void Delete() override;

  IntfPtr<IdxRichEditTableCell> CellAt(int32_t AIndex);
  void ForgetCell(int32_t AIndex, TdxNativeTableCell* ACell);

private:
  RefPtr<TdxNativeTable> FTable;
  int32_t FRowIndex;
  bool FIsValid = true;
  std::unordered_map<int32_t, TdxNativeTableCell*> FCells;
};

class TdxNativeTableCell : public InterfacedObject, public IdxRichEditTableCell {
public:
  TdxNativeTableCell(TdxNativeTableRow* ARow, int32_t AColumnIndex);
  ~TdxNativeTableCell() override;

  TdxNativeTableRow* NativeRow() const { return FRow.Get(); }
  bool CheckValid();
  // The model cell, checked ("Error: using deleted table cell").
  TdxTableCell* ModelCell();
  TdxNativeSubDocument* Document() const;

  TdxAlphaColor BackgroundColor() override;
  IntfPtr<IdxRichEditTableCellBorders> Borders() override;
  float BottomPadding() override;
  int32_t ColumnSpan() override;
  IntfPtr<IdxRichEditDocumentRange> ContentRange() override;
  float Height() override;
  TdxRichEditHeightType HeightType() override;
  int32_t Index() override { return FColumnIndex; }
  float LeftPadding() override;
  int32_t NestingLevel() override;
  IntfPtr<IdxRichEditTableCell> Next() override;
  float PreferredWidth() override;
  TdxRichEditWidthType PreferredWidthType() override;
  IntfPtr<IdxRichEditTableCell> Previous() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override;
  float RightPadding() override;
  IntfPtr<IdxRichEditTableRow> Row() override;
  IntfPtr<IdxRichEditTableCellStyle> Style() override;
  IntfPtr<IdxRichEditTable> Table() override;
  float TopPadding() override;
  TdxRichEditTableCellVerticalAlignment VerticalAlignment() override;
  bool WordWrap() override;
  void SetBackgroundColor(TdxAlphaColor AValue) override;
  void SetBottomPadding(float AValue) override;
  void SetHeight(float AValue) override;
  void SetHeightType(TdxRichEditHeightType AValue) override;
  void SetLeftPadding(float AValue) override;
  void SetPreferredWidth(float AValue) override;
  void SetPreferredWidthType(TdxRichEditWidthType AValue) override;
  void SetRightPadding(float AValue) override;
  void SetStyle(const IntfPtr<IdxRichEditTableCellStyle>& AValue) override;
  void SetTopPadding(float AValue) override;
  void SetVerticalAlignment(TdxRichEditTableCellVerticalAlignment AValue) override;
  void SetWordWrap(bool AValue) override;
  void Split(int32_t ARowCount, int32_t AColumnCount) override;
  void Delete() override;

private:
  IntfPtr<IdxRichEditDocumentRange> CellRange(int32_t AShorterBy);

  RefPtr<TdxNativeTableRow> FRow;
  int32_t FColumnIndex;
  bool FIsValid = true;
};

class TdxNativeTableRowCollection : public InterfacedObject, public IdxRichEditTableRowCollection {
public:
  explicit TdxNativeTableRowCollection(TdxNativeTable* ATable) : FTable(ATable) {}

  IntfPtr<IdxRichEditTableRow> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditTableRow> First() override;
  IntfPtr<IdxRichEditTableRow> Last() override;
  IntfPtr<IdxRichEditTableRow> Append() override;
  void Delete(int32_t ARowIndex) override;
  IntfPtr<IdxRichEditTableRow> InsertBefore(int32_t ARowIndex) override;
  IntfPtr<IdxRichEditTableRow> InsertAfter(int32_t ARowIndex) override;

private:
  RefPtr<TdxNativeTable> FTable;
};

class TdxNativeTableCellCollection : public InterfacedObject,
                                     public IdxRichEditTableCellCollection {
public:
  explicit TdxNativeTableCellCollection(TdxNativeTableRow* ARow) : FRow(ARow) {}

  IntfPtr<IdxRichEditTableCell> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditTableCell> First() override;
  IntfPtr<IdxRichEditTableCell> Last() override;
  IntfPtr<IdxRichEditTableCell> Append() override;
  void Delete(int32_t AColumnIndex) override;
  IntfPtr<IdxRichEditTableCell> InsertBefore(int32_t AColumnIndex) override;
  IntfPtr<IdxRichEditTableCell> InsertAfter(int32_t AColumnIndex) override;

private:
  RefPtr<TdxNativeTableRow> FRow;
};

// The tables of a sub-document, or those of a range (Get), which hands out
// the same objects.
class TdxNativeTableCollection : public InterfacedObject, public IdxRichEditTableCollection {
public:
  // The sub-document's own collection (AHoldsDocument false) refers back to
  // it without holding it.
  explicit TdxNativeTableCollection(TdxNativeSubDocument* ADocument, bool AHoldsDocument = true)
      : FDocument(ADocument, AHoldsDocument) {}

  // The API table of the model table; nil when it has none.
  TdxNativeTable* Find(const TdxTable* ATable) const;
  // Every table of the piece table, the former objects invalid.
  void PopulateTables();
  // Every object invalid, the list empty.
  void Invalidate();
  // The sub-document let go of its own collection.
  void Detach() { FDocument.Detach(); }
  void TablesCollectionChanged(TdxTable* ATable, TdxTableCollectionChange AChange);

  IntfPtr<IdxRichEditTable> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditReadOnlyTableCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditTableCell>
  GetTableCell(const IntfPtr<IdxRichEditDocumentPosition>& APos) override;
  IntfPtr<IdxRichEditTable> First() override;
  IntfPtr<IdxRichEditTable> Last() override;
  IntfPtr<IdxRichEditTable> Add(const IntfPtr<IdxRichEditDocumentPosition>& APos, int32_t ARowCount,
                                int32_t AColumnCount,
                                TdxRichEditAutoFitBehaviorType AAutoFitBehavior,
                                int32_t AFixedColumnWidths) override;
  void Delete(int32_t ATableIndex) override;
  void Remove(const IntfPtr<IdxRichEditTable>& ATable) override;
  int32_t IndexOf(const IntfPtr<IdxRichEditTable>& ATable) override;

private:
  TdxSubDocumentLink FDocument;
  std::vector<IntfPtr<TdxNativeTable>> FItems;
  // Set for a collection of a range: it holds only some tables.
  bool FIsSubset = false;
};

// ---- Borders of tables and cells ----

class TdxNativeTableBorderBase : public TdxNativeBorderBase {
public:
  using TdxNativeBorderBase::TdxNativeBorderBase;

protected:
  TdxAlphaColor GetLineColorCore() override;
  TdxRichEditTableBorderLineStyle GetLineStyleCore() override;
  int32_t GetLineThicknessCore() override;
  void SetLineColorCore(TdxAlphaColor AValue) override;
  void SetLineStyleCore(TdxRichEditTableBorderLineStyle AValue) override;
  void SetLineThicknessCore(int32_t AValue) override;
  // The border in effect for the side, and the element's own one.
  virtual TdxBorderBase* GetActualBorder() = 0;
  virtual TdxBorderBase* GetBorder() = 0;

private:
  // The own border takes the look in effect first, then the change.
  template <class TChange>
  void ChangeBorder(TChange AChange);
};

} // namespace zendrel
