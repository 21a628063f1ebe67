/*
 * Connects HTML to the format registries and to the general paste. The importer class hands out a
 * TdxHtmlImporter for loading and rates unknown streams by parsing just their first element.
 * Registration is counted across the process: the first RegisterHtmlFormat installs the format and
 * the paste command, and the last matching UnregisterHtmlFormat takes both away.
 */
#include "formats/html/HtmlFormat.h"

#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/html/HtmlClipboard.h"
#include "formats/html/HtmlExporter.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlParser.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"
#include "platform/io/TextReader.h"

namespace zendrel {

std::unique_ptr<TdxDocumentModelImporter>
TdxHtmlDocumentImporter::GetImporter(TdxDocumentModel* ADocumentModel,
                                     IdxImporterOptions* AOptions) {
  // The importer casts the options dynamically: options of another class count as none, and its
  // defaults apply.
  return std::make_unique<TdxHtmlImporter>(ADocumentModel, AOptions);
}

const TdxFileDialogFilter* TdxHtmlDocumentImporter::Filter() {
  return &TdxFileDialogFilter::HtmlFiles();
}

std::unique_ptr<TdxDocumentImporterOptions> TdxHtmlDocumentImporter::SetupLoading() {
  return Construct<TdxHtmlDocumentImporterOptions>();
}

int32_t TdxHtmlDocumentImporter::Calculate(Stream& AStream) {
  if (TdxStreamSignatureHelper(&AStream).IsXmlWordProcessingDocument())
    return 0;
  // The first element decides; a few kilobytes hold it for any page that
  // is one.
  std::vector<uint8_t> bytes(4096);
  int64_t read = 0;
  try {
    read = AStream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
    // Seeks back by what was really read, so a 300-byte stream goes back 300, not 4096.
    if (read > 0)
      AStream.Seek(-read, SeekOrigin::Current);
  } catch (const Exception&) {
    return 0;
  }
  if (read <= 0)
    return 0;
  bytes.resize(static_cast<size_t>(read));
  try {
    size_t mark = 0;
    // True skips the search for a meta charset; mark becomes 3 for a UTF-8 byte-order mark, 2 for
    // another, 0 for none.
    const TextEncoding encoding = TdxHtmlImporter::ChooseEncoding(bytes, true, mark);
    // Only the start matters: a cut character at the end must not fail it.
    const TextEncoding lenient =
        encoding.CodePage() == CodePageUTF8 ? TextEncoding::ByteIdentity() : encoding;
    StringTextReader reader(lenient.GetString(bytes.data() + mark, bytes.size() - mark));
    TdxHtmlParser parser;
    const TdxHtmlElement* element = parser.ParseNext(reader);
    if (!element)
      return 0;
    const TdxHtmlElementType type = element->ElementType();
    // Leading text, a close tag or an empty tag rates 0.
    return type == TdxHtmlElementType::OpenTag || type == TdxHtmlElementType::Comment ? HtmlRating
                                                                                      : 0;
  } catch (const Exception&) {
    return 0;
  }
}

namespace {

int32_t& RegistrationCount() {
  static int32_t count = 0;
  return count;
}

} // namespace

std::unique_ptr<TdxPieceTablePasteContentConvertedToDocumentModelCommandBase>
CreateHtmlPasteCommand(TdxPieceTable* APieceTable) {
  return std::make_unique<TdxPieceTablePasteHtmlClipboardDataCommand>(APieceTable);
}

void RegisterHtmlFormat() {
  // The old count is tested: the first call sees 0 and registers, a second sees 1 and only counts.
  if (RegistrationCount()++ > 0)
    return;
  RegisterFileFormat<TdxHtmlFormat>();
  // The general paste's "HTML Format".
  SetPieceTablePasteHtmlCommandClass(CreateHtmlPasteCommand);
}

void UnregisterHtmlFormat() {
  // The zero test comes first, so a surplus call cannot take the count below zero. After two
  // registrations, the first undo leaves 1 and returns; the second reaches 0 and removes.
  if (RegistrationCount() == 0 || --RegistrationCount() > 0)
    return;
  UnregisterFileFormat(TdxRichEditDocumentFormat::Html);
  SetPieceTablePasteHtmlCommandClass(nullptr);
}

} // namespace zendrel
