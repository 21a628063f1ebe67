// Where a log position of a piece table lies in the laid-out pages, level by
// level. Hit testing fills one as its result, the layout position finds
// one for the caret and the selection.
#pragma once

#include <cstdint>

#include "engine/layout/Box.h"
#include "platform/Interface.h"

namespace zendrel {

class TdxColumn;
class TdxCustomPieceTable;
class TdxDocumentLayout;
class TdxPage;
class TdxPageArea;
class TdxPageCollection;
class TdxRow;

class TdxDocumentLayoutPosition {
public:
  TdxDocumentLayoutPosition(TdxDocumentLayout* ADocumentLayout, TdxCustomPieceTable* APieceTable,
                            int32_t ALogPosition);
  TdxDocumentLayoutPosition(const TdxDocumentLayoutPosition&) = delete;
  TdxDocumentLayoutPosition& operator=(const TdxDocumentLayoutPosition&) = delete;
  virtual ~TdxDocumentLayoutPosition();

  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout; }
  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t LogPosition() const { return FLogPosition; }
  TdxDocumentLayoutDetailsLevel DetailsLevel() const { return FDetailsLevel; }
  // Found down to ADetailsLevel.
  bool IsValid(TdxDocumentLayoutDetailsLevel ADetailsLevel) const {
    return FDetailsLevel >= ADetailsLevel;
  }
  // Raises the level, never lowers it.
  void IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel ADetailsLevel);
  void Invalidate() { FDetailsLevel = TdxDocumentLayoutDetailsLevel::None; }
  // Looks the position up in APages down to ADetailsLevel, continuing from
  // the levels already found; true when it is valid to that level. Raises
  // "Not implemented" until the search of the laid-out pages is built.
  virtual bool Update(TdxPageCollection* APages, TdxDocumentLayoutDetailsLevel ADetailsLevel);

  // The page is not counted; the other levels hold a reference each.
  TdxPage* Page() const { return FPage; }
  void SetPage(TdxPage* AValue) { FPage = AValue; }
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

private:
  TdxDocumentLayout* FDocumentLayout;
  TdxCustomPieceTable* FPieceTable;
  int32_t FLogPosition;
  TdxDocumentLayoutDetailsLevel FDetailsLevel = TdxDocumentLayoutDetailsLevel::None;
  TdxPage* FPage = nullptr;
  RefPtr<TdxBox> FPageArea;
  RefPtr<TdxBox> FColumn;
  RefPtr<TdxBox> FRow;
  RefPtr<TdxBox> FBox;
  RefPtr<TdxCharacterBox> FCharacter;
};

} // namespace zendrel
