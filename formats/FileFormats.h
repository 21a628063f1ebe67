// The process-wide registries of import and export formats. Every reader and
// writer registers one format object here when the program starts; each
// document model then copies the registered importers and exporters into its
// own manager services, where loading and saving look them up. The first
// registration also registers this layer with the model (DocumentFormats.h).
#pragma once

#include <memory>

#include "engine/base/DocumentFormat.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxExporter;
class IdxExporterOptions;
class IdxImporter;
class IdxImporterOptions;
class Stream;
class TdxCustomDocumentModel;
class TdxCustomDocumentModelExporter;
class TdxDocumentExportManagerService;
class TdxDocumentImportManagerService;
class TdxDocumentModel;
class TdxDocumentModelImporter;
class TdxFileDialogFilterCollection;

class TdxImportFileFormat {
public:
  virtual ~TdxImportFileFormat() = default;

  virtual TdxRichEditDocumentFormat GetDocumentFormat() const = 0;
  // A new model-level importer, or null for a format without one.
  virtual std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                                IdxImporterOptions* AOptions) = 0;
  virtual IntfPtr<IdxImporter> GetDocumentImporter() = 0;
};

class TdxExportFileFormat {
public:
  virtual ~TdxExportFileFormat() = default;

  virtual TdxRichEditDocumentFormat GetDocumentFormat() const = 0;
  virtual std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) = 0;
  virtual IntfPtr<IdxExporter> GetDocumentExporter() = 0;
};

// Filled while the program starts and emptied when it ends; in between only
// read, on the thread that owns the documents. The first registration also
// connects document models to the import and export managers.
class TdxImportFileFormats {
public:
  // Keeps the first format object of a format and drops any later one.
  static void RegisterFileFormat(std::unique_ptr<TdxImportFileFormat> AFileFormat);
  template <class T>
  static void RegisterFileFormat() {
    RegisterFileFormat(std::make_unique<T>());
  }
  static void UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat);
  // The format's reader for the model; one for an intermediate model (pasted
  // content) updates the fields as the paste option says. Null for a format
  // not registered.
  static std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxRichEditDocumentFormat AFormat,
                                                               TdxDocumentModel* ADocumentModel,
                                                               IdxImporterOptions* AOptions);
  // A new document-level importer of the format; null when it is not
  // registered.
  static IntfPtr<IdxImporter> GetDocumentImporter(TdxRichEditDocumentFormat AFormat);
  static bool IsFormatSupported(TdxRichEditDocumentFormat AFormat);
  // Hands every format's document importer to the manager, in registration
  // order.
  static void RegisterDocumentImportFormats(TdxDocumentImportManagerService* AImportManager);
};

class TdxExportFileFormats {
public:
  static void RegisterFileFormat(std::unique_ptr<TdxExportFileFormat> AFileFormat);
  template <class T>
  static void RegisterFileFormat() {
    RegisterFileFormat(std::make_unique<T>());
  }
  static void UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat);
  static std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxRichEditDocumentFormat AFormat, TdxDocumentModel* ADocumentModel,
              IdxExporterOptions* AOptions);
  static bool IsFormatSupported(TdxRichEditDocumentFormat AFormat);
  // The format's writer saves the model into the stream, between the
  // model's before-export and after-export events; a format not registered
  // writes nothing.
  static void SaveContent(TdxRichEditDocumentFormat AFormat, TdxDocumentModel* ADocumentModel,
                          Stream& AStream, IdxExporterOptions* AOptions);
  static void RegisterDocumentExportFormats(TdxDocumentExportManagerService* AExportManager);
  // The first extension of the format's filter without the dot ("txt"), or
  // empty when the format is not registered or its filter has none.
  static String GetFileExtension(TdxRichEditDocumentFormat AFormat);
};

// Base of the load and save helpers.
class TdxImportExportHelper {
public:
  explicit TdxImportExportHelper(TdxCustomDocumentModel* ADocumentModel)
      : FDocumentModel(ADocumentModel) {}
  TdxImportExportHelper(const TdxImportExportHelper&) = delete;
  TdxImportExportHelper& operator=(const TdxImportExportHelper&) = delete;
  virtual ~TdxImportExportHelper() = default;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }

  // "File format is not supported".
  [[noreturn]] virtual void ThrowUnsupportedFormatException() = 0;

protected:
  static String CreateFilterString(const TdxFileDialogFilterCollection& AFilters);

private:
  TdxCustomDocumentModel* FDocumentModel;
};

} // namespace zendrel
