// The services a full model registers for itself when it is created, beside
// the URI streams and providers: import and export managers, mail-merge and
// field data, the field calculator and hyphenation. The model registers each
// through its service registry, where the first registration of an
// identifier wins, so a host or a source model may register its own first.
// The registry keeps them alive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/DocumentFormat.h"
#include "engine/base/ServiceManager.h"
#include "engine/model/DocumentHelpers.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"
#include "platform/core/Variant.h"

namespace zendrel {

class TdxCalculateFieldResult;
class TdxCustomPieceTable;
class TdxDocumentLayout;
class TdxDocumentModel;
class TdxField;
class TdxFieldUpdateOnLoadOptions;
class TdxMailMergeProperties;
class TdxPieceTable;
class TdxRichEditDataControllerAdapterBase;
enum class TdxMailMergeDataMode : uint8_t;
enum class TdxUpdateFieldOperationType : uint8_t;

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

// Finds the importers of the picture formats, as above.
class IdxPictureFormatsManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{8E4C2B17-6D93-4F0A-B5C1-3A7E9D20F6B4}");
};

// Values of merge fields, from the mail-merge data source.
class IdxFieldDataService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{0983EB67-0CB6-4C11-97B9-6D00EA737BDF}");
  // Whether a data source with columns is attached.
  virtual bool BoundMode() = 0;
  // The value of a merge field in the current record: "<<name>>" in data
  // mode None, Null for an unknown column. Raises the internal error when
  // not bound.
  virtual TValue GetFieldValue(TdxMailMergeProperties* AMailMergeProperties,
                               const String& AFieldName, bool AMapFieldName,
                               TdxMailMergeDataMode AOptions, TdxPieceTable* APieceTable,
                               TdxField* AField) = 0;
};
class IdxMailMergeOptions;
// What a merge run walks: a cursor of its own over the records.
class IdxMailMergeDataService : public virtual IdxFieldDataService {
public:
  static constexpr Guid IID = Guid::Parse("{0C81F9FF-E3E8-46FE-9007-74FFB90451B7}");
  virtual int32_t ActiveRecord() = 0;
  virtual int32_t RecordCount() = 0;
  virtual bool MoveFirstRecord() = 0;
  virtual bool MoveNextRecord() = 0;
  // A new service with its own cursor on the run's first record, or nil when
  // the run's data is not ready or has no record.
  virtual IntfPtr<IdxMailMergeDataService> StartMailMerge(IdxMailMergeOptions* AOptions) = 0;
  // Frees the cursor of a service StartMailMerge returned.
  virtual void EndMailMerge(IdxMailMergeDataService* AFieldDataService) = 0;
};
class TdxMailMergeDataService : public InterfacedObject, public IdxMailMergeDataService {
public:
  // Over the model's data controller (not owned).
  explicit TdxMailMergeDataService(TdxRichEditDataControllerAdapterBase* ADataController);
  ~TdxMailMergeDataService() override;
  TdxRichEditDataControllerAdapterBase* DataController() const { return FDataController; }

  bool BoundMode() override;
  TValue GetFieldValue(TdxMailMergeProperties* AMailMergeProperties, const String& AFieldName,
                       bool AMapFieldName, TdxMailMergeDataMode AOptions,
                       TdxPieceTable* APieceTable, TdxField* AField) override;
  int32_t ActiveRecord() override;
  int32_t RecordCount() override;
  bool MoveFirstRecord() override;
  bool MoveNextRecord() override;
  IntfPtr<IdxMailMergeDataService> StartMailMerge(IdxMailMergeOptions* AOptions) override;
  void EndMailMerge(IdxMailMergeDataService* AFieldDataService) override;

protected:
  virtual IntfPtr<IdxMailMergeDataService> CreateMailMergeDataService(
      std::unique_ptr<TdxRichEditDataControllerAdapterBase>&& ADataController);
  virtual std::unique_ptr<TdxRichEditDataControllerAdapterBase> CreateDataController();
  // The column of the field map entry for the name; -1 without one.
  virtual int32_t GetMappedColumnIndex(TdxMailMergeProperties* AMailMergeProperties,
                                       const String& AFieldName, bool AMapFieldName);

private:
  void DestroyDataController();

  TdxRichEditDataControllerAdapterBase* FDataController;
  // The cursor of a run, freed by EndMailMerge.
  std::unique_ptr<TdxRichEditDataControllerAdapterBase> FOwnedDataController;
};

// Computes field results; the field calculator is the one implementation.
class IdxFieldCalculatorService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{E3970474-C4A8-404F-8601-B9194C573D4C}");

  // The new result of AField; nil when the field keeps its result.
  virtual std::unique_ptr<TdxCalculateFieldResult>
  CalculateField(TdxPieceTable* APieceTable, TdxField* AField,
                 TdxMailMergeDataMode AMailMergeDataMode,
                 TdxUpdateFieldOperationType AUpdateType) = 0;
  // Lets a field that needs the whole document look at it before any
  // field of the update is calculated.
  virtual void PrepareField(TdxPieceTable* APieceTable, TdxField* AField,
                            TdxUpdateFieldOperationType AUpdateType) = 0;
  // Around the update of all fields at the end of a load.
  virtual void BeginUpdateFieldsOnLoad(TdxFieldUpdateOnLoadOptions* AOptions) = 0;
  virtual void EndUpdateFieldsOnLoad() = 0;
};

// The current date and time a DATE field shows; the clock when none is
// registered.
class IdxDateTimeService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{B5D0F2A6-4C1E-4E8B-9D7A-2F6C3E1A8B40}");
  // Classic date-time days.
  virtual double GetCurrentDateTime() = 0;
};

// Lays the document out for the fields that show page numbers. A control
// registers its own; a model without one gets the one the layout registers.
class IdxDocumentLayoutService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{4E7C2B91-8A3D-4F5B-B6E1-0C9D7A2F3E58}");
  // The layout of the whole document, made at most once per field update.
  virtual TdxDocumentLayout* CalculateDocumentLayout() = 0;
  // The number printed on the page that holds ALogPosition of APieceTable
  // in that layout; -1 when no laid-out page holds it. (The fields cannot
  // reach the layout's position types themselves.)
  virtual int32_t GetPageOrdinal(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                                 int32_t ALogPosition) = 0;
  // The text that layout shows for the layout-dependent run ARunIndex of
  // APieceTable (a page number or the page count of a header or footer)
  // on the first laid-out page that shows it; when none does, the text the
  // first page would give it; empty without pages.
  virtual String GetLayoutDependentText(TdxDocumentLayout* ALayout,
                                        TdxCustomPieceTable* APieceTable, int32_t ARunIndex) = 0;
  // Forgets the layout: the next request lays the document out again.
  virtual void ResetLayout() = 0;
  // A service of the same kind for another model.
  virtual IntfPtr<IdxDocumentLayoutService> CreateService(TdxDocumentModel* ADocumentModel) = 0;
};

// Creates the layout service of a model that has none; the layout installs
// it, so that a model without a control can still show page numbers.
using TdxDocumentLayoutServiceFactory = IntfPtr<IdxDocumentLayoutService> (*)(TdxDocumentModel*);
void SetDocumentLayoutServiceFactory(TdxDocumentLayoutServiceFactory AFactory);
TdxDocumentLayoutServiceFactory DocumentLayoutServiceFactory();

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
