// Deleting a range of a piece table: the operation decides what goes and in
// which order (paragraph and section marks, tables, fields). The full piece
// table supplies it; the delete command sets its flags and runs it.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxCustomDocumentModel;
class TdxCustomPieceTable;

class TdxCustomDeleteContentOperation {
public:
  explicit TdxCustomDeleteContentOperation(TdxCustomPieceTable* APieceTable)
      : FPieceTable(APieceTable) {}
  TdxCustomDeleteContentOperation(const TdxCustomDeleteContentOperation&) = delete;
  TdxCustomDeleteContentOperation& operator=(const TdxCustomDeleteContentOperation&) = delete;
  virtual ~TdxCustomDeleteContentOperation() = default;

  // Whether a section break was deleted.
  virtual bool Execute(int32_t AStartLogPosition, int32_t ALength,
                       bool ADocumentLastParagraphSelected) = 0;

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  TdxCustomDocumentModel* DocumentModel() const;
  bool AllowPartiallyDeletingField() const { return FAllowPartiallyDeletingField; }
  void SetAllowPartiallyDeletingField(bool AValue) { FAllowPartiallyDeletingField = AValue; }
  bool BackspacePressed() const { return FBackspacePressed; }
  void SetBackspacePressed(bool AValue) { FBackspacePressed = AValue; }
  bool ForceRemoveInnerFields() const { return FForceRemoveInnerFields; }
  void SetForceRemoveInnerFields(bool AValue) { FForceRemoveInnerFields = AValue; }
  bool LeaveFieldIfResultIsRemoved() const { return FLeaveFieldIfResultIsRemoved; }
  void SetLeaveFieldIfResultIsRemoved(bool AValue) { FLeaveFieldIfResultIsRemoved = AValue; }

private:
  bool FAllowPartiallyDeletingField = false;
  bool FBackspacePressed = false;
  bool FForceRemoveInnerFields = false;
  bool FLeaveFieldIfResultIsRemoved = false;
  TdxCustomPieceTable* FPieceTable;
};

} // namespace zendrel
