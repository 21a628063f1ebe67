/*
 * Builds the typed objects a story's text is cut into, reads and writes the state block of a check
 * box, and turns field characters into model fields. The factory maps a kind to its class and
 * hands the object its position and an unowned property container. Open fields form a stack: a
 * begin mark pushes an entry, a separator updates the innermost one, and an end mark pops it,
 * closes the field and links it to the one below. Marks must therefore come in text order; a
 * separator or end with nothing open has no effect.
 */
#include "formats/doc/DocObjects.h"

#include "engine/fields/Field.h"
#include "formats/ImportFieldHelper.h"
#include "formats/ImportInfos.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocPropertyContainer.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Bit 4 of the field properties byte of a field end.
constexpr uint8_t LockedFieldBit = 0x10;

} // namespace

TdxDocFieldSeparator::TdxDocFieldSeparator(const TdxDocObjectInfo& AInfo,
                                           TdxDocPropertyContainer* APropertyContainer)
    : TdxDocObjectBase(AInfo, APropertyContainer) {
  // Both the container and its character information may be absent; OleObject then keeps its
  // initial false.
  if (APropertyContainer && APropertyContainer->CharacterInfo)
    OleObject = APropertyContainer->CharacterInfo->EmbeddedObject ||
                APropertyContainer->CharacterInfo->Ole2Object;
}

TdxDocHyperlinkFieldData::TdxDocHyperlinkFieldData(
    const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer,
    std::unique_ptr<TdxDocHyperlinkInfo> AHyperlinkInfo)
    : TdxDocObjectBase(AInfo, APropertyContainer), FHyperlinkInfo(std::move(AHyperlinkInfo)) {}

TdxDocHyperlinkFieldData::~TdxDocHyperlinkFieldData() = default;

namespace {

// The form-field data block: a header of the size a hyperlink's has, then
// the data.
constexpr int64_t FormFieldHeaderSize = 68;
constexpr uint16_t CheckBoxKind = 1;
// A check box's result that stands for its default state.
constexpr uint16_t DefaultResult = 25;
// The empty texts after a check box's default: the format, the help and
// status texts and the two macros.
constexpr int32_t CheckBoxTrailingTexts = 5;

} // namespace

// The bits decide first and the stored default only when they say so. Bits of 0x05 hold kind 1 and
// result 1, so the box is checked; bits of 0x65 hold kind 1 and result 25, so the answer is the
// default after the name.
bool TdxDocCheckBoxFieldData::ReadChecked(BinaryReader& AReader, int64_t AOffset) {
  // Through the name's length.
  constexpr int64_t FixedSize = FormFieldHeaderSize + 4 + 2 + 2 + 2 + 2;
  Stream& stream = AReader.BaseStream();
  // FixedSize is 80 bytes. Subtracting it from the stream's size, rather than adding it to
  // AOffset, keeps a huge offset from overflowing; in a stream shorter than 80 bytes the bound is
  // negative and every offset is refused.
  if (AOffset < 0 || AOffset > stream.Size() - FixedSize)
    TdxDocImporter::ThrowInvalidDocFile();
  stream.SetPosition(AOffset);
  AReader.ReadUInt32();
  if (AReader.ReadUInt16() != FormFieldHeaderSize)
    TdxDocImporter::ThrowInvalidDocFile();
  // Six header bytes are already read, so this passes the other 62 and the four of the version,
  // which puts the bits at AOffset + 72.
  AReader.Skip(FormFieldHeaderSize - 6 + 4);
  const uint16_t bits = AReader.ReadUInt16();
  // Passes the maximum length and the size, two bytes each, and stops at the name's length.
  AReader.Skip(4);
  if ((bits & 3) != CheckBoxKind)
    return false;
  const uint16_t result = (bits >> 2) & 0x1F;
  if (result != DefaultResult)
    return result != 0;
  // The name's characters and closing null, then the default.
  const uint16_t nameLength = AReader.ReadUInt16();
  // FixedSize ended at the name's length, so the rest needs its own check: two bytes a character,
  // two for the null and two for the default. A name of 5 characters needs 14 bytes.
  if (stream.Size() - stream.Position() < 2 * int64_t{nameLength} + 4)
    TdxDocImporter::ThrowInvalidDocFile();
  AReader.Skip(2 * int64_t{nameLength} + 2);
  return AReader.ReadUInt16() != 0;
}

// The state goes into the bits as an explicit 0 or 1, not as 25, so ReadChecked answers without
// reaching the default. A checked box has bits 1 | 4 = 5. The data takes 36 bytes and the whole
// block 104.
void TdxDocCheckBoxFieldData::Write(BinaryWriter& AWriter, bool AChecked) {
  constexpr int64_t DataSize = 4 + 2 + 2 + 2 + 4 + 2 + 4 * CheckBoxTrailingTexts;
  AWriter.WriteUInt32(static_cast<uint32_t>(FormFieldHeaderSize + DataSize));
  AWriter.WriteUInt16(FormFieldHeaderSize);
  // The length and the header size just written are the first 6 of the header's 68 bytes.
  AWriter.WriteBytes(std::vector<uint8_t>(FormFieldHeaderSize - 6, 0));
  AWriter.WriteUInt32(0xFFFFFFFF);
  AWriter.WriteUInt16(static_cast<uint16_t>(CheckBoxKind | (AChecked ? 1 << 2 : 0)));
  AWriter.WriteUInt16(0); // no maximum length
  AWriter.WriteUInt16(0); // the size follows the text
  AWriter.WriteUInt32(0); // no name: its length and closing null
  AWriter.WriteUInt16(AChecked ? 1 : 0);
  // Four zero bytes make one empty text: a 16-bit length and its closing null.
  for (int32_t i = 0; i < CheckBoxTrailingTexts; ++i)
    AWriter.WriteUInt32(0);
}

TdxExpectedDocObject::TdxExpectedDocObject(const TdxDocObjectInfo& AInfo,
                                           TdxDocPropertyContainer* APropertyContainer,
                                           TdxDocObjectType AExpectedType,
                                           TdxDocObjectType AActualType)
    : TdxDocObjectBase(AInfo, APropertyContainer), FType(AExpectedType), FActualType(AActualType),
      FText(AInfo.Text) {}

// The caller has to test for null. Check box data gets null too, since its object needs a state
// that AInfo does not carry.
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

// The stack is held by reference: it must outlive the importer, and fields left open stay in it
// when the importer goes.
TdxDocFieldsImporter::TdxDocFieldsImporter(TdxPieceTable* APieceTable,
                                           TFieldInfoStack& AFieldInfoStack)
    : FPieceTable(APieceTable),
      FImportFieldHelper(std::make_unique<TdxImportFieldHelper>(APieceTable)),
      FFieldInfoStack(AFieldInfoStack) {}

TdxDocFieldsImporter::~TdxDocFieldsImporter() = default;

int32_t TdxDocFieldsImporter::ProcessFieldBegin(TdxInputPosition& APosition) {
  auto info = std::make_unique<TdxImportFieldInfo>(FPieceTable);
  FImportFieldHelper->ProcessFieldBegin(*info, APosition);
  // The index is taken before the move below, which leaves info null.
  const int32_t run = info->FCodeStartIndex;
  FFieldInfoStack.push_back(std::move(info));
  return run;
}

int32_t TdxDocFieldsImporter::ProcessFieldSeparator(TdxInputPosition& APosition) {
  if (FFieldInfoStack.empty())
    return -1;
  // The entry is changed in place and stays on the stack, because the field is open until its end
  // mark.
  FImportFieldHelper->ProcessFieldSeparator(*FFieldInfoStack.back(), APosition);
  return FFieldInfoStack.back()->FCodeEndIndex;
}

int32_t TdxDocFieldsImporter::ProcessFieldEnd(TdxInputPosition& APosition,
                                              TdxDocPropertyContainer* APropertyContainer) {
  if (FFieldInfoStack.empty())
    return -1;
  // Popping first makes the enclosing field the new top. With an outer and an inner field open,
  // the inner one's end leaves the outer on top, and it becomes the parent set below.
  std::unique_ptr<TdxImportFieldInfo> info = std::move(FFieldInfoStack.back());
  FFieldInfoStack.pop_back();
  // The lock is set before the helper closes the field, so that it is already in the info the
  // helper works from. Without a container the field is unlocked.
  info->FLocked = APropertyContainer && (APropertyContainer->FieldProperties & LockedFieldBit);
  TdxField* field = FImportFieldHelper->ProcessFieldEnd(*info, APosition);
  if (field && !FFieldInfoStack.empty())
    field->SetParent(FFieldInfoStack.back()->Field());
  // The run's index is answered even when the helper gives no field.
  return info->FResultEndIndex;
}

} // namespace zendrel
