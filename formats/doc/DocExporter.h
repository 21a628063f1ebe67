// The .doc writer: the document walk appends the text of every story to
// the "WordDocument" stream, character by character, while the data writer
// gathers the formatting and the tables; then the pages, section records
// and file information block complete the streams, which go into a
// compound file only once all of it is written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "formats/DocumentModelExporter.h"
#include "formats/FileFormats.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

class TdxDocDataWriter;
class TdxDocDocumentExporterOptions;
class TdxDocHeadersFootersPositions;
class TdxExportFieldsIterator;
class TdxFileInformationBlock;
class TdxRangePermissionInfo;
class TdxTextRunBase;
enum class TdxDocContentState : uint8_t;

// Numbers the inline pictures: shape identifiers from 1026 on.
class TdxExportImagesIterator {
public:
  bool HasPictures() const { return FCurrentPictureIndex > 1; }
  int32_t CalculateCurrentShapeId() const;
  // The descriptor of the run to the "Data" stream, then the next index.
  void WritePictureDescriptor(BinaryWriter& AWriter, TdxInlinePictureRun& ARun);

private:
  int32_t FCurrentPictureIndex = 1;
};

class TdxDocExporter : public TdxDocumentModelExporter {
public:
  struct TTextStreamBorders {
    int32_t FMainDocumentLength = 0;
    int32_t FFootNotesTextLength = 0;
    int32_t FHeadersFootersTextLength = 0;
    int32_t FCommentsTextLength = 0;
    int32_t FEndNotesTextLength = 0;
    int32_t FTextBoxesTextLength = 0;
    int32_t FHeaderTextBoxesTextLength = 0;
    bool ShouldWriteEmptyParagraphAtEnd() const;
  };

  TdxDocExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxDocExporter() override;

  // The whole compound file into AStream, written only once complete: a
  // failed export leaves the stream untouched.
  void Export(Stream& AStream) override;
  void Export() override;

  const TTextStreamBorders& TextStreamBorders() const { return FTextStreamBorders; }

protected:
  void ExportSection(TdxSection* ASection) override;
  int32_t ExportParagraph(TdxParagraph* AParagraph) override;
  void ExportParagraphRun(TdxParagraphRun* ARun) override;
  void ExportSectionRun(TdxSectionRun* ARun) override;
  void ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) override;
  void ExportInlinePictureRun(TdxInlinePictureRun* ARun) override;
  void ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) override;
  void ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) override;
  void ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) override;
  void ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) override;
  void ExportFootNoteRun(TdxFootNoteRun* ARun) override;
  void ExportEndNoteRun(TdxEndNoteRun* ARun) override;
  int32_t ExportTable(TdxTableInfo& ATableInfo) override;
  void ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo) override;
  void ExportBookmarkStart(TdxBookmark* ABookmark) override;
  void ExportBookmarkEnd(TdxBookmark* ABookmark) override;
  void ExportRangePermissionStart(TdxRangePermission* APermission) override;
  void ExportRangePermissionEnd(TdxRangePermission* APermission) override;
  bool ShouldExportHiddenText() override { return true; }
  // APrevious: the section written before, whose stories ASection may share.
  virtual void ExportHeadersFootersCore(TdxSection* ASection, TdxSection* APrevious);
  virtual void WriteEmptyParagraph();

private:
  void Initialize();
  void ExportContent();
  void Write();
  void BeginStory(TdxDocContentState AState);
  int32_t StoryPosition() const { return FCurrentCharacterPosition - FCurrentDocumentPartStart; }
  void ExportPieceTable(TdxPieceTable* APieceTable);
  // The piece table whose story is written; its fields are described in
  // the order their codes begin.
  void SetActivePieceTable(TdxPieceTable* APieceTable);
  void ExportMainDocument();
  void ExportFootNotes();
  void ExportHeadersFooters();
  void ExportNoteSeparators();
  void ExportEndNotes();
  void ExportTextBoxes(TdxDocContentState AState, int32_t& ALength);
  void FinishDocument();
  void WriteRunText(const TdxTextRunBase* ARun, const String& AText, bool ASpecialSymbol);
  // A character whose data is written to the "Data" stream: an inline
  // picture or a field's data.
  void WriteDataCharacter(const TdxTextRunBase& ARun, bool AFieldData,
                          const std::function<void()>& AWriteData);
  void WriteStoryEndMark();
  void WriteSeparatorStory(char16_t ACharacter);
  void CreateFileInformationBlock(TdxFileInformationBlock& AFib);
  void WriteDocumentProperties(TdxFileInformationBlock& AFib);
  void WriteFontTable(TdxFileInformationBlock& AFib);
  TdxDocDocumentExporterOptions* DocOptions() const;

  MemoryStream FMainStream;
  MemoryStream FTableStream;
  MemoryStream FDataStream;
  BinaryWriter FMainStreamWriter{FMainStream};
  BinaryWriter FTableStreamWriter{FTableStream};
  BinaryWriter FDataStreamWriter{FDataStream};
  Stream* FOutputStream = nullptr;
  std::unique_ptr<TdxDocDataWriter> FDocDataWriter;
  std::unique_ptr<TdxExportImagesIterator> FImagesIterator;
  std::unique_ptr<TdxExportFieldsIterator> FFieldsIterator;
  std::unique_ptr<TdxDocHeadersFootersPositions> FHeadersFootersPositions;
  TdxPieceTable* FActivePieceTable = nullptr;
  // In the result of a field whose readers make it from its code or data:
  // a check box, an EQ overstrike.
  bool FInDerivedResult = false;
  int32_t FCurrentCharacterPosition = 0;
  int32_t FCurrentDocumentPartStart = 0;
  TTextStreamBorders FTextStreamBorders;
  // The user and group of each permission written, one record per range
  // even where ranges share their names.
  std::map<const TdxRangePermission*, std::unique_ptr<TdxRangePermissionInfo>> FPermissionInfos;
};

} // namespace zendrel
