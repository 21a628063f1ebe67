// w:rPr: the character formatting of a run (or of a paragraph mark) read
// into the input position's formatting, one leaf per property element.
#include <algorithm>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/CapabilitiesOptions.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"

namespace zendrel {

namespace {

// The cast is unchecked: the classes here can only work with an importer that is a
// TdxWordProcessingMLBaseImporter, whatever base reference they are handed.
TdxWordProcessingMLBaseImporter&
RunPropertiesImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter);
}

// Handles the rPr element itself. It writes no property of its own: it picks the table of
// permitted children and keeps the target formatting, which each formatting leaf fetches from it
// when created.
class TdxRunPropertiesBaseDestination : public TdxElementDestination {
public:
  TdxRunPropertiesBaseDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  TdxCharacterFormattingBase* ACharacterProperties,
                                  bool AParagraphMark)
      : TdxElementDestination(AImporter), FCharacterProperties(ACharacterProperties),
        FParagraphMark(AParagraphMark) {
    // The run's style goes back to index 0 before any child is read, so a run whose rPr has no
    // rStyle doesn't keep the style of the run before it. A paragraph mark must not do this,
    // because its style is stored apart from the run's.
    if (!AParagraphMark)
      AImporter.Position().SetCharacterStyleIndex(0);
  }
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return FParagraphMark ? ParagraphMarkTable() : RunTable();
  }
  // Opens an update that ProcessElementClose ends, so the setters called by the leaves in between
  // fall inside a single BeginUpdate and EndUpdate pair. The two calls must stay balanced.
  void ProcessElementOpen(TdxXmlReader&) override { FCharacterProperties->BeginUpdate(); }
  void ProcessElementClose(TdxXmlReader&) override { FCharacterProperties->EndUpdate(); }
  TdxCharacterFormattingBase* CharacterProperties() const { return FCharacterProperties; }

  static const TdxElementHandlerTable& BaseTable();
  static const TdxElementHandlerTable& RunTable();
  static const TdxElementHandlerTable& ParagraphMarkTable();

private:
  // Supplied by the creator and not freed here. It has to outlive this destination, since the
  // closing element still calls EndUpdate on it.
  TdxCharacterFormattingBase* FCharacterProperties;
  bool FParagraphMark;
};

// A leaf writes into the formatting of the w:rPr it stands in.
class TdxCharacterFormattingLeafElementDestination : public TdxLeafElementDestination {
public:
  // The target is taken from the destination on top of the importer's stack, so a leaf must be
  // constructed while its rPr is still on top, before the leaf itself is pushed. The cast is
  // unchecked: registering such a leaf in the table of another element would read a wrong object.
  explicit TdxCharacterFormattingLeafElementDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxLeafElementDestination(AImporter),
        FCharacterProperties(
            static_cast<TdxRunPropertiesBaseDestination*>(AImporter.PeekDestination())
                ->CharacterProperties()) {}

protected:
  TdxWordProcessingMLBaseImporter& WordImporter() const {
    return RunPropertiesImporter(Importer());
  }
  // Reads val as an on/off value in the way the importer defines it, so the on/off properties and
  // both strikeouts treat the attribute alike.
  bool OnOff(TdxXmlReader& AReader) const {
    return WordImporter().GetWpSTOnOffValue(AReader, u"val");
  }
  TdxCharacterFormattingBase* FCharacterProperties;
};

// Generates a leaf for a property that is a plain boolean. The setter is called for off as well as
// on: b with val 0 stores an explicit false, which differs from having no b at all, where the
// property is never touched.
#define ZENDREL_DOCX_ON_OFF_LEAF(CLASS, SETTER)                                                    \
  class CLASS : public TdxCharacterFormattingLeafElementDestination {                              \
  public:                                                                                          \
    using TdxCharacterFormattingLeafElementDestination::                                           \
        TdxCharacterFormattingLeafElementDestination;                                              \
    void ProcessElementOpen(TdxXmlReader& AReader) override {                                      \
      FCharacterProperties->SETTER(OnOff(AReader));                                                \
    }                                                                                              \
  };
ZENDREL_DOCX_ON_OFF_LEAF(TdxBoldDestination, SetFontBold)
ZENDREL_DOCX_ON_OFF_LEAF(TdxItalicDestination, SetFontItalic)
ZENDREL_DOCX_ON_OFF_LEAF(TdxAllCapsDestination, SetAllCaps)
ZENDREL_DOCX_ON_OFF_LEAF(TdxHiddenTextDestination, SetHidden)
ZENDREL_DOCX_ON_OFF_LEAF(TdxNoProofDestination, SetNoProof)
#undef ZENDREL_DOCX_ON_OFF_LEAF

class TdxStrikeThroughDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  // One class serves strike and dstrike, as both end up in the same strikeout field. AType is the
  // kind to store when the element is on.
  TdxStrikeThroughDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                              TdxRichEditStrikeoutType AType)
      : TdxCharacterFormattingLeafElementDestination(AImporter), FType(AType) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // An off value stores None explicitly instead of leaving the field alone.
    FCharacterProperties->SetFontStrikeoutType(OnOff(AReader) ? FType
                                                              : TdxRichEditStrikeoutType::None);
  }

private:
  TdxRichEditStrikeoutType FType;
};

class TdxUnderlineDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  using TdxCharacterFormattingLeafElementDestination::TdxCharacterFormattingLeafElementDestination;
  // Sets the underline type from val, then the line colour from color. The two are independent, so
  // a colour is stored even where val is empty.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = WordImporter();
    const String value = importer.ReadAttribute(AReader, u"val");
    if (value.empty()) {
      // An empty val is stored as no underline, not as the Single that unknown names fall back to.
      FCharacterProperties->SetFontUnderlineType(TdxRichEditUnderlineType::None);
    } else if (value == u"words") {
      // The model has no type for words: it is a Single underline plus a flag, and the writer
      // joins the two into words again.
      FCharacterProperties->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
      FCharacterProperties->SetUnderlineWordsOnly(true);
    } else {
      // A name the table doesn't know still underlines the text, as Single.
      FCharacterProperties->SetFontUnderlineType(
          UnderlineTable().GetKeyByStringDef(value, TdxRichEditUnderlineType::Single));
    }
    const TdxAlphaColor color = importer.GetWpSTColorValue(AReader, u"color");
    // Zero means there is no colour to store, so the underline colour set earlier stays.
    if (color != 0)
      FCharacterProperties->SetUnderlineColor(color);
  }
};

class TdxForeColorDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  using TdxCharacterFormattingLeafElementDestination::TdxCharacterFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = WordImporter();
    // The text auto is tested first because it has to store 0. Further down a 0 is taken as
    // nothing to store, and would leave an earlier colour in place.
    if (importer.ReadAttribute(AReader, u"val") == u"auto") {
      FCharacterProperties->SetForeColor(0);
      return;
    }
    const TdxAlphaColor color = importer.GetWpSTColorValue(AReader, u"val");
    if (color != 0)
      FCharacterProperties->SetForeColor(color);
  }
};

// Reads highlight, whose val is a colour name looked up in a table, not a hexadecimal colour. An
// empty or unknown name leaves the background as it is.
class TdxBackColorDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  using TdxCharacterFormattingLeafElementDestination::TdxCharacterFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String value = WordImporter().ReadAttribute(AReader, u"val");
    if (value.empty())
      return;
    const TdxAlphaColor color = HighlightColorTable().GetKeyByStringDef(value, 0);
    // Stored without looking at the present background, so a highlight that follows shd replaces
    // the shading. Together with the test in TdxShadingDestination this makes the highlight win in
    // either order.
    if (color != 0)
      FCharacterProperties->SetBackColor(color);
  }
};

class TdxShadingDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  using TdxCharacterFormattingLeafElementDestination::TdxCharacterFormattingLeafElementDestination;
  // Reduces fill, pattern colour and pattern to the single background colour the model holds. A
  // val that is missing is taken as the Clear pattern.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = WordImporter();
    // The same colour as a paragraph's shading: a percentage mixes its
    // pattern colour over the fill.
    const TdxAlphaColor color = GetShadingBackgroundColor(
        importer.GetWpSTColorValue(AReader, u"fill"), importer.GetWpSTColorValue(AReader, u"color"),
        importer.GetShadingPatternDef(AReader, u"val", TdxShadingPattern::Clear));
    // No resulting colour: the background is not touched, so shading without a colour can't wipe
    // out a highlight.
    if (color == 0)
      return;
    const TdxAlphaColor current = FCharacterProperties->BackColor();
    // A highlight read before wins.
    if (current == 0 || current == 0x00FFFFFF)
      FCharacterProperties->SetBackColor(color);
  }
};

class TdxFontSizeDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  using TdxCharacterFormattingLeafElementDestination::TdxCharacterFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // The default of -1 marks a missing size. It is rejected below together with zero and negative
    // sizes, and the size in force stays. The number is kept in half points: 24 is stored as 24
    // and means 12 points.
    const int32_t value = WordImporter().GetWpSTHalfPointsValue(AReader, u"val", -1);
    if (value <= 0)
      return;
    // The model holds sizes up to 65535 half points; a larger one would
    // fail the load.
    FCharacterProperties->SetDoubleFontSize(
        std::min(value, TdxCharacterFormattingInfo::MaxDoubleFontSize));
  }
};

class TdxFontScriptDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  using TdxCharacterFormattingLeafElementDestination::TdxCharacterFormattingLeafElementDestination;
  // Maps the three known names. Other text, or none, leaves the script unchanged, while baseline
  // stores Normal explicitly and so can undo a raised or lowered style.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    const String value = WordImporter().ReadAttribute(AReader, u"val");
    if (value == u"baseline")
      FCharacterProperties->SetScript(TdxCharacterFormattingScript::Normal);
    else if (value == u"subscript")
      FCharacterProperties->SetScript(TdxCharacterFormattingScript::Subscript);
    else if (value == u"superscript")
      FCharacterProperties->SetScript(TdxCharacterFormattingScript::Superscript);
  }
};

// The run's font is its Latin one: w:ascii, else w:hAnsi. A theme font
// attribute beside a name wins over it, as the format says; the model holds
// the theme's typeface, so every writer and the layout see the name.
class TdxFontNameDestination : public TdxCharacterFormattingLeafElementDestination {
public:
  using TdxCharacterFormattingLeafElementDestination::TdxCharacterFormattingLeafElementDestination;
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = WordImporter();
    const TdxOpenXmlThemeFonts& theme = importer.ThemeFonts();
    // Four sources are tried in turn and the first non-empty name ends the search. If asciiTheme
    // resolves to nothing and ascii is Arial, the font is Arial and neither hAnsi attribute is
    // consulted.
    String name = theme.Resolve(importer.ReadAttribute(AReader, u"asciiTheme"));
    if (name.empty())
      name = importer.ReadAttribute(AReader, u"ascii");
    if (name.empty())
      name = theme.Resolve(importer.ReadAttribute(AReader, u"hAnsiTheme"));
    // This attribute is spelled in two ways, hAnsi and h-ansi, and the importer chooses the one
    // that suits the format being read.
    if (name.empty())
      name = importer.ReadAttribute(AReader, importer.GetWordProcessingMLValue(
                                                 TdxWordProcessingMLValue(u"hAnsi", u"h-ansi")));
    // With no name from any source the font is left alone, as an empty font name must not reach
    // the model.
    if (!name.empty())
      FCharacterProperties->SetFontName(name);
  }
};

// The styles part is not read yet, so no style id is known; the lookup
// stays for when it is.
class TdxRunStyleReferenceDestination : public TdxLeafElementDestination {
public:
  // AParagraphMark decides where the index goes: to the paragraph mark's own style or to the style
  // of the run being read. This leaf needs no target formatting, so it derives from the general
  // leaf class.
  TdxRunStyleReferenceDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  bool AParagraphMark)
      : TdxLeafElementDestination(AImporter), FParagraphMark(AParagraphMark) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    const String value = importer.ReadAttribute(AReader, u"val");
    if (value.empty())
      return;
    const int32_t index = importer.LookupCharacterStyleIndex(value);
    // A negative index means the id is not known. The reference is then ignored, and a run stays
    // at the index 0 set when its rPr was created.
    if (index < 0)
      return;
    // The two indexes are separate in the position. A run's style is stored only if the document's
    // capabilities allow character styles; otherwise it also stays at 0.
    if (FParagraphMark)
      importer.Position().SetParagraphMarkCharacterStyleIndex(index);
    else if (importer.DocumentModel()->DocumentCapabilities()->CharacterStyleAllowed())
      importer.Position().SetCharacterStyleIndex(index);
  }

private:
  bool FParagraphMark;
};

// w:del or w:moveFrom among a paragraph mark's properties: the mark is a
// tracked deletion (moved away counts as deleted here).
class TdxParagraphMarkDeletedDestination : public TdxLeafElementDestination {
public:
  using TdxLeafElementDestination::TdxLeafElementDestination;
  // The element's presence is enough. Its attributes are not read, and nothing here sets the flag
  // back to false.
  void ProcessElementOpen(TdxXmlReader&) override {
    Importer().Position().SetParagraphMarkDeleted(true);
  }
};

// Gives a leaf class that is built from the importer alone the signature a handler table expects.
// The object comes from new and is not freed here, so it passes to whoever called the handler.
template <class T>
TdxDestination* RunPropertiesNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                 TdxXmlReader&) {
  return new T(AImporter);
}

// The properties that runs and paragraph marks share. The table is built on the first call and the
// same object is returned from then on, so nothing specific to one document may be put in it.
const TdxElementHandlerTable& TdxRunPropertiesBaseDestination::BaseTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"b", RunPropertiesNew<TdxBoldDestination>);
    result.Add(u"i", RunPropertiesNew<TdxItalicDestination>);
    result.Add(u"caps", RunPropertiesNew<TdxAllCapsDestination>);
    result.Add(u"vanish", RunPropertiesNew<TdxHiddenTextDestination>);
    result.Add(u"u", RunPropertiesNew<TdxUnderlineDestination>);
    // A lambda is used here because the constructor takes a strikeout type as well, which
    // RunPropertiesNew can't pass.
    result.Add(
        u"strike",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxStrikeThroughDestination(AImporter, TdxRichEditStrikeoutType::Single);
        });
    result.Add(
        u"dstrike",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxStrikeThroughDestination(AImporter, TdxRichEditStrikeoutType::Double);
        });
    result.Add(u"color", RunPropertiesNew<TdxForeColorDestination>);
    result.Add(u"highlight", RunPropertiesNew<TdxBackColorDestination>);
    result.Add(u"shd", RunPropertiesNew<TdxShadingDestination>);
    result.Add(u"sz", RunPropertiesNew<TdxFontSizeDestination>);
    result.Add(u"vertAlign", RunPropertiesNew<TdxFontScriptDestination>);
    result.Add(u"rFonts", RunPropertiesNew<TdxFontNameDestination>);
    // Goes to the empty destination, so no language reaches the formatting.
    result.Add(u"lang", RunPropertiesNew<TdxEmptyDestination>);
    result.Add(u"noProof", RunPropertiesNew<TdxNoProofDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& TdxRunPropertiesBaseDestination::RunTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    // Copies the shared entries, which also builds BaseTable if this is its first use. A new
    // property common to both kinds belongs there; only what differs is added below.
    result.AddRange(BaseTable());
    result.Add(
        u"rStyle",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxRunStyleReferenceDestination(AImporter, false);
        });
    return result;
  }();
  return table;
}

// The table for a paragraph mark. Its rStyle handler passes true so that the mark's style is set,
// and del and moveFrom are known only here: as children of a run's rPr they have no entry.
const TdxElementHandlerTable& TdxRunPropertiesBaseDestination::ParagraphMarkTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(BaseTable());
    result.Add(
        u"rStyle",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxRunStyleReferenceDestination(AImporter, true);
        });
    result.Add(u"del", RunPropertiesNew<TdxParagraphMarkDeletedDestination>);
    result.Add(u"moveFrom", RunPropertiesNew<TdxParagraphMarkDeletedDestination>);
    return result;
  }();
  return table;
}

} // namespace

// The way in from outside, since the class is local to this unit. The caller receives a new object
// and must keep ACharacterProperties alive until the element has closed.
TdxDestination*
CreateDocxRunPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                   TdxCharacterFormattingBase* ACharacterProperties,
                                   bool AParagraphMark) {
  return new TdxRunPropertiesBaseDestination(AImporter, ACharacterProperties, AParagraphMark);
}

// Calling the getters is enough to build their static tables ahead of the first document; the
// returned references are not needed. BaseTable is built along the way, as both copy from it.
void CreateDocxRunPropertiesHandlerTables() {
  TdxRunPropertiesBaseDestination::RunTable();
  TdxRunPropertiesBaseDestination::ParagraphMarkTable();
}

} // namespace zendrel
