// The hub between the .doc exporter and every structure of the file other
// than the text: at each position the exporter reports what begins there
// (a run, a paragraph, a row end, a picture, a section, a note reference, a
// bookmark boundary, a floating object) and the data writer turns it into
// formatting and table entries through its parts, then writes the tables.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/io/Stream.h"

namespace zendrel {

// Forward declarations are enough because the classes below hold these types only through pointers
// and references; the constructors and destructors that need the full types live in the .cpp file.
class BinaryWriter;
class TdxDocBookmarkIterator;
class TdxDocDocumentExporterOptions;
class TdxDocFieldsExporter;
class TdxDocFloatingObjectsExporter;
class TdxDocListsExporter;
class TdxDocRangeEditPermissionIterator;
class TdxDocStylesExporter;
class TdxDocTableWidthsCalculator;
class TdxDocumentModel;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxFKPWriter;
class TdxFileInformationBlock;
class TdxParagraph;
class TdxSection;
class TdxSectionPropertiesWriter;
class TdxTable;
class TdxTableGrid;
class TdxTableGridCalculator;
class TdxTableRow;
class TdxTextRunBase;
// The underlying type given here has to match the one in the enum's definition, or the two
// declarations conflict.
enum class TdxDocContentState : uint8_t;

// Table nesting while the text is written: the depth and, per open table,
// its column grid.
class TdxDocTablesExporter {
public:
  explicit TdxDocTablesExporter(TdxDocumentModel* ADocumentModel);
  ~TdxDocTablesExporter();

  // Calls nest like brackets: AdvanceNext when a table begins, FinishTable when it ends. Rows and
  // cells written in between use the innermost table.
  void AdvanceNext(TdxTable* ATable);
  void FinishTable();
  bool InTable() const { return FCurrentTableDepth > 0; }
  int32_t CurrentTableDepth() const { return FCurrentTableDepth; }
  // Character 7 at depth 1, a carriage return deeper.
  char16_t GetTableUnitMark() const { return FCurrentTableDepth == 1 ? u'\a' : u'\r'; }
  std::vector<uint8_t> GetTableCellPropertyModifiers(const TdxParagraph& AParagraph);
  std::vector<uint8_t> GetTableRowPropertyModifiers(TdxTableRow* ARow, int32_t ATableStyleIndex);

private:
  // Kept opaque so that users of this header need not include the grid calculator.
  struct TGrid;

  TdxDocumentModel* FDocumentModel;
  // 0 outside tables, 1 in an outermost table, 2 in a table nested in one of its cells, and so on.
  int32_t FCurrentTableDepth = 0;
  // A stack with the innermost table last; while the calls are paired its size equals
  // FCurrentTableDepth.
  std::vector<std::unique_ptr<TGrid>> FGrids;
};

// Collects character positions for footnotes and endnotes in two kinds of list: where a note is
// referred to, and where its text lies. Positions are written in the order they were added,
// without sorting, so callers report them in ascending order.
class TdxDocNotesExporter {
public:
  void AddFootNoteReferenceEntry(int32_t APosition, bool AAutoNumbered);
  void AddEndNoteReferenceEntry(int32_t APosition, bool AAutoNumbered);
  // Adds the closing position, with no flag beside it. TdxDocDataWriter::Finish calls this and its
  // endnote twin.
  void FinishFootNoteReferences(int32_t ALastPosition) {
    FFootNoteReferences.push_back(ALastPosition);
  }
  void FinishEndNoteReferences(int32_t ALastPosition) {
    FEndNoteReferences.push_back(ALastPosition);
  }
  void AddFootNotePosition(int32_t APosition) { FFootNotePositions.push_back(APosition); }
  void AddEndNotePosition(int32_t APosition) { FEndNotePositions.push_back(APosition); }
  void FinishFootNotePositions(int32_t ALastFootNoteEnd, int32_t ALastPosition);
  void FinishEndNotePositions(int32_t ALastEndNoteEnd);
  void ExportFootNoteTables(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) const;
  void ExportEndNoteTables(TdxFileInformationBlock& AFib, BinaryWriter& AWriter) const;

private:
  // After closing, each reference list holds one entry more than its flag list.
  std::vector<int32_t> FFootNoteReferences;
  std::vector<int32_t> FEndNoteReferences;
  // One entry for each reference, in the same order; its length sets the number of ordinals
  // written.
  std::vector<bool> FFootNoteFlags;
  std::vector<bool> FEndNoteFlags;
  // Starts of the note texts, followed by the two closing positions.
  std::vector<int32_t> FFootNotePositions;
  std::vector<int32_t> FEndNotePositions;
};

class TdxDocDataWriter {
public:
  // Position handed to the FKP writer as the start of the text.
  static constexpr int32_t TextStartPosition = 2048;

  TdxDocDataWriter(BinaryWriter& ADataStreamWriter, const TdxDocDocumentExporterOptions* AOptions,
                   TdxDocumentModel* ADocumentModel);
  // Defined in the .cpp file, since the unique_ptr members can only be destroyed where their types
  // are complete.
  ~TdxDocDataWriter();
  // The FKP and section writers are built on this object's own streams, so a copy could not share
  // them.
  TdxDocDataWriter(const TdxDocDataWriter&) = delete;
  TdxDocDataWriter& operator=(const TdxDocDataWriter&) = delete;

  void SetState(TdxDocContentState AState);

  void WriteSection(int32_t ACharacterPosition, const TdxSection& ASection);
  void WriteSectionPositions(BinaryWriter& AWriter) const;
  void UpdateSectionsOffsets(int32_t AOffset);
  void WriteCharactersBinTable(BinaryWriter& AWriter) const;
  void WriteParagraphsBinTable(BinaryWriter& AWriter) const;

  // Use this for a paragraph without formatting of its own, the next overload for one with it, and
  // WriteInTableParagraph when cell properties are to be stored as well.
  void WriteParagraph(int32_t ACharacterPosition, int32_t AParagraphStyleIndex);
  void WriteParagraph(int32_t ACharacterPosition, int32_t AParagraphStyleIndex,
                      const TdxParagraph& AParagraph);
  void WriteInTableParagraph(int32_t ACharacterPosition, int32_t AParagraphStyleIndex,
                             const TdxParagraph& AParagraph);
  void WriteTableRow(int32_t ACharacterPosition, int32_t AParagraphStyleIndex, TdxTableRow* ARow);
  void WriteTextRun(int32_t ACharacterPosition, const TdxTextRunBase* ARun, bool ASpecialSymbol);
  // A character whose data is at ADataStreamOffset: an inline picture, or
  // a field's data (AFieldData).
  void WriteInlinePictureRun(int32_t ACharacterPosition, const TdxTextRunBase& ARun,
                             int32_t ADataStreamOffset, bool AFieldData);
  void Finish(int32_t ALastCharacterPosition);

  // Returns the live buffer, not a copy: the reference is valid only as long as this object. Read
  // it after Finish, once the writer has had its closing position.
  const std::vector<uint8_t>& GetFormattedDiskPages() const { return FFkpMemoryStream.Data(); }
  const std::vector<uint8_t>& GetSectionProperties() const { return FSepxMemoryStream.Data(); }

  // These accessors are const yet return mutable exporters, so the caller can feed them directly
  // between calls to the data writer.
  TdxDocStylesExporter& StylesExporter() const { return *FStylesExporter; }
  TdxDocListsExporter& ListsExporter() const { return *FListsExporter; }
  TdxDocTablesExporter& TablesExporter() const { return *FTablesExporter; }
  TdxDocNotesExporter& NotesExporter() const { return *FNotesExporter; }
  TdxDocFloatingObjectsExporter& FloatingObjectsExporter() const {
    return *FFloatingObjectsExporter;
  }
  TdxDocBookmarkIterator& BookmarkIterator() const { return *FBookmarkIterator; }
  TdxDocRangeEditPermissionIterator& PermissionIterator() const { return *FPermissionIterator; }
  TdxDocFieldsExporter& FieldsExporter() const { return *FFieldsExporter; }

private:
  // Both streams are declared before the writers built on them. Members are initialised in this
  // order and destroyed in reverse, so a stream outlives its writer; moving them below would break
  // that.
  MemoryStream FFkpMemoryStream;
  MemoryStream FSepxMemoryStream;
  std::unique_ptr<TdxFKPWriter> FFkpWriter;
  std::unique_ptr<TdxSectionPropertiesWriter> FSepxWriter;
  std::unique_ptr<TdxDocStylesExporter> FStylesExporter;
  std::unique_ptr<TdxDocListsExporter> FListsExporter;
  std::unique_ptr<TdxDocTablesExporter> FTablesExporter;
  std::unique_ptr<TdxDocFieldsExporter> FFieldsExporter;
  std::unique_ptr<TdxDocNotesExporter> FNotesExporter;
  std::unique_ptr<TdxDocFloatingObjectsExporter> FFloatingObjectsExporter;
  std::unique_ptr<TdxDocBookmarkIterator> FBookmarkIterator;
  std::unique_ptr<TdxDocRangeEditPermissionIterator> FPermissionIterator;
};

} // namespace zendrel
