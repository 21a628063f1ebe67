#include "engine/formatting/ParagraphProperties.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/model/DocumentModelBase.h"
#include "engine/base/Exceptions.h"
#include "engine/options/NotificationOptions.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "engine/units/UnitConverter.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/DocumentCache.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

using TOption = TdxRichEditUsedParagraphFormattingOption;
using TChange = TdxParagraphFormattingChangeType;
using TAction = TdxDocumentModelChangeAction;
using TInfo = TdxParagraphFormattingInfo;
using TBase = TdxParagraphFormattingBase;

// Numbers compare as numbers (a NaN never equals), borders field by field.
template <class A, class B>
bool SameValue(const A& ALeft, const B& ARight) {
  return ALeft == ARight;
}
bool SameValue(const TdxBorderInfo& ALeft, const TdxBorderInfo& ARight) {
  return ALeft.IsEqual(&ARight);
}

// Equal within a relative tolerance AR, and within AR of each other near 0.
bool NearlyEqual(double A, double B, double AR) {
  return std::abs(A - B) <= std::max(std::min(std::abs(A), std::abs(B)) * AR, AR);
}

const TInfo& FreshInfo() {
  static const TInfo info;
  return info;
}

} // namespace

// ---- Change actions -------------------------------------------------------------

TdxDocumentModelChangeActions
GetParagraphFormattingChangeActions(TdxParagraphFormattingChangeType AChangeType) {
  // R: the paragraph's lines; H: also the horizontal ruler (indents); P: the
  // whole layout (page breaks).
  static const TdxDocumentModelChangeActions R{TAction::Redraw, TAction::ResetPrimaryLayout,
                                               TAction::ResetSecondaryLayout,
                                               TAction::ResetSelectionLayout, TAction::ResetRuler};
  static const TdxDocumentModelChangeActions H{
      TAction::Redraw, TAction::ResetPrimaryLayout, TAction::ResetSecondaryLayout,
      TAction::ResetSelectionLayout, TAction::ForceResetHorizontalRuler};
  static const TdxDocumentModelChangeActions P{TAction::Redraw, TAction::ResetAllPrimaryLayout,
                                               TAction::ResetSecondaryLayout,
                                               TAction::ResetSelectionLayout, TAction::ResetRuler};
  static const TdxDocumentModelChangeActions table[] = {
      {}, // None
      R,  // Alignment
      H,  // LeftIndent
      H,  // RightIndent
      R,  // SpacingBefore
      R,  // SpacingAfter
      R,  // LineSpacingType
      R,  // LineSpacing
      H,  // FirstLineIndentType
      H,  // FirstLineIndent
      R,  // SuppressHyphenation
      R,  // SuppressLineNumbers
      R,  // ContextualSpacing
      P,  // PageBreakBefore
      R,  // BeforeAutoSpacing
      R,  // AfterAutoSpacing
      R,  // KeepWithNext
      R,  // KeepLinesTogether
      R,  // WidowOrphanControl
      R,  // OutlineLevel
      R,  // BackColor
      R,  // Style
      R,  // BatchUpdate
      H,  // NumberingListIndex
      R,  // LeftBorder
      R,  // RightBorder
      R,  // TopBorder
      R,  // BottomBorder
  };
  static_assert(std::size(table) == static_cast<size_t>(TChange::BottomBorder) + 1);
  const auto kind = static_cast<size_t>(AChangeType);
  if (kind >= std::size(table))
    RaiseInternalError();
  return table[kind];
}

// ---- TdxParagraphFormattingBase -------------------------------------------------

TdxParagraphFormattingBase::TdxParagraphFormattingBase(
    TdxCustomPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel,
    const TdxParagraphFormattingInfo* AFormattingInfo,
    const TdxParagraphFormattingOptions& AFormattingOptions)
    : TdxIndexBasedObjectB(APieceTable, ADocumentModel,
                           AFormattingInfo ? AFormattingInfo : &FreshInfo(), AFormattingOptions) {}

std::unique_ptr<TdxCloneable> TdxParagraphFormattingBase::CreateInstance() const {
  return std::make_unique<TdxParagraphFormattingBase>(PieceTable(), DocumentModel(), nullptr,
                                                      TdxParagraphFormattingOptions());
}

void TdxParagraphFormattingBase::CopyFrom(const TdxParagraphFormattingInfo* AInfo,
                                          const TdxParagraphFormattingOptions& AOptions) {
  SetOptions(AOptions);
  ReplaceInfo(AInfo);
}

bool TdxParagraphFormattingBase::IsFormattingAllowed() const {
  return ModelAllowsParagraphFormatting(DocumentModel());
}

template <class TGetter, class TSetter, class TValue>
void TdxParagraphFormattingBase::WriteProperty(TOption AOption, TGetter AGetter, TSetter ASetter,
                                               const TValue& AValue) {
  if (!IsFormattingAllowed())
    return;
  TInfo* info = Info();
  if (Options().GetValue(AOption) && SameValue(std::invoke(AGetter, info), AValue))
    return;
  // The info checks the value first: a rejected value leaves the use bit too.
  std::invoke(ASetter, info, AValue);
  TdxParagraphFormattingOptions options = Options();
  options.SetValue(AOption, true);
  SetOptions(options);
}

void TdxParagraphFormattingBase::SetAfterAutoSpacing(bool AValue) {
  WriteProperty(TOption::UseAfterAutoSpacing, &TInfo::AfterAutoSpacing, &TInfo::SetAfterAutoSpacing,
                AValue);
}

void TdxParagraphFormattingBase::SetAlignment(TdxRichEditParagraphAlignment AValue) {
  WriteProperty(TOption::UseAlignment, &TInfo::Alignment, &TInfo::SetAlignment, AValue);
}

void TdxParagraphFormattingBase::SetBackColor(TdxAlphaColor AValue) {
  WriteProperty(TOption::UseBackColor, &TInfo::BackColor, &TInfo::SetBackColor, AValue);
}

void TdxParagraphFormattingBase::SetBeforeAutoSpacing(bool AValue) {
  WriteProperty(TOption::UseBeforeAutoSpacing, &TInfo::BeforeAutoSpacing,
                &TInfo::SetBeforeAutoSpacing, AValue);
}

void TdxParagraphFormattingBase::SetContextualSpacing(bool AValue) {
  WriteProperty(TOption::UseContextualSpacing, &TInfo::ContextualSpacing,
                &TInfo::SetContextualSpacing, AValue);
}

void TdxParagraphFormattingBase::SetFirstLineIndent(int32_t AValue) {
  WriteProperty(TOption::UseFirstLineIndent, &TInfo::FirstLineIndent, &TInfo::SetFirstLineIndent,
                AValue);
}

void TdxParagraphFormattingBase::SetFirstLineIndentType(
    TdxRichEditParagraphFirstLineIndent AValue) {
  WriteProperty(
      TOption::UseFirstLineIndent, &TInfo::FirstLineIndentType,
      [](TInfo* AInfo, TdxRichEditParagraphFirstLineIndent AType) {
        AInfo->SetFirstLineIndentType(AType);
        AInfo->SetFirstLineIndent(0);
      },
      AValue);
}

void TdxParagraphFormattingBase::SetKeepLinesTogether(bool AValue) {
  WriteProperty(TOption::UseKeepLinesTogether, &TInfo::KeepLinesTogether,
                &TInfo::SetKeepLinesTogether, AValue);
}

void TdxParagraphFormattingBase::SetKeepWithNext(bool AValue) {
  WriteProperty(TOption::UseKeepWithNext, &TInfo::KeepWithNext, &TInfo::SetKeepWithNext, AValue);
}

void TdxParagraphFormattingBase::SetLeftIndent(int32_t AValue) {
  WriteProperty(TOption::UseLeftIndent, &TInfo::LeftIndent, &TInfo::SetLeftIndent, AValue);
}

void TdxParagraphFormattingBase::SetLineSpacing(float AValue) {
  WriteProperty(TOption::UseLineSpacing, &TInfo::LineSpacing, &TInfo::SetLineSpacing, AValue);
}

void TdxParagraphFormattingBase::SetLineSpacingType(TdxRichEditParagraphLineSpacing AValue) {
  WriteProperty(
      TOption::UseLineSpacing, &TInfo::LineSpacingType,
      [](TInfo* AInfo, TdxRichEditParagraphLineSpacing AType) {
        AInfo->SetLineSpacingType(AType);
        AInfo->SetLineSpacing(0);
      },
      AValue);
}

void TdxParagraphFormattingBase::SetOutlineLevel(int32_t AValue) {
  WriteProperty(TOption::UseOutlineLevel, &TInfo::OutlineLevel, &TInfo::SetOutlineLevel, AValue);
}

void TdxParagraphFormattingBase::SetPageBreakBefore(bool AValue) {
  WriteProperty(TOption::UsePageBreakBefore, &TInfo::PageBreakBefore, &TInfo::SetPageBreakBefore,
                AValue);
}

void TdxParagraphFormattingBase::SetRightIndent(int32_t AValue) {
  WriteProperty(TOption::UseRightIndent, &TInfo::RightIndent, &TInfo::SetRightIndent, AValue);
}

void TdxParagraphFormattingBase::SetSpacingAfter(int32_t AValue) {
  WriteProperty(TOption::UseSpacingAfter, &TInfo::SpacingAfter, &TInfo::SetSpacingAfter, AValue);
}

void TdxParagraphFormattingBase::SetSpacingBefore(int32_t AValue) {
  WriteProperty(TOption::UseSpacingBefore, &TInfo::SpacingBefore, &TInfo::SetSpacingBefore, AValue);
}

void TdxParagraphFormattingBase::SetSuppressHyphenation(bool AValue) {
  WriteProperty(TOption::UseSuppressHyphenation, &TInfo::SuppressHyphenation,
                &TInfo::SetSuppressHyphenation, AValue);
}

void TdxParagraphFormattingBase::SetSuppressLineNumbers(bool AValue) {
  WriteProperty(TOption::UseSuppressLineNumbers, &TInfo::SuppressLineNumbers,
                &TInfo::SetSuppressLineNumbers, AValue);
}

void TdxParagraphFormattingBase::SetWidowOrphanControl(bool AValue) {
  WriteProperty(TOption::UseWidowOrphanControl, &TInfo::WidowOrphanControl,
                &TInfo::SetWidowOrphanControl, AValue);
}

void TdxParagraphFormattingBase::SetLeftBorder(const TdxBorderInfo& AValue) {
  WriteProperty(TOption::UseLeftBorder, &TInfo::LeftBorder, &TInfo::SetLeftBorder, AValue);
}

void TdxParagraphFormattingBase::SetRightBorder(const TdxBorderInfo& AValue) {
  WriteProperty(TOption::UseRightBorder, &TInfo::RightBorder, &TInfo::SetRightBorder, AValue);
}

void TdxParagraphFormattingBase::SetTopBorder(const TdxBorderInfo& AValue) {
  WriteProperty(TOption::UseTopBorder, &TInfo::TopBorder, &TInfo::SetTopBorder, AValue);
}

void TdxParagraphFormattingBase::SetBottomBorder(const TdxBorderInfo& AValue) {
  WriteProperty(TOption::UseBottomBorder, &TInfo::BottomBorder, &TInfo::SetBottomBorder, AValue);
}

void TdxParagraphFormattingBase::SetMultipleLineSpacing(float ANewLineSpacing) {
  // Checked up front: the type steps below would otherwise already have
  // changed the value when the line spacing itself is rejected.
  if (!std::isfinite(ANewLineSpacing))
    RaiseInvalidArgument(u"LineSpacing", FloatToStr(ANewLineSpacing));
  using TSpacing = TdxRichEditParagraphLineSpacing;
  if (ANewLineSpacing <= 0) {
    SetLineSpacingType(TSpacing::Single);
    return;
  }
  SetLineSpacingType(TSpacing::Multiple);
  if (NearlyEqual(ANewLineSpacing, 2.0, 1e-12))
    SetLineSpacingType(TSpacing::Double);
  if (NearlyEqual(ANewLineSpacing, 1.5, 1e-12))
    SetLineSpacingType(TSpacing::Sesquialteral);
  if (NearlyEqual(ANewLineSpacing, 1.0, 1e-4))
    SetLineSpacingType(TSpacing::Single);
  SetLineSpacing(ANewLineSpacing);
}

TdxDefaultParagraphFormattingBase::TdxDefaultParagraphFormattingBase(
    TdxCustomPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel,
    const TdxParagraphFormattingInfo* AFormattingInfo,
    const TdxParagraphFormattingOptions& AFormattingOptions)
    : TdxParagraphFormattingBase(APieceTable, ADocumentModel, AFormattingInfo, AFormattingOptions),
      FDefaultInfo(AFormattingInfo) {}

// ---- Caches -----------------------------------------------------------------------

TdxParagraphFormattingInfoCache::TdxParagraphFormattingInfoCache(
    ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter)
    : TdxUniqueItemsCache(AKey, AUnitConverter, nullptr) {}

std::unique_ptr<TdxParagraphFormattingInfo>
TdxParagraphFormattingInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  if (TInfo::PlainTextParagraphSettings())
    return CreatePlainTextDefaultItem();
  return CreateRichTextDefaultItem(AUnitConverter);
}

std::unique_ptr<TdxParagraphFormattingInfo>
TdxParagraphFormattingInfoCache::CreateRichTextDefaultItem(
    TdxDocumentModelUnitConverter* AUnitConverter) {
  if (!AUnitConverter)
    RaiseArgumentNil(u"AUnitConverter");
  auto info = std::make_unique<TInfo>();
  info->SetSpacingAfter(AUnitConverter->PointsToModelUnits(10));
  info->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Multiple);
  info->SetLineSpacing(1.15f);
  info->SetWidowOrphanControl(true);
  return info;
}

std::unique_ptr<TdxParagraphFormattingInfo>
TdxParagraphFormattingInfoCache::CreatePlainTextDefaultItem() {
  auto info = std::make_unique<TInfo>();
  info->SetWidowOrphanControl(true);
  return info;
}

TdxParagraphFormattingCache::TdxParagraphFormattingCache(ConstructKey AKey,
                                                         TdxCustomDocumentModel* ADocumentModel)
    : TdxUniqueItemsCache(AKey, ADocumentModel ? ADocumentModel->UnitConverter() : nullptr,
                          ADocumentModel) {}

int32_t TdxParagraphFormattingCache::InitItems(TdxDocumentModelUnitConverter* AUnitConverter) {
  TdxUniqueItemsCache::InitItems(AUnitConverter);
  TdxCustomDocumentModel* model = DocumentModel();
  if (!model)
    RaiseArgumentNil(u"ADocumentModel");
  const TInfo* info = SimpleDocumentCacheOf(model).ParagraphFormattingInfoCache()->DefaultItem();
  // Appended without lookup: the two differ only in their options.
  AppendItem(std::make_unique<TdxDefaultParagraphFormattingBase>(
      model->MainPart(), model, info, TdxParagraphFormattingOptions::EmptyOptions()));
  AppendItem(std::make_unique<TdxDefaultParagraphFormattingBase>(
      model->MainPart(), model, info, TdxParagraphFormattingOptions::AllOptions()));
  return 0;
}

std::unique_ptr<TdxParagraphFormattingBase>
TdxParagraphFormattingCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  return nullptr;
}

// ---- TdxParagraphProperties -----------------------------------------------------

namespace {

TdxCustomPieceTable* PieceTableOf(IdxParagraphPropertiesContainer* AOwner) {
  if (!AOwner)
    RaiseArgumentNil(u"AOwner");
  return AOwner->PieceTable();
}

} // namespace

TdxParagraphProperties::TdxParagraphProperties(IdxParagraphPropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(PieceTableOf(AOwner)), FOwner(AOwner) {}

template <class TGetter, class TSetter, class TValue>
void TdxParagraphProperties::ChangeProperty(TOption AOption, TGetter AGetter, TSetter ASetter,
                                            const TValue& AValue, TChange AChangeType) {
  const TBase* current = Info();
  if (current->Options().GetValue(AOption) && SameValue(std::invoke(AGetter, current), AValue))
    return;
  SetPropertyValue(
      [&](TBase* ABase, const TValue& ANewValue) {
        std::invoke(ASetter, ABase, ANewValue);
        return GetParagraphFormattingChangeActions(AChangeType);
      },
      AValue);
}

void TdxParagraphProperties::SetAfterAutoSpacing(bool AValue) {
  ChangeProperty(TOption::UseAfterAutoSpacing, &TBase::AfterAutoSpacing,
                 &TBase::SetAfterAutoSpacing, AValue, TChange::AfterAutoSpacing);
}

void TdxParagraphProperties::SetAlignment(TdxRichEditParagraphAlignment AValue) {
  ChangeProperty(TOption::UseAlignment, &TBase::Alignment, &TBase::SetAlignment, AValue,
                 TChange::Alignment);
}

void TdxParagraphProperties::SetBackColor(TdxAlphaColor AValue) {
  ChangeProperty(TOption::UseBackColor, &TBase::BackColor, &TBase::SetBackColor, AValue,
                 TChange::BackColor);
}

void TdxParagraphProperties::SetBeforeAutoSpacing(bool AValue) {
  ChangeProperty(TOption::UseBeforeAutoSpacing, &TBase::BeforeAutoSpacing,
                 &TBase::SetBeforeAutoSpacing, AValue, TChange::BeforeAutoSpacing);
}

void TdxParagraphProperties::SetContextualSpacing(bool AValue) {
  ChangeProperty(TOption::UseContextualSpacing, &TBase::ContextualSpacing,
                 &TBase::SetContextualSpacing, AValue, TChange::ContextualSpacing);
}

void TdxParagraphProperties::SetFirstLineIndent(int32_t AValue) {
  ChangeProperty(TOption::UseFirstLineIndent, &TBase::FirstLineIndent, &TBase::SetFirstLineIndent,
                 AValue, TChange::FirstLineIndent);
}

void TdxParagraphProperties::SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent AValue) {
  ChangeProperty(TOption::UseFirstLineIndent, &TBase::FirstLineIndentType,
                 &TBase::SetFirstLineIndentType, AValue, TChange::FirstLineIndentType);
}

void TdxParagraphProperties::SetKeepLinesTogether(bool AValue) {
  ChangeProperty(TOption::UseKeepLinesTogether, &TBase::KeepLinesTogether,
                 &TBase::SetKeepLinesTogether, AValue, TChange::KeepLinesTogether);
}

void TdxParagraphProperties::SetKeepWithNext(bool AValue) {
  ChangeProperty(TOption::UseKeepWithNext, &TBase::KeepWithNext, &TBase::SetKeepWithNext, AValue,
                 TChange::KeepWithNext);
}

void TdxParagraphProperties::SetLeftIndent(int32_t AValue) {
  ChangeProperty(TOption::UseLeftIndent, &TBase::LeftIndent, &TBase::SetLeftIndent, AValue,
                 TChange::LeftIndent);
}

void TdxParagraphProperties::SetLineSpacing(float AValue) {
  ChangeProperty(TOption::UseLineSpacing, &TBase::LineSpacing, &TBase::SetLineSpacing, AValue,
                 TChange::LineSpacing);
}

void TdxParagraphProperties::SetLineSpacingType(TdxRichEditParagraphLineSpacing AValue) {
  ChangeProperty(TOption::UseLineSpacing, &TBase::LineSpacingType, &TBase::SetLineSpacingType,
                 AValue, TChange::LineSpacingType);
}

void TdxParagraphProperties::SetOutlineLevel(int32_t AValue) {
  ChangeProperty(TOption::UseOutlineLevel, &TBase::OutlineLevel, &TBase::SetOutlineLevel, AValue,
                 TChange::OutlineLevel);
}

void TdxParagraphProperties::SetPageBreakBefore(bool AValue) {
  ChangeProperty(TOption::UsePageBreakBefore, &TBase::PageBreakBefore, &TBase::SetPageBreakBefore,
                 AValue, TChange::PageBreakBefore);
}

void TdxParagraphProperties::SetRightIndent(int32_t AValue) {
  ChangeProperty(TOption::UseRightIndent, &TBase::RightIndent, &TBase::SetRightIndent, AValue,
                 TChange::RightIndent);
}

void TdxParagraphProperties::SetSpacingAfter(int32_t AValue) {
  ChangeProperty(TOption::UseSpacingAfter, &TBase::SpacingAfter, &TBase::SetSpacingAfter, AValue,
                 TChange::SpacingAfter);
}

void TdxParagraphProperties::SetSpacingBefore(int32_t AValue) {
  ChangeProperty(TOption::UseSpacingBefore, &TBase::SpacingBefore, &TBase::SetSpacingBefore, AValue,
                 TChange::SpacingBefore);
}

void TdxParagraphProperties::SetSuppressHyphenation(bool AValue) {
  ChangeProperty(TOption::UseSuppressHyphenation, &TBase::SuppressHyphenation,
                 &TBase::SetSuppressHyphenation, AValue, TChange::SuppressHyphenation);
}

void TdxParagraphProperties::SetSuppressLineNumbers(bool AValue) {
  ChangeProperty(TOption::UseSuppressLineNumbers, &TBase::SuppressLineNumbers,
                 &TBase::SetSuppressLineNumbers, AValue, TChange::SuppressLineNumbers);
}

void TdxParagraphProperties::SetWidowOrphanControl(bool AValue) {
  ChangeProperty(TOption::UseWidowOrphanControl, &TBase::WidowOrphanControl,
                 &TBase::SetWidowOrphanControl, AValue, TChange::WidowOrphanControl);
}

void TdxParagraphProperties::SetLeftBorder(const TdxBorderInfo& AValue) {
  ChangeProperty(TOption::UseLeftBorder, &TBase::LeftBorder, &TBase::SetLeftBorder, AValue,
                 TChange::LeftBorder);
}

void TdxParagraphProperties::SetRightBorder(const TdxBorderInfo& AValue) {
  ChangeProperty(TOption::UseRightBorder, &TBase::RightBorder, &TBase::SetRightBorder, AValue,
                 TChange::RightBorder);
}

void TdxParagraphProperties::SetTopBorder(const TdxBorderInfo& AValue) {
  ChangeProperty(TOption::UseTopBorder, &TBase::TopBorder, &TBase::SetTopBorder, AValue,
                 TChange::TopBorder);
}

void TdxParagraphProperties::SetBottomBorder(const TdxBorderInfo& AValue) {
  ChangeProperty(TOption::UseBottomBorder, &TBase::BottomBorder, &TBase::SetBottomBorder, AValue,
                 TChange::BottomBorder);
}

void TdxParagraphProperties::Reset() {
  const TBase* defaults = GetCache(DocumentModel())->DefaultItem();
  ChangeWholeValue([&](TBase& AValue) { AValue.CopyFrom(defaults->Info(), defaults->Options()); });
}

void TdxParagraphProperties::ResetUse(TdxUsedParagraphFormattingOptions AMask) {
  ChangeWholeValue([&](TBase& AValue) {
    TdxParagraphFormattingOptions options = AValue.Options();
    options.ResetUse(AMask);
    AValue.SetOptions(options);
  });
}

void TdxParagraphProperties::ResetAllUse() {
  ChangeWholeValue(
      [](TBase& AValue) { AValue.SetOptions(TdxParagraphFormattingOptions::EmptyOptions()); });
}

void TdxParagraphProperties::CopyFrom(const TdxMergedParagraphProperties& AParagraphProperties) {
  ChangeWholeValue([&](TBase& AValue) {
    AValue.CopyFrom(AParagraphProperties.Info(), AParagraphProperties.Options());
  });
}

void TdxParagraphProperties::Merge(const TdxParagraphProperties& AProperties) {
  TdxMergedParagraphProperties merged(*this);
  merged.Merge(AProperties);
  CopyFrom(merged);
}

bool TdxParagraphProperties::Equals(const TdxIndexBasedObject* AObj) const {
  auto other = dynamic_cast<const TdxParagraphProperties*>(AObj);
  if (!other)
    return false;
  if (DocumentModel() == other->DocumentModel())
    return Index() == other->Index();
  return InfoCore()->Equals(other->InfoCore());
}

void TdxParagraphProperties::ApplyPropertiesDiff(
    TdxParagraphProperties& ATarget, const TdxParagraphFormattingInfo& ATargetMergedInfo,
    const TdxParagraphFormattingInfo& ASourceMergedInfo) {
  auto transfer = [&](auto AGetter, auto ASetter) {
    auto value = std::invoke(AGetter, ASourceMergedInfo);
    if (SameValue(std::invoke(AGetter, ATargetMergedInfo), value))
      return false;
    std::invoke(ASetter, ATarget, value);
    return true;
  };
  // Writing a type clears its value, so a transferred type takes the value
  // along even when the two merged values agree.
  auto transferTypeAndValue = [&](auto ATypeGetter, auto ATypeSetter, auto AGetter, auto ASetter) {
    if (transfer(ATypeGetter, ATypeSetter))
      std::invoke(ASetter, ATarget, std::invoke(AGetter, ASourceMergedInfo));
    else
      transfer(AGetter, ASetter);
  };
  using TProps = TdxParagraphProperties;
  transfer(&TInfo::Alignment, &TProps::SetAlignment);
  transferTypeAndValue(&TInfo::FirstLineIndentType, &TProps::SetFirstLineIndentType,
                       &TInfo::FirstLineIndent, &TProps::SetFirstLineIndent);
  transfer(&TInfo::LeftIndent, &TProps::SetLeftIndent);
  transferTypeAndValue(&TInfo::LineSpacingType, &TProps::SetLineSpacingType, &TInfo::LineSpacing,
                       &TProps::SetLineSpacing);
  transfer(&TInfo::RightIndent, &TProps::SetRightIndent);
  transfer(&TInfo::SpacingAfter, &TProps::SetSpacingAfter);
  transfer(&TInfo::SpacingBefore, &TProps::SetSpacingBefore);
  transfer(&TInfo::SuppressHyphenation, &TProps::SetSuppressHyphenation);
  transfer(&TInfo::SuppressLineNumbers, &TProps::SetSuppressLineNumbers);
  transfer(&TInfo::ContextualSpacing, &TProps::SetContextualSpacing);
  transfer(&TInfo::PageBreakBefore, &TProps::SetPageBreakBefore);
  transfer(&TInfo::OutlineLevel, &TProps::SetOutlineLevel);
  transfer(&TInfo::BackColor, &TProps::SetBackColor);
}

TdxDocumentModelChangeActions TdxParagraphProperties::BatchUpdateChangeActions() const {
  return GetParagraphFormattingChangeActions(TChange::BatchUpdate);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxParagraphProperties::CreateIndexChangedHistoryItem() {
  std::unique_ptr<TdxIndexChangedHistoryItemCore> item =
      FOwner->CreateParagraphPropertiesChangedHistoryItem();
  if (!item)
    RaiseInternalError();
  return item;
}

TdxUniqueItemsCache<TdxParagraphFormattingBase>*
TdxParagraphProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).ParagraphFormattingCache();
}

void TdxParagraphProperties::AfterIndexSet() {
  FOwner->OnParagraphPropertiesChanged();
}

IdxObtainAffectedRangeListener* TdxParagraphProperties::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner);
}

// ---- TdxMergedParagraphProperties ---------------------------------------------

TdxMergedParagraphProperties::TdxMergedParagraphProperties(
    const TdxParagraphProperties& AProperties)
    : TdxMergedProperties(AProperties.Info()->Info(), AProperties.Info()->Options()) {}

TdxMergedParagraphProperties::TdxMergedParagraphProperties(
    const TdxMergedParagraphProperties& AProperties)
    : TdxMergedProperties(AProperties.Info(), AProperties.Options()) {}

void TdxMergedParagraphProperties::Merge(const TdxParagraphProperties& AProperties) {
  MergeCore(*AProperties.Info()->Info(), AProperties.Info()->Options());
}

void TdxMergedParagraphProperties::Merge(const TdxMergedParagraphProperties& AProperties) {
  MergeCore(*AProperties.Info(), AProperties.Options());
}

void TdxMergedParagraphProperties::MergeCore(const TdxParagraphFormattingInfo& AInfo,
                                             const TdxParagraphFormattingOptions& AOptions) {
  TInfo* own = Info();
  auto take = [&](TOption AOption, auto AGetter, auto ASetter) {
    MergeProperty(AOption, AOptions,
                  [&] { std::invoke(ASetter, own, std::invoke(AGetter, AInfo)); });
  };
  take(TOption::UseAlignment, &TInfo::Alignment, &TInfo::SetAlignment);
  MergeProperty(TOption::UseFirstLineIndent, AOptions, [&] {
    own->SetFirstLineIndentType(AInfo.FirstLineIndentType());
    own->SetFirstLineIndent(AInfo.FirstLineIndent());
  });
  take(TOption::UseLeftIndent, &TInfo::LeftIndent, &TInfo::SetLeftIndent);
  MergeProperty(TOption::UseLineSpacing, AOptions, [&] {
    own->SetLineSpacing(AInfo.LineSpacing());
    own->SetLineSpacingType(AInfo.LineSpacingType());
  });
  take(TOption::UseRightIndent, &TInfo::RightIndent, &TInfo::SetRightIndent);
  take(TOption::UseSpacingAfter, &TInfo::SpacingAfter, &TInfo::SetSpacingAfter);
  take(TOption::UseSpacingBefore, &TInfo::SpacingBefore, &TInfo::SetSpacingBefore);
  take(TOption::UseSuppressHyphenation, &TInfo::SuppressHyphenation,
       &TInfo::SetSuppressHyphenation);
  take(TOption::UseSuppressLineNumbers, &TInfo::SuppressLineNumbers,
       &TInfo::SetSuppressLineNumbers);
  take(TOption::UseContextualSpacing, &TInfo::ContextualSpacing, &TInfo::SetContextualSpacing);
  take(TOption::UsePageBreakBefore, &TInfo::PageBreakBefore, &TInfo::SetPageBreakBefore);
  take(TOption::UseBeforeAutoSpacing, &TInfo::BeforeAutoSpacing, &TInfo::SetBeforeAutoSpacing);
  take(TOption::UseAfterAutoSpacing, &TInfo::AfterAutoSpacing, &TInfo::SetAfterAutoSpacing);
  take(TOption::UseKeepWithNext, &TInfo::KeepWithNext, &TInfo::SetKeepWithNext);
  take(TOption::UseKeepLinesTogether, &TInfo::KeepLinesTogether, &TInfo::SetKeepLinesTogether);
  take(TOption::UseWidowOrphanControl, &TInfo::WidowOrphanControl, &TInfo::SetWidowOrphanControl);
  take(TOption::UseOutlineLevel, &TInfo::OutlineLevel, &TInfo::SetOutlineLevel);
  take(TOption::UseBackColor, &TInfo::BackColor, &TInfo::SetBackColor);
  take(TOption::UseTopBorder, &TInfo::TopBorder, &TInfo::SetTopBorder);
  take(TOption::UseBottomBorder, &TInfo::BottomBorder, &TInfo::SetBottomBorder);
  take(TOption::UseLeftBorder, &TInfo::LeftBorder, &TInfo::SetLeftBorder);
  take(TOption::UseRightBorder, &TInfo::RightBorder, &TInfo::SetRightBorder);
}

// ---- TdxParagraphMergedParagraphPropertiesCachedResult ------------------------

TdxParagraphMergedParagraphPropertiesCachedResult::
    TdxParagraphMergedParagraphPropertiesCachedResult() = default;

TdxParagraphMergedParagraphPropertiesCachedResult::
    ~TdxParagraphMergedParagraphPropertiesCachedResult() = default;

void TdxParagraphMergedParagraphPropertiesCachedResult::SetMergedParagraphProperties(
    std::unique_ptr<TdxMergedParagraphProperties> AValue) {
  // Handing back the object held already must not free it.
  if (AValue.get() == FMergedParagraphProperties.get()) {
    (void)AValue.release();
    return;
  }
  FMergedParagraphProperties = std::move(AValue);
}

// ---- TdxParagraphParagraphPropertiesChangedHistoryItem -----------------------

TdxParagraphParagraphPropertiesChangedHistoryItem::
    TdxParagraphParagraphPropertiesChangedHistoryItem(TdxCustomPieceTable* APieceTable,
                                                      int32_t AParagraphIndex)
    : TdxIndexChangedHistoryItemCore(APieceTable), FParagraphIndex(AParagraphIndex) {}

TdxIndexBasedObject* TdxParagraphParagraphPropertiesChangedHistoryItem::GetObject() const {
  TdxParagraphBaseCollection* paragraphs = PieceTable() ? PieceTable()->Paragraphs() : nullptr;
  if (!paragraphs || FParagraphIndex < 0 || FParagraphIndex >= paragraphs->Count())
    RaiseInternalError();
  auto paragraph = dynamic_cast<TdxCustomParagraph*>(paragraphs->GetItemBase(FParagraphIndex));
  if (!paragraph || !paragraph->ParagraphProperties())
    RaiseInternalError();
  return paragraph->ParagraphProperties();
}

} // namespace zendrel
