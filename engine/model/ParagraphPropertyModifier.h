// Paragraph property modifiers: one new paragraph-formatting value (or a
// whole set of them) that the piece table puts on every paragraph a range
// touches, and the current value read back from a paragraph: the base the
// piece table calls, the generic bases and the concrete modifiers.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/PropertyModifierValue.h"

namespace zendrel {

class TdxMergedParagraphProperties;
class TdxParagraph;
class TdxTabFormattingInfo;
enum class TdxRichEditParagraphAlignment : uint8_t;
enum class TdxRichEditParagraphLineSpacing : uint8_t;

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

// Left indent, right indent, alignment and line spacing type: the one
// property takes the value.
class TdxParagraphAlignmentModifier
    : public TdxParagraphPropertyModifier<TdxRichEditParagraphAlignment> {
public:
  using TdxParagraphPropertyModifier::TdxParagraphPropertyModifier;
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;
};

class TdxParagraphLeftIndentModifier : public TdxParagraphPropertyModifier<int32_t> {
public:
  using TdxParagraphPropertyModifier::TdxParagraphPropertyModifier;
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;
};

class TdxParagraphRightIndentModifier : public TdxParagraphPropertyModifier<int32_t> {
public:
  using TdxParagraphPropertyModifier::TdxParagraphPropertyModifier;
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;
};

class TdxParagraphSpacingModifier
    : public TdxParagraphPropertyModifier<TdxRichEditParagraphLineSpacing> {
public:
  using TdxParagraphPropertyModifier::TdxParagraphPropertyModifier;
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;
};

// Increase and decrease indent: the left indent changes by the value (a
// step, plus or minus) up to AMaxValue. A result below 0 leaves the
// paragraph as it was; a hanging first line never starts left of 0 and an
// indented one never beyond the maximum.
class TdxAssignParagraphLeftIndentModifier : public TdxParagraphPropertyModifier<int32_t> {
public:
  TdxAssignParagraphLeftIndentModifier(int32_t ALeftIndent, int32_t AMaxValue)
      : TdxParagraphPropertyModifier(ALeftIndent), FMaxValue(AMaxValue) {}

  int32_t MaxValue() const { return FMaxValue; }
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;

private:
  int32_t FMaxValue;
};

// A positive value indents the first line by it, no further than AMaxIndent
// from 0; 0 or less makes it hang by the negated value.
class TdxParagraphFirstLineIndentModifier : public TdxParagraphPropertyModifier<int32_t> {
public:
  static constexpr int32_t DefaultMaxIndent = 0x1FFFFFFF;

  explicit TdxParagraphFirstLineIndentModifier(int32_t AFirstLineIndent,
                                               int32_t AMaxIndent = DefaultMaxIndent)
      : TdxParagraphPropertyModifier(AFirstLineIndent), FMaxIndent(AMaxIndent) {}

  int32_t MaxIndent() const { return FMaxIndent; }
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;

private:
  int32_t FMaxIndent;
};

// The paragraph dialog's result: every property the set's use mask selects
// (not the borders). The set is not owned.
class TdxParagraphPropertiesModifier
    : public TdxMergedParagraphPropertyModifier<const TdxMergedParagraphProperties*> {
public:
  using TdxMergedParagraphPropertyModifier::TdxMergedParagraphPropertyModifier;

  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;
  // L's values with the use bits of L on which L and R agree; the border
  // bits stay as in L.
  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override;
};

// The tabs dialog's result: the complete set of stops each paragraph shall
// show, and the document's default tab width. Stops of the paragraph's
// style that the set lacks are cleared in the paragraph by deleted stops,
// which are added to the set itself (not owned), so later paragraphs of the
// range get them too.
class TdxTabFormattingInfoModifier
    : public TdxMergedParagraphPropertyModifier<TdxTabFormattingInfo*> {
public:
  TdxTabFormattingInfoModifier(TdxTabFormattingInfo* ANewValue, int32_t ADefaultTabWidth)
      : TdxMergedParagraphPropertyModifier(ANewValue), FNewDefaultTabWidth(ADefaultTabWidth) {}

  int32_t NewDefaultTabWidth() const { return FNewDefaultTabWidth; }
  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override;
  // The stops the paragraph shows, its style's included.
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;
  // A copy of L when L equals R, else an empty set.
  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override;

private:
  int32_t FNewDefaultTabWidth;
};

// Reads only the paragraph's own stops.
class TdxOwnTabFormattingInfoModifier : public TdxTabFormattingInfoModifier {
public:
  using TdxTabFormattingInfoModifier::TdxTabFormattingInfoModifier;
  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override;
};

// How commands create them.
std::unique_ptr<TdxParagraphAlignmentModifier>
CreateParagraphAlignmentModifier(TdxRichEditParagraphAlignment AValue);
std::unique_ptr<TdxParagraphLeftIndentModifier> CreateParagraphLeftIndentModifier(int32_t AValue);
std::unique_ptr<TdxParagraphRightIndentModifier> CreateParagraphRightIndentModifier(int32_t AValue);
std::unique_ptr<TdxAssignParagraphLeftIndentModifier>
CreateAssignParagraphLeftIndentModifier(int32_t ALeftIndent, int32_t AMaxValue);
std::unique_ptr<TdxParagraphFirstLineIndentModifier>
CreateParagraphFirstLineIndentModifier(int32_t AFirstLineIndent);
std::unique_ptr<TdxParagraphFirstLineIndentModifier>
CreateParagraphFirstLineIndentModifierWithMax(int32_t AFirstLineIndent, int32_t AMaxIndent);
std::unique_ptr<TdxParagraphSpacingModifier>
CreateParagraphSpacingModifier(TdxRichEditParagraphLineSpacing AValue);
// ANewValue is not owned.
std::unique_ptr<TdxTabFormattingInfoModifier>
CreateTabFormattingInfoModifier(TdxTabFormattingInfo* ANewValue, int32_t ADefaultTabWidth);
std::unique_ptr<TdxOwnTabFormattingInfoModifier>
CreateOwnTabFormattingInfoModifier(TdxTabFormattingInfo* ANewValue, int32_t ADefaultTabWidth);

} // namespace zendrel
