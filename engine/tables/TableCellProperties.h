// Cell formatting: the cell's use mask and its cache, the general settings
// (span, merging, colours and shading, direction, alignment, wrapping), and
// TdxTableCellProperties, the holder a cell, a table style and its areas,
// the document defaults and the readers keep cell formatting in.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/TextDirection.h"
#include "engine/tables/TableProperties.h"
#include "platform/core/Event.h"

namespace zendrel {

class TdxMergedTableCellProperties;
class TdxTableCellProperties;

// How a cell takes part in a merge with its neighbours.
enum class TdxMergingState : uint8_t { None, Continue, Restart };
// The areas of a table style that apply to a cell.
enum class TdxRichEditConditionalTableStyleFormattingType : uint8_t {
  BottomLeftCell,
  BottomRightCell,
  TopLeftCell,
  TopRightCell,
  EvenRowBanding,
  OddRowBanding,
  EvenColumnBanding,
  OddColumnBanding,
  LastColumn,
  FirstColumn,
  LastRow,
  FirstRow,
  WholeTable
};
using TdxRichEditConditionalTableStyleFormattingTypes =
    EnumSet<TdxRichEditConditionalTableStyleFormattingType, 16>;
// Where a row or a cell sits for the areas of a table style; Unknown until
// it is computed.
enum class TdxConditionalRowType : uint8_t {
  Unknown,
  FirstRow,
  LastRow,
  EvenRowBand,
  OddRowBand,
  Normal
};
enum class TdxConditionalColumnType : uint8_t {
  Unknown,
  FirstColumn,
  LastColumn,
  EvenColumnBand,
  OddColumnBand,
  Normal
};
enum class TdxShadingPattern : uint8_t {
  Clear,
  DiagCross,
  DiagStripe,
  HorzCross,
  HorzStripe,
  Nil,
  Pct5,
  Pct10,
  Pct12,
  Pct15,
  Pct20,
  Pct25,
  Pct30,
  Pct35,
  Pct37,
  Pct40,
  Pct45,
  Pct50,
  Pct55,
  Pct60,
  Pct62,
  Pct65,
  Pct70,
  Pct75,
  Pct80,
  Pct85,
  Pct87,
  Pct90,
  Pct95,
  ReverseDiagStripe,
  Solid,
  ThinDiagCross,
  ThinDiagStripe,
  ThinHorzCross,
  ThinHorzStripe,
  ThinReverseDiagStripe,
  ThinVertStripe,
  VertStripe
};

// The cell's use mask (TableCellFormattingFields.def).
class TdxTableCellPropertiesOptions : public TdxPropertiesOptionsT<TdxTableCellPropertiesOptions> {
public:
  using TdxPropertiesOptionsT::TdxPropertiesOptionsT;

#define ZENDREL_CELL_OPTION(PROPERTY, FLAG, MASK)                                                  \
  static constexpr int32_t Mask##FLAG = MASK;                                                      \
  bool FLAG() const {                                                                              \
    return GetValue(MASK);                                                                         \
  }                                                                                                \
  void Set##FLAG(bool AValue) {                                                                    \
    SetValue(MASK, AValue);                                                                        \
  }
#include "engine/tables/TableCellFormattingFields.def"

  // The six common border flags together (not the diagonals).
  static constexpr int32_t MaskUseBorders = 0x3F000;
  bool UseBorders() const {
    return GetValue(MaskUseBorders);
  }
  void SetUseBorders(bool AValue) {
    SetValue(MaskUseBorders, AValue);
  }
};

// Item 0 uses nothing, item 1 every bit of 27.
class TdxTableCellPropertiesOptionsCache
    : public TdxPropertiesOptionsCacheT<TdxTableCellPropertiesOptions, 0x7FFFFFF> {
public:
  using TdxPropertiesOptionsCacheT::TdxPropertiesOptionsCacheT;
};

extern template class TdxPropertiesBase<TdxTableCellPropertiesOptions>;

// The kinds of a general-settings change; the ordinals index the
// change-action table. No setter produces HorizontalMerging.
enum class TdxTableCellGeneralSettingsChangeType : uint8_t {
  None,
  HideCellMark,
  NoWrap,
  FitText,
  TextDirection,
  VerticalAlignment,
  ColumnSpan,
  HorizontalMerging,
  VerticalMerging,
  CellConditionalFormatting,
  BackgroundColor,
  ForegroundColor,
  Shading,
  BatchUpdate
};

// Colours and shading only repaint; the vertical alignment keeps the
// primary layout; what changes the grid also forces both rulers.
TdxDocumentModelChangeActions
GetTableCellGeneralSettingsChangeActions(TdxTableCellGeneralSettingsChangeType AChangeType);

// A bare value: span 1, nothing merged, Top, left to right, no colours,
// Clear, and no conditional formatting; the cache's default item applies to
// the whole table.
class TdxTableCellGeneralSettingsInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

#define ZENDREL_CELL_FIELD(TYPE, NAME)                                                             \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#include "engine/tables/TableCellFormattingFields.def"

private:
  bool FHideCellMark = false;
  bool FNoWrap = false;
  bool FFitText = false;
  TdxTextDirection FTextDirection = TdxTextDirection::LeftToRightTopToBottom;
  TdxVerticalAlignment FVerticalAlignment = TdxVerticalAlignment::Top;
  int32_t FColumnSpan = 1;
  TdxMergingState FHorizontalMerging = TdxMergingState::None;
  TdxMergingState FVerticalMerging = TdxMergingState::None;
  TdxRichEditConditionalTableStyleFormattingTypes FCellConditionalFormatting;
  TdxAlphaColor FBackgroundColor = 0;
  TdxAlphaColor FForegroundColor = 0;
  TdxShadingPattern FShading = TdxShadingPattern::Clear;
};

// Item 0: a bare value applying to the whole table.
class TdxTableCellGeneralSettingsInfoCache
    : public TdxUniqueItemsCache<TdxTableCellGeneralSettingsInfo> {
public:
  TdxTableCellGeneralSettingsInfoCache(ConstructKey AKey,
                                       TdxDocumentModelUnitConverter* AUnitConverter,
                                       TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxTableCellGeneralSettingsInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The general settings of a cell's properties; they rely on the update
// their caller holds.
class TdxTableCellGeneralSettings
    : public TdxTableGeneralSettingsBase<TdxTableCellGeneralSettingsInfo> {
public:
  using TdxTableGeneralSettingsBase::TdxTableGeneralSettingsBase;

  // A column span below 1 raises "'%s' is not a valid value for '%s'"
  // before anything changes.
#define ZENDREL_CELL_PROPERTY(TYPE, NAME, CHECK)                                                   \
  TYPE NAME() const {                                                                              \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##NAME(TYPE AValue);
#include "engine/tables/TableCellFormattingFields.def"

  // Every property through its setter, in one properties batch of the owner.
  void CopyFrom(const TdxTableCellGeneralSettings& ASettings);
  // The value alone; the owner's flags stay.
  using TdxTableGeneralSettingsBase::CopyFrom;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxTableCellGeneralSettingsInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
};

// Who records a change of a cell's mask: a cell finds its properties again
// by its place in the text, a style or the document by the object itself.
class IdxCellPropertiesOwner : public virtual IInterface {
public:
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) = 0;
};

// The formatting of one cell. A new holder uses nothing: span 1, no merging,
// whole-table conditional formatting, Top, left to right, no colours,
// Clear, preferred width Nil 0.
class TdxTableCellProperties : public TdxPropertiesBase<TdxTableCellPropertiesOptions>,
                               public IdxCellPropertiesContainer,
                               public IdxCellMarginsContainer {
public:
  using TOptions = TdxTableCellPropertiesOptions;

  // Without an owner the mask changes are recorded on the holder itself.
  TdxTableCellProperties(TdxCustomPieceTable* APieceTable, IdxCellPropertiesOwner* AOwner);
  ~TdxTableCellProperties() override;

  IdxCellPropertiesOwner* Owner() const { return FOwner; }
  TdxPreferredWidth* PreferredWidth() const { return FPreferredWidth.get(); }
  TdxCellMargins* CellMargins() const { return FCellMargins.get(); }
  TdxTableCellBorders* Borders() const { return FBorders.get(); }
  TdxTableCellGeneralSettings* GeneralSettings() const { return FGeneralSettings.get(); }
  // For the owners; the holder never raises it.
  TdxEvent& PropertiesChanged() { return FPropertiesChanged; }

#define ZENDREL_CELL_PROPERTY(TYPE, NAME, CHECK)                                                   \
  TYPE NAME() const {                                                                              \
    return FGeneralSettings->NAME();                                                               \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    FGeneralSettings->Set##NAME(AValue);                                                           \
  }
#include "engine/tables/TableCellFormattingFields.def"

  // The flags; those of the borders are read on Borders.
#define ZENDREL_CELL_BORDER_OPTION(PROPERTY, FLAG, MASK)
#define ZENDREL_CELL_OPTION(PROPERTY, FLAG, MASK)                                                  \
  bool FLAG() const {                                                                              \
    return TdxPropertiesBase::GetUse(MASK);                                                        \
  }
#include "engine/tables/TableCellFormattingFields.def"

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

  // The document's default cell formatting, using nothing, in one history
  // transaction.
  void Reset();
  // Every value and then the mask of AProperties, in one update: by index
  // within one model, by value from another. The result has exactly the
  // source's mask.
  void CopyFrom(const TdxTableCellProperties& AProperties);
  // The values and the mask of a merged value.
  void CopyFrom(const TdxMergedTableCellProperties& AProperties);
  // Takes each value this holder does not set and AProperties does; never
  // the shading, the span or the merging.
  void Merge(const TdxTableCellProperties& AProperties);

protected:
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  TdxUniqueItemsCache<TdxTableCellPropertiesOptions>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  TdxBoolPropertyAccessor GetAccessor(TdxProperties AProperty) const override;

private:
  // Created in this order, freed in the reverse one.
  std::unique_ptr<TdxPreferredWidth> FPreferredWidth;
  IdxCellPropertiesOwner* FOwner;
  std::unique_ptr<TdxCellMargins> FCellMargins;
  std::unique_ptr<TdxTableCellBorders> FBorders;
  std::unique_ptr<TdxTableCellGeneralSettings> FGeneralSettings;
  TdxEvent FPropertiesChanged;
};

} // namespace zendrel
