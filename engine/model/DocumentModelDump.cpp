/*
 * Turns a model into text in a fixed order, so that two models can be compared as strings.
 * DumpDocumentModel writes the model-wide lines and hands each full piece table to PieceTable,
 * which appends to the same stream and calls the small helpers for runs, intervals and formatting.
 * Objects appear as indexes, positions, names and values, never as addresses, so separately built
 * models can give equal dumps. Enumerations are written as their numbers, so renumbering one
 * changes the text.
 */
#include "engine/model/DocumentModelDump.h"

#include <sstream>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// The run's characters with the marks spelt out.
std::string RunText(const TdxPieceTable& APieceTable, int32_t ARunIndex) {
  std::string result;
  for (Char c : APieceTable.GetRunNonEmptyText(ARunIndex)) {
    if (c == u'\r')
      result += "\\r";
    else if (c < 0x20 || c > 0x7E)
      result += "\\u" + ToUtf8(IntToHex(c, 4));
    else
      result += char(c);
  }
  return result;
}

// P paragraph mark, S section mark, T text, O any other run (fields,
// objects); then the character style.
char RunKind(const TdxRunBase* ARun) {
  // The section test precedes the paragraph test, so a run that is both counts as S.
  if (dynamic_cast<const TdxSectionRun*>(ARun))
    return 'S';
  if (dynamic_cast<const TdxParagraphRun*>(ARun))
    return 'P';
  // An exact type match, unlike the casts above: a class derived from TdxTextRun falls through to
  // O. ARun must not be null, since typeid on a dereferenced null pointer throws.
  if (typeid(*ARun) == typeid(TdxTextRun))
    return 'T';
  return 'O';
}

void Intervals(std::ostringstream& AOut, const char* AName,
               const TdxDocumentIntervalCollection& AIntervals) {
  // The label is written even for an empty collection, so each piece table yields the same set of
  // lines. A bookmark named intro over 3 to 9 gives " [3,9 intro]"; an interval of neither kind
  // below shows its positions alone.
  AOut << "  " << AName << ":";
  for (int32_t i = 0; i < AIntervals.Count(); ++i) {
    const TdxDocumentInterval* interval = AIntervals.GetItem(i);
    AOut << " [" << interval->Start() << "," << interval->End();
    if (auto bookmark = dynamic_cast<const TdxBookmark*>(interval))
      AOut << " " << ToUtf8(bookmark->Name());
    else if (auto permission = dynamic_cast<const TdxRangePermission*>(interval))
      AOut << " " << ToUtf8(permission->UserName()) << ":" << ToUtf8(permission->Group());
    AOut << "]";
  }
  AOut << "\n";
}

// Font, size in half points, then only what is not plain: bold, italic,
// underline and strikeout kinds, script, caps, hidden, no-proof and colours.
std::string CharacterFormatting(const TdxCharacterFormattingInfo& AInfo) {
  std::ostringstream out;
  // The size is in half points, so 12-point bold italic text reads "{Name 24 b i}", with the
  // font's name first.
  out << "{" << ToUtf8(AInfo.FontName()) << " " << AInfo.DoubleFontSize();
  if (AInfo.FontBold())
    out << " b";
  if (AInfo.FontItalic())
    out << " i";
  // The words-only mark hangs on the underline: the flag alone, without an underline, leaves no
  // trace in the dump.
  if (AInfo.FontUnderlineType() != TdxRichEditUnderlineType::None)
    out << " u" << int(AInfo.FontUnderlineType()) << (AInfo.UnderlineWordsOnly() ? "w" : "");
  if (AInfo.FontStrikeoutType() != TdxRichEditStrikeoutType::None)
    out << " s" << int(AInfo.FontStrikeoutType());
  if (AInfo.Script() != TdxCharacterFormattingScript::Normal)
    out << (AInfo.Script() == TdxCharacterFormattingScript::Subscript ? " sub" : " super");
  if (AInfo.AllCaps())
    out << " caps";
  if (AInfo.Hidden())
    out << " hidden";
  if (AInfo.NoProof())
    out << " noproof";
  if (AInfo.ForeColor() != 0)
    out << " fc" << ToUtf8(IntToHex(AInfo.ForeColor(), 8));
  // Both 0 and 0x00FFFFFF count as no back colour, so formats that differ only between these two
  // dump alike. ParagraphFormatting applies the same rule.
  if (AInfo.BackColor() != 0 && AInfo.BackColor() != 0x00FFFFFF)
    out << " bc" << ToUtf8(IntToHex(AInfo.BackColor(), 8));
  out << "}";
  return out.str();
}

// Alignment, left and right indent, first-line indent (type:value),
// spacing before and after, line spacing (type:value), the back colour
// when one is shown, then the tab stops as position:alignment:leader.
std::string ParagraphFormatting(const TdxParagraphFormattingInfo& AInfo,
                                const TdxTabFormattingInfo& ATabs) {
  std::ostringstream out;
  // These values are written even when zero. A left indent of 720, a first-line indent of type 1
  // and 360, and 200 after give "{a0 li720 ri0 fi1:360 sb0 sa200 ls0:0}" if the rest is 0.
  out << "{a" << int(AInfo.Alignment()) << " li" << AInfo.LeftIndent() << " ri"
      << AInfo.RightIndent() << " fi" << int(AInfo.FirstLineIndentType()) << ":"
      << AInfo.FirstLineIndent() << " sb" << AInfo.SpacingBefore() << " sa" << AInfo.SpacingAfter()
      << " ls" << int(AInfo.LineSpacingType()) << ":" << AInfo.LineSpacing();
  if (AInfo.BackColor() != 0 && AInfo.BackColor() != 0x00FFFFFF)
    out << " bc" << ToUtf8(IntToHex(AInfo.BackColor(), 8));
  // Tabs follow the collection's order, so the same stops in another order give another dump.
  for (int32_t i = 0; i < ATabs.Count(); ++i) {
    const TdxTabInfo tab = ATabs.GetItem(i);
    out << " t" << tab.Position() << ":" << int(tab.Alignment()) << ":" << int(tab.Leader());
  }
  out << "}";
  return out.str();
}

void PieceTable(std::ostringstream& AOut, TdxPieceTable& APieceTable,
                bool AWithFormatting = false) {
  TdxSimpleParagraphCollection* paragraphs = APieceTable.Paragraphs();
  for (int32_t p = 0; p < paragraphs->Count(); ++p) {
    TdxSimpleParagraph* paragraph = paragraphs->GetItem(p);
    AOut << "  paragraph " << p << " at " << paragraph->LogPosition() << " style "
         << paragraph->ParagraphStyleIndex() << " list " << paragraph->GetOwnNumberingListIndex()
         << "." << paragraph->GetOwnListLevelIndex() << ":";
    // LastRunIndex is inclusive, here and in the field ranges below. A text run with style 0 comes
    // out as T0"abc".
    for (int32_t r = paragraph->FirstRunIndex(); r <= paragraph->LastRunIndex(); ++r) {
      TdxTextRunBase* run = APieceTable.Runs()->GetItem(r);
      AOut << " " << RunKind(run) << run->CharacterStyleIndex() << "\"" << RunText(APieceTable, r)
           << "\"";
      if (AWithFormatting)
        AOut << CharacterFormatting(*run->MergedCharacterFormatting());
    }
    // The paragraph's values follow its runs, set off by a space, while a run's values touch its
    // closing quote.
    if (AWithFormatting)
      AOut << " "
           << ParagraphFormatting(*paragraph->GetMergedParagraphProperties()->Info(),
                                  *paragraph->GetTabs());
    AOut << "\n";
  }
  AOut << "  fields:";
  TdxFieldCollectionBase* fields = APieceTable.Fields();
  for (int32_t i = 0; i < fields->Count(); ++i)
    AOut << " {" << fields->GetItem(i)->FirstRunIndex() << ".."
         << fields->GetItem(i)->LastRunIndex() << "}";
  AOut << "\n";
  Intervals(AOut, "bookmarks", *APieceTable.Bookmarks());
  Intervals(AOut, "permissions", *APieceTable.RangePermissions());
  AOut << "  tables: " << APieceTable.Tables()->Count() << "\n";
  // Each table's level, then per row its grid before and after and each
  // cell's paragraphs, span, vertical merging, style and preferred width.
  APieceTable.Tables()->ForEach([&](TdxTable* ATable) {
    // The level tells a nested table from an outer one, as the list itself is flat.
    AOut << "  table " << ATable->Index() << " level " << ATable->NestedLevel() << " style "
         << ATable->StyleIndex() << ":\n";
    ATable->ForEachRow([&](TdxTableRow* ARow) {
      AOut << "    row " << ARow->Properties()->GridBefore() << "/"
           << ARow->Properties()->GridAfter() << ":";
      ARow->Cells().ForEach([&](TdxTableCell* ACell) {
        // A cell over paragraphs 3 to 5 that spans two columns starts "[3..5 x2"; the width is
        // written as type:value, because the number means nothing without its type.
        AOut << " [" << ACell->StartParagraphIndex() << ".." << ACell->EndParagraphIndex() << " x"
             << ACell->ColumnSpan() << " m" << int(ACell->VerticalMerging()) << " s"
             << ACell->StyleIndex() << " w" << int(ACell->PreferredWidth()->Type()) << ":"
             << ACell->PreferredWidth()->Value() << "]";
      });
      AOut << "\n";
    });
  });
}

} // namespace

std::string DumpDocumentModel(TdxDocumentModel& AModel, bool AWithFormatting,
                              bool AWithUnreferenced) {
  std::ostringstream out;
  out << "sections:";
  // Sections are given as inclusive paragraph ranges, such as [0..4].
  for (TdxCustomSection* section : *AModel.Sections())
    out << " [" << section->FirstParagraphIndex() << ".." << section->LastParagraphIndex() << "]";
  out << "\n";
  std::vector<TdxCustomPieceTable*> pieceTables = AModel.GetPieceTables(AWithUnreferenced);
  for (size_t i = 0; i < pieceTables.size(); ++i) {
    // A piece table that is not a TdxPieceTable still gets its heading, so the numbers keep
    // matching the positions in GetPieceTables, but no content follows.
    auto pieceTable = dynamic_cast<TdxPieceTable*>(pieceTables[i]);
    out << "piece table " << i << (pieceTables[i] == AModel.MainPieceTable() ? " (main)" : "")
        << ":\n";
    if (pieceTable)
      PieceTable(out, *pieceTable, AWithFormatting);
  }
  TdxSelection* selection = AModel.Selection();
  // Tells only whether the main text is active; which other piece table is active does not show.
  out << "active: " << (AModel.ActivePieceTable() == AModel.MainPieceTable() ? "main" : "other")
      << " section " << AModel.ActiveSectionIndex() << "\n";
  // A model without a selection gets no line at all, which keeps it distinct from one whose
  // selection is 0..0.
  if (selection)
    out << "selection: " << selection->Start() << ".." << selection->End() << "\n";
  return out.str();
}

} // namespace zendrel
