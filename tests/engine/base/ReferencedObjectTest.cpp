/*
 * Checks objects that are counted by hand and the list that shares ownership of them. A new object
 * starts at zero, and the release that brings the count back to zero frees it and clears the
 * caller's variable. The list holds one reference for each entry, while interface references leave
 * the count alone. Test objects set a flag when destroyed, which shows the moment of freeing.
 */
#include "engine/base/ReferencedObject.h"

#include <gtest/gtest.h>

namespace zendrel {
namespace {

class IdxHotZoneProbe : public virtual IInterface {
public:
  virtual int Answer() = 0;
};

// Reports its destruction; implements an interface like hot zones do, with
// the uncounted interface references they add.
class TTestObject : public TdxReferencedObject, public NonCountedObject, public IdxHotZoneProbe {
public:
  explicit TTestObject(bool& ADestroyed) : FDestroyed(ADestroyed) {}
  ~TTestObject() override { FDestroyed = true; }
  int Answer() override { return 42; }

private:
  // Refers to a flag outside the object so it can be read after the object is gone; the flag must
  // outlive the object.
  bool& FDestroyed;
};

TEST(ReferencedObjectTest, TheLastReleaseFreesAndClearsTheVariable) {
  bool destroyed = false;
  TTestObject* object = new TTestObject(destroyed);
  TdxReferencedObject::AddReference(object);
  TdxReferencedObject::AddReference(object);
  // The count goes from 2 to 1, so the variable keeps its pointer; the next release takes it to 0.
  TdxReferencedObject::Release(object);
  EXPECT_NE(object, nullptr);
  EXPECT_FALSE(destroyed);
  TdxReferencedObject::Release(object);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(destroyed);

  TdxReferencedObject::Release(object); // nil: nothing happens
  TdxReferencedObject::AddReference(nullptr);
}

TEST(ReferencedObjectTest, InterfaceReferencesDoNotCount) {
  bool destroyed = false;
  TTestObject* object = new TTestObject(destroyed);
  TdxReferencedObject::AddReference(object);
  {
    IntfPtr<IdxHotZoneProbe> probe(object);
    EXPECT_EQ(probe->Answer(), 42);
    // -1 is the fixed answer of an uncounted object. The probe's going out of scope therefore
    // frees nothing.
    EXPECT_EQ(object->_AddRef(), -1);
    EXPECT_EQ(object->_Release(), -1);
  }
  EXPECT_EQ(object->ReferenceCount(), 1);
  EXPECT_EQ(Supports<TdxReferencedObject>(static_cast<IdxHotZoneProbe*>(object)), object);
  TdxReferencedObject::Release(object);
  EXPECT_TRUE(destroyed);
}

TEST(ReferencedObjectListTest, RemovalFreesOnlyObjectsNobodyElseHolds) {
  bool sharedDestroyed = false, ownDestroyed = false;
  auto* shared = new TTestObject(sharedDestroyed);
  auto* own = new TTestObject(ownDestroyed);
  TdxReferencedObject::AddReference(shared); // another holder
  {
    TdxReferencedObjectList<TTestObject> list;
    list.Add(shared);
    list.Add(own);
    // One reference belongs to the other holder and one to the list.
    EXPECT_EQ(shared->ReferenceCount(), 2);
    list.Delete(0);
    EXPECT_FALSE(sharedDestroyed);
    EXPECT_EQ(shared->ReferenceCount(), 1);
    // Deleting the first entry moved this one down from index 1 to 0, the index returned here.
    EXPECT_EQ(list.Remove(own), 0);
    EXPECT_TRUE(ownDestroyed);

    // Added again so that the list's destructor, not Delete, gives the reference back.
    list.Add(shared);
  } // the list goes: its reference goes
  EXPECT_FALSE(sharedDestroyed);
  TdxReferencedObject::Release(shared);
  EXPECT_TRUE(sharedDestroyed);
}

TEST(ReferencedObjectListTest, ExtractHandsTheObjectBackUnfreed) {
  bool destroyed = false;
  TdxReferencedObjectList<TTestObject> list;
  list.Add(new TTestObject(destroyed));
  TTestObject* object = list.Extract(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(destroyed);
  // Extract gives up the list's reference without freeing, so the object has no owner. The caller
  // must take a reference and release it, or the object leaks.
  EXPECT_EQ(object->ReferenceCount(), 0);
  TdxReferencedObject::AddReference(object);
  TdxReferencedObject::Release(object);
  EXPECT_TRUE(destroyed);
}

TEST(ReferencedObjectListTest, ClearAndBadIndexes) {
  bool a = false, b = false;
  TdxReferencedObjectList<TTestObject> list;
  list.Add(new TTestObject(a));
  list.Insert(0, new TTestObject(b));
  // The list has two entries, so 3 lies past its end; the null item leaves nothing to free when
  // the call throws.
  EXPECT_THROW(list.Insert(3, nullptr), EListError);
  EXPECT_THROW(list.Delete(2), EListError);
  EXPECT_THROW(list.Extract(-1), EListError);
  list.Clear();
  EXPECT_TRUE(a && b);
  EXPECT_TRUE(list.Empty());
}

} // namespace
} // namespace zendrel
