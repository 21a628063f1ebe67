// The file information block at the start of the "WordDocument" stream: the
// version, the flags, the story lengths and where every table of the file
// lies.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"

namespace zendrel {

class BinaryReader;
class BinaryWriter;

enum class TdxFileInformationFlag : uint8_t {
  TemplateDocument,
  GlossaryDocument,
  ComplexFormat,
  HasPictures,
  QuickSaves,
  Encrypted,
  TableStreamType,
  ReadOnlyRecommended,
  WritePreservation,
  ExtendedCharset,
  LoadOverride,
  FarEast,
  Obfuscated
};
using TdxFileInformationFlags = EnumSet<TdxFileInformationFlag, 16>;

class TdxFileInformationBlock {
public:
  // The length of the block Write produces.
  static constexpr int32_t Size = 1472;
  // The version of the last format before the current one, laid out otherwise.
  static constexpr int32_t LastWord95Version = 105;

  // Reads the block at the start of the reader's stream. Pairs beyond the
  // count the block declares (older versions hold fewer) read as 0; a stream
  // shorter than its block is "Invalid Doc file". Of an older format's
  // block, or an encrypted one, only the version and the flags are read:
  // the rest is laid out otherwise or unreadable, and the caller refuses
  // the file by them.
  void Read(BinaryReader& AReader);
  bool IsReadable() const;
  // The 1472 bytes from the writer's position, zeros outside the fields;
  // leaves the writer at their end.
  void Write(BinaryWriter& AWriter) const;
  // Every table pair lies inside the table stream and the story lengths are
  // not negative with a sum that fits 32 bits; else "Invalid Doc file". The
  // first and last text positions are not checked: files of the 97 format
  // and later leave them undefined (a quick save leaves them stale), and
  // the piece table says where the text is; a file without one checks its
  // text where it reads it.
  void CheckStreams(int64_t ATableStreamSize) const;

  int32_t HeadersFootersStart() const { return FMainDocumentLength + FFootNotesLength; }
  int32_t MacroStart() const { return HeadersFootersStart() + FHeadersFootersLength; }
  int32_t CommentsStart() const { return MacroStart() + FMacroLength; }
  int32_t EndnotesStart() const { return CommentsStart() + FCommentsLength; }
  int32_t MainDocumentTextBoxesStart() const { return EndnotesStart() + FEndNotesLength; }
  int32_t HeaderTextBoxesStart() const {
    return MainDocumentTextBoxesStart() + FMainDocumentTextBoxesLength;
  }

  int32_t FVersion = 0;
  TdxFileInformationFlags FFlags;
  int32_t FFirstCharacterFileOffset = 0;
  int32_t FLastCharacterFileOffset = 0;
  int32_t FLastByteFileOffset = 0;
  int32_t FFirstCHPXFormattedDiskPageNumber = 0;
  int32_t FCharactersFormattedDiskPageCount = 0;
  int32_t FFirstPAPXFormattedDiskPageNumber = 0;
  int32_t FParagraphsFormattedDiskPageCount = 0;
  int32_t FMainDocumentLength = 0;
  int32_t FFootNotesLength = 0;
  int32_t FHeadersFootersLength = 0;
  int32_t FMacroLength = 0;
  int32_t FCommentsLength = 0;
  int32_t FEndNotesLength = 0;
  int32_t FMainDocumentTextBoxesLength = 0;
  int32_t FHeaderTextBoxesLength = 0;
#define ZENDREL_FIB_PAIR(NAME, OFFSET)                                                             \
  int32_t F##NAME##Offset = 0;                                                                     \
  int32_t F##NAME##Size = 0;
#include "formats/doc/FileInformationBlockPairs.def"
};

} // namespace zendrel
