#include "platform/FontSubstitution.h"

#include "platform/StringUtils.h"

namespace zendrel {

namespace {

struct TSubstitution {
  const char16_t* Name;
  const char16_t* Family;
};

// Metric-compatible families first, so rows break where the document's
// author saw them break.
constexpr TSubstitution Substitutions[] = {
    {u"Calibri", u"Carlito"},           {u"Arial", u"Liberation Sans"},
    {u"Helvetica", u"Liberation Sans"}, {u"Times New Roman", u"Liberation Serif"},
    {u"Times", u"Liberation Serif"},    {u"Courier New", u"Liberation Mono"},
    {u"Courier", u"Liberation Mono"},   {u"Sans Serif", u"DejaVu Sans"},
    {u"Serif", u"DejaVu Serif"},        {u"Monospace", u"DejaVu Sans Mono"},
};

} // namespace

String SubstituteFamilyName(const String& AFontName) {
  const String key = UpperCase(AFontName);
  for (const TSubstitution& entry : Substitutions)
    if (UpperCase(entry.Name) == key)
      return entry.Family;
  return AFontName;
}

const std::vector<String>& FallbackFamilies() {
  static const std::vector<String> families = {
      u"Carlito",      u"Liberation Sans", u"DejaVu Sans",      u"Liberation Serif",
      u"DejaVu Serif", u"Liberation Mono", u"DejaVu Sans Mono",
  };
  return families;
}

} // namespace zendrel
