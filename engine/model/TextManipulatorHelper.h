// Fills a piece table with plain text in one step, one paragraph per line,
// as when a document's text is set from a string or a text file.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/model/ModelObjectPool.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxChunkedStringBuilder;
class TdxPieceTable;
class TdxSimpleParagraph;
class TdxSimplePieceTable;
class TdxTextRunBase;

class TdxTextManipulatorHelper {
public:
  // Replaces the piece table's content by the text, U+001D a paragraph
  // break too, one paragraph per line in the formatting of its final
  // paragraph and mark. The main text is replaced as a new document is
  // loaded (inside the caller's bracket when one is open), another piece
  // table's content is deleted first. A font name that is not empty and a
  // size in half points above 0 become the document's default font first.
  static void SetText(TdxPieceTable* APieceTable, const String& AText);
  static void SetText(TdxPieceTable* APieceTable, const String& AText,
                      const String& ADefaultFontName, int32_t ADoubleFontSize);
  static void SetTextLines(TdxPieceTable* APieceTable, const std::vector<String>& ALines);
  static void SetTextLines(TdxPieceTable* APieceTable, const std::vector<String>& ALines,
                           const String& ADefaultFontName, int32_t ADoubleFontSize);
  // Every plain text run takes the colour (field marks, pictures and other
  // runs keep theirs); the change cannot be undone and leaves the history
  // empty.
  static void SetTextForeColor(TdxPieceTable* APieceTable, TdxAlphaColor AColor);
  // CR LF, LF CR, CR and LF each end a line; a break at the end adds no empty
  // line; a no-break space becomes a space. An empty text is one empty line.
  static std::vector<String> GetPlainTextLines(StringView AText);
};

// Fills an empty piece table with plain text handed over in pieces of any
// size (a CR LF may be cut between two), the way SetText splits it into
// lines. A large file is loaded with a few steps per line: the text goes
// straight into the text buffer, and each line becomes a paragraph placed
// before the final one, with one text run and its mark, formatted like the
// final paragraph and its mark. Nothing is recorded for undo and nothing is
// announced per line: it is meant for a piece table whose content is being
// set, which is announced as a whole when that ends. Past the first few
// lines, the runs and paragraphs are carved from a pool open until the
// appender ends: it must stay on the thread that made it.
class TdxPlainTextAppender {
public:
  // Without AParagraphsAllowed, a line break (CR, LF, CR LF, LF CR) becomes
  // a space and only U+001D breaks the paragraph. A piece table that is not
  // empty raises the internal error.
  TdxPlainTextAppender(TdxSimplePieceTable* APieceTable, bool AParagraphsAllowed);

  // Makes room ahead for the runs of ALines lines, when the text was
  // measured first.
  void ReserveLines(int64_t ALines);
  void Append(StringView AText);
  // After the last piece: the last line goes into the final paragraph; a
  // break at the very end adds no empty paragraph.
  void Finish();

private:
  struct TLine {
    int32_t Start = 0;  // in the text buffer
    int32_t Length = 0; // without the mark
    int32_t Mark = 0;   // the mark's place in the text buffer
  };

  // Whether ACh is the second half of the break just read.
  bool CompletesBreak(Char ACh) const;
  void AppendText(const Char* AText, size_t ALength);
  void BreakLine();
  void AddParagraph(const TLine& ALine);
  // Raises when AUnits more units would not fit the positions of the model.
  void CheckRoom(size_t AUnits) const;

  // Opened once the text has more than a few lines: a short one would leave
  // most of a block unused.
  std::optional<TdxModelObjectPool> FPool;
  TdxSimplePieceTable* FPieceTable;
  TdxChunkedStringBuilder* FBuffer;
  TdxSimpleParagraph* FFinalParagraph;
  TdxTextRunBase* FFinalMark;
  bool FParagraphsAllowed;
  // The unit that completes the break just read (LF after CR, ...), or 0.
  Char FPairOfBreak = 0;
  TLine FLine;
  // A line ended by a break: it becomes a paragraph as soon as anything
  // follows, and the final paragraph's text when nothing does.
  bool FHasEndedLine = false;
  TLine FEndedLine;
  // What the paragraphs before the final one hold: their count, runs and
  // characters (the final paragraph's index, first run and log position).
  int32_t FAddedParagraphs = 0;
  int32_t FAddedRuns = 0;
  int32_t FAddedLength = 0;
};

} // namespace zendrel
