/*
 * Carries document variables between the model and a .doc file as two parallel lists, names and
 * values, matched by index. On export FromVariablesCollection fills the lists and Write puts them
 * out; on import FromStream reads them and SetVariables hands them to the model. Both lists must
 * keep the same length, because the loops use one index for the two.
 */
#include "formats/doc/DocDocumentVariables.h"

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/MailMergeProperties.h"
#include "formats/doc/DocImporter.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

// The extra data written after each name.
constexpr int32_t NameExtraDataSize = 4;

void CheckAvailable(BinaryReader& AReader, int64_t ACount) {
  Stream& stream = AReader.BaseStream();
  if (ACount > stream.Size() - stream.Position())
    TdxDocImporter::ThrowInvalidDocFile();
}

} // namespace

TdxDocumentVariables::TdxDocumentVariables()
    : FNames(std::make_unique<TdxStringList>()), FValues(std::make_unique<TdxStringList>()) {}

TdxDocumentVariables::~TdxDocumentVariables() = default;

std::unique_ptr<TdxDocumentVariables>
TdxDocumentVariables::FromStream(BinaryReader& AReader, int64_t AOffset, int64_t ASize) {
  auto result = std::make_unique<TdxDocumentVariables>();
  // The values are read from wherever the name table left the reader, so nothing may move the
  // stream between this line and the loop.
  result->FNames = TdxDocStringTable::FromStream(AReader, AOffset, ASize)->ExtractData();
  result->FValues->reserve(result->FNames->size());
  for (size_t i = 0; i < result->FNames->size(); ++i) {
    CheckAvailable(AReader, 2);
    const uint16_t length = AReader.ReadUInt16();
    // The length counts units of two bytes, so 5 needs 10 more bytes. The check comes before the
    // string is filled from the stream.
    CheckAvailable(AReader, int64_t{length} * 2);
    String value(length, Char{0});
    for (Char& c : value)
      c = static_cast<Char>(AReader.ReadUInt16());
    result->FValues->push_back(std::move(value));
  }
  return result;
}

std::unique_ptr<TdxDocumentVariables>
TdxDocumentVariables::FromVariablesCollection(const TdxDocumentVariableCollection& AVariables,
                                              const TdxDocumentSettings& ADocumentSettings) {
  auto result = std::make_unique<TdxDocumentVariables>();
  for (const auto& [name, value] : AVariables.Items()) {
    String text;
    // A value with no text form is stored as an empty string, so its name keeps a partner.
    if (!value.TryAsString(text))
      text.clear();
    result->FNames->push_back(name);
    result->FValues->push_back(std::move(text));
  }
  if (ADocumentSettings.UpdateDocVariablesBeforePrint() != TdxUpdateDocVariablesBeforePrint::Auto) {
    result->FNames->emplace_back(TdxDocumentSettings::UpdateFieldsBeforePrintDocVarName);
    result->FValues->push_back(ADocumentSettings.GetUpdateFieldsBeforePrintDocVarValue());
  }
  return result;
}

void TdxDocumentVariables::SetVariables(TdxDocumentVariableCollection& AVariables,
                                        TdxDocumentSettings& ADocumentSettings) const {
  for (size_t i = 0; i < FNames->size(); ++i) {
    const String& name = (*FNames)[i];
    const String& value = (*FValues)[i];
    // The reserved name must stay out of the collection: FromVariablesCollection would otherwise
    // write it twice when the setting is not Auto.
    if (name == TdxDocumentSettings::UpdateFieldsBeforePrintDocVarName)
      ADocumentSettings.SetUpdateFieldsBeforePrintFromDocVar(value);
    else
      AVariables.Add(name, TValue(value));
  }
}

void TdxDocumentVariables::Write(BinaryWriter& AWriter) const {
  if (FNames->empty())
    return;
  TdxDocStringTable names(FNames.get());
  names.SetExtraDataSize(NameExtraDataSize);
  names.Write(AWriter);
  for (const String& value : *FValues)
    TdxDocStringTableBase::WriteEntryString(AWriter, value);
}

} // namespace zendrel
