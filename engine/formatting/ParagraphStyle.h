// Paragraph styles: paragraph, tab, optional frame and character formatting
// inherited from a parent paragraph style, a next-paragraph style, an
// auto-update flag and a numbering list reference; their collection with
// "Normal" and the heading and table-of-contents styles; and the link that
// keeps a paragraph style and a character style on the same character
// formatting.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/StyleBase.h"

namespace zendrel {

class TdxCharacterStyle;
class TdxFrameProperties;
class TdxMergedFrameProperties;
class TdxTabFormattingInfo;
class TdxTabProperties;

// The common base of paragraph styles and table styles: paragraph, tab and
// frame formatting, owned and inherited along the parent chain.
class TdxParagraphPropertiesBasedStyle : public TdxStyleBase,
                                         public IdxParagraphPropertiesContainer {
public:
  // The model must be an IdxStylesContainer (otherwise the internal error).
  TdxParagraphPropertiesBasedStyle(TdxCustomDocumentModel* ADocumentModel,
                                   TdxParagraphPropertiesBasedStyle* AParent,
                                   const String& AStyleName);
  ~TdxParagraphPropertiesBasedStyle() override;

  TdxParagraphProperties* ParagraphProperties() const { return FParagraphProperties.get(); }
  TdxTabProperties* Tabs() const { return FTabs.get(); }
  // Nil until CreateFrameProperties.
  TdxFrameProperties* FrameProperties() const { return FFrameProperties.get(); }
  // Frees the frame holder held before.
  void SetFrameProperties(std::unique_ptr<TdxFrameProperties> AValue);
  // Creates the frame holder when there is none.
  void CreateFrameProperties();
  TdxParagraphPropertiesBasedStyle* Parent() const {
    return static_cast<TdxParagraphPropertiesBasedStyle*>(TdxStyleBase::Parent());
  }
  IdxStylesContainer* Container() const { return FContainer; }

  TdxDocumentModelChangeActions GetChangeActions() const override;

  // The holder of the nearest style of the chain that uses the option; nil
  // when none does. A deleted style raises "Error: using deleted style".
  virtual TdxParagraphProperties*
  GetParagraphProperties(TdxRichEditUsedParagraphFormattingOption AMask) const;
  // New merged values the caller owns: own values, then the parent chain
  // (nearest first).
  virtual std::unique_ptr<TdxMergedParagraphProperties> GetMergedParagraphProperties() const;
  // Nil when the style has no frame holder; otherwise own frame values over
  // the parent's merged ones. A deleted style raises "Error: using deleted
  // style".
  virtual std::unique_ptr<TdxMergedFrameProperties> GetMergedFrameProperties() const;
  // Then the model's default paragraph properties.
  virtual std::unique_ptr<TdxMergedParagraphProperties>
  GetMergedWithDefaultParagraphProperties() const;

  // ---- IdxParagraphPropertiesContainer ----
  TdxCustomPieceTable* PieceTable() const override { return MainPieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override;
  // Notifies the style as changed, once at the end of its batch.
  void OnParagraphPropertiesChanged() override;

protected:
  void CheckNotDeleted() const;

private:
  IdxStylesContainer* FContainer;
  std::unique_ptr<TdxParagraphProperties> FParagraphProperties;
  std::unique_ptr<TdxTabProperties> FTabs;
  std::unique_ptr<TdxFrameProperties> FFrameProperties;
};

class TdxParagraphStyle : public TdxParagraphPropertiesBasedStyle,
                          public IdxCharacterPropertiesContainer {
public:
  TdxParagraphStyle(TdxCustomDocumentModel* ADocumentModel, TdxParagraphStyle* AParentStyle,
                    const String& AStyleName = {});
  ~TdxParagraphStyle() override;

  TdxCharacterProperties* CharacterProperties() const { return FCharacterProperties.get(); }
  TdxParagraphStyle* Parent() const {
    return static_cast<TdxParagraphStyle*>(TdxStyleBase::Parent());
  }
  bool AutoUpdate() const { return FAutoUpdate; }
  // Undoable; nothing when equal.
  void SetAutoUpdate(bool AValue);
  // Without history.
  void SetAutoUpdateCore(bool AValue) { FAutoUpdate = AValue; }
  TdxParagraphStyle* NextParagraphStyle() const { return FNextParagraphStyle; }
  // Undoable; nothing when equal.
  void SetNextParagraphStyle(TdxParagraphStyle* AValue);
  // Without history.
  void SetNextParagraphStyleCore(TdxParagraphStyle* AValue) { FNextParagraphStyle = AValue; }
  bool HasLinkedStyle() const;
  // The linked character style, or nil.
  TdxCharacterStyle* LinkedStyle() const;

  TdxStyleType StyleType() const override { return TdxStyleType::ParagraphStyle; }
  // Only the paragraph values take the parent's; the character values do
  // not.
  void MergePropertiesWithParent() override;
  // The index of the target's paragraph style of the same name (deleted
  // ones included, re-added first), with nothing copied; otherwise a copy
  // carrying this style's own values exactly is added there, and its next
  // style is copied too.
  int32_t Copy(TdxCustomDocumentModel* ATargetModel) override;
  // Exact copies of the source's character and paragraph values.
  void CopyProperties(TdxStyleBase* ASource) override;

  // A style of ADocumentModel (no parent, no name) filled by CopyTo.
  virtual std::unique_ptr<TdxParagraphStyle> CreateCopy(TdxCustomDocumentModel* ADocumentModel);
  // Into a style of another model: paragraph, frame and character values,
  // AutoUpdate, tabs, name, numbering list and level, parent (copied there
  // first); then paragraph and character values adjusted so that the style
  // looks the same on top of that model's defaults.
  void CopyTo(TdxParagraphStyle* AStyle);

  // New merged values the caller owns: own values, then the parent chain.
  std::unique_ptr<TdxMergedCharacterProperties> GetMergedCharacterProperties() const;
  // Then the model's default character properties.
  virtual std::unique_ptr<TdxMergedCharacterProperties>
  GetMergedWithDefaultCharacterProperties() const;
  // The own tab stops merged over the parent's (a new list the caller owns).
  std::unique_ptr<TdxTabFormattingInfo> GetTabs() const;

  // -1: the parent's list applies; -2: no list even when the parent has
  // one; otherwise the index of a numbering list.
  virtual int32_t GetNumberingListIndex() const;
  int32_t GetListLevelIndex() const;
  int32_t GetOwnNumberingListIndex() const { return FNumberingListIndex; }
  int32_t GetOwnListLevelIndex() const { return FListLevelIndex; }
  // Plain writes, no history.
  virtual void SetNumberingListIndex(int32_t ANumberingListIndex) {
    FNumberingListIndex = ANumberingListIndex;
  }
  virtual void SetNumberingListLevelIndex(int32_t AListLevelIndex) {
    FListLevelIndex = AListLevelIndex;
  }

  // ---- IdxCharacterPropertiesContainer ----
  TdxCustomPieceTable* PieceTable() const override { return MainPieceTable(); }
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() override;
  // Notifies the style as changed and hands the values to the linked
  // character style.
  void OnCharacterPropertiesChanged() override;

private:
  bool FAutoUpdate = false;
  std::unique_ptr<TdxCharacterProperties> FCharacterProperties;
  int32_t FListLevelIndex = 0;
  TdxParagraphStyle* FNextParagraphStyle = nullptr;
  int32_t FNumberingListIndex = -1;
};

class TdxParagraphStyleCollection : public TdxStyleCollectionBase {
public:
  using TdxStyleCollectionBase::TdxStyleCollectionBase;

  TdxParagraphStyle* GetItem(int32_t AIndex) const {
    return static_cast<TdxParagraphStyle*>(TdxStyleCollectionBase::GetItem(AIndex));
  }
  TdxParagraphStyle* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  TdxParagraphStyle* DefaultItem() const { return GetItem(DefaultItemIndex()); }

  // The paragraph style "Heading <level>" and the character style
  // "Heading <level> Char", each created (or re-added when deleted) when
  // needed, and linked when neither is linked; one undo step. Answers the
  // paragraph style's index.
  int32_t GetHeadingParagraphStyle(int32_t ALevel);
  // A new "TOC <level>" style based on the default style, added and
  // formatted for tables of contents; answers its index. A level whose
  // indent does not fit raises the invalid-argument error ("ALevel").
  int32_t CreateTocStyle(int32_t ALevel);
  // The index of "TOC <level>" (letter case ignored), or -1.
  int32_t GetTocStyle(int32_t ALevel) const;

  static constexpr const char16_t* NormalStyleName = u"Normal";

protected:
  // "Normal", without parent.
  std::unique_ptr<TdxStyleBase> CreateDefaultItem() override;
  // The base, then every style whose next style is AStyle gets none.
  void RemoveStyleFromPieceTables(TdxStyleBase* AStyle) override;
  // Paragraphs that carry a paragraph style move to style 0, undoably. The
  // paragraphs of this build carry none, so there is nothing to move yet:
  // the simple paragraph, which adds the style index, joins here.
  void RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable, TdxStyleBase* AStyle) override;

private:
  std::unique_ptr<TdxParagraphStyle> CreateHeadingStyle(int32_t ALevel);
};

// The pairs of linked paragraph and character styles of a model; each style
// has at most one partner. Links stay when a style is deleted.
class TdxStyleLinkManager {
public:
  explicit TdxStyleLinkManager(TdxCustomDocumentModel* ADocumentModel);
  TdxStyleLinkManager(const TdxStyleLinkManager&) = delete;
  TdxStyleLinkManager& operator=(const TdxStyleLinkManager&) = delete;
  ~TdxStyleLinkManager();

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }

  // Nothing when either style is linked already; a deleted style raises
  // "Error: cannot link deleted style". Otherwise, as one undo step, the
  // character style takes the paragraph style's character values and the
  // two are linked.
  void CreateLink(TdxParagraphStyle* AParagraphStyle, TdxCharacterStyle* ACharacterStyle);
  void CreateLinkCore(TdxParagraphStyle* AParagraphStyle, TdxCharacterStyle* ACharacterStyle);
  void DeleteLinkCore(TdxParagraphStyle* AParagraphStyle, TdxCharacterStyle* ACharacterStyle);
  // Without history; an unlinked style raises the invalid-argument error
  // ("CharacterStyle" / "ParagraphStyle").
  void DeleteLink(TdxCharacterStyle* ACharacterStyle);
  void DeleteLink(TdxParagraphStyle* AParagraphStyle);
  TdxParagraphStyle* GetLinkedParagraphStyle(const TdxCharacterStyle* ACharacterStyle) const;
  TdxCharacterStyle* GetLinkedCharacterStyle(const TdxParagraphStyle* AParagraphStyle) const;
  bool HasLinkedParagraphStyle(const TdxCharacterStyle* ACharacterStyle) const {
    return GetLinkedParagraphStyle(ACharacterStyle) != nullptr;
  }
  bool HasLinkedCharacterStyle(const TdxParagraphStyle* AParagraphStyle) const {
    return GetLinkedCharacterStyle(AParagraphStyle) != nullptr;
  }

private:
  TdxCustomDocumentModel* FDocumentModel;
  std::unordered_map<const TdxParagraphStyle*, TdxCharacterStyle*>
      FParagraphStyleToCharacterStyleLinks;
  std::unordered_map<const TdxCharacterStyle*, TdxParagraphStyle*>
      FCharacterStyleToParagraphStyleLinks;
};

class TdxStyleLinkHistoryItemBase : public TdxHistoryItem {
public:
  TdxStyleLinkHistoryItemBase(TdxCustomPieceTable* APieceTable, IdxStylesContainer* AContainer,
                              TdxParagraphStyle* AParagraphStyle,
                              TdxCharacterStyle* ACharacterStyle)
      : TdxHistoryItem(APieceTable), FCharacterStyle(ACharacterStyle), FContainer(AContainer),
        FParagraphStyle(AParagraphStyle) {}

  TdxCharacterStyle* CharacterStyle() const { return FCharacterStyle; }
  IdxStylesContainer* Container() const { return FContainer; }
  TdxParagraphStyle* ParagraphStyle() const { return FParagraphStyle; }

private:
  TdxCharacterStyle* FCharacterStyle;
  IdxStylesContainer* FContainer;
  TdxParagraphStyle* FParagraphStyle;
};

class TdxCreateStyleLinkHistoryItem : public TdxStyleLinkHistoryItemBase {
public:
  using TdxStyleLinkHistoryItemBase::TdxStyleLinkHistoryItemBase;

protected:
  void UndoCore() override;
  void RedoCore() override;
};

} // namespace zendrel
