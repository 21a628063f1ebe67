// A document server without a window, for code that has none: tools, a
// document variable's value, the control's CreateDocumentServer. It owns one
// inner server and lives as long as references to it do. Document events
// carry a nil sender, deferred events are raised at once on the calling
// thread, layout is manual until asked, and the options have no scroll-bar
// groups.
#pragma once

#include <memory>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/base/DocumentFormat.h"
#include "engine/base/ServiceManager.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentContainer.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/ServerLayoutProvider.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxMailMergeOptions;
class Stream;
class TValue;
class TdxInternalRichEditDocumentServer;

// Hands out a window-less server; implemented by no class of the system, a
// host may offer it as a document variable's value.
class IdxInternalRichEditDocumentServerProvider : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{C2A43599-9805-4B3F-8BDE-878568AF1793}");
  virtual TdxInternalRichEditDocumentServer* GetInternalRichEditDocumentServer() = 0;
};

class TdxInternalRichEditDocumentServer : public InterfacedObject,
                                          public IdxRichEditDocumentContainer,
                                          public IdxInnerRichEditDocumentContainerOwner,
                                          public IdxRichEditDocumentServer,
                                          public IdxBatchUpdatable,
                                          public IdxServiceContainer {
public:
  // Over ADocumentModel (not owned) when given, else over a new empty
  // document of its own.
  TdxInternalRichEditDocumentServer(ConstructKey AKey, TdxDocumentModel* ADocumentModel = nullptr);
  TdxInternalRichEditDocumentServer(const TdxInternalRichEditDocumentServer&) = delete;
  TdxInternalRichEditDocumentServer& operator=(const TdxInternalRichEditDocumentServer&) = delete;
  ~TdxInternalRichEditDocumentServer() override;
  // Creates the inner server and initialises it.
  virtual void AfterConstruction();
  // A counted reference to a new server.
  static IntfPtr<TdxInternalRichEditDocumentServer>
  Create(TdxDocumentModel* ADocumentModel = nullptr);
  // A new server over ADocumentModel as a container: the caller's
  // reference owns it.
  static IntfPtr<IdxRichEditDocumentContainer>
  CreateContainer(TdxCustomDocumentModel* ADocumentModel);
  // The server a value holds: the object itself or an interface of it, or
  // what a provider interface hands out; nil otherwise (a string too).
  static TdxInternalRichEditDocumentServer*
  TryConvertInternalRichEditDocumentServer(const TValue& AValue);

  TdxInnerRichEditDocumentServer* InnerServer() const { return FInnerServer.get(); }
  TdxDocumentModel* DocumentModel() override;
  TdxRichEditControlOptionsBase* Options() const;
  TdxCalculationModeType LayoutCalculationMode() const;
  void SetLayoutCalculationMode(TdxCalculationModeType AValue);
  float DpiX() const;
  float DpiY() const;
  bool Modified() const;
  void SetModified(bool AValue);
  String Text() const;
  void SetText(const String& AValue);
  String RtfText() const;
  void SetRtfText(const String& AValue);
  String HtmlText() const;
  void SetHtmlText(const String& AValue);
  TdxRichEditDocumentUnit MeasurementUnit() const;
  void SetMeasurementUnit(TdxRichEditDocumentUnit AValue);
  TdxDocumentLayoutUnit LayoutUnit() const;
  void SetLayoutUnit(TdxDocumentLayoutUnit AValue);

  // ---- Documents ----
  // The inner server's answer; True without one.
  bool CreateNewDocument(bool ARaiseDocumentClosing = false);
  virtual void LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  virtual void LoadDocument(const String& AFileName);
  virtual void LoadDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  virtual void LoadDocumentTemplate(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  virtual void LoadDocumentTemplate(const String& AFileName);
  virtual void LoadDocumentTemplate(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  virtual void SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  virtual void SaveDocument(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  IntfPtr<IInterface> CreateMailMergeOptions();
  void MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat);
  void MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat);
  void MailMerge(IdxMailMergeOptions* AOptions, const String& AFileName,
                 TdxRichEditDocumentFormat AFormat);
  void MailMerge(IdxMailMergeOptions* AOptions, Stream& AStream, TdxRichEditDocumentFormat AFormat);
  void MailMerge(IdxMailMergeOptions* AOptions, TdxDocumentModel* ATargetModel);

  // ---- IdxBatchUpdatable ----
  bool IsUpdateLocked() override;
  TdxBatchUpdateHelper* BatchUpdateHelper() override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void CancelUpdate() override;

  // ---- IdxServiceContainer ----
  using IdxServiceProvider::GetService;
  IntfPtr<IInterface> GetService(const Guid& AServiceType) override;
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance) override;
  void AddService(const Guid& AServiceType, IInterface* AServiceInstance, bool APromote) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback) override;
  void AddService(const Guid& AServiceType, IdxServiceCreatorCallback* ACallback,
                  bool APromote) override;
  void RemoveService(const Guid& AServiceType) override;
  void RemoveService(const Guid& AServiceType, bool APromote) override;

  // ---- IdxRichEditDocumentContainer ----
  IInterface* Document() override;

  // ---- IdxInnerRichEditDocumentContainerOwner ----
  IntfPtr<IdxRichEditDocumentContainer>
  CreateDocumentContainer(TdxCustomDocumentModel* ADocumentModel) override;

protected:
  virtual std::unique_ptr<TdxInnerRichEditDocumentServer>
  CreateInnerServer(TdxDocumentModel* ADocumentModel);
  virtual void BeginInitialize();
  virtual void EndInitialize();
  virtual std::unique_ptr<TdxRichEditControlOptionsBase>
  CreateOptions(TdxInnerRichEditDocumentServer* AServer);

private:
  // What the inner server asks of its owner. A part of its own, so that
  // the inner server's reference to its owner does not keep this object
  // alive.
  // It also gives the layout API the server's layout and its events.
  class TOwner : public NonCountedObject,
                 public IdxDocumentServerOwner,
                 public TdxServerLayoutProvider {
  public:
    explicit TOwner(TdxInternalRichEditDocumentServer* AServer) : FServer(AServer) {}
    void* GetControl() override { return nullptr; }
    std::unique_ptr<TdxMeasurementAndDrawingStrategy>
    CreateMeasurementAndDrawingStrategy(TdxDocumentModel* ADocumentModel) override;
    std::unique_ptr<TdxRichEditControlOptionsBase>
    CreateOptions(TdxInnerRichEditDocumentServer* AServer) override {
      return FServer->CreateOptions(AServer);
    }
    void RaiseDeferredEvents(const TdxDocumentModelChangeActions& AChangeActions) override;

  protected:
    TdxInnerRichEditDocumentServer* Server() override { return FServer->InnerServer(); }

  private:
    TdxInternalRichEditDocumentServer* FServer;
  };

  TdxDocumentModel* FInitialModel;
  TOwner FOwnerPart{this};
  std::unique_ptr<TdxInnerRichEditDocumentServer> FInnerServer;
};

} // namespace zendrel
