/*
 * Forwards reads and writes to the wrapped stream, then folds the bytes it reports as moved into
 * one of two running CRC-32 values. Seeking passes straight through, so the checksums follow the
 * order of the calls, not positions in the stream.
 */
#include "platform/io/CheckSumStream.h"

#include <vector>

#include "platform/io/Checksum.h"

namespace zendrel {

TdxCheckSumStream::TdxCheckSumStream(Stream* AStream) : FStream(AStream) {
  ResetCheckSum();
}

void TdxCheckSumStream::ResetCheckSum() {
  FReadCheckSum = 0;
  FWriteCheckSum = 0;
}

int64_t TdxCheckSumStream::Read(void* ABuffer, int64_t ACount) {
  const int64_t read = FStream->Read(ABuffer, ACount);
  // A negative count cast to size_t would become a huge length.
  if (read > 0)
    FReadCheckSum =
        Crc32Update(FReadCheckSum, static_cast<const uint8_t*>(ABuffer), static_cast<size_t>(read));
  return read;
}

int64_t TdxCheckSumStream::Write(const void* ABuffer, int64_t ACount) {
  const int64_t written = FStream->Write(ABuffer, ACount);
  if (written > 0)
    FWriteCheckSum = Crc32Update(FWriteCheckSum, static_cast<const uint8_t*>(ABuffer),
                                 static_cast<size_t>(written));
  return written;
}

int64_t TdxCheckSumStream::Seek(int64_t AOffset, SeekOrigin AOrigin) {
  return FStream->Seek(AOffset, AOrigin);
}

int64_t TdxCheckSumStream::Size() {
  return FStream->Size();
}

void TdxCheckSumStream::SetSize(int64_t ASize) {
  FStream->SetSize(ASize);
}

// Calls the wrapped stream's Read directly, so FReadCheckSum does not change; a block shorter than
// 8192 bytes ends the loop.
void TdxCheckSumStream::ReadToEnd() {
  constexpr int64_t BlockSize = 8192;
  std::vector<uint8_t> block(BlockSize);
  while (FStream->Read(block.data(), BlockSize) == BlockSize) {
  }
}

} // namespace zendrel
