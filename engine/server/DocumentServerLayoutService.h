// The layout service every document server registers in its model: a whole
// print layout of the document, made once until a layout-resetting change.
#pragma once

#include <memory>
#include <vector>

#include "engine/model/DocumentModelServices.h"

namespace zendrel {

class TdxBoxMeasurer;
class TdxDocumentLayout;
class TdxDocumentUpdateCompleteEventArgs;
class TdxExplicitBoxMeasurerProvider;
class TdxInnerRichEditDocumentServer;

class TdxDocumentServerLayoutService : public InterfacedObject, public IdxDocumentLayoutService {
public:
  explicit TdxDocumentServerLayoutService(TdxInnerRichEditDocumentServer* AServer);
  ~TdxDocumentServerLayoutService() override;

  TdxInnerRichEditDocumentServer* Server() const { return FServer; }
  TdxDocumentLayout* CalculateDocumentLayout() override;
  int32_t GetPageOrdinal(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                         int32_t ALogPosition) override;
  String GetLayoutDependentText(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                                int32_t ARunIndex) override;
  void ResetLayout() override;
  // A server of the same owner over the model, kept until RemoveService.
  IntfPtr<IdxDocumentLayoutService> CreateService(TdxDocumentModel* ADocumentModel) override;
  void RemoveService(TdxDocumentModel* ADocumentModel);
  // Stops following the server's model.
  void Unsubscribe();

private:
  void OnBeforeEndDocumentUpdate(void* ASender, TdxDocumentUpdateCompleteEventArgs& AArgs);

  TdxInnerRichEditDocumentServer* FServer;
  TdxDocumentModel* FDocumentModel;
  std::unique_ptr<TdxBoxMeasurer> FMeasurer;
  IntfPtr<TdxExplicitBoxMeasurerProvider> FMeasurerProvider;
  std::unique_ptr<TdxDocumentLayout> FCachedLayout;
  // The servers made for other models.
  std::vector<std::unique_ptr<TdxInnerRichEditDocumentServer>> FExtraServers;
};

} // namespace zendrel
