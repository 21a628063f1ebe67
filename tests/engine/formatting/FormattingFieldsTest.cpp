// The property lists of the formatting groups (the *Fields.def files) drive
// the values' equality, hash and copy. These tests walk the same lists, so a
// property added to a list is covered without a new case: a kind whose
// member one of those expansions misses fails here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/ParagraphFormatting.h"

namespace zendrel {
namespace {

// A value other than AValue that the property can hold.
bool Other(bool AValue) {
  return !AValue;
}
int32_t Other(int32_t AValue) {
  return AValue + 7;
}
float Other(float AValue) {
  return AValue + 2.5f;
}
TdxAlphaColor Other(TdxAlphaColor AValue) {
  return AValue ^ 0xFF00FF00u;
}
String Other(const String& AValue) {
  return AValue + u"x";
}
const TdxBorderInfo& Other(const TdxBorderInfo& AValue) {
  static const std::unique_ptr<TdxBorderInfo> single = [] {
    auto border = std::make_unique<TdxBorderInfo>();
    border->SetStyle(TdxBorderLineStyle::Single);
    border->SetWidth(10);
    return border;
  }();
  EXPECT_FALSE(AValue.IsEqual(single.get()));
  return *single;
}
// The lowest bit flipped: another ordinal within the bits of its field.
template <class E>
requires std::is_enum_v<E> E Other(E AValue) {
  return static_cast<E>(static_cast<std::underlying_type_t<E>>(AValue) ^ 1);
}

template <class TFieldsInfo>
struct TPropertyCase {
  const char* Name;
  std::function<void(TFieldsInfo&)> Change;
};

// A value that differs from a fresh one in one property only is unequal to
// it and hashes differently (each property enters the hash); its clone and
// its copy are equal to it and hash alike.
template <class TFieldsInfo>
void ExpectEveryPropertyTakesPart(const std::vector<TPropertyCase<TFieldsInfo>>& ACases) {
  const TFieldsInfo fresh;
  for (const TPropertyCase<TFieldsInfo>& c : ACases) {
    SCOPED_TRACE(c.Name);
    TFieldsInfo changed;
    c.Change(changed);
    EXPECT_FALSE(fresh.Equals(&changed));
    EXPECT_FALSE(changed.Equals(&fresh));
    EXPECT_NE(changed.GetHashCode(), fresh.GetHashCode());

    std::unique_ptr<TFieldsInfo> clone = CloneOf(&changed);
    EXPECT_TRUE(clone->Equals(&changed));
    EXPECT_EQ(clone->GetHashCode(), changed.GetHashCode());
    TFieldsInfo copy;
    copy.CopyFrom(&changed);
    EXPECT_TRUE(copy.Equals(&changed));
    EXPECT_EQ(copy.GetHashCode(), changed.GetHashCode());
  }
}

TEST(FormattingFieldsTest, EveryParagraphPropertyTakesPartInEqualityHashAndCopy) {
  using TFieldsInfo = TdxParagraphFormattingInfo;
  ExpectEveryPropertyTakesPart<TFieldsInfo>({
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  {#NAME, [](TFieldsInfo& I) { I.Set##NAME(Other(I.NAME())); }},
#include "engine/formatting/ParagraphFormattingFields.def"
  });
}

TEST(FormattingFieldsTest, EveryCharacterPropertyTakesPartInEqualityHashAndCopy) {
  using TFieldsInfo = TdxCharacterFormattingInfo;
  ExpectEveryPropertyTakesPart<TFieldsInfo>({
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  {#NAME, [](TFieldsInfo& I) { I.Set##NAME(Other(I.NAME())); }},
#include "engine/formatting/CharacterFormattingFields.def"
  });
}

TEST(FormattingFieldsTest, EveryFramePropertyTakesPartInEqualityHashAndCopy) {
  using TFieldsInfo = TdxParagraphFrameFormattingInfo;
  ExpectEveryPropertyTakesPart<TFieldsInfo>({
#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION)                                                    \
  {#NAME, [](TFieldsInfo& I) { I.Set##NAME(Other(I.NAME())); }},
#include "engine/formatting/FrameFormattingFields.def"
  });
}

} // namespace
} // namespace zendrel
