// The dialogs over many items, offscreen on a real editor control:
//
// The Bookmark dialog opened over N bookmarks (listed by name, the one
// around the caret found and chosen), then listed by location: n log n,
// under 200 ms at 10 000.
//
// The Editing Permissions dialog opened over N permissions on the selection
// (of N users on one range, or of one user spread over it), and its OK
// writing them back: linear.
//
// Find Next (and Find Previous) through the Find and Replace dialog's
// controller against the find command alone, for a match at the end (the
// start) of documents of growing size:
// the dialog adds a constant time to the search, and the time grows with
// the text searched (under 5 ms at 10 000 paragraphs, 50 ms at 100 000).
//
// The field instruction editor setting and removing switches of a code of
// N switches: linear.
#include <benchmark/benchmark.h>

#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <memory>

#include "bench/EditorWindowApplication.h"
#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/misc/RangeEditingPermissionsForm.h"
#include "dialogs/search/FindReplaceHelpers.h"
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/FindReplaceCommands.h"
// clang-format on
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/InstructionController.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "platform/core/StringUtils.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// AParagraphs paragraphs of 80 characters.
void FillText(TdxRichEditControl& AControl, int32_t AParagraphs) {
  TdxDocumentModel* model = AControl.DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  String line;
  static constexpr StringView Words = u"the quick brown fox jumps over the lazy dog ";
  for (size_t i = 0; i < 79; ++i)
    line += Words[i % Words.size()];
  model->BeginUpdate();
  for (int32_t i = 0; i < AParagraphs; ++i) {
    main->InsertText(main->DocumentEndLogPosition(), line, false);
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
  }
  model->EndUpdate();
  model->History()->Clear();
}

void SelectRange(TdxDocumentModel* AModel, int32_t AStart, int32_t AEnd) {
  AModel->BeginUpdate();
  AModel->Selection()->SetStart(AStart);
  AModel->Selection()->SetEnd(AEnd);
  AModel->EndUpdate();
}

void BM_BookmarkDialogOpens(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  const auto count = int32_t(AState.range(0));
  TdxRichEditControl control;
  FillText(control, count / 4 + 1);
  TdxDocumentModel* model = control.DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  // Names in an order of their own, nested pairs around every fourth.
  const int32_t spacing = main->DocumentEndLogPosition() / count;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t start = i * spacing + 5;
    auto bookmark = std::make_unique<TdxBookmark>(main, start, start + (i % 4 == 0 ? 40 : 10));
    bookmark->SetName(u"mark" + IntToStr((i * 7919) % count));
    main->Bookmarks()->Add(std::move(bookmark));
  }
  SelectRange(model, main->DocumentEndLogPosition() / 2, main->DocumentEndLogPosition() / 2);
  int listed = 0;
  for (auto _ : AState) {
    TdxRichEditBookmarkDialogForm form(nullptr);
    TdxBookmarkFormControllerParameters parameters(&control);
    form.Initialize(&parameters);
    form.rbSortByLocation->click();
    listed = form.lbBookmarkName->count();
    benchmark::DoNotOptimize(form.lbBookmarkName->currentItem());
  }
  AState.counters["listed"] = listed;
  AState.SetComplexityN(count);
}
BENCHMARK(BM_BookmarkDialogOpens)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// N permissions over the selected text: mode 0, of N users all on one
// range (each user listed and checked); mode 1, of one user, spread over
// the selection as N ranges of 20 characters.
void AddPermissions(TdxDocumentModel* AModel, int32_t ACount, bool ASpread) {
  TdxPieceTable* main = AModel->MainPieceTable();
  for (int32_t i = 0; i < ACount; ++i) {
    TdxRangePermissionInfo info;
    info.SetUserName(ASpread ? String(u"ann@example.com")
                             : u"user" + IntToStr(i) + u"@example.com");
    const int32_t index = AModel->Cache()->RangePermissionInfoCache()->GetItemIndex(&info);
    const int32_t start = ASpread ? 10 + 40 * i : 10;
    main->RangePermissions()->Add(
        std::make_unique<TdxRangePermission>(main, start, start + 20, index));
  }
  SelectRange(AModel, 10, ASpread ? 10 + 40 * ACount : 30);
}

void BM_PermissionsDialogOpens(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  const auto count = int32_t(AState.range(1));
  TdxRichEditControl control;
  FillText(control, count / 2 + 10);
  AddPermissions(control.DocumentModel(), count, AState.range(0) == 1);
  int listed = 0;
  for (auto _ : AState) {
    TdxRangeEditingPermissionsForm form(nullptr);
    TdxRangeEditingPermissionsFormControllerParameters parameters(&control);
    form.Initialize(&parameters);
    listed = form.ListUsers->count();
  }
  AState.counters["listed"] = listed;
}
BENCHMARK(BM_PermissionsDialogOpens)
    ->ArgNames({"spread", "permissions"})
    ->ArgsProduct({{0, 1}, {2500, 5000, 10000}})
    ->Unit(benchmark::kMillisecond);

// The window between two presses of OK, outside the timing: the layout has
// laid out the undone document again, the requests it posted to the UI
// thread have run (the window would run them from its event loop; left
// queued they pile up round after round and each OK gets slower than the
// last) and what they asked for is laid out too. Returns the requests run.
int32_t SettleWindow(TdxRichEditControl& AControl) {
  TdxBackgroundFormatter* formatter = AControl.InnerControlObject()->BackgroundFormatter();
  int32_t ran = 0;
  for (int32_t pass = 0; pass < 100; ++pass) {
    if (formatter) {
      formatter->WaitForPrimaryLayoutComplete();
      // A paint waits for the final formatting of every laid-out page.
      AControl.InnerControlObject()->BeginDocumentRendering();
      AControl.InnerControlObject()->EndDocumentRendering();
    }
    const int32_t count = UIThreadQueue::Instance().ProcessQueue();
    if (count == 0)
      break;
    ran += count;
  }
  return ran;
}

// OK with the names as they are checked: the N users' permissions are
// written back; the spread ones, none checked, are cut out of the selection.
// Each OK starts from the same settled window, so every round times one OK
// alone. The CPU column is the UI thread's: on one core the worker, woken
// by the OK's change, takes turns with it, and the wall time counts them.
void BM_PermissionsDialogApplies(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  const auto count = int32_t(AState.range(1));
  TdxRichEditControl control;
  FillText(control, count / 2 + 10);
  TdxDocumentModel* model = control.DocumentModel();
  const bool spread = AState.range(0) == 1;
  AddPermissions(model, count, spread);
  SettleWindow(control);
  int64_t requests = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    // The undo moved the selection.
    SelectRange(model, 10, spread ? 10 + 40 * count : 30);
    // On one core the worker's rows and the window's requests would land
    // in the next OK's time.
    requests += SettleWindow(control);
    TdxRangeEditingPermissionsFormControllerParameters parameters(&control);
    TdxRangeEditingPermissionsFormController controller(&parameters);
    AState.ResumeTiming();
    controller.ApplyChanges();
    AState.PauseTiming();
    AState.counters["after"] = model->MainPieceTable()->RangePermissions()->Count();
    model->History()->Undo();
    AState.ResumeTiming();
  }
  // Requests the window ran between two OKs: flat from round to round, where
  // before they piled up.
  AState.counters["requests_per_ok"] = double(requests) / double(AState.iterations());
  AState.counters["left_queued"] = UIThreadQueue::Instance().Count();
}
BENCHMARK(BM_PermissionsDialogApplies)
    ->ArgNames({"spread", "permissions"})
    ->ArgsProduct({{0, 1}, {2500, 5000, 10000}})
    ->Unit(benchmark::kMillisecond);

// Mode 0: the find command alone; 1: Find Next through the dialog's
// controller. The only match is in the last paragraph, or, searching
// backwards from the document end, in the first one.
void FindBench(benchmark::State& AState, bool ABackward) {
  EnsureEditorWindowApplication();
  const bool dialog = AState.range(0) == 1;
  TdxRichEditControl control;
  FillText(control, int32_t(AState.range(1)));
  TdxDocumentModel* model = control.DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  main->InsertText(ABackward ? 0 : main->DocumentEndLogPosition(), u"needle", false);
  model->EndUpdate();
  const int32_t match = ABackward ? 0 : main->DocumentEndLogPosition() - 6;
  // The window lays the document out in the background while it opens: the
  // pages, then the final formatting of every page. The first press would
  // otherwise wait for that layout to reach the match and count it as the
  // search's (about 0.4 s at 100 000 paragraphs).
  if (TdxBackgroundFormatter* formatter = control.InnerControlObject()->BackgroundFormatter()) {
    formatter->WaitForPrimaryLayoutComplete();
    control.InnerControlObject()->BeginDocumentRendering();
    control.InnerControlObject()->EndDocumentRendering();
  }
  TdxSearchFormControllerParameters parameters(&control, TdxSearchFormActivePage::Find);
  TdxFindAndReplaceFormController controller(&parameters);
  controller.SetSearchString(u"needle");
  if (ABackward)
    controller.SetDirection(TdxTextSearchDirection::Up);
  for (auto _ : AState) {
    AState.PauseTiming();
    const int32_t caret = ABackward ? main->DocumentEndLogPosition() : 0;
    SelectRange(model, caret, caret);
    AState.ResumeTiming();
    if (dialog) {
      controller.Find();
    } else {
      model->SearchParameters()->SetSearchString(u"needle");
      if (ABackward)
        TdxFindAndSelectBackwardCommand(&control).Execute();
      else
        TdxFindAndSelectForwardCommand(&control).Execute();
    }
  }
  if (model->Selection()->NormalizedStart() != match)
    AState.SkipWithError("the match was not found");
}

void BM_FindNext(benchmark::State& AState) {
  FindBench(AState, false);
}
BENCHMARK(BM_FindNext)
    ->ArgNames({"dialog", "paragraphs"})
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

void BM_FindPrevious(benchmark::State& AState) {
  FindBench(AState, true);
}
BENCHMARK(BM_FindPrevious)
    ->ArgNames({"dialog", "paragraphs"})
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

void BM_InstructionEditor(benchmark::State& AState) {
  const auto count = int32_t(AState.range(0));
  String code = u"TOC";
  for (int32_t i = 0; i < count; ++i)
    code += u" \\a";
  test::FieldModel fields;
  fields.Write(u"before {" + code + u" \\h|result} after");
  fields.Model->History()->Clear();
  IntfPtr<TdxFieldCalculatorService> service(new TdxFieldCalculatorService);
  for (auto _ : AState) {
    std::unique_ptr<TdxCalculatedFieldBase> parsed =
        service->ParseField(fields.Main(), fields.Field(0));
    TdxInstructionController editor(fields.Main(), parsed.get(), fields.Field(0));
    editor.SetSuppressFieldsUpdateAfterUpdateInstruction(true);
    editor.RemoveSwitch(u"h");
    editor.SetSwitch(u"o", u"1-3");
    editor.SetSwitch(u"z");
    editor.ApplyDeferredActions();
    AState.PauseTiming();
    fields.Model->History()->Undo();
    AState.ResumeTiming();
  }
  AState.SetComplexityN(count);
}
BENCHMARK(BM_InstructionEditor)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
