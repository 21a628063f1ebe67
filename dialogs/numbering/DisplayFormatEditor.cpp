/*
 * Turns a list level's display format into editable content of a rich edit control and back again.
 * Each level placeholder becomes a merge field, and a small data set supplies that field's value
 * by formatting the level's number from the start values of the levels. The helper attaches the
 * data set to the control, fills the document from the parsed parts and updates the fields.
 * Reading back walks the document's runs, turns fields into placeholders again and rebuilds the
 * format string.
 */
#include "dialogs/numbering/DisplayFormatEditor.h"

#include <array>
#include <vector>

#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/numbering/DisplayFormat.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/DisplayOptions.h"
#include "engine/server/ServerOptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// A field value holds at most this many characters.
constexpr size_t MaxFieldValueLength = 256;
constexpr uint16_t EnglishLanguageId = 1033;

String PlaceholderOf(int32_t ALevel) {
  return BuildDisplayFormat({{ALevel, String()}});
}

} // namespace

// Fields are added in level order, so a field's index is also its level; StoredValue relies on
// that.
TdxNumberingListDataSet::TdxNumberingListDataSet(const TdxListLevelCollection* ALevels)
    : FLevels(ALevels) {
  std::vector<std::unique_ptr<DataField>> fields;
  for (int32_t i = 0; i < ListLevelCount; ++i)
    fields.push_back(std::make_unique<DataField>(TdxDisplayFormatHelper::PlaceholderName(i),
                                                 DataFieldKind::Text, String(), i));
  SetContent(std::move(fields), 1);
}

// The record index is ignored: the value depends only on the level. Start values are read from the
// levels on each call, so a changed start shows once the fields are evaluated again. ALevels is
// held as a plain pointer and must stay alive as long as values are read.
TValue TdxNumberingListDataSet::StoredValue(int32_t, int32_t AFieldIndex) const {
  std::vector<int32_t> counters;
  for (int32_t i = 0; i < FLevels->Count(); ++i)
    counters.push_back(FLevels->GetItem(i)->ListLevelProperties()->Start());
  String text =
      TdxParagraph::Format(PlaceholderOf(AFieldIndex), counters, FLevels, EnglishLanguageId, false);
  if (text.size() > MaxFieldValueLength)
    text.resize(MaxFieldValueLength);
  return TValue(text);
}

TdxDisplayFormatHelper::TdxDisplayFormatHelper(TdxSimpleRichEditControl* AControl,
                                               const TdxListLevelCollection* ALevels)
    : FControl(AControl), FSource(std::make_unique<TdxNumberingListDataSet>(ALevels)),
      FDataSource(std::make_unique<DataSource>(FSource.get())) {
  FSource->Open();
  FControl->BeginUpdate();
  FControl->Options()->MailMerge()->SetDataSource(FDataSource.get());
  FControl->Options()->MailMerge()->SetViewMergedData(true);
  // The level fields stand out from the literal text around them.
  FControl->Options()->Fields()->SetHighlightMode(TdxFieldsHighlightMode::Always);
  FControl->EndUpdate();
}

// The control must still exist here, since its options are written to.
TdxDisplayFormatHelper::~TdxDisplayFormatHelper() {
  // The control may outlive the helper: it must not read a freed source.
  FControl->Options()->MailMerge()->SetDataSource(nullptr);
}

String TdxDisplayFormatHelper::PlaceholderName(int32_t ALevel) {
  return u"F" + IntToStr(ALevel);
}

// Returns the level a field code names, or -1 for another field type or an unknown name. Anything
// after the name is dropped: " MERGEFIELD F1 \x " is trimmed, the name is cut to "F1", and the
// result is 1.
int32_t TdxDisplayFormatHelper::LevelOfFieldCode(StringView ACode) {
  const String code = Trim(ACode);
  const size_t space = code.find(u' ');
  if (space == String::npos || StringView(code).substr(0, space) != u"MERGEFIELD")
    return -1;
  String name = Trim(StringView(code).substr(space + 1));
  const size_t end = name.find(u' ');
  if (end != String::npos)
    name.resize(end);
  for (int32_t i = ListLevelCount - 1; i >= 0; --i)
    if (SameText(name, PlaceholderName(i)))
      return i;
  return -1;
}

// Replaces the whole document. A format of ")" parses to level 0 plus literal text, so it reads
// back as "%0:s)".
void TdxDisplayFormatHelper::SetDisplayFormat(StringView AFormat) {
  const std::vector<TdxDisplayFormatPart> parts = ParseDisplayFormat(AFormat);
  FControl->BeginUpdate();
  FControl->InnerControlObject()->CreateNewDocument();
  // Fetched after the new document is created, so that the pointers belong to the document being
  // filled.
  TdxDocumentModel* model = FControl->DocumentModel();
  TdxPieceTable* table = model->MainPieceTable();
  model->BeginUpdate();
  for (const TdxDisplayFormatPart& part : parts) {
    // Read again for each part, because every insertion moves the end.
    const int32_t position = table->DocumentEndLogPosition();
    if (part.Level < 0) {
      table->InsertText(position, part.Text, false);
      continue;
    }
    const String code = u"MERGEFIELD " + PlaceholderName(part.Level);
    table->InsertText(position, code, false);
    // The field covers exactly the code just inserted, for example the 13 characters of
    // "MERGEFIELD F1".
    table->CreateField(position, static_cast<int32_t>(code.size()), false);
  }
  model->EndUpdate();
  FControl->EndUpdate();
  Update();
}

void TdxDisplayFormatHelper::Update() {
  TdxPieceTable* table = FControl->DocumentModel()->MainPieceTable();
  table->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
}

String TdxDisplayFormatHelper::GetDisplayFormatString() const {
  const TdxPieceTable* table = FControl->DocumentModel()->MainPieceTable();
  std::vector<TdxDisplayFormatPart> parts;
  const int32_t runCount = table->Runs()->Count();
  // The field starting at each run, if any.
  std::vector<const TdxField*> starts(static_cast<size_t>(runCount), nullptr);
  for (int32_t i = 0; i < table->Fields()->Count(); ++i) {
    const TdxField* field = table->Fields()->GetItem(i);
    // The first field found at a run keeps its place.
    if (!starts[static_cast<size_t>(field->Code().Start())])
      starts[static_cast<size_t>(field->Code().Start())] = field;
  }
  // The last run is the closing paragraph mark.
  for (int32_t i = 0; i < runCount - 1; ++i) {
    if (const TdxField* field = starts[static_cast<size_t>(i)]) {
      String code;
      // Starts one past the run that opens the field and stops before the one that ends the code.
      for (int32_t j = field->Code().Start() + 1; j < field->Code().End(); ++j)
        code += table->GetRunText(j);
      const int32_t level = LevelOfFieldCode(code);
      if (level >= 0)
        parts.push_back({level, String()});
      // Skips the displayed number, which must not become literal text; the loop's increment then
      // steps past the field's last run. A field that names no level is dropped whole.
      i = field->Result().End();
      continue;
    }
    // Neighbouring literal runs join into one part.
    if (parts.empty() || parts.back().Level >= 0)
      parts.push_back({-1, String()});
    parts.back().Text += table->GetRunText(i);
  }
  return BuildDisplayFormat(parts);
}

} // namespace zendrel
