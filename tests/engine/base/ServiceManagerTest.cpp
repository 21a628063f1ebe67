/*
 * Exercises a service registry keyed by interface GUID, using small fake services and creators. A
 * service is either registered ready-made or produced on lookup by a registered creator, whose
 * entry the product then takes over. The fakes report what happened to them through flags owned by
 * the test, which show when the registry lets go of an object. The fixture counts list change
 * notifications beside its manager, so a test can check both the answer of a lookup and whether
 * the operation was announced.
 */
#include "engine/base/ServiceManager.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace zendrel {
namespace {

class ITestService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{6A0F3C51-2B7D-4E19-9C11-0A1B2C3D4E5F}");
  virtual int Value() const = 0;
};

// Serves as a second key. No fake here implements it, which the typed lookup test relies on.
class IOtherService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{0B7E2D44-91A3-4F0C-8D5E-6F7A8B9C0D1E}");
};

// A counted service that reports its destruction.
class TestService : public InterfacedObject, public ITestService {
public:
  TestService(int AValue, bool* ADestroyed = nullptr) : FValue(AValue), FDestroyed(ADestroyed) {}
  // The flag is written during destruction, so the bool behind ADestroyed has to outlive the
  // service. Tests declare it before the object or the manager that may release it.
  ~TestService() override {
    if (FDestroyed)
      *FDestroyed = true;
  }
  int Value() const override { return FValue; }

private:
  int FValue;
  bool* FDestroyed;
};

// Has no reference count that could free it, so tests can keep it on the stack and register its
// address.
class UncountedService : public NonCountedObject, public ITestService {
public:
  int Value() const override { return 7; }
};

// Stands for itself in the registry and creates a TestService when asked,
// or nothing while Fail is set.
class TestCreator : public InterfacedObject, public IdxServiceCreatorCallback {
public:
  explicit TestCreator(bool* ADestroyed = nullptr) : FDestroyed(ADestroyed) {}
  ~TestCreator() override {
    if (FDestroyed)
      *FDestroyed = true;
  }
  IntfPtr<IInterface> CreateService(IdxServiceContainer* AContainer,
                                    const Guid& AServiceType) override {
    // Counted before Fail is looked at, so a refused request counts too. The count also becomes
    // the created service's value: after two refusals the third call yields a service whose
    // Value() is 3.
    ++Calls;
    LastContainer = AContainer;
    EXPECT_TRUE(AServiceType == ITestService::IID);
    if (Fail)
      return nullptr;
    return IntfPtr<IInterface>(new TestService(Calls));
  }
  IInterface* GetServiceInstance() override { return this; }

  int Calls = 0;
  bool Fail = false;
  IdxServiceContainer* LastContainer = nullptr;

private:
  bool* FDestroyed;
};

class ServiceManagerTest : public ::testing::Test {
protected:
  ServiceManagerTest() {
    // The handler captures the fixture and checks that the sender is this very manager, so every
    // notification a test provokes is verified as well as counted.
    Manager.ServiceListChanged().Add([this](void* ASender) {
      EXPECT_EQ(ASender, &Manager);
      ++Changes;
    });
  }

  int ValueOf() {
    IntfPtr<ITestService> service = Manager.GetService<ITestService>();
    // -1 means no service was found; the services registered in these tests have positive values.
    return service ? service->Value() : -1;
  }

  TdxServiceManager Manager;
  int Changes = 0;
};

TEST_F(ServiceManagerTest, MissingServiceIsNullAndNothingRaises) {
  EXPECT_FALSE(Manager.ServiceExists(ITestService::IID));
  EXPECT_EQ(Manager.GetService(ITestService::IID), nullptr);
  // Removing a key that was never added is a silent no-op with and without the extra argument, so
  // Changes stays 0.
  Manager.RemoveService(ITestService::IID);
  Manager.RemoveService(ITestService::IID, true);
  EXPECT_EQ(Changes, 0);
}

TEST_F(ServiceManagerTest, FirstRegistrationWinsAndIsReportedOnce) {
  bool secondDestroyed = false;
  Manager.AddService(ITestService::IID, new TestService(1));
  // The key is taken, so the call neither replaces the entry nor notifies. The new object has no
  // other owner and must be destroyed by the time the call returns, or it would leak.
  Manager.AddService(ITestService::IID, new TestService(2, &secondDestroyed), true);
  EXPECT_EQ(ValueOf(), 1);
  EXPECT_EQ(Changes, 1);
  // The ignored instance was not kept.
  EXPECT_TRUE(secondDestroyed);
  EXPECT_EQ(Manager.Services().size(), 1u);
}

TEST_F(ServiceManagerTest, RemovalReleasesTheServiceAndAllowsANewOne) {
  bool destroyed = false;
  Manager.AddService(ITestService::IID, new TestService(1, &destroyed));
  Manager.RemoveService(ITestService::IID);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(Manager.ServiceExists(ITestService::IID));
  // One notification for the addition and one for the removal.
  EXPECT_EQ(Changes, 2);

  Manager.AddService(ITestService::IID, new TestService(2));
  EXPECT_EQ(ValueOf(), 2);
}

TEST(ServiceManagerLifetimeTest, RegistryKeepsCountedServicesAndOnlyReferencesOthers) {
  bool destroyed = false;
  UncountedService uncounted;
  {
    // The inner scope ends the manager's life before the flag and the uncounted service are
    // checked.
    TdxServiceManager manager;
    manager.AddService(ITestService::IID, new TestService(1, &destroyed));
    manager.AddService(IOtherService::IID, &uncounted);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(manager.GetService<ITestService>()->Value(), 1);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(uncounted.Value(), 7); // still usable: the registry never freed it
}

TEST(ServiceManagerLookupTest, TypedLookupIsNullWhenTheEntryDoesNotAnswerTheInterface) {
  UncountedService uncounted;
  TdxServiceManager manager;
  manager.AddService(IOtherService::IID, &uncounted);
  // The object is registered under IOtherService but implements ITestService. The typed lookup
  // asks the entry for the interface and gets null, while the lookup by GUID returns the entry as
  // it is.
  EXPECT_EQ(manager.GetService<IOtherService>(), nullptr);
  EXPECT_NE(manager.GetService(IOtherService::IID), nullptr);
}

TEST_F(ServiceManagerTest, CreatorIsReplacedByTheServiceItCreates) {
  bool creatorDestroyed = false;
  // The registry will hold the sole reference, so this raw pointer dangles after the first lookup
  // and is not used again.
  auto* creator = new TestCreator(&creatorDestroyed);
  Manager.AddService(ITestService::IID, creator);
  EXPECT_TRUE(Manager.ServiceExists(ITestService::IID));
  EXPECT_EQ(Changes, 1);

  EXPECT_EQ(ValueOf(), 1);
  // The registry dropped its only reference to the creator.
  EXPECT_TRUE(creatorDestroyed);
  EXPECT_EQ(ValueOf(), 1);
  // Swapping the creator for its product is not a list change: the count is still the 1 from
  // AddService.
  EXPECT_EQ(Changes, 1);
}

TEST_F(ServiceManagerTest, CreatorReturningNothingIsAskedAgain) {
  // The test keeps its own reference, because it reads Calls after the registry has replaced the
  // creator with the service.
  IntfPtr<TestCreator> creator(new TestCreator);
  creator->Fail = true;
  Manager.AddService(ITestService::IID, creator.Get(), true);
  EXPECT_EQ(Manager.GetService(ITestService::IID), nullptr);
  EXPECT_EQ(Manager.GetService(ITestService::IID), nullptr);
  EXPECT_EQ(creator->Calls, 2);
  EXPECT_EQ(creator->LastContainer, &Manager);

  creator->Fail = false;
  // Calls 1 and 2 returned nothing, so call 3 creates the service with value 3. The next lookup
  // finds that service stored and leaves Calls at 3.
  EXPECT_EQ(ValueOf(), 3);
  EXPECT_EQ(ValueOf(), 3);
  EXPECT_EQ(creator->Calls, 3);
}

TEST_F(ServiceManagerTest, CreatorThatRemovesItselfIsNotReinstated) {
  // Guards against writing the created service into an entry that the
  // creator removed while it worked.
  class SelfRemovingCreator : public TestCreator {
  public:
    IntfPtr<IInterface> CreateService(IdxServiceContainer* AContainer,
                                      const Guid& AServiceType) override {
      // The entry goes before the service exists, so by the time the registry receives the result
      // there is no place to store it. The caller still gets the service with value 1. The test's
      // own reference keeps the creator alive through this removal.
      AContainer->RemoveService(AServiceType);
      return TestCreator::CreateService(AContainer, AServiceType);
    }
  };
  IntfPtr<TestCreator> creator(new SelfRemovingCreator);
  Manager.AddService(ITestService::IID, creator.Get());
  EXPECT_EQ(ValueOf(), 1);
  EXPECT_FALSE(Manager.ServiceExists(ITestService::IID));
}

TEST_F(ServiceManagerTest, NullCreatorIsRejected) {
  // The cast gives the null pointer the creator type, which a bare nullptr would not carry. The
  // exception has to come before anything is stored or announced, as the two checks below confirm.
  EXPECT_THROW(
      Manager.AddService(ITestService::IID, static_cast<IdxServiceCreatorCallback*>(nullptr)),
      EdxRichEditException);
  EXPECT_FALSE(Manager.ServiceExists(ITestService::IID));
  EXPECT_EQ(Changes, 0);
}

} // namespace
} // namespace zendrel
