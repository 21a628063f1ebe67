// Run property modifiers: one new character-formatting value that the piece
// table puts on every run of a range and a command puts on the caret's input
// position, and the current value read back from runs or from the input
// position. The generic bases, and the modifiers of the font, the fore colour
// and the back (highlight) colour.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/PropertyModifierValue.h"
#include "engine/model/TextRun.h"
#include "platform/Construct.h"
#include "platform/Font.h"
#include "platform/Types.h"

namespace zendrel {

class TdxDocumentHistory;
class TdxInputPosition;
class TdxSimplePieceTable;

// The history of the run's model; a run without one raises the internal
// error.
TdxDocumentHistory* RunHistory(const TdxTextRunBase* ARun);

// The runs from the one holding ALogPositionStart to the one holding the
// range's last character, without splitting any; an empty range gives the
// first run alone.
void FindModifierRunRange(TdxSimplePieceTable* APieceTable, int32_t ALogPositionStart,
                          int32_t ALength, int32_t& AFirstRunIndex, int32_t& ALastRunIndex);
TdxTextRunBase* ModifierRunAt(TdxSimplePieceTable* APieceTable, int32_t ARunIndex);

// Created with Construct: the value given passes the virtual
// ValidateNewValue once. Values compare with ==: numbers and colours by
// value, strings exactly, object values by identity.
template <class T>
class TdxRunPropertyModifier : public TdxRunPropertyModifierBase {
public:
  using TValue = TdxPropertyModifierValueT<T>;

  TdxRunPropertyModifier(ConstructKey, T ANewValue) : FNewValue(ANewValue) {}
  void AfterConstruction() { FNewValue = ValidateNewValue(FNewValue); }

  const T& NewValue() const { return FNewValue; }

  virtual T ValidateNewValue(T AValue) { return AValue; }
  // The next typed text takes the value.
  virtual void ModifyInputPosition(TdxInputPosition& APos) { ModifyInputPositionCore(APos); }
  virtual TValue GetRunPropertyValue(TdxTextRunBase* ARun) = 0;
  virtual TValue GetInputPositionPropertyValue(const TdxInputPosition& APos) = 0;
  virtual bool IsValueEquals(const TValue& AValue1, const TValue& AValue2) const {
    return AValue1 == AValue2;
  }
  // Only the merged modifiers compute one; the others give the empty value.
  virtual TValue ObtainMergedRunsPropertyValue(TdxSimplePieceTable*, int32_t, int32_t) {
    return TValue();
  }

  // AValue := the value of the run holding ALogPositionStart; true when
  // every further run up to the range's last character has an equal value.
  bool ObtainRunsPropertyValue(TdxSimplePieceTable* APieceTable, int32_t ALogPositionStart,
                               int32_t ALength, TValue& AValue) {
    int32_t first = 0;
    int32_t last = 0;
    FindModifierRunRange(APieceTable, ALogPositionStart, ALength, first, last);
    AValue = GetRunPropertyValue(ModifierRunAt(APieceTable, first));
    for (int32_t i = first + 1; i <= last; ++i)
      if (!IsValueEquals(AValue, GetRunPropertyValue(ModifierRunAt(APieceTable, i))))
        return false;
    return true;
  }

protected:
  virtual void ModifyInputPositionCore(TdxInputPosition& APos) = 0;

  T FNewValue;
};

// A modifier whose values of several runs merge into one that shows what
// they have in common.
template <class T>
class TdxMergedRunPropertyModifier : public TdxRunPropertyModifier<T> {
public:
  using typename TdxRunPropertyModifier<T>::TValue;
  using TdxRunPropertyModifier<T>::TdxRunPropertyModifier;

  virtual bool CanModifyRun(TdxTextRunBase*) { return true; }
  virtual TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) = 0;

  // The value of the first run CanModifyRun accepts (of the first run when
  // it accepts none), merged with that of every later one it accepts.
  TValue ObtainMergedRunsPropertyValue(TdxSimplePieceTable* APieceTable, int32_t ALogPositionStart,
                                       int32_t ALength) override {
    int32_t first = 0;
    int32_t last = 0;
    FindModifierRunRange(APieceTable, ALogPositionStart, ALength, first, last);
    int32_t start = first;
    while (start <= last && !CanModifyRun(ModifierRunAt(APieceTable, start)))
      ++start;
    if (start > last)
      start = first;
    TValue result = this->GetRunPropertyValue(ModifierRunAt(APieceTable, start));
    for (int32_t i = start + 1; i <= last; ++i) {
      TdxTextRunBase* run = ModifierRunAt(APieceTable, i);
      if (CanModifyRun(run))
        result = Merge(result, this->GetRunPropertyValue(run));
    }
    return result;
  }
};

// Name, size, bold, italic, underline and strikeout of a font at once. The
// font is not owned: the caller keeps it alive while the modifier is used.
// Nothing is read back (nil).
class TdxRunFontModifier : public TdxRunPropertyModifier<const TFont*> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;

  // A nil font and a size that gives no valid half points raise here,
  // before any run changes.
  const TFont* ValidateNewValue(const TFont* AValue) override;
  // One history transaction per run.
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TValue GetRunPropertyValue(TdxTextRunBase*) override { return nullptr; }
  TValue GetInputPositionPropertyValue(const TdxInputPosition&) override { return nullptr; }

protected:
  // The position's character formatting only.
  void ModifyInputPositionCore(TdxInputPosition& APos) override;
};

// The text colour; any colour, also the empty (automatic) one.
class TdxRunForeColorModifier : public TdxRunPropertyModifier<TdxAlphaColor> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TValue GetRunPropertyValue(TdxTextRunBase* ARun) override;
  TValue GetInputPositionPropertyValue(const TdxInputPosition& APos) override;

protected:
  void ModifyInputPositionCore(TdxInputPosition& APos) override;
};

// The highlight colour; any colour, also the empty and the transparent one.
class TdxRunBackColorModifier : public TdxRunPropertyModifier<TdxAlphaColor> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TValue GetRunPropertyValue(TdxTextRunBase* ARun) override;
  TValue GetInputPositionPropertyValue(const TdxInputPosition& APos) override;

protected:
  void ModifyInputPositionCore(TdxInputPosition& APos) override;
};

// How commands create them. AFont must outlive the modifier.
std::unique_ptr<TdxRunFontModifier> CreateRunFontModifier(const TFont& AFont);
std::unique_ptr<TdxRunForeColorModifier> CreateRunForeColorModifier(TdxAlphaColor AForeColor);
std::unique_ptr<TdxRunBackColorModifier> CreateRunBackColorModifier(TdxAlphaColor ABackColor);

} // namespace zendrel
