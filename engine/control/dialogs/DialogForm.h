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
#include <optional>

#include "engine/control/dialogs/FormShowingEventArgs.h"

namespace zendrel {

enum class TdxRichEditParagraphAlignment : uint8_t;
enum class TdxRichEditParagraphFirstLineIndent : uint8_t;
enum class TdxRichEditParagraphLineSpacing : uint8_t;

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

// Each value the selection does not share is undetermined (no value); OK
// writes a value back, and marks it used, only when the user gave one that
// differs from the source or the source did not use it.
class TdxParagraphFormController : public TdxFormController {
public:
  explicit TdxParagraphFormController(TdxParagraphFormControllerParameters* AParameters);
  ~TdxParagraphFormController() override;
  TdxMergedParagraphProperties* SourceProperties() const { return FSourceProperties; }
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }
  // The document lets the paragraphs' tab stops be edited.
  bool CanEditTabs() const { return FCanEditTabs; }
  void ApplyChanges() override;
  // Line spacings compare with a relative tolerance of 1e-4 (at least 1e-4).
  static bool SameLineSpacing(float ALeft, float ARight);

#define ZENDREL_PARAGRAPH_FORM_VALUE(TYPE, NAME)                                                   \
  const std::optional<TYPE>& NAME() const {                                                        \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(std::optional<TYPE> AValue) {                                                     \
    F##NAME = AValue;                                                                              \
  }
#include "engine/control/dialogs/ParagraphFormValues.def"

protected:
  // Takes each value whose use bit the source has set.
  virtual void InitializeController();

private:
  TdxMergedParagraphProperties* FSourceProperties;
  TdxDocumentModelUnitConverter* FUnitConverter;
  bool FCanEditTabs = true;
#define ZENDREL_PARAGRAPH_FORM_VALUE(TYPE, NAME) std::optional<TYPE> F##NAME;
#include "engine/control/dialogs/ParagraphFormValues.def"
};

// TdxFontFormController: engine/control/dialogs/FontFormController.h.

// Edits a copy of the tab stops; ApplyChanges puts the copy's stops into
// the source and writes the default tab width into the parameters.
class TdxTabsFormController : public TdxFormController {
public:
  explicit TdxTabsFormController(TdxTabsFormControllerParameters* AParameters);
  ~TdxTabsFormController() override;
  TdxTabFormattingInfo* SourceTabInfo() const { return FSourceTabInfo; }
  TdxTabsFormControllerParameters* ControllerParameters() const { return FControllerParameters; }
  void ApplyChanges() override;

  // The edited stops.
  TdxTabFormattingInfo* TabInfo() const { return FTabInfo.get(); }
  int32_t DefaultTabWidth() const { return FDefaultTabWidth; }
  void SetDefaultTabWidth(int32_t AValue) { FDefaultTabWidth = AValue; }
  int32_t SourceDefaultTabWidth() const { return FControllerParameters->DefaultTabWidth(); }
  IdxFormOwner* FormOwner() const { return FControllerParameters->FormOwner(); }
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }

private:
  void CreateCopies();

  TdxTabsFormControllerParameters* FControllerParameters;
  TdxDocumentModelUnitConverter* FUnitConverter;
  TdxTabFormattingInfo* FSourceTabInfo;
  std::unique_ptr<TdxTabFormattingInfo> FTabInfo;
  int32_t FDefaultTabWidth = 0;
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

// The symbol dialog inserts its choice itself as it closes with OK:
// through the caller's callback, or by inserting the symbol at the
// selection when there is none.
class TdxRichEditInsertSymbolController : public TdxFormController {
public:
  explicit TdxRichEditInsertSymbolController(
      TdxRichEditInsertSymbolControllerParameters* AControllerParameters);
  void ApplyChanges() override;

  const String& FontName() const { return FFontName; }
  void SetFontName(const String& AValue) { FFontName = AValue; }
  Char UnicodeChar() const { return FUnicodeChar; }
  void SetUnicodeChar(Char AValue) { FUnicodeChar = AValue; }

private:
  void* FCallbackData;
  IdxRichEditControl* FControl;
  String FFontName;
  Char FUnicodeChar;
  TdxShowSymbolFormCallback FOnApplyChanges;
};

} // namespace zendrel
