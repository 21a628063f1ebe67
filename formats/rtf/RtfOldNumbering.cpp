/*
 * Turns the old-style paragraph numbering of RTF, the `\pn` and `\pnseclvl` groups, into numbering
 * lists of the model. While a group is read, the keyword handlers write to the level info,
 * character formatting and paragraph formatting of the input position. When a `\pn` group closes,
 * BeforePopRtfState finds or creates the list while the group's state still stands, and
 * AfterPopRtfState hands the indexes to the enclosing state. A `\pnseclvl` group creates no list:
 * it stores its level for a multi-level list made later. List indexes kept in the position and the
 * importer let later paragraphs continue a list.
 */
#include "formats/rtf/RtfOldNumbering.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfSkipDestination.h"
#include "platform/core/ObjectList.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;
using TFormat = TdxRichEditNumberingFormat;

// May be null when no numbering group has set a level info, which is why the keyword handlers test
// the result before writing.
TdxRtfOldListLevelInfo* Level(TImporter& AImporter) {
  return AImporter.Position().OldListLevelInfo();
}

// The formatting of the number is collected in the position, not in the level info. It gets into a
// list when SetUpLevel, or the code that stores a level or a bullet, copies it from there.
TdxCharacterFormattingBase& Chars(TImporter& AImporter) {
  return *AImporter.Position().CharacterFormatting();
}

TdxRtfParagraphFormattingInfo& Info(TImporter& AImporter) {
  return AImporter.Position().ParagraphFormattingInfo();
}

// Null when the current destination is of another class. The handlers of the `\pn` table reach the
// flags of their group through this, since a handler is given only the importer.
TdxDestinationOldParagraphNumbering* CurrentNumbering(TImporter& AImporter) {
  return dynamic_cast<TdxDestinationOldParagraphNumbering*>(AImporter.Destination());
}

// The format is a template argument because a handler receives just the importer, the number and
// the parameter flag, and has no other place to carry it. The parameter is ignored.
template <TFormat Format>
void FormatKeywordHandler(TImporter& AImporter, int32_t, bool) {
  if (TdxRtfOldListLevelInfo* level = Level(AImporter))
    level->FListLevelProperties->SetFormat(Format);
}

template <TdxRichEditUnderlineType Type>
void OldNumberingUnderlineHandler(TImporter& AImporter, int32_t, bool) {
  Chars(AImporter).SetFontUnderlineType(Type);
}

// The usual rule for an RTF toggle: the bare keyword and any value but 0 switch it on. So `\pnb`
// and `\pnb1` give true and `\pnb0` gives false.
bool OldNumberingZeroTest(int32_t AValue, bool AHasParameter) {
  return !AHasParameter || AValue != 0;
}

// A pattern part that shows its text as it is.
String Literal(const String& AText) {
  // Display patterns mark the place of a number with a percent sign, as in `%0:s`. A percent sign
  // in the document's own text has to be doubled or it would be taken for such a mark: `5%`
  // becomes `5%%`.
  String result;
  for (Char c : AText) {
    result += c;
    if (c == u'%')
      result += u'%';
  }
  return result;
}

// Text before, the number of level ALevel, text after.
String LevelPattern(const String& ABefore, int32_t ALevel, const String& AAfter) {
  // With "(" before, level 0 and ")" after, the pattern is `(%0:s)`. Only the two texts go through
  // Literal; the percent sign of the placeholder must stay single.
  return Literal(ABefore) + u"%" + IntToStr(ALevel) + u":s" + Literal(AAfter);
}

// A level of an old-style list: left indent, pattern, the character
// formatting of the number, an optional template code, legacy spacing.
void SetUpLevel(TImporter& AImporter, TdxListLevel& ALevel, int32_t ALeftIndent,
                const String& APattern, bool ATemplateCode) {
  // The number format is not set here, so callers that need one set it on the level themselves.
  // ALeftIndent is passed on as it is and has to be in the unit the paragraph properties hold.
  TdxParagraphProperties& paragraph = *ALevel.ParagraphProperties();
  paragraph.BeginInit();
  paragraph.SetLeftIndent(ALeftIndent);
  paragraph.EndInit();
  // Set up as the paragraph values are: no paragraph shows the new level
  // yet, and a change would reset the formatting cached in every run.
  TdxCharacterProperties& characters = *ALevel.CharacterProperties();
  characters.BeginInit();
  characters.CopyFrom(AImporter.Position().CharacterFormatting());
  characters.EndInit();
  TdxListLevelProperties& properties = *ALevel.ListLevelProperties();
  properties.BeginInit();
  properties.SetDisplayFormatString(APattern);
  // The bullet and simple lists ask for a template code; the multi-level list does not.
  if (ATemplateCode)
    properties.SetTemplateCode(
        TdxNumberingListHelper::GenerateNewTemplateCode(AImporter.DocumentModel()));
  properties.SetLegacy(true);
  properties.SetLegacySpace(0);
  properties.SetLegacyIndent(0);
  properties.EndInit();
}

// A new abstract list with nine fresh levels, added undoably; answers it.
TdxAbstractNumberingList&
AddAbstractList(TImporter& AImporter, const std::function<void(TdxListLevel&, int32_t)>& ASetUp) {
  // The list is filled before the model gets it, so the history records one finished list. ASetUp
  // is called for the levels in ascending order, which CreateMultiLevelList relies on to build a
  // pattern from the one before it.
  TdxDocumentModel* model = AImporter.DocumentModel();
  auto list = std::make_unique<TdxAbstractNumberingList>(model);
  for (int32_t i = 0; i < ListLevelCount; ++i) {
    auto level = std::make_unique<TdxListLevel>(model);
    ASetUp(*level, i);
    list->SetLevel(i, std::move(level));
  }
  // Taken before the move, because `list` is empty afterwards. The object itself stays where it is
  // on the heap, so the reference remains good while the model owns the list.
  TdxAbstractNumberingList& added = *list;
  model->AddAbstractNumberingListUsingHistory(std::move(list));
  return added;
}

// Looks the list up by its address, so it must already have been added to the model, and a copy
// with the same content would not do.
int32_t AbstractIndexOf(TdxDocumentModel* AModel, const TdxAbstractNumberingList& AList) {
  return AModel->AbstractNumberingLists()->IndexOf(&AList);
}

// A numbering list refers to its abstract list by index, so the abstract list has to be in the
// model first.
void AddNumberingList(TdxDocumentModel* AModel, int32_t AAbstractIndex) {
  AModel->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(AModel, AAbstractIndex));
}

// Gives the index of a list just added, provided no other list has been added since. It is -1
// while the model has no lists.
int32_t LastListIndex(TdxDocumentModel* AModel) {
  return AModel->NumberingLists()->Count() - 1;
}

// The numbering list of the nearest paragraph before the position's that is
// in a list, passing over numbered paragraphs whose number is suppressed
// (-2); -1 when a paragraph outside any list or the start comes first.
int32_t PreviousParagraphListIndex(TImporter& AImporter) {
  TdxSimpleParagraphCollection* paragraphs = AImporter.PieceTable()->Paragraphs();
  // With own indexes 4, -2, -2 before the current paragraph the answer is 4; with 4, -1, -2 it is
  // -1, as the paragraph outside any list ends the search. For the first paragraph the loop does
  // not run at all.
  for (int32_t p = AImporter.Position().ParagraphIndex() - 1; p >= 0; --p) {
    const int32_t listIndex = paragraphs->GetItem(p)->GetOwnNumberingListIndex();
    if (listIndex != -2)
      return std::max(listIndex, -1);
  }
  return -1;
}

// What tells old-style bullets apart, hashed: their texts and indent (the
// character formatting is compared, not hashed).
size_t BulletKind(const TdxRtfOldListLevelInfo& ABullet) {
  const std::hash<std::u16string> text;
  // Multiplying between the parts makes their order count, so a text before the number and the
  // same text after it normally give different keys. Equal keys do not prove equal bullets:
  // FindContinuedBulletList compares the parts again.
  size_t result = text(ABullet.FTextBefore);
  result = result * 31 + text(ABullet.FTextAfter);
  return result * 31 + std::hash<int32_t>()(ABullet.FIndent);
}

} // namespace

// ---- Level infos --------------------------------------------------------------------------

TdxRtfOldListLevelInfo::TdxRtfOldListLevelInfo(TdxPieceTable* APieceTable,
                                               TdxCustomDocumentModel* ADocumentModel)
    : FListLevelProperties(std::make_unique<TdxListLevelInfo>()), FPieceTable(APieceTable),
      FDocumentModel(ADocumentModel) {
  // A fresh level starts from default character formatting with Times New Roman at a doubled size
  // of 24, that is 12 points. `\pnfs` without a number falls back to the same size.
  const TdxCharacterFormattingInfo info;
  FCharacterProperties = std::make_unique<TdxCharacterFormattingBase>(
      APieceTable, ADocumentModel, &info, TdxCharacterFormattingOptions());
  FCharacterProperties->BeginUpdate();
  FCharacterProperties->SetFontName(u"Times New Roman");
  FCharacterProperties->SetDoubleFontSize(24);
  FCharacterProperties->ResetUse(TdxCharacterFormattingOptions::AllOptions().Value());
  FCharacterProperties->EndUpdate();
}

TdxRtfOldListLevelInfo::~TdxRtfOldListLevelInfo() = default;

// Copies values into the objects this level already owns, so the two levels share nothing
// afterwards. The piece table and the document model are not copied: they stay those given to the
// constructor. A null source leaves the level as it was.
void TdxRtfOldListLevelInfo::CopyFrom(const TdxRtfOldListLevelInfo* ASource) {
  if (!ASource)
    return;
  FCharacterProperties->CopyFrom(ASource->FCharacterProperties.get());
  FListLevelProperties->CopyFrom(ASource->FListLevelProperties.get());
  FIncludeInformationFromPreviousLevel = ASource->FIncludeInformationFromPreviousLevel;
  FIndent = ASource->FIndent;
  FSkipNumbering = ASource->FSkipNumbering;
  FTextBefore = ASource->FTextBefore;
  FTextAfter = ASource->FTextAfter;
}

// The copy is independent, so it can outlive the input position that owns the original and be
// changed without touching it.
std::unique_ptr<TdxRtfOldListLevelInfo> TdxRtfOldListLevelInfo::Clone() const {
  auto result = std::make_unique<TdxRtfOldListLevelInfo>(FPieceTable, FDocumentModel);
  result->CopyFrom(this);
  return result;
}

TdxRtfOldListLevelInfoCollection::TdxRtfOldListLevelInfoCollection(
    TdxPieceTable* APieceTable, TdxCustomDocumentModel* ADocumentModel)
    : FPieceTable(APieceTable), FDocumentModel(ADocumentModel) {}

TdxRtfOldListLevelInfoCollection::~TdxRtfOldListLevelInfoCollection() = default;

// Levels come into being on demand, together with those below them: asking an empty collection for
// item 3 creates items 0 to 3 with default values. A level the document never described can
// therefore be read like any other. The items are held by pointer, so a reference handed out
// earlier survives the growth of the vector. An index outside 0 to MaxLevelNumber goes to
// RaiseListIndexError.
TdxRtfOldListLevelInfo& TdxRtfOldListLevelInfoCollection::GetItem(int32_t AIndex) {
  if (AIndex < 0 || AIndex > MaxLevelNumber)
    RaiseListIndexError(AIndex);
  while (Count() <= AIndex)
    FItems.push_back(std::make_unique<TdxRtfOldListLevelInfo>(FPieceTable, FDocumentModel));
  return *FItems[AIndex];
}

// Takes ownership and destroys the previous level info, so a pointer obtained from
// OldListLevelInfo before this call must not be used after it.
void TdxRtfInputPosition::SetOldListLevelInfo(std::unique_ptr<TdxRtfOldListLevelInfo> AValue) {
  FOldListLevelInfo = std::move(AValue);
}

// Created at the first request, over the piece table that the position has at that moment.
TdxRtfOldListLevelInfoCollection& TdxRtfInputPosition::OldListLevelInfoCollection() {
  if (!FOldListLevelInfoCollection)
    FOldListLevelInfoCollection = std::make_unique<TdxRtfOldListLevelInfoCollection>(
        PieceTable(), PieceTable()->DocumentModel());
  return *FOldListLevelInfoCollection;
}

// ---- Texts ---------------------------------------------------------------------------------

std::unique_ptr<TdxStringValueDestination> TdxTextBeforeDestination::CreateEmptyClone() {
  // The clone has to be of this very class: NestedGroupFinished tells the text before from the
  // text after by the type of the destination alone.
  return std::make_unique<TdxTextBeforeDestination>(Importer());
}

std::unique_ptr<TdxStringValueDestination> TdxTextAfterDestination::CreateEmptyClone() {
  return std::make_unique<TdxTextAfterDestination>(Importer());
}

// ---- Base ----------------------------------------------------------------------------------

void TdxDestinationOldParagraphNumberingBase::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  // The texts are kept in the destination until its own group closes. If a group holds two texts
  // of the same kind, the later one replaces the earlier; nested groups of other kinds are ignored
  // here.
  if (auto before = dynamic_cast<TdxTextBeforeDestination*>(&ANestedDestination))
    FTextBefore = before->GetValue();
  else if (auto after = dynamic_cast<TdxTextAfterDestination*>(&ANestedDestination))
    FTextAfter = after->GetValue();
}

// Moves the collected texts into the level info while the group's state is still current. The
// assignment does not depend on a text having been read: a group without one leaves an empty text,
// even if the level was cloned from a section level that had one.
void TdxDestinationOldParagraphNumberingBase::BeforePopRtfState() {
  if (TdxRtfOldListLevelInfo* level = Level(Importer())) {
    level->FTextBefore = FTextBefore;
    level->FTextAfter = FTextAfter;
  }
}

// The keywords that `\pn` and `\pnseclvl` have in common. Both tables are built once and shared by
// all groups, so the handlers keep no state of their own and find what they change through the
// importer.
void TdxDestinationOldParagraphNumberingBase::AppendParagraphNumberingDescKeywords(
    TdxKeywordTranslatorTable& ATable) {
  ATable.Add("pncard", &FormatKeywordHandler<TFormat::CardinalText>);
  ATable.Add("pndec", &FormatKeywordHandler<TFormat::Decimal>);
  ATable.Add("pnucltr", &FormatKeywordHandler<TFormat::UpperLetter>);
  ATable.Add("pnucrm", &FormatKeywordHandler<TFormat::UpperRoman>);
  ATable.Add("pnlcltr", &FormatKeywordHandler<TFormat::LowerLetter>);
  ATable.Add("pnlcrm", &FormatKeywordHandler<TFormat::LowerRoman>);
  ATable.Add("pnord", &FormatKeywordHandler<TFormat::Ordinal>);
  ATable.Add("pnordt", &FormatKeywordHandler<TFormat::OrdinalText>);
  ATable.Add("pncnum", &FormatKeywordHandler<TFormat::DecimalEnclosedCircle>);
  using U = TdxRichEditUnderlineType;
  ATable.Add("pnuldash", &OldNumberingUnderlineHandler<U::Dashed>);
  ATable.Add("pnuldashd", &OldNumberingUnderlineHandler<U::DashDotted>);
  ATable.Add("pnuldashdd", &OldNumberingUnderlineHandler<U::DashDotDotted>);
  ATable.Add("pnulhair", &OldNumberingUnderlineHandler<U::ThickSingle>);
  ATable.Add("pnulth", &OldNumberingUnderlineHandler<U::ThickSingle>);
  ATable.Add("pnulwave", &OldNumberingUnderlineHandler<U::Wave>);
  ATable.Add("pnul", [](TImporter& AImporter, int32_t, bool) {
    Chars(AImporter).SetUnderlineWordsOnly(false);
  });
  ATable.Add("pnuld", &OldNumberingUnderlineHandler<U::Dotted>);
  ATable.Add("pnuldb", &OldNumberingUnderlineHandler<U::Double>);
  ATable.Add("pnulnone", &OldNumberingUnderlineHandler<U::None>);
  ATable.Add("pnulw", [](TImporter& AImporter, int32_t, bool) {
    Chars(AImporter).SetUnderlineWordsOnly(true);
  });
  // Without a number the keyword selects the document's default font. The number is a font number
  // of the document's font table, not a position in it.
  ATable.Add("pnf", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    TdxRtfDocumentProperties& properties = AImporter.DocumentProperties();
    const int32_t number = AHasParameter ? AValue : properties.DefaultFontNumber();
    AImporter.SetFont(*properties.Fonts().GetRtfFontInfoById(number));
  });
  ATable.Add("pnfs", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // Clamped like \fs: the model holds sizes up to its maximum.
    const int32_t size = AHasParameter ? std::max(1, AValue) : 24;
    Chars(AImporter).SetDoubleFontSize(
        std::min(size, TdxCharacterFormattingInfo::MaxDoubleFontSize));
  });
  ATable.Add("pnb", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Chars(AImporter).SetFontBold(OldNumberingZeroTest(AValue, AHasParameter));
  });
  ATable.Add("pni", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Chars(AImporter).SetFontItalic(OldNumberingZeroTest(AValue, AHasParameter));
  });
  ATable.Add("pncaps", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Chars(AImporter).SetAllCaps(!AHasParameter || AValue > 0);
  });
  ATable.Add("pnscaps", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Chars(AImporter).SetAllCaps(OldNumberingZeroTest(AValue, AHasParameter));
  });
  ATable.Add("pnstrike", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    Chars(AImporter).SetFontStrikeoutType(OldNumberingZeroTest(AValue, AHasParameter)
                                              ? TdxRichEditStrikeoutType::Single
                                              : TdxRichEditStrikeoutType::None);
  });
  ATable.Add("pncf", [](TImporter& AImporter, int32_t AValue, bool) {
    Chars(AImporter).SetForeColor(AImporter.DocumentProperties().Colors().GetRtfColorById(AValue));
  });
  ATable.Add("pnindent", [](TImporter& AImporter, int32_t AValue, bool) {
    TdxRtfParagraphFormattingInfo& info = Info(AImporter);
    // The absolute value is taken in 64 bits because the most negative 32-bit number has no
    // positive counterpart in 32 bits. It comes out one above the largest 32-bit value and is then
    // cut to MaxInt, so the cast below cannot overflow.
    const int64_t magnitude = std::min<int64_t>(std::llabs(static_cast<int64_t>(AValue)), MaxInt);
    info.SetFirstLineIndent(AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(
        static_cast<int32_t>(magnitude)));
    // The sign goes into the indent type and the indent itself stays a magnitude: `\pnindent-360`
    // stores the model value of 360 twips as a hanging indent, `\pnindent360` the same value as an
    // indented first line.
    info.SetFirstLineIndentType(AValue < 0 ? TdxRichEditParagraphFirstLineIndent::Hanging
                                           : TdxRichEditParagraphFirstLineIndent::Indented);
  });
  ATable.Add("pnsp", [](TImporter&, int32_t, bool) {});
  // Takes effect only in CreateMultiLevelList, where the pattern of the level above is put in
  // front of this one.
  ATable.Add("pnprev", [](TImporter& AImporter, int32_t, bool) {
    if (TdxRtfOldListLevelInfo* level = Level(AImporter))
      level->FIncludeInformationFromPreviousLevel = true;
  });
  ATable.Add("pnstart", [](TImporter& AImporter, int32_t AValue, bool) {
    // A level cannot start below 0.
    if (TdxRtfOldListLevelInfo* level = Level(AImporter); level && AValue >= 0)
      level->FListLevelProperties->SetStart(AValue);
  });
  // Changes only the type and keeps the size of the indent. `\pnindent` sets the type as well, so
  // of the two keywords the one read last decides it.
  ATable.Add("pnhang", [](TImporter& AImporter, int32_t, bool) {
    Info(AImporter).SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  });
  ATable.Add("pnrestart", [](TImporter&, int32_t, bool) {});
  const auto alignment = [](TImporter& AImporter, TdxListNumberAlignment AValue) {
    if (TdxRtfOldListLevelInfo* level = Level(AImporter))
      level->FListLevelProperties->SetAlignment(AValue);
  };
  ATable.Add("pnqc", [](TImporter& AImporter, int32_t, bool) {
    if (TdxRtfOldListLevelInfo* level = Level(AImporter))
      level->FListLevelProperties->SetAlignment(TdxListNumberAlignment::Center);
  });
  ATable.Add("pnql", [](TImporter& AImporter, int32_t, bool) {
    if (TdxRtfOldListLevelInfo* level = Level(AImporter))
      level->FListLevelProperties->SetAlignment(TdxListNumberAlignment::Left);
  });
  ATable.Add("pnqr", [](TImporter& AImporter, int32_t, bool) {
    if (TdxRtfOldListLevelInfo* level = Level(AImporter))
      level->FListLevelProperties->SetAlignment(TdxListNumberAlignment::Right);
  });
  (void)alignment;
  // Replaces the destination of the current group, which is why the text stands in a group of its
  // own inside the numbering group. The result comes back through NestedGroupFinished when that
  // inner group closes.
  ATable.Add("pntxtb", [](TImporter& AImporter, int32_t, bool) {
    AImporter.SetDestination(std::make_unique<TdxTextBeforeDestination>(AImporter));
  });
  ATable.Add("pntxta", [](TImporter& AImporter, int32_t, bool) {
    AImporter.SetDestination(std::make_unique<TdxTextAfterDestination>(AImporter));
  });
}

// ---- \pn -------------------------------------------------------------------------------------

TdxDestinationOldParagraphNumbering::TdxDestinationOldParagraphNumbering(TdxRtfImporter& AImporter)
    : TdxDestinationOldParagraphNumberingBase(AImporter) {
  TdxRtfInputPosition& position = AImporter.Position();
  // An existing level info is kept, as this constructor also runs for clones made by CreateClone.
  // Only a position without one gets a fresh level, so the code that runs when the group closes
  // can use it without a null test.
  if (!position.OldListLevelInfo())
    position.SetOldListLevelInfo(
        std::make_unique<TdxRtfOldListLevelInfo>(position.PieceTable(), AImporter.DocumentModel()));
  TdxCharacterFormattingBase& formatting = *position.CharacterFormatting();
  formatting.BeginUpdate();
  formatting.ResetUse(TdxCharacterFormattingOptions::AllOptions().Value());
  formatting.EndUpdate();
}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxDestinationOldParagraphNumbering::CreateClone() {
  return std::make_unique<TdxDestinationOldParagraphNumbering>(Importer());
}

const TdxKeywordTranslatorTable* TdxDestinationOldParagraphNumbering::GetKeywordHT() const {
  return &OldParagraphNumberingKeywordHT();
}

// An explicit list counts only if both `\ls` and `\ilvl` were read; one of them alone is not
// enough. Otherwise the index that belongs to the kind of list, simple or multi-level, decides.
bool TdxDestinationOldParagraphNumbering::HasList() const {
  if (FExplicitNumberingListIndex && FExplicitListLevelIndex)
    return true;
  return FSimpleList ? FSimpleListIndex >= 0 : FMultiLevelListIndex >= 0;
}

bool TdxDestinationOldParagraphNumbering::ShouldCreateNewList() const {
  if (HasList())
    return false;
  // A numbered level continues the current multi-level list if there is one. The first `\pnlvl1`
  // of a run thus creates the list, and later paragraphs at level 1 or 2 join it instead of
  // starting their own.
  if (FOldLevelNumber >= 0 && !FSimpleList)
    return Importer().Position().CurrentOldMultiLevelListIndex() < 0;
  TdxRtfOldListLevelInfo* level = Importer().Position().OldListLevelInfo();
  // A simple list always takes the way through CreateNewList, which itself looks for a list to
  // continue. Other numbering without a level number, bullets among it, does so unless
  // `\pnlvlcont` has suppressed the number.
  return FSimpleList || !(level && level->FSkipNumbering);
}

void TdxDestinationOldParagraphNumbering::BeforePopRtfState() {
  // Has to come first: the texts it puts into the level info are used below to build patterns and
  // to find a list to continue.
  TdxDestinationOldParagraphNumberingBase::BeforePopRtfState();
  TdxRtfInputPosition& position = Importer().Position();
  if (ShouldCreateNewList()) {
    CreateNewList();
  } else {
    // No list is made, so the indexes the position already holds are taken over for
    // AfterPopRtfState to use.
    FSkipNumbering = position.OldListLevelInfo()->FSkipNumbering;
    FSimpleListIndex = position.CurrentOldSimpleListIndex();
    FMultiLevelListIndex = position.CurrentOldMultiLevelListIndex();
  }
  // Read now because the pop restores the enclosing paragraph formatting. What the group set with
  // `\ls` and `\ilvl` survives only in the fields of this destination.
  const TdxRtfParagraphFormattingInfo& info = position.ParagraphFormattingInfo();
  if (FExplicitNumberingListIndex && FExplicitListLevelIndex) {
    FListLevelIndex = info.ListLevelIndex();
    FNumberingListIndex = info.FNumberingListIndex;
  } else {
    // RTF counts levels from 1 and the model from 0: `\pnlvl3` gives level index 2. Without a
    // level number the paragraph is at the top level, 0.
    FListLevelIndex = FOldLevelNumber >= 0 ? FOldLevelNumber - 1 : 0;
  }
}

void TdxDestinationOldParagraphNumbering::AfterPopRtfState() {
  // This is the enclosing state now; the one the keywords wrote to is gone. Everything needed here
  // must have been stored in fields by BeforePopRtfState.
  TdxRtfInputPosition& position = Importer().Position();
  TdxRtfParagraphFormattingInfo& info = position.ParagraphFormattingInfo();
  info.SetListLevelIndex(FListLevelIndex);
  position.SetCurrentOldListSkipNumbering(FSkipNumbering);
  // The current list of the position changes only if the group produced one. A group that merely
  // continued the current list leaves these values alone.
  if (FIsOldNumberingListCreated) {
    position.SetCurrentOldMultiLevelListIndex(FMultiLevelListIndex);
    position.SetCurrentOldSimpleListIndex(FSimpleListIndex);
    position.SetCurrentOldSimpleList(FSimpleList);
  }
  // The order of the cases is a ranking: an explicit list wins over a suppressed number, and that
  // wins over the old-style lists.
  if (FExplicitNumberingListIndex && FExplicitListLevelIndex) {
    info.FNumberingListIndex = FNumberingListIndex;
    info.SetListLevelIndex(FListLevelIndex);
  } else if (FSkipNumbering) {
    // Marks a paragraph that is numbered but shows no number. PreviousParagraphListIndex passes
    // over this value, so such a paragraph does not break a list.
    info.FNumberingListIndex = -2;
  } else {
    info.FNumberingListIndex = FSimpleList ? FSimpleListIndex : FMultiLevelListIndex;
  }
}

void TdxDestinationOldParagraphNumbering::CreateNewList() {
  TdxRtfImporter& importer = Importer();
  TdxRtfInputPosition& position = importer.Position();
  if (FSimpleList) {
    CreateSimpleList();
    FSimpleListIndex = LastListIndex(importer.DocumentModel());
    // AfterPopRtfState writes both indexes back together, so the one for the other kind of list is
    // carried along unchanged.
    FMultiLevelListIndex = position.CurrentOldMultiLevelListIndex();
    return;
  }
  // Bullets of one kind share one list wherever they stand, as in the
  // programs that write them: a list of each would make a long bulleted
  // document slow to read and write, and saves would hold a list for each.
  const bool bullet =
      position.OldListLevelInfo()->FListLevelProperties->Format() == TFormat::Bullet;
  // Bullets are told by their format alone; any other format without the simple flag becomes a
  // multi-level list.
  const int32_t continued = bullet ? FindContinuedBulletList() : -1;
  // Nothing is created in this case, but the flag is what makes AfterPopRtfState pass the index
  // that was found to the enclosing position.
  if (continued >= 0)
    FIsOldNumberingListCreated = true;
  else if (bullet)
    CreateBulletList();
  else
    CreateMultiLevelList();
  FMultiLevelListIndex = continued >= 0 ? continued : LastListIndex(importer.DocumentModel());
  FSimpleListIndex = position.CurrentOldSimpleListIndex();
}

// The nine levels share one pattern and differ in their left indent, which grows by `step` from
// the first line indent of the group. The pattern holds no number placeholder, just the two texts
// joined.
void TdxDestinationOldParagraphNumbering::CreateBulletList() {
  TdxRtfImporter& importer = Importer();
  TdxDocumentModel* model = importer.DocumentModel();
  const int32_t step = model->UnitConverter()->DocumentsToModelUnits(150);
  const TdxRtfOldListLevelInfo& info = *importer.Position().OldListLevelInfo();
  const int32_t firstLine = importer.Position().ParagraphFormattingInfo().FirstLineIndent();
  const String pattern = Literal(info.FTextBefore) + Literal(info.FTextAfter);
  TdxAbstractNumberingList& list = AddAbstractList(importer, [&](TdxListLevel& ALevel, int32_t i) {
    SetUpLevel(importer, ALevel, step * i + firstLine, pattern, true);
    // A bullet level, not a number with literal text: writers and other
    // programs tell the two apart.
    ALevel.ListLevelProperties()->SetFormat(TFormat::Bullet);
  });
  FIsOldNumberingListCreated = true;
  AddNumberingList(model, AbstractIndexOf(model, list));
  std::unique_ptr<TdxRtfOldListLevelInfo> bullet = CurrentBullet();
  // Computed in a statement of its own because `bullet` is moved away in the next one. The list
  // index stored with it is that of the list added just above.
  const size_t kind = BulletKind(*bullet);
  importer.OldBulletLists().emplace(
      kind, TdxRtfImporter::TOldBulletList{std::move(bullet), LastListIndex(model)});
}

void TdxDestinationOldParagraphNumbering::CreateMultiLevelList() {
  TdxRtfImporter& importer = Importer();
  TdxDocumentModel* model = importer.DocumentModel();
  TdxRtfOldListLevelInfoCollection& levels = importer.Position().OldListLevelInfoCollection();
  // Carries the full pattern of one level to the next while the levels are set up from the top
  // down.
  String previous;
  TdxAbstractNumberingList& list = AddAbstractList(importer, [&](TdxListLevel& ALevel, int32_t i) {
    // The stored levels are numbered from 1, as in the keywords, so model level 0 takes item 1 and
    // model level 8 takes item 9.
    const TdxRtfOldListLevelInfo& d = levels.GetItem(i + 1);
    String pattern = LevelPattern(d.FTextBefore, i, d.FTextAfter);
    // If levels 1 and 2 both have "." after the number and level 2 includes the one before, the
    // patterns are `%0:s.` and `%0:s.%1:s.`. Since `previous` keeps the joined pattern, a third
    // level that includes it shows three numbers. A level that does not include it starts a new
    // chain.
    if (i > 0 && d.FIncludeInformationFromPreviousLevel)
      pattern = previous + pattern;
    previous = pattern;
    SetUpLevel(importer, ALevel, d.FIndent, pattern, false);
  });
  FIsOldNumberingListCreated = true;
  AddNumberingList(model, AbstractIndexOf(model, list));
}

// Looks for a list whose recorded texts before and after the number equal those of this group.
// Format and start value are not compared, as CreateSimpleList can override them on the top level
// of the continued list.
int32_t TdxDestinationOldParagraphNumbering::FindContinuedSimpleList() const {
  TdxRtfImporter& importer = Importer();
  TdxRtfInputPosition& position = importer.Position();
  const TdxRtfOldListLevelInfo& current = *position.OldListLevelInfo();
  auto& infos = importer.NumberingListToOldListLevelInfoMap();
  auto continues = [&](int32_t AListIndex) {
    auto found = infos.find(AListIndex);
    return found != infos.end() && found->second->FTextBefore == current.FTextBefore &&
           found->second->FTextAfter == current.FTextAfter;
  };
  // While a simple list is current it is the only candidate: if its texts differ, the answer is -1
  // and the preceding paragraphs are not consulted.
  if (position.CurrentOldSimpleList() && position.CurrentOldSimpleListIndex() >= 0) {
    const int32_t candidate = position.CurrentOldSimpleListIndex();
    return continues(candidate) ? candidate : -1;
  }
  const int32_t previous = PreviousParagraphListIndex(importer);
  return previous >= 0 && continues(previous) ? previous : -1;
}

// The level info together with what the keywords left in the position: character formatting and
// first line indent. A bullet is stored and looked up in this same form, so the two sides compare
// like with like.
std::unique_ptr<TdxRtfOldListLevelInfo> TdxDestinationOldParagraphNumbering::CurrentBullet() const {
  TdxRtfInputPosition& position = Importer().Position();
  std::unique_ptr<TdxRtfOldListLevelInfo> bullet = position.OldListLevelInfo()->Clone();
  bullet->FCharacterProperties->CopyFrom(position.CharacterFormatting());
  bullet->FIndent = position.ParagraphFormattingInfo().FirstLineIndent();
  return bullet;
}

int32_t TdxDestinationOldParagraphNumbering::FindContinuedBulletList() const {
  const std::unique_ptr<TdxRtfOldListLevelInfo> current = CurrentBullet();
  auto [first, last] = Importer().OldBulletLists().equal_range(BulletKind(*current));
  // Bullets with the same key may still differ in character formatting, which is not hashed, or
  // collide by chance. So the walk goes through all entries of that key and compares the four
  // parts in full.
  for (auto it = first; it != last; ++it) {
    const TdxRtfOldListLevelInfo& kept = *it->second.Bullet;
    if (kept.FTextBefore == current->FTextBefore && kept.FTextAfter == current->FTextAfter &&
        kept.FIndent == current->FIndent &&
        kept.FCharacterProperties->Equals(current->FCharacterProperties.get()))
      return it->second.ListIndex;
  }
  return -1;
}

void TdxDestinationOldParagraphNumbering::CreateSimpleList() {
  TdxRtfImporter& importer = Importer();
  TdxDocumentModel* model = importer.DocumentModel();
  TdxRtfInputPosition& position = importer.Position();
  const TdxRtfOldListLevelInfo& info = *position.OldListLevelInfo();
  const TdxListLevelInfo& levelInfo = *info.FListLevelProperties;
  const int32_t firstLine = position.ParagraphFormattingInfo().FirstLineIndent();
  const int32_t continued = FindContinuedSimpleList();
  // Without a list to continue, a new abstract list with its numbering list is added. Otherwise a
  // new numbering list is put on the abstract list of the continued one, and only its level 0 is
  // replaced by an override.
  if (continued < 0) {
    TdxAbstractNumberingList& list =
        AddAbstractList(importer, [&](TdxListLevel& ALevel, int32_t i) {
          SetUpLevel(importer, ALevel, 150 * i + firstLine,
                     LevelPattern(info.FTextBefore, i, info.FTextAfter), true);
          TdxListLevelProperties& properties = *ALevel.ListLevelProperties();
          if (levelInfo.Start() > 0)
            properties.SetStart(levelInfo.Start());
          if (levelInfo.Format() != TFormat::Decimal)
            properties.SetFormat(levelInfo.Format());
        });
    FIsOldNumberingListCreated = true;
    AddNumberingList(model, AbstractIndexOf(model, list));
  } else {
    TdxNumberingListCollection& lists = *model->NumberingLists();
    const int32_t abstractIndex = lists[continued]->AbstractNumberingListIndex();
    auto list = std::make_unique<TdxNumberingList>(model, abstractIndex);
    auto level = std::make_unique<TdxOverrideListLevel>(model);
    TdxListLevelProperties& properties = *level->ListLevelProperties();
    if (levelInfo.Start() >= 0)
      properties.SetStart(levelInfo.Start());
    if (levelInfo.Format() != TFormat::Decimal)
      properties.SetFormat(levelInfo.Format());
    if (lists.Count() > 0 &&
        lists[lists.Count() - 1]->Levels()->GetItem(0)->ListLevelProperties()->Format() !=
            properties.Format())
      level->SetOverrideStart(true);
    SetUpLevel(importer, *level, firstLine, LevelPattern(info.FTextBefore, 0, info.FTextAfter),
               true);
    list->SetLevel(0, std::move(level));
    model->AddNumberingListUsingHistory(std::move(list));
  }
  // The last list is the one added just now, in both cases above, and the next simple group is
  // compared with what is recorded here. A clone is stored because the position owns `info` and
  // may replace it.
  importer.NumberingListToOldListLevelInfoMap()[LastListIndex(model)] = info.Clone();
}

const TdxKeywordTranslatorTable&
TdxDestinationOldParagraphNumbering::OldParagraphNumberingKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    // Level 10 only marks a simple list and leaves the level info alone. Levels 1 to 9 select a
    // level of a multi-level list and withdraw the simple flag if it was set before.
    result.Add("pnlvl", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
      TdxDestinationOldParagraphNumbering* destination = CurrentNumbering(AImporter);
      // Levels are 1 to 9, and 10 for a simple list; others mean nothing.
      if (!destination || AValue < 1 || AValue > TdxRtfOldListLevelInfoCollection::MaxLevelNumber)
        return;
      if (AHasParameter && AValue == TdxRtfOldListLevelInfoCollection::MaxLevelNumber) {
        destination->FSimpleList = true;
        return;
      }
      destination->FOldLevelNumber = AValue;
      destination->FSimpleList = false;
      TdxRtfInputPosition& position = AImporter.Position();
      // The section's level is cloned so that further keywords of this paragraph do not alter the
      // stored definition. What earlier keywords of the group wrote to the level info is replaced,
      // so formats and start values have to follow `\pnlvl`.
      position.SetOldListLevelInfo(position.OldListLevelInfoCollection().GetItem(AValue).Clone());
    });
    // Only sets the format; CreateNewList later chooses a bullet list by it.
    result.Add("pnlvlblt", [](TImporter& AImporter, int32_t, bool) {
      if (TdxRtfOldListLevelInfo* level = Level(AImporter))
        level->FListLevelProperties->SetFormat(TFormat::Bullet);
    });
    result.Add("pnlvlbody", [](TImporter& AImporter, int32_t, bool) {
      if (TdxDestinationOldParagraphNumbering* destination = CurrentNumbering(AImporter))
        destination->FSimpleList = true;
    });
    // The flag travels from the level info through FSkipNumbering to the enclosing state, where
    // the paragraph gets -2 in place of a list index.
    result.Add("pnlvlcont", [](TImporter& AImporter, int32_t, bool) {
      if (TdxRtfOldListLevelInfo* level = Level(AImporter))
        level->FSkipNumbering = true;
    });
    result.Add("ilvl", [](TImporter& AImporter, int32_t AValue, bool) {
      Info(AImporter).SetListLevelIndex(AValue);
      if (TdxDestinationOldParagraphNumbering* destination = CurrentNumbering(AImporter))
        destination->FExplicitListLevelIndex = true;
    });
    // The number in the document names a list override, and the map turns it into the index of a
    // numbering list in the model. A number missing from the map leaves the paragraph's list index
    // as it was.
    result.Add("ls", [](TImporter& AImporter, int32_t AValue, bool) {
      auto& map = AImporter.ListOverrideIndexToNumberingListIndexMap();
      auto found = map.find(AValue);
      if (found != map.end())
        Info(AImporter).FNumberingListIndex = found->second;
      if (TdxDestinationOldParagraphNumbering* destination = CurrentNumbering(AImporter))
        destination->FExplicitNumberingListIndex = true;
    });
    AppendParagraphNumberingDescKeywords(result);
    return result;
  }();
  return table;
}

// ---- \pnseclvl -------------------------------------------------------------------------------

TdxDestinationOldSectionNumberingLevel::TdxDestinationOldSectionNumberingLevel(
    TdxRtfImporter& AImporter, int32_t ALevelNumber)
    : TdxDestinationOldParagraphNumberingBase(AImporter), FLevelNumber(ALevelNumber) {
  TdxRtfInputPosition& position = AImporter.Position();
  // Unlike `\pn`, this always starts from a fresh level, so nothing from a level read before it
  // gets into the new definition.
  position.SetOldListLevelInfo(
      std::make_unique<TdxRtfOldListLevelInfo>(position.PieceTable(), AImporter.DocumentModel()));
}

std::unique_ptr<TdxRichEditRtfDestinationBase>
TdxDestinationOldSectionNumberingLevel::CreateClone() {
  return std::make_unique<TdxDestinationOldSectionNumberingLevel>(Importer(), FLevelNumber);
}

const TdxKeywordTranslatorTable* TdxDestinationOldSectionNumberingLevel::GetKeywordHT() const {
  return &OldSectionNumberingKeywordHT();
}

void TdxDestinationOldSectionNumberingLevel::BeforePopRtfState() {
  // The texts have to be in the level info before it is cloned below, or the stored level would
  // lack them.
  TdxDestinationOldParagraphNumberingBase::BeforePopRtfState();
  TdxRtfInputPosition& position = Importer().Position();
  std::unique_ptr<TdxRtfOldListLevelInfo> level = position.OldListLevelInfo()->Clone();
  // Formatting and indent were collected in the position, so they are added to the clone before it
  // is stored.
  level->FCharacterProperties->CopyFrom(position.CharacterFormatting());
  level->FIndent = position.ParagraphFormattingInfo().FirstLineIndent();
  // Overwrites an earlier definition of the same level. Lists already built are not affected:
  // CreateMultiLevelList reads these levels at the moment it creates a list.
  position.OldListLevelInfoCollection().GetItem(FLevelNumber).CopyFrom(level.get());
}

const TdxKeywordTranslatorTable&
TdxDestinationOldSectionNumberingLevel::OldSectionNumberingKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    // Only the shared keywords are known here. `\pnlvl`, `\ls` and the others that choose a list
    // belong to the `\pn` table, as a section level describes numbering without applying it to a
    // paragraph.
    AppendParagraphNumberingDescKeywords(result);
    return result;
  }();
  return table;
}

} // namespace zendrel
