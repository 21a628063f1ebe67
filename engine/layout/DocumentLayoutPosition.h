// Where a log position of a piece table lies in the laid-out pages, level by
// level: page, page area, column, table cell, row, box and character. Each
// found level is held with a reference, so a relayout that drops a page or
// a row cannot free it under the position. Asking again for a deeper level
// continues from the levels already found. Hit testing fills one as its
// result.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "engine/layout/Box.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxCharacterBoxCollection;
class TdxColumn;
class TdxColumnCollection;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxDocumentLayout;
class TdxPage;
class TdxPageArea;
class TdxPageAreaCollection;
class TdxPageCollection;
class TdxRow;
class TdxRowCollection;
class TdxBoxCollection;
class TdxSimplePieceTable;
class TdxTableCellViewInfo;
class TdxTableRowViewInfoBase;
class TdxTableViewInfo;
class TdxTableViewInfoCollection;
class TdxCustomBoxCollection;

class TdxDocumentLayoutPosition : public TdxCloneable {
public:
  using TLevel = TdxDocumentLayoutDetailsLevel;

  TdxDocumentLayoutPosition(TdxDocumentLayout* ADocumentLayout, TdxCustomPieceTable* APieceTable,
                            int32_t ALogPosition);
  // Releases the table row, table cell, row, character, box, column, page
  // area and page, in this order.
  ~TdxDocumentLayoutPosition() override;

  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout; }
  TdxCustomDocumentModel* DocumentModel() const;
  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t LogPosition() const { return FLogPosition; }
  virtual int32_t GetLogPosition() const { return FLogPosition; }
  // Does not invalidate: a caller that moves the position invalidates it
  // before the next update.
  void SetLogPosition(int32_t AValue) { FLogPosition = AValue; }
  TdxDocumentLayoutDetailsLevel DetailsLevel() const { return FDetailsLevel; }
  // Found down to ADetailsLevel.
  virtual bool IsValid(TdxDocumentLayoutDetailsLevel ADetailsLevel) const {
    return FDetailsLevel >= ADetailsLevel;
  }
  // Raises the level, never lowers it.
  void IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel ADetailsLevel);
  virtual void Invalidate() { FDetailsLevel = TLevel::None; }

  // Looks the position up in APages down to ADetailsLevel, continuing from
  // the levels already found; true when it is valid to that level.
  virtual bool Update(TdxPageCollection* APages, TdxDocumentLayoutDetailsLevel ADetailsLevel);
  virtual bool Update(TdxPageCollection* APages, TdxDocumentLayoutDetailsLevel ADetailsLevel,
                      bool AUseLastAvailablePosition);
  // Past the end of a list the last item is taken; the base ignores it.
  virtual bool GetUseLastAvailablePosition() const { return false; }
  virtual void SetUseLastAvailablePosition(bool) {}
  bool SuppressSuspendFormatting() const { return FSuppressSuspendFormatting; }
  void SetSuppressSuspendFormatting(bool AValue) { FSuppressSuspendFormatting = AValue; }

  // Copies the level, the log position, every found level and the offsets
  // (not the layout or the piece table).
  void CopyFrom(const TdxCloneable* ASource) override;
  // Only the levels valid at ADetailsLevel, which becomes the level.
  void CopyFrom(const TdxDocumentLayoutPosition* ASource,
                TdxDocumentLayoutDetailsLevel ADetailsLevel);
  std::unique_ptr<TdxCloneable> CreateInstance() const override { return CreateEmptyClone(); }
  std::unique_ptr<TdxDocumentLayoutPosition> ClonePosition() const;

  // Each found level is counted; setting the same value does nothing.
  TdxPage* Page() const;
  void SetPage(TdxPage* AValue);
  // The page of a floating object the hit test found; not counted.
  TdxPage* FloatingObjectBoxPage() const { return FFloatingObjectBoxPage; }
  void SetFloatingObjectBoxPage(TdxPage* AValue) { FFloatingObjectBoxPage = AValue; }
  TdxPageArea* PageArea() const;
  void SetPageArea(TdxPageArea* AValue);
  TdxColumn* Column() const;
  void SetColumn(TdxColumn* AValue);
  TdxRow* Row() const;
  void SetRow(TdxRow* AValue);
  TdxBox* Box() const { return FBox.Get(); }
  void SetBox(TdxBox* AValue) { FBox = AValue; }
  TdxCharacterBox* Character() const { return FCharacter.Get(); }
  void SetCharacter(TdxCharacterBox* AValue) { FCharacter = AValue; }
  // The table row keeps its table view info alive too.
  TdxTableRowViewInfoBase* TableRow() const;
  void SetTableRow(TdxTableRowViewInfoBase* AValue);
  TdxTableCellViewInfo* TableCell() const;
  void SetTableCell(TdxTableCellViewInfo* AValue);
  int32_t LeftOffset() const { return FLeftOffset; }
  void SetLeftOffset(int32_t AValue) { FLeftOffset = AValue; }
  int32_t RightOffset() const { return FRightOffset; }
  void SetRightOffset(int32_t AValue) { FRightOffset = AValue; }

protected:
  // The piece table the comparisons use.
  virtual TdxCustomPieceTable* GetPieceTable() const { return FPieceTable; }
  TdxSimplePieceTable* SimplePieceTable() const;
  // Hooks where caret positions wait for the background formatter.
  virtual void EnsureFormattingComplete() {}
  virtual void EnsurePageFormattingComplete(TdxPage*) {}
  virtual TLevel UpdateCore(TdxPageCollection* APages, TLevel ADetailsLevel);
  virtual TLevel UpdatePageRecursive(TdxPageCollection* APages, int32_t AStartIndex,
                                     TLevel ADetailsLevel);
  virtual TdxPage* LookupPage(TdxPageCollection* APages, int32_t AStartIndex);
  virtual TLevel UpdatePageAreaRecursive(TdxPage* APage, int32_t AStartIndex, TLevel ADetailsLevel);
  virtual void AfterPageAreaFound(TdxPageArea*) {}
  virtual TdxPageArea* LookupPageArea(TdxPage* APage, int32_t AStartIndex);
  virtual TLevel UpdateColumnRecursive(TdxColumnCollection* AColumns, int32_t AStartIndex,
                                       TLevel ADetailsLevel);
  virtual TLevel UpdateCellRecursive(TdxColumn* AColumn, TLevel ADetailsLevel);
  virtual TLevel UpdateRowRecursive(TdxRowCollection* ARows, int32_t AStartIndex,
                                    TLevel ADetailsLevel);
  virtual TLevel UpdateBoxRecursive(TdxRow* ARow, int32_t AStartIndex, TLevel ADetailsLevel);
  virtual TLevel UpdateCharacterBoxRecursive(TdxRow* ARow, int32_t AStartIndex,
                                             TLevel ADetailsLevel);
  virtual std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const;

public:
  // Binary searches between two indices (both included); the one-argument
  // forms search the whole list.
  virtual int32_t GetPageIndex(TdxPageCollection* APages, int32_t AStartIndex, int32_t AEndIndex);
  int32_t GetPageIndex(TdxPageCollection* APages);
  virtual int32_t GetPageAreaIndex(TdxPageAreaCollection* AAreas, int32_t AStartIndex,
                                   int32_t AEndIndex);
  int32_t GetPageAreaIndex(TdxPageAreaCollection* AAreas);
  virtual int32_t GetColumnIndex(TdxColumnCollection* AColumns, int32_t AStartIndex,
                                 int32_t AEndIndex);
  int32_t GetColumnIndex(TdxColumnCollection* AColumns);
  virtual int32_t GetRowIndex(TdxRowCollection* ARows, int32_t AStartIndex, int32_t AEndIndex);
  int32_t GetRowIndex(TdxRowCollection* ARows);
  virtual int32_t GetBoxIndex(TdxBoxCollection* ABoxes, int32_t AStartIndex, int32_t AEndIndex);
  int32_t GetBoxIndex(TdxBoxCollection* ABoxes);
  virtual int32_t GetCharIndex(TdxCharacterBoxCollection* AChars, int32_t AStartIndex,
                               int32_t AEndIndex);
  int32_t GetCharIndex(TdxCharacterBoxCollection* AChars);

protected:
  // The box starting exactly at the position, else the one the exact
  // comparison holds, searching from the first of a run of boxes that
  // continue each other; -1 for none.
  template <class TList, class TExact, class TContinues>
  int32_t FindBoxIndex(TList* AList, TExact AExact, TContinues AContinues, int32_t AStartIndex,
                       int32_t AEndIndex);
  // The cell of the innermost laid-out table part that holds the position;
  // a cell a vertical merge covers is found in the merge's first cell.
  TdxTableCellViewInfo* BinarySearchTableCell(TdxTableViewInfoCollection* AInnerTables);
  // The first cell of a vertical merge lets a search past its rows take the
  // last item.
  bool TableCellStartsVerticalMerge() const;

private:
  TdxTableCellViewInfo* FindCellByLogPosition(TdxTableViewInfo* ATable, int32_t ALogPosition) const;

  TdxDocumentLayout* FDocumentLayout;
  TdxCustomPieceTable* FPieceTable;
  int32_t FLogPosition;
  TdxDocumentLayoutDetailsLevel FDetailsLevel = TLevel::None;
  RefPtr<TdxBox> FPage;
  TdxPage* FFloatingObjectBoxPage = nullptr;
  RefPtr<TdxBox> FPageArea;
  RefPtr<TdxBox> FColumn;
  RefPtr<TdxBox> FRow;
  RefPtr<TdxBox> FBox;
  RefPtr<TdxCharacterBox> FCharacter;
  TdxTableRowViewInfoBase* FTableRow = nullptr;
  TdxTableViewInfo* FTableViewInfo = nullptr;
  TdxTableCellViewInfo* FTableCell = nullptr;
  int32_t FLeftOffset = 0;
  int32_t FRightOffset = 0;
  bool FSuppressSuspendFormatting = false;
};

} // namespace zendrel
