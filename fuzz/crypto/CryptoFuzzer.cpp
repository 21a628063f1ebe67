// Fuzz target for the encryption descriptors: any bytes taken as an
// "EncryptionInfo" stream (the version, then the Standard header or the
// Agile XML), loaded and asked to check a password. A damaged descriptor
// may fail, but only with the container's errors.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "formats/crypto/OLECryptoContainer.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel::fuzz {
namespace {

void Read(const uint8_t* AData, size_t ASize) {
  MemoryStream stream(std::vector<uint8_t>(AData, AData + ASize));
  try {
    const uint32_t version = BinaryReader(stream).ReadUInt32();
    std::unique_ptr<TdxOLECryptoContainerEncryptor> encryptor;
    if (version == TdxOLECryptoContainerEncryptorStandard::ClassID)
      encryptor = std::make_unique<TdxOLECryptoContainerEncryptorStandard>();
    else if (version == TdxOLECryptoContainerEncryptorAgile::ClassID)
      encryptor = std::make_unique<TdxOLECryptoContainerEncryptorAgile>();
    else
      return;
    encryptor->LoadEncryptionInfo(stream);
    encryptor->CheckPassword(u"password");
  } catch (const EdxOLECryptoContainerError&) {
  } catch (const EReadError&) {
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Read(AData, ASize);
  return 0;
}
