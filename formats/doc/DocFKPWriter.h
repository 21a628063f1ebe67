// The writer of the formatted disk pages of a .doc export: character and
// paragraph entries, in text order, fill 512-byte pages that go to a page
// stream of their own as they close; the bin tables say which page covers
// which file positions. Property lists too large for a page, and those of
// table rows, go to the "Data" stream with one modifier pointing at them.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/doc/DocBytes.h"
#include "platform/io/BinaryStream.h"

namespace zendrel {

class Stream;
class TdxBinTable;
class TdxCHPXFormattedDiskPage;
class TdxPAPXFormattedDiskPage;

class TdxFKPWriter {
public:
  // APageStream receives the closed pages; neither it nor the Data stream
  // writer is owned.
  TdxFKPWriter(int32_t ATextStartPosition, Stream& APageStream, BinaryWriter& ADataStreamWriter);
  ~TdxFKPWriter();
  TdxFKPWriter(const TdxFKPWriter&) = delete;
  TdxFKPWriter& operator=(const TdxFKPWriter&) = delete;

  // A character entry at the character position; an entry no empty page
  // can take raises the internal error.
  void WriteTextRun(int32_t ACharacterPosition, TdxDocBytes AGrpprl = {});
  // A paragraph entry; one too large for an empty page goes to the Data
  // stream.
  void WriteParagraph(int32_t ACharacterPosition, int32_t AStyleIndex, TdxDocBytes AGrpprl = {});
  // A table row end: its list goes to the Data stream.
  void WriteTableProperties(int32_t ACharacterPosition, int32_t AStyleIndex, TdxDocBytes AGrpprl);
  // Closes both pages at the position after the text and turns the page
  // offsets into offsets of the WordDocument stream, whose pages start at
  // the first multiple of 512 at or after the text's end.
  void Finish(int32_t ALastCharacterPosition);

  const TdxBinTable& CharactersBinTable() const { return *FCharactersBinTable; }
  const TdxBinTable& ParagraphsBinTable() const { return *FParagraphsBinTable; }

private:
  int32_t FilePosition(int32_t ACharacterPosition) const;
  void WriteParagraphGrpprlAndPosition(int32_t AFc, int32_t AStyleIndex, TdxDocBytes AGrpprl);
  void CreateHugeParagraphFKP(int32_t AFc, int32_t AStyleIndex, TdxDocBytes AGrpprl);
  // The list to the Data stream behind its 16-bit count; the single
  // modifier of AOpcode that points at the count.
  std::vector<uint8_t> WriteToDataStream(uint16_t AOpcode, TdxDocBytes AGrpprl);
  void WriteCurrentCharacterFKP(int32_t ALastFc);
  void WriteCurrentParagraphFKP(int32_t ALastFc);

  int32_t FTextStartPosition;
  BinaryWriter FPropertiesWriter;
  BinaryWriter& FDataStreamWriter;
  std::unique_ptr<TdxBinTable> FCharactersBinTable;
  std::unique_ptr<TdxBinTable> FParagraphsBinTable;
  std::unique_ptr<TdxCHPXFormattedDiskPage> FCurrentCharacterFKP;
  std::unique_ptr<TdxPAPXFormattedDiskPage> FCurrentParagraphFKP;
};

} // namespace zendrel
