// The property lists of table, row and cell formatting and of the floating
// position drive the values' equality, hash and copy. These tests walk the
// same lists, so a property added to a list is covered without a new case.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "tests/engine/tables/TableTestSupport.h"

namespace zendrel::test {
namespace {

bool Other(bool AValue) {
  return !AValue;
}
int32_t Other(int32_t AValue) {
  return AValue + 7;
}
uint32_t Other(uint32_t AValue) {
  return AValue ^ 0xFF00FF00u;
}
template <class E>
requires std::is_enum_v<E> E Other(E AValue) {
  return static_cast<E>(static_cast<std::underlying_type_t<E>>(AValue) ^ 1);
}
template <class E, std::size_t N>
EnumSet<E, N> Other(EnumSet<E, N> AValue) {
  return EnumSet<E, N>::FromBits(AValue.Bits() ^ 1);
}

template <class TInfo>
struct TFieldCase {
  const char* Name;
  std::function<void(TInfo&)> Change;
};

// A value that differs from a fresh one in one field is unequal to it and
// hashes differently; its clone and its copy are equal to it.
template <class TInfo>
void ExpectEveryFieldTakesPart(const std::vector<TFieldCase<TInfo>>& ACases) {
  const TInfo fresh;
  for (const TFieldCase<TInfo>& c : ACases) {
    SCOPED_TRACE(c.Name);
    TInfo changed;
    c.Change(changed);
    EXPECT_FALSE(fresh.Equals(&changed));
    EXPECT_NE(changed.GetHashCode(), fresh.GetHashCode());
    std::unique_ptr<TInfo> clone = CloneOf(&changed);
    EXPECT_TRUE(clone->Equals(&changed));
    EXPECT_EQ(clone->GetHashCode(), changed.GetHashCode());
  }
}

TEST(TableFormattingFieldsTest, EveryFieldTakesPartInEqualityHashAndCopy) {
  {
    using TInfo = TdxTableGeneralSettingsInfo;
    ExpectEveryFieldTakesPart<TInfo>({
#define ZENDREL_TABLE_FIELD(TYPE, NAME) {#NAME, [](TInfo& I) { I.Set##NAME(Other(I.NAME())); }},
#include "engine/tables/TableFormattingFields.def"
    });
  }
  {
    using TInfo = TdxTableRowGeneralSettingsInfo;
    ExpectEveryFieldTakesPart<TInfo>({
#define ZENDREL_ROW_FIELD(TYPE, NAME) {#NAME, [](TInfo& I) { I.Set##NAME(Other(I.NAME())); }},
#include "engine/tables/TableRowFormattingFields.def"
    });
  }
  {
    using TInfo = TdxTableCellGeneralSettingsInfo;
    ExpectEveryFieldTakesPart<TInfo>({
#define ZENDREL_CELL_FIELD(TYPE, NAME) {#NAME, [](TInfo& I) { I.Set##NAME(Other(I.NAME())); }},
#include "engine/tables/TableCellFormattingFields.def"
    });
  }
  {
    using TInfo = TdxTableFloatingPositionInfo;
    ExpectEveryFieldTakesPart<TInfo>({
#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED)                                      \
  {#NAME, [](TInfo& I) { I.Set##NAME(Other(I.NAME())); }},
#include "engine/tables/TableFloatingPositionFields.def"
    });
  }
}

// Two positions that differ in one value: CompareTo sees nine of the eleven,
// while the interned values always differ.
TEST(TableFormattingFieldsTest, CompareToOfFloatingPositionsComparesNineValues) {
  int compared = 0;
#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED)                                      \
  {                                                                                                \
    SCOPED_TRACE(#NAME);                                                                           \
    TTableDocument d;                                                                              \
    TdxTableFloatingPosition* position = d.Table->FloatingPosition();                              \
    TdxTableFloatingPosition other(d.Part, nullptr);                                               \
    other.Set##NAME(Other(other.NAME()));                                                          \
    EXPECT_EQ(position->CompareTo(&other), !(COMPARED));                                           \
    EXPECT_NE(position->Index(), other.Index());                                                   \
    compared += (COMPARED) ? 1 : 0;                                                                \
  }
#include "engine/tables/TableFloatingPositionFields.def"
  EXPECT_EQ(compared, 9);
  TTableDocument d;
  EXPECT_FALSE(d.Table->FloatingPosition()->CompareTo(d.Table->TableIndent()));
}

} // namespace
} // namespace zendrel::test
