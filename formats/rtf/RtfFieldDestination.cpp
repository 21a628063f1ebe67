#include "formats/rtf/RtfFieldDestination.h"

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldHistoryItems.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParserState.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

bool HyperlinksAllowed(TdxRtfImporter& AImporter) {
  return AImporter.DocumentModel()->DocumentCapabilities()->HyperlinksAllowed();
}

// The three marks at the input position, made into a field through the
// history; the position ends behind the result end mark.
TdxField* CreateField(TdxRtfImporter& AImporter) {
  TdxPieceTable* pieceTable = AImporter.PieceTable();
  TdxRtfInputPosition& position = AImporter.Position();
  auto item = std::make_unique<TdxAddFieldHistoryItem>(pieceTable);
  item->SetCodeStartRunIndex(pieceTable->InsertFieldCodeStartRunCore(position));
  item->SetCodeEndRunIndex(pieceTable->InsertFieldCodeEndRunCore(position));
  item->SetResultEndRunIndex(pieceTable->InsertFieldResultEndRunCore(position));
  TdxAddFieldHistoryItem* added = item.get();
  AddAndExecute(AImporter.DocumentModel()->History(), std::move(item));
  return pieceTable->Fields()->GetItem(added->InsertedFieldIndex());
}

void MovePosition(TdxRtfImporter& AImporter, int32_t ADelta) {
  TdxRtfInputPosition& position = AImporter.Position();
  position.SetLogPosition(position.LogPosition() + ADelta);
}

// The input position at the start of run ARunIndex of the current piece
// table, in that run's paragraph.
void SetPositionAtRun(TdxRtfImporter& AImporter, int32_t ARunIndex) {
  TdxPieceTable* pieceTable = AImporter.PieceTable();
  TdxRtfInputPosition& position = AImporter.Position();
  position.SetParagraphIndex(pieceTable->Runs()->GetItem(ARunIndex)->Paragraph()->Index());
  position.SetLogPosition(pieceTable->GetRunLogPosition(ARunIndex));
}

std::unique_ptr<TdxFieldSubDestination> CreateCodeDestination(TdxRtfImporter& AImporter) {
  if (HyperlinksAllowed(AImporter))
    return std::make_unique<TdxCodeFieldDestination>(AImporter);
  return std::make_unique<TdxCodeFieldHyperlinksDisabledDestination>(AImporter);
}

TdxFieldSubDestination& CurrentFieldDestination(TdxRtfImporter& AImporter) {
  auto destination = dynamic_cast<TdxFieldSubDestination*>(AImporter.Destination());
  if (!destination)
    AImporter.ThrowInvalidRtfFile();
  return *destination;
}

TdxRtfFieldInfo& TopFieldInfoOf(TdxRtfImporter& AImporter) {
  auto& fields = AImporter.PieceTableInfo()->Fields();
  if (fields.empty())
    AImporter.ThrowInvalidRtfFile();
  return *fields.back();
}

// \fldinst and \fldrslt open a group nested in the field group. Written
// straight into the field group (as damaged files have them), the part runs
// to the end of the field group, whose end then ends the field too.
void OpenFieldPart(TdxRtfImporter& AImporter, std::unique_ptr<TdxFieldSubDestination> APart) {
  if (CurrentFieldDestination(AImporter).NestedGroupLevel() <= 1)
    APart->SetEndsField();
  AImporter.SetDestination(std::move(APart));
}

// The field group closes: the field is complete (an empty one where it
// stood when it had no code) and leaves the field stack.
void EndField(TdxRtfImporter& AImporter) {
  TdxRtfFieldInfo& info = TopFieldInfoOf(AImporter);
  TdxField* field = info.Field();
  if (field) {
    MovePosition(AImporter, 1);
    if (info.FResultCut)
      AImporter.CutFields().Add(field);
  } else if (!info.FIsHyperlink) {
    field = CreateField(AImporter);
  }
  if (field) {
    field->SetLocked(info.FIsLock);
    field->SetIsCodeView(info.FIsCodeView);
  }
  AImporter.PieceTableInfo()->Fields().pop_back();
}

} // namespace

// ---- Opening a field ------------------------------------------------------------------

void TdxDestinationPieceTable::StartNewField() {
  TdxRtfImporter& importer = Importer();
  // Every run inserted inside a field mends each field that holds it, so the
  // cost of a load grows with the square of the nesting depth: a file nesting
  // fields thousands deep would take minutes. No document nests them anywhere
  // near this deep.
  if (importer.PieceTableInfo()->Fields().size() >= ReaderLimits::RtfFieldDepth)
    importer.ThrowInvalidRtfFile();
  auto info = std::make_unique<TdxRtfFieldInfo>();
  info->FGroupDepth = importer.StateManager().StateCount();
  importer.PieceTableInfo()->Fields().push_back(std::move(info));
  importer.SetDestination(std::make_unique<TdxFieldDestination>(importer));
}

void TdxDestinationPieceTable::FieldKeywordHandler(TdxRtfImporter& AImporter, int32_t, bool) {
  if (auto destination = dynamic_cast<TdxDestinationPieceTable*>(AImporter.Destination()))
    destination->StartNewField();
}

// ---- TdxFieldSubDestination -----------------------------------------------------------

TdxFieldSubDestination::TdxFieldSubDestination(TdxRtfImporter& AImporter)
    : TdxDefaultDestination(AImporter, AImporter.PieceTable()) {}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxFieldSubDestination::CreateClone() {
  std::unique_ptr<TdxFieldSubDestination> clone = CreateInstance();
  clone->FNestedGroupLevel = FNestedGroupLevel;
  clone->FEndsField = FEndsField;
  return clone;
}

void TdxFieldSubDestination::IncreaseGroupLevel() {
  TdxDefaultDestination::IncreaseGroupLevel();
  ++FNestedGroupLevel;
}

void TdxFieldSubDestination::BeforePopRtfState() {
  TdxDefaultDestination::BeforePopRtfState();
  if (FNestedGroupLevel-- != 1)
    return;
  ProcessFieldGroupEnd();
  if (FEndsField)
    EndField(Importer());
}

TdxRtfFieldInfo& TdxFieldSubDestination::TopFieldInfo() const {
  return TopFieldInfoOf(Importer());
}

void TdxFieldSubDestination::EnsureFieldCreated(TdxRtfFieldInfo& AFieldInfo, Char AFirst) {
  if (AFieldInfo.Field())
    return;
  TdxRtfImporter& importer = Importer();
  TdxRtfInputPosition& position = importer.Position();
  const int32_t logPosition = position.LogPosition();
  // The marks take the font of the code's first character, which may be an
  // associated one: written again, the field opens with that character's
  // font, and the marks read back as they were.
  const String* associated = AFirst != 0 ? position.AssociatedFontNameFor(AFirst) : nullptr;
  if (associated) {
    TdxCharacterFormattingBase* formatting = position.CharacterFormatting();
    const String ownName = formatting->FontName();
    formatting->SetFontName(*associated);
    AFieldInfo.SetField(CreateField(importer));
    formatting->SetFontName(ownName);
  } else {
    AFieldInfo.SetField(CreateField(importer));
  }
  position.SetLogPosition(logPosition + 1);
}

// ---- TdxFieldDestination ----------------------------------------------------------------

std::unique_ptr<TdxFieldSubDestination> TdxFieldDestination::CreateInstance() {
  return std::make_unique<TdxFieldDestination>(Importer());
}

const TdxKeywordTranslatorTable* TdxFieldDestination::GetKeywordHT() const {
  return &FieldKeywordHT();
}

void TdxFieldDestination::ProcessFieldGroupEnd() {
  EndField(Importer());
}

const TdxKeywordTranslatorTable& TdxFieldDestination::FieldKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("fldinst", [](TdxRtfImporter& AImporter, int32_t, bool) {
      // More code goes before the code end mark, also when a result came
      // first: the input position then stands at the result's end.
      TdxRtfFieldInfo& info = TopFieldInfoOf(AImporter);
      if (TdxField* field = info.Field()) {
        if (info.FResultRead)
          SetPositionAtRun(AImporter, field->Code().End());
        else
          MovePosition(AImporter, -1);
      }
      OpenFieldPart(AImporter, CreateCodeDestination(AImporter));
    });
    result.Add("fldrslt", [](TdxRtfImporter& AImporter, int32_t, bool) {
      TdxRtfFieldInfo& info = TopFieldInfoOf(AImporter);
      // A result before any code is the result of a field without code,
      // which shows it as it stands.
      if (!info.Field() && !info.FIsHyperlink) {
        const int32_t logPosition = AImporter.Position().LogPosition();
        info.SetField(CreateField(AImporter));
        AImporter.Position().SetLogPosition(logPosition + 2);
      }
      info.FResultRead = true;
      OpenFieldPart(AImporter, std::make_unique<TdxResultFieldDestination>(AImporter));
    });
    result.Add("fldlock", [](TdxRtfImporter& AImporter, int32_t, bool) {
      TopFieldInfoOf(AImporter).FIsLock = true;
    });
    for (const char* ignored : {"fldedit", "flddirty", "fldpriv"})
      result.Add(ignored, [](TdxRtfImporter&, int32_t, bool) {});
    result.Add("dxfldcodeview", [](TdxRtfImporter& AImporter, int32_t, bool) {
      if (!AImporter.DocumentModel()->FieldOptions()->UpdateFieldsOnPaste())
        TopFieldInfoOf(AImporter).FIsCodeView = true;
    });
    return result;
  }();
  return table;
}

// ---- Code and result ---------------------------------------------------------------------

std::unique_ptr<TdxFieldSubDestination> TdxCodeFieldDestination::CreateInstance() {
  return std::make_unique<TdxCodeFieldDestination>(Importer());
}

void TdxCodeFieldDestination::StartNewField() {
  EnsureFieldCreated(TopFieldInfo());
  TdxFieldSubDestination::StartNewField();
}

bool TdxCodeFieldDestination::ProcessKeywordCore(std::string_view AKeyword, int32_t AValue,
                                                 bool AHasParameter) {
  if (!EndsField() || NestedGroupLevel() != 1 || AKeyword != "fldrslt")
    return TdxFieldSubDestination::ProcessKeywordCore(AKeyword, AValue, AHasParameter);
  ProcessFieldGroupEnd();
  TopFieldInfo().FResultRead = true;
  auto result = std::make_unique<TdxResultFieldDestination>(Importer());
  result->SetEndsField();
  // This destination stays alive, replaced, until its group closes.
  Importer().SetDestination(std::move(result));
  return true;
}

void TdxCodeFieldDestination::ProcessCharCore(Char ACh) {
  EnsureFieldCreated(TopFieldInfo(), ACh);
  TdxFieldSubDestination::ProcessCharCore(ACh);
}

void TdxCodeFieldDestination::ProcessTextCore(const String& AText) {
  EnsureFieldCreated(TopFieldInfo(), AText.empty() ? Char(0) : AText[0]);
  TdxFieldSubDestination::ProcessTextCore(AText);
}

void TdxCodeFieldDestination::ProcessFieldGroupEnd() {
  TdxRtfFieldInfo& info = TopFieldInfo();
  EnsureFieldCreated(info);
  // Code read after the result: the result goes on at its end.
  if (info.FResultRead)
    SetPositionAtRun(Importer(), info.Field()->Result().End());
  else
    MovePosition(Importer(), 1);
}

std::unique_ptr<TdxFieldSubDestination>
TdxCodeFieldHyperlinksDisabledDestination::CreateInstance() {
  return std::make_unique<TdxCodeFieldHyperlinksDisabledDestination>(Importer());
}

void TdxCodeFieldHyperlinksDisabledDestination::ProcessCharCore(Char ACh) {
  if (!TopFieldInfo().FIsHyperlink)
    TdxCodeFieldDestination::ProcessCharCore(ACh);
}

void TdxCodeFieldHyperlinksDisabledDestination::ProcessTextCore(const String& AText) {
  TdxRtfFieldInfo& info = TopFieldInfo();
  if (info.FIsHyperlink)
    return;
  if (UpperCase(AText).find(u"HYPERLINK") != String::npos) {
    info.FIsHyperlink = true;
    return;
  }
  TdxCodeFieldDestination::ProcessTextCore(AText);
}

void TdxCodeFieldHyperlinksDisabledDestination::ProcessFieldGroupEnd() {
  if (!TopFieldInfo().FIsHyperlink)
    TdxCodeFieldDestination::ProcessFieldGroupEnd();
}

std::unique_ptr<TdxFieldSubDestination> TdxResultFieldDestination::CreateInstance() {
  return std::make_unique<TdxResultFieldDestination>(Importer());
}

void TdxResultFieldDestination::ProcessFieldGroupEnd() {
  if (Importer().EndedEarly())
    TopFieldInfo().FResultCut = true;
}

} // namespace zendrel
