// The per-document registry of services: facilities a host supplies or
// replaces (progress indication, URI streams, import and export managers),
// found by the identifier of the interface they serve so that the layers of
// the engine need no direct references to them.
#pragma once

#include <unordered_map>

#include "platform/core/Event.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxServiceProvider : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{1188A15C-3C34-4C64-8C99-A43CED18F4C7}");

  // The service registered for the identifier, or null.
  virtual IntfPtr<IInterface> GetService(const Guid& AServiceType) = 0;

  // The service registered for T::IID seen through T, or null.
  template <class T>
  IntfPtr<T> GetService() {
    IntfPtr<IInterface> service = GetService(T::IID);
    return IntfPtr<T>(Supports<T>(service.Get()));
  }
};

class IdxServiceCreatorCallback;

class IdxServiceContainer : public virtual IdxServiceProvider {
public:
  static constexpr Guid IID = Guid::Parse("{4FE3F549-537D-4E39-B76A-CC4784F83BB9}");

  virtual void AddService(const Guid& AServiceType, IInterface* AServiceInstance) = 0;
  virtual void AddService(const Guid& AServiceType, IInterface* AServiceInstance,
                          bool APromote) = 0;
  virtual void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback) = 0;
  virtual void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback,
                          bool APromote) = 0;
  virtual void RemoveService(const Guid& AServiceType) = 0;
  virtual void RemoveService(const Guid& AServiceType, bool APromote) = 0;
};

// Creates a service on demand: registered in place of the service, it is
// asked for the real one on the first lookup.
class IdxServiceCreatorCallback : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{0DC56176-9232-4147-A3C2-C25C1C632888}");

  // The service for the type, or null when it cannot be made (yet).
  virtual IntfPtr<IInterface> CreateService(IdxServiceContainer* AContainer,
                                            const Guid& AServiceType) = 0;
  // The interface that stands for the creator in the registry. Lazy creation
  // works only when that interface answers IdxServiceCreatorCallback itself.
  virtual IInterface* GetServiceInstance() = 0;
};

// One per document model, which frees it; interface references do not count.
class TdxServiceManager : public NonCountedObject, public IdxServiceContainer {
public:
  using TServices = std::unordered_map<Guid, IntfPtr<IInterface>, GuidHash>;

  TdxServiceManager() = default;
  TdxServiceManager(const TdxServiceManager&) = delete;
  TdxServiceManager& operator=(const TdxServiceManager&) = delete;
  ~TdxServiceManager() override;

  bool ServiceExists(const Guid& AServiceType) const;

  using IdxServiceContainer::GetService;
  IntfPtr<IInterface> GetService(const Guid& AServiceType) override;

  // The first registration of an identifier wins; later ones are ignored.
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance) override;
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance, bool APromote) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback,
                  bool APromote) override;
  void RemoveService(const Guid& AServiceType) override;
  void RemoveService(const Guid& AServiceType, bool APromote) override;

  const TServices& Services() const { return FServices; }
  // Raised with the manager as sender when an entry is added or removed.
  Event<void*>& ServiceListChanged() { return FServiceListChanged; }

private:
  TServices FServices;
  Event<void*> FServiceListChanged;
};

} // namespace zendrel
