#include "engine/base/RichEditTypes.h"

#include <gtest/gtest.h>

#include "engine/base/EventArgs.h"

namespace zendrel {
namespace {

TEST(RichEditTypesTest, OrdinalsFollowTheDeclaredOrder) {
  EXPECT_EQ(static_cast<int>(TdxBorderLineStyle::Single), 2);
  EXPECT_EQ(static_cast<int>(TdxBorderLineStyle::Disabled), 191);
  EXPECT_EQ(static_cast<int>(TdxDocumentModelChangeType::Fields), 15);
  EXPECT_EQ(static_cast<int>(TdxDocumentCapability::Hidden), 3);
  EXPECT_EQ(static_cast<int>(TdxRichEditScrollbarVisibility::Hidden), 2);

  TdxRowProcessingFlags flags{TdxRowProcessingFlag::ProcessHiddenText,
                              TdxRowProcessingFlag::ContainsEndNotes};
  EXPECT_EQ(flags.Bits(), (1u << 1) | (1u << 8));
  EXPECT_EQ(
      TdxRowProcessingFlags{TdxRowProcessingFlag::LastInvisibleEmptyCellRowAfterNestedTable}.Bits(),
      1u << 9);
}

TEST(RichEditTypesTest, BorderTypesShareSides) {
  struct TCase {
    int A, B;
    bool Shared;
  };
  for (TCase c : {TCase{12, 4, true}, TCase{3, 12, false}, TCase{15, 8, true}, TCase{0, 15, false},
                  TCase{0x101, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.A << " & " << c.B);
    EXPECT_EQ((TdxBorderTypes(c.A) & TdxBorderTypes(c.B)).Value != 0, c.Shared);
  }
  EXPECT_EQ(TdxBorderTypes(0x10C), TdxBorderTypes(12)); // the low byte counts
}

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
  EXPECT_EQ(TdxRequestSectionIndexEventArgs().SectionIndex(), MaxInt);
  EXPECT_FALSE(TdxCancelEventArgs().Cancel());
}

} // namespace
} // namespace zendrel
