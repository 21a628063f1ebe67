// The .docx package: which parts exist and in which order they are stored,
// the header, footer, notes and web-settings parts with their references,
// bookmarks, the relationship parts and [Content_Types].xml. A part is
// stored when its content is complete, so the parts made while the
// document part is written (headers, footers, pictures) come before it and
// the relationship and content-type parts come last.
#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/units/UnitConverter.h"
#include "formats/crypto/OLECryptoContainer.h"
#include "formats/docx/OpenXmlExporter.h"
#include "formats/xml/XmlWriter.h"
#include "formats/zip/ZipUtils.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/threads/Timer.h"

namespace zendrel {

namespace {

// Builds the zip package from the document model in one run. Export writes to the target directly
// or through a buffer that is then encrypted, and ExportPackageTo sets up the state, writes the
// parts and ends with the central directory. Writing parts leaves entries in shared relation and
// content-type tables, which later parts turn into XML, so InitializeExport must run first and the
// tables must be filled before they are written. Text parts share FDocumentContentWriter, which a
// nested part swaps and puts back, and a stack of picture tables that keeps the relations of one
// part apart from another's.
constexpr StringView RelationshipTypePrefix =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr StringView ContentTypePrefix = u"application/vnd.openxmlformats-officedocument.";

String RelationshipType(StringView AName) {
  return String(RelationshipTypePrefix) + String(AName);
}

// Gives the full content type of a WordprocessingML part: "styles" becomes
// "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml".
String WordContentType(StringView APart) {
  return String(ContentTypePrefix) + u"wordprocessingml." + String(APart) + u"+xml";
}

// The declarations of the text parts' roots; the last one is ignorable.
struct TNamespaceDeclaration {
  StringView Prefix;
  StringView Namespace;
  bool Ignorable;
};

// RegisterNamespaces takes the mc namespace from index 2 of this array, so an entry added or moved
// before it means changing that index too.
constexpr TNamespaceDeclaration RootNamespaces[] = {
    {u"w", TdxOpenXmlExporter::WordProcessingNamespace, false},
    {u"wps", u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape", false},
    {u"mc", u"http://schemas.openxmlformats.org/markup-compatibility/2006", false},
    {u"w10", u"urn:schemas-microsoft-com:office:word", false},
    {u"v", u"urn:schemas-microsoft-com:vml", false},
    {u"wp14", u"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing", true},
};

} // namespace

// Gives a part its own picture tables for as long as the scope lives. Pictures written meanwhile
// are recorded on top of the stacks, and the outer part's tables come back when the scope ends,
// also when an exception ends it.
class TdxOpenXmlExporter::TPictureScope {
public:
  explicit TPictureScope(TdxOpenXmlExporter& AExporter) : FExporter(AExporter) {
    FExporter.FImageRelationsTableStack.emplace_back();
    FExporter.FExportedImageTableStack.emplace_back();
  }
  ~TPictureScope() {
    FExporter.FImageRelationsTableStack.pop_back();
    FExporter.FExportedImageTableStack.pop_back();
  }
  // A copy would pop the stacks a second time and take the outer part's tables away.
  TPictureScope(const TPictureScope&) = delete;
  TPictureScope& operator=(const TPictureScope&) = delete;

  // Reads the top of the stack, so it gives this scope's pictures only while no inner scope is
  // open, and the reference ends with the scope.
  const TdxPairStringList& Relations() const { return FExporter.FImageRelationsTableStack.back(); }

private:
  TdxOpenXmlExporter& FExporter;
};

// ---- The whole package ----------------------------------------------------------

void TdxOpenXmlExporter::Export(Stream& AStream) {
  TdxDocumentEncryptionProperties* encryption = DocumentModel()->GetEncryptionProperties();
  if (!encryption->IsEncrypted()) {
    ExportPackageTo(AStream);
    return;
  }
  // The package is encrypted whole; nothing reaches the target when the
  // export fails.
  MemoryStream package;
  ExportPackageTo(package);
  TdxOLECryptoContainer::Encrypt(package, AStream, encryption->Password());
}

// Runs one save from start to end. The zip writer exists only during this call: both the normal
// path and the failure path reset it, and a failure is passed on to the caller.
void TdxOpenXmlExporter::ExportPackageTo(Stream& AStream) {
  FPackage = std::make_unique<TdxZIPStreamWriter>(&AStream, false);
  try {
    InitializeExport();
    ExportPackage();
    // The central directory lists the stored parts, so it can be written only after the last of
    // them.
    FPackage->WriteCentralDirectory();
  } catch (...) {
    // A failed save must not look like a complete package.
    FPackage->Abandon();
    FPackage.reset();
    throw;
  }
  FPackage.reset();
}

// Clears the counters, tables and names of an earlier export, so that the same exporter can save
// again and start once more at header1.xml and footer1.xml.
void TdxOpenXmlExporter::InitializeExport() {
  FImageCounter = 0;
  FHeaderCounter = 0;
  FFooterCounter = 0;
  // One table stays at the bottom of each stack for the document part itself.
  // ExportDocumentRelations reads it with front(), while the scopes of headers and notes push
  // theirs above it.
  FImageRelationsTableStack.assign(1, TdxPairStringList());
  FExportedImageTableStack.assign(1, {});
  FHeaderRelationsTable.clear();
  FFooterRelationsTable.clear();
  FFootNoteRelationsTable.clear();
  FEndNoteRelationsTable.clear();
  FUsedContentTypes.clear();
  FOverriddenContentTypes.clear();
  FFootNotes.clear();
  FEndNotes.clear();
  FBookmarkNames.clear();
  FBookmarkIds.clear();
  FShortenedStyleNames.clear();
  FDocumentRelationId = GenerateDocumentRelationId();
  FUsedContentTypes.emplace_back(u"rels",
                                 u"application/vnd.openxmlformats-package.relationships+xml");
  // The two entries made here are known before any content is written; the other parts are
  // registered as they are stored or in ExportContentTypes.
  RegisterContentTypeOverride(u"/word/document.xml", WordContentType(u"document.main"));
}

// Takes the low 32 bits of the tick count as eight hexadecimal digits after "R": a count of 18
// gives R00000012. The letter in front keeps the identifier from starting with a digit, which an
// XML ID may not do.
String TdxOpenXmlExporter::GenerateDocumentRelationId() {
  return u"R" + IntToHex(static_cast<uint32_t>(Clock::Instance().TickCount()), 8);
}

void TdxOpenXmlExporter::RegisterContentTypeOverride(const String& APartName,
                                                     const String& AContentType) {
  // Appends without looking for an earlier entry, so a part must be registered once per export; a
  // second call would write two Override elements for it.
  FOverriddenContentTypes.emplace_back(APartName, AContentType);
}

// The order carries data. Writing the document part fills the header, footer and picture tables,
// and the notes and web settings add their own entries. The content types and the document's
// relationships read those tables, so they have to follow.
void TdxOpenXmlExporter::ExportPackage() {
  AddCompressedPackageContent(u"word\\document.xml",
                              CreateCompressedXmlContent([this](TdxXmlWriter& AWriter) {
                                ExportDocumentContent(AWriter);
                              }));
  AddCompressedPackageContent(
      u"word\\styles.xml",
      CreateCompressedXmlContent([this](TdxXmlWriter& AWriter) { ExportStylesPart(AWriter); }));
  AddCompressedPackageContent(
      u"word\\numbering.xml",
      CreateCompressedXmlContent([this](TdxXmlWriter& AWriter) { ExportNumberingPart(AWriter); }));
  AddCompressedPackageContent(
      u"word\\settings.xml",
      CreateCompressedXmlContent([this](TdxXmlWriter& AWriter) { ExportSettingsPart(AWriter); }));
  ExportFootNotesAndEndNotes();
  ExportWebSettings();
  AddCompressedPackageContent(u"_rels\\.rels",
                              CreateCompressedXmlContent([this](TdxXmlWriter& AWriter) {
                                ExportPackageRelations(AWriter);
                              }));
  // Comes after the last call that registers an override. The relationship part stored after it
  // needs no entry of its own, because the "rels" extension is covered by a Default element.
  AddCompressedPackageContent(
      u"[Content_Types].xml",
      CreateCompressedXmlContent([this](TdxXmlWriter& AWriter) { ExportContentTypes(AWriter); }));
  AddCompressedPackageContent(u"word\\_rels\\document.xml.rels",
                              CreateCompressedXmlContent([this](TdxXmlWriter& AWriter) {
                                ExportDocumentRelations(AWriter);
                              }));
}

// Writes attributes, so it must be called straight after the root's start element, with
// FDocumentContentWriter already pointing at the writer of that part.
void TdxOpenXmlExporter::RegisterNamespaces() {
  String ignorable;
  for (const TNamespaceDeclaration& declaration : RootNamespaces) {
    FDocumentContentWriter->WriteAttributeString(u"xmlns", declaration.Prefix, u"",
                                                 declaration.Namespace);
    // The prefixes are joined with single spaces, as mc:Ignorable expects a list; with the present
    // array the result is "wp14".
    if (declaration.Ignorable)
      ignorable += (ignorable.empty() ? u"" : u" ") + String(declaration.Prefix);
  }
  if (!ignorable.empty())
    FDocumentContentWriter->WriteAttributeString(u"mc", u"Ignorable", RootNamespaces[2].Namespace,
                                                 ignorable);
}

// ---- Relationships and content types ------------------------------------------

void TdxOpenXmlExporter::WriteRelationship(TdxXmlWriter& AWriter, const String& AId,
                                           StringView AType, const String& ATarget) {
  AWriter.WriteStartElement(u"Relationship");
  AWriter.WriteAttributeString(u"Id", AId);
  AWriter.WriteAttributeString(u"Type", AType);
  AWriter.WriteAttributeString(u"Target", ATarget);
  AWriter.WriteEndElement();
}

// Writes one relationship part: the pictures of the part first, then whatever the callback adds
// inside the same root element.
void TdxOpenXmlExporter::ExportPartRelations(TdxXmlWriter& AWriter,
                                             const TdxPairStringList& AImages,
                                             const std::function<void()>& AOthers) {
  AWriter.WriteStartElement(u"Relationships", PackageRelationshipsNamespace);
  const String image = RelationshipType(u"image");
  for (const auto& [id, target] : AImages)
    WriteRelationship(AWriter, id, image, target);
  // Headers, footers and notes pass nullptr, as they relate nothing but pictures here. Calling an
  // empty std::function would throw.
  if (AOthers)
    AOthers();
  AWriter.WriteEndElement();
}

// The root relationship leads a reader to the main part. Its target starts with a slash, so it is
// resolved from the package root.
void TdxOpenXmlExporter::ExportPackageRelations(TdxXmlWriter& AWriter) {
  AWriter.WriteStartElement(u"Relationships", PackageRelationshipsNamespace);
  WriteRelationship(AWriter, FDocumentRelationId, RelationshipType(u"officeDocument"),
                    u"/word/document.xml");
  AWriter.WriteEndElement();
}

void TdxOpenXmlExporter::ExportDocumentRelations(TdxXmlWriter& AWriter) {
  // The front table holds the document part's own pictures. Targets such as styles.xml are
  // relative to the word folder, where the document part lies.
  ExportPartRelations(AWriter, FImageRelationsTableStack.front(), [&] {
    // The entries hold references to the member tables, so nothing is copied, and all four kinds
    // go through one loop.
    const struct {
      const TdxPairStringList& List;
      StringView Type;
    } lists[] = {{FHeaderRelationsTable, u"header"},
                 {FFooterRelationsTable, u"footer"},
                 {FFootNoteRelationsTable, u"footnotes"},
                 {FEndNoteRelationsTable, u"endnotes"}};
    for (const auto& list : lists)
      for (const auto& [id, target] : list.List)
        WriteRelationship(AWriter, id, RelationshipType(list.Type), target);
    WriteRelationship(AWriter, u"RelStyle1", RelationshipType(u"styles"), u"styles.xml");
    // The same test decides in ExportWebSettings whether the part is stored. The two must agree,
    // or the relationship would point at a part that is not in the package.
    if (DocumentModel()->WebSettings()->IsBodyMarginsSet())
      WriteRelationship(AWriter, u"RelWebSettings1", RelationshipType(u"webSettings"),
                        u"webSettings.xml");
    WriteRelationship(AWriter, u"RelNum1", RelationshipType(u"numbering"), u"numbering.xml");
    WriteRelationship(AWriter, u"RelSettings1", RelationshipType(u"settings"), u"settings.xml");
  });
}

// Adds the three parts that exist in every package and then writes both tables. It changes
// FOverriddenContentTypes, so a second call in one export would repeat the three entries.
void TdxOpenXmlExporter::ExportContentTypes(TdxXmlWriter& AWriter) {
  RegisterContentTypeOverride(u"/word/styles.xml", WordContentType(u"styles"));
  RegisterContentTypeOverride(u"/word/settings.xml", WordContentType(u"settings"));
  RegisterContentTypeOverride(u"/word/numbering.xml", WordContentType(u"numbering"));
  AWriter.WriteStartElement(u"Types", ContentTypesNamespace);
  for (const auto& [extension, type] : FUsedContentTypes) {
    AWriter.WriteStartElement(u"Default");
    AWriter.WriteAttributeString(u"Extension", extension);
    AWriter.WriteAttributeString(u"ContentType", type);
    AWriter.WriteEndElement();
  }
  // An Override names a single part by its absolute path and takes precedence over the Default of
  // the extension.
  for (const auto& [part, type] : FOverriddenContentTypes) {
    AWriter.WriteStartElement(u"Override");
    AWriter.WriteAttributeString(u"PartName", part);
    AWriter.WriteAttributeString(u"ContentType", type);
    AWriter.WriteEndElement();
  }
  AWriter.WriteEndElement();
}

// ---- Headers and footers --------------------------------------------------------

void TdxOpenXmlExporter::WriteHeaderFooterReference(StringView ATag, StringView AType,
                                                    const String& ARelationId) {
  TElement reference(*this, ATag);
  WriteWpStringAttr(u"type", AType);
  // The identifier must be the one ExportHeaderFooter returned, since it is matched against the Id
  // in the document's relationship part.
  FDocumentContentWriter->WriteAttributeString(u"r", u"id", RelationshipsNamespace, ARelationId);
}

// Stores a header or footer as a part of its own and returns the relationship identifier for the
// reference. It is called while the document part is still being written, so it has to leave the
// shared writer and picture tables as it found them.
String TdxOpenXmlExporter::ExportHeaderFooter(TdxSectionHeaderFooterBase* AHeaderFooter,
                                              bool AHeader) {
  TPictureScope pictures(*this);
  // Headers and footers count separately from 1, so the first of each become header1.xml with
  // RelHdr1 and footer1.xml with RelFtr1.
  const int32_t number = AHeader ? ++FHeaderCounter : ++FFooterCounter;
  const String kind = AHeader ? u"header" : u"footer";
  const String fileName = kind + IntToStr(number) + u".xml";
  AddCompressedPackageContent(
      u"word\\" + fileName, CreateCompressedXmlContent([&](TdxXmlWriter& AWriter) {
        // The document's writer is in the middle of its own XML. It is set aside for this part and
        // restored when the lambda ends; otherwise the rest of the document would go into the
        // header.
        TdxXmlWriter* previous = FDocumentContentWriter;
        FDocumentContentWriter = &AWriter;
        ScopeClose restore([&] { FDocumentContentWriter = previous; });
        AWriter.WriteStartElement(u"w", AHeader ? u"hdr" : u"ftr", WordProcessingNamespace);
        RegisterNamespaces();
        ExportStory(static_cast<TdxPieceTable*>(AHeaderFooter->PieceTable()));
        AWriter.WriteEndElement();
      }));
  RegisterContentTypeOverride(u"/word/" + fileName, WordContentType(kind));
  // A relationship part is stored only when pictures were met. The test must come after the
  // content, which fills the table, and before the picture scope ends.
  if (!pictures.Relations().empty())
    AddCompressedPackageContent(u"word\\_rels\\" + fileName + u".rels",
                                CreateCompressedXmlContent([&](TdxXmlWriter& AWriter) {
                                  ExportPartRelations(AWriter, pictures.Relations(), nullptr);
                                }));
  const String id = (AHeader ? u"RelHdr" : u"RelFtr") + IntToStr(number);
  (AHeader ? FHeaderRelationsTable : FFooterRelationsTable).emplace_back(id, fileName);
  return id;
}

// A linked header has no content of its own here, so neither a part nor a reference is written.
// Otherwise the part is finished first, as an argument is evaluated before the call, and the
// reference element opens only afterwards.
void TdxOpenXmlExporter::ExportFirstPageHeader(TdxSectionHeader* AHeader, bool ALinked) {
  if (!ALinked)
    WriteHeaderFooterReference(u"headerReference", u"first", ExportHeaderFooter(AHeader, true));
}

// The odd-page header is the "default" type in the file format, which has no type called odd.
void TdxOpenXmlExporter::ExportOddPageHeader(TdxSectionHeader* AHeader, bool ALinked) {
  if (!ALinked)
    WriteHeaderFooterReference(u"headerReference", u"default", ExportHeaderFooter(AHeader, true));
}

void TdxOpenXmlExporter::ExportEvenPageHeader(TdxSectionHeader* AHeader, bool ALinked) {
  if (!ALinked)
    WriteHeaderFooterReference(u"headerReference", u"even", ExportHeaderFooter(AHeader, true));
}

void TdxOpenXmlExporter::ExportFirstPageFooter(TdxSectionFooter* AFooter, bool ALinked) {
  if (!ALinked)
    WriteHeaderFooterReference(u"footerReference", u"first", ExportHeaderFooter(AFooter, false));
}

void TdxOpenXmlExporter::ExportOddPageFooter(TdxSectionFooter* AFooter, bool ALinked) {
  if (!ALinked)
    WriteHeaderFooterReference(u"footerReference", u"default", ExportHeaderFooter(AFooter, false));
}

void TdxOpenXmlExporter::ExportEvenPageFooter(TdxSectionFooter* AFooter, bool ALinked) {
  if (!ALinked)
    WriteHeaderFooterReference(u"footerReference", u"even", ExportHeaderFooter(AFooter, false));
}

// ---- Notes ----------------------------------------------------------------------

void TdxOpenXmlExporter::ExportFootNotesAndEndNotes() {
  // Every note, referenced or not: the separator and continuation notes a
  // file had come back, and the notes keep their numbers, which the
  // references write.
  TdxFootNoteCollection* footNotes = DocumentModel()->FootNotes();
  // The position in the model's collection is stored with the note and is the number its content
  // is written under.
  for (int32_t i = 0; i < footNotes->Count(); ++i)
    FFootNotes.emplace_back(footNotes->GetItem(i), i);
  TdxEndNoteCollection* endNotes = DocumentModel()->EndNotes();
  for (int32_t i = 0; i < endNotes->Count(); ++i)
    FEndNotes.emplace_back(endNotes->GetItem(i), i);
  // The lists are filled in any case, but a notes part is stored only when its list has entries
  // and the document's capabilities allow that kind of note.
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  if (!FFootNotes.empty() && capabilities->FootNotesAllowed())
    ExportNotesPart(true);
  if (!FEndNotes.empty() && capabilities->EndNotesAllowed())
    ExportNotesPart(false);
}

void TdxOpenXmlExporter::ExportNotesPart(bool AFootNotes) {
  // The notes parts relate their own pictures, as headers do: a picture
  // related from the document part would dangle here.
  TPictureScope pictures(*this);
  const String fileName = AFootNotes ? u"footnotes.xml" : u"endnotes.xml";
  const auto& notes = AFootNotes ? FFootNotes : FEndNotes;
  AddCompressedPackageContent(
      u"word\\" + fileName, CreateCompressedXmlContent([&](TdxXmlWriter& AWriter) {
        // The shared writer is borrowed for this part and given back at the end of the lambda, in
        // the same way as for headers.
        TdxXmlWriter* previous = FDocumentContentWriter;
        FDocumentContentWriter = &AWriter;
        ScopeClose restore([&] { FDocumentContentWriter = previous; });
        AWriter.WriteStartElement(u"w", AFootNotes ? u"footnotes" : u"endnotes",
                                  WordProcessingNamespace);
        RegisterNamespaces();
        for (const auto& [note, index] : notes) {
          auto pieceTable = static_cast<TdxPieceTable*>(note->PieceTable());
          if (AFootNotes)
            ExportFootNoteContent(AWriter, pieceTable, index);
          else
            ExportEndNoteContent(AWriter, pieceTable, index);
        }
        AWriter.WriteEndElement();
      }));
  RegisterContentTypeOverride(u"/word/" + fileName,
                              WordContentType(AFootNotes ? u"footnotes" : u"endnotes"));
  // Stored only when the notes contained pictures, and while their table is still on top of the
  // stack.
  if (!pictures.Relations().empty())
    AddCompressedPackageContent(u"word\\_rels\\" + fileName + u".rels",
                                CreateCompressedXmlContent([&](TdxXmlWriter& AWriter) {
                                  ExportPartRelations(AWriter, pictures.Relations(), nullptr);
                                }));
  (AFootNotes ? FFootNoteRelationsTable : FEndNoteRelationsTable)
      .emplace_back(AFootNotes ? u"RelFnt1" : u"RelEnt1", fileName);
}

// ---- Web settings ---------------------------------------------------------------

void TdxOpenXmlExporter::ExportWebSettings() {
  // Without body margins there is no web-settings part, no content-type entry and no relationship.
  TdxWebSettings* web = DocumentModel()->WebSettings();
  if (!web->IsBodyMarginsSet())
    return;
  AddCompressedPackageContent(
      u"word\\webSettings.xml", CreateCompressedXmlContent([&](TdxXmlWriter& AWriter) {
        WriteRootElement(AWriter, u"webSettings", [&] {
          TElement divs(*this, u"divs");
          TElement div(*this, u"div");
          // Carries the margins on a single div marked as the body. The margins are held in model
          // units and written in twips.
          WriteWpIntAttr(u"id", GetWebSettingsDivId());
          WriteWpIntValue(u"bodyDiv", 1);
          WriteWpIntValue(u"marLeft", ModelUnitsToTwips(web->LeftMargin()));
          WriteWpIntValue(u"marRight", ModelUnitsToTwips(web->RightMargin()));
          WriteWpIntValue(u"marTop", ModelUnitsToTwips(web->TopMargin()));
          WriteWpIntValue(u"marBottom", ModelUnitsToTwips(web->BottomMargin()));
        });
      }));
  RegisterContentTypeOverride(u"/word/webSettings.xml", WordContentType(u"webSettings"));
}

// ---- Bookmarks ------------------------------------------------------------------

StringView TdxOpenXmlExporter::PrepareBookmarkName(StringView AName) {
  // The result may refer to AName or to FPreparedBookmarkName, so it holds only as long as the
  // caller's name and until the next call. Because name itself may lie in that buffer, candidates
  // are built in a separate string and moved in at the end.
  const StringView name = ValidXmlText(AName, FPreparedBookmarkName);
  constexpr size_t MaxLength = 40;
  if (name.size() <= MaxLength ||
      !DocumentModel()->DocumentExportOptions()->OpenXml()->LimitBookmarkNameTo40Chars())
    return name;
  String candidate = TruncateAtCodePoint(name, MaxLength);
  // On a clash the name is cut further to make room for a number, so it never grows past 40
  // characters: 39 plus "2" for the first clash, 38 plus "10" once the number has two digits.
  for (int64_t k = 2; FBookmarkNames.count(candidate) != 0; ++k) {
    const String number = IntToStr(k);
    candidate = TruncateAtCodePoint(name, MaxLength - number.size()) + number;
  }
  FBookmarkNames.insert(candidate);
  FPreparedBookmarkName = std::move(candidate);
  return FPreparedBookmarkName;
}

// Returns the bookmark's position in its collection, so start and end get the same number. Three
// steps are tried in turn: bookmarks already open, the next bookmark in collection order, and a
// full index for calls that come in another order. The state is kept per piece table.
int32_t TdxOpenXmlExporter::BookmarkId(TdxBookmark* ABookmark) {
  TdxBookmarkCollection& bookmarks = *PieceTable()->Bookmarks();
  TBookmarkIds& ids = FBookmarkIds[PieceTable()];
  // A different count means the remembered positions may no longer fit the collection, so they are
  // dropped and built again.
  if (ids.Count != bookmarks.Count()) {
    ids = {};
    ids.Count = bookmarks.Count();
  }
  if (const auto open = ids.Open.find(ABookmark); open != ids.Open.end()) {
    // The node is kept for the next bookmark that opens: most bookmarks
    // end before the next one starts, so the map allocates nothing for them.
    FSpareOpenBookmark = ids.Open.extract(open);
    return FSpareOpenBookmark.mapped();
  }
  // The usual case of a start. With bookmarks A and B, the start of A returns 0, remembers it and
  // moves on to B; the end of A then finds 0 among the open ones.
  if (ids.NextStart < ids.Count && bookmarks.Item(ids.NextStart) == ABookmark) {
    if (FSpareOpenBookmark.empty()) {
      ids.Open.emplace(ABookmark, ids.NextStart);
    } else {
      // A node taken out of a map may have its key changed. The spare one is renamed for this
      // bookmark and put back, which leaves FSpareOpenBookmark empty again.
      FSpareOpenBookmark.key() = ABookmark;
      FSpareOpenBookmark.mapped() = ids.NextStart;
      ids.Open.insert(std::move(FSpareOpenBookmark));
    }
    return ids.NextStart++;
  }
  // Built once, on the first call that neither of the quicker steps can answer. A bookmark that is
  // not in the collection gives -1.
  if (ids.All.empty())
    for (int32_t i = 0; i < ids.Count; ++i)
      ids.All.emplace(bookmarks.Item(i), i);
  const auto found = ids.All.find(ABookmark);
  return found == ids.All.end() ? -1 : found->second;
}

void TdxOpenXmlExporter::ExportBookmarkStart(TdxBookmark* ABookmark) {
  TElement start(*this, u"bookmarkStart");
  WriteWpIntAttr(u"id", BookmarkId(ABookmark));
  WriteWpStringAttr(u"name", PrepareBookmarkName(ABookmark->Name()));
}

void TdxOpenXmlExporter::ExportBookmarkEnd(TdxBookmark* ABookmark) {
  TElement end(*this, u"bookmarkEnd");
  WriteWpIntAttr(u"id", BookmarkId(ABookmark));
}

} // namespace zendrel
