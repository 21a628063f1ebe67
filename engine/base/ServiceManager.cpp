#include "engine/base/ServiceManager.h"

#include <atomic>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <utility>

#include "engine/base/Exceptions.h"

namespace zendrel {

namespace {

// The creator callback of AEntry, when the entry is one rather than the
// service itself. Asked at every look-up, and the cross cast of an entry
// that is no creator (nearly every one) walks its whole class graph: the
// last eight kinds of entry found to be none are kept, by type record, and
// answered without the cast. Any other kind takes the cast, so the answer
// is always the cast's.
IdxServiceCreatorCallback* CreatorOf(IInterface* AEntry) {
  static std::atomic<const std::type_info*> none[8]{};
  static std::atomic<uint32_t> next{0};
  if (!AEntry)
    return nullptr;
  constexpr auto relaxed = std::memory_order_relaxed;
  const std::type_info* type = &typeid(*AEntry);
  for (const std::atomic<const std::type_info*>& known : none)
    if (known.load(relaxed) == type)
      return nullptr;
  auto* creator = Supports<IdxServiceCreatorCallback>(AEntry);
  if (!creator)
    none[next.fetch_add(1, relaxed) % std::size(none)].store(type, relaxed);
  return creator;
}

} // namespace

TdxServiceManager::~TdxServiceManager() {
  // A service released here may still call back into the manager; let it find
  // an empty registry instead of one being torn down.
  TServices services;
  services.swap(FServices);
  services.clear();
}

bool TdxServiceManager::ServiceExists(const Guid& AServiceType) const {
  return FServices.find(AServiceType) != FServices.end();
}

IntfPtr<IInterface> TdxServiceManager::GetService(const Guid& AServiceType) {
  auto it = FServices.find(AServiceType);
  if (it == FServices.end())
    return nullptr;
  // Held locally: the creator may change the registry while it works.
  IntfPtr<IInterface> entry = it->second;
  IdxServiceCreatorCallback* creator = CreatorOf(entry.Get());
  if (!creator)
    return entry;
  IntfPtr<IInterface> service = creator->CreateService(this, AServiceType);
  if (service) {
    // Replace the creator only if it is still the one registered.
    it = FServices.find(AServiceType);
    if (it != FServices.end() && it->second == entry)
      it->second = service;
  }
  return service;
}

void TdxServiceManager::AddService(const Guid& AServiceType, IInterface* AServiceInstance) {
  AddService(AServiceType, AServiceInstance, false);
}

void TdxServiceManager::AddService(const Guid& AServiceType, IInterface* AServiceInstance,
                                   bool /*APromote*/) {
  // Taken as a reference first, so that a fresh counted instance that loses
  // to an earlier registration is freed rather than leaked.
  IntfPtr<IInterface> instance(AServiceInstance);
  if (!FServices.try_emplace(AServiceType, std::move(instance)).second)
    return;
  FServiceListChanged(this);
}

void TdxServiceManager::AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback) {
  AddService(AServiceType, ACallback, false);
}

void TdxServiceManager::AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback,
                                   bool APromote) {
  if (!ACallback)
    RaiseInvalidArgumentObject(u"ACallback", nullptr);
  // Keeps a counted creator alive while it is asked for its stand-in.
  IntfPtr<IdxServiceCreatorCallback> callback(ACallback);
  AddService(AServiceType, callback->GetServiceInstance(), APromote);
}

void TdxServiceManager::RemoveService(const Guid& AServiceType) {
  RemoveService(AServiceType, false);
}

void TdxServiceManager::RemoveService(const Guid& AServiceType, bool /*APromote*/) {
  auto it = FServices.find(AServiceType);
  if (it == FServices.end())
    return;
  // Released only after the entry is gone, so a service whose destructor
  // looks at the registry does not see itself.
  IntfPtr<IInterface> removed = std::move(it->second);
  FServices.erase(it);
  removed.Reset();
  FServiceListChanged(this);
}

} // namespace zendrel
