// Formatting as RTF control words: the shared base (width units, on/off
// words, borders), character formatting and paragraph formatting. The
// writers keep no state; their callers open the groups.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxBorderInfo;
class TdxCharacterFormattingInfo;
class TdxDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxFrameProperties;
class TdxMergedCharacterProperties;
class TdxMergedParagraphProperties;
class TdxParagraph;
class TdxParagraphFormattingInfo;
class TdxRtfBuilder;
class TdxRtfDocumentExporterOptions;
class TdxRtfExportHelper;
class TdxTabFormattingInfo;
enum class TdxRichEditParagraphAlignment : uint8_t;
enum class TdxRichEditParagraphLineSpacing : uint8_t;
enum class TdxParagraphFrameTextWrapType : uint8_t;
enum class TdxWidthUnitType : uint8_t;

class TdxRtfPropertiesExporter {
public:
  TdxRtfPropertiesExporter(TdxDocumentModel* ADocumentModel, TdxRtfExportHelper* AHelper,
                           TdxRtfBuilder* ABuilder);

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  TdxRtfBuilder* RtfBuilder() const { return FRtfBuilder; }
  TdxRtfExportHelper* RtfExportHelper() const { return FRtfExportHelper; }
  TdxDocumentModelUnitConverter* UnitConverter() const;
  int32_t ToTwips(int32_t AModelUnits) const;

  void WriteWidthUnit(TdxWidthUnitType AType, int32_t AValue, StringView ATypeKeyword,
                      StringView AValueKeyword, bool AForce);
  // For lengths RTF holds only in twips (margins, padding, spacing): an
  // Auto or percent value cannot be written and is left out.
  void WriteWidthUnitInTwips(TdxWidthUnitType AType, int32_t AValue, StringView ATypeKeyword,
                             StringView AValueKeyword);
  static bool ShouldExportWidthUnit(TdxWidthUnitType AType, int32_t AValue);
  void WriteBoolCommand(StringView AKeyword, bool AValue);
  void WriteBorderProperties(const TdxBorderInfo& ABorder);

private:
  TdxDocumentModel* FDocumentModel;
  TdxRtfExportHelper* FRtfExportHelper;
  TdxRtfBuilder* FRtfBuilder;
};

class TdxRtfCharacterPropertiesExporter : public TdxRtfPropertiesExporter {
public:
  TdxRtfCharacterPropertiesExporter(TdxDocumentModel* ADocumentModel, TdxRtfExportHelper* AHelper,
                                    TdxRtfBuilder* ABuilder,
                                    TdxRtfDocumentExporterOptions* AOptions);

  void ExportCharacterProperties(const TdxMergedCharacterProperties& AProperties,
                                 bool ACheckDefaultColor, bool ACheckUseFontSize,
                                 bool ACheckUseFontName);
  void ExportCharacterPropertiesCore(const TdxMergedCharacterProperties& AProperties,
                                     bool ACheckUseFontSize, bool ACheckUseFontName);
  void ExportParagraphMarkCharacterProperties(const TdxMergedCharacterProperties& AProperties);

private:
  // \highlight or \chcbpat (as the options say) and \ulc, when set.
  void WriteBackAndUnderlineColors(const TdxCharacterFormattingInfo& AInfo);
  TdxRtfDocumentExporterOptions* FOptions;
};

class TdxRtfParagraphPropertiesExporter : public TdxRtfPropertiesExporter {
public:
  using TdxRtfPropertiesExporter::TdxRtfPropertiesExporter;
  virtual ~TdxRtfParagraphPropertiesExporter() = default;

  // Every keyword of a body paragraph; ANestingLevel 0 outside tables.
  void ExportParagraphProperties(TdxParagraph* AParagraph, int32_t ANestingLevel);
  // Document defaults: no list, style, frame, table or tabs.
  void ExportParagraphPropertiesCore(const TdxMergedParagraphProperties& AProperties,
                                     bool ACheckDefaultAlignment);
  void WriteParagraphBorder(const TdxBorderInfo& ABorder, StringView AKeyword);
  void WriteParagraphAlignment(TdxRichEditParagraphAlignment AAlignment);
  void WriteParagraphIndents(const TdxParagraphFormattingInfo& AInfo);
  void WriteParagraphLineSpacing(TdxRichEditParagraphLineSpacing AType, float AValue);
  void WriteTabs(const TdxTabFormattingInfo& ATabs);
  // The frame values the paragraph itself sets; frame values are in twips
  // and written as they are.
  void WriteFrameProperties(const TdxFrameProperties& AFrame);
  void WriteFrameTextWrapType(TdxParagraphFrameTextWrapType AType);
  // The single-property writers the style sheet calls one by one.
  void WriteParagraphSuppressHyphenation(bool AValue);
  void WriteParagraphSuppressLineNumbers(bool AValue);
  void WriteParagraphContextualSpacing(bool AValue);
  void WriteParagraphPageBreakBefore(bool AValue);
  void WriteParagraphBeforeAutoSpacing(bool AValue);
  void WriteParagraphAfterAutoSpacing(bool AValue);
  void WriteParagraphKeepWithNext(bool AValue);
  void WriteParagraphKeepLinesTogether(bool AValue);
  void WriteParagraphWidowOrphanControl(bool AValue);
  void WriteParagraphOutlineLevel(int32_t AValue);
  void WriteParagraphShading(TdxAlphaColor AValue);
  void WriteParagraphSpacingBefore(int32_t AValue);
  void WriteParagraphSpacingAfter(int32_t AValue);

private:
  void WriteBorders(const TdxParagraphFormattingInfo& AInfo);
  // Steps from the indents to the spacing after, shared by body paragraphs
  // and document defaults.
  void WriteIndentsToSpacing(const TdxParagraphFormattingInfo& AInfo);
};

} // namespace zendrel
