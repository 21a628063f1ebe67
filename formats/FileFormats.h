// The formats of the program. A format is one object: the import side
// (TdxImportFileFormat: its importer of whole documents with the open
// dialog's filter and the rating of unknown streams, and the reader it runs)
// and the export side (TdxExportFileFormat: its exporter with the save
// dialog's filter, and the writer it runs). Every reader and writer
// registers its format object once when the program starts; the import and
// export registries are the two sides of that one list, and each document
// model's import and export managers keep references to the registered
// objects themselves, where loading and saving look them up. The first
// registration also registers this layer with the model (DocumentFormats.h).
#pragma once

#include <memory>

#include "engine/base/DocumentFormat.h"
#include "formats/ExportManagerService.h"
#include "formats/ImportManagerService.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxExporterOptions;
class IdxImporterOptions;
class Stream;
class TdxCustomDocumentModel;
class TdxCustomDocumentModelExporter;
class TdxDocumentModel;
class TdxDocumentModelImporter;
class TdxFileDialogFilterCollection;

class TdxImportFileFormat : public virtual IInterface {
public:
  virtual TdxRichEditDocumentFormat GetDocumentFormat() const = 0;
  // A new model-level importer, or null for a format without one.
  virtual std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxDocumentModel* ADocumentModel,
                                                                IdxImporterOptions* AOptions) = 0;
  // The format's document-level importer.
  virtual IntfPtr<IdxImporter> GetDocumentImporter() = 0;

  // GetImporter; one for an intermediate model (pasted content) updates the
  // fields as the paste option says.
  std::unique_ptr<TdxDocumentModelImporter> CreateImporter(TdxDocumentModel* ADocumentModel,
                                                           IdxImporterOptions* AOptions);
};

class TdxExportFileFormat : public virtual IInterface {
public:
  virtual TdxRichEditDocumentFormat GetDocumentFormat() const = 0;
  // A new model-level writer, or null for a format without one.
  virtual std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxDocumentModel* ADocumentModel, IdxExporterOptions* AOptions) = 0;
  // The format's document-level exporter.
  virtual IntfPtr<IdxExporter> GetDocumentExporter() = 0;

  // The format's writer saves the model into the stream, between the
  // model's before-export and after-export events; a format without a
  // writer writes nothing.
  void SaveContent(TdxDocumentModel* ADocumentModel, Stream& AStream, IdxExporterOptions* AOptions);
};

// The import side of a format that is its own document-level importer.
class TdxFormatImporter : public TdxImportFileFormat, public IdxImporter {
public:
  TdxRichEditDocumentFormat Format() final { return GetDocumentFormat(); }
  IntfPtr<IdxImporter> GetDocumentImporter() final { return IntfPtr<IdxImporter>(this); }
};

// The export side of a format that is its own document-level exporter.
class TdxFormatExporter : public TdxExportFileFormat, public IdxExporter {
public:
  TdxRichEditDocumentFormat Format() final { return GetDocumentFormat(); }
  IntfPtr<IdxExporter> GetDocumentExporter() final { return IntfPtr<IdxExporter>(this); }
};

// The one object of a format with both sides.
template <class TImportSide, class TExportSide>
class TdxFileFormat final : public InterfacedObject, public TImportSide, public TExportSide {};

// Filled while the program starts and emptied when it ends; in between only
// read, on the thread that owns the documents. The first registration also
// connects document models to the import and export managers. A format's
// entry holds its import side and its export side, one object or two.
class TdxImportFileFormats {
public:
  // Keeps the first import side of a format and drops any later one.
  static void RegisterFileFormat(IntfPtr<TdxImportFileFormat> AFileFormat);
  template <class T>
  static void RegisterFileFormat() {
    RegisterFileFormat(IntfPtr<TdxImportFileFormat>(new T));
  }
  static void UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat);
  // The format's reader for the model (CreateImporter); null for a format
  // not registered.
  static std::unique_ptr<TdxDocumentModelImporter> GetImporter(TdxRichEditDocumentFormat AFormat,
                                                               TdxDocumentModel* ADocumentModel,
                                                               IdxImporterOptions* AOptions);
  // The document-level importer of the format; null when it is not
  // registered.
  static IntfPtr<IdxImporter> GetDocumentImporter(TdxRichEditDocumentFormat AFormat);
  static bool IsFormatSupported(TdxRichEditDocumentFormat AFormat);
  // Hands every format's document importer to the manager, in registration
  // order.
  static void RegisterDocumentImportFormats(TdxDocumentImportManagerService* AImportManager);
};

class TdxExportFileFormats {
public:
  static void RegisterFileFormat(IntfPtr<TdxExportFileFormat> AFileFormat);
  template <class T>
  static void RegisterFileFormat() {
    RegisterFileFormat(IntfPtr<TdxExportFileFormat>(new T));
  }
  static void UnRegisterFileFormat(TdxRichEditDocumentFormat AFormat);
  static std::unique_ptr<TdxCustomDocumentModelExporter>
  GetExporter(TdxRichEditDocumentFormat AFormat, TdxDocumentModel* ADocumentModel,
              IdxExporterOptions* AOptions);
  static bool IsFormatSupported(TdxRichEditDocumentFormat AFormat);
  static void RegisterDocumentExportFormats(TdxDocumentExportManagerService* AExportManager);
  // The first extension of the format's filter without the dot ("txt"), or
  // empty when the format is not registered or its filter has none.
  static String GetFileExtension(TdxRichEditDocumentFormat AFormat);
};

// A reader and writer module registers its format object on both sides at
// once, and takes both away.
template <class T>
void RegisterFileFormat() {
  IntfPtr<T> format(new T);
  TdxImportFileFormats::RegisterFileFormat(format.Get());
  TdxExportFileFormats::RegisterFileFormat(format.Get());
}
void UnregisterFileFormat(TdxRichEditDocumentFormat AFormat);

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
