#include "engine/api/TableApi.h"

#include "engine/api/ApiValues.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/base/TextDirection.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

using TTableOption = TdxRichEditUsedTableFormattingOption;
using TCellOption = TdxRichEditUsedTableCellFormattingOption;

// The model flags of each API flag, in the API's order.
constexpr int32_t TableApiModelFlags[] = {
    0x1,   0x2,    0x4,    0x8,    0x10,    0x20,    0x40,    0x80,    0x100,    0x200,
    0x400, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x7E000};
constexpr int32_t CellApiModelFlags[] = {0x1,     0x4,     0x10,    0x20,    0x40,   0x80,
                                         0x200,   0x1000,  0x2000,  0x4000,  0x8000, 0x10000,
                                         0x20000, 0x40000, 0x80000, 0x100000};

template <class TMask, size_t N>
int32_t MapApiMask(TMask AMask, const int32_t (&AFlags)[N]) {
  int32_t result = 0;
  for (size_t i = 0; i < N; ++i)
    if ((AMask.Bits() >> i) & 1u)
      result |= AFlags[i];
  return result;
}

// Border styles pass between the API and the model by number: the API
// names the model's first ones.
static_assert(static_cast<int>(TdxRichEditTableBorderLineStyle::Inset) ==
              static_cast<int>(TdxBorderLineStyle::Inset));

[[noreturn]] void RaiseCannotResetDefaults() {
  RaiseInvalidOperation(GetResString(sdxRichEditExceptionCantResetDefaultProperties));
}

} // namespace

int32_t TdxNativeProperties::ApiMaskToModelMask(TdxRichEditTablePropertiesMask AMask) {
  return MapApiMask(AMask, TableApiModelFlags);
}

int32_t TdxNativeProperties::ApiMaskToModelMask(TdxRichEditTableCellPropertiesMask AMask) {
  return MapApiMask(AMask, CellApiModelFlags);
}

IntfPtr<IdxRichEditTablePropertiesBase>
TdxNativeProperties::GetDefaultTableProperties(TdxNativeSubDocument* ADocument,
                                               TdxTableProperties* AProperties) {
  return IntfPtr<IdxRichEditTablePropertiesBase>(
      new TdxNativeDefaultTableProperties(ADocument, AProperties));
}

// ---- Borders ----------------------------------------------------------------------------

TdxNativeStyleBorder::TdxNativeStyleBorder(TdxNativeSubDocument* ADocument, TdxBorderBase* ABorder)
    : FDocument(ADocument), FBorder(ABorder) {}

TdxAlphaColor TdxNativeStyleBorder::LineColor() {
  return FBorder->Color();
}

TdxRichEditTableBorderLineStyle TdxNativeStyleBorder::LineStyle() {
  return static_cast<TdxRichEditTableBorderLineStyle>(FBorder->Style());
}

float TdxNativeStyleBorder::LineThickness() {
  return FDocument->DocumentModel()->UnitConverter()->ModelUnitsToPointsF(
      static_cast<float>(FBorder->Width()));
}

void TdxNativeStyleBorder::SetLineColor(TdxAlphaColor AValue) {
  FBorder->SetColor(AValue);
}

void TdxNativeStyleBorder::SetLineStyle(TdxRichEditTableBorderLineStyle AValue) {
  FBorder->SetStyle(static_cast<TdxBorderLineStyle>(AValue));
}

void TdxNativeStyleBorder::SetLineThickness(float AValue) {
  float points = CheckApiValue(AValue, u"Width");
  FBorder->SetWidth(RoundApiValue(
      FDocument->DocumentModel()->UnitConverter()->PointsToModelUnitsF(points), u"Width"));
}

IntfPtr<IdxRichEditTableBorder>
TdxNativeStyleTableBorders::Border(IntfPtr<IdxRichEditTableBorder>& ABorder,
                                   TdxBorderBase* AModelBorder) {
  if (!ABorder)
    ABorder = IntfPtr<IdxRichEditTableBorder>(new TdxNativeStyleBorder(FDocument, AModelBorder));
  return ABorder;
}

IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::Bottom() {
  return Border(FBottom, FBorders->BottomBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::InsideHorizontalBorder() {
  return Border(FInsideHorizontalBorder, FBorders->InsideHorizontalBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::InsideVerticalBorder() {
  return Border(FInsideVerticalBorder, FBorders->InsideVerticalBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::Left() {
  return Border(FLeft, FBorders->LeftBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::Right() {
  return Border(FRight, FBorders->RightBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::Top() {
  return Border(FTop, FBorders->TopBorder());
}

IntfPtr<IdxRichEditTableCellBorder>
TdxNativeStyleTableCellBorders::Border(IntfPtr<IdxRichEditTableCellBorder>& ABorder,
                                       TdxBorderBase* AModelBorder) {
  if (!ABorder)
    ABorder =
        IntfPtr<IdxRichEditTableCellBorder>(new TdxNativeStyleBorder(FDocument, AModelBorder));
  return ABorder;
}

IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::Bottom() {
  return Border(FBottom, FBorders->BottomBorder());
}
IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::Left() {
  return Border(FLeft, FBorders->LeftBorder());
}
IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::Right() {
  return Border(FRight, FBorders->RightBorder());
}
IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::Top() {
  return Border(FTop, FBorders->TopBorder());
}

// ---- Table properties -----------------------------------------------------------------

TdxNativeStyleTableProperties::TdxNativeStyleTableProperties(TdxNativeSubDocument* ADocument,
                                                             TdxTableProperties* AProperties)
    : FDocument(ADocument), FProperties(AProperties) {
  if (!AProperties)
    RaiseArgumentNil(u"AProperties");
}

std::optional<float> TdxNativeStyleTableProperties::Margin(TdxMarginUnitBase* AMargin,
                                                           bool AUsed) const {
  return AUsed ? std::optional<float>(FDocument->ModelUnitsToUnits(AMargin->Value()))
               : std::nullopt;
}

void TdxNativeStyleTableProperties::SetMargin(TdxMarginUnitBase* AMargin,
                                              std::optional<float> AValue, TTableOption AOption,
                                              StringView AName) {
  if (!AValue)
    ResetOption(AOption);
  else
    FDocument->SetWidthUnitFixedValue(*AMargin, *AValue, AName);
}

void TdxNativeStyleTableProperties::ResetOption(TTableOption AOption) {
  Reset(TdxRichEditTablePropertiesMask{AOption});
}

std::optional<float> TdxNativeStyleTableProperties::BottomPadding() {
  return Margin(FProperties->CellMargins()->Bottom(), FProperties->UseBottomMargin());
}
std::optional<float> TdxNativeStyleTableProperties::LeftPadding() {
  return Margin(FProperties->CellMargins()->Left(), FProperties->UseLeftMargin());
}
std::optional<float> TdxNativeStyleTableProperties::RightPadding() {
  return Margin(FProperties->CellMargins()->Right(), FProperties->UseRightMargin());
}
std::optional<float> TdxNativeStyleTableProperties::TopPadding() {
  return Margin(FProperties->CellMargins()->Top(), FProperties->UseTopMargin());
}
void TdxNativeStyleTableProperties::SetBottomPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Bottom(), AValue, TTableOption::UseBottomPadding,
            u"BottomPadding");
}
void TdxNativeStyleTableProperties::SetLeftPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Left(), AValue, TTableOption::UseLeftPadding,
            u"LeftPadding");
}
void TdxNativeStyleTableProperties::SetRightPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Right(), AValue, TTableOption::UseRightPadding,
            u"RightPadding");
}
void TdxNativeStyleTableProperties::SetTopPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Top(), AValue, TTableOption::UseTopPadding, u"TopPadding");
}

std::optional<TdxRichEditTableRowAlignment> TdxNativeStyleTableProperties::TableAlignment() {
  return FProperties->UseTableAlignment() ? std::optional(FProperties->TableAlignment())
                                          : std::nullopt;
}
void TdxNativeStyleTableProperties::SetTableAlignment(
    std::optional<TdxRichEditTableRowAlignment> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseTableAlignment);
  else
    FProperties->SetTableAlignment(*AValue);
}

std::optional<TdxAlphaColor> TdxNativeStyleTableProperties::TableBackgroundColor() {
  return FProperties->UseBackgroundColor() ? std::optional(FProperties->BackgroundColor())
                                           : std::nullopt;
}
void TdxNativeStyleTableProperties::SetTableBackgroundColor(std::optional<TdxAlphaColor> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseBackgroundColor);
  else
    FProperties->SetBackgroundColor(*AValue);
}

IntfPtr<IdxRichEditTableBorders> TdxNativeStyleTableProperties::TableBorders() {
  if (!FTableBorders)
    FTableBorders = IntfPtr<IdxRichEditTableBorders>(
        new TdxNativeStyleTableBorders(FDocument, FProperties->Borders()));
  return FTableBorders;
}

std::optional<float> TdxNativeStyleTableProperties::TableCellSpacing() {
  return FProperties->UseCellSpacing() ? std::optional<float>(FDocument->ModelUnitsToUnits(
                                             FProperties->CellSpacing()->Value()))
                                       : std::nullopt;
}

// The layout counts a spacing only in model units, so the setter makes it
// one, as the paddings are.
void TdxNativeStyleTableProperties::SetTableCellSpacing(std::optional<float> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseCellSpacing);
  else
    FDocument->SetWidthUnitFixedValue(*FProperties->CellSpacing(), *AValue, u"TableCellSpacing");
}

std::optional<TdxRichEditTableLayoutType> TdxNativeStyleTableProperties::TableLayout() {
  return FProperties->UseTableLayout() ? std::optional(FProperties->TableLayout()) : std::nullopt;
}
void TdxNativeStyleTableProperties::SetTableLayout(
    std::optional<TdxRichEditTableLayoutType> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseTableLayout);
  else
    FProperties->SetTableLayout(*AValue);
}

void TdxNativeStyleTableProperties::Reset() {
  FProperties->ResetAllUse();
}

void TdxNativeStyleTableProperties::Reset(TdxRichEditTablePropertiesMask AMask) {
  FProperties->ResetUse(TdxNativeProperties::ApiMaskToModelMask(AMask));
}

void TdxNativeDefaultTableProperties::Reset() {
  RaiseCannotResetDefaults();
}

void TdxNativeDefaultTableProperties::Reset(TdxRichEditTablePropertiesMask) {
  RaiseCannotResetDefaults();
}

// ---- Cell properties --------------------------------------------------------------------

TdxNativeStyleTableCellProperties::TdxNativeStyleTableCellProperties(
    TdxNativeSubDocument* ADocument, TdxTableCellProperties* AProperties)
    : FDocument(ADocument), FProperties(AProperties) {
  if (!AProperties)
    RaiseArgumentNil(u"AProperties");
}

std::optional<float> TdxNativeStyleTableCellProperties::Margin(TdxMarginUnitBase* AMargin,
                                                               bool AUsed) const {
  return AUsed ? std::optional<float>(FDocument->ModelUnitsToUnits(AMargin->Value()))
               : std::nullopt;
}

void TdxNativeStyleTableCellProperties::SetMargin(TdxMarginUnitBase* AMargin,
                                                  std::optional<float> AValue, TCellOption AOption,
                                                  StringView AName) {
  if (!AValue)
    ResetOption(AOption);
  else
    FDocument->SetWidthUnitFixedValue(*AMargin, *AValue, AName);
}

void TdxNativeStyleTableCellProperties::ResetOption(TCellOption AOption) {
  Reset(TdxRichEditTableCellPropertiesMask{AOption});
}

std::optional<TdxAlphaColor> TdxNativeStyleTableCellProperties::CellBackgroundColor() {
  return FProperties->UseBackgroundColor() ? std::optional(FProperties->BackgroundColor())
                                           : std::nullopt;
}
void TdxNativeStyleTableCellProperties::SetCellBackgroundColor(
    std::optional<TdxAlphaColor> AValue) {
  if (!AValue)
    ResetOption(TCellOption::UseBackgroundColor);
  else
    FProperties->SetBackgroundColor(*AValue);
}

std::optional<float> TdxNativeStyleTableCellProperties::CellBottomPadding() {
  return Margin(FProperties->CellMargins()->Bottom(), FProperties->UseBottomMargin());
}
std::optional<float> TdxNativeStyleTableCellProperties::CellLeftPadding() {
  return Margin(FProperties->CellMargins()->Left(), FProperties->UseLeftMargin());
}
std::optional<float> TdxNativeStyleTableCellProperties::CellRightPadding() {
  return Margin(FProperties->CellMargins()->Right(), FProperties->UseRightMargin());
}
std::optional<float> TdxNativeStyleTableCellProperties::CellTopPadding() {
  return Margin(FProperties->CellMargins()->Top(), FProperties->UseTopMargin());
}
void TdxNativeStyleTableCellProperties::SetCellBottomPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Bottom(), AValue, TCellOption::UseBottomPadding,
            u"CellBottomPadding");
}
void TdxNativeStyleTableCellProperties::SetCellLeftPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Left(), AValue, TCellOption::UseLeftPadding,
            u"CellLeftPadding");
}
void TdxNativeStyleTableCellProperties::SetCellRightPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Right(), AValue, TCellOption::UseRightPadding,
            u"CellRightPadding");
}
void TdxNativeStyleTableCellProperties::SetCellTopPadding(std::optional<float> AValue) {
  SetMargin(FProperties->CellMargins()->Top(), AValue, TCellOption::UseTopPadding,
            u"CellTopPadding");
}

std::optional<bool> TdxNativeStyleTableCellProperties::NoWrap() {
  return FProperties->UseNoWrap() ? std::optional(FProperties->NoWrap()) : std::nullopt;
}
void TdxNativeStyleTableCellProperties::SetNoWrap(std::optional<bool> AValue) {
  if (!AValue)
    ResetOption(TCellOption::UseNoWrap);
  else
    FProperties->SetNoWrap(*AValue);
}

IntfPtr<IdxRichEditTableCellBorders> TdxNativeStyleTableCellProperties::TableCellBorders() {
  if (!FTableCellBorders)
    FTableCellBorders = IntfPtr<IdxRichEditTableCellBorders>(
        new TdxNativeStyleTableCellBorders(FDocument, FProperties->Borders()));
  return FTableCellBorders;
}

std::optional<TdxRichEditTableCellVerticalAlignment>
TdxNativeStyleTableCellProperties::VerticalAlignment() {
  if (!FProperties->UseVerticalAlignment())
    return std::nullopt;
  switch (FProperties->VerticalAlignment()) {
  case TdxVerticalAlignment::Center:
    return TdxRichEditTableCellVerticalAlignment::Center;
  case TdxVerticalAlignment::Bottom:
    return TdxRichEditTableCellVerticalAlignment::Bottom;
  case TdxVerticalAlignment::Top:
  case TdxVerticalAlignment::Both:
    break;
  }
  return TdxRichEditTableCellVerticalAlignment::Top;
}

void TdxNativeStyleTableCellProperties::SetVerticalAlignment(
    std::optional<TdxRichEditTableCellVerticalAlignment> AValue) {
  if (!AValue) {
    ResetOption(TCellOption::UseVerticalAlignment);
    return;
  }
  TdxVerticalAlignment value = TdxVerticalAlignment::Top;
  if (*AValue == TdxRichEditTableCellVerticalAlignment::Center)
    value = TdxVerticalAlignment::Center;
  else if (*AValue == TdxRichEditTableCellVerticalAlignment::Bottom)
    value = TdxVerticalAlignment::Bottom;
  FProperties->SetVerticalAlignment(value);
}

void TdxNativeStyleTableCellProperties::Reset() {
  FProperties->ResetAllUse();
}

void TdxNativeStyleTableCellProperties::Reset(TdxRichEditTableCellPropertiesMask AMask) {
  FProperties->ResetUse(TdxNativeProperties::ApiMaskToModelMask(AMask));
}

} // namespace zendrel
