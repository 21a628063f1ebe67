// The areas of a table style: one formatting set per part of a table (first
// row, last column, odd row bands, the corner cells...), each a style that
// lives inside its table style, and the dictionary of the thirteen areas.
//
// Every property object is made when its style is made. Layout workers and
// the UI thread read styles at the same time; objects created on first read
// would race, objects created up front cannot.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/tables/TableCellProperties.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxMergedParagraphProperties;
class TdxMergedTableCellProperties;
class TdxMergedTableProperties;
class TdxMergedTableRowProperties;
class TdxObtainAffectedRangeEventArgs;
class TdxParagraphProperties;
class TdxTableRowProperties;
class TdxTableStyle;
class TdxTabProperties;

using TdxConditionalTableArea = TdxRichEditConditionalTableStyleFormattingType;
constexpr int32_t ConditionalTableAreaCount = 13;

// The areas that apply to a cell of these types, in the order they are
// asked: the corner, the row, the column, the column band, the row band,
// the whole table.
struct TdxConditionalAreaOrder {
  std::array<TdxConditionalTableArea, 6> Areas;
  int32_t Count = 0;
};
TdxConditionalAreaOrder GetConditionalAreaOrder(TdxConditionalRowType ARowType,
                                                TdxConditionalColumnType AColumnType);

// What writers and dialogs see of a table style and of its areas alike.
class IdxTableStyle : public virtual IInterface {
public:
  virtual TdxTableProperties* TableProperties() const = 0;
  virtual TdxTableRowProperties* TableRowProperties() const = 0;
  virtual TdxTableCellProperties* TableCellProperties() const = 0;
  virtual TdxCharacterProperties* CharacterProperties() const = 0;
  virtual TdxParagraphProperties* ParagraphProperties() const = 0;
  virtual TdxTableStyle* Parent() const = 0;
};

// One area of one table style. The whole-table area shares the owner's
// table, cell, paragraph and character properties; its row properties and
// tabs are its own.
class TdxTableConditionalStyle : public NonCountedObject,
                                 public IdxTableStyle,
                                 public IdxParagraphPropertiesContainer,
                                 public IdxCharacterPropertiesContainer,
                                 public IdxCellPropertiesOwner {
public:
  TdxTableConditionalStyle(TdxTableStyle* AOwner, TdxConditionalTableArea AConditionType);
  TdxTableConditionalStyle(const TdxTableConditionalStyle&) = delete;
  TdxTableConditionalStyle& operator=(const TdxTableConditionalStyle&) = delete;
  ~TdxTableConditionalStyle() override;

  TdxConditionalTableArea ConditionType() const { return FConditionType; }
  TdxTableStyle* Owner() const { return FOwner; }
  TdxCustomDocumentModel* DocumentModel() const;

  TdxTableProperties* TableProperties() const override;
  TdxTableRowProperties* TableRowProperties() const override { return FTableRowProperties.get(); }
  TdxTableCellProperties* TableCellProperties() const override;
  TdxCharacterProperties* CharacterProperties() const override;
  TdxParagraphProperties* ParagraphProperties() const override;
  TdxTabProperties* Tabs() const { return FTabs.get(); }
  // The owner's parent.
  TdxTableStyle* Parent() const override;

  // Table, row and cell values always; paragraph and character values as
  // objects within one model, by value from another.
  void CopyFrom(const TdxTableConditionalStyle& AOther);

  // The own object when it uses AMask, else nil.
  TdxTableCellProperties* GetTableCellProperties(int32_t AMask) const;
  TdxTableProperties* GetTableProperties(int32_t AMask) const;
  TdxTableRowProperties* GetTableRowProperties(int32_t AMask) const;

  // New merged values the caller owns: the own values, then the parent
  // style's merge for the same area (the table values: its whole merge).
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  std::unique_ptr<TdxMergedParagraphProperties> GetMergedParagraphProperties() const;
  std::unique_ptr<TdxMergedTableCellProperties> GetMergedTableCellProperties() const;
  std::unique_ptr<TdxMergedTableRowProperties> GetMergedTableRowProperties() const;
  std::unique_ptr<TdxMergedTableProperties> GetMergedTableProperties() const;
  // The own values over the model's defaults.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedWithDefaultCharacterProperties() const;
  std::unique_ptr<TdxMergedParagraphProperties> GetMergedWithDefaultParagraphProperties() const;

  // ---- Property owners: changes go to the main piece table ----
  TdxCustomPieceTable* PieceTable() const override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override;
  void OnParagraphPropertiesChanged() override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  void OnCharacterPropertiesChanged() override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override;

private:
  bool SharesOwnerProperties() const {
    return FConditionType == TdxConditionalTableArea::WholeTable;
  }

  TdxTableStyle* FOwner;
  TdxConditionalTableArea FConditionType;
  std::unique_ptr<TdxTableProperties> FTableProperties;
  std::unique_ptr<TdxTableRowProperties> FTableRowProperties;
  std::unique_ptr<TdxTableCellProperties> FTableCellProperties;
  std::unique_ptr<TdxParagraphProperties> FParagraphProperties;
  std::unique_ptr<TdxTabProperties> FTabs;
  std::unique_ptr<TdxCharacterProperties> FCharacterProperties;
};

// The thirteen areas of a table style; an area holds a style or none.
class TdxTableConditionalStyleProperties {
public:
  explicit TdxTableConditionalStyleProperties(TdxTableStyle* AOwner);
  TdxTableConditionalStyleProperties(const TdxTableConditionalStyleProperties&) = delete;
  TdxTableConditionalStyleProperties& operator=(const TdxTableConditionalStyleProperties&) = delete;
  ~TdxTableConditionalStyleProperties();

  TdxTableStyle* Owner() const { return FOwner; }
  TdxCustomDocumentModel* DocumentModel() const;

  // Stores AStyle for its area (freeing the one there before), sets an
  // unset band size of a banding area to 1 and resets the conditional
  // caches of the tables of the active piece table.
  void AddStyle(std::unique_ptr<TdxTableConditionalStyle> AStyle);
  bool ContainsStyle(TdxConditionalTableArea AArea) const { return GetItem(AArea) != nullptr; }
  // Nil when the area holds none.
  TdxTableConditionalStyle* GetItem(TdxConditionalTableArea AArea) const {
    return FItems[static_cast<size_t>(AArea)].get();
  }
  // The area's style, added first when there is none.
  TdxTableConditionalStyle* GetStyleSafe(TdxConditionalTableArea AArea);
  bool HasNonNullStyle() const;
  // Each area becomes a copy of AOther's or empty.
  void CopyFrom(const TdxTableConditionalStyleProperties& AOther);
  // The stored styles in area order.
  void ForEachStyle(const std::function<void(TdxTableConditionalStyle*)>& AAction) const;

private:
  TdxTableStyle* FOwner;
  std::array<std::unique_ptr<TdxTableConditionalStyle>, ConditionalTableAreaCount> FItems;
};

} // namespace zendrel
