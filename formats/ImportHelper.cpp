#include "formats/ImportHelper.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileDialogs.h"
#include "formats/ImportManagerService.h"
#include "platform/Encoding.h"
#include "platform/Files.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"

namespace zendrel {

String ExtractLowerCaseExtension(const String& AFileName) {
  const size_t dot = AFileName.find_last_of(u'.');
  const size_t slash = AFileName.find_last_of(u"/\\");
  if (dot == String::npos || (slash != String::npos && dot < slash))
    return {};
  return LowerCase(StringView(AFileName).substr(dot + 1));
}

// ---- TdxImportSource ----------------------------------------------------------

TdxImportSource::TdxImportSource(const String& AFileName, IdxImporter* AImporter)
    : FFileName(AFileName), FImporter(AImporter) {}

TdxImportSource::~TdxImportSource() = default;

std::unique_ptr<Stream> TdxImportSource::GetStream() const {
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(FFileName, INT64_MAX, bytes))
    throw EFileStreamError(u"Cannot open file \"" + FFileName + u"\"");
  return std::make_unique<MemoryStream>(std::move(bytes));
}

// ---- TdxDocumentImportHelper --------------------------------------------------

TdxDocumentImportHelper::TdxDocumentImportHelper(TdxDocumentModel* ADocumentModel)
    : TdxImportExportHelper(ADocumentModel) {}

TdxDocumentModel* TdxDocumentImportHelper::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(TdxImportExportHelper::DocumentModel());
}

void TdxDocumentImportHelper::ThrowUnsupportedFormatException() {
  RaiseUnsupportedFormat();
}

void TdxDocumentImportHelper::ApplyEncoding(IdxImporterOptions* AOptions,
                                            const TextEncoding& AEncoding) {
  if (auto options = dynamic_cast<TdxDocumentImporterOptions*>(AOptions))
    options->SetActualEncoding(AEncoding);
}

TdxRichEditDocumentFormat TdxDocumentImportHelper::GetFallbackFormat() const {
  return TdxRichEditDocumentFormat::PlainText;
}

TdxRichEditDocumentFormat TdxDocumentImportHelper::GetUndefinedFormat() const {
  return TdxRichEditDocumentFormat::Undefined;
}

IdxImporterOptions*
TdxDocumentImportHelper::GetPredefinedOptions(TdxRichEditDocumentFormat AFormat) {
  TdxRichEditDocumentImportOptions* options = DocumentModel()->DocumentImportOptions();
  return options ? options->GetOptions(AFormat) : nullptr;
}

bool TdxDocumentImportHelper::Import(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                     const String& ASourceUri,
                                     IdxImportManagerService* AImportManagerService,
                                     const TextEncoding* AEncoding) {
  IdxImporter* importer =
      AImportManagerService ? AImportManagerService->GetImporter(AFormat) : nullptr;
  if (!importer)
    ThrowUnsupportedFormatException();
  IntfPtr<IdxImporter> keep(importer);
  std::unique_ptr<TdxDocumentImporterOptions> options = importer->SetupLoading();
  if (!options)
    RaiseInternalError();
  if (IdxImporterOptions* predefined = GetPredefinedOptions(AFormat))
    options->CopyFrom(predefined);
  options->SetSourceUri(ASourceUri);
  if (AEncoding)
    ApplyEncoding(options.get(), *AEncoding);
  return importer->LoadDocument(DocumentModel(), AStream, options.get());
}

IdxImporter*
TdxDocumentImportHelper::ChooseImporter(const String& AFileName, int32_t AFilterIndex,
                                        const std::vector<IntfPtr<IdxImporter>>& AImporters,
                                        bool AUseFormatFallback) {
  const String extension = ExtractLowerCaseExtension(AFileName);
  if (!extension.empty())
    for (const IntfPtr<IdxImporter>& importer : AImporters)
      if (const TdxFileDialogFilter* filter = importer->Filter())
        if (filter->ContainsExtension(extension))
          return importer.Get();
  if (AFilterIndex >= 0 && AFilterIndex < static_cast<int32_t>(AImporters.size()))
    return AImporters[AFilterIndex].Get();
  const TdxRichEditDocumentFormat format =
      AUseFormatFallback ? GetFallbackFormat() : GetUndefinedFormat();
  if (format == GetUndefinedFormat())
    return nullptr;
  for (const IntfPtr<IdxImporter>& importer : AImporters)
    if (importer->Format() == format)
      return importer.Get();
  return nullptr;
}

IdxImporter*
TdxDocumentImportHelper::AutodetectImporter(const String& AFileName,
                                            IdxImportManagerService* AImportManagerService,
                                            bool AUseFormatFallback) {
  if (!AImportManagerService)
    return nullptr;
  const std::vector<IntfPtr<IdxImporter>> importers = AImportManagerService->GetImporters();
  if (importers.empty())
    return nullptr;
  return ChooseImporter(AFileName, -1, importers, AUseFormatFallback);
}

bool TdxDocumentImportHelper::ImportFromFileAutodetectFormat(
    const String& AFileName, IdxImportManagerService* AImportManagerService) {
  IntfPtr<IdxImporter> importer = AutodetectImporter(AFileName, AImportManagerService, false);
  const bool guessed = !importer;
  if (guessed)
    importer = AutodetectImporter(AFileName, AImportManagerService, true);
  if (!importer)
    return false;
  TdxImportSource source(AFileName, importer.Get());
  std::unique_ptr<Stream> stream = source.GetStream();
  // The fallback format is a guess the name did not make: content it does
  // not rate at all (an archive, a compound file for plain text) is not
  // supported rather than opened as its bytes.
  if (guessed)
    if (auto calculator = Supports<IdxFormatRatingCalculator>(importer.Get()))
      if (calculator->Calculate(*stream) <= 0)
        ThrowUnsupportedFormatException();
  return Import(*stream, importer->Format(), AFileName, AImportManagerService);
}

std::unique_ptr<TdxFileDialogFilterCollection> TdxDocumentImportHelper::CreateImportersFilters(
    const std::vector<IntfPtr<IdxImporter>>& AImporters) {
  auto result = std::make_unique<TdxFileDialogFilterCollection>(false);
  for (const IntfPtr<IdxImporter>& importer : AImporters)
    if (const TdxFileDialogFilter* filter = importer->Filter())
      result->Add(filter);
  return result;
}

std::unique_ptr<TdxFileDialogFilterCollection> TdxDocumentImportHelper::CreateImportFilters(
    const TdxFileDialogFilterCollection& AImportersFilters) {
  auto result = std::make_unique<TdxFileDialogFilterCollection>(true);
  result->Add(TdxFileDialogFilter::Clone(&TdxFileDialogFilter::AllFiles()));
  auto collecting = std::make_unique<TdxFileDialogFilter>(
      GetResString(sdxRichEditFileFilterDescription_AllFiles), std::vector<String>());
  TdxFileDialogFilter* all = collecting.get();
  result->Add(std::move(collecting));
  for (const TdxFileDialogFilter* filter : AImportersFilters.Items()) {
    if (filter->Extensions().empty())
      continue;
    result->Add(TdxFileDialogFilter::Clone(filter));
    for (const String& extension : filter->Extensions())
      all->AddExtension(extension);
  }
  return result;
}

TdxFileDialog
TdxDocumentImportHelper::CreateOpenFileDialog(const TdxFileDialogFilterCollection& AFilters) {
  TdxFileDialog dialog;
  dialog.Filter = AFilters.CreateFilterString();
  dialog.FilterIndex = 2;
  dialog.Options = {TdxFileDialogOption::PathMustExist, TdxFileDialogOption::FileMustExist};
  return dialog;
}

std::unique_ptr<TdxImportSource>
TdxDocumentImportHelper::InvokeImportDialog(void* AParent,
                                            IdxImportManagerService* AImportManagerService) {
  if (!AImportManagerService)
    ThrowUnsupportedFormatException();
  const std::vector<IntfPtr<IdxImporter>> importers = AImportManagerService->GetImporters();
  if (importers.empty())
    ThrowUnsupportedFormatException();
  auto importersFilters = CreateImportersFilters(importers);
  auto filters = CreateImportFilters(*importersFilters);
  TdxFileDialog dialog = CreateOpenFileDialog(*filters);
  IdxFileDialogService* service = FileDialogService();
  if (!service || !service->ExecuteOpenDialog(dialog, AParent))
    return nullptr;
  service->RepaintParent(AParent);
  // The dialog's filters after the two fixed ones are the importers' filters
  // that list extensions, in importer order: find the importer of the chosen
  // one.
  int32_t importerIndex = -1;
  int32_t filterPosition = dialog.FilterIndex - 1 - OpenDialogFixedFilterCount;
  for (int32_t i = 0; filterPosition >= 0 && i < static_cast<int32_t>(importers.size()); ++i) {
    const TdxFileDialogFilter* filter = importers[i]->Filter();
    if (!filter || filter->Extensions().empty())
      continue;
    if (filterPosition-- == 0)
      importerIndex = i;
  }
  IdxImporter* importer = ChooseImporter(dialog.FileName, importerIndex, importers, true);
  if (!importer)
    ThrowUnsupportedFormatException();
  return std::make_unique<TdxImportSource>(dialog.FileName, importer);
}

} // namespace zendrel
