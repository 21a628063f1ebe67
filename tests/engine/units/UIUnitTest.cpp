/*
 * Checks the way from twips to the text shown in a dialog and from typed text back to twips, then
 * the converters between single units and model units. Shown values are rounded while typed ones
 * are cut, so the two directions have separate tables of cases. Separator and abbreviations are
 * process-wide settings that some tests replace, and the fixture puts them back so that the tests
 * stay independent of their order.
 */
#include "engine/units/UIUnit.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Messages.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

using Unit = TdxRichEditDocumentUnit;

// Restores the texts and number format a test changes.
class UIUnitTest : public ::testing::Test {
protected:
  // Only the three texts that tests here replace are reset. A test that replaces another one must
  // add it to this list.
  void TearDown() override {
    DefaultFormatSettings() = FSavedSettings;
    for (const ResourceString* id :
         {&sdxRichEditUnitsInches, &sdxRichEditUnitsCentimeters, &sdxRichEditUnitsPercent})
      ResetResString(*id);
  }

  TdxUIUnitConverter FConverter{TdxUnitPrecisions::Default()};

private:
  // Copied while the fixture is constructed, before the test body can change the settings.
  FormatSettings FSavedSettings = DefaultFormatSettings();
};

TEST_F(UIUnitTest, TwipsAreShownInTheDialogUnit) {
  // Inches and centimetres show two decimals, points and millimetres one, and trailing zeros are
  // dropped. 25 twips are 25 / 20 = 1.25 points, a tie that goes to the even 1.2. The percentage
  // 12.345 is no tie: the nearest float lies slightly above it, so it becomes 12.35.
  struct Case {
    float Twips;
    Unit UnitType;
    bool Percent;
    const char16_t* Expected;
  } cases[] = {
      {1440, Unit::Centimeter, false, u"2.54 cm"},
      {1440, Unit::Inch, false, u"1\""},
      {1440, Unit::Millimeter, false, u"25.4 mm"},
      {1440, Unit::Point, false, u"72 pt"},
      {-720, Unit::Inch, false, u"-0.5\""},
      {0, Unit::Centimeter, false, u"0 cm"},
      // Shown with one decimal more than the precision, ties to even.
      {180, Unit::Inch, false, u"0.12\""},   // 0.125
      {540, Unit::Inch, false, u"0.38\""},   // 0.375
      {25, Unit::Point, false, u"1.2 pt"},   // 1.25
      {35, Unit::Point, false, u"1.8 pt"},   // 1.75
      {1, Unit::Millimeter, false, u"0 mm"}, // 0.0176...
      // Percentages keep the number; a Document unit becomes Inch.
      {50, Unit::Document, true, u"50%"},
      {12.345f, Unit::Centimeter, true, u"12.35%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FConverter.ToUIUnitF(c.Twips, c.UnitType, c.Percent).ToString(), c.Expected)
        << c.Twips;

  // The text "50%" does not reveal the unit, so the unit is read from the value itself.
  TdxUIUnit percent = FConverter.ToUIUnit(50, Unit::Document, true);
  EXPECT_EQ(percent.UnitType(), Unit::Inch);
  EXPECT_TRUE(percent.IsValueInPercent());
  EXPECT_EQ(percent.Value(), 50);
}

TEST_F(UIUnitTest, DocumentUnitWithoutPercentGivesTheEmptyValue) {
  // The amount is lost rather than converted: 1440 twips come back as 0.
  TdxUIUnit empty = FConverter.ToUIUnit(1440, Unit::Document);
  EXPECT_EQ(empty.Value(), 0);
  EXPECT_EQ(empty.StringValue(), u"");
  EXPECT_FALSE(empty.IsNegative());
  EXPECT_EQ(empty.ToString(), u"");
  EXPECT_EQ(FConverter.ToTwipsUnit(empty), 0);
}

TEST_F(UIUnitTest, ModelConverterUsesTheDefaultPrecisions) {
  EXPECT_EQ(TdxDocumentModelUnitConverter::ToUIUnit(1440, Unit::Centimeter).ToString(), u"2.54 cm");
  EXPECT_EQ(TdxDocumentModelUnitConverter::ToUIUnitF(1440, Unit::Inch).ToString(), u"1\"");
  TdxUIUnit cm(2.54f, Unit::Centimeter, TdxUnitPrecisions::Default());
  // The whole-number result has to be exact, although 2.54 has no exact float; the float variant
  // is compared with a tolerance of a few last digits.
  EXPECT_EQ(TdxDocumentModelUnitConverter::ToTwipsUnit(cm), 1440);
  EXPECT_FLOAT_EQ(TdxDocumentModelUnitConverter::ToTwipsUnitF(cm), 1440);
}

TEST_F(UIUnitTest, TypedTextIsRead) {
  // Value is the number left after cutting, not the one typed: "100.05" in millimetres keeps one
  // decimal, "100.0", and so counts as 100. Unreadable text still yields a value, 0 in the field's
  // own unit. Percent is both passed in and expected back.
  struct Case {
    const char16_t* Text;
    Unit DefaultUnit;
    bool Percent;
    const char16_t* Shown;
    float Value;
    Unit UnitType;
  } cases[] = {
      {u"05", Unit::Millimeter, false, u"5 mm", 5, Unit::Millimeter},
      {u"0.50", Unit::Centimeter, false, u"0.5 cm", 0.5f, Unit::Centimeter},
      {u".5", Unit::Inch, false, u"0.5\"", 0.5f, Unit::Inch},
      {u"007", Unit::Point, false, u"7 pt", 7, Unit::Point},
      {u"100.05", Unit::Millimeter, false, u"100 mm", 100, Unit::Millimeter},
      // The suffix names the unit, whatever the field's own unit.
      {u"2.54 cm", Unit::Millimeter, false, u"2.54 cm", 2.54f, Unit::Centimeter},
      {u" 2.54cm", Unit::Millimeter, false, u"2.54 cm", 2.54f, Unit::Centimeter},
      {u"-3\"", Unit::Millimeter, false, u"-3\"", -3, Unit::Inch},
      {u"+7 pt", Unit::Inch, false, u"7 pt", 7, Unit::Point},
      {u"2", Unit::Document, false, u"2\"", 2, Unit::Inch},
      // The fraction is cut to the shown decimals, not rounded.
      {u"1.239 cm", Unit::Inch, false, u"1.23 cm", 1.23f, Unit::Centimeter},
      {u"1.99 mm", Unit::Millimeter, false, u"1.9 mm", 1.9f, Unit::Millimeter},
      // Unreadable text is 0; a lone sign or separator is not negative.
      {u"abc", Unit::Millimeter, false, u"0 mm", 0, Unit::Millimeter},
      {u"5 CM", Unit::Millimeter, false, u"0 mm", 0, Unit::Millimeter},
      {u"1,5", Unit::Millimeter, false, u"0 mm", 0, Unit::Millimeter},
      {u"1.2.3", Unit::Millimeter, false, u"0 mm", 0, Unit::Millimeter},
      {u"", Unit::Point, false, u"0 pt", 0, Unit::Point},
      {u"-", Unit::Point, false, u"0 pt", 0, Unit::Point},
      {u"-.", Unit::Point, false, u"0 pt", 0, Unit::Point},
      {u"50%", Unit::Document, true, u"50%", 50, Unit::Inch},
      {u"-12.5", Unit::Point, true, u"-12.5%", -12.5f, Unit::Point},
  };
  for (const Case& c : cases) {
    TdxUIUnit value = FConverter.CreateUIUnit(c.Text, c.DefaultUnit, c.Percent);
    EXPECT_EQ(value.ToString(), c.Shown) << ToUtf8(c.Text);
    EXPECT_FLOAT_EQ(value.Value(), c.Value) << ToUtf8(c.Text);
    EXPECT_EQ(value.UnitType(), c.UnitType) << ToUtf8(c.Text);
    EXPECT_EQ(value.IsValueInPercent(), c.Percent) << ToUtf8(c.Text);
  }
}

TEST_F(UIUnitTest, TypedTextBackToTwips) {
  // A point is 20 twips, so 12 points give 240. Percentages pass through unconverted. The two
  // longest numbers, times 1440, exceed 32 bits and stop at the limits instead of wrapping round.
  struct Case {
    const char16_t* Text;
    Unit DefaultUnit;
    bool Percent;
    int32_t Twips;
  } cases[] = {
      {u"2.54 cm", Unit::Inch, false, 1440},
      {u"1\"", Unit::Millimeter, false, 1440},
      {u"12 pt", Unit::Inch, false, 240},
      {u"1 mm", Unit::Inch, false, 57},   // 56.69, rounded away from zero
      {u"-1 mm", Unit::Inch, false, -57}, //
      {u"50%", Unit::Inch, true, 50},
      {u"99999999999\"", Unit::Inch, false, MaxInt},
      {u"-99999999999\"", Unit::Inch, false, MinInt},
  };
  for (const Case& c : cases) {
    TdxUIUnit value = FConverter.CreateUIUnit(c.Text, c.DefaultUnit, c.Percent);
    EXPECT_EQ(FConverter.ToTwipsUnit(value, c.Percent), c.Twips) << ToUtf8(c.Text);
  }
}

TEST_F(UIUnitTest, ProgramDecimalSeparatorIsUsed) {
  // The fixture's converter already exists at this point, so the separator has to be looked up at
  // each use and not kept from construction.
  DefaultFormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(FConverter.ToUIUnit(1440, Unit::Centimeter).ToString(), u"2,54 cm");
  TdxUIUnit typed = FConverter.CreateUIUnit(u"0,50 cm", Unit::Inch);
  EXPECT_EQ(typed.ToString(), u"0,5 cm");
  EXPECT_FLOAT_EQ(typed.Value(), 0.5f);
  // The point is no longer a separator, so the number is unreadable and becomes 0, yet the suffix
  // is still recognised and the unit is centimetres.
  EXPECT_EQ(FConverter.CreateUIUnit(u"0.5 cm", Unit::Inch).ToString(), u"0 cm");
}

TEST_F(UIUnitTest, ReplacedAbbreviationsAreUsedAtOnce) {
  // Showing, reading and the dictionary must all follow the new text, with the same converter
  // still in use.
  SetResString(sdxRichEditUnitsCentimeters, u" sm");
  EXPECT_EQ(FConverter.ToUIUnit(1440, Unit::Centimeter).ToString(), u"2.54 sm");
  TdxUIUnit typed = FConverter.CreateUIUnit(u"3 sm", Unit::Inch);
  EXPECT_EQ(typed.UnitType(), Unit::Centimeter);
  EXPECT_EQ(TdxUnitAbbreviationDictionary::GetItem(Unit::Centimeter), u" sm");

  SetResString(sdxRichEditUnitsPercent, u" pct");
  EXPECT_EQ(FConverter.ToUIUnit(5, Unit::Point, true).ToString(), u"5 pct");
  // The abbreviation begins with a blank but the typed text has none: blanks before the suffix do
  // not matter when reading.
  EXPECT_FLOAT_EQ(FConverter.CreateUIUnit(u"7pct", Unit::Point, true).Value(), 7);
}

// An abbreviation replaced by blanks must not claim every typed text.
TEST_F(UIUnitTest, BlankAbbreviationMatchesNothing) {
  // Without its blank nothing is left of this abbreviation, and any text ends with nothing. Both
  // the text with a suffix and the bare number must therefore still find their proper unit.
  SetResString(sdxRichEditUnitsInches, u" ");
  TdxUIUnit typed = FConverter.CreateUIUnit(u"5 cm", Unit::Millimeter);
  EXPECT_EQ(typed.UnitType(), Unit::Centimeter);
  EXPECT_EQ(FConverter.CreateUIUnit(u"5", Unit::Millimeter).UnitType(), Unit::Millimeter);
}

TEST_F(UIUnitTest, CustomPrecisions) {
  TdxUnitPrecisions precisions = TdxUnitPrecisions::Default();
  // A precision of 2 shows three decimals: "1.2345" is cut to 1.234, while 25.4 gains no zeros.
  precisions[Unit::Millimeter] = 2;
  TdxUIUnitConverter converter(precisions);
  EXPECT_EQ(converter.CreateUIUnit(u"1.2345 mm", Unit::Inch).ToString(), u"1.234 mm");
  EXPECT_EQ(converter.ToUIUnit(1440, Unit::Millimeter).ToString(), u"25.4 mm");

  // Extreme precisions a host might set do not break the text.
  precisions[Unit::Millimeter] = MaxInt;
  precisions[Unit::Point] = -5;
  // The largest precision cannot even be raised by one without overflow, and a negative one has to
  // act as no decimals at all.
  TdxUIUnitConverter extreme(precisions);
  EXPECT_EQ(extreme.CreateUIUnit(u"1.5 mm", Unit::Inch).ToString(), u"1.5 mm");
  // With no practical limit on decimals, the float nearest to 25.4 shows its own error, to 15
  // significant digits.
  EXPECT_EQ(extreme.ToUIUnit(1440, Unit::Millimeter).ToString(), u"25.3999996185303 mm");
  EXPECT_EQ(extreme.CreateUIUnit(u"12.5 pt", Unit::Inch).ToString(), u"12 pt");
  EXPECT_EQ(extreme.ToUIUnit(250, Unit::Point).ToString(), u"12 pt"); // 12.5, ties to even
}

TEST_F(UIUnitTest, TryParseSplitsWithoutComputing) {
  // TryParse takes off the sign and the suffix and keeps the digits as typed, "02.50" with its
  // zeros. Value and precisions stay 0, so a caller must not take Value for the typed number at
  // this stage.
  TdxUIUnit result;
  ASSERT_TRUE(TdxUIUnit::TryParse(u"-02.50 cm", Unit::Inch, result));
  EXPECT_EQ(result.StringValue(), u"02.50");
  EXPECT_TRUE(result.IsNegative());
  EXPECT_EQ(result.UnitType(), Unit::Centimeter);
  EXPECT_EQ(result.Value(), 0);
  EXPECT_EQ(result.UnitPrecisions()[Unit::Inch], 0);

  // The result is reused on purpose: unit and percent flag must be set anew by the second call.
  ASSERT_TRUE(TdxUIUnit::TryParse(u"4", Unit::Document, result, true));
  EXPECT_EQ(result.UnitType(), Unit::Inch);
  EXPECT_TRUE(result.IsValueInPercent());
  // Here unreadable text is reported by false, where CreateUIUnit turns it into 0.
  EXPECT_FALSE(TdxUIUnit::TryParse(u"4x", Unit::Inch, result));
}

TEST(UnitAbbreviationDictionaryTest, DocumentHasNone) {
  EXPECT_FALSE(TdxUnitAbbreviationDictionary::ContainsKey(Unit::Document));
  // A missing entry gives empty text and no exception, so ContainsKey is the way to tell.
  EXPECT_EQ(TdxUnitAbbreviationDictionary::GetItem(Unit::Document), u"");
  EXPECT_TRUE(TdxUnitAbbreviationDictionary::ContainsKey(Unit::Point));
  EXPECT_EQ(TdxUnitAbbreviationDictionary::GetItem(Unit::Inch), u"\"");
  // The blank belongs to the abbreviation; the inch sign has none, hence 1" but 72 pt.
  EXPECT_EQ(TdxUnitAbbreviationDictionary::GetItem(Unit::Millimeter), u" mm");
  EXPECT_EQ(TdxUnitAbbreviationDictionary::GetItem(Unit::Point), u" pt");
}

TEST(PerUnitConverterTest, ConvertsBothWays) {
  // The model unit here is the twip, so each case names the same length, one inch or 1440 twips,
  // in its own unit.
  TdxDocumentModelUnitTwipsConverter model(96, 96);
  struct Case {
    std::unique_ptr<TdxUnitConverter> Converter;
    float InUnit;
  } cases[] = {
      {std::make_unique<TdxDocumentsToModelUnitsConverter>(&model), 300},
      {std::make_unique<TdxInchesToModelUnitsConverter>(&model), 1},
      {std::make_unique<TdxMillimetersToModelUnitsConverter>(&model), 25.4f},
      {std::make_unique<TdxCentimetersToModelUnitsConverter>(&model), 2.54f},
      {std::make_unique<TdxPointsToModelUnitsConverter>(&model), 72},
  };
  for (const Case& c : cases) {
    // The converters keep a pointer to the model converter, which is a local declared before them
    // and so outlives them.
    EXPECT_EQ(c.Converter->UnitConverter(), &model);
    EXPECT_FLOAT_EQ(c.Converter->ToUnits(c.InUnit), 1440) << c.InUnit;
    EXPECT_FLOAT_EQ(c.Converter->FromUnits(1440), c.InUnit) << c.InUnit;
  }
}

} // namespace
} // namespace zendrel
