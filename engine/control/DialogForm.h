// The seam between the editor control and its dialog forms. The control
// never knows a form class: each dialog's form comes from a factory
// registered under the dialog (the dialogs register theirs at start-up),
// and a dialog without one answers Cancel. A form is initialised with the
// dialog's parameters, from which its controller starts; after OK the
// control reads the edited values from the controller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/control/FormShowingEventArgs.h"

namespace zendrel {

// The dialogs a form is registered for.
enum class TdxRichEditDialog : uint8_t {
  ColumnsSetup,
  EditStyle,
  TableStyle,
  InsertTable,
  InsertTableCells,
  DeleteTableCells,
  SplitTableCells,
  RangeEditingPermissions,
  Bookmark,
  Search,
  Hyperlink,
  Symbol,
  NumberingList,
  Paragraph,
  Font,
  Tabs,
  TableProperties,
  FloatingInlineObjectLayoutOptions,
  TableOptions,
  LineNumbering,
  PageSetup,
  InsertMergeField,
  MergeOptions,
  TableOfContents
};

// What a closing modeless form does next.
enum class TdxCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

// Holds what a form edits; created by the form from the parameters and
// freed with it.
class TdxFormController {
public:
  virtual ~TdxFormController() = default;
  // Writes the edited values back where the dialog reports them.
  virtual void ApplyChanges() = 0;
};

class IdxRichEditDialogForm {
public:
  // Called as the form closes with the action it is about to take; the
  // handler may change it. A form whose action ends as caFree frees itself
  // once the handler has returned.
  using TCloseHandler = std::function<void(IdxRichEditDialogForm* AForm, TdxCloseAction& AAction)>;

  virtual ~IdxRichEditDialogForm() = default;
  // Creates the controller from the parameters. The parameters do not
  // outlive this call for a modeless form.
  virtual void Initialize(TdxFormControllerParameters* AControllerParameters) = 0;
  virtual TdxFormController* Controller() const = 0;
  virtual void SetCaption(const String& AValue) = 0;
  // Modal; mrOk when the user confirmed.
  virtual TModalResult ShowModal() = 0;
  // Modeless: shows the form or brings it forward.
  virtual void Show() = 0;
  virtual void SetCloseHandler(TCloseHandler AHandler) = 0;
};

// The find and replace form shows one of its two pages.
class IdxRichEditSearchTextDialogForm {
public:
  virtual ~IdxRichEditSearchTextDialogForm() = default;
  virtual void SetActivePage(TdxSearchFormActivePage AValue) = 0;
};

// AOwner: the window that owns the form (the editor control's), or nil.
using TdxRichEditDialogFormFactory =
    std::function<std::unique_ptr<IdxRichEditDialogForm>(void* AOwner)>;
// An empty factory removes the registration.
void RegisterRichEditDialogForm(TdxRichEditDialog ADialog, TdxRichEditDialogFormFactory AFactory);
// Nil when no form is registered for the dialog.
std::unique_ptr<IdxRichEditDialogForm> CreateRichEditDialogForm(TdxRichEditDialog ADialog,
                                                                void* AOwner);

// The password form. AKind 0 asks for an existing password, 1 and 2 for a
// new one; APassword comes in as the form's initial text and holds the
// typed password on True (OK).
using TdxQueryPasswordForm =
    std::function<bool(int32_t AKind, String& APassword, const String& ACaption, void* AOwner)>;
void RegisterQueryPasswordForm(TdxQueryPasswordForm AForm);
// False (Cancel) when no password form is registered.
bool ShowQueryPasswordForm(int32_t AKind, String& APassword, const String& ACaption, void* AOwner);

// ---- The controllers whose values the control hands back after OK. Each
// starts from its parameters: an object the caller passed is the source
// that ApplyChanges writes into; a record is copied and edited here ----

class TdxColumnsSetupFormController : public TdxFormController {
public:
  explicit TdxColumnsSetupFormController(TdxColumnsSetupFormControllerParameters* AParameters)
      : FSourceColumnsInfo(AParameters->ColumnsInfo()) {}
  TdxColumnsInfoUI* SourceColumnsInfo() const { return FSourceColumnsInfo; }

private:
  TdxColumnsInfoUI* FSourceColumnsInfo;
};

class TdxInsertTableFormController : public TdxFormController {
public:
  explicit TdxInsertTableFormController(TdxInsertTableFormControllerParameters* AParameters)
      : FParameters(AParameters->Parameters()) {}
  TdxCreateTableParameters& Parameters() { return FParameters; }

private:
  TdxCreateTableParameters FParameters;
};

// Insert Cells and Delete Cells.
class TdxTableCellsFormController : public TdxFormController {
public:
  explicit TdxTableCellsFormController(TdxTableCellsFormControllerParameters* AParameters)
      : FCellsParameters(AParameters->CellsParameters()) {}
  TdxTableCellsParameters& CellsParameters() { return FCellsParameters; }

private:
  TdxTableCellsParameters FCellsParameters;
};

class TdxSplitTableCellsFormController : public TdxFormController {
public:
  explicit TdxSplitTableCellsFormController(TdxSplitTableCellsFormControllerParameters* AParameters)
      : FParameters(AParameters->Parameters()) {}
  TdxSplitTableCellsParameters& Parameters() { return FParameters; }

private:
  TdxSplitTableCellsParameters FParameters;
};

// The text to display stays in the parameters; the controller keeps none.
class TdxHyperlinkFormController : public TdxFormController {
public:
  explicit TdxHyperlinkFormController(TdxHyperlinkFormControllerParameters* AParameters)
      : FControllerParameters(AParameters) {}
  TdxHyperlinkInfo* HyperlinkInfo() const { return FControllerParameters->HyperlinkInfo(); }
  TdxRunInfo* RunInfo() const { return FControllerParameters->RunInfo(); }
  TdxHyperlinkFormControllerParameters* ControllerParameters() const {
    return FControllerParameters;
  }

private:
  TdxHyperlinkFormControllerParameters* FControllerParameters;
};

class TdxParagraphFormController : public TdxFormController {
public:
  explicit TdxParagraphFormController(TdxParagraphFormControllerParameters* AParameters)
      : FSourceProperties(AParameters->ParagraphProperties()) {}
  TdxMergedParagraphProperties* SourceProperties() const { return FSourceProperties; }

private:
  TdxMergedParagraphProperties* FSourceProperties;
};

// TdxFontFormController: engine/control/FontFormController.h.

// ApplyChanges also writes the default tab width into the parameters.
class TdxTabsFormController : public TdxFormController {
public:
  explicit TdxTabsFormController(TdxTabsFormControllerParameters* AParameters)
      : FControllerParameters(AParameters), FSourceTabInfo(AParameters->TabInfo()) {}
  TdxTabFormattingInfo* SourceTabInfo() const { return FSourceTabInfo; }
  TdxTabsFormControllerParameters* ControllerParameters() const { return FControllerParameters; }

private:
  TdxTabsFormControllerParameters* FControllerParameters;
  TdxTabFormattingInfo* FSourceTabInfo;
};

class TdxLineNumberingFormController : public TdxFormController {
public:
  explicit TdxLineNumberingFormController(TdxLineNumberingFormControllerParameters* AParameters)
      : FSourceLineNumberingInfo(AParameters->LineNumberingInfo()) {}
  TdxLineNumberingInfo* SourceLineNumberingInfo() const { return FSourceLineNumberingInfo; }

private:
  TdxLineNumberingInfo* FSourceLineNumberingInfo;
};

class TdxPageSetupFormController : public TdxFormController {
public:
  explicit TdxPageSetupFormController(TdxPageSetupFormControllerParameters* AParameters)
      : FSourcePageSetupInfo(AParameters->PageSetupInfo()) {}
  TdxPageSetupInfo* SourcePageSetupInfo() const { return FSourcePageSetupInfo; }

private:
  TdxPageSetupInfo* FSourcePageSetupInfo;
};

class TdxMergeOptionsFormController : public TdxFormController {
public:
  explicit TdxMergeOptionsFormController(TdxMergeOptionsFormControllerParameters* AParameters)
      : FMergeRecordsParameters(AParameters->MergeRecordsParameters()) {}
  // The choice made in the form.
  TdxMergeRecordsParameters& GetMergeRecordsParameters() { return FMergeRecordsParameters; }

private:
  TdxMergeRecordsParameters FMergeRecordsParameters;
};

} // namespace zendrel
