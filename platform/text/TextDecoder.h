// Decoding one text of a known encoding piece by piece, so that a large file
// passes through a small buffer instead of being decoded whole into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

// Turns the bytes of one text into UTF-16 as they come. A character cut off
// at the end of a piece is completed by the next piece. Bytes that are not
// valid in the encoding raise EEncodingError, as TextEncoding::GetString
// does; so does a character still incomplete at the end of the last piece.
class TextDecoder {
public:
  // The empty encoding decodes with TextEncoding::Default(); EEncodingError
  // for a code page the converters do not know.
  explicit TextDecoder(TextEncoding AEncoding);
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;
  ~TextDecoder();

  // The text of the next piece, valid until the next call. ALast says that no
  // bytes follow.
  StringView Decode(const uint8_t* AData, size_t ALength, bool ALast);
  // How many units Decode would give for the piece, with the same errors,
  // for measuring a text before it is read: UTF-8 is only checked, which
  // costs a fraction of decoding it; other encodings are decoded.
  size_t Measure(const uint8_t* AData, size_t ALength, bool ALast);

private:
  struct TConverter;

  // Room for AUnits units at the buffer's start; the first AKeep units stay.
  Char* Reserve(size_t AUnits, size_t AKeep = 0);
  StringView DecodeUTF8(const uint8_t* AData, size_t ALength, bool ALast);
  template <class TStep>
  void WalkUTF8(const uint8_t* AData, size_t ALength, bool ALast, TStep&& AStep);
  StringView DecodeUTF16(const uint8_t* AData, size_t ALength, bool ALast);
  StringView DecodeCodePage(const uint8_t* AData, size_t ALength, bool ALast);

  TextEncoding FEncoding;
  std::unique_ptr<TConverter> FConverter;
  std::unique_ptr<Char[]> FBuffer;
  size_t FCapacity = 0;
  // The start of a character cut off at the end of the last piece (UTF-8 and
  // UTF-16; the code pages' converter keeps its own).
  uint8_t FPending[4] = {};
  size_t FPendingCount = 0;
};

} // namespace zendrel
