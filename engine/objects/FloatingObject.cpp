/*
 * Ties a floating object to the run that anchors it and manages the content it holds, which can be
 * empty or a text box. Setting a content detaches and frees the old one, links the new one to the
 * run and registers its text box with the piece table. Before the run is removed, editing moves
 * out of the text box and the link is cut. Copying clones a text box through an intermediate model
 * and updates its fields at the end, once the clone is attached.
 */
#include "engine/objects/FloatingObject.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/InsertContentCommand.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- Contents ----------------------------------------------------------------------

TdxEmptyFloatingObjectContent* TdxEmptyFloatingObjectContent::Instance() {
  // One instance serves all floating objects without content, so it must not be deleted;
  // DisposeContent tests for this address.
  static TdxEmptyFloatingObjectContent instance;
  return &instance;
}

// Stores the text box without telling it about the anchor; that link is made by SetAnchorRun,
// which the floating object calls when the content is set.
TdxTextBoxFloatingObjectContent::TdxTextBoxFloatingObjectContent(
    TdxFloatingObjectAnchorRun* AAnchor, TdxTextBoxContentType* AContent)
    : TdxFloatingObjectContent(AAnchor), FTextBox(AContent),
      FTextBoxProperties(std::make_unique<TdxTextBoxProperties>(this)) {}

TdxTextBoxFloatingObjectContent::~TdxTextBoxFloatingObjectContent() = default;

void TdxTextBoxFloatingObjectContent::SetAnchorRun(TdxFloatingObjectAnchorRun* ARun) {
  if (FTextBox)
    FTextBox->SetAnchorRun(ARun);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTextBoxFloatingObjectContent::CreateTextBoxChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), FTextBoxProperties.get());
}

void TdxTextBoxFloatingObjectContent::NotifyObtainAffectedRange(
    TdxObtainAffectedRangeEventArgs& AArgs) {
  Run()->NotifyObtainAffectedRange(AArgs);
}

namespace {

// Frees a content unless it is the shared empty one.
void DisposeContent(TdxCustomObjectContent* AContent) {
  if (AContent != TdxEmptyFloatingObjectContent::Instance())
    delete AContent;
}

} // namespace

// ---- TdxFloatingObject -----------------------------------------------------------

TdxFloatingObject::TdxFloatingObject(TdxFloatingObjectAnchorRun* AAnchorRun)
    : FAnchorRun(AAnchorRun), FContent(TdxEmptyFloatingObjectContent::Instance()) {
  FProperties = std::make_unique<TdxFloatingObjectProperties>(this);
  FShape = std::make_unique<TdxShape>(this);
}

TdxFloatingObject::~TdxFloatingObject() {
  FProperties.reset();
  FShape.reset();
  // FContent is a raw pointer because it can be the shared instance, so it is released by hand.
  DisposeContent(FContent);
}

// Asks the run at each call, so the object follows its run instead of holding a piece table of its
// own.
TdxCustomPieceTable* TdxFloatingObject::PieceTable() const {
  return FAnchorRun->PieceTable();
}

TdxCustomDocumentModel* TdxFloatingObject::DocumentModel() const {
  return FAnchorRun->DocumentModel();
}

void TdxFloatingObject::DetachContent() {
  if (auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(FContent))
    textBox->SetAnchorRun(nullptr);
}

void TdxFloatingObject::SetContent(std::unique_ptr<TdxCustomObjectContent> AContent) {
  // The old text box has to drop its anchor while the content that leads to it still exists.
  DetachContent();
  DisposeContent(FContent);
  // A null content, as the empty content's Clone returns, becomes the shared instance, so FContent
  // is not left null.
  FContent = AContent ? AContent.release() : TdxEmptyFloatingObjectContent::Instance();
  AfterAnchorRunInserted();
  auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(FContent);
  auto pieceTable = dynamic_cast<TdxPieceTable*>(PieceTable());
  // Detached text boxes stay listed: whoever enumerates the referenced
  // parts skips them.
  if (textBox && textBox->TextBox() && pieceTable)
    pieceTable->TextBoxes().push_back(textBox->TextBox());
}

// Undoes DetachContent by pointing the text box at this run again; contents of other types are
// left alone.
void TdxFloatingObject::AfterAnchorRunInserted() {
  if (auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(FContent))
    textBox->SetAnchorRun(FAnchorRun);
}

namespace {

// The active section when it shows the header or footer, else the first
// section that shows it; nil when none does.
TdxCustomSection* SectionShowing(TdxDocumentModel* AModel, const TdxContentTypeBase* APart) {
  // The parts are compared by address, and a section that failed the cast counts as not showing
  // the part.
  auto shows = [APart](const TdxSection* ASection) {
    return ASection &&
           (APart == ASection->InnerFirstPageHeader() || APart == ASection->InnerOddPageHeader() ||
            APart == ASection->InnerEvenPageHeader() || APart == ASection->InnerFirstPageFooter() ||
            APart == ASection->InnerOddPageFooter() || APart == ASection->InnerEvenPageFooter());
  };
  if (shows(dynamic_cast<TdxSection*>(AModel->GetActiveSection())))
    return AModel->GetActiveSection();
  TdxSectionCollection* sections = AModel->Sections();
  for (int32_t i = 0; i < sections->Count(); ++i)
    if (shows(sections->GetItem(i)))
      return sections->GetItem(i);
  return nullptr;
}

} // namespace

void TdxFloatingObject::BeforeAnchorRunRemoved() {
  auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(FContent);
  if (!textBox)
    return;
  auto model = dynamic_cast<TdxDocumentModel*>(DocumentModel());
  auto anchorPieceTable = dynamic_cast<TdxPieceTable*>(PieceTable());
  // Acts when the text box about to lose its anchor is the part being edited; otherwise the active
  // piece table and the selection stay as they are.
  if (model && anchorPieceTable && textBox->TextBox() &&
      textBox->TextBox()->PieceTable() == model->ActivePieceTable()) {
    // A header or footer needs a section to be shown in. Without one, and for an anchor in other
    // text, the main piece table becomes active.
    TdxCustomSection* section = anchorPieceTable->IsHeaderFooter()
                                    ? SectionShowing(model, anchorPieceTable->ContentType())
                                    : nullptr;
    if (section)
      model->SetActivePieceTable(anchorPieceTable, section);
    else
      model->SetActivePieceTable(model->MainPieceTable(), nullptr);
    // False after falling back to the main text from a header or footer that no section shows; the
    // run's position would mean nothing there.
    if (model->ActivePieceTable() == anchorPieceTable && model->Selection()) {
      // Start and end get the same position, so a caret is left at the anchor. The run must still
      // be in its piece table for the lookup.
      const int32_t position = anchorPieceTable->GetRunLogPosition(FAnchorRun);
      TdxSelection* selection = model->Selection();
      selection->BeginUpdate();
      selection->SetStart(position);
      selection->SetEnd(position);
      selection->EndUpdate();
    }
  }
  DetachContent();
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxFloatingObject::CreateFloatingObjectPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), FProperties.get());
}

std::unique_ptr<TdxIndexChangedHistoryItemCore> TdxFloatingObject::CreateShapeChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), FShape.get());
}

void TdxFloatingObject::NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) {
  FAnchorRun->NotifyObtainAffectedRange(AArgs);
}

// ---- TdxExplicitFloatingDrawingObjectPlacement -------------------------------------

int32_t TdxExplicitFloatingDrawingObjectPlacement::ActualHeight() const {
  // Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(FActualHeightF));
}

int32_t TdxExplicitFloatingDrawingObjectPlacement::ActualWidth() const {
  return static_cast<int32_t>(std::nearbyint(FActualWidthF));
}

// ---- Copying ------------------------------------------------------------------

std::unique_ptr<TdxCustomObjectContent>
TdxEmptyFloatingObjectContent::Clone(TdxTextRunBase*, TdxCustomDocumentModelCopyManager*) const {
  return nullptr;
}

TdxRichEditInsertOptions
TdxTextBoxFloatingObjectContent::GetInsertOptions(TdxFormattingCopyOptions AFormattingCopyOptions) {
  // Options other than KeepSourceFormatting all map to the destination's formatting.
  return AFormattingCopyOptions == TdxFormattingCopyOptions::KeepSourceFormatting
             ? TdxRichEditInsertOptions::KeepSourceFormatting
             : TdxRichEditInsertOptions::MatchDestinationFormatting;
}

std::unique_ptr<TdxCustomObjectContent>
TdxTextBoxFloatingObjectContent::Clone(TdxTextRunBase* ARun,
                                       TdxCustomDocumentModelCopyManager* ACopyManager) const {
  auto anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(ARun);
  auto targetModel = dynamic_cast<TdxDocumentModel*>(ARun ? ARun->DocumentModel() : nullptr);
  // A null run ends here too, as both casts then yield null.
  if (!anchor || !targetModel)
    RaiseInternalError();
  TdxTextBoxContentType* textBox = TdxTextBoxContentType::Create(targetModel);
  auto source = static_cast<TdxPieceTable*>(FTextBox->PieceTable());
  // The text travels through a model of its own, so that styles, lists and
  // fields are mapped into the target as for any insertion of content.
  std::unique_ptr<TdxDocumentModel> intermediate = targetModel->CreateNew();
  intermediate->BeginUpdate();
  {
    // Ends the update when the block is left, also by an exception, and before the insertion below
    // reads the intermediate model.
    ScopeClose endUpdate([&] { intermediate->EndUpdate(); });
    intermediate->SetIntermediateModel(true);
    intermediate->FieldOptions()->CopyFrom(targetModel->FieldOptions());
    const int32_t start = source->DocumentStartLogPosition();
    // The length counts both end positions: from 0 to 5 it is 6.
    TdxDocumentModelCopyOptions options(start, source->DocumentEndLogPosition() - start + 1);
    options.SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions::Always);
    source->DocumentModel()
        ->CreateDocumentModelCopyCommand(source, intermediate.get(), &options)
        ->Execute();
  }
  auto target = static_cast<TdxPieceTable*>(textBox->PieceTable());
  TdxPieceTableInsertContentConvertedToDocumentModelCommand command(
      target, intermediate.get(), 0, GetInsertOptions(ACopyManager->FormattingCopyOptions()),
      false);
  // Fields are updated later by TdxFloatingObject::CopyFrom, when the text box is attached to its
  // run.
  command.SetSuppressFieldsUpdate(true);
  command.Execute();
  target->FixLastParagraph();
  auto result = std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, textBox);
  result->TextBoxProperties()->CopyFrom(FTextBoxProperties->Info());
  return result;
}

void TdxFloatingObject::CopyFrom(const TdxFloatingObject* AFloatingObject,
                                 TdxCustomDocumentModelCopyManager* ACopyManager) {
  FProperties->CopyFrom(AFloatingObject->Properties()->Info());
  FShape->CopyFrom(AFloatingObject->Shape()->Info());
  // SetContent takes the clone over and links it to this object's run, so the content is read
  // again from FContent below.
  SetContent(AFloatingObject->Content()->Clone(FAnchorRun, ACopyManager));
  auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(FContent);
  if (!textBox || !textBox->TextBox())
    return;
  auto model = dynamic_cast<TdxDocumentModel*>(DocumentModel());
  auto pieceTable = static_cast<TdxPieceTable*>(textBox->TextBox()->PieceTable());
  pieceTable->FieldUpdater()->UpdateFields(model && model->ModelForExport()
                                               ? TdxUpdateFieldOperationType::CreateModelForExport
                                               : TdxUpdateFieldOperationType::Copy);
}

} // namespace zendrel
