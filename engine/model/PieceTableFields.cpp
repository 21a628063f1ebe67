// The field and hyperlink operations of the simple piece table.
#include "engine/model/SimplePieceTable.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldHistoryItems.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/FieldRanges.h"
#include "engine/model/PieceTableCommands.h"
#include "engine/model/RunCharacterStyleModifier.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"
#include "platform/core/BinarySearch.h"
#include "platform/core/StringUtils.h"
#include "platform/core/UpdateScope.h"

namespace zendrel {

namespace {

// The name of the character style hyperlinks show in.
constexpr StringView HyperlinkStyleName = u"Hyperlink";

// Closes the model's batch update however the edit inside ends.
using TdxFieldsModelUpdateScope = UpdateScope<TdxCustomDocumentModel>;

// Restores a field's view flag however the replacement ends.
class TdxCodeViewScope {
public:
  TdxCodeViewScope(TdxField* AField, bool AIsCodeView)
      : FField(AField), FSaved(AField->IsCodeView()) {
    FField->SetIsCodeView(AIsCodeView);
  }
  TdxCodeViewScope(const TdxCodeViewScope&) = delete;
  TdxCodeViewScope& operator=(const TdxCodeViewScope&) = delete;
  ~TdxCodeViewScope() { FField->SetIsCodeView(FSaved); }

private:
  TdxField* FField;
  bool FSaved;
};

bool AcceptAll(const TdxField*) {
  return true;
}

} // namespace

// ---- Creating and removing fields -------------------------------------------

bool FieldSpansCells(const TdxSimplePieceTable& APieceTable, int32_t AStart, int32_t AEnd) {
  const TdxSimpleParagraphCollection* paragraphs = APieceTable.Paragraphs();
  return paragraphs->GetItem(APieceTable.FindParagraphIndex(AStart))->GetCellCore() !=
         paragraphs->GetItem(APieceTable.FindParagraphIndex(AEnd))->GetCellCore();
}

void TdxSimplePieceTable::CheckField(const TdxField* AField) const {
  if (!AField || AField->PieceTable() != this || AField->Index() < 0 ||
      AField->Index() >= FFields->Count() || FFields->GetItem(AField->Index()) != AField)
    RaiseInvalidArgumentObject(u"AField", AField);
}

TdxField* TdxSimplePieceTable::CreateField(int32_t ALogPosition, int32_t ALength,
                                           bool AForceVisible) {
  const int32_t documentEnd = DocumentEndLogPosition();
  if (ALogPosition < 0 || ALogPosition > documentEnd)
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
  if (ALength < 0)
    RaiseInvalidArgumentInt(u"length", ALength);
  const int32_t end = int32_t(std::min<int64_t>(int64_t(ALogPosition) + ALength, documentEnd));
  if (OverlapsFieldPartly(ALogPosition, end, end) || FieldSpansCells(*this, ALogPosition, end))
    RaiseInvalidArgumentInt(u"length", ALength);
  TdxPieceTableCreateFieldCommand command(this, ALogPosition, ALength, AForceVisible);
  command.Execute();
  return command.InsertedField();
}

TdxField* TdxSimplePieceTable::CreateFieldWithResult(int32_t AStartCode, int32_t AEndCode,
                                                     int32_t AResultLength, bool AForceVisible) {
  const int32_t documentEnd = DocumentEndLogPosition();
  if (AStartCode < 0 || AStartCode > documentEnd)
    RaiseInvalidArgumentInt(u"startCode", AStartCode);
  if (AEndCode < AStartCode || AEndCode > documentEnd)
    RaiseInvalidArgumentInt(u"endCode", AEndCode);
  if (AResultLength < 0)
    RaiseInvalidArgumentInt(u"resultLength", AResultLength);
  if (OverlapsFieldPartly(AStartCode, AEndCode, AEndCode))
    RaiseInvalidArgumentInt(u"endCode", AEndCode);
  // The end of the result before the marks go in.
  const int32_t end = int32_t(std::min<int64_t>(int64_t(AEndCode) + AResultLength, documentEnd));
  if (OverlapsFieldPartly(AStartCode, AEndCode, end) || FieldSpansCells(*this, AStartCode, end))
    RaiseInvalidArgumentInt(u"resultLength", AResultLength);
  TdxPieceTableCreateFieldWithResultCommand command(this, AStartCode, AEndCode, AResultLength,
                                                    AForceVisible);
  command.Execute();
  return command.InsertedField();
}

namespace {

// The first run starting at or after the position. Run starts grow with the
// run index, so a run starts before the position exactly when its index is
// below this: a field's marks compare by index, without working out where
// each mark sits (a walk over its paragraph's runs, which in a long
// paragraph of many fields made every creation quadratic).
int32_t FirstRunStartingAtOrAfter(const TdxSimplePieceTable& APieceTable, int32_t ALogPosition) {
  const TdxSimpleParagraphCollection* paragraphs = APieceTable.Paragraphs();
  const TdxParagraphBase* paragraph =
      paragraphs->GetItem(APieceTable.FindParagraphIndex(ALogPosition));
  int32_t runIndex = -1;
  const int32_t start = APieceTable.FindRunStartLogPosition(paragraph, ALogPosition, runIndex);
  if (runIndex < 0)
    return APieceTable.Runs()->Count();
  if (start < ALogPosition)
    return runIndex + 1;
  // Empty runs just before start there too.
  while (runIndex > paragraph->FirstRunIndex() &&
         (*APieceTable.Runs())[runIndex - 1]->Length() == 0)
    --runIndex;
  return runIndex;
}

} // namespace

bool TdxSimplePieceTable::OverlapsFieldPartly(int32_t AStart, int32_t AResultStart,
                                              int32_t AEnd) const {
  // Each bound as the first run starting at or after it: "mark < bound"
  // becomes "mark's run < the bound's run".
  const int32_t start = FirstRunStartingAtOrAfter(*this, AStart);
  const int32_t resultStart =
      AResultStart == AStart ? start : FirstRunStartingAtOrAfter(*this, AResultStart);
  const int32_t end = AEnd == AResultStart ? resultStart : FirstRunStartingAtOrAfter(*this, AEnd);
  // Fields ending before AStart lie beside the range. The collection is in
  // the order of the fields' ends, so the walk starts at the first field
  // ending at or after AStart and stops at the first outermost field starting
  // at or after AEnd: every later field starts after that one ends.
  const int32_t from = ~BinarySearchIndex(FFields->Count(), [&](int32_t AIndex) {
    return FFields->GetItem(AIndex)->LastRunIndex() < start ? -1 : 1;
  });
  for (int32_t i = from; i < FFields->Count(); ++i) {
    const TdxField* field = FFields->GetItem(i);
    const int32_t first = field->FirstRunIndex();
    if (!field->Parent() && first >= end)
      break;
    const int32_t codeEnd = field->Code().End();
    const int32_t last = field->LastRunIndex();
    const bool disjoint = first >= end || last < start;
    const bool inCode = first < start && codeEnd >= end;
    const bool inResult = codeEnd < start && last >= end;
    // Around the field, its marks must stay on one side of the new code end.
    const bool around =
        first >= start && last < end && (last < resultStart || first >= resultStart);
    if (!disjoint && !inCode && !inResult && !around)
      return true;
  }
  return false;
}

void TdxSimplePieceTable::RemoveField(TdxField* AField) {
  CheckField(AField);
  TdxHistoryTransaction transaction(DocumentModel()->History());
  // The info goes first, so that the re-keying of the later fields finds
  // the removed field's index unmapped.
  if (IsHyperlinkField(AField))
    RemoveHyperlinkInfo(AField->Index());
  auto item = std::make_unique<TdxRemoveFieldHistoryItem>(this);
  item->SetRemovedFieldIndex(AField->Index());
  AddAndExecute(DocumentModel()->History(), std::move(item));
}

void TdxSimplePieceTable::DeleteFieldWithoutResult(TdxField* AField) {
  CheckField(AField);
  TdxPieceTableDeleteFieldWithoutResultCommand command(this, AField);
  command.Execute();
}

// ---- Finding fields ---------------------------------------------------------

int32_t TdxSimplePieceTable::FindFieldIndexByRunIndexCore(int32_t ARunIndex) const {
  int32_t low = 0;
  int32_t high = FFields->Count() - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t last = FFields->GetItem(middle)->LastRunIndex();
    if (last == ARunIndex)
      return middle;
    if (last < ARunIndex)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return low < FFields->Count() ? low : ~low;
}

int32_t TdxSimplePieceTable::FirstFieldEndingFrom(int32_t ARunIndex) const {
  int32_t result = FindFieldIndexByRunIndexCore(ARunIndex);
  if (result < 0)
    return FFields->Count();
  while (result > 0 && FFields->GetItem(result - 1)->LastRunIndex() >= ARunIndex)
    --result; // fields sharing an end while an edit is under way
  return result;
}

int32_t TdxSimplePieceTable::FindFieldIndexByRunIndex(
    int32_t ARunIndex, const std::function<bool(const TdxField*)>& APredicate) const {
  const int32_t index = FindFieldIndexByRunIndexCore(ARunIndex);
  if (index < 0)
    return index;
  for (const TdxField* field = FFields->GetItem(index); field; field = field->Parent())
    if (ARunIndex >= field->FirstRunIndex() && APredicate(field))
      return field->Index();
  return ~index;
}

int32_t TdxSimplePieceTable::FindFieldIndexByRunIndex(int32_t ARunIndex) const {
  return FindFieldIndexByRunIndex(ARunIndex, AcceptAll);
}

// The visible-text filters ask this of every run they look at: the walk
// out of the nested fields is written here without a predicate to call.
TdxField* TdxSimplePieceTable::FindFieldByRunIndex(int32_t ARunIndex) const {
  const int32_t index = FindFieldIndexByRunIndexCore(ARunIndex);
  if (index < 0)
    return nullptr;
  for (TdxField* field = FFields->GetItem(index); field; field = field->Parent())
    if (ARunIndex >= field->FirstRunIndex())
      return FFields->GetItem(field->Index());
  return nullptr;
}

int32_t TdxSimplePieceTable::GetInsertIndex(const TdxField* AField) const {
  // The fields ending before AField starts neither start after it nor
  // enclose it.
  for (int32_t i = FirstFieldEndingFrom(AField->FirstRunIndex()); i < FFields->Count(); ++i) {
    const TdxField* field = FFields->GetItem(i);
    if (field->FirstRunIndex() >= AField->FirstRunIndex())
      return ~i;
    if (AField->LastRunIndex() < field->LastRunIndex())
      return i;
  }
  return ~FFields->Count();
}

std::vector<int32_t> TdxSimplePieceTable::GetChildFieldIndexes(const TdxField* AField) const {
  std::vector<int32_t> result;
  for (int32_t i = FirstFieldEndingFrom(AField->FirstRunIndex()); i < FFields->Count(); ++i) {
    const TdxField* field = FFields->GetItem(i);
    if (field->FirstRunIndex() <= AField->FirstRunIndex())
      continue;
    if (field->LastRunIndex() >= AField->LastRunIndex())
      break;
    result.push_back(i);
  }
  return result;
}

std::unique_ptr<TdxRunInfo> TdxSimplePieceTable::GetFieldRunInfo(const TdxField* AField) {
  auto result = std::make_unique<TdxRunInfo>(this);
  result->Start() = TdxDocumentModelPosition::FromRunStart(this, AField->Code().Start());
  result->End() = TdxDocumentModelPosition::FromRunStart(this, AField->Result().End());
  return result;
}

std::unique_ptr<TdxRunInfo> TdxSimplePieceTable::GetFieldResultRunInfo(const TdxField* AField) {
  auto result = std::make_unique<TdxRunInfo>(this);
  result->Start() = TdxDocumentModelPosition::FromRunStart(this, AField->Result().Start());
  // The last character of the run before the result end mark: for an empty
  // result the code end mark, in front of Start.
  const int32_t lastRun = AField->Result().End() - 1;
  TdxDocumentModelPosition end = TdxDocumentModelPosition::FromRunStart(this, lastRun);
  end.SetLogPosition(end.LogPosition() + Runs()->GetItem(lastRun)->Length() - 1);
  result->End() = end;
  return result;
}

// ---- Views and locking ------------------------------------------------------

void TdxSimplePieceTable::ToggleFieldCodes(TdxField* AField) {
  CheckField(AField);
  TdxFieldsModelUpdateScope update(DocumentModel());
  auto item = std::make_unique<TdxToggleFieldCodesHistoryItem>(this);
  item->SetFieldIndex(FFields->IndexOf(AField));
  TdxToggleFieldCodesHistoryItem* added = item.get();
  DocumentModel()->History()->Add(std::move(item));
  added->Redo();
}

void TdxSimplePieceTable::ToggleAllFieldCodes(bool AShowCodes) {
  TdxFieldsModelUpdateScope update(DocumentModel());
  for (int32_t i = 0; i < FFields->Count(); ++i)
    if (FFields->GetItem(i)->IsCodeView() != AShowCodes)
      ToggleFieldCodes(FFields->GetItem(i));
}

void TdxSimplePieceTable::ToggleFieldLocked(TdxField* AField) {
  CheckField(AField);
  TdxFieldsModelUpdateScope update(DocumentModel());
  auto item = std::make_unique<TdxToggleFieldLockedHistoryItem>(this);
  item->SetFieldIndex(FFields->IndexOf(AField));
  TdxToggleFieldLockedHistoryItem* added = item.get();
  DocumentModel()->History()->Add(std::move(item));
  added->Redo();
}

// ---- Replacing text of a field ----------------------------------------------

void TdxSimplePieceTable::ReplaceFieldCode(TdxField* AField, const String& AText) {
  CheckField(AField);
  TdxCodeViewScope view(AField, true);
  const int32_t start =
      TdxDocumentModelPosition::FromRunEnd(this, AField->Code().Start()).LogPosition();
  const int32_t end =
      TdxDocumentModelPosition::FromRunStart(this, AField->Code().End()).LogPosition();
  ReplaceText(start, end - start, AText);
}

void TdxSimplePieceTable::ReplaceFieldResult(TdxField* AField, const String& AText) {
  CheckField(AField);
  TdxCodeViewScope view(AField, false);
  const int32_t start =
      TdxDocumentModelPosition::FromRunStart(this, AField->Result().Start()).LogPosition();
  const int32_t end =
      TdxDocumentModelPosition::FromRunStart(this, AField->Result().End()).LogPosition();
  ReplaceText(start, end - start, AText);
}

// ---- Hyperlinks -------------------------------------------------------------

bool TdxSimplePieceTable::IsHyperlinkField(const TdxField* AField) const {
  return AField && FHyperlinkInfos->IsHyperlink(AField->Index());
}

const TdxHyperlinkInfo* TdxSimplePieceTable::GetHyperlinkInfo(const TdxField* AField) const {
  TdxHyperlinkInfo* result = nullptr;
  if (AField && FHyperlinkInfos->TryGetHyperlinkInfo(AField->Index(), result) && result)
    return result;
  return &TdxHyperlinkInfo::Empty();
}

TdxField* TdxSimplePieceTable::GetHyperlinkField(int32_t ARunIndex) const {
  TdxField* field = FindFieldByRunIndex(ARunIndex);
  return field && IsHyperlinkField(field) ? field : nullptr;
}

std::vector<TdxField*> TdxSimplePieceTable::GetHyperlinkFields(int32_t AStart, int32_t AEnd) const {
  // The fields from the first that ends at or after AStart on are the ones
  // that do not end before the range; of them, those starting at or before
  // AEnd touch it. Hyperlinks nested in one that holds AStart come before
  // it, so the walk starts there and not at the innermost hyperlink.
  std::vector<TdxField*> result;
  int32_t first = FindFieldIndexByRunIndexCore(AStart);
  if (first < 0)
    first = ~first;
  for (int32_t i = first; i < FFields->Count(); ++i) {
    TdxField* field = FFields->GetItem(i);
    if (field->FirstRunIndex() <= AEnd) {
      if (IsHyperlinkField(field))
        result.push_back(field);
    } else if (!field->Parent())
      // A later field that reached back to AEnd would hold this one.
      break;
  }
  return result;
}

TdxHyperlinkInfo*
TdxSimplePieceTable::InsertHyperlinkInfo(int32_t AFieldIndex,
                                         std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  if (!AInfo)
    RaiseArgumentNil(u"AInfo");
  auto item = std::make_unique<TdxInsertHyperlinkInfoHistoryItem>(this);
  item->SetFieldIndex(AFieldIndex);
  item->SetHyperlinkInfo(std::move(AInfo));
  TdxInsertHyperlinkInfoHistoryItem* added = item.get();
  DocumentModel()->History()->Add(std::move(item));
  added->Redo();
  return FHyperlinkInfos->GetItem(AFieldIndex);
}

void TdxSimplePieceTable::RemoveHyperlinkInfo(int32_t AFieldIndex) {
  auto item = std::make_unique<TdxDeleteHyperlinkInfoHistoryItem>(this);
  item->SetFieldIndex(AFieldIndex);
  TdxDeleteHyperlinkInfoHistoryItem* added = item.get();
  DocumentModel()->History()->Add(std::move(item));
  added->Redo();
}

void TdxSimplePieceTable::ReplaceHyperlinkInfo(int32_t AFieldIndex,
                                               std::unique_ptr<TdxHyperlinkInfo> ANewInfo) {
  if (!ANewInfo)
    RaiseArgumentNil(u"ANewInfo");
  auto item = std::make_unique<TdxReplaceHyperlinkInfoHistoryItem>(this);
  item->SetFieldIndex(AFieldIndex);
  item->SetNewInfo(std::move(ANewInfo));
  AddAndExecute(DocumentModel()->History(), std::move(item));
}

TdxField* TdxSimplePieceTable::CreateHyperlinkField(int32_t AStart, int32_t ALength,
                                                    std::unique_ptr<TdxHyperlinkInfo> AInfo,
                                                    bool AForceVisible) {
  if (!AInfo)
    RaiseArgumentNil(u"AInfo");
  if (AStart < 0 || AStart > DocumentEndLogPosition())
    RaiseInvalidArgumentInt(u"logPosition", AStart);
  if (ALength < 0)
    RaiseInvalidArgumentInt(u"length", ALength);
  // The instruction goes in at AStart, so the code cannot cut a field; the
  // result is checked before any text goes in.
  const int32_t resultEnd =
      int32_t(std::min<int64_t>(int64_t(AStart) + ALength, DocumentEndLogPosition()));
  if (OverlapsFieldPartly(AStart, AStart, resultEnd) || FieldSpansCells(*this, AStart, resultEnd))
    RaiseInvalidArgumentInt(u"length", ALength);
  const String instruction = TdxHyperlinkInstructionBuilder(AInfo.get()).GetFieldInstruction();
  TdxFieldsModelUpdateScope update(DocumentModel());
  TdxHistoryTransaction transaction(DocumentModel()->History());
  InsertText(AStart, instruction, AForceVisible);
  TdxField* field =
      CreateFieldWithResult(AStart, AStart + int32_t(instruction.size()), ALength, AForceVisible);
  InsertHyperlinkInfo(field->Index(), std::move(AInfo));
  return field;
}

void TdxSimplePieceTable::CreateHyperlink(int32_t APosition, int32_t ALength,
                                          std::unique_ptr<TdxHyperlinkInfo> AInfo,
                                          bool AForceVisible) {
  TdxFieldsModelUpdateScope update(DocumentModel());
  TdxField* field = CreateHyperlinkField(APosition, ALength, std::move(AInfo), AForceVisible);
  ApplyHyperlinkStyle(field, true);
  ToggleFieldCodes(field);
}

void TdxSimplePieceTable::DeleteHyperlink(TdxField* AField) {
  if (!IsHyperlinkField(AField) || AField->PieceTable() != this)
    RaiseInvalidArgumentObject(u"AField", AField);
  TdxFieldsModelUpdateScope update(DocumentModel());
  {
    std::unique_ptr<TdxMergedCharacterProperties> source =
        Runs()->GetItem(AField->Code().Start())->GetMergedCharacterProperties();
    std::unique_ptr<TdxRunInfo> resultInfo = GetFieldResultRunInfo(AField);
    ApplyEmptyStyle(*source, *resultInfo);
  }
  DeleteFieldWithoutResult(AField);
}

void TdxSimplePieceTable::ModifyHyperlinkCode(TdxField* AField,
                                              std::unique_ptr<TdxHyperlinkInfo> AInfo) {
  CheckField(AField);
  TdxFieldsModelUpdateScope update(DocumentModel());
  TdxHistoryTransaction transaction(DocumentModel()->History());
  ReplaceHyperlinkInfo(AField->Index(), std::move(AInfo));
  UpdateHyperlinkFieldCode(AField);
}

void TdxSimplePieceTable::UpdateHyperlinkFieldCode(TdxField* AField) {
  CheckField(AField);
  const String instruction =
      TdxHyperlinkInstructionBuilder(GetHyperlinkInfo(AField)).GetFieldInstruction();
  ReplaceFieldCode(AField, instruction);
}

void TdxSimplePieceTable::ModifyHyperlinkResult(TdxField* AField, const String& AResult) {
  CheckField(AField);
  TdxFieldsModelUpdateScope update(DocumentModel());
  TdxHistoryTransaction transaction(DocumentModel()->History());
  ReplaceFieldResult(AField, AResult);
  if (AResult.empty())
    return;
  const int32_t start =
      TdxDocumentModelPosition::FromRunStart(this, AField->Result().Start()).LogPosition();
  std::unique_ptr<TdxRunInfo> runInfo = FindRunInfo(start, int32_t(AResult.size()));
  ApplyHyperlinkStyle(runInfo.get(), true);
}

void TdxSimplePieceTable::ApplyHyperlinkStyle(const TdxRunInfo* ARunInfo,
                                              bool AApplyDefaultHyperlinkStyle) {
  if (!ARunInfo)
    RaiseInvalidArgumentObject(u"runInfo", nullptr);
  const int32_t style =
      DocumentModel()->CharacterStyles()->GetStyleIndexByName(String(HyperlinkStyleName));
  if (style < 0)
    return;
  std::unique_ptr<TdxRunCharacterStyleModifier> modifier =
      TdxRunCharacterStyleModifier::CreateRunCharacterStyleKeepOldStyleProperties(
          style, AApplyDefaultHyperlinkStyle);
  ModifyRuns(*ARunInfo, modifier.get());
}

void TdxSimplePieceTable::ApplyHyperlinkStyle(TdxField* AHyperlink,
                                              bool AApplyDefaultHyperlinkStyle) {
  CheckField(AHyperlink);
  if (AHyperlink->Result().Start() == AHyperlink->Result().End())
    return;
  std::unique_ptr<TdxRunInfo> runInfo = GetFieldResultRunInfo(AHyperlink);
  ApplyHyperlinkStyle(runInfo.get(), AApplyDefaultHyperlinkStyle);
}

void TdxSimplePieceTable::ApplyEmptyStyle(const TdxMergedCharacterProperties& ASource,
                                          const TdxRunInfo& ARunInfo) {
  const int32_t style =
      DocumentModel()->CharacterStyles()->GetStyleIndexByName(String(HyperlinkStyleName));
  if (ARunInfo.Start().RunIndex() < 0 || ARunInfo.End().RunIndex() < ARunInfo.Start().RunIndex())
    return;
  TdxHistoryTransaction transaction(DocumentModel()->History());
  std::unique_ptr<TdxRunCharacterStyleModifier> modifier =
      TdxRunCharacterStyleModifier::CreateReplaceRunCharacterStyleProperties(style, &ASource);
  ModifyRuns(ARunInfo, modifier.get());
  TryJoinRuns(ARunInfo);
}

} // namespace zendrel
