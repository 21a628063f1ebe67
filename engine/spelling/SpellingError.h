// The kind of a spelling error: the spell checker's intervals record it and
// the layout's rows draw it.
#pragma once

#include <cstdint>

namespace zendrel {

enum class TdxSpellingError : uint8_t { seUnknown, seMisspelling, seRepeating, seSyntax };

} // namespace zendrel
