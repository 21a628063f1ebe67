#include "engine/formatting/FrameFormatting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "tests/engine/formatting/FormattingTestSupport.h"

namespace zendrel {
namespace {

using TInfo = TdxParagraphFrameFormattingInfo;
using TOptions = TdxParagraphFrameFormattingOptions;
using TMask = TOptions::TMask;
using THRule = TdxParagraphFrameHorizontalRule;
using TWrap = TdxParagraphFrameTextWrapType;
using THType = TdxParagraphFrameHorizontalPositionType;
using TVType = TdxParagraphFrameVerticalPositionType;
using THAlign = TdxParagraphFrameHorizontalPositionAlignment;
using TVAlign = TdxParagraphFrameVerticalPositionAlignment;

template <class E>
E Raw(uint32_t AValue) {
  return static_cast<E>(AValue);
}

// A fresh value has its two position types set; the bit layout is checked
// from an all-zero value.
struct TZeroInfo : TInfo {
  TZeroInfo() {
    SetHorizontalPositionType(THType::Page);
    SetVerticalPositionType(TVType::Page);
  }
};

TEST(ParagraphFrameFormattingInfoTest, EachFieldOccupiesExactlyItsBits) {
  using TCase = TPackedFieldCase<TZeroInfo>;
  const std::vector<TCase> cases = {
      {"HorizontalRule", [](TZeroInfo& I) { I.SetHorizontalRule(Raw<THRule>(3)); },
       [](TZeroInfo& I) { I.SetHorizontalRule(THRule::Auto); }, 0x3},
      {"TextWrapType", [](TZeroInfo& I) { I.SetTextWrapType(Raw<TWrap>(7)); },
       [](TZeroInfo& I) { I.SetTextWrapType(TWrap::Auto); }, 0x1C},
      {"HorizontalPositionType", [](TZeroInfo& I) { I.SetHorizontalPositionType(Raw<THType>(3)); },
       [](TZeroInfo& I) { I.SetHorizontalPositionType(THType::Page); }, 0x60},
      {"VerticalPositionType", [](TZeroInfo& I) { I.SetVerticalPositionType(Raw<TVType>(3)); },
       [](TZeroInfo& I) { I.SetVerticalPositionType(TVType::Page); }, 0x180},
      {"HorizontalPositionAlignment",
       [](TZeroInfo& I) { I.SetHorizontalPositionAlignment(Raw<THAlign>(7)); },
       [](TZeroInfo& I) { I.SetHorizontalPositionAlignment(THAlign::None); }, 0xE00},
      {"VerticalPositionAlignment",
       [](TZeroInfo& I) { I.SetVerticalPositionAlignment(Raw<TVAlign>(15)); },
       [](TZeroInfo& I) { I.SetVerticalPositionAlignment(TVAlign::None); }, 0xF000},
      {"DropCap", [](TZeroInfo& I) { I.SetDropCap(Raw<TdxDropCapLocation>(3)); },
       [](TZeroInfo& I) { I.SetDropCap(TdxDropCapLocation::None); }, 0x30000},
      {"LockFrameAnchorToParagraph", [](TZeroInfo& I) { I.SetLockFrameAnchorToParagraph(true); },
       [](TZeroInfo& I) { I.SetLockFrameAnchorToParagraph(false); }, 0x40000},
  };
  // Bits 19-31 hold nothing.
  ExpectFieldsOccupyTheirBits(cases, 0x7FFFFu);
}

TEST(ParagraphFrameFormattingInfoTest, EnumerationsKeepOnlyTheBitsOfTheirField) {
  TInfo info;
  info.SetTextWrapType(Raw<TWrap>(9)); // 0b1001 in a three-bit field
  EXPECT_EQ(info.TextWrapType(), TWrap::Around);
  info.SetDropCap(Raw<TdxDropCapLocation>(6)); // 0b110 in a two-bit field
  EXPECT_EQ(info.DropCap(), Raw<TdxDropCapLocation>(2));
  EXPECT_EQ(info.HorizontalPositionType(), THType::Column);
  EXPECT_FALSE(info.LockFrameAnchorToParagraph());

  info.SetBooleanValue(TInfo::LockFrameAnchorToParagraphMask, true);
  EXPECT_TRUE(info.LockFrameAnchorToParagraph());
  EXPECT_TRUE(info.GetBooleanValue(TInfo::LockFrameAnchorToParagraphMask));
  EXPECT_EQ(info.TextWrapType(), TWrap::Around);
}

TEST(ParagraphFrameFormattingInfoTest, FreshAndDefaultValues) {
  TInfo fresh;
  EXPECT_EQ(fresh.HorizontalPositionType(), THType::Column);
  EXPECT_EQ(fresh.VerticalPositionType(), TVType::Margin);
  EXPECT_EQ(fresh.HorizontalRule(), THRule::Auto);
  EXPECT_EQ(fresh.TextWrapType(), TWrap::Auto);
  EXPECT_EQ(fresh.HorizontalPositionAlignment(), THAlign::None);
  EXPECT_EQ(fresh.VerticalPositionAlignment(), TVAlign::None);
  EXPECT_EQ(fresh.DropCap(), TdxDropCapLocation::None);
  for (int32_t value : {fresh.HorizontalPosition(), fresh.VerticalPosition(),
                        fresh.HorizontalPadding(), fresh.VerticalPadding(), fresh.X(), fresh.Y(),
                        fresh.Width(), fresh.Height(), fresh.DropCapVerticalHeightInLines()})
    EXPECT_EQ(value, 0);

  std::unique_ptr<TInfo> defaults = TInfo::CreateDefaultInfo();
  EXPECT_EQ(defaults->HorizontalPositionAlignment(), THAlign::Left);
  EXPECT_EQ(defaults->VerticalPositionAlignment(), TVAlign::Inline);
  EXPECT_FALSE(defaults->Equals(&fresh));
  TInfo expected;
  expected.SetHorizontalPositionAlignment(THAlign::Left);
  expected.SetVerticalPositionAlignment(TVAlign::Inline);
  EXPECT_TRUE(defaults->Equals(&expected));
}

TEST(ParagraphFrameFormattingInfoTest, EqualityAndCloneCoverAllTenFields) {
  struct TCase {
    const char* Name;
    std::function<void(TInfo&)> Change;
  };
  const TCase cases[] = {
      {"packed", [](TInfo& I) { I.SetDropCap(TdxDropCapLocation::Margin); }},
      {"vertical position", [](TInfo& I) { I.SetVerticalPosition(-5); }},
      {"horizontal position", [](TInfo& I) { I.SetHorizontalPosition(7); }},
      {"horizontal padding", [](TInfo& I) { I.SetHorizontalPadding(144); }},
      {"vertical padding", [](TInfo& I) { I.SetVerticalPadding(-1); }},
      {"height", [](TInfo& I) { I.SetHeight(1440); }},
      {"width", [](TInfo& I) { I.SetWidth(2880); }},
      {"x", [](TInfo& I) { I.SetX(10); }},
      {"y", [](TInfo& I) { I.SetY(MinInt); }},
      {"drop cap lines", [](TInfo& I) { I.SetDropCapVerticalHeightInLines(3); }},
  };
  TInfo base;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TInfo changed;
    c.Change(changed);
    EXPECT_FALSE(base.Equals(&changed));
    EXPECT_FALSE(changed.Equals(&base));

    std::unique_ptr<TInfo> clone = CloneOf(&changed);
    EXPECT_TRUE(clone->Equals(&changed));
    EXPECT_EQ(clone->GetHashCode(), changed.GetHashCode());
  }

  TInfo all;
  for (const TCase& c : cases)
    c.Change(all);
  TInfo copy;
  copy.CopyFrom(&all);
  EXPECT_TRUE(copy.Equals(&all));
  EXPECT_EQ(copy.GetHashCode(), all.GetHashCode());
  EXPECT_TRUE(all.Equals(&all));
  EXPECT_FALSE(all.Equals(nullptr));
  TdxBorderInfo border;
  EXPECT_FALSE(all.Equals(&border));
}

TEST(ParagraphFrameFormattingOptionsTest, SeventeenOptionsInThirtyTwoBits) {
  EXPECT_EQ(TOptions::AllOptions().Value().Bits(), 0x1FFFFu);
  EXPECT_TRUE(TOptions::EmptyOptions().Value().Empty());
  EXPECT_EQ(static_cast<int>(TMask::UseLockFrameAnchorToParagraph), 16);

  TOptions options;
  options.SetValue(TMask::UseY, true);
  EXPECT_EQ(options.Value().Bits(), 1u << 7);
  options.SetValue(Raw<TMask>(32), true);
  EXPECT_EQ(options.Value().Bits(), 1u << 7);
  EXPECT_FALSE(TOptions(TOptions::TMasks::FromBits(~0ull)).GetValue(Raw<TMask>(32)));
  EXPECT_EQ(TOptions(TOptions::TMasks{TMask::UseY}), options);
  options.SetValue(TMask::UseY, false);
  EXPECT_EQ(options, TOptions::EmptyOptions());
}

TOptions Uses(std::initializer_list<TMask> AMasks) {
  return TOptions(TOptions::TMasks(AMasks));
}

TEST(ParagraphFrameFormattingInfoTest, IsParagraphFrameUnlessOnlyTheDefaultPlacement) {
  struct TCase {
    const char* Name;
    std::function<void(TInfo&)> Change;
    TOptions Options;
    bool IsFrame;
  };
  const TCase cases[] = {
      {"only X used, 1440", [](TInfo& I) { I.SetX(1440); }, Uses({TMask::UseX}), true},
      {"only wrap used, Auto", [](TInfo&) {}, Uses({TMask::UseTextWrapType}), false},
      {"paragraph reference", [](TInfo& I) { I.SetVerticalPositionType(TVType::Paragraph); },
       TOptions(), true},
      {"page reference vertically", [](TInfo& I) { I.SetVerticalPositionType(TVType::Page); },
       TOptions(), false},
      {"page reference horizontally", [](TInfo& I) { I.SetHorizontalPositionType(THType::Page); },
       TOptions(), true},
      {"width", [](TInfo& I) { I.SetWidth(1); }, TOptions(), true},
      {"y", [](TInfo& I) { I.SetY(-1); }, TOptions(), true},
      {"height with Auto rule", [](TInfo& I) { I.SetHeight(500); }, TOptions(), false},
      {"height with Exact rule",
       [](TInfo& I) {
         I.SetHeight(500);
         I.SetHorizontalRule(THRule::Exact);
       },
       TOptions(), true},
      {"rule without height", [](TInfo& I) { I.SetHorizontalRule(THRule::AtLeast); }, TOptions(),
       false},
      {"wrap", [](TInfo& I) { I.SetTextWrapType(TWrap::Around); }, TOptions(), true},
      {"unused centre alignment",
       [](TInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Center); }, TOptions(), false},
      {"used centre alignment", [](TInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Center); },
       Uses({TMask::UseHorizontalPositionAlignment}), true},
      {"used Left alignment", [](TInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Left); },
       Uses({TMask::UseHorizontalPositionAlignment}), false},
      {"used None alignment", [](TInfo&) {}, Uses({TMask::UseHorizontalPositionAlignment}), true},
      {"used Inline alignment", [](TInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Inline); },
       Uses({TMask::UseVerticalPositionAlignment}), false},
      {"used Top alignment", [](TInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Top); },
       Uses({TMask::UseVerticalPositionAlignment}), true},
      {"drop capital does not count", [](TInfo& I) { I.SetDropCap(TdxDropCapLocation::Drop); },
       Uses({TMask::UseDropCap}), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TInfo info;
    c.Change(info);
    EXPECT_EQ(info.IsParagraphFrame(c.Options), c.IsFrame);
  }
}

TEST(ParagraphFrameFormattingInfoTest, CanMergeFramesOfConsecutiveParagraphs) {
  struct TCase {
    const char* Name;
    std::function<void(TInfo&)> Change;
    TOptions Options, OtherOptions;
    bool CanMerge;
  };
  const TCase cases[] = {
      {"equal", [](TInfo&) {}, TOptions(), TOptions(), true},
      {"horizontal alignment, X used on one side",
       [](TInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Right); }, Uses({TMask::UseX}),
       TOptions(), true},
      {"horizontal alignment, X used on the other side",
       [](TInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Right); }, TOptions(),
       Uses({TMask::UseX}), true},
      {"horizontal alignment, X used nowhere",
       [](TInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Right); }, TOptions(), TOptions(),
       false},
      {"vertical alignment, Y used",
       [](TInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Bottom); }, TOptions(),
       Uses({TMask::UseY}), true},
      {"vertical alignment, Y used nowhere",
       [](TInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Bottom); }, TOptions(), TOptions(),
       false},
      {"height under Auto", [](TInfo& I) { I.SetHeight(999); }, TOptions(), TOptions(), true},
      {"height under Exact",
       [](TInfo& I) {
         I.SetHeight(999);
         I.SetHorizontalRule(THRule::Exact);
       },
       TOptions(), TOptions(), false},
      {"rule", [](TInfo& I) { I.SetHorizontalRule(THRule::AtLeast); }, TOptions(), TOptions(),
       false},
      {"rule, Y used", [](TInfo& I) { I.SetHorizontalRule(THRule::AtLeast); }, Uses({TMask::UseY}),
       TOptions(), false},
      {"x, Y used", [](TInfo& I) { I.SetX(1); }, Uses({TMask::UseY}), TOptions(), false},
      {"wrap", [](TInfo& I) { I.SetTextWrapType(TWrap::Tight); }, TOptions(), TOptions(), false},
      {"horizontal type", [](TInfo& I) { I.SetHorizontalPositionType(THType::Margin); }, TOptions(),
       TOptions(), false},
      {"vertical type", [](TInfo& I) { I.SetVerticalPositionType(TVType::Page); }, TOptions(),
       TOptions(), false},
      {"raw vertical position", [](TInfo& I) { I.SetVerticalPosition(1); }, TOptions(), TOptions(),
       false},
      {"raw horizontal position", [](TInfo& I) { I.SetHorizontalPosition(1); }, TOptions(),
       TOptions(), false},
      {"horizontal padding", [](TInfo& I) { I.SetHorizontalPadding(1); }, TOptions(), TOptions(),
       false},
      {"vertical padding", [](TInfo& I) { I.SetVerticalPadding(1); }, TOptions(), TOptions(),
       false},
      {"width", [](TInfo& I) { I.SetWidth(1); }, TOptions(), TOptions(), false},
      {"y", [](TInfo& I) { I.SetY(1); }, Uses({TMask::UseY}), Uses({TMask::UseY}), false},
      {"drop capital and lock do not count",
       [](TInfo& I) {
         I.SetDropCap(TdxDropCapLocation::Drop);
         I.SetDropCapVerticalHeightInLines(3);
         I.SetLockFrameAnchorToParagraph(true);
       },
       TOptions(), TOptions(), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TInfo> base = TInfo::CreateDefaultInfo();
    base->SetWidth(2880);
    base->SetX(720);
    std::unique_ptr<TInfo> other = CloneOf(base.get());
    c.Change(*other);
    EXPECT_EQ(base->CanMerge(c.Options, *other, c.OtherOptions), c.CanMerge);
    EXPECT_EQ(other->CanMerge(c.OtherOptions, *base, c.Options), c.CanMerge);
  }
}

} // namespace
} // namespace zendrel
