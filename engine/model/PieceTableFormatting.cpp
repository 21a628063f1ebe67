// The piece table's formatting over ranges (character formatting and
// styles, paragraph formatting) and the list membership of paragraphs.
#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphPropertyModifier.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunCharacterStyleModifier.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"

namespace zendrel {

namespace {

// An empty range is refused as well as a negative start, so the smallest range that passes is
// start 0 with length 1. Only the lower limits are tested here; nothing compares the end of the
// range with the end of the document.
void CheckRange(int32_t ALogPositionStart, int32_t ALength) {
  if (ALogPositionStart < 0)
    RaiseInvalidArgumentInt(u"logPositionStart", ALogPositionStart);
  if (ALength <= 0)
    RaiseInvalidArgumentInt(u"length", ALength);
}

// A template because character modifiers, paragraph modifiers and merging modifiers all pass
// through it. Callers run it before they open a batch update, so a nil modifier fails with no undo
// step begun.
template <class TModifier>
void CheckModifier(const TModifier* AModifier) {
  if (!AModifier)
    RaiseArgumentNil(u"AModifier");
}

// A paragraph of the full piece table; other paragraphs know nothing of
// lists.
TdxParagraph* FullParagraph(TdxSimpleParagraph* AParagraph) {
  if (!AParagraph)
    RaiseArgumentNil(u"AParagraph");
  // The cast yields null for a paragraph that is not a TdxParagraph. That is reported as an
  // internal error, while a nil pointer is reported as the caller's bad argument.
  auto result = dynamic_cast<TdxParagraph*>(AParagraph);
  if (!result)
    RaiseInternalError();
  return result;
}

// Being noreturn, it lets callers carry on without a return of their own: WriteParagraphLeftIndent
// dereferences the list and the level right after its test.
[[noreturn]] void RaiseNotInList() {
  RaiseInvalidArgument(u"paragraph", u"TdxParagraph");
}

// A null run gives false, and a run of a class derived from TdxParagraphRun counts as a mark too.
bool IsParagraphMark(const TdxTextRunBase* ARun) {
  return dynamic_cast<const TdxParagraphRun*>(ARun) != nullptr;
}

// Folds one value per touched paragraph from left to right. For paragraphs 2 to 4 the result is
// Merge(Merge(v2, v3), v4); for a single paragraph it is that paragraph's value and Merge is not
// called.
template <class T>
TdxPropertyModifierValueT<T>
MergeParagraphValues(TdxPieceTable& ATable, int32_t ALogPositionStart, int32_t ALength,
                     TdxMergedParagraphPropertyModifier<T>* AModifier) {
  CheckRange(ALogPositionStart, ALength);
  CheckModifier(AModifier);
  std::unique_ptr<TdxRunInfo> info = ATable.FindRunInfo(ALogPositionStart, ALength);
  const int32_t first = info->Start().ParagraphIndex();
  // The last index is inclusive, so a range that stays inside one paragraph has first equal to
  // last and skips the loop below.
  const int32_t last = info->End().ParagraphIndex();
  auto paragraph = [&](int32_t AIndex) {
    return FullParagraph(ATable.Paragraphs()->GetItem(AIndex));
  };
  TdxPropertyModifierValueT<T> value = AModifier->GetParagraphPropertyValue(paragraph(first));
  for (int32_t i = first + 1; i <= last; ++i)
    value = AModifier->Merge(value, AModifier->GetParagraphPropertyValue(paragraph(i)));
  return value;
}

// One batch update (the edits report to the layout) around one undo step.
template <class F>
void InFormattingStep(TdxPieceTable& ATable, F&& ABody) {
  // The transaction is a local of the lambda, so it closes before InBatchUpdate gets control back.
  // A return inside ABody leaves only ABody, and both are still closed in that order. Steps may
  // open inside other steps, as DeleteNumerationFromParagraph does.
  InBatchUpdate(*ATable.DocumentModel(), [&] {
    TdxHistoryTransaction transaction(ATable.DocumentModel()->History());
    ABody();
  });
}

} // namespace

// ---- Character formatting ----

void TdxPieceTable::ApplyCharacterFormatting(int32_t ALogPositionStart, int32_t ALength,
                                             TdxRunPropertyModifierBase* AModifier) {
  // The range is checked here because ApplyCharacterStyleCore checks the modifier only.
  CheckRange(ALogPositionStart, ALength);
  ApplyCharacterStyleCore(ALogPositionStart, ALength, AModifier);
}

void TdxPieceTable::ApplyCharacterStyle(int32_t ALogPositionStart, int32_t ALength,
                                        int32_t AStyleIndex, bool AResetProperties) {
  CheckRange(ALogPositionStart, ALength);
  // The modifier is owned by this method and lent to the core as a bare pointer, so it must not be
  // used after the call returns.
  auto modifier = Construct<TdxRunCharacterStyleModifier>(AStyleIndex, AResetProperties);
  ApplyCharacterStyleCore(ALogPositionStart, ALength, modifier.get());
}

// Common end of the character formatting calls, and of ApplyParagraphStyle when its range does not
// amount to whole paragraphs. The caller must have checked the range.
void TdxPieceTable::ApplyCharacterStyleCore(int32_t ALogPositionStart, int32_t ALength,
                                            TdxRunPropertyModifierBase* AModifier) {
  CheckModifier(AModifier);
  InFormattingStep(*this, [&] {
    std::unique_ptr<TdxRunInfo> info = ObtainAffectedRunInfo(ALogPositionStart, ALength);
    // With no run at the start, or an end before the start, there is nothing to change. The return
    // leaves the lambda, and the step around it closes as usual.
    if (info->Start().RunIndex() < 0 || info->End().RunIndex() < info->Start().RunIndex())
      return;
    // The join comes after the modifier has run, since neighbouring runs that differed before may
    // carry equal formatting only now. Both calls work on the same run info.
    ModifyRuns(*info, AModifier);
    TryJoinRuns(*info);
  });
}

void TdxPieceTable::SetFont(int32_t ALogPositionStart, int32_t ALength, const TFont& AFont) {
  // The temporary modifier lives until the end of this full expression, which covers the whole
  // call. The two colour setters below rely on the same lifetime.
  ApplyCharacterFormatting(ALogPositionStart, ALength, CreateRunFontModifier(AFont).get());
}

void TdxPieceTable::SetForeColor(int32_t ALogPositionStart, int32_t ALength,
                                 TdxAlphaColor AForeColor) {
  ApplyCharacterFormatting(ALogPositionStart, ALength,
                           CreateRunForeColorModifier(AForeColor).get());
}

void TdxPieceTable::SetBackColor(int32_t ALogPositionStart, int32_t ALength,
                                 TdxAlphaColor ABackColor) {
  ApplyCharacterFormatting(ALogPositionStart, ALength,
                           CreateRunBackColorModifier(ABackColor).get());
}

// Works on one run and opens no batch update or transaction of its own, so grouping is up to the
// caller. ARunIndex must be the index of ARun; the pair is passed on without a check.
void TdxPieceTable::ResetCharacterStyle(TdxTextRunBase* ARun, int32_t ARunIndex) {
  if (!ARun)
    RaiseArgumentNil(u"ARun");
  // The default style stands for "no style": a run's style index is never
  // negative.
  const int32_t style = DocumentModel()->CharacterStyles()->DefaultItemIndex();
  Construct<TdxRunCharacterStyleModifier>(style, true)->ModifyTextRun(ARun, ARunIndex);
}

// The mark is the last run of its paragraph, so LastRunIndex finds it on both sides. The target
// ends up with the source mark's style index and its own character properties, and the other runs
// of both paragraphs stay untouched.
void TdxPieceTable::CopyCharacterPropertiesToParagraphMark(TdxSimpleParagraph* ASourceParagraph,
                                                           TdxSimpleParagraph* ATargetParagraph) {
  // When both are nil the source is the one reported.
  if (!ASourceParagraph || !ATargetParagraph)
    RaiseArgumentNil(ASourceParagraph ? u"ATargetParagraph" : u"ASourceParagraph");
  TdxTextRunBase* source = Runs()->GetItem(ASourceParagraph->LastRunIndex());
  TdxTextRunBase* target = Runs()->GetItem(ATargetParagraph->LastRunIndex());
  target->SetCharacterStyleIndex(source->CharacterStyleIndex());
  target->CharacterProperties()->CopyFrom(*source->CharacterProperties());
}

// ---- Paragraph formatting and styles ----

void TdxPieceTable::ApplyParagraphFormatting(int32_t ALogPositionStart, int32_t ALength,
                                             TdxParagraphPropertyModifierBase* AModifier) {
  // The range only selects paragraphs: one character inside a paragraph is enough to change the
  // whole paragraph.
  CheckRange(ALogPositionStart, ALength);
  ApplyParagraphFormattingCore(ALogPositionStart, ALength, AModifier);
}

void TdxPieceTable::ApplyParagraphFormattingCore(int32_t ALogPositionStart, int32_t ALength,
                                                 TdxParagraphPropertyModifierBase* AModifier) {
  CheckModifier(AModifier);
  InFormattingStep(*this, [&] {
    std::unique_ptr<TdxRunInfo> info = FindRunInfo(ALogPositionStart, ALength);
    // Both ends are inclusive, so a range from paragraph 3 into paragraph 5 makes three calls. A
    // paragraph that is not a TdxParagraph raises in the middle of the loop.
    for (int32_t i = info->Start().ParagraphIndex(); i <= info->End().ParagraphIndex(); ++i)
      AModifier->ModifyParagraph(FullParagraph(Paragraphs()->GetItem(i)), i);
  });
}

// Both branches use the same modifier and differ only in extent. If the range amounts to whole
// paragraphs, each run of those paragraphs is changed, marks included; otherwise only the runs of
// the range are.
void TdxPieceTable::ApplyParagraphStyle(int32_t ALogPositionStart, int32_t ALength,
                                        int32_t AStyleIndex) {
  CheckRange(ALogPositionStart, ALength);
  auto modifier = Construct<TdxRunCharacterStyleModifier>(AStyleIndex, true);
  if (ShouldApplyStyleToParagraphs(ALogPositionStart, ALength))
    ApplyParagraphStyleCore(ALogPositionStart, ALength, modifier.get());
  else
    ApplyCharacterStyleCore(ALogPositionStart, ALength, modifier.get());
}

void TdxPieceTable::ApplyParagraphStyleCore(int32_t ALogPositionStart, int32_t ALength,
                                            TdxRunPropertyModifierBase* AModifier) {
  CheckModifier(AModifier);
  InFormattingStep(*this, [&] {
    std::unique_ptr<TdxRunInfo> info = FindRunInfo(ALogPositionStart, ALength);
    // The range is widened here: each paragraph it touches is handed over whole, whatever part of
    // it was selected.
    for (int32_t i = info->Start().ParagraphIndex(); i <= info->End().ParagraphIndex(); ++i)
      ChangeParagraphStyle(Paragraphs()->GetItem(i), AModifier);
  });
}

void TdxPieceTable::ChangeParagraphStyle(TdxSimpleParagraph* AParagraph,
                                         TdxRunPropertyModifierBase* AModifier) {
  if (!AParagraph)
    RaiseArgumentNil(u"AParagraph");
  CheckModifier(AModifier);
  // LastRunIndex is inclusive, so the paragraph mark takes the change along with the text before
  // it.
  for (int32_t i = AParagraph->FirstRunIndex(); i <= AParagraph->LastRunIndex(); ++i)
    AModifier->ModifyTextRun(Runs()->GetItem(i), i);
}

// True when the range crosses a paragraph border, or when it starts at the start of a paragraph
// and reaches its mark or the last character before it. A range within one paragraph that starts
// later gives false even if it includes the mark.
bool TdxPieceTable::ShouldApplyStyleToParagraphs(int32_t ALogPositionStart, int32_t ALength) {
  CheckRange(ALogPositionStart, ALength);
  std::unique_ptr<TdxRunInfo> info = FindRunInfo(ALogPositionStart, ALength);
  const TdxDocumentModelPosition& start = info->Start();
  const TdxDocumentModelPosition& end = info->End();
  if (start.ParagraphIndex() != end.ParagraphIndex())
    return true;
  // A paragraph starts at run 0 or right after a mark. The position test is needed as well,
  // because a range may begin in the middle of that first run.
  const bool fromParagraphStart =
      (start.RunIndex() == 0 || IsParagraphMark(Runs()->GetItem(start.RunIndex() - 1))) &&
      ALogPositionStart == start.RunStartLogPosition();
  if (!fromParagraphStart)
    return false;
  TdxTextRunBase* last = Runs()->GetItem(end.RunIndex());
  // The range includes the mark itself, so the paragraph is covered to its end.
  if (IsParagraphMark(last))
    return true;
  // Otherwise the end must be the last character of its run, with the mark as the next run. For a
  // run at 10 with length 5 followed by a mark, an end at 14 qualifies and an end at 13 does not.
  // The count test keeps the lookup of the next run within the collection.
  return end.LogPosition() == end.RunStartLogPosition() + last->Length() - 1 &&
         end.RunIndex() + 1 < Runs()->Count() &&
         IsParagraphMark(Runs()->GetItem(end.RunIndex() + 1));
}

std::unique_ptr<TdxMergedParagraphProperties> TdxPieceTable::ObtainMergedParagraphsProperties(
    int32_t ALogPositionStart, int32_t ALength,
    TdxMergedParagraphPropertyModifier<const TdxMergedParagraphProperties*>* AModifier) {
  // The merged value becomes a unique_ptr on return, so the caller owns the result.
  return MergeParagraphValues(*this, ALogPositionStart, ALength, AModifier);
}

std::unique_ptr<TdxTabFormattingInfo> TdxPieceTable::ObtainMergedParagraphsTabFormattingInfo(
    int32_t ALogPositionStart, int32_t ALength,
    TdxMergedParagraphPropertyModifier<TdxTabFormattingInfo*>* AModifier) {
  return MergeParagraphValues(*this, ALogPositionStart, ALength, AModifier);
}

// ---- Numbering ----

void TdxPieceTable::AddNumberingListToParagraph(TdxSimpleParagraph* AParagraph,
                                                int32_t ANumberingListIndex,
                                                int32_t AListLevelIndex) {
  // List and level are passed on unchecked. The index -2 is accepted on purpose:
  // RemoveNumberingFromParagraph uses it to switch off the numbering of a style.
  TdxParagraph* paragraph = FullParagraph(AParagraph);
  InBatchUpdate(*DocumentModel(), [&] {
    AddParagraphToList(paragraph->Index(), ANumberingListIndex, AListLevelIndex);
    DocumentModel()->InvalidateDocumentLayout();
  });
}

void TdxPieceTable::ApplyListLevelIndexToParagraph(TdxSimpleParagraph* AParagraph,
                                                   int32_t ALevelIndex) {
  TdxParagraph* paragraph = FullParagraph(AParagraph);
  if (!paragraph->IsInList())
    RaiseNotInList();
  const int32_t list = paragraph->GetNumberingListIndex();
  // The level is judged against the list the paragraph is in now, before the comparison below, so
  // a bad level raises and is never taken for "no change".
  if (!IsNumberingListLevelIndexValid(paragraph, list, ALevelIndex))
    RaiseInvalidArgumentInt(u"levelIndex", ALevelIndex);
  // The same level again writes no history item and leaves the layout valid.
  if (ALevelIndex == paragraph->GetListLevelIndex())
    return;
  AddNumberingListToParagraph(paragraph, list, ALevelIndex);
}

// A list of the paragraph's own is removed. A list that comes from the style cannot be removed
// from the paragraph, so the paragraph gets the index -2, which masks it.
void TdxPieceTable::RemoveNumberingFromParagraph(TdxSimpleParagraph* AParagraph) {
  TdxParagraph* paragraph = FullParagraph(AParagraph);
  if (!paragraph->IsInList())
    RaiseNotInList();
  InBatchUpdate(*DocumentModel(), [&] {
    {
      // The inner block ends the transaction before the layout is invalidated, while the batch
      // update is still open.
      TdxHistoryTransaction transaction(DocumentModel()->History());
      if (paragraph->IsInNonStyleList())
        RemoveParagraphFromList(paragraph->Index());
      else {
        // Numbering of the style goes; the indent the paragraph shows stays.
        if (paragraph->GetOwnNumberingListIndex() == -1)
          paragraph->SetLeftIndent(paragraph->LeftIndent());
        AddNumberingListToParagraph(paragraph, -2, 0);
      }
    }
    DocumentModel()->InvalidateDocumentLayout();
  });
}

void TdxPieceTable::DeleteNumerationFromParagraph(TdxSimpleParagraph* AParagraph) {
  TdxParagraph* paragraph = FullParagraph(AParagraph);
  if (!paragraph->IsInList())
    RaiseNotInList();
  InFormattingStep(*this, [&] {
    // The indent goes first because it is worked out from the list and its level; once the
    // numbering is gone, WriteParagraphLeftIndent would raise.
    WriteParagraphLeftIndent(paragraph);
    RemoveNumberingFromParagraph(paragraph);
  });
}

void TdxPieceTable::DeleteNumerationFromParagraphAndChangeParagraphStyle(
    TdxSimpleParagraph* AParagraph, int32_t AParagraphStyleIndex) {
  TdxParagraph* paragraph = FullParagraph(AParagraph);
  InFormattingStep(*this, [&] {
    paragraph->ResetRunsCharacterFormatting();
    paragraph->SetParagraphStyleIndex(AParagraphStyleIndex);
    // Asked only after the style has changed, because the new style can decide whether the
    // paragraph is in a list.
    if (paragraph->IsInList())
      RemoveNumberingFromParagraph(paragraph);
    // An own index of -2, left from earlier or written by the removal just above, would go on
    // masking the style. It is replaced by -1, no list of its own, with the level kept, and the
    // two indents are no longer used from the paragraph's own properties.
    if (paragraph->GetOwnNumberingListIndex() == -2) {
      AddParagraphToList(paragraph->Index(), -1, paragraph->GetOwnListLevelIndex());
      using TOption = TdxRichEditUsedParagraphFormattingOption;
      paragraph->ParagraphProperties()->ResetUse(
          TdxUsedParagraphFormattingOptions{TOption::UseLeftIndent, TOption::UseFirstLineIndent});
    }
  });
}

void TdxPieceTable::ApplyNumberingToInsertedParagraph(int32_t AParagraphIndex) {
  // The paragraph the mark split keeps its object and follows the new one.
  const int32_t nextIndex = AParagraphIndex + 1;
  // Both the new paragraph and its successor must exist; an index without a successor is ignored,
  // not reported.
  if (AParagraphIndex < 0 || nextIndex >= Paragraphs()->Count())
    return;
  auto paragraph = dynamic_cast<TdxParagraph*>(Paragraphs()->GetItem(AParagraphIndex));
  auto next = dynamic_cast<TdxParagraph*>(Paragraphs()->GetItem(nextIndex));
  // Only paragraphs of the full model know lists.
  if (!paragraph || !next)
    return;
  if (next->IsInList()) {
    // The own index and level are copied, not the effective ones, so numbering that comes from a
    // style is left to the style. This happens before the test for emptiness, so the new paragraph
    // has its entry when the list is ended for both.
    AddParagraphToList(AParagraphIndex, next->GetOwnNumberingListIndex(),
                       next->GetOwnListLevelIndex());
    // Text in either paragraph means the list goes on, and the new mark then takes the look of the
    // old one.
    if (!next->IsEmpty() || !paragraph->IsEmpty()) {
      CopyCharacterPropertiesToParagraphMark(next, paragraph);
      return;
    }
    // Enter in an empty numbered paragraph ends the list for both.
    if (next->IsInNonStyleList()) {
      const int32_t style = DocumentModel()->ParagraphStyles()->DefaultItemIndex();
      DeleteNumerationFromParagraphAndChangeParagraphStyle(next, style);
      DeleteNumerationFromParagraphAndChangeParagraphStyle(paragraph, style);
    } else {
      RemoveParagraphFromList(nextIndex);
      RemoveParagraphFromList(AParagraphIndex);
    }
  } else if (next->GetOwnNumberingListIndex() == -2)
    AddParagraphToList(AParagraphIndex, -2, next->GetOwnListLevelIndex());
}

// Turns the indent shown with numbering into a plain left indent. With a left indent of 1000 and
// an original list indent of 300 it stores 700. In a multilevel list with a hanging first line of
// 360 it subtracts that instead and stores 640.
void TdxPieceTable::WriteParagraphLeftIndent(TdxSimpleParagraph* AParagraph) {
  TdxParagraph* paragraph = FullParagraph(AParagraph);
  TdxNumberingList* list = paragraph->GetNumberingList();
  IdxListLevel* level = paragraph->GetListLevel();
  if (!list || !level)
    RaiseNotInList();
  // Taken as 64 bits so that the subtraction cannot overflow; the result is clamped to 32 bits
  // when it is stored. All values are read before the step below resets the first line.
  const int64_t originalLeftIndent = level->ListLevelProperties()->OriginalLeftIndent();
  int64_t leftIndent = paragraph->LeftIndent();
  if (TdxNumberingListHelper::GetListType(list) != TdxRichEditNumberingType::MultiLevel)
    leftIndent -= originalLeftIndent;
  else if (paragraph->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging)
    leftIndent -= paragraph->FirstLineIndent();
  else
    leftIndent -= originalLeftIndent;
  InFormattingStep(*this, [&] {
    // Stored once: a negative indent would only be set back to 0.
    paragraph->SetLeftIndent(ClampToInt32(std::max<int64_t>(leftIndent, 0)));
    paragraph->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
    paragraph->SetFirstLineIndent(0);
  });
}

// Accepts each index from 0 up and -2, the mark for switched-off numbering; -1 is refused. Whether
// such a list exists is not looked at.
bool TdxPieceTable::IsValidNumberingListIndex(int32_t ANumberingListIndex) const {
  return ANumberingListIndex >= 0 || ANumberingListIndex == -2;
}

// A negative list index is resolved through the paragraph's style, and only then is AParagraph
// used. If the style has no list either, -2 accepts each level from 0 up and -1 accepts none.
bool TdxPieceTable::IsNumberingListLevelIndexValid(TdxSimpleParagraph* AParagraph,
                                                   int32_t ANumberingListIndex,
                                                   int32_t AListLevelIndex) const {
  if (AListLevelIndex < 0)
    return false;
  int32_t listIndex = ANumberingListIndex;
  if (listIndex < 0) {
    TdxParagraphStyle* style = FullParagraph(AParagraph)->ParagraphStyle();
    listIndex = style ? style->GetNumberingListIndex() : -1;
  }
  if (listIndex < 0)
    return ANumberingListIndex == -2;
  TdxNumberingListCollection* lists = DocumentModel()->NumberingLists();
  // The first test guards the GetItem call after it. In a list with 9 levels, level 8 passes and
  // level 9 does not.
  return listIndex < lists->Count() &&
         AListLevelIndex < lists->GetItem(listIndex)->Levels()->Count();
}

} // namespace zendrel
