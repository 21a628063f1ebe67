#include "formats/DocumentModelExporter.h"

#include <gtest/gtest.h>
#include <vector>

#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

// Writes what the walk shows it: text, "|" for a paragraph end, "[" and "]"
// for bookmark boundaries, "{", "}" and ">" for the field marks, and "*"
// when the model was inside an update at a text run.
class RecordingExporter : public TdxDocumentModelExporter {
public:
  RecordingExporter(TdxDocumentModel* AModel, bool AHiddenText)
      : TdxDocumentModelExporter(AModel, AModel->DocumentExportOptions()->PlainText()),
        FHiddenText(AHiddenText) {}

  String Log;
  // The run each text reached the writer as.
  std::vector<TdxTextRun*> TextRuns;

  void Export(Stream&) override {}
  using TdxDocumentModelExporter::Export;
  void ExportBookmarkStart(TdxBookmark*) override { Log += u"["; }
  void ExportBookmarkEnd(TdxBookmark*) override { Log += u"]"; }

protected:
  bool ShouldExportHiddenText() override { return FHiddenText; }
  void ExportTextRun(TdxTextRun* ARun, int32_t AOffset, int32_t ALength) override {
    if (DocumentModel()->IsUpdateLocked())
      Log += u"*";
    Log += TextRunText(ARun, AOffset, ALength);
    TextRuns.push_back(ARun);
  }
  void ExportParagraphRun(TdxParagraphRun*) override { Log += u"|"; }
  int32_t ExportParagraph(TdxParagraph* AParagraph) override {
    if (AParagraph->IsInList())
      Log += GetNumberingListText(AParagraph);
    return TdxDocumentModelExporter::ExportParagraph(AParagraph);
  }
  void ExportFieldCodeStartRun(TdxFieldCodeStartRun* ARun) override {
    TdxDocumentModelExporter::ExportFieldCodeStartRun(ARun);
    Log += u"{";
  }
  void ExportFieldCodeEndRun(TdxFieldCodeEndRun* ARun) override {
    TdxDocumentModelExporter::ExportFieldCodeEndRun(ARun);
    Log += u"}";
  }
  void ExportFieldResultEndRun(TdxFieldResultEndRun*) override { Log += u">"; }

private:
  bool FHiddenText;
};

class DocumentModelExporterTest : public ::testing::Test {
protected:
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  std::vector<TdxTextRun*> WalkedTextRuns;
  // Progress counts the paragraphs of headers and footers too.
  String Walk(bool AHiddenText = false, int32_t AHeaderParagraphs = 0) {
    RecordingExporter exporter(Model.get(), AHiddenText);
    exporter.Export();
    EXPECT_EQ(exporter.FieldLevel(), 0);
    EXPECT_EQ(exporter.ExportedParagraphCount(), Main()->Paragraphs()->Count() + AHeaderParagraphs);
    WalkedTextRuns = exporter.TextRuns;
    return exporter.Log;
  }
};

TEST_F(DocumentModelExporterTest, WithoutBookmarksTheModelIsNotTouched) {
  Main()->InsertPlainText(0, u"ab\rcd", false);
  const int32_t items = Model->History()->Count();
  EXPECT_EQ(Walk(), u"ab|cd|");
  EXPECT_EQ(Model->History()->Count(), items);
}

// The walk hands out the parts of a run between boundaries and never
// touches the model: no update, no split, no report, no history. Each part
// reaches the writer as the model's run itself, of its kind, with the
// part's characters.
TEST_F(DocumentModelExporterTest, ABookmarkInsideARunComesOutBetweenItsHalves) {
  Main()->InsertText(0, u"abcdef", false);
  Main()->CreateBookmark(2, 2, u"inside");
  Main()->CreateBookmark(6, 0, u"atTheEnd");
  Main()->RangePermissions()->Add(std::make_unique<TdxRangePermission>(Main(), 1, 4));
  std::vector<TdxTextRunBase*> runs;
  for (int32_t i = 0; i < Main()->Runs()->Count(); ++i)
    runs.push_back(Main()->Runs()->GetItem(i));
  auto intervals = [&] {
    std::vector<int32_t> result;
    for (TdxBookmarkBase* interval :
         {static_cast<TdxBookmarkBase*>(Main()->Bookmarks()->Item(0)),
          static_cast<TdxBookmarkBase*>(Main()->RangePermissions()->Item(0))})
      for (const TdxDocumentModelPosition* position :
           {&interval->Interval()->Start(), &interval->Interval()->End()})
        result.insert(result.end(), {position->LogPosition(), position->RunIndex(),
                                     position->RunStartLogPosition()});
    return result;
  };
  const std::vector<int32_t> before = intervals();
  const int32_t items = Model->History()->Count();
  const bool modified = Model->Modified();
  int32_t reports = 0;
  Model->BeginDocumentUpdate().Add([&](void*, TdxEventArgs&) { ++reports; });
  // An empty bookmark at the document's end comes out before its mark.
  EXPECT_EQ(Walk(), u"ab[cd]ef[]|");
  auto* text = static_cast<TdxTextRun*>(runs[0]);
  EXPECT_EQ(WalkedTextRuns, std::vector<TdxTextRun*>(4, text));
  std::vector<TdxTextRunBase*> after;
  for (int32_t i = 0; i < Main()->Runs()->Count(); ++i)
    after.push_back(Main()->Runs()->GetItem(i));
  EXPECT_EQ(after, runs);
  EXPECT_EQ(intervals(), before);
  EXPECT_EQ(Model->History()->Count(), items);
  EXPECT_EQ(Model->Modified(), modified);
  EXPECT_EQ(reports, 0);
}

TEST_F(DocumentModelExporterTest, FieldMarksAlwaysReachTheirHooks) {
  Main()->InsertText(0, u"xcode", false);
  Main()->CreateField(1, 4, false);
  Main()->InsertText(7, u"res", false);
  EXPECT_EQ(Walk(false), u"x{}res>|");
  EXPECT_EQ(Walk(true), u"x{code}res>|");
}

// A list in a header counts on its own: the body's numbers are not taken by
// it, and the body's counters come back after the header.
TEST_F(DocumentModelExporterTest, AHeadersListCountsOnItsOwn) {
  Model->AddAbstractNumberingListUsingHistory(
      std::make_unique<TdxAbstractNumberingList>(Model.get()));
  Model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(Model.get(), 0));
  TdxListLevelProperties* level =
      (*Model->AbstractNumberingLists())[0]->Levels()->GetItem(0)->ListLevelProperties();
  level->SetFormat(TdxRichEditNumberingFormat::Decimal);
  level->SetDisplayFormatString(u"%0:s.");
  TdxSection* section = Model->Sections()->GetItem(0);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  header->InsertText(0, u"h", false);
  Main()->InsertPlainText(0, u"a\rb", false);
  Model->BeginUpdate();
  for (TdxPieceTable* table : {Main(), header})
    for (int32_t i = 0; i < table->Paragraphs()->Count(); ++i) {
      auto paragraph = static_cast<TdxParagraph*>(table->Paragraphs()->GetItem(i));
      paragraph->SetNumberingListIndex(0);
      paragraph->SetListLevelIndex(0);
    }
  Model->EndUpdate();
  EXPECT_EQ(Walk(false, 1), u"1.h|1.a|2.b|");
}

} // namespace
} // namespace zendrel
