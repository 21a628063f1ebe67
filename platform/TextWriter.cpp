#include "platform/TextWriter.h"

#include <vector>

#include "platform/Stream.h"
#include "platform/StringUtils.h"

namespace zendrel {

void TextWriter::Write(Char ACh) {
  Write(StringView(&ACh, 1));
}

void TextWriter::Write(bool AValue) {
  Write(AValue ? StringView(u"True") : StringView(u"False"));
}

void TextWriter::Write(int32_t AValue) {
  Write(IntToStr(AValue));
}

void TextWriter::Write(int64_t AValue) {
  Write(IntToStr(AValue));
}

void TextWriter::Write(double AValue) {
  Write(FloatToStr(AValue, FormatSettings{}));
}

void TextWriter::WriteLine() {
  Write(NewLine);
}

void TextWriter::WriteLine(StringView AText) {
  Write(AText);
  WriteLine();
}

StreamTextWriter::StreamTextWriter(Stream& AStream, TextEncoding AEncoding, int32_t ABufferSize)
    : FStream(AStream), FEncoding(AEncoding.IsEmpty() ? TextEncoding::Default() : AEncoding),
      FBufferSize(ABufferSize > 0 ? static_cast<size_t>(ABufferSize) : 1) {
  FBuffer.reserve(FBufferSize + 1);
  if (FStream.Position() == 0) {
    const std::vector<uint8_t> preamble = FEncoding.GetPreamble();
    FStream.WriteBuffer(preamble.data(), static_cast<int64_t>(preamble.size()));
  }
}

StreamTextWriter::~StreamTextWriter() {
  try {
    Flush();
  } catch (...) { // NOLINT(bugprone-empty-catch): a destructor must not throw
  }
}

void StreamTextWriter::Write(StringView AText) {
  FBuffer.append(AText);
  if (FBuffer.size() >= FBufferSize)
    Flush();
}

void StreamTextWriter::Flush() {
  if (FBuffer.empty())
    return;
  // A high surrogate waits for its partner, so that a pair is never encoded
  // in two halves.
  size_t count = FBuffer.size();
  const Char last = FBuffer[count - 1];
  const bool keepLast = last >= 0xD800 && last <= 0xDBFF;
  if (keepLast)
    --count;
  const std::vector<uint8_t> bytes = FEncoding.GetBytes(StringView(FBuffer).substr(0, count));
  FStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  FBuffer.erase(0, count);
}

} // namespace zendrel
