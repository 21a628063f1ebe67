#include "formats/FileFormats.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentImporterFactory.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/ExportHelper.h"
#include "formats/ExportManagerService.h"
#include "formats/FileDialogFilter.h"
#include "formats/FileDialogs.h"
#include "formats/ImportHelper.h"
#include "formats/ImportManagerService.h"
#include "formats/PictureImporters.h"
#include "platform/ObjectList.h"
#include "platform/Stream.h"

namespace zendrel {

namespace {

template <class TFormat>
struct TdxFormatRegistry {
  std::unique_ptr<ObjectList<TFormat>> List;

  TFormat* Find(TdxRichEditDocumentFormat AFormat) const {
    if (!List)
      return nullptr;
    for (TFormat* format : *List)
      if (format->GetDocumentFormat() == AFormat)
        return format;
    return nullptr;
  }
  void Register(std::unique_ptr<TFormat> AFormat) {
    if (!AFormat)
      RaiseInvalidArgumentObject(u"AFileFormatClass", nullptr);
    if (!List)
      List = std::make_unique<ObjectList<TFormat>>();
    if (!Find(AFormat->GetDocumentFormat()))
      List->Add(std::move(AFormat));
  }
  void Unregister(TdxRichEditDocumentFormat AFormat) {
    TFormat* format = Find(AFormat);
    if (!format)
      return;
    List->Extract(format);
    if (List->Count() == 0)
      List.reset();
  }
};

TdxFormatRegistry<TdxImportFileFormat>& ImportRegistry() {
  static TdxFormatRegistry<TdxImportFileFormat> registry;
  return registry;
}

TdxFormatRegistry<TdxExportFileFormat>& ExportRegistry() {
  static TdxFormatRegistry<TdxExportFileFormat> registry;
  return registry;
}

IdxImportManagerService* ImportManagerOf(TdxDocumentModel& AModel) {
  return Supports<IdxImportManagerService>(AModel.GetImportManagerService());
}

IdxExportManagerService* ExportManagerOf(TdxDocumentModel& AModel) {
  return Supports<IdxExportManagerService>(AModel.GetExportManagerService());
}

// The registry's reader of the format for the model, or null.
std::unique_ptr<TdxDocumentModelImporter> RegisteredImporter(TdxDocumentModel& AModel,
                                                             TdxRichEditDocumentFormat AFormat,
                                                             IdxImporterOptions* AOptions) {
  std::unique_ptr<TdxDocumentModelImporter> importer =
      TdxImportFileFormats::GetImporter(AFormat, &AModel, AOptions);
  // Pasted content is read into an intermediate model; its fields are
  // updated as the paste option says.
  if (importer && AModel.IntermediateModel())
    importer->SetUpdateFields(AModel.FieldOptions()->UpdateFieldsOnPaste());
  return importer;
}

// A reader that keeps no marks, handed to the model's importer factory.
class TdxRegisteredContentImporter : public IdxDocumentContentImporter {
public:
  explicit TdxRegisteredContentImporter(std::unique_ptr<TdxDocumentModelImporter> AImporter)
      : FImporter(std::move(AImporter)) {}
  void ImportFrom(Stream& AStream) override { FImporter->Import(&AStream); }
  void RegisterCommentMarksToCollectPositions(std::vector<String>) override {}
  int32_t GetMarkPosition(const String&) const override { return -1; }

private:
  std::unique_ptr<TdxDocumentModelImporter> FImporter;
};

// How a model reaches the managers and helpers of this layer.
void InstallDocumentFormatsHooks() {
  if (DocumentFormatsHooks().CreateImportManagerService)
    return;
  TdxDocumentFormatsHooks hooks;
  hooks.CreateImportManagerService = [] {
    return IntfPtr<IdxDocumentImportManagerService>(
        Construct<TdxDocumentImportManagerService>().release());
  };
  hooks.CreateExportManagerService = [] {
    return IntfPtr<IdxDocumentExportManagerService>(
        Construct<TdxDocumentExportManagerService>().release());
  };
  hooks.CreatePictureFormatsManagerService = [] {
    return IntfPtr<IdxPictureFormatsManagerService>(new TdxPictureFormatsManagerService);
  };
  hooks.CreateDocumentImportHelper = [](TdxDocumentModel& AModel) {
    return new TdxDocumentImportHelper(&AModel);
  };
  hooks.CreateDocumentExportHelper = [](TdxDocumentModel& AModel) {
    return new TdxDocumentExportHelper(&AModel);
  };
  hooks.DestroyDocumentImportHelper = [](TdxDocumentImportHelper* AHelper) { delete AHelper; };
  hooks.DestroyDocumentExportHelper = [](TdxDocumentExportHelper* AHelper) { delete AHelper; };
  // Through the model's own helpers, which a model of another kind may
  // replace.
  hooks.LoadDocument = [](TdxDocumentModel& AModel, Stream& AStream,
                          TdxRichEditDocumentFormat AFormat, const String& ASourceUri,
                          const TextEncoding* AEncoding) {
    IdxImportManagerService* manager = ImportManagerOf(AModel);
    std::unique_ptr<TdxDocumentImportHelper> helper = AModel.CreateDocumentImportHelper();
    if (!manager)
      helper->ThrowUnsupportedFormatException();
    return helper->Import(AStream, AFormat, ASourceUri, manager, AEncoding);
  };
  hooks.SaveDocument = [](TdxDocumentModel& AModel, Stream& AStream,
                          TdxRichEditDocumentFormat AFormat, const String& ATargetUri,
                          const TextEncoding* AEncoding) {
    IdxExportManagerService* manager = ExportManagerOf(AModel);
    std::unique_ptr<TdxDocumentExportHelper> helper = AModel.CreateDocumentExportHelper(AFormat);
    if (!manager)
      helper->ThrowUnsupportedFormatException();
    return helper->Export(AStream, AFormat, ATargetUri, manager, AEncoding);
  };
  hooks.AutodetectDocumentFormat = [](TdxDocumentModel& AModel, const String& AFileName,
                                      bool AUseFormatFallback) {
    IdxImportManagerService* manager = ImportManagerOf(AModel);
    if (!manager)
      return TdxRichEditDocumentFormat::Undefined;
    IdxImporter* importer = AModel.CreateDocumentImportHelper()->AutodetectImporter(
        AFileName, manager, AUseFormatFallback);
    return importer ? importer->Format() : TdxRichEditDocumentFormat::Undefined;
  };
  hooks.ImportContent = [](TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                           Stream& AStream, IdxImporterOptions* AOptions) {
    std::unique_ptr<TdxDocumentModelImporter> importer =
        RegisteredImporter(AModel, AFormat, AOptions);
    if (!importer)
      return false;
    importer->Import(&AStream);
    return true;
  };
  hooks.CreateContentImporter = [](TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                                   IdxImporterOptions* AOptions) {
    std::unique_ptr<TdxDocumentModelImporter> importer =
        RegisteredImporter(AModel, AFormat, AOptions);
    std::unique_ptr<IdxDocumentContentImporter> result;
    if (!importer)
      return result;
    // A reader that collects marks itself is handed out as it is.
    if (auto* own = dynamic_cast<IdxDocumentContentImporter*>(importer.get())) {
      importer.release();
      result.reset(own);
    } else {
      result = std::make_unique<TdxRegisteredContentImporter>(std::move(importer));
    }
    return result;
  };
  hooks.ExportContent = [](TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                           Stream& AStream, IdxExporterOptions* AOptions) {
    std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
        TdxExportFileFormats::GetExporter(AFormat, &AModel, AOptions);
    if (!exporter)
      return false;
    exporter->Export(AStream);
    return true;
  };
  hooks.ExportContentText = [](TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                               IdxExporterOptions* AOptions, bool ALastParagraphRunNotSelected,
                               bool AKeepFieldCodeViewState, String& AText) {
    std::unique_ptr<TdxCustomDocumentModelExporter> exporter =
        TdxExportFileFormats::GetExporter(AFormat, &AModel, AOptions);
    if (!exporter)
      return false;
    exporter->SetLastParagraphRunNotSelected(ALastParagraphRunNotSelected);
    exporter->SetKeepFieldCodeViewState(AKeepFieldCodeViewState);
    AText = exporter->ExportSaveMemory()->ToString();
    return true;
  };
  SetDocumentFormatsHooks(hooks);
}

} // namespace

void TdxImportFileFormats::RegisterFileFormat(std::unique_ptr<TdxImportFileFormat> AFileFormat) {
  InstallDocumentFormatsHooks();
  ImportRegistry().Register(std::move(AFileFormat));
}

void TdxImportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat) {
  ImportRegistry().Unregister(AFormat);
}

std::unique_ptr<TdxDocumentModelImporter>
TdxImportFileFormats::GetImporter(TdxRichEditDocumentFormat AFormat,
                                  TdxDocumentModel* ADocumentModel, IdxImporterOptions* AOptions) {
  TdxImportFileFormat* format = ImportRegistry().Find(AFormat);
  return format ? format->GetImporter(ADocumentModel, AOptions) : nullptr;
}

bool TdxImportFileFormats::IsFormatSupported(TdxRichEditDocumentFormat AFormat) {
  return ImportRegistry().Find(AFormat) != nullptr;
}

void TdxImportFileFormats::RegisterDocumentImportFormats(
    TdxDocumentImportManagerService* AImportManager) {
  const auto& list = ImportRegistry().List;
  if (!list || !AImportManager)
    return;
  for (TdxImportFileFormat* format : *list)
    AImportManager->RegisterImporter(format->GetDocumentImporter().Get());
}

void TdxExportFileFormats::RegisterFileFormat(std::unique_ptr<TdxExportFileFormat> AFileFormat) {
  InstallDocumentFormatsHooks();
  ExportRegistry().Register(std::move(AFileFormat));
}

void TdxExportFileFormats::UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat) {
  ExportRegistry().Unregister(AFormat);
}

std::unique_ptr<TdxCustomDocumentModelExporter>
TdxExportFileFormats::GetExporter(TdxRichEditDocumentFormat AFormat,
                                  TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) {
  TdxExportFileFormat* format = ExportRegistry().Find(AFormat);
  return format ? format->GetExporter(ADocumentModel, AOptions) : nullptr;
}

bool TdxExportFileFormats::IsFormatSupported(TdxRichEditDocumentFormat AFormat) {
  return ExportRegistry().Find(AFormat) != nullptr;
}

void TdxExportFileFormats::RegisterDocumentExportFormats(
    TdxDocumentExportManagerService* AExportManager) {
  const auto& list = ExportRegistry().List;
  if (!list || !AExportManager)
    return;
  for (TdxExportFileFormat* format : *list)
    AExportManager->RegisterExporter(format->GetDocumentExporter().Get());
}

String TdxExportFileFormats::GetFileExtension(TdxRichEditDocumentFormat AFormat) {
  TdxExportFileFormat* format = ExportRegistry().Find(AFormat);
  if (!format)
    return {};
  IntfPtr<IdxExporter> exporter = format->GetDocumentExporter();
  const TdxFileDialogFilter* filter = exporter ? exporter->Filter() : nullptr;
  if (!filter || filter->Extensions().empty())
    return {};
  return filter->Extensions().front();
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
  DialogServiceSlot() = AService;
}

IdxFileDialogService* FileDialogService() {
  return DialogServiceSlot().Get();
}

} // namespace zendrel
