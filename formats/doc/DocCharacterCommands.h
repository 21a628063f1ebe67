// The character modifiers: toggles, font, size, colours, underline, script,
// character style, special-character and picture flags and the revision
// deletion mark, each a command of the opcode table.
#pragma once

#include <span>

#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommand.h"

namespace zendrel {

struct TdxDocCommandRegistration;

using TCharacterOption = TdxRichEditUsedCharacterFormattingOption;

// The opcodes of the character group.
std::span<const TdxDocCommandRegistration> DocCharacterCommandRegistrations();

// Applies the toggle to the record's field and its used bit: 0x80 clears the
// bit, 0x00, 0x01 and 0x81 set it, any other byte changes nothing.
template <TdxDocBoolWrapper TdxDocCharacterFormattingInfo::*AField, TCharacterOption AOption>
class TdxDocCommandCharacterToggle
    : public TdxDocCommandBoolWrapperPropertyValueBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    TdxCharacterInfo& info = *AContainer.CharacterInfo;
    if (Toggle != 0x00 && Toggle != 0x01 && Toggle != 0x80 && Toggle != 0x81)
      return;
    info.FormattingInfo.get()->*AField = Toggle;
    info.FormattingOptions.SetValue(AOption, Toggle != 0x80);
  }
};

using TdxDocCommandBold = TdxDocCommandCharacterToggle<&TdxDocCharacterFormattingInfo::FontBold,
                                                       TCharacterOption::UseFontBold>;
using TdxDocCommandItalic = TdxDocCommandCharacterToggle<&TdxDocCharacterFormattingInfo::FontItalic,
                                                         TCharacterOption::UseFontItalic>;
using TdxDocCommandStrike = TdxDocCommandCharacterToggle<&TdxDocCharacterFormattingInfo::Strike,
                                                         TCharacterOption::UseFontStrikeoutType>;
using TdxDocCommandDoubleStrike =
    TdxDocCommandCharacterToggle<&TdxDocCharacterFormattingInfo::DoubleStrike,
                                 TCharacterOption::UseFontStrikeoutType>;
using TdxDocCommandAllCaps = TdxDocCommandCharacterToggle<&TdxDocCharacterFormattingInfo::AllCaps,
                                                          TCharacterOption::UseAllCaps>;
using TdxDocCommandHidden = TdxDocCommandCharacterToggle<&TdxDocCharacterFormattingInfo::Hidden,
                                                         TCharacterOption::UseHidden>;
// Text the spelling and grammar checks pass over.
using TdxDocCommandNoProof = TdxDocCommandCharacterToggle<&TdxDocCharacterFormattingInfo::NoProof,
                                                          TCharacterOption::UseNoProof>;

// The revision deletion mark acts on the container: 0x01 deletes, 0x00
// restores, 0x81 inverts.
class TdxDocCommandDeleted
    : public TdxDocCommandBoolWrapperPropertyValueBase<TdxChangeActionType::None> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

template <bool TdxCharacterInfo::*AField>
class TdxDocCommandCharacterFlag
    : public TdxDocCommandBoolPropertyValueBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.CharacterInfo.get()->*AField = Value;
  }
};

using TdxDocCommandBinaryData = TdxDocCommandCharacterFlag<&TdxCharacterInfo::BinaryData>;
using TdxDocCommandOle2Object = TdxDocCommandCharacterFlag<&TdxCharacterInfo::Ole2Object>;
using TdxDocCommandSpecial = TdxDocCommandCharacterFlag<&TdxCharacterInfo::Special>;
using TdxDocCommandEmbeddedObject = TdxDocCommandCharacterFlag<&TdxCharacterInfo::EmbeddedObject>;

// A colour of the run, read as a palette index or as a COLORREF.
template <template <TdxChangeActionType> class TBase,
          TdxAlphaColor TdxDocCharacterFormattingInfo::*AField, TCharacterOption AOption>
class TdxDocCommandCharacterColor : public TBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.CharacterInfo->FormattingInfo.get()->*AField = this->Color();
    AContainer.CharacterInfo->FormattingOptions.SetValue(AOption, true);
  }
};

using TdxDocCommandBackColorIco =
    TdxDocCommandCharacterColor<TdxDocCommandIcoPropertyValueBase,
                                &TdxDocCharacterFormattingInfo::BackColor,
                                TCharacterOption::UseBackColor>;
using TdxDocCommandForeColorIco =
    TdxDocCommandCharacterColor<TdxDocCommandIcoPropertyValueBase,
                                &TdxDocCharacterFormattingInfo::ForeColor,
                                TCharacterOption::UseForeColor>;
using TdxDocCommandForeColor =
    TdxDocCommandCharacterColor<TdxDocCommandColorBase, &TdxDocCharacterFormattingInfo::ForeColor,
                                TCharacterOption::UseForeColor>;
using TdxDocCommandUnderlineColor =
    TdxDocCommandCharacterColor<TdxDocCommandColorBase,
                                &TdxDocCharacterFormattingInfo::UnderlineColor,
                                TCharacterOption::UseUnderlineColor>;

// The kul byte. Reading: a code the table lacks keeps the underline, code 2
// is a single words-only underline. Writing: words-only single is 2, a type
// without a code 0.
class TdxDocCommandUnderline : public TdxDocCommandOf<TdxChangeActionType::Character> {
public:
  void Read(TdxDocBytes ASprm) override { FKul = DocByteAt(ASprm, 0); }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override { WriteSprm(AWriter, {FKul}); }

  uint8_t Kul() const { return FKul; }
  TdxRichEditUnderlineType FontUnderlineType() const { return FFontUnderlineType; }
  void SetFontUnderlineType(TdxRichEditUnderlineType AValue);
  bool UnderlineWordsOnly() const { return FUnderlineWordsOnly; }
  void SetUnderlineWordsOnly(bool AValue);

private:
  void UpdateKul();

  uint8_t FKul = 0;
  TdxRichEditUnderlineType FFontUnderlineType{};
  bool FUnderlineWordsOnly = false;
};

// The iss byte: 1 superscript, 2 subscript, any other normal.
class TdxDocCommandScript : public TdxDocCommandOf<TdxChangeActionType::Character> {
public:
  void Read(TdxDocBytes ASprm) override { FIss = DocByteAt(ASprm, 0); }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override { WriteSprm(AWriter, {FIss}); }

  TdxCharacterFormattingScript Script() const;
  void SetScript(TdxCharacterFormattingScript AValue);

private:
  uint8_t FIss = 0;
};

class TdxDocCommandPictureBulletProperties
    : public TdxDocCommandOf<TdxChangeActionType::Character> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // The set flags are added to the word read; none is cleared.
  void Write(BinaryWriter& AWriter) const override;

  bool PictureBullet = false;
  bool SuppressBulletResize = false;
  bool DefaultPicture = false;

private:
  uint16_t FFlags = 0;
};

class TdxDocCommandChangeCharacterStyle
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.CharacterInfo->FormattingInfo->StyleIndex = Value;
  }
};

// Half points, unsigned; 0 is stored as 1.
class TdxDocCommandFontSize : public TdxDocCommandOf<TdxChangeActionType::Character> {
public:
  void Read(TdxDocBytes ASprm) override { DoubleFontSize = DocUInt16At(ASprm, 0); }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  int32_t DoubleFontSize = 0;
};

// The same size after a length byte.
class TdxDocCommandFontSizeNew : public TdxDocCommandFontSize {};

class TdxDocCommandFontName
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// Fonts of other scripts, read and otherwise ignored.
template <int AKind>
class TdxDocCommandIgnoredFontName
    : public TdxDocCommandShortPropertyValueBase<TdxChangeActionType::None> {
public:
  void Execute(TdxDocPropertyContainer&, BinaryReader*) override {}
};
using TdxDocCommandEastAsianFontName = TdxDocCommandIgnoredFontName<1>;
using TdxDocCommandNonASCIIFontName = TdxDocCommandIgnoredFontName<2>;

// Revision-save identifiers, read and otherwise ignored.
template <int AKind>
class TdxDocCommandRsid : public TdxDocCommandIntPropertyValueBase<TdxChangeActionType::None> {
public:
  void Execute(TdxDocPropertyContainer&, BinaryReader*) override {}
};
using TdxDocCommandCharacterFormattingRsid = TdxDocCommandRsid<1>;
using TdxDocCommandInsertTextRsid = TdxDocCommandRsid<2>;

// The first two of the four operand bytes, signed; written as 32 bits.
class TdxDocCommandPictureBulletCharacterPosition
    : public TdxDocCommandIntPropertyValueBase<TdxChangeActionType::Character> {
public:
  void Read(TdxDocBytes ASprm) override { Value = DocInt16At(ASprm, 0); }
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.CharacterInfo->PictureBulletInformation.PictureCharacterPosition = Value;
  }
};

// The picture's offset in the "Data" stream; the run is a special one.
class TdxDocCommandPictureOffset
    : public TdxDocCommandIntPropertyValueBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.DataStreamOffset = Value;
    AContainer.CharacterInfo->Special = true;
  }
};

// A symbol font's character, kept as the file gives it (U+F020 to U+F0FF for
// the usual symbol fonts).
class TdxDocCommandSymbol : public TdxDocCommandOf<TdxChangeActionType::Character> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;

  int16_t FontFamilyNameIndex = 0;
  char16_t Symbol = 0;
};

class TdxDocCommandBackColor
    : public TdxDocCommandShadingPropertyValueBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// The older shading, all a Word 97 file writes, gives way to a background
// the list already set.
class TdxDocCommandBackColor80
    : public TdxDocCommandShading80PropertyValueBase<TdxChangeActionType::Character> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

} // namespace zendrel
