// What the searches share about the text they read: the characters that
// stand for objects, case folding one code unit at a time, word characters,
// the text of a run as a search reads it and where a search starts.
#pragma once

#include <cstdint>

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxPieceTable;
class TdxTextRunBase;

// The characters a piece table stores for inline objects and pictures and
// for floating-object anchors.
constexpr Char SearchObjectMark = 0xFFFC;
constexpr Char SearchAnchorMark = 0x0008;
constexpr Char SearchParagraphMark = 0x000D;

// The lower-case form of a code unit (a surrogate stays as it is).
Char SearchFoldCase(Char ACh);
// Letters (Lu, Ll, Lt, Lm, Lo) and decimal digits (Nd); not the underscore.
bool IsSearchWordCharacter(Char ACh);
// Appends ACount characters of ARun from AOffset: "\r" for a paragraph
// mark, the stored characters for any other run.
void AppendSearchRunText(String& ATarget, const TdxPieceTable& APieceTable,
                         const TdxTextRunBase* ARun, int32_t AOffset, int32_t ACount);
// Whether the run shows, as the piece table's filter says. The answers are
// kept for the piece table last asked about until any model changes (see
// ModelChangeSerial.h): the steps of a find sequence read the same runs
// again, and the filter's answer (formatting, fields, cells) was a good
// part of each step.
bool IsSearchRunVisible(const TdxPieceTable& APieceTable, int32_t ARunIndex);
// Lets go of the answers kept (and of their memory).
void ForgetSearchRunVisibility();
// The model position of ALogPosition: AKnown when it is that position, in
// APieceTable and inside a run of it (a step of a find sequence knows where
// it resumes), else looked up in the paragraphs.
TdxDocumentModelPosition SearchPositionOf(TdxPieceTable* APieceTable, int32_t ALogPosition,
                                          const TdxDocumentModelPosition* AKnown);

} // namespace zendrel
