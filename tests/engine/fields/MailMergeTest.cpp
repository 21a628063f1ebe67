/*
 * Merges small in-memory data sets into letter templates and checks the merged text, the events,
 * the progress reports and the state left in source and target. The first tests cover the data
 * side alone: columns, values, placeholders and notifications. The later ones build a template,
 * run the merge helper and compare text or full content dumps. Several of them reuse one model for
 * many records or runs, and require the outcome to equal that of a new model. In the compared text
 * each paragraph ends with a bar.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/base/ProgressIndication.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/fields/MailMergeDataController.h"
#include "engine/fields/MailMergeHelper.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/CellContentMeasurement.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableStyle.h"
#include "platform/io/DataSet.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel {
namespace {

using test::DumpModel;
using test::FieldModel;
using test::Shown;
using test::WriteFields;

// A table of names with its source; the table is open.
struct People {
  // The fields are defined first, then the records, and the table is opened last. A record holds
  // two values because the aggregate has no column of its own. The birth value is stored as a
  // plain double, which lets a test see that the service returns it as a date and time.
  explicit People(std::vector<String> ANames) {
    Table.AddField(u"Name", DataFieldKind::Text, u"Full name");
    Table.AddField(u"Born", DataFieldKind::TimeStamp);
    Table.AddAggregateField(u"Count", u"How many");
    for (const String& name : ANames)
      Table.AppendRecord({TValue(name), TValue(45000.25, TValue::TFloatType::Double)});
    Table.Open();
  }
  // Declared before Source, which takes its address on construction.
  MemoryDataSet Table;
  DataSource Source{&Table};
};

IntfPtr<IdxMailMergeDataService> ServiceOf(TdxDocumentModel* AModel) {
  return AModel->GetService<IdxMailMergeDataService>();
}

TEST(MailMergeDataTest, ReadinessColumnsValuesAndPlaceholders) {
  FieldModel model;
  TdxDocumentModel* document = model.Model.get();
  IntfPtr<IdxMailMergeDataService> service = ServiceOf(document);
  TdxRichEditDataControllerAdapterBase* adapter = document->MailMergeDataController();

  // A data set without fields is not ready.
  MemoryDataSet empty;
  empty.Open();
  DataSource emptySource(&empty);
  adapter->SetDataSource(&emptySource);
  EXPECT_FALSE(service->BoundMode());
  EXPECT_TRUE(document->GetDatabaseFieldNames().empty());
  // Asking for a value while no usable data is bound raises an error instead of giving an empty
  // value, so callers check BoundMode first.
  EXPECT_THROW(service->GetFieldValue(document->MailMergeProperties(), u"Name", false,
                                      TdxMailMergeDataMode::ViewMergedData, nullptr, nullptr),
               EdxRichEditException);

  People people({u"Ann", u"Bob"});
  adapter->SetDataSource(&people.Source);
  ASSERT_TRUE(service->BoundMode());
  std::vector<std::pair<String, String>> names;
  for (const auto& name : document->GetDatabaseFieldNames())
    names.emplace_back(name->Name(), name->DisplayName());
  EXPECT_EQ(names, (std::vector<std::pair<String, String>>{
                       {u"Name", u"Full name"}, {u"Born", u"Born"}, {u"Count", u"How many"}}));

  auto value = [&](const String& AName, TdxMailMergeDataMode AMode) {
    return service->GetFieldValue(document->MailMergeProperties(), AName, false, AMode, nullptr,
                                  nullptr);
  };
  String text;
  // The column is Name, so the lookup ignores case. ViewMergedData reads the current record, Ann,
  // while None gives the name in double angle brackets without reading data.
  value(u"name", TdxMailMergeDataMode::ViewMergedData).TryAsString(text);
  EXPECT_EQ(text, u"Ann");
  value(u"Name", TdxMailMergeDataMode::None).TryAsString(text);
  EXPECT_EQ(text, u"<<Name>>");
  const TValue born = value(u"Born", TdxMailMergeDataMode::FinalMerging);
  EXPECT_EQ(born.FloatType(), TValue::TFloatType::DateTime);
  EXPECT_DOUBLE_EQ(born.AsDouble(), 45000.25);
  // An aggregate has no column; an unknown name is recorded once.
  EXPECT_TRUE(value(u"Count", TdxMailMergeDataMode::FinalMerging).IsNull());
  // The complex column names belong to the concrete adapter, not to the base class the document
  // returns, hence the cast.
  auto* real = static_cast<TdxRichEditDataControllerAdapter*>(adapter);
  const size_t recorded = real->ComplexColumnNames().size();
  // The first failed lookup records the name and the second finds it recorded, so the list grows
  // by one, not two.
  EXPECT_EQ(real->GetColumnIndex(u"Nope"), -1);
  EXPECT_EQ(real->GetColumnIndex(u"Nope"), -1);
  EXPECT_EQ(real->ComplexColumnNames().size(), recorded + 1);

  // Display names compare with only A to Z folded.
  EXPECT_EQ(TdxMergeFieldName(u"a", u"Straße").CompareTo(TdxMergeFieldName(u"b", u"STRAßE")), 0);
  // The field names a and b differ in both pairs, so the equality in the first pair rests on the
  // display names alone.
  EXPECT_NE(TdxMergeFieldName(u"a", u"ä").CompareTo(TdxMergeFieldName(u"b", u"Ä")), 0);
}

TEST(MailMergeDataTest, ShownMergeFieldsFollowTheDocumentsRecord) {
  FieldModel model;
  People people({u"Ann", u"Bob"});
  model.Write(u"{MERGEFIELD Name}");
  model.Model->MailMergeDataController()->SetDataSource(&people.Source);
  int raised = 0;
  model.Model->MailMergeProperties()->ViewMergedDataChanged().Add(
      [&](void*, TdxEventArgs&) { ++raised; });
  model.Model->MailMergeProperties()->SetViewMergedData(true);
  // Setting the value it already has raises no event, so the two calls count as one change.
  model.Model->MailMergeProperties()->SetViewMergedData(true);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Shown(model.Main()), "Ann|");
  // Moving the cursor of the data set is enough: the field in the document shows Bob without an
  // update call from the test.
  people.Table.Next();
  EXPECT_EQ(Shown(model.Main()), "Bob|");
  model.Model->MailMergeProperties()->SetViewMergedData(false);
  EXPECT_EQ(Shown(model.Main()), "<<Name>>|");
}

// The adapter's row notifications raise its row event, not the data-source
// one that updates the document's fields.
TEST(MailMergeDataTest, RowNotificationsRaiseTheAdaptersRowEventOnly) {
  // Counted past the model's end, which reports its data source going.
  int rows = 0;
  int sources = 0;
  FieldModel model;
  People people({u"Ann", u"Bob"});
  auto* adapter =
      static_cast<TdxRichEditDataControllerAdapter*>(model.Model->MailMergeDataController());
  adapter->SetDataSource(&people.Source);
  adapter->OnCurrentRowChanged().Add([&](void*, TdxEventArgs&) { ++rows; });
  adapter->OnDataSourceChanged().Add([&](void*, TdxEventArgs&) { ++sources; });
  TdxEventArgs args;
  // Both notifications are called by hand while the cursor stays put. Each raises the row event
  // once, which gives 2.
  adapter->CurrentControllerRowChanged(args);
  adapter->CurrentControllerRowObjectChanged(args);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(sources, 0);
}

// Opens a container per model asked for and counts them.
class CountingOwner : public InterfacedObject, public IdxInnerRichEditDocumentServerOwner {
public:
  // A container of its own type with no document inside. The test compares the containers'
  // addresses, so they need no content.
  struct Container : InterfacedObject, IdxRichEditDocumentContainer {
    IInterface* Document() override { return nullptr; }
  };
  IntfPtr<IdxRichEditDocumentContainer> CreateDocumentContainer(TdxCustomDocumentModel*) override {
    ++Opened;
    return IntfPtr<IdxRichEditDocumentContainer>(new Container());
  }
  std::unique_ptr<IdxMeasurementAndDrawingStrategy>
  CreateMeasurementAndDrawingStrategy(TdxDocumentModel*) override {
    return nullptr;
  }
  int Opened = 0;
};

TEST(MailMergeDataTest, EventArgumentsOpenEachDocumentOnceAndNoneWithoutAModel) {
  FieldModel target, record;
  IntfPtr<CountingOwner> owner(new CountingOwner());
  TdxMailMergeRecordStartedEventArgs args(owner.Get(), target.Model.get(), record.Model.get());
  // The container is opened on the first request and kept: asking twice for the document and once
  // for the record document opens two. Without a model the answer is null and the owner isn't
  // asked, so the count stays at 2.
  IdxRichEditDocumentContainer* document = args.Document();
  EXPECT_EQ(args.Document(), document);
  EXPECT_NE(args.RecordDocument(), document);
  EXPECT_EQ(owner->Opened, 2);
  TdxMailMergeStartedEventArgs withoutModel(owner.Get(), nullptr);
  EXPECT_EQ(withoutModel.Document(), nullptr);
  EXPECT_EQ(owner->Opened, 2);
}

// ---- merging ------------------------------------------------------------------

struct Merge {
  // The data is bound through the template's own controller, so a data source set in Options can
  // override it. The file name is set so that a test can see that it doesn't reach the target.
  Merge() {
    Source->MailMergeDataController()->SetDataSource(&Data.Source);
    Source->DocumentSaveOptions()->SetCurrentFileName(u"/letters/template.rtf");
  }
  TdxDocumentModel* Template() const { return Source.get(); }
  // Merges into Target and returns the text of its main piece table. Calling it again merges into
  // the same target, so a test that repeats a run must empty or replace the target first.
  std::string Run() {
    TdxMailMergeHelper::MailMerge(nullptr, Source.get(), &Options, Target.get());
    return Shown(Target->MainPieceTable());
  }
  // Gives null when the section has no odd header, which callers have to check before they read
  // it.
  TdxPieceTable* Header(TdxDocumentModel* AModel, int32_t ASection) const {
    TdxSection* section = AModel->Sections()->GetItem(ASection);
    TdxSectionHeader* header = section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd);
    return header ? static_cast<TdxPieceTable*>(header->PieceTable()) : nullptr;
  }

  // Members are destroyed in reverse order, so the template, whose controller refers to
  // Data.Source, goes before the data it is bound to.
  People Data{{u"Ann", u"Bob", u"Cy"}};
  std::unique_ptr<TdxDocumentModel> Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::unique_ptr<TdxDocumentModel> Target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxMailMergeOptions Options;
};

TEST(MailMergeTest, RecordsAreSeparatedByParagraphsOrSections) {
  struct Case {
    TdxRichEditMergeMode Mode;
    TdxRichEditMergeRecords Records;
    bool LinkHeaders;
    std::string Text;
    int32_t Sections;
  };
  using M = TdxRichEditMergeMode;
  // The character \x1D marks a section's end. The literals are split after it because a
  // hexadecimal escape takes in every hex digit that follows: joined to "Dear", it would swallow
  // D, e and a as well.
  const Case cases[] = {
      {M::NewParagraph, TdxRichEditMergeRecords::All, false, "Dear Ann|Dear Bob|Dear Cy|", 1},
      {M::NewSection, TdxRichEditMergeRecords::All, false,
       "Dear Ann|\x1D"
       "Dear Bob|\x1D"
       "Dear Cy|",
       3},
      {M::NewSection, TdxRichEditMergeRecords::All, true,
       "Dear Ann|\x1D"
       "Dear Bob|\x1D"
       "Dear Cy|",
       3},
      {M::NewSection, TdxRichEditMergeRecords::Selected, false, "Dear Bob|", 1},
      {M::NewParagraph, TdxRichEditMergeRecords::Selected, false, "Dear Bob|", 1},
  };
  for (const Case& c : cases) {
    Merge merge;
    WriteFields(merge.Template()->MainPieceTable(), 0, u"Dear {MERGEFIELD Name}");
    TdxSection* section = merge.Template()->Sections()->GetItem(0);
    // The header has to be added before it can be written, since Header returns null for a section
    // without one.
    section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
    WriteFields(merge.Header(merge.Template(), 0), 0, u"To {MERGEFIELD Name}");
    merge.Data.Table.Next(); // Selected merges the data set's current record
    merge.Options.SetMergeMode(c.Mode);
    merge.Options.SetMergeRecords(c.Records);
    merge.Options.SetHeaderFooterLinkToPrevious(c.LinkHeaders);
    const std::string context = std::to_string(int(c.Mode)) + "/" + std::to_string(int(c.Records));
    EXPECT_EQ(merge.Run(), c.Text) << context;
    ASSERT_EQ(merge.Target->Sections()->Count(), c.Sections) << context;
    // Headers are compared where each record has a section of its own. The remaining rows end with
    // a single section.
    if (c.Mode != M::NewSection || c.Sections < 3)
      continue;
    // Linked, the later sections show no header of their own record.
    for (int32_t i = c.LinkHeaders ? 1 : 0; i < 3; ++i) {
      TdxPieceTable* header = merge.Header(merge.Target.get(), i);
      const char* names[] = {"To Ann|", "To Bob|", "To Cy|"};
      // A linked section may have no header at all, or one with other text. The check is that it
      // doesn't show its own record's name, which would mean the link was not used.
      if (c.LinkHeaders) {
        EXPECT_TRUE(!header || Shown(header) != names[i]) << i;
      } else {
        ASSERT_TRUE(header) << i;
        EXPECT_EQ(Shown(header), names[i]) << i;
      }
    }
    EXPECT_EQ(merge.Target->Sections()->GetItem(0)->GeneralSettings()->StartType(),
              TdxRichEditSectionStartType::NextPage);
  }
}

TEST(MailMergeTest, JoinTablesPutsAllRowsIntoOneTable) {
  Merge merge;
  TdxPieceTable* main = merge.Template()->MainPieceTable();
  // The template is a table of one cell with the field inside it. Three records make three rows,
  // and the last bar in the expected text is the paragraph after the table.
  main->InsertTable(0, 1, 1);
  WriteFields(main, 0, u"{MERGEFIELD Name}");
  merge.Options.SetMergeMode(TdxRichEditMergeMode::JoinTables);
  merge.Run();
  TdxPieceTable* target = merge.Target->MainPieceTable();
  ASSERT_EQ(target->Tables()->Count(), 1);
  EXPECT_EQ(target->Tables()->First()->Rows().Count(), 3);
  EXPECT_EQ(Shown(target), "Ann|Bob|Cy||");
}

TEST(MailMergeTest, EventsCancelAndTheSourceStaysAsItWas) {
  // Fail: a handler raises on the second record.
  enum class Cancel { None, Start, SecondRecord, EmptyData, Fail };
  for (Cancel cancel :
       {Cancel::None, Cancel::Start, Cancel::SecondRecord, Cancel::EmptyData, Cancel::Fail}) {
    Merge merge;
    MemoryDataSet empty;
    empty.AddField(u"Name", DataFieldKind::Text);
    empty.Open();
    DataSource emptySource(&empty);
    // The template's controller stays bound to three people. That no event is raised in this case
    // shows that the data source of the options takes precedence.
    if (cancel == Cancel::EmptyData)
      merge.Options.SetDataSource(&emptySource);
    WriteFields(merge.Template()->MainPieceTable(), 0, u"Dear {MERGEFIELD Name}");
    merge.Template()->CharacterStyles()->Add(
        std::make_unique<TdxCharacterStyle>(merge.Template(), nullptr, u"Template style"));
    // The template shows Bob's record when the merge starts, so a run that moved the template's
    // cursor or changed its view would alter the text compared below.
    merge.Template()->MailMergeProperties()->SetViewMergedData(true);
    merge.Data.Table.Next();
    // Building the template has marked it as modified. The mark is cleared so that a later one
    // could come from the merge alone.
    merge.Template()->SetModified(false);
    merge.Options.SetCopyTemplateStyles(true);
    const std::string sourceText = Shown(merge.Template()->MainPieceTable());
    const int32_t undoCount = merge.Template()->History()->Count();
    std::vector<std::string> heard;
    int records = 0;
    merge.Template()->MailMergeStarted().Add([&](void*, TdxMailMergeStartedEventArgs& AArgs) {
      heard.push_back("started");
      AArgs.SetCancel(cancel == Cancel::Start);
    });
    merge.Template()->MailMergeRecordStarted().Add(
        [&](void*, TdxMailMergeRecordStartedEventArgs& AArgs) {
          heard.push_back("record");
          ++records;
          // Raising from inside a handler must travel out through the merge to the caller, and the
          // finished event must not follow.
          if (cancel == Cancel::Fail && records == 2)
            RaiseInternalError();
          AArgs.SetCancel(cancel == Cancel::SecondRecord && records == 2);
        });
    merge.Template()->MailMergeFinished().Add([&](void*, TdxMailMergeFinishedEventArgs& AArgs) {
      heard.push_back("finished");
      EXPECT_EQ(AArgs.Document(), nullptr); // no owner to open it
    });

    std::string text;
    try {
      // When the run raises, its return value is lost, so the handler below reads what the target
      // holds at that point.
      text = merge.Run();
    } catch (const EdxRichEditException&) {
      text = Shown(merge.Target->MainPieceTable());
      heard.push_back("raised");
    }
    // Cancelling the start skips the finished event, while cancelling at a record drops that
    // record and still finishes. An empty data source ends the run before any event. The lone bar
    // is the target's one empty paragraph.
    const std::map<Cancel, std::pair<std::string, std::vector<std::string>>> expected{
        {Cancel::None,
         {"Dear Ann|Dear Bob|Dear Cy|", {"started", "record", "record", "record", "finished"}}},
        {Cancel::Start, {"|", {"started"}}},
        {Cancel::SecondRecord, {"Dear Ann|", {"started", "record", "record", "finished"}}},
        {Cancel::EmptyData, {"|", {}}},
        // The records before stay; the run's end does not tidy the target.
        {Cancel::Fail, {"Dear Ann||", {"started", "record", "record", "raised"}}},
    };
    EXPECT_EQ(text, expected.at(cancel).first) << int(cancel);
    EXPECT_EQ(heard, expected.at(cancel).second) << int(cancel);
    // The styles are copied even when the start handler cancels or a record fails. An empty data
    // source alone leaves the target without them.
    EXPECT_EQ(merge.Target->CharacterStyles()->GetStyleIndexByName(u"Template style") >= 0,
              cancel != Cancel::EmptyData)
        << int(cancel);
    // The run walks a cursor of its own: the source is untouched.
    EXPECT_EQ(Shown(merge.Template()->MainPieceTable()), sourceText);
    EXPECT_EQ(merge.Template()->History()->Count(), undoCount);
    EXPECT_FALSE(merge.Template()->Modified());
    // The record number counts from 0, so 1 is still Bob, where the test put the cursor before the
    // run.
    EXPECT_EQ(merge.Data.Table.RecNo(), 1);
    EXPECT_FALSE(merge.Data.Table.ControlsDisabled());
    EXPECT_EQ(merge.Target->DocumentSaveOptions()->CurrentFileName(), u"");
  }
}

// What a run reports to the progress indication it was given.
class HeardProgress : public InterfacedObject, public IdxProgressIndicationService {
public:
  // Records each call as a line of text, so one comparison covers the calls, their values and
  // their order.
  void Begin(const String& ADisplayName, int32_t AMinProgress, int32_t AMaxProgress,
             int32_t ACurrentProgress) override {
    Heard.push_back("begin " + ToUtf8(ADisplayName) + " " + std::to_string(AMinProgress) + ".." +
                    std::to_string(AMaxProgress) + " at " + std::to_string(ACurrentProgress));
  }
  void SetProgress(int32_t ACurrentProgress) override {
    Heard.push_back("at " + std::to_string(ACurrentProgress));
  }
  void End() override { Heard.push_back("end"); }

  std::vector<std::string> Heard;
};

// The progress of a run shows the text a handler of its start gives it, and
// the run service's record window.
TEST(MailMergeTest, TheProgressShowsTheDescriptionTheStartHandlerGives) {
  Merge merge;
  WriteFields(merge.Template()->MainPieceTable(), 0, u"Dear {MERGEFIELD Name}");
  // The description is read after the start event, since the text set here appears in the begin
  // report.
  merge.Template()->MailMergeStarted().Add([](void*, TdxMailMergeStartedEventArgs& AArgs) {
    AArgs.SetOperationDescription(u"Writing letters");
  });
  IntfPtr<HeardProgress> progress(new HeardProgress);
  {
    // The block destroys the helper before the list is compared, so the list is read when the run
    // is entirely over.
    TdxMailMergeHelper helper(nullptr, merge.Template(), &merge.Options, progress.Get());
    helper.ExecuteMailMerge(merge.Target.get());
  }
  EXPECT_EQ(Shown(merge.Target->MainPieceTable()), "Dear Ann|Dear Bob|Dear Cy|");
  // Three records give the range 0 to 3, but 3 itself isn't reported: the last record is followed
  // by the end.
  EXPECT_EQ(progress->Heard,
            (std::vector<std::string>{"begin Writing letters 0..3 at 0", "at 1", "at 2", "end"}));
}

// A letter with a table, a header and a style of its own, in each merge
// mode, with and without the template's styles.
struct LetterCase {
  TdxRichEditMergeMode Mode;
  bool CopyTemplateStyles;
};
// Each mode occurs once, and the style choice is not crossed with it: NewParagraph runs without
// the template's styles, the other two with them.
constexpr LetterCase LetterCases[] = {
    {TdxRichEditMergeMode::NewParagraph, false},
    {TdxRichEditMergeMode::NewSection, true},
    {TdxRichEditMergeMode::JoinTables, true},
};

// The table goes in first, so the text written at position 0 lands in its cell. The data source is
// left as it is, so a test can set its own before or after.
void WriteLetter(Merge& AMerge, const LetterCase& ACase) {
  TdxPieceTable* main = AMerge.Template()->MainPieceTable();
  main->InsertTable(0, 1, 1);
  WriteFields(main, 0, u"Dear {MERGEFIELD Name}");
  AMerge.Template()->Sections()->GetItem(0)->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  WriteFields(AMerge.Header(AMerge.Template(), 0), 0, u"To {MERGEFIELD Name}");
  AMerge.Template()->CharacterStyles()->Add(
      std::make_unique<TdxCharacterStyle>(AMerge.Template(), nullptr, u"Letter style"));
  AMerge.Options.SetMergeMode(ACase.Mode);
  AMerge.Options.SetCopyTemplateStyles(ACase.CopyTemplateStyles);
}

// The content dump with formatting, and what it leaves out that a model's
// clearing resets: the styles by name and the document variables.
std::string Described(TdxCustomDocumentModel* AModel) {
  auto* model = static_cast<TdxDocumentModel*>(AModel);
  // Two models are compared through this text, so a difference that neither the dump nor the lines
  // added below contain would go unnoticed.
  std::string text = DumpModel(*model, true);
  // The pointers to the base class let one loop handle the four kinds of style. Names are listed
  // by index, so a changed order shows as well as a missing or extra style.
  for (TdxStyleCollectionBase* styles :
       {static_cast<TdxStyleCollectionBase*>(model->CharacterStyles()),
        static_cast<TdxStyleCollectionBase*>(model->ParagraphStyles()),
        static_cast<TdxStyleCollectionBase*>(model->TableStyles()),
        static_cast<TdxStyleCollectionBase*>(model->TableCellStyles())}) {
    text += "styles:";
    for (int32_t i = 0; i < styles->Count(); ++i)
      text += " " + ToUtf8(styles->GetItem(i)->StyleName());
    text += "\n";
  }
  return text + "variables: " + std::to_string(model->Variables()->Count()) + "\n";
}

TEST(MailMergeTest, EachRecordIsBuiltInAModelAsEmptyAsANewOne) {
  // One model serves every record; the first record finds it new, the
  // others emptied after the record before. Equal records, their fields
  // updated, must come out alike, whatever the model held before.
  for (const LetterCase& c : LetterCases) {
    // With equal records any difference between the dumps comes from the state of the record
    // model, not from the data.
    People same{{u"Ann", u"Ann", u"Ann"}};
    Merge merge;
    merge.Options.SetDataSource(&same.Source);
    WriteLetter(merge, c);
    std::vector<std::string> records;
    merge.Template()->MailMergeRecordFinished().Add(
        [&](void*, TdxMailMergeRecordFinishedEventArgs& AArgs) {
          // The description is taken inside the event because the same model is emptied and filled
          // again for the next record. A stored pointer would show later content.
          records.push_back(Described(AArgs.RecordDocumentModel()));
        });
    merge.Run();
    ASSERT_EQ(records.size(), 3u) << int(c.Mode);
    EXPECT_EQ(records[1], records[0]) << int(c.Mode);
    EXPECT_EQ(records[2], records[0]) << int(c.Mode);
  }
}

TEST(MailMergeTest, EveryRecordTakesTheFormattingOfTheLettersStyles) {
  // The record model is emptied for each record and its new styles take
  // the letter's formatting again each time, whether a style held it
  // already (left as it is) or not (changed), in each kind of style.
  struct Case {
    const char* Name;
    std::function<void(TdxDocumentModel*)> Change;
    std::function<bool(TdxDocumentModel*)> Holds;
  };
  // The first row changes nothing and expects the default paragraph style not to be bold. This
  // gives the second row its meaning, as the bold text there must come from the letter.
  const Case cases[] = {
      {"none", [](TdxDocumentModel*) {},
       [](TdxDocumentModel* AModel) {
         return !AModel->ParagraphStyles()->GetItem(0)->CharacterProperties()->FontBold();
       }},
      {"paragraph",
       [](TdxDocumentModel* AModel) {
         AModel->ParagraphStyles()->GetItem(0)->CharacterProperties()->SetFontBold(true);
       },
       [](TdxDocumentModel* AModel) {
         return AModel->ParagraphStyles()->GetItem(0)->CharacterProperties()->FontBold();
       }},
      {"character",
       [](TdxDocumentModel* AModel) {
         AModel->CharacterStyles()->GetItem(0)->CharacterProperties()->SetFontItalic(true);
       },
       [](TdxDocumentModel* AModel) {
         return AModel->CharacterStyles()->GetItem(0)->CharacterProperties()->FontItalic();
       }},
      {"table",
       [](TdxDocumentModel* AModel) {
         AModel->TableStyles()->GetItem(0)->CharacterProperties()->SetDoubleFontSize(40);
       },
       [](TdxDocumentModel* AModel) {
         return AModel->TableStyles()->GetItem(0)->CharacterProperties()->DoubleFontSize() == 40;
       }},
  };
  for (const Case& c : cases) {
    for (const LetterCase& letter : LetterCases) {
      People same{{u"Ann", u"Ann", u"Ann"}};
      Merge merge;
      merge.Options.SetDataSource(&same.Source);
      WriteLetter(merge, letter);
      // The change is made to the finished letter, before the run, so the merge has to carry it
      // into the record model.
      c.Change(merge.Template());
      std::vector<std::string> records;
      std::vector<bool> holds;
      merge.Template()->MailMergeRecordFinished().Add(
          [&](void*, TdxMailMergeRecordFinishedEventArgs& AArgs) {
            auto* record = static_cast<TdxDocumentModel*>(AArgs.RecordDocumentModel());
            // Checked for each record separately: a format lost when the model is emptied would
            // make the second or third value false, even if the first is true.
            holds.push_back(c.Holds(record));
            records.push_back(Described(record));
          });
      merge.Run();
      const std::string context = std::string(c.Name) + " " + std::to_string(int(letter.Mode));
      EXPECT_EQ(holds, std::vector<bool>(3, true)) << context;
      ASSERT_EQ(records.size(), 3u) << context;
      EXPECT_EQ(records[1], records[0]) << context;
      EXPECT_EQ(records[2], records[0]) << context;
      // The target is checked in each mode, including the one that doesn't ask for the template's
      // styles to be copied.
      EXPECT_TRUE(c.Holds(merge.Target.get())) << context;
    }
  }
}

TEST(MailMergeTest, AMergeIntoATargetEmptiedAfterAnotherEqualsOneIntoANewTarget) {
  // A target used before, emptied, and taken as it is by the merge's own
  // new document (as the fuzz target merges into one target again and
  // again), ends as a new target does.
  for (const LetterCase& c : LetterCases) {
    Merge fresh;
    WriteLetter(fresh, c);
    fresh.Run();
    const std::string expected = Described(fresh.Target.get());

    Merge reused;
    WriteLetter(reused, c);
    // The first run uses NewSection in each case, so the target has held several sections and
    // headers before it is emptied.
    reused.Options.SetMergeMode(TdxRichEditMergeMode::NewSection);
    reused.Run();
    // The history first: its items may point at what the clearing frees.
    reused.Target->History()->Clear();
    reused.Target->ClearDocument();
    EXPECT_EQ(reused.Target->History()->Count(), 0) << int(c.Mode);
    // Comes after the clearing and right before the next run, because it concerns the content the
    // target takes next.
    TakeNextContentAsCleared(*reused.Target);
    reused.Options.SetMergeMode(c.Mode);
    reused.Run();
    // The full description is compared, so a leftover style, variable or section format fails the
    // test even if the text is equal.
    EXPECT_EQ(Described(reused.Target.get()), expected) << int(c.Mode);
  }
}

TEST(MailMergeTest, ALettersNextMergeEndsAsItsFirst) {
  // The letter keeps the model its records were built in, emptied, for its
  // next merge. A merge after one in another mode over data that is gone
  // since (the kept model must hold nothing of that run) ends as the first
  // merge of a letter does.
  for (const LetterCase& c : LetterCases) {
    Merge fresh;
    WriteLetter(fresh, c);
    fresh.Run();
    const std::string expected = Described(fresh.Target.get());

    Merge again;
    WriteLetter(again, c);
    {
      People gone{{u"Zed", u"Yul"}};
      again.Options.SetDataSource(&gone.Source);
      // Picks a mode other than the one under test: NewParagraph when that is NewSection, and
      // NewSection otherwise.
      again.Options.SetMergeMode(c.Mode == TdxRichEditMergeMode::NewSection
                                     ? TdxRichEditMergeMode::NewParagraph
                                     : TdxRichEditMergeMode::NewSection);
      again.Run();
    }
    // The options still point at the data set that ended with the block, so this must precede the
    // next run. With null the merge uses the data of the template's controller again, the same
    // three people as the fresh merge.
    again.Options.SetDataSource(nullptr);
    again.Options.SetMergeMode(c.Mode);
    again.Target->History()->Clear();
    again.Target->ClearDocument();
    TakeNextContentAsCleared(*again.Target);
    again.Run();
    EXPECT_EQ(Described(again.Target.get()), expected) << int(c.Mode);
    // And once more into a new target.
    again.Target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    again.Run();
    EXPECT_EQ(Described(again.Target.get()), expected) << int(c.Mode);
  }
}

TEST(MailMergeTest, FailuresEndTheRunKeepingTheRecordsBefore) {
  // The target is the source: refused before anything changes.
  Merge merge;
  WriteFields(merge.Template()->MainPieceTable(), 0, u"Dear {MERGEFIELD Name}");
  const std::string before = Shown(merge.Template()->MainPieceTable());
  EXPECT_THROW(
      TdxMailMergeHelper::MailMerge(nullptr, merge.Template(), &merge.Options, merge.Template()),
      EdxRichEditException);
  EXPECT_EQ(Shown(merge.Template()->MainPieceTable()), before);

  // The target is still empty before the second part, so the text found in it later comes from the
  // failing run.
  EXPECT_EQ(merge.Target->MainPieceTable()->DocumentEndLogPosition(), 0);

  // Building the second record fails: the error ends the run after the
  // first record; the half-built one is not appended.
  struct FailingHelper : TdxMailMergeHelper {
    using TdxMailMergeHelper::TdxMailMergeHelper;
    void RegisterRecordServices(TdxDocumentModel* ARecordModel,
                                IdxMailMergeDataService* ARunService,
                                IdxFieldCalculatorService* ACalculatorService,
                                IdxUriStreamService* AUriStreamService) override {
      // The method runs once for each record, so the second call belongs to Bob. The counter is
      // part of the helper, which makes a helper good for one such run.
      if (++Calls == 2)
        RaiseInternalError();
      TdxMailMergeHelper::RegisterRecordServices(ARecordModel, ARunService, ACalculatorService,
                                                 AUriStreamService);
    }
    int Calls = 0;
  };
  int finished = 0;
  merge.Template()->MailMergeFinished().Add(
      [&](void*, TdxMailMergeFinishedEventArgs&) { ++finished; });
  FailingHelper helper(nullptr, merge.Template(), &merge.Options, nullptr);
  EXPECT_THROW(helper.ExecuteMailMerge(merge.Target.get()), EdxRichEditException);
  const std::string merged = Shown(merge.Target->MainPieceTable());
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // text begins with the first record. What follows it is left open, since a failed run doesn't
  // tidy the target.
  EXPECT_EQ(merged.rfind("Dear Ann|", 0), 0u) << merged;
  EXPECT_EQ(merged.find("Bob"), std::string::npos) << merged;
  // The handler was added before the run, so 0 means that a failed run doesn't report itself as
  // finished.
  EXPECT_EQ(finished, 0);
}

// The record update as the merge first did it: every field of the piece
// table prepared in collection order, then the updater's pass, which
// prepares each one again before it updates the first.
struct PreparingFirstHelper : TdxMailMergeHelper {
  using TdxMailMergeHelper::TdxMailMergeHelper;
  // The using declaration makes the inherited method callable from the helper around this class,
  // and the second one takes over the constructors.
  struct Updater : TdxMailMergeFieldUpdater {
    using TdxMailMergeFieldUpdater::PrepareFieldUpdate;
    using TdxMailMergeFieldUpdater::TdxMailMergeFieldUpdater;
  };
  void UpdatePieceTableFields(TdxPieceTable* APieceTable) override {
    Updater updater(APieceTable);
    TdxFieldCollectionBase* fields = APieceTable->Fields();
    // Every field is prepared before the updater runs, in the order of the collection. The updater
    // then prepares them again, so this gives equal results only if preparing a field twice does
    // no harm.
    for (int32_t i = 0; i < fields->Count(); ++i)
      updater.PrepareFieldUpdate(fields->GetItem(i), TdxUpdateFieldOperationType::Normal);
    updater.UpdateFields(TdxUpdateFieldOperationType::Normal);
  }
};

TEST(MailMergeTest, OnePreparePassMergesAsAPassOverEveryFieldBeforeIt) {
  // Templates of nested fields, fields in a header, a table and headings a
  // table of contents lists, in each merge mode: the merge that leaves the
  // preparing to the updater ends as the one that prepared first.
  const String templates[] = {
      u"Dear {MERGEFIELD Name \\* Upper}, {=2+3} {SEQ Letter}",
      u"{IF \"{MERGEFIELD Name}\" = \"Bob\" \"Hi {MERGEFIELD Name}\" \"Dear {MERGEFIELD Name}\"}",
      u"{TOC \\o \"1-3\"}",
  };
  for (const LetterCase& c : LetterCases) {
    for (const String& letter : templates) {
      std::string merged[2];
      // Index 0 holds the result of the ordinary helper and index 1 that of the helper that
      // prepares first. Each pass builds its own letter and target, so neither run can affect the
      // other.
      for (int old = 0; old < 2; ++old) {
        Merge merge;
        WriteLetter(merge, c);
        TdxPieceTable* main = merge.Template()->MainPieceTable();
        // A heading that names the record, after the letter's table.
        TdxParagraphStyleCollection* styles = merge.Template()->ParagraphStyles();
        const int32_t heading = styles->Add(
            std::make_unique<TdxParagraphStyle>(merge.Template(), styles->GetItem(0), u"H1"));
        // The outline level puts the heading within the levels 1 to 3 that the last template's
        // table of contents asks for.
        styles->GetItem(heading)->ParagraphProperties()->SetOutlineLevel(1);
        main->InsertParagraph(main->DocumentEndLogPosition(), false);
        WriteFields(main, main->DocumentEndLogPosition(), u"About {MERGEFIELD Name}");
        // Has to come before the next paragraph is inserted, as the heading is the last paragraph
        // only up to then.
        main->Paragraphs()->Last()->SetParagraphStyleIndex(heading);
        main->InsertParagraph(main->DocumentEndLogPosition(), false);
        WriteFields(main, main->DocumentEndLogPosition(), letter);
        if (old) {
          PreparingFirstHelper helper(nullptr, merge.Template(), &merge.Options, nullptr);
          helper.ExecuteMailMerge(merge.Target.get());
        } else {
          TdxMailMergeHelper helper(nullptr, merge.Template(), &merge.Options, nullptr);
          helper.ExecuteMailMerge(merge.Target.get());
        }
        merged[old] = Described(merge.Target.get());
      }
      const std::string context = std::to_string(int(c.Mode)) + " " + ToUtf8(letter);
      // Cy is the last record, so finding the name shows that the merge reached the end. Without
      // this check two equally incomplete results would pass as equal.
      EXPECT_NE(merged[0].find("Cy"), std::string::npos) << context << "\n" << merged[0];
      EXPECT_EQ(merged[0], merged[1]) << context;
    }
  }
}

} // namespace
} // namespace zendrel
