/*
 * Answers questions about names on the disk, takes paths apart and joins them, and reads, writes,
 * replaces or removes files. Names pass through ToUtf8 on the way to the system, and through
 * FromPath when std::filesystem hands one back. The std::filesystem calls that touch the disk take
 * an error_code, so a system failure comes back as false or a fallback value. Whole-file reading
 * and writing use POSIX descriptors directly, with their own open flags.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const String& AName) {
  return fs::path(ToUtf8(AName));
}

String FromPath(const fs::path& APath) {
  return FromUtf8(APath.string());
}

// Closes the descriptor on every way out.
class FileDescriptor {
public:
  explicit FileDescriptor(int AHandle) : FHandle(AHandle) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (FHandle >= 0)
      close(FHandle);
  }
  int Handle() const { return FHandle; }

private:
  int FHandle;
};

} // namespace

bool FileExists(const String& AFileName) {
  std::error_code error;
  fs::file_status status = fs::status(ToPath(AFileName), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

bool IsRegularFile(const String& AFileName) {
  std::error_code error;
  fs::file_status status = fs::status(ToPath(AFileName), error);
  return !error && fs::is_regular_file(status);
}

bool DirectoryExists(const String& ADirectory) {
  std::error_code error;
  return !ADirectory.empty() && fs::is_directory(ToPath(ADirectory), error);
}

bool ForceDirectories(const String& ADirectory) {
  if (ADirectory.empty())
    return false;
  std::error_code error;
  // The error is not looked at: the check below decides, so a folder that was already there counts
  // as success.
  fs::create_directories(ToPath(ADirectory), error);
  return DirectoryExists(ADirectory);
}

String ExtractFileDir(const String& AFileName) {
  size_t pos = AFileName.rfind(PathDelimiter);
  if (pos == String::npos)
    return String();
  // "/a.txt" has its delimiter at 0 and gives "/"; "/tmp/a.txt" has its last one at 4 and gives
  // "/tmp".
  if (pos == 0)
    return String(1, PathDelimiter);
  return AFileName.substr(0, pos);
}

String TemporaryDirectory() {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  return error ? String(u"/tmp") : FromPath(folder);
}

String UserDocumentsDirectory() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const String folder(reinterpret_cast<const char16_t*>(documents.utf16()),
                      static_cast<size_t>(documents.size()));
  if (DirectoryExists(folder))
    return folder;
  const QString home = QDir::homePath();
  return String(reinterpret_cast<const char16_t*>(home.utf16()), static_cast<size_t>(home.size()));
}

String ExpandFileName(const String& AFileName) {
  if (AFileName.empty())
    return String();
  std::error_code error;
  fs::path path = fs::absolute(ToPath(AFileName), error);
  if (error)
    return AFileName;
  // Works on the text alone, without asking the disk about links: "/a/link/../b" becomes "/a/b"
  // wherever link points.
  return FromPath(path.lexically_normal());
}

bool IsAbsolutePath(const String& AFileName) {
  return !AFileName.empty() && AFileName[0] == PathDelimiter;
}

String CombinePath(const String& ADirectory, const String& AName) {
  if (ADirectory.empty())
    return AName;
  if (ADirectory.back() == PathDelimiter)
    return ADirectory + AName;
  return ADirectory + PathDelimiter + AName;
}

bool DeleteFile(const String& AFileName) {
  std::error_code error;
  return fs::remove(ToPath(AFileName), error);
}

bool RemoveEmptyDirectory(const String& ADirectory) {
  std::error_code error;
  // fs::remove also deletes plain files, so the folder check has to come first; on a folder with
  // content it fails by itself.
  return DirectoryExists(ADirectory) && fs::remove(ToPath(ADirectory), error);
}

bool ReplaceFileWith(const String& ATarget, const String& ASource) {
  const std::string target = ToUtf8(ATarget);
  const std::string source = ToUtf8(ASource);
  struct stat info {};
  // With no target to stat, the source keeps its own permissions. Otherwise they are set before
  // the rename, so the new file already has them when it appears under the target's name.
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) || ::chmod(source.c_str(), info.st_mode & 07777) != 0)
      return false;
  }
  return std::rename(source.c_str(), target.c_str()) == 0;
}

bool WriteWholeFile(const String& AFileName, const uint8_t* AData, size_t ASize) {
  if (AFileName.empty())
    return false;
  const int handle =
      open(ToUtf8(AFileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle < 0)
    return false;
#if defined(__linux__)
  // Only a hint, which leaves the size to the writes: where the file system
  // cannot, the writes take the room as they come.
  if (ASize > 0)
    (void)fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(ASize));
#endif
  size_t done = 0;
  // write may take fewer bytes than asked, so the rest is offered again from done; EINTR just
  // repeats the call.
  while (done < ASize) {
    const ssize_t n = write(handle, AData + done, ASize - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
  // A failed close can be a write that failed late.
  return close(handle) == 0 && done == ASize;
}

bool ReadRegularFile(const String& AFileName, int64_t AMaxBytes, std::vector<uint8_t>& ABytes) {
  if (AFileName.empty())
    return false;
  // Without O_NONBLOCK opening a pipe would wait for a writer.
  FileDescriptor file(open(ToUtf8(AFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Handle() < 0)
    return false;
  struct stat info;
  // Asks the open descriptor, not the name, so the file checked is the one read.
  if (fstat(file.Handle(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > AMaxBytes)
    return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  for (;;) {
    // A full buffer grows to at most one byte beyond the limit, enough to notice a file that is
    // too long. With AMaxBytes 100 and 100 bytes read, it grows to 101: a read of 0 then ends the
    // loop, while one more byte fills it and the next pass returns false.
    if (done == bytes.size()) {
      // The file may have grown since it was measured.
      if (static_cast<int64_t>(bytes.size()) > AMaxBytes)
        return false;
      bytes.resize(std::min<size_t>(bytes.size() + 65536, static_cast<size_t>(AMaxBytes) + 1));
    }
    ssize_t n = read(file.Handle(), bytes.data() + done, bytes.size() - done);
    if (n < 0)
      return false;
    if (n == 0)
      break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  // ABytes changes only here, so a failed read leaves the caller's data alone.
  ABytes = std::move(bytes);
  return true;
}

} // namespace zendrel
