// Updates the fields of one piece table; the piece table creates it with
// itself and frees it with itself. The update work comes with the field
// calculator.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class TdxField;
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
  // The given fields (copied in under AParent, nil at the top level).
  virtual void UpdateFields(const std::vector<TdxField*>&, TdxField*, TdxUpdateFieldOperationType) {
  }

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
