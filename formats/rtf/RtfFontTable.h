// The fonts and colours an RTF document names in its header and selects by
// number in its body, and the destination that reads the font table.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/rtf/RtfDestination.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCharacterFormattingBase;
class TdxCharacterFormattingInfo;

class TdxRtfFontInfo {
public:
  // -1 when the font names no character set.
  int32_t Charset() const { return FCharset; }
  void SetCharset(int32_t AValue) { FCharset = AValue; }
  const String& Name() const { return FName; }
  void SetName(const String& AValue) {
    FName = AValue;
    FNameHolder.reset();
  }
  String& NameRef() {
    FNameHolder.reset();
    return FName;
  }
  // Gives AFormatting this font's name as its setter does (the name becomes
  // used), from a value that looked the name up once: a file that switches
  // fonts every few words would otherwise intern the name at each switch.
  void ApplyName(TdxCharacterFormattingBase& AFormatting) const;
  int32_t ID() const { return FID; }
  void SetID(int32_t AValue) { FID = AValue; }
  // The code page "\cpg" named; -1 when none.
  void SetCodePage(int32_t AValue) { FCodePage = AValue; }
  // What the font's text is written in: "\cpg" wins over the character set;
  // 0 means the document's default.
  int32_t CodePage() const;
  // A symbol character set: its bytes are glyph numbers, not letters.
  bool IsSymbol() const { return FCharset == SymbolCharset; }

  static constexpr int32_t SymbolCharset = 2;

private:
  int32_t FCharset = -1;
  int32_t FCodePage = -1;
  String FName;
  int32_t FID = 0;
  // Made on first use, after the font table has named the font.
  mutable std::shared_ptr<const TdxCharacterFormattingInfo> FNameHolder;
};

// The font table in the order of its entries, with one default font outside
// it for numbers the table lacks. Fonts are found by number in constant
// time, so a document switching fonts often does not pay for a long table.
class TdxRtfFontInfoCollection {
public:
  TdxRtfFontInfoCollection();
  ~TdxRtfFontInfoCollection();

  // "Times New Roman", number 2147483647, no character set.
  const TdxRtfFontInfo* DefaultRtfFontInfo() const { return &FDefaultRtfFontInfo; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  const TdxRtfFontInfo* GetItem(int32_t AIndex) const { return FItems[AIndex].get(); }
  // The last font added with the number wins.
  void Add(std::unique_ptr<TdxRtfFontInfo> AFontInfo);
  // The default font info when no font has the number.
  const TdxRtfFontInfo* GetRtfFontInfoById(int32_t AId) const;

private:
  TdxRtfFontInfo FDefaultRtfFontInfo;
  std::vector<std::unique_ptr<TdxRtfFontInfo>> FItems;
  std::unordered_map<int32_t, const TdxRtfFontInfo*> FById;
};

// The colour table in the order of its entries.
class TdxRtfColorCollection {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  void Add(TdxAlphaColor AColor) { FItems.push_back(AColor); }
  // The empty (automatic) colour for an index outside the table.
  TdxAlphaColor GetRtfColorById(int32_t AIndex) const;

private:
  std::vector<TdxAlphaColor> FItems;
};

class TdxFontTableDestination : public TdxRichEditRtfDestinationBase {
public:
  // ANestedState: made for a group inside the font table, not by "fonttbl".
  TdxFontTableDestination(TdxRtfImporter& AImporter, bool ANestedState);
  ~TdxFontTableDestination() override;

  std::unique_ptr<TdxRichEditRtfDestinationBase> CreateClone() override;
  // A nested entry without its semicolon is kept.
  void BeforePopRtfState() override;
  // The position takes the document's default font and the current code
  // page returns to the document's default.
  void AfterPopRtfState() override;

  // Only a literal ";" ends a font name: an escaped one is part of it.
  bool SeparatesEntriesBySemicolon() const override { return true; }
  // {\*\falt Name} names the face to use when the entry's own is missing.
  void NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) override;

protected:
  void ProcessCharCore(Char ACh) override;
  void ProcessEntryEndCore() override;
  bool ProcessKeywordCore(std::string_view AKeyword, int32_t AValue, bool AHasParameter) override;

private:
  void ApplyCharset(int32_t ACharset);
  void AddFontInfo();

  std::unique_ptr<TdxRtfFontInfo> FFontInfo;
  // The entry's kind of face (\froman ... \ftech), for the font matching.
  int32_t FFamilyClass = 0;
  String FAlternateName;
  bool FEmptyFontInfo = true;
  bool FNestedState;
};

} // namespace zendrel
