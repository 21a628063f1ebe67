// The inner control over a window-less owner: the first view and view
// switches, read-only and UI updates, option reactions, hyperlink modifier
// keys, the save dialog, the commands behind the editing operations and
// the work held back while the control's batch is open.
#include "engine/control/InnerControl.h"

#include <gtest/gtest.h>

#include "engine/base/FileDialogs.h"
#include "engine/base/RichEditCommandId.h"
#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tasks/BackgroundThreadUIUpdater.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/CoreExceptions.h"
#include "platform/desktop/Keyboard.h"
#include "platform/io/UrlOpener.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

using View = TdxRichEditViewType;

TEST(InnerControlTest, PrintLayoutComesFirstUnlessAnotherTypeWasAskedBefore) {
  struct Case {
    std::optional<View> AskedBefore;
    View First;
  };
  const Case cases[] = {
      {std::nullopt, View::PrintLayout}, {View::Simple, View::Simple}, {View::Draft, View::Draft}};
  for (const Case& c : cases) {
    HeadlessControl control([&](TdxInnerRichEditControl* AControl) {
      if (c.AskedBefore)
        AControl->SetActiveViewType(*c.AskedBefore);
    });
    ASSERT_NE(control.Control->ActiveView(), nullptr);
    EXPECT_EQ(control.Control->ActiveView()->Type(), c.First);
    EXPECT_EQ(control.Control->ActiveViewType(), c.First);
    // The model layout is the active view's, laid out in the background.
    EXPECT_EQ(control.Control->ModelDocumentLayout(),
              control.Control->ActiveView()->DocumentLayout());
    EXPECT_NE(control.Control->Formatter(), nullptr);
  }
}

TEST(InnerControlTest, SwitchingViewsRaisesActiveViewChangedOnlyOnAChange) {
  HeadlessControl control;
  int changed = 0;
  control.Control->ActiveViewChanged().Add([&](void*) { ++changed; });
  control.Control->SetActiveViewType(View::PrintLayout);
  EXPECT_EQ(changed, 0);
  control.Control->SetActiveViewType(View::Draft);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(control.Control->ActiveView()->Type(), View::Draft);
  control.Control->Formatter()->WaitForPrimaryLayoutComplete();
}

// The worker calls into the owner and the views, so it waits until the
// owner, fully built, starts it: a view taken before waits too, and a
// paint meanwhile lays out what it shows on the UI thread. Once
// started, the worker of every view taken later runs at once.
TEST(InnerControlTest, TheWorkerWaitsUntilTheBuiltOwnerStartsIt) {
  RegisterLayoutBoxes();
  std::unique_ptr<FakeFontsModel> model = Construct<FakeFontsModel>(96.0f, 96.0f);
  HeadlessControlOwner owner;
  auto control = std::make_unique<TdxInnerRichEditControl>(&owner, model.get());
  owner.Inner = control.get();
  control->BeginInitialize();
  control->EndInitialize();
  auto workerRuns = [&] { return control->Formatter()->WorkThread()->Started(); };
  EXPECT_FALSE(control->BackgroundFormattingStarted());
  EXPECT_FALSE(workerRuns());
  control->SetActiveViewType(View::Draft);
  EXPECT_FALSE(workerRuns());
  model->MainPieceTable()->InsertText(0, u"laid out all the same", false);
  control->BeginDocumentRendering();
  control->EndDocumentRendering();
  ASSERT_GT(control->ModelDocumentLayout()->Pages()->Count(), 0);
  EXPECT_TRUE(control->ModelDocumentLayout()->Pages()->First()->SecondaryFormattingComplete());

  control->StartBackgroundFormatting();
  EXPECT_TRUE(control->BackgroundFormattingStarted());
  EXPECT_TRUE(workerRuns());
  control->StartBackgroundFormatting();
  EXPECT_TRUE(workerRuns());
  control->SetActiveViewType(View::Simple);
  EXPECT_TRUE(workerRuns());
  control->Formatter()->WaitForPrimaryLayoutComplete();
  control.reset();
  UIThreadQueue::Instance().ProcessQueue();
}

// An edit moves the later fields by the runs it adds; the update leaves the
// move recorded, and the worker, going on as the update ends, and the UI
// thread both read the field: whichever comes first folds the move in.
TEST(InnerControlTest, AnEditsFieldShiftIsFoldedByWhicheverThreadReadsFirst) {
  HeadlessControl control;
  TdxPieceTable* main = control.Model->MainPieceTable();
  main->InsertText(0, u"one two three", false);
  auto link = std::make_unique<TdxHyperlinkInfo>();
  link->SetNavigateUri(u"http://a.org");
  main->CreateHyperlink(8, 5, std::move(link), false);
  TdxField* field = main->Fields()->GetItem(0);
  const int32_t start = field->FirstRunIndex();
  const int32_t end = field->LastRunIndex();
  // "one two " splits in two: one run more before the field.
  control.Model->BeginUpdate();
  main->SplitTextRun(0, 0, 3);
  control.Model->EndUpdate();
  EXPECT_EQ(field->FirstRunIndex(), start + 1);
  EXPECT_EQ(field->LastRunIndex(), end + 1);
  control.Control->Formatter()->WaitForPrimaryLayoutComplete();
}

// A view left and taken again holds the new worker during each edit: the
// hold it took while it stopped ended with the old worker.
TEST(InnerControlTest, AViewTakenAgainHoldsTheWorkerDuringEdits) {
  HeadlessControl control;
  control.Control->SetActiveViewType(View::Draft);
  control.Control->SetActiveViewType(View::PrintLayout);
  TdxRichEditView* view = control.Control->ActiveView();
  EXPECT_EQ(view->SuspendFormattingCount(), 0);
  control.Model->BeginUpdate();
  EXPECT_EQ(view->SuspendFormattingCount(), 1);
  control.Model->EndUpdate();
  EXPECT_EQ(view->SuspendFormattingCount(), 0);
  control.Control->Formatter()->WaitForPrimaryLayoutComplete();
}

TEST(InnerControlTest, SwitchWhileAHeaderIsEditedReturnsToTheMainTextFirst) {
  HeadlessControl control;
  TdxDocumentModel* model = control.Model.get();
  auto* section = static_cast<TdxSection*>((*model->Sections())[0]);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto* header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  model->SetActivePieceTable(header, section);
  ASSERT_EQ(model->ActivePieceTable(), header);

  std::vector<std::string> events;
  control.Control->FinishHeaderFooterEditing().Add(
      [&](void*, TdxEventArgs&) { events.push_back("Finish"); });
  control.Control->ActiveViewChanged().Add([&](void*) { events.push_back("ActiveViewChanged"); });
  control.Control->SetActiveViewType(View::Simple);
  EXPECT_EQ(model->ActivePieceTable(), model->MainPieceTable());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "Finish");
  EXPECT_EQ(events.back(), "ActiveViewChanged");
}

// A control that lets go of its view.
class ViewlessControl : public TdxInnerRichEditControl {
public:
  using TdxInnerRichEditControl::DeactivateActiveView;
  using TdxInnerRichEditControl::TdxInnerRichEditControl;
};

// Left without a view, the control remembers the type it showed, edits
// its model without a layout, and a type asked for then is only
// remembered.
TEST(InnerControlTest, WithoutAnActiveViewTheTypeIsRememberedAndEditsGoOn) {
  HeadlessControlT<ViewlessControl> control;
  control.Control->SetActiveViewType(View::Draft);
  int changed = 0;
  control.Control->ActiveViewChanged().Add([&](void*) { ++changed; });
  control.Control->DeactivateActiveView();
  EXPECT_EQ(control.Control->ActiveView(), nullptr);
  EXPECT_EQ(control.Control->Formatter(), nullptr);
  EXPECT_EQ(control.Control->ModelDocumentLayout(), nullptr);
  EXPECT_EQ(control.Control->ActiveViewType(), View::Draft);
  TdxPieceTable* main = control.Model->MainPieceTable();
  control.Model->BeginUpdate();
  main->InsertText(0, u"typed", false);
  control.Model->EndUpdate();
  EXPECT_EQ(main->DocumentEndLogPosition(), 5);
  control.Control->SetActiveViewType(View::Simple);
  EXPECT_EQ(control.Control->ActiveView(), nullptr);
  EXPECT_EQ(control.Control->ActiveViewType(), View::Simple);
  EXPECT_EQ(changed, 0);
  control.Control->DeactivateActiveView();
  EXPECT_EQ(control.Control->ActiveViewType(), View::Simple) << "nothing to let go of";
}

TEST(InnerControlTest, ReadOnlyRaisesItsEventAndOneUpdateUIOnlyOnAChange) {
  HeadlessControl control;
  int readOnlyChanged = 0, updateUI = 0;
  control.Control->ReadOnlyChanged().Add([&](void*) { ++readOnlyChanged; });
  control.Control->UpdateUI().Add([&](void*) { ++updateUI; });
  control.Control->SetReadOnly(true);
  EXPECT_TRUE(control.Control->ReadOnly());
  EXPECT_FALSE(control.Control->IsEditable());
  EXPECT_EQ(readOnlyChanged, 1);
  EXPECT_EQ(updateUI, 1);
  control.Control->SetReadOnly(true);
  EXPECT_EQ(readOnlyChanged, 1);
  EXPECT_EQ(updateUI, 1);
}

TEST(InnerControlTest, WithUpdateUIOnIdleOnlyIdleTimeRaisesUpdateUI) {
  HeadlessControl control;
  int updateUI = 0;
  control.Control->UpdateUI().Add([&](void*) { ++updateUI; });
  control.Control->SetUpdateUIOnIdle(true);
  control.Control->SetOvertype(true);
  control.Control->SetReadOnly(true);
  EXPECT_EQ(updateUI, 0);
  control.Control->PerformActionsOnIdle();
  EXPECT_EQ(updateUI, 1);
  // Nothing waits any more.
  control.Control->PerformActionsOnIdle();
  EXPECT_EQ(updateUI, 1);
}

TEST(InnerControlTest, HiddenTextChangeResetsTheWholeDocumentLayout) {
  HeadlessControl control;
  using CA = TdxDocumentModelChangeAction;
  std::vector<TdxDocumentModelChangeActions> updates;
  std::vector<std::pair<int32_t, int32_t>> ranges;
  control.Model->EndDocumentUpdate().Add([&](void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
    updates.push_back(AArgs.DeferredChanges()->ChangeActions());
    ranges.push_back({AArgs.DeferredChanges()->ChangeStart().RunIndex(),
                      AArgs.DeferredChanges()->ChangeEnd().RunIndex()});
  });
  control.Control->Options()->FormattingMarkVisibility()->SetHiddenText(
      TdxRichEditFormattingMarkVisibility::Visible);
  // The model reacts to the shown hidden text on its own as well; the
  // control's reaction resets the whole main text.
  const TdxDocumentModelChangeActions expected{
      CA::Redraw, CA::ResetAllPrimaryLayout, CA::ResetSelectionLayout,
      CA::ResetCaretInputPositionFormatting, CA::ResetRuler};
  bool found = false;
  for (size_t i = 0; i < updates.size(); ++i)
    if ((updates[i] * expected) == expected) {
      found = true;
      EXPECT_EQ(ranges[i].first, 0);
      EXPECT_EQ(ranges[i].second, control.Model->MainPieceTable()->Runs()->Count() - 1);
    }
  EXPECT_TRUE(found);
}

// The control lays out in the background and hands the layout API its
// active view's pages.
TEST(InnerControlTest, TheLayoutApiReadsTheActiveViewsPages) {
  HeadlessControl control;
  TdxPieceTable* main = control.Model->MainPieceTable();
  main->InsertText(0, u"Laid out by the control", false);
  TdxRichEditDocumentLayout* layout = control.Control->DocumentLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(control.Control->DocumentLayout(), layout);
  EXPECT_EQ(layout->Provider()->LayoutCalculationMode(), TdxCalculationModeType::Automatic);
  ASSERT_GT(layout->GetPageCount(), 0);
  TdxRichEditDocumentLayout::TPagePtr page = layout->GetPage(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ModelPage(),
            control.Control->ActiveView()->DocumentLayout()->Pages()->GetItem(0));
  EXPECT_EQ(ToUtf8(TdxRichEditDocumentLayout::GetText(page.get())), "Laid out by the control\r");
}

TEST(InnerControlTest, HyperlinkModifierKeysMatchExactly) {
  HeadlessControl control;
  using S = TShiftStateItem;
  constexpr TShortCut Shift = 0x2000, Ctrl = 0x4000, Alt = 0x8000;
  struct Case {
    TShortCut Option;
    TShiftState Held;
    bool Match;
  };
  const Case cases[] = {
      {17, TShiftState{S::Ctrl}, true}, // the virtual key of Ctrl acts as the Ctrl flag
      {17, TShiftState{S::Ctrl, S::Shift}, false},
      {17, TShiftState{}, false},
      {Ctrl, TShiftState{S::Ctrl}, true},
      {16, TShiftState{S::Shift}, true},
      {18, TShiftState{S::Alt}, true},
      {Ctrl | Shift, TShiftState{S::Ctrl, S::Shift}, true},
      {Alt | 17, TShiftState{S::Ctrl, S::Alt}, true},
      {0, TShiftState{}, true},
  };
  for (const Case& c : cases) {
    SetKeyboardModifiersFunction([&c] { return c.Held; });
    control.Control->Options()->Hyperlinks()->SetModifierKeys(c.Option);
    EXPECT_EQ(control.Control->IsHyperlinkModifierKeysPress(), c.Match) << c.Option;
  }
  SetKeyboardModifiersFunction(nullptr);
}

TEST(InnerControlTest, HyperlinkClickAsksHandlersThenTheModifierKeys) {
  HeadlessControl control;
  TdxPieceTable* main = control.Control->DocumentModel()->MainPieceTable();
  TdxField* field = nullptr;
  control.Control->DocumentModel()->BeginUpdate();
  main->InsertText(0, u"HYPERLINK xlink", false);
  field = main->CreateFieldWithResult(0, 11, 4, false);
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetNavigateUri(u"https://example.org/");
  main->HyperlinkInfos()->Add(0, std::move(info));
  control.Control->DocumentModel()->EndUpdate();
  control.Control->DocumentModel()->Selection()->SetInterval(14, 14);
  // What the control followed.
  std::vector<String> opened;
  SetUrlOpenerHandlers({[&](const String& AUrl) {
                          opened.push_back(AUrl);
                          return true;
                        },
                        nullptr, nullptr});
  SetKeyboardModifiersFunction([] { return TShiftState{}; });
  TdxField* seen = nullptr;
  uint16_t seenKeys = 0xFFFF;
  bool handle = false;
  control.Control->HyperlinkClick().Add([&](void*, TdxRichEditHyperlinkClickEventArgs& AArgs) {
    seen = dynamic_cast<TdxRichEditHyperlinkFieldClickEventArgs&>(AArgs).Field();
    seenKeys = AArgs.ModifierKeys();
    AArgs.SetHandled(handle);
  });
  EXPECT_FALSE(control.Control->OnHyperlinkClick(field, true));
  EXPECT_EQ(seen, field);
  EXPECT_EQ(seenKeys, 0);
  EXPECT_TRUE(opened.empty()) << "the modifier keys are not held";
  // The handlers see the keys held at the click; Ctrl+Shift is not the
  // Ctrl the option asks for.
  SetKeyboardModifiersFunction([] {
    return TShiftState{TShiftStateItem::Ctrl, TShiftStateItem::Shift};
  });
  EXPECT_FALSE(control.Control->OnHyperlinkClick(field, true));
  EXPECT_EQ(seenKeys, TdxRichEditHyperlinkClickEventArgs::ControlKey |
                          TdxRichEditHyperlinkClickEventArgs::ShiftKey);
  EXPECT_TRUE(opened.empty());
  SetKeyboardModifiersFunction([] { return TShiftState{}; });
  EXPECT_TRUE(control.Control->OnHyperlinkClick(field, false));
  EXPECT_EQ(opened, std::vector<String>{u"https://example.org/"});
  handle = true;
  EXPECT_TRUE(control.Control->OnHyperlinkClick(field, true));
  EXPECT_EQ(opened.size(), 1u) << "a handler took the click";
  EXPECT_FALSE(control.Control->OnHyperlinkClick(nullptr, false));
  SetKeyboardModifiersFunction(nullptr);
  SetUrlOpenerHandlers({});
}

// Answers every dialog the way the test says and counts them.
class ScriptedDialogs : public NonCountedObject, public IdxFileDialogService {
public:
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override {
    ++OpenCount;
    return false;
  }
  bool ExecuteSaveDialog(TdxFileDialog& ADialog, void*) override {
    ++SaveCount;
    if (SaveAs.empty())
      return false;
    ADialog.FileName = SaveAs;
    return true;
  }
  bool ConfirmWarning(const String&) override { return false; }
  int OpenCount = 0;
  int SaveCount = 0;
  String SaveAs;
};

TEST(InnerControlTest, SavingANeverSavedDocumentAsksForAName) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  HeadlessControl control;
  ScriptedDialogs dialogs;
  SetFileDialogService(&dialogs);
  EXPECT_FALSE(control.Control->SaveDocument());
  EXPECT_EQ(dialogs.SaveCount, 1);
  EXPECT_FALSE(control.Control->SaveDocumentAs());
  EXPECT_EQ(dialogs.SaveCount, 2);
  control.Control->LoadDocument();
  EXPECT_EQ(dialogs.OpenCount, 1);
  SetFileDialogService(nullptr);
}

template <TdxRichEditCommandId I>
class RecordingCommand : public TdxRichEditCommand {
public:
  using TdxRichEditCommand::TdxRichEditCommand;
  static TdxRichEditCommandId Id() { return I; }
  static const char16_t* ClassName() { return u"Recording"; }
  TdxRichEditCommandId GetId() const override { return I; }
  void ForceExecute(IdxCommandUIState*) override { Ran.push_back(I); }
  static inline std::vector<TdxRichEditCommandId> Ran;
};

TEST(InnerControlTest, EditingOperationsRunTheCommandsOfTheirIdentifiers) {
  using I = TdxRichEditCommandId;
  HeadlessControl control;
  TdxInnerRichEditControl* inner = control.Control.get();
  // With nothing to undo the real Undo changes nothing; stand-ins registered
  // under the identifiers then show that each operation runs the class its
  // identifier holds.
  inner->Undo();
  EXPECT_FALSE(inner->CanUndo());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::Undo>>());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::Redo>>());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::ClearUndo>>());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::CutSelection>>());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::CopySelection>>());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::PasteSelection>>());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::SelectAll>>());
  inner->RegisterCommand(CommandClassOf<RecordingCommand<I::DeselectAll>>());
  const std::pair<std::vector<I>*, I> expected[] = {
      {&RecordingCommand<I::Undo>::Ran, I::Undo},
      {&RecordingCommand<I::Redo>::Ran, I::Redo},
      {&RecordingCommand<I::ClearUndo>::Ran, I::ClearUndo},
      {&RecordingCommand<I::CutSelection>::Ran, I::CutSelection},
      {&RecordingCommand<I::CopySelection>::Ran, I::CopySelection},
      {&RecordingCommand<I::PasteSelection>::Ran, I::PasteSelection},
      {&RecordingCommand<I::SelectAll>::Ran, I::SelectAll},
      {&RecordingCommand<I::DeselectAll>::Ran, I::DeselectAll}};
  // The logs outlive the test: start them empty when it runs again.
  for (const auto& [log, id] : expected)
    log->clear();
  inner->Undo();
  inner->Redo();
  inner->ClearUndo();
  inner->Cut();
  inner->Copy();
  inner->Paste();
  inner->SelectAll();
  inner->DeselectAll();
  EXPECT_TRUE(inner->CanUndo());
  EXPECT_TRUE(inner->CanRedo());
  for (const auto& [log, id] : expected)
    EXPECT_EQ(*log, std::vector<I>{id}) << static_cast<int>(id);
  // Commands are created on the window's control.
  std::unique_ptr<TdxRichEditCommand> command = inner->CreateCommand(I::Undo);
  EXPECT_EQ(command->Control(), static_cast<IdxRichEditControl*>(&control.Owner));
}

TEST(InnerControlTest, TheBatchHoldsBackRedrawsAndUpdateUIUntilItsLastEnd) {
  HeadlessControl control;
  TdxInnerRichEditControl* inner = control.Control.get();
  int updateUI = 0;
  inner->UpdateUI().Add([&](void*) { ++updateUI; });
  control.Owner.Log.clear();
  inner->BeginUpdate();
  ASSERT_NE(inner->ControlDeferredChanges(), nullptr);
  EXPECT_EQ(control.Owner.VerticalBar.Depth, 1);
  EXPECT_EQ(control.Owner.HorizontalBar.Depth, 1);
  inner->BeginUpdate();
  inner->SetOvertype(true);
  inner->ControlDeferredChanges()->SetRedraw(true);
  inner->EndUpdate();
  EXPECT_EQ(updateUI, 0);
  inner->EndUpdate();
  EXPECT_EQ(updateUI, 1);
  EXPECT_EQ(inner->ControlDeferredChanges(), nullptr);
  EXPECT_EQ(control.Owner.VerticalBar.Depth, 0);
  EXPECT_EQ(control.Owner.Log,
            (std::vector<std::string>{"SuspendCaret", "RedrawAfterEndUpdate", "RestoreCaret"}));
  // A selection redraw is not deferred to the owner's queue.
  control.Owner.Log.clear();
  inner->BeginUpdate();
  inner->ControlDeferredChanges()->SetRedraw(true);
  inner->ControlDeferredChanges()->SetRedrawAction(TdxRefreshAction::Selection);
  inner->EndUpdate();
  EXPECT_EQ(control.Owner.Log,
            (std::vector<std::string>{"SuspendCaret", "RedrawWithAction 3", "RestoreCaret"}));
}

TEST(InnerControlTest, UIWorkQueuedBeforeTheWindowReplaysInOrder) {
  HeadlessControl control;
  TdxInnerRichEditControl* inner = control.Control.get();
  std::vector<int> ran;
  int owner = 0;
  const TdxProcedureRef first = MakeProcedureRef([&] { ran.push_back(1); });
  const TdxProcedureRef second = MakeProcedureRef([&] { ran.push_back(2); });
  inner->BackgroundThreadUIUpdater()->UpdateUI(&owner, first);
  inner->BackgroundThreadUIUpdater()->UpdateUI(&owner, second);
  // A repeated request waits once, at its latest place.
  inner->BackgroundThreadUIUpdater()->UpdateUI(&owner, first);
  UIThreadQueue::Instance().ProcessQueue();
  EXPECT_TRUE(ran.empty());
  inner->TransferDeferredUIUpdates();
  UIThreadQueue::Instance().ProcessQueue();
  EXPECT_EQ(ran, (std::vector<int>{2, 1}));
  // Only the waiting updater can hand its work on.
  EXPECT_THROW(inner->TransferDeferredUIUpdates(), EInvalidCast);
}

} // namespace
} // namespace zendrel::test
