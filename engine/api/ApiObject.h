// What every object of the document API shares: the recovery of the
// implementing object behind an interface a caller passes in, the model
// update as a scope, and the interface identifiers. Only three interfaces of the API can be asked
// for by identifier; every other one has none.
#pragma once

#include <concepts>
#include <memory>

#include "platform/core/Interface.h"
#include "platform/core/UpdateScope.h"

namespace zendrel {

class TdxDocumentModel;
class TdxNativeSubDocument;
struct ResourceString;

// How a collection of the API reaches its sub-document. The sub-document's
// own collection refers back without holding it (the sub-document holds
// the collection) and is detached when the sub-document lets it go, as a
// temporary sub-document does once its caller drops it; a collection made
// from another one, for a range, holds its sub-document as a position does.
class TdxSubDocumentLink {
public:
  TdxSubDocumentLink(TdxNativeSubDocument* ADocument, bool AHoldsDocument);
  ~TdxSubDocumentLink();
  TdxSubDocumentLink(const TdxSubDocumentLink&) = delete;
  TdxSubDocumentLink& operator=(const TdxSubDocumentLink&) = delete;

  // "Error: this document is no longer valid" once detached.
  TdxNativeSubDocument* Get() const;
  TdxNativeSubDocument* operator->() const { return Get(); }
  // From now on every use raises.
  void Detach() { FDocument = nullptr; }

private:
  TdxNativeSubDocument* FDocument;
  RefPtr<TdxNativeSubDocument> FHeldDocument;
};

// Whether the model values an object stands for are still the document's
// (a load frees them), and the message every use raises once they are not.
// Made without a flag, it always holds.
class TdxNativeValidity {
public:
  TdxNativeValidity() = default;
  TdxNativeValidity(std::shared_ptr<const bool> AIsValid, const ResourceString& AMessage)
      : FIsValid(std::move(AIsValid)), FMessage(&AMessage) {}

  bool IsValid() const { return !FIsValid || *FIsValid; }
  void Check() const;

private:
  std::shared_ptr<const bool> FIsValid;
  const ResourceString* FMessage = nullptr;
};

// One model update as a scope: closed on every way out. An error of
// closing it while another error passes gives way to that one.
using TdxModelUpdateScope = UpdateScope<TdxDocumentModel>;

// The implementing object of class T behind AInterface: nil when the
// interface is nil or the object behind it is of another class (a foreign
// implementation of the interface included).
template <class T, class I>
T* NativeObjectOf(I* AInterface) {
  return AInterface ? dynamic_cast<T*>(AInterface) : nullptr;
}
template <class T, class I>
T* NativeObjectOf(const IntfPtr<I>& AInterface) {
  return NativeObjectOf<T>(AInterface.Get());
}

// The identifier of an API interface: its IID where it has one, else the
// all-zero identifier.
template <class I>
constexpr Guid ApiInterfaceId() {
  if constexpr (requires { I::IID; })
    return I::IID;
  else
    return Guid{};
}

// The object's face of the identified interface AId, or nil: nil for the
// all-zero identifier and for an identifier the API does not give.
IInterface* QueryApiInterface(IInterface* AObject, const Guid& AId);

} // namespace zendrel
