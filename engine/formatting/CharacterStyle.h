// Character styles: character formatting inherited from a parent character
// style, kept in step with a linked paragraph style, and their collection
// with the built-in styles "Default Paragraph Font", "Line Number" and
// "Hyperlink".
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/StyleBase.h"

namespace zendrel {

class TdxParagraphStyle;

class TdxCharacterStyle : public TdxStyleBase, public IdxCharacterPropertiesContainer {
public:
  // The model must be an IdxStylesContainer (otherwise the internal error).
  TdxCharacterStyle(TdxCustomDocumentModel* ADocumentModel, TdxCharacterStyle* AParentStyle,
                    const String& AStyleName = {});
  ~TdxCharacterStyle() override;

  TdxCharacterProperties* CharacterProperties() const { return FCharacterProperties.get(); }
  TdxCharacterStyle* Parent() const {
    return static_cast<TdxCharacterStyle*>(TdxStyleBase::Parent());
  }
  bool HasLinkedStyle() const;
  // The linked paragraph style, or nil.
  TdxParagraphStyle* LinkedStyle() const;

  TdxStyleType StyleType() const override { return TdxStyleType::CharacterStyle; }
  TdxDocumentModelChangeActions GetChangeActions() const override;
  void MergePropertiesWithParent() override;
  // The index of the target's character style of the same name (deleted
  // ones included, re-added first); otherwise a copy is added there.
  int32_t Copy(TdxCustomDocumentModel* ATargetModel) override;
  void CopyProperties(TdxStyleBase* ASource) override;

  // A style of ADocumentModel (no parent, no name) filled by CopyTo.
  virtual std::unique_ptr<TdxCharacterStyle> CreateCopy(TdxCustomDocumentModel* ADocumentModel);
  // Into a style of another model: the character values, the name, the
  // parent (copied there first), then the values adjusted so that the
  // style looks the same on top of that model's defaults.
  void CopyTo(TdxCharacterStyle* AStyle);

  // New merged values the caller owns: own values, then the parent chain.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  // Then the model's default character properties.
  virtual std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedWithDefaultCharacterProperties() const;

  // ---- IdxCharacterPropertiesContainer ----
  TdxCustomPieceTable* PieceTable() const override { return MainPieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  // Notifies the style as changed and hands the values to the linked
  // paragraph style.
  void OnCharacterPropertiesChanged() override;

private:
  IdxStylesContainer* FContainer;
  std::unique_ptr<TdxCharacterProperties> FCharacterProperties;
};

// ---- Shared by the styles that carry character values ----

// AStyle's own character values, then each parent's (TStyle has
// CharacterProperties() and a typed Parent()).
template <class TStyle>
std::unique_ptr<TdxMergedCharacterProperties>
MergeStyleChainCharacterProperties(const TStyle& AStyle) {
  auto result = std::make_unique<TdxMergedCharacterProperties>(*AStyle.CharacterProperties());
  for (const TStyle* style = AStyle.Parent(); style; style = style->Parent())
    result->Merge(*style->CharacterProperties());
  return result;
}

// AMerged completed from the model's default character properties.
std::unique_ptr<TdxMergedCharacterProperties>
MergeDefaultCharacterProperties(std::unique_ptr<TdxMergedCharacterProperties> AMerged,
                                const IdxStylesContainer& AContainer);

// The owner call-back of a style's character properties: in one style batch
// the style is notified as changed and its linked partner (ALinked, may be
// nil) takes the values. The partner copies back only when the values
// differ, which ends the exchange.
void StyleCharacterPropertiesChanged(TdxStyleBase& AStyle, const TdxCharacterProperties& AOwn,
                                     TdxCharacterProperties* ALinked);

class TdxCharacterStyleCollection : public TdxStyleCollectionBase {
public:
  using TdxStyleCollectionBase::TdxStyleCollectionBase;

  // The default style (item 0), then "Line Number" (item 1) and
  // "Hyperlink" (item 2), without history.
  void AfterConstruction() override;

  TdxCharacterStyle* GetItem(int32_t AIndex) const {
    return static_cast<TdxCharacterStyle*>(TdxStyleCollectionBase::GetItem(AIndex));
  }
  TdxCharacterStyle* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  TdxCharacterStyle* DefaultItem() const { return GetItem(DefaultItemIndex()); }

  static constexpr const char16_t* DefaultParagraphFontName = u"Default Paragraph Font";
  static constexpr const char16_t* LineNumberStyleName = u"Line Number";
  static constexpr const char16_t* HyperlinkStyleName = u"Hyperlink";

protected:
  // "Default Paragraph Font", semihidden.
  std::unique_ptr<TdxStyleBase> CreateDefaultItem() override;
  // Blue and single underlined.
  virtual std::unique_ptr<TdxCharacterStyle> CreateHyperlinkStyle();
  // Semihidden, based on the default style.
  virtual std::unique_ptr<TdxCharacterStyle> CreateLineNumberStyle();
  // Every formatted run that uses AStyle moves to style 0, undoably.
  void RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle) override;
};

} // namespace zendrel
