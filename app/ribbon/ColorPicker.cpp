/*
 * Builds the drop-down colour gallery and keeps its current colour. Selecting a row in the map
 * list rebuilds the theme swatches and their shades from that map, while standard and custom
 * swatches stay as they are. A click on a swatch or on the default button ends in SetColor, which
 * stores the colour and then calls OnColorChanged; a colour taken from the dialog becomes a swatch
 * that is clicked in code. The constructor must make the grids and connect the list before filling
 * it, because selecting the first map builds the first palette. Both dialog handlers are shared by
 * all controllers.
 */
#include "app/ribbon/ColorPicker.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

#include <cmath>
#include <iterator>

namespace zendrel {

namespace {

// A map's index here is also its row in the map list, so the order of the entries is the order on
// screen.
const TColorMapInfo Maps[] = {
    {"Default", {0x8CB4D2, 0x8B0000, 0xFF0000, 0x0000FF, 0x2F6B55, 0x800080, 0x00FFFF, 0x00A5FF}},
    {"Theme1", {0x1F497D, 0xEEECE1, 0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646}},
    {"Theme2", {0x69676D, 0xC9C2D1, 0xCEB966, 0x9CB084, 0x6BB1C9, 0x6585CF, 0x7E6BC9, 0xA379BB}},
    {"Theme3", {0x323232, 0xE3DED1, 0xF07F09, 0x9F2936, 0x1B587C, 0x4E8542, 0x604878, 0xC19859}},
    {"Theme4", {0x646B86, 0xC5D1D7, 0xD16349, 0xCCB400, 0x8CADAE, 0x8C7B70, 0x8FB08C, 0xD19049}},
    {"Theme5", {0x464646, 0xDEF5FA, 0x2DA2BF, 0xDA1F28, 0xEB641B, 0x39639D, 0x474B78, 0x7D3C4A}},
};

// Read by index up to ColorColumns, so it needs at least that many entries.
const uint32_t StandardColors[] = {0xC00000, 0xFF0000, 0xFFC000, 0xFFFF00, 0x92D050,
                                   0x00B050, 0x00B0F0, 0x0070C0, 0x002060, 0x7030A0};

// Also the size of TColorMap, whose entries BuildColorPalette reads by column, and the point where
// custom colours wrap to a new row.
constexpr int ColorColumns = 10;
// Must match the five entries of ColorShades' result and of its code tables.
constexpr int ShadeRows = 5;

// A function-local static, made on the first call and handed out by reference so that the setter
// can replace it. While it is empty, the real dialog is used.
std::function<bool(QColor&)>& ColorDialogHandler() {
  static std::function<bool(QColor&)> handler;
  return handler;
}

std::function<bool(bool&, bool&)>& SetupDialogHandler() {
  static std::function<bool(bool&, bool&)> handler;
  return handler;
}

// One channel of a shade: codes 0 to 7 lighten towards white, 8 to 12
// darken towards black.
int ShadeChannel(int AChannel, int ACode) {
  // The percentage is how much of the distance to white is kept, so a smaller number gives a
  // lighter shade. Channel 79 with code 0 keeps 80% of 176: 255 - 140.8, cut to 114. A channel
  // already at 255 stays there.
  static const int lighter[] = {80, 60, 50, 40, 35, 25, 15, 5};
  // Here the percentage is how much of the channel itself is kept: 200 with code 9 becomes 150,
  // and 0 stays 0.
  static const int darker[] = {90, 75, 50, 25, 10};
  if (ACode < 8)
    return static_cast<int>(255.0 - lighter[ACode] / 100.0 * (255 - AChannel));
  return static_cast<int>(AChannel * darker[ACode - 8] / 100.0);
}

// Follows the application font, so swatches grow with the text. It is read at each use: a font
// changed later affects only swatches made after that.
int SwatchSize() {
  return QFontMetrics(QApplication::font()).height();
}

} // namespace

const TColorMapInfo* ColorMaps(int& ACount) {
  ACount = static_cast<int>(std::size(Maps));
  return Maps;
}

// Entries 0 and 1 come from the palette at the time of the call, so a map built earlier does not
// follow a later palette change.
TColorMap ColorMapOf(const TColorMapInfo& AInfo) {
  TColorMap map;
  const QPalette palette = QApplication::palette();
  map[0] = palette.color(QPalette::Base);
  map[1] = palette.color(QPalette::Text);
  for (size_t i = 0; i < AInfo.ThemeColors.size(); ++i)
    map[i + 2] = QColor::fromRgb(AInfo.ThemeColors[i]);
  return map;
}

std::array<QColor, 5> ColorShades(const QColor& AColor) {
  // The mean of the channels, in whole numbers, picks the table. Black (0) can only be lightened
  // and white (255) only darkened. 0x1F497D gives (31 + 73 + 125) / 3 = 76 and takes the middle
  // table.
  const int brightness = (AColor.red() + AColor.green() + AColor.blue()) / 3;
  // For black these codes give the greys 127, 165, 191, 216 and 242 from top to bottom.
  static const int dark[] = {2, 4, 5, 6, 7};
  static const int middle[] = {0, 1, 1, 9, 10};
  // For white these codes give 229, 191, 127, 63 and 25.
  static const int light[] = {8, 9, 10, 11, 12};
  const int* codes = brightness < 20 ? dark : brightness < 230 ? middle : light;
  std::array<QColor, 5> shades;
  for (int row = 0; row < ShadeRows; ++row)
    shades[static_cast<size_t>(row)] =
        QColor(ShadeChannel(AColor.red(), codes[row]), ShadeChannel(AColor.green(), codes[row]),
               ShadeChannel(AColor.blue(), codes[row]));
  return shades;
}

QString ColorCaption(const QColor& AColor) {
  if (!AColor.isValid())
    return QString();
  // When two names share a value, the first in Qt's list is used. rgb() reports full opacity, so
  // "transparent" would compare equal to black; that is why it is excluded.
  for (const QString& name : QColor::colorNames())
    if (QColor::fromString(name).rgb() == AColor.rgb() && name != QStringLiteral("transparent"))
      return name;
  // Red 0xC0, green 0x50, blue 0x4D gives "$4D50C0". The width of 2 keeps the leading zero of a
  // small channel.
  return QStringLiteral("$%1%2%3")
      .arg(AColor.blue(), 2, 16, QLatin1Char('0'))
      .arg(AColor.green(), 2, 16, QLatin1Char('0'))
      .arg(AColor.red(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

QIcon ColorSwatchIcon(const QColor& AColor, int ASize) {
  QPixmap pixmap(ASize, ASize);
  // A new pixmap's contents are undefined, so it is cleared first; for an invalid colour this
  // leaves the inside see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  if (AColor.isValid())
    painter.fillRect(0, 0, ASize, ASize, AColor);
  painter.setPen(QColor(0x80, 0x80, 0x80));
  // A one-pixel outline reaches one pixel beyond the given width and height, hence ASize - 1 to
  // keep the right and bottom edges inside the pixmap.
  painter.drawRect(0, 0, ASize - 1, ASize - 1);
  // Painting has to be finished before the pixmap is handed to the icon.
  painter.end();
  return QIcon(pixmap);
}

// The boxes start unticked; GetSettings gives them their state before the form is shown. The
// children belong to the form and go with it.
TColorDialogSetupForm::TColorDialogSetupForm(QWidget* AParent) : QDialog(AParent) {
  setObjectName(QStringLiteral("TColorDialogSetupForm"));
  setWindowTitle(QStringLiteral("Color Dialog Setup"));
  auto* column = new QVBoxLayout(this);
  chkRemoveHorizontalItemPadding =
      new QCheckBox(QStringLiteral("Remove &Horizontal Item Padding"), this);
  chkRemoveHorizontalItemPadding->setObjectName(QStringLiteral("chkRemoveHorizontalItemPadding"));
  chkRemoveVerticalItemPadding =
      new QCheckBox(QStringLiteral("Remove &Vertical Item Padding"), this);
  chkRemoveVerticalItemPadding->setObjectName(QStringLiteral("chkRemoveVerticalItemPadding"));
  column->addWidget(chkRemoveHorizontalItemPadding);
  column->addWidget(chkRemoveVerticalItemPadding);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
}

// The arguments carry the settings in and out. On Cancel they keep the values they came with, so
// the caller needs no copy of its own.
bool TColorDialogSetupForm::GetSettings(bool& ARemoveHorizontalItemPadding,
                                        bool& ARemoveVerticalItemPadding) {
  chkRemoveHorizontalItemPadding->setChecked(ARemoveHorizontalItemPadding);
  chkRemoveVerticalItemPadding->setChecked(ARemoveVerticalItemPadding);
  if (exec() != QDialog::Accepted)
    return false;
  ARemoveHorizontalItemPadding = chkRemoveHorizontalItemPadding->isChecked();
  ARemoveVerticalItemPadding = chkRemoveVerticalItemPadding->isChecked();
  return true;
}

TColorPickerController::TColorPickerController(QMenu* AContainer, QListWidget* AColorMapItem,
                                               const QColor& ADefaultColor,
                                               const QString& ADefaultColorCaption)
    : FContainer(AContainer), FColorMapItem(AColorMapItem), FDefaultColor(ADefaultColor) {
  // The gallery is the context object of the connections below, so they end when it is destroyed.
  FGallery = new QWidget(AContainer);
  FGallery->setObjectName(QStringLiteral("ColorGallery"));
  auto* column = new QVBoxLayout(FGallery);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);
  FNoColorButton = new QToolButton(FGallery);
  FNoColorButton->setObjectName(QStringLiteral("NoColorButton"));
  FNoColorButton->setCheckable(true);
  FNoColorButton->setAutoRaise(true);
  FNoColorButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FNoColorButton->setText(ADefaultColorCaption);
  FNoColorButton->setIcon(ColorSwatchIcon(ADefaultColor, 16));
  FNoColorButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // A click toggles a checkable button, so clicking it while it is already checked would clear it;
  // setChecked(true) puts the mark back.
  QObject::connect(FNoColorButton, &QToolButton::clicked, FGallery, [this] {
    FNoColorButton->setChecked(true);
    SetColor(FDefaultColor);
  });
  column->addWidget(FNoColorButton);
  // Indexed by group. The null entry leaves the shades without a heading, directly under the theme
  // colours they belong to.
  const char* const headers[] = {"Theme Colors", nullptr, "Standard Colors", "Custom Colors"};
  for (size_t group = 0; group < FGroups.size(); ++group) {
    if (headers[group]) {
      auto* header = new QLabel(QLatin1String(headers[group]), FGallery);
      header->setStyleSheet(QStringLiteral("font-weight: bold"));
      column->addWidget(header);
      // There are no custom colours yet; MoreColorsButtonClick shows the heading with the first
      // one.
      if (group == 3) {
        FCustomHeader = header;
        header->hide();
      }
    }
    FGroups[group] = new QGridLayout;
    // Swatches a pixel apart, shade rows touching.
    FGroups[group]->setHorizontalSpacing(1);
    FGroups[group]->setVerticalSpacing(group == 1 ? 0 : 1);
    FGroups[group]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addLayout(FGroups[group]);
  }
  auto* gallery = new QWidgetAction(AContainer);
  // The action takes ownership of the gallery, and the menu shows it as one of its entries.
  gallery->setDefaultWidget(FGallery);
  AContainer->addAction(gallery);
  FMoreColorsButton = AContainer->addAction(QStringLiteral("&More Colors..."));
  FMoreColorsButton->setObjectName(QStringLiteral("MoreColorsButton"));
  QObject::connect(FMoreColorsButton, &QAction::triggered, FGallery,
                   [this] { MoreColorsButtonClick(); });
  FColorDialogSetup = AContainer->addAction(QStringLiteral("&Setup..."));
  FColorDialogSetup->setObjectName(QStringLiteral("ColorDialogSetup"));
  QObject::connect(FColorDialogSetup, &QAction::triggered, FGallery,
                   [this] { ColorDialogSetupButtonClick(); });
  // One column of maps, each named under its strip of colours.
  FColorMapItem->setViewMode(QListView::ListMode);
  FColorMapItem->setFlow(QListView::TopToBottom);
  FColorMapItem->setSpacing(0);
  FColorMapItem->setSelectionMode(QAbstractItemView::SingleSelection);
  // Eight squares and the seven gaps between them, the same size as the strips drawn in
  // FillColorMaps. With a swatch size of 16 that is 135 by 16.
  FColorMapItem->setIconSize(QSize(8 * SwatchSize() + 7, SwatchSize()));
  QObject::connect(FColorMapItem, &QListWidget::itemSelectionChanged, FGallery,
                   [this] { ColorMapItemClick(); });
  // Selects the first map through the connection just made, so the theme and shade grids are
  // filled when it returns.
  FillColorMaps();
  for (int i = 0; i < ColorColumns; ++i)
    AddSwatch(FGroups[2], 0, i, QColor::fromRgb(StandardColors[i]));
  // The default colour to start with; nobody listens yet.
  FNoColorButton->setChecked(true);
  // Set directly rather than through SetColor, so no change is reported.
  FColor = FDefaultColor;
}

TColorPickerController::~TColorPickerController() = default;

// Makes one clickable square and puts it in the grid cell. The colour is copied into the click
// handler and also kept as the "Color" property. On a click the default button loses its mark
// first, then the colour is reported, and the menu closes last, so OnColorChanged runs while the
// menu is still open.
QToolButton* TColorPickerController::AddSwatch(QGridLayout* AGrid, int ARow, int AColumn,
                                               const QColor& AColor) {
  auto* swatch = new QToolButton(FGallery);
  swatch->setObjectName(QStringLiteral("ColorSwatch"));
  swatch->setAutoRaise(true);
  swatch->setIcon(ColorSwatchIcon(AColor, SwatchSize()));
  swatch->setIconSize(QSize(SwatchSize(), SwatchSize()));
  swatch->setToolTip(ColorCaption(AColor));
  swatch->setProperty("Color", AColor);
  QObject::connect(swatch, &QToolButton::clicked, FGallery, [this, AColor] {
    FNoColorButton->setChecked(false);
    SetColor(AColor);
    FContainer->close();
  });
  AGrid->addWidget(swatch, ARow, AColumn);
  return swatch;
}

// Walks the cells row by row and skips empty ones, such as the rest of a half-filled custom row.
// The cast relies on AddSwatch being what fills these grids. A group outside 0 to 3 makes at()
// throw.
QList<QToolButton*> TColorPickerController::Swatches(int AGroup) const {
  QList<QToolButton*> swatches;
  QGridLayout* grid = FGroups.at(static_cast<size_t>(AGroup));
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int column = 0; column < grid->columnCount(); ++column)
      if (QLayoutItem* item = grid->itemAtPosition(row, column))
        swatches << static_cast<QToolButton*>(item->widget());
  return swatches;
}

void TColorPickerController::FillColorMaps() {
  // Each map's strip: its colours 2 to 9 side by side, a pixel apart.
  const int size = SwatchSize();
  // Runs from the last map to the first because each item is inserted at row 0; the list ends up
  // in the order of Maps.
  for (int i = static_cast<int>(std::size(Maps)) - 1; i >= 0; --i) {
    const TColorMap map = ColorMapOf(Maps[i]);
    QPixmap strip(8 * size + 7, size);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int column = 0; column < 8; ++column)
      painter.drawPixmap(
          column * (size + 1), 0,
          ColorSwatchIcon(map[static_cast<size_t>(column + 2)], size).pixmap(QSize(size, size)));
    painter.end();
    FColorMapItem->insertItem(0, new QListWidgetItem(QIcon(strip), QLatin1String(Maps[i].Name)));
  }
  SelectColorMap(0);
}

// An index outside the list is ignored. Choosing the map that is already selected changes no
// selection, so nothing is rebuilt.
void TColorPickerController::SelectColorMap(int AIndex) {
  if (AIndex >= 0 && AIndex < FColorMapItem->count())
    FColorMapItem->setCurrentRow(AIndex);
}

// The current row may be -1 when nothing is current, which must not reach Maps. Repainting is off
// while sixty buttons are replaced, so the half-built gallery is not shown.
void TColorPickerController::ColorMapItemClick() {
  const int index = FColorMapItem->currentRow();
  if (index < 0 || index >= static_cast<int>(std::size(Maps)))
    return;
  FGallery->setUpdatesEnabled(false);
  BuildColorPalette(index);
  UpdateColorMapGlyph(index);
  FGallery->setUpdatesEnabled(true);
}

void TColorPickerController::UpdateColorMapGlyph(int AIndex) {
  const TColorMap map = ColorMapOf(Maps[AIndex]);
  for (size_t i = 0; i < FColorMapGlyph.size(); ++i) {
    const int size = i == 0 ? 16 : 32;
    QPixmap pixmap(size, size);
    // The pixmap needs no clearing first: the four quarters cover it completely.
    QPainter painter(&pixmap);
    const int half = size / 2;
    painter.fillRect(0, 0, half, half, map[2]);
    painter.fillRect(half, 0, size - half, half, map[3]);
    painter.fillRect(0, half, half, size - half, map[4]);
    painter.fillRect(half, half, size - half, size - half, map[5]);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, size - 1, size - 1);
    painter.end();
    FColorMapGlyph[i] = pixmap;
  }
}

// Replaces the ten theme swatches and their fifty shades; groups 2 and 3 are left alone, so custom
// colours survive a change of map.
void TColorPickerController::BuildColorPalette(int AIndex) {
  const TColorMap map = ColorMapOf(Maps[AIndex]);
  for (int group : {0, 1})
    while (QLayoutItem* item = FGroups[static_cast<size_t>(group)]->takeAt(0)) {
      // takeAt hands over the layout item, which does not own its widget, so both have to be
      // deleted.
      delete item->widget();
      delete item;
    }
  for (int column = 0; column < ColorColumns; ++column) {
    AddSwatch(FGroups[0], 0, column, map[static_cast<size_t>(column)]);
    const std::array<QColor, 5> shades = ColorShades(map[static_cast<size_t>(column)]);
    for (int row = 0; row < ShadeRows; ++row)
      AddSwatch(FGroups[1], row, column, shades[static_cast<size_t>(row)]);
  }
}

// Stores the colour before the call, so that a listener reading Color() gets the new one.
void TColorPickerController::SetColor(const QColor& AColor) {
  FColor = AColor;
  if (OnColorChanged)
    OnColorChanged();
}

void TColorPickerController::SetColorDialogHandler(std::function<bool(QColor&)> AHandler) {
  ColorDialogHandler() = std::move(AHandler);
}

void TColorPickerController::SetSetupDialogHandler(std::function<bool(bool&, bool&)> AHandler) {
  SetupDialogHandler() = std::move(AHandler);
}

void TColorPickerController::MoreColorsButtonClick() {
  // Without a current colour the dialog opens on black.
  QColor color = FColor.isValid() ? FColor : QColor(Qt::black);
  bool chosen = false;
  if (ColorDialogHandler()) {
    // The handler gets the starting colour by reference and writes its choice into the same
    // variable.
    chosen = ColorDialogHandler()(color);
  } else {
    QColorDialog dialog(color, FGallery->window());
    chosen = dialog.exec() == QDialog::Accepted;
    color = dialog.selectedColor();
  }
  // A cancelled dialog leaves the current colour and the custom swatches unchanged.
  if (!chosen || !color.isValid())
    return;
  FCustomHeader->show();
  // Rows fill from the left: the thirteenth colour, count 12, goes to row 1, column 2. A colour
  // picked twice gets two swatches.
  QToolButton* swatch =
      AddSwatch(FGroups[3], FCustomCount / ColorColumns, FCustomCount % ColorColumns, color);
  ++FCustomCount;
  // Takes the same path as a user's click, so the default button, the report and the closing of
  // the menu need no second copy here.
  swatch->click();
}

// Group 0 can answer for all four grids, because the setup changes their horizontal spacing
// together.
int TColorPickerController::HorizontalItemSpacing() const {
  return FGroups[0]->horizontalSpacing();
}

int TColorPickerController::ShadesVerticalSpacing() const {
  return FGroups[1]->verticalSpacing();
}

void TColorPickerController::ColorDialogSetupButtonClick() {
  // The grids themselves hold the setting: no spacing means the padding is removed and its box
  // starts ticked.
  bool horizontal = HorizontalItemSpacing() <= 0;
  bool vertical = ShadesVerticalSpacing() <= 0;
  bool accepted = false;
  if (SetupDialogHandler()) {
    accepted = SetupDialogHandler()(horizontal, vertical);
  } else {
    TColorDialogSetupForm form(FGallery->window());
    accepted = form.GetSettings(horizontal, vertical);
  }
  if (!accepted)
    return;
  // Padding kept is a pixel between swatches.
  for (QGridLayout* grid : FGroups)
    grid->setHorizontalSpacing(horizontal ? 0 : 1);
  // Only the shades' vertical spacing can be changed; the other grids keep their pixel between
  // rows.
  FGroups[1]->setVerticalSpacing(vertical ? 0 : 1);
}

} // namespace zendrel
