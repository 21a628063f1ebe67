// What the table options and cell options dialogs edit, without their
// widgets: the values read from the table or the cells (no value where the
// rows or cells disagree) and the writes of OK, each OK in one model update
// and so one undo step.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/control/dialogs/DialogForm.h"

namespace zendrel {

class IdxRichEditControl;
class TdxTable;
class TdxTableCell;
class TdxTableOptionsFormControllerParameters;
using TdxTableCellList = std::vector<TdxTableCell*>;

class TdxTableOptionsFormController : public TdxFormController {
public:
  explicit TdxTableOptionsFormController(TdxTableOptionsFormControllerParameters* AParameters);
  explicit TdxTableOptionsFormController(TdxTable* ATable);

  TdxTable* SourceTable() const { return FSourceTable; }
  // Model units; the spacing as the user sees it, twice what the model
  // stores.
  std::optional<int32_t> LeftMargin, RightMargin, TopMargin, BottomMargin;
  std::optional<int32_t> CellSpacing;
  std::optional<bool> AllowCellSpacing;
  std::optional<bool> ResizeToFitContent;

  void ApplyChanges() override;

private:
  void Read();
  void ApplyChangesCore();

  TdxTable* FSourceTable;
};

class TdxTableCellOptionsFormController : public TdxFormController {
public:
  TdxTableCellOptionsFormController(IdxRichEditControl* AControl, const TdxTableCellList& ACells);

  const TdxTableCellList& SourceCells() const { return FSourceCells; }
  bool CellMarginsSameAsTable = false;
  std::optional<int32_t> LeftMargin, RightMargin, TopMargin, BottomMargin;
  std::optional<bool> NoWrap;
  std::optional<bool> FitText;

  void ApplyChanges() override;

private:
  void Read();
  void ApplyChangesCore();

  IdxRichEditControl* FRichEditControl;
  TdxTableCellList FSourceCells;
};

} // namespace zendrel
