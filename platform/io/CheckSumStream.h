// A pass-through stream that keeps the CRC-32 of the bytes written through
// it and, separately, of those read through it, so that a writer of picture
// data gets the checksum without a second pass.
#pragma once

#include <cstdint>

#include "platform/io/Stream.h"

namespace zendrel {

class TdxCheckSumStream : public Stream {
public:
  // The wrapped stream is not owned.
  explicit TdxCheckSumStream(Stream* AStream);

  // The CRC-32 of the bytes read (written) so far; 0 before any.
  uint32_t ReadCheckSum() const { return FReadCheckSum; }
  uint32_t WriteCheckSum() const { return FWriteCheckSum; }
  void ResetCheckSum();

  int64_t Read(void* ABuffer, int64_t ACount) override;
  int64_t Write(const void* ABuffer, int64_t ACount) override;
  void WriteByte(uint8_t AValue) { Write(&AValue, 1); }
  // Position and size are the wrapped stream's; the checksums stay.
  int64_t Seek(int64_t AOffset, SeekOrigin AOrigin) override;
  int64_t Size() override;
  void SetSize(int64_t ASize) override;
  // Reads the rest of the wrapped stream past the read checksum.
  void ReadToEnd();

private:
  Stream* FStream;
  uint32_t FReadCheckSum = 0;
  uint32_t FWriteCheckSum = 0;
};

class TdxCrc32Stream : public TdxCheckSumStream {
public:
  using TdxCheckSumStream::TdxCheckSumStream;
};

} // namespace zendrel
