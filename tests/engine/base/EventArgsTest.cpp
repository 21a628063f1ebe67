#include "engine/base/EventArgs.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace zendrel {
namespace {

TEST(EventArgsTest, UnhandledExceptionArgumentsCarryTheException) {
  EdxRichEditException error(u"bad");
  TdxRichEditUnhandledExceptionEventArgs args(&error);
  TdxRichEditUnhandledExceptionEvent event;
  event.Add([](void*, TdxRichEditUnhandledExceptionEventArgs& e) { e.SetHandled(true); });
  event.Invoke(nullptr, args);
  EXPECT_TRUE(args.Handled());
  EXPECT_EQ(args.Exception(), &error);
}

} // namespace
} // namespace zendrel
