// Destinations of groups that carry a value rather than document content: a
// short text (names, picture addresses, level texts) or bytes written as
// hexadecimal digits (picture data, password hashes).
#pragma once

#include <cstdint>
#include <memory>

#include "formats/rtf/RtfDestination.h"
#include "platform/core/Types.h"

namespace zendrel {

// Collects the group's characters one by one; its value is the text before
// the first ";".
// A character of a name (of a style, a bookmark): a name is drawn in no
// font, yet where the current font is a symbol font its letters come
// decoded as that font's glyph numbers (U+F000 + the byte), which give the
// letters back.
constexpr Char RtfNameCharacter(Char ACh) {
  return ACh >= 0xF020 && ACh <= 0xF0FF ? static_cast<Char>(ACh - 0xF000) : ACh;
}

class TdxStringValueDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

  // An empty clone that takes this one's text.
  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  virtual std::unique_ptr<TdxStringValueDestination> CreateEmptyClone() = 0;
  virtual String GetValue() const;
  const String& Text() const { return FValue; }
  // The text before the first ";", as a view of the collected text.
  StringView ValueBeforeSeparator() const;

  // \u.
  static const TdxKeywordTranslatorTable& StringValueKeywordHT();
  // \' and \\.
  static const TdxControlCharTranslatorTable& StringValueControlCharHT();

protected:
  void ProcessCharCore(Char ACh) override { FValue += ACh; }
  const TdxControlCharTranslatorTable* GetControlCharHT() const override;
  const TdxKeywordTranslatorTable* GetKeywordHT() const override;

  String FValue;
};

// Pairs of hexadecimal digits become bytes for ProcessBinCharCore; raw
// bytes of \bin reach it directly. A space is passed over; any character
// that is no digit counts as 0, letters past "f" as 16 to 35.
class TdxHexContentDestination : public TdxRichEditRtfDestinationBase {
public:
  using TdxRichEditRtfDestinationBase::TdxRichEditRtfDestinationBase;

protected:
  void ProcessCharCore(Char ACh) override;

private:
  bool FFirstPosition = true;
  int32_t FVal = 0;
};

} // namespace zendrel
