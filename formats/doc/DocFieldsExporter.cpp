#include "formats/doc/DocFieldsExporter.h"

#include <algorithm>
#include <unordered_map>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "formats/doc/DocBytes.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

// The field type codes of the format, by name.
const std::unordered_map<StringView, uint8_t>& FieldTypeCodes() {
  static const std::unordered_map<StringView, uint8_t> codes = [] {
    std::unordered_map<StringView, uint8_t> result = {
        {u"REF", 3},           {u"FTNREF", 5},    {u"SET", 6},         {u"IF", 7},
        {u"INDEX", 8},         {u"STYLEREF", 10}, {u"SEQ", 12},        {u"TOC", 13},
        {u"DATABASE", 78},     {u"AUTOTEXT", 79}, {u"COMPARE", 80},    {u"ADDIN", 81},
        {u"FORMDROPDOWN", 83}, {u"ADVANCE", 84},  {u"DOCPROPERTY", 85}};
    static constexpr StringView From14[] = {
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
    for (size_t i = 0; i < std::size(From14); ++i)
      result.emplace(From14[i], static_cast<uint8_t>(14 + i));
    static constexpr StringView From87[] = {u"CONTROL",      u"HYPERLINK",    u"AUTOTEXTLIST",
                                            u"LISTNUM",      u"HTMLCONTROL",  u"BIDIOUTLINE",
                                            u"ADDRESSBLOCK", u"GREETINGLINE", u"SHAPE"};
    for (size_t i = 0; i < std::size(From87); ++i)
      result.emplace(From87[i], static_cast<uint8_t>(87 + i));
    return result;
  }();
  return codes;
}

} // namespace

TdxDocFieldsExporter::TdxDocFieldsExporter() = default;
TdxDocFieldsExporter::~TdxDocFieldsExporter() = default;

uint8_t TdxDocFieldsExporter::FieldTypeCode(StringView AFirstWord) {
  // EQ is written as an unknown field, as the format's own writers do.
  if (AFirstWord == u"EQ")
    return 1;
  const auto& codes = FieldTypeCodes();
  const auto it = codes.find(AFirstWord);
  return it == codes.end() ? 1 : it->second;
}

TdxDocFieldDescriptorBytes TdxDocFieldsExporter::EndDescriptor(bool ANested, bool ALocked) {
  return {0x95, static_cast<uint8_t>(0x80 | (ANested ? 0x40 : 0) | (ALocked ? 0x10 : 0))};
}

int32_t TdxDocFieldsExporter::TableIndex(TdxDocContentState AState) {
  using S = TdxDocContentState;
  switch (AState) {
  case S::MainDocument:
    return 0;
  case S::HeadersFootersStory:
    return 1;
  case S::Footnotes:
    return 2;
  case S::Comments:
    return 3;
  case S::Endnotes:
    return 4;
  case S::TextBoxes:
    return 5;
  case S::HeaderTextBoxes:
    return 6;
  default:
    return -1;
  }
}

void TdxDocFieldsExporter::SetState(TdxDocContentState AState) {
  FCurrentTable = TableIndex(AState);
}

void TdxDocFieldsExporter::AddEntry(int32_t APosition, TdxDocFieldDescriptorBytes ADescriptor) {
  if (FCurrentTable < 0)
    return;
  std::unique_ptr<TTable>& table = FTables[static_cast<size_t>(FCurrentTable)];
  if (!table)
    table = std::make_unique<TTable>();
  table->Positions.push_back(APosition);
  table->Descriptors.push_back(ADescriptor);
}

void TdxDocFieldsExporter::Finish(int32_t ALastPosition) {
  for (std::unique_ptr<TTable>& table : FTables)
    if (table)
      table->Positions.push_back(ALastPosition);
}

void TdxDocFieldsExporter::ExportFieldTables(TdxFileInformationBlock& AFib,
                                             BinaryWriter& AWriter) const {
  // In the order of the tables' slots: main text, headers and footers,
  // footnotes, comments, endnotes, main and header text boxes.
  std::pair<int32_t*, int32_t*> pairs[] = {
      {&AFib.FMainDocumentFieldTableOffset, &AFib.FMainDocumentFieldTableSize},
      {&AFib.FHeadersFootersFieldTableOffset, &AFib.FHeadersFootersFieldTableSize},
      {&AFib.FFootNotesFieldTableOffset, &AFib.FFootNotesFieldTableSize},
      {&AFib.FCommentsFieldTableOffset, &AFib.FCommentsFieldTableSize},
      {&AFib.FEndNotesFieldTableOffset, &AFib.FEndNotesFieldTableSize},
      {&AFib.FMainDocumentTextBoxesFieldTableOffset, &AFib.FMainDocumentTextBoxesFieldTableSize},
      {&AFib.FHeaderTextBoxesFieldTableOffset, &AFib.FHeaderTextBoxesFieldTableSize}};
  for (size_t i = 0; i < FTables.size(); ++i) {
    const TTable* table = FTables[i].get();
    if (!table)
      continue;
    *pairs[i].first = DocWriterPosition(AWriter);
    for (int32_t position : table->Positions)
      AWriter.WriteInt32(position);
    for (const TdxDocFieldDescriptorBytes& descriptor : table->Descriptors)
      AWriter.WriteBytes(descriptor.data(), 2);
    *pairs[i].second = DocWriterPosition(AWriter) - *pairs[i].first;
  }
}

// ---- Fields in document order ---------------------------------------------------

void TdxExportFieldsIterator::UpdateFieldsInfo(const TdxSimplePieceTable& APieceTable) {
  const TdxFieldCollectionBase& fields = *APieceTable.Fields();
  FCurrentFields.clear();
  for (int32_t i = 0; i < fields.Count(); ++i)
    FCurrentFields.push_back(fields[i]);
  std::stable_sort(
      FCurrentFields.begin(), FCurrentFields.end(),
      [](const TdxField* A, const TdxField* B) { return A->FirstRunIndex() < B->FirstRunIndex(); });
  FCurrentFieldIndex = 0;
  FFields.clear();
}

namespace {

// The first word of the field's code, upper-cased: "=" for a formula.
String FirstWordOfCode(const TdxSimplePieceTable& APieceTable, const TdxField& AField) {
  String word;
  constexpr size_t MaxWord = 64;
  for (int32_t run = AField.Code().Start() + 1; run < AField.Code().End(); ++run) {
    const String text = APieceTable.Runs()->GetItem(run)->GetPlainText(*APieceTable.TextBuffer());
    for (Char c : text) {
      const bool separator = c == u' ' || c == u'\t' || c == u'\\' || c == u'"' || c < u' ';
      if (word.empty() && c == u'=')
        return u"=";
      if (separator) {
        if (!word.empty())
          return UpperCase(word);
        continue;
      }
      word.push_back(c);
      if (word.size() >= MaxWord)
        return UpperCase(word);
    }
  }
  return UpperCase(word);
}

} // namespace

TdxDocFieldDescriptorBytes
TdxExportFieldsIterator::CreateFieldBeginDescriptor(const TdxSimplePieceTable& APieceTable) {
  if (FCurrentFieldIndex >= FCurrentFields.size())
    return TdxDocFieldsExporter::BeginDescriptor(1);
  TdxField* field = FCurrentFields[FCurrentFieldIndex++];
  FFields.push_back(field);
  return TdxDocFieldsExporter::BeginDescriptor(
      TdxDocFieldsExporter::FieldTypeCode(FirstWordOfCode(APieceTable, *field)));
}

TdxDocFieldDescriptorBytes TdxExportFieldsIterator::CreateFieldEndDescriptor(int32_t AFieldLevel) {
  bool locked = false;
  if (!FFields.empty()) {
    locked = FFields.back()->Locked();
    FFields.pop_back();
  }
  return TdxDocFieldsExporter::EndDescriptor(AFieldLevel > 0, locked);
}

} // namespace zendrel
