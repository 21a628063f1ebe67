#include "engine/tables/TableStyleSupport.h"

#include <initializer_list>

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

// AInit on each holder, all of one cache. An init writes only the holder's
// index, the cache item its edited value interns to: a holder that starts
// on the first one's item ends on the first one's result, as nothing is
// interned in between, and takes that index without the batch and copy of
// its own init. Every new model makes these styles, most of its clearing.
template <class THolder, class TInit>
void InitAlike(std::initializer_list<THolder*> AHolders, TInit AInit) {
  THolder* first = *AHolders.begin();
  const int32_t start = first->Index();
  // Inside a batch of its own the init only edits the batch's copy.
  const bool interned = !first->IsUpdateLocked();
  AInit(*first);
  for (THolder* holder : AHolders) {
    if (holder == first)
      continue;
    if (interned && holder->Index() == start && !holder->IsUpdateLocked())
      holder->SetIndexInitial(first->Index());
    else
      AInit(*holder);
  }
}

void InitBorders(TdxBordersBase& ABorders) {
  const int32_t width = ABorders.LeftBorder()->DocumentModel()->UnitConverter()->TwipsToModelUnits(
      DefaultStyleBorderTwips);
  InitAlike<TdxBorderBase>({ABorders.LeftBorder(), ABorders.RightBorder(), ABorders.TopBorder(),
                            ABorders.BottomBorder(), ABorders.InsideHorizontalBorder(),
                            ABorders.InsideVerticalBorder()},
                           [width](TdxBorderBase& ABorder) { InitSingleBorder(ABorder, width); });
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
  InitAlike<TdxMarginUnitBase>({AMargins.Left(), AMargins.Right()},
                               [margin](TdxMarginUnitBase& AUnit) { InitMargin(AUnit, margin); });
  if (!ATopAndBottom)
    return;
  InitAlike<TdxMarginUnitBase>({AMargins.Top(), AMargins.Bottom()},
                               [](TdxMarginUnitBase& AUnit) { InitMargin(AUnit, 0); });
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
