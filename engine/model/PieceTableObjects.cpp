// The piece table's insertion of the runs the layout and the floating
// objects depend on, its floating-object list, list membership and the
// removal of its last paragraph.
#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCommands.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InputPosition.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunInsertedHistoryItems.h"
#include "engine/model/RunInserter.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/numbering/ParagraphListHistoryItems.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ZOrderManager.h"

namespace zendrel {

// ---- Insertion ----

namespace {

// Every edit here is one batch update of the model (one undo step).
template <class F>
auto ObjectsInModelUpdate(TdxPieceTable* APieceTable, F&& ABody) {
  TdxDocumentModel* model = APieceTable->DocumentModel();
  // The result is kept outside because it has to be carried out of the lambda. ABody must
  // therefore return a value whose type can be default-made and assigned; a body returning void
  // would not compile.
  decltype(ABody()) result{};
  InBatchUpdate(*model, [&] { result = ABody(); });
  return result;
}

// The character goes into the buffer, then the run through the inserter.
int32_t InsertOneCharacter(TdxPieceTable* APieceTable, TdxObjectInserter* AInserter,
                           Char ACharacter, int32_t AParagraphIndex, int32_t ALogPosition,
                           bool AForceVisible) {
  // The position is checked first so that a bad one raises before the buffer grows.
  APieceTable->CheckInsertPosition(AParagraphIndex, ALogPosition);
  APieceTable->TextBuffer()->Append(String(1, ACharacter));
  // The inserter may be a member that serves many insertions, so its length is set each time and
  // not taken over from the last use.
  AInserter->SetTextLength(1);
  return APieceTable->InsertObjectCore(AInserter, AParagraphIndex, ALogPosition, AForceVisible);
}

} // namespace

TdxTextRunBase*
TdxPieceTable::InsertLayoutDependentTextRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                            std::unique_ptr<TdxFieldResultFormatting> AFormatting) {
  return ObjectsInModelUpdate(this, [&] {
    // The inserter is shared by the calls on this table, so the formatting must be handed over
    // before the run is made. The pointer is moved out of the parameter, which is empty
    // afterwards.
    FLayoutDependentTextInserter->SetFieldResultFormatting(std::move(AFormatting));
    return Runs()->GetItem(InsertOneCharacter(this, FLayoutDependentTextInserter.get(), u'#',
                                              AParagraphIndex, ALogPosition, false));
  });
}

namespace {

// -1 (a reference inside a note) or a note of the collection; checked
// before anything enters the buffer or the history.
void CheckNoteIndex(const TdxFootNoteBaseCollection* ANotes, int32_t ANoteIndex) {
  // With 3 notes in the collection, -1 to 2 pass and 3 raises.
  if (ANoteIndex < -1 || ANoteIndex >= ANotes->Count())
    RaiseInvalidArgumentInt(u"noteIndex", ANoteIndex);
}

} // namespace

TdxTextRunBase* TdxPieceTable::InsertFootNoteRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                                 int32_t ANoteIndex) {
  CheckNoteIndex(DocumentModel()->FootNotes(), ANoteIndex);
  // Each reference gets its own copy of the shared number formatting.
  return InsertFootNoteRunCore(AParagraphIndex, ALogPosition,
                               TdxFootNoteNumberResultFormatting::Default().Clone(), ANoteIndex,
                               FFootNoteRunInserter.get());
}

TdxTextRunBase* TdxPieceTable::InsertEndNoteRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                                int32_t ANoteIndex) {
  // End notes have their own collection, number formatting and inserter; past this check the path
  // is the same as for footnotes.
  CheckNoteIndex(DocumentModel()->EndNotes(), ANoteIndex);
  return InsertFootNoteRunCore(AParagraphIndex, ALogPosition,
                               TdxEndNoteNumberResultFormatting::Default().Clone(), ANoteIndex,
                               FEndNoteRunInserter.get());
}

// Shared by both kinds of notes, which differ in the formatting and the inserter they pass in. The
// caller has checked the note index; it is not tested again here.
TdxTextRunBase*
TdxPieceTable::InsertFootNoteRunCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                     std::unique_ptr<TdxFieldResultFormatting> AFormatting,
                                     int32_t ANoteIndex, TdxFootNoteRunInserterBase* AInserter) {
  if (!AInserter)
    RaiseArgumentNil(u"AInserter");
  return ObjectsInModelUpdate(this, [&] {
    // Formatting and note index both stay in the reused inserter, so both are set before each
    // insertion. Leaving one out would give the new run what the previous reference had.
    AInserter->SetFieldResultFormatting(std::move(AFormatting));
    AInserter->SetNoteIndex(ANoteIndex);
    return Runs()->GetItem(
        InsertOneCharacter(this, AInserter, u'#', AParagraphIndex, ALogPosition, false));
  });
}

namespace {

// The run takes the formatting of APos, then APos moves one position on. The paragraph index
// stays, because the runs formatted here do not end a paragraph. The same run is handed back so
// that callers can return the call directly.
TdxTextRunBase* FormatAtInputPosition(TdxInputPosition& APos, TdxTextRunBase* ARun) {
  ARun->ApplyFormatting(APos, false);
  APos.SetLogPosition(APos.LogPosition() + 1);
  return ARun;
}

} // namespace

TdxTextRunBase* TdxPieceTable::InsertFootNoteRun(TdxInputPosition& APos, int32_t ANoteIndex) {
  // The inner overload opens an update of its own. This outer one keeps the insertion and the
  // formatting of the run in one update.
  return ObjectsInModelUpdate(this, [&] {
    return FormatAtInputPosition(
        APos, InsertFootNoteRun(APos.ParagraphIndex(), APos.LogPosition(), ANoteIndex));
  });
}

TdxTextRunBase* TdxPieceTable::InsertEndNoteRun(TdxInputPosition& APos, int32_t ANoteIndex) {
  return ObjectsInModelUpdate(this, [&] {
    return FormatAtInputPosition(
        APos, InsertEndNoteRun(APos.ParagraphIndex(), APos.LogPosition(), ANoteIndex));
  });
}

int32_t TdxPieceTable::InsertSectionParagraphCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                                  bool AForceVisible) {
  return ObjectsInModelUpdate(this, [&] {
    // The inserter is a temporary that lives to the end of this statement, which covers the whole
    // insertion. The result is the index of the new run, not the run itself.
    return InsertOneCharacter(this, CreateSectionInserter(this).get(), Char(0x001D),
                              AParagraphIndex, ALogPosition, AForceVisible);
  });
}

TdxLastInsertedFloatingObjectAnchorRunInfo*
TdxPieceTable::LastInsertedFloatingObjectAnchorRunInfo() const {
  // The model keeps this record and wants a table that is not const, while this getter is const;
  // hence the cast.
  return DocumentModel()->GetLastInsertedFloatingObjectAnchorRunInfo(
      const_cast<TdxPieceTable*>(this));
}

TdxFloatingObjectAnchorRun* TdxPieceTable::InsertFloatingObjectAnchor(int32_t ALogPosition,
                                                                      bool AForceVisible) {
  // The piece table of a text box takes no anchors. The core overload repeats the test because it
  // can be reached without coming through here.
  if (IsTextBox())
    RaiseInternalError();
  int32_t position = ALogPosition;
  // A position outside the document skips the lookup and goes to the command unchanged.
  if (position >= 0 && position <= DocumentEndLogPosition()) {
    const int32_t paragraphIndex = FindParagraphIndex(position);
    int32_t runIndex = -1;
    if (paragraphIndex >= 0) {
      // runIndex is filled in by the call; the -1 set above marks "no run found".
      FindRunStartLogPosition(Paragraphs()->GetItem(paragraphIndex), position, runIndex);
      // An anchor is not put in front of the run that ends a field result, but after it: if that
      // run is found at position 40, the anchor goes in at 41.
      if (runIndex >= 0 && dynamic_cast<TdxFieldResultEndRun*>(Runs()->GetItem(runIndex)))
        ++position;
    }
  }
  TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand command(this, position,
                                                                      AForceVisible);
  // The result belongs to the finished command, so it is read only after Execute.
  command.Execute();
  return command.Result();
}

TdxFloatingObjectAnchorRun* TdxPieceTable::InsertFloatingObjectAnchorCore(int32_t AParagraphIndex,
                                                                          int32_t ALogPosition,
                                                                          bool AForceVisible) {
  if (IsTextBox())
    RaiseInternalError();
  return ObjectsInModelUpdate(this, [&] {
    // The returned index is not used: the inserted run is taken from the record of the last anchor
    // insertion, which must be read before another anchor goes in.
    InsertOneCharacter(this, CreateFloatingObjectAnchorInserter(this).get(), Char(0x0008),
                       AParagraphIndex, ALogPosition, AForceVisible);
    return static_cast<TdxFloatingObjectAnchorRun*>(
        LastInsertedFloatingObjectAnchorRunInfo()->Run());
  });
}

TdxFloatingObjectAnchorRun* TdxPieceTable::InsertFloatingObjectAnchorCore(TdxInputPosition& APos) {
  return ObjectsInModelUpdate(this, [&] {
    TdxFloatingObjectAnchorRun* run =
        InsertFloatingObjectAnchorCore(APos.ParagraphIndex(), APos.LogPosition());
    // The helper returns the base type, so its result is dropped and the typed pointer is returned
    // instead. APos has moved past the anchor by then.
    FormatAtInputPosition(APos, run);
    return run;
  });
}

// Collects the objects in the order of their anchor runs, then sorts them by Z order. The list is
// built anew on each call and holds borrowed pointers.
std::vector<IdxZOrderedObject*> TdxPieceTable::GetFloatingObjectList() const {
  std::vector<IdxZOrderedObject*> result;
  for (int32_t i = 0; i < Runs()->Count(); ++i)
    if (auto anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(Runs()->GetItem(i)))
      result.push_back(anchor->FloatingObjectProperties());
  // A stable sort keeps objects that compare as equal in the order of their anchors in the text.
  // The strict "less than zero" is required, since a sort predicate must give false for equal
  // items.
  std::stable_sort(result.begin(), result.end(), [](IdxZOrderedObject* A, IdxZOrderedObject* B) {
    return TdxZOrderedObjectComparer::Compare(A, B) < 0;
  });
  return result;
}

// ---- List membership and the last paragraph ----

void TdxPieceTable::AddParagraphToList(int32_t AParagraphIndex, int32_t ANumberingListIndex,
                                       int32_t AListLevelIndex) {
  InBatchUpdate(*DocumentModel(), [&] {
    // The change is made by a history item, which is how it can be undone. Its values must be set
    // before AddAndExecute, because the item is given away there and the local pointer is empty
    // afterwards.
    auto item = std::make_unique<TdxAddParagraphToListHistoryItem>(this);
    // Indexes go in as they come. ANumberingListIndex may be a list, -1 for no list of its own, or
    // -2 for numbering switched off, and callers in the formatting code use all three.
    item->SetParagraphIndex(AParagraphIndex);
    item->SetNumberingListIndex(ANumberingListIndex);
    item->SetListLevelIndex(AListLevelIndex);
    AddAndExecute(DocumentModel()->History(), std::move(item));
  });
}

// Needs only the paragraph index; no list or level is passed to the item.
void TdxPieceTable::RemoveParagraphFromList(int32_t AParagraphIndex) {
  InBatchUpdate(*DocumentModel(), [&] {
    auto item = std::make_unique<TdxRemoveParagraphFromListHistoryItem>(this);
    item->SetParagraphIndex(AParagraphIndex);
    AddAndExecute(DocumentModel()->History(), std::move(item));
  });
}

void TdxPieceTable::RemoveLastParagraph(int32_t AOriginalParagraphCount) {
  InBatchUpdate(*DocumentModel(), [&] {
    auto item = std::make_unique<TdxRemoveLastParagraphHistoryItem>(this);
    // The item is told the earlier paragraph count by the caller and does not get it from this
    // method, so the caller must have noted it before adding paragraphs.
    item->SetOriginalParagraphCount(AOriginalParagraphCount);
    AddAndExecute(DocumentModel()->History(), std::move(item));
  });
}

void TdxPieceTable::FixLastParagraphOfLastSection(int32_t AOriginalParagraphCount) {
  // The work is left to the content type of this table; only the batch update around it is added
  // here.
  InBatchUpdate(*DocumentModel(),
                [&] { ContentType()->FixLastParagraphOfLastSection(AOriginalParagraphCount); });
}

} // namespace zendrel
