// Seeded random calls through the document API against a plain-string
// oracle: raw positions and ranges, wrong ones among them. Each call edits
// as the oracle does or raises the range error and changes nothing; undoing
// everything gives the first text back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/api/Positions.h"
#include "engine/model/DocumentHistory.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

class RandomRun {
public:
  explicit RandomRun(uint32_t ASeed) : FRandom(ASeed) {}

  void Run(int32_t ASteps) {
    TApiDocument server("{\\rtf1 start text\\par}");
    TApiDocument other("{\\rtf1 other\\par}");
    IdxRichEditDocument* doc = server.Document();
    server.Model()->History()->Clear();
    String oracle = u"start text";
    const String first = oracle;
    for (int32_t step = 0; step < ASteps; ++step) {
      const int32_t length = static_cast<int32_t>(oracle.size());
      const int32_t a = Pick(-2, length + 3);
      const int32_t b = Pick(-2, length + 3);
      const String text = Word();
      const int32_t kind = Pick(0, 5);
      SCOPED_TRACE("seed step " + std::to_string(step) + " kind " + std::to_string(kind) + " a " +
                   std::to_string(a) + " b " + std::to_string(b));
      try {
        switch (kind) {
        case 0: // insert at a raw position
          doc->InsertSingleLineText(doc->CreatePosition(a), text);
          oracle.insert(static_cast<size_t>(std::min(a, length)), text);
          break;
        case 1: { // delete a raw range
          doc->Delete(doc->CreateRange(a, b));
          const int32_t end = std::min(a + b, length);
          if (end > a)
            oracle.erase(static_cast<size_t>(a), static_cast<size_t>(end - a));
          break;
        }
        case 2: { // replace a raw range
          doc->Replace(doc->CreateRange(a, b), text);
          const int32_t end = std::min(a + b, length);
          oracle.replace(static_cast<size_t>(a), static_cast<size_t>(std::max(end - a, 0)), text);
          break;
        }
        case 3: // a position of another document
          doc->InsertText(other.Document()->CreatePosition(std::max(0, std::min(a, 5))), text);
          ADD_FAILURE() << "a foreign position was accepted";
          break;
        case 4: { // format a range: the text stays
          auto characters = doc->BeginUpdateCharacters(doc->CreateRange(a, b));
          characters->SetFontBold(true);
          // Formatting an empty span raises for its length when applied.
          if (b == 0)
            EXPECT_THROW(doc->EndUpdateCharacters(characters), EdxRichEditException);
          else
            doc->EndUpdateCharacters(characters);
          break;
        }
        default: // append
          doc->AppendText(text);
          oracle += text;
          break;
        }
      } catch (const EdxDocumentRangeException&) {
        // Raised before anything changed.
      } catch (const Exception& e) {
        ADD_FAILURE() << ToUtf8(String(e.Message()));
        return;
      }
      ASSERT_EQ(ToUtf8(server.Api()->Text()), ToUtf8(oracle));
    }
    while (server.Model()->History()->CanUndo())
      server.Model()->History()->Undo();
    EXPECT_EQ(ToUtf8(server.Api()->Text()), ToUtf8(first));
  }

private:
  int32_t Pick(int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, ATo)(FRandom);
  }
  String Word() {
    String result;
    for (int32_t i = Pick(0, 4); i > 0; --i)
      result += static_cast<char16_t>(u'a' + Pick(0, 25));
    return result;
  }

  std::mt19937 FRandom;
};

TEST(DocumentRandomTest, EveryCallEditsAsTheOracleOrRaisesTheRangeError) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomRun(seed).Run(150);
  }
}

} // namespace
} // namespace zendrel::test
