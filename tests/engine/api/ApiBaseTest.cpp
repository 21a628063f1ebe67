// The document API's base: identifiers and the checked downcast, the
// sub-document life cycle, the enumerations' values, the lists, the merge
// options and the document root the server keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api/ApiObject.h"
#include "engine/api/ApiTypes.h"
#include "engine/api/CharacterApi.h"
#include "engine/api/ContentApi.h"
#include "engine/api/MailMergeApi.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/Tables.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentContainer.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/sections/PaperSize.h"
#include "platform/io/DataSet.h"
#include "platform/io/Stream.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// Checks the base of the document API in two stages. The compile-time asserts fix the interface
// identifiers, enumeration values and option defaults, so a changed value stops the build. The
// tests then work on real documents held by TApiDocument and reach the implementation behind an
// interface through NativeObjectOf. Helper classes stand in where a test has to watch hooks or
// destruction; they write to a log or counter owned by the test, which must be declared before the
// objects that use it.
static_assert(ApiInterfaceId<IdxRichEditDocumentContainer>() ==
              Guid::Parse("{7F27E5B3-961C-4863-84BC-C6D8CFCFB66D}"));
static_assert(ApiInterfaceId<IdxInnerRichEditDocumentContainerOwner>() ==
              Guid::Parse("{5147D9F0-1517-4E21-96EA-D98D6A2E4083}"));
static_assert(ApiInterfaceId<IdxRichEditDocumentPosition>() ==
              Guid::Parse("{BAAA5FBF-304C-4294-9AAA-CA68DEC84CF9}"));
// These interfaces have no identifier of their own and give the zero Guid. A lookup by identifier
// cannot tell them apart, so code that needs the object behind one goes through its class.
static_assert(ApiInterfaceId<IdxRichEditSubDocument>() == Guid{});
static_assert(ApiInterfaceId<IdxRichEditCharacterPropertiesBase>() == Guid{});
static_assert(ApiInterfaceId<IdxRichEditMailMergeOptions>() == Guid{});
static_assert(ApiInterfaceId<IdxReadOnlyList<IdxRichEditTabInfo>>() == Guid{});
static_assert(ApiInterfaceId<IdxRichEditSection>() == Guid{});
static_assert(ApiInterfaceId<IdxRichEditTableCellCollection>() == Guid{});

// Paper kinds are the printer paper-size codes, reserved codes in place.
static_assert(static_cast<int>(TdxRichEditPaperKind::Custom) == 0);
static_assert(static_cast<int>(TdxRichEditPaperKind::A4) == 9);
// The run from 47 to 50 pins both reserved entries. With implicit numbering, dropping them would
// move LetterExtra from 50 to 48 and shift the kinds after it.
static_assert(static_cast<int>(TdxRichEditPaperKind::InviteEnvelope) == 47);
static_assert(static_cast<int>(TdxRichEditPaperKind::Reserved_48) == 48);
static_assert(static_cast<int>(TdxRichEditPaperKind::Reserved_49) == 49);
static_assert(static_cast<int>(TdxRichEditPaperKind::LetterExtra) == 50);
static_assert(static_cast<int>(TdxRichEditPaperKind::PrcEnvelopeNumber10Rotated) == 118);
// One value far into an enumeration is enough to notice an entry added or removed before it, as
// implicitly numbered values would shift.
static_assert(static_cast<int>(TdxRichEditTableBorderLineStyle::Inset) == 26);
static_assert(static_cast<int>(TdxRichEditUsedTableFormattingOption::UseBorders) == 19);
static_assert(static_cast<int>(TdxRichEditUsedTableCellFormattingOption::UseBackgroundColor) == 15);
// Create is evaluated at compile time here, so it has to stay constexpr. The two defaults differ:
// extending the document range is allowed, keeping the original numbering is not.
static_assert(TdxRichEditTextFragmentOptions::Create().AllowExtendingDocumentRange);
static_assert(!TdxRichEditTextFragmentOptions::Create().PreserveOriginalNumbering);

TEST(ApiObjectTest, OnlyTheIdentifiedInterfacesAnswerAnIdentifier) {
  TApiDocument doc;
  IInterface* container = static_cast<IdxRichEditDocumentContainer*>(doc.Container.Get());
  EXPECT_EQ(QueryApiInterface(container, IdxRichEditDocumentContainer::IID),
            static_cast<IdxRichEditDocumentContainer*>(doc.Container.Get()));
  // The same container object answers for a second identified interface, its owner role.
  EXPECT_NE(QueryApiInterface(container, IdxInnerRichEditDocumentContainerOwner::IID), nullptr);
  // The zero identifier every other interface has finds nothing, even on
  // an object that implements such an interface.
  IInterface* document = doc.Server->NativeDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(QueryApiInterface(document, Guid{}), nullptr);
  // A valid identifier the object does not implement gives null, not an error.
  EXPECT_EQ(QueryApiInterface(document, IdxRichEditDocumentPosition::IID), nullptr);
  // The implementation behind an interface is recovered by class only.
  EXPECT_EQ(NativeObjectOf<TdxNativeDocument>(doc.Document()), doc.Native());
  // Asking for the wrong class gives null, so a caller can test the result before using it.
  EXPECT_EQ(NativeObjectOf<TdxNativeMailMergeOptions>(doc.Document()), nullptr);
}

// An implementation of the interface that is not the API's own.
class ForeignOptions : public InterfacedObject, public IdxRichEditMailMergeOptions {
public:
  // The getters give fixed answers and the setters drop their value, so nothing a caller sets can
  // be read back.
  bool CopyTemplateStyles() override { return false; }
  Component* DataSource() override { return nullptr; }
  bool HeaderFooterLinkToPrevious() override { return false; }
  TdxRichEditMergeMode MergeMode() override { return TdxRichEditMergeMode::NewParagraph; }
  TdxRichEditMergeRecords MergeRecords() override { return TdxRichEditMergeRecords::All; }
  void SetCopyTemplateStyles(bool) override {}
  void SetDataSource(Component*) override {}
  void SetHeaderFooterLinkToPrevious(bool) override {}
  void SetMergeMode(TdxRichEditMergeMode) override {}
  void SetMergeRecords(TdxRichEditMergeRecords) override {}
};

TEST(ApiObjectTest, AForeignObjectYieldsNoImplementation) {
  TApiDocument doc;
  IntfPtr<IdxRichEditMailMergeOptions> foreign(new ForeignOptions());
  EXPECT_EQ(NativeObjectOf<TdxNativeMailMergeOptions>(foreign), nullptr);
  // A null interface gives null as well, so callers need no check of their own before the cast.
  // The static_cast only gives the null pointer a type.
  EXPECT_EQ(NativeObjectOf<TdxNativeMailMergeOptions>(static_cast<IInterface*>(nullptr)), nullptr);
  MemoryStream stream;
  // The merge must refuse options that have no native implementation behind them and raise the
  // engine's own exception class.
  EXPECT_THROW(
      doc.Document()->MailMerge(foreign.Get(), stream, TdxRichEditDocumentFormat::PlainText),
      EdxRichEditException);
}

// Records the hooks in the order they run.
class RecordingSubDocument : public TdxNativeSubDocumentBase {
public:
  // The log is borrowed, not owned. It is still written to during destruction, so it has to
  // outlive the object.
  RecordingSubDocument(TdxPieceTable* APieceTable, std::vector<std::string>* ALog)
      : TdxNativeSubDocumentBase(APieceTable, nullptr), FLog(ALog) {}
  // BeforeDestruction has to be called from this destructor, while the object is still a
  // RecordingSubDocument. Called from the base destructor, virtual calls would no longer reach the
  // overrides below and the log would miss the last hooks.
  ~RecordingSubDocument() override { BeforeDestruction(); }

protected:
  void CreateApiObjects() override { FLog->push_back("create"); }
  void ReleaseApiObjects() override { FLog->push_back("release"); }
  void InitializeCore() override { FLog->push_back("initialize"); }
  void FinalizeCore() override { FLog->push_back("finalize"); }
  void SubscribeInternalAPIEventsCore() override { FLog->push_back("subscribe"); }
  void UnsubscribeInternalAPIEventsCore() override { FLog->push_back("unsubscribe"); }

private:
  std::vector<std::string>* FLog;
};

TEST(SubDocumentBaseTest, RunsItsHooksInOrderAndUnsubscribesOnce) {
  TApiDocument doc;
  std::vector<std::string> log;
  {
    IntfPtr<RecordingSubDocument> sub(new RecordingSubDocument(doc.Main(), &log));
    // The hooks are virtual and cannot reach the overrides from the base constructor, so they run
    // in this separate call once the object is complete.
    sub->AfterConstruction();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "initialize", "subscribe"}));
    EXPECT_TRUE(sub->IsValid());
    log.clear();
    sub->Finalize();
    EXPECT_FALSE(sub->IsValid());
    // Finalised twice more (again, then by the destructor): no second
    // unsubscription, the core finalisation each time.
    sub->Finalize();
  }
  // The first Finalize logs unsubscribe and finalize, the second only finalize, and the destructor
  // finalize and release. The log is compared after the block because the last two entries appear
  // when the pointer lets the object go.
  EXPECT_EQ(log, (std::vector<std::string>{"unsubscribe", "finalize", "finalize", "finalize",
                                           "release"}));
  log.clear();
  {
    IntfPtr<RecordingSubDocument> sub(new RecordingSubDocument(doc.Main(), &log));
    sub->AfterConstruction();
    log.clear();
  }
  // Without an explicit Finalize, destruction alone does the whole shutdown: it unsubscribes,
  // finalises and then releases the API objects.
  EXPECT_EQ(log, (std::vector<std::string>{"unsubscribe", "finalize", "release"}));
}

TEST(SubDocumentBaseTest, AnAnchorRegisteredTwiceIsRemovedOnce) {
  TApiDocument doc;
  TdxNativeDocument* native = doc.Native();
  TdxDocumentModelPosition position(doc.Main());
  TdxDocumentModelPositionAnchor anchor(&position);
  // The document may hold anchors already, so the counts below are relative to this one.
  const int32_t before = doc.Api()->AnchorCount();
  native->RegisterAnchor(&anchor);
  // Registering again adds a second entry for the same anchor. The count is then before + 2, and
  // one removal leaves before + 1.
  native->RegisterAnchor(&anchor);
  native->UnregisterAnchor(&anchor);
  EXPECT_EQ(doc.Api()->AnchorCount(), before + 1);
  // Once finalised, removal does nothing.
  native->Finalize();
  native->UnregisterAnchor(&anchor);
  EXPECT_EQ(doc.Api()->AnchorCount(), before + 1);
  // Initialising again makes removal work, so the entry left over can be taken out. The anchor is
  // a local that dies before the document, so it must not stay registered when the test ends.
  native->Initialize();
  native->UnregisterAnchor(&anchor);
  EXPECT_EQ(doc.Api()->AnchorCount(), before);
}

// Counts its own destruction.
class CountedTab : public TdxNativeTabInfo {
public:
  // The counter is borrowed and is written in the destructor, so it must outlive the tab.
  explicit CountedTab(int* ADestroyed) : FDestroyed(ADestroyed) {}
  ~CountedTab() override { ++*FDestroyed; }

private:
  int* FDestroyed;
};

TEST(IUnknownListTest, KeepsItsItemsAsLongAsItLives) {
  int destroyed = 0;
  // This reference is held outside the list, so the first tab must survive the list's end.
  IntfPtr<IdxRichEditTabInfo> kept(new CountedTab(&destroyed));
  {
    IntfPtr<IdxRichEditTabInfoCollection> list(new TdxNativeTabInfoCollection());
    EXPECT_EQ(list->Add(kept.Get()), 0);
    // The temporary pointer drops its reference at the end of the statement, which leaves the list
    // as the only owner of the second tab.
    EXPECT_EQ(list->Add(IntfPtr<IdxRichEditTabInfo>(new CountedTab(&destroyed)).Get()), 1);
    IntfPtr<IdxRichEditTabInfo> other(new TdxNativeTabInfo());
    // Removing an item the list does not hold reports -1 and changes nothing.
    EXPECT_EQ(list->Remove(other.Get()), -1);
    EXPECT_EQ(list->Count(), 2);
    // An index equal to the count is allowed and appends the item.
    list->Insert(2, other.Get());
    // Extract takes the item out and hands it back. A second try finds nothing and gives null,
    // where Remove gives -1.
    EXPECT_EQ(list->Extract(other.Get()), other);
    EXPECT_EQ(list->Extract(other.Get()), nullptr);
    // With the third item extracted the valid indexes are 0 and 1 again, so 2 is just past the
    // end.
    EXPECT_THROW(list->GetItem(2), Exception);
    EXPECT_THROW(list->Delete(-1), Exception);
    EXPECT_EQ(destroyed, 0);
  }
  // The list went with its last reference and released the item only it held.
  EXPECT_EQ(destroyed, 1);
  // Reading from the kept tab shows that it is still alive after the list has gone.
  EXPECT_EQ(kept->Position(), 0.0f);
}

TEST(MailMergeOptionsTest, StartWithTheirInitialValuesAndConvertIndependently) {
  TApiDocument doc;
  IntfPtr<IdxRichEditMailMergeOptions> options = doc.Document()->CreateMailMergeOptions();
  ASSERT_TRUE(options);
  EXPECT_EQ(options->DataSource(), nullptr);
  EXPECT_EQ(options->MergeMode(), TdxRichEditMergeMode::NewParagraph);
  EXPECT_FALSE(options->CopyTemplateStyles());
  EXPECT_TRUE(options->HeaderFooterLinkToPrevious());
  EXPECT_EQ(options->MergeRecords(), TdxRichEditMergeRecords::All);
  options->SetMergeMode(TdxRichEditMergeMode::JoinTables);
  options->SetMergeRecords(TdxRichEditMergeRecords::Selected);
  EXPECT_EQ(options->MergeMode(), TdxRichEditMergeMode::JoinTables);
  // Setting the mode and the records has not disturbed an option that was left alone.
  EXPECT_TRUE(options->HeaderFooterLinkToPrevious());
  auto* native = NativeObjectOf<TdxNativeMailMergeOptions>(options);
  // Each call builds a new options object that the caller owns. Both carry the values set above,
  // so changing one cannot affect the other or the API object.
  std::unique_ptr<TdxMailMergeOptions> first = native->GetInternalMailMergeOptions();
  std::unique_ptr<TdxMailMergeOptions> second = native->GetInternalMailMergeOptions();
  EXPECT_NE(first.get(), second.get());
  for (TdxMailMergeOptions* o : {first.get(), second.get()}) {
    EXPECT_EQ(o->MergeMode(), TdxRichEditMergeMode::JoinTables);
    EXPECT_EQ(o->MergeRecords(), TdxRichEditMergeRecords::Selected);
    EXPECT_TRUE(o->HeaderFooterLinkToPrevious());
  }
}

TEST(NativeDocumentTest, TheServerKeepsItsRootAndALoadRebuildsItsObjects) {
  TApiDocument doc("{\\rtf1 One\\par}");
  IInterface* root = doc.Server->NativeDocument();
  ASSERT_NE(root, nullptr);
  // The server and its container hand out the same root, so callers may compare these pointers.
  EXPECT_EQ(doc.Server->Document(), root);
  EXPECT_EQ(doc.Container->Document(), root);
  IntfPtr<IdxRichEditCharacterPropertiesBase> characters =
      doc.Document()->DefaultCharacterProperties();
  IntfPtr<IdxRichEditParagraphPropertiesBase> paragraphs =
      doc.Document()->DefaultParagraphProperties();
  // Between loads, repeated calls return the same object, not a new one each time.
  EXPECT_EQ(doc.Document()->DefaultCharacterProperties(), characters);
  // A load keeps the root but replaces the property objects, so code that stored them has to ask
  // for them again. The old ones are still held here, which means a new object cannot reuse their
  // address and the inequality checks below are reliable.
  doc.Api()->SetRtfText(u"{\\rtf1 Two\\par}");
  EXPECT_EQ(doc.Server->NativeDocument(), root);
  EXPECT_TRUE(doc.Native()->IsValid());
  EXPECT_NE(doc.Document()->DefaultCharacterProperties(), characters);
  EXPECT_NE(doc.Document()->DefaultParagraphProperties(), paragraphs);
  // A new empty document too.
  characters = doc.Document()->DefaultCharacterProperties();
  doc.Api()->CreateNewDocument();
  EXPECT_NE(doc.Document()->DefaultCharacterProperties(), characters);
  EXPECT_TRUE(doc.Native()->IsValid());
}

TEST(NativeDocumentTest, ARootKeptPastItsServerIsNoLongerValid) {
  IntfPtr<IdxRichEditDocument> kept;
  {
    TApiDocument doc("{\\rtf1 One\\par}");
    // Only this reference keeps the root alive once the block has ended and the server is gone.
    kept = doc.Document();
  }
  // The object can still be reached and asked whether it is valid; it is the use of its content
  // that raises.
  auto* native = NativeObjectOf<TdxNativeDocument>(kept);
  EXPECT_FALSE(native->IsValid());
  try {
    kept->DefaultCharacterProperties();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(String(e.Message()), u"Error: this document is no longer valid");
  }
}

TEST(NativeDocumentTest, UnitsFollowTheServerAndRefuseValuesNoIntegerHolds) {
  TApiDocument doc;
  TdxNativeDocument* native = doc.Native();
  native->SetUnit(TdxRichEditDocumentUnit::Point);
  EXPECT_EQ(doc.Server->MeasurementUnit(), TdxRichEditDocumentUnit::Point);
  // 1440 model units are 72 points, so one point is 20 units and 0.5 points give 10.
  EXPECT_FLOAT_EQ(native->ModelUnitsToUnits(1440), 72.0f);
  EXPECT_EQ(native->UnitsToModelUnits(0.5f), 10);
  // Halves go to the even neighbour: 0.025 pt is half a twip.
  EXPECT_EQ(native->UnitsToModelUnits(0.025f), 0);
  // 0.075 points are 1.5 units, which go up to the even 2, while the 0.5 units above went down to
  // 0.
  EXPECT_EQ(native->UnitsToModelUnits(0.075f), 2);
  native->SetUnit(TdxRichEditDocumentUnit::Inch);
  EXPECT_FLOAT_EQ(native->ModelUnitsToUnits(1440), 1.0f);
  // The unit is still inches here: 2.0e6 inches times 1440 are 2.88e9 units, beyond the 2147483647
  // a 32-bit integer holds. In points the same number would fit, so the order of the unit changes
  // matters.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), 2.0e6f, -2.0e6f})
    EXPECT_THROW(native->UnitsToModelUnits(bad, u"LeftIndent"), EdxRichEditException) << bad;
  EXPECT_THROW(native->PointsToModelUnitsF(std::numeric_limits<float>::quiet_NaN()),
               EdxRichEditException);
}

TEST(NativeDocumentTest, MergesIntoATargetDocument) {
  TApiDocument doc("{\\rtf1 Dear {\\field{\\*\\fldinst MERGEFIELD Name}{\\fldrslt x}}\\par}");
  MemoryDataSet table;
  table.AddField(u"Name", DataFieldKind::Text);
  for (const char16_t* name : {u"Ann", u"Bob"})
    table.AppendRecord({TValue(String(name))});
  table.Open();
  DataSource source(&table);
  doc.Model()->MailMergeDataController()->SetDataSource(&source);
  const String before = doc.Api()->Text();
  IntfPtr<IdxRichEditMailMergeOptions> options = doc.Document()->CreateMailMergeOptions();
  options->SetDataSource(&source);
  // The target starts with text of its own, so the result below also shows that a merge replaces
  // the content instead of adding to it.
  TApiDocument target("{\\rtf1 Old\\par}");
  doc.Document()->MailMerge(options.Get(), target.Document());
  // The field gives one name for each record, and the NewParagraph mode the options start with
  // puts each result in its own paragraph.
  EXPECT_EQ(target.Api()->Text(), u"Dear Ann\r\nDear Bob");
  MemoryStream stream;
  doc.Document()->MailMerge(options.Get(), stream, TdxRichEditDocumentFormat::PlainText);
  EXPECT_GT(stream.Data().size(), 3u);
  // The target form without a target, or with the merging document itself.
  EXPECT_THROW(doc.Document()->MailMerge(static_cast<IdxRichEditDocument*>(nullptr)),
               EdxRichEditException);
  EXPECT_THROW(doc.Document()->MailMerge(doc.Document()), EdxRichEditException);
  // Neither the two merges nor the two refused calls have changed the text of the merging
  // document.
  EXPECT_EQ(doc.Api()->Text(), before);
}

TEST(NativeDocumentTest, TheTargetDocumentOfTheMergeEventIsKept) {
  TApiDocument doc;
  TdxMailMergeGetTargetDocumentEventArgs args;
  EXPECT_EQ(args.TargetDocument(), nullptr);
  args.SetTargetDocument(doc.Document());
  // The arguments give back the very root the server holds, not a copy or a wrapper.
  EXPECT_EQ(args.TargetDocument(), doc.Server->NativeDocument());
}

} // namespace
} // namespace zendrel::test
