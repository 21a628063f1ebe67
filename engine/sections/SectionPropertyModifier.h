// Section property modifiers: new page-layout values that the model puts on
// every section of a range (orientation, page setup, columns, line
// numbering), and the values of a range read back for the page-layout
// commands and dialogs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/model/CustomSection.h"
#include "engine/model/PropertyModifierValue.h"
#include "engine/sections/ColumnsInfoUI.h"

namespace zendrel {

class TdxDocumentModel;
class TdxSection;

// The sections from the one holding ALogPositionStart to the one holding the
// range's last character (an empty range: the first alone).
void FindModifierSectionRange(TdxDocumentModel* ADocumentModel, int32_t ALogPositionStart,
                              int32_t ALength, int32_t& AFirstSectionIndex,
                              int32_t& ALastSectionIndex);
TdxSection* ModifierSectionAt(TdxDocumentModel* ADocumentModel, int32_t ASectionIndex);
// A section of the full model; another raises the internal error.
TdxSection* FullSection(TdxCustomSection* ASection);

// The value is stored as given; an object value is not owned. Reading gives
// a new object the caller owns.
template <class T>
class TdxSectionPropertyModifier : public TdxSectionPropertyModifierBase {
public:
  using TValue = TdxPropertyModifierValueT<T>;

  explicit TdxSectionPropertyModifier(T ANewValue) : FNewValue(ANewValue) {}

  const T& NewValue() const { return FNewValue; }

  void ModifySection(TdxCustomSection* ASection, int32_t ASectionIndex) final {
    ModifySectionCore(FullSection(ASection), ASectionIndex);
  }
  virtual TValue GetSectionPropertyValue(TdxSection* ASection) = 0;
  // Only the merged modifiers compute one; the others give the empty value.
  virtual TValue ObtainMergedSectionsPropertyValue(TdxDocumentModel*, int32_t, int32_t) {
    return TValue();
  }

  // The first section's value when every section of the range has an equal
  // one, else none.
  std::optional<TValue> ObtainSectionsPropertyValue(TdxDocumentModel* ADocumentModel,
                                                    int32_t ALogPositionStart, int32_t ALength) {
    int32_t first = 0;
    int32_t last = 0;
    FindModifierSectionRange(ADocumentModel, ALogPositionStart, ALength, first, last);
    TValue value = GetSectionPropertyValue(ModifierSectionAt(ADocumentModel, first));
    for (int32_t i = first + 1; i <= last; ++i)
      if (!(GetSectionPropertyValue(ModifierSectionAt(ADocumentModel, i)) == value))
        return std::nullopt;
    return std::optional<TValue>(std::move(value));
  }

protected:
  virtual void ModifySectionCore(TdxSection* ASection, int32_t ASectionIndex) = 0;

  T FNewValue;
};

// The value of a range merges the values of its sections.
template <class T>
class TdxMergedSectionPropertyModifier : public TdxSectionPropertyModifier<T> {
public:
  using typename TdxSectionPropertyModifier<T>::TValue;
  using TdxSectionPropertyModifier<T>::TdxSectionPropertyModifier;

  // A new value; the inputs stay the caller's.
  virtual TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) = 0;

  TValue ObtainMergedSectionsPropertyValue(TdxDocumentModel* ADocumentModel,
                                           int32_t ALogPositionStart, int32_t ALength) override {
    int32_t first = 0;
    int32_t last = 0;
    FindModifierSectionRange(ADocumentModel, ALogPositionStart, ALength, first, last);
    TValue result = this->GetSectionPropertyValue(ModifierSectionAt(ADocumentModel, first));
    for (int32_t i = first; i <= last; ++i)
      result = Merge(result, this->GetSectionPropertyValue(ModifierSectionAt(ADocumentModel, i)));
    return result;
  }
};

// Landscape or portrait: the page's width and height swap when the flag
// changes; the margins stay.
class TdxSectionPageOrientationLandscapeModifier : public TdxSectionPropertyModifier<bool> {
public:
  using TdxSectionPropertyModifier::TdxSectionPropertyModifier;
  TValue GetSectionPropertyValue(TdxSection* ASection) override;

protected:
  void ModifySectionCore(TdxSection* ASection, int32_t ASectionIndex) override;
};

// The line numbering presets: a restart type with step 1, or
// NoLineNumbering, which switches numbering off (step 0) and is what a
// section without numbering reads as.
class TdxSectionLineNumberingStepAndRestartModifier
    : public TdxSectionPropertyModifier<TdxRichEditLineNumberingRestart> {
public:
  static const TdxRichEditLineNumberingRestart NoLineNumbering;

  using TdxSectionPropertyModifier::TdxSectionPropertyModifier;
  TValue GetSectionPropertyValue(TdxSection* ASection) override;

protected:
  void ModifySectionCore(TdxSection* ASection, int32_t ASectionIndex) override;
};

// The line numbering dialog: the whole info in one undoable replacement.
// Over a range, the last section's value.
class TdxSectionLineNumberingModifier
    : public TdxMergedSectionPropertyModifier<const TdxLineNumberingInfo*> {
public:
  using TdxMergedSectionPropertyModifier::TdxMergedSectionPropertyModifier;
  TValue GetSectionPropertyValue(TdxSection* ASection) override;
  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override;

protected:
  void ModifySectionCore(TdxSection* ASection, int32_t ASectionIndex) override;
};

// The page setup dialog: each present value is set; a change of
// orientation turns the page with its margins first, so that paper sizes
// given as well override the swapped ones.
class TdxSectionPageSetupModifier
    : public TdxMergedSectionPropertyModifier<const TdxPageSetupInfo*> {
public:
  using TdxMergedSectionPropertyModifier::TdxMergedSectionPropertyModifier;
  TValue GetSectionPropertyValue(TdxSection* ASection) override;
  // Values where L and R agree, empty elsewhere.
  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override;
  // Width and height swap; the margins turn with the page.
  virtual void ChangeOrientation(TdxSection* ASection, bool ALandscape);

protected:
  void ModifySectionCore(TdxSection* ASection, int32_t ASectionIndex) override;
};

// The columns dialog: equal columns with a spacing, or columns of their own
// widths and spacings.
class TdxSectionColumnsSetupModifier
    : public TdxMergedSectionPropertyModifier<const TdxColumnsInfoUI*> {
public:
  using TdxMergedSectionPropertyModifier::TdxMergedSectionPropertyModifier;
  TValue GetSectionPropertyValue(TdxSection* ASection) override;
  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override;

protected:
  void ModifySectionCore(TdxSection* ASection, int32_t ASectionIndex) override;
};

// How commands create them; object values are not owned.
std::unique_ptr<TdxSectionPageOrientationLandscapeModifier>
CreateSectionPageOrientationLandscapeModifier(bool ALandscape);
std::unique_ptr<TdxSectionLineNumberingStepAndRestartModifier>
CreateSectionLineNumberingStepAndRestartModifier(TdxRichEditLineNumberingRestart AValue);
std::unique_ptr<TdxSectionLineNumberingModifier>
CreateSectionLineNumberingModifier(const TdxLineNumberingInfo* AValue);
std::unique_ptr<TdxSectionPageSetupModifier>
CreateSectionPageSetupModifier(const TdxPageSetupInfo* AValue);
std::unique_ptr<TdxSectionColumnsSetupModifier>
CreateSectionColumnsSetupModifier(const TdxColumnsInfoUI* AValue);

} // namespace zendrel
