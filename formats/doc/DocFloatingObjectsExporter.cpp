/*
 * Gives each floating object of the main text and the headers a shape identifier, which ties
 * together its address entry, its drawing and, for a text box, its text. RegisterFloatingObject
 * runs while those two stories are exported; the text of the registered boxes follows in the two
 * text box stories, where each text adds an entry to the matching state. SetState therefore has to
 * be called at every change of story, and Finish after the last one, before
 * ExportFloatingObjectsInfo writes the tables. Main and header data stay separate throughout.
 */
#include "formats/doc/DocFloatingObjectsExporter.h"
#include "formats/doc/DocBytes.h"

#include "engine/base/Exceptions.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/units/UnitConverter.h"
#include "formats/doc/DocBreakDescriptorTable.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/DocValueCodes.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/OfficeArtContent.h"
#include "formats/doc/OfficeArtRecords.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// Identifiers count up from here, one for each address already in the story's table.
constexpr int32_t MainDocumentFirstShape = 1026;
constexpr int32_t HeadersFirstShape = 2049;

} // namespace

// ---- Text box records -----------------------------------------------------------

void TdxTextBoxReusableInfo::Write(BinaryWriter& AWriter) const {
  AWriter.WriteInt32(FNextItem);
  AWriter.WriteInt32(FReusableChainLength);
}

TdxFileTextBoxIdentifier::TdxFileTextBoxIdentifier(int32_t AShapeIdentifier, bool ALastInChain)
    : FReusableInfo(ALastInChain ? TdxTextBoxReusableInfo::LastInfoInChain()
                                 : TdxTextBoxReusableInfo::NonReusable()),
      FShapeIdentifier(AShapeIdentifier) {}

// Each record takes 22 bytes: 8 for the reuse info, 2 for the flag and three times 4. The field
// order is the file layout and must not change.
void TdxFileTextBoxIdentifier::Write(BinaryWriter& AWriter) const {
  FReusableInfo.Write(AWriter);
  AWriter.WriteUInt16(FIsReusable ? 1 : 0);
  AWriter.WriteUInt32(0xFFFFFFFF);
  AWriter.WriteInt32(FShapeIdentifier);
  AWriter.WriteInt32(0);
}

TdxTextBoxesExporterState::TdxTextBoxesExporterState()
    : FBreakDescriptors(std::make_unique<TdxBreakDescriptorTable>()) {}

TdxTextBoxesExporterState::~TdxTextBoxesExporterState() = default;

// Returns the number of boxes after the insertion, so the first box gets 1, not 0. A shape
// identifier registered twice raises an internal error. The content is kept as a plain pointer and
// has to outlive its use through TextBoxes().
int32_t TdxTextBoxesExporterState::RegisterTextBox(int32_t AShapeIdentifier,
                                                   TdxTextBoxContentType* AContent) {
  if (!FTextBoxes.emplace(AShapeIdentifier, AContent).second)
    RaiseInternalError();
  return static_cast<int32_t>(FTextBoxes.size());
}

// Positions, identifiers and break descriptors grow together, entry by entry, since the tables
// pair them by index alone.
void TdxTextBoxesExporterState::AddEntry(int32_t APosition, int32_t AShapeIdentifier,
                                         bool ALastInChain) {
  FPositions.push_back(APosition);
  FTextBoxesIdentifiers.Add(
      std::make_unique<TdxFileTextBoxIdentifier>(AShapeIdentifier, ALastInChain));
  FBreakDescriptors->AddEntry(APosition);
}

// Closes the story with one more entry, which belongs to no shape: identifier 0, marked as last in
// its chain.
void TdxTextBoxesExporterState::FinishCurrent(int32_t APosition) {
  FPositions.push_back(APosition);
  FTextBoxesIdentifiers.Add(std::make_unique<TdxFileTextBoxIdentifier>(0, true));
  FBreakDescriptors->Finish(APosition);
}

// Adds a position without an identifier, because the table needs one position more than it has
// records. Two boxes give 2 entries, 1 closing entry and this last position: 4 positions for 3
// records. A state that never got an entry stays empty, so that Export writes nothing for it.
void TdxTextBoxesExporterState::FinishDocument(int32_t ALastPosition) {
  if (FPositions.empty())
    return;
  FPositions.push_back(ALastPosition);
  FBreakDescriptors->AddLastPosition(ALastPosition);
}

void TdxTextBoxesExporterState::Export(BinaryWriter& AWriter, int32_t& ATextOffset,
                                       int32_t& ATextSize, int32_t& ABreakOffset,
                                       int32_t& ABreakSize) const {
  // Both offsets are set even when there is nothing to write; the sizes then keep the values they
  // came with.
  ATextOffset = DocWriterPosition(AWriter);
  ABreakOffset = ATextOffset;
  if (FPositions.empty())
    return;
  // All positions come first, then all records. With 4 positions and 3 records the text table
  // takes 16 + 66 = 82 bytes, and the break table starts right behind it.
  for (int32_t position : FPositions)
    AWriter.WriteInt32(position);
  for (int32_t i = 0; i < FTextBoxesIdentifiers.Count(); ++i)
    FTextBoxesIdentifiers[i]->Write(AWriter);
  ATextSize = DocWriterPosition(AWriter) - ATextOffset;
  ABreakOffset = DocWriterPosition(AWriter);
  FBreakDescriptors->Write(AWriter);
  ABreakSize = DocWriterPosition(AWriter) - ABreakOffset;
}

// ---- Text boxes -----------------------------------------------------------------

TdxTextBoxesExporter::TdxTextBoxesExporter()
    : FMainDocument(std::make_unique<TdxTextBoxesExporterState>()),
      FHeaderDocument(std::make_unique<TdxTextBoxesExporterState>()),
      FState(TdxDocContentState::MainDocument) {}

TdxTextBoxesExporter::~TdxTextBoxesExporter() = default;

// FActiveState is set only in the two text box stories, where the texts are written. Registration
// happens earlier, in the main text or the headers, and goes by FState, so a box registered in the
// main text is found again under TextBoxes.
void TdxTextBoxesExporter::SetState(TdxDocContentState AState) {
  FState = AState;
  FActiveState = AState == TdxDocContentState::TextBoxes         ? FMainDocument.get()
                 : AState == TdxDocContentState::HeaderTextBoxes ? FHeaderDocument.get()
                                                                 : nullptr;
}

// Boxes can be registered only in the main text and the headers and footers; any other story
// raises an internal error, so the caller has to filter first.
int32_t TdxTextBoxesExporter::RegisterTextBoxFloatingObject(TdxTextBoxContentType* AContent,
                                                            int32_t AShapeIdentifier) {
  if (FState == TdxDocContentState::MainDocument)
    return FMainDocument->RegisterTextBox(AShapeIdentifier, AContent);
  if (FState == TdxDocContentState::HeadersFootersStory)
    return FHeaderDocument->RegisterTextBox(AShapeIdentifier, AContent);
  RaiseInternalError();
}

// Null outside the text box stories. Inside them the map runs in ascending order of shape
// identifier, which is also the order of registration, as identifiers count up.
const std::map<int32_t, TdxTextBoxContentType*>* TdxTextBoxesExporter::GetCurrentTextBoxes() const {
  return FActiveState ? &FActiveState->TextBoxes() : nullptr;
}

void TdxTextBoxesExporter::AddTextBoxTableEntry(int32_t APosition, int32_t AShapeIdentifier,
                                                bool ALastInChain) {
  if (FActiveState)
    FActiveState->AddEntry(APosition, AShapeIdentifier, ALastInChain);
}

// True only in a text box story for which at least one box was registered earlier.
bool TdxTextBoxesExporter::ShouldInsertEmptyParagraph() const {
  return FActiveState && !FActiveState->TextBoxes().empty();
}

void TdxTextBoxesExporter::FinishCurrentState(int32_t APosition) {
  if (FActiveState)
    FActiveState->FinishCurrent(APosition);
}

void TdxTextBoxesExporter::FinishDocument(int32_t ALastPosition) {
  FMainDocument->FinishDocument(ALastPosition);
  FHeaderDocument->FinishDocument(ALastPosition);
}

void TdxTextBoxesExporter::ExportTextBoxesTables(TdxFileInformationBlock& AFib,
                                                 BinaryWriter& AWriter) const {
  FMainDocument->Export(AWriter, AFib.FMainDocumentTextBoxesTextOffset,
                        AFib.FMainDocumentTextBoxesTextSize, AFib.FMainTextBoxBreakTableOffset,
                        AFib.FMainTextBoxBreakTableSize);
  FHeaderDocument->Export(AWriter, AFib.FHeaderTextBoxesTextOffset, AFib.FHeaderTextBoxesTextSize,
                          AFib.FHeadersFootersTextBoxBreakTableOffset,
                          AFib.FHeadersFootersTextBoxBreakTableSize);
}

// ---- Shape addresses ------------------------------------------------------------

TdxFileShapeAddressesExporter::TdxFileShapeAddressesExporter(
    TdxDocumentModelUnitConverter& AUnitConverter)
    : FUnitConverter(AUnitConverter), FState(TdxDocContentState::MainDocument),
      FMainDocumentAddresses(std::make_unique<TdxFileShapeAddressTable>()),
      FHeaderAddresses(std::make_unique<TdxFileShapeAddressTable>()) {}

TdxFileShapeAddressesExporter::~TdxFileShapeAddressesExporter() = default;

// Derived from the table's current size, so the number moves on only when an address is added:
// with two main addresses present the result is 1026 + 2 = 1028, however often it is asked. Every
// story but the main text counts from the header range.
int32_t TdxFileShapeAddressesExporter::CalcShapeIdentifier() const {
  if (FState == TdxDocContentState::MainDocument)
    return MainDocumentFirstShape + FMainDocumentAddresses->AddressesCount();
  return HeadersFirstShape + FHeaderAddresses->AddressesCount();
}

int32_t TdxFileShapeAddressesExporter::CreateShapeIdentifier(TdxFloatingObjectAnchorRun& ARun,
                                                             int32_t APosition) {
  // Must be taken before AddEntry below, which changes the count it is derived from.
  const int32_t identifier = CalcShapeIdentifier();
  TdxFileShapeAddressTable* table =
      FState == TdxDocContentState::MainDocument          ? FMainDocumentAddresses.get()
      : FState == TdxDocContentState::HeadersFootersStory ? FHeaderAddresses.get()
                                                          : nullptr;
  // Other stories have no address table; they get a number, but no entry is made and the number is
  // not used up.
  if (!table)
    return identifier;
  TdxFloatingObjectProperties& properties = *ARun.FloatingObjectProperties();
  auto address = std::make_unique<TdxFileShapeAddress>();
  address->ShapeIdentifier = identifier;
  if (properties.UseLocked())
    address->AnchorLock = properties.Locked();
  // The positions in effect, also where they are the model's defaults: the
  // address's own default (the margin) would move the object.
  address->HorizontalPositionType = properties.HorizontalPositionType();
  address->VerticalPositionType = properties.VerticalPositionType();
  if (properties.UseTextWrapSide())
    address->TextWrapSide = properties.TextWrapSide();
  // No wrapping is written as a marker of its own, not as the enum's number.
  const TdxDrawingObjectTextWrapType wrap = properties.TextWrapType();
  address->TextWrapType =
      wrap == TdxDrawingObjectTextWrapType::None ? NoWrapMarker : static_cast<uint8_t>(wrap);
  address->IsBehindDoc = properties.IsBehindDoc();
  const TPoint offset = properties.Offset();
  const TSize size = properties.ActualSize();
  // Right and bottom are converted from the sum in model units, not added up from converted parts,
  // so each edge is rounded once.
  address->Left = FUnitConverter.ModelUnitsToTwips(offset.X);
  address->Top = FUnitConverter.ModelUnitsToTwips(offset.Y);
  address->Right = FUnitConverter.ModelUnitsToTwips(offset.X + size.cx);
  address->Bottom = FUnitConverter.ModelUnitsToTwips(offset.Y + size.cy);
  table->AddEntry(APosition, std::move(address));
  return identifier;
}

// Both tables are closed with the same position, whichever story is current.
void TdxFileShapeAddressesExporter::Finish(int32_t ALastPosition) {
  FMainDocumentAddresses->Finish(ALastPosition);
  FHeaderAddresses->Finish(ALastPosition);
}

// ---- Floating objects -----------------------------------------------------------

TdxDocFloatingObjectsExporter::TdxDocFloatingObjectsExporter(
    TdxDocumentModelUnitConverter& AUnitConverter, uint32_t APageBackColor)
    : FUnitConverter(AUnitConverter),
      FShapeAddressesExporter(std::make_unique<TdxFileShapeAddressesExporter>(AUnitConverter)),
      FTextBoxesExporter(std::make_unique<TdxTextBoxesExporter>()),
      FArtContent(std::make_unique<TdxOfficeArtContent>()),
      FState(TdxDocContentState::MainDocument) {
  FArtContent->SetPageBackColor(APageBackColor);
}

TdxDocFloatingObjectsExporter::~TdxDocFloatingObjectsExporter() = default;

// The state is kept here and in both helpers, and the three must agree: it decides the identifier
// range, the text box list and the drawing a shape goes to.
void TdxDocFloatingObjectsExporter::SetState(TdxDocContentState AState) {
  FState = AState;
  FShapeAddressesExporter->SetState(AState);
  FTextBoxesExporter->SetState(AState);
}

void TdxDocFloatingObjectsExporter::RegisterFloatingObject(TdxFloatingObjectAnchorRun& ARun,
                                                           int32_t APosition) {
  // Adds the address entry as well, in the two stories that have a table. In the others it has no
  // lasting effect, and the check below returns before RegisterTextBoxFloatingObject could raise.
  const int32_t identifier = FShapeAddressesExporter->CreateShapeIdentifier(ARun, APosition);
  // Only the main text and the headers and footers have drawings; what is
  // anchored elsewhere is left out, a text box as well as a picture.
  if (FState != TdxDocContentState::MainDocument &&
      FState != TdxDocContentState::HeadersFootersStory)
    return;
  TdxCustomObjectContent* content = ARun.Content();
  if (auto* picture = dynamic_cast<TdxPictureFloatingObjectContent*>(content)) {
    if (picture->Image())
      FArtContent->InsertPictureFloatingObject(*picture->Image(), FState, identifier, ARun,
                                               FUnitConverter);
  } else if (auto* textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(content)) {
    // The box's number within its story and the shape identifier are different things: the third
    // main box may have number 3 and identifier 1030 if pictures come between. The drawing needs
    // both.
    const int32_t textIdentifier =
        FTextBoxesExporter->RegisterTextBoxFloatingObject(textBox->TextBox(), identifier);
    FArtContent->InsertTextBoxFloatingObject(FState, identifier, textIdentifier, ARun,
                                             FUnitConverter);
  }
}

// Call it after Finish, as the tables need their closing positions. The offsets are positions in
// the table writer, so the order of the writes fixes the layout: main addresses, header addresses,
// text box tables, drawings.
void TdxDocFloatingObjectsExporter::ExportFloatingObjectsInfo(TdxFileInformationBlock& AFib,
                                                              BinaryWriter& ATableWriter,
                                                              BinaryWriter& AMainWriter) {
  const TdxFileShapeAddressTable& main = FShapeAddressesExporter->MainDocumentAddresses();
  const TdxFileShapeAddressTable& headers = FShapeAddressesExporter->HeaderAddresses();
  // An empty address table is skipped, and its offset and size in the block keep their values.
  if (main.AddressesCount() > 0) {
    AFib.FMainDocumentFileShapeTableOffset = DocWriterPosition(ATableWriter);
    main.Write(ATableWriter);
    AFib.FMainDocumentFileShapeTableSize =
        DocWriterPosition(ATableWriter) - AFib.FMainDocumentFileShapeTableOffset;
  }
  if (headers.AddressesCount() > 0) {
    AFib.FHeadersFootersFileShapeTableOffset = DocWriterPosition(ATableWriter);
    headers.Write(ATableWriter);
    AFib.FHeadersFootersFileShapeTableSize =
        DocWriterPosition(ATableWriter) - AFib.FHeadersFootersFileShapeTableOffset;
  }
  FTextBoxesExporter->ExportTextBoxesTables(AFib, ATableWriter);
  AFib.FDrawingObjectTableOffset = DocWriterPosition(ATableWriter);
  TdxOfficeArtFileDrawingGroupRecord& block = *FArtContent->DrawingContainer()->FileDrawingBlock();
  // The counts and the background shape have to be in place before FArtContent->Write, which puts
  // them out with the rest of the drawings.
  block.HeaderFloatingObjectsCount = headers.AddressesCount();
  block.MainDocumentFloatingObjectsCount = main.AddressesCount();
  FArtContent->MainDocumentDrawing()->DrawingObjectsContainer()->SetBackgroundShapeProperties();
  FArtContent->Write(ATableWriter, AMainWriter);
  // Measures the table writer alone; whatever goes to the main writer is not part of this size.
  AFib.FDrawingObjectTableSize = DocWriterPosition(ATableWriter) - AFib.FDrawingObjectTableOffset;
}

// Run once, after the last story: each call appends another closing position to the text box
// states that have entries.
void TdxDocFloatingObjectsExporter::Finish(int32_t ALastPosition) {
  FShapeAddressesExporter->Finish(ALastPosition);
  FTextBoxesExporter->FinishDocument(ALastPosition);
}

} // namespace zendrel
