// The states of the row pass: the shared add-box protocol of the state base
// and one class per kind of row content. A state's name says what the
// current row holds so far; each answers which character ends the box it
// gathers, whether it takes whole boxes of the character pass, what
// happens when a box was added or did not fit, and which state comes next.
#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphCharacterFormatter.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/SyllableBoxIterator.h"
#include "engine/layout/TablesController.h"
#include "engine/layout/TabsController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

using TState = TdxParagraphBoxFormatterState;
using TFit = TdxCanFitCurrentRowToColumnResult;
using TComplete = TdxCompleteFormattingResult;
using TContinue = TdxStateContinueFormatResult;
using TAdd = TdxAddBoxResult;

// The states compare these with the character at the iterator to choose what comes next.
// AnchorChar and ObjectChar are not proof by themselves: the row-empty states also ask the
// iterator whether the run is an anchor or a picture, and treat the bare character as text.
// HyphenChar stands between two syllables of a word being hyphenated and is not a visible dash, so
// IsDash does not know it.
constexpr Char TabChar = 0x09;
constexpr Char LineBreakChar = 0x0B;
constexpr Char PageBreakChar = 0x0C;
constexpr Char ColumnBreakChar = 0x0E;
constexpr Char ParagraphMarkChar = 0x0D;
constexpr Char SectionMarkChar = 0x1D;
constexpr Char AnchorChar = 0x08;
constexpr Char ObjectChar = 0xFFFC;
constexpr Char HyphenChar = 0x1F;

template <class T>
RefPtr<TdxBox> MakeStateBox() {
  // The function itself is passed to AddBox as a TdxBoxFactory, so a state names the class of the
  // box without making one.
  return RefPtr<TdxBox>(new T());
}

bool IsSpace(Char ACh) {
  // The ordinary, en and em space. A no-break space (0xA0) is not among them, so it does not end a
  // word in the text states.
  return ACh == 0x20 || ACh == 0x2002 || ACh == 0x2003;
}

bool IsDash(Char ACh) {
  // Hyphen-minus, en dash and em dash. Other dash-like characters, such as the no-break hyphen
  // 0x2011, stay inside their word.
  return ACh == 0x2D || ACh == 0x2013 || ACh == 0x2014;
}

// What ends a word of the text states.
bool IsTextTerminator(Char ACh) {
  // The text and split states pass these characters to a CalcNextState that ends in an internal
  // error, so a character added here needs a branch there as well. Paragraph and section marks are
  // absent: the paragraph's end is handled by the finishing methods, not by a change of state.
  return IsSpace(ACh) || IsDash(ACh) || ACh == AnchorChar || ACh == TabChar ||
         ACh == LineBreakChar || ACh == PageBreakChar || ACh == ColumnBreakChar;
}

} // namespace

// ---- TdxBoxFormatterStateBase --------------------------------------------------------

TdxBoxFormatterStateBase::TdxBoxFormatterStateBase(TdxParagraphBoxFormatter* AFormatter)
    : FFormatter(AFormatter) {}

TdxRow* TdxBoxFormatterStateBase::CurrentRow() const {
  return FFormatter->CurrentRow();
}

TdxRowsController* TdxBoxFormatterStateBase::RowsController() const {
  return FFormatter->RowsController();
}

TdxBoxMeasurer* TdxBoxFormatterStateBase::Measurer() const {
  return FFormatter->Measurer();
}

bool TdxBoxFormatterStateBase::FormattingComplete() const {
  // TdxStateFinal overrides this to answer true at once; the other states here follow the flag
  // that FinalizeRow sets on the formatter.
  return FFormatter->ForceFormattingComplete();
}

TdxParagraphIteratorBase* TdxBoxFormatterStateBase::Iterator() const {
  return FFormatter->Iterator();
}

TdxParagraphBoxIterator* TdxBoxFormatterStateBase::BoxIterator() const {
  // The cast goes through the virtual Iterator, so in the hyphenation states it yields the
  // syllable iterator. Code here that needs the paragraph's own iterator in those states asks the
  // formatter for it instead. An override of Iterator has to return a box iterator, or this cast
  // is invalid.
  return static_cast<TdxParagraphBoxIterator*>(Iterator());
}

bool TdxBoxFormatterStateBase::IsInsideTable() const {
  return RowsController()->TablesController()->IsInsideTable();
}

bool TdxBoxFormatterStateBase::SupportsColumnAndPageBreaks() const {
  return RowsController()->SupportsColumnAndPageBreaks();
}

bool TdxBoxFormatterStateBase::IsCurrentRowEmpty() const {
  return CurrentRow()->Boxes()->Empty();
}

bool TdxBoxFormatterStateBase::IsBoxTooLong(const TdxBoxInfo* ABoxInfo) const {
  return IsBoxLongerThanMax(ABoxInfo);
}

void TdxBoxFormatterStateBase::MeasureBoxContent(TdxBoxInfo* ABoxInfo) {
  // The fallback for a piece that has no box yet. The space and tab states override it, because
  // their characters are measured by other methods of the measurer.
  Measurer()->MeasureText(ABoxInfo);
}

void TdxBoxFormatterStateBase::ChangeState(TdxParagraphBoxFormatterState AStateType) {
  FFormatter->ChangeState(AStateType);
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::CompleteCurrentColumn() {
  // Callers treat an answer other than Success as a reason to give up the step, and they ask
  // before they move the row to the next column or page.
  return RowsController()->ColumnController()->CompleteCurrentColumnFormatting(
      RowsController()->CurrentColumn());
}

// The paragraph end reached through a gathered box: the step reports what
// finishing it answered.
void TdxBoxFormatterStateBase::OnRunFinished(TdxParagraphIteratorBase* AIterator) {
  // While a word is being hyphenated its syllables have an iterator of their own. The paragraph is
  // finished when both are exhausted; a mark added earlier would stand before the syllables still
  // to be placed. The answer goes into a field, which ContinueFormat clears before FormatBox and
  // reads after it.
  TdxSyllableBoxIterator* syllables = FFormatter->SyllableIterator();
  if (AIterator->IsEnd() && (!syllables || syllables->IsEnd()))
    FRunFinishedResult = FinishParagraphOrSection();
}

void TdxBoxFormatterStateBase::FinishParagraph() {
  FRunFinishedResult = FinishParagraphCore();
}

void TdxBoxFormatterStateBase::FinishSection() {
  FRunFinishedResult = FinishSectionCore();
}

// Whatever is not a paragraph mark counts as a section mark here, so this may be called only with
// the iterator at the paragraph's end. The hyphenation states override it to leave the word first,
// and the floating-object state to hand it to the state it interrupted.
TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinishParagraphOrSection() {
  // A paragraph that ends in a section mark gets a section mark box on
  // every path, however its last piece was gathered.
  return BoxIterator()->CurrentChar() == ParagraphMarkChar ? FinishParagraphCore()
                                                           : FinishSectionCore();
}

// One step of the row pass. It either takes over a whole box of the character pass or lets
// FormatBox gather characters into a new piece; both ways measure the piece, test whether it fits
// and let the state react. A result other than Success goes straight back to the caller. When the
// step uses up the paragraph, the mark is normally added within the same step, so the caller need
// not ask for another.
TdxStateContinueFormatResult TdxBoxFormatterStateBase::ContinueFormat() {
  TdxParagraphBoxIterator* iterator = BoxIterator();
  auto finish = [&] {
    return FinishParagraphOrSection() == TComplete::Success ? TContinue::Success
                                                            : TContinue::RestartDueOrphanedObjects;
  };
  // Gathering past the paragraph's end would make a box of nothing.
  if (iterator->IsEnd())
    return finish();
  TdxBorrowedBoxInfo borrowed(FFormatter);
  std::unique_ptr<TdxBoxInfo>& boxInfo = borrowed.Info();
  boxInfo->SetStartPos(iterator->GetCurrentPosition());
  TdxBox* current = iterator->CurrentBox();
  // After a split the iterator can stand inside a box. If a box covers offsets 0 to 9 and 0 to 3
  // are already placed, position 4 differs from the box's start, so the rest is gathered from
  // characters; taking the box whole would place the first four twice.
  if (CanUseExistingBox() && current->StartPos() == boxInfo->StartPos()) {
    const TContinue result = AddExistedBox(boxInfo);
    if (result != TContinue::Success)
      return result;
    if (!iterator->IsEnd())
      return TContinue::Success;
    // The paragraph is not finished yet in this case: a frame is still waiting at the iterator and
    // would otherwise come after the paragraph's mark.
    if (Type() == TState::FloatingObject && iterator->IsParagraphFrame())
      return TContinue::Success;
    // The box iterator can be at its end while syllables of the last word remain. Finishing now
    // would close the row before they are placed.
    TdxSyllableBoxIterator* syllables = FFormatter->SyllableIterator();
    if (syllables && !syllables->IsEnd())
      return TContinue::Success;
    return finish();
  }
  // Cleared first, because gathering stores a result only when it reaches the paragraph's end. A
  // failure left from an earlier step would otherwise restart this one.
  FRunFinishedResult = TComplete::Success;
  const TContinue result = FormatBox(boxInfo, BoxAs<TdxLayoutDependentTextBox>(current));
  if (result != TContinue::Success)
    return result;
  return FRunFinishedResult == TComplete::Success ? TContinue::Success
                                                  : TContinue::RestartDueOrphanedObjects;
}

// The order matters. The box is taken before NextBox, which makes the following box current, and
// the end position is read after it, as the position just before the new one. By the time the box
// is tested and added, the iterator's current character is the one after the box; the states rely
// on that when they choose what comes next.
TdxStateContinueFormatResult
TdxBoxFormatterStateBase::AddExistedBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo) {
  TdxParagraphBoxIterator* iterator = BoxIterator();
  ABoxInfo->SetBox(iterator->CurrentBox());
  iterator->NextBox();
  ABoxInfo->SetEndPos(iterator->GetPreviousPosition());
  return AppendBox(ABoxInfo);
}

TdxStateContinueFormatResult
TdxBoxFormatterStateBase::AppendBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo) {
  // The fit tests and the height updates read the size from the info, so measuring must come
  // first.
  MeasureBox(ABoxInfo.get());
  return DispatchAddBoxResult(ABoxInfo.get(), ObtainAddBoxResult(ABoxInfo.get()));
}

void TdxBoxFormatterStateBase::MeasureBox(TdxBoxInfo* ABoxInfo) {
  // The size has three sources. Layout-dependent text is measured again, as its value is known
  // only at this point of the layout. Any other finished box carries its size in its bounds. A
  // piece without a box is measured by the state's own MeasureBoxContent. The dependent test has
  // to come first, because such a box would also pass the plain test and keep an outdated size.
  auto* box = AsBox(ABoxInfo->Box());
  if (auto* dependent = BoxAs<TdxLayoutDependentTextBox>(box))
    MeasureLayoutDependentTextBox(dependent, ABoxInfo);
  else if (box)
    ABoxInfo->SetSize(TSize{box->Bounds().Width(), box->Bounds().Height()});
  else
    MeasureBoxContent(ABoxInfo);
}

void TdxBoxFormatterStateBase::MeasureLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox,
                                                             TdxBoxInfo* ABoxInfo) {
  // Without a field result to format, the run's characters are measured like ordinary text and no
  // calculated text is set.
  auto* run = RunAs<TdxLayoutDependentTextRun>(ABoxInfo->GetRun(FFormatter->PieceTable()));
  if (!run || !run->FieldResultFormatting()) {
    MeasureBoxContent(ABoxInfo);
    return;
  }
  // Page numbers take the formatter's page number source.
  const String text =
      run->FieldResultFormatting()->GetValue(FFormatter, FFormatter->PieceTable()->DocumentModel());
  // The box keeps the very text that is measured next, so its width and its content belong to the
  // same value.
  ABox->SetCalculatedText(text);
  Measurer()->MeasureText(ABoxInfo, text, ABox->GetFontInfo(FFormatter->PieceTable()));
}

TdxAddBoxResult TdxBoxFormatterStateBase::ObtainAddBoxResult(TdxBoxInfo* ABoxInfo) {
  // The current character is the one after the piece. At a hyphen position the state's CanAddBox
  // decides, which in the hyphenation states reserves room for a hyphen; anywhere else no hyphen
  // can follow, so the variant without one is asked.
  if (Iterator()->CurrentChar() == HyphenChar)
    return CanAddBox(ABoxInfo);
  return CanAddBoxWithoutHyphen(ABoxInfo);
}

TdxAddBoxResult
TdxBoxFormatterStateBase::GetColumnOverfullAddBoxResult(TdxCanFitCurrentRowToColumnResult ACanFit) {
  // Translates the two ways a column can be too full into add-box results, and
  // GetCanFitCurrentRowToColumn translates them back for the rollback. The callers have handled
  // the other values already, so meeting one of them here is an internal error.
  switch (ACanFit) {
  case TFit::PlainRowNotFitted:
    return TAdd::LeaveColumnPlain;
  case TFit::FirstCellRowNotFitted:
    return TAdd::LeaveColumnFirstCellRow;
  default:
    RaiseInternalError();
  }
}

TdxAddBoxResult TdxBoxFormatterStateBase::CanAddBoxCore(TdxBoxInfo* ABoxInfo) {
  // Height is tested before width. The column test may rebuild the row's text areas around
  // floating objects or ask for a restart, and a width compared with the old areas would then mean
  // nothing. CanFitBoxToCurrentRow is therefore asked just when the row fits as it stands.
  const TFit fit = RowsController()->CanFitCurrentRowToColumn(ABoxInfo);
  switch (fit) {
  case TFit::RowFitted:
    return RowsController()->CanFitBoxToCurrentRow(ABoxInfo->Size()) ? TAdd::Success
                                                                     : TAdd::HorizontalIntersect;
  case TFit::TextAreasRecreated:
    return TAdd::IntersectWithFloatObject;
  case TFit::RestartDueFloatingObject:
    return TAdd::RestartDueFloatingObject;
  default:
    return GetColumnOverfullAddBoxResult(fit);
  }
}

TSize TdxBoxFormatterStateBase::CalcBoxSizeWithHyphen(TdxBoxInfo* ABoxInfo) {
  // Only the width grows; the height stays that of the piece. The sum is made in 64 bits and
  // clamped, so that a huge width cannot wrap to a negative one and seem to fit.
  TdxBoxInfo hyphen;
  const TSize hyphenSize = Measurer()->MeasureHyphen(ABoxInfo->EndPos(), &hyphen);
  TSize result = ABoxInfo->Size();
  result.cx = ClampToInt32(static_cast<int64_t>(result.cx) + hyphenSize.cx);
  return result;
}

TdxAddBoxResult TdxBoxFormatterStateBase::CanAddBoxWithHyphen(TdxBoxInfo* ABoxInfo) {
  // Like CanAddBoxCore, except that the width test includes a hyphen. A syllable 40 wide with a
  // hyphen 5 wide needs 45 of free room, so that the hyphen still has its place if the row ends
  // after this syllable.
  const TFit fit = RowsController()->CanFitCurrentRowToColumn(ABoxInfo);
  switch (fit) {
  case TFit::RowFitted:
    return RowsController()->CanFitBoxToCurrentRow(CalcBoxSizeWithHyphen(ABoxInfo))
               ? TAdd::Success
               : TAdd::HorizontalIntersect;
  case TFit::TextAreasRecreated:
    return TAdd::IntersectWithFloatObject;
  case TFit::RestartDueFloatingObject:
    return TAdd::RestartDueFloatingObject;
  default:
    return GetColumnOverfullAddBoxResult(fit);
  }
}

TdxCanFitCurrentRowToColumnResult
TdxBoxFormatterStateBase::GetCanFitCurrentRowToColumn(TdxAddBoxResult AResult) {
  // The reverse of GetColumnOverfullAddBoxResult. DispatchAddBoxResult calls it for the two column
  // results, which keeps the default from being used there.
  switch (AResult) {
  case TAdd::LeaveColumnPlain:
    return TFit::PlainRowNotFitted;
  case TAdd::LeaveColumnFirstCellRow:
    return TFit::FirstCellRowNotFitted;
  default:
    return TFit::RowFitted;
  }
}

TdxStateContinueFormatResult
TdxBoxFormatterStateBase::DispatchAddBoxResult(TdxBoxInfo* ABoxInfo, TdxAddBoxResult AResult) {
  // The overflow handlers answer true when the step has to stop for a restart, and false when they
  // have settled the matter themselves by a rollback, a new row or another state. The caller then
  // goes on with the next step, which may read the same characters again. Recreated text areas
  // always take the row back to its start, since the boxes already in it were fitted to the old
  // areas.
  switch (AResult) {
  case TAdd::Success:
    AddSuccess(ABoxInfo);
    return TContinue::Success;
  case TAdd::HorizontalIntersect:
    return HorizontalOverfull(ABoxInfo) ? TContinue::RestartDueOrphanedObjects : TContinue::Success;
  case TAdd::LeaveColumnPlain:
  case TAdd::LeaveColumnFirstCellRow:
    return ColumnOverfull(GetCanFitCurrentRowToColumn(AResult), ABoxInfo)
               ? TContinue::RestartDueOrphanedObjects
               : TContinue::Success;
  case TAdd::IntersectWithFloatObject:
    return FFormatter->RollbackToStartOfRow(TFit::TextAreasRecreated) == TComplete::Success
               ? TContinue::Success
               : TContinue::RestartDueOrphanedObjects;
  case TAdd::RestartDueFloatingObject:
    return TContinue::RestartDueFloatingObject;
  }
  RaiseInternalError();
}

void TdxBoxFormatterStateBase::AddTextBox(TdxBoxInfo* ABoxInfo) {
  TdxPieceTable* pieceTable = FFormatter->PieceTable();
  TdxRunBase* run = ABoxInfo->GetRun(pieceTable);
  TdxRowsController* rows = RowsController();
  // Inline objects leave early because their row height comes from the object's run and the box,
  // not from the measured info used below.
  if (auto* inlineObject = RunAs<TdxInlineObjectRun>(run)) {
    TdxBox* box = rows->AddBox(MakeStateBox<TdxInlinePictureBox>, ABoxInfo);
    rows->UpdateCurrentRowHeightFromInlineObjectRun(inlineObject, box, Measurer());
    return;
  }
  if (RunAs<TdxLayoutDependentTextRun>(run)) {
    rows->AddBox(MakeStateBox<TdxLayoutDependentTextBox>, ABoxInfo);
    // The flags are a local copy, so they have to be written back after the note bits are added.
    // Both note tests are made independently of each other.
    TdxRowProcessingFlags flags = CurrentRow()->ProcessingFlags();
    if (RunAs<TdxFootNoteRun>(run))
      flags.Include(TdxRowProcessingFlag::ContainsFootNotes);
    if (RunAs<TdxEndNoteRun>(run))
      flags.Include(TdxRowProcessingFlag::ContainsEndNotes);
    CurrentRow()->SetProcessingFlags(flags);
  } else {
    rows->AddBox(MakeStateBox<TdxTextBox>, ABoxInfo);
  }
  rows->UpdateCurrentRowHeight(ABoxInfo);
}

void TdxBoxFormatterStateBase::AddNumberingListBoxToRow() {
  TdxRow* row = CurrentRow();
  // May be called more than once for a row: the paragraph-start state calls it again when it goes
  // on after a floating object, and the number must not be added twice. Nothing happens either
  // when the paragraph's box collection is of another kind, holds no numbering box, or the
  // paragraph has no list level.
  if (row->NumberingListBox())
    return;
  auto* paragraph = FFormatter->Paragraph();
  auto* boxes = dynamic_cast<TdxParagraphBoxCollection*>(paragraph->BoxCollection());
  TdxNumberingListBox* box = boxes ? boxes->NumberingListBox() : nullptr;
  IdxListLevel* level = paragraph->GetListLevel();
  if (!box || !level)
    return;
  // The box belongs to the paragraph's collection and can be placed again in a later layout, so it
  // starts from its initial bounds and not from wherever it stood last.
  box->SetBounds(box->InitialBounds());
  TdxNumberingListBoxInfo boxInfo;
  boxInfo.SetBox(box);
  boxInfo.SetStartPos(box->StartPos());
  boxInfo.SetEndPos(box->EndPos());
  boxInfo.SetSize(TSize{box->Bounds().Width(), box->Bounds().Height()});
  // The row takes the number's height before the box is placed, so a number taller than the text
  // is allowed for from the start.
  RowsController()->UpdateCurrentRowHeight(&boxInfo);
  RowsController()->AddNumberingListBox(box, level->ListLevelProperties(), FFormatter);
}

bool TdxBoxFormatterStateBase::IsNotPageOrColumnBreak() const {
  const Char ch = Iterator()->CurrentChar();
  return ch != PageBreakChar && ch != ColumnBreakChar;
}

// A mark is one character, so start and end are the same position. The iterator must stand on the
// mark when this is called, and the info belongs to the caller. CreateSectionMarkBoxInfo does the
// same with the section mark's measurement.
std::unique_ptr<TdxBoxInfo> TdxBoxFormatterStateBase::CreateParagraphMarkBoxInfo() {
  TdxParagraphBoxIterator* iterator = BoxIterator();
  auto result = std::make_unique<TdxBoxInfo>();
  result->SetBox(iterator->CurrentBox());
  result->SetStartPos(iterator->GetCurrentPosition());
  result->SetEndPos(iterator->GetCurrentPosition());
  Measurer()->MeasureParagraphMark(result.get());
  return result;
}

std::unique_ptr<TdxBoxInfo> TdxBoxFormatterStateBase::CreateSectionMarkBoxInfo() {
  TdxParagraphBoxIterator* iterator = BoxIterator();
  auto result = std::make_unique<TdxBoxInfo>();
  result->SetBox(iterator->CurrentBox());
  result->SetStartPos(iterator->GetCurrentPosition());
  result->SetEndPos(iterator->GetCurrentPosition());
  Measurer()->MeasureSectionMark(result.get());
  return result;
}

// ---- Fitting a box wider than the row ------------------------------------------------

int32_t TdxBoxFormatterStateBase::FindFittingEndInRange(TdxBoxInfo* ABoxInfo, int32_t ALow,
                                                        int32_t AHigh) {
  // Bisects for the first end offset at which the piece no longer fits; AHigh + 1 means that all
  // of it fits. With offsets 5 to 9 and room up to 7, mid 7 fits and lo becomes 8, mid 8 fails and
  // hi becomes 7, and the answer is 8. This needs longer pieces never to fit where shorter ones do
  // not. The info is left with the end and size of the last try, so the caller must set and
  // measure it again.
  int32_t lo = ALow;
  int32_t hi = AHigh;
  TdxFormatterPosition end = ABoxInfo->EndPos();
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    end.Offset = mid;
    ABoxInfo->SetEndPos(end);
    MeasureBoxContent(ABoxInfo);
    if (CanAddBoxWithoutHyphen(ABoxInfo) != TAdd::Success)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return lo;
}

int32_t TdxBoxFormatterStateBase::FindFittingEnd(TdxBoxInfo* ABoxInfo) {
  // A long piece is first searched within a window at its start, so that a run of 10000 characters
  // does not begin with a measurement of 5000. An answer beyond start + 300 means the whole window
  // fits.
  constexpr int32_t Window = 300;
  const int32_t start = ABoxInfo->StartPos().Offset;
  const TdxFormatterPosition end = ABoxInfo->EndPos();
  if (static_cast<int64_t>(end.Offset) - start >= Window) {
    const int32_t answer = FindFittingEndInRange(ABoxInfo, start, start + Window);
    if (answer <= start + Window)
      return answer;
    // The window search has left another end in the info. The original one is put back before the
    // full range is searched.
    ABoxInfo->SetEndPos(end);
  }
  return FindFittingEndInRange(ABoxInfo, start, end.Offset);
}

bool TdxBoxFormatterStateBase::AdjustEndPositionToFit(TdxBoxInfo* ABoxInfo) {
  // Cuts the piece to its longest prefix that fits and answers false. True means that not even the
  // first character fits; the info then holds that one character, measured. A piece of one
  // character cannot be cut, so it answers true without being changed.
  if (ABoxInfo->StartPos() == ABoxInfo->EndPos())
    return true;
  // The box stands for the uncut piece. It is dropped so that the shortened piece is placed by its
  // own positions and size.
  ABoxInfo->SetBox(nullptr);
  const int32_t maxWidth = RowsController()->GetMaxBoxWidth();
  const TdxFormatterPosition end = ABoxInfo->EndPos();
  // The measurer's quick answer is trusted only if it really shortened the piece and the result
  // passes the normal fit test. Otherwise the old end is restored and the bisection decides.
  if (Measurer()->TryAdjustEndPositionToFit(ABoxInfo, maxWidth) && !(ABoxInfo->EndPos() == end)) {
    MeasureBoxContent(ABoxInfo);
    if (CanAddBoxWithoutHyphen(ABoxInfo) == TAdd::Success)
      return false;
    ABoxInfo->SetEndPos(end);
  }
  const int32_t answer = FindFittingEnd(ABoxInfo);
  TdxFormatterPosition fitted = ABoxInfo->EndPos();
  // The answer is the first offset that does not fit, so the last good one is one less: start 10
  // and answer 14 keep offsets 10 to 13. The piece is measured again, since the search may have
  // ended on a longer or shorter try.
  if (answer - 1 >= ABoxInfo->StartPos().Offset) {
    fitted.Offset = answer - 1;
    ABoxInfo->SetEndPos(fitted);
    MeasureBoxContent(ABoxInfo);
    return false;
  }
  fitted.Offset = ABoxInfo->StartPos().Offset;
  ABoxInfo->SetEndPos(fitted);
  MeasureBoxContent(ABoxInfo);
  return true;
}

int32_t TdxBoxFormatterStateBase::SplitBoxToFit(TdxBoxInfo* ABoxInfo) {
  // Answers 0 when a fitting prefix was cut, 1 when a single character has to be placed although
  // it does not fit, and 2 when nothing fits beside what the row already holds. With 0 and 1 the
  // iterator stands after the piece to add; with 2 it is back at the start and the caller must not
  // add the piece.
  TdxParagraphBoxIterator* iterator = BoxIterator();
  const TdxFormatterPosition start = ABoxInfo->StartPos();
  if (!AdjustEndPositionToFit(ABoxInfo)) {
    iterator->SetNextPosition(ABoxInfo->EndPos());
    return 0;
  }
  iterator->SetPosition(start);
  if (!IsCurrentRowEmpty())
    return 2;
  // On an empty row one character is taken regardless. Without this the iterator would stay where
  // it is, and one empty row after another would be made for the same character.
  iterator->Next();
  return 1;
}

void TdxBoxFormatterStateBase::UpdateCurrentRowHeightFromLastBox() {
  // Used where a rollback may have left a row with boxes but without a height. The positions are
  // given along with the size, since the info is read like that of a box being added. An empty row
  // is left as it is.
  TdxBox* last = CurrentRow()->Boxes()->Last();
  if (!last)
    return;
  TdxBoxInfo boxInfo;
  boxInfo.SetStartPos(last->StartPos());
  boxInfo.SetEndPos(last->EndPos());
  boxInfo.SetSize(TSize{last->Bounds().Width(), last->Bounds().Height()});
  RowsController()->UpdateCurrentRowHeight(&boxInfo);
}

// ---- Ending rows, lines, columns and pages -------------------------------------------

void TdxBoxFormatterStateBase::FinalizeRow() {
  // Floating objects that no following box has confirmed are taken back before the row ends.
  // Callers that place a mark therefore call ApproveFloatingObjects first, or objects anchored in
  // the finished row would be lost with the rollback.
  FFormatter->RollbackUnapprovedFloatingObjects();
  TdxRowsController* rows = RowsController();
  rows->EndRow(FFormatter);
  TdxParagraph* paragraph = FFormatter->Paragraph();
  // Reaching the formatter's maximum height ends the formatting, except in table cells and frames,
  // where the height of a row is no reason to stop. A request from the rows controller ends it in
  // either case.
  if ((CurrentRow()->Bounds().Bottom >= FFormatter->MaxHeight() && !paragraph->IsInCell() &&
       !paragraph->HasFrameProperties()) ||
      rows->ForceFormattingComplete())
    FFormatter->SetForceFormattingComplete(true);
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinalizeLine(TdxBoxInfo* ABoxInfo) {
  // The common order of the Finalize methods: the mark's box enters the row, it confirms the
  // pending floating objects, and then the row is closed. The state changes last, once the new row
  // is there to be described by it.
  RowsController()->AddBox(MakeStateBox<TdxLineBreakBox>, ABoxInfo);
  FFormatter->ApproveFloatingObjects();
  FinalizeRow();
  ChangeState(TState::RowEmpty);
  return TComplete::Success;
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinalizeColumn(TdxBoxInfo* ABoxInfo) {
  // In a table cell, or where column breaks are not supported, the break acts as a line break. On
  // an empty row it has no effect beyond starting the empty-row state again.
  if (FFormatter->Paragraph()->IsInCell() || !SupportsColumnAndPageBreaks()) {
    if (IsCurrentRowEmpty()) {
      ChangeState(TState::RowEmpty);
      return TComplete::Success;
    }
    return FinalizeLine(ABoxInfo);
  }
  // Asked before the break's box is added, so a refusal leaves the row as it was.
  const TComplete result = CompleteCurrentColumn();
  if (result != TComplete::Success)
    return result;
  RowsController()->AddBox(MakeStateBox<TdxColumnBreakBox>, ABoxInfo);
  FFormatter->ApproveFloatingObjects();
  FinalizeRow();
  RowsController()->MoveRowToNextColumn();
  // Usually an empty row follows. A break at the very start of a paragraph stores
  // ParagraphStartAfterBreak here beforehand, so that the paragraph begins properly in the new
  // column.
  ChangeState(StateAfterFinalizeColumn());
  return TComplete::Success;
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinalizePage(TdxBoxInfo* ABoxInfo) {
  RowsController()->AddBox(MakeStateBox<TdxPageBreakBox>, ABoxInfo);
  FFormatter->ApproveFloatingObjects();
  FinalizeRow();
  const TComplete result = CompleteCurrentColumn();
  if (result != TComplete::Success)
    return result;
  // The move comes after the row is closed, so the break stays on the old page and the text after
  // it starts on the new one.
  RowsController()->MoveRowToNextPage();
  ChangeState(StateAfterFinalizePage());
  return TComplete::Success;
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinalizeParagraph(TdxBoxInfo* ABoxInfo) {
  RowsController()->AddBox(MakeStateBox<TdxParagraphMarkBox>, ABoxInfo);
  FFormatter->ApproveFloatingObjects();
  FinalizeRow();
  // The final state reports the formatting as complete, which ends the work on this paragraph.
  ChangeState(TState::Final);
  return TComplete::Success;
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinalizeSection(TdxBoxInfo* ABoxInfo) {
  RowsController()->AddBox(MakeStateBox<TdxSectionMarkBox>, ABoxInfo);
  FFormatter->ApproveFloatingObjects();
  FinalizeRow();
  ChangeState(TState::Final);
  return TComplete::Success;
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinishLine(TdxBoxInfo* ABoxInfo) {
  return FinalizeLine(ABoxInfo);
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinishPage(TdxBoxInfo* ABoxInfo) {
  return FinalizePage(ABoxInfo);
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinishColumn(TdxBoxInfo* ABoxInfo) {
  return FinalizeColumn(ABoxInfo);
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinishParagraphCore() {
  // The mark is sized and the row closed without another column test, because the states that
  // inherit this have had their boxes tested when they were added. States whose row may hold
  // nothing but blanks override it with a test.
  std::unique_ptr<TdxBoxInfo> boxInfo = CreateParagraphMarkBoxInfo();
  ApplyParagraphMarkSize(boxInfo.get());
  return FinalizeParagraph(boxInfo.get());
}

TdxCompleteFormattingResult TdxBoxFormatterStateBase::FinishSectionCore() {
  std::unique_ptr<TdxBoxInfo> boxInfo = CreateSectionMarkBoxInfo();
  ApplyParagraphMarkSize(boxInfo.get());
  return FinalizeSection(boxInfo.get());
}

// ---- The states ----------------------------------------------------------------------

namespace {

// The "is an anchor run" and "is an inline picture run" tests at the
// state's iterator.
bool AtAnchorRun(TdxBoxFormatterStateBase* AState) {
  // The anchor character can also occur outside an anchor run. Callers check the character first
  // and then use this to tell the two apart.
  return AState->Iterator()->IsFloatingObjectAnchorRun();
}

// ---- Row-empty states ----

class TdxStateRowEmptyBase : public TdxBoxFormatterStateBase {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;

  // These states place nothing: ContinueFormat hands over to another state before a box is
  // gathered. The add-box methods are thus neutral answers that satisfy the base class.
  bool IsTerminatorChar(Char) const override { return false; }
  TContinue AppendBox(std::unique_ptr<TdxBoxInfo>&) override { return TContinue::Success; }
  void AddSuccess(TdxBoxInfo*) override {}
  bool HorizontalOverfull(TdxBoxInfo*) override { return false; }
  bool ColumnOverfull(TFit, TdxBoxInfo*) override { return false; }
  TAdd CanAddBox(TdxBoxInfo*) override { return TAdd::Success; }
  // An empty row has no text to give it a height, so the break or paragraph mark supplies it. The
  // text states, by contrast, use a mark's height only when their row turns out to be empty.
  void ApplyLineBreakMarkSize(TdxBoxInfo* ABoxInfo) override {
    RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  void ApplyPageBreakMarkSize(TdxBoxInfo* ABoxInfo) override {
    RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  void ApplyColumnBreakMarkSize(TdxBoxInfo* ABoxInfo) override {
    RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  void ApplyParagraphMarkSize(TdxBoxInfo* ABoxInfo) override {
    // The row flagged as the invisible last one of a cell, after a nested table, keeps its height:
    // the mark must not make it visible.
    if (!CurrentRow()->ProcessingFlags().Contains(
            TdxRowProcessingFlag::LastInvisibleEmptyCellRowAfterNestedTable))
      RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  virtual TFit CanFitRowToColumn(TdxBoxInfo* ABoxInfo) {
    return RowsController()->CanFitCurrentRowToColumn(ABoxInfo);
  }
  TComplete FinishLine(TdxBoxInfo* ABoxInfo) override {
    // A break state calls this on the state it interrupted, after ApplyLineBreakMarkSize has given
    // the row the mark's height. The column test therefore sees the true height, and a row that is
    // too tall moves on before it is closed. FinishPage and FinishColumn work the same way.
    const TFit fit = RowsController()->CanFitCurrentRowToColumn(ABoxInfo);
    if (fit != TFit::RowFitted)
      return Formatter()->RollbackToStartOfRow(fit);
    return FinalizeLine(ABoxInfo);
  }
  TComplete FinishPage(TdxBoxInfo* ABoxInfo) override {
    const TFit fit = RowsController()->CanFitCurrentRowToColumn(ABoxInfo);
    if (fit != TFit::RowFitted)
      return Formatter()->RollbackToStartOfRow(fit);
    return FinalizePage(ABoxInfo);
  }
  TComplete FinishColumn(TdxBoxInfo* ABoxInfo) override {
    const TFit fit = RowsController()->CanFitCurrentRowToColumn(ABoxInfo);
    if (fit != TFit::RowFitted)
      return Formatter()->RollbackToStartOfRow(fit);
    return FinalizeColumn(ABoxInfo);
  }
  TComplete FinishParagraphCore() override {
    std::unique_ptr<TdxBoxInfo> boxInfo = CreateParagraphMarkBoxInfo();
    // Sizing comes before the test. An empty paragraph takes its whole height from the mark, and
    // without it a row at the very bottom of a column would pass the test and then stick out.
    ApplyParagraphMarkSize(boxInfo.get());
    const TFit fit = CanFitRowToColumn(boxInfo.get());
    if (fit != TFit::RowFitted)
      return Formatter()->RollbackToStartOfRow(fit);
    return FinalizeParagraph(boxInfo.get());
  }
  TComplete FinishSectionCore() override {
    std::unique_ptr<TdxBoxInfo> boxInfo = CreateSectionMarkBoxInfo();
    ApplyParagraphMarkSize(boxInfo.get());
    const TFit fit = CanFitRowToColumn(boxInfo.get());
    if (fit != TFit::RowFitted)
      return Formatter()->RollbackToStartOfRow(fit);
    return FinalizeSection(boxInfo.get());
  }

  // Consumes nothing: chooses the state the character at the iterator
  // starts.
  TContinue ContinueFormat() override {
    TdxParagraphIteratorBase* iterator = Iterator();
    const Char ch = iterator->CurrentChar();
    auto finished = [](TComplete AResult) {
      return AResult == TComplete::Success ? TContinue::Success
                                           : TContinue::RestartDueOrphanedObjects;
    };
    // The characters count as marks only in a paragraph mark run. Elsewhere they fall through to
    // the text state below.
    if ((ch == ParagraphMarkChar || ch == SectionMarkChar) && iterator->IsParagraphMarkRun())
      return finished(ch == ParagraphMarkChar ? FinishParagraphCore() : FinishSectionCore());
    // The chosen states know that the row holds nothing else, which decides what an overflow may
    // do: a lone word has to be cut, while a word after others can move down. Inside a table a
    // page or column break is gathered like a space, and where breaks are not supported it becomes
    // a line break. Anchor and object characters without the matching run are plain text.
    if (IsSpace(ch))
      ChangeState(TState::RowWithSpacesOnly);
    else if (IsDash(ch))
      ChangeState(TState::RowWithDashOnly);
    else if (ch == TabChar)
      ChangeState(TState::RowFirstLeadingTab);
    else if (ch == LineBreakChar)
      ChangeState(TState::RowLineBreak);
    else if (ch == PageBreakChar || ch == ColumnBreakChar)
      ChangeState(IsInsideTable()                  ? TState::RowWithSpacesOnly
                  : !SupportsColumnAndPageBreaks() ? TState::RowLineBreak
                  : ch == PageBreakChar            ? TState::RowPageBreak
                                                   : TState::RowColumnBreak);
    else if (ch == AnchorChar && iterator->IsFloatingObjectAnchorRun())
      ChangeState(TState::FloatingObject);
    else if (ch == ObjectChar && iterator->IsInlinePictureRun())
      ChangeState(TState::RowWithInlineObjectOnly);
    else
      ChangeState(TState::RowWithTextOnly);
    return TContinue::Success;
  }
};

class TdxStateRowEmpty : public TdxStateRowEmptyBase {
public:
  using TdxStateRowEmptyBase::TdxStateRowEmptyBase;
  TState Type() const override { return TState::RowEmpty; }
  // The floating-object state returns to this state once the object is placed. The separate value
  // records that an object came before, while the behaviour stays that of an empty row.
  TState StateAfterFloatingObject() const override { return TState::RowEmptyAfterFloatingObject; }
};

// Inherits StateAfterFloatingObject, so a second object in the same place leads back here again.
class TdxStateRowEmptyAfterFloatingObject : public TdxStateRowEmpty {
public:
  using TdxStateRowEmpty::TdxStateRowEmpty;
  TState Type() const override { return TState::RowEmptyAfterFloatingObject; }
};

// The paragraph's first row: an empty row that also receives the list number and that treats a
// break as its first character specially.
class TdxStateParagraphStart : public TdxStateRowEmpty {
public:
  using TdxStateRowEmpty::TdxStateRowEmpty;
  TState Type() const override { return TState::ParagraphStart; }
  TState StateAfterFloatingObject() const override {
    return TState::ParagraphStartAfterFloatingObject;
  }
  virtual void AddNumberingListBoxIfNeeded() {
    if (Formatter()->Paragraph()->IsInList())
      AddNumberingListBoxToRow();
  }
  TFit CanFitRowToColumn(TdxBoxInfo* ABoxInfo) override {
    // The invisible row after a nested table counts as fitting whatever the column says, so
    // finishing its paragraph never moves it to another column.
    if (CurrentRow()->ProcessingFlags().Contains(
            TdxRowProcessingFlag::LastInvisibleEmptyCellRowAfterNestedTable))
      return TFit::RowFitted;
    return TdxStateRowEmpty::CanFitRowToColumn(ABoxInfo);
  }
  TContinue ContinueFormat() override {
    const Char ch = Iterator()->CurrentChar();
    if ((ch == PageBreakChar || ch == ColumnBreakChar) && !IsInsideTable() &&
        SupportsColumnAndPageBreaks()) {
      // The paragraph's text really starts after the break, so the spacing before it is reset
      // here. The number is not added either, since the method returns first; both are made up for
      // in ParagraphStartAfterBreak on the new column or page.
      RowsController()->ResetSpacingBefore();
      ChangeState(ch == PageBreakChar ? TState::RowPageBreakAtParagraphStart
                                      : TState::RowColumnBreakAtParagraphStart);
      return TContinue::Success;
    }
    // The number goes in before the first character is looked at, so the text that follows finds
    // its room already reduced by it. An empty list paragraph gets its number too.
    AddNumberingListBoxIfNeeded();
    return TdxStateRowEmpty::ContinueFormat();
  }
};

class TdxStateParagraphStartAfterBreak : public TdxStateParagraphStart {
public:
  using TdxStateParagraphStart::TdxStateParagraphStart;
  TState Type() const override { return TState::ParagraphStartAfterBreak; }
  TContinue ContinueFormat() override {
    // The paragraph's deferred beginning runs in the new column or page, ahead of the number and
    // the first box, which depend on the row it prepares.
    RowsController()->OnDeferredBeginParagraph();
    return TdxStateParagraphStart::ContinueFormat();
  }
};

class TdxStateParagraphStartAfterFloatingObject : public TdxStateParagraphStart {
public:
  using TdxStateParagraphStart::TdxStateParagraphStart;
  TState Type() const override { return TState::ParagraphStartAfterFloatingObject; }
};

// For formatting that starts inside a paragraph. The list number belongs to the paragraph's first
// row, so AddNumberingListBoxIfNeeded is emptied while the rest of the start behaviour is kept.
class TdxStateParagraphStartFromTheMiddle : public TdxStateParagraphStart {
public:
  using TdxStateParagraphStart::TdxStateParagraphStart;
  TState Type() const override { return TState::ParagraphStartFromTheMiddle; }
  TState StateAfterFloatingObject() const override { return TState::ParagraphStartFromTheMiddle; }
  void AddNumberingListBoxIfNeeded() override {}
};

class TdxStateParagraphStartFromTheMiddleAfterFloatingObject
    : public TdxStateParagraphStartFromTheMiddle {
public:
  using TdxStateParagraphStartFromTheMiddle::TdxStateParagraphStartFromTheMiddle;
  TState Type() const override { return TState::ParagraphStartFromTheMiddleAfterFloatingObject; }
  TState StateAfterFloatingObject() const override {
    return TState::ParagraphStartFromTheMiddleAfterFloatingObject;
  }
};

// ---- Text states ----

class TdxStateRowWithTextOnlyBase : public TdxBoxFormatterStateBase,
                                    public IdxSupportsChangeStateManually {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;

  // Whole words of the character pass are taken as they are, with their stored size.
  // ContinueFormat falls back to gathering characters when the iterator stands inside a box.
  bool CanUseExistingBox() const override { return true; }
  bool IsTerminatorChar(Char ACh) const override { return IsTextTerminator(ACh); }
  TAdd CanAddBox(TdxBoxInfo* ABoxInfo) override { return CanAddBoxCore(ABoxInfo); }
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    // A placed word confirms the floating objects anchored before it. From here on they stay with
    // this row even if a later word is taken back.
    Formatter()->ApproveFloatingObjects();
    AddTextBox(ABoxInfo);
    ChangeStateManuallyIfNeeded(ABoxInfo->IteratorResult());
  }
  void ChangeStateManuallyIfNeeded(TdxParagraphIteratorResult) override {
    // The state changes only at a character that ends a word. A box never spans two runs, so a
    // word with a bold half arrives as two boxes; the state stays the same between them and the
    // word remains one unit for wrapping.
    TdxParagraphIteratorBase* iterator = Iterator();
    if (!iterator->IsEnd() && IsTerminatorChar(iterator->CurrentChar()))
      ChangeState(CalcNextState(iterator->CurrentChar()));
  }
  // Once the row holds text its height comes from the text, so the size of a mark counts only in a
  // row without boxes.
  void ApplyParagraphMarkSize(TdxBoxInfo* ABoxInfo) override { UpdateHeightOfEmptyRow(ABoxInfo); }
  void ApplyLineBreakMarkSize(TdxBoxInfo* ABoxInfo) override { UpdateHeightOfEmptyRow(ABoxInfo); }
  void ApplyPageBreakMarkSize(TdxBoxInfo* ABoxInfo) override { UpdateHeightOfEmptyRow(ABoxInfo); }
  void ApplyColumnBreakMarkSize(TdxBoxInfo* ABoxInfo) override { UpdateHeightOfEmptyRow(ABoxInfo); }
  TComplete FinishLine(TdxBoxInfo* ABoxInfo) override {
    return EndRowWith(ABoxInfo, MakeStateBox<TdxLineBreakBox>, true);
  }
  TComplete FinishPage(TdxBoxInfo* ABoxInfo) override {
    // Completing the column is asked first, so a refusal leaves the row open and unchanged.
    // EndRowWith is told not to change the state, because the row must reach the next page before
    // the empty-row state describes it. FinishColumn follows the same order.
    const TComplete result = CompleteCurrentColumn();
    if (result != TComplete::Success)
      return result;
    EndRowWith(ABoxInfo, MakeStateBox<TdxPageBreakBox>, false);
    RowsController()->MoveRowToNextPage();
    ChangeState(TState::RowEmpty);
    return TComplete::Success;
  }
  TComplete FinishColumn(TdxBoxInfo* ABoxInfo) override {
    const TComplete result = CompleteCurrentColumn();
    if (result != TComplete::Success)
      return result;
    EndRowWith(ABoxInfo, MakeStateBox<TdxColumnBreakBox>, false);
    RowsController()->MoveRowToNextColumn();
    ChangeState(TState::RowEmpty);
    return TComplete::Success;
  }
  TState StateAfterFloatingObject() const override {
    return TState::RowWithTextOnlyAfterFloatingObject;
  }
  bool ColumnOverfull(TFit ACanFit, TdxBoxInfo*) override {
    return Formatter()->RollbackToStartOfRow(ACanFit) != TComplete::Success;
  }
  bool HorizontalOverfull(TdxBoxInfo*) override {
    // The word is the first on its row, so moving it down would gain nothing. It is taken back to
    // its start and placed again in parts, by syllables when hyphenation is on and otherwise by
    // cutting. TdxStateRowText overrides the second case with an ordinary wrap.
    Formatter()->RollbackToStartOfWord();
    ChangeState(Formatter()->SuppressHyphenation() ? NoHyphenationNextState() : HyphenationState());
    return false;
  }

  // Called for characters that end a word; anything else ends in the internal error, which is why
  // states that stop at other characters override this. A bare anchor character continues in the
  // space state, and a page or column break does so inside a table.
  virtual TState CalcNextState(Char ACh) {
    if (IsSpace(ACh))
      return TState::RowSpaces;
    if (ACh == TabChar)
      return TState::RowTab;
    if (IsDash(ACh))
      return DashAfterTextState();
    if (ACh == AnchorChar)
      return AtAnchorRun(this) ? TState::FloatingObject : TState::RowSpaces;
    if (ACh == LineBreakChar)
      return TState::RowLineBreak;
    if (ACh == PageBreakChar || ACh == ColumnBreakChar) {
      if (IsInsideTable())
        return TState::RowSpaces;
      if (!SupportsColumnAndPageBreaks())
        return TState::RowLineBreak;
      return ACh == PageBreakChar ? TState::RowPageBreak : TState::RowColumnBreak;
    }
    RaiseInternalError();
  }
  // These three answers are what distinguishes the text states: where an overflowing word
  // continues with hyphenation, where without it, and how a dash directly after the word is
  // treated.
  virtual TState HyphenationState() const = 0;
  virtual TState NoHyphenationNextState() const = 0;
  virtual TState DashAfterTextState() const = 0;

protected:
  void UpdateHeightOfEmptyRow(TdxBoxInfo* ABoxInfo) {
    if (IsCurrentRowEmpty())
      RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  // The row ends with a break box; a line break goes on in RowEmpty.
  TComplete EndRowWith(TdxBoxInfo* ABoxInfo, TdxBoxFactory ABoxType, bool AChangeState) {
    // The height of the mark is used just for an empty row, so a break set in a large font does
    // not enlarge a line of small text.
    if (IsCurrentRowEmpty())
      RowsController()->UpdateCurrentRowHeight(ABoxInfo);
    RowsController()->AddBox(ABoxType, ABoxInfo);
    Formatter()->ApproveFloatingObjects();
    FinalizeRow();
    if (AChangeState)
      ChangeState(TState::RowEmpty);
    return TComplete::Success;
  }
};

// The row holds a single word so far, possibly in several boxes. It has nowhere better to go, so
// an overflow leads to syllables or to a cut and never to a plain wrap.
class TdxStateRowWithTextOnly : public TdxStateRowWithTextOnlyBase {
public:
  using TdxStateRowWithTextOnlyBase::TdxStateRowWithTextOnlyBase;
  TState Type() const override { return TState::RowWithTextOnly; }
  TState HyphenationState() const override { return TState::RowEmptyHyphenation; }
  TState NoHyphenationNextState() const override { return TState::RowTextSplit; }
  TState DashAfterTextState() const override { return TState::RowWithDashAfterTextOnly; }
};

class TdxStateRowWithInlineObjectOnly : public TdxStateRowWithTextOnly {
public:
  using TdxStateRowWithTextOnly::TdxStateRowWithTextOnly;
  TState Type() const override { return TState::RowWithInlineObjectOnly; }
  // An inline object is one character, so its piece ends at whatever follows.
  bool IsTerminatorChar(Char) const override { return true; }
  // An object that does not fit beside the floating objects and frames
  // narrowing the row moves down to where it fits; one wider than the row
  // sits on it alone.
  bool HorizontalOverfull(TdxBoxInfo* ABoxInfo) override {
    // The row's position has changed if this answers true, so the row is formatted again from its
    // start at the new place.
    if (RowsController()->HorizontalPositionController()->MoveCurrentRowDownToFitBox(
            ABoxInfo->Size()))
      return Formatter()->RollbackToStartOfRow(TFit::TextAreasRecreated) != TComplete::Success;
    AddTextBox(ABoxInfo);
    Formatter()->ApproveFloatingObjects();
    // At the paragraph's end the row stays open, because the paragraph mark still has to go into
    // it and will close it. Otherwise the oversized object gets the row to itself.
    if (!Iterator()->IsEnd()) {
      FinalizeRow();
      ChangeState(TState::RowEmpty);
    }
    return false;
  }
  TState CalcNextState(Char ACh) override {
    // Text right after the object shares the row with it. RowText is chosen so that a word without
    // room wraps below the object instead of being cut beside it.
    return IsTextTerminator(ACh) ? TdxStateRowWithTextOnly::CalcNextState(ACh) : TState::RowText;
  }
};

// The row holds something before the current word, so the word can move to the next row. With
// hyphenation on, its first syllable is tried in this row before that.
class TdxStateRowText : public TdxStateRowWithTextOnly {
public:
  using TdxStateRowWithTextOnly::TdxStateRowWithTextOnly;
  TState Type() const override { return TState::RowText; }
  TState HyphenationState() const override { return TState::RowTextHyphenationFirstSyllable; }
  TState DashAfterTextState() const override { return TState::RowDashAfterText; }
  TState StateAfterFloatingObject() const override { return TState::RowTextAfterFloatingObject; }
  bool HorizontalOverfull(TdxBoxInfo* ABoxInfo) override {
    if (Formatter()->SuppressHyphenation())
      return WrapLine();
    return TdxStateRowWithTextOnly::HorizontalOverfull(ABoxInfo);
  }

protected:
  // The ordinary word wrap: the word that did not fit starts the next row.
  bool WrapLine() {
    TdxParagraphBoxFormatter* formatter = Formatter();
    TdxRowsController* rows = RowsController();
    formatter->RollbackToStartOfWord();
    // When the tab before the word is removed from the row, the iterator must go back to it as
    // well. The tab is then read again for the next row; otherwise it would vanish from the text.
    if (rows->HaveAvailableSpaceInRow() && rows->TryToRemoveLastTabBox())
      formatter->RollbackToLastTab();
    // A row left with nothing but blanks may have no height, since spaces and tabs add their boxes
    // without a height update here. It borrows the height of its last box and is tested against
    // the column again, because that height was never part of an earlier test.
    if (CurrentRow()->Height() <= 0) {
      UpdateCurrentRowHeightFromLastBox();
      const TFit fit = rows->CanFitCurrentRowToColumn();
      if (fit != TFit::RowFitted) {
        // The rollback restarts the row from the paragraph's own iterator, so a half-used syllable
        // iterator must not survive it.
        formatter->ClearSyllableIterator();
        return formatter->RollbackToStartOfRow(fit) != TComplete::Success;
      }
    }
    FinalizeRow();
    ChangeState(TState::RowEmpty);
    return false;
  }
};

class TdxStateRowDashAfterText : public TdxStateRowText {
public:
  using TdxStateRowText::TdxStateRowText;
  TState Type() const override { return TState::RowDashAfterText; }
  // Any character ends the piece, so a gathered piece is a single dash. In a--b the first dash is
  // taken here, the second moves on to RowDash and b returns to RowText.
  bool IsTerminatorChar(Char) const override { return true; }
  TState CalcNextState(Char ACh) override {
    if (IsDash(ACh))
      return TState::RowDash;
    return IsTextTerminator(ACh) ? TdxStateRowText::CalcNextState(ACh) : TState::RowText;
  }
};

class TdxStateRowDash : public TdxStateRowText {
public:
  using TdxStateRowText::TdxStateRowText;
  TState Type() const override { return TState::RowDash; }
  // Consecutive dashes form one piece; the first other character ends it.
  bool IsTerminatorChar(Char ACh) const override { return !IsDash(ACh); }
  TState StateAfterFloatingObject() const override { return TState::RowDashAfterFloatingObject; }
  bool HorizontalOverfull(TdxBoxInfo*) override {
    // A row of dashes may break anywhere. Instead of wrapping as a word does, it is taken back and
    // cut, so the dashes fill the rest of this row before they go on in the next.
    Formatter()->RollbackToStartOfWord();
    ChangeState(TState::RowDashSplit);
    return false;
  }
  TState CalcNextState(Char ACh) override {
    return IsTextTerminator(ACh) ? TdxStateRowText::CalcNextState(ACh) : TState::RowText;
  }
};

class TdxStateRowWithDashAfterTextOnly : public TdxStateRowWithTextOnly {
public:
  using TdxStateRowWithTextOnly::TdxStateRowWithTextOnly;
  // The counterpart of RowDashAfterText for a row that holds one word and its dash. Text after the
  // dash goes to RowText, because from then on the row has a place to break.
  TState Type() const override { return TState::RowWithDashAfterTextOnly; }
  bool IsTerminatorChar(Char) const override { return true; }
  bool HorizontalOverfull(TdxBoxInfo*) override {
    Formatter()->RollbackToStartOfWord();
    ChangeState(TState::RowDashSplit);
    return false;
  }
  TState CalcNextState(Char ACh) override {
    if (IsDash(ACh))
      return TState::RowDash;
    return IsTextTerminator(ACh) ? TdxStateRowWithTextOnly::CalcNextState(ACh) : TState::RowText;
  }
};

class TdxStateRowWithDashOnly : public TdxStateRowWithTextOnly {
public:
  using TdxStateRowWithTextOnly::TdxStateRowWithTextOnly;
  TState Type() const override { return TState::RowWithDashOnly; }
  bool IsTerminatorChar(Char ACh) const override { return !IsDash(ACh); }
  TState StateAfterFloatingObject() const override {
    return TState::RowWithDashOnlyAfterFloatingObject;
  }
  // As in RowDash, an overlong line of dashes is cut where the row ends and not moved down.
  bool HorizontalOverfull(TdxBoxInfo*) override {
    Formatter()->RollbackToStartOfWord();
    ChangeState(TState::RowDashSplit);
    return false;
  }
  TState CalcNextState(Char ACh) override {
    return IsTextTerminator(ACh) ? TdxStateRowWithTextOnly::CalcNextState(ACh) : TState::RowText;
  }
};

// A single tab precedes the word. The word may thus have more room on a row of its own, so its
// split and hyphenation states can move it down whole when nothing fits after the tab, which the
// states for a lone word cannot usefully do.
class TdxStateRowWithTextOnlyAfterFirstLeadingTab : public TdxStateRowWithTextOnly {
public:
  using TdxStateRowWithTextOnly::TdxStateRowWithTextOnly;
  TState Type() const override { return TState::RowWithTextOnlyAfterFirstLeadingTab; }
  TState HyphenationState() const override {
    return TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTab;
  }
  TState NoHyphenationNextState() const override {
    return TState::RowTextSplitAfterFirstLeadingTab;
  }
  TState StateAfterFloatingObject() const override {
    return TState::RowWithTextOnlyAfterFirstLeadingTabAfterFloatingObject;
  }
};

// ---- Space states ----

class TdxStateRowSpaces : public TdxBoxFormatterStateBase, public IdxSupportsChangeStateManually {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;
  TState Type() const override { return TState::RowSpaces; }
  bool CanUseExistingBox() const override { return true; }
  // A run of spaces is one piece, ended by the first character that is not a space.
  bool IsTerminatorChar(Char ACh) const override { return !IsSpace(ACh); }
  // Trailing spaces hang past the right edge: they never wrap.
  TAdd CanAddBox(TdxBoxInfo*) override { return TAdd::Success; }
  bool HorizontalOverfull(TdxBoxInfo*) override { return false; }
  bool ColumnOverfull(TFit, TdxBoxInfo*) override { return false; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { Measurer()->MeasureSpaces(ABoxInfo); }
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    // No row height is updated here. A row made up of spaces may therefore still have no height,
    // which is why the wrapping code checks for it and borrows that of the last box.
    Formatter()->ApproveFloatingObjects();
    RowsController()->AddBox(TdxParagraphCharacterFormatter::GetSpaceBoxTemplate(ABoxInfo),
                             ABoxInfo);
    ChangeStateManuallyIfNeeded(ABoxInfo->IteratorResult());
  }
  void ChangeStateManuallyIfNeeded(TdxParagraphIteratorResult) override {
    TdxParagraphIteratorBase* iterator = Iterator();
    if (!iterator->IsEnd() && IsTerminatorChar(iterator->CurrentChar()))
      ChangeState(CalcNextState(iterator->CurrentChar()));
  }
  virtual TState CalcNextState(Char ACh) {
    // An anchor character outside an anchor run is not special and starts a word, like any
    // character not listed here. For breaks no table test is needed: the page-break state skips
    // the break by itself inside a table.
    if (ACh == AnchorChar && AtAnchorRun(this))
      return TState::FloatingObject;
    if (ACh == TabChar)
      return TState::RowTab;
    if (ACh == LineBreakChar)
      return TState::RowLineBreak;
    if (ACh == PageBreakChar)
      return SupportsColumnAndPageBreaks() ? TState::RowPageBreak : TState::RowLineBreak;
    if (ACh == ColumnBreakChar)
      return SupportsColumnAndPageBreaks() ? TState::RowColumnBreak : TState::RowLineBreak;
    if (IsDash(ACh))
      return TState::RowDash;
    return TState::RowText;
  }
};

// Row states that hold no text of their own yet: a mark grows the row to
// its height, and a row is finished only when it still fits its column.
template <class TBase>
class TdxFitCheckedFinishing : public TBase {
public:
  using TBase::TBase;

  void ApplyParagraphMarkSize(TdxBoxInfo* ABoxInfo) override {
    // TBase is a template parameter, so its members are found only through this->. The same holds
    // for the calls below.
    this->RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  void ApplyLineBreakMarkSize(TdxBoxInfo* ABoxInfo) override {
    this->RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  void ApplyPageBreakMarkSize(TdxBoxInfo* ABoxInfo) override {
    this->RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  void ApplyColumnBreakMarkSize(TdxBoxInfo* ABoxInfo) override {
    this->RowsController()->UpdateCurrentRowHeight(ABoxInfo);
  }
  TComplete FinishLine(TdxBoxInfo* ABoxInfo) override {
    return FinishIfFits(ABoxInfo, &TdxFitCheckedFinishing::FinalizeLine);
  }
  TComplete FinishPage(TdxBoxInfo* ABoxInfo) override {
    return FinishIfFits(ABoxInfo, &TdxFitCheckedFinishing::FinalizePage);
  }
  TComplete FinishColumn(TdxBoxInfo* ABoxInfo) override {
    return FinishIfFits(ABoxInfo, &TdxFitCheckedFinishing::FinalizeColumn);
  }
  TComplete FinishParagraphCore() override {
    std::unique_ptr<TdxBoxInfo> boxInfo = this->CreateParagraphMarkBoxInfo();
    ApplyParagraphMarkSize(boxInfo.get());
    // The pointer leads to a Finalize method of the state base, so the one fit check serves all
    // five ways to end a row.
    return FinishIfFits(boxInfo.get(), &TdxFitCheckedFinishing::FinalizeParagraph);
  }
  TComplete FinishSectionCore() override {
    std::unique_ptr<TdxBoxInfo> boxInfo = this->CreateSectionMarkBoxInfo();
    ApplyParagraphMarkSize(boxInfo.get());
    return FinishIfFits(boxInfo.get(), &TdxFitCheckedFinishing::FinalizeSection);
  }

private:
  TComplete FinishIfFits(TdxBoxInfo* ABoxInfo,
                         TComplete (TdxBoxFormatterStateBase::*AFinalize)(TdxBoxInfo*)) {
    // The row must already have the mark's height. For breaks ContinueWithBreak has applied it,
    // for paragraph and section marks the callers above do so just before. A row that no longer
    // fits is rolled back and the mark is met again in the next column.
    const TFit fit = this->RowsController()->CanFitCurrentRowToColumn(ABoxInfo);
    return fit != TFit::RowFitted ? this->Formatter()->RollbackToStartOfRow(fit)
                                  : (this->*AFinalize)(ABoxInfo);
  }
};

class TdxStateRowWithSpacesOnly : public TdxFitCheckedFinishing<TdxStateRowSpaces> {
public:
  using TdxFitCheckedFinishing::TdxFitCheckedFinishing;
  TState Type() const override { return TState::RowWithSpacesOnly; }
  TState CalcNextState(Char ACh) override {
    // A tab after nothing but spaces still leads the row, so it goes to the leading-tab state,
    // whose overflow handling can close a row without text.
    if (ACh == TabChar)
      return TState::RowLeadingTab;
    if (ACh == PageBreakChar && IsInsideTable())
      return TState::RowText;
    return TdxStateRowSpaces::CalcNextState(ACh);
  }
};

// ---- Tab states ----

class TdxStateRowTabBase : public TdxBoxFormatterStateBase, public IdxSupportsChangeStateManually {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;
  bool CanUseExistingBox() const override { return true; }
  // Each gathered tab is a piece by itself, because each has its own tab stop.
  bool IsTerminatorChar(Char) const override { return true; }
  void MeasureBoxContent(TdxBoxInfo* ABoxInfo) override { Measurer()->MeasureTab(ABoxInfo); }
  bool ColumnOverfull(TFit, TdxBoxInfo*) override { return false; }
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    Formatter()->ApproveFloatingObjects();
    // The measured width is discarded: a tab's width depends on the distance to its stop, which
    // AddTabBox works out from FCurrentTab. CanAddBox of the derived states must have set
    // FCurrentTab before this, and the leader is cached afterwards, as it needs the finished box.
    ABoxInfo->SetSize(TSize{0, ABoxInfo->Size().cy});
    TdxTabSpaceBox* box = RowsController()->AddTabBox(FCurrentTab, ABoxInfo);
    TdxTabsController::CacheLeader(box, Formatter());
    ChangeStateAfterTab();
  }
  void ChangeStateManuallyIfNeeded(TdxParagraphIteratorResult) override { ChangeStateAfterTab(); }

  // By the character after the tab.
  virtual void ChangeStateAfterTab() {
    TdxParagraphIteratorBase* iterator = Iterator();
    const Char ch = iterator->CurrentChar();
    if (ch == TabChar) {
      // By default the state stays and the formatter merely notes the start of a new tab, so a
      // later rollback to the last tab takes back one tab and not the whole series.
      OnTabAfterTab();
      return;
    }
    // At the paragraph's end no other state is needed: the finishing methods of this state add the
    // mark to the row.
    if ((ch == ParagraphMarkChar || ch == SectionMarkChar) && iterator->IsParagraphMarkRun())
      return;
    if (IsSpace(ch))
      ChangeState(SpacesState());
    else if (IsDash(ch))
      ChangeState(DashState());
    else if (ch == AnchorChar)
      ChangeState(iterator->IsFloatingObjectAnchorRun() ? TState::FloatingObject : TextState());
    else if (ch == LineBreakChar)
      ChangeState(TState::RowLineBreak);
    else if (ch == PageBreakChar || ch == ColumnBreakChar)
      ChangeState(IsInsideTable()                  ? SpacesState()
                  : !SupportsColumnAndPageBreaks() ? TState::RowLineBreak
                  : ch == PageBreakChar            ? TState::RowPageBreak
                                                   : TState::RowColumnBreak);
    else
      ChangeState(TextState());
  }

protected:
  virtual void OnTabAfterTab() { Formatter()->StartNewTab(); }
  // Derived states replace these answers according to what the row holds. After a first leading
  // tab a dash or word is still alone on its row, so other states than RowText follow.
  virtual TState SpacesState() const { return TState::RowWithSpacesOnly; }
  virtual TState DashState() const { return TState::RowText; }
  virtual TState TextState() const { return TState::RowText; }
  int32_t TabLayoutPosition() const {
    // Tab stops are stored in model units, while the bounds of columns and rows are in layout
    // units.
    return RowsController()->GetDocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
        FCurrentTab.Position());
  }
  bool IsTabOutsideParagraph() const {
    // Tab positions count from the column's left edge, and the bound is tested in page
    // coordinates. A stop at 1200 in a column starting at 300 is tested as 1500.
    return RowsController()->IsPositionOutsideRightParagraphBound(
        TabLayoutPosition() + RowsController()->CurrentColumn()->Bounds().Left);
  }

  TdxTabInfo FCurrentTab;
};

class TdxStateRowTab : public TdxStateRowTabBase {
public:
  using TdxStateRowTabBase::TdxStateRowTabBase;
  TState Type() const override { return TState::RowTab; }
  TState StateAfterFloatingObject() const override { return TState::RowTabAfterFloatingObject; }
  TAdd CanAddBox(TdxBoxInfo*) override {
    // The stop is kept for AddSuccess. A stop set for the paragraph is always accepted, wherever
    // it lies. A default stop beyond the right bound makes the tab wrap, unless the controller
    // suppresses overflow.
    FCurrentTab = RowsController()->GetNextTab(Formatter());
    if (!FCurrentTab.IsDefault() || RowsController()->SuppressHorizontalOverfull())
      return TAdd::Success;
    return IsTabOutsideParagraph() ? TAdd::HorizontalIntersect : TAdd::Success;
  }
  // The tab starts the next row.
  bool HorizontalOverfull(TdxBoxInfo*) override {
    // Taking the iterator back makes the tab the first character of the new row, where RowEmpty
    // picks the first-leading-tab state for it.
    Formatter()->RollbackToStartOfWord();
    FinalizeRow();
    ChangeState(TState::RowEmpty);
    return false;
  }

protected:
  TState SpacesState() const override { return TState::RowSpaces; }
};

class TdxStateRowLeadingTab : public TdxFitCheckedFinishing<TdxStateRowTabBase> {
public:
  using TdxFitCheckedFinishing::TdxFitCheckedFinishing;
  TState Type() const override { return TState::RowLeadingTab; }
  TState StateAfterFloatingObject() const override {
    return TState::RowLeadingTabAfterFloatingObject;
  }
  TAdd CanAddBox(TdxBoxInfo*) override {
    FCurrentTab = RowsController()->GetNextTab(Formatter());
    // The empty size asks whether the row has any room left at all. Unlike in RowTab, this is
    // checked before a set stop is accepted.
    if (!RowsController()->CanFitBoxToCurrentRow(TSize{0, 0}))
      return TAdd::HorizontalIntersect;
    if (!FCurrentTab.IsDefault())
      return TAdd::Success;
    return IsTabOutsideParagraph() ? TAdd::HorizontalIntersect : TAdd::Success;
  }
  bool HorizontalOverfull(TdxBoxInfo*) override {
    TdxRowsController* rows = RowsController();
    Formatter()->RollbackToStartOfWord();
    // Nothing but blanks may stand in this row, so its height is borrowed from the last box before
    // the column test. A row that fails it is rolled back and not closed.
    UpdateCurrentRowHeightFromLastBox();
    const TFit fit = rows->CanFitCurrentRowToColumn();
    if (fit != TFit::RowFitted)
      return Formatter()->RollbackToStartOfRow(fit) != TComplete::Success;
    FinalizeRow();
    // The row that now begins is tested as well. If the column has no room for it, the column is
    // completed and the row moves on before the tab is placed again.
    if (rows->CanFitCurrentRowToColumn() != TFit::RowFitted) {
      if (CompleteCurrentColumn() != TComplete::Success)
        return true;
      rows->MoveRowToNextColumn();
    }
    ChangeState(TState::RowEmpty);
    return false;
  }
};

class TdxStateRowFirstLeadingTab : public TdxStateRowLeadingTab {
public:
  using TdxStateRowLeadingTab::TdxStateRowLeadingTab;
  TState Type() const override { return TState::RowFirstLeadingTab; }
  TAdd CanAddBox(TdxBoxInfo*) override {
    // The first tab of a row is placed wherever its stop lies. If it could overflow, it would
    // start the next row, meet the same stop there and overflow again without end.
    FCurrentTab = RowsController()->GetNextTab(Formatter());
    return TAdd::Success;
  }
  bool HorizontalOverfull(TdxBoxInfo*) override { return false; }

protected:
  // A second tab goes to the state that can overflow, as the row now has content to leave behind.
  void OnTabAfterTab() override { ChangeState(TState::RowLeadingTab); }
  TState DashState() const override { return TState::RowWithDashOnly; }
  TState TextState() const override { return TState::RowWithTextOnlyAfterFirstLeadingTab; }
};

// ---- Split states: a word wider than the row ----

class TdxStateRowTextSplit : public TdxBoxFormatterStateBase,
                             public IdxSupportsChangeStateManually {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;
  TState Type() const override { return TState::RowTextSplit; }
  TState StateAfterFloatingObject() const override {
    return TState::RowTextSplitAfterFloatingObject;
  }
  bool IsTerminatorChar(Char ACh) const override { return IsTextTerminator(ACh); }
  // The piece is gathered and tested like ordinary text; the difference lies in
  // HorizontalOverfull, which cuts it where a text state would move it.
  TAdd CanAddBox(TdxBoxInfo* ABoxInfo) override { return CanAddBoxCore(ABoxInfo); }
  bool ColumnOverfull(TFit ACanFit, TdxBoxInfo*) override {
    return Formatter()->RollbackToStartOfRow(ACanFit) != TComplete::Success;
  }
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    Formatter()->ApproveFloatingObjects();
    AddTextBox(ABoxInfo);
    ChangeStateManuallyIfNeeded(ABoxInfo->IteratorResult());
  }
  void ChangeStateManuallyIfNeeded(TdxParagraphIteratorResult AIteratorResult) override {
    // Success has to mean that the piece ended at a terminator, because CalcNextState raises an
    // error for other characters. When just the run ended, the word may go on in the next run, so
    // the character is checked first and the split state is kept if the word continues.
    TdxParagraphIteratorBase* iterator = Iterator();
    if (AIteratorResult == TdxParagraphIteratorResult::Success ||
        (AIteratorResult == TdxParagraphIteratorResult::RunFinished && !iterator->IsEnd() &&
         IsTerminatorChar(iterator->CurrentChar())))
      ChangeState(CalcNextState(iterator->CurrentChar()));
  }
  TComplete FinishLine(TdxBoxInfo* ABoxInfo) override {
    return EndRowWith(ABoxInfo, MakeStateBox<TdxLineBreakBox>);
  }
  TComplete FinishPage(TdxBoxInfo* ABoxInfo) override {
    const TComplete result = CompleteCurrentColumn();
    if (result != TComplete::Success)
      return result;
    EndRowWith(ABoxInfo, MakeStateBox<TdxPageBreakBox>);
    RowsController()->MoveRowToNextPage();
    ChangeState(TState::RowEmpty);
    return TComplete::Success;
  }
  TComplete FinishColumn(TdxBoxInfo* ABoxInfo) override {
    const TComplete result = CompleteCurrentColumn();
    if (result != TComplete::Success)
      return result;
    EndRowWith(ABoxInfo, MakeStateBox<TdxColumnBreakBox>);
    RowsController()->MoveRowToNextColumn();
    ChangeState(TState::RowEmpty);
    return TComplete::Success;
  }

  // The piece still does not fit: place the longest prefix that does (or
  // one character on an empty row) and go on with the rest. A word that
  // starts a row narrowed by floating objects or frames goes on below them
  // first, to where the room holds it, or the row's whole width when the
  // word is wider still. Not in a header or footer, whose text runs under
  // its frames: moved down, it would make the header taller and push the
  // body onto more pages.
  bool HorizontalOverfull(TdxBoxInfo* ABoxInfo) override {
    if (IsCurrentRowEmpty() && !RowsController()->PieceTable()->IsHeaderFooter()) {
      // The width asked for is capped at the row's own. A word 900 wide in a row 500 wide asks for
      // 500; with its full width no place further down could ever satisfy the request.
      const TSize size{std::min(ABoxInfo->Size().cx, CurrentRow()->Bounds().Width()),
                       ABoxInfo->Size().cy};
      if (RowsController()->HorizontalPositionController()->MoveCurrentRowDownToFitBox(size))
        return Formatter()->RollbackToStartOfRow(TFit::TextAreasRecreated) != TComplete::Success;
    }
    const int32_t split = SplitBoxToFit(ABoxInfo);
    // Nothing was placed and the iterator is back at the start of the piece, so the row is ended
    // by the state's own rule.
    if (split == 2)
      return EndSplitRow();
    AddTextBox(ABoxInfo);
    Formatter()->ApproveFloatingObjects();
    TdxParagraphIteratorBase* iterator = Iterator();
    if (iterator->IsEnd())
      return false;
    // What follows the piece decides who closes the row. A break closes it through its own state;
    // closing it here as well would leave an extra empty row before the break. At an anchor the
    // row also stays open, and at the paragraph's end the mark will close it.
    const Char ch = iterator->CurrentChar();
    if (ch == PageBreakChar && !IsInsideTable())
      ChangeState(SupportsColumnAndPageBreaks() ? TState::RowPageBreak : TState::RowLineBreak);
    else if (ch == ColumnBreakChar && !IsInsideTable())
      ChangeState(SupportsColumnAndPageBreaks() ? TState::RowColumnBreak : TState::RowLineBreak);
    else if (ch == LineBreakChar && split != 1)
      ChangeState(TState::RowLineBreak);
    else if (BoxAs<TdxFloatingObjectAnchorBox>(BoxIterator()->CurrentBox()))
      return false;
    else {
      FinalizeRow();
      // A terminator means that the word is used up and the next row starts as usual. Otherwise
      // more of the word is left and the cutting continues there.
      ChangeState(IsTerminatorChar(ch) ? TState::RowEmpty : NextSplitState());
    }
    return false;
  }

  virtual TState CalcNextState(Char ACh) {
    // The same choice as in the text states, except that a dash always leads to RowDash and a bare
    // anchor character counts as text.
    if (IsSpace(ACh))
      return TState::RowSpaces;
    if (ACh == TabChar)
      return TState::RowTab;
    if (IsDash(ACh))
      return TState::RowDash;
    if (ACh == AnchorChar)
      return AtAnchorRun(this) ? TState::FloatingObject : TState::RowWithTextOnly;
    if (ACh == LineBreakChar)
      return TState::RowLineBreak;
    if (ACh == PageBreakChar || ACh == ColumnBreakChar) {
      if (IsInsideTable())
        return TState::RowSpaces;
      if (!SupportsColumnAndPageBreaks())
        return TState::RowLineBreak;
      return ACh == PageBreakChar ? TState::RowPageBreak : TState::RowColumnBreak;
    }
    RaiseInternalError();
  }
  virtual TState NextSplitState() const { return TState::RowTextSplit; }
  // Not one character fits beside what the row holds. The row is closed and the same piece is cut
  // again on the next, empty row, where SplitBoxToFit places at least one character.
  virtual bool EndSplitRow() {
    FinalizeRow();
    ChangeState(TState::RowTextSplit);
    return false;
  }

protected:
  TComplete EndRowWith(TdxBoxInfo* ABoxInfo, TdxBoxFactory ABoxType) {
    RowsController()->AddBox(ABoxType, ABoxInfo);
    Formatter()->ApproveFloatingObjects();
    FinalizeRow();
    ChangeState(TState::RowEmpty);
    return TComplete::Success;
  }
  // The row is closed after its last box was taken back: it takes that
  // box's height, and moves on when it no longer fits the column. True
  // stops the step.
  bool CloseRowAfterRollback() {
    // The height must be known before the column test, and the row may have lost the box that gave
    // it one. A rollback replaces the closing, so FinalizeRow runs only for a row that fits.
    UpdateCurrentRowHeightFromLastBox();
    const TFit fit = RowsController()->CanFitCurrentRowToColumn();
    if (fit != TFit::RowFitted)
      return Formatter()->RollbackToStartOfRow(fit) != TComplete::Success;
    FinalizeRow();
    ChangeState(TState::RowEmpty);
    return false;
  }
};

class TdxStateRowTextSplitAfterFloatingObject : public TdxStateRowTextSplit {
public:
  using TdxStateRowTextSplit::TdxStateRowTextSplit;
  TState Type() const override { return TState::RowTextSplitAfterFloatingObject; }
};

class TdxStateRowDashSplit : public TdxStateRowTextSplit {
public:
  using TdxStateRowTextSplit::TdxStateRowTextSplit;
  TState Type() const override { return TState::RowDashSplit; }
  TState StateAfterFloatingObject() const override {
    return TState::RowDashSplitAfterFloatingObject;
  }
  // The piece is made of dashes alone, so any other character ends it, and ordinary text after it
  // continues in RowText.
  bool IsTerminatorChar(Char ACh) const override { return !IsDash(ACh); }
  TState CalcNextState(Char ACh) override {
    return IsTextTerminator(ACh) ? TdxStateRowTextSplit::CalcNextState(ACh) : TState::RowText;
  }
  TState NextSplitState() const override { return TState::RowDashSplit; }
  bool EndSplitRow() override {
    // A row with a height was tested when its boxes came in and can be closed directly. One
    // without must first take a height and be tested.
    if (CurrentRow()->Height() <= 0)
      return CloseRowAfterRollback();
    FinalizeRow();
    ChangeState(TState::RowEmpty);
    return false;
  }
};

class TdxStateRowDashSplitAfterFloatingObject : public TdxStateRowDashSplit {
public:
  using TdxStateRowDashSplit::TdxStateRowDashSplit;
  TState Type() const override { return TState::RowDashSplitAfterFloatingObject; }
};

class TdxStateRowTextSplitAfterFirstLeadingTab : public TdxStateRowTextSplit {
public:
  using TdxStateRowTextSplit::TdxStateRowTextSplit;
  TState Type() const override { return TState::RowTextSplitAfterFirstLeadingTab; }
  TState StateAfterFloatingObject() const override {
    return TState::RowTextSplitAfterFirstLeadingTabAfterFloatingObject;
  }
  // Nothing of the word fits after the tab: it moves whole to the next row.
  bool EndSplitRow() override {
    Formatter()->RollbackToStartOfWord();
    return CloseRowAfterRollback();
  }
};

// ---- Floating objects and paragraph frames ----

class TdxStateFloatingObject : public TdxBoxFormatterStateBase {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;
  TState Type() const override { return TState::FloatingObject; }
  bool CanUseExistingBox() const override { return true; }
  // Anchors are read one after another. The first character that is not an anchor hands control
  // back to the interrupted state.
  bool IsTerminatorChar(Char ACh) const override { return ACh != AnchorChar; }
  TAdd CanAddBox(TdxBoxInfo* ABoxInfo) override { return CanAddBoxCore(ABoxInfo); }
  bool ColumnOverfull(TFit ACanFit, TdxBoxInfo*) override {
    return Formatter()->RollbackToStartOfRow(ACanFit) != TComplete::Success;
  }
  bool HorizontalOverfull(TdxBoxInfo*) override { return false; }
  TComplete FinishParagraphOrSection() override {
    // A paragraph may end right after an anchor. The interrupted state knows what the row holds,
    // so it decides how the mark is sized and whether the row has to be tested; the base rule
    // serves when there is no such state.
    return PreviousState() ? PreviousState()->FinishParagraphOrSection()
                           : TdxBoxFormatterStateBase::FinishParagraphOrSection();
  }
  // The object goes on the page; the anchor still waits for a following box
  // to confirm it.
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    TdxRowsController* rows = Formatter()->RowsController();
    TdxPieceTable* table = rows->PieceTable();
    // The position's run must exist in the rows controller's piece table, and it must be an anchor
    // run; otherwise nothing is placed. Objects excluded from the layout are passed over while
    // their anchors are still consumed. ApproveFloatingObjects is not called here, which leaves
    // the object open to a rollback.
    const int32_t runIndex = ABoxInfo->StartPos().RunIndex;
    if (runIndex < 0 || runIndex >= table->Runs()->Count())
      return;
    auto* run = RunAs<TdxFloatingObjectAnchorRun>(table->Runs()->GetItem(runIndex));
    auto* anchor = BoxAs<TdxFloatingObjectAnchorBox>(ABoxInfo->Box());
    if (run && anchor && !run->ExcludeFromLayout())
      rows->AddFloatingObjectToLayout(anchor, ABoxInfo);
  }
  TContinue ContinueFormat() override {
    TdxParagraphIteratorBase* iterator = Iterator();
    if (!iterator->IsEnd() && iterator->IsFloatingObjectAnchorRun())
      return TdxBoxFormatterStateBase::ContinueFormat();
    ReturnToPreviousState();
    return TContinue::Success;
  }
  virtual void ReturnToPreviousState() {
    // The new state is asked for by value, so it may be another object than the one interrupted.
    TdxBoxFormatterStateBase* previous = PreviousState();
    ChangeState(previous ? previous->StateAfterFloatingObject() : TState::RowEmpty);
    // The state is read after the change, so this is the new one. The character after the object
    // may be one that ends a word, and the state would not notice it without being asked.
    // RunFinished is passed so that the split state checks the character before it changes.
    if (auto* manual = dynamic_cast<IdxSupportsChangeStateManually*>(Formatter()->State()))
      manual->ChangeStateManuallyIfNeeded(TdxParagraphIteratorResult::RunFinished);
  }
};

class TdxStateParagraphFrame : public TdxStateFloatingObject {
public:
  // The interrupted state is given at construction, because ReturnToPreviousState and the
  // finishing of a paragraph both go through it.
  TdxStateParagraphFrame(TdxParagraphBoxFormatter* AFormatter, TdxBoxFormatterStateBase* APrevious)
      : TdxStateFloatingObject(AFormatter) {
    SetPreviousState(APrevious);
  }
  TState Type() const override { return TState::ParagraphFrame; }
  TContinue ContinueFormat() override {
    TdxParagraphBoxIterator* iterator = BoxIterator();
    // The step after the frame is placed ends here: control goes back to the interrupted state
    // without a character being consumed.
    if (iterator->IsEnd() || !iterator->IsParagraphFrame()) {
      ReturnToPreviousState();
      return TContinue::Success;
    }
    return FormatParagraphFrame();
  }
  // A frame is placed whole, off the text flow: only a restart it causes
  // keeps it from its place.
  TAdd CanAddBoxCore(TdxBoxInfo* ABoxInfo) override {
    // The frame box replaces whatever box the info carries, since the column test below expects a
    // frame.
    if (!BoxAs<TdxParagraphFrameBox>(ABoxInfo->Box()))
      ABoxInfo->SetBox(new TdxParagraphFrameBox(Formatter()->Paragraph()));
    const TFit fit = RowsController()->CanFitCurrentRowWithFrameToColumn(ABoxInfo);
    const bool frame = Formatter()->HasActualParagraphFrameProperties();
    // The page was cut before this frame's text, so that the text after it
    // starts the next page: the frame goes there with it.
    if (frame && fit == TFit::PlainRowNotFitted &&
        ABoxInfo->StartPos().RunIndex > RowsController()->ColumnController()->PageLastRunIndex())
      return GetColumnOverfullAddBoxResult(fit);
    // For a real frame, changed text areas or a full column do not count; only a demand for a
    // restart does. Without frame properties the object follows the rules of ordinary text.
    switch (fit) {
    case TFit::RestartDueFloatingObject:
      return TAdd::RestartDueFloatingObject;
    case TFit::RowFitted:
      break;
    case TFit::TextAreasRecreated:
      if (!frame)
        return TAdd::IntersectWithFloatObject;
      break;
    default:
      if (!frame)
        return GetColumnOverfullAddBoxResult(fit);
      break;
    }
    // A paragraph with frame properties of its own skips the width test, because its place does
    // not depend on the room left in the current row.
    if (frame && Formatter()->Paragraph()->HasFrameProperties())
      return TAdd::Success;
    return RowsController()->CanFitBoxToCurrentRow(ABoxInfo->Size()) ? TAdd::Success
                                                                     : TAdd::HorizontalIntersect;
  }
  // The frame and the text of the paragraphs it takes in go on the page;
  // the rows controller names the last of them.
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    TdxRowsController* rows = RowsController();
    TdxPieceTable* table = rows->PieceTable();
    const int32_t runIndex = ABoxInfo->StartPos().RunIndex;
    if (runIndex < 0 || runIndex >= table->Runs()->Count())
      return;
    // The paragraph is found through the run at the start of the piece and its frame properties
    // are checked once more, so nothing is placed for a paragraph that has none.
    auto* paragraph = static_cast<TdxParagraph*>(table->Runs()->GetItem(runIndex)->Paragraph());
    if (!Formatter()->HasActualParagraphFrameProperties(paragraph))
      return;
    rows->SetFrameParagraphIndex(paragraph->Index());
    // The local reference keeps the new frame alive during the call. If nothing else takes a
    // reference, the frame is freed when the method returns.
    RefPtr<TdxParagraphFrameBox> frame(new TdxParagraphFrameBox(paragraph));
    rows->AddParagraphFrameToLayout(frame.Get(), ABoxInfo);
  }

private:
  // The base step with the paragraph's frame box in place of its first
  // box.
  TContinue FormatParagraphFrame() {
    TdxParagraphBoxIterator* iterator = BoxIterator();
    auto boxInfo = std::make_unique<TdxBoxInfo>();
    boxInfo->SetStartPos(iterator->GetCurrentPosition());
    // The reference has to outlive AppendBox, which reads the box while it measures, tests and
    // places the frame. The iterator passes the paragraph's first box meanwhile, so the step
    // always gets ahead.
    RefPtr<TdxParagraphFrameBox> frame(new TdxParagraphFrameBox(Formatter()->Paragraph()));
    boxInfo->SetBox(frame.Get());
    iterator->NextBox();
    boxInfo->SetEndPos(iterator->GetPreviousPosition());
    return AppendBox(boxInfo);
  }
};

// ---- Start and end states ----

class TdxFormatterStartEndState : public TdxBoxFormatterStateBase {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;
  // Neutral answers for states that add no pieces of text themselves. Derived classes act through
  // ContinueFormat and the finishing methods.
  void AddSuccess(TdxBoxInfo*) override {}
  TContinue AppendBox(std::unique_ptr<TdxBoxInfo>&) override { return TContinue::Success; }
  TAdd CanAddBox(TdxBoxInfo*) override { return TAdd::Success; }
  bool ColumnOverfull(TFit, TdxBoxInfo*) override { return false; }
  bool HorizontalOverfull(TdxBoxInfo*) override { return false; }
  bool IsTerminatorChar(Char) const override { return false; }
};

class TdxStateContinueFormattingFromParagraph : public TdxFormatterStartEndState {
public:
  using TdxFormatterStartEndState::TdxFormatterStartEndState;
  TState Type() const override { return TState::ContinueFromParagraph; }
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  void SetParagraphIndex(int32_t AValue) { FParagraphIndex = AValue; }
  // This state does no work: it carries the index of the paragraph to continue from and answers
  // Success. The index is set and read through the two functions at the end.
  TContinue ContinueFormat() override { return TContinue::Success; }

private:
  // Stays -1 until SetContinueFromParagraphIndex is called, so a valid index is never negative.
  int32_t FParagraphIndex = -1;
};

class TdxStateSectionBreakAfterParagraphMark : public TdxFormatterStartEndState {
public:
  using TdxFormatterStartEndState::TdxFormatterStartEndState;
  TState Type() const override { return TState::SectionBreakAfterParagraphMark; }
  TContinue ContinueFormat() override {
    return FinishSectionCore() == TComplete::Success ? TContinue::Success
                                                     : TContinue::RestartDueOrphanedObjects;
  }
  TComplete FinishLine(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishPage(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishColumn(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishParagraphCore() override { return TComplete::Success; }
  // The mark of a section that begins right after a paragraph goes into
  // the row that paragraph ended.
  TComplete FinishSectionCore() override {
    std::unique_ptr<TdxBoxInfo> boxInfo = CreateSectionMarkBoxInfo();
    // If the column already has a row, the mark joins it and no row is closed, so the mark adds no
    // blank line. In a column without rows there is nothing to join; the mark then gets a row of
    // its own, with its own height if the row has none.
    if (RowsController()->CurrentColumnHasRows()) {
      RowsController()->AddSectionBreakBoxToPrevRow(MakeStateBox<TdxSectionMarkBox>, boxInfo.get());
      ChangeState(TState::Final);
      return TComplete::Success;
    }
    if (CurrentRow()->Height() == 0)
      RowsController()->UpdateCurrentRowHeight(boxInfo.get());
    return FinalizeSection(boxInfo.get());
  }
};

class TdxStateRowBreakBase : public TdxFormatterStartEndState {
public:
  using TdxFormatterStartEndState::TdxFormatterStartEndState;
  // A break is one character. The finishing methods below are empty because the work is done by
  // the same methods of the interrupted state, which ContinueWithBreak calls.
  bool IsTerminatorChar(Char) const override { return true; }
  TComplete FinishLine(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishPage(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishColumn(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishParagraphCore() override { return TComplete::Success; }
  TComplete FinishSectionCore() override { return TComplete::Success; }

protected:
  // The break's own box, measured as the character pass left it.
  std::unique_ptr<TdxBoxInfo> CreateBreakBoxInfo() {
    TdxParagraphBoxIterator* iterator = BoxIterator();
    auto result = std::make_unique<TdxBoxInfo>();
    TdxBox* box = iterator->CurrentBox();
    result->SetBox(box);
    result->SetStartPos(iterator->GetCurrentPosition());
    result->SetEndPos(iterator->GetCurrentPosition());
    result->SetSize(TSize{box->Bounds().Width(), box->Bounds().Height()});
    return result;
  }
  // The previous state sizes the break's mark, the iterator passes it and
  // the previous state ends its line, column or page there.
  TContinue ContinueWithBreak(void (TdxBoxFormatterStateBase::*AApplyMarkSize)(TdxBoxInfo*),
                              TComplete (TdxBoxFormatterStateBase::*AFinish)(TdxBoxInfo*)) {
    // The info is built before Next, while the iterator is still on the break, and the iterator
    // passes the break before the finish, so the new row begins with the character after it. The
    // previous state must exist: it is used without a test, and a break state is meaningful only
    // when entered from another state.
    std::unique_ptr<TdxBoxInfo> boxInfo = CreateBreakBoxInfo();
    TdxBoxFormatterStateBase* previous = PreviousState();
    (previous->*AApplyMarkSize)(boxInfo.get());
    Iterator()->Next();
    return (previous->*AFinish)(boxInfo.get()) == TComplete::Success
               ? TContinue::Success
               : TContinue::RestartDueOrphanedObjects;
  }
};

class TdxStateRowLineBreak : public TdxStateRowBreakBase {
public:
  using TdxStateRowBreakBase::TdxStateRowBreakBase;
  TState Type() const override { return TState::RowLineBreak; }
  TContinue ContinueFormat() override {
    return ContinueWithBreak(&TdxBoxFormatterStateBase::ApplyLineBreakMarkSize,
                             &TdxBoxFormatterStateBase::FinishLine);
  }
};

class TdxStateRowColumnBreak : public TdxStateRowBreakBase {
public:
  using TdxStateRowBreakBase::TdxStateRowBreakBase;
  TState Type() const override { return TState::RowColumnBreak; }
  TContinue ContinueFormat() override {
    return ContinueWithBreak(&TdxBoxFormatterStateBase::ApplyColumnBreakMarkSize,
                             &TdxBoxFormatterStateBase::FinishColumn);
  }
};

class TdxStateRowColumnBreakAtParagraphStart : public TdxStateRowColumnBreak {
public:
  using TdxStateRowColumnBreak::TdxStateRowColumnBreak;
  TState Type() const override { return TState::RowColumnBreakAtParagraphStart; }
  TContinue ContinueFormat() override {
    // Stored on the interrupted state, because that is where FinalizeColumn runs and looks up the
    // state to continue in. It has to be set before the base step, which triggers the finish.
    PreviousState()->SetStateAfterFinalizeColumn(TState::ParagraphStartAfterBreak);
    return TdxStateRowColumnBreak::ContinueFormat();
  }
};

class TdxStateRowPageBreak : public TdxStateRowBreakBase {
public:
  using TdxStateRowBreakBase::TdxStateRowBreakBase;
  TState Type() const override { return TState::RowPageBreak; }
  TContinue ContinueFormat() override {
    // Inside a table a page break is skipped.
    if (IsInsideTable()) {
      Iterator()->Next();
      // Going back by type lets the row go on as if the break were not there. No mark is sized and
      // no box added.
      ChangeState(PreviousState()->Type());
      return TContinue::Success;
    }
    return ContinueWithBreak(&TdxBoxFormatterStateBase::ApplyPageBreakMarkSize,
                             &TdxBoxFormatterStateBase::FinishPage);
  }
};

class TdxStateRowPageBreakAtParagraphStart : public TdxStateRowPageBreak {
public:
  using TdxStateRowPageBreak::TdxStateRowPageBreak;
  TState Type() const override { return TState::RowPageBreakAtParagraphStart; }
  TContinue ContinueFormat() override {
    // Works like the column variant: the paragraph-start state will read this value at the end of
    // its FinalizePage.
    PreviousState()->SetStateAfterFinalizePage(TState::ParagraphStartAfterBreak);
    return TdxStateRowPageBreak::ContinueFormat();
  }
};

class TdxStateFinal : public TdxFormatterStartEndState {
public:
  using TdxFormatterStartEndState::TdxFormatterStartEndState;
  TState Type() const override { return TState::Final; }
  // True regardless of the formatter's flag, so a finished paragraph ends the work even when more
  // of the document remains to be formatted.
  bool FormattingComplete() const override { return true; }
  TContinue ContinueFormat() override { return TContinue::Success; }
  TComplete FinishLine(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishPage(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishColumn(TdxBoxInfo*) override { return TComplete::Success; }
  TComplete FinishParagraphCore() override { return TComplete::Success; }
  TComplete FinishSectionCore() override { return TComplete::Success; }
};

// ---- Hyphenation states ----

// The syllables of a word that does not fit the rest of its row, placed
// one by one; the syllable iterator is the states' iterator, so the
// formatter's row, word and tab bookkeeping follows the syllables.
class TdxStateRowEmptyHyphenation : public TdxBoxFormatterStateBase {
public:
  using TdxBoxFormatterStateBase::TdxBoxFormatterStateBase;
  TState Type() const override { return TState::RowEmptyHyphenation; }
  TState StateAfterFloatingObject() const override {
    return TState::RowEmptyHyphenationAfterFloatingObject;
  }
  TdxParagraphIteratorBase* Iterator() const override {
    // Once the syllable iterator has been cleared, the states fall back to the paragraph's own
    // iterator. The same method thus sees the syllables during the word and the text after it.
    if (TdxSyllableBoxIterator* syllables = Formatter()->SyllableIterator())
      return syllables;
    return Formatter()->Iterator();
  }
  bool IsTerminatorChar(Char ACh) const override { return ACh == HyphenChar; }
  // A syllable followed by a hyphen position leaves room for the hyphen;
  // the word's last syllable does not need to.
  TAdd CanAddBox(TdxBoxInfo* ABoxInfo) override { return CanAddBoxWithHyphen(ABoxInfo); }
  TAdd CanAddBoxWithoutHyphen(TdxBoxInfo* ABoxInfo) override { return CanAddBoxCore(ABoxInfo); }
  bool ColumnOverfull(TFit ACanFit, TdxBoxInfo*) override {
    // The state to resume is named here, since the row began inside a word. A restart in an
    // ordinary row state would read the word's remaining part as a new word.
    return Formatter()->RollbackToStartOfRowCore(ACanFit, TState::RowEmptyHyphenation) !=
           TComplete::Success;
  }
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    Formatter()->ApproveFloatingObjects();
    AddTextBox(ABoxInfo);
    // The hyphen position is passed without placing anything; a visible hyphen appears only where
    // a row ends. The next syllable no longer starts the row, so the state changes to the one that
    // can break before it.
    if (Iterator()->CurrentChar() == HyphenChar) {
      Iterator()->Next();
      ChangeState(NextState());
    }
  }
  virtual TState NextState() const { return TState::RowTextHyphenation; }

  bool HorizontalOverfull(TdxBoxInfo* ABoxInfo) override {
    // The syllable starts its row and is still too wide, so it is cut like a long word. A result
    // of 2 means that nothing may be added.
    const int32_t split = SplitBoxToFit(ABoxInfo);
    if (split != 2) {
      Formatter()->ApproveFloatingObjects();
      AddTextBox(ABoxInfo);
    }
    TdxParagraphIteratorBase* syllables = Iterator();
    // More of the word remains, so the next row starts with it in the same state.
    if (!syllables->IsEnd()) {
      FinalizeRow();
      ChangeState(TState::RowEmptyHyphenation);
      return false;
    }
    const Char ch = syllables->CurrentChar();
    // The word is finished. At the paragraph's end or before a break the row stays open, because
    // the mark or the break will close it.
    if (Formatter()->BoxIterator()->IsEnd() || ch == PageBreakChar || ch == ColumnBreakChar)
      return false;
    if (ch == LineBreakChar && split != 1)
      return false;
    FinalizeRow();
    // The row is already closed here. The flag makes CalcFinalState answer RowEmpty, so the
    // character after the word is treated as the first of the new row.
    FSwitchToRowEmpty = true;
    return false;
  }

  // The word's end: the paragraph's end, or the state of the character
  // after the word.
  TComplete FinishParagraphCore() override {
    TdxParagraphBoxFormatter* formatter = Formatter();
    TdxParagraphBoxIterator* main = formatter->BoxIterator();
    // Clearing comes first: from then on Iterator and BoxIterator answer with the paragraph's
    // iterator, from which the mark's box is made.
    formatter->ClearSyllableIterator();
    // The base methods are called by name on purpose. A virtual call to FinishSectionCore would
    // lead back into this method, which overrides both, and never end.
    if (main->IsEnd())
      return main->CurrentChar() == ParagraphMarkChar
                 ? TdxBoxFormatterStateBase::FinishParagraphCore()
                 : TdxBoxFormatterStateBase::FinishSectionCore();
    ChangeState(CalcFinalState(main->CurrentChar()));
    return TComplete::Success;
  }
  TComplete FinishSectionCore() override { return FinishParagraphCore(); }
  TComplete FinishParagraphOrSection() override { return FinishParagraphCore(); }

  TState CalcFinalState(Char ACh) {
    // Used once: the next word starts its row as usual.
    if (FSwitchToRowEmpty) {
      FSwitchToRowEmpty = false;
      return TState::RowEmpty;
    }
    if (IsSpace(ACh))
      return TState::RowSpaces;
    if (ACh == TabChar)
      return TState::RowTab;
    if (ACh == LineBreakChar)
      return TState::RowLineBreak;
    if (ACh == PageBreakChar || ACh == ColumnBreakChar) {
      if (IsInsideTable())
        return TState::RowSpaces;
      if (!SupportsColumnAndPageBreaks())
        return TState::RowLineBreak;
      return ACh == PageBreakChar ? TState::RowPageBreak : TState::RowColumnBreak;
    }
    RaiseInternalError();
  }
  bool SwitchToRowEmpty() const { return FSwitchToRowEmpty; }

private:
  // Set by HorizontalOverfull when it closes the row after a word's last piece, and cleared by the
  // first CalcFinalState that reads it.
  bool FSwitchToRowEmpty = false;
};

class TdxStateRowEmptyHyphenationAfterFloatingObject : public TdxStateRowEmptyHyphenation {
public:
  using TdxStateRowEmptyHyphenation::TdxStateRowEmptyHyphenation;
  TState Type() const override { return TState::RowEmptyHyphenationAfterFloatingObject; }
};

class TdxStateRowTextHyphenation : public TdxStateRowEmptyHyphenation {
public:
  using TdxStateRowEmptyHyphenation::TdxStateRowEmptyHyphenation;
  TState Type() const override { return TState::RowTextHyphenation; }
  TState StateAfterFloatingObject() const override {
    return TState::RowTextHyphenationAfterFloatingObject;
  }
  TState NextState() const override { return TState::RowEmptyHyphenation; }
  // The next syllable is a word of its own, so a rollback takes back only
  // the last syllable.
  void AddSuccess(TdxBoxInfo* ABoxInfo) override {
    Formatter()->ApproveFloatingObjects();
    AddTextBox(ABoxInfo);
    if (Iterator()->CurrentChar() == HyphenChar) {
      Iterator()->Next();
      Formatter()->StartNewWord();
    }
  }
  // The syllable goes to the next row; a hyphen ends this one.
  bool HorizontalOverfull(TdxBoxInfo*) override {
    // In a word split as for-mat-ting, a row that holds for and has no room for mat gets a hyphen
    // after for, and mat starts the next row. The rollback puts the iterator at the start of mat,
    // so the position before it, where the two syllables meet, becomes that of the hyphen. Its
    // width was reserved by CanAddBoxWithHyphen when for was placed.
    TdxParagraphBoxFormatter* formatter = Formatter();
    formatter->RollbackToStartOfWord();
    TdxBoxInfo hyphen;
    const TdxFormatterPosition previous = BoxIterator()->GetPreviousPosition();
    hyphen.SetStartPos(previous);
    hyphen.SetEndPos(previous);
    hyphen.SetSize(Measurer()->MeasureHyphen(previous, &hyphen));
    RowsController()->AddBox(MakeStateBox<TdxHyphenBox>, &hyphen);
    FinalizeRow();
    ChangeState(TState::RowEmptyHyphenation);
    return false;
  }
};

class TdxStateRowTextHyphenationFirstSyllable : public TdxStateRowEmptyHyphenation {
public:
  using TdxStateRowEmptyHyphenation::TdxStateRowEmptyHyphenation;
  TState Type() const override { return TState::RowTextHyphenationFirstSyllable; }
  TState StateAfterFloatingObject() const override {
    return TState::RowTextHyphenationFirstSyllableAfterFloatingObject;
  }
  // Not even the first syllable and a hyphen fit after the earlier words:
  // the whole word starts the next row.
  bool HorizontalOverfull(TdxBoxInfo*) override {
    TdxParagraphBoxFormatter* formatter = Formatter();
    TdxParagraphBoxIterator* main = formatter->BoxIterator();
    TdxParagraphBoxIterator* syllables = BoxIterator();
    // The paragraph's iterator and the syllable iterator keep separate positions, so both have to
    // return to the word's start. The same goes for the tab below: if its box leaves the row, both
    // go back to it.
    formatter->RollbackToStartOfWord(main);
    formatter->RollbackToStartOfWord(syllables);
    if (RowsController()->TryToRemoveLastTabBox()) {
      formatter->RollbackToLastTab(main);
      formatter->RollbackToLastTab(syllables);
    }
    // Same rule as in WrapLine: a row without a height takes that of its last box and is tested
    // again before it is closed.
    if (CurrentRow()->Height() <= 0) {
      UpdateCurrentRowHeightFromLastBox();
      const TFit fit = RowsController()->CanFitCurrentRowToColumn();
      if (fit != TFit::RowFitted) {
        formatter->ClearSyllableIterator();
        return formatter->RollbackToStartOfRow(fit) != TComplete::Success;
      }
    }
    FinalizeRow();
    // The next row starts as an ordinary one and reads the word afresh, so the old syllables must
    // be gone before the state changes.
    formatter->ClearSyllableIterator();
    ChangeState(TState::RowEmpty);
    return false;
  }
};

class TdxStateRowTextHyphenationFirstSyllableAfterFirstLeadingTab
    : public TdxStateRowEmptyHyphenation {
public:
  using TdxStateRowEmptyHyphenation::TdxStateRowEmptyHyphenation;
  TState Type() const override {
    return TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTab;
  }
  TState StateAfterFloatingObject() const override {
    return TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTabAfterFloatingObject;
  }
  bool HorizontalOverfull(TdxBoxInfo* ABoxInfo) override {
    TdxParagraphBoxFormatter* formatter = Formatter();
    // The syllable follows a single leading tab. If a part of it fits there, it is placed and the
    // word goes on by syllables in the next row.
    const int32_t split = SplitBoxToFit(ABoxInfo);
    if (split == 2) {
      // Not one character fits after the tab. The syllables are dropped and the whole word moves
      // down; the row with the tab gets the height of its last box and is closed, or rolled back
      // if it does not fit the column.
      formatter->ClearSyllableIterator();
      formatter->RollbackToStartOfWord();
      UpdateCurrentRowHeightFromLastBox();
      const TFit fit = RowsController()->CanFitCurrentRowToColumn();
      if (fit != TFit::RowFitted)
        return formatter->RollbackToStartOfRow(fit) != TComplete::Success;
      FinalizeRow();
      ChangeState(TState::RowEmpty);
      return false;
    }
    AddTextBox(ABoxInfo);
    FinalizeRow();
    ChangeState(TState::RowEmptyHyphenation);
    return false;
  }
};

} // namespace

// Makes a new state object, owned by the caller. The answer is null for values without a case, so
// the result has to be tested before use. The paragraph-frame state is not made here, because it
// needs the state it interrupts; CreateParagraphFrameState takes that as an argument. A new state
// value needs a case here to be reachable through this function.
std::unique_ptr<TdxBoxFormatterStateBase>
CreateBoxFormatterState(TdxParagraphBoxFormatter* AFormatter, TdxParagraphBoxFormatterState AType) {
  switch (AType) {
  case TState::ParagraphStart:
    return std::make_unique<TdxStateParagraphStart>(AFormatter);
  case TState::ParagraphStartAfterBreak:
    return std::make_unique<TdxStateParagraphStartAfterBreak>(AFormatter);
  case TState::ParagraphStartFromTheMiddle:
    return std::make_unique<TdxStateParagraphStartFromTheMiddle>(AFormatter);
  case TState::ParagraphStartAfterFloatingObject:
    return std::make_unique<TdxStateParagraphStartAfterFloatingObject>(AFormatter);
  case TState::ParagraphStartFromTheMiddleAfterFloatingObject:
    return std::make_unique<TdxStateParagraphStartFromTheMiddleAfterFloatingObject>(AFormatter);
  case TState::RowEmpty:
    return std::make_unique<TdxStateRowEmpty>(AFormatter);
  case TState::RowEmptyAfterFloatingObject:
    return std::make_unique<TdxStateRowEmptyAfterFloatingObject>(AFormatter);
  case TState::RowWithSpacesOnly:
    return std::make_unique<TdxStateRowWithSpacesOnly>(AFormatter);
  case TState::RowWithTextOnly:
    return std::make_unique<TdxStateRowWithTextOnly>(AFormatter);
  case TState::RowWithInlineObjectOnly:
    return std::make_unique<TdxStateRowWithInlineObjectOnly>(AFormatter);
  case TState::RowWithDashOnly:
    return std::make_unique<TdxStateRowWithDashOnly>(AFormatter);
  case TState::RowWithTextOnlyAfterFirstLeadingTab:
    return std::make_unique<TdxStateRowWithTextOnlyAfterFirstLeadingTab>(AFormatter);
  case TState::RowSpaces:
    return std::make_unique<TdxStateRowSpaces>(AFormatter);
  case TState::RowText:
    return std::make_unique<TdxStateRowText>(AFormatter);
  case TState::RowDashAfterText:
    return std::make_unique<TdxStateRowDashAfterText>(AFormatter);
  case TState::RowDash:
    return std::make_unique<TdxStateRowDash>(AFormatter);
  case TState::RowWithDashAfterTextOnly:
    return std::make_unique<TdxStateRowWithDashAfterTextOnly>(AFormatter);
  case TState::RowTextSplit:
    return std::make_unique<TdxStateRowTextSplit>(AFormatter);
  case TState::RowTextSplitAfterFloatingObject:
    return std::make_unique<TdxStateRowTextSplitAfterFloatingObject>(AFormatter);
  case TState::RowTextSplitAfterFirstLeadingTab:
    return std::make_unique<TdxStateRowTextSplitAfterFirstLeadingTab>(AFormatter);
  case TState::RowDashSplit:
    return std::make_unique<TdxStateRowDashSplit>(AFormatter);
  case TState::RowDashSplitAfterFloatingObject:
    return std::make_unique<TdxStateRowDashSplitAfterFloatingObject>(AFormatter);
  case TState::RowEmptyHyphenation:
    return std::make_unique<TdxStateRowEmptyHyphenation>(AFormatter);
  case TState::RowEmptyHyphenationAfterFloatingObject:
    return std::make_unique<TdxStateRowEmptyHyphenationAfterFloatingObject>(AFormatter);
  case TState::RowTextHyphenationFirstSyllable:
    return std::make_unique<TdxStateRowTextHyphenationFirstSyllable>(AFormatter);
  case TState::RowTextHyphenationFirstSyllableAfterFirstLeadingTab:
    return std::make_unique<TdxStateRowTextHyphenationFirstSyllableAfterFirstLeadingTab>(
        AFormatter);
  case TState::RowTextHyphenation:
    return std::make_unique<TdxStateRowTextHyphenation>(AFormatter);
  case TState::RowFirstLeadingTab:
    return std::make_unique<TdxStateRowFirstLeadingTab>(AFormatter);
  case TState::RowLeadingTab:
    return std::make_unique<TdxStateRowLeadingTab>(AFormatter);
  case TState::RowTab:
    return std::make_unique<TdxStateRowTab>(AFormatter);
  case TState::RowLineBreak:
    return std::make_unique<TdxStateRowLineBreak>(AFormatter);
  case TState::RowPageBreak:
    return std::make_unique<TdxStateRowPageBreak>(AFormatter);
  case TState::RowPageBreakAtParagraphStart:
    return std::make_unique<TdxStateRowPageBreakAtParagraphStart>(AFormatter);
  case TState::RowColumnBreak:
    return std::make_unique<TdxStateRowColumnBreak>(AFormatter);
  case TState::RowColumnBreakAtParagraphStart:
    return std::make_unique<TdxStateRowColumnBreakAtParagraphStart>(AFormatter);
  case TState::SectionBreakAfterParagraphMark:
    return std::make_unique<TdxStateSectionBreakAfterParagraphMark>(AFormatter);
  case TState::FloatingObject:
    return std::make_unique<TdxStateFloatingObject>(AFormatter);
  case TState::ContinueFromParagraph:
    return std::make_unique<TdxStateContinueFormattingFromParagraph>(AFormatter);
  case TState::Final:
    return std::make_unique<TdxStateFinal>(AFormatter);
  default:
    // The after-floating-object values that re-enter another value's
    // object, and the values without an object.
    return nullptr;
  }
}

std::unique_ptr<TdxBoxFormatterStateBase>
CreateParagraphFrameState(TdxParagraphBoxFormatter* AFormatter,
                          TdxBoxFormatterStateBase* APreviousState) {
  // Previous states are handed over as plain pointers, so the frame state does not own
  // APreviousState; it has to live as long as the frame state may return to it.
  return std::make_unique<TdxStateParagraphFrame>(AFormatter, APreviousState);
}

void SetContinueFromParagraphIndex(TdxBoxFormatterStateBase* AState, int32_t AParagraphIndex) {
  // The cast is unchecked. AState must be the ContinueFromParagraph state, as this class is local
  // to the file and callers cannot test for it other than by Type.
  static_cast<TdxStateContinueFormattingFromParagraph*>(AState)->SetParagraphIndex(AParagraphIndex);
}

int32_t ContinueFromParagraphIndex(TdxBoxFormatterStateBase* AState) {
  return static_cast<TdxStateContinueFormattingFromParagraph*>(AState)->ParagraphIndex();
}

} // namespace zendrel
