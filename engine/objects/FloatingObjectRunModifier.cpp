#include "engine/objects/FloatingObjectRunModifier.h"

#include "engine/base/Exceptions.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"

namespace zendrel {

namespace {

TdxFloatingObjectAnchorRun* Checked(TdxFloatingObjectAnchorRun* ARun) {
  if (!ARun)
    RaiseArgumentNil(u"ARun");
  return ARun;
}

// An outline of this colour draws nothing.
bool IsInvisibleColor(TdxAlphaColor AColor) {
  return AColor == 0 || AColor == 0x00FFFFFF;
}

constexpr TdxAlphaColor ModifierOpaqueBlack = 0xFF000000;

} // namespace

#define ZENDREL_FLOATING_OBJECT_RUN_MODIFIER(CLASS, TYPE, HOLDER, PROPERTY, FACTORY)               \
  void CLASS::ModifyFloatingObjectRun(TdxFloatingObjectAnchorRun* ARun, int32_t) {                 \
    Checked(ARun)->HOLDER()->Set##PROPERTY(FNewValue);                                             \
  }                                                                                                \
  TYPE CLASS::GetFloatingObjectValue(TdxFloatingObjectAnchorRun* AAnchorRun) {                     \
    return Checked(AAnchorRun)->HOLDER()->PROPERTY();                                              \
  }                                                                                                \
  std::unique_ptr<CLASS> FACTORY(TYPE ANewValue) {                                                 \
    return Construct<CLASS>(ANewValue);                                                            \
  }
#include "engine/objects/FloatingObjectRunModifiers.def"

void TdxFloatingObjectRunOutlineWidthModifier::ModifyFloatingObjectRun(
    TdxFloatingObjectAnchorRun* ARun, int32_t) {
  Checked(ARun)->Shape()->SetOutlineWidth(FNewValue);
}

int32_t TdxFloatingObjectRunOutlineWidthModifier::GetFloatingObjectValue(
    TdxFloatingObjectAnchorRun* AAnchorRun) {
  return Checked(AAnchorRun)->Shape()->OutlineWidth();
}

void TdxFloatingObjectRunOutlineWidthAndColorModifier::ModifyFloatingObjectRun(
    TdxFloatingObjectAnchorRun* ARun, int32_t ARunIndex) {
  TdxFloatingObjectRunOutlineWidthModifier::ModifyFloatingObjectRun(ARun, ARunIndex);
  TdxShape* shape = ARun->Shape();
  if (IsInvisibleColor(shape->OutlineColor()))
    shape->SetOutlineColor(ModifierOpaqueBlack);
}

void TdxFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier::ModifyFloatingObjectRun(
    TdxFloatingObjectAnchorRun* ARun, int32_t) {
  TdxFloatingObjectProperties* properties = Checked(ARun)->FloatingObjectProperties();
  properties->SetIsBehindDoc(FNewValue);
  properties->SetTextWrapType(TdxDrawingObjectTextWrapType::None);
}

bool TdxFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier::GetFloatingObjectValue(
    TdxFloatingObjectAnchorRun* AAnchorRun) {
  return Checked(AAnchorRun)->FloatingObjectProperties()->IsBehindDoc();
}

std::unique_ptr<TdxFloatingObjectRunOutlineWidthAndColorModifier>
CreateFloatingObjectRunOutlineWidthAndColorModifier(int32_t AOutlineWidth) {
  return Construct<TdxFloatingObjectRunOutlineWidthAndColorModifier>(AOutlineWidth);
}

std::unique_ptr<TdxFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier>
CreateFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier(bool AIsBehindDoc) {
  return Construct<TdxFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier>(AIsBehindDoc);
}

} // namespace zendrel
