#include "formats/ImportFieldHelper.h"

#include <algorithm>
#include <exception>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "formats/ImportInfos.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

void TdxImportFieldHelper::ProcessFieldBegin(TdxImportFieldInfo& AFieldInfo,
                                             TdxInputPosition& APosition) {
  AFieldInfo.FCodeStartIndex = FPieceTable->InsertFieldCodeStartRunCore(APosition);
}

void TdxImportFieldHelper::ProcessFieldSeparator(TdxImportFieldInfo& AFieldInfo,
                                                 TdxInputPosition& APosition) {
  AFieldInfo.FCodeEndIndex = FPieceTable->InsertFieldCodeEndRunCore(APosition);
}

TdxField* TdxImportFieldHelper::ProcessFieldEnd(TdxImportFieldInfo& AFieldInfo,
                                                TdxInputPosition& APosition) {
  if (AFieldInfo.FCodeStartIndex >= AFieldInfo.FCodeEndIndex)
    AFieldInfo.FCodeEndIndex = FPieceTable->InsertFieldCodeEndRunCore(APosition);
  AFieldInfo.FResultEndIndex = FPieceTable->InsertFieldResultEndRunCore(APosition);
  std::unique_ptr<TdxField> field = AFieldInfo.TakeField();
  if (!field)
    return AFieldInfo.Field();
  field->SetDisableUpdate(AFieldInfo.FDisableUpdate);
  field->SetHideByParent(AFieldInfo.FHideByParent);
  field->SetLocked(AFieldInfo.FLocked);
  field->Code().SetInterval(AFieldInfo.FCodeStartIndex, AFieldInfo.FCodeEndIndex);
  field->Result().SetInterval(AFieldInfo.FCodeEndIndex + 1, AFieldInfo.FResultEndIndex);
  // The field ends after every field read so far: those ending inside it
  // without a parent are nested in it (the piece table finds the fields
  // holding a run through the parents).
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  for (int32_t i = FPieceTable->FirstFieldEndingFrom(AFieldInfo.FCodeStartIndex);
       i < fields->Count(); ++i)
    if (!fields->GetItem(i)->Parent())
      fields->GetItem(i)->SetParent(field.get());
  field->SetIndex(fields->Count());
  TdxField* added = fields->Add(std::move(field));
  AFieldInfo.SetField(added);
  return added;
}

void TdxImportFieldHelper::InsertHyperlinkInstruction(const TdxHyperlinkInfo& AInfo,
                                                      TdxInputPosition& APosition) {
  const TdxHyperlinkInstructionBuilder builder(&AInfo);
  FPieceTable->InsertTextCore(APosition, builder.GetFieldInstruction(), false);
}

bool TdxCutFields::Drop(TdxDocumentModel& AModel) {
  // A read that failed ends its content on the way out: no one keeps that
  // model, and its fields may not be whole.
  if (FFields.empty() || std::uncaught_exceptions() > 0)
    return false;
  // Out of set-content mode, as for the fields' updates, so that the
  // intervals move with the text.
  AModel.BeginFieldsUpdate();
  ScopeClose endUpdate([&AModel] { AModel.EndFieldsUpdate(); });
  bool dropped = false;
  // Only the fields still in the document: the last first, so that the
  // earlier ones keep their indexes. A dropped field takes along only the
  // fields of its code, which were complete before its result began.
  for (TdxCustomPieceTable* custom : AModel.GetPieceTables(true)) {
    auto pieceTable = static_cast<TdxPieceTable*>(custom);
    TdxFieldCollectionBase* fields = pieceTable->Fields();
    for (int32_t i = fields->Count() - 1; i >= 0; --i)
      if (FFields.count(fields->GetItem(i)) != 0) {
        // The fields of its code go with it, all before it in the list: the
        // next one to look at moves down by as many.
        const int32_t before = fields->Count();
        pieceTable->DeleteFieldWithoutResult(fields->GetItem(i));
        i = std::min(i - (before - fields->Count() - 1), fields->Count());
        dropped = true;
      }
  }
  FFields.clear();
  return dropped;
}

String RemoveControlCharacters(StringView AText) {
  String result;
  result.reserve(AText.size());
  for (Char c : AText)
    if (c >= 0x20)
      result.push_back(c);
  return result;
}

} // namespace zendrel
