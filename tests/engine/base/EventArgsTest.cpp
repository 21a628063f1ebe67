/*
 * Checks what event argument objects report when newly built and how they carry answers back.
 * Handlers receive the arguments by reference, so what they set is visible to the raiser once
 * Invoke returns.
 */
#include "engine/base/EventArgs.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"

namespace zendrel {
namespace {

TEST(EventArgsTest, ShortCutStartsAllowedAndUnhandled) {
  TShiftState shift{TShiftStateItem::Ctrl, TShiftStateItem::Shift};
  TdxRichEditShortCutEventArgs args(static_cast<TdxRichEditCommandId>(7), 0x41, true, shift);
  EXPECT_TRUE(args.Allow());
  EXPECT_FALSE(args.Handled());
  EXPECT_TRUE(args.AltGr());
  EXPECT_EQ(args.KeyData(), 0x41);
  EXPECT_EQ(static_cast<int>(args.Command()), 7);
  EXPECT_EQ(args.Shift(), shift);

  // Handlers answer through the arguments.
  TdxRichEditShortCutEvent event;
  event.Add([](void*, TdxRichEditShortCutEventArgs& AArgs) {
    AArgs.SetAllow(false);
    AArgs.SetHandled(true);
  });
  event.Invoke(nullptr, args);
  EXPECT_FALSE(args.Allow());
  EXPECT_TRUE(args.Handled());
}

TEST(EventArgsTest, HyperlinkClickReadsTheModifierBits) {
  struct TCase {
    uint16_t Keys;
    bool Shift, Control, Alt;
  };
  // 0x6000 holds the Shift and Control bits together and 0x8000 is Alt. 0xE041 is all three plus
  // 0x41 in the low bits, which must not disturb the flags.
  for (TCase c : {TCase{0x6000, true, true, false}, TCase{0x8000, false, false, true},
                  TCase{0x0041, false, false, false}, TCase{0xE041, true, true, true}}) {
    SCOPED_TRACE(c.Keys);
    TdxRichEditHyperlinkClickEventArgs args(nullptr, c.Keys);
    EXPECT_EQ(args.Shift(), c.Shift);
    EXPECT_EQ(args.Control(), c.Control);
    EXPECT_EQ(args.Alt(), c.Alt);
    EXPECT_FALSE(args.Handled());
  }
}

TEST(EventArgsTest, SectionRequestStartsWithNoSection) {
  // MaxInt marks the index as not set, so the first section, 0, cannot be mistaken for it.
  EXPECT_EQ(TdxRequestSectionIndexEventArgs().SectionIndex(), MaxInt);
  EXPECT_FALSE(TdxCancelEventArgs().Cancel());
}

TEST(EventArgsTest, UnhandledExceptionArgumentsCarryTheException) {
  EdxRichEditException error(u"bad");
  // The arguments keep the address, not a copy, so the exception must outlive them.
  TdxRichEditUnhandledExceptionEventArgs args(&error);
  TdxRichEditUnhandledExceptionEvent event;
  event.Add([](void*, TdxRichEditUnhandledExceptionEventArgs& e) { e.SetHandled(true); });
  event.Invoke(nullptr, args);
  EXPECT_TRUE(args.Handled());
  EXPECT_EQ(args.Exception(), &error);
}

} // namespace
} // namespace zendrel
