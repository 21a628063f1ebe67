/*
 * Writes a document model to a stream or a file and runs the save dialog that picks the target.
 * Both export routes look up the exporter by format, ask the protection question and then meet in
 * ExportCore, which builds the options and calls SaveDocument. The file route adds a temporary
 * file that takes the target's place after a successful write. The dialog route writes nothing: it
 * turns exporters into filters, seeds the dialog from the model's save options and returns the
 * chosen name with its exporter.
 */
#include "formats/ExportHelper.h"

#include <random>

#include "engine/base/Exceptions.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/uri/UriProviderService.h"
#include "formats/FileDialogFilter.h"
#include "formats/ImportHelper.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel {

TdxDocumentExportHelper::TdxDocumentExportHelper(TdxDocumentModel* ADocumentModel)
    : TdxImportExportHelper(ADocumentModel) {}

// The static_cast holds because the constructor accepts only a TdxDocumentModel and passes it to
// the base.
TdxDocumentModel* TdxDocumentExportHelper::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(TdxImportExportHelper::DocumentModel());
}

void TdxDocumentExportHelper::ThrowUnsupportedFormatException() {
  RaiseUnsupportedFormat();
}

void TdxDocumentExportHelper::ApplyEncoding(IdxExporterOptions* AOptions,
                                            const TextEncoding& AEncoding) {
  // Only document exporter options carry an encoding; for other option types the cast gives null
  // and the encoding is ignored.
  if (auto options = dynamic_cast<TdxDocumentExporterOptions*>(AOptions))
    options->SetActualEncoding(AEncoding);
}

TdxRichEditDocumentFormat TdxDocumentExportHelper::GetDefaultFormat() {
  TdxDocumentSaveOptions* options = DocumentModel()->DocumentSaveOptions();
  if (!options)
    return TdxRichEditDocumentFormat::Undefined;
  // The format of the current document wins; DefaultFormat is used only while the current one is
  // Undefined.
  return options->CurrentFormat() != TdxRichEditDocumentFormat::Undefined
             ? options->CurrentFormat()
             : options->DefaultFormat();
}

String TdxDocumentExportHelper::GetDefaultFileName() {
  TdxDocumentSaveOptions* options = DocumentModel()->DocumentSaveOptions();
  if (!options)
    return {};
  // The current name is offered only if the options allow saving to it and it is not empty;
  // otherwise the default name is.
  if (options->CanSaveToCurrentFileName() && !options->CurrentFileName().empty())
    return options->CurrentFileName();
  return options->DefaultFileName();
}

IdxExporterOptions*
TdxDocumentExportHelper::GetPredefinedOptions(TdxRichEditDocumentFormat AFormat) {
  TdxRichEditDocumentExportOptions* options = DocumentModel()->DocumentExportOptions();
  return options ? options->GetOptions(AFormat) : nullptr;
}

void TdxDocumentExportHelper::BeforeExport(TdxRichEditDocumentFormat AFormat) {
  DocumentModel()->PreprocessContentBeforeExport(AFormat);
}

IdxExporter*
TdxDocumentExportHelper::GetExporterOrThrow(TdxRichEditDocumentFormat AFormat,
                                            IdxExportManagerService* AExportManagerService) {
  // A missing manager and an unregistered format both end up as a null exporter, so they raise the
  // same exception.
  IdxExporter* exporter =
      AExportManagerService ? AExportManagerService->GetExporter(AFormat) : nullptr;
  if (!exporter)
    ThrowUnsupportedFormatException();
  return exporter;
}

void TdxDocumentExportHelper::ConfirmProtectionLoss(IdxExporter* AExporter) {
  auto container = Supports<IdxDocumentEncryptionPropertiesContainer>(DocumentModel());
  TdxDocumentEncryptionProperties* encryption =
      container ? container->GetEncryptionProperties() : nullptr;
  // Nothing is asked when the model has no encryption properties, is not encrypted, or the
  // exporter can keep the encryption.
  if (!encryption || !encryption->IsEncrypted() || AExporter->SupportsEncryption())
    return;
  // Without a dialog service nobody can agree to the loss, so that case aborts just like a
  // refusal. The EAbort carries an empty message.
  IdxFileDialogService* service = FileDialogService();
  if (!service ||
      !service->ConfirmWarning(GetResString(sdxRichEditConfirmSaveDocumentWithPasswordProtection)))
    throw EAbort(String());
}

bool TdxDocumentExportHelper::ExportCore(IdxExporter* AExporter, Stream& AStream,
                                         TdxRichEditDocumentFormat AFormat,
                                         const String& ATargetUri, const TextEncoding* AEncoding) {
  // The order matters: fresh options first take the model's stored values, then the target URI and
  // the explicit encoding, so that the values of this call win over the copied ones. With a null
  // AEncoding the stored or reset encoding stays.
  std::unique_ptr<TdxDocumentExporterOptions> options = AExporter->SetupSaving();
  if (!options)
    RaiseInternalError();
  if (IdxExporterOptions* predefined = GetPredefinedOptions(AFormat))
    options->CopyFrom(predefined);
  options->SetTargetUri(ATargetUri);
  if (AEncoding)
    ApplyEncoding(options.get(), *AEncoding);
  // The model prepares its content for the format before the exporter reads it.
  BeforeExport(AFormat);
  return AExporter->SaveDocument(DocumentModel(), AStream, options.get());
}

bool TdxDocumentExportHelper::Export(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                     const String& ATargetUri,
                                     IdxExportManagerService* AExportManagerService,
                                     const TextEncoding* AEncoding) {
  // The IntfPtr holds the exporter for the whole call, while the lookup itself hands back a plain
  // pointer.
  IntfPtr<IdxExporter> exporter = GetExporterOrThrow(AFormat, AExportManagerService);
  ConfirmProtectionLoss(exporter.Get());
  return ExportCore(exporter.Get(), AStream, AFormat, ATargetUri, AEncoding);
}

namespace {

// A file name in the target's folder that does not exist yet; the stream is
// created exclusively, so a concurrent writer never shares it.
std::unique_ptr<FileStream> CreateTemporaryFileBeside(const String& AFileName, String& ATempName) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // Expanding the name first gives a bare name such as "a.rtf" a real folder instead of an empty
  // one.
  const String folder = ExtractFileDir(ExpandFileName(AFileName));
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The random number is padded to 16 hex digits, the full width of 64 bits, so all names have
    // the same length.
    ATempName = CombinePath(folder, u".~" + IntToHex(random(), 16) + u".tmp");
    try {
      return std::make_unique<FileStream>(ToUtf8(ATempName), FileMode::CreateNew);
    } catch (const EFileStreamError&) {
      // Only a name collision is worth another attempt. If no such file exists, creation failed
      // for another reason, such as a missing folder, and the error goes to the caller at once.
      if (FileExists(ATempName))
        continue;
      throw;
    }
  }
  throw EFileStreamError(u"Cannot create a temporary file in \"" + folder + u"\"");
}

} // namespace

bool TdxDocumentExportHelper::ExportToFile(const String& AFileName,
                                           TdxRichEditDocumentFormat AFormat,
                                           IdxExportManagerService* AExportManagerService,
                                           const TextEncoding* AEncoding) {
  IntfPtr<IdxExporter> exporter = GetExporterOrThrow(AFormat, AExportManagerService);
  ConfirmProtectionLoss(exporter.Get());
  String tempName;
  std::unique_ptr<FileStream> stream = CreateTemporaryFileBeside(AFileName, tempName);
  // The pictures and style sheet an HTML page writes beside itself belong
  // to this save: a failed one takes them away with its temporary file.
  IntfPtr<IdxUriProviderService> sideFiles = DocumentModel()->GetService<IdxUriProviderService>();
  // This first call comes before any writing, so that files kept from earlier work are not taken
  // away if this save fails.
  if (sideFiles)
    sideFiles->KeepWrittenFiles();
  // Closes the stream before deleting, since Windows may refuse to delete a file that is still
  // open. The stream may already be closed here; resetting an empty unique_ptr does nothing.
  const auto discard = [&] {
    stream.reset();
    DeleteFile(tempName);
    if (sideFiles)
      sideFiles->RemoveWrittenFiles();
  };
  bool result = false;
  try {
    result = ExportCore(exporter.Get(), *stream, AFormat, AFileName, AEncoding);
    // Flushing explicitly lets a late write error surface inside the try, while the target is
    // still untouched. The stream must then be closed before its file can replace the target.
    stream->Flush();
    stream.reset();
    // An exporter may report failure by returning false instead of throwing; the target is not
    // replaced then either.
    if (!result) {
      discard();
      return false;
    }
    if (!ReplaceFileWith(ExpandFileName(AFileName), tempName))
      throw EFileStreamError(u"Cannot write file \"" + AFileName + u"\"");
  } catch (const EWriteError& AError) {
    // The hidden temporary file means nothing to the user: a reason that
    // names it names the file they saved to instead.
    const String reason = ReplaceAll(AError.Message(), tempName, AFileName);
    discard();
    throw EWriteError(reason);
  } catch (...) {
    discard();
    throw;
  }
  // The target is in place now, so its side files become permanent. Doing this any earlier would
  // keep them after a failed replacement.
  if (sideFiles)
    sideFiles->KeepWrittenFiles();
  return result;
}

// The result is a zero-based position in AExporters, not in the manager's full list. If no
// exporter matches the default format, or the list is empty, it is 0.
int32_t TdxDocumentExportHelper::GetFilterIndex(const TdxExporterList& AExporters) {
  const TdxRichEditDocumentFormat format = GetDefaultFormat();
  for (size_t i = 0; i < AExporters.size(); ++i)
    if (AExporters[i]->FormatEquals(format))
      return static_cast<int32_t>(i);
  return 0;
}

std::unique_ptr<TdxFileDialogFilterCollection>
TdxDocumentExportHelper::CreateExportFilters(const TdxExporterList& AExporters) {
  // Passing true makes the collection delete its items, so it must get clones: the originals
  // belong to the exporters.
  auto result = std::make_unique<TdxFileDialogFilterCollection>(true);
  for (const IntfPtr<IdxExporter>& exporter : AExporters) {
    const TdxFileDialogFilter* filter = exporter->Filter();
    if (filter && !filter->Extensions().empty())
      result->Add(TdxFileDialogFilter::Clone(filter));
  }
  return result;
}

String TdxDocumentExportHelper::GetInitialDirectory(const String& AFileName) {
  // A name without a folder part gives an empty result, leaving the dialog's starting folder
  // unset; "docs/a.rtf" gives the full path of docs.
  if (AFileName.empty() || ExtractFileDir(AFileName).empty())
    return {};
  return ExtractFileDir(ExpandFileName(AFileName));
}

String TdxDocumentExportHelper::GetFileNameWithoutExtension(const String& AFileName) {
  // Both slash kinds count as separators, so "C:\docs/report.v2.docx" is first cut to
  // "report.v2.docx" and then, at the last dot, to "report.v2".
  const size_t slash = AFileName.find_last_of(u"/\\");
  String name = slash == String::npos ? AFileName : AFileName.substr(slash + 1);
  const size_t dot = name.find_last_of(u'.');
  // A dot at position 0 starts the name rather than an extension, so ".profile" stays whole.
  if (dot != String::npos && dot > 0)
    name.resize(dot);
  return name;
}

TdxFileDialog
TdxDocumentExportHelper::CreateSaveFileDialog(const TdxFileDialogFilterCollection& AFilters,
                                              int32_t AFilterIndex) {
  TdxFileDialog dialog;
  dialog.Filter = AFilters.CreateFilterString();
  dialog.Options = {TdxFileDialogOption::OverwritePrompt, TdxFileDialogOption::PathMustExist};
  // The dialog counts filters from 1 while AFilterIndex counts from 0: index 2 becomes 3. An index
  // out of range keeps the first filter and sets no default extension.
  dialog.FilterIndex = 1;
  if (AFilters.Count() > 0 && AFilterIndex >= 0 && AFilterIndex < AFilters.Count()) {
    dialog.FilterIndex = AFilterIndex + 1;
    const auto& extensions = AFilters[AFilterIndex]->Extensions();
    // The first extension of a filter is its default, so the order within a filter matters: "htm",
    // "html" gives "htm".
    if (!extensions.empty())
      dialog.DefaultExt = extensions.front();
  }
  const String fileName = GetDefaultFileName();
  dialog.FileName = GetFileNameWithoutExtension(fileName);
  dialog.InitialDir = GetInitialDirectory(fileName);
  return dialog;
}

IdxExporter*
TdxDocumentExportHelper::ExporterForFileName(const String& AFileName,
                                             IdxExportManagerService* AExportManagerService) {
  const String extension = ExtractLowerCaseExtension(AFileName);
  if (extension.empty() || !AExportManagerService)
    return nullptr;
  // The first match in format order wins if several filters share the extension. The returned
  // pointer relies on the manager's own reference, as the list is gone after the loop.
  for (const IntfPtr<IdxExporter>& exporter : AExportManagerService->GetExporters())
    if (exporter->Filter() && exporter->Filter()->ContainsExtension(extension))
      return exporter.Get();
  return nullptr;
}

std::unique_ptr<TdxExportTarget>
TdxDocumentExportHelper::InvokeExportDialog(void* AParent,
                                            IdxExportManagerService* AExportManagerService) {
  if (!AExportManagerService)
    ThrowUnsupportedFormatException();
  const TdxExporterList exporters = AExportManagerService->GetExporters();
  if (exporters.empty())
    ThrowUnsupportedFormatException();
  // The dialog lists only the exporters whose filters name extensions.
  TdxExporterList listed;
  // This condition must stay the same as the one in CreateExportFilters. Only then does filter n
  // of the dialog stand for listed[n - 1].
  for (const IntfPtr<IdxExporter>& exporter : exporters)
    if (exporter->Filter() && !exporter->Filter()->Extensions().empty())
      listed.push_back(exporter);
  auto filters = CreateExportFilters(listed);
  TdxFileDialog dialog = CreateSaveFileDialog(*filters, GetFilterIndex(listed));
  IdxFileDialogService* service = FileDialogService();
  if (!service || !service->ExecuteSaveDialog(dialog, AParent))
    return nullptr;
  service->RepaintParent(AParent);
  // The extension in the chosen name outranks the selected filter: "notes.rtf" gets the exporter
  // for rtf even if another filter was selected. An unknown or absent extension falls back to the
  // filter.
  IdxExporter* chosen = ExporterForFileName(dialog.FileName, AExportManagerService);
  if (!chosen && dialog.FilterIndex >= 1 &&
      dialog.FilterIndex <= static_cast<int32_t>(listed.size()))
    chosen = listed[dialog.FilterIndex - 1].Get();
  if (!chosen)
    ThrowUnsupportedFormatException();
  // The target holds its own IntfPtr to the exporter, so the result does not depend on the local
  // lists.
  return std::make_unique<TdxExportTarget>(dialog.FileName, chosen);
}

} // namespace zendrel
