// The piece table's insertion of the runs the layout and the floating
// objects depend on, its floating-object list, list membership and the
// removal of its last paragraph.
#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InputPosition.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableCommands.h"
#include "engine/model/RunInsertedHistoryItems.h"
#include "engine/model/RunInserter.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/numbering/ParagraphListHistoryItems.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ZOrderManager.h"

namespace zendrel {

// ---- Inserters ----

// A layout-dependent run over the one character just appended.
class TdxLayoutDependentTextInserter : public TdxObjectInserter {
public:
  using TdxObjectInserter::TdxObjectInserter;

  const TdxFieldResultFormatting* FieldResultFormatting() const {
    return FFieldResultFormatting.get();
  }
  void SetFieldResultFormatting(std::unique_ptr<TdxFieldResultFormatting> AValue) {
    FFieldResultFormatting = std::move(AValue);
  }

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t,
                     bool AForceVisible) override {
    std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem> item = CreateItem();
    item->SetFieldResultFormatting(FFieldResultFormatting.get());
    item->SetNewLength(1);
    InsertSingleCharacterRun(std::move(item), AParagraph, ARunIndex, AForceVisible);
  }

protected:
  virtual std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem> CreateItem() {
    return std::make_unique<TdxLayoutDependentTextRunInsertedHistoryItem>(PieceTable());
  }

private:
  std::unique_ptr<TdxFieldResultFormatting> FFieldResultFormatting;
};

template <class TItem>
class TdxNoteRunInserter : public TdxLayoutDependentTextInserter {
public:
  TdxNoteRunInserter(TdxSimplePieceTable* APieceTable, int32_t ANoteIndex)
      : TdxLayoutDependentTextInserter(APieceTable), FNoteIndex(ANoteIndex) {}

protected:
  std::unique_ptr<TdxLayoutDependentTextRunInsertedHistoryItem> CreateItem() override {
    auto item = std::make_unique<TItem>(PieceTable());
    item->SetNoteIndex(FNoteIndex);
    return item;
  }

private:
  int32_t FNoteIndex;
};

using TdxFootNoteRunInserter = TdxNoteRunInserter<TdxFootNoteRunInsertedHistoryItem>;
using TdxEndNoteRunInserter = TdxNoteRunInserter<TdxEndNoteRunInsertedHistoryItem>;

class TdxFloatingObjectAnchorInserter : public TdxObjectInserter {
public:
  using TdxObjectInserter::TdxObjectInserter;

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t,
                     bool AForceVisible) override {
    InsertSingleCharacterRun(
        std::make_unique<TdxFloatingObjectAnchorRunInsertedHistoryItem>(PieceTable()), AParagraph,
        ARunIndex, AForceVisible);
  }
};

// A section mark, then the paragraph split after it.
class TdxSectionInserter : public TdxObjectInserter {
public:
  using TdxObjectInserter::TdxObjectInserter;

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override {
    TdxSimplePieceTable* table = PieceTable();
    const int32_t paragraphIndex = AParagraph->Index();
    InsertSingleCharacterRun(std::make_unique<TdxSectionRunInsertedHistoryItem>(table), AParagraph,
                             ARunIndex, AForceVisible);
    auto split = std::make_unique<TdxParagraphInsertedBaseHistoryItem>(table);
    split->SetParagraphIndex(paragraphIndex);
    split->SetLogPosition(ALogPosition);
    split->SetParagraphMarkRunIndex(ARunIndex);
    split->SetTableCell(AParagraph->GetCellCore());
    AddAndExecute(table->DocumentModel()->History(), std::move(split));
  }
};

class TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand
    : public TdxPieceTableInsertObjectAtLogPositionCommand {
public:
  using TdxPieceTableInsertObjectAtLogPositionCommand::
      TdxPieceTableInsertObjectAtLogPositionCommand;

  TdxFloatingObjectAnchorRun* Result() const { return FResult; }

protected:
  TdxDocumentModelChangeType GetChangeType() const override {
    return TdxDocumentModelChangeType::InsertFloatingObjectAnchor;
  }
  void ExecuteCore() override {
    FResult = static_cast<TdxPieceTable*>(PieceTable())
                  ->InsertFloatingObjectAnchorCore(ParagraphIndex(), LogPosition(), ForceVisible());
  }

private:
  TdxFloatingObjectAnchorRun* FResult = nullptr;
};

// ---- Insertion ----

namespace {

// Every edit here is one batch update of the model (one undo step).
template <class F>
auto InModelUpdate(TdxPieceTable* APieceTable, F&& ABody) {
  TdxDocumentModel* model = APieceTable->DocumentModel();
  decltype(ABody()) result{};
  InBatchUpdate(*model, [&] { result = ABody(); });
  return result;
}

// The character goes into the buffer, then the run through the inserter.
int32_t InsertOneCharacter(TdxPieceTable* APieceTable, TdxObjectInserter* AInserter,
                           Char ACharacter, int32_t AParagraphIndex, int32_t ALogPosition,
                           bool AForceVisible) {
  APieceTable->CheckInsertPosition(AParagraphIndex, ALogPosition);
  APieceTable->TextBuffer()->Append(String(1, ACharacter));
  AInserter->SetTextLength(1);
  return APieceTable->InsertObjectCore(AInserter, AParagraphIndex, ALogPosition, AForceVisible);
}

} // namespace

TdxTextRunBase*
TdxPieceTable::InsertLayoutDependentTextRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                            std::unique_ptr<TdxFieldResultFormatting> AFormatting) {
  return InModelUpdate(this, [&] {
    TdxLayoutDependentTextInserter inserter(this);
    inserter.SetFieldResultFormatting(std::move(AFormatting));
    return Runs()->GetItem(
        InsertOneCharacter(this, &inserter, u'#', AParagraphIndex, ALogPosition, false));
  });
}

namespace {

// -1 (a reference inside a note) or a note of the collection; checked
// before anything enters the buffer or the history.
void CheckNoteIndex(const TdxFootNoteBaseCollection* ANotes, int32_t ANoteIndex) {
  if (ANoteIndex < -1 || ANoteIndex >= ANotes->Count())
    RaiseInvalidArgumentInt(u"noteIndex", ANoteIndex);
}

} // namespace

TdxTextRunBase* TdxPieceTable::InsertFootNoteRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                                 int32_t ANoteIndex) {
  CheckNoteIndex(DocumentModel()->FootNotes(), ANoteIndex);
  return InModelUpdate(this, [&] {
    TdxFootNoteRunInserter inserter(this, ANoteIndex);
    inserter.SetFieldResultFormatting(TdxFootNoteNumberResultFormatting::Default().Clone());
    return Runs()->GetItem(
        InsertOneCharacter(this, &inserter, u'#', AParagraphIndex, ALogPosition, false));
  });
}

TdxTextRunBase* TdxPieceTable::InsertEndNoteRun(int32_t AParagraphIndex, int32_t ALogPosition,
                                                int32_t ANoteIndex) {
  CheckNoteIndex(DocumentModel()->EndNotes(), ANoteIndex);
  return InModelUpdate(this, [&] {
    TdxEndNoteRunInserter inserter(this, ANoteIndex);
    inserter.SetFieldResultFormatting(TdxEndNoteNumberResultFormatting::Default().Clone());
    return Runs()->GetItem(
        InsertOneCharacter(this, &inserter, u'#', AParagraphIndex, ALogPosition, false));
  });
}

namespace {

TdxTextRunBase* FormatAtInputPosition(TdxInputPosition& APos, TdxTextRunBase* ARun) {
  ARun->ApplyFormatting(APos, false);
  APos.SetLogPosition(APos.LogPosition() + 1);
  return ARun;
}

} // namespace

TdxTextRunBase* TdxPieceTable::InsertFootNoteRun(TdxInputPosition& APos, int32_t ANoteIndex) {
  return InModelUpdate(this, [&] {
    return FormatAtInputPosition(
        APos, InsertFootNoteRun(APos.ParagraphIndex(), APos.LogPosition(), ANoteIndex));
  });
}

TdxTextRunBase* TdxPieceTable::InsertEndNoteRun(TdxInputPosition& APos, int32_t ANoteIndex) {
  return InModelUpdate(this, [&] {
    return FormatAtInputPosition(
        APos, InsertEndNoteRun(APos.ParagraphIndex(), APos.LogPosition(), ANoteIndex));
  });
}

int32_t TdxPieceTable::InsertSectionParagraphCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                                  bool AForceVisible) {
  return InModelUpdate(this, [&] {
    TdxSectionInserter inserter(this);
    return InsertOneCharacter(this, &inserter, Char(0x001D), AParagraphIndex, ALogPosition,
                              AForceVisible);
  });
}

TdxFloatingObjectAnchorRun* TdxPieceTable::InsertFloatingObjectAnchor(int32_t ALogPosition,
                                                                      bool AForceVisible) {
  if (IsTextBox())
    RaiseInternalError();
  int32_t position = ALogPosition;
  if (position >= 0 && position <= DocumentEndLogPosition()) {
    const int32_t paragraphIndex = FindParagraphIndex(position);
    int32_t runIndex = -1;
    if (paragraphIndex >= 0) {
      FindRunStartLogPosition(Paragraphs()->GetItem(paragraphIndex), position, runIndex);
      if (runIndex >= 0 && dynamic_cast<TdxFieldResultEndRun*>(Runs()->GetItem(runIndex)))
        ++position;
    }
  }
  TdxPieceTableInsertFloatingObjectAnchorAtLogPositionCommand command(this, position,
                                                                      AForceVisible);
  command.Execute();
  return command.Result();
}

TdxFloatingObjectAnchorRun* TdxPieceTable::InsertFloatingObjectAnchorCore(int32_t AParagraphIndex,
                                                                          int32_t ALogPosition,
                                                                          bool AForceVisible) {
  if (IsTextBox())
    RaiseInternalError();
  return InModelUpdate(this, [&] {
    TdxFloatingObjectAnchorInserter inserter(this);
    const int32_t runIndex = InsertOneCharacter(this, &inserter, Char(0x0008), AParagraphIndex,
                                                ALogPosition, AForceVisible);
    return static_cast<TdxFloatingObjectAnchorRun*>(Runs()->GetItem(runIndex));
  });
}

TdxFloatingObjectAnchorRun* TdxPieceTable::InsertFloatingObjectAnchorCore(TdxInputPosition& APos) {
  return InModelUpdate(this, [&] {
    TdxFloatingObjectAnchorRun* run =
        InsertFloatingObjectAnchorCore(APos.ParagraphIndex(), APos.LogPosition());
    FormatAtInputPosition(APos, run);
    return run;
  });
}

std::vector<IdxZOrderedObject*> TdxPieceTable::GetFloatingObjectList() const {
  std::vector<IdxZOrderedObject*> result;
  for (int32_t i = 0; i < Runs()->Count(); ++i)
    if (auto anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(Runs()->GetItem(i)))
      result.push_back(anchor->FloatingObjectProperties());
  std::stable_sort(result.begin(), result.end(), [](IdxZOrderedObject* A, IdxZOrderedObject* B) {
    return TdxZOrderedObjectComparer::Compare(A, B) < 0;
  });
  return result;
}

// ---- List membership and the last paragraph ----

void TdxPieceTable::AddParagraphToList(int32_t AParagraphIndex, int32_t ANumberingListIndex,
                                       int32_t AListLevelIndex) {
  InBatchUpdate(*DocumentModel(), [&] {
    auto item = std::make_unique<TdxAddParagraphToListHistoryItem>(this);
    item->SetParagraphIndex(AParagraphIndex);
    item->SetNumberingListIndex(ANumberingListIndex);
    item->SetListLevelIndex(AListLevelIndex);
    AddAndExecute(DocumentModel()->History(), std::move(item));
  });
}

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
    item->SetOriginalParagraphCount(AOriginalParagraphCount);
    AddAndExecute(DocumentModel()->History(), std::move(item));
  });
}

void TdxPieceTable::FixLastParagraphOfLastSection(int32_t AOriginalParagraphCount) {
  InBatchUpdate(*DocumentModel(),
                [&] { ContentType()->FixLastParagraphOfLastSection(AOriginalParagraphCount); });
}

} // namespace zendrel
