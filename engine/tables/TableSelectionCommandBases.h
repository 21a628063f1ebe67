// What the table undo items use of the editor control and of its table
// selection commands. The control and the commands live above the model and
// implement these; the control's side registers the factories.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/model/RichEditControl.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxSelection;
class TdxTableRowCollection;

// Selects whole rows of a table, from StartRowIndex to EndRowIndex.
class TdxSelectTableRowCommandBase {
public:
  using TFactory =
      std::function<std::unique_ptr<TdxSelectTableRowCommandBase>(IdxRichEditControl*)>;

  virtual ~TdxSelectTableRowCommandBase() = default;

  // Raises "Not implemented" while no factory is registered.
  static std::unique_ptr<TdxSelectTableRowCommandBase> Create(IdxRichEditControl* AControl);
  // Nil unregisters.
  static void RegisterFactory(TFactory AFactory);

  TdxTableRowCollection* Rows() const { return FRows; }
  void SetRows(TdxTableRowCollection* AValue) { FRows = AValue; }
  int32_t StartRowIndex() const { return FStartRowIndex; }
  void SetStartRowIndex(int32_t AValue) { FStartRowIndex = AValue; }
  int32_t EndRowIndex() const { return FEndRowIndex; }
  void SetEndRowIndex(int32_t AValue) { FEndRowIndex = AValue; }

  virtual void ChangeSelection(TdxSelection* ASelection) = 0;

private:
  TdxTableRowCollection* FRows = nullptr;
  int32_t FStartRowIndex = 0;
  int32_t FEndRowIndex = 0;
};

// Selects whole grid columns of a table, from StartColumnIndex to
// EndColumnIndex.
class TdxSelectTableColumnsCommandBase {
public:
  using TFactory =
      std::function<std::unique_ptr<TdxSelectTableColumnsCommandBase>(IdxRichEditControl*)>;

  virtual ~TdxSelectTableColumnsCommandBase() = default;

  // Raises "Not implemented" while no factory is registered.
  static std::unique_ptr<TdxSelectTableColumnsCommandBase> Create(IdxRichEditControl* AControl);
  // Nil unregisters.
  static void RegisterFactory(TFactory AFactory);

  TdxTableRowCollection* Rows() const { return FRows; }
  void SetRows(TdxTableRowCollection* AValue) { FRows = AValue; }
  int32_t StartColumnIndex() const { return FStartColumnIndex; }
  void SetStartColumnIndex(int32_t AValue) { FStartColumnIndex = AValue; }
  int32_t EndColumnIndex() const { return FEndColumnIndex; }
  void SetEndColumnIndex(int32_t AValue) { FEndColumnIndex = AValue; }

  virtual void ChangeSelection(TdxSelection* ASelection) = 0;

private:
  TdxTableRowCollection* FRows = nullptr;
  int32_t FStartColumnIndex = 0;
  int32_t FEndColumnIndex = 0;
};

} // namespace zendrel
