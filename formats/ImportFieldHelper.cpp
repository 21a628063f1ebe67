#include "formats/ImportFieldHelper.h"

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "formats/ImportInfos.h"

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

String RemoveControlCharacters(StringView AText) {
  String result;
  result.reserve(AText.size());
  for (Char c : AText)
    if (c >= 0x20)
      result.push_back(c);
  return result;
}

} // namespace zendrel
