// The dialog commands on a real inner control whose owner shows its dialogs
// through the dialog host: handlers of the form-showing events play the
// user, inspect what the command handed over and answer OK or Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileDialogs.h"
#include "engine/commands/Commands.h"
#include "engine/commands/TabsFormCommandUIState.h"
#include "engine/control/dialogs/DialogHost.h"
#include "engine/control/dialogs/FontFormController.h"
#include "engine/fields/Field.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/sections/ColumnsInfoUI.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableStyle.h"
#include "formats/ExportManagerService.h"
#include "formats/FileDialogFilter.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/DataSet.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// An owner that shows the dialogs as the published control does.
class DialogOwner : public test::HeadlessControlOwner {
public:
  // The base class keeps a second host behind Dialogs(), and the hyperlink form, not overridden
  // here, still goes to that one. A handler added to this Host does not see it.
  TdxRichEditDialogHost Host{this, nullptr};

  // This and the similar overrides pass their arguments on unchanged. The base versions are empty,
  // so without an override the command's form would raise no event and its callback would never
  // run.
  void ShowParagraphForm(TdxMergedParagraphProperties* AProperties,
                         const TdxShowParagraphFormCallback& ACallback, void* AData) override {
    Host.ShowParagraphForm(AProperties, ACallback, AData);
  }
  void ShowFontForm(TdxMergedCharacterProperties* AProperties,
                    const TdxShowFontFormCallback& ACallback, void* AData) override {
    Host.ShowFontForm(AProperties, ACallback, AData);
  }
  void ShowTabsForm(TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth,
                    const TdxShowTabsFormCallback& ACallback, IdxCommandUIState* AState) override {
    Host.ShowTabsForm(ATabInfo, ADefaultTabWidth, ACallback, AState);
  }
  void ShowPageSetupForm(TdxPageSetupInfo* AInfo, const TdxShowPageSetupFormCallback& ACallback,
                         void* AData, TdxPageSetupFormInitialTabPage APage) override {
    Host.ShowPageSetupForm(AInfo, ACallback, AData, APage);
  }
  void ShowSplitTableCellsForm(const TdxSplitTableCellsParameters& AParameters,
                               const TdxShowSplitTableCellsFormCallback& ACallback,
                               void* AData) override {
    Host.ShowSplitTableCellsForm(AParameters, ACallback, AData);
  }
  void ShowInsertTableCellsForm(const TdxTableCellsParameters& AParameters,
                                const TdxShowTableCellsFormCallback& ACallback,
                                void* AData) override {
    Host.ShowInsertTableCellsForm(AParameters, ACallback, AData);
  }
  void ShowDeleteTableCellsForm(const TdxTableCellsParameters& AParameters,
                                const TdxShowTableCellsFormCallback& ACallback,
                                void* AData) override {
    Host.ShowDeleteTableCellsForm(AParameters, ACallback, AData);
  }
  void ShowSymbolForm(const TdxSymbolProperties& ASymbol,
                      const TdxShowSymbolFormCallback& ACallback, void* AData) override {
    Host.ShowSymbolForm(ASymbol, ACallback, AData);
  }
  // Both overloads raise the host's one edit-style event. A handler tells them apart by which of
  // the source styles, paragraph or character, is not null.
  void ShowEditStyleForm(TdxParagraphStyle* AStyle, int32_t AIndex,
                         const TdxShowEditStyleFormCallback& ACallback) override {
    Host.ShowEditStyleForm(AStyle, AIndex, ACallback);
  }
  void ShowEditStyleForm(TdxCharacterStyle* AStyle, int32_t AIndex,
                         const TdxShowEditStyleFormCallback& ACallback) override {
    Host.ShowEditStyleForm(AStyle, AIndex, ACallback);
  }
  void ShowColumnsSetupForm(TdxColumnsInfoUI* AInfo,
                            const TdxShowColumnsSetupFormCallback& ACallback,
                            void* AData) override {
    Host.ShowColumnsSetupForm(AInfo, ACallback, AData);
  }
  void ShowLineNumberingForm(TdxLineNumberingInfo* AInfo,
                             const TdxShowLineNumberingFormCallback& ACallback,
                             void* AData) override {
    Host.ShowLineNumberingForm(AInfo, ACallback, AData);
  }
  // The base answers false. The numbering dialog has to count as available here for its command to
  // be tested.
  bool CanShowNumberingListForm() const override { return true; }
  void ShowNumberingListForm(const std::vector<TdxParagraph*>& AParagraphs,
                             const TdxShowNumberingListFormCallback& ACallback,
                             void* AData) override {
    Host.ShowNumberingListForm(AParagraphs, ACallback, AData);
  }
  void ShowTablePropertiesForm(TdxSelectedCellsCollection* ACells) override {
    Host.ShowTablePropertiesForm(ACells);
  }
  // Goes to no host and raises no event: the pointer is only noted for the test to compare and is
  // not owned. Nothing is called back, so the command ends as if the dialog had been closed.
  void ShowTableStyleForm(TdxTableStyle* AStyle) override { TableStyles.push_back(AStyle); }
  void ShowTOCForm(TdxTocField* AField) override { TocFields.push_back(AField); }
  void ShowFloatingInlineObjectLayoutOptionsForm(
      const TdxFloatingInlineObjectParameters& AParameters,
      const TdxShowFloatingInlineObjectLayoutOptionsFormCallback& ACallback, void* AData) override {
    Host.ShowFloatingInlineObjectLayoutOptionsForm(AParameters, ACallback, AData);
  }
  // What the dialogs without an event were handed.
  std::vector<TdxTableStyle*> TableStyles;
  std::vector<TdxTocField*> TocFields;

  void
  ShowMergeDatabaseRecordsForm(const TdxMergeRecordsParameters& AParameters,
                               const TdxShowMergeDatabaseRecordsFormCallback& ACallback) override {
    Host.ShowMergeDatabaseRecordsForm(AParameters, ACallback);
  }
};

using DialogControl = test::HeadlessControlT<TdxInnerRichEditControl, DialogOwner>;

// Answers the event's dialog with AResult after AInspect saw (and may
// have edited) its parameters.
template <class TEvent, class TInspect>
void Answer(TEvent& AEvent, TModalResult AResult, TInspect AInspect) {
  // Adds a handler and replaces none, so a test that wants another answer from the same event must
  // call Clear() first. AInspect is copied into the handler, but what it captures by reference has
  // to live as long as the event may be raised. The generic argument lets one template serve every
  // form's event type.
  AEvent.Add([AResult, AInspect](void*, auto& AArgs) {
    // Marks the event as answered, so the result set next stands in for a real form's.
    AArgs.SetHandled(true);
    AArgs.SetDialogResult(AResult);
    AInspect(*AArgs.ControllerParameters());
  });
}

struct DialogFixture {
  // The format is registered before the text is set, because loading RTF depends on it. The
  // history is cleared last, so UndoSteps() starts at 0 for the test.
  explicit DialogFixture(const std::string& ARtf) {
    RegisterRtfFormat();
    // Widens each byte to one UTF-16 unit without decoding, so the RTF sources have to stay plain
    // ASCII and write other characters as RTF escapes.
    Control.Control->SetRtfText(String(ARtf.begin(), ARtf.end()));
    Layout();
    Model()->History()->Clear();
  }
  // Formatting runs on a background worker. Waiting here keeps a test from going on while the
  // document is still being laid out.
  void Layout() { Control.Control->Formatter()->WaitForPrimaryLayoutComplete(); }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  TdxRichEditDialogHost& Host() { return Control.Owner.Host; }
  // Both ends move in one call inside a model update, so nothing reacts to a half-changed
  // selection.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Selection()->SetInterval(AStart, AEnd);
    Model()->EndUpdate();
  }
  TdxSection* Section(int32_t AIndex) const {
    return static_cast<TdxSection*>((*Model()->Sections())[AIndex]);
  }
  // One cell, as a click in it selects it.
  void SelectCell(int32_t ARow, int32_t ACell) {
    // The same cell is given as both corners, which makes a block of one cell. Tests that need a
    // larger block call this with two different corners.
    Selection()->ManuallySetTableSelectionStructureAndChangeSelection(Cell(ARow, ACell),
                                                                      Cell(ARow, ACell));
  }
  // Looks only at the document's first table, so the fixture's text must contain one. The cell
  // index counts within its row.
  TdxTableCell* Cell(int32_t ARow, int32_t ACell) const {
    return Main()->Tables()->First()->Rows().GetItem(ARow)->Cells().GetItem(ACell);
  }
  // Counts what was recorded since the last Clear(), not since the document was opened. Tests
  // clear between stages to start again from 0.
  int32_t UndoSteps() const { return Model()->History()->Count(); }
  // Makes the section's header and edits it, as a double click on it does.
  void EnterHeader(int32_t ASection) {
    // Adding the header is an edit of its own. It is closed and dropped from the history before
    // the header is entered, so tests count only what their commands do there.
    Model()->BeginUpdate();
    Section(ASection)->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
    Model()->EndUpdate();
    Model()->History()->Clear();
    Layout();
    // Makes the header's own piece table the active one. From then on the selection's positions
    // count in the header's text, not in the main text.
    TdxChangeActivePieceTableCommand(
        Rich(),
        static_cast<TdxPieceTable*>(Section(ASection)
                                        ->Headers()
                                        ->GetObjectCore(TdxRichEditHeaderFooterType::Odd)
                                        ->PieceTable()),
        Section(ASection), ASection)
        .Execute();
    Layout();
  }
  // The state the command shows now, in the table notation ("VEC").
  template <class T>
  std::string State(T& ACommand) {
    // Takes a fresh state for each question, so nothing carries over from an earlier one. A
    // capital letter means the flag is set: "Vec" is visible but disabled and unchecked, "vec" is
    // hidden as well.
    std::unique_ptr<IdxCommandUIState> state = ACommand.CreateDefaultCommandUIState();
    ACommand.UpdateUIState(state.get());
    return test::CommandTableState(state.get());
  }
  // Builds the command at the moment of asking, for tests that need only the state. Those that
  // also set up or query the command use the overload above.
  template <class T>
  std::string State() {
    T command(Rich());
    return State(command);
  }
  // Lays the document out again after the command, so the next step of a test does not meet a
  // layout still in progress.
  template <class T>
  void Execute() {
    T command(Rich());
    command.Execute();
    Layout();
  }

  // Owns the model, the control and the owner with its Host, so the handlers a test adds end with
  // its fixture.
  DialogControl Control;
};

using ParagraphOption = TdxRichEditUsedParagraphFormattingOption;
using Alignment = TdxRichEditParagraphAlignment;
using ApplyType = TdxSectionPropertiesApplyType;

// ---- Formatting dialogs -------------------------------------------------------------------

TEST(DialogCommandsTest, ParagraphDialogLeavesWhatTheParagraphsDoNotShareAlone) {
  DialogFixture f("{\\rtf1 \\qc aa\\par \\qr bb\\par}");
  // Takes in "aa", its mark at 2 and "bb" at 3 and 4. One paragraph is centred and the other
  // right-aligned, so they have no common alignment to offer.
  f.Select(0, 5);
  bool shown = false;
  Answer(f.Host().OnParagraphFormShowing(), mrOk, [&](TdxParagraphFormControllerParameters& P) {
    shown = true;
    // A clear option means that the paragraphs differ. On OK such a value is not written, which is
    // why both alignments survive below although the dialog's data was applied.
    EXPECT_FALSE(P.ParagraphProperties()->Options().GetValue(ParagraphOption::UseAlignment));
    // The indent the paragraphs share is in use, so the dialog may set it.
    P.ParagraphProperties()->Info()->SetLeftIndent(720);
  });
  f.Execute<TdxShowParagraphFormCommand>();
  ASSERT_TRUE(shown);
  auto* first = static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(0));
  auto* second = static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(1));
  EXPECT_EQ(first->Alignment(), Alignment::Center);
  EXPECT_EQ(second->Alignment(), Alignment::Right);
  EXPECT_EQ(first->LeftIndent(), 720);
  EXPECT_EQ(second->LeftIndent(), 720);
  // Two paragraphs were changed, yet a single undo has to take both back.
  EXPECT_EQ(f.UndoSteps(), 1);
  f.Execute<TdxUndoCommand>();
  EXPECT_EQ(first->LeftIndent(), 0);
}

// A value the paragraphs did not share, chosen in the dialog, applies to
// all of them once its option is set.
TEST(DialogCommandsTest, ParagraphDialogAppliesAnAlignmentTheParagraphsDidNotShare) {
  DialogFixture f("{\\rtf1 \\qc aa\\par \\qr bb\\par}");
  f.Select(0, 5);
  Answer(f.Host().OnParagraphFormShowing(), mrOk, [](TdxParagraphFormControllerParameters& P) {
    TdxMergedParagraphProperties* properties = P.ParagraphProperties();
    properties->Info()->SetAlignment(Alignment::Justify);
    // Options() is copied into a local here, so the changed set has to be handed back with
    // SetOptions. Setting the alignment in Info() alone would not do: without its option the value
    // counts as not shared and is left out.
    TdxParagraphFormattingOptions options = properties->Options();
    options.SetValue(ParagraphOption::UseAlignment, true);
    properties->SetOptions(options);
  });
  f.Execute<TdxShowParagraphFormCommand>();
  auto* first = static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(0));
  auto* second = static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(1));
  EXPECT_EQ(first->Alignment(), Alignment::Justify);
  EXPECT_EQ(second->Alignment(), Alignment::Justify);
  EXPECT_EQ(f.UndoSteps(), 1);
  f.Execute<TdxUndoCommand>();
  // One undo restores a different value to each paragraph, so the step has to hold the old
  // alignments separately.
  EXPECT_EQ(first->Alignment(), Alignment::Center);
  EXPECT_EQ(second->Alignment(), Alignment::Right);
}

TEST(DialogCommandsTest, CancelledDialogsChangeNothingAndLeaveNoHistory) {
  DialogFixture f("{\\rtf1 aa\\par bb\\par}");
  f.Select(0, 5);
  // Each of the four handlers edits its data before cancelling. The test would fail if a dialog
  // worked on the document itself instead of on separate data.
  Answer(f.Host().OnParagraphFormShowing(), mrCancel, [](TdxParagraphFormControllerParameters& P) {
    P.ParagraphProperties()->Info()->SetLeftIndent(720);
  });
  Answer(f.Host().OnFontFormShowing(), mrCancel, [](TdxFontFormControllerParameters& P) {
    P.SourceCharacterProperties()->Info()->SetFontBold(true);
  });
  Answer(f.Host().OnPageSetupFormShowing(), mrCancel,
         [](TdxPageSetupFormControllerParameters& P) { P.PageSetupInfo()->LeftMargin = 99; });
  Answer(f.Host().OnTabsFormShowing(), mrCancel,
         [](TdxTabsFormControllerParameters& P) { P.SetDefaultTabWidth(99); });
  f.Execute<TdxShowParagraphFormCommand>();
  f.Execute<TdxShowFontFormCommand>();
  f.Execute<TdxShowPageSetupFormCommand>();
  f.Execute<TdxShowTabsFormCommand>();
  EXPECT_EQ(f.UndoSteps(), 0);
  EXPECT_FALSE(f.Model()->History()->CanUndo());
  // The tab width belongs to the document settings and not to a paragraph, so it is checked on its
  // own besides the history.
  EXPECT_NE(f.Model()->DocumentSettings()->DefaultTabWidth(), 99);
}

TEST(DialogCommandsTest, FontDialogOfABareCaretShowsTheInputFormatting) {
  DialogFixture f("{\\rtf1 ab cd\\par}");
  f.Select(3, 3);
  // At a word's start the toggle formats the caret's input position only.
  f.Execute<TdxToggleFontBoldCommand>();
  // Starts false and is set only by the handler, so the later check also proves that the dialog
  // was shown.
  bool bold = false;
  Answer(f.Host().OnFontFormShowing(), mrOk, [&](TdxFontFormControllerParameters& P) {
    bold = P.SourceCharacterProperties()->Info()->FontBold();
    P.SourceCharacterProperties()->Info()->SetFontItalic(true);
  });
  // Taken after the bold toggle, so that whatever the toggle recorded is not charged to the
  // dialog.
  const int32_t before = f.UndoSteps();
  f.Execute<TdxShowFontFormCommand>();
  EXPECT_TRUE(bold);
  // The text itself keeps its formatting; the edited values go to the caret.
  auto* run = static_cast<TdxTextRunBase*>(f.Main()->Runs()->GetItem(0));
  // The first run is looked at because formatting that had spread from the caret to the text would
  // show up there.
  EXPECT_FALSE(run->FontBold());
  EXPECT_FALSE(run->FontItalic());
  // Allows no step or one: the test does not fix whether formatting kept at the caret is recorded,
  // only that the dialog adds no more than one.
  EXPECT_LE(f.UndoSteps(), before + 1);
}

TEST(DialogCommandsTest, FontDialogAppliesToTheSelectedText) {
  DialogFixture f("{\\rtf1 ab {\\b cd}\\par}");
  f.Select(0, 5);
  // Starts true, so that false can only come from the handler. The selection mixes plain "ab "
  // with bold "cd", and bold must therefore be reported as not shared.
  bool boldUsed = true;
  Answer(f.Host().OnFontFormShowing(), mrOk, [&](TdxFontFormControllerParameters& P) {
    boldUsed = P.SourceCharacterProperties()->Options().GetValue(
        TdxRichEditUsedCharacterFormattingOption::UseFontBold);
    P.SourceCharacterProperties()->Info()->SetFontItalic(true);
  });
  f.Execute<TdxShowFontFormCommand>();
  EXPECT_FALSE(boldUsed);
  // Run 0 is "ab " and run 1 is "cd". Italic reaches both, while bold, which was not in use, stays
  // on run 1 alone.
  for (int32_t i = 0; i < 2; ++i) {
    auto* run = static_cast<TdxTextRunBase*>(f.Main()->Runs()->GetItem(i));
    EXPECT_TRUE(run->FontItalic()) << i;
    EXPECT_EQ(run->FontBold(), i == 1) << i;
  }
  EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(DialogCommandsTest, PageSetupOffersTheApplyTypesTheSelectionAllows) {
  struct TCase {
    const char* Rtf;
    int32_t Start, End;
    ApplyType Type;
    TdxSectionPropertiesApplyTypes Available;
  };
  // Kept in a named string because the cases below hold pointers into it. Its section marks are at
  // 2 and 5, so caret 4 is in the second section and 1 to 4 spans the first two.
  const std::string three = "{\\rtf1 aa\\sect bb\\sect cc\\par}";
  const TCase cases[] = {
      {"{\\rtf1 aa\\par}", 1, 1, ApplyType::WholeDocument, {ApplyType::WholeDocument}},
      {three.c_str(),
       4,
       4,
       ApplyType::CurrentSection,
       {ApplyType::WholeDocument, ApplyType::CurrentSection}},
      {three.c_str(),
       1,
       4,
       ApplyType::SelectedSections,
       {ApplyType::WholeDocument, ApplyType::SelectedSections}},
  };
  for (const TCase& c : cases) {
    // The range names the case: 1-1, 4-4 and 1-4 are all different.
    SCOPED_TRACE(std::to_string(c.Start) + "-" + std::to_string(c.End));
    DialogFixture f(c.Rtf);
    f.Select(c.Start, c.End);
    bool shown = false;
    Answer(f.Host().OnPageSetupFormShowing(), mrCancel,
           [&](TdxPageSetupFormControllerParameters& P) {
             shown = true;
             // The offered type follows the selection: a caret among several sections gives the
             // current section, a range over two gives the selected ones, and a document of one
             // section leaves only the whole document.
             EXPECT_EQ(P.PageSetupInfo()->ApplyType, c.Type);
             EXPECT_EQ(P.PageSetupInfo()->AvailableApplyTypes, c.Available);
             EXPECT_EQ(P.InitialTabPage(), TdxPageSetupFormInitialTabPage::Margins);
           });
    f.Execute<TdxShowPageSetupFormCommand>();
    EXPECT_TRUE(shown);
  }
}

TEST(DialogCommandsTest, PageSetupForTheWholeDocumentChangesEverySection) {
  DialogFixture f("{\\rtf1 aa\\sect bb\\sect cc\\par}");
  f.Select(4, 4);
  Answer(f.Host().OnPageSetupFormShowing(), mrOk, [](TdxPageSetupFormControllerParameters& P) {
    // The caret is in the middle section, so the dialog would offer the current section. Choosing
    // the whole document has to carry the margin to the sections before and after it too.
    P.PageSetupInfo()->ApplyType = ApplyType::WholeDocument;
    P.PageSetupInfo()->LeftMargin = 2000;
  });
  f.Execute<TdxShowPageSetupFormCommand>();
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(f.Section(i)->Margins()->Left(), 2000) << i;
  EXPECT_EQ(f.UndoSteps(), 1);

  // The current section alone.
  f.Host().OnPageSetupFormShowing().Clear();
  // ApplyType is left as the dialog offers it, so only section 1 goes from 2000 to 1000. The
  // earlier handler had to be cleared, or it would still ask for the whole document.
  Answer(f.Host().OnPageSetupFormShowing(), mrOk,
         [](TdxPageSetupFormControllerParameters& P) { P.PageSetupInfo()->LeftMargin = 1000; });
  f.Execute<TdxShowPageSetupFormCommand>();
  EXPECT_EQ(f.Section(0)->Margins()->Left(), 2000);
  EXPECT_EQ(f.Section(1)->Margins()->Left(), 1000);
  EXPECT_EQ(f.Section(2)->Margins()->Left(), 2000);
}

TEST(DialogCommandsTest, PageSetupInAHeaderWorksOnItsSection) {
  // Each section has its own left margin, so the value the dialog shows tells which section it was
  // opened for.
  DialogFixture f("{\\rtf1 \\marglsxn1000 aa\\sect \\sectd\\marglsxn2000 bb\\sect "
                  "\\sectd\\marglsxn3000 cc\\par}");
  f.EnterHeader(1);
  ASSERT_FALSE(f.Model()->ActivePieceTable()->IsMain());
  // Stays empty until the handler runs, and an empty optional does not equal 2000. The comparison
  // below thus also checks that the dialog was shown.
  std::optional<int32_t> shown;
  ApplyType type{};
  Answer(f.Host().OnPageSetupFormShowing(), mrOk, [&](TdxPageSetupFormControllerParameters& P) {
    shown = P.PageSetupInfo()->LeftMargin;
    type = P.PageSetupInfo()->ApplyType;
    P.PageSetupInfo()->LeftMargin = 1500;
  });
  f.Execute<TdxShowPageSetupFormCommand>();
  EXPECT_EQ(shown, 2000);
  // The header's text lies outside the main text's sections, so the command has to find the
  // section from the header being edited.
  EXPECT_EQ(type, ApplyType::CurrentSection);
  EXPECT_EQ(f.Section(0)->Margins()->Left(), 1000);
  EXPECT_EQ(f.Section(1)->Margins()->Left(), 1500);
  EXPECT_EQ(f.Section(2)->Margins()->Left(), 3000);
  // The whole document from the header: every section.
  f.Host().OnPageSetupFormShowing().Clear();
  Answer(f.Host().OnPageSetupFormShowing(), mrOk, [&](TdxPageSetupFormControllerParameters& P) {
    P.PageSetupInfo()->ApplyType = ApplyType::WholeDocument;
    P.PageSetupInfo()->LeftMargin = 1200;
  });
  f.Execute<TdxShowPageSetupFormCommand>();
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(f.Section(i)->Margins()->Left(), 1200) << i;
  // One step for each dialog answered with OK. Making the header is not counted, since EnterHeader
  // cleared the history.
  EXPECT_EQ(f.UndoSteps(), 2);
}

TEST(DialogCommandsTest, ColumnsAndLineNumberingDialogsChangeTheSelectedSections) {
  DialogFixture f("{\\rtf1 aa\\sect bb\\sect cc\\par}");
  f.Select(4, 4);
  std::optional<int32_t> columns;
  ApplyType type{};
  Answer(f.Host().OnColumnsSetupFormShowing(), mrOk,
         [&](TdxColumnsSetupFormControllerParameters& P) {
           columns = P.ColumnsInfo()->ColumnCount;
           type = P.ColumnsInfo()->ApplyType;
           // Equal widths are asked for together with the count, so the handler need not describe
           // the columns one by one.
           P.ColumnsInfo()->ColumnCount = 2;
           P.ColumnsInfo()->EqualColumnWidth = true;
         });
  f.Execute<TdxShowColumnsSetupFormCommand>();
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(type, ApplyType::CurrentSection);
  EXPECT_EQ(f.Section(0)->Columns()->ColumnCount(), 1);
  EXPECT_EQ(f.Section(1)->Columns()->ColumnCount(), 2);
  EXPECT_EQ(f.UndoSteps(), 1);

  // Reaches from the first section into the second, so both get the step of 5 while the third
  // keeps 0.
  f.Select(1, 4);
  Answer(f.Host().OnLineNumberingFormShowing(), mrOk,
         [](TdxLineNumberingFormControllerParameters& P) { P.LineNumberingInfo()->SetStep(5); });
  f.Execute<TdxShowLineNumberingFormCommand>();
  EXPECT_EQ(f.Section(0)->LineNumbering()->Step(), 5);
  EXPECT_EQ(f.Section(1)->LineNumbering()->Step(), 5);
  EXPECT_EQ(f.Section(2)->LineNumbering()->Step(), 0);
  // The history was not cleared after the columns dialog, so its step is still in the count.
  EXPECT_EQ(f.UndoSteps(), 2);
}

TEST(DialogCommandsTest, EachPageSetupCommandOpensItsPage) {
  DialogFixture f("{\\rtf1 aa\\par}");
  std::vector<TdxPageSetupFormInitialTabPage> pages;
  // One handler stays in place for all three commands and collects the pages in the order they
  // were opened.
  Answer(f.Host().OnPageSetupFormShowing(), mrCancel,
         [&](TdxPageSetupFormControllerParameters& P) { pages.push_back(P.InitialTabPage()); });
  f.Execute<TdxShowPageSetupFormCommand>();
  f.Execute<TdxShowPageMarginsSetupFormCommand>();
  f.Execute<TdxShowPagePaperSetupFormCommand>();
  using P = TdxPageSetupFormInitialTabPage;
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(pages, (std::vector<P>{P::Margins, P::Margins, P::Paper}));
}

TEST(DialogCommandsTest, OrientationIsCheckedOnlyWhenEverySelectedSectionHasIt) {
  // Only the first section is landscape: \sectd resets the second to the defaults, and the third,
  // having no \sectd, takes over the second's settings.
  DialogFixture f("{\\rtf1 \\lndscpsxn aa\\sect \\sectd bb\\sect cc\\par}");
  ASSERT_TRUE(f.Section(0)->Page()->Landscape());
  f.Select(4, 4);
  EXPECT_EQ(f.State<TdxSetPortraitPageOrientationCommand>(), "VEC");
  EXPECT_EQ(f.State<TdxSetLandscapePageOrientationCommand>(), "VEc");
  // One landscape and one portrait section are selected, so neither command may show as checked,
  // though both stay enabled.
  f.Select(1, 4);
  EXPECT_EQ(f.State<TdxSetPortraitPageOrientationCommand>(), "VEc");
  EXPECT_EQ(f.State<TdxSetLandscapePageOrientationCommand>(), "VEc");
  // Landscape over both sections, in one step.
  f.Execute<TdxSetLandscapePageOrientationCommand>();
  EXPECT_TRUE(f.Section(1)->Page()->Landscape());
  // The third section is outside the selection and must stay portrait.
  EXPECT_FALSE(f.Section(2)->Page()->Landscape());
  EXPECT_EQ(f.UndoSteps(), 1);
  EXPECT_EQ(f.State<TdxSetLandscapePageOrientationCommand>(), "VEC");

  // In a header neither is checked.
  f.EnterHeader(2);
  ASSERT_FALSE(f.Model()->ActivePieceTable()->IsMain());
  EXPECT_EQ(f.State<TdxSetPortraitPageOrientationCommand>(), "VEc");
  EXPECT_EQ(f.State<TdxSetLandscapePageOrientationCommand>(), "VEc");
}

TEST(DialogCommandsTest, TabsDialogWritesTheEditedDefaultTabWidthBack) {
  DialogFixture f("{\\rtf1 aa\\par}");
  // Read from the model instead of written as a number, so the test holds for any default. Adding
  // 360 makes the edited value differ from it.
  const int32_t width = f.Model()->DocumentSettings()->DefaultTabWidth();
  // Not a possible width, so the comparison below fails if the handler never runs.
  int32_t shown = -1;
  Answer(f.Host().OnTabsFormShowing(), mrOk, [&](TdxTabsFormControllerParameters& P) {
    shown = P.DefaultTabWidth();
    P.SetDefaultTabWidth(width + 360);
  });
  f.Execute<TdxShowTabsFormCommand>();
  EXPECT_EQ(shown, width);
  EXPECT_EQ(f.Model()->DocumentSettings()->DefaultTabWidth(), width + 360);
  EXPECT_EQ(f.UndoSteps(), 1);

  // Opened from another dialog, the tabs dialog is told which.
  struct TOwner : IdxFormOwner {
    // The tabs command is only expected to pass the owner on. The test compares its address, and
    // the members can therefore be empty.
    TdxDocumentModelUnitConverter* GetUnitConverter() override { return nullptr; }
    void Hide() override {}
    void Show() override {}
    void Close() override {}
  } owner;
  f.Host().OnTabsFormShowing().Clear();
  IdxFormOwner* told = nullptr;
  Answer(f.Host().OnTabsFormShowing(), mrCancel,
         [&](TdxTabsFormControllerParameters& P) { told = P.FormOwner(); });
  // The owner is given to the command's constructor and has to arrive in the form's parameters.
  // The answer is Cancel, so this second dialog adds no change.
  TdxShowTabsFormCommand(f.Rich(), &owner).Execute();
  EXPECT_EQ(told, &owner);
}

TEST(DialogCommandsTest, PaperKindCommandIsNotImplementedAndChangesNothing) {
  DialogFixture f("{\\rtf1 aa\\par}");
  TdxChangeSectionPaperKindCommand command(f.Rich());
  // Its check works: the section is Letter, the command's kind.
  EXPECT_EQ(f.State(command), "VEC");
  command.SetPaperKind(TdxRichEditPaperKind::A4);
  EXPECT_EQ(f.State(command), "VEc");
  std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
  // Caught by hand because EXPECT_THROW would check the type but not the message. FAIL() ends the
  // test when nothing is raised.
  try {
    command.ForceExecute(state.get());
    FAIL() << "no exception";
  } catch (const ENotImplemented& E) {
    EXPECT_EQ(E.Message(), u"Not implemented");
  }
  EXPECT_EQ(f.UndoSteps(), 0);
  EXPECT_EQ(f.Section(0)->Page()->PaperKind(), TdxRichEditPaperKind::Letter);
  const TdxPaperKindList& full = TdxChangeSectionPaperKindCommand::FullPaperKindList();
  EXPECT_EQ(TdxChangeSectionPaperKindCommand::DefaultPaperKindList().size(), 8u);
  EXPECT_EQ(full.front(), TdxRichEditPaperKind::Letter);
  // These kinds name no paper a user could pick, so a search of the full list has to end without
  // finding them.
  for (TdxRichEditPaperKind kind : {TdxRichEditPaperKind::Custom, TdxRichEditPaperKind::Reserved_48,
                                    TdxRichEditPaperKind::Reserved_49})
    EXPECT_EQ(std::find(full.begin(), full.end(), kind), full.end());
}

// ---- Other dialogs ------------------------------------------------------------------------

const char* const Table2x2 = "{\\rtf1 \\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell \\row "
                             "\\trowd\\cellx1000\\cellx2000\\intbl c\\cell d\\cell \\row "
                             "\\pard x\\par}";

TEST(DialogCommandsTest, SplitCellsProposesFromTheSelectedBlock) {
  struct TCase {
    const char* Name;
    int32_t EndRow, EndCell;
    int32_t Columns, Rows;
    bool Merge;
    const char* MenuState;
  };
  const TCase cases[] = {
      {"one cell", 0, 0, 2, 1, false, "VEc"},
      {"2 x 2", 1, 1, 4, 2, true, "vec"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DialogFixture f(Table2x2);
    // The first corner is always cell (0, 0); the case supplies the opposite one.
    f.Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
        f.Cell(0, 0), f.Cell(c.EndRow, c.EndCell));
    bool shown = false;
    Answer(f.Host().OnSplitTableCellsFormShowing(), mrCancel,
           [&](TdxSplitTableCellsFormControllerParameters& P) {
             shown = true;
             EXPECT_EQ(P.Parameters().ColumnsCount, c.Columns);
             EXPECT_EQ(P.Parameters().RowsCount, c.Rows);
             EXPECT_EQ(P.Parameters().MergeCellsBeforeSplit, c.Merge);
           });
    EXPECT_EQ(f.State<TdxShowSplitTableCellsFormCommand>(), "VEc");
    EXPECT_EQ(f.State<TdxShowSplitTableCellsFormMenuCommand>(), c.MenuState);
    f.Execute<TdxShowSplitTableCellsFormCommand>();
    EXPECT_TRUE(shown);
    // The dialog was cancelled, so even the proposal to merge first must have left the table
    // alone.
    EXPECT_EQ(f.UndoSteps(), 0);
  }
}

TEST(DialogCommandsTest, SplitCellsOkSplitsInOneStep) {
  DialogFixture f(Table2x2);
  f.SelectCell(0, 0);
  // An empty handler accepts the proposal as it is: 2 columns and 1 row for a single cell.
  Answer(f.Host().OnSplitTableCellsFormShowing(), mrOk,
         [&](TdxSplitTableCellsFormControllerParameters&) {});
  f.Execute<TdxShowSplitTableCellsFormCommand>();
  // The split cell became two, and with its neighbour the row has 3. The first row is enough to
  // look at, because one row was proposed.
  EXPECT_EQ(f.Main()->Tables()->First()->Rows().GetItem(0)->Cells().Count(), 3);
  EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(DialogCommandsTest, InsertCellsOpensOnShiftDownAndDeleteCellsOnShiftLeft) {
  DialogFixture f(Table2x2);
  f.SelectCell(0, 0);
  TdxTableCellOperation insertOffered{};
  TdxTableCellOperation deleteOffered{};
  Answer(f.Host().OnInsertTableCellsFormShowing(), mrCancel,
         [&](TdxInsertTableCellsFormControllerParameters& P) {
           insertOffered = P.CellsParameters().CellOperation;
         });
  Answer(f.Host().OnDeleteTableCellsFormShowing(), mrOk,
         [&](TdxDeleteTableCellsFormControllerParameters& P) {
           deleteOffered = P.CellsParameters().CellOperation;
           // Written through the parameters, so OK carries out this choice and not the shift that
           // was offered.
           P.CellsParameters().CellOperation = TdxTableCellOperation::RowOperation;
         });
  f.Execute<TdxShowInsertTableCellsFormCommand>();
  EXPECT_EQ(insertOffered, TdxTableCellOperation::ShiftToTheVertically);
  // Checked between the two dialogs, since the history is not cleared and the deletion below adds
  // its own step.
  EXPECT_EQ(f.UndoSteps(), 0);
  f.Execute<TdxShowDeleteTableCellsFormCommand>();
  EXPECT_EQ(deleteOffered, TdxTableCellOperation::ShiftToTheHorizontally);
  // The row went, in one step.
  EXPECT_EQ(f.Main()->Tables()->First()->Rows().Count(), 1);
  EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(DialogCommandsTest, DeleteCellsMenuEntryHidesOverWholeRowsOrColumns) {
  DialogFixture f(Table2x2);
  f.SelectCell(0, 0);
  EXPECT_EQ(f.State<TdxShowDeleteTableCellsFormMenuCommand>(), "VEc");
  // Both cells of row 0 make a whole row; the next selection, the first cell of both rows, makes a
  // whole column. Either hides the menu entry.
  f.Selection()->ManuallySetTableSelectionStructureAndChangeSelection(f.Cell(0, 0), f.Cell(0, 1));
  EXPECT_EQ(f.State<TdxShowDeleteTableCellsFormMenuCommand>(), "vec");
  f.Selection()->ManuallySetTableSelectionStructureAndChangeSelection(f.Cell(0, 0), f.Cell(1, 0));
  EXPECT_EQ(f.State<TdxShowDeleteTableCellsFormMenuCommand>(), "vec");
  // The selection is still the whole column: only the menu form of the command hides, the plain
  // one stays enabled.
  EXPECT_EQ(f.State<TdxShowDeleteTableCellsFormCommand>(), "VEc");
  // A second control without a table. There the plain commands stay visible but disabled, and the
  // menu form of splitting is hidden.
  DialogFixture text("{\\rtf1 x\\par}");
  EXPECT_EQ(text.State<TdxShowDeleteTableCellsFormCommand>(), "Vec");
  EXPECT_EQ(text.State<TdxShowInsertTableCellsFormCommand>(), "Vec");
  EXPECT_EQ(text.State<TdxShowSplitTableCellsFormMenuCommand>(), "vec");
}

TEST(DialogCommandsTest, SymbolDialogOpensOnASpaceInTheFontAtTheSelectionEnd) {
  DialogFixture f("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0 ab\\f1 cd\\par}");
  // Covers "ab" in Arial and "c" in Courier New. The two ends have different fonts, so the result
  // shows which of them the dialog follows.
  f.Select(0, 3);
  TdxSymbolProperties shown;
  // Copies the values out, because the parameters belong to the event and are read after it is
  // over.
  Answer(f.Host().OnSymbolFormShowing(), mrCancel,
         [&](TdxRichEditInsertSymbolControllerParameters& P) { shown = P.SymbolProperties(); });
  f.Execute<TdxShowSymbolFormCommand>();
  EXPECT_EQ(shown.UnicodeChar, u' ');
  EXPECT_EQ(shown.FontName, u"Courier New");
}

TEST(DialogCommandsTest, ModifyStyleEditsTheParagraphOrTheCharacterStyle) {
  DialogFixture f("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 Default Paragraph Font;}"
                  "{\\*\\cs11 Strong;}{\\s1 Heading;}}\\pard\\s1 aa {\\cs11 bb} cc\\par}");
  String paragraphStyle, characterStyle;
  // The style that is not being edited arrives as null and is noted as an empty name, so each
  // check can state both sides. The one handler serves all three runs below.
  Answer(f.Host().OnEditStyleFormShowing(), mrCancel, [&](TdxEditStyleFormControllerParameters& P) {
    paragraphStyle = P.ParagraphSourceStyle() ? P.ParagraphSourceStyle()->StyleName() : u"";
    characterStyle = P.CharacterSourceStyle() ? P.CharacterSourceStyle()->StyleName() : u"";
  });
  // A bare caret inside "aa", which has no character style, so the paragraph's style is offered.
  f.Select(1, 1);
  f.Execute<TdxShowEditStyleFormCommand>();
  EXPECT_EQ(paragraphStyle, u"Heading");
  EXPECT_EQ(characterStyle, u"");
  // Names left from the previous run would hide a dialog that did not open, so they are reset
  // before each new one.
  paragraphStyle = characterStyle = u"";
  // The whole word in the style: the run after the selection is not in it.
  f.Select(3, 5);
  f.Execute<TdxShowEditStyleFormCommand>();
  EXPECT_EQ(paragraphStyle, u"");
  EXPECT_EQ(characterStyle, u"Strong");
  // Across the style's edge: the paragraph style.
  characterStyle = u"";
  // The text is "aa bb cc" with "bb" at 3 and 4. The range 3 to 7 goes on over the space and the
  // first "c", which are not in the character style.
  f.Select(3, 7);
  f.Execute<TdxShowEditStyleFormCommand>();
  EXPECT_EQ(paragraphStyle, u"Heading");
  EXPECT_EQ(characterStyle, u"");
}

// A handler playing the Modify Style dialog edits the copy it is given;
// OK writes the copy into the document's style in one undo step, OK on an
// untouched copy keeps the style as it was, Cancel changes nothing.
TEST(DialogCommandsTest, ModifyStyleAppliesTheEditedCopyInOneUndoStep) {
  // Each style brings something to lose: Heading has a tab stop and a parent, Strong is italic.
  // That makes both an edit and its undo visible.
  DialogFixture f("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs10 Default Paragraph Font;}"
                  "{\\*\\cs11\\i Strong;}{\\s1\\sbasedon0\\tx720 Heading;}}"
                  "\\pard\\s1 aa {\\cs11 bb} cc\\par}");
  // The pointer is kept through the whole test. OK has to write into this same style, so its new
  // name is read through it later.
  TdxParagraphStyle* heading =
      static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(0))->ParagraphStyle();
  ASSERT_EQ(heading->StyleName(), u"Heading");
  TdxParagraphStyle* body = (*f.Model()->ParagraphStyles())[0];
  // Makes sure that setting the next style to the base style below is a real change.
  ASSERT_NE(heading->NextParagraphStyle(), body);
  auto* strong =
      static_cast<TdxCharacterStyle*>(f.Model()->CharacterStyles()->GetStyleByName(u"Strong"));
  ASSERT_NE(strong, nullptr);
  const int32_t headingTabs = heading->Tabs()->GetTabs()->Count();
  ASSERT_EQ(headingTabs, 1);

  // The handler is added once and calls whatever this holds at the time, as it captures it by
  // reference. It must be set before a command runs, because calling an empty std::function
  // throws.
  std::function<void(TdxEditStyleFormControllerParameters&)> edit;
  Answer(f.Host().OnEditStyleFormShowing(), mrOk,
         [&](TdxEditStyleFormControllerParameters& P) { edit(P); });

  // The paragraph style: the copy starts as the style and its edits reach
  // the style only through OK.
  edit = [&](TdxEditStyleFormControllerParameters& P) {
    TdxParagraphStyle* copy = P.TargetParagraphStyle();
    // A fatal assertion returns from the enclosing function, which works here because the lambda
    // returns void. It stops the edits below from using a null copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(P.TargetCharacterStyle(), nullptr);
    EXPECT_EQ(copy->StyleName(), u"Heading");
    EXPECT_EQ(copy->Parent(), heading->Parent());
    EXPECT_EQ(copy->Tabs()->GetTabs()->Count(), 1);
    copy->CharacterProperties()->SetFontBold(true);
    copy->SetStyleNameCore(u"Title");
    copy->SetNextParagraphStyleCore(body);
    copy->Tabs()->SetTabs(TdxTabFormattingInfo());
    // Checked while the dialog is still open: the copy is already bold, and the document's style
    // must not be.
    EXPECT_FALSE(heading->CharacterProperties()->FontBold());
  };
  f.Select(1, 1);
  f.Execute<TdxShowEditStyleFormCommand>();
  EXPECT_EQ(heading->StyleName(), u"Title");
  EXPECT_TRUE(heading->CharacterProperties()->FontBold());
  EXPECT_EQ(heading->NextParagraphStyle(), body);
  EXPECT_EQ(heading->Tabs()->GetTabs()->Count(), 0);
  // Bold, name, next style and tabs make four changes but have to form one step, so the single
  // undo below brings all of them back.
  EXPECT_EQ(f.UndoSteps(), 1);
  f.Execute<TdxUndoCommand>();
  EXPECT_EQ(heading->StyleName(), u"Heading");
  EXPECT_FALSE(heading->CharacterProperties()->FontBold());
  EXPECT_NE(heading->NextParagraphStyle(), body);
  EXPECT_EQ(heading->Tabs()->GetTabs()->Count(), 1);
  // The undone dialog must not count in the next stage.
  f.Model()->History()->Clear();

  // OK on the untouched copy leaves the style's values.
  edit = [](TdxEditStyleFormControllerParameters&) {};
  // The caret is still where the first stage put it, in "aa", so the same paragraph style is
  // offered again.
  f.Execute<TdxShowEditStyleFormCommand>();
  EXPECT_EQ(heading->StyleName(), u"Heading");
  EXPECT_EQ(heading->Tabs()->GetTabs()->Count(), 1);
  // The parent is checked too, since an untouched copy has to carry the link to its base style
  // back along with the values.
  EXPECT_EQ(heading->Parent(), body);
  f.Model()->History()->Clear();

  // The character style: its values, name and parent.
  edit = [&](TdxEditStyleFormControllerParameters& P) {
    TdxCharacterStyle* copy = P.TargetCharacterStyle();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(P.TargetParagraphStyle(), nullptr);
    // The italic comes from the style table, so the copy has to start with the style's own values
    // and not with defaults.
    EXPECT_TRUE(copy->CharacterProperties()->FontItalic());
    copy->CharacterProperties()->SetFontItalic(false);
    copy->CharacterProperties()->SetFontBold(true);
    copy->SetStyleNameCore(u"Emphasis");
  };
  // Exactly "bb", the text in the character style. A wider range would offer the paragraph style
  // instead.
  f.Select(3, 5);
  f.Execute<TdxShowEditStyleFormCommand>();
  EXPECT_EQ(strong->StyleName(), u"Emphasis");
  EXPECT_TRUE(strong->CharacterProperties()->FontBold());
  EXPECT_FALSE(strong->CharacterProperties()->FontItalic());
  // Changing two font values and the name is one step again; the history was cleared before this
  // stage.
  EXPECT_EQ(f.UndoSteps(), 1);
  f.Execute<TdxUndoCommand>();
  EXPECT_EQ(strong->StyleName(), u"Strong");
  EXPECT_TRUE(strong->CharacterProperties()->FontItalic());
}

TEST(DialogCommandsTest, ModifyStyleCancelledChangesNothing) {
  DialogFixture f("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1 Heading;}}\\pard\\s1 aa\\par}");
  TdxParagraphStyle* heading =
      static_cast<TdxParagraph*>(f.Main()->Paragraphs()->GetItem(0))->ParagraphStyle();
  Answer(f.Host().OnEditStyleFormShowing(), mrCancel, [](TdxEditStyleFormControllerParameters& P) {
    // Edits the copy that OK would have written back, so the checks below fail if Cancel still
    // applied it.
    P.TargetParagraphStyle()->CharacterProperties()->SetFontBold(true);
    P.TargetParagraphStyle()->SetStyleNameCore(u"Title");
  });
  f.Select(1, 1);
  f.Execute<TdxShowEditStyleFormCommand>();
  EXPECT_EQ(heading->StyleName(), u"Heading");
  EXPECT_FALSE(heading->CharacterProperties()->FontBold());
  EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(DialogCommandsTest, EditTableOfContentsShowsOnlyInsideATocField) {
  DialogFixture f(
      "{\\rtf1 {\\field{\\*\\fldinst TOC \\\\o \"1-3\"}{\\fldrslt entry}}\\par after\\par}");
  const String text =
      f.Main()->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(f.Main(), 0),
                             TdxDocumentModelPosition::FromDocumentEnd(f.Main()));
  // Found by searching instead of counted, as the field's code comes before the entry in the
  // document. A search that fails gives npos, which becomes -1 in the cast and is caught by the
  // assertion below.
  const int32_t entry = static_cast<int32_t>(text.find(u"entry"));
  const int32_t after = static_cast<int32_t>(text.find(u"after"));
  ASSERT_GE(entry, 0);
  // Two characters into "entry" is well inside the field's result, away from its edges.
  f.Select(entry + 2, entry + 2);
  TdxShowTOCFormCommand inside(f.Rich());
  EXPECT_EQ(f.State(inside), "VEc");
  EXPECT_NE(inside.Field(), nullptr);
  f.Select(after + 1, after + 1);
  // A new command for the new caret, so nothing found for the previous position can influence the
  // answer.
  TdxShowTOCFormCommand outside(f.Rich());
  EXPECT_EQ(f.State(outside), "vec");
  f.Select(entry + 2, entry + 2);
  f.Execute<TdxShowTOCFormCommand>();
  // The owner noted the field itself, which shows that the command reached the dialog and did not
  // just report itself as enabled.
  ASSERT_EQ(f.Control.Owner.TocFields.size(), 1u);
  EXPECT_NE(f.Control.Owner.TocFields[0], nullptr);
}

TEST(DialogCommandsTest, ObjectDialogsGetWhatTheyEdit) {
  DialogFixture f(Table2x2);
  // Table properties: the selected cells; outside the table disabled.
  f.Selection()->ManuallySetTableSelectionStructureAndChangeSelection(f.Cell(0, 0), f.Cell(1, 0));
  int32_t rows = -1;
  Answer(f.Host().OnTablePropertiesFormShowing(), mrCancel,
         [&](TdxTablePropertiesFormControllerParameters& P) {
           rows = P.SelectedCells()->RowsCount();
         });
  EXPECT_EQ(f.State<TdxShowTablePropertiesFormCommand>(), "VEc");
  EXPECT_EQ(f.State<TdxShowTablePropertiesFormMenuCommand>(), "VEc");
  f.Execute<TdxShowTablePropertiesFormCommand>();
  EXPECT_EQ(rows, 2);
  // Table style: the style the selected cells' table has.
  f.Execute<TdxShowTableStyleFormCommand>();
  // This dialog has no event, so the owner's list shows that it was opened exactly once.
  ASSERT_EQ(f.Control.Owner.TableStyles.size(), 1u);
  EXPECT_EQ(f.Control.Owner.TableStyles[0], f.Main()->Tables()->First()->TableStyle());
  // Bullets and numbering: the selected paragraphs.
  size_t paragraphs = 0;
  Answer(f.Host().OnNumberingListFormShowing(), mrCancel,
         [&](TdxNumberingListFormControllerParameters& P) { paragraphs = P.Paragraphs().size(); });
  // The cells "a" and "b" with their marks take positions 0 to 3, and "c" begins at 4. The range
  // therefore holds two paragraphs and not three.
  f.Select(0, 4);
  f.Execute<TdxShowNumberingListFormCommand>();
  EXPECT_EQ(paragraphs, 2u);
  // Past the table: neither table dialog; no object for the layout dialog.
  const int32_t end = f.Main()->DocumentEndLogPosition();
  // Reaches into "x" after the table, so the selection is no longer made of cells only. The list
  // is emptied first so the style noted earlier is not taken for a new one.
  f.Select(0, end);
  f.Control.Owner.TableStyles.clear();
  f.Execute<TdxShowTableStyleFormCommand>();
  EXPECT_TRUE(f.Control.Owner.TableStyles.empty());
  EXPECT_EQ(f.State<TdxShowFloatingObjectLayoutOptionsFormCommand>(), "vec");
  EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(DialogCommandsTest, MergeIsEnabledWhenTheDataSourceHasRecords) {
  DialogFixture f("{\\rtf1 aa\\par}");
  MemoryDataSet table;
  table.AddField(u"Name", DataFieldKind::Text);
  DataSource source(&table);
  f.Control.Control->Options()->MailMerge()->SetDataSource(&source);
  table.Open();
  // The data set is open but empty, so the command stays visible and disabled. One record, added
  // without attaching the source again, is enough to enable it.
  EXPECT_EQ(f.State<TdxShowMergeDatabaseRecordsFormCommand>(), "Vec");
  table.AppendRecord({TValue(u"Ann")});
  EXPECT_EQ(f.State<TdxShowMergeDatabaseRecordsFormCommand>(), "VEc");
  // The source and the data set are declared after the fixture and so are destroyed before it.
  // Detaching keeps the control's options from pointing at a source that is gone.
  f.Control.Control->Options()->MailMerge()->SetDataSource(nullptr);
}

// A writer of the format whose filter lists "docx", standing in for the
// real one.
class TestDocxExporter : public InterfacedObject, public IdxExporter {
public:
  // Points at a member, so the filter is valid only as long as the exporter lives.
  const TdxFileDialogFilter* Filter() override { return &FFilter; }
  TdxRichEditDocumentFormat Format() override { return TdxRichEditDocumentFormat::OpenXml; }
  bool SupportsEncryption() override { return false; }
  std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() override { return nullptr; }
  // Writes nothing and reports success: the merge test needs the format and its extension, not a
  // file.
  bool SaveDocument(TdxDocumentModel*, Stream&, IdxExporterOptions*) override { return true; }

private:
  TdxFileDialogFilter FFilter{u"Word Document", u"docx"};
};

// Records the merges the command asks for.
class RecordingMergeService : public IdxMergeRecordsService {
public:
  // Supplies plain options for the command to fill in; the MailMerge overloads below then note
  // what it put there.
  std::unique_ptr<IdxMailMergeOptions> CreateMailMergeOptions(IdxRichEditControl*) override {
    return std::make_unique<TdxMailMergeOptions>();
  }
  // The overload for a new document counts its calls, while the one with a file name keeps its
  // arguments. The test can thus tell which way the command took.
  void MailMerge(IdxRichEditControl*, IdxMailMergeOptions* AOptions,
                 TdxMailMergeGetTargetDocumentEventArgs&) override {
    ++TargetMerges;
    Mode = AOptions->MergeMode();
  }
  void MailMerge(IdxRichEditControl*, IdxMailMergeOptions* AOptions, const String& AFileName,
                 TdxRichEditDocumentFormat AFormat) override {
    FileName = AFileName;
    Format = AFormat;
    Mode = AOptions->MergeMode();
    LinkToPrevious = AOptions->HeaderFooterLinkToPrevious();
    Records = AOptions->MergeRecords();
  }
  int32_t TargetMerges = 0;
  String FileName;
  // This and the next three defaults differ from what the test expects, so a value the command did
  // not pass on shows up as a failure.
  TdxRichEditDocumentFormat Format = TdxRichEditDocumentFormat::Undefined;
  TdxRichEditMergeMode Mode = TdxRichEditMergeMode::NewParagraph;
  bool LinkToPrevious = true;
  TdxRichEditMergeRecords Records = TdxRichEditMergeRecords::All;
};

TEST(DialogCommandsTest, MergeToAFileTakesTheFormatOfItsExtension) {
  DialogFixture f("{\\rtf1 aa\\par}");
  IntfPtr<IdxDocumentExportManagerService> service =
      f.Model()->GetService<IdxDocumentExportManagerService>();
  // Registering an exporter needs this further interface of the service, so the test stops here if
  // the service does not have it.
  IdxExportManagerService* exporters = Supports<IdxExportManagerService>(service.Get());
  ASSERT_NE(exporters, nullptr);
  if (!exporters->GetExporter(TdxRichEditDocumentFormat::OpenXml))
    exporters->RegisterExporter(new TestDocxExporter());
  RecordingMergeService merges;
  // The service is a local object registered by pointer, and it has to be taken back before the
  // test ends.
  RegisterMergeRecordsService(&merges);
  IntfPtr<test::NamingFileDialogs> dialogs(new test::NamingFileDialogs());
  SetFileDialogService(dialogs.Get());
  struct TCase {
    const char16_t* Name;
    TdxRichEditDocumentFormat Format;
  };
  // An extension is matched without regard to case. A name with no extension or an unknown one
  // falls back to RTF.
  const TCase cases[] = {{u"/tmp/letters.DOCX", TdxRichEditDocumentFormat::OpenXml},
                         {u"/tmp/letters", TdxRichEditDocumentFormat::Rtf},
                         {u"/tmp/letters.xyz", TdxRichEditDocumentFormat::Rtf}};
  for (const TCase& c : cases) {
    dialogs->Name = c.Name;
    // Added in each pass and cleared after the command has run, so the handlers do not pile up
    // from case to case.
    Answer(f.Host().OnMergeDatabaseRecordsFormShowing(), mrOk,
           [](TdxMergeOptionsFormControllerParameters& P) {
             // The dialog opens on a new tab. The handler has to choose the file itself, and that
             // choice leads on to the save dialog answered with the case's name.
             EXPECT_EQ(P.MergeRecordsParameters().MergeDestination, TdxMergeDestination::NewTab);
             P.MergeRecordsParameters().MergeDestination = TdxMergeDestination::File;
             P.MergeRecordsParameters().MergeRecords = TdxRichEditMergeRecords::Selected;
           });
    TdxShowMergeDatabaseRecordsFormCommand command(f.Rich());
    // No data source: disabled; run anyway as the dialog would.
    EXPECT_EQ(f.State(command), "Vec");
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.ForceExecute(state.get());
    f.Host().OnMergeDatabaseRecordsFormShowing().Clear();
    EXPECT_EQ(merges.FileName, c.Name);
    EXPECT_EQ(merges.Format, c.Format);
    // The handler set only the destination and the records, so the new-section mode and the
    // unlinked headers come from the command itself.
    EXPECT_EQ(merges.Mode, TdxRichEditMergeMode::NewSection);
    EXPECT_FALSE(merges.LinkToPrevious);
    EXPECT_EQ(merges.Records, TdxRichEditMergeRecords::Selected);
  }
  // A new document: the model asks its handlers for the target and the
  // document API merges into what they supplied.
  int32_t asked = 0;
  // Counts by reference and supplies no document: what is tested is that the model asks exactly
  // once.
  f.Model()->MailMergeGetTargetDocument().Add(
      [&](void*, TdxMailMergeGetTargetDocumentEventArgs&) { ++asked; });
  TdxShowMergeDatabaseRecordsFormCommand command(f.Rich());
  // Calls the merge step directly, without the dialog, so the parameters are exactly the ones
  // written here.
  command.MergeRecords(
      TdxMergeRecordsParameters(TdxRichEditMergeRecords::All, TdxMergeDestination::NewTab));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(merges.TargetMerges, 1);
  // Takes back both registrations, since the objects behind them are local to this test and a
  // later one would find dangling pointers. A fatal assertion placed between the registrations and
  // here would skip this.
  SetFileDialogService(nullptr);
  RegisterMergeRecordsService(nullptr);
}

} // namespace
} // namespace zendrel
