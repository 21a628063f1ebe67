// Seeded random runs of the editing commands (typing, overtype, Enter,
// line breaks, Delete, Backspace and their word forms, Tab, the table
// selections, row and column insertion, row deletion, merge and split, Cut,
// Copy, Paste and drag move and copy) on a document with a table, a field
// and a picture; then also wide selections, bold and italic, lists, section
// breaks, heading styles, pastes of RTF and HTML, fields, undo and redo in
// between, and the caret moving into headers, footers and text boxes, on a
// document that has all of those and merged and nested tables, a bookmark
// and a footnote. The model keeps its invariants in every part after every
// command, undoing everything gives the start back and redoing it the end,
// and the end saved as RTF and DOCX reads back with its text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/commands/DragDropCommands.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/OfficeImage.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/desktop/Clipboard.h"
#include "platform/io/UrlOpener.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// What must hold in one piece table; empty when all does.
std::string EditingRandomRunBroken(TdxPieceTable* APieceTable) {
  TdxSimpleParagraphCollection* paragraphs = APieceTable->Paragraphs();
  int32_t expected = 0;
  int32_t nextRun = 0;
  for (int32_t i = 0; i < paragraphs->Count(); ++i) {
    TdxSimpleParagraph* paragraph = paragraphs->GetItem(i);
    if (paragraph->LogPosition() != expected || paragraph->Length() < 1)
      return "paragraph " + std::to_string(i) + " out of place";
    if (paragraph->FirstRunIndex() != nextRun || paragraph->LastRunIndex() < nextRun)
      return "paragraph " + std::to_string(i) + " does not own the runs after the previous one";
    int32_t length = 0;
    for (int32_t r = paragraph->FirstRunIndex(); r <= paragraph->LastRunIndex(); ++r) {
      length += APieceTable->Runs()->GetItem(r)->Length();
      if (APieceTable->Runs()->GetItem(r)->Paragraph() != paragraph)
        return "run " + std::to_string(r) + " names another paragraph than " + std::to_string(i);
    }
    if (length != paragraph->Length())
      return "the runs of paragraph " + std::to_string(i) + " do not make its length";
    if (!dynamic_cast<TdxParagraphRun*>(APieceTable->Runs()->GetItem(paragraph->LastRunIndex())))
      return "paragraph " + std::to_string(i) + " does not end with its mark";
    nextRun = paragraph->LastRunIndex() + 1;
    expected = paragraph->EndLogPosition() + 1;
  }
  if (nextRun != APieceTable->Runs()->Count())
    return "runs after the last paragraph";
  if (expected != APieceTable->DocumentEndLogPosition() + 1)
    return "the last paragraph does not end the text";
  TdxTableCellsManager* cells = APieceTable->TableCellsManager();
  if (cells->GetCellByParagraphIndex(paragraphs->Count() - 1))
    return "the last paragraph in a table";
  for (int32_t t = 0; t < APieceTable->Tables()->Count(); ++t) {
    TdxTable* table = APieceTable->Tables()->GetTable(t);
    int32_t next = -1;
    if (table->Rows().Count() == 0)
      return "a table without rows";
    for (int32_t r = 0; r < table->Rows().Count(); ++r) {
      TdxTableRow* row = table->Rows().GetItem(r);
      if (row->Cells().Count() == 0)
        return "an empty row";
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        TdxTableCell* cell = row->Cells().GetItem(c);
        if (cell->StartParagraphIndex() < 0 ||
            cell->EndParagraphIndex() < cell->StartParagraphIndex() ||
            cell->EndParagraphIndex() >= paragraphs->Count())
          return "a cell outside the paragraphs";
        if (next >= 0 && cell->StartParagraphIndex() != next)
          return "a gap or an overlap between cells of table " + std::to_string(t);
        next = cell->EndParagraphIndex() + 1;
        // A table pasted into a cell nests: the manager answers by level.
        for (int32_t p = cell->StartParagraphIndex(); p <= cell->EndParagraphIndex(); ++p)
          if (cells->GetCellByNestingLevel(p, table->NestedLevel()) != cell)
            return "paragraph " + std::to_string(p) + " of a cell the cells manager does not know";
      }
    }
  }
  TdxFieldCollectionBase* fields = APieceTable->Fields();
  for (int32_t f = 0; f < fields->Count(); ++f) {
    TdxField* field = fields->GetItem(f);
    if (field->Code().Start() > field->Code().End() ||
        field->Code().End() >= field->Result().Start() + 1 ||
        field->Result().End() >= APieceTable->Runs()->Count())
      return "a field's runs out of order";
    if (f > 0 && fields->GetItem(f - 1)->LastRunIndex() >= field->LastRunIndex())
      return "the fields out of order";
  }
  const TdxDocumentIntervalCollection& bookmarks = *APieceTable->Bookmarks();
  for (int32_t b = 0; b < bookmarks.Count(); ++b) {
    const TdxDocumentInterval* bookmark = bookmarks.GetItem(b);
    if (bookmark->Start() < 0 || bookmark->End() < bookmark->Start() ||
        bookmark->End() > APieceTable->DocumentEndLogPosition())
      return "a bookmark outside the text";
  }
  return {};
}

// What must hold between any two commands, in every piece table still in
// the document; empty when all does.
std::string EditingRandomRunBroken(TdxDocumentModel* AModel) {
  TdxPieceTable* main = AModel->MainPieceTable();
  for (TdxCustomPieceTable* pieceTable : AModel->GetPieceTables(false)) {
    auto table = dynamic_cast<TdxPieceTable*>(pieceTable);
    const std::string broken = table ? EditingRandomRunBroken(table) : std::string();
    if (!broken.empty())
      return (table == main ? "main text: " : "other text: ") + broken;
  }
  int32_t next = 0;
  for (TdxCustomSection* section : *AModel->Sections()) {
    if (section->FirstParagraphIndex() != next ||
        section->LastParagraphIndex() < section->FirstParagraphIndex())
      return "a section out of place";
    next = section->LastParagraphIndex() + 1;
    if (next < main->Paragraphs()->Count() &&
        !dynamic_cast<TdxSectionRun*>(
            main->Runs()->GetItem(main->Paragraphs()->GetItem(next - 1)->LastRunIndex())))
      return "a section that does not end with its mark";
    if (main->TableCellsManager()->GetCellByParagraphIndex(next - 1))
      return "a section mark in a table cell";
  }
  if (next != main->Paragraphs()->Count())
    return "the sections do not cover the text";
  TdxSelection* selection = AModel->Selection();
  if (selection->NormalizedStart() < 0 ||
      selection->NormalizedEnd() > AModel->ActivePieceTable()->DocumentEndLogPosition() + 1)
    return "the selection outside the text";
  return {};
}

// The dump without the active part and the selection, which undo does not
// have to restore, and without the parts no text refers to (a copied text
// box's text is kept after its copy is undone, for the redo).
std::string EditingRandomRunDump(TdxDocumentModel* AModel) {
  std::string dump = DumpDocumentModel(*AModel, false, false);
  const size_t active = dump.find("active:");
  return active == std::string::npos ? dump : dump.substr(0, active);
}

// The process's clipboard in memory for one run, and an address opener
// that opens nothing (Enter in a hyperlink follows it).
struct EditingRandomRunClipboard {
  EditingRandomRunClipboard() {
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterHtmlFormat();
    RegisterDocxFormat();
    SetSystemClipboard(&Memory);
    SetUrlOpenerHandlers({[](const String&) { return true; }, [](const String&) { return false; },
                          [](const String&) {}});
  }
  ~EditingRandomRunClipboard() {
    SetUrlOpenerHandlers({});
    SetSystemClipboard(nullptr);
    UnregisterHtmlFormat();
  }
  // What another program copied, put where a paste finds it.
  void Put(const char16_t* AFormat, const std::string& AData) {
    Memory.Open();
    Memory.Clear();
    Memory.SetData(AFormat, ClipboardBytes(AData.begin(), AData.end()));
    if (AFormat == ClipboardFormat::Html)
      Memory.SetData(ClipboardFormat::MsSourceUrl, {'1'});
    Memory.Close();
  }
  MemoryClipboard Memory;
};

// The small document of the first runs: a table, a field and a picture.
void EditingRandomRunSmallDocument(TdxDocumentModel* AModel) {
  TdxPieceTable* main = AModel->MainPieceTable();
  test::FillCommandTableFixture(AModel, u"one two three|four five|six seven eight|nine");
  main->InsertTable(main->Paragraphs()->GetItem(2)->LogPosition(), 2, 3);
  main->CreateFieldWithResult(4, 7, 2, false);
  auto image = std::make_unique<TdxOfficeImage>(
      TdxOfficeImageFormat::Png,
      std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'});
  main->InsertInlinePicture(1, image, 100, 100, false);
}

// A document with what users meet: headers and footers (a PAGE field in
// one), a bulleted and a numbered list, a hyperlink, a bookmark, a
// footnote, a picture, a text box, a table with merged cells, a nested
// table and a second section.
const char EditingRandomRunRichRtf[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1"
    "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid1}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
    "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid2}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid2\\listoverridecount0\\ls2}}"
    "\\titlepg{\\header \\pard Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
    "{\\footer \\pard Footer\\par}{\\headerf \\pard First\\par}"
    "\\pard\\s1\\b\\fs32 Title\\par"
    "\\pard\\plain\\ls1\\ilvl0\\fi-360\\li720 bullet one\\par"
    "\\pard\\ls2\\ilvl0\\fi-360\\li720 number one\\par"
    "\\pard\\ls2\\ilvl0\\fi-360\\li720 number two\\par"
    "\\pard\\plain Link {\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}"
    "{\\fldrslt example}} and {\\*\\bkmkstart mark}marked{\\*\\bkmkend mark} with a "
    "note{\\chftn{\\footnote\\pard\\plain{\\chftn} Note text.}}.\\par"
    "\\pard Picture {\\pict\\pngblip\\picw2\\pich2\\picwgoal720\\pichgoal720 "
    "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c"
    "63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082} and a box "
    "{\\shp{\\*\\shpinst\\shpleft0\\shpright2000\\shptop0\\shpbottom1000"
    "{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\shptxt Boxed text\\par}}}.\\par"
    "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl A1\\cell B1\\cell C1\\cell\\row"
    "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\clvmgf\\cellx6000"
    "\\pard\\intbl merged\\cell\\cell C2\\cell\\row"
    "\\trowd\\cellx2000\\cellx4000\\clvmrg\\cellx6000\\pard\\intbl A3\\cell B3\\cell\\cell\\row"
    "\\pard\\plain between\\par"
    "\\trowd\\cellx4000\\cellx8000\\pard\\intbl outer\\par"
    "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell{\\*\\nesttableprops\\trowd\\cellx1500"
    "\\cellx3000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell right\\cell\\row"
    "\\pard\\plain after the tables\\par"
    "\\sect\\sectd\\sbknxt Second section.\\par}";

void EditingRandomRunRichDocument(TdxDocumentModel* AModel) {
  AModel->InternalAPI()->SetRtfText(FromUtf8(EditingRandomRunRichRtf));
}

// Data of another program, pasted: RTF with formatting, a merged table, a
// hyperlink, a list, a bookmark and a section mark; HTML with a link, a
// table spanning rows and a list.
const char* const EditingRandomRunRtfPastes[] = {
    "{\\rtf1 pasted {\\b bold}\\par more}",
    ("{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl m\\cell\\cell"
     " c\\cell\\row\\pard tail\\par}"),
    "{\\rtf1 x{\\field{\\*\\fldinst HYPERLINK \"http://b/\"}{\\fldrslt link}}y}",
    ("{\\rtf1{\\*\\listtable{\\list\\listtemplateid9{\\listlevel\\levelnfc0{\\leveltext"
     "\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid9}}{\\*\\listoverridetable{\\listoverride"
     "\\listid9\\listoverridecount0\\ls1}}\\pard\\ls1 item\\par\\pard\\ls1 item\\par}"),
    "{\\rtf1 a{\\*\\bkmkstart pasted}b{\\*\\bkmkend pasted}\\sect c}",
};
const char* const EditingRandomRunHtmlPastes[] = {
    "<html><body><p><b>H</b> <a href=\"http://x/\">link</a></p><p>two</p></body></html>",
    ("<html><body><table><tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr></table>"
     "</body></html>"),
    "<html><body><ul><li>one</li><li>two</li></ul></body></html>",
};

// Where the caret may go: the main text, a section's header or footer, a
// text box.
void EditingRandomRunParts(TdxDocumentModel* AModel,
                           std::vector<std::pair<TdxPieceTable*, TdxSection*>>& AParts) {
  AParts.clear();
  AParts.emplace_back(AModel->MainPieceTable(), nullptr);
  for (TdxCustomSection* custom : *AModel->Sections()) {
    auto section = static_cast<TdxSection*>(custom);
    for (const TdxRichEditHeaderFooterType type :
         {TdxRichEditHeaderFooterType::First, TdxRichEditHeaderFooterType::Odd}) {
      if (TdxSectionHeaderFooterBase* header = section->Headers()->GetObject(type))
        AParts.emplace_back(static_cast<TdxPieceTable*>(header->PieceTable()), section);
      if (TdxSectionHeaderFooterBase* footer = section->Footers()->GetObject(type))
        AParts.emplace_back(static_cast<TdxPieceTable*>(footer->PieceTable()), section);
    }
  }
  for (TdxCustomPieceTable* custom : AModel->GetPieceTables(false))
    if (auto box = dynamic_cast<TdxPieceTable*>(custom); box && box->IsTextBox())
      AParts.emplace_back(box, nullptr);
}

struct TEditingRandomRun {
  const char* Name;
  void (*Fill)(TdxDocumentModel* AModel);
  // The small runs draw from the first actions only.
  int32_t Actions;
  // Each seed with its number of steps.
  std::vector<std::pair<uint32_t, int32_t>> Seeds;
  // Headers and footers are entered in the page view.
  bool PageView;
  // Its pictures are real ones that read back.
  bool RoundTrip;
};

// The text of every part, with the list marks when AWithListTexts, as the
// writers and readers keep it: fields' results are left out, since a read
// may make them anew (the writers put a page-number run in place of a PAGE
// field's result; an empty hyperlink result shows the address).
std::string EditingRandomRunText(TdxDocumentModel* AModel, bool AWithListTexts) {
  std::string text;
  for (TdxCustomPieceTable* custom : AModel->GetPieceTables(false)) {
    auto pieceTable = dynamic_cast<TdxPieceTable*>(custom);
    if (!pieceTable)
      continue;
    std::vector<bool> result(static_cast<size_t>(pieceTable->Runs()->Count()));
    for (int32_t f = 0; f < pieceTable->Fields()->Count(); ++f) {
      const TdxField* field = pieceTable->Fields()->GetItem(f);
      for (int32_t r = std::max(field->Result().Start(), field->Code().End() + 1);
           r < field->Result().End(); ++r)
        result[static_cast<size_t>(r)] = true;
    }
    String part;
    for (int32_t r = 0; r < pieceTable->Runs()->Count(); ++r) {
      if (result[static_cast<size_t>(r)])
        continue;
      if (AWithListTexts)
        pieceTable->GetNumberingListText(r, part);
      part += pieceTable->GetRunPlainText(r);
    }
    text += ToUtf8(part) + "\n--\n";
  }
  return text;
}

void EditingRandomRun(const TEditingRandomRun& ARun, uint32_t ASeed, int32_t ASteps) {
  SCOPED_TRACE(std::string(ARun.Name) + ", seed " + std::to_string(ASeed));
  EditingRandomRunClipboard clipboard;
  HeadlessControl control;
  TdxDocumentModel* model = control.Control->DocumentModel();
  if (ARun.PageView)
    control.Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  model->BeginUpdate();
  ARun.Fill(model);
  model->EndUpdate();
  model->History()->Clear();
  std::vector<std::pair<TdxPieceTable*, TdxSection*>> parts;
  ASSERT_EQ(EditingRandomRunBroken(model), "");
  const std::string start = EditingRandomRunDump(model);

  std::mt19937 random(ASeed);
  auto pick = [&](int32_t ACount) {
    return static_cast<int32_t>(random() % static_cast<uint32_t>(std::max(1, ACount)));
  };
  IdxRichEditControl* rich = &control.Owner;
  for (int32_t step = 0; step < ASteps; ++step) {
    TdxPieceTable* active = model->ActivePieceTable();
    const int32_t end = active->DocumentEndLogPosition();
    const int32_t action = pick(ARun.Actions);
    std::string name;
    if (action < 3 || action == 21) {
      // Wide selections reach over tables, fields and section marks.
      const int32_t wide = action == 21 ? 60 : 6;
      const int32_t from = pick(end + 1);
      const int32_t to = action == 0 ? from : from + pick(std::min(wide, end + 1 - from) + 1);
      {
        // Outside a command the worker is held by hand: it reads the
        // selection as it lays out.
        TdxWorkThreadSuspension held(control.Control->BackgroundFormatter());
        model->Selection()->SetStart(from);
        model->Selection()->SetEnd(to);
        model->Selection()->SetStartCell(from);
      }
      name = "select " + std::to_string(from) + ".." + std::to_string(to);
    } else {
      std::unique_ptr<TdxRichEditCommand> command;
      std::unique_ptr<IdxCommandUIState> value;
      switch (action) {
      case 3:
      case 4: {
        auto text = std::make_unique<TdxInsertTextCommand>(rich);
        text->SetText(pick(4) == 0 ? u"x y" : u"q");
        command = std::move(text);
        break;
      }
      case 5: {
        auto text = std::make_unique<TdxOvertypeTextCommand>(rich);
        text->SetText(u"zz");
        command = std::move(text);
        break;
      }
      case 6:
        command = std::make_unique<TdxEnterKeyCommand>(rich);
        break;
      case 7:
        command = std::make_unique<TdxInsertLineBreakCommand>(rich);
        break;
      case 8:
        command = std::make_unique<TdxDeleteCommand>(rich);
        break;
      case 9:
        command = std::make_unique<TdxBackSpaceKeyCommand>(rich);
        break;
      case 10:
        command =
            pick(2)
                ? std::unique_ptr<TdxRichEditCommand>(std::make_unique<TdxDeleteWordCommand>(rich))
                : std::make_unique<TdxDeleteWordBackCommand>(rich);
        break;
      case 11:
        command =
            pick(2) ? std::unique_ptr<TdxRichEditCommand>(std::make_unique<TdxTabKeyCommand>(rich))
                    : std::make_unique<TdxShiftTabKeyCommand>(rich);
        break;
      case 12:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxSelectTableRowCommand>(rich))
                          : std::make_unique<TdxSelectTableCellCommand>(rich);
        break;
      case 13:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxInsertTableRowBelowCommand>(rich))
                          : std::make_unique<TdxInsertTableRowAboveCommand>(rich);
        break;
      case 14:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxInsertTableColumnToTheLeftCommand>(rich))
                          : std::make_unique<TdxDeleteTableRowsCommand>(rich);
        break;
      case 15:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxMergeTableCellsCommand>(rich))
                          : std::make_unique<TdxSplitTableCommand>(rich);
        break;
      case 16:
        command =
            pick(2)
                ? std::unique_ptr<TdxRichEditCommand>(
                      std::make_unique<TdxInsertTableCellsWithShiftToTheHorizontallyCommand>(rich))
                : std::make_unique<TdxDeleteTableColumnsCommand>(rich);
        break;
      case 17:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxCutSelectionCommand>(rich))
                          : std::make_unique<TdxCopySelectionCommand>(rich);
        break;
      case 18:
        command = std::make_unique<TdxPasteSelectionCommand>(rich);
        break;
      case 19: {
        // A drop where the mouse lets go, as a move or (Ctrl held) a copy.
        const TdxDocumentModelPosition target =
            TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(active, pick(end + 1));
        const bool move = pick(2);
        command = move ? std::unique_ptr<TdxRichEditCommand>(
                             std::make_unique<TdxDragMoveContentCommand>(rich, target))
                       : std::make_unique<TdxDragCopyContentCommand>(rich, target);
        name = std::string(move ? "drag move" : "drag copy") + " to " +
               std::to_string(target.LogPosition());
        break;
      }
      case 20:
        if (pick(2)) {
          command = std::make_unique<TdxDeleteTableCellsWithShiftToTheHorizontallyCommand>(rich);
        } else {
          // What the split dialog offers: rows only after merging a block.
          command = std::make_unique<TdxSplitTableCellsCommand>(rich);
          const bool merge = TdxMergeTableCellsCommand(rich).CanExecute() && pick(2) == 0;
          value = std::make_unique<TdxSplitTableCellsCommand::TCommandUIState>(
              TdxSplitTableCellsParameters(2, merge ? 1 + pick(2) : 1, merge, 1));
        }
        break;
      case 22:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxToggleFontBoldCommand>(rich))
                          : std::make_unique<TdxToggleFontItalicCommand>(rich);
        break;
      case 23:
        switch (pick(3)) {
        case 0:
          command = std::make_unique<TdxToggleBulletedListCommand>(rich);
          break;
        case 1:
          command = std::make_unique<TdxToggleSimpleNumberingListCommand>(rich);
          break;
        default:
          command = std::make_unique<TdxToggleMultiLevelListCommand>(rich);
          break;
        }
        break;
      case 24:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxInsertSectionBreakNextPageCommand>(rich))
                          : std::make_unique<TdxInsertSectionBreakContinuousCommand>(rich);
        break;
      case 25:
        switch (pick(3)) {
        case 0:
          command = std::make_unique<TdxSetParagraphHeading1LevelCommand>(rich);
          break;
        case 1:
          command = std::make_unique<TdxSetParagraphHeading2LevelCommand>(rich);
          break;
        default:
          command = std::make_unique<TdxSetParagraphBodyTextLevelCommand>(rich);
          break;
        }
        break;
      case 26:
      case 27: {
        const bool html = action == 27;
        const size_t count =
            html ? std::size(EditingRandomRunHtmlPastes) : std::size(EditingRandomRunRtfPastes);
        const size_t which = static_cast<size_t>(pick(static_cast<int32_t>(count)));
        clipboard.Put(html ? ClipboardFormat::Html : ClipboardFormat::Rtf,
                      html ? EditingRandomRunHtmlPastes[which] : EditingRandomRunRtfPastes[which]);
        command = std::make_unique<TdxPasteSelectionCommand>(rich);
        name = std::string(html ? "paste HTML " : "paste RTF ") + std::to_string(which);
        break;
      }
      case 28:
        switch (pick(3)) {
        case 0:
          command = std::make_unique<TdxCreateFieldCommand>(rich);
          break;
        case 1:
          command = std::make_unique<TdxUpdateFieldsCommand>(rich);
          break;
        default:
          command = std::make_unique<TdxInsertPageNumberFieldCommand>(rich);
          break;
        }
        break;
      case 29: {
        // Into a header, a footer or a text box, or back to the main text.
        EditingRandomRunParts(model, parts);
        const auto& part = parts[static_cast<size_t>(pick(static_cast<int32_t>(parts.size())))];
        command =
            std::make_unique<TdxChangeActivePieceTableCommand>(rich, part.first, part.second, -1);
        name = part.first->IsMain()      ? "to the main text"
               : part.first->IsTextBox() ? "into a text box"
                                         : "into a header or footer";
        break;
      }
      default:
        command = pick(2)
                      ? std::unique_ptr<TdxRichEditCommand>(std::make_unique<TdxUndoCommand>(rich))
                      : std::make_unique<TdxRedoCommand>(rich);
        break;
      }
      const String caption = command->GetObjectMenuCaption();
      if (name.empty())
        name = std::string(caption.begin(), caption.end());
      command->SetCommandSourceType(TdxCommandSourceType::Keyboard);
      // A command taking a value runs with it, as its dialog's OK does.
      ASSERT_NO_THROW({
        if (!value)
          command->Execute();
        else if (command->CanExecute())
          command->ForceExecute(value.get());
      }) << "step "
         << step << ": " << name << " at " << model->Selection()->Start() << ".."
         << model->Selection()->End() << "\n"
         << EditingRandomRunDump(model);
    }
    const std::string broken = EditingRandomRunBroken(model);
    ASSERT_EQ(broken, "") << "step " << step << ": " << name;
  }
  const std::string end = EditingRandomRunDump(model);
  int32_t undone = 0;
  while (control.Control->CanUndo()) {
    ASSERT_NO_THROW(control.Control->Undo()) << "undo " << undone;
    ++undone;
    ASSERT_EQ(EditingRandomRunBroken(model), "") << "undo " << undone;
  }
  // Most commands changed the document.
  EXPECT_GT(undone, ASteps / 3);
  EXPECT_EQ(EditingRandomRunDump(model), start);
  for (int32_t i = 0; i < undone; ++i) {
    ASSERT_TRUE(control.Control->CanRedo()) << "redo " << i;
    ASSERT_NO_THROW(control.Control->Redo()) << "redo " << i;
    ASSERT_EQ(EditingRandomRunBroken(model), "") << "redo " << i;
  }
  EXPECT_EQ(EditingRandomRunDump(model), end);

  if (!ARun.RoundTrip)
    return;
  // Saved and read back, the text of every part is still there. The RTF
  // reader numbers no empty paragraph that ends a section (its "\\sect"
  // follows the properties of the list item before it), so RTF is compared
  // without the list marks.
  const String rtf = model->InternalAPI()->RtfText();
  const TdxBytes docx = model->InternalAPI()->OpenXmlBytes();
  for (const bool isRtf : {true, false}) {
    SCOPED_TRACE(isRtf ? "read back from RTF" : "read back from DOCX");
    HeadlessControl reader;
    TdxDocumentModel* read = reader.Control->DocumentModel();
    if (isRtf)
      read->InternalAPI()->SetRtfText(rtf);
    else
      read->InternalAPI()->SetOpenXmlBytes(docx);
    EXPECT_EQ(EditingRandomRunBroken(read), "");
    EXPECT_EQ(EditingRandomRunText(read, !isRtf), EditingRandomRunText(model, !isRtf));
  }
}

TEST(EditingRandomRunTest, CommandsKeepTheModelAndUndoRestoresTheStart) {
  const TEditingRandomRun run{"small document",
                              EditingRandomRunSmallDocument,
                              21,
                              {{1u, 120}, {2u, 120}, {3u, 120}, {4u, 120}},
                              false,
                              false};
  for (const auto& [seed, steps] : run.Seeds)
    EditingRandomRun(run, seed, steps);
}

// Seeds of runs that found faults, each as long as it took: 7 redid a row
// insertion in a header's table from another header, 8 pasted a section
// break into a table cell. (Runs of 150 steps from seeds 3 and 6 found the
// numbering lost by empty and DOCX section-ending paragraphs, tested on
// their own; each step waits for the page layout, so the runs stay short.)
TEST(EditingRandomRunTest, ARichDocumentSurvivesEditingUndoRedoAndSaving) {
  const TEditingRandomRun run{
      "rich document", EditingRandomRunRichDocument, 31, {{7u, 112}, {8u, 61}}, true, true};
  for (const auto& [seed, steps] : run.Seeds)
    EditingRandomRun(run, seed, steps);
}

} // namespace
} // namespace zendrel
