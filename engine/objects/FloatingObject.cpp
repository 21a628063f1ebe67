#include "engine/objects/FloatingObject.h"

#include <cmath>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"

namespace zendrel {

// ---- Contents ----------------------------------------------------------------------

TdxEmptyFloatingObjectContent* TdxEmptyFloatingObjectContent::Instance() {
  static TdxEmptyFloatingObjectContent instance;
  return &instance;
}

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
  DisposeContent(FContent);
}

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
  DetachContent();
  DisposeContent(FContent);
  FContent = AContent ? AContent.release() : TdxEmptyFloatingObjectContent::Instance();
  AfterAnchorRunInserted();
  auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(FContent);
  auto pieceTable = dynamic_cast<TdxPieceTable*>(PieceTable());
  // Detached text boxes stay listed: whoever enumerates the referenced
  // parts skips them.
  if (textBox && textBox->TextBox() && pieceTable)
    pieceTable->TextBoxes().push_back(textBox->TextBox());
}

void TdxFloatingObject::AfterAnchorRunInserted() {
  if (auto textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(FContent))
    textBox->SetAnchorRun(FAnchorRun);
}

namespace {

// The active section when it shows the header or footer, else the first
// section that shows it; nil when none does.
TdxCustomSection* SectionShowing(TdxDocumentModel* AModel, const TdxContentTypeBase* APart) {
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
  if (model && anchorPieceTable && textBox->TextBox() &&
      textBox->TextBox()->PieceTable() == model->ActivePieceTable()) {
    TdxCustomSection* section = anchorPieceTable->IsHeaderFooter()
                                    ? SectionShowing(model, anchorPieceTable->ContentType())
                                    : nullptr;
    if (section)
      model->SetActivePieceTable(anchorPieceTable, section);
    else
      model->SetActivePieceTable(model->MainPieceTable(), nullptr);
    if (model->ActivePieceTable() == anchorPieceTable && model->Selection()) {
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
  return static_cast<int32_t>(std::nearbyint(FActualHeightF));
}

int32_t TdxExplicitFloatingDrawingObjectPlacement::ActualWidth() const {
  return static_cast<int32_t>(std::nearbyint(FActualWidthF));
}

} // namespace zendrel
