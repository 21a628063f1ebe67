// Writing one property of a style at a time so that the style carries only
// what differs from what it would inherit: a value equal to the inherited
// one leaves the property unset. Beside them, the checks the style and font
// dialogs share (font sizes, style names, the table look a conditional area
// needs to show in a preview). Plain classes, no state beyond their
// constructor arguments.
#pragma once

#include <memory>
#include <optional>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/tables/TableCellProperties.h"

namespace zendrel {

class TdxCharacterProperties;
class TdxParagraphProperties;
class TdxStyleBase;
class TdxStyleCollectionBase;
class TdxTable;

class TdxCharacterPropertyAccessor {
public:
  // AParentCharacterProperties: what the style would inherit (its parent's
  // merged values or the document defaults), nil for nothing.
  TdxCharacterPropertyAccessor(
      TdxCharacterProperties* ACharacterProperties,
      std::unique_ptr<TdxCharacterFormattingInfo> AParentCharacterProperties);
  ~TdxCharacterPropertyAccessor();

  void ChangeFontName(const String& AValue);
  void ChangeDoubleFontSize(int32_t AValue);
  void ChangeFontBold(bool AValue);
  void ChangeFontItalic(bool AValue);
  void ChangeFontStrikeoutType(TdxRichEditStrikeoutType AValue);
  void ChangeFontUnderlineType(TdxRichEditUnderlineType AValue);
  void ChangeAllCaps(bool AValue);
  void ChangeForeColor(TdxAlphaColor AValue);
  void ChangeUnderlineColor(TdxAlphaColor AValue);
  void ChangeUnderlineWordsOnly(bool AValue);
  void ChangeScript(TdxCharacterFormattingScript AValue);
  void ChangeHidden(bool AValue);

private:
  template <class TValue, class TGetter, class TSetter>
  void Change(TGetter AGetter, TSetter ASetter, TdxRichEditUsedCharacterFormattingOption AOption,
              bool AFromDefault, const TValue& AValue);

  TdxCharacterProperties* FCharacterProperties;
  std::unique_ptr<TdxCharacterFormattingInfo> FParentCharacterProperties;
};

class TdxParagraphPropertyAccessor {
public:
  // Without parent options every value given is stored.
  TdxParagraphPropertyAccessor(
      TdxParagraphProperties* AParagraphProperties,
      std::unique_ptr<TdxParagraphFormattingInfo> AParentParagraphProperties,
      std::optional<TdxParagraphFormattingOptions> AParentParagraphOptions = std::nullopt);
  ~TdxParagraphPropertyAccessor();

  void ChangeAlignment(TdxRichEditParagraphAlignment AValue);
  void ChangeLeftIndent(int32_t AValue);
  void ChangeRightIndent(int32_t AValue);
  void ChangeSpacingBefore(int32_t AValue);
  void ChangeSpacingAfter(int32_t AValue);
  void ChangeLineSpacing(float AValue);
  void ChangeFirstLineIndent(int32_t AValue);
  void ChangeSuppressHyphenation(bool AValue);
  void ChangeSuppressLineNumbers(bool AValue);
  void ChangeContextualSpacing(bool AValue);
  void ChangePageBreakBefore(bool AValue);
  void ChangeBeforeAutoSpacing(bool AValue);
  void ChangeAfterAutoSpacing(bool AValue);
  void ChangeKeepWithNext(bool AValue);
  void ChangeKeepLinesTogether(bool AValue);
  void ChangeWidowOrphanControl(bool AValue);
  void ChangeOutlineLevel(int32_t AValue);
  void ChangeBackColor(TdxAlphaColor AValue);

private:
  template <class TValue, class TGetter, class TSetter>
  void Change(TGetter AGetter, TSetter ASetter, TdxRichEditUsedParagraphFormattingOption AOption,
              TValue AValue);

  TdxParagraphProperties* FParagraphProperties;
  std::unique_ptr<TdxParagraphFormattingInfo> FParentParagraphProperties;
  std::optional<TdxParagraphFormattingOptions> FParentParagraphOptions;
};

class TdxEditStyleHelper {
public:
  // A size typed in points: "This is not a valid number." for text that is
  // no size in half points, the range message naming 1 and 1638 for one
  // outside them; else True with the size in half points.
  static bool IsFontSizeValid(const String& AEditValue, String& AText, int32_t& AHalfPoints);
  static bool IsFontSizeValid(const String& AEditValue, String& AText);
  // Half points: more than 0 and at most 3276 (1638 points).
  static bool IsValidFontSize(int32_t AHalfPoints);
  // True for the source style's own name (or when it is deleted); otherwise
  // False when any style of the collection, deleted ones included, has
  // exactly that name.
  static bool IsValidStyleName(const String& AName, const TdxStyleBase* ASourceStyle,
                               const TdxStyleCollectionBase* AStyles);
  // Adds to the table's look what makes the areas visible; removes nothing.
  static void ChangeConditionalType(TdxTable* ATable,
                                    TdxRichEditConditionalTableStyleFormattingTypes ATypes);
};

} // namespace zendrel
