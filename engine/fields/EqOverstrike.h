// The text an EQ field's overstrike stands on. A phonetic guide is written
// as EQ \o\ad(guide,base), a character in an enclosure as \o\ac(ring,text):
// the last argument is the text a reader must not lose where it cannot
// draw the rest.
#pragma once

#include <optional>

#include "platform/core/Types.h"

namespace zendrel {

// The last argument of the first \o list of an EQ code (its first word EQ
// in any case): arguments split at "," or ";" outside inner parentheses,
// "\," "\;" "\(" "\)" "\\" standing for the character. None for another
// code, a code without \o, or a list that never closes.
std::optional<String> EqOverstrikeBase(StringView ACode);

} // namespace zendrel
