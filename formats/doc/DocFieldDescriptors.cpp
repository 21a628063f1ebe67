/*
 * Reads and writes the table of field marks of a .doc file and follows it through the text. A
 * table is a run of character positions, one more than there are marks, then a two-byte descriptor
 * for each begin, separator and end. MoveNext steps through the descriptors and keeps the open
 * begins on a stack, so the innermost open field is at its back. Apart from that,
 * CheckFieldCompatibility works on the objects already collected for a field and rewrites the
 * results of check box, EQ overstrike and SHAPE fields. For writing, a field's type code is found
 * from the first word of its code.
 */
#include "formats/doc/DocFieldDescriptors.h"

#include <algorithm>
#include <array>

#include "engine/fields/EqOverstrike.h"
#include "engine/fields/FormCheckBox.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocPropertyContainer.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

constexpr int32_t DescriptorSize = 2;

// The type codes by keyword: the leading ones, then runs of consecutive
// codes.
struct TNamedCode {
  const char16_t* Name;
  uint8_t Code;
};
constexpr std::array<TNamedCode, 15> NamedFieldCodes = {{{u"REF", 3},
                                                         {u"FTNREF", 5},
                                                         {u"SET", 6},
                                                         {u"IF", 7},
                                                         {u"INDEX", 8},
                                                         {u"STYLEREF", 10},
                                                         {u"SEQ", 12},
                                                         {u"TOC", 13},
                                                         {u"DATABASE", 78},
                                                         {u"AUTOTEXT", 79},
                                                         {u"COMPARE", 80},
                                                         {u"ADDIN", 81},
                                                         {u"FORMDROPDOWN", 83},
                                                         {u"ADVANCE", 84},
                                                         {u"DOCPROPERTY", 85}}};

// From code 14 on.
constexpr std::array<const char16_t*, 63> FieldNamesFrom14 = {
    u"INFO",        u"TITLE",       u"SUBJECT",      u"AUTHOR",         u"KEYWORDS",
    u"COMMENTS",    u"LASTSAVEDBY", u"CREATEDATE",   u"SAVEDATE",       u"PRINTDATE",
    u"REVNUM",      u"EDITTIME",    u"NUMPAGES",     u"NUMWORDS",       u"NUMCHARS",
    u"FILENAME",    u"TEMPLATE",    u"DATE",         u"TIME",           u"PAGE",
    u"=",           u"QUOTE",       u"INCLUDE",      u"PAGEREF",        u"ASK",
    u"FILLIN",      u"DATA",        u"NEXT",         u"NEXTIF",         u"SKIPIF",
    u"MERGEREC",    u"DDE",         u"DDEAUTO",      u"GLOSSARY",       u"PRINT",
    u"EQ",          u"GOTOBUTTON",  u"MACROBUTTON",  u"AUTONUMOUT",     u"AUTONUMLGL",
    u"AUTONUM",     u"IMPORT",      u"LINK",         u"SYMBOL",         u"EMBED",
    u"MERGEFIELD",  u"USERNAME",    u"USERINITIALS", u"USERADDRESS",    u"BARCODE",
    u"DOCVARIABLE", u"SECTION",     u"SECTIONPAGES", u"INCLUDEPICTURE", u"INCLUDETEXT",
    u"FILESIZE",    u"FORMTEXT",    u"FORMCHECKBOX", u"NOTEREF",        u"TOA",
    u"TA",          u"MERGESEQ",    u"MACRO"};

// From code 87 on.
constexpr std::array<const char16_t*, 9> FieldNamesFrom87 = {
    u"CONTROL",     u"HYPERLINK",    u"AUTOTEXTLIST", u"LISTNUM", u"HTMLCONTROL",
    u"BIDIOUTLINE", u"ADDRESSBLOCK", u"GREETINGLINE", u"SHAPE"};

// What ends a field's first word.
bool EndsFieldWord(char16_t AChar) {
  // Everything up to the space counts, so tabs, line ends and other control characters end a word,
  // as do the backslash of a switch and the quote of an argument.
  return AChar <= u' ' || AChar == u'\\' || AChar == u'"';
}

// Both agree with the run from 14 on: the equals sign is at index 20 and FORMCHECKBOX at index 57.
constexpr uint8_t FormulaCode = 34;
constexpr uint8_t FormCheckBoxCode = 71;
constexpr uint8_t UnknownCode = 1;

// Case does not matter, as the word is upper-cased before the lookups. A code starting with
// hyperlink matches index 1 of the run from 87 and gives 88; an empty code or an unlisted word
// gives UnknownCode.
uint8_t FieldTypeCode(StringView AFieldCode) {
  size_t start = 0;
  while (start < AFieldCode.size() && EndsFieldWord(AFieldCode[start]))
    ++start;
  // Tested before the word is cut, because a formula may follow the sign directly: =SUM(A1) would
  // come out as one word that no table lists.
  if (start < AFieldCode.size() && AFieldCode[start] == u'=')
    return FormulaCode;
  size_t end = start;
  while (end < AFieldCode.size() && !EndsFieldWord(AFieldCode[end]))
    ++end;
  const String word = UpperCase(String(AFieldCode.substr(start, end - start)));
  for (const TNamedCode& named : NamedFieldCodes)
    if (word == named.Name)
      return named.Code;
  for (size_t i = 0; i < FieldNamesFrom14.size(); ++i)
    if (word == FieldNamesFrom14[i])
      return static_cast<uint8_t>(14 + i);
  for (size_t i = 0; i < FieldNamesFrom87.size(); ++i)
    if (word == FieldNamesFrom87[i])
      return static_cast<uint8_t>(87 + i);
  return UnknownCode;
}

} // namespace

std::unique_ptr<TdxDocFieldBeginDescriptor>
TdxDocFieldBeginDescriptor::FromFieldCode(StringView AFieldCode) {
  return std::make_unique<TdxDocFieldBeginDescriptor>(FieldTypeCode(AFieldCode));
}

std::unique_ptr<TdxDocHyperlinkInfo> TdxDocHyperlinkInfo::FromStream(BinaryReader& AReader,
                                                                     int64_t AOffset) {
  constexpr int64_t HeaderSize = 68;
  // 93 bytes: the header, a flag byte, 20 bytes passed over and the 32-bit object flags. In a
  // shorter stream the limit below is negative, so no offset is accepted.
  constexpr int64_t FixedSize = HeaderSize + 1 + 16 + 4 + 4;
  Stream& stream = AReader.BaseStream();
  if (AOffset < 0 || AOffset > stream.Size() - FixedSize)
    TdxDocImporter::ThrowInvalidDocFile();
  stream.SetPosition(AOffset);
  AReader.ReadUInt32();
  if (AReader.ReadUInt16() != HeaderSize)
    TdxDocImporter::ThrowInvalidDocFile();
  // Six header bytes are already read, the leading 32-bit value and the 16-bit header size, so
  // skipping 62 more ends right behind the header.
  AReader.Skip(HeaderSize - 6);
  auto result = std::make_unique<TdxDocHyperlinkInfo>();
  result->HyperlinkInformationFlags = AReader.ReadByte();
  AReader.Skip(16 + 4);
  result->HyperlinkObjectFlags = AReader.ReadUInt32();
  // A count of characters with the closing null, each two bytes.
  auto readName = [&AReader, &stream]() {
    // The count is checked against the bytes left before anything is reserved, so a damaged one
    // cannot ask for a huge buffer. A count of 6 yields five characters; the null is read too, so
    // that the next name starts at the right place.
    const uint32_t count = AReader.ReadUInt32();
    if (count == 0 || count > (stream.Size() - stream.Position()) / 2)
      TdxDocImporter::ThrowInvalidDocFile();
    String name;
    name.reserve(count - 1);
    for (uint32_t i = 0; i + 1 < count; ++i)
      name.push_back(static_cast<char16_t>(AReader.ReadUInt16()));
    AReader.ReadUInt16();
    return name;
  };
  // A name is present only if its flag is set, and the display name comes first, so it must be
  // read to reach the frame name behind it.
  if (result->HyperlinkObjectFlags & 0x10)
    result->DisplayName = readName();
  if (result->HyperlinkObjectFlags & 0x80)
    result->TargetFrameName = readName();
  return result;
}

void TdxDocFieldBeginDescriptor::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(0x13);
  AWriter.WriteByte(FieldType);
}

// Tells apart only the kinds listed here; 72 is NOTEREF and 88 HYPERLINK in the tables above. Any
// other code gives None, which GetCurrentFieldType also returns outside a field.
TdxFieldType TdxDocFieldBeginDescriptor::CalcFieldType() const {
  switch (FieldType) {
  case 3:
    return TdxFieldType::Ref;
  case 72:
    return TdxFieldType::NoteRef;
  case 88:
    return TdxFieldType::Hyperlink;
  case FormCheckBoxCode:
    return TdxFieldType::FormCheckBox;
  default:
    return TdxFieldType::None;
  }
}

void TdxDocFieldSeparatorDescriptor::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(0x14);
  AWriter.WriteByte(0xFF);
}

void TdxDocFieldEndDescriptor::Write(BinaryWriter& AWriter) const {
  AWriter.WriteByte(0x95);
  AWriter.WriteByte(Properties);
}

std::unique_ptr<IdxDocFieldDescriptor> ReadDocFieldDescriptor(BinaryReader& AReader) {
  const uint8_t kind = AReader.ReadByte();
  const uint8_t value = AReader.ReadByte();
  // Only the low three bits tell the marks apart: the bytes 0x13, 0x14 and 0x95 written above give
  // 3, 4 and 5. A separator's value byte is dropped, and Write puts 0xFF there again.
  switch (kind & 0x07) {
  case 3:
    return std::make_unique<TdxDocFieldBeginDescriptor>(value);
  case 4:
    return std::make_unique<TdxDocFieldSeparatorDescriptor>();
  case 5:
    return std::make_unique<TdxDocFieldEndDescriptor>(value);
  default:
    TdxDocImporter::ThrowInvalidDocFile();
  }
}

std::unique_ptr<TdxDocFieldTable> TdxDocFieldTable::FromStream(BinaryReader& AReader,
                                                               int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocFieldTable>();
  // One mark needs at least ten bytes: two positions and a descriptor. A smaller size gives an
  // empty table, not an error, whatever the offset is.
  if (ASize < 4 + DescriptorSize + 4)
    return result;
  Stream& stream = AReader.BaseStream();
  if (AOffset < 0 || AOffset > stream.Size() || ASize > stream.Size() - AOffset)
    TdxDocImporter::ThrowInvalidDocFile();
  // n marks take 4 * (n + 1) + 2 * n bytes, so 16 bytes hold two marks: three positions, then two
  // descriptors. A remainder is left unread.
  const int64_t count = (ASize - 4) / (4 + DescriptorSize);
  stream.SetPosition(AOffset);
  result->FCharacterPositions.reserve(static_cast<size_t>(count + 1));
  for (int64_t i = 0; i <= count; ++i) {
    const int32_t position = AReader.ReadInt32();
    // Equal positions pass but falling ones do not, because the binary search in SeekToPosition
    // relies on their order.
    if (!result->FCharacterPositions.empty() && position < result->FCharacterPositions.back())
      TdxDocImporter::ThrowInvalidDocFile();
    result->FCharacterPositions.push_back(position);
  }
  result->FFieldDescriptors.Reserve(static_cast<int32_t>(count));
  for (int64_t i = 0; i < count; ++i)
    result->FFieldDescriptors.Add(ReadDocFieldDescriptor(AReader));
  return result;
}

// The null for an index out of range is how MoveNext notices the end of the table.
const IdxDocFieldDescriptor* TdxDocFieldTable::GetFieldDescriptorByIndex(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < FFieldDescriptors.Count() ? FFieldDescriptors[AIndex] : nullptr;
}

void TdxDocFieldTable::AddEntry(int32_t APosition,
                                std::unique_ptr<IdxDocFieldDescriptor> ADescriptor) {
  FCharacterPositions.push_back(APosition);
  FFieldDescriptors.Add(std::move(ADescriptor));
}

void TdxDocFieldTable::Write(BinaryWriter& AWriter) const {
  if (FCharacterPositions.empty())
    return;
  for (int32_t position : FCharacterPositions)
    AWriter.WriteInt32(position);
  // AddEntry lengthens both lists by one, so the last entry added gives only the closing position.
  // Three entries write three positions and two descriptors, 16 bytes that FromStream reads back
  // as two marks.
  const int32_t count =
      std::min(FFieldDescriptors.Count(), static_cast<int32_t>(FCharacterPositions.size()) - 1);
  for (int32_t i = 0; i < count; ++i)
    FFieldDescriptors[i]->Write(AWriter);
}

TdxDocFieldsIterator::TdxDocFieldsIterator(BinaryReader& ATableReader, int64_t AOffset,
                                           int64_t ASize)
    : FFieldTable(TdxDocFieldTable::FromStream(ATableReader, AOffset, ASize)) {}

// Iterators given the same table share its descriptors, while each has its own index and stack.
TdxDocFieldsIterator::TdxDocFieldsIterator(std::shared_ptr<const TdxDocFieldTable> AFieldTable)
    : FFieldTable(std::move(AFieldTable)) {}

TdxDocFieldsIterator::~TdxDocFieldsIterator() = default;

// Takes one mark per call. False means an end mark with no open begin; running past the end of the
// table still returns true.
bool TdxDocFieldsIterator::MoveNext(TdxDocPropertyContainer* APropertyContainer) {
  const IdxDocFieldDescriptor* descriptor =
      FFieldTable->GetFieldDescriptorByIndex(FCurrentFieldIndex++);
  if (!descriptor)
    return true;
  switch (descriptor->BoundaryType()) {
  case 19:
    // The stack holds plain pointers into the table, which stay valid because the iterator holds
    // the table itself.
    FFieldBeginDescriptors.push_back(static_cast<const TdxDocFieldBeginDescriptor*>(descriptor));
    return true;
  case 21:
    if (FFieldBeginDescriptors.empty())
      return false;
    // The container is optional, but the begin is popped either way, so the nesting stays right
    // without one.
    if (APropertyContainer)
      APropertyContainer->FieldProperties =
          static_cast<const TdxDocFieldEndDescriptor*>(descriptor)->Properties;
    FFieldBeginDescriptors.pop_back();
    return true;
  default:
    return true;
  }
}

TdxFieldType TdxDocFieldsIterator::GetCurrentFieldType() const {
  return FFieldBeginDescriptors.empty() ? TdxFieldType::None
                                        : FFieldBeginDescriptors.back()->CalcFieldType();
}

void TdxDocFieldsIterator::Reset() {
  FCurrentFieldIndex = 0;
  FFieldBeginDescriptors.clear();
}

// Forgets the open begins, so an end mark met before any new begin makes MoveNext return false.
// The index goes to the first mark at or after the position: with marks at 5, 9 and 20, position 9
// gives index 1, 10 gives 2 and 25 gives 3, past the last mark.
void TdxDocFieldsIterator::SeekToPosition(int32_t APosition) {
  Reset();
  const std::vector<int32_t>& positions = FFieldTable->CharacterPositions();
  const int32_t count = FFieldTable->Count();
  const auto end = positions.begin() + std::min<ptrdiff_t>(count, positions.size());
  FCurrentFieldIndex =
      static_cast<int32_t>(std::lower_bound(positions.begin(), end, APosition) - positions.begin());
}

// SHAPE and FORMCHECKBOX fields are short: a begin further back, or a code
// over more objects, is none of them, and the walks stay bounded whatever
// the file nests.
int32_t TdxDocFieldsIterator::FieldObjectsStart(const TdxDocObjectCollection& ACollection) {
  // The search runs back from the last object to the nearest begin; in an empty collection it ends
  // at once with -1.
  const int32_t last = ACollection.Count() - 1;
  for (int32_t i = last; i >= 0 && last - i < ReaderLimits::DocFieldObjectsWalk; --i)
    if (ACollection[i]->DocObjectType() == TdxDocObjectType::FieldBegin)
      return i;
  return -1;
}

// Joins the text runs between the begin and the separator and passes over other objects. If the
// collection ends without a separator, ASeparatorIndex receives its count.
String TdxDocFieldsIterator::GetFieldCode(const TdxDocObjectCollection& ACollection, int32_t AStart,
                                          int32_t* ASeparatorIndex) {
  String code;
  int32_t i = AStart + 1;
  const int32_t end = std::min(ACollection.Count(), AStart + 1 + ReaderLimits::DocFieldCodeObjects);
  for (; i < end; ++i) {
    IdxDocObject* object = ACollection[i];
    if (object->DocObjectType() == TdxDocObjectType::FieldSeparator)
      break;
    if (object->DocObjectType() == TdxDocObjectType::TextRun)
      code += static_cast<TdxDocTextRun*>(object)->Text;
  }
  // The walk hit its limit with objects left and no separator met; the partial code is dropped so
  // that it is not taken for a whole one.
  if (i == end && end < ACollection.Count())
    code.clear();
  if (ASeparatorIndex)
    *ASeparatorIndex = i;
  return code;
}

void TdxDocFieldsIterator::SetShapeField(const TdxDocObjectCollection& ACollection) {
  const int32_t start = FieldObjectsStart(ACollection);
  if (start < 0) {
    // Cleared here so that the answer for an earlier field does not linger.
    FShapeField = false;
    return;
  }
  const String code = Trim(GetFieldCode(ACollection, start));
  // Compares only the first five letters, in any case, so switches behind the word do not matter.
  FShapeField = code.size() >= 5 && SameText(StringView(code).substr(0, 5), u"SHAPE");
}

// Expects the field's end mark as the last object of the collection. Objects before the field's
// begin are left alone.
void TdxDocFieldsIterator::CheckFieldCompatibility(TdxDocObjectCollection& ACollection) {
  const int32_t start = FieldObjectsStart(ACollection);
  if (start < 0)
    return;
  int32_t separator = 0;
  const String code = GetFieldCode(ACollection, start, &separator);
  if (IsFormCheckBoxCode(code)) {
    bool checked = false;
    // Without check box data the box is shown unchecked; among several, the last one decides.
    for (int32_t i = start + 1; i < separator && i < ACollection.Count(); ++i)
      if (ACollection[i]->DocObjectType() == TdxDocObjectType::CheckBoxFieldData)
        checked = static_cast<TdxDocCheckBoxFieldData*>(ACollection[i])->Checked;
    ShowResult(ACollection, start, separator, String(1, checked ? CheckedBox : UncheckedBox));
    return;
  }
  if (const std::optional<String> base = EqOverstrikeBase(code)) {
    ShowResult(ACollection, start, separator, *base);
    return;
  }
  // An exact match, with both spaces after the word; any other code leaves the collection as it
  // is.
  if (code != u" SHAPE  \\* MERGEFORMAT ")
    return;
  IdxDocObject* last = ACollection.Last();
  // The field's extent is taken now, since its begin and end marks are deleted below.
  const int32_t begin = ACollection[start]->Position();
  const int32_t end = last->Position() + last->Length();
  std::vector<std::unique_ptr<IdxDocObject>> result;
  // Counts the objects between the separator and the end mark: with the separator at 6 and 10
  // objects, the two at 7 and 8. Without a separator the number is negative and nothing is kept.
  // Each Extract uses the same index because the rest move up.
  const int32_t kept = ACollection.Count() - 2 - separator;
  for (int32_t i = 0; i < kept; ++i)
    result.push_back(ACollection.Extract(separator + 1));
  // Deletes the begin, code, separator and end together, so only the result takes the field's
  // place.
  while (ACollection.Count() > start)
    ACollection.Delete(ACollection.Count() - 1);
  for (std::unique_ptr<IdxDocObject>& object : result) {
    // An unsupported object is stretched over the whole former field: with the begin at 100 and an
    // end mark of length 1 at 140, it gets position 100 and length 41.
    if (auto* unsupported = dynamic_cast<TdxUnsupportedObject*>(object.get())) {
      unsupported->SetPosition(begin);
      unsupported->SetLength(end - begin);
    }
    ACollection.Add(std::move(object));
  }
}

void TdxDocFieldsIterator::ShowResult(TdxDocObjectCollection& ACollection, int32_t AStart,
                                      int32_t ASeparator, const String& AText) {
  // The file's own result is empty or a drawing the reader cannot show; a
  // result with paragraphs or table marks is kept, as dropping it would
  // take them with it.
  using T = TdxDocObjectType;
  // Without a separator ASeparator equals the count, so there is no result to check.
  for (int32_t i = ASeparator + 1; i < ACollection.Count(); ++i) {
    const T type = ACollection[i]->DocObjectType();
    if (type == T::Paragraph || type == T::TableCell || type == T::TableRow || type == T::Section)
      return;
  }
  std::unique_ptr<IdxDocObject> end;
  std::unique_ptr<IdxDocObject> separator;
  std::vector<std::unique_ptr<IdxDocObject>> code;
  const int32_t count = ACollection.Count();
  // Extracting at AStart + 1 each time empties the field behind its begin, while i follows the
  // original indexes. With the begin at 2, the separator at 5 and 9 objects, 3 and 4 are code, 6
  // and 7 are the dropped result and 8 is the end mark. Check box data is dropped as well, since
  // the new text now shows its state.
  for (int32_t i = AStart + 1; i < count; ++i) {
    std::unique_ptr<IdxDocObject> object = ACollection.Extract(AStart + 1);
    if (i == count - 1)
      end = std::move(object);
    else if (i == ASeparator)
      separator = std::move(object);
    else if (i < ASeparator && object->DocObjectType() != TdxDocObjectType::CheckBoxFieldData)
      code.push_back(std::move(object));
  }
  for (std::unique_ptr<IdxDocObject>& object : code)
    ACollection.Add(std::move(object));
  // The new objects take the end mark's position and property container, so the end must still be
  // held here and is added last.
  const TdxDocObjectInfo at{end->Position(), AText};
  // A field that had no separator gets one, as the text would otherwise count as part of its code.
  if (!separator)
    separator = TdxDocObjectFactory::CreateDocObject(TdxDocObjectType::FieldSeparator, at,
                                                     end->PropertyContainer());
  ACollection.Add(std::move(separator));
  // An empty text adds no run, and the end mark then follows the separator directly.
  if (!AText.empty())
    ACollection.Add(TdxDocObjectFactory::CreateDocObject(TdxDocObjectType::TextRun, at,
                                                         end->PropertyContainer()));
  ACollection.Add(std::move(end));
}

} // namespace zendrel
