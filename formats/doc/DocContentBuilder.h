// The reading half of the .doc import: opens the compound file, reads the
// file information block and the table-stream records, and cuts the text,
// piece by piece and run by run, into the document objects of each story.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/doc/DocBlips.h"
#include "formats/doc/DocColorRecords.h"
#include "formats/doc/DocObjects.h"
#include "formats/doc/DocPropertyContainer.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class Stream;
class TdxDocAllocationBudget;
class TdxDocCommandFactory;
class TdxDocContentIterator;
class TdxDocDocumentImporterOptions;
class TdxDocDocumentProperties;
class TdxDocFontFamilyName;
class TdxDocListFormatInformation;
class TdxDocListOverrideFormatInformation;
class TdxDocLoadDamage;
class TdxDocPieceTable;
class TdxDocPropertyContainer;
class TdxDocStyleSheet;
class TdxDocumentFileRecords;
class TdxDocumentModel;
class TdxDocumentVariables;
class TdxFileInformationBlock;
class TdxFormattedDiskPageHelper;
class TdxOLEDocument;
class TdxSectionPropertiesHelper;

// The fonts of the file's font table by index, and the font a run takes
// when it names none: the one of the last ordinary run.
class TdxDocFontManager {
public:
  // An empty table for size 0; a count the bytes cannot hold is "Invalid
  // Doc file".
  static std::unique_ptr<TdxDocFontManager> FromStream(BinaryReader& AReader, int64_t AOffset,
                                                       int64_t ASize);
  ~TdxDocFontManager();

  void SetFontName(TdxDocPropertyContainer& AContainer);
  bool TryResetFontName(TdxDocPropertyContainer& AContainer);
  // "Times New Roman" for an index outside the table.
  String GetFontName(int32_t AIndex) const;

  ObjectList<TdxDocFontFamilyName> DocumentFonts;

private:
  String FPreviousFont = u"Times New Roman";
  bool FShouldResetFont = false;
};

// The complex part (CLX) of the file: the property lists pieces point at
// (a file saved in haste changes a piece's formatting there, not in its
// disk pages), then the piece table.
class TdxComplexFileInformation {
public:
  static std::unique_ptr<TdxComplexFileInformation> FromStream(BinaryReader& AReader,
                                                               int64_t AOffset, int64_t ASize);
  // The lists and the piece table's bytes, or no piece table: an entry
  // running past the bytes ends the walk.
  static TdxComplexFileInformation FromByteArray(TdxDocBytes AData);
  void Write(BinaryWriter& AWriter) const;

  std::vector<std::vector<uint8_t>> PropertyModifiers;
  std::vector<uint8_t> PieceTable;
};

class TdxDocContentBuilder final : public IdxDocOfficeImageCreator {
public:
  TdxDocContentBuilder(TdxDocumentModel& AModel, const TdxDocDocumentImporterOptions* AOptions);
  ~TdxDocContentBuilder();
  TdxDocContentBuilder(const TdxDocContentBuilder&) = delete;
  TdxDocContentBuilder& operator=(const TdxDocContentBuilder&) = delete;

  // Reads the whole file into the stories' collections. The stream stays
  // the caller's and must live as long as the builder.
  void BuildDocumentContent(Stream& AStream);

  void BeginEmbeddedContent(const TdxDocObjectCollection& ACollection);
  void EndEmbeddedContent();

  std::unique_ptr<TdxOfficeImageReference> CreateImage(Stream& AStream) override;
  std::unique_ptr<TdxOfficeImageReference>
  CreateImageFromOfficeImage(TdxOfficeImage& AImage) override;
  std::unique_ptr<TdxOfficeImageReference>
  CreateMetafileImage(Stream& AStream, uint8_t AMapMode, int32_t AWidth, int32_t AHeight) override;

  TdxDocumentModel& DocumentModel() const { return FDocumentModel; }
  TdxDocContentIterator& Iterator() const { return *FIterator; }
  const TdxFileInformationBlock& Fib() const { return *FFib; }
  TdxDocStyleSheet& StyleSheet() const { return *FStyleSheet; }
  TdxDocDocumentProperties& DocProperties() const { return *FDocProperties; }
  TdxDocumentVariables& DocVariables() const { return *FDocVariables; }
  TdxDocListFormatInformation& ListFormatInfo() const { return *FListFormatInfo; }
  TdxDocListOverrideFormatInformation& ListFormatOverrideInfo() const {
    return *FListFormatOverrideInfo;
  }
  TdxDocumentFileRecords& DocFileRecords() const { return *FDocFileRecords; }
  TdxDocFontManager& FontManager() const { return *FFontManager; }
  TdxDocCommandFactory& Factory() const { return *FFactory; }
  BinaryReader& MainStreamReader() const { return *FMainStreamReader; }
  BinaryReader& TableStreamReader() const { return *FTableStreamReader; }
  // Null for a file without a "Data" stream.
  BinaryReader* DataStreamReader() const { return FDataStreamReader.get(); }
  TdxDocAllocationBudget& Budget() const { return *FBudget; }
  // The damaged parts the load left out so far.
  TdxDocLoadDamage& Damage() const { return *FDamage; }

private:
  void Initialize();
  void CheckFileInfo() const;
  void GetTableStreamInformation();
  void CalculateTextRunBorders();
  void ReadTextStream();
  void ProcessPieceDescriptor(int32_t APieceIndex);
  void ProcessTextRunBorder(int32_t APieceIndex, TdxTextRunBorder& ACurrent,
                            TdxTextRunBorder& ANext);
  // The property list the piece's prm names, applied over what the disk
  // pages gave: its modifiers of the kinds asked for.
  void ApplyPieceModifiers(int32_t APieceIndex, TdxDocPropertyContainer& AContainer,
                           TdxChangeActionTypes AKinds) const;
  TdxDocObjectInfo GetDocObjectInfo(int32_t APieceIndex, const TdxTextRunBorder& ACurrent,
                                    TdxTextRunBorder& ANext);
  void ProcessObjectInfo(TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* AContainer);
  void ProcessTextCharacters(TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* AContainer);
  void ProcessNonTextCharacters(TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* AContainer);
  // The object of one special character, or none.
  void ProcessSpecialCharacter(char16_t ACharacter, TdxDocObjectInfo& AInfo,
                               TdxDocPropertyContainer* AContainer);
  void ProcessInlinePicture(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* AContainer);
  void ProcessFieldData(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* AContainer);
  void ProcessFloatingObject(const TdxDocObjectInfo& AInfo, TdxDocPropertyContainer* AContainer);
  // The paragraph, cell, row or section the mark at AMarkOffset ends.
  void AddBorderDocObjects(int32_t APieceIndex, TdxTextRunStartReasons AReasons,
                           int32_t AMarkOffset, const TdxDocObjectInfo& AInfo,
                           TdxDocPropertyContainer* AContainer);
  void Append(std::unique_ptr<IdxDocObject> AObject);

  TdxDocumentModel& FDocumentModel;
  const TdxDocDocumentImporterOptions* FOptions;
  std::unique_ptr<TdxDocAllocationBudget> FBudget;
  std::unique_ptr<TdxDocLoadDamage> FDamage;
  std::unique_ptr<TdxOLEDocument> FOLEDocument;
  TdxTextRunBorderList FTextRunBorders;
  std::unique_ptr<BinaryReader> FMainStreamReader;
  std::unique_ptr<BinaryReader> FDataStreamReader;
  std::unique_ptr<BinaryReader> FTableStreamReader;
  std::unique_ptr<TdxDocPieceTable> FPieceTable;
  std::vector<std::vector<uint8_t>> FPieceModifiers;
  std::unique_ptr<TdxFormattedDiskPageHelper> FFkpHelper;
  std::unique_ptr<TdxSectionPropertiesHelper> FSectionPropertiesHelper;
  std::unique_ptr<TdxDocCommandFactory> FFactory;
  std::unique_ptr<TdxDocStyleSheet> FStyleSheet;
  std::unique_ptr<TdxDocDocumentProperties> FDocProperties;
  std::unique_ptr<TdxDocumentVariables> FDocVariables;
  std::unique_ptr<TdxDocListFormatInformation> FListFormatInfo;
  std::unique_ptr<TdxDocListOverrideFormatInformation> FListFormatOverrideInfo;
  std::unique_ptr<TdxDocumentFileRecords> FDocFileRecords;
  std::unique_ptr<TdxDocFontManager> FFontManager;
  std::unique_ptr<TdxFileInformationBlock> FFib;
  std::unique_ptr<TdxDocContentIterator> FIterator;
};

} // namespace zendrel
