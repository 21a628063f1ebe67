// The edits an importer or a command may make without breaking the model:
// each runs in one history transaction with undo. The model creates it with
// its document objects.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxDocumentModel;
class TdxUnsafeDocumentModelEditor;

class TdxSafeDocumentModelEditor {
public:
  explicit TdxSafeDocumentModelEditor(TdxDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxSafeDocumentModelEditor(const TdxSafeDocumentModelEditor&) = delete;
  TdxSafeDocumentModelEditor& operator=(const TdxSafeDocumentModelEditor&) = delete;
  virtual ~TdxSafeDocumentModelEditor() = default;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxUnsafeDocumentModelEditor* UnsafeEditor() const;

  // A section mark ends paragraph AParagraphIndex of the main text at
  // ALogPosition, and a new section takes the paragraphs after it.
  void InsertSectionCore(int32_t AParagraphIndex, int32_t ALogPosition, bool AForceVisible = false);

protected:
  // The section split after paragraph AParagraphIndex.
  virtual void PerformInsertSectionCore(int32_t AParagraphIndex);

private:
  TdxDocumentModel* FDocumentModel;
};

} // namespace zendrel
