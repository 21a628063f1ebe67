// "Options": the ribbon's style and the colour scheme offered for it. The
// accent and screen-tip rows are kept hidden, so their values pass through
// unchanged.
#pragma once

#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;

namespace zendrel {

enum class TRibbonDemoStyle;

struct TScreenTipOptions {
  bool ShowScreenTips = true;
  bool ShowDescripitons = true;
};

class TRibbonDemoOptionsForm : public QDialog {
public:
  explicit TRibbonDemoOptionsForm(QWidget* AOwner);

  QComboBox* cbRibbonStyle = nullptr;
  QComboBox* cbColorScheme = nullptr;
  QComboBox* cbColorSchemeAccent = nullptr;
  QComboBox* cbScreenTipStyle = nullptr;
  QLabel* liColorSchemeAccent = nullptr;
  QLabel* dxLayoutItem5 = nullptr;

  void LoadOptions(const QString& AColorSchemeName, const TScreenTipOptions& AScreenTipOptions,
                   TRibbonDemoStyle AStyle, int AColorSchemeAccent);
  void SaveOptions(QString& AColorSchemeName, TScreenTipOptions& AScreenTipOptions,
                   TRibbonDemoStyle& AStyle, int& AColorSchemeAccent) const;
  // Refills the schemes for the chosen style, keeping the chosen name when
  // the new list has it, else the first.
  void cbRibbonStyleSelect();
};

// The colour schemes offered for a style, in order.
QStringList RibbonColorSchemesOf(TRibbonDemoStyle AStyle);

// Shows the form modally; on OK writes the four values back, true.
bool ShowRibbonOptionsDialog(QWidget* AParent, QString& AColorSchemeName,
                             TScreenTipOptions& AScreenTipOptions, TRibbonDemoStyle& AStyle,
                             int& AColorSchemeAccent);

} // namespace zendrel
