// The plain-text writer: a document walk that collects text runs, line
// breaks, paragraph ends, list numbers, note references and optional field
// markers, and the notes' texts after the body. Headers, footers, pictures
// and floating objects are left out.
#pragma once

#include <memory>

#include "formats/DocumentModelExporter.h"

namespace zendrel {

class TdxPlainTextDocumentExporterOptions;

class TdxPlainTextExporter : public TdxDocumentModelExporter {
public:
  // The options must be plain-text exporter options.
  TdxPlainTextExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxPlainTextExporter() override;

  using TdxDocumentModelExporter::Export;
  // Writing goes through the model's plain-text saver, not through here.
  void Export(Stream&) override {}
  std::unique_ptr<TdxChunkedStringBuilder> ExportSaveMemory() override;
  // The walk's text without the final line break.
  String ExportText();

  void ExportDocument() override;

protected:
  virtual void ExportFootNoteRunReference(const TdxFootNoteExportInfo& AInfo,
                                          const String& AFormat);

  void ExportFirstPageHeader(TdxSectionHeader*, bool) override {}
  void ExportOddPageHeader(TdxSectionHeader*, bool) override {}
  void ExportEvenPageHeader(TdxSectionHeader*, bool) override {}
  void ExportFirstPageFooter(TdxSectionFooter*, bool) override {}
  void ExportOddPageFooter(TdxSectionFooter*, bool) override {}
  void ExportEvenPageFooter(TdxSectionFooter*, bool) override {}
  int32_t ExportParagraph(TdxParagraph* AParagraph) override;
  void ExportParagraphRun(TdxParagraphRun*) override;
  void ExportSectionRun(TdxSectionRun*) override;
  void ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) override;
  // A reference in the body collects its note for the end; inside a note's
  // own text it repeats that note's number.
  void ExportFootNoteRun(TdxFootNoteRun* ARun) override;
  void ExportEndNoteRun(TdxEndNoteRun* ARun) override;
  bool ShouldExportHiddenText() override;
  void ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) override;
  void ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) override;
  void ExportFieldResultEndRun(TdxFieldResultEndRun* ARun) override;
  String ClassName() const override { return u"TdxPlainTextExporter"; }

private:
  void AppendLineBreak() { FSb += u"\r\n"; }
  void AppendMarker(const String& AMarker);
  void ExportNotes(const TdxFootNoteExportInfoList& AInfos, const String& ASeparator);
  // The paragraph's list number or bullet as the text shows it.
  String ListLabelText(TdxParagraph* AParagraph);

  String FSb;
  TdxPlainTextDocumentExporterOptions* FOptions;
};

// Removes one final line break (CR LF, LF CR, CR or LF) from the text.
void RemoveFinalLineBreak(String& AText);

} // namespace zendrel
