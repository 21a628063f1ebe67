// The operations only the full document model supplies (import and export
// helpers and services, spell checking, format detection), answered for test
// models of the lower levels.
#pragma once

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelBase.h"

namespace zendrel {

template <class TBase>
class TFullModelStubs : public TBase {
public:
  using TBase::TBase;

  std::unique_ptr<TdxDocumentImportHelper> CreateDocumentImportHelper() override {
    RaiseNotImplemented();
  }
  std::unique_ptr<TdxDocumentExportHelper>
  CreateDocumentExportHelper(TdxRichEditDocumentFormat) override {
    RaiseNotImplemented();
  }
  std::unique_ptr<TdxRichEditSpellCheckerManager>
  CreateEmptySpellCheckerManager(TdxCustomPieceTable*) override {
    RaiseNotImplemented();
  }
  IdxDocumentImportManagerService* GetImportManagerService() override { return nullptr; }
  IdxDocumentExportManagerService* GetExportManagerService() override { return nullptr; }
  TdxHistoryItem* AddHistoryItem(std::unique_ptr<TdxHistoryItem> AItem) override {
    return this->History()->Add(std::move(AItem));
  }
  TdxRichEditDocumentFormat AutodetectDocumentFormat(const String&, bool) override {
    return TdxRichEditDocumentFormat::Undefined;
  }
};

} // namespace zendrel
