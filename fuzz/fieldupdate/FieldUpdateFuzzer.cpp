// Fuzz target for updating fields: the text, in the fields notation of the
// tests ("{" code "|" result "}"), becomes a document whose fields are all
// updated; a variable holds a document that shows itself, and one holds the
// text. Much slower than the fields target, which reads codes and formats
// results alone: an update builds a document for each result. Bad codes may
// raise the engine's errors; it must never crash, hang or leak.
//
// Input: byte 0 the culture (even: en-US, odd: a culture with "," as decimal
// separator); the rest is the text, one byte a character.
#include <cstdint>
#include <memory>

#include "engine/fields/FieldUpdater.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/uri/UriStreamService.h"
#include "fuzz/FuzzDocument.h"
#include "platform/core/Variant.h"
#include "platform/text/Culture.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel::fuzz {
namespace {

void UpdateFields(const uint8_t* AData, size_t ASize) {
  if (ASize < 1)
    return;
  static const TdxCultureInfoPtr Cultures[] = {TdxCultureInfo::Create("en_US"),
                                               TdxCultureInfo::Create("de_DE")};
  SetCurrentCulture(Cultures[AData[0] % 2]);
  String text;
  for (size_t i = 1; i < ASize; ++i)
    text += Char(AData[i]);
  static const std::unique_ptr<TdxDocumentModel> self = [] {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    test::WriteFields(model->MainPieceTable(), 0, u"x{DOCVARIABLE self}");
    return model;
  }();
  static const bool fixedNow = (SetNowFunction(&test::FixedNow), true);
  (void)fixedNow;
  const TReusedDocument model;
  // Pictures named by the input are never fetched.
  model->RemoveService(IdxUriStreamService::IID);
  model->Variables()->Add(u"self", TValue(IntfPtr<IInterface>(self.get())));
  model->Variables()->Add(u"v", TValue(text));
  TdxPieceTable* table = model->MainPieceTable();
  try {
    test::WriteFields(table, 0, text);
    table->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
  } catch (const Exception&) {
    // Fields that would overlap are not made; bad codes raise the engine's
    // errors.
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::UpdateFields(AData, ASize);
  return 0;
}
