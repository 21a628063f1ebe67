// Field tables of a .doc export: for every field character of a story
// (begin, separator, end) its story-relative position and a two-byte
// descriptor, one table per story, and the descriptors themselves: the
// field's type code from the first word of its code, the end's flags.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Types.h"

namespace zendrel {

class BinaryWriter;
class TdxField;
class TdxFileInformationBlock;
class TdxSimplePieceTable;
enum class TdxDocContentState : uint8_t;

// The two bytes of a field descriptor.
using TdxDocFieldDescriptorBytes = std::array<uint8_t, 2>;

class TdxDocFieldsExporter {
public:
  TdxDocFieldsExporter();
  ~TdxDocFieldsExporter();

  void SetState(TdxDocContentState AState);
  // To the table of the current story, made on first use; a story without
  // a table takes nothing.
  void AddEntry(int32_t APosition, TdxDocFieldDescriptorBytes ADescriptor);
  void Finish(int32_t ALastPosition);
  // The tables that exist, each with its place in the block.
  void ExportFieldTables(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) const;

  // The type code of a field's first word: 34 for a formula, 1 for a name
  // the format does not know.
  static uint8_t FieldTypeCode(StringView AFirstWord);
  static TdxDocFieldDescriptorBytes BeginDescriptor(uint8_t ATypeCode) { return {0x13, ATypeCode}; }
  static TdxDocFieldDescriptorBytes SeparatorDescriptor() { return {0x14, 0xFF}; }
  // 0x40 for a field inside another field's code, 0x10 for a locked one.
  static TdxDocFieldDescriptorBytes EndDescriptor(bool ANested, bool ALocked);

private:
  struct TTable {
    std::vector<int32_t> Positions;
    std::vector<TdxDocFieldDescriptorBytes> Descriptors;
  };
  // The table slot of a story, -1 for a story without fields.
  static int32_t TableIndex(TdxDocContentState AState);

  std::array<std::unique_ptr<TTable>, 7> FTables;
  int32_t FCurrentTable = 0;
};

// The fields of one piece table in the order their codes begin, and the
// open ones.
class TdxExportFieldsIterator {
public:
  void UpdateFieldsInfo(const TdxSimplePieceTable& APieceTable);
  // The begin descriptor of the next field; the shared one of type 1 when
  // no field is left.
  TdxDocFieldDescriptorBytes CreateFieldBeginDescriptor(const TdxSimplePieceTable& APieceTable);
  // The end descriptor of the innermost open field; AFieldLevel above 0
  // means it lies in another field's code.
  TdxDocFieldDescriptorBytes CreateFieldEndDescriptor(int32_t AFieldLevel);

private:
  std::vector<TdxField*> FCurrentFields;
  size_t FCurrentFieldIndex = 0;
  std::vector<TdxField*> FFields;
};

} // namespace zendrel
