/*
 * Reads a DOCX package into a document model. ImportCore decrypts the stream if needed;
 * ImportPackage then indexes the archive, finds the main part through the package relationships
 * and loads that part's own relations, through which the styles, numbering, notes and pictures are
 * found. Parts are inflated on request, charged to one size budget and released after use.
 * Relations and the picture cache lie on two stacks, whose top belongs to the part being read.
 * FinishImport registers the hyperlinks and inserts the alternative-format chunks, each read into
 * a model of its own first.
 */
#include "formats/docx/OpenXmlImporter.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldTypes.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/UriOfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileFormats.h"
#include "formats/ImportInfos.h"
#include "formats/ReaderWarnings.h"
#include "formats/compound/OLEDocument.h"
#include "formats/crypto/OLECryptoContainer.h"
#include "formats/docx/DocxAltChunk.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/rtf/RtfPictureInfo.h"
#include "formats/xml/XmlReader.h"
#include "formats/zip/ZipUtils.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

const ResourceString sdxRichEditExceptionInvalidOpenXmlFile{
    "sdxRichEditExceptionInvalidOpenXmlFile", u"Invalid OpenXml file"};

namespace {

const String OpenXmlWordProcessingNamespace =
    u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const String OpenXmlPackageRelationsNamespace =
    u"http://schemas.openxmlformats.org/package/2006/relationships";
const String OpenXmlRelationshipTypePrefix =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const String OpenXmlOfficeDocumentType =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
const String OpenXmlDrawingMLNamespace = u"http://schemas.openxmlformats.org/drawingml/2006/main";

// The Strict form's namespaces, each read as its transitional one. A
// relationship type under a namespace of the table is mapped the same way.
const TdxXmlReaderSettings::TNamespaceAliases& OpenXmlStrictNamespaces() {
  // Static because CreateXmlReaderSettings hands out the address of this table, which therefore
  // has to outlive the settings.
  static const TdxXmlReaderSettings::TNamespaceAliases aliases = [] {
    const StringView strict = u"http://purl.oclc.org/ooxml/";
    const StringView transitional = u"http://schemas.openxmlformats.org/";
    const struct {
      StringView Strict;
      StringView Transitional;
    } names[] = {
        {u"wordprocessingml/main", u"wordprocessingml/2006/main"},
        {u"officeDocument/relationships", u"officeDocument/2006/relationships"},
        {u"officeDocument/math", u"officeDocument/2006/math"},
        {u"officeDocument/sharedTypes", u"officeDocument/2006/sharedTypes"},
        {u"officeDocument/customXml", u"officeDocument/2006/customXml"},
        {u"officeDocument/bibliography", u"officeDocument/2006/bibliography"},
        {u"officeDocument/docPropsVTypes", u"officeDocument/2006/docPropsVTypes"},
        {u"drawingml/main", u"drawingml/2006/main"},
        {u"drawingml/wordprocessingDrawing", u"drawingml/2006/wordprocessingDrawing"},
        {u"drawingml/picture", u"drawingml/2006/picture"},
        {u"drawingml/chart", u"drawingml/2006/chart"},
        {u"drawingml/diagram", u"drawingml/2006/diagram"},
        {u"drawingml/lockedCanvas", u"drawingml/2006/lockedCanvas"},
        {u"schemaLibrary/main", u"schemaLibrary/2006/main"},
    };
    TdxXmlReaderSettings::TNamespaceAliases result;
    // The names above list just what differs between the forms: drawingml/main is paired with
    // drawingml/2006/main, and the common beginnings are added here.
    for (const auto& name : names)
      result.emplace_back(String(strict) + String(name.Strict),
                          String(transitional) + String(name.Transitional));
    return result;
  }();
  return aliases;
}

// A relationship type as the transitional form names it.
String OpenXmlTransitionalRelationType(String AType) {
  // A slash has to follow the namespace, so that a longer name which merely begins alike is not
  // mapped. What follows is kept: a Strict type ending in officeDocument/relationships/styles
  // comes out ending in officeDocument/2006/relationships/styles. The size is tested first, which
  // keeps the index within the string. A type under no namespace of the table comes back
  // unchanged.
  for (const auto& [strict, transitional] : OpenXmlStrictNamespaces())
    if (AType.size() > strict.size() && AType[strict.size()] == u'/' &&
        StringView(AType).substr(0, strict.size()) == strict)
      return transitional + AType.substr(strict.size());
  return AType;
}

class TdxCryptoContainerPackageDecryptor : public IdxOpenXmlPackageDecryptor {
public:
  // Gives the decrypted package, or null when the container's Decrypt returns false; ImportCore
  // then reads AStream itself as a plain package.
  std::unique_ptr<Stream> Decrypt(Stream& AStream, TdxDocumentModel& AModel) override {
    TdxDocumentEncryptionProperties* encryption = AModel.GetEncryptionProperties();
    // A copy, so that this method changes the model's password only after the container has
    // opened.
    String password = encryption->Password();
    std::unique_ptr<Stream> target;
    const auto query = [&AModel](String& APassword) {
      return AModel.QueryEncryptionPassword(APassword);
    };
    if (!TdxOLECryptoContainer::Decrypt(AStream, target, password, query, encryption->TryCount()))
      return nullptr;
    encryption->SetPassword(password);
    return target;
  }
  bool IsEncryptedFile(Stream& AStream) override {
    return TdxOLECryptoContainer::IsOurStream(AStream);
  }
};

// One decryptor serves both the decryption in ImportCore and the question in RaiseInvalidStream
// whether a stream is encrypted. The owning pointer itself is returned by reference.
std::unique_ptr<IdxOpenXmlPackageDecryptor>& OpenXmlPackageDecryptor() {
  static std::unique_ptr<IdxOpenXmlPackageDecryptor> decryptor =
      std::make_unique<TdxCryptoContainerPackageDecryptor>();
  return decryptor;
}

// Brings names from archive entries, relationships and content types to one form:
// \word\document.xml and /word/document.xml both become word/document.xml. Letter case is left
// alone here; the callers fold it for their keys.
String OpenXmlNormalizePartName(StringView AFileName) {
  String name(AFileName);
  std::replace(name.begin(), name.end(), u'\\', u'/');
  if (!name.empty() && name[0] == u'/')
    name.erase(0, 1);
  return name;
}

// ---- Relationships parts ----

class TdxRelationshipsDestination : public TdxElementDestination {
public:
  TdxRelationshipsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                              TdxOpenXmlRelationCollection* ARelations)
      : TdxElementDestination(AImporter), FRelations(ARelations) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  TdxOpenXmlRelationCollection* Relations() const { return FRelations; }

private:
  TdxOpenXmlRelationCollection* FRelations;
};

// Reads one Relationship into the collection of the enclosing element; it takes everything from
// the attributes.
class TdxRelationDestination : public TdxLeafElementDestination {
public:
  TdxRelationDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                         TdxOpenXmlRelationCollection* ARelations)
      : TdxLeafElementDestination(AImporter), FRelations(ARelations) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxOpenXmlRelation relation;
    relation.Id = AReader.GetAttribute(u"Id");
    // Mapped on the way in, so that the lookups by type need to know the transitional names only.
    relation.Type = OpenXmlTransitionalRelationType(AReader.GetAttribute(u"Type"));
    relation.Target = AReader.GetAttribute(u"Target");
    // Without an id, a type or a target the relation could not be found or followed. It is
    // dropped, so each record this adds has all three.
    if (relation.Id.empty() || relation.Type.empty() || relation.Target.empty())
      return;
    relation.TargetMode = AReader.GetAttribute(u"TargetMode");
    FRelations->Add(std::move(relation));
  }

private:
  TdxOpenXmlRelationCollection* FRelations;
};

const TdxElementHandlerTable& TdxRelationshipsDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"Relationship",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // The handlers are shared by all importers and hold no state, so the collection is
          // reached through the destination on top of the stack. This table belongs to
          // TdxRelationshipsDestination, which is what makes the cast valid.
          auto* parent = static_cast<TdxRelationshipsDestination*>(AImporter.PeekDestination());
          return new TdxRelationDestination(AImporter, parent->Relations());
        });
    return result;
  }();
  return table;
}

} // namespace

// Calling Table() once builds the static table ahead of the first document; later calls find it
// built.
void CreateDocxPackageHandlerTables() {
  TdxRelationshipsDestination::Table();
}

// ---- Relations ------------------------------------------------------------------

const TdxOpenXmlRelation*
TdxOpenXmlRelationCollection::LookupRelationById(const String& AId) const {
  if (AId.empty())
    return nullptr;
  const auto found = FById.find(AId);
  return found == FById.end() ? nullptr : &FItems[found->second];
}

void TdxOpenXmlRelationCollection::Add(TdxOpenXmlRelation ARelation) {
  // The first relation of an id is the one found.
  FById.emplace(ARelation.Id, FItems.size());
  FItems.push_back(std::move(ARelation));
}

// A search from the front: of several relations of one type, the first in the file is taken.
const TdxOpenXmlRelation*
TdxOpenXmlRelationCollection::LookupRelationByType(const String& AType) const {
  if (AType.empty())
    return nullptr;
  for (const TdxOpenXmlRelation& relation : FItems)
    if (relation.Type == AType)
      return &relation;
  return nullptr;
}

// ---- Importer ---------------------------------------------------------------------

TdxOpenXmlImporter::TdxOpenXmlImporter(TdxDocumentModel* ADocumentModel,
                                       IdxImporterOptions* AOptions)
    : TdxWordProcessingMLBaseImporter(ADocumentModel, AOptions) {
  // Called here as well as in RegisterDocxFormat, so that an importer created directly, such as
  // the one for a nested chunk, finds its tables even if the format was not registered.
  CreateDocxHandlerTables();
}

TdxOpenXmlImporter::~TdxOpenXmlImporter() = default;

std::unique_ptr<TdxXmlReaderSettings> TdxOpenXmlImporter::CreateXmlReaderSettings() {
  std::unique_ptr<TdxXmlReaderSettings> settings =
      TdxWordProcessingMLBaseImporter::CreateXmlReaderSettings();
  // Lets the destinations compare names against one set of namespaces, whichever form the file is
  // written in.
  settings->SetNamespaceAliases(&OpenXmlStrictNamespaces());
  return settings;
}

TdxOpenXmlDocumentImporterOptions* TdxOpenXmlImporter::Options() const {
  // Null when the base holds options that are not DOCX ones, so the result has to be tested before
  // use.
  return dynamic_cast<TdxOpenXmlDocumentImporterOptions*>(TdxDocumentModelImporter::Options());
}

const String& TdxOpenXmlImporter::WordProcessingNamespaceConst() const {
  return OpenXmlWordProcessingNamespace;
}

String TdxOpenXmlImporter::GetWordProcessingMLValue(const TdxWordProcessingMLValue& AValue) {
  return AValue.FOpenXmlValue;
}

// Takes these six spellings exactly. An empty value or "True" counts as a fault of the file, not
// as false. ThrowInvalidFile leaves by an exception, so the return after it is not reached.
bool TdxOpenXmlImporter::ConvertToBool(StringView AValue) {
  if (AValue == u"1" || AValue == u"on" || AValue == u"true")
    return true;
  if (AValue == u"0" || AValue == u"off" || AValue == u"false")
    return false;
  ThrowInvalidFile();
  return false;
}

namespace {

// Whether the element the reader stands at names a relationship of its
// part (a header, a picture, a link), in either form of the namespace.
bool NamesARelationship(TdxXmlReader& AReader) {
  static const String Namespaces[] = {
      u"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
      u"http://purl.oclc.org/ooxml/officeDocument/relationships"};
  for (const String& space : Namespaces)
    for (const char16_t* name : {u"id", u"embed", u"link", u"pict"})
      if (!AReader.GetAttribute(name, space).empty())
        return true;
  return false;
}

} // namespace

void TdxOpenXmlImporter::ThrowInvalidFile() {
  // Inside a part the message names the part and the element the reader
  // stands at, so that a person (or a bug report) can find what failed.
  if (const TPartBeingRead* part = PartBeingRead()) {
    const String& element = part->Reader.Name();
    // Text that cannot be read is named by its element.
    const TdxDestination* top = DestinationStack().Peek();
    String reason = !element.empty() ? element + u" cannot be read"
                    : top && top->FLocalName && !top->FLocalName->empty()
                        ? u"the text of " + *top->FLocalName + u" cannot be read"
                        : String(u"a value cannot be read");
    // A part's relationships are in the _rels folder beside it.
    const size_t slash = part->Name.rfind(u'/');
    // For word/document.xml the slash is at 4 and base is 5, which gives
    // word/_rels/document.xml.rels. A part at the top of the package has base 0 and gives _rels/
    // followed by its name.
    const size_t base = slash == String::npos ? 0 : slash + 1;
    const String relations =
        part->Name.substr(0, base) + u"_rels/" + part->Name.substr(base) + u".rels";
    // When the element refers to a relationship and the whole relationships part is absent, that
    // is the likelier cause, so the message adds it. GetPackageFile only consults the index and
    // inflates nothing.
    if (NamesARelationship(part->Reader) && !GetPackageFile(relations))
      reason += u"; its relationships part " + relations + u" is missing";
    ThrowBrokenPart(part->Name, reason);
  }
  throw EdxRichEditException(GetResString(sdxRichEditExceptionInvalidOpenXmlFile));
}

void TdxOpenXmlImporter::ImportCore(Stream& AStream) {
  std::unique_ptr<Stream> decrypted;
  try {
    decrypted = OpenXmlPackageDecryptor()->Decrypt(AStream, *DocumentModel());
  } catch (const EdxOLEDocument&) {
    // An encrypted package whose container is damaged is a damaged file.
    throw EdxRichEditException(GetResString(sdxRichEditExceptionInvalidOpenXmlFile) +
                               u": the encrypted package is damaged");
  } catch (const EdxOLECryptoContainerDamaged& AError) {
    // The container's stream stands in the message where a part is named otherwise.
    ThrowBrokenPart(AError.StreamName(), u"cut short");
  }
  if (!decrypted) {
    ImportPackage(AStream);
    return;
  }
  // Reading the package empties the document, its password with it: the
  // password the package opened with becomes the document's again, so that
  // a save writes it encrypted as it came, never in the clear.
  const String password = DocumentModel()->GetEncryptionProperties()->Password();
  ImportPackage(*decrypted);
  DocumentModel()->GetEncryptionProperties()->SetPassword(password);
}

// Lists the archive's files without inflating them; GetPackageFileStream does that when a part is
// asked for. The index from an earlier package is emptied first, since its positions would point
// at other files.
void TdxOpenXmlImporter::OpenPackage(Stream& AStream) {
  FPackageFiles.clear();
  FPackageFileIndex.clear();
  TdxZIPReaderLimits limits;
  FBudget = limits.MaxTotalSize;
  // A nested package gets no more than its parent has left, so chunks inside chunks do not each
  // start with a full allowance. With a limit of 1000 MB and 300 MB already inflated by the
  // parent, 700 MB remain.
  if (FParent)
    FBudget = std::min(FBudget, FParent->RemainingBudget());
  limits.MaxTotalSize = std::max<int64_t>(FBudget, 0);
  AStream.SetPosition(0);
  try {
    FZipReader = std::make_unique<TdxZIPStreamReader>(&AStream, false, limits);
  } catch (const EdxPackedStreamReader&) {
    // A cut or overwritten directory: no part can be found.
    RaiseInvalidStream(AStream, u"the package is damaged");
  }
  const auto& entries = FZipReader->Files();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].IsDirectory)
      continue;
    auto file = std::make_unique<TdxPackageFile>();
    file->FileName = OpenXmlNormalizePartName(entries[i].Name);
    // Folders are skipped, so a file's place in FPackageFiles can differ from its place in the
    // archive: after an entry word/, the entry word/document.xml is file 0 with EntryIndex 1.
    file->EntryIndex = static_cast<int32_t>(i);
    // Names compare without case; the first of equal names is found.
    FPackageFileIndex.emplace(FoldCase(file->FileName), FPackageFiles.size());
    FPackageFiles.push_back(std::move(file));
  }
}

// What may still be inflated, at least 0. Nested packages count too, once InsertAltChunk has added
// their total to FInflated.
int64_t TdxOpenXmlImporter::RemainingBudget() const {
  return std::max<int64_t>(FBudget - FInflated, 0);
}

// Null for a name the package does not hold. The key is formed exactly as in OpenPackage; if one
// of the two changes, the other has to follow or parts are no longer found.
TdxPackageFile* TdxOpenXmlImporter::GetPackageFile(const String& AFileName) {
  const auto found = FPackageFileIndex.find(FoldCase(OpenXmlNormalizePartName(AFileName)));
  return found == FPackageFileIndex.end() ? nullptr : FPackageFiles[found->second].get();
}

// Inflates a part at the first request and hands out the same stream, rewound, at later ones. The
// package file owns the stream, so the pointer is good only until ReleasePackageFile. A request
// after that inflates the part again and charges the budget again. Null means that the package has
// no such part.
MemoryStream* TdxOpenXmlImporter::GetPackageFileStream(const String& AFileName) {
  TdxPackageFile* file = GetPackageFile(AFileName);
  if (!file)
    return nullptr;
  if (!file->Stream) {
    const TdxZIPFileEntry& entry = FZipReader->Files()[static_cast<size_t>(file->EntryIndex)];
    const String invalid = GetResString(sdxRichEditExceptionInvalidOpenXmlFile) + u": ";
    // The budget is shared with the packages read inside this one.
    if (entry.OriginalSize > RemainingBudget())
      throw EdxRichEditException(invalid + u"the package inflates beyond " +
                                 IntToStr(std::max<int64_t>(FBudget, 0) >> 20) + u" MB");
    auto stream = std::make_unique<MemoryStream>();
    try {
      FZipReader->Extract(entry, *stream);
    } catch (const EdxZIPTooLarge&) {
      // Shifting by 20 turns bytes into MB: 104857600 >> 20 is 100.
      throw EdxRichEditException(invalid + entry.Name + u" inflates beyond " +
                                 IntToStr(ReaderLimits::ZipEntryBytes >> 20) + u" MB");
    }
    // Charged by the size that really came out; the test above can go only by the size the
    // directory states.
    FInflated += stream->Size();
    file->Stream = std::move(stream);
  }
  // Extract or an earlier reader may have left the position anywhere, while callers expect the
  // start.
  file->Stream->SetPosition(0);
  return file->Stream.get();
}

// Gives the caller bytes of its own, independent of the package file. A part that was not held is
// inflated, copied and released again, so that large pictures do not stay in memory twice.
std::unique_ptr<MemoryStream> TdxOpenXmlImporter::CopyPackageFile(const String& AFileName) {
  TdxPackageFile* file = GetPackageFile(AFileName);
  if (!file)
    return nullptr;
  // Somebody may be in the middle of reading a part that is held. It is copied directly, because
  // GetPackageFileStream would rewind it and ReleasePackageFile would take it away from that
  // reader.
  if (file->Stream)
    return std::make_unique<MemoryStream>(file->Stream->Data());
  auto result = std::make_unique<MemoryStream>(GetPackageFileStream(AFileName)->Data());
  ReleasePackageFile(AFileName);
  return result;
}

// Puts the relations of ATarget on top until PopRelations. An id such as rId1 has a meaning only
// within its part, so the picture cache, keyed by id, gets a level of its own, and both stacks
// have to grow and shrink together. Only the file name of ATarget is used; the folder is always
// that of the main part.
void TdxOpenXmlImporter::PushPartRelations(const String& ATarget) {
  const size_t slash = ATarget.rfind(u'/');
  const String fileName = slash == String::npos ? ATarget : ATarget.substr(slash + 1);
  FDocumentRelationsStack.push_back(
      ImportRelations(FDocumentRootFolder + u"/_rels/" + fileName + u".rels"));
  FPackageImagesStack.emplace_back();
}

void TdxOpenXmlImporter::PopRelations() {
  FDocumentRelationsStack.pop_back();
  FPackageImagesStack.pop_back();
}

namespace {

// A raster picture the decoder refuses (past the pixel cap, broken data)
// measures (0, 0): it gives no picture.
bool IsUsablePicture(TdxOfficeImageReference& AImage) {
  // Metafiles are vector drawings and are accepted by their format alone; the size test is for
  // raster pictures.
  const TdxOfficeImageFormat format = AImage.RawFormat();
  if (format == TdxOfficeImageFormat::Wmf || format == TdxOfficeImageFormat::Emf)
    return true;
  const TSize size = AImage.SizeInPixels();
  return size.cx > 0 && size.cy > 0;
}

// The caches keep their own reference and hand out clones. Null, the mark of a picture that gave
// nothing, stays null.
std::unique_ptr<TdxOfficeImageReference> CloneReference(const TdxOfficeImageReference* AImage) {
  if (!AImage)
    return nullptr;
  return AImage->Clone(AImage->Owner());
}

} // namespace

// A picture the package names but whose part is missing or holds no picture
// is left out, and the user hears it.
void TdxOpenXmlImporter::WarnPictureLeftOut() {
  DocumentModel()->InternalAPI()->AddLoadWarning(PictureLeftOutWarning());
}

// Finds an embedded picture by its id in the part on top of the stack. Failures are remembered
// like successes, so a picture used a hundred times is decoded once and warned of once.
std::unique_ptr<TdxOfficeImageReference>
TdxOpenXmlImporter::LookupImageByRelationId(const String& ARelationId, const String& ARootFolder) {
  auto& images = FPackageImagesStack.back();
  const auto found = images.find(ARelationId);
  if (found != images.end())
    return CloneReference(found->second.get());
  // This makes a null entry before anything can fail. Each early return below leaves it in place,
  // and the next call finds it and returns null without another attempt.
  std::unique_ptr<TdxOfficeImageReference>& cached = images[ARelationId];
  const TdxOpenXmlRelation* relation = DocumentRelations().LookupRelationById(ARelationId);
  // An external picture has no part in the package; LookupExternalImageByRelationId handles it, so
  // there is no warning here.
  if (!relation || SameText(relation->TargetMode, u"External"))
    return nullptr;
  const String target = CalculateRelationTarget(relation, ARootFolder, String());
  std::unique_ptr<MemoryStream> stream = CopyPackageFile(target);
  if (!stream) {
    WarnPictureLeftOut();
    return nullptr;
  }
  try {
    std::unique_ptr<TdxOfficeImageReference> image = DocumentModel()->CreateImage(*stream);
    // A picture that loads but measures nothing is treated like one that threw: cached stays null
    // and the second attempt below follows.
    if (IsUsablePicture(*image))
      cached = std::move(image);
  } catch (const Exception&) {
    // Bytes that are no picture give none.
  }
  if (!cached) {
    // A picture whose pixels cannot be read is kept for the save, drawn as
    // a placeholder, where its header says what it is.
    stream->SetPosition(0);
    if (std::unique_ptr<TdxOfficeImage> refused = TdxOfficeImage::CreateRefusedImage(*stream)) {
      cached = DocumentModel()->CreateImage(refused);
      DocumentModel()->InternalAPI()->AddLoadWarning(PictureKeptUnreadWarning());
    } else {
      WarnPictureLeftOut();
    }
  }
  return CloneReference(cached.get());
}

// Works like LookupImageByRelationId and shares its cache, so an id read by either method is
// answered from there by both. AWidth and AHeight count only when the metafile is really read,
// that is, at the first request for the id.
std::unique_ptr<TdxOfficeImageReference>
TdxOpenXmlImporter::LookupMetafileByRelationId(const String& ARelationId, const String& ARootFolder,
                                               int32_t AWidth, int32_t AHeight) {
  auto& images = FPackageImagesStack.back();
  const auto found = images.find(ARelationId);
  if (found != images.end())
    return CloneReference(found->second.get());
  std::unique_ptr<TdxOfficeImageReference>& cached = images[ARelationId];
  const TdxOpenXmlRelation* relation = DocumentRelations().LookupRelationById(ARelationId);
  if (!relation || SameText(relation->TargetMode, u"External"))
    return nullptr;
  std::unique_ptr<MemoryStream> stream =
      CopyPackageFile(CalculateRelationTarget(relation, ARootFolder, String()));
  if (!stream) {
    WarnPictureLeftOut();
    return nullptr;
  }
  try {
    // The anisotropic mapping mode: the metafile is stretched to the size.
    constexpr uint8_t AnisotropicMapMode = 8;
    TdxRtfImageInfo info(DocumentModel());
    info.LoadMetafileFromStream(*stream, AnisotropicMapMode, AWidth, AHeight);
    // info ends with this block, so the cache takes a clone of its picture rather than the
    // pointer.
    if (info.RtfImage())
      cached = CloneReference(info.RtfImage());
  } catch (const Exception&) {
    // A metafile that does not read gives none.
  }
  if (!cached)
    WarnPictureLeftOut();
  return CloneReference(cached.get());
}

// The counterpart of the embedded lookup, for relations marked External. The folder is ignored,
// because the target is an address and not the name of a part.
std::unique_ptr<TdxOfficeImageReference>
TdxOpenXmlImporter::LookupExternalImageByRelationId(const String& ARelationId, const String&) {
  const TdxOpenXmlRelation* relation = DocumentRelations().LookupRelationById(ARelationId);
  if (!relation || !SameText(relation->TargetMode, u"External") || relation->Target.empty())
    return nullptr;
  // Keyed by the address and not by the id: an address means the same in each part, so the body
  // and a header that show one picture share one reference.
  std::unique_ptr<TdxOfficeImageReference>& image = FUniqueUriBasedImages[relation->Target];
  if (!image) {
    // The URI services decide which schemes they fetch, how much and how
    // long they wait; the picture loads off the UI thread.
    image = std::make_unique<TdxUriOfficeImage>(
        DocumentModel()->ImageCache(), static_cast<IdxServiceProvider*>(DocumentModel()),
        std::vector<String>{relation->Target}, 0, 0, true, 0);
  }
  return CloneReference(image.get());
}

// Adds the note to the model and keeps its index under the file's id, by which LookupFootNoteIndex
// finds it. Without an id no reference could reach the note, so it is not added and the result is
// -1. If an id comes twice, the later note is the one found.
int32_t TdxOpenXmlImporter::RegisterFootNote(TdxFootNoteBase* ANote, const String& AId) {
  if (AId.empty())
    return -1;
  const int32_t index = DocumentModel()->FootNotes()->Add(ANote);
  FFootNotes[AId] = index;
  return index;
}

// Endnotes have a map of their own, since a footnote and an endnote may bear the same id.
int32_t TdxOpenXmlImporter::RegisterEndNote(TdxFootNoteBase* ANote, const String& AId) {
  if (AId.empty())
    return -1;
  const int32_t index = DocumentModel()->EndNotes()->Add(ANote);
  FEndNotes[AId] = index;
  return index;
}

int32_t TdxOpenXmlImporter::LookupFootNoteIndex(const String& AId) const {
  const auto found = FFootNotes.find(AId);
  return found == FFootNotes.end() ? -1 : found->second;
}

int32_t TdxOpenXmlImporter::LookupEndNoteIndex(const String& AId) const {
  const auto found = FEndNotes.find(AId);
  return found == FEndNotes.end() ? -1 : found->second;
}

// Frees the inflated bytes but keeps the entry, so the part can be asked for again. Pointers from
// GetPackageFileStream are invalid afterwards.
void TdxOpenXmlImporter::ReleasePackageFile(const String& AFileName) {
  if (TdxPackageFile* file = GetPackageFile(AFileName))
    file->Stream.reset();
}

// Null for a missing part. The reader works on the stream that the package file owns, so the part
// must not be released while it is being read.
std::unique_ptr<TdxXmlReader> TdxOpenXmlImporter::GetPackageFileXmlReader(const String& AFileName) {
  MemoryStream* stream = GetPackageFileStream(AFileName);
  if (!stream)
    return nullptr;
  // A part cannot hold more characters than bytes.
  return CreateXmlReader(stream, std::max<int64_t>(stream->Size(), 1));
}

// The result is never null. A part that refers to nothing usually has no relationships part, so a
// missing one gives an empty collection, as does one with another root element.
std::unique_ptr<TdxOpenXmlRelationCollection>
TdxOpenXmlImporter::ImportRelations(const String& AFileName) {
  auto relations = std::make_unique<TdxOpenXmlRelationCollection>();
  std::unique_ptr<TdxXmlReader> reader = GetPackageFileXmlReader(AFileName);
  if (!reader)
    return relations;
  // Runs on every way out, a thrown exception included, so that a part that fails does not stay in
  // memory.
  ScopeClose release([this, &AFileName] { ReleasePackageFile(AFileName); });
  if (ReadToRootElementInNamespace(*reader, u"Relationships", OpenXmlPackageRelationsNamespace))
    ImportContent(*reader, new TdxRelationshipsDestination(*this, relations.get()), AFileName);
  return relations;
}

// Turns a relation into a part name. A target with a leading slash counts from the top of the
// package and is kept; any other is put under the root folder, so word and media/a.png give
// word/media/a.png. Without a relation the default name is treated the same way, so
// word/styles.xml is found even if no relation names it.
String TdxOpenXmlImporter::CalculateRelationTarget(const TdxOpenXmlRelation* ARelation,
                                                   const String& ARootFolder,
                                                   const String& ADefaultFileName) {
  if (ARelation) {
    if (!ARelation->Target.empty() && ARelation->Target[0] == u'/')
      return ARelation->Target;
    return ARootFolder.empty() ? ARelation->Target : ARootFolder + u"/" + ARelation->Target;
  }
  return ARootFolder.empty() ? ADefaultFileName : ARootFolder + u"/" + ADefaultFileName;
}

String TdxOpenXmlImporter::LookupRelationTargetById(TdxOpenXmlRelationCollection& ARelations,
                                                    const String& AId, const String& ARootFolder,
                                                    const String& ADefaultFileName) {
  return CalculateRelationTarget(ARelations.LookupRelationById(AId), ARootFolder, ADefaultFileName);
}

String TdxOpenXmlImporter::LookupRelationTargetByType(TdxOpenXmlRelationCollection& ARelations,
                                                      const String& AType,
                                                      const String& ARootFolder,
                                                      const String& ADefaultFileName) {
  return CalculateRelationTarget(ARelations.LookupRelationByType(AType), ARootFolder,
                                 ADefaultFileName);
}

// An encrypted container looks like a broken archive to the ZIP reader, so encryption is asked
// about first and the user is not told of damage. The callers go on as if their reader existed,
// and so rely on this method not returning.
void TdxOpenXmlImporter::RaiseInvalidStream(Stream& AStream, const String& AReason) {
  if (OpenXmlPackageDecryptor()->IsEncryptedFile(AStream))
    RaiseInvalidOperation(GetResString(sdxRichEditMsg_EncryptedFile));
  throw EdxRichEditException(GetResString(sdxRichEditExceptionInvalidOpenXmlFile) + u": " +
                             AReason);
}

// Builds messages such as "Invalid OpenXml file: word/styles.xml is damaged (not well-formed
// XML)".
void TdxOpenXmlImporter::ThrowBrokenPart(const String& APartName, const String& AReason) {
  throw EdxRichEditException(GetResString(sdxRichEditExceptionInvalidOpenXmlFile) + u": " +
                             (APartName.empty() ? String(u"a part") : APartName) +
                             u" is damaged (" + AReason + u")");
}

// Only collects; WarnOfLeftOut turns the list into a single warning at the end of the import.
void TdxOpenXmlImporter::ReportLeftOut(const String& APartName, const String& AReason) {
  FLeftOut.push_back(u"a drawing in " + (APartName.empty() ? String(u"a part") : APartName) +
                     u" (" + AReason + u")");
}

void TdxOpenXmlImporter::WarnOfLeftOut() {
  if (FLeftOut.empty())
    return;
  // A file with thousands of broken drawings says so in a few lines.
  constexpr size_t Named = 5;
  String warning = u"Part of the file could not be read and was left out: ";
  // With 7 entries, 5 are named, separated by semicolons, and the text ends with "and 2 more".
  for (size_t i = 0; i < std::min(FLeftOut.size(), Named); ++i)
    warning += (i ? u"; " : u"") + FLeftOut[i];
  if (FLeftOut.size() > Named)
    warning += u"; and " + IntToStr(int64_t(FLeftOut.size() - Named)) + u" more";
  DocumentModel()->InternalAPI()->AddLoadWarning(warning + u".");
}

// The order is fixed: the index has to exist before a part is asked for, the root folder before
// the main part's relations, and those before ImportWithProgress, whose parts and pictures are
// found through them.
void TdxOpenXmlImporter::ImportPackage(Stream& AStream) {
  OpenPackage(AStream);
  String mainPart;
  {
    // Targets here count from the top of the package, hence the empty root folder. The collection
    // serves this one lookup and is gone after the block.
    std::unique_ptr<TdxOpenXmlRelationCollection> relations = ImportRelations(u"_rels/.rels");
    mainPart = LookupRelationTargetByType(*relations, OpenXmlOfficeDocumentType, String(),
                                          u"document.xml");
  }
  std::unique_ptr<TdxXmlReader> reader = GetPackageFileXmlReader(mainPart);
  // Tested before the general case: if the archive has files but no _rels/.rels, the missing
  // relationships are the cause, and a message about the main part would mislead. An archive
  // without files goes on to the next test.
  if (!reader && !FPackageFiles.empty() && !GetPackageFile(u"_rels/.rels"))
    RaiseInvalidStream(AStream, u"the package relationships part _rels/.rels is missing");
  if (!reader)
    RaiseInvalidStream(AStream, u"the main document part " + mainPart + u" is missing");
  ScopeClose release([this, &mainPart] { ReleasePackageFile(mainPart); });
  if (!ReadToRootElement(*reader, u"document")) {
    // ReadToRootElement answers false for broken XML and for a different root element alike; the
    // read state tells them apart.
    if (reader->ReadState() == TdxXmlReadState::Error)
      ThrowBrokenPart(mainPart, u"not well-formed XML");
    RaiseInvalidStream(AStream, mainPart + u" holds no document");
  }
  // word/document.xml is split into the folder word, under which relative targets are looked up
  // from now on, and the file document.xml.
  const size_t slash = mainPart.rfind(u'/');
  FDocumentRootFolder = slash == String::npos ? String() : mainPart.substr(0, slash);
  const String fileName = slash == String::npos ? mainPart : mainPart.substr(slash + 1);
  // For a main part at the top the folder is empty and the name becomes /_rels/document.xml.rels;
  // OpenXmlNormalizePartName removes the slash.
  FDocumentRelationsStack.push_back(
      ImportRelations(FDocumentRootFolder + u"/_rels/" + fileName + u".rels"));
  FPackageImagesStack.emplace_back();
  ImportWithProgress(*reader, &AStream, mainPart);
  WarnOfLeftOut();
}

// Reads a part found by its relation type, or else by its default name. True means that it was
// read to its end, false that it is missing or has another root element. A fault in an Optional
// part also gives false; in other parts it ends the load.
bool TdxOpenXmlImporter::ImportAuxiliaryPart(
    const String& AType, const String& ADefaultFileName, StringView ARootElement,
    TdxDestination* (*ACreateDestination)(TdxRichEditDestinationAndXmlBasedImporter&),
    TdxPartKind AKind) {
  const String name =
      LookupRelationTargetByType(DocumentRelations(), OpenXmlRelationshipTypePrefix + AType,
                                 FDocumentRootFolder, ADefaultFileName);
  std::unique_ptr<TdxXmlReader> reader = GetPackageFileXmlReader(name);
  if (!reader)
    return false;
  ScopeClose release([this, &name] { ReleasePackageFile(name); });
  if (AKind == TdxPartKind::Optional) {
    // EdxRichEditException alone is caught, so any other exception ends the load even for an
    // optional part.
    try {
      if (!ReadToRootElement(*reader, ARootElement))
        return false;
      ImportContent(*reader, ACreateDestination(*this), name);
    } catch (const EdxRichEditException&) {
      // What the part said before its fault stays; the rest is skipped.
      return false;
    }
    return true;
  }
  if (!ReadToRootElement(*reader, ARootElement)) {
    if (reader->ReadState() == TdxXmlReadState::Error)
      ThrowBrokenPart(name, u"not well-formed XML");
    return false;
  }
  ImportContent(*reader, ACreateDestination(*this), name);
  return true;
}

void TdxOpenXmlImporter::ImportThemeFonts() {
  // Names from before are removed first, so that a package without a theme has none. A fault below
  // clears them again: the fonts come from a theme read completely or from none.
  ThemeFonts().Clear();
  const String name =
      LookupRelationTargetByType(DocumentRelations(), OpenXmlRelationshipTypePrefix + u"theme",
                                 FDocumentRootFolder, u"theme/theme1.xml");
  std::unique_ptr<TdxXmlReader> reader = GetPackageFileXmlReader(name);
  if (!reader)
    return;
  ScopeClose release([this, &name] { ReleasePackageFile(name); });
  try {
    if (ReadToRootElementInNamespace(*reader, u"theme", OpenXmlDrawingMLNamespace))
      ThemeFonts().Read(*reader, OpenXmlDrawingMLNamespace);
  } catch (const Exception&) {
    // The theme is optional: one that does not read names no fonts.
    ThemeFonts().Clear();
  }
}

// Reads the parts beside the main one, each before what builds on it: the styles before the links
// among them, the numbering before the lists made from it, and both before the last two links,
// which tie styles and lists together.
void TdxOpenXmlImporter::PrepareImport() {
  FAltChunkInfos.clear();
  FFootNotes.clear();
  FEndNotes.clear();
  ImportAuxiliaryPart(u"settings", u"settings.xml", u"settings", CreateDocxSettingsDestination);
  ImportAuxiliaryPart(u"webSettings", u"webSettings.xml", u"webSettings",
                      CreateDocxWebSettingsDestination, TdxPartKind::Optional);
  // The theme's font names and the DOCX paragraph defaults are in place before the styles are
  // read, so that what styles.xml sets comes after the defaults and is not overwritten by them.
  ImportThemeFonts();
  SetDocxDefaultParagraphProperties(*DocumentModel());
  ImportAuxiliaryPart(u"styles", u"styles.xml", u"styles", CreateDocxStylesDestination);
  LinkParentStyles();
  LinkStyles();
  ImportAuxiliaryPart(u"numbering", u"numbering.xml", u"numbering",
                      CreateDocxNumberingsDestination);
  CreateNumberingLists();
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  // Notes are read ahead of the body, because LookupFootNoteIndex and LookupEndNoteIndex can
  // answer only for ids already registered. Where the options forbid a kind of note, its lookup
  // gives -1.
  if (capabilities->FootNotesAllowed())
    ImportAuxiliaryPart(u"footnotes", u"footnotes.xml", u"footnotes",
                        CreateDocxFootNotesDestination);
  if (capabilities->EndNotesAllowed())
    ImportAuxiliaryPart(u"endnotes", u"endnotes.xml", u"endnotes", CreateDocxEndNotesDestination);
  {
    // Ids in the comments part refer to its own relations, so these lie on top while it is read.
    // The ScopeClose takes them off again even if the reading throws.
    PushPartRelations(u"comments.xml");
    ScopeClose pop([this] { PopRelations(); });
    ImportAuxiliaryPart(u"comments", u"comments.xml", u"comments", CreateDocxCommentsDestination);
  }
  LinkParagraphStylesWithNumberingLists();
  LinkNumberingListStyles();
  TdxWordProcessingMLBaseImporter::PrepareImport();
}

namespace {

// The hyperlink information of every HYPERLINK field (a w:hyperlink or a
// field code), as the RTF reader's load update registers it, so that the
// window follows a link on Ctrl+click. No other field is recomputed: their
// results stay as the file has them.
void RegisterHyperlinkInfos(TdxDocumentModel& AModel) {
  TdxFieldCalculatorService calculator;
  for (TdxCustomPieceTable* custom : AModel.GetPieceTables(true)) {
    auto* pieceTable = static_cast<TdxPieceTable*>(custom);
    TdxFieldCollectionBase* fields = pieceTable->Fields();
    for (int32_t i = 0; i < fields->Count(); ++i) {
      TdxField* field = fields->GetItem(i);
      // A field that already has its hyperlink information keeps it and is not parsed again.
      if (pieceTable->HyperlinkInfos()->IsHyperlink(field->Index()))
        continue;
      std::unique_ptr<TdxCalculatedFieldBase> parsed = calculator.ParseField(pieceTable, field);
      if (auto* link = dynamic_cast<TdxHyperlinkField*>(parsed.get()))
        link->Update(pieceTable, TdxMailMergeDataMode::None, field);
    }
  }
}

} // namespace

// Links are registered before the chunks come in, so only this document's own fields are parsed; a
// nested DOCX registers its links in its own import. The z-order is normalized last, when the
// drawings of the chunks are there too.
void TdxOpenXmlImporter::FinishImport() {
  TdxWordProcessingMLBaseImporter::FinishImport();
  RegisterHyperlinkInfos(*DocumentModel());
  InsertAltChunks();
  DocumentModel()->NormalizeZOrder();
}

TdxDestination* TdxOpenXmlImporter::CreateMainDocumentDestination() {
  return CreateDocxDocumentDestination(*this);
}

// ---- Alternative-format chunks ----------------------------------------------------

void TdxOpenXmlImporter::InsertAltChunks() {
  // From the last: inserting one moves none of the positions before it.
  for (size_t i = FAltChunkInfos.size(); i-- > 0;)
    InsertAltChunk(FAltChunkInfos[i]);
  DocumentModel()->ReleaseSetContentHistoryItems();
}

// An Override for the part's name wins over the Default for its extension; an empty string means
// that the type is unknown. Both maps use folded keys, so letter case does not matter. The list is
// read when the first chunk asks for it.
const String& TdxOpenXmlImporter::LookupContentType(const String& APartName) {
  if (!FContentTypesRead) {
    // Set before the reading, so that a missing or damaged list is not tried again for every
    // chunk.
    FContentTypesRead = true;
    const String name = u"[Content_Types].xml";
    std::unique_ptr<TdxXmlReader> reader = GetPackageFileXmlReader(name);
    ScopeClose release([this, &name] { ReleasePackageFile(name); });
    try {
      // A missing list gives a null reader, which ends the loop at once and leaves both maps
      // empty.
      while (reader && reader->Read()) {
        if (reader->NodeType() != TdxXmlNodeType::Element)
          continue;
        if (reader->LocalName() == u"Default")
          FContentTypeDefaults.emplace(FoldCase(reader->GetAttribute(u"Extension")),
                                       reader->GetAttribute(u"ContentType"));
        else if (reader->LocalName() == u"Override")
          FContentTypeOverrides.emplace(
              FoldCase(OpenXmlNormalizePartName(reader->GetAttribute(u"PartName"))),
              reader->GetAttribute(u"ContentType"));
      }
    } catch (const Exception&) {
      // The types read before the fault stay; a chunk of no known type is
      // left out.
    }
  }
  // Static, because the method returns a reference.
  static const String none;
  const String key = FoldCase(OpenXmlNormalizePartName(APartName));
  if (const auto found = FContentTypeOverrides.find(key); found != FContentTypeOverrides.end())
    return found->second;
  // The dot has to come after the last slash: word/chunk1.htm has the extension htm, while
  // word/a.b/chunk has none.
  const size_t dot = key.rfind(u'.');
  if (dot == String::npos || key.find(u'/', dot) != String::npos)
    return none;
  const auto found = FContentTypeDefaults.find(key.substr(dot + 1));
  return found == FContentTypeDefaults.end() ? none : found->second;
}

namespace {

// Looks at the first two bytes only; a damaged archive still counts as one, and its fault shows
// when it is opened.
bool IsZipArchive(const std::vector<uint8_t>& AData) {
  return AData.size() >= 2 && AData[0] == 'P' && AData[1] == 'K';
}

// A main part alone, as a package of that one part.
std::vector<uint8_t> PackageOfMainPart(const std::vector<uint8_t>& AMainPart) {
  MemoryStream package;
  {
    TdxZIPStreamWriter writer(&package, false);
    // The name is the one ImportPackage falls back on when there is no officeDocument relation, so
    // the package works without relationships.
    writer.AddFile(u"document.xml", AMainPart.data(), static_cast<int64_t>(AMainPart.size()));
    // Entries are found through the central directory, so it is written after the file and before
    // the bytes are taken.
    writer.WriteCentralDirectory();
  }
  return package.Data();
}

} // namespace

// Reads a chunk into a separate model and then copies the content to its place. Each return for a
// chunk that cannot be used comes before the first change to the surrounding document, so a chunk
// that is left out leaves no trace there.
void TdxOpenXmlImporter::InsertAltChunk(const TdxAltChunkInfo& AInfo) {
  // A chunk may hold chunks of its own, without end: deeper ones are dropped.
  if (FAltChunkDepth >= ReaderLimits::DocxAltChunkDepth)
    return;
  const String target = LookupRelationTargetById(DocumentRelations(), AInfo.RelationId,
                                                 FDocumentRootFolder, String());
  // A missing relation does not show in target: with the root folder word it would be "word/",
  // which is not empty. So the relation is looked up and tested for itself.
  const TdxOpenXmlRelation* relation = DocumentRelations().LookupRelationById(AInfo.RelationId);
  if (!relation || target.empty())
    return;
  // The chunk is read by its part's content type; one no reader takes is
  // left out rather than shown as text.
  const TdxAltChunkKind kind = AltChunkKindOfContentType(LookupContentType(target));
  if (kind == TdxAltChunkKind::Unknown)
    return;
  std::unique_ptr<MemoryStream> source = CopyPackageFile(target);
  if (!source)
    return;
  std::vector<uint8_t> data = source->Data();
  // The bytes are in data now; the stream goes at once, so that a large chunk is not held twice
  // while it is read.
  source.reset();
  TdxRichEditDocumentFormat format = TdxRichEditDocumentFormat::Undefined;
  switch (kind) {
  case TdxAltChunkKind::WordProcessingML:
    // Such a chunk is either a whole package or a bare main part. The bare one is wrapped, so that
    // one importer reads both.
    if (!IsZipArchive(data))
      data = PackageOfMainPart(data);
    format = TdxRichEditDocumentFormat::OpenXml;
    break;
  case TdxAltChunkKind::Mht: {
    std::optional<std::vector<uint8_t>> html = ExtractMhtHtml(data);
    if (!html)
      return;
    data = std::move(*html);
    format = TdxRichEditDocumentFormat::Html;
    break;
  }
  case TdxAltChunkKind::Html:
    format = TdxRichEditDocumentFormat::Html;
    break;
  case TdxAltChunkKind::Rtf:
    format = TdxRichEditDocumentFormat::Rtf;
    break;
  case TdxAltChunkKind::PlainText:
    format = TdxRichEditDocumentFormat::PlainText;
    break;
  case TdxAltChunkKind::Doc:
    format = TdxRichEditDocumentFormat::Doc;
    break;
  case TdxAltChunkKind::Unknown:
    return;
  }
  // DOCX is exempt because this class reads it itself and does not depend on the registered import
  // formats.
  if (format != TdxRichEditDocumentFormat::OpenXml &&
      !TdxImportFileFormats::IsFormatSupported(format))
    return;
  MemoryStream stream(std::move(data));
  TdxDocumentModel* model = static_cast<TdxDocumentModel*>(AInfo.PieceTable->DocumentModel());
  std::unique_ptr<TdxDocumentModel> chunk = model->CreateNew();
  if (format == TdxRichEditDocumentFormat::OpenXml) {
    // Created directly rather than through LoadDocument, because the nested importer has to know
    // its parent, for the budget, and its depth. If this importer is at depth 0, the nested one is
    // at 1 and compares that with the limit before it inserts chunks of its own.
    TdxOpenXmlImporter importer(chunk.get(), nullptr);
    importer.FParent = this;
    importer.FAltChunkDepth = FAltChunkDepth + 1;
    // Declared after importer, so it runs while importer still exists, and also when Import
    // throws: what a damaged chunk has inflated counts against the budget as well.
    ScopeClose account([this, &importer] { FInflated += importer.FInflated; });
    try {
      importer.Import(&stream);
    } catch (const EdxRichEditException&) {
      // A damaged chunk is left out; the document around it stays.
      return;
    }
  } else {
    try {
      if (!chunk->LoadDocument(stream, format, target, nullptr))
        return;
    } catch (const EdxRichEditException&) {
      return;
    }
  }
  TdxPieceTable* chunkMain = chunk->MainPieceTable();
  chunkMain->InsertParagraph(chunkMain->DocumentEndLogPosition(), false);
  auto* pieceTable = static_cast<TdxPieceTable*>(AInfo.PieceTable);
  const int32_t end = pieceTable->DocumentEndLogPosition();
  // The chunk stands just past the end of the text, so a paragraph is inserted before it first:
  // with end at 10 and the chunk at 11, it goes in at 10.
  if (AInfo.LogPosition == end + 1)
    pieceTable->InsertParagraph(AInfo.LogPosition - 1, false);
  // The end is asked for again because the new paragraph may have moved it. A position still
  // further out gets nothing inserted.
  if (AInfo.LogPosition <= pieceTable->DocumentEndLogPosition() + 1)
    pieceTable->InsertDocumentModelContent(chunk.get(), AInfo.LogPosition);
}

} // namespace zendrel
