/*
 * Builds a table of contents in a separate target document and returns that document as the
 * field's value. TdxTocField turns its switches into options, then TdxTocGenerator walks the
 * source's main text and appends entries for the headings, entry fields and sequence paragraphs
 * that the options select. Entries refer to bookmarks that are found or created in the source, so
 * building the table can change the source too. At the end GetCalculatedValueCore updates the page
 * references in the target with services lent by the source, and gives the target away.
 */
#include "engine/fields/TocField.h"

#include <algorithm>

#include "engine/base/Messages.h"
#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldInstructions.h"
#include "engine/fields/FieldRuns.h"
#include "engine/fields/FieldTypes.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/fields/SequenceField.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Level 0 is taken out, so a paragraph with outline level 0 is not listed when a switch gives no
// usable range.
const TdxTocLevels AllLevels = TdxTocLevels().set().reset(0);

// An empty value counts like a missing one, which lets Initialize turn an option off by storing an
// empty string.
bool IsSet(const std::optional<String>& AValue) {
  return AValue && !AValue->empty();
}

// The levels 1 to 9 of "1-9".
TdxTocLevels LevelsOrAll(const std::optional<String>& AText) {
  // A missing text and one that is no range, such as "3" or "3-1", both select levels 1 to 9. A
  // valid range beyond the existing levels, such as "12-15", selects none.
  std::optional<TdxTocLevels> levels = AText ? TdxTocField::ParseLevels(*AText) : std::nullopt;
  return levels ? *levels : AllLevels;
}

bool HasLevel(const TdxTocLevels& ALevels, int32_t ALevel) {
  // The bounds are tested before the cast, since a negative level would become a huge index. A
  // level outside the set simply counts as not selected.
  return ALevel >= 0 && ALevel < static_cast<int32_t>(ALevels.size()) &&
         ALevels.test(static_cast<size_t>(ALevel));
}

TdxParagraph* TocParagraphAt(TdxPieceTable* APieceTable, int32_t AIndex) {
  return static_cast<TdxParagraph*>(APieceTable->Paragraphs()->GetItem(AIndex));
}

// Text a reader sees: not the mark that ends a field's result.
bool IsEntryText(TdxRunBase* ARun) {
  return dynamic_cast<TdxTextRun*>(ARun) && !dynamic_cast<TdxFieldResultEndRun*>(ARun);
}

bool IsBlankForBookmark(Char AChar) {
  return AChar <= u' ' || AChar == 11 || AChar == 12 || AChar == 14 || AChar == 160;
}

// The source's layout lent to the entries' PAGEREFs: the update of the
// entries must not reset it, or the source, laid out once for this update
// already, would be laid out again.
class TdxBorrowedDocumentLayoutService : public InterfacedObject, public IdxDocumentLayoutService {
public:
  explicit TdxBorrowedDocumentLayoutService(IntfPtr<IdxDocumentLayoutService> AOwner)
      : FOwner(std::move(AOwner)) {}
  TdxDocumentLayout* CalculateDocumentLayout() override {
    return FOwner->CalculateDocumentLayout();
  }
  int32_t GetPageOrdinal(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                         int32_t ALogPosition) override {
    return FOwner->GetPageOrdinal(ALayout, APieceTable, ALogPosition);
  }
  String GetLayoutDependentText(TdxDocumentLayout* ALayout, TdxCustomPieceTable* APieceTable,
                                int32_t ARunIndex) override {
    return FOwner->GetLayoutDependentText(ALayout, APieceTable, ARunIndex);
  }
  void ResetLayout() override {}
  // A service for another model comes from the owner unwrapped; the ignored reset belongs to this
  // object alone.
  IntfPtr<IdxDocumentLayoutService> CreateService(TdxDocumentModel* ADocumentModel) override {
    return FOwner->CreateService(ADocumentModel);
  }

private:
  IntfPtr<IdxDocumentLayoutService> FOwner;
};

} // namespace

// ---- TdxTocField ------------------------------------------------------------

TdxTocField::TdxTocField() : FOptions(std::make_unique<TdxTocGeneratorOptions>()) {}

TdxTocField::~TdxTocField() = default;

const TdxSwitchSet& TdxTocField::GetSwitchesWithArgument() const {
  static const TdxSwitchSet switches = {{u"\\o", true}, {u"\\n", true}, {u"\\t", true},
                                        {u"\\l", true}, {u"\\f", true}, {u"\\a", true},
                                        {u"\\b", true}, {u"\\c", true}, {u"\\d", true},
                                        {u"\\p", true}, {u"\\s", true}};
  return switches;
}

TdxFieldMailMergeTypes TdxTocField::GetMailMergeType() const {
  return TdxFieldMailMergeTypes{TdxFieldMailMergeType::NonMailMerge};
}

bool TdxTocField::CanUseSwitchWithoutArgument(const String& ASwitch) const {
  // A bare \n takes the page numbers from levels 1 to 9, and \n with a range takes them only from
  // the levels in it, so both forms have to be accepted.
  return ASwitch == u"\\n";
}

// Accepts two integers around a single dash, with blanks around either: "2-4" sets 2, 3 and 4. A
// missing or second dash, a part that is no integer and a reversed range give nullopt. That
// differs from an empty set, because LevelsOrAll answers nullopt with levels 1 to 9.
std::optional<TdxTocLevels> TdxTocField::ParseLevels(const String& AText) {
  const size_t dash = AText.find(u'-');
  if (dash == String::npos || AText.find(u'-', dash + 1) != String::npos)
    return std::nullopt;
  int64_t from = 0;
  int64_t to = 0;
  if (!TryStrToInt64(Trim(StringView(AText).substr(0, dash)), from) ||
      !TryStrToInt64(Trim(StringView(AText).substr(dash + 1)), to) || from > to)
    return std::nullopt;
  // Kept as a set of the levels that exist: a range like "1-2147483647"
  // costs nothing.
  TdxTocLevels levels;
  // Both ends are clamped before the loop: "8-2147483647" runs for 8 and 9 only, and "12-15" does
  // not run at all.
  for (int64_t level = std::max<int64_t>(from, 0); level <= std::min<int64_t>(to, 9); ++level)
    levels.set(static_cast<size_t>(level));
  return levels;
}

void TdxTocField::Initialize(TdxPieceTable* APieceTable,
                             std::unique_ptr<TdxInstructionCollection> AInstructions) {
  TdxCalculatedFieldBase::Initialize(APieceTable, std::move(AInstructions));
  TdxInstructionCollection* switches = Switches();
  TdxTocGeneratorOptions& options = *FOptions;
  options.SetPageNumberSeparator(switches->GetString(u"p"));
  options.SetUseParagraphOutlineLevel(switches->GetBool(u"u"));
  options.SetCreateHyperlinks(switches->GetBool(u"h"));
  // A field without \o still lists headings of levels 1 to 9, unless one of the switches read
  // further down empties this set.
  options.HeaderLevels() = LevelsOrAll(switches->GetString(u"o"));
  options.SetBookmarkName(switches->GetString(u"b"));
  if (switches->GetBool(u"n"))
    options.NoPageNumberLevels() = LevelsOrAll(switches->GetString(u"n"));
  if (const std::optional<String> styles = switches->GetString(u"t")) {
    std::vector<String> items;
    size_t start = 0;
    for (size_t comma; (comma = styles->find(u',', start)) != String::npos; start = comma + 1)
      items.push_back(styles->substr(start, comma - start));
    items.push_back(styles->substr(start));
    // The list alternates style names and levels: "Title,1,Quote,2" gives two styles. A last name
    // without a level is ignored, and so is a pair with an empty name or a level outside 0 to 9.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      const String name = Trim(items[i]);
      int32_t level = 0;
      if (!name.empty() && TryStrToInt(Trim(items[i + 1]), level) && level >= 0 && level <= 9)
        options.AdditionalStyles().push_back({name, level});
    }
  }
  if (const std::optional<String> entries = switches->GetString(u"l")) {
    std::optional<TdxTocLevels> levels = ParseLevels(*entries);
    // Unlike \o, a range that does not parse selects no level here, so the headings chosen above
    // stay in force.
    options.EntriesLevels() = levels ? *levels : TdxTocLevels();
  }
  // Entry fields selected by level replace the headings and the extra styles instead of adding to
  // them. This has to come after \o and \t are read, or those would fill the lists again.
  if (options.EntriesLevels().any()) {
    options.HeaderLevels().reset();
    options.AdditionalStyles().clear();
  }
  options.SetEntriesGroupId(switches->GetString(u"f"));
  if (IsSet(options.EntriesGroupId())) {
    options.HeaderLevels().reset();
    options.AdditionalStyles().clear();
  }
  options.SetSequenceId(switches->GetString(u"c"));
  if (IsSet(options.SequenceId())) {
    options.HeaderLevels().reset();
    options.AdditionalStyles().clear();
    // The group is emptied only after \f has been read above; the other way round, the switch
    // would bring it back.
    options.SetEntriesGroupId(String());
  }
  options.SetPrefixedSequenceId(switches->GetString(u"s"));
  std::optional<String> delimiter = switches->GetString(u"d");
  options.SetDelimiter(IsSet(delimiter) ? delimiter : std::optional<String>(u"-"));
}

void TdxTocField::BeforeCalculateFields(TdxCustomPieceTable* ASourcePieceTable,
                                        TdxField* ADocumentField) {
  auto* pieceTable = static_cast<TdxPieceTable*>(ASourcePieceTable);
  TdxDocumentModel* model = ModelOf(pieceTable);
  // The field owns this model until GetCalculatedValueCore moves it into the result.
  FTargetModel = model->GetFieldResultModel();
  // The first section stands in for a field outside the main text or a call without a document
  // field, as neither gives a position to look up.
  TdxSection* section = model->Sections()->GetItem(0);
  if (pieceTable->IsMain() && ADocumentField) {
    const int32_t position = pieceTable->GetRunLogPosition(ADocumentField->FirstRunIndex());
    // A negative index, for a position in no section, falls back to the first section.
    section = model->Sections()->GetItem(std::max(0, model->FindSectionIndex(position)));
  }
  // This places the right tab of the entries at the right margin: a page width of 12240 with
  // margins of 1440 on both sides gives 9360.
  const int32_t width =
      section->Page()->Width() - section->Margins()->Left() - section->Margins()->Right();
  TdxTocGenerator generator(model, FTargetModel.get(), FOptions.get(), width);
  generator.Export();
}

TdxCalculatedFieldValuePtr
TdxTocField::GetCalculatedValueCore(TdxCustomPieceTable* ASourcePieceTable, TdxMailMergeDataMode,
                                    TdxField* ADocumentField) {
  // The model is missing if the step before calculation did not run, or if an earlier calculation
  // has moved it away. It is then generated here.
  if (!FTargetModel)
    BeforeCalculateFields(ASourcePieceTable, ADocumentField);
  std::unique_ptr<TdxDocumentModel> target = std::move(FTargetModel);
  TdxDocumentModel* source = ModelOf(static_cast<TdxPieceTable*>(ASourcePieceTable));
  IntfPtr<IdxDocumentLayoutService> layout = source->GetService<IdxDocumentLayoutService>();
  // Without a layout service the page references cannot be computed, and the entries are returned
  // as they were generated.
  if (layout) {
    // The PAGEREFs of the entries find their bookmarks in the source and
    // their pages in its layout.
    IntfPtr<IdxBookmarkResolutionService> resolution(
        new TdxBookmarkResolutionService(static_cast<TdxPieceTable*>(ASourcePieceTable)));
    auto replace = [&](const Guid& AType, IInterface* AService) {
      // A service already registered under the same type is removed first, so that the source's
      // one takes its place.
      if (target->GetService(AType))
        target->RemoveService(AType);
      if (AService)
        target->AddService(AType, AService);
    };
    IntfPtr<IdxDocumentLayoutService> borrowed(new TdxBorrowedDocumentLayoutService(layout));
    replace(IdxBookmarkResolutionService::IID, resolution.Get());
    replace(IdxDocumentLayoutService::IID, borrowed.Get());
    // The target lives on in the returned value, so the lent services are taken out when this
    // block ends, even if the update throws.
    ScopeClose removeServices([&] {
      target->RemoveService(IdxBookmarkResolutionService::IID);
      target->RemoveService(IdxDocumentLayoutService::IID);
    });
    TdxPieceTable* main = target->MainPieceTable();
    main->FieldUpdater()->UpdateFields(main->FieldUpdater()->GetFieldsToUpdate(nullptr),
                                       TdxUpdateFieldOperationType::Normal);
  }
  return TdxCalculatedFieldValuePtr(new TdxCalculatedFieldValue(std::move(target)));
}

// ---- TdxTocGenerator ----------------------------------------------------------

TdxTocGenerator::TdxTocGenerator(TdxDocumentModel* ADocumentModel,
                                 TdxDocumentModel* ATargetDocumentModel,
                                 TdxTocGeneratorOptions* AOptions, int32_t ARightTabPosition)
    : FDocumentModel(ADocumentModel), FTargetDocumentModel(ATargetDocumentModel),
      FPieceTable(ADocumentModel->MainPieceTable()), FOptions(AOptions),
      FRightTabPosition(ARightTabPosition) {}

TdxTocGenerator::~TdxTocGenerator() = default;

TdxPieceTable* TdxTocGenerator::TargetPieceTable() const {
  return FTargetDocumentModel->MainPieceTable();
}

void TdxTocGenerator::Export() {
  FDocumentModel->BeginUpdate();
  // The update is closed on every way out, also by an exception. Guards run in reverse order, so
  // the field list is cleared before the update ends.
  ScopeClose endUpdate([this] { FDocumentModel->EndUpdate(); });
  DetermineRange();
  FTocFields = FPieceTable->GetTocFields();
  ScopeClose freeTocFields([this] { FTocFields.clear(); });
  // New bookmark names continue after the highest "_Toc" number in use.
  TdxBookmarkCollection* bookmarks = FPieceTable->Bookmarks();
  // A name such as "_Toc12" raises a counter of 6 to 13, while "_Toc" alone or "_Tocabc" is passed
  // over. INT64_MAX is left out because adding one would overflow.
  for (int32_t i = 0; i < bookmarks->Count(); ++i) {
    const String& name = bookmarks->Item(i)->Name();
    int64_t number = 0;
    if (name.size() <= 4 || name.compare(0, 4, u"_Toc") != 0)
      continue;
    if (TryStrToInt64(StringView(name).substr(4), number) && number >= FNextBookmarkNumber &&
        number < INT64_MAX)
      FNextBookmarkNumber = number + 1;
  }
  for (int32_t i = FStartParagraph; i <= FEndParagraph; ++i)
    ExportParagraph(TocParagraphAt(FPieceTable, i));
  // Each entry leaves at least its text and a paragraph mark, so an end position of 0 means that
  // nothing was written, and the message becomes the result.
  if (TargetPieceTable()->DocumentEndLogPosition() == 0)
    TargetPieceTable()->InsertText(0, GetResString(sdxRichEditExceptionNoTocEntriesFound), false);
}

// Sets inclusive bounds, first for the whole text, so that a missing or unknown bookmark name
// leaves everything selected. The paragraph bounds drive the loop in Export. The run bounds only
// limit which fields ExportParagraph analyzes, so a heading that the bookmark covers in part is
// still taken with its full text.
void TdxTocGenerator::DetermineRange() {
  const int32_t lastParagraph = FPieceTable->Paragraphs()->Count() - 1;
  FStartParagraph = 0;
  FEndParagraph = lastParagraph;
  FStartRun = 0;
  FEndRun = FPieceTable->Runs()->Count() - 1;
  if (!IsSet(FOptions->BookmarkName()))
    return;
  TdxBookmark* bookmark = FPieceTable->Bookmarks()->FindByName(*FOptions->BookmarkName());
  if (!bookmark)
    return;
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable,
                                                                     bookmark->NormalizedStart());
  const TdxDocumentModelPosition end =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable,
                                                                     bookmark->NormalizedEnd());
  FStartParagraph = start.ParagraphIndex();
  // The cap keeps the loop in Export within the paragraph collection if the bookmark's end lies
  // behind the last paragraph.
  FEndParagraph = std::min(end.ParagraphIndex(), lastParagraph);
  FStartRun = start.RunIndex();
  FEndRun = end.RunIndex();
}

// Keeps existing tables from being listed in the new one. The paragraph has to lie wholly within
// the field: for a field over runs 10 to 50, a paragraph of runs 12 to 18 is inside and one of
// runs 48 to 53 is not.
bool TdxTocGenerator::IsInsideTocField(TdxParagraph* AParagraph) const {
  for (TdxField* field : FTocFields)
    if (AParagraph->FirstRunIndex() >= field->Code().Start() &&
        field->Result().End() >= AParagraph->LastRunIndex())
      return true;
  return false;
}

int32_t TdxTocGenerator::GetParagraphOutlineLevel(TdxParagraph* AParagraph) const {
  TdxParagraphStyle* style = AParagraph->ParagraphStyle();
  for (const TdxStyleOutlineLevelInfo& info : FOptions->AdditionalStyles())
    if (info.FStyleName == style->StyleName())
      return info.FOutlineLevel;
  const int32_t styleLevel = style->ParagraphProperties()->OutlineLevel();
  if (FOptions->UseParagraphOutlineLevel() && styleLevel <= 0)
    return AParagraph->OutlineLevel();
  return styleLevel;
}

// Meant for paragraphs in a list, before their runs are read, so that the number leads the entry.
// With a separator other than a tab the indent stays at -1, and ApplyEntryTabs adds no stop for
// it.
void TdxTocGenerator::AppendNumberingListText(TdxParagraph* AParagraph) {
  const String separator = AParagraph->GetListLevelSeparator();
  FParagraphText += AParagraph->GetNumberingListText();
  FParagraphText += separator;
  // The entry's text then starts at a tab where the heading's text starts
  // after its number.
  if (separator == u"\t")
    FNumberingListIndent = AParagraph->GetListLevelParagraphProperties()->FirstLineIndent();
}

// Walks the runs once and writes the entry on reaching the paragraph run. Text is gathered even
// while the level is -1, because a sequence field later in the paragraph can still select it
// through AddSequenceField.
void TdxTocGenerator::ExportParagraph(TdxParagraph* AParagraph) {
  // These members pass data on to WriteEntry and ApplyEntryTabs, so leftovers from the previous
  // paragraph would show up in this one's entry.
  FPageNumberPrefix.clear();
  FParagraphText.clear();
  FNumberingListIndent = -1;
  const int32_t level = GetParagraphOutlineLevel(AParagraph);
  if (HasLevel(FOptions->HeaderLevels(), level) && !IsInsideTocField(AParagraph)) {
    FCurrentParagraphOutlineLevel = level;
    if (AParagraph->IsInList())
      AppendNumberingListText(AParagraph);
  } else
    FCurrentParagraphOutlineLevel = -1;

  // Field codes are no text of the entry; results are.
  int32_t codeDepth = 0;
  for (int32_t i = AParagraph->FirstRunIndex(); i <= AParagraph->LastRunIndex(); ++i) {
    FCurrentRunIndex = i;
    TdxRunBase* run = FPieceTable->Runs()->GetItem(i);
    if (dynamic_cast<TdxFieldCodeStartRun*>(run)) {
      ++codeDepth;
      if (i >= FStartRun && i <= FEndRun)
        AnalyzeField(i);
    } else if (dynamic_cast<TdxFieldCodeEndRun*>(run)) {
      // The clamp covers a code that began in an earlier paragraph: its end arrives here while the
      // depth is still 0.
      codeDepth = std::max(0, codeDepth - 1);
    } else if (dynamic_cast<TdxParagraphRun*>(run)) {
      if (FCurrentParagraphOutlineLevel < 0)
        continue;
      const String text = Trim(FParagraphText);
      TdxPieceTable* target = TargetPieceTable();
      // A picture written before leaves more than the mark in the entry.
      if (text.empty() && TocParagraphAt(target, target->Paragraphs()->Count() - 1)->Length() <= 1)
        continue;
      // The bookmark is requested only once the entry is certain, so paragraphs that are not
      // listed add no bookmarks to the source.
      WriteEntry(text, GetOrCreateParagraphBookmark(AParagraph), FCurrentParagraphOutlineLevel);
    } else if (auto* picture = dynamic_cast<TdxInlinePictureRun*>(run)) {
      if (codeDepth == 0 && FCurrentParagraphOutlineLevel >= 0)
        ExportInlinePicture(picture);
    } else if (IsEntryText(run) && codeDepth == 0) {
      for (Char c : FPieceTable->GetRunNonEmptyText(i)) {
        // Character 11 leaves a space, so the words on either side stay apart, while 12 is dropped
        // without a trace.
        if (c == 11)
          FParagraphText += u' ';
        else if (c != 12)
          FParagraphText += c;
      }
    }
  }
}

void TdxTocGenerator::AnalyzeField(int32_t ARunIndex) {
  TdxField* field = FPieceTable->FindFieldByRunIndex(ARunIndex);
  // The field found has to begin at this very run; otherwise another field around it could be
  // analyzed in its place.
  if (!field || field->Code().Start() != ARunIndex)
    return;
  TdxFieldCalculatorService calculator;
  // The parsed field is destroyed at the end of this method, so the two handlers must not keep the
  // pointer they get.
  std::unique_ptr<TdxCalculatedFieldBase> parsed = calculator.ParseField(FPieceTable, field);
  if (auto* entry = dynamic_cast<TdxTocEntryField*>(parsed.get()))
    AddTocEntryField(entry);
  else if (auto* sequence = dynamic_cast<TdxSequenceField*>(parsed.get()))
    AddSequenceField(sequence);
}

// Either a selected level or a matching group is enough. The entry is written at once and
// therefore precedes the paragraph's own entry, which waits for the paragraph run.
void TdxTocGenerator::AddTocEntryField(TdxTocEntryField* AField) {
  const bool wanted =
      HasLevel(FOptions->EntriesLevels(), AField->Level()) ||
      (IsSet(FOptions->EntriesGroupId()) && AField->Id() == FOptions->EntriesGroupId());
  const String text = Trim(AField->Text());
  if (!wanted || text.empty())
    return;
  // The bookmark lies over the entry's text argument, wherever it stands in
  // the code and however it is quoted.
  const TdxDocumentLogInterval argument = AField->Switches()->GetArgumentAsDocumentInterval(0);
  WriteEntry(text, GetOrCreateEntryBookmark(argument.Start, argument.Length), AField->Level());
}

// Only marks the paragraph as level 1; ExportParagraph writes the entry later. Two matching fields
// in one paragraph thus give one entry, and a hidden field selects nothing.
void TdxTocGenerator::AddSequenceField(TdxSequenceField* AField) {
  if (IsSet(FOptions->SequenceId()) && AField->Id() == *FOptions->SequenceId() &&
      !AField->HideResult())
    FCurrentParagraphOutlineLevel = 1;
}

void TdxTocGenerator::ExportInlinePicture(TdxInlinePictureRun* ARun) {
  // The text so far goes before the picture, which keeps its own size.
  TdxPieceTable* target = TargetPieceTable();
  // Only the left side is trimmed, so a blank between the text and the picture survives. The text
  // is cleared afterwards, or WriteEntry would put it in a second time.
  const String text = TrimLeft(FParagraphText);
  if (!text.empty())
    target->InsertText(target->DocumentEndLogPosition(), text, false);
  FParagraphText.clear();
  target->InsertInlinePicture(target->DocumentEndLogPosition(), ARun->Image(), 100, 100, false);
}

// Returns a bookmark with exactly these bounds, whatever its name. Reusing it keeps repeated
// updates of the table from adding a new bookmark to the source each time.
TdxBookmark* TdxTocGenerator::FindBookmark(int32_t AStart, int32_t AEnd) const {
  // The collection is sorted by start: search the first that starts at
  // AStart, then look at those that start there.
  TdxBookmarkCollection* bookmarks = FPieceTable->Bookmarks();
  // With bookmarks starting at 10, 25, 25 and 40, a search for 25 ends with low at 1; the loop
  // below then compares the two at 25 and stops at 40.
  int32_t low = 0;
  int32_t high = bookmarks->Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (bookmarks->Item(middle)->NormalizedStart() < AStart)
      low = middle + 1;
    else
      high = middle;
  }
  for (int32_t i = low; i < bookmarks->Count(); ++i) {
    TdxBookmark* bookmark = bookmarks->Item(i);
    if (bookmark->NormalizedStart() != AStart)
      break;
    if (bookmark->NormalizedEnd() == AEnd)
      return bookmark;
  }
  return nullptr;
}

// The bookmark runs from the first visible character or picture outside field codes up to the
// paragraph mark, so leading blanks stay out. If nothing visible is found, as in a heading that
// shows only its list number, start stays at the mark and the bookmark is empty.
TdxBookmark* TdxTocGenerator::GetOrCreateParagraphBookmark(TdxParagraph* AParagraph) {
  const int32_t mark = AParagraph->EndLogPosition();
  int32_t start = mark;
  int32_t position = AParagraph->LogPosition();
  int32_t codeDepth = 0;
  for (int32_t i = AParagraph->FirstRunIndex(); i < AParagraph->LastRunIndex() && start == mark;
       ++i) {
    TdxRunBase* run = FPieceTable->Runs()->GetItem(i);
    if (dynamic_cast<TdxFieldCodeStartRun*>(run))
      ++codeDepth;
    else if (dynamic_cast<TdxFieldCodeEndRun*>(run))
      codeDepth = std::max(0, codeDepth - 1);
    else if (codeDepth == 0 && dynamic_cast<TdxInlinePictureRun*>(run))
      start = position;
    else if (codeDepth == 0 && IsEntryText(run)) {
      const String text = FPieceTable->GetRunNonEmptyText(i);
      for (size_t offset = 0; offset < text.size(); ++offset)
        if (!IsBlankForBookmark(text[offset])) {
          // For a run at position 100 with the text "  Intro" and the mark at 107, the start
          // becomes 102 and the length 5.
          start = position + static_cast<int32_t>(offset);
          break;
        }
    }
    // Runs inside field codes are skipped as text but still take up positions, so their length has
    // to be added as well.
    position += run->Length();
  }
  if (TdxBookmark* bookmark = FindBookmark(start, mark))
    return bookmark;
  return FPieceTable->CreateBookmark(start, mark - start, GenerateBookmarkName());
}

TdxBookmark* TdxTocGenerator::GetOrCreateEntryBookmark(int32_t AStart, int32_t ALength) {
  if (TdxBookmark* bookmark = FindBookmark(AStart, AStart + ALength))
    return bookmark;
  return FPieceTable->CreateBookmark(AStart, ALength, GenerateBookmarkName());
}

String TdxTocGenerator::GenerateBookmarkName() {
  // "_Toc" and the next free number: hidden, and checked through the
  // bookmarks' name index.
  String name;
  do {
    name = u"_Toc" + IntToStr(FNextBookmarkNumber);
    // The number moves on before the name is tested, so a taken name leads to the next one. At the
    // largest value it starts again from 1 instead of overflowing.
    FNextBookmarkNumber = FNextBookmarkNumber < INT64_MAX ? FNextBookmarkNumber + 1 : 1;
  } while (FPieceTable->Bookmarks()->FindByName(name));
  return name;
}

// Fills the last paragraph of the target, which is either empty or already holds pictures and text
// from ExportInlinePicture, and ends by opening a new paragraph for the next entry.
void TdxTocGenerator::WriteEntry(const String& AText, TdxBookmark* ABookmark, int32_t ALevel) {
  TdxPieceTable* target = TargetPieceTable();
  TdxParagraph* paragraph = TocParagraphAt(target, target->Paragraphs()->Count() - 1);
  const bool pageNumber = !HasLevel(FOptions->NoPageNumberLevels(), ALevel);
  String text = AText;
  // The added tab stops take effect only when ApplyEntryTabs hands this object back to the
  // paragraph.
  std::unique_ptr<TdxTabFormattingInfo> tabs = paragraph->GetOwnTabs();
  if (pageNumber) {
    const std::optional<String>& separator = FOptions->PageNumberSeparator();
    // A separator from \p takes the place of the tab, and the dotted right tab stop is then not
    // needed.
    if (IsSet(separator))
      text += *separator;
    else {
      text += u'\t';
      tabs->Add(TdxTabInfo(FRightTabPosition, TdxRichEditTabAlignmentType::Right,
                           TdxRichEditTabLeaderType::Dots, false, false));
    }
    text += FPageNumberPrefix;
  }
  const int32_t start = target->DocumentEndLogPosition();
  target->InsertText(start, text, false);
  if (pageNumber) {
    const String code = Format(u"PAGEREF %s", {ABookmark->Name()});
    const int32_t codeStart = target->DocumentEndLogPosition();
    target->InsertText(codeStart, code, false);
    // The code is first inserted as ordinary text, and this call makes a field of exactly that
    // range. Its page number comes from the update in GetCalculatedValueCore.
    target->CreateField(codeStart, static_cast<int32_t>(code.size()), false);
  }
  if (FOptions->CreateHyperlinks()) {
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetAnchor(ABookmark->Name());
    // The length is that of the text with its separator, so the page reference stays outside the
    // link: "Intro" and a tab make 6 characters.
    target->CreateHyperlink(start, static_cast<int32_t>(text.size()), std::move(info), false);
  }
  // The style has to be set before the tabs, because ApplyEntryTabs reads the paragraph's left
  // indent and the tab stops of its style.
  ApplyEntryStyle(paragraph, ALevel);
  ApplyEntryTabs(paragraph, *tabs);
  target->InsertParagraph(target->DocumentEndLogPosition(), false);
}

void TdxTocGenerator::ApplyEntryTabs(TdxParagraph* AParagraph, TdxTabFormattingInfo& ATabs) {
  if (FNumberingListIndent >= 0)
    ATabs.Add(TdxTabInfo(FNumberingListIndent + AParagraph->LeftIndent()));
  // As many stops as the entry style brings are the style's business: only
  // the first of the entry's own that exceed them stay.
  const int32_t keep = ATabs.Count() - AParagraph->ParagraphStyle()->GetTabs()->Count();
  std::vector<TdxTabInfo> kept;
  // With 2 stops here and 1 in the style, only the first is kept. If the style has as many or
  // more, keep is 0 or less and the paragraph ends up without stops of its own.
  for (int32_t i = 0; i < keep; ++i)
    kept.push_back(ATabs.GetItem(i));
  AParagraph->SetOwnTabs(TdxTabFormattingInfo(std::move(kept)));
}

void TdxTocGenerator::ApplyEntryStyle(TdxParagraph* AParagraph, int32_t ALevel) {
  TdxParagraphStyleCollection* styles = FTargetDocumentModel->ParagraphStyles();
  // The style is looked up in the target first, so the first entry of a level brings it in and
  // later entries of that level find it there.
  int32_t index = styles->GetTocStyle(ALevel);
  if (index < 0) {
    TdxParagraphStyleCollection* sourceStyles = FDocumentModel->ParagraphStyles();
    int32_t sourceIndex = sourceStyles->GetTocStyle(ALevel);
    // The entries come back into the source under the style's name: a
    // deleted style of that name there is brought back first.
    if (sourceIndex < 0 &&
        sourceStyles->GetStyleIndexByName(Format(u"TOC %d", {ALevel}), true) >= 0)
      sourceIndex = sourceStyles->CreateTocStyle(ALevel);
    // A style known to the source is copied, so the entries follow the document's own look;
    // otherwise a new one is created in the target. Either way the index belongs to the target's
    // collection, as sourceIndex has no meaning there.
    index =
        sourceIndex >= 0
            ? FDocumentModel->ParagraphStyles()->GetItem(sourceIndex)->Copy(FTargetDocumentModel)
            : styles->CreateTocStyle(ALevel);
  }
  AParagraph->SetParagraphStyleIndex(index);
}

} // namespace zendrel
