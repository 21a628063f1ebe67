/*
 * Gathers a descriptor for each field character into one of seven per-story tables and writes the
 * tables out, noting offset and size in the information block. SetState picks the table that
 * AddEntry fills; Finish has to follow the last entry and precede ExportFieldTables, since it adds
 * the closing position. The iterator is independent of those tables: UpdateFieldsInfo loads a
 * piece table's fields, after which begins and ends must be requested in text order, because open
 * fields are kept on a stack.
 */
#include "formats/doc/DocFieldsExporter.h"

#include <algorithm>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "formats/doc/DocBytes.h"
#include "formats/doc/DocFieldDescriptors.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/OfficeArtContent.h"

namespace zendrel {

TdxDocFieldsExporter::TdxDocFieldsExporter() = default;
TdxDocFieldsExporter::~TdxDocFieldsExporter() = default;

// The slot indexes both FTables and the pairs array in ExportFieldTables, so a new story needs a
// change in all three.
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

void TdxDocFieldsExporter::AddEntry(int32_t APosition,
                                    std::unique_ptr<IdxDocFieldDescriptor> ADescriptor) {
  if (FCurrentTable < 0)
    return;
  std::unique_ptr<TdxDocFieldTable>& table = FTables[static_cast<size_t>(FCurrentTable)];
  // Made on the first entry, so a story without field characters keeps a null slot and its offset
  // and size in the block stay untouched.
  if (!table)
    table = std::make_unique<TdxDocFieldTable>();
  table->AddEntry(APosition, std::move(ADescriptor));
}

// Gives each table of n descriptors its position n + 1. A second call would add one position too
// many.
void TdxDocFieldsExporter::Finish(int32_t ALastPosition) {
  for (std::unique_ptr<TdxDocFieldTable>& table : FTables)
    if (table)
      table->Finish(ALastPosition);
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
    const TdxDocFieldTable* table = FTables[i].get();
    if (!table)
      continue;
    *pairs[i].first = DocWriterPosition(AWriter);
    table->Write(AWriter);
    *pairs[i].second = DocWriterPosition(AWriter) - *pairs[i].first;
  }
}

// ---- Fields in document order ---------------------------------------------------

void TdxExportFieldsIterator::UpdateFieldsInfo(const TdxSimplePieceTable& APieceTable) {
  const TdxFieldCollectionBase& fields = *APieceTable.Fields();
  FCurrentFields.clear();
  for (int32_t i = 0; i < fields.Count(); ++i)
    FCurrentFields.push_back(fields[i]);
  // An outer field starts before the one nested in it, so it comes first: fields starting at runs
  // 9, 2 and 5 are handed out as 2, 5, 9.
  std::stable_sort(
      FCurrentFields.begin(), FCurrentFields.end(),
      [](const TdxField* A, const TdxField* B) { return A->FirstRunIndex() < B->FirstRunIndex(); });
  FCurrentFieldIndex = 0;
  FFields.clear();
}

namespace {

// The start of the field's code, up to a length that holds any field's
// first word.
String CodeStart(const TdxSimplePieceTable& APieceTable, const TdxField& AField) {
  constexpr size_t MaxCodeStart = 128;
  String code;
  // Skips the first run of the code range. The length is tested before a run is added, not after,
  // so the result can pass the limit: 120 characters plus a run of 50 give 170.
  for (int32_t run = AField.Code().Start() + 1;
       run < AField.Code().End() && code.size() < MaxCodeStart; ++run)
    code += APieceTable.Runs()->GetItem(run)->GetPlainText(*APieceTable.TextBuffer());
  return code;
}

} // namespace

std::unique_ptr<IdxDocFieldDescriptor>
TdxExportFieldsIterator::CreateFieldBeginDescriptor(const TdxSimplePieceTable& APieceTable) {
  if (FCurrentFieldIndex >= FCurrentFields.size())
    return std::make_unique<TdxDocFieldBeginDescriptor>(1);
  TdxField* field = FCurrentFields[FCurrentFieldIndex++];
  FFields.push_back(field);
  return TdxDocFieldBeginDescriptor::FromFieldCode(CodeStart(APieceTable, *field));
}

std::unique_ptr<IdxDocFieldDescriptor>
TdxExportFieldsIterator::CreateFieldEndDescriptor(int32_t AFieldLevel) {
  bool locked = false;
  // An end without an open field still gets a descriptor, as not locked.
  if (!FFields.empty()) {
    locked = FFields.back()->Locked();
    FFields.pop_back();
  }
  // 0x80 is set in each case: an unlocked field at level 0 gives 0x80, a locked one at level 1
  // gives 0xD0.
  return std::make_unique<TdxDocFieldEndDescriptor>(
      static_cast<uint8_t>(0x80 | (AFieldLevel > 0 ? 0x40 : 0) | (locked ? 0x10 : 0)));
}

} // namespace zendrel
