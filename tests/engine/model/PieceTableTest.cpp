/*
 * Exercises a piece table end to end: reading text over position ranges, the edit hook, queued run
 * splits, measured-box tracking, field walks, the debug dump and the unimplemented calls. Most
 * tests share a fixture that rebuilds the same two-paragraph document in its own model, then edit
 * it and compare log positions, run indexes or text with hand-worked values. Small subclasses of
 * the spell checker, piece table and model record calls that leave no trace in the document. Tests
 * that destroy a model or need a fresh or specialised one build it themselves. Since expected
 * numbers follow from the fixture's run layout, changing that layout changes nearly every table
 * below.
 */
#include "engine/model/PieceTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/RangePermission.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "engine/tables/Table.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Files.h"
#include "platform/io/ObjectStream.h"
#include "platform/io/Stream.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using TPosition = TdxDocumentModelPosition;

// Notes where the first bookmark and permission stood when a run insertion
// reached it, and when it is freed.
class ProbeSpellChecker : public TdxEmptySpellCheckerManager {
public:
  using TdxEmptySpellCheckerManager::TdxEmptySpellCheckerManager;
  ~ProbeSpellChecker() override {
    // The flag is optional: a probe whose destruction is of no interest keeps the null pointer. A
    // flag that is set must outlive the probe, which writes through it here.
    if (Destroyed)
      *Destroyed = true;
  }

  bool* Destroyed = nullptr;
  std::vector<std::pair<int32_t, int32_t>> Seen;

  // Reads item 0 of both collections without checking the counts, so a bookmark and a permission
  // must exist before text is inserted while a probe is installed.
  void RunInserted(int32_t, int32_t, int32_t, int32_t) override {
    auto pieceTable = static_cast<TdxPieceTable*>(PieceTable());
    Seen.push_back({pieceTable->Bookmarks()->GetItem(0)->Start(),
                    pieceTable->RangePermissions()->GetItem(0)->Start()});
  }
};

// "ab" "cd" ¶ | "ef" ¶: log positions 0..4 and 5..7, runs 0..2 and 3..4.
class FullPieceTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A new model already holds a final mark of its own. Clearing first leaves the two appended
    // paragraphs as the whole document, so that the first starts at position 0 and run 0.
    Main()->Clear();
    AppendTestParagraph(*Main(), {u"ab", u"cd"});
    AppendTestParagraph(*Main(), {u"ef"});
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TPosition At(int32_t ALogPosition) const {
    return TPosition::DocumentModelPositionFromLogPosition(Main(), ALogPosition);
  }
  // Gives the bookmark and the permission the same range, so that after an edit both must show the
  // same shifted numbers.
  void AddFollowedIntervals(int32_t AStart, int32_t AEnd) {
    Main()->Bookmarks()->Add(std::make_unique<TdxBookmark>(Main(), AStart, AEnd));
    Main()->RangePermissions()->Add(std::make_unique<TdxRangePermission>(Main(), AStart, AEnd));
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(FullPieceTableTest, OnlyAFinalMarkMakesAnEmptyPieceTable) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* pieceTable = model->MainPieceTable();
  // The end position is that of the final mark itself, hence 0 for a document holding nothing
  // else. Typing "a" pushes the mark to 1, which is also when the table stops being empty.
  EXPECT_EQ(pieceTable->DocumentEndLogPosition(), 0);
  EXPECT_TRUE(pieceTable->IsEmpty());
  pieceTable->InsertText(0, u"a", false);
  EXPECT_EQ(pieceTable->DocumentEndLogPosition(), 1);
  EXPECT_FALSE(pieceTable->IsEmpty());
  // In the fixture "ab", "cd" and a mark take 0 to 4, "ef" takes 5 and 6, and the final mark
  // stands at 7.
  EXPECT_EQ(Main()->DocumentEndLogPosition(), 7);
}

TEST_F(FullPieceTableTest, PlainTextCoversStartToBeforeEnd) {
  struct TCase {
    int32_t Start, End;
    String Text;
  };
  // The end is exclusive. For 3..6 the characters are "d" at 3, the mark at 4 and "e" at 5, so one
  // position yields the two characters CR LF. For 0..7 the final mark at 7 is left out, so no line
  // break trails.
  const TCase cases[] = {
      {2, 2, u""},          // empty range
      {3, 1, u""},          // reversed
      {0, 1, u"a"},         // inside one run
      {1, 3, u"bc"},        // across a run boundary
      {0, 2, u"ab"},        // ends where a run starts: nothing of it
      {3, 6, u"d\r\ne"},    // a paragraph mark is CR LF
      {0, 7, u"abcd\r\nef"} // up to the final mark
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Main()->GetPlainText(At(c.Start), At(c.End)), c.Text) << c.Start << ".." << c.End;
}

TEST_F(FullPieceTableTest, FilteredPlainTextTakesOnlyTheRunsThePredicateAccepts) {
  // Rejects the run "cd". From 1..6 that leaves "b", the paragraph mark and "e"; 2..3 lies wholly
  // inside the rejected run and gives nothing.
  auto notRunOne = [](int32_t ARunIndex) { return ARunIndex != 1; };
  EXPECT_EQ(Main()->GetFilteredPlainText(At(1), At(6), notRunOne), u"b\r\ne");
  EXPECT_EQ(Main()->GetFilteredPlainText(At(2), At(3), notRunOne), u"");
}

// The bookmarks move first, then the permissions, then the spell checker
// hears of the edit; while content is set the intervals hear nothing.
TEST_F(FullPieceTableTest, TheIntervalsHookReachesBookmarksPermissionsThenTheSpellChecker) {
  AddFollowedIntervals(5, 6);
  auto probe = std::make_unique<ProbeSpellChecker>(Main());
  // Ownership passes to the piece table on the next line; the raw pointer stays usable as long as
  // no other manager is set.
  ProbeSpellChecker* spellChecker = probe.get();
  Main()->SetSpellCheckerManager(std::move(probe));

  Main()->InsertText(0, u"xy", false);
  // Two characters inserted at 0 move both starts from 5 to 7. Seeing 7 rather than 5 inside the
  // callback proves that both collections had moved before the spell checker was called, and the
  // single entry proves that it was called once.
  EXPECT_EQ(spellChecker->Seen, (std::vector<std::pair<int32_t, int32_t>>{{7, 7}}));

  Model->BeginUpdate();
  // The mode is a flag of the deferred changes, so it is set and cleared inside the update. It is
  // cleared again before EndUpdate, so that it covers nothing but the insertion.
  Model->DeferredChanges()->SetIsSetContentMode(true);
  Main()->InsertText(0, u"z", false);
  Model->DeferredChanges()->SetIsSetContentMode(false);
  Model->EndUpdate();
  EXPECT_EQ(spellChecker->Seen.size(), 1u);
  // The "z" at 0 would have moved the start to 8 had the bookmark been told; it stays at 7.
  EXPECT_EQ(Main()->Bookmarks()->GetItem(0)->Start(), 7);
}

TEST_F(FullPieceTableTest, ANewSpellCheckerManagerFreesTheOldOne) {
  EXPECT_NE(dynamic_cast<TdxEmptySpellCheckerManager*>(Main()->SpellCheckerManager()), nullptr);
  bool firstDestroyed = false;
  auto first = std::make_unique<ProbeSpellChecker>(Main());
  first->Destroyed = &firstDestroyed;
  Main()->SetSpellCheckerManager(std::move(first));
  EXPECT_FALSE(firstDestroyed);
  Main()->SetSpellCheckerManager(std::make_unique<ProbeSpellChecker>(Main()));
  EXPECT_TRUE(firstDestroyed);
}

// A checking manager watches the model's selection once text is typed; it
// must stop watching before the model's events go (the sanitizer checks).
TEST_F(FullPieceTableTest, AWatchingSpellCheckerGoesBeforeTheModelsEvents) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* pieceTable = model->MainPieceTable();
  pieceTable->SetSpellCheckerManager(std::make_unique<TdxRichEditSpellCheckerManager>(pieceTable));
  pieceTable->InsertText(0, u"word", false);
  // The manager has taken note of the typed word, whose end is position 4. This makes sure it is
  // active when the model is destroyed on the next line.
  EXPECT_EQ(pieceTable->SpellCheckerManager()->ModifiedWordEnd(), 4);
  model.reset();
}

TEST_F(FullPieceTableTest, ClearEmptiesTheIntervalCollections) {
  AddFollowedIntervals(1, 2);
  Main()->Clear();
  EXPECT_EQ(Main()->Bookmarks()->Count(), 0);
  EXPECT_EQ(Main()->RangePermissions()->Count(), 0);
}

// Guards against splitting a run the batch's edits took away: without the
// check the split of run 99 raises the internal error.
TEST_F(FullPieceTableTest, QueuedSplitsSkipIndexesThatAreNoLongerRuns) {
  // A precondition of the test: with font substitution off it stops here.
  ASSERT_TRUE(Model->UseFontSubstitution());
  TdxSortedRunIndexCollection indices(Main());
  indices.Add(0);
  // The fixture has runs 0 to 4, so 0 is a real run and 99 stands for one that has gone. The text
  // is compared afterwards because a split may divide runs but must not alter characters.
  indices.Add(99);
  Model->BeginUpdate();
  EXPECT_NO_THROW(Main()->PerformTextRunSplit(&indices));
  Model->EndUpdate();
  EXPECT_EQ(Main()->GetPlainText(At(0), At(7)), u"abcd\r\nef");
}

TEST_F(FullPieceTableTest, ADestroyedPieceTableLeavesThePendingSplits) {
  auto contentType = TdxContentTypeBase::Create<HeaderTestContentType>(Model.get());
  TdxCustomPieceTable* header = contentType->PieceTable();
  Model->BeginUpdate();
  Model->DeferredChanges()->GetRunIndicesForSplit(header)->Add(0);
  // Extracting hands over ownership, and the reset destroys the header at once, while the update
  // is still open. Its entry must go with it, or EndUpdate would meet a key pointing at freed
  // memory. The next line uses the old pointer only as a key and never follows it.
  Model->ExtractContentType(contentType).reset();
  EXPECT_EQ(Model->DeferredChanges()->RunIndicesForSplit().count(header), 0u);
  Model->EndUpdate();
}

TEST_F(FullPieceTableTest, APositionAfterHiddenMarksMovesBackToTheStartOfTheirStretch) {
  AppendTestParagraph(*Main(), {u"gh"}); // paragraph 2 at 8
  Model->BeginUpdate();
  Main()->Runs()->GetItem(2)->SetHidden(true); // mark of paragraph 0
  Main()->Runs()->GetItem(4)->SetHidden(true); // mark of paragraph 1
  Model->EndUpdate();
  // The hidden marks stand at 4 and 7. Position 6 lies in the paragraph behind the first of them
  // and falls back to 0; 8 lies behind the second, whose paragraph itself follows a hidden mark,
  // so it goes back through both to 0. Positions 0 and 1 have no mark before them and stay.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {6, 0}, {8, 0}};
  for (auto [from, to] : cases)
    EXPECT_EQ(Model->EnsurePositionVisibleWhenHiddenTextNotShown(At(from)).LogPosition(), to)
        << from;
  Main()->SetShowHiddenText(true);
  EXPECT_EQ(Model->EnsurePositionVisibleWhenHiddenTextNotShown(At(8)).LogPosition(), 8);
}

// A reset reaching the end of the document is marked rather than walked.
// Against a walk over the same paragraphs (kept per paragraph, so it
// follows removals and insertions): a paragraph the walk reset never counts
// as measured, and one it left alone counts as measured unless it left the
// tree and came back (then measuring it again is allowed). Paragraphs leave
// and enter the tree alone here, as the history moves them; the piece
// table is not read meanwhile.
TEST_F(FullPieceTableTest, MarkedResetsOutdateWhatAWalkWouldAcrossRemovalsAndInsertions) {
  for (int32_t i = 0; i < 150; ++i)
    AppendTestParagraph(*Main(), {u"x"});
  TdxSimpleParagraphCollection* paragraphs = Main()->Paragraphs();
  std::map<const TdxCustomParagraph*, bool> measured;
  std::map<const TdxCustomParagraph*, bool> cameBack;
  // Stands in for a real measurement: the old boxes are dropped first, then the start run index is
  // recorded, after which the checks below expect the collection to be valid.
  auto measure = [&](int32_t AIndex) {
    TdxSimpleParagraph* paragraph = paragraphs->GetItem(AIndex);
    paragraph->BoxCollection()->InvalidateBoxes();
    paragraph->BoxCollection()->SetParagraphStartRunIndex(paragraph->FirstRunIndex());
    measured[paragraph] = true;
  };
  for (int32_t i = 0; i < paragraphs->Count(); ++i)
    measure(i);
  // Owns the removed paragraphs. Keeping them alive also keeps the pointers used as keys in both
  // maps unique and meaningful.
  std::vector<std::unique_ptr<TdxCustomParagraph>> outside;
  // The fixed seed gives the same sequence on each run, so a failing step number can be
  // reproduced.
  std::mt19937 random(20);
  for (int32_t step = 0; step < 600; ++step) {
    const auto count = static_cast<int32_t>(paragraphs->Count());
    const auto at = static_cast<int32_t>(random() % uint32_t(count));
    switch (random() % 6) {
    case 0:
    case 1:
      paragraphs->InvalidateBoxesFrom(at);
      // The plain walk the collection's mark is compared with: everything from the given index to
      // the end becomes unmeasured. Paragraphs that are outside at this moment keep their old
      // entry.
      for (int32_t i = at; i < count; ++i)
        measured[paragraphs->GetItem(i)] = false;
      break;
    case 2:
    case 3:
      measure(at);
      break;
    case 4:
      // Keeps at least 100 paragraphs in the tree. Starting from 152, at most 52 can be outside at
      // once.
      if (count > 100)
        outside.push_back(paragraphs->RemoveAt(at));
      break;
    default:
      if (!outside.empty()) {
        // Must come before the insertion, since moving the pointer out leaves null in the vector.
        cameBack[outside.back().get()] = true;
        paragraphs->Insert(at, std::move(outside.back()));
        outside.pop_back();
      }
    }
    for (int32_t i = 0; i < paragraphs->Count(); ++i) {
      TdxSimpleParagraph* paragraph = paragraphs->GetItem(i);
      const bool valid = paragraph->BoxCollection()->IsValid();
      // The comparison is skipped only for a paragraph that counts as measured and has come back
      // at some time. One that the walk reset must be invalid even then.
      if (!measured[paragraph] || !cameBack[paragraph]) {
        ASSERT_EQ(valid, measured[paragraph]) << "step " << step << ", paragraph " << i;
      }
    }
  }
  // The runs still point at their paragraphs: all go back into the tree.
  while (!outside.empty()) {
    paragraphs->Add(std::move(outside.back()));
    outside.pop_back();
  }
}

// ---- Queries over positions and ranges -------------------------------------------

TEST_F(FullPieceTableTest, MovingToTheNextPositionStepsCharacterByCharacter) {
  // An offset of zero or less leaves the position alone. From 1, three steps reach the mark at 4
  // in run 2; from 3, two steps cross that mark into run 3. The run index is checked too, as it
  // has to follow each crossing.
  const struct {
    int32_t From, Offset, To, Run;
  } rows[] = {{0, 0, 0, 0}, {1, -2, 1, 0}, {1, 1, 2, 1}, {1, 3, 4, 2}, {3, 2, 5, 3}};
  for (const auto& row : rows) {
    TPosition position = At(row.From);
    Main()->MovePositionToNext(position, row.Offset);
    EXPECT_EQ(position.LogPosition(), row.To) << row.From << "+" << row.Offset;
    EXPECT_EQ(position.RunIndex(), row.Run) << row.From << "+" << row.Offset;
  }
  EXPECT_FALSE(Main()->GetLanguageInfo(At(0), At(4)).has_value());
}

TEST_F(FullPieceTableTest, AnInlinePictureCountsUpToTheRangesLastRun) {
  auto image = std::make_unique<TdxOfficeImage>(
      TdxOfficeImageFormat::Png, Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png));
  std::unique_ptr<TdxOfficeImageReference> picture = Model->CreateImage(image);
  // "ab" picture "cd" ¶: the picture is run 1 at 2.
  Main()->InsertInlinePicture(2, picture.get(), 10, 10, false);
  ASSERT_NE(dynamic_cast<TdxInlinePictureRun*>(Main()->Runs()->GetItem(1)), nullptr);
  // From 0, a length of 3 ends with the picture at 2 and gives false; a length of 4 takes in one
  // character of the next run and gives true. A range starting at 3 lies behind the picture.
  const struct {
    int32_t Start, Length;
    bool Expected;
  } rows[] = {{0, 2, false}, {0, 3, false}, {0, 4, true}, {2, 2, true}, {3, 2, false}};
  for (const auto& row : rows) {
    std::unique_ptr<TdxRunInfo> range = Main()->FindRunInfo(row.Start, row.Length);
    EXPECT_EQ(Main()->HasInlinePicture(*range), row.Expected) << row.Start << "," << row.Length;
  }
}

TEST_F(FullPieceTableTest, ACellsRunInfoSpansItsParagraphsMarksIncluded) {
  // Cells of one paragraph each at 0, 1, 2 and 3, then "xyz" in the third.
  TdxTable* table = Main()->InsertTable(0, 2, 2);
  Main()->InsertText(2, u"xyz", false);
  // Three characters typed at 2 push the third cell's mark to 5 and the fourth cell to 6. The end
  // is the position of the cell's last mark, so a cell without text starts and ends at the same
  // position.
  const struct {
    int32_t Row, Cell, Start, End;
  } rows[] = {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 0, 2, 5}, {1, 1, 6, 6}};
  for (const auto& row : rows) {
    std::unique_ptr<TdxRunInfo> info =
        Main()->GetRunInfoByTableCell(table->Rows()[row.Row]->Cells()[row.Cell]);
    EXPECT_EQ(info->Start().LogPosition(), row.Start) << row.Row << "," << row.Cell;
    EXPECT_EQ(info->End().LogPosition(), row.End) << row.Row << "," << row.Cell;
  }
}

// ---- Field walks ------------------------------------------------------------------

class FieldWalkPieceTable : public TdxPieceTable {
public:
  using TdxPieceTable::TdxPieceTable;
  int32_t Walks = 0;

protected:
  void BeforeProcessFields() override { ++Walks; }
};

class FieldWalkModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;
  // Makes the model build counting piece tables, which is what allows the test to cast the main
  // one to FieldWalkPieceTable.
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<FieldWalkPieceTable>(this, AContentType);
  }
};

TEST(FieldWalkTest, EveryLevelOfAFieldWalkIsAnnouncedFirst) {
  auto model = Construct<FieldWalkModel>(96.0f, 96.0f);
  auto main = static_cast<FieldWalkPieceTable*>(model->MainPieceTable());
  main->InsertText(0, u"abcdef", false);
  main->CreateField(1, 2, false);
  // The top level, then the accepted field's own children.
  main->ProcessFieldsRecursive(nullptr, [](const TdxField*) { return true; });
  // The single field has no children, yet its level counts: a level is announced even when it
  // turns out to be empty.
  EXPECT_EQ(main->Walks, 2);
  // A refused field gives way to its result: only the top level is walked.
  main->Walks = 0;
  main->ProcessFieldsRecursive(nullptr, [](const TdxField*) { return false; });
  EXPECT_EQ(main->Walks, 1);
}

// ---- Debug dump and the operations without an implementation ------------------------

TEST_F(FullPieceTableTest, TheDebugFileListsEveryRunInTheTemporaryFolder) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zendrel-debug-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const char* oldTemp = std::getenv("TMPDIR");
  // Copied before setenv, which may invalidate the pointer that getenv returned. The variable is
  // put back right after the dump, ahead of any assertion that could end the test early.
  const std::string kept = oldTemp ? oldTemp : "";
  ::setenv("TMPDIR", folder.c_str(), 1);
  Model->BeginUpdate();
  Main()->Runs()->GetItem(1)->SetHidden(true);
  Main()->Runs()->GetItem(0)->SetForeColor(0xFF112233);
  Model->EndUpdate();

  const String fileName = Main()->CreateDebugVisualizerFile();
  if (oldTemp)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  const std::filesystem::path path(ToUtf8(fileName));
  EXPECT_EQ(path.parent_path(), folder);
  const std::string name = path.filename().string();
  EXPECT_EQ(name.size(), 32u);
  EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;

  std::vector<uint8_t> bytes;
  // The whole file is read into memory here, so the folder can be removed before the contents are
  // examined.
  ASSERT_TRUE(ReadRegularFile(fileName, 1 << 20, bytes));
  std::filesystem::remove_all(folder);
  MemoryStream stream(bytes);
  ObjectReader reader(stream);
  // The colour set above, 0xFF112233, splits into alpha 255, red 17, green 34 and blue 51; runs
  // without a colour show zeros. A paragraph mark has length 1 although its text is the two
  // characters CR LF.
  const struct {
    const char16_t* Kind;
    int32_t Length;
    const char16_t* Fore;
    bool Hidden;
    const char16_t* Text;
  } rows[] = {{u"TdxTextRun", 2, u"A:255;R:17;G:34;B:51", false, u"ab"},
              {u"TdxTextRun", 2, u"A:0;R:0;G:0;B:0", true, u"cd"},
              {u"TdxParagraphRun", 1, u"A:0;R:0;G:0;B:0", false, u"\r\n"},
              {u"TdxTextRun", 2, u"A:0;R:0;G:0;B:0", false, u"ef"},
              {u"TdxParagraphRun", 1, u"A:0;R:0;G:0;B:0", false, u"\r\n"}};
  // The dump is one outer list with an inner list of eight values per run. The reads must keep
  // exactly this order, since each one takes the next value from the stream.
  reader.ReadListBegin();
  for (int32_t i = 0; i < 5; ++i) {
    TdxTextRunBase* run = Main()->Runs()->GetItem(i);
    reader.ReadListBegin();
    EXPECT_EQ(reader.ReadString(), rows[i].Kind) << i;
    EXPECT_EQ(reader.ReadInteger(), run->StartIndex()) << i;
    EXPECT_EQ(reader.ReadInteger(), rows[i].Length) << i;
    EXPECT_EQ(reader.ReadString(), run->FontName()) << i;
    EXPECT_EQ(reader.ReadString(), rows[i].Fore) << i;
    EXPECT_EQ(reader.ReadString(), u"A:0;R:255;G:255;B:255") << i;
    EXPECT_EQ(reader.ReadBoolean(), rows[i].Hidden) << i;
    EXPECT_EQ(reader.ReadString(), rows[i].Text) << i;
    reader.ReadListEnd();
  }
  reader.ReadListEnd();
  // Nothing may follow the fifth run's list and the closing of the outer one.
  EXPECT_EQ(reader.Remaining(), 0);

  // Without runs there is nothing to dump, and no file is made.
  Main()->Clear();
  EXPECT_EQ(Main()->CreateDebugVisualizerFile(), u"");
}

TEST_F(FullPieceTableTest, TheOperationsWithoutAnImplementationSaySoAndChangeNothing) {
  TdxFormatterPosition formatterPosition{};
  // Several calls pass null or a value-initialised position: the exception is expected whatever
  // the arguments are. The run count taken before and after shows that none of them edited the
  // document first.
  const std::function<void()> calls[] = {
      [&] { Main()->GetPlainText2(At(0), At(2)); },
      [&] { Main()->GetPlainText2(formatterPosition, formatterPosition); },
      [&] { Main()->CreateComment(0, 2, u"c"); },
      [&] { Main()->CreateCommentCore(0, 2, u"c"); },
      [&] { Main()->DeleteComment(nullptr); },
      [&] { Main()->DeleteCommentCore(0); },
      [&] { Main()->GetEntireComments(0, 2); },
      [&] { Main()->CreateCustomMark(0, nullptr); },
      [&] { Main()->CreateCustomMarkCore(0, nullptr); },
      [&] { Main()->InsertCustomMark(0, nullptr); },
      [&] { Main()->DeleteCustomMark(nullptr); },
      [&] { Main()->DeleteCustomMarkCore(0); },
      [&] { Main()->GetFieldsInsideInterval(0, 2); },
      [&] { Main()->MultipleSplitTextRun({0}); },
  };
  const int32_t runs = Main()->Runs()->Count();
  for (const auto& call : calls)
    EXPECT_EQ(MessageOf<Exception>(call), u"Not implemented");
  EXPECT_EQ(Main()->Runs()->Count(), runs);
}

} // namespace
} // namespace zendrel
