// Fuzz target for the mail merge over a CSV data set, the input of the csv
// target: byte 0 picks the delimiter and the merge mode, the rest is the
// file. A data set that reads is merged into a letter of one merge field per
// column (the first records only, to stay quick); the merge must leave the
// data set's controls enabled. Never a crash, a hang or a leak.
#include <cstdint>
#include <cstdlib>

#include "engine/fields/MailMergeHelper.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"
#include "fuzz/FuzzDocument.h"
#include "fuzz/csv/CsvRead.h"
#include "platform/core/Construct.h"
#include "platform/core/UpdateScope.h"
#include "platform/text/Encoding.h"

namespace zendrel::fuzz {
namespace {

// Text in the letter's font of every character a byte of an 8-bit data set
// reads as. The font cache learns which font shows a character the first
// time a run holds it, and keeps the answer: learnt while an input ran, it
// made the input look as if it leaked, and libFuzzer ran it once more to
// search the heap. Learnt before the first input, it leaves only the
// characters of UTF-8 and UTF-16 data sets to learn.
void LearnEachByteCharacter() {
  String text;
  for (int byte = 0; byte < 256; ++byte) {
    const auto value = static_cast<uint8_t>(byte);
    try {
      text += TextEncoding::Ansi().GetString(&value, 1);
    } catch (const EEncodingError&) {
      // A byte the code page leaves undefined: no data set reads it.
    }
  }
  const TReusedDocument letter;
  letter->MainPieceTable()->InsertText(0, text, false);
}

void ReadAndMerge(const uint8_t* AData, size_t ASize) {
  static const bool learnt = (LearnEachByteCharacter(), true);
  (void)learnt;
  CsvDataSet table;
  if (!ReadCsv(table, AData, ASize))
    return;
  if (table.RecordCount() > 8 || table.FieldCount() > 8)
    return;

  DataSource source(&table);
  const TReusedDocument letter;
  TdxPieceTable* main = letter->MainPieceTable();
  {
    // One batch for the whole letter: its end (the character-set split of
    // the codes among it) runs once, not once a field.
    const UpdateScope<TdxDocumentModel> update(letter.get());
    for (int32_t i = 0; i < table.FieldCount(); ++i) {
      const String code = u"MERGEFIELD \"" + table.Fields(i)->Name() + u"\"";
      const int32_t start = main->DocumentEndLogPosition();
      main->InsertText(start, code, false);
      main->CreateField(start, static_cast<int32_t>(code.size()), false);
    }
  }
  // The merge's target, made once like the letter and emptied after each
  // input (the history first: its items may point at what the clearing
  // frees). The merge starts by making the target a new document, which the
  // emptied target is already: it is taken as it is. It gets a new history
  // and selection here too: the merge makes them anew when it starts, so
  // those an input grew lived on into the next input, which freed them; the
  // input looked as if it left blocks behind, and libFuzzer ran it once more
  // to search the heap. Made here, they go with the input that grew them.
  static const std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  const TResetAfterInput clearTarget([] {
    target->History()->Clear();
    target->ClearDocument();
    target->SwitchToNormalHistory(true);
    target->SwitchToNormalSelection();
    TakeNextContentAsCleared(*target);
  });
  TdxMailMergeOptions options;
  options.SetDataSource(&source);
  options.SetMergeMode(static_cast<TdxRichEditMergeMode>(AData[0] / 4 % 3));
  TdxMailMergeHelper::MailMerge(nullptr, letter.get(), &options, target.get());
  if (table.ControlsDisabled())
    std::abort();
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::ReadAndMerge(AData, ASize);
  return 0;
}
