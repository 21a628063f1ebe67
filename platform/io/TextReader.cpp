/*
 * Feeds a text reader from a string in memory or from a stream decoded piece by piece, in both
 * cases through FPosition and FEnd.
 */
#include "platform/io/TextReader.h"

#include "platform/io/Stream.h"
#include "platform/text/TextDecoder.h"

namespace zendrel {

StringTextReader::StringTextReader(String AText) : FText(std::move(AText)) {
  // Set after the move, since the pointers must refer to FText and not to the parameter.
  FPosition = FText.data();
  FEnd = FPosition + FText.size();
}

StreamTextReader::StreamTextReader(Stream& AStream, TextEncoding AEncoding)
    : FStream(AStream), FDecoder(std::make_unique<TextDecoder>(AEncoding)) {}

StreamTextReader::~StreamTextReader() = default;

bool StreamTextReader::Fill() {
  // A piece may decode to nothing (a character cut at its end), so read on.
  while (!FFinished) {
    const int64_t count = FStream.Read(FBytes, BufferSize);
    // The last pass still calls Decode, with zero bytes, so the decoder learns that no input
    // follows.
    FFinished = count <= 0;
    const StringView text =
        FDecoder->Decode(FBytes, static_cast<size_t>(count > 0 ? count : 0), FFinished);
    if (!text.empty()) {
      FPosition = text.data();
      FEnd = FPosition + text.size();
      return true;
    }
  }
  return false;
}

} // namespace zendrel
