// The value of character formatting: the packed flags and enumerations, the
// font size, four colours and the font name, with the record of which of them
// an owner sets itself.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Cloneable.h"
#include "engine/formatting/UsedOptionsRecord.h"
#include "platform/Types.h"

namespace zendrel {

// The ordinals are stored in documents and in the packed values; only append.
enum class TdxRichEditUnderlineType : uint8_t {
  None,
  Single,
  Dotted,
  Dashed,
  DashDotted,
  DashDotDotted,
  Double,
  HeavyWave,
  LongDashed,
  ThickSingle,
  ThickDotted,
  ThickDashed,
  ThickDashDotted,
  ThickDashDotDotted,
  ThickLongDashed,
  DoubleWave,
  Wave,
  DashSmallGap
};
enum class TdxRichEditStrikeoutType : uint8_t { None, Single, Double };
enum class TdxCharacterFormattingScript : uint8_t { Normal, Subscript, Superscript };

// Bit n of the used options stands for the option of ordinal n.
enum class TdxRichEditUsedCharacterFormattingOption : uint8_t {
  UseFontName,
  UseDoubleFontSize,
  UseFontBold,
  UseFontItalic,
  UseFontStrikeoutType,
  UseFontUnderlineType,
  UseAllCaps,
  UseForeColor,
  UseBackColor,
  UseUnderlineColor,
  UseStrikeoutColor,
  UseUnderlineWordsOnly,
  UseStrikeoutWordsOnly,
  UseScript,
  UseHidden,
  UseNoProof
};
using TdxUsedCharacterFormattingOptions = EnumSet<TdxRichEditUsedCharacterFormattingOption, 16>;
using TdxCharacterFormattingOptions =
    TdxUsedOptionsRecord<TdxRichEditUsedCharacterFormattingOption, 16, 16>;

// The sixteen character properties, as every character-formatted object
// (values, cache items, holders, list levels) offers them.
class IdxCharacterProperties : public virtual IInterface {
public:
  virtual bool AllCaps() const = 0;
  virtual TdxAlphaColor BackColor() const = 0;
  virtual int32_t DoubleFontSize() const = 0;
  virtual bool FontBold() const = 0;
  virtual TdxAlphaColor ForeColor() const = 0;
  virtual bool FontItalic() const = 0;
  virtual String FontName() const = 0;
  virtual TdxRichEditUnderlineType FontUnderlineType() const = 0;
  virtual TdxRichEditStrikeoutType FontStrikeoutType() const = 0;
  virtual bool Hidden() const = 0;
  virtual bool NoProof() const = 0;
  virtual TdxCharacterFormattingScript Script() const = 0;
  virtual TdxAlphaColor StrikeoutColor() const = 0;
  virtual bool StrikeoutWordsOnly() const = 0;
  virtual TdxAlphaColor UnderlineColor() const = 0;
  virtual bool UnderlineWordsOnly() const = 0;

  virtual void SetAllCaps(bool AValue) = 0;
  virtual void SetBackColor(TdxAlphaColor AValue) = 0;
  virtual void SetDoubleFontSize(int32_t AValue) = 0;
  virtual void SetFontBold(bool AValue) = 0;
  virtual void SetForeColor(TdxAlphaColor AValue) = 0;
  virtual void SetFontItalic(bool AValue) = 0;
  virtual void SetFontName(const String& AValue) = 0;
  virtual void SetFontUnderlineType(TdxRichEditUnderlineType AValue) = 0;
  virtual void SetFontStrikeoutType(TdxRichEditStrikeoutType AValue) = 0;
  virtual void SetHidden(bool AValue) = 0;
  virtual void SetNoProof(bool AValue) = 0;
  virtual void SetScript(TdxCharacterFormattingScript AValue) = 0;
  virtual void SetStrikeoutColor(TdxAlphaColor AValue) = 0;
  virtual void SetStrikeoutWordsOnly(bool AValue) = 0;
  virtual void SetUnderlineColor(TdxAlphaColor AValue) = 0;
  virtual void SetUnderlineWordsOnly(bool AValue) = 0;
};

class TdxCharacterFormattingInfo : public TdxCloneableIUnknownObject,
                                   public IdxCharacterProperties {
public:
  // The largest font size in half points the packed value holds.
  static constexpr int32_t MaxDoubleFontSize = 0xFFFF;

  // A fresh value: nothing set, size 0, transparent background, no font name.
  TdxCharacterFormattingInfo() = default;
  // The engine's default font at its default size.
  static std::unique_ptr<TdxCharacterFormattingInfo> CreateDefaultItem();

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // The same class and the same values; font names compare ignoring case.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  uint32_t PackedValues() const { return FPackedValues; }

  bool AllCaps() const override;
  TdxAlphaColor BackColor() const override { return FBackColor; }
  int32_t DoubleFontSize() const override;
  bool FontBold() const override;
  TdxAlphaColor ForeColor() const override { return FForeColor; }
  bool FontItalic() const override;
  String FontName() const override { return FFontName; }
  TdxRichEditUnderlineType FontUnderlineType() const override;
  TdxRichEditStrikeoutType FontStrikeoutType() const override;
  bool Hidden() const override;
  bool NoProof() const override;
  TdxCharacterFormattingScript Script() const override;
  TdxAlphaColor StrikeoutColor() const override { return FStrikeoutColor; }
  bool StrikeoutWordsOnly() const override;
  TdxAlphaColor UnderlineColor() const override { return FUnderlineColor; }
  bool UnderlineWordsOnly() const override;

  void SetAllCaps(bool AValue) override;
  void SetBackColor(TdxAlphaColor AValue) override { FBackColor = AValue; }
  // A size outside 0..MaxDoubleFontSize raises the internal error and
  // changes nothing.
  void SetDoubleFontSize(int32_t AValue) override;
  void SetFontBold(bool AValue) override;
  void SetForeColor(TdxAlphaColor AValue) override { FForeColor = AValue; }
  void SetFontItalic(bool AValue) override;
  void SetFontName(const String& AValue) override { FFontName = AValue; }
  // The enumerations keep only the bits of their field.
  void SetFontUnderlineType(TdxRichEditUnderlineType AValue) override;
  void SetFontStrikeoutType(TdxRichEditStrikeoutType AValue) override;
  void SetHidden(bool AValue) override;
  void SetNoProof(bool AValue) override;
  void SetScript(TdxCharacterFormattingScript AValue) override;
  void SetStrikeoutColor(TdxAlphaColor AValue) override { FStrikeoutColor = AValue; }
  void SetStrikeoutWordsOnly(bool AValue) override;
  void SetUnderlineColor(TdxAlphaColor AValue) override { FUnderlineColor = AValue; }
  void SetUnderlineWordsOnly(bool AValue) override;

private:
  uint32_t FPackedValues = 0;
  TdxAlphaColor FBackColor = 0x00FFFFFF;
  TdxAlphaColor FForeColor = 0;
  TdxAlphaColor FStrikeoutColor = 0;
  TdxAlphaColor FUnderlineColor = 0;
  String FFontName;
};

} // namespace zendrel
