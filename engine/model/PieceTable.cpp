/*
 * Sets up, changes and tears down the full model's piece table, which adds tables, bookmarks,
 * range permissions, text boxes, custom marks and spell checking to the simple one. Construction
 * makes the parts, and Clear, the editing checks and the report hooks then use them unchecked.
 * Structure changes reach the parts through the hooks at the end, one group for table cells and
 * one for the interval keepers. Between these lie the layout reset after an edit, plain text read
 * across runs, and the split of runs by character set, which works from the last run back.
 */
#include "engine/model/PieceTable.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/CharacterSupportMemo.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ContentType.h"
#include "engine/model/CustomMark.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/NumberingListCalculatorCache.h"
#include "engine/model/Paragraph.h"
#include "engine/model/RangeEditableChecker.h"
#include "engine/model/RunInserter.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableCommands.h"
#include "engine/tables/TableHistoryItems.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

// Makes none of the parts: until AfterConstruction has run, the pointers to them are null and the
// methods that use them must not be called.
TdxPieceTable::TdxPieceTable(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel,
                             TdxContentTypeBase* AContentType)
    : TdxSimplePieceTable(AKey, ADocumentModel, AContentType) {}

// The order matters. Clear goes through the tables, bookmarks, permissions, cells manager and
// spell checker manager without null checks, so these five are made before it. The field updater
// and the run inserters are not touched by Clear and come after it.
void TdxPieceTable::AfterConstruction() {
  TdxSimplePieceTable::AfterConstruction();
  // Stays set until the first UpdateIntervals, which clears it.
  FShouldForceUpdateIntervals = true;
  FTables = std::make_unique<TdxTableCollection>();
  FTables->CollectionChanged().Add(this, &TdxPieceTable::OnTablesChanged);
  FBookmarks = Construct<TdxBookmarkCollection>(this);
  FRangePermissions = Construct<TdxRangePermissionCollection>(this);
  FRangeEditableChecker = std::make_unique<TdxRangeEditableChecker>(this);
  FMyTables = std::make_unique<TdxTableCellsManager>(this);
  FCustomMarks = std::make_unique<TdxCustomMarkCollection>();
  FCalculatorCache = std::make_unique<TdxNumberingListCalculatorCache>(DocumentModel());
  // Every piece table starts unchecked; the editor control installs a
  // checking manager later.
  FSpellCheckerManager = DocumentModel()->CreateEmptySpellCheckerManager(this);
  // Fails at once rather than later: Clear and the text-moving reports call the manager without a
  // check.
  if (!FSpellCheckerManager)
    RaiseInternalError();
  SetShowHiddenText(false);
  Clear();
  FFieldUpdater = std::make_unique<TdxFieldUpdater>(this);
  FLayoutDependentTextInserter = std::make_unique<TdxLayoutDependentTextInserter>(this);
  FFootNoteRunInserter = CreateFootNoteRunInserter(this);
  FEndNoteRunInserter = CreateEndNoteRunInserter(this);
}

// DocumentModel() casts unchecked. Here the cast is a checked one, giving null for a model that is
// not, or in its destruction no longer is, a TdxDocumentModel; the change then goes unreported.
void TdxPieceTable::OnTablesChanged(TdxTable* ATable, TdxTableCollectionChange AChange) {
  // The model frees its internal interface first when it goes.
  auto* model = dynamic_cast<TdxDocumentModel*>(TdxCustomPieceTable::DocumentModel());
  if (TdxCustomInternalAPI* api = model ? model->InternalAPI() : nullptr)
    api->TablesChanged().Invoke(this, ATable, AChange);
}

TdxPieceTable::~TdxPieceTable() {
  // Work queued for the UI thread about this piece table (the layout's
  // sizes of its boxes, autocorrect steps typed in it) goes with it.
  UIThreadQueue::Instance().Unsubscribe(this);
  // The model may be null here, and so may its deferred changes. Otherwise the runs queued for a
  // split on behalf of this piece table are dropped, so that the batch's end does not come back to
  // a destroyed table.
  TdxCustomDocumentModel* model = TdxCustomPieceTable::DocumentModel();
  if (auto changes = dynamic_cast<TdxSimpleDocumentModelDeferredChanges*>(
          model ? model->DeferredChanges() : nullptr))
    changes->RemoveRunIndicesForSplit(this);
  FNavigationVisibleTextFilter.reset();
  // Only when construction got that far.
  if (FSpellCheckerManager && FTables)
    Clear();
  FPreCalculatedNumberingListTexts.reset();
  FTables.reset();
  FBookmarks.reset();
  FRangeEditableChecker.reset();
  FRangePermissions.reset();
  FMyTables.reset();
  FCustomMarks.reset();
  FTextBoxes.clear();
  // Its destructor stops watching the model's selection.
  FSpellCheckerManager.reset();
  FFieldUpdater.reset();
  FCalculatorCache.reset();
}

// ---- Properties -------------------------------------------------------------

TdxDocumentModel* TdxPieceTable::DocumentModel() const {
  // Unchecked, so it holds only while the model is a TdxDocumentModel. Code that may run during
  // the model's destruction uses a dynamic_cast on the base method's result instead.
  return static_cast<TdxDocumentModel*>(TdxCustomPieceTable::DocumentModel());
}

// This and the questions after it are answered by the content type alone; the piece table keeps no
// kind of its own that could disagree.
bool TdxPieceTable::IsHeaderFooter() const {
  return ContentType()->IsHeaderFooter();
}
bool TdxPieceTable::IsFooter() const {
  return ContentType()->IsFooter();
}
bool TdxPieceTable::IsHeader() const {
  return ContentType()->IsHeader();
}
bool TdxPieceTable::IsNote() const {
  return ContentType()->IsNote();
}
bool TdxPieceTable::IsFootNote() const {
  return ContentType()->IsFootNote();
}
bool TdxPieceTable::IsEndNote() const {
  return ContentType()->IsEndNote();
}
bool TdxPieceTable::IsTextBox() const {
  return ContentType()->IsTextBox();
}
bool TdxPieceTable::IsComment() const {
  return ContentType()->IsComment();
}
bool TdxPieceTable::IsReferenced() const {
  return ContentType()->IsReferenced();
}

void TdxPieceTable::SetPreCalculatedNumberingListTexts(
    std::unique_ptr<TdxPreCalculatedNumberingListTexts> AValue) {
  // Null is accepted and drops the stored texts, unlike in SetSpellCheckerManager.
  if (AValue.get() != FPreCalculatedNumberingListTexts.get())
    FPreCalculatedNumberingListTexts = std::move(AValue);
}

void TdxPieceTable::SetSpellCheckerManager(std::unique_ptr<TdxRichEditSpellCheckerManager> AValue) {
  if (AValue.get() == FSpellCheckerManager.get())
    return;
  // Null is refused because the rest of the class calls the manager unchecked.
  if (!AValue)
    RaiseInvalidArgumentObject(u"AValue", nullptr);
  // Destroys the old manager. The new one is stored as it comes: neither Reset nor Initialize is
  // called on it here.
  FSpellCheckerManager = std::move(AValue);
}

// ---- Extent -----------------------------------------------------------------

int32_t TdxPieceTable::DocumentEndLogPosition() const {
  // Gives the position of the last character, not the one after it: a last paragraph at position
  // 10 with length 5 covers 10 to 14, and the result is 14. Without paragraphs the result is 0.
  TdxSimpleParagraphCollection* paragraphs = Paragraphs();
  if (paragraphs->Count() == 0)
    return 0;
  // Asked several times per search step: the last paragraph is found along
  // the tree's right edge, not by index.
  const TdxSimpleParagraph* last = paragraphs->Last();
  return last->LogPosition() + last->Length() - 1;
}

bool TdxPieceTable::IsEmpty() const {
  // One paragraph of length 1 still counts as empty: with a start of 0 its end is 0 as well, and 0
  // - 0 is below 1. With length 2 the end is 1 and the table is not empty.
  return DocumentEndLogPosition() - DocumentStartLogPosition() < 1;
}

namespace {

// The piece tables listed so far: an open-addressed table of pointers in
// one block, so listing a model's thousands of text boxes on every batch
// update neither searches the list nor allocates per table.
class TListedPieceTables {
public:
  // Sized for the whole list beforehand, so filling it does not grow the block again. Ten tables,
  // for example, get 32 slots.
  explicit TListedPieceTables(const std::vector<TdxCustomPieceTable*>& AListed) {
    Grow(AListed.size());
    for (TdxCustomPieceTable* table : AListed)
      Insert(table);
  }
  // False when listed already.
  bool Insert(TdxCustomPieceTable* ATable) {
    // Keeps at most half the slots filled, so the probe below always meets a free slot and ends.
    // With 16 slots the ninth insertion asks for 18 and grows the block to 32 first.
    if ((FCount + 1) * 2 > FSlots.size())
      Grow(FSlots.size());
    // Linear probing that wraps at the block's end; the mask works because the size is a power of
    // two. A null slot means free, so a null ATable is never stored and returns false.
    for (size_t i = Hash(ATable);; i = (i + 1) & (FSlots.size() - 1)) {
      if (FSlots[i] == ATable)
        return false;
      if (!FSlots[i]) {
        FSlots[i] = ATable;
        ++FCount;
        return true;
      }
    }
  }

private:
  size_t Hash(const TdxCustomPieceTable* ATable) const {
    // The low four address bits are dropped, as they are mostly equal for heap objects, and the
    // product spreads neighbouring addresses. The & binds weaker than the shift, so the mask comes
    // last and keeps the index inside the block.
    return (reinterpret_cast<uintptr_t>(ATable) >> 4) * 0x9E3779B97F4A7C15u >> 20 &
           (FSlots.size() - 1);
  }
  // Also used to rehash. The new size is a power of two, at least 16 and at least twice AAtLeast,
  // so the Insert calls below cannot lead back into Grow.
  void Grow(size_t AAtLeast) {
    size_t size = 16;
    while (size < AAtLeast * 2)
      size *= 2;
    std::vector<TdxCustomPieceTable*> old(size, nullptr);
    // After the swap the member is the new, all-free block and old holds the entries to carry
    // over.
    old.swap(FSlots);
    // Insert counts the carried entries again, so the count has to start at zero.
    FCount = 0;
    for (TdxCustomPieceTable* table : old)
      if (table)
        Insert(table);
  }

  std::vector<TdxCustomPieceTable*> FSlots;
  size_t FCount = 0;
};

// The text boxes anchored in AOwner, recursively, each unless listed
// already (as TdxPieceTable::AddPieceTables does for itself).
void AddTextBoxPieceTables(TdxPieceTable& AOwner, std::vector<TdxCustomPieceTable*>& AResult,
                           TListedPieceTables& AListed, bool AIncludeUnreferenced) {
  for (TdxTextBoxContentType* textBox : AOwner.TextBoxes()) {
    TdxCustomPieceTable* pieceTable = textBox->PieceTable();
    // A box without a piece table has nothing to list, and one that leads straight back to its
    // owner would recurse without end.
    if (!pieceTable || pieceTable == &AOwner)
      continue;
    auto* full = dynamic_cast<TdxPieceTable*>(pieceTable);
    if (!full) {
      // Another kind lists itself as it does anywhere.
      const size_t before = AResult.size();
      pieceTable->AddPieceTables(AResult, AIncludeUnreferenced);
      // The call added to the list without knowing the set, so the new tail is entered here.
      // Without this a table met again later would be listed twice.
      for (size_t i = before; i < AResult.size(); ++i)
        AListed.Insert(AResult[i]);
      continue;
    }
    // Insert runs only when the table qualifies, so a table passed over as unreferenced is not
    // marked as listed.
    if ((AIncludeUnreferenced || full->IsReferenced()) && AListed.Insert(full))
      AResult.push_back(full);
    // Reached also when the table itself was not added: boxes inside an unreferenced or already
    // listed table are still looked through.
    AddTextBoxPieceTables(*full, AResult, AListed, AIncludeUnreferenced);
  }
}

} // namespace

void TdxPieceTable::AddPieceTables(std::vector<TdxCustomPieceTable*>& AResult,
                                   bool AIncludeUnreferenced) {
  // A linear search is enough for this one table. The set is built only when there are text boxes,
  // and from the whole list, so tables that the caller listed before count too.
  if ((AIncludeUnreferenced || IsReferenced()) &&
      std::find(AResult.begin(), AResult.end(), this) == AResult.end())
    AResult.push_back(this);
  if (FTextBoxes.empty())
    return;
  TListedPieceTables listed(AResult);
  AddTextBoxPieceTables(*this, AResult, listed, AIncludeUnreferenced);
}

void TdxPieceTable::Clear() {
  TdxSimplePieceTable::Clear();
  FTables->Clear();
  FBookmarks->Clear();
  FRangePermissions->Clear();
  FMyTables->Clear();
  FTextBoxes.clear();
  FSpellCheckerManager->Reset();
}

bool TdxPieceTable::CanEditRange(int32_t AStart, int32_t AEnd) {
  return FRangeEditableChecker->CanEditRange(AStart, AEnd);
}

bool TdxPieceTable::CanEditSelection() {
  TdxDocumentModel* model = DocumentModel();
  TdxSelection* selection = model->Selection();
  // A selection in another piece table is refused even when the document is not protected.
  if (!selection || selection->PieceTable() != this)
    return false;
  if (!model->IsDocumentProtectionEnabled())
    return true;
  return CanEditSelectionItems(*selection->Items());
}

bool TdxPieceTable::CanEditSelectionItems(const TdxSelectionItemList& AItems) {
  if (!DocumentModel()->IsDocumentProtectionEnabled())
    return true;
  // One item that may not be edited refuses the whole list; an empty list passes.
  for (int32_t i = 0; i < AItems.Count(); ++i) {
    const TdxSelectionItem* item = AItems[i];
    if (!CanEditRange(item->NormalizedStart(), item->NormalizedEnd()))
      return false;
  }
  return true;
}

void TdxPieceTable::ResetParagraphs(int32_t AFrom, int32_t ATo) {
  TdxSimpleParagraphCollection* paragraphs = Paragraphs();
  // Callers may pass a range wider than the document: -1 becomes 0, and an end past the last
  // paragraph becomes the last. Without paragraphs the end is -1, so the block below is skipped.
  AFrom = std::max(AFrom, 0);
  ATo = std::min(ATo, paragraphs->Count() - 1);
  if (AFrom <= ATo) {
    // A paragraph whose mark is hidden is laid out with the visible one
    // after it, so its layout goes too.
    TdxDocumentModelPosition start = DocumentModel()->EnsurePositionVisibleWhenHiddenTextNotShown(
        TdxDocumentModelPosition::FromParagraphStart(this, AFrom));
    // The start can only be used from here on in its moved form: the box reset and the table
    // layout reset below both have to cover the earlier paragraph.
    AFrom = start.ParagraphIndex();
    // A range to the end of the document (most edits report one) is marked,
    // not walked: the tail after an edit can be long.
    constexpr int32_t LongestWalkedTail = 32;
    // With 100 paragraphs, a range from 67 to 99 has a difference of 32 and is marked, while one
    // from 68 is walked. A range that stops before the last paragraph is walked whatever its
    // length.
    if (ATo == paragraphs->Count() - 1 && ATo - AFrom >= LongestWalkedTail)
      paragraphs->InvalidateBoxesFrom(AFrom);
    else
      for (TdxCustomParagraph* paragraph : paragraphs->GetRange(AFrom, ATo - AFrom + 1))
        if (TdxSimpleParagraphBoxCollection* boxes =
                static_cast<TdxSimpleParagraph*>(paragraph)->ExistingBoxCollection())
          boxes->InvalidateBoxes();
    FMyTables->ResetCachedTableLayoutInfo(AFrom, ATo);
  }
  // Outside the range check, so the numbering cache is emptied even when no paragraph was reset.
  FCalculatorCache->Clear();
}

void TdxPieceTable::SetShowHiddenText(bool AValue) {
  TdxSimplePieceTable::SetShowHiddenText(AValue);
  // The filter is chosen for one value of the flag, so each call replaces it, and construction
  // relies on this to get its first one.
  FNavigationVisibleTextFilter.reset();
  FNavigationVisibleTextFilter = CreateNavigationVisibleTextFilter(AValue);
}

std::unique_ptr<TdxVisibleTextFilterBase>
TdxPieceTable::CreateNavigationVisibleTextFilter(bool AShowHiddenText) {
  if (AShowHiddenText)
    return std::make_unique<TdxEmptyTextFilterSkipFloatingObjects>(this);
  return std::make_unique<TdxVisibleTextFilterSkipFloatingObjects>(this);
}

std::unique_ptr<TdxSimpleParagraph> TdxPieceTable::CreateParagraph() {
  return Construct<TdxParagraph>(this);
}

void TdxPieceTable::InitializeUncheckedSpellInterval() {
  FSpellCheckerManager->InitializeUncheckedInterval();
}

TdxCustomTable* TdxPieceTable::GetTableCore(int32_t AIndex) {
  // A negative index stands for no table and gives null; an index past the end goes on to the
  // collection as it is.
  if (AIndex < 0)
    return nullptr;
  return (*FTables)[AIndex];
}

TdxCustomTableCell* TdxPieceTable::GetParagraphCell(const TdxParagraphBase* AParagraph) const {
  // Cells are looked up in the cells manager, not in FTables, which holds the tables themselves.
  return FMyTables->GetCell(AParagraph);
}

bool TdxPieceTable::IsParagraphInCell(const TdxParagraphBase* AParagraph) const {
  return FMyTables->IsInCell(AParagraph);
}

void TdxPieceTable::ClearFontCacheIndices() {
  TdxRunCollection* runs = TdxCustomPieceTable::Runs();
  for (int32_t i = 0; i < runs->Count(); ++i)
    ClearRunFontCacheIndex(runs->GetItem(i));
}

// ---- Text -------------------------------------------------------------------

TdxSimpleParagraph* TdxPieceTable::NumberedParagraphStartingAt(int32_t ARunIndex) const {
  auto paragraph = static_cast<TdxSimpleParagraph*>(Runs()->GetItem(ARunIndex)->Paragraph());
  // Only the first run of a list paragraph qualifies. A caller that walks all runs therefore gets
  // each paragraph's list text once, however many runs the paragraph has.
  if (!paragraph || paragraph->FirstRunIndex() != ARunIndex || !paragraph->IsInList())
    return nullptr;
  return paragraph;
}

void TdxPieceTable::GetNumberingListText(int32_t ARunIndex, String& ASb) const {
  // Appends to ASb, and leaves it unchanged for a run that does not start a list paragraph.
  if (TdxSimpleParagraph* paragraph = NumberedParagraphStartingAt(ARunIndex))
    ASb += paragraph->GetNumberingListText();
}

std::vector<int32_t> TdxPieceTable::GetRangeListCounters(TdxSimpleParagraph* AParagraph) const {
  return FCalculatorCache->GetRangeListCounters(AParagraph);
}

String TdxPieceTable::GetRunPlainTextPart(int32_t ARunIndex, int32_t AFrom, int32_t ATo) const {
  // AFrom and ATo are offsets inside the run and both are included, which is why callers with an
  // exclusive end pass it less one.
  return Runs()->GetItem(ARunIndex)->GetPlainText(*TextBuffer(), AFrom, ATo);
}

String TdxPieceTable::GetPlainTextCore(const TdxDocumentModelPosition& AStart,
                                       const TdxDocumentModelPosition& AEnd, bool AWithListTexts,
                                       const TdxRunPredicate* APredicate) const {
  // The end position is excluded, so equal or reversed positions give an empty text.
  if (AEnd.LogPosition() - AStart.LogPosition() <= 0)
    return String();
  auto accepts = [&](int32_t ARunIndex) { return !APredicate || (*APredicate)(ARunIndex); };
  auto listText = [&](int32_t ARunIndex, String& AResult) {
    if (AWithListTexts)
      GetNumberingListText(ARunIndex, AResult);
  };
  const int32_t startRun = AStart.RunIndex();
  const int32_t endRun = AEnd.RunIndex();
  if (startRun == endRun) {
    if (!accepts(startRun))
      return String();
    // Offsets 2 and 5 give the characters 2 to 4. A range inside one run carries no list text,
    // even when it starts at the paragraph's start.
    return GetRunPlainTextPart(startRun, AStart.GetRunOffset(), AEnd.GetRunOffset() - 1);
  }
  String result;
  if (accepts(startRun)) {
    // GetNumberingListText tests only the run, not the offset in it. Without this check a range
    // that starts in the middle of a list paragraph's first run would begin with the number.
    if (Paragraphs()->GetItem(AStart.ParagraphIndex())->LogPosition() == AStart.LogPosition())
      listText(startRun, result);
    result += GetRunPlainTextPart(startRun, AStart.GetRunOffset(),
                                  Runs()->GetItem(startRun)->Length() - 1);
  }
  for (int32_t i = startRun + 1; i < endRun; ++i)
    if (accepts(i)) {
      // The list text goes before the run's own text, as it does on the page.
      listText(i, result);
      result += GetRunPlainText(i);
    }
  const int32_t endOffset = AEnd.GetRunOffset();
  // At offset 0 the range ends just before this run: nothing of it belongs to the result, its list
  // text included, and the last offset would be -1.
  if (endOffset > 0 && accepts(endRun)) {
    listText(endRun, result);
    result += GetRunPlainTextPart(endRun, 0, endOffset - 1);
  }
  return result;
}

String TdxPieceTable::GetPlainText(const TdxDocumentModelPosition& AStartPos,
                                   const TdxDocumentModelPosition& AEndPos) const {
  return GetPlainTextCore(AStartPos, AEndPos, true, nullptr);
}

String TdxPieceTable::GetFilteredPlainText(const TdxDocumentModelPosition& AStart,
                                           const TdxDocumentModelPosition& AEnd,
                                           const TdxRunPredicate& APredicate) const {
  // List texts are left out here: the predicate chooses among runs, and a list text belongs to
  // none.
  return GetPlainTextCore(AStart, AEnd, false, &APredicate);
}

// ---- Character-set split ----------------------------------------------------

void TdxPieceTable::SplitTextRunsByCharset() {
  if (!DocumentModel()->UseFontSubstitution())
    return;
  // Every run asks about the same few characters.
  TdxCharacterSupportMemo memo(DocumentModel()->FontCache());
  TdxTextRunCollection* runs = Runs();
  // Goes backwards because a split adds runs after the one it divides: splitting run 5 moves the
  // old run 6 but leaves 0 to 4 where they are.
  for (int32_t i = runs->Count() - 1; i >= 0; --i)
    if (auto run = RememberedCast<TdxTextRun>(runs->GetItem(i))) {
      run->ResetMergedCharacterFormattingIndex();
      SplitTextRunByCharsetCore(i);
    }
}

void TdxPieceTable::PerformTextRunSplit(TdxSortedRunIndexCollection* ARunIndices) {
  // With font substitution off the method returns before Take, so the collection is left
  // untouched.
  if (!ARunIndices || !DocumentModel()->UseFontSubstitution())
    return;
  // Each pair is a run index and the place in that run to scan from. Both loops below rely on the
  // pairs being in ascending order of run index.
  const std::vector<std::pair<int32_t, int32_t>> indices = ARunIndices->Take();
  // Taken once, before any split. Indices outside it are skipped, and since the splits run
  // backwards, a growing run count does not spoil the check for the runs still to come.
  const int32_t runCount = Runs()->Count();
  // The runs a batch queued mostly share their formatting (a copied
  // paragraph, a field's values): their font is merged once and each
  // character asked about once, not once a run.
  std::optional<TdxCharacterSupportMemo> memo;
  // An optional, so that the memo is made only for several runs and still lives until the method's
  // end, over both loops.
  if (indices.size() > 1)
    memo.emplace(DocumentModel()->FontCache());
  // Each change moves the start of the batch's changed range back to its
  // run: moved there at once to the first run that changes, the changes
  // from the last run back do not count the runs of a long paragraph
  // again one by one.
  if (IsMain())
    for (const auto& [runIndex, scanFrom] : indices)
      if (runIndex >= 0 && runIndex < runCount && TextRunChangesByCharset(runIndex, scanFrom)) {
        // Takes place before the first split. With runs 3, 7 and 9 queued and only 7 and 9
        // changing, the start moves to 7 at once, and then 9 and 7 are split in that order.
        if (TdxDocumentModelDeferredChanges* changes = DocumentModel()->DeferredChanges())
          changes->WidenChangeStartTo(runIndex);
        // The indices ascend, so the first run that changes is the leftmost one and covers the
        // others.
        break;
      }
  // From the last run back: a split does not move the runs still to be
  // split.
  for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    if (it->first >= 0 && it->first < runCount)
      SplitTextRunByCharset(it->first, it->second);
}

// ---- Content loading --------------------------------------------------------

void TdxPieceTable::OnEndSetContent() {
  // Loaded runs keep the fonts their file names: which installed face draws
  // a character the named font lacks is the layout's font cache's choice,
  // made anew on every machine and never written into the model.
  UpdateIntervals();
  FSpellCheckerManager->Initialize();
}

void TdxPieceTable::UpdateIntervals() {
  FBookmarks->UpdateIntervals();
  FRangePermissions->UpdateIntervals();
  // Clears the flag set at construction, whichever caller asked for the update.
  FShouldForceUpdateIntervals = false;
}

void TdxPieceTable::JoinTables(TdxTable* ATopTable, TdxTable* ABottomTable) {
  // Joining a table to itself does nothing, and no command is run.
  if (ATopTable == ABottomTable)
    return;
  TdxPieceTableJoinTablesCommand(this, ATopTable, ABottomTable).Execute();
}

void TdxPieceTable::MoveTableRowToOtherTable(TdxTable* ATargetTable, TdxTableRow* ARow) {
  // The move is made by executing the history item rather than on the tables directly, so that
  // undo knows of it. The removal from the collection below goes the same way.
  AddAndExecute(DocumentModel()->History(),
                std::make_unique<TdxMoveTableRowToOtherTableHistoryItem>(this, ATargetTable, ARow));
}

void TdxPieceTable::DeleteTableFromTableCollection(TdxTable* ADeletedTable) {
  AddAndExecute(
      DocumentModel()->History(),
      std::make_unique<TdxDeleteTableFromTableCollectionHistoryItem>(this, ADeletedTable));
}

// ---- Hooks ------------------------------------------------------------------

void TdxPieceTable::NotifyTablesOnFieldInserted(int32_t AFieldIndex) {
  FMyTables->OnFieldInserted(this, AFieldIndex);
}

void TdxPieceTable::NotifyTablesOnFieldRemoved(int32_t AFieldIndex) {
  FMyTables->OnFieldRemoved(this, AFieldIndex);
}

// The included list expands this once for each report: an entry X defines NotifyTablesOnX and
// NotifyIntervalsOnX. A new entry thus needs both methods declared in the class, and an OnX in the
// cells manager, bookmarks, range permissions and spell checker manager. The local APieceTable
// gives the entries' argument lists a name for this table, so an entry's parameters must not use
// that name.
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void TdxPieceTable::NotifyTablesOn##Name Params {                                                \
    TdxCustomPieceTable* APieceTable = this;                                                       \
    FMyTables->On##Name ZENDREL_REPORT_ARGS(Args);                                                 \
  }                                                                                                \
  void TdxPieceTable::NotifyIntervalsOn##Name Params {                                             \
    TdxCustomPieceTable* APieceTable = this;                                                       \
    FBookmarks->On##Name ZENDREL_REPORT_ARGS(Args);                                                \
    FRangePermissions->On##Name ZENDREL_REPORT_ARGS(Args);                                         \
    FSpellCheckerManager->On##Name ZENDREL_REPORT_ARGS(Args);                                      \
  }
#include "engine/model/StructureReports.def"

} // namespace zendrel
