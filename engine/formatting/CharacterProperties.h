// The character properties of a run, a style, a list level or the document
// defaults: a holder of an index into the model's character formatting cache
// whose setters are undoable and report what a change invalidates; and the
// resolved (merged) character formatting.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/IndexBasedObject.h"

namespace zendrel {

class TdxTableCell;

// What a change of one character property invalidates; each kind has its
// change actions (GetCharacterFormattingChangeActions).
enum class TdxCharacterFormattingChangeType : uint8_t {
  None,
  FontName,
  DoubleFontSize,
  FontBold,
  FontItalic,
  FontUnderlineType,
  FontStrikeoutType,
  AllCaps,
  ForeColor,
  BackColor,
  UnderlineColor,
  StrikeoutColor,
  UnderlineWordsOnly,
  StrikeoutWordsOnly,
  Script,
  CharacterStyle,
  Hidden,
  NoProof,
  BatchUpdate
};

TdxDocumentModelChangeActions
GetCharacterFormattingChangeActions(TdxCharacterFormattingChangeType AChangeType);

// The owner of a TdxCharacterProperties.
class IdxCharacterPropertiesContainer : public virtual IInterface {
public:
  // The document part the holder belongs to.
  virtual TdxCustomPieceTable* PieceTable() const = 0;
  // The undo item of an index change; it must find the holder again at undo
  // time.
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCharacterPropertiesChangedHistoryItem() = 0;
  // After every index change, also on undo and redo.
  virtual void OnCharacterPropertiesChanged() = 0;
  // The owner as the listener of the ranges its holder's changes affect, or
  // null. Asked on every change: an owner that is a listener answers without
  // the cross-cast.
  virtual IdxObtainAffectedRangeListener* AffectedRangeListener() {
    return dynamic_cast<IdxObtainAffectedRangeListener*>(this);
  }
};

class TdxMergedCharacterProperties;

class TdxCharacterProperties : public TdxRichEditIndexBasedObject<TdxCharacterFormattingBase>,
                               public TdxCharacterPropertiesReader<TdxCharacterProperties> {
public:
  using TOption = TdxRichEditUsedCharacterFormattingOption;

  // At index 0 (nothing used); a nil owner raises EArgumentNilException.
  explicit TdxCharacterProperties(IdxCharacterPropertiesContainer* AOwner);

  IdxCharacterPropertiesContainer* Owner() const { return FOwner; }

  // The value the getters read (inside a batch the working copy's).
  const TdxCharacterFormattingInfo* CharacterInfo() const { return Info()->Info(); }

  // Undoable; each applies its property's change actions.
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  void Set##NAME(PARAM AValue) override;
#include "engine/formatting/CharacterFormattingFields.def"

  // Whether the property's option is set.
#define ZENDREL_CHARACTER_FIELD(TYPE, PARAM, NAME, OPTION, ACTIONS)                                \
  bool Use##NAME() const {                                                                         \
    return IsUsed(TOption::OPTION);                                                                \
  }
#include "engine/formatting/CharacterFormattingFields.def"

  // Option number AMask is used; numbers outside 0..15 answer false.
  bool UseVal(int32_t AMask) const;

  using TdxUndoableIndexBasedObject::CopyFrom;
  // Takes the merged value and options (undoable, no fake-assign notice).
  void CopyFrom(const TdxMergedCharacterProperties& AProperties);
  // The properties this holder uses win; AProperties fills the rest.
  void Merge(const TdxCharacterProperties& AProperties);
  // The default value with nothing used (cache item 0).
  void Reset();
  // Keep the values, drop the use bits.
  void ResetAllUse();
  void ResetUse(TOption AResetOption);
  void ResetUse(TdxUsedCharacterFormattingOptions AResetOptions);

  // Sets on ATarget every property whose value differs between the two
  // merged values to the source's value, each through its undoable setter:
  // a style copied into another document then looks the same on top of
  // that document's defaults.
  static void ApplyPropertiesDiff(TdxCharacterProperties& ATarget,
                                  const TdxCharacterFormattingInfo& ATargetMergedInfo,
                                  const TdxCharacterFormattingInfo& ASourceMergedInfo);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxCharacterFormattingBase>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  void AfterIndexSet() override;
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;

private:
  bool IsUsed(TOption AOption) const {
    return Info()->Options().GetValue(AOption);
  }
  template <class TValue>
  void SetCharacterValue(void (TdxCharacterFormattingBase::*ASetter)(TValue), TValue AValue,
                         TdxCharacterFormattingChangeType AChangeType);

  IdxCharacterPropertiesContainer* FOwner;
};

// Resolved character formatting: merge the most specific source first (the
// run), then its style chain, its paragraph's and the document defaults.
class TdxMergedCharacterProperties
    : public TdxMergedProperties<TdxCharacterFormattingInfo, TdxCharacterFormattingOptions> {
public:
  // A fresh value with nothing used, or a copy of AInfo with AOptions.
  using TdxMergedProperties::TdxMergedProperties;
  // Starts from the holder's current value (inside a batch its working
  // copy) and options.
  explicit TdxMergedCharacterProperties(const TdxCharacterProperties& AProperties);
  explicit TdxMergedCharacterProperties(const TdxMergedCharacterProperties& AProperties);

  void Merge(const TdxCharacterProperties& AProperties);
  void Merge(const TdxMergedCharacterProperties& AProperties);

private:
  void Merge(const TdxCharacterFormattingInfo& AInfo,
             const TdxCharacterFormattingOptions& AOptions);
};

// A merge result a caller keeps while it resolves many runs of a paragraph
// in turn; reused while the keys stay those of the runs it is asked for.
class TdxParagraphMergedCharacterPropertiesCachedResult {
public:
  TdxParagraphMergedCharacterPropertiesCachedResult();
  TdxParagraphMergedCharacterPropertiesCachedResult(
      const TdxParagraphMergedCharacterPropertiesCachedResult&) = delete;
  TdxParagraphMergedCharacterPropertiesCachedResult&
  operator=(const TdxParagraphMergedCharacterPropertiesCachedResult&) = delete;
  virtual ~TdxParagraphMergedCharacterPropertiesCachedResult();

  int32_t ParagraphStyleIndex() const { return FParagraphStyleIndex; }
  void SetParagraphStyleIndex(int32_t AValue) { FParagraphStyleIndex = AValue; }
  TdxTableCell* TableCell() const { return FTableCell; }
  void SetTableCell(TdxTableCell* AValue) { FTableCell = AValue; }
  TdxMergedCharacterProperties* MergedCharacterProperties() const {
    return FMergedCharacterProperties.get();
  }
  // Frees the previous result.
  void SetMergedCharacterProperties(std::unique_ptr<TdxMergedCharacterProperties> AValue);

private:
  int32_t FParagraphStyleIndex = -1;
  TdxTableCell* FTableCell = nullptr;
  std::unique_ptr<TdxMergedCharacterProperties> FMergedCharacterProperties;
};

class TdxRunMergedCharacterPropertiesCachedResult
    : public TdxParagraphMergedCharacterPropertiesCachedResult {
public:
  int32_t CharacterStyleIndex() const { return FCharacterStyleIndex; }
  void SetCharacterStyleIndex(int32_t AValue) { FCharacterStyleIndex = AValue; }
  int32_t CharacterPropertiesIndex() const { return FCharacterPropertiesIndex; }
  void SetCharacterPropertiesIndex(int32_t AValue) { FCharacterPropertiesIndex = AValue; }

private:
  int32_t FCharacterStyleIndex = -1;
  int32_t FCharacterPropertiesIndex = -1;
};

} // namespace zendrel
