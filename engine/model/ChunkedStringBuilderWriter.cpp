/*
 * Writes are passed on to a chunked string builder that the caller owns and must keep alive as
 * long as the writer is used. The basic writes check that the writer is open and then append. The
 * line overloads go through WriteValueLine, after widening some number types to one that holds
 * their range.
 */
#include "engine/model/ChunkedStringBuilderWriter.h"

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"

namespace zendrel {

TdxChunkedStringBuilderWriter::TdxChunkedStringBuilderWriter(
    TdxChunkedStringBuilder* AStringBuilder)
    : FStringBuilder(AStringBuilder) {}

// Gives the builder's whole text, including anything put there by others, and works after Close
// too.
String TdxChunkedStringBuilderWriter::ToString() const {
  return FStringBuilder->ToString();
}

void TdxChunkedStringBuilderWriter::CheckOpen() const {
  if (!FIsOpen)
    RaiseInvalidOperation(u"writer is closed");
}

void TdxChunkedStringBuilderWriter::Write(StringView AValue) {
  CheckOpen();
  FStringBuilder->Append(AValue);
}

void TdxChunkedStringBuilderWriter::Write(Char AValue) {
  CheckOpen();
  FStringBuilder->Append(AValue);
}

// The buffer must hold AIndex + ACount units, as nothing here can check that. A count of zero or
// less writes nothing but still fails on a closed writer.
void TdxChunkedStringBuilderWriter::Write(const Char* ABuffer, int32_t AIndex, int32_t ACount) {
  CheckOpen();
  if (ACount > 0)
    FStringBuilder->Append(StringView(ABuffer + AIndex, static_cast<size_t>(ACount)));
}

void TdxChunkedStringBuilderWriter::WriteLine(bool AValue) {
  WriteValueLine(AValue);
}

void TdxChunkedStringBuilderWriter::WriteLine(Char AValue) {
  WriteValueLine(AValue);
}

// With a count of zero the line end is still written.
void TdxChunkedStringBuilderWriter::WriteLine(const Char* ABuffer, int32_t AIndex, int32_t ACount) {
  Write(ABuffer, AIndex, ACount);
  WriteLine();
}

void TdxChunkedStringBuilderWriter::WriteLine(double AValue) {
  WriteValueLine(AValue);
}

void TdxChunkedStringBuilderWriter::WriteLine(float AValue) {
  WriteValueLine(static_cast<double>(AValue));
}

void TdxChunkedStringBuilderWriter::WriteLine(int32_t AValue) {
  WriteValueLine(AValue);
}

void TdxChunkedStringBuilderWriter::WriteLine(int64_t AValue) {
  WriteValueLine(AValue);
}

void TdxChunkedStringBuilderWriter::WriteLine(uint32_t AValue) {
  // int64_t holds every uint32_t value: 4294967295 stays positive, where int32_t would turn it
  // into -1.
  WriteValueLine(static_cast<int64_t>(AValue));
}

// In float form, as large unsigned values are.
void TdxChunkedStringBuilderWriter::WriteLine(uint64_t AValue) {
  // A double is exact only up to 2^53, so 9007199254740993 is written from the value
  // 9007199254740992.
  WriteValueLine(static_cast<double>(AValue));
}

void TdxChunkedStringBuilderWriter::WriteLine(StringView AFormat,
                                              std::initializer_list<FormatArg> AArgs) {
  // Checked first so that a closed writer raises its own error before any formatting is done.
  CheckOpen();
  WriteValueLine(Format(AFormat, AArgs));
}

} // namespace zendrel
