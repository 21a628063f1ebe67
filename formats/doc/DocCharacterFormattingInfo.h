// What the character modifiers of one property list set, with the toggle
// bytes kept as the file has them until the run is resolved against its
// style.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCharacterFormattingInfo;
class TdxDocumentModel;
enum class TdxCharacterFormattingScript : uint8_t;
enum class TdxRichEditUnderlineType : uint8_t;

// The toggle byte: 0x00 off, 0x01 on, 0x80 the style's value, 0x81 its
// opposite.
using TdxDocBoolWrapper = uint8_t;

class TdxDocCharacterFormattingInfo {
public:
  static constexpr int32_t DefaultCharacterStyleIndex = 10;

  TdxDocCharacterFormattingInfo();
  ~TdxDocCharacterFormattingInfo();
  // Times New Roman at 12 points.
  static std::unique_ptr<TdxDocCharacterFormattingInfo> CreateDefault();
  std::unique_ptr<TdxDocCharacterFormattingInfo> Clone() const;
  void CopyFrom(const TdxDocCharacterFormattingInfo& ASource);
  // Font names compare ignoring case.
  bool Equals(const TdxDocCharacterFormattingInfo& AOther) const;

  int32_t DoubleFontSize() const { return FDoubleFontSize; }
  // A size of 0 or less raises "'%s' is not a valid value for '%s'" and
  // keeps the old size.
  void SetDoubleFontSize(int32_t AValue);

  // Any of the seven toggles inverts its style's value.
  bool ContainsInvertedProperties() const;
  // The style's formatting with the toggles resolved against it and the
  // other values of this record; the caller owns the result.
  std::unique_ptr<TdxCharacterFormattingInfo> MergeWithBase(const TdxCharacterFormattingInfo& ABase,
                                                            TdxDocumentModel* ADocumentModel) const;

  String FontName;
  TdxDocBoolWrapper FontBold = 0;
  TdxDocBoolWrapper FontItalic = 0;
  TdxDocBoolWrapper Strike = 0;
  TdxDocBoolWrapper DoubleStrike = 0;
  TdxDocBoolWrapper AllCaps = 0;
  TdxDocBoolWrapper Hidden = 0;
  TdxDocBoolWrapper NoProof = 0;
  TdxRichEditUnderlineType FontUnderlineType{};
  bool UnderlineWordsOnly = false;
  bool StrikeoutWordsOnly = false;
  TdxCharacterFormattingScript Script{};
  TdxAlphaColor ForeColor = 0;
  TdxAlphaColor UnderlineColor = 0;
  TdxAlphaColor StrikeoutColor = 0;
  TdxAlphaColor BackColor = 0x00FFFFFF;
  int32_t StyleIndex = DefaultCharacterStyleIndex;

private:
  int32_t FDoubleFontSize = 0;
};

} // namespace zendrel
