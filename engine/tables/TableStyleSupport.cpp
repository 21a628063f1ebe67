#include "engine/tables/TableStyleSupport.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

constexpr int32_t DefaultStyleMarginTwips = 108;
constexpr int32_t DefaultStyleBorderTwips = 10;

void InitMargin(TdxMarginUnitBase& AMargin, int32_t AValue) {
  AMargin.BeginInit();
  AMargin.SetType(TdxWidthUnitType::ModelUnits);
  AMargin.SetValue(AValue);
  AMargin.EndInit();
}

void InitSingleBorder(TdxBorderBase& ABorder, int32_t AWidth) {
  ABorder.BeginInit();
  ABorder.SetStyle(TdxBorderLineStyle::Single);
  ABorder.SetWidth(AWidth);
  ABorder.EndInit();
}

void InitBorders(TdxBordersBase& ABorders) {
  const int32_t width = ABorders.LeftBorder()->DocumentModel()->UnitConverter()->TwipsToModelUnits(
      DefaultStyleBorderTwips);
  for (TdxBorderBase* border : {ABorders.LeftBorder(), ABorders.RightBorder(), ABorders.TopBorder(),
                                ABorders.BottomBorder(), ABorders.InsideHorizontalBorder(),
                                ABorders.InsideVerticalBorder()})
    InitSingleBorder(*border, width);
}

} // namespace

// Every table property and style asks for these, so the model is not cast
// across to the interface each time (a walk of its class graph): the
// model that offers them is found by the remembered downcast and converted.
// Another model class that offers them takes the cast.
template <class TInterface>
TInterface& ContainerOf(TdxCustomDocumentModel* AModel) {
  if (TdxDocumentModel* model = RememberedCast<TdxDocumentModel>(AModel))
    return *model;
  auto container = dynamic_cast<TInterface*>(AModel);
  if (!container)
    RaiseInternalError();
  return *container;
}

IdxDefaultTablePropertiesContainer& DefaultTablePropertiesOf(TdxCustomDocumentModel* AModel) {
  return ContainerOf<IdxDefaultTablePropertiesContainer>(AModel);
}

IdxTableStylesContainer& TableStylesOf(TdxCustomDocumentModel* AModel) {
  return ContainerOf<IdxTableStylesContainer>(AModel);
}

void InitDefaultStyleMargins(TdxCellMargins& AMargins, bool ATopAndBottom) {
  const int32_t margin =
      AMargins.Left()->DocumentModel()->UnitConverter()->TwipsToModelUnits(DefaultStyleMarginTwips);
  InitMargin(*AMargins.Left(), margin);
  InitMargin(*AMargins.Right(), margin);
  if (!ATopAndBottom)
    return;
  InitMargin(*AMargins.Top(), 0);
  InitMargin(*AMargins.Bottom(), 0);
}

void InitDefaultStyleBorders(TdxTableBorders& ABorders) {
  InitBorders(ABorders);
}

void InitDefaultStyleBorders(TdxTableCellBorders& ABorders) {
  InitBorders(ABorders);
}

void SetDefaultStyleUseMask(TdxTableProperties& AProperties, int32_t AMask) {
  const TdxTablePropertiesOptions options(AMask);
  AProperties.SetIndexInitial(DocumentCacheOf(AProperties.DocumentModel())
                                  .TablePropertiesOptionsCache()
                                  ->GetItemIndex(&options));
}

void SetDefaultStyleUseMask(TdxTableCellProperties& AProperties, int32_t AMask) {
  const TdxTableCellPropertiesOptions options(AMask);
  AProperties.SetIndexInitial(DocumentCacheOf(AProperties.DocumentModel())
                                  .TableCellPropertiesOptionsCache()
                                  ->GetItemIndex(&options));
}

} // namespace zendrel
