#include "platform/io/TextWriter.h"

#include <vector>

#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"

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
    : FStream(AStream), FEncoding(AEncoding.OrDefault()),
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
    // A high surrogate the text never paired goes out as it is.
    WriteBuffered(FBuffer.size());
  } catch (...) { // NOLINT(bugprone-empty-catch): a destructor must not throw
  }
}

void StreamTextWriter::WriteBuffered(size_t ACount) {
  if (ACount == 0)
    return;
  const std::vector<uint8_t> bytes = FEncoding.GetBytes(StringView(FBuffer).substr(0, ACount));
  FStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  FBuffer.erase(0, ACount);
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
  const Char last = FBuffer.back();
  WriteBuffered(FBuffer.size() - (last >= 0xD800 && last <= 0xDBFF ? 1 : 0));
}

} // namespace zendrel
