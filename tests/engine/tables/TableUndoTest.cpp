// Every change of table, row and cell formatting undoes and redoes exactly:
// random changes, then all undone and all redone, comparing every index of
// every holder with the state recorded at that point of the history.
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "tests/engine/tables/TableTestSupport.h"

namespace zendrel::test {
namespace {

// Holds the index of each holder that one of the random changes sets directly, and a few
// neighbours that no change sets by name. A change added to the list for another part needs its
// index added here, or a wrong undo of that part passes unseen.
std::vector<int32_t> Snapshot(const TTableDocument& D) {
  const TdxTableProperties& t = *D.Table;
  const TdxTableRowProperties& r = *D.Row;
  const TdxTableCellProperties& c = *D.Cell;
  return {t.Index(),
          t.GeneralSettings()->Index(),
          t.TableIndent()->Index(),
          t.CellSpacing()->Index(),
          t.PreferredWidth()->Index(),
          t.FloatingPosition()->Index(),
          t.CellMargins()->Left()->Index(),
          t.Borders()->TopBorder()->Index(),
          t.Borders()->InsideVerticalBorder()->Index(),
          r.Index(),
          r.GeneralSettings()->Index(),
          r.Height()->Index(),
          r.WidthBefore()->Index(),
          r.CellSpacing()->Index(),
          c.Index(),
          c.GeneralSettings()->Index(),
          c.PreferredWidth()->Index(),
          c.CellMargins()->Bottom()->Index(),
          c.Borders()->LeftBorder()->Index(),
          c.Borders()->TopRightDiagonalBorder()->Index()};
}

TEST(TableUndoTest, RandomChangesUndoAndRedoExactly) {
  using TChange = std::function<void(TTableDocument&, int32_t)>;
  // The value passed in runs from 0 to 7 and the remainders fold it further, so settings soon
  // repeat: 1 and 4 both give a row band size of 1. Steps that set what is already there are part
  // of the mix.
  const std::vector<TChange> changes = {
      [](auto& D, int32_t V) { D.Table->SetTableStyleRowBandSize(V % 3); },
      [](auto& D, int32_t V) { D.Table->SetBackgroundColor(static_cast<uint32_t>(V % 2)); },
      [](auto& D, int32_t V) { D.Table->TableIndent()->SetValue(V % 4 * 10); },
      [](auto& D, int32_t V) { D.Table->FloatingPosition()->SetTopFromText(V % 3); },
      [](auto& D, int32_t V) { D.Table->CellMargins()->Left()->SetValue(V % 2); },
      [](auto& D, int32_t V) { D.Table->Borders()->TopBorder()->SetWidth(V % 3); },
      [](auto& D, int32_t V) { D.Table->ResetUse(1 << (V % 22)); },
      [](auto& D, int32_t V) { D.Row->SetGridAfter(V % 3); },
      [](auto& D, int32_t V) { D.Row->SetHeader(V % 2 == 0); },
      [](auto& D, int32_t V) { D.Row->Height()->SetValue(V % 3 * 100); },
      [](auto& D, int32_t V) {
        D.Row->WidthBefore()->SetType(static_cast<TdxWidthUnitType>(V % 4));
      },
      [](auto& D, int32_t V) { D.Cell->SetColumnSpan(1 + V % 3); },
      [](auto& D, int32_t V) { D.Cell->SetShading(static_cast<TdxShadingPattern>(V % 4)); },
      [](auto& D, int32_t V) {
        D.Cell->SetVerticalAlignment(static_cast<TdxVerticalAlignment>(V % 4));
      },
      [](auto& D, int32_t V) { D.Cell->Borders()->TopRightDiagonalBorder()->SetWidth(V % 2); },
      [](auto& D, int32_t V) { D.Cell->CellMargins()->Bottom()->SetValue(V % 2); },
      [](auto& D, int32_t) { D.Table->CopyFrom(*D.Model->DefaultTable); },
      [](auto& D, int32_t) { D.Cell->Merge(*D.Model->DefaultCell); },
      [](auto& D, int32_t) { D.Row->Reset(); },
      [](auto& D, int32_t V) {
        // The batch is closed within the step, so the snapshot after it sees both changes
        // together.
        D.Cell->StartPropertiesBatch();
        D.Cell->SetNoWrap(V % 2 == 0);
        D.Cell->PreferredWidth()->SetValue(V % 3);
        D.Cell->FinishPropertiesBatch();
      },
  };
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    TTableDocument d;
    // The defaults are changed before the starting count is taken, so the undo loop stops short of
    // them. They also give CopyFrom and Merge something to carry over.
    d.Model->DefaultTable->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
    d.Model->DefaultCell->SetFitText(true);
    d.Model->DefaultRow->SetCantSplit(true);
    std::mt19937 random(seed);
    // Keyed by history count. A step that adds no history item overwrites the entry of the same
    // count, so the newest state stands for it.
    std::map<int32_t, std::vector<int32_t>> states;
    const int32_t first = d.Model->HistoryCount();
    states[first] = Snapshot(d);
    for (int step = 0; step < 150; ++step) {
      changes[random() % changes.size()](d, static_cast<int32_t>(random() % 8));
      states[d.Model->HistoryCount()] = Snapshot(d);
    }
    TdxDocumentHistory* history = d.Model->History();
    const std::vector<int32_t> last = Snapshot(d);
    // CurrentIndex is the index of the last applied item, so one more is the count used as key.
    // With a starting count of 3 the loop ends at index 2.
    while (history->CurrentIndex() + 1 > first) {
      history->Undo();
      // A count without a recorded state makes the map insert an empty vector, which no snapshot
      // equals. A step that adds two history items therefore fails here.
      ASSERT_EQ(Snapshot(d), states[history->CurrentIndex() + 1]) << history->CurrentIndex();
    }
    while (history->CanRedo()) {
      history->Redo();
      ASSERT_EQ(Snapshot(d), states[history->CurrentIndex() + 1]) << history->CurrentIndex();
    }
    EXPECT_EQ(Snapshot(d), last);
    // Covers the changes, the undos and the redos together.
    EXPECT_EQ(d.Model->AppliedOutsideUpdate, 0);
  }
}

} // namespace
} // namespace zendrel::test
