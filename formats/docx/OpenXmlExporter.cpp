#include "formats/docx/OpenXmlExporter.h"

#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/Paragraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/Section.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlWriter.h"
#include "formats/zip/ZipUtils.h"
#include "platform/Base64.h"
#include "platform/ScopeClose.h"
#include "platform/StringUtils.h"

namespace zendrel {

TdxOpenXmlExporter::TdxOpenXmlExporter(TdxDocumentModel* ADocumentModel,
                                       IdxExporterOptions* AOptions)
    : TdxWordProcessingMLBaseExporter(ADocumentModel, AOptions) {}

TdxOpenXmlExporter::~TdxOpenXmlExporter() = default;

void TdxOpenXmlExporter::Export(Stream&) {
  throw ENotSupportedException(u"Saving a whole package is not supported yet.");
}

String TdxOpenXmlExporter::GetWordProcessingMLValue(const TdxWordProcessingMLValue& AValue) {
  return AValue.FOpenXmlValue;
}

String TdxOpenXmlExporter::PrepareFontName(const String& AName) {
  String name = RemoveInvalidXmlChars(AName);
  if (DocumentModel()->DocumentExportOptions()->OpenXml()->LimitFontNameTo31Chars() &&
      name.size() >= 32)
    name = TruncateAtCodePoint(name, 31);
  return name;
}

void TdxOpenXmlExporter::ExportParagraphNumbering(TdxParagraph* AParagraph) {
  TElement numbering(*this, u"numPr");
  WriteWpIntValue(u"ilvl", AParagraph->GetListLevelIndex());
  const int32_t list = AParagraph->GetOwnNumberingListIndex();
  WriteWpIntValue(u"numId", list == -2 ? 0 : list + 1);
}

void TdxOpenXmlExporter::ExportDocumentProtectionPassword() {
  TdxDocumentProtectionProperties* protection = DocumentModel()->ProtectionProperties();
  const std::vector<uint8_t>& hash = protection->PasswordHash();
  if (hash.empty())
    return;
  WriteWpStringAttr(u"cryptProviderType", u"rsaFull");
  WriteWpStringAttr(u"cryptAlgorithmClass", u"hash");
  WriteWpStringAttr(u"cryptAlgorithmType", u"typeAny");
  WriteWpIntAttr(u"cryptAlgorithmSid", static_cast<int64_t>(protection->HashAlgorithmType()));
  WriteWpIntAttr(u"cryptSpinCount", std::max(protection->HashIterationCount(), 1));
  WriteWpStringAttr(u"hash", Base64Encode(hash));
  if (!protection->PasswordPrefix().empty())
    WriteWpStringAttr(u"salt", Base64Encode(protection->PasswordPrefix()));
}

void TdxOpenXmlExporter::WriteFootNoteReference(TdxFootNoteRun* ARun) {
  TElement reference(*this, u"footnoteReference");
  WriteWpIntAttr(u"id", ARun->NoteIndex());
}

void TdxOpenXmlExporter::WriteEndNoteReference(TdxEndNoteRun* ARun) {
  TElement reference(*this, u"endnoteReference");
  WriteWpIntAttr(u"id", ARun->NoteIndex());
}

void TdxOpenXmlExporter::WriteRootElement(TdxXmlWriter& AWriter, StringView ATag,
                                          const std::function<void()>& AContent) {
  TdxXmlWriter* previous = FDocumentContentWriter;
  FDocumentContentWriter = &AWriter;
  ScopeClose restore([&] { FDocumentContentWriter = previous; });
  AWriter.WriteStartElement(u"w", ATag, WordProcessingNamespace);
  AWriter.WriteAttributeString(u"xmlns", u"w", u"", WordProcessingNamespace);
  AContent();
  AWriter.WriteEndElement();
}

void TdxOpenXmlExporter::ExportDocumentContent(TdxXmlWriter& AWriter) {
  WriteRootElement(AWriter, u"document", [this] {
    TElement body(*this, u"body");
    Export();
    TdxSectionCollection* sections = DocumentModel()->Sections();
    if (DocumentModel()->DocumentCapabilities()->SectionsAllowed() && sections->Count() > 0) {
      TdxSection* last = sections->Last();
      if (ShouldExportSection(last))
        ExportSectionProperties(last);
    }
  });
}

void TdxOpenXmlExporter::ExportSettingsPart(TdxXmlWriter& AWriter) {
  WriteRootElement(AWriter, u"settings", [this] { ExportSettingsContent(); });
}

} // namespace zendrel
