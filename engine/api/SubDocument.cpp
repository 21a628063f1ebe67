#include "engine/api/SubDocument.h"

#include <algorithm>
#include <cstdint>

#include "engine/api/ApiObject.h"
#include "engine/api/ApiValues.h"
#include "engine/api/CharacterApi.h"
#include "engine/api/MailMergeApi.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/StyleApi.h"
#include "engine/api/TableApi.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/server/DocumentApiFactory.h"
#include "engine/server/DocumentServer.h"
#include "platform/Construct.h"

namespace zendrel {

// ---- TdxNativeSubDocument ---------------------------------------------------------

TdxNativeSubDocument::TdxNativeSubDocument(TdxPieceTable* APieceTable,
                                           TdxInnerRichEditDocumentServer* AServer)
    : TdxNativeSubDocumentBase(APieceTable, AServer) {}

TdxNativeSubDocument::~TdxNativeSubDocument() {
  BeforeDestruction();
}

IntfPtr<TdxNativeSubDocument>
TdxNativeSubDocument::Create(TdxPieceTable* APieceTable, TdxInnerRichEditDocumentServer* AServer) {
  IntfPtr<TdxNativeSubDocument> result(new TdxNativeSubDocument(APieceTable, AServer));
  result->AfterConstruction();
  result->UnitsChanged();
  return result;
}

void TdxNativeSubDocument::CheckValid() const {
  if (!IsValid())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseInvalidDocument));
}

TdxNativeDocument* TdxNativeSubDocument::GetOwnerDocument() const {
  return Server() ? NativeObjectOf<TdxNativeDocument>(Server()->NativeDocument()) : nullptr;
}

TdxRichEditDocumentUnit TdxNativeSubDocument::Unit() const {
  CheckValid();
  return Server() ? Server()->MeasurementUnit() : TdxRichEditDocumentUnit::Document;
}

void TdxNativeSubDocument::SetUnitValue(TdxRichEditDocumentUnit AValue) {
  CheckValid();
  if (Server())
    Server()->SetMeasurementUnit(AValue);
}

void TdxNativeSubDocument::UnitsChanged() {
  TdxInternalAPI* api = InternalAPI();
  TdxRichEditDocumentUnit unit =
      Server() ? Server()->MeasurementUnit() : TdxRichEditDocumentUnit::Document;
  FUnitConverter = api->GetConverter(unit);
  FPointsConverter = api->GetConverter(TdxRichEditDocumentUnit::Point);
}

int32_t TdxNativeSubDocument::UnitsToModelUnits(float AValue, StringView AName) const {
  return RoundApiValue(FUnitConverter->ToUnits(CheckApiValue(AValue, AName)), AName);
}

float TdxNativeSubDocument::UnitsToModelUnitsF(float AValue, StringView AName) const {
  return CheckApiValue(FUnitConverter->ToUnits(CheckApiValue(AValue, AName)), AName);
}

float TdxNativeSubDocument::ModelUnitsToUnits(int32_t AValue) const {
  return FUnitConverter->FromUnits(static_cast<float>(AValue));
}

float TdxNativeSubDocument::ModelUnitsToUnitsF(float AValue) const {
  return FUnitConverter->FromUnits(AValue);
}

std::optional<float> TdxNativeSubDocument::ModelUnitsToUnits(std::optional<int32_t> AValue) const {
  return AValue ? std::optional<float>(ModelUnitsToUnits(*AValue)) : std::nullopt;
}

std::optional<float> TdxNativeSubDocument::ModelUnitsToUnitsF(std::optional<float> AValue) const {
  return AValue ? std::optional<float>(ModelUnitsToUnitsF(*AValue)) : std::nullopt;
}

float TdxNativeSubDocument::ModelUnitsToPointsF(float AValue) const {
  return FPointsConverter->FromUnits(AValue);
}

float TdxNativeSubDocument::PointsToModelUnitsF(float AValue, StringView AName) const {
  return CheckApiValue(FPointsConverter->ToUnits(CheckApiValue(AValue, AName)), AName);
}

float TdxNativeSubDocument::GetWidthUnitFixedValue(const TdxWidthUnit& AUnitValue) const {
  return AUnitValue.Type() == TdxWidthUnitType::ModelUnits ? ModelUnitsToUnits(AUnitValue.Value())
                                                           : 0.0f;
}

void TdxNativeSubDocument::SetWidthUnitFixedValue(TdxWidthUnit& AUnitValue, float AValue,
                                                  StringView AName) const {
  int32_t value = UnitsToModelUnits(AValue, AName);
  AUnitValue.SetType(TdxWidthUnitType::ModelUnits);
  AUnitValue.SetValue(value);
}

float TdxNativeSubDocument::GetWidthValue(const TdxWidthUnit& AUnitValue) const {
  return AUnitValue.Type() == TdxWidthUnitType::ModelUnits ? ModelUnitsToUnits(AUnitValue.Value())
                                                           : static_cast<float>(AUnitValue.Value());
}

void TdxNativeSubDocument::SetWidthValue(TdxWidthUnit& AUnitValue, float AValue,
                                         StringView AName) const {
  AUnitValue.SetValue(AUnitValue.Type() == TdxWidthUnitType::ModelUnits
                          ? UnitsToModelUnits(AValue, AName)
                          : RoundApiValue(AValue, AName));
}

void TdxNativeSubDocument::BeginUpdate() {
  CheckValid();
  DocumentModel()->BeginUpdate();
}

void TdxNativeSubDocument::EndUpdate() {
  CheckValid();
  DocumentModel()->EndUpdate();
}

IntfPtr<IdxRichEditCharacterProperties>
TdxNativeSubDocument::BeginUpdateCharacters(int32_t AStart, int32_t ALength) {
  CheckValid();
  // The span is kept inside the text: from the normalized start to the
  // final paragraph mark at most.
  int32_t from = NormalizeLogPosition(AStart);
  int32_t end = std::min(static_cast<int64_t>(AStart) + ALength,
                         static_cast<int64_t>(PieceTable()->DocumentEndLogPosition()) + 1);
  IntfPtr<IdxRichEditCharacterProperties> result =
      TdxNativeProperties::GetNativeCharacterProperties(this, from,
                                                        static_cast<int32_t>(end - from));
  DocumentModel()->BeginUpdate();
  return result;
}

namespace {

// Writes a batch's changes and closes the model's update the begin call
// opened, also when writing fails.
template <class TApply>
void EndUpdateBatch(TdxDocumentModel* AModel, TApply AApply) {
  try {
    AApply();
  } catch (...) {
    AModel->EndUpdate();
    throw;
  }
  AModel->EndUpdate();
}

} // namespace

void TdxNativeSubDocument::EndUpdateCharacters(IdxRichEditCharacterProperties* AProperties) {
  EndUpdateBatch(DocumentModel(),
                 [&] { TdxNativeProperties::ApplyRichEditCharacterProperties(AProperties); });
}

int32_t TdxNativeSubDocument::NormalizeLogPosition(int32_t ALogPosition) const {
  return std::clamp(ALogPosition, 0, PieceTable()->DocumentEndLogPosition());
}

void TdxNativeSubDocument::CalculateParagraphsRange(int32_t AStart, int32_t ALength, int32_t& AFrom,
                                                    int32_t& ALengthOut) const {
  TdxPieceTable* pieceTable = PieceTable();
  int32_t start = NormalizeLogPosition(AStart);
  int32_t end = NormalizeLogPosition(static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(AStart) + std::max(ALength, 0), INT32_MIN, INT32_MAX)));
  int32_t first = pieceTable->FindParagraphIndex(start);
  int32_t last = pieceTable->FindParagraphIndex(std::max(start, end - 1));
  if (first < 0 || last < 0)
    RaiseInternalError();
  AFrom = pieceTable->Paragraphs()->GetItemBase(first)->LogPosition();
  ALengthOut = pieceTable->Paragraphs()->GetItemBase(last)->EndLogPosition() - AFrom + 1;
}

IntfPtr<IdxRichEditParagraphProperties>
TdxNativeSubDocument::BeginUpdateParagraphs(int32_t AStart, int32_t ALength) {
  CheckValid();
  int32_t from = 0;
  int32_t length = 0;
  CalculateParagraphsRange(AStart, ALength, from, length);
  IntfPtr<IdxRichEditParagraphProperties> result =
      TdxNativeProperties::GetNativeParagraphProperties(this, from, length);
  DocumentModel()->BeginUpdate();
  return result;
}

void TdxNativeSubDocument::EndUpdateParagraphs(IdxRichEditParagraphProperties* AProperties) {
  EndUpdateBatch(DocumentModel(),
                 [&] { TdxNativeProperties::ApplyRichEditParagraphProperties(AProperties); });
}

TdxRichEditSubDocumentType TdxNativeSubDocument::GetSubDocumentType() {
  TdxPieceTable* pieceTable = PieceTable();
  if (pieceTable->IsMain())
    return TdxRichEditSubDocumentType::Main;
  if (pieceTable->IsHeader())
    return TdxRichEditSubDocumentType::Header;
  if (pieceTable->IsFooter())
    return TdxRichEditSubDocumentType::Footer;
  if (pieceTable->IsTextBox())
    return TdxRichEditSubDocumentType::TextBox;
  throw TdxNotImplementedException();
}

// ---- TdxNativeDocument ------------------------------------------------------------

TdxNativeDocument::TdxNativeDocument(TdxPieceTable* APieceTable,
                                     TdxInnerRichEditDocumentServer* AServer)
    : TdxNativeSubDocument(APieceTable, AServer) {}

TdxNativeDocument::~TdxNativeDocument() {
  BeforeDestruction();
}

IntfPtr<TdxNativeDocument> TdxNativeDocument::Create(TdxPieceTable* APieceTable,
                                                     TdxInnerRichEditDocumentServer* AServer) {
  IntfPtr<TdxNativeDocument> result(new TdxNativeDocument(APieceTable, AServer));
  result->AfterConstruction();
  result->UnitsChanged();
  return result;
}

void TdxNativeDocument::CreateApiObjects() {
  TdxNativeSubDocument::CreateApiObjects();
  TdxDocumentModel* model = DocumentModel();
  FCharacterStyles =
      IntfPtr<IdxRichEditCharacterStyleCollection>(new TdxNativeCharacterStyleCollection(this));
  FParagraphStyles =
      IntfPtr<IdxRichEditParagraphStyleCollection>(new TdxNativeParagraphStyleCollection(this));
  FTableStyles = IntfPtr<IdxRichEditTableStyleCollection>(new TdxNativeTableStyleCollection(this));
  FDefaultParagraphProperties =
      TdxNativeProperties::GetDefaultParagraphProperties(this, model->DefaultParagraphProperties());
  FDefaultCharacterProperties =
      TdxNativeProperties::GetDefaultCharacterProperties(model->DefaultCharacterProperties());
  FDefaultTableProperties =
      TdxNativeProperties::GetDefaultTableProperties(this, model->DefaultTableProperties());
}

void TdxNativeDocument::ReleaseApiObjects() {
  FParagraphStyles.Reset();
  FDefaultTableProperties.Reset();
  FDefaultParagraphProperties.Reset();
  FDefaultCharacterProperties.Reset();
  FCharacterStyles.Reset();
  FTableStyles.Reset();
  TdxNativeSubDocument::ReleaseApiObjects();
}

void TdxNativeDocument::SubscribeInternalAPIEventsCore() {
  TdxNativeSubDocument::SubscribeInternalAPIEventsCore();
  DocumentModel()->InnerDocumentCleared().Add(this, &TdxNativeDocument::OnDocumentReplaced);
  if (TdxInternalAPI* api = InternalAPI())
    api->DocumentReplaced().Add(this, &TdxNativeDocument::OnDocumentReplaced);
}

void TdxNativeDocument::UnsubscribeInternalAPIEventsCore() {
  TdxNativeSubDocument::UnsubscribeInternalAPIEventsCore();
  DocumentModel()->InnerDocumentCleared().Remove(this, &TdxNativeDocument::OnDocumentReplaced);
  if (TdxInternalAPI* api = InternalAPI())
    api->DocumentReplaced().Remove(this, &TdxNativeDocument::OnDocumentReplaced);
}

void TdxNativeDocument::OnDocumentReplaced(void*, TdxEventArgs&) {
  Reinitialize();
}

void TdxNativeDocument::Reinitialize() {
  Finalize();
  ReleaseApiObjects();
  CreateApiObjects();
  Initialize();
}

IntfPtr<IdxRichEditCharacterStyleCollection> TdxNativeDocument::CharacterStyles() {
  CheckValid();
  return FCharacterStyles;
}

IntfPtr<IdxRichEditParagraphStyleCollection> TdxNativeDocument::ParagraphStyles() {
  CheckValid();
  return FParagraphStyles;
}

IntfPtr<IdxRichEditTableStyleCollection> TdxNativeDocument::TableStyles() {
  return FTableStyles;
}

IntfPtr<IdxRichEditCharacterPropertiesBase> TdxNativeDocument::DefaultCharacterProperties() {
  CheckValid();
  return FDefaultCharacterProperties;
}

IntfPtr<IdxRichEditParagraphPropertiesBase> TdxNativeDocument::DefaultParagraphProperties() {
  CheckValid();
  return FDefaultParagraphProperties;
}

IntfPtr<IdxRichEditTablePropertiesBase> TdxNativeDocument::DefaultTableProperties() {
  CheckValid();
  return FDefaultTableProperties;
}

IntfPtr<IdxRichEditMailMergeOptions> TdxNativeDocument::CreateMailMergeOptions() {
  IntfPtr<IInterface> options = Server() ? Server()->CreateMailMergeOptions() : nullptr;
  return IntfPtr<IdxRichEditMailMergeOptions>(
      dynamic_cast<IdxRichEditMailMergeOptions*>(options.Get()));
}

void TdxNativeDocument::MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(AFileName, AFormat);
}

void TdxNativeDocument::MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(AStream, AFormat);
}

void TdxNativeDocument::MailMerge(IdxRichEditDocument* ATargetDocument) {
  Server()->MailMerge(ATargetDocument);
}

void TdxNativeDocument::MailMerge(IdxRichEditMailMergeOptions* AOptions, const String& AFileName,
                                  TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(Server()->GetInternalMailMergeOptions(AOptions).get(), AFileName, AFormat);
}

void TdxNativeDocument::MailMerge(IdxRichEditMailMergeOptions* AOptions, Stream& AStream,
                                  TdxRichEditDocumentFormat AFormat) {
  Server()->MailMerge(Server()->GetInternalMailMergeOptions(AOptions).get(), AStream, AFormat);
}

void TdxNativeDocument::MailMerge(IdxRichEditMailMergeOptions* AOptions,
                                  IdxRichEditDocument* ATargetDocument) {
  if (!AOptions)
    RaiseInvalidArgument(u"AOptions", u"nil");
  Server()->MailMerge(AOptions, ATargetDocument);
}

// ---- The factory the document server asks -----------------------------------------

namespace {

class TdxDocumentApiFactory : public IdxDocumentApiFactory {
public:
  IntfPtr<IInterface> CreateNativeDocument(TdxInnerRichEditDocumentServer* AServer) override {
    IntfPtr<TdxNativeDocument> document =
        TdxNativeDocument::Create(AServer->GetDocumentModel()->MainPieceTable(), AServer);
    return IntfPtr<IInterface>(static_cast<IdxRichEditDocument*>(document.Get()));
  }
  void FinalizeNativeDocument(IInterface* ADocument) override {
    if (auto* document = NativeObjectOf<TdxNativeSubDocumentBase>(ADocument))
      document->Finalize();
  }
  void UnitsChanged(IInterface* ADocument) override {
    if (auto* document = NativeObjectOf<TdxNativeSubDocumentBase>(ADocument))
      document->UnitsChanged();
  }
  IntfPtr<IInterface> CreateMailMergeOptions() override {
    return IntfPtr<IInterface>(
        static_cast<IdxRichEditMailMergeOptions*>(new TdxNativeMailMergeOptions()));
  }
  std::unique_ptr<IdxMailMergeOptions> GetInternalMailMergeOptions(IInterface* AOptions) override {
    auto* options = NativeObjectOf<TdxNativeMailMergeOptions>(AOptions);
    return options ? options->GetInternalMailMergeOptions() : nullptr;
  }
  TdxDocumentModel* GetDocumentModel(IInterface* ADocument) override {
    auto* document = NativeObjectOf<TdxNativeDocument>(ADocument);
    return document ? document->DocumentModel() : nullptr;
  }
};

} // namespace

void RegisterDocumentApi() {
  static TdxDocumentApiFactory factory;
  RegisterDocumentApiFactory(&factory);
  RegisterApiMergeRecordsService();
}

} // namespace zendrel
