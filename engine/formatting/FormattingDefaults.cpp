/*
 * Holds the default font name, the default font size and the table-joining switch in one record
 * that the static accessors read and write directly.
 */
#include "engine/formatting/FormattingDefaults.h"

namespace zendrel {

namespace {

struct TdxCompatibilitySettings {
  String Name = u"Calibri";
  float Size = 11.0f;
  bool JoinTablesOnInsert = true;
};

// A function-local static is built on the first call, so the defaults are in place even for a
// caller that runs during static initialisation.
TdxCompatibilitySettings& Settings() {
  static TdxCompatibilitySettings settings;
  return settings;
}

} // namespace

String TdxRichEditControlCompatibility::DefaultFontName() {
  return Settings().Name;
}

void TdxRichEditControlCompatibility::SetDefaultFontName(const String& AValue) {
  Settings().Name = AValue;
}

float TdxRichEditControlCompatibility::DefaultFontSize() {
  return Settings().Size;
}

void TdxRichEditControlCompatibility::SetDefaultFontSize(float AValue) {
  Settings().Size = AValue;
}

int32_t TdxRichEditControlCompatibility::DefaultDoubleFontSize() {
  // The cast drops the fraction after doubling: 10.75 points gives 21.5 and so 21.
  return static_cast<int32_t>(Settings().Size * 2);
}

bool TdxRichEditControlCompatibility::JoinTablesOnInsert() {
  return Settings().JoinTablesOnInsert;
}

void TdxRichEditControlCompatibility::SetJoinTablesOnInsert(bool AValue) {
  Settings().JoinTablesOnInsert = AValue;
}

} // namespace zendrel
