/*
 * Runs the modal dialog in which the ribbon's style and colour scheme are chosen.
 * ShowRibbonOptionsDialog loads the caller's values into the combo boxes, runs the dialog and
 * copies the choices back only when it is accepted. Apart from the scheme, which travels by name,
 * the values are taken from the boxes' indexes, so the order of the items matters. The scheme list
 * depends on the style box and is refilled both when the user picks a style and while the options
 * are loaded.
 */
#include "app/RibbonOptionsForm.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

#include "app/MainWindow.h"

namespace zendrel {

QStringList RibbonColorSchemesOf(TRibbonDemoStyle) {
  // Every style offers every built-in scheme here.
  QStringList names;
  int count = 0;
  const TdxColorSchemeInfo* schemes = ColorSchemes(count);
  for (int i = 0; i < count; ++i)
    names << QLatin1String(schemes[i].Name);
  return names;
}

TRibbonDemoOptionsForm::TRibbonDemoOptionsForm(QWidget* AOwner) : QDialog(AOwner) {
  setObjectName(QStringLiteral("TRibbonDemoOptionsForm"));
  setWindowTitle(QStringLiteral("Options"));
  auto* form = new QFormLayout(this);
  // The layout holds the dialog at its size hint, so the user cannot resize it.
  form->setSizeConstraint(QLayout::SetFixedSize);
  const auto combo = [this](const char* AName, const QStringList& AItems) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(AName));
    box->addItems(AItems);
    return box;
  };
  // The items follow TRibbonDemoStyle, because the index is cast to it and back: "Office 2016" is
  // index 3, rdsOffice2016.
  cbRibbonStyle =
      combo("cbRibbonStyle", {QStringLiteral("Office 2007"), QStringLiteral("Office 2010"),
                              QStringLiteral("Office 2013"), QStringLiteral("Office 2016"),
                              QStringLiteral("Office 2019")});
  // Stays empty until cbRibbonStyleSelect fills it.
  cbColorScheme = combo("cbColorScheme", {});
  cbColorSchemeAccent =
      combo("cbColorSchemeAccent",
            {QStringLiteral("Yellow"), QStringLiteral("Blue"), QStringLiteral("Green"),
             QStringLiteral("Orange"), QStringLiteral("Purple")});
  cbScreenTipStyle =
      combo("cbScreenTipStyle", {QStringLiteral("Show feature descriptions in ScreenTips"),
                                 QStringLiteral("Don't show feature descriptions in ScreenTips"),
                                 QStringLiteral("Don't show ScreenTips")});
  form->addRow(QStringLiteral("Style:"), cbRibbonStyle);
  form->addRow(QStringLiteral("Color scheme:"), cbColorScheme);
  liColorSchemeAccent = new QLabel(QStringLiteral("Color scheme accent:"), this);
  form->addRow(liColorSchemeAccent, cbColorSchemeAccent);
  dxLayoutItem5 = new QLabel(QStringLiteral("ScreenTip style:"), this);
  form->addRow(dxLayoutItem5, cbScreenTipStyle);
  // The hidden boxes are still loaded and saved, so the accent index passes through an accepted
  // dialog unchanged.
  for (QWidget* hidden :
       {static_cast<QWidget*>(liColorSchemeAccent), static_cast<QWidget*>(cbColorSchemeAccent),
        static_cast<QWidget*>(dxLayoutItem5), static_cast<QWidget*>(cbScreenTipStyle)})
    hidden->hide();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
  // LoadOptions has to call the handler itself.
  connect(cbRibbonStyle, &QComboBox::activated, this, [this] { cbRibbonStyleSelect(); });
}

void TRibbonDemoOptionsForm::cbRibbonStyleSelect() {
  cbColorSchemeAccent->setEnabled(cbRibbonStyle->currentIndex() > 0);
  // Read before clear() empties the box, so that the chosen scheme survives the refill. When
  // findText answers -1, as it does for the still empty box, max turns it into 0, the first
  // scheme.
  const QString name = cbColorScheme->currentText();
  cbColorScheme->clear();
  cbColorScheme->addItems(
      RibbonColorSchemesOf(static_cast<TRibbonDemoStyle>(cbRibbonStyle->currentIndex())));
  cbColorScheme->setCurrentIndex(std::max(cbColorScheme->findText(name), 0));
}

void TRibbonDemoOptionsForm::LoadOptions(const QString& AColorSchemeName,
                                         const TScreenTipOptions& AScreenTipOptions,
                                         TRibbonDemoStyle AStyle, int AColorSchemeAccent) {
  cbRibbonStyle->setCurrentIndex(static_cast<int>(AStyle));
  // Fills the scheme box for the style just set; the search for the caller's scheme below would
  // find nothing without it. An unknown name selects the first scheme.
  cbRibbonStyleSelect();
  cbColorScheme->setCurrentIndex(std::max(cbColorScheme->findText(AColorSchemeName), 0));
  cbColorSchemeAccent->setCurrentIndex(AColorSchemeAccent);
  // Switched-off ScreenTips win over the description flag: 2 whenever they are off, otherwise 0
  // with descriptions and 1 without. SaveOptions reads the same numbers back, and 2 gives false
  // for both flags.
  cbScreenTipStyle->setCurrentIndex(!AScreenTipOptions.ShowScreenTips    ? 2
                                    : AScreenTipOptions.ShowDescripitons ? 0
                                                                         : 1);
}

void TRibbonDemoOptionsForm::SaveOptions(QString& AColorSchemeName,
                                         TScreenTipOptions& AScreenTipOptions,
                                         TRibbonDemoStyle& AStyle, int& AColorSchemeAccent) const {
  // The items are the schemes' Name fields, not their captions, so the text can go back as a
  // scheme name.
  AColorSchemeName = cbColorScheme->currentText();
  AStyle = static_cast<TRibbonDemoStyle>(cbRibbonStyle->currentIndex());
  AScreenTipOptions.ShowScreenTips = cbScreenTipStyle->currentIndex() != 2;
  AScreenTipOptions.ShowDescripitons = cbScreenTipStyle->currentIndex() == 0;
  AColorSchemeAccent = cbColorSchemeAccent->currentIndex();
}

bool ShowRibbonOptionsDialog(QWidget* AParent, QString& AColorSchemeName,
                             TScreenTipOptions& AScreenTipOptions, TRibbonDemoStyle& AStyle,
                             int& AColorSchemeAccent) {
  TRibbonDemoOptionsForm form(AParent);
  form.LoadOptions(AColorSchemeName, AScreenTipOptions, AStyle, AColorSchemeAccent);
  // Cancelling or closing the dialog leaves all four arguments as the caller passed them.
  if (form.exec() != QDialog::Accepted)
    return false;
  form.SaveOptions(AColorSchemeName, AScreenTipOptions, AStyle, AColorSchemeAccent);
  return true;
}

} // namespace zendrel
