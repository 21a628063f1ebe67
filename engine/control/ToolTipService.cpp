/*
 * Builds the tip for the hyperlink field under the mouse and decides when the shown tip has to
 * change. The hint helper fetches the service from the document model, asks it for a fresh tip at
 * each mouse move and compares that with the one it holds. Tips are compared by the object they
 * describe, so the window is told only when the mouse enters, leaves or changes link.
 */
#include "engine/control/ToolTipService.h"

#include "engine/base/EventArgs.h"
#include "engine/base/Messages.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"

namespace zendrel {

IntfPtr<IdxHintableObject> TdxToolTipService::GetToolTipInfo(const TPoint&) {
  TdxRichEditMouseController* mouse = FControl->MouseController();
  TdxField* field = mouse ? mouse->ActiveField() : nullptr;
  if (!field || field->IsCodeView())
    return nullptr;
  TdxPieceTable* pieceTable = FControl->DocumentModel()->ActivePieceTable();
  if (!pieceTable->IsHyperlinkField(field))
    return nullptr;
  return CreateHyperlinkToolTipInfo(pieceTable->GetHyperlinkInfo(field));
}

IntfPtr<IdxHintableObject>
TdxToolTipService::CreateHyperlinkToolTipInfo(const TdxHyperlinkInfo* AInfo) {
  if (!AInfo || !FControl->Options()->Hyperlinks()->ShowToolTip())
    return nullptr;
  String text = GetHyperlinkToolTipText(*AInfo) + u"\r\n" + GetClickToFollowLinkText();
  return IntfPtr<IdxHintableObject>(new TdxRichEditToolTipInfo(AInfo, std::move(text)));
}

// Each key name is put in front of what is there, so the last one tested comes first in the text:
// with Ctrl and Shift set the result starts "Shift + Ctrl + ".
String TdxToolTipService::GetClickToFollowLinkText() const {
  const TShortCut keys = FControl->Options()->Hyperlinks()->ModifierFlags();
  const bool shift = (keys & TdxRichEditHyperlinkClickEventArgs::ShiftKey) != 0;
  const bool ctrl = (keys & TdxRichEditHyperlinkClickEventArgs::ControlKey) != 0;
  const bool alt = (keys & TdxRichEditHyperlinkClickEventArgs::AltKey) != 0;
  String result = GetResString(sdxRichEditToolTipFooter_ClickToFollowHyperlink);
  if (alt)
    result = u"Alt + " + result;
  if (ctrl)
    result = u"Ctrl + " + result;
  if (shift)
    result = u"Shift + " + result;
  return result;
}

// ---- Hint helper ----------------------------------------------------------------------------

IdxToolTipService* TdxRichEditHintHelper::ToolTipService() const {
  TdxDocumentModel* model = FControl->DocumentModel();
  if (!model)
    return nullptr;
  IntfPtr<IdxToolTipService> service = model->GetService<IdxToolTipService>();
  // The model keeps the service while the control lives.
  return service.Get();
}

// Tips are created anew for each query, so their pointers differ even over one link. Two nils
// count as the same, which keeps a move over plain text from cancelling again.
bool TdxRichEditHintHelper::IsSameTarget(IdxHintableObject* AFirst, IdxHintableObject* ASecond) {
  return (AFirst ? AFirst->GetHintObject() : nullptr) ==
         (ASecond ? ASecond->GetHintObject() : nullptr);
}

void TdxRichEditHintHelper::MouseMove(int32_t X, int32_t Y) {
  IdxToolTipService* service = ToolTipService();
  if (!service)
    return;
  IntfPtr<IdxHintableObject> target = service->GetToolTipInfo(TPoint{X, Y});
  if (IsSameTarget(target.Get(), FHintTarget.Get()))
    return;
  // Stored first, so an override of ActivateHint or CancelHint already sees the new target.
  FHintTarget = target;
  if (FHintTarget)
    ActivateHint(FHintTarget.Get());
  else
    CancelHint();
}

bool TdxRichEditHintHelper::IsOverHintTarget(const TPoint& APoint) {
  IdxToolTipService* service = ToolTipService();
  // Without the second test, no tip held and no link under the point would compare as equal.
  if (!service || !FHintTarget)
    return false;
  IntfPtr<IdxHintableObject> target = service->GetToolTipInfo(APoint);
  return IsSameTarget(target.Get(), FHintTarget.Get());
}

} // namespace zendrel
