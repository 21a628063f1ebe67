/*
 * Walks the boxes of a row up to the last one that is not a space and joins neighbours into
 * underlines or strikeouts. The template holds the walk and decides, through virtual hooks, where
 * a line starts and ends; the two calculators supply the run properties and build the lines.
 * Strikeouts go into the row as soon as they end. Underlines are first collected by type, then cut
 * where the colour changes, and only then given their place in the row. Throughout, a box index
 * counts the numbering box, if the row has one, as index 0.
 */
#include "engine/layout/UnderlineCalculator.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

// Halves go to the even neighbour.
int32_t RoundUnderlineHalfEven(double AValue) {
  // nearbyint follows the current rounding mode, so the rule above holds in the default mode: 2.5
  // gives 2 and 3.5 gives 4.
  return int32_t(std::nearbyint(AValue));
}

// A paragraph of another type ends in RaiseInternalError, so callers use the result without a null
// test.
TdxParagraph* NumberingParagraph(TdxNumberingListBox* ABox, TdxSimplePieceTable* APieceTable) {
  auto* paragraph = dynamic_cast<TdxParagraph*>(ABox->GetRun(APieceTable)->Paragraph());
  if (!paragraph)
    RaiseInternalError();
  return paragraph;
}

} // namespace

// ---- The walk ------------------------------------------------------------------------------

template <class T>
TdxCharacterLineCalculator<T>::TdxCharacterLineCalculator(TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

template <class T>
TdxCharacterLineCalculator<T>::~TdxCharacterLineCalculator() = default;

template <class T>
TdxCustomDocumentModel* TdxCharacterLineCalculator<T>::DocumentModel() const {
  return FPieceTable ? FPieceTable->DocumentModel() : nullptr;
}

// Maps a combined index to a box. With a numbering box, 0 is that box and 3 is box 2 of the row;
// without one, both counts agree.
template <class T>
TdxBox* TdxCharacterLineCalculator<T>::Box(int32_t AIndex) const {
  if (AIndex < FNumberingListBoxesCount)
    return FNumberingListBox;
  return FRow->Boxes()->GetItem(AIndex - FNumberingListBoxesCount);
}

// Takes and answers combined indexes, while the search itself runs on the row's own. A result
// below the start means that nothing was found. Then a numbering box still counts if the search
// began at 0, so a number followed only by spaces gives 0 and keeps its line. -1 means there is
// nothing to draw under.
template <class T>
int32_t TdxCharacterLineCalculator<T>::FindLastNonSpaceBoxIndex(int32_t AStartIndex) const {
  const int32_t start = std::max(0, AStartIndex - FNumberingListBoxesCount);
  const int32_t last = TdxSimpleRow::FindLastNonSpaceBoxIndex(*FRow->Boxes(), start);
  if (last >= start)
    return last + FNumberingListBoxesCount;
  return FNumberingListBoxesCount > 0 && AStartIndex == 0 ? 0 : -1;
}

template <class T>
void TdxCharacterLineCalculator<T>::Calculate(TdxRow* ARow) {
  // Must come first: it sets the box count tested next, and the overrides clear the row's old
  // lines here, so those also vanish when the row turns out to be empty or blank.
  PrepareCalculation(ARow);
  if (FBoxCount == 0)
    return;
  // Trailing spaces lie behind this index and get no line.
  const int32_t last = FindLastNonSpaceBoxIndex(0);
  if (last >= 0) {
    CalculateCore(last);
    FinishCalculation();
  }
}

template <class T>
void TdxCharacterLineCalculator<T>::PrepareCalculation(TdxRow* ARow) {
  InitializeBoxes(ARow);
}

template <class T>
void TdxCharacterLineCalculator<T>::InitializeBoxes(TdxRow* ARow) {
  FRow = ARow;
  FNumberingListBox = ARow->NumberingListBox();
  FNumberingListBoxesCount = FNumberingListBox ? 1 : 0;
  // Includes the numbering box, so Box(FBoxCount - 1) is the last box of the row in either case.
  // The row is held by a bare pointer and must outlive the calculation.
  FBoxCount = ARow->Boxes()->Count() + FNumberingListBoxesCount;
}

// One pass over the boxes. The variable previous holds the type of the open line, or none while no
// line is open. runIndex starts at -1 and the numbering box leaves it alone, so the first box of
// the row always counts as a change of run.
template <class T>
void TdxCharacterLineCalculator<T>::CalculateCore(int32_t ALastIndex) {
  const T none = GetNoneLineType();
  FCurrentRunCharacterLineType = none;
  FCurrentScript = UnsetScript;
  T previous = none;
  int32_t runIndex = -1;
  TdxFontInfo* font = nullptr;
  TdxCharacterFormattingScript script = TdxCharacterFormattingScript::Normal;
  for (int32_t i = 0; i <= ALastIndex; ++i) {
    TdxBox* box = Box(i);
    bool changed;
    if (IsNumberingListBoxIndex(i))
      changed = UpdateNumberingListBoxProperties(i);
    else {
      changed = UpdateRunProperties(box, runIndex);
      runIndex = box->StartPos().RunIndex;
    }
    // Reads the type and the words-only flag that the update above has just set for this box.
    const T type = GetBoxCharacterLineType(box);
    const bool differs = type != previous;
    if (changed)
      script = GetScript(i);
    // AdjustScript looks at FCurrentScript, which must still describe the box before. The decision
    // below gets the unadjusted script.
    const TdxCharacterFormattingScript adjusted = AdjustScript(script);
    if (ShouldStartNewCharacterLine(differs, changed, script)) {
      // The old line is closed before FCurrentScript changes, and a new one is opened after it,
      // because StartCharacterLine may copy it. The end index is exclusive: box i no longer
      // belongs to the closed line.
      if (previous != none)
        EndCharacterLine(i, font);
      FCurrentScript = adjusted;
      // Without a line the script is unset, which lets the next line start without regard to the
      // text before the gap.
      if (type == none)
        FCurrentScript = UnsetScript;
      else
        StartCharacterLine(i);
      previous = type;
    }
    if (previous != none) {
      if (changed)
        font = GetFontInfo(i);
      FCurrentScript = adjusted;
      ProcessBox(box);
    }
  }
  // A line that reaches the last box has met no change to close it.
  if (previous != none)
    EndCharacterLine(ALastIndex + 1, font);
}

// The numbering box occurs once and takes its properties from the list rather than from a run, so
// it always reports a change.
template <class T>
bool TdxCharacterLineCalculator<T>::UpdateNumberingListBoxProperties(int32_t) {
  FCurrentRunCharacterLineType = GetNumberingListBoxCharacterLineType(FNumberingListBox);
  FUseForWordsOnly = GetNumberingListBoxUseForWordsOnly(FNumberingListBox);
  return true;
}

// Answers whether the box begins another run; only then are the properties read again. A run that
// is not a text run gets no line.
template <class T>
bool TdxCharacterLineCalculator<T>::UpdateRunProperties(TdxBox* ABox, int32_t APreviousRunIndex) {
  const int32_t runIndex = ABox->StartPos().RunIndex;
  if (runIndex == APreviousRunIndex)
    return false;
  if (auto* run = dynamic_cast<TdxTextRunBase*>(ABox->GetRun(FPieceTable))) {
    FCurrentRunCharacterLineType = GetRunCharacterLineType(run, runIndex);
    FUseForWordsOnly = GetRunUseForWordsOnly(run, runIndex);
  } else {
    FCurrentRunCharacterLineType = GetNoneLineType();
    FUseForWordsOnly = false;
  }
  return true;
}

template <class T>
TdxCharacterFormattingScript TdxCharacterLineCalculator<T>::GetScript(int32_t AIndex) {
  if (IsNumberingListBoxIndex(AIndex))
    return FNumberingListBox->GetNumerationCharacterProperties(FPieceTable)->Info()->Script();
  if (auto* run = dynamic_cast<TdxTextRunBase*>(Box(AIndex)->GetRun(FPieceTable)))
    return run->Script();
  return TdxCharacterFormattingScript::Normal;
}

template <class T>
TdxFontInfo* TdxCharacterLineCalculator<T>::GetFontInfo(int32_t AIndex) {
  TdxFontCache* fonts = FPieceTable->DocumentModel()->FontCache();
  if (IsNumberingListBoxIndex(AIndex))
    return fonts->GetItem(
        NumberingParagraph(FNumberingListBox, FPieceTable)->GetNumerationFontCacheIndex());
  return fonts->GetItem(Box(AIndex)->GetRun(FPieceTable)->FontCacheIndex());
}

// With words only, a box with a space counts as having no line. This ends the line at the gap:
// "one two" in one run gets two lines.
template <class T>
T TdxCharacterLineCalculator<T>::GetBoxCharacterLineType(TdxBox* ABox) {
  if (FUseForWordsOnly && ABox->HasSpaceBox())
    return GetNoneLineType();
  return FCurrentRunCharacterLineType;
}

template <class T>
TdxCharacterFormattingScript
TdxCharacterLineCalculator<T>::AdjustScript(TdxCharacterFormattingScript AScript) {
  return AScript;
}

// Offsets grow downwards: a subscript offset of 30 gives 30, a superscript offset of 30 gives -30.
template <class T>
int32_t TdxCharacterLineCalculator<T>::GetScriptOffset(const TdxFontInfo* AFontInfo,
                                                       TdxCharacterFormattingScript AScript) {
  switch (AScript) {
  case TdxCharacterFormattingScript::Subscript:
    return AFontInfo->SubscriptOffset();
  case TdxCharacterFormattingScript::Superscript:
    return -AFontInfo->SuperscriptOffset();
  case TdxCharacterFormattingScript::Normal:
    break;
  }
  return 0;
}

// The members are defined in this file, so a calculator for another line type needs its own
// instantiation here to link.
template class TdxCharacterLineCalculator<TdxRichEditUnderlineType>;
template class TdxCharacterLineCalculator<TdxRichEditStrikeoutType>;

// ---- Underlines ----------------------------------------------------------------------------

TdxUnderlineCalculator::TdxUnderlineCalculator(TdxPieceTable* APieceTable)
    : TdxCharacterLineCalculator(APieceTable),
      FUnderlineBoxesByType(std::make_unique<TdxUnderlineBoxCollection>()) {}

TdxUnderlineCalculator::~TdxUnderlineCalculator() = default;

// The average position, weighted by box width. Widths 100 and 300 with positions 2 and 4 give 1400
// / 400 = 3.5, rounded to 4. A line of no width gives 0 instead of dividing by zero.
int32_t TdxUnderlineCalculator::CalculateUnderlinePosition(int64_t AWeightedUnderlinePositionSum,
                                                           int64_t ATotalUnderlineWidth) {
  if (ATotalUnderlineWidth == 0)
    return 0;
  return RoundUnderlineHalfEven(double(AWeightedUnderlinePositionSum) /
                                double(ATotalUnderlineWidth));
}

// Weighted like the position, but never below 1, so that a thin font or a line without width keeps
// a visible underline.
int32_t TdxUnderlineCalculator::CalculateUnderlineThickness(int64_t AWeightedUnderlineThicknessSum,
                                                            int64_t ATotalUnderlineWidth) {
  if (ATotalUnderlineWidth == 0)
    return 1;
  return std::max(
      RoundUnderlineHalfEven(double(AWeightedUnderlineThicknessSum) / double(ATotalUnderlineWidth)),
      1);
}

void TdxUnderlineCalculator::StartCharacterLine(int32_t AIndex) {
  FActualScript = FCurrentScript;
  FStartAnchorIndex = AIndex;
}

// The script of the latest box wins. A line that began in superscript turns normal as soon as
// normal text joins it, and EndCharacterLine measures it by that final state.
void TdxUnderlineCalculator::ProcessBox(TdxBox*) {
  FActualScript = FCurrentScript;
}

// Normal and superscript text share one line, while entering or leaving subscript starts a new
// one. Inside subscript every change of run does so too. Normal, superscript and then two
// subscript runs of one type thus give three lines.
bool TdxUnderlineCalculator::ShouldStartNewCharacterLine(bool ALineTypeChanged, bool ARunChanged,
                                                         TdxCharacterFormattingScript AScript) {
  constexpr auto Subscript = TdxCharacterFormattingScript::Subscript;
  if (ALineTypeChanged || FCurrentScript == UnsetScript)
    return true;
  if ((FCurrentScript == Subscript) != (AScript == Subscript))
    return true;
  return ARunChanged && FCurrentScript == Subscript;
}

// Superscript is kept only while no line is open or the line has been superscript so far. After
// other text it counts as normal, so a raised character does not lift the underline of the words
// before it.
TdxCharacterFormattingScript
TdxUnderlineCalculator::AdjustScript(TdxCharacterFormattingScript AScript) {
  if (AScript == TdxCharacterFormattingScript::Normal ||
      AScript == TdxCharacterFormattingScript::Subscript)
    return AScript;
  return FCurrentScript == TdxCharacterFormattingScript::Superscript ||
                 FCurrentScript == UnsetScript
             ? TdxCharacterFormattingScript::Superscript
             : TdxCharacterFormattingScript::Normal;
}

// Measures the boxes from the start index up to, but not including, AEndIndex and stores one line
// for them. Each box is asked for its own font, as a line may span several runs.
void TdxUnderlineCalculator::EndCharacterLine(int32_t AEndIndex, TdxFontInfo*) {
  int64_t totalWidth = 0, positionSum = 0, thicknessSum = 0;
  bool measured = false;
  int32_t minOffset = 0, maxOffset = 0, maxOffsetPosition = 0;
  for (int32_t i = FStartAnchorIndex; i < AEndIndex; ++i) {
    // In a line at normal height, superscript boxes have no say in position or thickness; the line
    // merely runs on beneath them.
    if (FActualScript == TdxCharacterFormattingScript::Normal &&
        GetScript(i) == TdxCharacterFormattingScript::Superscript)
      continue;
    const TdxFontInfo* font = GetFontInfo(i);
    const int64_t width = Box(i)->Bounds().Width();
    const int32_t offset = FActualScript == TdxCharacterFormattingScript::Normal
                               ? 0
                               : GetScriptOffset(font, FActualScript);
    totalWidth += width;
    positionSum += width * font->UnderlinePosition();
    thicknessSum += width * font->UnderlineThickness();
    // The first measured box sets both limits. Against the initial 0, a negative superscript
    // offset could never become the maximum.
    if (!measured || offset < minOffset)
      minOffset = offset;
    if (!measured || offset > maxOffset) {
      maxOffset = offset;
      maxOffsetPosition = font->UnderlinePosition();
    }
    measured = true;
  }
  // Offsets grow downwards, so the largest one is the lowest, and the line goes there.
  const int32_t lineOffset = measured ? maxOffset : 0;
  // Differing offsets occur only in superscript from several runs, and an average position would
  // then fit none of them. The position of the lowest box is taken, multiplied by the width so
  // that the division below gives it back: 5 * 400 / 400 = 5.
  if (minOffset != maxOffset)
    positionSum = int64_t(maxOffsetPosition) * totalWidth;
  RefPtr<TdxUnderlineBox> line(
      new TdxUnderlineBox(FStartAnchorIndex, AEndIndex - FStartAnchorIndex));
  line->SetUnderlinePosition(CalculateUnderlinePosition(positionSum, totalWidth));
  line->SetUnderlineThickness(CalculateUnderlineThickness(thicknessSum, totalWidth));
  // For now the bounds carry only the script offset, in Top; PlaceUnderlines reads it there and
  // then writes the real rectangle.
  line->SetUnderlineBounds(TRect{0, lineOffset, 0, lineOffset});
  FUnderlineBoxesByType->Add(line.Get());
}

void TdxUnderlineCalculator::PrepareCalculation(TdxRow* ARow) {
  TdxCharacterLineCalculator::PrepareCalculation(ARow);
  ARow->ClearUnderlines();
  // The collection is kept from row to row, so lines of the row before would otherwise be added to
  // this one.
  FUnderlineBoxesByType->Clear();
}

void TdxUnderlineCalculator::FinishCalculation() {
  // SplitByColor fills the row's underlines and PlaceUnderlines works on what it finds there, so
  // the order is fixed.
  SplitByColor();
  PlaceUnderlines();
}

// Turns each collected line into one or more underlines of the row. All pieces copy the position
// and thickness of the whole line, so a change of colour makes no step in it.
void TdxUnderlineCalculator::SplitByColor() {
  TdxUnderlineBoxCollection* underlines = Row()->Underlines();
  auto addPiece = [&](const TdxUnderlineBox* ALine, int32_t AStart, int32_t AEnd) {
    RefPtr<TdxUnderlineBox> piece(new TdxUnderlineBox(AStart, AEnd - AStart));
    piece->SetUnderlinePosition(ALine->UnderlinePosition());
    piece->SetUnderlineThickness(ALine->UnderlineThickness());
    piece->SetUnderlineBounds(ALine->UnderlineBounds());
    underlines->Add(piece.Get());
  };
  const TdxTextColors& colors = TdxTextColors::Default();
  for (int32_t n = 0; n < FUnderlineBoxesByType->Count(); ++n) {
    const TdxUnderlineBox* line = (*FUnderlineBoxesByType)[n];
    int32_t start = line->StartAnchorIndex();
    TdxBox* previous = Box(start);
    TdxAlphaColor color = previous->GetActualUnderlineColor(PieceTable(), colors, 0);
    for (int32_t i = start + 1; i < line->EndAnchorIndex(); ++i) {
      TdxBox* box = Box(i);
      // The colour is asked for only where it can change: at a new run, or just after the
      // numbering box, whose colour has its own source even if both boxes name the same run.
      if (box->StartPos().RunIndex != previous->StartPos().RunIndex ||
          IsNumberingListBoxIndex(i - 1)) {
        const TdxAlphaColor boxColor = box->GetActualUnderlineColor(PieceTable(), colors, 0);
        if (boxColor != color) {
          // Pieces are half open like the lines. If a line covers boxes 2 to 6 and the colour
          // changes at 4, the first piece takes 2 and 3 and the next starts at 4.
          addPiece(line, start, i);
          start = i;
          color = boxColor;
        }
      }
      previous = box;
    }
    // The rest of the line, or all of it if the colour never changed.
    addPiece(line, start, line->EndAnchorIndex());
  }
}

// Must run once per calculation, since it replaces the offset in Top and the position that it
// starts from. The bounds span the whole row, while the clip bounds hold the part that the line
// really covers.
void TdxUnderlineCalculator::PlaceUnderlines() {
  const TRect& row = Row()->Bounds();
  TdxUnderlineBoxCollection* underlines = Row()->Underlines();
  for (int32_t n = 0; n < underlines->Count(); ++n) {
    TdxUnderlineBox* line = (*underlines)[n];
    const int32_t left = Box(line->StartAnchorIndex())->Bounds().Left;
    // The line runs to the left edge of the box after it, or to the right edge of the last box if
    // none follows.
    const int32_t right = line->EndAnchorIndex() < BoxCount()
                              ? Box(line->EndAnchorIndex())->Bounds().Left
                              : Box(BoxCount() - 1)->Bounds().Right;
    const int32_t y = row.Top + Row()->BaseLineOffset() + line->UnderlineBounds().Top;
    const int32_t position = line->UnderlinePosition();
    // The rectangle starts halfway between the baseline and the line. With y 100, position 5 and
    // thickness 2, it spans 102 to 107.
    int32_t top = y + position / 2;
    int32_t bottom = y + position + line->UnderlineThickness();
    // A line too low for the row is moved up as a whole, so it keeps its height: with a row bottom
    // of 104, the span 102 to 107 becomes 99 to 104.
    if (bottom > row.Bottom) {
      top -= bottom - row.Bottom;
      bottom = row.Bottom;
    }
    line->SetUnderlineBounds(TRect{row.Left, top, row.Right, bottom});
    line->SetClipBounds(TRect{left, top, right, bottom});
    // From here on the position counts from the rectangle's top, no longer from y. In the example
    // it is 5 - 2 = 3, and 102 + 3 is again 105.
    line->SetUnderlinePosition(position - position / 2);
  }
}

TdxRichEditUnderlineType TdxUnderlineCalculator::GetRunCharacterLineType(TdxTextRunBase* ARun,
                                                                         int32_t) {
  return ARun->FontUnderlineType();
}

bool TdxUnderlineCalculator::GetRunUseForWordsOnly(TdxTextRunBase* ARun, int32_t) {
  return ARun->UnderlineWordsOnly();
}

TdxRichEditUnderlineType
TdxUnderlineCalculator::GetNumberingListBoxCharacterLineType(TdxNumberingListBox* ABox) {
  return ABox->GetFontUnderlineType(PieceTable());
}

// The flag comes from the numeration properties and not from a run, so a number may differ here
// from the text beside it.
bool TdxUnderlineCalculator::GetNumberingListBoxUseForWordsOnly(TdxNumberingListBox* ABox) {
  return ABox->GetNumerationCharacterProperties(PieceTable())->Info()->UnderlineWordsOnly();
}

// ---- Strikeouts ----------------------------------------------------------------------------

TdxStrikeoutCalculator::TdxStrikeoutCalculator(TdxPieceTable* APieceTable)
    : TdxCharacterLineCalculator(APieceTable) {}

void TdxStrikeoutCalculator::PrepareCalculation(TdxRow* ARow) {
  TdxCharacterLineCalculator::PrepareCalculation(ARow);
  // Strikeouts are added directly to the row, so the old ones have to go before the walk starts.
  ARow->ClearStrikeouts();
}

// The script of the first box sets the height of the whole line. With a row top of 1000, a
// baseline offset of 80, a superscript offset of 30 and a strikeout position of -20, the result is
// 1030.
int32_t TdxStrikeoutCalculator::GetStrikeoutTop(TdxFontInfo* AFontInfo) {
  // Strikeout positions grow downwards from the baseline, like offsets.
  return Row()->Bounds().Top + Row()->BaseLineOffset() +
         GetScriptOffset(AFontInfo, GetScript(FStartAnchorIndex)) + AFontInfo->StrikeoutPosition();
}

void TdxStrikeoutCalculator::EndCharacterLine(int32_t AEndIndex, TdxFontInfo* AFontInfo) {
  // Without a font the one of the first box serves, the same box whose script GetStrikeoutTop
  // uses.
  TdxFontInfo* font = AFontInfo ? AFontInfo : GetFontInfo(FStartAnchorIndex);
  RefPtr<TdxUnderlineBox> line(
      new TdxUnderlineBox(FStartAnchorIndex, AEndIndex - FStartAnchorIndex));
  const TRect& row = Row()->Bounds();
  const int32_t y = GetStrikeoutTop(font);
  const int32_t right =
      AEndIndex < BoxCount() ? Box(AEndIndex)->Bounds().Left : Box(BoxCount() - 1)->Bounds().Right;
  // Top and bottom are equal: the rectangle only marks the height, and the thickness is stored
  // apart from it. As with underlines, the bounds span the row and the clip bounds the struck
  // text.
  line->SetUnderlineBounds(TRect{row.Left, y, row.Right, y});
  line->SetClipBounds(TRect{Box(FStartAnchorIndex)->Bounds().Left, y, right, y});
  line->SetUnderlinePosition(font->StrikeoutPosition());
  line->SetUnderlineThickness(font->StrikeoutThickness());
  Row()->Strikeouts()->Add(line.Get());
}

TdxRichEditStrikeoutType TdxStrikeoutCalculator::GetRunCharacterLineType(TdxTextRunBase* ARun,
                                                                         int32_t) {
  return ARun->FontStrikeoutType();
}

bool TdxStrikeoutCalculator::GetRunUseForWordsOnly(TdxTextRunBase* ARun, int32_t) {
  return ARun->StrikeoutWordsOnly();
}

TdxRichEditStrikeoutType
TdxStrikeoutCalculator::GetNumberingListBoxCharacterLineType(TdxNumberingListBox* ABox) {
  return ABox->GetFontStrikeoutType(PieceTable());
}

// Read from the numeration properties, separately from the underline's flag, so a number can have
// one broken at spaces and the other not.
bool TdxStrikeoutCalculator::GetNumberingListBoxUseForWordsOnly(TdxNumberingListBox* ABox) {
  return ABox->GetNumerationCharacterProperties(PieceTable())->Info()->StrikeoutWordsOnly();
}

} // namespace zendrel
