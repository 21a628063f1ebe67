// The document server over a model of fake fonts: background layout and
// its events, layout resets after edits, loading and saving, and the
// events the model's notifications become.
#include "engine/server/DocumentServer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"
#include "engine/server/DocumentChangesHandler.h"
#include "engine/server/DocumentServerLayoutService.h"
#include "engine/server/InternalDocumentServer.h"
#include "engine/server/ServerOptions.h"
#include "engine/tables/CellContentMeasurement.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableColumnWidthCalculator.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/ModelContentImporter.h"
#include "formats/doc/DocFormat.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Graphics.h"
#include "platform/io/DataSet.h"
#include "platform/io/Stream.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"
#include "tests/support/DocxPackageBuilder.h"

namespace zendrel::test {
namespace {

bool RegisterFormats() {
  static const bool registered = [] {
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocxFormat();
    return true;
  }();
  return registered;
}

// The owner of a server class of a test's own: raises deferred events at
// once and is the sender of the document events.
class TestServerOwner : public NonCountedObject, public IdxDocumentServerOwner {
public:
  void SetServer(TdxInnerRichEditDocumentServer* AServer) { FServer = AServer; }
  void* GetControl() override { return this; }
  std::unique_ptr<TdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) override {
    return std::make_unique<TdxServerGdiMeasurementAndDrawingStrategy>(ADocumentModel);
  }
  std::unique_ptr<TdxRichEditControlOptionsBase>
  CreateOptions(TdxInnerRichEditDocumentServer* AServer) override {
    return Construct<TdxRichEditDocumentServerOptions>(AServer);
  }
  void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override {
    if (FServer)
      FServer->RaiseDeferredEventsCore(AChangeActions);
  }

private:
  TdxInnerRichEditDocumentServer* FServer = nullptr;
};

// Rows get their final positions in the secondary pass, which a painter
// asks for page by page: wait for the primary pass, then run the secondary
// one over every page while the worker is held.
void WaitForWholeLayout(TdxInnerRichEditDocumentServer& AServer) {
  TdxBackgroundFormatter* formatter = AServer.BackgroundFormatter();
  formatter->WaitForPrimaryLayoutComplete();
  formatter->BeginDocumentUpdate();
  TdxPageCollection* pages = AServer.ModelDocumentLayout()->Pages();
  for (int32_t i = 0; i < pages->Count(); ++i)
    formatter->PerformPageSecondaryFormatting(pages->GetItem(i));
  formatter->EndDocumentUpdate();
}

// The first line where two dumps differ, empty when they are equal (the
// dumps are too long to print whole).
std::string FirstDifference(const std::string& A, const std::string& B) {
  size_t at = 0;
  while (at < A.size() && at < B.size() && A[at] == B[at])
    ++at;
  if (at == A.size() && at == B.size())
    return std::string();
  const size_t line = A.rfind('\n', at) == std::string::npos ? 0 : A.rfind('\n', at) + 1;
  return A.substr(line, A.find('\n', at) - line) + " | " + B.substr(line, B.find('\n', at) - line);
}

// A model of fake fonts served by a headless server; the model outlives
// the server.
struct ServedModel {
  bool Registered = RegisterLayoutBoxes() && RegisterFormats();
  std::unique_ptr<FakeFontsModel> Model = Construct<FakeFontsModel>(96.0f, 96.0f);
  IntfPtr<TdxInternalRichEditDocumentServer> DocumentServer =
      TdxInternalRichEditDocumentServer::Create(Model.get());
  TdxInnerRichEditDocumentServer* Server = DocumentServer->InnerServer();

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  // Lays out in the background and waits for the worker to finish.
  void Automatic() {
    Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
    WaitForLayout();
  }
  void WaitForLayout() { WaitForWholeLayout(*Server); }
  // With the worker held: it may still be packing the pages far from where
  // it laid out last, which the dump unpacks.
  std::string Dump() {
    TdxBackgroundFormatter* formatter = Server->BackgroundFormatter();
    if (formatter)
      formatter->BeginDocumentUpdate();
    std::string result = DumpLayout(*Server->ModelDocumentLayout(), Main());
    if (formatter)
      formatter->EndDocumentUpdate();
    return result;
  }
};

// A fresh layout of the same model, for comparison.
std::string FreshDump(TdxDocumentModel* AModel) {
  IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
      TdxInternalRichEditDocumentServer::Create(AModel);
  TdxInnerRichEditDocumentServer* server = documentServer->InnerServer();
  server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  WaitForWholeLayout(*server);
  return DumpLayout(*server->ModelDocumentLayout(), AModel->MainPieceTable());
}

// Page indexes reported by the worker-raised events, in order.
struct FormattedPages {
  std::mutex Lock;
  std::vector<int32_t> Pages;
  int32_t Documents = 0;

  explicit FormattedPages(TdxInnerRichEditDocumentServer& AServer) {
    AServer.PageFormatted().Add([this](void*, TdxEventArgs& AArgs) {
      std::lock_guard<std::mutex> lock(Lock);
      Pages.push_back(static_cast<TdxPageFormattedEventArgs&>(AArgs).PageIndex());
    });
    AServer.DocumentFormatted().Add([this](void*, TdxEventArgs&) {
      std::lock_guard<std::mutex> lock(Lock);
      ++Documents;
    });
  }
};

TEST(DocumentServerTest, ManualByDefaultAutomaticMakesTheModelLayoutAndManualFreesIt) {
  ServedModel m;
  EXPECT_EQ(m.Server->LayoutCalculationMode(), TdxCalculationModeType::Manual);
  EXPECT_EQ(m.Server->BackgroundFormatter(), nullptr);
  EXPECT_EQ(m.Server->ModelDocumentLayout(), nullptr);
  EXPECT_THROW(m.Server->CalculatePrintDocumentLayout(m.Server), ENotImplemented);
  m.Automatic();
  EXPECT_NE(m.Server->BackgroundFormatter(), nullptr);
  EXPECT_NE(m.Server->FormattingController(), nullptr);
  EXPECT_EQ(m.Server->CalculatePrintDocumentLayout(m.Server), m.Server->ModelDocumentLayout());
  m.Server->SetLayoutCalculationMode(TdxCalculationModeType::Manual);
  EXPECT_EQ(m.Server->BackgroundFormatter(), nullptr);
  EXPECT_EQ(m.Server->ModelDocumentLayout(), nullptr);
  EXPECT_EQ(m.Server->FormattingController(), nullptr);
}

TEST(DocumentServerTest, AnExistingModelOutlivesItsServerAndKeepsItsTextBesideTheTemplate) {
  ServedModel m;
  m.Main()->InsertText(0, u"mine", false);
  // The template is a model of its own: filling it leaves the document.
  TdxDocumentModel* templateModel = m.Server->DocumentModelTemplate();
  ASSERT_NE(templateModel, nullptr);
  EXPECT_NE(templateModel, m.Model.get());
  EXPECT_GT(templateModel->NumberingLists()->Count(), 0);
  EXPECT_EQ(m.Main()->DocumentEndLogPosition(), 4);
  EXPECT_TRUE(dynamic_cast<TdxDocumentServerLayoutService*>(
      m.Model->GetService<IdxDocumentLayoutService>().Get()));
  m.DocumentServer = nullptr;
  // The model works on without the server's layout service or handlers.
  m.Main()->InsertText(0, u"still here", false);
  EXPECT_FALSE(m.Model->GetService<IdxDocumentLayoutService>());
}

// What the table structure commands measure through: a strategy of the
// owner's kind that offers its measurer once initialised, good for the
// widths of a real table, and containers over other models.
TEST(DocumentServerTest, TheTablesOwnerMeasuresWithTheOwnersStrategy) {
  ServedModel m;
  IdxInnerRichEditDocumentServerOwner* owner = m.Server->DocumentServerOwner();
  ASSERT_NE(owner, nullptr);
  std::unique_ptr<IdxMeasurementAndDrawingStrategy> strategy =
      owner->CreateMeasurementAndDrawingStrategy(m.Model.get());
  EXPECT_EQ(strategy->Measurer(), nullptr);
  strategy->Initialize();
  EXPECT_NE(strategy->Measurer(), nullptr);

  TdxTable* table = m.Main()->InsertTable(0, 1, 2);
  m.Main()->InsertText(0, u"a wider first cell", false);
  TdxTableWidthsContainer widths = TdxTableColumnWidthCalculator(table, owner).CalculateWidths();
  TdxTableRow* row = table->Rows()[0];
  ASSERT_EQ(widths.CellWidths->size(), 2u);
  EXPECT_GT(widths.CellWidths->at(row->Cells()[0]), widths.CellWidths->at(row->Cells()[1]));

  std::unique_ptr<FakeFontsModel> other = Construct<FakeFontsModel>(96.0f, 96.0f);
  EXPECT_NE(owner->CreateDocumentContainer(other.get()), nullptr);
}

TEST(DocumentServerTest, CreateNewDocumentAsksBeforeDroppingAModifiedDocument) {
  struct TCase {
    bool Modified;
    bool HasHandler;
    bool Answer;
    bool Created;
  };
  for (const TCase& c : {TCase{true, true, false, false}, TCase{true, true, true, true},
                         TCase{true, false, false, true}, TCase{false, true, false, true}}) {
    ServedModel m;
    m.Main()->InsertText(0, u"text", false);
    m.Server->SetModified(c.Modified);
    int asked = 0;
    if (c.HasHandler)
      m.Server->DocumentClosing().Add([&](void*, bool& ACanClose) {
        ++asked;
        ACanClose = c.Answer;
      });
    EXPECT_EQ(m.Server->CreateNewDocument(true), c.Created);
    EXPECT_EQ(m.Server->Text().empty(), c.Created);
    EXPECT_EQ(asked, c.Modified && c.HasHandler ? 1 : 0);
  }
}

TEST(DocumentServerTest, PagesAreFormattedInOrderThenTheDocumentOnce) {
  struct TCase {
    TdxRichEditDocumentFormat Format;
    const char* Start;
    const char* LineEnd;
    const char* End;
  };
  for (const TCase& c :
       {TCase{TdxRichEditDocumentFormat::PlainText, "", "\r\n", ""},
        TCase{TdxRichEditDocumentFormat::Rtf,
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs24 ", "\\par\n", "}"},
        TCase{TdxRichEditDocumentFormat::OpenXml,
              "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
              "<w:body><w:p><w:r><w:rPr><w:rFonts w:ascii='Liberation Sans'/><w:sz w:val='24'/>"
              "</w:rPr><w:t>",
              "</w:t></w:r></w:p>\n<w:p><w:r><w:rPr><w:rFonts w:ascii='Liberation Sans'/>"
              "<w:sz w:val='24'/></w:rPr><w:t>",
              "</w:t></w:r></w:p></w:body></w:document>"}}) {
    ServedModel m;
    std::string text = c.Start;
    for (int i = 0; i < 600; ++i)
      text += "A line of text long enough to wrap once or twice on the page. " + std::to_string(i) +
              c.LineEnd;
    text += c.End;
    // A package holds its text in its main part.
    MemoryStream stream(c.Format == TdxRichEditDocumentFormat::OpenXml
                            ? DocxPackageBuilder().Document(text).Build()
                            : std::vector<uint8_t>(text.begin(), text.end()));
    m.Server->LoadDocument(stream, c.Format);
    ASSERT_GE(m.Main()->Paragraphs()->Count(), 600) << int(c.Format);
    FormattedPages formatted(*m.Server);
    m.Automatic();
    const int32_t pages = m.Server->ModelDocumentLayout()->Pages()->Count();
    ASSERT_GT(pages, 3);
    std::vector<int32_t> expected(static_cast<size_t>(pages));
    for (int32_t i = 0; i < pages; ++i)
      expected[static_cast<size_t>(i)] = i;
    std::lock_guard<std::mutex> lock(formatted.Lock);
    EXPECT_EQ(formatted.Pages, expected) << int(c.Format);
    EXPECT_EQ(formatted.Documents, 1) << int(c.Format);
  }
}

TEST(DocumentServerTest, TypingOnPageFiveRestartsThereAndKeepsTheEarlierPages) {
  ServedModel m;
  GenerateDocument(*m.Model, 10, 33);
  m.Automatic();
  TdxPageCollection* pages = m.Server->ModelDocumentLayout()->Pages();
  ASSERT_GE(pages->Count(), 8);
  // The first paragraph that starts on page 5.
  const int32_t pageStart = pages->GetItem(4)->GetFirstPosition(m.Main()).LogPosition();
  int32_t index = 0;
  while (m.Main()->Paragraphs()->GetItem(index)->LogPosition() < pageStart)
    ++index;
  std::vector<TdxPage*> kept;
  for (int32_t i = 0; i < 4; ++i)
    kept.push_back(pages->GetItem(i));
  std::vector<int32_t> invalidated;
  m.Server->DocumentLayoutInvalidated().Add([&](void* ASender, TdxPageFormattedEventArgs& AArgs) {
    EXPECT_EQ(ASender, m.Server);
    invalidated.push_back(AArgs.PageIndex());
  });
  m.Main()->InsertText(m.Main()->Paragraphs()->GetItem(index)->LogPosition() + 1, u"x", false);
  EXPECT_EQ(invalidated, std::vector<int32_t>{4});
  m.WaitForLayout();
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(pages->GetItem(i), kept[static_cast<size_t>(i)]) << i;
}

TEST(DocumentServerTest, RandomEditsEndEqualToAFreshLayout) {
  ServedModel m;
  GenerateDocument(*m.Model, 6, 7);
  m.Automatic();
  std::mt19937 random(12);
  for (int step = 0; step < 30; ++step) {
    const int32_t count = m.Main()->Paragraphs()->Count();
    TdxSimpleParagraph* paragraph =
        m.Main()->Paragraphs()->GetItem(static_cast<int32_t>(random() % count));
    const int32_t at = paragraph->LogPosition() + paragraph->Length() / 2;
    if (random() % 3 == 0 && paragraph->Length() > 4)
      m.Main()->DeleteContent(paragraph->LogPosition(), 2, false);
    else
      m.Main()->InsertText(at, u"typed words ", false);
    if (step % 7 == 0)
      m.WaitForLayout();
  }
  m.WaitForLayout();
  EXPECT_EQ(FirstDifference(m.Dump(), FreshDump(m.Model.get())), "");
}

// A server whose model layout stays while layout is manual, as a control's
// view layout does.
class ViewLayoutServer : public TdxInnerRichEditDocumentServer {
public:
  using TdxInnerRichEditDocumentServer::TdxInnerRichEditDocumentServer;
  TdxDocumentLayout* Layout = nullptr;
  TdxDocumentLayout* ModelDocumentLayout() const override { return Layout; }
};

TEST(DocumentServerTest, ResetKindsAndWhatTheyInvalidate) {
  using A = TdxDocumentModelChangeAction;
  ServedModel m;
  GenerateDocument(*m.Model, 3, 5);
  m.Automatic();
  std::vector<int32_t> invalidated;
  m.Server->DocumentLayoutInvalidated().Add(
      [&](void*, TdxPageFormattedEventArgs& AArgs) { invalidated.push_back(AArgs.PageIndex()); });
  // Redraw alone resets nothing.
  TdxDocumentLayout* layout = m.Server->ModelDocumentLayout();
  const std::string before = m.Dump();
  m.Server->ApplyChangesCorePieceTable(TdxDocumentModelChangeActions{A::Redraw});
  EXPECT_TRUE(invalidated.empty());
  m.WaitForLayout();
  EXPECT_EQ(FirstDifference(m.Dump(), before), "");
  // Everything, reported from the piece table's start.
  m.Server->ApplyChangesCorePieceTable(TdxDocumentModelChangeActions{A::ResetAllPrimaryLayout});
  EXPECT_EQ(invalidated, std::vector<int32_t>{0});
  m.WaitForLayout();
  EXPECT_EQ(m.Server->ModelDocumentLayout(), layout);
  EXPECT_EQ(FirstDifference(m.Dump(), before), "");

  // Manual mode with a layout that is not the server's: page 0.
  auto model = Construct<FakeFontsModel>(96.0f, 96.0f);
  TestServerOwner owner;
  ViewLayoutServer server(&owner, model.get());
  owner.SetServer(&server);
  server.BeginInitialize();
  server.EndInitialize();
  server.Layout = layout;
  std::vector<int32_t> manual;
  server.DocumentLayoutInvalidated().Add(
      [&](void*, TdxPageFormattedEventArgs& AArgs) { manual.push_back(AArgs.PageIndex()); });
  model->MainPieceTable()->InsertText(0, u"abc", false);
  EXPECT_EQ(manual, std::vector<int32_t>{0});
}

TEST(DocumentServerTest, IdleWorkWaitsForPerformActionsOnIdle) {
  using A = TdxDocumentModelChangeAction;
  ServedModel m;
  GenerateDocument(*m.Model, 2, 9);
  m.Automatic();
  std::vector<int32_t> invalidated;
  int contentChanged = 0;
  m.Server->DocumentLayoutInvalidated().Add(
      [&](void*, TdxPageFormattedEventArgs& AArgs) { invalidated.push_back(AArgs.PageIndex()); });
  m.Server->ContentChanged().Add([&](void*) { ++contentChanged; });
  const int32_t lastRun = m.Main()->Runs()->Count() - 1;
  m.Model->BeginUpdate();
  m.Main()->ApplyChangesCore(TdxDocumentModelChangeActions{A::PerformActionsOnIdle,
                                                           A::ResetAllPrimaryLayout,
                                                           A::RaiseContentChanged},
                             3, lastRun);
  m.Model->EndUpdate();
  EXPECT_TRUE(invalidated.empty());
  EXPECT_EQ(contentChanged, 0);
  TdxDocumentDeferredChanges* idle = m.Server->DocumentDeferredChangesOnIdle();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->StartRunIndex(), 0);
  EXPECT_GE(idle->EndRunIndex(), lastRun);
  EXPECT_FALSE(idle->ChangeActions().Contains(A::PerformActionsOnIdle));
  m.Server->PerformActionsOnIdle();
  EXPECT_EQ(m.Server->DocumentDeferredChangesOnIdle(), nullptr);
  EXPECT_EQ(invalidated, std::vector<int32_t>{0});
  EXPECT_EQ(contentChanged, 1);
}

TEST(DocumentServerTest, CalculateDocumentLayoutLaysOutOnceUntilAReset) {
  ServedModel m;
  GenerateDocument(*m.Model, 2, 4);
  IntfPtr<IdxDocumentLayoutService> service = m.Model->GetService<IdxDocumentLayoutService>();
  TdxDocumentLayout* first = service->CalculateDocumentLayout();
  ASSERT_NE(first, nullptr);
  EXPECT_GE(first->Pages()->Count(), 2);
  EXPECT_EQ(service->CalculateDocumentLayout(), first);
  const std::string before = DumpLayout(*first, m.Main());
  m.Main()->InsertText(0, u"more ", false);
  TdxDocumentLayout* second = service->CalculateDocumentLayout();
  EXPECT_NE(DumpLayout(*second, m.Main()), before);
  // With the server's own worker running, the print layout leaves it
  // intact.
  m.Automatic();
  service->ResetLayout();
  service->CalculateDocumentLayout();
  m.WaitForLayout();
  EXPECT_EQ(FirstDifference(m.Dump(), FreshDump(m.Model.get())), "");
}

// ---- Events ---------------------------------------------------------------

TEST(DocumentServerEventsTest, ContentThenTextEventsAndOneUIUpdatePerBatch) {
  struct RecordingServer : TdxInnerRichEditDocumentServer {
    using TdxInnerRichEditDocumentServer::TdxInnerRichEditDocumentServer;
    int UpdateUI = 0;
    void OnUpdateUI() override { ++UpdateUI; }
  };
  RegisterLayoutBoxes();
  auto model = Construct<FakeFontsModel>(96.0f, 96.0f);
  TestServerOwner owner;
  RecordingServer server(&owner, model.get());
  owner.SetServer(&server);
  server.BeginInitialize();
  server.EndInitialize();
  std::vector<std::string> log;
  auto record = [&](const char* AName) {
    return [&log, &owner, AName](void* ASender) {
      EXPECT_EQ(ASender, static_cast<void*>(&owner));
      log.push_back(AName);
    };
  };
  server.ContentChanged().Add(record("Content"));
  server.RtfTextChanged().Add(record("Rtf"));
  server.HtmlTextChanged().Add(record("Html"));
  server.OpenXmlBytesChanged().Add(record("OpenXml"));
  server.PlainTextChanged().Add(record("Plain"));
  server.SelectionChanged().Add(record("Selection"));
  model->MainPieceTable()->InsertText(0, u"hello", false);
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
            (std::vector<std::string>{"Content", "Rtf", "Html", "OpenXml", "Plain"}));
  // Content and selection in one batch: one UI update for both.
  using A = TdxDocumentModelChangeAction;
  log.clear();
  server.UpdateUI = 0;
  server.RaiseDeferredEventsCore(
      TdxDocumentModelChangeActions{A::RaiseContentChanged, A::RaiseSelectionChanged});
  EXPECT_EQ(log,
            (std::vector<std::string>{"Content", "Rtf", "Html", "OpenXml", "Plain", "Selection"}));
  EXPECT_EQ(server.UpdateUI, 1);
  // Once destruction began, a queued batch raises nothing.
  log.clear();
  server.BeforeDestruction();
  server.RaiseDeferredEventsCore(TdxDocumentModelChangeActions{A::RaiseContentChanged});
  EXPECT_TRUE(log.empty());
}

TEST(DocumentServerEventsTest, DocumentLoadedRunsOnTheEmptyHistory) {
  ServedModel m;
  int loaded = 0;
  m.Server->DocumentLoaded().Add([&](void*) {
    ++loaded;
    EXPECT_NE(dynamic_cast<TdxEmptyHistory*>(m.Model->History()), nullptr);
  });
  const std::string text = "loaded text";
  MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  m.Server->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(dynamic_cast<TdxEmptyHistory*>(m.Model->History()), nullptr);
  EXPECT_EQ(ToUtf8(m.Server->Text()), text);
}

// An exception offered to the handlers is dealt with only when one says
// so; one that fails itself does not escape the raiser.
TEST(DocumentServerEventsTest, AnOfferedExceptionIsHandledOnlyWhenAHandlerSaysSo) {
  ServedModel m;
  const std::runtime_error error("offered");
  EXPECT_FALSE(m.Server->RaiseUnhandledException(&error)) << "no handler";
  const std::exception* seen = nullptr;
  bool handle = false;
  bool fail = false;
  m.Server->UnhandledException().Add([&](void*, TdxRichEditUnhandledExceptionEventArgs& AArgs) {
    seen = AArgs.Exception();
    AArgs.SetHandled(handle);
    if (fail)
      throw std::runtime_error("the handler failed");
  });
  EXPECT_FALSE(m.Server->RaiseUnhandledException(&error));
  EXPECT_EQ(seen, &error);
  handle = true;
  EXPECT_TRUE(m.Server->RaiseUnhandledException(&error));
  fail = true;
  EXPECT_FALSE(m.Server->RaiseUnhandledException(&error)) << "handled, then failed";
}

// The worker raises while the UI thread adds and removes handlers.
TEST(DocumentServerEventsTest, WorkerRaisedEventsCallASnapshotOfTheirHandlers) {
  TdxWorkerRaisedEvent event;
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    TdxEventArgs args;
    while (!stop.load())
      event.Invoke(nullptr, args);
  });
  for (int i = 0; i < 2000; ++i) {
    const auto id = event.Add([&](void*, TdxEventArgs&) { ++calls; });
    event.Remove(id);
  }
  stop.store(true);
  worker.join();
  EXPECT_TRUE(event.Empty());
}

// ---- Loading and saving -----------------------------------------------------

class DocumentServerFilesTest : public ::testing::Test {
protected:
  std::filesystem::path Folder;
  void SetUp() override {
    Folder =
        std::filesystem::temp_directory_path() /
        ("zendrel-server-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }
  String Write(const char* AName, const std::string& AContent) {
    std::ofstream(Folder / AName, std::ios::binary) << AContent;
    return FromUtf8((Folder / AName).string());
  }
  // "sealed words" saved as a package encrypted with the password Geheim.
  String WriteSealedPackage() {
    const String sealed = FromUtf8((Folder / "sealed.docx").string());
    ServedModel writer;
    writer.Main()->InsertText(0, u"sealed words", false);
    writer.Model->GetEncryptionProperties()->SetPassword(u"Geheim");
    writer.Server->SaveDocument(sealed, TdxRichEditDocumentFormat::OpenXml);
    return sealed;
  }
};

// Each format is one object: the registry's import and export sides of it
// and every model's import and export managers hold that object itself,
// not copies made for each model.
TEST(DocumentServerFormatsTest, EveryModelHoldsTheOneObjectOfEachFormat) {
  RegisterHtmlFormat();
  RegisterDocFormat();
  ScopeClose unregister([] {
    UnregisterHtmlFormat();
    UnregisterDocFormat();
  });
  using F = TdxRichEditDocumentFormat;
  ServedModel first;
  ServedModel second;
  const auto importerOf = [](ServedModel& AServed, F AFormat) -> void* {
    auto* manager =
        dynamic_cast<IdxImportManagerService*>(AServed.Model->GetImportManagerService());
    return manager ? dynamic_cast<void*>(manager->GetImporter(AFormat)) : nullptr;
  };
  const auto exporterOf = [](ServedModel& AServed, F AFormat) -> void* {
    auto* manager =
        dynamic_cast<IdxExportManagerService*>(AServed.Model->GetExportManagerService());
    return manager ? dynamic_cast<void*>(manager->GetExporter(AFormat)) : nullptr;
  };
  for (F format : {F::PlainText, F::Rtf, F::OpenXml, F::Html, F::Doc}) {
    void* registered = dynamic_cast<void*>(TdxImportFileFormats::GetDocumentImporter(format).Get());
    ASSERT_NE(registered, nullptr) << int(format);
    EXPECT_EQ(importerOf(first, format), registered) << int(format);
    EXPECT_EQ(importerOf(second, format), registered) << int(format);
    EXPECT_EQ(exporterOf(first, format), registered) << int(format);
    EXPECT_EQ(exporterOf(second, format), registered) << int(format);
  }
}

// Guards against a save that the disk cuts off emptying the user's file:
// with the process allowed to write only part of a file (as a full disk
// allows), at its start, half-way and a few bytes before its end, the save
// of every writer fails, the file stays as it was and no temporary file is
// left beside it. (A package's relationship ids are random: two saves of
// one document may differ by a byte or two once compressed.)
TEST_F(DocumentServerFilesTest, ASaveTheDiskCutsOffLeavesTheFileAsItWasInEveryFormat) {
  // The server takes its writers from the formats registered when it is made.
  // Through the counted pair, so that a later test registers them again.
  RegisterHtmlFormat();
  RegisterDocFormat();
  ScopeClose unregister([] {
    UnregisterHtmlFormat();
    UnregisterDocFormat();
  });
  ServedModel m;
  m.Server->SetText(String(4000, u'w'));
  const String target = Write("target", "old content");
  // Past the limit a write fails instead of ending the process.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ScopeClose restoreSignal([previous] { std::signal(SIGXFSZ, previous); });
  using F = TdxRichEditDocumentFormat;
  const auto cutOff = [&](F format) {
    const String whole = FromUtf8((Folder / "whole").string());
    m.Server->SaveDocument(whole, format);
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(ToUtf8(whole)));
    std::filesystem::remove(ToUtf8(whole));
    for (const rlim_t cut : {rlim_t(64), size / 2, size - 8}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(format)) + " cut at " + std::to_string(cut) +
                   " of " + std::to_string(size));
      rlimit limit{};
      ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
      const rlimit small{cut, limit.rlim_max};
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
      bool saved = true;
      String message;
      try {
        m.Server->SaveDocument(target, format);
      } catch (const Exception& e) {
        saved = false;
        message = e.Message();
      }
      ::setrlimit(RLIMIT_FSIZE, &limit);
      EXPECT_FALSE(saved);
      // The reason never names the hidden temporary file.
      EXPECT_FALSE(message.empty());
      EXPECT_EQ(message.find(u"/.~"), String::npos) << ToUtf8(message);
      std::ifstream in(ToUtf8(target), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old content");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1);
    }
  };
  for (const F format : {F::PlainText, F::Rtf, F::Html, F::OpenXml, F::Doc})
    cutOff(format);
  // The encrypted package is written by a writer of its own.
  SCOPED_TRACE("encrypted");
  m.Model->GetEncryptionProperties()->SetPassword(u"secret");
  cutOff(F::OpenXml);
}

// Guards against a link target losing or gaining backslashes on its way
// through a file: a network path keeps its leading pair and a local path
// its single separators, read back from every writer and saved once more.
TEST(DocumentServerLinksTest, ALinkTargetWithBackslashesSurvivesEveryFormat) {
  RegisterHtmlFormat();
  RegisterDocFormat();
  ScopeClose unregister([] {
    UnregisterHtmlFormat();
    UnregisterDocFormat();
  });
  using F = TdxRichEditDocumentFormat;
  const String targets[] = {u"\\\\server\\share\\f.htm", u"C:\\a\\b.htm",
                            u"\\\\server\\my share\\f.htm", u"..\\up\\f.htm"};
  const auto linkOf = [](TdxDocumentModel& AModel) {
    TdxPieceTable* main = AModel.MainPieceTable();
    EXPECT_EQ(main->Fields()->Count(), 1);
    return main->Fields()->Count() == 1
               ? main->GetHyperlinkInfo(main->Fields()->GetItem(0))->NavigateUri()
               : String();
  };
  for (const String& target : targets)
    for (const F format : {F::Rtf, F::Html, F::OpenXml, F::Doc}) {
      SCOPED_TRACE(ToUtf8(target) + " in format " + std::to_string(static_cast<int>(format)));
      ServedModel source;
      source.Main()->InsertText(0, u"go", false);
      auto info = std::make_unique<TdxHyperlinkInfo>();
      info->SetNavigateUri(target);
      source.Main()->CreateHyperlink(0, 2, std::move(info), false);
      MemoryStream first;
      ASSERT_TRUE(source.Model->SaveDocument(first, format, String()));
      ServedModel read;
      first.Seek(0, SeekOrigin::Begin);
      ASSERT_TRUE(read.Model->LoadDocument(first, format, String()));
      EXPECT_EQ(ToUtf8(linkOf(*read.Model)), ToUtf8(target));
      MemoryStream second;
      ASSERT_TRUE(read.Model->SaveDocument(second, format, String()));
      ServedModel again;
      second.Seek(0, SeekOrigin::Begin);
      ASSERT_TRUE(again.Model->LoadDocument(second, format, String()));
      EXPECT_EQ(ToUtf8(linkOf(*again.Model)), ToUtf8(target));
    }
}

TEST_F(DocumentServerFilesTest, AFileItsExtensionMisnamesLoadsInTheFormatThatReadsIt) {
  ServedModel m;
  const String name = Write("letter.rtf", "plain words, not rich text");
  m.Server->LoadDocument(name);
  TdxDocumentSaveOptions* options = m.Model->DocumentSaveOptions();
  EXPECT_EQ(options->CurrentFormat(), TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(options->CurrentFileName(), name);
  EXPECT_EQ(ToUtf8(m.Server->Text()), "plain words, not rich text");
}

TEST_F(DocumentServerFilesTest, AFailedLoadKeepsNameFormatAndDocument) {
  ServedModel m;
  const String previous = Write("previous.txt", "previous");
  m.Server->LoadDocument(previous);
  // A file that cannot be read, and one no format reads.
  for (const String& name : std::vector<String>{FromUtf8((Folder / "missing.txt").string()),
                                                Write("empty.unknownextension", "")}) {
    EXPECT_ANY_THROW(m.Server->LoadDocument(name, TdxRichEditDocumentFormat::Rtf)) << ToUtf8(name);
    EXPECT_EQ(m.Model->DocumentSaveOptions()->CurrentFileName(), previous);
    EXPECT_EQ(m.Model->DocumentSaveOptions()->CurrentFormat(),
              TdxRichEditDocumentFormat::PlainText);
    EXPECT_EQ(ToUtf8(m.Server->Text()), "previous");
  }
}

// A failed load names the reason of the reader the file's extension
// names, else of the reader that rated the content best; content no format
// rates is not supported, and is never opened as text; text opens from a
// file or a memory stream alike. A stream has no name to choose a reader.
TEST_F(DocumentServerFilesTest, AFailedLoadGivesTheBestRatedReadersReason) {
  const std::string manyGroups = "{\\rtf1 " + std::string(200000, '{');
  const struct {
    const char* Name;
    std::string Content;
    const char* Error;                 // empty: loads
    const char* StreamError = nullptr; // when a stream's differs
  } cases[] = {
      {"deep.rtf", manyGroups, "Invalid RTF file"},
      {"deep.dat", manyGroups, "Invalid RTF file"},
      {"empty.rtf", "", "Invalid RTF file", "File format is not supported"},
      {"archive.dat", std::string("PK\3\4\x14\0\0\0\x08\0", 10) + "word/document.xml",
       "File format is not supported"},
      {"archive.docx", std::string("PK\3\4\x14\0\0\0\x08\0", 10) + "word/document.xml",
       "Invalid OpenXml file: the package is damaged", "File format is not supported"},
      {"compound.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12),
       "File format is not supported"},
      {"page.dat", " <!DOCTYPE html><html><body>x</body></html>", "File format is not supported"},
      {"notes.dat", "plain words\r\nsecond line \xE9", ""},
  };
  for (const auto& c : cases) {
    ServedModel m;
    const String name = Write(c.Name, c.Content);
    String error;
    try {
      m.Server->LoadDocument(name);
    } catch (const Exception& AError) {
      error = AError.Message();
    }
    EXPECT_EQ(ToUtf8(error), c.Error) << c.Name;
    // The stream path tells the host the same reason.
    ServedModel n;
    String reported;
    n.Server->InvalidFormatException().Add(
        [&](void*, TdxRichEditInvalidFormatExceptionEventArgs& A) {
          reported = FromUtf8(A.Exception()->what());
        });
    MemoryStream stream(std::vector<uint8_t>(c.Content.begin(), c.Content.end()));
    n.Server->LoadDocument(stream, TdxRichEditDocumentFormat::Undefined);
    EXPECT_EQ(ToUtf8(reported), c.StreamError ? c.StreamError : c.Error) << c.Name;
  }
}

// Guards against a damaged file its extension names saying only "File
// format is not supported": a damaged package rates as no format at all,
// yet the reader the name chose has a reason. Every cut and a byte
// overwritten in each stretch of a small file our writers make either
// loads or gives that reader's reason, and keeps the open document.
TEST_F(DocumentServerFilesTest, ADamagedFileGivesTheReasonOfTheReaderItsExtensionNames) {
  RegisterHtmlFormat();
  RegisterDocFormat();
  ScopeClose unregister([] {
    UnregisterHtmlFormat();
    UnregisterDocFormat();
  });
  using F = TdxRichEditDocumentFormat;
  const struct {
    const char* Name;
    F Format;
    const char* Reason;
  } formats[] = {
      {"damaged.docx", F::OpenXml, "Invalid OpenXml file"},
      // Their readers' reasons are many.
      {"damaged.doc", F::Doc, nullptr},
      {"damaged.rtf", F::Rtf, nullptr},
  };
  for (const auto& format : formats) {
    SCOPED_TRACE(format.Name);
    std::string bytes;
    {
      ServedModel writer;
      writer.Main()->InsertText(0, u"Some words of text in a small file.", false);
      const String whole = FromUtf8((Folder / "whole").string());
      writer.Server->SaveDocument(whole, format.Format);
      std::ifstream in(ToUtf8(whole), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 64u);
    std::vector<std::string> damaged;
    const size_t step = bytes.size() / 16;
    for (size_t at = 1; at < bytes.size(); at += step) {
      damaged.push_back(bytes.substr(0, at));
      std::string changed = bytes;
      for (size_t i = at; i < std::min(bytes.size(), at + 8); ++i)
        changed[i] = static_cast<char>(changed[i] ^ 0x5A);
      damaged.push_back(changed);
    }
    damaged.push_back(bytes.substr(0, bytes.size() - 1));
    ServedModel m;
    m.Server->SetText(u"kept");
    int refused = 0;
    for (size_t i = 0; i < damaged.size(); ++i) {
      SCOPED_TRACE(i);
      const String name = Write(format.Name, damaged[i]);
      try {
        m.Server->LoadDocument(name);
        m.Server->SetText(u"kept");
        continue;
      } catch (const Exception& AError) {
        const std::string message = ToUtf8(AError.Message());
        EXPECT_NE(message, "File format is not supported");
        if (format.Reason)
          EXPECT_EQ(message.rfind(format.Reason, 0), 0u) << message;
      }
      ++refused;
      EXPECT_EQ(ToUtf8(m.Server->Text()), "kept");
    }
    // The damage is real: most copies are refused.
    if (format.Format != F::Rtf)
      EXPECT_GT(refused, int(damaged.size() / 2));
  }
}

// A reader of sealed files that cannot open them: it raises the
// encryption-container error, as a reader given a wrong password does.
class TSealedFileReader : public TdxDocumentModelImporter {
public:
  using TdxDocumentModelImporter::TdxDocumentModelImporter;

protected:
  void ImportCore(Stream&) override { throw EdxOLECryptoContainerError(u"sealed"); }
  [[noreturn]] void ThrowInvalidFile() override { throw EdxRichEditException(u"invalid"); }
};

// The format of sealed files, registered as the DOC format.
class TSealedFileFormat : public InterfacedObject,
                          public TdxModelContentImporterOf<TdxDocDocumentImporterOptions> {
public:
  TdxRichEditDocumentFormat GetDocumentFormat() const override {
    return TdxRichEditDocumentFormat::Doc;
  }
  std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* AModel,
                                                        IdxImporterOptions* AOptions) override {
    return std::make_unique<TSealedFileReader>(AModel, AOptions);
  }
  const TdxFileDialogFilter* Filter() override { return &TdxFileDialogFilter::DocFiles(); }
  std::unique_ptr<TdxDocumentImporterOptions> SetupLoading() override {
    return Construct<TdxDocDocumentImporterOptions>();
  }

protected:
  // As the DOC reader's: the encryption error reaches the caller.
  TdxLoadRules LoadRules() const override { return {false, true, false}; }
};

TEST_F(DocumentServerFilesTest, AnEncryptionErrorReachesTheCallerWithNameFormatAndPassword) {
  TdxImportFileFormats::RegisterFileFormat<TSealedFileFormat>();
  ScopeClose unregister(
      [] { TdxImportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat::Doc); });
  ServedModel m;
  const String previous = Write("previous.txt", "previous");
  m.Server->LoadDocument(previous);
  m.Model->GetEncryptionProperties()->SetPassword(u"secret");
  int32_t invalidFormats = 0;
  m.Model->InvalidFormatException().Add(
      [&invalidFormats](void*, TdxRichEditInvalidFormatExceptionEventArgs&) { ++invalidFormats; });
  EXPECT_THROW(
      m.Server->LoadDocument(Write("sealed.doc", "sealed content"), TdxRichEditDocumentFormat::Doc),
      EdxOLECryptoContainerError);
  EXPECT_EQ(invalidFormats, 0);
  EXPECT_EQ(m.Model->DocumentSaveOptions()->CurrentFileName(), previous);
  EXPECT_EQ(m.Model->DocumentSaveOptions()->CurrentFormat(), TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(m.Model->GetEncryptionProperties()->Password(), u"secret");
  EXPECT_EQ(ToUtf8(m.Server->Text()), "previous");
}

// Regression: an encrypted package opened without a window loaded as an
// empty document and reported success; a declined password query gave the
// open document the encrypted file's name, which the next save overwrote.
TEST_F(DocumentServerFilesTest, AnEncryptedPackageWithoutItsPasswordFailsAndKeepsTheDocument) {
  const String sealed = WriteSealedPackage();
  for (const bool declined : {false, true}) {
    SCOPED_TRACE(declined ? "the query declined" : "no window to ask");
    ServedModel m;
    const String previous = Write("previous.txt", "previous");
    m.Server->LoadDocument(previous);
    if (declined)
      m.Model->SetOnEncryptionPasswordQuery([](void*, String&) { return false; });
    String error;
    try {
      m.Server->LoadDocument(sealed);
      ADD_FAILURE() << "the package loaded without its password";
    } catch (const Exception& AError) {
      error = AError.Message();
    }
    if (!declined)
      EXPECT_EQ(ToUtf8(error), "The password you supplied is not correct.");
    EXPECT_EQ(m.Model->DocumentSaveOptions()->CurrentFileName(), previous);
    EXPECT_EQ(ToUtf8(m.Server->Text()), "previous");
  }
  // The password the document holds opens it.
  ServedModel m;
  m.Model->GetEncryptionProperties()->SetPassword(u"Geheim");
  std::ifstream in(Folder / "sealed.docx", std::ios::binary);
  MemoryStream stream(
      std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  m.Server->LoadDocument(stream, TdxRichEditDocumentFormat::OpenXml);
  EXPECT_EQ(ToUtf8(m.Server->Text()), "sealed words");
}

// An encrypted package opened over open work is read into a model of its
// own before the document takes it: the user gives its password once.
TEST_F(DocumentServerFilesTest, AnEncryptedPackageOverOpenWorkAsksForItsPasswordOnce) {
  const String sealed = WriteSealedPackage();
  ServedModel m;
  m.Main()->InsertText(0, u"unsaved work", false);
  int32_t queries = 0;
  m.Model->SetOnEncryptionPasswordQuery([&queries](void*, String& APassword) {
    ++queries;
    APassword = u"Geheim";
    return true;
  });
  m.Server->LoadDocument(sealed);
  EXPECT_EQ(ToUtf8(m.Server->Text()), "sealed words");
  EXPECT_EQ(queries, 1);
  // The next load asks again.
  m.Main()->InsertText(0, u"more ", false);
  m.Server->LoadDocument(sealed);
  EXPECT_EQ(queries, 2);
}

// A damaged file (a fuzz input) leaves a nested table that spans its
// parent's rows: every writer walked the parent again for each of the
// child's later paragraphs, without end, growing its output to gigabytes.
TEST_F(DocumentServerFilesTest, ATableWiderThanItsParentSavesInEveryFormat) {
  RegisterHtmlFormat();
  RegisterDocFormat();
  ScopeClose unregister([] {
    UnregisterHtmlFormat();
    UnregisterDocFormat();
  });
  const std::filesystem::path damaged =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
      "fuzz" / "rtf" / "seeds" / "nested-table-wider-than-its-parent.rtf";
  ServedModel m;
  m.Server->LoadDocument(FromUtf8(damaged.string()), TdxRichEditDocumentFormat::Rtf);
  using F = TdxRichEditDocumentFormat;
  for (const F format : {F::PlainText, F::Rtf, F::Html, F::OpenXml, F::Doc}) {
    SCOPED_TRACE(static_cast<int>(format));
    const String copy = FromUtf8((Folder / "copy").string());
    m.Server->SaveDocument(copy, format);
    EXPECT_LT(std::filesystem::file_size(ToUtf8(copy)), 100000u);
  }
  // Every paragraph is written as often as the file holds it.
  const std::string text = ToUtf8(m.Server->Text());
  const std::pair<const char*, size_t> counts[] = {
      {"After the table.", 1}, {"Merged away", 2}, {"Co)tinued", 1}};
  for (const auto& [words, count] : counts) {
    size_t found = 0;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
      ++found;
    EXPECT_EQ(found, count) << words;
  }
}

// An encrypted document that was opened, into a new document or over open
// work, is saved encrypted with its password again, never in the clear.
TEST_F(DocumentServerFilesTest, AnOpenedEncryptedPackageIsSavedEncryptedAgain) {
  const String sealed = WriteSealedPackage();
  for (const bool overOpenWork : {false, true}) {
    SCOPED_TRACE(overOpenWork ? "over open work" : "into a new document");
    ServedModel m;
    if (overOpenWork)
      m.Main()->InsertText(0, u"unsaved work", false);
    m.Model->SetOnEncryptionPasswordQuery([](void*, String& APassword) {
      APassword = u"Geheim";
      return true;
    });
    m.Server->LoadDocument(sealed);
    ASSERT_EQ(ToUtf8(m.Server->Text()), "sealed words");
    EXPECT_EQ(m.Model->GetEncryptionProperties()->Password(), u"Geheim");
    const String copy = FromUtf8((Folder / "copy.docx").string());
    m.Server->SaveDocument(copy, TdxRichEditDocumentFormat::OpenXml);
    std::ifstream in(Folder / "copy.docx", std::ios::binary);
    std::string read(8, '\0');
    in.read(read.data(), 8);
    // A compound file holds the encrypted package; a zip would start "PK".
    EXPECT_EQ(read, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  }
}

TEST_F(DocumentServerFilesTest, AFailedSaveLeavesTheTargetAndTheCurrentName) {
  ServedModel m;
  m.Main()->InsertText(0, u"new content", false);
  const String target = Write("target.txt", "old content");
  // A folder where the file should be: the write fails.
  const String blocked = FromUtf8((Folder / "blocked").string());
  std::filesystem::create_directories(Folder / "blocked");
  EXPECT_ANY_THROW(m.Server->SaveDocument(blocked, TdxRichEditDocumentFormat::PlainText));
  EXPECT_TRUE(m.Model->DocumentSaveOptions()->CurrentFileName().empty());
  m.Server->SaveDocument(target, TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(m.Model->DocumentSaveOptions()->CurrentFileName(), target);
  std::ifstream in(Folder / "target.txt", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("new content"), std::string::npos);
}

TEST_F(DocumentServerFilesTest, MailMergeWritesTheWholeResultOrNothing) {
  ServedModel m;
  MemoryDataSet table;
  table.AddField(u"Name", DataFieldKind::Text);
  for (const char16_t* name : {u"Ann", u"Bob"})
    table.AppendRecord({TValue(String(name))});
  table.Open();
  DataSource source(&table);
  m.Model->MailMergeDataController()->SetDataSource(&source);
  WriteFields(m.Main(), 0, u"Dear {MERGEFIELD Name}");
  TdxMailMergeOptions options;
  options.SetDataSource(&source);
  MemoryStream stream;
  m.Server->MailMerge(&options, stream, TdxRichEditDocumentFormat::PlainText);
  const std::vector<uint8_t>& bytes = stream.Data();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xEF\xBB\xBF"
                                                     "Dear Ann\r\nDear Bob");
  // No options: a clear error.
  EXPECT_THROW(m.Server->MailMerge(stream, TdxRichEditDocumentFormat::PlainText),
               EdxRichEditException);
  // A file target is replaced only by a complete result.
  std::filesystem::create_directories(Folder / "blocked");
  EXPECT_ANY_THROW(m.Server->MailMerge(&options, FromUtf8((Folder / "blocked").string()),
                                       TdxRichEditDocumentFormat::PlainText));
  EXPECT_TRUE(std::filesystem::is_directory(Folder / "blocked"));
  const String letters = Write("letters.txt", "old");
  m.Server->MailMerge(&options, letters, TdxRichEditDocumentFormat::PlainText);
  std::ifstream in(Folder / "letters.txt", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "\xEF\xBB\xBF"
            "Dear Ann\r\nDear Bob");
}

// A floating text box anchored in a table cell, positioned by the cell's
// column and wrapped by the cell's text.
std::string CellTextBox(int64_t AWidth) {
  const std::string size = "cx='" + std::to_string(AWidth) + "' cy='1404620'";
  return "<w:r><w:drawing><wp:anchor distT='45720' distB='45720' distL='114300' "
         "distR='114300' simplePos='0' relativeHeight='1' behindDoc='0' locked='0' "
         "layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
         "<wp:positionH relativeFrom='column'><wp:align>center</wp:align></wp:positionH>"
         "<wp:positionV relativeFrom='paragraph'><wp:posOffset>182880</wp:posOffset>"
         "</wp:positionV><wp:extent " +
         size +
         "/><wp:wrapSquare wrapText='bothSides'/><wp:docPr id='1' name='T'/>"
         "<a:graphic xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'>"
         "<a:graphicData uri='http://schemas.microsoft.com/office/word/2010/"
         "wordprocessingShape'><wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm>"
         "<a:off x='0' y='0'/><a:ext " +
         size +
         "/></a:xfrm><a:prstGeom prst='rect'/></wps:spPr><wps:txbx><w:txbxContent><w:p>"
         "<w:r><w:t>Box</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>"
         "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

// Regression: text boxes in the cells of a table row made the layout
// restart from the start of a row inside the open table, which raised
// "Not implemented": the document loaded but could not be laid out.
TEST(DocumentServerTest, TextBoxesInTableCellsLayOut) {
  ServedModel m;
  const std::string text = "<w:r><w:t xml:space='preserve'>This is a test.</w:t></w:r>";
  std::string row;
  for (const std::string& cell : {CellTextBox(2360930) + text, CellTextBox(3454400) + text, text})
    row += "<w:tc><w:tcPr><w:tcW w:w='3005' w:type='dxa'/></w:tcPr><w:p>" + cell + "</w:p></w:tc>";
  const std::string body =
      "<w:tbl><w:tblGrid><w:gridCol w:w='3005'/><w:gridCol w:w='3005'/><w:gridCol w:w='3006'/>"
      "</w:tblGrid><w:tr>" +
      row + "</w:tr></w:tbl><w:p/>";
  const std::string document =
      "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
      "xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing' "
      "xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'><w:body>" +
      body + "</w:body></w:document>";
  MemoryStream stream(DocxPackageBuilder().Document(document).Build());
  m.Server->LoadDocument(stream, TdxRichEditDocumentFormat::OpenXml);
  ASSERT_EQ(m.Model->MainPieceTable()->Tables()->Count(), 1);
  ASSERT_NO_THROW(m.Automatic());
  EXPECT_FALSE(m.Server->BackgroundFormatter()->Failed());
  EXPECT_EQ(m.Server->ModelDocumentLayout()->Pages()->Count(), 1);
  EXPECT_NE(m.Dump().find("\"test.\""), std::string::npos);
}

} // namespace
} // namespace zendrel::test
