/*
 * Implements the simple level of the document model: it creates, clears and tears down the default
 * properties, styles, image cache and last-insertion records that surround the main piece table,
 * and turns selection and option changes into change actions. Most accessors start from the
 * content type made in CreateDocumentObjects, so MainPieceTable answers null before that call and
 * after DestroyDocumentObjects. The unsafe editor makes low-level edits to runs, paragraphs and
 * sections, its deletions and merges through history items. A sorted collection, kept per piece
 * table by the deferred changes, remembers runs that wait for a split and follows the structure
 * reports until its content is taken.
 */
#include "engine/model/SimpleDocumentModel.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/FormattingCacheResetScope.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/Construct.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;

// What a change of the selection re-lays-out.
const TdxDocumentModelChangeActions SelectionChangeActions{
    TChangeAction::ResetSelectionLayout, TChangeAction::ResetCaretInputPositionFormatting,
    TChangeAction::RaiseSelectionChanged, TChangeAction::ForceResetHorizontalRuler,
    TChangeAction::ForceResetVerticalRuler};

// Showing or hiding hidden text re-lays-out the whole main text.
const TdxDocumentModelChangeActions ShowHiddenTextChangeActions{
    TChangeAction::Redraw,
    TChangeAction::ResetAllPrimaryLayout,
    TChangeAction::ResetSelectionLayout,
    TChangeAction::ResetCaretInputPositionFormatting,
    TChangeAction::ForceResetHorizontalRuler,
    TChangeAction::ForceResetVerticalRuler};

} // namespace

// ---- TdxSortedRunIndexCollection --------------------------------------------

int32_t TdxSortedRunIndexCollection::GetItem(int32_t AIndex) const {
  // Takes the index that NodeAt works out, since the stored RunIndex may lack shifts still pending
  // on the ancestors.
  int32_t runIndex = 0;
  NodeAt(AIndex, runIndex);
  return runIndex;
}

// An offset inside the run needs no shift correction, so it is read straight from the node.
int32_t TdxSortedRunIndexCollection::ScanFrom(int32_t AIndex) const {
  int32_t runIndex = 0;
  return FNodes[size_t(NodeAt(AIndex, runIndex))].ScanFrom;
}

// Finds the node at a position in sorted order by subtree sizes. It is const, so it cannot push
// pending shifts down and adds them up on the way instead.
int32_t TdxSortedRunIndexCollection::NodeAt(int32_t AIndex, int32_t& ARunIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  int32_t node = FRoot;
  int32_t shift = 0;
  for (;;) {
    const TNode& current = FNodes[size_t(node)];
    const int32_t before = SizeOf(current.Left);
    // A node's RunIndex already includes its own PendingShift, so only the shifts gathered from
    // its ancestors are added here. Its own shift joins the sum below, for the children.
    if (AIndex == before) {
      ARunIndex = current.RunIndex + shift;
      return node;
    }
    shift += current.PendingShift;
    if (AIndex < before)
      node = current.Left;
    else {
      // Skips the left subtree and the node itself. With AIndex 3 and one node on the left, the
      // search goes on in the right subtree with 3 - (1 + 1) = 1.
      AIndex -= before + 1;
      node = current.Right;
    }
  }
}

// Gives a slot number, not a pointer: push_back may move the nodes, so no reference into FNodes
// may be kept across this call.
int32_t TdxSortedRunIndexCollection::NewNode(int32_t ARunIndex, int32_t AScanFrom) {
  // A xorshift step supplies the random priority that keeps the tree balanced on average. The
  // state must not be zero, as zero would produce only zeros.
  FRandom ^= FRandom << 13;
  FRandom ^= FRandom >> 17;
  FRandom ^= FRandom << 5;
  const TNode node{ARunIndex, std::max(AScanFrom, 0), 0, FRandom, None, None, 1};
  if (FFree == None) {
    FNodes.push_back(node);
    return int32_t(FNodes.size()) - 1;
  }
  // Freed slots form a list linked through Left, with FFree as its head. A slot is taken from
  // there before the vector grows.
  const int32_t result = FFree;
  FFree = FNodes[size_t(result)].Left;
  FNodes[size_t(result)] = node;
  return result;
}

// Shifts a whole subtree in constant time: the root's index changes now, and its descendants get
// the same delta later through PendingShift.
void TdxSortedRunIndexCollection::ShiftSubtree(int32_t ANode, int32_t ADelta) {
  if (ANode == None)
    return;
  TNode& node = FNodes[size_t(ANode)];
  node.RunIndex += ADelta;
  node.PendingShift += ADelta;
}

// Hands the pending shift to both children. This must happen before a child is compared by
// RunIndex or attached elsewhere, otherwise its index would be wrong.
void TdxSortedRunIndexCollection::PushDown(int32_t ANode) {
  TNode& node = FNodes[size_t(ANode)];
  if (node.PendingShift == 0)
    return;
  ShiftSubtree(node.Left, node.PendingShift);
  ShiftSubtree(node.Right, node.PendingShift);
  node.PendingShift = 0;
}

// Relies on the sizes of both children being right, so callers update from the bottom up.
void TdxSortedRunIndexCollection::UpdateSize(int32_t ANode) {
  TNode& node = FNodes[size_t(ANode)];
  node.Size = 1 + SizeOf(node.Left) + SizeOf(node.Right);
}

// Cuts the tree in two: ALeft gets the nodes with an index below ARunIndex, ARight those equal to
// it or above. With indices 2, 5 and 9, a cut at 5 leaves 2 on the left and 5 and 9 on the right.
void TdxSortedRunIndexCollection::Split(int32_t ANode, int32_t ARunIndex, int32_t& ALeft,
                                        int32_t& ARight) {
  if (ANode == None) {
    ALeft = None;
    ARight = None;
    return;
  }
  // The children may end up in different trees, so the shift they share has to reach them first.
  PushDown(ANode);
  // The nodes do not move while the tree is cut: nothing is added.
  TNode& node = FNodes[size_t(ANode)];
  if (node.RunIndex < ARunIndex) {
    // The node and its left subtree belong to the left part; only the right subtree still has to
    // be cut, and its lower piece becomes the new right child. The child is passed by value as
    // well as by reference, so overwriting the link does no harm.
    Split(node.Right, ARunIndex, node.Right, ARight);
    ALeft = ANode;
  } else {
    Split(node.Left, ARunIndex, ALeft, node.Left);
    ARight = ANode;
  }
  UpdateSize(ANode);
}

// Joins two trees into one. Every index in ALeft must be below every index in ARight; this is not
// checked, and a breach would leave Find and Split searching an unsorted tree.
int32_t TdxSortedRunIndexCollection::Merge(int32_t ALeft, int32_t ARight) {
  if (ALeft == None)
    return ARight;
  if (ARight == None)
    return ALeft;
  // The root with the higher priority stays on top, which keeps parents at or above their children
  // in priority and the expected depth logarithmic.
  if (FNodes[size_t(ALeft)].Priority > FNodes[size_t(ARight)].Priority) {
    // The subtree below is about to be joined with nodes to which this root's pending shift does
    // not apply.
    PushDown(ALeft);
    const int32_t right = Merge(FNodes[size_t(ALeft)].Right, ARight);
    FNodes[size_t(ALeft)].Right = right;
    UpdateSize(ALeft);
    return ALeft;
  }
  PushDown(ARight);
  const int32_t left = Merge(ALeft, FNodes[size_t(ARight)].Left);
  FNodes[size_t(ARight)].Left = left;
  UpdateSize(ARight);
  return ARight;
}

// Pushes shifts down along its path so that the comparisons use true indices, which is why it is
// not const. The slot number returned stays valid through later splits and merges, which change
// links only.
int32_t TdxSortedRunIndexCollection::Find(int32_t ARunIndex) {
  int32_t node = FRoot;
  while (node != None) {
    PushDown(node);
    const TNode& current = FNodes[size_t(node)];
    if (current.RunIndex == ARunIndex)
      return node;
    node = ARunIndex < current.RunIndex ? current.Left : current.Right;
  }
  return None;
}

// Does not look for an equal index. The caller must make sure that ARunIndex is not in the tree,
// because Erase and Find rely on unique indices.
void TdxSortedRunIndexCollection::Insert(int32_t ARunIndex, int32_t AScanFrom) {
  // Created before the tree is cut, since Split holds references into FNodes and adding a node
  // could move them.
  const int32_t node = NewNode(ARunIndex, AScanFrom);
  int32_t left = None;
  int32_t right = None;
  Split(FRoot, ARunIndex, left, right);
  FRoot = Merge(Merge(left, node), right);
}

void TdxSortedRunIndexCollection::Erase(int32_t ARunIndex) {
  int32_t left = None;
  int32_t middle = None;
  int32_t right = None;
  Split(FRoot, ARunIndex, left, middle);
  // The second cut isolates the range from ARunIndex up to, but not including, ARunIndex + 1.
  // Indices are unique, so this is one node or none.
  Split(middle, ARunIndex + 1, middle, right);
  if (middle != None) {
    // Only this one slot goes to the free list; a missing index leaves the list as it was.
    FNodes[size_t(middle)].Left = FFree;
    FFree = middle;
  }
  FRoot = Merge(left, right);
}

// Moves all indices from ARunIndex on by ADelta. For a negative delta the caller must first clear
// the place the nodes move into, otherwise two nodes would share an index.
void TdxSortedRunIndexCollection::ShiftFrom(int32_t ARunIndex, int32_t ADelta) {
  int32_t left = None;
  int32_t right = None;
  Split(FRoot, ARunIndex, left, right);
  ShiftSubtree(right, ADelta);
  FRoot = Merge(left, right);
}

// Registers a run once. A second call can only move the start of the scan towards the front: after
// 10, a call with 3 gives 3, and a later call with 12 still leaves 3.
void TdxSortedRunIndexCollection::Add(int32_t ARunIndex, int32_t AScanFrom) {
  // Once the content was taken, the collection stays empty and ignores further runs.
  if (FTaken)
    return;
  const int32_t node = Find(ARunIndex);
  if (node == None)
    Insert(ARunIndex, AScanFrom);
  else {
    int32_t& scanFrom = FNodes[size_t(node)].ScanFrom;
    scanFrom = std::min(scanFrom, std::max(AScanFrom, 0));
  }
}

// Gives pairs of run index and scan offset in ascending order of run index, and ends the
// collection's use.
std::vector<std::pair<int32_t, int32_t>> TdxSortedRunIndexCollection::Take() {
  std::vector<std::pair<int32_t, int32_t>> result;
  result.reserve(size_t(Count()));
  // In order, each node with the shifts pending on its ancestors.
  std::vector<std::pair<int32_t, int32_t>> path;
  // Walks the tree with an explicit stack instead of recursion. The shift stored beside a node is
  // that of its ancestors, without its own.
  int32_t node = FRoot;
  int32_t shift = 0;
  while (node != None || !path.empty()) {
    for (; node != None; node = FNodes[size_t(node)].Left) {
      path.emplace_back(node, shift);
      shift += FNodes[size_t(node)].PendingShift;
    }
    const auto [top, topShift] = path.back();
    path.pop_back();
    const TNode& current = FNodes[size_t(top)];
    // The node's own pending shift is left out here because RunIndex already contains it. It is
    // added just below, before the right subtree is entered.
    result.emplace_back(current.RunIndex + topShift, current.ScanFrom);
    shift = topShift + current.PendingShift;
    node = current.Right;
  }
  // The free list is threaded through these nodes, so FFree has to be reset along with them.
  FNodes.clear();
  FRoot = None;
  FFree = None;
  // From here on Add and the run reports return early.
  FTaken = true;
  return result;
}

void TdxSortedRunIndexCollection::OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t,
                                                int32_t ANewRunIndex, int32_t, int32_t) {
  // Reports about other piece tables are ignored, because their run indices have nothing to do
  // with the ones kept here.
  if (APieceTable != FPieceTable || FTaken)
    return;
  // The run that stood at ANewRunIndex moves up too. With 3 and 6 waiting, an insertion at 3 gives
  // 4 and 7; the new run itself is not registered.
  ShiftFrom(ANewRunIndex, 1);
}

void TdxSortedRunIndexCollection::OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t,
                                               int32_t ARunIndex, int32_t, int32_t) {
  if (APieceTable != FPieceTable || FTaken)
    return;
  // Goes before the shift: otherwise the run after the removed one would move down onto the same
  // index. With 4 and 5 waiting, removing 4 leaves only the former 5, now as 4.
  if (Find(ARunIndex) != None)
    Erase(ARunIndex);
  ShiftFrom(ARunIndex + 1, -1);
}

void TdxSortedRunIndexCollection::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t,
                                             int32_t ARunIndex, int32_t ASplitOffset) {
  if (APieceTable != FPieceTable || FTaken)
    return;
  const int32_t node = Find(ARunIndex);
  // The runs behind the split move up even when the split run itself is not waiting. This also
  // frees the index ARunIndex + 1 for the tail inserted below.
  ShiftFrom(ARunIndex + 1, 1);
  if (node == None)
    return;
  // Both halves wait for the split, each from where its unchecked part
  // begins.
  int32_t& scanFrom = FNodes[size_t(node)].ScanFrom;
  // The tail's offset counts from its own start. For a scan from 7 and a split at 5, the tail
  // starts at 2 and the head at 5; for a scan from 3, the tail starts at 0 and the head stays at
  // 3.
  const int32_t tailScanFrom = std::max(scanFrom - ASplitOffset, 0);
  scanFrom = std::min(scanFrom, ASplitOffset);
  // Comes last, because the insertion may move the nodes and leave the scanFrom reference
  // dangling.
  Insert(ARunIndex + 1, tailScanFrom);
}

void TdxSortedRunIndexCollection::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t,
                                              int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                              int32_t) {
  if (APieceTable != FPieceTable || FTaken)
    return;
  // Both are looked up before anything changes, while the two run indices still have their old
  // numbers.
  const int32_t joined = Find(AJoinedRunIndex);
  const int32_t tail = Find(AJoinedRunIndex + 1);
  if (tail != None) {
    if (joined != None) {
      int32_t& scanFrom = FNodes[size_t(joined)].ScanFrom;
      // The tail's offset is turned into one of the joined run by adding the split offset. With a
      // head from 5, a tail from 2 and a split offset of 5, the result is min(5, 7) = 5.
      scanFrom = std::min(scanFrom, ASplitOffset + FNodes[size_t(tail)].ScanFrom);
      Erase(AJoinedRunIndex + 1);
    } else {
      // Only the tail waited: the joined run is checked whole.
      FNodes[size_t(tail)].ScanFrom = 0;
    }
  }
  // If only the tail waited, this shift moves its node onto the joined run's index. If both
  // waited, the tail's node is gone by now, so no index appears twice.
  ShiftFrom(AJoinedRunIndex + 1, -1);
}

// ---- TdxSimpleDocumentModelDeferredChanges ----------------------------------

TdxSimpleDocumentModelDeferredChanges::TdxSimpleDocumentModelDeferredChanges(
    TdxSimpleDocumentModel* ADocumentModel)
    : TdxCustomDocumentModelDeferredChanges(ADocumentModel) {}

// Defined here, where the full types of the members are known.
TdxSimpleDocumentModelDeferredChanges::~TdxSimpleDocumentModelDeferredChanges() = default;

TdxSimpleDocumentModel* TdxSimpleDocumentModelDeferredChanges::DocumentModel() const {
  // The constructor accepts only a TdxSimpleDocumentModel, so the downcast holds.
  return static_cast<TdxSimpleDocumentModel*>(
      TdxCustomDocumentModelDeferredChanges::DocumentModel());
}

// Has to run before the selection changes, since SelectionLengthChanged compares against the
// length stored here. A model without a selection counts as length 0.
void TdxSimpleDocumentModelDeferredChanges::RememberOriginalSelection() {
  TdxSimpleSelection* selection = DocumentModel()->Selection();
  FOriginalSelectionLength = selection ? selection->Length() : 0;
}

// Compares lengths only: a selection of 5 positions that moves elsewhere with the same length does
// not count as changed.
bool TdxSimpleDocumentModelDeferredChanges::SelectionLengthChanged() const {
  TdxSimpleSelection* selection = DocumentModel()->Selection();
  return (selection ? selection->Length() : 0) != FOriginalSelectionLength;
}

TdxSortedRunIndexCollection*
TdxSimpleDocumentModelDeferredChanges::GetRunIndicesForSplit(TdxCustomPieceTable* APieceTable) {
  // Creates the collection on the first request for a piece table; later requests get the same
  // one. The deferred changes keep ownership, so the pointer must not outlive them.
  std::unique_ptr<TdxSortedRunIndexCollection>& result = FRunIndicesForSplit[APieceTable];
  if (!result)
    result = std::make_unique<TdxSortedRunIndexCollection>(APieceTable);
  return result.get();
}

// ---- TdxUnsafeDocumentModelEditor -------------------------------------------

void TdxUnsafeDocumentModelEditor::InsertFirstSection() {
  // The first section covers just paragraph 0, the one InsertFirstParagraph creates. It is added
  // directly, with no history item.
  std::unique_ptr<TdxCustomSection> section = FDocumentModel->CreateSection();
  section->SetFirstParagraphIndex(0);
  section->SetLastParagraphIndex(0);
  FDocumentModel->Sections()->Add(std::move(section));
}

void TdxUnsafeDocumentModelEditor::InsertFirstParagraph(TdxSimplePieceTable* APieceTable) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  // Builds the smallest content of a piece table: one paragraph with one run that holds only the
  // paragraph mark. The positions are set to 0, so the table must have no paragraphs or runs yet.
  TdxChunkedStringBuilder* buffer = APieceTable->TextBuffer();
  buffer->Append(Char(0x000D));
  std::unique_ptr<TdxSimpleParagraph> owned = APieceTable->CreateParagraph();
  // Kept because ownership moves into the collection below, while the paragraph is still needed
  // for its indices and its run.
  TdxSimpleParagraph* paragraph = owned.get();
  paragraph->SetLength(1);
  APieceTable->Paragraphs()->Add(std::move(owned));
  paragraph->SetRelativeFirstRunIndex(0);
  paragraph->SetRelativeLastRunIndex(0);
  paragraph->SetRelativeLogPosition(0);
  auto run = std::make_unique<TdxParagraphRun>(paragraph, 0, 1);
  // The mark was just appended, so it is the last character of the buffer: index 0 in a buffer
  // that was empty before.
  run->SetStartIndex(buffer->Length() - 1);
  APieceTable->Runs()->Add(std::move(run));
}

std::unique_ptr<TdxTextRunBase> TdxUnsafeDocumentModelEditor::ReplaceSectionRunWithParagraphRun(
    TdxSimplePieceTable* APieceTable, TdxTextRunBase* ASectionRun, int32_t ARunIndex) {
  auto sectionRun = dynamic_cast<TdxSectionRun*>(ASectionRun);
  // The run passed in must be a section run and must be the very object at ARunIndex, otherwise a
  // different run would be swapped out.
  if (!APieceTable || !sectionRun || APieceTable->Runs()->GetItem(ARunIndex) != sectionRun)
    RaiseInternalError();
  std::unique_ptr<TdxParagraphRun> paragraphRun = sectionRun->CreateParagraphRun();
  // The new run covers the same character of the buffer, so the runs around it keep their
  // positions.
  paragraphRun->SetStartIndex(sectionRun->StartIndex());
  paragraphRun->SetLength(sectionRun->Length());
  // The old run is taken out rather than destroyed: sectionRun is still read below, and the caller
  // receives it and can later pass it to ReplaceParagraphRunWithSectionRun.
  std::unique_ptr<TdxRunBase> extracted = APieceTable->Runs()->Extract(ARunIndex);
  APieceTable->Runs()->Insert(ARunIndex, std::move(paragraphRun));
  APieceTable->TextBuffer()->SetChar(sectionRun->StartIndex(), Char(0x000D));
  // The cast is valid because the extracted object is the section run checked above.
  return std::unique_ptr<TdxTextRunBase>(static_cast<TdxTextRunBase*>(extracted.release()));
}

void TdxUnsafeDocumentModelEditor::ReplaceParagraphRunWithSectionRun(
    TdxSimplePieceTable* APieceTable, std::unique_ptr<TdxTextRunBase>& ASectionRun,
    int32_t ARunIndex) {
  if (!APieceTable || !ASectionRun)
    RaiseInternalError();
  // If the run is of another kind, nothing changes and the caller still owns ASectionRun.
  if (!dynamic_cast<TdxParagraphRun*>(APieceTable->Runs()->GetItem(ARunIndex)))
    return;
  // Read before SetItem puts the section run in the paragraph run's place. The section run is
  // given neither a start index nor a length here, so it must arrive with its own.
  int32_t startIndex = APieceTable->Runs()->GetItem(ARunIndex)->StartIndex();
  APieceTable->Runs()->SetItem(ARunIndex, std::move(ASectionRun));
  APieceTable->TextBuffer()->SetChar(startIndex, Char(0x001D));
}

void TdxUnsafeDocumentModelEditor::DeleteRuns(TdxSimplePieceTable* APieceTable,
                                              int32_t AStartRunIndex, int32_t ACount) {
  // Comparing with the number of remaining runs avoids an overflow of start plus count. With 10
  // runs and a start of 8, at most 2 may be deleted.
  if (!APieceTable || AStartRunIndex < 0 || ACount < 0 ||
      ACount > APieceTable->Runs()->Count() - AStartRunIndex)
    RaiseInternalError();
  // Must come before the item is filled: a start equal to the number of runs passes the check
  // above with a count of 0, but there is no run to read there.
  if (ACount == 0)
    return;
  std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem> item =
      APieceTable->CreateRunsDeletedHistoryItem();
  // The item gets the paragraph of the first deleted run, however many runs follow.
  item->SetParagraphIndex(APieceTable->Runs()->GetItem(AStartRunIndex)->Paragraph()->Index());
  item->SetRunIndex(AStartRunIndex);
  item->SetDeletedRunCount(ACount);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

void TdxUnsafeDocumentModelEditor::DeleteAllRunsInParagraph(TdxSimplePieceTable* APieceTable,
                                                            int32_t AParagraphIndex) {
  if (!APieceTable || AParagraphIndex < 0 || AParagraphIndex >= APieceTable->Paragraphs()->Count())
    RaiseInternalError();
  TdxSimpleParagraph* paragraph = APieceTable->Paragraphs()->GetItem(AParagraphIndex);
  std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem> item =
      APieceTable->CreateRunsDeletedHistoryItem();
  item->SetParagraphIndex(AParagraphIndex);
  item->SetRunIndex(paragraph->FirstRunIndex());
  // Both ends are included: runs 4 to 6 make 6 - 4 + 1 = 3, so the paragraph's last run goes as
  // well.
  item->SetDeletedRunCount(paragraph->LastRunIndex() - paragraph->FirstRunIndex() + 1);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

void TdxUnsafeDocumentModelEditor::DeleteParagraphs(TdxSimplePieceTable* APieceTable,
                                                    int32_t AStartParagraphIndex, int32_t ACount,
                                                    TdxCustomTableCell* ACell) {
  // The same check against the remaining count as in DeleteRuns, here for paragraphs.
  if (!APieceTable || AStartParagraphIndex < 0 || ACount < 0 ||
      ACount > APieceTable->Paragraphs()->Count() - AStartParagraphIndex)
    RaiseInternalError();
  auto item = std::make_unique<TdxParagraphsDeletedHistoryItem>(APieceTable);
  item->SetSectionIndex(APieceTable->LookupSectionIndexByParagraphIndex(AStartParagraphIndex));
  item->SetParagraphIndex(AStartParagraphIndex);
  item->SetDeletedParagraphsCount(ACount);
  item->SetTableCell(ACell);
  // The item runs before it joins the history, so an exception in Execute leaves no record of a
  // deletion that was not completed.
  item->Execute();
  FDocumentModel->History()->Add(std::move(item));
}

void TdxUnsafeDocumentModelEditor::MergeParagraphs(TdxSimplePieceTable* APieceTable,
                                                   TdxSimpleParagraph* AFirstParagraph,
                                                   TdxSimpleParagraph* ASecondParagraph,
                                                   bool AUseFirstParagraphStyle,
                                                   TdxCustomTableCell* ACell) {
  // Only neighbours can be merged, with the second paragraph directly after the first.
  if (!APieceTable || !AFirstParagraph || !ASecondParagraph ||
      ASecondParagraph->Index() != AFirstParagraph->Index() + 1)
    RaiseInternalError();
  auto item = std::make_unique<TdxMergeParagraphsHistoryItem>(APieceTable);
  item->SetStartParagraph(AFirstParagraph);
  item->SetEndParagraph(ASecondParagraph);
  item->SetUseFirstParagraphStyle(AUseFirstParagraphStyle);
  item->SetTableCell(ACell);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

// ---- TdxSimpleDocumentModel: construction -----------------------------------

TdxSimpleDocumentModel::TdxSimpleDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY)
    : TdxCustomDocumentModel(AKey, ADpiX, ADpiY) {}

TdxSimpleDocumentModel::TdxSimpleDocumentModel(ConstructKey AKey) : TdxCustomDocumentModel(AKey) {}

TdxSimpleDocumentModel::~TdxSimpleDocumentModel() {
  // Called at this level because, once the base destructor runs, the members declared here are
  // gone and virtual calls no longer reach this class.
  BeforeDestruction();
}

// DeferredChanges() downcasts without a check, so an override must return this type or one derived
// from it.
std::unique_ptr<TdxCustomDocumentModelDeferredChanges>
TdxSimpleDocumentModel::CreateDeferredChanges() {
  return std::make_unique<TdxSimpleDocumentModelDeferredChanges>(this);
}

// The same holds for Sections(), which casts the collection to TdxSimpleSectionCollection.
std::unique_ptr<TdxCustomSectionCollection> TdxSimpleDocumentModel::CreateSectionCollection() {
  return std::make_unique<TdxSimpleSectionCollection>();
}

std::unique_ptr<TdxCustomDocumentCapabilitiesOptions>
TdxSimpleDocumentModel::CreateDocumentCapabilities() {
  return Construct<TdxSimpleDocumentCapabilitiesOptions>();
}

// Cache() relies on this type in the same way.
std::unique_ptr<TdxCustomDocumentCache> TdxSimpleDocumentModel::CreateDocumentCache() {
  return std::make_unique<TdxSimpleDocumentCache>();
}

std::unique_ptr<TdxSimpleFormattingMarkVisibilityOptions>
TdxSimpleDocumentModel::CreateFormattingMarkVisibilityOptions() {
  return Construct<TdxSimpleFormattingMarkVisibilityOptions>();
}

TdxContentTypeBase* TdxSimpleDocumentModel::CreateMainContentType() {
  return TdxContentTypeBase::Create<TdxSimpleMainContentType>(this);
}

std::unique_ptr<TdxCustomSection> TdxSimpleDocumentModel::CreateSection() {
  return std::make_unique<TdxSimpleSection>(this);
}

// Subscriptions are removed while the objects that raise the events still exist. The unsubscribe
// methods check for null and resetting an empty pointer does nothing, so members released earlier
// cause no trouble.
void TdxSimpleDocumentModel::DisposeCore() {
  TdxCustomDocumentModel::DisposeCore();
  UnsubscribeDefaultPropertiesEvents();
  FDefaultCharacterProperties.reset();
  FDefaultParagraphProperties.reset();
  UnsubscribeSelectionEvents();
  FSelection.reset();
  FParagraphStyles.reset();
  FCharacterStyles.reset();
}

void TdxSimpleDocumentModel::CreateDocumentObjects() {
  TdxCustomDocumentModel::CreateDocumentObjects();
  // Comes before the records below: MainPieceTable() reads it, and without it they would be bound
  // to null.
  FContentType = CreateMainContentType();
  FUnsafeEditor = std::make_unique<TdxUnsafeDocumentModelEditor>(this);
  FLastInsertedRunInfo = std::make_unique<TdxLastInsertedRunInfo>();
  FLastInsertedRunInfo->Reset(MainPieceTable());
  FLastInsertedInlinePictureRunInfo = std::make_unique<TdxLastInsertedInlinePictureRunInfo>();
  FLastInsertedInlinePictureRunInfo->Reset(MainPieceTable());
  FLastInsertedSeparatorRunInfo = std::make_unique<TdxLastInsertedSeparatorRunInfo>();
  FLastInsertedSeparatorRunInfo->Reset(MainPieceTable());
  FImageCache = std::make_unique<TdxImageCache>();
}

void TdxSimpleDocumentModel::DestroyDocumentObjects() {
  FUnsafeEditor.reset();
  FParagraphStyles.reset();
  FCharacterStyles.reset();
  FStyleLinkManager.reset();
  FLastInsertedRunInfo.reset();
  FLastInsertedInlinePictureRunInfo.reset();
  FLastInsertedSeparatorRunInfo.reset();
  FImageCache.reset();
  if (FFormattingMarkVisibilityOptions) {
    // The handler is removed before the options are destroyed.
    FFormattingMarkVisibilityOptions->Changed().Remove(
        this, &TdxSimpleDocumentModel::OnFormattingMarkVisibilityOptionsChanged);
    FFormattingMarkVisibilityOptions.reset();
  }
  // The pointer is only dropped, not deleted. From here on MainPieceTable() answers null, also
  // during the base class's teardown below.
  FContentType = nullptr;
  TdxCustomDocumentModel::DestroyDocumentObjects();
}

void TdxSimpleDocumentModel::CreateOptions() {
  TdxCustomDocumentModel::CreateOptions();
  // Only creates the options. The handler is attached in SubscribeOptionsEvents, so changes made
  // before that do not reach the model.
  FFormattingMarkVisibilityOptions = CreateFormattingMarkVisibilityOptions();
}

void TdxSimpleDocumentModel::SubscribeOptionsEvents() {
  TdxCustomDocumentModel::SubscribeOptionsEvents();
  SubscribeFormattingMarkVisibilityOptionsEvents();
}

void TdxSimpleDocumentModel::SubscribeFormattingMarkVisibilityOptionsEvents() {
  if (FFormattingMarkVisibilityOptions)
    FFormattingMarkVisibilityOptions->Changed().Add(
        this, &TdxSimpleDocumentModel::OnFormattingMarkVisibilityOptionsChanged);
}

// ---- Properties -------------------------------------------------------------

TdxSimpleDocumentCache* TdxSimpleDocumentModel::Cache() const {
  return static_cast<TdxSimpleDocumentCache*>(TdxCustomDocumentModel::Cache());
}

TdxSimpleDocumentModelDeferredChanges* TdxSimpleDocumentModel::DeferredChanges() const {
  return static_cast<TdxSimpleDocumentModelDeferredChanges*>(
      TdxCustomDocumentModel::DeferredChanges());
}

TdxSimplePieceTable* TdxSimpleDocumentModel::MainPieceTable() const {
  // The null check lets callers ask at any time. Those that cannot work without a piece table test
  // the result themselves.
  return FContentType ? static_cast<TdxSimplePieceTable*>(FContentType->PieceTable()) : nullptr;
}

TdxCustomPieceTable* TdxSimpleDocumentModel::MainPart() {
  return MainPieceTable();
}

TdxSimpleSectionCollection* TdxSimpleDocumentModel::Sections() const {
  return static_cast<TdxSimpleSectionCollection*>(TdxCustomDocumentModel::Sections());
}

// ---- Clearing the document --------------------------------------------------

void TdxSimpleDocumentModel::BeforeClearDocument() {
  // ClearDocumentCore replaces both default property objects, so the handlers come off the old
  // ones first. AfterClearDocument attaches them to the new ones.
  UnsubscribeDefaultPropertiesEvents();
}

void TdxSimpleDocumentModel::AfterClearDocument() {
  SubscribeDefaultPropertiesEvents();
}

void TdxSimpleDocumentModel::ClearDocumentContent() {
  TdxSimplePieceTable* mainPieceTable = MainPieceTable();
  if (!mainPieceTable)
    RaiseInternalError();
  // The text goes first and the image cache last, because image references made by CreateImage
  // point into the cache.
  mainPieceTable->Clear();
  TdxCustomDocumentModel::ClearDocumentContent();
  ResetMerging();
  FImageCache->Clear();
}

void TdxSimpleDocumentModel::ClearDocumentCore() {
  TdxCustomDocumentModel::ClearDocumentCore();
  // The new default properties have no subscribers until AfterClearDocument runs.
  ResetDefaultProperties();
  CreateDocumentProperties();
  CreateStyles();
  ClearEncryptionPassword();
}

void TdxSimpleDocumentModel::ClearEncryptionPassword() {
  // The level that owns the encryption properties offers them through the
  // container interface; they outlive the document, the password must not.
  auto container = dynamic_cast<IdxDocumentEncryptionPropertiesContainer*>(this);
  // The cast looks at the complete object, so it finds an interface that only a derived class
  // adds. While a base constructor runs, that part does not exist yet and the cast gives null.
  if (!container)
    return;
  if (TdxDocumentEncryptionProperties* properties = container->GetEncryptionProperties()) {
    properties->SetPassword(String());
    properties->SetTryCount(1);
  }
}

void TdxSimpleDocumentModel::ResetDefaultProperties() {
  CreateDefaultProperties();
  InitializeDefaultProperties();
}

void TdxSimpleDocumentModel::CreateDefaultProperties() {
  // The old object is destroyed before its replacement is built, so the two never exist side by
  // side. Pointers to the old default properties become invalid here.
  FDefaultParagraphProperties.reset();
  FDefaultParagraphProperties = std::make_unique<TdxParagraphProperties>(this);
  FDefaultCharacterProperties.reset();
  FDefaultCharacterProperties = std::make_unique<TdxCharacterProperties>(this);
}

void TdxSimpleDocumentModel::InitializeDefaultProperties() {
  // Neither pointer is checked, so CreateDefaultProperties has to run first, as
  // ResetDefaultProperties ensures.
  FDefaultParagraphProperties->SetIndexInitial(1);
  FDefaultCharacterProperties->SetIndexInitial(1);
}

void TdxSimpleDocumentModel::CreateStyles() {
  FCharacterStyles.reset();
  FCharacterStyles = Construct<TdxCharacterStyleCollection>(this);
  FParagraphStyles.reset();
  FParagraphStyles = Construct<TdxParagraphStyleCollection>(this);
  FStyleLinkManager.reset();
  // Built last, when both style collections are in place.
  FStyleLinkManager = std::make_unique<TdxStyleLinkManager>(this);
}

void TdxSimpleDocumentModel::ResetMerging() {
  // Unbinds the record from its piece table, so that the next GetLastInsertedRunInfo for a table
  // resets it and new text is not merged into a run from before. The picture and separator records
  // are not touched.
  if (FLastInsertedRunInfo)
    FLastInsertedRunInfo->Reset(nullptr);
}

// ---- Default properties -----------------------------------------------------

TdxCustomPieceTable* TdxSimpleDocumentModel::PieceTable() const {
  return MainPieceTable();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxSimpleDocumentModel::CreateCharacterPropertiesChangedHistoryItem() {
  // The item is tied to the main piece table, as the default properties belong to the model and
  // not to any single table.
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(),
                                                      FDefaultCharacterProperties.get());
}

void TdxSimpleDocumentModel::OnCharacterPropertiesChanged() {
  // Text in any piece table can inherit from the default, so the caches of all tables are reset,
  // not just those of the main one.
  ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Character);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxSimpleDocumentModel::CreateParagraphPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(),
                                                      FDefaultParagraphProperties.get());
}

void TdxSimpleDocumentModel::OnParagraphPropertiesChanged() {
  ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Paragraph);
}

// Both default property objects share one handler. There is no guard against subscribing twice, so
// each call needs a matching UnsubscribeDefaultPropertiesEvents.
void TdxSimpleDocumentModel::SubscribeDefaultPropertiesEvents() {
  if (FDefaultCharacterProperties)
    FDefaultCharacterProperties->OnObtainAffectedRange().Add(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
  if (FDefaultParagraphProperties)
    FDefaultParagraphProperties->OnObtainAffectedRange().Add(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
}

void TdxSimpleDocumentModel::UnsubscribeDefaultPropertiesEvents() {
  if (FDefaultCharacterProperties)
    FDefaultCharacterProperties->OnObtainAffectedRange().Remove(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
  if (FDefaultParagraphProperties)
    FDefaultParagraphProperties->OnObtainAffectedRange().Remove(
        this, &TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange);
}

// A document default affects the whole document.
void TdxSimpleDocumentModel::OnDefaultPropertiesObtainAffectedRange(
    void*, TdxObtainAffectedRangeEventArgs& AArgs) {
  // The range is given without asking for the number of runs: it starts at 0, and MaxInt stands
  // for the end.
  AArgs.SetStart(0);
  AArgs.SetEnd(MaxInt);
}

// ---- Piece tables -----------------------------------------------------------

std::vector<TdxCustomPieceTable*>
TdxSimpleDocumentModel::GetPieceTables(bool AIncludeUnreferenced) {
  std::vector<TdxCustomPieceTable*> result =
      TdxCustomDocumentModel::GetPieceTables(AIncludeUnreferenced);
  // The main piece table adds itself and the tables reached from it to the base result. Without a
  // content type, only the base result is returned.
  if (TdxSimplePieceTable* mainPieceTable = MainPieceTable())
    mainPieceTable->AddPieceTables(result, AIncludeUnreferenced);
  return result;
}

void TdxSimpleDocumentModel::ResetDocumentFormattingCaches(
    TdxResetFormattingCacheType AResetFormattingCacheType) {
  // If a reset scope takes the request over, nothing is reset here, which saves going through all
  // tables for every single change.
  if (TdxFormattingCacheResetScope::Defer(this, AResetFormattingCacheType))
    return;
  // Unreferenced tables are included, so they do not keep outdated formatting.
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
    if (auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable))
      simplePieceTable->ResetFormattingCaches(AResetFormattingCacheType);
}

// Only compares pointers and does not read through the active one. A table that is no longer
// referenced is not in the list, so the answer for it is false.
bool TdxSimpleDocumentModel::ValidateActivePieceTable() {
  TdxCustomPieceTable* active = GetActivePieceTableCore();
  std::vector<TdxCustomPieceTable*> pieceTables = GetPieceTables(false);
  return std::find(pieceTables.begin(), pieceTables.end(), active) != pieceTables.end();
}

void TdxSimpleDocumentModel::ResetUncheckedSpellIntervals() {
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(false))
    if (auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable))
      simplePieceTable->InitializeUncheckedSpellInterval();
}

void TdxSimpleDocumentModel::ResetSpellCheck(TdxCustomPieceTable* APieceTable,
                                             int32_t AStartRunIndex, int32_t AEndRunIndex,
                                             bool AFormattingOnly) {
  // The overload without a piece table passes the active one, so it ends here when there is none.
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  InBatchUpdate(*this, [&] {
    TdxDocumentModelChangeActions actions{TChangeAction::Redraw,
                                          TChangeAction::ResetSecondaryLayout,
                                          TChangeAction::ResetSelectionLayout};
    // After a change of formatting only, the layout is refreshed but the text is not marked for
    // another check.
    if (!AFormattingOnly)
      actions.Include(TChangeAction::ResetUncheckedIntervals);
    APieceTable->ApplyChangesCore(actions, AStartRunIndex, AEndRunIndex);
  });
}

void TdxSimpleDocumentModel::ResetSpellCheck(int32_t AStartRunIndex, int32_t AEndRunIndex,
                                             bool AFormattingOnly) {
  ResetSpellCheck(GetActivePieceTableCore(), AStartRunIndex, AEndRunIndex, AFormattingOnly);
}

// ---- Last inserted runs -----------------------------------------------------

namespace {

// Gives the record for a piece table. A record bound to another table is reset first, so an
// insertion is not merged with one made elsewhere; for the same table it keeps its content.
template <class T>
T* BoundRecord(const std::unique_ptr<T>& ARecord, TdxSimplePieceTable* APieceTable) {
  // The records exist only between CreateDocumentObjects and DestroyDocumentObjects.
  if (!ARecord)
    RaiseInternalError();
  if (ARecord->PieceTable() != APieceTable)
    ARecord->Reset(APieceTable);
  return ARecord.get();
}

} // namespace

TdxLastInsertedRunInfo*
TdxSimpleDocumentModel::GetLastInsertedRunInfo(TdxSimplePieceTable* APieceTable) {
  return BoundRecord(FLastInsertedRunInfo, APieceTable);
}

TdxLastInsertedInlinePictureRunInfo*
TdxSimpleDocumentModel::GetLastInsertedInlinePictureRunInfo(TdxSimplePieceTable* APieceTable) {
  return BoundRecord(FLastInsertedInlinePictureRunInfo, APieceTable);
}

TdxLastInsertedSeparatorRunInfo*
TdxSimpleDocumentModel::GetLastInsertedSeparatorRunInfo(TdxSimplePieceTable* APieceTable) {
  return BoundRecord(FLastInsertedSeparatorRunInfo, APieceTable);
}

void TdxSimpleDocumentModel::ReleaseSetContentHistoryItems() {
  // Applies only to a TdxEmptyHistory; any other history keeps all its items.
  auto history = dynamic_cast<TdxEmptyHistory*>(History());
  if (!history)
    return;
  // The last-insertion records still point to their history items, so these have to survive the
  // release.
  std::vector<const TdxHistoryItem*> kept;
  AddLastInsertionHistoryItems(kept);
  history->ReleaseItems(kept);
}

void TdxSimpleDocumentModel::AddLastInsertionHistoryItems(
    std::vector<const TdxHistoryItem*>& AItems) const {
  // The three pointers are cast to their common base because the elements of a braced list in a
  // range loop must share one type. An absent record becomes null and is skipped.
  for (const TdxLastInsertedRunInfoBase* record :
       {static_cast<const TdxLastInsertedRunInfoBase*>(FLastInsertedRunInfo.get()),
        static_cast<const TdxLastInsertedRunInfoBase*>(FLastInsertedInlinePictureRunInfo.get()),
        static_cast<const TdxLastInsertedRunInfoBase*>(FLastInsertedSeparatorRunInfo.get())})
    if (record && record->HistoryItem())
      AItems.push_back(record->HistoryItem());
}

// ---- Formatting of the input position ----------------------------------------

std::unique_ptr<TdxCharacterFormattingBase>
TdxSimpleDocumentModel::CreateEmptyCharacterFormatting() {
  // Pairs the default values with empty options, so the values are there but none is marked as
  // set.
  return std::make_unique<TdxCharacterFormattingBase>(
      MainPieceTable(), this, Cache()->CharacterFormattingInfoCache()->DefaultItem(),
      TdxCharacterFormattingOptions::EmptyOptions());
}

std::unique_ptr<TdxParagraphFormattingBase>
TdxSimpleDocumentModel::CreateEmptyParagraphFormatting() {
  return std::make_unique<TdxParagraphFormattingBase>(
      MainPieceTable(), this, Cache()->ParagraphFormattingInfoCache()->DefaultItem(),
      TdxParagraphFormattingOptions::EmptyOptions());
}

void TdxSimpleDocumentModel::ResetCharacterFormatting(
    TdxCharacterFormattingBase* ACharacterFormatting) {
  if (!ACharacterFormatting)
    RaiseArgumentNil(u"ACharacterFormatting");
  // Brings an existing object back to default values with empty options, without replacing the
  // object, so pointers to it stay valid.
  ACharacterFormatting->ReplaceInfo(Cache()->CharacterFormattingCache()->DefaultItem()->Info(),
                                    TdxCharacterFormattingOptions::EmptyOptions());
}

void TdxSimpleDocumentModel::ResetParagraphFormatting(
    TdxParagraphFormattingBase* AParagraphFormatting) {
  if (!AParagraphFormatting)
    RaiseArgumentNil(u"AParagraphFormatting");
  AParagraphFormatting->ReplaceInfo(Cache()->ParagraphFormattingCache()->DefaultItem()->Info(),
                                    TdxParagraphFormattingOptions::EmptyOptions());
}

// ---- Pictures ---------------------------------------------------------------

std::unique_ptr<TdxOfficeImageReference>
TdxSimpleDocumentModel::CreateImage(std::unique_ptr<TdxOfficeImage>& ANativeImage) {
  // Takes the pointer by reference so that ownership moves only when needed: if an equal picture
  // is cached already, the caller still owns its own copy afterwards.
  if (!ANativeImage)
    RaiseArgumentNil(u"ANativeImage");
  if (!FImageCache)
    RaiseInternalError();
  // Calculated before the picture may be moved into the cache, as ANativeImage can be empty after
  // that.
  int32_t crc32 = ANativeImage->CalculateCrc32();
  // Equal checksums alone do not make equal pictures: the bytes decide.
  TdxOfficeImage* cached = FImageCache->FindImage(crc32, *ANativeImage);
  // Only a picture the cache does not know is handed over. Inserting the same picture twice gives
  // two references to one cached image.
  if (!cached)
    cached = FImageCache->AddImage(std::move(ANativeImage), crc32);
  return std::make_unique<TdxOfficeImageReference>(FImageCache.get(), cached);
}

std::unique_ptr<TdxOfficeImageReference> TdxSimpleDocumentModel::CreateImage(Stream& AStream) {
  std::unique_ptr<TdxOfficeImage> nativeImage = TdxOfficeImage::CreateImage(AStream);
  // A null result means that the stream held no picture that could be read, and is reported as an
  // unsupported format.
  if (!nativeImage)
    RaiseUnsupportedFormat();
  // A picture the cache did not take is freed here, also when interning
  // fails.
  return CreateImage(nativeImage);
}

// ---- Selection --------------------------------------------------------------

void TdxSimpleDocumentModel::SubscribeSelectionEvents() {
  // Does nothing without a selection, so SwitchToSelectionCore also works with null.
  if (FSelection)
    FSelection->Changed().Add(this, &TdxSimpleDocumentModel::OnSelectionChanged);
}

void TdxSimpleDocumentModel::UnsubscribeSelectionEvents() {
  if (FSelection)
    FSelection->Changed().Remove(this, &TdxSimpleDocumentModel::OnSelectionChanged);
}

void TdxSimpleDocumentModel::SwitchToSelectionCore(
    std::unique_ptr<TdxSimpleSelection> ANewSelection) {
  // The assignment below destroys the old selection, so the handler has to come off before it. The
  // switch itself raises no change event.
  UnsubscribeSelectionEvents();
  FSelection = std::move(ANewSelection);
  SubscribeSelectionEvents();
}

void TdxSimpleDocumentModel::OnSelectionChanged(void*, TdxEventArgs&) {
  // The inner event is raised on every change, also during a batch update. The public one below
  // has to wait until no update is locked.
  if (!FOnInnerSelectionChanged.Empty()) {
    TdxEventArgs args;
    FOnInnerSelectionChanged.Invoke(this, args);
  }
  if (IsUpdateLocked()) {
    // A copy, because Redraw may be added and the constant is shared by all calls.
    TdxDocumentModelChangeActions actions = SelectionChangeActions;
    TdxSimpleDocumentModelDeferredChanges* deferredChanges = DeferredChanges();
    // A redraw is needed when a highlight appears, disappears or moves. Going from 5 positions to
    // 0 changes the length, and moving a selection of 5 leaves a length above 0; a caret that
    // moves from 0 to 0 needs none.
    if ((deferredChanges && deferredChanges->SelectionLengthChanged()) ||
        (FSelection && FSelection->Length() > 0))
      actions.Include(TChangeAction::Redraw);
    TdxCustomPieceTable* activePieceTable = GetActivePieceTableCore();
    if (!activePieceTable)
      RaiseInternalError();
    // Run indices start at 0, so -1 names no run: the change concerns the selection and not a
    // stretch of text. RaiseSelectionChanged is among the actions, so the public event is
    // requested through them.
    activePieceTable->ApplyChangesCore(actions, -1, -1);
  } else if (!FOnSelectionChanged.Empty()) {
    TdxEventArgs args;
    FOnSelectionChanged.Invoke(this, args);
  }
}

// ---- Formatting-mark visibility ---------------------------------------------

void TdxSimpleDocumentModel::OnFormattingMarkVisibilityOptionsChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  // Either of the two actions leads to the same full update; other option changes are ignored
  // here.
  if (AArgs.Actions().Contains(TdxRichEditOptionsAction::ShowHiddenText) ||
      AArgs.Actions().Contains(TdxRichEditOptionsAction::HiddenText))
    ApplyShowHiddenText();
}

void TdxSimpleDocumentModel::ApplyShowHiddenText() {
  // A single batch holds the new setting of all tables and the layout change, so the layout is not
  // redone while some tables still have the old setting.
  InBatchUpdate(*this, [&] {
    bool showHiddenText = FFormattingMarkVisibilityOptions->ShowHiddenText();
    // Unreferenced tables get the setting too, so they match the others if they come back into
    // use.
    for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
      if (auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable))
        simplePieceTable->SetShowHiddenText(showHiddenText);
    // Applied once, after the loop, over all runs of the main text. MainPieceTable() is not
    // checked, so the content type must exist when the option changes.
    MainPieceTable()->ApplyChangesCore(ShowHiddenTextChangeActions, 0, MaxInt);
  });
}

// ---- Structure changes ------------------------------------------------------

#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void TdxSimpleDocumentModel::On##Name ZENDREL_REPORT_PARAMS(Params) {                            \
    IgnoreReportArguments ZENDREL_REPORT_ARGS(Args);                                               \
    RaiseNotImplemented();                                                                         \
  }
#include "engine/model/StructureReports.def"

} // namespace zendrel
