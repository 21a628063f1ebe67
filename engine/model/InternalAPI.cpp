#include "engine/model/InternalAPI.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/base/ProgressIndication.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/FormattingCacheResetScope.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextManipulatorHelper.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/units/UIUnit.h"
#include "platform/Construct.h"
#include "platform/Encoding.h"
#include "platform/MemoryLimit.h"
#include "platform/ScopeClose.h"
#include "platform/Stream.h"
#include "platform/StringUtils.h"
#include "platform/TextDecoder.h"
#include "platform/UnitSearch.h"

namespace zendrel {

using F = TdxRichEditDocumentFormat;

namespace {

// A list's number in the upper half of its keys; the lower half counts its
// clears and starts at 1, so no key is 0.
uint64_t NewAnchorListKey() {
  static std::atomic<uint32_t> lists{0};
  return (static_cast<uint64_t>(lists.fetch_add(1, std::memory_order_relaxed)) << 32) | 1;
}

} // namespace

TdxInternalAPI::TdxInternalAPI(TdxDocumentModel* ADocumentModel)
    : TdxCustomInternalAPI(ADocumentModel), FAnchorListKey(NewAnchorListKey()) {
  SubscribeDocumentModelEvents();
}

TdxInternalAPI::~TdxInternalAPI() {
  UnsubscribeDocumentModelEvents();
}

TdxUnitConverter* TdxInternalAPI::GetConverter(TdxRichEditDocumentUnit AUnit) const {
  auto index = static_cast<size_t>(AUnit);
  if (index >= FUnitConverters.size())
    RaiseInvalidArgumentInt(u"AUnit", static_cast<int32_t>(AUnit));
  std::unique_ptr<TdxUnitConverter>& converter = FUnitConverters[index];
  if (!converter) {
    TdxDocumentModelUnitConverter* model = DocumentModel()->UnitConverter();
    switch (AUnit) {
    case TdxRichEditDocumentUnit::Document:
      converter = std::make_unique<TdxDocumentsToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Inch:
      converter = std::make_unique<TdxInchesToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Millimeter:
      converter = std::make_unique<TdxMillimetersToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Centimeter:
      converter = std::make_unique<TdxCentimetersToModelUnitsConverter>(model);
      break;
    case TdxRichEditDocumentUnit::Point:
      converter = std::make_unique<TdxPointsToModelUnitsConverter>(model);
      break;
    }
  }
  return converter.get();
}

// ---- Events of the model ---------------------------------------------------

void TdxInternalAPI::SubscribeDocumentModelEvents() {
  TdxDocumentModel* model = DocumentModel();
  model->InnerContentChanged().Add(this, &TdxInternalAPI::OnDocumentModelContentChanged);
  model->BeforeEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->AfterEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->SectionInserted().Add(this, &TdxInternalAPI::OnSectionInserted);
  model->SectionRemoved().Add(this, &TdxInternalAPI::OnSectionRemoved);
  model->HyperlinkInfoInserted().Add(this, &TdxInternalAPI::OnHyperlinkInfoInserted);
  model->HyperlinkInfoDeleted().Add(this, &TdxInternalAPI::OnHyperlinkInfoDeleted);
}

void TdxInternalAPI::UnsubscribeDocumentModelEvents() {
  TdxDocumentModel* model = DocumentModel();
  model->InnerContentChanged().Remove(this, &TdxInternalAPI::OnDocumentModelContentChanged);
  model->BeforeEndDocumentUpdate().Remove(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->AfterEndDocumentUpdate().Remove(this, &TdxInternalAPI::OnEndDocumentUpdate);
  model->SectionInserted().Remove(this, &TdxInternalAPI::OnSectionInserted);
  model->SectionRemoved().Remove(this, &TdxInternalAPI::OnSectionRemoved);
  model->HyperlinkInfoInserted().Remove(this, &TdxInternalAPI::OnHyperlinkInfoInserted);
  model->HyperlinkInfoDeleted().Remove(this, &TdxInternalAPI::OnHyperlinkInfoDeleted);
}

void TdxInternalAPI::OnSectionInserted(void*, TdxSectionEventArgs& AArgs) {
  FOnSectionInserted.Invoke(this, AArgs);
}

void TdxInternalAPI::OnSectionRemoved(void*, TdxSectionEventArgs& AArgs) {
  FOnSectionRemoved.Invoke(this, AArgs);
}

void TdxInternalAPI::OnHyperlinkInfoInserted(void*, TdxHyperlinkInfoEventArgs& AArgs) {
  FOnHyperlinkInfoInserted.Invoke(this, AArgs);
}

void TdxInternalAPI::OnHyperlinkInfoDeleted(void*, TdxHyperlinkInfoEventArgs& AArgs) {
  FOnHyperlinkInfoDeleted.Invoke(this, AArgs);
}

// ---- Anchors and structure reports --------------------------------------------

void TdxInternalAPI::ClearAnchors() {
  FDocumentPositions.clear();
  FAnchorHoles = 0;
  FAnchorBase = 0;
  // The anchors keep the slots they had: a new key makes them stale, so
  // the anchors, which may be gone by now, are not touched.
  const uint64_t clears = (FAnchorListKey + 1) & 0xFFFFFFFFu;
  FAnchorListKey = (FAnchorListKey & ~uint64_t{0xFFFFFFFFu}) | (clears == 0 ? 1 : clears);
}

void TdxInternalAPI::RegisterAnchor(TdxDocumentModelPositionAnchor* AAnchor) {
  if (!AAnchor)
    return;
  AAnchor->ListSlots().Add(FAnchorListKey, FAnchorBase + FDocumentPositions.size());
  FDocumentPositions.push_back(AAnchor);
}

void TdxInternalAPI::UnregisterAnchor(TdxDocumentModelPositionAnchor* AAnchor) {
  size_t slot = 0;
  if (!AAnchor || !AAnchor->ListSlots().TakeLast(FAnchorListKey, slot))
    return;
  // A key is never reused, so the slot is the anchor's.
  if (slot < FAnchorBase || slot - FAnchorBase >= FDocumentPositions.size() ||
      FDocumentPositions[slot - FAnchorBase] != AAnchor)
    return;
  FDocumentPositions[slot - FAnchorBase] = nullptr;
  ++FAnchorHoles;
  // Holes at the end go at once (the newest released first).
  while (!FDocumentPositions.empty() && !FDocumentPositions.back()) {
    FDocumentPositions.pop_back();
    --FAnchorHoles;
  }
  if (FAnchorHoles * 2 <= FDocumentPositions.size())
    return;
  // Holes at the front go with the slot number moved on; only the anchors
  // behind a hole further on are told their new slots. The anchors keep
  // their order, so an anchor's slots stay in the order of its
  // registrations.
  size_t front = 0;
  while (!FDocumentPositions[front])
    ++front;
  FAnchorHoles -= front;
  FAnchorBase += front;
  size_t kept = 0;
  if (FAnchorHoles == 0) {
    FDocumentPositions.erase(FDocumentPositions.begin(),
                             FDocumentPositions.begin() + static_cast<std::ptrdiff_t>(front));
    return;
  }
  for (size_t i = front; i < FDocumentPositions.size(); ++i)
    if (TdxDocumentModelPositionAnchor* anchor = FDocumentPositions[i]) {
      if (kept != i - front)
        anchor->ListSlots().Move(FAnchorListKey, FAnchorBase + i - front, FAnchorBase + kept);
      FDocumentPositions[kept++] = anchor;
    }
  FDocumentPositions.resize(kept);
  FAnchorHoles = 0;
}

template <class TReport>
void TdxInternalAPI::PassToAnchors(TReport AReport) {
  ++FStructureVersion;
  for (size_t i = FDocumentPositions.size(); i-- > 0;)
    if (TdxDocumentModelPositionAnchor* anchor = FDocumentPositions[i])
      AReport(anchor);
}

void TdxInternalAPI::RaiseParagraphEvent(TdxParagraphEvent& AEvent,
                                         TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                         int32_t AParagraphIndex) {
  if (AEvent.Empty())
    return;
  TdxParagraphEventArgs args(APieceTable, ASectionIndex, AParagraphIndex);
  AEvent.Invoke(this, args);
}

void TdxInternalAPI::RaiseFieldEvent(TdxFieldEvent& AEvent, TdxCustomPieceTable* APieceTable,
                                     int32_t AFieldIndex) {
  if (AEvent.Empty())
    return;
  TdxFieldEventArgs args(APieceTable, AFieldIndex);
  AEvent.Invoke(this, args);
}

#define ZENDREL_PASS_TO_ANCHORS(Name, ...)                                                         \
  PassToAnchors([&](TdxDocumentModelPositionAnchor* AAnchor) {                                     \
    AAnchor->On##Name(APieceTable, __VA_ARGS__);                                                   \
  })

void TdxInternalAPI::OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                         int32_t AParagraphIndex, int32_t ARunIndex,
                                         TdxTableCell* ACell, bool AIsParagraphMerged,
                                         int32_t AActualParagraphIndex,
                                         int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(ParagraphInserted, ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                          AIsParagraphMerged, AActualParagraphIndex, AHistoryNotificationId);
  RaiseParagraphEvent(FOnParagraphInserted, APieceTable, ASectionIndex, AActualParagraphIndex);
}

void TdxInternalAPI::OnParagraphRemoved(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                        int32_t AParagraphIndex, int32_t ARunIndex,
                                        int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(ParagraphRemoved, ASectionIndex, AParagraphIndex, ARunIndex,
                          AHistoryNotificationId);
  RaiseParagraphEvent(FOnParagraphRemoved, APieceTable, ASectionIndex, AParagraphIndex);
}

void TdxInternalAPI::OnParagraphMerged(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                       int32_t AParagraphIndex, int32_t ARunIndex,
                                       int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(ParagraphMerged, ASectionIndex, AParagraphIndex, ARunIndex,
                          AHistoryNotificationId);
  RaiseParagraphEvent(FOnParagraphMerged, APieceTable, ASectionIndex, AParagraphIndex);
}

// The run reports only move the anchors.
void TdxInternalAPI::OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                   int32_t ANewRunIndex, int32_t ALength,
                                   int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(RunInserted, AParagraphIndex, ANewRunIndex, ALength,
                          AHistoryNotificationId);
}

void TdxInternalAPI::OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                  int32_t ARunIndex, int32_t ALength,
                                  int32_t AHistoryNotificationId) {
  ZENDREL_PASS_TO_ANCHORS(RunRemoved, AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
}

void TdxInternalAPI::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                int32_t ARunIndex, int32_t ASplitOffset) {
  ZENDREL_PASS_TO_ANCHORS(RunSplit, AParagraphIndex, ARunIndex, ASplitOffset);
}

void TdxInternalAPI::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                 int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                 int32_t ATailRunLength) {
  ZENDREL_PASS_TO_ANCHORS(RunJoined, AParagraphIndex, AJoinedRunIndex, ASplitOffset,
                          ATailRunLength);
}

void TdxInternalAPI::OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                 int32_t ARunIndex, int32_t ADeltaRunLength) {
  ZENDREL_PASS_TO_ANCHORS(RunMerged, AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void TdxInternalAPI::OnRunUnmerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                   int32_t ARunIndex, int32_t ADeltaRunLength) {
  ZENDREL_PASS_TO_ANCHORS(RunUnmerged, AParagraphIndex, ARunIndex, ADeltaRunLength);
}

#undef ZENDREL_PASS_TO_ANCHORS

void TdxInternalAPI::OnFieldInserted(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  RaiseFieldEvent(FOnFieldInserted, APieceTable, AFieldIndex);
}

void TdxInternalAPI::OnFieldRemoved(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  RaiseFieldEvent(FOnFieldRemoved, APieceTable, AFieldIndex);
}

void TdxInternalAPI::OnBeginMultipleRunSplit(TdxCustomPieceTable*) {}

void TdxInternalAPI::OnEndMultipleRunSplit(TdxCustomPieceTable*) {}

void TdxInternalAPI::OnDocumentModelContentChanged(void*, TdxEventArgs&) {
  ResetCachedContent();
}

namespace {

bool ReplacesDocument(const TdxDocumentUpdateCompleteEventArgs& AArgs) {
  using TReplaceAction = TdxDocumentModelChangeAction;
  const TdxDocumentModelChangeActions actions = AArgs.DeferredChanges()->ChangeActions();
  return actions.Contains(TReplaceAction::RaiseEmptyDocumentCreated) ||
         actions.Contains(TReplaceAction::RaiseDocumentLoaded);
}

} // namespace

void TdxInternalAPI::OnEndDocumentUpdate(void*, TdxDocumentUpdateCompleteEventArgs& AArgs) {
  const bool replaced = ReplacesDocument(AArgs);
  if (replaced || AArgs.DeferredChanges()->ChangeActions().Contains(
                      TdxDocumentModelChangeAction::RaiseContentChanged))
    ResetCachedContent();
  if (replaced)
    OnDocumentReplaced();
}

void TdxInternalAPI::OnEndDocumentUpdateSetContentMode(void*,
                                                       TdxDocumentUpdateCompleteEventArgs& AArgs) {
  if (ReplacesDocument(AArgs))
    OnDocumentReplaced();
}

void TdxInternalAPI::OnDocumentReplaced() {
  ClearAnchors();
  if (FOnDocumentReplaced.Empty())
    return;
  TdxEventArgs args;
  FOnDocumentReplaced.Invoke(this, args);
}

void TdxInternalAPI::ResetCachedContent() {
  FCachedHtmlContent.reset();
  FCachedOpenXmlContent.reset();
  FCachedDocContent.reset();
  FCachedPlainTextContent.reset();
  FCachedRtfContent.reset();
}

template <class TSet>
void TdxInternalAPI::ReplaceContent(TSet ASet) {
  TdxDocumentModel* model = DocumentModel();
  ResetCachedContent();
  UnsubscribeDocumentModelEvents();
  model->BeforeEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
  model->AfterEndDocumentUpdate().Add(this, &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
  IntfPtr<IdxRichEditProgressIndicationService> progress =
      model->GetService<IdxRichEditProgressIndicationService>();
  if (progress)
    progress->SuspendProgressIndication();
  ScopeClose restore([this, model, progress] {
    if (progress)
      progress->ResumeProgressIndication();
    model->BeforeEndDocumentUpdate().Remove(this,
                                            &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
    model->AfterEndDocumentUpdate().Remove(this,
                                           &TdxInternalAPI::OnEndDocumentUpdateSetContentMode);
    SubscribeDocumentModelEvents();
  });
  ASet();
}

// ---- Cached content ----------------------------------------------------------

String TdxInternalAPI::Text() {
  if (!FCachedPlainTextContent)
    FCachedPlainTextContent = GetDocumentPlainTextContent(nullptr);
  return *FCachedPlainTextContent;
}

void TdxInternalAPI::SetText(const String& AValue) {
  if (FCachedPlainTextContent && *FCachedPlainTextContent == AValue &&
      (!AValue.empty() || DocumentModel()->IsEmpty()))
    return;
  ReplaceContent([this, &AValue] { SetDocumentPlainTextContent(AValue); });
}

String TdxInternalAPI::RtfText() {
  if (!FCachedRtfContent)
    FCachedRtfContent = GetDocumentRtfContent(nullptr, false, false, false, false);
  return *FCachedRtfContent;
}

void TdxInternalAPI::SetRtfText(const String& AValue) {
  if (FCachedRtfContent && *FCachedRtfContent == AValue)
    return;
  if (AValue.empty())
    return SetText(String());
  ReplaceContent([this, &AValue] { SetDocumentRtfContent(AValue); });
}

String TdxInternalAPI::HtmlText() {
  if (!FCachedHtmlContent)
    FCachedHtmlContent = GetDocumentHtmlContent(nullptr);
  return *FCachedHtmlContent;
}

void TdxInternalAPI::SetHtmlText(const String& AValue) {
  if (FCachedHtmlContent && *FCachedHtmlContent == AValue)
    return;
  if (AValue.empty())
    return SetText(String());
  ReplaceContent([this, &AValue] { SetDocumentHtmlContent(AValue); });
}

TdxBytes TdxInternalAPI::OpenXmlBytes() {
  if (!FCachedOpenXmlContent)
    FCachedOpenXmlContent = GetDocumentOpenXmlContent(nullptr);
  return *FCachedOpenXmlContent;
}

void TdxInternalAPI::SetOpenXmlBytes(const TdxBytes& AValue) {
  if (FCachedOpenXmlContent && *FCachedOpenXmlContent == AValue)
    return;
  if (AValue.empty())
    return SetText(String());
  ReplaceContent([this, &AValue] { SetDocumentOpenXmlContent(AValue); });
}

TdxBytes TdxInternalAPI::DocBytes() {
  if (!FCachedDocContent)
    FCachedDocContent = GetDocumentDocContent(nullptr);
  return *FCachedDocContent;
}

void TdxInternalAPI::SetDocBytes(const TdxBytes& AValue) {
  if (FCachedDocContent && *FCachedDocContent == AValue)
    return;
  if (AValue.empty())
    return SetText(String());
  ReplaceContent([this, &AValue] { SetDocumentDocContent(AValue); });
}

bool TdxInternalAPI::Modified() const {
  return DocumentModel()->Modified();
}

void TdxInternalAPI::SetModified(bool AValue) {
  DocumentModel()->SetModified(AValue);
}

void TdxInternalAPI::CreateNewDocument() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  model->SetDocumentFileName(String());
  model->SetDocumentFormat(F::Rtf);
  model->DocumentSaveOptions()->ResetCurrentFileName();
  model->DocumentSaveOptions()->ResetCurrentFormat();
  CreateEmptyContent();
}

void TdxInternalAPI::CreateEmptyContent() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  SetDocumentPlainTextContentCore(String(), TdxDocumentModelChangeType::CreateEmptyDocument);
  model->SetActivePieceTable(model->MainPieceTable(), nullptr);
}

// ---- Getting content ---------------------------------------------------------

namespace {

// The options a Get without options uses: a copy of the model's own.
template <class TOptions>
std::unique_ptr<TOptions> CopyOfModelOptions(TdxDocumentModel* AModel, F AFormat) {
  std::unique_ptr<TOptions> result = Construct<TOptions>();
  if (TdxDocumentExporterOptions* own = AModel->DocumentExportOptions()->GetOptions(AFormat))
    result->CopyFrom(static_cast<IdxExporterOptions*>(own));
  return result;
}

template <class TOptions>
std::unique_ptr<TOptions> CopyOfModelImportOptions(TdxDocumentModel* AModel, F AFormat) {
  std::unique_ptr<TOptions> result = Construct<TOptions>();
  if (TdxDocumentImporterOptions* own = AModel->DocumentImportOptions()->GetOptions(AFormat))
    result->CopyFrom(static_cast<IdxImporterOptions*>(own));
  return result;
}

TextEncoding ActualOrDefault(const TextEncoding& AEncoding) {
  return AEncoding.IsEmpty() ? TextEncoding::Default() : AEncoding;
}

} // namespace

String TdxInternalAPI::ExportText(F AFormat, TdxDocumentExporterOptions* AOptions,
                                  bool ALastParagraphRunNotSelected, bool AKeepFieldCodeViewState) {
  const auto hook = DocumentFormatsHooks().ExportContentText;
  String text;
  if (hook)
    hook(*DocumentModel(), AFormat, AOptions, ALastParagraphRunNotSelected, AKeepFieldCodeViewState,
         text);
  return text;
}

String TdxInternalAPI::GetDocumentPlainTextContent(TdxPlainTextDocumentExporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxPlainTextDocumentExporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelOptions<TdxPlainTextDocumentExporterOptions>(model, F::PlainText);
    model->RaiseBeforeExport(F::PlainText, own.get());
  }
  String result = ExportText(F::PlainText, own ? own.get() : AOptions, false, false);
  if (own)
    model->RaiseAfterExport();
  return result;
}

String TdxInternalAPI::GetDocumentRtfContent(TdxRtfDocumentExporterOptions* AOptions,
                                             bool ALastParagraphRunNotSelected,
                                             bool AKeepFieldCodeViewState,
                                             bool AForceRaiseBeforeExport,
                                             bool AForceRaiseAfterExport) {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxRtfDocumentExporterOptions> own;
  if (!AOptions)
    own = CopyOfModelOptions<TdxRtfDocumentExporterOptions>(model, F::Rtf);
  TdxRtfDocumentExporterOptions* options = own ? own.get() : AOptions;
  if (AForceRaiseBeforeExport || own)
    model->RaiseBeforeExport(F::Rtf, options);
  String result =
      ExportText(F::Rtf, options, ALastParagraphRunNotSelected, AKeepFieldCodeViewState);
  if (AForceRaiseAfterExport || own)
    model->RaiseAfterExport();
  return result;
}

String TdxInternalAPI::GetDocumentHtmlContent(TdxHtmlDocumentExporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxHtmlDocumentExporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelOptions<TdxHtmlDocumentExporterOptions>(model, F::Html);
    own->SetCssPropertiesExportType(TdxCssPropertiesExportType::Style);
    model->RaiseBeforeExport(F::Html, own.get());
  }
  TdxHtmlDocumentExporterOptions* options = own ? own.get() : AOptions;
  const TdxBytes bytes = GetContentBytes(F::Html, options);
  String result = ActualOrDefault(options->ActualEncoding()).GetString(bytes.data(), bytes.size());
  if (own)
    model->RaiseAfterExport();
  return result;
}

TdxBytes TdxInternalAPI::GetContentBytes(F AFormat, TdxDocumentExporterOptions* AOptions) {
  MemoryStream stream;
  const auto hook = DocumentFormatsHooks().ExportContent;
  if (!hook || !hook(*DocumentModel(), AFormat, stream, AOptions))
    return {};
  return stream.Data();
}

TdxBytes TdxInternalAPI::GetDocumentOpenXmlContent(TdxOpenXmlDocumentExporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelOptions<TdxOpenXmlDocumentExporterOptions>(model, F::OpenXml);
    model->RaiseBeforeExport(F::OpenXml, own.get());
  }
  TdxBytes result = GetContentBytes(F::OpenXml, own ? own.get() : AOptions);
  if (own)
    model->RaiseAfterExport();
  return result;
}

TdxBytes TdxInternalAPI::GetDocumentDocContent(TdxDocDocumentExporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  std::unique_ptr<TdxDocDocumentExporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelOptions<TdxDocDocumentExporterOptions>(model, F::Doc);
    model->RaiseBeforeExport(F::Doc, own.get());
  }
  TdxBytes result = GetContentBytes(F::Doc, own ? own.get() : AOptions);
  if (own)
    model->RaiseAfterExport();
  return result;
}

namespace {

// The registry's writer of a format reached through the format hooks.
class TdxRegisteredContentExporter : public IdxDocumentContentExporter {
public:
  TdxRegisteredContentExporter(TdxDocumentModel* AModel, F AFormat,
                               TdxDocumentExporterOptions* AOptions)
      : FModel(AModel), FFormat(AFormat), FOptions(AOptions) {}

  bool Export(Stream& AStream) override {
    const auto hook = DocumentFormatsHooks().ExportContent;
    return hook && hook(*FModel, FFormat, AStream, FOptions);
  }
  String ExportSaveMemory() override {
    String text;
    if (const auto hook = DocumentFormatsHooks().ExportContentText)
      hook(*FModel, FFormat, FOptions, false, false, text);
    return text;
  }

private:
  TdxDocumentModel* FModel;
  F FFormat;
  TdxDocumentExporterOptions* FOptions;
};

} // namespace

std::unique_ptr<IdxDocumentContentExporter>
TdxInternalAPI::CreateHtmlExporter(TdxDocumentModel* ADocumentModel,
                                   TdxHtmlDocumentExporterOptions* AOptions) {
  return std::make_unique<TdxRegisteredContentExporter>(ADocumentModel, F::Html, AOptions);
}

std::unique_ptr<IdxDocumentContentImporter>
TdxInternalAPI::CreateHtmlImporter(TdxDocumentModel* ADocumentModel,
                                   TdxHtmlDocumentImporterOptions* AOptions) {
  const auto hook = DocumentFormatsHooks().CreateContentImporter;
  return hook ? hook(*ADocumentModel, F::Html, AOptions) : nullptr;
}

// ---- Saving --------------------------------------------------------------------

void TdxInternalAPI::SaveContent(F AFormat, Stream& AStream, TdxDocumentExporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  model->RaiseBeforeExport(AFormat, AOptions);
  if (const auto hook = DocumentFormatsHooks().ExportContent)
    hook(*model, AFormat, AStream, AOptions);
  model->RaiseAfterExport();
}

void TdxInternalAPI::SaveDocumentPlainTextContent(Stream& AStream,
                                                  TdxPlainTextDocumentExporterOptions* AOptions) {
  const TextEncoding encoding = ActualOrDefault(AOptions->ActualEncoding());
  if (AOptions->WriteEncodingPreamble()) {
    const std::vector<uint8_t> preamble = encoding.GetPreamble();
    AStream.WriteBuffer(preamble.data(), static_cast<int64_t>(preamble.size()));
  }
  const std::vector<uint8_t> bytes = encoding.GetBytes(GetDocumentPlainTextContent(AOptions));
  AStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TdxInternalAPI::SaveDocumentRtfContent(Stream& AStream,
                                            TdxRtfDocumentExporterOptions* AOptions) {
  const String text = GetDocumentRtfContent(AOptions, false, false, true, true);
  const std::vector<uint8_t> bytes = ActualOrDefault(AOptions->ActualEncoding()).GetBytes(text);
  AStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TdxInternalAPI::SaveDocumentOpenXmlContent(Stream& AStream,
                                                TdxOpenXmlDocumentExporterOptions* AOptions) {
  SaveContent(F::OpenXml, AStream, AOptions);
}

void TdxInternalAPI::SaveDocumentHtmlContent(Stream& AStream,
                                             TdxHtmlDocumentExporterOptions* AOptions) {
  SaveContent(F::Html, AStream, AOptions);
}

void TdxInternalAPI::SaveDocumentDocContent(Stream& AStream,
                                            TdxDocDocumentExporterOptions* AOptions) {
  SaveContent(F::Doc, AStream, AOptions);
}

// ---- Loading -------------------------------------------------------------------

namespace {

// The content a reader put into ASource becomes AModel's, as a load would
// leave it: the whole main text with its sections, tables, fields, notes,
// headers and footers, the default properties, styles and document
// variables, then what the reader set on the model itself.
void TakeContentFrom(TdxDocumentModel* AModel, TdxDocumentModel* ASource) {
  TdxPieceTable* source = ASource->MainPieceTable();
  const int32_t start = source->DocumentStartLogPosition();
  TdxDocumentModelCopyOptions options(start, source->DocumentEndLogPosition() - start + 1);
  options.SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions::Always);
  options.SetCopyDocumentVariables(true);
  options.SetReleaseLoadHistory(true);
  options.SetReleaseCopiedSource(true);
  options.SetCopyAllStylesInOrder(true);
  AModel->BeginSetContent();
  try {
    std::unique_ptr<TdxDocumentModelCopyCommand> command =
        ASource->CreateDocumentModelCopyCommand(source, AModel, &options);
    // The reader already updated what it was told to.
    command->SetSuppressFieldsUpdate(true);
    command->SetUpdateIntervals(true);
    {
      // Every list level and style the copy brings asks for a reset of the
      // formatting cached in all runs; one at the end serves them all.
      TdxFormattingCacheResetScope resets(AModel);
      command->Execute();
    }
    AModel->MainPieceTable()->FixLastParagraph();
    AModel->ExtendedDocumentProperties() = ASource->ExtendedDocumentProperties();
    AModel->ProtectionProperties()->CopyFrom(ASource->ProtectionProperties()->Info());
    AModel->GetEncryptionProperties()->SetPassword(ASource->GetEncryptionProperties()->Password());
  } catch (...) {
    AModel->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
    throw;
  }
  AModel->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
}

// Plain text is read and decoded a block at a time: a large file passes
// through this much memory on its way into the model.
constexpr size_t PlainTextBlockSize = 1 << 20;

// What a plain-text document costs: two bytes per character of text, and
// per line a paragraph with its formatting holders, its text run and its
// mark.
constexpr int64_t PlainTextBytesPerCharacter = 2;
constexpr int64_t PlainTextBytesPerParagraph = 1200;
// What reading another format costs per byte of its file: the file, the
// model read from it and, while the content is moved over, the document.
constexpr int64_t ReadModelBytesPerFileByte = 16;

String StreamFileName(Stream& AStream) {
  auto file = dynamic_cast<FileStream*>(&AStream);
  return file ? FromUtf8(file->FileName()) : String();
}

// What a pass over the text found: its characters and lines.
struct TTextSize {
  int64_t Characters = 0;
  int64_t Lines = 1;
};

// The first unit from AFrom on that may break a line (U+001D or below), or
// ACount. A byte of a longer UTF-8 sequence is above 0x7F, so it never looks
// like a break.
size_t NextPossibleBreak(const uint8_t* AUnits, size_t ACount, size_t AFrom) {
  return FindByteAtMostOrEqual(AUnits, ACount, AFrom, 0x1D, 0x1D);
}

size_t NextPossibleBreak(const Char* AUnits, size_t ACount, size_t AFrom) {
  return FindUnitAtMostOrEqual(StringView(AUnits, ACount), AFrom, 0x1D, 0x1D);
}

// Adds the lines that AUnits break to ALines: CR, U+001D, and LF but after
// a CR (APrevious is the unit before AUnits, and becomes their last).
template <class TUnit>
void CountLineBreaks(const TUnit* AUnits, size_t ACount, TUnit& APrevious, int64_t& ALines) {
  for (size_t i = NextPossibleBreak(AUnits, ACount, 0); i < ACount;
       i = NextPossibleBreak(AUnits, ACount, i + 1)) {
    const TUnit c = AUnits[i];
    if (c == '\r') {
      // The LF of a CR LF is passed over with it.
      ++ALines;
      if (i + 1 < ACount && AUnits[i + 1] == '\n')
        ++i;
    } else if (c == 0x1D || (c == '\n' && (i > 0 ? AUnits[i - 1] : APrevious) != '\r'))
      ++ALines;
  }
  if (ACount > 0)
    APrevious = AUnits[ACount - 1];
}

// Reads the stream from AStart to its end in blocks, each decoded and, with
// AAppender, appended, else measured into ASize; EEncodingError for bytes
// the encoding cannot read. UTF-8 is measured on its bytes, without being
// decoded: its line breaks are the bytes of their own values.
void DecodeBlocks(Stream& AStream, int64_t AStart, const TextEncoding& AEncoding,
                  TdxPlainTextAppender* AAppender, TTextSize* ASize = nullptr) {
  TextDecoder decoder(AEncoding);
  const bool bytesMeasured = !AAppender && ASize && AEncoding.CodePage() == CodePageUTF8;
  // A small file needs no full block: one a byte longer than what is left
  // reads it in one pass, without clearing a megabyte for each decoding.
  const int64_t left = std::max<int64_t>(AStream.Size() - AStart, 0);
  std::vector<uint8_t> block(
      static_cast<size_t>(std::min<int64_t>(left + 1, static_cast<int64_t>(PlainTextBlockSize))));
  AStream.SetPosition(AStart);
  Char previous = 0;
  uint8_t previousByte = 0;
  for (;;) {
    const int64_t read = AStream.Read(block.data(), static_cast<int64_t>(block.size()));
    const bool last = read < static_cast<int64_t>(block.size());
    const auto length = static_cast<size_t>(read);
    if (bytesMeasured) {
      ASize->Characters += static_cast<int64_t>(decoder.Measure(block.data(), length, last));
      CountLineBreaks(block.data(), length, previousByte, ASize->Lines);
    } else {
      const StringView text = decoder.Decode(block.data(), length, last);
      if (AAppender)
        AAppender->Append(text);
      else if (ASize) {
        ASize->Characters += static_cast<int64_t>(text.size());
        CountLineBreaks(text.data(), text.size(), previous, ASize->Lines);
      }
    }
    if (last)
      break;
  }
}

bool DecodesCleanly(Stream& AStream, int64_t AStart, const TextEncoding& AEncoding,
                    TTextSize& ASize) {
  try {
    DecodeBlocks(AStream, AStart, AEncoding, nullptr, &ASize);
    return true;
  } catch (const EEncodingError&) {
    ASize = TTextSize();
    return false;
  }
}

// A file whose document would need more memory than the platform allows is
// refused before the document is touched, with the file and the limit
// named.
void CheckFileFitsMemory(Stream& AStream, int64_t ANeeded) {
  const int64_t limit = MemoryLimit();
  if (ANeeded > limit)
    throw EdxRichEditException(
        Format(GetResString(sdxRichEditExceptionFileTooLarge),
               {StreamFileName(AStream), IntToStr(ANeeded), IntToStr(limit)}));
}

} // namespace

bool TdxInternalAPI::LoadContent(F AFormat, Stream& AStream, TdxDocumentImporterOptions* AOptions,
                                 TdxLoadRules ARules) {
  TdxDocumentModel* model = DocumentModel();
  SetLoadWarning(String());
  model->RaiseBeforeImport(AFormat, AOptions);
  const auto import = DocumentFormatsHooks().ImportContent;
  if (!import)
    return false;
  try {
    const int64_t size = AStream.Size();
    CheckFileFitsMemory(AStream, size > MemoryLimit() ? size : size * ReadModelBytesPerFileByte);
  } catch (const std::exception& error) {
    model->RaiseInvalidFormatException(error);
    return false;
  }
  // Reads into ATarget, in one batch with ABatch; a failure is reported
  // after AOnFailure has run, and the load answers false (an encryption
  // error may pass on).
  auto read = [&](TdxDocumentModel& ATarget, bool ABatch, const std::function<void()>& AOnFailure) {
    try {
      if (ABatch) {
        ATarget.BeginUpdate();
        ScopeClose endUpdate([&ATarget] { ATarget.EndUpdate(); });
        return import(ATarget, AFormat, AStream, AOptions);
      }
      return import(ATarget, AFormat, AStream, AOptions);
    } catch (const EdxOLECryptoContainerError& error) {
      AOnFailure();
      if (ARules.EncryptionErrorPassesOn)
        throw;
      model->RaiseInvalidFormatException(error);
    } catch (const EAbort& error) {
      AOnFailure();
      if (!ARules.AbortIsQuiet)
        model->RaiseInvalidFormatException(error);
    } catch (const std::exception& error) {
      AOnFailure();
      model->RaiseInvalidFormatException(error);
    }
    return false;
  };
  // A document as new (nothing in it, nothing to undo, never saved) has
  // nothing a rejected file could take from it: the reader fills it
  // directly, and a failure leaves it empty again, with the name and format
  // the caller gave it for the load. Opening a file into a new window costs
  // the reading and no more.
  if (IsAsNewDocument()) {
    if (read(*model, ARules.BatchAroundImport, [this] { CreateEmptyContent(); }))
      return true;
    // A reader that declined may still have started on the document.
    if (!IsAsNewDocument())
      CreateEmptyContent();
    return false;
  }
  // Any other document must stay as it is until the reader has succeeded,
  // so the content is read into a new model first and then taken over, so
  // the bytes are read once. The takeover frees the read model's runs and
  // text as it copies them: the two models never stand whole side by side.
  std::unique_ptr<TdxDocumentModel> trial = model->CreateNew();
  trial->DocumentCapabilities()->Assign(model->DocumentCapabilities());
  // Runs are split by character set once, when the document takes the
  // content, by the document's own option: the read model's default would
  // split them even where the document does not substitute fonts.
  if (TdxRichEditBehaviorOptions* behavior = trial->BehaviorOptions())
    behavior->SetUseFontSubstitution(false);
  trial->SetOnEncryptionPasswordQuery(
      [model](void*, String& APassword) { return model->QueryEncryptionPassword(APassword); });
  // The document takes the content in one batch, where the format asks for
  // one.
  if (!read(*trial, false, [] {}))
    return false;
  try {
    if (ARules.BatchAroundImport) {
      model->BeginUpdate();
      ScopeClose endUpdate([model] { model->EndUpdate(); });
      TakeContentFrom(model, trial.get());
    } else {
      TakeContentFrom(model, trial.get());
    }
    SetLoadWarning(trial->InternalAPI()->LoadWarning());
  } catch (const std::exception& error) {
    // The document was emptied for the new content; what is left of it
    // cannot be trusted.
    model->RaiseInvalidFormatException(error);
    CreateNewDocument();
    return false;
  }
  return true;
}

bool TdxInternalAPI::IsAsNewDocument() const {
  TdxDocumentModel* model = DocumentModel();
  const TdxDocumentHistory* history = model->History();
  return model->DocumentFileName().empty() && !model->Modified() &&
         (!history || (!history->CanUndo() && !history->CanRedo())) && model->IsEmpty();
}

bool TdxInternalAPI::LoadDocumentRtfContent(Stream& AStream,
                                            TdxRtfDocumentImporterOptions* AOptions) {
  return LoadContent(F::Rtf, AStream, AOptions, {true, false, false});
}

bool TdxInternalAPI::LoadDocumentOpenXmlContent(Stream& AStream,
                                                TdxOpenXmlDocumentImporterOptions* AOptions) {
  return LoadContent(F::OpenXml, AStream, AOptions, {false, true, true});
}

bool TdxInternalAPI::LoadDocumentHtmlContent(Stream& AStream,
                                             TdxHtmlDocumentImporterOptions* AOptions) {
  return LoadContent(F::Html, AStream, AOptions, {false, false, false});
}

bool TdxInternalAPI::LoadDocumentDocContent(Stream& AStream,
                                            TdxDocDocumentImporterOptions* AOptions) {
  return LoadContent(F::Doc, AStream, AOptions, {false, true, false});
}

bool TdxInternalAPI::LoadDocumentPlainTextContent(Stream& AStream,
                                                  TdxPlainTextDocumentImporterOptions* AOptions) {
  TdxDocumentModel* model = DocumentModel();
  model->RaiseBeforeImport(F::PlainText, AOptions);
  TextEncoding encoding;
  int64_t start = 0;
  TTextSize text;
  try {
    // The file itself must fit before its text is measured.
    CheckFileFitsMemory(AStream, AStream.Size());
    uint8_t head[4] = {};
    AStream.SetPosition(0);
    const auto headLength = static_cast<size_t>(AStream.Read(head, sizeof(head)));
    TextEncoding detected;
    bool decodedCleanly = false;
    if (AOptions->AutoDetectEncoding() && AOptions->IsDefaultEncoding()) {
      // By the byte-order mark, else UTF-8 when the bytes are valid UTF-8.
      detected = TextEncoding::FromPreamble(head, headLength);
      if (detected.IsEmpty() && AStream.Size() % 2 == 0) {
        // UTF-16 written without a mark is told by the zero bytes of the
        // file's start, and taken only when the whole file reads in it.
        uint8_t sample[4096];
        AStream.SetPosition(0);
        const auto sampleLength = static_cast<size_t>(AStream.Read(sample, sizeof(sample)));
        const TextEncoding unmarked = TextEncoding::DetectUnmarkedUTF16(sample, sampleLength);
        if (!unmarked.IsEmpty() && DecodesCleanly(AStream, 0, unmarked, text))
          detected = unmarked;
        text = TTextSize();
      }
      if (detected.IsEmpty()) {
        decodedCleanly = DecodesCleanly(AStream, 0, TextEncoding::UTF8(), text);
        detected = decodedCleanly ? TextEncoding::UTF8()
                                  : TdxDocumentImporterOptions::DefaultAnsiEncoding();
      }
      AOptions->SetActualEncoding(detected);
    }
    encoding = ActualOrDefault(AOptions->ActualEncoding());
    // The mark only says how many bytes to skip; the text is read in the
    // actual encoding.
    const std::vector<uint8_t> mark =
        detected.IsEmpty() ? TextEncoding::FromPreamble(head, headLength).GetPreamble()
                           : detected.GetPreamble();
    if (!mark.empty() && headLength >= mark.size() && std::equal(mark.begin(), mark.end(), head))
      start = static_cast<int64_t>(mark.size());
    // Bytes the encoding cannot read, and text the memory or the model's
    // 32-bit positions cannot hold, must fail the load before the open
    // document is touched: the text is checked and measured first, then read
    // into it.
    if (!(decodedCleanly && start == 0 && encoding == TextEncoding::UTF8())) {
      text = TTextSize();
      DecodeBlocks(AStream, start, encoding, nullptr, &text);
    }
    CheckFileFitsMemory(AStream, text.Characters * PlainTextBytesPerCharacter +
                                     text.Lines * PlainTextBytesPerParagraph);
    if (text.Characters + text.Lines > MaxInt - 16)
      throw EdxRichEditException(
          Format(GetResString(sdxRichEditExceptionDocumentTooLarge), {IntToStr(MaxInt - 16)}));
  } catch (const std::exception& error) {
    model->RaiseInvalidFormatException(error);
    return false;
  }
  try {
    SetDocumentPlainTextContentCore(
        [&](TdxPlainTextAppender& AAppender) {
          AAppender.ReserveLines(text.Lines);
          DecodeBlocks(AStream, start, encoding, &AAppender);
        },
        TdxDocumentModelChangeType::LoadNewDocument);
  } catch (const std::exception& error) {
    // The document was emptied for the new content; what is left of it
    // cannot be trusted.
    model->RaiseInvalidFormatException(error);
    CreateNewDocument();
    return false;
  }
  return true;
}

// ---- Setting content -------------------------------------------------------------

void TdxInternalAPI::SetDocumentPlainTextContent(const String& AText) {
  DocumentModel()->RaiseBeforeImport(F::PlainText, nullptr);
  SetDocumentPlainTextContentCore(AText, TdxDocumentModelChangeType::LoadNewDocument);
}

void TdxInternalAPI::SetDocumentPlainTextContentCore(const String& AText,
                                                     TdxDocumentModelChangeType AChangeType) {
  SetDocumentPlainTextContentCore(
      [&AText](TdxPlainTextAppender& AAppender) { AAppender.Append(AText); }, AChangeType);
}

void TdxInternalAPI::SetDocumentPlainTextContentCore(
    const std::function<void(TdxPlainTextAppender&)>& AFill,
    TdxDocumentModelChangeType AChangeType) {
  TdxDocumentModel* model = DocumentModel();
  const bool load = AChangeType == TdxDocumentModelChangeType::LoadNewDocument;
  if (load)
    TdxParagraphFormattingInfo::SetPlainTextParagraphSettings();
  ScopeClose restoreSettings([load] {
    if (load)
      TdxParagraphFormattingInfo::RestoreDefaultParagraphSettings();
  });
  model->BeginSetContent();
  try {
    model->BeginUpdate();
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    TdxPlainTextAppender appender(model->MainPieceTable(),
                                  model->DocumentCapabilities()->ParagraphsAllowed());
    AFill(appender);
    appender.Finish();
  } catch (...) {
    model->EndSetContent(AChangeType, false, nullptr);
    throw;
  }
  model->EndSetContent(AChangeType, false, nullptr);
}

String TdxInternalAPI::RemoveLineBreaks(const String& AText) {
  String result;
  result.reserve(AText.size());
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    if (c == u'\n' || c == u'\r') {
      const Char pair = c == u'\n' ? u'\r' : u'\n';
      if (i + 1 < AText.size() && AText[i + 1] == pair)
        ++i;
      result += u' ';
    } else {
      result += c == u'\u001D' ? u'\r' : c;
    }
  }
  return result;
}

void TdxInternalAPI::SetContentFromStream(F AFormat, Stream& AStream,
                                          TdxDocumentImporterOptions* AOptions) {
  switch (AFormat) {
  case F::Rtf:
    LoadDocumentRtfContent(AStream, static_cast<TdxRtfDocumentImporterOptions*>(AOptions));
    break;
  case F::Html:
    LoadDocumentHtmlContent(AStream, static_cast<TdxHtmlDocumentImporterOptions*>(AOptions));
    break;
  case F::OpenXml:
    LoadDocumentOpenXmlContent(AStream, static_cast<TdxOpenXmlDocumentImporterOptions*>(AOptions));
    break;
  case F::Doc:
    LoadDocumentDocContent(AStream, static_cast<TdxDocDocumentImporterOptions*>(AOptions));
    break;
  default:
    RaiseInternalError();
  }
}

void TdxInternalAPI::SetDocumentRtfContent(const String& AText,
                                           TdxRtfDocumentImporterOptions* AOptions) {
  std::unique_ptr<TdxRtfDocumentImporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelImportOptions<TdxRtfDocumentImporterOptions>(DocumentModel(), F::Rtf);
    DocumentModel()->RaiseBeforeImport(F::Rtf, own.get());
  }
  MemoryStream stream(TdxDocumentImporterOptions::DefaultAnsiEncoding().GetBytes(AText));
  SetContentFromStream(F::Rtf, stream, own ? own.get() : AOptions);
}

void TdxInternalAPI::SetDocumentHtmlContent(const String& AText,
                                            TdxHtmlDocumentImporterOptions* AOptions) {
  std::unique_ptr<TdxHtmlDocumentImporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelImportOptions<TdxHtmlDocumentImporterOptions>(DocumentModel(), F::Html);
    own->SetIgnoreMetaCharset(true);
    own->SetAutoDetectEncoding(false);
    DocumentModel()->RaiseBeforeImport(F::Html, own.get());
  }
  TdxHtmlDocumentImporterOptions* options = own ? own.get() : AOptions;
  MemoryStream stream(ActualOrDefault(options->ActualEncoding()).GetBytes(AText));
  SetContentFromStream(F::Html, stream, options);
}

void TdxInternalAPI::SetDocumentOpenXmlContent(const TdxBytes& ABytes,
                                               TdxOpenXmlDocumentImporterOptions* AOptions) {
  std::unique_ptr<TdxOpenXmlDocumentImporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelImportOptions<TdxOpenXmlDocumentImporterOptions>(DocumentModel(), F::OpenXml);
    DocumentModel()->RaiseBeforeImport(F::OpenXml, own.get());
  }
  MemoryStream stream(ABytes);
  SetContentFromStream(F::OpenXml, stream, own ? own.get() : AOptions);
}

void TdxInternalAPI::SetDocumentDocContent(const TdxBytes& ABytes,
                                           TdxDocDocumentImporterOptions* AOptions) {
  std::unique_ptr<TdxDocDocumentImporterOptions> own;
  if (!AOptions) {
    own = CopyOfModelImportOptions<TdxDocDocumentImporterOptions>(DocumentModel(), F::Doc);
    DocumentModel()->RaiseBeforeImport(F::Doc, own.get());
  }
  MemoryStream stream(ABytes);
  SetContentFromStream(F::Doc, stream, own ? own.get() : AOptions);
}

} // namespace zendrel
