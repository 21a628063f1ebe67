/*
 * Reads the style declarations of a VML shape into fields, most of them in model units.
 * Construction gives the fields their defaults and builds a table from property name to handler;
 * the inherited parser gets that table through GetCssKeywordTable, and a handler parses the first
 * value of its declaration and stores the result. A length, distance or rotation that yields
 * nothing leaves its field as it was, whereas percentages and keywords fall back to a fixed value.
 * The FUse flags record that an optional property was met, because the value alone cannot tell
 * that.
 */
#include "formats/docx/InlinePictureCssParser.h"

#include <cmath>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/TextDirection.h"
#include "engine/model/DocumentModel.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TParser = TdxInlinePictureCssParser;

// A length the CSS reader takes (px without unit), or nothing for a unit it
// does not know or a number out of its range: such a declaration is
// ignored rather than ending the load.
std::optional<TdxUnit> ParseLength(const String& AText, float AMin = -32768.0f,
                                   float AMax = 32767.0f) {
  const TdxValueInfo info = TdxStringValueParser::TryParse(AText);
  // Text without a valid number gives the default unit rather than nothing, so the caller still
  // overwrites its field. Only a number that was read but cannot be used gives nothing.
  if (!info.FIsValidNumber)
    return TdxUnit();
  // The test is negated so that a NaN, for which both comparisons are false, is refused as well.
  if (!(info.FValue >= AMin && info.FValue <= AMax))
    return std::nullopt;
  try {
    return TdxUnit(info.FValue, TdxStringUnitValueParser::GetTypeFromString(info.FUnit), AMin,
                   AMax);
  } catch (const EdxRichEditException&) {
    return std::nullopt;
  }
}

std::optional<TdxRotationUnit> ParseRotation(const String& AText) {
  // Rotations need a far wider range than lengths: VML fixed degrees are 65536ths of a degree, so
  // 45 degrees is 2949120, well past the 32767 that ParseLength accepts by default.
  constexpr float Bound = 2147483648.0f;
  const TdxValueInfo info = TdxStringValueParser::TryParse(AText);
  if (!info.FIsValidNumber)
    return TdxRotationUnit();
  if (!(info.FValue >= -Bound && info.FValue <= Bound))
    return std::nullopt;
  try {
    return TdxRotationUnit(info.FValue,
                           TdxStringUnitValueParser::GetRotationUnitTypeFromString(info.FUnit),
                           -Bound, Bound);
  } catch (const EdxRichEditException&) {
    return std::nullopt;
  }
}

TdxCssUnitConverter CssUnits(TdxCssProperties& AProperties) {
  return TdxCssUnitConverter(AProperties.UnitConverter());
}

// The length in a context whose percentages refer to AReference (model
// units).
std::optional<int32_t> SizeValue(TdxCssProperties& AProperties, const String& AText,
                                 int32_t AReference) {
  const std::optional<TdxUnit> unit = ParseLength(AText);
  if (!unit)
    return std::nullopt;
  TdxCssConversionParameters context;
  // The reference goes into the context in whole points, not in model units; the fraction is cut
  // off, so a picture 100.7 points wide is measured as 100.
  context.ReferenceSize = TdxDocumentModelUnitConverter::ToInt(
      std::trunc(AProperties.UnitConverter()->ModelUnitsToPointsF(static_cast<float>(AReference))));
  return CssUnits(AProperties).ToModelUnitsInContext(*unit, context);
}

std::optional<int32_t> LengthValue(TdxCssProperties& AProperties, const String& AText) {
  const std::optional<TdxUnit> unit = ParseLength(AText);
  if (!unit)
    return std::nullopt;
  return CssUnits(AProperties).ToModelUnits(*unit);
}

// A bare integer is EMU; anything else a length.
std::optional<int32_t> DistanceValue(TdxCssProperties& AProperties, const String& AText) {
  const String text = Trim(AText);
  int32_t emu = 0;
  constexpr TdxNumberStyles SignOnly{TdxNumberStyle::AllowLeadingSign};
  // Only a sign and digits pass here, which is why the text is trimmed first. "114300" is taken as
  // EMU (an eighth of an inch), while "9pt" or "1.5" fails this parse and goes on to LengthValue.
  if (TryParseIntegerWithStyles(text, SignOnly, emu))
    return AProperties.UnitConverter()->EmuToModelUnits(emu);
  return LengthValue(AProperties, text);
}

// Thousandths of a percent: "40%" or tenths of a percent ("400").
int32_t PercentageValue(const String& AText) {
  const String text = Trim(AText);
  // Both spellings end in the same scale: "40%" gives 40 * 1000 = 40000 and "400" gives 400 * 100
  // = 40000. Text that does not parse counts as 100000, the full size.
  if (!text.empty() && text.back() == u'%') {
    double value = 0;
    if (!TryParseDouble(text.substr(0, text.size() - 1), TdxNumberStyles{}, value) ||
        !std::isfinite(value))
      return 100000;
    return TdxDocumentModelUnitConverter::ToInt(std::trunc(value * 1000));
  }
  int32_t value = 0;
  if (!TryParseIntegerWithStyles(text, TdxNumberStyles{TdxNumberStyle::AllowLeadingSign}, value))
    return 100000;
  // Multiplied as a double because the product can leave the 32-bit range: 30000000 * 100 is
  // already too large for an int32_t.
  return TdxDocumentModelUnitConverter::ToInt(static_cast<double>(value) * 100);
}

} // namespace

// FSize starts as the original size, so a style without width or height keeps the picture's own
// dimensions, and one with only a width changes only that side.
TdxInlinePictureCssParser::TdxInlinePictureCssParser(TdxDocumentModel* ADocumentModel,
                                                     TSize AOriginalSize)
    : TdxCustomCssParser(ADocumentModel), FOriginalSize(AOriginalSize), FSize(AOriginalSize),
      FHorizontalPositionAlignment(TdxRichEditShapeHorizontalAlignment::None),
      FVerticalPositionAlignment(TdxRichEditShapeVerticalAlignment::None),
      FTextBoxVerticalAlignment(TdxVerticalAlignment::Top),
      FFromWidth(TdxDrawingObjectRelativeFromHorizontal::Page),
      FFromHeight(TdxDrawingObjectRelativeFromVertical::Page) {
  // 180 twips are an eighth of an inch. Only the left and right distances start with it; top and
  // bottom start at 0.
  const int32_t distance = ADocumentModel->UnitConverter()->TwipsToModelUnits(180);
  FLeftDistance = distance;
  FRightDistance = distance;
  CreateCssKeywordTable();
}

TdxInlinePictureCssParser::~TdxInlinePictureCssParser() = default;

// Called once, from the constructor. The handlers write straight into the fields, so when a
// property is handled twice the later usable value replaces the earlier one.
void TdxInlinePictureCssParser::CreateCssKeywordTable() {
  TdxCssKeywordTranslatorTable& t = FCssKeywordTable;
  // Each handler reads the first value only.
  auto add = [&](StringView AName, void (*AHandler)(TParser&, TdxCssProperties&, const String&)) {
    // The stored function holds this parser's address and hands it to the handler, which captures
    // nothing itself and can therefore be a plain function pointer. The value list must not be
    // empty, since front() is taken without a test.
    t.Add(AName,
          [this, AHandler](TdxCssProperties& AProperties, const std::vector<String>& AValues) {
            AHandler(*this, AProperties, AValues.front());
          });
  };
  // A percentage refers to FOriginalSize and not to FSize, so the result does not depend on an
  // earlier width declaration.
  add(u"width", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = SizeValue(A, V, P.FOriginalSize.cx))
      P.FSize.cx = *value;
  });
  add(u"height", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = SizeValue(A, V, P.FOriginalSize.cy))
      P.FSize.cy = *value;
  });
  // Z-orders run far beyond the default length range; without the wider bounds a z-index of
  // 251658240 would be dropped and FZOrder would stay as it was. Only the number is used, not its
  // unit.
  add(u"z-index", [](TParser& P, TdxCssProperties&, const String& V) {
    if (const auto unit = ParseLength(V, -2147483648.0f, 2147483648.0f))
      P.FZOrder = TdxDocumentModelUnitConverter::ToInt(std::trunc(double(unit->Value())));
  });
  add(u"mso-wrap-distance-top", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = DistanceValue(A, V))
      P.FTopDistance = *value;
  });
  add(u"mso-wrap-distance-left", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = DistanceValue(A, V))
      P.FLeftDistance = *value;
  });
  add(u"mso-wrap-distance-right", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = DistanceValue(A, V))
      P.FRightDistance = *value;
  });
  add(u"mso-wrap-distance-bottom", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = DistanceValue(A, V))
      P.FBottomDistance = *value;
  });
  add(u"margin-left", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = LengthValue(A, V))
      P.FOffset.X = *value;
  });
  add(u"margin-top", [](TParser& P, TdxCssProperties& A, const String& V) {
    if (const auto value = LengthValue(A, V))
      P.FOffset.Y = *value;
  });
  add(u"mso-position-horizontal", [](TParser& P, TdxCssProperties&, const String& V) {
    P.FHorizontalPositionAlignment = ShapeHorizontalAlignmentTable().GetKeyByStringDef(
        V, TdxRichEditShapeHorizontalAlignment::None);
  });
  add(u"mso-position-vertical", [](TParser& P, TdxCssProperties&, const String& V) {
    P.FVerticalPositionAlignment =
        ShapeVerticalAlignmentTable().GetKeyByStringDef(V, TdxRichEditShapeVerticalAlignment::None);
  });
  // The two relative-position keywords are kept as text; no table is consulted here, so an unknown
  // word reaches the reader of the field unchanged.
  add(u"mso-position-vertical-relative",
      [](TParser& P, TdxCssProperties&, const String& V) { P.FVerticalPositionType = V; });
  add(u"mso-position-horizontal-relative",
      [](TParser& P, TdxCssProperties&, const String& V) { P.FHorizontalPositionType = V; });
  add(u"v-text-anchor", [](TParser& P, TdxCssProperties&, const String& V) {
    P.FTextBoxVerticalAlignment =
        TextBoxVerticalAlignmentTable().GetKeyByStringDef(V, TdxVerticalAlignment::Top);
  });
  add(u"mso-wrap-style", [](TParser& P, TdxCssProperties&, const String& V) {
    // The comparison is exact and case-sensitive. With any other value FWrapText is false but
    // FUseWrapText is still set, which separates "do not wrap" from a style that says nothing.
    P.FWrapText = V == u"square";
    P.FUseWrapText = true;
  });
  add(u"rotation", [](TParser& P, TdxCssProperties& A, const String& V) {
    const auto rotation = ParseRotation(V);
    // Leaves before the flag is set, so an unusable angle does not count as a rotation.
    if (!rotation)
      return;
    P.FUseRotation = true;
    P.FRotation = rotation->Type() == TdxUnitType::FixedDegree
                      ? CssUnits(A).FixedDegreesToModelUnits(*rotation)
                      : CssUnits(A).DegreesToModelUnits(*rotation);
  });
  // Either the percentage or the relative-from property sets the flag. With the percentage alone,
  // FFromWidth keeps the page as its reference.
  add(u"mso-width-percent", [](TParser& P, TdxCssProperties&, const String& V) {
    P.FWidthPercent = PercentageValue(V);
    P.FUseRelativeWidth = true;
  });
  add(u"mso-height-percent", [](TParser& P, TdxCssProperties&, const String& V) {
    P.FHeightPercent = PercentageValue(V);
    P.FUseRelativeHeight = true;
  });
  // An unknown keyword selects the margin, although the field starts as the page: a missing
  // declaration and an unrecognised one give different references. The height handler follows the
  // same rule.
  add(u"mso-width-relative", [](TParser& P, TdxCssProperties&, const String& V) {
    P.FFromWidth = VmlRelativeSizeHorizontalTable().GetKeyByStringDef(
        V, TdxDrawingObjectRelativeFromHorizontal::Margin);
    P.FUseRelativeWidth = true;
  });
  add(u"mso-height-relative", [](TParser& P, TdxCssProperties&, const String& V) {
    P.FFromHeight = VmlRelativeSizeVerticalTable().GetKeyByStringDef(
        V, TdxDrawingObjectRelativeFromVertical::Margin);
    P.FUseRelativeHeight = true;
  });
}

} // namespace zendrel
