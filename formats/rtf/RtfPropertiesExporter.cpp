/*
 * Turns document formatting into RTF control words written one by one through a shared builder.
 * The base class converts model units to twips and writes the pieces both kinds of formatting may
 * need, such as borders, and the derived classes cover character runs and paragraphs. Data flows
 * from a merged properties object to its info record, and from there each value is tested and
 * written as a keyword or left out. Values equal to what RTF assumes anyway are mostly omitted, so
 * the output relies on the reader starting from default formatting. Colours, fonts and paragraph
 * styles go out as numbers obtained from the export helper, so they mean something only together
 * with that helper's tables.
 */
#include "formats/rtf/RtfPropertiesExporter.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfExportHelper.h"

namespace zendrel {

namespace {

// Both of these have zero alpha and mean that no colour is set; callers test for them before
// asking the helper for an index, so neither is looked up as a real colour.
constexpr TdxAlphaColor PropertiesEmptyColor = 0x00000000;
constexpr TdxAlphaColor PropertiesTransparentColor = 0x00FFFFFF;
// Opaque black, the colour a border has when no \brdrcf is written; WriteBorderProperties leaves
// the word out for it.
constexpr TdxAlphaColor DefaultBorderColor = 0xFF000000;

bool IsEmptyOrTransparent(TdxAlphaColor AColor) {
  return AColor == PropertiesEmptyColor || AColor == PropertiesTransparentColor;
}

// Returns null for any style without a word of its own. WriteBorderProperties then checks whether
// the style lies in the numbered art border range, so a style added to the enum needs either a
// case here or a place in that range, or it is written without a style word.
const char16_t* BorderStyleKeyword(TdxBorderLineStyle AStyle) {
  using S = TdxBorderLineStyle;
  switch (AStyle) {
  case S::Nil:
    return u"\\brdrnil";
  case S::None:
    return u"\\brdrnone";
  case S::Single:
    return u"\\brdrs";
  case S::Double:
    return u"\\brdrdb";
  case S::Dotted:
    return u"\\brdrdot";
  case S::Dashed:
    return u"\\brdrdash";
  case S::DotDash:
    return u"\\brdrdashd";
  case S::DotDotDash:
    return u"\\brdrdashdd";
  case S::Triple:
    return u"\\brdrtriple";
  case S::ThinThickSmallGap:
    return u"\\brdrthtnsg";
  case S::ThickThinSmallGap:
    return u"\\brdrtnthsg";
  case S::ThinThickThinSmallGap:
    return u"\\brdrtnthtnsg";
  case S::ThinThickMediumGap:
    return u"\\brdrthtnmg";
  case S::ThickThinMediumGap:
    return u"\\brdrtnthmg";
  case S::ThinThickThinMediumGap:
    return u"\\brdrtnthtnmg";
  case S::ThinThickLargeGap:
    return u"\\brdrthtnlg";
  case S::ThickThinLargeGap:
    return u"\\brdrtnthlg";
  case S::ThinThickThinLargeGap:
    return u"\\brdrtnthtnlg";
  case S::Wave:
    return u"\\brdrwavy";
  case S::DoubleWave:
    return u"\\brdrwavydb";
  case S::DashSmallGap:
    return u"\\brdrdashsm";
  case S::DashDotStroked:
    return u"\\brdrdashdotstr";
  case S::ThreeDEmboss:
    return u"\\brdremboss";
  case S::ThreeDEngrave:
    return u"\\brdrengrave";
  case S::Outset:
    return u"\\brdroutset";
  case S::Inset:
    return u"\\brdrinset";
  default:
    return nullptr;
  }
}

const char16_t* UnderlineKeyword(TdxRichEditUnderlineType AType) {
  using U = TdxRichEditUnderlineType;
  switch (AType) {
  case U::Single:
  case U::DashSmallGap:
    return u"\\ul";
  case U::Dotted:
    return u"\\uld";
  case U::Dashed:
    return u"\\uldash";
  case U::DashDotted:
    return u"\\uldashd";
  case U::DashDotDotted:
    return u"\\uldashdd";
  case U::Double:
    return u"\\uldb";
  case U::HeavyWave:
    return u"\\ulhwave";
  case U::LongDashed:
    return u"\\ulldash";
  case U::ThickSingle:
    return u"\\ulth";
  case U::ThickDotted:
    return u"\\ulthd";
  case U::ThickDashed:
    return u"\\ulthdash";
  case U::ThickDashDotted:
    return u"\\ulthdashd";
  case U::ThickDashDotDotted:
    return u"\\ulthdashdd";
  case U::ThickLongDashed:
    return u"\\ulthldash";
  case U::DoubleWave:
    return u"\\ululdbwave";
  case U::Wave:
    return u"\\ulwave";
  default:
    return nullptr;
  }
}

} // namespace

// ---- TdxRtfPropertiesExporter ---------------------------------------------------

TdxRtfPropertiesExporter::TdxRtfPropertiesExporter(TdxDocumentModel* ADocumentModel,
                                                   TdxRtfExportHelper* AHelper,
                                                   TdxRtfBuilder* ABuilder)
    : FDocumentModel(ADocumentModel), FRtfExportHelper(AHelper), FRtfBuilder(ABuilder) {}

TdxDocumentModelUnitConverter* TdxRtfPropertiesExporter::UnitConverter() const {
  return FDocumentModel->UnitConverter();
}

// Model units depend on the document's converter, while RTF lengths are in twips (1/1440 inch), so
// a length held in model units has to pass through here before it is written.
int32_t TdxRtfPropertiesExporter::ToTwips(int32_t AModelUnits) const {
  return UnitConverter()->ModelUnitsToTwips(AModelUnits);
}

// Writes a type word followed by a value word. The enum's ordinal goes out directly as the RTF
// type number, so the enum's order is part of the file format. Only ModelUnits values are
// converted; values of other types are written as they stand.
void TdxRtfPropertiesExporter::WriteWidthUnit(TdxWidthUnitType AType, int32_t AValue,
                                              StringView ATypeKeyword, StringView AValueKeyword,
                                              bool AForce) {
  // Nil writes neither word, even when AForce is set.
  if (AType == TdxWidthUnitType::Nil)
    return;
  FRtfBuilder->WriteCommand(ATypeKeyword, static_cast<int32_t>(AType));
  const int32_t value = AType == TdxWidthUnitType::ModelUnits ? ToTwips(AValue) : AValue;
  // A zero value is normally implied by its absence; AForce writes it for callers that need the
  // explicit 0. The test looks at the model value, so a tiny length that converts to 0 twips is
  // still written.
  if (AForce || AValue != 0)
    FRtfBuilder->WriteCommand(AValueKeyword, value);
}

void TdxRtfPropertiesExporter::WriteWidthUnitInTwips(TdxWidthUnitType AType, int32_t AValue,
                                                     StringView ATypeKeyword,
                                                     StringView AValueKeyword) {
  // RTF has no Auto or percent form for these lengths; such values (other
  // readers produce them) are left out rather than failing the export.
  if (AType != TdxWidthUnitType::ModelUnits)
    return;
  // 3 is RTF's type number for twips, the only type this method writes. It goes out even when the
  // value is zero, and the value word is then left out.
  FRtfBuilder->WriteCommand(ATypeKeyword, 3);
  if (AValue != 0)
    FRtfBuilder->WriteCommand(AValueKeyword, ToTwips(AValue));
}

// False only for Nil with a zero value; a zero with any other type still counts, because the type
// itself carries meaning.
bool TdxRtfPropertiesExporter::ShouldExportWidthUnit(TdxWidthUnitType AType, int32_t AValue) {
  return AType != TdxWidthUnitType::Nil || AValue != 0;
}

// An RTF toggle is on when it has no parameter and off when the parameter is 0. The off form is
// written explicitly, so it can cancel a setting that is already in force.
void TdxRtfPropertiesExporter::WriteBoolCommand(StringView AKeyword, bool AValue) {
  if (AValue)
    FRtfBuilder->WriteCommand(AKeyword);
  else
    FRtfBuilder->WriteCommand(AKeyword, 0);
}

// Writes the words that describe one border. RTF applies them to whichever border was named last,
// so the caller must write the side keyword first, as WriteParagraphBorder does.
void TdxRtfPropertiesExporter::WriteBorderProperties(const TdxBorderInfo& ABorder) {
  const TdxBorderLineStyle style = ABorder.Style();
  // Art borders have no individual keywords; they share \brdrart with a number derived from the
  // ordinal, for example ordinal 190 gives \brdrart164. Reordering the enum would therefore change
  // which picture border is written.
  const auto ordinal = static_cast<int32_t>(style);
  if (const char16_t* keyword = BorderStyleKeyword(style))
    FRtfBuilder->WriteCommand(keyword);
  else if (ordinal >= static_cast<int32_t>(TdxBorderLineStyle::Apples) && ordinal <= 190)
    FRtfBuilder->WriteCommand(u"\\brdrart", ordinal - 26);
  // A Nil border ends with its style word, since width, spacing and colour have nothing to apply
  // to.
  if (style == TdxBorderLineStyle::Nil)
    return;
  if (ABorder.Width() != 0) {
    const int32_t width = ToTwips(ABorder.Width());
    // \brdrw takes at most 255, so thicker lines are written at half their width with \brdrth,
    // which doubles it. A width of 300 twips becomes \brdrw150\brdrth; 600 would halve to 300 and
    // is capped at 255, so about 510 twips is the thickest line that can be expressed.
    if (width < 256) {
      FRtfBuilder->WriteCommand(u"\\brdrw", width);
    } else {
      FRtfBuilder->WriteCommand(u"\\brdrw", std::min(width / 2, 255));
      FRtfBuilder->WriteCommand(u"\\brdrth");
    }
  }
  if (ABorder.Offset() != 0)
    FRtfBuilder->WriteCommand(u"\\brsp", ToTwips(ABorder.Offset()));
  // Black and unset colours need no word. Any other colour is written as its index from the
  // helper, not as a colour value.
  if (ABorder.Color() != DefaultBorderColor && ABorder.Color() != PropertiesEmptyColor)
    FRtfBuilder->WriteCommand(u"\\brdrcf", FRtfExportHelper->GetColorIndex(ABorder.Color()));
  if (ABorder.Frame())
    FRtfBuilder->WriteCommand(u"\\brdrframe");
  if (ABorder.Shadow())
    FRtfBuilder->WriteCommand(u"\\brdrsh");
}

// ---- TdxRtfCharacterPropertiesExporter ------------------------------------------

TdxRtfCharacterPropertiesExporter::TdxRtfCharacterPropertiesExporter(
    TdxDocumentModel* ADocumentModel, TdxRtfExportHelper* AHelper, TdxRtfBuilder* ABuilder,
    TdxRtfDocumentExporterOptions* AOptions)
    : TdxRtfPropertiesExporter(ADocumentModel, AHelper, ABuilder), FOptions(AOptions) {}

// Writes everything about a run except its colours, which the two public callers handle
// differently. On/off properties are written only when on, so nothing here switches off a property
// that an enclosing group has turned on. The two check flags restrict the font name and size to
// properties that the options mark as set; with a flag false, the value is judged on its own.
void TdxRtfCharacterPropertiesExporter::ExportCharacterPropertiesCore(
    const TdxMergedCharacterProperties& AProperties, bool ACheckUseFontSize,
    bool ACheckUseFontName) {
  using O = TdxRichEditUsedCharacterFormattingOption;
  const TdxCharacterFormattingInfo& info = *AProperties.Info();
  TdxRtfBuilder* builder = RtfBuilder();
  if (info.NoProof())
    builder->WriteCommand(u"\\noproof");
  if (info.AllCaps())
    builder->WriteCommand(u"\\caps");
  if (info.Hidden())
    builder->WriteCommand(u"\\v");
  if (info.FontBold())
    builder->WriteCommand(u"\\b");
  if (info.FontItalic())
    builder->WriteCommand(u"\\i");
  if (info.FontStrikeoutType() == TdxRichEditStrikeoutType::Single)
    builder->WriteCommand(u"\\strike");
  else if (info.FontStrikeoutType() == TdxRichEditStrikeoutType::Double)
    builder->WriteCommand(u"\\striked1");
  if (info.Script() == TdxCharacterFormattingScript::Subscript)
    builder->WriteCommand(u"\\sub");
  else if (info.Script() == TdxCharacterFormattingScript::Superscript)
    builder->WriteCommand(u"\\super");
  if (info.UnderlineWordsOnly() && info.FontUnderlineType() == TdxRichEditUnderlineType::Single)
    builder->WriteCommand(u"\\ulw");
  else if (const char16_t* keyword = UnderlineKeyword(info.FontUnderlineType()))
    builder->WriteCommand(keyword);
  if (!ACheckUseFontName || AProperties.Options().GetValue(O::UseFontName)) {
    const int32_t font = RtfExportHelper()->GetFontNameIndex(info.FontName());
    // The default font applies without \f, so its index is not repeated on every run.
    if (font != RtfExportHelper()->GetDefaultFontIndex()) {
      builder->WriteCommand(u"\\f", font);
    }
  }
  // The size is kept in half points, the unit \fs takes: 11 pt is held as 22 and written as \fs22.
  // RTF assumes 24, that is 12 pt, when the word is absent, so that size is omitted.
  if ((!ACheckUseFontSize || AProperties.Options().GetValue(O::UseDoubleFontSize)) &&
      info.DoubleFontSize() != 24)
    builder->WriteCommand(u"\\fs", info.DoubleFontSize());
}

// Writes a whole run: the shared properties first, then the text colour, then background and
// underline colour. With ACheckDefaultColor set, the automatic colour writes nothing; without it,
// an explicit \cf0 is written, which resets a colour inherited from the surrounding text.
void TdxRtfCharacterPropertiesExporter::ExportCharacterProperties(
    const TdxMergedCharacterProperties& AProperties, bool ACheckDefaultColor,
    bool ACheckUseFontSize, bool ACheckUseFontName) {
  ExportCharacterPropertiesCore(AProperties, ACheckUseFontSize, ACheckUseFontName);
  const TdxCharacterFormattingInfo& info = *AProperties.Info();
  TdxRtfExportHelper* helper = RtfExportHelper();
  TdxAlphaColor foreColor = info.ForeColor();
  // Transparent text is treated as unset, so both cases lead to index 0, RTF's automatic colour,
  // without going through blending.
  if (foreColor == PropertiesTransparentColor)
    foreColor = PropertiesEmptyColor;
  const int32_t foreIndex =
      foreColor == PropertiesEmptyColor ? 0 : helper->GetColorIndex(helper->BlendColor(foreColor));
  if (!ACheckDefaultColor || foreIndex != 0)
    RtfBuilder()->WriteCommand(u"\\cf", foreIndex);
  WriteBackAndUnderlineColors(info);
}

void TdxRtfCharacterPropertiesExporter::WriteBackAndUnderlineColors(
    const TdxCharacterFormattingInfo& AInfo) {
  TdxRtfExportHelper* helper = RtfExportHelper();
  TdxRtfBuilder* builder = RtfBuilder();
  if (!IsEmptyOrTransparent(AInfo.BackColor())) {
    const int32_t index = helper->GetColorIndex(helper->BlendColor(AInfo.BackColor()));
    // The options choose how a background reaches the reader: as \highlight, as character shading
    // with \chcbpat, or as both. Any mode not named here falls back to \chcbpat. All forms use the
    // same blended colour index.
    switch (FOptions->Compatibility()->BackColorExportMode()) {
    case TdxRtfRunBackColorExportMode::Highlight:
      builder->WriteCommand(u"\\highlight", index);
      break;
    case TdxRtfRunBackColorExportMode::Both:
      builder->WriteCommand(u"\\highlight", index);
      builder->WriteCommand(u"\\chcbpat", index);
      break;
    default:
      builder->WriteCommand(u"\\chcbpat", index);
    }
  }
  if (!IsEmptyOrTransparent(AInfo.UnderlineColor()))
    builder->WriteCommand(u"\\ulc",
                          helper->GetColorIndex(helper->BlendColor(AInfo.UnderlineColor())));
}

// Formats the paragraph mark. Font name and size are judged without consulting the use options,
// and an unset text colour writes no \cf at all, where a run may write \cf0.
void TdxRtfCharacterPropertiesExporter::ExportParagraphMarkCharacterProperties(
    const TdxMergedCharacterProperties& AProperties) {
  ExportCharacterPropertiesCore(AProperties, false, false);
  const TdxAlphaColor foreColor = AProperties.Info()->ForeColor();
  if (foreColor != PropertiesEmptyColor)
    RtfBuilder()->WriteCommand(
        u"\\cf", RtfExportHelper()->GetColorIndex(RtfExportHelper()->BlendColor(foreColor)));
  // The mark keeps its highlight and underline colour as a run does: without
  // them a highlighted paragraph's mark came back plain.
  WriteBackAndUnderlineColors(*AProperties.Info());
}

// ---- TdxRtfParagraphPropertiesExporter ------------------------------------------

void TdxRtfParagraphPropertiesExporter::WriteParagraphBorder(const TdxBorderInfo& ABorder,
                                                             StringView AKeyword) {
  // The side keyword has to come first, because the border words that follow apply to the side it
  // names.
  RtfBuilder()->WriteCommand(AKeyword);
  WriteBorderProperties(ABorder);
}

void TdxRtfParagraphPropertiesExporter::WriteBorders(const TdxParagraphFormattingInfo& AInfo) {
  const struct {
    const TdxBorderInfo& Border;
    const char16_t* Keyword;
  } sides[] = {{AInfo.TopBorder(), u"\\brdrt"},
               {AInfo.LeftBorder(), u"\\brdrl"},
               {AInfo.BottomBorder(), u"\\brdrb"},
               {AInfo.RightBorder(), u"\\brdrr"}};
  // Sides with style None are skipped entirely. Nil is a different value and is not skipped: it
  // writes the side keyword followed by \brdrnil.
  for (const auto& side : sides)
    if (side.Border.Style() != TdxBorderLineStyle::None)
      WriteParagraphBorder(side.Border, side.Keyword);
}

void TdxRtfParagraphPropertiesExporter::WriteParagraphAlignment(
    TdxRichEditParagraphAlignment AAlignment) {
  using A = TdxRichEditParagraphAlignment;
  switch (AAlignment) {
  case A::Left:
    RtfBuilder()->WriteCommand(u"\\ql");
    break;
  case A::Right:
    RtfBuilder()->WriteCommand(u"\\qr");
    break;
  case A::Center:
    RtfBuilder()->WriteCommand(u"\\qc");
    break;
  case A::Justify:
    RtfBuilder()->WriteCommand(u"\\qj");
    break;
  }
}

// Each test is made on the converted value, so an indent that comes to 0 twips writes nothing.
void TdxRtfParagraphPropertiesExporter::WriteParagraphIndents(
    const TdxParagraphFormattingInfo& AInfo) {
  // \fi is relative to the left indent, and a hanging indent is a negative one. A left indent of
  // 720 twips with a hanging indent of 360 gives \fi-360\li720\lin720, so the first line starts at
  // 360 twips.
  int32_t firstLine = 0;
  if (AInfo.FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Indented)
    firstLine = ToTwips(AInfo.FirstLineIndent());
  else if (AInfo.FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging)
    firstLine = -ToTwips(AInfo.FirstLineIndent());
  if (firstLine != 0)
    RtfBuilder()->WriteCommand(u"\\fi", firstLine);
  // \li and \lin carry the same value, so a reader that understands only one of them still gets
  // the indent; the right side is handled the same way below.
  if (const int32_t left = ToTwips(AInfo.LeftIndent()); left != 0) {
    RtfBuilder()->WriteCommand(u"\\li", left);
    RtfBuilder()->WriteCommand(u"\\lin", left);
  }
  if (const int32_t right = ToTwips(AInfo.RightIndent()); right != 0) {
    RtfBuilder()->WriteCommand(u"\\ri", right);
    RtfBuilder()->WriteCommand(u"\\rin", right);
  }
}

// Two scales share \sl. With \slmult1 it counts 240ths of a line, so 360 is one and a half lines
// and a factor of 1.15 becomes 276. With \slmult0 it is a height in twips, where a negative number
// means exactly and a positive one at least: an exact 400 twips is written as \sl-400.
void TdxRtfParagraphPropertiesExporter::WriteParagraphLineSpacing(
    TdxRichEditParagraphLineSpacing AType, float AValue) {
  using L = TdxRichEditParagraphLineSpacing;
  TdxRtfBuilder* builder = RtfBuilder();
  switch (AType) {
  case L::Single:
    // A file's "\sl240\slmult1" reads as single spacing with the factor 1;
    // writing nothing would read back without it.
    if (AValue != 0) {
      builder->WriteCommand(u"\\sl", 240);
      builder->WriteCommand(u"\\slmult", 1);
    }
    break;
  case L::Sesquialteral:
    builder->WriteCommand(u"\\sl", 360);
    builder->WriteCommand(u"\\slmult", 1);
    break;
  case L::Double:
    builder->WriteCommand(u"\\sl", 480);
    builder->WriteCommand(u"\\slmult", 1);
    break;
  case L::Multiple:
    // To the nearest twip: 1.15 is 275.99... in single precision.
    builder->WriteCommand(u"\\sl",
                          static_cast<int32_t>(std::lround(static_cast<double>(AValue) * 240.0)));
    builder->WriteCommand(u"\\slmult", 1);
    break;
  case L::Exactly:
    // Saturated: a spacing read from the largest twips a file may state is
    // just past an int once it is a float.
    builder->WriteCommand(u"\\sl", -ToTwips(TruncToInt32(AValue)));
    builder->WriteCommand(u"\\slmult", 0);
    break;
  case L::AtLeast:
    builder->WriteCommand(u"\\sl", ToTwips(TruncToInt32(AValue)));
    builder->WriteCommand(u"\\slmult", 0);
    break;
  default:
    break;
  }
}

// Each tab stop is written as alignment, leader and position, in that order. \tx completes the
// stop, so an alignment or leader written after it would attach to the next one. A left tab
// without a leader needs only its \tx.
void TdxRtfParagraphPropertiesExporter::WriteTabs(const TdxTabFormattingInfo& ATabs) {
  TdxRtfBuilder* builder = RtfBuilder();
  for (int32_t i = 0; i < ATabs.Count(); ++i) {
    const TdxTabInfo tab = ATabs.GetItem(i);
    switch (tab.Alignment()) {
    case TdxRichEditTabAlignmentType::Center:
      builder->WriteCommand(u"\\tqc");
      break;
    case TdxRichEditTabAlignmentType::Right:
      builder->WriteCommand(u"\\tqr");
      break;
    case TdxRichEditTabAlignmentType::Decimal:
      builder->WriteCommand(u"\\tqdec");
      break;
    default:
      break;
    }
    // Indexed by the leader's ordinal, so the entries must stay in the enum's order. Entry 0 is
    // null and writes nothing, and the bounds check below does the same for values past the end.
    static constexpr const char16_t* Leaders[] = {nullptr,   u"\\tldot", u"\\tlmdot", u"\\tlhyph",
                                                  u"\\tlul", u"\\tlth",  u"\\tleq"};
    const auto leader = static_cast<size_t>(tab.Leader());
    if (leader < std::size(Leaders) && Leaders[leader])
      builder->WriteCommand(Leaders[leader]);
    builder->WriteCommand(u"\\tx", ToTwips(tab.Position()));
  }
}

// Hyphenation is on unless stated otherwise, so suppressing it is written as the off form,
// \hyphpar0.
void TdxRtfParagraphPropertiesExporter::WriteParagraphSuppressHyphenation(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\hyphpar", 0);
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphSuppressLineNumbers(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\noline");
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphContextualSpacing(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\contextualspace");
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphPageBreakBefore(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\pagebb", 1);
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphBeforeAutoSpacing(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\sbauto", 1);
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphAfterAutoSpacing(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\saauto", 1);
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphKeepWithNext(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\keepn", 1);
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphKeepLinesTogether(bool AValue) {
  if (AValue)
    RtfBuilder()->WriteCommand(u"\\keep", 1);
}
// The test is inverted compared with its neighbours: control that is on writes nothing, and only
// switching it off is recorded.
void TdxRtfParagraphPropertiesExporter::WriteParagraphWidowOrphanControl(bool AValue) {
  if (!AValue)
    RtfBuilder()->WriteCommand(u"\\nowidctlpar");
}
// Levels 1 to 9 map to RTF's 0 to 8, so level 1 is written as \outlinelevel0. Any other value,
// including 0, writes nothing; writing it would place the paragraph in the outline or give a
// number out of range.
void TdxRtfParagraphPropertiesExporter::WriteParagraphOutlineLevel(int32_t AValue) {
  if (AValue >= 1 && AValue <= 9)
    RtfBuilder()->WriteCommand(u"\\outlinelevel", AValue - 1);
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphShading(TdxAlphaColor AValue) {
  if (!IsEmptyOrTransparent(AValue))
    RtfBuilder()->WriteCommand(u"\\cbpat", RtfExportHelper()->GetColorIndex(AValue));
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphSpacingBefore(int32_t AValue) {
  if (AValue != 0)
    RtfBuilder()->WriteCommand(u"\\sb", ToTwips(AValue));
}
void TdxRtfParagraphPropertiesExporter::WriteParagraphSpacingAfter(int32_t AValue) {
  if (AValue != 0)
    RtfBuilder()->WriteCommand(u"\\sa", ToTwips(AValue));
}

void TdxRtfParagraphPropertiesExporter::WriteIndentsToSpacing(
    const TdxParagraphFormattingInfo& AInfo) {
  WriteParagraphIndents(AInfo);
  WriteParagraphSuppressHyphenation(AInfo.SuppressHyphenation());
  WriteParagraphSuppressLineNumbers(AInfo.SuppressLineNumbers());
  WriteParagraphContextualSpacing(AInfo.ContextualSpacing());
  WriteParagraphPageBreakBefore(AInfo.PageBreakBefore());
  WriteParagraphBeforeAutoSpacing(AInfo.BeforeAutoSpacing());
  WriteParagraphAfterAutoSpacing(AInfo.AfterAutoSpacing());
  WriteParagraphKeepWithNext(AInfo.KeepWithNext());
  WriteParagraphKeepLinesTogether(AInfo.KeepLinesTogether());
  WriteParagraphWidowOrphanControl(AInfo.WidowOrphanControl());
  WriteParagraphOutlineLevel(AInfo.OutlineLevel());
  WriteParagraphShading(AInfo.BackColor());
  WriteParagraphLineSpacing(AInfo.LineSpacingType(), AInfo.LineSpacing());
  WriteParagraphSpacingBefore(AInfo.SpacingBefore());
  WriteParagraphSpacingAfter(AInfo.SpacingAfter());
}

// Writes list membership and style first, then borders, frame, alignment, table depth, the shared
// paragraph settings and finally the tabs. Formatting comes from the merged properties, while
// list, style, frame and tabs are read from the paragraph itself.
void TdxRtfParagraphPropertiesExporter::ExportParagraphProperties(TdxParagraph* AParagraph,
                                                                  int32_t ANestingLevel) {
  TdxRtfBuilder* builder = RtfBuilder();
  if (AParagraph->IsInList() && AParagraph->ShouldExportNumbering()) {
    builder->WriteCommand(u"\\ilvl", AParagraph->GetListLevelIndex());
    builder->WriteCommand(u"\\ls", AParagraph->GetNumberingList()->Id());
  } else if (AParagraph->GetOwnNumberingListIndex() == -2 && AParagraph->ShouldExportNumbering()) {
    // Numbering taken off a paragraph whose style has a list: other readers
    // give a styled paragraph without "\ls" its style's list, so "\ls0"
    // says that it has none.
    builder->WriteCommand(u"\\ls", 0);
  }
  // Style index 0 is left unwritten, since RTF takes a paragraph without \s to have style 0.
  if (RtfExportHelper()->SupportStyle() && AParagraph->ParagraphStyleIndex() != 0) {
    auto& styles = RtfExportHelper()->ParagraphStylesCollectionIndex();
    // Looking the name up with find avoids adding an entry for a style the map does not hold; such
    // a paragraph simply gets no \s, and its formatting below is still written.
    const auto found = styles.find(AParagraph->ParagraphStyle()->StyleName());
    if (found != styles.end())
      builder->WriteCommand(u"\\s", found->second);
  }
  // This pointer owns the properties that info refers to, so it must stay alive until the last use
  // of info at the end of the method.
  const std::unique_ptr<TdxMergedParagraphProperties> merged =
      AParagraph->GetMergedParagraphProperties();
  const TdxParagraphFormattingInfo& info = *merged->Info();
  WriteBorders(info);
  if (AParagraph->HasFrameProperties())
    WriteFrameProperties(*AParagraph->FrameProperties());
  WriteParagraphAlignment(info.Alignment());
  if (DocumentModel()->DocumentCapabilities()->TablesAllowed()) {
    // \intbl alone already means nesting level 1, so \itap is added only for deeper levels: level
    // 2 gives \intbl\itap2.
    if (ANestingLevel > 0)
      builder->WriteCommand(u"\\intbl");
    if (ANestingLevel > 1)
      builder->WriteCommand(u"\\itap", ANestingLevel);
  }
  WriteIndentsToSpacing(info);
  WriteTabs(*AParagraph->GetTabs());
}

// Each value is written only when its Use flag is set, so a frame states just what was given to
// it. The order runs from the reference the position is measured from, through position and
// alignment, to size and text wrapping.
void TdxRtfParagraphPropertiesExporter::WriteFrameProperties(const TdxFrameProperties& AFrame) {
  TdxRtfBuilder* builder = RtfBuilder();
  if (AFrame.UseVerticalPositionType()) {
    using V = TdxParagraphFrameVerticalPositionType;
    switch (AFrame.VerticalPositionType()) {
    case V::Page:
      builder->WriteCommand(u"\\pvpg");
      break;
    case V::Paragraph:
      builder->WriteCommand(u"\\pvpara");
      break;
    case V::Margin:
      builder->WriteCommand(u"\\pvmrg");
      break;
    }
  }
  if (AFrame.UseHorizontalPositionType()) {
    using H = TdxParagraphFrameHorizontalPositionType;
    switch (AFrame.HorizontalPositionType()) {
    case H::Page:
      builder->WriteCommand(u"\\phpg");
      break;
    case H::Column:
      builder->WriteCommand(u"\\phcol");
      break;
    case H::Margin:
      builder->WriteCommand(u"\\phmrg");
      break;
    }
  }
  // A frame placed only by X and Y (read from other formats, set by the
  // frame commands) is written at them, or it would read back at the
  // page's top left.
  if (AFrame.UseHorizontalPosition())
    builder->WriteCommand(u"\\posx", AFrame.HorizontalPosition());
  else if (AFrame.UseX())
    builder->WriteCommand(u"\\posx", ToTwips(AFrame.X()));
  // As for the horizontal position, an explicit vertical position wins over Y. It is written
  // unchanged, while Y is in model units and is converted first.
  if (AFrame.UseVerticalPosition())
    builder->WriteCommand(u"\\posy", AFrame.VerticalPosition());
  else if (AFrame.UseY())
    builder->WriteCommand(u"\\posy", ToTwips(AFrame.Y()));
  // A frame aligned (centred, at the right...) rather than placed keeps its
  // alignment; the default None writes nothing.
  static constexpr const char16_t* HorizontalAlignments[] = {nullptr,    u"\\posxl", u"\\posxc",
                                                             u"\\posxr", u"\\posxi", u"\\posxo"};
  // Both alignment tables are indexed by enum ordinal and must keep the enum's order. The range
  // checks below ensure that an unexpected value writes nothing and does not read past the array.
  static constexpr const char16_t* VerticalAlignments[] = {
      nullptr, u"\\posyt", u"\\posyc", u"\\posyb", u"\\posyil", u"\\posyin", u"\\posyout"};
  const auto horizontal = static_cast<size_t>(AFrame.HorizontalPositionAlignment());
  if (AFrame.UseHorizontalPositionAlignment() && horizontal < std::size(HorizontalAlignments) &&
      HorizontalAlignments[horizontal])
    builder->WriteCommand(HorizontalAlignments[horizontal]);
  const auto vertical = static_cast<size_t>(AFrame.VerticalPositionAlignment());
  if (AFrame.UseVerticalPositionAlignment() && vertical < std::size(VerticalAlignments) &&
      VerticalAlignments[vertical])
    builder->WriteCommand(VerticalAlignments[vertical]);
  // The sign of \absh carries the height rule: a negative number fixes the height exactly, while a
  // positive one is a minimum the frame may grow beyond.
  if (AFrame.UseHeight())
    builder->WriteCommand(u"\\absh",
                          AFrame.HorizontalRule() == TdxParagraphFrameHorizontalRule::Exact
                              ? -AFrame.Height()
                              : AFrame.Height());
  if (AFrame.UseWidth())
    builder->WriteCommand(u"\\absw", AFrame.Width());
  if (AFrame.UseTextWrapType())
    WriteFrameTextWrapType(AFrame.TextWrapType());
}

// The ordinal selects the keyword, so the table must follow the enum's order. Ordinal 0 and values
// past the table write nothing, leaving the reader's default wrapping.
void TdxRtfParagraphPropertiesExporter::WriteFrameTextWrapType(
    TdxParagraphFrameTextWrapType AType) {
  static constexpr const char16_t* Keywords[] = {nullptr,     u"\\wraparound",  u"\\overlay",
                                                 u"\\nowrap", u"\\wrapthrough", u"\\wraptight"};
  const auto index = static_cast<size_t>(AType);
  if (index < std::size(Keywords) && Keywords[index])
    RtfBuilder()->WriteCommand(Keywords[index]);
}

// With ACheckDefaultAlignment set, left alignment is omitted because RTF assumes it; body
// paragraphs, by contrast, write \ql explicitly.
void TdxRtfParagraphPropertiesExporter::ExportParagraphPropertiesCore(
    const TdxMergedParagraphProperties& AProperties, bool ACheckDefaultAlignment) {
  const TdxParagraphFormattingInfo& info = *AProperties.Info();
  WriteBorders(info);
  if (!ACheckDefaultAlignment || info.Alignment() != TdxRichEditParagraphAlignment::Left)
    WriteParagraphAlignment(info.Alignment());
  WriteIndentsToSpacing(info);
}

} // namespace zendrel
