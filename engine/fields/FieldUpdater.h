// Updates the fields of one piece table; the piece table creates it with
// itself and frees it with itself. The update work comes with the field
// calculator.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxPieceTable;
enum class TdxUpdateFieldOperationType : uint8_t;

class TdxFieldUpdater {
public:
  explicit TdxFieldUpdater(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxFieldUpdater(const TdxFieldUpdater&) = delete;
  TdxFieldUpdater& operator=(const TdxFieldUpdater&) = delete;
  virtual ~TdxFieldUpdater() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // Every field of the piece table that allows the kind of update.
  virtual void UpdateFields(TdxUpdateFieldOperationType) {}

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
