/*
 * Redirects the border toggles from table cells to the borders of the style area that the dialog's
 * controller has current. Both the checked state and the execution start from the same list of
 * borders, picked by the side mask given as a template argument. The controller has to be set
 * before a command is of use: without one the list is empty, nothing tests as applied and nothing
 * is changed.
 */
#include "dialogs/tables/TableStyleBorderCommands.h"

#include <algorithm>

#include "dialogs/tables/TableStyleController.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/tables/TableBorders.h"

namespace zendrel {

namespace S = ConditionalBorderSides;

// Collected anew on each call, since the controller's current area can change between two uses of
// a command. The mask is tested bit by bit: Inside is 16 | 32 = 48, so only the two inside borders
// are taken.
template <class TBase, uint8_t ASides, bool AReset>
TdxCellBorderRefs
TdxToggleConditionalTableCellsBordersCommandBase<TBase, ASides, AReset>::Sides() const {
  TdxCellBorderRefs sides;
  TdxBordersBase* borders =
      FTableStyleController ? FTableStyleController->CurrentBorders() : nullptr;
  if (!borders)
    return sides;
  const std::pair<uint8_t, TdxBorderBase*> all[] = {
      {S::Left, borders->LeftBorder()},
      {S::Right, borders->RightBorder()},
      {S::Top, borders->TopBorder()},
      {S::Bottom, borders->BottomBorder()},
      {S::InsideHorizontal, borders->InsideHorizontalBorder()},
      {S::InsideVertical, borders->InsideVerticalBorder()}};
  for (const auto& [side, border] : all)
    if (ASides & side)
      sides.push_back(border);
  return sides;
}

template <class TBase, uint8_t ASides, bool AReset>
bool TdxToggleConditionalTableCellsBordersCommandBase<TBase, ASides, AReset>::AreAllBordersApplied(
    const TdxCellBorderRefs&) {
  if (AReset)
    return true;
  const TdxCellBorderRefs sides = Sides();
  const TdxBorderInfo* border = this->BorderToApply();
  // all_of is true for an empty range, so without the emptiness test a command with no borders
  // would appear checked.
  return !sides.empty() && std::all_of(sides.begin(), sides.end(), [border](TdxBorderBase* AItem) {
    return AItem->Info()->IsEqual(border);
  });
}

// The list of cells is ignored. A checked command clears its sides and an unchecked one applies
// the border; without a state it applies, unless AReset is set.
template <class TBase, uint8_t ASides, bool AReset>
void TdxToggleConditionalTableCellsBordersCommandBase<TBase, ASides, AReset>::ApplyToCells(
    const TCellList&, IdxCommandUIState* AState) {
  const bool clear = AReset || (AState && AState->Checked());
  for (TdxBorderBase* border : Sides())
    clear ? this->ClearBorder(border) : this->ApplyBorder(border);
}

// The bodies are in this file, so each alias in the header needs its matching instantiation here,
// with the same base, sides and reset flag. A new alias without one fails at link time.
template class TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsTopBorderCommand,
                                                                S::Top>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsBottomBorderCommand, S::Bottom>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsLeftBorderCommand, S::Left>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsRightBorderCommand, S::Right>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsAllBordersCommand, S::All>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsOutsideBorderCommand, S::Outside>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsInsideBorderCommand, S::Inside>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsInsideHorizontalBorderCommand, S::InsideHorizontal>;
template class TdxToggleConditionalTableCellsBordersCommandBase<
    TdxToggleTableCellsInsideVerticalBorderCommand, S::InsideVertical>;
template class TdxToggleConditionalTableCellsBordersCommandBase<TdxResetTableCellsBordersCommand,
                                                                S::All, true>;

} // namespace zendrel
