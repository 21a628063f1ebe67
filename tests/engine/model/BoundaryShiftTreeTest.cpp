/*
 * Runs the same seeded range additions, writes and searches on the tree and on two plain arrays,
 * then compares them. The pending shifts are read back both as one list and place by place, so the
 * two ways of reading must also agree with each other.
 */
#include "engine/model/BoundaryShiftTree.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zendrel {
namespace {

// Random shifts of ranges, writes and searches against plain arrays of the
// pending shifts and paragraph indexes, for sizes around the powers of two
// the tree is built on.
TEST(BoundaryShiftTreeTest, AgreesWithPlainArrays) {
  // The fixed seed repeats the same steps on each run with one standard library; another library
  // may map the numbers to ranges differently.
  std::mt19937 random(3);
  auto pick = [&](int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, ATo)(random);
  };
  for (int32_t count : {0, 1, 2, 3, 7, 8, 9, 33}) {
    SCOPED_TRACE(count);
    std::vector<int32_t> paragraphs(static_cast<size_t>(count));
    for (int32_t& paragraph : paragraphs)
      paragraph = pick(0, 6);
    TdxBoundaryShiftTree tree;
    tree.Reset(paragraphs);
    EXPECT_EQ(tree.Count(), count);
    EXPECT_FALSE(tree.HasShifts());
    std::vector<TdxBoundaryShift> pending(static_cast<size_t>(count));
    for (int step = 0; step < 300; ++step) {
      // The range is half-open and may be empty or reach past both ends, from -1 up to count + 1,
      // so the tree has to clip it as the loops below do.
      const int32_t from = pick(-1, count);
      const int32_t to = pick(from, count + 1);
      switch (pick(0, 2)) {
      case 0: {
        const TdxBoundaryShift shift{pick(-2, 2), pick(-2, 2), pick(-9, 9)};
        tree.Add(from, to, shift);
        for (int32_t i = std::max(from, 0); i < std::min(to, count); ++i) {
          pending[size_t(i)].Paragraph += shift.Paragraph;
          pending[size_t(i)].Run += shift.Run;
          pending[size_t(i)].Log += shift.Log;
        }
        break;
      }
      case 1: {
        // Without places there is nothing to write, and pick(0, -1) would break the distribution's
        // rule that the lower bound is not above the upper.
        if (count == 0)
          continue;
        // The place takes its shift and gets a paragraph of its own.
        const int32_t place = pick(0, count - 1);
        const int32_t paragraph = pick(0, 6);
        tree.Written(place, paragraph);
        paragraphs[size_t(place)] = paragraph;
        // The write uses up the pending shift, so later additions count from zero here.
        pending[size_t(place)] = {};
        break;
      }
      default: {
        // The bounds are drawn apart, so low may be above high; the search must then find nothing.
        const int64_t low = pick(-3, 9);
        const int64_t high = pick(-3, 9);
        std::vector<int32_t> found;
        tree.CollectParagraphsIn(from, to, low, high, found);
        std::vector<int32_t> expected;
        for (int32_t i = std::max(from, 0); i < std::min(to, count); ++i) {
          // A search goes by the shifted index: a stored 4 with a pending -2 counts as 2 and is
          // found between 1 and 3.
          const int64_t paragraph = paragraphs[size_t(i)] + pending[size_t(i)].Paragraph;
          if (paragraph >= low && paragraph <= high)
            expected.push_back(i);
        }
        ASSERT_EQ(found, expected) << "step " << step;
      }
      }
      const std::vector<TdxBoundaryShift> all = tree.AllPending();
      ASSERT_EQ(all.size(), size_t(count));
      for (int32_t i = 0; i < count; ++i) {
        const TdxBoundaryShift at = tree.PendingAt(i);
        ASSERT_EQ(at.Paragraph, pending[size_t(i)].Paragraph) << i << " at step " << step;
        ASSERT_EQ(at.Run, pending[size_t(i)].Run) << i << " at step " << step;
        ASSERT_EQ(at.Log, pending[size_t(i)].Log) << i << " at step " << step;
        ASSERT_EQ(all[size_t(i)].Log, at.Log);
        ASSERT_EQ(all[size_t(i)].Run, at.Run);
        ASSERT_EQ(all[size_t(i)].Paragraph, at.Paragraph);
      }
    }
  }
}

} // namespace
} // namespace zendrel
