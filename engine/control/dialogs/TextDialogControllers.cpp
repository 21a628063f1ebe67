// The controllers of the paragraph, tabs and symbol dialogs.
#include "engine/control/dialogs/DialogForm.h"

#include <algorithm>
#include <cmath>

#include "engine/commands/InsertTextCommand.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

namespace {

using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;

// One value without a partner: written and marked used when the user gave
// a value that differs from the source's or the source did not use it.
template <class T, class TSet>
void ApplySimple(const std::optional<T>& AValue, T ASourceValue, TParagraphOption AOption,
                 TdxParagraphFormattingOptions& AOptions, TSet&& ASet) {
  // The use bit matters as much as the value. If the source holds 0 with its bit off and the user
  // enters 0, the values match but the bit is off, so 0 is applied. If the source holds 720 with
  // its bit on and the field still says 720, nothing is written and the bit is cleared.
  const bool use = AValue && (*AValue != ASourceValue || !AOptions.GetValue(AOption));
  // From here the bit means that this value is to be applied, no longer that the selection shares
  // it, so the old bit has to be read first.
  AOptions.SetValue(AOption, use);
  if (use)
    ASet(*AValue);
}

} // namespace

// ---- Paragraph --------------------------------------------------------------

TdxParagraphFormController::TdxParagraphFormController(
    TdxParagraphFormControllerParameters* AParameters)
    : FSourceProperties(AParameters->ParagraphProperties()),
      FUnitConverter(AParameters->UnitConverter()) {
  // The control, its inner control and the model may each be null; FCanEditTabs then keeps the
  // value it is declared with.
  IdxRichEditControl* control = AParameters->Control();
  IdxInnerControl* inner = control ? control->InnerControl() : nullptr;
  if (TdxDocumentModel* model = inner ? inner->DocumentModel() : nullptr) {
    const TdxDocumentCapabilitiesOptions* capabilities = model->DocumentCapabilities();
    FCanEditTabs =
        capabilities->ParagraphFormattingAllowed() && capabilities->ParagraphTabsAllowed();
  }
  InitializeController();
}

TdxParagraphFormController::~TdxParagraphFormController() = default;

// The tolerance is a ten-thousandth of the smaller magnitude, but at least 1e-4 so that it does
// not vanish near zero. For 1.5 against 1.5001 it is 0.00015 and the gap 0.0001, so they count as
// equal; 1.5 against 1.501 differ by 0.001 and do not.
bool TdxParagraphFormController::SameLineSpacing(float ALeft, float ARight) {
  const float epsilon = std::max(std::min(std::fabs(ALeft), std::fabs(ARight)) * 1e-4f, 1e-4f);
  return std::fabs(ALeft - ARight) <= epsilon;
}

// On loading, a use bit that is on means the selection shares the value. An off bit empties the
// field, which ApplyChanges later reads as a property to leave alone.
void TdxParagraphFormController::InitializeController() {
  const TdxParagraphFormattingInfo& info = *FSourceProperties->Info();
  const TdxParagraphFormattingOptions& options = FSourceProperties->Options();
  auto take = [&options](auto& AField, TParagraphOption AOption, auto AValue) {
    if (options.GetValue(AOption))
      AField = AValue;
    else
      AField.reset();
  };
  take(FAlignment, TParagraphOption::UseAlignment, info.Alignment());
  take(FLeftIndent, TParagraphOption::UseLeftIndent, info.LeftIndent());
  take(FRightIndent, TParagraphOption::UseRightIndent, info.RightIndent());
  take(FSpacingBefore, TParagraphOption::UseSpacingBefore, info.SpacingBefore());
  take(FSpacingAfter, TParagraphOption::UseSpacingAfter, info.SpacingAfter());
  // The spacing and its type hang on one bit, so after loading both fields are filled or both are
  // empty; the same holds for the first-line indent pair below.
  take(FLineSpacing, TParagraphOption::UseLineSpacing, info.LineSpacing());
  take(FLineSpacingType, TParagraphOption::UseLineSpacing, info.LineSpacingType());
  take(FFirstLineIndent, TParagraphOption::UseFirstLineIndent, info.FirstLineIndent());
  take(FFirstLineIndentType, TParagraphOption::UseFirstLineIndent, info.FirstLineIndentType());
  take(FSuppressHyphenation, TParagraphOption::UseSuppressHyphenation, info.SuppressHyphenation());
  take(FSuppressLineNumbers, TParagraphOption::UseSuppressLineNumbers, info.SuppressLineNumbers());
  take(FContextualSpacing, TParagraphOption::UseContextualSpacing, info.ContextualSpacing());
  take(FPageBreakBefore, TParagraphOption::UsePageBreakBefore, info.PageBreakBefore());
  take(FKeepLinesTogether, TParagraphOption::UseKeepLinesTogether, info.KeepLinesTogether());
  take(FOutlineLevel, TParagraphOption::UseOutlineLevel, info.OutlineLevel());
}

// Compares each field with the source as it was loaded, so it is meant for one call per load.
// After a call the applied values equal the source's and their bits are on, and a second call
// would therefore clear those bits.
void TdxParagraphFormController::ApplyChanges() {
  TdxParagraphFormattingInfo& info = *FSourceProperties->Info();
  TdxParagraphFormattingOptions options = FSourceProperties->Options();
  ApplySimple(FLeftIndent, info.LeftIndent(), TParagraphOption::UseLeftIndent, options,
              [&](int32_t AValue) { info.SetLeftIndent(AValue); });
  ApplySimple(FRightIndent, info.RightIndent(), TParagraphOption::UseRightIndent, options,
              [&](int32_t AValue) { info.SetRightIndent(AValue); });

  // The first-line indent and its type share one use bit.
  {
    // A type is required, and every type except None needs an amount too. A type other than None
    // with an empty amount counts as not set, so neither half is written.
    bool use =
        FFirstLineIndentType &&
        (FFirstLineIndent || *FFirstLineIndentType == TdxRichEditParagraphFirstLineIndent::None);
    // An unchanged pair follows the rule of ApplySimple: it is applied only if its bit was off.
    // The test needs both values, so type None with an empty amount skips it and is applied.
    if (FFirstLineIndent && FFirstLineIndentType && *FFirstLineIndent == info.FirstLineIndent() &&
        *FFirstLineIndentType == info.FirstLineIndentType())
      use = !options.GetValue(TParagraphOption::UseFirstLineIndent);
    options.SetValue(TParagraphOption::UseFirstLineIndent, use);
    if (use) {
      // The amount can be empty here only with type None; the old amount then stays in info beside
      // the new type.
      if (FFirstLineIndent)
        info.SetFirstLineIndent(*FFirstLineIndent);
      info.SetFirstLineIndentType(*FFirstLineIndentType);
    }
  }

  ApplySimple(FAlignment, info.Alignment(), TParagraphOption::UseAlignment, options,
              [&](TdxRichEditParagraphAlignment AValue) { info.SetAlignment(AValue); });
  ApplySimple(FSpacingAfter, info.SpacingAfter(), TParagraphOption::UseSpacingAfter, options,
              [&](int32_t AValue) { info.SetSpacingAfter(AValue); });
  ApplySimple(FSpacingBefore, info.SpacingBefore(), TParagraphOption::UseSpacingBefore, options,
              [&](int32_t AValue) { info.SetSpacingBefore(AValue); });

  // The line spacing and its type share one use bit.
  {
    // Here the type alone is enough, whatever it is; with an empty spacing the type is written and
    // the amount in info is kept.
    bool use = FLineSpacingType.has_value();
    // The spacing is a float, so an exact comparison could take a rounding difference for an edit
    // by the user.
    if (FLineSpacing && FLineSpacingType && SameLineSpacing(*FLineSpacing, info.LineSpacing()) &&
        *FLineSpacingType == info.LineSpacingType())
      use = !options.GetValue(TParagraphOption::UseLineSpacing);
    options.SetValue(TParagraphOption::UseLineSpacing, use);
    if (use) {
      if (FLineSpacing)
        info.SetLineSpacing(*FLineSpacing);
      info.SetLineSpacingType(*FLineSpacingType);
    }
  }

  ApplySimple(FSuppressHyphenation, info.SuppressHyphenation(),
              TParagraphOption::UseSuppressHyphenation, options,
              [&](bool AValue) { info.SetSuppressHyphenation(AValue); });
  ApplySimple(FSuppressLineNumbers, info.SuppressLineNumbers(),
              TParagraphOption::UseSuppressLineNumbers, options,
              [&](bool AValue) { info.SetSuppressLineNumbers(AValue); });
  ApplySimple(FOutlineLevel, info.OutlineLevel(), TParagraphOption::UseOutlineLevel, options,
              [&](int32_t AValue) { info.SetOutlineLevel(AValue); });
  ApplySimple(FKeepLinesTogether, info.KeepLinesTogether(), TParagraphOption::UseKeepLinesTogether,
              options, [&](bool AValue) { info.SetKeepLinesTogether(AValue); });
  ApplySimple(FPageBreakBefore, info.PageBreakBefore(), TParagraphOption::UsePageBreakBefore,
              options, [&](bool AValue) { info.SetPageBreakBefore(AValue); });
  ApplySimple(FContextualSpacing, info.ContextualSpacing(), TParagraphOption::UseContextualSpacing,
              options, [&](bool AValue) { info.SetContextualSpacing(AValue); });
  // Info was changed in place along the way, but the source gets its new use bits only here;
  // leaving early would pair new values with the loaded bits.
  FSourceProperties->SetOptions(options);
}

// ---- Tabs -------------------------------------------------------------------

TdxTabsFormController::TdxTabsFormController(TdxTabsFormControllerParameters* AParameters)
    : FControllerParameters(AParameters), FUnitConverter(AParameters->UnitConverter()),
      FSourceTabInfo(AParameters->TabInfo()) {
  CreateCopies();
}

TdxTabsFormController::~TdxTabsFormController() = default;

// The dialog works on these copies, so dropping the controller without ApplyChanges leaves the
// caller's tabs and default width as they were.
void TdxTabsFormController::CreateCopies() {
  FTabInfo = std::make_unique<TdxTabFormattingInfo>();
  if (FSourceTabInfo)
    FTabInfo->CopyFrom(FSourceTabInfo);
  FDefaultTabWidth = FControllerParameters->DefaultTabWidth();
}

void TdxTabsFormController::ApplyChanges() {
  if (FSourceTabInfo) {
    // The list is replaced, not merged: without the Clear, tabs the user removed from the copy
    // would survive in the source.
    FSourceTabInfo->Clear();
    FSourceTabInfo->AddRange(*FTabInfo);
  }
  FControllerParameters->SetDefaultTabWidth(FDefaultTabWidth);
}

// ---- Symbol -----------------------------------------------------------------

TdxRichEditInsertSymbolController::TdxRichEditInsertSymbolController(
    TdxRichEditInsertSymbolControllerParameters* AControllerParameters)
    : FCallbackData(AControllerParameters->CallbackData()),
      FControl(AControllerParameters->Control()),
      FFontName(AControllerParameters->SymbolProperties().FontName),
      FUnicodeChar(AControllerParameters->SymbolProperties().UnicodeChar),
      FOnApplyChanges(AControllerParameters->Callback()) {}

void TdxRichEditInsertSymbolController::ApplyChanges() {
  const TdxSymbolProperties symbol(FUnicodeChar, FFontName);
  if (FOnApplyChanges) {
    // A callback takes over completely. The control is not consulted, so it may be null on this
    // path, and the insert command is never created.
    FOnApplyChanges(symbol, FCallbackData);
    return;
  }
  if (!FControl)
    return;
  TdxInsertSymbolCommand command(FControl);
  // A command that cannot run ends the call quietly: nothing is inserted and the caller gets no
  // result to check.
  if (!command.CanExecute())
    return;
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  // The symbol reaches the command only through its state object, so it must be set before
  // ForceExecute. If the state is of another type, the cast gives null and the state is passed on
  // as created.
  if (auto* symbolState = dynamic_cast<IdxInsertSymbolCommandUIState*>(state.get()))
    symbolState->SetValue(symbol);
  // The state stays owned by this function and is freed on return; the command receives a bare
  // pointer.
  command.ForceExecute(state.get());
}

} // namespace zendrel
