// Where layout restarts after a change: never inside a table, a run of
// framed paragraphs, a paragraph laid out with a hidden mark or a
// paragraph holding only a section mark.
#include "engine/server/DocumentChangesHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/tables/Table.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

// Paragraphs "p0" .. "p<N-1>" in a model of fake fonts.
struct RestartModel {
  // Members are initialised in declaration order, so the layout boxes are registered before the
  // model is built.
  bool Registered = RegisterLayoutBoxes();
  std::unique_ptr<FakeFontsModel> Model = Construct<FakeFontsModel>(96.0f, 96.0f);

  // Each new mark goes in at the end of the last paragraph, which pushes the old final mark to end
  // + 1, and the next text is typed in front of it. After "p0" end is 2, so the mark lands at 2
  // and "p1" at 3.
  explicit RestartModel(int32_t ACount) {
    TdxPieceTable* main = Main();
    main->InsertText(0, u"p0", false);
    for (int32_t i = 1; i < ACount; ++i) {
      const int32_t end = Paragraph(i - 1)->EndLogPosition();
      main->InsertParagraph(end, false);
      main->InsertText(end + 1, u"p" + FromUtf8(std::to_string(i)), false);
    }
  }
  CellPieceTable* Main() const { return static_cast<CellPieceTable*>(Model->MainPieceTable()); }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  // The paragraph layout restarts at after a change in AChanged.
  int32_t RestartAfterChangeIn(int32_t AChanged) {
    // No edit is made: the change is only described by its paragraph range, so the model stays
    // exactly as the case prepared it.
    auto changes = Construct<TdxDocumentModelDeferredChanges>(Model.get());
    changes->SetChangeParagraphStart(AChanged);
    changes->SetChangeParagraphEnd(AChanged);
    const TdxDocumentModelPosition from = TdxDocumentChangesHandler::CalculateResetFromPosition(
        nullptr, Main(), changes.get(), TdxDocumentLayoutResetType::PrimaryLayoutFormPosition);
    // The position must be the very start of its paragraph in both log position and run, so the
    // paragraph index returned below describes it fully.
    EXPECT_EQ(from.LogPosition(), Paragraph(from.ParagraphIndex())->LogPosition());
    EXPECT_EQ(from.RunIndex(), Paragraph(from.ParagraphIndex())->FirstRunIndex());
    return from.ParagraphIndex();
  }
};

TEST(DocumentChangesHandlerTest, RestartPositions) {
  struct TCase {
    const char* Name;
    int32_t Paragraphs;
    std::function<void(RestartModel&)> Prepare;
    // The changed paragraph (after Prepare) and where layout restarts.
    std::function<int32_t(RestartModel&)> Changed;
    // Both are functions of the model because Prepare may insert paragraphs, after which an index
    // is known only by looking it up.
    std::function<int32_t(RestartModel&)> Expected;
  };
  auto fixed = [](int32_t AValue) { return [AValue](RestartModel&) { return AValue; }; };
  auto frame = [](RestartModel& M, std::initializer_list<int32_t> AIndexes) {
    for (int32_t i : AIndexes)
      M.Paragraph(i)->SetDefaultFrameProperties();
  };
  const TCase cases[] = {
      {"plain paragraph", 4, [](RestartModel&) {}, fixed(2), fixed(2)},
      {"contextual spacing: the previous paragraph", 4,
       [](RestartModel& M) { M.Paragraph(2)->SetContextualSpacing(true); }, fixed(2), fixed(1)},
      {"contextual spacing of the previous paragraph: the previous paragraph", 4,
       [](RestartModel& M) { M.Paragraph(1)->SetContextualSpacing(true); }, fixed(2), fixed(1)},
      {"contextual spacing of the first paragraph", 3,
       [](RestartModel& M) { M.Paragraph(0)->SetContextualSpacing(true); }, fixed(0), fixed(0)},
      {"three framed paragraphs: the first of them", 6,
       [&](RestartModel& M) {
         frame(M, {1, 2, 3});
       },
       fixed(4), fixed(1)},
      {"framed paragraphs from the start", 4,
       [&](RestartModel& M) {
         // The framed run reaches the start of the document, so the walk back has to stop at
         // paragraph 0.
         frame(M, {0, 1});
       },
       fixed(2), fixed(0)},
      {"the second framed paragraph in a cell: the third", 6,
       [&](RestartModel& M) {
         frame(M, {1, 2, 3});
         // Paragraph 2 is marked as a cell paragraph without a real table. It breaks the framed
         // run, leaving only paragraph 3 joined to the change.
         M.Main()->CellParagraphs.insert(M.Paragraph(2));
       },
       fixed(4), fixed(3)},
      {"a hidden mark: the hidden paragraph", 4,
       [](RestartModel& M) {
         // A paragraph's last run holds its mark, so the text of paragraph 1 stays visible.
         M.Main()->Runs()->GetItem(M.Paragraph(1)->LastRunIndex())->SetHidden(true);
         M.Main()->SetShowHiddenText(false);
       },
       fixed(2), fixed(1)},
      {"two hidden marks in a row", 5,
       [](RestartModel& M) {
         // The restart has to pass back over both marks, from 3 through 2 to 1.
         for (int32_t i : {1, 2})
           M.Main()->Runs()->GetItem(M.Paragraph(i)->LastRunIndex())->SetHidden(true);
         M.Main()->SetShowHiddenText(false);
       },
       fixed(3), fixed(1)},
      {"a nested table: the outermost table's first paragraph", 6,
       [](RestartModel& M) {
         // The table goes in at the start of paragraph 2, so its first cell takes index 2, the
         // restart expected below.
         TdxTable* outer = M.Main()->InsertTable(M.Paragraph(2)->LogPosition(), 2, 2);
         TdxTableCell* cell = outer->Rows()[1]->Cells()[1];
         M.Main()->InsertTable(M.Paragraph(cell->StartParagraphIndex())->LogPosition(), 2, 2);
       },
       [](RestartModel& M) {
         // The last paragraph of the inner table.
         int32_t index = M.Main()->Paragraphs()->Count() - 1;
         // Skips paragraphs outside tables and those directly in the outer table, whose table has
         // no parent cell. The inner table must exist, or the index would run below zero.
         while (!M.Paragraph(index)->GetCell() ||
                !M.Paragraph(index)->GetCell()->Table()->ParentCell())
           --index;
         return index;
       },
       fixed(2)},
  };
  for (const TCase& c : cases) {
    // A fresh model for each case keeps one preparation from affecting the next.
    RestartModel m(c.Paragraphs);
    c.Prepare(m);
    EXPECT_EQ(m.RestartAfterChangeIn(c.Changed(m)), c.Expected(m)) << c.Name;
  }
}

// Each paragraph holding only a section mark moves the restart one
// paragraph back, over any number of them.
TEST(DocumentChangesHandlerTest, SectionBreakOnlyParagraphsAreNeverTheRestart) {
  RestartModel m(3);
  // Paragraph 1 is looked up again on each pass because its end may move with every insertion.
  for (int i = 0; i < 3; ++i)
    m.Model->InsertSection(m.Paragraph(1)->EndLogPosition(), false);
  int32_t first = -1;
  for (int32_t i = 0; i < m.Main()->Paragraphs()->Count(); ++i)
    if (m.Paragraph(i)->Length() == 1 &&
        dynamic_cast<TdxSectionRun*>(m.Main()->Runs()->GetItem(m.Paragraph(i)->FirstRunIndex()))) {
      if (first < 0)
        first = i;
      // The expected paragraph stays the same for the whole group: if the first is 2, changes in 2
      // and 3 both restart at 1.
      EXPECT_EQ(m.RestartAfterChangeIn(i), first - 1) << i;
    }
  // Fails if the loop found no such paragraph, since it would then have checked nothing.
  EXPECT_GT(first, 0);
}

} // namespace
} // namespace zendrel::test
