// Paragraph property modifiers: one new paragraph-formatting value (or a
// whole set of them) that the piece table puts on every paragraph a range
// touches, and the current value read back from a paragraph. The base the
// piece table calls and the generic bases of the concrete modifiers.
#pragma once

#include <cstdint>

#include "engine/model/PropertyModifierValue.h"

namespace zendrel {

class TdxParagraph;

class TdxParagraphPropertyModifierBase {
public:
  TdxParagraphPropertyModifierBase() = default;
  TdxParagraphPropertyModifierBase(const TdxParagraphPropertyModifierBase&) = delete;
  TdxParagraphPropertyModifierBase& operator=(const TdxParagraphPropertyModifierBase&) = delete;
  virtual ~TdxParagraphPropertyModifierBase() = default;

  virtual void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) = 0;
};

// The value is stored as given. An object value (a pointer type) is not
// owned: the caller keeps it alive while the modifier is used; reading gives
// a new object the caller owns. Values compare with ==: numbers by value,
// object values by identity.
template <class T>
class TdxParagraphPropertyModifier : public TdxParagraphPropertyModifierBase {
public:
  using TValue = TdxPropertyModifierValueT<T>;

  explicit TdxParagraphPropertyModifier(T ANewValue) : FNewValue(ANewValue) {}

  const T& NewValue() const { return FNewValue; }

  virtual TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) = 0;
  bool IsValueEquals(const TValue& AValue1, const TValue& AValue2) const {
    return AValue1 == AValue2;
  }

protected:
  T FNewValue;
};

// A modifier whose values of several paragraphs merge into one that shows
// what they have in common (ObtainMergedParagraphsProperties and
// ObtainMergedParagraphsTabFormattingInfo of the piece table).
template <class T>
class TdxMergedParagraphPropertyModifier : public TdxParagraphPropertyModifier<T> {
public:
  using typename TdxParagraphPropertyModifier<T>::TValue;
  using TdxParagraphPropertyModifier<T>::TdxParagraphPropertyModifier;

  // A new value; the inputs stay the caller's.
  virtual TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) = 0;
};

} // namespace zendrel
