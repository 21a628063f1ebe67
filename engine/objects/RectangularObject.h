// Objects the layout places as rectangles whose size it can read and set.
#pragma once

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

// An object laid out as a rectangle of a given size.
class IdxRectangularObject : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{573FF621-63AA-4274-A6C2-D41A7CE2D1ED}");

  virtual TSize ActualSize() = 0;
  virtual void SetActualSize(const TSize& AValue) = 0;
};

// A rectangle whose actual size is its original size scaled.
class IdxRectangularScalableObject : public IdxRectangularObject {
public:
  static constexpr Guid IID = Guid::Parse("{2FB8A3CC-7837-49D9-8223-1A74C27153A4}");

  virtual TSize OriginalSize() = 0;
  virtual float ScaleX() = 0;
  virtual float ScaleY() = 0;
  virtual void SetScaleX(float AValue) = 0;
  virtual void SetScaleY(float AValue) = 0;
};

} // namespace zendrel
