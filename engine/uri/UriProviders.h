// The providers of the URI provider service: files written beside the
// exported document, or pictures embedded as "data:" URIs.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/uri/UriProviderService.h"

namespace zendrel {

enum class TdxOfficeImageFormat : uint8_t;

// Writes pictures and style sheets into the folder of the root URI, named
// image0.png, image1.png, ... (style0.css, ...): each base name, extension
// and folder has its own series, and a name already taken is skipped, so no
// file is ever overwritten.
class TdxFileBasedUriProvider : public InterfacedObject, public IdxUriProvider {
public:
  String CreateImageUri(const String& ARootUri, TdxOfficeImage* AImage,
                        const String& ARelativeUri) override;
  // The style sheet is written as UTF-8 under a "@charset" rule, so font
  // names outside ASCII survive.
  String CreateCssUri(const String& ARootUri, const String& AStyleText,
                      const String& ARelativeUri) override;
  // Deletes the files written and the folders created since the last of
  // these calls (a folder only when nothing else is in it).
  void RemoveWrittenFiles();
  // Forgets them: they stay.
  void KeepWrittenFiles();

protected:
  virtual bool SaveImageToFile(TdxOfficeImage* AImage, const String& AFileName);
  virtual bool SaveImageAsPng(TdxOfficeImage* AImage, const String& AFileName);
  virtual bool EnsureDirectory(const String& APath);
  virtual String GetUniqueFileName(const String& ADirectory, const String& ABaseName,
                                   const String& AExtension);
  virtual int32_t GetNextFileIndex(const String& ADirectory, const String& ABaseName,
                                   const String& AExtension);
  virtual String GetImageExtension(TdxOfficeImage* AImage);

private:
  // The URI of a written file: relative to ARelativeUri when one is given,
  // else a file URI.
  static String MakeFileUri(const String& ADirectory, const String& AFileName,
                            const String& ARelativeUri);
  // EnsureDirectory, remembering the folders it is about to create.
  bool PrepareDirectory(const String& ADirectory);

  std::vector<String> FWrittenFiles;
  // The deepest first, as they must be removed.
  std::vector<String> FCreatedDirectories;

  String FLastPath;
  String FLastName;
  String FLastExtension;
  int32_t FLastFileIndex = 0;
};

// Embeds a picture as "data:<content type>;base64,<bytes>"; style sheets are
// never embedded.
class TdxDataStringUriProvider : public InterfacedObject, public IdxUriProvider {
public:
  String CreateImageUri(const String& ARootUri, TdxOfficeImage* AImage,
                        const String& ARelativeUri) override;
  String CreateCssUri(const String&, const String&, const String&) override { return String(); }

private:
  struct TImageBytes {
    std::vector<uint8_t> FBytes;
    TdxOfficeImageFormat FFormat;
  };
  static TImageBytes GetImageBytes(TdxOfficeImage* AImage);
};

} // namespace zendrel
