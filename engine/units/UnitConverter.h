// Model units and their converters. Every length of the document model is a
// twip (1/1440 inch); angles are 1/60000 degree. The model unit converter goes
// between model units and the units of readers, writers, dialogs and the
// document interface; the layout converters go from model units to the unit
// the layout runs in (Document, Twip or Pixel).
//
// No conversion raises. Products are formed in 64 bits; a 32-bit result that
// would not fit is clamped to the 32-bit range, except for the two operations
// whose 32-bit product wraps (PointsToModelUnits, ModelUnitsToEmu).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

enum class TdxRichEditDocumentUnit;
struct TdxUIUnit;

// The longest length a document holds, 22 inches in twips: what the writers
// clamp lengths to and the dialogs accept.
constexpr int32_t MaxLengthInTwips = 31680;

// Converts model units to the layout unit and back. Created once per model
// and layout unit; the creator owns it.
class TdxDocumentModelUnitToLayoutUnitConverter {
public:
  virtual ~TdxDocumentModelUnitToLayoutUnitConverter() = default;

  virtual int32_t ToLayoutUnits(int32_t AValue) const = 0;
  virtual float ToLayoutUnits(float AValue) const = 0;
  virtual int32_t ToModelUnits(int32_t AValue) const = 0;
  virtual float ToModelUnits(float AValue) const = 0;
  // A vertical length as print lays it out (in whole document units),
  // in this layout's unit and not rounded: the window adds these up so
  // that its rows end where print's do.
  virtual double ToLayoutUnitsAsPrinted(int32_t AValue) const { return ToLayoutUnits(AValue); }
};

// Model twips to layout Document units (1/300 inch).
class TdxDocumentModelTwipsToLayoutDocumentsConverter
    : public TdxDocumentModelUnitToLayoutUnitConverter {
public:
  int32_t ToLayoutUnits(int32_t AValue) const override;
  float ToLayoutUnits(float AValue) const override;
  int32_t ToModelUnits(int32_t AValue) const override;
  float ToModelUnits(float AValue) const override;
};

// Model twips to layout twips: the identity.
class TdxDocumentModelTwipsToLayoutTwipsConverter
    : public TdxDocumentModelUnitToLayoutUnitConverter {
public:
  int32_t ToLayoutUnits(int32_t AValue) const override { return AValue; }
  float ToLayoutUnits(float AValue) const override { return AValue; }
  int32_t ToModelUnits(int32_t AValue) const override { return AValue; }
  float ToModelUnits(float AValue) const override { return AValue; }
};

// Model twips to screen or printer pixels at FDpi.
class TdxDocumentModelTwipsToLayoutPixelsConverter
    : public TdxDocumentModelUnitToLayoutUnitConverter {
public:
  explicit TdxDocumentModelTwipsToLayoutPixelsConverter(float ADpi) : FDpi(ADpi) {}

  float Dpi() const { return FDpi; }

  int32_t ToLayoutUnits(int32_t AValue) const override;
  float ToLayoutUnits(float AValue) const override;
  int32_t ToModelUnits(int32_t AValue) const override;
  float ToModelUnits(float AValue) const override;
  double ToLayoutUnitsAsPrinted(int32_t AValue) const override;

private:
  float FDpi;
};

// The identity, for calculations whose values are already in Document units.
class TdxDocumentModelDocumentsToLayoutDocumentsConverter
    : public TdxDocumentModelUnitToLayoutUnitConverter {
public:
  int32_t ToLayoutUnits(int32_t AValue) const override { return AValue; }
  float ToLayoutUnits(float AValue) const override { return AValue; }
  int32_t ToModelUnits(int32_t AValue) const override { return AValue; }
  float ToModelUnits(float AValue) const override { return AValue; }
};

// What readers, writers and the document interface ask of the model's unit
// converter. The EMU operations are not part of it.
class IdxDocumentModelUnitConverter : public virtual IInterface {
public:
  virtual int32_t TwipsToModelUnits(int32_t AValue) = 0;
  virtual TSize TwipsToModelUnits(TSize AValue) = 0;
  virtual float MillimetersToModelUnitsF(float AValue) = 0;
  virtual int32_t PointsToModelUnits(int32_t AValue) = 0;
  virtual float PointsToModelUnitsF(float AValue) = 0;
  virtual int32_t PixelsToModelUnits(int32_t AValue, float ADpi) = 0;
  virtual TSize PixelsToModelUnits(TSize AValue, float ADpiX, float ADpiY) = 0;
  virtual int32_t HundredthsOfInchToModelUnits(int32_t AValue) = 0;
  virtual TSize HundredthsOfInchToModelUnits(TSize AValue) = 0;
  virtual int32_t HundredthsOfMillimeterToModelUnits(int32_t AValue) = 0;
  virtual TSize HundredthsOfMillimeterToModelUnits(TSize AValue) = 0;
  virtual int32_t HundredthsOfMillimeterToModelUnitsRound(int32_t AValue) = 0;
  virtual float CentimetersToModelUnitsF(float AValue) = 0;
  virtual float InchesToModelUnitsF(float AValue) = 0;
  virtual float PicasToModelUnitsF(float AValue) = 0;
  virtual int32_t DocumentsToModelUnits(int32_t AValue) = 0;
  virtual TSize DocumentsToModelUnits(TSize AValue) = 0;
  virtual float DocumentsToModelUnitsF(float AValue) = 0;
  virtual int32_t DegreeToModelUnits(float AValue) = 0;
  virtual int32_t FDToModelUnits(int32_t AValue) = 0;
  virtual int32_t ModelUnitsToTwips(int32_t AValue) = 0;
  virtual float ModelUnitsToTwipsF(float AValue) = 0;
  virtual TSize ModelUnitsToTwips(TSize AValue) = 0;
  virtual TSize ModelUnitsToHundredthsOfMillimeter(TSize AValue) = 0;
  virtual float ModelUnitsToPointsF(float AValue) = 0;
  virtual float ModelUnitsToPointsFRound(float AValue) = 0;
  virtual int32_t ModelUnitsToPixels(int32_t AValue, float ADpi) = 0;
  virtual float ModelUnitsToPixelsF(float AValue, float ADpi) = 0;
  virtual float ModelUnitsToCentimetersF(float AValue) = 0;
  virtual float ModelUnitsToInchesF(float AValue) = 0;
  virtual float ModelUnitsToMillimetersF(float AValue) = 0;
  virtual float ModelUnitsToDocumentsF(float AValue) = 0;
  virtual int32_t ModelUnitsToHundredthsOfInch(int32_t AValue) = 0;
  virtual TSize ModelUnitsToHundredthsOfInch(TSize AValue) = 0;
  virtual int32_t ModelUnitsToDegree(int32_t AValue) = 0;
  virtual int32_t ModelUnitsToFD(int32_t AValue) = 0;
};

// The model unit converter. The document model owns it; interface references
// do not count.
class TdxDocumentModelUnitConverter : public TdxDpiSupport,
                                      public NonCountedObject,
                                      public IdxDocumentModelUnitConverter {
public:
  TdxDocumentModelUnitConverter(float ADpiX, float ADpiY) : TdxDpiSupport(ADpiX, ADpiY) {}

  virtual std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter>
  CreateConverterToLayoutUnits(TdxDocumentLayoutUnit AUnit, float ADpi) = 0;
  int32_t TwipsToModelUnits(int32_t AValue) override = 0;
  TSize TwipsToModelUnits(TSize AValue) override = 0;
  float MillimetersToModelUnitsF(float AValue) override = 0;
  int32_t PointsToModelUnits(int32_t AValue) override = 0;
  float PointsToModelUnitsF(float AValue) override = 0;
  int32_t PixelsToModelUnits(int32_t AValue, float ADpi) override = 0;
  TSize PixelsToModelUnits(TSize AValue, float ADpiX, float ADpiY) override = 0;
  virtual int32_t EmuToModelUnits(int32_t AValue) = 0;
  virtual int64_t EmuToModelUnitsL(int64_t AValue) = 0;
  virtual float EmuToModelUnitsF(int32_t AValue) = 0;
  virtual int32_t ModelUnitsToEmu(int32_t AValue) = 0;
  virtual int64_t ModelUnitsToEmuL(int64_t AValue) = 0;
  virtual int64_t ModelUnitsToEmuF(float AValue) = 0;
  int32_t HundredthsOfInchToModelUnits(int32_t AValue) override = 0;
  TSize HundredthsOfInchToModelUnits(TSize AValue) override = 0;
  int32_t HundredthsOfMillimeterToModelUnits(int32_t AValue) override = 0;
  TSize HundredthsOfMillimeterToModelUnits(TSize AValue) override = 0;
  int32_t HundredthsOfMillimeterToModelUnitsRound(int32_t AValue) override = 0;
  float CentimetersToModelUnitsF(float AValue) override = 0;
  float InchesToModelUnitsF(float AValue) override = 0;
  float PicasToModelUnitsF(float AValue) override = 0;
  int32_t DocumentsToModelUnits(int32_t AValue) override = 0;
  TSize DocumentsToModelUnits(TSize AValue) override = 0;
  float DocumentsToModelUnitsF(float AValue) override = 0;
  int32_t FDToModelUnits(int32_t AValue) override = 0;
  int32_t ModelUnitsToTwips(int32_t AValue) override = 0;
  float ModelUnitsToTwipsF(float AValue) override = 0;
  TSize ModelUnitsToTwips(TSize AValue) override = 0;
  TSize ModelUnitsToHundredthsOfMillimeter(TSize AValue) override = 0;
  float ModelUnitsToPointsF(float AValue) override = 0;
  float ModelUnitsToPointsFRound(float AValue) override = 0;
  int32_t ModelUnitsToPixels(int32_t AValue, float ADpi) override = 0;
  float ModelUnitsToPixelsF(float AValue, float ADpi) override = 0;
  float ModelUnitsToCentimetersF(float AValue) override = 0;
  float ModelUnitsToInchesF(float AValue) override = 0;
  float ModelUnitsToMillimetersF(float AValue) override = 0;
  float ModelUnitsToDocumentsF(float AValue) override = 0;
  int32_t ModelUnitsToHundredthsOfInch(int32_t AValue) override = 0;
  TSize ModelUnitsToHundredthsOfInch(TSize AValue) override = 0;
  int32_t ModelUnitsToFD(int32_t AValue) override = 0;

  // Angles: the model keeps 1/60000 degree.
  int32_t DegreeToModelUnits(float AValue) final;
  int32_t ModelUnitsToDegree(int32_t AValue) final;
  float ModelUnitsToDegreeF(int32_t AValue) const;
  float ModelUnitsToRadians(int32_t AValue) const;
  int32_t AdjAngleToModelUnits(int32_t AValue) const { return AValue; }
  int32_t ModelUnitsToAdjAngle(int32_t AValue) const { return AValue; }

  // Pixels at this converter's screen DPI.
  int32_t PixelsToModelUnits(int32_t AValue);
  TSize PixelsToModelUnits(TSize AValue);

  // A converter to the layout unit at the screen DPI all document models
  // share (TdxCustomDocumentModel::GetDpi).
  std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter>
  CreateConverterToLayoutUnits(TdxDocumentLayoutUnit AUnit);

  // Saturating truncation: MaxInt above, MinInt below, 0 for NaN.
  static int32_t ToInt(double AValue);

  // Dialog values with the default precisions (see TdxUIUnitConverter).
  static TdxUIUnit ToUIUnitF(float AValue, TdxRichEditDocumentUnit AUnitType,
                             bool AIsValueInPercent = false);
  static TdxUIUnit ToUIUnit(int32_t AValue, TdxRichEditDocumentUnit AUnitType,
                            bool AIsValueInPercent = false);
  static float ToTwipsUnitF(const TdxUIUnit& AValue, bool AIsValueInPercent = false);
  static int32_t ToTwipsUnit(const TdxUIUnit& AValue, bool AIsValueInPercent = false);
};

// The converter of a model whose unit is the twip.
class TdxDocumentModelUnitTwipsConverter : public TdxDocumentModelUnitConverter {
public:
  using TdxDocumentModelUnitConverter::CreateConverterToLayoutUnits;
  using TdxDocumentModelUnitConverter::PixelsToModelUnits;
  using TdxDocumentModelUnitConverter::TdxDocumentModelUnitConverter;

  std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter>
  CreateConverterToLayoutUnits(TdxDocumentLayoutUnit AUnit, float ADpi) override;
  int32_t TwipsToModelUnits(int32_t AValue) override;
  TSize TwipsToModelUnits(TSize AValue) override;
  float MillimetersToModelUnitsF(float AValue) override;
  int32_t PointsToModelUnits(int32_t AValue) override;
  float PointsToModelUnitsF(float AValue) override;
  int32_t PixelsToModelUnits(int32_t AValue, float ADpi) override;
  TSize PixelsToModelUnits(TSize AValue, float ADpiX, float ADpiY) override;
  int32_t EmuToModelUnits(int32_t AValue) override;
  int64_t EmuToModelUnitsL(int64_t AValue) override;
  float EmuToModelUnitsF(int32_t AValue) override;
  int32_t ModelUnitsToEmu(int32_t AValue) override;
  int64_t ModelUnitsToEmuL(int64_t AValue) override;
  int64_t ModelUnitsToEmuF(float AValue) override;
  int32_t HundredthsOfInchToModelUnits(int32_t AValue) override;
  TSize HundredthsOfInchToModelUnits(TSize AValue) override;
  int32_t HundredthsOfMillimeterToModelUnits(int32_t AValue) override;
  TSize HundredthsOfMillimeterToModelUnits(TSize AValue) override;
  int32_t HundredthsOfMillimeterToModelUnitsRound(int32_t AValue) override;
  float CentimetersToModelUnitsF(float AValue) override;
  float InchesToModelUnitsF(float AValue) override;
  float PicasToModelUnitsF(float AValue) override;
  int32_t DocumentsToModelUnits(int32_t AValue) override;
  TSize DocumentsToModelUnits(TSize AValue) override;
  float DocumentsToModelUnitsF(float AValue) override;
  int32_t FDToModelUnits(int32_t AValue) override;
  int32_t ModelUnitsToTwips(int32_t AValue) override;
  float ModelUnitsToTwipsF(float AValue) override;
  TSize ModelUnitsToTwips(TSize AValue) override;
  TSize ModelUnitsToHundredthsOfMillimeter(TSize AValue) override;
  float ModelUnitsToPointsF(float AValue) override;
  float ModelUnitsToPointsFRound(float AValue) override;
  int32_t ModelUnitsToPixels(int32_t AValue, float ADpi) override;
  float ModelUnitsToPixelsF(float AValue, float ADpi) override;
  float ModelUnitsToCentimetersF(float AValue) override;
  float ModelUnitsToInchesF(float AValue) override;
  float ModelUnitsToMillimetersF(float AValue) override;
  float ModelUnitsToDocumentsF(float AValue) override;
  int32_t ModelUnitsToHundredthsOfInch(int32_t AValue) override;
  TSize ModelUnitsToHundredthsOfInch(TSize AValue) override;
  int32_t ModelUnitsToFD(int32_t AValue) override;
};

// Rounds to the nearest whole number, ties to even, at any magnitude and
// independent of the floating-point rounding mode.
double RoundHalfEven(double AValue);

} // namespace zendrel
