/*
 * Writes pictures and style sheets into the folder of the exported document and answers with a URI
 * for the file, or packs a picture's bytes into the URI itself. The file-based provider makes sure
 * the folder exists, picks a free numbered name, writes the file and builds the URI from its path.
 * On the way it notes new files and folders in two lists, which the caller settles with
 * RemoveWrittenFiles or KeepWrittenFiles. The last series of names is remembered between calls, so
 * numbering goes on where it stopped. An empty string means the picture or sheet was not served.
 */
#include "engine/uri/UriProviders.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/objects/OfficeImage.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "platform/text/Base64.h"
#include "platform/text/Uri.h"

namespace zendrel {

namespace {

// Writes a file that did not exist; a failed write removes it again.
bool WriteNewFile(const String& AFileName, const std::vector<uint8_t>& ABytes) {
  // A picture without bytes is refused before a file is created, so no empty file is left beside
  // the document.
  if (ABytes.empty())
    return false;
  try {
    // CreateNew fails when the name is taken. The outer handler then returns without deleting,
    // because the file found there was not written here.
    FileStream file(ToUtf8(AFileName), FileMode::CreateNew);
    try {
      file.WriteBuffer(ABytes.data(), static_cast<int64_t>(ABytes.size()));
      return true;
    } catch (...) {
    }
  } catch (...) {
    return false;
  }
  // Reached after a failed write alone. The stream has gone out of scope by now, so the
  // half-written file is closed before it is deleted.
  DeleteFile(AFileName);
  return false;
}

// The folder files go to: that of the exported document's path.
String TargetDirectory(const String& ARootUri) {
  return ExtractFileDir(Uri(ARootUri).LocalPath());
}

} // namespace

// ---- TdxFileBasedUriProvider -----------------------------------------------

String TdxFileBasedUriProvider::CreateImageUri(const String& ARootUri, TdxOfficeImage* AImage,
                                               const String& ARelativeUri) {
  if (!AImage)
    return String();
  const String directory = TargetDirectory(ARootUri);
  if (!PrepareDirectory(directory))
    return String();
  String fileName = GetUniqueFileName(directory, u"image", GetImageExtension(AImage));
  if (!SaveImageToFile(AImage, fileName)) {
    // The failed name has already been counted, so a PNG refused as image0.png is tried again as
    // image1.png.
    fileName = GetUniqueFileName(directory, u"image", u"png");
    if (!SaveImageAsPng(AImage, fileName))
      return String();
  }
  // Noted once the write has succeeded; WriteNewFile removes its own file when it fails.
  FWrittenFiles.push_back(fileName);
  Uri uri(MakeFileUri(directory, fileName, ARelativeUri));
  return uri.IsAbsolute() ? uri.ToString() : uri.LocalPath();
}

String TdxFileBasedUriProvider::CreateCssUri(const String& ARootUri, const String& AStyleText,
                                             const String& ARelativeUri) {
  if (AStyleText.empty())
    return String();
  const String directory = TargetDirectory(ARootUri);
  if (!PrepareDirectory(directory))
    return String();
  const String fileName = GetUniqueFileName(directory, u"style", u"css");
  const std::string text = "@charset \"utf-8\";\n" + ToUtf8(AStyleText);
  // A sheet that cannot be created or written raises to the caller, whereas a picture in the same
  // case gives an empty string.
  FileStream file(ToUtf8(fileName), FileMode::CreateNew);
  // Created: a write that fails half-way leaves it to be removed.
  FWrittenFiles.push_back(fileName);
  file.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
  return MakeFileUri(directory, fileName, ARelativeUri);
}

void TdxFileBasedUriProvider::RemoveWrittenFiles() {
  // Files go before folders, because a folder is removed only once it is empty. Both lists are
  // cleared at the end, so a second call finds nothing to remove.
  for (const String& file : FWrittenFiles)
    DeleteFile(file);
  for (const String& directory : FCreatedDirectories)
    RemoveEmptyDirectory(directory);
  KeepWrittenFiles();
}

void TdxFileBasedUriProvider::KeepWrittenFiles() {
  FWrittenFiles.clear();
  FCreatedDirectories.clear();
}

bool TdxFileBasedUriProvider::PrepareDirectory(const String& ADirectory) {
  // Notes the missing folders before they are created, since afterwards they could not be told
  // from older ones. For "/a/b/c" with just "/a" present the list gets "/a/b/c" and then "/a/b".
  for (String directory = ADirectory; !directory.empty() && !DirectoryExists(directory);) {
    FCreatedDirectories.push_back(directory);
    const String parent = ExtractFileDir(directory);
    // A root can be its own parent; without this check a missing root would keep the loop running
    // for ever.
    if (parent == directory)
      break;
    directory = parent;
  }
  return EnsureDirectory(ADirectory);
}

bool TdxFileBasedUriProvider::SaveImageToFile(TdxOfficeImage* AImage, const String& AFileName) {
  if (AImage->RawFormat() == TdxOfficeImageFormat::MemoryBmp)
    return SaveImageAsPng(AImage, AFileName);
  return WriteNewFile(AFileName, AImage->ImageBytes());
}

bool TdxFileBasedUriProvider::SaveImageAsPng(TdxOfficeImage* AImage, const String& AFileName) {
  // The engine encodes no pictures: only one whose bytes are PNG already can
  // be written as PNG.
  if (AImage->RawFormat() != TdxOfficeImageFormat::Png)
    return false;
  return WriteNewFile(AFileName, AImage->ImageBytes());
}

bool TdxFileBasedUriProvider::EnsureDirectory(const String& APath) {
  return DirectoryExists(APath) || ForceDirectories(APath);
}

// Counts up from the proposed index until neither a file nor a folder has the name. With
// image0.png and image1.png on disk a fresh series answers image2.png, and the next call starts at
// 3. The name is not reserved: the writers open it with CreateNew, which fails if it was taken
// meanwhile.
String TdxFileBasedUriProvider::GetUniqueFileName(const String& ADirectory, const String& ABaseName,
                                                  const String& AExtension) {
  int32_t index = GetNextFileIndex(ADirectory, ABaseName, AExtension);
  for (;;) {
    String fileName = CombinePath(ADirectory, Format(u"%s%d.%s", {ABaseName, index, AExtension}));
    if (!FileExists(fileName) && !DirectoryExists(fileName)) {
      FLastFileIndex = index;
      return fileName;
    }
    ++index;
  }
}

// One series is remembered at a time, so a change of folder, base name or extension starts at 0
// again. After image0.png and image0.gif the next PNG is proposed as 0, and GetUniqueFileName
// moves it on to 1.
int32_t TdxFileBasedUriProvider::GetNextFileIndex(const String& ADirectory, const String& ABaseName,
                                                  const String& AExtension) {
  const String path = ExpandFileName(ADirectory);
  if (SameText(path, FLastPath) && SameText(ABaseName, FLastName) &&
      SameText(AExtension, FLastExtension))
    return FLastFileIndex + 1;
  FLastPath = path;
  FLastName = ABaseName;
  FLastExtension = AExtension;
  FLastFileIndex = 0;
  return 0;
}

String TdxFileBasedUriProvider::GetImageExtension(TdxOfficeImage* AImage) {
  // An in-memory bitmap has no file format of its own: it is written as PNG.
  if (AImage->RawFormat() == TdxOfficeImageFormat::MemoryBmp)
    return u"png";
  String extension = TdxOfficeImage::GetExtension(AImage->RawFormat());
  return extension.empty() ? String(u"img") : extension;
}

String TdxFileBasedUriProvider::MakeFileUri(const String& ADirectory, const String& AFileName,
                                            const String& ARelativeUri) {
  if (ARelativeUri.empty()) {
    // An absolute path starts with its own "/": "file://" and the path make
    // the three slashes of a local file URI.
    return (IsAbsolutePath(AFileName) ? u"file://" : u"file:///") + AFileName;
  }
  // With a prefix of "/out/", the file "/out/image0.png" and the relative URI "pics/" give
  // "pics/image0.png". A file name outside the folder has no such form and raises.
  const String prefix = CombinePath(ADirectory, String());
  if (!StartsWith(AFileName, prefix))
    RaiseInvalidArgument(u"invalid relativeUri", ARelativeUri);
  return ARelativeUri + AFileName.substr(prefix.size());
}

// ---- TdxDataStringUriProvider ----------------------------------------------

String TdxDataStringUriProvider::CreateImageUri(const String&, TdxOfficeImage* AImage,
                                                const String&) {
  if (!AImage)
    return String();
  // A failure while reading or encoding the picture counts as "not served", so the service can
  // still ask its next provider.
  try {
    TImageBytes image = GetImageBytes(AImage);
    if (image.FBytes.empty())
      return String();
    return Format(u"data:%s;base64,%s",
                  {TdxOfficeImage::GetContentType(image.FFormat), Base64Encode(image.FBytes)});
  } catch (...) {
    return String();
  }
}

TdxDataStringUriProvider::TImageBytes
TdxDataStringUriProvider::GetImageBytes(TdxOfficeImage* AImage) {
  // A picture keeps the bytes of its own format.
  return TImageBytes{AImage->ImageBytes(), AImage->RawFormat()};
}

} // namespace zendrel
