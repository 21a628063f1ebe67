// The services a full model registers for itself when it is created, beside
// the URI streams and providers: import and export managers, mail-merge and
// field data, the field calculator and hyphenation. The model registers each
// through its service registry, where the first registration of an
// identifier wins, so a host or a source model may register its own first.
// The registry keeps them alive.
#pragma once

#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/base/ServiceManager.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class IdxExporterOptions;
class IdxImporterOptions;
class Stream;
class TdxDocumentModel;
class TdxFieldUpdateOnLoadOptions;
class TdxRichEditDataControllerAdapterBase;
class TextEncoding;

// Finds the importers of the document formats. The manager and its
// operations belong to the formats layer, above the model.
class IdxDocumentImportManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{CD268C17-509C-452E-BD5E-D5C65D1732A1}");
};

// Finds the exporters of the document formats, as above.
class IdxDocumentExportManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{BE70EF9E-27A1-4248-91AE-DDA497E28491}");
};

// What the model asks of the formats layer, which sits above it: the two
// managers a new model registers and the helpers behind the model's
// LoadDocument, SaveDocument and AutodetectDocumentFormat. The formats layer
// installs them when its first format registers; until then a model
// registers no manager and loading or saving reports "File format is not
// supported".
struct TdxDocumentFormatsHooks {
  IntfPtr<IdxDocumentImportManagerService> (*CreateImportManagerService)() = nullptr;
  IntfPtr<IdxDocumentExportManagerService> (*CreateExportManagerService)() = nullptr;
  bool (*LoadDocument)(TdxDocumentModel& AModel, Stream& AStream, TdxRichEditDocumentFormat AFormat,
                       const String& ASourceUri, const TextEncoding* AEncoding) = nullptr;
  bool (*SaveDocument)(TdxDocumentModel& AModel, Stream& AStream, TdxRichEditDocumentFormat AFormat,
                       const String& ATargetUri, const TextEncoding* AEncoding) = nullptr;
  TdxRichEditDocumentFormat (*AutodetectDocumentFormat)(TdxDocumentModel& AModel,
                                                        const String& AFileName,
                                                        bool AUseFormatFallback) = nullptr;
  // The registered reader of the format run on the stream into the model;
  // false when the format has none.
  bool (*ImportContent)(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                        Stream& AStream, IdxImporterOptions* AOptions) = nullptr;
  // The registered writer of the format run into the stream; false when the
  // format has none.
  bool (*ExportContent)(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                        Stream& AStream, IdxExporterOptions* AOptions) = nullptr;
  // The registered writer's text in memory; false when the format has none.
  bool (*ExportContentText)(TdxDocumentModel& AModel, TdxRichEditDocumentFormat AFormat,
                            IdxExporterOptions* AOptions, bool ALastParagraphRunNotSelected,
                            bool AKeepFieldCodeViewState, String& AText) = nullptr;
};
void SetDocumentFormatsHooks(const TdxDocumentFormatsHooks& AHooks);
const TdxDocumentFormatsHooks& DocumentFormatsHooks();

// Values of merge fields, from the mail-merge data source.
class IdxFieldDataService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{199A3406-3D25-4207-A868-4C9740DA1B31}");
};
class IdxMailMergeDataService : public virtual IdxFieldDataService {
public:
  static constexpr Guid IID = Guid::Parse("{A3335680-29FB-4B32-8981-A4D574CCCDAA}");
};
class TdxMailMergeDataService : public InterfacedObject, public IdxMailMergeDataService {
public:
  // The data controller is the model's.
  explicit TdxMailMergeDataService(TdxRichEditDataControllerAdapterBase* ADataController)
      : FDataController(ADataController) {}
  TdxRichEditDataControllerAdapterBase* DataController() const { return FDataController; }

private:
  TdxRichEditDataControllerAdapterBase* FDataController;
};

// Computes field results.
class IdxFieldCalculatorService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{72384174-3387-43B5-9035-3DB8E01FD4C3}");

  // Around the update of all fields at the end of a load.
  virtual void BeginUpdateFieldsOnLoad(TdxFieldUpdateOnLoadOptions* AOptions) = 0;
  virtual void EndUpdateFieldsOnLoad() = 0;
};
// The calculations arrive with the field calculator.
class TdxFieldCalculatorService : public InterfacedObject, public IdxFieldCalculatorService {
public:
  void BeginUpdateFieldsOnLoad(TdxFieldUpdateOnLoadOptions*) override {}
  void EndUpdateFieldsOnLoad() override {}
};

// Where words may be broken at a line end: the 1-based indexes in the word
// of the characters a hyphen may go before, ascending.
class IdxHyphenator : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{7DC61B47-FFA7-4602-996C-F8D5482D60BD}");
  virtual std::vector<int32_t> Hyphenate(const String& AOriginalWord) = 0;
};
// Breaks no word.
class TdxEmptyHyphenator : public InterfacedObject, public IdxHyphenator {
public:
  std::vector<int32_t> Hyphenate(const String&) override { return {}; }
};

class IdxHyphenationService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{1AFDAC88-9C4F-4E58-B368-6BFF9A777382}");
  virtual std::vector<int32_t> Hyphenate(const String& AOriginalWord) = 0;
};
class TdxHyphenationService : public InterfacedObject, public IdxHyphenationService {
public:
  explicit TdxHyphenationService(IdxHyphenator* AHyphenator) : FHyphenator(AHyphenator) {}
  IdxHyphenator* Hyphenator() const { return FHyphenator.Get(); }
  std::vector<int32_t> Hyphenate(const String& AOriginalWord) override {
    return FHyphenator->Hyphenate(AOriginalWord);
  }

private:
  IntfPtr<IdxHyphenator> FHyphenator;
};

} // namespace zendrel
