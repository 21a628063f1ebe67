/*
 * Turns the entries of an RTF style sheet into paragraph and character styles of the document
 * model and writes the document's default properties. Keywords collect an entry's values in the
 * input position while its text gathers as the style's name, and the end of the group builds the
 * style from both. The enclosing style sheet destination builds paragraph styles; a character
 * style entry builds its own just before its state is popped. Both record the RTF number against
 * the model index, which is how later entries find their parents. ApplyStyleLinks needs these maps
 * complete, because a link may name a style defined further down.
 */
#include "formats/rtf/RtfStyleSheetDestination.h"

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfTableStyleDestination.h"
#include "formats/rtf/RtfValueDestinations.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;

// The paragraph values of the current input position serve as the scratch record of the entry
// being read; CreateParagraphStyle reads them back when the group ends.
TdxRtfParagraphFormattingInfo& StyleParagraph(TImporter& AImporter) {
  return AImporter.Position().ParagraphFormattingInfo();
}

bool IsBlank(Char ACh) {
  return ACh == u' ';
}

// Gives null when the current destination is of another class, so a handler shared by several
// keyword tables can try one class after the other.
template <class T>
T* CurrentStyle(TImporter& AImporter) {
  return dynamic_cast<T*>(AImporter.Destination());
}

// Both keyword tables of this unit use this handler, so it has to find out which kind of entry is
// open. With any other destination current, the keyword has no effect.
void SetQFormat(TImporter& AImporter, int32_t, bool) {
  if (auto entry = CurrentStyle<TdxStyleSheetDestination>(AImporter))
    entry->FQFormat = true;
  else if (auto style = CurrentStyle<TdxDestinationCharacterStyle>(AImporter))
    style->FQFormat = true;
}

// The same field serves both kinds of entry but points in opposite directions: a paragraph style
// names its character style here, a character style names its paragraph style. The code that
// finishes the entry puts the pair in order.
void SetStyleLink(TImporter& AImporter, int32_t AValue, bool) {
  StyleParagraph(AImporter).FStyleLink = AValue;
}

} // namespace

// ---- TdxStyleSheetDestination ------------------------------------------------------

TdxStyleSheetDestination::TdxStyleSheetDestination(TdxRtfImporter& AImporter)
    : TdxDestinationPieceTable(AImporter, AImporter.PieceTable()) {}

// An entry starts with the name text gathered so far, but FQFormat is not copied: the clone begins
// with false and has to meet its own \sqformat.
std::unique_ptr<TdxRichEditRtfDestinationBase> TdxStyleSheetDestination::CreateClone() {
  auto clone = std::make_unique<TdxStyleSheetDestination>(Importer());
  clone->FStyleName = FStyleName;
  return clone;
}

void AppendStyleNameCharacter(String& AName, Char ACh) {
  // Converted before the test below, so a character that becomes a semicolon through the
  // conversion is left out as well.
  ACh = RtfNameCharacter(ACh);
  // The limit counts the raw text, aliases and commas included, because GetStyleName cuts the name
  // out afterwards. Characters beyond it are dropped without an error and reading goes on.
  if (ACh != u';' && AName.size() < ReaderLimits::RtfStyleNameLength)
    AName += ACh;
}

void TdxStyleSheetDestination::ProcessCharCore(Char ACh) {
  AppendStyleNameCharacter(FStyleName, ACh);
}

const TdxKeywordTranslatorTable* TdxStyleSheetDestination::GetKeywordHT() const {
  return &StyleSheetKeywordHT();
}

// Walks the pieces between commas and returns the first that still has characters after trimming.
// For " ,Heading 1 ,h1" the first piece is one blank and is passed over; the second runs from 2 to
// 12 and loses its last blank, which gives "Heading 1". Text of nothing but commas and blanks
// gives an empty string, and callers have to expect that.
String TdxStyleSheetDestination::GetStyleName(const String& AText) {
  size_t start = 0;
  // The test admits start equal to the size, so the empty piece after a trailing comma is looked
  // at like the others; after the last piece, start becomes size + 1 and the loop ends.
  while (start <= AText.size()) {
    size_t end = AText.find(u',', start);
    if (end == String::npos)
      end = AText.size();
    size_t first = start;
    while (first < end && IsBlank(AText[first]))
      ++first;
    size_t last = end;
    while (last > first && IsBlank(AText[last - 1]))
      --last;
    if (last > first)
      return AText.substr(first, last - first);
    start = end + 1;
  }
  return String();
}

void TdxStyleSheetDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  // An entry that met \cs or \ts has exchanged its destination for one of another class, so the
  // cast fails and no paragraph style is made for it.
  if (auto entry = dynamic_cast<TdxStyleSheetDestination*>(&ANestedDestination)) {
    entry->CreateParagraphStyle();
    FQFormat = false;
  }
}

// Runs on the finished entry while the position still holds its state.
void TdxStyleSheetDestination::CreateParagraphStyle() {
  // Works in a fixed order: choose or create the style, settle its name, note links, apply the
  // values as differences from what it inherits, and hand it to the model at the end. Until then a
  // new style belongs to the local pointer, so an early return discards it.
  TdxRtfImporter& importer = Importer();
  TdxDocumentModel* model = importer.DocumentModel();
  TdxRtfInputPosition& position = importer.Position();
  TdxRtfParagraphFormattingInfo& info = position.ParagraphFormattingInfo();
  TdxParagraphStyleCollection* styles = model->ParagraphStyles();
  std::map<int32_t, int32_t>& indexes = importer.ParagraphStyleCollectionIndex();
  std::unique_ptr<TdxParagraphStyle> created;
  TdxParagraphStyle* style;
  String name = GetStyleName(FStyleName);
  // An entry named as the style it would be based on (a "Normal" under a
  // number other than 0) is a style of its own: it takes what it says and
  // nothing of that style.
  bool basedOnNothing = false;
  // Number 0 stands for the style the model already holds at index 0. It is changed in place, so
  // created stays empty, which the checks further down use to tell the two cases apart.
  if (info.FStyleIndex == 0) {
    style = static_cast<TdxParagraphStyle*>(styles->GetItem(0));
  } else {
    // A parent read earlier is given at once: setting it on a style of the
    // model would drop every style's cached values, once per entry.
    auto parentIndex = indexes.find(info.FParentStyleIndex);
    auto parent = parentIndex == indexes.end()
                      ? nullptr
                      : static_cast<TdxParagraphStyle*>(styles->GetItem(parentIndex->second));
    // Compared with the name as read, before a number is added to it. An entry "Normal" under
    // number 5 that is based on the model's "Normal" gets no parent here and then becomes "Normal
    // 1" below, or "Normal 2" if that is taken too.
    if (parent && !name.empty() && parent->StyleName() == name) {
      parent = nullptr;
      basedOnNothing = true;
    }
    created = std::make_unique<TdxParagraphStyle>(model, parent);
    style = created.get();
    // The model tells styles apart by name (copies, the writer): a name
    // taken already gets a number.
    if (!name.empty() && styles->GetStyleIndexByName(name) >= 0)
      for (int32_t n = 1;; ++n)
        if (const String free = name + u" " + IntToStr(n); styles->GetStyleIndexByName(free) < 0) {
          name = free;
          break;
        }
  }
  // An entry without a usable name leaves the style's present name alone, which matters for the
  // existing style at index 0.
  if (!name.empty())
    style->SetStyleNameCore(name);
  // Links are kept as pairs of RTF numbers, paragraph first, since the partner may not have been
  // read yet. With \s1\slink15 here and \cs15\slink1 in the character style, both entries produce
  // the pair 1 and 15, and emplace lets the second one pass without effect.
  if (info.FStyleLink >= 0)
    importer.LinkParagraphStyleIndexToCharacterStyleIndex().emplace(info.FStyleIndex,
                                                                    info.FStyleLink);
  if (info.FNextStyle >= 0)
    importer.NextParagraphStyleIndexTable()[info.FStyleIndex] = info.FNextStyle;

  // Values are stored relative to a base, so the base has to match the parent the style really
  // has. Without a parent that is the document defaults; comparing with the style named by
  // \sbasedon would drop values equal to that style's, although nothing would supply them any
  // more.
  if (basedOnNothing) {
    // Line spacing is worked out inside info first, because the call two lines down reads the
    // paragraph values from there.
    importer.ApplyLineSpacing(info);
    const TdxMergedParagraphProperties paragraphDefaults(*model->DefaultParagraphProperties());
    importer.ApplyParagraphProperties(*style->ParagraphProperties(), info, paragraphDefaults, true);
    const TdxMergedCharacterProperties characterDefaults(*model->DefaultCharacterProperties());
    importer.ApplyCharacterProperties(*style->CharacterProperties(),
                                      *position.CharacterFormatting()->Info(), characterDefaults,
                                      true);
    // There is no parent whose tabs could be taken into account, so the tabs read are set as they
    // are.
    style->Tabs()->SetTabs(info.FTabs);
  } else {
    importer.ApplyParagraphProperties(*style->ParagraphProperties(), info.FParentStyleIndex, info);
    // The -1 leaves out a character style: the base for the comparison is the parent paragraph
    // style over the document defaults.
    const std::unique_ptr<TdxMergedCharacterProperties> parent =
        importer.GetStyleMergedParagraphCharacterProperties(-1, info.FParentStyleIndex);
    importer.ApplyCharacterProperties(*style->CharacterProperties(),
                                      *position.CharacterFormatting()->Info(), *parent, true);
    importer.ApplyTabs(*style->Tabs(), info.FParentStyleIndex, info.FTabs);
  }
  // The pointer is null for an entry without frame values, and the style's frame then stays as it
  // is. Otherwise the old frame is cleared before a new one is made, so that values from an
  // earlier definition of the style at index 0 do not linger.
  if (TdxParagraphFrameFormattingBase* frame = position.ParagraphFrameFormattingInfo()) {
    style->SetFrameProperties(nullptr);
    style->CreateFrameProperties();
    importer.ApplyParagraphFrameFormatting(*style->FrameProperties(), *frame);
  }
  style->SetPrimary(FQFormat);

  // Looked up before the style is added, as the first definition of a number keeps it. A repeated
  // number other than 0 ends here; a repeated 0 has already changed the existing style and goes on
  // to the numbering.
  const bool known = indexes.count(info.FStyleIndex) != 0;
  if (known && created)
    return; // A repeated number: the created style goes.
  // The map is keyed by the style's address. A style about to be discarded has returned above, so
  // its pointer does not get in here, and releasing the new style to the collection below does not
  // change its address.
  if (info.FNumberingListIndex >= 0)
    importer.ParagraphStyleListOverrideIndexMap().emplace(
        style, TdxRtfNumberingListInfo{info.FNumberingListIndex, info.ListLevelIndex()});
  if (known)
    return;
  // Add returns the model index, which need not equal the RTF number: \s15 may well be the fourth
  // style. Everything that names a style by its RTF number goes through this map.
  indexes.emplace(info.FStyleIndex, styles->Add(std::unique_ptr<TdxStyleBase>(created.release())));
}

// Built on the first call and shared by all style sheet destinations afterwards. The handlers
// therefore keep no state of their own and work on the importer they are given.
const TdxKeywordTranslatorTable& TdxStyleSheetDestination::StyleSheetKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("s", [](TImporter& AImporter, int32_t AValue, bool) {
      StyleParagraph(AImporter).FStyleIndex = AValue;
    });
    result.Add("sqformat", &SetQFormat);
    result.Add("sbasedon", [](TImporter& AImporter, int32_t AValue, bool) {
      StyleParagraph(AImporter).FParentStyleIndex = AValue;
    });
    // Turns the open group into a character style entry. Text that follows gathers in the new
    // destination's name, and the number travels in its constructor instead of the paragraph
    // values.
    result.Add("cs", [](TImporter& AImporter, int32_t AValue, bool) {
      AImporter.SetDestination(std::make_unique<TdxDestinationCharacterStyle>(AImporter, AValue));
    });
    // Works as for \cs: the table style's destination takes over the rest of the group.
    result.Add("ts", [](TImporter& AImporter, int32_t AValue, bool) {
      AImporter.SetDestination(std::make_unique<TdxDestinationTableStyle>(AImporter, AValue));
    });
    result.Add("slink", &SetStyleLink);
    // Stored as an RTF number. The style may be defined later, so ApplyStyleLinks resolves it when
    // the whole sheet is known.
    result.Add("snext", [](TImporter& AImporter, int32_t AValue, bool) {
      StyleParagraph(AImporter).FNextStyle = AValue;
    });
    result.Add("ls", [](TImporter& AImporter, int32_t AValue, bool) {
      StyleParagraph(AImporter).FNumberingListIndex = AValue;
    });
    result.Add("ilvl", [](TImporter& AImporter, int32_t AValue, bool) {
      StyleParagraph(AImporter).SetListLevelIndex(AValue);
    });
    AddParagraphPropertiesKeywords(result);
    AddCharacterPropertiesKeywords(result);
    AddCommonTabKeywords(result);
    return result;
  }();
  return table;
}

// ---- TdxDestinationCharacterStyle --------------------------------------------------

TdxDestinationCharacterStyle::TdxDestinationCharacterStyle(TdxRtfImporter& AImporter,
                                                           int32_t ARtfStyleIndex)
    : TdxDestinationPieceTable(AImporter, AImporter.PieceTable()), FRtfStyleIndex(ARtfStyleIndex) {}

void TdxDestinationCharacterStyle::ProcessCharCore(Char ACh) {
  // Shares the helper with paragraph entries, so both kinds of name obey the same limit and the
  // same treatment of the semicolon.
  AppendStyleNameCharacter(FStyleName, ACh);
}

const TdxKeywordTranslatorTable* TdxDestinationCharacterStyle::GetKeywordHT() const {
  return &CharacterStyleKeywordHT();
}

// Runs while the input position still holds the entry's values; after the pop they would be those
// of the enclosing group. The first entry for a number counts, and a repeated one returns before
// it touches the model.
void TdxDestinationCharacterStyle::BeforePopRtfState() {
  TdxRtfImporter& importer = Importer();
  TdxDocumentModel* model = importer.DocumentModel();
  TdxRtfInputPosition& position = importer.Position();
  const String name = TdxStyleSheetDestination::GetStyleName(FStyleName);
  const int32_t number = FRtfStyleIndex;
  std::map<int32_t, int32_t>& indexes = importer.CharacterStyleCollectionIndex();
  if (indexes.count(number))
    return;
  TdxCharacterStyleCollection* styles = model->CharacterStyles();
  const int32_t parentNumber = position.RtfFormattingInfo()->ParentStyleIndex();
  // Looked up before the entry's own number is recorded, so a style based on itself, such as
  // \cs10\sbasedon10, finds no parent. The iterator stays valid through the emplace below, because
  // inserting into a std::map does not disturb existing iterators.
  auto parent = indexes.find(parentNumber);
  // A style of the same name already in the model is taken over instead of being doubled, so two
  // RTF numbers can lead to one model index.
  int32_t index = styles->GetStyleIndexByName(name, false);
  if (index < 0) {
    // A new style takes its parent at once (see the paragraph styles).
    auto created = std::make_unique<TdxCharacterStyle>(
        model, parent == indexes.end()
                   ? nullptr
                   : static_cast<TdxCharacterStyle*>(styles->GetItem(parent->second)));
    created->SetStyleNameCore(name);
    index = styles->Add(std::unique_ptr<TdxStyleBase>(created.release()));
  }
  indexes.emplace(number, index);
  auto style = static_cast<TdxCharacterStyle*>(styles->GetItem(index));
  style->SetPrimary(FQFormat);
  const int32_t link = position.ParagraphFormattingInfo().FStyleLink;
  // The pair is stored paragraph first, as in CreateParagraphStyle, so here the link is the key
  // and the entry's own number the value.
  if (link >= 0)
    importer.LinkParagraphStyleIndexToCharacterStyleIndex().emplace(link, number);
  const TdxCharacterFormattingBase& values = *position.CharacterFormatting();
  // The default font style is treated apart: it gets no differences from a parent, just font name,
  // size and colour, and those only if the model takes appearance properties. Other styles store
  // what differs from their merged parent.
  if (name != TdxCharacterStyleCollection::DefaultParagraphFontName) {
    const std::unique_ptr<TdxMergedCharacterProperties> merged =
        importer.GetStyleMergedCharacterProperties(parentNumber);
    importer.ApplyCharacterProperties(*style->CharacterProperties(), *values.Info(), *merged, true);
  } else if (model->ShouldApplyAppearanceProperties()) {
    TdxCharacterProperties& properties = *style->CharacterProperties();
    // The changes up to EndUpdate are bracketed so that they count as one update of the
    // properties.
    properties.BeginUpdate();
    if (properties.FontName() != values.FontName())
      properties.SetFontName(values.FontName());
    if (properties.DoubleFontSize() != values.DoubleFontSize())
      properties.SetDoubleFontSize(values.DoubleFontSize());
    if (properties.ForeColor() != values.ForeColor())
      properties.SetForeColor(values.ForeColor());
    else
      properties.SetForeColor(importer.DocumentProperties().Colors().GetRtfColorById(0));
    properties.EndUpdate();
  }
  // Matters for a style that was found by name and so did not get its parent when constructed; a
  // style created above already has it and fails the first test. IsParentValid must agree before
  // the parent is changed.
  if (parent != indexes.end()) {
    TdxStyleBase* parentStyle = styles->GetItem(parent->second);
    if (style->Parent() != parentStyle && style->IsParentValid(parentStyle))
      style->SetParentStyleCore(parentStyle);
  }
}

const TdxKeywordTranslatorTable& TdxDestinationCharacterStyle::CharacterStyleKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("sbasedon", [](TImporter& AImporter, int32_t AValue, bool) {
      AImporter.Position().RtfFormattingInfo()->SetParentStyleIndex(AValue);
    });
    result.Add("slink", &SetStyleLink);
    result.Add("sqformat", &SetQFormat);
    AddCharacterPropertiesKeywords(result);
    return result;
  }();
  return table;
}

// ---- Default properties --------------------------------------------------------------

TdxDefaultCharacterPropertiesDestination::TdxDefaultCharacterPropertiesDestination(
    TdxRtfImporter& AImporter)
    : TdxDestinationPieceTable(AImporter, AImporter.PieceTable()) {
  // The value is in half points, so 20 means 10 points. It goes into the position of the open
  // group, where a later \fs replaces it before BeforePopRtfState reads it.
  AImporter.Position().CharacterFormatting()->SetDoubleFontSize(20);
}

const TdxKeywordTranslatorTable* TdxDefaultCharacterPropertiesDestination::GetKeywordHT() const {
  return &DefaultCharacterKeywordHT();
}

// The group's values are applied when it closes, so the order of its keywords does not matter. The
// present defaults serve as the base of the comparison and are the target as well.
void TdxDefaultCharacterPropertiesDestination::BeforePopRtfState() {
  TdxRtfImporter& importer = Importer();
  TdxCharacterProperties& defaults = *importer.DocumentModel()->DefaultCharacterProperties();
  const TdxMergedCharacterProperties merged(defaults);
  importer.ApplyCharacterProperties(defaults, *importer.Position().CharacterFormatting()->Info(),
                                    merged, false);
}

// Takes character keywords alone; style keywords such as \sbasedon have no handler in this table.
const TdxKeywordTranslatorTable&
TdxDefaultCharacterPropertiesDestination::DefaultCharacterKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    AddCharacterPropertiesKeywords(result);
    return result;
  }();
  return table;
}

TdxDefaultParagraphPropertiesDestination::TdxDefaultParagraphPropertiesDestination(
    TdxRtfImporter& AImporter)
    : TdxDestinationPieceTable(AImporter, AImporter.PieceTable()) {}

const TdxKeywordTranslatorTable* TdxDefaultParagraphPropertiesDestination::GetKeywordHT() const {
  return &DefaultParagraphKeywordHT();
}

void TdxDefaultParagraphPropertiesDestination::BeforePopRtfState() {
  TdxRtfImporter& importer = Importer();
  TdxParagraphProperties& defaults = *importer.DocumentModel()->DefaultParagraphProperties();
  const TdxMergedParagraphProperties merged(defaults);
  TdxRtfParagraphFormattingInfo& info = importer.Position().ParagraphFormattingInfo();
  // Has to come before the values are applied, since it completes the line spacing in the same
  // info that the next call reads.
  importer.ApplyLineSpacing(info);
  importer.ApplyParagraphProperties(defaults, info, merged, false);
}

const TdxKeywordTranslatorTable&
TdxDefaultParagraphPropertiesDestination::DefaultParagraphKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    AddParagraphPropertiesKeywords(result);
    return result;
  }();
  return table;
}

} // namespace zendrel

// ---- The importer's style services ------------------------------------------------------

namespace zendrel {

// Gives the full set of character values a style stands for: its own and inherited ones first,
// then the document defaults for the rest. Entries compare their values with this set.
std::unique_ptr<TdxMergedCharacterProperties>
TdxRtfImporter::GetStyleMergedCharacterProperties(int32_t ARtfCharacterStyleIndex) {
  TdxDocumentModel* model = DocumentModel();
  auto style = static_cast<TdxCharacterStyle*>(
      model->CharacterStyles()->GetItem(GetCharacterStyleIndex(ARtfCharacterStyleIndex)));
  std::unique_ptr<TdxMergedCharacterProperties> result = style->GetMergedCharacterProperties();
  result->Merge(*model->DefaultCharacterProperties());
  return result;
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxRtfImporter::GetStyleMergedParagraphCharacterProperties(int32_t ARtfCharacterStyleIndex,
                                                           int32_t ARtfParagraphStyleIndex) {
  // Layers the paragraph style, the character style if its number is not negative, and the
  // document defaults, which come last. Both numbers are RTF numbers and are turned into model
  // indexes here.
  TdxDocumentModel* model = DocumentModel();
  auto paragraphStyle = static_cast<TdxParagraphStyle*>(
      model->ParagraphStyles()->GetItem(GetParagraphStyleIndex(ARtfParagraphStyleIndex)));
  std::unique_ptr<TdxMergedCharacterProperties> result =
      paragraphStyle->GetMergedCharacterProperties();
  if (ARtfCharacterStyleIndex >= 0) {
    auto characterStyle = static_cast<TdxCharacterStyle*>(
        model->CharacterStyles()->GetItem(GetCharacterStyleIndex(ARtfCharacterStyleIndex)));
    result->Merge(*characterStyle->GetMergedCharacterProperties());
  }
  result->Merge(*model->DefaultCharacterProperties());
  return result;
}

// Links and next styles of the finished style sheet; numbers it did not
// define are passed over.
void TdxRtfImporter::ApplyStyleLinks() {
  TdxDocumentModel* model = DocumentModel();
  TdxParagraphStyleCollection* paragraphStyles = model->ParagraphStyles();
  for (const auto& [paragraph, character] : FLinkParagraphStyleIndexToCharacterStyleIndex) {
    auto p = FParagraphStyleCollectionIndex.find(paragraph);
    auto c = FCharacterStyleCollectionIndex.find(character);
    if (p == FParagraphStyleCollectionIndex.end() || c == FCharacterStyleCollectionIndex.end())
      continue;
    auto paragraphStyle = static_cast<TdxParagraphStyle*>(paragraphStyles->GetItem(p->second));
    auto characterStyle =
        static_cast<TdxCharacterStyle*>(model->CharacterStyles()->GetItem(c->second));
    // A style has room for one partner. If two paragraph styles name the same character style, the
    // pair met first is linked and the other is passed over.
    if (!paragraphStyle->HasLinkedStyle() && !characterStyle->HasLinkedStyle())
      model->StyleLinkManager()->CreateLinkCore(paragraphStyle, characterStyle);
  }
  // Next styles are resolved through the same number map at both ends. A style may name itself, in
  // which case both lookups give the same index.
  for (const auto& [paragraph, next] : FNextParagraphStyleIndexTable) {
    auto p = FParagraphStyleCollectionIndex.find(paragraph);
    auto q = FParagraphStyleCollectionIndex.find(next);
    if (p == FParagraphStyleCollectionIndex.end() || q == FParagraphStyleCollectionIndex.end())
      continue;
    static_cast<TdxParagraphStyle*>(paragraphStyles->GetItem(p->second))
        ->SetNextParagraphStyleCore(
            static_cast<TdxParagraphStyle*>(paragraphStyles->GetItem(q->second)));
  }
}

} // namespace zendrel
