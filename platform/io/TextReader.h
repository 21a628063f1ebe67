// Reading UTF-16 code units one at a time with a look at the next one, from a
// string or decoded from a stream as it is read. The look and the step are
// inline over a buffer; only an empty buffer costs a call.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class Stream;
class TextDecoder;

class TextReader {
public:
  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  virtual ~TextReader() = default;

  // The next code unit without consuming it, or -1 at the end of the text.
  int32_t Peek() {
    if (FPosition == FEnd && !Fill())
      return -1;
    return *FPosition;
  }
  // The next code unit, consumed, or -1 at the end of the text.
  int32_t Read() {
    if (FPosition == FEnd && !Fill())
      return -1;
    return *FPosition++;
  }

  // The units read ahead and not consumed yet, at least one unless the text
  // has ended; Skip consumes the first ACount of them.
  StringView Available() {
    if (FPosition == FEnd && !Fill())
      return {};
    return StringView(FPosition, static_cast<size_t>(FEnd - FPosition));
  }
  void Skip(size_t ACount) { FPosition += ACount; }

protected:
  // Makes [FPosition, FEnd) the next units; false at the end of the text.
  virtual bool Fill() = 0;

  const Char* FPosition = nullptr;
  const Char* FEnd = nullptr;
};

// Over a text it keeps a copy of.
class StringTextReader final : public TextReader {
public:
  explicit StringTextReader(String AText);

protected:
  bool Fill() override { return false; }

private:
  String FText;
};

// Over a stream's bytes from its current position, decoded 256 bytes at a
// time. Bytes that are not valid in the encoding raise EEncodingError when
// they are reached.
class StreamTextReader final : public TextReader {
public:
  StreamTextReader(Stream& AStream, TextEncoding AEncoding);
  ~StreamTextReader() override;

protected:
  bool Fill() override;

private:
  static constexpr int BufferSize = 256;
  Stream& FStream;
  std::unique_ptr<TextDecoder> FDecoder;
  uint8_t FBytes[BufferSize];
  bool FFinished = false;
};

} // namespace zendrel
