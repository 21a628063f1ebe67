/*
 * Checks the border value type as plain data: its defaults, equality and hashing over six fields,
 * copying, and ownership in a list. The equality and clone tests start from a filled-in value and
 * check that a copy first matches it and can then change on its own. The remaining tests pin
 * enumerator ordinals and the masking of side bits, which need no border object.
 */
#include "engine/formatting/BorderInfo.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/formatting/UnitInfo.h"

namespace zendrel {
namespace {

TEST(BorderInfoTest, FreshAndEmptyBordersHaveNoneStyleAndZeroFields) {
  const TdxBorderInfo& empty = TdxBorderInfo::Empty();
  EXPECT_EQ(&empty, &TdxBorderInfo::Empty());
  TdxBorderInfo fresh;
  // The cast gives both elements one type; a braced list mixing a const and a non-const pointer
  // would not deduce.
  for (const TdxBorderInfo* b : {static_cast<const TdxBorderInfo*>(&fresh), &empty}) {
    EXPECT_EQ(b->Style(), TdxBorderLineStyle::None);
    EXPECT_EQ(b->Color(), 0u);
    EXPECT_EQ(b->Width(), 0);
    EXPECT_EQ(b->Offset(), 0);
    EXPECT_FALSE(b->Frame());
    EXPECT_FALSE(b->Shadow());
  }
  EXPECT_TRUE(fresh.IsEqual(&empty));
}

TEST(BorderInfoTest, EqualityComparesAllSixFields) {
  TdxBorderInfo base;
  base.SetStyle(TdxBorderLineStyle::Single);
  base.SetColor(0xFF000000);
  base.SetWidth(10);
  base.SetOffset(20);

  struct TCase {
    const char* Name;
    std::function<void(TdxBorderInfo&)> Change;
  };
  const TCase cases[] = {
      {"style", [](TdxBorderInfo& B) { B.SetStyle(TdxBorderLineStyle::Disabled); }},
      {"color", [](TdxBorderInfo& B) { B.SetColor(0xFF000001); }},
      {"width", [](TdxBorderInfo& B) { B.SetWidth(11); }},
      {"offset", [](TdxBorderInfo& B) { B.SetOffset(0); }},
      {"frame", [](TdxBorderInfo& B) { B.SetFrame(true); }},
      {"shadow", [](TdxBorderInfo& B) { B.SetShadow(true); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto other = CloneOf(&base);
    // Equality is asserted before the change, so the inequality below can only come from the one
    // field that c.Change wrote.
    ASSERT_TRUE(other->IsEqual(&base));
    EXPECT_EQ(other->GetHashCode(), base.GetHashCode());
    c.Change(*other);
    EXPECT_FALSE(other->IsEqual(&base));
    EXPECT_FALSE(base.Equals(other.get()));
  }
  EXPECT_TRUE(base.IsEqual(&base));
  EXPECT_FALSE(base.IsEqual(nullptr));
  EXPECT_FALSE(base.Equals(nullptr));
  // Only borders equal borders.
  TdxWidthUnitInfo width;
  EXPECT_FALSE(TdxBorderInfo().Equals(&width));
}

TEST(BorderInfoTest, CloneCopiesAllSixFields) {
  TdxBorderInfo source;
  source.SetStyle(TdxBorderLineStyle::ZigZagStitch);
  source.SetColor(0x80FF0000);
  source.SetWidth(-5); // the value takes any width; holders check it
  source.SetOffset(7);
  source.SetFrame(true);
  source.SetShadow(true);
  std::unique_ptr<TdxBorderInfo> clone = CloneOf(&source);
  EXPECT_TRUE(clone->IsEqual(&source));
  EXPECT_EQ(clone->Width(), -5);
  EXPECT_TRUE(clone->Frame());

  TdxBorderInfo copy;
  copy.CopyFrom(&source);
  EXPECT_TRUE(copy.IsEqual(&source));
  // Writing to the copy after CopyFrom must leave the source's flag set, so the two share no
  // state.
  copy.SetShadow(false);
  EXPECT_TRUE(source.Shadow());
}

TEST(BorderInfoTest, BorderListOwnsItsBorders) {
  TdxBorderInfoList list;
  // Both arguments are unique_ptr temporaries, so the list takes ownership; the shared Empty()
  // instance goes in as a clone, not as itself.
  list.Add(CloneOf(&TdxBorderInfo::Empty()));
  list.Add(std::make_unique<TdxBorderInfo>());
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(list[0]->IsEqual(list[1]));
}

TEST(BorderInfoTest, PropertyIdentifiersKeepTheirOrdinals) {
  // An enumerator inserted in the middle shifts the later ones, which these samples between 0 and
  // 44 would catch.
  EXPECT_EQ(static_cast<int>(TdxProperties::TopMargin), 0);
  EXPECT_EQ(static_cast<int>(TdxProperties::LeftBorder), 13);
  EXPECT_EQ(static_cast<int>(TdxProperties::RowHeight), 29);
  EXPECT_EQ(static_cast<int>(TdxProperties::TableAlignment), 44);
}

TEST(BorderInfoTest, LineStylesKeepTheirOrdinals) {
  EXPECT_EQ(static_cast<int>(TdxBorderLineStyle::Single), 2);
  EXPECT_EQ(static_cast<int>(TdxBorderLineStyle::Disabled), 191);
}

TEST(BorderTypesTest, BorderTypesShareSides) {
  struct TCase {
    int A, B;
    bool Shared;
  };
  for (TCase c : {TCase{12, 4, true}, TCase{3, 12, false}, TCase{15, 8, true}, TCase{0, 15, false},
                  TCase{0x101, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.A << " & " << c.B);
    // 12 & 4 is 4, so a side is shared; 3 & 12 is 0, so none is.
    EXPECT_EQ((TdxBorderTypes(c.A) & TdxBorderTypes(c.B)).Value != 0, c.Shared);
  }
  // 0x10C is 268; dropping bit 8 leaves 0x0C, which is 12.
  EXPECT_EQ(TdxBorderTypes(0x10C), TdxBorderTypes(12)); // the low byte counts
}

} // namespace
} // namespace zendrel
