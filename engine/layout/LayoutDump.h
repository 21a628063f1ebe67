// A readable text dump of a box tree, for golden tests of layout: one line
// per box, indented by level, with its kind, bounds, positions and text.
//
//   Page 1 [0,0,800,1000]
//     PageArea [..]
//       Column [..]
//         Row [10,20,400,40] baseline 16
//           Text [10,20,40,40] 1:0..1:4 "Hello"
//           Spaces [40,20,45,40] 1:5..1:5
//
// Boxes are named after their class without the prefix and the "Box" suffix.
// The dump walks the tree with the layout exporter, as painters do.
#pragma once

#include <string>

namespace zendrel {

class TdxBox;
class TdxDocumentLayout;
class TdxSimplePieceTable;

// The dump of a box and everything under it; APieceTable gives the text of
// text boxes (none leaves it out).
std::string DumpLayout(TdxBox* ABox, TdxSimplePieceTable* APieceTable);
std::string DumpLayout(TdxDocumentLayout& ALayout, TdxSimplePieceTable* APieceTable);

} // namespace zendrel
