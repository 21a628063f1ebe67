/*
 * Drives the set-up and tear-down order of an API object: AfterConstruction creates and then
 * initialises, and BeforeDestruction reverses this once, guarded by FDestroyed. FIsValid gates the
 * event subscription, so it is raised before subscribing and dropped only after unsubscribing.
 * Anchors are passed through to the model's internal API when there is one.
 */
#include "engine/api/SubDocumentBase.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"

namespace zendrel {

TdxNativeSubDocumentBase::TdxNativeSubDocumentBase(TdxPieceTable* APieceTable,
                                                   TdxInnerRichEditDocumentServer* AServer)
    : FPieceTable(APieceTable), FServer(AServer) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  FDocumentModel = APieceTable->DocumentModel();
}

// Virtual calls made here reach only this class's empty hooks, so a derived destructor has to run
// BeforeDestruction first; this call then does nothing.
TdxNativeSubDocumentBase::~TdxNativeSubDocumentBase() {
  BeforeDestruction();
}

void TdxNativeSubDocumentBase::AfterConstruction() {
  CreateApiObjects();
  Initialize();
}

void TdxNativeSubDocumentBase::BeforeDestruction() {
  if (FDestroyed)
    return;
  FDestroyed = true;
  Finalize();
  ReleaseApiObjects();
}

// Null when the model's API is absent or of another type, which is why the anchor methods test the
// result.
TdxInternalAPI* TdxNativeSubDocumentBase::InternalAPI() const {
  return dynamic_cast<TdxInternalAPI*>(DocumentModel()->InternalAPI());
}

void TdxNativeSubDocumentBase::Initialize() {
  FIsValid = true;
  InitializeCore();
  SubscribeInternalAPIEvents();
}

void TdxNativeSubDocumentBase::Finalize() {
  UnsubscribeInternalAPIEvents();
  FinalizeCore();
  FIsValid = false;
}

void TdxNativeSubDocumentBase::SubscribeInternalAPIEvents() {
  if (FIsValid)
    SubscribeInternalAPIEventsCore();
}

void TdxNativeSubDocumentBase::UnsubscribeInternalAPIEvents() {
  if (FIsValid)
    UnsubscribeInternalAPIEventsCore();
}

void TdxNativeSubDocumentBase::RegisterAnchor(TdxDocumentModelPositionAnchor* APos) {
  if (DocumentModel()->IsDestroying())
    return;
  if (TdxInternalAPI* api = InternalAPI())
    api->RegisterAnchor(APos);
}

void TdxNativeSubDocumentBase::UnregisterAnchor(TdxDocumentModelPositionAnchor* APos) {
  if (!FIsValid || DocumentModel()->IsDestroying())
    return;
  if (TdxInternalAPI* api = InternalAPI())
    api->UnregisterAnchor(APos);
}

} // namespace zendrel
