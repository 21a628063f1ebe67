// The commands that open the remaining dialogs: table properties, split,
// insert and delete cells, symbol, bullets and numbering, modify style,
// modify table style, picture layout, merge to a new document or a file
// and edit table of contents. Most hand the dialog only what it needs to
// find its object and let it apply the change; the cell commands apply the
// dialog's choice themselves, in one undo step. Cancel changes nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/DocumentFormat.h"
#include "engine/commands/CommandStrings.h"
#include "engine/commands/RichEditSelectionCommand.h"
#include "engine/commands/SelectionBasedCommands.h"
#include "engine/commands/TableCellsCommands.h"
#include "engine/model/CommandParameters.h"
#include "engine/model/RichEditControl.h"

namespace zendrel {

class IdxMailMergeOptions;
class TdxCalculatedFieldBase;
class TdxCharacterStyle;
class TdxField;
class TdxMailMergeGetTargetDocumentEventArgs;
class TdxParagraphStyle;
class TdxSelectedCellsCollection;
class TdxTableStyle;
class TdxTocField;
struct TdxRowInterval;

// ---- Table properties -------------------------------------------------------------------

// Enabled when the whole selection lies in one table; the dialog applies
// its own changes.
class TdxShowTablePropertiesFormCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxShowTablePropertiesFormCommand, ShowTablePropertiesForm,
                        ShowTablePropertiesForm, u"RichEdit\\TableProperties.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool ShowsModalDialog() const override { return false; }
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override {}
};

// The context menu's entry: shown only when enabled.
class TdxShowTablePropertiesFormMenuCommand : public TdxShowTablePropertiesFormCommand {
  ZENDREL_COMMAND_CLASS(TdxShowTablePropertiesFormMenuCommand, ShowTablePropertiesFormMenuItem,
                        ShowTablePropertiesFormMenu, u"RichEdit\\TableProperties.png")
  using TdxShowTablePropertiesFormCommand::TdxShowTablePropertiesFormCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// ---- Split cells ------------------------------------------------------------------------

// Proposes twice the columns of the first selected row, the selected rows,
// and merging first for a block of several cells; OK splits in one undo
// step.
class TdxShowSplitTableCellsFormCommand : public TdxRichEditCommand {
  ZENDREL_COMMAND_CLASS(TdxShowSplitTableCellsFormCommand, ShowSplitTableCellsForm,
                        ShowSplitTableCellsForm, u"RichEdit\\SplitTableCells.png")
  using TdxRichEditCommand::TdxRichEditCommand;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;
  // What the dialog opens with for the current selection.
  TdxSplitTableCellsParameters GetSplitTableCellsParameters();
  // The dialog's OK.
  void ApplyDialogResult(const TdxSplitTableCellsParameters& AParameters);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  // Every cell of the row lies inside the interval or continues a vertical
  // merge.
  virtual bool IsRowCoveredBySelection(const TdxSelectedCellsIntervalInRow* AInterval);
};

// The context menu's entry: for exactly one selected cell.
class TdxShowSplitTableCellsFormMenuCommand : public TdxShowSplitTableCellsFormCommand {
  ZENDREL_COMMAND_CLASS(TdxShowSplitTableCellsFormMenuCommand, ShowSplitTableCellsFormMenuItem,
                        ShowSplitTableCellsFormMenu, u"RichEdit\\SplitTableCells.png")
  using TdxShowSplitTableCellsFormCommand::TdxShowSplitTableCellsFormCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// ---- Insert and delete cells ------------------------------------------------------------

// The dialog chooses how cells shift; the dispatcher command of the
// subclass carries the choice out.
class TdxShowInsertDeleteTableCellsFormCommandBase : public TdxRichEditCommand {
public:
  TdxShowInsertDeleteTableCellsFormCommandBase(IdxRichEditControl* AControl,
                                               std::unique_ptr<TdxRichEditCommand> ADispatcher);
  ~TdxShowInsertDeleteTableCellsFormCommandBase() override;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;
  // The dialog's OK: the dispatcher with the chosen operation, one undo
  // step.
  void ApplyDialogResult(const TdxTableCellsParameters& AParameters);

protected:
  virtual TdxTableCellOperation GetInitialCellOperation() const = 0;
  virtual void ShowDialog(const TdxTableCellsParameters& AParameters,
                          const TdxShowTableCellsFormCallback& ACallback,
                          IdxCommandUIState* AState) = 0;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  std::unique_ptr<TdxRichEditCommand> FInsertDeleteTableCellsCommand;
};

// Opens on shift cells down; the texts are the dispatcher's.
class TdxShowInsertTableCellsFormCommand : public TdxShowInsertDeleteTableCellsFormCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowInsertTableCellsFormCommand, ShowInsertTableCellsForm,
                        InsertTableCellsDispatcher, u"RichEdit\\InsertTableCells.png")
  explicit TdxShowInsertTableCellsFormCommand(IdxRichEditControl* AControl);

protected:
  TdxTableCellOperation GetInitialCellOperation() const override {
    return TdxTableCellOperation::ShiftToTheVertically;
  }
  void ShowDialog(const TdxTableCellsParameters& AParameters,
                  const TdxShowTableCellsFormCallback& ACallback,
                  IdxCommandUIState* AState) override;
};

// Opens on shift cells left.
class TdxShowDeleteTableCellsFormCommand : public TdxShowInsertDeleteTableCellsFormCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowDeleteTableCellsFormCommand, ShowDeleteTableCellsForm,
                        DeleteTableCellsDispatcher, u"RichEdit\\DeleteTableCells.png")
  explicit TdxShowDeleteTableCellsFormCommand(IdxRichEditControl* AControl);

protected:
  TdxTableCellOperation GetInitialCellOperation() const override {
    return TdxTableCellOperation::ShiftToTheHorizontally;
  }
  void ShowDialog(const TdxTableCellsParameters& AParameters,
                  const TdxShowTableCellsFormCallback& ACallback,
                  IdxCommandUIState* AState) override;
};

// The context menu's entry: hidden over whole rows or whole columns.
class TdxShowDeleteTableCellsFormMenuCommand : public TdxShowDeleteTableCellsFormCommand {
  ZENDREL_COMMAND_CLASS(TdxShowDeleteTableCellsFormMenuCommand, ShowDeleteTableCellsFormMenuItem,
                        DeleteTableCellsDispatcher, u"RichEdit\\DeleteTableCells.png")
  using TdxShowDeleteTableCellsFormCommand::TdxShowDeleteTableCellsFormCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// ---- Symbol, numbering, styles ----------------------------------------------------------

// Opens on a space in the font at the selection's end; the dialog inserts
// the symbol itself.
class TdxShowSymbolFormCommand : public TdxRichEditCommand {
  ZENDREL_COMMAND_CLASS(TdxShowSymbolFormCommand, ShowSymbolForm, ShowSymbolForm,
                        u"RichEdit\\Symbol.png")
  using TdxRichEditCommand::TdxRichEditCommand;
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// The dialog numbers the selected paragraphs itself.
class TdxShowNumberingListFormCommand : public TdxSelectionBasedCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowNumberingListFormCommand, ShowNumberingListForm,
                        ShowNumberingListForm, u"Format\\ListBullets.png")
  using TdxSelectionBasedCommandBase::TdxSelectionBasedCommandBase;
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  virtual void DialogClosed() {}
};

// The paragraph style when the caret or every selected run has the
// default character style or the runs' character styles differ, the
// character style otherwise; nothing when the paragraph styles differ.
class TdxShowEditStyleFormCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxShowEditStyleFormCommand, ShowEditStyleForm, ShowEditStyleForm, u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;
  bool UseParagraphStyle() const { return FUseParagraphStyle; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override {}
  void FindStyleAndShowForm();
  // The dialog's OK, inside one model update: the source takes the edited
  // copy's values when both are of one kind; otherwise nothing.
  void ApplyEditedStyle(TdxStyleBase* ASourceStyle, TdxStyleBase* AEditedStyle);
  void ModifyParagraphStyle(TdxParagraphStyle* ASourceStyle, TdxParagraphStyle* AEditedStyle);
  void ModifyCharacterStyle(TdxCharacterStyle* ASourceStyle, TdxCharacterStyle* AEditedStyle);

private:
  bool FUseParagraphStyle = false;
};

// The given table style, or the one every selected cell's table shares;
// nothing when the selection leaves the table or the styles differ.
class TdxShowTableStyleFormCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxShowTableStyleFormCommand, ShowEditStyleForm, ShowEditStyleForm, u"")
  explicit TdxShowTableStyleFormCommand(IdxRichEditControl* AControl,
                                        TdxTableStyle* AStyle = nullptr)
      : TdxRichEditMenuItemSimpleCommand(AControl), FStyle(AStyle) {}
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;
  TdxTableStyle* Style() const { return FStyle; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override {}
  void FindStyleAndShowForm();
  void ShowTableStyleForm(TdxTableStyle* AStyle);

private:
  TdxTableStyle* FStyle;
};

// ---- Layout options ---------------------------------------------------------------------

// For a selected floating object or inline picture.
class TdxShowFloatingObjectLayoutOptionsFormCommand : public TdxSelectionBasedCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowFloatingObjectLayoutOptionsFormCommand,
                        ShowFloatingObjectLayoutOptionsForm, ShowFloatingObjectLayoutOptionsForm,
                        u"RichEdit\\FloatingObjectLayoutOptions.png")
  using TdxSelectionBasedCommandBase::TdxSelectionBasedCommandBase;
  bool ShowsModalDialog() const override { return true; }
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  virtual void DialogClosed() {}

private:
  // 0 a floating object is selected, 1 an inline picture, 2 neither.
  int32_t FIsFloatingObject = 2;
};

// ---- Mail merge -------------------------------------------------------------------------

// What the merge commands ask of the document API: new merge options and
// the two merges. The API registers its implementation at start-up; until
// then the commands fall back on the control's own document server (merge
// to a file; a new document needs the API's target document).
class IdxMergeRecordsService {
public:
  virtual ~IdxMergeRecordsService() = default;
  virtual std::unique_ptr<IdxMailMergeOptions>
  CreateMailMergeOptions(IdxRichEditControl* AControl) = 0;
  // The target document the handler of the model's event supplied, if any.
  virtual void MailMerge(IdxRichEditControl* AControl, IdxMailMergeOptions* AOptions,
                         TdxMailMergeGetTargetDocumentEventArgs& ATarget) = 0;
  virtual void MailMerge(IdxRichEditControl* AControl, IdxMailMergeOptions* AOptions,
                         const String& AFileName, TdxRichEditDocumentFormat AFormat) = 0;
};
// Not owned; nil restores the fallback.
void RegisterMergeRecordsService(IdxMergeRecordsService* AService);
IdxMergeRecordsService* MergeRecordsService();

class TdxShowMergeFormCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  // The merge the dialog chose.
  virtual void MergeRecords(const TdxMergeRecordsParameters& AParameters);
  // The format a merge to AFileName writes: the first exporter whose filter
  // lists its extension (compared in lower case); Rtf when none does.
  TdxRichEditDocumentFormat GetMergeFileFormat(const String& AFileName);

protected:
  virtual void FillMailMergeOptions(const TdxMergeRecordsParameters&, IdxMailMergeOptions*) {}
  // The save dialog over the model's exporters; empty when cancelled.
  virtual String ChooseMergeFileName();
};

// Enabled when the merge data source has records.
class TdxShowMergeDatabaseRecordsFormCommand : public TdxShowMergeFormCommandBase {
  ZENDREL_COMMAND_CLASS(TdxShowMergeDatabaseRecordsFormCommand, ShowMergeDatabaseRecordsForm,
                        ShowMergeDatabaseRecordsForm, u"RichEdit\\MailMerge.png")
  using TdxShowMergeFormCommandBase::TdxShowMergeFormCommandBase;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  void FillMailMergeOptions(const TdxMergeRecordsParameters& AParameters,
                            IdxMailMergeOptions* AOptions) override;
};

// ---- Table of contents ------------------------------------------------------------------

// Shown inside a table-of-contents field; the dialog updates the field.
class TdxShowTOCFormCommand : public TdxRichEditSelectionCommand {
public:
  // A caption and no description.
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::ShowTOCForm; }
  static const char16_t* ClassName() { return u"TdxShowTOCFormCommand"; }
  static String GetMenuCaption() { return GetResString(sdxRichEditCommandShowTOCFormMenuCaption); }
  static String GetDescription() { return String(); }
  static String GetImageName() { return String(); }
  TdxRichEditCommandId GetId() const override { return Id(); }
  String GetObjectMenuCaption() override { return GetMenuCaption(); }
  String GetObjectDescription() override { return GetDescription(); }
  String GetObjectImageName() const override { return GetImageName(); }

  explicit TdxShowTOCFormCommand(IdxRichEditControl* AControl);
  ~TdxShowTOCFormCommand() override;
  bool KeepsCaretColumn() const override { return false; }
  bool CollapsesToStart() const override { return false; }
  bool ExtendsSelection() const override { return false; }
  TdxDocumentLayoutDetailsLevel CaretUpdateLevel() const override;
  bool CanMoveFrom(const TdxDocumentModelPosition&) override { return false; }
  int32_t MoveFrom(const TdxDocumentModelPosition& APosition) override;
  // The field found by the last state update; nil outside one.
  TdxField* Field() const { return FField; }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;

private:
  TdxField* FField = nullptr;
  std::unique_ptr<TdxCalculatedFieldBase> FTocField;
};

} // namespace zendrel
