// Answers the document-variable requests of one model from the variables
// of another, while content copied from that other model is updated.
#pragma once

namespace zendrel {

class TdxCalculateDocumentVariableEventArgs;
class TdxDocumentModel;

class TdxDocumentVariableForwarder {
public:
  explicit TdxDocumentVariableForwarder(TdxDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  // Every request is answered from the source, the field's arguments
  // passed on (a variable the source lacks gives the empty value), and
  // marked handled.
  void Handler(void* ASender, TdxCalculateDocumentVariableEventArgs& AArgs);
  // Subscribes to (unsubscribes from) ATarget's CalculateDocumentVariable.
  void Attach(TdxDocumentModel* ATarget);
  void Detach(TdxDocumentModel* ATarget);

private:
  TdxDocumentModel* FDocumentModel;
};

} // namespace zendrel
