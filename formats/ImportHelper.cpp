/*
 * Chooses the importer for a document or picture, prepares its options, runs it over a stream, and
 * builds the open dialog from the importers' filters. File names, whether passed in or picked in
 * the dialog, go through one shared choice rule. Loading by file name then reads the file into
 * memory and goes on through Import, while the dialog road stops at an import source with nothing
 * loaded yet. The order of the dialog's filters ties two functions together: CreateImportFilters
 * lays them out, and ImporterIndexOfDialogFilter counts back from the chosen index to an importer.
 */
#include "formats/ImportHelper.h"

#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/ImportManagerService.h"
#include "formats/PictureImporters.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel {

// Gives the key by which importers are chosen, in lower case so that "Report.RTF" and "report.rtf"
// find the same importer. A name that ends in a dot gives an empty extension, just like a name
// without one.
String ExtractLowerCaseExtension(const String& AFileName) {
  const size_t dot = AFileName.find_last_of(u'.');
  const size_t slash = AFileName.find_last_of(u"/\\");
  // A dot before the last slash belongs to a directory: in "a.b/readme" the dot is at 1 and the
  // slash at 3, so the file has no extension.
  if (dot == String::npos || (slash != String::npos && dot < slash))
    return {};
  return LowerCase(StringView(AFileName).substr(dot + 1));
}

namespace {

// The choice rule both helpers share: by extension, else the importer at
// AFilterIndex, else the first importer of the fallback format when there
// is one.
template <class TImporter, class TFormat>
TImporter* ChooseImporterOf(const String& AFileName, int32_t AFilterIndex,
                            const std::vector<IntfPtr<TImporter>>& AImporters,
                            const std::optional<TFormat>& AFallbackFormat) {
  // An empty extension skips the filter search altogether, and the choice goes straight on to the
  // index. Among importers whose filters share an extension, the first in the list wins.
  const String extension = ExtractLowerCaseExtension(AFileName);
  if (!extension.empty())
    for (const IntfPtr<TImporter>& importer : AImporters)
      if (const TdxFileDialogFilter* filter = importer->Filter())
        if (filter->ContainsExtension(extension))
          return importer.Get();
  // Callers without a dialog pass -1 to skip this step. An index past the end of the list is
  // passed over too, not treated as an error.
  if (AFilterIndex >= 0 && AFilterIndex < static_cast<int32_t>(AImporters.size()))
    return AImporters[AFilterIndex].Get();
  if (AFallbackFormat)
    for (const IntfPtr<TImporter>& importer : AImporters)
      if (importer->Format() == *AFallbackFormat)
        return importer.Get();
  return nullptr;
}

template <class TImporter>
std::unique_ptr<TdxFileDialogFilterCollection>
FiltersOf(const std::vector<IntfPtr<TImporter>>& AImporters) {
  // The false makes a collection that does not own its filters: they stay the importers' own, so
  // the importers must outlive the result. An importer without a filter adds nothing, which means
  // positions here need not match positions in the importer list.
  auto result = std::make_unique<TdxFileDialogFilterCollection>(false);
  for (const IntfPtr<TImporter>& importer : AImporters)
    if (const TdxFileDialogFilter* filter = importer->Filter())
      result->Add(filter);
  return result;
}

// The dialog's filters after the two fixed ones are the importers' filters
// that list extensions, in importer order: the index of the importer of the
// chosen one, or -1.
template <class TImporter>
int32_t ImporterIndexOfDialogFilter(int32_t AFilterIndex,
                                    const std::vector<IntfPtr<TImporter>>& AImporters) {
  // The dialog counts its filters from 1. Index 2, the collected extensions, gives 2 - 1 - 2 = -1,
  // so the loop does not run and no importer is named; index 3 gives 0, the first importer filter.
  int32_t filterPosition = AFilterIndex - 1 - TdxImportHelper::OpenDialogFixedFilterCount;
  for (int32_t i = 0; filterPosition >= 0 && i < static_cast<int32_t>(AImporters.size()); ++i) {
    const TdxFileDialogFilter* filter = AImporters[i]->Filter();
    // This must skip the same importers that CreateImportFilters leaves out, or the count drifts.
    // With importers A, B and C where B lists no extensions, dialog index 4 gives position 1: A
    // takes it to 0, B is passed over, and C's index 2 is returned.
    if (!filter || filter->Extensions().empty())
      continue;
    if (filterPosition-- == 0)
      return i;
  }
  return -1;
}

} // namespace

// ---- TdxImportSourceOf --------------------------------------------------------

template <class TImporter>
TdxImportSourceOf<TImporter>::TdxImportSourceOf(const String& AFileName, TImporter* AImporter)
    : FFileName(AFileName), FImporter(AImporter) {}

// Defined here because the header only forward-declares the importer types, while releasing the
// held interface pointer needs the complete type.
template <class TImporter>
TdxImportSourceOf<TImporter>::~TdxImportSourceOf() = default;

// Reads the file anew on each call, so two calls give two independent streams. A failed read
// becomes an exception, and callers need not test the result for null.
template <class TImporter>
std::unique_ptr<Stream> TdxImportSourceOf<TImporter>::GetStream() const {
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(FFileName, INT64_MAX, bytes))
    throw EFileStreamError(u"Cannot open file \"" + FFileName + u"\"");
  return std::make_unique<MemoryStream>(std::move(bytes));
}

// The member definitions are visible in this file alone and the header declares these
// instantiations extern. Another importer type needs its own line both here and there, otherwise
// its users fail to link.
template class TdxImportSourceOf<IdxImporter>;
template class TdxImportSourceOf<IdxPictureImporter>;

// ---- TdxImportHelper ----------------------------------------------------------

TdxDocumentModel* TdxImportHelper::DocumentModel() const {
  // The cast is unchecked. It holds because the document and picture helpers are constructed from
  // a TdxDocumentModel; a helper derived for another kind of model could not use this accessor.
  return static_cast<TdxDocumentModel*>(TdxImportExportHelper::DocumentModel());
}

// ADialog is filled with the starting settings before the service is looked up, so after a false
// result it holds those settings and not a choice. Callers read the file name and filter index
// only after true.
bool TdxImportHelper::ExecuteImportDialog(void* AParent,
                                          const TdxFileDialogFilterCollection& AImportersFilters,
                                          TdxFileDialog& ADialog) {
  auto filters = CreateImportFilters(AImportersFilters);
  ADialog = CreateOpenFileDialog(*filters);
  IdxFileDialogService* service = FileDialogService();
  if (!service || !service->ExecuteOpenDialog(ADialog, AParent))
    return false;
  service->RepaintParent(AParent);
  return true;
}

// ---- TdxDocumentImportHelper --------------------------------------------------

TdxDocumentImportHelper::TdxDocumentImportHelper(TdxDocumentModel* ADocumentModel)
    : TdxImportHelper(ADocumentModel) {}

// Must not return: callers go on to use the importer right after the null test that leads here.
void TdxDocumentImportHelper::ThrowUnsupportedFormatException() {
  RaiseUnsupportedFormat();
}

void TdxDocumentImportHelper::ApplyEncoding(IdxImporterOptions* AOptions,
                                            const TextEncoding& AEncoding) {
  // Options of another class have no encoding to set and are left as they are, without an error.
  if (auto options = dynamic_cast<TdxDocumentImporterOptions*>(AOptions))
    options->SetActualEncoding(AEncoding);
}

// An override that returns the undefined format here switches the fallback off, since
// ChooseImporter compares the two.
TdxRichEditDocumentFormat TdxDocumentImportHelper::GetFallbackFormat() const {
  return TdxRichEditDocumentFormat::PlainText;
}

TdxRichEditDocumentFormat TdxDocumentImportHelper::GetUndefinedFormat() const {
  return TdxRichEditDocumentFormat::Undefined;
}

IdxImporterOptions*
TdxDocumentImportHelper::GetPredefinedOptions(TdxRichEditDocumentFormat AFormat) {
  // A model without import options gives null, and CreateLoadOptions then keeps what the importer
  // set up itself.
  TdxRichEditDocumentImportOptions* options = DocumentModel()->DocumentImportOptions();
  return options ? options->GetOptions(AFormat) : nullptr;
}

// The options belong to this call and are destroyed when it returns; the importer receives only a
// plain pointer to them. The result is the importer's own, while an unsupported format leaves as
// an exception and not as false.
bool TdxDocumentImportHelper::Import(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                     const String& ASourceUri,
                                     IdxImportManagerService* AImportManagerService,
                                     const TextEncoding* AEncoding) {
  IntfPtr<IdxImporter> importer = GetImporter(AFormat, AImportManagerService);
  std::unique_ptr<TdxDocumentImporterOptions> options =
      CreateLoadOptions(*importer, AFormat, ASourceUri, AEncoding);
  return importer->LoadDocument(DocumentModel(), AStream, options.get());
}

IntfPtr<IdxImporter>
TdxDocumentImportHelper::GetImporter(TdxRichEditDocumentFormat AFormat,
                                     IdxImportManagerService* AImportManagerService) {
  // A missing manager and a manager that does not know the format both end as a null importer, so
  // one test covers the two cases.
  IdxImporter* importer =
      AImportManagerService ? AImportManagerService->GetImporter(AFormat) : nullptr;
  if (!importer)
    ThrowUnsupportedFormatException();
  return IntfPtr<IdxImporter>(importer);
}

std::unique_ptr<TdxDocumentImporterOptions> TdxDocumentImportHelper::CreateLoadOptions(
    IdxImporter& AImporter, TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
    const TextEncoding* AEncoding) {
  // Each load gets its own options object, so the source address and encoding set below do not end
  // up in the model's stored options.
  std::unique_ptr<TdxDocumentImporterOptions> options = AImporter.SetupLoading();
  if (!options)
    RaiseInternalError();
  if (IdxImporterOptions* predefined = GetPredefinedOptions(AFormat))
    options->CopyFrom(predefined);
  // Set after the copy, as is the encoding, so that the values of this load stand over whatever
  // the stored options brought along.
  options->SetSourceUri(ASourceUri);
  if (AEncoding)
    ApplyEncoding(options.get(), *AEncoding);
  return options;
}

IdxImporter*
TdxDocumentImportHelper::ChooseImporter(const String& AFileName, int32_t AFilterIndex,
                                        const std::vector<IntfPtr<IdxImporter>>& AImporters,
                                        bool AUseFormatFallback) {
  // Left empty, the optional turns off the last step of the choice rule, and a file that matches
  // neither by extension nor by index gets null.
  std::optional<TdxRichEditDocumentFormat> fallback;
  if (AUseFormatFallback && GetFallbackFormat() != GetUndefinedFormat())
    fallback = GetFallbackFormat();
  return ChooseImporterOf(AFileName, AFilterIndex, AImporters, fallback);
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
  // The -1 stands for no chosen filter, which leaves the extension and, if asked for, the fallback
  // format.
  return ChooseImporter(AFileName, -1, importers, AUseFormatFallback);
}

// Has three outcomes: false when no importer is found, an exception when the file cannot be read
// or its content is refused, and otherwise the answer of Import.
bool TdxDocumentImportHelper::ImportFromFileAutodetectFormat(
    const String& AFileName, IdxImportManagerService* AImportManagerService) {
  // The first pass runs without fallback so that a match by extension can be told from a guess.
  // For "notes.xyz", with no filter listing xyz, it gives null, and the second pass finds the
  // plain-text importer if there is one.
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
  // The file name doubles as the source address. No encoding is passed, so the one in the prepared
  // options stands.
  return Import(*stream, importer->Format(), AFileName, AImportManagerService);
}

std::unique_ptr<TdxFileDialogFilterCollection> TdxDocumentImportHelper::CreateImportersFilters(
    const std::vector<IntfPtr<IdxImporter>>& AImporters) {
  return FiltersOf(AImporters);
}

std::unique_ptr<TdxFileDialogFilterCollection>
TdxImportHelper::CreateImportFilters(const TdxFileDialogFilterCollection& AImportersFilters) {
  // This collection owns its filters, unlike the one it reads from, which is why each importer
  // filter is cloned before it is added.
  auto result = std::make_unique<TdxFileDialogFilterCollection>(true);
  result->Add(TdxFileDialogFilter::Clone(&TdxFileDialogFilter::AllFiles()));
  auto collecting = std::make_unique<TdxFileDialogFilter>(
      GetResString(sdxRichEditFileFilterDescription_AllFiles), std::vector<String>());
  // The plain pointer stays good after the move below, because moving a unique_ptr hands over
  // ownership and leaves the object where it is. The loop can therefore still add extensions to
  // the filter.
  TdxFileDialogFilter* all = collecting.get();
  result->Add(std::move(collecting));
  for (const TdxFileDialogFilter* filter : AImportersFilters.Items()) {
    // A filter without extensions gets no entry. ImporterIndexOfDialogFilter relies on the same
    // test.
    if (filter->Extensions().empty())
      continue;
    result->Add(TdxFileDialogFilter::Clone(filter));
    for (const String& extension : filter->Extensions())
      all->AddExtension(extension);
  }
  return result;
}

TdxFileDialog TdxImportHelper::CreateOpenFileDialog(const TdxFileDialogFilterCollection& AFilters) {
  TdxFileDialog dialog;
  dialog.Filter = AFilters.CreateFilterString();
  // Counted from 1, this preselects the filter that collects the extensions of all importers.
  dialog.FilterIndex = 2;
  dialog.Options = {TdxFileDialogOption::PathMustExist, TdxFileDialogOption::FileMustExist};
  // The next file is most likely beside the open one; without one the
  // dialog service starts where the user chose last.
  TdxDocumentModel* model = DocumentModel();
  if (TdxDocumentSaveOptions* options = model ? model->DocumentSaveOptions() : nullptr) {
    const String& current = options->CurrentFileName();
    // The directory is tested before the name is expanded: a bare "report.rtf" names no directory,
    // so InitialDir stays unset.
    if (!current.empty() && !ExtractFileDir(current).empty())
      dialog.InitialDir = ExtractFileDir(ExpandFileName(current));
  }
  return dialog;
}

// Returns only the choice; reading the file is left to the returned source's GetStream. A
// cancelled dialog gives null, while having no importer to offer raises an error.
std::unique_ptr<TdxImportSource>
TdxDocumentImportHelper::InvokeImportDialog(void* AParent,
                                            IdxImportManagerService* AImportManagerService) {
  if (!AImportManagerService)
    ThrowUnsupportedFormatException();
  const std::vector<IntfPtr<IdxImporter>> importers = AImportManagerService->GetImporters();
  if (importers.empty())
    ThrowUnsupportedFormatException();
  TdxFileDialog dialog;
  if (!ExecuteImportDialog(AParent, *CreateImportersFilters(importers), dialog))
    return nullptr;
  // The index is counted over the same list that the filters were made from; fetching the
  // importers again in between could shift the positions.
  const int32_t importerIndex = ImporterIndexOfDialogFilter(dialog.FilterIndex, importers);
  // The extension outranks the chosen filter: a file ending in rtf goes to the importer that lists
  // rtf even if another importer's filter was selected. The index decides only for extensions that
  // no importer lists.
  IdxImporter* importer = ChooseImporter(dialog.FileName, importerIndex, importers, true);
  if (!importer)
    ThrowUnsupportedFormatException();
  return std::make_unique<TdxImportSource>(dialog.FileName, importer);
}

// ---- TdxImageImportHelper ----------------------------------------------------

TdxImageImportHelper::TdxImageImportHelper(TdxDocumentModel* ADocumentModel)
    : TdxImportHelper(ADocumentModel) {}

std::unique_ptr<TdxOfficeImageReference>
TdxImageImportHelper::Import(Stream& AStream, TdxOfficeImageFormat AFormat,
                             const String& ASourceUri,
                             IdxPictureImportManagerService* AImportManagerService) {
  IntfPtr<IdxPictureImporter> importer(
      AImportManagerService ? AImportManagerService->GetImporter(AFormat) : nullptr);
  if (!importer)
    ThrowUnsupportedFormatException();
  // A fresh options object, given nothing but the source address before the importer runs.
  std::unique_ptr<TdxPictureImporterOptions> options = importer->SetupLoading();
  if (!options)
    RaiseInternalError();
  options->SetSourceUri(ASourceUri);
  return importer->LoadDocument(DocumentModel(), AStream, options.get());
}

IdxPictureImporter*
TdxImageImportHelper::ChooseImporter(const String& AFileName, int32_t AFilterIndex,
                                     const std::vector<IntfPtr<IdxPictureImporter>>& AImporters) {
  // The empty optional keeps the fallback step from running, so the format type is named only to
  // satisfy the template.
  return ChooseImporterOf(AFileName, AFilterIndex, AImporters,
                          std::optional<TdxOfficeImageFormat>());
}

IdxPictureImporter*
TdxImageImportHelper::AutodetectImporter(const String& AFileName,
                                         IdxPictureImportManagerService* AImportManagerService) {
  if (!AImportManagerService)
    return nullptr;
  // An empty importer list needs no test of its own, since the choice rule then falls through to
  // null.
  return ChooseImporter(AFileName, -1, AImportManagerService->GetImporters());
}

std::unique_ptr<TdxOfficeImageReference> TdxImageImportHelper::ImportFromFileAutodetectFormat(
    const String& AFileName, IdxPictureImportManagerService* AImportManagerService) {
  IntfPtr<IdxPictureImporter> importer(AutodetectImporter(AFileName, AImportManagerService));
  if (!importer)
    return nullptr;
  // The temporary source is gone after this statement; the stream remains usable because it holds
  // the file's bytes in memory.
  std::unique_ptr<Stream> stream = TdxPictureImportSource(AFileName, importer.Get()).GetStream();
  return Import(*stream, importer->Format(), AFileName, AImportManagerService);
}

std::unique_ptr<TdxFileDialogFilterCollection> TdxImageImportHelper::CreateImportersFilters(
    const std::vector<IntfPtr<IdxPictureImporter>>& AImporters) {
  return FiltersOf(AImporters);
}

std::unique_ptr<TdxPictureImportSource>
TdxImageImportHelper::InvokeImportDialog(void* AParent,
                                         IdxPictureImportManagerService* AImportManagerService) {
  if (!AImportManagerService)
    ThrowUnsupportedFormatException();
  const std::vector<IntfPtr<IdxPictureImporter>> importers = AImportManagerService->GetImporters();
  if (importers.empty())
    ThrowUnsupportedFormatException();
  TdxFileDialog dialog;
  if (!ExecuteImportDialog(AParent, *CreateImportersFilters(importers), dialog))
    return nullptr;
  // The extension is tried first here too. Without a fallback, an unlisted extension under one of
  // the two fixed filters leads to the error below.
  IdxPictureImporter* importer = ChooseImporter(
      dialog.FileName, ImporterIndexOfDialogFilter(dialog.FilterIndex, importers), importers);
  if (!importer)
    ThrowUnsupportedFormatException();
  return std::make_unique<TdxPictureImportSource>(dialog.FileName, importer);
}

void TdxRichEditImageImportHelper::ThrowUnsupportedFormatException() {
  RaiseUnsupportedFormat();
}

} // namespace zendrel
