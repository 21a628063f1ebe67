// Fuzz target for the .doc records. The first byte picks a record:
// 0 a file information block over a small pair of streams (a 16-bit table
//   stream length, the table stream, then the main stream), with its piece
//   table, bin tables and disk pages, every run and paragraph read;
// 1 a property list parsed and executed, into a fresh container and into
//   one holding every kind of record;
// 2 document properties, read, written and read again;
// 3 document file records;
// 4 font table entries, one after another;
// 5 a section table over a pair of streams (a 16-bit table length, the
//   table, then the main stream holding the section lists), every
//   section's list applied;
// 6 a stylesheet, read, written and read again;
// 7 a list table, then (after a 16-bit length of the list table) a list
//   override table, each read and written;
// 8 the drawing content over a pair of streams (a 16-bit table stream
//   length, the table stream, then the stream the pictures are stored in),
//   every shape's picture and tables looked up;
// 9 an inline picture descriptor in a "Data" stream, with its images;
// 10 a shape address table;
// 11 a whole file, imported into a fresh document; a document read is
//   saved and read back twice, and the second and third readings must
//   dump alike;
// 12 streams the target wraps in a compound file (a 16-bit table stream
//   length, the table stream, a 16-bit "Data" length, the "Data" stream
//   when not empty, then the "WordDocument" stream), imported likewise.
// Property lists (1) also reach a "Data" stream: the list itself.
// A damaged record may fail, but only with "Invalid Doc file", "Invalid
// OfficeArt content!" (or a model setter's refusal), a whole file also
// with the compound file's, the version and encryption messages or a read
// past a stream's end; nothing may crash, hang or read past its data, and
// the save of a document read, and the reading of what it wrote, may not
// fail at all.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/ImportOptions.h"
#include "formats/compound/OLEDocument.h"
#include "formats/doc/DocAllocationBudget.h"
#include "formats/doc/DocBlips.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocDocumentProperties.h"
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocFontFamilyName.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocPictureDescriptor.h"
#include "formats/doc/DocPieceTable.h"
#include "formats/doc/DocSectionTable.h"
#include "formats/doc/DocShapeAddresses.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/DocumentFileRecords.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/FormattedDiskPage.h"
#include "formats/doc/FormattedDiskPageHelper.h"
#include "formats/doc/OfficeArtContent.h"
#include "fuzz/FuzzDocument.h"
#include "platform/core/Construct.h"
#include "platform/core/DateTime.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocImageCreator.h"

namespace zendrel::fuzz {
namespace {

using TBytes = std::vector<uint8_t>;

// The records read into the reused document, cleared after each input.
TdxDocumentModel& Model() {
  return ReusedModel();
}

// Pictures go into the model's image cache, as the reader's do.
// The pictures of one input go with it: no reference outlives the input.
class TFuzzImageCreator : public test::TestDocImageCreator {
public:
  TFuzzImageCreator() : TestDocImageCreator(Model()) {}
  ~TFuzzImageCreator() { Model().ImageCache()->Clear(); }
};

TBytes Slice(const TBytes& AData, int64_t AOffset, int64_t ASize) {
  return TBytes(AData.begin() + AOffset, AData.begin() + AOffset + ASize);
}

void ReadFile(const TBytes& AInput) {
  if (AInput.size() < 2)
    return;
  const size_t tableSize = std::min<size_t>(AInput[0] | (AInput[1] << 8), AInput.size() - 2);
  const TBytes table(AInput.begin() + 2, AInput.begin() + 2 + static_cast<int64_t>(tableSize));
  const TBytes main(AInput.begin() + 2 + static_cast<int64_t>(tableSize), AInput.end());
  MemoryStream mainStream(main);
  MemoryStream tableStream(table);
  BinaryReader mainReader(mainStream);
  BinaryReader tableReader(tableStream);
  TdxFileInformationBlock fib;
  fib.Read(mainReader);
  fib.CheckStreams(tableStream.Size());
  if (fib.FComplexFileInformationSize > 0)
    TdxDocPieceTable::FromByteArray(
        Slice(table, fib.FComplexFileInformationOffset, fib.FComplexFileInformationSize),
        mainStream.Size());
  TdxDocCommandFactory factory(&Model());
  factory.SetVersion(fib.FVersion);
  TdxDocAllocationBudget budget(64 << 20);
  TdxFormattedDiskPageHelper helper(
      mainReader, nullptr,
      TdxBinTable::FromStream(tableReader, fib.FParagraphTableOffset, fib.FParagraphTableSize,
                              mainStream.Size()),
      TdxBinTable::FromStream(tableReader, fib.FCharacterTableOffset, fib.FCharacterTableSize,
                              mainStream.Size()),
      &budget);
  for (const TdxTextRunBorder& border : helper.GetTextRunBorders()) {
    TdxDocPropertyContainer* container = helper.UpdateCharacterProperties(border.Offset, factory);
    helper.UpdateParagraphProperties(border.Offset, *container);
  }
}

void ExecuteGrpprl(const TBytes& AInput) {
  TdxDocCommandFactory factory(&Model());
  auto properties = TdxDocDocumentProperties::CreateDefault();
  factory.SetDocumentProperties(properties.get());
  MemoryStream dataStream(AInput);
  BinaryReader dataReader(dataStream);
  CreatePropertyContainerFromGrpprl(AInput, factory, &dataReader);
  using A = TdxChangeActionType;
  auto container = factory.CreatePropertyContainer(
      {A::Character, A::Paragraph, A::Section, A::TableCell, A::TableRow, A::Table, A::Frame});
  UpdatePropertyContainerFromGrpprl(AInput, *container, &dataReader);
}

void ReadFonts(const TBytes& AInput) {
  MemoryStream stream(AInput);
  BinaryReader reader(stream);
  // Each entry takes at least one byte, so the walk ends.
  while (stream.Position() < stream.Size())
    TdxDocFontFamilyName::FromStream(reader);
}

void ReadSectionTable(const TBytes& AInput) {
  if (AInput.size() < 2)
    return;
  const size_t tableSize = std::min<size_t>(AInput[0] | (AInput[1] << 8), AInput.size() - 2);
  const TBytes table(AInput.begin() + 2, AInput.begin() + 2 + static_cast<int64_t>(tableSize));
  const TBytes main(AInput.begin() + 2 + static_cast<int64_t>(tableSize), AInput.end());
  MemoryStream mainStream(main);
  MemoryStream tableStream(table);
  BinaryReader mainReader(mainStream);
  BinaryReader tableReader(tableStream);
  auto sections =
      TdxSectionPropertiesHelper::FromStream(mainReader, tableReader, 0, tableStream.Size());
  TdxDocCommandFactory factory(&Model());
  auto container = factory.CreatePropertyContainer({TdxChangeActionType::Section});
  for (size_t i = 0; i < sections->SectionPropertyDescriptorOffsets().size(); ++i)
    sections->UpdateCurrentSectionProperties(mainReader, nullptr, *container);
}

void ReadDocumentProperties(const TBytes& AInput) {
  MemoryStream stream(AInput);
  BinaryReader reader(stream);
  auto properties = TdxDocDocumentProperties::FromStream(reader, 0);
  MemoryStream written;
  BinaryWriter writer(written);
  properties->Write(writer);
  written.SetPosition(0);
  BinaryReader again(written);
  TdxDocDocumentProperties::FromStream(again, 0);
}

void ReadFileRecords(const TBytes& AInput) {
  MemoryStream stream(AInput);
  BinaryReader reader(stream);
  TdxDocumentFileRecords::FromStream(reader, 0, stream.Size());
}

void ReadStyleSheet(const TBytes& AInput) {
  MemoryStream stream(AInput);
  BinaryReader reader(stream);
  auto sheet = TdxDocStyleSheet::FromStream(reader, 0, stream.Size());
  MemoryStream written;
  BinaryWriter writer(written);
  sheet->Write(writer);
  written.SetPosition(0);
  BinaryReader again(written);
  TdxDocStyleSheet::FromStream(again, 0, written.Size());
}

void ReadLists(const TBytes& AInput) {
  if (AInput.size() < 2)
    return;
  const int64_t listSize =
      std::min<int64_t>(AInput[0] | (AInput[1] << 8), static_cast<int64_t>(AInput.size()) - 2);
  MemoryStream stream(AInput);
  BinaryReader reader(stream);
  auto lists = TdxDocListFormatInformation::FromStream(reader, 2, listSize);
  auto overrides = TdxDocListOverrideFormatInformation::FromStream(reader, 2 + listSize,
                                                                   stream.Size() - 2 - listSize);
  MemoryStream written;
  BinaryWriter writer(written);
  lists->Write(writer);
  overrides->Write(writer, false);
}

void ReadDrawings(const TBytes& AInput) {
  if (AInput.size() < 2)
    return;
  const size_t tableSize = std::min<size_t>(AInput[0] | (AInput[1] << 8), AInput.size() - 2);
  MemoryStream tableStream(
      TBytes(AInput.begin() + 2, AInput.begin() + 2 + static_cast<int64_t>(tableSize)));
  MemoryStream pictureStream(
      TBytes(AInput.begin() + 2 + static_cast<int64_t>(tableSize), AInput.end()));
  BinaryReader tableReader(tableStream);
  BinaryReader pictureReader(pictureStream);
  TFuzzImageCreator creator;
  TdxDocAllocationBudget budget(ReaderLimits::DocInflatedBytes);
  auto content = TdxOfficeArtContent::FromStream(tableReader, 0, tableStream.Size(),
                                                 {&pictureReader, &creator, &budget});
  for (const TdxBlipsWithProperties* shapes :
       {&content->MainDocumentBlips(), &content->HeadersBlips()})
    for (const auto& [identifier, blip] : shapes->Blips)
      if (blip->Image())
        blip->Image()->SizeInPixels();
}

void ReadPictureDescriptor(const TBytes& AInput) {
  MemoryStream stream(AInput);
  BinaryReader reader(stream);
  TFuzzImageCreator creator;
  TdxDocAllocationBudget budget(ReaderLimits::DocInflatedBytes);
  auto descriptor = TdxPictureDescriptor::FromStream(reader, 0, {&reader, &creator, &budget});
  TdxDocImageCollection images({}, nullptr, *descriptor);
}

void ReadShapeAddresses(const TBytes& AInput) {
  MemoryStream stream(AInput);
  BinaryReader reader(stream);
  auto table = TdxFileShapeAddressTable::FromStream(reader, 0, stream.Size());
  MemoryStream written;
  BinaryWriter writer(written);
  table->Write(writer);
}

// A document the reader produced: null when the file was refused.
void ImportDocument(TdxDocumentModel& AModel, const TBytes& AFile) {
  std::unique_ptr<TdxDocDocumentImporterOptions> options =
      Construct<TdxDocDocumentImporterOptions>();
  MemoryStream stream(AFile);
  TdxDocImporter importer(&AModel, options.get());
  importer.Import(&stream);
}

// Whatever a reader produced saves; what the save wrote reads back.
TBytes SaveDocument(TdxDocumentModel& AModel) {
  MemoryStream output;
  try {
    TdxDocExporter(&AModel, nullptr).Export(output);
  } catch (...) {
    std::abort();
  }
  return output.Data();
}

// Reads what a save wrote over the document it came from, as a user opens
// a file over the open one (a model of its own per reading cost more than
// the reading of a small file).
void ReadWritten(TdxDocumentModel& AModel, const TBytes& AFile) {
  try {
    ImportDocument(AModel, AFile);
  } catch (...) {
    std::abort();
  }
}

// A fixed clock: a file's DATE and TIME fields take the time of each
// reading, and two readings a minute apart would dump apart.
TDateTime FixedNow() {
  return 46086.588194444444; // 2026-03-05 14:07
}

// Reads the file; a document read is written and read back twice, and the
// second and third readings must dump alike (the first may hold what the
// writer normalises).
void ImportFile(const TBytes& AFile) {
  static const bool fixedNow = (SetNowFunction(&FixedNow), true);
  (void)fixedNow;
  TdxDocumentModel& model = Model();
  try {
    ImportDocument(model, AFile);
  } catch (const EdxOLEDocument&) {
    return;
  } catch (const EInvalidOperation&) {
    return;
  } catch (const EReadError&) {
    return;
  }
  ReadWritten(model, SaveDocument(model));
  const std::string second = DumpDocumentModel(model, true);
  ReadWritten(model, SaveDocument(model));
  if (second != DumpDocumentModel(model, true))
    std::abort();
}

TBytes WrapInCompoundFile(const TBytes& AInput) {
  size_t at = 0;
  auto part = [&]() {
    if (AInput.size() - at < 2) {
      at = AInput.size();
      return TBytes();
    }
    const size_t size =
        std::min<size_t>(AInput[at] | (AInput[at + 1] << 8), AInput.size() - at - 2);
    TBytes result(AInput.begin() + static_cast<int64_t>(at + 2),
                  AInput.begin() + static_cast<int64_t>(at + 2 + size));
    at += 2 + size;
    return result;
  };
  const TBytes table = part();
  const TBytes data = part();
  const TBytes main(AInput.begin() + static_cast<int64_t>(at), AInput.end());
  MemoryStream file;
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmWriting);
  TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
      u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
  auto add = [&](const String& AName, const TBytes& ABytes) {
    document.CreateStream(root, AName)
        ->WriteBuffer(ABytes.data(), static_cast<int64_t>(ABytes.size()));
  };
  add(u"WordDocument", main);
  add(u"1Table", table);
  add(u"0Table", table);
  if (!data.empty())
    add(u"Data", data);
  document.Commit();
  return file.Data();
}

void Read(const uint8_t* AData, size_t ASize) {
  if (ASize == 0)
    return;
  const TBytes input(AData + 1, AData + ASize);
  const int kind = AData[0] % 13;
  // The record kinds that never reach the model leave it as the last input
  // left it, cleared: a clearing would make the same empty document again.
  // A whole file's import takes the cleared model as it is, so that each
  // input costs one clearing, not two.
  const bool usesModel = kind <= 1 || kind == 5 || kind == 8 || kind == 9 || kind >= 11;
  const bool load = kind >= 11;
  std::optional<TReusedDocument> reset;
  if (usesModel)
    reset.emplace(load ? TFirstUse::Load : TFirstUse::Any);
  // The records are read inside one update of the model, as the reader
  // reads them inside its import's: outside one, every property a record
  // sets would open and close an update of its own, collecting and
  // raising the document's changes each time. A whole file's import
  // opens its own.
  const bool inUpdate = usesModel && !load;
  if (inUpdate)
    Model().BeginUpdate();
  ScopeClose update([&] {
    if (inUpdate)
      Model().EndUpdate();
  });
  try {
    switch (kind) {
    case 0:
      ReadFile(input);
      break;
    case 1:
      ExecuteGrpprl(input);
      break;
    case 2:
      ReadDocumentProperties(input);
      break;
    case 3:
      ReadFileRecords(input);
      break;
    case 4:
      ReadFonts(input);
      break;
    case 5:
      ReadSectionTable(input);
      break;
    case 6:
      ReadStyleSheet(input);
      break;
    case 7:
      ReadLists(input);
      break;
    case 8:
      ReadDrawings(input);
      break;
    case 9:
      ReadPictureDescriptor(input);
      break;
    case 10:
      ReadShapeAddresses(input);
      break;
    case 11:
      ImportFile(input);
      break;
    default:
      ImportFile(WrapInCompoundFile(input));
    }
  } catch (const EdxRichEditException&) {
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Read(AData, ASize);
  return 0;
}
