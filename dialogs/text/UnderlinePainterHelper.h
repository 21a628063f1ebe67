// The underline style combo of the font dialog lists the underline types as
// drawn lines, through the document's own underline patterns and pattern
// line painter (adjusted to draw in screen pixels), and maps its selection
// to and from an underline type.
#pragma once

#include <optional>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/painting/PatternLinePainter.h"

class QComboBox;

namespace zendrel {

class TdxGraphics;
class TdxPainter;
class TdxUnderline;
class TdxUnderlineRepository;

// Dash patterns measured in screen pixels.
class TdxScreenCharacterLinePainterParameters : public TdxPatternLinePainterParameters {
public:
  float PixelsToLayoutUnitsF(float AValue, float) const override { return AValue; }
};

// The document's pattern line painter drawing in the pixels of its
// painter's surface.
class TdxScreenCharacterLinePainter : public TdxRichEditPatternLinePainter {
public:
  TdxScreenCharacterLinePainter(TdxPainter* APainter,
                                const TdxDocumentLayoutUnitConverter* AUnitConverter);

  const TdxPatternLinePainterParameters* Parameters() const override { return FScreenParameters; }
  float LayoutUnitsToPixelsF(float AValue, float) const override { return AValue; }
  float PixelsToLayoutUnitsF(float AValue, float) const override { return AValue; }

protected:
  bool IsVertical() const override { return false; }

private:
  const TdxPatternLinePainterParameters* FScreenParameters;
};

class TdxUnderlinePainterHelper {
public:
  struct TItem {
    String Text;
    TdxUnderline* Underline;
  };

  TdxUnderlinePainterHelper();
  ~TdxUnderlinePainterHelper();

  const std::vector<TItem>& Items() const { return FItems; }
  TdxUnderlineRepository* UnderlineRepository() const { return FUnderlineRepository; }
  // Refills the items from the repository; without one they stay empty.
  void SetUnderlineRepository(TdxUnderlineRepository* AValue);

  // Copies the items into the combo and draws them from then on.
  void Subscribe(QComboBox* AControl);
  // Undetermined while nothing is selected.
  std::optional<TdxRichEditUnderlineType> UnderlineType() const;
  // A type the list does not offer (DashSmallGap), or none, selects nothing.
  void SetUnderlineType(std::optional<TdxRichEditUnderlineType> AValue);

  // One combo item: the window colour, then the line in the text colour
  // (twice as thick for the thick styles); the None item leaves its text to
  // the caller.
  void DrawUnderlineItem(TdxGraphics* AGraphics, int32_t AIndex, const TRect& ABounds,
                         TdxAlphaColor AWindowColor, TdxAlphaColor AWindowTextColor) const;
  // The bounds shrunk by 2 pixels on every side.
  static TdxRectF CalcClipBounds(const TRect& ABounds);
  // One sample centred in ABounds and clipped to CalcClipBounds.
  // AUnderlineBoxHeight does not change the drawing.
  static void DrawUnderlineItemCore(TdxUnderline* AUnderline, TdxGraphics* AGraphics,
                                    const TRect& ABounds, TdxAlphaColor AForeColor,
                                    int32_t AThickness, int32_t AUnderlineBoxHeight);

private:
  void PopulateUnderlineItems();

  std::vector<TItem> FItems;
  QComboBox* FControl = nullptr;
  TdxUnderlineRepository* FUnderlineRepository = nullptr;
};

} // namespace zendrel
