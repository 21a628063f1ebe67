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
  // The section split after paragraph AParagraphIndex, whose section mark a
  // reader has already inserted.
  virtual void PerformInsertSectionCore(int32_t AParagraphIndex);

private:
  TdxDocumentModel* FDocumentModel;
};

// What the document capabilities let a reader create; readers drop or
// convert what they forbid.
// Bulleted, simple or multi-level numbering is allowed.
bool ImportAllowsNumbering(const TdxDocumentModel* ADocumentModel);
bool ImportAllowsMultiLevelNumbering(const TdxDocumentModel* ADocumentModel);
bool ImportAllowsBulletedNumbering(const TdxDocumentModel* ADocumentModel);
bool ImportAllowsSimpleNumbering(const TdxDocumentModel* ADocumentModel);
// Simple numbering is forbidden and bulleted numbering allowed.
bool ImportReplacesSimpleWithBulleted(const TdxDocumentModel* ADocumentModel);
// Bulleted numbering is forbidden and simple numbering allowed.
bool ImportReplacesBulletedWithSimple(const TdxDocumentModel* ADocumentModel);
bool ImportAllowsHyperlinks(const TdxDocumentModel* ADocumentModel);
bool ImportAllowsInlinePictures(const TdxDocumentModel* ADocumentModel);

} // namespace zendrel
