// The values of the Layout dialog for a floating object or an inline
// picture: position, text wrapping, size and rotation, read from the model
// when the controller is made and written back on OK in one batch update.
// An inline picture given a wrapping other than in line with text, or a
// rotation, becomes a floating object then. Plain C++ over the model, so
// its rules are tested without windows.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/control/dialogs/DialogForm.h"
#include "engine/layout/FloatingObjectPositionCalculator.h"
#include "engine/model/CommandParameters.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditControl;
class TdxDocumentModel;
class TdxDocumentModelUnitConverter;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxFloatingInlineObjectLayoutOptionsFormControllerParameters;
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectProperties;
enum class TdxRichEditDocumentUnit;

// The range of the dialog's length boxes: 22 inches either way, in model
// units.
struct TdxFloatingObjectRichTextIndentEditProperties {
  int32_t FMaxValue = 0;
  TdxRichEditDocumentUnit FDefaultUnitType;
  TdxDocumentModelUnitConverter* FValueUnitConverter = nullptr;

  int32_t GetMinValue(bool AAllowNegative) const { return AAllowNegative ? -FMaxValue : 0; }
};

// One of the wrapping presets of the dialog.
struct TdxTextWrapTypeInfoPreset {
  TdxDrawingObjectTextWrapType TextWrapType;
  bool IsBehindDocument;
};

class TdxFloatingObjectLayoutOptionsFormController : public TdxFormController {
public:
  using THAlign = TdxRichEditShapeHorizontalAlignment;
  using TVAlign = TdxRichEditShapeVerticalAlignment;
  using THPos = TdxRichEditShapeRelativeHorizontalPosition;
  using TVPos = TdxRichEditShapeRelativeVerticalPosition;
  using TWrapType = TdxDrawingObjectTextWrapType;
  using TWrapSide = TdxDrawingObjectTextWrapSide;

  explicit TdxFloatingObjectLayoutOptionsFormController(
      TdxFloatingInlineObjectLayoutOptionsFormControllerParameters* AParameters);
  ~TdxFloatingObjectLayoutOptionsFormController() override;

  TdxDocumentModel* DocumentModel() const { return FDocumentModel; }
  // The runs as they are now: after OK an inline picture turned floating is
  // its new anchor run.
  const TdxFloatingInlineObjectParameters& FloatingInlineObjectParameters() const {
    return FFloatingInlineObjectParameters;
  }
  // Layout units, around the start of the object's paragraph; empty
  // rectangles while that paragraph is not laid out.
  const TdxFloatingObjectTargetPlacementInfo& PlacementInfo() const { return FPlacementInfo; }
  const TdxDocumentModelUnitToLayoutUnitConverter* ToDocumentLayoutUnitConverter() const;
  std::optional<TSize> OriginalSize() const { return FOriginalSize; }
  const TdxFloatingObjectRichTextIndentEditProperties&
  FloatingObjectRichTextIndentEditProperties() const {
    return FEditProperties;
  }

  // ---- The values (model units; rotation in the model's angle units) ----
  std::optional<THAlign> HorizontalPositionAlignment() const {
    return FHorizontalPositionAlignment;
  }
  void SetHorizontalPositionAlignment(std::optional<THAlign> AValue) {
    FHorizontalPositionAlignment = AValue;
  }
  std::optional<TVAlign> VerticalPositionAlignment() const { return FVerticalPositionAlignment; }
  void SetVerticalPositionAlignment(std::optional<TVAlign> AValue) {
    FVerticalPositionAlignment = AValue;
  }
  std::optional<THPos> HorizontalPositionType() const { return FHorizontalPositionType; }
  void SetHorizontalPositionType(std::optional<THPos> AValue) { FHorizontalPositionType = AValue; }
  std::optional<TVPos> VerticalPositionType() const { return FVerticalPositionType; }
  void SetVerticalPositionType(std::optional<TVPos> AValue) { FVerticalPositionType = AValue; }
  std::optional<bool> Locked() const { return FLocked; }
  void SetLocked(std::optional<bool> AValue) { FLocked = AValue; }
  std::optional<int32_t> OffsetX() const { return FOffsetX; }
  void SetOffsetX(std::optional<int32_t> AValue) { FOffsetX = AValue; }
  std::optional<int32_t> OffsetY() const { return FOffsetY; }
  void SetOffsetY(std::optional<int32_t> AValue) { FOffsetY = AValue; }
  bool IsHorizontalAbsolutePosition() const { return FIsHorizontalAbsolutePosition; }
  void SetIsHorizontalAbsolutePosition(bool AValue) { FIsHorizontalAbsolutePosition = AValue; }
  bool IsVerticalAbsolutePosition() const { return FIsVerticalAbsolutePosition; }
  void SetIsVerticalAbsolutePosition(bool AValue) { FIsVerticalAbsolutePosition = AValue; }
  std::optional<bool> IsBehindDocument() const { return FIsBehindDocument; }
  void SetIsBehindDocument(std::optional<bool> AValue) { FIsBehindDocument = AValue; }
  TWrapType TextWrapType() const { return FTextWrapType; }
  void SetTextWrapType(TWrapType AValue) { FTextWrapType = AValue; }
  std::optional<TWrapSide> TextWrapSide() const { return FTextWrapSide; }
  void SetTextWrapSide(std::optional<TWrapSide> AValue) { FTextWrapSide = AValue; }
  std::optional<int32_t> TopDistance() const { return FTopDistance; }
  void SetTopDistance(std::optional<int32_t> AValue) { FTopDistance = AValue; }
  std::optional<int32_t> BottomDistance() const { return FBottomDistance; }
  void SetBottomDistance(std::optional<int32_t> AValue) { FBottomDistance = AValue; }
  std::optional<int32_t> LeftDistance() const { return FLeftDistance; }
  void SetLeftDistance(std::optional<int32_t> AValue) { FLeftDistance = AValue; }
  std::optional<int32_t> RightDistance() const { return FRightDistance; }
  void SetRightDistance(std::optional<int32_t> AValue) { FRightDistance = AValue; }
  int32_t ActualHeight() const { return FActualHeight; }
  void SetActualHeight(int32_t AValue) { FActualHeight = AValue; }
  int32_t ActualWidth() const { return FActualWidth; }
  void SetActualWidth(int32_t AValue) { FActualWidth = AValue; }
  std::optional<int32_t> Rotation() const { return FRotation; }
  void SetRotation(std::optional<int32_t> AValue) { FRotation = AValue; }
  bool LockAspectRatio() const { return FLockAspectRatio; }
  void SetLockAspectRatio(bool AValue) { FLockAspectRatio = AValue; }

  // ---- Captions: the localised text of a value, empty without one ----
  static String GetHorizontalPositionAlignmentTable(THAlign AValue);
  static String GetHorizontalPositionTypeTable(THPos AValue);
  static String GetVerticalPositionAlignmentTable(TVAlign AValue);
  static String GetVerticalPositionTypeTable(TVPos AValue);

  // ---- Computations ----
  void ApplyPreset(const TdxTextWrapTypeInfoPreset& APreset);
  // The original size's side, 0 without an original size.
  void ResetActualHeight();
  void ResetActualWidth();
  // 0 when a rotation was set; none stays none.
  void ResetRotation();
  // The new side is kept; with the lock on the other follows the original
  // proportions (0 when the original side it divides by is 0).
  void RecalculateSizeDependingOnHeight(bool ALockAspectRatio, int32_t AHeight);
  void RecalculateSizeDependingOnWidth(bool ALockAspectRatio, int32_t AWidth);
  // The original side in the control's unit with the unit's suffix.
  String OriginalHeightAsString() const;
  String OriginalWidthAsString() const;

  // Where on the page (layout units) the offset puts the object under its
  // current reference; none without an offset. A reference beyond its
  // enumeration raises the internal error.
  std::optional<int32_t> HorizontalPagePosition() const;
  std::optional<int32_t> VerticalPagePosition() const;
  // The offset (model units) a page position has from a new reference.
  int32_t HorizontalOffsetFrom(THPos AReference, int32_t APagePosition) const;
  int32_t VerticalOffsetFrom(TVPos AReference, int32_t APagePosition) const;

  void ApplyChanges() override;

private:
  void InitializeFloatingObject(TdxFloatingObjectAnchorRun* ARun);
  void InitializeInlinePicture();
  void FillPlacementInfo(IdxRichEditControl* AControl);
  int32_t HorizontalOrigin(THPos AReference) const;
  int32_t VerticalOrigin(TVPos AReference) const;
  // The inline picture replaced by an anchor holding its image; nil when
  // the picture cannot float where it is.
  TdxFloatingObjectAnchorRun* MakeFloating();
  void ApplyFloating(TdxFloatingObjectAnchorRun* ARun);
  void ApplyInline();
  String OriginalSideAsString(int32_t AValue) const;

  TdxDocumentModel* FDocumentModel = nullptr;
  TdxFloatingInlineObjectParameters FFloatingInlineObjectParameters;
  TdxFloatingObjectTargetPlacementInfo FPlacementInfo;
  std::optional<TSize> FOriginalSize;
  TdxFloatingObjectRichTextIndentEditProperties FEditProperties;
  TdxRichEditDocumentUnit FUnitType;

  std::optional<THAlign> FHorizontalPositionAlignment;
  std::optional<TVAlign> FVerticalPositionAlignment;
  std::optional<TVPos> FVerticalPositionType;
  std::optional<THPos> FHorizontalPositionType;
  std::optional<bool> FLocked;
  std::optional<int32_t> FOffsetX;
  std::optional<int32_t> FOffsetY;
  bool FIsHorizontalAbsolutePosition = false;
  bool FIsVerticalAbsolutePosition = false;
  std::optional<bool> FIsBehindDocument;
  TWrapType FTextWrapType = TWrapType::Inline;
  std::optional<TWrapSide> FTextWrapSide;
  std::optional<int32_t> FTopDistance;
  std::optional<int32_t> FBottomDistance;
  std::optional<int32_t> FLeftDistance;
  std::optional<int32_t> FRightDistance;
  int32_t FActualHeight = 0;
  int32_t FActualWidth = 0;
  std::optional<int32_t> FRotation;
  bool FLockAspectRatio = false;
};

} // namespace zendrel
