/*
 * Rewrites single properties of a style and answers the checks that go with editing one. Both
 * accessor classes get their methods from a macro, so each Change method runs the same steps:
 * clear the property's use flag, compare the new value with the inherited one, and store it only
 * if the two differ. The character side trusts the inherited value alone, while the paragraph side
 * also asks whether the parent's options mark it as set. The helper class at the end keeps no
 * state and works on what it is passed; its table method alone changes its argument's formatting.
 */
#include "dialogs/text/StylePropertyAccessors.h"

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/text/FontsHelper.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

// Equal as the accessors compare: neither smaller nor greater, so that
// single-precision line spacings compare the same way as the other values.
template <class TValue>
bool StylePropertyValuesEqual(const TValue& ALeft, const TValue& ARight) {
  return ALeft == ARight;
}
// Overload resolution prefers this plain function to the template for two float arguments, so
// LineSpacing comes here without any special case in the macro. Unlike ==, it also reports a NaN
// as equal to whatever it is compared with.
bool StylePropertyValuesEqual(float ALeft, float ARight) {
  return !(ALeft < ARight) && !(ARight < ALeft);
}

// The model's document defaults, which a style's unset properties fall back on.
IdxStylesContainer* StylePropertyModel(TdxCustomDocumentModel* AModel) {
  // The cast gives null when the model does not implement IdxStylesContainer. The macros below
  // dereference the result at once, so an accessor may only be used on properties whose document
  // model is such a container.
  return dynamic_cast<IdxStylesContainer*>(AModel);
}

} // namespace

// ---- Character properties -----------------------------------------------------------

TdxCharacterPropertyAccessor::TdxCharacterPropertyAccessor(
    TdxCharacterProperties* ACharacterProperties,
    std::unique_ptr<TdxCharacterFormattingInfo> AParentCharacterProperties)
    : FCharacterProperties(ACharacterProperties),
      FParentCharacterProperties(std::move(AParentCharacterProperties)) {}

TdxCharacterPropertyAccessor::~TdxCharacterPropertyAccessor() = default;

// FROM_DEFAULT: the style's own value first takes the document default, so
// that an unset property holds no stale value behind its cleared flag.
#define ZENDREL_CHARACTER_ACCESSOR(NAME, PARAM, FROM_DEFAULT)                                      \
  void TdxCharacterPropertyAccessor::Change##NAME(PARAM AValue) {                                  \
    TdxCharacterProperties& own = *FCharacterProperties;                                           \
    if (FROM_DEFAULT)                                                                              \
      own.Set##NAME(                                                                               \
          StylePropertyModel(own.DocumentModel())->DefaultCharacterProperties()->NAME());          \
    own.ResetUse(TdxRichEditUsedCharacterFormattingOption::Use##NAME);                             \
    if (!FParentCharacterProperties ||                                                             \
        !StylePropertyValuesEqual(FParentCharacterProperties->NAME(), AValue))                     \
      own.Set##NAME(AValue);                                                                       \
  }
// The last argument is FROM_DEFAULT; with false, a property left to the parent keeps its former
// value behind the cleared flag. Example: ChangeFontBold(true) with a parent that is bold only
// resets UseFontBold, while with a parent that is not bold, or with no parent at all, it goes on
// to SetFontBold(true). The reset has to come before that last setter, or it would clear the use
// of the value just given.
ZENDREL_CHARACTER_ACCESSOR(FontName, const String&, false)
ZENDREL_CHARACTER_ACCESSOR(DoubleFontSize, int32_t, false)
ZENDREL_CHARACTER_ACCESSOR(FontBold, bool, false)
ZENDREL_CHARACTER_ACCESSOR(FontItalic, bool, false)
ZENDREL_CHARACTER_ACCESSOR(FontStrikeoutType, TdxRichEditStrikeoutType, true)
ZENDREL_CHARACTER_ACCESSOR(FontUnderlineType, TdxRichEditUnderlineType, false)
ZENDREL_CHARACTER_ACCESSOR(AllCaps, bool, true)
ZENDREL_CHARACTER_ACCESSOR(ForeColor, TdxAlphaColor, false)
ZENDREL_CHARACTER_ACCESSOR(UnderlineColor, TdxAlphaColor, true)
ZENDREL_CHARACTER_ACCESSOR(UnderlineWordsOnly, bool, true)
ZENDREL_CHARACTER_ACCESSOR(Script, TdxCharacterFormattingScript, true)
ZENDREL_CHARACTER_ACCESSOR(Hidden, bool, true)
#undef ZENDREL_CHARACTER_ACCESSOR

// ---- Paragraph properties -----------------------------------------------------------

TdxParagraphPropertyAccessor::TdxParagraphPropertyAccessor(
    TdxParagraphProperties* AParagraphProperties,
    std::unique_ptr<TdxParagraphFormattingInfo> AParentParagraphProperties,
    std::optional<TdxParagraphFormattingOptions> AParentParagraphOptions)
    : FParagraphProperties(AParagraphProperties),
      FParentParagraphProperties(std::move(AParentParagraphProperties)),
      FParentParagraphOptions(AParentParagraphOptions) {}

TdxParagraphPropertyAccessor::~TdxParagraphPropertyAccessor() = default;

// The value is left to the parent only when the parent really sets it (its
// options say so) to the same value.
#define ZENDREL_PARAGRAPH_ACCESSOR(NAME, TYPE)                                                     \
  void TdxParagraphPropertyAccessor::Change##NAME(TYPE AValue) {                                   \
    using TOption = TdxRichEditUsedParagraphFormattingOption;                                      \
    TdxParagraphProperties& own = *FParagraphProperties;                                           \
    own.Set##NAME(StylePropertyModel(own.DocumentModel())->DefaultParagraphProperties()->NAME());  \
    own.ResetUse(TdxUsedParagraphFormattingOptions{TOption::Use##NAME});                           \
    const bool inherited = FParentParagraphProperties &&                                           \
                           StylePropertyValuesEqual(FParentParagraphProperties->NAME(), AValue) && \
                           FParentParagraphOptions &&                                              \
                           FParentParagraphOptions->GetValue(TOption::Use##NAME);                  \
    if (!inherited)                                                                                \
      own.Set##NAME(AValue);                                                                       \
  }
// Each of these writes the document default first, so there is no switch as on the character side.
// Example: ChangeLeftIndent(720) with a parent indent of 720 leaves the property unset if the
// parent's options contain UseLeftIndent; if that flag is clear, or no options were passed, 720 is
// stored in the style itself.
ZENDREL_PARAGRAPH_ACCESSOR(Alignment, TdxRichEditParagraphAlignment)
ZENDREL_PARAGRAPH_ACCESSOR(LeftIndent, int32_t)
ZENDREL_PARAGRAPH_ACCESSOR(RightIndent, int32_t)
ZENDREL_PARAGRAPH_ACCESSOR(SpacingBefore, int32_t)
ZENDREL_PARAGRAPH_ACCESSOR(SpacingAfter, int32_t)
ZENDREL_PARAGRAPH_ACCESSOR(LineSpacing, float)
ZENDREL_PARAGRAPH_ACCESSOR(FirstLineIndent, int32_t)
ZENDREL_PARAGRAPH_ACCESSOR(SuppressHyphenation, bool)
ZENDREL_PARAGRAPH_ACCESSOR(SuppressLineNumbers, bool)
ZENDREL_PARAGRAPH_ACCESSOR(ContextualSpacing, bool)
ZENDREL_PARAGRAPH_ACCESSOR(PageBreakBefore, bool)
ZENDREL_PARAGRAPH_ACCESSOR(BeforeAutoSpacing, bool)
ZENDREL_PARAGRAPH_ACCESSOR(AfterAutoSpacing, bool)
ZENDREL_PARAGRAPH_ACCESSOR(KeepWithNext, bool)
ZENDREL_PARAGRAPH_ACCESSOR(KeepLinesTogether, bool)
ZENDREL_PARAGRAPH_ACCESSOR(WidowOrphanControl, bool)
ZENDREL_PARAGRAPH_ACCESSOR(OutlineLevel, int32_t)
ZENDREL_PARAGRAPH_ACCESSOR(BackColor, TdxAlphaColor)
#undef ZENDREL_PARAGRAPH_ACCESSOR

// ---- Shared checks ------------------------------------------------------------------

bool TdxEditStyleHelper::IsFontSizeValid(const String& AEditValue, String& AText,
                                         int32_t& AHalfPoints) {
  // Cleared up front so that a message left from an earlier call cannot survive a successful
  // check.
  AText.clear();
  int32_t halfPoints = 0;
  if (!TdxRichEditFontSizeHelper::TryGetHalfSizeValue(AEditValue, halfPoints)) {
    AText = GetResString(sdxRichEditInvalidNumber);
    return false;
  }
  if (!IsValidFontSize(halfPoints)) {
    // The limits in the message are points, while the check counts half points: 1638 points are
    // 3276 half points.
    AText = FormatDialogString(sdxRichEditInvalidSize, {1, 1638});
    return false;
  }
  // Written only on success; after a failure the caller's variable still holds its previous value.
  AHalfPoints = halfPoints;
  return true;
}

// For callers that need only the verdict and the message; the parsed size is dropped.
bool TdxEditStyleHelper::IsFontSizeValid(const String& AEditValue, String& AText) {
  int32_t halfPoints = 0;
  return IsFontSizeValid(AEditValue, AText, halfPoints);
}

bool TdxEditStyleHelper::IsValidFontSize(int32_t AHalfPoints) {
  // The upper bound is inclusive: 3276 passes, 3277 fails, and so do 0 and negative sizes.
  return AHalfPoints > 0 && AHalfPoints <= 3276;
}

bool TdxEditStyleHelper::IsValidStyleName(const String& AName, const TdxStyleBase* ASourceStyle,
                                          const TdxStyleCollectionBase* AStyles) {
  // Has to precede the scan: a source style that is itself in the collection would otherwise meet
  // its own name there and be refused when saved without renaming. ASourceStyle must not be null.
  if (ASourceStyle->Deleted() || ASourceStyle->StyleName() == AName)
    return true;
  for (int32_t i = 0; i < AStyles->Count(); ++i)
    if (AStyles->GetItem(i)->StyleName() == AName)
      return false;
  return true;
}

// Starts from the table's present look and collects the flags of every requested area before
// writing back once, so flags already on stay on.
void TdxEditStyleHelper::ChangeConditionalType(
    TdxTable* ATable, TdxRichEditConditionalTableStyleFormattingTypes ATypes) {
  using TArea = TdxRichEditConditionalTableStyleFormattingType;
  using TLook = TdxRichEditTableLookType;
  struct TConditionalLookRow {
    TArea Area;
    TdxRichEditTableLookTypes Flags;
  };
  // A corner cell belongs to both a row and a column, so it carries two flags: TopLeftCell adds
  // ApplyFirstRow and ApplyFirstColumn. An area with no row in this table adds nothing.
  static const TConditionalLookRow Rows[] = {
      {TArea::FirstRow, {TLook::ApplyFirstRow}},
      {TArea::LastRow, {TLook::ApplyLastRow}},
      {TArea::FirstColumn, {TLook::ApplyFirstColumn}},
      {TArea::LastColumn, {TLook::ApplyLastColumn}},
      {TArea::EvenRowBanding, {TLook::DoNotApplyRowBanding}},
      {TArea::OddRowBanding, {TLook::DoNotApplyRowBanding}},
      {TArea::TopLeftCell, {TLook::ApplyFirstRow, TLook::ApplyFirstColumn}},
      {TArea::TopRightCell, {TLook::ApplyFirstRow, TLook::ApplyLastColumn}},
      {TArea::BottomLeftCell, {TLook::ApplyLastRow, TLook::ApplyFirstColumn}},
      {TArea::BottomRightCell, {TLook::ApplyLastRow, TLook::ApplyLastColumn}},
  };
  TdxRichEditTableLookTypes look = ATable->TableLook();
  for (const TConditionalLookRow& row : Rows)
    if (ATypes.Contains(row.Area))
      look = look + row.Flags;
  // Runs even when no area matched; the table then gets back the look that was just read from it.
  ATable->SetTableLook(look);
}

} // namespace zendrel
