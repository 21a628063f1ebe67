// Fields of a .doc file: the two-byte descriptor each field character of a
// story has in the story's field table, the table itself, and the walk
// over it that decides which field characters of the text are real.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/DocObjects.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

// The field kinds the reader tells apart.
enum class TdxFieldType : uint8_t { None, Ref, NoteRef, Hyperlink, FormCheckBox };

class IdxDocFieldDescriptor {
public:
  virtual ~IdxDocFieldDescriptor() = default;
  // 19 begin, 20 separator, 21 end.
  virtual uint8_t BoundaryType() const = 0;
  virtual void Write(BinaryWriter& AWriter) const = 0;
};

class TdxDocFieldBeginDescriptor : public IdxDocFieldDescriptor {
public:
  explicit TdxDocFieldBeginDescriptor(uint8_t AFieldType) : FieldType(AFieldType) {}
  // The type code of a field whose code is AFieldCode: "=" 34, a known
  // keyword (in any case) its code, anything else 1.
  static std::unique_ptr<TdxDocFieldBeginDescriptor> FromFieldCode(StringView AFieldCode);

  uint8_t BoundaryType() const override { return 19; }
  void Write(BinaryWriter& AWriter) const override;
  // REF, NOTEREF, HYPERLINK and FORMCHECKBOX; None for the rest.
  TdxFieldType CalcFieldType() const;

  uint8_t FieldType;
};

class TdxDocFieldSeparatorDescriptor : public IdxDocFieldDescriptor {
public:
  uint8_t BoundaryType() const override { return 20; }
  void Write(BinaryWriter& AWriter) const override;
};

class TdxDocFieldEndDescriptor : public IdxDocFieldDescriptor {
public:
  explicit TdxDocFieldEndDescriptor(uint8_t AProperties = 0x80) : Properties(AProperties) {}
  uint8_t BoundaryType() const override { return 21; }
  void Write(BinaryWriter& AWriter) const override;

  uint8_t Properties;
};

// The low three bits of the first byte: 3 begin, 4 separator, 5 end; any
// other is "Invalid Doc file".
std::unique_ptr<IdxDocFieldDescriptor> ReadDocFieldDescriptor(BinaryReader& AReader);

// A PLC of n + 1 positions and n descriptors.
class TdxDocFieldTable {
public:
  // A table outside the stream, or positions that go back, is "Invalid Doc
  // file".
  static std::unique_ptr<TdxDocFieldTable> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                      int64_t ASize);
  // Null past the table.
  const IdxDocFieldDescriptor* GetFieldDescriptorByIndex(int32_t AIndex) const;
  int32_t Count() const { return FFieldDescriptors.Count(); }
  const std::vector<int32_t>& CharacterPositions() const { return FCharacterPositions; }
  void AddEntry(int32_t APosition, std::unique_ptr<IdxDocFieldDescriptor> ADescriptor);
  void Finish(int32_t ALastPosition) { FCharacterPositions.push_back(ALastPosition); }
  // Nothing without positions.
  void Write(BinaryWriter& AWriter) const;

private:
  std::vector<int32_t> FCharacterPositions;
  ObjectList<IdxDocFieldDescriptor> FFieldDescriptors;
};

class TdxDocFieldsIterator {
public:
  TdxDocFieldsIterator(BinaryReader& ATableReader, int64_t AOffset, int64_t ASize);
  // Over a table read once for several stories.
  explicit TdxDocFieldsIterator(std::shared_ptr<const TdxDocFieldTable> AFieldTable);
  ~TdxDocFieldsIterator();

  // Moves to the next descriptor: false only for an end with no open
  // field; a given container takes the end's flags.
  bool MoveNext(TdxDocPropertyContainer* APropertyContainer);
  // The innermost open field's type; None without one.
  TdxFieldType GetCurrentFieldType() const;
  // The start of the table, no field open.
  void Reset();
  // Moves to the first entry at or after the story position; the entries
  // before it belong to earlier stories.
  void SeekToPosition(int32_t APosition);
  bool ShapeField() const { return FShapeField; }
  // After a separator: whether the field just separated is a SHAPE field.
  void SetShapeField(const TdxDocObjectCollection& ACollection);
  void ResetShapeField() { FShapeField = false; }
  // After an end: a " SHAPE  \* MERGEFORMAT " field leaves its result in
  // place of itself; a FORMCHECKBOX field keeps its code and shows its box
  // as its result, an EQ overstrike (a phonetic guide) its base, whatever
  // the file put there.
  void CheckFieldCompatibility(TdxDocObjectCollection& ACollection);

  // The index of the nearest field begin from the end, or -1 (also for one
  // too far back to matter).
  static int32_t FieldObjectsStart(const TdxDocObjectCollection& ACollection);
  // The code of the field that starts at AStart: the text runs up to its
  // separator.
  static String GetFieldCode(const TdxDocObjectCollection& ACollection, int32_t AStart,
                             int32_t* ASeparatorIndex = nullptr);

private:
  // The field from AStart keeps its code and gets AText as its result.
  static void ShowResult(TdxDocObjectCollection& ACollection, int32_t AStart, int32_t ASeparator,
                         const String& AText);

  int32_t FCurrentFieldIndex = 0;
  std::vector<const TdxDocFieldBeginDescriptor*> FFieldBeginDescriptors;
  std::shared_ptr<const TdxDocFieldTable> FFieldTable;
  bool FShapeField = false;
};

} // namespace zendrel
