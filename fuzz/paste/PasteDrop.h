// The drop both paste targets make: byte 0 picks a format name (RTF, text,
// a file list, a picture, HTML, a name of our own), byte 1 a selection over
// a small document, the rest is the data, dropped through a data object's
// paste source into the drop's paste command. Data from another program
// must never crash, hang or leak; data that does not read changes nothing;
// whatever pastes leaves a document whose selection lies inside it and that
// can be dumped, edited and undone.
//
// The control is made once per process and its document made new for each
// input; AShow runs after the paste and after its undo (the layout target
// lays the document out and paints it there).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/commands/ClipboardCommands.h"
#include "engine/commands/HistoryCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/DragAndDropDataObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PasteCommands.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "fuzz/FuzzDocument.h"

namespace zendrel::fuzz {

// Ends the run on a document that is not what it should be, with both
// dumps on standard error: the finding says what differs.
// The document as the user has it: the notes and text boxes a paste brought
// in stay in the model after its undo, no text referring to them, for the
// redo.
inline std::string DumpShownDocument(TdxDocumentModel& AModel) {
  return DumpDocumentModel(AModel, true, false);
}

[[noreturn]] inline void AbortOnDifferentDocument(const char* AWhat, const std::string& AExpected,
                                                  const std::string& AFound) {
  std::fprintf(stderr, "%s\n--- expected\n%s\n--- found\n%s\n", AWhat, AExpected.c_str(),
               AFound.c_str());
  std::abort();
}

// The readers the application's paste has: text, RTF and HTML (a copy from
// a web page).
inline void RegisterPasteFormats() {
  static const bool registered =
      (RegisterPlainTextFormat(), RegisterRtfFormat(), RegisterHtmlFormat(), true);
  (void)registered;
}

inline void DropAndCheck(IdxRichEditControl* AControl, TdxInnerRichEditControl* AInner,
                         const uint8_t* AData, size_t ASize, const std::function<void()>& AShow) {
  static const char16_t* const Formats[] = {
      ClipboardFormat::Rtf,    ClipboardFormat::UnicodeText,
      ClipboardFormat::Text,   ClipboardFormat::FileDrop,
      ClipboardFormat::Bitmap, ClipboardFormat::Html,
      u"msSourceUrl",
  };
  if (ASize < 2)
    return;
  // The small document every input starts on.
  const auto reset = [AInner] {
    AInner->CreateNewDocument();
    TdxDocumentModel* model = AInner->DocumentModel();
    TdxPieceTable* main = model->MainPieceTable();
    model->BeginUpdate();
    main->InsertText(0, u"abc def", false);
    main->InsertParagraph(3, false);
    model->EndUpdate();
    model->History()->Clear();
  };
  const TResetAfterInput resetAfter(reset);
  TdxDocumentModel* model = AInner->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  const int32_t end = main->DocumentEndLogPosition();
  const int32_t start = AData[1] % (end + 1);
  model->Selection()->SetStart(start);
  model->Selection()->SetEnd(start + (AData[1] >> 4) % (end + 1 - start));
  const std::string before = DumpShownDocument(*model);

  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  const String format = Formats[AData[0] % std::size(Formats)];
  // Without its reader the HTML format would paste nothing and every page
  // among the inputs would go untried.
  if (format == ClipboardFormat::Html && !PieceTablePasteHtmlCommandClass())
    std::abort();
  data->SetData(format, std::vector<uint8_t>(AData + 2, AData + ASize));
  TdxPasteDataObjectCoreCommand command(AControl, data.Get());
  command.Execute();
  // A dropped document file may have replaced the model.
  model = AInner->DocumentModel();
  main = model->MainPieceTable();
  AShow();

  if (model->Selection()->NormalizedStart() < 0 ||
      model->Selection()->NormalizedEnd() > main->DocumentEndLogPosition() + 1)
    std::abort();
  const std::string after = DumpShownDocument(*model);
  if (model->History()->CanUndo()) {
    // Undone as the user undoes it: the command lays the document out
    // again. The history's own undo changes the model only, under a layout
    // that is not told and keeps its pages over runs that are gone.
    TdxUndoCommand undo(AControl);
    undo.Execute();
    if (const std::string undone = DumpShownDocument(*model); undone != before)
      AbortOnDifferentDocument("the undo of the paste left another document", before, undone);
    AShow();
  } else if (after != before && format != ClipboardFormat::FileDrop) {
    // Nothing pasted, nothing changed; only one dropped document file may
    // take the document's place.
    AbortOnDifferentDocument("a paste that cannot be undone changed the document", before, after);
  }
}

} // namespace zendrel::fuzz
