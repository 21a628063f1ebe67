/*
 * Raises the invalid-operation error when an API object is used after its sub-document or model
 * values are gone, and finds an object's interface by identifier.
 */
#include "engine/api/ApiObject.h"

#include "engine/api/DocumentApi.h"
#include "engine/api/SubDocument.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentContainer.h"
#include "engine/model/DocumentModel.h"

namespace zendrel {

void TdxNativeValidity::Check() const {
  // An object made without a flag has no message either, but it counts as valid, so the null
  // message is not reached.
  if (!IsValid())
    RaiseInvalidOperation(GetResString(*FMessage));
}

// Unless asked to hold it, the link keeps just a plain pointer, which does not keep the
// sub-document alive.
TdxSubDocumentLink::TdxSubDocumentLink(TdxNativeSubDocument* ADocument, bool AHoldsDocument)
    : FDocument(ADocument), FHeldDocument(AHoldsDocument ? ADocument : nullptr) {}

TdxSubDocumentLink::~TdxSubDocumentLink() = default;

TdxNativeSubDocument* TdxSubDocumentLink::Get() const {
  if (!FDocument)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseInvalidDocument));
  return FDocument;
}

IInterface* QueryApiInterface(IInterface* AObject, const Guid& AId) {
  if (!AObject || AId == Guid{})
    return nullptr;
  if (AId == ApiInterfaceId<IdxRichEditDocumentContainer>())
    return dynamic_cast<IdxRichEditDocumentContainer*>(AObject);
  if (AId == ApiInterfaceId<IdxInnerRichEditDocumentContainerOwner>())
    return dynamic_cast<IdxInnerRichEditDocumentContainerOwner*>(AObject);
  if (AId == ApiInterfaceId<IdxRichEditDocumentPosition>())
    return dynamic_cast<IdxRichEditDocumentPosition*>(AObject);
  return nullptr;
}

} // namespace zendrel
