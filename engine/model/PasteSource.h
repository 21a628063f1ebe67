// What paste and drop read clipboard content through: a source that tells
// whether it holds a format and gives it as text, and a holder of one
// string of content. The editor control implements the sources over the
// clipboard and dropped data.
#pragma once

#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

// The clipboard formats copy and paste exchange.
namespace ClipboardFormat {
inline constexpr const char16_t* Rtf = u"Rich Text Format";
inline constexpr const char16_t* RtfWithoutObjects = u"Rich Text Format Without Objects";
inline constexpr const char16_t* UnicodeText = u"UnicodeText";
inline constexpr const char16_t* SuppressStoreImageSize = u"SuppressStoreImageSize";
inline constexpr const char16_t* MsSourceUrl = u"msSourceUrl";
} // namespace ClipboardFormat

class IdxPasteSource : public virtual IInterface {
public:
  virtual bool ContainsData(const String& AFormat) = 0;
  // Empty when the format is absent.
  virtual String GetDataAsText(const String& AFormat) = 0;
};

// Holds nothing.
class TdxEmptyPasteSource : public InterfacedObject, public IdxPasteSource {
public:
  bool ContainsData(const String&) override { return false; }
  String GetDataAsText(const String&) override { return String(); }
};

// One string of clipboard content; owned by whoever creates it.
class TdxClipboardStringContent {
public:
  explicit TdxClipboardStringContent(String AStringContent)
      : FStringContent(std::move(AStringContent)) {}

  const String& StringContent() const { return FStringContent; }
  void SetStringContent(String AValue) { FStringContent = std::move(AValue); }

private:
  String FStringContent;
};

} // namespace zendrel
