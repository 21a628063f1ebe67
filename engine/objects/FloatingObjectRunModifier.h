// Floating-object run modifiers: one new property value for the floating
// object of one anchor run (wrapping, alignment, what its position is
// measured from, fill and outline of its shape, in front of or behind the
// text), and the current value read back. The floating-object commands make
// one per change and apply it to the anchor run of the selection.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/objects/FloatingObjectFormatting.h"
#include "platform/core/Construct.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxFloatingObjectAnchorRun;

class TdxFloatingObjectRunPropertyModifierBase {
public:
  TdxFloatingObjectRunPropertyModifierBase() = default;
  TdxFloatingObjectRunPropertyModifierBase(const TdxFloatingObjectRunPropertyModifierBase&) =
      delete;
  TdxFloatingObjectRunPropertyModifierBase&
  operator=(const TdxFloatingObjectRunPropertyModifierBase&) = delete;
  virtual ~TdxFloatingObjectRunPropertyModifierBase() = default;

  virtual void ModifyFloatingObjectRun(TdxFloatingObjectAnchorRun* ARun, int32_t ARunIndex) = 0;
};

// Created with Construct: the value given passes the virtual
// ValidateNewValue once.
template <class T>
class TdxFloatingObjectRunPropertyModifier : public TdxFloatingObjectRunPropertyModifierBase {
public:
  TdxFloatingObjectRunPropertyModifier(ConstructKey, T ANewValue) : FNewValue(ANewValue) {}
  void AfterConstruction() { FNewValue = ValidateNewValue(FNewValue); }

  const T& NewValue() const { return FNewValue; }

  virtual T ValidateNewValue(T AValue) { return AValue; }
  virtual T GetFloatingObjectValue(TdxFloatingObjectAnchorRun* AAnchorRun) = 0;

protected:
  T FNewValue;
};

// The modifiers of one property each (FloatingObjectRunModifiers.def).
#define ZENDREL_FLOATING_OBJECT_RUN_MODIFIER(CLASS, TYPE, HOLDER, PROPERTY, FACTORY)               \
  class CLASS : public TdxFloatingObjectRunPropertyModifier<TYPE> {                                \
  public:                                                                                          \
    using TdxFloatingObjectRunPropertyModifier::TdxFloatingObjectRunPropertyModifier;              \
    void ModifyFloatingObjectRun(TdxFloatingObjectAnchorRun* ARun, int32_t ARunIndex) override;    \
    TYPE GetFloatingObjectValue(TdxFloatingObjectAnchorRun* AAnchorRun) override;                  \
  };                                                                                               \
  std::unique_ptr<CLASS> FACTORY(TYPE ANewValue);
#include "engine/objects/FloatingObjectRunModifiers.def"

// The shape's outline width.
class TdxFloatingObjectRunOutlineWidthModifier
    : public TdxFloatingObjectRunPropertyModifier<int32_t> {
public:
  using TdxFloatingObjectRunPropertyModifier::TdxFloatingObjectRunPropertyModifier;
  void ModifyFloatingObjectRun(TdxFloatingObjectAnchorRun* ARun, int32_t ARunIndex) override;
  int32_t GetFloatingObjectValue(TdxFloatingObjectAnchorRun* AAnchorRun) override;
};

// The outline width, and an outline without a colour of its own (empty or
// transparent) turns opaque black, so that the width shows.
class TdxFloatingObjectRunOutlineWidthAndColorModifier
    : public TdxFloatingObjectRunOutlineWidthModifier {
public:
  using TdxFloatingObjectRunOutlineWidthModifier::TdxFloatingObjectRunOutlineWidthModifier;
  void ModifyFloatingObjectRun(TdxFloatingObjectAnchorRun* ARun, int32_t ARunIndex) override;
};

// In front of the text (false) or behind it (true); either way the text no
// longer wraps around the object.
class TdxFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier
    : public TdxFloatingObjectRunPropertyModifier<bool> {
public:
  using TdxFloatingObjectRunPropertyModifier::TdxFloatingObjectRunPropertyModifier;
  void ModifyFloatingObjectRun(TdxFloatingObjectAnchorRun* ARun, int32_t ARunIndex) override;
  bool GetFloatingObjectValue(TdxFloatingObjectAnchorRun* AAnchorRun) override;
};

std::unique_ptr<TdxFloatingObjectRunOutlineWidthAndColorModifier>
CreateFloatingObjectRunOutlineWidthAndColorModifier(int32_t AOutlineWidth);
std::unique_ptr<TdxFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier>
CreateFloatingObjectRunIsBehindDocTextWrapTypeNoneModifier(bool AIsBehindDoc);

} // namespace zendrel
