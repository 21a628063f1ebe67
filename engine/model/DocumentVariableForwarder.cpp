/*
 * Links two models through the CalculateDocumentVariable event: Attach subscribes Handler to the
 * target, and Handler fills the event's arguments from FDocumentModel's variables. Detach has to
 * be given the same target, as the forwarder keeps no record of where it is attached.
 */
#include "engine/model/DocumentVariableForwarder.h"

#include "engine/fields/DocumentServerValue.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/options/DisplayOptions.h"

namespace zendrel {

void TdxDocumentVariableForwarder::Handler(void* ASender,
                                           TdxCalculateDocumentVariableEventArgs& AArgs) {
  // Stored before the check below, which reads the value back from the arguments to learn whether
  // it stands for a server's document; other values leave the target's options alone.
  AArgs.SetValue(
      FDocumentModel->Variables()->GetVariableValue(AArgs.VariableName(), AArgs.Arguments()));
  // A server's document inserted here keeps its last paragraph as the
  // server's own merge asks; the event's sender is the asking model.
  if (TdxDocumentModel* served = DocumentServerValueModel(AArgs.Value()))
    if (auto* target = static_cast<TdxDocumentModel*>(ASender))
      target->MailMergeOptions()->SetKeepLastParagraph(
          served->MailMergeOptions()->KeepLastParagraph());
  AArgs.SetHandled(true);
}

void TdxDocumentVariableForwarder::Attach(TdxDocumentModel* ATarget) {
  ATarget->CalculateDocumentVariable().Add(this, &TdxDocumentVariableForwarder::Handler);
}

void TdxDocumentVariableForwarder::Detach(TdxDocumentModel* ATarget) {
  ATarget->CalculateDocumentVariable().Remove(this, &TdxDocumentVariableForwarder::Handler);
}

} // namespace zendrel
