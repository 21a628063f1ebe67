#include "engine/server/DocumentServerLayoutService.h"

#include <algorithm>

#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutService.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/server/BrickDocumentPrinter.h"
#include "engine/server/DocumentServer.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxDocumentServerLayoutService::TdxDocumentServerLayoutService(
    TdxInnerRichEditDocumentServer* AServer)
    : FServer(AServer), FDocumentModel(AServer->GetDocumentModel()) {
  FDocumentModel->BeforeEndDocumentUpdate().Add(
      this, &TdxDocumentServerLayoutService::OnBeforeEndDocumentUpdate);
}

TdxDocumentServerLayoutService::~TdxDocumentServerLayoutService() {
  Unsubscribe();
  FCachedLayout.reset();
  FMeasurerProvider = nullptr;
  FMeasurer.reset();
}

void TdxDocumentServerLayoutService::Unsubscribe() {
  if (FDocumentModel)
    FDocumentModel->BeforeEndDocumentUpdate().Remove(
        this, &TdxDocumentServerLayoutService::OnBeforeEndDocumentUpdate);
  FDocumentModel = nullptr;
}

void TdxDocumentServerLayoutService::OnBeforeEndDocumentUpdate(
    void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
  const TdxDocumentModelChangeActions actions = AArgs.DeferredChanges()->ChangeActions();
  if (actions.Contains(TdxDocumentModelChangeAction::ResetPrimaryLayout) ||
      actions.Contains(TdxDocumentModelChangeAction::ResetAllPrimaryLayout) ||
      actions.Contains(TdxDocumentModelChangeAction::ResetSecondaryLayout) ||
      actions.Contains(TdxDocumentModelChangeAction::ResetFinalFormatting))
    FCachedLayout.reset();
}

TdxDocumentLayout* TdxDocumentServerLayoutService::CalculateDocumentLayout() {
  if (FCachedLayout)
    return FCachedLayout.get();
  TdxDocumentModel* model = FServer->GetDocumentModel();
  // The print layout drops the paragraphs' cached boxes: the server's own
  // worker must not read them meanwhile.
  TdxBackgroundFormatter* formatter = FServer->BackgroundFormatter();
  if (formatter)
    formatter->BeginDocumentUpdate();
  ScopeClose end([model, formatter] {
    model->ResetParagraphs();
    if (formatter)
      formatter->EndDocumentUpdate();
  });
  model->ResetParagraphs();
  TdxBrickDocumentPrinter printer(model);
  printer.Format();
  // The layout reads the measurer through the provider: the old pair goes
  // only once the new layout replaced the old one.
  std::unique_ptr<TdxBoxMeasurer> measurer = printer.TakeMeasurer();
  IntfPtr<TdxExplicitBoxMeasurerProvider> provider = printer.TakeMeasurerProvider();
  FCachedLayout = printer.TakeDocumentLayout();
  FMeasurerProvider = std::move(provider);
  FMeasurer = std::move(measurer);
  return FCachedLayout.get();
}

int32_t TdxDocumentServerLayoutService::GetPageOrdinal(TdxDocumentLayout* ALayout,
                                                       TdxCustomPieceTable* APieceTable,
                                                       int32_t ALogPosition) {
  return GetLayoutPageOrdinal(ALayout, APieceTable, ALogPosition);
}

String TdxDocumentServerLayoutService::GetLayoutDependentText(TdxDocumentLayout* ALayout,
                                                              TdxCustomPieceTable* APieceTable,
                                                              int32_t ARunIndex) {
  return GetLayoutDependentRunText(ALayout, APieceTable, ARunIndex);
}

void TdxDocumentServerLayoutService::ResetLayout() {
  FCachedLayout.reset();
}

IntfPtr<IdxDocumentLayoutService>
TdxDocumentServerLayoutService::CreateService(TdxDocumentModel* ADocumentModel) {
  auto server = std::make_unique<TdxInnerRichEditDocumentServer>(FServer->Owner(), ADocumentModel);
  server->BeginInitialize();
  server->EndInitialize();
  FExtraServers.push_back(std::move(server));
  return ADocumentModel->GetService<IdxDocumentLayoutService>();
}

void TdxDocumentServerLayoutService::RemoveService(TdxDocumentModel* ADocumentModel) {
  IntfPtr<IdxDocumentLayoutService> service =
      ADocumentModel->GetService<IdxDocumentLayoutService>();
  if (auto own = dynamic_cast<TdxDocumentServerLayoutService*>(service.Get()))
    own->Unsubscribe();
  ADocumentModel->RemoveService(IdxDocumentLayoutService::IID);
  std::erase_if(FExtraServers, [ADocumentModel](const auto& AServer) {
    return AServer->GetDocumentModel() == ADocumentModel;
  });
}

} // namespace zendrel
