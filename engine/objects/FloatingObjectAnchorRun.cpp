#include "engine/objects/FloatingObjectAnchorRun.h"

#include "engine/base/Exceptions.h"
#include "engine/model/ObjectMeasurer.h"

namespace zendrel {

TdxFloatingObjectAnchorRun::TdxFloatingObjectAnchorRun(TdxParagraphBase* AParagraph, int32_t,
                                                       int32_t)
    : TdxTextRunBase(AParagraph, 0, 1) {}

TdxTextRunBase* TdxFloatingObjectAnchorRun::Copy(TdxCustomDocumentModelCopyManager*) {
  RaiseNotImplemented(u"TdxFloatingObjectAnchorRun.Copy");
}

void TdxFloatingObjectAnchorRun::Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) {
  // The anchor takes no room in its line.
  AMeasurer->SetBoxInfoSize(ABoxInfo, TSize{});
}

} // namespace zendrel
