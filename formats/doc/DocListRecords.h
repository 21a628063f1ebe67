// The list table and the list override table of the table stream: list
// formats with their levels, the overrides with their level overrides, and
// the conversion of a level's number text to the model's display format.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;
class TdxDocListCursor;
enum class TdxListNumberAlignment : uint8_t;
enum class TdxRichEditNumberingFormat : uint8_t;

// LVLF, 28 bytes.
class TdxDocListLevelProperties {
public:
  static constexpr size_t Size = 28;

  TdxDocListLevelProperties();
  static std::unique_ptr<TdxDocListLevelProperties> FromStream(TdxDocListCursor& AReader);
  // A negative start, or 65535, writes 0.
  void Write(BinaryWriter& AWriter) const;
  // The follow character of the follow code, and back.
  static Char CalcSeparator(uint8_t ACode);
  static uint8_t CalcSeparatorCode(Char ASeparator);

  int32_t Start = 0;
  TdxRichEditNumberingFormat NumberingFormat;
  bool BulletedList = false;
  TdxListNumberAlignment Alignment;
  bool ConvertPreviousLevelNumberingToDecimal = false;
  bool RestartAfterLevelLimit = false;
  bool Legacy = false;
  uint8_t LevelFormatFlags = 0;
  std::array<uint8_t, 9> PlaceholderIndices{};
  Char Separator = u'\t';
  int32_t LegacySpace = 0;
  int32_t LegacyIndent = 0;
  uint8_t CharacterUPXSize = 0;
  uint8_t ParagraphUPXSize = 0;
  uint8_t RestartLevelLimit = 0;
  uint8_t HtmlCompatibilityFlags = 0;
};

// LVL: the level format, its paragraph and character modifiers and the
// number text, in which a placeholder is the character of its level.
class TdxDocListLevel {
public:
  TdxDocListLevel();
  ~TdxDocListLevel();
  static std::unique_ptr<TdxDocListLevel> FromStream(TdxDocListCursor& AReader);
  // The size bytes are set from the modifier lists when written.
  void Write(BinaryWriter& AWriter) const;

  // 0, the placeholder positions up to the first 0, then the text's length.
  std::vector<int32_t> GetPlaceHolderIndices() const;
  String GetDisplayFormatString() const;
  // "%<level>:s" becomes the level's character, "%%" one "%"; at most nine
  // placeholders are kept.
  void SetDisplayFormatString(StringView ADisplayFormatString);

  std::unique_ptr<TdxDocListLevelProperties> ListLevelProperties;
  std::vector<uint8_t> ParagraphUPX;
  std::vector<uint8_t> CharacterUPX;
  String DisplayTextPlaceHolder;
};

// LSTF, 28 bytes.
class TdxDocListFormatting {
public:
  static constexpr size_t Size = 28;

  static std::unique_ptr<TdxDocListFormatting> FromStream(TdxDocListCursor& AReader);
  // Of the flags only the simple-list bit is written.
  void Write(BinaryWriter& AWriter) const;

  int32_t ListIdentifier = 0;
  int32_t TemplateCode = 0;
  std::array<int16_t, 9> LevelStyleIdentifiers{};
  bool SimpleList = false;
  bool AutoNumbered = false;
  bool Hybrid = false;
  uint8_t HtmlCompatibilityFlags = 0;
};

class TdxDocListData {
public:
  TdxDocListData();
  ~TdxDocListData();

  std::unique_ptr<TdxDocListFormatting> ListFormatting;
  ObjectList<TdxDocListLevel> LevelsFormatting;
};

// The list table. Its size counts the list count and the list formats;
// the levels follow them uncounted, up to the end of the stream. A count
// or offset that does not fit the size, or a level that does not fit the
// stream, is "Invalid Doc file".
class TdxDocListFormatInformation {
public:
  static std::unique_ptr<TdxDocListFormatInformation> FromStream(BinaryReader& AReader,
                                                                 int64_t AOffset, int64_t ASize);
  // Nothing at all without lists.
  void Write(BinaryWriter& AWriter) const;
  // The size a file names for the table written: 0 without lists.
  int32_t CountedSize() const;

  ObjectList<TdxDocListData> ListData;
};

// LFO, 16 bytes.
class TdxDocListOverrideFormat {
public:
  static constexpr size_t Size = 16;

  static std::unique_ptr<TdxDocListOverrideFormat> FromStream(TdxDocListCursor& AReader);
  void Write(BinaryWriter& AWriter) const;

  int32_t ListIdentifier = 0;
  uint8_t LevelsCount = 0;
  uint8_t AutoNumberFieldType = 0;
  uint8_t HtmlCompatibilityFlags = 0;
};

// LFOLVL.
class TdxDocListOverrideLevelFormat {
public:
  TdxDocListOverrideLevelFormat();
  ~TdxDocListOverrideLevelFormat();
  static std::unique_ptr<TdxDocListOverrideLevelFormat> FromStream(TdxDocListCursor& AReader);
  void Write(BinaryWriter& AWriter) const;
  // The start is kept only for an override of the start alone.
  void BeforeWrite();

  int32_t StartAt = 0;
  uint8_t OverriddenLevel = 0;
  bool OverrideStart = false;
  bool OverrideFormatting = false;
  std::unique_ptr<TdxDocListLevel> OverrideLevelFormatting;
};

// LFOData.
class TdxDocListOverrideLevelInformation {
public:
  static std::unique_ptr<TdxDocListOverrideLevelInformation> FromStream(TdxDocListCursor& AReader,
                                                                        int32_t ALevelsCount);
  void Write(BinaryWriter& AWriter, int32_t ALevelsCount) const;

  int32_t CharacterPosition = -1;
  ObjectList<TdxDocListOverrideLevelFormat> LevelFormatOverrideData;
};

// The list override table. An override count above what the table can
// hold, or data past it, is "Invalid Doc file".
class TdxDocListOverrideFormatInformation {
public:
  static std::unique_ptr<TdxDocListOverrideFormatInformation>
  FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize);
  // Overrides of no linked definition lose their level overrides unless
  // those are allowed; nothing at all without overrides.
  void Write(BinaryWriter& AWriter, bool AAllowNonLinkedListDefinitions);

  ObjectList<TdxDocListOverrideFormat> FormatOverride;
  ObjectList<TdxDocListOverrideLevelInformation> FormatOverrideData;
};

} // namespace zendrel
