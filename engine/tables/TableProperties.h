// Table formatting: the table's use mask and its cache, the general settings
// (layout, look, band sizes, alignment, background, overlap, double-border
// avoidance), the indent and cell-spacing widths, and TdxTableProperties, the
// holder a table, a row (its table-level exceptions), a table style and the
// document defaults keep their table formatting in.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/WidthUnit.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TablePropertiesBase.h"
#include "engine/tables/TableStylesContainer.h"
#include "platform/core/EnumSet.h"

namespace zendrel {

class TdxTableCellProperties;
class TdxTableProperties;
class TdxTableRowProperties;

// The ordinals are stored in documents; only append.
enum class TdxRichEditTableLayoutType : uint8_t { Fixed, Autofit };
enum class TdxRichEditTableLookType : uint8_t {
  ApplyFirstRow,
  ApplyLastRow,
  ApplyFirstColumn,
  ApplyLastColumn,
  DoNotApplyRowBanding,
  DoNotApplyColumnBanding
};
using TdxRichEditTableLookTypes = EnumSet<TdxRichEditTableLookType, 8>;
// How a table, or a row within it, is aligned.
enum class TdxRichEditTableRowAlignment : uint8_t { Both, Center, Distribute, Left, NumTab, Right };

// The table's use mask (TableFormattingFields.def).
class TdxTablePropertiesOptions : public TdxPropertiesOptionsT<TdxTablePropertiesOptions> {
public:
  using TdxPropertiesOptionsT::TdxPropertiesOptionsT;

#define ZENDREL_TABLE_OPTION(PROPERTY, FLAG, MASK)                                                 \
  static constexpr int32_t Mask##FLAG = MASK;                                                      \
  bool FLAG() const {                                                                              \
    return GetValue(MASK);                                                                         \
  }                                                                                                \
  void Set##FLAG(bool AValue) {                                                                    \
    SetValue(MASK, AValue);                                                                        \
  }
#include "engine/tables/TableFormattingFields.def"

  // The six border flags together: true when any is set.
  static constexpr int32_t MaskUseBorders = 0x7E000;
  bool UseBorders() const {
    return GetValue(MaskUseBorders);
  }
  void SetUseBorders(bool AValue) {
    SetValue(MaskUseBorders, AValue);
  }

  // A border mask seen from a table as seen from one of its cells: an inner
  // cell has the table's left and right lines as inside vertical ones and
  // its top and bottom lines as inside horizontal ones.
  static int32_t OuterOrInside(int32_t AMask, bool AIsBorderCell);
};

// Item 0 uses nothing, item 1 every flag.
class TdxTablePropertiesOptionsCache
    : public TdxPropertiesOptionsCacheT<TdxTablePropertiesOptions, 0x7FFFFFFF> {
public:
  using TdxPropertiesOptionsCacheT::TdxPropertiesOptionsCacheT;
};

extern template class TdxPropertiesBase<TdxTablePropertiesOptions>;

// The kinds of a general-settings change; the ordinals index the
// change-action table.
enum class TdxTableGeneralSettingsChangeType : uint8_t {
  None,
  TableLayout,
  TableLook,
  TableStyleColumnBandSize,
  TableStyleRowBandSize,
  IsTableOverlap,
  BackgroundColor,
  BatchUpdate,
  TableAlignment,
  AvoidDoubleBorders
};

// A background colour only repaints; layout, look and alignment also reset
// the ruler.
TdxDocumentModelChangeActions
GetTableGeneralSettingsChangeActions(TdxTableGeneralSettingsChangeType AChangeType);

// A fresh value: band sizes 1, overlap allowed, Autofit, empty look, no
// background, aligned Left.
class TdxTableGeneralSettingsInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

#define ZENDREL_TABLE_FIELD(TYPE, NAME)                                                            \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#include "engine/tables/TableFormattingFields.def"

private:
  int32_t FTableStyleColBandSize = 1;
  int32_t FTableStyleRowBandSize = 1;
  bool FIsTableOverlap = true;
  bool FAvoidDoubleBorders = false;
  TdxRichEditTableLayoutType FTableLayout = TdxRichEditTableLayoutType::Autofit;
  TdxRichEditTableLookTypes FTableLook;
  TdxAlphaColor FBackgroundColor = 0;
  TdxRichEditTableRowAlignment FTableAlignment = TdxRichEditTableRowAlignment::Left;
};

// Item 0 is a fresh value.
class TdxTableGeneralSettingsInfoCache : public TdxUniqueItemsCache<TdxTableGeneralSettingsInfo> {
public:
  TdxTableGeneralSettingsInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                                   TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxTableGeneralSettingsInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The general settings of a table's properties. Each setting change runs in
// one update of the document model.
class TdxTableGeneralSettings : public TdxTableGeneralSettingsBase<TdxTableGeneralSettingsInfo> {
public:
  using TdxTableGeneralSettingsBase::TdxTableGeneralSettingsBase;

  // A negative band size raises "'%s' is not a valid value for '%s'" before
  // anything changes.
#define ZENDREL_TABLE_SETTING(TYPE, NAME, PROPERTY, FLAG, CHECK, MERGE, RESOLVE)                   \
  TYPE PROPERTY() const {                                                                          \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##PROPERTY(TYPE AValue);
#include "engine/tables/TableFormattingFields.def"

  // Every setting through its setter, in one properties batch of the owner,
  // so that the owner uses all of them afterwards.
  void CopyFrom(const TdxTableGeneralSettings& ASettings);
  // The value alone; the owner's flags stay.
  using TdxTableGeneralSettingsBase::CopyFrom;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxTableGeneralSettingsInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  void BeginSettingChange(TdxProperties AProperty) override;
  void EndSettingChange() override;
};

// A width of table formatting that announces AProperty to its owner. Its
// changes lay the table out again (GetTableWidthChangeActions); a whole-value
// change (a copy, a batch end) does so only with ABatchActions.
template <TdxProperties AProperty, bool ABatchActions>
class TdxTableWidthUnit : public TdxWidthUnit {
public:
  using TdxWidthUnit::TdxWidthUnit;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override {
    return ABatchActions ? GetTableWidthChangeActions() : TdxDocumentModelChangeActions();
  }

protected:
  TdxDocumentModelChangeActions SetTypeCore(TdxWidthUnitInfo* AInfo,
                                            TdxWidthUnitType AValue) override {
    return TdxWidthUnit::SetTypeCore(AInfo, AValue) + GetTableWidthChangeActions();
  }
  TdxDocumentModelChangeActions SetValueCore(TdxWidthUnitInfo* AInfo, int32_t AValue) override {
    return TdxWidthUnit::SetValueCore(AInfo, AValue) + GetTableWidthChangeActions();
  }
  void OnIndexChanging() override {
    TdxWidthUnit::OnIndexChanging();
    StartPropertyChange(AProperty);
  }
};

class TdxTableIndent : public TdxTableWidthUnit<TdxProperties::TableIndent, true> {
public:
  using TdxTableWidthUnit::TdxTableWidthUnit;
};
class TdxCellSpacing : public TdxTableWidthUnit<TdxProperties::CellSpacing, true> {
public:
  using TdxTableWidthUnit::TdxTableWidthUnit;
};

// The formatting of one table. A new holder uses nothing and every value is
// its cache's default. The owner (a table or a style) answers the affected
// range through OnObtainAffectedRange.
class TdxTableProperties : public TdxPropertiesBase<TdxTablePropertiesOptions>,
                           public IdxTablePropertiesContainer,
                           public IdxCellMarginsContainer {
public:
  using TOptions = TdxTablePropertiesOptions;

  explicit TdxTableProperties(TdxCustomPieceTable* APieceTable);
  ~TdxTableProperties() override;

  TdxCellMargins* CellMargins() const { return FCellMargins.get(); }
  TdxCellSpacing* CellSpacing() const { return FCellSpacing.get(); }
  TdxTableIndent* TableIndent() const { return FIndent.get(); }
  TdxPreferredWidth* PreferredWidth() const { return FPreferredWidth.get(); }
  TdxTableGeneralSettings* GeneralSettings() const { return FGeneralSettings.get(); }
  TdxTableBorders* Borders() const { return FBorders.get(); }
  TdxTableFloatingPosition* FloatingPosition() const { return FFloatingPosition.get(); }

  // The settings, through GeneralSettings.
#define ZENDREL_TABLE_SETTING(TYPE, NAME, PROPERTY, FLAG, CHECK, MERGE, RESOLVE)                   \
  TYPE NAME() const {                                                                              \
    return FGeneralSettings->PROPERTY();                                                           \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    FGeneralSettings->Set##PROPERTY(AValue);                                                       \
  }
#include "engine/tables/TableFormattingFields.def"

  // The flags; those of the borders are read on Borders.
#define ZENDREL_TABLE_BORDER_OPTION(PROPERTY, FLAG, MASK)
#define ZENDREL_TABLE_OPTION(PROPERTY, FLAG, MASK)                                                 \
  bool FLAG() const {                                                                              \
    return TdxPropertiesBase::GetUse(MASK);                                                        \
  }
#include "engine/tables/TableFormattingFields.def"

  // The current mask.
  int32_t UseValue() const {
    return Info()->Value();
  }
  bool GetUse(int32_t AMask) const override {
    return TdxPropertiesBase::GetUse(AMask);
  }
  bool GetUseLeftMargin() override {
    return UseLeftMargin();
  }
  bool GetUseRightMargin() override {
    return UseRightMargin();
  }
  bool GetUseTopMargin() override {
    return UseTopMargin();
  }
  bool GetUseBottomMargin() override {
    return UseBottomMargin();
  }

  // The document's default table formatting, using nothing, in one history
  // transaction.
  void Reset();
  // Every value and then the mask of AProperties, in one update: by index
  // within one model, by value from another. The result has exactly the
  // source's mask.
  void CopyFrom(const TdxTableProperties& AProperties);
  // Takes each value this holder does not set and AProperties does; the
  // double-border avoidance is never taken.
  void Merge(const TdxTableProperties& AProperties);
  // The same mask and the same values (holders of one model).
  bool AreSame(const TdxTableProperties& AProperties) const;

protected:
  TdxUniqueItemsCache<TdxTablePropertiesOptions>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  TdxBoolPropertyAccessor GetAccessor(TdxProperties AProperty) const override;

private:
  // Created in this order, freed in the reverse one.
  std::unique_ptr<TdxCellMargins> FCellMargins;
  std::unique_ptr<TdxCellSpacing> FCellSpacing;
  std::unique_ptr<TdxTableIndent> FIndent;
  std::unique_ptr<TdxPreferredWidth> FPreferredWidth;
  std::unique_ptr<TdxTableGeneralSettings> FGeneralSettings;
  std::unique_ptr<TdxTableBorders> FBorders;
  std::unique_ptr<TdxTableFloatingPosition> FFloatingPosition;
};

} // namespace zendrel
