#include "engine/layout/DocumentLayoutPosition.h"

#include "engine/base/Exceptions.h"
#include "engine/layout/Page.h"

namespace zendrel {

TdxDocumentLayoutPosition::TdxDocumentLayoutPosition(TdxDocumentLayout* ADocumentLayout,
                                                     TdxCustomPieceTable* APieceTable,
                                                     int32_t ALogPosition)
    : FDocumentLayout(ADocumentLayout), FPieceTable(APieceTable), FLogPosition(ALogPosition) {}

TdxDocumentLayoutPosition::~TdxDocumentLayoutPosition() = default;

bool TdxDocumentLayoutPosition::Update(TdxPageCollection*, TdxDocumentLayoutDetailsLevel) {
  RaiseNotImplemented();
}

void TdxDocumentLayoutPosition::IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel ADetailsLevel) {
  if (ADetailsLevel > FDetailsLevel)
    FDetailsLevel = ADetailsLevel;
}

TdxPageArea* TdxDocumentLayoutPosition::PageArea() const {
  return static_cast<TdxPageArea*>(FPageArea.Get());
}
void TdxDocumentLayoutPosition::SetPageArea(TdxPageArea* AValue) {
  FPageArea = AValue;
}
TdxColumn* TdxDocumentLayoutPosition::Column() const {
  return static_cast<TdxColumn*>(FColumn.Get());
}
void TdxDocumentLayoutPosition::SetColumn(TdxColumn* AValue) {
  FColumn = AValue;
}
TdxRow* TdxDocumentLayoutPosition::Row() const {
  return static_cast<TdxRow*>(FRow.Get());
}
void TdxDocumentLayoutPosition::SetRow(TdxRow* AValue) {
  FRow = AValue;
}

} // namespace zendrel
