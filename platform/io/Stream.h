// Byte streams: the abstract Stream, an in-memory stream and a file stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
  virtual ~Stream() = default;

  // Read and Write move up to ACount bytes and return how many moved.
  virtual int64_t Read(void* ABuffer, int64_t ACount) = 0;
  virtual int64_t Write(const void* ABuffer, int64_t ACount) = 0;
  // Returns the new position.
  virtual int64_t Seek(int64_t AOffset, SeekOrigin AOrigin) = 0;
  virtual int64_t Size();
  virtual void SetSize(int64_t ASize) = 0;

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t APosition) { Seek(APosition, SeekOrigin::Begin); }

  // Exactly ACount bytes, or EReadError / EWriteError.
  void ReadBuffer(void* ABuffer, int64_t ACount);
  void WriteBuffer(const void* ABuffer, int64_t ACount);
  // Copies ACount bytes from the source's position (0: all of the source
  // from its start); returns the number copied.
  int64_t CopyFrom(Stream& ASource, int64_t ACount);
};

class MemoryStream : public Stream {
public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<uint8_t> AData) : FData(std::move(AData)) {}

  int64_t Read(void* ABuffer, int64_t ACount) override;
  int64_t Write(const void* ABuffer, int64_t ACount) override;
  int64_t Seek(int64_t AOffset, SeekOrigin AOrigin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t ASize) override;

  const std::vector<uint8_t>& Data() const { return FData; }
  std::vector<uint8_t>& Data() { return FData; }
  void Clear();

private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

// CreateNew creates a file that must not exist yet, so nothing is overwritten.
enum class FileMode { Create, OpenRead, OpenReadWrite, CreateNew };

class FileStream : public Stream {
public:
  // Raises EFileStreamError when the file cannot be opened or created.
  FileStream(const std::string& AFileName, FileMode AMode);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  int64_t Read(void* ABuffer, int64_t ACount) override;
  int64_t Write(const void* ABuffer, int64_t ACount) override;
  int64_t Seek(int64_t AOffset, SeekOrigin AOrigin) override;
  void SetSize(int64_t ASize) override;
  // Hands what was written to the disk; EWriteError when it fails.
  void Flush();

  const std::string& FileName() const { return FFileName; }

private:
  std::string FFileName;
  std::FILE* FFile = nullptr;
};

} // namespace zendrel
