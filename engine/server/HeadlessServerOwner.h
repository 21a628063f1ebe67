// The owner of a document server without a window, for tools and tests:
// server options, a measuring strategy that paints nothing, and deferred
// events raised at once on the calling thread.
#pragma once

#include <memory>

#include "engine/server/DocumentServer.h"

namespace zendrel {

class TdxHeadlessServerOwner : public NonCountedObject, public IdxDocumentServerOwner {
public:
  TdxHeadlessServerOwner() = default;
  TdxHeadlessServerOwner(const TdxHeadlessServerOwner&) = delete;
  TdxHeadlessServerOwner& operator=(const TdxHeadlessServerOwner&) = delete;
  ~TdxHeadlessServerOwner() override;

  // The server the deferred events go to; set by CreateServer.
  TdxInnerRichEditDocumentServer* Server() const { return FServer; }
  void SetServer(TdxInnerRichEditDocumentServer* AServer) { FServer = AServer; }
  // A server of this owner, initialised (optionally over an existing model).
  std::unique_ptr<TdxInnerRichEditDocumentServer>
  CreateServer(TdxDocumentModel* AExistingModel = nullptr);

  void* GetControl() override { return this; }
  std::unique_ptr<TdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) override;
  std::unique_ptr<TdxRichEditControlOptionsBase>
  CreateOptions(TdxInnerRichEditDocumentServer* AServer) override;
  void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override;

private:
  TdxInnerRichEditDocumentServer* FServer = nullptr;
};

} // namespace zendrel
