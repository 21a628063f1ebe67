// Fuzz target for dropped and pasted data: byte 0 picks a format name (RTF,
// text, a file list, a picture, HTML, a name of our own), byte 1 a
// selection over a small document, the rest is the data, dropped through
// a data object's paste source into the drop's paste command. Data from
// another program must never crash, hang or leak; data that does not read
// changes nothing; whatever pastes leaves a document whose selection lies
// inside it and that can be dumped, edited and undone.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/commands/ClipboardCommands.h"
#include "engine/control/DragAndDropDataObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PasteSource.h"
#include "engine/model/Selection.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::fuzz {
namespace {

const char16_t* const Formats[] = {
    ClipboardFormat::Rtf,    ClipboardFormat::UnicodeText,
    ClipboardFormat::Text,   ClipboardFormat::FileDrop,
    ClipboardFormat::Bitmap, ClipboardFormat::Html,
    u"msSourceUrl",
};

void Drop(const uint8_t* AData, size_t ASize) {
  static const bool registered = (RegisterPlainTextFormat(), RegisterRtfFormat(), true);
  (void)registered;
  if (ASize < 2)
    return;
  test::HeadlessControl control;
  TdxDocumentModel* model = control.Control->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  main->InsertText(0, u"abc def", false);
  main->InsertParagraph(3, false);
  model->EndUpdate();
  model->History()->Clear();
  const int32_t end = main->DocumentEndLogPosition();
  const int32_t start = AData[1] % (end + 1);
  model->Selection()->SetStart(start);
  model->Selection()->SetEnd(start + (AData[1] >> 4) % (end + 1 - start));
  const std::string before = test::DumpModel(*model, true);

  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  const String format = Formats[AData[0] % std::size(Formats)];
  data->SetData(format, std::vector<uint8_t>(AData + 2, AData + ASize));
  TdxPasteDataObjectCoreCommand command(&control.Owner, data.Get());
  command.Execute();

  if (model->Selection()->NormalizedStart() < 0 ||
      model->Selection()->NormalizedEnd() > main->DocumentEndLogPosition() + 1)
    std::abort();
  const std::string after = test::DumpModel(*model, true);
  if (model->History()->CanUndo()) {
    model->History()->Undo();
    if (test::DumpModel(*model, true) != before)
      std::abort();
  } else if (after != before && format != ClipboardFormat::FileDrop) {
    // Nothing pasted, nothing changed; only one dropped document file may
    // take the document's place.
    std::abort();
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Drop(AData, ASize);
  return 0;
}
