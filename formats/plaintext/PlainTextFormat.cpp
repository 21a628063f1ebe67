/*
 * Ties plain text to the format registry: it rates streams, supplies option objects and passes
 * loads and saves on to the functions that do the work. A load goes to LoadPlainTextContent and a
 * save to SaveDocumentPlainTextContent, both after the options are checked for their plain-text
 * type. Rating tries the file name first and samples the content only when the name does not
 * settle it. Registration is counted, so each register call needs its own unregister call.
 */
#include "formats/plaintext/PlainTextFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/plaintext/PlainTextExporter.h"
#include "formats/plaintext/PlainTextImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel {

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxPlainTextDocumentExporter::GetExporter(TdxDocumentModel* ADocumentModel,
                                          IdxExporterOptions* AOptions) {
  return std::make_unique<TdxPlainTextExporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxPlainTextDocumentImporter::Filter() {
  return &TdxFileDialogFilter::TextFiles();
}

std::unique_ptr<TdxDocumentImporterOptions> TdxPlainTextDocumentImporter::SetupLoading() {
  return Construct<TdxPlainTextDocumentImporterOptions>();
}

bool TdxPlainTextDocumentImporter::LoadDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                                IdxImporterOptions* AOptions) {
  // Null options, or options of another format, give a null cast and throw before the model or the
  // stream is touched.
  auto options = dynamic_cast<TdxPlainTextDocumentImporterOptions*>(AOptions);
  if (!options)
    throw EInvalidOperation(u"Invalid class typecast");
  return LoadPlainTextContent(*ADocumentModel, AStream, options);
}

namespace {

// Whether the first bytes of the stream read as text: a byte-order mark, or
// no control character but the layout ones, and no markup of a web page
// (that is another format's, text or not). The stream stays where it was.
bool LooksLikeText(Stream& AStream) {
  std::array<uint8_t, 8192> bytes{};
  const int64_t read = AStream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Goes back by the bytes really read, which may be fewer than the block holds, so that later
  // readers start at the same place.
  if (read > 0)
    AStream.Seek(-read, SeekOrigin::Current);
  if (read <= 0)
    return false;
  const auto begin = bytes.begin();
  const auto end = begin + read;
  // The marks are tested before the control characters because UTF-16 text is full of zero bytes:
  // "A" in little-endian order is 41 00, which the test below would refuse.
  for (const std::initializer_list<uint8_t> mark :
       {std::initializer_list<uint8_t>{0xEF, 0xBB, 0xBF}, {0xFF, 0xFE}, {0xFE, 0xFF}})
    if (static_cast<size_t>(read) >= mark.size() && std::equal(mark.begin(), mark.end(), begin))
      return true;
  // Bytes from 0x80 up pass in whatever encoding; 0x1A passes because old text files may end with
  // it.
  const bool control = std::any_of(begin, end, [](uint8_t AByte) {
    return AByte < 0x20 && AByte != '\t' && AByte != '\n' && AByte != '\r' && AByte != '\f' &&
           AByte != '\v' && AByte != 0x1A;
  });
  if (control)
    return false;
  // Fourteen characters hold the longer prefix, "<!doctype html". White space is skipped and
  // letters are lowered, so "\n <HTML>" becomes "<html>" and is refused.
  std::string start;
  for (auto i = std::find_if(begin, end, [](uint8_t AByte) { return !std::isspace(AByte); });
       i != end && start.size() < 14; ++i)
    start += static_cast<char>(std::tolower(*i));
  return start.rfind("<!doctype html", 0) != 0 && start.rfind("<html", 0) != 0;
}

} // namespace

int32_t TdxPlainTextDocumentImporter::Calculate(Stream& AStream) {
  // The name decides without a byte being read. "notes.TXT" does not match and is judged by its
  // content.
  if (auto file = dynamic_cast<FileStream*>(&AStream)) {
    const std::string& name = file->FileName();
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
        name.compare(dot, std::string::npos, ".txt") == 0)
      return 32767;
  }
  // Word-processing XML is itself readable text and could pass LooksLikeText, so it is ruled out
  // first.
  if (TdxStreamSignatureHelper(&AStream).IsXmlWordProcessingDocument())
    return 0;
  return LooksLikeText(AStream) ? TextGuessRating : 0;
}

const TdxFileDialogFilter* TdxPlainTextDocumentExporter::Filter() {
  return &TdxFileDialogFilter::TextFiles();
}

std::unique_ptr<TdxDocumentExporterOptions> TdxPlainTextDocumentExporter::SetupSaving() {
  return Construct<TdxPlainTextDocumentExporterOptions>();
}

bool TdxPlainTextDocumentExporter::SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                                IdxExporterOptions* AOptions) {
  auto options = dynamic_cast<TdxPlainTextDocumentExporterOptions*>(AOptions);
  if (!options)
    throw EInvalidOperation(u"Invalid class typecast");
  // The saver has no result of its own, so a failure can leave here only as an exception.
  SaveDocumentPlainTextContent(ADocumentModel, AStream, options);
  return true;
}

void SaveDocumentPlainTextContent(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                  TdxPlainTextDocumentExporterOptions* AOptions) {
  ADocumentModel->RaiseBeforeExport(TdxRichEditDocumentFormat::PlainText, AOptions);
  // The options are read after the before-export event, which receives them, so a change made to
  // them during the event still counts.
  const TextEncoding encoding = AOptions->ActualEncoding().OrDefault();
  if (AOptions->WriteEncodingPreamble()) {
    const std::vector<uint8_t> preamble = encoding.GetPreamble();
    AStream.WriteBuffer(preamble.data(), static_cast<int64_t>(preamble.size()));
  }
  // The whole text is fetched and encoded in memory before it is written. If a step throws, the
  // after-export event is not raised.
  const std::vector<uint8_t> bytes =
      encoding.GetBytes(ADocumentModel->InternalAPI()->GetDocumentContentText(
          TdxRichEditDocumentFormat::PlainText, AOptions));
  AStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  ADocumentModel->RaiseAfterExport();
}

namespace {

int32_t& RegistrationCount() {
  static int32_t count = 0;
  return count;
}

} // namespace

void RegisterPlainTextFormat() {
  // Every call counts, but only the step from 0 to 1 registers.
  if (RegistrationCount()++ > 0)
    return;
  RegisterFileFormat<TdxPlainTextFormat>();
}

void UnregisterPlainTextFormat() {
  // Testing for zero first keeps an extra call from pushing the count negative. From 2 to 1 the
  // format stays; from 1 to 0 it is removed.
  if (RegistrationCount() == 0 || --RegistrationCount() > 0)
    return;
  UnregisterFileFormat(TdxRichEditDocumentFormat::PlainText);
}

} // namespace zendrel
