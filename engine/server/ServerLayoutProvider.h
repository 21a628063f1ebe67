// A document server's layout and layout events as the layout API asks for
// them: the server without a window and the editor control provide theirs
// through it.
#pragma once

#include "engine/layoutapi/DocumentLayoutApi.h"

namespace zendrel {

class TdxInnerRichEditDocumentServer;

class TdxServerLayoutProvider : public IdxRichEditDocumentLayoutProvider {
public:
  explicit TdxServerLayoutProvider(TdxInnerRichEditDocumentServer* AServer = nullptr)
      : FServer(AServer) {}

  IInterface* Document() override;
  TdxCalculationModeType LayoutCalculationMode() override;
  // The layout as formatted so far; none while layout is manual.
  TdxDocumentLayout* DocumentLayout() override { return ModelDocumentLayout(); }
  TdxDocumentLayout* ModelDocumentLayout() override;
  THandlerId AddDocumentLayoutInvalidatedHandler(TPageHandler AHandler) override;
  THandlerId AddPageFormattedHandler(TPageHandler AHandler) override;
  THandlerId AddDocumentFormattedHandler(TNotifyHandler AHandler) override;
  void RemoveDocumentLayoutInvalidatedHandler(THandlerId AId) override;
  void RemovePageFormattedHandler(THandlerId AId) override;
  void RemoveDocumentFormattedHandler(THandlerId AId) override;
  void PerformPageSecondaryFormatting(TdxPage* APage) override;
  bool IsDocumentUpdateOpen() override;
  void FormatToEnd() override;
  TdxBackgroundFormatter* LayoutWorker() override;

protected:
  // The server whose layout is provided.
  virtual TdxInnerRichEditDocumentServer* Server() { return FServer; }

private:
  TdxInnerRichEditDocumentServer* FServer;
};

} // namespace zendrel
