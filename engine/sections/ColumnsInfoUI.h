// The column layout the columns dialog and the ribbon presets edit: widths
// and spacings kept consistent with the usable page width while one value,
// the number of columns or a preset changes. Lengths are twips; a value the
// user has not set (or that differs across the selected sections) is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/Cloneable.h"
#include "engine/sections/PaperSize.h"
#include "engine/sections/SectionFormatting.h"
#include "platform/core/EnumSet.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

enum class TdxSectionPropertiesApplyType : uint8_t {
  WholeDocument,
  CurrentSection,
  SelectedSections,
  ThisPointForward
};
using TdxSectionPropertiesApplyTypes = EnumSet<TdxSectionPropertiesApplyType, 4>;

// Every column needs at least this width.
constexpr int32_t MinColumnWidth = 720;

class TdxColumnInfoUI {
public:
  explicit TdxColumnInfoUI(int32_t ANumber) : Number(ANumber) {}

  // 1-based position.
  int32_t Number;
  std::optional<int32_t> Width;
  // The space after the column.
  std::optional<int32_t> Spacing;
};

using TdxColumnInfoUIList = ObjectList<TdxColumnInfoUI>;

// Moves an amount into or out of one value of a range of columns without
// taking any below the minimum. Ranges are inclusive; an empty one changes
// nothing.
class TdxColumnsDistributionCalculator {
public:
  explicit TdxColumnsDistributionCalculator(TdxColumnInfoUIList* AColumns) : FColumns(AColumns) {}
  virtual ~TdxColumnsDistributionCalculator() = default;

  virtual int32_t MinValue() const = 0;
  // 0 for no value.
  virtual int32_t GetColumnValue(const TdxColumnInfoUI* AColumn) const = 0;
  virtual void SetColumnValue(TdxColumnInfoUI* AColumn, int32_t AValue) const = 0;

  int64_t GetSum(int32_t AFirst, int32_t ALast) const;
  // Takes AAmount away (a negative amount adds) and answers what could not
  // be taken.
  int32_t Distribute(int32_t AFirst, int32_t ALast, int32_t AAmount) const;
  void EnsureMinValue(int32_t AIndex) const;
  // Every column gets AValue, then ARemainder is added one unit at a time
  // to the first columns.
  int32_t SetAllValues(int32_t AValue, int32_t ARemainder) const;

protected:
  void DistributeEvenly(int32_t AFirst, int32_t ALast, int32_t AAmount) const;
  // Unit by unit, never down to the minimum; stops when a pass moves
  // nothing (what is left is dropped).
  void DistributeRemainder(int32_t AFirst, int32_t ALast, int64_t ARemainder) const;

private:
  TdxColumnInfoUIList* FColumns;
};

class TdxColumnsDistributionWidthPriorityCalculator : public TdxColumnsDistributionCalculator {
public:
  using TdxColumnsDistributionCalculator::TdxColumnsDistributionCalculator;
  int32_t MinValue() const override { return MinColumnWidth; }
  int32_t GetColumnValue(const TdxColumnInfoUI* AColumn) const override {
    return AColumn->Width.value_or(0);
  }
  void SetColumnValue(TdxColumnInfoUI* AColumn, int32_t AValue) const override {
    AColumn->Width = AValue;
  }
};

class TdxColumnsDistributionSpacingPriorityCalculator : public TdxColumnsDistributionCalculator {
public:
  using TdxColumnsDistributionCalculator::TdxColumnsDistributionCalculator;
  int32_t MinValue() const override { return 0; }
  int32_t GetColumnValue(const TdxColumnInfoUI* AColumn) const override {
    return AColumn->Spacing.value_or(0);
  }
  void SetColumnValue(TdxColumnInfoUI* AColumn, int32_t AValue) const override {
    AColumn->Spacing = AValue;
  }
};

class TdxColumnsInfoUI {
public:
  TdxColumnsInfoUI() = default;
  TdxColumnsInfoUI(const TdxColumnsInfoUI&) = delete;
  TdxColumnsInfoUI& operator=(const TdxColumnsInfoUI&) = delete;
  virtual ~TdxColumnsInfoUI() = default;

  TdxSectionPropertiesApplyType ApplyType = TdxSectionPropertiesApplyType::WholeDocument;
  TdxSectionPropertiesApplyTypes AvailableApplyType{
      TdxSectionPropertiesApplyType::WholeDocument, TdxSectionPropertiesApplyType::CurrentSection,
      TdxSectionPropertiesApplyType::SelectedSections};
  // The width the columns and their spacings fill.
  int32_t PageWidth = 0;
  std::optional<int32_t> ColumnCount;
  std::optional<bool> EqualColumnWidth;
  TdxColumnInfoUIList Columns;

  int32_t MaxColumnCount() const { return PageWidth / MinColumnWidth; }
  bool HasColumnsNull() const;
  bool HasColumnsInfoUINull() const;

  // At most MaxColumnCount columns; the widths and spacings follow.
  void ChangeColumnCount(int32_t ACount);
  void RecalculateColumnsByWidthAfterIndex(int32_t AIndex);
  void RecalculateColumnsBySpacingAfterIndex(int32_t AIndex);
  // From the first column's width (720 without one); nothing without
  // columns.
  void CalculateUniformColumnsByColumnWidth();
  void CalculateUniformColumnsByColumnSpacing();
  void CalculateUniformColumnsByColumnWidth(int32_t AColumnWidth);
  void CalculateUniformColumnsByColumnSpacing(int32_t AColumnSpacing);
  // The user changed the width (spacing) of column AIndex: the difference
  // comes from the columns after it, then those before it, then the
  // spacings (widths), and only the rest from the edited value.
  void ChangeColumnsNotEqualByWidthAfterIndex(int32_t AIndex);
  void ChangeColumnsNotEqualBySpacingAfterIndex(int32_t AIndex);

  std::unique_ptr<TdxColumnsInfoUI> Clone() const;
  void CopyFrom(const TdxColumnsInfoUI& AInfo);

  virtual void CalculateUniformColumns();
  virtual void RecomputeUnequalColumns(int32_t APreviousCount);
  virtual void FitColumnsToPageWidth();
  virtual void ClearLastColumnSpacing();
  virtual void ApplyUniformColumns(int32_t AColumnWidth, int32_t AColumnSpacing,
                                   int32_t AWidthRemainder, int32_t ASpacingRemainder);
  virtual int32_t GetRestWidth() const;

private:
  TdxColumnsDistributionWidthPriorityCalculator Widths() {
    return TdxColumnsDistributionWidthPriorityCalculator(&Columns);
  }
  TdxColumnsDistributionSpacingPriorityCalculator Spacings() {
    return TdxColumnsDistributionSpacingPriorityCalculator(&Columns);
  }
};

// The column layouts of the ribbon.
class TdxColumnsInfoPreset {
public:
  virtual ~TdxColumnsInfoPreset() = default;
  virtual bool MatchTo(const TdxColumnsInfoUI& AColumnsInfo) const = 0;
  virtual void ApplyTo(TdxColumnsInfoUI& AColumnsInfo) const = 0;

  static std::unique_ptr<TdxColumnsInfoPreset> CreateSingleColumnsInfoPreset();
  static std::unique_ptr<TdxColumnsInfoPreset> CreateTwoUniformColumnsInfoPreset();
  static std::unique_ptr<TdxColumnsInfoPreset> CreateThreeUniformColumnsInfoPreset();
  static std::unique_ptr<TdxColumnsInfoPreset> CreateLeftNarrowColumnsInfoPreset();
  static std::unique_ptr<TdxColumnsInfoPreset> CreateRightNarrowColumnsInfoPreset();
};

class TdxUniformColumnsInfoPreset : public TdxColumnsInfoPreset {
public:
  bool MatchTo(const TdxColumnsInfoUI& AColumnsInfo) const override;
  // Spacing 1800 after the first column, then the count.
  void ApplyTo(TdxColumnsInfoUI& AColumnsInfo) const override;
  virtual int32_t ColumnCount() const = 0;
};

class TdxSingleColumnsInfoPreset : public TdxUniformColumnsInfoPreset {
public:
  int32_t ColumnCount() const override { return 1; }
};

class TdxTwoUniformColumnsInfoPreset : public TdxUniformColumnsInfoPreset {
public:
  int32_t ColumnCount() const override { return 2; }
};

class TdxThreeUniformColumnsInfoPreset : public TdxUniformColumnsInfoPreset {
public:
  int32_t ColumnCount() const override { return 3; }
};

// Two columns 1800 apart, the first taking a fixed share of the rest.
class TdxTwoNonUniformColumnsInfoPreset : public TdxColumnsInfoPreset {
public:
  bool MatchTo(const TdxColumnsInfoUI& AColumnsInfo) const override;
  void ApplyTo(TdxColumnsInfoUI& AColumnsInfo) const override;
  virtual float FirstColumnWidthRatio() const = 0;

private:
  int32_t FirstColumnWidth(const TdxColumnsInfoUI& AColumnsInfo) const;
};

class TdxLeftNarrowColumnsInfoPreset : public TdxTwoNonUniformColumnsInfoPreset {
public:
  float FirstColumnWidthRatio() const override { return 0.292f; }
};

class TdxRightNarrowColumnsInfoPreset : public TdxTwoNonUniformColumnsInfoPreset {
public:
  float FirstColumnWidthRatio() const override { return 0.708f; }
};

// The values of the page setup dialog; empty where the selected sections
// differ.
class TdxPageSetupInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  TdxSectionPropertiesApplyType ApplyType = TdxSectionPropertiesApplyType::WholeDocument;
  TdxSectionPropertiesApplyTypes AvailableApplyTypes{
      TdxSectionPropertiesApplyType::WholeDocument, TdxSectionPropertiesApplyType::CurrentSection,
      TdxSectionPropertiesApplyType::SelectedSections};
  std::optional<int32_t> LeftMargin;
  std::optional<int32_t> RightMargin;
  std::optional<int32_t> TopMargin;
  std::optional<int32_t> BottomMargin;
  std::optional<int32_t> PaperWidth;
  std::optional<int32_t> PaperHeight;
  std::optional<TdxRichEditPaperKind> PaperKind;
  std::optional<bool> Landscape;
  std::optional<TdxRichEditSectionStartType> SectionStartType;
  std::optional<bool> DifferentFirstPage;
  std::optional<bool> DifferentOddAndEvenPages;
};

} // namespace zendrel
