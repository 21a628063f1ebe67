// Fuzz target for reading field codes and formatting field results: field
// codes with nested fields and stray marks, formulas, \# and \@ pictures and
// \* keywords (updating the fields of a document is the fieldupdate target's,
// much slower). Bad input may raise the engine's errors; it must never crash,
// hang or leak.
//
// Input: byte 0 picks the mode (0 codes, 1 formulas, 2 and 3 pictures, 4 and
// 5 keywords), byte 1 the culture (even: en-US, odd: a
// culture with "," as decimal separator), bytes 2..9 a double for the picture
// modes; the rest is the text, one byte a character.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/fields/DateTimeFieldFormatter.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldScanner.h"
#include "engine/fields/GeneralFieldFormatter.h"
#include "engine/fields/InfixNotationParser.h"
#include "engine/fields/NumericFieldFormatter.h"
#include "engine/model/MailMergeProperties.h"
#include "platform/core/Variant.h"
#include "platform/text/Culture.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::fuzz {
namespace {

// Brackets of the input become nested fields, "<" and ">" stray code start
// and end marks of a damaged document; every field is then scanned to its
// end. A scan that hands out more tokens than the code has characters hangs.
void ScanFieldCodes(const String& AText) {
  auto model = Construct<test::SimpleTestModel>();
  test::SimpleTestPieceTable* table = model->MainTable();
  String text;
  std::vector<std::pair<int32_t, int32_t>> spans;
  std::vector<int32_t> open;
  std::vector<std::pair<int32_t, Char>> strays;
  for (Char c : AText) {
    const auto at = static_cast<int32_t>(text.size());
    if (c == u'{') {
      open.push_back(at);
    } else if (c == u'}' && !open.empty()) {
      spans.emplace_back(open.back(), at);
      open.pop_back();
    } else if (c == u'<' || c == u'>') {
      strays.emplace_back(at, c);
    } else if (c != u'\r' && c != u'}') {
      text += c == 0 ? u' ' : c; // the paragraph takes a terminated text
    }
  }
  table->AddParagraph({text.c_str()});
  // Outer fields first; a field's marks sit before the character they precede.
  std::sort(spans.begin(), spans.end(), [](const auto& A, const auto& B) {
    return A.first != B.first ? A.first < B.first : A.second > B.second;
  });
  std::vector<std::pair<int32_t, int32_t>> marks; // (character index, mark count)
  const auto marksIn = [&](int32_t AFrom, int32_t ATo, bool AIncludeFrom) {
    int32_t count = 0;
    for (const auto& [index, n] : marks)
      if ((AIncludeFrom ? index >= AFrom : index > AFrom) && index < ATo)
        count += n;
    return count;
  };
  for (const auto& [start, end] : spans) {
    const int32_t logStart = 1 + start + marksIn(0, start + 1, true);
    const int32_t length = end - start + marksIn(start, end, false);
    table->CreateField(logStart, length, false);
    marks.emplace_back(start, 1);
    marks.emplace_back(end, 2);
  }
  for (const auto& [index, c] : strays) {
    const int32_t log = 1 + index + marksIn(0, index + 1, true);
    if (c == u'<')
      table->InsertFieldCodeStartRunCore(1, log, false);
    else
      table->InsertFieldCodeEndRunCore(1, log, false);
  }
  const int32_t limit = table->DocumentEndLogPosition() + 2;
  for (int32_t i = 0; i < table->Fields()->Count(); ++i) {
    TdxDocumentFieldIterator iterator(table, table->Fields()->GetItem(i));
    TdxFieldScanner scanner(&iterator, table);
    int32_t tokens = 0;
    while (scanner.Scan()->Kind() != TdxTokenKind::Eof)
      if (++tokens > limit)
        std::abort();
  }
}

void Run(const uint8_t* AData, size_t ASize) {
  if (ASize < 10)
    return;
  const uint8_t mode = AData[0] % 6;
  static const TdxCultureInfoPtr Cultures[] = {TdxCultureInfo::Create("en_US"),
                                               TdxCultureInfo::Create("de_DE")};
  SetCurrentCulture(Cultures[AData[1] % 2]);
  double value = 0;
  std::memcpy(&value, AData + 2, sizeof value);
  String text;
  for (size_t i = 10; i < ASize; ++i)
    text += Char(AData[i]);
  try {
    switch (mode) {
    case 0:
      ScanFieldCodes(text);
      break;
    case 1:
      TdxMathematicalCalculator().Calculate(text, *CurrentCulture());
      break;
    case 2:
      TdxNumericFieldFormatter().Format(value, text, true);
      break;
    case 3:
      TdxDateTimeFieldFormatter().Format(value, text, true);
      break;
    default: {
      // The keyword up to the first blank, the result text after it.
      const size_t blank = text.find(u' ');
      const String keyword = text.substr(0, blank);
      const String result = blank == String::npos ? String() : text.substr(blank + 1);
      TdxGeneralFieldFormatter().Format(TValue(result), result, keyword);
      break;
    }
    }
  } catch (const Exception&) {
    // Bad codes, formulas and pictures raise the engine's errors.
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Run(AData, ASize);
  return 0;
}
