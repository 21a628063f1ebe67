// Paste through the process's clipboard, kept in memory here (copying needs
// the writers, which the window's tests have).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/commands/ClipboardCommands.h"
#include "engine/commands/Commands.h"
#include "engine/control/mouse/DragAndDropDataObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/StringUtils.h"
#include "platform/desktop/Clipboard.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

// Pastes, copies, cuts and drops through the editor's commands and compares the text, the undo
// history and the clipboard afterwards. ClipboardFixture installs its own clipboard as the system
// one for as long as it lives, fills the document and empties the history. A test then puts one or
// more formats on the clipboard, sets the selection and runs a command; when several formats are
// there, the text shows which one was taken. Readers and writers are registered by the tests that
// need them, for the whole process and not per fixture.
struct ClipboardFixture {
  explicit ClipboardFixture(const std::u16string& AText) {
    // The system clipboard is one slot for the process and now points at this fixture's member, so
    // only one fixture may be alive at a time.
    SetSystemClipboard(&Memory);
    Model()->BeginUpdate();
    FillCommandTableFixture(Model(), AText);
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  // Runs before Memory is destroyed, so the slot does not keep a pointer to a clipboard that is
  // gone.
  ~ClipboardFixture() { SetSystemClipboard(nullptr); }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  void Run(TdxRichEditCommandId AId) { Control.Control->CreateCommand(AId)->Execute(); }
  std::u16string Text() const { return CommandTableText(Model()); }
  void Put(const String& AFormat, const String& AText) {
    Memory.Open();
    // Leaves AFormat as the one format held. A test that wants several side by side has to write
    // them itself between one Open and Close, as a second Put would drop the first.
    Memory.Clear();
    Memory.SetText(AFormat, AText);
    Memory.Close();
  }

  // Declared before Control, so it is destroyed after the control that works with it.
  MemoryClipboard Memory;
  HeadlessControl Control;
};

TEST(ClipboardCommandsTest, PasteOverASelectionIsOneUndoStep) {
  ClipboardFixture f(u"abc def");
  f.Put(ClipboardFormat::UnicodeText, u"abc");
  f.Select(4, 7);
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"abc abc");
  // The paste takes the place of positions 4 to 6, so the caret stands at 7.
  EXPECT_EQ(f.Model()->Selection()->End(), 7) << "the caret after the pasted text";
  // A single undo has to remove the pasted text and bring back the selected text it replaced.
  f.Control.Control->Undo();
  EXPECT_EQ(f.Text(), u"abc def");
}

TEST(ClipboardCommandsTest, CopyAndPasteAreOfferedOnlyWithSomethingToTake) {
  ClipboardFixture f(u"abc");
  f.Put(ClipboardFormat::UnicodeText, u"");
  // Put has left a text format with nothing in it; this clears that as well, so the clipboard
  // holds no format at all.
  f.Memory.Open();
  f.Memory.Clear();
  f.Memory.Close();
  f.Select(1, 1);
  auto copy = f.Control.Control->CreateCommand(TdxRichEditCommandId::CopySelection);
  auto paste = f.Control.Control->CreateCommand(TdxRichEditCommandId::PasteSelection);
  // One state object serves both commands. UpdateUIState writes it anew, so each check has to
  // follow its own update.
  auto state = copy->CreateDefaultCommandUIState();
  copy->UpdateUIState(state.get());
  EXPECT_FALSE(state->Enabled()) << "nothing selected";
  paste->UpdateUIState(state.get());
  EXPECT_FALSE(state->Enabled()) << "an empty clipboard";
  f.Put(ClipboardFormat::UnicodeText, u"x");
  paste->UpdateUIState(state.get());
  EXPECT_TRUE(state->Enabled());
}

// Regression: plain text from another program pasted its NUL and what
// followed it.
TEST(ClipboardCommandsTest, PlainTextEndsAtItsFirstNul) {
  ClipboardFixture f(u"ab");
  // The length is given because a string built from the literal alone would end at the NUL, and
  // the test would have nothing to cut.
  f.Put(ClipboardFormat::UnicodeText, String(u"xy\0zz", 5));
  f.Select(1, 1);
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"axyb");
  EXPECT_EQ(TdxPasteSource::DecodeText(ClipboardFormat::UnicodeText, {'q', 0, 'r'}), u"q");
  // RTF goes through whole: the braces come back as they were.
  EXPECT_EQ(TdxPasteSource::DecodeText(ClipboardFormat::Rtf, {'{', '}'}), u"{}");
}

// RTF that does not read gives way to the plain text beside it.
TEST(ClipboardCommandsTest, AFormatThatDoesNotPasteGivesWayToTheNext) {
  ClipboardFixture f(u"ab");
  // Both formats go in under one Open, since Put would clear the RTF when it added the text.
  f.Memory.Open();
  f.Memory.Clear();
  f.Memory.SetData(ClipboardFormat::Rtf, {'n', 'o', 't', ' ', 'r', 't', 'f'});
  f.Memory.SetText(ClipboardFormat::UnicodeText, u"plain");
  f.Memory.Close();
  f.Select(2, 2);
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"abplain");
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// A recording HTML paste, as the HTML reader will register one.
class RecordingHtmlPaste : public TdxPasteContentCommandBase {
  ZENDREL_COMMAND_CLASS(RecordingHtmlPaste, None, PasteRtfText, u"")

public:
  RecordingHtmlPaste(IdxRichEditControl* AControl, std::vector<std::string>* ALog)
      : TdxPasteContentCommandBase(AControl), FLog(ALog) {}
  TdxRichEditDocumentFormat GetFormat() const override { return TdxRichEditDocumentFormat::Html; }
  bool IsDataAvailable() override { return PasteSource()->ContainsData(ClipboardFormat::Html); }

protected:
  // Notes the call and leaves the document alone. Unchanged text together with "html" in the log
  // therefore shows that this command took the paste and RTF was not pasted after it.
  void ChangeModel() override { FLog->push_back("html"); }

private:
  // Not owned: the log has to outlive the commands that write to it.
  std::vector<std::string>* FLog;
};

TEST(ClipboardCommandsTest, HtmlGoesFirstOnlyForBrowsersAndSpreadsheetsAndOnceRegistered) {
  RegisterRtfFormat();
  std::vector<std::string> log;
  // RTF and HTML are on the clipboard in each case. "xyab" means the RTF was pasted; "ab" with
  // "html" logged means the HTML command ran. The marker format tells where the copy came from,
  // and without a registered HTML paste even a browser's marker leads to RTF.
  const struct {
    const char* Name;
    const char16_t* Marker;
    bool Registered;
    const char* Html;
    const char16_t* Text;
  } cases[] = {
      {"RTF before HTML", nullptr, true, "", u"xyab"},
      {"a browser's copy", ClipboardFormat::MsSourceUrl, true, "html", u"ab"},
      {"a spreadsheet's copy", ClipboardFormat::XmlSpreadsheet, true, "html", u"ab"},
      {"no HTML paste yet", ClipboardFormat::MsSourceUrl, false, "", u"xyab"},
  };
  for (const auto& c : cases) {
    log.clear();
    // An empty factory stands for no HTML paste; it also replaces the one an earlier case has set.
    SetPasteHtmlTextCommandClass(
        c.Registered ? TdxPasteHtmlTextCommandFactory([&](IdxRichEditControl* AControl) {
          return std::unique_ptr<TdxPasteContentCommandBase>(
              new RecordingHtmlPaste(AControl, &log));
        })
                     : TdxPasteHtmlTextCommandFactory());
    ClipboardFixture f(u"ab");
    f.Memory.Open();
    f.Memory.Clear();
    f.Memory.SetData(ClipboardFormat::Rtf, {'{', '\\', 'r', 't', 'f', '1', ' ', 'x', 'y', '}'});
    f.Memory.SetData(ClipboardFormat::Html, {'<', 'b', '>'});
    if (c.Marker)
      f.Memory.SetData(c.Marker, {'1'});
    f.Memory.Close();
    f.Select(0, 0);
    f.Run(TdxRichEditCommandId::PasteSelection);
    EXPECT_EQ(log.empty() ? "" : log.front(), std::string(c.Html)) << c.Name;
    EXPECT_EQ(f.Text(), c.Text) << c.Name;
  }
  // The factory refers to the local log, so it is taken out before the test returns; a later paste
  // in this process would otherwise write to a log that is gone.
  SetPasteHtmlTextCommandClass(nullptr);
}

TEST(ClipboardCommandsTest, TheRegisteredHtmlReaderPastesABrowsersCopyInOneUndoStep) {
  RegisterRtfFormat();
  RegisterHtmlFormat();
  EXPECT_EQ(TdxPasteHtmlTextCommand::GetMenuCaption(), u"HTML Format");
  ClipboardFixture f(u"ab");
  f.Memory.Open();
  f.Memory.Clear();
  // The RTF holds R and the HTML holds H, so the letter that arrives tells which of the two was
  // read.
  f.Memory.SetData(ClipboardFormat::Rtf, {'{', '\\', 'r', 't', 'f', '1', ' ', 'R', '}'});
  const std::string html = "<html><body><b>H</b></body></html>";
  f.Memory.SetData(ClipboardFormat::Html, std::vector<uint8_t>(html.begin(), html.end()));
  f.Memory.SetData(ClipboardFormat::MsSourceUrl, {'1'});
  f.Memory.Close();
  f.Select(1, 1);
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"aHb");
  f.Control.Control->Undo();
  EXPECT_EQ(f.Text(), u"ab");
  UnregisterHtmlFormat();
  // Without the reader the browser's copy pastes as RTF.
  f.Select(1, 1);
  // The clipboard still holds the same three formats, so the different result comes from the
  // missing reader alone.
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"aRb");
}

TEST(ClipboardCommandsTest, APlainTextFormatOffersOnlyThePlainTextPaste) {
  RegisterRtfFormat();
  ClipboardFixture f(u"ab");
  f.Memory.Open();
  f.Memory.Clear();
  f.Memory.SetData(ClipboardFormat::Rtf, {'{', '\\', 'r', 't', 'f', '1', ' ', 'R', '}'});
  f.Memory.SetText(ClipboardFormat::UnicodeText, u"t");
  // A third format beside RTF and text, so the list below shows that the picture paste is left out
  // too.
  f.Memory.SetData(ClipboardFormat::Bitmap,
                   Bitmap::CreateOpaque(2, 2, 0)->Encode(ImageEncoding::Png));
  f.Memory.Close();
  TdxPasteSelectionCoreCommand core(&f.Control.Owner, new TdxClipboardPasteSource);
  core.SetFormat(TdxRichEditDocumentFormat::PlainText);
  // Asserted because the next line reads the first command of the list.
  ASSERT_EQ(core.Commands().Count(), 1);
  EXPECT_TRUE(dynamic_cast<TdxPastePlainTextCommand*>(core.Commands()[0]));
  TdxPasteSelectionCommand paste(&f.Control.Owner);
  paste.SetFormat(TdxRichEditDocumentFormat::PlainText);
  f.Select(0, 0);
  // The outer command has to hand its format on: "t" in front of "ab" gives "tab", where the RTF
  // would have given "Rab".
  paste.Execute();
  EXPECT_EQ(f.Text(), u"tab");
}

TEST(ClipboardCommandsTest, APictureShrinksToTheColumnAndASmallOneStaysWhole) {
  ClipboardFixture f(u"ab");
  f.Select(1, 1);
  // Not executed; it is used to ask for the column the caret stands in.
  TdxPasteImageCommand probe(&f.Control.Owner);
  const TRect column = probe.GetCaretColumnBounds();
  ASSERT_LT(column.Width(), 100000) << "the caret stands in a column";
  // The bitmaps below are sized in pixels, so the column's width is converted from layout units,
  // at 96 per inch.
  const auto columnPixels =
      static_cast<int32_t>(f.Model()->LayoutUnitConverter()->LayoutUnitsToPixelsF(
          static_cast<float>(column.Width()), 96));
  // The first picture is a little over twice the column's width. For a column of 600 pixels it is
  // 1200 + 6 + 1 = 1207 wide, and 600 * 100 / 1207 is 49.7, cut to 49; exactly twice the width
  // would give 50. The second, 20 pixels wide, fits and is not enlarged.
  const struct {
    int32_t Width;
    int32_t Scale;
  } cases[] = {{2 * columnPixels + columnPixels / 100 + 1, 49}, {20, 100}};
  for (const auto& c : cases) {
    f.Put(ClipboardFormat::UnicodeText, u"");
    f.Memory.Open();
    f.Memory.Clear();
    f.Memory.SetData(ClipboardFormat::Bitmap,
                     Bitmap::CreateOpaque(c.Width, 8, 0x336699)->Encode(ImageEncoding::Png));
    f.Memory.Close();
    f.Select(1, 1);
    f.Run(TdxRichEditCommandId::PasteSelection);
    // The paste at position 1 splits "ab" into a run for each letter, with the picture as run 1
    // between them.
    auto* picture =
        dynamic_cast<TdxInlinePictureRun*>(f.Model()->MainPieceTable()->Runs()->GetItem(1));
    ASSERT_TRUE(picture) << c.Width;
    EXPECT_EQ(picture->ScaleX(), c.Scale) << c.Width;
    EXPECT_EQ(picture->ScaleY(), c.Scale) << c.Width;
    // Takes the picture out again, so the next case starts from "ab" and finds its own picture at
    // the same index.
    f.Control.Control->Undo();
  }
  // Bytes that are no picture paste nothing.
  f.Memory.Open();
  f.Memory.Clear();
  f.Memory.SetData(ClipboardFormat::Bitmap, {0x89, 'P', 'N', 'G', 0, 1});
  f.Memory.Close();
  f.Run(TdxRichEditCommandId::PasteSelection);
  EXPECT_EQ(f.Text(), u"ab");
}

// Guards against a paste at a paragraph's start leaving that paragraph's boxes
// over runs that had moved on ("An internal error occurred" at the next caret).
TEST(ClipboardCommandsTest, APasteAtAParagraphStartIsLaidOutAgain) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  // The three positions are the paragraph starts of "ab|cd|ef", where each "|" takes one position:
  // 0, 3 and 6. The pasted text is the b copied from position 1.
  const struct {
    int32_t At;
    const char16_t* Text;
  } cases[] = {{0, u"bab|cd|ef"}, {3, u"ab|bcd|ef"}, {6, u"ab|cd|bef"}};
  for (const auto& c : cases) {
    ClipboardFixture f(u"ab|cd|ef");
    // Puts the caret at each position, the document's end included, and runs a command that needs
    // the layout there. The end is read again on each pass, so the walk after the paste also
    // covers the position it added.
    auto visitEveryPosition = [&] {
      for (int32_t p = 0; p <= f.Model()->MainPieceTable()->DocumentEndLogPosition(); ++p) {
        f.Select(p, p);
        TdxEnsureCaretVisibleHorizontallyCommand(&f.Control.Owner).Execute();
      }
    };
    // Walks once before the paste so that a layout already exists; the paste then has to bring
    // existing boxes up to date, not have them built for the first time.
    visitEveryPosition();
    f.Select(1, 2);
    f.Run(TdxRichEditCommandId::CopySelection);
    f.Select(c.At, c.At);
    f.Run(TdxRichEditCommandId::PasteSelection);
    EXPECT_EQ(f.Text(), c.Text);
    EXPECT_NO_THROW(visitEveryPosition()) << c.At;
  }
}

// A table pasted at a cell's start nests in that cell, and the cells
// manager knows both cells of the paragraph, each at its own level; guards
// against the undo's layout update reading the emptied table (a crash).
TEST(ClipboardCommandsTest, ATablePastedIntoACellNestsThere) {
  RegisterRtfFormat();
  ClipboardFixture f(u"one|two");
  TdxPieceTable* main = f.Model()->MainPieceTable();
  f.Model()->BeginUpdate();
  // The table goes in at the start of the second paragraph, position 4, as one row of two cells.
  main->InsertTable(main->Paragraphs()->GetItem(1)->LogPosition(), 1, 2);
  f.Model()->EndUpdate();
  f.Model()->History()->Clear();
  TdxTableCell* outer = main->Tables()->GetTable(0)->Rows().GetItem(0)->Cells().GetItem(0);
  const std::string rtf = "{\\rtf1\\trowd\\cellx336\\pard\\intbl a\\cell\\row}";
  f.Memory.Open();
  f.Memory.Clear();
  f.Memory.SetData(ClipboardFormat::Rtf, ClipboardBytes(rtf.begin(), rtf.end()));
  f.Memory.Close();
  // "one" and its mark take positions 0 to 3, so 4 is the start of the first cell.
  f.Select(4, 4);
  f.Run(TdxRichEditCommandId::PasteSelection);
  ASSERT_EQ(main->Tables()->Count(), 2);
  TdxTable* inner = main->Tables()->GetTable(1);
  EXPECT_EQ(inner->NestedLevel(), 1);
  EXPECT_EQ(inner->ParentCell(), outer);
  EXPECT_EQ(outer->StartParagraphIndex(), 1);
  // The outer cell still begins at paragraph 1, now the nested cell's paragraph, and keeps a
  // paragraph of its own after the nested table, so it ends at 2.
  EXPECT_EQ(outer->EndParagraphIndex(), 2);
  TdxTableCellsManager* cells = main->TableCellsManager();
  // Paragraph 1 lies in two cells at once: level 0 asks for the outer one and level 1 for the
  // nested one.
  EXPECT_EQ(cells->GetCellByNestingLevel(1, 0), outer);
  EXPECT_EQ(cells->GetCellByNestingLevel(1, 1), inner->Rows().GetItem(0)->Cells().GetItem(0));
  f.Control.Control->Undo();
  EXPECT_EQ(main->Tables()->Count(), 1);
  // With the nested table gone, the lookup for the same paragraph has to lead to the outer cell
  // again.
  EXPECT_EQ(cells->GetCellByNestingLevel(1, 0), outer);
}

TEST(ClipboardCommandsTest, CutCopiesThenDeletesAndWantsASelection) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  ClipboardFixture f(u"abc def");
  // Builds a new command and a new state on each call, so no answer is left over from an earlier
  // selection.
  auto enabled = [&](TdxRichEditCommandId AId) {
    auto command = f.Control.Control->CreateCommand(AId);
    auto state = command->CreateDefaultCommandUIState();
    command->UpdateUIState(state.get());
    return state->Enabled();
  };
  f.Select(2, 2);
  EXPECT_FALSE(enabled(TdxRichEditCommandId::CutSelection));
  EXPECT_FALSE(enabled(TdxRichEditCommandId::CopySelection));
  f.Select(4, 7);
  EXPECT_TRUE(enabled(TdxRichEditCommandId::CutSelection));
  f.Run(TdxRichEditCommandId::CutSelection);
  EXPECT_EQ(f.Text(), u"abc ");
  // The text has to reach the clipboard before the delete; in the other order there would be
  // nothing left to copy.
  EXPECT_EQ(f.Memory.GetText(ClipboardFormat::UnicodeText), u"def");
  f.Control.Control->Undo();
  EXPECT_EQ(f.Text(), u"abc def") << "one undo step";
  f.Model()->BehaviorOptions()->SetCut(TdxDocumentCapability::Disabled);
  EXPECT_FALSE(enabled(TdxRichEditCommandId::CutSelection));
}

TEST(ClipboardCommandsTest, ADropPastesTheDataObjectsText) {
  ClipboardFixture f(u"ab");
  // The test keeps its own reference, so the object is there for as long as the command uses it.
  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  data->SetText(ClipboardFormat::UnicodeText, u"hello");
  f.Select(1, 1);
  TdxPasteDataObjectCoreCommand command(&f.Control.Owner, data.Get());
  EXPECT_EQ(command.DataObject(), data.Get());
  command.Execute();
  EXPECT_EQ(f.Text(), u"ahellob");
  // Nothing was put on this clipboard before, so a text format found here would have come from the
  // drop.
  EXPECT_EQ(f.Memory.ContainsData(ClipboardFormat::UnicodeText), false)
      << "a drop leaves the clipboard alone";
}

// Regression: a file list with a line that is not UTF-8 (another program
// may put any bytes there) raised out of the paste commands' state update.
TEST(ClipboardCommandsTest, ADroppedFileListSkipsALineThatIsNotUtf8) {
  // The process id keeps test runs that go on at the same time from sharing the file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("zendrel-dropped-" + std::to_string(getpid()) + ".txt");
  { std::ofstream(file) << "text"; }
  const std::string uri = "file://" + file.string();
  // A comment, a path with a byte that cannot stand alone in UTF-8, and a good path. The literal
  // is split after \x95 because a hex escape takes in all the hex digits that follow it, and b is
  // one.
  const std::string list = "# a comment\r\nfile:///tmp/a\x95"
                           "b.png\r\n" +
                           uri + "\r\n";
  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  data->SetData(ClipboardFormat::FileDrop, std::vector<uint8_t>(list.begin(), list.end()));
  IntfPtr<TdxDataObjectPasteSource> source(new TdxDataObjectPasteSource(data.Get()));
  EXPECT_EQ(GetDroppedFileNames(source.Get()), std::vector<String>{FromUtf8(file.string())});
  std::filesystem::remove(file);
}

} // namespace
} // namespace zendrel::test
