/*
 * Turns twips and 1/60000-degree angles into other units and back. Most whole-number conversions
 * multiply by a reduced ratio through MulDiv, while those that depend on a DPI or need rounding go
 * through double and end in ToInt. Float conversions compute in double and narrow at the end with
 * Single, keeping the fraction. CreateConverterToLayoutUnits picks the converter a layout then
 * uses, and the dialog functions hand over to TdxUIUnitConverter. Both directions may drop a
 * fraction, so converting there and back does not always restore the integer.
 */
#include "engine/units/UnitConverter.h"

#include <cmath>
#include <limits>

#include "engine/units/UIUnit.h"

namespace zendrel {

namespace {

// The centimetre and millimetre factors are single-precision constants; the
// formulas widen them, so the results match values stored by earlier
// versions bit for bit.
const double CentimetersPerInch = static_cast<double>(2.54f);
const double MillimetersPerInch = static_cast<double>(25.4f);

// AValue × AMultiplier div ADivisor on a 64-bit product, truncated toward zero.
int32_t MulDiv(int32_t AValue, int64_t AMultiplier, int64_t ADivisor) {
  // The multiplication comes first so that only the final quotient loses its fraction: -7 × 5 / 24
  // is -35 / 24, which gives -1.
  return ClampToInt32(static_cast<int64_t>(AValue) * AMultiplier / ADivisor);
}

TSize MulDiv(TSize AValue, int64_t AMultiplier, int64_t ADivisor) {
  return {MulDiv(AValue.cx, AMultiplier, ADivisor), MulDiv(AValue.cy, AMultiplier, ADivisor)};
}

// Saturating truncation to 64 bits; NaN gives 0.
int64_t ToInt64(double AValue) {
  // 2^63 is exact as a double but the largest int64_t is not, so the upper test is >= against this
  // value. -2^63 itself fits, hence the strict < below.
  constexpr double Limit = 9223372036854775808.0; // 2^63
  // NaN fails both range tests below and would reach the cast, whose result is then undefined.
  if (std::isnan(AValue))
    return 0;
  if (AValue >= Limit)
    return std::numeric_limits<int64_t>::max();
  if (AValue < -Limit)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(AValue);
}

// Callers replace or reject a zero DPI before they get here. At 96 DPI one pixel is 15 twips.
int32_t TruncPixelsToModelUnits(int32_t AValue, float ADpi) {
  return TdxDocumentModelUnitConverter::ToInt(static_cast<double>(AValue) * 1440 / ADpi);
}

// Rounds a fraction of a pixel up, so that a visible length never collapses.
int32_t TruncModelUnitsToPixels(int32_t AValue, float ADpi) {
  // At 96 DPI, 1 twip gives 0.07 + 0.99 = 1.06 and becomes 1 pixel, while 15 twips give 1.99 and
  // stay 1. A full 1.0 would turn exact multiples into one pixel too many.
  return TdxDocumentModelUnitConverter::ToInt(static_cast<double>(AValue) * ADpi / 1440 + 0.99);
}

float Single(double AValue) {
  return static_cast<float>(AValue);
}

} // namespace

// Examples: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. NaN and infinities fail both tests and come
// back unchanged, leaving it to ToInt to saturate them.
double RoundHalfEven(double AValue) {
  double whole = std::trunc(AValue);
  double fraction = AValue - whole; // exact
  // The sign comes from AValue because whole has lost it for small inputs: -0.6 truncates to a
  // zero that does not compare below 0.
  double step = AValue < 0 ? -1.0 : 1.0;
  if (std::fabs(fraction) > 0.5)
    return whole + step;
  // A tie moves only when whole is odd. fmod keeps the sign, giving -1 for -3, so the test is
  // against 0 and not 1.
  if (std::fabs(fraction) == 0.5 && std::fmod(whole, 2.0) != 0)
    return whole + step;
  return whole;
}

// ---- Layout converters ------------------------------------------------------

int32_t TdxDocumentModelTwipsToLayoutDocumentsConverter::ToLayoutUnits(int32_t AValue) const {
  // 1440 / 300 reduces to 24 / 5, so 1440 twips give 300 units and 4 twips give 0.
  return MulDiv(AValue, 5, 24);
}

float TdxDocumentModelTwipsToLayoutDocumentsConverter::ToLayoutUnits(float AValue) const {
  return Single(static_cast<double>(AValue) * 5 / 24);
}

int32_t TdxDocumentModelTwipsToLayoutDocumentsConverter::ToModelUnits(int32_t AValue) const {
  // The fraction cut by ToLayoutUnits does not return: 100 twips become 20 units, and those become
  // 96 twips.
  return MulDiv(AValue, 24, 5);
}

float TdxDocumentModelTwipsToLayoutDocumentsConverter::ToModelUnits(float AValue) const {
  return Single(static_cast<double>(AValue) * 24 / 5);
}

int32_t TdxDocumentModelTwipsToLayoutPixelsConverter::ToLayoutUnits(int32_t AValue) const {
  return TruncModelUnitsToPixels(AValue, FDpi);
}

float TdxDocumentModelTwipsToLayoutPixelsConverter::ToLayoutUnits(float AValue) const {
  return Single(static_cast<double>(AValue) * FDpi / 1440);
}

double TdxDocumentModelTwipsToLayoutPixelsConverter::ToLayoutUnitsAsPrinted(int32_t AValue) const {
  // The whole 1/300 inch step must come before scaling to pixels. At 96 DPI, 100 twips become 20
  // units and then 6.4 pixels, where a direct conversion gives 6.67.
  return static_cast<double>(MulDiv(AValue, 5, 24)) * FDpi / 300;
}

int32_t TdxDocumentModelTwipsToLayoutPixelsConverter::ToModelUnits(int32_t AValue) const {
  if (FDpi == 0)
    return 0;
  return TruncPixelsToModelUnits(AValue, FDpi);
}

float TdxDocumentModelTwipsToLayoutPixelsConverter::ToModelUnits(float AValue) const {
  if (FDpi == 0)
    return 0;
  return Single(static_cast<double>(AValue) * 1440 / FDpi);
}

// ---- TdxDocumentModelUnitConverter ------------------------------------------

int32_t TdxDocumentModelUnitConverter::DegreeToModelUnits(float AValue) {
  // Rounding before ToInt keeps a product just under a whole number from losing a unit. Angles
  // beyond about 35791 degrees saturate.
  return ToInt(RoundHalfEven(static_cast<double>(AValue) * 60000));
}

int32_t TdxDocumentModelUnitConverter::ModelUnitsToDegree(int32_t AValue) {
  // Drops the part of a degree toward zero: 89999 gives 1 and -89999 gives -1. ModelUnitsToDegreeF
  // keeps it.
  return AValue / 60000;
}

float TdxDocumentModelUnitConverter::ModelUnitsToDegreeF(int32_t AValue) const {
  return Single(static_cast<double>(AValue) / 60000);
}

float TdxDocumentModelUnitConverter::ModelUnitsToRadians(int32_t AValue) const {
  return Single(static_cast<double>(AValue) / 60000 * 3.141592653589793 / 180);
}

int32_t TdxDocumentModelUnitConverter::PixelsToModelUnits(int32_t AValue) {
  // Passes on to the virtual overload, so the derived class decides how a zero DPI is treated.
  return PixelsToModelUnits(AValue, FScreenDpi);
}

TSize TdxDocumentModelUnitConverter::PixelsToModelUnits(TSize AValue) {
  return PixelsToModelUnits(AValue, FScreenDpiX, FScreenDpiY);
}

std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter>
TdxDocumentModelUnitConverter::CreateConverterToLayoutUnits(TdxDocumentLayoutUnit AUnit) {
  // Uses the shared program DPI, not this object's FScreenDpi, and leaves the choice of converter
  // to the virtual overload.
  return CreateConverterToLayoutUnits(AUnit, ProgramDpiX());
}

int32_t TdxDocumentModelUnitConverter::ToInt(double AValue) {
  return TruncToInt32(AValue);
}

TdxUIUnit TdxDocumentModelUnitConverter::ToUIUnitF(float AValue, TdxRichEditDocumentUnit AUnitType,
                                                   bool AIsValueInPercent) {
  // The temporary converter copies the default precisions. A caller with precisions of its own has
  // to build a TdxUIUnitConverter itself.
  return TdxUIUnitConverter(TdxUnitPrecisions::Default())
      .ToUIUnitF(AValue, AUnitType, AIsValueInPercent);
}

TdxUIUnit TdxDocumentModelUnitConverter::ToUIUnit(int32_t AValue, TdxRichEditDocumentUnit AUnitType,
                                                  bool AIsValueInPercent) {
  return TdxUIUnitConverter(TdxUnitPrecisions::Default())
      .ToUIUnit(AValue, AUnitType, AIsValueInPercent);
}

float TdxDocumentModelUnitConverter::ToTwipsUnitF(const TdxUIUnit& AValue, bool AIsValueInPercent) {
  return TdxUIUnitConverter(TdxUnitPrecisions::Default()).ToTwipsUnitF(AValue, AIsValueInPercent);
}

int32_t TdxDocumentModelUnitConverter::ToTwipsUnit(const TdxUIUnit& AValue,
                                                   bool AIsValueInPercent) {
  return TdxUIUnitConverter(TdxUnitPrecisions::Default()).ToTwipsUnit(AValue, AIsValueInPercent);
}

// ---- TdxDocumentModelUnitTwipsConverter -------------------------------------

std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter>
TdxDocumentModelUnitTwipsConverter::CreateConverterToLayoutUnits(TdxDocumentLayoutUnit AUnit,
                                                                 float ADpi) {
  switch (AUnit) {
  case TdxDocumentLayoutUnit::Pixel:
    return std::make_unique<TdxDocumentModelTwipsToLayoutPixelsConverter>(ADpi);
  case TdxDocumentLayoutUnit::Twip:
    return std::make_unique<TdxDocumentModelTwipsToLayoutTwipsConverter>();
  // Document leaves the switch for the final return, which also catches values outside the
  // enumeration, so the result is never null. Only the pixel converter uses ADpi.
  case TdxDocumentLayoutUnit::Document:
    break;
  }
  return std::make_unique<TdxDocumentModelTwipsToLayoutDocumentsConverter>();
}

int32_t TdxDocumentModelUnitTwipsConverter::TwipsToModelUnits(int32_t AValue) {
  return AValue;
}
TSize TdxDocumentModelUnitTwipsConverter::TwipsToModelUnits(TSize AValue) {
  return AValue;
}

float TdxDocumentModelUnitTwipsConverter::MillimetersToModelUnitsF(float AValue) {
  return Single(static_cast<double>(AValue) * 1440 / MillimetersPerInch);
}

// The 32-bit product wraps, as files written by earlier versions expect.
int32_t TdxDocumentModelUnitTwipsConverter::PointsToModelUnits(int32_t AValue) {
  // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be. 200000000
  // points give -294967296; MulDiv would clamp instead.
  return static_cast<int32_t>(static_cast<uint32_t>(AValue) * 20u);
}

float TdxDocumentModelUnitTwipsConverter::PointsToModelUnitsF(float AValue) {
  return Single(static_cast<double>(AValue) * 20);
}

int32_t TdxDocumentModelUnitTwipsConverter::PixelsToModelUnits(int32_t AValue, float ADpi) {
  if (ADpi == 0)
    return 0;
  return TruncPixelsToModelUnits(AValue, ADpi);
}

TSize TdxDocumentModelUnitTwipsConverter::PixelsToModelUnits(TSize AValue, float ADpiX,
                                                             float ADpiY) {
  // A zero DPI counts as 1440 on its own axis, so that dimension passes through unchanged, whereas
  // the single-value overload returns 0.
  if (ADpiX == 0)
    ADpiX = 1440;
  if (ADpiY == 0)
    ADpiY = 1440;
  return {TruncPixelsToModelUnits(AValue.cx, ADpiX), TruncPixelsToModelUnits(AValue.cy, ADpiY)};
}

int32_t TdxDocumentModelUnitTwipsConverter::EmuToModelUnits(int32_t AValue) {
  // A twip is 635 EMU. The quotient of a 32-bit value always fits, so a plain cast is enough; 1269
  // EMU give 1.
  return static_cast<int32_t>(std::trunc(static_cast<double>(AValue) / 635));
}

int64_t TdxDocumentModelUnitTwipsConverter::EmuToModelUnitsL(int64_t AValue) {
  return ToInt64(std::trunc(static_cast<double>(AValue) / 635));
}

float TdxDocumentModelUnitTwipsConverter::EmuToModelUnitsF(int32_t AValue) {
  return Single(static_cast<double>(AValue) / 635);
}

// The 32-bit product wraps, as files written by earlier versions expect.
int32_t TdxDocumentModelUnitTwipsConverter::ModelUnitsToEmu(int32_t AValue) {
  // The product fits up to 3381864 twips, far above MaxLengthInTwips. ModelUnitsToEmuL saturates
  // instead of wrapping.
  return static_cast<int32_t>(static_cast<uint32_t>(AValue) * 635u);
}

int64_t TdxDocumentModelUnitTwipsConverter::ModelUnitsToEmuL(int64_t AValue) {
  int64_t result;
  // The builtin returns true on overflow. As 635 is positive, the sign of AValue alone tells which
  // limit was passed.
  if (__builtin_mul_overflow(AValue, int64_t{635}, &result))
    return AValue < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return result;
}

int64_t TdxDocumentModelUnitTwipsConverter::ModelUnitsToEmuF(float AValue) {
  return ToInt64(static_cast<double>(AValue) * 635);
}

int32_t TdxDocumentModelUnitTwipsConverter::HundredthsOfInchToModelUnits(int32_t AValue) {
  // 1440 / 100 reduces to 72 / 5: 100 gives 1440, and 1 gives 14 from 14.4.
  return MulDiv(AValue, 72, 5);
}

TSize TdxDocumentModelUnitTwipsConverter::HundredthsOfInchToModelUnits(TSize AValue) {
  return MulDiv(AValue, 72, 5);
}

int32_t TdxDocumentModelUnitTwipsConverter::HundredthsOfMillimeterToModelUnits(int32_t AValue) {
  // 1440 / 2540 reduces to 72 / 127. One millimetre, 100 here, is 56.69 twips and gives 56.
  return MulDiv(AValue, 72, 127);
}

TSize TdxDocumentModelUnitTwipsConverter::HundredthsOfMillimeterToModelUnits(TSize AValue) {
  return MulDiv(AValue, 72, 127);
}

int32_t
TdxDocumentModelUnitTwipsConverter::HundredthsOfMillimeterToModelUnitsRound(int32_t AValue) {
  // Rounds where the plain version truncates, so 100 gives 57 and not 56.
  return ToInt(RoundHalfEven(static_cast<double>(AValue) / 2540 * 1440));
}

float TdxDocumentModelUnitTwipsConverter::CentimetersToModelUnitsF(float AValue) {
  return Single(static_cast<double>(AValue) * 1440 / CentimetersPerInch);
}

float TdxDocumentModelUnitTwipsConverter::InchesToModelUnitsF(float AValue) {
  return Single(static_cast<double>(AValue) * 1440);
}

float TdxDocumentModelUnitTwipsConverter::PicasToModelUnitsF(float AValue) {
  // A pica is 12 points, hence 12 × 20 twips.
  return Single(static_cast<double>(AValue) * 240);
}

int32_t TdxDocumentModelUnitTwipsConverter::DocumentsToModelUnits(int32_t AValue) {
  // The result can outgrow 32 bits: 500000000 units would be 2400000000 twips and are clamped to
  // 2147483647.
  return MulDiv(AValue, 24, 5);
}

TSize TdxDocumentModelUnitTwipsConverter::DocumentsToModelUnits(TSize AValue) {
  return MulDiv(AValue, 24, 5);
}

float TdxDocumentModelUnitTwipsConverter::DocumentsToModelUnitsF(float AValue) {
  return Single(static_cast<double>(AValue) * 24 / 5);
}

// Fixed-point degrees are 1/65536 degree; the model keeps 1/60000 degree.
int32_t TdxDocumentModelUnitTwipsConverter::FDToModelUnits(int32_t AValue) {
  // The factor is 60000 / 65536, exact in binary, so 65536 gives exactly 60000. Other results are
  // truncated.
  return ToInt(static_cast<double>(AValue) * 0.91552734375);
}

int32_t TdxDocumentModelUnitTwipsConverter::ModelUnitsToFD(int32_t AValue) {
  // The inverse factor, 65536 / 60000, also truncated: 10 gives 10, which FDToModelUnits turns
  // into 9.
  return ToInt(static_cast<double>(AValue) * 1.0922666666666667);
}

int32_t TdxDocumentModelUnitTwipsConverter::ModelUnitsToTwips(int32_t AValue) {
  return AValue;
}
float TdxDocumentModelUnitTwipsConverter::ModelUnitsToTwipsF(float AValue) {
  return AValue;
}
TSize TdxDocumentModelUnitTwipsConverter::ModelUnitsToTwips(TSize AValue) {
  return AValue;
}

TSize TdxDocumentModelUnitTwipsConverter::ModelUnitsToHundredthsOfMillimeter(TSize AValue) {
  return MulDiv(AValue, 127, 72);
}

float TdxDocumentModelUnitTwipsConverter::ModelUnitsToPointsF(float AValue) {
  return Single(static_cast<double>(AValue) / 20);
}

float TdxDocumentModelUnitTwipsConverter::ModelUnitsToPointsFRound(float AValue) {
  // The quotient is narrowed to single before rounding, so a tie is judged on the value
  // ModelUnitsToPointsF returns. 50 twips are 2.5 points and give 2; 70 are 3.5 and give 4.
  return Single(RoundHalfEven(Single(static_cast<double>(AValue) / 20)));
}

int32_t TdxDocumentModelUnitTwipsConverter::ModelUnitsToPixels(int32_t AValue, float ADpi) {
  // No zero test is needed because the DPI only multiplies: at 0 the sum is 0.99, which truncates
  // to 0.
  return TruncModelUnitsToPixels(AValue, ADpi);
}

float TdxDocumentModelUnitTwipsConverter::ModelUnitsToPixelsF(float AValue, float ADpi) {
  // Adds no 0.99, so 100 twips at 96 DPI give 6.67 here and 7 from ModelUnitsToPixels.
  return Single(static_cast<double>(AValue) * ADpi / 1440);
}

float TdxDocumentModelUnitTwipsConverter::ModelUnitsToCentimetersF(float AValue) {
  return Single(static_cast<double>(AValue) * CentimetersPerInch / 1440);
}

float TdxDocumentModelUnitTwipsConverter::ModelUnitsToInchesF(float AValue) {
  return Single(static_cast<double>(AValue) / 1440);
}

float TdxDocumentModelUnitTwipsConverter::ModelUnitsToMillimetersF(float AValue) {
  return Single(static_cast<double>(AValue) * MillimetersPerInch / 1440);
}

float TdxDocumentModelUnitTwipsConverter::ModelUnitsToDocumentsF(float AValue) {
  return Single(static_cast<double>(AValue) * 5 / 24);
}

int32_t TdxDocumentModelUnitTwipsConverter::ModelUnitsToHundredthsOfInch(int32_t AValue) {
  // Truncates as well, so small lengths vanish: one hundredth of an inch is stored as 14 twips,
  // and 14 × 5 / 72 gives 0.
  return MulDiv(AValue, 5, 72);
}

TSize TdxDocumentModelUnitTwipsConverter::ModelUnitsToHundredthsOfInch(TSize AValue) {
  return MulDiv(AValue, 5, 72);
}

} // namespace zendrel
