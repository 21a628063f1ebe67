// The editors every dialog is built from, over Qt Widgets: the measurement
// box, the integer box, the combo whose items carry values, the check box
// of a value that may be undetermined, the colour box with "..." and
// "Auto", and the combo of installed font names.
#pragma once

#include <functional>
#include <optional>

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include "platform/core/Types.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace zendrel {

class TdxMeasurementUnitEditHelper;

QString ToQString(StringView AText);
String FromQString(const QString& AText);

// A measurement: any text may be typed, the dialog checks it as the box is
// left or the dialog confirmed (a refused value keeps the focus and shows
// the range), where a QDoubleSpinBox would clamp silently. The spin buttons
// step through the installed handler.
class TdxMeasurementUnitEdit : public QAbstractSpinBox {
public:
  // The new text for a step up or down, or nothing to leave the box as is.
  using TIncrementHandler = std::function<std::optional<String>(bool AUp)>;
  // The error text of the box's current text, or nothing when valid.
  using TValidateHandler = std::function<std::optional<String>()>;

  explicit TdxMeasurementUnitEdit(QWidget* AParent = nullptr);

  String Text() const;
  void SetText(const String& AText);
  // The line the user types in.
  QLineEdit* Editor() const { return lineEdit(); }
  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }
  void SetRange(double AMin, double AMax);
  void SetIncrementHandler(TIncrementHandler AHandler) { FIncrementHandler = std::move(AHandler); }
  void SetValidateHandler(TValidateHandler AHandler) { FValidateHandler = std::move(AHandler); }
  // Runs the check; a refused value shows its message, keeps the focus and
  // answers false.
  bool ValidateEdit();
  // Raised when the user changed the text (not by SetText).
  std::function<void()> OnChange;

  void stepBy(int ASteps) override;
  QValidator::State validate(QString& AInput, int& APos) const override;

protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* AEvent) override;

private:
  double FMinValue = 0;
  double FMaxValue = 0;
  TIncrementHandler FIncrementHandler;
  TValidateHandler FValidateHandler;
  bool FValidating = false;
  // Set while the check runs as the focus leaves.
  bool FLeaving = false;
  bool FSettingText = false;
};

// An integer: out-of-range and even non-numeric text is let through to the
// dialog's ValidateNumber before OK; the spin buttons stay within range.
class TdxIntegerEdit : public QAbstractSpinBox {
public:
  explicit TdxIntegerEdit(QWidget* AParent = nullptr);

  int32_t Minimum() const { return FMinimum; }
  int32_t Maximum() const { return FMaximum; }
  void SetRange(int32_t AMin, int32_t AMax);
  // Nothing when the text is not an integer.
  std::optional<int32_t> Value() const;
  // Nothing shows an empty box.
  void SetValue(std::optional<int32_t> AValue);
  String Text() const;
  QLineEdit* Editor() const { return lineEdit(); }
  std::function<void()> OnChange;

  void stepBy(int ASteps) override;
  QValidator::State validate(QString& AInput, int& APos) const override;

protected:
  StepEnabled stepEnabled() const override;

private:
  int32_t FMinimum = 0;
  int32_t FMaximum = 0;
  bool FSettingText = false;
};

// A combo whose items carry an integer value, independent of caption and
// position.
class TdxValueComboBox : public QComboBox {
public:
  explicit TdxValueComboBox(QWidget* AParent = nullptr);

  // The index of the new item.
  int AddItemValue(const String& ACaption, int32_t AValue);
  // The selected item's value; -1 and false without a selected item or value.
  bool TryGetItemValue(int32_t& AValue) const;
  // Selects the first item carrying the value; -1 or a value no item
  // carries leaves no selection.
  void SelectItemByValue(int32_t AValue);
  // Refills the items, keeping the index (at least 0 when items exist).
  void Populate(const std::function<void(TdxValueComboBox&)>& AFill);
};

// A check box for a value that may be undetermined (a selection mixing
// both): nothing shows the partial state, which the user's first click
// leaves for good.
class TdxTriStateCheckBox : public QCheckBox {
public:
  explicit TdxTriStateCheckBox(QWidget* AParent = nullptr);

  std::optional<bool> Value() const;
  void SetValue(std::optional<bool> AValue);
  std::function<void()> OnChange;

protected:
  void nextCheckState() override;
};

// A colour: the swatch, "..." (the colour dialog, without alpha) and a text
// button ("Auto" unless captioned otherwise) that sets no colour. What no
// colour means is the dialog's: the automatic colour in most, an
// undetermined one left unchanged in others.
class TdxColorEdit : public QWidget {
public:
  explicit TdxColorEdit(QWidget* AParent = nullptr);

  std::optional<TdxAlphaColor> Value() const { return FValue; }
  void SetValue(std::optional<TdxAlphaColor> AValue);
  void SetAutoCaption(const String& ACaption);
  QToolButton* EllipsisButton() const { return FEllipsisButton; }
  QPushButton* AutoButton() const { return FAutoButton; }
  // Raised when the user chose a colour or pressed the text button.
  std::function<void()> OnChange;
  // The colour picker; tests replace it. Answers nothing when cancelled.
  std::function<std::optional<TdxAlphaColor>(std::optional<TdxAlphaColor> ACurrent,
                                             QWidget* AOwner)>
      PickColor;

private:
  void UpdateSwatch();
  void UserSetValue(std::optional<TdxAlphaColor> AValue);

  std::optional<TdxAlphaColor> FValue;
  QLabel* FSwatch;
  QToolButton* FEllipsisButton;
  QPushButton* FAutoButton;
};

// The installed font families a dialog offers: the smoothly scalable ones.
// A test or benchmark may install its own list.
using TdxFontFamiliesSource = std::function<QStringList()>;
// An empty source restores the font database's.
void SetFontFamiliesSource(TdxFontFamiliesSource ASource);
QStringList InstalledFontFamilies();

// An editable combo of the installed font names, with the fonts the user
// chose last listed first, apart from the others by a separator. A font
// chosen from the list or typed and confirmed counts at once; one stepped
// to by the arrow keys or the wheel once the user confirms it or leaves the
// combo.
class TdxRichEditFontNameComboBox : public QComboBox {
public:
  static constexpr int MaxMRUFonts = 6;

  explicit TdxRichEditFontNameComboBox(QWidget* AParent = nullptr);

  void Reload();
  String FontName() const;
  void SetFontName(const String& AName);
  // The latest first.
  const QStringList& MRUFontNames() const { return FMRUFontNames; }

protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;

private:
  // The recent fonts still installed, a separator, then every family; the
  // text stays.
  void FillItems();
  void UseFont(const QString& AName);

  QStringList FFamilies;
  QStringList FMRUFontNames;
  bool FStepping = false;
  // A font was stepped to and is not yet counted.
  bool FSteppedTo = false;
};

} // namespace zendrel
