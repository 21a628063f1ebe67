// Text writers: the abstract writer of text, characters and numbers (numbers
// always in the invariant form: "." as decimal separator, never the user's
// locale), a writer that encodes into a stream and a writer into a string.
// Lines end with CR LF.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class Stream;

class TextWriter {
public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  virtual ~TextWriter() = default;

  static constexpr StringView NewLine = u"\r\n";

  virtual void Write(StringView AText) = 0;
  virtual void Write(Char ACh);
  virtual void Write(bool AValue);
  virtual void Write(int32_t AValue);
  virtual void Write(int64_t AValue);
  virtual void Write(double AValue);
  virtual void WriteLine();
  virtual void WriteLine(StringView AText);
  virtual void Flush() {}
  virtual void Close() { Flush(); }

  // Disambiguates literals, which would otherwise pick bool.
  void Write(const Char* AText) { Write(StringView(AText)); }
  void WriteLine(const Char* AText) { WriteLine(StringView(AText)); }
  void Write(const String& AText) { Write(StringView(AText)); }
  void WriteLine(const String& AText) { WriteLine(StringView(AText)); }
};

// Encodes into a stream through a buffer of ABufferSize characters. The
// encoding's byte-order mark is written when the stream stands at position 0
// as the writer is made. The stream is not owned; Flush and the destructor
// write what is buffered.
class StreamTextWriter : public TextWriter {
public:
  StreamTextWriter(Stream& AStream, TextEncoding AEncoding, int32_t ABufferSize = 4096);
  ~StreamTextWriter() override;

  using TextWriter::Write;
  void Write(StringView AText) override;
  void Flush() override;

private:
  void WriteBuffered(size_t ACount);

  Stream& FStream;
  TextEncoding FEncoding;
  size_t FBufferSize;
  String FBuffer;
};

class StringTextWriter : public TextWriter {
public:
  using TextWriter::Write;
  void Write(StringView AText) override { FText.append(AText); }
  const String& Text() const { return FText; }
  String TakeText() { return std::move(FText); }

private:
  String FText;
};

} // namespace zendrel
