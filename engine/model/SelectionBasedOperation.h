// An operation over a range of log positions of a piece table, such as the
// copy of a section's content; the editing layer implements them and the
// model hands them out.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxSelectionBasedOperation {
public:
  TdxSelectionBasedOperation() = default;
  TdxSelectionBasedOperation(const TdxSelectionBasedOperation&) = delete;
  TdxSelectionBasedOperation& operator=(const TdxSelectionBasedOperation&) = delete;
  virtual ~TdxSelectionBasedOperation() = default;

  // Runs the operation over ALength positions from AStartLogPosition.
  virtual bool Execute(int32_t AStartLogPosition, int32_t ALength, bool ABackspacePressed) = 0;

  // The target piece table's last paragraph is fixed after the copy.
  bool FixLastParagraph() const { return FFixLastParagraph; }
  void SetFixLastParagraph(bool AValue) { FFixLastParagraph = AValue; }

private:
  bool FFixLastParagraph = false;
};

} // namespace zendrel
