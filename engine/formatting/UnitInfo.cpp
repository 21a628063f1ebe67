#include "engine/formatting/UnitInfo.h"

namespace zendrel {

TdxCombinedCellMarginsInfo::TdxCombinedCellMarginsInfo()
    : FTop(std::make_unique<TdxWidthUnitInfo>()), FLeft(std::make_unique<TdxWidthUnitInfo>()),
      FRight(std::make_unique<TdxWidthUnitInfo>()), FBottom(std::make_unique<TdxWidthUnitInfo>()) {}

TdxCombinedCellMarginsInfo::~TdxCombinedCellMarginsInfo() = default;

std::unique_ptr<TdxCloneable> TdxCombinedCellMarginsInfo::CreateInstance() const {
  return std::make_unique<TdxCombinedCellMarginsInfo>();
}

void TdxCombinedCellMarginsInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = dynamic_cast<const TdxCombinedCellMarginsInfo*>(ASource)) {
    FTop->CopyFrom(source->FTop.get());
    FLeft->CopyFrom(source->FLeft.get());
    FRight->CopyFrom(source->FRight.get());
    FBottom->CopyFrom(source->FBottom.get());
  }
}

} // namespace zendrel
