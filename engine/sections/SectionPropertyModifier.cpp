#include "engine/sections/SectionPropertyModifier.h"

#include <algorithm>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"

namespace zendrel {

// ---- Finding the sections of a range ----

void FindModifierSectionRange(TdxDocumentModel* ADocumentModel, int32_t ALogPositionStart,
                              int32_t ALength, int32_t& AFirstSectionIndex,
                              int32_t& ALastSectionIndex) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  const int64_t last = int64_t(ALogPositionStart) + std::max(ALength, 1) - 1;
  AFirstSectionIndex = std::max(ADocumentModel->FindSectionIndex(ALogPositionStart), 0);
  ALastSectionIndex =
      std::max(ADocumentModel->FindSectionIndex(ClampToInt32(last)), AFirstSectionIndex);
}

TdxSection* ModifierSectionAt(TdxDocumentModel* ADocumentModel, int32_t ASectionIndex) {
  return FullSection((*ADocumentModel->Sections())[ASectionIndex]);
}

TdxSection* FullSection(TdxCustomSection* ASection) {
  if (!ASection)
    RaiseArgumentNil(u"ASection");
  auto result = dynamic_cast<TdxSection*>(ASection);
  if (!result)
    RaiseInternalError();
  return result;
}

namespace {

template <class T>
[[nodiscard]] const T& CheckedSectionValue(const T* AValue) {
  if (!AValue)
    RaiseArgumentNil(u"ANewValue");
  return *AValue;
}

void SwapPageSize(TdxSectionPage* APage) {
  const int32_t width = APage->Width();
  APage->SetWidth(APage->Height());
  APage->SetHeight(width);
}

// L where both are equal (both empty, or both present and equal), else
// empty.
template <class T>
std::optional<T> Common(const std::optional<T>& ALeft, const std::optional<T>& ARight) {
  return ALeft == ARight ? ALeft : std::nullopt;
}

} // namespace

// ---- Orientation ----

void TdxSectionPageOrientationLandscapeModifier::ModifySectionCore(TdxSection* ASection, int32_t) {
  TdxSectionPage* page = ASection->Page();
  if (page->Landscape() == FNewValue)
    return;
  page->SetLandscape(FNewValue);
  SwapPageSize(page);
}

bool TdxSectionPageOrientationLandscapeModifier::GetSectionPropertyValue(TdxSection* ASection) {
  return ASection->Page()->Landscape();
}

// ---- Line numbering ----

const TdxRichEditLineNumberingRestart
    TdxSectionLineNumberingStepAndRestartModifier::NoLineNumbering =
        static_cast<TdxRichEditLineNumberingRestart>(255);

void TdxSectionLineNumberingStepAndRestartModifier::ModifySectionCore(TdxSection* ASection,
                                                                      int32_t) {
  TdxSectionLineNumbering* numbering = ASection->LineNumbering();
  numbering->SetNumberingRestartType(FNewValue);
  numbering->SetStep(FNewValue == NoLineNumbering ? 0 : 1);
}

TdxRichEditLineNumberingRestart
TdxSectionLineNumberingStepAndRestartModifier::GetSectionPropertyValue(TdxSection* ASection) {
  TdxSectionLineNumbering* numbering = ASection->LineNumbering();
  return numbering->Step() < 1 ? NoLineNumbering : numbering->NumberingRestartType();
}

void TdxSectionLineNumberingModifier::ModifySectionCore(TdxSection* ASection, int32_t) {
  TdxSectionLineNumbering* numbering = ASection->LineNumbering();
  numbering->ReplaceInfo(&CheckedSectionValue(FNewValue), numbering->BatchUpdateChangeActions());
}

TdxSectionLineNumberingModifier::TValue
TdxSectionLineNumberingModifier::GetSectionPropertyValue(TdxSection* ASection) {
  auto result = std::make_unique<TdxLineNumberingInfo>();
  result->CopyFrom(ASection->LineNumbering()->Info());
  return result;
}

TdxSectionLineNumberingModifier::TValue
TdxSectionLineNumberingModifier::Merge(const TValue&, const TValue& ARightValue) {
  auto result = std::make_unique<TdxLineNumberingInfo>();
  result->CopyFrom(&CheckedSectionValue(ARightValue.get()));
  return result;
}

// ---- Page setup ----

void TdxSectionPageSetupModifier::ModifySectionCore(TdxSection* ASection, int32_t) {
  const TdxPageSetupInfo& value = CheckedSectionValue(FNewValue);
  TdxSectionPage* page = ASection->Page();
  TdxSectionMargins* margins = ASection->Margins();
  const bool wasLandscape = page->Landscape();
  if (value.Landscape)
    page->SetLandscape(*value.Landscape);
  if (value.PaperKind)
    page->SetPaperKind(*value.PaperKind);
  if (value.Landscape && *value.Landscape != wasLandscape)
    ChangeOrientation(ASection, *value.Landscape);
  if (value.PaperWidth)
    page->SetWidth(*value.PaperWidth);
  if (value.PaperHeight)
    page->SetHeight(*value.PaperHeight);
  if (value.LeftMargin)
    margins->SetLeft(*value.LeftMargin);
  if (value.RightMargin)
    margins->SetRight(*value.RightMargin);
  if (value.TopMargin)
    margins->SetTop(*value.TopMargin);
  if (value.BottomMargin)
    margins->SetBottom(*value.BottomMargin);
  if (value.DifferentFirstPage)
    ASection->GeneralSettings()->SetDifferentFirstPage(*value.DifferentFirstPage);
  if (value.SectionStartType)
    ASection->GeneralSettings()->SetStartType(*value.SectionStartType);
  if (value.DifferentOddAndEvenPages) {
    auto model = static_cast<TdxDocumentModel*>(ASection->DocumentModel());
    model->DocumentSettings()->SetDifferentOddAndEvenPages(*value.DifferentOddAndEvenPages);
  }
}

void TdxSectionPageSetupModifier::ChangeOrientation(TdxSection* ASection, bool ALandscape) {
  SwapPageSize(ASection->Page());
  TdxSectionMargins* margins = ASection->Margins();
  const int32_t left = margins->Left();
  const int32_t right = margins->Right();
  const int32_t top = margins->Top();
  const int32_t bottom = margins->Bottom();
  // The page turns a quarter to the left to lie down, back to stand up.
  if (ALandscape) {
    margins->SetLeft(top);
    margins->SetRight(bottom);
    margins->SetTop(right);
    margins->SetBottom(left);
  } else {
    margins->SetLeft(bottom);
    margins->SetRight(top);
    margins->SetTop(left);
    margins->SetBottom(right);
  }
}

TdxSectionPageSetupModifier::TValue
TdxSectionPageSetupModifier::GetSectionPropertyValue(TdxSection* ASection) {
  auto result = std::make_unique<TdxPageSetupInfo>();
  TdxSectionMargins* margins = ASection->Margins();
  TdxSectionPage* page = ASection->Page();
  result->LeftMargin = margins->Left();
  result->RightMargin = margins->Right();
  result->TopMargin = margins->Top();
  result->BottomMargin = margins->Bottom();
  result->PaperWidth = page->Width();
  result->PaperHeight = page->Height();
  result->PaperKind = page->PaperKind();
  result->Landscape = page->Landscape();
  result->DifferentFirstPage = ASection->GeneralSettings()->DifferentFirstPage();
  result->SectionStartType = ASection->GeneralSettings()->StartType();
  auto model = static_cast<TdxDocumentModel*>(ASection->DocumentModel());
  result->DifferentOddAndEvenPages = model->DocumentSettings()->DifferentOddAndEvenPages();
  return result;
}

TdxSectionPageSetupModifier::TValue TdxSectionPageSetupModifier::Merge(const TValue& ALeftValue,
                                                                       const TValue& ARightValue) {
  const TdxPageSetupInfo& l = CheckedSectionValue(ALeftValue.get());
  const TdxPageSetupInfo& r = CheckedSectionValue(ARightValue.get());
  auto result = std::make_unique<TdxPageSetupInfo>();
  result->ApplyType = l.ApplyType;
  result->AvailableApplyTypes = l.AvailableApplyTypes;
  result->LeftMargin = Common(l.LeftMargin, r.LeftMargin);
  result->RightMargin = Common(l.RightMargin, r.RightMargin);
  result->TopMargin = Common(l.TopMargin, r.TopMargin);
  result->BottomMargin = Common(l.BottomMargin, r.BottomMargin);
  result->PaperWidth = Common(l.PaperWidth, r.PaperWidth);
  result->PaperHeight = Common(l.PaperHeight, r.PaperHeight);
  result->PaperKind = Common(l.PaperKind, r.PaperKind);
  result->Landscape = Common(l.Landscape, r.Landscape);
  result->SectionStartType = Common(l.SectionStartType, r.SectionStartType);
  result->DifferentFirstPage = Common(l.DifferentFirstPage, r.DifferentFirstPage);
  result->DifferentOddAndEvenPages = Common(l.DifferentOddAndEvenPages, r.DifferentOddAndEvenPages);
  return result;
}

// ---- Columns ----

TdxSectionColumnsSetupModifier::TValue
TdxSectionColumnsSetupModifier::GetSectionPropertyValue(TdxSection* ASection) {
  auto result = std::make_unique<TdxColumnsInfoUI>();
  TdxSectionColumns* columns = ASection->Columns();
  result->PageWidth = ClampToInt32(int64_t(ASection->Page()->Width()) -
                                   ASection->Margins()->Left() - ASection->Margins()->Right());
  result->EqualColumnWidth = columns->EqualWidthColumns();
  if (columns->EqualWidthColumns()) {
    result->ChangeColumnCount(columns->ColumnCount());
    result->CalculateUniformColumnsByColumnSpacing(columns->Space());
  } else {
    std::unique_ptr<TdxColumnInfoCollection> stored = columns->GetColumns();
    result->ChangeColumnCount(stored->Count());
    for (int32_t i = 0; i < std::min(stored->Count(), result->Columns.Count()); ++i) {
      result->Columns[i]->Width = (*stored)[i]->Width();
      result->Columns[i]->Spacing = (*stored)[i]->Space();
    }
  }
  return result;
}

void TdxSectionColumnsSetupModifier::ModifySectionCore(TdxSection* ASection, int32_t) {
  const TdxColumnsInfoUI& value = CheckedSectionValue(FNewValue);
  TdxSectionColumns* columns = ASection->Columns();
  std::unique_ptr<TdxColumnInfoCollection> stored = columns->GetColumns();
  if (columns->ColumnCount() < stored->Count())
    columns->SetColumnCount(stored->Count());
  const bool hadEqualWidthColumns = columns->EqualWidthColumns();
  if (value.EqualColumnWidth)
    columns->SetEqualWidthColumns(*value.EqualColumnWidth);
  if (value.ColumnCount && *value.ColumnCount > 0)
    columns->SetColumnCount(*value.ColumnCount);

  if (columns->EqualWidthColumns()) {
    if (value.Columns.Count() > 0 && value.Columns[0]->Spacing)
      columns->SetSpace(*value.Columns[0]->Spacing);
    else if (stored->Count() > 0)
      columns->SetSpace((*stored)[0]->Space());
    return;
  }

  std::unique_ptr<TdxColumnsInfoUI> info = value.Clone();
  if (info->HasColumnsInfoUINull()) {
    if ((!info->ColumnCount || info->Columns.Empty()) &&
        columns->ColumnCount() == stored->Count() && !hadEqualWidthColumns)
      return;
    if (!info->EqualColumnWidth)
      info->EqualColumnWidth = columns->EqualWidthColumns();
    if (!info->ColumnCount)
      info->ChangeColumnCount(columns->ColumnCount());
    info->CalculateUniformColumnsByColumnSpacing(columns->Space());
  }
  // The list does not own its columns: they pass to the section's value.
  TdxColumnInfoCollection newColumns(false);
  for (int32_t i = 0; i < columns->ColumnCount(); ++i) {
    auto column = std::make_unique<TdxColumnInfo>();
    if (i < info->Columns.Count()) {
      column->SetWidth(info->Columns[i]->Width.value_or(0));
      column->SetSpace(info->Columns[i]->Spacing.value_or(0));
    }
    newColumns.Add(column.release());
  }
  columns->SetColumns(newColumns);
}

TdxSectionColumnsSetupModifier::TValue
TdxSectionColumnsSetupModifier::Merge(const TValue& ALeftValue, const TValue& ARightValue) {
  const TdxColumnsInfoUI& l = CheckedSectionValue(ALeftValue.get());
  const TdxColumnsInfoUI& r = CheckedSectionValue(ARightValue.get());
  auto result = std::make_unique<TdxColumnsInfoUI>();
  result->ApplyType = l.ApplyType;
  result->AvailableApplyType = l.AvailableApplyType;
  result->PageWidth = std::min(l.PageWidth, r.PageWidth);
  result->EqualColumnWidth = Common(l.EqualColumnWidth, r.EqualColumnWidth);
  result->ColumnCount = Common(l.ColumnCount, r.ColumnCount);
  if (!result->ColumnCount)
    return result;
  const int32_t count = *result->ColumnCount;
  if (l.Columns.Count() != count || r.Columns.Count() != count)
    return result;
  for (int32_t i = 0; i < count; ++i)
    if (l.Columns[i]->Width != r.Columns[i]->Width ||
        l.Columns[i]->Spacing != r.Columns[i]->Spacing)
      return result;
  for (int32_t i = 0; i < count; ++i) {
    auto column = std::make_unique<TdxColumnInfoUI>(l.Columns[i]->Number);
    column->Width = l.Columns[i]->Width;
    column->Spacing = l.Columns[i]->Spacing;
    result->Columns.Add(std::move(column));
  }
  return result;
}

// ---- Factories ----

std::unique_ptr<TdxSectionPageOrientationLandscapeModifier>
CreateSectionPageOrientationLandscapeModifier(bool ALandscape) {
  return std::make_unique<TdxSectionPageOrientationLandscapeModifier>(ALandscape);
}

std::unique_ptr<TdxSectionLineNumberingStepAndRestartModifier>
CreateSectionLineNumberingStepAndRestartModifier(TdxRichEditLineNumberingRestart AValue) {
  return std::make_unique<TdxSectionLineNumberingStepAndRestartModifier>(AValue);
}

std::unique_ptr<TdxSectionLineNumberingModifier>
CreateSectionLineNumberingModifier(const TdxLineNumberingInfo* AValue) {
  return std::make_unique<TdxSectionLineNumberingModifier>(AValue);
}

std::unique_ptr<TdxSectionPageSetupModifier>
CreateSectionPageSetupModifier(const TdxPageSetupInfo* AValue) {
  return std::make_unique<TdxSectionPageSetupModifier>(AValue);
}

std::unique_ptr<TdxSectionColumnsSetupModifier>
CreateSectionColumnsSetupModifier(const TdxColumnsInfoUI* AValue) {
  return std::make_unique<TdxSectionColumnsSetupModifier>(AValue);
}

} // namespace zendrel
