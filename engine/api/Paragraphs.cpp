#include "engine/api/Paragraphs.h"

#include <cmath>

#include "engine/api/ApiObject.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// A NaN on either side counts as a change.
bool SameLength(float ALeft, float ARight) {
  return !std::isnan(ALeft) && !std::isnan(ARight) && ALeft == ARight;
}

} // namespace

TdxNativeParagraph::TdxNativeParagraph(TdxNativeSubDocument* ADocument, TdxParagraph* AParagraph)
    : FDocument(ADocument), FInnerParagraph(AParagraph) {}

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

void TdxNativeParagraph::SetListIndex(int32_t AValue) {
  CheckValid();
  if (AValue < 0)
    RaiseInvalidArgument(u"ListIndex", IntToStr(AValue));
  TdxModelUpdateScope update(FDocument->DocumentModel());
  if (FInnerParagraph->IsInList())
    FDocument->PieceTable()->RemoveNumberingFromParagraph(FInnerParagraph);
  FInnerParagraph->SetNumberingListIndex(AValue);
}

int32_t TdxNativeParagraph::ListLevel() {
  CheckValid();
  return FInnerParagraph->GetListLevelIndex();
}

void TdxNativeParagraph::SetListLevel(int32_t AValue) {
  CheckValid();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  FDocument->PieceTable()->ApplyListLevelIndexToParagraph(FInnerParagraph, AValue);
}

template <class TGet, class TSet>
void TdxNativeParagraph::SetLength(float AValue, TGet AGet, TSet ASet, StringView AName) {
  CheckValid();
  if (SameLength(FDocument->ModelUnitsToUnits((FInnerParagraph->*AGet)()), AValue))
    return;
  (FInnerParagraph->*ASet)(FDocument->UnitsToModelUnits(AValue, AName));
}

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

float TdxNativeParagraph::LineSpacing() {
  CheckValid();
  float value = FInnerParagraph->LineSpacing();
  // A multiple of a 12-point line.
  if (FInnerParagraph->LineSpacingType() == TdxRichEditParagraphLineSpacing::Multiple)
    value = FDocument->PointsToModelUnitsF(value * 12.0f);
  return FDocument->ModelUnitsToUnitsF(value);
}

void TdxNativeParagraph::SetLineSpacing(float AValue) {
  if (SameLength(LineSpacing(), AValue))
    return;
  float value = FDocument->UnitsToModelUnitsF(AValue, u"LineSpacing");
  if (FInnerParagraph->LineSpacingType() == TdxRichEditParagraphLineSpacing::Multiple)
    value = FDocument->ModelUnitsToPointsF(value) / 12.0f;
  FInnerParagraph->SetLineSpacing(value);
}

float TdxNativeParagraph::LineSpacingMultiplier() {
  CheckValid();
  return FInnerParagraph->LineSpacing();
}

void TdxNativeParagraph::SetLineSpacingMultiplier(float AValue) {
  if (SameLength(LineSpacingMultiplier(), AValue))
    return;
  SetLineSpacingRule(TdxRichEditParagraphLineSpacing::Multiple);
  FInnerParagraph->SetLineSpacing(AValue);
}

// ---- Collections ---------------------------------------------------------------------

IntfPtr<IdxRichEditParagraph>
TdxNativeReadOnlyParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  const int32_t index = NativePosition(APos.Get())->Position().ParagraphIndex();
  for (int32_t i = 0; i < Count(); ++i)
    if (GetItem(i)->Index() == index)
      return GetItem(i);
  return nullptr;
}

IntfPtr<IdxRichEditReadOnlyParagraphCollection>
TdxNativeReadOnlyParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  IntfPtr<TdxNativeReadOnlyParagraphCollection> result(new TdxNativeReadOnlyParagraphCollection());
  for (int32_t i = 0; i < Count(); ++i)
    if (ARange->Contains(GetItem(i)->Range()->Start().Get()))
      result->Add(GetItem(i).Get());
  return IntfPtr<IdxRichEditReadOnlyParagraphCollection>(result.Get());
}

IntfPtr<IdxRichEditParagraph>
TdxNativeParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentPosition>& APos) {
  TdxNativeDocumentPosition* position = FDocument->CheckDocumentPosition(APos.Get());
  const int32_t index = FDocument->PieceTable()->FindParagraphIndex(
      FDocument->NormalizeLogPosition(position->LogPosition()));
  return index < 0 ? nullptr : GetItem(index);
}

IntfPtr<IdxRichEditReadOnlyParagraphCollection>
TdxNativeParagraphCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  FDocument->CheckValid();
  const TdxParagraphRange span = FDocument->CalculateParagraphsRange(ARange.Get());
  IntfPtr<TdxNativeParagraphCollection> result(new TdxNativeParagraphCollection(FDocument));
  for (int32_t i = span.Start; i <= span.End; ++i)
    result->Add(GetItem(i).Get());
  return IntfPtr<IdxRichEditReadOnlyParagraphCollection>(result.Get());
}

} // namespace zendrel
