// The services a full model registers for itself when it is created, beside
// the URI streams and providers: import and export managers, mail-merge and
// field data, the field calculator and hyphenation. The model registers each
// through its service registry, where the first registration of an
// identifier wins, so a host or a source model may register its own first.
// The registry keeps them alive.
#pragma once

#include "engine/base/ServiceManager.h"
#include "platform/Interface.h"

namespace zendrel {

class TdxRichEditDataControllerAdapterBase;

// Finds the importers of the document formats.
class IdxDocumentImportManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{CD268C17-509C-452E-BD5E-D5C65D1732A1}");
};
class TdxDocumentImportManagerService : public InterfacedObject,
                                        public IdxDocumentImportManagerService {};

// Finds the exporters of the document formats.
class IdxDocumentExportManagerService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{BE70EF9E-27A1-4248-91AE-DDA497E28491}");
};
class TdxDocumentExportManagerService : public InterfacedObject,
                                        public IdxDocumentExportManagerService {};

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
};
class TdxFieldCalculatorService : public InterfacedObject, public IdxFieldCalculatorService {};

// Where words may be broken at a line end.
class IdxHyphenator : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{7DC61B47-FFA7-4602-996C-F8D5482D60BD}");
};
// Breaks no word.
class TdxEmptyHyphenator : public InterfacedObject, public IdxHyphenator {};

class IdxHyphenationService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{1AFDAC88-9C4F-4E58-B368-6BFF9A777382}");
};
class TdxHyphenationService : public InterfacedObject, public IdxHyphenationService {
public:
  explicit TdxHyphenationService(IdxHyphenator* AHyphenator) : FHyphenator(AHyphenator) {}
  IdxHyphenator* Hyphenator() const { return FHyphenator.Get(); }

private:
  IntfPtr<IdxHyphenator> FHyphenator;
};

} // namespace zendrel
