/*
 * Fills a list box with small rich edit previews, one per numbering list, and translates between
 * the selected item and the list it stands for. InitializeControl has to run first: it fixes the
 * cell sizes and adds the "None" item, then the lists of the document and of the template.
 * AddLists filters them by type and look, AddPreview ties the source list to a new item, and
 * BuildPreviewDocument draws a copy of it in the preview's own model. Selecting and reading back
 * use the tied source list, not the copy.
 */
#include "dialogs/numbering/NumberingListBoxHelper.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>

#include <memory>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "engine/control/InnerControl.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/Selection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

constexpr float PreviewDpi = 96;
// The indent step between the levels an outline preview shows.
constexpr int32_t LevelStepPixels = 20;
// The previews sit this far inside their cell.
constexpr int32_t PreviewMargin = 20;
// Starts a new line inside the paragraph, so the second line of a preview paragraph gets no number
// of its own.
constexpr Char LineBreakChar = u'\u000B';
constexpr int32_t PreviewParagraphCount = 4;
// Has to stay below PreviewParagraphCount: the paragraph at this index is the one that goes back
// to level 0.
constexpr int32_t OutlinePreviewLevels = 3;

// The whole cell of the chosen item takes the selection's colour: around
// its preview it shows as a frame. Items have neither text nor icon to
// carry the usual mark.
class TdxGalleryItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override {
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    AOption->showDecorationSelected = true;
  }
};

// Null for a missing control or an inner control of another class; AddLists takes null as having
// no lists.
TdxDocumentModel* TemplateModelOf(IdxRichEditControl* AControl) {
  auto* inner =
      AControl ? dynamic_cast<TdxInnerRichEditControl*>(AControl->InnerControl()) : nullptr;
  return inner ? inner->DocumentModelTemplate() : nullptr;
}

} // namespace

TdxNumberingListBoxHelper::TdxNumberingListBoxHelper(IdxRichEditControl* AControl,
                                                     TdxNumberingListFormController* AController)
    : FControl(AControl), FController(AController) {}

String TdxNumberingListBoxHelper::CaptionNone() {
  return GetResString(sdxRichEditNumberingListBoxNone);
}

int32_t TdxNumberingListBoxHelper::Count() const {
  return FListBox ? FListBox->count() : 0;
}

// The item's widget is a plain cell with the preview inside it, hence the search among its
// children. Needs the list box: callers test FListBox or loop up to Count, which is 0 without one.
TdxSimpleRichEditControl* TdxNumberingListBoxHelper::Preview(int32_t AIndex) const {
  QWidget* cell = FListBox->itemWidget(FListBox->item(AIndex));
  return cell ? cell->findChild<TdxSimpleRichEditControl*>() : nullptr;
}

void TdxNumberingListBoxHelper::InitializeControl(QListWidget* AListBox,
                                                  TdxRichEditNumberingType AListType,
                                                  int32_t ALevelIndex) {
  FListBox = AListBox;
  FLevelIndex = ALevelIndex < 0 ? 0 : ALevelIndex;
  FListBox->setViewMode(QListView::IconMode);
  FListBox->setMovement(QListView::Static);
  FListBox->setFlow(QListView::LeftToRight);
  FListBox->setWrapping(true);
  FListBox->setResizeMode(QListView::Adjust);
  FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  FListBox->setSpacing(0);
  FListBox->setItemDelegate(new TdxGalleryItemDelegate(FListBox));
  // The viewport is laid out only when the box is shown: the box's own
  // size less its frame is what the items fill.
  const int frame = 2 * FListBox->frameWidth();
  const QSize client = FListBox->size() - QSize(frame, frame);
  FListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A client area of 400 by 300 gives cells 100 wide and 300 / 2 - 1 = 149 high, so two rows take
  // 298 and fit.
  FItemHeight = client.height() / 2 - 1;
  FColumnWidth = client.width() / ColumnCount;
  FListBox->setGridSize(QSize(FColumnWidth, FItemHeight));
  FListBox->clear();
  BuildNonePreview(AddPreview(FController->NoneList()));
  // The document goes first: of two lists that look alike the earlier one gets the item, and the
  // controller can apply a list of the document as it is but has to copy one from the template.
  AddLists(FController->DocumentModel(), AListType);
  AddLists(TemplateModelOf(FControl), AListType);
}

TdxSimpleRichEditControl* TdxNumberingListBoxHelper::AddPreview(TdxAbstractNumberingList* AList) {
  auto* item = new QListWidgetItem(FListBox);
  item->setSizeHint(QSize(FColumnWidth, FItemHeight));
  // The preview sits in the middle of its cell: the list box's selection
  // shows as a frame around the chosen item.
  auto* preview = new TdxSimpleRichEditControl();
  // A cell of 100 by 149 leaves a preview of 80 by 129; the lower bound of 1 keeps the size
  // positive in a very small box.
  preview->setFixedSize(std::max(FColumnWidth - PreviewMargin, 1),
                        std::max(FItemHeight - PreviewMargin, 1));
  // The list box takes the clicks: the preview is only a picture.
  preview->setAttribute(Qt::WA_TransparentForMouseEvents);
  preview->setFocusPolicy(Qt::NoFocus);
  preview->SetEnableSelection(false);
  preview->setFont(QFont(QStringLiteral("Arial"), 10));
  preview->SetAbstractList(AList);
  auto* cell = new QWidget();
  cell->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(PreviewMargin / 2, PreviewMargin / 2, PreviewMargin / 2,
                             PreviewMargin / 2);
  // The layout makes the cell the preview's parent, and setItemWidget hands the cell to the list
  // box, so neither needs deleting here.
  layout->addWidget(preview);
  FListBox->setItemWidget(item, cell);
  return preview;
}

bool TdxNumberingListBoxHelper::Contains(TdxAbstractNumberingList* AList) const {
  // Item 0 is "None".
  for (int32_t i = 1; i < Count(); ++i)
    if (Preview(i)->AbstractList()->LooksLike(AList))
      return true;
  return false;
}

void TdxNumberingListBoxHelper::AddLists(TdxDocumentModel* AModel,
                                         TdxRichEditNumberingType AListType) {
  if (!AModel)
    return;
  TdxAbstractNumberingListCollection* lists = AModel->AbstractNumberingLists();
  // Drawing adds lists to the preview's model, not to AModel, so the count holds through the loop.
  for (int32_t i = 0; i < lists->Count(); ++i) {
    TdxAbstractNumberingList* list = (*lists)[i];
    if (TdxNumberingListHelper::GetListType(list) != AListType || Contains(list))
      continue;
    BuildPreviewDocument(AddPreview(list), list, AListType);
  }
}

void TdxNumberingListBoxHelper::BuildNonePreview(TdxSimpleRichEditControl* APreview) {
  TdxDocumentModel* model = APreview->DocumentModel();
  model->BeginUpdate();
  auto* paragraph = static_cast<TdxParagraph*>(model->MainPieceTable()->Paragraphs()->First());
  paragraph->SetFirstLineIndent(0);
  paragraph->SetLeftIndent(0);
  paragraph->SetAlignment(TdxRichEditParagraphAlignment::Center);
  // The caption is centred vertically by the space before its paragraph: a preview 129 pixels high
  // and a font of 17 give (129 - 17) / 2 = 56. A font taller than the preview gives 0.
  const int32_t captionHeight = APreview->fontMetrics().height();
  paragraph->SetSpacingBefore(model->UnitConverter()->PixelsToModelUnits(
      std::max(0, (APreview->height() - captionHeight) / 2), PreviewDpi));
  model->MainPieceTable()->InsertText(0, CaptionNone(), false);
  model->EndUpdate();
}

void TdxNumberingListBoxHelper::BuildPreviewDocument(TdxSimpleRichEditControl* APreview,
                                                     TdxAbstractNumberingList* AList,
                                                     TdxRichEditNumberingType AListType) {
  TdxDocumentModel* model = APreview->DocumentModel();
  TdxPieceTable* table = model->MainPieceTable();
  model->BeginUpdate();
  // The levels are changed below, so this works on a copy. It must be in the model before its
  // index is asked for, as the numbering list refers to it by that index.
  TdxAbstractNumberingList* copy =
      TdxNumberingListFormController::CreateAbstractNumberingListCopy(model, AList);
  const int32_t abstractIndex = model->AbstractNumberingLists()->IndexOf(copy);
  model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(model, abstractIndex));
  const int32_t listIndex = model->NumberingLists()->Count() - 1;
  // Underlined tabs stand in for text: each paragraph shows two lines of them.
  const String line = String(u"\t") + LineBreakChar + u"\t";
  for (int32_t i = 0; i < PreviewParagraphCount; ++i) {
    if (i > 0)
      table->InsertParagraph(table->DocumentEndLogPosition(), false);
    table->InsertText(table->DocumentEndLogPosition(), line, false);
  }
  const TdxAlphaColor shadow = TdxAlphaColor(QApplication::palette().color(QPalette::Dark).rgba());
  const int32_t length = table->DocumentEndLogPosition();
  std::unique_ptr<TdxRunFontUnderlineTypeModifier> underline =
      CreateRunFontUnderlineTypeModifier(TdxRichEditUnderlineType::ThickSingle);
  table->ApplyCharacterFormatting(0, length, underline.get());
  std::unique_ptr<TdxRunUnderlineColorModifier> colour = CreateRunUnderlineColorModifier(shadow);
  table->ApplyCharacterFormatting(0, length, colour.get());
  model->Selection()->SetStart(0);
  model->Selection()->SetEnd(0);

  TdxDocumentModelUnitConverter* units = model->UnitConverter();
  const int32_t step = units->PixelsToModelUnits(LevelStepPixels, PreviewDpi);
  const int32_t itemHeight = units->PixelsToModelUnits(FItemHeight, PreviewDpi);
  // Takes the list's own outer indent off a level and adds AOffset steps. A hanging level with
  // left indent 1080 and first line indent 360 loses 720 and keeps 360, just enough for its number
  // to start at the offset; an indented level loses its whole left indent, and one without a first
  // line indent loses nothing.
  auto normalize = [&](int32_t ALevel, int32_t AOffset) {
    TdxAbstractListLevel* level = copy->Levels()->GetItem(ALevel);
    int32_t hanging = 0;
    switch (level->FirstLineIndentType()) {
    case TdxRichEditParagraphFirstLineIndent::Indented:
      hanging = level->LeftIndent();
      break;
    case TdxRichEditParagraphFirstLineIndent::Hanging:
      hanging = level->LeftIndent() - level->FirstLineIndent();
      break;
    case TdxRichEditParagraphFirstLineIndent::None:
      break;
    }
    level->SetLeftIndent(level->LeftIndent() - hanging + AOffset * step);
    level->ListLevelProperties()->SetAlignment(TdxListNumberAlignment::Left);
  };
  // Run normalize on the level first: the tab stops are placed from its left indent. The tabs are
  // edited in a separate object, so they must be handed back through SetOwnTabs.
  auto addToList = [&](int32_t AParagraph, int32_t ALevel, bool APreviewTabs) {
    auto* paragraph = static_cast<TdxParagraph*>(table->Paragraphs()->GetItem(AParagraph));
    table->AddNumberingListToParagraph(paragraph, listIndex, ALevel);
    if (!APreviewTabs)
      return;
    std::unique_ptr<TdxTabFormattingInfo> tabs = paragraph->GetOwnTabs();
    const int32_t left = copy->Levels()->GetItem(ALevel)->LeftIndent();
    tabs->Add(TdxTabInfo(left));
    tabs->Add(TdxTabInfo(left + itemHeight));
    paragraph->SetOwnTabs(*tabs);
  };
  if (AListType == TdxRichEditNumberingType::MultiLevel) {
    for (int32_t i = 0; i < OutlinePreviewLevels; ++i) {
      normalize(i, i);
      addToList(i, i, true);
    }
    // The fourth paragraph returns to level 0 and so shows the number after the first one's.
    addToList(OutlinePreviewLevels, 0, false);
  } else {
    normalize(FLevelIndex, 0);
    for (int32_t i = 0; i < PreviewParagraphCount; ++i)
      addToList(i, FLevelIndex, true);
  }
  model->EndUpdate();
}

TdxAbstractNumberingList* TdxNumberingListBoxHelper::SelectedAbstractList() const {
  if (!FListBox)
    return nullptr;
  const int32_t row = FListBox->currentRow();
  // Qt keeps the current row apart from the selection, so a current item can be unselected.
  // Choosing "None" returns the controller's NoneList, not null.
  if (row < 0 || !FListBox->item(row)->isSelected())
    return nullptr;
  return Preview(row)->AbstractList();
}

void TdxNumberingListBoxHelper::SetSelectedAbstractList(TdxAbstractNumberingList* AValue) {
  if (!FListBox)
    return;
  // Cleared first, so a list without a match leaves nothing selected rather than the former
  // choice.
  FListBox->clearSelection();
  FListBox->setCurrentRow(-1);
  if (!AValue)
    return;
  // Starts at 0, unlike Contains, so that NoneList finds the "None" item.
  for (int32_t i = 0; i < Count(); ++i)
    if (Preview(i)->AbstractList()->LooksLike(AValue)) {
      FListBox->setCurrentRow(i);
      return;
    }
}

} // namespace zendrel
