// Fuzz target for the picture importers: any bytes, loaded by every
// importer of a picture formats manager into a new document. A file that is
// no picture, a damaged one or one past the decoders' pixel cap may only be
// refused with the unsupported-format message; a picture that loads must
// have a size.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/objects/OfficeImage.h"
#include "formats/PictureImporters.h"
#include "fuzz/FuzzDocument.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {
namespace {

void Load(const uint8_t* AData, size_t ASize) {
  const TReusedDocument model;
  static const IntfPtr<TdxPictureFormatsManagerService> manager(
      new TdxPictureFormatsManagerService);
  for (const IntfPtr<IdxPictureImporter>& importer : manager->GetImporters()) {
    MemoryStream file(std::vector<uint8_t>(AData, AData + ASize));
    std::unique_ptr<TdxPictureImporterOptions> options = importer->SetupLoading();
    try {
      std::unique_ptr<TdxOfficeImageReference> picture =
          importer->LoadDocument(model.get(), file, options.get());
      if (!picture)
        std::abort(); // a refusal must raise, never hand out nothing
      const TSize size = picture->SizeInTwips();
      if (size.cx < 1 || size.cy < 1)
        std::abort();
    } catch (const EdxRichEditException& error) {
      if (error.Message() != u"File format is not supported")
        std::abort();
    }
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Load(AData, ASize);
  return 0;
}
