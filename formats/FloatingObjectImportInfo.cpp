/*
 * Gathers the values of one floating object while it is being read, then turns them into an anchor
 * run in the piece table. The info acts as the container of its own property objects, so a reader
 * can set them before any run exists. InsertFloatingObject comes last, as it copies what has been
 * collected up to then.
 */
#include "formats/FloatingObjectImportInfo.h"

#include "engine/formatting/IndexBasedObject.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

// FPieceTable is declared before the three property objects, so it is already set when they
// receive this info as their container.
TdxFloatingObjectImportInfo::TdxFloatingObjectImportInfo(TdxPieceTable* APieceTable)
    : FPieceTable(APieceTable),
      FFloatingObjectProperties(std::make_unique<TdxFloatingObjectProperties>(this)),
      FShape(std::make_unique<TdxShape>(this)),
      FTextBoxProperties(std::make_unique<TdxTextBoxProperties>(this)) {}

// Defined here because the header only forward-declares the image reference type that FImage
// deletes.
TdxFloatingObjectImportInfo::~TdxFloatingObjectImportInfo() = default;

TdxCustomPieceTable* TdxFloatingObjectImportInfo::GetPieceTable() {
  return FPieceTable;
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxFloatingObjectImportInfo::CreateFloatingObjectPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(FPieceTable, FFloatingObjectProperties.get());
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxFloatingObjectImportInfo::CreateShapeChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(FPieceTable, FShape.get());
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxFloatingObjectImportInfo::CreateTextBoxChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(FPieceTable, FTextBoxProperties.get());
}

bool TdxFloatingObjectImportInfo::IsFloatingObject() const {
  // A text box holds no floating objects of its own: one read inside it is
  // treated as where floating objects are forbidden.
  return FIsFloatingObject && !FPieceTable->IsTextBox() &&
         FPieceTable->DocumentModel()->DocumentCapabilities()->FloatingObjectsAllowed();
}

bool TdxFloatingObjectImportInfo::InsertFloatingObject(TdxInputPosition& APos) {
  if (!IsFloatingObject())
    return false;
  TdxFloatingObjectAnchorRun* anchor = nullptr;
  if (FShapeType == 202) {
    // Content is checked before the anchor is inserted, so a refused object leaves the piece table
    // unchanged. Type 202 without text fails even if FImage is set; any other type, such as the
    // default 0, needs the picture.
    if (!FTextBoxContent)
      return false;
    anchor = FPieceTable->InsertFloatingObjectAnchorCore(APos);
    auto content = std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, FTextBoxContent);
    content->TextBoxProperties()->CopyFrom(*FTextBoxProperties);
    anchor->SetContent(std::move(content));
  } else {
    if (!FImage)
      return false;
    anchor = FPieceTable->InsertFloatingObjectAnchorCore(APos);
    anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, FImage.get()));
  }
  // Values are copied into the anchor's own objects, so the info need not outlive the run for
  // their sake.
  anchor->FloatingObjectProperties()->CopyFrom(*FFloatingObjectProperties);
  anchor->Shape()->CopyFrom(*FShape);
  anchor->SetName(FName);
  return true;
}

} // namespace zendrel
