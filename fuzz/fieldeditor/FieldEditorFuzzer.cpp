// Fuzz target for the field instruction editor: random switch edits on a
// random field code between two texts. Bad codes may raise the engine's
// errors; the editor must never crash, hang or leak, and it must never touch
// the text outside the code.
//
// Input: the code up to the first zero byte (one byte a character; braces,
// bars and paragraph marks become "x"), then the edits, two bytes each: the
// kind (even: set without argument, 1 mod 4: set with an argument, 3 mod 4:
// remove) and the switch with its argument's digit.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/InstructionController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "fuzz/FuzzDocument.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel::fuzz {
namespace {

String Outside(TdxPieceTable* AMain) {
  TdxField* field = AMain->Fields()->GetItem(0);
  return AMain->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(AMain, 0),
                             TdxDocumentModelPosition::FromRunStart(AMain, field->Code().Start())) +
         u"|" +
         AMain->GetPlainText(TdxDocumentModelPosition::FromRunEnd(AMain, field->Result().End()),
                             TdxDocumentModelPosition::FromDocumentEnd(AMain));
}

void Run(const uint8_t* AData, size_t ASize) {
  size_t i = 0;
  String code;
  for (; i < ASize && AData[i] != 0; ++i) {
    const Char c = AData[i];
    code += c == u'{' || c == u'}' || c == u'|' || c == u'\r' || c == u'\n' ? u'x' : c;
  }
  ++i;
  const TReusedDocument model;
  TdxPieceTable* table = model->MainPieceTable();
  test::WriteFields(table, 0, u"before {" + code + u"|result} after");
  if (table->Fields()->Count() != 1)
    return;
  const auto field = [table] { return table->Fields()->GetItem(0); };
  IntfPtr<TdxFieldCalculatorService> service(new TdxFieldCalculatorService);
  std::unique_ptr<TdxCalculatedFieldBase> parsed = service->ParseField(table, field());
  if (!parsed)
    return;
  const String before = Outside(table);
  static const char16_t Names[] = u"ahnopuzwx";
  try {
    TdxInstructionController editor(table, parsed.get(), field());
    editor.SetSuppressFieldsUpdateAfterUpdateInstruction(true);
    for (; i + 1 < ASize; i += 2) {
      const String name(1, Names[AData[i + 1] % 9]);
      switch (AData[i] % 4) {
      case 1:
        editor.SetSwitch(name, u"1-" + IntToStr(AData[i + 1] % 12));
        break;
      case 3:
        editor.RemoveSwitch(name);
        break;
      default:
        editor.SetSwitch(name);
        break;
      }
    }
    editor.ApplyDeferredActions();
  } catch (const Exception&) {
  }
  if (Outside(table) != before)
    std::abort();
  // What was written scans again.
  (void)service->ParseField(table, field());
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Run(AData, ASize);
  return 0;
}
