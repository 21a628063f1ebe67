/*
 * Copies, merges and compares the border groups of tables and cells. Every transfer between two
 * groups goes through TakeSide, which asks both owners whether the side is set and then either
 * overwrites the target or only fills a gap. The base class handles the six common sides and gets
 * their bits from virtual mask getters, so a table group and a cell group can exchange borders
 * although their masks differ. The cell group extends both operations with its diagonals, and can
 * also take all its sides from a combined value without looking at flags.
 */
#include "engine/tables/TableBorders.h"

#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"

namespace zendrel {

// ---- TdxBordersBase ------------------------------------------------------------

TdxBordersBase::TdxBordersBase(TdxCustomPieceTable* APieceTable,
                               IdxPropertiesContainerWithMask* AOwner)
    : FOwner(AOwner), FTopBorder(std::make_unique<TdxTopBorder>(APieceTable, AOwner)),
      FLeftBorder(std::make_unique<TdxLeftBorder>(APieceTable, AOwner)),
      FRightBorder(std::make_unique<TdxRightBorder>(APieceTable, AOwner)),
      FBottomBorder(std::make_unique<TdxBottomBorder>(APieceTable, AOwner)),
      FInsideHorizontalBorder(std::make_unique<TdxInsideHorizontalBorder>(APieceTable, AOwner)),
      FInsideVerticalBorder(std::make_unique<TdxInsideVerticalBorder>(APieceTable, AOwner)) {}

// The owner is a raw pointer and is not freed here. It has to stay alive as long as the group is
// used, since every flag query goes through it.
TdxBordersBase::~TdxBordersBase() = default;

// The two masks are separate because each is tested on a different owner: ASourceMask on the
// source group's and ATargetMask on this group's. If both groups set the side, a copy replaces the
// target's value and a merge keeps it.
void TdxBordersBase::TakeSide(TdxBorderBase* ATarget, const TdxBordersBase& ASourceGroup,
                              const TdxBorderBase* ASource, int32_t ATargetMask,
                              int32_t ASourceMask, bool ACopy) {
  // A side the source does not set leaves the target untouched, so copying never clears a border.
  if (!ASourceGroup.FOwner->GetUse(ASourceMask))
    return;
  // When copying, the target's flag is not even read; when merging, the value is taken only if
  // this group leaves the side unset.
  if (ACopy || !FOwner->GetUse(ATargetMask))
    CopyHolderValue(*ATarget, *ASource);
}

// Not virtual: it opens the batch and leaves the work to the virtual CopyFromCore, so the
// diagonals of a cell group fall into the same batch as the six sides.
void TdxBordersBase::CopyFrom(const TdxBordersBase& ABorders) {
  FOwner->StartPropertiesBatch();
  // Declared after the batch has started, so a start that throws is not followed by a finish.
  ScopeClose finish([this] { FOwner->FinishPropertiesBatch(); });
  CopyFromCore(ABorders);
}

// Each call pairs this group's bit with the source's own bit for the same side. Using one mask for
// both would test the wrong side when a cell group copies from a table group.
void TdxBordersBase::CopyFromCore(const TdxBordersBase& ABorders) {
  const TdxBordersBase& b = ABorders;
  TakeSide(TopBorder(), b, b.TopBorder(), GetTopBorderMask(), b.GetTopBorderMask(), true);
  TakeSide(LeftBorder(), b, b.LeftBorder(), GetLeftBorderMask(), b.GetLeftBorderMask(), true);
  TakeSide(RightBorder(), b, b.RightBorder(), GetRightBorderMask(), b.GetRightBorderMask(), true);
  TakeSide(BottomBorder(), b, b.BottomBorder(), GetBottomBorderMask(), b.GetBottomBorderMask(),
           true);
  TakeSide(InsideHorizontalBorder(), b, b.InsideHorizontalBorder(), GetInsideHorizontalBorderMask(),
           b.GetInsideHorizontalBorderMask(), true);
  TakeSide(InsideVerticalBorder(), b, b.InsideVerticalBorder(), GetInsideVerticalBorderMask(),
           b.GetInsideVerticalBorderMask(), true);
}

// Each side is decided by itself: if this group sets only left and the other sets left and top,
// left stays and top is taken. Unlike CopyFrom, this opens no batch, so a caller that wants one
// must start it on the owner.
void TdxBordersBase::Merge(const TdxBordersBase& ABorders) {
  const TdxBordersBase& b = ABorders;
  TakeSide(LeftBorder(), b, b.LeftBorder(), GetLeftBorderMask(), b.GetLeftBorderMask(), false);
  TakeSide(RightBorder(), b, b.RightBorder(), GetRightBorderMask(), b.GetRightBorderMask(), false);
  TakeSide(TopBorder(), b, b.TopBorder(), GetTopBorderMask(), b.GetTopBorderMask(), false);
  TakeSide(BottomBorder(), b, b.BottomBorder(), GetBottomBorderMask(), b.GetBottomBorderMask(),
           false);
  TakeSide(InsideHorizontalBorder(), b, b.InsideHorizontalBorder(), GetInsideHorizontalBorderMask(),
           b.GetInsideHorizontalBorderMask(), false);
  TakeSide(InsideVerticalBorder(), b, b.InsideVerticalBorder(), GetInsideVerticalBorderMask(),
           b.GetInsideVerticalBorderMask(), false);
}

// ---- TdxTableBorders -----------------------------------------------------------

bool TdxTableBorders::AreSame(const TdxTableBorders& ABorders) const {
  // Compares the indexes only and not the use flags, so groups with equal indexes count as the
  // same even if one sets a side and the other does not.
  return LeftBorder()->Index() == ABorders.LeftBorder()->Index() &&
         RightBorder()->Index() == ABorders.RightBorder()->Index() &&
         TopBorder()->Index() == ABorders.TopBorder()->Index() &&
         BottomBorder()->Index() == ABorders.BottomBorder()->Index() &&
         InsideHorizontalBorder()->Index() == ABorders.InsideHorizontalBorder()->Index() &&
         InsideVerticalBorder()->Index() == ABorders.InsideVerticalBorder()->Index();
}

// The base class tests these bits on the owner, so they must come from the table options. A bit of
// another side would make the Use methods, CopyFrom and Merge all read the wrong flag.
int32_t TdxTableBorders::GetLeftBorderMask() const {
  return TdxTablePropertiesOptions::MaskUseLeftBorder;
}
int32_t TdxTableBorders::GetRightBorderMask() const {
  return TdxTablePropertiesOptions::MaskUseRightBorder;
}
int32_t TdxTableBorders::GetTopBorderMask() const {
  return TdxTablePropertiesOptions::MaskUseTopBorder;
}
int32_t TdxTableBorders::GetBottomBorderMask() const {
  return TdxTablePropertiesOptions::MaskUseBottomBorder;
}
int32_t TdxTableBorders::GetInsideHorizontalBorderMask() const {
  return TdxTablePropertiesOptions::MaskUseInsideHorizontalBorder;
}
int32_t TdxTableBorders::GetInsideVerticalBorderMask() const {
  return TdxTablePropertiesOptions::MaskUseInsideVerticalBorder;
}

// ---- TdxTableCellBorders -------------------------------------------------------

TdxTableCellBorders::TdxTableCellBorders(TdxCustomPieceTable* APieceTable,
                                         IdxCellPropertiesContainer* AOwner)
    : TdxBordersBase(APieceTable, AOwner),
      FTopLeftDiagonalBorder(std::make_unique<TdxTopLeftDiagonalBorder>(APieceTable, AOwner)),
      FTopRightDiagonalBorder(std::make_unique<TdxTopRightDiagonalBorder>(APieceTable, AOwner)) {}

TdxTableCellBorders::~TdxTableCellBorders() = default;

// The diagonals have no virtual mask getter, as only cell groups have them; their bits are taken
// straight from the cell options.
bool TdxTableCellBorders::UseTopLeftDiagonalBorder() const {
  return Owner()->GetUse(TdxTableCellPropertiesOptions::MaskUseTopLeftDiagonalBorder);
}

bool TdxTableCellBorders::UseTopRightDiagonalBorder() const {
  return Owner()->GetUse(TdxTableCellPropertiesOptions::MaskUseTopRightDiagonalBorder);
}

void TdxTableCellBorders::CopyFromCore(const TdxBordersBase& ABorders) {
  // The six common sides are taken first and from any kind of group, so they are copied even when
  // the cast below fails.
  TdxBordersBase::CopyFromCore(ABorders);
  // Gives null for a table group, which has no diagonals to offer; this group's diagonals then
  // stay as they are.
  auto other = dynamic_cast<const TdxTableCellBorders*>(&ABorders);
  if (!other)
    return;
  constexpr int32_t topLeft = TdxTableCellPropertiesOptions::MaskUseTopLeftDiagonalBorder;
  constexpr int32_t topRight = TdxTableCellPropertiesOptions::MaskUseTopRightDiagonalBorder;
  // Both sides are cell groups here, so one bit serves as target and source mask alike.
  TakeSide(TopLeftDiagonalBorder(), *other, other->TopLeftDiagonalBorder(), topLeft, topLeft, true);
  TakeSide(TopRightDiagonalBorder(), *other, other->TopRightDiagonalBorder(), topRight, topRight,
           true);
}

// Follows the same path as CopyFromCore, but passes false so that a diagonal this cell already
// sets is kept. Any side added to the cell group has to be handled in both methods.
void TdxTableCellBorders::Merge(const TdxBordersBase& ABorders) {
  TdxBordersBase::Merge(ABorders);
  auto other = dynamic_cast<const TdxTableCellBorders*>(&ABorders);
  if (!other)
    return;
  constexpr int32_t topLeft = TdxTableCellPropertiesOptions::MaskUseTopLeftDiagonalBorder;
  constexpr int32_t topRight = TdxTableCellPropertiesOptions::MaskUseTopRightDiagonalBorder;
  TakeSide(TopLeftDiagonalBorder(), *other, other->TopLeftDiagonalBorder(), topLeft, topLeft,
           false);
  TakeSide(TopRightDiagonalBorder(), *other, other->TopRightDiagonalBorder(), topRight, topRight,
           false);
}

// Bypasses TakeSide and CopyFromCore, so no flag filters the sides and each one is overwritten. A
// new side therefore needs its own line here as well.
void TdxTableCellBorders::CopyFrom(const TdxCombinedCellBordersInfo& ABorders) {
  // One batch spans all eight assignments, so the owner gets a single start and finish around
  // them.
  Owner()->StartPropertiesBatch();
  ScopeClose finish([this] { Owner()->FinishPropertiesBatch(); });
  TopBorder()->CopyFrom(&ABorders.TopBorder());
  LeftBorder()->CopyFrom(&ABorders.LeftBorder());
  RightBorder()->CopyFrom(&ABorders.RightBorder());
  BottomBorder()->CopyFrom(&ABorders.BottomBorder());
  InsideHorizontalBorder()->CopyFrom(&ABorders.InsideHorizontalBorder());
  InsideVerticalBorder()->CopyFrom(&ABorders.InsideVerticalBorder());
  TopLeftDiagonalBorder()->CopyFrom(&ABorders.TopLeftDiagonalBorder());
  TopRightDiagonalBorder()->CopyFrom(&ABorders.TopRightDiagonalBorder());
}

// Returning cell bits lets the inherited Use methods, CopyFromCore and Merge work on a cell owner
// without knowing which kind of group they serve.
int32_t TdxTableCellBorders::GetLeftBorderMask() const {
  return TdxTableCellPropertiesOptions::MaskUseLeftBorder;
}
int32_t TdxTableCellBorders::GetRightBorderMask() const {
  return TdxTableCellPropertiesOptions::MaskUseRightBorder;
}
int32_t TdxTableCellBorders::GetTopBorderMask() const {
  return TdxTableCellPropertiesOptions::MaskUseTopBorder;
}
int32_t TdxTableCellBorders::GetBottomBorderMask() const {
  return TdxTableCellPropertiesOptions::MaskUseBottomBorder;
}
int32_t TdxTableCellBorders::GetInsideHorizontalBorderMask() const {
  return TdxTableCellPropertiesOptions::MaskUseInsideHorizontalBorder;
}
int32_t TdxTableCellBorders::GetInsideVerticalBorderMask() const {
  return TdxTableCellPropertiesOptions::MaskUseInsideVerticalBorder;
}

} // namespace zendrel
