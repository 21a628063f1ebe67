// The field commands: create a field over the selection, insert page
// number, page count and merge fields, update one field or the fields of
// the selection, switch a field or every field between code and result, and
// the mail-merge entries. Which field is meant and which text becomes the
// code is decided here; results come from the piece table's field updater.
#pragma once

#include "engine/commands/InsertTextCommand.h"
#include "engine/commands/SelectionBasedCommands.h"

namespace zendrel {

class TdxField;

// A command about one field: the one given, else the field of the run at
// the caret. Without a field it does nothing.
class TdxFieldBasedRichEditMenuItemSimpleCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  explicit TdxFieldBasedRichEditMenuItemSimpleCommand(IdxRichEditControl* AControl,
                                                      TdxField* AField = nullptr)
      : TdxRichEditMenuItemSimpleCommand(AControl), FField(AField) {}
  void ForceExecute(IdxCommandUIState* AState) override;
  TdxField* Field() const { return FField; }

protected:
  virtual bool FindField();
  TdxField* FField;
};

class TdxToggleFieldCodesCommand : public TdxFieldBasedRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleFieldCodesCommand, ToggleFieldCodes, ToggleFieldCodes,
                        u"RichEdit\\ToggleFieldCodes.png")
  using TdxFieldBasedRichEditMenuItemSimpleCommand::TdxFieldBasedRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxUpdateFieldCommand : public TdxFieldBasedRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxUpdateFieldCommand, UpdateField, UpdateField,
                        u"RichEdit\\UpdateField.png")
  using TdxFieldBasedRichEditMenuItemSimpleCommand::TdxFieldBasedRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// The top-level fields that overlap the selection, in the piece table being
// edited, updated in one model update.
class TdxUpdateFieldsCommand : public TdxSelectionBasedPropertyChangeCommandBase {
  ZENDREL_COMMAND_CLASS(TdxUpdateFieldsCommand, UpdateFields, UpdateFields, u"")
  using TdxSelectionBasedPropertyChangeCommandBase::TdxSelectionBasedPropertyChangeCommandBase;

protected:
  TdxDocumentModelChangeActions ModifyDocumentRange(const TdxDocumentModelPosition&,
                                                    const TdxDocumentModelPosition&,
                                                    IdxCommandUIState*) override {
    return {};
  }
  void ModifyDocumentCore(IdxCommandUIState* AState) override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Two spaces at an empty selection, or the selected text, become the code
// of a new field.
class TdxCreateFieldCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxCreateFieldCommand, CreateField, CreateField, u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// Codes (or results) of every field in every piece table of the document.
class TdxShowAllFieldCodesCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxShowAllFieldCodesCommand, ShowAllFieldCodes, ShowAllFieldCodes,
                        u"RichEdit\\ShowAllFieldCodes.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxShowAllFieldResultsCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxShowAllFieldResultsCommand, ShowAllFieldResults, ShowAllFieldResults,
                        u"RichEdit\\ShowAllFieldResults.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

// The code " <code> " inserted at the selection end, made a field and
// updated.
class TdxInsertFieldCoreCommand : public TdxInsertTextCoreBaseCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertFieldCoreCommand, None, InsertField, u"")

public:
  explicit TdxInsertFieldCoreCommand(IdxRichEditControl* AControl,
                                     const String& AFieldCode = String())
      : TdxInsertTextCoreBaseCommand(AControl), FFieldCode(AFieldCode) {}
  const String& FieldCode() const { return FFieldCode; }
  void SetFieldCode(const String& AValue) { FFieldCode = AValue; }

protected:
  bool AppliesAutoCorrect() const override { return false; }
  String InsertedText() override;
  void ChangeModel() override;
  // Run once the new field stands.
  virtual void AfterFieldCreated(TdxField*) {}

private:
  String FFieldCode;
};

class TdxInsertFieldCommand : public TdxTransactedInsertObjectCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertFieldCommand, None, InsertField, u"")
  using TdxTransactedInsertObjectCommand::TdxTransactedInsertObjectCommand;
  String FieldCode();
  void SetFieldCode(const String& AValue);

protected:
  std::unique_ptr<TdxRichEditCommand> MakeCoreCommand() override;
};

// Page number and page count belong in headers and footers of the print
// layout view only.
class TdxInsertPageFieldCommandBase : public TdxInsertFieldCommand {
public:
  using TdxInsertFieldCommand::TdxInsertFieldCommand;
  void UpdateUIState(IdxCommandUIState* AState) override;
};

class TdxInsertPageNumberFieldCommand : public TdxInsertPageFieldCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertPageNumberFieldCommand, InsertPageNumberField,
                        InsertPageNumberField, u"RichEdit\\InsertPageNumber.png")
  explicit TdxInsertPageNumberFieldCommand(IdxRichEditControl* AControl);
};

class TdxInsertPageCountFieldCommand : public TdxInsertPageFieldCommandBase {
  ZENDREL_COMMAND_CLASS(TdxInsertPageCountFieldCommand, InsertPageCountField, InsertPageCountField,
                        u"RichEdit\\InsertPageCount.png")
  explicit TdxInsertPageCountFieldCommand(IdxRichEditControl* AControl);
};

// The field code that names the merge field AName exactly: the name is
// quoted when it holds a space, a quote or a backslash, and quotes and
// backslashes in it are escaped as the field-code scanner reads them.
String MergeFieldCode(const String& AName);

// A MERGEFIELD for the name given at creation, or for the value of a
// string state (how a merge-field list passes the chosen name).
class TdxInsertMergeFieldCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxInsertMergeFieldCommand, InsertMailMergeField, InsertMergeField, u"")

public:
  explicit TdxInsertMergeFieldCommand(IdxRichEditControl* AControl,
                                      const String& AFieldName = String())
      : TdxRichEditMenuItemSimpleCommand(AControl), FFieldName(AFieldName) {}
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  void ForceExecute(IdxCommandUIState* AState) override;
  const String& FieldName() const { return FFieldName; }

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;

private:
  String FFieldName;
};

class TdxShowInsertMergeFieldFormCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxShowInsertMergeFieldFormCommand, ShowInsertMergeFieldForm,
                        ShowInsertMergeFieldForm, u"RichEdit\\InsertDataField.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

class TdxToggleViewMergedDataCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleViewMergedDataCommand, ToggleViewMergedData, ToggleViewMergedData,
                        u"RichEdit\\ViewMergedData.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void ExecuteCore() override;
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
