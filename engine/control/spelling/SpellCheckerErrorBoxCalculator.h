// The wavy boxes under spelling errors: an interval of a piece table (two
// model positions and an error type) becomes one error box per laid-out row
// it touches, clipped to the wrong characters. Intervals of one page come in
// document order, so each is looked up from where the previous one ended:
// an expanded layout position remembers the indices it found its page, area,
// column, row and box at, and the next search starts there.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/spelling/SpellingError.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBoxMeasurer;
class TdxDocumentModelPosition;
class TdxErrorBox;
class TdxFontInfo;
class TdxPieceTable;
struct TdxFormatterPosition;

class TdxExpandedDocumentLayoutPosition : public TdxDocumentLayoutPosition {
public:
  TdxExpandedDocumentLayoutPosition(TdxDocumentLayout* ADocumentLayout,
                                    TdxCustomPieceTable* APieceTable, int32_t ALogPosition);

  // Where each level was found; -1 until then.
  int32_t PageIndex() const { return FPageIndex; }
  int32_t PageAreaIndex() const { return FPageAreaIndex; }
  int32_t ColumnIndex() const { return FColumnIndex; }
  int32_t RowIndex() const { return FRowIndex; }
  int32_t BoxIndex() const { return FBoxIndex; }
  int32_t CharacterIndex() const { return FCharacterIndex; }

  void Invalidate() override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // The indices of the levels that stay valid come along from an expanded
  // source.
  void CopyFrom(const TdxDocumentLayoutPosition* ASource,
                TdxDocumentLayoutDetailsLevel ADetailsLevel);

  // Found to ADetailsLevel, starting with page APageIndex.
  virtual bool UpdateFromPage(TdxPageCollection* APages, int32_t APageIndex,
                              TdxDocumentLayoutDetailsLevel ADetailsLevel);
  // Found to ADetailsLevel, starting where AFrom was found.
  bool UpdateFrom(TdxPageCollection* APages, TdxExpandedDocumentLayoutPosition* AFrom,
                  TdxDocumentLayoutDetailsLevel ADetailsLevel);

  int32_t GetPageIndex(TdxPageCollection* APages, int32_t AStartIndex, int32_t AEndIndex) override;
  int32_t GetPageAreaIndex(TdxPageAreaCollection* AAreas, int32_t AStartIndex,
                           int32_t AEndIndex) override;
  int32_t GetColumnIndex(TdxColumnCollection* AColumns, int32_t AStartIndex,
                         int32_t AEndIndex) override;
  int32_t GetRowIndex(TdxRowCollection* ARows, int32_t AStartIndex, int32_t AEndIndex) override;
  int32_t GetBoxIndex(TdxBoxCollection* ABoxes, int32_t AStartIndex, int32_t AEndIndex) override;
  int32_t GetCharIndex(TdxCharacterBoxCollection* AChars, int32_t AStartIndex,
                       int32_t AEndIndex) override;
  using TdxDocumentLayoutPosition::GetBoxIndex;
  using TdxDocumentLayoutPosition::GetCharIndex;
  using TdxDocumentLayoutPosition::GetColumnIndex;
  using TdxDocumentLayoutPosition::GetPageAreaIndex;
  using TdxDocumentLayoutPosition::GetPageIndex;
  using TdxDocumentLayoutPosition::GetRowIndex;

protected:
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;
  virtual TLevel UpdateStartingAtPage(TdxPageCollection* APages, int32_t APageIndex,
                                      TLevel ADetailsLevel);
  virtual TLevel UpdateStartingAtPosition(TdxPageCollection* APages,
                                          TdxExpandedDocumentLayoutPosition* AFrom,
                                          TLevel ADetailsLevel);

private:
  void ResetIndices();

  int32_t FPageIndex = -1;
  int32_t FPageAreaIndex = -1;
  int32_t FColumnIndex = -1;
  int32_t FRowIndex = -1;
  int32_t FBoxIndex = -1;
  int32_t FCharacterIndex = -1;
};

// The layout positions of an interval's start and end.
class TdxBoxLayoutInfo {
public:
  TdxBoxLayoutInfo(TdxDocumentLayout* ADocumentLayout, TdxCustomPieceTable* APieceTable,
                   int32_t AStart, int32_t AEnd);

  TdxExpandedDocumentLayoutPosition* Start() const { return FStart.get(); }
  TdxExpandedDocumentLayoutPosition* End() const { return FEnd.get(); }
  int32_t StartLogPosition() const { return FStart->LogPosition(); }
  int32_t EndLogPosition() const { return FEnd->LogPosition(); }

private:
  std::unique_ptr<TdxExpandedDocumentLayoutPosition> FStart;
  std::unique_ptr<TdxExpandedDocumentLayoutPosition> FEnd;
};

// Walks the rows (and boxes) from an interval's start to its end, through
// table cells, columns, page areas and pages. With StopInHeaderFooter it
// walks a page's header, then its footer, before its body.
class TdxDocumentLayoutIterator {
public:
  TdxDocumentLayoutIterator(TdxDocumentLayout* ADocumentLayout, TdxBoxLayoutInfo* ABoxInfo,
                            bool AStopInHeaderFooter);
  TdxDocumentLayoutIterator(const TdxDocumentLayoutIterator&) = delete;
  TdxDocumentLayoutIterator& operator=(const TdxDocumentLayoutIterator&) = delete;
  virtual ~TdxDocumentLayoutIterator();

  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout; }
  TdxBoxLayoutInfo* BoxInfo() const { return FBoxInfo; }
  TdxExpandedDocumentLayoutPosition* Start() const { return FBoxInfo->Start(); }
  TdxExpandedDocumentLayoutPosition* End() const { return FBoxInfo->End(); }
  bool StopInHeaderFooter() const { return FStopInHeaderFooter; }
  TdxPageArea* Header() const { return FHeader; }
  TdxPageArea* Footer() const { return FFooter; }
  TdxTableCellViewInfo* TableCell() const { return FTableCell; }

  TdxPage* CurrentPage() const;
  TdxPageArea* CurrentPageArea() const;
  TdxColumn* CurrentColumn() const;
  // The held cell's rows in the current column, else the column's rows.
  TdxRowCollection* Rows();
  TdxRow* CurrentRow();
  TdxBox* CurrentBox();

  virtual void Initialize();
  virtual void InitializeHeaderFooter();
  virtual bool MoveNextBox();
  virtual bool MoveNextRow();
  virtual bool MoveNextColumn();
  virtual bool MoveNextPageArea();
  virtual bool MoveNextPage();
  virtual bool MoveNext(TdxDocumentLayoutDetailsLevel ALevel);

private:
  void SetTableCell(TdxTableCellViewInfo* AValue);
  // Takes the cell of the current row when it is a table-cell row.
  void EnterCellOfCurrentRow();

  TdxDocumentLayout* FDocumentLayout;
  TdxBoxLayoutInfo* FBoxInfo;
  TdxTableCellViewInfo* FTableCell = nullptr;
  int32_t FCurrentBoxIndex = -1;
  int32_t FCurrentRowIndex = -1;
  int32_t FCurrentColumnIndex = -1;
  int32_t FCurrentPageAreaIndex = -1;
  int32_t FCurrentPageIndex = -1;
  TdxPageArea* FHeader = nullptr;
  TdxPageArea* FFooter = nullptr;
  bool FStopInHeaderFooter;
  // The cell rows of FRowsCell in FRowsColumn, made on demand.
  std::unique_ptr<TdxRowCollection> FCellRows;
  TdxTableCellViewInfo* FRowsCell = nullptr;
  TdxColumn* FRowsColumn = nullptr;
};

class TdxSpellCheckerErrorBoxCalculator {
public:
  TdxSpellCheckerErrorBoxCalculator(TdxDocumentLayout* ADocumentLayout,
                                    TdxBoxMeasurer* ABoxMeasurer, TdxPieceTable* APieceTable);
  TdxSpellCheckerErrorBoxCalculator(const TdxSpellCheckerErrorBoxCalculator&) = delete;
  TdxSpellCheckerErrorBoxCalculator& operator=(const TdxSpellCheckerErrorBoxCalculator&) = delete;
  virtual ~TdxSpellCheckerErrorBoxCalculator();

  // The error boxes of one interval starting on page APageIndex. The first
  // box a calculator adds to a row replaces what the row held.
  virtual void Calculate(int32_t APageIndex, const TdxDocumentModelPosition& AStartPos,
                         const TdxDocumentModelPosition& AEndPos, TdxSpellingError AErrorType);
  // Empties the errors of every row from that of AStart to that of AEnd.
  virtual void ClearErrorBoxes(int32_t AStart, int32_t AEnd);

protected:
  virtual void CalculateErrorBoxes(TdxBoxLayoutInfo* AInfo, const TdxFormatterPosition& AStart,
                                   const TdxFormatterPosition& AEnd, TdxSpellingError AErrorType);
  virtual void CalculateMultiRowErrorBoxes(TdxDocumentLayoutIterator* AIterator,
                                           const TdxFormatterPosition& AStart,
                                           const TdxFormatterPosition& AEnd,
                                           TdxSpellingError AErrorType);
  virtual void CalculateRowErrorBox(TdxRow* ARow, const TdxFormatterPosition& AStart,
                                    const TdxFormatterPosition& AEnd, TdxSpellingError AErrorType,
                                    TdxBox* AStartBox, TdxBox* AEndBox);
  virtual TdxBox* GetFirstBox(TdxBox* AStartBox, TdxBox* ARowFirstBox);
  virtual TdxBox* GetLastBox(TdxBox* AEndBox, TdxBox* ARowLastBox);
  virtual TdxFormatterPosition GetErrorStart(const TdxFormatterPosition& ABoxStart,
                                             const TdxFormatterPosition& AStart);
  virtual TdxFormatterPosition GetErrorEnd(const TdxFormatterPosition& ABoxEnd,
                                           const TdxFormatterPosition& AEnd);
  virtual void AddErrorBox(TdxRow* ARow, RefPtr<TdxErrorBox> ABox, TdxBox* AFirst, TdxBox* ALast);
  virtual void CalculateErrorBoxBounds(TdxRow* ARow, TdxErrorBox* ABox, TdxBox* AFirst,
                                       TdxBox* ALast);
  virtual TdxFontInfo* GetFontInfo(TdxBox* ABox);
  virtual int32_t GetErrorBoxLeft(TdxBox* AFirst, TdxErrorBox* ABox);
  virtual int32_t GetErrorBoxRight(TdxBox* ALast, TdxErrorBox* ABox);
  virtual int32_t GetCharactersWidthFromStart(TdxBox* ABox, int32_t ACount);
  virtual int32_t GetCharactersWidthFromEnd(TdxBox* ABox, int32_t ACount);

private:
  // The bounds of each character of the box in its font; empty when the
  // measurer has none.
  std::vector<TRect> MeasureCharacters(TdxBox* ABox, String& AText);

  TdxDocumentLayout* FDocumentLayout;
  TdxBoxMeasurer* FBoxMeasurer;
  TdxPieceTable* FPieceTable;
  TdxRow* FLastProcessedRow = nullptr;
  std::unique_ptr<TdxExpandedDocumentLayoutPosition> FLastCalcLayoutPos;
};

} // namespace zendrel
