// The undoable holder of a floating object's placement values: it keeps an
// index into the model's floating-object formatting cache, records every
// index change through its owner, and answers the layout's placement and
// stacking questions.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/ZOrderedObject.h"

namespace zendrel {

// The owner of the holder: the floating object.
class IdxFloatingObjectPropertiesContainer : public virtual IInterface {
public:
  // The anchor run's piece table, in which the holder's changes are recorded.
  virtual TdxCustomPieceTable* GetPieceTable() = 0;
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateFloatingObjectPropertiesChangedHistoryItem() = 0;
  virtual void OnFloatingObjectPropertiesChanged() = 0;
};

// The read-only placement the layout uses.
class IdxFloatingDrawingObjectPlacement : public virtual IInterface {
public:
  virtual int32_t ActualHeight() const = 0;
  virtual int32_t ActualWidth() const = 0;
  virtual int32_t HorizontalOffset() const = 0;
  virtual TdxRichEditShapeHorizontalAlignment HorizontalPositionAlignment() const = 0;
  virtual TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionType() const = 0;
  virtual bool LayoutInTableCell() const = 0;
  virtual int32_t PercentHorizontalOffset() const = 0;
  virtual int32_t PercentVerticalOffset() const = 0;
  virtual TdxDrawingObjectRelativeHorizontalSize RelativeHorizontalSize() const = 0;
  virtual TdxDrawingObjectRelativeVerticalSize RelativeVerticalSize() const = 0;
  virtual TdxDrawingObjectTextWrapType TextWrapType() const = 0;
  virtual bool UseRelativeHorizontalSize() const = 0;
  virtual bool UseRelativeVerticalSize() const = 0;
  virtual int32_t VerticalOffset() const = 0;
  virtual TdxRichEditShapeVerticalAlignment VerticalPositionAlignment() const = 0;
  virtual TdxRichEditShapeRelativeVerticalPosition VerticalPositionType() const = 0;
};

class TdxFloatingObjectProperties : public TdxRichEditIndexBasedObject<TdxFloatingObjectFormatting>,
                                    public IdxFloatingDrawingObjectPlacement,
                                    public IdxZOrderedObject {
public:
  using TOption = TdxUseFloatingObjectOption;

  // Takes the owner's piece table; none raises EArgumentNilException
  // ("DocumentModelPart").
  explicit TdxFloatingObjectProperties(IdxFloatingObjectPropertiesContainer* AOwner);
  ~TdxFloatingObjectProperties() override;

  IdxFloatingObjectPropertiesContainer* Owner() const { return FOwner; }
  TdxCustomPieceTable* PieceTable() const { return DocumentModelPart(); }
  // While set, index changes are stored without undo item, change actions
  // or notification.
  bool DisableHistory() const { return FDisableHistory; }
  void SetDisableHistory(bool AValue) { FDisableHistory = AValue; }

  // A setter skips a value that is unchanged and used; ZOrder and
  // IsBehindDoc skip any unchanged value.
#define ZENDREL_FLOATING_OBJECT_FIELD(TYPE, NAME, OPTION) void Set##NAME(TYPE AValue);
#define ZENDREL_FLOATING_OBJECT_Z_ORDER_FIELD(TYPE, NAME, OPTION)                                  \
  void Set##NAME(TYPE AValue) override;
#include "engine/objects/FloatingObjectFields.def"

  bool AllowOverlap() const {
    return Info()->AllowOverlap();
  }
  bool Hidden() const {
    return Info()->Hidden();
  }
  bool LayoutInTableCell() const override {
    return Info()->LayoutInTableCell();
  }
  bool Locked() const {
    return Info()->Locked();
  }
  bool LockAspectRatio() const {
    return Info()->LockAspectRatio();
  }
  int32_t LeftDistance() const {
    return Info()->LeftDistance();
  }
  int32_t RightDistance() const {
    return Info()->RightDistance();
  }
  int32_t TopDistance() const {
    return Info()->TopDistance();
  }
  int32_t BottomDistance() const {
    return Info()->BottomDistance();
  }
  int32_t ZOrder() override {
    return Info()->ZOrder();
  }
  TSize ActualSize() const {
    return Info()->ActualSize();
  }
  TdxDrawingObjectRelativeHorizontalSize RelativeHorizontalSize() const override {
    return Info()->RelativeWidth();
  }
  TdxDrawingObjectRelativeVerticalSize RelativeVerticalSize() const override {
    return Info()->RelativeHeight();
  }
  void SetRelativeHorizontalSize(TdxDrawingObjectRelativeHorizontalSize AValue) {
    SetRelativeWidth(AValue);
  }
  void SetRelativeVerticalSize(TdxDrawingObjectRelativeVerticalSize AValue) {
    SetRelativeHeight(AValue);
  }
  TdxDrawingObjectTextWrapType TextWrapType() const override {
    return Info()->TextWrapType();
  }
  TdxDrawingObjectTextWrapSide TextWrapSide() const {
    return Info()->TextWrapSide();
  }
  TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionType() const override {
    return Info()->HorizontalPositionType();
  }
  TdxRichEditShapeHorizontalAlignment HorizontalPositionAlignment() const override {
    return Info()->HorizontalPositionAlignment();
  }
  TdxRichEditShapeRelativeVerticalPosition VerticalPositionType() const override {
    return Info()->VerticalPositionType();
  }
  TdxRichEditShapeVerticalAlignment VerticalPositionAlignment() const override {
    return Info()->VerticalPositionAlignment();
  }
  TPoint Offset() const {
    return Info()->Offset();
  }
  TPoint PercentOffset() const {
    return Info()->PercentOffset();
  }
  bool IsBehindDoc() override {
    return Info()->IsBehindDoc();
  }
  bool PseudoInline() const {
    return Info()->PseudoInline();
  }

  // Component views; a setter keeps the other component and skips when its
  // own is unchanged and the composite is used.
  int32_t ActualWidth() const override {
    return ActualSize().cx;
  }
  int32_t ActualHeight() const override {
    return ActualSize().cy;
  }
  int32_t HorizontalOffset() const override {
    return Offset().X;
  }
  int32_t VerticalOffset() const override {
    return Offset().Y;
  }
  int32_t PercentHorizontalOffset() const override {
    return PercentOffset().X;
  }
  int32_t PercentVerticalOffset() const override {
    return PercentOffset().Y;
  }
  void SetActualWidth(int32_t AValue);
  void SetActualHeight(int32_t AValue);
  void SetHorizontalOffset(int32_t AValue);
  void SetVerticalOffset(int32_t AValue);
  void SetPercentHorizontalOffset(int32_t AValue);
  void SetPercentVerticalOffset(int32_t AValue);

  bool UseAllowOverlap() const {
    return Use(TOption::UseAllowOverlap);
  }
  bool UseHidden() const {
    return Use(TOption::UseHidden);
  }
  bool UseLayoutInTableCell() const {
    return Use(TOption::UseLayoutInTableCell);
  }
  bool UseLocked() const {
    return Use(TOption::UseLocked);
  }
  bool UseLockAspectRatio() const {
    return Use(TOption::UseLockAspectRatio);
  }
  bool UseLeftDistance() const {
    return Use(TOption::UseLeftDistance);
  }
  bool UseRightDistance() const {
    return Use(TOption::UseRightDistance);
  }
  bool UseTopDistance() const {
    return Use(TOption::UseTopDistance);
  }
  bool UseBottomDistance() const {
    return Use(TOption::UseBottomDistance);
  }
  bool UseActualSize() const {
    return Use(TOption::UseActualSize);
  }
  bool UseTextWrapType() const {
    return Use(TOption::UseTextWrapType);
  }
  bool UseTextWrapSide() const {
    return Use(TOption::UseTextWrapSide);
  }
  bool UseHorizontalPositionType() const {
    return Use(TOption::UseHorizontalPositionType);
  }
  bool UseHorizontalPositionAlignment() const {
    return Use(TOption::UseHorizontalPositionAlignment);
  }
  bool UseVerticalPositionType() const {
    return Use(TOption::UseVerticalPositionType);
  }
  bool UseVerticalPositionAlignment() const {
    return Use(TOption::UseVerticalPositionAlignment);
  }
  bool UseOffset() const {
    return Use(TOption::UseOffset);
  }
  bool UsePercentOffset() const {
    return Use(TOption::UsePercentOffset);
  }
  bool UsePseudoInline() const {
    return Use(TOption::UsePseudoInline);
  }
  bool UseRelativeHorizontalSize() const override {
    return Use(TOption::UseRelativeWidth);
  }
  bool UseRelativeVerticalSize() const override {
    return Use(TOption::UseRelativeHeight);
  }

  // Text wraps round the object (Square, Through, Tight) on the sides the
  // wrap side allows.
  bool CanPutTextAtLeft() const;
  bool CanPutTextAtRight() const;
  bool PutTextAtLargestSide() const;

  // The values and mask of item 0, with the batch change actions.
  void Reset();
  // The values and mask of AFormatting, with the batch change actions.
  void CopyFrom(const TdxFloatingObjectFormatting* AFormatting);
  using TdxRichEditIndexBasedObject::CopyFrom;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxFloatingObjectFormatting>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem() override;
  void AfterIndexSet() override;
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override;
  void ChangeIndexCore(int32_t ANewIndex, TdxDocumentModelChangeActions AChangeActions) override;

private:
  bool Use(TOption AOption) const {
    return Info()->Options().GetValue(AOption);
  }
  bool WrapsText() const;
  template <class V>
  void SetValue(V (TdxFloatingObjectFormatting::*AGetter)() const,
                void (TdxFloatingObjectFormatting::*ASetter)(V), V AValue, TOption AOption,
                TdxFloatingObjectChangeType AKind);

  IdxFloatingObjectPropertiesContainer* FOwner;
  bool FDisableHistory = false;
};

} // namespace zendrel
