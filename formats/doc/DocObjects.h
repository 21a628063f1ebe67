// The document objects the .doc reader cuts a story's text into before it
// builds the model: text runs, paragraph and section marks, note and
// comment references, field characters, table marks, inline pictures and
// floating objects, each with its kind, character position, length and the
// property container of its formatting; their factory; and the importer
// that turns field characters into fields of the model.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxDocPropertyContainer;
class TdxImportFieldHelper;
class TdxImportFieldInfo;
class TdxInputPosition;
class TdxPieceTable;

enum class TdxDocObjectType : uint8_t {
  PictureFloatingObject,
  TextBoxFloatingObject,
  InlineImage,
  ImageCollection,
  AutoNumberedFootnoteReference,
  NoteNumber,
  AnnotationReference,
  EndnoteReference,
  FieldBegin,
  FieldSeparator,
  FieldEnd,
  HyperlinkFieldData,
  CheckBoxFieldData,
  TextRun,
  TableCell,
  TableRow,
  Paragraph,
  Section,
  ExpectedFieldBegin,
  ExpectedFieldSeparator,
  ExpectedFieldEnd,
  UnsupportedObject
};

// The text's character for a non-breaking hyphen, U+2011 in the model.
constexpr char16_t NonBreakingHyphenMark = 30;

struct TdxDocObjectInfo {
  int32_t Position = 0;
  String Text;
};

class IdxDocObject {
public:
  virtual ~IdxDocObject() = default;
  virtual TdxDocObjectType DocObjectType() const = 0;
  virtual int32_t Position() const = 0;
  virtual int32_t Length() const = 0;
  virtual TdxDocPropertyContainer* PropertyContainer() const = 0;
};

// The container is the reader's; it outlives the object.
class TdxDocObjectBase : public IdxDocObject {
public:
  TdxDocObjectBase(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer)
      : FPosition(AInfo.Position), FPropertyContainer(APropertyContainer) {}

  int32_t Position() const override { return FPosition; }
  int32_t Length() const override { return 1; }
  TdxDocPropertyContainer* PropertyContainer() const override { return FPropertyContainer; }

private:
  int32_t FPosition;
  TdxDocPropertyContainer* FPropertyContainer;
};

template <TdxDocObjectType AType>
class TdxDocSimpleObject : public TdxDocObjectBase {
public:
  using TdxDocObjectBase::TdxDocObjectBase;
  TdxDocObjectType DocObjectType() const override { return AType; }
};

using TdxDocNoteNumber = TdxDocSimpleObject<TdxDocObjectType::NoteNumber>;
using TdxDocAutoNumberedFootnoteReference =
    TdxDocSimpleObject<TdxDocObjectType::AutoNumberedFootnoteReference>;
using TdxDocEndnoteReference = TdxDocSimpleObject<TdxDocObjectType::EndnoteReference>;
using TdxDocAnnotationReference = TdxDocSimpleObject<TdxDocObjectType::AnnotationReference>;
using TdxDocParagraph = TdxDocSimpleObject<TdxDocObjectType::Paragraph>;
using TdxDocSection = TdxDocSimpleObject<TdxDocObjectType::Section>;
using TdxDocFieldBegin = TdxDocSimpleObject<TdxDocObjectType::FieldBegin>;
using TdxDocFieldEnd = TdxDocSimpleObject<TdxDocObjectType::FieldEnd>;
using TdxDocTableCell = TdxDocSimpleObject<TdxDocObjectType::TableCell>;
using TdxDocTableRow = TdxDocSimpleObject<TdxDocObjectType::TableRow>;

class TdxDocTextRun : public TdxDocObjectBase {
public:
  TdxDocTextRun(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer)
      : TdxDocObjectBase(AInfo, APropertyContainer), Text(AInfo.Text) {}
  TdxDocObjectType DocObjectType() const override { return TdxDocObjectType::TextRun; }
  int32_t Length() const override { return static_cast<int32_t>(Text.size()); }

  String Text;
};

// Set when the character is an embedded or OLE2 object.
class TdxDocFieldSeparator : public TdxDocObjectBase {
public:
  TdxDocFieldSeparator(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer);
  TdxDocObjectType DocObjectType() const override { return TdxDocObjectType::FieldSeparator; }

  bool OleObject = false;
};

// The hyperlink information of a HYPERLINK field; its fields are filled
// by the reader of the field's binary data.
class TdxDocHyperlinkInfo {
public:
  // The block at AOffset of the "Data" stream: a header of 68 bytes, the
  // flags, then the display and target frame names as the flags say. A
  // header of another size, or a block past the stream, is "Invalid Doc
  // file".
  static std::unique_ptr<TdxDocHyperlinkInfo> FromStream(BinaryReader& AReader, int64_t AOffset);

  uint8_t HyperlinkInformationFlags = 0;
  uint32_t HyperlinkObjectFlags = 0;
  String DisplayName;
  String TargetFrameName;
};

class TdxDocHyperlinkFieldData : public TdxDocObjectBase {
public:
  TdxDocHyperlinkFieldData(const TdxDocObjectInfo& AInfo,
                           TdxDocPropertyContainer* APropertyContainer,
                           std::unique_ptr<TdxDocHyperlinkInfo> AHyperlinkInfo);
  ~TdxDocHyperlinkFieldData() override;
  TdxDocObjectType DocObjectType() const override { return TdxDocObjectType::HyperlinkFieldData; }
  TdxDocHyperlinkInfo* HyperlinkInfo() const { return FHyperlinkInfo.get(); }

private:
  std::unique_ptr<TdxDocHyperlinkInfo> FHyperlinkInfo;
};

// A check box form field's state, from its form-field data in the "Data"
// stream: the block's header, as a hyperlink's, then the data's version,
// its bits (the kind in bits 0-1, the result in bits 2-6), the maximum
// length, the size, the name and, for a check box, the default state.
class TdxDocCheckBoxFieldData : public TdxDocObjectBase {
public:
  TdxDocCheckBoxFieldData(const TdxDocObjectInfo& AInfo,
                          TdxDocPropertyContainer* APropertyContainer, bool AChecked)
      : TdxDocObjectBase(AInfo, APropertyContainer), Checked(AChecked) {}
  TdxDocObjectType DocObjectType() const override { return TdxDocObjectType::CheckBoxFieldData; }
  int32_t Length() const override { return 0; }

  // The result, or the default where the result says "as the default";
  // data of another kind of form field reads as unchecked. A block past
  // the stream, or a header of another size, is "Invalid Doc file".
  static bool ReadChecked(BinaryReader& AReader, int64_t AOffset);
  // The block ReadChecked reads, as this writer writes it.
  static void Write(BinaryWriter& AWriter, bool AChecked);

  const bool Checked;
};

// A field character the text announces; it reports its expected kind
// until the reader confirms it.
class TdxExpectedDocObject : public TdxDocObjectBase {
public:
  TdxExpectedDocObject(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer,
                       TdxDocObjectType AExpectedType, TdxDocObjectType AActualType);
  TdxDocObjectType DocObjectType() const override { return FType; }
  void SetActualType() { FType = FActualType; }
  const String& Text() const { return FText; }

private:
  TdxDocObjectType FType;
  TdxDocObjectType FActualType;
  String FText;
};

class TdxExpectedFieldBegin : public TdxExpectedDocObject {
public:
  TdxExpectedFieldBegin(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer)
      : TdxExpectedDocObject(AInfo, APropertyContainer, TdxDocObjectType::ExpectedFieldBegin,
                             TdxDocObjectType::FieldBegin) {}
};

class TdxExpectedFieldSeparator : public TdxExpectedDocObject {
public:
  TdxExpectedFieldSeparator(const TdxDocObjectInfo& AInfo,
                            TdxDocPropertyContainer* APropertyContainer)
      : TdxExpectedDocObject(AInfo, APropertyContainer, TdxDocObjectType::ExpectedFieldSeparator,
                             TdxDocObjectType::FieldSeparator) {}
};

class TdxExpectedFieldEnd : public TdxExpectedDocObject {
public:
  TdxExpectedFieldEnd(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer)
      : TdxExpectedDocObject(AInfo, APropertyContainer, TdxDocObjectType::ExpectedFieldEnd,
                             TdxDocObjectType::FieldEnd) {}
};

// What the reader cannot import (a drawn object without its shape); it
// keeps its place so that a field around it can take its range.
class TdxUnsupportedObject : public IdxDocObject {
public:
  TdxUnsupportedObject(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* APropertyContainer)
      : FPropertyContainer(APropertyContainer), FPosition(AInfo.Position) {}
  TdxDocObjectType DocObjectType() const override { return TdxDocObjectType::UnsupportedObject; }
  int32_t Position() const override { return FPosition; }
  int32_t Length() const override { return FLength; }
  TdxDocPropertyContainer* PropertyContainer() const override { return FPropertyContainer; }
  void SetPosition(int32_t AValue) { FPosition = AValue; }
  void SetLength(int32_t AValue) { FLength = AValue; }

private:
  TdxDocPropertyContainer* FPropertyContainer;
  int32_t FPosition;
  int32_t FLength = 1;
};

using TdxDocObjectCollection = ObjectList<IdxDocObject>;
using TdxDocObjectCollectionDictionary = std::map<int32_t, std::unique_ptr<TdxDocObjectCollection>>;

class TdxDocObjectFactory {
public:
  // Nil for the kinds the reader builds itself (floating objects, image
  // collections, hyperlink data) and for unsupported objects. An inline
  // image made here carries no picture.
  static std::unique_ptr<IdxDocObject> CreateDocObject(TdxDocObjectType AType,
                                                       const TdxDocObjectInfo& AInfo,
                                                       TdxDocPropertyContainer* APropertyContainer);
};

// Field characters into fields of the piece table; the stack of open
// fields is the reader's.
class TdxDocFieldsImporter {
public:
  using TFieldInfoStack = std::vector<std::unique_ptr<TdxImportFieldInfo>>;

  TdxDocFieldsImporter(TdxPieceTable* APieceTable, TFieldInfoStack& AFieldInfoStack);
  virtual ~TdxDocFieldsImporter();

  // Each answers the index of the mark's run, or -1 when it inserts none.
  virtual int32_t ProcessFieldBegin(TdxInputPosition& APosition);
  // Nothing without an open field.
  virtual int32_t ProcessFieldSeparator(TdxInputPosition& APosition);
  // Bit 4 of the container's field properties locks the field. Nothing
  // without an open field.
  virtual int32_t ProcessFieldEnd(TdxInputPosition& APosition,
                                  TdxDocPropertyContainer* APropertyContainer);
  // The field stays as its code describes it.
  virtual void ProcessHyperlinkData(TdxDocHyperlinkFieldData&) {}

private:
  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxImportFieldHelper> FImportFieldHelper;
  TFieldInfoStack& FFieldInfoStack;
};

} // namespace zendrel
