// Table styles: table, row, cell, paragraph and character formatting for
// whole tables, with a formatting set per table area (the conditional
// styles), inherited along a parent chain; and their collection with
// "Normal Table" and "Table Simple 1".
//
// Every property object and the area dictionary exist from construction, so
// that concurrent readers (layout workers, the UI thread) never create them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/formatting/ParagraphStyle.h"
#include "engine/tables/TableConditionalStyle.h"

namespace zendrel {

class TdxCustomPieceTable;

using TdxConditionalStylePredicate = std::function<bool(const TdxTableConditionalStyle&)>;

class TdxTableStyle : public TdxParagraphPropertiesBasedStyle,
                      public IdxTableStyle,
                      public IdxCellPropertiesOwner,
                      public IdxCharacterPropertiesContainer {
public:
  TdxTableStyle(TdxCustomDocumentModel* ADocumentModel, TdxTableStyle* AParent = nullptr,
                const String& AStyleName = {});
  ~TdxTableStyle() override;

  TdxTableStyle* Parent() const override {
    return static_cast<TdxTableStyle*>(TdxStyleBase::Parent());
  }
  TdxTableProperties* TableProperties() const override { return FTableProperties.get(); }
  TdxTableRowProperties* TableRowProperties() const override { return FTableRowProperties.get(); }
  TdxTableCellProperties* TableCellProperties() const override {
    return FTableCellProperties.get();
  }
  TdxCharacterProperties* CharacterProperties() const override {
    return FCharacterProperties.get();
  }
  TdxParagraphProperties* ParagraphProperties() const override {
    return TdxParagraphPropertiesBasedStyle::ParagraphProperties();
  }
  TdxTableConditionalStyleProperties* ConditionalStyleProperties() const {
    return FConditionalStyleProperties.get();
  }
  // These look at this style only, not at its parents.
  bool HasConditionalStyleProperties() const;
  bool HasRowBandingStyleProperties() const;
  bool HasColumnBandingStyleProperties() const;

  TdxStyleType StyleType() const override { return TdxStyleType::TableStyle; }
  void MergePropertiesWithParent() override;
  // The index of the target's table style of the same name (nothing is
  // copied then); otherwise a copy is added there.
  int32_t Copy(TdxCustomDocumentModel* ATargetModel) override;
  // Then the conditional caches of every table of the model are reset.
  void CopyProperties(TdxStyleBase* ASource) override;
  // A new style of ATargetModel that resolves to this style's values there.
  std::unique_ptr<TdxTableStyle> CopyTo(TdxCustomDocumentModel* ATargetModel);
  // Adjusts ACopy's paragraph and character values so that they resolve
  // over ACopy's chain and model to what this style resolves to.
  void ApplyPropertiesDiff(TdxTableStyle* ACopy);

  // ---- Lookups: the object that decides a masked property at a place of
  // a table, or nil. A deleted style raises "An internal error occurred" ----
  TdxTableProperties* GetTableProperties(int32_t AMask, TdxConditionalRowType ARowType,
                                         TdxConditionalColumnType AColumnType, bool AIsBorderCell,
                                         bool& AInsideBorder) const;
  TdxTableProperties* GetTableProperties(int32_t AMask, TdxConditionalRowType ARowType,
                                         TdxConditionalColumnType AColumnType) const;
  TdxTableCellProperties* GetTableCellProperties(int32_t AMask, TdxConditionalRowType ARowType,
                                                 TdxConditionalColumnType AColumnType) const;
  TdxTableRowProperties* GetTableRowProperties(int32_t AMask, TdxConditionalRowType ARowType) const;
  // AMask: the ordinal of a TdxRichEditUsedCharacterFormattingOption.
  TdxCharacterProperties* GetCharacterProperties(int32_t AMask, TdxConditionalRowType ARowType,
                                                 TdxConditionalColumnType AColumnType) const;
  using TdxParagraphPropertiesBasedStyle::GetParagraphProperties;
  TdxParagraphProperties* GetParagraphProperties(TdxRichEditUsedParagraphFormattingOption AMask,
                                                 TdxConditionalRowType ARowType,
                                                 TdxConditionalColumnType AColumnType) const;

  // The first area of the place, in area order, whose style APredicate
  // accepts anywhere up the chain.
  TdxTableConditionalStyle*
  GetConditionalPropertiesSource(TdxConditionalRowType ARowType,
                                 TdxConditionalColumnType AColumnType,
                                 const TdxConditionalStylePredicate& APredicate) const;
  // For table properties, whose borders depend on the cell's place:
  // AInsideBorder tells whether the answer's inside borders apply.
  TdxTableConditionalStyle* GetConditionalPropertiesSource(TdxConditionalRowType ARowType,
                                                           TdxConditionalColumnType AColumnType,
                                                           int32_t AMask, bool AIsBorderCell,
                                                           bool& AInsideBorder) const;
  // The area's style of this style, else of the nearest parent, that
  // APredicate accepts; nil when none does.
  TdxTableConditionalStyle*
  TryGetConditionalStyle(TdxConditionalTableArea AArea,
                         const TdxConditionalStylePredicate& APredicate) const;
  // The same for an area style whose table properties use AMask.
  TdxTableConditionalStyle* TryGetConditionalStyle(TdxConditionalTableArea AArea,
                                                   int32_t AMask) const;
  // Merges the character values of this style's areas of the place.
  void MergeConditionalProperties(TdxMergedCharacterProperties& AMerged,
                                  TdxConditionalRowType ARowType,
                                  TdxConditionalColumnType AColumnType) const;
  // This style's areas that hold a style and apply to the place.
  TdxRichEditConditionalTableStyleFormattingTypes
  GetConditionalPropertiesMask(TdxConditionalRowType ARowType,
                               TdxConditionalColumnType AColumnType) const;
  // Whether an area gives the first or last row (column) its own look;
  // other types ask the parent.
  bool HasRowStyle(TdxConditionalRowType ARowType) const;
  bool HasColumnStyle(TdxConditionalColumnType AColumnType) const;

  // ---- Merges: new values the caller owns; the first level merged wins ----
  std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedCharacterProperties(TdxConditionalRowType ARowType,
                               TdxConditionalColumnType AColumnType) const;
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedCharacterProperties(TdxConditionalTableArea AArea) const;
  std::unique_ptr<TdxMergedParagraphProperties>
  GetMergedParagraphProperties(TdxConditionalRowType ARowType,
                               TdxConditionalColumnType AColumnType) const;
  std::unique_ptr<TdxMergedParagraphProperties> GetMergedParagraphProperties() const override;
  std::unique_ptr<TdxMergedParagraphProperties>
  GetMergedParagraphProperties(TdxConditionalTableArea AArea) const;
  std::unique_ptr<TdxMergedTableCellProperties>
  GetMergedTableCellProperties(TdxConditionalRowType ARowType,
                               TdxConditionalColumnType AColumnType) const;
  std::unique_ptr<TdxMergedTableCellProperties> GetMergedTableCellProperties() const;
  std::unique_ptr<TdxMergedTableCellProperties>
  GetMergedTableCellProperties(TdxConditionalTableArea AArea) const;
  std::unique_ptr<TdxMergedTableRowProperties>
  GetMergedTableRowProperties(TdxConditionalRowType ARowType) const;
  std::unique_ptr<TdxMergedTableRowProperties> GetMergedTableRowProperties() const;
  std::unique_ptr<TdxMergedTableRowProperties>
  GetMergedTableRowProperties(TdxConditionalTableArea AArea) const;
  std::unique_ptr<TdxMergedTableProperties> GetMergedTableProperties() const;
  std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedWithDefaultCharacterProperties(TdxConditionalRowType ARowType,
                                          TdxConditionalColumnType AColumnType) const;
  std::unique_ptr<TdxMergedTableCellProperties> GetMergedWithDefaultTableCellProperties() const;
  std::unique_ptr<TdxMergedTableProperties> GetMergedWithDefaultTableProperties() const;
  std::unique_ptr<TdxMergedTableRowProperties> GetMergedWithDefaultTableRowProperties() const;

  // ---- Property owners ----
  TdxCustomPieceTable* PieceTable() const override { return MainPieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  void OnCharacterPropertiesChanged() override;

private:
  void CheckDeleted() const;

  std::unique_ptr<TdxTableProperties> FTableProperties;
  std::unique_ptr<TdxTableRowProperties> FTableRowProperties;
  std::unique_ptr<TdxTableCellProperties> FTableCellProperties;
  std::unique_ptr<TdxCharacterProperties> FCharacterProperties;
  std::unique_ptr<TdxTableConditionalStyleProperties> FConditionalStyleProperties;
};

class TdxTableStyleCollection : public TdxStyleCollectionBase {
public:
  using TdxStyleCollectionBase::TdxStyleCollectionBase;

  static constexpr const char16_t* DefaultTableStyleName = u"Normal Table";
  static constexpr const char16_t* TableSimpleStyleName = u"Table Simple 1";

  // "Normal Table" (item 0) and "Table Simple 1" (item 1), without history.
  void AfterConstruction() override;

  TdxTableStyle* GetItem(int32_t AIndex) const {
    return static_cast<TdxTableStyle*>(TdxStyleCollectionBase::GetItem(AIndex));
  }
  TdxTableStyle* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  // The index of "Table Simple 1"; -1 when it is missing or deleted.
  int32_t GetTableSimpleStyle() const;
  // Every table of APieceTable in AStyle moves to style 0, undoably.
  void NotifyPieceTableStyleDeleting(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle);

  // Cell margins of 108 twips left and right.
  std::unique_ptr<TdxTableStyle> CreateNormalTableStyle();
  // Margins as "Normal Table" and six single borders of 10 twips.
  std::unique_ptr<TdxTableStyle> CreateTableSimpleStyle(TdxTableStyle* AParent);

protected:
  // None: the two defaults come from AfterConstruction.
  std::unique_ptr<TdxStyleBase> CreateDefaultItem() override { return nullptr; }
  void RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle) override;
};

} // namespace zendrel
