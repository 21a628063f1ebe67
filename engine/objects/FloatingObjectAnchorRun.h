// The run that anchors a floating object (a picture, a text box or a shape)
// in the text: one character in the paragraph it is anchored to. The object
// it carries comes with the floating objects; here is the run kind the text
// model and its filters know.
#pragma once

#include "engine/model/TextRun.h"

namespace zendrel {

class TdxFloatingObjectAnchorRun : public TdxTextRunBase {
public:
  // Start index 0 and length 1 whatever is passed; the inserting code sets
  // the start index afterwards.
  TdxFloatingObjectAnchorRun(TdxParagraphBase* AParagraph, int32_t AStartIndex, int32_t ALength);

  int32_t Length() const override { return 1; }
  void SetLength(int32_t) override {}
  bool IsValidLength(int32_t AValue) const override { return AValue == 1; }
  // An anchor never merges with a neighbour.
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return true; }
  // Copying an anchor copies its floating object.
  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  // The anchor takes no room in a line; measuring needs the layout's box.
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }
};

} // namespace zendrel
