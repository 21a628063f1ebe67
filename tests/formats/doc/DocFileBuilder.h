// Builds .doc files for the reader's tests from the records' own writers:
// the text of every story as one piece (UTF-16 or 8-bit, or no piece table
// at all) or as pieces of either encoding one after another, character
// runs and paragraph properties in formatted disk pages,
// the section table, and any further table-stream record a test adds,
// inside a compound file with "WordDocument", "1Table" and optionally
// "Data".
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/compound/OLEDocument.h"
#include "formats/doc/DocContentBuilder.h"
#include "formats/doc/DocPieceTable.h"
#include "formats/doc/DocSectionTable.h"
#include "formats/doc/FileInformationBlock.h"
#include "formats/doc/FormattedDiskPage.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {

// A PLC of the positions and, behind them, the entries.
inline Bytes Plc(const std::vector<int32_t>& APositions, const Bytes& AEntries = {}) {
  Bytes result;
  for (int32_t position : APositions)
    for (int shift = 0; shift < 32; shift += 8)
      result.push_back(static_cast<uint8_t>(position >> shift));
  result.insert(result.end(), AEntries.begin(), AEntries.end());
  return result;
}

// A compound file of the named streams, in order.
inline Bytes CompoundFile(const std::vector<std::pair<String, Bytes>>& AStreams) {
  MemoryStream file;
  {
    TdxOLEDocument document(file, TdxOLEDocumentMode::dmWriting);
    TdxOLEDocumentDirectoryEntry* root = document.CreateDirEntry(
        u"Root Entry", TdxOLEDocumentDirectoryEntryType::ET_ROOT, nullptr, false);
    for (const auto& [name, data] : AStreams)
      document.CreateStream(root, name)
          ->WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    document.Commit();
  }
  return file.Data();
}

// The streams of a compound file, by name.
inline std::map<String, Bytes> CompoundFileStreams(const Bytes& AFile) {
  MemoryStream file(AFile);
  TdxOLEDocument document(file, TdxOLEDocumentMode::dmReading);
  std::map<String, Bytes> result;
  for (int32_t i = 0; i < document.Count(); ++i) {
    if (document.Items(i)->EntryType() != TdxOLEDocumentDirectoryEntryType::ET_STREAM)
      continue;
    zendrel::Stream* stream = document.StreamByName(document.Items(i)->Name());
    Bytes& data = result[document.Items(i)->Name()];
    data.resize(static_cast<size_t>(stream->Size()));
    stream->SetPosition(0);
    if (!data.empty())
      stream->ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
  }
  return result;
}

class DocFileBuilder {
public:
  static constexpr int32_t TextStart = 1536;

  // The whole text; the main story is all of it unless Fib says otherwise.
  explicit DocFileBuilder(String AText) : Text(std::move(AText)) {
    Fib.FMainDocumentLength = static_cast<int32_t>(Text.size());
  }

  // Character properties for [AStart, AEnd).
  DocFileBuilder& Run(int32_t AStart, int32_t AEnd, Bytes AGrpprl) {
    Runs.push_back({AStart, AEnd, std::move(AGrpprl)});
    return *this;
  }
  // Paragraph properties of the paragraph whose mark is at AMark.
  DocFileBuilder& Paragraph(int32_t AMark, Bytes AGrpprl, int32_t AStyle = 0) {
    Paragraphs[AMark] = {AStyle, std::move(AGrpprl)};
    return *this;
  }
  // A section property list for the section that starts at AStart.
  DocFileBuilder& Section(int32_t AStart, Bytes AGrpprl) {
    Sections[AStart] = std::move(AGrpprl);
    return *this;
  }
  // A carriage return or page break at ACp after which no paragraph page
  // entry ends and no section starts.
  DocFileBuilder& InlineMark(int32_t ACp) {
    InlineMarks.push_back(ACp);
    return *this;
  }
  // A paragraph page entry that begins at ACp inside a paragraph; both
  // parts carry the paragraph's properties.
  DocFileBuilder& ParagraphSplit(int32_t ACp) {
    ParagraphSplits.push_back(ACp);
    return *this;
  }
  // A piece that begins at ACp, 8-bit or UTF-16; the text before the first
  // such piece is one piece in the builder's encoding. The pieces follow
  // each other in the main stream, each from an even position.
  DocFileBuilder& Piece(int32_t ACp, bool ACompressed) {
    PieceStarts[ACp] = ACompressed;
    return *this;
  }
  // A writer of table-stream records that sets its own pairs.
  DocFileBuilder& TableWriter(std::function<void(TdxFileInformationBlock&, BinaryWriter&)> AWrite) {
    TableWriters.push_back(std::move(AWrite));
    return *this;
  }
  // Appends a record to the table stream and points the pair at it.
  DocFileBuilder& Table(int32_t TdxFileInformationBlock::*AOffset,
                        int32_t TdxFileInformationBlock::*ASize, Bytes ARecord) {
    TableRecords.push_back({AOffset, ASize, std::move(ARecord)});
    return *this;
  }

  struct TStreams {
    Bytes Main;
    Bytes Table;
  };

  // The compound file.
  Bytes Build() const {
    TStreams streams = BuildStreams();
    std::vector<std::pair<String, Bytes>> named{{MainStreamName, std::move(streams.Main)},
                                                {u"1Table", std::move(streams.Table)}};
    if (Data)
      named.push_back({u"Data", *Data});
    return CompoundFile(named);
  }

  // The "WordDocument" and table streams.
  TStreams BuildStreams() const {
    TdxFileInformationBlock fib = Fib;
    fib.FFlags.Include(TdxFileInformationFlag::TableStreamType);
    fib.FFirstCharacterFileOffset = TextStart;
    const int32_t length = static_cast<int32_t>(Text.size());
    const std::vector<TLaidPiece> laid = LayOutPieces();
    fib.FLastCharacterFileOffset = laid.back().End();
    // The position of a character in the main stream; the end of the text
    // for the length.
    auto fc = [&](int32_t ACp) {
      for (const TLaidPiece& piece : laid)
        if (ACp < piece.Limit)
          return piece.Fc + piece.Width() * (ACp - piece.Start);
      return laid.back().End();
    };

    MemoryStream main;
    BinaryWriter mainWriter(main);
    for (const TLaidPiece& piece : laid) {
      mainWriter.Skip(piece.Fc - main.Size());
      for (int32_t cp = piece.Start; cp < piece.Limit; ++cp) {
        const char16_t c = Text[static_cast<size_t>(cp)];
        if (piece.Compressed)
          mainWriter.WriteByte(static_cast<uint8_t>(c));
        else
          mainWriter.WriteUInt16(c);
      }
    }
    PadTo512(mainWriter, main);

    // Runs: the given ones, filling the gaps with empty lists.
    std::map<int32_t, std::pair<int32_t, Bytes>> runs;
    for (const TRun& run : Runs)
      runs[run.Start] = {run.End, run.Grpprl};
    std::vector<std::pair<int32_t, Bytes>> characterEntries;
    for (int32_t cp = 0; cp < length;) {
      const auto found = runs.find(cp);
      if (found != runs.end()) {
        characterEntries.push_back({cp, found->second.second});
        cp = found->second.first;
        continue;
      }
      const auto next = runs.upper_bound(cp);
      characterEntries.push_back({cp, {}});
      cp = next == runs.end() ? length : next->first;
    }
    TdxBinTable characterBins;
    WritePages<TdxCHPXFormattedDiskPage>(
        mainWriter, main, characterBins, characterEntries.size(), fc(length),
        [&](TdxCHPXFormattedDiskPage& APage, size_t AIndex) {
          return APage.TryToAddGrpprlAndPosition(fc(characterEntries[AIndex].first),
                                                 characterEntries[AIndex].second);
        },
        [&](size_t AIndex) { return fc(characterEntries[AIndex].first); });

    // Paragraphs: one entry per paragraph, starting after each mark, and
    // one more from each split.
    auto endsParagraph = [&](int32_t ACp) {
      return IsParagraphEnd(Text[static_cast<size_t>(ACp)]) &&
             std::find(InlineMarks.begin(), InlineMarks.end(), ACp) == InlineMarks.end();
    };
    std::vector<int32_t> starts{0};
    for (int32_t cp = 0; cp + 1 < length; ++cp)
      if (endsParagraph(cp))
        starts.push_back(cp + 1);
    for (int32_t split : ParagraphSplits)
      if (split > 0 && split < length)
        starts.push_back(split);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    auto markOf = [&](size_t AIndex) {
      int32_t cp = starts[AIndex];
      while (cp + 1 < length && !endsParagraph(cp))
        ++cp;
      return cp;
    };
    TdxBinTable paragraphBins;
    WritePages<TdxPAPXFormattedDiskPage>(
        mainWriter, main, paragraphBins, starts.size(), fc(length),
        [&](TdxPAPXFormattedDiskPage& APage, size_t AIndex) {
          const auto given = Paragraphs.find(markOf(AIndex));
          if (given == Paragraphs.end())
            return APage.TryToAddGrpprlAndPosition(fc(starts[AIndex]), 0, {});
          return APage.TryToAddGrpprlAndPosition(fc(starts[AIndex]), given->second.first,
                                                 given->second.second);
        },
        [&](size_t AIndex) { return fc(starts[AIndex]); });

    // Sections: one per section mark, the last up to the end of the main
    // text.
    TdxSectionPropertiesHelper sections;
    std::vector<int32_t> sectionStarts{0};
    for (int32_t cp = 0; cp + 1 < fib.FMainDocumentLength; ++cp)
      if (Text[static_cast<size_t>(cp)] == 12 &&
          std::find(InlineMarks.begin(), InlineMarks.end(), cp) == InlineMarks.end())
        sectionStarts.push_back(cp + 1);
    for (int32_t start : sectionStarts) {
      const auto given = Sections.find(start);
      if (given == Sections.end()) {
        sections.AddEntry(start, TdxSectionPropertiesHelper::NoPropertyList);
        continue;
      }
      sections.AddEntry(start, static_cast<int32_t>(main.Size()));
      mainWriter.WriteUInt16(static_cast<uint16_t>(given->second.size()));
      mainWriter.WriteBytes(given->second);
    }
    sections.AddLastPosition(fib.FMainDocumentLength);

    MemoryStream table;
    BinaryWriter tableWriter(table);
    auto place = [&](int32_t& AOffset, int32_t& ASize, auto&& AWrite) {
      AOffset = static_cast<int32_t>(table.Size());
      AWrite();
      ASize = static_cast<int32_t>(table.Size()) - AOffset;
    };
    if (!NoPieceTable) {
      TdxDocPieceTable pieces;
      TdxComplexFileInformation complex;
      const int32_t count = PieceStarts.empty() ? PieceRepeats : static_cast<int32_t>(laid.size());
      for (int32_t k = 0; k < count; ++k) {
        const TLaidPiece& laidPiece = laid[static_cast<size_t>(PieceStarts.empty() ? 0 : k)];
        std::unique_ptr<TdxPieceDescriptor> piece = TdxPieceDescriptor::FromFileOffset(
            laidPiece.Compressed ? 2 * laidPiece.Fc | 0x40000000 : laidPiece.Fc);
        const auto modifiers = PieceModifiers.find(k);
        if (modifiers != PieceModifiers.end()) {
          piece->FDescriptorEnd = static_cast<uint16_t>(complex.PropertyModifiers.size() << 1 | 1);
          complex.PropertyModifiers.push_back(modifiers->second);
        }
        pieces.AddEntry(PieceStarts.empty() ? k * length : laidPiece.Start, std::move(piece));
      }
      pieces.AddLastPosition(PieceRepeats * length);
      complex.PieceTable = pieces.ToByteArray();
      place(fib.FComplexFileInformationOffset, fib.FComplexFileInformationSize,
            [&] { complex.Write(tableWriter); });
    }
    place(fib.FCharacterTableOffset, fib.FCharacterTableSize,
          [&] { characterBins.Write(tableWriter); });
    place(fib.FParagraphTableOffset, fib.FParagraphTableSize,
          [&] { paragraphBins.Write(tableWriter); });
    place(fib.FSectionTableOffset, fib.FSectionTableSize, [&] { sections.Write(tableWriter); });
    for (const TTableRecord& record : TableRecords)
      place(fib.*record.Offset, fib.*record.Size, [&] { tableWriter.WriteBytes(record.Record); });
    for (const auto& write : TableWriters)
      write(fib, tableWriter);
    if (!TableTail.empty())
      tableWriter.WriteBytes(TableTail);

    main.SetPosition(0);
    fib.Write(mainWriter);
    Bytes mainBytes = main.Data();
    if (Version)
      Put16(mainBytes, 2, *Version);
    return {std::move(mainBytes), table.Data()};
  }

  static bool IsParagraphEnd(char16_t AChar) {
    return AChar == 13 || AChar == 7 || AChar == 12 || AChar == 14;
  }

  String Text;
  TdxFileInformationBlock Fib;
  bool Compressed = false;
  // No complex part: the text is read as 8-bit from the first character.
  bool NoPieceTable = false;
  // Pieces that all read the one text, one after another.
  int32_t PieceRepeats = 1;
  // The pieces Piece adds, by their first character: compressed or not.
  std::map<int32_t, bool> PieceStarts;
  // The property list of the complex part a piece's prm names, by piece.
  std::map<int32_t, Bytes> PieceModifiers;
  std::optional<uint16_t> Version;
  std::optional<Bytes> Data;
  String MainStreamName = u"WordDocument";
  // Bytes after the table-stream records, for offsets a test sets itself.
  Bytes TableTail;

private:
  struct TRun {
    int32_t Start;
    int32_t End;
    Bytes Grpprl;
  };
  // A piece's characters [Start, Limit) from Fc of the main stream.
  struct TLaidPiece {
    int32_t Start;
    int32_t Limit;
    bool Compressed;
    int32_t Fc;
    int32_t Width() const { return Compressed ? 1 : 2; }
    int32_t End() const { return Fc + Width() * (Limit - Start); }
  };
  struct TTableRecord {
    int32_t TdxFileInformationBlock::*Offset;
    int32_t TdxFileInformationBlock::*Size;
    Bytes Record;
  };

  std::vector<TLaidPiece> LayOutPieces() const {
    const auto length = static_cast<int32_t>(Text.size());
    std::map<int32_t, bool> starts = PieceStarts;
    starts.emplace(0, Compressed || NoPieceTable);
    std::vector<TLaidPiece> result;
    int32_t fc = TextStart;
    for (auto it = starts.begin(); it != starts.end() && it->first < length; ++it) {
      const auto next = std::next(it);
      const int32_t limit = next == starts.end() ? length : std::min(next->first, length);
      result.push_back({it->first, limit, it->second, fc});
      fc = result.back().End();
      fc += fc & 1;
    }
    if (result.empty())
      result.push_back({0, 0, Compressed || NoPieceTable, TextStart});
    return result;
  }

  static void PadTo512(BinaryWriter& AWriter, zendrel::Stream& AStream) {
    const int64_t rest = AStream.Size() % 512;
    if (rest != 0)
      AWriter.Skip(512 - rest);
  }

  // Pages of entries in order, each closed at the next entry's position,
  // the last at AEnd; their positions and page offsets go into ABins.
  template <class TPage, class TAdd, class TPosition>
  static void WritePages(BinaryWriter& AWriter, zendrel::Stream& AStream, TdxBinTable& ABins,
                         size_t ACount, int32_t AEnd, TAdd&& AAdd, TPosition&& APosition) {
    size_t i = 0;
    while (i < ACount) {
      TPage page;
      const size_t first = i;
      while (i < ACount && AAdd(page, i))
        ++i;
      page.AddLastPosition(i < ACount ? APosition(i) : AEnd);
      ABins.AddEntry(APosition(first), AStream.Size());
      page.Write(AWriter);
    }
    ABins.AddLastPosition(AEnd - 2);
  }

  std::vector<TRun> Runs;
  std::vector<int32_t> InlineMarks;
  std::vector<int32_t> ParagraphSplits;
  std::map<int32_t, std::pair<int32_t, Bytes>> Paragraphs;
  std::map<int32_t, Bytes> Sections;
  std::vector<TTableRecord> TableRecords;
  std::vector<std::function<void(TdxFileInformationBlock&, BinaryWriter&)>> TableWriters;
};

// Paragraphs (every third one centred), a table row of two cells, a
// section mark and a last paragraph, with bold runs here and there: the
// text the page-boundary tests read. With ASplitEvery above 0 a paragraph
// page entry ends every that many characters, inside words: the pages then
// end anywhere but after the marks.
inline DocFileBuilder MarkedParagraphsFile(int32_t AParagraphs, int32_t ASplitEvery) {
  String text;
  std::vector<std::pair<int32_t, Bytes>> marks;
  for (int32_t i = 0; i < AParagraphs; ++i) {
    text += u"paragraph ";
    for (char c : std::to_string(i))
      text += static_cast<char16_t>(c);
    text += u" of words";
    if (i % 3 == 0)
      marks.push_back({static_cast<int32_t>(text.size()), {0x03, 0x24, 0x01}});
    text += u'\r';
  }
  const Bytes inTable{0x16, 0x24, 0x01};
  for (const char16_t* cell : {u"left", u"right"}) {
    text += cell;
    marks.push_back({static_cast<int32_t>(text.size()), inTable});
    text += u'\x07';
  }
  // The row's end, and its definition: two cells of 1440 twips.
  Bytes rowEnd{0x16, 0x24, 0x01, 0x17, 0x24, 0x01, 0x08, 0xD6, 48, 0, 2, 0, 0, 0xA0, 5, 0x40, 0x0B};
  rowEnd.resize(rowEnd.size() + 40);
  marks.push_back({static_cast<int32_t>(text.size()), rowEnd});
  text += u"\x07"
          u"after the table\rand a section mark\x0C"
          u"the last section\r";
  DocFileBuilder builder(text);
  for (const auto& [mark, grpprl] : marks)
    builder.Paragraph(mark, grpprl);
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t cp = 4; cp + 2 < length; cp += 7)
    builder.Run(cp, cp + 2, {0x35, 0x08, 0x01});
  for (int32_t cp = ASplitEvery; ASplitEvery > 0 && cp < length; cp += ASplitEvery)
    builder.ParagraphSplit(cp);
  return builder;
}

} // namespace zendrel::test
