// A canonical text dump of a full model: its sections, then each piece table
// (main text first, then the others in GetPieceTables order) with its
// paragraphs and runs, fields, bookmarks (with names), range permissions
// (with user and group) and tables, then
// the active piece table and the selection. Piece tables no text refers to
// any more (a deleted text box's content, kept for redo) are listed unless
// AWithUnreferenced is false. Two models are "equal snapshots"
// when their dumps are equal; later subsystems add their lines here. With
// formatting, each paragraph line ends with its merged paragraph values and
// each run with its merged character values (readers check what they read).
//
//   DumpDocumentModel(*edited) == DumpDocumentModel(*fresh)
#pragma once

#include <string>

namespace zendrel {

class TdxDocumentModel;

std::string DumpDocumentModel(TdxDocumentModel& AModel, bool AWithFormatting = false,
                              bool AWithUnreferenced = true);

} // namespace zendrel
