// The DOCX reader's entry and package layer: the zip package (each part
// inflated when it is first read and freed once read, all within one budget
// for the load), the relationships that lead to the main part, the main
// document read through the destinations, and the alternative-format chunks
// (w:altChunk) merged at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formats/docx/DestinationImporter.h"
#include "platform/core/ResourceStrings.h"

namespace zendrel {

class MemoryStream;
class TdxFootNoteBase;
class TdxOfficeImageReference;
class TdxUriOfficeImage;
class TdxOpenXmlDocumentImporterOptions;
class TdxZIPStreamReader;
struct TdxZIPFileEntry;

extern const ResourceString sdxRichEditExceptionInvalidOpenXmlFile;

// Answers whether a stream is a password-protected package and decrypts
// it; the built-in one opens the encrypted packages of the crypto
// container.
class IdxOpenXmlPackageDecryptor {
public:
  virtual ~IdxOpenXmlPackageDecryptor() = default;
  // A decrypted package, or null for a stream that is not encrypted. The
  // model gives the password, the number of tries and the password query,
  // and keeps the password that opened the package.
  virtual std::unique_ptr<Stream> Decrypt(Stream& AStream, TdxDocumentModel& AModel) = 0;
  // A compound file holding an encrypted package that was not decrypted.
  virtual bool IsEncryptedFile(Stream& AStream) = 0;
};

class TdxOpenXmlRelation {
public:
  String Id;
  String Target;
  String Type;
  String TargetMode;
};

class TdxOpenXmlRelationCollection {
public:
  // Exact, the first of equal ids (types); null for an empty argument. Ids
  // are hashed: a package may hold thousands of pictures.
  const TdxOpenXmlRelation* LookupRelationById(const String& AId) const;
  const TdxOpenXmlRelation* LookupRelationByType(const String& AType) const;
  void Add(TdxOpenXmlRelation ARelation);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
  std::vector<TdxOpenXmlRelation> FItems;
  std::unordered_map<String, size_t> FById;
};

// One zip entry; its bytes are inflated on first use.
class TdxPackageFile {
public:
  String FileName;
  int32_t EntryIndex = -1;
  std::unique_ptr<MemoryStream> Stream;
};

struct TdxAltChunkInfo {
  String RelationId;
  TdxPieceTable* PieceTable = nullptr;
  int32_t LogPosition = 0;
};

class TdxOpenXmlImporter : public TdxWordProcessingMLBaseImporter {
public:
  TdxOpenXmlImporter(TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions);
  ~TdxOpenXmlImporter() override;

  TdxOpenXmlDocumentImporterOptions* Options() const;
  const String& WordProcessingNamespaceConst() const override;
  String GetWordProcessingMLValue(const TdxWordProcessingMLValue& AValue) override;
  bool ConvertToBool(StringView AValue) override;
  [[noreturn]] void ThrowInvalidFile() override;
  // Strict packages read through the transitional names.
  std::unique_ptr<TdxXmlReaderSettings> CreateXmlReaderSettings() override;
  [[noreturn]] void ThrowBrokenPart(const String& APartName, const String& AReason) override;
  // The load goes on; the user hears what was left out.
  void ReportLeftOut(const String& APartName, const String& AReason) override;
  // The load warning's sentence of what ReportLeftOut collected, once the
  // package is read.
  void WarnOfLeftOut();

  const String& DocumentRootFolder() const { return FDocumentRootFolder; }
  TdxOpenXmlRelationCollection& DocumentRelations() { return *FDocumentRelationsStack.back(); }
  // The part's bytes at position 0 (inflated now when not yet), or null.
  MemoryStream* GetPackageFileStream(const String& AFileName);
  // A reader over the part, capped at the part's size; null when missing.
  std::unique_ptr<TdxXmlReader> GetPackageFileXmlReader(const String& AFileName);
  // Drops the part's inflated bytes.
  void ReleasePackageFile(const String& AFileName);
  TdxPackageFile* GetPackageFile(const String& AFileName);
  std::unique_ptr<TdxOpenXmlRelationCollection> ImportRelations(const String& AFileName);
  String LookupRelationTargetById(TdxOpenXmlRelationCollection& ARelations, const String& AId,
                                  const String& ARootFolder, const String& ADefaultFileName);
  String LookupRelationTargetByType(TdxOpenXmlRelationCollection& ARelations, const String& AType,
                                    const String& ARootFolder, const String& ADefaultFileName);
  static String CalculateRelationTarget(const TdxOpenXmlRelation* ARelation,
                                        const String& ARootFolder, const String& ADefaultFileName);
  void AddAltChunkInfo(TdxAltChunkInfo AInfo) { FAltChunkInfos.push_back(std::move(AInfo)); }
  // A copy of the part's bytes, or null when there is no such part; a part
  // being read keeps its position.
  std::unique_ptr<MemoryStream> CopyPackageFile(const String& AFileName);
  // The relationships of the part ATarget (a header, a footer, the
  // comments) become DocumentRelations until PopRelations.
  void PushPartRelations(const String& ATarget);
  void PopRelations();

  // ---- Pictures; each relation id (target of a link) decodes once per
  // relationship scope, and a failure is remembered as well ----
  // A new reference to the picture of the part the relation names, or null
  // when it is missing, no picture we read, or past the pixel cap.
  std::unique_ptr<TdxOfficeImageReference> LookupImageByRelationId(const String& ARelationId,
                                                                   const String& ARootFolder);
  // A metafile part at AWidth × AHeight (a side not above 0: its own).
  std::unique_ptr<TdxOfficeImageReference> LookupMetafileByRelationId(const String& ARelationId,
                                                                      const String& ARootFolder,
                                                                      int32_t AWidth,
                                                                      int32_t AHeight);
  // The picture an external relation's target names, loaded through the
  // model's URI services; null for a relation that is not external.
  std::unique_ptr<TdxOfficeImageReference>
  LookupExternalImageByRelationId(const String& ARelationId, const String& ARootFolder);

  // Notes by the file's id: the later of two notes with one id is found.
  int32_t RegisterFootNote(TdxFootNoteBase* ANote, const String& AId);
  int32_t RegisterEndNote(TdxFootNoteBase* ANote, const String& AId);
  // The model index of the note, or -1.
  int32_t LookupFootNoteIndex(const String& AId) const;
  int32_t LookupEndNoteIndex(const String& AId) const;

protected:
  void ImportCore(Stream& AStream) override;
  void PrepareImport() override;
  void FinishImport() override;
  TdxDestination* CreateMainDocumentDestination() override;

private:
  // The load warning of a picture that was left out.
  void WarnPictureLeftOut();
  // A part the document's content or formatting is in fails the load when
  // it cannot be read; an optional one (web settings, the theme) is skipped.
  enum class TdxPartKind : uint8_t { Required, Optional };
  // Reads the part of the main part's relationship of type AType (the last
  // segment of its URI) into the destination ACreateDestination makes;
  // false when the part is missing or has another root.
  bool ImportAuxiliaryPart(
      const String& AType, const String& ADefaultFileName, StringView ARootElement,
      TdxDestination* (*ACreateDestination)(TdxRichEditDestinationAndXmlBasedImporter&),
      TdxPartKind AKind = TdxPartKind::Required);
  // The theme part's font scheme, before the styles that name its fonts.
  void ImportThemeFonts();
  void ImportPackage(Stream& AStream);
  void OpenPackage(Stream& AStream);
  // "Invalid OpenXml file" with AReason (or the encrypted-file message).
  [[noreturn]] void RaiseInvalidStream(Stream& AStream, const String& AReason);
  void InsertAltChunks();
  void InsertAltChunk(const TdxAltChunkInfo& AInfo);
  // The content type [Content_Types].xml gives the part (its override, else
  // the default of its extension); empty when it names none.
  const String& LookupContentType(const String& APartName);
  // What is left of the load's inflation budget.
  int64_t RemainingBudget() const;

  TdxOpenXmlImporter* FParent = nullptr;
  int32_t FAltChunkDepth = 0;
  int64_t FBudget = -1;
  // What was left out of the load, in the words of the warning.
  std::vector<String> FLeftOut;
  int64_t FInflated = 0;
  std::unique_ptr<TdxZIPStreamReader> FZipReader;
  std::vector<std::unique_ptr<TdxPackageFile>> FPackageFiles;
  // Case-folded name to the first file of that name.
  std::unordered_map<String, size_t> FPackageFileIndex;
  std::vector<std::unique_ptr<TdxOpenXmlRelationCollection>> FDocumentRelationsStack;
  // Per relationship scope: relation id to picture (null: none).
  std::vector<std::unordered_map<String, std::unique_ptr<TdxOfficeImageReference>>>
      FPackageImagesStack;
  std::unordered_map<String, std::unique_ptr<TdxOfficeImageReference>> FUniqueUriBasedImages;
  String FDocumentRootFolder;
  std::vector<TdxAltChunkInfo> FAltChunkInfos;
  std::unordered_map<String, int32_t> FFootNotes;
  std::unordered_map<String, int32_t> FEndNotes;
  bool FContentTypesRead = false;
  // Case-folded extension or part name to content type.
  std::unordered_map<String, String> FContentTypeDefaults;
  std::unordered_map<String, String> FContentTypeOverrides;
};

} // namespace zendrel
