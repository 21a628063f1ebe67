/*
 * Turns the settings of a section into RTF control words and hands them to the exporter's builder.
 * Where a value is compared with the model's cached default item, an equal value writes nothing
 * and leaves the reader on its own default. A writer object made for a single call carries the
 * builder, the model and its cache. Both entry points meet in the note code, where a flag picks
 * the document-wide or the section keywords; the document-wide notes are taken from the first
 * section.
 */
#include "formats/rtf/RtfSectionExporter.h"

#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfContentExporter.h"

namespace zendrel {

namespace {

using N = TdxRichEditNumberingFormat;

// One row of a format table; the keyword is a literal, so the row only points at it.
struct TFormatKeyword {
  N Format;
  const char16_t* Keyword;
};

// The keyword of AFormat in the table, else ADefault.
const char16_t* FormatKeyword(std::initializer_list<TFormatKeyword> ATable, N AFormat,
                              const char16_t* ADefault) {
  // The first match wins, so a second row for the same format would have no effect.
  for (const TFormatKeyword& entry : ATable)
    if (entry.Format == AFormat)
      return entry.Keyword;
  return ADefault;
}

// The ten note formats with their keyword suffixes, one list for the four
// prefixes.
const char16_t* NoteFormatSuffix(N AFormat) {
  // A format outside the list gives null, which lets each caller bring its own fallback: "ar" for
  // footnotes, "rlc" for endnotes.
  return FormatKeyword({{N::Decimal, u"ar"},
                        {N::UpperRoman, u"ruc"},
                        {N::LowerRoman, u"rlc"},
                        {N::UpperLetter, u"auc"},
                        {N::LowerLetter, u"alc"},
                        {N::Chicago, u"chi"},
                        {N::Chosung, u"chosung"},
                        {N::DecimalEnclosedCircle, u"cnum"},
                        {N::DecimalFullWidth, u"dbar"},
                        {N::Ganada, u"ganada"}},
                       AFormat, nullptr);
}

// The prefix already ends in the "n" that opens the format part: \sftnn and "ruc" make \sftnnruc,
// which the reader registers as "sftn" plus "nruc".
void WriteNoteFormat(TdxRtfBuilder& ABuilder, StringView APrefix, N AFormat,
                     StringView ADefaultSuffix) {
  const char16_t* suffix = NoteFormatSuffix(AFormat);
  ABuilder.WriteCommand(String(APrefix) + String(suffix ? StringView(suffix) : ADefaultSuffix));
}

// Whole keywords, since page numbers have a single prefix. A format without a row goes out as
// \pgndec and so reads back as decimal.
const char16_t* PageNumberFormatKeyword(N AFormat) {
  return FormatKeyword({{N::Decimal, u"\\pgndec"},
                        {N::UpperRoman, u"\\pgnucrm"},
                        {N::LowerRoman, u"\\pgnlcrm"},
                        {N::UpperLetter, u"\\pgnucltr"},
                        {N::LowerLetter, u"\\pgnlcltr"},
                        {N::ArabicAbjad, u"\\pgnbidia"},
                        {N::ArabicAlpha, u"\\pgnbidib"},
                        {N::Chosung, u"\\pgnchosung"},
                        {N::DecimalEnclosedCircle, u"\\pgncnum"},
                        {N::DecimalFullWidth, u"\\pgndecd"},
                        {N::Ganada, u"\\pgnganada"},
                        {N::HindiVowels, u"\\pgnhindia"},
                        {N::HindiConsonants, u"\\pgnhindib"},
                        {N::HindiNumbers, u"\\pgnhindic"},
                        {N::HindiDescriptive, u"\\pgnhindid"},
                        {N::ThaiLetters, u"\\pgnthaia"},
                        {N::ThaiNumbers, u"\\pgnthaib"},
                        {N::ThaiDescriptive, u"\\pgnthaic"},
                        {N::VietnameseDescriptive, u"\\pgnvieta"}},
                       AFormat, u"\\pgndec");
}

// The two hexadecimal cases are the em dash (0x2014) and the en dash (0x2013). Any character
// without a case is written as \pgnhnsh, which the reader stores as U+001F.
const char16_t* ChapterSeparatorKeyword(Char ASeparator) {
  switch (ASeparator) {
  case u'.':
    return u"\\pgnhnsp";
  case u':':
    return u"\\pgnhnsc";
  case 0x2014:
    return u"\\pgnhnsm";
  case 0x2013:
    return u"\\pgnhnsn";
  default:
    return u"\\pgnhnsh";
  }
}

// Borrows the builder, the model and the cache through the exporter and owns none of them, so it
// must not outlive the export call.
class TSectionWriter {
public:
  TSectionWriter(TdxRtfContentExporter& AExporter)
      : FBuilder(*AExporter.RtfBuilder()), FModel(AExporter.DocumentModel()),
        FCache(*FModel->Cache()) {}

  int32_t Twips(int32_t AValue) const { return FModel->UnitConverter()->ModelUnitsToTwips(AValue); }
  // The keyword with the value in twips when it differs from the default.
  void Length(StringView AKeyword, int32_t AValue, int32_t ADefault) {
    // The comparison is made in model units, before the conversion, so rounding to twips cannot
    // hide a difference.
    if (AValue != ADefault)
      FBuilder.WriteCommand(AKeyword, Twips(AValue));
  }
  // For values that have no length unit, such as counts, paper sources and enumeration numbers;
  // they are written unconverted.
  void Number(StringView AKeyword, int32_t AValue, int32_t ADefault) {
    if (AValue != ADefault)
      FBuilder.WriteCommand(AKeyword, AValue);
  }

  void Write(TdxSection* ASection);
  // ADocument chooses between keywords such as \ftnstart and their section forms such as
  // \sftnstart.
  void WriteNotes(const TdxFootNoteInfo& AFootNote, const TdxFootNoteInfo& AEndNote,
                  bool ADocument);

private:
  TdxRtfBuilder& FBuilder;
  TdxDocumentModel* FModel;
  TdxDocumentCache& FCache;
};

void TSectionWriter::Write(TdxSection* ASection) {
  const TdxMarginsInfo& margins = *ASection->Margins()->Info();
  const TdxMarginsInfo& defaultMargins = *FCache.MarginsInfoCache()->DefaultItem();
  Length(u"\\marglsxn", margins.Left(), defaultMargins.Left());
  Length(u"\\margrsxn", margins.Right(), defaultMargins.Right());
  Length(u"\\margtsxn", margins.Top(), defaultMargins.Top());
  Length(u"\\margbsxn", margins.Bottom(), defaultMargins.Bottom());
  Length(u"\\headery", margins.HeaderOffset(), defaultMargins.HeaderOffset());
  Length(u"\\footery", margins.FooterOffset(), defaultMargins.FooterOffset());
  Length(u"\\guttersxn", margins.Gutter(), defaultMargins.Gutter());

  const TdxPageInfo& page = *ASection->Page()->Info();
  const TdxPageInfo& defaultPage = *FCache.PageInfoCache()->DefaultItem();
  Length(u"\\pgwsxn", page.Width(), defaultPage.Width());
  Length(u"\\pghsxn", page.Height(), defaultPage.Height());
  if (page.Landscape())
    FBuilder.WriteCommand(u"\\lndscpsxn");
  // The kind travels as its enumeration number. Number 0 is left out even where it differs from
  // the default.
  if (page.PaperKind() != defaultPage.PaperKind() && static_cast<int32_t>(page.PaperKind()) != 0)
    FBuilder.WriteCommand(u"\\psz", static_cast<int32_t>(page.PaperKind()));

  const TdxGeneralSectionInfo& general = *ASection->GeneralSettings()->Info();
  const TdxGeneralSectionInfo& defaultGeneral = *FCache.GeneralSectionInfoCache()->DefaultItem();
  if (general.StartType() != defaultGeneral.StartType()) {
    // Indexed by the enumeration number, so the order here must follow the enumeration; the
    // remainder by 5 keeps the index inside the table. Number 3, for example, picks \sbknone.
    static constexpr const char16_t* Breaks[] = {u"\\sbkpage", u"\\sbkodd", u"\\sbkeven",
                                                 u"\\sbknone", u"\\sbkcol"};
    FBuilder.WriteCommand(Breaks[static_cast<size_t>(general.StartType()) % 5]);
  }
  Number(u"\\binfsxn", general.FirstPagePaperSource(), defaultGeneral.FirstPagePaperSource());
  Number(u"\\binsxn", general.OtherPagePaperSource(), defaultGeneral.OtherPagePaperSource());
  if (general.OnlyAllowEditingOfFormFields())
    FBuilder.WriteCommand(u"\\sectunlocked");
  // The reader casts this number back to the enumeration, so renumbering the directions would
  // change the meaning of files already written.
  Number(u"\\stextflow", static_cast<int32_t>(general.TextDirection()),
         static_cast<int32_t>(defaultGeneral.TextDirection()));
  if (general.VerticalTextAlignment() != defaultGeneral.VerticalTextAlignment()) {
    // Also indexed by enumeration number. The last entry holds two control words in one string;
    // the reader takes either of them as bottom alignment.
    static constexpr const char16_t* Alignments[] = {u"\\vertalt", u"\\vertalj", u"\\vertalc",
                                                     u"\\vertal\\vertalb"};
    FBuilder.WriteCommand(Alignments[static_cast<size_t>(general.VerticalTextAlignment()) % 4]);
  }
  if (general.DifferentFirstPage() != defaultGeneral.DifferentFirstPage())
    FBuilder.WriteCommand(u"\\titlepg");

  const TdxPageNumberingInfo& numbering = *ASection->PageNumbering()->Info();
  const TdxPageNumberingInfo& defaultNumbering = *FCache.PageNumberingInfoCache()->DefaultItem();
  if (numbering.ChapterSeparator() != defaultNumbering.ChapterSeparator())
    FBuilder.WriteCommand(ChapterSeparatorKeyword(numbering.ChapterSeparator()));
  Number(u"\\pgnhn", numbering.ChapterHeaderStyle(), defaultNumbering.ChapterHeaderStyle());
  // The reader needs both words: \pgnstarts brings the number, and \pgnrestart makes it count in
  // sections after the first. A section starting at 5 gives \pgnstarts5\pgnrestart.
  if (!numbering.ContinueNumbering()) {
    FBuilder.WriteCommand(u"\\pgnstarts", numbering.FirstPageNumber());
    FBuilder.WriteCommand(u"\\pgnrestart");
  }
  if (numbering.NumberingFormat() != defaultNumbering.NumberingFormat())
    FBuilder.WriteCommand(PageNumberFormatKeyword(numbering.NumberingFormat()));

  const TdxLineNumberingInfo& lines = *ASection->LineNumbering()->Info();
  const TdxLineNumberingInfo& defaultLines = *FCache.LineNumberingInfoCache()->DefaultItem();
  Length(u"\\linex", lines.Distance(), defaultLines.Distance());
  Number(u"\\linemod", lines.Step(), defaultLines.Step());
  // Restarting on each page is the mode that writes neither a start line nor a mode keyword.
  if (lines.NumberingRestartType() != TdxRichEditLineNumberingRestart::NewPage) {
    FBuilder.WriteCommand(u"\\linestarts", lines.StartingLineNumber());
    FBuilder.WriteCommand(lines.NumberingRestartType() ==
                                  TdxRichEditLineNumberingRestart::Continuous
                              ? u"\\linecont"
                              : u"\\linerestart");
  }

  const TdxColumnsInfo& columns = *ASection->Columns()->Info();
  const TdxColumnsInfo& defaultColumns = *FCache.ColumnsInfoCache()->DefaultItem();
  // Equal columns need just a count and one spacing; otherwise each column is written with its own
  // width and spacing.
  if (columns.EqualWidthColumns()) {
    Number(u"\\cols", columns.ColumnCount(), defaultColumns.ColumnCount());
    Length(u"\\colsx", columns.Space(), defaultColumns.Space());
  } else {
    const TdxColumnInfoCollection& list = *columns.Columns();
    // The count has to come before the columns: in the reader \cols switches equal widths on, and
    // the \colno that follows switches them off again.
    if (list.Count() > 0)
      FBuilder.WriteCommand(u"\\cols", list.Count());
    for (int32_t i = 0; i < list.Count(); ++i) {
      // Column numbers are 1-based in the file. Two columns give \colno1 with its \colw and
      // \colsr, then \colno2 with its own; \colno must lead, because the other two apply to the
      // column it selected.
      FBuilder.WriteCommand(u"\\colno", i + 1);
      FBuilder.WriteCommand(u"\\colw", Twips(list[i]->Width()));
      FBuilder.WriteCommand(u"\\colsr", Twips(list[i]->Space()));
    }
  }
  if (columns.DrawVerticalSeparator())
    FBuilder.WriteCommand(u"\\linebetcol");

  WriteNotes(*ASection->FootNote()->Info(), *ASection->EndNote()->Info(), false);
}

void TSectionWriter::WriteNotes(const TdxFootNoteInfo& AFootNote, const TdxFootNoteInfo& AEndNote,
                                bool ADocument) {
  // One cache holds the defaults of both note kinds, each under its own index.
  TdxFootNoteInfoCache* cache = FCache.FootNoteInfoCache();
  TdxDocumentCapabilitiesOptions* capabilities = FModel->DocumentCapabilities();
  using R = TdxRichEditLineNumberingRestart;
  // A model that does not allow footnotes writes no footnote keyword at all; endnotes are checked
  // separately below.
  if (capabilities->FootNotesAllowed()) {
    const TdxFootNoteInfo& defaults =
        *cache->GetItem(TdxFootNoteInfoCache::DefaultFootNoteItemIndex());
    // There are two keywords for the footnote position, so whatever is not below the text is
    // written as bottom of page.
    if (AFootNote.Position() != defaults.Position())
      FBuilder.WriteCommand(AFootNote.Position() == TdxFootNotePosition::BelowText
                                ? (ADocument ? u"\\ftntj" : u"\\sftntj")
                                : (ADocument ? u"\\ftnbj" : u"\\sftnbj"));
    Number(ADocument ? u"\\ftnstart" : u"\\sftnstart", AFootNote.StartingNumber(),
           defaults.StartingNumber());
    if (AFootNote.NumberingFormat() != defaults.NumberingFormat())
      WriteNoteFormat(FBuilder, ADocument ? u"\\ftnn" : u"\\sftnn", AFootNote.NumberingFormat(),
                      u"ar");
    // The ending is joined to the prefix, so a continuous section gives \sftnrstcont. A mode that
    // is neither continuous nor per section becomes "rstpg".
    if (AFootNote.NumberingRestartType() != defaults.NumberingRestartType()) {
      const R restart = AFootNote.NumberingRestartType();
      const char16_t* keyword = restart == R::Continuous   ? u"rstcont"
                                : restart == R::NewSection ? u"restart"
                                                           : u"rstpg";
      FBuilder.WriteCommand(String(ADocument ? u"\\ftn" : u"\\sftn") + keyword);
    }
  }
  if (capabilities->EndNotesAllowed()) {
    const TdxFootNoteInfo& defaults =
        *cache->GetItem(TdxFootNoteInfoCache::DefaultEndNoteItemIndex());
    // The endnote position is written for the document alone; the section keywords have no
    // counterpart for it.
    if (ADocument && AEndNote.Position() != defaults.Position())
      FBuilder.WriteCommand(
          AEndNote.Position() == TdxFootNotePosition::EndOfSection ? u"\\aendnotes" : u"\\aenddoc");
    Number(ADocument ? u"\\aftnstart" : u"\\saftnstart", AEndNote.StartingNumber(),
           defaults.StartingNumber());
    if (AEndNote.NumberingFormat() != defaults.NumberingFormat())
      WriteNoteFormat(FBuilder, ADocument ? u"\\aftnn" : u"\\saftnn", AEndNote.NumberingFormat(),
                      u"rlc");
    // Endnotes have no restart per page here: whatever is not continuous goes out as "restart".
    if (AEndNote.NumberingRestartType() != defaults.NumberingRestartType())
      FBuilder.WriteCommand(
          String(ADocument ? u"\\aftn" : u"\\saftn") +
          (AEndNote.NumberingRestartType() == R::Continuous ? u"rstcont" : u"restart"));
  }
}

} // namespace

void ExportSectionProperties(TdxRtfContentExporter& AExporter, TdxSection* ASection) {
  TSectionWriter(AExporter).Write(ASection);
}

void ExportDocumentNoteProperties(TdxRtfContentExporter& AExporter, TdxDocumentModel* AModel) {
  // The first section speaks for the whole document, so the model must have at least one. The
  // defaults and capabilities come from the exporter's model, the notes from AModel.
  TdxSection* first = AModel->Sections()->GetItem(0);
  TSectionWriter(AExporter).WriteNotes(*first->FootNote()->Info(), *first->EndNote()->Info(), true);
}

} // namespace zendrel
