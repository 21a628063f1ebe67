// Fuzz target for compound files: any bytes opened for reading, every
// stream read whole, and the encrypted-package check and decryption with a
// fixed password. A damaged file may fail, but only with the container's
// errors; nothing may crash or hang.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "formats/compound/OLEDocument.h"
#include "formats/crypto/OLECryptoContainer.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {
namespace {

void Read(const uint8_t* AData, size_t ASize) {
  MemoryStream stream(std::vector<uint8_t>(AData, AData + ASize));
  try {
    TdxOLEDocument document(stream, TdxOLEDocumentMode::dmReading);
    std::vector<uint8_t> buffer(4096);
    for (int32_t i = 0; i < document.Count(); ++i) {
      Stream* data = document.Items(i)->Data();
      if (!data)
        continue;
      data->SetPosition(0);
      int64_t total = 0;
      for (int64_t read; (read = data->Read(buffer.data(), 4096)) > 0;)
        total += read;
      if (total != data->Size())
        std::abort(); // a stream shorter or longer than it says
    }
  } catch (const EdxOLEDocument&) {
  }
  stream.SetPosition(0);
  try {
    std::unique_ptr<Stream> target;
    TdxOLECryptoContainer::Decrypt(stream, u"password", target);
  } catch (const Exception&) {
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Read(AData, ASize);
  return 0;
}
