// The ribbon's colour pickers: a drop-down (a split button's menu or a
// sub-item's) holding a default-colour button, the theme colours of the
// chosen colour map with five rows of shades, ten standard colours, the
// custom colours picked so far, "More Colors..." (a colour dialog) and
// "Setup..." (the gallery's spacing). An invalid QColor is "no colour".
#pragma once

#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QMenu;
class QToolButton;
class QWidget;

namespace zendrel {

using TColorMap = std::array<QColor, 10>;
struct TColorMapInfo {
  const char* Name;
  // Colours 2 to 9 as 0xRRGGBB; 0 and 1 are the window's background and
  // text, read when used.
  std::array<uint32_t, 8> ThemeColors;
};

// The six built-in maps, "Default" first.
const TColorMapInfo* ColorMaps(int& ACount);
TColorMap ColorMapOf(const TColorMapInfo& AInfo);
// The five shades of a theme colour, top row first.
std::array<QColor, 5> ColorShades(const QColor& AColor);
// A swatch's caption: the colour's web name when it has one, else "$" and
// its six hexadecimal digits blue first.
QString ColorCaption(const QColor& AColor);

// "Color Dialog Setup": whether the gallery keeps its padding.
class TColorDialogSetupForm : public QDialog {
public:
  explicit TColorDialogSetupForm(QWidget* AParent);
  QCheckBox* chkRemoveHorizontalItemPadding = nullptr;
  QCheckBox* chkRemoveVerticalItemPadding = nullptr;
  // Shows the form with both flags; on OK writes them back, true.
  bool GetSettings(bool& ARemoveHorizontalItemPadding, bool& ARemoveVerticalItemPadding);
};

class TColorPickerController {
public:
  // Fills AContainer and AColorMapItem (both owned by the caller); the
  // map gallery lists the colour maps, and the one selected there gives
  // the theme colours. ADefaultColor is what the default button picks.
  TColorPickerController(QMenu* AContainer, QListWidget* AColorMapItem, const QColor& ADefaultColor,
                         const QString& ADefaultColorCaption);
  ~TColorPickerController();
  TColorPickerController(const TColorPickerController&) = delete;
  TColorPickerController& operator=(const TColorPickerController&) = delete;

  const QColor& Color() const { return FColor; }
  const QColor& DefaultColor() const { return FDefaultColor; }
  // Raised whenever a colour is picked (the same one again too).
  std::function<void()> OnColorChanged;

  // The drop-down's parts, as a user finds them.
  QWidget* Gallery() const { return FGallery; }
  QToolButton* NoColorButton() const { return FNoColorButton; }
  QAction* MoreColorsButton() const { return FMoreColorsButton; }
  QAction* ColorDialogSetup() const { return FColorDialogSetup; }
  // The swatches of a group: 0 theme colours, 1 shades (row by row),
  // 2 standard colours, 3 custom colours.
  QList<QToolButton*> Swatches(int AGroup) const;
  QLabel* CustomColorsHeader() const { return FCustomHeader; }
  int HorizontalItemSpacing() const;
  int ShadesVerticalSpacing() const;

  // Selects a map in the map gallery, which builds its theme colours and
  // shades.
  void SelectColorMap(int AIndex);
  QListWidget* ColorMapGallery() const { return FColorMapItem; }
  // The selected map's glyph, 16 or 32 pixels square: its colours 2 to 5
  // in the four quarters, framed in gray.
  const QPixmap& ColorMapGlyph(bool ALarge) const { return FColorMapGlyph[ALarge ? 1 : 0]; }
  void SetColor(const QColor& AColor);
  // How "More Colors..." asks for a colour and "Setup..." for the
  // spacing; tests install their own. Nil restores the dialogs.
  static void SetColorDialogHandler(std::function<bool(QColor&)> AHandler);
  static void SetSetupDialogHandler(std::function<bool(bool&, bool&)> AHandler);

private:
  void FillColorMaps();
  void ColorMapItemClick();
  void BuildColorPalette(int AIndex);
  void UpdateColorMapGlyph(int AIndex);
  QToolButton* AddSwatch(QGridLayout* AGrid, int ARow, int AColumn, const QColor& AColor);
  void MoreColorsButtonClick();
  void ColorDialogSetupButtonClick();

  QMenu* FContainer;
  QListWidget* FColorMapItem;
  std::array<QPixmap, 2> FColorMapGlyph;
  QColor FColor;
  QColor FDefaultColor;
  QWidget* FGallery = nullptr;
  QToolButton* FNoColorButton = nullptr;
  QAction* FMoreColorsButton = nullptr;
  QAction* FColorDialogSetup = nullptr;
  std::array<QGridLayout*, 4> FGroups{};
  QLabel* FCustomHeader = nullptr;
  int FCustomCount = 0;
};

// A square of the colour framed in gray (see-through inside for none).
QIcon ColorSwatchIcon(const QColor& AColor, int ASize);

} // namespace zendrel
