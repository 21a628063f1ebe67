/*
 * Presents the formatting of model tables and cells through API objects that keep no formatting of
 * their own: getters read the model and setters write to it. An optional property is empty while
 * its use flag is off, and setting it to empty goes to Reset instead of storing a value. Reset
 * turns an API mask into model flags with the two flag tables. Border objects are made on first
 * read and share the document and validity of the properties they came from. Paddings and spacing
 * are converted by the document, border widths between points and model units.
 */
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
// The position in the array is the API bit number, so adding or moving an API flag means changing
// the array in step. The model values have gaps: here bit 1 gives 0x4 and bit 2 gives 0x10. In the
// table array above, the last entry, 0x7E000, is the union of the six entries from 0x2000 to
// 0x40000, so one API flag there stands for six model flags.
constexpr int32_t CellApiModelFlags[] = {0x1,     0x4,     0x10,    0x20,    0x40,   0x80,
                                         0x200,   0x1000,  0x2000,  0x4000,  0x8000, 0x10000,
                                         0x20000, 0x40000, 0x80000, 0x100000};

// N is deduced from the array, so the loop ends with the table and mask bits past its last entry
// are dropped. With the cell flags, a mask of 0x6 has bits 1 and 2 set and gives 0x4 | 0x10 =
// 0x14; an empty mask gives 0. Entries are joined with OR, so flags that overlap, such as 0x7E000
// and 0x2000, count once.
template <class TMask, size_t N>
int32_t MapApiMask(TMask AMask, const int32_t (&AFlags)[N]) {
  int32_t result = 0;
  for (size_t i = 0; i < N; ++i)
    if ((AMask.Bits() >> i) & 1u)
      result |= AFlags[i];
  return result;
}

// Shared by both Reset overloads of the default table properties, so that they fail with the same
// message.
[[noreturn]] void RaiseCannotResetDefaults() {
  RaiseInvalidOperation(GetResString(sdxRichEditExceptionCantResetDefaultProperties));
}

} // namespace

// The mask's type picks the overload and with it the flag table, so a table mask cannot be read
// with the cell numbering. The two do differ: API bit 1 is 0x2 for tables but 0x4 for cells.
int32_t TdxNativeProperties::ApiMaskToModelMask(TdxRichEditTablePropertiesMask AMask) {
  return MapApiMask(AMask, TableApiModelFlags);
}

int32_t TdxNativeProperties::ApiMaskToModelMask(TdxRichEditTableCellPropertiesMask AMask) {
  return MapApiMask(AMask, CellApiModelFlags);
}

// Makes a new object on each call, over the model properties passed in. Both Reset overloads of
// that object raise an error instead of resetting.
IntfPtr<IdxRichEditTablePropertiesBase>
TdxNativeProperties::GetDefaultTableProperties(TdxNativeSubDocument* ADocument,
                                               TdxTableProperties* AProperties,
                                               const TdxNativeValidity& AValidity) {
  return IntfPtr<IdxRichEditTablePropertiesBase>(
      new TdxNativeDefaultTableProperties(ADocument, AProperties, AValidity));
}

TdxRichEditTableCellVerticalAlignment ApiVerticalAlignment(TdxVerticalAlignment AValue) {
  switch (AValue) {
  case TdxVerticalAlignment::Center:
    return TdxRichEditTableCellVerticalAlignment::Center;
  case TdxVerticalAlignment::Bottom:
    return TdxRichEditTableCellVerticalAlignment::Bottom;
  // Both is reported as Top. Reading such an alignment and writing it back therefore stores Top in
  // the model.
  case TdxVerticalAlignment::Top:
  case TdxVerticalAlignment::Both:
    break;
  }
  return TdxRichEditTableCellVerticalAlignment::Top;
}

// There is no default label, so compilers can warn when an enumerator is added and not handled;
// until then it would end up as Top.
TdxVerticalAlignment ModelVerticalAlignment(TdxRichEditTableCellVerticalAlignment AValue) {
  switch (AValue) {
  case TdxRichEditTableCellVerticalAlignment::Center:
    return TdxVerticalAlignment::Center;
  case TdxRichEditTableCellVerticalAlignment::Bottom:
    return TdxVerticalAlignment::Bottom;
  case TdxRichEditTableCellVerticalAlignment::Top:
    break;
  }
  return TdxVerticalAlignment::Top;
}

// ---- Borders ----------------------------------------------------------------------------

float TdxNativeBorderBase::LineThickness() {
  CheckOwner();
  const int32_t width = GetLineThicknessCore();
  // The core getter gives whole model units, and converting in float keeps the fraction of a width
  // that is not a whole number of points.
  return FDocument->DocumentModel()->UnitConverter()->ModelUnitsToPointsF(
      static_cast<float>(width));
}

void TdxNativeBorderBase::SetLineThickness(float AValue) {
  CheckOwner();
  // The value is checked as given, in points, then converted, and rounded last, because the core
  // setter takes whole model units. Reading the thickness back can thus differ slightly from what
  // was set.
  float points = CheckApiValue(AValue, u"Width");
  SetLineThicknessCore(RoundApiValue(
      FDocument->DocumentModel()->UnitConverter()->PointsToModelUnitsF(points), u"Width"));
}

TdxAlphaColor TdxNativeStyleBorder::GetLineColorCore() {
  return FBorder->Color();
}

// The API and the model have separate line style types, so styles are mapped in both directions,
// while the colour passes through unchanged.
TdxRichEditTableBorderLineStyle TdxNativeStyleBorder::GetLineStyleCore() {
  return ApiLineStyle(FBorder->Style());
}

// In model units; LineThickness in the base class turns them into points.
int32_t TdxNativeStyleBorder::GetLineThicknessCore() {
  return FBorder->Width();
}

void TdxNativeStyleBorder::SetLineColorCore(TdxAlphaColor AValue) {
  FBorder->SetColor(AValue);
}

void TdxNativeStyleBorder::SetLineStyleCore(TdxRichEditTableBorderLineStyle AValue) {
  FBorder->SetStyle(ModelLineStyle(AValue));
}

void TdxNativeStyleBorder::SetLineThicknessCore(int32_t AValue) {
  FBorder->SetWidth(AValue);
}

namespace {

// Made on first read, then kept.
template <class I, class TOwner>
IntfPtr<I> SideOf(IntfPtr<I>& ASide, TOwner* AOwner, IntfPtr<I> (TOwner::*ACreate)()) {
  // ASide is the owner's own field, passed by reference, so the assignment fills it and later
  // reads return the same object. A call through a pointer to a virtual member function still
  // reaches the override.
  if (!ASide)
    ASide = (AOwner->*ACreate)();
  return ASide;
}

} // namespace

// F##Name forms the name of the cache field, so a getter and its field must match: Bottom uses
// FBottom. The template arguments are spelled out so that this and the member pointer agree on
// Class.
#define ZENDREL_TABLE_BORDER_SIDE(Class, Intf, Name, Create)                                       \
  IntfPtr<Intf> Class::Name() {                                                                    \
    return SideOf<Intf, Class>(F##Name, this, &Class::Create);                                     \
  }
// Tables get six sides, counting the two inside borders; cells get the four outer ones.
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableBordersBase, IdxRichEditTableBorder, Bottom, CreateBottom)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableBordersBase, IdxRichEditTableBorder, InsideHorizontalBorder,
                          CreateInsideHorizontalBorder)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableBordersBase, IdxRichEditTableBorder, InsideVerticalBorder,
                          CreateInsideVerticalBorder)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableBordersBase, IdxRichEditTableBorder, Left, CreateLeft)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableBordersBase, IdxRichEditTableBorder, Right, CreateRight)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableBordersBase, IdxRichEditTableBorder, Top, CreateTop)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableCellBordersBase, IdxRichEditTableCellBorder, Bottom,
                          CreateBottom)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableCellBordersBase, IdxRichEditTableCellBorder, Left,
                          CreateLeft)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableCellBordersBase, IdxRichEditTableCellBorder, Right,
                          CreateRight)
ZENDREL_TABLE_BORDER_SIDE(TdxNativeTableCellBordersBase, IdxRichEditTableCellBorder, Top, CreateTop)
#undef ZENDREL_TABLE_BORDER_SIDE

IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::Create(TdxBorderBase* AModelBorder) {
  // The side works on the model's border object itself, so a change made through it goes straight
  // to the model. It also receives the validity of this collection.
  return IntfPtr<IdxRichEditTableBorder>(
      new TdxNativeStyleBorder(FDocument, AModelBorder, FValidity));
}
// Runs only on the first read of the side; from then on the kept object goes on using the model
// border it was given.
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::CreateBottom() {
  return Create(Borders()->BottomBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::CreateInsideHorizontalBorder() {
  return Create(Borders()->InsideHorizontalBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::CreateInsideVerticalBorder() {
  return Create(Borders()->InsideVerticalBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::CreateLeft() {
  return Create(Borders()->LeftBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::CreateRight() {
  return Create(Borders()->RightBorder());
}
IntfPtr<IdxRichEditTableBorder> TdxNativeStyleTableBorders::CreateTop() {
  return Create(Borders()->TopBorder());
}

IntfPtr<IdxRichEditTableCellBorder>
TdxNativeStyleTableCellBorders::Create(TdxBorderBase* AModelBorder) {
  // The class that serves table borders is used for cells too, handed out here through the cell
  // interface.
  return IntfPtr<IdxRichEditTableCellBorder>(
      new TdxNativeStyleBorder(FDocument, AModelBorder, FValidity));
}
IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::CreateBottom() {
  return Create(Borders()->BottomBorder());
}
IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::CreateLeft() {
  return Create(Borders()->LeftBorder());
}
IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::CreateRight() {
  return Create(Borders()->RightBorder());
}
IntfPtr<IdxRichEditTableCellBorder> TdxNativeStyleTableCellBorders::CreateTop() {
  return Create(Borders()->TopBorder());
}

// ---- Table properties -----------------------------------------------------------------

TdxNativeStyleTableProperties::TdxNativeStyleTableProperties(TdxNativeSubDocument* ADocument,
                                                             TdxTableProperties* AProperties,
                                                             TdxNativeValidity AValidity)
    : FDocument(ADocument), FProperties(AProperties), FValidity(std::move(AValidity)) {
  // Refused here because the getters and setters below use the pointer without testing it.
  if (!AProperties)
    RaiseArgumentNil(u"AProperties");
}

std::optional<float> TdxNativeStyleTableProperties::Margin(TdxMarginUnitBase* AMargin,
                                                           bool AUsed) const {
  // Empty is not the same as zero: a used margin of 0 is returned as 0, while an unused one is
  // empty whatever number the model holds.
  return AUsed ? std::optional<float>(FDocument->ModelUnitsToUnits(AMargin->Value()))
               : std::nullopt;
}

void TdxNativeStyleTableProperties::SetMargin(TdxMarginUnitBase* AMargin,
                                              std::optional<float> AValue, TTableOption AOption,
                                              StringView AName) {
  // AOption must name the same side as AMargin. With a mismatch, a number would go to one padding
  // while an empty value reset another.
  if (!AValue)
    ResetOption(AOption);
  else
    FDocument->SetWidthUnitFixedValue(*AMargin, *AValue, AName);
}

// Wraps the single option in a mask, so that one option and many take the same path to the model
// flags.
void TdxNativeStyleTableProperties::ResetOption(TTableOption AOption) {
  Reset(TdxRichEditTablePropertiesMask{AOption});
}

// The number comes from the cell margins but the use flag from the properties themselves, so each
// padding getter has to pair the two for its own side.
std::optional<float> TdxNativeStyleTableProperties::BottomPadding() {
  return Margin(Properties()->CellMargins()->Bottom(), Properties()->UseBottomMargin());
}
std::optional<float> TdxNativeStyleTableProperties::LeftPadding() {
  return Margin(Properties()->CellMargins()->Left(), Properties()->UseLeftMargin());
}
std::optional<float> TdxNativeStyleTableProperties::RightPadding() {
  return Margin(Properties()->CellMargins()->Right(), Properties()->UseRightMargin());
}
std::optional<float> TdxNativeStyleTableProperties::TopPadding() {
  return Margin(Properties()->CellMargins()->Top(), Properties()->UseTopMargin());
}
// The model's own margin unit is passed on, not a copy, so the document writes the new width in
// place.
void TdxNativeStyleTableProperties::SetBottomPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Bottom(), AValue, TTableOption::UseBottomPadding,
            u"BottomPadding");
}
void TdxNativeStyleTableProperties::SetLeftPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Left(), AValue, TTableOption::UseLeftPadding,
            u"LeftPadding");
}
void TdxNativeStyleTableProperties::SetRightPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Right(), AValue, TTableOption::UseRightPadding,
            u"RightPadding");
}
void TdxNativeStyleTableProperties::SetTopPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Top(), AValue, TTableOption::UseTopPadding, u"TopPadding");
}

std::optional<TdxRichEditTableRowAlignment> TdxNativeStyleTableProperties::TableAlignment() {
  // std::optional(...) gives the conditional a type that std::nullopt can convert to; a bare value
  // and std::nullopt would have no common type.
  return Properties()->UseTableAlignment() ? std::optional(Properties()->TableAlignment())
                                           : std::nullopt;
}
void TdxNativeStyleTableProperties::SetTableAlignment(
    std::optional<TdxRichEditTableRowAlignment> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseTableAlignment);
  else
    Properties()->SetTableAlignment(*AValue);
}

// Only the use flag makes the result empty; a colour in use is returned whatever its value.
std::optional<TdxAlphaColor> TdxNativeStyleTableProperties::TableBackgroundColor() {
  return Properties()->UseBackgroundColor() ? std::optional(Properties()->BackgroundColor())
                                            : std::nullopt;
}
void TdxNativeStyleTableProperties::SetTableBackgroundColor(std::optional<TdxAlphaColor> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseBackgroundColor);
  else
    Properties()->SetBackgroundColor(*AValue);
}

IntfPtr<IdxRichEditTableBorders> TdxNativeStyleTableProperties::TableBorders() {
  // Unlike the single values, the borders have no empty state: the object is made without looking
  // at any use flag. Since it is kept, sides already created in it are shared by later callers.
  if (!FTableBorders)
    FTableBorders = IntfPtr<IdxRichEditTableBorders>(
        new TdxNativeStyleTableBorders(FDocument, Properties()->Borders(), FValidity));
  return FTableBorders;
}

std::optional<float> TdxNativeStyleTableProperties::TableCellSpacing() {
  return Properties()->UseCellSpacing() ? std::optional<float>(FDocument->ModelUnitsToUnits(
                                              Properties()->CellSpacing()->Value()))
                                        : std::nullopt;
}

// The layout counts a spacing only in model units, so the setter makes it
// one, as the paddings are.
void TdxNativeStyleTableProperties::SetTableCellSpacing(std::optional<float> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseCellSpacing);
  else
    FDocument->SetWidthUnitFixedValue(*Properties()->CellSpacing(), *AValue, u"TableCellSpacing");
}

std::optional<TdxRichEditTableLayoutType> TdxNativeStyleTableProperties::TableLayout() {
  return Properties()->UseTableLayout() ? std::optional(Properties()->TableLayout()) : std::nullopt;
}
void TdxNativeStyleTableProperties::SetTableLayout(
    std::optional<TdxRichEditTableLayoutType> AValue) {
  if (!AValue)
    ResetOption(TTableOption::UseTableLayout);
  else
    Properties()->SetTableLayout(*AValue);
}

// Goes straight to the model, without a mask or the flag table.
void TdxNativeStyleTableProperties::Reset() {
  Properties()->ResetAllUse();
}

void TdxNativeStyleTableProperties::Reset(TdxRichEditTablePropertiesMask AMask) {
  // The model receives its own flag values: API bit 11 alone arrives as 0x2000, and bit 19 as
  // 0x7E000.
  Properties()->ResetUse(TdxNativeProperties::ApiMaskToModelMask(AMask));
}

void TdxNativeDefaultTableProperties::Reset() {
  RaiseCannotResetDefaults();
}

// The mask is left unnamed because it makes no difference: even an empty one raises.
void TdxNativeDefaultTableProperties::Reset(TdxRichEditTablePropertiesMask) {
  RaiseCannotResetDefaults();
}

// ---- Cell properties --------------------------------------------------------------------

TdxNativeStyleTableCellProperties::TdxNativeStyleTableCellProperties(
    TdxNativeSubDocument* ADocument, TdxTableCellProperties* AProperties,
    TdxNativeValidity AValidity)
    : FDocument(ADocument), FProperties(AProperties), FValidity(std::move(AValidity)) {
  if (!AProperties)
    RaiseArgumentNil(u"AProperties");
}

std::optional<float> TdxNativeStyleTableCellProperties::Margin(TdxMarginUnitBase* AMargin,
                                                               bool AUsed) const {
  return AUsed ? std::optional<float>(FDocument->ModelUnitsToUnits(AMargin->Value()))
               : std::nullopt;
}

// Follows the same rule as the table version but is kept apart from it, since cell options have
// their own type and bit numbering.
void TdxNativeStyleTableCellProperties::SetMargin(TdxMarginUnitBase* AMargin,
                                                  std::optional<float> AValue, TCellOption AOption,
                                                  StringView AName) {
  if (!AValue)
    ResetOption(AOption);
  else
    FDocument->SetWidthUnitFixedValue(*AMargin, *AValue, AName);
}

// Building the cell mask type here is what leads to the cell flag table. The same bit in a table
// mask could select a different model flag.
void TdxNativeStyleTableCellProperties::ResetOption(TCellOption AOption) {
  Reset(TdxRichEditTableCellPropertiesMask{AOption});
}

std::optional<TdxAlphaColor> TdxNativeStyleTableCellProperties::CellBackgroundColor() {
  return Properties()->UseBackgroundColor() ? std::optional(Properties()->BackgroundColor())
                                            : std::nullopt;
}
void TdxNativeStyleTableCellProperties::SetCellBackgroundColor(
    std::optional<TdxAlphaColor> AValue) {
  if (!AValue)
    ResetOption(TCellOption::UseBackgroundColor);
  else
    Properties()->SetBackgroundColor(*AValue);
}

std::optional<float> TdxNativeStyleTableCellProperties::CellBottomPadding() {
  return Margin(Properties()->CellMargins()->Bottom(), Properties()->UseBottomMargin());
}
std::optional<float> TdxNativeStyleTableCellProperties::CellLeftPadding() {
  return Margin(Properties()->CellMargins()->Left(), Properties()->UseLeftMargin());
}
std::optional<float> TdxNativeStyleTableCellProperties::CellRightPadding() {
  return Margin(Properties()->CellMargins()->Right(), Properties()->UseRightMargin());
}
std::optional<float> TdxNativeStyleTableCellProperties::CellTopPadding() {
  return Margin(Properties()->CellMargins()->Top(), Properties()->UseTopMargin());
}
// The names passed on carry the Cell prefix, which tells these paddings from the table's
// BottomPadding and its siblings.
void TdxNativeStyleTableCellProperties::SetCellBottomPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Bottom(), AValue, TCellOption::UseBottomPadding,
            u"CellBottomPadding");
}
void TdxNativeStyleTableCellProperties::SetCellLeftPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Left(), AValue, TCellOption::UseLeftPadding,
            u"CellLeftPadding");
}
void TdxNativeStyleTableCellProperties::SetCellRightPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Right(), AValue, TCellOption::UseRightPadding,
            u"CellRightPadding");
}
void TdxNativeStyleTableCellProperties::SetCellTopPadding(std::optional<float> AValue) {
  SetMargin(Properties()->CellMargins()->Top(), AValue, TCellOption::UseTopPadding,
            u"CellTopPadding");
}

// Has three states: empty when the option is not used, otherwise true or false. Testing the
// optional alone tells whether the option is set, not what it is set to.
std::optional<bool> TdxNativeStyleTableCellProperties::NoWrap() {
  return Properties()->UseNoWrap() ? std::optional(Properties()->NoWrap()) : std::nullopt;
}
void TdxNativeStyleTableCellProperties::SetNoWrap(std::optional<bool> AValue) {
  // True only for an empty optional. A value of false is not empty, so it is stored through
  // SetNoWrap and does not reset the option.
  if (!AValue)
    ResetOption(TCellOption::UseNoWrap);
  else
    Properties()->SetNoWrap(*AValue);
}

IntfPtr<IdxRichEditTableCellBorders> TdxNativeStyleTableCellProperties::TableCellBorders() {
  // Made once and then kept, like the table's borders, but with the class that offers only the
  // outer sides.
  if (!FTableCellBorders)
    FTableCellBorders = IntfPtr<IdxRichEditTableCellBorders>(
        new TdxNativeStyleTableCellBorders(FDocument, Properties()->Borders(), FValidity));
  return FTableCellBorders;
}

std::optional<TdxRichEditTableCellVerticalAlignment>
TdxNativeStyleTableCellProperties::VerticalAlignment() {
  // Tested before mapping, because the mapping always yields some alignment and would hide that
  // the option is not in use.
  if (!Properties()->UseVerticalAlignment())
    return std::nullopt;
  return ApiVerticalAlignment(Properties()->VerticalAlignment());
}

void TdxNativeStyleTableCellProperties::SetVerticalAlignment(
    std::optional<TdxRichEditTableCellVerticalAlignment> AValue) {
  // Leaves early, since reading *AValue from an empty optional is undefined behaviour.
  if (!AValue) {
    ResetOption(TCellOption::UseVerticalAlignment);
    return;
  }
  // The mapping yields only Center, Bottom or Top, so Both cannot be stored through this setter.
  Properties()->SetVerticalAlignment(ModelVerticalAlignment(*AValue));
}

void TdxNativeStyleTableCellProperties::Reset() {
  Properties()->ResetAllUse();
}

void TdxNativeStyleTableCellProperties::Reset(TdxRichEditTableCellPropertiesMask AMask) {
  // As an example, a mask of 0xC0 has bits 6 and 7 set and reaches the model as 0x200 | 0x1000 =
  // 0x1200.
  Properties()->ResetUse(TdxNativeProperties::ApiMaskToModelMask(AMask));
}

} // namespace zendrel
