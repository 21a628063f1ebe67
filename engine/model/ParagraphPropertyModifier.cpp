#include "engine/model/ParagraphPropertyModifier.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"

namespace zendrel {

namespace {

using TFirstLine = TdxRichEditParagraphFirstLineIndent;
using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;

} // namespace

// ---- Single properties ----

void TdxParagraphAlignmentModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  AParagraph->SetAlignment(FNewValue);
}

TdxRichEditParagraphAlignment
TdxParagraphAlignmentModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->Alignment();
}

void TdxParagraphLeftIndentModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  AParagraph->SetLeftIndent(FNewValue);
}

int32_t TdxParagraphLeftIndentModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->LeftIndent();
}

void TdxParagraphRightIndentModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  AParagraph->SetRightIndent(FNewValue);
}

int32_t TdxParagraphRightIndentModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->RightIndent();
}

void TdxParagraphSpacingModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  AParagraph->SetLineSpacingType(FNewValue);
}

TdxRichEditParagraphLineSpacing
TdxParagraphSpacingModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->LineSpacingType();
}

// ---- Indents ----

void TdxAssignParagraphLeftIndentModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  int64_t leftIndent = int64_t(AParagraph->LeftIndent()) + FNewValue;
  if (leftIndent < 0)
    return;
  const TFirstLine firstLineType = AParagraph->FirstLineIndentType();
  const int32_t firstLineIndent = AParagraph->FirstLineIndent();
  if (firstLineType == TFirstLine::Hanging && leftIndent < firstLineIndent)
    leftIndent = firstLineIndent;
  const int32_t newLeftIndent = int32_t(std::min<int64_t>(FMaxValue, leftIndent));
  AParagraph->SetLeftIndent(newLeftIndent);
  if (firstLineType == TFirstLine::Indented) {
    const int64_t excess = int64_t(FMaxValue) - (int64_t(newLeftIndent) + firstLineIndent);
    if (excess < 0)
      AParagraph->SetFirstLineIndent(ClampToInt32(firstLineIndent + excess));
  }
}

int32_t TdxAssignParagraphLeftIndentModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->LeftIndent();
}

void TdxParagraphFirstLineIndentModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  if (FNewValue > 0) {
    const int32_t leftIndent = AParagraph->LeftIndent();
    int32_t firstLineIndent = FNewValue;
    if (int64_t(leftIndent) + FNewValue > FMaxIndent)
      firstLineIndent = ClampToInt32(int64_t(FMaxIndent) - leftIndent);
    AParagraph->SetFirstLineIndentType(TFirstLine::Indented);
    AParagraph->SetFirstLineIndent(firstLineIndent);
  } else {
    AParagraph->SetFirstLineIndentType(TFirstLine::Hanging);
    AParagraph->SetFirstLineIndent(ClampToInt32(-int64_t(FNewValue)));
  }
}

int32_t TdxParagraphFirstLineIndentModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->FirstLineIndent();
}

// ---- The paragraph dialog's property set ----

void TdxParagraphPropertiesModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  // A modifier made only to read values has no set to apply.
  if (!FNewValue)
    RaiseArgumentNil(u"ANewValue");
  const TdxParagraphFormattingInfo& info = *FNewValue->Info();
  const TdxParagraphFormattingOptions& options = FNewValue->Options();
  auto used = [&](TParagraphOption AOption) { return options.GetValue(AOption); };
  if (used(TParagraphOption::UseRightIndent))
    AParagraph->SetRightIndent(info.RightIndent());
  if (used(TParagraphOption::UseLeftIndent))
    AParagraph->SetLeftIndent(info.LeftIndent());
  if (used(TParagraphOption::UseFirstLineIndent)) {
    AParagraph->SetFirstLineIndentType(info.FirstLineIndentType());
    AParagraph->SetFirstLineIndent(info.FirstLineIndent());
  }
  if (used(TParagraphOption::UseAlignment))
    AParagraph->SetAlignment(info.Alignment());
  if (used(TParagraphOption::UseSpacingAfter))
    AParagraph->SetSpacingAfter(info.SpacingAfter());
  if (used(TParagraphOption::UseSpacingBefore))
    AParagraph->SetSpacingBefore(info.SpacingBefore());
  if (used(TParagraphOption::UseLineSpacing)) {
    AParagraph->SetLineSpacingType(info.LineSpacingType());
    AParagraph->SetLineSpacing(info.LineSpacing());
  }
  if (used(TParagraphOption::UseSuppressHyphenation))
    AParagraph->SetSuppressHyphenation(info.SuppressHyphenation());
  if (used(TParagraphOption::UseSuppressLineNumbers))
    AParagraph->SetSuppressLineNumbers(info.SuppressLineNumbers());
  if (used(TParagraphOption::UseContextualSpacing))
    AParagraph->SetContextualSpacing(info.ContextualSpacing());
  if (used(TParagraphOption::UsePageBreakBefore))
    AParagraph->SetPageBreakBefore(info.PageBreakBefore());
  if (used(TParagraphOption::UseBeforeAutoSpacing))
    AParagraph->SetBeforeAutoSpacing(info.BeforeAutoSpacing());
  if (used(TParagraphOption::UseAfterAutoSpacing))
    AParagraph->SetAfterAutoSpacing(info.AfterAutoSpacing());
  if (used(TParagraphOption::UseKeepWithNext))
    AParagraph->SetKeepWithNext(info.KeepWithNext());
  if (used(TParagraphOption::UseKeepLinesTogether))
    AParagraph->SetKeepLinesTogether(info.KeepLinesTogether());
  if (used(TParagraphOption::UseWidowOrphanControl))
    AParagraph->SetWidowOrphanControl(info.WidowOrphanControl());
  if (used(TParagraphOption::UseOutlineLevel))
    AParagraph->SetOutlineLevel(info.OutlineLevel());
  if (used(TParagraphOption::UseBackColor))
    AParagraph->SetBackColor(info.BackColor());
}

TdxParagraphPropertiesModifier::TValue
TdxParagraphPropertiesModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->GetMergedParagraphProperties();
}

TdxParagraphPropertiesModifier::TValue
TdxParagraphPropertiesModifier::Merge(const TValue& ALeftValue, const TValue& ARightValue) {
  if (!ALeftValue || !ARightValue)
    RaiseArgumentNil(ALeftValue ? u"ARightValue" : u"ALeftValue");
  const TdxParagraphFormattingInfo& l = *ALeftValue->Info();
  const TdxParagraphFormattingInfo& r = *ARightValue->Info();
  TdxParagraphFormattingOptions options = ALeftValue->Options();
  auto keepWhenEqual = [&](TParagraphOption AOption, bool AEqual) {
    if (!AEqual)
      options.SetValue(AOption, false);
  };
  keepWhenEqual(TParagraphOption::UseLeftIndent, l.LeftIndent() == r.LeftIndent());
  keepWhenEqual(TParagraphOption::UseRightIndent, l.RightIndent() == r.RightIndent());
  keepWhenEqual(TParagraphOption::UseFirstLineIndent,
                l.FirstLineIndent() == r.FirstLineIndent() &&
                    l.FirstLineIndentType() == r.FirstLineIndentType());
  keepWhenEqual(TParagraphOption::UseAlignment, l.Alignment() == r.Alignment());
  keepWhenEqual(TParagraphOption::UseSpacingBefore, l.SpacingBefore() == r.SpacingBefore());
  keepWhenEqual(TParagraphOption::UseSpacingAfter, l.SpacingAfter() == r.SpacingAfter());
  keepWhenEqual(TParagraphOption::UseLineSpacing,
                l.LineSpacing() == r.LineSpacing() && l.LineSpacingType() == r.LineSpacingType());
  keepWhenEqual(TParagraphOption::UseSuppressHyphenation,
                l.SuppressHyphenation() == r.SuppressHyphenation());
  keepWhenEqual(TParagraphOption::UseSuppressLineNumbers,
                l.SuppressLineNumbers() == r.SuppressLineNumbers());
  keepWhenEqual(TParagraphOption::UseContextualSpacing,
                l.ContextualSpacing() == r.ContextualSpacing());
  keepWhenEqual(TParagraphOption::UsePageBreakBefore, l.PageBreakBefore() == r.PageBreakBefore());
  keepWhenEqual(TParagraphOption::UseBeforeAutoSpacing,
                l.BeforeAutoSpacing() == r.BeforeAutoSpacing());
  keepWhenEqual(TParagraphOption::UseAfterAutoSpacing,
                l.AfterAutoSpacing() == r.AfterAutoSpacing());
  keepWhenEqual(TParagraphOption::UseKeepWithNext, l.KeepWithNext() == r.KeepWithNext());
  keepWhenEqual(TParagraphOption::UseKeepLinesTogether,
                l.KeepLinesTogether() == r.KeepLinesTogether());
  keepWhenEqual(TParagraphOption::UseWidowOrphanControl,
                l.WidowOrphanControl() == r.WidowOrphanControl());
  keepWhenEqual(TParagraphOption::UseOutlineLevel, l.OutlineLevel() == r.OutlineLevel());
  keepWhenEqual(TParagraphOption::UseBackColor, l.BackColor() == r.BackColor());
  return std::make_unique<TdxMergedParagraphProperties>(&l, options);
}

// ---- Tab stops ----

void TdxTabFormattingInfoModifier::ModifyParagraph(TdxParagraph* AParagraph, int32_t) {
  if (!FNewValue)
    RaiseArgumentNil(u"ANewValue");
  std::unique_ptr<TdxTabFormattingInfo> own = AParagraph->GetOwnTabs();
  TdxParagraphStyle* style = AParagraph->ParagraphStyle();
  std::unique_ptr<TdxTabFormattingInfo> styleTabs =
      style ? style->GetTabs() : std::make_unique<TdxTabFormattingInfo>();
  std::unique_ptr<TdxTabFormattingInfo> shown = FNewValue->Merge(*styleTabs);
  for (int32_t i = 0; i < shown->Count(); ++i) {
    const TdxTabInfo tab = shown->GetItem(i);
    if (!FNewValue->Contains(tab) && !own->Contains(tab))
      FNewValue->Add(TdxTabInfo(tab.Position(), tab.Alignment(), tab.Leader(), true, false));
  }
  AParagraph->SetOwnTabs(*FNewValue);
  AParagraph->DocumentModel()->DocumentSettings()->SetDefaultTabWidth(FNewDefaultTabWidth);
}

TdxTabFormattingInfoModifier::TValue
TdxTabFormattingInfoModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->GetTabs();
}

TdxTabFormattingInfoModifier::TValue
TdxTabFormattingInfoModifier::Merge(const TValue& ALeftValue, const TValue& ARightValue) {
  if (!ALeftValue || !ARightValue)
    RaiseArgumentNil(ALeftValue ? u"ARightValue" : u"ALeftValue");
  auto result = std::make_unique<TdxTabFormattingInfo>();
  if (ALeftValue->Equals(ARightValue.get()))
    result->CopyFrom(ALeftValue.get());
  return result;
}

TdxOwnTabFormattingInfoModifier::TValue
TdxOwnTabFormattingInfoModifier::GetParagraphPropertyValue(TdxParagraph* AParagraph) {
  return AParagraph->GetOwnTabs();
}

// ---- Factories ----

std::unique_ptr<TdxParagraphAlignmentModifier>
CreateParagraphAlignmentModifier(TdxRichEditParagraphAlignment AValue) {
  return std::make_unique<TdxParagraphAlignmentModifier>(AValue);
}

std::unique_ptr<TdxParagraphLeftIndentModifier> CreateParagraphLeftIndentModifier(int32_t AValue) {
  return std::make_unique<TdxParagraphLeftIndentModifier>(AValue);
}

std::unique_ptr<TdxParagraphRightIndentModifier>
CreateParagraphRightIndentModifier(int32_t AValue) {
  return std::make_unique<TdxParagraphRightIndentModifier>(AValue);
}

std::unique_ptr<TdxAssignParagraphLeftIndentModifier>
CreateAssignParagraphLeftIndentModifier(int32_t ALeftIndent, int32_t AMaxValue) {
  return std::make_unique<TdxAssignParagraphLeftIndentModifier>(ALeftIndent, AMaxValue);
}

std::unique_ptr<TdxParagraphFirstLineIndentModifier>
CreateParagraphFirstLineIndentModifier(int32_t AFirstLineIndent) {
  return std::make_unique<TdxParagraphFirstLineIndentModifier>(AFirstLineIndent);
}

std::unique_ptr<TdxParagraphFirstLineIndentModifier>
CreateParagraphFirstLineIndentModifierWithMax(int32_t AFirstLineIndent, int32_t AMaxIndent) {
  return std::make_unique<TdxParagraphFirstLineIndentModifier>(AFirstLineIndent, AMaxIndent);
}

std::unique_ptr<TdxParagraphSpacingModifier>
CreateParagraphSpacingModifier(TdxRichEditParagraphLineSpacing AValue) {
  return std::make_unique<TdxParagraphSpacingModifier>(AValue);
}

std::unique_ptr<TdxTabFormattingInfoModifier>
CreateTabFormattingInfoModifier(TdxTabFormattingInfo* ANewValue, int32_t ADefaultTabWidth) {
  return std::make_unique<TdxTabFormattingInfoModifier>(ANewValue, ADefaultTabWidth);
}

std::unique_ptr<TdxOwnTabFormattingInfoModifier>
CreateOwnTabFormattingInfoModifier(TdxTabFormattingInfo* ANewValue, int32_t ADefaultTabWidth) {
  return std::make_unique<TdxOwnTabFormattingInfoModifier>(ANewValue, ADefaultTabWidth);
}

} // namespace zendrel
