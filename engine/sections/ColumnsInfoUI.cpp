/*
 * Keeps column widths and gaps in step with the page width after an edit, a new column count or a
 * preset. Equal columns are computed from a single width or gap. Unequal ones are scaled or
 * rebalanced by taking the excess from ranges of columns in a fixed order, where each range hands
 * on what it could not give. One calculator does the taking for both widths and gaps, which differ
 * in their minimum. The page width must be set before the count changes, because it caps the
 * count, and so must the equal-width flag, because it selects the recalculation.
 */
#include "engine/sections/ColumnsInfoUI.h"

#include <algorithm>
#include <cmath>

namespace zendrel {

// ---- TdxColumnsDistributionCalculator --------------------------------------------

int64_t TdxColumnsDistributionCalculator::GetSum(int32_t AFirst, int32_t ALast) const {
  // The sum is 64-bit so that adding several large int32 values cannot overflow; an empty range
  // gives 0.
  int64_t result = 0;
  for (int32_t i = AFirst; i <= ALast; ++i)
    result += GetColumnValue((*FColumns)[i]);
  return result;
}

// Returns the part of AAmount still to be taken, so callers can chain ranges. An empty range
// passes the amount on unchanged, which lets callers use bounds such as 0 to -1 without a check.
int32_t TdxColumnsDistributionCalculator::Distribute(int32_t AFirst, int32_t ALast,
                                                     int32_t AAmount) const {
  if (ALast < AFirst)
    return AAmount;
  // Nothing to move: values below the minimum (a page narrower than one
  // column) stay as they are.
  if (AAmount == 0)
    return 0;
  // What the range can give before every column sits at the minimum. It is negative when columns
  // are already below it: two widths of 700 give 1400 - 1440 = -40, so asking for 0 more than that
  // raises both to 720 and hands on the shortage.
  const int64_t available = GetSum(AFirst, ALast) - int64_t(MinValue()) * (ALast - AFirst + 1);
  if (AAmount < available) {
    DistributeEvenly(AFirst, ALast, AAmount);
    return 0;
  }
  for (int32_t i = AFirst; i <= ALast; ++i)
    SetColumnValue((*FColumns)[i], MinValue());
  return ClampToInt32(AAmount - available);
}

// Each column gives an equal share, and what a column at its minimum cannot give joins the
// division remainder. Taking 100 from 730, 1000 and 1000 gives a share of 33 and a remainder of 1;
// the first stops at 720 and adds 23, leaving 720, 967, 967 and 24 to spread, which ends as 720,
// 955, 955.
void TdxColumnsDistributionCalculator::DistributeEvenly(int32_t AFirst, int32_t ALast,
                                                        int32_t AAmount) const {
  const int32_t count = ALast - AFirst + 1;
  // Division truncates toward zero, so share and remainder both carry the sign of AAmount; a
  // negative share widens the columns.
  const int32_t share = AAmount / count;
  int64_t remainder = AAmount % count;
  for (int32_t i = AFirst; i <= ALast; ++i) {
    TdxColumnInfoUI* column = (*FColumns)[i];
    const int64_t value = GetColumnValue(column);
    if (value - share < MinValue()) {
      remainder += share - (value - MinValue());
      SetColumnValue(column, MinValue());
    } else
      SetColumnValue(column, ClampToInt32(value - share));
  }
  DistributeRemainder(AFirst, ALast, remainder);
}

void TdxColumnsDistributionCalculator::DistributeRemainder(int32_t AFirst, int32_t ALast,
                                                           int64_t ARemainder) const {
  // The step follows the sign of the remainder, so subtracting it from both the value and the
  // remainder brings the remainder toward 0 in either direction.
  const int32_t step = ARemainder > 0 ? 1 : -1;
  while (ARemainder != 0) {
    bool moved = false;
    for (int32_t i = AFirst; i <= ALast && ARemainder != 0; ++i) {
      TdxColumnInfoUI* column = (*FColumns)[i];
      const int64_t value = GetColumnValue(column);
      if (value - step > MinValue()) {
        SetColumnValue(column, ClampToInt32(value - step));
        ARemainder -= step;
        moved = true;
      }
    }
    // No column can give a unit without reaching the minimum.
    if (!moved)
      return;
  }
}

void TdxColumnsDistributionCalculator::EnsureMinValue(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= FColumns->Count())
    return;
  TdxColumnInfoUI* column = (*FColumns)[AIndex];
  if (GetColumnValue(column) < MinValue())
    SetColumnValue(column, MinValue());
}

// The remainder is negated because Distribute takes away. With 3 columns and a remainder of 2 the
// share is 0 and the first two columns gain one unit each.
int32_t TdxColumnsDistributionCalculator::SetAllValues(int32_t AValue, int32_t ARemainder) const {
  for (int32_t i = 0; i < FColumns->Count(); ++i)
    SetColumnValue((*FColumns)[i], AValue);
  return Distribute(0, FColumns->Count() - 1, -ARemainder);
}

// ---- TdxColumnsInfoUI ------------------------------------------------------------

bool TdxColumnsInfoUI::HasColumnsNull() const {
  if (!ColumnCount)
    return false;
  // Tested before the loop, which would otherwise index past the end of Columns.
  if (*ColumnCount > Columns.Count())
    return true;
  for (int32_t i = 0; i < *ColumnCount; ++i)
    if (!Columns[i]->Width || !Columns[i]->Spacing)
      return true;
  return false;
}

// Callers rely on a false result before they dereference ColumnCount and EqualColumnWidth.
bool TdxColumnsInfoUI::HasColumnsInfoUINull() const {
  return !ColumnCount || !EqualColumnWidth || HasColumnsNull();
}

void TdxColumnsInfoUI::ChangeColumnCount(int32_t ACount) {
  if (ACount <= 0)
    return;
  // A page narrower than one column gives a count of 0, which removes every column.
  const int32_t count = std::min(ACount, MaxColumnCount());
  const int32_t previous = Columns.Count();
  // Must be read before columns are added: new ones have no width or spacing and would make the
  // layout look incomplete.
  const bool wasNull = HasColumnsInfoUINull();
  for (int32_t i = previous; i < count; ++i)
    Columns.Add(std::make_unique<TdxColumnInfoUI>(i + 1));
  while (Columns.Count() > count)
    Columns.Delete(Columns.Count() - 1);
  ColumnCount = count;
  // Comparing the optional with false keeps an unset flag out of this branch, so such a layout
  // becomes uniform.
  if (!wasNull && EqualColumnWidth == false && previous > 0)
    RecomputeUnequalColumns(previous);
  else
    CalculateUniformColumns();
}

void TdxColumnsInfoUI::RecalculateColumnsByWidthAfterIndex(int32_t AIndex) {
  if (HasColumnsInfoUINull())
    return;
  // With equal widths AIndex plays no part: the first column's value sets the whole layout.
  if (*EqualColumnWidth)
    CalculateUniformColumnsByColumnWidth();
  else
    ChangeColumnsNotEqualByWidthAfterIndex(AIndex);
}

void TdxColumnsInfoUI::RecalculateColumnsBySpacingAfterIndex(int32_t AIndex) {
  if (HasColumnsInfoUINull())
    return;
  if (*EqualColumnWidth)
    CalculateUniformColumnsByColumnSpacing();
  else
    ChangeColumnsNotEqualBySpacingAfterIndex(AIndex);
}

void TdxColumnsInfoUI::CalculateUniformColumns() {
  if (Columns.Empty())
    return;
  CalculateUniformColumnsByColumnSpacing(Columns[0]->Spacing.value_or(720));
}

void TdxColumnsInfoUI::CalculateUniformColumnsByColumnWidth() {
  // A page narrower than one column leaves no column to start from.
  if (Columns.Empty())
    return;
  CalculateUniformColumnsByColumnWidth(Columns[0]->Width.value_or(MinColumnWidth));
}

void TdxColumnsInfoUI::CalculateUniformColumnsByColumnSpacing() {
  if (HasColumnsInfoUINull() || Columns.Empty())
    return;
  CalculateUniformColumnsByColumnSpacing(Columns[0]->Spacing.value_or(0));
}

void TdxColumnsInfoUI::CalculateUniformColumnsByColumnSpacing(int32_t AColumnSpacing) {
  if (!ColumnCount || *ColumnCount <= 0)
    return;
  const int64_t count = *ColumnCount;
  int64_t spacing = std::max(AColumnSpacing, 0);
  // What is left for gaps once each column has its minimum width. On a 9000 page with 3 columns
  // this is 6840, so a requested spacing of 4000 (8000 in total) is cut to 3420 and the columns
  // end at 720 each.
  const int64_t free = PageWidth - count * MinColumnWidth;
  if (count > 1 && free < spacing * (count - 1))
    spacing = free / (count - 1);
  if (count <= 1)
    spacing = 0;
  const int64_t rest = PageWidth - spacing * (count - 1);
  ApplyUniformColumns(ClampToInt32(rest / count), ClampToInt32(spacing), ClampToInt32(rest % count),
                      0);
}

void TdxColumnsInfoUI::CalculateUniformColumnsByColumnWidth(int32_t AColumnWidth) {
  if (!ColumnCount || *ColumnCount <= 0)
    return;
  const int64_t count = *ColumnCount;
  int64_t width = AColumnWidth;
  if (count <= 1)
    width = PageWidth;
  // Too wide a request falls back to an equal split: 5000 for 3 columns on a 10000 page becomes
  // 3333, and the 1 left over goes to the first gap.
  if (width * count > PageWidth)
    width = PageWidth / count;
  width = std::max<int64_t>(width, MinColumnWidth);
  const int64_t rest = PageWidth - width * count;
  // At least 1, so that a single column does not divide by zero.
  const int64_t gaps = std::max<int64_t>(1, count - 1);
  ApplyUniformColumns(ClampToInt32(width), ClampToInt32(rest / gaps), 0, ClampToInt32(rest % gaps));
}

void TdxColumnsInfoUI::ApplyUniformColumns(int32_t AColumnWidth, int32_t AColumnSpacing,
                                           int32_t AWidthRemainder, int32_t ASpacingRemainder) {
  Widths().SetAllValues(AColumnWidth, AWidthRemainder);
  // The spacing remainder is less than the number of gaps, so it never reaches the last column,
  // whose spacing is cleared next.
  Spacings().SetAllValues(AColumnSpacing, ASpacingRemainder);
  ClearLastColumnSpacing();
}

void TdxColumnsInfoUI::ClearLastColumnSpacing() {
  if (!Columns.Empty())
    Columns.Last()->Spacing = 0;
}

// Scales the kept columns to the new count, copies the last kept width and gap into the new ones,
// then fits the result to the page. Going from 2 to 3 columns on an 8000 page, widths 4000 and
// 3000 with a gap of 1000 become 2666, 2000, 2000 with gaps of 500; fitting adds the missing 334,
// giving 2763, 2097, 2096 and gaps of 522.
void TdxColumnsInfoUI::RecomputeUnequalColumns(int32_t APreviousCount) {
  const int32_t count = Columns.Count();
  if (count <= 0)
    return;
  if (count == 1)
    Columns[0]->Width = PageWidth;
  const int32_t kept = std::min(APreviousCount, count);
  for (int32_t i = 0; i < kept; ++i)
    Columns[i]->Width = ClampToInt32(std::max<int64_t>(
        MinColumnWidth, int64_t(Columns[i]->Width.value_or(0)) * APreviousCount / count));
  // The body runs only with two or more kept columns, so count - 1 is not zero here.
  for (int32_t i = 0; i < kept - 1; ++i)
    Columns[i]->Spacing = ClampToInt32(std::max<int64_t>(
        0, int64_t(Columns[i]->Spacing.value_or(0)) * (APreviousCount - 1) / (count - 1)));
  for (int32_t i = kept; i < count && kept > 0; ++i)
    Columns[i]->Width = Columns[kept - 1]->Width;
  for (int32_t i = kept - 1; i < count - 1 && kept > 1; ++i)
    Columns[i]->Spacing = Columns[kept - 2]->Spacing;
  // Comes before the fit, since the last column's spacing would otherwise count as used width.
  ClearLastColumnSpacing();
  FitColumnsToPageWidth();
}

// Negative when the columns overflow the page; unset values count as 0.
int32_t TdxColumnsInfoUI::GetRestWidth() const {
  int64_t result = PageWidth;
  const int32_t count = std::min(ColumnCount.value_or(0), Columns.Count());
  for (int32_t i = 0; i < count; ++i)
    result -= int64_t(Columns[i]->Width.value_or(0)) + Columns[i]->Spacing.value_or(0);
  return ClampToInt32(result);
}

void TdxColumnsInfoUI::FitColumnsToPageWidth() {
  if (!ColumnCount || *ColumnCount <= 0)
    return;
  // Positive when the columns are too wide, negative when they leave space unused.
  const int64_t excess = -int64_t(GetRestWidth());
  const int64_t widths = Widths().GetSum(0, Columns.Count() - 1);
  const int64_t spacings = Spacings().GetSum(0, Columns.Count() - 1);
  // Nothing to scale.
  if (widths + spacings == 0)
    return;
  // Widths take a part of the excess in proportion to their share of the total. The spacings get
  // the difference, so truncation loses nothing in the split.
  const int64_t widthPart = static_cast<int64_t>(
      std::trunc(double(excess) * (double(widths) / double(widths + spacings))));
  Widths().Distribute(0, Columns.Count() - 1, ClampToInt32(widthPart));
  Spacings().Distribute(0, Columns.Count() - 2, ClampToInt32(excess - widthPart));
}

void TdxColumnsInfoUI::ChangeColumnsNotEqualByWidthAfterIndex(int32_t AIndex) {
  if (!ColumnCount || *ColumnCount <= 0 || AIndex >= *ColumnCount || AIndex < 0 ||
      *ColumnCount > Columns.Count())
    return;
  const int32_t count = *ColumnCount;
  // Raises the edited width before the excess is measured, so the other columns make room for the
  // raised value.
  Widths().EnsureMinValue(AIndex);
  // With widths of 2600 and gaps of 600 on a 9000 page, setting the first of three columns to 8000
  // gives an excess of 5400. The later columns give 3760, the gaps 1200, and the remaining 440
  // comes off the edited width, which ends at 7560.
  int32_t rest = ClampToInt32(-int64_t(GetRestWidth()));
  rest = Widths().Distribute(AIndex + 1, count - 1, rest);
  rest = Widths().Distribute(0, AIndex - 1, rest);
  rest = Spacings().Distribute(0, count - 2, rest);
  Columns[AIndex]->Width = ClampToInt32(int64_t(Columns[AIndex]->Width.value_or(0)) - rest);
  ClearLastColumnSpacing();
}

void TdxColumnsInfoUI::ChangeColumnsNotEqualBySpacingAfterIndex(int32_t AIndex) {
  if (!ColumnCount || *ColumnCount <= 0 || AIndex >= *ColumnCount || AIndex < 0 ||
      *ColumnCount > Columns.Count())
    return;
  const int32_t count = *ColumnCount;
  Spacings().EnsureMinValue(AIndex);
  int32_t rest = ClampToInt32(-int64_t(GetRestWidth()));
  rest = Widths().Distribute(AIndex + 1, count - 1, rest);
  // Includes AIndex, because here the edited value is its spacing and its width may give way.
  rest = Widths().Distribute(0, AIndex, rest);
  rest = Spacings().Distribute(0, AIndex - 1, rest);
  rest = Spacings().Distribute(AIndex + 1, count - 2, rest);
  // With two columns of 4000 on a 9000 page, a spacing set to 8000 leaves an excess of 7000; the
  // widths give 3280 each and the spacing drops by the last 440 to 7560.
  Columns[AIndex]->Spacing = ClampToInt32(int64_t(Columns[AIndex]->Spacing.value_or(0)) - rest);
  ClearLastColumnSpacing();
}

std::unique_ptr<TdxColumnsInfoUI> TdxColumnsInfoUI::Clone() const {
  auto result = std::make_unique<TdxColumnsInfoUI>();
  result->CopyFrom(*this);
  return result;
}

void TdxColumnsInfoUI::CopyFrom(const TdxColumnsInfoUI& AInfo) {
  ApplyType = AInfo.ApplyType;
  AvailableApplyType = AInfo.AvailableApplyType;
  PageWidth = AInfo.PageWidth;
  EqualColumnWidth = AInfo.EqualColumnWidth;
  // PageWidth and EqualColumnWidth are already copied, as this call reads both. The values it
  // computes are overwritten below, and unset ones are copied as unset.
  ChangeColumnCount(AInfo.Columns.Count());
  for (int32_t i = 0; i < std::min(Columns.Count(), AInfo.Columns.Count()); ++i) {
    Columns[i]->Width = AInfo.Columns[i]->Width;
    Columns[i]->Spacing = AInfo.Columns[i]->Spacing;
  }
}

// ---- Presets ---------------------------------------------------------------------

std::unique_ptr<TdxColumnsInfoPreset> TdxColumnsInfoPreset::CreateSingleColumnsInfoPreset() {
  return std::make_unique<TdxSingleColumnsInfoPreset>();
}
std::unique_ptr<TdxColumnsInfoPreset> TdxColumnsInfoPreset::CreateTwoUniformColumnsInfoPreset() {
  return std::make_unique<TdxTwoUniformColumnsInfoPreset>();
}
std::unique_ptr<TdxColumnsInfoPreset> TdxColumnsInfoPreset::CreateThreeUniformColumnsInfoPreset() {
  return std::make_unique<TdxThreeUniformColumnsInfoPreset>();
}
std::unique_ptr<TdxColumnsInfoPreset> TdxColumnsInfoPreset::CreateLeftNarrowColumnsInfoPreset() {
  return std::make_unique<TdxLeftNarrowColumnsInfoPreset>();
}
std::unique_ptr<TdxColumnsInfoPreset> TdxColumnsInfoPreset::CreateRightNarrowColumnsInfoPreset() {
  return std::make_unique<TdxRightNarrowColumnsInfoPreset>();
}

bool TdxUniformColumnsInfoPreset::MatchTo(const TdxColumnsInfoUI& AColumnsInfo) const {
  // An unset flag or count does not match, and the spacing is not compared.
  return AColumnsInfo.EqualColumnWidth == true && AColumnsInfo.ColumnCount == ColumnCount();
}

void TdxUniformColumnsInfoPreset::ApplyTo(TdxColumnsInfoUI& AColumnsInfo) const {
  AColumnsInfo.EqualColumnWidth = true;
  // ChangeColumnCount reads this spacing as its starting value: on a 9000 page two columns become
  // 3600 each. Without a column to hold it, the default of 720 applies.
  if (!AColumnsInfo.Columns.Empty())
    AColumnsInfo.Columns[0]->Spacing = 1800;
  AColumnsInfo.ChangeColumnCount(ColumnCount());
}

int32_t
TdxTwoNonUniformColumnsInfoPreset::FirstColumnWidth(const TdxColumnsInfoUI& AColumnsInfo) const {
  // On a 9000 page 7200 is shared out: a ratio of 0.292 gives 2102 and leaves 5098 for the second
  // column.
  const double width = double(AColumnsInfo.PageWidth) - 1800;
  return ClampToInt32(
      static_cast<int64_t>(std::nearbyint(width * double(FirstColumnWidthRatio()))));
}

void TdxTwoNonUniformColumnsInfoPreset::ApplyTo(TdxColumnsInfoUI& AColumnsInfo) const {
  const int32_t rest = AColumnsInfo.PageWidth - 1800;
  const int32_t first = FirstColumnWidth(AColumnsInfo);
  AColumnsInfo.EqualColumnWidth = false;
  AColumnsInfo.ChangeColumnCount(2);
  // A page too narrow for two columns keeps what it has.
  if (AColumnsInfo.Columns.Count() < 2)
    return;
  AColumnsInfo.Columns[0]->Width = first;
  AColumnsInfo.Columns[0]->Spacing = 1800;
  AColumnsInfo.Columns[1]->Width = rest - first;
  AColumnsInfo.Columns[1]->Spacing = 0;
}

bool TdxTwoNonUniformColumnsInfoPreset::MatchTo(const TdxColumnsInfoUI& AColumnsInfo) const {
  if (AColumnsInfo.EqualColumnWidth != false || AColumnsInfo.ColumnCount != 2 ||
      AColumnsInfo.Columns.Count() != 2)
    return false;
  const TdxColumnInfoUI* first = AColumnsInfo.Columns[0];
  const TdxColumnInfoUI* second = AColumnsInfo.Columns[1];
  // All four values must be set before they are dereferenced below.
  if (!first->Width || !first->Spacing || !second->Width || !second->Spacing)
    return false;
  const int32_t rest = AColumnsInfo.PageWidth - 1800;
  // The comparison is exact, which works because ApplyTo gets its width from the same rounding; a
  // width changed by one twip no longer matches.
  return *first->Width == FirstColumnWidth(AColumnsInfo) && *first->Spacing == 1800 &&
         *second->Width == rest - *first->Width && *second->Spacing == 0;
}

// ---- TdxPageSetupInfo ------------------------------------------------------------

std::unique_ptr<TdxCloneable> TdxPageSetupInfo::CreateInstance() const {
  return std::make_unique<TdxPageSetupInfo>();
}

void TdxPageSetupInfo::CopyFrom(const TdxCloneable* ASource) {
  // A null source or one of another type gives null here, and this object then stays unchanged.
  auto source = dynamic_cast<const TdxPageSetupInfo*>(ASource);
  if (!source)
    return;
  ApplyType = source->ApplyType;
  AvailableApplyTypes = source->AvailableApplyTypes;
  LeftMargin = source->LeftMargin;
  RightMargin = source->RightMargin;
  TopMargin = source->TopMargin;
  BottomMargin = source->BottomMargin;
  PaperWidth = source->PaperWidth;
  PaperHeight = source->PaperHeight;
  PaperKind = source->PaperKind;
  Landscape = source->Landscape;
  SectionStartType = source->SectionStartType;
  DifferentFirstPage = source->DifferentFirstPage;
  DifferentOddAndEvenPages = source->DifferentOddAndEvenPages;
}

} // namespace zendrel
