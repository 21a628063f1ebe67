/*
 * Wraps one inner document server in a reference-counted object and forwards document, batch
 * update and service calls to it. Construction has two stages: the constructor stores the model,
 * then AfterConstruction builds the inner server and runs its initialisation pair. Calls go down
 * to the inner server, and its questions about options, measuring and deferred events come back
 * through FOwnerPart. FInnerServer is null until the second stage has stored it, so many of the
 * forwarders test it and answer with a neutral value or do nothing. It is assigned once and kept
 * until destruction.
 */
#include "engine/server/InternalDocumentServer.h"

#include "engine/fields/DocumentServerValue.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/painting/GdiMeasurementAndDrawingStrategy.h"
#include "engine/server/ServerOptions.h"
#include "platform/core/Variant.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

namespace {

// Nil when the value leads to no server, or to one that has no inner server yet. The model is
// borrowed: no reference to the server is taken here, so the pointer is good only while something
// else keeps that server alive.
TdxDocumentModel* ServedModel(const TValue& AValue) {
  TdxInternalRichEditDocumentServer* server =
      TdxInternalRichEditDocumentServer::TryConvertInternalRichEditDocumentServer(AValue);
  return server ? server->DocumentModel() : nullptr;
}

} // namespace

// The model is merely remembered here. The inner server has to wait for AfterConstruction, because
// CreateInnerServer is virtual and a call from a constructor would not reach a derived class's
// override.
TdxInternalRichEditDocumentServer::TdxInternalRichEditDocumentServer(
    ConstructKey, TdxDocumentModel* ADocumentModel)
    : FInitialModel(ADocumentModel) {
  // A document variable may name a server from now on.
  SetDocumentServerValueConverter(&ServedModel);
}

// Members go in reverse order of declaration, so FInnerServer is destroyed before FOwnerPart,
// whose address it was given. Keep that order of declaration in the class.
TdxInternalRichEditDocumentServer::~TdxInternalRichEditDocumentServer() = default;

// While CreateInnerServer runs, FInnerServer is still null. A question that comes back through the
// owner part at that time must not count on InnerServer() or DocumentModel().
void TdxInternalRichEditDocumentServer::AfterConstruction() {
  FInnerServer = CreateInnerServer(FInitialModel);
  BeginInitialize();
  EndInitialize();
}

// The temporary unique owner gives up the object through release() before the counted reference
// takes it, so the two do not both try to destroy it.
IntfPtr<TdxInternalRichEditDocumentServer>
TdxInternalRichEditDocumentServer::Create(TdxDocumentModel* ADocumentModel) {
  return IntfPtr<TdxInternalRichEditDocumentServer>(
      Construct<TdxInternalRichEditDocumentServer>(ADocumentModel).release());
}

TdxInternalRichEditDocumentServer*
TdxInternalRichEditDocumentServer::TryConvertInternalRichEditDocumentServer(const TValue& AValue) {
  // The kind is tested before the value is read as an interface, so a string or a number ends here
  // with nil.
  if (AValue.Kind() != TValue::TKind::Interface)
    return nullptr;
  IInterface* object = AValue.AsInterface();
  // The direct cast comes before the provider query: an object that is itself a server is returned
  // as it is, even if it also implements the provider interface.
  if (auto* server = dynamic_cast<TdxInternalRichEditDocumentServer*>(object))
    return server;
  // The provider's answer is passed on unchecked, so it may be nil, and it is a plain pointer
  // without a reference of its own.
  if (auto* provider = Supports<IdxInternalRichEditDocumentServerProvider>(object))
    return provider->GetInternalRichEditDocumentServer();
  return nullptr;
}

std::unique_ptr<TdxInnerRichEditDocumentServer>
TdxInternalRichEditDocumentServer::CreateInnerServer(TdxDocumentModel* ADocumentModel) {
  // Without a model the other constructor is used and the inner server works on a document of its
  // own. Both forms get the address of the owner part, which is already constructed when
  // AfterConstruction calls this.
  return ADocumentModel
             ? std::make_unique<TdxInnerRichEditDocumentServer>(&FOwnerPart, ADocumentModel)
             : std::make_unique<TdxInnerRichEditDocumentServer>(&FOwnerPart);
}

// Opens the pair that EndInitialize closes. An override should call this version too, or the inner
// server would see an end without a beginning.
void TdxInternalRichEditDocumentServer::BeginInitialize() {
  if (FInnerServer)
    FInnerServer->BeginInitialize();
}

void TdxInternalRichEditDocumentServer::EndInitialize() {
  if (FInnerServer)
    FInnerServer->EndInitialize();
}

// Reached through the owner part, which forwards the inner server's request. Being virtual, it
// lets a derived server supply other options; AServer is the inner server they are created for,
// and ownership passes to the caller.
std::unique_ptr<TdxRichEditControlOptionsBase>
TdxInternalRichEditDocumentServer::CreateOptions(TdxInnerRichEditDocumentServer* AServer) {
  return Construct<TdxRichEditDocumentServerOptions>(AServer);
}

std::unique_ptr<TdxMeasurementAndDrawingStrategy>
TdxInternalRichEditDocumentServer::TOwner::CreateMeasurementAndDrawingStrategy(
    TdxDocumentModel* ADocumentModel) {
  // Each call makes a new strategy for the given model, and the caller owns it.
  return std::make_unique<TdxServerGdiMeasurementAndDrawingStrategy>(ADocumentModel);
}

void TdxInternalRichEditDocumentServer::TOwner::RaiseDeferredEvents(
    const TdxDocumentModelChangeActions& AChangeActions) {
  // The round trip ends here: the inner server asks its owner, and the owner calls the inner
  // server's core method directly. Events that come before FInnerServer has been stored are
  // dropped.
  if (FServer->FInnerServer)
    FServer->FInnerServer->RaiseDeferredEventsCore(AChangeActions);
}

// The instance form needs nothing from this server, so the new container is independent of it and
// may outlive it.
IntfPtr<IdxRichEditDocumentContainer>
TdxInternalRichEditDocumentServer::CreateDocumentContainer(TdxCustomDocumentModel* ADocumentModel) {
  return CreateContainer(ADocumentModel);
}

IntfPtr<IdxRichEditDocumentContainer>
TdxInternalRichEditDocumentServer::CreateContainer(TdxCustomDocumentModel* ADocumentModel) {
  // A counted server of its own over the model, so that the reference the
  // caller gets owns what it refers to.
  IntfPtr<TdxInternalRichEditDocumentServer> container =
      Create(dynamic_cast<TdxDocumentModel*>(ADocumentModel));
  // The returned pointer takes its reference before the local one is released at the end of the
  // scope. The count goes from 1 to 2 and back to 1, so the new server survives the return.
  return IntfPtr<IdxRichEditDocumentContainer>(container.Get());
}

// ---- Properties ------------------------------------------------------------------

TdxDocumentModel* TdxInternalRichEditDocumentServer::DocumentModel() {
  // Borrowed from the inner server. ServedModel passes a null from here on to its own caller.
  return FInnerServer ? FInnerServer->GetDocumentModel() : nullptr;
}

// The options belong to the inner server, so a caller must not keep the pointer beyond this
// object's life.
TdxRichEditControlOptionsBase* TdxInternalRichEditDocumentServer::Options() const {
  return FInnerServer ? FInnerServer->Options() : nullptr;
}

TdxCalculationModeType TdxInternalRichEditDocumentServer::LayoutCalculationMode() const {
  return FInnerServer->LayoutCalculationMode();
}

void TdxInternalRichEditDocumentServer::SetLayoutCalculationMode(TdxCalculationModeType AValue) {
  FInnerServer->SetLayoutCalculationMode(AValue);
}

// Zero stands for no inner server, so test the result before dividing by it.
float TdxInternalRichEditDocumentServer::DpiX() const {
  return FInnerServer ? FInnerServer->DpiX() : 0;
}

float TdxInternalRichEditDocumentServer::DpiY() const {
  return FInnerServer ? FInnerServer->DpiY() : 0;
}

bool TdxInternalRichEditDocumentServer::Modified() const {
  return FInnerServer && FInnerServer->Modified();
}

// Without an inner server the value is dropped, and Modified goes on answering False.
void TdxInternalRichEditDocumentServer::SetModified(bool AValue) {
  if (FInnerServer)
    FInnerServer->SetModified(AValue);
}

// An empty result can mean an empty document or no inner server; InnerServer() tells the two
// apart.
String TdxInternalRichEditDocumentServer::Text() const {
  return FInnerServer ? FInnerServer->Text() : String();
}

void TdxInternalRichEditDocumentServer::SetText(const String& AValue) {
  if (FInnerServer)
    FInnerServer->SetText(AValue);
}

// Without an inner server this is a plain empty string, which holds no RTF markup at all.
String TdxInternalRichEditDocumentServer::RtfText() const {
  return FInnerServer ? FInnerServer->RtfText() : String();
}

void TdxInternalRichEditDocumentServer::SetRtfText(const String& AValue) {
  if (FInnerServer)
    FInnerServer->SetRtfText(AValue);
}

String TdxInternalRichEditDocumentServer::HtmlText() const {
  return FInnerServer ? FInnerServer->HtmlText() : String();
}

void TdxInternalRichEditDocumentServer::SetHtmlText(const String& AValue) {
  if (FInnerServer)
    FInnerServer->SetHtmlText(AValue);
}

// The Document unit is the fallback answer. A unit set while there is no inner server is not
// remembered, so this would still report Document afterwards.
TdxRichEditDocumentUnit TdxInternalRichEditDocumentServer::MeasurementUnit() const {
  return FInnerServer ? FInnerServer->MeasurementUnit() : TdxRichEditDocumentUnit::Document;
}

void TdxInternalRichEditDocumentServer::SetMeasurementUnit(TdxRichEditDocumentUnit AValue) {
  if (FInnerServer)
    FInnerServer->SetMeasurementUnit(AValue);
}

// Same fallback rule as for the measurement unit, but a separate setting: changing one does not
// touch the other here.
TdxDocumentLayoutUnit TdxInternalRichEditDocumentServer::LayoutUnit() const {
  return FInnerServer ? FInnerServer->LayoutUnit() : TdxDocumentLayoutUnit::Document;
}

void TdxInternalRichEditDocumentServer::SetLayoutUnit(TdxDocumentLayoutUnit AValue) {
  if (FInnerServer)
    FInnerServer->SetLayoutUnit(AValue);
}

// ---- Documents ---------------------------------------------------------------------

bool TdxInternalRichEditDocumentServer::CreateNewDocument(bool ARaiseDocumentClosing) {
  // True therefore does not prove that a new document exists, just that no inner server refused
  // it.
  return !FInnerServer || FInnerServer->CreateNewDocument(ARaiseDocumentClosing);
}

// Without an inner server the stream is left unread at its position and no error is raised.
void TdxInternalRichEditDocumentServer::LoadDocument(Stream& AStream,
                                                     TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->LoadDocument(AStream, AFormat);
}

// No format is passed on, so choosing one is left to the inner server; use the next overload to
// state it.
void TdxInternalRichEditDocumentServer::LoadDocument(const String& AFileName) {
  if (FInnerServer)
    FInnerServer->LoadDocument(AFileName);
}

void TdxInternalRichEditDocumentServer::LoadDocument(const String& AFileName,
                                                     TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->LoadDocument(AFileName, AFormat);
}

// The template forms mirror the three loading forms but call the inner server's template methods,
// so a change to one group does not carry over to the other.
void TdxInternalRichEditDocumentServer::LoadDocumentTemplate(Stream& AStream,
                                                             TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->LoadDocumentTemplate(AStream, AFormat);
}

void TdxInternalRichEditDocumentServer::LoadDocumentTemplate(const String& AFileName) {
  if (FInnerServer)
    FInnerServer->LoadDocumentTemplate(AFileName);
}

void TdxInternalRichEditDocumentServer::LoadDocumentTemplate(const String& AFileName,
                                                             TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->LoadDocumentTemplate(AFileName, AFormat);
}

// Without an inner server nothing is written and the caller gets no sign of it.
void TdxInternalRichEditDocumentServer::SaveDocument(Stream& AStream,
                                                     TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->SaveDocument(AStream, AFormat);
}

void TdxInternalRichEditDocumentServer::SaveDocument(const String& AFileName,
                                                     TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->SaveDocument(AFileName, AFormat);
}

// A plain pointer without a counted reference; a caller that keeps it must take its own.
IInterface* TdxInternalRichEditDocumentServer::Document() {
  return FInnerServer ? FInnerServer->NativeDocument() : nullptr;
}

// Unlike Document, this hands out a counted reference, so the caller shares in owning the options.
// It is empty without an inner server.
IntfPtr<IInterface> TdxInternalRichEditDocumentServer::CreateMailMergeOptions() {
  return FInnerServer ? FInnerServer->CreateMailMergeOptions() : nullptr;
}

// The forms without AOptions leave the choice of merge options to the inner server.
void TdxInternalRichEditDocumentServer::MailMerge(const String& AFileName,
                                                  TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->MailMerge(AFileName, AFormat);
}

void TdxInternalRichEditDocumentServer::MailMerge(Stream& AStream,
                                                  TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->MailMerge(AStream, AFormat);
}

void TdxInternalRichEditDocumentServer::MailMerge(IdxMailMergeOptions* AOptions,
                                                  const String& AFileName,
                                                  TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->MailMerge(AOptions, AFileName, AFormat);
}

void TdxInternalRichEditDocumentServer::MailMerge(IdxMailMergeOptions* AOptions, Stream& AStream,
                                                  TdxRichEditDocumentFormat AFormat) {
  if (FInnerServer)
    FInnerServer->MailMerge(AOptions, AStream, AFormat);
}

// This form merges into a model instead of a file or a stream, so it has no format, and it goes to
// MailMergeCore rather than MailMerge.
void TdxInternalRichEditDocumentServer::MailMerge(IdxMailMergeOptions* AOptions,
                                                  TdxDocumentModel* ATargetModel) {
  if (FInnerServer)
    FInnerServer->MailMergeCore(AOptions, ATargetModel);
}

// ---- Batch updates -------------------------------------------------------------------

bool TdxInternalRichEditDocumentServer::IsUpdateLocked() {
  return FInnerServer && FInnerServer->IsUpdateLocked();
}

TdxBatchUpdateHelper* TdxInternalRichEditDocumentServer::BatchUpdateHelper() {
  return FInnerServer->BatchUpdateHelper();
}

// Pair it with EndUpdate or CancelUpdate. As the inner server is not replaced once stored, both
// halves of a pair reach the same object.
void TdxInternalRichEditDocumentServer::BeginUpdate() {
  if (FInnerServer)
    FInnerServer->BeginUpdate();
}

void TdxInternalRichEditDocumentServer::EndUpdate() {
  if (FInnerServer)
    FInnerServer->EndUpdate();
}

void TdxInternalRichEditDocumentServer::CancelUpdate() {
  if (FInnerServer)
    FInnerServer->CancelUpdate();
}

// ---- Services ----------------------------------------------------------------------------

IntfPtr<IInterface> TdxInternalRichEditDocumentServer::GetService(const Guid& AServiceType) {
  // Services live in the inner server, this object keeps no list of its own. An empty reference is
  // also the answer when there is no inner server.
  return FInnerServer ? FInnerServer->GetService(AServiceType) : IntfPtr<IInterface>();
}

// The forms with and without APromote are forwarded separately, so that the inner server applies
// its own default when the flag is left out.
void TdxInternalRichEditDocumentServer::AddService(const Guid& AServiceType,
                                                   IInterface* AServiceInstance) {
  if (FInnerServer)
    FInnerServer->AddService(AServiceType, AServiceInstance);
}

void TdxInternalRichEditDocumentServer::AddService(const Guid& AServiceType,
                                                   IInterface* AServiceInstance, bool APromote) {
  if (FInnerServer)
    FInnerServer->AddService(AServiceType, AServiceInstance, APromote);
}

// Registers a callback in place of a ready instance. The callback is passed on as a plain pointer,
// and no reference to it is kept here.
void TdxInternalRichEditDocumentServer::AddService(const Guid& AServiceType,
                                                   IdxServiceCreatorCallback* ACallback) {
  if (FInnerServer)
    FInnerServer->AddService(AServiceType, ACallback);
}

void TdxInternalRichEditDocumentServer::AddService(const Guid& AServiceType,
                                                   IdxServiceCreatorCallback* ACallback,
                                                   bool APromote) {
  if (FInnerServer)
    FInnerServer->AddService(AServiceType, ACallback, APromote);
}

void TdxInternalRichEditDocumentServer::RemoveService(const Guid& AServiceType) {
  if (FInnerServer)
    FInnerServer->RemoveService(AServiceType);
}

void TdxInternalRichEditDocumentServer::RemoveService(const Guid& AServiceType, bool APromote) {
  if (FInnerServer)
    FInnerServer->RemoveService(AServiceType, APromote);
}

} // namespace zendrel
