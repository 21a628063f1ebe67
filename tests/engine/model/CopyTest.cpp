// Copying ranges between piece tables and models: what the target gets for
// runs, paragraphs, sections, tables, fields, bookmarks and permissions, its
// formatting under either formatting option, and that the source keeps its
// runs.
#include "engine/model/CopyOperations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/Construct.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/model/TextNotationTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// Paragraph marks are written "|", section marks "#", field marks "{", "}"
// and ">", other objects "*".
std::string TextOf(const TdxPieceTable* APieceTable) {
  std::string result;
  for (int32_t i = 0; i < APieceTable->Runs()->Count(); ++i)
    for (Char c : APieceTable->GetRunNonEmptyText(i))
      result += TextNotation(c, '*');
  return result;
}

class CopyTest : public ::testing::Test {
protected:
  TdxPieceTable* Main() const { return Source->MainPieceTable(); }
  void Build(const std::string& AText) {
    String text;
    for (char c : AText)
      text += c == '|' ? u'\r' : Char(c);
    Main()->InsertPlainText(0, text, false);
  }
  std::unique_ptr<TdxDocumentModel> CopyToNewModel(
      int32_t AFrom, int32_t ALength,
      TdxFormattingCopyOptions AFormatting = TdxFormattingCopyOptions::UseDestinationStyles,
      const std::function<void(TdxDocumentModel*)>& APrepare = nullptr) {
    std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    if (APrepare)
      APrepare(target.get());
    CopyInto(target.get(), AFrom, ALength, AFormatting);
    return target;
  }
  void
  CopyInto(TdxDocumentModel* ATarget, int32_t AFrom, int32_t ALength,
           TdxFormattingCopyOptions AFormatting = TdxFormattingCopyOptions::UseDestinationStyles) {
    TdxDocumentModelCopyOptions options(AFrom, ALength);
    options.SetFormattingCopyOptions(AFormatting);
    Source->CreateDocumentModelCopyCommand(Main(), ATarget, &options)->Execute();
  }
  // A copy manager from the source's main text into ATarget's at APosition.
  void CopyAt(TdxDocumentModel* ATarget, int32_t APosition, int32_t AFrom, int32_t ALength) {
    TdxPieceTable* target = ATarget->MainPieceTable();
    std::unique_ptr<TdxDocumentModelCopyManager> manager =
        target->GetCopyManager(Main(), TdxRichEditInsertOptions::MatchDestinationFormatting);
    manager->TargetPosition() =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(target, APosition);
    Source->CreateCopySectionOperation(manager.get())->Execute(AFrom, ALength, false);
  }
  std::unique_ptr<TdxOfficeImageReference> Picture() {
    auto image = std::make_unique<TdxOfficeImage>(
        TdxOfficeImageFormat::Png, Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png));
    return Source->CreateImage(image);
  }

  std::unique_ptr<TdxDocumentModel> Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(CopyTest, RangesIntoANewModel) {
  struct TCase {
    const char* Name;
    int32_t From, Length;
    const char* Target;
  };
  // "abc|def|gh|": marks at 3, 7 and the final one at 10.
  const TCase cases[] = {
      {"inside a paragraph only runs", 1, 1, "b|"},
      {"exactly a whole paragraph", 0, 4, "abc||"},
      {"across a mark", 1, 4, "bc|d|"},
      {"two whole paragraphs and a part", 0, 9, "abc|def|g|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("abc|def|gh");
    const std::string before = DumpModel(*Source);
    std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(c.From, c.Length);
    EXPECT_EQ(TextOf(target->MainPieceTable()), c.Target);
    EXPECT_EQ(DumpModel(*Source), before);
  }
}

TEST_F(CopyTest, AnotherModelsContentGoesInAtAPosition) {
  struct TCase {
    const char* Name;
    const char* Inserted;
    int32_t Position;
    const char* Target;
  };
  // Into "abc|def|": inside a run, at a paragraph start, at the final mark.
  const TCase cases[] = {
      {"words into a run", "xy", 1, "axybc|def|"},
      {"a paragraph at a start", "xy|", 4, "abc|xy|def|"},
      {"two paragraphs into a run", "x|y", 5, "abc|dx|yef|"},
      {"at the final mark", "xy", 7, "abc|defxy|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build(c.Inserted);
    std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    target->MainPieceTable()->InsertPlainText(0, u"abc\rdef", false);
    const std::string before = DumpModel(*target);
    target->MainPieceTable()->InsertDocumentModelContent(Source.get(), c.Position);
    EXPECT_EQ(TextOf(target->MainPieceTable()), c.Target);
    // One undo step.
    target->History()->Undo();
    EXPECT_EQ(DumpModel(*target), before);
  }
}

TEST_F(CopyTest, KeepingTheSourcesLookAgainstTheTargetsStyles) {
  // A paragraph style "Body" that is bold in the source and italic in the
  // target: the copy shows the source's look only when asked to keep it.
  auto addBody = [](TdxDocumentModel* AModel, bool ABold) {
    auto style = std::make_unique<TdxParagraphStyle>(AModel, nullptr, u"Body");
    if (ABold)
      style->CharacterProperties()->SetFontBold(true);
    else
      style->CharacterProperties()->SetFontItalic(true);
    return AModel->ParagraphStyles()->AddNewStyle(std::move(style));
  };
  Build("ab|cd");
  const int32_t body = addBody(Source.get(), true);
  Main()->Paragraphs()->GetItem(0)->SetParagraphStyleIndex(body);
  for (auto option : {TdxFormattingCopyOptions::KeepSourceFormatting,
                      TdxFormattingCopyOptions::UseDestinationStyles}) {
    const bool keep = option == TdxFormattingCopyOptions::KeepSourceFormatting;
    SCOPED_TRACE(keep ? "keep" : "destination");
    std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    addBody(target.get(), false);
    TdxPieceTable* main = target->MainPieceTable();
    std::unique_ptr<TdxDocumentModelCopyManager> manager =
        main->GetCopyManager(Main(), keep ? TdxRichEditInsertOptions::KeepSourceFormatting
                                          : TdxRichEditInsertOptions::MatchDestinationFormatting);
    Source->CreateCopySectionOperation(manager.get())->Execute(0, 3, false);
    TdxTextRunBase* run = main->Runs()->GetItem(0);
    EXPECT_EQ(run->FontBold(), keep);
    EXPECT_EQ(run->FontItalic(), !keep);
    EXPECT_EQ(main->Paragraphs()->GetItem(0)->ParagraphStyle()->StyleName(), u"Body");
  }
}

// The paragraph takes the style of the last copied paragraph; the style
// itself keeps its look for every other paragraph of it.
TEST_F(CopyTest, TheLastParagraphsStyleIsNotRealigned) {
  Build("ab|cd");
  auto style = std::make_unique<TdxParagraphStyle>(Source.get(), nullptr, u"Centred");
  const int32_t centred = Source->ParagraphStyles()->AddNewStyle(std::move(style));
  Main()->Paragraphs()->GetItem(1)->SetParagraphStyleIndex(centred);
  std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  auto targetStyle = std::make_unique<TdxParagraphStyle>(target.get(), nullptr, u"Centred");
  targetStyle->ParagraphProperties()->SetAlignment(TdxRichEditParagraphAlignment::Center);
  target->ParagraphStyles()->AddNewStyle(std::move(targetStyle));
  target->MainPieceTable()->InsertPlainText(0, u"xy", false);
  // "b|c" lands inside "xy": the last source paragraph ends in the target's.
  CopyAt(target.get(), 1, 1, 3);
  EXPECT_EQ(TextOf(target->MainPieceTable()), "xb|cy|");
  TdxSimpleParagraph* last = target->MainPieceTable()->Paragraphs()->GetItem(1);
  EXPECT_EQ(last->ParagraphStyle()->StyleName(), u"Centred");
  EXPECT_EQ(last->Alignment(), TdxRichEditParagraphAlignment::Center);
}

TEST_F(CopyTest, ATargetThatForbidsAKindGetsASpaceInItsPlace) {
  Build("ab|c");
  std::unique_ptr<TdxOfficeImageReference> picture = Picture();
  Main()->InsertInlinePicture(1, picture.get(), 100, 100, false);
  // "a*b|c|"
  struct TCase {
    const char* Name;
    std::function<void(TdxDocumentCapabilitiesOptions*)> Forbid;
    const char* Target;
  };
  const TCase cases[] = {
      {"no paragraphs", [](auto* c) { c->SetParagraphs(TdxDocumentCapability::Disabled); },
       "a*b c|"},
      {"no pictures", [](auto* c) { c->SetInlinePictures(TdxDocumentCapability::Disabled); },
       "a b|c|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TdxDocumentModel> target =
        CopyToNewModel(0, 5, TdxFormattingCopyOptions::UseDestinationStyles,
                       [&](TdxDocumentModel* AModel) { c.Forbid(AModel->DocumentCapabilities()); });
    EXPECT_EQ(TextOf(target->MainPieceTable()), c.Target);
  }
}

// Copying text holding a separator (a note separator read from a file makes
// one) stopped with "Not implemented"; the copy gets a separator, not a bar.
TEST_F(CopyTest, ASeparatorIsCopiedAsASeparatorWithItsFormatting) {
  Build("ab|c");
  Source->BeginUpdate();
  Main()->InsertSeparatorTextRunCore(0, 1);
  Source->EndUpdate();
  Main()->Runs()->GetItem(1)->CharacterProperties()->SetFontBold(true);
  // "a", separator, "b", mark, "c", mark
  std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(0, 6);
  TdxPieceTable* copy = target->MainPieceTable();
  std::vector<int32_t> separators;
  for (int32_t i = 0; i < copy->Runs()->Count(); ++i)
    if (dynamic_cast<TdxSeparatorTextRun*>(copy->Runs()->GetItem(i)))
      separators.push_back(i);
  ASSERT_EQ(separators, std::vector<int32_t>{1});
  EXPECT_TRUE(copy->Runs()->GetItem(1)->CharacterProperties()->FontBold());
  EXPECT_EQ(copy->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(copy, 0),
                               TdxDocumentModelPosition::FromParagraphEnd(copy, 0)),
            u"ab\r\n");
}

TEST_F(CopyTest, APictureEntersAnotherModelsImageCacheOnce) {
  Build("ab");
  std::unique_ptr<TdxOfficeImageReference> picture = Picture();
  Main()->InsertInlinePicture(1, picture.get(), 50, 50, false);
  Main()->InsertInlinePicture(2, picture.get(), 100, 100, false);
  std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(0, 4);
  EXPECT_EQ(TextOf(target->MainPieceTable()), "a**b|");
  EXPECT_EQ(target->ImageCache()->Count(), 1);
  auto first = dynamic_cast<TdxInlinePictureRun*>(target->MainPieceTable()->Runs()->GetItem(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Image()->Owner(), target->ImageCache());
  EXPECT_EQ(first->ScaleX(), 50.0f);
}

// Every run of a picture shows one image of its model's cache through a
// reference of its own. A copy, within the model or into another, keeps
// showing the image when the run it came from is deleted, and undoing the
// delete brings that run back showing it as well.
TEST_F(CopyTest, ACopiedPictureOutlivesItsSourceRunAndUndoBringsTheSourceBack) {
  const auto pictureRuns = [](TdxPieceTable* ATable) {
    std::vector<TdxInlinePictureRun*> result;
    for (int32_t i = 0; i < ATable->Runs()->Count(); ++i)
      if (auto* run = dynamic_cast<TdxInlinePictureRun*>(ATable->Runs()->GetItem(i)))
        result.push_back(run);
    return result;
  };
  struct TCase {
    const char* Name;
    bool IntoAnotherModel;
    const char* Copied;
    const char* SourceDeleted;
  };
  const TCase cases[] = {{"within the model", false, "a*b*|", "ab*|"},
                         {"into another model", true, "*|", "ab|"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("ab");
    std::vector<uint8_t> bytes;
    {
      std::unique_ptr<TdxOfficeImageReference> picture = Picture();
      bytes = picture->ImageBytes();
      Main()->InsertInlinePicture(1, picture.get(), 50, 50, false);
    }
    std::unique_ptr<TdxDocumentModel> other =
        c.IntoAnotherModel ? Construct<TdxDocumentModel>(96.0f, 96.0f) : nullptr;
    TdxDocumentModel* target = other ? other.get() : Source.get();
    if (other)
      CopyAt(target, 0, 1, 1);
    else // as the clipboard does: through a model of its own
      Main()->InsertDocumentModelContent(CopyToNewModel(1, 1).get(), 3);
    EXPECT_EQ(TextOf(target->MainPieceTable()), c.Copied);
    const auto showsThePicture = [&](TdxInlinePictureRun* ARun, TdxDocumentModel* AModel) {
      TdxOfficeImageReference* image = ARun->Image();
      EXPECT_EQ(image->Owner(), AModel->ImageCache());
      EXPECT_EQ(AModel->ImageCache()->Count(), 1);
      EXPECT_EQ(image->ImageBytes(), bytes);
      EXPECT_EQ(image->SizeInPixels(), (TSize{2, 2}));
      EXPECT_EQ(ARun->ScaleX(), 50.0f);
      return image->Image();
    };
    TdxInlinePictureRun* copy = pictureRuns(target->MainPieceTable()).back();
    TdxOfficeImage* shared = showsThePicture(copy, target);

    Main()->DeleteContent(1, 1, false);
    EXPECT_EQ(TextOf(Main()), c.SourceDeleted);
    EXPECT_EQ(showsThePicture(copy, target), shared);

    Source->History()->Undo();
    EXPECT_EQ(TextOf(Main()), other ? "a*b|" : "a*b*|");
    const std::vector<TdxInlinePictureRun*> runs = pictureRuns(Main());
    ASSERT_FALSE(runs.empty());
    TdxOfficeImage* back = showsThePicture(runs.front(), Source.get());
    if (!other) {
      EXPECT_EQ(back, shared);
      EXPECT_EQ(showsThePicture(runs.back(), Source.get()), shared);
    }
  }
}

TEST_F(CopyTest, ACopiedTextBoxGetsItsOwnPieceTable) {
  Build("ab");
  TdxTextBoxContentType* box = TdxTextBoxContentType::Create(Source.get());
  static_cast<TdxPieceTable*>(box->PieceTable())->InsertText(0, u"inside", false);
  Source->BeginUpdate();
  TdxFloatingObjectAnchorRun* anchor = Main()->InsertFloatingObjectAnchor(1);
  anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
  anchor->SetName(u"Box 1");
  Source->EndUpdate();
  std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(0, 3);
  auto copied =
      dynamic_cast<TdxFloatingObjectAnchorRun*>(target->MainPieceTable()->Runs()->GetItem(1));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Name(), u"Box 1");
  auto content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(copied->Content());
  ASSERT_NE(content, nullptr);
  EXPECT_NE(content->TextBox(), box);
  EXPECT_EQ(content->TextBox()->PieceTable()->DocumentModel(), target.get());
  EXPECT_EQ(TextOf(static_cast<TdxPieceTable*>(content->TextBox()->PieceTable())), "inside|");
  EXPECT_EQ(content->TextBox()->AnchorRun(), copied);
  // The source's box is untouched.
  EXPECT_EQ(TextOf(static_cast<TdxPieceTable*>(box->PieceTable())), "inside|");
}

TEST_F(CopyTest, ACopiedFootNoteReferenceBringsItsNote) {
  Build("ab");
  auto* note = TdxContentTypeBase::Create<TdxFootNote>(Source.get());
  Source->FootNotes()->Add(note);
  Source->UnsafeEditor()->InsertFirstParagraph(static_cast<TdxPieceTable*>(note->PieceTable()));
  static_cast<TdxPieceTable*>(note->PieceTable())->InsertText(0, u"note", false);
  Main()->InsertFootNoteRun(0, 1, 0);
  // The target has a note already: the copy is the next one.
  std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(0, 3, {}, [](TdxDocumentModel* AModel) {
    AModel->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(AModel));
    AModel->UnsafeEditor()->InsertFirstParagraph(
        static_cast<TdxPieceTable*>(AModel->FootNotes()->GetItem(0)->PieceTable()));
  });
  ASSERT_EQ(target->FootNotes()->Count(), 2);
  auto run = dynamic_cast<TdxFootNoteRunBase*>(target->MainPieceTable()->Runs()->GetItem(1));
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->NoteIndex(), 1);
  EXPECT_EQ(TextOf(static_cast<TdxPieceTable*>(target->FootNotes()->GetItem(1)->PieceTable())),
            "note|");
  // Into a note's text: a reference without a note of its own.
  auto* targetNote = static_cast<TdxPieceTable*>(target->FootNotes()->GetItem(0)->PieceTable());
  std::unique_ptr<TdxDocumentModelCopyManager> manager =
      targetNote->GetCopyManager(Main(), TdxRichEditInsertOptions::MatchDestinationFormatting);
  Source->CreateCopySectionOperation(manager.get())->Execute(1, 1, false);
  ASSERT_EQ(target->FootNotes()->Count(), 2);
  auto inNote = dynamic_cast<TdxFootNoteRunBase*>(targetNote->Runs()->GetItem(0));
  ASSERT_NE(inNote, nullptr);
  EXPECT_EQ(inNote->NoteIndex(), -1);
}

TEST_F(CopyTest, BookmarksAndPermissionsWhollyInsideTheRange) {
  Build("abcdefgh");
  Main()->CreateBookmark(1, 2, u"inside");
  Main()->CreateBookmark(5, 5, u"partly");
  auto info = std::make_unique<TdxRangePermissionInfo>();
  info->SetUserName(u"ann");
  Main()->ApplyDocumentPermission(2, 3, info.get());
  for (bool isProtected : {false, true}) {
    SCOPED_TRACE(isProtected ? "protected source" : "ordinary source");
    Source->ProtectionProperties()->SetEnforceProtection(isProtected);
    std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    target->MainPieceTable()->InsertText(0, u"xy", false);
    CopyAt(target.get(), 1, 0, 6);
    TdxBookmarkCollection* bookmarks = target->MainPieceTable()->Bookmarks();
    ASSERT_EQ(bookmarks->Count(), 1);
    EXPECT_EQ(static_cast<TdxBookmark*>(bookmarks->GetItem(0))->Name(), u"inside");
    EXPECT_EQ(bookmarks->GetItem(0)->Start(), 2);
    EXPECT_EQ(target->MainPieceTable()->RangePermissions()->Count(), isProtected ? 0 : 1);
  }
}

TEST_F(CopyTest, TheSourceKeepsItsRunsAlsoWithoutUndo) {
  for (bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undo" : "no undo");
    Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
    if (!undo)
      Source->DocumentCapabilities()->SetUndo(TdxDocumentCapability::Disabled);
    Build("abcdef|gh");
    const std::string before = DumpModel(*Source);
    const int32_t items = Source->History()->Count();
    std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(2, 6);
    EXPECT_EQ(TextOf(target->MainPieceTable()), "cdef|g|");
    EXPECT_EQ(DumpModel(*Source), before);
    // Nothing to undo was added (a history without undo keeps every item).
    if (undo) {
      EXPECT_EQ(Source->History()->Count(), items);
    }
  }
}

// Guards against a load's copy that frees history items the target still
// needs (the sanitizers see a use after the release): the target's history
// is let go after every paragraph, and a long text with a table, a field
// inside a paragraph and one whose code and result run over paragraph ends
// arrives whole.
TEST_F(CopyTest, ALoadsCopyLetsTheTargetsHistoryGoAsItCopies) {
  constexpr int32_t ParagraphCount = 2600;
  std::string text;
  for (int32_t i = 0; i < ParagraphCount; ++i)
    text += "p" + std::to_string(i % 10) + "|";
  Build(text);
  // A 3 x 2 table over paragraphs 1020 to 1025.
  Main()->TableCellsManager()->CreateTableCore(1020, 3, 2);
  const int32_t fieldStart = Main()->Paragraphs()->GetItem(2047)->LogPosition();
  Main()->CreateFieldWithResult(fieldStart, fieldStart + 1, 1, false);
  // Code "p0|p" over a paragraph end, result "1|p2" over the next.
  const int32_t spanning = Main()->Paragraphs()->GetItem(2500)->LogPosition();
  Main()->CreateFieldWithResult(spanning, spanning + 4, 4, false);
  const std::string expected = TextOf(Main());
  std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocumentModelCopyOptions options(0, Main()->DocumentEndLogPosition() + 1);
  options.SetReleaseLoadHistory(true);
  target->BeginSetContent();
  Source->CreateDocumentModelCopyCommand(Main(), target.get(), &options)->Execute();
  target->EndSetContent(TdxDocumentModelChangeType::LoadNewDocument, false, nullptr);
  TdxPieceTable* main = target->MainPieceTable();
  // The copy ends in a paragraph of its own.
  EXPECT_EQ(main->Paragraphs()->Count(), Main()->Paragraphs()->Count() + 1);
  EXPECT_EQ(TextOf(main).substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1));
  ASSERT_EQ(main->Tables()->Count(), 1);
  EXPECT_EQ(main->Tables()->First()->Rows().Count(), 3);
  EXPECT_EQ(main->Tables()->First()->Rows().GetItem(0)->Cells()[0]->StartParagraphIndex(), 1020);
  EXPECT_EQ(main->Fields()->Count(), 2);
}

TEST_F(CopyTest, TablesWhollyInsideTheRange) {
  // A 2 x 2 table over "a|b|c|d|", then "e".
  Build("a|b|c|d|e");
  Main()->TableCellsManager()->CreateTableCore(0, 2, 2);
  std::unique_ptr<TdxDocumentModel> whole = CopyToNewModel(0, 10);
  TdxPieceTable* main = whole->MainPieceTable();
  EXPECT_EQ(TextOf(main), "a|b|c|d|e||");
  ASSERT_EQ(main->Tables()->Count(), 1);
  TdxTable* table = main->Tables()->First();
  ASSERT_EQ(table->Rows().Count(), 2);
  EXPECT_EQ(table->Rows().GetItem(1)->Cells().Count(), 2);
  EXPECT_EQ(table->Rows().GetItem(1)->Cells()[1]->StartParagraphIndex(), 3);
  // From the middle of the first cell: the cell is only partly copied and
  // the walk of its level stops.
  std::unique_ptr<TdxDocumentModel> part = CopyToNewModel(1, 9);
  EXPECT_EQ(part->MainPieceTable()->Tables()->Count(), 0);
}

TEST_F(CopyTest, FromACellIntoMidParagraphAParagraphGoesFirstAndPositionsFollow) {
  // "ab|cd|" a 1 x 2 table, then "e{CODE}RES>f"; a bookmark over "d".
  Build("ab|cd|eCODERESf");
  Main()->TableCellsManager()->CreateTableCore(0, 1, 2);
  Main()->CreateFieldWithResult(7, 11, 3, false)->SetIsCodeView(false);
  Main()->CreateBookmark(4, 1, u"d");
  std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = target->MainPieceTable();
  main->InsertText(0, u"xy", false);
  // The content goes in at a run start, as the insert command leaves it.
  target->BeginUpdate();
  main->SplitTextRun(0, 0, 1);
  target->EndUpdate();
  // From the second cell's paragraph through "f" into "x|y": "cd" stays a
  // paragraph of its own, the field and the bookmark one further on.
  CopyAt(target.get(), 1, 3, 15);
  EXPECT_EQ(TextOf(main), "x|cd|e{CODE}RES>fy|");
  ASSERT_EQ(main->Bookmarks()->Count(), 1);
  EXPECT_EQ(main->Bookmarks()->GetItem(0)->Start(), 3);
  EXPECT_EQ(main->Bookmarks()->GetItem(0)->Length(), 1);
  ASSERT_EQ(main->Fields()->Count(), 1);
  TdxField* field = main->Fields()->GetItem(0);
  EXPECT_EQ(main->GetRunNonEmptyText(field->Code().Start()), u"{");
  EXPECT_EQ(main->GetRunNonEmptyText(field->Result().Start()), u"RES");
}

TEST_F(CopyTest, ATableCopiedRightBelowAnotherJoinsIt) {
  // The source's 2 x 1 table "a|b|" goes between the target's 1 x 1 table
  // "x|" and "y": one table of three rows.
  Build("a|b|c");
  Main()->TableCellsManager()->CreateTableCore(0, 2, 1);
  std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = target->MainPieceTable();
  main->InsertPlainText(0, u"x\ry", false);
  main->TableCellsManager()->CreateTableCore(0, 1, 1);
  CopyAt(target.get(), 2, 0, 4);
  EXPECT_EQ(TextOf(main), "x|a|b|y|");
  ASSERT_EQ(main->Tables()->Count(), 1);
  TdxTable* table = main->Tables()->First();
  ASSERT_EQ(table->Rows().Count(), 3);
  EXPECT_EQ(table->Rows().GetItem(2)->Cells()[0]->StartParagraphIndex(), 2);
}

TEST_F(CopyTest, WholeSectionsComeWithTheirProperties) {
  struct TCase {
    const char* Name;
    int32_t From, Length;
    const char* Target;
    std::vector<int32_t> PageWidths;
  };
  // "ab#cd#ef|": three sections 1000, 2000 and 3000 wide.
  // 0 stands for the target's own width: its last section takes the
  // source's only when the copy reaches the source's end.
  const TCase cases[] = {
      {"the first section", 0, 3, "ab#|", {1000, 0}},
      {"across a whole middle section", 1, 6, "b#cd#e|", {1000, 2000, 0}},
      {"everything", 0, 9, "ab#cd#ef||", {1000, 2000, 3000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("abcdef");
    Source->InsertSection(4, false);
    Source->InsertSection(2, false);
    ASSERT_EQ(TextOf(Main()), "ab#cd#ef|");
    for (int32_t i = 0; i < 3; ++i)
      static_cast<TdxSection*>((*Source->Sections())[i])->Page()->SetWidth(1000 * (i + 1));
    std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(c.From, c.Length);
    EXPECT_EQ(TextOf(target->MainPieceTable()), c.Target);
    const int32_t own =
        static_cast<TdxSection*>((*Construct<TdxDocumentModel>(96.0f, 96.0f)->Sections())[0])
            ->Page()
            ->Width();
    std::vector<int32_t> widths;
    for (int32_t i = 0; i < target->Sections()->Count(); ++i) {
      const int32_t width = static_cast<TdxSection*>((*target->Sections())[i])->Page()->Width();
      widths.push_back(width == own ? 0 : width);
    }
    EXPECT_EQ(widths, c.PageWidths);
  }
}

// Regression: the paragraph a section mark ends took its numbering before
// the section's text went in before it, and a paragraph inserted in front
// of an empty numbered one ends its list: an empty numbered paragraph
// ending a section came out without its number (opening such a document
// lost it).
TEST_F(CopyTest, TheParagraphOfASectionMarkKeepsItsNumbering) {
  struct TCase {
    const char* Name;
    const char* Text;
    int32_t Section;
    std::vector<bool> Numbered;
  };
  const TCase cases[] = {
      {"an empty numbered paragraph ends the section", "ab|c", 3, {false, true, true}},
      {"one with text", "ab|xc", 4, {false, true, true}},
      {"alone in its section", "c", 0, {true, true}},
      {"after one outside the list", "ab|c", 3, {false, true, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build(c.Text);
    Source->InsertSection(c.Section, false);
    Source->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Source.get()));
    Source->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(Source.get(), 0));
    const int32_t count = Main()->Paragraphs()->Count();
    ASSERT_EQ(static_cast<size_t>(count), c.Numbered.size());
    Source->BeginUpdate();
    for (int32_t i = 0; i < count; ++i)
      if (c.Numbered[static_cast<size_t>(i)])
        Main()->AddNumberingListToParagraph(Main()->Paragraphs()->GetItem(i), 0, 0);
    Source->EndUpdate();
    std::unique_ptr<TdxDocumentModel> target =
        CopyToNewModel(0, Main()->DocumentEndLogPosition() + 1);
    ASSERT_EQ(TextOf(target->MainPieceTable()), TextOf(Main()) + "|");
    for (int32_t i = 0; i < count; ++i)
      EXPECT_EQ(target->MainPieceTable()->Paragraphs()->GetItem(i)->GetOwnNumberingListIndex() >= 0,
                c.Numbered[static_cast<size_t>(i)])
          << i;
  }
}

// Regression: content with a section mark copied into a table cell (a paste
// there) put the section mark in the cell, which no writer can save: it
// came back with the cell's text twice.
TEST_F(CopyTest, ASectionMarkCopiedIntoATableCellBecomesAParagraphMark) {
  Build("abcd");
  Source->InsertSection(2, false);
  static_cast<TdxSection*>((*Source->Sections())[0])->Page()->SetWidth(1000);
  ASSERT_EQ(TextOf(Main()), "ab#cd|");
  std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = target->MainPieceTable();
  main->InsertPlainText(0, u"xy\rz", false);
  main->TableCellsManager()->CreateTableCore(0, 1, 1);
  const int32_t width = static_cast<TdxSection*>((*target->Sections())[0])->Page()->Width();
  CopyAt(target.get(), 1, 0, 5);
  EXPECT_EQ(TextOf(main), "xab|cdy|z|");
  EXPECT_EQ(target->Sections()->Count(), 1);
  EXPECT_EQ(static_cast<TdxSection*>((*target->Sections())[0])->Page()->Width(), width);
  TdxTableCell* cell = main->Tables()->First()->Rows().GetItem(0)->Cells().GetItem(0);
  EXPECT_EQ(cell->StartParagraphIndex(), 0);
  EXPECT_EQ(cell->EndParagraphIndex(), 1);
}

// Fields: "x{CODE}RES>y" from CreateFieldWithResult over "xCODERESy".
class CopyFieldsTest : public CopyTest {
protected:
  TdxField* BuildField() {
    Build("xCODERESy");
    TdxField* field = Main()->CreateFieldWithResult(1, 5, 3, false);
    // A field showing its code never widens for its result.
    field->SetIsCodeView(false);
    return field;
  }
};

TEST_F(CopyFieldsTest, RangesWidenToTheFieldsTheyCut) {
  struct TCase {
    const char* Name;
    int32_t From, Length;
    bool AllowCopyWholeFieldResult;
    const char* Target;
    int32_t Fields;
  };
  // x0 {1 C2 O3 D4 E5 }6 R7 E8 S9 >10 y11
  const TCase cases[] = {
      {"from before the field into its code", 0, 4, false, "x{CODE}RES>|", 1},
      {"inside the code", 3, 2, false, "OD|", 0},
      {"inside the result", 8, 1, false, "E|", 0},
      {"exactly the whole result", 7, 3, false, "{CODE}RES>|", 1},
      {"exactly the whole result, allowed", 7, 3, true, "RES|", 0},
      {"from the result past the field", 9, 3, false, "{CODE}RES>y|", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Source = Construct<TdxDocumentModel>(96.0f, 96.0f);
    BuildField();
    std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxDocumentModelCopyOptions options(c.From, c.Length);
    std::unique_ptr<TdxDocumentModelCopyCommand> command =
        Source->CreateDocumentModelCopyCommand(Main(), target.get(), &options);
    command->SetAllowCopyWholeFieldResult(c.AllowCopyWholeFieldResult);
    command->Execute();
    EXPECT_EQ(TextOf(target->MainPieceTable()), c.Target);
    EXPECT_EQ(target->MainPieceTable()->Fields()->Count(), c.Fields);
  }
}

TEST_F(CopyFieldsTest, AFieldPastedIntoATargetFieldBecomesItsChild) {
  BuildField();
  std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = target->MainPieceTable();
  main->InsertPlainText(0, u"CABC", false);
  TdxField* outer = main->CreateFieldWithResult(0, 1, 3, false);
  // Into the outer result, between "A" and "B".
  CopyAt(target.get(), 4, 1, 10);
  ASSERT_EQ(main->Fields()->Count(), 2);
  TdxField* inner = main->Fields()->GetItem(0);
  EXPECT_EQ(inner->Parent(), outer);
  EXPECT_EQ(main->Fields()->GetItem(1), outer);
  EXPECT_EQ(TextOf(main), "{C}A{CODE}RES>BC>|");
}

TEST_F(CopyFieldsTest, AHyperlinkCopiedWhereHyperlinksAreForbiddenKeepsItsText) {
  Build("xlinky");
  auto info = std::make_unique<TdxHyperlinkInfo>();
  info->SetNavigateUri(u"http://example.com");
  Main()->CreateHyperlinkField(1, 4, std::move(info), false);
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "allowed" : "forbidden");
    std::unique_ptr<TdxDocumentModel> target = CopyToNewModel(
        0, Main()->DocumentEndLogPosition(), TdxFormattingCopyOptions::UseDestinationStyles,
        [&](TdxDocumentModel* AModel) {
          if (!allowed)
            AModel->DocumentCapabilities()->SetHyperlinks(TdxDocumentCapability::Disabled);
        });
    TdxPieceTable* main = target->MainPieceTable();
    EXPECT_EQ(main->Fields()->Count(), allowed ? 1 : 0);
    if (allowed) {
      EXPECT_TRUE(main->IsHyperlinkField(main->Fields()->GetItem(0)));
    } else {
      EXPECT_EQ(TextOf(main), "xlinky|");
    }
  }
}

TEST_F(CopyFieldsTest, PieceTableFieldOperations) {
  // "x{A{B}b>a>y": the inner field lies in the outer one's result.
  Build("xABbay");
  TdxField* inner = Main()->CreateFieldWithResult(2, 3, 1, false);
  TdxField* outer = Main()->CreateFieldWithResult(1, 2, 6, false);
  ASSERT_EQ(TextOf(Main()), "x{A}{B}b>a>y|");
  ASSERT_EQ(inner->Parent(), outer);
  // The walk ends at the first field reaching past the end.
  EXPECT_EQ(Main()->GetEntireFieldsFromInterval(0, inner->LastRunIndex()),
            std::vector<TdxField*>{inner});
  // A field starting before the range is skipped.
  EXPECT_EQ(Main()->GetEntireFieldsFromInterval(outer->FirstRunIndex() + 1, 100),
            std::vector<TdxField*>{inner});
  EXPECT_EQ(Main()->GetEntireFieldsFromInterval(0, 100).size(), 2u);
  EXPECT_EQ(Main()->GetChildFields(nullptr), std::vector<TdxField*>{outer});
  const std::string before = DumpModel(*Source);
  Main()->DeleteFieldKeepResult(inner);
  EXPECT_EQ(TextOf(Main()), "x{A}ba>y|");
  Source->History()->Undo();
  EXPECT_EQ(DumpModel(*Source), before);
  // Rejecting every field leaves the results, nested ones too.
  Main()->ProcessFieldsRecursive(nullptr, [](const TdxField*) { return false; });
  EXPECT_EQ(TextOf(Main()), "xbay|");
  EXPECT_EQ(Main()->Fields()->Count(), 0);
}

} // namespace
} // namespace zendrel
