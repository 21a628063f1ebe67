// The measurement and number rules, without widgets.
#include <gtest/gtest.h>

#include "dialogs/framework/MeasurementUnitEditHelper.h"
#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {
namespace {

// Checks the functions that turn dialog text into model units and back, and the two validators
// that return an error text or nothing. Each test calls them directly with the fixture's converter
// and inch helper, so no window has to be opened. The expected values follow from 1440 twips to
// the inch and the helper's range of -22 to 22.
class MeasurementRulesTest : public ::testing::Test {
protected:
  TdxDocumentModelUnitTwipsConverter Twips{96.0f, 96.0f};
  // The tab-stop position range of the tabs dialog, in inches.
  TdxMeasurementUnitEditHelper Inches{u"\"", 0.1, 2, -22, 22};
};

TEST_F(MeasurementRulesTest, DocumentUnitIsShownAsInchesWithTheInchMark) {
  EXPECT_EQ(DialogUnitType(TdxRichEditDocumentUnit::Document), TdxRichEditDocumentUnit::Inch);
  EXPECT_EQ(DialogUnitType(TdxRichEditDocumentUnit::Point), TdxRichEditDocumentUnit::Point);
  EXPECT_EQ(GetUnitTypeDescription(TdxRichEditDocumentUnit::Inch), u"\"");
  EXPECT_EQ(GetUnitTypeDescription(TdxRichEditDocumentUnit::Centimeter), u" cm");
  // The raw Document unit has no suffix of its own, so a caller gets the inch mark only after
  // DialogUnitType has mapped the unit to Inch.
  EXPECT_EQ(GetUnitTypeDescription(TdxRichEditDocumentUnit::Document), u"");
  EXPECT_EQ(DocumentUnitToMeasurementType(TdxRichEditDocumentUnit::Document),
            TdxMeasurementType::mtCustom);
  EXPECT_EQ(Inches.GetTextFromValue(0.75), u"0.75\"");
  EXPECT_EQ(Inches.GetTextFromValue(1), u"1\"");
  // Rounded to two decimals this is zero, and the minus sign must go with it, or the text would
  // read -0".
  EXPECT_EQ(Inches.GetTextFromValue(-0.0001), u"0\"");
}

TEST_F(MeasurementRulesTest, TextIsReadWithOrWithoutItsSuffixIntoModelUnits) {
  struct TCase {
    const Char* Text;
    std::optional<int32_t> Twips;
  };
  // Blanks around the number and the mark are ignored: 0.75 * 1440 = 1080. A foreign suffix such
  // as cm is refused rather than converted, and empty text gives no value instead of 0.
  const TCase cases[] = {
      {u"1\"", 1440},      {u" 0.75 \"", 1080},    {u"1.5", 2160},          {u"-22\"", -31680},
      {u"", std::nullopt}, {u"abc", std::nullopt}, {u"1 cm", std::nullopt},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MeasurementTextToModelUnits(Inches, TdxMeasurementType::mtInch, c.Text, false, Twips),
              c.Twips)
        << ToUtf8(c.Text);
  // 30 lies beyond the range and is held to 22, and 22 * 1440 = 31680.
  EXPECT_EQ(MeasurementTextToModelUnits(Inches, TdxMeasurementType::mtInch, u"30", true, Twips),
            31680);
  // One step is 0.1, so 21.95 would reach 22.05 and stops at the bound 22.
  EXPECT_EQ(Inches.IncrementValue(u"21.95\"", true), 22.0);
  EXPECT_EQ(Inches.IncrementValue(u"1\"", false), 0.9);
  EXPECT_EQ(Inches.IncrementValue(u"x", true), std::nullopt);
}

TEST_F(MeasurementRulesTest, BoundsPassAndAnythingElseNamesTheRange) {
  const String refused = u"The measurement must be between -22\" and 22\".";
  struct TCase {
    const Char* Text;
    bool Valid;
  };
  // Empty and unreadable text get the same message as a value out of range.
  const TCase cases[] = {
      {u"22\"", true}, {u"-22\"", true}, {u"0", true},    {u"22.01\"", false},
      {u"23", false},  {u"", false},     {u"one", false},
  };
  for (const TCase& c : cases) {
    std::optional<String> error = ValidateMeasurementText(
        Inches, TdxMeasurementType::mtInch, c.Text, TdxRichEditDocumentUnit::Inch, Twips);
    if (c.Valid)
      EXPECT_EQ(error, std::nullopt) << ToUtf8(c.Text);
    else
      EXPECT_EQ(error, refused) << ToUtf8(c.Text);
  }
  // A count (no unit) is compared as it stands.
  TdxMeasurementUnitEditHelper percent{u"%", 1, 0, 10, 500};
  EXPECT_EQ(ValidateMeasurementText(percent, TdxMeasurementType::mtCustom, u"500%",
                                    TdxRichEditDocumentUnit::Inch, Twips),
            std::nullopt);
  // 9 falls one short of the helper's minimum of 10.
  EXPECT_NE(ValidateMeasurementText(percent, TdxMeasurementType::mtCustom, u"9",
                                    TdxRichEditDocumentUnit::Inch, Twips),
            std::nullopt);
}

TEST_F(MeasurementRulesTest, ValidateNumberNamesItsBoundsOrRefusesANonInteger) {
  const String range = u"The number must be between 1 and 63.";
  const String notNumber = u"This is not a valid number.";
  EXPECT_EQ(ValidateNumberText(u"64", 1, 63, 0, 0), range);
  EXPECT_EQ(ValidateNumberText(u"0", 1, 63, 0, 0), range);
  // 1.5 lies between 1 and 63, yet the message is about the form of the number and not its range.
  EXPECT_EQ(ValidateNumberText(u"1.5", 1, 63, 0, 0), notNumber);
  EXPECT_EQ(ValidateNumberText(u"", 1, 63, 0, 0), notNumber);
  EXPECT_EQ(ValidateNumberText(u"63", 1, 63, 0, 0), std::nullopt);
  EXPECT_EQ(ValidateNumberText(u"1", 1, 63, 0, 0), std::nullopt);
  // Zero bounds take the box's own; a maximum of 0 accepts any integer.
  EXPECT_EQ(ValidateNumberText(u"-70000", 0, 0, 0, 0), std::nullopt);
  EXPECT_EQ(ValidateNumberText(u"10", 0, 0, 2, 9), u"The number must be between 2 and 9.");
}

} // namespace
} // namespace zendrel
