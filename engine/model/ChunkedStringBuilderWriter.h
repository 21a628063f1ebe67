// The chunked string builder offered as a text writer, for code that writes
// through the writer interface into a buffer that never copies what it
// already holds. Numbers are written in the invariant form; lines end with
// CR LF.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/core/StringUtils.h"
#include "platform/io/TextWriter.h"
#include "platform/text/Encoding.h"

namespace zendrel {

class TdxChunkedStringBuilder;

class TdxChunkedStringBuilderWriter : public TextWriter {
public:
  // Open; the builder is not owned.
  explicit TdxChunkedStringBuilderWriter(TdxChunkedStringBuilder* AStringBuilder);

  // The text is held as UTF-16.
  TextEncoding Encoding() const { return TextEncoding::GetEncoding(CodePageUTF16); }
  TdxChunkedStringBuilder* GetStringBuilder() const { return FStringBuilder; }
  String ToString() const;

  // Every write to a closed writer raises EInvalidOperation "writer is
  // closed".
  using TextWriter::Write;
  void Write(StringView AValue) override;
  void Write(Char AValue) override;
  // ACount code units of ABuffer from AIndex.
  void Write(const Char* ABuffer, int32_t AIndex, int32_t ACount);

  using TextWriter::WriteLine;
  void WriteLine(bool AValue);
  void WriteLine(Char AValue);
  void WriteLine(const Char* ABuffer, int32_t AIndex, int32_t ACount);
  void WriteLine(double AValue);
  void WriteLine(float AValue);
  void WriteLine(int32_t AValue);
  void WriteLine(int64_t AValue);
  void WriteLine(uint32_t AValue);
  void WriteLine(uint64_t AValue);
  void WriteLine(StringView AFormat, std::initializer_list<FormatArg> AArgs);

  void Flush() override {}
  void Close() override { FIsOpen = false; }

private:
  void CheckOpen() const;
  template <class T>
  void WriteValueLine(const T& AValue) {
    Write(AValue);
    WriteLine();
  }

  TdxChunkedStringBuilder* FStringBuilder;
  bool FIsOpen = true;
};

} // namespace zendrel
