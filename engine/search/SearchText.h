// What the searches share about the text they read: the characters that
// stand for objects, case folding one code unit at a time, word characters
// and the text of a run as a search reads it.
#pragma once

#include <cstdint>

#include "platform/Types.h"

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

} // namespace zendrel
