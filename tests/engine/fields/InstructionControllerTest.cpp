// The field instruction editor over a real piece table: what each request
// makes of a field code, a table of codes, and that the text outside the
// code is never touched.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/InstructionController.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "tests/engine/fields/FieldCalculationSupport.h"

namespace zendrel {
namespace {

// Writes one field between fixed texts and parses it once. Parsed describes the code as it stood
// at construction, so after an applied edit it has to be parsed again before another editor is
// made.
struct InstructionFixture : test::FieldModel {
  explicit InstructionFixture(const String& ACode) {
    Write(u"before {" + ACode + u"|result} after");
    // Writing the field is dropped from the undo history, so later counts cover the edits of the
    // editor alone.
    Model->History()->Clear();
    Service = IntfPtr<TdxFieldCalculatorService>(new TdxFieldCalculatorService);
    Parsed = Service->ParseField(Main(), Field(0));
  }
  // The runs at Code().Start() and Code().End() are the field's marks. Reading from the end of the
  // first to the start of the second leaves both out, along with the result text.
  String Code() const {
    TdxField* field = Main()->Fields()->GetItem(0);
    return Main()->GetPlainText(
        TdxDocumentModelPosition::FromRunEnd(Main(), field->Code().Start()),
        TdxDocumentModelPosition::FromRunStart(Main(), field->Code().End()));
  }
  // The text before the field and after it.
  String Outside() const {
    TdxField* field = Main()->Fields()->GetItem(0);
    return Main()->GetPlainText(
               TdxDocumentModelPosition::FromParagraphStart(Main(), 0),
               TdxDocumentModelPosition::FromRunStart(Main(), field->Code().Start())) +
           u"|" +
           Main()->GetPlainText(TdxDocumentModelPosition::FromRunEnd(Main(), field->Result().End()),
                                TdxDocumentModelPosition::FromDocumentEnd(Main()));
  }
  // The editor gets raw pointers to the piece table, the parsed field and the field, so it must be
  // gone before the fixture is. Requests are collected and take effect in ApplyDeferredActions.
  std::unique_ptr<TdxInstructionController> Editor() {
    auto editor = std::make_unique<TdxInstructionController>(Main(), Parsed.get(), Field(0));
    // With the update after the edit suppressed, the tests compare the code as the editor wrote
    // it, without a recalculation in between.
    editor->SetSuppressFieldsUpdateAfterUpdateInstruction(true);
    return editor;
  }

  IntfPtr<TdxFieldCalculatorService> Service;
  // Declared after Service, so it is destroyed before the service that parsed it.
  std::unique_ptr<TdxCalculatedFieldBase> Parsed;
};

TEST(InstructionControllerTest, EachRequestMakesTheCodeItShould) {
  struct TCase {
    const char* Name;
    const char16_t* Code;
    void (*Edit)(TdxInstructionController&);
    const char16_t* Expected;
  };
  const TCase cases[] = {
      {"the only switch removed", u"TOC \\h",
       [](TdxInstructionController& E) { E.RemoveSwitch(u"h"); }, u"TOC"},
      {"a middle switch removed", u"TOC \\h \\z \\u",
       [](TdxInstructionController& E) { E.RemoveSwitch(u"z"); }, u"TOC \\h \\u"},
      {"a switch followed by another without a blank", u"TOC \\h\\z",
       [](TdxInstructionController& E) { E.RemoveSwitch(u"h"); }, u"TOC \\z"},
      {"absent switches appended in order", u"TOC \\h",
       [](TdxInstructionController& E) {
         E.SetSwitch(u"z");
         E.SetSwitch(u"o", u"1-3");
       },
       u"TOC \\h \\z \\o 1-3"},
      {"a quoted range replaced unquoted", u"TOC \\o \"1-3\" \\h",
       [](TdxInstructionController& E) { E.SetSwitch(u"o", u"2-5"); }, u"TOC \\o 2-5 \\h"},
      {"a blank argument quoted", u"TOC \\h",
       [](TdxInstructionController& E) { E.SetSwitch(u"p", u" ", false); }, u"TOC \\h \\p \" \""},
      {"set then removed", u"TOC \\h",
       [](TdxInstructionController& E) {
         E.SetSwitch(u"n", u"1-2");
         E.RemoveSwitch(u"n");
       },
       u"TOC \\h"},
      {"a removed switch with its argument", u"TOC \\o \"1-3\" \\h",
       [](TdxInstructionController& E) { E.RemoveSwitch(u"o"); }, u"TOC \\h"},
      {"an unquoted range at the end", u"TOC \\h \\o 1-3",
       [](TdxInstructionController& E) { E.RemoveSwitch(u"o"); }, u"TOC \\h"},
      {"a switch at the very end", u"TOC \\h \\n",
       [](TdxInstructionController& E) { E.RemoveSwitch(u"n"); }, u"TOC \\h"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    InstructionFixture f(c.Code);
    auto editor = f.Editor();
    c.Edit(*editor);
    // Until this call the requests are merely noted. A set followed by a removal of the same
    // switch, as with n above, therefore leaves no trace in the code.
    editor->ApplyDeferredActions();
    EXPECT_EQ(f.Code(), c.Expected);
    EXPECT_EQ(f.Outside(), u"before | after");
    // In the rows that remove h this shows that the request is forgotten once it has been carried
    // out.
    EXPECT_FALSE(editor->IsSwitchRemoving(u"h"));
  }
}

// Outer blanks are trimmed first, so " 1-3 " needs no quotes. A blank or quote inside forces
// quotes: a\"b has its backslash doubled and its quote escaped. For a field name each parenthesis
// gets two backslashes and the whole is quoted.
TEST(InstructionControllerTest, EscapingQuotesWhatTheScannerWouldSplit) {
  EXPECT_EQ(TdxInstructionController::GetEscapedArgument(u""), u"");
  EXPECT_EQ(TdxInstructionController::GetEscapedArgument(u" 1-3 "), u"1-3");
  EXPECT_EQ(TdxInstructionController::GetEscapedArgument(u"a b"), u"\"a b\"");
  EXPECT_EQ(TdxInstructionController::GetEscapedArgument(u"a\\\"b"), u"\"a\\\\\\\"b\"");
  EXPECT_EQ(TdxInstructionController::GetEscapedFieldName(u"x(1)"), u"\"x\\\\(1\\\\)\"");
}

// A later SetSwitch cancels a pending removal of the same switch. An argument is stricter: a
// second value for index 0 raises. The second half applies an editor with no requests, which must
// not even add an undo item.
TEST(InstructionControllerTest, NothingAskedChangesNothingAndAnArgumentIsSetOnce) {
  InstructionFixture f(u"TOC \\h");
  auto editor = f.Editor();
  EXPECT_TRUE(editor->ContainsSwitch(u"h"));
  EXPECT_FALSE(editor->ContainsSwitch(u"o"));
  editor->RemoveSwitch(u"h");
  EXPECT_TRUE(editor->IsSwitchRemoving(u"h"));
  EXPECT_FALSE(editor->WillContainSwitch(u"h"));
  editor->SetSwitch(u"h");
  EXPECT_TRUE(editor->WillContainSwitch(u"h"));
  editor->SetArgument(0, u"x");
  EXPECT_THROW(editor->SetArgument(0, u"y"), EdxRichEditException);
  InstructionFixture g(u"TOC \\h");
  auto untouched = g.Editor();
  untouched->ApplyDeferredActions();
  EXPECT_EQ(g.Code(), u"TOC \\h");
  EXPECT_EQ(g.Model->History()->Count(), 0);
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

TEST(InstructionControllerTest, HostileCodesAreWrittenBackSoTheyScanAgain) {
  String many = u"TOC";
  for (int i = 0; i < 10000; ++i)
    many += u" \\a";
  // The codes hold a quote that is never closed, a lone backslash at the end, a huge range, a
  // range that runs backwards, one without numbers, and ten thousand switches. Some lack h, so its
  // removal there has nothing to take out.
  const String codes[] = {u"TOC \\o \"1-3 \\h", u"TOC \\h \\",      u"TOC \\o 1-1000000 \\h",
                          u"TOC \\o \"9-2\"",   u"TOC \\o a-b \\n", many};
  for (const String& code : codes) {
    InstructionFixture f(code);
    auto editor = f.Editor();
    editor->RemoveSwitch(u"h");
    editor->SetSwitch(u"o", u"1-3");
    editor->SetSwitch(u"z");
    editor->ApplyDeferredActions();
    EXPECT_EQ(f.Outside(), u"before | after");
    EXPECT_EQ(f.Model->History()->Count(), 1) << "one undo step";
    // The code is parsed afresh because f.Parsed still describes the text before the edit.
    std::unique_ptr<TdxCalculatedFieldBase> again = f.Service->ParseField(f.Main(), f.Field(0));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Switches()->GetBool(u"z"));
  }
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

// A model for an argument: its whole main text is what goes into the code.
std::unique_ptr<TdxDocumentModel> ArgumentModel(const String& AText) {
  // The caller owns the model while the editor gets a raw pointer to it, so the tests keep it
  // alive until after ApplyDeferredActions.
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, AText, false);
  return model;
}

// Positions are log positions in the main piece table, and the end is exclusive.
String TextOf(const InstructionFixture& AFixture, int32_t AStart, int32_t AEnd) {
  return AFixture.Main()->GetPlainText(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(AFixture.Main(), AStart),
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(AFixture.Main(), AEnd));
}

// A model's text goes in as a nested field that is not recalculated, or as
// it is, in place of a switch's old argument, quotes included.
TEST(InstructionControllerTest, ADocumentModelArgumentIsCopiedInAsANestedFieldOrAsItIs) {
  {
    SCOPED_TRACE("an absent switch with a model wrapped as a field");
    InstructionFixture f(u"TOC \\h");
    auto name = ArgumentModel(u"Chapter");
    auto editor = f.Editor();
    editor->SetSwitch(u"b", name.get());
    editor->ApplyDeferredActions();
    ASSERT_EQ(f.FieldCount(), 2);
    // The order of the two fields in the collection is not assumed: the one with a parent is the
    // nested one.
    const int32_t outerIndex = f.Field(0)->Parent() ? 1 : 0;
    TdxField* outer = f.Field(outerIndex);
    TdxField* nested = f.Field(1 - outerIndex);
    EXPECT_EQ(nested->Parent(), outer);
    EXPECT_TRUE(nested->DisableUpdate());
    // Turns a mark's run index into a log position. The end of an opening mark is where the code's
    // text begins, and the start of a closing mark is where it stops.
    const auto logOf = [&](int32_t ARun, bool AEnd) {
      return (AEnd ? TdxDocumentModelPosition::FromRunEnd(f.Main(), ARun)
                   : TdxDocumentModelPosition::FromRunStart(f.Main(), ARun))
          .LogPosition();
    };
    EXPECT_EQ(TextOf(f, logOf(nested->Code().Start(), true), logOf(nested->Code().End(), false)),
              u"Chapter");
    EXPECT_EQ(TextOf(f, logOf(outer->Code().Start(), true), logOf(nested->Code().Start(), false)),
              u"TOC \\h \\b ");
    EXPECT_EQ(TextOf(f, 0, logOf(outer->Code().Start(), false)), u"before ");
    EXPECT_EQ(f.Model->History()->Count(), 1) << "one undo step";
  }
  {
    SCOPED_TRACE("a quoted argument replaced by a model as it is");
    InstructionFixture f(u"TOC \\o \"1-3\" \\h");
    auto levels = ArgumentModel(u"2-4");
    auto editor = f.Editor();
    editor->SetSwitch(u"o", levels.get(), false);
    editor->ApplyDeferredActions();
    EXPECT_EQ(f.FieldCount(), 1);
    EXPECT_EQ(f.Code(), u"TOC \\o 2-4 \\h");
    EXPECT_EQ(f.Outside(), u"before | after");
  }
  {
    SCOPED_TRACE("a positional argument set from a model goes to the end as a field");
    InstructionFixture f(u"SEQ \\h");
    auto name = ArgumentModel(u"Figure");
    auto editor = f.Editor();
    editor->SetArgument(0, name.get());
    editor->ApplyDeferredActions();
    EXPECT_EQ(f.FieldCount(), 2);
  }
}

TEST(InstructionControllerTest, UpdateArgumentReplacesOnlyAnArgumentThatIsThere) {
  InstructionFixture f(u"TOC \"a b\" \\h");
  auto editor = f.Editor();
  EXPECT_EQ(editor->GetArgumentAsString(0), u"a b");
  // The interval covers the quotes, five characters here, whereas the string form above is the
  // three characters between them. An index past the last argument gives a null interval.
  const TdxDocumentLogInterval whole = editor->GetArgumentAsLogInterval(0);
  EXPECT_EQ(TextOf(f, whole.Start, whole.Start + whole.Length), u"\"a b\"");
  EXPECT_TRUE(editor->GetArgumentAsLogInterval(1).IsNull());
  auto model = ArgumentModel(u"x");
  editor->UpdateArgument(0, u"c d");
  editor->UpdateArgument(1, model.get()); // past the last: nothing to replace
  // The first update of argument 0 is still pending, and a second one is refused rather than
  // replacing it.
  EXPECT_THROW(editor->UpdateArgument(0, u"e"), EdxRichEditException);
  editor->ApplyDeferredActions();
  EXPECT_EQ(f.Code(), u"TOC \"c d\" \\h");
  EXPECT_EQ(f.FieldCount(), 1);
}

// Guards against a nested field with a result measured as the result text
// the scanner reads for it: replacing that text alone broke the field.
TEST(InstructionControllerTest, ANestedFieldArgumentGoesWithItsResult) {
  const struct {
    const char* Name;
    const char16_t* Code;
    void (*Edit)(TdxInstructionController&);
    const char16_t* Expected;
  } cases[] = {
      {"a switch's argument replaced", u"TOC \\o {PAGE|1-3} \\h",
       [](TdxInstructionController& E) { E.SetSwitch(u"o", u"2-5"); }, u"TOC \\o 2-5 \\h"},
      {"a switch removed with it", u"TOC \\o {PAGE|1-3} \\h",
       [](TdxInstructionController& E) { E.RemoveSwitch(u"o"); }, u"TOC \\h"},
      {"a positional argument replaced", u"DOCVARIABLE {PAGE|name} \\* Upper",
       [](TdxInstructionController& E) { E.SetArgument(0, u"other"); },
       u"DOCVARIABLE other \\* Upper"},
  };
  // The fixture can't be used here, as it parses field 0. With a nested field already in the code,
  // the nested one comes first and the outer field is number 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    test::FieldModel f;
    f.Write(u"before {" + String(c.Code) + u"|result} after");
    ASSERT_EQ(f.FieldCount(), 2);
    TdxField* outer = f.Field(1);
    IntfPtr<TdxFieldCalculatorService> service(new TdxFieldCalculatorService);
    std::unique_ptr<TdxCalculatedFieldBase> parsed = service->ParseField(f.Main(), outer);
    TdxInstructionController editor(f.Main(), parsed.get(), outer);
    editor.SetSuppressFieldsUpdateAfterUpdateInstruction(true);
    c.Edit(editor);
    editor.ApplyDeferredActions();
    // The nested field left together with its marks and result, so the outer field has moved down
    // to index 0.
    ASSERT_EQ(f.FieldCount(), 1);
    TdxField* field = f.Field(0);
    EXPECT_EQ(ToUtf8(f.Main()->GetPlainText(
                  TdxDocumentModelPosition::FromRunEnd(f.Main(), field->Code().Start()),
                  TdxDocumentModelPosition::FromRunStart(f.Main(), field->Code().End()))),
              ToUtf8(c.Expected));
  }
}

// Only the leading word changes and the switches after it stay, so TOC \h becomes SEQ \h. A second
// type is refused while the first is pending.
TEST(InstructionControllerTest, TheFieldTypeIsReplacedOnce) {
  InstructionFixture f(u"TOC \\h");
  // No field type names switches a change of type keeps.
  EXPECT_TRUE(f.Parsed->GetNativeSwitches().empty());
  EXPECT_TRUE(f.Parsed->GetInvariableSwitches().empty());
  auto editor = f.Editor();
  EXPECT_EQ(editor->GetFieldType(), u"TOC");
  editor->UpdateFieldType(u"SEQ");
  EXPECT_THROW(editor->UpdateFieldType(u"PAGE"), EdxRichEditException);
  editor->ApplyDeferredActions();
  EXPECT_EQ(f.Code(), u"SEQ \\h");
}

TEST(InstructionControllerTest, ACodeEditedBeforeIsEditedAgain) {
  InstructionFixture f(u"TOC \\h");
  auto first = f.Editor();
  first->SetSwitch(u"o", u"1-3");
  first->ApplyDeferredActions();
  ASSERT_EQ(f.Code(), u"TOC \\h \\o 1-3");
  // The assignment destroys the parsed field that the first editor was given, so that editor must
  // not be used from here on.
  f.Parsed = f.Service->ParseField(f.Main(), f.Field(0));
  auto second = f.Editor();
  second->RemoveSwitch(u"o");
  second->ApplyDeferredActions();
  EXPECT_EQ(f.Code(), u"TOC \\h");
}

} // namespace
} // namespace zendrel
