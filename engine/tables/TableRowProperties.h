// Row formatting: the row's use mask and its cache, the general settings
// (can't split, hide cell mark, header, grid before and after, alignment),
// the row's widths and height, and TdxTableRowProperties, the holder a row,
// a table style and the document defaults keep their row formatting in.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/tables/TableProperties.h"

namespace zendrel {

// The row's use mask (TableRowFormattingFields.def).
class TdxTableRowPropertiesOptions : public TdxPropertiesOptionsT<TdxTableRowPropertiesOptions> {
public:
  using TdxPropertiesOptionsT::TdxPropertiesOptionsT;

#define ZENDREL_ROW_OPTION(PROPERTY, FLAG, MASK)                                                   \
  static constexpr int32_t Mask##FLAG = MASK;                                                      \
  bool FLAG() const {                                                                              \
    return GetValue(MASK);                                                                         \
  }                                                                                                \
  void Set##FLAG(bool AValue) {                                                                    \
    SetValue(MASK, AValue);                                                                        \
  }
#include "engine/tables/TableRowFormattingFields.def"
};

// Item 0 uses nothing, item 1 every bit of 27.
class TdxTableRowPropertiesOptionsCache
    : public TdxPropertiesOptionsCacheT<TdxTableRowPropertiesOptions, 0x7FFFFFF> {
public:
  using TdxPropertiesOptionsCacheT::TdxPropertiesOptionsCacheT;
};

extern template class TdxPropertiesBase<TdxTableRowPropertiesOptions>;

// The kinds of a general-settings change; the ordinals index the
// change-action table. No setter produces Unused.
enum class TdxTableRowGeneralSettingsChangeType : uint8_t {
  None,
  Header,
  HideCellMark,
  CantSplit,
  TableRowAlignment,
  Unused,
  GridAfter,
  GridBefore,
  BatchUpdate
};

// The flags relayout the rows; alignment and the grid also reset the ruler.
TdxDocumentModelChangeActions
GetTableRowGeneralSettingsChangeActions(TdxTableRowGeneralSettingsChangeType AChangeType);

// Every field of a bare value is 0 (so its alignment reads Both); the
// cache's default item is aligned Left.
class TdxTableRowGeneralSettingsInfo : public TdxCloneable {
public:
  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

#define ZENDREL_ROW_FIELD(TYPE, NAME)                                                              \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#include "engine/tables/TableRowFormattingFields.def"

private:
  bool FCantSplit = false;
  bool FHideCellMark = false;
  bool FHeader = false;
  int32_t FGridBefore = 0;
  int32_t FGridAfter = 0;
  TdxRichEditTableRowAlignment FTableRowAlignment = TdxRichEditTableRowAlignment::Both;
};

// Item 0: nothing set, aligned Left.
class TdxTableRowGeneralSettingsInfoCache
    : public TdxUniqueItemsCache<TdxTableRowGeneralSettingsInfo> {
public:
  TdxTableRowGeneralSettingsInfoCache(ConstructKey AKey,
                                      TdxDocumentModelUnitConverter* AUnitConverter,
                                      TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxTableRowGeneralSettingsInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The general settings of a row's properties; they rely on the update their
// caller holds.
class TdxTableRowGeneralSettings
    : public TdxTableGeneralSettingsBase<TdxTableRowGeneralSettingsInfo> {
public:
  using TdxTableGeneralSettingsBase::TdxTableGeneralSettingsBase;

  // A negative grid count raises "'%s' is not a valid value for '%s'"
  // before anything changes.
#define ZENDREL_ROW_SETTING(TYPE, NAME, FLAG, CHECK)                                               \
  TYPE NAME() const {                                                                              \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##NAME(TYPE AValue);
#include "engine/tables/TableRowFormattingFields.def"

  // Every setting through its setter, in one properties batch of the owner.
  void CopyFrom(const TdxTableRowGeneralSettings& ASettings);
  // The value alone; the owner's flags stay.
  using TdxTableGeneralSettingsBase::CopyFrom;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxTableRowGeneralSettingsInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
};

// A row's height; every change relayouts the table and raises the content
// change.
class TdxRowHeight : public TdxHeightUnit {
public:
  using TdxHeightUnit::TdxHeightUnit;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override {
    return GetTableWidthChangeActions();
  }

protected:
  void OnIndexChanging() override;
};

// The widths before the first and after the last cell.
class TdxWidthBefore : public TdxTableWidthUnit<TdxProperties::WidthBefore, false> {
public:
  using TdxTableWidthUnit::TdxTableWidthUnit;
};
class TdxWidthAfter : public TdxTableWidthUnit<TdxProperties::WidthAfter, false> {
public:
  using TdxTableWidthUnit::TdxTableWidthUnit;
};

// The formatting of one row. A new holder uses nothing; height Auto 0,
// widths Nil 0, aligned Left.
class TdxTableRowProperties : public TdxPropertiesBase<TdxTableRowPropertiesOptions> {
public:
  using TOptions = TdxTableRowPropertiesOptions;

  explicit TdxTableRowProperties(TdxCustomPieceTable* APieceTable);
  ~TdxTableRowProperties() override;

  TdxRowHeight* Height() const { return FHeight.get(); }
  TdxWidthBefore* WidthBefore() const { return FWidthBefore.get(); }
  TdxWidthAfter* WidthAfter() const { return FWidthAfter.get(); }
  TdxCellSpacing* CellSpacing() const { return FCellSpacing.get(); }
  TdxTableRowGeneralSettings* GeneralSettings() const { return FGeneralSettings.get(); }

#define ZENDREL_ROW_SETTING(TYPE, NAME, FLAG, CHECK)                                               \
  TYPE NAME() const {                                                                              \
    return FGeneralSettings->NAME();                                                               \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    FGeneralSettings->Set##NAME(AValue);                                                           \
  }
#include "engine/tables/TableRowFormattingFields.def"

#define ZENDREL_ROW_OPTION(PROPERTY, FLAG, MASK)                                                   \
  bool FLAG() const {                                                                              \
    return GetUse(MASK);                                                                           \
  }
#include "engine/tables/TableRowFormattingFields.def"

  // The document's default row formatting, using nothing, in one history
  // transaction.
  void Reset();
  // Every value and then the mask of AProperties: by index within one
  // model, by value from another. The result has exactly the source's mask.
  void CopyFrom(const TdxTableRowProperties& AProperties);
  // Takes each value this holder does not set and AProperties does.
  void Merge(const TdxTableRowProperties& AProperties);

protected:
  TdxUniqueItemsCache<TdxTableRowPropertiesOptions>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  TdxBoolPropertyAccessor GetAccessor(TdxProperties AProperty) const override;

private:
  // Created in this order, freed in the reverse one.
  std::unique_ptr<TdxRowHeight> FHeight;
  std::unique_ptr<TdxWidthBefore> FWidthBefore;
  std::unique_ptr<TdxWidthAfter> FWidthAfter;
  std::unique_ptr<TdxCellSpacing> FCellSpacing;
  std::unique_ptr<TdxTableRowGeneralSettings> FGeneralSettings;
};

} // namespace zendrel
