/*
 * Writes and reads tagged values through BinaryWriter and BinaryReader. The reader checks the tag,
 * and that enough bytes are left, before it takes a value, so input that does not fit ends in
 * RaiseInvalid. The writer keeps no count of open lists, so callers must pair begin and end
 * themselves.
 */
#include "platform/io/ObjectStream.h"

#include "platform/core/CoreExceptions.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// These numbers are stored in the stream, so changing one makes existing data unreadable.
enum TTag : uint8_t {
  ListEnd = 0,
  ListBegin = 1,
  Integer = 2,
  False = 3,
  True = 4,
  Text = 5,
};

} // namespace

void ObjectWriter::WriteListBegin() {
  FWriter.WriteByte(ListBegin);
}

void ObjectWriter::WriteListEnd() {
  FWriter.WriteByte(ListEnd);
}

void ObjectWriter::WriteInteger(int64_t AValue) {
  FWriter.WriteByte(Integer);
  FWriter.WriteUInt64(static_cast<uint64_t>(AValue));
}

void ObjectWriter::WriteBoolean(bool AValue) {
  FWriter.WriteByte(AValue ? True : False);
}

void ObjectWriter::WriteString(StringView AValue) {
  FWriter.WriteByte(Text);
  FWriter.WriteUInt32(static_cast<uint32_t>(AValue.size()));
  for (Char ch : AValue)
    FWriter.WriteUInt16(ch);
}

void ObjectReader::RaiseInvalid() {
  throw EReadError(u"Invalid stream format");
}

int64_t ObjectReader::Remaining() const {
  Stream& stream = FReader.BaseStream();
  return stream.Size() - stream.Position();
}

uint8_t ObjectReader::ReadTag() {
  if (Remaining() < 1)
    RaiseInvalid();
  return FReader.ReadByte();
}

void ObjectReader::ReadListBegin() {
  if (ReadTag() != ListBegin)
    RaiseInvalid();
}

bool ObjectReader::EndOfList() {
  if (Remaining() < 1)
    RaiseInvalid();
  const uint8_t tag = FReader.ReadByte();
  // Puts the tag back for the read that follows, so the stream must be able to seek backwards.
  FReader.BaseStream().Seek(-1, SeekOrigin::Current);
  return tag == ListEnd;
}

void ObjectReader::ReadListEnd() {
  if (ReadTag() != ListEnd)
    RaiseInvalid();
}

int64_t ObjectReader::ReadInteger() {
  if (ReadTag() != Integer || Remaining() < 8)
    RaiseInvalid();
  return static_cast<int64_t>(FReader.ReadUInt64());
}

int64_t ObjectReader::ReadInteger(int64_t AMin, int64_t AMax) {
  const int64_t value = ReadInteger();
  if (value < AMin || value > AMax)
    RaiseInvalid();
  return value;
}

bool ObjectReader::ReadBoolean() {
  const uint8_t tag = ReadTag();
  if (tag != True && tag != False)
    RaiseInvalid();
  return tag == True;
}

String ObjectReader::ReadString() {
  if (ReadTag() != Text || Remaining() < 4)
    RaiseInvalid();
  const uint32_t count = FReader.ReadUInt32();
  // Checked before reserve, so a damaged count cannot ask for memory the stream could not fill:
  // with 10 bytes left, at most 5 code units pass.
  if (count > Remaining() / 2)
    RaiseInvalid();
  String result;
  result.reserve(count);
  for (uint32_t i = 0; i < count; ++i)
    result.push_back(static_cast<Char>(FReader.ReadUInt16()));
  return result;
}

} // namespace zendrel
