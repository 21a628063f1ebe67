/*
 * Gives table widths, heights and cell margins their editable form over values kept in the
 * document model's caches. A setter passes the current value, the new one and a small edit to
 * AssignPropertyValue; the edit changes the info object it is given and returns the change actions
 * that follow from it. Margins and preferred widths build on the plain width and add table layout
 * actions and a property notice before their index changes. The cell margins object owns four such
 * sides and copies or merges them, by index within one model and by value between models.
 */
#include "engine/formatting/WidthUnit.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

// Runs ABody inside a properties batch of the owner (if any); the batch is
// closed also when an exception passes.
template <class F>
void InPropertiesBatch(IdxPropertiesContainer* AOwner, F&& ABody) {
  // Margins may exist without an owner; there is then no batch to open and the body runs alone.
  if (!AOwner) {
    ABody();
    return;
  }
  AOwner->StartPropertiesBatch();
  try {
    ABody();
  } catch (...) {
    // Closing before the rethrow keeps start and finish paired; otherwise a failing copy would
    // leave the owner's batch open.
    AOwner->FinishPropertiesBatch();
    throw;
  }
  AOwner->FinishPropertiesBatch();
}

// A side of one model takes the other's index; a side of another model
// takes its value, interned in this model's cache (an index of another
// model's cache would mean another value, or none).
void CopyMargin(TdxMarginUnitBase& ATarget, const TdxMarginUnitBase& ASource) {
  if (ATarget.DocumentModel() == ASource.DocumentModel())
    ATarget.CopyFrom(ASource);
  else
    ATarget.CopyFrom(ASource.Info());
}

} // namespace

// ---- Caches --------------------------------------------------------------------

std::unique_ptr<TdxWidthUnitInfo>
TdxWidthUnitInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  // Item 0 of the width cache, the same value as a default-constructed width.
  return std::make_unique<TdxWidthUnitInfo>(TdxWidthUnitType::Nil, 0);
}

std::unique_ptr<TdxHeightUnitInfo>
TdxHeightUnitInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  // The arguments matter: a default-constructed height is Minimum, 0, while item 0 of this cache
  // has to be Auto, 0.
  return std::make_unique<TdxHeightUnitInfo>(0, TdxHeightUnitType::Auto);
}

// ---- TdxWidthUnit --------------------------------------------------------------

TdxWidthUnitType TdxWidthUnit::Type() const {
  return Info()->Type();
}

void TdxWidthUnit::SetType(TdxWidthUnitType AValue) {
  // The edit is routed through SetTypeCore rather than setting the type directly, because margins
  // and preferred widths supply their own version with more change actions.
  AssignPropertyValue(Info()->Type(), AValue,
                      [this](TdxWidthUnitInfo* AInfo, TdxWidthUnitType ANewValue) {
                        return SetTypeCore(AInfo, ANewValue);
                      });
}

int32_t TdxWidthUnit::Value() const {
  return Info()->Value();
}

void TdxWidthUnit::SetValue(int32_t AValue) {
  AssignPropertyValue(Info()->Value(), AValue, [this](TdxWidthUnitInfo* AInfo, int32_t ANewValue) {
    return SetValueCore(AInfo, ANewValue);
  });
}

TdxUniqueItemsCache<TdxWidthUnitInfo>*
TdxWidthUnit::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).UnitInfoCache();
}

// A plain width asks for no change actions; the kinds of width that affect table layout replace
// this empty result.
TdxDocumentModelChangeActions TdxWidthUnit::SetTypeCore(TdxWidthUnitInfo* AInfo,
                                                        TdxWidthUnitType AValue) {
  AInfo->SetType(AValue);
  return {};
}

TdxDocumentModelChangeActions TdxWidthUnit::SetValueCore(TdxWidthUnitInfo* AInfo, int32_t AValue) {
  AInfo->SetValue(AValue);
  return {};
}

// Shared by margins and preferred widths, for a change of type as well as of value, so that both
// refresh the same things. An action added here applies to all of these changes.
TdxDocumentModelChangeActions GetTableWidthChangeActions() {
  using A = TdxDocumentModelChangeAction;
  return {A::Redraw,
          A::ResetPrimaryLayout,
          A::ResetSecondaryLayout,
          A::ResetSelectionLayout,
          A::RaiseContentChanged,
          A::ResetRuler};
}

// ---- Margins and preferred width -----------------------------------------------

TdxDocumentModelChangeActions TdxMarginUnitBase::SetTypeCore(TdxWidthUnitInfo* AInfo,
                                                             TdxWidthUnitType AValue) {
  // The base call does the edit; its empty action set is dropped in favour of the table width
  // actions.
  TdxWidthUnit::SetTypeCore(AInfo, AValue);
  return GetTableWidthChangeActions();
}

TdxDocumentModelChangeActions TdxMarginUnitBase::SetValueCore(TdxWidthUnitInfo* AInfo,
                                                              int32_t AValue) {
  TdxWidthUnit::SetValueCore(AInfo, AValue);
  return GetTableWidthChangeActions();
}

// One body serves the different sides: Property() tells which margin is about to change. The
// notice is given while the index is still the old one.
void TdxMarginUnitBase::OnIndexChanging() {
  TdxWidthUnit::OnIndexChanging();
  StartPropertyChange(Property());
}

// Maps a margin property to the side that holds it. The result is still owned by AMargins, so the
// caller must not delete it or keep it beyond the life of that object. A property other than the
// four margins raises an internal error instead of returning nil.
TdxMarginUnitBase* TdxMarginUnitBase::MarginOf(const TdxCellMargins* AMargins,
                                               TdxProperties AProperty) {
  if (!AMargins)
    RaiseArgumentNil(u"AMargins");
  switch (AProperty) {
  case TdxProperties::LeftMargin:
    return AMargins->Left();
  case TdxProperties::RightMargin:
    return AMargins->Right();
  case TdxProperties::TopMargin:
    return AMargins->Top();
  case TdxProperties::BottomMargin:
    return AMargins->Bottom();
  default:
    RaiseInternalError();
  }
}

TdxDocumentModelChangeActions TdxPreferredWidth::SetTypeCore(TdxWidthUnitInfo* AInfo,
                                                             TdxWidthUnitType AValue) {
  TdxWidthUnit::SetTypeCore(AInfo, AValue);
  return GetTableWidthChangeActions();
}

TdxDocumentModelChangeActions TdxPreferredWidth::SetValueCore(TdxWidthUnitInfo* AInfo,
                                                              int32_t AValue) {
  TdxWidthUnit::SetValueCore(AInfo, AValue);
  return GetTableWidthChangeActions();
}

void TdxPreferredWidth::OnIndexChanging() {
  TdxWidthUnit::OnIndexChanging();
  // A preferred width stands for a single property, so it is named directly here, where margins
  // ask Property().
  StartPropertyChange(TdxProperties::PreferredWidth);
}

// ---- TdxHeightUnit -------------------------------------------------------------

TdxHeightUnitType TdxHeightUnit::Type() const {
  return Info()->Type();
}

void TdxHeightUnit::SetType(TdxHeightUnitType AValue) {
  // Heights have no separate core setters: the edit is done in place, and type and value changes
  // both report the actions of BatchUpdateChangeActions.
  AssignPropertyValue(Info()->Type(), AValue,
                      [this](TdxHeightUnitInfo* AInfo, TdxHeightUnitType ANewValue) {
                        AInfo->SetType(ANewValue);
                        return BatchUpdateChangeActions();
                      });
}

int32_t TdxHeightUnit::Value() const {
  return Info()->Value();
}

void TdxHeightUnit::SetValue(int32_t AValue) {
  // Checked before anything is assigned, so a rejected height leaves the old one in place. Zero is
  // accepted, and SetValue of a width has no such check.
  if (AValue < 0)
    RaiseInvalidArgumentInt(u"Value", AValue);
  AssignPropertyValue(Info()->Value(), AValue, [this](TdxHeightUnitInfo* AInfo, int32_t ANewValue) {
    AInfo->SetValue(ANewValue);
    return BatchUpdateChangeActions();
  });
}

TdxUniqueItemsCache<TdxHeightUnitInfo>*
TdxHeightUnit::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).HeightUnitInfoCache();
}

// ---- TdxCellMargins ------------------------------------------------------------

TdxCellMargins::TdxCellMargins(ConstructKey, TdxCustomPieceTable* APieceTable,
                               IdxCellMarginsContainer* AOwner)
    : FPieceTable(APieceTable), FOwner(AOwner) {}

TdxCellMargins::~TdxCellMargins() = default;

// Second step of construction: the constructor only stores the piece table and the owner, and the
// four sides are empty until this has run. Methods that read a side, such as AreSame, CopyFrom and
// Merge, depend on it.
void TdxCellMargins::AfterConstruction() {
  FTop = MakeTopMargin(FPieceTable);
  FLeft = MakeLeftMargin(FPieceTable);
  FRight = MakeRightMargin(FPieceTable);
  FBottom = MakeBottomMargin(FPieceTable);
}

// Each side gets the same owner as this object, so a change to a single side concerns the same
// properties container as the batch opened in CopyFrom.
std::unique_ptr<TdxMarginUnitBase> TdxCellMargins::MakeTopMargin(TdxCustomPieceTable* APieceTable) {
  return std::make_unique<TdxTopMarginUnit>(APieceTable, FOwner.Get());
}

std::unique_ptr<TdxMarginUnitBase>
TdxCellMargins::MakeBottomMargin(TdxCustomPieceTable* APieceTable) {
  return std::make_unique<TdxBottomMarginUnit>(APieceTable, FOwner.Get());
}

std::unique_ptr<TdxMarginUnitBase>
TdxCellMargins::MakeLeftMargin(TdxCustomPieceTable* APieceTable) {
  return std::make_unique<TdxLeftMarginUnit>(APieceTable, FOwner.Get());
}

std::unique_ptr<TdxMarginUnitBase>
TdxCellMargins::MakeRightMargin(TdxCustomPieceTable* APieceTable) {
  return std::make_unique<TdxRightMarginUnit>(APieceTable, FOwner.Get());
}

// Without an owner no side counts as set. In Merge an ownerless target therefore accepts every
// side the other one uses, and an ownerless source contributes nothing.
bool TdxCellMargins::UseLeftMargin() const {
  return FOwner && FOwner->GetUseLeftMargin();
}

bool TdxCellMargins::UseRightMargin() const {
  return FOwner && FOwner->GetUseRightMargin();
}

bool TdxCellMargins::UseTopMargin() const {
  return FOwner && FOwner->GetUseTopMargin();
}

bool TdxCellMargins::UseBottomMargin() const {
  return FOwner && FOwner->GetUseBottomMargin();
}

// Compares cache indexes, not values, which is quick but meaningful only when both objects belong
// to the same document model: index 3 in two models may stand for two different widths. Nil is
// never the same.
bool TdxCellMargins::AreSame(const TdxCellMargins* AOther) const {
  return AOther && FLeft->Index() == AOther->FLeft->Index() &&
         FRight->Index() == AOther->FRight->Index() && FTop->Index() == AOther->FTop->Index() &&
         FBottom->Index() == AOther->FBottom->Index();
}

// Copies all four sides, whether or not the source's owner marks them as used; Merge is the
// selective counterpart. A nil source raises before the batch is opened.
void TdxCellMargins::CopyFrom(const TdxCellMargins* ASource) {
  if (!ASource)
    RaiseArgumentNil(u"ASource");
  // One batch spans the four copies, so the owner sees a single group of property changes.
  InPropertiesBatch(FOwner.Get(), [&] {
    CopyMargin(*FTop, *ASource->FTop);
    CopyMargin(*FLeft, *ASource->FLeft);
    CopyMargin(*FRight, *ASource->FRight);
    CopyMargin(*FBottom, *ASource->FBottom);
  });
}

// The source holds bare values without cache indexes or a model, so each side is assigned by value
// and the choice made by CopyMargin does not arise.
void TdxCellMargins::CopyFrom(const TdxCombinedCellMarginsInfo* ASource) {
  if (!ASource)
    RaiseArgumentNil(u"ASource");
  InPropertiesBatch(FOwner.Get(), [&] {
    FTop->CopyFrom(&ASource->Top());
    FLeft->CopyFrom(&ASource->Left());
    FRight->CopyFrom(&ASource->Right());
    FBottom->CopyFrom(&ASource->Bottom());
  });
}

// Fills in the sides this object does not set from those the other one does; a side set here wins.
// If this uses left and the other uses left and top, left stays, top is copied, and right and
// bottom are untouched.
void TdxCellMargins::Merge(const TdxCellMargins* AOther) {
  if (!AOther)
    RaiseArgumentNil(u"AOther");
  // Each side is decided on its own flags, and CopyMargin lets the other margins come from a
  // different document model.
  if (!UseLeftMargin() && AOther->UseLeftMargin())
    CopyMargin(*FLeft, *AOther->FLeft);
  if (!UseRightMargin() && AOther->UseRightMargin())
    CopyMargin(*FRight, *AOther->FRight);
  if (!UseTopMargin() && AOther->UseTopMargin())
    CopyMargin(*FTop, *AOther->FTop);
  if (!UseBottomMargin() && AOther->UseBottomMargin())
    CopyMargin(*FBottom, *AOther->FBottom);
}

} // namespace zendrel
