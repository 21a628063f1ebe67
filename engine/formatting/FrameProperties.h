// Paragraph frame formatting in the model: the cache items (values with the
// record of which of them are set), the caches of values and items, the
// undoable holder of a paragraph's or style's frame values, and the merged
// values the layout asks whether a paragraph is in a frame and whether the
// next one shares it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/IndexBasedObjectT.h"
#include "engine/formatting/ParagraphPropertiesContainer.h"
#include "engine/formatting/UniqueItemsCache.h"

namespace zendrel {

class TdxMergedFrameProperties;

// The kinds of frame change; the ordinals index the change-action table.
enum class TdxParagraphFrameFormattingChangeType : uint8_t {
  None,
  HorizontalPosition,
  VerticalPosition,
  HorizontalPadding,
  VerticalPadding,
  HorizontalRule,
  TextWrapType,
  X,
  Y,
  Width,
  Height,
  HorizontalPositionAlignment,
  VerticalPositionAlignment,
  HorizontalPositionType,
  VerticalPositionType,
  DropCap,
  DropCapVerticalHeightInLines,
  LockFrameAnchorToParagraph,
  BatchUpdate
};

// None gives no action; every other kind redraws and resets the layout, the
// selection and the ruler.
TdxDocumentModelChangeActions
GetParagraphFrameFormattingChangeActions(TdxParagraphFrameFormattingChangeType AChangeType);

// Where a frame is placed; what the layout reads to position its box.
class IdxParagraphFrameLocation : public virtual IInterface {
public:
  virtual int32_t X() const = 0;
  virtual int32_t Y() const = 0;
  virtual TdxParagraphFrameHorizontalPositionAlignment HorizontalPositionAlignment() const = 0;
  virtual TdxParagraphFrameVerticalPositionAlignment VerticalPositionAlignment() const = 0;
  virtual TdxParagraphFrameHorizontalPositionType HorizontalPositionType() const = 0;
  virtual TdxParagraphFrameVerticalPositionType VerticalPositionType() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
};

// The frame values read from the values of TOwner (its FrameValues()):
// the getters the cache item, the holder and the merged values share.
template <class TOwner>
class TdxParagraphFrameValues : public IdxParagraphFrameLocation {
public:
  // Some of them implement IdxParagraphFrameLocation.
#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION)                                                    \
  TYPE NAME() const {                                                                              \
    return Values()->NAME();                                                                       \
  }
#include "engine/formatting/FrameFormattingFields.def"

private:
  const TdxParagraphFrameFormattingInfo* Values() const {
    return static_cast<const TOwner*>(this)->FrameValues();
  }
};

// A cache item: frame values with their used options. A setter stores the
// value and marks it used, unless it is already used with that value or the
// model does not allow paragraph formatting.
class TdxParagraphFrameFormattingBase
    : public TdxIndexBasedObjectB<TdxParagraphFrameFormattingInfo,
                                  TdxParagraphFrameFormattingOptions>,
      public TdxParagraphFrameValues<TdxParagraphFrameFormattingBase> {
public:
  using TInfo = TdxParagraphFrameFormattingInfo;
  using TOptions = TdxParagraphFrameFormattingOptions;

  // The info is copied.
  TdxParagraphFrameFormattingBase(TdxCustomPieceTable* APieceTable,
                                  TdxCustomDocumentModel* ADocumentModel,
                                  const TInfo* AFormattingInfo, const TOptions& AFormattingOptions);
  ~TdxParagraphFrameFormattingBase() override;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  using TdxIndexBasedObjectB::CopyFrom;
  // The info's values and the options.
  void CopyFrom(const TInfo* AInfo, const TOptions& AOptions) { ReplaceInfo(AInfo, AOptions); }
  // Whether the model allows paragraph formatting (true without a model).
  bool IsFormattingAllowed() const override;

  // The whole use mask.
  TOptions UseValue() const { return Options(); }

#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION) void Set##NAME(TYPE AValue);
#include "engine/formatting/FrameFormattingFields.def"

  // The edit steps: write the value into AInfo and mark the property used
  // in this item's options.
#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION) void Set##NAME##Core(TInfo* AInfo, TYPE AValue);
#include "engine/formatting/FrameFormattingFields.def"

private:
  friend class TdxParagraphFrameValues<TdxParagraphFrameFormattingBase>;
  const TInfo* FrameValues() const {
    return Info();
  }
  template <class TField, class V>
  void SetFieldValue(const TField& AField, V AValue);
  template <class TField, class V>
  void SetFieldCore(TInfo* AInfo, const TField& AField, V AValue);
};

// Every distinct frame value of a model. Item 0 is a fresh value (Column and
// Margin references, everything else zero), item 1 the values readers start
// a frame from (CreateDefaultInfo). Create it with
// Construct<TdxParagraphFrameFormattingInfoCache>(AUnitConverter, ADocumentModel).
class TdxParagraphFrameFormattingInfoCache
    : public TdxUniqueItemsCache<TdxParagraphFrameFormattingInfo> {
public:
  TdxParagraphFrameFormattingInfoCache(ConstructKey AKey,
                                       TdxDocumentModelUnitConverter* AUnitConverter,
                                       TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

  // Left and Inline alignments, Column and Margin references, Auto rule and
  // wrapping, the rest zero; the caller owns it.
  static std::unique_ptr<TdxParagraphFrameFormattingInfo> CreateDefaultInfo();

protected:
  int32_t InitItems(TdxDocumentModelUnitConverter* AUnitConverter) override;
  std::unique_ptr<TdxParagraphFrameFormattingInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// Every distinct frame item of a model. The first three items hold the
// default frame values on the main piece table: item 0 with no option used,
// items 1 and 2 with every option used. Interning an item equal to them
// gives 2, the newest. Create it with
// Construct<TdxParagraphFrameFormattingCache>(ADocumentModel); a nil model
// raises EArgumentNilException ("ADocumentModel").
class TdxParagraphFrameFormattingCache
    : public TdxUniqueItemsCache<TdxParagraphFrameFormattingBase> {
public:
  TdxParagraphFrameFormattingCache(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel);
  ~TdxParagraphFrameFormattingCache() override;

  // A fresh value, from which readers build empty frame values.
  const TdxParagraphFrameFormattingInfo* EmptyParagraphFrameFormattingInfo() const {
    return FEmptyParagraphFrameFormattingInfo.get();
  }
  // The default frame values (CreateDefaultInfo).
  const TdxParagraphFrameFormattingInfo* DefaultParagraphFrameFormattingInfo() const {
    return FDefaultParagraphFrameFormattingInfo.get();
  }

protected:
  int32_t InitItems(TdxDocumentModelUnitConverter* AUnitConverter) override;
  std::unique_ptr<TdxParagraphFrameFormattingBase>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;

private:
  std::unique_ptr<TdxParagraphFrameFormattingInfo> FEmptyParagraphFrameFormattingInfo;
  std::unique_ptr<TdxParagraphFrameFormattingInfo> FDefaultParagraphFrameFormattingInfo;
};

// A paragraph's or paragraph style's own frame values. A new holder is at
// index 0 (default values, nothing used). Its changes are recorded in the
// model's main piece table and the owner is told after every index change.
class TdxFrameProperties : public TdxRichEditIndexBasedObject<TdxParagraphFrameFormattingBase>,
                           public TdxParagraphFrameValues<TdxFrameProperties> {
public:
  using TMask = TdxParagraphFrameFormattingOptions::TMask;
  using TMasks = TdxParagraphFrameFormattingOptions::TMasks;

  // The holder works on the owner's piece table; a nil owner (or one
  // without a piece table) raises EArgumentNilException
  // ("DocumentModelPart").
  explicit TdxFrameProperties(IdxParagraphPropertiesContainer* AOwner);
  ~TdxFrameProperties() override;

  IdxParagraphPropertiesContainer* Owner() const { return FOwner.Get(); }

  // A setter changes the value when it differs or is not used yet.
#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION) void Set##NAME(TYPE AValue);
#include "engine/formatting/FrameFormattingFields.def"

#define ZENDREL_FRAME_FIELD(TYPE, NAME, OPTION)                                                    \
  bool Use##NAME() const {                                                                         \
    return UseVal(TMask::OPTION);                                                                  \
  }
#include "engine/formatting/FrameFormattingFields.def"

  // Whole-value changes, each one undo step with the batch actions.
  // The values and options of item 0: defaults, nothing used.
  void Reset();
  // Clears the given use bits; ResetAllUse clears all.
  void ResetUse(TMasks AMask);
  void ResetAllUse();
  // Moves to item 2: default values, every option used.
  void MakeDefault();
  // A merged result's values and options.
  void CopyFrom(const TdxMergedFrameProperties& AFrameProperties);
  using TdxRichEditIndexBasedObject::CopyFrom;
  // Takes each property this holder does not use from AProperties.
  void Merge(const TdxFrameProperties& AProperties);
  // Whether paragraphs with these values and with AProperties' share a frame.
  bool CanMerge(const TdxFrameProperties& AProperties) const;
  // A frame holder with the same index (of another model: an equal value).
  bool Equals(const TdxIndexBasedObject* AObj) const;
  int32_t GetHashCode() const {
    return Index();
  }

  // For each property whose merged value differs between source and target,
  // the target's setter with the source's value.
  static void ApplyPropertiesDiff(TdxFrameProperties& ATarget,
                                  const TdxParagraphFrameFormattingInfo& ATargetMergedInfo,
                                  const TdxParagraphFrameFormattingInfo& ASourceMergedInfo);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  TdxUniqueItemsCache<TdxParagraphFrameFormattingBase>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  void AfterIndexSet() override;
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;

private:
  friend class TdxParagraphFrameValues<TdxFrameProperties>;
  const TdxParagraphFrameFormattingInfo* FrameValues() const {
    return Info()->Info();
  }
  bool UseVal(TMask AMask) const {
    return Info()->Options().GetValue(AMask);
  }
  template <class TField, class V>
  void SetFrameValue(const TField& AField, V AValue);

  IntfPtr<IdxParagraphPropertiesContainer> FOwner;
};

// The effective frame values of a paragraph: merge the most specific source
// first.
class TdxMergedFrameProperties : public TdxMergedProperties<TdxParagraphFrameFormattingInfo,
                                                            TdxParagraphFrameFormattingOptions>,
                                 public TdxParagraphFrameValues<TdxMergedFrameProperties> {
public:
  explicit TdxMergedFrameProperties(const TdxFrameProperties& AInitialProperties);
  explicit TdxMergedFrameProperties(const TdxMergedFrameProperties& AInitial);
  ~TdxMergedFrameProperties() override;

  void Merge(const TdxFrameProperties& AProperties);
  void Merge(const TdxMergedFrameProperties& AProperties);

  bool CanMerge(const TdxMergedFrameProperties& AProperties) const;
  virtual bool IsParagraphFrame() const;
  // Equal infos; the options do not count.
  bool Equals(const TdxMergedFrameProperties* AObj) const;
  int32_t GetHashCode() const { return Info()->GetHashCode(); }

private:
  friend class TdxParagraphFrameValues<TdxMergedFrameProperties>;
  const TdxParagraphFrameFormattingInfo* FrameValues() const { return Info(); }
  void MergeValues(const TdxParagraphFrameFormattingInfo& AInfo,
                   const TdxParagraphFrameFormattingOptions& AOptions);
};

} // namespace zendrel
