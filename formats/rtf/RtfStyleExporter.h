// The RTF style sheet: numbers the paragraph, character and table styles in
// one range (parents before children for paragraph styles) and renders
// their entries into the export helper, before the body refers to them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
class TdxMergedParagraphProperties;
class TdxParagraphProperties;
class TdxRtfBuilder;
class TdxRtfCharacterPropertiesExporter;
class TdxRtfDocumentExporterOptions;
class TdxRtfExportHelper;
class TdxRtfParagraphPropertiesExporter;
class TdxRtfTablePropertiesExporter;
class TdxTableCellProperties;
class TdxTableRowProperties;
class TdxTableStyle;
class TdxMergedTableCellProperties;
class TdxMergedTableRowProperties;

class TdxRtfStyleExporter {
public:
  // Takes over ABuilder.
  TdxRtfStyleExporter(TdxDocumentModel* ADocumentModel, std::unique_ptr<TdxRtfBuilder> ABuilder,
                      TdxRtfExportHelper* AHelper, TdxRtfDocumentExporterOptions* AOptions);
  ~TdxRtfStyleExporter();

  void ExportStyleSheet();
  // The smallest number none of the three kinds uses.
  int32_t GetNextStyleNumber() const;

private:
  void ExportParagraphStyles();
  void ExportCharacterStyles();
  void ExportTableStyles();
  // A table style's area: its own entry under the table style's number and
  // name, with the area's keyword.
  void ExportConditionalTableStyles(TdxTableStyle* AStyle, int32_t ANumber);
  void WriteStyleTableProperties(TdxTableStyle* AStyle);
  void WriteStyleRowProperties(const TdxMergedTableRowProperties& AMerged,
                               const TdxTableRowProperties& AOwn);
  void WriteStyleCellProperties(const TdxMergedTableCellProperties& AMerged,
                                const TdxTableCellProperties& AOwn);
  void WriteStyleName(const String& AName);
  void WriteStyleParagraphProperties(const TdxMergedParagraphProperties& AMerged);
  // The builder's text becomes one entry of the style sheet.
  void FlushEntries();

  TdxDocumentModel* FDocumentModel;
  std::unique_ptr<TdxRtfBuilder> FRtfBuilder;
  TdxRtfExportHelper* FRtfExportHelper;
  std::unique_ptr<TdxRtfCharacterPropertiesExporter> FCharacterPropertiesExporter;
  std::unique_ptr<TdxRtfParagraphPropertiesExporter> FParagraphPropertiesExporter;
  // Made only while the table styles are written.
  std::unique_ptr<TdxRtfTablePropertiesExporter> FTablePropertiesExporter;
};

} // namespace zendrel
