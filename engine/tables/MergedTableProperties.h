// Merged table, row and cell formatting: the complete values of one table,
// row or cell resolved over several levels (the object itself, its styles,
// the parent levels, the document defaults). A merged value starts from the
// most specific level; each level merged in afterwards only fills the
// groups that no earlier level set. A merged value owns its values and its
// mask and never touches the holders it was made from.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

// A merged value: an owned combined info I and an owned mask O.
template <class I, class O>
class TdxMergedCloneableOptionsProperties : public NonCountedObject {
public:
  // Default values, nothing used.
  TdxMergedCloneableOptionsProperties()
      : FInfo(std::make_unique<I>()), FOptions(std::make_unique<O>()) {}
  // Clones of both.
  TdxMergedCloneableOptionsProperties(const I& AInfo, const O& AOptions)
      : FInfo(CloneOf(&AInfo)), FOptions(CloneOf(&AOptions)) {}
  TdxMergedCloneableOptionsProperties(const TdxMergedCloneableOptionsProperties&) = delete;
  TdxMergedCloneableOptionsProperties&
  operator=(const TdxMergedCloneableOptionsProperties&) = delete;

  I* Info() const { return FInfo.get(); }
  O* Options() const { return FOptions.get(); }

protected:
  // One group of a later level: taken (ACopy copies it into Info) when no
  // earlier level set it and this one does.
  template <class F>
  void MergeGroup(int32_t AMask, const O& ASourceOptions, F&& ACopy) {
    if (FOptions->GetValue(AMask) || !ASourceOptions.GetValue(AMask))
      return;
    ACopy();
    FOptions->SetValue(AMask, true);
  }

private:
  std::unique_ptr<I> FInfo;
  std::unique_ptr<O> FOptions;
};

// The six border values of a table (or the six common ones of a cell).
class TdxCombinedTableBordersInfo : public TdxCloneable {
public:
  // Six default borders.
  TdxCombinedTableBordersInfo();
  // Copies of the current values of the group's six sides.
  explicit TdxCombinedTableBordersInfo(const TdxBordersBase& ABorders);
  ~TdxCombinedTableBordersInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  TdxBorderInfo& BottomBorder() const { return *FBottomBorder; }
  TdxBorderInfo& InsideVerticalBorder() const { return *FInsideVerticalBorder; }
  TdxBorderInfo& InsideHorizontalBorder() const { return *FInsideHorizontalBorder; }
  TdxBorderInfo& TopBorder() const { return *FTopBorder; }
  TdxBorderInfo& LeftBorder() const { return *FLeftBorder; }
  TdxBorderInfo& RightBorder() const { return *FRightBorder; }

private:
  std::unique_ptr<TdxBorderInfo> FBottomBorder;
  std::unique_ptr<TdxBorderInfo> FInsideVerticalBorder;
  std::unique_ptr<TdxBorderInfo> FInsideHorizontalBorder;
  std::unique_ptr<TdxBorderInfo> FTopBorder;
  std::unique_ptr<TdxBorderInfo> FLeftBorder;
  std::unique_ptr<TdxBorderInfo> FRightBorder;
};

// The eight border values of a cell: the six sides and the diagonals.
class TdxCombinedCellBordersInfo : public TdxCombinedTableBordersInfo {
public:
  TdxCombinedCellBordersInfo();
  // Copies of the current values of the group's eight sides.
  explicit TdxCombinedCellBordersInfo(const TdxTableCellBorders& ABorders);
  ~TdxCombinedCellBordersInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  TdxBorderInfo& TopLeftDiagonalBorder() const { return *FTopLeftDiagonalBorder; }
  TdxBorderInfo& TopRightDiagonalBorder() const { return *FTopRightDiagonalBorder; }

private:
  std::unique_ptr<TdxBorderInfo> FTopLeftDiagonalBorder;
  std::unique_ptr<TdxBorderInfo> FTopRightDiagonalBorder;
};

// Every value of table formatting, owned.
class TdxCombinedTablePropertiesInfo : public TdxCloneable {
public:
  TdxCombinedTablePropertiesInfo();
  // Copies of the holder's current values.
  explicit TdxCombinedTablePropertiesInfo(const TdxTableProperties& ATableProperties);
  ~TdxCombinedTablePropertiesInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  TdxWidthUnitInfo& Indent() const { return *FIndent; }
  TdxTableFloatingPositionInfo& FloatingPosition() const { return *FFloatingPosition; }
  TdxWidthUnitInfo& PreferredWidth() const { return *FPreferredWidth; }
  TdxCombinedTableBordersInfo& Borders() const { return *FBorders; }
  TdxCombinedCellMarginsInfo& CellMargins() const { return *FCellMargins; }
  TdxWidthUnitInfo& CellSpacing() const { return *FCellSpacing; }
  TdxTableGeneralSettingsInfo& GeneralSettings() const { return *FGeneralSettings; }

private:
  std::unique_ptr<TdxWidthUnitInfo> FIndent;
  std::unique_ptr<TdxTableFloatingPositionInfo> FFloatingPosition;
  std::unique_ptr<TdxWidthUnitInfo> FPreferredWidth;
  std::unique_ptr<TdxCombinedTableBordersInfo> FBorders;
  std::unique_ptr<TdxCombinedCellMarginsInfo> FCellMargins;
  std::unique_ptr<TdxWidthUnitInfo> FCellSpacing;
  std::unique_ptr<TdxTableGeneralSettingsInfo> FGeneralSettings;
};

// Every value of row formatting, owned. The bare general settings have
// every field 0.
class TdxCombinedTableRowPropertiesInfo : public TdxCloneable {
public:
  TdxCombinedTableRowPropertiesInfo();
  explicit TdxCombinedTableRowPropertiesInfo(const TdxTableRowProperties& ARowProperties);
  ~TdxCombinedTableRowPropertiesInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  TdxWidthUnitInfo& WidthAfter() const { return *FWidthAfter; }
  TdxWidthUnitInfo& WidthBefore() const { return *FWidthBefore; }
  TdxWidthUnitInfo& CellSpacing() const { return *FCellSpacing; }
  TdxTableRowGeneralSettingsInfo& GeneralSettings() const { return *FGeneralSettings; }
  TdxHeightUnitInfo& Height() const { return *FHeight; }

private:
  std::unique_ptr<TdxWidthUnitInfo> FWidthAfter;
  std::unique_ptr<TdxWidthUnitInfo> FWidthBefore;
  std::unique_ptr<TdxWidthUnitInfo> FCellSpacing;
  std::unique_ptr<TdxTableRowGeneralSettingsInfo> FGeneralSettings;
  std::unique_ptr<TdxHeightUnitInfo> FHeight;
};

// Every value of cell formatting, owned. The bare general settings apply to
// no conditional area.
class TdxCombinedCellPropertiesInfo : public TdxCloneable {
public:
  TdxCombinedCellPropertiesInfo();
  explicit TdxCombinedCellPropertiesInfo(const TdxTableCellProperties& ACellProperties);
  ~TdxCombinedCellPropertiesInfo() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;

  TdxWidthUnitInfo& PreferredWidth() const { return *FPreferredWidth; }
  TdxCombinedCellMarginsInfo& CellMargins() const { return *FCellMargins; }
  TdxCombinedCellBordersInfo& Borders() const { return *FBorders; }
  TdxTableCellGeneralSettingsInfo& GeneralSettings() const { return *FGeneralSettings; }

private:
  std::unique_ptr<TdxWidthUnitInfo> FPreferredWidth;
  std::unique_ptr<TdxCombinedCellMarginsInfo> FCellMargins;
  std::unique_ptr<TdxCombinedCellBordersInfo> FBorders;
  std::unique_ptr<TdxTableCellGeneralSettingsInfo> FGeneralSettings;
};

// Resolved table formatting. The background colour, the alignment and the
// double-border avoidance stay those of the starting level.
class TdxMergedTableProperties
    : public TdxMergedCloneableOptionsProperties<TdxCombinedTablePropertiesInfo,
                                                 TdxTablePropertiesOptions> {
public:
  // Default values, nothing used.
  TdxMergedTableProperties() = default;
  explicit TdxMergedTableProperties(const TdxTableProperties& AInitialProperties);
  explicit TdxMergedTableProperties(const TdxMergedTableProperties& AInitialProperties);

  void Merge(const TdxTableProperties& AProperties);
  void Merge(const TdxMergedTableProperties& AProperties);

private:
  void MergeCore(const TdxCombinedTablePropertiesInfo& AInfo,
                 const TdxTablePropertiesOptions& AOptions);
};

// Resolved row formatting; every flagged group takes part.
class TdxMergedTableRowProperties
    : public TdxMergedCloneableOptionsProperties<TdxCombinedTableRowPropertiesInfo,
                                                 TdxTableRowPropertiesOptions> {
public:
  // Default values, nothing used.
  TdxMergedTableRowProperties() = default;
  explicit TdxMergedTableRowProperties(const TdxTableRowProperties& AInitialProperties);
  explicit TdxMergedTableRowProperties(const TdxMergedTableRowProperties& AInitialProperties);

  void Merge(const TdxTableRowProperties& AProperties);
  void Merge(const TdxMergedTableRowProperties& AProperties);

private:
  void MergeCore(const TdxCombinedTableRowPropertiesInfo& AInfo,
                 const TdxTableRowPropertiesOptions& AOptions);
};

// Resolved cell formatting. The foreground colour, the shading, the span and
// the merging stay those of the starting level.
class TdxMergedTableCellProperties
    : public TdxMergedCloneableOptionsProperties<TdxCombinedCellPropertiesInfo,
                                                 TdxTableCellPropertiesOptions> {
public:
  // Default values, nothing used.
  TdxMergedTableCellProperties() = default;
  explicit TdxMergedTableCellProperties(const TdxTableCellProperties& AInitialProperties);
  explicit TdxMergedTableCellProperties(const TdxMergedTableCellProperties& AInitialProperties);

  void Merge(const TdxTableCellProperties& AProperties);
  void Merge(const TdxMergedTableCellProperties& AProperties);

private:
  void MergeCore(const TdxCombinedCellPropertiesInfo& AInfo,
                 const TdxTableCellPropertiesOptions& AOptions);
};

} // namespace zendrel
