// The DOCX exporter: fills the content writer's hooks with the choices of
// the .docx format (booleans "1" and "0", the "w" namespace, the OpenXML
// spelling of every value, font names cut to 31 characters, numbering
// references, the protection password and note references) and writes
// the whole package: the document, header, footer, notes, styles,
// numbering, settings and web-settings parts, the pictures, the
// relationship parts and the content types (DocxPackageWriter.cpp,
// DocxPictureWriter.cpp).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formats/docx/WordProcessingMLBaseExporter.h"

namespace zendrel {

class TdxOpenXmlDocumentExporterOptions;
class TdxFootNoteBase;
class TdxOfficeImage;
class TdxOfficeImageReference;

// (key, value) pairs in insertion order; keys may repeat.
using TdxPairStringList = std::vector<std::pair<String, String>>;

class TdxOpenXmlExporter : public TdxWordProcessingMLBaseExporter {
public:
  static constexpr StringView WordProcessingNamespace =
      u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";

  TdxOpenXmlExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxOpenXmlExporter() override;

  TdxZIPStreamWriter* GetPackage() override { return FPackage.get(); }
  using TdxWordProcessingMLBaseExporter::Export;
  // The whole package into AStream (not owned), encrypted into a compound
  // file when the document has a password. A failed export raises and
  // leaves no archive directory behind.
  void Export(Stream& AStream) override;

  // ---- Package ----
  static constexpr StringView RelationshipsNamespace =
      u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  static constexpr StringView PackageRelationshipsNamespace =
      u"http://schemas.openxmlformats.org/package/2006/relationships";
  static constexpr StringView ContentTypesNamespace =
      u"http://schemas.openxmlformats.org/package/2006/content-types";
  void RegisterContentTypeOverride(const String& APartName, const String& AContentType);
  // "R" and eight upper-case hexadecimal digits of the clock's tick count.
  static String GenerateDocumentRelationId();
  // The root of the document, header, footer and notes parts: "w", "wps",
  // "mc", "w10", "v" and "wp14" declared, "wp14" ignorable.
  void RegisterNamespaces();

  // ---- Headers, footers, notes, bookmarks ----
  void ExportFirstPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious) override;
  void ExportOddPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious) override;
  void ExportEvenPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious) override;
  void ExportFirstPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious) override;
  void ExportOddPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious) override;
  void ExportEvenPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious) override;
  void ExportBookmarkStart(TdxBookmark* ABookmark) override;
  void ExportBookmarkEnd(TdxBookmark* ABookmark) override;
  // The name as written: characters XML cannot hold dropped; longer than
  // 40 characters cut (whole code points) and made unique among the cut
  // names when the options ask for it.
  // The name itself when it needs no change (no copy); else the changed
  // name, valid until the next call.
  StringView PrepareBookmarkName(StringView AName);
  // The bookmark's id: its index in its piece table's bookmarks. The starts
  // come in the bookmarks' order and an end mostly soon after its start, so
  // both are found without a look-up among all the bookmarks (a search per
  // bookmark made saving quadratic, and a table of them all is slow to
  // reach once there are many); a table of all is made only for the others.
  int32_t BookmarkId(TdxBookmark* ABookmark);

  // ---- Pictures ----
  // The relationship id under which the part being written refers to the
  // picture; the picture is stored on its first use in that part.
  String GetImageRelationId(TdxOfficeImageReference* AImage);
  // Stores the picture's bytes, registers its extension's content type and
  // returns the relationship target.
  String ExportImageFile(TdxOfficeImage& AImage, const String& AImageId);
  // ---- Drawings ----
  // The DrawingML drawing of an inline picture, inside the run the content
  // writer opened.
  void ExportInlineObject(TdxInlinePictureRun* ARun) override;
  // A floating picture or text box in a run of its own; other floating
  // contents write nothing.
  void ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) override;
  // "a:noFill" for the empty and the transparent colour, else a solid fill
  // with the alpha as a percentage when it is not opaque.
  void WriteFill(TdxAlphaColor AColor);

  String ConvertBoolToString(bool AValue) override { return AValue ? u"1" : u"0"; }
  String GetWordProcessingMLValue(const TdxWordProcessingMLValue& AValue) override;
  String GetWordProcessingNamespace() override { return String(WordProcessingNamespace); }
  String GetWordProcessingPrefix() override { return u"w"; }
  // Characters XML cannot hold dropped; 31 characters at most (whole code
  // points) unless the model's export options say otherwise.
  String PrepareFontName(const String& AName) override;
  void ExportParagraphNumbering(TdxParagraph* AParagraph) override;
  void ExportDocumentProtectionPassword() override;
  void WriteFootNoteReference(TdxFootNoteRun* ARun) override;
  void WriteEndNoteReference(TdxEndNoteRun* ARun) override;
  void ExportDocumentDefaults() override;
  // The name, cut to 253 characters (whole code points) and made unique
  // among the cut names when the options ask for it; "Name,Alias,Alias"
  // gives the name and its aliases.
  void ExportStyleName(TdxStyleBase& AStyle) override;
  void ExportStyleParagraphNumbering(int32_t AOwnListIndex, int32_t ALevelIndex) override;
  void ExportAbstractNumberingList(TdxAbstractNumberingList& AList, int32_t AIndex) override;
  void ExportNumberingList(TdxNumberingList& AList, int32_t AIndex) override;
  void ExportListLevelNumberFormat(TdxAbstractListLevel& ALevel) override;

  // The part's root element with the "w" namespace, then AContent.
  void WriteRootElement(TdxXmlWriter& AWriter, StringView ATag,
                        const std::function<void()>& AContent);
  // The body of document.xml: "w:document" and "w:body" around the walk
  // (the last section's properties included).
  void ExportDocumentContent(TdxXmlWriter& AWriter);
  // "w:settings" around the settings part's content.
  void ExportSettingsPart(TdxXmlWriter& AWriter);
  // The styles and numbering parts: their root elements with the content.
  void ExportStylesPart(TdxXmlWriter& AWriter);
  void ExportNumberingPart(TdxXmlWriter& AWriter);

protected:
  void ExportPackageTo(Stream& AStream);
  void ExportPackage();
  void InitializeExport();
  String ExportHeaderFooter(TdxSectionHeaderFooterBase* AHeaderFooter, bool AHeader);
  void WriteHeaderFooterReference(StringView ATag, StringView AType, const String& ARelationId);
  void ExportFootNotesAndEndNotes();
  void ExportNotesPart(bool AFootNotes);
  void ExportWebSettings();
  void ExportPartRelations(TdxXmlWriter& AWriter, const TdxPairStringList& AImages,
                           const std::function<void()>& AOthers);
  void WriteRelationship(TdxXmlWriter& AWriter, const String& AId, StringView AType,
                         const String& ATarget);
  void ExportDocumentRelations(TdxXmlWriter& AWriter);
  void ExportPackageRelations(TdxXmlWriter& AWriter);
  void ExportContentTypes(TdxXmlWriter& AWriter);
  // Pushes a fresh pair of picture tables for a part with relationships of
  // its own and pops them when the scope ends.
  class TPictureScope;

  struct TDrawingObject;
  class TDrawingElement;
  void WriteDrawingStart(StringView APrefix, StringView ATag);
  void WriteDrawingEnd();
  int64_t ModelUnitsToEmu(int32_t AValue);
  // Through whole twips, as wrap distances and outline widths are kept.
  int64_t DistanceToEmu(int32_t AValue);
  void WriteDrawing(const TDrawingObject& AObject, TdxOfficeImageReference* AImage);
  void WriteDrawingFrame(const TDrawingObject& AObject, const String& AName, int32_t AElementId);
  void WritePosition(const TDrawingObject& AObject, bool AHorizontal);
  void WritePercentPosition(const TDrawingObject& AObject, bool AHorizontal);
  void WriteEffectExtent(const TDrawingObject& AObject);
  void WriteWrap(const TDrawingObject& AObject);
  void WriteRelativeSizes(const TDrawingObject& AObject);
  void WritePictureGraphic(const TDrawingObject& AObject, TdxOfficeImageReference* AImage,
                           int32_t AElementId);
  void WriteShapeProperties(const TDrawingObject& AObject);
  void WriteTextBoxAlternateContent(TdxFloatingObjectAnchorRun* ARun,
                                    TdxTextBoxFloatingObjectContent& AContent,
                                    const TDrawingObject& AObject);
  void WriteTextBoxBodyProperties(TdxTextBoxFloatingObjectContent& AContent);

  std::unique_ptr<TdxZIPStreamWriter> FPackage;
  // Relationship id -> target, for each part being written (the document
  // part's at the bottom).
  std::vector<TdxPairStringList> FImageRelationsTableStack;
  std::vector<std::map<TdxOfficeImage*, String>> FExportedImageTableStack;
  TdxPairStringList FHeaderRelationsTable;
  TdxPairStringList FFooterRelationsTable;
  TdxPairStringList FFootNoteRelationsTable;
  TdxPairStringList FEndNoteRelationsTable;
  TdxPairStringList FUsedContentTypes;
  TdxPairStringList FOverriddenContentTypes;
  std::vector<std::pair<TdxFootNoteBase*, int32_t>> FFootNotes;
  std::vector<std::pair<TdxFootNoteBase*, int32_t>> FEndNotes;
  std::set<String> FBookmarkNames;
  String FPreparedBookmarkName;
  // The ids of the bookmarks of each piece table written (a text box's is
  // written inside a paragraph of another).
  struct TBookmarkIds {
    int32_t Count = 0;
    // The index of the next bookmark whose start is expected.
    int32_t NextStart = 0;
    // Bookmarks found at the expected start whose end is still to come.
    std::unordered_map<const TdxBookmark*, int32_t> Open;
    // Every bookmark, made for one met out of order.
    std::unordered_map<const TdxBookmark*, int32_t> All;
  };
  std::unordered_map<const TdxCustomPieceTable*, TBookmarkIds> FBookmarkIds;
  // The node of the bookmark ended last, reused by the next one opened.
  std::unordered_map<const TdxBookmark*, int32_t>::node_type FSpareOpenBookmark;
  String FDocumentRelationId;
  int32_t FHeaderCounter = 0;
  int32_t FFooterCounter = 0;
  // The style names cut to 253 characters so far in this save.
  std::set<String> FShortenedStyleNames;
};

} // namespace zendrel
