// The edits an importer or a command may make without breaking the model:
// each checks its arguments and runs in a batch with undo. The model creates
// it with its document objects; the edits come with the commands that need
// them.
#pragma once

namespace zendrel {

class TdxDocumentModel;

class TdxSafeDocumentModelEditor {
public:
  explicit TdxSafeDocumentModelEditor(TdxDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxSafeDocumentModelEditor(const TdxSafeDocumentModelEditor&) = delete;
  TdxSafeDocumentModelEditor& operator=(const TdxSafeDocumentModelEditor&) = delete;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }

private:
  TdxDocumentModel* FDocumentModel;
};

} // namespace zendrel
