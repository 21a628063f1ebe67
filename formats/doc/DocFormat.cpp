/*
 * Hands out the importer, file filter and load options for .doc files, rates a stream by its first
 * eight bytes, and counts registrations so that the registry is touched only by the first one and
 * by the last removal.
 */
#include "formats/doc/DocFormat.h"

#include <array>
#include <cstring>

#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/doc/DocImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"

namespace zendrel {

std::unique_ptr<TdxDocumentModelImporter>
TdxDocDocumentImporter::GetImporter(TdxDocumentModel* ADocumentModel,
                                    IdxImporterOptions* AOptions) {
  return std::make_unique<TdxDocImporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxDocDocumentImporter::Filter() {
  return &TdxFileDialogFilter::DocFiles();
}

std::unique_ptr<TdxDocumentImporterOptions> TdxDocDocumentImporter::SetupLoading() {
  return Construct<TdxDocDocumentImporterOptions>();
}

int32_t TdxDocDocumentImporter::Calculate(Stream& AStream) {
  static constexpr std::array<uint8_t, 8> Signature = {0xD0, 0xCF, 0x11, 0xE0,
                                                       0xA1, 0xB1, 0x1A, 0xE1};
  // Zero-filled, so a stream with fewer than eight bytes left cannot match the signature.
  std::array<uint8_t, 8> bytes{};
  const int64_t read = AStream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Steps back by what was really read, which may be less than eight bytes.
  if (read > 0)
    AStream.Seek(-read, SeekOrigin::Current);
  return bytes == Signature ? 32767 : 0;
}

namespace {

int32_t& RegistrationCount() {
  static int32_t count = 0;
  return count;
}

} // namespace

void RegisterDocFormat() {
  if (RegistrationCount()++ > 0)
    return;
  RegisterFileFormat<TdxDocFormat>();
}

void UnregisterDocFormat() {
  // Without a registration nothing happens, so the count cannot go below zero.
  if (RegistrationCount() == 0 || --RegistrationCount() > 0)
    return;
  UnregisterFileFormat(TdxRichEditDocumentFormat::Doc);
}

} // namespace zendrel
