// The command a dropped column boundary runs: the virtual column's line of
// edges moves to a new layout position, the grid gains a column when no
// boundary lies there yet, and the widths on both sides follow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"

namespace zendrel {

class TdxSortedIntegerList;
class TdxTable;
class TdxTableElementAccessorBase;
class TdxTableRow;
class TdxTableViewInfo;
class TdxVirtualTableColumn;
class TdxWidthUnit;

// An element left of the boundary and, read on demand, the one right of it.
class TdxTableElementPair {
public:
  explicit TdxTableElementPair(std::unique_ptr<TdxTableElementAccessorBase> AElement);
  ~TdxTableElementPair();
  TdxTableElementAccessorBase* Element() const { return FElement.get(); }
  TdxTableElementAccessorBase* NextElement();

private:
  std::unique_ptr<TdxTableElementAccessorBase> FElement;
  std::unique_ptr<TdxTableElementAccessorBase> FNextElement;
  bool FNextElementValid = false;
};

// Pairs of distinct elements, in the order they were first added.
class TdxTableElementPairUniqueCollection {
public:
  TdxTableElementPairUniqueCollection() = default;
  TdxTableElementPairUniqueCollection(const TdxTableElementPairUniqueCollection&) = delete;
  TdxTableElementPairUniqueCollection&
  operator=(const TdxTableElementPairUniqueCollection&) = delete;
  ~TdxTableElementPairUniqueCollection();
  // The index of the element's pair; a copy of an element not there yet
  // starts a new one.
  int32_t Add(const TdxTableElementAccessorBase& AElement);
  TdxTableElementPair* GetItem(int32_t AIndex) const { return FInnerList[AIndex].get(); }
  int32_t Count() const { return static_cast<int32_t>(FInnerList.size()); }

private:
  std::vector<std::unique_ptr<TdxTableElementPair>> FInnerList;
};

// Turns the widths layout gave a table into model widths, and moves a
// boundary of element pairs to a grid position.
class TdxFromAutoToRealWidthsTableCalculator {
public:
  static void ApplyRealWidthToTable(const TdxTableViewInfo* ATableViewInfo);
  static void ApplyRealWidthToTable(TdxTable* ATable, const TdxSortedIntegerList& APositions);
  // True when an element ends up narrower than its content.
  static bool ApplyNewWidth(TdxTableElementPairUniqueCollection& APairs,
                            const std::vector<int32_t>& APositions, int32_t AColumnIndex,
                            const TdxTableViewInfo* ATableViewInfo);
};

// Other commands run it; no user picks it, so its texts are empty.
class TdxChangeTableVirtualColumnRightCommand : public TdxRichEditSelectionCommand {
public:
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::None; }
  static const char16_t* ClassName() { return u"TdxChangeTableVirtualColumnRightCommand"; }
  static String GetMenuCaption() { return String(); }
  static String GetDescription() { return String(); }
  static String GetImageName() { return String(); }
  String GetObjectMenuCaption() override { return String(); }
  String GetObjectDescription() override { return String(); }

  // The column stays the caller's; AValue is the boundary's new layout
  // position on the column's page.
  TdxChangeTableVirtualColumnRightCommand(IdxRichEditControl* AControl,
                                          TdxVirtualTableColumn* AColumn, int32_t AValue)
      : TdxRichEditSelectionCommand(AControl), FColumn(AColumn), FValue(AValue) {}
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return false; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void PerformModifyModel() override;
  bool ApplySelectionChange() override { return true; }

  int32_t CalculateBoundaryPosition(TdxTableRow* ARow, int32_t AOffset,
                                    const std::vector<int32_t>& APositions,
                                    const TdxSortedIntegerList& AAlignedPositions) const;
  static int32_t GetModelWidth(const TdxWidthUnit* AWidth);
  void NormalizeTable(TdxTable* ATable, const std::vector<int32_t>& APositions);
  // Every pair keeps the first pair's row alignment, and a vertical merge
  // right of the boundary moves in all its rows or in none.
  static bool CanChangeColumnWidth(TdxTableElementPairUniqueCollection& APairs);
  void CreateElementPairs(TdxTableElementPairUniqueCollection& APairs);
  static void AddElementPairs(TdxTableElementPairUniqueCollection& APairs,
                              const TdxTableElementAccessorBase* AElement);
  // Splits grid column AColumnIndex in two.
  static void ChangeCellSpans(TdxTable* ATable, int32_t AColumnIndex);

private:
  TdxTable* ColumnTable() const;

  TdxVirtualTableColumn* FColumn;
  int32_t FValue;
};

} // namespace zendrel
