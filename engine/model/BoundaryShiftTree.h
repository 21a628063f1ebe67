// Moves of interval boundaries recorded for ranges of them and written into
// each boundary only when it is read: the boundaries are kept in run order,
// and an edit moves every boundary after it by the same amounts, so one
// record per edit replaces a write into each later boundary.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

// Added to a boundary's paragraph index, run index, and log position with
// its run start. The sums wrap like the position arithmetic.
struct TdxBoundaryShift {
  int32_t Paragraph = 0;
  int32_t Run = 0;
  int32_t Log = 0;

  bool IsEmpty() const { return Paragraph == 0 && Run == 0 && Log == 0; }
};

// A tree over the places 0 .. Count() - 1 of the ordered boundaries: each
// place has the shift recorded for it and not yet written, and the tree
// knows the smallest and largest paragraph index (with the recorded shifts)
// below each node, to find the few boundaries an edit treats apart.
class TdxBoundaryShiftTree {
public:
  // One place per paragraph index given, nothing recorded.
  void Reset(const std::vector<int32_t>& AParagraphs);
  void Clear() { Reset({}); }
  int32_t Count() const { return FCount; }
  // Whether anything was recorded since Reset.
  bool HasShifts() const { return FHasShifts; }

  // Records AShift for the places [AFrom, ATo).
  void Add(int32_t AFrom, int32_t ATo, const TdxBoundaryShift& AShift);
  // The shift recorded for a place and not yet written.
  TdxBoundaryShift PendingAt(int32_t APlace) const;
  // The boundary at APlace took its pending shift and has the paragraph
  // index AParagraph now.
  void Written(int32_t APlace, int32_t AParagraph);
  // Every place of [AFrom, ATo) whose paragraph index with its pending
  // shift lies in [ALow, AHigh], in order.
  void CollectParagraphsIn(int32_t AFrom, int32_t ATo, int64_t ALow, int64_t AHigh,
                           std::vector<int32_t>& AOut) const;
  // The pending shift of every place, in order.
  std::vector<TdxBoundaryShift> AllPending() const;

private:
  struct TNode {
    // Recorded for every place below the node.
    TdxBoundaryShift Shift;
    // Over the places below, including this node's own shift.
    int64_t MinParagraph;
    int64_t MaxParagraph;
  };

  void AddToNode(int32_t ANode, const TdxBoundaryShift& AShift);
  void Recompute(int32_t ANode);
  void RecomputeUpFrom(int32_t ANode);
  void Collect(int32_t ANode, int32_t ANodeFrom, int32_t ANodeTo, int32_t AFrom, int32_t ATo,
               int64_t AAbove, int64_t ALow, int64_t AHigh, std::vector<int32_t>& AOut) const;

  int32_t FCount = 0;
  // A power of two; the places are the nodes FLeaves .. FLeaves + FCount - 1.
  int32_t FLeaves = 1;
  // The paragraph index of each place when its shift was last written.
  std::vector<int32_t> FParagraphs;
  std::vector<TNode> FNodes;
  bool FHasShifts = false;
};

} // namespace zendrel
