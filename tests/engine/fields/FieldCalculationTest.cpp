// Calculating fields and putting their results into the document: the
// calculator, the base's switches, the field types, SEQ counters and the
// updater.
#include <gtest/gtest.h>

#include <optional>

#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldInstructions.h"
#include "engine/fields/FieldResultFormatting.h"
#include "engine/fields/FieldTypes.h"
#include "engine/fields/SequenceField.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelEvents.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/ParagraphFormattingContext.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/uri/UriStreamService.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::test {
namespace {

struct Case {
  const char16_t* Text;
  const char* Shown;
};

// Each case in a model of its own, every field updated once.
void ExpectUpdated(std::initializer_list<Case> ACases) {
  for (const Case& c : ACases) {
    FieldModel model;
    EXPECT_EQ(model.Updated(c.Text), c.Shown) << ToUtf8(c.Text);
  }
}

// A data source of one record, by column name; a column not listed is Null.
class RecordService : public InterfacedObject, public IdxFieldDataService {
public:
  explicit RecordService(std::map<String, TValue> ARecord) : FRecord(std::move(ARecord)) {}
  bool BoundMode() override { return true; }
  TValue GetFieldValue(TdxMailMergeProperties*, const String& AFieldName, bool,
                       TdxMailMergeDataMode, TdxPieceTable*, TdxField*) override {
    auto found = FRecord.find(AFieldName);
    return found == FRecord.end() ? TValue::Null() : found->second;
  }

private:
  std::map<String, TValue> FRecord;
};

void Bind(TdxDocumentModel* AModel, std::map<String, TValue> ARecord) {
  AModel->RemoveService(IdxFieldDataService::IID);
  AModel->AddService(IdxFieldDataService::IID,
                     IntfPtr<IdxFieldDataService>(new RecordService(std::move(ARecord))).Get());
}

// ---- calculator -------------------------------------------------------------

TEST(FieldCalculatorTest, KeywordsUnknownLockedAndNotCalculatedFields) {
  ExpectUpdated({
      {u"{date \\@ \"yyyy\"|old}", "2026|"}, // the keyword in any case
      {u"{Date \\@ \"yyyy\"|old}", "2026|"},
      {u"{NOSUCHFIELD|old}", "old|"}, // no type: the result stays
      {u"{= 1 + 1|2}", "2|"},         // a formula keeps its result
      {u"{EQ \\f(1,2)|x}", "x|"},     // and so does EQ
      {u"{TC \"entry\"|old}", "|"},   // TC shows nothing
  });
  FieldModel model;
  model.Write(u"{DATE \\@ \"yyyy\"|old}");
  model.Field(0)->SetLocked(true);
  model.Update();
  EXPECT_EQ(Shown(model.Main()), "old|");
}

TEST(FieldCalculatorTest, InstructionsKeepEveryOccurrenceOfASwitch) {
  FieldModel model;
  model.Write(u"{MERGEFIELD Name \\* MERGEFORMAT \\* Upper \\b \\f \",\" rest}");
  TdxFieldCalculatorService service;
  std::unique_ptr<TdxCalculatedFieldBase> field = service.ParseField(model.Main(), model.Field(0));
  ASSERT_TRUE(field);
  TdxInstructionCollection* switches = field->Switches();
  EXPECT_EQ(switches->GetStringArray(u"*"), (std::vector<String>{u"MERGEFORMAT", u"Upper"}));
  EXPECT_EQ(switches->GetString(u"*"), String(u"Upper"));
  // \b takes an argument but is followed by a switch: it is dropped.
  EXPECT_FALSE(switches->GetBool(u"b"));
  EXPECT_EQ(switches->GetString(u"f"), String(u","));
  EXPECT_EQ(switches->GetArgumentAsString(0), u"Name");
  EXPECT_EQ(switches->GetArgumentAsString(1), u"rest");
  EXPECT_EQ(switches->GetArgumentAsString(2), u"");
  EXPECT_EQ(switches->GetArgumentAsDocumentInterval(2), TdxDocumentLogInterval::Null());
  EXPECT_EQ(field->GetResultOptions(), TdxFieldResultOptions{TdxFieldResultOption::MergeFormat});
}

// The integer getter reads the last occurrence; every occurrence keeps
// where it stands in the code, the switch up to its argument.
TEST(FieldCalculatorTest, InstructionsReadIntegersAndKeepEachSwitchsPlace) {
  FieldModel model;
  model.Write(u"{MERGEFIELD Name \\b 12 \\b 7 \\f x \\m}");
  TdxFieldCalculatorService service;
  std::unique_ptr<TdxCalculatedFieldBase> field = service.ParseField(model.Main(), model.Field(0));
  ASSERT_TRUE(field);
  TdxInstructionCollection* switches = field->Switches();
  EXPECT_EQ(switches->GetInt(u"b"), 7);
  EXPECT_EQ(switches->GetInt(u"m"), 0); // no argument
  EXPECT_EQ(switches->GetInt(u"z"), 0); // absent
  EXPECT_THROW(switches->GetInt(u"f"), EConvertError);
  // The code starts at 1, after the field's start mark: "\b" at 17 and 23.
  EXPECT_EQ(switches->SwitchIntervals().at(u"\\b"), (TdxDocumentLogIntervalList{{17, 3}, {23, 3}}));
  EXPECT_EQ(switches->GetSwitchDocumentInterval(u"b"), (TdxDocumentLogInterval{23, 3}));
  EXPECT_EQ(switches->SwitchIntervals().count(u"\\z"), 0u);
}

// Only the field types that prepare (TOC, PAGEREF) leave a prepared object
// on the field; the calculation takes it, whichever way it ends.
TEST(FieldCalculatorTest, APreparedFieldTypeStaysOnTheFieldUntilItIsCalculated) {
  const struct {
    const char16_t* Text;
    bool Prepared;
  } cases[] = {
      {u"{TOC \\o \"1-3\"|}", true},
      {u"{PAGEREF mark|1}", true},
      {u"{DATE|old}", false},
      {u"{= 1 + 1|2}", false},
  };
  for (const auto& c : cases) {
    FieldModel model;
    model.Write(c.Text);
    TdxFieldCalculatorService service;
    TdxField* field = model.Field(0);
    service.PrepareField(model.Main(), field, TdxUpdateFieldOperationType::Normal);
    EXPECT_EQ(field->PreparedCalculatedField() != nullptr, c.Prepared) << ToUtf8(c.Text);
    service.CalculateField(model.Main(), field, TdxMailMergeDataMode::None,
                           TdxUpdateFieldOperationType::Normal);
    EXPECT_EQ(field->PreparedCalculatedField(), nullptr) << ToUtf8(c.Text);
  }
}

// A DOCVARIABLE follows the document setting and the copy option.
TEST(FieldCalculatorTest, VariablesUpdateOnlyWhereTheOptionsAllow) {
  struct VariableCase {
    TdxUpdateDocVariablesBeforePrint Setting;
    bool BeforeCopy;
    TdxUpdateFieldOperationType Type;
    bool Updated;
  };
  using T = TdxUpdateFieldOperationType;
  using S = TdxUpdateDocVariablesBeforePrint;
  for (const VariableCase& c : std::initializer_list<VariableCase>{
           {S::Auto, true, T::Normal, true},
           {S::Never, true, T::Normal, false},
           {S::Auto, true, T::Copy, true},
           {S::Auto, false, T::Copy, false},
           {S::Always, false, T::Normal, true},
       }) {
    FieldModel model;
    model.Model->DocumentSettings()->SetUpdateDocVariablesBeforePrint(c.Setting);
    model.Model->FieldOptions()->SetUpdateDocVariablesBeforeCopy(c.BeforeCopy);
    model.Model->Variables()->Add(u"v", TValue(u"new"));
    model.Write(u"{DOCVARIABLE v|old}");
    model.Main()->FieldUpdater()->UpdateFields(c.Type);
    EXPECT_EQ(Shown(model.Main()), c.Updated ? "new|" : "old|") << int(c.Setting) << int(c.Type);
  }
}

// ---- the base's switches ----------------------------------------------------

TEST(CalculatedFieldBaseTest, PicturesAndKeywords) {
  ExpectUpdated({
      {u"{MERGEFIELD Name}", "<<MERGEFIELD>>|"},
      {u"{DATE}", "3/5/2026|"},
      {u"{DATE \\@ \"d MMMM yyyy\"}", "5 March 2026|"},
      {u"{TIME}", "2:07 PM|"},
      {u"{SEQ x \\# \"00\"}", "01|"},
      {u"{SEQ x \\* Roman \\* Lower}", "i|"},
      {u"{IF 1 = 1 \"text\" \\@ \"d\"}", "text|"},  // no date: \@ changes nothing
      {u"{IF 1 = 1 \"text\" \\# \"00\"}", "text|"}, // no number: \# neither
      {u"{IF 1 = 1 \"a b\" \\* Upper}", "A B|"},    // a document stays one
      {u"{IF 1 = 1 \"abc\" \\* Roman}", "abc|"},    // becomes text, unchanged
      {u"{IF 1 = 1 \"5\" \\* Roman}", "V|"},
  });
}

TEST(CalculatedFieldBaseTest, FormulasInAVariableUnderArabic) {
  const std::string deep(100000, '(');
  for (const auto& [value, shown] : std::initializer_list<std::pair<String, std::string>>{
           {u"2+3", "5|"},
           {u"1/0", "1/0|"},
           {u"1E308*10", "1E308*10|"},
           {String(100000, u'(') + u"1", deep + "1|"},
       }) {
    FieldModel model;
    model.Model->Variables()->Add(u"v", TValue(value));
    EXPECT_EQ(model.Updated(u"{DOCVARIABLE v \\* arabic}"), shown) << shown.size();
  }
}

// A document result keeps being a document under a case keyword and turns
// into text under a number keyword.
TEST(CalculatedFieldBaseTest, DocumentResultsUnderKeywords) {
  FieldModel model;
  model.Write(u"{IF 1 = 1 \"seven\"}");
  TdxFieldCalculatorService service;
  for (const auto& [keyword, isDocument] :
       std::initializer_list<std::pair<String, bool>>{{u"Upper", true}, {u"Roman", false}}) {
    std::unique_ptr<TdxCalculatedFieldBase> field =
        service.ParseField(model.Main(), model.Field(0));
    auto value = field->Update(model.Main(), TdxMailMergeDataMode::None, model.Field(0));
    auto instructions = std::make_unique<TdxInstructionCollection>();
    IntfPtr<IdxToken> token(new TdxToken(TdxTokenKind::Text, 0, keyword, 1));
    instructions->AddSwitch(u"\\*", {0, 1}, token.Get());
    TdxIfField typed;
    typed.Initialize(model.Main(), std::move(instructions));
    typed.ApplyFieldFormatting(value.get(), nullptr);
    EXPECT_EQ(value->IsDocumentModelValue(), isDocument) << ToUtf8(keyword);
  }
}

// ---- field types ------------------------------------------------------------

TEST(FieldTypesTest, IfComparesNumbersInDoubleAndTextOrdinally) {
  ExpectUpdated({
      {u"{IF 10 > 9 \"t\" \"f\"}", "t|"},
      {u"{IF abc < abd \"t\" \"f\"}", "t|"},
      {u"{IF 1.0 = 1 \"t\" \"f\"}", "t|"},
      {u"{IF 1 == 1 \"t\" \"f\"}", "f|"},
      {u"{IF 1 \"\" 1 \"t\" \"f\"}", "f|"},
      {u"{IF abc = a* \"t\" \"f\"}", "f|"},
      {u"{IF abc <> a* \"t\" \"f\"}", "t|"},
      {u"{IF a* = a* \"t\" \"f\"}", "t|"},
      {u"{IF 1 = 2 \"t\"}", "|"},
      // Single precision made these equal.
      {u"{IF 16777217 = 16777216 \"t\" \"f\"}", "f|"},
  });
}

TEST(FieldTypesTest, SymbolCodesAndSizes) {
  ExpectUpdated({
      {u"{SYMBOL 0x41}", "A|"},
      {u"{SYMBOL 65}", "A|"},
      {u"{SYMBOL 128}", "U+8364|"},
      {u"{SYMBOL 300|old}", "|"}, // no such character without \\u
      {u"{SYMBOL 300 \\u}", "U+300|"},
      {u"{SYMBOL 99999999999}", "|"},
      {u"{SYMBOL 0x}", "|"},
      {u"{SYMBOL 0x0000000041}", "A|"},
      {u"{SYMBOL 0x7FFFFFFF}", "|"},
      {u"{SYMBOL 0x80000000}", "|"},
      {u"{SYMBOL 0x41g}", "|"},
      {u"{SYMBOL 0X41}", "A|"},
  });
  for (const auto& [size, doubleSize] : std::initializer_list<std::pair<String, int32_t>>{
           {u"12", 24}, {u"0", 0}, {u"1073741824", 3276}, {u"-4", 0}}) {
    FieldModel model;
    model.Write(u"{SYMBOL 65 \\s " + size + u"}");
    TdxFieldCalculatorService service;
    auto field = service.ParseField(model.Main(), model.Field(0));
    EXPECT_EQ(static_cast<TdxSymbolField*>(field.get())->DoubleFontSize(), doubleSize)
        << ToUtf8(size);
  }
}

TEST(FieldTypesTest, MergeFieldsWithABoundSource) {
  FieldModel model;
  Bind(model.Model.get(), {{u"Name", TValue(u"Ann")}, {u"Empty", TValue::Null()}});
  model.Model->MailMergeProperties()->SetViewMergedData(true);
  EXPECT_EQ(model.Updated(u"{MERGEFIELD Name \\b \"Dear \" \\f \",\"}"
                          u"[{MERGEFIELD Empty \\b \"Dear \"}]"
                          u"[{MERGEFIELD Missing}]"),
            "Dear Ann,[][]|");
}

TEST(FieldTypesTest, PageNumbersOutsideTheLayoutBecomeLayoutDependentRuns) {
  FieldModel model;
  TdxSection* section = model.Model->Sections()->GetItem(0);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  WriteFields(header, 0, u"{PAGE \\* MERGEFORMAT}{NUMPAGES}");
  header->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
  int32_t layoutDependent = 0;
  for (int32_t i = 0; i < header->Runs()->Count(); ++i)
    if (dynamic_cast<TdxLayoutDependentTextRun*>(header->Runs()->GetItem(i)))
      ++layoutDependent;
  EXPECT_EQ(layoutDependent, 2);
  // In the body NUMPAGES shows the page count the layout stored.
  model.Model->ExtendedDocumentProperties().FPages = 7;
  EXPECT_EQ(model.Updated(u"{NUMPAGES}"), "7|");
  // In a text box it counts where the box is anchored.
  for (TdxPieceTable* anchorTable : {header, model.Main()}) {
    TdxTextBoxContentType* box = TdxTextBoxContentType::Create(model.Model.get());
    auto* boxTable = static_cast<TdxPieceTable*>(box->PieceTable());
    model.Model->BeginUpdate();
    TdxFloatingObjectAnchorRun* anchor = anchorTable->InsertFloatingObjectAnchor(0);
    anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
    model.Model->EndUpdate();
    WriteFields(boxTable, 0, u"{NUMPAGES}");
    boxTable->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
    if (anchorTable == header)
      EXPECT_TRUE(dynamic_cast<TdxLayoutDependentTextRun*>(
          boxTable->Runs()->GetItem(boxTable->Fields()->GetItem(0)->Result().Start())));
    else
      EXPECT_EQ(Shown(boxTable), "7|");
  }
}

// A SHAPE field keeps its result; a result of exactly a pseudo-inline
// anchor and a pseudo-inline picture loses the picture on load.
TEST(FieldTypesTest, ShapeDropsThePseudoInlinePictureBesideItsAnchor) {
  const struct {
    bool AnchorPseudoInline, PicturePseudoInline, MoreText, Dropped;
  } cases[] = {
      {true, true, false, true},
      {false, true, false, false},
      {true, false, false, false},
      {true, true, true, false}, // three runs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.AnchorPseudoInline << c.PicturePseudoInline << c.MoreText);
    FieldModel model;
    model.Write(c.MoreText ? u"a{SHAPE|x}b" : u"a{SHAPE}b");
    TdxPieceTable* main = model.Main();
    // The picture goes in front of the result's first run or its end mark,
    // the anchor in front of the picture.
    const int32_t start =
        TdxDocumentModelPosition::FromRunStart(main, model.Field(0)->Result().Start())
            .LogPosition();
    auto image = std::make_unique<TdxOfficeImage>(
        TdxOfficeImageFormat::Png, Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png));
    auto* picture =
        static_cast<TdxInlinePictureRun*>(main->InsertInlinePicture(start, image, 100, 100, false));
    picture->Properties()->SetPseudoInline(c.PicturePseudoInline);
    main->InsertFloatingObjectAnchor(start)->FloatingObjectProperties()->SetPseudoInline(
        c.AnchorPseudoInline);
    const int32_t runs = model.Field(0)->Result().End() - model.Field(0)->Result().Start();
    ASSERT_EQ(runs, c.MoreText ? 3 : 2);
    main->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Load);
    const int32_t left = model.Field(0)->Result().End() - model.Field(0)->Result().Start();
    EXPECT_EQ(left, c.Dropped ? 1 : runs);
    EXPECT_TRUE(dynamic_cast<TdxFloatingObjectAnchorRun*>(
        main->Runs()->GetItem(model.Field(0)->Result().Start())));
  }
}

// The layout formatting page 3 of a section.
class ThirdPageFormatter : public IdxParagraphBoxFormatter {
public:
  explicit ThirdPageFormatter(TdxSection* ASection) : FSection(ASection) {}
  TdxPieceTable* PieceTable() const override { return nullptr; }
  int32_t RunIndex() const override { return 0; }
  int32_t Offset() const override { return 0; }
  TdxCounters* Counters() const override { return nullptr; }
  TdxSection* CurrentSection() const override { return FSection; }
  int32_t CurrentPageOrdinal() const override { return 3; }

private:
  TdxSection* FSection;
};

// PAGE in the header of a section numbered in lower-case Roman, as the
// layout shows it on page 3.
TEST(FieldTypesTest, PageInAHeaderShowsThePageInTheSectionsFormat) {
  const struct {
    const char16_t* Code;
    bool ShowErrors;
    const char16_t* Text;
  } cases[] = {
      {u"{PAGE}", true, u"iii"},          {u"{PAGE \\* MERGEFORMAT}", true, u"iii"},
      {u"{PAGE \\# \"0\"}", true, u"3"},  {u"{PAGE \\* arabic}", true, u"3"},
      {u"{PAGE \\* Bogus}", false, u"3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Code));
    FieldModel model;
    model.Model->FieldOptions()->SetThrowExceptionOnInvalidFormatSwitch(c.ShowErrors);
    TdxSection* section = model.Model->Sections()->GetItem(0);
    model.Model->BeginUpdate();
    section->PageNumbering()->SetNumberingFormat(TdxRichEditNumberingFormat::LowerRoman);
    section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
    model.Model->EndUpdate();
    auto* header = static_cast<TdxPieceTable*>(
        section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
    WriteFields(header, 0, c.Code);
    header->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
    TdxLayoutDependentTextRun* page = nullptr;
    for (int32_t i = 0; i < header->Runs()->Count() && !page; ++i)
      page = dynamic_cast<TdxLayoutDependentTextRun*>(header->Runs()->GetItem(i));
    ASSERT_NE(page, nullptr);
    ThirdPageFormatter formatter(section);
    EXPECT_EQ(page->FieldResultFormatting()->GetValue(&formatter, model.Model.get()), c.Text);
  }
}

TEST(FieldTypesTest, TocEntryLevels) {
  TdxFieldCalculatorService service;
  for (const auto& [code, level] : std::initializer_list<std::pair<String, int32_t>>{
           {u"{TC \"a\"}", 1}, {u"{TC \"a\" \\l 3}", 3}, {u"{TC \"a\" \\l x}", 0}}) {
    FieldModel model;
    model.Write(code);
    auto field = service.ParseField(model.Main(), model.Field(0));
    EXPECT_EQ(static_cast<TdxTocEntryField*>(field.get())->Level(), level) << ToUtf8(code);
  }
}

// ---- SEQ --------------------------------------------------------------------

TEST(SequenceFieldTest, CountersPerIdentifier) {
  ExpectUpdated({
      {u"{SEQ Figure}{SEQ Table}{SEQ Figure}", "112|"},
      {u"{SEQ Figure \\r 5}{SEQ Figure}{SEQ Figure \\c}", "566|"},
      {u"{SEQ Figure \\r x}{SEQ Figure}", "12|"},
      {u"{SEQ Figure \\h}[{SEQ Figure}]", "[2]|"},
      {u"{SEQ Figure \\h \\* roman}", "i|"},
      {u"{SEQ figure}{SEQ Figure}{SEQ figure}", "112|"},
      {u"{SEQ}{SEQ}", "|"},
      // The count stays at the largest integer instead of overflowing.
      {u"{SEQ a \\r 2147483647}-{SEQ a}", "2147483647-2147483647|"},
  });
}

TEST(SequenceFieldTest, ACollectionChangeRecountsFromTheStart) {
  FieldModel model;
  model.Updated(u"{SEQ a}{SEQ a}");
  WriteFields(model.Main(), 0, u"{SEQ a}");
  model.Update();
  EXPECT_EQ(Shown(model.Main()), "123|");
}

// Typing into a code drops the counts from that field on, not before it.
TEST(SequenceFieldTest, ACodeChangeRecountsFromThatField) {
  FieldModel model;
  ASSERT_EQ(model.Updated(u"{SEQ a}{SEQ a}{SEQ a}"), "123|");
  TdxField* second = model.Field(1);
  model.Main()->InsertText(model.Main()->GetRunLogPosition(second->Code().End()), u" \\r 7", false);
  model.Update();
  EXPECT_EQ(Shown(model.Main()), "178|");
}

// ---- document variables -----------------------------------------------------

TEST(DocumentVariablesTest, NamesValuesAndTheHost) {
  FieldModel model;
  TdxDocumentVariableCollection* variables = model.Model->Variables();
  variables->Add(u"Name", TValue(u"stored"));
  EXPECT_TRUE(variables->GetItem(u"name").IsEmpty());
  String text;
  variables->SetItem(u"Name", TValue(u"new"));
  variables->GetItem(u"Name").TryAsString(text);
  EXPECT_EQ(text, u"new");
  try {
    variables->SetItem(u"name", TValue(u"x"));
    ADD_FAILURE() << "an unknown variable was written";
  } catch (const Exception& AError) {
    EXPECT_EQ(AError.Message(),
              u"Error: document variable is either missing or deleted (from Variables collection)");
  }
  std::vector<String> seenArguments;
  model.Model->CalculateDocumentVariable().Add(
      [&](void*, TdxCalculateDocumentVariableEventArgs& A) {
        if (A.VariableName() != u"host")
          return;
        for (const IntfPtr<IdxArgument>& argument : A.Arguments())
          seenArguments.push_back(argument->Value());
        A.SetValue(TValue(u"answered"));
        A.SetHandled(true);
      });
  EXPECT_EQ(
      model.Updated(u"{DOCVARIABLE host a \"b c\"}[{DOCVARIABLE Name}][{DOCVARIABLE none|x}]"),
      "answered[new][]|");
  EXPECT_EQ(seenArguments, (std::vector<String>{u"a", u"b c"}));
}

// ---- the updater ------------------------------------------------------------

TEST(FieldUpdaterTest, CodeFieldsFirstThenTheFieldThenItsNewResult) {
  for (const auto& [value, shown] :
       std::initializer_list<std::pair<String, std::string>>{{u"x", "yes|"}, {u"y", "no|"}}) {
    FieldModel model;
    Bind(model.Model.get(), {{u"A", TValue(value)}, {u"B", TValue(u"inner")}});
    model.Model->MailMergeProperties()->SetViewMergedData(true);
    model.Model->Variables()->Add(u"v", TValue(u"{not a field}"));
    EXPECT_EQ(model.Updated(u"{IF {MERGEFIELD A} = \"x\" \"yes\" \"no\"}"), shown);
  }
  // The IF's new result holds a MERGEFIELD: it is updated after the IF.
  FieldModel model;
  Bind(model.Model.get(), {{u"A", TValue(u"x")}, {u"B", TValue(u"inner")}});
  model.Model->MailMergeProperties()->SetViewMergedData(true);
  model.Write(u"{IF {MERGEFIELD A} = \"x\" \"[{MERGEFIELD B}]\" \"no\"}");
  model.Update();
  EXPECT_EQ(Shown(model.Main()), "[inner]|");
}

TEST(FieldUpdaterTest, ShowingCodeAfterSuccessAndFailure) {
  FieldModel model;
  model.Write(u"{DATE \\@ \"yyyy\"|old}{DATE \\* Bogus|old}");
  model.Field(0)->SetIsCodeView(true);
  model.Field(1)->SetIsCodeView(true);
  model.Update();
  EXPECT_FALSE(model.Field(0)->IsCodeView());
  EXPECT_TRUE(model.Field(1)->IsCodeView());
  EXPECT_EQ(Shown(model.Main()), "2026old|");
}

// A calculation whose result model breaks off the insertion after the old
// result was deleted.
class BreakingCalculator : public InterfacedObject, public IdxFieldCalculatorService {
public:
  std::unique_ptr<TdxCalculateFieldResult> CalculateField(TdxPieceTable*, TdxField*,
                                                          TdxMailMergeDataMode,
                                                          TdxUpdateFieldOperationType) override {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"new", false);
    model->TdxSimpleDocumentModel::Selection()->Changed().Add(
        [](void*, TdxEventArgs&) { throw EInvalidOperation(u"broken"); });
    return std::make_unique<TdxCalculateFieldResult>(
        TdxCalculatedFieldValuePtr(new TdxCalculatedFieldValue(std::move(model))),
        TdxUpdateFieldOperationTypes{TdxUpdateFieldOperationType::Normal});
  }
  void PrepareField(TdxPieceTable*, TdxField*, TdxUpdateFieldOperationType) override {}
  void BeginUpdateFieldsOnLoad(TdxFieldUpdateOnLoadOptions*) override {}
  void EndUpdateFieldsOnLoad() override {}
};

// A failed update answered "not updated" yet had deleted the old result.
TEST(FieldUpdaterTest, AFailedUpdateLeavesTheOldResult) {
  FieldModel model;
  model.Write(u"a{X|old}b");
  model.Model->RemoveService(IdxFieldCalculatorService::IID);
  model.Model->AddService(IdxFieldCalculatorService::IID,
                          IntfPtr<IdxFieldCalculatorService>(new BreakingCalculator).Get());
  const TdxUpdateFieldOperationResult result =
      model.Main()->FieldUpdater()->UpdateField(model.Field(0), TdxMailMergeDataMode::None);
  EXPECT_EQ(result.UpdateFieldResult(), TdxUpdateFieldResult::FieldNotUpdated);
  EXPECT_EQ(Shown(model.Main()), "aoldb|");
  EXPECT_EQ(model.FieldCount(), 1);
}

// Nesting from a damaged file stops at the depth bound; deeper fields keep
// their results.
TEST(FieldUpdaterTest, UpdatesStopAtTheDepthBound) {
  FieldModel model;
  String code;
  for (int i = 0; i < 80; ++i)
    code += u"{SEQ a ";
  code += u"{DATE \\@ \"yyyy\"|old}";
  for (int i = 0; i < 80; ++i)
    code += u"}";
  model.Write(code);
  model.Update();
  // The outermost field is the last of the collection, at depth 1.
  auto result = [&](int32_t AIndex) {
    return model.Main()->GetRunPlainText(model.Field(AIndex)->Result().Start());
  };
  EXPECT_EQ(result(0), u"old");
  EXPECT_EQ(result(80 - TdxFieldUpdater::MaxUpdateDepth), u"");
  EXPECT_NE(result(81 - TdxFieldUpdater::MaxUpdateDepth), u"");
}

// A variable's document shown inside a field that already shows it would
// show itself again at every level: such a field keeps the result its copy
// brought along, so the document shows once, as it stands, whatever path
// leads back to it. Documents shown side by side, or one inside another
// that is not itself, each show in full.
TEST(FieldUpdaterTest, ADocumentShownInsideItselfShowsOnce) {
  struct TCase {
    const char16_t* Self;  // the document of variable "self"
    const char16_t* Other; // the document of variable "other"
    const char16_t* Text;  // what is updated
    const char* Shown;
  };
  const TCase cases[] = {
      {u"x{DOCVARIABLE self}", u"", u"{DOCVARIABLE self}", "x|"},
      // The copy into the result's own model updates the inner field there,
      // where no variable "self" is known: it brings an empty result along.
      {u"x{DOCVARIABLE self|old}", u"", u"{DOCVARIABLE self}", "x|"},
      {u"x{DOCVARIABLE self}y", u"", u"a{DOCVARIABLE self}b{DOCVARIABLE self}c", "axybxyc|"},
      {u"x{DOCVARIABLE self}{DOCVARIABLE self}", u"", u"{DOCVARIABLE self}", "x|"},
      // Through another document and back.
      {u"s{DOCVARIABLE other}", u"o{DOCVARIABLE self}", u"{DOCVARIABLE self}", "so|"},
      {u"s{DOCVARIABLE other}", u"o{DOCVARIABLE self}", u"{DOCVARIABLE other}", "os|"},
      // Nested in another field's result.
      {u"x{DOCVARIABLE self}", u"", u"{IF 1 = 1 \"{DOCVARIABLE self}\" \"n\"}", "x|"},
      // Not a cycle: the other document, shown in this one, in full.
      {u"s{DOCVARIABLE other}{DOCVARIABLE other}", u"o", u"{DOCVARIABLE self}", "soo|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Text) + " with self " + ToUtf8(c.Self));
    auto self = Construct<TdxDocumentModel>(96.0f, 96.0f);
    auto other = Construct<TdxDocumentModel>(96.0f, 96.0f);
    WriteFields(self->MainPieceTable(), 0, c.Self);
    WriteFields(other->MainPieceTable(), 0, c.Other);
    FieldModel model;
    model.Model->Variables()->Add(u"self", TValue(IntfPtr<IInterface>(self.get())));
    model.Model->Variables()->Add(u"other", TValue(IntfPtr<IInterface>(other.get())));
    EXPECT_EQ(model.Updated(c.Text), c.Shown);
    // A second update of the same fields ends as the first.
    model.Update();
    EXPECT_EQ(Shown(model.Main()), c.Shown);
  }
}

// Fields copied into a new result are updated again: documents that each
// show the next one twice double the work with every level.
TEST(FieldUpdaterTest, UpdatesOfOneCallAreBounded) {
  constexpr int Levels = 100;
  std::vector<std::unique_ptr<TdxDocumentModel>> documents;
  FieldModel model;
  for (int i = 0; i < Levels; ++i) {
    documents.push_back(Construct<TdxDocumentModel>(96.0f, 96.0f));
    const String next = u"d" + IntToStr(i + 1);
    WriteFields(documents.back()->MainPieceTable(), 0,
                u"x{DOCVARIABLE " + next + u"}{DOCVARIABLE " + next + u"}");
    model.Model->Variables()->Add(u"d" + IntToStr(i),
                                  TValue(IntfPtr<IInterface>(documents.back().get())));
  }
  const std::string shown = model.Updated(u"{DOCVARIABLE d0}");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 'x'),
            TdxFieldUpdater::UpdatesPerField + TdxFieldUpdater::UpdateAllowance);
}

// A field whose result is a document fills the model an earlier field of the
// same update gave back: that model, emptied, must give the result a new
// one gives. The earlier fields leave a style, bold text, paragraphs and
// copied variables behind in it; each case is updated once after them in
// the same update and once in an update of its own, and the two documents
// must be the same.
TEST(FieldUpdaterTest, AResultModelGivenBackGivesTheResultOfANewOne) {
  // "|" ends a paragraph; "*" makes the text before it, back to the last
  // mark, bold; AStyle, when given, is a paragraph style of that name,
  // bold when ABoldStyle, applied to the first paragraph.
  auto document = [](const String& AText, const String& AStyle = String(),
                     bool ABoldStyle = false) {
    auto result = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxPieceTable* main = result->MainPieceTable();
    int32_t position = 0;
    int32_t from = 0;
    for (Char c : AText) {
      if (c == u'|') {
        main->InsertParagraph(position++, false);
        from = position;
      } else if (c == u'*') {
        for (int32_t i = 0; i < main->Runs()->Count(); ++i) {
          const int32_t start = TdxDocumentModelPosition::FromRunStart(main, i).LogPosition();
          if (start >= from && start < position)
            main->Runs()->GetItem(i)->CharacterProperties()->SetFontBold(true);
        }
        from = position;
      } else {
        main->InsertText(position++, String(1, c), false);
      }
    }
    if (!AStyle.empty()) {
      auto style = std::make_unique<TdxParagraphStyle>(result.get(), nullptr, AStyle);
      if (ABoldStyle)
        style->CharacterProperties()->SetFontBold(true);
      else
        style->CharacterProperties()->SetFontItalic(true);
      main->Paragraphs()->GetItem(0)->SetParagraphStyleIndex(
          result->ParagraphStyles()->AddNewStyle(std::move(style)));
    }
    return result;
  };
  // Fields that give their models back first: a variable's styled document
  // and an IF, which copies the document's variables into its model.
  const auto warm = document(u"warm*|up", u"Custom", true);
  const String before = u"{DOCVARIABLE warm}{IF 1 = 1 \"w\" \"n\"}";
  const auto plain = document(u"ab*c");
  const auto paragraphs = document(u"a|b*|c");
  const auto empty = document(u"");
  const auto styled = document(u"styled", u"Custom", false);
  const auto otherStyle = document(u"other", u"Other", false);
  const auto nested = document(u"x");
  WriteFields(nested->MainPieceTable(), 1, u"{DOCVARIABLE inner}{IF 1 = 2 \"a\" \"b\"}");
  auto asValue = [](TdxDocumentModel* AModel) { return TValue(IntfPtr<IInterface>(AModel)); };
  const struct {
    const char* Name;
    std::optional<TValue> Value;
    const char16_t* Field;
    // What the case's field shows.
    const char* Shows;
  } cases[] = {
      {"text", TValue(u"plain text"), u"{DOCVARIABLE v|old}", "plain text"},
      {"text with paragraph marks", TValue(u"one\rtwo"), u"{DOCVARIABLE v|old}", "one|two"},
      {"empty text", TValue(u""), u"{DOCVARIABLE v|old}", ""},
      {"missing", std::nullopt, u"{DOCVARIABLE v|old}", ""},
      {"text, merge format", TValue(u"New words"), u"{DOCVARIABLE v \\* MERGEFORMAT|Old text}",
       "New words"},
      {"formatted document", asValue(plain.get()), u"{DOCVARIABLE v|old}", "abc"},
      {"document of paragraphs", asValue(paragraphs.get()), u"{DOCVARIABLE v|old}", "a|b|c"},
      {"empty document", asValue(empty.get()), u"{DOCVARIABLE v|old}", ""},
      {"document with the warm style's name", asValue(styled.get()), u"{DOCVARIABLE v|old}",
       "styled"},
      {"document with its own style", asValue(otherStyle.get()), u"{DOCVARIABLE v|old}", "other"},
      {"document with fields", asValue(nested.get()), u"{DOCVARIABLE v|old}", "xinner textb"},
      {"document, merge format", asValue(paragraphs.get()),
       u"{DOCVARIABLE v \\* MERGEFORMAT|Old text}", "a|b|c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Together: one update of every field. Apart: the fields before, then
    // the case in an update of its own, which starts without a model.
    std::string dumps[2];
    for (bool together : {true, false}) {
      FieldModel model;
      TdxDocumentVariableCollection* variables = model.Model->Variables();
      variables->Add(u"warm", asValue(warm.get()));
      variables->Add(u"inner", TValue(u"inner text"));
      if (c.Value)
        variables->Add(u"v", *c.Value);
      model.Write(before + c.Field);
      TdxFieldUpdater* updater = model.Main()->FieldUpdater();
      if (together) {
        model.Update();
      } else {
        // The case's field ends last: it is the last of the collection.
        TdxFieldList first = updater->GetFieldsToUpdate(nullptr);
        TdxField* last = first.back();
        first.pop_back();
        updater->UpdateFields(first, TdxUpdateFieldOperationType::Normal);
        updater->UpdateFields(TdxFieldList{last}, TdxUpdateFieldOperationType::Normal);
      }
      dumps[together] = DumpModel(*model.Model, true);
      EXPECT_EQ(Shown(model.Main()), std::string("warm|upw") + c.Shows + "|");
    }
    EXPECT_EQ(dumps[true], dumps[false]);
  }
}

// A selection that covered the old result covers the new, longer one; one
// that did not stays. "ab{DOCVARIABLE v|old}c": the result starts at 17.
TEST(FieldUpdaterTest, ASelectionOverTheOldResultCoversTheNewOne) {
  const struct {
    int32_t From, To, WidenedTo;
  } cases[] = {
      {17, 20, 30}, // exactly the old result
      {0, 20, 30},  // from the document start to the result's end
      {0, 1, 1},    // beside the field
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << ".." << c.To);
    FieldModel model;
    model.Model->Variables()->Add(u"v", TValue(u"a longer text"));
    model.Write(u"ab{DOCVARIABLE v|old}c");
    ASSERT_EQ(TdxDocumentModelPosition::FromRunStart(model.Main(), model.Field(0)->Result().Start())
                  .LogPosition(),
              17);
    TdxSelection* selection = model.Model->Selection();
    selection->SetStart(c.From);
    selection->SetEnd(c.To);
    model.Update();
    ASSERT_EQ(Shown(model.Main()), "aba longer textc|");
    EXPECT_EQ(selection->NormalizedStart(), c.From);
    EXPECT_EQ(selection->NormalizedEnd(), c.WidenedTo);
  }
}

// The old result goes as a delete of its range does, whether it is runs of
// one paragraph or reaches into the next: the bookmark inside it goes with
// it, the one around the field stays and follows, and undoing the update
// brings the old result back. "ab{DOCVARIABLE v|...}c": the result starts
// at 17.
TEST(FieldUpdaterTest, TheOldResultGoesAsADeleteOfItsRangeDoes) {
  const struct {
    const char16_t* Text;
    const char* Old;
  } cases[] = {
      {u"ab{DOCVARIABLE v|old}c", "aboldc|"},
      {u"ab{DOCVARIABLE v|o\rld}c", "abo|ldc|"},
      {u"ab{DOCVARIABLE v|\rold}c", "ab|oldc|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Text));
    FieldModel model;
    model.Model->Variables()->Add(u"v", TValue(u"new"));
    model.Write(c.Text);
    ASSERT_EQ(Shown(model.Main()), c.Old);
    const int32_t resultStart =
        TdxDocumentModelPosition::FromRunStart(model.Main(), model.Field(0)->Result().Start())
            .LogPosition();
    ASSERT_EQ(resultStart, 17);
    model.Main()->CreateBookmark(resultStart + 1, 1, u"inside");
    // From "b" to the final mark.
    TdxBookmark* around =
        model.Main()->CreateBookmark(1, model.Main()->DocumentEndLogPosition() - 1, u"around");
    model.Model->History()->Clear();
    model.Update();
    EXPECT_EQ(Shown(model.Main()), "abnewc|");
    ASSERT_EQ(model.Main()->Bookmarks()->Count(), 1);
    EXPECT_EQ(model.Main()->Bookmarks()->Item(0), around);
    EXPECT_EQ(around->Start(), 1);
    EXPECT_EQ(around->End(), model.Main()->DocumentEndLogPosition());
    ASSERT_TRUE(model.Model->History()->CanUndo());
    model.Model->History()->Undo();
    EXPECT_EQ(Shown(model.Main()), c.Old);
  }
}

TEST(FieldUpdaterTest, MergeFormatKeepsTheOldFormattingWordByWord) {
  FieldModel model;
  model.Model->Variables()->Add(u"v", TValue(u"New text and more"));
  model.Write(u"{DOCVARIABLE v \\* MERGEFORMAT|Big deal}");
  TdxTextRunBase* first = nullptr;
  // "Big" bold.
  for (int32_t i = 0; i < model.Main()->Runs()->Count(); ++i)
    if (model.Main()->GetRunPlainText(i) == u"Big deal")
      first = model.Main()->Runs()->GetItem(i);
  ASSERT_TRUE(first);
  model.Model->BeginUpdate();
  model.Main()->SplitTextRun(0, model.Main()->CalculateRunIndex(first, -1), 3);
  first->SetFontBold(true);
  model.Model->EndUpdate();
  model.Update();
  EXPECT_EQ(Shown(model.Main()), "New text and more|");
  std::string bold;
  for (int32_t i = model.Field(0)->Result().Start(); i < model.Field(0)->Result().End(); ++i)
    bold += model.Main()->Runs()->GetItem(i)->FontBold() ? "B"
                                                         : ToUtf8(model.Main()->GetRunPlainText(i));
  EXPECT_EQ(bold, "B text and more");
}

// A picture field keeps its picture's size when a document is loaded, and
// takes the new picture's own size on an ordinary update.
TEST(FieldUpdaterTest, PicturesKeepTheirSizeOnLoad) {
  for (const auto& [type, kept] :
       std::initializer_list<std::pair<TdxUpdateFieldOperationType, bool>>{
           {TdxUpdateFieldOperationType::Load, true},
           {TdxUpdateFieldOperationType::Normal, false}}) {
    FieldModel model;
    model.Model->RemoveService(IdxUriStreamService::IID);
    model.Write(u"{INCLUDEPICTURE \"none.png\" \\d|}");
    auto image = std::make_unique<TdxOfficeImage>(
        TdxOfficeImageFormat::Png, Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png));
    const int32_t at =
        TdxDocumentModelPosition::FromRunStart(model.Main(), model.Field(0)->Result().End())
            .LogPosition();
    model.Model->BeginUpdate();
    auto* picture = static_cast<TdxInlinePictureRun*>(
        model.Main()->InsertInlinePicture(at, image, 100, 100, false));
    picture->SetActualSize({500, 300});
    model.Model->EndUpdate();
    model.Main()->FieldUpdater()->UpdateFields(type);
    auto* updated = dynamic_cast<TdxInlinePictureRun*>(
        model.Main()->Runs()->GetItem(model.Field(0)->Result().Start()));
    ASSERT_TRUE(updated) << int(type);
    EXPECT_EQ(updated->ActualSize() == TSize({500, 300}), kept) << int(type);
  }
}

// Regression: a load's update replaced a result that ran over paragraph
// marks with the new value, and the text after the first mark was lost (a
// damaged file's field that never closed holds the rest of the document).
// The load keeps such a result; an update the user asks for replaces it,
// and a load still updates a result within one paragraph.
TEST(FieldUpdaterTest, ALoadKeepsAResultOverParagraphMarks) {
  const struct {
    const char16_t* Text;
    // A paragraph mark goes before " more".
    bool Break;
    TdxUpdateFieldOperationType Type;
    bool Kept;
  } cases[] = {
      {u"a{NUMPAGES|old more}b", true, TdxUpdateFieldOperationType::Load, true},
      {u"a{NUMPAGES|old more}b", true, TdxUpdateFieldOperationType::Normal, false},
      {u"a{NUMPAGES|old more}b", false, TdxUpdateFieldOperationType::Load, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.Text) << c.Break << int(c.Type));
    FieldModel model;
    model.Write(c.Text);
    TdxPieceTable* main = model.Main();
    if (c.Break) {
      int32_t at = 0;
      for (int32_t i = 0; i < main->Runs()->Count(); ++i) {
        const size_t found = main->GetRunNonEmptyText(i).find(u" more");
        if (found != String::npos) {
          at += static_cast<int32_t>(found);
          break;
        }
        at += main->Runs()->GetItem(i)->Length();
      }
      main->InsertParagraph(at, false);
    }
    const std::string written = Shown(main);
    ASSERT_NE(written.find(c.Break ? "old| more" : "old more"), std::string::npos) << written;
    main->FieldUpdater()->UpdateFields(c.Type);
    EXPECT_EQ(Shown(main) == written, c.Kept) << Shown(main);
  }
}

TEST(FieldUpdaterTest, FinalMergeLeavesOnlyTheValue) {
  FieldModel model;
  Bind(model.Model.get(), {{u"Name", TValue(u"Ann")}});
  model.Write(u"<{MERGEFIELD Name|x}>");
  // Over "<" and the field.
  const int32_t fieldEnd =
      TdxDocumentModelPosition::FromRunStart(model.Main(), model.Field(0)->Result().End())
          .LogPosition();
  TdxBookmark* bookmark = model.Main()->CreateBookmark(0, fieldEnd + 1, u"b");
  TdxMailMergeFieldUpdater updater(model.Main());
  updater.UpdateFields(TdxUpdateFieldOperationType::Normal);
  EXPECT_EQ(model.FieldCount(), 0);
  EXPECT_EQ(Shown(model.Main()), "<Ann>|");
  EXPECT_EQ(bookmark->Start(), 0);
  EXPECT_EQ(bookmark->End(), 4);
}

// ---- piece-table field operations -------------------------------------------

TEST(PieceTableFieldCalculationTest, TokensTocFieldsAndNoCalculator) {
  FieldModel model;
  model.Write(u"{toc \\o|x}{TOCX|y}{ TOC|z}");
  EXPECT_EQ(model.Main()->GetFieldToken(model.Field(0))->Value(), u"TOC");
  EXPECT_EQ(model.Main()->GetTocFields(), (std::vector<TdxField*>{model.Field(0), model.Field(2)}));
  model.Model->RemoveService(IdxFieldCalculatorService::IID);
  std::unique_ptr<TdxCalculateFieldResult> result = model.Main()->CalculateFieldResult(
      model.Field(1), TdxMailMergeDataMode::None, TdxUpdateFieldOperationType::Normal);
  EXPECT_TRUE(result->Value()->IsNull());
  EXPECT_EQ(result->UpdateType(),
            TdxUpdateFieldOperationTypes{TdxUpdateFieldOperationType::Normal});
  const bool codeView = model.Field(1)->IsCodeView();
  model.Main()->ToggleFieldCodesFromCommandOrApi(model.Field(1));
  EXPECT_NE(model.Field(1)->IsCodeView(), codeView);
}

} // namespace
} // namespace zendrel::test
