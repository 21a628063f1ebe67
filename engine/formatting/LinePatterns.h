// The pattern lines of underlines, strike-outs and patterned borders. A
// pattern object has no state: it knows where its line lies inside the box
// layout computed, how far to shift the pen, and which painter call draws
// it. The strokes themselves belong to the painter.
#pragma once

#include <cstdint>

#include "engine/formatting/CharacterFormatting.h"
#include "platform/core/Interface.h"
#include "platform/core/Rect.h"

namespace zendrel {

// Gives each line type a stateless object that works out the line's rectangle and then draws
// itself through a painter. Drawing takes two steps: the general Draw asks the painter it got for
// the underline or strike-out interface, and the specific Draw hands the object itself to that
// interface, where its class picks the overload. One macro list generates both the painter's
// underline overloads and the matching classes, so the two stay in step. The classes are named up
// front because the painter interfaces take pointers to them before they are defined.
class TdxUnderlineSingle;
class TdxUnderlineDotted;
class TdxUnderlineDashed;
class TdxUnderlineDashSmallGap;
class TdxUnderlineDashDotted;
class TdxUnderlineDashDotDotted;
class TdxUnderlineDouble;
class TdxUnderlineHeavyWave;
class TdxUnderlineLongDashed;
class TdxUnderlineThickSingle;
class TdxUnderlineThickDotted;
class TdxUnderlineThickDashed;
class TdxUnderlineThickDashDotted;
class TdxUnderlineThickDashDotDotted;
class TdxUnderlineThickLongDashed;
class TdxUnderlineDoubleWave;
class TdxUnderlineWave;
class TdxStrikeoutSingle;
class TdxStrikeoutDouble;

// What Draw receives; the pattern asks it for the specific painter.
class IdxPatternLinePainter : public virtual IInterface {};

// The overloads differ only in the pointer type of the first argument, so a strike-out class
// selects its own by passing this. Strike-outs have no macro list: a new class that draws needs an
// overload added here by hand.
class IdxStrikeoutPainter : public virtual IdxPatternLinePainter {
public:
  virtual void DrawStrikeout(TdxStrikeoutSingle* AStrikeout, const TdxRectF& ABounds,
                             TdxAlphaColor AColor) = 0;
  virtual void DrawStrikeout(TdxStrikeoutDouble* AStrikeout, const TdxRectF& ABounds,
                             TdxAlphaColor AColor) = 0;
};

// The one list of underline pattern classes, in the painter's overload
// order: class, type, size class, pen offset is half the height.
#define ZENDREL_UNDERLINE_PATTERNS(X)                                                              \
  X(Single, Single, Thin, true)                                                                    \
  X(Dotted, Dotted, Thin, true)                                                                    \
  X(Dashed, Dashed, Thin, true)                                                                    \
  X(DashSmallGap, DashSmallGap, Thin, true)                                                        \
  X(DashDotted, DashDotted, Thin, true)                                                            \
  X(DashDotDotted, DashDotDotted, Thin, true)                                                      \
  X(Double, Double, Full, false)                                                                   \
  X(HeavyWave, HeavyWave, Full, false)                                                             \
  X(LongDashed, LongDashed, Thin, true)                                                            \
  X(ThickSingle, ThickSingle, Thick, true)                                                         \
  X(ThickDotted, ThickDotted, Thick, true)                                                         \
  X(ThickDashed, ThickDashed, Thick, true)                                                         \
  X(ThickDashDotted, ThickDashDotted, Thick, true)                                                 \
  X(ThickDashDotDotted, ThickDashDotDotted, Thick, true)                                           \
  X(ThickLongDashed, ThickLongDashed, Thick, true)                                                 \
  X(DoubleWave, DoubleWave, Full, false)                                                           \
  X(Wave, Wave, Full, false)

// The overloads come from the pattern list. A new row there adds a pure virtual method here, so a
// concrete painter stops compiling as an instantiable class until it draws the new pattern.
class IdxUnderlinePainter : public virtual IdxPatternLinePainter {
public:
// Only Name is used in this expansion. The other three parameters must still be declared, because
// every row of the list passes four arguments.
#define ZENDREL_DECLARE_DRAW_UNDERLINE(Name, Type, Size, HalfOffset)                               \
  virtual void DrawUnderline(TdxUnderline##Name* AUnderline, const TdxRectF& ABounds,              \
                             TdxAlphaColor AColor) = 0;
  ZENDREL_UNDERLINE_PATTERNS(ZENDREL_DECLARE_DRAW_UNDERLINE)
#undef ZENDREL_DECLARE_DRAW_UNDERLINE
};

// One object that draws every character line.
class IdxCharacterLinePainter : public virtual IdxUnderlinePainter,
                                public virtual IdxStrikeoutPainter {};

// The drawing surface border painting gets.
class IdxPainterWrapper : public virtual IInterface {
public:
  // Both directions use the same interface, so one pattern object serves horizontal and vertical
  // lines. The direction belongs to the painter that is chosen here, not to the pattern.
  virtual IdxCharacterLinePainter* HorizontalLinePainter() = 0;
  virtual IdxCharacterLinePainter* VerticalLinePainter() = 0;
  // The array is passed as a non-const pointer with its length, so the snapped values can be
  // written over the given ones. A caller that still needs the unsnapped widths keeps its own
  // copy.
  virtual void SnapWidths(float* AWidths, int32_t ACount) = 0;
  virtual void SnapHeights(float* AHeights, int32_t ACount) = 0;
  virtual void FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) = 0;
  virtual TdxPointF GetSnappedPoint(const TdxPointF& APoint) = 0;
};

// The base every repository holds; the class of an object is its identity.
class TdxPatternLineBase {
public:
  TdxPatternLineBase() = default;
  // Copying is barred because an object stands for its class: a copy made through this base would
  // lose the derived class and with it the identity the repositories search by.
  TdxPatternLineBase(const TdxPatternLineBase&) = delete;
  TdxPatternLineBase& operator=(const TdxPatternLineBase&) = delete;
  // Being virtual matters twice: repositories own their items through this base, and a polymorphic
  // base is what lets typeid on a reference report the derived class.
  virtual ~TdxPatternLineBase() = default;
};

// T is the enum of line types, one for underlines and another for strike-outs. The non-template
// base above lets one repository implementation hold both families.
template <class T>
class TdxPatternLine : public TdxPatternLineBase {
public:
  virtual T Id() const = 0;
  // Works in integer layout coordinates, unlike Draw and the pen offset, which take floating-point
  // rectangles. What AThickness does to the box depends on the class.
  virtual TRect CalcLineBounds(const TRect& ABounds, int32_t AThickness) const = 0;
  virtual void Draw(IdxPatternLinePainter* APainter, const TdxRectF& ABounds,
                    TdxAlphaColor AColor) = 0;
  // Puts the pen in the middle of the line: a height of 10 gives an offset of 5. Patterns that
  // place their own strokes within the rectangle return 0 instead.
  virtual float CalcLinePenVerticalOffset(const TdxRectF& ABounds) const {
    return ABounds.Height() / 2;
  }
};

// Joins the general Draw to the underline-specific one. Derived classes normally override only the
// specific overload; the classes that draw nothing override both.
class TdxUnderline : public TdxPatternLine<TdxRichEditUnderlineType> {
public:
  void Draw(IdxPatternLinePainter* APainter, const TdxRectF& ABounds,
            TdxAlphaColor AColor) override;
  virtual void Draw(IdxUnderlinePainter* APainter, const TdxRectF& ABounds,
                    TdxAlphaColor AColor) = 0;
};

// The strike-out counterpart of TdxUnderline, with the same two-step Draw but a different painter
// interface.
class TdxStrikeout : public TdxPatternLine<TdxRichEditStrikeoutType> {
public:
  void Draw(IdxPatternLinePainter* APainter, const TdxRectF& ABounds,
            TdxAlphaColor AColor) override;
  virtual void Draw(IdxStrikeoutPainter* APainter, const TdxRectF& ABounds,
                    TdxAlphaColor AColor) = 0;
};

// Overriding one Draw would hide the other overload in this class, so the using declaration brings
// the general one back into view. The pen offset is inherited, half the height.
class TdxStrikeoutSingle : public TdxStrikeout {
public:
  using TdxStrikeout::Draw;
  TdxRichEditStrikeoutType Id() const override { return TdxRichEditStrikeoutType::Single; }
  TRect CalcLineBounds(const TRect& ABounds, int32_t AThickness) const override;
  void Draw(IdxStrikeoutPainter* APainter, const TdxRectF& ABounds, TdxAlphaColor AColor) override;
};

class TdxStrikeoutDouble : public TdxStrikeout {
public:
  using TdxStrikeout::Draw;
  TdxRichEditStrikeoutType Id() const override { return TdxRichEditStrikeoutType::Double; }
  TRect CalcLineBounds(const TRect& ABounds, int32_t AThickness) const override;
  // The bounds already span three thicknesses for the pair of lines, so the pen starts at the top
  // edge and not in the middle.
  float CalcLinePenVerticalOffset(const TdxRectF&) const override { return 0; }
  void Draw(IdxStrikeoutPainter* APainter, const TdxRectF& ABounds, TdxAlphaColor AColor) override;
};

// A band one thickness high at the bottom of the box.
class TdxUnderlineThinSize : public TdxUnderline {
public:
  TRect CalcLineBounds(const TRect& ABounds, int32_t AThickness) const override;
};
// The whole box.
class TdxUnderlineFullSize : public TdxUnderline {
public:
  TRect CalcLineBounds(const TRect& ABounds, int32_t AThickness) const override;
};
// The box less half a thickness.
class TdxUnderlineThickSize : public TdxUnderline {
public:
  TRect CalcLineBounds(const TRect& ABounds, int32_t AThickness) const override;
};

// Builds one concrete class per row. Kind is pasted into the base class name and so decides
// CalcLineBounds: Thin gives TdxUnderlineThinSize. HalfOffset decides the pen offset: for a height
// of 10, Single returns 5 and Wave returns 0. The body of the specific Draw has to be generated in
// each class, since this must have the exact class type for the painter's overload to be picked.
#define ZENDREL_DECLARE_UNDERLINE_CLASS(Name, Type, Kind, HalfOffset)                              \
  class TdxUnderline##Name : public TdxUnderline##Kind##Size {                                     \
  public:                                                                                          \
    using TdxUnderline::Draw;                                                                      \
    TdxRichEditUnderlineType Id() const override { return TdxRichEditUnderlineType::Type; }        \
    float CalcLinePenVerticalOffset(const TdxRectF& ABounds) const override {                      \
      return HalfOffset ? ABounds.Height() / 2 : 0;                                                \
    }                                                                                              \
    void Draw(IdxUnderlinePainter* APainter, const TdxRectF& ABounds,                              \
              TdxAlphaColor AColor) override {                                                     \
      APainter->DrawUnderline(this, ABounds, AColor);                                              \
    }                                                                                              \
  };
// The three size classes must be defined above this expansion, as the generated classes derive
// from them.
ZENDREL_UNDERLINE_PATTERNS(ZENDREL_DECLARE_UNDERLINE_CLASS)
#undef ZENDREL_DECLARE_UNDERLINE_CLASS

// Draws nothing: the pattern of underline type None.
class TdxUnderlineNone : public TdxUnderline {
public:
  using TdxUnderline::Draw;
  TdxRichEditUnderlineType Id() const override { return TdxRichEditUnderlineType::None; }
  // An empty rectangle whatever the box, so a caller that uses the result needs no special case
  // for a missing underline.
  TRect CalcLineBounds(const TRect&, int32_t) const override { return TRect(); }
  // Overriding the general overload as well means the painter is not even asked for its underline
  // interface.
  void Draw(IdxPatternLinePainter*, const TdxRectF&, TdxAlphaColor) override {}
  void Draw(IdxUnderlinePainter*, const TdxRectF&, TdxAlphaColor) override {}
};

// Draws nothing; one object shared by every border line repository, alive
// until shutdown.
class TdxNoneUnderline : public TdxUnderline {
public:
  using TdxUnderline::Draw;
  // The object has static storage, so the pointer is borrowed: nobody may delete it, and an owning
  // list has to let go of it before the list is destroyed.
  static TdxNoneUnderline* Instance();
  TdxRichEditUnderlineType Id() const override { return TdxRichEditUnderlineType::None; }
  TRect CalcLineBounds(const TRect&, int32_t) const override { return TRect(); }
  void Draw(IdxPatternLinePainter*, const TdxRectF&, TdxAlphaColor) override {}
  void Draw(IdxUnderlinePainter*, const TdxRectF&, TdxAlphaColor) override {}
};

// Draws nothing: what a strike-out value outside the known types paints
// with, since the packed bits can hold such values.
class TdxStrikeoutNone : public TdxStrikeout {
public:
  using TdxStrikeout::Draw;
  // Also a static object that callers must not delete. It belongs to no repository; the strike-out
  // lookup returns it directly.
  static TdxStrikeoutNone* Instance();
  TdxRichEditStrikeoutType Id() const override { return TdxRichEditStrikeoutType::None; }
  TRect CalcLineBounds(const TRect&, int32_t) const override { return TRect(); }
  void Draw(IdxPatternLinePainter*, const TdxRectF&, TdxAlphaColor) override {}
  void Draw(IdxStrikeoutPainter*, const TdxRectF&, TdxAlphaColor) override {}
};

} // namespace zendrel
