// Positions of text outside the main flow. A header's or footer's text is
// laid out again on every page that shows it, so its position prefers one
// page and falls back to the last page showing that header or footer. A
// text box's text has a layout of its own inside the object's box, found on
// the page that holds the object's anchor.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/DocumentLayoutPosition.h"

namespace zendrel {

class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectBoxList;
class TdxTextBoxContentType;

class TdxHeaderFooterDocumentLayoutPosition : public TdxDocumentLayoutPosition {
public:
  TdxHeaderFooterDocumentLayoutPosition(TdxDocumentLayout* ADocumentLayout,
                                        TdxCustomPieceTable* APieceTable, int32_t ALogPosition,
                                        int32_t APreferredPageIndex);
  int32_t PreferredPageIndex() const { return FPreferredPageIndex; }
  void SetPreferredPageIndex(int32_t AValue) { FPreferredPageIndex = AValue; }

protected:
  TdxPage* LookupPage(TdxPageCollection* APages, int32_t AStartIndex) override;
  TdxPageArea* LookupPageArea(TdxPage* APage, int32_t AStartIndex) override;
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;
  // The page's header or footer shows this piece table.
  bool ShowsPieceTable(TdxPage* APage) const;

private:
  int32_t FPreferredPageIndex;
};

class TdxTextBoxDocumentLayoutPosition : public TdxDocumentLayoutPosition {
public:
  TdxTextBoxDocumentLayoutPosition(TdxDocumentLayout* ADocumentLayout,
                                   TdxTextBoxContentType* ATextBox, int32_t ALogPosition,
                                   int32_t APreferredPageIndex);
  TdxTextBoxContentType* TextBox() const { return FTextBox; }
  int32_t PreferredPageIndex() const { return FPreferredPageIndex; }
  void SetPreferredPageIndex(int32_t AValue) { FPreferredPageIndex = AValue; }
  bool GetUseLastAvailablePosition() const override { return FUseLastAvailablePosition; }
  void SetUseLastAvailablePosition(bool AValue) override { FUseLastAvailablePosition = AValue; }
  // The page of the anchor; -1 when the box lost its anchor or the
  // position lies past the box's text.
  int32_t GetPageIndex(TdxPageCollection* APages, int32_t AStartIndex, int32_t AEndIndex) override;

protected:
  TdxCustomPieceTable* GetPieceTable() const override;
  TdxPageArea* LookupPageArea(TdxPage* APage, int32_t AStartIndex) override;
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;
  // The first area of the inner layout of the object anchored at AAnchorRun.
  virtual TdxPageArea* FindTextBoxPageArea(TdxFloatingObjectBoxList* AObjects,
                                           TdxFloatingObjectAnchorRun* AAnchorRun);

private:
  TdxTextBoxContentType* FTextBox;
  // Answered by GetPieceTable while the pages are searched for the anchor.
  TdxCustomPieceTable* FAnchorPieceTable = nullptr;
  int32_t FPreferredPageIndex;
  bool FUseLastAvailablePosition = false;
};

} // namespace zendrel
