// The editor window's own document operations and events, on shown
// windows: loading and saving files by name, new documents, the editing
// commands, the services and selection queries, the events with the window
// as their sender, the caret in a read-only document, option changes that
// arrange the window again, and UI work asked for while there is no window.
#include "widgets/RichEditControlBase.h"

#include <gtest/gtest.h>

#include <QtGui/QScreen>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/core/CoreExceptions.h"
#include "platform/threads/UIThread.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/OfficeScrollbar.h"
#include "widgets/RulerControls.h"

namespace zendrel::test {
namespace {

class RichEditControlDocumentsTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Folder = std::filesystem::temp_directory_path() /
             ("zendrel-control-documents-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  static void ShowLaidOut(TdxRichEditControlBase& AControl) {
    AControl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AControl));
    ASSERT_TRUE(WaitFor([&] {
      TdxRichEditView* view = AControl.ActiveView();
      return ShowsPages(AControl, view);
    }));
    QTest::qWait(50);
  }

  String Path(const std::string& AName) const { return FromUtf8((Folder / AName).string()); }
  String Write(const std::string& AName, const std::string& AContent) const {
    std::ofstream(Folder / AName, std::ios::binary) << AContent;
    return Path(AName);
  }
  std::string Read(const std::string& AName) const {
    std::ifstream in(Folder / AName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  static std::string Text(TdxRichEditControlBase& AControl) {
    TdxPieceTable* table = AControl.DocumentModel()->MainPieceTable();
    String text;
    for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
      text += table->GetRunText(i);
    return ToUtf8(text);
  }

  static void* SenderOf(TdxRichEditControlBase& AControl) {
    return static_cast<IdxRichEditControl*>(&AControl);
  }

  std::filesystem::path Folder;
};

// A file loads into the window by name; a file no reader takes fails with
// the reader's own reason and leaves the open document and its name.
TEST_F(RichEditControlDocumentsTest, AFileLoadsByNameAndAFailedLoadKeepsTheDocument) {
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  const String letter = Write("letter.rtf", "{\\rtf1\\ansi Dear Ann\\par}");
  control.LoadDocument(letter);
  EXPECT_EQ(Text(control), "Dear Ann");
  EXPECT_EQ(control.DocumentModel()->DocumentSaveOptions()->CurrentFileName(), letter);
  const String broken = Write("broken.rtf", "{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}} \\bin-2 x}");
  String reason;
  try {
    control.LoadDocument(broken);
  } catch (const Exception& AError) {
    reason = AError.Message();
  }
  EXPECT_EQ(ToUtf8(reason), "Invalid RTF file");
  EXPECT_EQ(Text(control), "Dear Ann");
  EXPECT_EQ(control.DocumentModel()->DocumentSaveOptions()->CurrentFileName(), letter);
  // A template loads the same content but leaves the document unnamed.
  control.CreateNewDocument();
  control.LoadDocumentTemplate(letter, TdxRichEditDocumentFormat::Rtf);
  EXPECT_EQ(Text(control), "Dear Ann");
  EXPECT_TRUE(control.DocumentModel()->DocumentSaveOptions()->CurrentFileName().empty());
  // A stream no reader takes tells its reason to the invalid-format
  // handlers and leaves the document.
  String streamReason;
  control.InnerControlObject()->InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs& AArgs) {
        streamReason = static_cast<const Exception*>(AArgs.Exception())->Message();
      });
  const std::string refused = "{\\rtf1\\ansi \\bin-2 x}";
  MemoryStream refusedStream(std::vector<uint8_t>(refused.begin(), refused.end()));
  control.LoadDocument(refusedStream, TdxRichEditDocumentFormat::Rtf);
  EXPECT_EQ(ToUtf8(streamReason), "Invalid RTF file");
  EXPECT_EQ(Text(control), "Dear Ann");
  MemoryStream stream(std::vector<uint8_t>{'p', 'l', 'a', 'i', 'n'});
  control.LoadDocumentTemplate(stream, TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(Text(control), "plain");
}

// A name without an extension, or ending in a bare dot, is saved with the
// default format's extension in that format; another name in the format its
// extension says. The dot of a folder is no extension.
TEST_F(RichEditControlDocumentsTest, SavingByNameTakesTheDefaultFormatWithoutAnExtension) {
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  LoadRtf(control, "{\\rtf1\\ansi Hello\\par}");
  control.DocumentModel()->DocumentSaveOptions()->SetDefaultFormat(TdxRichEditDocumentFormat::Rtf);
  std::filesystem::create_directories(Folder / "v1.2");
  const struct {
    const char* Given;
    const char* Written;
    const char* Start;
  } cases[] = {
      {"letter", "letter.rtf", "{\\rtf"},         {"bare.", "bare.rtf", "{\\rtf"},
      {"v1.2/inner", "v1.2/inner.rtf", "{\\rtf"}, {"notes.txt", "notes.txt", "\xEF\xBB\xBFHello"},
      {"copy.rtf", "copy.rtf", "{\\rtf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Given);
    control.SaveDocument(Path(c.Given));
    EXPECT_EQ(Read(c.Written).substr(0, std::string(c.Start).size()), c.Start);
    EXPECT_EQ(control.DocumentModel()->DocumentSaveOptions()->CurrentFileName(), Path(c.Written));
  }
  EXPECT_FALSE(std::filesystem::exists(Folder / "letter"));
  EXPECT_THROW(control.SaveDocument(Path("bad") + String(1, u'\0') + u"name"), EArgumentException);
  // The current file takes the next save without a name.
  control.InnerControlObject()->SetText(u"Changed");
  control.SaveDocument();
  EXPECT_EQ(Read("copy.rtf").find("Changed") != std::string::npos, true);
  MemoryStream stream;
  control.SaveDocument(stream, TdxRichEditDocumentFormat::PlainText);
  EXPECT_EQ(std::string(stream.Data().begin(), stream.Data().end()), "\xEF\xBB\xBF"
                                                                     "Changed");
}

// A new document replaces a modified one only when the closing question
// lets it; the question comes with the inner control's sender.
TEST_F(RichEditControlDocumentsTest, ANewDocumentAsksTheClosingQuestion) {
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  LoadRtf(control, "{\\rtf1\\ansi Kept\\par}");
  control.InnerControlObject()->SetModified(true);
  bool answer = false;
  void* sender = nullptr;
  control.OnDocumentClosing().Add([&](void* ASender, bool& ACanClose) {
    sender = ASender;
    ACanClose = answer;
  });
  EXPECT_FALSE(control.CreateNewDocument(true));
  EXPECT_EQ(Text(control), "Kept");
  EXPECT_EQ(sender, SenderOf(control));
  answer = true;
  EXPECT_TRUE(control.CreateNewDocument(true));
  EXPECT_EQ(Text(control), "");
}

// The editing commands of the window run the inner control's.
TEST_F(RichEditControlDocumentsTest, UndoRedoAndTheClipboardCommandsEditTheDocument) {
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  control.activateWindow();
  control.setFocus();
  ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
  QTest::keyClicks(&control, "abc");
  control.FlushPendingTextInput();
  ASSERT_EQ(Text(control), "abc");
  EXPECT_TRUE(control.CanUndo());
  control.SelectAll();
  EXPECT_EQ(control.DocumentModel()->Selection()->Length(), 4);
  control.Cut();
  EXPECT_EQ(Text(control), "");
  control.Undo();
  EXPECT_EQ(Text(control), "abc");
  EXPECT_TRUE(control.CanRedo());
  control.Redo();
  EXPECT_EQ(Text(control), "");
  control.Paste();
  EXPECT_EQ(Text(control), "abc");
  control.SelectAll();
  control.Copy();
  control.DeselectAll();
  EXPECT_EQ(control.DocumentModel()->Selection()->Length(), 0);
  control.Paste();
  EXPECT_EQ(Text(control), "abcabc");
  control.ClearUndo();
  EXPECT_FALSE(control.CanUndo());
}

class IRichEditControlDocumentsService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5B2E7A61-0C3D-4F8E-9A1B-2C3D4E5F6A7B}");
};

class RichEditControlDocumentsService : public InterfacedObject,
                                        public IRichEditControlDocumentsService {};

// Services, the layout unit and where the selection is, read through the
// window; a window without its inner control answers the neutral values.
TEST_F(RichEditControlDocumentsTest, ServicesLayoutUnitAndSelectionQueries) {
  constexpr Guid ServiceId = IRichEditControlDocumentsService::IID;
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  IntfPtr<RichEditControlDocumentsService> service(new RichEditControlDocumentsService);
  IInterface* instance = static_cast<IRichEditControlDocumentsService*>(service.Get());
  control.AddService(ServiceId, instance);
  EXPECT_EQ(control.GetService(ServiceId).Get(), instance);
  control.RemoveService(ServiceId);
  EXPECT_EQ(control.GetService(ServiceId).Get(), nullptr);

  EXPECT_EQ(control.LayoutUnit(), TdxDocumentLayoutUnit::Pixel);
  control.SetLayoutUnit(TdxDocumentLayoutUnit::Document);
  EXPECT_EQ(control.InnerControlObject()->LayoutUnit(), TdxDocumentLayoutUnit::Document);
  EXPECT_EQ(control.ActiveView(), control.InnerControlObject()->ActiveView());

  LoadRtf(control, "{\\rtf1\\ansi{\\header\\pard Head\\par}\\pard Body\\par"
                   "\\trowd\\cellx2000\\pard\\intbl Cell\\cell\\row\\pard After\\par}");
  TdxDocumentModel* model = control.DocumentModel();
  EXPECT_FALSE(control.IsSelectionInTable());
  model->BeginUpdate();
  model->Selection()->SetStart(6);
  model->Selection()->SetEnd(6);
  model->Selection()->SetStartCell(6);
  model->EndUpdate();
  EXPECT_TRUE(control.IsSelectionInTable());
  EXPECT_FALSE(control.IsFloatingObjectSelected());
  EXPECT_FALSE(control.IsSelectionInHeaderOrFooter());
  TdxSection* section = model->Sections()->First();
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  TdxChangeActivePieceTableCommand(&control, header, section, 0).Execute();
  EXPECT_TRUE(control.IsSelectionInHeader());
  EXPECT_TRUE(control.IsSelectionInHeaderOrFooter());
  EXPECT_FALSE(control.IsSelectionInFooter());
  EXPECT_FALSE(control.IsSelectionInTextBox());

  // A window-less server of its own, empty.
  IntfPtr<IdxRichEditDocumentServer> server = control.CreateDocumentServer();
  ASSERT_TRUE(server);
  ASSERT_NE(server->DocumentModel(), nullptr);
  EXPECT_NE(server->DocumentModel(), model);
  EXPECT_EQ(server->DocumentModel()->MainPieceTable()->DocumentEndLogPosition(), 0);

  control.DestroyInnerControl();
  EXPECT_EQ(control.LayoutUnit(), TdxDocumentLayoutUnit::Pixel);
  EXPECT_EQ(control.GetService(ServiceId).Get(), nullptr);
  EXPECT_FALSE(control.IsSelectionInTable());
  EXPECT_TRUE(control.CreateNewDocument(true));
  EXPECT_EQ(control.Document(), nullptr);
}

// Counts the immediate repaints a new or loaded document asks for.
class BackColorCountingControl : public TdxRichEditControlBase {
public:
  int BackColorChanges = 0;

protected:
  void OnBackColorChanged() override {
    ++BackColorChanges;
    TdxRichEditControlBase::OnBackColorChanged();
  }
};

// The window's events come from the UI thread's queue after the operation
// that caused them returned, with the window as their sender; a loaded or
// new document is repainted at once.
TEST_F(RichEditControlDocumentsTest, TheEventsComeWithTheWindowAsTheirSender) {
  BackColorCountingControl control;
  ShowLaidOut(control);
  UIThreadQueue::Instance().ProcessQueue();
  std::vector<std::string> raised;
  auto record = [&](const char* AName) {
    return [&raised, &control, AName](void* ASender, auto&...) {
      EXPECT_EQ(ASender, SenderOf(control)) << AName;
      raised.push_back(AName);
    };
  };
  control.OnDocumentLoaded().Add(record("DocumentLoaded"));
  control.OnEmptyDocumentCreated().Add(record("EmptyDocumentCreated"));
  control.OnContentChanged().Add(record("ContentChanged"));
  control.OnModifiedChanged().Add(record("ModifiedChanged"));
  control.OnSelectionChanged().Add(record("SelectionChanged"));
  control.OnReadOnlyChanged().Add(record("ReadOnlyChanged"));
  control.OnZoomChanged().Add(record("ZoomChanged"));
  control.OnActiveViewChanged().Add(record("ActiveViewChanged"));
  control.OnAfterExport().Add(record("AfterExport"));
  control.OnHyperlinkClick().Add([&](void* ASender, TdxRichEditHyperlinkClickEventArgs& AArgs) {
    EXPECT_EQ(ASender, SenderOf(control));
    raised.push_back("HyperlinkClick");
    // Taken: the link is not followed.
    AArgs.SetHandled(true);
  });
  control.OnCalculateDocumentVariable().Add(
      [&](void* ASender, TdxCalculateDocumentVariableEventArgs& AArgs) {
        EXPECT_EQ(ASender, SenderOf(control));
        raised.push_back("CalculateDocumentVariable");
        AArgs.SetValue(TValue(String(u"from the window")));
        AArgs.SetHandled(true);
      });

  LoadRtf(control, "{\\rtf1\\ansi{\\field{\\*\\fldinst HYPERLINK \"https://example.invalid/\"}"
                   "{\\fldrslt Link}} {\\field{\\*\\fldinst DOCVARIABLE v}{\\fldrslt old}}\\par}");
  EXPECT_EQ(control.BackColorChanges, 1);
  EXPECT_EQ(std::find(raised.begin(), raised.end(), "DocumentLoaded"), raised.end());
  UIThreadQueue::Instance().ProcessQueue();
  EXPECT_NE(std::find(raised.begin(), raised.end(), "DocumentLoaded"), raised.end());

  const struct {
    const char* Event;
    std::function<void()> Action;
  } cases[] = {
      {"EmptyDocumentCreated",
       [&] {
         const int before = control.BackColorChanges;
         control.CreateNewDocument();
         EXPECT_EQ(control.BackColorChanges, before + 1);
       }},
      {"ContentChanged", [&] { control.InnerControlObject()->SetText(u"one two"); }},
      {"SelectionChanged",
       [&] {
         control.DocumentModel()->Selection()->SetStart(3);
         control.DocumentModel()->Selection()->SetEnd(3);
       }},
      {"ModifiedChanged", [&] { control.InnerControlObject()->SetModified(true); }},
      {"ReadOnlyChanged", [&] { control.InnerControlObject()->SetReadOnly(true); }},
      {"ZoomChanged", [&] { control.ActiveView()->SetZoomFactor(2); }},
      {"ActiveViewChanged",
       [&] { control.InnerControlObject()->SetActiveViewType(TdxRichEditViewType::Draft); }},
      {"AfterExport",
       [&] {
         MemoryStream stream;
         control.SaveDocument(stream, TdxRichEditDocumentFormat::PlainText);
       }},
      {"CalculateDocumentVariable",
       [&] {
         TdxCalculateDocumentVariableEventArgs args(u"v", nullptr);
         control.InnerControlObject()->RaiseCalculateDocumentVariable(args);
         EXPECT_TRUE(args.Handled());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Event);
    raised.clear();
    c.Action();
    UIThreadQueue::Instance().ProcessQueue();
    EXPECT_NE(std::find(raised.begin(), raised.end(), c.Event), raised.end());
  }
}

// The hyperlink click the inner control raises reaches the window's
// handler, whose answer stops the link from being followed.
TEST_F(RichEditControlDocumentsTest, AHyperlinkClickReachesTheWindowsHandler) {
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  LoadRtf(control, "{\\rtf1\\ansi{\\field{\\*\\fldinst HYPERLINK \"https://example.invalid/\"}"
                   "{\\fldrslt Link}}\\par}");
  void* sender = nullptr;
  control.OnHyperlinkClick().Add([&](void* ASender, TdxRichEditHyperlinkClickEventArgs& AArgs) {
    sender = ASender;
    AArgs.SetHandled(true);
  });
  TdxPieceTable* table = control.DocumentModel()->MainPieceTable();
  ASSERT_GT(table->Fields()->Count(), 0);
  EXPECT_TRUE(control.InnerControlObject()->OnHyperlinkClick(table->Fields()->GetItem(0), false));
  EXPECT_EQ(sender, SenderOf(control));
}

// Without the caret in read-only documents, making the document read-only
// takes the caret away at once, and making it editable again brings it back;
// so does the switch of the caret in read-only documents.
TEST_F(RichEditControlDocumentsTest, ReadOnlyTakesTheCaretAwayWhenItMayNotShow) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    control.SetShowCaretInReadOnly(false);
    LoadRtf(control, LettersRtf());
    ShowLaidOut(control);
    control.activateWindow();
    control.setFocus();
    ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
    ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
    control.InnerControlObject()->SetReadOnly(true);
    EXPECT_TRUE(control.CaretBlinker()->IsHidden());
    EXPECT_FALSE(control.CaretBlinker()->CaretTimer()->Enabled());
    // No blink brings it back.
    clock.Advance(5000);
    EXPECT_TRUE(control.CaretBlinker()->IsHidden());
    control.InnerControlObject()->SetReadOnly(false);
    EXPECT_FALSE(control.CaretBlinker()->IsHidden());
    EXPECT_TRUE(control.CaretBlinker()->CaretTimer()->Enabled());
    // Allowing and forbidding the caret in a read-only document shows and
    // hides it at once too.
    control.InnerControlObject()->SetReadOnly(true);
    control.SetShowCaretInReadOnly(true);
    EXPECT_FALSE(control.CaretBlinker()->IsHidden());
    control.SetShowCaretInReadOnly(false);
    EXPECT_TRUE(control.CaretBlinker()->IsHidden());
    EXPECT_FALSE(control.CaretBlinker()->CaretTimer()->Enabled());
  }
  Clock::SetInstance(nullptr);
}

// A new colour of the view reaches the screen without another request.
TEST_F(RichEditControlDocumentsTest, ANewViewColourReachesTheScreenAtOnce) {
  TdxRichEditControlBase control;
  control.InnerControlObject()->SetActiveViewType(TdxRichEditViewType::Simple);
  ShowLaidOut(control);
  // The middle of an empty simple view shows the page's colour.
  auto shown = [&] {
    const QImage screen = control.screen()->grabWindow(control.winId()).toImage();
    return screen.pixel(control.width() / 2, control.height() / 2) & 0xFFFFFF;
  };
  ASSERT_NE(shown(), 0xC03030u);
  control.ActiveView()->SetBackColor(0xFFC03030);
  EXPECT_TRUE(WaitFor([&] { return shown() == 0xC03030u; })) << std::hex << shown();
}

// Turning a scroll bar or a ruler on or off arranges the window again at
// once, or after the batch the change was made in.
TEST_F(RichEditControlDocumentsTest, TurningABarOrARulerOnOrOffArrangesTheWindow) {
  TdxRichEditControl control;
  control.resize(500, 400);
  LoadRtf(control, LettersRtf(3));
  ShowLaidOut(control);
  ASSERT_TRUE(control.VerticalScrollBarControl()->isVisible());
  ASSERT_TRUE(control.HorizontalRuler()->isVisible());
  TdxRichEditControlOptions* options = control.Options();
  const struct {
    const char* Change;
    std::function<void()> Apply;
    std::function<bool()> Arranged;
  } cases[] = {
      {"vertical bar hidden",
       [&] { options->VerticalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Hidden); },
       [&] {
         return !control.VerticalScrollBarControl()->isVisible() &&
                control.ViewPixelArea().Right == control.width();
       }},
      {"horizontal ruler hidden",
       [&] { options->HorizontalRuler()->SetVisibility(TdxRichEditRulerVisibility::Hidden); },
       [&] { return !control.HorizontalRuler()->isVisible() && control.ViewPixelArea().Top == 0; }},
      {"horizontal ruler shown",
       [&] { options->HorizontalRuler()->SetVisibility(TdxRichEditRulerVisibility::Visible); },
       [&] {
         return control.HorizontalRuler()->isVisible() &&
                control.ViewPixelArea().Top == control.HorizontalRuler()->height();
       }},
      {"vertical bar shown",
       [&] { options->VerticalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Auto); },
       [&] {
         return control.VerticalScrollBarControl()->isVisible() &&
                control.ViewPixelArea().Right == control.VerticalScrollBarControl()->x();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Change);
    c.Apply();
    EXPECT_TRUE(c.Arranged());
  }
  // Inside a batch the window is arranged once the batch ends.
  control.BeginUpdate();
  options->HorizontalRuler()->SetVisibility(TdxRichEditRulerVisibility::Hidden);
  EXPECT_TRUE(control.HorizontalRuler()->isVisible());
  control.EndUpdate();
  EXPECT_FALSE(control.HorizontalRuler()->isVisible());
  EXPECT_EQ(control.ViewPixelArea().Top, 0);
}

// UI work asked for before the window is shown, or after it lost its
// window to a new parent, runs once it is shown (again), in the order asked.
TEST_F(RichEditControlDocumentsTest, UIWorkWithoutAWindowRunsInOrderOnceItIsShown) {
  QWidget host;
  host.resize(400, 300);
  TdxRichEditControlBase control;
  std::vector<int> ran;
  control.UpdateUIAsync([&] { ran.push_back(1); });
  control.UpdateUIAsync([&] { ran.push_back(2); });
  QTest::qWait(20);
  EXPECT_TRUE(ran.empty());
  ShowLaidOut(control);
  EXPECT_TRUE(WaitFor([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // Shown, the work runs from the UI thread's queue.
  control.UpdateUIAsync([&] { ran.push_back(3); });
  EXPECT_EQ(ran.size(), 2u);
  EXPECT_TRUE(WaitFor([&] { return ran.size() == 3; }));

  control.setParent(&host);
  control.UpdateUIAsync([&] { ran.push_back(4); });
  control.UpdateUIAsync([&] { ran.push_back(5); });
  QTest::qWait(20);
  EXPECT_EQ(ran.size(), 3u);
  host.show();
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_TRUE(WaitFor([&] { return ran.size() == 5; }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
  control.setParent(nullptr);
}

} // namespace
} // namespace zendrel::test
