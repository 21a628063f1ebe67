// The settings and web settings parts: the default tab width, hyphenation,
// odd and even headers, the background shape, document protection, the
// document variables, the document's note properties and the margins of
// the HTML body.
#include <memory>
#include <vector>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/sections/Section.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/xml/XmlClasses.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Base64.h"

namespace zendrel {

namespace {

// An unchecked cast, as for sections: these destinations may be created only by a
// TdxOpenXmlImporter.
TdxOpenXmlImporter& SettingsImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxOpenXmlImporter&>(AImporter);
}

// A leaf of the settings that acts on its element.
class TdxSettingsValueDestination : public TdxLeafElementDestination {
public:
  using TSetter = void (*)(TdxOpenXmlImporter&, TdxXmlReader&);
  TdxSettingsValueDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TSetter ASetter)
      : TdxLeafElementDestination(AImporter), FSetter(ASetter) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FSetter(SettingsImporter(Importer()), AReader);
  }

private:
  TSetter FSetter;
};

// Registers a setting whose handling is BODY, with AWord, AReader and model in reach. The inner
// lambda captures nothing, as it has to convert to TSetter. A return in BODY ends only this
// element, and commas in it must stand inside parentheses.
#define ZENDREL_DOCX_SETTING(NAME, BODY)                                                           \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        return new TdxSettingsValueDestination(                                                    \
            AImporter, [](TdxOpenXmlImporter& AWord, TdxXmlReader& AReader) {                      \
              TdxDocumentModel* model = AWord.DocumentModel();                                     \
              (void)model;                                                                         \
              BODY;                                                                                \
            });                                                                                    \
      })

// Carries the attributes of w:documentProtection to the model as one change between BeginInit and
// EndInit. Hash and salt are set only when present and decodable, so a damaged one leaves the
// model's value as it was.
void SettingsReadProtection(TdxOpenXmlImporter& AImporter, TdxXmlReader& AReader) {
  TdxDocumentProtectionProperties& protection = *AImporter.DocumentModel()->ProtectionProperties();
  protection.BeginInit();
  // Calls EndInit from its destructor, so the initialisation is closed even if reading an
  // attribute throws. Without it the properties would stay in their init state.
  struct TEndInit {
    TdxDocumentProtectionProperties& Protection;
    ~TEndInit() { Protection.EndInit(); }
  } endInit{protection};
  // One buffer serves both hash and salt. That works because each is handed on right after its own
  // successful decoding and before the buffer is used again.
  std::vector<uint8_t> bytes;
  const String hash = AImporter.ReadAttribute(AReader, u"hash");
  if (!hash.empty() && TryBase64Decode(hash, bytes))
    protection.SetPasswordHash(bytes);
  const String salt = AImporter.ReadAttribute(AReader, u"salt");
  if (!salt.empty() && TryBase64Decode(salt, bytes))
    protection.SetPasswordPrefix(bytes);
  // The older password hash is a hexadecimal number stored as four bytes, highest first: 0102A0FF
  // becomes 01, 02, A0, FF. Text that does not parse is ignored.
  const String legacy = Trim(AImporter.ReadAttribute(AReader, u"unprotectPassword"));
  int32_t value = 0;
  if (!legacy.empty() && legacy != u"00000000" &&
      TryParseIntegerWithStyles(legacy, HexNumberStyle, value)) {
    const auto bits = static_cast<uint32_t>(value);
    protection.SetWord2003PasswordHash(
        {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
         static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)});
  }
  // Both spellings select read-only protection. For other values the type is left as it is, but
  // enforcement and the hash settings are still read.
  const String edit = AImporter.ReadAttribute(AReader, u"edit");
  if (edit == u"readOnly" || edit == u"read-only")
    protection.SetProtectionType(TdxDocumentProtectionType::ReadOnly);
  protection.SetEnforceProtection(AImporter.GetWpSTOnOffValue(AReader, u"enforcement", false));
  // An algorithm the model does not know is none.
  const int32_t algorithm = AImporter.GetWpSTIntegerValue(AReader, u"cryptAlgorithmSid", 0);
  // The number is cast straight to the enumeration once it is within range, so the enumeration's
  // values have to match the numbers used in the file.
  protection.SetHashAlgorithmType(
      algorithm >= 0 && algorithm <= static_cast<int32_t>(TdxHashAlgorithmType::SHA512)
          ? static_cast<TdxHashAlgorithmType>(algorithm)
          : TdxHashAlgorithmType::None);
  // Stored as read: the protection refuses counts it will not hash.
  protection.SetHashIterationCount(AImporter.GetWpSTIntegerValue(AReader, u"cryptSpinCount", 1));
}

// Reads w:docVars, whose docVar children each add one variable to the model. Nothing is gathered
// here, so variables are added in file order.
class TdxDocumentVariablesDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      // Both attributes are required; if either is missing, this variable is skipped and reading
      // goes on with the next. Only the value is decoded, while the name is stored as read.
      ZENDREL_DOCX_SETTING(u"docVar", {
        String name;
        String value;
        if (!AReader.TryGetAttribute(u"", u"name", AWord.WordProcessingNamespaceConst(), name) ||
            !AReader.TryGetAttribute(u"", u"val", AWord.WordProcessingNamespaceConst(), value))
          return;
        model->Variables()->Add(name, TValue(TdxXmlConvert::DecodeName(value)));
      });
      return result;
    }();
    return table;
  }
};

// The root destination of the settings part. Simple settings act on the model as soon as their
// element opens, while docVars and the note properties get destinations for their children.
class TdxDocumentSettingsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      ZENDREL_DOCX_SETTING(u"autoHyphenation",
                           model->DocumentSettings()->SetHyphenateDocument(
                               AWord.GetWpSTOnOffValue(AReader, u"val", false)));
      // Zero, negative or missing values leave the default tab width alone. A positive one is kept
      // at 1 or more after conversion, so a tiny value that rounds to 0 cannot produce tabs
      // without width.
      ZENDREL_DOCX_SETTING(u"defaultTabStop", {
        const int32_t value = AWord.GetWpSTIntegerValue(AReader, u"val");
        if (value > 0)
          model->DocumentSettings()->SetDefaultTabWidth(
              std::max(model->UnitConverter()->TwipsToModelUnits(value), 1));
      });
      // This flag holds for the whole document, while the even headers themselves are read section
      // by section from the header references.
      ZENDREL_DOCX_SETTING(u"evenAndOddHeaders",
                           model->DocumentSettings()->SetDifferentOddAndEvenPages(
                               AWord.GetWpSTOnOffValue(AReader, u"val")));
      ZENDREL_DOCX_SETTING(u"displayBackgroundShape",
                           model->DocumentSettings()->SetDisplayBackgroundShape(
                               AWord.GetWpSTOnOffValue(AReader, u"val")));
      ZENDREL_DOCX_SETTING(u"documentProtection", SettingsReadProtection(AWord, AReader));
      // Only the East Asian and the bidirectional language are passed on to the theme fonts; the
      // element's val attribute is not read.
      ZENDREL_DOCX_SETTING(u"themeFontLang", AWord.ThemeFonts().SetLanguages(
                                                 AWord.ReadAttribute(AReader, u"eastAsia"),
                                                 AWord.ReadAttribute(AReader, u"bidi")));
      result.Add(u"docVars",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&)
                     -> TdxDestination* { return new TdxDocumentVariablesDestination(AImporter); });
      // The document's note properties are stored in the first section, so the model must already
      // have one when the settings are read. A footnotePr in that section's own w:sectPr is given
      // the same holder.
      result.Add(
          u"footnotePr", [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
            return CreateDocxNotePropertiesDestination(
                AImporter, AImporter.DocumentModel()->Sections()->First()->FootNote(), false);
          });
      result.Add(u"endnotePr",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
                   return CreateDocxNotePropertiesDestination(
                       AImporter, AImporter.DocumentModel()->Sections()->First()->EndNote(), true);
                 });
      return result;
    }();
    return table;
  }
};

#undef ZENDREL_DOCX_SETTING

// ---- Web settings ----

class TdxDivDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  // The margins are written at the close, so it does not matter whether bodyDiv comes before or
  // after them. With bodyDiv 1 and only marLeft 720, the left margin becomes 720 twips and the
  // other three 0. A later body div overwrites an earlier one.
  void ProcessElementClose(TdxXmlReader&) override {
    if (!FIsBodyDiv)
      return;
    TdxDocumentModel* model = Importer().DocumentModel();
    TdxDocumentModelUnitConverter* converter = model->UnitConverter();
    TdxWebSettings* settings = model->WebSettings();
    settings->SetLeftMargin(converter->TwipsToModelUnits(FMargins[0]));
    settings->SetRightMargin(converter->TwipsToModelUnits(FMargins[1]));
    settings->SetTopMargin(converter->TwipsToModelUnits(FMargins[2]));
    settings->SetBottomMargin(converter->TwipsToModelUnits(FMargins[3]));
  }

  // Set by the bodyDiv child. While it is false, the collected margins are dropped at the close.
  bool FIsBodyDiv = false;
  // Left, right, top, bottom, in twips.
  int32_t FMargins[4] = {0, 0, 0, 0};
};

// A child of w:div: its "val" (in the element's namespace or without one),
// when it is a number, goes to the div.
class TdxDivPropertyDestination : public TdxLeafElementDestination {
public:
  // The parent is fetched in the constructor, while the w:div is still on top of the stack. The
  // reference is kept, so the div must live longer than this leaf.
  TdxDivPropertyDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, int32_t AIndex)
      : TdxLeafElementDestination(AImporter),
        FDiv(*static_cast<TdxDivDestination*>(AImporter.PeekDestination())), FIndex(AIndex) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    String text = AReader.GetAttribute(u"val", AReader.NamespaceURI());
    if (text.empty())
      text = AReader.GetAttribute(u"val");
    int32_t value = 0;
    // Missing or unreadable text leaves the div's value as it was, which is 0 or false unless an
    // earlier child set it.
    if (text.empty() || !TryParseIntegerWithStyles(text, TdxNumberStyles{}, value))
      return;
    // A negative index stands for the bodyDiv flag, and others pick the margin directly. There is
    // no bounds check, so only 0 to 3 may be used besides that.
    if (FIndex < 0)
      FDiv.FIsBodyDiv = value != 0;
    else
      FDiv.FMargins[FIndex] = value;
  }

private:
  TdxDivDestination& FDiv;
  int32_t FIndex;
};

// The index is a template argument because a handler receives nothing but the importer and the
// reader. Each instance is a separate function that already knows its slot.
template <int32_t AIndex>
TdxDestination* DivProperty(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new TdxDivPropertyDestination(AImporter, AIndex);
}

const TdxElementHandlerTable& TdxDivDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    // The numbers must follow the order of FMargins, which the close reads by position: left,
    // right, top, bottom.
    result.Add(u"bodyDiv", DivProperty<-1>);
    result.Add(u"marLeft", DivProperty<0>);
    result.Add(u"marRight", DivProperty<1>);
    result.Add(u"marTop", DivProperty<2>);
    result.Add(u"marBottom", DivProperty<3>);
    return result;
  }();
  return table;
}

// Creates a new destination for each w:div, so flag and margins start afresh every time. The table
// of the div has no entry for further divs inside it.
class TdxDivsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"div",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                    TdxXmlReader&) -> TdxDestination* { return new TdxDivDestination(AImporter); });
      return result;
    }();
    return table;
  }
};

// The root of the web settings part. Only divs has a handler, since the body margins are the one
// thing taken from here.
class TdxDocumentWebSettingsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"divs",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&)
                     -> TdxDestination* { return new TdxDivsDestination(AImporter); });
      return result;
    }();
    return table;
  }
};

} // namespace

TdxDestination*
CreateDocxSettingsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxDocumentSettingsDestination(AImporter);
}

TdxDestination*
CreateDocxWebSettingsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxDocumentWebSettingsDestination(AImporter);
}

// Builds the five handler tables of this file ahead of use, the nested ones included. Each is a
// function-local static, so calling this again does no further work.
void CreateDocxSettingsHandlerTables() {
  TdxDocumentSettingsDestination::Table();
  TdxDocumentVariablesDestination::Table();
  TdxDocumentWebSettingsDestination::Table();
  TdxDivsDestination::Table();
  TdxDivDestination::Table();
}

} // namespace zendrel
