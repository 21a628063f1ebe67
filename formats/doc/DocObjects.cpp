#include "formats/doc/DocObjects.h"

#include "engine/fields/Field.h"
#include "formats/ImportFieldHelper.h"
#include "formats/ImportInfos.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocPropertyContainer.h"

namespace zendrel {

namespace {

// Bit 4 of the field properties byte of a field end.
constexpr uint8_t LockedFieldBit = 0x10;

} // namespace

TdxDocFieldSeparator::TdxDocFieldSeparator(const TdxDocObjectInfo& AInfo,
                                           TdxDocPropertyContainer* APropertyContainer)
    : TdxDocObjectBase(AInfo, APropertyContainer) {
  if (APropertyContainer && APropertyContainer->CharacterInfo)
    OleObject = APropertyContainer->CharacterInfo->EmbeddedObject ||
                APropertyContainer->CharacterInfo->Ole2Object;
}

TdxDocHyperlinkFieldData::TdxDocHyperlinkFieldData(
    const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer,
    std::unique_ptr<TdxDocHyperlinkInfo> AHyperlinkInfo)
    : TdxDocObjectBase(AInfo, APropertyContainer), FHyperlinkInfo(std::move(AHyperlinkInfo)) {}

TdxDocHyperlinkFieldData::~TdxDocHyperlinkFieldData() = default;

TdxExpectedDocObject::TdxExpectedDocObject(const TdxDocObjectInfo& AInfo,
                                           TdxDocPropertyContainer* APropertyContainer,
                                           TdxDocObjectType AExpectedType,
                                           TdxDocObjectType AActualType)
    : TdxDocObjectBase(AInfo, APropertyContainer), FType(AExpectedType), FActualType(AActualType),
      FText(AInfo.Text) {}

std::unique_ptr<IdxDocObject>
TdxDocObjectFactory::CreateDocObject(TdxDocObjectType AType, const TdxDocObjectInfo& AInfo,
                                     TdxDocPropertyContainer* APropertyContainer) {
  using T = TdxDocObjectType;
  switch (AType) {
  case T::InlineImage:
    return std::make_unique<TdxDocImage>(AInfo, APropertyContainer);
  case T::AutoNumberedFootnoteReference:
    return std::make_unique<TdxDocAutoNumberedFootnoteReference>(AInfo, APropertyContainer);
  case T::NoteNumber:
    return std::make_unique<TdxDocNoteNumber>(AInfo, APropertyContainer);
  case T::AnnotationReference:
    return std::make_unique<TdxDocAnnotationReference>(AInfo, APropertyContainer);
  case T::EndnoteReference:
    return std::make_unique<TdxDocEndnoteReference>(AInfo, APropertyContainer);
  case T::FieldBegin:
    return std::make_unique<TdxDocFieldBegin>(AInfo, APropertyContainer);
  case T::FieldSeparator:
    return std::make_unique<TdxDocFieldSeparator>(AInfo, APropertyContainer);
  case T::FieldEnd:
    return std::make_unique<TdxDocFieldEnd>(AInfo, APropertyContainer);
  case T::TextRun:
    return std::make_unique<TdxDocTextRun>(AInfo, APropertyContainer);
  case T::TableCell:
    return std::make_unique<TdxDocTableCell>(AInfo, APropertyContainer);
  case T::TableRow:
    return std::make_unique<TdxDocTableRow>(AInfo, APropertyContainer);
  case T::Paragraph:
    return std::make_unique<TdxDocParagraph>(AInfo, APropertyContainer);
  case T::Section:
    return std::make_unique<TdxDocSection>(AInfo, APropertyContainer);
  case T::ExpectedFieldBegin:
    return std::make_unique<TdxExpectedFieldBegin>(AInfo, APropertyContainer);
  case T::ExpectedFieldSeparator:
    return std::make_unique<TdxExpectedFieldSeparator>(AInfo, APropertyContainer);
  case T::ExpectedFieldEnd:
    return std::make_unique<TdxExpectedFieldEnd>(AInfo, APropertyContainer);
  default:
    return nullptr;
  }
}

TdxDocFieldsImporter::TdxDocFieldsImporter(TdxPieceTable* APieceTable,
                                           TFieldInfoStack& AFieldInfoStack)
    : FPieceTable(APieceTable),
      FImportFieldHelper(std::make_unique<TdxImportFieldHelper>(APieceTable)),
      FFieldInfoStack(AFieldInfoStack) {}

TdxDocFieldsImporter::~TdxDocFieldsImporter() = default;

int32_t TdxDocFieldsImporter::ProcessFieldBegin(TdxInputPosition& APosition) {
  auto info = std::make_unique<TdxImportFieldInfo>(FPieceTable);
  FImportFieldHelper->ProcessFieldBegin(*info, APosition);
  const int32_t run = info->FCodeStartIndex;
  FFieldInfoStack.push_back(std::move(info));
  return run;
}

int32_t TdxDocFieldsImporter::ProcessFieldSeparator(TdxInputPosition& APosition) {
  if (FFieldInfoStack.empty())
    return -1;
  FImportFieldHelper->ProcessFieldSeparator(*FFieldInfoStack.back(), APosition);
  return FFieldInfoStack.back()->FCodeEndIndex;
}

int32_t TdxDocFieldsImporter::ProcessFieldEnd(TdxInputPosition& APosition,
                                              TdxDocPropertyContainer* APropertyContainer) {
  if (FFieldInfoStack.empty())
    return -1;
  std::unique_ptr<TdxImportFieldInfo> info = std::move(FFieldInfoStack.back());
  FFieldInfoStack.pop_back();
  info->FLocked = APropertyContainer && (APropertyContainer->FieldProperties & LockedFieldBit);
  TdxField* field = FImportFieldHelper->ProcessFieldEnd(*info, APosition);
  if (field && !FFieldInfoStack.empty())
    field->SetParent(FFieldInfoStack.back()->Field());
  return info->FResultEndIndex;
}

} // namespace zendrel
