/*
 * Checks paragraph formatting values and the mask of options that says which of them are in use. A
 * table of packed fields goes to the shared helper, which writes and clears each field and
 * compares the whole packed word. The other value tests follow a common path: set up a value,
 * clone it, change or try to change one side, and compare through Equals and the hash code.
 * Setters that reject their input must raise with an exact message and leave the value untouched.
 * One test flips a switch that belongs to the class and not to an object, so it has to put it
 * back.
 */
#include "engine/formatting/ParagraphFormatting.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "tests/engine/formatting/PackedFieldsTestSupport.h"

namespace zendrel {
namespace {

using TParagraphInfo = TdxParagraphFormattingInfo;
using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;

using TParagraphPackedCase = TPackedFieldCase<TParagraphInfo>;

// The bits of the rows must not overlap and must add up to the mask given to the helper: 3 + 2 + 2
// + 4 bits, then nine flags, make 20. SetFull has to set every bit of its field, otherwise the
// comparison with the full mask fails.
std::vector<TParagraphPackedCase> ParagraphPackedCases() {
  return {
      {"LineSpacingType",
       [](TParagraphInfo& I) {
         // 7 fills all three bits. The cast is there because the widest value of the field matters
         // here, whether or not the enumeration names it.
         I.SetLineSpacingType(static_cast<TdxRichEditParagraphLineSpacing>(7));
       },
       [](TParagraphInfo& I) { I.SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single); },
       0x7},
      {"FirstLineIndentType",
       [](TParagraphInfo& I) {
         // The field starts at bit 3, so the value 3 shows up in the packed word as 3 << 3 = 0x18.
         I.SetFirstLineIndentType(static_cast<TdxRichEditParagraphFirstLineIndent>(3));
       },
       [](TParagraphInfo& I) {
         I.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
       },
       0x18},
      {"Alignment",
       [](TParagraphInfo& I) { I.SetAlignment(static_cast<TdxRichEditParagraphAlignment>(3)); },
       [](TParagraphInfo& I) { I.SetAlignment(TdxRichEditParagraphAlignment::Left); }, 0x60},
      {"OutlineLevel", [](TParagraphInfo& I) { I.SetOutlineLevel(15); },
       [](TParagraphInfo& I) { I.SetOutlineLevel(0); }, 0x780},
      {"SuppressHyphenation", [](TParagraphInfo& I) { I.SetSuppressHyphenation(true); },
       [](TParagraphInfo& I) { I.SetSuppressHyphenation(false); }, 1u << 11},
      {"SuppressLineNumbers", [](TParagraphInfo& I) { I.SetSuppressLineNumbers(true); },
       [](TParagraphInfo& I) { I.SetSuppressLineNumbers(false); }, 1u << 12},
      {"ContextualSpacing", [](TParagraphInfo& I) { I.SetContextualSpacing(true); },
       [](TParagraphInfo& I) { I.SetContextualSpacing(false); }, 1u << 13},
      {"PageBreakBefore", [](TParagraphInfo& I) { I.SetPageBreakBefore(true); },
       [](TParagraphInfo& I) { I.SetPageBreakBefore(false); }, 1u << 14},
      {"BeforeAutoSpacing", [](TParagraphInfo& I) { I.SetBeforeAutoSpacing(true); },
       [](TParagraphInfo& I) { I.SetBeforeAutoSpacing(false); }, 1u << 15},
      {"AfterAutoSpacing", [](TParagraphInfo& I) { I.SetAfterAutoSpacing(true); },
       [](TParagraphInfo& I) { I.SetAfterAutoSpacing(false); }, 1u << 16},
      {"KeepWithNext", [](TParagraphInfo& I) { I.SetKeepWithNext(true); },
       [](TParagraphInfo& I) { I.SetKeepWithNext(false); }, 1u << 17},
      {"KeepLinesTogether", [](TParagraphInfo& I) { I.SetKeepLinesTogether(true); },
       [](TParagraphInfo& I) { I.SetKeepLinesTogether(false); }, 1u << 18},
      {"WidowOrphanControl", [](TParagraphInfo& I) { I.SetWidowOrphanControl(true); },
       [](TParagraphInfo& I) { I.SetWidowOrphanControl(false); }, 1u << 19},
  };
}

// The mask is compared exactly, so a new one-bit field at bit 20 would need both a row in the
// table and the mask 0x1FFFFF.
TEST(ParagraphFormattingInfoTest, EachFieldOccupiesExactlyItsBits) {
  // Bits 20-31 hold nothing.
  ExpectFieldsOccupyTheirBits(ParagraphPackedCases(), 0xFFFFFu);
}

TEST(ParagraphFormattingInfoTest, PackedFieldsReadBackAndKeepTheirWidth) {
  TParagraphInfo info;
  info.SetAlignment(TdxRichEditParagraphAlignment::Justify);
  info.SetLineSpacingType(TdxRichEditParagraphLineSpacing::AtLeast);
  info.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  // KeepWithNext is bit 17 and KeepLinesTogether bit 18, so reading the second as false below
  // shows that the write did not reach its neighbour.
  info.SetKeepWithNext(true);
  EXPECT_EQ(info.Alignment(), TdxRichEditParagraphAlignment::Justify);
  EXPECT_EQ(info.LineSpacingType(), TdxRichEditParagraphLineSpacing::AtLeast);
  EXPECT_EQ(info.FirstLineIndentType(), TdxRichEditParagraphFirstLineIndent::Hanging);
  EXPECT_TRUE(info.KeepWithNext());
  EXPECT_FALSE(info.KeepLinesTogether());

  struct TCase {
    int32_t Written, Read;
  };
  // The outline level keeps only its low four bits and raises no error: 16 is binary 10000 and
  // reads 0, 17 reads 1, and -1 has all bits set and reads 15. The same object is used throughout,
  // so reading 0 right after 15 also shows that the old level is cleared first.
  for (TCase c : {TCase{15, 15}, TCase{16, 0}, TCase{17, 1}, TCase{-1, 15}}) {
    SCOPED_TRACE(c.Written);
    info.SetOutlineLevel(c.Written);
    EXPECT_EQ(info.OutlineLevel(), c.Read);
    // Alignment sits directly below the level and SuppressHyphenation directly above it. The level
    // starts at bit 7, so an unmasked 16 would become 16 << 7 = 1 << 11, which is the
    // SuppressHyphenation flag.
    EXPECT_EQ(info.Alignment(), TdxRichEditParagraphAlignment::Justify);
    EXPECT_FALSE(info.SuppressHyphenation());
  }
}

// The zero word has to decode to usable defaults, so Left, Single and None must each remain the
// zero member of their enumeration.
TEST(ParagraphFormattingInfoTest, FreshValueIsAllZero) {
  TParagraphInfo info;
  EXPECT_EQ(info.PackedValues(), 0u);
  EXPECT_EQ(info.Alignment(), TdxRichEditParagraphAlignment::Left);
  EXPECT_EQ(info.LineSpacingType(), TdxRichEditParagraphLineSpacing::Single);
  EXPECT_EQ(info.FirstLineIndentType(), TdxRichEditParagraphFirstLineIndent::None);
  EXPECT_EQ(info.LineSpacing(), 0.0f);
  EXPECT_EQ(info.LeftIndent(), 0);
  EXPECT_EQ(info.SpacingAfter(), 0);
  EXPECT_EQ(info.BackColor(), 0u);
  // The borders are compared by value with the empty border; whether they are the same object is
  // not tested.
  for (const TdxBorderInfo* border :
       {&info.LeftBorder(), &info.RightBorder(), &info.TopBorder(), &info.BottomBorder()})
    EXPECT_TRUE(border->IsEqual(&TdxBorderInfo::Empty()));
}

TEST(ParagraphFormattingInfoTest, NegativeSpacingsAndIndentsAreRejected) {
  struct TCase {
    const char* Name;
    std::function<void(TParagraphInfo&)> Write;
    std::u16string Message;
  };
  // The message quotes the rejected number and the property name, so a setter that reports under
  // another property's name fails its row. MinInt covers the lowest possible integer.
  const TCase cases[] = {
      {"SpacingBefore", [](TParagraphInfo& I) { I.SetSpacingBefore(-1); },
       u"'-1' is not a valid value for 'SpacingBefore'"},
      {"SpacingAfter", [](TParagraphInfo& I) { I.SetSpacingAfter(-20); },
       u"'-20' is not a valid value for 'SpacingAfter'"},
      {"FirstLineIndent", [](TParagraphInfo& I) { I.SetFirstLineIndent(MinInt); },
       u"'-2147483648' is not a valid value for 'FirstLineIndent'"},
      {"LineSpacing", [](TParagraphInfo& I) { I.SetLineSpacing(-1.5f); },
       u"'-1.5' is not a valid value for 'LineSpacing'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParagraphInfo info;
    // Non-zero starting values make a partial write visible; on a fresh value, a field reset to 0
    // by the failed call would go unnoticed.
    info.SetSpacingBefore(120);
    info.SetSpacingAfter(200);
    info.SetFirstLineIndent(360);
    info.SetLineSpacing(2.0f);
    auto before = CloneOf(&info);
    // The whole value is compared with the snapshot, not just the field written, so the setter has
    // to check its argument before it stores anything.
    EXPECT_EQ(MessageOf([&] { c.Write(info); }), c.Message);
    EXPECT_TRUE(info.Equals(before.get()));
  }

  // Indents may lie outside the text area.
  TParagraphInfo info;
  // Left and right indents accept negative numbers, unlike the first line indent, whose direction
  // is carried by its separate type field.
  info.SetLeftIndent(-720);
  info.SetRightIndent(-1);
  EXPECT_EQ(info.LeftIndent(), -720);
  EXPECT_EQ(info.RightIndent(), -1);
  // Zero is the lowest line spacing accepted, so the check must refuse values below zero and not
  // zero itself.
  info.SetLineSpacing(0.0f);
  EXPECT_EQ(info.LineSpacing(), 0.0f);
}

// NaN and infinite line spacings used to pass the negative check: a NaN value
// never equals itself, so the cache would add a new copy at every lookup.
TEST(ParagraphFormattingInfoTest, NonFiniteLineSpacingIsRejected) {
  struct TCase {
    float Value;
    std::u16string Message;
  };
  // Comparisons with NaN are false, so a test for "less than zero" lets it through, and positive
  // infinity passes it as well. Negative infinity would be caught by that test but must give the
  // same kind of message.
  const TCase cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), u"'NAN' is not a valid value for 'LineSpacing'"},
      {std::numeric_limits<float>::infinity(), u"'INF' is not a valid value for 'LineSpacing'"},
      {-std::numeric_limits<float>::infinity(), u"'-INF' is not a valid value for 'LineSpacing'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value);
    TParagraphInfo info;
    info.SetLineSpacing(1.15f);
    EXPECT_EQ(MessageOf([&] { info.SetLineSpacing(c.Value); }), c.Message);
    // Exact float comparison is right here, since the value must be the very 1.15f stored before
    // the rejected call.
    EXPECT_EQ(info.LineSpacing(), 1.15f);
  }
}

TEST(ParagraphFormattingInfoTest, EqualityComparesEveryValueAndBorder) {
  TParagraphInfo base;
  base.SetLeftIndent(100);
  base.SetLineSpacingType(TdxRichEditParagraphLineSpacing::Multiple);
  base.SetLineSpacing(1.15f);
  base.SetSpacingAfter(200);

  struct TCase {
    const char* Name;
    std::function<void(TParagraphInfo&)> Change;
    bool Equal;
  };
  // The border rows capture this by reference, so it has to live until the loop has run. A single
  // flag that differs from the empty border is enough to make a paragraph unequal.
  TdxBorderInfo shadowed;
  shadowed.SetShadow(true);
  const TCase cases[] = {
      {"nothing", [](TParagraphInfo&) {}, true},
      {"same line spacing", [](TParagraphInfo& I) { I.SetLineSpacing(1.15f); }, true},
      {"packed", [](TParagraphInfo& I) { I.SetContextualSpacing(true); }, false},
      {"left indent", [](TParagraphInfo& I) { I.SetLeftIndent(101); }, false},
      {"right indent", [](TParagraphInfo& I) { I.SetRightIndent(1); }, false},
      {"spacing before", [](TParagraphInfo& I) { I.SetSpacingBefore(1); }, false},
      {"spacing after", [](TParagraphInfo& I) { I.SetSpacingAfter(201); }, false},
      {"first line indent", [](TParagraphInfo& I) { I.SetFirstLineIndent(1); }, false},
      {"line spacing", [](TParagraphInfo& I) { I.SetLineSpacing(1.16f); }, false},
      {"back colour", [](TParagraphInfo& I) { I.SetBackColor(0xFFFF0000); }, false},
      {"left border", [&](TParagraphInfo& I) { I.SetLeftBorder(shadowed); }, false},
      {"right border", [&](TParagraphInfo& I) { I.SetRightBorder(shadowed); }, false},
      {"top border", [&](TParagraphInfo& I) { I.SetTopBorder(shadowed); }, false},
      {"bottom border", [&](TParagraphInfo& I) { I.SetBottomBorder(shadowed); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The clone starts out equal to base, so whatever the comparison reports comes from the row's
    // one change. A new member of the value needs its own row to be covered.
    auto other = CloneOf(&base);
    c.Change(*other);
    // Equality is asked from both sides, because a comparison that ignores a member on one side
    // could still succeed in one direction.
    EXPECT_EQ(base.Equals(other.get()), c.Equal);
    EXPECT_EQ(other->Equals(&base), c.Equal);
    // Equal values must hash alike, but unequal ones may collide, so nothing is claimed about the
    // hash in the other rows.
    if (c.Equal) {
      EXPECT_EQ(base.GetHashCode(), other->GetHashCode());
    }
  }
  EXPECT_FALSE(base.Equals(nullptr));
  // An object of another class is unequal too, so Equals has to check the type before it reads any
  // paragraph members.
  EXPECT_FALSE(base.Equals(&shadowed));
}

TEST(ParagraphFormattingInfoTest, ZeroLineSpacingsOfEitherSignAreEqualAndHashAlike) {
  TParagraphInfo positive, negative;
  // -0.0f is not less than zero, so the setter accepts it. It compares equal to 0.0f but differs
  // in its sign bit, so a hash taken from the raw bits would give two equal values different
  // codes.
  negative.SetLineSpacing(-0.0f);
  EXPECT_TRUE(positive.Equals(&negative));
  EXPECT_EQ(positive.GetHashCode(), negative.GetHashCode());
}

TEST(ParagraphFormattingInfoTest, CopiesOwnTheirBorders) {
  TdxBorderInfo border;
  border.SetStyle(TdxBorderLineStyle::Double);
  border.SetWidth(15);
  TParagraphInfo source;
  source.SetTopBorder(border);
  source.SetFirstLineIndent(360);
  source.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Indented);
  source.SetBackColor(0xFF00FF00);

  // The info keeps a copy, not the caller's border.
  border.SetWidth(30);
  // The caller's border is 30 wide by now while the stored one keeps the 15 it had when it was
  // set.
  EXPECT_EQ(source.TopBorder().Width(), 15);

  std::unique_ptr<TParagraphInfo> clone = CloneOf(&source);
  EXPECT_TRUE(clone->Equals(&source));
  // Equal content is not enough for a clone: the border must be a separate object, or a change
  // through one paragraph would show in the other.
  EXPECT_NE(&clone->TopBorder(), &source.TopBorder());
  EXPECT_EQ(clone->TopBorder().Style(), TdxBorderLineStyle::Double);
  EXPECT_EQ(clone->FirstLineIndent(), 360);
  EXPECT_EQ(clone->BackColor(), 0xFF00FF00u);

  // This gives the clone the border of width 30; the source must stay at 15, and the two stop
  // being equal.
  clone->SetTopBorder(border);
  EXPECT_EQ(source.TopBorder().Width(), 15);
  EXPECT_FALSE(clone->Equals(&source));

  TParagraphInfo copy;
  // CopyFrom fills an existing value and has to bring the replaced border along, not the one from
  // the original source.
  copy.CopyFrom(clone.get());
  EXPECT_TRUE(copy.Equals(clone.get()));
}

TEST(ParagraphFormattingInfoTest, PlainTextSwitchIsOffUntilSet) {
  // The switch is shared by the whole class, so this first check holds only if no earlier test in
  // the same run left it on.
  EXPECT_FALSE(TParagraphInfo::PlainTextParagraphSettings());
  TParagraphInfo::SetPlainTextParagraphSettings();
  EXPECT_TRUE(TParagraphInfo::PlainTextParagraphSettings());
  // Restores the default for whatever runs next in this process.
  TParagraphInfo::RestoreDefaultParagraphSettings();
  EXPECT_FALSE(TParagraphInfo::PlainTextParagraphSettings());
}

TEST(ParagraphFormattingOptionsTest, MaskCoversTwentyTwoOptionsOfThirtyTwoBits) {
  // Options 0 to 21 make 22 bits, and 2^22 - 1 is 0x3FFFFF. The hash code is the mask itself.
  EXPECT_EQ(TdxParagraphFormattingOptions::AllOptions().Value().Bits(), 0x3FFFFFu);
  EXPECT_EQ(TdxParagraphFormattingOptions::AllOptions().GetHashCode(), 0x3FFFFF);
  EXPECT_EQ(static_cast<int>(TParagraphOption::UseBottomBorder), 21);

  TdxParagraphFormattingOptions options;
  // The enumeration holds bit numbers, not masks: UseOutlineLevel is 16 and sets 1 << 16.
  options.SetValue(TParagraphOption::UseOutlineLevel, true);
  EXPECT_EQ(options.Value().Bits(), 1u << 16);
  // Numbers from 32 on are outside the mask: ignored on write, unset on read.
  options.SetValue(static_cast<TParagraphOption>(40), true);
  // Shifting a 32-bit value by 32 or more is undefined in C++. Where the count wraps around, 32
  // would set bit 0 and 40 would set bit 8, so the range must be tested before the shift.
  options.SetValue(static_cast<TParagraphOption>(32), true);
  EXPECT_EQ(options.Value().Bits(), 1u << 16);
  // Bit 0 is set in the full mask, so a wrapped read of 32 would wrongly return true.
  EXPECT_FALSE(
      TdxParagraphFormattingOptions::AllOptions().GetValue(static_cast<TParagraphOption>(32)));

  TdxParagraphFormattingOptions all = TdxParagraphFormattingOptions::AllOptions();
  all.ResetUse({TParagraphOption::UseAlignment, TParagraphOption::UseBottomBorder});
  // Clearing UseAlignment, bit 0, and UseBottomBorder, bit 21, takes 0x000001 and 0x200000 away
  // from 0x3FFFFF and leaves 0x1FFFFE.
  EXPECT_EQ(all.Value().Bits(), 0x1FFFFEu);
  EXPECT_EQ(all.Clone(), all);
}

} // namespace
} // namespace zendrel
