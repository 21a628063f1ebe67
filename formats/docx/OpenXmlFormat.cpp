/*
 * Connects the DOCX reader and writer to the format registries. The factories hand out a new
 * importer or exporter for one load or save, and the rating looks into an unknown stream without
 * consuming it. Registration is counted, so that several users of the format can register and
 * unregister it independently: the first one builds the handler tables before the format is
 * announced, and the last one to leave takes the format out again.
 */
#include "formats/docx/OpenXmlFormat.h"

#include <array>

#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/OpenXmlExporter.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/zip/ZipUtils.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

namespace zendrel {

std::unique_ptr<TdxDocumentModelImporter>
TdxOpenXmlDocumentImporter::GetImporter(TdxDocumentModel* ADocumentModel,
                                        IdxImporterOptions* AOptions) {
  return std::make_unique<TdxOpenXmlImporter>(ADocumentModel, AOptions);
}

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxOpenXmlDocumentExporter::GetExporter(TdxDocumentModel* ADocumentModel,
                                        IdxExporterOptions* AOptions) {
  return std::make_unique<TdxOpenXmlExporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxOpenXmlDocumentExporter::Filter() {
  return &TdxFileDialogFilter::DocxFiles();
}

std::unique_ptr<TdxDocumentExporterOptions> TdxOpenXmlDocumentExporter::SetupSaving() {
  return Construct<TdxOpenXmlDocumentExporterOptions>();
}

bool TdxOpenXmlDocumentExporter::SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                              IdxExporterOptions* AOptions) {
  // Null options, or those of another format, become a null pointer here, and SaveContent receives
  // that.
  auto options = dynamic_cast<TdxOpenXmlDocumentExporterOptions*>(AOptions);
  SaveContent(ADocumentModel, AStream, options);
  return true;
}

const TdxFileDialogFilter* TdxOpenXmlDocumentImporter::Filter() {
  return &TdxFileDialogFilter::DocxFiles();
}

std::unique_ptr<TdxDocumentImporterOptions> TdxOpenXmlDocumentImporter::SetupLoading() {
  return Construct<TdxOpenXmlDocumentImporterOptions>();
}

int32_t TdxOpenXmlDocumentImporter::Calculate(Stream& AStream) {
  const int64_t start = AStream.Position();
  std::array<uint8_t, 2> bytes{};
  const int64_t read = AStream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Back to the start before anything is decided, so that the early return below leaves the
  // position untouched too.
  AStream.SetPosition(start);
  if (read != 2 || bytes[0] != 'P' || bytes[1] != 'K')
    return 0;
  int32_t rating = 0;
  try {
    // The archive's offsets count from the start of the stream.
    TdxZIPStreamReader reader(&AStream, false);
    // An entry counts once even if it holds both texts: _rels/.rels, word/document.xml and
    // word/_rels/document.xml.rels together rate 3.
    for (const TdxZIPFileEntry& entry : reader.Files()) {
      const String name = LowerCase(entry.Name);
      if (name.find(u".rels") != String::npos || name.find(u"document.xml") != String::npos)
        ++rating;
    }
  } catch (const Exception&) {
    // A short or damaged archive is no package.
    rating = 0;
  }
  AStream.SetPosition(start);
  return rating;
}

namespace {

int32_t& DocxRegistrationCount() {
  static int32_t count = 0;
  return count;
}

} // namespace

void RegisterDocxFormat() {
  // The count rises on a repeated call as well, so two registrations need two unregistrations.
  if (DocxRegistrationCount()++ > 0)
    return;
  CreateDocxHandlerTables();
  RegisterFileFormat<TdxOpenXmlFormat>();
}

void UnregisterDocxFormat() {
  // The test for 0 ends the condition first, so an unmatched call does not take the count below 0.
  if (DocxRegistrationCount() == 0 || --DocxRegistrationCount() > 0)
    return;
  UnregisterFileFormat(TdxRichEditDocumentFormat::OpenXml);
}

} // namespace zendrel
