// Borders and content alignment of the selected table cells. A shared base
// gathers the cells of the selection's block, telling each where it lies on
// the block's edges, hands them to the member and then tidies the table's
// inside borders. The border toggles apply the border picked in the
// ribbon's galleries (the table border repository's current item) and
// remove it when every gathered cell already shows it.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/base/TextDirection.h"
#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"
#include "platform/core/EnumSet.h"

namespace zendrel {

class TdxBorderBase;
class TdxBorderInfo;
class TdxSelectedCellsCollection;
class TdxSelectedCellsIntervalInRow;
class TdxTable;
class TdxTableCell;
enum class TdxRichEditParagraphAlignment : uint8_t;

enum class TdxSelectedCellEdge : uint8_t { Top, Bottom, Left, Right };
using TdxSelectedCellEdges = EnumSet<TdxSelectedCellEdge, 8>;
// Borders that belong to the model, not owned.
using TdxCellBorderRefs = std::vector<TdxBorderBase*>;

class TdxChangeTableCellsCommandBase : public TdxRichEditSelectionCommand {
public:
  using TdxRichEditSelectionCommand::TdxRichEditSelectionCommand;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return false; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  using TCellList = std::vector<TdxTableCell*>;
  virtual void CollectCells(TCellList& ACells);
  virtual void CollectRowIntervalCells(const TdxSelectedCellsIntervalInRow& AInterval,
                                       TdxSelectedCellEdges AEdges, TCellList& ACells);
  virtual void AddCell(TdxTableCell* ACell, TdxSelectedCellEdges AEdges, TCellList& ACells);
  virtual void CollectStructureCells(const TdxSelectedCellsCollection& ACells, TCellList& AList);
  virtual void ChangeCells(IdxCommandUIState* AState);
  virtual void ApplyToCells(const TCellList& ACells, IdxCommandUIState* AState);
  virtual void ApplyToCell(TdxTableCell*) {}
  virtual void UpdateStructureUIState(IdxCommandUIState* AState);
  bool IsSelectedCellsSquare() const { return FIsSelectedCellsSquare; }

  void PerformModifyModel() override;
  bool ApplySelectionChange() override { return true; }
  void ChangeSelection(TdxSelection*) override {}
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // The table's inside borders follow its cells: its style's when some cell
  // below the first row shows a top (left) border, none otherwise.
  void TidyInsideBorders(TdxTable* ATable);

private:
  IdxCommandUIState* FExecuteState = nullptr;
  TCellList FCells;
  // The cells gathered so far, for a lookup in constant time.
  std::unordered_set<const TdxTableCell*> FGathered;
  bool FIsSelectedCellsSquare = false;
};

// Which borders a border toggle takes: per side of a gathered cell, the
// neighbours' borders and the table's own borders for a whole table.
enum class TdxCellSideRule : uint8_t { Never, Always, OnEdge, Inside };
struct TdxCellBordersRule {
  TdxCellSideRule Left, Right, Top, Bottom;
  bool Above, Below, LeftNeighbour, RightNeighbour;
  bool TableLeft, TableTop, TableRight, TableBottom;
};

class TdxToggleTableCellsBordersCommandBase : public TdxChangeTableCellsCommandBase {
public:
  using TdxChangeTableCellsCommandBase::TdxChangeTableCellsCommandBase;
  // The border to apply; null: the table border repository's current item.
  const TdxBorderInfo* NewBorder() const { return FNewBorder; }
  void SetNewBorder(const TdxBorderInfo* AValue) { FNewBorder = AValue; }

protected:
  virtual const TdxCellBordersRule& Rule() const = 0;
  virtual bool AreAllBordersApplied(const TdxCellBorderRefs& ABorders);
  const TdxBorderInfo* BorderToApply() const;
  void CollectCells(TCellList& ACells) override;
  void AddCell(TdxTableCell* ACell, TdxSelectedCellEdges AEdges, TCellList& ACells) override;
  void CollectStructureCells(const TdxSelectedCellsCollection& ACells, TCellList& AList) override;
  void CollectRowIntervalCells(const TdxSelectedCellsIntervalInRow& AInterval,
                               TdxSelectedCellEdges AEdges, TCellList& ACells) override;
  void ApplyToCells(const TCellList& ACells, IdxCommandUIState* AState) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

  void CollectAboveRowBorders(const TdxSelectedCellsIntervalInRow& AInterval);
  void CollectBelowRowBorders(const TdxSelectedCellsIntervalInRow& AInterval);
  void CollectLeftNeighbourBorders(const TdxSelectedCellsIntervalInRow& AInterval);
  void CollectRightNeighbourBorders(const TdxSelectedCellsIntervalInRow& AInterval);
  void ApplyBorder(TdxBorderBase* ABorder);
  void ClearBorder(TdxBorderBase* ABorder);
  bool HasCellSpacing(const TdxSelectedCellsIntervalInRow& AInterval) const;

private:
  // Each border once; the lists keep the order they were gathered in.
  struct TBorders {
    TdxCellBorderRefs List;
    std::unordered_set<const TdxBorderBase*> Seen;
    void Add(TdxBorderBase* ABorder);
    void Clear();
  };
  const TdxBorderInfo* FNewBorder = nullptr;
  TBorders FBorders;
  TBorders FActualBorders;
};

#define ZENDREL_CELL_BORDERS_COMMAND(AClass, AId, AImage)                                          \
  class AClass : public TdxToggleTableCellsBordersCommandBase {                                    \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxToggleTableCellsBordersCommandBase::TdxToggleTableCellsBordersCommandBase;            \
                                                                                                   \
  protected:                                                                                       \
    const TdxCellBordersRule& Rule() const override;                                               \
  };
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsAllBordersCommand, ToggleTableCellsAllBorders,
                             u"RichEdit\\BordersAll.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsOutsideBorderCommand, ToggleTableCellsOutsideBorder,
                             u"RichEdit\\BordersOutside.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsInsideBorderCommand, ToggleTableCellsInsideBorder,
                             u"RichEdit\\BordersInside.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsLeftBorderCommand, ToggleTableCellsLeftBorder,
                             u"RichEdit\\BorderLeft.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsRightBorderCommand, ToggleTableCellsRightBorder,
                             u"RichEdit\\BorderRight.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsTopBorderCommand, ToggleTableCellsTopBorder,
                             u"RichEdit\\BorderTop.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsBottomBorderCommand, ToggleTableCellsBottomBorder,
                             u"RichEdit\\BorderBottom.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsInsideHorizontalBorderCommand,
                             ToggleTableCellsInsideHorizontalBorder,
                             u"RichEdit\\BorderInsideHorizontal.png")
ZENDREL_CELL_BORDERS_COMMAND(TdxToggleTableCellsInsideVerticalBorderCommand,
                             ToggleTableCellsInsideVerticalBorder,
                             u"RichEdit\\BorderInsideVertical.png")
#undef ZENDREL_CELL_BORDERS_COMMAND

// No Border: always checked, so it always clears what All Borders takes.
class TdxResetTableCellsBordersCommand : public TdxToggleTableCellsAllBordersCommand {
  ZENDREL_COMMAND_CLASS(TdxResetTableCellsBordersCommand, ResetTableCellsAllBorders,
                        ResetTableCellsBorders, u"RichEdit\\BorderNone.png")
  using TdxToggleTableCellsAllBordersCommand::TdxToggleTableCellsAllBordersCommand;

protected:
  bool AreAllBordersApplied(const TdxCellBorderRefs&) override { return true; }
};

// The ribbon's Cell Alignment drop-down: shown only where it could act.
class TdxChangeTableCellsContentAlignmentPlaceholderCommand
    : public TdxChangeTableCellsCommandBase {
  ZENDREL_COMMAND_CLASS(TdxChangeTableCellsContentAlignmentPlaceholderCommand,
                        ChangeTableCellsContentAlignmentPlaceholder,
                        ChangeTableCellsContentAlignmentPlaceholder, u"")
  using TdxChangeTableCellsCommandBase::TdxChangeTableCellsCommandBase;
  void ForceExecute(IdxCommandUIState*) override {}

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    TdxChangeTableCellsCommandBase::UpdateUIStateCore(AState);
    AState->SetVisible(AState->Enabled());
  }
};

// The vertical alignment of the gathered cells and the paragraph alignment
// of every paragraph in them; checked when both already hold everywhere.
class TdxToggleTableCellsContentAlignmentCommandBase : public TdxChangeTableCellsCommandBase {
public:
  using TdxChangeTableCellsCommandBase::TdxChangeTableCellsCommandBase;

protected:
  virtual TdxRichEditParagraphAlignment GetParagraphAlignment() const = 0;
  virtual TdxVerticalAlignment VerticalAlignment() const = 0;
  void ApplyToCell(TdxTableCell* ACell) override;
  void UpdateStructureUIState(IdxCommandUIState* AState) override;
};

#define ZENDREL_CELL_ALIGNMENT_COMMAND(AClass, AId, AImage, AParagraph, AVertical)                 \
  class AClass : public TdxToggleTableCellsContentAlignmentCommandBase {                           \
    ZENDREL_COMMAND_CLASS(AClass, AId, AId, AImage)                                                \
    using TdxToggleTableCellsContentAlignmentCommandBase::                                         \
        TdxToggleTableCellsContentAlignmentCommandBase;                                            \
                                                                                                   \
  protected:                                                                                       \
    TdxRichEditParagraphAlignment GetParagraphAlignment() const override;                          \
    TdxVerticalAlignment VerticalAlignment() const override {                                      \
      return TdxVerticalAlignment::AVertical;                                                      \
    }                                                                                              \
  };
#include "engine/commands/TableCellAlignmentCommands.def"
#undef ZENDREL_CELL_ALIGNMENT_COMMAND

} // namespace zendrel
