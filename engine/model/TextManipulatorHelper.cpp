/*
 * Replaces the content of a piece table with plain text, splits text into lines and recolours
 * plain runs. Both ways of setting text go through ReplaceContent, which brackets the change and
 * sets the default font before the filling step runs. SetText fills through the appender, which
 * writes units into the text buffer and builds paragraphs and runs directly, while SetTextLines
 * inserts at a moving input position. The appender holds back the latest ended line until more
 * follows, so Finish has to be called after the last piece to place the remaining text.
 */
#include "engine/model/TextManipulatorHelper.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/text/UnitSearch.h"

namespace zendrel {

// U+001D is not a break here and stays in the line. For example, "a", CR, LF, LF, "b" gives three
// lines: "a", an empty one and "b", because the first LF completes the CR and the second finds no
// CR after it.
std::vector<String> TdxTextManipulatorHelper::GetPlainTextLines(StringView AText) {
  std::vector<String> lines;
  String line;
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(std::move(line));
      // A moved-from string has an unspecified value, so it is cleared before the next line is
      // collected.
      line.clear();
      const Char pair = c == u'\r' ? u'\n' : u'\r';
      if (i + 1 < AText.size() && AText[i + 1] == pair)
        ++i;
      continue;
    }
    line.push_back(c == u'\u00A0' ? u' ' : c);
  }
  // Text after the last break still has to be stored. The second test makes an empty text yield
  // one line, while "a" with a closing LF yields just "a".
  if (!line.empty() || lines.empty())
    lines.push_back(std::move(line));
  return lines;
}

namespace {

// Runs AFill over the piece table emptied and the document's default font
// set: the main text inside the bracket of a new document (the caller's,
// when one is open), another piece table with its content deleted.
void ReplaceContent(TdxPieceTable* APieceTable, const String& ADefaultFontName,
                    int32_t ADoubleFontSize, const std::function<void()>& AFill) {
  TdxDocumentModel* model = APieceTable->DocumentModel();
  const bool main = APieceTable == model->MainPieceTable();
  TdxDocumentModelDeferredChanges* changes = model->DeferredChanges();
  // A set-content bracket is opened only for the main text and only when the caller has none open,
  // so that the caller's bracket is neither nested nor ended here.
  const bool ownBracket =
      main && !(model->IsUpdateLocked() && changes && changes->IsSetContentMode());
  if (ownBracket)
    model->BeginSetContent();
  ScopeClose endSetContent([model, ownBracket] {
    if (ownBracket)
      model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  });
  model->BeginUpdate();
  // The guards run in reverse order, also when filling throws: the update ends first, then the
  // set-content bracket around it.
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  if (!ADefaultFontName.empty())
    model->DefaultCharacterProperties()->SetFontName(ADefaultFontName);
  if (ADoubleFontSize > 0)
    model->DefaultCharacterProperties()->SetDoubleFontSize(ADoubleFontSize);
  if (!main && APieceTable->DocumentEndLogPosition() > 0)
    APieceTable->DeleteContent(0, APieceTable->DocumentEndLogPosition(), false);
  AFill();
}

} // namespace

void TdxTextManipulatorHelper::SetText(TdxPieceTable* APieceTable, const String& AText) {
  SetText(APieceTable, AText, String(), 0);
}

void TdxTextManipulatorHelper::SetText(TdxPieceTable* APieceTable, const String& AText,
                                       const String& ADefaultFontName, int32_t ADoubleFontSize) {
  ReplaceContent(APieceTable, ADefaultFontName, ADoubleFontSize, [&] {
    // The appender is made inside the fill step because its constructor demands a piece table with
    // exactly one paragraph and one run.
    TdxPlainTextAppender appender(APieceTable, true);
    appender.Append(AText);
    appender.Finish();
  });
}

void TdxTextManipulatorHelper::SetTextLines(TdxPieceTable* APieceTable,
                                            const std::vector<String>& ALines) {
  SetTextLines(APieceTable, ALines, String(), 0);
}

void TdxTextManipulatorHelper::SetTextLines(TdxPieceTable* APieceTable,
                                            const std::vector<String>& ALines,
                                            const String& ADefaultFontName,
                                            int32_t ADoubleFontSize) {
  ReplaceContent(APieceTable, ADefaultFontName, ADoubleFontSize, [&] {
    if (ALines.empty())
      return;
    TdxInputPosition position(APieceTable);
    position.SetLogPosition(0);
    position.SetParagraphIndex(0);
    // A break is inserted after every line but the last, whose text goes into the paragraph that
    // is already there. The lines "a", "" and "b" therefore take two breaks and give three
    // paragraphs.
    for (size_t i = 0; i + 1 < ALines.size(); ++i) {
      if (!ALines[i].empty())
        APieceTable->InsertTextCore(position, ALines[i], false);
      APieceTable->InsertParagraphCore(position);
    }
    if (!ALines.back().empty())
      APieceTable->InsertTextCore(position, ALines.back(), false);
  });
}

void TdxTextManipulatorHelper::SetTextForeColor(TdxPieceTable* APieceTable, TdxAlphaColor AColor) {
  TdxDocumentModel* model = APieceTable->DocumentModel();
  model->SwitchToEmptyHistory(true);
  // This guard is declared before the update guard and so runs after it: the update ends while the
  // empty history is still in force.
  ScopeClose normalHistory([model] { model->SwitchToNormalHistory(true); });
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxTextRunCollection* runs = APieceTable->Runs();
  for (int32_t i = 0; i < runs->Count(); ++i) {
    TdxTextRunBase* run = runs->GetItem(i);
    // Plain text only: marks, pictures and special runs keep their colour.
    if (typeid(*run) == typeid(TdxTextRun))
      run->SetForeColor(AColor);
  }
}

// ---- TdxPlainTextAppender ----

TdxPlainTextAppender::TdxPlainTextAppender(TdxSimplePieceTable* APieceTable,
                                           bool AParagraphsAllowed)
    : FPieceTable(APieceTable), FBuffer(APieceTable->TextBuffer()),
      FParagraphsAllowed(AParagraphsAllowed) {
  // The single paragraph and its mark stay at the end throughout and serve as the formatting
  // source for everything inserted before them.
  if (APieceTable->Paragraphs()->Count() != 1 || APieceTable->Runs()->Count() != 1)
    RaiseInternalError();
  FFinalParagraph = APieceTable->Paragraphs()->GetItem(0);
  FFinalMark = APieceTable->Runs()->GetItem(0);
  // The buffer may already hold units, so line offsets count from its present end and not from 0.
  FLine.Start = FBuffer->Length();
}

void TdxPlainTextAppender::ReserveLines(int64_t ALines) {
  // A line is a text run and a mark; the final paragraph has its mark.
  FPieceTable->Runs()->Reserve(static_cast<int32_t>(std::clamp<int64_t>(2 * ALines, 0, MaxInt)));
}

void TdxPlainTextAppender::CheckRoom(size_t AUnits) const {
  // Log positions and buffer offsets are 32-bit; a few units stay free for
  // the marks still to come.
  const int64_t limit = MaxInt - 16;
  // Both operands are widened to 64 bits before they are added, so the sum cannot wrap round and
  // slip under the limit.
  if (static_cast<int64_t>(FBuffer->Length()) + static_cast<int64_t>(AUnits) > limit)
    throw EdxRichEditException(
        Format(GetResString(sdxRichEditExceptionDocumentTooLarge), {IntToStr(limit)}));
}

void TdxPlainTextAppender::AppendText(const Char* AText, size_t ALength) {
  // An empty stretch must not count as text: it would turn the held line into a paragraph even
  // when nothing follows the break. Append passes such stretches whenever a break comes directly
  // after another.
  if (ALength == 0)
    return;
  CheckRoom(ALength);
  if (FHasEndedLine) {
    // Text now follows the held line, so that line becomes a paragraph of its own. The room check
    // comes first, so that a refusal leaves the held line and the buffer as they were.
    AddParagraph(FEndedLine);
    FHasEndedLine = false;
  }
  FBuffer->Append(StringView(AText, ALength));
  FLine.Length += static_cast<int32_t>(ALength);
}

void TdxPlainTextAppender::BreakLine() {
  CheckRoom(1);
  // A second break in a row proves that the earlier line was not the last, so it is added before
  // its place is taken.
  if (FHasEndedLine)
    AddParagraph(FEndedLine);
  // The mark's offset is the buffer length before the CR is appended. If the buffer holds one unit
  // and "ab" comes with a break, the line starts at 1, has length 2 and its mark at 3, and the
  // next line starts at 4.
  FLine.Mark = FBuffer->Length();
  FBuffer->Append(Char(0x000D));
  FEndedLine = FLine;
  FHasEndedLine = true;
  FLine = TLine{FBuffer->Length(), 0, 0};
}

bool TdxPlainTextAppender::CompletesBreak(Char ACh) const {
  // With paragraphs, U+001D is a CR here too: LF U+001D is one break.
  return ACh == FPairOfBreak || (FParagraphsAllowed && FPairOfBreak == u'\r' && ACh == 0x001D);
}

void TdxPlainTextAppender::Append(StringView AText) {
  const Char* text = AText.data();
  const size_t length = AText.size();
  size_t i = 0;
  // The previous piece ended in a break, so the first unit here may be its other half. "a" with CR
  // followed by LF with "b" is one break. Only one unit can complete it, so the pair is then
  // forgotten; an empty piece leaves it pending.
  if (FPairOfBreak != 0 && length > 0) {
    if (CompletesBreak(text[0]))
      ++i;
    FPairOfBreak = 0;
  }
  while (i < length) {
    // Most units are plain text: find the next break or no-break space,
    // passing over the other control characters (a tab).
    size_t end = i;
    for (;; ++end) {
      // The search stops at any unit up to U+001D, so a tab is a false stop and the search resumes
      // after it. In "a", tab, "b", LF, the first three units are handed over together.
      end = FindUnitAtMostOrEqual(AText, end, 0x001D, 0x00A0);
      if (end == length)
        break;
      const Char c = text[end];
      if (c == u'\r' || c == u'\n' || c == 0x001D || c == 0x00A0)
        break;
    }
    AppendText(text + i, end - i);
    if (end == length)
      break;
    const Char c = text[end];
    i = end + 1;
    if (c == 0x00A0) {
      const Char space = u' ';
      AppendText(&space, 1);
      continue;
    }
    if (c == 0x001D && !FParagraphsAllowed) {
      BreakLine();
      continue;
    }
    // CR LF and LF CR are one break; U+001D stands for a CR.
    FPairOfBreak = c == u'\n' ? u'\r' : u'\n';
    if (FParagraphsAllowed)
      BreakLine();
    else {
      const Char space = u' ';
      AppendText(&space, 1);
    }
    // When the break is the last unit of the piece, the pair stays set for the next call. Without
    // paragraphs the second half is skipped as well, so CR LF becomes one space and not two.
    if (i < length) {
      if (CompletesBreak(text[i]))
        ++i;
      FPairOfBreak = 0;
    }
  }
}

void TdxPlainTextAppender::AddParagraph(const TLine& ALine) {
  constexpr int32_t PooledFromParagraph = 64;
  // The count is tested for equality, so the pool is opened once, when the 65th paragraph is about
  // to be added.
  if (FAddedParagraphs == PooledFromParagraph)
    FPool.emplace();
  // The new paragraph takes the final one's place, which moves after it.
  TdxSimpleParagraph* finalParagraph = FFinalParagraph;
  const int32_t index = FAddedParagraphs;
  const int32_t firstRun = FAddedRuns;
  const int32_t logPosition = FAddedLength;
  // An empty line has only its mark as a run, and the mark adds one character to either kind.
  // After "ab" the final paragraph starts at run 2 and log position 3; an empty line after that
  // moves it on to run 3 and position 4.
  const int32_t runCount = ALine.Length > 0 ? 2 : 1;
  const int32_t length = ALine.Length + 1;
  finalParagraph->SetRelativePositions(firstRun + runCount, firstRun + runCount,
                                       logPosition + length);
  std::unique_ptr<TdxSimpleParagraph> owned = FPieceTable->CreateParagraph();
  TdxSimpleParagraph* paragraph = owned.get();
  // Styled before it joins the collection: a new paragraph has nothing
  // cached to reset, and its runs are not there yet to be told.
  paragraph->SetParagraphStyleIndexCore(finalParagraph->ParagraphStyleIndex());
  FPieceTable->Paragraphs()->Insert(index, std::unique_ptr<TdxCustomParagraph>(owned.release()));
  paragraph->SetRelativePositions(firstRun, firstRun + runCount - 1, logPosition);
  paragraph->SetLength(length);
  paragraph->InheritStyleAndFormattingFromCore(finalParagraph);
  TdxTextRunCollection* runs = FPieceTable->Runs();
  if (ALine.Length > 0) {
    auto run = std::make_unique<TdxTextRun>(paragraph, ALine.Start, ALine.Length);
    run->InheritStyleAndFormattingFromCore(FFinalMark, false);
    runs->Insert(firstRun, std::move(run));
  }
  auto mark = std::make_unique<TdxParagraphRun>(paragraph, ALine.Mark, 1);
  mark->InheritStyleAndFormattingFromCore(FFinalMark, false);
  // The mark goes in after the text run, if there is one, because it has to be the last run of its
  // paragraph.
  runs->Insert(firstRun + runCount - 1, std::move(mark));
  // The counters change only at the end, since until then they give the index, first run and log
  // position of the paragraph being added.
  ++FAddedParagraphs;
  FAddedRuns += runCount;
  FAddedLength += length;
}

void TdxPlainTextAppender::Finish() {
  // A held line means that the text ended in a break. Its text goes into the final paragraph,
  // which has its own mark, and so "a" with a closing LF gives one paragraph. Finish is to be
  // called once, as a repeated call would add the section count again.
  const TLine last = FHasEndedLine ? FEndedLine : FLine;
  FHasEndedLine = false;
  if (last.Length > 0) {
    TdxSimpleParagraph* finalParagraph = FFinalParagraph;
    const int32_t firstRun = finalParagraph->FirstRunIndex();
    // The final paragraph had only its mark, so it grows by one run and by the length of the text,
    // and the text run goes in at the first index, in front of the mark.
    finalParagraph->SetRelativeLastRunIndex(finalParagraph->LastRunIndex() + 1);
    finalParagraph->SetLength(finalParagraph->Length() + last.Length);
    auto run = std::make_unique<TdxTextRun>(finalParagraph, last.Start, last.Length);
    run->InheritStyleAndFormattingFromCore(FFinalMark, false);
    FPieceTable->Runs()->Insert(firstRun, std::move(run));
  }
  // The sections of the main text count its paragraphs; the final paragraph
  // is in the last one.
  TdxSimpleDocumentModel* model = FPieceTable->DocumentModel();
  if (FAddedParagraphs > 0 && FPieceTable == model->MainPieceTable()) {
    TdxSimpleSectionCollection* sections = model->Sections();
    if (sections && sections->Count() > 0) {
      TdxCustomSection* section = (*sections)[sections->Count() - 1];
      // With three paragraphs added, a last section that ended at paragraph 0 now ends at 3. Other
      // piece tables leave the sections alone.
      section->SetLastParagraphIndex(section->LastParagraphIndex() + FAddedParagraphs);
    }
  }
}

} // namespace zendrel
