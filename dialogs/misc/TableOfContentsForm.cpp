/*
 * The controller reads its four options from the parsed TOC field once, when it is built. From
 * then on the form's handlers write a changed box or level count straight into the controller and
 * redraw the preview from the controller's values, so the controls are not read again. The preview
 * has a document of its own, made anew at each redraw. The field's switches are edited in
 * ApplyChanges, which does nothing if the constructor found no TOC field.
 */
#include "dialogs/misc/TableOfContentsForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/misc/MiscDialogsCommon.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/InstructionController.h"
#include "engine/fields/TocField.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/server/ServerOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

using misc_dialogs::ModelOf;

namespace {

// The preview's width in pixels. A right-aligned page number follows the
// dotted stop 50 px from the right edge at the next default stop, which
// this width keeps on the line.
constexpr int PreviewWidth = 320;

} // namespace

// ---- The controller ---------------------------------------------------------

TdxTableOfContentsFormController::TdxTableOfContentsFormController(
    TdxTOCFormControllerParameters* AParameters) {
  TdxDocumentModel* model = ModelOf(AParameters->Control());
  // Without a model the defaults from the class declaration stand: page numbers shown and
  // right-aligned, no hyperlinks, nine levels.
  if (!model)
    return;
  FPieceTable = model->ActivePieceTable();
  // The show command found the TOC field around the selection; it hands
  // over the parsed field only, so the field is found the same way.
  const int32_t start = model->Selection()->NormalizedStart();
  TdxField* field = FPieceTable->FindFieldByRunIndex(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, start)
          .RunIndex());
  IntfPtr<TdxFieldCalculatorService> calculator(new TdxFieldCalculatorService);
  // Climbs from the innermost field at the selection start to the fields around it, so a position
  // inside a field nested in a TOC entry still reaches the TOC. The first TOC met on the way up is
  // taken; running out of parents leaves FField null.
  for (; field; field = field->Parent()) {
    std::unique_ptr<TdxCalculatedFieldBase> parsed = calculator->ParseField(FPieceTable, field);
    if (dynamic_cast<TdxTocField*>(parsed.get())) {
      FField = field;
      // The parsed field has to be kept: the options read below belong to it, and ApplyChanges
      // passes it to the instruction editor.
      FParsedInfo = std::move(parsed);
      break;
    }
  }
  auto* toc = dynamic_cast<TdxTocField*>(FParsedInfo.get());
  if (!toc)
    return;
  TdxTocGeneratorOptions* options = toc->Options();
  FUseHyperlinks = options->CreateHyperlinks();
  // One level without a page number is enough to open the box unchecked; OK then writes the switch
  // with no level range.
  FShowPageNumbers = options->NoPageNumberLevels().none();
  // A separator with any text in it, such as the single space ApplyChanges writes, reads back as
  // not right-aligned.
  FRightAlignPageNumbers =
      !options->PageNumberSeparator().has_value() || options->PageNumberSeparator()->empty();
  // A range of more levels than there are ("1-1000000") counts as nine.
  SetShowLevels(static_cast<int32_t>(options->HeaderLevels().count()));
}

TdxTableOfContentsFormController::~TdxTableOfContentsFormController() = default;

// Holds the count in 1 to 9 for the constructor as well as the level edit. A field that names no
// header levels gives a count of 0, which becomes 1.
void TdxTableOfContentsFormController::SetShowLevels(int32_t AValue) {
  FShowLevels = std::clamp(AValue, 1, 9);
}

void TdxTableOfContentsFormController::ApplyChanges() {
  // The constructor sets both members together or neither, so this also covers the missing model,
  // where FPieceTable is null.
  if (!FField || !FParsedInfo)
    return;
  TdxInstructionController editor(FPieceTable, FParsedInfo.get(), FField);
  // This switch is a negative one: its presence hides the page numbers, so showing them means
  // removing it. Both branches act, so a switch left from before cannot contradict the box.
  if (FShowPageNumbers)
    editor.RemoveSwitch(u"n");
  else
    editor.SetSwitch(u"n");
  if (FRightAlignPageNumbers)
    editor.RemoveSwitch(u"p");
  else
    editor.SetSwitch(u"p", u" ", false);
  if (FUseHyperlinks)
    editor.SetSwitch(u"h");
  else
    editor.RemoveSwitch(u"h");
  // Nine levels are written as no switch at all, while a smaller count becomes a range from 1:
  // three levels give "1-3".
  if (FShowLevels != 9)
    editor.SetSwitch(u"o", SafeFormat(u"1-%d", {FShowLevels}));
  else
    editor.RemoveSwitch(u"o");
  // Has to stay last, since the switch changes collected above are carried out here.
  editor.ApplyDeferredActions();
}

// ---- The form -----------------------------------------------------------------

TdxRichEditTableOfContentsForm::TdxRichEditTableOfContentsForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  // The widgets get the form as parent, so Qt deletes them with it and the members can be plain
  // pointers.
  liPrintPreview = new QLabel(this);
  PreviewRichEditControl = new TdxSimpleRichEditControl(this);
  PreviewRichEditControl->setObjectName(QStringLiteral("PreviewRichEditControl"));
  // A fixed width: the preview's right tab stands a fixed distance from it.
  PreviewRichEditControl->setFixedSize(PreviewWidth, 180);
  layout->addWidget(liPrintPreview);
  layout->addWidget(PreviewRichEditControl);
  // Takes the member by reference and fills it. The order of the calls is the order of the boxes
  // on screen and, by Qt's default, of the Tab key.
  auto add = [this, layout](QCheckBox*& ABox, const char* AName) {
    ABox = new QCheckBox(this);
    ABox->setObjectName(QString::fromLatin1(AName));
    layout->addWidget(ABox);
  };
  add(cbShowPageNumbers, "cbShowPageNumbers");
  add(cbRightAlignPageNumbers, "cbRightAlignPageNumbers");
  add(cbUseHyperlinks, "cbUseHyperlinks");
  auto* levels = new QHBoxLayout;
  liEditShowLevels = new QLabel(this);
  spEditShowLevels = new TdxIntegerEdit(this);
  spEditShowLevels->setObjectName(QStringLiteral("spEditShowLevels"));
  // The same limits as the clamp in SetShowLevels.
  spEditShowLevels->SetRange(1, 9);
  liEditShowLevels->setBuddy(spEditShowLevels);
  levels->addWidget(liEditShowLevels);
  levels->addWidget(spEditShowLevels);
  levels->addStretch(1);
  layout->addLayout(levels);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
}

TdxRichEditTableOfContentsForm::~TdxRichEditTableOfContentsForm() = default;

// The unchecked cast holds because CreateController makes this controller type and no other.
TdxTableOfContentsFormController* TdxRichEditTableOfContentsForm::TocController() const {
  return static_cast<TdxTableOfContentsFormController*>(Controller());
}

std::unique_ptr<TdxFormController>
TdxRichEditTableOfContentsForm::CreateController(TdxFormControllerParameters* AParameters) {
  auto* parameters = dynamic_cast<TdxTOCFormControllerParameters*>(AParameters);
  // Parameters of another dialog end in an exception here instead of a null pointer passed to the
  // controller.
  if (!parameters)
    throw EInvalidCast(u"Invalid class typecast");
  return std::make_unique<TdxTableOfContentsFormController>(parameters);
}

void TdxRichEditTableOfContentsForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxRichEditTableOfContentsForm);
  SetCaption(liPrintPreview, sdxRichEditTableOfContentsPrintPreview);
  SetCaption(cbShowPageNumbers, sdxRichEditTableOfContentsShowPageNumbers);
  SetCaption(cbRightAlignPageNumbers, sdxRichEditTableOfContentsRightAlignPageNumbers);
  SetCaption(cbUseHyperlinks, sdxRichEditTableOfContentsUseHyperlinks);
  SetCaption(liEditShowLevels, sdxRichEditTableOfContentsEditShowLevels);
}

void TdxRichEditTableOfContentsForm::InitializeForm() {
  TdxTableOfContentsFormController* controller = TocController();
  // The values go in before the signals are connected below; otherwise these calls would run the
  // handlers and redraw the preview several times.
  cbRightAlignPageNumbers->setChecked(controller->RightAlignPageNumbers());
  cbShowPageNumbers->setChecked(controller->ShowPageNumbers());
  cbUseHyperlinks->setChecked(controller->UseHyperlinks());
  spEditShowLevels->SetValue(controller->ShowLevels());
  // Done by hand this once, because the handler that keeps it in step is not connected yet.
  cbRightAlignPageNumbers->setEnabled(controller->ShowPageNumbers());
  // Shown only: Tab leaves it, and it offers no caret, selection, drag,
  // drop or menu.
  TdxSimpleRichEditControl* preview = PreviewRichEditControl;
  preview->SetWantTabs(false);
  preview->SetShowCaretInReadOnly(false);
  TdxRichEditControlOptions* options = preview->Options();
  options->VerticalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Auto);
  options->Behavior()->SetDrag(TdxDocumentCapability::Disabled);
  options->Behavior()->SetDrop(TdxDocumentCapability::Disabled);
  options->Behavior()->SetShowPopupMenu(TdxDocumentCapability::Disabled);
  preview->SetEnableSelection(false);
  // Hiding the page numbers only disables the alignment box. Its check mark and the controller's
  // value stay, so showing the numbers again brings the old alignment back.
  connect(cbShowPageNumbers, &QCheckBox::toggled, this, [this](bool AChecked) {
    TocController()->SetShowPageNumbers(AChecked);
    cbRightAlignPageNumbers->setEnabled(AChecked);
    UpdatePreview();
  });
  connect(cbRightAlignPageNumbers, &QCheckBox::toggled, this, [this](bool AChecked) {
    TocController()->SetRightAlignPageNumbers(AChecked);
    UpdatePreview();
  });
  connect(cbUseHyperlinks, &QCheckBox::toggled, this, [this](bool AChecked) {
    TocController()->SetUseHyperlinks(AChecked);
    UpdatePreview();
  });
  spEditShowLevels->OnChange = [this] {
    // An edit without a usable number gives no value; the controller then keeps its last count and
    // the preview is drawn with that.
    if (std::optional<int32_t> value = spEditShowLevels->Value())
      TocController()->SetShowLevels(*value);
    UpdatePreview();
  };
  UpdatePreview();
}

void TdxRichEditTableOfContentsForm::UpdatePreview() {
  TdxTableOfContentsFormController* controller = TocController();
  TdxSimpleRichEditControl* preview = PreviewRichEditControl;
  // Must come before the model and piece table are fetched, so that the pointers below belong to
  // the new document.
  preview->InnerControlObject()->CreateNewDocument();
  TdxDocumentModel* model = preview->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  TdxDocumentModelUnitConverter* converter = model->UnitConverter();
  // The preview is 320 px wide, so the stop lies at 270 px, or 2.8125 inches at 96 dpi.
  const int32_t tabPosition = converter->PixelsToModelUnits(preview->width() - 50, 96.0f);
  const int32_t indentStep = converter->PixelsToModelUnits(20, 96.0f);
  const bool pageNumbers = controller->ShowPageNumbers();
  const bool rightAligned = pageNumbers && controller->RightAlignPageNumbers();
  const String heading = GetResString(sdxRichEditTableOfContentsListParagraphContent);
  TdxParagraphStyleCollection* styles = model->ParagraphStyles();
  model->BeginUpdate();
  {
    // Closes the update at the end of this block, also when a call inside it throws.
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    // A new document already has one paragraph, which level 1 uses; later levels add their own.
    // The paragraph of a level is therefore found at index level - 1 in the second loop.
    for (int32_t level = 1; level <= controller->ShowLevels(); ++level) {
      styles->CreateTocStyle(level);
      if (level > 1)
        main->InsertParagraph(main->DocumentEndLogPosition(), false);
      String text = SafeFormat(u"%s%d\t", {heading, level});
      // Sample page numbers run 1, 3, 5 and so on. Right-aligned, level 3 reads as the heading
      // text, 3, two tabs and 5; otherwise one tab stands before the 5.
      if (pageNumbers)
        text += (rightAligned ? u"\t" : u"") + IntToStr(2 * level - 1);
      main->InsertText(main->DocumentEndLogPosition(), text, false);
    }
    for (int32_t level = 1; level <= controller->ShowLevels(); ++level) {
      TdxSimpleParagraph* paragraph = main->Paragraphs()->GetItem(level - 1);
      paragraph->SetParagraphStyleIndex(styles->GetTocStyle(level));
      // Read after the style is set, so the 20 px step is added to the indent the paragraph
      // reports with its TOC style.
      paragraph->SetLeftIndent(paragraph->LeftIndent() + indentStep);
      if (rightAligned) {
        TdxTabFormattingInfo tabs;
        tabs.Add(TdxTabInfo(tabPosition, TdxRichEditTabAlignmentType::Right,
                            TdxRichEditTabLeaderType::Dots, false, false));
        paragraph->SetOwnTabs(tabs);
      }
    }
    model->Selection()->SetInterval(0, 0);
  }
  preview->SetReadOnly(true);
}

} // namespace zendrel
