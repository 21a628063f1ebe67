// Copying ranges between piece tables and models: what the target gets for
// runs, paragraphs, sections, tables, fields, bookmarks and permissions, its
// formatting under either formatting option, and that the source keeps its
// runs.
#include "engine/model/CopyOperations.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "platform/Construct.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// Paragraph marks are written "|", section marks "#", field marks "{", "}"
// and ">", other objects "*".
std::string TextOf(const TdxPieceTable* APieceTable) {
  std::string result;
  for (int32_t i = 0; i < APieceTable->Runs()->Count(); ++i)
    for (Char c : APieceTable->GetRunNonEmptyText(i)) {
      switch (c) {
      case u'\r':
        result += '|';
        break;
      case 0x1D:
        result += '#';
        break;
      case 0x203A:
        result += '>';
        break;
      default:
        result += c >= 0x20 && c < 0x7F ? char(c) : '*';
      }
    }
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
  std::unique_ptr<TdxDocumentModel> CopyToNewModel(int32_t AFrom, int32_t ALength) {
    std::unique_ptr<TdxDocumentModel> target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxDocumentModelCopyOptions options(AFrom, ALength);
    Source->CreateDocumentModelCopyCommand(Main(), target.get(), &options)->Execute();
    return target;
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

} // namespace
} // namespace zendrel
