#include "formats/css/CssProperties.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/css/CssSelector.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The receiver's value when set, else the other's when set.
template <class T>
void MergeValue(T& AResult, bool& AResultUse, const T& AValue, bool AUse, const T& AOtherValue,
                bool AOtherUse) {
  if (AUse) {
    AResult = AValue;
    AResultUse = true;
  } else if (AOtherUse) {
    AResult = AOtherValue;
    AResultUse = true;
  }
}

// AChange's settings of AObject as one change of it: each change stores
// its value in the document's cache and notifies the holder. The update
// closes also when an exception passes.
template <class T, class F>
void InOneChange(T& AObject, F&& AChange) {
  AObject.BeginUpdate();
  try {
    AChange();
  } catch (...) {
    AObject.EndUpdate();
    throw;
  }
  AObject.EndUpdate();
}

void CheckNotNegative(int32_t AValue, StringView AName) {
  if (AValue < 0)
    RaiseInvalidArgumentInt(AName, AValue);
}

} // namespace

int32_t CssPointsToModelUnits(const TdxDocumentModelUnitConverter& AConverter, double APoints) {
  // Lengths from files are unbounded: saturate rather than overflow.
  const double units = static_cast<double>(
      const_cast<TdxDocumentModelUnitConverter&>(AConverter)
          .PointsToModelUnitsF(static_cast<float>(std::clamp(APoints, -1e30, 1e30))));
  return TdxDocumentModelUnitConverter::ToInt(std::nearbyint(units));
}

// ---- List levels -----------------------------------------------------------

void TdxHtmlListLevelProperties::SetStart(int32_t AValue) {
  CheckNotNegative(AValue, u"Start");
  FStart = AValue;
  FUseStart = true;
}

void TdxHtmlListLevelProperties::SetLevelPositionIsOutside(bool AValue) {
  FLevelPositionIsOutside = AValue;
  FUseLevelPositionIsOutside = true;
}

void TdxHtmlListLevelProperties::SetFormat(TdxRichEditNumberingFormat AValue) {
  FFormat = AValue;
  FUseFormat = true;
}

void TdxHtmlListLevelProperties::SetBulletFontName(const String& AValue) {
  FBulletFontName = AValue;
  FUseBulletFontName = true;
}

std::unique_ptr<TdxHtmlListLevelProperties>
TdxHtmlListLevelProperties::MergeWith(const TdxHtmlListLevelProperties& AOther) const {
  auto result = std::make_unique<TdxHtmlListLevelProperties>();
  MergeValue(result->FStart, result->FUseStart, FStart, FUseStart, AOther.FStart, AOther.FUseStart);
  MergeValue(result->FFormat, result->FUseFormat, FFormat, FUseFormat, AOther.FFormat,
             AOther.FUseFormat);
  MergeValue(result->FLevelPositionIsOutside, result->FUseLevelPositionIsOutside,
             FLevelPositionIsOutside, FUseLevelPositionIsOutside, AOther.FLevelPositionIsOutside,
             AOther.FUseLevelPositionIsOutside);
  MergeValue(result->FBulletFontName, result->FUseBulletFontName, FBulletFontName,
             FUseBulletFontName, AOther.FBulletFontName, AOther.FUseBulletFontName);
  return result;
}

void TdxHtmlListLevelProperties::ApplyPropertiesToListLevel(IdxListLevel* ALevel) const {
  if (FUseBulletFontName)
    ALevel->CharacterProperties()->SetFontName(FBulletFontName);
  if (FUseFormat)
    ALevel->ListLevelProperties()->SetFormat(FFormat);
  if (FUseStart)
    ALevel->ListLevelProperties()->SetStart(FStart);
}

// ---- Borders -----------------------------------------------------------------

void TdxHtmlBorderProperty::Apply(TdxBorderBase* ABorder) const {
  if (!FUseWidth && !FUseColor && !FUseLineStyle)
    return;
  InOneChange(*ABorder, [&] {
    if (FUseWidth)
      ABorder->SetWidth(FWidth);
    if (FUseColor)
      ABorder->SetColor(FColor);
    if (FUseWidth && FWidth <= 0)
      ABorder->SetStyle(TdxBorderLineStyle::None);
    else if (FUseLineStyle)
      ABorder->SetStyle(FLineStyle);
  });
}

TdxHtmlBorderProperty TdxHtmlBorderProperty::MergeWith(const TdxHtmlBorderProperty& AOther) const {
  TdxHtmlBorderProperty result;
  MergeValue(result.FWidth, result.FUseWidth, FWidth, FUseWidth, AOther.FWidth, AOther.FUseWidth);
  MergeValue(result.FColor, result.FUseColor, FColor, FUseColor, AOther.FColor, AOther.FUseColor);
  MergeValue(result.FLineStyle, result.FUseLineStyle, FLineStyle, FUseLineStyle, AOther.FLineStyle,
             AOther.FUseLineStyle);
  return result;
}

TdxHtmlBordersProperties
TdxHtmlBordersProperties::MergeWith(const TdxHtmlBordersProperties& AOther) const {
  return {TopBorder.MergeWith(AOther.TopBorder), LeftBorder.MergeWith(AOther.LeftBorder),
          BottomBorder.MergeWith(AOther.BottomBorder), RightBorder.MergeWith(AOther.RightBorder)};
}

bool TdxHtmlBordersProperties::IsDefaultProperties() const {
  return TopBorder.IsDefaultProperties() && LeftBorder.IsDefaultProperties() &&
         BottomBorder.IsDefaultProperties() && RightBorder.IsDefaultProperties();
}

// ---- Tables and rows ------------------------------------------------------------

void TdxHtmlTableProperties::SetWidth(const TdxHtmlWidthUnit& AValue) {
  CheckNotNegative(AValue.Value, u"Width");
  FWidth = AValue;
  FUseWidth = true;
}

void TdxHtmlTableProperties::SetCellMargins(const TdxHtmlWidthUnit& AValue) {
  CheckNotNegative(AValue.Value, u"CellMargins");
  FCellMargins = AValue;
  FUseCellMargins = true;
}

void TdxHtmlTableProperties::SetCellSpacing(const TdxHtmlWidthUnit& AValue) {
  CheckNotNegative(AValue.Value, u"CellSpacing");
  FCellSpacing = AValue;
  FUseCellSpacing = true;
}

void TdxHtmlTableProperties::SetIndent(const TdxHtmlWidthUnit& AValue) {
  FIndent = AValue;
  FUseIndent = true;
}

void TdxHtmlTableProperties::SetBackgroundColor(TdxAlphaColor AValue) {
  FBackgroundColor = AValue;
  FUseBackgroundColor = true;
}

void TdxHtmlTableProperties::SetTableAlignment(TdxRichEditTableRowAlignment AValue) {
  FTableAlignment = AValue;
  FUseTableAlignment = true;
}

void TdxHtmlTableProperties::SetBorderCollapse(TdxBorderCollapse AValue) {
  FBorderCollapse = AValue;
  FUseBorderCollapse = true;
}

void TdxHtmlTableProperties::CopyFrom(const TdxHtmlTableProperties& ASource) {
  *this = ASource;
  FUseCellSpacing =
      ASource.FUseCellSpacing &&
      (ASource.FCellSpacing.Value > 0 || ASource.FCellSpacing.Type == TdxWidthUnitType::ModelUnits);
}

std::unique_ptr<TdxHtmlTableProperties>
TdxHtmlTableProperties::MergeWith(const TdxHtmlTableProperties& AOther) const {
  auto result = std::make_unique<TdxHtmlTableProperties>();
  TdxHtmlTableProperties& r = *result;
  MergeValue(r.FWidth, r.FUseWidth, FWidth, FUseWidth, AOther.FWidth, AOther.FUseWidth);
  MergeValue(r.FCellMargins, r.FUseCellMargins, FCellMargins, FUseCellMargins, AOther.FCellMargins,
             AOther.FUseCellMargins);
  MergeValue(r.FCellSpacing, r.FUseCellSpacing, FCellSpacing, FUseCellSpacing, AOther.FCellSpacing,
             AOther.FUseCellSpacing);
  MergeValue(r.FBorderCollapse, r.FUseBorderCollapse, FBorderCollapse, FUseBorderCollapse,
             AOther.FBorderCollapse, AOther.FUseBorderCollapse);
  MergeValue(r.FBackgroundColor, r.FUseBackgroundColor, FBackgroundColor, FUseBackgroundColor,
             AOther.FBackgroundColor, AOther.FUseBackgroundColor);
  MergeValue(r.FTableAlignment, r.FUseTableAlignment, FTableAlignment, FUseTableAlignment,
             AOther.FTableAlignment, AOther.FUseTableAlignment);
  MergeValue(r.FIndent, r.FUseIndent, FIndent, FUseIndent, AOther.FIndent, AOther.FUseIndent);
  r.FBordersProperties = FBordersProperties.MergeWith(AOther.FBordersProperties);
  r.FSetInnerBorders = FSetInnerBorders || AOther.FSetInnerBorders;
  return result;
}

bool TdxHtmlTableProperties::IsDefaultProperties() const {
  return !FUseWidth && !FUseCellMargins && !FUseCellSpacing && !FUseTableAlignment && !FUseIndent &&
         !FUseBorderCollapse && FBordersProperties.IsDefaultProperties();
}

namespace {

void SetWidthUnit(TdxWidthUnit* ATarget, const TdxHtmlWidthUnit& AValue) {
  InOneChange(*ATarget, [&] {
    ATarget->SetType(AValue.Type);
    ATarget->SetValue(AValue.Value);
  });
}

} // namespace

void TdxHtmlTableProperties::ApplyPropertiesToTable(TdxTableProperties* ATableProperties) const {
  SetWidthUnit(ATableProperties->PreferredWidth(),
               FUseWidth ? FWidth : TdxHtmlWidthUnit{TdxWidthUnitType::Auto, 0});
  if (FUseCellMargins) {
    TdxCellMargins* margins = ATableProperties->CellMargins();
    for (TdxWidthUnit* margin :
         {static_cast<TdxWidthUnit*>(margins->Top()), static_cast<TdxWidthUnit*>(margins->Left()),
          static_cast<TdxWidthUnit*>(margins->Right()),
          static_cast<TdxWidthUnit*>(margins->Bottom())})
      SetWidthUnit(margin, FCellMargins);
  }
  if (FUseCellSpacing && !(FUseBorderCollapse && FBorderCollapse == TdxBorderCollapse::Collapse))
    SetWidthUnit(ATableProperties->CellSpacing(), FCellSpacing);
  TdxTableBorders* borders = ATableProperties->Borders();
  FBordersProperties.TopBorder.Apply(borders->TopBorder());
  FBordersProperties.LeftBorder.Apply(borders->LeftBorder());
  FBordersProperties.RightBorder.Apply(borders->RightBorder());
  FBordersProperties.BottomBorder.Apply(borders->BottomBorder());
  FBordersProperties.LeftBorder.Apply(borders->InsideVerticalBorder());
  FBordersProperties.TopBorder.Apply(borders->InsideHorizontalBorder());
  if (FUseBackgroundColor)
    ATableProperties->SetBackgroundColor(FBackgroundColor);
  if (!FSetInnerBorders)
    for (TdxBorderBase* inside :
         {borders->InsideVerticalBorder(), borders->InsideHorizontalBorder()})
      InOneChange(*inside, [&] {
        inside->SetWidth(0);
        inside->SetStyle(TdxBorderLineStyle::None);
      });
  if (FUseTableAlignment)
    ATableProperties->SetTableAlignment(FTableAlignment);
  if (FUseIndent)
    SetWidthUnit(ATableProperties->TableIndent(), FIndent);
}

void TdxHtmlTableProperties::ApplyBackgroundColorToCell(
    TdxTableCellProperties* ACellProperties) const {
  if (FUseBackgroundColor)
    ACellProperties->SetBackgroundColor(FBackgroundColor);
}

void TdxHtmlTableProperties::ApplyPropertiesToCharacter(
    TdxCharacterFormattingBase* ACharacterFormatting) const {
  if (FUseBackgroundColor)
    ACharacterFormatting->SetBackColor(FBackgroundColor);
}

void TdxHtmlTableRowProperties::ApplyPropertiesToRow(TdxTableRowProperties* ARowProperties) const {
  if (!FUseHeight)
    return;
  TdxRowHeight* height = ARowProperties->Height();
  InOneChange(*height, [&] {
    height->SetType(FHeight.Type);
    height->SetValue(FHeight.Value);
  });
}

void TdxHtmlTableRowProperties::ApplyBackgroundColorToCell(
    TdxTableCellProperties* ACellProperties) const {
  if (FUseBackgroundColor)
    ACellProperties->SetBackgroundColor(FBackgroundColor);
}

void TdxHtmlTableRowProperties::ApplyVerticalAlignmentToCell(
    TdxTableCellProperties* ACellProperties) const {
  if (FUseVerticalAlignment)
    ACellProperties->SetVerticalAlignment(FVerticalAlignment);
}

void TdxHtmlTableRowProperties::ApplyPropertiesToCharacter(
    TdxCharacterFormattingBase* ACharacterFormatting) const {
  if (FUseBackgroundColor)
    ACharacterFormatting->SetBackColor(FBackgroundColor);
}

void TdxHtmlTableRowProperties::SetHeight(const TdxHtmlHeightUnit& AValue) {
  CheckNotNegative(AValue.Value, u"Height");
  FHeight = AValue;
  FUseHeight = true;
}

void TdxHtmlTableRowProperties::SetBackgroundColor(TdxAlphaColor AValue) {
  FBackgroundColor = AValue;
  FUseBackgroundColor = true;
}

void TdxHtmlTableRowProperties::SetVerticalAlignment(TdxVerticalAlignment AValue) {
  FVerticalAlignment = AValue;
  FUseVerticalAlignment = true;
}

std::unique_ptr<TdxHtmlTableRowProperties>
TdxHtmlTableRowProperties::MergeWith(const TdxHtmlTableRowProperties& AOther) const {
  auto result = std::make_unique<TdxHtmlTableRowProperties>();
  TdxHtmlTableRowProperties& r = *result;
  MergeValue(r.FHeight, r.FUseHeight, FHeight, FUseHeight, AOther.FHeight, AOther.FUseHeight);
  MergeValue(r.FBackgroundColor, r.FUseBackgroundColor, FBackgroundColor, FUseBackgroundColor,
             AOther.FBackgroundColor, AOther.FUseBackgroundColor);
  MergeValue(r.FVerticalAlignment, r.FUseVerticalAlignment, FVerticalAlignment,
             FUseVerticalAlignment, AOther.FVerticalAlignment, AOther.FUseVerticalAlignment);
  return result;
}

// ---- Images ------------------------------------------------------------------------

void TdxHtmlImageProperties::SetWidth(const TdxHtmlWidthUnit& AValue) {
  CheckNotNegative(AValue.Value, u"Width");
  FWidth = AValue;
  FUseWidth = true;
}

void TdxHtmlImageProperties::SetHeight(const TdxHtmlWidthUnit& AValue) {
  CheckNotNegative(AValue.Value, u"Height");
  FHeight = AValue;
  FUseHeight = true;
}

std::unique_ptr<TdxHtmlImageProperties>
TdxHtmlImageProperties::MergeWith(const TdxHtmlImageProperties& AOther) const {
  auto result = std::make_unique<TdxHtmlImageProperties>();
  TdxHtmlImageProperties& r = *result;
  MergeValue(r.FWidth, r.FUseWidth, FWidth, FUseWidth, AOther.FWidth, AOther.FUseWidth);
  MergeValue(r.FHeight, r.FUseHeight, FHeight, FUseHeight, AOther.FHeight, AOther.FUseHeight);
  MergeValue(r.FCssFloat, r.FUseCssFloat, FCssFloat, FUseCssFloat, AOther.FCssFloat,
             AOther.FUseCssFloat);
  r.FAlignment = FAlignment;
  return result;
}

// ---- Relative lengths ----------------------------------------------------------------

bool TdxRelativeProperties::IsRelative(StringView AUnit) {
  return AUnit == u"em" || AUnit == u"rem" || AUnit == u"ex" || AUnit == u"%";
}

void TdxRelativeProperties::SetUnit(String TdxRelativeProperties::*AField, const String& AUnit) {
  this->*AField = AUnit;
  if (!FHasRelativeProperties && IsRelative(AUnit))
    FHasRelativeProperties = true;
}

void TdxRelativeProperties::Clear() {
  *this = {};
}

bool TdxRelativeProperties::IsDefaultProperties() const {
  for (const String* unit :
       {&FUnitRelativeFontSize, &FUnitRelativeFirstLineIndent, &FUnitRelativeLeftIndent,
        &FUnitRelativeRightIndent, &FUnitRelativeLineSpacing, &FUnitRelativeSpacingAfter,
        &FUnitRelativeSpacingBefore, &FUnitRelativeWidth, &FUnitRelativeHeight})
    if (!unit->empty())
      return false;
  return true;
}

// ---- Lengths --------------------------------------------------------------------------

TdxLengthValueParser::TdxLengthValueParser(StringView AText)
    : TdxLengthValueParser(AText, TdxCustomDocumentModel::GetDpi()) {}

TdxLengthValueParser::TdxLengthValueParser(StringView AText, float ADpi)
    : FLengthValue(AText), FDpi(ADpi) {
  Parse();
}

TdxCssUnitKind TdxLengthValueParser::GetUnitType(StringView AText) {
  const String unit = UpperCase(Trim(AText));
  const struct {
    const char16_t* Name;
    TdxCssUnitKind Kind;
  } units[] = {{u"EM", TdxCssUnitKind::EM}, {u"EX", TdxCssUnitKind::EX},
               {u"PT", TdxCssUnitKind::PT}, {u"PC", TdxCssUnitKind::PC},
               {u"PX", TdxCssUnitKind::PX}, {u"IN", TdxCssUnitKind::IN},
               {u"CM", TdxCssUnitKind::CM}, {u"MM", TdxCssUnitKind::MM}};
  for (const auto& entry : units)
    if (unit == entry.Name)
      return entry.Kind;
  return TdxCssUnitKind::None;
}

void TdxLengthValueParser::Parse() {
  if (FLengthValue.empty())
    return;
  FValueInfo = TdxStringValueParser::TryParse(FLengthValue);
  // A word without digits ("auto") has no number, though an empty number
  // text converts.
  if (Trim(TdxStringValueParser::SplitUnitFromValue(FLengthValue).Value).empty()) {
    FValueInfo.FIsValidNumber = false;
    FValueInfo.FValue = 0;
  }
  if (FValueInfo.FUnit.empty() && FValueInfo.FValue == 0 && !FValueInfo.FIsValidNumber)
    return;
  if (!FValueInfo.FIsValidNumber) {
    // "auto" and other words: read, with no number.
    FSuccess = true;
    return;
  }
  const double value = FValueInfo.FValue;
  const String unit = UpperCase(FValueInfo.FUnit);
  double points = value;
  if (EndsWith(unit, u"%")) {
    FRelativeUnit = u"%";
  } else if (unit.size() < 2) {
    points = value;
  } else if (StartsWith(unit, u"REM")) {
    points = value * 100;
    FRelativeUnit = u"rem";
  } else {
    switch (GetUnitType(unit.substr(0, 2))) {
    case TdxCssUnitKind::EM:
      points = value * 100;
      FRelativeUnit = u"em";
      break;
    case TdxCssUnitKind::EX:
      points = value * 100 / 2;
      FRelativeUnit = u"ex";
      break;
    case TdxCssUnitKind::PC:
      points = value * 12;
      break;
    case TdxCssUnitKind::PX:
      points = FDpi == 0 ? 0 : value * 72 / FDpi;
      break;
    case TdxCssUnitKind::IN:
      points = value * 72;
      break;
    case TdxCssUnitKind::CM:
      points = (value * 10) * 72 / 25.4;
      break;
    case TdxCssUnitKind::MM:
      points = value * 72 / 25.4;
      break;
    default:
      break;
    }
  }
  FPointsValue = static_cast<float>(points);
  FIsRelativeUnit = TdxRelativeProperties::IsRelative(FRelativeUnit);
  FSuccess = true;
}

// ---- The bundle ---------------------------------------------------------------------------

TdxCssProperties::TdxCssProperties(TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable), FUnitConverter(APieceTable->DocumentModel()->UnitConverter()),
      FParagraphProperties(APieceTable->DocumentModel()->CreateEmptyParagraphFormatting()) {
  ResetCharacterFormatting();
}

TdxCssProperties::TdxCssProperties(TdxPieceTable* APieceTable, TResetState)
    : TdxCssProperties(APieceTable) {
  FCellPropertiesFromDefaults = true;
}

TdxCssProperties::~TdxCssProperties() = default;

void TdxCssProperties::ResetCharacterFormatting() {
  // A base for sizes and fonts that counts as nothing set.
  FCharacterProperties = FPieceTable->DocumentModel()->CreateEmptyCharacterFormatting();
  FCharacterProperties->BeginUpdate();
  FCharacterProperties->SetFontName(u"Times New Roman");
  FCharacterProperties->SetDoubleFontSize(24);
  FCharacterProperties->ResetUse(TdxCharacterFormattingOptions::AllOptions().Value());
  FCharacterProperties->EndUpdate();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxCssProperties::CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) {
  return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
}

TdxTableCellProperties* TdxCssProperties::CellProperties() {
  if (!FCellProperties) {
    FCellProperties = std::make_unique<TdxTableCellProperties>(FPieceTable, this);
    if (FCellPropertiesFromDefaults)
      FCellProperties->Reset();
    for (int32_t level = 0; level < FUpdateLevel; ++level)
      FCellProperties->BeginUpdate();
    if (FPendingCellBackgroundColor) {
      FCellProperties->SetBackgroundColor(*FPendingCellBackgroundColor);
      FPendingCellBackgroundColor.reset();
    }
  }
  return FCellProperties.get();
}

const TdxTableCellProperties* TdxCssProperties::FindCellProperties() {
  return FPendingCellBackgroundColor ? CellProperties() : FCellProperties.get();
}

void TdxCssProperties::SetCellBackgroundColor(TdxAlphaColor AValue) {
  if (FCellProperties)
    FCellProperties->SetBackgroundColor(AValue);
  else
    FPendingCellBackgroundColor = AValue;
}

std::map<String, String>& TdxCssProperties::RawProperties() {
  if (!FRawProperties)
    FRawProperties = std::make_unique<std::map<String, String>>();
  return *FRawProperties;
}

void TdxCssProperties::Reset() {
  ResetCharacterFormatting();
  FParagraphProperties = FPieceTable->DocumentModel()->CreateEmptyParagraphFormatting();
  FListLevelProperties = {};
  FTableProperties = {};
  FRowProperties = {};
  FBordersProperties = {};
  FImageProperties = {};
  // Made again from the defaults when a declaration needs them.
  FCellProperties.reset();
  FCellPropertiesFromDefaults = true;
  FPendingCellBackgroundColor.reset();
  FRelativeProperties.Clear();
  FCssFloat = TdxHtmlCssFloat::NotSet;
  FRawProperties.reset();
  FTabs.clear();
}

void TdxCssProperties::CopyFrom(const TdxCssProperties& AOther) {
  FCharacterProperties->CopyFrom(AOther.FCharacterProperties.get());
  FParagraphProperties->CopyFrom(AOther.FParagraphProperties.get());
  FListLevelProperties = AOther.FListLevelProperties;
  FTableProperties.CopyFrom(AOther.FTableProperties);
  FRowProperties = AOther.FRowProperties;
  if (AOther.FCellProperties) {
    CellProperties()->CopyFrom(*AOther.FCellProperties);
  } else {
    // Untouched there: made here as they would be made there.
    FCellProperties.reset();
    FCellPropertiesFromDefaults = AOther.FCellPropertiesFromDefaults;
    FPendingCellBackgroundColor = AOther.FPendingCellBackgroundColor;
  }
  FRelativeProperties = AOther.FRelativeProperties;
  FBordersProperties = AOther.FBordersProperties;
  FImageProperties = AOther.FImageProperties;
  FCssFloat = AOther.FCssFloat;
  FTabs = AOther.FTabs;
  if (AOther.FRawProperties) {
    for (const auto& [name, value] : *AOther.FRawProperties)
      RawProperties()[name] = value;
  } else {
    FRawProperties.reset();
  }
}

bool TdxCssProperties::IsDefaultProperties() const {
  return FCharacterProperties->Options() == TdxCharacterFormattingOptions() &&
         FParagraphProperties->Options() == TdxParagraphFormattingOptions() &&
         FListLevelProperties.IsDefaultProperties() && FTableProperties.IsDefaultProperties() &&
         FRowProperties.IsDefaultProperties() && FBordersProperties.IsDefaultProperties() &&
         FImageProperties.IsDefaultProperties() && FRelativeProperties.IsDefaultProperties() &&
         !FRawProperties && FCssFloat == TdxHtmlCssFloat::NotSet &&
         (!FCellProperties || FCellProperties->UseValue() == 0) && !FPendingCellBackgroundColor &&
         FTabs.empty();
}

void TdxCssProperties::BeginUpdate() {
  FCharacterProperties->BeginUpdate();
  FParagraphProperties->BeginUpdate();
  if (FCellProperties)
    FCellProperties->BeginUpdate();
  ++FUpdateLevel;
}

void TdxCssProperties::EndUpdate() {
  --FUpdateLevel;
  if (FCellProperties)
    FCellProperties->EndUpdate();
  FParagraphProperties->EndUpdate();
  FCharacterProperties->EndUpdate();
}

// ---- CSS elements ---------------------------------------------------------------------------

TdxCssElement::TdxCssElement(TdxPieceTable* APieceTable, int32_t AIndex)
    : FIndex(AIndex), FSelector(std::make_unique<TdxSelector>()),
      FProperties(std::make_unique<TdxCssProperties>(APieceTable)) {}

TdxCssElement::TdxCssElement(int32_t AIndex, std::unique_ptr<TdxCssProperties> AProperties)
    : FIndex(AIndex), FSelector(std::make_unique<TdxSelector>()),
      FProperties(std::move(AProperties)) {}

TdxCssElement::~TdxCssElement() = default;

void TdxCssElement::SetSelector(std::unique_ptr<TdxSelector> AValue) {
  FSelector = std::move(AValue);
}

} // namespace zendrel
