// What paste and drop read clipboard content through: a source that tells
// whether it holds a format and gives it as text, and a holder of one
// string of content. The editor control implements the sources over the
// clipboard and dropped data.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxDataObject;

// The clipboard formats copy and paste exchange.
namespace ClipboardFormat {
inline constexpr const char16_t* Rtf = u"Rich Text Format";
inline constexpr const char16_t* RtfWithoutObjects = u"Rich Text Format Without Objects";
inline constexpr const char16_t* UnicodeText = u"UnicodeText";
inline constexpr const char16_t* SuppressStoreImageSize = u"SuppressStoreImageSize";
inline constexpr const char16_t* MsSourceUrl = u"msSourceUrl";
inline constexpr const char16_t* Text = u"Text";
inline constexpr const char16_t* OemText = u"OEMText";
inline constexpr const char16_t* Html = u"HTML Format";
inline constexpr const char16_t* XmlSpreadsheet = u"XML Spreadsheet";
inline constexpr const char16_t* Bitmap = u"Bitmap";
inline constexpr const char16_t* DeviceIndependentBitmap = u"DeviceIndependentBitmap";
inline constexpr const char16_t* EnhancedMetafile = u"EnhancedMetafile";
inline constexpr const char16_t* FileDrop = u"FileDrop";
} // namespace ClipboardFormat

class IdxPasteSource : public virtual IInterface {
public:
  virtual bool ContainsData(const String& AFormat) = 0;
  // The format's bytes; empty when the format is absent.
  virtual std::vector<uint8_t> GetData(const String& AFormat) = 0;
  // Empty when the format is absent.
  virtual String GetDataAsText(const String& AFormat) = 0;
};

// Text of the bytes a format arrives as: the RTF formats and the image
// size list in the ANSI code page they are written in, other formats as
// UTF-8. Plain text from another program ends at its first NUL.
class TdxPasteSource : public InterfacedObject, public IdxPasteSource {
public:
  String GetDataAsText(const String& AFormat) override;
  static String DecodeText(const String& AFormat, const std::vector<uint8_t>& AData);
};

// Holds nothing.
class TdxEmptyPasteSource : public TdxPasteSource {
public:
  bool ContainsData(const String&) override { return false; }
  std::vector<uint8_t> GetData(const String&) override { return {}; }
  String GetDataAsText(const String&) override { return String(); }
};

// A dropped data object.
class TdxDataObjectPasteSource : public TdxPasteSource {
public:
  explicit TdxDataObjectPasteSource(IdxDataObject* ADataObject);
  ~TdxDataObjectPasteSource() override;
  IdxDataObject* DataObject() const { return FDataObject.Get(); }
  bool ContainsData(const String& AFormat) override;
  std::vector<uint8_t> GetData(const String& AFormat) override;

private:
  IntfPtr<IdxDataObject> FDataObject;
};

// The process's clipboard (SystemClipboard).
class TdxClipboardPasteSource : public TdxPasteSource {
public:
  bool ContainsData(const String& AFormat) override;
  std::vector<uint8_t> GetData(const String& AFormat) override;
  String GetDataAsText(const String& AFormat) override;
};

// One string of clipboard content; owned by whoever creates it.
class TdxClipboardStringContent {
public:
  explicit TdxClipboardStringContent(String AStringContent)
      : FStringContent(std::move(AStringContent)) {}
  // Formats add what their content carries besides the string.
  virtual ~TdxClipboardStringContent() = default;
  TdxClipboardStringContent(const TdxClipboardStringContent&) = default;
  TdxClipboardStringContent& operator=(const TdxClipboardStringContent&) = default;

  const String& StringContent() const { return FStringContent; }

private:
  String FStringContent;
};

} // namespace zendrel
