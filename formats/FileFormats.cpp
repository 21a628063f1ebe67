/*
 * Keeps one process-wide list of document formats and answers the model's requests to load, save,
 * import and export through it. Registration fills the import or export side of a format's entry
 * and connects this layer to the model. Whole-document loading and saving go through the model's
 * own manager services and helpers, while the content calls look a format up directly in the
 * registry and run its reader or writer. The registry takes no lock, so registering and
 * unregistering must not overlap with lookups. The file dialog service is kept here too, in a slot
 * of its own.
 */
#include "formats/FileFormats.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/FileDialogs.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentFormats.h"
#include "engine/model/DocumentImporterFactory.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/ExportHelper.h"
#include "formats/ExportManagerService.h"
#include "formats/FileDialogFilter.h"
#include "formats/ImportHelper.h"
#include "formats/ImportManagerService.h"
#include "formats/PictureImporters.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// One entry a format: its import side and its export side, one object or
// two, in the order the formats first registered.
struct TdxFormatEntry {
  TdxRichEditDocumentFormat Format;
  IntfPtr<TdxImportFileFormat> Import;
  IntfPtr<TdxExportFileFormat> Export;
};

// The list is built on the first call, so a format can register during static initialization
// whatever the order in which source files are initialized.
std::vector<TdxFormatEntry>& Registry() {
  static std::vector<TdxFormatEntry> entries;
  return entries;
}

// The pointer leads into the vector, so it is good only until an entry is added or erased. Callers
// use it at once and don't keep it.
TdxFormatEntry* FindEntry(TdxRichEditDocumentFormat AFormat) {
  for (TdxFormatEntry& entry : Registry())
    if (entry.Format == AFormat)
      return &entry;
  return nullptr;
}

// One side of the registry: the entries' import or export sides.
template <class TSide, IntfPtr<TSide> TdxFormatEntry::*Side>
struct TdxRegistrySide {
  // Null has two causes here: the format has no entry, or its entry has only the other side.
  static TSide* Find(TdxRichEditDocumentFormat AFormat) {
    TdxFormatEntry* entry = FindEntry(AFormat);
    return entry ? (entry->*Side).Get() : nullptr;
  }
  static void Register(IntfPtr<TSide> AFormat) {
    if (!AFormat)
      RaiseInvalidArgumentObject(u"AFileFormatClass", nullptr);
    // The format is read before AFormat is moved into the entry below, and it serves as the key
    // for both sides. If the import side of a format registers first, it creates the entry with a
    // null Export; the export side then finds that entry and fills it, so the format keeps its
    // first place in the order.
    const TdxRichEditDocumentFormat format = AFormat->GetDocumentFormat();
    TdxFormatEntry* entry = FindEntry(format);
    if (!entry)
      entry = &Registry().emplace_back(TdxFormatEntry{format, nullptr, nullptr});
    // A filled side is left alone: a second registration for the same format changes nothing, and
    // the reference passed in is released on return.
    if (!(entry->*Side))
      entry->*Side = std::move(AFormat);
  }
  static void Unregister(TdxRichEditDocumentFormat AFormat) {
    std::vector<TdxFormatEntry>& entries = Registry();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
      if (entry->Format != AFormat)
        continue;
      ((*entry).*Side).Reset();
      // The entry stays while its other side is set. For a format with both sides, removing the
      // import side only empties Import, and removing the export side afterwards erases the entry.
      // A format registered again after that goes to the end of the order.
      if (!entry->Import && !entry->Export)
        entries.erase(entry);
      // The erase has invalidated the iterator, so the loop must not go on; there is at most one
      // entry for a format anyway.
      return;
    }
  }
  // Returns a list of its own with the empty sides left out, so a caller's loop does not walk the
  // registry itself. The pointers hold no references and last only as long as the formats stay
  // registered.
  static std::vector<TSide*> All() {
    std::vector<TSide*> result;
    for (const TdxFormatEntry& entry : Registry())
      if (TSide* side = (entry.*Side).Get())
        result.push_back(side);
    return result;
  }
};

using TdxImportSide = TdxRegistrySide<TdxImportFileFormat, &TdxFormatEntry::Import>;
using TdxExportSide = TdxRegistrySide<TdxExportFileFormat, &TdxFormatEntry::Export>;

// Null means that the model has no manager usable through this interface, and each caller has to
// handle that.
IdxImportManagerService* ImportManagerOf(TdxDocumentModel& AModel) {
  return Supports<IdxImportManagerService>(AModel.GetImportManagerService());
}

IdxExportManagerService* ExportManagerOf(TdxDocumentModel& AModel) {
  return Supports<IdxExportManagerService>(AModel.GetExportManagerService());
}

// A reader that keeps no marks, handed to the model's importer factory.
class TdxRegisteredContentImporter : public IdxDocumentContentImporter {
public:
  explicit TdxRegisteredContentImporter(std::unique_ptr<TdxDocumentModelImporter> AImporter)
      : FImporter(std::move(AImporter)) {}
  void ImportFrom(Stream& AStream) override { FImporter->Import(&AStream); }
  void RegisterCommentMarksToCollectPositions(std::vector<String>) override {}
  // No marks are collected, so the answer is -1 for whatever name is asked.
  int32_t GetMarkPosition(const String&) const override { return -1; }

private:
  std::unique_ptr<TdxDocumentModelImporter> FImporter;
};

// What the model asks of this layer, over the registries and the model's
// own helpers (which a model of another kind may replace).
class TdxDocumentFormats : public IdxDocumentFormats {
public:
  IntfPtr<IdxDocumentImportManagerService> CreateImportManagerService() override {
    // release() gives up the single owner's hold, and the counted reference takes over the
    // object's lifetime.
    return IntfPtr<IdxDocumentImportManagerService>(
        Construct<TdxDocumentImportManagerService>().release());
  }
  IntfPtr<IdxDocumentExportManagerService> CreateExportManagerService() override {
    return IntfPtr<IdxDocumentExportManagerService>(
        Construct<TdxDocumentExportManagerService>().release());
  }
  IntfPtr<IdxPictureFormatsManagerService> CreatePictureFormatsManagerService() override {
    return IntfPtr<IdxPictureFormatsManagerService>(new TdxPictureFormatsManagerService);
  }
  TdxDocumentImportHelper* CreateDocumentImportHelper(TdxDocumentModel& AModel) override {
    return new TdxDocumentImportHelper(&AModel);
  }
  TdxDocumentExportHelper* CreateDocumentExportHelper(TdxDocumentModel& AModel) override {
    return new TdxDocumentExportHelper(&AModel);
  }
  // Helpers are made with plain new above, so they are deleted here, where their full types are
  // known, and not by the model.
  void DestroyDocumentImportHelper(TdxDocumentImportHelper* AHelper) override { delete AHelper; }
  void DestroyDocumentExportHelper(TdxDocumentExportHelper* AHelper) override { delete AHelper; }

  bool LoadDocument(TdxDocumentModel& AModel, Stream& AStream, TdxRichEditDocumentFormat AFormat,
                    const String& ASourceUri, const TextEncoding* AEncoding) override {
    IdxImportManagerService* manager = ImportManagerOf(AModel);
    // The helper is created before the manager is checked because it is the one that raises the
    // unsupported-format error.
    std::unique_ptr<TdxDocumentImportHelper> helper = AModel.CreateDocumentImportHelper();
    if (!manager)
      helper->ThrowUnsupportedFormatException();
    IntfPtr<IdxImporter> importer = helper->GetImporter(AFormat, manager);
    std::unique_ptr<TdxDocumentImporterOptions> options =
        helper->CreateLoadOptions(*importer, AFormat, ASourceUri, AEncoding);
    // The importer gets a bare pointer to the options; they are freed when this call returns, so
    // they must not be kept beyond it.
    return importer->LoadDocument(&AModel, AStream, options.get());
  }
  bool SaveDocument(TdxDocumentModel& AModel, Stream& AStream, TdxRichEditDocumentFormat AFormat,
                    const String& ATargetUri, const TextEncoding* AEncoding) override {
    IdxExportManagerService* manager = ExportManagerOf(AModel);
    std::unique_ptr<TdxDocumentExportHelper> helper = AModel.CreateDocumentExportHelper(AFormat);
    if (!manager)
      helper->ThrowUnsupportedFormatException();
    return helper->Export(AStream, AFormat, ATargetUri, manager, AEncoding);
  }
  TdxRichEditDocumentFormat AutodetectDocumentFormat(TdxDocumentModel& AModel,
                                                     const String& AFileName,
                                                     bool AUseFormatFallback) override {
    IdxImportManagerService* manager = ImportManagerOf(AModel);
    // Detection without a manager gives Undefined, unlike loading and saving, which raise an
    // error.
    if (!manager)
      return TdxRichEditDocumentFormat::Undefined;
    // The temporary helper is destroyed at the end of this statement, yet the importer is used on
    // the next line, so the importer must not be owned by the helper.
    IdxImporter* importer = AModel.CreateDocumentImportHelper()->AutodetectImporter(
        AFileName, manager, AUseFormatFallback);
    return importer ? importer->Format() : TdxRichEditDocumentFormat::Undefined;
  }

  bool LoadContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat, Stream& AStream,
                   TdxDocumentImporterOptions* AOptions) override {
    IntfPtr<IdxImporter> importer = TdxImportFileFormats::GetDocumentImporter(AFormat);
    if (!importer) {
      // The before-import event is raised even though nothing can read the format, so its
      // listeners still hear of the attempt before false is returned.
      AModel.RaiseBeforeImport(AFormat, AOptions);
      return false;
    }
    return importer->LoadDocument(&AModel, AStream, AOptions);
  }
  // Runs the model-level reader, where LoadContent runs the document-level importer. True says
  // that a reader was found and run; false means that the stream was not touched here.
  bool ImportContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat, Stream& AStream,
                     IdxImporterOptions* AOptions) override {
    std::unique_ptr<TdxDocumentModelImporter> importer =
        TdxImportFileFormats::GetImporter(AFormat, &AModel, AOptions);
    if (!importer)
      return false;
    importer->Import(&AStream);
    return true;
  }
  std::unique_ptr<IdxDocumentContentImporter>
  CreateContentImporter(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                        IdxImporterOptions* AOptions) override {
    std::unique_ptr<TdxDocumentModelImporter> importer =
        TdxImportFileFormats::GetImporter(AFormat, &AModel, AOptions);
    std::unique_ptr<IdxDocumentContentImporter> result;
    if (!importer)
      return result;
    // A reader that collects marks itself is handed out as it is.
    if (auto* own = dynamic_cast<IdxDocumentContentImporter*>(importer.get())) {
      // Both pointers refer to the same object, seen through different bases. The importer lets go
      // before the result takes over, so that it has one owner at a time.
      importer.release();
      result.reset(own);
    } else {
      result = std::make_unique<TdxRegisteredContentImporter>(std::move(importer));
    }
    return result;
  }
  bool ExportContent(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat, Stream& AStream,
                     IdxExporterOptions* AOptions) override {
    std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
        TdxExportFileFormats::GetExporter(AFormat, &AModel, AOptions);
    if (!exporter)
      return false;
    exporter->Export(AStream);
    return true;
  }
  bool ExportContentText(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                         IdxExporterOptions* AOptions, bool ALastParagraphRunNotSelected,
                         bool AKeepFieldCodeViewState, String& AText) override {
    std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
        TdxExportFileFormats::GetExporter(AFormat, &AModel, AOptions);
    if (!exporter)
      return false;
    // Both settings have to be in place before the export below produces the text. AText is left
    // as it was when there is no writer.
    exporter->SetLastParagraphRunNotSelected(ALastParagraphRunNotSelected);
    exporter->SetKeepFieldCodeViewState(AKeepFieldCodeViewState);
    AText = exporter->ExportSaveMemory()->ToString();
    return true;
  }
};

// The model reaches this layer once its first format registers.
void RegisterWithTheModel() {
  // The object is static because the model keeps using it after this function returns. A layer
  // that is already registered is left in place, so repeated calls do no harm.
  static TdxDocumentFormats formats;
  if (!DocumentFormats())
    RegisterDocumentFormats(&formats);
}

} // namespace

// Readers obtained through the registry pass through here, so the paste rule holds for them
// without each format applying it itself.
std::unique_ptr<TdxDocumentModelImporter>
TdxImportFileFormat::CreateImporter(TdxDocumentModel* ADocumentModel,
                                    IdxImporterOptions* AOptions) {
  std::unique_ptr<TdxDocumentModelImporter> importer = GetImporter(ADocumentModel, AOptions);
  // Pasted content is read into an intermediate model; its fields are
  // updated as the paste option says.
  if (importer && ADocumentModel->IntermediateModel())
    importer->SetUpdateFields(ADocumentModel->FieldOptions()->UpdateFieldsOnPaste());
  return importer;
}

void TdxExportFileFormat::SaveContent(TdxDocumentModel* ADocumentModel, Stream& AStream,
                                      IdxExporterOptions* AOptions) {
  // Both events are raised even when the format has no writer. The exporter lives only inside the
  // if statement, so it is destroyed before the after-export event.
  ADocumentModel->RaiseBeforeExport(GetDocumentFormat(), AOptions);
  if (std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
          GetExporter(ADocumentModel, AOptions))
    exporter->Export(AStream);
  ADocumentModel->RaiseAfterExport();
}

void TdxImportFileFormats::RegisterFileFormat(IntfPtr<TdxImportFileFormat> AFileFormat) {
  RegisterWithTheModel();
  TdxImportSide::Register(std::move(AFileFormat));
}

void TdxImportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat) {
  TdxImportSide::Unregister(AFormat);
}

std::unique_ptr<TdxDocumentModelImporter>
TdxImportFileFormats::GetImporter(TdxRichEditDocumentFormat AFormat,
                                  TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions) {
  TdxImportFileFormat* format = TdxImportSide::Find(AFormat);
  return format ? format->CreateImporter(ADocumentModel, AOptions) : nullptr;
}

IntfPtr<IdxImporter> TdxImportFileFormats::GetDocumentImporter(TdxRichEditDocumentFormat AFormat) {
  TdxImportFileFormat* format = TdxImportSide::Find(AFormat);
  return format ? format->GetDocumentImporter() : nullptr;
}

// Answers for the import side alone: a format that can only be written gives false here and true
// in the export registry.
bool TdxImportFileFormats::IsFormatSupported(TdxRichEditDocumentFormat AFormat) {
  return TdxImportSide::Find(AFormat) != nullptr;
}

void TdxImportFileFormats::RegisterDocumentImportFormats(
    TdxDocumentImportManagerService* AImportManager) {
  if (!AImportManager)
    return;
  // The reference returned by GetDocumentImporter lasts until the end of the call, which keeps the
  // importer alive while the manager takes it.
  for (TdxImportFileFormat* format : TdxImportSide::All())
    AImportManager->RegisterImporter(format->GetDocumentImporter().Get());
}

void TdxExportFileFormats::RegisterFileFormat(IntfPtr<TdxExportFileFormat> AFileFormat) {
  RegisterWithTheModel();
  TdxExportSide::Register(std::move(AFileFormat));
}

void TdxExportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat) {
  TdxExportSide::Unregister(AFormat);
}

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxExportFileFormats::GetExporter(TdxRichEditDocumentFormat AFormat,
                                  TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) {
  TdxExportFileFormat* format = TdxExportSide::Find(AFormat);
  return format ? format->GetExporter(ADocumentModel, AOptions) : nullptr;
}

bool TdxExportFileFormats::IsFormatSupported(TdxRichEditDocumentFormat AFormat) {
  return TdxExportSide::Find(AFormat) != nullptr;
}

void TdxExportFileFormats::RegisterDocumentExportFormats(
    TdxDocumentExportManagerService* AExportManager) {
  if (!AExportManager)
    return;
  for (TdxExportFileFormat* format : TdxExportSide::All())
    AExportManager->RegisterExporter(format->GetDocumentExporter().Get());
}

String TdxExportFileFormats::GetFileExtension(TdxRichEditDocumentFormat AFormat) {
  TdxExportFileFormat* format = TdxExportSide::Find(AFormat);
  if (!format)
    return {};
  // The filter is reached through a bare pointer from the exporter, so the exporter is held in a
  // local until the extension has been copied out.
  IntfPtr<IdxExporter> exporter = format->GetDocumentExporter();
  const TdxFileDialogFilter* filter = exporter ? exporter->Filter() : nullptr;
  if (!filter || filter->Extensions().empty())
    return {};
  // The order of a filter's extensions matters: with "html" before "htm", the result is "html".
  return filter->Extensions().front();
}

// Either side may be missing, since unregistering an unknown format does nothing. Once both calls
// are done, the format's entry is gone.
void UnregisterFileFormat(TdxRichEditDocumentFormat AFormat) {
  TdxImportFileFormats::UnRegisterFileFormat(AFormat);
  TdxExportFileFormats::UnRegisterFileFormat(AFormat);
}

String TdxImportExportHelper::CreateFilterString(const TdxFileDialogFilterCollection& AFilters) {
  return AFilters.CreateFilterString();
}

// ---- The user interaction the helpers ask for ------------------------------------

namespace {

IntfPtr<IdxFileDialogService>& DialogServiceSlot() {
  static IntfPtr<IdxFileDialogService> service;
  return service;
}

} // namespace

void SetFileDialogService(IdxFileDialogService* AService) {
  // The slot holds a counted reference, so the service stays alive until another one, or null,
  // replaces it.
  DialogServiceSlot() = AService;
}

// Null until a service has been set. The caller gets no reference of its own.
IdxFileDialogService* FileDialogService() {
  return DialogServiceSlot().Get();
}

} // namespace zendrel
