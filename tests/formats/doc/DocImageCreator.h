// The DOC reader's image creator for the record tests, the fuzz target and
// the benchmarks: pictures go into a model's image cache; bytes that are no
// picture give none.
#pragma once

#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/OfficeImage.h"
#include "formats/doc/DocBlips.h"
#include "platform/io/Stream.h"

namespace zendrel::test {

class TestDocImageCreator : public IdxDocOfficeImageCreator {
public:
  explicit TestDocImageCreator(TdxDocumentModel& AModel) : FModel(AModel) {}

  std::unique_ptr<TdxOfficeImageReference> CreateImage(Stream& AStream) override {
    return Intern(TdxOfficeImage::CreateImage(AStream));
  }
  std::unique_ptr<TdxOfficeImageReference>
  CreateImageFromOfficeImage(TdxOfficeImage& AImage) override {
    return Intern(AImage.Clone());
  }
  std::unique_ptr<TdxOfficeImageReference>
  CreateMetafileImage(Stream& AStream, uint8_t AMapMode, int32_t AWidth, int32_t AHeight) override {
    LastMetafileSize = {AWidth, AHeight};
    return Intern(TdxMetafileHelper::CreateMetafile(AStream, AMapMode, AWidth, AHeight));
  }

  // The size the last metafile was made with.
  TSize LastMetafileSize{-1, -1};

private:
  std::unique_ptr<TdxOfficeImageReference> Intern(std::unique_ptr<TdxOfficeImage> AImage) {
    if (!AImage)
      return nullptr;
    return FModel.CreateImage(AImage);
  }

  TdxDocumentModel& FModel;
};

} // namespace zendrel::test
