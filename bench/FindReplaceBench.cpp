// Replace All, Update Fields and Insert Table of Contents through the
// commands of an inner control (without views, so that no layout of the
// editor's own runs beside them).
// - Replace All of 2.5 k, 5 k and 10 k matches in a document of 1 M
//   characters over the real text search: the time per match must stay
//   flat, the whole replacement is one undo step, and 10 k matches take
//   under 1 s (also with the editor's views, timed without the layout of
//   the document before the command). The document API's ReplaceAll runs
//   over the same document beside it: it must stay within 1.5 × of the
//   command, also in one undo step.
// - Replace All backward of 2.5 k and 10 k matches of an expression that
//   matches every word: the time per match must stay flat.
// - Update Fields over the whole document with 250 and 1 000 SEQ fields:
//   time per field flat.
// - A table of contents inserted over 250 and 1 000 headings: time per
//   heading flat.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/api/SubDocument.h"
#include "engine/commands/FieldCommands.h"
#include "engine/commands/FindReplaceCommands.h"
#include "engine/commands/TableOfContentsCommands.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/InternalDocumentServer.h"
#include "platform/core/StringUtils.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel::bench {
namespace {

constexpr int32_t FindReplaceBenchCharacters = 1000000;

// The counter AName: seconds per item of the AItems each iteration does.
void CountSecondsPer(benchmark::State& AState, const char* AName, int32_t AItems) {
  AState.counters[AName] =
      benchmark::Counter(double(AItems) * double(AState.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::unique_ptr<test::HeadlessControl> FindReplaceBenchControl(bool AWithViews = false) {
  return std::make_unique<test::HeadlessControl>(nullptr, AWithViews);
}

// Paragraphs of 100 characters; AMatches of them hold "needle" once.
void FillReplaceDocument(TdxDocumentModel* AModel, int32_t AMatches) {
  TdxPieceTable* main = AModel->MainPieceTable();
  const int32_t paragraphs = FindReplaceBenchCharacters / 100;
  const int32_t every = paragraphs / AMatches;
  const String plain = String(98, u'a') + u" ";
  const String withMatch = String(40, u'a') + u" needle " + String(50, u'a') + u" ";
  AModel->BeginUpdate();
  int32_t position = 0;
  for (int32_t i = 0; i < paragraphs; ++i) {
    const String& text = i % every == 0 ? withMatch : plain;
    main->InsertText(position, text, false);
    position += static_cast<int32_t>(text.size());
    main->InsertParagraph(position++, false);
  }
  AModel->EndUpdate();
  AModel->History()->Clear();
  AModel->Selection()->SetInterval(0, 0);
}

void BM_ReplaceAll(benchmark::State& AState) {
  const auto matches = static_cast<int32_t>(AState.range(0));
  const bool withViews = AState.range(1) != 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    std::unique_ptr<test::HeadlessControl> control = FindReplaceBenchControl(withViews);
    TdxDocumentModel* model = control->Control->DocumentModel();
    FillReplaceDocument(model, matches);
    model->SearchParameters()->SetSearchString(u"needle");
    model->SearchParameters()->SetReplaceString(u"pin");
    if (withViews)
      control->Control->Formatter()->WaitForPrimaryLayoutComplete();
    AState.ResumeTiming();
    TdxReplaceAllForwardCommand(&control->Owner).Execute();
    AState.PauseTiming();
    if (model->History()->Count() != 1)
      AState.SkipWithError("Replace All is not one undo step");
    // Every "needle" became "pin": three characters fewer each.
    if (model->MainPieceTable()->DocumentEndLogPosition() !=
        FindReplaceBenchCharacters - 3 * matches)
      AState.SkipWithError("Replace All missed matches");
    control.reset();
    UIThreadQueue::Instance().ProcessQueue();
    AState.ResumeTiming();
  }
  CountSecondsPer(AState, "s_per_match", matches);
}
// The second argument 1: with the editor's views, which lay the document
// out again after the replacement.
BENCHMARK(BM_ReplaceAll)
    ->Args({2500, 0})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Replace All backward with an expression that matches every word of a
// document of AMatches words in paragraphs of 25: each step asks for the
// last match before the one replaced last, so a step that matched its
// whole buffer from the start again would cost about 80 matches, not one.
// The time per match must stay flat, as forward.
void BM_ReplaceAllBackwardExpression(benchmark::State& AState) {
  const auto matches = static_cast<int32_t>(AState.range(0));
  for (auto _ : AState) {
    AState.PauseTiming();
    std::unique_ptr<test::HeadlessControl> control = FindReplaceBenchControl();
    TdxDocumentModel* model = control->Control->DocumentModel();
    TdxPieceTable* main = model->MainPieceTable();
    model->BeginUpdate();
    int32_t position = 0;
    for (int32_t i = 0; i < matches; ++i) {
      main->InsertText(position, u"ab ", false);
      position += 3;
      if (i % 25 == 24)
        main->InsertParagraph(position++, false);
    }
    model->EndUpdate();
    model->History()->Clear();
    model->Selection()->SetInterval(position, position);
    model->SearchParameters()->SetSearchString(u"a\\w");
    model->SearchParameters()->SetUseRegularExpression(true);
    model->SearchParameters()->SetReplaceString(u"#");
    AState.ResumeTiming();
    TdxReplaceAllBackwardCommand(&control->Owner).Execute();
    AState.PauseTiming();
    if (model->History()->Count() != 1)
      AState.SkipWithError("Replace All is not one undo step");
    // Every "ab" became "#": one character fewer each.
    if (main->DocumentEndLogPosition() != position - matches)
      AState.SkipWithError("Replace All missed matches");
    control.reset();
    UIThreadQueue::Instance().ProcessQueue();
    AState.ResumeTiming();
  }
  CountSecondsPer(AState, "s_per_match", matches);
}
BENCHMARK(BM_ReplaceAllBackwardExpression)
    ->Arg(2500)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same replacement through the document API of a server without a
// window.
void BM_ReplaceAllThroughTheDocumentApi(benchmark::State& AState) {
  const auto matches = static_cast<int32_t>(AState.range(0));
  static const bool registered = [] {
    RegisterDocumentApi();
    return true;
  }();
  (void)registered;
  for (auto _ : AState) {
    AState.PauseTiming();
    IntfPtr<TdxInternalRichEditDocumentServer> server = TdxInternalRichEditDocumentServer::Create();
    TdxDocumentModel* model = server->InnerServer()->GetDocumentModel();
    FillReplaceDocument(model, matches);
    auto* document = dynamic_cast<IdxRichEditDocument*>(server->InnerServer()->NativeDocument());
    AState.ResumeTiming();
    const int32_t replaced = document->ReplaceAll(u"needle", u"pin", {}, nullptr);
    AState.PauseTiming();
    if (replaced != matches || model->History()->Count() != 1)
      AState.SkipWithError("ReplaceAll is not every match in one undo step");
    server = nullptr;
    UIThreadQueue::Instance().ProcessQueue();
    AState.ResumeTiming();
  }
  CountSecondsPer(AState, "s_per_match", matches);
}
BENCHMARK(BM_ReplaceAllThroughTheDocumentApi)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_UpdateFields(benchmark::State& AState) {
  const auto fields = static_cast<int32_t>(AState.range(0));
  std::unique_ptr<test::HeadlessControl> control = FindReplaceBenchControl();
  TdxDocumentModel* model = control->Control->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  for (int32_t i = 0; i < fields; ++i) {
    test::WriteFields(main, main->DocumentEndLogPosition(), u"Item {SEQ Item|0} of the list.");
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
  }
  model->EndUpdate();
  for (auto _ : AState) {
    model->Selection()->SetInterval(0, main->DocumentEndLogPosition());
    TdxUpdateFieldsCommand(&control->Owner).Execute();
  }
  // Every result was written: the last field shows the count.
  const String text = main->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(main, 0),
                                         TdxDocumentModelPosition::FromDocumentEnd(main));
  if (text.find(u"\x15" + IntToStr(fields) + u" of the list") == String::npos)
    AState.SkipWithError("Update Fields left a result");
  CountSecondsPer(AState, "s_per_field", fields);
}
BENCHMARK(BM_UpdateFields)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_InsertTableOfContents(benchmark::State& AState) {
  const auto headings = static_cast<int32_t>(AState.range(0));
  String body;
  for (int i = 0; i < 60; ++i)
    body += u"word text ";
  for (auto _ : AState) {
    AState.PauseTiming();
    std::unique_ptr<test::HeadlessControl> control = FindReplaceBenchControl();
    TdxDocumentModel* model = control->Control->DocumentModel();
    TdxPieceTable* main = model->MainPieceTable();
    TdxParagraphStyleCollection* styles = model->ParagraphStyles();
    model->BeginUpdate();
    for (int32_t i = 0; i < headings; ++i) {
      main->InsertParagraph(main->DocumentEndLogPosition(), false);
      main->InsertText(main->DocumentEndLogPosition(), u"Heading " + IntToStr(i), false);
      main->Paragraphs()
          ->GetItem(main->Paragraphs()->Count() - 1)
          ->SetParagraphStyleIndex(styles->GetHeadingParagraphStyle(1 + i % 3));
      main->InsertParagraph(main->DocumentEndLogPosition(), false);
      main->InsertText(main->DocumentEndLogPosition(), body, false);
    }
    model->EndUpdate();
    model->Selection()->SetInterval(0, 0);
    AState.ResumeTiming();
    TdxInsertTableOfContentsCommand(&control->Owner).Execute();
    AState.PauseTiming();
    control.reset();
    UIThreadQueue::Instance().ProcessQueue();
    AState.ResumeTiming();
  }
  CountSecondsPer(AState, "s_per_heading", headings);
}
BENCHMARK(BM_InsertTableOfContents)
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace zendrel::bench
