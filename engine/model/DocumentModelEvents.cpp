/*
 * Gives mail merge event handlers access to the models involved through document containers. A
 * container is created by the owner on the first request, kept for later ones, and released by
 * Clear or the destructor.
 */
#include "engine/model/DocumentModelEvents.h"

namespace zendrel {

namespace {

// AContainer is the caller's own cache, filled here through the reference. A null owner or model
// yields null and leaves the cache untouched. The result is borrowed: the cache holds the
// reference, so a caller that needs it after Clear must keep its own.
IdxRichEditDocumentContainer* OpenContainer(IdxInnerRichEditDocumentContainerOwner* AOwner,
                                            TdxCustomDocumentModel* AModel,
                                            IntfPtr<IdxRichEditDocumentContainer>& AContainer) {
  if (!AModel || !AOwner)
    return nullptr;
  if (!AContainer)
    AContainer = AOwner->CreateDocumentContainer(AModel);
  return AContainer.Get();
}

} // namespace

TdxMailMergeCustomEventArgs::TdxMailMergeCustomEventArgs(
    IdxInnerRichEditDocumentContainerOwner* ADocumentServerOwner,
    TdxCustomDocumentModel* ATargetDocumentModel)
    : FDocumentServerOwner(ADocumentServerOwner), FTargetDocumentModel(ATargetDocumentModel) {}

TdxMailMergeCustomEventArgs::~TdxMailMergeCustomEventArgs() {
  Clear();
}

IdxRichEditDocumentContainer* TdxMailMergeCustomEventArgs::Document() {
  return OpenContainer(FDocumentServerOwner.Get(), FTargetDocumentModel, FTargetServer);
}

void TdxMailMergeCustomEventArgs::Clear() {
  // Drops the cached container only; the owner and model stay, so a later Document call creates a
  // new one.
  FTargetServer = nullptr;
}

TdxMailMergeRecordCustomEventArgs::TdxMailMergeRecordCustomEventArgs(
    IdxInnerRichEditDocumentContainerOwner* ADocumentServerOwner,
    TdxCustomDocumentModel* ATargetDocumentModel, TdxCustomDocumentModel* ARecordDocumentModel)
    : FDocumentServerOwner(ADocumentServerOwner), FTargetDocumentModel(ATargetDocumentModel),
      FRecordDocumentModel(ARecordDocumentModel) {}

TdxMailMergeRecordCustomEventArgs::~TdxMailMergeRecordCustomEventArgs() {
  Clear();
}

IdxRichEditDocumentContainer* TdxMailMergeRecordCustomEventArgs::Document() {
  return OpenContainer(FDocumentServerOwner.Get(), FTargetDocumentModel, FTargetServer);
}

IdxRichEditDocumentContainer* TdxMailMergeRecordCustomEventArgs::RecordDocument() {
  // The record model has its own cache, so opening one document never opens or replaces the other.
  return OpenContainer(FDocumentServerOwner.Get(), FRecordDocumentModel, FRecordServer);
}

void TdxMailMergeRecordCustomEventArgs::Clear() {
  FTargetServer = nullptr;
  FRecordServer = nullptr;
}

} // namespace zendrel
