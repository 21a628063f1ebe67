#include "engine/model/SimpleDocumentModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/CustomSection.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/DisplayOptions.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

using A = TdxDocumentModelChangeAction;

struct SimpleDocumentModelTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();

  void ExpectNewDocument() {
    SimpleTestPieceTable* table = Model->MainTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TextBuffer()->ToString(), u"\r");
    ASSERT_EQ(table->Paragraphs()->Count(), 1);
    TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(0);
    EXPECT_EQ(paragraph->Length(), 1);
    EXPECT_EQ(paragraph->LogPosition(), 0);
    EXPECT_EQ(paragraph->FirstRunIndex(), 0);
    EXPECT_EQ(paragraph->LastRunIndex(), 0);
    ASSERT_EQ(table->Runs()->Count(), 1);
    EXPECT_NE(dynamic_cast<TdxParagraphRun*>(table->Runs()->GetItem(0)), nullptr);
    EXPECT_EQ(table->Runs()->GetItem(0)->StartIndex(), 0);
    EXPECT_EQ(table->Runs()->GetItem(0)->Paragraph(), paragraph);
    ASSERT_EQ(Model->Sections()->Count(), 1);
    EXPECT_NE(dynamic_cast<TdxSimpleSection*>((*Model->Sections())[0]), nullptr);
    EXPECT_EQ((*Model->Sections())[0]->FirstParagraphIndex(), 0);
    EXPECT_EQ((*Model->Sections())[0]->LastParagraphIndex(), 0);
    EXPECT_EQ(Model->DefaultCharacterProperties()->Index(), 1);
    EXPECT_EQ(Model->DefaultParagraphProperties()->Index(), 1);
    ASSERT_EQ(Model->CharacterStyles()->Count(), 3);
    EXPECT_EQ(Model->CharacterStyles()->GetItem(0)->StyleName(), u"Default Paragraph Font");
    EXPECT_EQ(Model->CharacterStyles()->GetItem(1)->StyleName(), u"Line Number");
    EXPECT_EQ(Model->CharacterStyles()->GetItem(2)->StyleName(), u"Hyperlink");
    EXPECT_EQ(Model->ParagraphStyles()->GetItem(0)->StyleName(), u"Normal");
    EXPECT_NE(Model->StyleLinkManager(), nullptr);
    EXPECT_EQ(Model->ImageCache()->Count(), 0);
    EXPECT_EQ(table->Fields()->Count(), 0);
  }
};

TEST_F(SimpleDocumentModelTest, ANewModelHoldsOneEmptyParagraphInOneSection) {
  ExpectNewDocument();
  EXPECT_EQ(Model->MainPart(), Model->MainPieceTable());
  EXPECT_NE(Model->UnsafeEditor(), nullptr);
  EXPECT_NE(Model->FormattingMarkVisibilityOptions(), nullptr);
  EXPECT_FALSE(Model->IsDocumentProtectionEnabled());
  EXPECT_FALSE(Model->UseFontSubstitution());
  EXPECT_TRUE(Model->ValidateActivePieceTable());
  TdxLastInsertedRunInfo* info = Model->MainTable()->LastInsertedRunInfo();
  EXPECT_EQ(info->PieceTable(), Model->MainPieceTable());
  EXPECT_EQ(info->RunIndex(), -1);
  EXPECT_EQ(info->LogPosition(), -1);
}

TEST_F(SimpleDocumentModelTest, ClearingTheDocumentStartsAnew) {
  SimpleTestPieceTable* table = Model->MainTable();
  table->AddParagraph({u"text"});
  std::unique_ptr<TdxOfficeImage> image =
      std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, std::vector<uint8_t>{1, 2});
  Model->CreateImage(image);
  TdxLastInsertedRunInfo* info = Model->GetLastInsertedRunInfo(table);
  info->SetRunIndex(1);
  info->SetLogPosition(5);

  Model->ClearDocument();
  ExpectNewDocument();
  EXPECT_EQ(info->RunIndex(), -1);
  EXPECT_EQ(info->LogPosition(), -1);
}

// A new document used to keep the password of the one before it, so that it
// was saved encrypted with a password its user never gave.
TEST_F(SimpleDocumentModelTest, ANewDocumentDoesNotKeepTheEncryptionPassword) {
  EXPECT_FALSE(Model->EncryptionProperties.IsEncrypted());
  Model->EncryptionProperties.SetPassword(u"secret");
  Model->EncryptionProperties.SetTryCount(3);
  Model->ClearDocument();
  EXPECT_EQ(Model->EncryptionProperties.Password(), u"");
  EXPECT_EQ(Model->EncryptionProperties.TryCount(), 1);
  EXPECT_FALSE(Model->EncryptionProperties.IsEncrypted());
}

TEST_F(SimpleDocumentModelTest, StructureCallBacksAreLeftToTheFullModel) {
  TdxSimpleDocumentModel& base = *Model;
  TdxCustomPieceTable* table = Model->MainPieceTable();
  const std::function<void()> calls[] = {
      [&] {
        base.TdxSimpleDocumentModel::OnParagraphInserted(table, 0, 0, 0, nullptr, false, 0, 0);
      },
      [&] { base.TdxSimpleDocumentModel::OnRunInserted(table, 0, 0, 1, 0); },
      [&] { base.TdxSimpleDocumentModel::OnRunMerged(table, 0, 0, 1); },
      [&] { base.TdxSimpleDocumentModel::OnFieldInserted(table, 0); },
      [&] { base.TdxSimpleDocumentModel::OnEndMultipleRunSplit(table); },
  };
  for (const auto& call : calls)
    EXPECT_THROW(call(), ENotImplemented);
}

TEST_F(SimpleDocumentModelTest, EmptyFormattingHoldsTheDefaultsAndNoUsedOption) {
  std::unique_ptr<TdxCharacterFormattingBase> character = Model->CreateEmptyCharacterFormatting();
  EXPECT_TRUE(character->Options() == TdxCharacterFormattingOptions::EmptyOptions());
  EXPECT_FALSE(character->FontBold());
  EXPECT_EQ(character->PieceTable(), Model->MainPieceTable());
  character->SetFontBold(true);
  Model->ResetCharacterFormatting(character.get());
  EXPECT_FALSE(character->FontBold());
  EXPECT_TRUE(character->Options() == TdxCharacterFormattingOptions::EmptyOptions());

  std::unique_ptr<TdxParagraphFormattingBase> paragraph = Model->CreateEmptyParagraphFormatting();
  EXPECT_TRUE(paragraph->Options() == TdxParagraphFormattingOptions::EmptyOptions());
  paragraph->SetLeftIndent(120);
  Model->ResetParagraphFormatting(paragraph.get());
  EXPECT_EQ(paragraph->LeftIndent(), 0);
  EXPECT_TRUE(paragraph->Options() == TdxParagraphFormattingOptions::EmptyOptions());
}

// ---- Pictures -----------------------------------------------------------------

std::vector<uint8_t> PngBytes(const std::string& ATail) {
  std::vector<uint8_t> result = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  result.insert(result.end(), ATail.begin(), ATail.end());
  return result;
}

TEST_F(SimpleDocumentModelTest, EqualPicturesShareOneCachedImage) {
  // A stream is decoded, so these bytes are a real picture.
  const std::vector<uint8_t> same = Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png);
  auto first = std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, same);
  TdxOfficeImage* firstImage = first.get();
  std::unique_ptr<TdxOfficeImageReference> firstReference = Model->CreateImage(first);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(firstReference->Image(), firstImage);
  EXPECT_EQ(firstReference->Owner(), Model->ImageCache());

  auto second = std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, same);
  std::unique_ptr<TdxOfficeImageReference> secondReference = Model->CreateImage(second);
  // The equal picture stays the caller's; the reference shows the first.
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(secondReference->Image(), firstImage);
  EXPECT_EQ(Model->ImageCache()->Count(), 1);

  MemoryStream stream(same);
  EXPECT_EQ(Model->CreateImage(stream)->Image(), firstImage);
  EXPECT_EQ(Model->ImageCache()->Count(), 1);
}

// Different pictures whose checksums collide used to share one cached image:
// the second picture showed the first one's content.
TEST_F(SimpleDocumentModelTest, PicturesWithACollidingChecksumStayApart) {
  auto first = std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, PngBytes("plumless"));
  auto second = std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, PngBytes("buckeroo"));
  ASSERT_EQ(first->CalculateCrc32(), second->CalculateCrc32());
  TdxOfficeImage* secondImage = second.get();
  std::unique_ptr<TdxOfficeImageReference> firstReference = Model->CreateImage(first);
  std::unique_ptr<TdxOfficeImageReference> secondReference = Model->CreateImage(second);
  EXPECT_EQ(secondReference->Image(), secondImage);
  EXPECT_NE(firstReference->Image(), secondReference->Image());
  EXPECT_EQ(secondReference->ImageBytes(), PngBytes("buckeroo"));
  EXPECT_EQ(Model->ImageCache()->Count(), 2);
}

TEST_F(SimpleDocumentModelTest, CreateImageRejectsWhatIsNoPicture) {
  MemoryStream stream(std::vector<uint8_t>{'n', 'o', 'p', 'e'});
  EXPECT_EQ(RaisedMessage([&] { Model->CreateImage(stream); }), u"File format is not supported");
  std::unique_ptr<TdxOfficeImage> none;
  EXPECT_THROW(Model->CreateImage(none), EArgumentNilException);
  EXPECT_EQ(Model->ImageCache()->Count(), 0);
}

// ---- Batch-related behaviour ----------------------------------------------------

TEST_F(SimpleDocumentModelTest, SortedRunIndexesFollowTheRunChanges) {
  TdxCustomPieceTable* table = Model->MainPieceTable();
  TdxSortedRunIndexCollection indexes(table);
  auto values = [&] {
    std::vector<int32_t> result;
    for (int32_t i = 0; i < indexes.Count(); ++i)
      result.push_back(indexes[i]);
    return result;
  };
  indexes.Add(5);
  indexes.Add(2);
  indexes.Add(5);
  EXPECT_EQ(values(), (std::vector<int32_t>{2, 5}));
  indexes.OnRunInserted(table, 0, 5, 1, 0);
  EXPECT_EQ(values(), (std::vector<int32_t>{2, 6}));
  indexes.OnRunSplit(table, 0, 2, 1);
  EXPECT_EQ(values(), (std::vector<int32_t>{2, 3, 7}));
  indexes.OnRunRemoved(table, 0, 3, 1, 0);
  EXPECT_EQ(values(), (std::vector<int32_t>{2, 6}));
  indexes.OnRunSplit(table, 0, 4, 1);
  EXPECT_EQ(values(), (std::vector<int32_t>{2, 7}));
  // Reports of another piece table change nothing.
  TdxCustomPieceTable* other =
      TdxContentTypeBase::Create<TdxSimpleMainContentType>(Model.get())->PieceTable();
  indexes.OnRunInserted(other, 0, 0, 1, 0);
  EXPECT_EQ(values(), (std::vector<int32_t>{2, 7}));

  TdxSortedRunIndexCollection joined(table);
  joined.Add(2);
  joined.Add(3);
  joined.OnRunJoined(table, 0, 2, 1, 1);
  EXPECT_EQ(joined.Count(), 1);
  EXPECT_EQ(joined[0], 2);
  joined.OnRunJoined(table, 0, 1, 1, 1);
  EXPECT_EQ(joined[0], 1);

  // Each index keeps the offset where its unchecked characters begin: a
  // split hands each half its share, a join keeps the earlier one, and a
  // run joined onto one not waiting is checked whole.
  TdxSortedRunIndexCollection tails(table);
  tails.Add(1, 6);
  tails.Add(1, 8);
  EXPECT_EQ(tails.ScanFrom(0), 6);
  tails.OnRunSplit(table, 0, 1, 4);
  ASSERT_EQ(tails.Count(), 2);
  EXPECT_EQ(tails[1], 2);
  EXPECT_EQ(tails.ScanFrom(0), 4);
  EXPECT_EQ(tails.ScanFrom(1), 2);
  tails.OnRunJoined(table, 0, 1, 4, 3);
  ASSERT_EQ(tails.Count(), 1);
  EXPECT_EQ(tails.ScanFrom(0), 4);
  tails.Add(5, 3);
  tails.OnRunJoined(table, 0, 4, 2, 1);
  EXPECT_EQ(tails[1], 4);
  EXPECT_EQ(tails.ScanFrom(1), 0);
}

// The queued runs as a plain sorted list, each with its scan offset: what
// the collection must hold after any sequence of reports, however it stores
// them.
struct QueuedRunsReference {
  std::vector<std::pair<int32_t, int32_t>> Runs;

  std::vector<std::pair<int32_t, int32_t>>::iterator At(int32_t ARun) {
    return std::lower_bound(Runs.begin(), Runs.end(), std::make_pair(ARun, INT32_MIN));
  }
  bool Has(int32_t ARun) {
    auto it = At(ARun);
    return it != Runs.end() && it->first == ARun;
  }
  void ShiftFrom(int32_t ARun, int32_t ADelta) {
    for (auto it = At(ARun); it != Runs.end(); ++it)
      it->first += ADelta;
  }
  void Add(int32_t ARun, int32_t AScanFrom) {
    if (Has(ARun))
      At(ARun)->second = std::min(At(ARun)->second, AScanFrom);
    else
      Runs.insert(At(ARun), {ARun, AScanFrom});
  }
  void Removed(int32_t ARun) {
    if (Has(ARun))
      Runs.erase(At(ARun));
    ShiftFrom(ARun + 1, -1);
  }
  void Split(int32_t ARun, int32_t AOffset) {
    const bool had = Has(ARun);
    ShiftFrom(ARun + 1, 1);
    if (!had)
      return;
    int32_t& scanFrom = At(ARun)->second;
    const int32_t tail = std::max(scanFrom - AOffset, 0);
    scanFrom = std::min(scanFrom, AOffset);
    Runs.insert(At(ARun + 1), {ARun + 1, tail});
  }
  void Joined(int32_t ARun, int32_t AOffset) {
    if (Has(ARun + 1)) {
      const int32_t tail = At(ARun + 1)->second;
      if (Has(ARun)) {
        At(ARun)->second = std::min(At(ARun)->second, AOffset + tail);
        Runs.erase(At(ARun + 1));
      } else
        At(ARun + 1)->second = 0;
    }
    ShiftFrom(ARun + 1, -1);
  }
};

// Guards against a queue that loses track of its runs when many reports
// come in any order: every step of a long random mix of additions,
// insertions, removals, splits and joins leaves the runs and scan offsets a
// plain sorted list has.
TEST_F(SimpleDocumentModelTest, SortedRunIndexesMatchAPlainListOverManyChanges) {
  TdxCustomPieceTable* table = Model->MainPieceTable();
  TdxSortedRunIndexCollection indexes(table);
  QueuedRunsReference expected;
  auto held = [&] {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (int32_t i = 0; i < indexes.Count(); ++i)
      result.emplace_back(indexes[i], indexes.ScanFrom(i));
    return result;
  };
  std::mt19937 random(7);
  auto below = [&](int32_t ALimit) { return int32_t(random() % uint32_t(ALimit)); };
  // Runs in the piece table, kept between 100 and 400.
  int32_t runs = 200;
  for (int32_t step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    const int32_t run = below(runs - 1);
    const int32_t offset = 1 + below(8);
    // 0 adds, 1 inserts, 2 splits, 3 removes, 4 joins.
    int32_t kind = below(5);
    if (runs < 100 && kind >= 3)
      kind -= 2;
    else if (runs > 400 && (kind == 1 || kind == 2))
      kind += 2;
    switch (kind) {
    case 0: {
      const int32_t scanFrom = below(12);
      indexes.Add(run, scanFrom);
      expected.Add(run, scanFrom);
      break;
    }
    case 1:
      indexes.OnRunInserted(table, 0, run, 1, 0);
      expected.ShiftFrom(run, 1);
      ++runs;
      break;
    case 2:
      indexes.OnRunSplit(table, 0, run, offset);
      expected.Split(run, offset);
      ++runs;
      break;
    case 3:
      indexes.OnRunRemoved(table, 0, run, 1, 0);
      expected.Removed(run);
      --runs;
      break;
    default:
      indexes.OnRunJoined(table, 0, run, offset, 1);
      expected.Joined(run, offset);
      --runs;
      break;
    }
    ASSERT_EQ(held(), expected.Runs);
  }
  EXPECT_EQ(indexes.Take(), expected.Runs);
}

TEST_F(SimpleDocumentModelTest, DeferredChangesKeepOneRunIndexCollectionPerPieceTable) {
  EXPECT_EQ(Model->DeferredChanges(), nullptr);
  Model->BeginUpdate();
  TdxSimpleDocumentModelDeferredChanges* deferred = Model->DeferredChanges();
  ASSERT_NE(deferred, nullptr);
  TdxSortedRunIndexCollection* indexes = deferred->GetRunIndicesForSplit(Model->MainPieceTable());
  EXPECT_EQ(indexes->PieceTable(), Model->MainPieceTable());
  EXPECT_EQ(deferred->GetRunIndicesForSplit(Model->MainPieceTable()), indexes);
  EXPECT_EQ(deferred->RunIndicesForSplit().size(), 1u);
  Model->EndUpdate();
  EXPECT_EQ(Model->DeferredChanges(), nullptr);
}

TEST_F(SimpleDocumentModelTest, SelectionChangesBecomeChangeActionsInsideABatch) {
  auto owned = std::make_unique<SimpleTestSelection>(Model->MainPieceTable());
  SimpleTestSelection* selection = owned.get();
  Model->SwitchToSelectionCore(std::move(owned));
  int inner = 0, outer = 0;
  Model->InnerSelectionChanged().Add([&](void*, TdxEventArgs&) { ++inner; });
  Model->SelectionChanged().Add([&](void*, TdxEventArgs&) { ++outer; });
  const TdxDocumentModelChangeActions actions{
      A::ResetSelectionLayout, A::ResetCaretInputPositionFormatting, A::RaiseSelectionChanged,
      A::ForceResetHorizontalRuler, A::ForceResetVerticalRuler};
  struct TCase {
    int32_t LengthAtStart, LengthNow;
    bool Redraw;
  } cases[] = {{0, 0, false}, {3, 0, true}, {2, 2, true}};
  for (const TCase& c : cases) {
    selection->LengthToAnswer = c.LengthAtStart;
    Model->BeginUpdate();
    Model->DeferredChanges()->RememberOriginalSelection();
    selection->LengthToAnswer = c.LengthNow;
    Model->Changes.clear();
    selection->RaiseChanged();
    ASSERT_EQ(Model->Changes.size(), 1u);
    TdxDocumentModelChangeActions expected = actions;
    if (c.Redraw)
      expected.Include(A::Redraw);
    EXPECT_EQ(Model->Changes[0].Actions, expected) << c.LengthAtStart << "->" << c.LengthNow;
    EXPECT_EQ(Model->Changes[0].StartRunIndex, -1);
    EXPECT_EQ(Model->Changes[0].PieceTable, Model->MainPieceTable());
    Model->EndUpdate();
  }
  EXPECT_EQ(inner, 3);
  EXPECT_EQ(outer, 0);
  // Outside a batch the model tells its own subscribers at once.
  selection->RaiseChanged();
  EXPECT_EQ(inner, 4);
  EXPECT_EQ(outer, 1);

  // A replaced selection is no longer heard.
  Model->SwitchToSelectionCore(std::make_unique<SimpleTestSelection>(Model->MainPieceTable()));
  EXPECT_EQ(Model->Selection()->Length(), 0);
}

TEST_F(SimpleDocumentModelTest, SelectionPersistentInfoRoundTrip) {
  SimpleTestSelection selection(Model->MainPieceTable());
  std::unique_ptr<TdxSelectionPersistentInfo> info = selection.GetSelectionPersistentInfo();
  EXPECT_EQ(info->PieceTable(), Model->MainPieceTable());
  EXPECT_EQ(info->Start(), 0);
  EXPECT_EQ(info->End(), 0);
  selection.RestoreSelection(*info);
  EXPECT_FALSE(selection.IsUpdateLocked());
}

TEST_F(SimpleDocumentModelTest, ShowHiddenTextReachesEveryPieceTableInOneBatch) {
  TdxSimpleFormattingMarkVisibilityOptions* options = Model->FormattingMarkVisibilityOptions();
  Model->Changes.clear();
  options->SetShowHiddenText(true);
  EXPECT_NE(dynamic_cast<TdxEmptyTextFilter*>(Model->MainTable()->VisibleTextFilter()), nullptr);
  ASSERT_EQ(Model->Changes.size(), 1u);
  EXPECT_EQ(
      Model->Changes[0].Actions,
      (TdxDocumentModelChangeActions{A::Redraw, A::ResetAllPrimaryLayout, A::ResetSelectionLayout,
                                     A::ResetCaretInputPositionFormatting,
                                     A::ForceResetHorizontalRuler, A::ForceResetVerticalRuler}));
  EXPECT_EQ(Model->Changes[0].StartRunIndex, 0);
  EXPECT_EQ(Model->Changes[0].EndRunIndex, MaxInt);
  EXPECT_FALSE(Model->IsUpdateLocked());

  options->SetShowHiddenText(false);
  EXPECT_NE(dynamic_cast<TdxVisibleTextFilter*>(Model->MainTable()->VisibleTextFilter()), nullptr);
  Model->Changes.clear();
  options->SetSpace(TdxRichEditFormattingMarkVisibility::Visible);
  EXPECT_TRUE(Model->Changes.empty());
}

TEST_F(SimpleDocumentModelTest, ChangingADocumentDefaultAffectsTheWholeDocument) {
  Model->Changes.clear();
  Model->BeginUpdate();
  Model->DefaultCharacterProperties()->SetFontBold(true);
  Model->DefaultParagraphProperties()->SetLeftIndent(100);
  Model->EndUpdate();
  ASSERT_EQ(Model->Changes.size(), 2u);
  for (const auto& change : Model->Changes) {
    EXPECT_EQ(change.StartRunIndex, 0);
    EXPECT_EQ(change.EndRunIndex, MaxInt);
  }
  EXPECT_TRUE(Model->DefaultCharacterProperties()->FontBold());
  Model->Undo();
  EXPECT_FALSE(Model->DefaultCharacterProperties()->FontBold());
}

// Deleting a paragraph style must move the paragraphs that use it to the
// default style, and one undo must bring both back.
TEST_F(SimpleDocumentModelTest, DeletingAParagraphStyleMovesItsParagraphsToTheDefault) {
  TdxParagraphStyleCollection* styles = Model->ParagraphStyles();
  const int32_t custom = styles->AddNewStyle(
      std::make_unique<TdxParagraphStyle>(Model.get(), styles->DefaultItem(), u"Custom"));
  TdxSimpleParagraph* paragraph = Model->MainTable()->Paragraphs()->GetItem(0);
  paragraph->SetParagraphStyleIndex(custom);
  ASSERT_EQ(paragraph->ParagraphStyleIndex(), custom);

  styles->Delete(styles->GetItem(custom));
  EXPECT_EQ(paragraph->ParagraphStyleIndex(), 0);
  EXPECT_TRUE(styles->GetItem(custom)->Deleted());

  Model->Undo();
  EXPECT_EQ(paragraph->ParagraphStyleIndex(), custom);
  EXPECT_FALSE(styles->GetItem(custom)->Deleted());
}

TEST_F(SimpleDocumentModelTest, SpellCheckResetsApplyInOneBatch) {
  Model->Changes.clear();
  Model->ResetSpellCheck(2, 5, false);
  Model->ResetSpellCheck(Model->MainPieceTable(), 1, 1, true);
  ASSERT_EQ(Model->Changes.size(), 2u);
  EXPECT_EQ(Model->Changes[0].Actions,
            (TdxDocumentModelChangeActions{A::Redraw, A::ResetSecondaryLayout,
                                           A::ResetSelectionLayout, A::ResetUncheckedIntervals}));
  EXPECT_EQ(Model->Changes[0].StartRunIndex, 2);
  EXPECT_EQ(Model->Changes[0].EndRunIndex, 5);
  EXPECT_EQ(
      Model->Changes[1].Actions,
      (TdxDocumentModelChangeActions{A::Redraw, A::ResetSecondaryLayout, A::ResetSelectionLayout}));
  EXPECT_FALSE(Model->IsUpdateLocked());
}

// ---- Records and the unsafe editor ----------------------------------------------

TEST_F(SimpleDocumentModelTest, LastInsertedRunRecordsFollowThePieceTableThatAsks) {
  TdxSimplePieceTable* main = Model->MainPieceTable();
  auto other = static_cast<TdxSimplePieceTable*>(
      TdxContentTypeBase::Create<TdxSimpleMainContentType>(Model.get())->PieceTable());
  TdxLastInsertedInlinePictureRunInfo* picture = Model->GetLastInsertedInlinePictureRunInfo(main);
  picture->SetRunIndex(4);
  EXPECT_EQ(Model->GetLastInsertedInlinePictureRunInfo(main)->RunIndex(), 4);
  EXPECT_EQ(Model->GetLastInsertedInlinePictureRunInfo(other), picture);
  EXPECT_EQ(picture->PieceTable(), other);
  EXPECT_EQ(picture->RunIndex(), -1);
  // Resetting the merge touches only the text run record.
  TdxLastInsertedSeparatorRunInfo* separator = Model->GetLastInsertedSeparatorRunInfo(main);
  separator->SetRunIndex(2);
  picture->SetRunIndex(3);
  Model->ResetMerging();
  EXPECT_EQ(separator->RunIndex(), 2);
  EXPECT_EQ(picture->RunIndex(), 3);
  EXPECT_EQ(Model->GetLastInsertedRunInfo(main)->PieceTable(), main);
}

TEST_F(SimpleDocumentModelTest, SectionAndParagraphMarksTradePlaces) {
  SimpleTestPieceTable* table = Model->MainTable();
  TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(0);
  auto sectionRun = std::make_unique<TdxSectionRun>(paragraph, 0, 1);
  std::unique_ptr<TdxTextRunBase> section(sectionRun.release());
  TdxUnsafeDocumentModelEditor* editor = Model->UnsafeEditor();

  editor->ReplaceParagraphRunWithSectionRun(table, section, 0);
  EXPECT_EQ(section, nullptr);
  EXPECT_NE(dynamic_cast<TdxSectionRun*>(table->Runs()->GetItem(0)), nullptr);
  EXPECT_EQ(table->TextBuffer()->GetChar(0), Char(0x001D));

  std::unique_ptr<TdxTextRunBase> taken =
      editor->ReplaceSectionRunWithParagraphRun(table, table->Runs()->GetItem(0), 0);
  ASSERT_NE(dynamic_cast<TdxSectionRun*>(taken.get()), nullptr);
  TdxTextRunBase* mark = table->Runs()->GetItem(0);
  EXPECT_EQ(typeid(*mark), typeid(TdxParagraphRun));
  EXPECT_EQ(mark->StartIndex(), 0);
  EXPECT_EQ(mark->Length(), 1);
  EXPECT_EQ(table->TextBuffer()->GetChar(0), Char(0x000D));

  // A section mark cannot replace a text run.
  table->AddParagraph({u"x"});
  editor->ReplaceParagraphRunWithSectionRun(table, taken, 1);
  EXPECT_NE(taken, nullptr);
  const auto& replaced = *table->Runs()->GetItem(1);
  EXPECT_EQ(typeid(replaced), typeid(TdxTextRun));
}

} // namespace
} // namespace zendrel::test
