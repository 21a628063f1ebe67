// A self-describing binary stream of values: every value goes out with a
// tag that says what it is (integer, Boolean, string, the begin or end of a
// list), so that a reader checks each value against what it expects. Used
// where objects store themselves and read themselves back, and for debug
// dumps any tool can walk. Integers are 64-bit little-endian, strings UTF-16
// code units after their count.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

class Stream;

class ObjectWriter {
public:
  explicit ObjectWriter(Stream& AStream) : FWriter(AStream) {}

  void WriteListBegin();
  void WriteListEnd();
  void WriteInteger(int64_t AValue);
  void WriteBoolean(bool AValue);
  void WriteString(StringView AValue);

private:
  BinaryWriter FWriter;
};

// Every read of a value of another kind than the next one, and every value
// cut short by the end of the stream, raises EReadError "Invalid stream
// format"; nothing is read past the stream's end.
class ObjectReader {
public:
  explicit ObjectReader(Stream& AStream) : FReader(AStream) {}

  void ReadListBegin();
  // The end of the current list is next.
  bool EndOfList();
  void ReadListEnd();
  int64_t ReadInteger();
  // An integer that must lie in [AMin, AMax].
  int64_t ReadInteger(int64_t AMin, int64_t AMax);
  bool ReadBoolean();
  String ReadString();
  // The bytes left in the stream, an upper bound for counts read from it.
  int64_t Remaining() const;

private:
  uint8_t ReadTag();
  [[noreturn]] static void RaiseInvalid();

  BinaryReader FReader;
};

} // namespace zendrel
