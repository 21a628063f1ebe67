/*
 * Builds and copies a detached set of four cell margin widths, each in its own object, so that
 * editing the set touches neither the source margins nor another copy.
 */
#include "engine/formatting/UnitInfo.h"

#include "engine/formatting/WidthUnit.h"

namespace zendrel {

TdxCombinedCellMarginsInfo::TdxCombinedCellMarginsInfo()
    : FTop(std::make_unique<TdxWidthUnitInfo>()), FLeft(std::make_unique<TdxWidthUnitInfo>()),
      FRight(std::make_unique<TdxWidthUnitInfo>()), FBottom(std::make_unique<TdxWidthUnitInfo>()) {}

// Delegating first creates all four widths, so the early return for nil still leaves a usable
// object whose accessors can be dereferenced.
TdxCombinedCellMarginsInfo::TdxCombinedCellMarginsInfo(const TdxCellMargins* AMargins)
    : TdxCombinedCellMarginsInfo() {
  if (!AMargins)
    return;
  FLeft->CopyFrom(AMargins->Left()->Info());
  FTop->CopyFrom(AMargins->Top()->Info());
  FRight->CopyFrom(AMargins->Right()->Info());
  FBottom->CopyFrom(AMargins->Bottom()->Info());
}

TdxCombinedCellMarginsInfo::~TdxCombinedCellMarginsInfo() = default;

std::unique_ptr<TdxCloneable> TdxCombinedCellMarginsInfo::CreateInstance() const {
  return std::make_unique<TdxCombinedCellMarginsInfo>();
}

// Copies values into the existing width objects instead of swapping pointers, so references
// obtained from Top() and the others stay valid. Nil or an object of another class changes
// nothing.
void TdxCombinedCellMarginsInfo::CopyFrom(const TdxCloneable* ASource) {
  if (auto source = dynamic_cast<const TdxCombinedCellMarginsInfo*>(ASource)) {
    FTop->CopyFrom(source->FTop.get());
    FLeft->CopyFrom(source->FLeft.get());
    FRight->CopyFrom(source->FRight.get());
    FBottom->CopyFrom(source->FBottom.get());
  }
}

} // namespace zendrel
