// Run property modifiers: one new character-formatting value that the piece
// table puts on every run of a range and a command puts on the caret's input
// position, and the current value read back from runs or from the input
// position. The generic bases, the modifiers of single properties, of the
// font size and its steps, of a font and of the font dialog's property set,
// and the change of case.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/PropertyModifierValue.h"
#include "engine/model/TextRun.h"
#include "platform/core/Construct.h"
#include "platform/core/Types.h"
#include "platform/drawing/Font.h"

namespace zendrel {

class TdxDocumentHistory;
class TdxInputPosition;
class TdxMergedCharacterProperties;
class TdxPredefinedFontSizeCollection;
class TdxSimplePieceTable;
class TdxTextRunChangeCaseHistoryItem;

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

// The modifiers of one property each (RunPropertyModifiers.def): the run's
// setter, both formattings of the input position, read back from the run
// and from the position's merged formatting.
#define ZENDREL_RUN_MODIFIER(CLASS, TYPE, PROPERTY, FACTORY)                                       \
  class CLASS : public TdxRunPropertyModifier<TYPE> {                                              \
  public:                                                                                          \
    using TdxRunPropertyModifier::TdxRunPropertyModifier;                                          \
    void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;                          \
    TValue GetRunPropertyValue(TdxTextRunBase* ARun) override;                                     \
    TValue GetInputPositionPropertyValue(const TdxInputPosition& APos) override;                   \
                                                                                                   \
  protected:                                                                                       \
    void ModifyInputPositionCore(TdxInputPosition& APos) override;                                 \
  };                                                                                               \
  std::unique_ptr<CLASS> FACTORY(TYPE ANewValue);
#include "engine/model/RunPropertyModifiers.def"

// The font colour command's modifier: the text colour, as above.
class TdxRunFontColorPropertyModifier : public TdxRunForeColorModifier {
public:
  using TdxRunForeColorModifier::TdxRunForeColorModifier;
};
std::unique_ptr<TdxRunFontColorPropertyModifier>
CreateRunFontColorPropertyModifier(TdxAlphaColor AValue);

// The size in points, stored in half points: the value is rounded to half
// points (ties to even) and kept between 1 and 1638 points once, when the
// modifier is made. Read back in points.
class TdxRunFontSizePropertyModifier : public TdxRunPropertyModifier<float> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;

  float ValidateNewValue(float AValue) override;
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TValue GetRunPropertyValue(TdxTextRunBase* ARun) override;
  TValue GetInputPositionPropertyValue(const TdxInputPosition& APos) override;

protected:
  void ModifyInputPositionCore(TdxInputPosition& APos) override;
};

// Grow and shrink by a step: each run (or the position's character
// formatting) steps from its own size in half points; the result goes to
// the run, or to both formattings of the position. The value is not used
// and nothing is read back (0).
class TdxRunFontSizeStepModifier : public TdxRunPropertyModifier<int32_t> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TValue GetRunPropertyValue(TdxTextRunBase*) override { return 0; }
  TValue GetInputPositionPropertyValue(const TdxInputPosition&) override { return 0; }

protected:
  void ModifyInputPositionCore(TdxInputPosition& APos) override;
  // The new size in half points for a size in half points.
  virtual int32_t GetNewDoubleFontSize(int32_t ADoubleFontSize) const = 0;
};

// One point up, a half point dropped (10.5 pt becomes 11 pt).
class TdxRunIncrementFontSizeModifier : public TdxRunFontSizeStepModifier {
public:
  using TdxRunFontSizeStepModifier::TdxRunFontSizeStepModifier;

protected:
  int32_t GetNewDoubleFontSize(int32_t ADoubleFontSize) const override;
};

// Half a point down (11 pt becomes 10.5 pt).
class TdxRunDecrementFontSizeModifier : public TdxRunFontSizeStepModifier {
public:
  using TdxRunFontSizeStepModifier::TdxRunFontSizeStepModifier;

protected:
  int32_t GetNewDoubleFontSize(int32_t ADoubleFontSize) const override;
};

// To the next (previous) size of the collection, which the caller owns and
// keeps alive while the modifier is used.
class TdxRunIncreaseFontSizeModifier : public TdxRunFontSizeStepModifier {
public:
  TdxRunIncreaseFontSizeModifier(
      ConstructKey AKey, const TdxPredefinedFontSizeCollection* APredefinedFontSizeCollection);

protected:
  int32_t GetNewDoubleFontSize(int32_t ADoubleFontSize) const override;

private:
  const TdxPredefinedFontSizeCollection* FPredefinedFontSizeCollection;
};

class TdxRunDecreaseFontSizeModifier : public TdxRunFontSizeStepModifier {
public:
  TdxRunDecreaseFontSizeModifier(
      ConstructKey AKey, const TdxPredefinedFontSizeCollection* APredefinedFontSizeCollection);

protected:
  int32_t GetNewDoubleFontSize(int32_t ADoubleFontSize) const override;

private:
  const TdxPredefinedFontSizeCollection* FPredefinedFontSizeCollection;
};

// The font dialog's result: every property the set's use mask selects
// (name, bold, italic, size, fore colour, underline type and colour,
// strikeout type, script, all caps, underline words only, hidden; not the
// back colour, the strikeout colour, strikeout words only or no proof).
// The set is not owned. Reading gives the merged formatting with every use
// bit set; over a range, a bit stays set only where all runs agree, and
// separator runs are not counted.
class TdxFontPropertiesModifier
    : public TdxMergedRunPropertyModifier<const TdxMergedCharacterProperties*> {
public:
  using TdxMergedRunPropertyModifier::TdxMergedRunPropertyModifier;

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;
  TValue GetRunPropertyValue(TdxTextRunBase* ARun) override;
  TValue GetInputPositionPropertyValue(const TdxInputPosition& APos) override;
  bool CanModifyRun(TdxTextRunBase* ARun) override;
  // L's values with the use bits of L on which L and R agree; no proof and
  // the borders of the mask stay as in L.
  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override;

protected:
  void ModifyInputPositionCore(TdxInputPosition& APos) override;
};

// The history item that rewrites the letters of one run.
using TdxChangeCaseHistoryItemClass =
    std::unique_ptr<TdxTextRunChangeCaseHistoryItem> (*)(TdxSimplePieceTable* APieceTable);

// Upper, lower or toggled case over the displayed text runs of a range;
// marks, field code marks, objects and anchors are skipped, and so is field
// code or result that is not displayed. Nothing goes to the input position.
class TdxRunChangeCaseModifierBase : public TdxRunPropertyModifierBase {
public:
  explicit TdxRunChangeCaseModifierBase(TdxChangeCaseHistoryItemClass AHistoryItemClass);

  void ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) override;

protected:
  // The item rewrites the run; then the run no longer shows all capitals,
  // so that the new case is what is displayed.
  virtual void ChangeRunCase(TdxTextRun* ATextRun, int32_t ARunIndex);

private:
  TdxChangeCaseHistoryItemClass FRichEditHistoryItemClass;
};

// How commands create them. AFont must outlive the modifier.
std::unique_ptr<TdxRunFontModifier> CreateRunFontModifier(const TFont& AFont);
std::unique_ptr<TdxRunFontSizePropertyModifier> CreateRunFontSizePropertyModifier(float AValue);
std::unique_ptr<TdxRunIncrementFontSizeModifier> CreateRunIncrementFontSizeModifier();
std::unique_ptr<TdxRunDecrementFontSizeModifier> CreateRunDecrementFontSizeModifier();
std::unique_ptr<TdxRunIncreaseFontSizeModifier>
CreateRunIncreaseFontSizeModifier(const TdxPredefinedFontSizeCollection* ACollection);
std::unique_ptr<TdxRunDecreaseFontSizeModifier>
CreateRunDecreaseFontSizeModifier(const TdxPredefinedFontSizeCollection* ACollection);
std::unique_ptr<TdxRunChangeCaseModifierBase> CreateMakeUpperCaseModifier();
std::unique_ptr<TdxRunChangeCaseModifierBase> CreateMakeLowerCaseModifier();
std::unique_ptr<TdxRunChangeCaseModifierBase> CreateToggleCaseModifier();

} // namespace zendrel
