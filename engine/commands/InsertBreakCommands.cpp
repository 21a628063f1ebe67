/*
 * Changes the document at the selection end: a paragraph or table is split ahead of a break, a
 * section is started, or a picture read from a file goes in. Core commands edit the model in
 * ChangeModel, while the outer commands deal with availability and the dialog. For a picture,
 * ForceExecute asks first, Choose puts the file into the core command's picture source and reads
 * it, and only then does the transacted insertion run, with the image already in memory. Section
 * breaks and pictures both leave an empty selection one position after the place of insertion.
 */
#include "engine/commands/InsertBreakCommands.h"

#include <algorithm>

#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/commands/TableDeletionCommands.h"
#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SimpleView.h"
#include "formats/ImportHelper.h"
#include "formats/PictureImporters.h"
#include "platform/io/Stream.h"

namespace zendrel {

// ---- Breaks ----------------------------------------------------------------------

void TdxInsertBreakCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Sections());
  ApplyDocumentProtectionToSelectedSections(AState);
}

void TdxInsertParagraphIntoNonEmptyParagraphCoreCommand::ChangeModel() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t position = DocumentModel()->Selection()->End();
  TdxParagraphBase* paragraph =
      pieceTable->Paragraphs()->GetItem(pieceTable->FindParagraphIndex(position));
  // Length counts the paragraph mark, so 1 means an empty paragraph, which can take the break as
  // it stands; splitting it would leave a needless blank paragraph. "abc" has length 4 and is
  // split.
  if (paragraph->Length() > 1)
    TdxInsertParagraphCoreCommand::ChangeModel();
}

void TdxInsertBreakCoreCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertSpecialCharacterCommandBase::UpdateUIStateCore(AState);
  // The test only narrows the base result: a command already disabled stays disabled.
  if (AState->Enabled())
    AState->SetEnabled(ActivePieceTable()->IsMain() && !IsLastRangeInTable());
}

void TdxInsertSectionBreakCoreCommand::ChangeModel() {
  TdxSplitTableCommand split(Control());
  if (split.CanExecute())
    split.PerformTableSplitBySelectionStart();
  // Read after the split, which may have moved the text and the selection.
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t position = DocumentModel()->Selection()->End();
  const int32_t index = pieceTable->FindParagraphIndex(position);
  // If the position still lies in a cell, for instance because the split could not run, nothing is
  // inserted, so no section mark lands inside a table.
  if (index < 0 || static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(index))->GetCell())
    return;
  TdxDocumentModel* model = DocumentModel();
  model->InsertSection(position, GetForceVisible());
  model->Selection()->SetInterval(position + 1, position + 1);
  // The start type belongs to the section after the mark, so the lookup uses the position behind
  // it. With the selection end at 40, the mark goes in at 40 and the section is looked up at 41; a
  // lookup at 40 would risk changing the preceding section.
  const int32_t sectionIndex = model->FindSectionIndex(position + 1);
  if (sectionIndex >= 0)
    static_cast<TdxSection*>(model->Sections()->GetItem(sectionIndex))
        ->GeneralSettings()
        ->SetStartType(SectionStartType());
}

void TdxInsertSectionBreakCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertParagraphCoreCommand::UpdateUIStateCore(AState);
  // Unlike the page and column breaks, a section break stays available in
  // a table of the main text: it splits the table there first.
  if (AState->Enabled())
    AState->SetEnabled(ActivePieceTable()->IsMain());
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Sections(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedSections(AState);
}

// ---- Pictures --------------------------------------------------------------------

TdxPictureFileSource::TdxPictureFileSource() = default;
// Defined here because the header only forward-declares the image and source types, and unique_ptr
// needs them complete to delete them.
TdxPictureFileSource::~TdxPictureFileSource() = default;

// Takes ownership. A null source is accepted; LoadImage then returns false until another one is
// set.
void TdxPictureFileSource::SetImportSource(std::unique_ptr<TdxPictureImportSource> AValue) {
  FImportSource = std::move(AValue);
  FImage.reset();
}

// An image already read is returned whatever AModel is, so one source should serve a single
// document. A failed read isn't remembered: the next call tries again.
bool TdxPictureFileSource::LoadImage(TdxDocumentModel* AModel) {
  if (FImage)
    return true;
  if (!FImportSource)
    return false;
  try {
    IdxPictureImporter* importer = FImportSource->Importer();
    std::unique_ptr<TdxPictureImporterOptions> options = importer->SetupLoading();
    std::unique_ptr<Stream> stream = FImportSource->GetStream();
    FImage = importer->LoadDocument(AModel, *stream, options.get());
    if (!FImage)
      return false;
    FImage->SetUri(FImportSource->FileName());
    return true;
  } catch (const Exception&) {
    // An exception may come after FImage was assigned, while its URI is being set. Without the
    // reset the next call would find that image and report success.
    FImage.reset();
    return false;
  }
}

bool TdxPictureFileSource::Choose(TdxRichEditCommand& ACommand) {
  TdxDocumentModel* model = ACommand.DocumentModel();
  IntfPtr<IdxPictureImportManagerService> formats(PictureImportManagerOf(*model));
  // A document without its own import manager service gets the built-in set of formats.
  if (!formats)
    formats = IntfPtr<IdxPictureImportManagerService>(new TdxPictureFormatsManagerService);
  TdxRichEditImageImportHelper helper(model);
  std::unique_ptr<TdxPictureImportSource> source =
      helper.InvokeImportDialog(static_cast<void*>(ACommand.Control()), formats.Get());
  // Cancel leaves the earlier source and its image as they were. A chosen file that can't be read,
  // by contrast, has already replaced them.
  if (!source)
    return false;
  SetImportSource(std::move(source));
  if (LoadImage(model))
    return true;
  if (IdxFileDialogService* dialogs = FileDialogService())
    dialogs->ShowErrorMessage(GetResString(sdxRichEditExceptionInvalidImageFile));
  return false;
}

TdxInsertPictureCoreCommand::TdxInsertPictureCoreCommand(IdxRichEditControl* AControl)
    : TdxInsertObjectCommandBase(AControl) {}

TdxInsertPictureCoreCommand::~TdxInsertPictureCoreCommand() = default;

void TdxInsertPictureCoreCommand::SetImportSource(std::unique_ptr<TdxPictureImportSource> AValue) {
  FPicture.SetImportSource(std::move(AValue));
}

TdxDocumentLayoutDetailsLevel TdxInsertPictureCoreCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::Column;
}

int32_t TdxInsertPictureCoreCommand::CalculateImageScale(TdxRichEditCaretBasedCommand& ACommand,
                                                         TdxOfficeImageReference& AImage) {
  TdxRichEditView* view = ACommand.ActiveView();
  TdxCaretPosition* caret = ACommand.CaretPosition();
  if (!view || !caret || dynamic_cast<TdxSimpleView*>(view))
    return 100;
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  caret->Update(TdxDocumentLayoutDetailsLevel::Column);
  TdxDocumentLayoutPosition* position = caret->LayoutPosition();
  // Without a laid-out column there is nothing to fit into, so the picture keeps its full size.
  if (!position->IsValid(TdxDocumentLayoutDetailsLevel::Column) || !position->Column())
    return 100;
  const TRect column = position->Column()->Bounds();
  TSize available{column.Width(), column.Height()};
  // A header, footer or text box may take a third of the page, however
  // small its own area.
  if (!ACommand.ActivePieceTable()->IsMain() && position->Page())
    available.cy = std::max(available.cy, position->Page()->ClientBounds().Height() / 3);
  TdxDocumentModel* model = ACommand.DocumentModel();
  const TdxDocumentModelUnitToLayoutUnitConverter* toLayout =
      model->ToDocumentLayoutUnitConverter();
  const TSize picture = AImage.CalculateImageSizeInModelUnits(*model->UnitConverter());
  // The available size is converted to model units to match the picture's. The product is taken in
  // 64 bits because the factor 100 could overflow 32, and max avoids division by zero. An area of
  // 3000 by 6000 and a picture of 4000 by 3000 give sx 75 and sy 200, so the scale is 75.
  const int64_t sx = int64_t(toLayout->ToModelUnits(available.cx)) * 100 / std::max(1, picture.cx);
  const int64_t sy = int64_t(toLayout->ToModelUnits(available.cy)) * 100 / std::max(1, picture.cy);
  // One percentage serves both directions and keeps the proportions. A picture 400000 wide in a
  // column of 3000 gives 0, raised to 1, and so still overhangs the column.
  return static_cast<int32_t>(std::max<int64_t>(1, std::min<int64_t>({sx, sy, 100})));
}

void TdxInsertPictureCoreCommand::ChangeModel() {
  // Choose has normally read the image by now; a source set directly through SetImportSource is
  // read here. On failure this command inserts nothing.
  if (!LoadImage())
    return;
  const int32_t scale = CalculateImageScale(*this, *FPicture.Image());
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t position = selection->End();
  ActivePieceTable()->InsertInlinePicture(position, FPicture.Image(), scale, scale,
                                          GetForceVisible());
  selection->SetInterval(position + 1, position + 1);
}

void TdxInsertDialogCommand::ForceExecute(IdxCommandUIState* AState) {
  // The dialog comes before the base call, so Cancel ends the command before the selection is
  // deleted.
  if (ShowDialog())
    TdxTransactedInsertObjectCommand::ForceExecute(AState);
}

std::unique_ptr<TdxRichEditCommand> TdxInsertPictureCommand::MakeCoreCommand() {
  return std::make_unique<TdxInsertPictureCoreCommand>(Control());
}

bool TdxInsertPictureCommand::ShowDialog() {
  // The cast relies on the type made by MakeCoreCommand; a subclass that makes another core
  // command must override this method too.
  return static_cast<TdxInsertPictureCoreCommand*>(CoreCommand())->Picture().Choose(*this);
}

void TdxInsertPictureCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxInsertDialogCommand::UpdateUIState(AState);
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->InlinePictures(), AState->Enabled());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

} // namespace zendrel
