// The commands that open the paragraph, tabs, font, page setup, columns and
// line numbering dialogs for the selection and apply what the user confirms
// (the rulers open some of them on a double click), and the page
// orientation and paper size of the selected sections. Each dialog command
// puts the selection's merged value in its state first: values the
// selected paragraphs, runs or sections do not share are left empty. The
// dialog is modal; on OK the control hands back the edited value, which is
// applied to every selection range in one undo step. Cancel changes
// nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/commands/CharacterCommands.h"
#include "engine/commands/CommandStrings.h"
#include "engine/commands/ParagraphCommands.h"
#include "engine/commands/SelectionBasedCommands.h"
#include "engine/model/RichEditControl.h"
#include "engine/sections/PaperSize.h"

namespace zendrel {

class IdxFormOwner;
class TdxColumnsInfoUI;
class TdxLineNumberingInfo;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxPageSetupInfo;
class TdxSectionPropertyModifierBase;
class TdxTabFormattingInfo;
class TdxTabsFormCommandUIState;
template <class T>
class TdxSectionPropertyModifier;

// ---- The section bases ----------------------------------------------------------------

// Section properties over every section a selection range touches. Defined
// for bool (landscape), the paper kind and the page setup, columns and line
// numbering values.
template <class T>
class TdxChangeSectionFormattingCommandBase : public TdxSelectionBasedPropertyChangeCommandBase {
public:
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  // The active piece table's sections from AStart over max(1, AEnd - AStart).
  void ApplySectionModifier(int32_t AStart, int32_t AEnd,
                            TdxSectionPropertyModifierBase* AModifier);
  virtual std::unique_ptr<TdxSectionPropertyModifier<T>>
  CreateModifier(IdxCommandUIState* AState) = 0;
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState* AState) override;
  // The Sections capability and the selected sections' protection.
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Checked when every section of every selection range has a value
// IsCheckedValue accepts; never outside the main text.
template <class T>
class TdxToggleChangeSectionFormattingCommandBase
    : public TdxChangeSectionFormattingCommandBase<T> {
public:
  using TdxChangeSectionFormattingCommandBase<T>::TdxChangeSectionFormattingCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  virtual bool IsChecked();
  virtual bool IsRangeChecked(int32_t AStart, int32_t AEnd,
                              TdxSectionPropertyModifier<T>* AModifier);
  virtual bool IsCheckedValue(const T& AValue) = 0;
  // Every selection range, read without expanding, passes IsRangeChecked.
  bool AreAllRangesChecked(TdxSectionPropertyModifier<T>* AModifier);
};

// ---- Paragraph and tabs ---------------------------------------------------------------

class TdxShowParagraphFormCommand
    : public TdxChangeParagraphFormattingCommandBase<const TdxMergedParagraphProperties*> {
  ZENDREL_COMMAND_CLASS(TdxShowParagraphFormCommand, ShowParagraphForm, ShowParagraphForm,
                        u"Format\\LineSpacingOptions.png")
  using TdxChangeParagraphFormattingCommandBase::TdxChangeParagraphFormattingCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  // Opens the dialog on the state's value.
  void ForceExecute(IdxCommandUIState* AState) override;
  // The dialog's OK: AValue over every selection range in one undo step.
  virtual void ApplyDialogResult(TdxMergedParagraphProperties* AValue, IdxCommandUIState* AState);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxParagraphPropertyModifier<const TdxMergedParagraphProperties*>>
  CreateModifier(IdxCommandUIState* AState) override;
  virtual void ShowDialog(TdxMergedParagraphProperties* AValue,
                          const TdxShowParagraphFormCallback& ACallback, IdxCommandUIState* AState);
};

// The tab stops the selected paragraphs share (none when they differ) and
// the document's default tab width.
class TdxShowTabsFormCommand
    : public TdxChangeParagraphFormattingCommandBase<TdxTabFormattingInfo*> {
  ZENDREL_COMMAND_CLASS(TdxShowTabsFormCommand, None, ShowTabsForm, u"")
  // ATabFormOwner: the dialog the tabs dialog opens from, or nil.
  explicit TdxShowTabsFormCommand(IdxRichEditControl* AControl,
                                  IdxFormOwner* ATabFormOwner = nullptr)
      : TdxChangeParagraphFormattingCommandBase(AControl), FTabFormOwner(ATabFormOwner) {}
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;
  // The dialog's OK: the stops over the selection and the default width.
  virtual void ApplyDialogResult(TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth,
                                 IdxCommandUIState* AState);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxParagraphPropertyModifier<TdxTabFormattingInfo*>>
  CreateModifier(IdxCommandUIState* AState) override;
  void ShowTabsForm(TdxTabsFormCommandUIState* AState);

private:
  IdxFormOwner* FTabFormOwner;
};

// ---- Font -----------------------------------------------------------------------------

// A bare caret opens on the caret's input formatting.
class TdxShowFontFormCommand
    : public TdxChangeCharacterFormattingCommandBase<const TdxMergedCharacterProperties*> {
  ZENDREL_COMMAND_CLASS(TdxShowFontFormCommand, ShowFontForm, ShowFontForm, u"Format\\Font.png")
  using TdxChangeCharacterFormattingCommandBase::TdxChangeCharacterFormattingCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;
  virtual void ApplyDialogResult(TdxMergedCharacterProperties* AValue, IdxCommandUIState* AState);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxRunPropertyModifier<const TdxMergedCharacterProperties*>>
  CreateModifier(IdxCommandUIState* AState) override;
  virtual void ShowDialog(TdxMergedCharacterProperties* AValue,
                          const TdxShowFontFormCallback& ACallback, IdxCommandUIState* AState);
  // The selection's value: the input formatting for a bare caret, else the
  // first range's, as long as the ranges agree.
  std::unique_ptr<TdxMergedCharacterProperties> GetCurrentValue();
};

// ---- Page setup -----------------------------------------------------------------------

// The page setup dialog with the apply types the selection's sections
// allow; WholeDocument changes every section of the piece table.
class TdxShowPageSetupFormCommandBase
    : public TdxChangeSectionFormattingCommandBase<const TdxPageSetupInfo*> {
public:
  using TdxChangeSectionFormattingCommandBase::TdxChangeSectionFormattingCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;
  // True opens the Paper page, False the Margins page.
  virtual bool OpensPaperPage() const { return false; }
  virtual void ApplyDialogResult(TdxPageSetupInfo* AValue, IdxCommandUIState* AState);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxSectionPropertyModifier<const TdxPageSetupInfo*>>
  CreateModifier(IdxCommandUIState* AState) override;
  void ModifyDocumentCore(IdxCommandUIState* AState) override;
  virtual void ShowDialog(TdxPageSetupInfo* AValue, const TdxShowPageSetupFormCallback& ACallback,
                          IdxCommandUIState* AState);
};

class TdxShowPageSetupFormCommand : public TdxShowPageSetupFormCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowPageSetupFormCommand, ShowPageSetupForm, ShowPageSetupForm,
                        u"Setup\\PageSetup.png")
  using TdxShowPageSetupFormCommandBase::TdxShowPageSetupFormCommandBase;
};

class TdxShowPageMarginsSetupFormCommand : public TdxShowPageSetupFormCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowPageMarginsSetupFormCommand, ShowPageMarginsSetupForm,
                        ShowPageMarginsSetupForm, u"Pages\\PageMargins.png")
  using TdxShowPageSetupFormCommandBase::TdxShowPageSetupFormCommandBase;
};

class TdxShowPagePaperSetupFormCommand : public TdxShowPageSetupFormCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowPagePaperSetupFormCommand, ShowPagePaperSetupForm,
                        ShowPagePaperSetupForm, u"Pages\\PaperSize.png")
  using TdxShowPageSetupFormCommandBase::TdxShowPageSetupFormCommandBase;
  bool OpensPaperPage() const override { return true; }
};

// ---- Columns and line numbering -------------------------------------------------------

class TdxShowColumnsSetupFormCommand
    : public TdxChangeSectionFormattingCommandBase<const TdxColumnsInfoUI*> {
  ZENDREL_COMMAND_CLASS(TdxShowColumnsSetupFormCommand, ShowColumnsSetupForm, ShowColumnsSetupForm,
                        u"Format\\Columns.png")
  using TdxChangeSectionFormattingCommandBase::TdxChangeSectionFormattingCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;
  void ApplyDialogResult(TdxColumnsInfoUI* AValue, IdxCommandUIState* AState);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxSectionPropertyModifier<const TdxColumnsInfoUI*>>
  CreateModifier(IdxCommandUIState* AState) override;
  void ModifyDocumentCore(IdxCommandUIState* AState) override;
};

class TdxShowLineNumberingFormCommand
    : public TdxChangeSectionFormattingCommandBase<const TdxLineNumberingInfo*> {
  ZENDREL_COMMAND_CLASS(TdxShowLineNumberingFormCommand, ShowLineNumberingForm,
                        ShowLineNumberingForm, u"")
  using TdxChangeSectionFormattingCommandBase::TdxChangeSectionFormattingCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;
  void ApplyDialogResult(TdxLineNumberingInfo* AValue, IdxCommandUIState* AState);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  std::unique_ptr<TdxSectionPropertyModifier<const TdxLineNumberingInfo*>>
  CreateModifier(IdxCommandUIState* AState) override;
};

// ---- Orientation and paper size -------------------------------------------------------

class TdxSetPageOrientationCommandBase : public TdxToggleChangeSectionFormattingCommandBase<bool> {
public:
  using TdxToggleChangeSectionFormattingCommandBase::TdxToggleChangeSectionFormattingCommandBase;

protected:
  virtual bool Landscape() const = 0;
  std::unique_ptr<TdxSectionPropertyModifier<bool>>
  CreateModifier(IdxCommandUIState* AState) override;
  bool IsCheckedValue(const bool& AValue) override { return AValue == Landscape(); }
};

class TdxSetPortraitPageOrientationCommand : public TdxSetPageOrientationCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSetPortraitPageOrientationCommand, SetPortraitPageOrientation,
                        SetPortraitPageOrientation, u"Pages\\PageOrientationPortrait.png")
  using TdxSetPageOrientationCommandBase::TdxSetPageOrientationCommandBase;

protected:
  bool Landscape() const override { return false; }
};

class TdxSetLandscapePageOrientationCommand : public TdxSetPageOrientationCommandBase {
  ZENDREL_COMMAND_CLASS(TdxSetLandscapePageOrientationCommand, SetLandscapePageOrientation,
                        SetLandscapePageOrientation, u"Pages\\PageOrientationLandscape.png")
  using TdxSetPageOrientationCommandBase::TdxSetPageOrientationCommandBase;

protected:
  bool Landscape() const override { return true; }
};

// The Size drop-down: checked like the orientations for its paper kind;
// changing the kind is not implemented (running it raises "Not
// implemented" and changes nothing).
class TdxChangeSectionPaperKindCommand
    : public TdxToggleChangeSectionFormattingCommandBase<TdxRichEditPaperKind> {
  ZENDREL_COMMAND_CLASS(TdxChangeSectionPaperKindCommand, ChangeSectionPaperKind,
                        ChangeSectionPaperKind, u"")
  using TdxToggleChangeSectionFormattingCommandBase::TdxToggleChangeSectionFormattingCommandBase;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;
  TdxRichEditPaperKind PaperKind() const { return FPaperKind; }
  void SetPaperKind(TdxRichEditPaperKind AValue) { FPaperKind = AValue; }

  // Letter, Legal, Folio, A4, B5, Executive, A5, A6.
  static const TdxPaperKindList& DefaultPaperKindList();
  // Every kind from Letter on in value order, without Custom and the two
  // reserved kinds.
  static const TdxPaperKindList& FullPaperKindList();

protected:
  std::unique_ptr<TdxSectionPropertyModifier<TdxRichEditPaperKind>>
  CreateModifier(IdxCommandUIState* AState) override;
  bool IsChecked() override;
  bool IsCheckedValue(const TdxRichEditPaperKind& AValue) override { return AValue == FPaperKind; }

private:
  TdxRichEditPaperKind FPaperKind = TdxRichEditPaperKind::Letter;
};

} // namespace zendrel
