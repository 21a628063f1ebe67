/*
 * Keeps range shifts in a segment tree stored as an array, where node n has the children 2n and 2n
 * + 1 and the root is 1. An added shift stays on the few nodes that cover its range and is not
 * pushed down, so what a place has pending is the sum from its leaf up to the root. A node's
 * paragraph range includes its own shift but not those above it, which the search adds on its way
 * down. A shift written into its boundary must be reported through Written, or it stays pending.
 */
#include "engine/model/BoundaryShiftTree.h"

#include <algorithm>
#include <limits>

#include "platform/core/Types.h"

namespace zendrel {

namespace {

// Far enough from the limits that the shifts added to them cannot wrap.
constexpr int64_t NoMinimum = std::numeric_limits<int64_t>::max() / 4;
// With the minimum high and the maximum low, a leaf past the last place never widens its parent's
// range.
constexpr int64_t NoMaximum = std::numeric_limits<int64_t>::min() / 4;

TdxBoundaryShift Sum(const TdxBoundaryShift& ALeft, const TdxBoundaryShift& ARight) {
  return {WrapAdd(ALeft.Paragraph, ARight.Paragraph), WrapAdd(ALeft.Run, ARight.Run),
          WrapAdd(ALeft.Log, ARight.Log)};
}

TdxBoundaryShift Difference(const TdxBoundaryShift& ALeft, const TdxBoundaryShift& ARight) {
  return {WrapSub(ALeft.Paragraph, ARight.Paragraph), WrapSub(ALeft.Run, ARight.Run),
          WrapSub(ALeft.Log, ARight.Log)};
}

} // namespace

void TdxBoundaryShiftTree::Reset(const std::vector<int32_t>& AParagraphs) {
  FCount = static_cast<int32_t>(AParagraphs.size());
  FLeaves = 1;
  while (FLeaves < FCount)
    FLeaves *= 2;
  FParagraphs = AParagraphs;
  FNodes.assign(size_t(2) * size_t(FLeaves), TNode{{}, NoMinimum, NoMaximum});
  for (int32_t i = 0; i < FCount; ++i)
    FNodes[size_t(FLeaves + i)].MinParagraph = FNodes[size_t(FLeaves + i)].MaxParagraph =
        AParagraphs[size_t(i)];
  // Downwards, so that both children are ready before their parent.
  for (int32_t node = FLeaves - 1; node >= 1; --node)
    Recompute(node);
  FHasShifts = false;
}

void TdxBoundaryShiftTree::AddToNode(int32_t ANode, const TdxBoundaryShift& AShift) {
  TNode& node = FNodes[size_t(ANode)];
  node.Shift = Sum(node.Shift, AShift);
  node.MinParagraph += AShift.Paragraph;
  node.MaxParagraph += AShift.Paragraph;
}

void TdxBoundaryShiftTree::Recompute(int32_t ANode) {
  TNode& node = FNodes[size_t(ANode)];
  if (ANode >= FLeaves) {
    const int32_t place = ANode - FLeaves;
    if (place < FCount)
      node.MinParagraph = node.MaxParagraph =
          int64_t{FParagraphs[size_t(place)]} + node.Shift.Paragraph;
    return;
  }
  const TNode& left = FNodes[size_t(2 * ANode)];
  const TNode& right = FNodes[size_t(2 * ANode + 1)];
  node.MinParagraph = std::min(left.MinParagraph, right.MinParagraph) + node.Shift.Paragraph;
  node.MaxParagraph = std::max(left.MaxParagraph, right.MaxParagraph) + node.Shift.Paragraph;
}

void TdxBoundaryShiftTree::RecomputeUpFrom(int32_t ANode) {
  for (int32_t node = ANode; node >= 1; node /= 2)
    Recompute(node);
}

void TdxBoundaryShiftTree::Add(int32_t AFrom, int32_t ATo, const TdxBoundaryShift& AShift) {
  AFrom = std::max(AFrom, 0);
  ATo = std::min(ATo, FCount);
  if (AFrom >= ATo || AShift.IsEmpty())
    return;
  FHasShifts = true;
  int32_t left = AFrom + FLeaves;
  int32_t right = ATo + FLeaves;
  const int32_t firstLeaf = left;
  const int32_t lastLeaf = right - 1;
  // Covers [left, right) with whole subtrees: a left that is a right child, or a right bound just
  // past a left child, is handled alone before going up a level. With four leaves, Add(1, 4)
  // starts from 5 and 8 and shifts only the nodes 5 and 3.
  while (left < right) {
    if (left & 1)
      AddToNode(left++, AShift);
    if (right & 1)
      AddToNode(--right, AShift);
    left /= 2;
    right /= 2;
  }
  // The ancestors of the two end leaves include every parent of a shifted node; recomputing a
  // shifted node itself gives the same range again.
  RecomputeUpFrom(firstLeaf / 2);
  RecomputeUpFrom(lastLeaf / 2);
}

TdxBoundaryShift TdxBoundaryShiftTree::PendingAt(int32_t APlace) const {
  TdxBoundaryShift result;
  for (int32_t node = APlace + FLeaves; node >= 1; node /= 2)
    result = Sum(result, FNodes[size_t(node)].Shift);
  return result;
}

void TdxBoundaryShiftTree::Written(int32_t APlace, int32_t AParagraph) {
  const int32_t leaf = APlace + FLeaves;
  TNode& node = FNodes[size_t(leaf)];
  // The nodes above serve other places too, so the leaf cancels them: with 2 on the leaf and 3
  // above, 5 are pending and the leaf becomes -3.
  node.Shift = Difference(node.Shift, PendingAt(APlace));
  FParagraphs[size_t(APlace)] = AParagraph;
  RecomputeUpFrom(leaf);
}

void TdxBoundaryShiftTree::Collect(int32_t ANode, int32_t ANodeFrom, int32_t ANodeTo, int32_t AFrom,
                                   int32_t ATo, int64_t AAbove, int64_t ALow, int64_t AHigh,
                                   std::vector<int32_t>& AOut) const {
  if (ANodeTo <= AFrom || ATo <= ANodeFrom || ANodeFrom >= FCount)
    return;
  const TNode& node = FNodes[size_t(ANode)];
  if (node.MinParagraph + AAbove > AHigh || node.MaxParagraph + AAbove < ALow)
    return;
  // A leaf's minimum and maximum are equal, so passing the test above means that its paragraph
  // lies in the range.
  if (ANode >= FLeaves) {
    AOut.push_back(ANodeFrom);
    return;
  }
  const int32_t middle = ANodeFrom + (ANodeTo - ANodeFrom) / 2;
  const int64_t above = AAbove + node.Shift.Paragraph;
  Collect(2 * ANode, ANodeFrom, middle, AFrom, ATo, above, ALow, AHigh, AOut);
  Collect(2 * ANode + 1, middle, ANodeTo, AFrom, ATo, above, ALow, AHigh, AOut);
}

void TdxBoundaryShiftTree::CollectParagraphsIn(int32_t AFrom, int32_t ATo, int64_t ALow,
                                               int64_t AHigh, std::vector<int32_t>& AOut) const {
  if (AFrom < ATo && FCount > 0)
    Collect(1, 0, FLeaves, AFrom, ATo, 0, ALow, AHigh, AOut);
}

std::vector<TdxBoundaryShift> TdxBoundaryShiftTree::AllPending() const {
  std::vector<TdxBoundaryShift> result(static_cast<size_t>(FCount));
  if (FCount == 0)
    return result;
  // The sum over each node's ancestors, level by level from the root.
  std::vector<TdxBoundaryShift> above(FNodes.size());
  above[1] = FNodes[1].Shift;
  // A parent's number is lower than its children's, so its sum is ready; one pass replaces a climb
  // per place.
  for (int32_t node = 2; node < FLeaves + FCount; ++node)
    above[size_t(node)] = Sum(above[size_t(node / 2)], FNodes[size_t(node)].Shift);
  for (int32_t i = 0; i < FCount; ++i)
    result[size_t(i)] = above[size_t(FLeaves + i)];
  return result;
}

} // namespace zendrel
