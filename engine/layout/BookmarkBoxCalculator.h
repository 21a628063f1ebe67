// Places the marks of bookmark and range-permission boundaries in finished
// rows: each boundary the row holds becomes a box on the row at the x of
// its character.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class IdxBoxMeasurerProvider;
class TdxBox;
class TdxBoxMeasurer;
class TdxDocumentModel;
class TdxPieceTable;
class TdxSimpleRow;
class TdxVisitableDocumentIntervalBox;
class TdxVisitableDocumentIntervalBoxCollection;
class TdxVisitableDocumentIntervalBoundary;
class TdxVisitableDocumentIntervalBoundaryIterator;
class TdxDocumentModelPosition;
struct TdxFormatterPosition;

// The mark box of a boundary: a start box for a start, an end box for an
// end, for bookmarks and range permissions alike.
std::unique_ptr<TdxVisitableDocumentIntervalBox>
CreateBoundaryBox(const TdxVisitableDocumentIntervalBoundary* ABoundary);

class TdxBookmarkBoxCalculator {
public:
  TdxBookmarkBoxCalculator(TdxPieceTable* APieceTable, IdxBoxMeasurerProvider* AMeasurerProvider);
  TdxBookmarkBoxCalculator(const TdxBookmarkBoxCalculator&) = delete;
  TdxBookmarkBoxCalculator& operator=(const TdxBookmarkBoxCalculator&) = delete;
  virtual ~TdxBookmarkBoxCalculator();

  TdxDocumentModel* DocumentModel() const;
  TdxBoxMeasurer* Measurer() const;
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // Keeps the walk of the piece table left, unless it is done.
  void SetPieceTable(TdxPieceTable* AValue);
  bool ExportToPdf() const { return FExportToPdf; }
  void SetExportToPdf(bool AValue) { FExportToPdf = AValue; }

  // Adds the marks of the boundaries ARow holds to the row.
  void Calculate(TdxSimpleRow* ARow);
  // The walk starts again over the intervals as they are now.
  void Reset();
  // The walk goes on from APosition, back or forth, over the intervals it
  // walks: a page laid out again, or before one laid out later.
  void ResetFrom(const TdxDocumentModelPosition& APosition);
  // The x of the character at APosition in ABox, the row box holding it:
  // the box's left plus the width of the run's characters before it.
  int32_t CalculateHorizontalPosition(const TdxBox* ABox,
                                      const TdxFormatterPosition& APosition) const;

protected:
  virtual TdxVisitableDocumentIntervalBoxCollection* GetRowBoxes(TdxSimpleRow* ARow);
  virtual void ClearRowBoxes(TdxSimpleRow* ARow);
  virtual bool ShouldCalculateBoxes() const;
  virtual std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator> CreateBoundaryIterator();
  virtual TdxAlphaColor GetBoxColor() const;

private:
  void CalculateBoxes(TdxSimpleRow* ARow);

  IdxBoxMeasurerProvider* FMeasurerProvider;
  TdxPieceTable* FPieceTable;
  std::map<TdxPieceTable*, std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>>
      FBookmarkIteratorCache;
  std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator> FBookmarkIterator;
  bool FExportToPdf = false;
};

class TdxRangePermissionBoxCalculator : public TdxBookmarkBoxCalculator {
public:
  using TdxBookmarkBoxCalculator::TdxBookmarkBoxCalculator;

protected:
  TdxVisitableDocumentIntervalBoxCollection* GetRowBoxes(TdxSimpleRow* ARow) override;
  void ClearRowBoxes(TdxSimpleRow* ARow) override;
  bool ShouldCalculateBoxes() const override;
  std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator> CreateBoundaryIterator() override;
  TdxAlphaColor GetBoxColor() const override;
};

} // namespace zendrel
