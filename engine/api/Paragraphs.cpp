/*
 * Implements paragraph objects that read and write one model paragraph each, and the collections
 * that look paragraphs up, insert them and put them in lists. A property method first checks that
 * the model still holds the paragraph; lengths are converted between the document's units and
 * model units on the way in and out. Range operations turn the range into a span of paragraph
 * indexes, check their arguments, and then edit the piece table inside one TdxModelUpdateScope.
 * The sub-document's collection depends on item i standing for model paragraph i, since an index
 * found in the piece table is used directly on the item list.
 */
#include "engine/api/Paragraphs.h"

#include <cmath>

#include "engine/api/ApiObject.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/NumberingLists.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/Positions.h"
#include "engine/api/StyleApi.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/NumberingList.h"
#include "platform/core/ObjectList.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// A NaN on either side counts as a change.
bool SameLength(float ALeft, float ARight) {
  // The comparison is exact, with no tolerance: values that differ in the last bit count as
  // different and are written.
  return !std::isnan(ALeft) && !std::isnan(ARight) && ALeft == ARight;
}

} // namespace

TdxNativeParagraph::TdxNativeParagraph(TdxNativeSubDocument* ADocument, TdxParagraph* AParagraph)
    : FDocument(ADocument), FInnerParagraph(AParagraph) {}

// The flag is changed from outside through SetIsValid. FInnerParagraph is not cleared with it, so
// this flag is the one sign that the pointer must no longer be followed; a new method has to call
// this before it touches the model.
void TdxNativeParagraph::CheckValid() const {
  if (!FIsValid)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedParagraphError));
}

// The index and range too read the model paragraph: a removed one raises
// rather than reading freed memory.
int32_t TdxNativeParagraph::Index() {
  CheckValid();
  return FInnerParagraph->Index();
}

// Builds a new range on each call. Its two positions register anchors with the sub-document, so a
// range the caller keeps follows later edits instead of staying at fixed numbers.
IntfPtr<IdxRichEditDocumentRange> TdxNativeParagraph::Range() {
  CheckValid();
  TdxPieceTable* pieceTable = FDocument->PieceTable();
  const int32_t index = FInnerParagraph->Index();
  return IntfPtr<IdxRichEditDocumentRange>(new TdxNativeDocumentRange(
      FDocument, TdxDocumentModelPosition::FromParagraphStart(pieceTable, index),
      TdxDocumentModelPosition::FromParagraphEnd(pieceTable, index)));
}

TdxRichEditParagraphAlignment TdxNativeParagraph::Alignment() {
  CheckValid();
  return FInnerParagraph->Alignment();
}

// An equal value does not reach the model setter, so assigning the current alignment leaves the
// model untouched.
void TdxNativeParagraph::SetAlignment(TdxRichEditParagraphAlignment AValue) {
  CheckValid();
  if (FInnerParagraph->Alignment() != AValue)
    FInnerParagraph->SetAlignment(AValue);
}

bool TdxNativeParagraph::IsInList() {
  CheckValid();
  return FInnerParagraph->IsInList();
}

int32_t TdxNativeParagraph::ListIndex() {
  CheckValid();
  return FInnerParagraph->GetNumberingListIndex();
}

// A negative index is refused before the update opens; taking a paragraph out of its list goes
// through the piece table instead. A paragraph already in a list loses its old numbering before it
// gets the new index.
void TdxNativeParagraph::SetListIndex(int32_t AValue) {
  CheckValid();
  if (AValue < 0)
    RaiseInvalidArgument(u"ListIndex", IntToStr(AValue));
  // The scope covers both the removal and the new index, so the two steps belong to one model
  // update.
  TdxModelUpdateScope update(FDocument->DocumentModel());
  if (FInnerParagraph->IsInList())
    FDocument->PieceTable()->RemoveNumberingFromParagraph(FInnerParagraph);
  FInnerParagraph->SetNumberingListIndex(AValue);
}

int32_t TdxNativeParagraph::ListLevel() {
  CheckValid();
  return FInnerParagraph->GetListLevelIndex();
}

// Goes through the piece table and not the paragraph's own setter; the level is passed on as
// given.
void TdxNativeParagraph::SetListLevel(int32_t AValue) {
  CheckValid();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  FDocument->PieceTable()->ApplyListLevelIndexToParagraph(FInnerParagraph, AValue);
}

// AGet and ASet are member pointers to the model paragraph's getter and setter. The comparison is
// made in document units, on the value the API getter would return, so writing back a length just
// read changes nothing even where the conversion rounds. AName tells UnitsToModelUnits which
// property is being converted.
template <class TGet, class TSet>
void TdxNativeParagraph::SetLength(float AValue, TGet AGet, TSet ASet, StringView AName) {
  CheckValid();
  if (SameLength(FDocument->ModelUnitsToUnits((FInnerParagraph->*AGet)()), AValue))
    return;
  (FInnerParagraph->*ASet)(FDocument->UnitsToModelUnits(AValue, AName));
}

// Name serves three times: for the API method, for the model method of the same name, and as the
// text handed to SetLength. LeftIndent, for example, yields LeftIndent(), SetLeftIndent() and
// u"LeftIndent". The model getter and setter must not be overloaded, or the compiler could not
// deduce TGet and TSet from their addresses.
#define ZENDREL_PARAGRAPH_LENGTH(Name)                                                             \
  float TdxNativeParagraph::Name() {                                                               \
    CheckValid();                                                                                  \
    return FDocument->ModelUnitsToUnits(FInnerParagraph->Name());                                  \
  }                                                                                                \
  void TdxNativeParagraph::Set##Name(float AValue) {                                               \
    SetLength(AValue, &TdxParagraph::Name, &TdxParagraph::Set##Name, u## #Name);                   \
  }
ZENDREL_PARAGRAPH_LENGTH(LeftIndent)
ZENDREL_PARAGRAPH_LENGTH(RightIndent)
ZENDREL_PARAGRAPH_LENGTH(FirstLineIndent)
ZENDREL_PARAGRAPH_LENGTH(SpacingBefore)
ZENDREL_PARAGRAPH_LENGTH(SpacingAfter)
#undef ZENDREL_PARAGRAPH_LENGTH

#define ZENDREL_API_PARAGRAPH_VALUE(Type, Name)                                                    \
  Type TdxNativeParagraph::Name() {                                                                \
    CheckValid();                                                                                  \
    return FInnerParagraph->Name();                                                                \
  }                                                                                                \
  void TdxNativeParagraph::Set##Name(Type AValue) {                                                \
    CheckValid();                                                                                  \
    if (FInnerParagraph->Name() != AValue)                                                         \
      FInnerParagraph->Set##Name(AValue);                                                          \
  }
ZENDREL_API_PARAGRAPH_VALUES(ZENDREL_API_PARAGRAPH_VALUE)
#undef ZENDREL_API_PARAGRAPH_VALUE

TdxRichEditParagraphLineSpacing TdxNativeParagraph::LineSpacingRule() {
  CheckValid();
  return FInnerParagraph->LineSpacingType();
}

void TdxNativeParagraph::SetLineSpacingRule(TdxRichEditParagraphLineSpacing AValue) {
  CheckValid();
  if (FInnerParagraph->LineSpacingType() != AValue)
    FInnerParagraph->SetLineSpacingType(AValue);
}

// What the stored number means depends on the rule. Under Multiple, a stored 1.5 becomes 1.5 * 12
// = 18 points, then model units, then document units; under the other rules the number is taken as
// model units already.
float TdxNativeParagraph::LineSpacing() {
  CheckValid();
  float value = FInnerParagraph->LineSpacing();
  // A multiple of a 12-point line.
  if (FInnerParagraph->LineSpacingType() == TdxRichEditParagraphLineSpacing::Multiple)
    value = FDocument->PointsToModelUnitsF(value * 12.0f);
  return FDocument->ModelUnitsToUnitsF(value);
}

// The reverse of LineSpacing(), whose call here also does the validity check. Under Multiple, a
// value worth 18 points is stored as 18 / 12 = 1.5. The current rule decides the conversion, so a
// caller changing both has to set the rule first.
void TdxNativeParagraph::SetLineSpacing(float AValue) {
  if (SameLength(LineSpacing(), AValue))
    return;
  float value = FDocument->UnitsToModelUnitsF(AValue, u"LineSpacing");
  if (FInnerParagraph->LineSpacingType() == TdxRichEditParagraphLineSpacing::Multiple)
    value = FDocument->ModelUnitsToPointsF(value) / 12.0f;
  FInnerParagraph->SetLineSpacing(value);
}

// Returns the stored number without conversion, so it reads as a multiple of a line just while the
// rule is Multiple; LineSpacing() gives the same setting as a length.
float TdxNativeParagraph::LineSpacingMultiplier() {
  CheckValid();
  return FInnerParagraph->LineSpacing();
}

void TdxNativeParagraph::SetLineSpacingMultiplier(float AValue) {
  if (SameLength(LineSpacingMultiplier(), AValue))
    return;
  // The rule changes first, so that the number stored next is already read as a multiple and not
  // as model units.
  SetLineSpacingRule(TdxRichEditParagraphLineSpacing::Multiple);
  FInnerParagraph->SetLineSpacing(AValue);
}

// API style objects come from the owner document's style collection, so the result is null when
// the sub-document has no owner document.
IntfPtr<IdxRichEditParagraphStyle> TdxNativeParagraph::Style() {
  CheckValid();
  TdxNativeDocument* owner = FDocument->GetOwnerDocument();
  auto* styles =
      owner ? NativeObjectOf<TdxNativeParagraphStyleCollection>(owner->ParagraphStyles()) : nullptr;
  return styles ? styles->GetStyle(FInnerParagraph->ParagraphStyle()) : nullptr;
}

// The lookup uses the inner model style, so what counts is whether this document's model holds
// that style, not which API object wraps it. Null and a style from elsewhere both end with index
// -1 and raise; the message argument tells the two apart.
void TdxNativeParagraph::SetStyle(IdxRichEditParagraphStyle* AValue) {
  CheckValid();
  auto* style = NativeObjectOf<TdxNativeParagraphStyle>(AValue);
  // The model has no paragraph without a style: one the document does not
  // hold is refused before anything changes.
  const int32_t index =
      style ? FDocument->DocumentModel()->ParagraphStyles()->IndexOf(style->InnerStyle()) : -1;
  if (index < 0)
    RaiseInvalidArgument(u"AValue", AValue ? u"" : u"nil");
  FInnerParagraph->SetParagraphStyleIndex(index);
}

// Hands out a collection built from the paragraph's tabs. Changes to it take effect when the
// caller passes it to EndUpdateTabs. AOnlyOwnTabs chooses between the tabs set on the paragraph
// itself and what GetTabs reports.
IntfPtr<IdxRichEditTabInfoCollection> TdxNativeParagraph::BeginUpdateTabs(bool AOnlyOwnTabs) {
  CheckValid();
  std::unique_ptr<TdxTabFormattingInfo> tabs =
      AOnlyOwnTabs ? FInnerParagraph->GetOwnTabs() : FInnerParagraph->GetTabs();
  return TdxNativeProperties::CreateTabInfoCollection(FDocument, *tabs);
}

// Replaces the paragraph's own tabs with the whole collection instead of merging. A collection
// begun with AOnlyOwnTabs false therefore turns all the tabs it holds into own tabs. Null leaves
// the paragraph as it is.
void TdxNativeParagraph::EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) {
  CheckValid();
  if (!ATabs)
    return;
  std::unique_ptr<TdxTabFormattingInfo> tabs =
      TdxNativeProperties::CreateModelTabInfoCollection(FDocument, ATabs);
  FInnerParagraph->SetOwnTabs(*tabs);
}

void TdxNativeParagraph::Reset() {
  CheckValid();
  FInnerParagraph->ParagraphProperties()->ResetAllUse();
}

// ---- Collections ---------------------------------------------------------------------

IntfPtr<IdxRichEditParagraph>
TdxNativeReadOnlyParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  // This list can hold a subset, so an item's place says nothing about its model index: with
  // paragraphs 4 to 6 in it, paragraph 5 is item 1. Hence the scan comparing Index(), which raises
  // for an item the model has removed. No match gives null.
  const int32_t index = NativePosition(APos.Get())->Position().ParagraphIndex();
  for (int32_t i = 0; i < Count(); ++i)
    if (GetItem(i)->Index() == index)
      return GetItem(i);
  return nullptr;
}

IntfPtr<IdxRichEditReadOnlyParagraphCollection>
TdxNativeReadOnlyParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  // A paragraph is taken when its start lies in the range, the range's end excluded. With
  // paragraphs starting at 0, 10 and 20, the range 5 to 20 yields just the one at 10. An empty
  // range yields an empty collection.
  IntfPtr<TdxNativeReadOnlyParagraphCollection> result(new TdxNativeReadOnlyParagraphCollection());
  for (int32_t i = 0; i < Count(); ++i)
    if (ARange->Contains(GetItem(i)->Range()->Start().Get()))
      result->Add(GetItem(i).Get());
  return IntfPtr<IdxRichEditReadOnlyParagraphCollection>(result.Get());
}

IntfPtr<IdxRichEditParagraph> TdxNativeParagraphCollection::GetItem(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  return FItems[static_cast<size_t>(AIndex)];
}

// AIndex may equal Count(), which appends; GetItem and Delete refuse that index. Later items move
// up by one, as the model's paragraph indexes do on an insertion.
void TdxNativeParagraphCollection::Insert(int32_t AIndex, IdxRichEditParagraph* AItem) {
  if (AIndex < 0 || AIndex > Count())
    RaiseListIndexError(AIndex);
  FItems.emplace(FItems.begin() + AIndex, AItem);
}

// Drops the collection's reference and moves later items down by one. The object's validity flag
// is not touched here, so whoever removes a paragraph has to clear it separately for callers still
// holding the object.
void TdxNativeParagraphCollection::Delete(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Count())
    RaiseListIndexError(AIndex);
  FItems.erase(FItems.begin() + AIndex);
}

IntfPtr<IdxRichEditParagraph>
TdxNativeParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  // Uses the model's paragraph index directly as the item index, which holds as long as the list
  // is in step with the piece table. A position that belongs to no paragraph gives null.
  TdxNativeDocumentPosition* position = FDocument->CheckDocumentPosition(APos.Get());
  const int32_t index = FDocument->PieceTable()->FindParagraphIndex(
      FDocument->NormalizeLogPosition(position->LogPosition()));
  return index < 0 ? nullptr : GetItem(index);
}

IntfPtr<IdxRichEditReadOnlyParagraphCollection>
TdxNativeParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  FDocument->CheckValid();
  const TdxParagraphRange span = FDocument->CalculateParagraphsRange(ARange.Get());
  // The result holds on to the document, unlike the sub-document's own collection, so it can be
  // kept by the caller. Its items count from 0: a span of 3 to 5 fills items 0, 1 and 2.
  IntfPtr<TdxNativeParagraphCollection> result(new TdxNativeParagraphCollection(FDocument.Get()));
  for (int32_t i = span.Start; i <= span.End; ++i)
    result->Add(GetItem(i).Get());
  return IntfPtr<IdxRichEditReadOnlyParagraphCollection>(result.Get());
}

IntfPtr<IdxRichEditParagraph>
TdxNativeParagraphCollection::Insert(const IntfPtr<IdxRichEditDocumentPosition>& APos,
                                     TdxRichEditInsertOptions AInsertOptions) {
  TdxNativeSubDocument* document = FDocument.Get();
  TdxNativeDocumentPosition* position = document->CheckDocumentPosition(APos.Get());
  const int32_t logPosition = document->NormalizeLogPosition(position->LogPosition());
  TdxPieceTable* pieceTable = document->PieceTable();
  // Looked up before the insertion, which shifts the indexes behind it. If the position lies in
  // paragraph 2, the paragraph adjusted and returned below is number 3.
  const int32_t index = pieceTable->FindParagraphIndex(logPosition);
  {
    // The inner block closes the update before the item list is read below.
    TdxModelUpdateScope update(document->DocumentModel());
    pieceTable->InsertParagraph(logPosition, false);
    auto* next = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItemBase(index + 1));
    // With KeepSourceFormatting the paragraph drops numbering it has after the split; with the
    // other options it stays in the list.
    if (next->IsInList() && AInsertOptions == TdxRichEditInsertOptions::KeepSourceFormatting)
      pieceTable->RemoveNumberingFromParagraph(next);
  }
  // The sub-document has put the new paragraph's object in by now.
  return GetItem(index + 1);
}

// Inserts at the document's end with an option that leaves numbering in place, so a paragraph
// appended after a list item can carry the list on.
IntfPtr<IdxRichEditParagraph> TdxNativeParagraphCollection::Append() {
  FDocument->CheckValid();
  return Insert(FDocument->EndPosition(), TdxRichEditInsertOptions::MatchDestinationFormatting);
}

void TdxNativeParagraphCollection::AddParagraphsToList(
    const IntfPtr<IdxRichEditDocumentRange>& ARange, const IntfPtr<IdxRichEditNumberingList>& AList,
    int32_t ALevelIndex) {
  // Range, list and level are all checked before the update scope opens, so a refused call changes
  // nothing. Levels run from 0 to ListLevelCount - 1.
  TdxNativeSubDocument* document = FDocument.Get();
  document->CheckValid();
  const TdxParagraphRange span = document->CalculateParagraphsRange(ARange.Get());
  if (!AList)
    RaiseInvalidArgument(u"list", u"nil");
  if (ALevelIndex < 0 || ALevelIndex >= ListLevelCount)
    RaiseInvalidArgumentInt(u"levelIndex", ALevelIndex);
  // The model wants a list index, so the object is looked up in the owner document's lists.
  // Without an owner document the index stays -1 and the call raises as for an unknown list.
  TdxNativeDocument* owner = document->GetOwnerDocument();
  const int32_t listIndex = owner ? owner->NativeNumberingLists()->IndexOf(AList) : -1;
  if (listIndex < 0)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionNumberingListNotInListCollection));
  TdxModelUpdateScope update(document->DocumentModel());
  TdxPieceTable* pieceTable = document->PieceTable();
  // Both ends of the span are included. Old numbering goes first, so a paragraph moving from one
  // list to another does not keep it while the new one is applied.
  for (int32_t i = span.Start; i <= span.End; ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItemBase(i));
    if (paragraph->IsInList())
      pieceTable->RemoveNumberingFromParagraph(paragraph);
    pieceTable->AddNumberingListToParagraph(paragraph, listIndex, ALevelIndex);
  }
}

// Works through the paragraph's range, so a deleted paragraph raises in Range() before anything is
// edited.
void TdxNativeParagraphCollection::AddParagraphToList(
    const IntfPtr<IdxRichEditParagraph>& AParagraph, const IntfPtr<IdxRichEditNumberingList>& AList,
    int32_t ALevelIndex) {
  if (!AParagraph)
    RaiseInvalidArgument(u"paragraph", u"nil");
  AddParagraphsToList(AParagraph->Range(), AList, ALevelIndex);
}

// Turns the number into a list object and hands over to the overload above. Valid numbers run from
// 0 to the list count minus 1; a missing owner document is reported as a bad number too.
void TdxNativeParagraphCollection::AddParagraphToList(
    const IntfPtr<IdxRichEditParagraph>& AParagraph, int32_t ANumberingListIndex,
    int32_t ALevelIndex) {
  FDocument->CheckValid();
  TdxNativeDocument* owner = FDocument->GetOwnerDocument();
  if (ANumberingListIndex < 0 || !owner ||
      ANumberingListIndex >= owner->NativeNumberingLists()->Count())
    RaiseInvalidArgumentInt(u"numberingListIndex", ANumberingListIndex);
  AddParagraphToList(AParagraph, owner->NumberingLists()->GetItem(ANumberingListIndex),
                     ALevelIndex);
}

// Paragraphs of the span that are in no list are passed over, so a range mixing numbered and plain
// text is accepted.
void TdxNativeParagraphCollection::RemoveNumberingFromParagraphs(
    const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  TdxNativeSubDocument* document = FDocument.Get();
  document->CheckValid();
  const TdxParagraphRange span = document->CalculateParagraphsRange(ARange.Get());
  TdxModelUpdateScope update(document->DocumentModel());
  TdxPieceTable* pieceTable = document->PieceTable();
  for (int32_t i = span.Start; i <= span.End; ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItemBase(i));
    if (paragraph->IsInList())
      pieceTable->RemoveNumberingFromParagraph(paragraph);
  }
}

void TdxNativeParagraphCollection::RemoveNumberingFromParagraph(
    const IntfPtr<IdxRichEditParagraph>& AParagraph) {
  if (!AParagraph)
    RaiseInvalidArgument(u"paragraph", u"nil");
  RemoveNumberingFromParagraphs(AParagraph->Range());
}

} // namespace zendrel
