/*
 * Pins the numbers behind the rich edit enums and flag sets, and checks that border types
 * intersect bit by bit within one byte.
 */
#include "engine/base/RichEditTypes.h"

#include <gtest/gtest.h>

namespace zendrel {
namespace {

TEST(RichEditTypesTest, OrdinalsFollowTheDeclaredOrder) {
  EXPECT_EQ(static_cast<int>(TdxBorderLineStyle::Single), 2);
  EXPECT_EQ(static_cast<int>(TdxBorderLineStyle::Disabled), 191);
  EXPECT_EQ(static_cast<int>(TdxDocumentModelChangeType::Fields), 15);

  TdxRowProcessingFlags flags{TdxRowProcessingFlag::ProcessHiddenText,
                              TdxRowProcessingFlag::ContainsEndNotes};
  // A flag's ordinal is its bit position: 1 and 8 here, so Bits() is 0x102.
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
  // 12 & 4 leaves 4, so a side is shared, while 3 & 12 leaves 0.
  for (TCase c : {TCase{12, 4, true}, TCase{3, 12, false}, TCase{15, 8, true}, TCase{0, 15, false},
                  TCase{0x101, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.A << " & " << c.B);
    EXPECT_EQ((TdxBorderTypes(c.A) & TdxBorderTypes(c.B)).Value != 0, c.Shared);
  }
  // 0x10C is 0x100 + 12, and the 0x100 is dropped on construction.
  EXPECT_EQ(TdxBorderTypes(0x10C), TdxBorderTypes(12)); // the low byte counts
}

} // namespace
} // namespace zendrel
