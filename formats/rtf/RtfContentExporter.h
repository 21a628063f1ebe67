// The body of an RTF document: the preparation that fills the shared export
// helper (default properties, style sheet, users), the document-level
// control words, then the document walk with sections, headers and
// footers, paragraphs, runs, fields, bookmarks, range permissions and notes
// written as RTF.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/DocumentModelExporter.h"
#include "platform/core/EnumSet.h"

namespace zendrel {

class TdxCharacterStyle;
class TdxMergedCharacterProperties;
class TdxRtfBuilder;
class TdxRtfCharacterPropertiesExporter;
class TdxRtfDocumentExporterOptions;
class TdxRtfExportHelper;
class TdxRtfParagraphPropertiesExporter;
enum class TdxRichEditConditionalTableStyleFormattingType : uint8_t;
using TdxRichEditConditionalTableStyleFormattingTypes =
    EnumSet<TdxRichEditConditionalTableStyleFormattingType, 16>;

class TdxRtfContentExporter : public TdxDocumentModelExporter {
public:
  // AOptions must be RTF exporter options; AHelper is shared, not owned.
  TdxRtfContentExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions,
                        TdxRtfExportHelper* AHelper);
  ~TdxRtfContentExporter() override;

  // The writer only writes into its builder.
  void Export(Stream&) override {}
  // The whole body into the body builder.
  void Export() override;

  TdxRtfBuilder* RtfBuilder() const { return FRtfBuilder.get(); }
  TdxRtfExportHelper* RtfExportHelper() const { return FRtfExportHelper; }
  TdxRtfDocumentExporterOptions* RtfOptions() const { return FOptions; }
  // A builder of the class the export encoding needs.
  std::unique_ptr<TdxRtfBuilder> CreateRtfBuilder() const;

  // A paragraph's list text, start, properties, runs and mark properties,
  // without its end mark.
  // Inside a table styled as ATableStyleIndex (-1: none) the paragraph
  // names the style and the areas of it that apply to its cell.
  void ExportParagraphCore(TdxParagraph* AParagraph, int32_t ANestingLevel,
                           TdxRichEditConditionalTableStyleFormattingTypes AConditions,
                           int32_t ATableStyleIndex);
  void WriteCharacterStyle(TdxCharacterStyle* AStyle);

protected:
  void ExportFirstPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious) override;
  void ExportOddPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious) override;
  void ExportEvenPageHeader(TdxSectionHeader* AHeader, bool ALinkedToPrevious) override;
  void ExportFirstPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious) override;
  void ExportOddPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious) override;
  void ExportEvenPageFooter(TdxSectionFooter* AFooter, bool ALinkedToPrevious) override;
  void ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) override;
  void ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) override;
  void ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) override;
  void ExportFootNoteRun(TdxFootNoteRun* ARun) override;
  void ExportEndNoteRun(TdxEndNoteRun* ARun) override;
  int32_t ExportParagraph(TdxParagraph* AParagraph) override;
  void ExportSection(TdxSection* ASection) override;
  void ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) override;
  void ExportInlinePictureRun(TdxInlinePictureRun* ARun) override;
  void ExportFloatingObjectAnchorRun(TdxFloatingObjectAnchorRun* ARun) override;
  bool ShouldExportHiddenText() override { return true; }
  // Table paragraphs reach ExportParagraph, which writes the whole table.
  bool IsTableExportedByParagraph() override { return true; }
  void ExportBookmarkStart(TdxBookmark* ABookmark) override;
  void ExportBookmarkEnd(TdxBookmark* ABookmark) override;
  void ExportRangePermissionStart(TdxRangePermission* APermission) override;
  void ExportRangePermissionEnd(TdxRangePermission* APermission) override;
  String ClassName() const override { return u"TdxRtfContentExporter"; }

private:
  void ExportDefaultProperties();
  void ExportNumberingLists();
  void CollectRangePermissionUsers();
  void ExportDocumentProperties();
  void ExportDocumentProtectionPassword();
  void ExportHeaderFooter(TdxSectionHeaderFooterBase* AHeaderFooter, bool ALinkedToPrevious,
                          StringView AKeyword);
  void ExportNote(TdxTextRunBase* ARun, bool AEndNote);
  // The run's own character style, unless its paragraph's style links it.
  static TdxCharacterStyle* RunCharacterStyle(TdxTextRunBase* ARun);
  void WriteRunCharacterStyle(TdxTextRunBase* ARun);
  // Opens the run's group with its formatting and character style.
  void OpenRunGroup(TdxTextRunBase* ARun);
  String GetRangePermissionId(TdxRangePermission* APermission) const;
  void WriteEndMark(TdxParagraph* AParagraph);
  // "\\pard", "\\plain" and the properties of the paragraph being written.
  void WriteParagraphStart();

  // The paragraph being written and how ExportParagraphCore was asked to.
  struct TParagraphStart {
    TdxParagraph* Paragraph = nullptr;
    int32_t NestingLevel = 0;
    TdxRichEditConditionalTableStyleFormattingTypes Conditions;
    int32_t TableStyleIndex = -1;
  };
  TParagraphStart FParagraphStart;
  // The paragraph each open field group started in: a field whose result
  // spans paragraphs closes its group after the next paragraph's start, and
  // that start must be written again outside it.
  std::vector<TdxParagraph*> FOpenFields;

  TdxRtfExportHelper* FRtfExportHelper;
  TdxRtfDocumentExporterOptions* FOptions;
  std::unique_ptr<TdxRtfBuilder> FRtfBuilder;
  std::unique_ptr<TdxRtfParagraphPropertiesExporter> FParagraphPropertiesExporter;
  std::unique_ptr<TdxRtfCharacterPropertiesExporter> FCharacterPropertiesExporter;
};

} // namespace zendrel
