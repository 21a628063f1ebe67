#include "formats/rtf/RtfFormat.h"

#include <array>
#include <cstring>

#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"

namespace zendrel {

std::unique_ptr<TdxDocumentModelImporter>
TdxRtfDocumentImporter::GetImporter(TdxDocumentModel* ADocumentModel,
                                    IdxImporterOptions* AOptions) {
  return std::make_unique<TdxRtfImporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxRtfDocumentImporter::Filter() {
  return &TdxFileDialogFilter::RtfFiles();
}

std::unique_ptr<TdxDocumentImporterOptions> TdxRtfDocumentImporter::SetupLoading() {
  return Construct<TdxRtfDocumentImporterOptions>();
}

int32_t TdxRtfDocumentImporter::Calculate(Stream& AStream) {
  std::array<uint8_t, 8> bytes{};
  const int64_t read = AStream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (read > 0)
    AStream.Seek(-read, SeekOrigin::Current);
  return std::memcmp(bytes.data(), "{\\rtf", 5) == 0 ? 32767 : 0;
}

namespace {

int32_t& RegistrationCount() {
  static int32_t count = 0;
  return count;
}

} // namespace

void RegisterRtfFormat() {
  if (RegistrationCount()++ > 0)
    return;
  CreateRtfKeywordTables();
  RegisterFileFormat<TdxRtfFormat>();
}

void UnregisterRtfFormat() {
  if (RegistrationCount() == 0 || --RegistrationCount() > 0)
    return;
  UnregisterFileFormat(TdxRichEditDocumentFormat::Rtf);
}

} // namespace zendrel
