// Small rectangles on a page that react to the mouse: the eight resize
// handles and the rotation handle around a selected picture or floating
// object. The selection layout creates them, the selection painter draws
// them through the visitor and the view hit-tests them.
#pragma once

#include <cstdint>

#include "engine/base/ReferencedObject.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class TdxBox;
class TdxGPMatrix;
enum class TdxRichEditCursors : uint8_t;
class TdxPieceTable;
class TdxRectangularObjectBottomLeftHotZone;
class TdxRectangularObjectBottomMiddleHotZone;
class TdxRectangularObjectBottomRightHotZone;
class TdxRectangularObjectMiddleLeftHotZone;
class TdxRectangularObjectMiddleRightHotZone;
class TdxRectangularObjectRotationHotZone;
class TdxRectangularObjectTopLeftHotZone;
class TdxRectangularObjectTopMiddleHotZone;
class TdxRectangularObjectTopRightHotZone;

class IdxHotZoneVisitor : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{6C0B0E55-93E1-4A4B-9F57-0C1F5D7E2A11}");
};

class IdxRectangularObjectHotZoneVisitor : public IdxHotZoneVisitor {
public:
  static constexpr Guid IID = Guid::Parse("{1D4E7A2B-5C63-4F0E-8B2A-7E9C3D5F6A01}");
  virtual void Visit(TdxRectangularObjectTopLeftHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectTopMiddleHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectTopRightHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectMiddleLeftHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectMiddleRightHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectBottomLeftHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectBottomMiddleHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectBottomRightHotZone* AHotZone) = 0;
  virtual void Visit(TdxRectangularObjectRotationHotZone* AHotZone) = 0;
};

class IdxHotZone : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{9A3F2C71-0B4D-4E8A-A6C5-3B1E7D9F2C40}");
  virtual bool HitTest(const TPoint& APoint, float ADpi, float AScaleFactor) = 0;
  virtual void Accept(IdxHotZoneVisitor* AVisitor) = 0;
};

class TdxHotZone : public TdxReferencedObject, public IdxHotZone {
public:
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  // Used while touch-enlarged hot zones are in force; the control offers
  // no gesture state, so never yet.
  const TRect& ExtendedBounds() const { return FExtendedBounds; }
  void SetExtendedBounds(const TRect& AValue) { FExtendedBounds = AValue; }
  bool UseExtendedBounds() const { return false; }
  // Maps a logical point into the object's unrotated frame; not owned.
  const TdxGPMatrix* HitTestTransform() const { return FHitTestTransform; }
  void SetHitTestTransform(const TdxGPMatrix* AValue) { FHitTestTransform = AValue; }

  // The bounds, widened about their centre to at least 10 screen pixels in
  // layout units of 1/300 inch at ADpiX and AScaleFactor.
  TRect CalculateActualBounds(float ADpiX, float AScaleFactor) const;
  // The point, mapped through the transform, in the actual bounds (right
  // and bottom excluded).
  bool HitTest(const TPoint& APoint, float ADpi, float AScaleFactor) override;
  void Accept(IdxHotZoneVisitor* AVisitor) override { AcceptCore(AVisitor); }
  // The mouse cursor over the hot zone.
  virtual TdxRichEditCursors Cursor() const = 0;

protected:
  virtual void AcceptCore(IdxHotZoneVisitor* AVisitor) = 0;

private:
  TRect FBounds;
  TRect FExtendedBounds;
  const TdxGPMatrix* FHitTestTransform = nullptr;
};

// A handle of a selected object's box in its piece table.
class TdxRectangularObjectHotZone : public TdxHotZone {
public:
  TdxRectangularObjectHotZone(TdxBox* ABox, TdxPieceTable* APieceTable)
      : FBox(ABox), FPieceTable(APieceTable) {}

  TdxBox* Box() const { return FBox; }
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  using TdxHotZone::Accept;
  // Calls the visitor's operation of this handle's kind.
  virtual void Accept(IdxRectangularObjectHotZoneVisitor* AVisitor) = 0;
  // The sizing cursor of the handle's direction, turned with a rotated
  // object (a handle mapped through a transform); other cursors unchanged.
  TdxRichEditCursors Cursor() const override;

protected:
  void AcceptCore(IdxHotZoneVisitor* AVisitor) override;
  // The cursor of the handle on an object that is not rotated.
  virtual TdxRichEditCursors BaseCursor() const = 0;

private:
  TdxBox* FBox;
  TdxPieceTable* FPieceTable;
};

#define ZENDREL_HOT_ZONE(Name)                                                                     \
  class Name : public TdxRectangularObjectHotZone {                                                \
  public:                                                                                          \
    using TdxRectangularObjectHotZone::TdxRectangularObjectHotZone;                                \
    using TdxHotZone::Accept;                                                                      \
    void Accept(IdxRectangularObjectHotZoneVisitor* AVisitor) override { AVisitor->Visit(this); }  \
                                                                                                   \
  protected:                                                                                       \
    TdxRichEditCursors BaseCursor() const override;                                                \
  };
ZENDREL_HOT_ZONE(TdxRectangularObjectTopLeftHotZone)
ZENDREL_HOT_ZONE(TdxRectangularObjectTopMiddleHotZone)
ZENDREL_HOT_ZONE(TdxRectangularObjectTopRightHotZone)
ZENDREL_HOT_ZONE(TdxRectangularObjectMiddleLeftHotZone)
ZENDREL_HOT_ZONE(TdxRectangularObjectMiddleRightHotZone)
ZENDREL_HOT_ZONE(TdxRectangularObjectBottomLeftHotZone)
ZENDREL_HOT_ZONE(TdxRectangularObjectBottomMiddleHotZone)
ZENDREL_HOT_ZONE(TdxRectangularObjectBottomRightHotZone)
#undef ZENDREL_HOT_ZONE

// The rotation handle above the object, with the line to its top middle.
class TdxRectangularObjectRotationHotZone : public TdxRectangularObjectHotZone {
public:
  using TdxHotZone::Accept;
  using TdxRectangularObjectHotZone::TdxRectangularObjectHotZone;
  void Accept(IdxRectangularObjectHotZoneVisitor* AVisitor) override { AVisitor->Visit(this); }
  const TPoint& LineEnd() const { return FLineEnd; }
  void SetLineEnd(const TPoint& AValue) { FLineEnd = AValue; }

protected:
  TdxRichEditCursors BaseCursor() const override;

private:
  TPoint FLineEnd;
};

// Holds one reference per hot zone.
class TdxHotZoneCollection : public TdxReferencedObjectList<TdxHotZone> {};

} // namespace zendrel
