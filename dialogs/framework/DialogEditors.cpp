/*
 * Implements the dialogs' input controls over Qt Widgets, converting between the program's UTF-16
 * strings and QString where the two meet. Controls with an OnChange raise it for the user's
 * actions and stay quiet when code sets their value, by a flag or by listening to a signal that
 * only clicks raise. The number boxes let any text in: the measurement box asks a handler for a
 * verdict when it is left, while the integer box just parses on request. The font combo fills from
 * a replaceable family list and tells fonts merely stepped to from those really chosen.
 */
#include "dialogs/framework/DialogEditors.h"

#include <algorithm>

#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "dialogs/framework/DialogStrings.h"
#include "engine/base/FileDialogs.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

QString ToQString(StringView AText) {
  return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

// The cast needs Char to be a 16-bit unit, as utf16() delivers. The length is passed along, so
// null characters inside the text survive.
String FromQString(const QString& AText) {
  return String(reinterpret_cast<const Char*>(AText.utf16()), static_cast<size_t>(AText.size()));
}

// ---- TdxMeasurementUnitEdit ------------------------------------------------

TdxMeasurementUnitEdit::TdxMeasurementUnitEdit(QWidget* AParent) : QAbstractSpinBox(AParent) {
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setKeyboardTracking(true);
  // textChanged also fires when code sets the text, and it fires within the setText call, so a
  // flag held around that call is enough to keep OnChange for the user.
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (!FSettingText && OnChange)
      OnChange();
  });
}

String TdxMeasurementUnitEdit::Text() const {
  return FromQString(lineEdit()->text());
}

void TdxMeasurementUnitEdit::SetText(const String& AText) {
  FSettingText = true;
  lineEdit()->setText(ToQString(AText));
  FSettingText = false;
}

void TdxMeasurementUnitEdit::SetRange(double AMin, double AMax) {
  FMinValue = AMin;
  FMaxValue = AMax;
}

// Answers true without a handler, and also while a check is already running: showing the message
// moves the focus, which can lead back here through focusOutEvent, and a second message must not
// open on top of the first.
bool TdxMeasurementUnitEdit::ValidateEdit() {
  if (!FValidateHandler || FValidating)
    return true;
  std::optional<String> error = FValidateHandler();
  if (!error)
    return true;
  FValidating = true;
  // While the focus is leaving, taking it back here would clash with the move in progress;
  // focusOutEvent queues that instead.
  if (!FLeaving)
    setFocus();
  lineEdit()->selectAll();
  // Without a service no message appears, but the value is still refused.
  if (IdxFileDialogService* service = FileDialogService())
    service->ShowWarningMessage(*error);
  FValidating = false;
  return false;
}

// Asks the handler once per step: -3 makes three calls with false. Each text is set before the
// next call, so a handler that reads the box goes on from the previous step. Nothing from the
// handler ends the loop and keeps the steps already made.
void TdxMeasurementUnitEdit::stepBy(int ASteps) {
  if (!FIncrementHandler || ASteps == 0)
    return;
  for (int i = 0; i < std::abs(ASteps); ++i) {
    std::optional<String> text = FIncrementHandler(ASteps > 0);
    if (!text)
      return;
    lineEdit()->setText(ToQString(*text)); // a user's step: raises OnChange
  }
}

// Accepting everything lets the user type freely, units and half-finished numbers included; the
// verdict is left to ValidateEdit.
QValidator::State TdxMeasurementUnitEdit::validate(QString&, int&) const {
  return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TdxMeasurementUnitEdit::stepEnabled() const {
  return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

void TdxMeasurementUnitEdit::focusOutEvent(QFocusEvent* AEvent) {
  QAbstractSpinBox::focusOutEvent(AEvent);
  // Leaving for the dialog's Cancel button needs no valid value.
  QWidget* next = QApplication::focusWidget();
  // The button is recognised by its object name alone, so a dialog that names it differently gets
  // the check on cancelling too. A null next, with the focus outside the application, also leads
  // to the check.
  if (next && next->objectName() == QLatin1String("btnCancel"))
    return;
  FLeaving = true;
  const bool valid = ValidateEdit();
  FLeaving = false;
  if (!valid)
    // The focus is still moving on: take it back once it has arrived.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(); }, Qt::QueuedConnection);
}

// ---- TdxIntegerEdit --------------------------------------------------------

TdxIntegerEdit::TdxIntegerEdit(QWidget* AParent) : QAbstractSpinBox(AParent) {
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (!FSettingText && OnChange)
      OnChange();
  });
}

void TdxIntegerEdit::SetRange(int32_t AMin, int32_t AMax) {
  FMinimum = AMin;
  FMaximum = AMax;
}

// Blanks around the number are allowed, so " 12 " gives 12. The range is not looked at here: a
// number outside it is returned as typed.
std::optional<int32_t> TdxIntegerEdit::Value() const {
  int32_t value = 0;
  if (!TryStrToInt(Trim(Text()), value))
    return std::nullopt;
  return value;
}

void TdxIntegerEdit::SetValue(std::optional<int32_t> AValue) {
  FSettingText = true;
  lineEdit()->setText(AValue ? QString::number(*AValue) : QString());
  FSettingText = false;
}

String TdxIntegerEdit::Text() const {
  return FromQString(lineEdit()->text());
}

// Text that is no integer counts as the minimum: with a range of 1 to 10, one step up from an
// empty box gives 2. The sum is made in 64 bits so that stepping from the largest int32_t cannot
// overflow. The flag is not set, so OnChange is raised.
void TdxIntegerEdit::stepBy(int ASteps) {
  int64_t value = Value().value_or(FMinimum) + static_cast<int64_t>(ASteps);
  // Equal bounds, as in a new box with 0 and 0, mean that no range was set, and the value is not
  // clamped.
  if (FMaximum > FMinimum)
    value = std::clamp<int64_t>(value, FMinimum, FMaximum);
  lineEdit()->setText(QString::number(value));
}

QValidator::State TdxIntegerEdit::validate(QString&, int&) const {
  return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled TdxIntegerEdit::stepEnabled() const {
  return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
}

// ---- TdxValueComboBox ------------------------------------------------------

TdxValueComboBox::TdxValueComboBox(QWidget* AParent) : QComboBox(AParent) {}

int TdxValueComboBox::AddItemValue(const String& ACaption, int32_t AValue) {
  addItem(ToQString(ACaption), QVariant(static_cast<int>(AValue)));
  return count() - 1;
}

bool TdxValueComboBox::TryGetItemValue(int32_t& AValue) const {
  // Set before any test, so a caller that ignores the result still reads -1. Only the result tells
  // this from an item that really carries -1.
  AValue = -1;
  const int index = currentIndex();
  if (index < 0)
    return false;
  QVariant itemValue = itemData(index);
  if (!itemValue.isValid())
    return false;
  AValue = itemValue.toInt();
  return true;
}

void TdxValueComboBox::SelectItemByValue(int32_t AValue) {
  // Cleared first so that a value without an item leaves no selection. Signals are not blocked:
  // listeners may hear of -1 before they hear of the match.
  setCurrentIndex(-1);
  if (AValue == -1)
    return;
  for (int i = 0; i < count(); ++i) {
    QVariant itemValue = itemData(i);
    // An item without data would convert to 0 and wrongly match a search for 0, hence the test for
    // validity.
    if (itemValue.isValid() && itemValue.toInt() == AValue) {
      setCurrentIndex(i);
      return;
    }
  }
}

// The index is read before clear() loses it, then fitted to the new items: 5 becomes 2 when three
// items are left, and -1 becomes 0. AFill runs with signals blocked, and the earlier blocking
// state is put back afterwards, so a caller's own blocking holds.
void TdxValueComboBox::Populate(const std::function<void(TdxValueComboBox&)>& AFill) {
  const bool blocked = blockSignals(true);
  const int index = currentIndex();
  clear();
  AFill(*this);
  setCurrentIndex(count() == 0 ? -1 : std::min(std::max(index, 0), count() - 1));
  blockSignals(blocked);
}

// ---- TdxTriStateCheckBox ---------------------------------------------------

TdxTriStateCheckBox::TdxTriStateCheckBox(QWidget* AParent) : QCheckBox(AParent) {
  // clicked follows a click and not setCheckState, so SetValue does not raise OnChange. The state
  // has already moved on by then, and the handler reads the new value.
  connect(this, &QCheckBox::clicked, this, [this] {
    if (OnChange)
      OnChange();
  });
}

std::optional<bool> TdxTriStateCheckBox::Value() const {
  switch (checkState()) {
  case Qt::PartiallyChecked:
    return std::nullopt;
  case Qt::Checked:
    return true;
  default:
    return false;
  }
}

void TdxTriStateCheckBox::SetValue(std::optional<bool> AValue) {
  setTristate(!AValue.has_value());
  setCheckState(!AValue ? Qt::PartiallyChecked : (*AValue ? Qt::Checked : Qt::Unchecked));
}

void TdxTriStateCheckBox::nextCheckState() {
  // Undetermined goes to checked, then the box toggles between two states.
  const bool check = checkState() != Qt::Checked;
  setTristate(false);
  setCheckState(check ? Qt::Checked : Qt::Unchecked);
}

// ---- TdxColorEdit ----------------------------------------------------------

TdxColorEdit::TdxColorEdit(QWidget* AParent) : QWidget(AParent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FSwatch = new QLabel(this);
  FSwatch->setObjectName(QStringLiteral("lblColor"));
  FSwatch->setMinimumWidth(48);
  FSwatch->setFrameShape(QFrame::StyledPanel);
  FSwatch->setAutoFillBackground(true);
  FSwatch->setAlignment(Qt::AlignCenter);
  layout->addWidget(FSwatch, 1);
  FEllipsisButton = new QToolButton(this);
  FEllipsisButton->setObjectName(QStringLiteral("btnColorDialog"));
  FEllipsisButton->setText(QStringLiteral("\u2026"));
  layout->addWidget(FEllipsisButton);
  FAutoButton = new QPushButton(this);
  FAutoButton->setObjectName(QStringLiteral("btnColorAuto"));
  layout->addWidget(FAutoButton);
  // Has to wait until the swatch and this button exist, since it ends in UpdateSwatch, which reads
  // both.
  SetAutoCaption(GetResString(sdxRichEditFontDialogButtonColorAuto));
  // The default picker starts from black when no colour is set. fromRgb ignores alpha, so
  // 0x80FF0000 opens as plain red.
  PickColor = [](std::optional<TdxAlphaColor> ACurrent,
                 QWidget* AOwner) -> std::optional<TdxAlphaColor> {
    QColor chosen =
        QColorDialog::getColor(ACurrent ? QColor::fromRgb(*ACurrent) : QColor(Qt::black), AOwner);
    if (!chosen.isValid())
      return std::nullopt;
    return static_cast<TdxAlphaColor>(chosen.rgb()); // opaque: no alpha is offered
  };
  connect(FEllipsisButton, &QToolButton::clicked, this, [this] {
    if (!PickColor)
      return;
    // A cancelled dialog changes nothing and raises nothing; choosing the same colour again still
    // raises OnChange.
    if (std::optional<TdxAlphaColor> color = PickColor(FValue, this))
      UserSetValue(*color);
  });
  connect(FAutoButton, &QPushButton::clicked, this, [this] { UserSetValue(std::nullopt); });
  UpdateSwatch();
}

void TdxColorEdit::SetValue(std::optional<TdxAlphaColor> AValue) {
  FValue = AValue;
  UpdateSwatch();
}

void TdxColorEdit::SetAutoCaption(const String& ACaption) {
  FAutoButton->setText(ToQString(ACaption));
  // As wide as its caption and a margin.
  FAutoButton->setFixedWidth(FAutoButton->fontMetrics().horizontalAdvance(FAutoButton->text()) +
                             16);
  // The swatch shows the caption while no colour is set, so it has to follow the new text.
  UpdateSwatch();
}

void TdxColorEdit::UpdateSwatch() {
  QPalette palette = FSwatch->palette();
  if (FValue) {
    palette.setColor(QPalette::Window, QColor::fromRgb(*FValue));
    FSwatch->setText(QString());
  } else {
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    // text() returns a copy, so the button keeps its mnemonic while the swatch shows "&Auto" as
    // "Auto".
    FSwatch->setText(FAutoButton->text().remove(QLatin1Char('&')));
  }
  FSwatch->setPalette(palette);
}

void TdxColorEdit::UserSetValue(std::optional<TdxAlphaColor> AValue) {
  // Stored before OnChange runs, so a handler that calls Value gets the new colour.
  SetValue(AValue);
  if (OnChange)
    OnChange();
}

// ---- Font families ---------------------------------------------------------

namespace {

TdxFontFamiliesSource& FontFamiliesSourceSlot() {
  static TdxFontFamiliesSource source;
  return source;
}

} // namespace

// The source is shared by the whole process. Combos that are already filled keep their list until
// Reload.
void SetFontFamiliesSource(TdxFontFamiliesSource ASource) {
  FontFamiliesSourceSlot() = std::move(ASource);
}

// An installed source is passed on as it is: the scalable filter and the merging of names below
// apply to the font database only.
QStringList InstalledFontFamilies() {
  if (const TdxFontFamiliesSource& source = FontFamiliesSourceSlot())
    return source();
  // Each family once, by the name documents use: the font database tells
  // a family installed by several foundries (or in several formats) apart
  // as "C059 [urw]" and "C059 [UKWN]".
  QStringList result;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isSmoothlyScalable(family))
      continue;
    // For "C059 [urw]" the bracket part starts at 4, which leaves "C059". Without one the index is
    // -1 and the name stays whole.
    const qsizetype foundry = family.lastIndexOf(QStringLiteral(" ["));
    const QString name = foundry > 0 && family.endsWith(u']') ? family.left(foundry) : family;
    // The database lists a family's foundries one after another.
    if (result.isEmpty() || result.back().compare(name, Qt::CaseInsensitive) != 0)
      result.append(name);
  }
  // The comparison above sees only the previous name; this removes exact repeats that lie further
  // apart.
  result.removeDuplicates();
  return result;
}

TdxRichEditFontNameComboBox::TdxRichEditFontNameComboBox(QWidget* AParent) : QComboBox(AParent) {
  setEditable(true);
  // Otherwise Enter would add any typed text to the list as an item.
  setInsertPolicy(QComboBox::NoInsert);
  Reload();
  // The base class emits activated while it handles a key or the wheel, so FStepping is still set
  // here for a step. A step is only noted; any other choice counts at once.
  connect(this, &QComboBox::activated, this, [this](int AIndex) {
    if (FStepping)
      FSteppedTo = true;
    else
      UseFont(itemText(AIndex));
  });
}

void TdxRichEditFontNameComboBox::Reload() {
  FFamilies = InstalledFontFamilies();
  FillItems();
}

// clear() also empties the edit, so the text is saved and restored around the refill, with signals
// blocked to hide the states in between. Recent fonts that are no longer installed are passed over
// but stay remembered, and the listed ones appear again among all families.
void TdxRichEditFontNameComboBox::FillItems() {
  const QString current = currentText();
  const bool blocked = blockSignals(true);
  clear();
  for (const QString& name : FMRUFontNames)
    if (FFamilies.contains(name))
      addItem(name);
  if (count() > 0)
    insertSeparator(count());
  addItems(FFamilies);
  setEditText(current);
  blockSignals(blocked);
}

// Ignores names that are not installed, compared exactly, case included. Removing before
// prepending moves a known font to the front without a duplicate; with six remembered, a new one
// pushes out the oldest.
void TdxRichEditFontNameComboBox::UseFont(const QString& AName) {
  if (!FFamilies.contains(AName))
    return;
  FMRUFontNames.removeAll(AName);
  FMRUFontNames.prepend(AName);
  while (FMRUFontNames.size() > MaxMRUFonts)
    FMRUFontNames.removeLast();
  FillItems();
  const bool blocked = blockSignals(true);
  // The refill put this font first, so index 0 selects it; blocked signals keep the selection from
  // looking like another change.
  setCurrentIndex(0);
  blockSignals(blocked);
}

void TdxRichEditFontNameComboBox::keyPressEvent(QKeyEvent* AEvent) {
  switch (AEvent->key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Home:
  case Qt::Key_End:
    FStepping = true;
    QComboBox::keyPressEvent(AEvent);
    FStepping = false;
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter: {
    // Enter confirms the font the edit shows, typed or stepped to.
    const bool confirm = !view()->isVisible();
    QComboBox::keyPressEvent(AEvent);
    if (confirm) {
      // Cleared so that leaving the combo later does not count the same font again.
      FSteppedTo = false;
      UseFont(currentText());
    }
    return;
  }
  default:
    break;
  }
  QComboBox::keyPressEvent(AEvent);
}

void TdxRichEditFontNameComboBox::wheelEvent(QWheelEvent* AEvent) {
  // Works as for the arrow keys: a turn of the wheel through ten fonts must not push ten names
  // into the recent list.
  FStepping = true;
  QComboBox::wheelEvent(AEvent);
  FStepping = false;
}

void TdxRichEditFontNameComboBox::focusOutEvent(QFocusEvent* AEvent) {
  QComboBox::focusOutEvent(AEvent);
  if (FSteppedTo) {
    FSteppedTo = false;
    UseFont(currentText());
  }
}

String TdxRichEditFontNameComboBox::FontName() const {
  return FromQString(currentText());
}

// The search ignores case, so "arial" selects "Arial" and shows the list's spelling; an unknown
// name is shown as given, with no item selected. The text is set last because selecting -1 empties
// the edit. Selecting by code does not emit activated, so the font is not counted as recent.
void TdxRichEditFontNameComboBox::SetFontName(const String& AName) {
  const QString name = ToQString(AName);
  const int index = findText(name, Qt::MatchFixedString);
  setCurrentIndex(index);
  setEditText(index >= 0 ? itemText(index) : name);
}

} // namespace zendrel
