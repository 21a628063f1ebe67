/*
 * Drives TdxRichEditDialogHost without real windows and checks what its callers' callbacks
 * receive. A show call can be answered in two ways: a subscribed event handler marks it handled
 * and gives a result, or a form made by a registered factory is shown. DialogTestForm plays that
 * form and is scripted through static members, because the host creates it and a modal one is gone
 * before the test can look at it. Factories and scripts are shared by the whole process, so the
 * fixture resets them before and after each test. The big table test covers the dialogs that hand
 * back a value; the tests after it cover passwords, modeless forms, failures, owners and table
 * styles.
 */
#include "engine/control/dialogs/DialogHost.h"

#include <gtest/gtest.h>

#include "engine/commands/TabsFormCommandUIState.h"
#include "engine/control/dialogs/FontFormController.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/ColumnsInfoUI.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/tables/TableStyle.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

// Adds nothing to its bases. The fixture holds one by value and passes its address to the host.
class DialogHostControl : public NonCountedObject, public IdxRichEditControl {};

// A form the test registers: it makes the controller it is given, lets the
// "user" edit it and answers a scripted result; it counts the live forms.
class DialogTestForm : public IdxRichEditDialogForm, public IdxRichEditSearchTextDialogForm {
public:
  using TMakeController =
      std::function<std::unique_ptr<TdxFormController>(TdxFormControllerParameters*)>;

  // What a shown form was given; forms are gone when a test reads this.
  struct TShown {
    // Kept for comparing addresses; nothing here reads through it.
    void* Owner;
    String Caption;
    // Worked out while the form is being shown, because the parameters may be gone by the time a
    // test looks at this record.
    bool TocParameters;
  };
  // Goes up in the constructor and down in the destructor, so 0 after a modal dialog means that
  // the host has destroyed the form it made.
  static inline int Live = 0;
  static inline std::vector<TShown> Shown;

  DialogTestForm(void* AOwner, TMakeController AMake) : Owner(AOwner), FMake(std::move(AMake)) {
    ++Live;
  }
  ~DialogTestForm() override { --Live; }

  // Builds the controller from the parameters the host passes in. With an empty FMake, as
  // RegisterPlainForm gives, FController stays null. The parameters are borrowed, not owned.
  void Initialize(TdxFormControllerParameters* AParameters) override {
    Parameters = AParameters;
    if (FMake)
      FController = FMake(AParameters);
  }
  TdxFormController* Controller() const override { return FController.get(); }
  void SetCaption(const String& AValue) override { Caption = AValue; }
  // The order matters: the show is recorded before the scripted failure, so a form that throws
  // still leaves one entry in Shown. The failure test counts on that.
  TModalResult ShowModal() override {
    Shown.push_back({Owner, Caption, IsToc()});
    if (ThrowOnShow)
      throw EInvalidOperation(u"form failed");
    // Runs whatever Result is. With mrCancel the controller has therefore really been edited, and
    // the cancel case proves that the host drops those edits.
    if (Edit)
      Edit(FController.get());
    return Result;
  }
  // The modeless counterpart of ShowModal. It returns at once, runs neither Edit nor the scripted
  // failure, and records false for TocParameters without asking IsToc.
  void Show() override {
    ++ShowCount;
    Shown.push_back({Owner, Caption, false});
  }
  void SetCloseHandler(TCloseHandler AHandler) override { FCloseHandler = std::move(AHandler); }
  void SetActivePage(TdxSearchFormActivePage AValue) override { ActivePage = AValue; }
  // Reads the object behind Parameters, so it may be called only while the host's parameters are
  // alive, as they are inside ShowModal. If Initialize was never called the pointer is null and
  // the cast answers false.
  bool IsToc() const {
    return dynamic_cast<TdxTOCFormControllerParameters*>(Parameters) != nullptr;
  }

  // Closes as a window would; answers whether the form freed itself.
  bool Close(TdxCloseAction AAction) {
    // The local copy stays valid even if the handler replaces FCloseHandler while it is running.
    TCloseHandler handler = FCloseHandler;
    if (handler)
      handler(this, AAction);
    // Tested after the handler because the handler can change AAction. The search form test closes
    // with caHide and expects true, which happens only if the handler has turned caHide into
    // caFree; caNone and caMinimize must come back unchanged.
    if (AAction != TdxCloseAction::caFree)
      return false;
    // Needs a form allocated on the heap that no smart pointer still owns. No member may be
    // touched after this, and the caller's pointer to the form is dead once Close answers true.
    delete this;
    return true;
  }

  void* Owner;
  TdxFormControllerParameters* Parameters = nullptr;
  String Caption;
  int ShowCount = 0;
  TdxSearchFormActivePage ActivePage = TdxSearchFormActivePage::Find;
  // The script is static because the form does not exist until the host asks the factory for it.
  // Set these members before the show call; SetUp puts them back to OK, no failure and no edit.
  static inline TModalResult Result = mrOk;
  static inline bool ThrowOnShow = false;
  static inline std::function<void(TdxFormController*)> Edit;

private:
  TMakeController FMake;
  // Owned by the form and destroyed with it, so the pointer given to Edit must not be kept after
  // the dialog.
  std::unique_ptr<TdxFormController> FController;
  TCloseHandler FCloseHandler;
};

// A controller that writes what the user chose on OK.
template <class TBase>
class DialogTestController : public TBase {
public:
  using TBase::TBase;
  // Empty, so the values that reach a callback are those the Edit script wrote directly into the
  // objects the controller exposes.
  void ApplyChanges() override {}
};

class DialogHostTest : public ::testing::Test {
protected:
  // The static members outlive a single test, so without this reset a later test would find old
  // entries in Shown and an old Edit. The table test also calls it once for each case.
  void SetUp() override {
    DialogTestForm::Live = 0;
    DialogTestForm::Shown.clear();
    DialogTestForm::Result = mrOk;
    DialogTestForm::ThrowOnShow = false;
    DialogTestForm::Edit = nullptr;
  }
  void TearDown() override {
    // Relies on the enum values running from 0 without gaps and on TableOfContents being the last.
    // A dialog added after it would keep its factory registered into the next test unless this
    // bound is moved.
    for (int i = 0; i <= static_cast<int>(TdxRichEditDialog::TableOfContents); ++i)
      RegisterRichEditDialogForm(static_cast<TdxRichEditDialog>(i), nullptr);
    // The password test registers a form that refers to its local variables. If one of its ASSERT
    // checks ends the test early, this call is what removes that form.
    RegisterQueryPasswordForm(nullptr);
  }

public:
  // Public because the table rows call it through a DialogHostTest reference, which the class
  // derived by TEST_F could not do with a protected member. The outer lambda runs when the host
  // needs a form, the inner one later, from Initialize.
  template <class TController, class TParameters>
  void RegisterForm(TdxRichEditDialog ADialog) {
    RegisterRichEditDialogForm(ADialog, [](void* AOwner) {
      return std::make_unique<DialogTestForm>(AOwner, [](TdxFormControllerParameters* AParams) {
        // The cast is unchecked, so TParameters must be the type the host passes for ADialog. The
        // insert and delete cells dialogs show why both types are named: they share a controller
        // class but have different parameter classes.
        return std::make_unique<DialogTestController<TController>>(
            static_cast<TParameters*>(AParams));
      });
    });
  }
  // For tests that look only at how a form is shown, owned or closed. Such a form has no
  // controller, so an Edit script would be given null.
  void RegisterPlainForm(TdxRichEditDialog ADialog) {
    RegisterRichEditDialogForm(
        ADialog, [](void* AOwner) { return std::make_unique<DialogTestForm>(AOwner, nullptr); });
  }

  DialogHostControl Control;
  // Only its address is used, as a recognisable owner window to compare with.
  int OwnerWindow = 0;
  // Declared last because it takes the addresses of the two members above. Members are destroyed
  // in reverse order, so the host goes before the control it points to.
  TdxRichEditDialogHost Host{&Control, &OwnerWindow};
};

// How one dialog is answered: by nobody, by a handler (with or without
// OK), or by the registered form.
enum class DialogAnswer { NoForm, FormOk, FormCancel, HandledNoResult, HandledOk };

struct DialogAnswerCase {
  DialogAnswer Answer;
  bool Applied;
  // Ignored when Applied is false; the test then expects -1, the sign that the callback was not
  // called.
  int ExpectedValue; // what the callback saw when applied
};

// The two handled cases differ only in the result. Marking the event handled with mrNone shows no
// form and applies nothing, while mrOk passes on the handler's 7.
const DialogAnswerCase DialogAnswerCases[] = {
    {DialogAnswer::NoForm, false, 0},     {DialogAnswer::FormOk, true, 9},
    {DialogAnswer::FormCancel, false, 0}, {DialogAnswer::HandledNoResult, false, 0},
    {DialogAnswer::HandledOk, true, 7},
};

// Each dialog with a result, as a table over the ways it can be answered:
// the handler writes 7 into the parameters, the form's user 9 into its
// controller; the callback must see exactly the value of whoever answered.
TEST_F(DialogHostTest, EachDialogAppliesTheValuesOfWhoeverAnsweredIt) {
  struct DialogRow {
    const char* Name;
    std::function<void(DialogHostTest&)> Register;
    // Subscribes a handler that takes the dialog with the result and
    // writes 7.
    std::function<void(TdxRichEditDialogHost&, TModalResult)> Handle;
    // What the form's user does to the controller.
    std::function<void(TdxFormController*)> Edit;
    // Runs the operation; answers the callback's value, -1 when not called.
    std::function<int(TdxRichEditDialogHost&)> Run;
  };
  // Generic, because each dialog has its own event and argument types. AWrite receives the
  // dialog's parameter object, so a row only has to say which field gets the 7.
  auto handle = [](auto& AEvent, TModalResult AResult, auto AWrite) {
    // The result and the writer are captured by value because the handler stays in the event after
    // this call returns and runs later, inside Run.
    AEvent.Add([AResult, AWrite](void*, auto& AArgs) {
      AArgs.SetHandled(true);
      AArgs.SetDialogResult(AResult);
      AWrite(*AArgs.ControllerParameters());
    });
  };
  // In each row Handle and Edit must leave different marks that Run can tell apart, and the
  // starting values must give neither 7 nor 9. Otherwise a callback fed with untouched parameters
  // would pass for an answered dialog.
  const DialogRow rows[] = {
      {"InsertTable",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxInsertTableFormController, TdxInsertTableFormControllerParameters>(
             TdxRichEditDialog::InsertTable);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnInsertTableFormShowing(), R,
                [](TdxInsertTableFormControllerParameters& P) { P.Parameters().RowCount = 7; });
       },
       [](TdxFormController* C) {
         static_cast<TdxInsertTableFormController*>(C)->Parameters().RowCount = 9;
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         H.ShowInsertTableForm(
             TdxCreateTableParameters(2, 3),
             [&](const TdxCreateTableParameters& P, void* D) {
               // The caller's data pointer must come back unchanged; the host's own address serves
               // as a value that is easy to recognise.
               EXPECT_EQ(D, &H);
               seen = P.RowCount;
             },
             &H);
         return seen;
       }},
      {"SplitTableCells",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxSplitTableCellsFormController,
                        TdxSplitTableCellsFormControllerParameters>(
             TdxRichEditDialog::SplitTableCells);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnSplitTableCellsFormShowing(), R,
                [](TdxSplitTableCellsFormControllerParameters& P) {
                  P.Parameters().ColumnsCount = 7;
                });
       },
       [](TdxFormController* C) {
         static_cast<TdxSplitTableCellsFormController*>(C)->Parameters().ColumnsCount = 9;
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         H.ShowSplitTableCellsForm(
             TdxSplitTableCellsParameters(2, 1, false, 1),
             [&](const TdxSplitTableCellsParameters& P, void*) { seen = P.ColumnsCount; }, nullptr);
         return seen;
       }},
      {"DeleteTableCells",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxTableCellsFormController, TdxDeleteTableCellsFormControllerParameters>(
             TdxRichEditDialog::DeleteTableCells);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnDeleteTableCellsFormShowing(), R,
                [](TdxDeleteTableCellsFormControllerParameters& P) {
                  P.CellsParameters().CellOperation = TdxTableCellOperation::RowOperation;
                });
       },
       [](TdxFormController* C) {
         static_cast<TdxTableCellsFormController*>(C)->CellsParameters().CellOperation =
             TdxTableCellOperation::ColumnOperation;
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         H.ShowDeleteTableCellsForm(
             TdxTableCellsParameters(TdxTableCellOperation::ShiftToTheHorizontally),
             [&](const TdxTableCellsParameters& P, void*) {
               // RowOperation (2) stands for 7, ColumnOperation (3) for 9.
               seen = P.CellOperation == TdxTableCellOperation::RowOperation      ? 7
                      : P.CellOperation == TdxTableCellOperation::ColumnOperation ? 9
                                                                                  : 0;
             },
             nullptr);
         return seen;
       }},
      {"MergeDatabaseRecords",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxMergeOptionsFormController, TdxMergeOptionsFormControllerParameters>(
             TdxRichEditDialog::MergeOptions);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnMergeDatabaseRecordsFormShowing(), R,
                [](TdxMergeOptionsFormControllerParameters& P) {
                  // This row marks two different fields: the handler changes the destination, the
                  // form's user changes which records are merged.
                  P.MergeRecordsParameters().MergeDestination = TdxMergeDestination::File;
                });
       },
       [](TdxFormController* C) {
         static_cast<TdxMergeOptionsFormController*>(C)->GetMergeRecordsParameters().MergeRecords =
             TdxRichEditMergeRecords::Selected;
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         H.ShowMergeDatabaseRecordsForm(
             TdxMergeRecordsParameters(TdxRichEditMergeRecords::All, TdxMergeDestination::NewTab),
             [&](const TdxMergeRecordsParameters& P) {
               // The dialog starts with All and NewTab, which match neither test and give 0. File
               // can come only from the handler and gives 7; Selected can come only from the form
               // and gives 9.
               seen = P.MergeDestination == TdxMergeDestination::File       ? 7
                      : P.MergeRecords == TdxRichEditMergeRecords::Selected ? 9
                                                                            : 0;
             });
         return seen;
       }},
      {"ColumnsSetup",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxColumnsSetupFormController, TdxColumnsSetupFormControllerParameters>(
             TdxRichEditDialog::ColumnsSetup);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnColumnsSetupFormShowing(), R,
                [](TdxColumnsSetupFormControllerParameters& P) { P.ColumnsInfo()->PageWidth = 7; });
       },
       [](TdxFormController* C) {
         static_cast<TdxColumnsSetupFormController*>(C)->SourceColumnsInfo()->PageWidth = 9;
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         TdxColumnsInfoUI info;
         H.ShowColumnsSetupForm(
             &info,
             [&](TdxColumnsInfoUI* I, void*) {
               // The callback is given the caller's own object, not a copy, so the edit must have
               // reached it by now. The hyperlink dialog does the opposite.
               EXPECT_EQ(I, &info);
               seen = I->PageWidth;
             },
             nullptr);
         return seen;
       }},
      {"PageSetup",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxPageSetupFormController, TdxPageSetupFormControllerParameters>(
             TdxRichEditDialog::PageSetup);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnPageSetupFormShowing(), R, [](TdxPageSetupFormControllerParameters& P) {
           // The initial page is set before the event.
           EXPECT_EQ(P.InitialTabPage(), TdxPageSetupFormInitialTabPage::Paper);
           P.PageSetupInfo()->LeftMargin = 7;
         });
       },
       [](TdxFormController* C) {
         static_cast<TdxPageSetupFormController*>(C)->SourcePageSetupInfo()->LeftMargin = 9;
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         auto info = std::make_unique<TdxPageSetupInfo>();
         // A margin that nobody set reads as 0, which differs from 7, from 9 and from the -1 of a
         // callback that was not called.
         H.ShowPageSetupForm(
             info.get(), [&](TdxPageSetupInfo* I, void*) { seen = I->LeftMargin.value_or(0); },
             nullptr, TdxPageSetupFormInitialTabPage::Paper);
         return seen;
       }},
      {"Font",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxFontFormController, TdxFontFormControllerParameters>(
             TdxRichEditDialog::Font);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnFontFormShowing(), R, [](TdxFontFormControllerParameters& P) {
           P.SourceCharacterProperties()->Info()->SetDoubleFontSize(7);
         });
       },
       [](TdxFormController* C) {
         static_cast<TdxFontFormController*>(C)
             ->SourceCharacterProperties()
             ->Info()
             ->SetDoubleFontSize(9);
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         TdxMergedCharacterProperties properties;
         H.ShowFontForm(
             &properties,
             [&](TdxMergedCharacterProperties* AProperties, void*) {
               EXPECT_EQ(AProperties, &properties);
               seen = AProperties->Info()->DoubleFontSize();
             },
             nullptr);
         return seen;
       }},
      {"Paragraph",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxParagraphFormController, TdxParagraphFormControllerParameters>(
             TdxRichEditDialog::Paragraph);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnParagraphFormShowing(), R, [](TdxParagraphFormControllerParameters& P) {
           P.ParagraphProperties()->Info()->SetLeftIndent(7);
         });
       },
       [](TdxFormController* C) {
         static_cast<TdxParagraphFormController*>(C)->SourceProperties()->Info()->SetLeftIndent(9);
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         TdxMergedParagraphProperties properties;
         H.ShowParagraphForm(
             &properties,
             [&](TdxMergedParagraphProperties* AProperties, void*) {
               seen = AProperties->Info()->LeftIndent();
             },
             nullptr);
         return seen;
       }},
      {"Tabs",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxTabsFormController, TdxTabsFormControllerParameters>(
             TdxRichEditDialog::Tabs);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnTabsFormShowing(), R,
                [](TdxTabsFormControllerParameters& P) { P.SetDefaultTabWidth(7); });
       },
       [](TdxFormController* C) {
         // The tabs form writes the default width into the parameters.
         static_cast<TdxTabsFormController*>(C)->ControllerParameters()->SetDefaultTabWidth(9);
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         TdxTabFormattingInfo tabs;
         // The width goes in as 0 and comes back as a separate callback argument, while the tabs
         // come back as the caller's own object.
         H.ShowTabsForm(
             &tabs, 0,
             [&](TdxTabFormattingInfo* ATabs, int32_t AWidth, IdxCommandUIState*) {
               EXPECT_EQ(ATabs, &tabs);
               seen = AWidth;
             },
             nullptr);
         return seen;
       }},
      {"LineNumbering",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxLineNumberingFormController, TdxLineNumberingFormControllerParameters>(
             TdxRichEditDialog::LineNumbering);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnLineNumberingFormShowing(), R, [](TdxLineNumberingFormControllerParameters& P) {
           P.LineNumberingInfo()->SetDistance(7);
         });
       },
       [](TdxFormController* C) {
         static_cast<TdxLineNumberingFormController*>(C)->SourceLineNumberingInfo()->SetDistance(9);
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         TdxLineNumberingInfo info;
         H.ShowLineNumberingForm(
             &info, [&](TdxLineNumberingInfo* AInfo, void*) { seen = AInfo->Distance(); }, nullptr);
         return seen;
       }},
      {"InsertTableCells",
       [](DialogHostTest& T) {
         T.RegisterForm<TdxTableCellsFormController, TdxInsertTableCellsFormControllerParameters>(
             TdxRichEditDialog::InsertTableCells);
       },
       [&](TdxRichEditDialogHost& H, TModalResult R) {
         handle(H.OnInsertTableCellsFormShowing(), R,
                [](TdxInsertTableCellsFormControllerParameters& P) {
                  P.CellsParameters().CellOperation = TdxTableCellOperation::RowOperation;
                });
       },
       [](TdxFormController* C) {
         static_cast<TdxTableCellsFormController*>(C)->CellsParameters().CellOperation =
             TdxTableCellOperation::ColumnOperation;
       },
       [](TdxRichEditDialogHost& H) {
         int seen = -1;
         // Starts from an operation that the callback maps to 0, so 7 or 9 can appear only if
         // somebody changed it.
         H.ShowInsertTableCellsForm(
             TdxTableCellsParameters(TdxTableCellOperation::ShiftToTheVertically),
             [&](const TdxTableCellsParameters& P, void*) {
               seen = P.CellOperation == TdxTableCellOperation::RowOperation      ? 7
                      : P.CellOperation == TdxTableCellOperation::ColumnOperation ? 9
                                                                                  : 0;
             },
             nullptr);
         return seen;
       }},
  };
  // Eleven dialogs times five answers give 55 cases in one test; the trace names the dialog and
  // the answer's number when a check fails.
  for (const DialogRow& row : rows) {
    for (const DialogAnswerCase& c : DialogAnswerCases) {
      SCOPED_TRACE(std::string(row.Name) + " answer " + std::to_string(static_cast<int>(c.Answer)));
      // The framework calls SetUp once for the whole test, so each case has to reset the shared
      // state itself. Without it Shown would keep growing and the size check below would fail from
      // the second shown form on.
      SetUp();
      // A new host for each case, because handlers stay subscribed. On a shared host the handler
      // added for HandledNoResult would still be there in the HandledOk case.
      TdxRichEditDialogHost host(&Control, &OwnerWindow);
      // The handled cases register the form as well. That Shown stays empty there proves that the
      // event kept the form from opening, not that there was none to open.
      if (c.Answer != DialogAnswer::NoForm)
        row.Register(*this);
      // Must come after SetUp, which clears the script.
      DialogTestForm::Edit = row.Edit;
      DialogTestForm::Result = c.Answer == DialogAnswer::FormCancel ? mrCancel : mrOk;
      if (c.Answer == DialogAnswer::HandledNoResult)
        row.Handle(host, mrNone);
      if (c.Answer == DialogAnswer::HandledOk)
        row.Handle(host, mrOk);
      int seen = row.Run(host);
      // For FormOk the user writes 9 and the callback must see 9. For FormCancel the same 9 is
      // written, but the callback must not run and seen stays -1.
      EXPECT_EQ(seen, c.Applied ? c.ExpectedValue : -1);
      const bool formShown =
          c.Answer == DialogAnswer::FormOk || c.Answer == DialogAnswer::FormCancel;
      // An ASSERT, because the owner check below reads the first entry.
      ASSERT_EQ(DialogTestForm::Shown.size(), formShown ? 1u : 0u);
      if (formShown) {
        // Owned by the control's window, and initialised with the dialog's
        // parameters before it was shown.
        EXPECT_EQ(DialogTestForm::Shown[0].Owner, &OwnerWindow);
      }
      EXPECT_EQ(DialogTestForm::Live, 0);
      // Removes this case's factory, so a NoForm case finds none wherever it stands in the table.
      TearDown();
    }
  }
}

TEST_F(DialogHostTest, PasswordDialogsUseTheirKindCaptionAndStartingPassword) {
  struct PasswordCase {
    const char* Name;
    int32_t Kind;
    const char16_t* Caption;
    const char16_t* Initial;
    // The three methods share one signature, so a member pointer lets a single loop body run them
    // all.
    void (TdxRichEditDialogHost::*Show)(const String&, const TdxPasswordFormCallback&);
  };
  // Each call below passes the same password, yet only the encrypt dialog starts from it; the
  // other two must offer an empty one.
  const PasswordCase cases[] = {
      {"get", 0, u"Unprotect Document", u"",
       &TdxRichEditDialogHost::ShowDocumentProtectionQueryPasswordForm},
      {"set", 1, u"Start Enforcing Protection", u"",
       &TdxRichEditDialogHost::ShowDocumentProtectionQueryNewPasswordForm},
      {"encrypt", 2, u"Encrypt File Contents", u"current",
       &TdxRichEditDialogHost::ShowDocumentEncryptQueryNewPasswordForm},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<String> received;
    auto callback = [&](const String& APassword) { received.push_back(APassword); };
    // Without a password form the dialog answers Cancel.
    (Host.*c.Show)(u"current", callback);
    EXPECT_TRUE(received.empty());

    // APassword goes both ways: it arrives with the starting password, and what it holds on return
    // goes to the callback. Returning true stands for OK.
    RegisterQueryPasswordForm(
        [&](int32_t AKind, String& APassword, const String& ACaption, void* AOwner) {
          EXPECT_EQ(AKind, c.Kind);
          EXPECT_EQ(ACaption, c.Caption);
          EXPECT_EQ(APassword, c.Initial);
          EXPECT_EQ(AOwner, &OwnerWindow);
          APassword = u"typed";
          return true;
        });
    (Host.*c.Show)(u"current", callback);
    // Two shows have been made by now, and exactly one password may have arrived, from the show
    // that had a form to answer it.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], u"typed");
    // The next round begins by checking the dialog without a form, so this one must be gone by
    // then.
    RegisterQueryPasswordForm(nullptr);
  }
  // Handled with OK, the callback gets the handler's password, no form.
  Host.OnDocumentProtectionQueryGetPasswordFormShowing().Add(
      [](void* ASender, TdxDocumentProtectionGetPasswordFormShowingEventArgs& AArgs) {
        EXPECT_EQ(ASender, static_cast<void*>(AArgs.Parent()));
        AArgs.ControllerParameters()->SetPassword(u"from handler");
        AArgs.SetHandled(true);
        AArgs.SetDialogResult(mrOk);
      });
  String got;
  // No password form is registered at this point, so the text can have come only from the handler.
  Host.ShowDocumentProtectionQueryPasswordForm(u"", [&](const String& A) { got = A; });
  EXPECT_EQ(got, u"from handler");
}

TEST_F(DialogHostTest, FindThenReplaceReusesTheOpenSearchFormUntilItCloses) {
  RegisterPlainForm(TdxRichEditDialog::Search);
  Host.ShowFindForm();
  // The cast holds because RegisterPlainForm makes nothing but DialogTestForm objects.
  auto* form = static_cast<DialogTestForm*>(Host.SearchForm());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->ActivePage, TdxSearchFormActivePage::Find);
  // The parameters live only for the call; the form keeps none of them.
  Host.ShowReplaceForm();
  EXPECT_EQ(Host.SearchForm(), form);
  EXPECT_EQ(form->ActivePage, TdxSearchFormActivePage::Replace);
  // Two shows of one live form: Replace switched the page of the window that was open instead of
  // making a second one.
  EXPECT_EQ(form->ShowCount, 2);
  EXPECT_EQ(DialogTestForm::Live, 1);

  // Closes that keep the window leave it with the control.
  EXPECT_FALSE(form->Close(TdxCloseAction::caNone));
  EXPECT_FALSE(form->Close(TdxCloseAction::caMinimize));
  EXPECT_EQ(Host.SearchForm(), form);
  // Any other close frees it, and the next Find makes a new one.
  EXPECT_TRUE(form->Close(TdxCloseAction::caHide));
  // The form has deleted itself and the local pointer is dead, so from here on the test asks the
  // host for the form again.
  EXPECT_EQ(Host.SearchForm(), nullptr);
  EXPECT_EQ(DialogTestForm::Live, 0);
  Host.ShowFindForm();
  ASSERT_NE(Host.SearchForm(), nullptr);
  EXPECT_EQ(DialogTestForm::Live, 1);
  // A handled event shows nothing and leaves the open form alone.
  Host.OnSearchFormShowing().Add(
      [](void*, TdxSearchFormShowingEventArgs& AArgs) { AArgs.SetHandled(true); });
  // Read before the call, so the check does not depend on how often the new form has been shown.
  const int shows = static_cast<DialogTestForm*>(Host.SearchForm())->ShowCount;
  Host.ShowReplaceForm();
  EXPECT_EQ(static_cast<DialogTestForm*>(Host.SearchForm())->ShowCount, shows);
}

TEST_F(DialogHostTest, OpenInsertMergeFieldFormIsShownAgainWithoutAnEvent) {
  RegisterPlainForm(TdxRichEditDialog::InsertMergeField);
  int events = 0;
  Host.OnInsertMergeFieldFormShowing().Add(
      [&](void*, TdxInsertMergeFieldFormShowingEventArgs&) { ++events; });
  Host.ShowInsertMergeFieldForm();
  auto* form = static_cast<DialogTestForm*>(Host.InsertMergeFieldForm());
  ASSERT_NE(form, nullptr);
  // Shows the open form again, so ShowCount reaches 2 while the event count stays at 1. The search
  // form differs: its event is raised even while the form is open, which is why a handler can stop
  // that show.
  Host.ShowInsertMergeFieldForm();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(form->ShowCount, 2);
  EXPECT_TRUE(form->Close(TdxCloseAction::caFree));
  EXPECT_EQ(Host.InsertMergeFieldForm(), nullptr);
}

TEST_F(DialogHostTest, AFailingHandlerOrFormLeavesNoTemporaryObjectAndPropagates) {
  RegisterForm<TdxFontFormController, TdxFontFormControllerParameters>(TdxRichEditDialog::Font);
  DialogTestForm::ThrowOnShow = true;
  bool called = false;
  EXPECT_THROW(Host.ShowFontForm(
                   nullptr, [&](TdxMergedCharacterProperties*, void*) { called = true; }, nullptr),
               EInvalidOperation);
  EXPECT_EQ(DialogTestForm::Live, 0);

  // Turned off so that the second exception can come only from the handler; both have the same
  // type.
  DialogTestForm::ThrowOnShow = false;
  Host.OnFontFormShowing().Add(
      [](void*, TdxFontFormShowingEventArgs&) { throw EInvalidOperation(u"handler failed"); });
  EXPECT_THROW(Host.ShowFontForm(
                   nullptr, [&](TdxMergedCharacterProperties*, void*) { called = true; }, nullptr),
               EInvalidOperation);
  // Covers both calls: neither a failing form nor a failing handler may lead to the callback.
  EXPECT_FALSE(called);
  // The one entry is from the first call, as Shown is not cleared in between. The second call must
  // fail in the handler, before a form is shown.
  EXPECT_TRUE(DialogTestForm::Shown.size() == 1u);
}

TEST_F(DialogHostTest, HyperlinkFormIsCaptionedAndTheCallbackGetsACopy) {
  RegisterForm<TdxHyperlinkFormController, TdxHyperlinkFormControllerParameters>(
      TdxRichEditDialog::Hyperlink);
  DialogTestForm::Edit = [](TdxFormController* C) {
    auto* controller = static_cast<TdxHyperlinkFormController*>(C);
    controller->HyperlinkInfo()->SetNavigateUri(u"https://example.org/");
    controller->ControllerParameters()->SetTextToDisplay(u"Example");
  };
  TdxHyperlinkInfo info;
  // Kept only to compare its address after the call. The texts are copied inside the callback,
  // because the object it is given need not outlive the call.
  TdxHyperlinkInfo* received = nullptr;
  String uri, text;
  // Starts with the value that is not expected, so NewText below must have been delivered by the
  // callback.
  TdxTextToDisplaySource source = TdxTextToDisplaySource::ExistingText;
  Host.ShowHyperlinkForm(&info, nullptr, u"Insert Hyperlink",
                         [&](TdxHyperlinkInfo* AInfo, TdxTextToDisplaySource ASource, TdxRunInfo*,
                             const String& AText) {
                           received = AInfo;
                           uri = AInfo->NavigateUri();
                           source = ASource;
                           text = AText;
                         });
  ASSERT_EQ(DialogTestForm::Shown.size(), 1u);
  EXPECT_EQ(DialogTestForm::Shown[0].Caption, u"Insert Hyperlink");
  EXPECT_NE(received, &info);
  EXPECT_EQ(uri, u"https://example.org/");
  EXPECT_EQ(source, TdxTextToDisplaySource::NewText);
  EXPECT_EQ(text, u"Example");
}

// Serves only as an address to recognise. Its methods do nothing and it has no unit converter to
// offer.
class DialogTestFormOwner : public IdxFormOwner {
public:
  TdxDocumentModelUnitConverter* GetUnitConverter() override { return nullptr; }
  void Hide() override {}
  void Show() override {}
  void Close() override {}
};

TEST_F(DialogHostTest, TabsFormTakesItsOwnerFromTheTabsStateOnly) {
  DialogTestFormOwner paragraphDialog;
  TdxTabsFormCommandUIState state;
  state.SetTabsFormOwner(&paragraphDialog);
  IdxFormOwner* seenOwner = nullptr;
  Host.OnTabsFormShowing().Add([&](void*, TdxTabsFormShowingEventArgs& AArgs) {
    // Written on each event, so after the second show a null here means that the host gave no
    // owner, and not that the first value was left over.
    seenOwner = AArgs.ControllerParameters()->FormOwner();
    AArgs.ControllerParameters()->SetDefaultTabWidth(720);
    AArgs.SetHandled(true);
    AArgs.SetDialogResult(mrOk);
  });
  int32_t width = 0;
  IdxCommandUIState* seenState = nullptr;
  auto callback = [&](TdxTabFormattingInfo*, int32_t AWidth, IdxCommandUIState* AState) {
    width = AWidth;
    seenState = AState;
  };
  // The width goes in as 360, the handler sets 720, and the callback must get 720 together with
  // the same state object.
  Host.ShowTabsForm(nullptr, 360, callback, &state);
  EXPECT_EQ(seenOwner, &paragraphDialog);
  EXPECT_EQ(width, 720);
  EXPECT_EQ(seenState, &state);
  // A missing state is allowed and simply means no owner.
  Host.ShowTabsForm(nullptr, 360, callback, nullptr);
  EXPECT_EQ(seenOwner, nullptr);
  TdxDefaultCommandUIState other;
  // A state of another type is refused with an exception instead of being treated as having no
  // owner.
  EXPECT_THROW(Host.ShowTabsForm(nullptr, 360, callback, &other), EInvalidCast);
}

TEST_F(DialogHostTest, TableOfContentsShowsItsFormWithoutAnEventAndTableOptionsTakeAnOwner) {
  RegisterPlainForm(TdxRichEditDialog::TableOfContents);
  RegisterPlainForm(TdxRichEditDialog::TableOptions);
  Host.ShowTOCForm(nullptr);
  ASSERT_EQ(DialogTestForm::Shown.size(), 1u);
  // Only ShowModal can record true here, so this also proves that the form was shown modally.
  EXPECT_TRUE(DialogTestForm::Shown[0].TocParameters);
  int otherOwner = 0;
  // Cleared so that entries 0 and 1 below belong to the two table options calls, in that order.
  DialogTestForm::Shown.clear();
  Host.ShowTableOptionsForm(nullptr, &otherOwner);
  // Without an owner of its own the form falls back to the window the host was built with.
  Host.ShowTableOptionsForm(nullptr, nullptr);
  ASSERT_EQ(DialogTestForm::Shown.size(), 2u);
  EXPECT_EQ(DialogTestForm::Shown[0].Owner, &otherOwner);
  EXPECT_EQ(DialogTestForm::Shown[1].Owner, &OwnerWindow);
}

TEST_F(DialogHostTest, TableStyleOnOkUpdatesTheStyleOfThatNameOrAddsOneInOneModelUpdate) {
  HeadlessControl headless;
  // No owner window is needed, as the handler below answers the dialog and no form is made.
  TdxRichEditDialogHost host(&headless.Owner, nullptr);
  TdxDocumentModel* model = headless.Control->DocumentModel();
  TdxTableStyleCollection* styles = model->TableStyles();
  host.OnTableStyleFormShowing().Add([](void*, TdxTableStyleFormShowingEventArgs& AArgs) {
    AArgs.SetHandled(true);
    AArgs.SetDialogResult(mrOk);
  });
  bool addedInsideUpdate = false;
  // Samples the lock at the moment the collection reports a change. Asking after the call would be
  // too late, because the update has ended by then.
  styles->OnCollectionChanged().Add(
      [&](void*, TdxEventArgs&) { addedInsideUpdate = model->IsUpdateLocked(); });

  // Taken first because the model may already hold styles; the checks count from here.
  const int32_t before = styles->Count();
  // Belongs to the test and not to the collection. It is built on the model, and being declared
  // after the headless control it is destroyed before it.
  TdxTableStyle edited(model, nullptr, u"Grid Custom");
  edited.CharacterProperties()->SetDoubleFontSize(28);
  host.ShowTableStyleForm(&edited);
  ASSERT_EQ(styles->Count(), before + 1);
  auto* added = static_cast<TdxTableStyle*>(styles->GetStyleByName(u"Grid Custom"));
  ASSERT_NE(added, nullptr);
  // The collection holds a style of its own, so the caller's object can still be edited and shown
  // again below.
  EXPECT_NE(added, &edited);
  EXPECT_EQ(added->CharacterProperties()->DoubleFontSize(), 28);
  EXPECT_TRUE(addedInsideUpdate);
  EXPECT_FALSE(model->IsUpdateLocked());

  // The same name again copies into the style the model holds.
  edited.CharacterProperties()->SetDoubleFontSize(36);
  host.ShowTableStyleForm(&edited);
  EXPECT_EQ(styles->Count(), before + 1);
  // Read through the pointer found before the second show. Seeing 36 instead of 28 there proves
  // that the held style was changed in place and not replaced, so other pointers to it stay valid.
  EXPECT_EQ(added->CharacterProperties()->DoubleFontSize(), 36);
}

} // namespace
} // namespace zendrel::test
