#include "engine/model/DocumentVariableForwarder.h"

#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/MailMergeProperties.h"

namespace zendrel {

void TdxDocumentVariableForwarder::Handler(void*, TdxCalculateDocumentVariableEventArgs& AArgs) {
  AArgs.SetValue(FDocumentModel->Variables()->GetVariableValue(AArgs.VariableName()));
  AArgs.SetHandled(true);
}

void TdxDocumentVariableForwarder::Attach(TdxDocumentModel* ATarget) {
  ATarget->CalculateDocumentVariable().Add(this, &TdxDocumentVariableForwarder::Handler);
}

void TdxDocumentVariableForwarder::Detach(TdxDocumentModel* ATarget) {
  ATarget->CalculateDocumentVariable().Remove(this, &TdxDocumentVariableForwarder::Handler);
}

} // namespace zendrel
