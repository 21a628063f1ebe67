/*
 * Inserts a section in the main text and answers, from the document's capabilities, what an import
 * may create. The insertion has two steps, first the paragraph with its section mark and then the
 * split of the sections; a reader that has put in the mark itself calls the second step alone. The
 * capability checks ask the model's options at each call and keep no copy of them.
 */
#include "engine/model/SafeDocumentModelEditor.h"

#include <memory>

#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SectionHistoryItems.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

TdxUnsafeDocumentModelEditor* TdxSafeDocumentModelEditor::UnsafeEditor() const {
  return FDocumentModel->UnsafeEditor();
}

void TdxSafeDocumentModelEditor::InsertSectionCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                                   bool AForceVisible) {
  // Spans both steps below, so that one undo takes back the mark and the split together.
  TdxHistoryTransaction transaction(FDocumentModel->History());
  FDocumentModel->MainPieceTable()->InsertSectionParagraphCore(AParagraphIndex, ALogPosition,
                                                               AForceVisible);
  // The mark goes in first, because the split refers to the paragraph that ends in it. The call is
  // virtual, so an override of the split takes effect here too.
  PerformInsertSectionCore(AParagraphIndex);
}

void TdxSafeDocumentModelEditor::PerformInsertSectionCore(int32_t AParagraphIndex) {
  auto item = std::make_unique<TdxSectionInsertedHistoryItem>(FDocumentModel);
  // Set before AddAndExecute, which runs the item at once.
  item->SetParagraphIndex(AParagraphIndex);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

namespace {

const TdxNumberingOptions& ImportNumberingCapabilities(const TdxDocumentModel* ADocumentModel) {
  return *ADocumentModel->DocumentCapabilities()->Numbering();
}

} // namespace

bool ImportAllowsNumbering(const TdxDocumentModel* ADocumentModel) {
  const TdxNumberingOptions& numbering = ImportNumberingCapabilities(ADocumentModel);
  return numbering.BulletedAllowed() || numbering.SimpleAllowed() || numbering.MultiLevelAllowed();
}

bool ImportAllowsMultiLevelNumbering(const TdxDocumentModel* ADocumentModel) {
  return ImportNumberingCapabilities(ADocumentModel).MultiLevelAllowed();
}

bool ImportAllowsBulletedNumbering(const TdxDocumentModel* ADocumentModel) {
  return ImportNumberingCapabilities(ADocumentModel).BulletedAllowed();
}

bool ImportAllowsSimpleNumbering(const TdxDocumentModel* ADocumentModel) {
  return ImportNumberingCapabilities(ADocumentModel).SimpleAllowed();
}

bool ImportReplacesSimpleWithBulleted(const TdxDocumentModel* ADocumentModel) {
  // With both kinds allowed, or both forbidden, this check and the opposite one below are false.
  // Multi-level numbering plays no part in either.
  return !ImportAllowsSimpleNumbering(ADocumentModel) &&
         ImportAllowsBulletedNumbering(ADocumentModel);
}

bool ImportReplacesBulletedWithSimple(const TdxDocumentModel* ADocumentModel) {
  return !ImportAllowsBulletedNumbering(ADocumentModel) &&
         ImportAllowsSimpleNumbering(ADocumentModel);
}

bool ImportAllowsHyperlinks(const TdxDocumentModel* ADocumentModel) {
  return ADocumentModel->DocumentCapabilities()->HyperlinksAllowed();
}

bool ImportAllowsInlinePictures(const TdxDocumentModel* ADocumentModel) {
  return ADocumentModel->DocumentCapabilities()->InlinePicturesAllowed();
}

} // namespace zendrel
