// The general switch (\*): one keyword turns a result into letters, roman
// numerals, words or special digit forms, or changes its letter case; the
// document-case keywords change a result piece table in place.
#pragma once

#include <unordered_map>

#include "engine/fields/FieldFormatter.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class TValue;
class TdxSimplePieceTable;

// The keyword tables; keys are compared exactly ("ROMAN" and "roman" are
// different keys).
using TdxNumberKeywordHandler = String (*)(double AValue, const TdxCultureInfo& ACulture);
using TdxStringKeywordHandler = String (*)(const String& AValue, const TdxCultureInfo& ACulture);
using TdxDocumentKeywordHandler = void (*)(TdxSimplePieceTable* APieceTable);

class TdxGeneralNumberFormatter {
public:
  explicit TdxGeneralNumberFormatter(const TdxCultureInfo& ACulture) : FCulture(ACulture) {}
  static const std::unordered_map<String, TdxNumberKeywordHandler>& GetKeywordTable();
  static bool ContainsKeyword(const String& AKeyword);
  // A value that is not finite raises the representation error.
  String Format(double AValue, const String& AKeyword) const;

private:
  const TdxCultureInfo& FCulture;
};

class TdxGeneralStringFormatter {
public:
  explicit TdxGeneralStringFormatter(const TdxCultureInfo& ACulture) : FCulture(ACulture) {}
  static const std::unordered_map<String, TdxStringKeywordHandler>& GetKeywordTable();
  static bool ContainsKeyword(const String& AKeyword);
  String Format(const String& AValue, const String& AKeyword) const;

private:
  const TdxCultureInfo& FCulture;
};

class TdxGeneralDocumentModelStringFormatter {
public:
  static const std::unordered_map<String, TdxDocumentKeywordHandler>& GetKeywordTable();
  static bool ContainsKeyword(const String& AKeyword);
  // Changes the characters of the piece table in place; runs and their
  // formatting stay.
  void Format(TdxSimplePieceTable* APieceTable, const String& AKeyword) const;
};

class TdxGeneralFieldFormatter : public TdxFieldFormatter {
public:
  // AValue is the result as it is (text or number), AFormattedValue its
  // current text.
  virtual String Format(const TValue& AValue, const String& AFormattedValue,
                        const String& AKeyword);
  bool IsGeneralDocumentModelStringFormatter(const String& AKeyword) const;
  // Applies a document-case keyword to the piece table; other keywords do
  // nothing.
  void FormatPieceTable(TdxSimplePieceTable* APieceTable, const String& AKeyword);

protected:
  virtual String FormatNumber(const TValue& AValue, const String& AFormattedValue,
                              const String& AKeyword);
  virtual String FormatString(const String& AFormattedValue, const String& AKeyword);
  virtual bool TryCalculateFormula(const String& AText, double& AValue);
};

// Walks a piece table in groups: a run of word characters, a run of white
// space, or one other character.
class TdxCharactersGroupIterator {
public:
  explicit TdxCharactersGroupIterator(TdxSimplePieceTable* APieceTable);
  TdxDocumentModelPosition MoveNext(const TdxDocumentModelPosition& APos);

private:
  Char CharAt(const TdxDocumentModelPosition& APos);

  TdxSimplePieceTable* FPieceTable;
  int32_t FCachedRunIndex = -1;
  String FCachedRangeText;
};

} // namespace zendrel
