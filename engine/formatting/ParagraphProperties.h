// Paragraph formatting in the model: the cache item (values + used options)
// and its two caches, the holder that paragraphs, styles, list levels and the
// model's defaults own, merged values, the undo item of a paragraph's holder
// and the change actions of each kind of paragraph change.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/IndexBasedObjectT.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/UniqueItemsCache.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;
class TdxMergedParagraphProperties;
class TdxParagraphFormattingCache;
class TdxParagraphFormattingInfoCache;

// The kinds of paragraph change; each has a fixed set of change actions.
enum class TdxParagraphFormattingChangeType : uint8_t {
  None,
  Alignment,
  LeftIndent,
  RightIndent,
  SpacingBefore,
  SpacingAfter,
  LineSpacingType,
  LineSpacing,
  FirstLineIndentType,
  FirstLineIndent,
  SuppressHyphenation,
  SuppressLineNumbers,
  ContextualSpacing,
  PageBreakBefore,
  BeforeAutoSpacing,
  AfterAutoSpacing,
  KeepWithNext,
  KeepLinesTogether,
  WidowOrphanControl,
  OutlineLevel,
  BackColor,
  Style,
  BatchUpdate,
  NumberingListIndex,
  LeftBorder,
  RightBorder,
  TopBorder,
  BottomBorder
};

// A kind outside the enumeration raises the internal error.
TdxDocumentModelChangeActions
GetParagraphFormattingChangeActions(TdxParagraphFormattingChangeType AChangeType);

// The getters of IdxParagraphProperties, read from the info that ReadInfo
// gives.
class TdxParagraphPropertiesReader : public IdxParagraphProperties {
public:
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  TYPE NAME() const override {                                                                     \
    return ReadInfo()->NAME();                                                                     \
  }
#include "engine/formatting/ParagraphFormattingFields.def"

protected:
  virtual const TdxParagraphFormattingInfo* ReadInfo() const = 0;
};

// ---- Cache item ---------------------------------------------------------------

// The values and used options of one paragraph formatting. Items in the cache
// are never written; a holder edits a clone or its batch's working copy.
class TdxParagraphFormattingBase
    : public TdxIndexBasedObjectB<TdxParagraphFormattingInfo, TdxParagraphFormattingOptions>,
      public TdxParagraphPropertiesReader {
public:
  // The info is copied; without one the item starts from a fresh info.
  TdxParagraphFormattingBase(TdxCustomPieceTable* APieceTable,
                             TdxCustomDocumentModel* ADocumentModel,
                             const TdxParagraphFormattingInfo* AFormattingInfo,
                             const TdxParagraphFormattingOptions& AFormattingOptions);

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  using TdxIndexBasedObjectB::CopyFrom;
  // The options, then a copy of the info.
  void CopyFrom(const TdxParagraphFormattingInfo* AInfo,
                const TdxParagraphFormattingOptions& AOptions);
  // Whether the model allows paragraph formatting (true without a model).
  bool IsFormattingAllowed() const override;

  // Nothing happens when the model does not allow paragraph formatting or
  // the property is used with this value already; otherwise the value is
  // written (negative spacings, first-line indent and line spacing raise and
  // change nothing) and the property is marked used. Writing a type resets
  // its value: FirstLineIndentType sets the indent to 0, LineSpacingType the
  // line spacing; set the type first, then the value.
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  void Set##NAME(TYPE AValue) override;
#include "engine/formatting/ParagraphFormattingFields.def"

  // A multiplier of the single line height: 1, 1.5 and 2 become the types
  // Single, Sesquialteral and Double (keeping the number), anything else
  // Multiple; 0 or less becomes Single. Infinite and NaN values raise the
  // line-spacing error before anything changes.
  void SetMultipleLineSpacing(float ANewLineSpacing);

protected:
  const TdxParagraphFormattingInfo* ReadInfo() const override {
    return Info();
  }

private:
  template <class TGetter, class TSetter, class TValue>
  void WriteProperty(TdxRichEditUsedParagraphFormattingOption AOption, TGetter AGetter,
                     TSetter ASetter, const TValue& AValue);
};

// The two built-in items of the paragraph formatting cache. DefaultInfo is
// the default item of the model's paragraph formatting info cache (not
// owned); the item carries a copy of it like every item. A clone is an
// ordinary TdxParagraphFormattingBase.
class TdxDefaultParagraphFormattingBase : public TdxParagraphFormattingBase {
public:
  TdxDefaultParagraphFormattingBase(TdxCustomPieceTable* APieceTable,
                                    TdxCustomDocumentModel* ADocumentModel,
                                    const TdxParagraphFormattingInfo* AFormattingInfo,
                                    const TdxParagraphFormattingOptions& AFormattingOptions);

  const TdxParagraphFormattingInfo* DefaultInfo() const { return FDefaultInfo; }

private:
  const TdxParagraphFormattingInfo* FDefaultInfo;
};

// ---- Caches -------------------------------------------------------------------

// Paragraph values. Item 0 is the default paragraph of new documents: the
// plain-text one while TdxParagraphFormattingInfo's plain-text switch is set,
// otherwise the rich-text one. Create it with Construct<...>(AUnitConverter).
class TdxParagraphFormattingInfoCache : public TdxUniqueItemsCache<TdxParagraphFormattingInfo> {
public:
  TdxParagraphFormattingInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter);

  // 10 points after, Multiple 1.15, widow/orphan control. A nil converter
  // raises EArgumentNilException.
  static std::unique_ptr<TdxParagraphFormattingInfo>
  CreateRichTextDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter);
  // Widow/orphan control only.
  static std::unique_ptr<TdxParagraphFormattingInfo> CreatePlainTextDefaultItem();

protected:
  std::unique_ptr<TdxParagraphFormattingInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// Paragraph cache items. It starts with two items on the model's main piece
// table that carry the default info: index 0 uses no option (new holders
// start there), index 1 uses every option (the model's default paragraph
// properties). Create it with Construct<...>(ADocumentModel) once the model's
// paragraph formatting info cache exists.
class TdxParagraphFormattingCache : public TdxUniqueItemsCache<TdxParagraphFormattingBase> {
public:
  TdxParagraphFormattingCache(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel);

  const TdxParagraphFormattingInfo* DefaultInfo() const { return DefaultItem()->Info(); }

protected:
  int32_t InitItems(TdxDocumentModelUnitConverter* AUnitConverter) override;
  std::unique_ptr<TdxParagraphFormattingBase>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// ---- Holder -------------------------------------------------------------------

// The paragraph formatting its owner sets itself, as an index into the
// model's paragraph formatting cache. A setter that changes something moves
// the index through one undo item that the owner makes, applies the change
// actions of its kind to the range the owner reports (when it listens) and
// tells the owner afterwards.
class TdxParagraphProperties : public TdxRichEditIndexBasedObject<TdxParagraphFormattingBase>,
                               public TdxParagraphPropertiesReader {
public:
  // The owner outlives the holder; its piece table is the holder's part. A
  // nil owner raises EArgumentNilException ("AOwner").
  explicit TdxParagraphProperties(IdxParagraphPropertiesContainer* AOwner);

  IdxParagraphPropertiesContainer* Owner() const { return FOwner; }

  // Nothing happens when the property is used with this value already;
  // otherwise the edited value follows the rules of the cache item's setters.
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  void Set##NAME(TYPE AValue) override;
#include "engine/formatting/ParagraphFormattingFields.def"

  // Whether the option's bit is set; the types share their value's bit.
  bool UseVal(TdxRichEditUsedParagraphFormattingOption AMask) const {
    return Info()->Options().GetValue(AMask);
  }
#define ZENDREL_PARAGRAPH_FIELD(TYPE, NAME, OPTION, ACTIONS, DIFF)                                 \
  bool Use##NAME() const {                                                                         \
    return UseVal(TdxRichEditUsedParagraphFormattingOption::OPTION);                               \
  }
#include "engine/formatting/ParagraphFormattingFields.def"

  // Changes of the whole value; each is one undo item (none inside a batch,
  // where the working copy changes) with the actions of kind BatchUpdate.
  // Reset: the default info with no option used.
  void Reset();
  // Clears the given use bits; the values stay.
  void ResetUse(TdxUsedParagraphFormattingOptions AMask);
  void ResetAllUse();
  using TdxRichEditIndexBasedObject::CopyFrom;
  void CopyFrom(const TdxMergedParagraphProperties& AParagraphProperties);
  // Keeps what this holder uses and takes the rest from AProperties where
  // that uses it.
  virtual void Merge(const TdxParagraphProperties& AProperties);

  // Holders of one model are equal at the same index; across models their
  // values are compared. False for anything but a paragraph-properties holder.
  bool Equals(const TdxIndexBasedObject* AObj) const;
  int32_t GetHashCode() const {
    return Index();
  }

  // Makes ATarget's effective values match the source's: each of alignment,
  // indents with their type, line spacing with its type, spacings, the
  // hyphenation, line-number, contextual-spacing and page-break flags,
  // outline level and background colour whose merged values differ is
  // written through ATarget's setters. The merged infos are computed by the
  // caller beforehand.
  static void ApplyPropertiesDiff(TdxParagraphProperties& ATarget,
                                  const TdxParagraphFormattingInfo& ATargetMergedInfo,
                                  const TdxParagraphFormattingInfo& ASourceMergedInfo);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  TdxUniqueItemsCache<TdxParagraphFormattingBase>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  void AfterIndexSet() override;
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;
  const TdxParagraphFormattingInfo* ReadInfo() const override {
    return Info()->Info();
  }

private:
  template <class TGetter, class TSetter, class TValue>
  void ChangeProperty(TdxRichEditUsedParagraphFormattingOption AOption, TGetter AGetter,
                      TSetter ASetter, const TValue& AValue,
                      TdxParagraphFormattingChangeType AChangeType);

  IdxParagraphPropertiesContainer* FOwner;
};

// ---- Merged values --------------------------------------------------------------

// The effective paragraph values of several sources: merge from the most
// specific source (the paragraph) to the least specific (the defaults); each
// property keeps the value of the first source that uses it.
class TdxMergedParagraphProperties
    : public TdxMergedProperties<TdxParagraphFormattingInfo, TdxParagraphFormattingOptions> {
public:
  // A copy of AInfo with AOptions.
  using TdxMergedProperties::TdxMergedProperties;
  // Starts from the holder's current value and options.
  explicit TdxMergedParagraphProperties(const TdxParagraphProperties& AProperties);
  TdxMergedParagraphProperties(const TdxMergedParagraphProperties& AProperties);

  void Merge(const TdxParagraphProperties& AProperties);
  void Merge(const TdxMergedParagraphProperties& AProperties);
  // Takes every property this result does not use yet and AOptions does.
  void MergeCore(const TdxParagraphFormattingInfo& AInfo,
                 const TdxParagraphFormattingOptions& AOptions);
};

// A merged result with the indexes it was made from, so that its user can
// tell whether it is still valid. Every index is -1 until set.
class TdxParagraphMergedParagraphPropertiesCachedResult {
public:
  TdxParagraphMergedParagraphPropertiesCachedResult();
  ~TdxParagraphMergedParagraphPropertiesCachedResult();
  TdxParagraphMergedParagraphPropertiesCachedResult(
      const TdxParagraphMergedParagraphPropertiesCachedResult&) = delete;
  TdxParagraphMergedParagraphPropertiesCachedResult&
  operator=(const TdxParagraphMergedParagraphPropertiesCachedResult&) = delete;

  int32_t TableStyleParagraphPropertiesIndex() const { return FTableStyleParagraphPropertiesIndex; }
  void SetTableStyleParagraphPropertiesIndex(int32_t AValue) {
    FTableStyleParagraphPropertiesIndex = AValue;
  }
  int32_t OwnListLevelParagraphPropertiesIndex() const {
    return FOwnListLevelParagraphPropertiesIndex;
  }
  void SetOwnListLevelParagraphPropertiesIndex(int32_t AValue) {
    FOwnListLevelParagraphPropertiesIndex = AValue;
  }
  int32_t ParagraphPropertiesIndex() const { return FParagraphPropertiesIndex; }
  void SetParagraphPropertiesIndex(int32_t AValue) { FParagraphPropertiesIndex = AValue; }
  int32_t ParagraphStyleIndex() const { return FParagraphStyleIndex; }
  void SetParagraphStyleIndex(int32_t AValue) { FParagraphStyleIndex = AValue; }

  // Owned; taking another result frees the one held before.
  TdxMergedParagraphProperties* MergedParagraphProperties() const {
    return FMergedParagraphProperties.get();
  }
  void SetMergedParagraphProperties(std::unique_ptr<TdxMergedParagraphProperties> AValue);

private:
  int32_t FTableStyleParagraphPropertiesIndex = -1;
  int32_t FOwnListLevelParagraphPropertiesIndex = -1;
  int32_t FParagraphPropertiesIndex = -1;
  std::unique_ptr<TdxMergedParagraphProperties> FMergedParagraphProperties;
  int32_t FParagraphStyleIndex = -1;
};

// ---- Undo ---------------------------------------------------------------------

// The undo item of a paragraph's properties: it finds the paragraph by index
// at undo and redo time, so it survives the paragraph objects being
// replaced. An index that no longer names a paragraph with properties raises.
class TdxParagraphParagraphPropertiesChangedHistoryItem : public TdxIndexChangedHistoryItemCore {
public:
  TdxParagraphParagraphPropertiesChangedHistoryItem(TdxCustomPieceTable* APieceTable,
                                                    int32_t AParagraphIndex);

  int32_t ParagraphIndex() const { return FParagraphIndex; }
  TdxIndexBasedObject* GetObject() const override;

private:
  int32_t FParagraphIndex;
};

} // namespace zendrel
