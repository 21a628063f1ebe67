/*
 * Applies character formatting changes to text runs and to the input position, and reads the
 * current values back. A modifier's ModifyTextRun changes a run, while ModifyInputPositionCore
 * changes the formatting held by a TdxInputPosition. Single-property modifiers come from one macro
 * expanded over a .def list; font, font size, the font property set and letter case are written
 * out because they validate, compute or select what they apply. Sizes are stored as integers in
 * half points and cross to float points only at the edges. Case changes differ from the rest: they
 * execute a history item on the run's text, then adjust its all-caps formatting.
 */
#include "engine/model/RunPropertyModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PredefinedFontSizeCollection.h"
#include "engine/model/RunInsertedHistoryItems.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/VisibleTextFilter.h"

namespace zendrel {

// Raises the internal error when the run has no document model or the model has no history, so
// callers use the result unchecked. The history stays owned by the model.
TdxDocumentHistory* RunHistory(const TdxTextRunBase* ARun) {
  TdxCustomDocumentModel* model = ARun->DocumentModel();
  if (!model || !model->History())
    RaiseInternalError();
  return model->History();
}

void FindModifierRunRange(TdxSimplePieceTable* APieceTable, int32_t ALogPositionStart,
                          int32_t ALength, int32_t& AFirstRunIndex, int32_t& ALastRunIndex) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  // The lookup covers at least one character: a zero length at position 10 is looked up as length
  // 1, so an empty range still finds the run at its start.
  std::unique_ptr<TdxRunInfo> info =
      APieceTable->FindRunInfo(ALogPositionStart, std::max(ALength, 1));
  AFirstRunIndex = info->Start().RunIndex();
  // The last index is never below the first, so a loop from first to last visits at least one run.
  ALastRunIndex = std::max(info->End().RunIndex(), AFirstRunIndex);
}

TdxTextRunBase* ModifierRunAt(TdxSimplePieceTable* APieceTable, int32_t ARunIndex) {
  return APieceTable->Runs()->GetItem(ARunIndex);
}

// ---- Font ----

const TFont* TdxRunFontModifier::ValidateNewValue(const TFont* AValue) {
  if (!AValue)
    RaiseArgumentNil(u"AFont");
  // The converted size is discarded here. The same pointer is returned, not a copy of the font.
  FontToDoubleFontSize(*AValue);
  return AValue;
}

void TdxRunFontModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  // Applying a font sets several properties, and the transaction groups their history items into
  // one step. It must be opened before the first change and stays open until the method returns.
  // RunHistory raises before anything is changed if there is no history.
  TdxHistoryTransaction transaction(RunHistory(ARun));
  ApplyFontToCharacterProperties(ARun->CharacterProperties(), *FNewValue);
}

// Writes to the input position's own formatting and opens no transaction, unlike the run version.
void TdxRunFontModifier::ModifyInputPositionCore(TdxInputPosition& APos) {
  ApplyFontToCharacterProperties(APos.CharacterFormatting(), *FNewValue);
}

// ---- Single properties ----

#define ZENDREL_RUN_MODIFIER(CLASS, TYPE, PROPERTY, FACTORY)                                       \
  void CLASS::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {                                       \
    ARun->Set##PROPERTY(FNewValue);                                                                \
  }                                                                                                \
  CLASS::TValue CLASS::GetRunPropertyValue(TdxTextRunBase* ARun) {                                 \
    return ARun->PROPERTY();                                                                       \
  }                                                                                                \
  CLASS::TValue CLASS::GetInputPositionPropertyValue(const TdxInputPosition& APos) {               \
    return APos.MergedCharacterFormatting()->PROPERTY();                                           \
  }                                                                                                \
  void CLASS::ModifyInputPositionCore(TdxInputPosition& APos) {                                    \
    APos.CharacterFormatting()->Set##PROPERTY(FNewValue);                                          \
    APos.MergedCharacterFormatting()->Set##PROPERTY(FNewValue);                                    \
  }                                                                                                \
  std::unique_ptr<CLASS> FACTORY(TYPE ANewValue) {                                                 \
    return Construct<CLASS>(ANewValue);                                                            \
  }
#include "engine/model/RunPropertyModifiers.def"

std::unique_ptr<TdxRunFontColorPropertyModifier>
CreateRunFontColorPropertyModifier(TdxAlphaColor AValue) {
  return Construct<TdxRunFontColorPropertyModifier>(AValue);
}

// ---- Font size ----

namespace {

// The position holds its own formatting and a merged one. The size is read back from the merged
// one, while the step modifiers start from the position's own, so both must be written together or
// the next read or step would use an old size.
void SetInputPositionDoubleFontSize(TdxInputPosition& APos, int32_t AValue) {
  APos.CharacterFormatting()->SetDoubleFontSize(AValue);
  APos.MergedCharacterFormatting()->SetDoubleFontSize(AValue);
}

// The validated size is a whole number of half points.
int32_t ToDoubleFontSize(float AFontSize) {
  // Rounds rather than truncates, so a float just under a half point is not lost: 10.5 gives 21,
  // and 10.4999 gives 20.9998, which also becomes 21 instead of 20.
  return static_cast<int32_t>(std::nearbyint(double(AFontSize) * 2));
}

} // namespace

float TdxRunFontSizePropertyModifier::ValidateNewValue(float AValue) {
  return TdxPredefinedFontSizeCollection::ValidateFontSize(AValue);
}

void TdxRunFontSizePropertyModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  ARun->SetDoubleFontSize(ToDoubleFontSize(FNewValue));
}

float TdxRunFontSizePropertyModifier::GetRunPropertyValue(TdxTextRunBase* ARun) {
  // Converted to float before halving to keep half points: 21 gives 10.5, where integer division
  // would give 10.
  return float(ARun->DoubleFontSize()) / 2;
}

float TdxRunFontSizePropertyModifier::GetInputPositionPropertyValue(const TdxInputPosition& APos) {
  return float(APos.MergedCharacterFormatting()->DoubleFontSize()) / 2;
}

void TdxRunFontSizePropertyModifier::ModifyInputPositionCore(TdxInputPosition& APos) {
  SetInputPositionDoubleFontSize(APos, ToDoubleFontSize(FNewValue));
}

// Each run steps from its own current size, so runs of different sizes are not flattened to one
// value. FNewValue plays no part.
void TdxRunFontSizeStepModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  ARun->SetDoubleFontSize(GetNewDoubleFontSize(ARun->DoubleFontSize()));
}

void TdxRunFontSizeStepModifier::ModifyInputPositionCore(TdxInputPosition& APos) {
  // The step starts from the position's own formatting, not the merged one, and the result is then
  // written to both.
  SetInputPositionDoubleFontSize(
      APos, GetNewDoubleFontSize(APos.CharacterFormatting()->DoubleFontSize()));
}

int32_t TdxRunIncrementFontSizeModifier::GetNewDoubleFontSize(int32_t ADoubleFontSize) const {
  // Adds one point, validates, then drops any half point, so the result is always a whole number
  // of points. With sizes the validation leaves alone, 22 (11 pt) becomes 24 (12 pt), and 21 (10.5
  // pt) goes through 11.5 to 11 pt, which is 22.
  const float points =
      TdxPredefinedFontSizeCollection::ValidateFontSize(float(ADoubleFontSize) / 2 + 1);
  return static_cast<int32_t>(std::trunc(points)) * 2;
}

int32_t TdxRunDecrementFontSizeModifier::GetNewDoubleFontSize(int32_t ADoubleFontSize) const {
  // Steps down by one half point, so 24 (12 pt) becomes 23 (11.5 pt) when validation leaves it
  // alone. The subtraction is done in 64 bits so that it cannot overflow before the size is
  // validated.
  return TdxPredefinedFontSizeCollection::ValidateDoubleFontSize(int64_t(ADoubleFontSize) - 1);
}

// The collection is kept as a plain pointer and not owned, so it must outlive the modifier. The 0
// given to the base only fills the value slot; the new size is computed from the run's size and
// the collection.
TdxRunIncreaseFontSizeModifier::TdxRunIncreaseFontSizeModifier(
    ConstructKey AKey, const TdxPredefinedFontSizeCollection* APredefinedFontSizeCollection)
    : TdxRunFontSizeStepModifier(AKey, 0),
      FPredefinedFontSizeCollection(APredefinedFontSizeCollection) {
  if (!APredefinedFontSizeCollection)
    RaiseArgumentNil(u"APredefinedFontSizeCollection");
}

// Moves to the size the collection puts after the current one, so the step varies with the
// collection's entries, unlike the fixed one-point step of the increment modifier.
int32_t TdxRunIncreaseFontSizeModifier::GetNewDoubleFontSize(int32_t ADoubleFontSize) const {
  return FPredefinedFontSizeCollection->CalculateNextDoubleFontSize(ADoubleFontSize);
}

// Holds its collection under the same lifetime rule as the increase modifier; a null one is
// refused here so that the size calculation needs no check.
TdxRunDecreaseFontSizeModifier::TdxRunDecreaseFontSizeModifier(
    ConstructKey AKey, const TdxPredefinedFontSizeCollection* APredefinedFontSizeCollection)
    : TdxRunFontSizeStepModifier(AKey, 0),
      FPredefinedFontSizeCollection(APredefinedFontSizeCollection) {
  if (!APredefinedFontSizeCollection)
    RaiseArgumentNil(u"APredefinedFontSizeCollection");
}

int32_t TdxRunDecreaseFontSizeModifier::GetNewDoubleFontSize(int32_t ADoubleFontSize) const {
  return FPredefinedFontSizeCollection->CalculatePreviousDoubleFontSize(ADoubleFontSize);
}

// ---- The font dialog's property set ----

namespace {

using TCharacterOption = TdxRichEditUsedCharacterFormattingOption;

// A modifier made only to read values has no set to apply.
void ApplyFontProperties(IdxCharacterProperties* ATarget,
                         const TdxMergedCharacterProperties* AValue) {
  if (!AValue)
    RaiseArgumentNil(u"ANewValue");
  const TdxCharacterFormattingInfo& info = *AValue->Info();
  const TdxCharacterFormattingOptions& options = AValue->Options();
  // A property is written only when its option is on. If only UseFontBold is set, SetFontBold is
  // the one setter called, and the run keeps its font name and size even though info holds values
  // for them.
  auto used = [&](TCharacterOption AOption) { return options.GetValue(AOption); };
  if (used(TCharacterOption::UseFontName))
    ATarget->SetFontName(info.FontName());
  if (used(TCharacterOption::UseFontBold))
    ATarget->SetFontBold(info.FontBold());
  if (used(TCharacterOption::UseFontItalic))
    ATarget->SetFontItalic(info.FontItalic());
  if (used(TCharacterOption::UseDoubleFontSize))
    ATarget->SetDoubleFontSize(info.DoubleFontSize());
  if (used(TCharacterOption::UseForeColor))
    ATarget->SetForeColor(info.ForeColor());
  if (used(TCharacterOption::UseFontUnderlineType))
    ATarget->SetFontUnderlineType(info.FontUnderlineType());
  if (used(TCharacterOption::UseUnderlineColor))
    ATarget->SetUnderlineColor(info.UnderlineColor());
  if (used(TCharacterOption::UseFontStrikeoutType))
    ATarget->SetFontStrikeoutType(info.FontStrikeoutType());
  if (used(TCharacterOption::UseScript))
    ATarget->SetScript(info.Script());
  if (used(TCharacterOption::UseAllCaps))
    ATarget->SetAllCaps(info.AllCaps());
  if (used(TCharacterOption::UseUnderlineWordsOnly))
    ATarget->SetUnderlineWordsOnly(info.UnderlineWordsOnly());
  if (used(TCharacterOption::UseHidden))
    ATarget->SetHidden(info.Hidden());
}

// Marks every option as used because formatting read from a single run or position has a definite
// value for each property. Merge then switches off the options whose values differ.
std::unique_ptr<TdxMergedCharacterProperties> AllUsed(const TdxCharacterFormattingInfo* AInfo) {
  return std::make_unique<TdxMergedCharacterProperties>(
      AInfo, TdxCharacterFormattingOptions::AllOptions());
}

} // namespace

void TdxFontPropertiesModifier::ModifyTextRun(TdxTextRunBase* ARun, int32_t) {
  ApplyFontProperties(ARun->CharacterProperties(), FNewValue);
}

void TdxFontPropertiesModifier::ModifyInputPositionCore(TdxInputPosition& APos) {
  // Both formattings get the same set, as GetInputPositionPropertyValue reads the merged one back.
  ApplyFontProperties(APos.CharacterFormatting(), FNewValue);
  ApplyFontProperties(APos.MergedCharacterFormatting(), FNewValue);
}

TdxFontPropertiesModifier::TValue
TdxFontPropertiesModifier::GetRunPropertyValue(TdxTextRunBase* ARun) {
  return AllUsed(ARun->MergedCharacterFormatting());
}

TdxFontPropertiesModifier::TValue
TdxFontPropertiesModifier::GetInputPositionPropertyValue(const TdxInputPosition& APos) {
  return AllUsed(APos.MergedCharacterFormatting());
}

// Excludes separator runs only; other kinds of run, field marks included, are accepted.
bool TdxFontPropertiesModifier::CanModifyRun(TdxTextRunBase* ARun) {
  return dynamic_cast<TdxSeparatorTextRun*>(ARun) == nullptr;
}

// Reduces two values to the properties they agree on. Options are copied from the left and only
// ever switched off, and the right one's options are not consulted, so an accumulated result must
// be passed as the left value. For runs that are bold, plain and bold, the first merge clears
// UseFontBold; the second compares bold with bold, yet the option stays cleared, which correctly
// reports a mixed selection.
TdxFontPropertiesModifier::TValue TdxFontPropertiesModifier::Merge(const TValue& ALeftValue,
                                                                   const TValue& ARightValue) {
  if (!ALeftValue || !ARightValue)
    RaiseArgumentNil(ALeftValue ? u"ARightValue" : u"ALeftValue");
  const TdxCharacterFormattingInfo& l = *ALeftValue->Info();
  const TdxCharacterFormattingInfo& r = *ARightValue->Info();
  TdxCharacterFormattingOptions options = ALeftValue->Options();
  auto keepWhenEqual = [&](TCharacterOption AOption, bool AEqual) {
    if (!AEqual)
      options.SetValue(AOption, false);
  };
  keepWhenEqual(TCharacterOption::UseAllCaps, l.AllCaps() == r.AllCaps());
  keepWhenEqual(TCharacterOption::UseBackColor, l.BackColor() == r.BackColor());
  keepWhenEqual(TCharacterOption::UseFontBold, l.FontBold() == r.FontBold());
  keepWhenEqual(TCharacterOption::UseFontItalic, l.FontItalic() == r.FontItalic());
  keepWhenEqual(TCharacterOption::UseFontName, l.FontName() == r.FontName());
  keepWhenEqual(TCharacterOption::UseDoubleFontSize, l.DoubleFontSize() == r.DoubleFontSize());
  keepWhenEqual(TCharacterOption::UseFontStrikeoutType,
                l.FontStrikeoutType() == r.FontStrikeoutType());
  keepWhenEqual(TCharacterOption::UseFontUnderlineType,
                l.FontUnderlineType() == r.FontUnderlineType());
  keepWhenEqual(TCharacterOption::UseForeColor, l.ForeColor() == r.ForeColor());
  keepWhenEqual(TCharacterOption::UseScript, l.Script() == r.Script());
  keepWhenEqual(TCharacterOption::UseStrikeoutColor, l.StrikeoutColor() == r.StrikeoutColor());
  keepWhenEqual(TCharacterOption::UseStrikeoutWordsOnly,
                l.StrikeoutWordsOnly() == r.StrikeoutWordsOnly());
  keepWhenEqual(TCharacterOption::UseUnderlineColor, l.UnderlineColor() == r.UnderlineColor());
  keepWhenEqual(TCharacterOption::UseUnderlineWordsOnly,
                l.UnderlineWordsOnly() == r.UnderlineWordsOnly());
  keepWhenEqual(TCharacterOption::UseHidden, l.Hidden() == r.Hidden());
  // The values are the left one's throughout. Where an option is off, the value beside it is just
  // the left run's and says nothing about the selection.
  return std::make_unique<TdxMergedCharacterProperties>(&l, options);
}

// ---- Change case ----

TdxRunChangeCaseModifierBase::TdxRunChangeCaseModifierBase(
    TdxChangeCaseHistoryItemClass AHistoryItemClass)
    : FRichEditHistoryItemClass(AHistoryItemClass) {
  // Refused at creation because ChangeRunCase calls it without a check.
  if (!AHistoryItemClass)
    RaiseArgumentNil(u"AHistoryItemClass");
}

// ARunIndex must be the index of ARun in its own piece table: the visibility test and the history
// item both find the run by index, not by pointer.
void TdxRunChangeCaseModifierBase::ModifyTextRun(TdxTextRunBase* ARun, int32_t ARunIndex) {
  // Field code marks are text runs here, but marks all the same.
  auto textRun = dynamic_cast<TdxTextRun*>(ARun);
  if (!textRun || dynamic_cast<TdxFieldCodeRunBase*>(ARun))
    return;
  // ChangeRunCase repeats this cast as a static_cast and relies on the check made here.
  auto pieceTable = dynamic_cast<TdxSimplePieceTable*>(ARun->PieceTable());
  if (!pieceTable)
    RaiseInternalError();
  // Runs hidden by field visibility keep their case, and no history item is recorded for them.
  if (pieceTable->VisibleTextFilter()->GetRunVisibilityInField(ARunIndex) ==
      TdxRunVisibility::Hidden)
    return;
  ChangeRunCase(textRun, ARunIndex);
}

void TdxRunChangeCaseModifierBase::ChangeRunCase(TdxTextRun* ATextRun, int32_t ARunIndex) {
  auto pieceTable = static_cast<TdxSimplePieceTable*>(ATextRun->PieceTable());
  std::unique_ptr<TdxTextRunChangeCaseHistoryItem> item = FRichEditHistoryItemClass(pieceTable);
  // The item finds its run by this index, so it must be set before the item is executed.
  item->SetRunIndex(ARunIndex);
  AddAndExecute(RunHistory(ATextRun), std::move(item));
  TdxCharacterProperties* properties = ATextRun->CharacterProperties();
  // All caps would hide the new case, since lower-case text would still show as capitals. The
  // run's own setting is dropped first, so that the value read next no longer comes from it.
  if (properties->UseAllCaps())
    properties->ResetUse(TCharacterOption::UseAllCaps);
  // If the run still reads as all caps, the value is inherited, and only an explicit false on the
  // run can override it. A run whose own setting was the sole source ends with no all-caps setting
  // at all.
  if (ATextRun->AllCaps())
    ATextRun->SetAllCaps(false);
}

// ---- Factories ----

std::unique_ptr<TdxRunFontModifier> CreateRunFontModifier(const TFont& AFont) {
  // Passes the address of the caller's font, so the nil check in ValidateNewValue cannot fail by
  // this route.
  return Construct<TdxRunFontModifier>(&AFont);
}

std::unique_ptr<TdxRunFontSizePropertyModifier> CreateRunFontSizePropertyModifier(float AValue) {
  return Construct<TdxRunFontSizePropertyModifier>(AValue);
}

std::unique_ptr<TdxRunIncrementFontSizeModifier> CreateRunIncrementFontSizeModifier() {
  // The 0 is unused: the new size depends only on the size of the run or position being changed.
  return Construct<TdxRunIncrementFontSizeModifier>(0);
}

std::unique_ptr<TdxRunDecrementFontSizeModifier> CreateRunDecrementFontSizeModifier() {
  return Construct<TdxRunDecrementFontSizeModifier>(0);
}

std::unique_ptr<TdxRunIncreaseFontSizeModifier>
CreateRunIncreaseFontSizeModifier(const TdxPredefinedFontSizeCollection* ACollection) {
  return Construct<TdxRunIncreaseFontSizeModifier>(ACollection);
}

std::unique_ptr<TdxRunDecreaseFontSizeModifier>
CreateRunDecreaseFontSizeModifier(const TdxPredefinedFontSizeCollection* ACollection) {
  return Construct<TdxRunDecreaseFontSizeModifier>(ACollection);
}

namespace {

// Gives each item class a plain function of the signature the case modifier stores, so one
// modifier class serves every case change. TItem must derive from TdxTextRunChangeCaseHistoryItem
// and be constructible from a piece table.
template <class TItem>
std::unique_ptr<TdxTextRunChangeCaseHistoryItem> CreateCaseItem(TdxSimplePieceTable* APieceTable) {
  return std::make_unique<TItem>(APieceTable);
}

} // namespace

// The case factories differ only in the item class they bind; the filtering of runs and the
// all-caps handling are shared.
std::unique_ptr<TdxRunChangeCaseModifierBase> CreateMakeUpperCaseModifier() {
  return std::make_unique<TdxRunChangeCaseModifierBase>(
      &CreateCaseItem<TdxTextRunMakeUpperCaseHistoryItem>);
}

std::unique_ptr<TdxRunChangeCaseModifierBase> CreateMakeLowerCaseModifier() {
  return std::make_unique<TdxRunChangeCaseModifierBase>(
      &CreateCaseItem<TdxTextRunMakeLowerCaseHistoryItem>);
}

std::unique_ptr<TdxRunChangeCaseModifierBase> CreateToggleCaseModifier() {
  return std::make_unique<TdxRunChangeCaseModifierBase>(
      &CreateCaseItem<TdxTextRunToggleCaseHistoryItem>);
}

} // namespace zendrel
