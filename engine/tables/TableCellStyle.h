// Table cell styles: cell, paragraph and character formatting for single
// cells, inherited along a parent chain; and their collection with "Normal
// Table Cell" and "Table Cell Simple 1".
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/ParagraphStyle.h"
#include "engine/tables/TableCellProperties.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxMergedTableCellProperties;
class TdxTableCellStyle;

// What writers and dialogs see of a cell style.
class IdxTableCellStyle : public virtual IInterface {
public:
  virtual TdxTableCellProperties* TableCellProperties() const = 0;
  virtual TdxCharacterProperties* CharacterProperties() const = 0;
  virtual TdxParagraphProperties* ParagraphProperties() const = 0;
  virtual TdxTableCellStyle* Parent() const = 0;
};

class TdxTableCellStyle : public TdxParagraphPropertiesBasedStyle,
                          public IdxTableCellStyle,
                          public IdxCellPropertiesOwner,
                          public IdxCharacterPropertiesContainer {
public:
  TdxTableCellStyle(TdxCustomDocumentModel* ADocumentModel, TdxTableCellStyle* AParent = nullptr,
                    const String& AStyleName = {});
  ~TdxTableCellStyle() override;

  TdxTableCellStyle* Parent() const override {
    return static_cast<TdxTableCellStyle*>(TdxStyleBase::Parent());
  }
  TdxTableCellProperties* TableCellProperties() const override {
    return FTableCellProperties.get();
  }
  TdxCharacterProperties* CharacterProperties() const override {
    return FCharacterProperties.get();
  }
  TdxParagraphProperties* ParagraphProperties() const override {
    return TdxParagraphPropertiesBasedStyle::ParagraphProperties();
  }

  TdxStyleType StyleType() const override { return TdxStyleType::TableCellStyle; }
  void MergePropertiesWithParent() override;
  // The index of the target's cell style of the same name (nothing is
  // copied then); otherwise a copy is added there.
  int32_t Copy(TdxCustomDocumentModel* ATargetModel) override;
  void CopyProperties(TdxStyleBase* ASource) override;
  std::unique_ptr<TdxTableCellStyle> CopyTo(TdxCustomDocumentModel* ATargetModel);
  void ApplyPropertiesDiff(TdxTableCellStyle* ACopy);

  // The own object when it uses AMask, else the parent's answer, else nil.
  // A deleted style raises "An internal error occurred".
  TdxTableCellProperties* GetTableCellProperties(int32_t AMask) const;
  TdxCharacterProperties* GetCharacterProperties(int32_t AMask) const;
  using TdxParagraphPropertiesBasedStyle::GetParagraphProperties;

  // New merged values the caller owns: own values, then the parent's.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  std::unique_ptr<TdxMergedTableCellProperties> GetMergedTableCellProperties() const;
  // The own character values over the model's defaults (no parent).
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedWithDefaultCharacterProperties() const;
  std::unique_ptr<TdxMergedTableCellProperties> GetMergedWithDefaultTableCellProperties() const;

  TdxCustomPieceTable* PieceTable() const override { return MainPieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  void OnCharacterPropertiesChanged() override;

private:
  void CheckDeleted() const;

  std::unique_ptr<TdxTableCellProperties> FTableCellProperties;
  std::unique_ptr<TdxCharacterProperties> FCharacterProperties;
};

class TdxTableCellStyleCollection : public TdxStyleCollectionBase {
public:
  using TdxStyleCollectionBase::TdxStyleCollectionBase;

  static constexpr const char16_t* DefaultTableCellStyleName = u"Normal Table Cell";
  static constexpr const char16_t* TableCellSimpleStyleName = u"Table Cell Simple 1";

  // "Normal Table Cell" (item 0) and "Table Cell Simple 1" (item 1),
  // without history.
  void AfterConstruction() override;

  TdxTableCellStyle* GetItem(int32_t AIndex) const {
    return static_cast<TdxTableCellStyle*>(TdxStyleCollectionBase::GetItem(AIndex));
  }
  TdxTableCellStyle* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  // Every cell of APieceTable's tables in AStyle moves to style 0, undoably.
  void NotifyPieceTableStyleDeleting(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle);

  std::unique_ptr<TdxTableCellStyle> CreateNormalTableCellStyle();
  // Cell margins of 108 twips left and right, six single borders of 10
  // twips.
  std::unique_ptr<TdxTableCellStyle> CreateTableCellSimpleStyle(TdxTableCellStyle* AParent);

protected:
  std::unique_ptr<TdxStyleBase> CreateDefaultItem() override { return nullptr; }
  void RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle) override;
};

} // namespace zendrel
