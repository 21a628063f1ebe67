// How a document model finds its writers: the exporter interface, the
// document export manager that keeps one exporter per format, and the base
// of the model-level writers.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/options/ExporterOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxExporterOptions;
class Stream;
class TdxChunkedStringBuilder;
class TdxCustomDocumentModel;
class TdxDocumentExporterOptions;
class TdxDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxFileDialogFilter;
class TdxProgressIndication;

// A document-level exporter: writes a model to a stream in its format.
class IdxExporter : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{15211C02-8DBE-4310-929D-52CE05B945B4}");

  // The exporter's shared filter; the exporter keeps it.
  virtual const TdxFileDialogFilter* Filter() = 0;
  virtual TdxRichEditDocumentFormat Format() = 0;
  virtual bool FormatEquals(TdxRichEditDocumentFormat AValue) { return AValue == Format(); }
  virtual bool SupportsEncryption() = 0;
  // A new options object of the format, with its reset values.
  virtual std::unique_ptr<TdxDocumentExporterOptions> SetupSaving() = 0;
  virtual bool SaveDocument(TdxDocumentModel* ADocumentModel, Stream& AStream,
                            IdxExporterOptions* AOptions) = 0;
};

using TdxExporterList = std::vector<IntfPtr<IdxExporter>>;

class IdxExportManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{8F747760-6D4E-4206-9F55-5775DA0BBF9C}");

  // A second exporter for a format raises "Duplicates not allowed".
  virtual void RegisterExporter(IdxExporter* AExporter) = 0;
  virtual void UnregisterExporter(IdxExporter* AExporter) = 0;
  virtual void UnregisterAllExporters() = 0;
  virtual IdxExporter* GetExporter(TdxRichEditDocumentFormat AFormat) = 0;
  // Every exporter, in format order.
  virtual TdxExporterList GetExporters() = 0;
};

class TdxDocumentExportManagerService : public InterfacedObject,
                                        public IdxExportManagerService,
                                        public IdxDocumentExportManagerService {
public:
  explicit TdxDocumentExportManagerService(ConstructKey AKey);
  // Registers the exporters of every registered export format.
  virtual void AfterConstruction();

  void RegisterExporter(IdxExporter* AExporter) override;
  void UnregisterExporter(IdxExporter* AExporter) override;
  void UnregisterAllExporters() override;
  IdxExporter* GetExporter(TdxRichEditDocumentFormat AFormat) override;
  TdxExporterList GetExporters() override;

protected:
  virtual void RegisterNativeFormats();

private:
  std::map<TdxRichEditDocumentFormat, IntfPtr<IdxExporter>> FExporters;
};

// A file the user chose in the save dialog and the writer for it.
class TdxExportTarget {
public:
  TdxExportTarget(const String& AFileName, IdxExporter* AExporter)
      : FFileName(AFileName), FExporter(AExporter) {}

  const String& FileName() const { return FFileName; }
  IdxExporter* Exporter() const { return FExporter.Get(); }

private:
  String FFileName;
  IntfPtr<IdxExporter> FExporter;
};

// Base of the model-level writers.
class TdxCustomDocumentModelExporter {
public:
  // A null model raises EArgumentNilException "ADocumentModel".
  TdxCustomDocumentModelExporter(TdxCustomDocumentModel* ADocumentModel,
                                 IdxExporterOptions* AOptions);
  TdxCustomDocumentModelExporter(const TdxCustomDocumentModelExporter&) = delete;
  TdxCustomDocumentModelExporter& operator=(const TdxCustomDocumentModelExporter&) = delete;
  virtual ~TdxCustomDocumentModelExporter();

  TdxCustomDocumentModel* DocumentModelCore() const { return FDocumentModel; }
  IdxExporterOptions* Options() const { return FOptions.Get(); }
  TdxDocumentModelUnitConverter* UnitConverter() const;
  bool LastParagraphRunNotSelected() const { return FLastParagraphRunNotSelected; }
  void SetLastParagraphRunNotSelected(bool AValue) { FLastParagraphRunNotSelected = AValue; }
  bool KeepFieldCodeViewState() const { return FKeepFieldCodeViewState; }
  void SetKeepFieldCodeViewState(bool AValue) { FKeepFieldCodeViewState = AValue; }

  // The document as text in memory; writers that cannot raise
  // ENotSupportedException.
  virtual std::unique_ptr<TdxChunkedStringBuilder> ExportSaveMemory();
  virtual void Export(Stream& AStream) = 0;

protected:
  TdxProgressIndication* ProgressIndication() const { return FProgressIndication.Get(); }
  // The writer's class name for messages.
  virtual String ClassName() const;

private:
  TdxCustomDocumentModel* FDocumentModel;
  bool FLastParagraphRunNotSelected = false;
  bool FKeepFieldCodeViewState = false;
  IntfPtr<IdxExporterOptions> FOptions;
  IntfPtr<TdxProgressIndication> FProgressIndication;
};

} // namespace zendrel
