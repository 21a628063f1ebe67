/*
 * Writes a document model as a .doc compound file. Initialize clears three memory streams,
 * ExportContent walks the model story by story, and Write packs the streams into the target.
 * During the walk, text goes to the main stream as 16-bit units, while FDocDataWriter and its
 * helpers note where paragraphs, runs, fields, notes and bookmarks lie. FCurrentCharacterPosition
 * counts characters over the whole text and must advance with what is written, since those records
 * depend on it. FinishDocument then appends the collected formatting, fills the table stream and
 * writes the file information block last, as it needs the final offsets and lengths.
 */
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocBytes.h"

#include <algorithm>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/fields/EqOverstrike.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/fields/FormCheckBox.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/Bookmark.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "formats/compound/OLEDocument.h"
#include "formats/doc/DocBookmarks.h"
#include "formats/doc/DocContentBuilder.h"
#include "formats/doc/DocDataWriter.h"
#include "formats/doc/DocDocumentProperties.h"
#include "formats/doc/DocDocumentVariables.h"
#include "formats/doc/DocFieldDescriptors.h"
#include "formats/doc/DocFieldsExporter.h"
#include "formats/doc/DocFloatingObjectsExporter.h"
#include "formats/doc/DocFontFamilyName.h"
#include "formats/doc/DocHeadersFooters.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocObjects.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocPieceTable.h"
#include "formats/doc/DocRangePermissions.h"
#include "formats/doc/DocStringTable.h"
#include "formats/doc/DocStylesExporter.h"
#include "formats/doc/DocValueCodes.h"
#include "formats/doc/DocumentFileRecords.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/OfficeArtContent.h"
#include "platform/drawing/FontSubstitution.h"

namespace zendrel {

namespace {

using TState = TdxDocContentState;

// Zeros up to the next multiple of 512 (nothing when on one).
void AlignToSector(BinaryWriter& AWriter) {
  // Works from the position modulo 512: 1030 leaves 6, so 506 zeros follow and the writer stands
  // at 1536. The outer modulo turns the 512 that an aligned position would give into 0.
  const int64_t position = AWriter.BaseStream().Position();
  AWriter.Skip((512 - position % 512) % 512);
}

// The offset and size of what AWrite puts into the table stream.
template <class TWrite>
void WriteTableStructure(BinaryWriter& AWriter, int32_t& AOffset, int32_t& ASize, TWrite&& AWrite) {
  // The size is the distance the writer moved, so AWrite must leave the writer at the end of its
  // data. When it writes nothing, the size is 0 and the offset still records the current position.
  AOffset = DocWriterPosition(AWriter);
  AWrite();
  ASize = DocWriterPosition(AWriter) - AOffset;
}

// Control characters that stand in the text where an object or a field boundary sits.
// InlinePictureMark also carries the data of a check box field.
constexpr char16_t FieldBeginMark = 19;
constexpr char16_t FieldSeparatorMark = 20;
constexpr char16_t FieldEndMark = 21;
constexpr char16_t NoteReferenceMark = 2;
constexpr char16_t InlinePictureMark = 1;
constexpr char16_t FloatingObjectMark = 8;

} // namespace

// ---- Pictures -------------------------------------------------------------------

int32_t TdxExportImagesIterator::CalculateCurrentShapeId() const {
  // The numbering stays in the main text's range for every story.
  return FCurrentPictureIndex + 1025;
}

void TdxExportImagesIterator::WritePictureDescriptor(BinaryWriter& AWriter,
                                                     TdxInlinePictureRun& ARun) {
  // The shape id and the index come from the same counter, so it moves on after the descriptor has
  // used both: index 0 goes with id 1025, index 1 with 1026.
  TdxPictureDescriptor(ARun, CalculateCurrentShapeId(), FCurrentPictureIndex).Write(AWriter);
  ++FCurrentPictureIndex;
}

// ---- Exporter -------------------------------------------------------------------

bool TdxDocExporter::TTextStreamBorders::ShouldWriteEmptyParagraphAtEnd() const {
  return FFootNotesTextLength != 0 || FHeadersFootersTextLength != 0 || FCommentsTextLength != 0 ||
         FEndNotesTextLength != 0 || FTextBoxesTextLength != 0 || FHeaderTextBoxesTextLength != 0;
}

TdxDocExporter::TdxDocExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions)
    : TdxDocumentModelExporter(ADocumentModel, AOptions) {}

TdxDocExporter::~TdxDocExporter() = default;

TdxDocDocumentExporterOptions* TdxDocExporter::DocOptions() const {
  return dynamic_cast<TdxDocDocumentExporterOptions*>(Options());
}

void TdxDocExporter::Export(Stream& AStream) {
  FOutputStream = &AStream;
  Export();
}

void TdxDocExporter::Export() {
  if (!FOutputStream)
    RaiseInternalError();
  Initialize();
  ExportContent();
  Write();
}

void TdxDocExporter::Initialize() {
  FMainStream.Clear();
  FTableStream.Clear();
  FDataStream.Clear();
  // Text starts here rather than at 0, keeping room for the file information block that
  // FinishDocument writes once the offsets are known. The same constant serves as the text's file
  // offset in the piece table and in the block.
  FMainStream.SetPosition(TdxDocDataWriter::TextStartPosition);
  FDocDataWriter =
      std::make_unique<TdxDocDataWriter>(FDataStreamWriter, DocOptions(), DocumentModel());
  FImagesIterator = std::make_unique<TdxExportImagesIterator>();
  FTextStreamBorders = {};
  FCurrentCharacterPosition = 0;
  FCurrentDocumentPartStart = 0;
}

void TdxDocExporter::ExportContent() {
  // Styles come first because the lists are built from them, and both precede the text because
  // ExportParagraph asks for style indexes and list overrides. The stories then follow in the
  // order the .doc format lays them out, sharing one running character position.
  FDocDataWriter->StylesExporter().CreateStyleSheet();
  FDocDataWriter->ListsExporter().CreateLists(FDocDataWriter->StylesExporter());
  ExportMainDocument();
  ExportFootNotes();
  ExportHeadersFooters();
  ExportEndNotes();
  ExportTextBoxes(TState::TextBoxes, FTextStreamBorders.FTextBoxesTextLength);
  ExportTextBoxes(TState::HeaderTextBoxes, FTextStreamBorders.FHeaderTextBoxesTextLength);
  FinishDocument();
}

void TdxDocExporter::BeginStory(TdxDocContentState AState) {
  // Records where the story starts in the whole text, so that story positions count from 0 again.
  // If the main text ends at 500, the next story begins at character 500 and story position 0.
  FCurrentDocumentPartStart = FCurrentCharacterPosition;
  FDocDataWriter->SetState(AState);
}

void TdxDocExporter::ExportPieceTable(TdxPieceTable* APieceTable) {
  // Notes, headers and text boxes are exported through here with their own piece table and field
  // iterator. The outer ones are put aside first, since SetActivePieceTable replaces both, and put
  // back afterwards so that the caller continues with its own fields.
  TdxPieceTable* saved = FActivePieceTable;
  std::unique_ptr<TdxExportFieldsIterator> savedFields = std::move(FFieldsIterator);
  SetActivePieceTable(APieceTable);
  PerformExportPieceTable(APieceTable, &TdxDocumentModelExporter::ExportPieceTableContent);
  FActivePieceTable = saved;
  FFieldsIterator = std::move(savedFields);
}

void TdxDocExporter::SetActivePieceTable(TdxPieceTable* APieceTable) {
  FActivePieceTable = APieceTable;
  FFieldsIterator = std::make_unique<TdxExportFieldsIterator>();
  FFieldsIterator->UpdateFieldsInfo(*APieceTable);
}

void TdxDocExporter::ExportMainDocument() {
  BeginStory(TState::MainDocument);
  SetActivePieceTable(DocumentModel()->MainPieceTable());
  TdxDocumentModelExporter::Export();
  FTextStreamBorders.FMainDocumentLength = FCurrentCharacterPosition;
}

void TdxDocExporter::ExportFootNotes() {
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  const TdxFootNoteCollection& notes = *DocumentModel()->FootNotes();
  // Returning here leaves the story length at 0. ExportFootNoteRun makes the same capability
  // check, so disallowed notes leave neither a reference mark nor text.
  if ((capabilities && !capabilities->FootNotesAllowed()) || notes.Count() == 0)
    return;
  BeginStory(TState::Footnotes);
  FDocDataWriter->WriteParagraph(FCurrentCharacterPosition, 0);
  TdxDocNotesExporter& notesExporter = FDocDataWriter->NotesExporter();
  for (int32_t i = 0; i < notes.Count(); ++i) {
    TdxFootNote* note = notes.GetItem(i);
    if (!note->IsReferenced())
      continue;
    notesExporter.AddFootNotePosition(StoryPosition());
    ExportPieceTable(static_cast<TdxPieceTable*>(note->PieceTable()));
  }
  // The closing empty paragraph adds one character to the story. With 10 characters of notes the
  // length becomes 11, and the note positions are finished at 10, where that paragraph begins.
  WriteEmptyParagraph();
  FTextStreamBorders.FFootNotesTextLength = StoryPosition();
  notesExporter.FinishFootNotePositions(StoryPosition() - 1, FCurrentCharacterPosition);
}

void TdxDocExporter::ExportEndNotes() {
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  const TdxEndNoteCollection& notes = *DocumentModel()->EndNotes();
  if ((capabilities && !capabilities->EndNotesAllowed()) || notes.Count() == 0)
    return;
  BeginStory(TState::Endnotes);
  FDocDataWriter->WriteParagraph(FCurrentCharacterPosition, 0);
  TdxDocNotesExporter& notesExporter = FDocDataWriter->NotesExporter();
  for (int32_t i = 0; i < notes.Count(); ++i) {
    TdxEndNote* note = notes.GetItem(i);
    if (!note->IsReferenced())
      continue;
    notesExporter.AddEndNotePosition(StoryPosition());
    ExportPieceTable(static_cast<TdxPieceTable*>(note->PieceTable()));
  }
  WriteEmptyParagraph();
  FTextStreamBorders.FEndNotesTextLength = StoryPosition();
  notesExporter.FinishEndNotePositions(StoryPosition());
}

void TdxDocExporter::ExportHeadersFooters() {
  TdxDocumentModel& model = *DocumentModel();
  // Notes count here too, because their separators sit at the start of this story: a document with
  // footnotes and no headers still gets one. When all four are missing, no positions are collected
  // for the file information block.
  if (model.Headers()->Count() + model.Footers()->Count() + model.FootNotes()->Count() +
          model.EndNotes()->Count() ==
      0)
    return;
  FHeadersFootersPositions = std::make_unique<TdxDocHeadersFootersPositions>();
  BeginStory(TState::HeadersFootersStory);
  ExportNoteSeparators();
  TdxSectionCollection& sections = *model.Sections();
  TdxSection* previous = nullptr;
  for (int32_t i = 0; i < sections.Count(); ++i)
    if (TdxSection* section = sections.GetItem(i); ShouldExportSection(section)) {
      // The value in previous is the last section exported, not the one before it in the
      // collection, so a skipped section is never what the next one is compared with.
      ExportHeadersFootersCore(section, previous);
      previous = section;
    }
  // This mark closes the story as a whole. It lies behind the last position added for a section,
  // so it belongs to none of the headers or footers.
  WriteStoryEndMark();
  FTextStreamBorders.FHeadersFootersTextLength = StoryPosition();
  FHeadersFootersPositions->CharacterPositions().push_back(StoryPosition() + 2);
}

void TdxDocExporter::WriteSeparatorStory(char16_t ACharacter) {
  // Puts down three characters: the mark, flagged as special, its paragraph end and the story's
  // end mark. The null run says that no run of the model stands behind the text.
  FDocDataWriter->WriteParagraph(FCurrentCharacterPosition, 0);
  WriteRunText(nullptr, String(1, ACharacter), true);
  WriteRunText(nullptr, u"\r", false);
  WriteStoryEndMark();
}

void TdxDocExporter::ExportNoteSeparators() {
  std::vector<int32_t>& positions = FHeadersFootersPositions->CharacterPositions();
  // The story starts empty, so the borders come out as 0, then 3, 6, 6 for the footnotes and 9,
  // 12, 12 for the endnotes. These seven entries bound six stories; the repeated values give the
  // continuation notices no length.
  positions.push_back(StoryPosition());
  for (int32_t note = 0; note < 2; ++note) {
    WriteSeparatorStory(3);
    positions.push_back(StoryPosition());
    WriteSeparatorStory(4);
    positions.push_back(StoryPosition());
    // An empty continuation notice.
    positions.push_back(StoryPosition());
  }
}

void TdxDocExporter::ExportHeadersFootersCore(TdxSection* ASection, TdxSection* APrevious) {
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  if (capabilities && !capabilities->HeadersFootersAllowed())
    return;
  using THF = TdxRichEditHeaderFooterType;
  // The file's order of a section's six stories.
  static constexpr std::pair<bool, THF> Stories[] = {{true, THF::Even},  {true, THF::Odd},
                                                     {false, THF::Even}, {false, THF::Odd},
                                                     {true, THF::First}, {false, THF::First}};
  const auto owner = [](TdxSection* ASectionOf,
                        bool AHeader) -> const TdxSectionHeadersFootersBase* {
    return AHeader ? static_cast<TdxSectionHeadersFootersBase*>(ASectionOf->Headers())
                   : static_cast<TdxSectionHeadersFootersBase*>(ASectionOf->Footers());
  };
  for (const auto& [header, type] : Stories) {
    const TdxSectionHeadersFootersBase* own = owner(ASection, header);
    // A section that shows the story of the section written before it
    // writes an empty one, which a reader takes as a link; writing the text
    // again would give it a copy of its own that no longer follows.
    const TdxSectionHeaderFooterBase* story = own->GetObjectCore(type);
    const bool linked =
        APrevious && owner(APrevious, header)->GetObjectIndex(type) == own->GetObjectIndex(type);
    if (story && !linked) {
      ExportPieceTable(static_cast<TdxPieceTable*>(story->PieceTable()));
      WriteEmptyParagraph();
    }
    // One entry per story, written or not, so a section takes six and a reader finds a story by
    // its number. If the section starts at 12 and has just an odd header of 20 characters, the
    // entries are 12, 33, 33, 33, 33, 33: the empty paragraph adds one.
    FHeadersFootersPositions->CharacterPositions().push_back(StoryPosition());
  }
}

void TdxDocExporter::ExportTextBoxes(TdxDocContentState AState, int32_t& ALength) {
  // ALength is a field of FTextStreamBorders, filled in at the end. The state is set before the
  // boxes are fetched, as GetCurrentTextBoxes takes no argument to tell the two text box stories
  // apart.
  BeginStory(AState);
  TdxTextBoxesExporter& textBoxes = FDocDataWriter->FloatingObjectsExporter().TextBoxes();
  if (const auto* boxes = textBoxes.GetCurrentTextBoxes(); boxes && !boxes->empty()) {
    for (const auto& [shape, content] : *boxes) {
      textBoxes.AddTextBoxTableEntry(StoryPosition(), shape, false);
      ExportPieceTable(static_cast<TdxPieceTable*>(content->PieceTable()));
      WriteEmptyParagraph();
    }
    textBoxes.FinishCurrentState(StoryPosition());
  }
  if (textBoxes.ShouldInsertEmptyParagraph())
    WriteEmptyParagraph();
  ALength = StoryPosition();
}

void TdxDocExporter::FinishDocument() {
  // This last paragraph belongs to no story and comes after the lengths were taken. With 100
  // characters of main text, 11 of footnotes and 13 of headers, the lengths add up to 124 while
  // the text holds 125. It repeats the style and properties of the main text's last paragraph.
  if (FTextStreamBorders.ShouldWriteEmptyParagraphAtEnd()) {
    TdxPieceTable* main = DocumentModel()->MainPieceTable();
    auto* last =
        static_cast<TdxParagraph*>(main->Paragraphs()->GetItem(main->Paragraphs()->Count() - 1));
    FDocDataWriter->WriteParagraph(
        FCurrentCharacterPosition,
        FDocDataWriter->StylesExporter().GetParagraphStyleIndex(last->ParagraphStyleIndex()),
        *last);
    WriteRunText(main->Runs()->GetItem(main->Runs()->Count() - 1), u"\r", false);
  }
  FDocDataWriter->Finish(FCurrentCharacterPosition);
  // The formatted pages must begin on a 512-byte boundary, because the .doc format finds them by
  // page number.
  AlignToSector(FMainStreamWriter);
  FMainStreamWriter.WriteBytes(FDocDataWriter->GetFormattedDiskPages());
  AlignToSector(FMainStreamWriter);
  // The section properties start at this position, so their offsets are fixed before
  // WriteSectionPositions puts them into the table stream.
  FDocDataWriter->UpdateSectionsOffsets(DocWriterPosition(FMainStreamWriter));
  FMainStreamWriter.WriteBytes(FDocDataWriter->GetSectionProperties());
  TdxFileInformationBlock fib;
  // Must run while the main stream's writer still stands at the end, since the floating objects
  // step receives that writer and FLastByteFileOffset takes the stream's size afterwards.
  CreateFileInformationBlock(fib);
  // The block goes over the zeros before the text.
  FMainStream.SetPosition(0);
  fib.Write(FMainStreamWriter);
}

// ---- Text -----------------------------------------------------------------------

void TdxDocExporter::WriteRunText(const TdxTextRunBase* ARun, const String& AText,
                                  bool ASpecialSymbol) {
  // A position is one 16-bit unit, so a character outside the basic plane takes two. The run is
  // reported with its start, before the position moves on; the other order would shift its
  // formatting to the following text.
  for (char16_t c : AText)
    FMainStreamWriter.WriteUInt16(c);
  FDocDataWriter->WriteTextRun(FCurrentCharacterPosition, ARun, ASpecialSymbol);
  FCurrentCharacterPosition += static_cast<int32_t>(AText.size());
}

void TdxDocExporter::WriteEmptyParagraph() {
  FDocDataWriter->WriteParagraph(FCurrentCharacterPosition, 0);
  WriteRunText(nullptr, u"\r", false);
}

void TdxDocExporter::WriteStoryEndMark() {
  FDocDataWriter->WriteParagraph(FCurrentCharacterPosition, 0);
  // Unlike WriteEmptyParagraph, this writes the character directly, without a text run record, so
  // the position has to be advanced by hand.
  FMainStreamWriter.WriteUInt16(13);
  ++FCurrentCharacterPosition;
}

void TdxDocExporter::ExportSection(TdxSection* ASection) {
  FDocDataWriter->WriteSection(FCurrentCharacterPosition, *ASection);
  ExportParagraphs(ASection->FirstParagraphIndex(), ASection->LastParagraphIndex());
}

int32_t TdxDocExporter::ExportParagraph(TdxParagraph* AParagraph) {
  const int32_t style =
      FDocDataWriter->StylesExporter().GetParagraphStyleIndex(AParagraph->ParagraphStyleIndex());
  if (FDocDataWriter->TablesExporter().InTable() && AParagraph->GetCell())
    FDocDataWriter->WriteInTableParagraph(FCurrentCharacterPosition, style, *AParagraph);
  else
    FDocDataWriter->WriteParagraph(FCurrentCharacterPosition, style, *AParagraph);
  const int32_t list = AParagraph->GetNumberingListIndex();
  TdxDocListOverrideFormatInformation& overrides =
      FDocDataWriter->ListsExporter().ListOverrideInfo();
  // A negative index means no list. The value -1 marks an override that has no position yet, so
  // the first paragraph sets it: with paragraphs at 40 and 75 in the same list, 40 stays.
  if (list >= 0 && list < overrides.FormatOverrideData.Count() &&
      overrides.FormatOverrideData[list]->CharacterPosition == -1)
    overrides.FormatOverrideData[list]->CharacterPosition = FCurrentCharacterPosition;
  return TdxDocumentModelExporter::ExportParagraph(AParagraph);
}

void TdxDocExporter::ExportParagraphRun(TdxParagraphRun* ARun) {
  auto* paragraph = static_cast<TdxParagraph*>(ARun->Paragraph());
  TdxTableCell* cell = paragraph->GetCell();
  // The last paragraph of a cell ends in the table unit mark instead of a carriage return. In a
  // cell of paragraphs 5 to 7, 5 and 6 get the carriage return and 7 gets the mark.
  const bool cellEnd = FDocDataWriter->TablesExporter().InTable() && cell &&
                       cell->EndParagraphIndex() == paragraph->Index();
  WriteRunText(ARun,
               String(1, cellEnd ? FDocDataWriter->TablesExporter().GetTableUnitMark() : u'\r'),
               false);
}

void TdxDocExporter::ExportSectionRun(TdxSectionRun* ARun) {
  WriteRunText(ARun, u"\f", false);
}

void TdxDocExporter::ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) {
  // Set at the end of a field's code when readers work out the result themselves; text runs are
  // dropped until the result ends.
  if (FInDerivedResult)
    return;
  String text = TextRunText(ARun, AOffset, ALength);
  // One unit is swapped for one unit, so the text keeps its length and the positions stay right.
  std::replace(text.begin(), text.end(), u'\u2011', NonBreakingHyphenMark);
  WriteRunText(ARun, text, false);
}

void TdxDocExporter::WriteDataCharacter(const TdxTextRunBase& ARun, bool AFieldData,
                                        const std::function<void()>& AWriteData) {
  // The run must be recorded before AWriteData, because it is given the data stream position where
  // that data is about to start. The character position moves on by one for the single mark.
  FMainStreamWriter.WriteUInt16(InlinePictureMark);
  FDocDataWriter->WriteInlinePictureRun(FCurrentCharacterPosition, ARun,
                                        DocWriterPosition(FDataStreamWriter), AFieldData);
  AWriteData();
  ++FCurrentCharacterPosition;
}

void TdxDocExporter::ExportInlinePictureRun(TdxInlinePictureRun* ARun) {
  WriteDataCharacter(*ARun, false,
                     [&] { FImagesIterator->WritePictureDescriptor(FDataStreamWriter, *ARun); });
}

void TdxDocExporter::ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) {
  FDocDataWriter->FloatingObjectsExporter().RegisterFloatingObject(*ARun, StoryPosition());
  WriteRunText(ARun, String(1, FloatingObjectMark), true);
}

void TdxDocExporter::ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeStartRun(ARun);
  // The entry takes the position of the mark, so it is added before the mark is written. The
  // separator and the end of a field are reported in the same way.
  FDocDataWriter->FieldsExporter().AddEntry(
      StoryPosition(), FFieldsIterator->CreateFieldBeginDescriptor(*PieceTable()));
  WriteRunText(ARun, String(1, FieldBeginMark), true);
}

void TdxDocExporter::ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) {
  TdxDocumentModelExporter::ExportFieldCodeEndRun(ARun);
  // A check box's state goes to its data, at a character of its code, and
  // an EQ overstrike's base is in its code: their results stay empty, as
  // readers make them.
  const TdxField* field = FFieldsIterator->CurrentField();
  // The data character goes in ahead of the separator and so still belongs to the field's code: if
  // the code ends at 30, the data sits at 30 and the separator at 31.
  if (field && IsFormCheckBoxField(*PieceTable(), *field)) {
    const bool checked = FormCheckBoxChecked(*PieceTable(), *field);
    WriteDataCharacter(*ARun, true,
                       [&] { TdxDocCheckBoxFieldData::Write(FDataStreamWriter, checked); });
    FInDerivedResult = true;
  } else if (field && EqOverstrikeBase(field->Code().GetText(PieceTable()))) {
    FInDerivedResult = true;
  }
  FDocDataWriter->FieldsExporter().AddEntry(StoryPosition(),
                                            std::make_unique<TdxDocFieldSeparatorDescriptor>());
  WriteRunText(ARun, String(1, FieldSeparatorMark), true);
}

void TdxDocExporter::ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) {
  FInDerivedResult = false;
  FDocDataWriter->FieldsExporter().AddEntry(
      StoryPosition(), FFieldsIterator->CreateFieldEndDescriptor(FieldLevel()));
  WriteRunText(ARun, String(1, FieldEndMark), true);
}

void TdxDocExporter::ExportFootNoteRun(TdxFootNoteRun* ARun) {
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  if (capabilities && !capabilities->FootNotesAllowed())
    return;
  // Reference entries are kept for the main text alone; in other stories the mark is written
  // without one. The entry is added first, while the story position is still the mark's.
  if (PieceTable() == DocumentModel()->MainPieceTable()) {
    TdxDocumentModelExporter::ExportFootNoteRun(ARun);
    FDocDataWriter->NotesExporter().AddFootNoteReferenceEntry(StoryPosition(), true);
  }
  WriteRunText(ARun, String(1, NoteReferenceMark), true);
}

void TdxDocExporter::ExportEndNoteRun(TdxEndNoteRun* ARun) {
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  if (capabilities && !capabilities->EndNotesAllowed())
    return;
  if (PieceTable() == DocumentModel()->MainPieceTable()) {
    TdxDocumentModelExporter::ExportEndNoteRun(ARun);
    FDocDataWriter->NotesExporter().AddEndNoteReferenceEntry(StoryPosition(), true);
  }
  WriteRunText(ARun, String(1, NoteReferenceMark), true);
}

int32_t TdxDocExporter::ExportTable(TdxTableInfo& ATableInfo) {
  // AdvanceNext and FinishTable must stay paired around the base class call, since the paragraphs
  // and rows exported within it ask TablesExporter whether they are in a table and which mark to
  // use.
  FDocDataWriter->TablesExporter().AdvanceNext(ATableInfo.Table());
  const int32_t result = TdxDocumentModelExporter::ExportTable(ATableInfo);
  FDocDataWriter->TablesExporter().FinishTable();
  return result;
}

void TdxDocExporter::ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo) {
  TdxDocumentModelExporter::ExportTableRow(ARow, ATableInfo);
  FDocDataWriter->WriteTableRow(FCurrentCharacterPosition, 0, ARow);
  WriteRunText(nullptr, String(1, FDocDataWriter->TablesExporter().GetTableUnitMark()), false);
}

void TdxDocExporter::ExportBookmarkStart(TdxBookmark* ABookmark) {
  TdxDocumentModelExporter::ExportBookmarkStart(ABookmark);
  // Bookmarks use the position in the whole text, not in the story, so bookmarks of different
  // stories share one scale. The name is passed at the start and at the end to tie the two
  // together.
  FDocDataWriter->BookmarkIterator().AddBookmarkStart(ABookmark->Name(), FCurrentCharacterPosition);
}

void TdxDocExporter::ExportBookmarkEnd(TdxBookmark* ABookmark) {
  TdxDocumentModelExporter::ExportBookmarkEnd(ABookmark);
  FDocDataWriter->BookmarkIterator().AddBookmarkEnd(ABookmark->Name(), FCurrentCharacterPosition);
}

void TdxDocExporter::ExportRangePermissionStart(TdxRangePermission* APermission) {
  auto info = std::make_unique<TdxRangePermissionInfo>();
  info->SetUserName(APermission->UserName());
  info->SetGroup(APermission->Group());
  // The iterator gets a bare pointer, so the map must keep the object alive for the calls that
  // follow. Moving the unique_ptr leaves the object where it is, and ExportRangePermissionEnd
  // passes the same pointer.
  FDocDataWriter->PermissionIterator().AddPermissionStart(info.get(), FCurrentCharacterPosition);
  FPermissionInfos[APermission] = std::move(info);
}

void TdxDocExporter::ExportRangePermissionEnd(TdxRangePermission* APermission) {
  const auto info = FPermissionInfos.find(APermission);
  if (info != FPermissionInfos.end())
    FDocDataWriter->PermissionIterator().AddPermissionEnd(info->second.get(),
                                                          FCurrentCharacterPosition);
}

// ---- File information block -----------------------------------------------------

void TdxDocExporter::WriteDocumentProperties(TdxFileInformationBlock& AFib) {
  // Begins with the defaults, so settings not assigned below keep their values from CreateDefault.
  // The note settings and the gutter come from the first section, as the record holds them once
  // for the document; the model must have at least one section.
  std::unique_ptr<TdxDocDocumentProperties> properties = TdxDocDocumentProperties::CreateDefault();
  TdxDocumentModel& model = *DocumentModel();
  const TdxSection& first = *model.Sections()->GetItem(0);
  properties->FGutterPosition =
      first.Margins()->GutterAlignment() == TdxSectionGutterAlignment::Top ? 0x8000 : 0;
  const TdxDocumentSettings& settings = *model.DocumentSettings();
  properties->FDifferentOddAndEvenPage = settings.DifferentOddAndEvenPages();
  properties->FDisplayBackgroundShape = settings.DisplayBackgroundShape();
  properties->FDefaultTabWidth = static_cast<int16_t>(settings.DefaultTabWidth());
  properties->FFootnoteInitialNumber = first.FootNote()->StartingNumber();
  properties->FFootNoteNumberingRestartType = first.FootNote()->NumberingRestartType();
  properties->FFootNotePosition = first.FootNote()->Position();
  properties->FEndnoteInitialNumber = first.EndNote()->StartingNumber();
  properties->FEndNoteNumberingRestartType = first.EndNote()->NumberingRestartType();
  properties->FEndNotePosition = first.EndNote()->Position();
  properties->FFootNoteNumberingFormatCode =
      NumberingFormatToNfc(first.FootNote()->NumberingFormat());
  properties->FEndNoteNumberingFormatCode =
      NumberingFormatToNfc(first.EndNote()->NumberingFormat());
  const TdxDocumentProtectionProperties& protection = *model.ProtectionProperties();
  properties->FEnforceProtection = protection.EnforceProtection();
  properties->FProtectionType = protection.ProtectionType();
  // The hash is stored with its bytes in reverse order, so 1, 2, 3 becomes 3, 2, 1. Without a hash
  // the default stays.
  if (!protection.Word2003PasswordHash().empty())
    properties->FPasswordHash.assign(protection.Word2003PasswordHash().rbegin(),
                                     protection.Word2003PasswordHash().rend());
  WriteTableStructure(FTableStreamWriter, AFib.FDocumentPropertiesOffset,
                      AFib.FDocumentPropertiesSize, [&] { properties->Write(FTableStreamWriter); });
}

void TdxDocExporter::WriteFontTable(TdxFileInformationBlock& AFib) {
  TdxDocStylesExporter& styles = FDocDataWriter->StylesExporter();
  WriteTableStructure(FTableStreamWriter, AFib.FFontTableOffset, AFib.FFontTableSize, [&] {
    FTableStreamWriter.WriteUInt16(static_cast<uint16_t>(styles.FontsCount()));
    FTableStreamWriter.WriteUInt16(0);
    for (int32_t i = 0; i < styles.FontsCount(); ++i) {
      const String name = styles.GetFontNameByIndex(i);
      TdxDocFontFamilyName font;
      font.SetFontName(name);
      // The character set documents gave the font, the symbol set for a
      // symbol font, else the default set.
      const int32_t charset = FindFontDescription(name).Charset;
      // The field is one byte. An answer outside 0 to 255, such as -1, counts as none and leaves
      // the choice to the symbol test or the default of TdxDocFontFamilyName.
      if (charset >= 0 && charset <= 255)
        font.SetCharset(static_cast<uint8_t>(charset));
      else if (IsSymbolFont(name))
        font.SetCharset(SymbolCharset);
      font.Write(FTableStreamWriter);
    }
  });
}

void TdxDocExporter::CreateFileInformationBlock(TdxFileInformationBlock& AFib) {
  using F = TdxFileInformationFlag;
  // The TableStreamType flag tells readers that the table stream is the one named 1Table, so it
  // must agree with the name used in Write.
  AFib.FFlags = TdxFileInformationFlags{F::QuickSaves, F::TableStreamType, F::ExtendedCharset};
  if (FImagesIterator->HasPictures())
    AFib.FFlags.Include(F::HasPictures);
  BinaryWriter& table = FTableStreamWriter;
  TdxDocDataWriter& data = *FDocDataWriter;
  WriteTableStructure(table, AFib.FStyleSheetOffset, AFib.FStyleSheetSize,
                      [&] { data.StylesExporter().WriteStyleSheet(table); });
  data.NotesExporter().ExportFootNoteTables(AFib, table);
  WriteTableStructure(table, AFib.FSectionTableOffset, AFib.FSectionTableSize,
                      [&] { data.WriteSectionPositions(table); });
  AFib.FParagraphHeightsOffset = DocWriterPosition(table);
  data.NotesExporter().ExportEndNoteTables(AFib, table);
  WriteDocumentProperties(AFib);
  WriteTableStructure(table, AFib.FDocumentVariablesOffset, AFib.FDocumentVariablesSize, [&] {
    TdxDocumentVariables::FromVariablesCollection(*DocumentModel()->Variables(),
                                                  *DocumentModel()->DocumentSettings())
        ->Write(table);
  });
  WriteFontTable(AFib);
  WriteTableStructure(
      table, AFib.FComplexFileInformationOffset, AFib.FComplexFileInformationSize, [&] {
        // One piece over the whole text.
        TdxComplexFileInformation complex;
        complex.PieceTable = TdxDocPieceTable::CreateDefault(TdxDocDataWriter::TextStartPosition,
                                                             FCurrentCharacterPosition)
                                 ->ToByteArray();
        complex.Write(table);
      });
  WriteTableStructure(table, AFib.FCharacterTableOffset, AFib.FCharacterTableSize,
                      [&] { data.WriteCharactersBinTable(table); });
  WriteTableStructure(table, AFib.FParagraphTableOffset, AFib.FParagraphTableSize,
                      [&] { data.WriteParagraphsBinTable(table); });
  if (FHeadersFootersPositions)
    WriteTableStructure(table, AFib.FHeadersFootersPositionsOffset,
                        AFib.FHeadersFootersPositionsSize,
                        [&] { FHeadersFootersPositions->Write(table); });
  WriteTableStructure(table, AFib.FListFormatInformationOffset, AFib.FListFormatInformationSize,
                      [&] { data.ListsExporter().WriteListFormatInformation(table); });
  // Replaces the size measured just above, so it must come after that call. The .doc format leaves
  // the level data that follows the list entries out of this size; the next structure still begins
  // after all the bytes written.
  AFib.FListFormatInformationSize = data.ListsExporter().ListInfo().CountedSize();
  WriteTableStructure(table, AFib.FListFormatOverrideInformationOffset,
                      AFib.FListFormatOverrideInformationSize,
                      [&] { data.ListsExporter().WriteListOverrideFormatInformation(table); });
  if (!data.ListsExporter().ListStyles().empty())
    WriteTableStructure(table, AFib.FDocumentFileRecordsOffset, AFib.FDocumentFileRecordsSize, [&] {
      TdxDocumentFileRecords records;
      records.FListStyles = data.ListsExporter().ListStyles();
      records.Write(table);
    });
  data.FieldsExporter().ExportFieldTables(AFib, table);
  data.BookmarkIterator().Write(AFib, table);
  data.PermissionIterator().Write(AFib, table);
  // Receives the main stream's writer as well, so it has to come before the stream's size is taken
  // below.
  data.FloatingObjectsExporter().ExportFloatingObjectsInfo(AFib, table, FMainStreamWriter);
  AFib.FFirstCharacterFileOffset = TdxDocDataWriter::TextStartPosition;
  // Characters take two bytes each: 1000 of them end 2000 bytes after the start of the text.
  AFib.FLastCharacterFileOffset =
      TdxDocDataWriter::TextStartPosition + 2 * FCurrentCharacterPosition;
  AFib.FLastByteFileOffset = static_cast<int32_t>(FMainStream.Size());
  WriteTableStructure(table, AFib.FRmdThreadingOffset, AFib.FRmdThreadingSize,
                      [&] { TdxRmdThreading().Write(table); });
  // The lengths let a reader split the one run of text back into stories; the closing paragraph
  // from FinishDocument is in none of them.
  AFib.FMainDocumentLength = FTextStreamBorders.FMainDocumentLength;
  AFib.FFootNotesLength = FTextStreamBorders.FFootNotesTextLength;
  AFib.FHeadersFootersLength = FTextStreamBorders.FHeadersFootersTextLength;
  AFib.FCommentsLength = FTextStreamBorders.FCommentsTextLength;
  AFib.FEndNotesLength = FTextStreamBorders.FEndNotesTextLength;
  AFib.FMainDocumentTextBoxesLength = FTextStreamBorders.FTextBoxesTextLength;
  AFib.FHeaderTextBoxesLength = FTextStreamBorders.FHeaderTextBoxesTextLength;
}

// ---- Compound file --------------------------------------------------------------

void TdxDocExporter::Write() {
  // Laid out in memory first, so the target receives the file whole or
  // not at all.
  MemoryStream file;
  {
    // The inner scope ends the document object before the bytes of the file are read.
    TdxOLEDocument document(file, TdxOLEDocumentMode::dmWriting);
    TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
        u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
    auto addStream = [&](const String& AName, const MemoryStream& AData) {
      Stream* stream = document.CreateStream(root, AName);
      stream->WriteBuffer(AData.Data().data(), static_cast<int64_t>(AData.Data().size()));
    };
    addStream(u"1Table", FTableStream);
    addStream(u"WordDocument", FMainStream);
    // An empty data stream is left out of the file.
    if (FDataStream.Size() > 0)
      addStream(u"Data", FDataStream);
    document.Commit();
  }
  FOutputStream->WriteBuffer(file.Data().data(), static_cast<int64_t>(file.Data().size()));
}

} // namespace zendrel
