// A full model whose main text is written with fields in a short notation:
// "{" opens a field's code, "|" starts its result, "}" closes it, so
// "a{PAGE|1}b" is the text "a", a PAGE field showing "1", and "b".
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/core/Construct.h"
#include "platform/core/DateTime.h"

namespace zendrel::test {

// 2026-03-05 14:07.
inline TDateTime FixedNow() {
  return 46086.588194444444;
}

// Writes AText at APosition of APieceTable; answers the position after it.
inline int32_t WriteFields(TdxPieceTable* APieceTable, int32_t APosition, const String& AText) {
  struct Open {
    int32_t CodeStart;
    int32_t ResultStart = -1;
  };
  std::vector<Open> open;
  String chunk;
  auto flush = [&] {
    if (chunk.empty())
      return;
    APieceTable->InsertText(APosition, chunk, false);
    APosition += static_cast<int32_t>(chunk.size());
    chunk.clear();
  };
  for (Char c : AText) {
    if (c == u'{') {
      flush();
      open.push_back({APosition});
    } else if (c == u'|' && !open.empty() && open.back().ResultStart < 0) {
      flush();
      open.back().ResultStart = APosition;
    } else if (c == u'}' && !open.empty()) {
      flush();
      Open field = open.back();
      open.pop_back();
      if (field.ResultStart < 0)
        field.ResultStart = APosition;
      APieceTable->CreateFieldWithResult(field.CodeStart, field.ResultStart,
                                         APosition - field.ResultStart, false);
      APosition += 3;
    } else {
      chunk += c;
    }
  }
  flush();
  return APosition;
}

// What a reader sees: field results without codes, paragraph marks as "|".
inline std::string Shown(const TdxPieceTable* APieceTable) {
  enum Mark { Text, CodeStart, CodeEnd, ResultEnd };
  std::vector<Mark> marks(static_cast<size_t>(APieceTable->Runs()->Count()), Text);
  for (int32_t i = 0; i < APieceTable->Fields()->Count(); ++i) {
    const TdxField* field = APieceTable->Fields()->GetItem(i);
    marks[static_cast<size_t>(field->Code().Start())] = CodeStart;
    marks[static_cast<size_t>(field->Code().End())] = CodeEnd;
    marks[static_cast<size_t>(field->Result().End())] = ResultEnd;
  }
  std::string result;
  // Per open field: whether its code is being read.
  std::vector<bool> inCode;
  for (int32_t i = 0; i < APieceTable->Runs()->Count(); ++i) {
    switch (marks[static_cast<size_t>(i)]) {
    case CodeStart:
      inCode.push_back(true);
      continue;
    case CodeEnd:
      inCode.back() = false;
      continue;
    case ResultEnd:
      inCode.pop_back();
      continue;
    case Text:
      break;
    }
    if (std::find(inCode.begin(), inCode.end(), true) != inCode.end())
      continue;
    for (Char c : APieceTable->GetRunNonEmptyText(i)) {
      if (c == u'\r')
        result += '|';
      else if (c < 0x80)
        result += char(c);
      else
        result += "U+" + std::to_string(int(c));
    }
  }
  return result;
}

struct FieldModel {
  FieldModel() { SetNowFunction(&FixedNow); }
  ~FieldModel() { SetNowFunction(nullptr); }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxField* Field(int32_t AIndex) const { return Main()->Fields()->GetItem(AIndex); }
  int32_t FieldCount() const { return Main()->Fields()->Count(); }
  void Write(const String& AText) { WriteFields(Main(), Main()->DocumentEndLogPosition(), AText); }
  void Update() { Main()->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal); }
  // The document after writing AText and updating every field.
  std::string Updated(const String& AText) {
    Write(AText);
    Update();
    return Shown(Main());
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

} // namespace zendrel::test
