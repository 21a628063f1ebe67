#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/ProgressIndication.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InputPosition.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditDocumentHistory.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/uri/UriProviderService.h"
#include "engine/uri/UriStreamService.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// Logs every structure report it hears as "<Tag>:<report>", then does what
// its base does.
template <class TBase>
class Recording : public TBase {
public:
  using TBase::TBase;
  TLog* Log = nullptr;
  std::string Tag;

#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override {                                           \
    if (Log)                                                                                       \
      Log->push_back(Tag + ":" #Name);                                                             \
    TBase::On##Name ZENDREL_REPORT_ARGS(Args);                                                     \
  }
#include "engine/model/StructureReports.def"
};

// A full model whose deferred changes, internal content interface and
// selection log the reports they get.
class FanOutTestModel : public TdxDocumentModel {
public:
  explicit FanOutTestModel(ConstructKey AKey) : TdxDocumentModel(AKey, 96, 96) {}
  ~FanOutTestModel() override { BeforeDestruction(); }

  TLog Log;

  void InstallRecordingSelection() {
    auto selection = Construct<Recording<TdxSelection>>(ActivePieceTable());
    selection->Log = &Log;
    selection->Tag = "selection";
    SwitchToSelectionCore(std::move(selection));
  }
  // A second section over the last paragraph, the first one keeping the
  // rest.
  void SplitIntoTwoSections() {
    const int32_t last = MainPieceTable()->Paragraphs()->Count() - 1;
    (*Sections())[0]->SetLastParagraphIndex(last - 1);
    std::unique_ptr<TdxCustomSection> section = CreateSection();
    section->SetFirstParagraphIndex(last);
    section->SetLastParagraphIndex(last);
    Sections()->Add(std::move(section));
  }
  TdxPieceTable* AddHeader() {
    auto contentType = TdxContentTypeBase::Create<HeaderTestContentType>(this);
    auto result = static_cast<TdxPieceTable*>(contentType->PieceTable());
    UnsafeEditor()->InsertFirstParagraph(result);
    return result;
  }
  std::vector<std::pair<int32_t, int32_t>> SectionRanges() const {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (TdxCustomSection* section : *Sections())
      result.push_back({section->FirstParagraphIndex(), section->LastParagraphIndex()});
    return result;
  }

protected:
  std::unique_ptr<TdxCustomDocumentModelDeferredChanges> CreateDeferredChanges() override {
    auto result = Construct<Recording<TdxDocumentModelDeferredChanges>>(this);
    result->Log = &Log;
    result->Tag = "deferred";
    return result;
  }
  std::unique_ptr<TdxCustomInternalAPI> CreateInternalAPI() override {
    auto result = std::make_unique<Recording<TdxInternalAPI>>(this);
    result->Log = &Log;
    result->Tag = "api";
    return result;
  }
};

class FullDocumentModelTest : public ::testing::Test {
protected:
  std::unique_ptr<FanOutTestModel> Model = Construct<FanOutTestModel>();
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
};

// ---- A new model --------------------------------------------------------------

TEST_F(FullDocumentModelTest, ANewModelIsOneEmptyParagraphInOneSectionEditedInTheMainText) {
  EXPECT_EQ(Model->Sections()->Count(), 1);
  EXPECT_EQ(Main()->Paragraphs()->Count(), 1);
  EXPECT_TRUE(Model->IsEmpty());
  EXPECT_EQ(Model->ActiveSectionIndex(), -1);
  EXPECT_EQ(Model->ActivePieceTable(), Main());
  EXPECT_FALSE(Model->Modified());
  ASSERT_NE(Model->Selection(), nullptr);
  EXPECT_EQ(Model->Selection()->PieceTable(), Main());
  EXPECT_NE(Model->SearchContext(), nullptr);
  EXPECT_NE(Model->InternalAPI(), nullptr);
  EXPECT_NE(Model->LineNumberRun(), nullptr);
  ASSERT_NE(Model->DefaultTableCellProperties(), nullptr);
  EXPECT_EQ(Model->DefaultTableProperties()->Index(), 1);
  EXPECT_EQ(Model->DefaultTableRowProperties()->Index(), 1);
  EXPECT_EQ(Model->DefaultTableCellProperties()->Index(), 1);
  EXPECT_EQ(DumpModel(*Model), "sections: [0..0]\n"
                               "piece table 0 (main):\n"
                               "  paragraph 0 at 0 style 0 list -1.0: P0\"\\r\"\n"
                               "  fields:\n"
                               "  bookmarks:\n"
                               "  permissions:\n"
                               "  tables: 0\n"
                               "active: main section -1\n"
                               "selection: 0..0\n");
  // The shared borders a nested table draws against its parent cell.
  ASSERT_NE(Model->EmptyTopBorder(), nullptr);
  EXPECT_EQ(Model->EmptyTopBorder()->Style(), TdxBorderLineStyle::Nil);
  EXPECT_EQ(Model->EmptyBottomBorder()->Style(), TdxBorderLineStyle::Nil);
}

// The line numbers' run sits in the first paragraph only to have a home:
// they look like their own style over the document defaults, not like
// that paragraph (a big bold title).
TEST_F(FullDocumentModelTest, LineNumbersTakeTheirStyleAndTheDefaultsNotTheFirstParagraphs) {
  auto title = std::make_unique<TdxParagraphStyle>(Model.get(), nullptr, u"Big Title");
  title->CharacterProperties()->SetFontBold(true);
  title->CharacterProperties()->SetDoubleFontSize(72);
  const int32_t index = Model->ParagraphStyles()->AddNewStyle(std::move(title));
  Main()->Paragraphs()->GetItem(0)->SetParagraphStyleIndex(index);
  Model->DefaultCharacterProperties()->SetDoubleFontSize(20);
  std::unique_ptr<TdxMergedCharacterProperties> merged =
      Model->LineNumberRun()->GetMergedCharacterProperties();
  EXPECT_FALSE(merged->Info()->FontBold());
  EXPECT_EQ(merged->Info()->DoubleFontSize(), 20);
}

TEST_F(FullDocumentModelTest, TheServicesAreRegisteredAndAnEarlierImportManagerStays) {
  // The managers come from the formats layer, which this model has not met.
  EXPECT_EQ(Model->GetImportManagerService(), nullptr);
  EXPECT_EQ(Model->GetExportManagerService(), nullptr);
  class EarlierImportManager : public InterfacedObject, public IdxDocumentImportManagerService {};
  IntfPtr<IdxDocumentImportManagerService> importManager(new EarlierImportManager);
  Model->AddService(IdxDocumentImportManagerService::IID, importManager.Get());
  for (const Guid& id :
       {IdxUriStreamService::IID, IdxUriProviderService::IID, IdxMailMergeDataService::IID,
        IdxFieldDataService::IID, IdxFieldCalculatorService::IID,
        IdxRichEditProgressIndicationService::IID, IdxHyphenationService::IID})
    EXPECT_TRUE(Model->GetService(id));
  Model->AddServices();
  EXPECT_EQ(Model->GetImportManagerService(), importManager.Get());
}

TEST_F(FullDocumentModelTest, ReinitializeGivesTheDocumentOfANewModel) {
  const std::string fresh = DumpModel(*Model);
  Main()->InsertText(0, u"abc", false);
  Main()->InsertParagraph(1, false);
  Model->SetModified(true);
  ASSERT_NE(DumpModel(*Model), fresh);
  Model->Reinitialize();
  EXPECT_EQ(DumpModel(*Model), fresh);
  EXPECT_FALSE(Model->Modified());
  // The rebuilt model works: an edit lands in the new main text.
  Main()->InsertText(0, u"x", false);
  EXPECT_EQ(Main()->DocumentEndLogPosition(), 1);
}

// What a model's styles are: each style's name, parent and flags, and the
// cache index of each of its formatting holders (indexes, not values: a
// cleared model must index the very items a new one does), then the item
// count of every cache.
std::string StylesAndCaches(TdxDocumentModel& AModel) {
  std::ostringstream out;
  auto holders = [&](const auto&... AHolders) { ((out << " " << AHolders->Index()), ...); };
  auto margins = [&](const TdxCellMargins* AMargins) {
    holders(AMargins->Left(), AMargins->Right(), AMargins->Top(), AMargins->Bottom());
  };
  auto borders = [&](const TdxBordersBase* ABorders) {
    holders(ABorders->LeftBorder(), ABorders->RightBorder(), ABorders->TopBorder(),
            ABorders->BottomBorder(), ABorders->InsideHorizontalBorder(),
            ABorders->InsideVerticalBorder());
  };
  auto style = [&](const char* AKind, TdxStyleBase* AStyle) {
    out << AKind << " " << ToUtf8(AStyle->StyleName()) << " < "
        << (AStyle->Parent() ? ToUtf8(AStyle->Parent()->StyleName()) : "-") << " "
        << AStyle->Deleted() << AStyle->Hidden() << AStyle->Semihidden() << AStyle->Primary()
        << ":";
  };
  for (int32_t i = 0; i < AModel.CharacterStyles()->Count(); ++i) {
    TdxCharacterStyle* character = AModel.CharacterStyles()->GetItem(i);
    style("character", character);
    holders(character->CharacterProperties());
    out << "\n";
  }
  for (int32_t i = 0; i < AModel.ParagraphStyles()->Count(); ++i) {
    TdxParagraphStyle* paragraph = AModel.ParagraphStyles()->GetItem(i);
    style("paragraph", paragraph);
    holders(paragraph->CharacterProperties(), paragraph->ParagraphProperties());
    out << "\n";
  }
  for (int32_t i = 0; i < AModel.TableStyles()->Count(); ++i) {
    TdxTableStyle* table = AModel.TableStyles()->GetItem(i);
    style("table", table);
    holders(table->TableProperties(), table->TableRowProperties(), table->TableCellProperties(),
            table->CharacterProperties(), table->ParagraphProperties(),
            table->TableRowProperties()->Height());
    margins(table->TableProperties()->CellMargins());
    borders(table->TableProperties()->Borders());
    margins(table->TableCellProperties()->CellMargins());
    borders(table->TableCellProperties()->Borders());
    out << " areas " << table->HasConditionalStyleProperties() << "\n";
  }
  for (int32_t i = 0; i < AModel.TableCellStyles()->Count(); ++i) {
    TdxTableCellStyle* cell = AModel.TableCellStyles()->GetItem(i);
    style("cell", cell);
    holders(cell->TableCellProperties(), cell->CharacterProperties(), cell->ParagraphProperties());
    margins(cell->TableCellProperties()->CellMargins());
    borders(cell->TableCellProperties()->Borders());
    out << "\n";
  }
  out << "caches:";
  for (const TdxUniqueItemsCacheBase* cache : AModel.Cache()->Caches())
    out << " " << cache->Count();
  out << "\n";
  return out.str();
}

// Guards against a clear that leaves anything of the document before it in
// the styles or the caches: a cleared model, whatever was done to it and
// however many clears it went through, holds the styles of a new one, their
// holders indexing the same cache items, and the same items in every cache.
// A clear keeps the table styles when nobody reached them since they were
// made and makes them again otherwise: cases of both, and a change to each
// kind of style.
TEST_F(FullDocumentModelTest, AClearedModelHoldsTheStylesAndCachesOfANewOne) {
  // A clear alone leaves the selection where it was (a load replaces it,
  // BeginSetContent): its line is left out.
  auto state = [](TdxDocumentModel& AModel) {
    std::string dump = DumpModel(AModel, true);
    dump.erase(dump.find("selection: "));
    return StylesAndCaches(AModel) + dump;
  };
  const auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
  const std::string expected = state(*fresh);
  struct TCase {
    const char* Name;
    std::function<void(TdxDocumentModel&)> Edit;
  };
  const TCase cases[] = {
      {"nothing", [](TdxDocumentModel&) {}},
      {"typed text",
       [](TdxDocumentModel& AModel) {
         AModel.MainPieceTable()->InsertText(0, u"one", false);
         AModel.MainPieceTable()->InsertParagraph(3, false);
       }},
      {"the table styles counted",
       [](TdxDocumentModel& AModel) { ASSERT_EQ(AModel.TableStyles()->Count(), 2); }},
      {"a table style renamed",
       [](TdxDocumentModel& AModel) {
         AModel.TableStyles()->GetItem(1)->SetStyleName(u"Renamed");
       }},
      {"a table style's margin and row height",
       [](TdxDocumentModel& AModel) {
         TdxTableStyle* style = AModel.TableStyles()->GetItem(0);
         style->TableProperties()->CellMargins()->Left()->SetValue(7);
         style->TableRowProperties()->Height()->SetValue(300);
       }},
      {"a table style's area",
       [](TdxDocumentModel& AModel) {
         TdxTableStyle* style = AModel.TableStyles()->GetItem(1);
         style->ConditionalStyleProperties()
             ->GetStyleSafe(TdxConditionalTableArea::FirstRow)
             ->CharacterProperties()
             ->SetFontBold(true);
       }},
      {"a table style added",
       [](TdxDocumentModel& AModel) {
         TdxTableStyleCollection* styles = AModel.TableStyles();
         styles->Add(std::make_unique<TdxTableStyle>(&AModel, styles->GetItem(0), u"Grid"));
       }},
      {"a cell style deleted and one changed",
       [](TdxDocumentModel& AModel) {
         TdxTableCellStyleCollection* styles = AModel.TableCellStyles();
         styles->GetItem(0)->CharacterProperties()->SetFontItalic(true);
         styles->Delete(styles->GetItem(1));
       }},
      {"a paragraph and a character style changed",
       [](TdxDocumentModel& AModel) {
         AModel.ParagraphStyles()->GetItem(0)->ParagraphProperties()->SetLeftIndent(40);
         AModel.CharacterStyles()->GetItem(0)->CharacterProperties()->SetFontBold(true);
       }},
      {"the document defaults",
       [](TdxDocumentModel& AModel) {
         AModel.DefaultCharacterProperties()->SetDoubleFontSize(40);
         AModel.DefaultParagraphProperties()->SetRightIndent(20);
         AModel.DefaultTableCellProperties()->CellMargins()->Top()->SetValue(9);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    // Twice: the second clear follows one that kept or made the styles.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      c.Edit(*model);
      model->History()->Clear();
      model->ClearDocument();
      EXPECT_EQ(state(*model), expected);
    }
    // A clear with nothing done in between, then one after typing.
    model->ClearDocument();
    model->MainPieceTable()->InsertText(0, u"two", false);
    model->History()->Clear();
    model->ClearDocument();
    EXPECT_EQ(state(*model), expected);
  }
}

// A clear renews the line-pattern repositories: one that was changed comes
// back as a new one holds it, whatever the change.
TEST_F(FullDocumentModelTest, AClearGivesBackTheLinePatternsOfANewModel) {
  struct TCase {
    const char* Name;
    std::function<TdxPatternLineRepository*(TdxDocumentModel&)> Repository;
    const std::type_info& Removed;
  };
  const TCase cases[] = {
      {"underlines", [](TdxDocumentModel& AModel) { return AModel.UnderlineRepository(); },
       typeid(TdxUnderlineWave)},
      {"strike-outs", [](TdxDocumentModel& AModel) { return AModel.StrikeoutRepository(); },
       typeid(TdxStrikeoutDouble)},
      {"border lines", [](TdxDocumentModel& AModel) { return AModel.BorderLineRepository(); },
       typeid(TdxUnderlineDotted)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const int32_t count = c.Repository(*Model)->Items().Count();
    ASSERT_TRUE(c.Repository(*Model)->UnregisterPatternLine(c.Removed));
    Model->ClearDocument();
    EXPECT_NE(c.Repository(*Model)->GetPatternLineByType(c.Removed), nullptr);
    EXPECT_EQ(c.Repository(*Model)->Items().Count(), count);
    EXPECT_FALSE(c.Repository(*Model)->ChangedSinceFilled());
  }
}

// ---- The history follows the undo capability ---------------------------------

TEST_F(FullDocumentModelTest, TheUndoCapabilityChoosesTheHistory) {
  EXPECT_NE(dynamic_cast<TdxRichEditDocumentHistory*>(Model->History()), nullptr);
  Model->DocumentCapabilities()->SetUndo(TdxDocumentCapability::Disabled);
  EXPECT_NE(dynamic_cast<TdxDisabledHistory*>(Model->History()), nullptr);
  Model->DocumentCapabilities()->SetUndo(TdxDocumentCapability::Enabled);
  EXPECT_NE(dynamic_cast<TdxRichEditDocumentHistory*>(Model->History()), nullptr);
}

// Guards against a history swapped in the middle of a batch: the batch's
// transaction would be closed on a history that never opened it.
TEST_F(FullDocumentModelTest, AnUndoToggleInsideABatchSwitchesTheHistoryAtItsEnd) {
  for (TdxDocumentCapability capability :
       {TdxDocumentCapability::Disabled, TdxDocumentCapability::Enabled}) {
    TdxDocumentHistory* before = Model->History();
    Model->BeginUpdate();
    Model->BeginUpdate();
    Model->DocumentCapabilities()->SetUndo(capability);
    Main()->InsertText(0, u"a", false);
    Model->EndUpdate();
    EXPECT_EQ(Model->History(), before);
    Model->EndUpdate();
    EXPECT_NE(Model->History(), before);
    const bool disabled = dynamic_cast<TdxDisabledHistory*>(Model->History()) != nullptr;
    EXPECT_EQ(disabled, capability == TdxDocumentCapability::Disabled);
  }
}

// Guards against a formatting change made without its item while the
// content is set: it must still take effect and count as a change of the
// open transaction, which the content-changed notice follows from.
TEST_F(FullDocumentModelTest, FormattingWhileTheContentIsSetMakesNoItemYetCounts) {
  Model->BeginSetContent();
  Main()->InsertText(0, u"ab", false);
  TdxDocumentHistory* history = Model->History();
  ASSERT_TRUE(history->ChangesIndexesWithoutItems());
  Model->BeginUpdate();
  EXPECT_FALSE(history->HasChangesInCurrentTransaction());
  Main()->Runs()->GetItem(0)->SetFontBold(true);
  EXPECT_TRUE(history->HasChangesInCurrentTransaction());
  Model->EndUpdate();
  Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  EXPECT_TRUE(Main()->Runs()->GetItem(0)->FontBold());
}

// A step that fails while the content is being ended (a reader's own step,
// a field's update) fails that load, but the model leaves set-content mode
// and its update: otherwise it takes no later load or edit, and a window
// over it never redraws.
TEST_F(FullDocumentModelTest, AFailureWhileTheContentEndsLeavesTheModelOpenForTheNextLoad) {
  Model->BeginSetContent();
  Main()->InsertText(0, u"half", false);
  EXPECT_THROW(Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, false,
                                    nullptr, [] { throw std::runtime_error("a reader's step"); }),
               std::runtime_error);
  EXPECT_FALSE(Model->IsUpdateLocked());
  Model->BeginSetContent();
  Main()->InsertText(0, u"whole", false);
  Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  EXPECT_FALSE(Model->IsUpdateLocked());
  const std::string text = ToUtf8(Main()->GetPlainText(
      TdxDocumentModelPosition::FromParagraphStart(Main(), 0),
      TdxDocumentModelPosition::FromParagraphEnd(Main(), Main()->Paragraphs()->Count() - 1)));
  EXPECT_EQ(text.rfind("whole", 0), 0u) << text;
  EXPECT_EQ(text.find("half"), std::string::npos) << text;
}

// ---- Text a load inserts -----------------------------------------------------------

// What a reader does at its input position, step by step.
struct TLoadStep {
  const char16_t* Text; // nil: a paragraph mark; empty: a separator
  bool Bold;
  int32_t DoubleFontSize; // 0: the default size
  bool Styled;            // in the character style "Loud"
};

// Reads ASteps into AModel as a load does: text, paragraph marks and
// separators at one input position while the content is set. With
// AForceVisible every text takes the general insertion (the text is never
// hidden, so the forced visibility changes nothing else). Answers the
// change actions each step reported (collected afresh for each step), then
// each run's holder index, character style and merged index as the load
// left them (before anything reads the merged formatting).
std::string LoadSteps(TdxDocumentModel& AModel, const std::vector<TLoadStep>& ASteps,
                      bool AForceVisible) {
  // Setting the content clears the styles: the reader makes its own.
  AModel.BeginSetContent();
  const int32_t loud = AModel.CharacterStyles()->Add(std::make_unique<TdxCharacterStyle>(
      &AModel, AModel.CharacterStyles()->DefaultItem(), u"Loud"));
  TdxPieceTable* main = AModel.MainPieceTable();
  TdxDocumentModelDeferredChanges* changes = AModel.DeferredChanges();
  TdxInputPosition position(main);
  std::string result = "actions";
  for (const TLoadStep& step : ASteps) {
    TdxCharacterFormattingBase* formatting = position.CharacterFormatting();
    formatting->SetFontBold(step.Bold);
    formatting->SetDoubleFontSize(step.DoubleFontSize ? step.DoubleFontSize : 22);
    position.SetCharacterStyleIndex(step.Styled ? loud : 0);
    const TdxDocumentModelChangeActions before = changes->ChangeActions();
    changes->SetChangeActions({});
    if (!step.Text)
      main->InsertParagraphCore(position);
    else if (!*step.Text)
      main->InsertSeparatorTextRunCore(position);
    else
      main->InsertTextCore(position, step.Text, AForceVisible);
    result += " " + std::to_string(changes->ChangeActions().Bits());
    changes->SetChangeActions(before + changes->ChangeActions());
  }
  result += "\nruns";
  TdxTextRunCollection* runs = main->Runs();
  for (int32_t i = 0; i < runs->Count(); ++i) {
    TdxTextRunBase* run = runs->GetItem(i);
    result += " " + std::to_string(run->CharacterPropertiesIndex()) + "/" +
              std::to_string(run->CharacterStyleIndex()) + "/" +
              std::to_string(run->MergedCharacterFormattingCacheIndex());
  }
  return result;
}

// A load makes each new run with the input position's formatting at once,
// without undo items: the model must end as the general insertion (its
// item, the neighbour's formatting, then the position's) leaves it, with
// the same change actions at each step for the end of the load. The steps cover a run
// after a text run, after a separator, at a paragraph start (the next
// paragraph mark's formatting), one equal to that mark's, style changes to
// and from a character style, and text continuing a run.
TEST_F(FullDocumentModelTest, ALoadMakesRunsAsTheGeneralInsertionLeavesThem) {
  const std::vector<TLoadStep> steps{{u"plain ", false, 0, false},
                                     {u"bold ", true, 0, false},
                                     {u"and more", true, 0, false},
                                     {nullptr, true, 0, false},
                                     {u"bold at the start", true, 0, false},
                                     {u"loud", false, 0, true},
                                     {u"loud and bold", true, 0, true},
                                     {u"", true, 0, true},
                                     {u"after the separator", false, 0, false},
                                     {u"big", false, 28, false},
                                     {nullptr, false, 28, true},
                                     {u"loud again", false, 0, true},
                                     {u"plain again", false, 0, false},
                                     {nullptr, false, 0, false},
                                     {u"last", false, 0, false}};
  auto general = Construct<TdxDocumentModel>(96.0f, 96.0f);
  const std::string expected = LoadSteps(*general, steps, true);
  auto load = Construct<TdxDocumentModel>(96.0f, 96.0f);
  EXPECT_EQ(LoadSteps(*load, steps, false), expected);
  load->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  general->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  EXPECT_EQ(DumpModel(*load, true), DumpModel(*general, true));
}

// The run a load made has no insertion item: text the general inserter
// adds at its end still continues it, and typing after the load is an
// undo step of its own that leaves the loaded text.
TEST_F(FullDocumentModelTest, TextContinuingALoadedRunNeedsNoInsertionItem) {
  Model->BeginSetContent();
  TdxInputPosition position(Main());
  Main()->InsertTextCore(position, u"ab", false);
  Main()->InsertTextCore(0, position.LogPosition(), u"cd", false);
  Model->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  ASSERT_EQ(Main()->Runs()->Count(), 2);
  EXPECT_EQ(Main()->Runs()->GetItem(0)->Length(), 4);
  Main()->InsertText(4, u"e", false);
  EXPECT_EQ(Main()->Paragraphs()->GetItem(0)->Length(), 6);
  Model->Undo();
  ASSERT_EQ(Main()->Runs()->Count(), 2);
  EXPECT_EQ(Main()->Runs()->GetItem(0)->Length(), 4);
  EXPECT_EQ(Main()->Paragraphs()->GetItem(0)->Length(), 5);
}

// ---- Structure reports ------------------------------------------------------------

TEST_F(FullDocumentModelTest, ReportsReachTheFollowersInOrderOnceEach) {
  Model->InstallRecordingSelection();
  Main()->InsertText(0, u"ab", false);
  EXPECT_EQ(Model->Log, (TLog{"deferred:RunInserted", "api:RunInserted", "selection:RunInserted"}));
  Model->Log.clear();
  Main()->InsertParagraph(1, false);
  TLog expected{"deferred:RunSplit",     "api:RunSplit",
                "selection:RunSplit",    "deferred:ParagraphInserted",
                "api:ParagraphInserted", "selection:ParagraphInserted"};
  TLog paragraphReports;
  for (const std::string& entry : Model->Log)
    if (entry.find("RunSplit") != std::string::npos ||
        entry.find("ParagraphInserted") != std::string::npos)
      paragraphReports.push_back(entry);
  EXPECT_EQ(paragraphReports, expected);
}

// In set-content mode nobody hears the reports, yet the sections follow
// the paragraphs of the main text; a header moves no section.
TEST_F(FullDocumentModelTest, SectionsFollowMainTextParagraphsAlsoWhileContentIsSet) {
  Main()->InsertParagraph(0, false);
  Model->SplitIntoTwoSections();
  ASSERT_EQ(Model->SectionRanges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}}));
  Model->InstallRecordingSelection();
  Model->Log.clear();
  Model->BeginUpdate();
  Model->DeferredChanges()->SetIsSetContentMode(true);
  Main()->InsertParagraph(0, false);
  Model->DeferredChanges()->SetIsSetContentMode(false);
  Model->EndUpdate();
  EXPECT_EQ(Model->Log, TLog{});
  EXPECT_EQ(Model->SectionRanges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 2}}));

  TdxPieceTable* header = Model->AddHeader();
  header->InsertParagraph(0, false);
  EXPECT_EQ(Model->SectionRanges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {2, 2}}));
}

TEST_F(FullDocumentModelTest, LookupSectionIndexFindsTheFirstSectionEndingAtOrAfterTheParagraph) {
  Main()->InsertParagraph(0, false);
  Main()->InsertParagraph(0, false);
  Model->SplitIntoTwoSections(); // [0..1] [2..2]
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {100, 2}};
  for (auto [paragraph, section] : cases)
    EXPECT_EQ(Model->LookupSectionIndexByParagraphIndex(paragraph), section) << paragraph;
}

// ---- Active piece table -------------------------------------------------------------

TEST_F(FullDocumentModelTest, SetActivePieceTableRefusesASectionForTheMainTextAndAnUnshownHeader) {
  TdxCustomSection* section = (*Model->Sections())[0];
  EXPECT_EQ(MessageOf([&] { Model->SetActivePieceTable(Main(), section); }),
            MessageOf([] { RaiseInvalidArgumentObject(u"section", nullptr); }));
  TdxPieceTable* header = Model->AddHeader();
  EXPECT_EQ(MessageOf([&] { Model->SetActivePieceTable(header, section); }),
            MessageOf([] { RaiseInvalidArgumentObject(u"pieceTable", nullptr); }));
  EXPECT_EQ(Model->ActivePieceTable(), Main());

  Model->SetActivePieceTable(Main(), nullptr);
  EXPECT_EQ(Model->ActiveSectionIndex(), -1);
  EXPECT_EQ(Model->Selection()->PieceTable(), Main());
}

// ---- Selection queries -------------------------------------------------------------

class FullDocumentModelSelectionTest : public FullDocumentModelTest {
protected:
  // Paragraph 1 at 1: "ab" "cd" "ef" and its mark; "cd" is hidden, and a
  // picture stands at 6, between "e" and "f" (run 4).
  void SetUp() override {
    AppendTestParagraph(*Main(), {u"ab", u"cd", u"ef"});
    Main()->Runs()->GetItem(2)->SetHidden(true);
    auto image = std::make_unique<TdxOfficeImage>(
        TdxOfficeImageFormat::Png, Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png));
    Picture = Model->CreateImage(image);
    Main()->InsertInlinePicture(6, Picture.get(), 10, 10, false);
    Model->SwitchToNormalSelection();
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model->Selection()->SetStart(AStart);
    Model->Selection()->SetEnd(AEnd);
  }

  std::unique_ptr<TdxOfficeImageReference> Picture;
};

TEST_F(FullDocumentModelSelectionTest, TheSelectionTextHoldsOnlyVisibleCharacters) {
  const struct {
    int32_t Start, End;
    const char16_t* Text;
  } rows[] = {{2, 2, u""}, {2, 6, u"be"}, {6, 2, u"be"}, {3, 5, u""}, {1, 3, u"ab"}};
  for (const auto& row : rows) {
    Select(row.Start, row.End);
    EXPECT_EQ(Model->GetSelectionText(), row.Text) << row.Start << "-" << row.End;
  }
}

TEST_F(FullDocumentModelSelectionTest, OnlyTextIsSelectedUntilAVisibleObjectOrMarkIsIn) {
  const struct {
    int32_t Start, End;
    bool TextOnly;
  } rows[] = {
      {2, 2, true},
      {2, 6, true},
      {6, 2, true},
      // Ending right before the picture selects none of it.
      {1, 6, true},
      {6, 8, false},
      // The paragraph mark of paragraph 1.
      {8, 9, false},
  };
  for (const auto& row : rows) {
    Select(row.Start, row.End);
    EXPECT_EQ(Model->IsTextSelectedOnly(), row.TextOnly) << row.Start << "-" << row.End;
  }
  // A hidden picture is not looked at.
  Main()->Runs()->GetItem(4)->SetHidden(true);
  Select(6, 8);
  EXPECT_TRUE(Model->IsTextSelectedOnly());
}

// ---- Headers, footers and notes ----------------------------------------------------

class FullDocumentModelHeaderTest : public FullDocumentModelTest {
protected:
  // Two sections, the first with an odd-page header, and one footnote.
  void SetUp() override {
    Main()->InsertParagraph(0, false);
    Model->SplitIntoTwoSections();
    FirstSection()->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
    Header = static_cast<TdxPieceTable*>(FirstSection()->InnerOddPageHeader()->PieceTable());
    auto note = TdxContentTypeBase::Create<TdxFootNote>(Model.get());
    // A note counts as referenced while a run refers to it.
    note->SetReferenceRun(Main()->Runs()->GetItem(0));
    Model->FootNotes()->Add(note);
    FootNote = static_cast<TdxPieceTable*>(note->PieceTable());
  }
  TdxSection* FirstSection() const { return Model->Sections()->GetItem(0); }

  TdxPieceTable* Header = nullptr;
  TdxPieceTable* FootNote = nullptr;
};

TEST_F(FullDocumentModelHeaderTest, PieceTablesListMainTextThenHeadersThenNotes) {
  EXPECT_EQ(Model->GetPieceTables(false),
            (std::vector<TdxCustomPieceTable*>{Main(), Header, FootNote}));
}

TEST_F(FullDocumentModelHeaderTest, AHeaderIsActiveWithTheSectionThatShowsIt) {
  TdxCustomSection* second = (*Model->Sections())[1];
  EXPECT_EQ(MessageOf([&] { Model->SetActivePieceTable(Header, second); }),
            MessageOf([] { RaiseInvalidArgumentObject(u"pieceTable", nullptr); }));
  EXPECT_EQ(MessageOf([&] { Model->SetActivePieceTable(Header, nullptr); }),
            MessageOf([] { RaiseInvalidArgumentObject(u"pieceTable", nullptr); }));
  Model->SetActivePieceTable(Header, FirstSection());
  EXPECT_EQ(Model->ActivePieceTable(), Header);
  EXPECT_EQ(Model->ActiveSectionIndex(), 0);
  EXPECT_EQ(Model->GetActiveSection(), FirstSection());
  EXPECT_EQ(Model->Selection()->PieceTable(), Header);
  // A selection made now is one on the header, not the installed one.
  std::unique_ptr<TdxSelection> made = Model->CreateNormalSelection();
  EXPECT_EQ(made->PieceTable(), Header);
  EXPECT_NE(made.get(), Model->Selection());
}

TEST_F(FullDocumentModelHeaderTest, AHeaderWithTextMakesTheDocumentNotEmpty) {
  Model->Sections()->Delete(1);
  FirstSection()->SetLastParagraphIndex(1);
  Main()->Clear();
  Model->UnsafeEditor()->InsertFirstParagraph(Main());
  FirstSection()->SetLastParagraphIndex(0);
  EXPECT_TRUE(Model->IsEmpty());
  Header->InsertText(0, u"title", false);
  EXPECT_FALSE(Model->IsEmpty());
}

// ---- Events and small state --------------------------------------------------------

TEST_F(FullDocumentModelTest, MailMergeRaisersGoOnUnlessAHandlerCancels) {
  TdxMailMergeStartedEventArgs args;
  EXPECT_TRUE(Model->RaiseMailMergeStarted(args));
  Model->MailMergeStarted().Add(
      [](void*, TdxMailMergeStartedEventArgs& AArgs) { AArgs.SetCancel(true); });
  EXPECT_FALSE(Model->RaiseMailMergeStarted(args));

  TdxCalculateDocumentVariableEventArgs variable(u"name");
  EXPECT_FALSE(Model->RaiseCalculateDocumentVariable(variable));
}

TEST_F(FullDocumentModelTest, ResumingSyntaxHighlightMoreOftenThanSuspendingStopsAtZero) {
  Model->SuspendSyntaxHighlight();
  Model->ResumeSyntaxHighlight();
  Model->ResumeSyntaxHighlight();
  EXPECT_FALSE(Model->SyntaxHighlightSuspended());
  Model->SuspendSyntaxHighlight();
  EXPECT_TRUE(Model->SyntaxHighlightSuspended());
}

// No highlighter exists: the history's brackets around one only hand out
// the open transaction, and asking the model to highlight is refused.
TEST_F(FullDocumentModelTest, SyntaxHighlightingHasNoHighlighterBehindIt) {
  TdxDocumentHistory* history = Model->History();
  EXPECT_EQ(history->BeginSyntaxHighlight(), nullptr);
  history->EndSyntaxHighlight();
  TdxHistoryItem* open = history->BeginTransaction();
  EXPECT_EQ(history->BeginSyntaxHighlight(), open);
  history->EndSyntaxHighlight();
  Main()->InsertText(0, u"a", false);
  EXPECT_TRUE(history->HasChangesInCurrentTransaction()) << "the transaction stays open";
  history->EndTransaction();
  EXPECT_TRUE(history->CanUndo());
  EXPECT_THROW(Model->PerformSyntaxHighlight(false), ENotImplemented);
}

// The whole layout, or the layout from a run on: the same actions but for
// which primary layout is reset, over the runs from the given one.
TEST_F(FullDocumentModelTest, InvalidatingTheLayoutResetsItFromTheRunGiven) {
  using TAction = TdxDocumentModelChangeAction;
  const TdxDocumentModelChangeActions common{TAction::Redraw,
                                             TAction::ResetSecondaryLayout,
                                             TAction::ResetSelectionLayout,
                                             TAction::ResetCaretInputPositionFormatting,
                                             TAction::ForceResetHorizontalRuler,
                                             TAction::ForceResetVerticalRuler};
  const struct {
    const char* Name;
    int32_t FromRun; // -1: the whole layout
    TAction Primary;
  } cases[] = {
      {"whole", -1, TAction::ResetAllPrimaryLayout},
      {"from run 2", 2, TAction::ResetPrimaryLayout},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* main = model->MainPieceTable();
    main->InsertText(0, u"ab", false);
    main->InsertParagraph(1, false);
    main->InsertParagraph(3, false);
    ASSERT_GT(main->Runs()->Count(), 3);
    model->BeginUpdate();
    TdxDocumentModelDeferredChanges* changes = model->DeferredChanges();
    changes->SetChangeActions({});
    if (c.FromRun < 0)
      model->InvalidateDocumentLayout();
    else
      model->InvalidateDocumentLayoutFrom(c.FromRun);
    TdxDocumentModelChangeActions expected = common;
    expected.Include(c.Primary);
    EXPECT_EQ(changes->ChangeActions(), expected);
    EXPECT_EQ(changes->ChangeStart().RunIndex(), std::max(c.FromRun, 0));
    model->EndUpdate();
  }
}

// The table and floating-object border repositories are the model's own,
// one apart from the other, on its unit converter, and a clear keeps them.
TEST_F(FullDocumentModelTest, TheBorderRepositoriesAreTwoAndOutliveAClear) {
  TdxBorderInfoRepository* tables = Model->TableBorderInfoRepository();
  TdxBorderInfoRepository* floating = Model->FloatingObjectBorderInfoRepository();
  ASSERT_NE(tables, floating);
  EXPECT_EQ(floating->UnitConverter(), Model->UnitConverter());
  EXPECT_EQ(floating->Items().Count(), tables->Items().Count());
  const int32_t chosen = floating->CurrentItemIndex() + 1;
  floating->SetCurrentItemIndex(chosen);
  EXPECT_NE(tables->CurrentItemIndex(), chosen);
  Model->ClearDocument();
  EXPECT_EQ(Model->FloatingObjectBorderInfoRepository(), floating);
  EXPECT_EQ(floating->CurrentItemIndex(), chosen);
}

} // namespace
} // namespace zendrel
