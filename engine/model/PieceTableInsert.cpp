// The full piece table's insertions: paragraphs and section marks, text and
// pictures at an importer's input position, the runs of symbol fields and
// separators, and the replacements spell checking uses.
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCommands.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunInserter.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"

namespace zendrel {

// The namespace qualifier is needed: inside the class the plain name finds this member, which
// takes no argument, and hides the free function.
std::unique_ptr<TdxObjectInserter> TdxPieceTable::CreateTextInserter() {
  return zendrel::CreateTextInserter(this);
}

// ---- Paragraphs and sections ----

TdxParagraph* TdxPieceTable::InsertParagraph(int32_t ALogPosition, bool AForceVisible) {
  // The class name in the call selects the base version; without it the method would call itself.
  // The cast is unchecked and relies on this table's paragraphs being TdxParagraph objects.
  return static_cast<TdxParagraph*>(
      TdxSimplePieceTable::InsertParagraph(ALogPosition, AForceVisible));
}

// A count of zero or less does nothing. Each call inserts one mark, ACount in all: a count of 3 at
// position 50 inserts at 50, 50 and 51.
void TdxPieceTable::InsertParagraphs(int32_t ALogPosition, int32_t ACount, bool AForceVisible) {
  if (ACount <= 0)
    return;
  InsertParagraph(ALogPosition, AForceVisible);
  for (int32_t i = 0; i < ACount - 1; ++i)
    InsertParagraph(ALogPosition + i, AForceVisible);
}

namespace {

// Paragraph and section inserters make paragraph-mark runs only.
TdxParagraphRun* ParagraphRunAt(TdxPieceTable* APieceTable, int32_t ARunIndex) {
  // The run stays owned by the collection; callers get a borrowed pointer.
  auto* run = dynamic_cast<TdxParagraphRun*>(APieceTable->Runs()->GetItem(ARunIndex));
  if (!run)
    RaiseInternalError();
  return run;
}

} // namespace

// Inserts the mark through the overload that takes plain indexes, then formats it from APos and
// moves APos past it. The returned index is that of the new mark.
int32_t TdxPieceTable::InsertParagraphCore(TdxInputPosition& APos) {
  const int32_t runIndex = InsertParagraphCore(APos.ParagraphIndex(), APos.LogPosition(), false);
  InheritParagraphRunStyle(APos, ParagraphRunAt(this, runIndex));
  return runIndex;
}

// Goes straight to the base version, so the mark does not pass through InheritParagraphRunStyle.
int32_t TdxPieceTable::InsertParagraphCoreNoInheritParagraphRunStyle(TdxInputPosition& APos) {
  return TdxSimplePieceTable::InsertParagraphCore(APos);
}

void TdxPieceTable::InheritParagraphRunStyle(TdxInputPosition& APos,
                                             TdxParagraphRun* AParagraphRun) {
  // Formatting comes first, while APos still describes the place of the mark. Then both parts move
  // together: paragraph 4, position 120 becomes paragraph 5, position 121, since the mark takes
  // one position and what follows belongs to the next paragraph.
  InheritParagraphRunStyleCore(APos, AParagraphRun);
  APos.SetParagraphIndex(APos.ParagraphIndex() + 1);
  APos.SetLogPosition(APos.LogPosition() + 1);
}

void TdxPieceTable::InheritParagraphRunStyleCore(const TdxInputPosition& APos,
                                                 TdxParagraphRun* AParagraphRun) {
  AParagraphRun->ApplyFormatting(APos, false);
}

// Same course as InsertParagraphCore, with the section inserter behind the overload that takes
// indexes. APos ends one paragraph and one position further on.
int32_t TdxPieceTable::InsertSectionParagraphCore(TdxInputPosition& APos) {
  const int32_t runIndex =
      InsertSectionParagraphCore(APos.ParagraphIndex(), APos.LogPosition(), false);
  InheritParagraphRunStyle(APos, ParagraphRunAt(this, runIndex));
  return runIndex;
}

// ---- Text and pictures at an input position ----

void TdxPieceTable::AppendText(TdxInputPosition& APos, Char ACh) {
  InsertTextCore(APos, String(1, ACh), false);
}

void TdxPieceTable::AppendText(TdxInputPosition& APos, const String& AText) {
  InsertTextCore(APos, AText, false);
}

void TdxPieceTable::InsertTextCoreNoResetMergeNoApplyFormatting(TdxInputPosition& APos,
                                                                const String& AText,
                                                                bool AForceVisible) {
  // Without text no run is inserted, and LastInsertedRunInfo below would then speak of some
  // earlier insertion.
  if (AText.empty())
    return;
  InsertTextCoreWithoutSplit(APos.ParagraphIndex(), APos.LogPosition(), AText, AForceVisible);
  // A load keeps the fonts of its file: no split while content is set.
  TdxCustomDocumentModelDeferredChanges* deferredChanges = DocumentModel()->DeferredChanges();
  // No deferred changes at all counts as ordinary editing, so the split is done then too. It needs
  // the run just inserted, so it must come before any other insertion.
  if (!deferredChanges || !deferredChanges->IsSetContentMode())
    SplitTextRunByCharset(LastInsertedRunInfo()->RunIndex());
  // The position moves by the number of Char units in the text. The paragraph index stays, as no
  // mark is inserted here.
  APos.SetLogPosition(APos.LogPosition() + int32_t(AText.size()));
}

void TdxPieceTable::AppendImage(TdxInputPosition& APos, const TdxOfficeImageReference* AImage,
                                float AScaleX, float AScaleY, bool AUseScreenDpi) {
  // Fill colour 0 is passed for callers that give none.
  AppendImage(APos, AImage, AScaleX, AScaleY, 0, AUseScreenDpi);
}

void TdxPieceTable::AppendImage(TdxInputPosition& APos, const TdxOfficeImageReference* AImage,
                                float AScaleX, float AScaleY, TdxAlphaColor AFillColor,
                                bool AUseScreenDpi) {
  TdxTextRunBase* run = InsertInlineImageCore(APos.ParagraphIndex(), APos.LogPosition(), AImage,
                                              false, AScaleX, AScaleY, AFillColor, AUseScreenDpi);
  // The run takes its formatting from APos before APos moves on; a picture takes one position.
  run->ApplyFormatting(APos, false);
  APos.SetLogPosition(APos.LogPosition() + 1);
}

// ---- Fields and separators ----

void TdxPieceTable::InsertFieldSymbolResult(int32_t ALogPosition, Char ASymbol) {
  TdxPieceTableInsertFieldSymbolResultAtInputPositionCommand command(this, ALogPosition, ASymbol);
  command.Execute();
}

void TdxPieceTable::InsertInsertFieldSymbolResultCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                                      Char ASymbol, bool AForceVisible) {
  // Checked before the buffer is touched, so a refused position leaves no stray character behind.
  // The symbol must be in the buffer before the inserter makes the run for it.
  CheckInsertPosition(AParagraphIndex, ALogPosition);
  std::unique_ptr<TdxFieldSymbolResultInserter> inserter = CreateFieldSymbolResultInserter(this);
  TextBuffer()->Append(String(1, ASymbol));
  InsertObjectCore(inserter.get(), AParagraphIndex, ALogPosition, AForceVisible);
}

void TdxPieceTable::InsertSeparator(int32_t ALogPosition, bool AForceVisible) {
  TdxPieceTableInsertSeparatorAtLogPositionCommand command(this, ALogPosition, AForceVisible);
  command.Execute();
}

// ---- Replacing ----

namespace {

// One undo step in one batch update: the range goes (nothing to delete in
// an empty one), then AInsert fills its place; the selection's cell follows
// its start.
template <class F>
void ReplaceRange(TdxPieceTable* APieceTable, int32_t APosition, int32_t ALength, F&& AInsert) {
  // Both checks come before the update begins, so bad arguments leave nothing to close.
  if (APosition < 0)
    RaiseInvalidArgumentInt(u"position", APosition);
  if (ALength < 0)
    RaiseInvalidArgumentInt(u"length", ALength);
  TdxDocumentModel* model = APieceTable->DocumentModel();
  // The update has to be ended on each way out: once in the handler, which then passes the
  // exception on, and once at the normal end.
  std::unique_ptr<TdxHistoryTransaction> transaction = BeginCommandUpdate(model);
  try {
    if (ALength > 0) {
      TdxPieceTableDeleteTextCommand deletion(APieceTable, APosition, ALength);
      deletion.Execute();
    }
    // Deleting the range moves the text behind it up to APosition, so the replacement goes in at
    // that same position.
    AInsert();
    model->Selection()->SetStartCell(model->Selection()->Start());
  } catch (...) {
    EndCommandUpdate(model, transaction);
    throw;
  }
  EndCommandUpdate(model, transaction);
}

} // namespace

void TdxPieceTable::ReplaceTextWithMultilineText(int32_t APosition, int32_t ALength,
                                                 const String& AText) {
  // An empty text makes this a plain deletion. With ALength 0 it is a plain insertion, and with
  // both empty only the selection's start cell is set again.
  ReplaceRange(this, APosition, ALength, [&] {
    if (!AText.empty())
      InsertPlainText(APosition, AText, false);
  });
}

void TdxPieceTable::ReplaceTextWithPicture(int32_t APosition, int32_t ALength,
                                           const TdxOfficeImageReference* AImage) {
  // The picture is inserted even when ALength is 0, so the call also serves to add one without
  // removing text.
  ReplaceRange(this, APosition, ALength,
               [&] { InsertInlinePicture(APosition, AImage, 100, 100, false); });
}

} // namespace zendrel
