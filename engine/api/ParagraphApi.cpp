#include "engine/api/ParagraphApi.h"

#include "engine/api/ApiObject.h"
#include "engine/api/ApiValues.h"
#include "engine/api/NativeProperties.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphPropertyModifier.h"
#include "engine/model/PieceTable.h"

namespace zendrel {

namespace {

using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;

// Under the Multiple rule one line is 12 points.
constexpr float ParagraphApiPointsPerLine = 12;

// The merged reading and the writing of a range: a property counts only
// where every paragraph sets it directly to the same value, and a property
// the caller reset is dropped from every paragraph before the values are
// written.
class TdxNativeApiParagraphPropertiesModifier : public TdxParagraphPropertiesModifier {
public:
  TdxNativeApiParagraphPropertiesModifier(const TdxMergedParagraphProperties* AValue,
                                          TdxParagraphFormattingOptions AResetOptions)
      : TdxParagraphPropertiesModifier(AValue), FResetOptions(AResetOptions) {}

  TValue GetParagraphPropertyValue(TdxParagraph* AParagraph) override {
    const TdxParagraphFormattingBase* own = AParagraph->ParagraphProperties()->Info();
    return std::make_unique<TdxMergedParagraphProperties>(own->Info(), own->Options());
  }

  TValue Merge(const TValue& ALeftValue, const TValue& ARightValue) override {
    TValue result = TdxParagraphPropertiesModifier::Merge(ALeftValue, ARightValue);
    // A property only one side sets is not common to both.
    TdxParagraphFormattingOptions options = result->Options();
    for (int32_t i = 0; i <= static_cast<int32_t>(TParagraphOption::UseBackColor); ++i) {
      auto option = static_cast<TParagraphOption>(i);
      if (!ARightValue->Options().GetValue(option))
        options.SetValue(option, false);
    }
    return std::make_unique<TdxMergedParagraphProperties>(result->Info(), options);
  }

  void ModifyParagraph(TdxParagraph* AParagraph, int32_t AParagraphIndex) override {
    TdxUsedParagraphFormattingOptions dropped =
        TdxParagraphFormattingOptions::AllOptions().Value() - FResetOptions.Value();
    if (!dropped.Empty())
      AParagraph->ParagraphProperties()->ResetUse(dropped);
    TdxParagraphPropertiesModifier::ModifyParagraph(AParagraph, AParagraphIndex);
  }

private:
  TdxParagraphFormattingOptions FResetOptions;
};

bool ParagraphApiIsMultiple(std::optional<TdxRichEditParagraphLineSpacing> ARule) {
  return ARule == TdxRichEditParagraphLineSpacing::Multiple;
}

} // namespace

// ---- TdxNativeParagraphPropertiesBase ----------------------------------------------

template <class T, class TRead>
std::optional<T> TdxNativeParagraphPropertiesBase::Read(TParagraphOption AOption, TRead ARead) {
  if (!GetUsedOptions().GetValue(AOption))
    return std::nullopt;
  return ARead(GetFormattingInfo());
}

void TdxNativeParagraphPropertiesBase::ResetOption(TParagraphOption AOption) {
  Reset(TdxRichEditParagraphPropertiesMask{AOption});
}

int32_t TdxNativeParagraphPropertiesBase::ToModelLength(float AValue, StringView AName) const {
  return FDocument->UnitsToModelUnits(AValue, AName);
}

// The properties that read and write their model value as it is, as (type,
// API name, model name, flag).
#define ZENDREL_API_PLAIN_PARAGRAPH_PROPERTIES(X)                                                  \
  X(TdxRichEditParagraphAlignment, Alignment, Alignment, UseAlignment)                             \
  X(TdxAlphaColor, BackColor, BackColor, UseBackColor)                                             \
  X(bool, ContextualSpacing, ContextualSpacing, UseContextualSpacing)                              \
  X(TdxRichEditParagraphFirstLineIndent, FirstLineIndentType, FirstLineIndentType,                 \
    UseFirstLineIndent)                                                                            \
  X(bool, KeepLinesTogether, KeepLinesTogether, UseKeepLinesTogether)                              \
  X(TdxRichEditParagraphLineSpacing, LineSpacingRule, LineSpacingType, UseLineSpacing)             \
  X(int32_t, OutlineLevel, OutlineLevel, UseOutlineLevel)                                          \
  X(bool, PageBreakBefore, PageBreakBefore, UsePageBreakBefore)                                    \
  X(bool, SuppressHyphenation, SuppressHyphenation, UseSuppressHyphenation)                        \
  X(bool, SuppressLineNumbers, SuppressLineNumbers, UseSuppressLineNumbers)

#define ZENDREL_API_PLAIN(TYPE, NAME, MODEL, OPTION)                                               \
  std::optional<TYPE> TdxNativeParagraphPropertiesBase::NAME() {                                   \
    return Read<TYPE>(TParagraphOption::OPTION,                                                    \
                      [](const TdxParagraphFormattingInfo& AInfo) { return AInfo.MODEL(); });      \
  }                                                                                                \
  void TdxNativeParagraphPropertiesBase::Set##NAME(std::optional<TYPE> AValue) {                   \
    if (!AValue)                                                                                   \
      ResetOption(TParagraphOption::OPTION);                                                       \
    else                                                                                           \
      Set##MODEL##Core(*AValue);                                                                   \
  }
ZENDREL_API_PLAIN_PARAGRAPH_PROPERTIES(ZENDREL_API_PLAIN)
#undef ZENDREL_API_PLAIN
#undef ZENDREL_API_PLAIN_PARAGRAPH_PROPERTIES

// The lengths: model units in, API units out.
#define ZENDREL_API_PARAGRAPH_LENGTHS(X)                                                           \
  X(FirstLineIndent, UseFirstLineIndent)                                                           \
  X(LeftIndent, UseLeftIndent)                                                                     \
  X(RightIndent, UseRightIndent)                                                                   \
  X(SpacingAfter, UseSpacingAfter)                                                                 \
  X(SpacingBefore, UseSpacingBefore)

#define ZENDREL_API_LENGTH(NAME, OPTION)                                                           \
  std::optional<float> TdxNativeParagraphPropertiesBase::NAME() {                                  \
    return Read<float>(TParagraphOption::OPTION, [this](const TdxParagraphFormattingInfo& AInfo) { \
      return FDocument->ModelUnitsToUnits(AInfo.NAME());                                           \
    });                                                                                            \
  }                                                                                                \
  void TdxNativeParagraphPropertiesBase::Set##NAME(std::optional<float> AValue) {                  \
    if (!AValue)                                                                                   \
      ResetOption(TParagraphOption::OPTION);                                                       \
    else                                                                                           \
      Set##NAME##Core(ToModelLength(*AValue, u## #NAME));                                          \
  }
ZENDREL_API_PARAGRAPH_LENGTHS(ZENDREL_API_LENGTH)
#undef ZENDREL_API_LENGTH
#undef ZENDREL_API_PARAGRAPH_LENGTHS

std::optional<float> TdxNativeParagraphPropertiesBase::LineSpacing() {
  bool multiple = ParagraphApiIsMultiple(LineSpacingRule());
  return Read<float>(TParagraphOption::UseLineSpacing, [&](const TdxParagraphFormattingInfo& A) {
    float value = A.LineSpacing();
    if (multiple)
      value *= FDocument->PointsToModelUnitsF(ParagraphApiPointsPerLine);
    return FDocument->ModelUnitsToUnitsF(value);
  });
}

void TdxNativeParagraphPropertiesBase::SetLineSpacing(std::optional<float> AValue) {
  if (!AValue) {
    ResetOption(TParagraphOption::UseLineSpacing);
    return;
  }
  float value = FDocument->UnitsToModelUnitsF(*AValue, u"LineSpacing");
  if (ParagraphApiIsMultiple(LineSpacingRule()))
    value = FDocument->ModelUnitsToPointsF(value) / ParagraphApiPointsPerLine;
  SetLineSpacingCore(value);
}

std::optional<float> TdxNativeParagraphPropertiesBase::LineSpacingMultiplier() {
  return Read<float>(TParagraphOption::UseLineSpacing,
                     [](const TdxParagraphFormattingInfo& A) { return A.LineSpacing(); });
}

void TdxNativeParagraphPropertiesBase::SetLineSpacingMultiplier(std::optional<float> AValue) {
  if (!AValue) {
    ResetOption(TParagraphOption::UseLineSpacing);
    return;
  }
  float value = CheckApiValue(*AValue, u"LineSpacingMultiplier");
  if (!ParagraphApiIsMultiple(LineSpacingRule()))
    SetLineSpacingTypeCore(TdxRichEditParagraphLineSpacing::Multiple);
  SetLineSpacingCore(value);
}

// ---- Bound to a holder --------------------------------------------------------------

TdxNativeSimpleParagraphProperties::TdxNativeSimpleParagraphProperties(
    TdxNativeSubDocument* ADocument, TdxParagraphProperties* AProperties)
    : TdxNativeParagraphPropertiesBase(ADocument), FModelParagraphProperties(AProperties) {
  if (!AProperties)
    RaiseArgumentNil(u"AProperties");
}

const TdxParagraphFormattingInfo& TdxNativeSimpleParagraphProperties::GetFormattingInfo() {
  FValidity.Check();
  return *FModelParagraphProperties->Info()->Info();
}

TdxParagraphFormattingOptions TdxNativeSimpleParagraphProperties::GetUsedOptions() {
  FValidity.Check();
  return FModelParagraphProperties->Info()->Options();
}

#define ZENDREL_API_CORE(TYPE, NAME, OPTION)                                                       \
  void TdxNativeSimpleParagraphProperties::Set##NAME##Core(TYPE AValue) {                          \
    FValidity.Check();                                                                             \
    FModelParagraphProperties->Set##NAME(AValue);                                                  \
  }
ZENDREL_API_PARAGRAPH_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

void TdxNativeSimpleParagraphProperties::Reset() {
  FValidity.Check();
  FModelParagraphProperties->ResetAllUse();
}

void TdxNativeSimpleParagraphProperties::Reset(TdxRichEditParagraphPropertiesMask AMask) {
  FValidity.Check();
  FModelParagraphProperties->ResetUse(AMask);
}

void TdxNativeDefaultParagraphProperties::Reset() {
  RaiseInvalidOperation(GetResString(sdxRichEditExceptionCantResetDefaultProperties));
}

void TdxNativeDefaultParagraphProperties::Reset(TdxRichEditParagraphPropertiesMask) {
  Reset();
}

// ---- Over a range ---------------------------------------------------------------------

TdxNativeParagraphProperties::TdxNativeParagraphProperties(TdxNativeSubDocument* ADocument,
                                                           int32_t AFrom, int32_t ALength)
    : TdxNativeParagraphPropertiesBase(ADocument),
      FResetOptions(TdxParagraphFormattingOptions::AllOptions()), FFrom(AFrom), FLength(ALength) {
  TdxNativeApiParagraphPropertiesModifier modifier(nullptr, TdxParagraphFormattingOptions());
  std::unique_ptr<TdxMergedParagraphProperties> merged =
      ADocument->PieceTable()->ObtainMergedParagraphsProperties(AFrom, ALength, &modifier);
  FInfo = CloneOf(merged->Info());
  FOptions = merged->Options();
}

TdxNativeParagraphProperties::~TdxNativeParagraphProperties() = default;

const TdxParagraphFormattingInfo& TdxNativeParagraphProperties::GetFormattingInfo() {
  return *FInfo;
}

TdxParagraphFormattingOptions TdxNativeParagraphProperties::GetUsedOptions() {
  return FOptions;
}

#define ZENDREL_API_CORE(TYPE, NAME, OPTION)                                                       \
  void TdxNativeParagraphProperties::Set##NAME##Core(TYPE AValue) {                                \
    FInfo->Set##NAME(AValue);                                                                      \
    FOptions.SetValue(TParagraphOption::OPTION, true);                                             \
  }
ZENDREL_API_PARAGRAPH_MODEL_VALUES(ZENDREL_API_CORE)
#undef ZENDREL_API_CORE

void TdxNativeParagraphProperties::Reset() {
  Reset(TdxParagraphFormattingOptions::AllOptions().Value());
}

void TdxNativeParagraphProperties::Reset(TdxRichEditParagraphPropertiesMask AMask) {
  FOptions.ResetUse(AMask);
  FResetOptions.ResetUse(AMask);
}

void TdxNativeParagraphProperties::Apply() {
  TdxMergedParagraphProperties value(FInfo.get(), FOptions);
  TdxNativeApiParagraphPropertiesModifier modifier(&value, FResetOptions);
  FDocument->PieceTable()->ApplyParagraphFormatting(FFrom, FLength, &modifier);
}

IntfPtr<IdxRichEditParagraphProperties>
TdxNativeProperties::GetNativeParagraphProperties(TdxNativeSubDocument* ADocument, int32_t AFrom,
                                                  int32_t ALength) {
  return IntfPtr<IdxRichEditParagraphProperties>(
      new TdxNativeParagraphProperties(ADocument, AFrom, ALength));
}

void TdxNativeProperties::ApplyRichEditParagraphProperties(
    IdxRichEditParagraphProperties* AProperties) {
  auto* properties = NativeObjectOf<TdxNativeParagraphProperties>(AProperties);
  if (!properties)
    RaiseInvalidArgument(u"AProperties", AProperties ? u"" : u"nil");
  properties->Apply();
}

IntfPtr<IdxRichEditParagraphPropertiesBase> TdxNativeProperties::GetNativeSimpleParagraphProperties(
    TdxNativeSubDocument* ADocument, TdxParagraphProperties* AParagraphProperties,
    const TdxNativeValidity& AValidity) {
  auto* properties = new TdxNativeSimpleParagraphProperties(ADocument, AParagraphProperties);
  IntfPtr<IdxRichEditParagraphPropertiesBase> result(properties);
  properties->SetValidity(AValidity);
  return result;
}

IntfPtr<IdxRichEditParagraphPropertiesBase>
TdxNativeProperties::GetDefaultParagraphProperties(TdxNativeSubDocument* ADocument,
                                                   TdxParagraphProperties* AProperties,
                                                   const TdxNativeValidity& AValidity) {
  auto* properties = new TdxNativeDefaultParagraphProperties(ADocument, AProperties);
  IntfPtr<IdxRichEditParagraphPropertiesBase> result(properties);
  properties->SetValidity(AValidity);
  return result;
}

IntfPtr<IdxRichEditTabInfoCollection>
TdxNativeParagraphProperties::BeginUpdateTabs(bool AOnlyOwnTabs) {
  int32_t defaultTabWidth = FDocument->DocumentModel()->DocumentSettings()->DefaultTabWidth();
  std::unique_ptr<TdxTabFormattingInfoModifier> modifier =
      AOnlyOwnTabs ? CreateOwnTabFormattingInfoModifier(nullptr, defaultTabWidth)
                   : CreateTabFormattingInfoModifier(nullptr, defaultTabWidth);
  std::unique_ptr<TdxTabFormattingInfo> tabs =
      FDocument->PieceTable()->ObtainMergedParagraphsTabFormattingInfo(FFrom, FLength,
                                                                       modifier.get());
  return tabs ? TdxNativeProperties::CreateTabInfoCollection(FDocument, *tabs) : nullptr;
}

void TdxNativeParagraphProperties::EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) {
  if (!ATabs)
    return;
  std::unique_ptr<TdxTabFormattingInfo> tabs =
      TdxNativeProperties::CreateModelTabInfoCollection(FDocument, ATabs);
  int32_t defaultTabWidth = FDocument->DocumentModel()->DocumentSettings()->DefaultTabWidth();
  std::unique_ptr<TdxTabFormattingInfoModifier> modifier =
      CreateTabFormattingInfoModifier(tabs.get(), defaultTabWidth);
  FDocument->PieceTable()->ApplyParagraphFormatting(FFrom, FLength, modifier.get());
}

// ---- Tab stops --------------------------------------------------------------------------

IntfPtr<IdxRichEditTabInfo> TdxNativeTabInfoCollection::CreateNew() {
  return IntfPtr<IdxRichEditTabInfo>(new TdxNativeTabInfo());
}

IntfPtr<IdxRichEditTabInfo> TdxNativeProperties::CreateTabInfo(TdxNativeSubDocument* ADocument,
                                                               const TdxTabInfo& ATabInfo) {
  IntfPtr<IdxRichEditTabInfo> result(new TdxNativeTabInfo());
  result->SetAlignment(ATabInfo.Alignment());
  result->SetLeader(ATabInfo.Leader());
  result->SetDeleted(ATabInfo.Deleted());
  result->SetPosition(ADocument->ModelUnitsToUnits(ATabInfo.Position()));
  return result;
}

IntfPtr<IdxRichEditTabInfoCollection>
TdxNativeProperties::CreateTabInfoCollection(TdxNativeSubDocument* ADocument,
                                             const TdxTabFormattingInfo& ATabs) {
  IntfPtr<TdxNativeTabInfoCollection> result(new TdxNativeTabInfoCollection());
  for (int32_t i = 0; i < ATabs.Count(); ++i)
    result->Add(CreateTabInfo(ADocument, ATabs.GetItem(i)).Get());
  return IntfPtr<IdxRichEditTabInfoCollection>(result.Get());
}

TdxTabInfo TdxNativeProperties::CreateModelTabInfo(TdxNativeSubDocument* ADocument,
                                                   IdxRichEditTabInfo* ATabInfo) {
  if (!NativeObjectOf<TdxNativeTabInfo>(ATabInfo))
    RaiseInvalidArgument(u"ATabInfo", ATabInfo ? u"" : u"nil");
  return TdxTabInfo(ADocument->UnitsToModelUnits(ATabInfo->Position(), u"Position"),
                    ATabInfo->Alignment(), ATabInfo->Leader(), ATabInfo->Deleted(), false);
}

std::unique_ptr<TdxTabFormattingInfo>
TdxNativeProperties::CreateModelTabInfoCollection(TdxNativeSubDocument* ADocument,
                                                  IdxRichEditTabInfoCollection* ATabs) {
  auto result = std::make_unique<TdxTabFormattingInfo>();
  for (int32_t i = 0; i < ATabs->Count(); ++i)
    result->Add(CreateModelTabInfo(ADocument, ATabs->GetItem(i).Get()));
  return result;
}

} // namespace zendrel
