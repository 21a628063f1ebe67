/*
 * Lets the user pick one character by font, grid cell or decimal code, and keeps the three
 * controls and the controller in step. A change in one control runs its handler, which writes the
 * choice to the controller and updates the other controls where needed. FEventsSubscribed gates
 * the handlers: it starts false, so signals raised while the form is built reach none of them. The
 * grid and code handlers also switch it off while they write into each other's control.
 */
#include "dialogs/text/SymbolDialog.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/text/SymbolListBox.h"
#include "engine/control/dialogs/DialogForm.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr int MinFormWidth = 527;
constexpr int MinFormHeight = 261;

// Only digits and Backspace are typed into the code; keys that type
// nothing (moving, deleting, the dialog's own keys) work as usual.
class TCharacterCodeEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void keyPressEvent(QKeyEvent* AEvent) override {
    const QString text = AEvent->text();
    const bool types = !text.isEmpty() && text.at(0).isPrint();
    // Compares with '0' to '9' rather than with isDigit, which would also pass the digits of other
    // scripts. Pasted text is not filtered here, so edtCharacterCodePropertiesChange still has to
    // parse and check the whole text.
    if (types && !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9')) {
      AEvent->accept();
      return;
    }
    QLineEdit::keyPressEvent(AEvent);
  }
};

} // namespace

TdxRichEditSymbolDialogForm::TdxRichEditSymbolDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  setObjectName(QStringLiteral("TdxRichEditSymbolDialogForm"));
  setFont(QFont(QStringLiteral("Arial")));
  auto* formLayout = new QVBoxLayout(this);
  auto* fontLine = new QHBoxLayout;
  cmbFont = new TdxRichEditFontNameComboBox(this);
  cmbFont->setObjectName("cmbFont");
  lciFont = new QLabel(this);
  lciFont->setObjectName("lciFont");
  lciFont->setBuddy(cmbFont);
  fontLine->addWidget(lciFont);
  fontLine->addWidget(cmbFont, 1);
  formLayout->addLayout(fontLine);
  lbSymbolList = new TdxSymbolListBox(this);
  lbSymbolList->setObjectName("lbSymbolList");
  formLayout->addWidget(lbSymbolList, 1);
  auto* bottom = new QHBoxLayout;
  edtCharacterCode = new TCharacterCodeEdit(this);
  edtCharacterCode->setObjectName("edtCharacterCode");
  lciCharacterCode = new QLabel(this);
  lciCharacterCode->setObjectName("lciCharacterCode");
  lciCharacterCode->setBuddy(edtCharacterCode);
  bottom->addWidget(lciCharacterCode);
  bottom->addWidget(edtCharacterCode);
  AddOkCancelButtons(bottom);
  formLayout->addLayout(bottom);

  connect(cmbFont, &QComboBox::currentTextChanged, this, [this] {
    if (FEventsSubscribed)
      cmbFontPropertiesChange();
  });
  connect(edtCharacterCode, &QLineEdit::textChanged, this, [this] {
    if (FEventsSubscribed)
      edtCharacterCodePropertiesChange();
  });
  lbSymbolList->OnSymbolChanged = [this] {
    if (FEventsSubscribed)
      SymbolChanged();
  };
  lbSymbolList->OnDoubleClick = [this] {
    if (FEventsSubscribed)
      PressOk();
  };
}

TdxRichEditSymbolDialogForm::~TdxRichEditSymbolDialogForm() = default;

void TdxRichEditSymbolDialogForm::Initialize(TdxFormControllerParameters* AControllerParameters) {
  TdxRichEditDialogFormBase::Initialize(AControllerParameters);
  // Set after the base start-up, so nothing done there overrides it. The explicit minimum takes
  // precedence over the one the layout computes.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setMinimumSize(MinFormWidth, MinFormHeight);
  setSizeGripEnabled(true);
}

// The cast is unchecked: the parameters must be those of the symbol controller. SymbolController
// relies on the type created here for its own cast.
std::unique_ptr<TdxFormController>
TdxRichEditSymbolDialogForm::CreateController(TdxFormControllerParameters* AControllerParameters) {
  return std::make_unique<TdxRichEditInsertSymbolController>(
      static_cast<TdxRichEditInsertSymbolControllerParameters*>(AControllerParameters));
}

TdxRichEditInsertSymbolController* TdxRichEditSymbolDialogForm::SymbolController() const {
  return static_cast<TdxRichEditInsertSymbolController*>(Controller());
}

void TdxRichEditSymbolDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditSymbolDialogForm);
  SetCaption(lciFont, sdxRichEditSymbolDialogFont);
  SetCaption(lciCharacterCode, sdxRichEditSymbolDialogCharacterCode);
}

void TdxRichEditSymbolDialogForm::UpdateFormCore() {
  TdxRichEditInsertSymbolController& controller = *SymbolController();
  cmbFont->SetFontName(controller.FontName());
  lbSymbolList->SetFontName(controller.FontName());
  lbSymbolList->SetSelectedChar(controller.UnicodeChar());
  ShowSelectedCharCode();
}

void TdxRichEditSymbolDialogForm::ShowSelectedCharCode() {
  edtCharacterCode->setText(QString::number(lbSymbolList->SelectedCharCode()));
}

// The grid raises no OnSymbolChanged while it refills, so the character is handed to the
// controller here. It stays the same across fonts, even when the new one lacks it, so the code
// edit needs no update.
void TdxRichEditSymbolDialogForm::cmbFontPropertiesChange() {
  const String name = cmbFont->FontName();
  lbSymbolList->SetFontName(name);
  SymbolController()->SetFontName(name);
  SymbolController()->SetUnicodeChar(lbSymbolList->SelectedChar());
}

// With events left on, writing the code would raise textChanged and select the same cell again
// through edtCharacterCodePropertiesChange.
void TdxRichEditSymbolDialogForm::SymbolChanged() {
  UnsubscribeControlsEvents();
  SymbolController()->SetUnicodeChar(lbSymbolList->SelectedChar());
  ShowSelectedCharCode();
  SubscribeControlsEvents();
}

void TdxRichEditSymbolDialogForm::edtCharacterCodePropertiesChange() {
  bool isNumber = false;
  const qlonglong code = edtCharacterCode->text().toLongLong(&isNumber);
  // Text that is empty, not a number or too large for 64 bits fails to parse. A refused code
  // leaves the grid and the controller on the last accepted character: typing 65 passes through 6,
  // which is below the grid's first code 32 and ignored, and then selects A if the font has it.
  if (!isNumber || code <= 0 || !lbSymbolList->IsCodeChar(code))
    return;
  UnsubscribeControlsEvents();
  lbSymbolList->SetSelectedChar(static_cast<Char>(code));
  SymbolController()->SetUnicodeChar(lbSymbolList->SelectedChar());
  SubscribeControlsEvents();
}

} // namespace zendrel
