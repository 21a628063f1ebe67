// Pictures, floating pictures and text boxes in a model, for the tests of
// the .doc drawing records.
#pragma once

#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "platform/io/Stream.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::test {

// The picture is encoded and then decoded by CreateImage, so the model gets an image read from
// real bytes of AEncoding. The caller owns the returned reference; FloatingPicture takes it as a
// raw pointer, so it must live at least through that call.
inline std::unique_ptr<TdxOfficeImageReference>
ModelPicture(TdxDocumentModel& AModel, ImageEncoding AEncoding, int32_t AWidth, int32_t AHeight) {
  MemoryStream stream(EncodedPicture(AEncoding, AWidth, AHeight));
  std::unique_ptr<TdxOfficeImage> image = TdxOfficeImage::CreateImage(stream);
  return AModel.CreateImage(image);
}

// A floating picture or text box anchored at APosition of the main text.
inline TdxFloatingObjectAnchorRun*
FloatingPicture(TdxDocumentModel& AModel, TdxOfficeImageReference* AImage, int32_t APosition = 1) {
  // The anchor is inserted and filled within one update, so its state without content stays inside
  // the BeginUpdate and EndUpdate pair.
  AModel.BeginUpdate();
  TdxFloatingObjectAnchorRun* anchor =
      AModel.MainPieceTable()->InsertFloatingObjectAnchor(APosition);
  // The content is constructed with its anchor, so the anchor has to be inserted first.
  anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, AImage));
  AModel.EndUpdate();
  return anchor;
}

// The default position is 2, not the 1 of FloatingPicture, so a test that uses both defaults names
// two different positions.
inline TdxFloatingObjectAnchorRun* FloatingTextBox(TdxDocumentModel& AModel,
                                                   int32_t APosition = 2) {
  TdxTextBoxContentType* box = TdxTextBoxContentType::Create(&AModel);
  AModel.BeginUpdate();
  TdxFloatingObjectAnchorRun* anchor =
      AModel.MainPieceTable()->InsertFloatingObjectAnchor(APosition);
  anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
  AModel.EndUpdate();
  return anchor;
}

} // namespace zendrel::test
