#include "engine/server/HeadlessServerOwner.h"

#include "engine/model/DocumentModel.h"
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"
#include "engine/server/ServerOptions.h"
#include "platform/Graphics.h"

namespace zendrel {

TdxHeadlessServerOwner::~TdxHeadlessServerOwner() = default;

std::unique_ptr<TdxInnerRichEditDocumentServer>
TdxHeadlessServerOwner::CreateServer(TdxDocumentModel* AExistingModel) {
  auto server = AExistingModel
                    ? std::make_unique<TdxInnerRichEditDocumentServer>(this, AExistingModel)
                    : std::make_unique<TdxInnerRichEditDocumentServer>(this);
  FServer = server.get();
  server->BeginInitialize();
  server->EndInitialize();
  return server;
}

std::unique_ptr<TdxMeasurementAndDrawingStrategy>
TdxHeadlessServerOwner::CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) {
  return std::make_unique<TdxServerGdiMeasurementAndDrawingStrategy>(ADocumentModel);
}

std::unique_ptr<TdxRichEditControlOptionsBase>
TdxHeadlessServerOwner::CreateOptions(TdxInnerRichEditDocumentServer* AServer) {
  return Construct<TdxRichEditDocumentServerOptions>(AServer);
}

void TdxHeadlessServerOwner::RaiseDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  if (FServer)
    FServer->RaiseDeferredEventsCore(AChangeActions);
}

} // namespace zendrel
