/*
 * Decides which runs of a piece table show, and moves log positions across the ones that do not.
 * IsRunVisibleCore weighs field state, table cells and separators, and two of the filter classes
 * at the end add hidden formatting on top of its answer. The searches and movers ask IsRunVisible
 * run by run. The movers take single steps that change a position's log position, run index and
 * run start together, since the offset in the run is the difference of two of them. They repeat a
 * step while the position tests say that the caret must not rest where it landed.
 */
#include "engine/model/VisibleTextFilter.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/model/CustomTable.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// The layout asks this of every run it steps over: plain text runs, then
// paragraph marks, the most common runs, answer by their exact type; the
// other kinds (field marks, pictures) by the types last seen.
template <class T>
bool Is(const TdxRunBase* ARun) {
  // The answer for an exact type is fixed at compile time: a plain text run is a TdxTextRun and
  // not a TdxSeparatorTextRun. This holds only while the check rejects derived kinds, since a
  // separator accepted here would be denied its own type.
  if (IsPlainTextRun(ARun))
    return std::is_base_of_v<T, TdxTextRun>;
  if (IsParagraphRun(ARun))
    return std::is_base_of_v<T, TdxParagraphRun>;
  // Kinds derived from the two above also arrive here, so a section mark still answers true for
  // TdxParagraphRun.
  return RememberedCast<const T>(ARun) != nullptr;
}

// The table cell of a paragraph; nil outside tables and for paragraphs that
// know no tables.
TdxCustomTableCell* CellOf(const TdxParagraphBase* AParagraph) {
  const auto* paragraph = RememberedCast<const TdxSimpleParagraph>(AParagraph);
  return paragraph ? paragraph->GetCellCore() : nullptr;
}

// Whether a paragraph of the piece table may be in a table cell: false only
// where the piece table's cells say there is none.
bool MayHaveCells(const TdxCustomPieceTable& APieceTable) {
  // A piece table of another class cannot rule cells out, so the answer is true and the caller
  // looks at the paragraph's own cell.
  const auto* pieceTable = RememberedCast<const TdxPieceTable>(&APieceTable);
  return !pieceTable || pieceTable->TableCellsManager()->HasCells();
}

// The paragraph with index AParagraphIndex + 1, after the one whose mark is
// run AMarkRunIndex. The run after a mark starts the next paragraph: its
// paragraph, once its index confirms it, is found without a search of the
// paragraph tree (the layout asks this of every mark it passes).
const TdxParagraphBase* NextParagraph(const TdxCustomPieceTable& APieceTable, int32_t AMarkRunIndex,
                                      int32_t AParagraphIndex) {
  const TdxRunCollection* runs = APieceTable.Runs();
  // The mark may be the last run, and then there is no following run to ask.
  if (AMarkRunIndex + 1 < runs->Count()) {
    // A paragraph out of the tree has no index to ask for.
    const auto* next =
        RememberedCast<const TdxCustomParagraph>(runs->GetItem(AMarkRunIndex + 1)->Paragraph());
    if (next && next->Parent() && next->Index() == AParagraphIndex + 1)
      return next;
  }
  // The search by index serves when the following run does not confirm the paragraph.
  // IsRunVisibleCore calls this only after checking that AParagraphIndex + 1 is below the
  // paragraph count.
  return APieceTable.Paragraphs()->GetItemBase(AParagraphIndex + 1);
}

// The offset of the position within its run, from 0 up to and including the run's length. In a run
// that starts at 10 with length 5, log position 15 has offset 5 and names the same place as offset
// 0 of the next run. The position tests have to accept both forms.
int32_t Offset(const TdxDocumentModelPosition& APosition) {
  return WrapSub(APosition.LogPosition(), APosition.RunStartLogPosition());
}

// Compares all three parts because a step can make progress without changing the log position: it
// may go from the end of one run to the start of the next. Comparing log positions alone would end
// the movers' loops too early.
bool SameStep(const TdxDocumentModelPosition& A, const TdxDocumentModelPosition& B) {
  return A.LogPosition() == B.LogPosition() && A.RunIndex() == B.RunIndex() &&
         A.RunStartLogPosition() == B.RunStartLogPosition();
}

} // namespace

// ---- TdxVisibleTextFilterBase ------------------------------------------------------

TdxVisibleTextFilterBase::TdxVisibleTextFilterBase(TdxCustomPieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
}

int32_t TdxVisibleTextFilterBase::RunCount() const {
  return FPieceTable->Runs()->Count();
}

TdxRunBase* TdxVisibleTextFilterBase::Run(int32_t ARunIndex) const {
  return FPieceTable->Runs()->GetItem(ARunIndex);
}

int32_t TdxVisibleTextFilterBase::RunLength(int32_t ARunIndex) const {
  return Run(ARunIndex)->Length();
}

bool TdxVisibleTextFilterBase::IsRunHidden(int32_t ARunIndex) const {
  // A run that is not a formatted run has no character formatting and counts as not hidden. For
  // the others the merged value decides, so hidden formatting inherited from a style counts as
  // well.
  TdxTextRunBase* run = AsTextRun(Run(ARunIndex));
  return run && run->MergedCharacterFormatting(FPieceTable->DocumentModel())->Hidden();
}

TdxField* TdxVisibleTextFilterBase::FindFieldByRunIndex(int32_t ARunIndex) const {
  // Fields are looked up only in a simple piece table; elsewhere the answer is nil, which
  // GetRunVisibilityInField takes as visible.
  auto* pieceTable = RememberedCast<TdxSimplePieceTable>(FPieceTable);
  return pieceTable ? pieceTable->FindFieldByRunIndex(ARunIndex) : nullptr;
}

const TdxSimpleFormattingMarkVisibilityOptions*
TdxVisibleTextFilterBase::FormattingMarkVisibilityOptions() const {
  // Nil means that no options are known; TdxVisibleTextFilter then keeps hidden text hidden.
  return nullptr;
}

bool TdxVisibleTextFilterBase::IsRunVisible(int32_t ARunIndex) const {
  // ForceVisible counts as visible here. The difference matters to the filters that hide formatted
  // text: they turn Visible into Hidden but leave ForceVisible alone.
  return IsRunVisibleCore(ARunIndex) != TdxRunVisibility::Hidden;
}

TdxRunVisibility TdxVisibleTextFilterBase::IsRunVisibleCore(int32_t ARunIndex) const {
  TdxRunBase* run = Run(ARunIndex);
  // A field result end mark never shows. A hidden separator is settled here as Hidden, so the
  // display option for hidden text, which is read only after a Visible answer, cannot bring it
  // back.
  if (Is<TdxFieldResultEndRun>(run) || (Is<TdxSeparatorTextRun>(run) && IsRunHidden(ARunIndex)))
    return TdxRunVisibility::Hidden;
  // Fields come before the cell rules: a mark inside the part of a field that is not shown stays
  // hidden even when it ends a cell and would otherwise be forced visible.
  const TdxRunVisibility inField = GetRunVisibilityInField(ARunIndex);
  if (inField != TdxRunVisibility::Visible)
    return inField;
  if (!Is<TdxParagraphRun>(run)) {
    // The layout skips the paragraphs of a cell that continues a vertical
    // merge: its text shows nowhere, so the caret must not stop in it.
    if (!MayHaveCells(*FPieceTable))
      return TdxRunVisibility::Visible;
    const TdxCustomTableCell* cell = CellOf(run->Paragraph());
    return cell && cell->IsContinueVerticalMerging() ? TdxRunVisibility::Hidden
                                                     : TdxRunVisibility::Visible;
  }

  const TdxParagraphBase* paragraph = run->Paragraph();
  if (!paragraph)
    RaiseInternalError();
  // Both rules below are about cells: without any, the mark shows, and
  // neither its paragraph's index nor the next one's (each summed up the
  // paragraph tree) is needed.
  if (!MayHaveCells(*FPieceTable))
    return TdxRunVisibility::Visible;
  const int32_t paragraphIndex = paragraph->Index();
  TdxCustomTableCell* cell = CellOf(paragraph);
  if (cell) {
    // Tested before the end of the cell, so that even the last mark of a cell that continues a
    // vertical merge is hidden.
    if (cell->IsContinueVerticalMerging())
      return TdxRunVisibility::Hidden;
    // The last mark of a cell is forced visible, so a filter that hides formatted text cannot
    // remove it. In a cell whose last paragraph has index 7, the mark of paragraph 6 may be
    // hidden, the mark of paragraph 7 may not.
    if (cell->EndParagraphIndex() == paragraphIndex)
      return TdxRunVisibility::ForceVisible;
  }
  // The last mark before a table border stays when its paragraph shows
  // something: the border needs a paragraph on each side.
  TdxParagraphBaseCollection* paragraphs = FPieceTable->Paragraphs();
  // The cells differ also when just one of the two paragraphs is in a table, as nil is compared
  // like any cell. The cheap count check comes first and guards the lookup of the next paragraph;
  // the walk back over the runs comes last.
  if (paragraphIndex + 1 < paragraphs->Count() &&
      CellOf(NextParagraph(*FPieceTable, ARunIndex, paragraphIndex)) != cell &&
      HasVisibleRunInParagraph(std::min(ARunIndex, paragraph->LastRunIndex())))
    return TdxRunVisibility::ForceVisible;
  return TdxRunVisibility::Visible;
}

// Walks back from the run before ALastParagraphRun, and the first visible run decides. If that run
// is a paragraph mark, it belongs to an earlier paragraph, so this one shows nothing. IsRunVisible
// may come back here for an earlier mark, but with a smaller run index each time, so the recursion
// ends.
bool TdxVisibleTextFilterBase::HasVisibleRunInParagraph(int32_t ALastParagraphRun) const {
  for (int32_t i = ALastParagraphRun - 1; i >= 0; --i)
    if (IsRunVisible(i))
      return !Is<TdxParagraphRun>(Run(i));
  return false;
}

// ---- Fields --------------------------------------------------------------------------

TdxRunVisibility TdxVisibleTextFilterBase::GetRunVisibilityInField(int32_t ARunIndex) const {
  const TdxField* field = FindFieldByRunIndex(ARunIndex);
  return field ? IsFieldRunVisible(ARunIndex, *field) : TdxRunVisibility::Visible;
}

// A run shows only if every field around it shows the part that holds it. A run in the result of
// an inner field is hidden when the outer field is in code view and holds the inner one in its
// result.
TdxRunVisibility TdxVisibleTextFilterBase::IsFieldRunVisible(int32_t ARunIndex,
                                                             const TdxField& AField) const {
  // A field is nested in fewer fields than there are runs; a longer chain of
  // parents is a cycle.
  int32_t depth = RunCount();
  for (const TdxField* field = &AField; field; field = field->Parent()) {
    if (!IsFieldRunVisibleCore(ARunIndex, *field))
      return TdxRunVisibility::Hidden;
    // With 10 runs the count falls to 0 at the tenth field of the chain, and an eleventh raises
    // the internal error instead of looping forever.
    if (--depth < 0)
      RaiseInternalError();
  }
  return TdxRunVisibility::Visible;
}

// A field shows either its code or its result. A run that lies in neither range is hidden in both
// views.
bool TdxVisibleTextFilterBase::IsFieldRunVisibleCore(int32_t ARunIndex,
                                                     const TdxField& AField) const {
  return AField.IsCodeView() ? AField.Code().Contains(ARunIndex)
                             : AField.Result().Contains(ARunIndex);
}

// Tells whether the part of the parent that holds the field is shown. The field's own view plays
// no role, and only the direct parent is asked. A run without a field, or in a field without a
// parent, gives true.
bool TdxVisibleTextFilterBase::IsPositionVisible(int32_t AFieldCodeStartRunIndex) const {
  const TdxField* field = FindFieldByRunIndex(AFieldCodeStartRunIndex);
  const TdxField* parent = field ? field->Parent() : nullptr;
  if (!parent)
    return true;
  if (parent->Code().Contains(*field))
    return parent->IsCodeView();
  return !parent->IsCodeView();
}

// ---- Run-index searches ----------------------------------------------------------------

int32_t TdxVisibleTextFilterBase::FindVisibleRunForward(int32_t ARunIndex) const {
  // The last run is the fallback and is returned without a visibility test; a start index past it
  // gives the last run too. A negative start index counts as 0, and an empty run list gives -1.
  const int32_t last = RunCount() - 1;
  for (int32_t i = std::max(ARunIndex, 0); i < last; ++i)
    if (IsRunVisible(i))
      return i;
  return last;
}

int32_t TdxVisibleTextFilterBase::FindVisibleParagraphRunForward(int32_t ARunIndex) const {
  const int32_t last = RunCount() - 1;
  // The type test comes first because it costs less than the visibility rules. The last run is
  // returned when no mark is found, whatever its kind.
  for (int32_t i = std::max(ARunIndex, 0); i < last; ++i)
    if (Is<TdxParagraphRun>(Run(i)) && IsRunVisible(i))
      return i;
  return last;
}

int32_t TdxVisibleTextFilterBase::GetNextVisibleRunIndex(int32_t ARunIndex) const {
  const int32_t last = RunCount() - 1;
  // The search starts strictly after ARunIndex. Index -1 or any lower one starts at run 0, so the
  // caller can ask for the first visible run.
  for (int32_t i = std::max(ARunIndex, -1) + 1; i < last; ++i)
    if (IsRunVisible(i))
      return i;
  return last;
}

int32_t TdxVisibleTextFilterBase::GetPrevVisibleRunIndex(int32_t ARunIndex) const {
  // The search starts strictly before ARunIndex, and an index past the end is cut to the run
  // count, so it starts at the last run. Run 0 is the fallback and is not tested, which is why the
  // loop stops above it.
  for (int32_t i = std::min(ARunIndex, RunCount()) - 1; i > 0; --i)
    if (IsRunVisible(i))
      return i;
  return 0;
}

// ---- Position tests ----------------------------------------------------------------------

bool TdxVisibleTextFilterBase::IsPositionAfterFieldCodeEndRun(
    const TdxDocumentModelPosition& APosition) const {
  const int32_t runIndex = APosition.RunIndex();
  const int32_t offset = Offset(APosition);
  // The place after the mark has two forms: the end of the mark's own run, and offset 0 of the run
  // that follows it.
  if (Is<TdxFieldCodeEndRun>(Run(runIndex)) && offset == RunLength(runIndex))
    return true;
  return runIndex > 0 && offset == 0 && Is<TdxFieldCodeEndRun>(Run(runIndex - 1));
}

bool TdxVisibleTextFilterBase::IsPositionBeforeFieldResultEndRun(
    const TdxDocumentModelPosition& APosition) const {
  const int32_t runIndex = APosition.RunIndex();
  // The place before the mark has two forms as well: offset 0 of the mark's run, and the end of
  // the run before it.
  if (Offset(APosition) == 0 && Is<TdxFieldResultEndRun>(Run(runIndex)))
    return true;
  return runIndex + 1 < RunCount() && Offset(APosition) == RunLength(runIndex) &&
         Is<TdxFieldResultEndRun>(Run(runIndex + 1));
}

bool TdxVisibleTextFilterBase::IsPositionBeforeInvisibleFieldCodeStartRun(
    const TdxDocumentModelPosition& APosition) const {
  const int32_t runIndex = APosition.RunIndex();
  // Only the start of a field that its parent does not show counts. The start of a field without a
  // parent never does, as IsPositionVisible answers true for it.
  if (Offset(APosition) == 0 && Is<TdxFieldCodeStartRun>(Run(runIndex)) &&
      !IsPositionVisible(runIndex))
    return true;
  return runIndex + 1 < RunCount() && Offset(APosition) == RunLength(runIndex) &&
         Is<TdxFieldCodeStartRun>(Run(runIndex + 1)) && !IsPositionVisible(runIndex + 1);
}

bool TdxVisibleTextFilterBase::IsPositionBeforeInvisibleFieldCodeEndRun(
    const TdxDocumentModelPosition& APosition) const {
  return IsPositionBeforeInvisibleFieldCodeStartRun(APosition);
}

// Finds the run that starts at the position: its own run at offset 0, the next one at the end of a
// run. Strictly inside a run no mark can start, so the answer is false. A run of length 0 has
// offset and length equal and passes the question on to the next run.
bool TdxVisibleTextFilterBase::IsPositionOnInvisibleCellParagraph(
    const TdxDocumentModelPosition& APosition) const {
  const int32_t offset = Offset(APosition);
  const int32_t length = RunLength(APosition.RunIndex());
  int32_t runIndex;
  if (offset == 0 && offset != length)
    runIndex = APosition.RunIndex();
  else if (offset == length)
    runIndex = APosition.RunIndex() + 1;
  else
    return false;
  if (runIndex < 0 || runIndex >= RunCount())
    return false;
  TdxRunBase* run = Run(runIndex);
  if (!Is<TdxParagraphRun>(run))
    return false;
  TdxCustomTableCell* cell = CellOf(run->Paragraph());
  return cell && cell->IsContinueVerticalMerging();
}

// Both parts are needed: offset 0 of the last run still has that run's characters ahead of it.
bool TdxVisibleTextFilterBase::IsAtEndOfRuns(const TdxDocumentModelPosition& APosition) const {
  return APosition.RunIndex() >= RunCount() - 1 &&
         Offset(APosition) >= RunLength(APosition.RunIndex());
}

TdxDocumentModelPosition TdxVisibleTextFilterBase::GetModelPosition(int32_t ALogPosition) const {
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, ALogPosition);
}

// ---- Moving forward ------------------------------------------------------------------------

TdxDocumentModelPosition&
TdxVisibleTextFilterBase::GetNextVisibleLogPositionCore(TdxDocumentModelPosition& APosition,
                                                        bool ABreakAfterFieldResultEndRun,
                                                        bool& AVisibleCharSkipped) const {
  AVisibleCharSkipped = false;
  int32_t runIndex = APosition.RunIndex();
  const int32_t runStart = APosition.RunStartLogPosition();
  int64_t a = APosition.LogPosition();
  const int32_t offset = Offset(APosition);
  const int32_t length = RunLength(runIndex);
  // In a visible run the step passes one character. In a hidden run the rest of the run is
  // skipped: from 12 in a run that starts at 10 with length 5, the search goes on at 15.
  if (offset < length) {
    if (IsRunVisible(runIndex)) {
      const int32_t logPosition = WrapAdd(APosition.LogPosition(), 1);
      APosition.SetLogPosition(logPosition);
      // At the end of a run the position moves to the start of the next one, whether or not that
      // run is visible. From 14 in a run that starts at 10 with length 5, the result is 15 in the
      // next run with run start 15. In the last run it stays at the run's end, as there is no run
      // to move to.
      if (logPosition - runStart >= length && !IsLastRun(runIndex)) {
        APosition.SetRunIndex(runIndex + 1);
        APosition.SetRunStartLogPosition(logPosition);
      }
      AVisibleCharSkipped = true;
      return APosition;
    }
    a += length - offset;
  }
  // Without a following run the position stays in its run, whose start does
  // not move.
  int64_t c = runStart;
  const int32_t last = RunCount() - 1;
  // Before each round a is the end of the current run and so the start of the next. A visible run
  // ends the search at its start, with no visible character reported as skipped. Without one the
  // position ends up after the last run.
  while (runIndex < last) {
    ++runIndex;
    c = a;
    if (IsRunVisible(runIndex))
      break;
    a += RunLength(runIndex);
    // The length is added before this test, so the position rests behind the field result end
    // mark, still in that mark's run.
    if (ABreakAfterFieldResultEndRun && Is<TdxFieldResultEndRun>(Run(runIndex)))
      break;
  }
  APosition.SetLogPosition(static_cast<int32_t>(a));
  APosition.SetRunIndex(runIndex);
  APosition.SetRunStartLogPosition(static_cast<int32_t>(c));
  return APosition;
}

// Repeats the single step until the place is acceptable. With ASkipFieldBoundaryRanges at least
// one visible character must be passed, counted over all the steps, and the position must not lie
// before a result end or after a code end. Without it one step is enough unless it lands on the
// mark of a merged cell, so from a hidden run the result may be the start of the next visible run.
int32_t
TdxVisibleTextFilterBase::GetNextVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                                    bool ASkipFieldBoundaryRanges,
                                                    bool AInsureNextLogPositionVisible) const {
  TdxDocumentModelPosition position = APosition;
  bool skipped = false;
  for (;;) {
    const TdxDocumentModelPosition before = position;
    bool stepSkipped = false;
    GetNextVisibleLogPositionCore(position, ASkipFieldBoundaryRanges, stepSkipped);
    skipped = skipped || stepSkipped;
    // Nothing visible follows: the end of the runs is as far as it goes.
    if (SameStep(before, position) || IsAtEndOfRuns(position))
      break;
    const bool again =
        (ASkipFieldBoundaryRanges && (IsPositionBeforeFieldResultEndRun(position) || !skipped ||
                                      IsPositionAfterFieldCodeEndRun(position))) ||
        IsPositionOnInvisibleCellParagraph(position);
    if (!again)
      break;
  }
  // A step may end at the start of a hidden run, because the change to the next run does not look
  // at its visibility. The caller that needs a visible place gets the start of the next visible
  // run instead.
  return AInsureNextLogPositionVisible ? GetVisibleLogPosition(position) : position.LogPosition();
}

int32_t
TdxVisibleTextFilterBase::GetNextVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                                    bool ASkipFieldBoundaryRanges) const {
  return GetNextVisibleLogPosition(APosition, ASkipFieldBoundaryRanges, false);
}

int32_t TdxVisibleTextFilterBase::GetNextVisibleLogPosition(int32_t ALogPosition,
                                                            bool ASkipFieldResultEnd) const {
  return GetNextVisibleLogPosition(GetModelPosition(ALogPosition), ASkipFieldResultEnd, false);
}

int32_t
TdxVisibleTextFilterBase::GetNextVisibleLogPosition(int32_t ALogPosition, bool ASkipFieldResultEnd,
                                                    bool AInsureNextLogPositionVisible) const {
  return GetNextVisibleLogPosition(GetModelPosition(ALogPosition), ASkipFieldResultEnd,
                                   AInsureNextLogPositionVisible);
}

// Moves forward only, and only out of a hidden run. With a hidden run from 10 of length 5, then a
// hidden one of length 3, the result is 18, the start of the visible run behind them. If no
// visible run follows, it is the end of the last run.
int32_t
TdxVisibleTextFilterBase::GetVisibleLogPosition(const TdxDocumentModelPosition& APosition) const {
  int32_t runIndex = APosition.RunIndex();
  if (IsRunVisible(runIndex))
    return APosition.LogPosition();
  int64_t result = static_cast<int64_t>(APosition.RunStartLogPosition()) + RunLength(runIndex);
  for (++runIndex; runIndex < RunCount(); ++runIndex) {
    if (IsRunVisible(runIndex))
      break;
    result += RunLength(runIndex);
  }
  return static_cast<int32_t>(result);
}

// ---- Moving back ----------------------------------------------------------------------------

TdxDocumentModelPosition&
TdxVisibleTextFilterBase::GetPrevVisiblePositionCore(TdxDocumentModelPosition& APosition,
                                                     bool ABreakOnFieldCodeStart,
                                                     bool& AVisibleCharSkipped) const {
  AVisibleCharSkipped = false;
  int32_t runIndex = APosition.RunIndex();
  int64_t a = APosition.LogPosition();
  // In a visible run the step passes one character back and may stop at offset 0 of the same run.
  // In a hidden run it goes to the run's start first and searches on from there.
  if (Offset(APosition) > 0) {
    if (IsRunVisible(runIndex)) {
      APosition.SetLogPosition(WrapSub(APosition.LogPosition(), 1));
      AVisibleCharSkipped = true;
      return APosition;
    }
    a = APosition.RunStartLogPosition();
  }
  int64_t b = a;
  // Here a is the end of the run about to be tested and b its start. A visible run is entered at
  // its end without passing a character. With a visible run from 0 to 5 and a hidden one from 5 to
  // 8, a step from 8 gives 5 in the first run, and the next step gives 4.
  while (runIndex > 0) {
    --runIndex;
    b = a - RunLength(runIndex);
    if (IsRunVisible(runIndex))
      break;
    a = b;
    // By now a is the start of this run, so the position rests in front of the field code start
    // mark.
    if (ABreakOnFieldCodeStart && Is<TdxFieldCodeStartRun>(Run(runIndex)))
      break;
  }
  APosition.SetLogPosition(static_cast<int32_t>(a));
  APosition.SetRunIndex(runIndex);
  APosition.SetRunStartLogPosition(static_cast<int32_t>(b));
  return APosition;
}

// The backward counterpart of GetNextVisibleLogPosition. It has one more reason to go on: a
// position before the start of a field that its parent does not show. Log position 0 or a step
// that changes nothing ends the loop, even if the place would otherwise be rejected.
int32_t
TdxVisibleTextFilterBase::GetPrevVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                                    bool ASkipFieldBoundaryRanges) const {
  TdxDocumentModelPosition position = APosition;
  bool skipped = false;
  for (;;) {
    const TdxDocumentModelPosition before = position;
    bool stepSkipped = false;
    GetPrevVisiblePositionCore(position, ASkipFieldBoundaryRanges, stepSkipped);
    skipped = skipped || stepSkipped;
    if (position.LogPosition() <= 0 || SameStep(before, position))
      break;
    const bool again =
        (ASkipFieldBoundaryRanges && (IsPositionBeforeFieldResultEndRun(position) || !skipped ||
                                      IsPositionAfterFieldCodeEndRun(position) ||
                                      IsPositionBeforeInvisibleFieldCodeEndRun(position))) ||
        IsPositionOnInvisibleCellParagraph(position);
    if (!again)
      break;
  }
  return position.LogPosition();
}

int32_t TdxVisibleTextFilterBase::GetPrevVisibleLogPosition(int32_t ALogPosition,
                                                            bool ASkipFieldBoundaryRanges) const {
  return GetPrevVisibleLogPosition(GetModelPosition(ALogPosition), ASkipFieldBoundaryRanges);
}

// Unlike the overload without the flag, this one moves back, and only while the position lies at a
// field boundary or on the mark of a merged cell. A position that passes these tests is returned
// as it is, without asking whether its run is visible.
int32_t TdxVisibleTextFilterBase::GetVisibleLogPosition(const TdxDocumentModelPosition& APosition,
                                                        bool ASkipFieldBoundaryRanges) const {
  TdxDocumentModelPosition position = APosition;
  while ((ASkipFieldBoundaryRanges && (IsPositionBeforeFieldResultEndRun(position) ||
                                       IsPositionAfterFieldCodeEndRun(position) ||
                                       IsPositionBeforeInvisibleFieldCodeStartRun(position))) ||
         IsPositionOnInvisibleCellParagraph(position)) {
    const TdxDocumentModelPosition before = position;
    bool skipped = false;
    // The skipped flag is not used: the goal is the nearest acceptable place, not a passed
    // character.
    GetPrevVisiblePositionCore(position, ASkipFieldBoundaryRanges, skipped);
    if (position.LogPosition() <= 0 || SameStep(before, position))
      break;
  }
  return position.LogPosition();
}

// ---- The filter classes ----------------------------------------------------------------------

std::unique_ptr<IdxVisibleTextFilter>
TdxSimpleVisibleTextFilter::Clone(TdxCustomPieceTable* APieceTable) const {
  // A clone takes only the class from this filter and works on the given piece table. Each class
  // therefore has its own Clone; one that inherited it would come back as its base class.
  return std::make_unique<TdxSimpleVisibleTextFilter>(APieceTable);
}

std::unique_ptr<IdxVisibleTextFilter>
TdxEmptyTextFilter::Clone(TdxCustomPieceTable* APieceTable) const {
  return std::make_unique<TdxEmptyTextFilter>(APieceTable);
}

std::unique_ptr<IdxVisibleTextFilter>
TdxVisibleTextFilter::Clone(TdxCustomPieceTable* APieceTable) const {
  return std::make_unique<TdxVisibleTextFilter>(APieceTable);
}

// The last run counts as visible whatever its formatting, which fits the forward searches that
// return it untested.
bool TdxVisibleTextFilter::IsRunVisible(int32_t ARunIndex) const {
  return TdxSimpleVisibleTextFilter::IsRunVisible(ARunIndex) || IsLastRun(ARunIndex);
}

TdxRunVisibility TdxVisibleTextFilter::IsRunVisibleCore(int32_t ARunIndex) const {
  const TdxRunVisibility result = TdxSimpleVisibleTextFilter::IsRunVisibleCore(ARunIndex);
  // Hidden formatting is asked only after a plain Visible. A Hidden from the field or cell rules
  // stays hidden even when hidden text is displayed, and a ForceVisible mark stays although it is
  // formatted as hidden.
  if (result != TdxRunVisibility::Visible || !IsRunHidden(ARunIndex))
    return result;
  const TdxSimpleFormattingMarkVisibilityOptions* options = FormattingMarkVisibilityOptions();
  return options && options->HiddenText() == TdxRichEditFormattingMarkVisibility::Visible
             ? TdxRunVisibility::Visible
             : TdxRunVisibility::Hidden;
}

std::unique_ptr<IdxVisibleTextFilter>
TdxVisibleOnlyTextFilter::Clone(TdxCustomPieceTable* APieceTable) const {
  return std::make_unique<TdxVisibleOnlyTextFilter>(APieceTable);
}

bool TdxVisibleOnlyTextFilter::IsRunVisible(int32_t ARunIndex) const {
  return TdxSimpleVisibleTextFilter::IsRunVisible(ARunIndex) || IsLastRun(ARunIndex);
}

// The same rule without the display options: formatted hidden text is left out even where the
// options would show it. ForceVisible marks stay here too.
TdxRunVisibility TdxVisibleOnlyTextFilter::IsRunVisibleCore(int32_t ARunIndex) const {
  const TdxRunVisibility result = TdxSimpleVisibleTextFilter::IsRunVisibleCore(ARunIndex);
  if (result == TdxRunVisibility::Visible && IsRunHidden(ARunIndex))
    return TdxRunVisibility::Hidden;
  return result;
}

std::unique_ptr<IdxVisibleTextFilter>
TdxEmptyTextFilterSkipFloatingObjects::Clone(TdxCustomPieceTable* APieceTable) const {
  return std::make_unique<TdxEmptyTextFilterSkipFloatingObjects>(APieceTable);
}

// The anchor test sits in IsRunVisible alone, so IsRunVisibleCore gives the same answer for an
// anchor as it does in the base filter.
bool TdxEmptyTextFilterSkipFloatingObjects::IsRunVisible(int32_t ARunIndex) const {
  return TdxEmptyTextFilter::IsRunVisible(ARunIndex) &&
         !Is<TdxFloatingObjectAnchorRun>(Run(ARunIndex));
}

std::unique_ptr<IdxVisibleTextFilter>
TdxVisibleTextFilterSkipFloatingObjects::Clone(TdxCustomPieceTable* APieceTable) const {
  return std::make_unique<TdxVisibleTextFilterSkipFloatingObjects>(APieceTable);
}

// The anchor test is applied to the whole result of the base filter, including its exception for
// the last run, so an anchor is skipped wherever it stands.
bool TdxVisibleTextFilterSkipFloatingObjects::IsRunVisible(int32_t ARunIndex) const {
  return TdxVisibleTextFilter::IsRunVisible(ARunIndex) &&
         !Is<TdxFloatingObjectAnchorRun>(Run(ARunIndex));
}

} // namespace zendrel
