// The numbering part: each w:abstractNum becomes an abstract list of the
// model with its nine levels, each w:num a record of the list it names
// with its level overrides; the lists themselves are made once the part is
// read (the importer's CreateNumberingLists).
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImportInfos.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Reads the numbering part into abstract lists in the model and into records that the importer
// later turns into lists. Handlers build a tree of destinations that mirrors the XML: a parent
// owns the object being built, and its children reach it through the top of the destination stack
// and write into it. Levels, lists and records are handed on when their element closes, and
// incomplete ones are dropped there. A w:lvl is read by the same class in an abstract list and in
// a level override, which differ in who owns the level and in which child elements are accepted.
// The constant below marks a number that the XML does not give.
constexpr int32_t NumberingNotGiven = TdxDestinationAndXmlBasedImporter::NotGiven;

// Gives access to the lookups and collections of the WordprocessingML importer. The cast is
// unchecked, so these destinations may be used only with an importer of that class.
TdxWordProcessingMLBaseImporter&
NumberingImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter);
}

// A hexadecimal attribute as a 32-bit pattern ("FFFFFFFF" is -1); a
// missing or unreadable one gives ADefault.
int32_t NumberingHexValue(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                          TdxXmlReader& AReader, StringView AName, int32_t ADefault) {
  const String text = AImporter.ReadAttribute(AReader, AName);
  int32_t value = 0;
  if (text.empty() || !TryParseIntegerWithStyles(text, HexNumberStyle, value))
    return ADefault;
  return value;
}

// True for "%" followed by one digit, "%0" included. The length is tested before the next
// character is read, so a "%" at the end of the text is an ordinary character. Only one digit
// counts: "%10" is the placeholder "%1" followed by the text "0".
bool NumberingIsPlaceholderAt(const String& AText, size_t AIndex) {
  return AText[AIndex] == u'%' && AIndex + 1 < AText.size() && AText[AIndex + 1] >= u'0' &&
         AText[AIndex + 1] <= u'9';
}

// Tells a numbered label from a bullet: "%1." has a placeholder, while "-", "100%" and an empty
// text have none.
bool NumberingHasPlaceholder(const String& AText) {
  for (size_t i = 0; i < AText.size(); ++i)
    if (NumberingIsPlaceholderAt(AText, i))
      return true;
  return false;
}

// "%1" to "%9" number levels 1 to 9; the model's placeholders count from 0.
// Any other "%" is the character itself, which the model's patterns write
// as "%%": left single it would break the pattern and the label would fall
// back to the bare number.
String NumberingConvertFormatString(const String& AText) {
  // For example, "%1.%2)" becomes "%0:s.%1:s)", and "5%" becomes "5%%".
  String result;
  result.reserve(AText.size() + 8);
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char ch = AText[i];
    if (NumberingIsPlaceholderAt(AText, i)) {
      const int32_t digit = AText[i + 1] - u'0';
      result += u'%';
      // "%0" is kept at 0 instead of going down to -1, so it gives the same placeholder as "%1".
      result += static_cast<Char>(u'0' + (digit > 0 ? digit - 1 : 0));
      result += u":s";
      // Skips the digit, which has been used already; otherwise it would be copied into the label
      // once more as text.
      ++i;
    } else {
      result += ch;
      if (ch == u'%')
        result += u'%';
    }
  }
  return result;
}

template <class T>
TdxDestination* NumberingNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// One w:lvl, of an abstract list or of a level override.
class TdxNumberingLevelDestination : public TdxElementDestination {
public:
  // Exactly one of AList and AOverride is expected to be set. A null AList means a level override,
  // and that test decides the handler table, the owner of the level and whether
  // ProcessElementClose stores it.
  TdxNumberingLevelDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                               TdxAbstractNumberingList* AList,
                               TdxOpenXmlListLevelOverride* AOverride)
      : TdxElementDestination(AImporter), FList(AList), FOverride(AOverride) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return FList ? Table() : BaseTable();
  }
  static const TdxElementHandlerTable& BaseTable();
  static const TdxElementHandlerTable& Table();

  // Prepares the level before its children are read, because their setters write straight into it
  // through Level().
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = NumberingImporter(Importer());
    TdxDocumentModel* model = importer.DocumentModel();
    if (FList) {
      FLevelIndex = importer.GetWpSTIntegerValue(AReader, u"ilvl", 0);
      // The level stays with this destination until the element closes, as it may still turn out
      // not to belong in the list. FLevel is the pointer used for writing in both cases.
      FOwnedLevel.reset(static_cast<TdxListLevel*>(FList->CreateLevel(FLevelIndex).release()));
      FLevel = FOwnedLevel.get();
    } else {
      // The level of an override belongs to the override record. If one exists already, it is
      // filled further rather than replaced.
      if (!FOverride->Level) {
        FOverride->Level = std::make_unique<TdxOverrideListLevel>(model);
        // w:startOverride may come before w:lvl. Its value then waits in the record and is carried
        // over here; in the opposite order, TdxListLevelOverrideStartDestination writes it into
        // the existing level.
        if (FOverride->OverrideStart) {
          FOverride->Level->SetOverrideStart(true);
          FOverride->Level->ListLevelProperties()->SetStart(FOverride->NewStart);
        }
      }
      FLevel = FOverride->Level.get();
      // The index comes from the enclosing w:lvlOverride; an ilvl on the inner w:lvl is not read.
      FLevelIndex = FOverride->LevelIndex;
    }
    FLevel->ListLevelProperties()->SetTemplateCode(
        NumberingHexValue(importer, AReader, u"tplc", 0));
  }

  // Applies what the children have collected. Run and paragraph properties are gathered in
  // separate objects, which are complete only now, and each stays null if its element did not
  // occur.
  void ProcessElementClose(TdxXmlReader&) override {
    if (FCharacter)
      FLevel->CharacterProperties()->CopyFrom(FCharacter.get());
    // Has to follow the copy of the character formatting, which would otherwise put the font from
    // w:rPr back over the one the replacement bullet needs.
    if (FSymbolFont)
      FLevel->CharacterProperties()->SetFontName(u"Symbol");
    if (FParagraph)
      FLevel->ParagraphProperties()->CopyFrom(FParagraph.get());
    if (FTabs.Count() > 0)
      FLevel->Tabs()->SetTabs(FTabs);
    // Only a level of an abstract list is stored here. It is left out if its index lies outside
    // the list or if the list refers to a numbering style, and it is then freed with this
    // destination. The style link counts only if it was read before this level.
    if (FList && FLevelIndex >= 0 && FLevelIndex < ListLevelCount &&
        FList->NumberingStyleReferenceIndex() < 0)
      FList->SetLevel(FLevelIndex, std::move(FOwnedLevel));
  }

  TdxListLevel* Level() const { return FLevel; }
  int32_t LevelIndex() const { return FLevelIndex; }
  // Null until w:rPr is read. Public because the handlers in the tables below fill these buffers
  // from outside.
  std::unique_ptr<TdxCharacterFormattingBase> FCharacter;
  std::unique_ptr<TdxParagraphFormattingBase> FParagraph;
  // Filled by the paragraph properties destination. An empty set leaves the level's tabs as they
  // are.
  TdxTabFormattingInfo FTabs;
  // Set by NumberingReadLevelText when it replaces the label with a bullet character.
  // ProcessElementClose then chooses the font.
  bool FSymbolFont = false;

private:
  TdxAbstractNumberingList* FList;
  TdxOpenXmlListLevelOverride* FOverride;
  std::unique_ptr<TdxListLevel> FOwnedLevel;
  TdxListLevel* FLevel = nullptr;
  int32_t FLevelIndex = 0;
};

// Valid only while a w:lvl is on top of the stack, as it is when one of its handlers is called or
// a child is being constructed. The cast is not checked.
TdxNumberingLevelDestination& LevelOnTop(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return *static_cast<TdxNumberingLevelDestination*>(AImporter.PeekDestination());
}

// A leaf of w:lvl that sets one value of the level.
class TdxListLevelValueDestination : public TdxLeafElementDestination {
public:
  using TSetter = void (*)(TdxWordProcessingMLBaseImporter&, TdxXmlReader&,
                           TdxNumberingLevelDestination&);
  // Takes the level from the stack at construction, since in ProcessElementOpen the top may
  // already be this leaf. The reference holds because the parent stays on the stack longer than
  // its child.
  TdxListLevelValueDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                               TSetter ASetter)
      : TdxLeafElementDestination(AImporter), FLevel(LevelOnTop(AImporter)), FSetter(ASetter) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FSetter(NumberingImporter(Importer()), AReader, FLevel);
  }

private:
  TdxNumberingLevelDestination& FLevel;
  TSetter FSetter;
};

// Registers a leaf whose BODY sees AWord, AReader, ALevel and the level's properties. A body in
// braces must not have a comma outside parentheses, as the preprocessor would take it for the
// start of another argument. The lambda cannot capture, because TSetter is a function pointer.
#define ZENDREL_DOCX_LEVEL_VALUE(NAME, BODY)                                                       \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        return new TdxListLevelValueDestination(                                                   \
            AImporter, [](TdxWordProcessingMLBaseImporter& AWord, TdxXmlReader& AReader,           \
                          TdxNumberingLevelDestination& ALevel) {                                  \
              TdxListLevelProperties& properties = *ALevel.Level()->ListLevelProperties();         \
              BODY;                                                                                \
            });                                                                                    \
      })

// Sets the pattern of the label after applying the import options for bullets. The replacements
// are made in the file's notation, so they have to precede the conversion.
void NumberingReadLevelText(TdxWordProcessingMLBaseImporter& AImporter, TdxXmlReader& AReader,
                            TdxNumberingLevelDestination& ALevel) {
  TdxDocumentModel* model = AImporter.DocumentModel();
  String text = AImporter.ReadAttribute(AReader, u"val");
  // A bullet is a text without placeholders.
  if (!ImportAllowsBulletedNumbering(model) && !NumberingHasPlaceholder(text))
    text = u"%1.";
  // Comes after the test above and wins over it: whatever the text is by then, the bullet replaces
  // it. The character contains no "%", so the conversion leaves it unchanged.
  if (ImportReplacesSimpleWithBulleted(model)) {
    text = u"\u00B7";
    ALevel.FSymbolFont = true;
  }
  ALevel.Level()->ListLevelProperties()->SetDisplayFormatString(NumberingConvertFormatString(text));
}

// Handlers for the child elements valid in both kinds of w:lvl. Table() copies them and adds
// w:pStyle, so a handler added here applies to abstract lists and overrides alike.
const TdxElementHandlerTable& TdxNumberingLevelDestination::BaseTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    ZENDREL_DOCX_LEVEL_VALUE(u"isLgl", properties.SetConvertPreviousLevelNumberingToDecimal(
                                           AWord.GetWpSTOnOffValue(AReader, u"val")));
    ZENDREL_DOCX_LEVEL_VALUE(
        u"lvlJc",
        properties.SetAlignment(ListNumberAlignmentTable().GetKeyByStringDef(
            LeftRightOfSide(AWord.ReadAttribute(AReader, u"val")), TdxListNumberAlignment::Left)));
    // On the third level (index 2), "val" 0 gives 2, 2 gives 0, and 5 gives -3, which is raised to
    // 0. A missing "val" counts as 1. The index is known because the w:lvl destination set it when
    // it opened.
    ZENDREL_DOCX_LEVEL_VALUE(u"lvlRestart", {
      // "val" names the level (from 1) whose use restarts this one, 0 none.
      // The model counts the restarting level up from the one directly
      // above (0), as the writer writes it back: "val" 1 on the third
      // level is 1. With 0 the level lies above the first and never comes;
      // a "val" naming the level itself or a deeper one gives the level
      // directly above.
      const int32_t restart = std::clamp(AWord.GetWpSTIntegerValue(AReader, u"val", 1), 0, 9);
      properties.SetRelativeRestartLevel(std::max(ALevel.LevelIndex() - restart, 0));
    });
    result.Add(
        u"lvlText",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxListLevelValueDestination(AImporter, NumberingReadLevelText);
        });
    // A missing value gives 0, and a negative one is raised to 0.
    ZENDREL_DOCX_LEVEL_VALUE(
        u"start", properties.SetStart(std::max(AWord.GetWpSTIntegerValue(AReader, u"val", 0), 0)));
    // A missing or unknown value gives a tab as separator.
    ZENDREL_DOCX_LEVEL_VALUE(u"suff",
                             properties.SetSeparator(ListLevelSeparatorTable().GetKeyByStringDef(
                                 AWord.ReadAttribute(AReader, u"val"), u'\t')));
    // The two replacements exclude each other through the else: a bullet just turned into decimal
    // is not turned back when both options are set. An unknown format counts as decimal and so
    // takes part in the second replacement.
    ZENDREL_DOCX_LEVEL_VALUE(u"numFmt", {
      TdxRichEditNumberingFormat format = NumberingFormatTable().GetKeyByStringDef(
          AWord.ReadAttribute(AReader, u"val"), TdxRichEditNumberingFormat::Decimal);
      TdxDocumentModel* model = AWord.DocumentModel();
      if (format == TdxRichEditNumberingFormat::Bullet && ImportReplacesBulletedWithSimple(model))
        format = TdxRichEditNumberingFormat::Decimal;
      else if (format == TdxRichEditNumberingFormat::Decimal &&
               ImportReplacesSimpleWithBulleted(model))
        format = TdxRichEditNumberingFormat::Bullet;
      properties.SetFormat(format);
    });
    // Both distances are given in twips and converted to the units of the model; a missing one is
    // 0.
    ZENDREL_DOCX_LEVEL_VALUE(u"legacy", {
      TdxDocumentModelUnitConverter* converter = AWord.DocumentModel()->UnitConverter();
      properties.SetLegacy(true);
      properties.SetLegacySpace(
          converter->TwipsToModelUnits(AWord.GetWpSTIntegerValue(AReader, u"legacySpace", 0)));
      properties.SetLegacyIndent(
          converter->TwipsToModelUnits(AWord.GetWpSTIntegerValue(AReader, u"legacyIndent", 0)));
    });
    // The formatting object has to be in place before the child destination is created, as that
    // destination receives a bare pointer to it. The level destination owns the object and copies
    // it into the level when w:lvl closes.
    result.Add(
        u"rPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxNumberingLevelDestination& level = LevelOnTop(AImporter);
          level.FCharacter = AImporter.DocumentModel()->CreateEmptyCharacterFormatting();
          return CreateDocxRunPropertiesDestination(AImporter, level.FCharacter.get(), true);
        });
    // Works like w:rPr, but fills two targets: the paragraph formatting and the tabs, which the
    // level stores separately.
    result.Add(
        u"pPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxNumberingLevelDestination& level = LevelOnTop(AImporter);
          level.FParagraph = AImporter.DocumentModel()->CreateEmptyParagraphFormatting();
          return CreateDocxParagraphPropertiesDestination(AImporter, level.FParagraph.get(),
                                                          &level.FTabs, nullptr, nullptr);
        });
    return result;
  }();
  return table;
}

// The table for levels of abstract lists. w:pStyle is accepted here alone, so a level override
// cannot change the linked paragraph style.
const TdxElementHandlerTable& TdxNumberingLevelDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(BaseTable());
    result.Add(
        u"pStyle",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxListLevelValueDestination(
              AImporter, [](TdxWordProcessingMLBaseImporter& AWord, TdxXmlReader& AReader,
                            TdxNumberingLevelDestination& ALevel) {
                const int32_t index =
                    AWord.LookupParagraphStyleIndex(AWord.ReadAttribute(AReader, u"val"));
                // A style that is not found leaves the level without a link. The styles therefore
                // have to be known to the importer before the numbering part is read.
                if (index >= 0)
                  ALevel.Level()->SetParagraphStyleIndex(index);
              });
        });
    return result;
  }();
  return table;
}

#undef ZENDREL_DOCX_LEVEL_VALUE

// ---- w:abstractNum ----

class TdxAbstractNumberingListDestination : public TdxElementDestination {
public:
  // The list exists from construction on, so the children can write into it at once. This
  // destination owns it until ProcessElementClose passes it to the model.
  explicit TdxAbstractNumberingListDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FList(std::make_unique<TdxAbstractNumberingList>(AImporter.DocumentModel())) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FId = Importer().ReadAttribute(AReader, u"abstractNumId");
  }
  void ProcessElementClose(TdxXmlReader&) override {
    // Without an id no w:num could name the list, so it is dropped and freed with this
    // destination.
    if (FId.empty())
      return;
    TdxWordProcessingMLBaseImporter& importer = NumberingImporter(Importer());
    TdxDocumentModel* model = importer.DocumentModel();
    // Read before the list is added: with two lists in the model the count is 2, which is the
    // index the new one receives. Reading it after the call would point one past the list.
    const int32_t index = model->AbstractNumberingLists()->Count();
    model->AddAbstractNumberingListUsingHistory(std::move(FList));
    // Links the id used in the file with the index in the model, so that a record naming the id
    // can be matched to its list later.
    importer.AbstractListInfos().Add(TdxOpenXmlAbstractNumberingInfo{FId, index});
  }
  // Null once ProcessElementClose has moved the list into the model, so it is meant for the
  // children only.
  TdxAbstractNumberingList* List() const { return FList.get(); }

private:
  std::unique_ptr<TdxAbstractNumberingList> FList;
  String FId;
};

// Valid only while a w:abstractNum is on top of the stack, in one of its handlers or in the
// constructor of a child.
TdxAbstractNumberingList* AbstractListOnTop(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxAbstractNumberingListDestination*>(AImporter.PeekDestination())->List();
}

class TdxAbstractNumberingValueDestination : public TdxLeafElementDestination {
public:
  using TSetter = void (*)(TdxWordProcessingMLBaseImporter&, TdxXmlReader&,
                           TdxAbstractNumberingList&);
  // Keeps a reference to the list itself, not to the parent destination. It is used in
  // ProcessElementOpen, while the parent still owns the list.
  TdxAbstractNumberingValueDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                       TSetter ASetter)
      : TdxLeafElementDestination(AImporter), FList(*AbstractListOnTop(AImporter)),
        FSetter(ASetter) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FSetter(NumberingImporter(Importer()), AReader, FList);
  }

private:
  TdxAbstractNumberingList& FList;
  TSetter FSetter;
};

// The counterpart of ZENDREL_DOCX_LEVEL_VALUE for values of the list; the same restriction on
// commas and captures applies to BODY.
#define ZENDREL_DOCX_ABSTRACT_VALUE(NAME, BODY)                                                    \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        return new TdxAbstractNumberingValueDestination(                                           \
            AImporter, [](TdxWordProcessingMLBaseImporter& AWord, TdxXmlReader& AReader,           \
                          TdxAbstractNumberingList& AList) { BODY; });                             \
      })

const TdxElementHandlerTable& TdxAbstractNumberingListDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    // The null override tells the level destination that it belongs to the list.
    result.Add(
        u"lvl",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxNumberingLevelDestination(AImporter, AbstractListOnTop(AImporter), nullptr);
        });
    // Everything but a multilevel list becomes a hybrid one, including an unknown value, which is
    // read as simple. Without this element the type is left as the list was created.
    ZENDREL_DOCX_ABSTRACT_VALUE(u"multiLevelType", {
      const TdxRichEditNumberingType type = NumberingListTypeTable().GetKeyByStringDef(
          AWord.ReadAttribute(AReader, u"val"), TdxRichEditNumberingType::Simple);
      if (type != TdxRichEditNumberingType::MultiLevel)
        TdxNumberingListHelper::SetHybridListType(&AList);
    });
    result.Add(u"name", NumberingNew<TdxEmptyDestination>);
    // The id is made non-negative: "FFFFFFFF" is -1 and gives 1. The value is widened to 64 bits
    // first because the absolute value of "80000000" does not fit into 32 bits; there it is
    // 2147483648, which the mask turns into 0.
    ZENDREL_DOCX_ABSTRACT_VALUE(u"nsid", {
      const int32_t id = NumberingHexValue(AWord, AReader, u"val", NumberingNotGiven);
      if (id != NumberingNotGiven)
        AList.SetId(static_cast<int32_t>(std::llabs(static_cast<int64_t>(id)) & 0x7FFFFFFF));
    });
    // Once the reference is set, levels that close later are not stored in this list. An unknown
    // style sets nothing, and the list keeps its own levels.
    ZENDREL_DOCX_ABSTRACT_VALUE(u"numStyleLink", {
      const int32_t index =
          AWord.NumberingStyleInfos().GetStyleIndexByStyleId(AWord.ReadAttribute(AReader, u"val"));
      if (index >= 0)
        AList.SetNumberingStyleReferenceIndex(index);
    });
    return result;
  }();
  return table;
}

#undef ZENDREL_DOCX_ABSTRACT_VALUE

// ---- w:num ----

class TdxNumberingListDestination : public TdxElementDestination {
public:
  // The record is created with the destination, so the children can keep a reference to it.
  explicit TdxNumberingListDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter), FInfo(std::make_unique<TdxOpenXmlNumberingListInfo>()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FInfo->Id = NumberingImporter(Importer()).GetWpSTIntegerValue(AReader, u"numId");
  }
  void ProcessElementClose(TdxXmlReader&) override {
    // A record needs both its own id and the id of an abstract list; if either is missing, it is
    // dropped together with its overrides. Whether the named list exists is not checked here.
    if (FInfo->AbstractNumberingListId.empty() || FInfo->Id == NumberingNotGiven)
      return;
    NumberingImporter(Importer()).ListInfos().Add(std::move(FInfo));
  }
  // Must not be called after ProcessElementClose, which moves the record away.
  TdxOpenXmlNumberingListInfo& Info() const { return *FInfo; }

private:
  std::unique_ptr<TdxOpenXmlNumberingListInfo> FInfo;
};

class TdxListLevelOverrideDestination : public TdxElementDestination {
public:
  // Takes the record of the enclosing w:num from the top of the stack, where the parent still is
  // during construction.
  explicit TdxListLevelOverrideDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FInfo(static_cast<TdxNumberingListDestination*>(AImporter.PeekDestination())->Info()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FOverride = std::make_unique<TdxOpenXmlListLevelOverride>(
        NumberingImporter(Importer()).GetWpSTIntegerValue(AReader, u"ilvl"));
  }
  void ProcessElementClose(TdxXmlReader&) override {
    // Kept only if a child asked for the override and the level lies within the list. An empty
    // w:lvlOverride thus leaves no trace in the record.
    if (FOverride && FOverrideRead && FOverride->LevelIndex >= 0 &&
        FOverride->LevelIndex < ListLevelCount)
      FInfo.LevelOverrides.push_back(std::move(FOverride));
  }
  // Not a plain getter: the call marks the override as used, which makes ProcessElementClose keep
  // it. Call it only for a child that is going to fill the override.
  TdxOpenXmlListLevelOverride* Override() {
    FOverrideRead = true;
    return FOverride.get();
  }

private:
  TdxOpenXmlNumberingListInfo& FInfo;
  std::unique_ptr<TdxOpenXmlListLevelOverride> FOverride;
  bool FOverrideRead = false;
};

// Valid only while a w:lvlOverride is on top of the stack, under the same condition as LevelOnTop.
TdxListLevelOverrideDestination&
OverrideOnTop(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return *static_cast<TdxListLevelOverrideDestination*>(AImporter.PeekDestination());
}

class TdxListLevelOverrideStartDestination : public TdxLeafElementDestination {
public:
  // Calling Override() here already marks the override as used, before the value is read.
  explicit TdxListLevelOverrideStartDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxLeafElementDestination(AImporter), FOverride(OverrideOnTop(AImporter).Override()) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FOverride->NewStart = NumberingImporter(Importer()).GetWpSTIntegerValue(AReader, u"val", 0);
    FOverride->OverrideStart = true;
    // The level exists if w:lvl was read first, and the start is then written into it directly.
    // Otherwise the two fields set above keep it until the level is created.
    if (FOverride->Level) {
      FOverride->Level->SetOverrideStart(true);
      FOverride->Level->ListLevelProperties()->SetStart(std::max(FOverride->NewStart, 0));
    }
  }

private:
  TdxOpenXmlListLevelOverride* FOverride;
};

const TdxElementHandlerTable& TdxListLevelOverrideDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"lvl",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          // The null list selects the handlers for overrides and leaves the level with the
          // override record.
          return new TdxNumberingLevelDestination(AImporter, nullptr,
                                                  OverrideOnTop(AImporter).Override());
        });
    result.Add(u"startOverride", NumberingNew<TdxListLevelOverrideStartDestination>);
    return result;
  }();
  return table;
}

class TdxAbstractNumberingListReferenceDestination : public TdxLeafElementDestination {
public:
  explicit TdxAbstractNumberingListReferenceDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxLeafElementDestination(AImporter),
        FInfo(static_cast<TdxNumberingListDestination*>(AImporter.PeekDestination())->Info()) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    // The id stays text, as it is in the entries that w:abstractNum adds. It is only noted here,
    // so this reference does not need the abstract list to have been read.
    FInfo.AbstractNumberingListId = Importer().ReadAttribute(AReader, u"val");
  }

private:
  TdxOpenXmlNumberingListInfo& FInfo;
};

const TdxElementHandlerTable& TdxNumberingListDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"abstractNumId", NumberingNew<TdxAbstractNumberingListReferenceDestination>);
    result.Add(u"lvlOverride", NumberingNew<TdxListLevelOverrideDestination>);
    return result;
  }();
  return table;
}

// Root of the part. The two kinds of children do not touch each other here: lists go to the model,
// records to the importer, and ids connect them.
class TdxNumberingsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"abstractNum", NumberingNew<TdxAbstractNumberingListDestination>);
      result.Add(u"num", NumberingNew<TdxNumberingListDestination>);
      return result;
    }();
    return table;
  }
};

} // namespace

TdxDestination*
CreateDocxNumberingsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxNumberingsDestination(AImporter);
}

// Builds the tables before the first element is read instead of on first use. BaseTable() needs no
// call of its own, because the Table() of the level destination builds it while copying its
// handlers.
void CreateDocxNumberingHandlerTables() {
  TdxNumberingsDestination::Table();
  TdxAbstractNumberingListDestination::Table();
  TdxNumberingListDestination::Table();
  TdxListLevelOverrideDestination::Table();
  TdxNumberingLevelDestination::Table();
}

} // namespace zendrel
