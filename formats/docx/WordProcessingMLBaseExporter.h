// The WordprocessingML content writer: the body (paragraphs, runs, text,
// breaks, tabs, field characters, permissions, note references), run and
// paragraph properties, section properties and the settings part's
// content, all written into the XML writer of the part being written. The
// package exporter (TdxOpenXmlExporter) points it at each part and fills
// the hooks left open here. The writers of each group live in their own
// files: DocxBodyWriter.cpp, DocxRunPropertiesWriter.cpp,
// DocxParagraphPropertiesWriter.cpp, DocxSectionWriter.cpp,
// DocxSettingsWriter.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "formats/WrittenListIdentifiers.h"
#include "formats/docx/XmlBasedDocumentModelExporter.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBorderInfo;
class TdxCharacterProperties;
class TdxDocumentExporterOptions;
class TdxField;
class TdxFrameProperties;
class TdxParagraphProperties;
class TdxRangePermission;
class TdxTabFormattingInfo;
class TdxStyleBase;
class TdxTableConditionalStyle;
class TdxTableConditionalStyleProperties;
class TdxAbstractNumberingList;
class TdxNumberingList;
class TdxAbstractListLevel;
class TdxFloatingObjectProperties;
class TdxShape;
class TdxTextBoxFloatingObjectContent;
class TdxBordersBase;
class TdxTableCellBorders;
class TdxTableCellProperties;
class TdxTableFloatingPosition;
class TdxTableProperties;
class TdxTableRowProperties;
class TdxCellMargins;
class TdxWidthUnit;
struct TdxWordProcessingMLValue;
class TdxSectionColumns;
class TdxSectionGeneralSettings;
class TdxSectionLineNumbering;
class TdxSectionMargins;
class TdxSectionPage;
class TdxSectionPageNumbering;
class TdxFootNoteInfo;

class TdxWordProcessingMLBaseExporter : public TdxXmlBasedDocumentModelExporter {
public:
  TdxWordProcessingMLBaseExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxWordProcessingMLBaseExporter() override;

  TdxZIPStreamWriter* GetPackage() override { return nullptr; }

  TdxXmlWriter* DocumentContentWriter() const { return FDocumentContentWriter; }
  void SetDocumentContentWriter(TdxXmlWriter* AWriter) { FDocumentContentWriter = AWriter; }
  TdxDocumentExporterOptions* Options() const { return FOptions; }

  // Text as the writer may take it: characters below U+0020, lone
  // surrogates, U+FFFE and U+FFFF dropped, so no text can fail a save.
  static String RemoveInvalidXmlChars(StringView AText);
  // The same without a copy for text that has nothing to drop (nearly
  // all): AText itself, else the text without those characters, kept in
  // AStorage.
  static StringView ValidXmlText(StringView AText, String& AStorage);
  // At most AMaxLength code units, never ending inside a surrogate pair.
  static String TruncateAtCodePoint(StringView AText, size_t AMaxLength);
  // "auto" for the empty and the transparent colour, else RRGGBB.
  static String ConvertColorToString(TdxAlphaColor AColor);

  // ---- Body ----
  // Hidden text is written with its "vanish" property; leaving it out
  // would lose it on every save.
  bool ShouldExportHiddenText() override { return true; }
  int32_t ExportParagraph(TdxParagraph* AParagraph) override;
  void ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) override;
  void ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) override;
  void ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) override;
  void ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) override;
  void ExportFootNoteRun(TdxFootNoteRun* ARun) override;
  void ExportEndNoteRun(TdxEndNoteRun* ARun) override;
  void ExportInlinePictureRun(TdxInlinePictureRun* ARun) override;
  void ExportRangePermissionStart(TdxRangePermission* APermission) override;
  void ExportRangePermissionEnd(TdxRangePermission* APermission) override;
  void ExportSection(TdxSection* ASection) override;
  void ExportSectionHeadersFooters(TdxSection*) override {}
  // Headers and footers are parts of their own, which the package exporter
  // writes with their references; the content writer writes none inline.
  void ExportFirstPageHeader(TdxSectionHeader*, bool) override {}
  void ExportOddPageHeader(TdxSectionHeader*, bool) override {}
  void ExportEvenPageHeader(TdxSectionHeader*, bool) override {}
  void ExportFirstPageFooter(TdxSectionFooter*, bool) override {}
  void ExportOddPageFooter(TdxSectionFooter*, bool) override {}
  void ExportEvenPageFooter(TdxSectionFooter*, bool) override {}
  void ExportFootNoteContent(TdxXmlWriter& AWriter, TdxPieceTable* ANote, int32_t AId);
  void ExportEndNoteContent(TdxXmlWriter& AWriter, TdxPieceTable* ANote, int32_t AId);
  void WriteRunText(StringView AText);

  // ---- Run properties ----
  void ExportRunProperties(TdxTextRunBase* ARun);
  bool ShouldExportRunProperties(TdxTextRunBase* ARun);
  void ExportRunPropertiesCore(const TdxCharacterProperties& AProperties);
  void ExportStyleRunProperties(const TdxCharacterProperties& AProperties);
  void ExportShading(TdxAlphaColor AColor);
  virtual String PrepareFontName(const String& AName) { return AName; }

  // ---- Paragraph properties ----
  using TdxElementCallback = std::function<void()>;
  void ExportParagraphProperties(TdxParagraph* AParagraph);
  bool ShouldExportParagraphProperties(TdxParagraph* AParagraph);
  bool ShouldExportSectionProperties(TdxParagraph* AParagraph);
  void ExportParagraphPropertiesCore(TdxParagraph* AParagraph,
                                     const TdxElementCallback& ANumbering);
  void ExportParagraphPropertiesCore(const TdxParagraphProperties& AProperties,
                                     bool ADropNoneBorders, const TdxElementCallback& AFrame,
                                     const TdxElementCallback& ANumbering,
                                     const TdxElementCallback& ATabs);
  void ExportFrameProperties(const TdxFrameProperties& AProperties);
  void ExportTabs(const TdxTabFormattingInfo& ATabs);
  void ExportParagraphBorders(const TdxParagraphProperties& AProperties, bool ADropNoneBorders);
  void ExportParagraphBorder(StringView ATag, const TdxBorderInfo& ABorder);
  void ExportParagraphShading(TdxAlphaColor AColor);
  void ExportSpacing(const TdxParagraphProperties& AProperties);
  void ExportIndents(const TdxParagraphProperties& AProperties);
  void ExportOutlineLevel(const TdxParagraphProperties& AProperties);
  virtual void ExportParagraphNumbering(TdxParagraph*) {}
  // The id of the body division the web settings part declares; the same
  // number wherever it is written during one save.
  int32_t GetWebSettingsDivId();

  // ---- Tables ----
  int32_t ExportTable(TdxTableInfo& ATableInfo) override;
  void ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo) override;
  void ExportTableCell(TdxTableCell* ACell, TdxTableInfo& ATableInfo) override;
  void ExportTableGrid(TdxTable* ATable);
  void ExportTableProperties(TdxTable* ATable);
  void ExportTablePropertiesCore(const TdxTableProperties& AProperties, bool AWithLayout);
  void ExportTablePropertiesException(const TdxTableProperties& AProperties);
  void ExportTableRowProperties(const TdxTableRowProperties& AProperties, bool AInStyle);
  void ExportTableCellProperties(TdxTableCell* ACell);
  void ExportTableCellPropertiesCore(const TdxTableCellProperties& AProperties, bool ABorders);
  void ExportWidthUnit(StringView ATag, const TdxWidthUnit& AWidth);
  void ExportTableBorders(const TdxBordersBase& ABorders);
  void ExportTableCellBorders(const TdxTableCellBorders& ABorders);
  void ExportCellMargins(StringView ATag, const TdxCellMargins& AMargins);
  void ExportTableCellShading(const TdxTableCellProperties& AProperties);
  void ExportTableFloatingPosition(const TdxTableFloatingPosition& APosition);
  void ExportTableLook(uint32_t ALook);

  // ---- Styles part ----
  void ExportStylesContent();
  virtual void ExportDocumentDefaults() {}
  void ExportParagraphStyle(int32_t AIndex);
  void ExportCharacterStyle(int32_t AIndex);
  void ExportTableStyle(int32_t AIndex);
  void ExportNumberingStyle(int32_t AIndex);
  virtual void ExportStyleName(TdxStyleBase& AStyle);
  void ExportStyleParagraphProperties(const TdxParagraphProperties& AProperties,
                                      const TdxTabFormattingInfo& ATabs, int32_t AOwnListIndex,
                                      int32_t AOwnLevelIndex, int32_t AListIndex);
  // The numPr of a style; the package exporter writes it.
  virtual void ExportStyleParagraphNumbering(int32_t, int32_t) {}
  void ExportTableConditionalStyle(int32_t AType, TdxTableConditionalStyle& AStyle);

  // ---- Numbering part ----
  void ExportNumberingContent();
  virtual void ExportAbstractNumberingList(TdxAbstractNumberingList&, int32_t) {}
  virtual void ExportNumberingList(TdxNumberingList&, int32_t) {}
  void ExportListLevel(TdxAbstractListLevel& ALevel, int32_t AIndex);
  void ExportListLevelProperties(TdxAbstractListLevel& ALevel, int32_t AIndex);
  virtual void ExportListLevelNumberFormat(TdxAbstractListLevel&) {}
  void ExportLevelOverride(TdxAbstractListLevel& ALevel, int32_t AIndex);
  // The level text in the file's form: the model's placeholders "%0:s" to
  // "%8:s" become "%1" to "%9"; everything else is written as it stands.
  static String ConvertDisplayFormatString(StringView AFormat);

  // ---- VML text boxes ----
  // The namespaces of the VML form.
  static constexpr StringView VmlNamespace = u"urn:schemas-microsoft-com:vml";
  static constexpr StringView VmlOfficeNamespace = u"urn:schemas-microsoft-com:office:office";
  static constexpr StringView VmlWordNamespace = u"urn:schemas-microsoft-com:office:word";
  void ExportVmlTextBox(const TdxFloatingObjectProperties& AProperties,
                        TdxTextBoxFloatingObjectContent* AContent, TdxShape* AShape,
                        const String& AId);
  int32_t ExportVmlShapeType();
  void ExportVmlShape(const TdxFloatingObjectProperties& AProperties,
                      TdxTextBoxFloatingObjectContent* AContent, TdxShape* AShape,
                      int32_t AShapeType, const String& AId);
  String GetVmlShapeStyle(const TdxFloatingObjectProperties& AProperties,
                          TdxTextBoxFloatingObjectContent* AContent, TdxShape* AShape);
  void ExportTextBoxContent(TdxTextBoxFloatingObjectContent& AContent);
  static String GetDrawingObjectName(const String& AName, StringView ADefault, int32_t ANumber);
  void IncrementDrawingElementId() { ++FDrawingElementId; }
  int32_t DrawingElementId() const { return FDrawingElementId; }
  // A number as VML's %g takes it: rounded to 7 - r decimals (r the
  // rounded decimal logarithm, halves away from zero), then at most 15
  // significant digits with "." as separator, whatever the locale.
  static String FormatVmlNumber(double AValue);

  // ---- Section properties ----
  void ExportSectionProperties(TdxSection* ASection);
  void ExportSectionPropertiesCore(TdxSection* ASection);
  void ExportNoteProperties(StringView ATag, const TdxFootNoteInfo& AInfo,
                            const TdxFootNoteInfo& ADefault);
  void ExportPageSize(TdxSectionPage& APage);
  void ExportPageMargins(TdxSectionMargins& AMargins);
  void ExportLineNumbering(TdxSectionLineNumbering& ALineNumbering);
  void ExportPageNumbering(TdxSectionPageNumbering& APageNumbering);
  void ExportColumns(TdxSectionColumns& AColumns);
  void ExportSectionGeneralSettings(TdxSectionGeneralSettings& ASettings);

  // ---- Settings part ----
  void ExportSettingsContent();
  void ExportDocumentProtection();
  virtual void ExportDocumentProtectionPassword() {}
  void ExportDocumentVariables();

  // ---- Writing primitives ----
  void WriteWpStartElement(StringView ATag);
  void WriteWpEndElement();
  void WriteWpStringAttr(StringView AAttr, StringView AValue);
  void WriteWpIntAttr(StringView AAttr, int64_t AValue);
  void WriteWpBoolAttr(StringView AAttr, bool AValue);
  void WriteWpStringValue(StringView ATag, StringView AValue);
  void WriteWpIntValue(StringView ATag, int64_t AValue);
  void WriteWpBoolValue(StringView ATag, bool AValue);
  void WriteWpEmptyElement(StringView ATag);
  void WriteWpEmptyElementIfTrue(StringView ATag, bool AValue);
  void WriteWpBoolValueAsTag(StringView ATag, bool AValue);
  // Attributes without prefix and namespace; the numbers and switches are
  // kept with the strings for the parts that write such attributes.
  void WriteStringAttr(StringView AAttr, StringView AValue);
  void WriteIntAttr(StringView AAttr, int64_t AValue);
  void WriteBoolAttr(StringView AAttr, bool AValue);

  // ---- Hooks the package exporter fills ----
  virtual String ConvertBoolToString(bool AValue) = 0;
  virtual String GetWordProcessingMLValue(const TdxWordProcessingMLValue& AValue) = 0;
  virtual String GetWordProcessingNamespace() = 0;
  virtual String GetWordProcessingPrefix() = 0;
  virtual void WriteFootNoteReference(TdxFootNoteRun*) {}
  virtual void WriteEndNoteReference(TdxEndNoteRun*) {}
  virtual void ExportInlineObject(TdxInlinePictureRun*) {}

protected:
  int32_t ModelUnitsToTwips(int32_t AValue);
  // An element opened for the duration of a scope; closed on the way out
  // also when an exception passes.
  class TElement {
  public:
    TElement(TdxWordProcessingMLBaseExporter& AExporter, StringView ATag);
    ~TElement() noexcept(false);
    TElement(const TElement&) = delete;
    TElement& operator=(const TElement&) = delete;

  private:
    TdxWordProcessingMLBaseExporter& FExporter;
    int FUncaught;
  };

  void WriteText(StringView AText);
  // A check box's begin (ACheckBox) carries its form-field data with the
  // box's state as the default.
  void WriteFieldChar(TdxTextRunBase* ARun, StringView AType, bool ADisableUpdate = false,
                      bool ALocked = false, const TdxField* ACheckBox = nullptr);
  void ExportNoteContent(TdxXmlWriter& AWriter, TdxPieceTable* ANote, int32_t AId, StringView ATag);
  // Writes another story (a header or footer, a note, a text box) with its
  // own field state: a field whose code is open where the story is written
  // (a section's end inside a field's code) does not make its text code.
  void ExportStory(TdxPieceTable* AStory);

  TdxDocumentExporterOptions* FOptions = nullptr;
  TdxXmlWriter* FDocumentContentWriter = nullptr;
  int32_t FImageCounter = 0;
  int32_t FDrawingElementId = 1;
  int32_t FFieldCodeDepth = 0;
  // In a check box's result, whose box the field's data holds.
  bool FInCheckBoxResult = false;
  int32_t FRangePermissionCounter = 0;
  std::map<TdxRangePermission*, String> FRangePermissionIdMap;
  // What the numbering part calls the lists (nsid) and level templates.
  TdxWrittenListIdentifiers FListIdentifiers;

private:
  // The prefix and namespace hooks' answers, asked once: every element and
  // attribute needs them.
  const String& WpPrefix();
  const String& WpNamespace();
  String FWpPrefix;
  String FWpNamespace;
  bool FWpNamesKnown = false;
};

} // namespace zendrel
