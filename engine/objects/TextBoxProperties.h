// The values of a text box besides its floating-object placement: the inner
// margins round its text, whether the shape grows to fit the text, whether
// text wraps inside it, the text's vertical alignment and whether the text
// stays upright when the shape turns. Values with their use mask are
// interned once per model; each text box content keeps a holder.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/TextDirection.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/IndexBasedObjectT.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/formatting/UsedOptionsRecord.h"
#include "engine/model/DocumentModelChangeActions.h"

namespace zendrel {

class IdxDocumentModelUnitConverter;

// Bit n is the option of ordinal n.
enum class TdxUseTextBoxOption : uint8_t {
  UseLeftMargin,
  UseRightMargin,
  UseTopMargin,
  UseBottomMargin,
  UseResizeShapeToFitText,
  UseWrapText,
  UseVerticalAlignment,
  UseUpright
};

// One byte; option numbers above 7 read as not set.
using TdxTextBoxOptions = TdxUsedOptionsRecord<TdxUseTextBoxOption, 8, 8>;

// The ordinals index GetTextBoxChangeActions.
enum class TdxTextBoxChangeType : uint8_t {
  None,
  LeftMargin,
  RightMargin,
  TopMargin,
  BottomMargin,
  ResizeShapeToFitText,
  WrapText,
  VerticalAlignment,
  Upright,
  BatchUpdate
};

// None gives nothing; every other kind redraws and resets both layouts,
// the selection layout and the ruler.
TdxDocumentModelChangeActions GetTextBoxChangeActions(TdxTextBoxChangeType AKind);

// Every value of a fresh info is zero, False or Top.
class TdxTextBoxInfo : public TdxCloneable {
public:
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION)                                                 \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#include "engine/objects/TextBoxFields.def"

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

private:
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION) TYPE F##NAME{};
#include "engine/objects/TextBoxFields.def"
};

// The values a new text box starts with: side margins of 30 and top and
// bottom margins of 15 documents (1/300 inch) in model units, wrapping on.
std::unique_ptr<TdxTextBoxInfo> CreateDefaultTextBoxInfo(IdxDocumentModelUnitConverter* AConverter);

// Item 0 is the default above.
class TdxTextBoxInfoCache : public TdxUniqueItemsCache<TdxTextBoxInfo> {
public:
  TdxTextBoxInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                      TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxTextBoxInfo> CreateDefaultItem(TdxDocumentModelUnitConverter*) override;
};

// A cache item: values and use mask. A setter skips a value already used
// with that value; otherwise it writes the value when the model allows
// floating objects and marks it used either way.
class TdxTextBoxFormatting : public TdxIndexBasedObjectB<TdxTextBoxInfo, TdxTextBoxOptions> {
public:
  using TdxIndexBasedObjectB::TdxIndexBasedObjectB;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  using TdxIndexBasedObjectB::CopyFrom;
  void CopyFrom(const TdxTextBoxInfo* AInfo, const TdxTextBoxOptions& AOptions) {
    ReplaceInfo(AInfo, AOptions);
  }
  bool IsFormattingAllowed() const override;

#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION)                                                 \
  TYPE NAME() const {                                                                              \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##NAME(TYPE AValue);
#include "engine/objects/TextBoxFields.def"

private:
  template <class V>
  void SetValue(V (TdxTextBoxInfo::*AGetter)() const, void (TdxTextBoxInfo::*ASetter)(V), V AValue,
                TdxUseTextBoxOption AOption);
};

// Item 0: the default values on the main piece table, nothing used.
class TdxTextBoxFormattingCache : public TdxUniqueItemsCache<TdxTextBoxFormatting> {
public:
  // A nil model raises EArgumentNilException ("ADocumentModel").
  TdxTextBoxFormattingCache(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel);
  ~TdxTextBoxFormattingCache() override;

  const TdxTextBoxInfo* DefaultTextBoxInfo() const { return FDefaultTextBoxInfo.get(); }

protected:
  std::unique_ptr<TdxTextBoxFormatting> CreateDefaultItem(TdxDocumentModelUnitConverter*) override;

private:
  std::unique_ptr<TdxTextBoxInfo> FDefaultTextBoxInfo;
};

// The owner of the holder: the text box content.
class IdxTextBoxPropertiesContainer : public virtual IInterface {
public:
  // The anchor run's piece table, in which the holder's changes are recorded.
  virtual TdxCustomPieceTable* GetPieceTable() = 0;
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateTextBoxChangedHistoryItem() = 0;
  virtual void OnTextBoxChanged() = 0;
};

class TdxTextBoxProperties : public TdxRichEditIndexBasedObject<TdxTextBoxFormatting> {
public:
  using TOption = TdxUseTextBoxOption;

  // Takes the owner's piece table; none raises EArgumentNilException
  // ("DocumentModelPart").
  explicit TdxTextBoxProperties(IdxTextBoxPropertiesContainer* AOwner);
  ~TdxTextBoxProperties() override;

  IdxTextBoxPropertiesContainer* Owner() const { return FOwner; }

  // A setter skips a value that is unchanged and used.
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION)                                                 \
  TYPE NAME() const {                                                                              \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  bool OPTION() const {                                                                            \
    return Use(TOption::OPTION);                                                                   \
  }                                                                                                \
  void Set##NAME(TYPE AValue);
#include "engine/objects/TextBoxFields.def"

  // Each is one undo step with the batch change actions: the values and
  // mask of item 0; the values kept and the mask emptied; the values and
  // mask of AFormatting.
  void Reset();
  void ResetAllUse();
  void CopyFrom(const TdxTextBoxFormatting* AFormatting);
  using TdxRichEditIndexBasedObject::CopyFrom;
  // A holder of this model with the same index, or of another model with
  // an equal formatting.
  bool Equals(const TdxIndexBasedObject* AObj) const;
  int32_t GetHashCode() const {
    return Index();
  }

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  // One step per value: writes it on the clone of the formatting and
  // answers the change actions of its kind.
#define ZENDREL_TEXT_BOX_FIELD(TYPE, NAME, OPTION)                                                 \
  virtual TdxDocumentModelChangeActions Set##NAME##Core(TdxTextBoxFormatting* AInfo, TYPE AValue);
#include "engine/objects/TextBoxFields.def"

  TdxUniqueItemsCache<TdxTextBoxFormatting>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  void AfterIndexSet() override;
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;

private:
  bool Use(TOption AOption) const {
    return Info()->Options().GetValue(AOption);
  }

  IdxTextBoxPropertiesContainer* FOwner;
};

} // namespace zendrel
