// Run properties: the rPr of runs, paragraph marks, styles, list levels and
// the document defaults. Only the properties a run sets itself are written;
// its style reference carries the rest.
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/TextRun.h"
#include "engine/tables/TableCellProperties.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Two values count as no colour to write: 0 and 0x00FFFFFF.
bool IsVisibleColor(TdxAlphaColor AColor) {
  return AColor != 0 && AColor != 0x00FFFFFF;
}

// Decides whether a u element is written at all. An underline colour that isn't visible doesn't
// count by itself. ShouldExportRunProperties repeats these conditions on the raw formatting, so
// the two must change together.
bool HasUnderline(const TdxCharacterProperties& AProperties) {
  return AProperties.UseFontUnderlineType() ||
         (AProperties.UseUnderlineColor() && IsVisibleColor(AProperties.UnderlineColor())) ||
         AProperties.UseUnderlineWordsOnly();
}

} // namespace

// Tells whether a run needs an rPr. The list has to cover every property ExportRunPropertiesCore
// can write: one missing here would be lost on runs that set nothing else.
bool TdxWordProcessingMLBaseExporter::ShouldExportRunProperties(TdxTextRunBase* ARun) {
  if (ARun->CharacterStyleIndex() >= 1)
    return true;
  // The run's own formatting, read where it stands: its properties holder
  // would be made for every run asked, each an allocation of its own that a
  // large save then reads back from all over the memory.
  const TdxCharacterFormattingBase& formatting = *ARun->OwnCharacterFormatting();
  using O = TdxRichEditUsedCharacterFormattingOption;
  // Asks whether the run sets the property, not what its value is. A run that turns bold off
  // explicitly still needs an rPr, or its style's bold would come back.
  const auto used = [&](O AOption) { return formatting.Options().GetValue(AOption); };
  return used(O::UseFontName) || used(O::UseDoubleFontSize) || used(O::UseFontBold) ||
         used(O::UseFontItalic) || used(O::UseFontUnderlineType) ||
         (used(O::UseUnderlineColor) &&
          IsVisibleColor(formatting.CharacterInfo()->UnderlineColor())) ||
         used(O::UseUnderlineWordsOnly) || used(O::UseFontStrikeoutType) || used(O::UseAllCaps) ||
         used(O::UseForeColor) || used(O::UseScript) || used(O::UseBackColor) ||
         used(O::UseHidden) || used(O::UseNoProof);
}

void TdxWordProcessingMLBaseExporter::ExportRunProperties(TdxTextRunBase* ARun) {
  if (!ShouldExportRunProperties(ARun))
    return;
  TElement properties(*this, u"rPr");
  // Index 0 gets no reference. Index 3 is written as C3, which resolves only if the style itself
  // is written under that same id.
  if (ARun->CharacterStyleIndex() > 0)
    WriteWpStringValue(u"rStyle", u"C" + IntToStr(ARun->CharacterStyleIndex()));
  // The properties holder is requested only now, for runs that passed the test above.
  ExportRunPropertiesCore(*ARun->CharacterProperties());
}

// Has no test beforehand, so an rPr is written even when no property is set.
void TdxWordProcessingMLBaseExporter::ExportStyleRunProperties(
    const TdxCharacterProperties& AProperties) {
  TElement properties(*this, u"rPr");
  ExportRunPropertiesCore(AProperties);
}

// The elements follow the order the schema prescribes for rPr, with rStyle written before this
// call. A new property must go in at its schema position, not simply at the end.
void TdxWordProcessingMLBaseExporter::ExportRunPropertiesCore(const TdxCharacterProperties& AP) {
  if (AP.UseFontName()) {
    TElement fonts(*this, u"rFonts");
    // Both attributes get the same name, because the model holds a single font for the run.
    const String name = PrepareFontName(AP.FontName());
    WriteWpStringAttr(u"ascii", name);
    WriteWpStringAttr(u"hAnsi", name);
  }
  // The Use flag decides whether the element appears and the value decides on or off. Bold set to
  // false is therefore written as an explicit off that overrides the style.
  if (AP.UseFontBold())
    WriteWpBoolValue(u"b", AP.FontBold());
  if (AP.UseFontItalic())
    WriteWpBoolValue(u"i", AP.FontItalic());
  if (AP.UseAllCaps())
    WriteWpBoolValue(u"caps", AP.AllCaps());
  if (AP.UseFontStrikeoutType()) {
    switch (AP.FontStrikeoutType()) {
    case TdxRichEditStrikeoutType::Double:
      WriteWpBoolValue(u"dstrike", true);
      break;
    case TdxRichEditStrikeoutType::Single:
      WriteWpBoolValue(u"strike", true);
      break;
    // No strikeout, but set by the run itself: an explicit off is written so that a struck style
    // doesn't show through.
    default:
      WriteWpBoolValue(u"strike", false);
    }
  }
  if (AP.UseNoProof())
    WriteWpBoolValue(u"noProof", AP.NoProof());
  if (AP.UseHidden())
    WriteWpBoolValue(u"vanish", AP.Hidden());
  if (AP.UseForeColor())
    WriteWpStringValue(u"color", ConvertColorToString(AP.ForeColor()));
  // Both the model and sz count in half points, so 12 points is 24 and needs no conversion.
  if (AP.UseDoubleFontSize())
    WriteWpIntValue(u"sz", AP.DoubleFontSize());
  if (HasUnderline(AP)) {
    TElement underline(*this, u"u");
    // The value words stands for a single underline beneath words only, so it is used just when
    // the type is Single. Other types keep their own name from the table.
    if (AP.UseUnderlineWordsOnly() && AP.UnderlineWordsOnly() && AP.UseFontUnderlineType() &&
        AP.FontUnderlineType() == TdxRichEditUnderlineType::Single) {
      WriteWpStringAttr(u"val", u"words");
    } else if (AP.UseFontUnderlineType()) {
      TdxWordProcessingMLValue value;
      // A type without an entry in the table is written as Single, so the text stays underlined.
      if (!UnderlineTable().TryGetValue(AP.FontUnderlineType(), value))
        value = UnderlineTable()[TdxRichEditUnderlineType::Single];
      WriteWpStringAttr(u"val", GetWordProcessingMLValue(value));
    }
    if (AP.UseUnderlineColor() && IsVisibleColor(AP.UnderlineColor()))
      WriteWpStringAttr(u"color", ConvertColorToString(AP.UnderlineColor()));
  }
  // Unlike IsVisibleColor, this lets 0 through: a run that clears its background needs the nil
  // shading ExportShading writes for it. The colour goes out as shd because highlight accepts only
  // named colours.
  if (AP.UseBackColor() && AP.BackColor() != 0x00FFFFFF)
    ExportShading(AP.BackColor());
  // Normal is written as baseline, not skipped, so it can override a style's subscript or
  // superscript.
  if (AP.UseScript()) {
    const TdxCharacterFormattingScript script = AP.Script();
    WriteWpStringValue(u"vertAlign",
                       script == TdxCharacterFormattingScript::Subscript     ? u"subscript"
                       : script == TdxCharacterFormattingScript::Superscript ? u"superscript"
                                                                             : u"baseline");
  }
}

void TdxWordProcessingMLBaseExporter::ExportShading(TdxAlphaColor AColor) {
  TElement shading(*this, u"shd");
  // Zero means no background and becomes the Nil pattern with an auto fill. Any other colour is
  // the fill of a Clear pattern, which shows the fill alone.
  if (AColor == 0) {
    WriteWpStringAttr(u"val",
                      GetWordProcessingMLValue(ShadingPatternTable()[TdxShadingPattern::Nil]));
    WriteWpStringAttr(u"fill", u"auto");
  } else {
    WriteWpStringAttr(u"val",
                      GetWordProcessingMLValue(ShadingPatternTable()[TdxShadingPattern::Clear]));
    WriteWpStringAttr(u"fill", ConvertColorToString(AColor));
  }
}

} // namespace zendrel
