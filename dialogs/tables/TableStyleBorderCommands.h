// The border menu of the table style dialog: the editor's border toggles,
// pointed at the borders of the table style area being edited instead of
// the cells of the preview table. They run on the preview control, whose
// caret stands in the sample table, so the toggles find a table selection.
#pragma once

#include <cstdint>

#include "engine/commands/TableCellsFormattingCommands.h"

namespace zendrel {

class TdxTableStyleFormController;

// The sides of a conditional area a border command toggles.
namespace ConditionalBorderSides {
inline constexpr uint8_t Left = 1, Right = 2, Top = 4, Bottom = 8, InsideHorizontal = 16,
                         InsideVertical = 32, Outside = Left | Right | Top | Bottom,
                         Inside = InsideHorizontal | InsideVertical, All = Outside | Inside;
} // namespace ConditionalBorderSides

// The cell command TBase gives the identifier, captions and image; the
// preview table's own borders are neither tested nor changed. AReset: the
// command always clears its sides (No Border).
template <class TBase, uint8_t ASides, bool AReset = false>
class TdxToggleConditionalTableCellsBordersCommandBase : public TBase {
public:
  using TBase::TBase;
  TdxTableStyleFormController* TableStyleController() const { return FTableStyleController; }
  void SetTableStyleController(TdxTableStyleFormController* AValue) {
    FTableStyleController = AValue;
  }

protected:
  using TCellList = typename TBase::TCellList;
  void CollectCells(TCellList&) override {}
  bool AreAllBordersApplied(const TdxCellBorderRefs&) override;
  void ApplyToCells(const TCellList&, IdxCommandUIState* AState) override;

private:
  TdxCellBorderRefs Sides() const;
  TdxTableStyleFormController* FTableStyleController = nullptr;
};

using TdxToggleConditionalTableCellsTopBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsTopBorderCommand,
                                                     ConditionalBorderSides::Top>;
using TdxToggleConditionalTableCellsBottomBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsBottomBorderCommand,
                                                     ConditionalBorderSides::Bottom>;
using TdxToggleConditionalTableCellsLeftBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsLeftBorderCommand,
                                                     ConditionalBorderSides::Left>;
using TdxToggleConditionalTableCellsRightBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsRightBorderCommand,
                                                     ConditionalBorderSides::Right>;
using TdxToggleConditionalTableCellsAllBordersBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsAllBordersCommand,
                                                     ConditionalBorderSides::All>;
using TdxToggleConditionalTableCellsOutsideBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsOutsideBorderCommand,
                                                     ConditionalBorderSides::Outside>;
using TdxToggleConditionalTableCellsInsideBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsInsideBorderCommand,
                                                     ConditionalBorderSides::Inside>;
using TdxToggleConditionalTableCellsInsideHorizontalBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<
        TdxToggleTableCellsInsideHorizontalBorderCommand, ConditionalBorderSides::InsideHorizontal>;
using TdxToggleConditionalTableCellsInsideVerticalBorderCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxToggleTableCellsInsideVerticalBorderCommand,
                                                     ConditionalBorderSides::InsideVertical>;
using TdxResetConditionalTableCellsBordersCommand =
    TdxToggleConditionalTableCellsBordersCommandBase<TdxResetTableCellsBordersCommand,
                                                     ConditionalBorderSides::All, true>;

} // namespace zendrel
