// The placement and wrapping values of floating objects: where an object is
// positioned and relative to what, its size, how text flows round it, its
// distances from the text and its stacking order, with the use mask of the
// values set explicitly. Values and masks are interned once per model.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/IndexBasedObjectT.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/formatting/UsedOptionsRecord.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxDrawingObjectTextWrapType : uint8_t {
  None,
  TopAndBottom,
  Tight,
  Through,
  Square,
  Inline
};
enum class TdxDrawingObjectTextWrapSide : uint8_t { Both, Left, Right, Largest };
enum class TdxDrawingObjectRelativeFromHorizontal : uint8_t {
  Margin,
  Page,
  LeftMargin,
  RightMargin,
  InsideMargin,
  OutsideMargin
};
enum class TdxDrawingObjectRelativeFromVertical : uint8_t {
  Margin,
  Page,
  TopMargin,
  BottomMargin,
  InsideMargin,
  OutsideMargin
};
enum class TdxRichEditShapeRelativeHorizontalPosition : uint8_t {
  Page,
  Character,
  Column,
  Margin,
  LeftMargin,
  RightMargin,
  InsideMargin,
  OutsideMargin
};
enum class TdxRichEditShapeRelativeVerticalPosition : uint8_t {
  Page,
  Line,
  Paragraph,
  Margin,
  TopMargin,
  BottomMargin,
  InsideMargin,
  OutsideMargin
};
enum class TdxRichEditShapeHorizontalAlignment : uint8_t {
  None,
  Left,
  Center,
  Right,
  Inside,
  Outside
};
enum class TdxRichEditShapeVerticalAlignment : uint8_t {
  None,
  Top,
  Center,
  Bottom,
  Inside,
  Outside
};

// A width as a share of a page area, thousandths of a percent.
struct TdxDrawingObjectRelativeHorizontalSize {
  int32_t FWidth = 0;
  TdxDrawingObjectRelativeFromHorizontal FFrom = TdxDrawingObjectRelativeFromHorizontal::Margin;

  static TdxDrawingObjectRelativeHorizontalSize Create(TdxDrawingObjectRelativeFromHorizontal AFrom,
                                                       int32_t AWidth) {
    return {AWidth, AFrom};
  }
  static TdxDrawingObjectRelativeHorizontalSize CreateEmpty() { return {}; }
  friend bool operator==(const TdxDrawingObjectRelativeHorizontalSize&,
                         const TdxDrawingObjectRelativeHorizontalSize&) = default;
};

struct TdxDrawingObjectRelativeVerticalSize {
  int32_t FHeight = 0;
  TdxDrawingObjectRelativeFromVertical FFrom = TdxDrawingObjectRelativeFromVertical::Margin;

  static TdxDrawingObjectRelativeVerticalSize Create(TdxDrawingObjectRelativeFromVertical AFrom,
                                                     int32_t AHeight) {
    return {AHeight, AFrom};
  }
  static TdxDrawingObjectRelativeVerticalSize CreateEmpty() { return {}; }
  friend bool operator==(const TdxDrawingObjectRelativeVerticalSize&,
                         const TdxDrawingObjectRelativeVerticalSize&) = default;
};

// Bit n is the option of ordinal n.
enum class TdxUseFloatingObjectOption : uint8_t {
  UseAllowOverlap,
  UseHidden,
  UseLayoutInTableCell,
  UseLocked,
  UseLeftDistance,
  UseRightDistance,
  UseTopDistance,
  UseBottomDistance,
  UseZOrder,
  UseActualSize,
  UseTextWrapType,
  UseTextWrapSide,
  UseHorizontalPositionType,
  UseHorizontalPositionAlignment,
  UseVerticalPositionType,
  UseVerticalPositionAlignment,
  UseOffset,
  UseLockAspectRatio,
  UseIsBehindDoc,
  UsePseudoInline,
  UseRelativeWidth,
  UseRelativeHeight,
  UsePercentOffset
};

// 23 options in a 32-bit set.
using TdxFloatingObjectOptions = TdxUsedOptionsRecord<TdxUseFloatingObjectOption, 32, 23>;

// The kinds of change; the ordinals index GetFloatingObjectChangeActions.
enum class TdxFloatingObjectChangeType : uint8_t {
  None,
  AllowOverlap,
  Hidden,
  LayoutInTableCell,
  Locked,
  LockAspectRatio,
  LeftDistance,
  RightDistance,
  TopDistance,
  BottomDistance,
  ZOrder,
  ActualSize,
  TextWrapType,
  TextWrapSide,
  HorizontalPositionType,
  HorizontalPositionAlignment,
  VerticalPositionType,
  VerticalPositionAlignment,
  Offset,
  PercentOffset,
  BatchUpdate,
  IsBehindDoc,
  PseudoInline,
  RelativeWidth,
  RelativeHeight
};

// Locked and LockAspectRatio only report a content change; None nothing;
// every other kind redraws and resets the layouts, the selection layout
// and the ruler.
TdxDocumentModelChangeActions GetFloatingObjectChangeActions(TdxFloatingObjectChangeType AKind);

// Every default is zero.
class TdxFloatingObjectInfo : public TdxCloneable {
public:
#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION)                                          \
  TYPE NAME() const {                                                                              \
    return F##NAME;                                                                                \
  }                                                                                                \
  void Set##NAME(TYPE AValue) {                                                                    \
    F##NAME = AValue;                                                                              \
  }
#include "engine/objects/FloatingObjectFields.def"

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

private:
#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION) TYPE F##NAME{};
#include "engine/objects/FloatingObjectFields.def"
};

class TdxFloatingObjectInfoCache : public TdxUniqueItemsCache<TdxFloatingObjectInfo> {
public:
  TdxFloatingObjectInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                             TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxFloatingObjectInfo> CreateDefaultItem(TdxDocumentModelUnitConverter*) override;
};

// A cache item: values and use mask. A setter skips a value already used
// with that value; otherwise it writes the value when the model allows
// floating objects and marks it used either way. ActualSize also clears the
// relative-size bits.
class TdxFloatingObjectFormatting
    : public TdxIndexBasedObjectB<TdxFloatingObjectInfo, TdxFloatingObjectOptions> {
public:
  using TdxIndexBasedObjectB::TdxIndexBasedObjectB;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  using TdxIndexBasedObjectB::CopyFrom;
  void CopyFrom(const TdxFloatingObjectInfo* AInfo, const TdxFloatingObjectOptions& AOptions) {
    ReplaceInfo(AInfo, AOptions);
  }
  bool IsFormattingAllowed() const override;

#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION)                                          \
  TYPE NAME() const {                                                                              \
    return Info()->NAME();                                                                         \
  }                                                                                                \
  void Set##NAME(TYPE AValue);
#include "engine/objects/FloatingObjectFields.def"

private:
  template <class V>
  void SetValue(V (TdxFloatingObjectInfo::*AGetter)() const,
                void (TdxFloatingObjectInfo::*ASetter)(V), V AValue,
                TdxUseFloatingObjectOption AOption);
};

// Item 0: the default values on the main piece table, nothing used.
class TdxFloatingObjectFormattingCache : public TdxUniqueItemsCache<TdxFloatingObjectFormatting> {
public:
  // A nil model raises EArgumentNilException ("ADocumentModel").
  TdxFloatingObjectFormattingCache(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel);
  ~TdxFloatingObjectFormattingCache() override;

  const TdxFloatingObjectInfo* DefaultFloatingObjectInfo() const {
    return FDefaultFloatingObjectInfo.get();
  }

protected:
  std::unique_ptr<TdxFloatingObjectFormatting>
  CreateDefaultItem(TdxDocumentModelUnitConverter*) override;

private:
  std::unique_ptr<TdxFloatingObjectInfo> FDefaultFloatingObjectInfo;
};

} // namespace zendrel
