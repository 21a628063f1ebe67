/*
 * Supplies the shared parts of Stream and two versions of it, one over a byte vector and one over
 * a C FILE. Size, ReadBuffer, WriteBuffer and CopyFrom are built on the virtual Read, Write and
 * Seek, so a new stream gets them for free. Read and Write report short counts, and the Buffer
 * methods turn those into exceptions. Reading and writing share a single position in each stream.
 */
#include "platform/io/Stream.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

int64_t Stream::Size() {
  int64_t pos = Seek(0, SeekOrigin::Current);
  int64_t size = Seek(0, SeekOrigin::End);
  Seek(pos, SeekOrigin::Begin);
  return size;
}

void Stream::ReadBuffer(void* ABuffer, int64_t ACount) {
  if (ACount != 0 && Read(ABuffer, ACount) != ACount)
    throw EReadError(u"Stream read error");
}

void Stream::WriteBuffer(const void* ABuffer, int64_t ACount) {
  if (ACount != 0 && Write(ABuffer, ACount) != ACount)
    throw EWriteError(u"Stream write error");
}

int64_t Stream::CopyFrom(Stream& ASource, int64_t ACount) {
  if (ACount == 0) {
    ASource.SetPosition(0);
    ACount = ASource.Size();
  }
  // At most 64 KB at a time: 150000 bytes go as 65536, 65536 and 18928. An empty source gives an
  // empty buffer and no pass through the loop.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(ACount, 1 << 16)));
  int64_t done = 0;
  while (done < ACount) {
    int64_t n = std::min<int64_t>(ACount - done, static_cast<int64_t>(buffer.size()));
    ASource.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    done += n;
  }
  return done;
}

// ---- MemoryStream ---------------------------------------------------------

int64_t MemoryStream::Read(void* ABuffer, int64_t ACount) {
  if (ACount <= 0 || FPosition >= Size())
    return 0;
  int64_t n = std::min(ACount, Size() - FPosition);
  std::memcpy(ABuffer, FData.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

int64_t MemoryStream::Write(const void* ABuffer, int64_t ACount) {
  if (ACount <= 0)
    return 0;
  // After a Seek past the end, resize fills the gap with zeros: size 4, position 10 and 2 bytes
  // give size 12, with bytes 4 to 9 zero.
  if (FPosition + ACount > Size())
    FData.resize(static_cast<size_t>(FPosition + ACount));
  std::memcpy(FData.data() + FPosition, ABuffer, static_cast<size_t>(ACount));
  FPosition += ACount;
  return ACount;
}

int64_t MemoryStream::Seek(int64_t AOffset, SeekOrigin AOrigin) {
  int64_t base = AOrigin == SeekOrigin::Begin     ? 0
                 : AOrigin == SeekOrigin::Current ? FPosition
                                                  : Size();
  // Stops at 0 but not at the end; beyond it Read returns 0 and Write grows the data.
  FPosition = std::max<int64_t>(0, base + AOffset);
  return FPosition;
}

void MemoryStream::SetSize(int64_t ASize) {
  FData.resize(static_cast<size_t>(std::max<int64_t>(0, ASize)));
  FPosition = std::min(FPosition, Size());
}

void MemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

// ---- FileStream -----------------------------------------------------------

FileStream::FileStream(const std::string& AFileName, FileMode AMode) : FFileName(AFileName) {
  const bool creating = AMode == FileMode::Create || AMode == FileMode::CreateNew;
  // The x makes fopen fail when the file exists, while r+b needs one that does.
  const char* mode = AMode == FileMode::Create      ? "w+b"
                     : AMode == FileMode::CreateNew ? "w+bx"
                     : AMode == FileMode::OpenRead  ? "rb"
                                                    : "r+b";
  FFile = std::fopen(AFileName.c_str(), mode);
  if (!FFile) {
    String verb = creating ? u"Cannot create file \"" : u"Cannot open file \"";
    throw EFileStreamError(verb + FromUtf8(AFileName) + u"\"");
  }
}

FileStream::~FileStream() {
  if (FFile)
    std::fclose(FFile);
}

int64_t FileStream::Read(void* ABuffer, int64_t ACount) {
  if (ACount <= 0)
    return 0;
  return static_cast<int64_t>(std::fread(ABuffer, 1, static_cast<size_t>(ACount), FFile));
}

int64_t FileStream::Write(const void* ABuffer, int64_t ACount) {
  if (ACount <= 0)
    return 0;
  return static_cast<int64_t>(std::fwrite(ABuffer, 1, static_cast<size_t>(ACount), FFile));
}

int64_t FileStream::Seek(int64_t AOffset, SeekOrigin AOrigin) {
  int whence = AOrigin == SeekOrigin::Begin     ? SEEK_SET
               : AOrigin == SeekOrigin::Current ? SEEK_CUR
                                                : SEEK_END;
  if (fseeko(FFile, AOffset, whence) != 0)
    return ftello(FFile);
  return ftello(FFile);
}

void FileStream::Flush() {
  // fflush hands the C library's buffer to the system first; fsync can only push to the disk what
  // has arrived there.
  if (std::fflush(FFile) != 0 || fsync(fileno(FFile)) != 0)
    throw EWriteError(u"Cannot write \"" + FromUtf8(FFileName) + u"\"");
}

void FileStream::SetSize(int64_t ASize) {
  // Buffered writes must reach the file before the cut, or they would land after it and could
  // lengthen the file again.
  std::fflush(FFile);
  if (ftruncate(fileno(FFile), ASize) != 0)
    throw EWriteError(u"Cannot change the size of \"" + FromUtf8(FFileName) + u"\"");
}

} // namespace zendrel
