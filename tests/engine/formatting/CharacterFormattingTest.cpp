/*
 * Checks a character formatting value that packs its enumerations, flags and font size into one
 * 32-bit word and keeps colours and a font name beside it. The packing tests make sure that no
 * setter spills into a neighbouring field, while the equality and hash tests keep values usable as
 * cache keys. Font names come from a table shared between values, so those tests depend on which
 * value is released when, even across threads. The last tests cover the set of option bits that
 * goes with the formatting.
 */
#include "engine/formatting/CharacterFormatting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/StringUtils.h"
#include "tests/engine/formatting/PackedFieldsTestSupport.h"

namespace zendrel {
namespace {

using TInfo = TdxCharacterFormattingInfo;
using TOption = TdxRichEditUsedCharacterFormattingOption;

// One packed field: a write of its widest value and the bits it occupies.
using TPackedCase = TPackedFieldCase<TInfo>;

// Each case carries a setter call with the widest value, a call that clears the field, and the
// mask the field must fill. The script field, for example, is two bits wide and starts at bit 7,
// so its widest value 3 gives 3 << 7, which is 0x180. A new field needs a row here, and its mask
// may not overlap another.
std::vector<TPackedCase> PackedCases() {
  return {
      {"FontUnderlineType",
       [](TInfo& I) { I.SetFontUnderlineType(static_cast<TdxRichEditUnderlineType>(31)); },
       [](TInfo& I) { I.SetFontUnderlineType(TdxRichEditUnderlineType::None); }, 0x1F},
      {"FontStrikeoutType",
       [](TInfo& I) { I.SetFontStrikeoutType(static_cast<TdxRichEditStrikeoutType>(3)); },
       [](TInfo& I) { I.SetFontStrikeoutType(TdxRichEditStrikeoutType::None); }, 0x60},
      {"Script", [](TInfo& I) { I.SetScript(static_cast<TdxCharacterFormattingScript>(3)); },
       [](TInfo& I) { I.SetScript(TdxCharacterFormattingScript::Normal); }, 0x180},
      {"FontBold", [](TInfo& I) { I.SetFontBold(true); }, [](TInfo& I) { I.SetFontBold(false); },
       1u << 9},
      {"FontItalic", [](TInfo& I) { I.SetFontItalic(true); },
       [](TInfo& I) { I.SetFontItalic(false); }, 1u << 10},
      {"AllCaps", [](TInfo& I) { I.SetAllCaps(true); }, [](TInfo& I) { I.SetAllCaps(false); },
       1u << 11},
      {"UnderlineWordsOnly", [](TInfo& I) { I.SetUnderlineWordsOnly(true); },
       [](TInfo& I) { I.SetUnderlineWordsOnly(false); }, 1u << 12},
      {"StrikeoutWordsOnly", [](TInfo& I) { I.SetStrikeoutWordsOnly(true); },
       [](TInfo& I) { I.SetStrikeoutWordsOnly(false); }, 1u << 13},
      {"Hidden", [](TInfo& I) { I.SetHidden(true); }, [](TInfo& I) { I.SetHidden(false); },
       1u << 14},
      {"NoProof", [](TInfo& I) { I.SetNoProof(true); }, [](TInfo& I) { I.SetNoProof(false); },
       1u << 15},
      {"DoubleFontSize", [](TInfo& I) { I.SetDoubleFontSize(0xFFFF); },
       [](TInfo& I) { I.SetDoubleFontSize(0); }, 0xFFFF0000u},
  };
}

TEST(CharacterFormattingInfoTest, EachFieldOccupiesExactlyItsBits) {
  // The masks add up to the full word: 0x1FF for the three enumerations, 0xFE00 for the seven
  // flags and 0xFFFF0000 for the size. No bit is spare, so a further packed field has no room.
  ExpectFieldsOccupyTheirBits(PackedCases(), 0xFFFFFFFFu);
}

TEST(CharacterFormattingInfoTest, FieldsReadBackWhatWasWritten) {
  TInfo info;
  info.SetFontUnderlineType(TdxRichEditUnderlineType::DashSmallGap);
  info.SetFontStrikeoutType(TdxRichEditStrikeoutType::Double);
  info.SetScript(TdxCharacterFormattingScript::Superscript);
  info.SetFontItalic(true);
  info.SetNoProof(true);
  info.SetDoubleFontSize(48);
  EXPECT_EQ(info.FontUnderlineType(), TdxRichEditUnderlineType::DashSmallGap);
  EXPECT_EQ(info.FontStrikeoutType(), TdxRichEditStrikeoutType::Double);
  EXPECT_EQ(info.Script(), TdxCharacterFormattingScript::Superscript);
  EXPECT_TRUE(info.FontItalic());
  EXPECT_TRUE(info.NoProof());
  // Bold sits between the script bits and italic, both written above, so a shift that is off by
  // one would show here.
  EXPECT_FALSE(info.FontBold());
  EXPECT_FALSE(info.Hidden());
  EXPECT_EQ(info.DoubleFontSize(), 48);
}

TEST(CharacterFormattingInfoTest, EnumerationsKeepOnlyTheBitsOfTheirField) {
  TInfo info;
  // 0x25 is binary 100101. The low five bits give 5, and the sixth would land on the lowest
  // strikeout bit if it were not masked off.
  info.SetFontUnderlineType(static_cast<TdxRichEditUnderlineType>(0x25));
  EXPECT_EQ(info.FontUnderlineType(), TdxRichEditUnderlineType::DashDotDotted);
  EXPECT_EQ(info.FontStrikeoutType(), TdxRichEditStrikeoutType::None);
  // 6 is binary 110: two bits are kept, giving 2, and the third would otherwise turn on the lowest
  // script bit.
  info.SetFontStrikeoutType(static_cast<TdxRichEditStrikeoutType>(6));
  EXPECT_EQ(info.FontStrikeoutType(), TdxRichEditStrikeoutType::Double);
  EXPECT_EQ(info.Script(), TdxCharacterFormattingScript::Normal);
  // 5 is binary 101: the kept bits give 1, and the third would otherwise set bold.
  info.SetScript(static_cast<TdxCharacterFormattingScript>(5));
  EXPECT_EQ(info.Script(), TdxCharacterFormattingScript::Subscript);
  EXPECT_FALSE(info.FontBold());
}

TEST(CharacterFormattingInfoTest, FreshAndDefaultValues) {
  TInfo fresh;
  EXPECT_EQ(fresh.PackedValues(), 0u);
  EXPECT_EQ(fresh.DoubleFontSize(), 0);
  EXPECT_EQ(fresh.ForeColor(), 0u);
  // Unlike the other colours, the background does not start at 0, so a zero-filled value is not
  // the same as a fresh one.
  EXPECT_EQ(fresh.BackColor(), 0x00FFFFFFu);
  EXPECT_EQ(fresh.UnderlineColor(), 0u);
  EXPECT_EQ(fresh.StrikeoutColor(), 0u);
  EXPECT_EQ(fresh.FontName(), u"");

  auto def = TInfo::CreateDefaultItem();
  EXPECT_EQ(def->FontName(), u"Calibri");
  EXPECT_EQ(def->DoubleFontSize(), 22);
  // The size lives in the upper half of the word, so the default word is 22 << 16 with all flags
  // and enumerations zero.
  EXPECT_EQ(def->PackedValues(), 22u << 16);
  EXPECT_EQ(def->BackColor(), 0x00FFFFFFu);
}

// A size of 16 bits or more used to be cut to its low 16 bits: 65558 turned
// silently into 22.
TEST(CharacterFormattingInfoTest, FontSizeOutsideSixteenBitsIsRejected) {
  // The list covers both sides of the range. Cut to 16 bits, -1 would read as 65535 and 65536 as
  // 0, both of which look like valid sizes.
  for (int32_t bad : {-1, 65536, 65558, MaxInt, MinInt}) {
    SCOPED_TRACE(bad);
    TInfo info;
    // Size and bold are set first so that a setter which fails after a partial write would be
    // noticed in either half of the word.
    info.SetDoubleFontSize(24);
    info.SetFontBold(true);
    EXPECT_EQ(MessageOf([&] { info.SetDoubleFontSize(bad); }), u"An internal error occurred");
    EXPECT_EQ(info.DoubleFontSize(), 24);
    EXPECT_TRUE(info.FontBold());
  }
  TInfo info;
  // The upper bound is inclusive: 65535 fills all sixteen bits.
  info.SetDoubleFontSize(TInfo::MaxDoubleFontSize);
  EXPECT_EQ(info.DoubleFontSize(), 65535);
}

TEST(CharacterFormattingInfoTest, EqualityComparesEveryValueAndIgnoresFontNameCase) {
  auto base = TInfo::CreateDefaultItem();
  base->SetFontName(u"Arial");

  struct TCase {
    const char* Name;
    std::function<void(TInfo&)> Change;
    bool Equal;
  };
  const TCase cases[] = {
      {"nothing", [](TInfo&) {}, true},
      {"font name case", [](TInfo& I) { I.SetFontName(u"ARIAL"); }, true},
      {"font name", [](TInfo& I) { I.SetFontName(u"Arial Black"); }, false},
      {"packed", [](TInfo& I) { I.SetHidden(true); }, false},
      {"size", [](TInfo& I) { I.SetDoubleFontSize(23); }, false},
      {"fore colour", [](TInfo& I) { I.SetForeColor(0xFF000001); }, false},
      {"back colour", [](TInfo& I) { I.SetBackColor(0); }, false},
      {"underline colour", [](TInfo& I) { I.SetUnderlineColor(1); }, false},
      {"strikeout colour", [](TInfo& I) { I.SetStrikeoutColor(1); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from its own clone, so changes do not add up from one case to the next.
    auto other = CloneOf(base.get());
    c.Change(*other);
    EXPECT_EQ(base->Equals(other.get()), c.Equal);
    // Equality is asked from both sides because it must be symmetric, also where the names differ
    // in case.
    EXPECT_EQ(other->Equals(base.get()), c.Equal);
    if (c.Equal) {
      // Hashes are compared for equal values only, since unequal ones are allowed to collide.
      EXPECT_EQ(base->GetHashCode(), other->GetHashCode());
    }
  }
  EXPECT_FALSE(base->Equals(nullptr));
}

// Font names are stored once per name ignoring case: a value reads the letter
// case the name was first stored with while any value holds it.
TEST(CharacterFormattingInfoTest, FontNamesAreStoredOncePerNameIgnoringCase) {
  // Held by pointer so that the value can be released in the middle of the test, which drops its
  // hold on the name.
  auto first = std::make_unique<TInfo>();
  first->SetFontName(u"Segoe Print");
  TInfo second;
  second.SetFontName(u"SEGOE PRINT");
  EXPECT_EQ(second.FontName(), u"Segoe Print");
  EXPECT_TRUE(second.Equals(first.get()));
  EXPECT_EQ(second.GetHashCode(), first->GetHashCode());

  // Both holders have to let go before the name can leave the table: this one by taking another
  // name, the first by being destroyed. If either kept it, the last check would still read the
  // first spelling.
  second.SetFontName(u"");
  EXPECT_EQ(second.FontName(), u"");
  first.reset();
  // Nobody holds the name any more: the next value stores its own case.
  second.SetFontName(u"SEGOE PRINT");
  EXPECT_EQ(second.FontName(), u"SEGOE PRINT");
}

// A thread remembers the names it stored last; a name whose last value went
// is forgotten there by the thread that let it go (the same or another one).
// Each value must still read its own name, across more names than are
// remembered, and a name that went is stored again with the next value's
// letter case.
TEST(CharacterFormattingInfoTest, NamesThatWentAreStoredAgain) {
  // Ten names, more than a thread remembers, so the loops also pass through names that have been
  // pushed out of that memory.
  const std::vector<String> names = {u"Font Zero",  u"Font One",  u"Font Two", u"Font Three",
                                     u"Font Four",  u"Font Five", u"Font Six", u"Font Seven",
                                     u"Font Eight", u"Font Nine"};
  TInfo kept;
  // This value lives through all the loops, so its name must outlast the comings and goings of the
  // others.
  kept.SetFontName(u"Kept Font");
  for (bool elsewhere : {false, true}) {
    SCOPED_TRACE(elsewhere ? "let go on another thread" : "let go here");
    // The second round repeats the names once the thread has already met them, so a stale
    // remembered entry would be used here if it had not been forgotten.
    for (int round = 0; round < 2; ++round)
      for (const String& name : names) {
        auto value = std::make_unique<TInfo>();
        value->SetFontName(name);
        ASSERT_EQ(value->FontName(), name);
        // The thread is joined at once, so the name is gone before the next value asks for it, and
        // the captured reference cannot outlive its variable.
        if (elsewhere)
          std::thread([&value] { value.reset(); }).join();
        else
          value.reset();
        // This value goes at the end of the iteration and takes the upper-case spelling with it;
        // otherwise the next round would read that spelling and fail its assertion.
        TInfo again;
        again.SetFontName(UpperCase(name));
        EXPECT_EQ(again.FontName(), UpperCase(name)) << "the name left the table";
      }
  }
  TInfo other;
  other.SetFontName(u"KEPT FONT");
  EXPECT_EQ(other.FontName(), u"Kept Font") << "a name still held stays";
}

// The hash used to upper-case the name while equality folds case: the Kelvin
// sign folds to "k" but upper-cases to itself, so two equal values hashed
// differently and a cache could store the same value twice.
TEST(CharacterFormattingInfoTest, ValuesEqualIgnoringCaseHashAlike) {
  TInfo kelvin;
  kelvin.SetFontName(u"\u212Aai");
  TInfo plain;
  plain.SetFontName(u"kai");
  // Equality is asserted first, because equal hashes are required only if the two names really
  // compare equal.
  ASSERT_TRUE(kelvin.Equals(&plain));
  EXPECT_EQ(kelvin.GetHashCode(), plain.GetHashCode());
}

TEST(CharacterFormattingInfoTest, CloneAndCopyTakeEveryValue) {
  TInfo source;
  source.SetFontName(u"Consolas");
  source.SetDoubleFontSize(30);
  source.SetFontUnderlineType(TdxRichEditUnderlineType::Wave);
  source.SetAllCaps(true);
  // The four colours all differ, so a copy that mixed up two of them would not compare equal.
  source.SetForeColor(0xFF112233);
  source.SetBackColor(0xFF445566);
  source.SetUnderlineColor(0xFF778899);
  source.SetStrikeoutColor(0xFFAABBCC);

  std::unique_ptr<TInfo> clone = CloneOf(&source);
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->Equals(&source));
  EXPECT_EQ(clone->FontName(), u"Consolas");
  EXPECT_EQ(clone->PackedValues(), source.PackedValues());
  EXPECT_EQ(clone->UnderlineColor(), 0xFF778899u);
  EXPECT_EQ(clone->StrikeoutColor(), 0xFFAABBCCu);

  // The copy is independent of its source.
  clone->SetFontBold(true);
  EXPECT_FALSE(source.FontBold());

  TInfo copy;
  copy.CopyFrom(&source);
  EXPECT_TRUE(copy.Equals(&source));
  // A null source gives a null clone. The type is spelled out because it cannot be deduced from
  // nullptr.
  EXPECT_EQ(CloneOf<TInfo>(nullptr), nullptr);
}

TEST(CharacterFormattingInfoTest, ActsAsCharacterPropertiesInterface) {
  TInfo info;
  // The interface pointer refers to the same object, so what is written through props is read back
  // from info.
  IdxCharacterProperties* props = Supports<IdxCharacterProperties>(&info);
  ASSERT_NE(props, nullptr);
  props->SetFontName(u"Cambria");
  props->SetStrikeoutWordsOnly(true);
  EXPECT_EQ(info.FontName(), u"Cambria");
  EXPECT_TRUE(info.StrikeoutWordsOnly());
  // References do not count: the owner frees the value.
  EXPECT_EQ(info._AddRef(), -1);
  // The constant -1 means that no count is kept. Releasing the interface never destroys the value,
  // which matters here because it lives on the stack, and props must not be used after info is
  // gone.
  EXPECT_EQ(info._Release(), -1);
}

TEST(CharacterFormattingOptionsTest, BitsFollowTheOptionOrdinals) {
  struct TCase {
    TOption Option;
    uint64_t Bit;
  };
  for (TCase c : {TCase{TOption::UseFontName, 1u << 0}, TCase{TOption::UseForeColor, 1u << 7},
                  TCase{TOption::UseStrikeoutColor, 1u << 10}, TCase{TOption::UseScript, 1u << 13},
                  TCase{TOption::UseNoProof, 1u << 15}}) {
    TdxCharacterFormattingOptions options;
    options.SetValue(c.Option, true);
    // The bit is 1 shifted by the ordinal, so UseScript at 13 gives 8192. Reordering the
    // enumeration would change the meaning of bits already held.
    EXPECT_EQ(options.Value().Bits(), c.Bit);
    EXPECT_TRUE(options.GetValue(c.Option));
    options.SetValue(c.Option, false);
    EXPECT_EQ(options, TdxCharacterFormattingOptions::EmptyOptions());
  }
  EXPECT_EQ(TdxCharacterFormattingOptions::AllOptions().Value().Bits(), 0xFFFFu);
  EXPECT_EQ(TdxCharacterFormattingOptions::EmptyOptions().Value().Bits(), 0u);
}

TEST(CharacterFormattingOptionsTest, OptionsBeyondTheSetAreIgnored) {
  TdxCharacterFormattingOptions options;
  // The options end at ordinal 15, so 16 is the first one outside the set, while 40 lies beyond
  // even a 32-bit word. Writing either is ignored without an error.
  options.SetValue(static_cast<TOption>(16), true);
  options.SetValue(static_cast<TOption>(40), true);
  EXPECT_EQ(options, TdxCharacterFormattingOptions::EmptyOptions());

  TdxCharacterFormattingOptions all = TdxCharacterFormattingOptions::AllOptions();
  // Reading follows the same rule: an option outside the set is off even when all the real ones
  // are on.
  EXPECT_FALSE(all.GetValue(static_cast<TOption>(16)));
}

TEST(CharacterFormattingOptionsTest, ResetUseClearsOnlyTheGivenBits) {
  TdxCharacterFormattingOptions options = TdxCharacterFormattingOptions::AllOptions();
  options.ResetUse({TOption::UseFontBold, TOption::UseHidden});
  EXPECT_FALSE(options.GetValue(TOption::UseFontBold));
  EXPECT_FALSE(options.GetValue(TOption::UseHidden));
  // Sixteen options less the two that were reset leaves 14.
  EXPECT_EQ(options.Value().Count(), 14);
  EXPECT_NE(options, TdxCharacterFormattingOptions::AllOptions());

  TdxCharacterFormattingOptions copy;
  copy.CopyFrom(options);
  EXPECT_EQ(copy, options);
  // The hash is the bit set itself: 0xFFFF without bits 2 and 14 is 0xBFFB, so equal options hash
  // alike.
  EXPECT_EQ(copy.GetHashCode(), 0xFFFF & ~((1 << 2) | (1 << 14)));
  copy.Init();
  EXPECT_EQ(copy, TdxCharacterFormattingOptions::EmptyOptions());
}

} // namespace
} // namespace zendrel
