/*
 * Pins down the formatting value of a paragraph frame: how its small properties share one packed
 * word, how values compare and copy, and how an option set records which properties are in use.
 * Two decisions are then tested with tables: whether a value makes its paragraph a frame at all,
 * and whether the frames of two neighbouring paragraphs can merge. Both take the options along
 * with the values, because an alignment can count or be ignored depending on what is marked as
 * used.
 */
#include "engine/formatting/FrameFormatting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "tests/engine/formatting/PackedFieldsTestSupport.h"

namespace zendrel {
namespace {

using TFrameInfo = TdxParagraphFrameFormattingInfo;
using TFrameOptions = TdxParagraphFrameFormattingOptions;
using TFrameMask = TFrameOptions::TMask;
using THRule = TdxParagraphFrameHorizontalRule;
using TWrap = TdxParagraphFrameTextWrapType;
using THType = TdxParagraphFrameHorizontalPositionType;
using TVType = TdxParagraphFrameVerticalPositionType;
using THAlign = TdxParagraphFrameHorizontalPositionAlignment;
using TVAlign = TdxParagraphFrameVerticalPositionAlignment;

// Casts without a range check, so that a test can hand a setter a number that may have no
// enumerator and see which bits survive.
template <class E>
E Raw(uint32_t AValue) {
  return static_cast<E>(AValue);
}

// A fresh value has its two position types set; the bit layout is checked
// from an all-zero value.
struct TZeroInfo : TFrameInfo {
  // Page is the zero ordinal of both types, so these calls clear the bits that a fresh value
  // carries for Column and Margin.
  TZeroInfo() {
    SetHorizontalPositionType(THType::Page);
    SetVerticalPositionType(TVType::Page);
  }
};

TEST(ParagraphFrameFormattingInfoTest, EachFieldOccupiesExactlyItsBits) {
  using TCase = TPackedFieldCase<TZeroInfo>;
  // A row fills its field with ones, then clears it, and gives its bits in the packed word.
  // TextWrapType, for instance, is three bits wide and starts at bit 2: 7 shifted left by 2 is
  // 0x1C. The widths 2, 3, 2, 2, 3, 4, 2 and 1 add up to 19 bits, which gives the 0x7FFFF passed
  // below.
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
  TFrameInfo info;
  info.SetTextWrapType(Raw<TWrap>(9)); // 0b1001 in a three-bit field
  EXPECT_EQ(info.TextWrapType(), TWrap::Around);
  info.SetDropCap(Raw<TdxDropCapLocation>(6)); // 0b110 in a two-bit field
  EXPECT_EQ(info.DropCap(), Raw<TdxDropCapLocation>(2));
  // The neighbours show whether the setters masked their input. Unmasked, 9 shifted to bit 2 would
  // give 0x24 and reach bit 5, the start of HorizontalPositionType; 6 shifted to bit 16 would give
  // 0x60000 and switch on the lock at bit 18.
  EXPECT_EQ(info.HorizontalPositionType(), THType::Column);
  EXPECT_FALSE(info.LockFrameAnchorToParagraph());

  // The mask access and the named property work on the same bit, and setting it leaves the text
  // wrap field alone.
  info.SetBooleanValue(TFrameInfo::LockFrameAnchorToParagraphMask, true);
  EXPECT_TRUE(info.LockFrameAnchorToParagraph());
  EXPECT_TRUE(info.GetBooleanValue(TFrameInfo::LockFrameAnchorToParagraphMask));
  EXPECT_EQ(info.TextWrapType(), TWrap::Around);
}

TEST(ParagraphFrameFormattingInfoTest, FreshAndDefaultValues) {
  TFrameInfo fresh;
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

  std::unique_ptr<TFrameInfo> defaults = TFrameInfo::CreateDefaultInfo();
  EXPECT_EQ(defaults->HorizontalPositionAlignment(), THAlign::Left);
  EXPECT_EQ(defaults->VerticalPositionAlignment(), TVAlign::Inline);
  EXPECT_FALSE(defaults->Equals(&fresh));
  // The default differs from a fresh value in just these two alignments: setting them on a fresh
  // value makes the two equal. A bare constructor therefore cannot stand in for CreateDefaultInfo.
  TFrameInfo expected;
  expected.SetHorizontalPositionAlignment(THAlign::Left);
  expected.SetVerticalPositionAlignment(TVAlign::Inline);
  EXPECT_TRUE(defaults->Equals(&expected));
}

// The packed word counts as one of the ten, next to nine integers. One packed property stands for
// the whole word here, since the bit layout has its own test.
TEST(ParagraphFrameFormattingInfoTest, EqualityAndCloneCoverAllTenFields) {
  struct TCase {
    const char* Name;
    std::function<void(TFrameInfo&)> Change;
  };
  const TCase cases[] = {
      {"packed", [](TFrameInfo& I) { I.SetDropCap(TdxDropCapLocation::Margin); }},
      {"vertical position", [](TFrameInfo& I) { I.SetVerticalPosition(-5); }},
      {"horizontal position", [](TFrameInfo& I) { I.SetHorizontalPosition(7); }},
      {"horizontal padding", [](TFrameInfo& I) { I.SetHorizontalPadding(144); }},
      {"vertical padding", [](TFrameInfo& I) { I.SetVerticalPadding(-1); }},
      {"height", [](TFrameInfo& I) { I.SetHeight(1440); }},
      {"width", [](TFrameInfo& I) { I.SetWidth(2880); }},
      {"x", [](TFrameInfo& I) { I.SetX(10); }},
      {"y", [](TFrameInfo& I) { I.SetY(MinInt); }},
      {"drop cap lines", [](TFrameInfo& I) { I.SetDropCapVerticalHeightInLines(3); }},
  };
  TFrameInfo base;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFrameInfo changed;
    c.Change(changed);
    EXPECT_FALSE(base.Equals(&changed));
    EXPECT_FALSE(changed.Equals(&base));

    std::unique_ptr<TFrameInfo> clone = CloneOf(&changed);
    EXPECT_TRUE(clone->Equals(&changed));
    EXPECT_EQ(clone->GetHashCode(), changed.GetHashCode());
  }

  TFrameInfo all;
  for (const TCase& c : cases)
    c.Change(all);
  // The nine integers set by now are all different, so a CopyFrom that mixed up two of them would
  // break the equality.
  TFrameInfo copy;
  copy.CopyFrom(&all);
  EXPECT_TRUE(copy.Equals(&all));
  EXPECT_EQ(copy.GetHashCode(), all.GetHashCode());
  EXPECT_TRUE(all.Equals(&all));
  EXPECT_FALSE(all.Equals(nullptr));
  TdxBorderInfo border;
  EXPECT_FALSE(all.Equals(&border));
}

TEST(ParagraphFrameFormattingOptionsTest, SeventeenOptionsInThirtyTwoBits) {
  EXPECT_EQ(TFrameOptions::AllOptions().Value().Bits(), 0x1FFFFu);
  EXPECT_TRUE(TFrameOptions::EmptyOptions().Value().Empty());
  EXPECT_EQ(static_cast<int>(TFrameMask::UseLockFrameAnchorToParagraph), 16);

  TFrameOptions options;
  options.SetValue(TFrameMask::UseY, true);
  EXPECT_EQ(options.Value().Bits(), 1u << 7);
  // Ordinal 32 lies outside the 32-bit set. Setting it is ignored, so the set stays at 1 << 7, and
  // reading it gives false even when the set is built from 64 one bits.
  options.SetValue(Raw<TFrameMask>(32), true);
  EXPECT_EQ(options.Value().Bits(), 1u << 7);
  EXPECT_FALSE(TFrameOptions(TFrameOptions::TMasks::FromBits(~0ull)).GetValue(Raw<TFrameMask>(32)));
  EXPECT_EQ(TFrameOptions(TFrameOptions::TMasks{TFrameMask::UseY}), options);
  options.SetValue(TFrameMask::UseY, false);
  EXPECT_EQ(options, TFrameOptions::EmptyOptions());
}

TFrameOptions Uses(std::initializer_list<TFrameMask> AMasks) {
  return TFrameOptions(TFrameOptions::TMasks(AMasks));
}

// Width, Y, Around wrapping and some reference types make a frame even when no option is set. A
// Page reference does so horizontally but not vertically, where Paragraph does. An alignment
// counts only when its option is used and its value is not the default, Left or Inline. The drop
// capital has no say.
TEST(ParagraphFrameFormattingInfoTest, IsParagraphFrameUnlessOnlyTheDefaultPlacement) {
  struct TCase {
    const char* Name;
    std::function<void(TFrameInfo&)> Change;
    TFrameOptions Options;
    bool IsFrame;
  };
  const TCase cases[] = {
      {"only X used, 1440", [](TFrameInfo& I) { I.SetX(1440); }, Uses({TFrameMask::UseX}), true},
      {"only wrap used, Auto", [](TFrameInfo&) {}, Uses({TFrameMask::UseTextWrapType}), false},
      {"paragraph reference", [](TFrameInfo& I) { I.SetVerticalPositionType(TVType::Paragraph); },
       TFrameOptions(), true},
      {"page reference vertically", [](TFrameInfo& I) { I.SetVerticalPositionType(TVType::Page); },
       TFrameOptions(), false},
      {"page reference horizontally",
       [](TFrameInfo& I) { I.SetHorizontalPositionType(THType::Page); }, TFrameOptions(), true},
      {"width", [](TFrameInfo& I) { I.SetWidth(1); }, TFrameOptions(), true},
      {"y", [](TFrameInfo& I) { I.SetY(-1); }, TFrameOptions(), true},
      {"height with Auto rule", [](TFrameInfo& I) { I.SetHeight(500); }, TFrameOptions(), false},
      {"height with Exact rule",
       [](TFrameInfo& I) {
         // Height and rule work together: 500 under Auto is no frame and AtLeast without a height
         // is none either, but 500 under Exact is.
         I.SetHeight(500);
         I.SetHorizontalRule(THRule::Exact);
       },
       TFrameOptions(), true},
      {"rule without height", [](TFrameInfo& I) { I.SetHorizontalRule(THRule::AtLeast); },
       TFrameOptions(), false},
      {"wrap", [](TFrameInfo& I) { I.SetTextWrapType(TWrap::Around); }, TFrameOptions(), true},
      {"unused centre alignment",
       [](TFrameInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Center); }, TFrameOptions(),
       false},
      {"used centre alignment",
       [](TFrameInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Center); },
       Uses({TFrameMask::UseHorizontalPositionAlignment}), true},
      {"used Left alignment",
       [](TFrameInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Left); },
       Uses({TFrameMask::UseHorizontalPositionAlignment}), false},
      {"used None alignment", [](TFrameInfo&) {},
       Uses({TFrameMask::UseHorizontalPositionAlignment}), true},
      {"used Inline alignment",
       [](TFrameInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Inline); },
       Uses({TFrameMask::UseVerticalPositionAlignment}), false},
      {"used Top alignment", [](TFrameInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Top); },
       Uses({TFrameMask::UseVerticalPositionAlignment}), true},
      {"drop capital does not count", [](TFrameInfo& I) { I.SetDropCap(TdxDropCapLocation::Drop); },
       Uses({TFrameMask::UseDropCap}), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts from the bare constructor, where both alignments are None. That is why marking the
    // horizontal alignment as used is enough for a frame: None is not the default Left.
    TFrameInfo info;
    c.Change(info);
    EXPECT_EQ(info.IsParagraphFrame(c.Options), c.IsFrame);
  }
}

// Two frames merge when the properties that matter agree. An alignment difference is ignored when
// the matching coordinate, X for horizontal and Y for vertical, is used on either side, so Right
// against Left merges with UseX on one side and not without it. A height difference is ignored
// under Auto, and the drop capital and the lock play no part.
TEST(ParagraphFrameFormattingInfoTest, CanMergeFramesOfConsecutiveParagraphs) {
  struct TCase {
    const char* Name;
    std::function<void(TFrameInfo&)> Change;
    // Options goes with the base and OtherOptions with the changed value; keeping them apart lets
    // a row mark a coordinate as used on one side.
    TFrameOptions Options, OtherOptions;
    bool CanMerge;
  };
  const TCase cases[] = {
      {"equal", [](TFrameInfo&) {}, TFrameOptions(), TFrameOptions(), true},
      {"horizontal alignment, X used on one side",
       [](TFrameInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Right); },
       Uses({TFrameMask::UseX}), TFrameOptions(), true},
      {"horizontal alignment, X used on the other side",
       [](TFrameInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Right); }, TFrameOptions(),
       Uses({TFrameMask::UseX}), true},
      {"horizontal alignment, X used nowhere",
       [](TFrameInfo& I) { I.SetHorizontalPositionAlignment(THAlign::Right); }, TFrameOptions(),
       TFrameOptions(), false},
      {"vertical alignment, Y used",
       [](TFrameInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Bottom); }, TFrameOptions(),
       Uses({TFrameMask::UseY}), true},
      {"vertical alignment, Y used nowhere",
       [](TFrameInfo& I) { I.SetVerticalPositionAlignment(TVAlign::Bottom); }, TFrameOptions(),
       TFrameOptions(), false},
      {"height under Auto", [](TFrameInfo& I) { I.SetHeight(999); }, TFrameOptions(),
       TFrameOptions(), true},
      {"height under Exact",
       [](TFrameInfo& I) {
         I.SetHeight(999);
         I.SetHorizontalRule(THRule::Exact);
       },
       TFrameOptions(), TFrameOptions(), false},
      {"rule", [](TFrameInfo& I) { I.SetHorizontalRule(THRule::AtLeast); }, TFrameOptions(),
       TFrameOptions(), false},
      {"rule, Y used", [](TFrameInfo& I) { I.SetHorizontalRule(THRule::AtLeast); },
       Uses({TFrameMask::UseY}), TFrameOptions(), false},
      {"x, Y used", [](TFrameInfo& I) { I.SetX(1); }, Uses({TFrameMask::UseY}), TFrameOptions(),
       false},
      {"wrap", [](TFrameInfo& I) { I.SetTextWrapType(TWrap::Tight); }, TFrameOptions(),
       TFrameOptions(), false},
      {"horizontal type", [](TFrameInfo& I) { I.SetHorizontalPositionType(THType::Margin); },
       TFrameOptions(), TFrameOptions(), false},
      {"vertical type", [](TFrameInfo& I) { I.SetVerticalPositionType(TVType::Page); },
       TFrameOptions(), TFrameOptions(), false},
      {"raw vertical position", [](TFrameInfo& I) { I.SetVerticalPosition(1); }, TFrameOptions(),
       TFrameOptions(), false},
      {"raw horizontal position", [](TFrameInfo& I) { I.SetHorizontalPosition(1); },
       TFrameOptions(), TFrameOptions(), false},
      {"horizontal padding", [](TFrameInfo& I) { I.SetHorizontalPadding(1); }, TFrameOptions(),
       TFrameOptions(), false},
      {"vertical padding", [](TFrameInfo& I) { I.SetVerticalPadding(1); }, TFrameOptions(),
       TFrameOptions(), false},
      {"width", [](TFrameInfo& I) { I.SetWidth(1); }, TFrameOptions(), TFrameOptions(), false},
      {"y", [](TFrameInfo& I) { I.SetY(1); }, Uses({TFrameMask::UseY}), Uses({TFrameMask::UseY}),
       false},
      {"drop capital and lock do not count",
       [](TFrameInfo& I) {
         I.SetDropCap(TdxDropCapLocation::Drop);
         I.SetDropCapVerticalHeightInLines(3);
         I.SetLockFrameAnchorToParagraph(true);
       },
       TFrameOptions(), TFrameOptions(), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TFrameInfo> base = TFrameInfo::CreateDefaultInfo();
    // With these two set, the rows for width and X change a value that is already in place, 2880
    // to 1 and 720 to 1, instead of starting from zero.
    base->SetWidth(2880);
    base->SetX(720);
    std::unique_ptr<TFrameInfo> other = CloneOf(base.get());
    c.Change(*other);
    EXPECT_EQ(base->CanMerge(c.Options, *other, c.OtherOptions), c.CanMerge);
    // Swapping the two values together with their options must give the same answer, so the result
    // cannot depend on which paragraph is asked.
    EXPECT_EQ(other->CanMerge(c.OtherOptions, *base, c.Options), c.CanMerge);
  }
}

} // namespace
} // namespace zendrel
