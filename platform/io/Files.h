// Files and folders by name. Names are UTF-16 here and UTF-8 on the disk.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

constexpr Char PathDelimiter = u'/';

// Something that is not a folder exists under the name.
bool FileExists(const String& AFileName);
// A regular file (no folder, device or pipe) exists under the name, or a
// link to one.
bool IsRegularFile(const String& AFileName);
bool DirectoryExists(const String& ADirectory);
// Creates the folder and the missing folders above it; true when the folder
// exists afterwards.
bool ForceDirectories(const String& ADirectory);
// The folder part of a file name without the delimiter after it ("/" for a
// file at the root); empty when the name has no folder part.
String ExtractFileDir(const String& AFileName);
// The absolute form of a name: relative names start at the working folder;
// "." and ".." are resolved by name.
String ExpandFileName(const String& AFileName);
bool IsAbsolutePath(const String& AFileName);
// AName inside ADirectory.
String CombinePath(const String& ADirectory, const String& AName);
// The system's folder for temporary files ("/tmp" unless the environment
// names another).
String TemporaryDirectory();
// Where a dialog with no folder of its own lets the user pick a file: the
// user's documents folder when it exists, else the home folder.
String UserDocumentsDirectory();

// Removes a file; false when it could not be removed.
bool DeleteFile(const String& AFileName);
// Removes a folder when it is empty; false otherwise.
bool RemoveEmptyDirectory(const String& ADirectory);
// Puts ASource in the place of ATarget in one step (both in one folder): an
// existing target's permissions pass to the source first, then the source is
// renamed over it. False when it could not be done; ATarget is then as it was.
bool ReplaceFileWith(const String& ATarget, const String& ASource);

// Makes the file (or empties the one there) and writes the bytes into it,
// its room on the disk taken in one step first where the system allows,
// which costs less than taking it as the bytes come; false when any of it
// could not be written.
bool WriteWholeFile(const String& AFileName, const uint8_t* AData, size_t ASize);

// Reads the whole file when it is a regular file of at most AMaxBytes bytes
// (no folder, device or pipe, which could block); false otherwise or when
// reading fails.
bool ReadRegularFile(const String& AFileName, int64_t AMaxBytes, std::vector<uint8_t>& ABytes);

} // namespace zendrel
