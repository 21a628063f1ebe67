#include <gtest/gtest.h>

#include "engine/objects/ZOrderManager.h"
#include "tests/engine/objects/ObjectFormattingTestSupport.h"

namespace zendrel::test {
namespace {

using ZOrderOfFloatingObjectsTest = FloatingObjectTestBase;

// The manager writes through the properties' setters: every change is an
// undo step, and renumbering a list that is already normal records none.
TEST_F(ZOrderOfFloatingObjectsTest, RenumberingIsUndoableAndIdempotent) {
  TTestFloatingObject third{Model->MainPieceTable()};
  TTestFloatingObject* objects[] = {&Object, &Other, &third};
  const int32_t zOrders[] = {-5, 0, 7};
  for (int i = 0; i < 3; ++i)
    objects[i]->Properties.SetZOrder(zOrders[i]);
  TdxZOrderedObjectList list = {&Object.Properties, &Other.Properties, &third.Properties};
  TdxZOrderManager manager;
  const int32_t before = HistoryCount();
  manager.Normalize(list);
  EXPECT_TRUE(Object.Properties.IsBehindDoc());
  EXPECT_EQ(Object.Properties.ZOrder(), 1);
  EXPECT_EQ(Other.Properties.ZOrder(), 0);
  EXPECT_EQ(third.Properties.ZOrder(), 1);
  const int32_t after = HistoryCount();
  EXPECT_GT(after, before);
  manager.Normalize(list);
  EXPECT_EQ(HistoryCount(), after);
  for (int32_t i = before; i < after; ++i)
    Model->History()->Undo();
  EXPECT_EQ(third.Properties.ZOrder(), 7);
  EXPECT_FALSE(Object.Properties.IsBehindDoc());
}

} // namespace
} // namespace zendrel::test
