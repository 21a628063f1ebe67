// The piece table's small queries over positions and ranges, its debug
// dump, and the operations it declares without an implementation.
#include "engine/model/PieceTable.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/tables/Table.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Hash.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/ObjectStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

// Only the run's cached index is reset; ARun is used without a check, so it must not be null.
void TdxPieceTable::ClearRunFontCacheIndex(TdxRunBase* ARun) {
  ARun->ResetFontCacheIndex();
}

// ---- Positions and ranges -------------------------------------------------------

void TdxPieceTable::MovePositionToNext(TdxDocumentModelPosition& APos, int32_t AOffset) const {
  // Moves one core step at a time, so the cost grows with AOffset. A zero or negative offset
  // leaves APos where it was, because there is no backward move here.
  for (int32_t i = 0; i < AOffset; ++i)
    APos.MoveForwardCore();
}

// Both positions go unread, and the answer is an empty optional for every range, so callers must
// test the result before taking a string from it.
std::optional<String> TdxPieceTable::GetLanguageInfo(const TdxDocumentModelPosition&,
                                                     const TdxDocumentModelPosition&) const {
  return std::nullopt;
}

bool TdxPieceTable::HasInlinePicture(const TdxRunInfo& ARunInfo) const {
  // The run at the normalized end is not tested: with a start run of 3 and an end run of 5, the
  // loop looks at runs 3 and 4. Normalized ends keep the start from lying after the end when a
  // range was made backwards.
  const int32_t end = ARunInfo.NormalizedEnd().RunIndex();
  for (int32_t index = ARunInfo.NormalizedStart().RunIndex(); index < end; ++index)
    if (dynamic_cast<TdxInlinePictureRun*>(Runs()->GetItem(index)))
      return true;
  return false;
}

std::unique_ptr<TdxRunInfo> TdxPieceTable::GetRunInfoByTableCell(const TdxTableCell* ACell) {
  const int32_t start = Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
  const int32_t end = Paragraphs()->GetItem(ACell->EndParagraphIndex())->EndLogPosition();
  // Both end positions count, hence the added one: a cell from position 10 to position 14 asks for
  // 5 positions.
  return FindRunInfo(start, end - start + 1);
}

// ---- Debugging ----------------------------------------------------------------------

void TdxPieceTable::WriteDebugVisualizerData(ObjectWriter& AWriter) {
  // The dump is a list of lists: one outer list, and in it one inner list per run, in run order.
  // Each begin needs its matching end, or the nesting breaks for whatever reads the data.
  AWriter.WriteListBegin();
  TdxTextRunCollection* runs = Runs();
  for (int32_t i = 0; i < runs->Count(); ++i) {
    AWriter.WriteListBegin();
    runs->GetItem(i)->WriteDebugVisualizerData(AWriter);
    AWriter.WriteListEnd();
  }
  AWriter.WriteListEnd();
}

// Returns the full path of the new file, or an empty string, with no file made, when there are no
// runs. The file is left in the temporary folder for the caller to use and remove.
String TdxPieceTable::CreateDebugVisualizerFile() {
  if (Runs()->Count() == 0)
    return String();
  // The dump is built once in memory, so a retry under another name only has to write the same
  // bytes again.
  MemoryStream data;
  ObjectWriter writer(data);
  WriteDebugVisualizerData(writer);
  const String folder = TemporaryDirectory();
  // A name nobody can have foreseen, in a file made only if it is new, so
  // that no file already there (or a link planted under the name) is
  // written through.
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Sixteen bytes at two hex digits each, padded with a zero below 16, give a name of 32
    // characters with no extension.
    uint8_t bytes[16];
    RandomBytes(bytes, sizeof bytes);
    String name;
    for (uint8_t byte : bytes)
      name += IntToHex(byte, 2);
    const String fileName = CombinePath(folder, name);
    try {
      FileStream file(ToUtf8(fileName), FileMode::CreateNew);
      file.WriteBuffer(data.Data().data(), static_cast<int64_t>(data.Data().size()));
      return fileName;
    } catch (const EFileStreamError&) {
      // A file under this name lets the loop go on with a fresh one. With no such file the failure
      // was not a name clash, so it goes straight to the caller.
      if (!FileExists(fileName))
        throw;
    }
  }
  throw EFileStreamError(u"Cannot create a file in \"" + folder + u"\"");
}

// ---- Not built ------------------------------------------------------------------------

String TdxPieceTable::GetPlainText2(const TdxDocumentModelPosition&,
                                    const TdxDocumentModelPosition&) const {
  // No return follows, so RaiseNotImplemented must never come back: running off the end of a
  // function that returns a value is undefined behavior. The same holds for the other methods with
  // a result in this section.
  RaiseNotImplemented();
}

String TdxPieceTable::GetPlainText2(const TdxFormatterPosition&,
                                    const TdxFormatterPosition&) const {
  RaiseNotImplemented();
}

TdxComment* TdxPieceTable::CreateComment(int32_t, int32_t, const String&) {
  RaiseNotImplemented();
}

TdxComment* TdxPieceTable::CreateCommentCore(int32_t, int32_t, const String&) {
  RaiseNotImplemented();
}

// The comment is neither read nor freed before the error is raised, so the caller's pointer stays
// as it was.
void TdxPieceTable::DeleteComment(TdxComment*) {
  RaiseNotImplemented();
}

void TdxPieceTable::DeleteCommentCore(int32_t) {
  RaiseNotImplemented();
}

std::vector<TdxComment*> TdxPieceTable::GetEntireComments(int32_t, int32_t) const {
  RaiseNotImplemented();
}

TdxCustomMark* TdxPieceTable::CreateCustomMark(int32_t, void*) {
  RaiseNotImplemented();
}

TdxCustomMark* TdxPieceTable::CreateCustomMarkCore(int32_t, void*) {
  RaiseNotImplemented();
}

void TdxPieceTable::InsertCustomMark(int32_t, TdxCustomMark*) {
  RaiseNotImplemented();
}

void TdxPieceTable::DeleteCustomMark(TdxCustomMark*) {
  RaiseNotImplemented();
}

void TdxPieceTable::DeleteCustomMarkCore(int32_t) {
  RaiseNotImplemented();
}

std::vector<TdxField*> TdxPieceTable::GetFieldsInsideInterval(int32_t, int32_t) const {
  RaiseNotImplemented();
}

void TdxPieceTable::MultipleSplitTextRun(const std::vector<int32_t>&) {
  RaiseNotImplemented();
}

} // namespace zendrel
