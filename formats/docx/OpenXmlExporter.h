// The DOCX exporter: fills the content writer's hooks with the choices of
// the .docx format (booleans "1" and "0", the "w" namespace, the OpenXML
// spelling of every value, font names cut to 31 characters, numbering
// references, the protection password and note references). Its package
// half, the parts with their relationships, comes on top of it.
#pragma once

#include <memory>
#include <set>

#include "formats/docx/WordProcessingMLBaseExporter.h"

namespace zendrel {

class TdxOpenXmlDocumentExporterOptions;

class TdxOpenXmlExporter : public TdxWordProcessingMLBaseExporter {
public:
  static constexpr StringView WordProcessingNamespace =
      u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";

  TdxOpenXmlExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions);
  ~TdxOpenXmlExporter() override;

  TdxZIPStreamWriter* GetPackage() override { return FPackage.get(); }
  using TdxWordProcessingMLBaseExporter::Export;
  // The whole package; until its writer is in place this raises
  // ENotSupportedException, and the parts are written one by one.
  void Export(Stream& AStream) override;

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
  std::unique_ptr<TdxZIPStreamWriter> FPackage;
  // The style names cut to 253 characters so far in this save.
  std::set<String> FShortenedStyleNames;
};

} // namespace zendrel
