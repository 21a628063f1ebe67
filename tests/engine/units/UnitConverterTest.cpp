/*
 * Pins the numeric results of converting between model units, which here are twips (1440 to the
 * inch, 20 to the point), and pixels, inches, metric lengths, EMU, degrees and layout units. Tests
 * built on the fixture share one converter with unequal X and Y resolution, and the integer tests
 * feed tables of lambdas through its Check method. Further tests cover the saturating and rounding
 * helpers, the layout converters that the model converter creates, and use through the interface.
 * Expected values are written out as literals, so a change in rounding, clamping or
 * single-precision factors shows up as a failing row.
 */
#include "engine/units/UnitConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/drawing/Dpi.h"

namespace zendrel {
namespace {

using Converter = TdxDocumentModelUnitTwipsConverter;

// One row of an integer table. The result is 64 bits wide so that EMU values such as 4000000000
// fit in the same table as 32-bit results, which widen without loss.
struct IntCase {
  const char* Name;
  std::function<int64_t(Converter&)> Call;
  int64_t Expected;
};

class UnitConverterTest : public ::testing::Test {
protected:
  // The two resolutions differ so that a mix-up of the axes changes a result: 120 pixels are 1440
  // units at 120 DPI but 1800 at 96.
  Converter FConverter{96, 120};

  // Uses EXPECT rather than ASSERT, so a wrong row does not hide the rows after it. The name is
  // streamed because the failing expression reads the same for each row.
  void Check(const std::vector<IntCase>& ACases) {
    for (const IntCase& c : ACases)
      EXPECT_EQ(c.Call(FConverter), c.Expected) << c.Name;
  }
};

// Most rows drop the fraction towards zero: -7 hundredths of an inch are -100.8 units and give
// -100, and -634 EMU at 635 per unit give 0. ModelUnitsToPixels instead counts a started pixel as
// whole: 16 units at 96 DPI are 1.07 pixels and give 2, and even 1 unit gives 1, while -15 units,
// exactly -1 pixel, give 0.
TEST_F(UnitConverterTest, IntegerConversionsTruncateTowardZero) {
  // Angles use 60000 model units per degree and 65536 FD units per degree, so -3 FD are -2.75
  // units and give -2. The Round variants go to the nearest unit: 3 hundredths of a millimetre are
  // 1.7 units and give 2, where the plain form applied to -3 gives -1.
  Check({
      {"px 0", [](Converter& c) { return c.ModelUnitsToPixels(0, 96); }, 0},
      {"px 1", [](Converter& c) { return c.ModelUnitsToPixels(1, 96); }, 1},
      {"px 15", [](Converter& c) { return c.ModelUnitsToPixels(15, 96); }, 1},
      {"px 16", [](Converter& c) { return c.ModelUnitsToPixels(16, 96); }, 2},
      {"px 1440", [](Converter& c) { return c.ModelUnitsToPixels(1440, 96); }, 96},
      {"px -1", [](Converter& c) { return c.ModelUnitsToPixels(-1, 96); }, 0},
      {"px -15", [](Converter& c) { return c.ModelUnitsToPixels(-15, 96); }, 0},
      {"px to model", [](Converter& c) { return c.PixelsToModelUnits(1, 96); }, 15},
      {"px to model -", [](Converter& c) { return c.PixelsToModelUnits(-7, 96); }, -105},
      {"px dpi 0", [](Converter& c) { return c.PixelsToModelUnits(10, 0); }, 0},
      // The one-value form uses FScreenDpi, which is the X resolution.
      {"px screen", [](Converter& c) { return c.PixelsToModelUnits(96); }, 1440},
      {"pt", [](Converter& c) { return c.PointsToModelUnits(12); }, 240},
      {"1/100 in", [](Converter& c) { return c.HundredthsOfInchToModelUnits(100); }, 1440},
      {"1/100 in -", [](Converter& c) { return c.HundredthsOfInchToModelUnits(-7); }, -100},
      {"to 1/100 in", [](Converter& c) { return c.ModelUnitsToHundredthsOfInch(1440); }, 100},
      {"to 1/100 in -", [](Converter& c) { return c.ModelUnitsToHundredthsOfInch(-71); }, -4},
      {"1/100 mm", [](Converter& c) { return c.HundredthsOfMillimeterToModelUnits(2540); }, 1440},
      {"1/100 mm -", [](Converter& c) { return c.HundredthsOfMillimeterToModelUnits(-3); }, -1},
      {"1/100 mm round",
       [](Converter& c) { return c.HundredthsOfMillimeterToModelUnitsRound(127); }, 72},
      {"1/100 mm round up",
       [](Converter& c) { return c.HundredthsOfMillimeterToModelUnitsRound(3); }, 2},
      {"doc", [](Converter& c) { return c.DocumentsToModelUnits(300); }, 1440},
      {"doc -1", [](Converter& c) { return c.DocumentsToModelUnits(-1); }, -4},
      {"emu", [](Converter& c) { return c.EmuToModelUnits(914400); }, 1440},
      {"emu -634", [](Converter& c) { return c.EmuToModelUnits(-634); }, 0},
      {"emu -635", [](Converter& c) { return c.EmuToModelUnits(-635); }, -1},
      {"emu L", [](Converter& c) { return c.EmuToModelUnitsL(635LL * 4000000000LL); }, 4000000000},
      {"to emu", [](Converter& c) { return c.ModelUnitsToEmu(1440); }, 914400},
      {"to emu F", [](Converter& c) { return c.ModelUnitsToEmuF(1.5f); }, 952},
      {"degree", [](Converter& c) { return c.DegreeToModelUnits(0.5f); }, 30000},
      // 1/64 and 3/64 degree are 937.5 and 2812.5 model units: ties go to even.
      {"degree tie up", [](Converter& c) { return c.DegreeToModelUnits(0.015625f); }, 938},
      {"degree tie down", [](Converter& c) { return c.DegreeToModelUnits(0.046875f); }, 2812},
      {"to degree", [](Converter& c) { return c.ModelUnitsToDegree(-119999); }, -1},
      {"FD", [](Converter& c) { return c.FDToModelUnits(65536); }, 60000},
      {"FD -", [](Converter& c) { return c.FDToModelUnits(-3); }, -2},
      {"to FD", [](Converter& c) { return c.ModelUnitsToFD(60000); }, 65536},
  });
}

// Each size gives width and height different inputs or different resolutions, so a conversion that
// used one axis for both would fail.
TEST_F(UnitConverterTest, SizeConversionsKeepTheAxesApart) {
  EXPECT_EQ(FConverter.PixelsToModelUnits(TSize{96, 120}), (TSize{1440, 1440}));
  // Passing the resolutions explicitly must agree with the form above, which takes them from the
  // converter.
  EXPECT_EQ(FConverter.PixelsToModelUnits(TSize{96, 120}, 96, 120), (TSize{1440, 1440}));
  // A zero DPI scales 1:1 instead of dividing by zero.
  EXPECT_EQ(FConverter.PixelsToModelUnits(TSize{33, -7}, 0, 0), (TSize{33, -7}));
  // Components are truncated like single values: -7 becomes -100.8 and then -100.
  EXPECT_EQ(FConverter.HundredthsOfInchToModelUnits(TSize{100, -7}), (TSize{1440, -100}));
  EXPECT_EQ(FConverter.ModelUnitsToHundredthsOfInch(TSize{1440, 72}), (TSize{100, 5}));
  EXPECT_EQ(FConverter.HundredthsOfMillimeterToModelUnits(TSize{2540, 127}), (TSize{1440, 72}));
  // One unit is 1.76 hundredths of a millimetre, so -1 truncates to -1; rounding to nearest would
  // give -2.
  EXPECT_EQ(FConverter.ModelUnitsToHundredthsOfMillimeter(TSize{1440, -1}), (TSize{2540, -1}));
  EXPECT_EQ(FConverter.DocumentsToModelUnits(TSize{300, 1}), (TSize{1440, 4}));
  // Model units already are twips, so this conversion must hand the size back unchanged.
  EXPECT_EQ(FConverter.ModelUnitsToTwips(TSize{5, 6}), (TSize{5, 6}));
}

// The float forms keep the fraction that the integer forms drop: one document unit, 1/300 inch, is
// 4.8 model units here but 4 as an integer. The FRound rows are the exception and return whole
// points.
TEST_F(UnitConverterTest, SinglePrecisionConversions) {
  struct Case {
    const char* Name;
    float Actual;
    float Expected;
  } cases[] = {
      {"cm", FConverter.CentimetersToModelUnitsF(2.54f), 1440},
      {"mm", FConverter.MillimetersToModelUnitsF(25.4f), 1440},
      {"in", FConverter.InchesToModelUnitsF(0.5f), 720},
      {"pica", FConverter.PicasToModelUnitsF(1), 240},
      {"pt", FConverter.PointsToModelUnitsF(1.5f), 30},
      {"doc", FConverter.DocumentsToModelUnitsF(1), 4.8f},
      {"emu", FConverter.EmuToModelUnitsF(635), 1},
      {"to doc", FConverter.ModelUnitsToDocumentsF(24), 5},
      {"to cm", FConverter.ModelUnitsToCentimetersF(1440), 2.54f},
      {"to mm", FConverter.ModelUnitsToMillimetersF(1440), 25.4f},
      {"to in", FConverter.ModelUnitsToInchesF(720), 0.5f},
      {"to pt", FConverter.ModelUnitsToPointsF(30), 1.5f},
      {"to px", FConverter.ModelUnitsToPixelsF(15, 96), 1},
      {"to degree", FConverter.ModelUnitsToDegreeF(90000), 1.5f},
      {"to radians", FConverter.ModelUnitsToRadians(10800000), 3.14159265f},
      // Points rounding ties to even.
      {"pt round 30", FConverter.ModelUnitsToPointsFRound(30), 2},
      {"pt round 50", FConverter.ModelUnitsToPointsFRound(50), 2},
      {"pt round 70", FConverter.ModelUnitsToPointsFRound(70), 4},
      {"pt round -30", FConverter.ModelUnitsToPointsFRound(-30), -2},
  };
  // EXPECT_FLOAT_EQ allows a difference of 4 units in the last place, which leaves room for
  // factors such as 2.54 that have no exact binary form.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(c.Actual, c.Expected) << c.Name;
}

// The millimetre and centimetre factors are single-precision constants;
// using the exact decimal would change stored values in the last bit.
TEST_F(UnitConverterTest, MetricFactorsAreSinglePrecisionConstants) {
  // Compared exactly, unlike the table above. 9 mm are 510.23622 units and floats of this size lie
  // 1/32768 apart; the expected value is the neighbour just above, not the nearest float, so a
  // more precise factor would fail here.
  EXPECT_EQ(FConverter.MillimetersToModelUnitsF(9), 510.2362365722656f);
  EXPECT_EQ(FConverter.ModelUnitsToCentimetersF(3), 0.005291666369885206f);
}

// Apart from the two wrapping rows, a result outside the target range clamps to the nearest limit
// and a NaN input gives 0. The wrapping rows keep the low 32 bits: 4000000 * 635 is 2540000000,
// less 4294967296 is -1754967296.
TEST_F(UnitConverterTest, ProductsNeverOverflow) {
  constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
  constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();
  // A lambda can use the constexpr limits without capturing them, but a const float is not a
  // constant expression, which is why the NaN rows capture by copy.
  const float Nan = std::numeric_limits<float>::quiet_NaN();
  Check({
      // These two wrap like the 32-bit product they stand for.
      {"pt wraps", [](Converter& c) { return c.PointsToModelUnits(MaxInt); }, -20},
      {"emu wraps", [](Converter& c) { return c.ModelUnitsToEmu(4000000); }, -1754967296},
      {"emu L", [](Converter& c) { return c.ModelUnitsToEmuL(MaxInt); }, 1363652115845},
      {"emu L max", [](Converter& c) { return c.ModelUnitsToEmuL(Int64Max); }, Int64Max},
      {"emu L min", [](Converter& c) { return c.ModelUnitsToEmuL(Int64Min); }, Int64Min},
      {"emu F huge", [](Converter& c) { return c.ModelUnitsToEmuF(1e30f); }, Int64Max},
      {"emu F NaN", [=](Converter& c) { return c.ModelUnitsToEmuF(Nan); }, 0},
      {"1/100 in max", [](Converter& c) { return c.HundredthsOfInchToModelUnits(MaxInt); }, MaxInt},
      {"1/100 in min", [](Converter& c) { return c.HundredthsOfInchToModelUnits(MinInt); }, MinInt},
      {"doc max", [](Converter& c) { return c.DocumentsToModelUnits(MaxInt); }, MaxInt},
      {"to FD max", [](Converter& c) { return c.ModelUnitsToFD(MaxInt); }, MaxInt},
      {"to FD min", [](Converter& c) { return c.ModelUnitsToFD(MinInt); }, MinInt},
      {"degree huge", [](Converter& c) { return c.DegreeToModelUnits(-1e9f); }, MinInt},
      {"degree NaN", [=](Converter& c) { return c.DegreeToModelUnits(Nan); }, 0},
      {"px huge", [](Converter& c) { return c.ModelUnitsToPixels(MaxInt, 1e9f); }, MaxInt},
      {"px tiny dpi", [](Converter& c) { return c.PixelsToModelUnits(MinInt, 1e-3f); }, MinInt},
      {"px NaN dpi", [=](Converter& c) { return c.PixelsToModelUnits(5, Nan); }, 0},
  });
  // Each component clamps by its own sign, so one size can hit both limits at once.
  EXPECT_EQ(FConverter.ModelUnitsToHundredthsOfMillimeter(TSize{MaxInt, MinInt}),
            (TSize{MaxInt, MinInt}));
  EXPECT_EQ(FConverter.DocumentsToModelUnits(TSize{MinInt, MaxInt}), (TSize{MinInt, MaxInt}));
}

// Casting a double outside the int32_t range is undefined in C++, so ToInt must settle such values
// before it casts. 2147483647.5 still fits once its fraction is dropped, and 2147483648.0 is the
// first value that has to be clamped. NaN fails ordered comparisons, so it needs its own answer,
// 0.
TEST(UnitConverterHelpersTest, ToIntSaturates) {
  struct Case {
    double Value;
    int32_t Expected;
  } cases[] = {
      {1.9, 1},
      {-1.9, -1},
      {2147483647.5, MaxInt},
      {2147483648.0, MaxInt},
      {-2147483648.0, MinInt},
      {-2147483649.0, MinInt},
      {std::numeric_limits<double>::infinity(), MaxInt},
      {-std::numeric_limits<double>::infinity(), MinInt},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TdxDocumentModelUnitConverter::ToInt(c.Value), c.Expected) << c.Value;
}

// The large value is 2^52 + 1, where doubles are 1 apart. Rounding by adding 0.5 would itself tie
// and land on 2^52 + 2, so a value that is already whole must come back untouched. A result of
// -0.0 for -0.5 also passes, since it compares equal to 0.
TEST(UnitConverterHelpersTest, RoundHalfEven) {
  struct Case {
    double Value;
    double Expected;
  } cases[] = {
      {0.5, 0},    {1.5, 2},      {2.5, 2},
      {-0.5, 0},   {-1.5, -2},    {-2.5, -2},
      {2.4999, 2}, {-2.5001, -3}, {4503599627370497.0, 4503599627370497.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundHalfEven(c.Value), c.Expected) << c.Value;
}

// The layout unit passed to the factory selects the converter class; the table then runs all three
// through their common base.
TEST(LayoutUnitConverterTest, TwipsToLayoutUnits) {
  TdxDocumentModelUnitTwipsConverter converter(96, 96);
  auto documents = converter.CreateConverterToLayoutUnits(TdxDocumentLayoutUnit::Document, 96);
  auto twips = converter.CreateConverterToLayoutUnits(TdxDocumentLayoutUnit::Twip, 96);
  auto pixels = converter.CreateConverterToLayoutUnits(TdxDocumentLayoutUnit::Pixel, 96);
  // The casts check the chosen class, and because a null pointer casts to null they also catch a
  // missing converter. ASSERT ends the test before the rows below could call through it.
  ASSERT_NE(dynamic_cast<TdxDocumentModelTwipsToLayoutDocumentsConverter*>(documents.get()),
            nullptr);
  ASSERT_NE(dynamic_cast<TdxDocumentModelTwipsToLayoutTwipsConverter*>(twips.get()), nullptr);
  ASSERT_NE(dynamic_cast<TdxDocumentModelTwipsToLayoutPixelsConverter*>(pixels.get()), nullptr);

  // The rows borrow their converters from the owning pointers above, which live until the end of
  // the test. ToLayout picks the direction. Documents have 300 units per inch, so 7 twips are 1.46
  // and give 1, while 1 document unit is 4.8 twips and gives 4. Pixels count a started pixel as
  // whole, as in the model converter.
  struct Case {
    TdxDocumentModelUnitToLayoutUnitConverter* Converter;
    bool ToLayout;
    int32_t Value;
    int32_t Expected;
  } cases[] = {
      {documents.get(), true, 1440, 300},
      {documents.get(), true, 7, 1},
      {documents.get(), true, -7, -1},
      {documents.get(), true, 4, 0},
      {documents.get(), false, 1, 4},
      {documents.get(), false, -1, -4},
      {documents.get(), false, MaxInt, MaxInt},
      {twips.get(), true, -7, -7},
      {twips.get(), false, 7, 7},
      {pixels.get(), true, 15, 1},
      {pixels.get(), true, 16, 2},
      {pixels.get(), true, -15, 0},
      {pixels.get(), false, 96, 1440},
      {pixels.get(), false, -1, -15},
  };
  for (const Case& c : cases) {
    int32_t actual =
        c.ToLayout ? c.Converter->ToLayoutUnits(c.Value) : c.Converter->ToModelUnits(c.Value);
    EXPECT_EQ(actual, c.Expected) << c.Value;
  }
  // The float literals select the overloads that keep fractions: 48 * 300 / 1440 is 10.
  EXPECT_FLOAT_EQ(documents->ToLayoutUnits(48.0f), 10);
  EXPECT_FLOAT_EQ(documents->ToModelUnits(10.0f), 48);
  EXPECT_FLOAT_EQ(pixels->ToLayoutUnits(15.0f), 1);
  EXPECT_FLOAT_EQ(pixels->ToModelUnits(1.0f), 15);
}

// Going from pixels to model units divides by the resolution, so zero needs an answer of its own,
// here 0 for both overloads. The size conversion of the model converter scales 1:1 instead.
TEST(LayoutUnitConverterTest, ZeroDpiGivesZeroModelUnits) {
  TdxDocumentModelTwipsToLayoutPixelsConverter pixels(0);
  EXPECT_EQ(pixels.ToModelUnits(10), 0);
  EXPECT_EQ(pixels.ToModelUnits(10.0f), 0);
  EXPECT_EQ(pixels.ToLayoutUnits(10), 0);
}

// Without a DPI argument the factory takes the program-wide value, 144, and not the 96 given to
// the model converter.
TEST(LayoutUnitConverterTest, ConverterForTheModelUsesTheProgramWideDpi) {
  TdxDocumentModelUnitTwipsConverter converter(96, 96);
  // The program DPI is global state, so it is saved here and put back before the first ASSERT,
  // which could leave the test early and pass 144 on to later tests.
  float savedX = ProgramDpiX();
  float savedY = ProgramDpiY();
  SetProgramDpi(144, 144);
  auto pixels = converter.CreateConverterToLayoutUnits(TdxDocumentLayoutUnit::Pixel);
  SetProgramDpi(savedX, savedY);
  auto* p = dynamic_cast<TdxDocumentModelTwipsToLayoutPixelsConverter*>(pixels.get());
  ASSERT_NE(p, nullptr);
  // The old DPI is already back in place, so 144 here shows that the layout converter took its
  // value when it was created.
  EXPECT_EQ(p->Dpi(), 144);
  EXPECT_EQ(p->ToLayoutUnits(1440), 144);
}

// The converter lives on the stack and is used through its interface. Both counting methods return
// -1 and destroy nothing, so interface references must not outlive the object.
TEST(UnitConverterInterfaceTest, ForwardsAndDoesNotCount) {
  TdxDocumentModelUnitTwipsConverter converter(96, 96);
  IdxDocumentModelUnitConverter* intf = &converter;
  EXPECT_EQ(intf->_AddRef(), -1);
  EXPECT_EQ(intf->_Release(), -1);
  EXPECT_EQ(intf->ModelUnitsToPixels(16, 96), 2);
  EXPECT_EQ(intf->DegreeToModelUnits(0.5f), 30000);
  EXPECT_EQ(intf->ModelUnitsToDegree(60000), 1);
  EXPECT_EQ(intf->PixelsToModelUnits(TSize{0, 96}, 0, 96), (TSize{0, 1440}));
  {
    // If _Release counted, the end of this scope would drop the last reference and delete an
    // object that was not made with new.
    IntfPtr<IdxDocumentModelUnitConverter> reference(intf);
    EXPECT_EQ(reference->TwipsToModelUnits(7), 7);
  } // releasing the reference leaves the converter alive
  EXPECT_EQ(converter.ScreenDpi(), 96);
}

} // namespace
} // namespace zendrel
