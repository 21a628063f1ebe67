// The keywords of running text: character, paragraph, symbol, tab and list
// keywords, registered once into the tables of the destinations that fill
// piece tables.
#include <algorithm>
#include <cstdlib>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfInfoDestination.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfListTable.h"
#include "formats/rtf/RtfOldNumbering.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPictureDestination.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "formats/rtf/RtfShapeDestination.h"
#include "formats/rtf/RtfSkipDestination.h"
#include "formats/rtf/RtfStringValueDestination.h"
#include "formats/rtf/RtfStyleSheetDestination.h"
#include "formats/rtf/RtfTableReader.h"
#include "platform/text/Encoding.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;

// Returns a reference into the current input position, so a setter called on it changes the
// formatting of the text read from here on. The pointer is dereferenced without a test, so the
// position must already hold character formatting.
TdxCharacterFormattingBase& Character(TImporter& AImporter) {
  return *AImporter.Position().CharacterFormatting();
}

// Paragraph keywords edit this one info in place. ParKeywordHandler does not clear it itself;
// returning to defaults is the job of \pard, see ResetParagraphPropertiesKeywordHandler.
TdxRtfParagraphFormattingInfo& Paragraph(TImporter& AImporter) {
  return AImporter.Position().ParagraphFormattingInfo();
}

TdxDocumentCapabilitiesOptions& Capabilities(TImporter& AImporter) {
  return *AImporter.DocumentModel()->DocumentCapabilities();
}

// The gate of the paragraph keywords. While it is false, the alignment, spacing, style and page
// flow keywords are accepted but change nothing. \fi and \pard still run then, to write their zero
// values.
bool ParagraphStylesAllowed(TImporter& AImporter) {
  return Capabilities(AImporter).ParagraphStyleAllowed();
}

// Lengths in the file are twips, 1440 to the inch, while the model has a unit of its own. Convert
// exactly once: a handler that stores a raw parameter as a length would mix the two units.
int32_t Twips(TImporter& AImporter, int32_t AValue) {
  return AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue);
}

// |AValue| in 64 bits, so that the most negative parameter has one too.
int32_t AbsoluteTwips(TImporter& AImporter, int32_t AValue) {
  // For example, -720 gives 720, and -2147483648 has the magnitude 2147483648, one more than
  // int32_t holds, so it is cut to MaxInt before the cast back.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(AValue));
  return Twips(AImporter, static_cast<int32_t>(std::min<int64_t>(magnitude, MaxInt)));
}

// Spacing cannot be negative: a negative value reads as none.
int32_t SpacingTwips(TImporter& AImporter, int32_t AValue) {
  return std::max(0, Twips(AImporter, AValue));
}

// Off for a parameter 0, on otherwise.
bool ZeroTest(int32_t AValue, bool AHasParameter) {
  // \b and \b1 switch on and \b0 switches off. \b-1 is on as well, which is the one case where
  // SignTest answers differently.
  return !AHasParameter || AValue != 0;
}

// Off for a parameter 0 or below, on otherwise.
bool SignTest(int32_t AValue, bool AHasParameter) {
  // \strike and \strike1 switch on, while \strike0 and \strike-1 both switch off.
  return !AHasParameter || AValue > 0;
}

TdxAlphaColor Color(TImporter& AImporter, int32_t AIndex) {
  return AImporter.DocumentProperties().Colors().GetRtfColorById(AIndex);
}

// Hands the rest of the group to a destination that drops it. The unused parameters are there
// because the keyword table calls its handlers with one common signature.
void OpenSkipDestination(TImporter& AImporter, int32_t, bool) {
  AImporter.SetDestination(std::make_unique<TdxSkipDestination>(AImporter));
}

// One instantiation per destination type gives the keyword table a plain function pointer. It fits
// destinations that can be built from the importer alone; one that needs the parameter too, as
// \pnseclvl does, builds its destination in its own handler.
template <class TDestination>
void OpenDestination(TImporter& AImporter, int32_t, bool) {
  AImporter.SetDestination(std::make_unique<TDestination>(AImporter));
}

// ---- Character ------------------------------------------------------------------

void SelectFont(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  // \f without a number falls back to the default font, the one set by \deff. \af comes through
  // here too, once its own condition holds.
  TdxRtfDocumentProperties& properties = AImporter.DocumentProperties();
  const int32_t number = AHasParameter ? AValue : properties.DefaultFontNumber();
  AImporter.SetFont(*properties.Fonts().GetRtfFontInfoById(number));
}

// Every property but NoProof takes the document default (the font that of
// the default font number, the size 12 points) and becomes used. The value
// is written at once rather than through a setter per property: files
// reset the formatting before nearly every switch.
void PlainKeywordHandler(TImporter& AImporter, int32_t, bool) {
  TdxCharacterFormattingBase& formatting = Character(AImporter);
  // The defaults come from the default item of the document's formatting cache, so \plain follows
  // the document's settings except for the size and the font name, which are set below.
  const TdxCharacterFormattingInfo& defaults = *SimpleDocumentCacheOf(AImporter.DocumentModel())
                                                    .CharacterFormattingCache()
                                                    ->DefaultItem()
                                                    ->Info();
  TdxRtfDocumentProperties& properties = AImporter.DocumentProperties();
  // Where the formatting may not be changed, its values stay as they are, but the two resets at
  // the end still run.
  if (formatting.IsFormattingAllowed()) {
    using TOption = TdxRichEditUsedCharacterFormattingOption;
    TdxCharacterFormattingInfo& info = *formatting.Info();
    // Must be read before CopyFrom, which overwrites the flag together with the other values.
    const bool noProof = info.NoProof();
    info.CopyFrom(&defaults);
    info.SetNoProof(noProof);
    // The size is held doubled, in half points, so 24 stands for 12 points.
    info.SetDoubleFontSize(24);
    TdxCharacterFormattingOptions options = formatting.Options();
    // The used flag of NoProof is saved for the same reason as its value: AllOptions marks the
    // property as used, and an unset NoProof would then look like an explicit choice.
    const bool usedNoProof = options.GetValue(TOption::UseNoProof);
    options = TdxCharacterFormattingOptions::AllOptions();
    options.SetValue(TOption::UseNoProof, usedNoProof);
    formatting.SetOptions(options);
    // Comes after the copy, which would otherwise replace the font name with the one from the
    // document defaults.
    properties.Fonts().GetRtfFontInfoById(properties.DefaultFontNumber())->ApplyName(formatting);
  }
  // These two steps stand outside the test because they concern how the following text is read,
  // not only how it looks: bytes after \plain are decoded with the default code page even where
  // character formatting is not allowed.
  AImporter.Position().ResetUseAssociatedProperties();
  AImporter.SetCodePage(properties.DefaultCodePage());
}

template <TdxRichEditUnderlineType Type>
void UnderlineKeywordHandler(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  Character(AImporter).SetFontUnderlineType(
      AHasParameter && AValue == 0 ? TdxRichEditUnderlineType::None : Type);
}

// Records which kind of characters the font keywords that follow are meant for. \af looks at this
// value and does nothing while it is Undefined.
template <TdxRtfFontType Type>
void FontTypeKeywordHandler(TImporter& AImporter, int32_t, bool) {
  AImporter.SetFontType(Type);
}

void AddUnderlineKeywords(TdxKeywordTranslatorTable& ATable) {
  using U = TdxRichEditUnderlineType;
  ATable.Add("ul", &UnderlineKeywordHandler<U::Single>);
  ATable.Add("uld", &UnderlineKeywordHandler<U::Dotted>);
  ATable.Add("uldash", &UnderlineKeywordHandler<U::Dashed>);
  ATable.Add("uldashd", &UnderlineKeywordHandler<U::DashDotted>);
  ATable.Add("uldashdd", &UnderlineKeywordHandler<U::DashDotDotted>);
  ATable.Add("uldb", &UnderlineKeywordHandler<U::Double>);
  ATable.Add("ulhwave", &UnderlineKeywordHandler<U::HeavyWave>);
  ATable.Add("ulldash", &UnderlineKeywordHandler<U::LongDashed>);
  ATable.Add("ulth", &UnderlineKeywordHandler<U::ThickSingle>);
  ATable.Add("ulthd", &UnderlineKeywordHandler<U::ThickDotted>);
  ATable.Add("ulthdash", &UnderlineKeywordHandler<U::ThickDashed>);
  ATable.Add("ulthdashd", &UnderlineKeywordHandler<U::ThickDashDotted>);
  ATable.Add("ulthdashdd", &UnderlineKeywordHandler<U::ThickDashDotDotted>);
  ATable.Add("ulthldash", &UnderlineKeywordHandler<U::ThickLongDashed>);
  ATable.Add("ululdbwave", &UnderlineKeywordHandler<U::DoubleWave>);
  ATable.Add("ulwave", &UnderlineKeywordHandler<U::Wave>);
}

// ---- Paragraph --------------------------------------------------------------------

TdxParagraphFrameFormattingBase* Frame(TImporter& AImporter) {
  // A null result tells the frame handlers to ignore the keyword. That happens where paragraph
  // formatting is not allowed and inside a text box, whose paragraphs get no frame of their own.
  if (!ParagraphStylesAllowed(AImporter) || AImporter.PieceTable()->IsTextBox())
    return nullptr;
  // The frame formatting is requested only when a frame keyword is met, and the keywords after it
  // add to the same object. \pard drops it again.
  return &AImporter.Position().EnsureParagraphFrameFormattingInfo();
}

// The frame handlers below share one pattern: ask Frame for the formatting, and skip the keyword
// when it gives null. The value is a template argument, so each keyword gets its own function and
// the parameter in the file plays no part.
template <TdxParagraphFrameHorizontalPositionType Type>
void HorizontalPositionTypeKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter))
    frame->SetHorizontalPositionType(Type);
}

template <TdxParagraphFrameVerticalPositionType Type>
void VerticalPositionTypeKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter))
    frame->SetVerticalPositionType(Type);
}

template <TdxParagraphFrameHorizontalPositionAlignment Alignment>
void HorizontalPositionAlignmentKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter))
    frame->SetHorizontalPositionAlignment(Alignment);
}

template <TdxParagraphFrameVerticalPositionAlignment Alignment>
void VerticalPositionAlignmentKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter))
    frame->SetVerticalPositionAlignment(Alignment);
}

template <TdxParagraphFrameTextWrapType Type>
void TextWrapTypeKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter))
    frame->SetTextWrapType(Type);
}

// \ql, \qc and the rest select a value rather than switch one on or off, so a parameter is ignored
// and the last alignment keyword before the paragraph ends decides.
template <TdxRichEditParagraphAlignment Alignment>
void AlignmentKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (ParagraphStylesAllowed(AImporter))
    Paragraph(AImporter).SetAlignment(Alignment);
}

// The border the border keywords of rows and cells change from now on.
template <TdxBorderInfo& (*Border)(TdxRtfParagraphFormattingInfo&)>
void BorderSelectorKeywordHandler(TImporter& AImporter, int32_t, bool) {
  // Border is a function that picks one side of the info. The selected side is emptied first, so
  // nothing of an earlier description of it survives, and then becomes the target of the style,
  // width and color keywords that follow.
  TdxRtfParagraphFormattingInfo& info = Paragraph(AImporter);
  TdxBorderInfo& border = Border(info);
  const TdxBorderInfo empty;
  border.CopyFrom(&empty);
  // The pointer leads into the info itself, so it is valid only as long as that info exists and
  // stays in place.
  info.FProcessedBorder = &border;
  // Choosing a single side ends a preceding \box, so that the keywords after it describe this side
  // alone.
  info.FBoxBorders = false;
}

// \box: one border round the paragraph, described by the keywords after it.
void BoxBorderKeywordHandler(TImporter& AImporter, int32_t, bool) {
  // All four sides are emptied, so a side set earlier by \brdrt or its siblings does not show
  // through. The description that follows is collected in the top border, and FBoxBorders marks
  // that it is meant for the whole box. The flag stays on until a single side is selected or \pard
  // is read.
  TdxRtfParagraphFormattingInfo& info = Paragraph(AImporter);
  const TdxBorderInfo empty;
  for (const TdxBorderInfo* border :
       {&info.TopBorder(), &info.BottomBorder(), &info.LeftBorder(), &info.RightBorder()})
    const_cast<TdxBorderInfo*>(border)->CopyFrom(&empty);
  info.FProcessedBorder = &const_cast<TdxBorderInfo&>(info.TopBorder());
  info.FBoxBorders = true;
}

// Borders are written in place: the info owns them and the setters copy.
TdxBorderInfo& TopBorder(TdxRtfParagraphFormattingInfo& AInfo) {
  return const_cast<TdxBorderInfo&>(AInfo.TopBorder());
}
TdxBorderInfo& BottomBorder(TdxRtfParagraphFormattingInfo& AInfo) {
  return const_cast<TdxBorderInfo&>(AInfo.BottomBorder());
}
TdxBorderInfo& LeftBorder(TdxRtfParagraphFormattingInfo& AInfo) {
  return const_cast<TdxBorderInfo&>(AInfo.LeftBorder());
}
TdxBorderInfo& RightBorder(TdxRtfParagraphFormattingInfo& AInfo) {
  return const_cast<TdxBorderInfo&>(AInfo.RightBorder());
}

// ---- Tabs ---------------------------------------------------------------------------

template <TdxRichEditTabAlignmentType Alignment>
void TabAlignmentKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (ParagraphStylesAllowed(AImporter))
    Paragraph(AImporter).FTabAlignment = Alignment;
}

template <TdxRichEditTabLeaderType Leader>
void TabLeaderKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (ParagraphStylesAllowed(AImporter))
    Paragraph(AImporter).FTabLeader = Leader;
}

// Left without a leader is what a bare \tx means. Without this reset, the alignment and leader of
// one tab would carry over to the next.
void ResetPendingTab(TdxRtfParagraphFormattingInfo& AInfo) {
  AInfo.FTabAlignment = TdxRichEditTabAlignmentType::Left;
  AInfo.FTabLeader = TdxRichEditTabLeaderType::None;
}

// ---- Symbols --------------------------------------------------------------------------

template <Char Ch>
void CharacterKeywordHandler(TImporter& AImporter, int32_t, bool) {
  AImporter.ParseCharWithoutDecoding(Ch);
}

// The table reader is told about the end before the paragraph is inserted, and it is told even
// when the document allows no paragraphs. In that case a space takes the place of the break, so
// that the words on both sides do not run together.
void ParKeywordHandler(TImporter& AImporter, int32_t, bool) {
  AImporter.TableReader().OnEndParagraph();
  if (Capabilities(AImporter).ParagraphsAllowed())
    AImporter.InsertParagraph();
  else
    AImporter.ParseCharWithoutDecoding(u' ');
}

} // namespace

void TdxDestinationPieceTable::AddCommonCharacterKeywords(TdxKeywordTranslatorTable& ATable) {
  ATable.Add("plain", &PlainKeywordHandler);
  // The file's style number is not the model's style index, so it is translated first. Where
  // character styles are not allowed, the position keeps the style it has.
  ATable.Add("cs", [](TImporter& AImporter, int32_t AValue, bool) {
    if (Capabilities(AImporter).CharacterStyleAllowed())
      AImporter.Position().SetCharacterStyleIndex(AImporter.GetCharacterStyleIndex(AValue));
  });
  AddCharacterPropertiesKeywords(ATable);
}

// The keywords that set one character property each. A table filled from here alone has neither
// \plain nor \cs; AddCommonCharacterKeywords adds those.
void TdxDestinationPieceTable::AddCharacterPropertiesKeywords(TdxKeywordTranslatorTable& ATable) {
  ATable.Add("b", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetFontBold(ZeroTest(AValue, AHasParameter));
  });
  ATable.Add("i", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetFontItalic(ZeroTest(AValue, AHasParameter));
  });
  AddUnderlineKeywords(ATable);
  ATable.Add("ulw", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    const bool on = ZeroTest(AValue, AHasParameter);
    Character(AImporter).SetFontUnderlineType(on ? TdxRichEditUnderlineType::Single
                                                 : TdxRichEditUnderlineType::None);
    Character(AImporter).SetUnderlineWordsOnly(on);
  });
  ATable.Add("ulnone", [](TImporter& AImporter, int32_t, bool) {
    Character(AImporter).SetFontUnderlineType(TdxRichEditUnderlineType::None);
  });
  ATable.Add("ulc", [](TImporter& AImporter, int32_t AValue, bool) {
    Character(AImporter).SetUnderlineColor(Color(AImporter, AValue));
  });
  // Strikeout and capitals use SignTest, unlike bold, italic and hidden text, so a negative
  // parameter switches them off.
  ATable.Add("strike", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetFontStrikeoutType(SignTest(AValue, AHasParameter)
                                                  ? TdxRichEditStrikeoutType::Single
                                                  : TdxRichEditStrikeoutType::None);
  });
  ATable.Add("striked", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetFontStrikeoutType(SignTest(AValue, AHasParameter)
                                                  ? TdxRichEditStrikeoutType::Double
                                                  : TdxRichEditStrikeoutType::None);
  });
  // Subscript and superscript are values of one property. \sub after \super replaces it, and \sub0
  // returns to normal script even if the text was superscript.
  ATable.Add("sub", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetScript(ZeroTest(AValue, AHasParameter)
                                       ? TdxCharacterFormattingScript::Subscript
                                       : TdxCharacterFormattingScript::Normal);
  });
  ATable.Add("super", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetScript(ZeroTest(AValue, AHasParameter)
                                       ? TdxCharacterFormattingScript::Superscript
                                       : TdxCharacterFormattingScript::Normal);
  });
  ATable.Add("nosupersub", [](TImporter& AImporter, int32_t, bool) {
    Character(AImporter).SetScript(TdxCharacterFormattingScript::Normal);
  });
  // Naming a language means the text is to be proofed again, so both keywords clear NoProof. The
  // language number itself is not used.
  const auto noProofOff = [](TImporter& AImporter, int32_t, bool) {
    Character(AImporter).SetNoProof(false);
  };
  ATable.Add("lang", noProofOff);
  ATable.Add("langfe", noProofOff);
  // Empty handlers mark keywords that are recognized and deliberately change nothing. \langnp and
  // \langfenp in particular must not clear NoProof as \lang does.
  ATable.Add("langfenp", [](TImporter&, int32_t, bool) {});
  ATable.Add("langnp", [](TImporter&, int32_t, bool) {});
  ATable.Add("noproof", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetNoProof(ZeroTest(AValue, AHasParameter));
  });
  ATable.Add("caps", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetAllCaps(SignTest(AValue, AHasParameter));
  });
  ATable.Add("v", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Character(AImporter).SetHidden(ZeroTest(AValue, AHasParameter));
  });
  ATable.Add("fs", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // Sizes the model cannot hold are clamped rather than failing the file.
    const int32_t size = AHasParameter && AValue > 0 ? AValue : 24;
    Character(AImporter).SetDoubleFontSize(
        std::clamp(size, 1, TdxCharacterFormattingInfo::MaxDoubleFontSize));
  });
  ATable.Add("f", &SelectFont);
  // The font counts only after \loch, \hich or \dbch has said which characters it is for. Without
  // one of them the keyword is ignored, and the font chosen by \f stays.
  ATable.Add("af", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (AImporter.Position().FontType() != TdxRtfFontType::Undefined)
      SelectFont(AImporter, AValue, AHasParameter);
  });
  ATable.Add("cf", [](TImporter& AImporter, int32_t AValue, bool) {
    Character(AImporter).SetForeColor(Color(AImporter, AValue));
  });
  // Accepted without effect: the background color comes from \highlight and \chcbpat. Those two
  // write the same property, so the later one wins.
  ATable.Add("cb", [](TImporter&, int32_t, bool) {});
  const auto backColor = [](TImporter& AImporter, int32_t AValue, bool) {
    Character(AImporter).SetBackColor(Color(AImporter, AValue));
  };
  ATable.Add("highlight", backColor);
  ATable.Add("chcbpat", backColor);
  ATable.Add("dbch", &FontTypeKeywordHandler<TdxRtfFontType::DoubleByteCharactersFont>);
  ATable.Add("loch", &FontTypeKeywordHandler<TdxRtfFontType::LowAnsiCharactersFont>);
  ATable.Add("hich", &FontTypeKeywordHandler<TdxRtfFontType::HighAnsiCharactersFont>);
}

// Adds the keywords that end, reset or style a paragraph, then the single properties, which
// AddParagraphPropertiesKeywords can also supply on its own.
void TdxDestinationPieceTable::AddCommonParagraphKeywords(TdxKeywordTranslatorTable& ATable) {
  ATable.Add("par", &ParKeywordHandler);
  ATable.Add("pard", &ResetParagraphPropertiesKeywordHandler);
  ATable.Add("s", [](TImporter& AImporter, int32_t AValue, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).FStyleIndex = AImporter.GetParagraphStyleIndex(AValue);
  });
  // Kept as the number from the file, without the translation that \s makes. \pard preserves this
  // one value, because it belongs to the row or cell and not to the paragraph.
  ATable.Add("yts", [](TImporter& AImporter, int32_t AValue, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).FRtfTableStyleIndexForRowOrCell = AValue;
  });
  AddParagraphPropertiesKeywords(ATable);
}

void TdxDestinationPieceTable::AddParagraphPropertiesKeywords(TdxKeywordTranslatorTable& ATable) {
  ATable.Add("brdrt", &BorderSelectorKeywordHandler<&TopBorder>);
  ATable.Add("brdrb", &BorderSelectorKeywordHandler<&BottomBorder>);
  ATable.Add("brdrl", &BorderSelectorKeywordHandler<&LeftBorder>);
  ATable.Add("brdrr", &BorderSelectorKeywordHandler<&RightBorder>);
  ATable.Add("box", &BoxBorderKeywordHandler);
  ATable.Add("posx", [](TImporter& AImporter, int32_t AValue, bool) {
    if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter)) {
      frame->SetHorizontalPosition(AValue);
      frame->SetX(AbsoluteTwips(AImporter, AValue));
    }
  });
  ATable.Add("posy", [](TImporter& AImporter, int32_t AValue, bool) {
    if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter)) {
      frame->SetVerticalPosition(AValue);
      frame->SetY(AbsoluteTwips(AImporter, AValue));
    }
  });
  // A width has no sign in the model, so the magnitude is stored: \absw-2880 and \absw2880 give
  // the same width.
  ATable.Add("absw", [](TImporter& AImporter, int32_t AValue, bool) {
    if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter))
      frame->SetWidth(AbsoluteTwips(AImporter, AValue));
  });
  ATable.Add("absh", [](TImporter& AImporter, int32_t AValue, bool) {
    // The sign of the height chooses the rule and the magnitude is the height: \absh-600 is
    // exactly 600 twips, \absh600 at least 600. With 0 the height becomes 0 and the rule stays as
    // it was.
    if (TdxParagraphFrameFormattingBase* frame = Frame(AImporter)) {
      frame->SetHeight(AbsoluteTwips(AImporter, AValue));
      if (AValue < 0)
        frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Exact);
      else if (AValue > 0)
        frame->SetHorizontalRule(TdxParagraphFrameHorizontalRule::AtLeast);
    }
  });
  using H = TdxParagraphFrameHorizontalPositionType;
  using V = TdxParagraphFrameVerticalPositionType;
  using TFrameWrap = TdxParagraphFrameTextWrapType;
  ATable.Add("phmrg", &HorizontalPositionTypeKeywordHandler<H::Margin>);
  ATable.Add("phpg", &HorizontalPositionTypeKeywordHandler<H::Page>);
  ATable.Add("phcol", &HorizontalPositionTypeKeywordHandler<H::Column>);
  ATable.Add("pvmrg", &VerticalPositionTypeKeywordHandler<V::Margin>);
  ATable.Add("pvpg", &VerticalPositionTypeKeywordHandler<V::Page>);
  ATable.Add("pvpara", &VerticalPositionTypeKeywordHandler<V::Paragraph>);
  using HA = TdxParagraphFrameHorizontalPositionAlignment;
  using VA = TdxParagraphFrameVerticalPositionAlignment;
  ATable.Add("posxl", &HorizontalPositionAlignmentKeywordHandler<HA::Left>);
  ATable.Add("posxc", &HorizontalPositionAlignmentKeywordHandler<HA::Center>);
  ATable.Add("posxr", &HorizontalPositionAlignmentKeywordHandler<HA::Right>);
  ATable.Add("posxi", &HorizontalPositionAlignmentKeywordHandler<HA::Inside>);
  ATable.Add("posxo", &HorizontalPositionAlignmentKeywordHandler<HA::Outside>);
  ATable.Add("posyt", &VerticalPositionAlignmentKeywordHandler<VA::Top>);
  ATable.Add("posyc", &VerticalPositionAlignmentKeywordHandler<VA::Center>);
  ATable.Add("posyb", &VerticalPositionAlignmentKeywordHandler<VA::Bottom>);
  ATable.Add("posyil", &VerticalPositionAlignmentKeywordHandler<VA::Inline>);
  ATable.Add("posyin", &VerticalPositionAlignmentKeywordHandler<VA::Inside>);
  ATable.Add("posyout", &VerticalPositionAlignmentKeywordHandler<VA::Outside>);
  ATable.Add("nowrap", &TextWrapTypeKeywordHandler<TFrameWrap::NotBeside>);
  ATable.Add("overlay", &TextWrapTypeKeywordHandler<TFrameWrap::None>);
  // Leaves the wrap type alone, whether it is still the initial one or was set by an earlier
  // keyword.
  ATable.Add("wrapdefault", [](TImporter&, int32_t, bool) {});
  ATable.Add("wraparound", &TextWrapTypeKeywordHandler<TFrameWrap::Around>);
  ATable.Add("wraptight", &TextWrapTypeKeywordHandler<TFrameWrap::Tight>);
  ATable.Add("wrapthrough", &TextWrapTypeKeywordHandler<TFrameWrap::Through>);
  using A = TdxRichEditParagraphAlignment;
  ATable.Add("ql", &AlignmentKeywordHandler<A::Left>);
  ATable.Add("qc", &AlignmentKeywordHandler<A::Center>);
  ATable.Add("qr", &AlignmentKeywordHandler<A::Right>);
  // \qd and \qj both end up as Justify, so the model does not keep apart which of them the file
  // used.
  ATable.Add("qd", &AlignmentKeywordHandler<A::Justify>);
  ATable.Add("qj", &AlignmentKeywordHandler<A::Justify>);
  // \li and \lin write the same indent. Files often carry both, and the one read last decides. \ri
  // and \rin work in the same way.
  const auto leftIndent = [](TImporter& AImporter, int32_t AValue, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetLeftIndent(Twips(AImporter, AValue));
  };
  ATable.Add("li", leftIndent);
  ATable.Add("lin", leftIndent);
  const auto rightIndent = [](TImporter& AImporter, int32_t AValue, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetRightIndent(Twips(AImporter, AValue));
  };
  ATable.Add("ri", rightIndent);
  ATable.Add("rin", rightIndent);
  // The model splits the signed indent into a type and a magnitude. \fi360 becomes Indented with
  // 360 twips converted, \fi-360 becomes Hanging with the same magnitude. The test is made on the
  // converted value, so an indent too small for the model's unit counts as none.
  ATable.Add("fi", [](TImporter& AImporter, int32_t AValue, bool) {
    TdxRtfParagraphFormattingInfo& info = Paragraph(AImporter);
    const int32_t indent = Twips(AImporter, AValue);
    if (!ParagraphStylesAllowed(AImporter) || indent == 0) {
      info.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
      info.SetFirstLineIndent(0);
    } else if (indent > 0) {
      info.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Indented);
      info.SetFirstLineIndent(indent);
    } else {
      info.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
      info.SetFirstLineIndent(AbsoluteTwips(AImporter, AValue));
    }
  });
  // A negative spacing is stored as 0 rather than ignored, so \sb-100 also replaces a larger value
  // set before it.
  ATable.Add("sb", [](TImporter& AImporter, int32_t AValue, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetSpacingBefore(SpacingTwips(AImporter, AValue));
  });
  ATable.Add("sa", [](TImporter& AImporter, int32_t AValue, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetSpacingAfter(SpacingTwips(AImporter, AValue));
  });
  ATable.Add("sl", [](TImporter& AImporter, int32_t AValue, bool) {
    if (!ParagraphStylesAllowed(AImporter))
      return;
    TdxRtfParagraphFormattingInfo& info = Paragraph(AImporter);
    // The number is stored unconverted, because its meaning depends on \slmult, which has not been
    // read yet. Clearing the multiplier here keeps an earlier \slmult from applying to the new
    // value, and it means \slmult has effect only after its \sl, as in \sl360\slmult1.
    info.FRtfLineSpacingType = AValue;
    info.FRtfLineSpacingMultiplier = 0;
    info.FUseLineSpacingMultiplier = false;
  });
  ATable.Add("slmult", [](TImporter& AImporter, int32_t AValue, bool) {
    if (!ParagraphStylesAllowed(AImporter))
      return;
    TdxRtfParagraphFormattingInfo& info = Paragraph(AImporter);
    // A negative multiplier is stored as 0. The flag records that \slmult was present, which a
    // multiplier of 0 alone could not show.
    info.FRtfLineSpacingMultiplier = std::max(0, AValue);
    info.FUseLineSpacingMultiplier = true;
  });
  // The property is the reverse of the keyword: only an explicit \hyphpar0 suppresses hyphenation,
  // while \hyphpar and \hyphpar1 allow it.
  ATable.Add("hyphpar", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetSuppressHyphenation(AHasParameter && AValue == 0);
  });
  // \noline and \contextualspace are plain flags whose parameter is not looked at. The way back is
  // \pard, which restores the defaults.
  ATable.Add("noline", [](TImporter& AImporter, int32_t, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetSuppressLineNumbers(true);
  });
  ATable.Add("contextualspace", [](TImporter& AImporter, int32_t, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetContextualSpacing(true);
  });
  ATable.Add("pagebb", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetPageBreakBefore(ZeroTest(AValue, AHasParameter));
  });
  ATable.Add("sbauto", [](TImporter& AImporter, int32_t AValue, bool) {
    if (!ParagraphStylesAllowed(AImporter))
      return;
    // Automatic spacing replaces the fixed one, so switching it on also sets the spacing before to
    // 0. \sbauto0 clears the flag and leaves the value of an earlier \sb in place. \saauto does
    // the same for the spacing after.
    Paragraph(AImporter).SetBeforeAutoSpacing(AValue != 0);
    if (AValue != 0)
      Paragraph(AImporter).SetSpacingBefore(0);
  });
  ATable.Add("saauto", [](TImporter& AImporter, int32_t AValue, bool) {
    if (!ParagraphStylesAllowed(AImporter))
      return;
    Paragraph(AImporter).SetAfterAutoSpacing(AValue != 0);
    if (AValue != 0)
      Paragraph(AImporter).SetSpacingAfter(0);
  });
  ATable.Add("keepn", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetKeepWithNext(ZeroTest(AValue, AHasParameter));
  });
  ATable.Add("keep", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetKeepLinesTogether(ZeroTest(AValue, AHasParameter));
  });
  // Switching widow control off has a keyword of its own, \nowidctlpar, so neither of the two
  // reads its parameter.
  ATable.Add("widctlpar", [](TImporter& AImporter, int32_t, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetWidowOrphanControl(true);
  });
  ATable.Add("nowidctlpar", [](TImporter& AImporter, int32_t, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetWidowOrphanControl(false);
  });
  // The file counts levels from 0 and the model from 1, with 0 for body text: \outlinelevel0
  // becomes 1 and \outlinelevel8 becomes 9. A missing parameter or one outside 0 to 8 gives 0.
  ATable.Add("outlinelevel", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetOutlineLevel(AHasParameter && AValue >= 0 && AValue <= 8 ? AValue + 1
                                                                                       : 0);
  });
  ATable.Add("cbpat", [](TImporter& AImporter, int32_t AValue, bool) {
    if (ParagraphStylesAllowed(AImporter))
      Paragraph(AImporter).SetBackColor(Color(AImporter, AValue));
  });
}

void TdxDestinationPieceTable::ResetParagraphPropertiesKeywordHandler(TImporter& AImporter, int32_t,
                                                                      bool) {
  TdxRtfInputPosition& position = AImporter.Position();
  TdxRtfParagraphFormattingInfo& info = position.ParagraphFormattingInfo();
  // Ends a \box that is still open, in both branches below.
  info.FBoxBorders = false;
  if (ParagraphStylesAllowed(AImporter)) {
    // Saved before the info is replaced by a default one and written back afterwards, since \pard
    // resets the paragraph and not the row or cell around it. The write goes through |info|, which
    // relies on the position copying the new values into the same object.
    const int32_t tableStyle = info.FRtfTableStyleIndexForRowOrCell;
    position.SetParagraphFormattingInfo(TdxRtfParagraphFormattingInfo());
    info.FRtfTableStyleIndexForRowOrCell = tableStyle;
  } else {
    // Without paragraph formatting, only the list and the indents are put back. \ls and \ilvl do
    // not ask ParagraphStylesAllowed, so a list can be set even here, and without this reset it
    // would spread to the paragraphs after \pard.
    info.FNumberingListIndex = -1;
    info.SetListLevelIndex(0);
    info.SetFirstLineIndent(0);
    info.SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::None);
    info.SetLeftIndent(0);
  }
  // The frame is reset in both cases, so a paragraph after \pard stands outside a frame until a
  // frame keyword appears again.
  position.SetParagraphFrameFormattingInfo(nullptr);
}

void TdxDestinationPieceTable::AddCommonSymbolsAndObjectsKeywords(
    TdxKeywordTranslatorTable& ATable) {
  ATable.Add("pict", &OpenDestination<TdxPictureDestination>);
  ATable.Add("shp", &OpenDestination<TdxShapeDestination>);
  // A file may hold the same picture twice, in \shppict and again in \nonshppict for older
  // readers. The first group is entered as if the keyword were not there, so its \pict is
  // imported; the second is dropped, or the picture would appear twice.
  ATable.Add("shppict", [](TImporter&, int32_t, bool) {});
  ATable.Add("nonshppict", &OpenSkipDestination);
  ATable.Add("line", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    TdxRtfDocumentImporterOptions* options = AImporter.Options();
    // Importer options may be absent, which counts as no substitution. A line break is then stored
    // as the character U+000B, not as a paragraph end.
    switch (options ? options->LineBreakSubstitute() : TdxLineBreakSubstitute::None) {
    case TdxLineBreakSubstitute::Paragraph:
      // Goes through the handler of \par, so the table reader is notified and the paragraph
      // capability is respected here as well.
      ParKeywordHandler(AImporter, AValue, AHasParameter);
      break;
    case TdxLineBreakSubstitute::Space:
      AImporter.ParseCharWithoutDecoding(u' ');
      break;
    default:
      AImporter.ParseCharWithoutDecoding(u'\u000B');
      break;
    }
  });
  ATable.Add("uc", [](TImporter& AImporter, int32_t AValue, bool) {
    AImporter.Position().RtfFormattingInfo()->SetUnicodeCharacterByteCount(AImporter, AValue);
  });
  ATable.Add("u", &TdxRtfImporter::UnicodeKeywordHandler);
  ATable.Add("tab", [](TImporter& AImporter, int32_t, bool) {
    // Where tabs are not allowed, a space keeps the texts on both sides apart.
    AImporter.ParseCharWithoutDecoding(Capabilities(AImporter).TabSymbolAllowed() ? u'\t' : u' ');
  });
  ATable.Add("emdash", &CharacterKeywordHandler<u'\u2014'>);
  ATable.Add("endash", &CharacterKeywordHandler<u'\u2013'>);
  ATable.Add("lquote", &CharacterKeywordHandler<u'\u2018'>);
  ATable.Add("rquote", &CharacterKeywordHandler<u'\u2019'>);
  ATable.Add("ldblquote", &CharacterKeywordHandler<u'\u201C'>);
  ATable.Add("rdblquote", &CharacterKeywordHandler<u'\u201D'>);
  ATable.Add("bullet", &CharacterKeywordHandler<u'\u2022'>);
  ATable.Add("emspace", &CharacterKeywordHandler<u'\u2003'>);
  ATable.Add("enspace", &CharacterKeywordHandler<u'\u2002'>);
  ATable.Add("qmspace", &CharacterKeywordHandler<u'\u2005'>);
  ATable.Add("field", &TdxDestinationPieceTable::FieldKeywordHandler);
  ATable.Add("mailmerge", &OpenDestination<TdxRtfMailMergeDestination>);
  ATable.Add("bkmkstart", &OpenDestination<TdxBookmarkStartDestination>);
  ATable.Add("bkmkend", &OpenDestination<TdxBookmarkEndDestination>);
  ATable.Add("protstart", &OpenDestination<TdxRangePermissionStartDestination>);
  ATable.Add("protend", &OpenDestination<TdxRangePermissionEndDestination>);
  ATable.Add("docvar", &OpenDestination<TdxDocumentVariableDestination>);
}

void TdxDestinationPieceTable::AddCommonTabKeywords(TdxKeywordTranslatorTable& ATable) {
  using A = TdxRichEditTabAlignmentType;
  using L = TdxRichEditTabLeaderType;
  ATable.Add("tqr", &TabAlignmentKeywordHandler<A::Right>);
  ATable.Add("tqc", &TabAlignmentKeywordHandler<A::Center>);
  ATable.Add("tqdec", &TabAlignmentKeywordHandler<A::Decimal>);
  ATable.Add("tldot", &TabLeaderKeywordHandler<L::Dots>);
  ATable.Add("tlmdot", &TabLeaderKeywordHandler<L::MiddleDots>);
  ATable.Add("tlhyph", &TabLeaderKeywordHandler<L::Hyphens>);
  ATable.Add("tlul", &TabLeaderKeywordHandler<L::Underline>);
  ATable.Add("tlth", &TabLeaderKeywordHandler<L::ThickLine>);
  ATable.Add("tleq", &TabLeaderKeywordHandler<L::EqualSign>);
  ATable.Add("tx", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // A tab is built from the position and whatever alignment and leader are pending. \tx without
    // a number adds no tab, but still uses up the pending values, so they cannot attach themselves
    // to a later tab.
    TdxRtfParagraphFormattingInfo& info = Paragraph(AImporter);
    if (AHasParameter)
      info.FTabs.Add(
          TdxTabInfo(Twips(AImporter, AValue), info.FTabAlignment, info.FTabLeader, false, false));
    ResetPendingTab(info);
  });
  // Bar tabs are not added to the list. The pending alignment and leader are cleared all the same,
  // because they were meant for this tab and not for the next \tx.
  ATable.Add("tb",
             [](TImporter& AImporter, int32_t, bool) { ResetPendingTab(Paragraph(AImporter)); });
}

void TdxDestinationPieceTable::AddCommonNumberingListsKeywords(TdxKeywordTranslatorTable& ATable) {
  ATable.Add("ls", [](TImporter& AImporter, int32_t AValue, bool) {
    auto& lists = AImporter.ListOverrideIndexToNumberingListIndexMap();
    // Looked up with find, not with the index operator, which would insert an entry with index 0
    // for an unknown number and so tie the paragraph to a list. An unknown number leaves the
    // paragraph's list unchanged.
    auto found = lists.find(AValue);
    if (found != lists.end())
      Paragraph(AImporter).FNumberingListIndex = found->second;
  });
  ATable.Add("ilvl", [](TImporter& AImporter, int32_t AValue, bool) {
    Paragraph(AImporter).SetListLevelIndex(AValue);
  });
  // \listtext and \pntext hold the number or bullet already written out as text, for readers
  // without list support. Reading them would put that number into the paragraph beside the one the
  // list produces.
  ATable.Add("listtext", &OpenSkipDestination);
  ATable.Add("pntext", &OpenSkipDestination);
  ATable.Add("pnseclvl", [](TImporter& AImporter, int32_t AValue, bool) {
    // Levels are 1 to 10: a group for any other number is dropped.
    if (AValue >= 1 && AValue <= TdxRtfOldListLevelInfoCollection::MaxLevelNumber)
      AImporter.SetDestination(
          std::make_unique<TdxDestinationOldSectionNumberingLevel>(AImporter, AValue));
    else
      OpenSkipDestination(AImporter, AValue, true);
  });
  ATable.Add("pn", &OpenDestination<TdxDestinationOldParagraphNumbering>);
  ATable.Add("pntxta", &OpenDestination<TdxTextAfterDestination>);
  ATable.Add("pntxtb", &OpenDestination<TdxTextBeforeDestination>);
}

// The set for text outside the main body. It passes false for AInBody, so tables such as
// \listtable or \stylesheet met here are skipped instead of being imported. Table keywords are not
// included; KeywordHT appends them.
void TdxDestinationPieceTable::AddRunningTextKeywords(TdxKeywordTranslatorTable& ATable) {
  AddCommonCharacterKeywords(ATable);
  AddCommonParagraphKeywords(ATable);
  AddCommonSymbolsAndObjectsKeywords(ATable);
  AddCommonTabKeywords(ATable);
  AddCommonNumberingListsKeywords(ATable);
  AddIgnoredGroupKeywords(ATable, false);
}

void TdxDestinationPieceTable::AddIgnoredGroupKeywords(TdxKeywordTranslatorTable& ATable,
                                                       bool AInBody) {
  // These groups hold data, not text. Without an entry, what is inside them could end up as text
  // of the document.
  for (const char* keyword :
       {"generator", "themedata", "colorschememapping", "datastore", "latentstyles", "xmlnstbl",
        "rsidtbl", "mmathPr", "wgrffmtfilter", "pgptbl", "revtbl", "filetbl", "userprops",
        "listpicture", "list", "listlevel", "listoverride", "listname", "lfolevel"})
    ATable.Add(keyword, &OpenSkipDestination);
  // These four are left out for the body because DefaultDestinationKeywordHT registers real
  // destinations for them; a skip entry under the same keyword would conflict with that.
  if (!AInBody)
    for (const char* keyword : {"listtable", "listoverridetable", "stylesheet", "info"})
      ATable.Add(keyword, &OpenSkipDestination);
}

const TdxKeywordTranslatorTable& TdxDestinationPieceTable::KeywordHT() {
  // Built on the first call and shared by all importers after that, which works because the
  // handlers capture nothing and get the importer as an argument. A handler must therefore keep
  // its state in the importer, not in the table.
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    AddRunningTextKeywords(result);
    AppendTableKeywords(result);
    return result;
  }();
  return table;
}

const TdxControlCharTranslatorTable& TdxDestinationPieceTable::ControlCharHT() {
  static const TdxControlCharTranslatorTable table = [] {
    TdxControlCharTranslatorTable result;
    // A backslash before a line end is another way to write a paragraph end. The decoder is
    // flushed first, so that characters it still holds go into the paragraph being closed and not
    // into the next one.
    const auto endParagraph = [](TImporter& AImporter, Char&) {
      AImporter.FlushDecoder();
      AImporter.TableReader().OnEndParagraph();
      AImporter.InsertParagraph();
    };
    result.Add(u'\n', endParagraph);
    result.Add(u'\r', endParagraph);
    // A backslash or brace is syntax in the file, so as text it is written with a backslash in
    // front. These three entries lead such characters back into the text.
    result.Add(u'\\', &TdxRtfImporter::EscapedCharHandler);
    result.Add(u'{', &TdxRtfImporter::EscapedCharHandler);
    result.Add(u'}', &TdxRtfImporter::EscapedCharHandler);
    // The character after the backslash is only a code for the one stored: ~ becomes the no-break
    // space U+00A0, _ the no-break hyphen U+2011 and - the soft hyphen U+00AD.
    result.Add(u'~',
               [](TImporter& AImporter, Char&) { AImporter.ParseCharWithoutDecoding(u'\u00A0'); });
    // Both hyphens stay in the text, where the layout decides how they show.
    result.Add(u'_',
               [](TImporter& AImporter, Char&) { AImporter.ParseCharWithoutDecoding(u'\u2011'); });
    result.Add(u'-',
               [](TImporter& AImporter, Char&) { AImporter.ParseCharWithoutDecoding(u'\u00AD'); });
    return result;
  }();
  return table;
}

// The table of the main document body. Beyond the running text keywords it takes those that
// concern the whole document or a section, such as \deff, \deftab, \page and the style and list
// tables. It calls the shared Add functions one by one instead of AddRunningTextKeywords, which
// would also register the skip entries for those tables.
const TdxKeywordTranslatorTable& TdxDefaultDestination::DefaultDestinationKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("rtf", [](TImporter&, int32_t, bool) {});
    // Only the number is stored, and the font is looked up when \plain or a bare \f needs it. So
    // \deff may stand before the font table.
    result.Add("deff", [](TImporter& AImporter, int32_t AValue, bool) {
      AImporter.DocumentProperties().SetDefaultFontNumber(AValue);
    });
    result.Add("info", &OpenDestination<TdxInfoDestination>);
    result.Add("stylesheet", &OpenDestination<TdxStyleSheetDestination>);
    result.Add("defchp", &OpenDestination<TdxDefaultCharacterPropertiesDestination>);
    result.Add("defpap", &OpenDestination<TdxDefaultParagraphPropertiesDestination>);
    AddCommonCharacterKeywords(result);
    AddCommonParagraphKeywords(result);
    AddCommonSymbolsAndObjectsKeywords(result);
    // Page and column breaks are stored as control characters in the text. They are registered for
    // the body only, not in AddCommonSymbolsAndObjectsKeywords.
    result.Add("page", &CharacterKeywordHandler<u'\u000C'>);
    result.Add("column", &CharacterKeywordHandler<u'\u000E'>);
    AddCommonTabKeywords(result);
    result.Add("deftab", [](TImporter& AImporter, int32_t AValue, bool) {
      // A zero or negative width cannot space tabs, so it is replaced by 720 twips, half an inch.
      // The default is in twips too and goes through the same conversion.
      const int32_t twips = AValue > 0 ? AValue : 720;
      AImporter.DocumentModel()->DocumentSettings()->SetDefaultTabWidth(Twips(AImporter, twips));
    });
    AddDocumentProtectionKeywords(result);
    AddCommonNumberingListsKeywords(result);
    AppendTableKeywords(result);
    AddDocumentPropertiesKeywords(result);
    AddSectionKeywords(result);
    result.Add("listtable", &OpenDestination<TdxListTableDestination>);
    result.Add("listoverridetable", &OpenDestination<TdxListOverrideTableDestination>);
    result.Add("background", &OpenDestination<TdxPageBackgroundDestination>);
    // True keeps \info, \stylesheet, \listtable and \listoverridetable out of the skipped groups,
    // so the destinations registered above stay in charge of them.
    AddIgnoredGroupKeywords(result, true);
    // Comments are not imported: their groups are dropped rather than read
    // as body text.
    for (const char* keyword : {"annotation", "atnid", "atnauthor", "atndate", "atnref",
                                "atnparent", "atrfstart", "atrfend"})
      result.Add(keyword, &OpenSkipDestination);
    return result;
  }();
  return table;
}

} // namespace zendrel
