// Field tables of a .doc export: for every field character of a story
// (begin, separator, end) its story-relative position and descriptor, one
// field table per story; and the walk that gives each field character of
// a piece table its descriptor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

class BinaryWriter;
class IdxDocFieldDescriptor;
class TdxDocFieldTable;
class TdxField;
class TdxFileInformationBlock;
class TdxSimplePieceTable;
enum class TdxDocContentState : uint8_t;

class TdxDocFieldsExporter {
public:
  TdxDocFieldsExporter();
  ~TdxDocFieldsExporter();

  void SetState(TdxDocContentState AState);
  // To the table of the current story, made on first use; a story without
  // a table takes nothing.
  void AddEntry(int32_t APosition, std::unique_ptr<IdxDocFieldDescriptor> ADescriptor);
  void Finish(int32_t ALastPosition);
  // The tables that exist, each with its place in the block.
  void ExportFieldTables(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) const;

private:
  // The table slot of a story, -1 for a story without fields.
  static int32_t TableIndex(TdxDocContentState AState);

  std::array<std::unique_ptr<TdxDocFieldTable>, 7> FTables;
  int32_t FCurrentTable = 0;
};

// The fields of one piece table in the order their codes begin, and the
// open ones.
class TdxExportFieldsIterator {
public:
  void UpdateFieldsInfo(const TdxSimplePieceTable& APieceTable);
  // The begin descriptor of the next field, typed by the first word of its
  // code; of type 1 when no field is left.
  std::unique_ptr<IdxDocFieldDescriptor>
  CreateFieldBeginDescriptor(const TdxSimplePieceTable& APieceTable);
  // The end descriptor of the innermost open field: 0x40 for one inside
  // another field's code (AFieldLevel above 0), 0x10 for a locked one.
  std::unique_ptr<IdxDocFieldDescriptor> CreateFieldEndDescriptor(int32_t AFieldLevel);
  // The innermost open field, or null.
  TdxField* CurrentField() const { return FFields.empty() ? nullptr : FFields.back(); }

private:
  std::vector<TdxField*> FCurrentFields;
  size_t FCurrentFieldIndex = 0;
  std::vector<TdxField*> FFields;
};

} // namespace zendrel
