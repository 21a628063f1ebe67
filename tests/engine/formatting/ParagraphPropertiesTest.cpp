/*
 * Checks how paragraph formatting values are written, shared through the cache, undone and merged
 * in a document model. A value appears in two forms: a free-standing item from NewBase that its
 * setters edit in place, and a paragraph's holder, which keeps an index into the model's paragraph
 * cache and moves to another index through a history item. One table of setter cases runs against
 * both forms, so they have to obey the same rules for values and use bits. A use bit says whether
 * a property is set here or merely has a value, and merging and change detection depend on it. The
 * plain-text switch is static state shared by all models, so tests change it only inside a scope
 * object.
 */
#include "engine/formatting/ParagraphProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/formatting/CharacterTestSupport.h"
#include "tests/engine/formatting/PackedFieldsTestSupport.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel {
namespace {

using TParagraphInfo = TdxParagraphFormattingInfo;
using TParagraphOptions = TdxParagraphFormattingOptions;
using TParagraphOption = TdxRichEditUsedParagraphFormattingOption;
using TChange = TdxParagraphFormattingChangeType;
using TParagraphAlign = TdxRichEditParagraphAlignment;
using TIndent = TdxRichEditParagraphFirstLineIndent;
using TSpacing = TdxRichEditParagraphLineSpacing;

// ---- Fixtures -------------------------------------------------------------------

// A model that allows paragraph formatting and has the paragraph caches: the
// character tests' model (simple caches and capabilities).
class TParagraphTestModel : public test::TestCharacterDocumentModel {
public:
  using test::TestCharacterDocumentModel::TestCharacterDocumentModel;

  // The lookup goes through SimpleDocumentCacheOf, which raises the internal error for a model
  // without paragraph caches, as MissingCachesAndConvertersAreReported shows with a
  // TestDocumentModel.
  TdxParagraphFormattingCache* ParagraphCache() const {
    return SimpleDocumentCacheOf(this).ParagraphFormattingCache();
  }
};

// Starts from an empty set, so an empty list gives "nothing used". Naming an option twice does no
// harm, as its bit is just set again.
TParagraphOptions Used(std::initializer_list<TParagraphOption> AOptions) {
  TParagraphOptions result;
  for (TParagraphOption option : AOptions)
    result.SetValue(option, true);
  return result;
}

// The border cases in ParagraphSetterCases recognise their value by a width of 10, so the default
// here and those checks have to change together. Callers pass *SingleBorder(), whose object dies
// at the end of the statement, so a setter has to keep the value and not the reference.
std::unique_ptr<TdxBorderInfo> SingleBorder(int32_t AWidth = 10) {
  auto border = std::make_unique<TdxBorderInfo>();
  border->SetStyle(TdxBorderLineStyle::Single);
  border->SetWidth(AWidth);
  return border;
}

// Sets and clears the plain-text switch around a scope.
struct TPlainTextScope {
  // The setting belongs to the info class, not to a model, and would otherwise carry over into
  // later tests. The destructor also runs when a fatal assertion or an exception leaves the scope
  // early. Scopes do not nest: no earlier state is saved, so the inner one ending restores the
  // default while the outer one is still open.
  TPlainTextScope() { TParagraphInfo::SetPlainTextParagraphSettings(); }
  ~TPlainTextScope() { TParagraphInfo::RestoreDefaultParagraphSettings(); }
};

// Gives each test a new model, so indices, history counts and recorded change actions start afresh
// and can be compared with fixed numbers.
struct ParagraphModelTest : ::testing::Test {
  std::unique_ptr<TParagraphTestModel> Model = Construct<TParagraphTestModel>();
  // Must stay below Model: members are initialised in the order of their declaration, and this one
  // reads Model. It does not own the table and is valid as long as the model lives.
  TestPieceTable* Table = Model->MainPieceTable();

  // A private value being edited, as a holder's clone is.
  std::unique_ptr<TdxParagraphFormattingBase>
  NewBase(const TParagraphInfo& AInfo = TParagraphInfo(), TParagraphOptions AOptions = {}) {
    // The default AInfo is a temporary that is gone once the calling statement ends, yet tests
    // read Info() later, so they rely on the item holding its own value rather than the pointer
    // passed here.
    return std::make_unique<TdxParagraphFormattingBase>(Table, Model.get(), &AInfo, AOptions);
  }
  // A new paragraph whose holder reports the whole document as the range of
  // its changes, so that their actions reach the model.
  TestCustomParagraph* NewParagraph() {
    // The new paragraph's holder starts at index 0, the default item that uses nothing.
    TestCustomParagraph* paragraph = Table->AddParagraph({2, 1});
    paragraph->ParagraphProperties()->OnObtainAffectedRange().Add(
        [](void*, TdxObtainAffectedRangeEventArgs& AArgs) {
          AArgs.SetStart(0);
          AArgs.SetEnd(0);
        });
    return paragraph;
  }
  // Adding a paragraph records no undo item, which is why some tests expect exactly 0 or 1 after
  // NewParagraph. Tests that write in a loop take the count first and compare differences.
  int32_t HistoryCount() const { return Model->History()->Count(); }
};

// ---- Change actions ---------------------------------------------------------------

TEST(ParagraphChangeActionsTest, EachKindHasItsActions) {
  using TAction = TdxDocumentModelChangeAction;
  const TdxDocumentModelChangeActions R{TAction::Redraw, TAction::ResetPrimaryLayout,
                                        TAction::ResetSecondaryLayout,
                                        TAction::ResetSelectionLayout, TAction::ResetRuler};
  // Differs from R in one action: ForceResetHorizontalRuler stands in place of ResetRuler, not
  // beside it.
  const TdxDocumentModelChangeActions H{
      TAction::Redraw, TAction::ResetPrimaryLayout, TAction::ResetSecondaryLayout,
      TAction::ResetSelectionLayout, TAction::ForceResetHorizontalRuler};
  // Differs from R in one action: ResetAllPrimaryLayout stands in place of ResetPrimaryLayout.
  const TdxDocumentModelChangeActions P{TAction::Redraw, TAction::ResetAllPrimaryLayout,
                                        TAction::ResetSecondaryLayout,
                                        TAction::ResetSelectionLayout, TAction::ResetRuler};
  // Kinds 0..27: indents and list changes also reset the horizontal ruler,
  // a page break the whole layout.
  const std::string expected = "-RHHRRRRHHRRRPRRRRRRRRRHRRRR";
  // The character at position n is the expectation for the kind numbered n: position 0 is '-',
  // position 13 is 'P', position 23 is 'H'. The string has 28 characters, so BottomBorder has to
  // be 27. A kind inserted before it shifts the later positions and stops the test here, before
  // the loop compares kinds with the wrong letters.
  ASSERT_EQ(expected.size(), static_cast<size_t>(TChange::BottomBorder) + 1);
  for (size_t kind = 0; kind < expected.size(); ++kind) {
    SCOPED_TRACE(kind);
    const TdxDocumentModelChangeActions actions =
        GetParagraphFormattingChangeActions(static_cast<TChange>(kind));
    switch (expected[kind]) {
    case 'R':
      EXPECT_EQ(actions, R);
      break;
    case 'H':
      EXPECT_EQ(actions, H);
      break;
    case 'P':
      EXPECT_EQ(actions, P);
      break;
    // Reached by '-' alone, so by kind 0, which must give an empty set.
    default:
      EXPECT_EQ(actions, TdxDocumentModelChangeActions());
      break;
    }
  }
  // 28 is one past BottomBorder. A number outside the enumeration has to raise the internal error
  // and not return some set of actions.
  EXPECT_EQ(MessageOf([] { GetParagraphFormattingChangeActions(static_cast<TChange>(28)); }),
            InternalErrorMessage);
}

// ---- Setter rules -------------------------------------------------------------------

// One property: writing the value a fresh info has, writing another value,
// and recognising that other value. Run on cache items and on holders.
struct TParagraphSetterCase {
  const char* Name;
  // Not unique among the cases: a type and its value share one use bit, so LineSpacingType and
  // LineSpacing both name UseLineSpacing, and the two first-line indent cases both name
  // UseFirstLineIndent. Their change kinds still differ.
  TParagraphOption Option;
  TChange Kind;
  // Takes the interface that cache items and holders have in common, which lets one case run on
  // both.
  std::function<void(IdxParagraphProperties&)> WriteFresh;
  // The value has to differ from a fresh info, but it may equal the cache's default item.
  // WidowOrphanControl is such a case: true is already the default there, so on a holder the write
  // changes the use bit alone and still has to move the index.
  std::function<void(IdxParagraphProperties&)> WriteOther;
  std::function<bool(const IdxParagraphProperties&)> HasOther;
};

std::vector<TParagraphSetterCase> ParagraphSetterCases() {
  using P = IdxParagraphProperties;
  // The first lambda of a case has to repeat exactly what a default-constructed info holds, since
  // BaseSettersWriteTheirValueAndMarkTheirUse expects no difference afterwards. The left indent
  // uses -720 on purpose of coverage: indents to the left may be negative, unlike the four values
  // in NegativeValuesAreRejectedAndChangeNothing. 2.5f is exact in binary, so comparing it with ==
  // is sound.
  return {
      {"Alignment", TParagraphOption::UseAlignment, TChange::Alignment,
       [](P& A) { A.SetAlignment(TParagraphAlign::Left); },
       [](P& A) { A.SetAlignment(TParagraphAlign::Center); },
       [](const P& A) { return A.Alignment() == TParagraphAlign::Center; }},
      {"LeftIndent", TParagraphOption::UseLeftIndent, TChange::LeftIndent,
       [](P& A) { A.SetLeftIndent(0); }, [](P& A) { A.SetLeftIndent(-720); },
       [](const P& A) { return A.LeftIndent() == -720; }},
      {"RightIndent", TParagraphOption::UseRightIndent, TChange::RightIndent,
       [](P& A) { A.SetRightIndent(0); }, [](P& A) { A.SetRightIndent(360); },
       [](const P& A) { return A.RightIndent() == 360; }},
      {"SpacingBefore", TParagraphOption::UseSpacingBefore, TChange::SpacingBefore,
       [](P& A) { A.SetSpacingBefore(0); }, [](P& A) { A.SetSpacingBefore(120); },
       [](const P& A) { return A.SpacingBefore() == 120; }},
      {"SpacingAfter", TParagraphOption::UseSpacingAfter, TChange::SpacingAfter,
       [](P& A) { A.SetSpacingAfter(0); }, [](P& A) { A.SetSpacingAfter(240); },
       [](const P& A) { return A.SpacingAfter() == 240; }},
      {"LineSpacingType", TParagraphOption::UseLineSpacing, TChange::LineSpacingType,
       [](P& A) { A.SetLineSpacingType(TSpacing::Single); },
       [](P& A) { A.SetLineSpacingType(TSpacing::Exactly); },
       [](const P& A) { return A.LineSpacingType() == TSpacing::Exactly; }},
      {"LineSpacing", TParagraphOption::UseLineSpacing, TChange::LineSpacing,
       [](P& A) { A.SetLineSpacing(0); }, [](P& A) { A.SetLineSpacing(2.5f); },
       [](const P& A) { return A.LineSpacing() == 2.5f; }},
      {"FirstLineIndentType", TParagraphOption::UseFirstLineIndent, TChange::FirstLineIndentType,
       [](P& A) { A.SetFirstLineIndentType(TIndent::None); },
       [](P& A) { A.SetFirstLineIndentType(TIndent::Hanging); },
       [](const P& A) { return A.FirstLineIndentType() == TIndent::Hanging; }},
      {"FirstLineIndent", TParagraphOption::UseFirstLineIndent, TChange::FirstLineIndent,
       [](P& A) { A.SetFirstLineIndent(0); }, [](P& A) { A.SetFirstLineIndent(360); },
       [](const P& A) { return A.FirstLineIndent() == 360; }},
      {"SuppressHyphenation", TParagraphOption::UseSuppressHyphenation,
       TChange::SuppressHyphenation, [](P& A) { A.SetSuppressHyphenation(false); },
       [](P& A) { A.SetSuppressHyphenation(true); },
       [](const P& A) { return A.SuppressHyphenation(); }},
      {"SuppressLineNumbers", TParagraphOption::UseSuppressLineNumbers,
       TChange::SuppressLineNumbers, [](P& A) { A.SetSuppressLineNumbers(false); },
       [](P& A) { A.SetSuppressLineNumbers(true); },
       [](const P& A) { return A.SuppressLineNumbers(); }},
      {"ContextualSpacing", TParagraphOption::UseContextualSpacing, TChange::ContextualSpacing,
       [](P& A) { A.SetContextualSpacing(false); }, [](P& A) { A.SetContextualSpacing(true); },
       [](const P& A) { return A.ContextualSpacing(); }},
      {"PageBreakBefore", TParagraphOption::UsePageBreakBefore, TChange::PageBreakBefore,
       [](P& A) { A.SetPageBreakBefore(false); }, [](P& A) { A.SetPageBreakBefore(true); },
       [](const P& A) { return A.PageBreakBefore(); }},
      {"BeforeAutoSpacing", TParagraphOption::UseBeforeAutoSpacing, TChange::BeforeAutoSpacing,
       [](P& A) { A.SetBeforeAutoSpacing(false); }, [](P& A) { A.SetBeforeAutoSpacing(true); },
       [](const P& A) { return A.BeforeAutoSpacing(); }},
      {"AfterAutoSpacing", TParagraphOption::UseAfterAutoSpacing, TChange::AfterAutoSpacing,
       [](P& A) { A.SetAfterAutoSpacing(false); }, [](P& A) { A.SetAfterAutoSpacing(true); },
       [](const P& A) { return A.AfterAutoSpacing(); }},
      {"KeepWithNext", TParagraphOption::UseKeepWithNext, TChange::KeepWithNext,
       [](P& A) { A.SetKeepWithNext(false); }, [](P& A) { A.SetKeepWithNext(true); },
       [](const P& A) { return A.KeepWithNext(); }},
      {"KeepLinesTogether", TParagraphOption::UseKeepLinesTogether, TChange::KeepLinesTogether,
       [](P& A) { A.SetKeepLinesTogether(false); }, [](P& A) { A.SetKeepLinesTogether(true); },
       [](const P& A) { return A.KeepLinesTogether(); }},
      {"WidowOrphanControl", TParagraphOption::UseWidowOrphanControl, TChange::WidowOrphanControl,
       [](P& A) { A.SetWidowOrphanControl(false); }, [](P& A) { A.SetWidowOrphanControl(true); },
       [](const P& A) { return A.WidowOrphanControl(); }},
      {"OutlineLevel", TParagraphOption::UseOutlineLevel, TChange::OutlineLevel,
       [](P& A) { A.SetOutlineLevel(0); }, [](P& A) { A.SetOutlineLevel(9); },
       [](const P& A) { return A.OutlineLevel() == 9; }},
      {"BackColor", TParagraphOption::UseBackColor, TChange::BackColor,
       [](P& A) { A.SetBackColor(0); }, [](P& A) { A.SetBackColor(0xFF00FF00); },
       [](const P& A) { return A.BackColor() == 0xFF00FF00; }},
      {"LeftBorder", TParagraphOption::UseLeftBorder, TChange::LeftBorder,
       [](P& A) { A.SetLeftBorder(TdxBorderInfo()); },
       [](P& A) { A.SetLeftBorder(*SingleBorder()); },
       [](const P& A) { return A.LeftBorder().Width() == 10; }},
      {"RightBorder", TParagraphOption::UseRightBorder, TChange::RightBorder,
       [](P& A) { A.SetRightBorder(TdxBorderInfo()); },
       [](P& A) { A.SetRightBorder(*SingleBorder()); },
       [](const P& A) { return A.RightBorder().Width() == 10; }},
      {"TopBorder", TParagraphOption::UseTopBorder, TChange::TopBorder,
       [](P& A) { A.SetTopBorder(TdxBorderInfo()); }, [](P& A) { A.SetTopBorder(*SingleBorder()); },
       [](const P& A) { return A.TopBorder().Width() == 10; }},
      {"BottomBorder", TParagraphOption::UseBottomBorder, TChange::BottomBorder,
       [](P& A) { A.SetBottomBorder(TdxBorderInfo()); },
       [](P& A) { A.SetBottomBorder(*SingleBorder()); },
       [](const P& A) { return A.BottomBorder().Width() == 10; }},
  };
}

// Writing the value it already has marks a property used; every setter marks
// exactly its own bit.
TEST_F(ParagraphModelTest, BaseSettersWriteTheirValueAndMarkTheirUse) {
  const TParagraphInfo fresh;
  for (const TParagraphSetterCase& c : ParagraphSetterCases()) {
    SCOPED_TRACE(c.Name);
    // A new item for each case, because use bits would otherwise add up and the comparison with a
    // single bit would fail from the second case on.
    auto base = NewBase();
    c.WriteFresh(*base);
    EXPECT_EQ(base->Options(), Used({c.Option}));
    // The value is still equal to a fresh one although the bit is now set: being used is kept
    // apart from what the value is.
    EXPECT_TRUE(base->Info()->Equals(&fresh));
    c.WriteOther(*base);
    EXPECT_TRUE(c.HasOther(*base));
    EXPECT_EQ(base->Options(), Used({c.Option}));
  }
}

// A type and its value form a pair under one use bit. Writing a type sets the value to 0, unless
// the bit is set and the type is the same already. Code that sets both therefore has to write the
// type first and the value second.
TEST_F(ParagraphModelTest, WritingATypeResetsItsValue) {
  TParagraphInfo indented;
  indented.SetFirstLineIndentType(TIndent::Indented);
  indented.SetFirstLineIndent(360);
  indented.SetLineSpacingType(TSpacing::Multiple);
  indented.SetLineSpacing(1.15f);
  auto base = NewBase(
      indented, Used({TParagraphOption::UseFirstLineIndent, TParagraphOption::UseLineSpacing}));

  // Indented with 360 becomes Hanging with 0, as a distance given for one type is not carried over
  // to another.
  base->SetFirstLineIndentType(TIndent::Hanging);
  EXPECT_EQ(base->FirstLineIndentType(), TIndent::Hanging);
  EXPECT_EQ(base->FirstLineIndent(), 0);
  base->SetFirstLineIndent(360);
  base->SetFirstLineIndentType(TIndent::Hanging);
  EXPECT_EQ(base->FirstLineIndent(), 360) << "the same type again changes nothing";

  // The 1.15 was a factor for Multiple; under Exactly it is cleared to 0 until a new value is
  // written.
  base->SetLineSpacingType(TSpacing::Exactly);
  EXPECT_EQ(base->LineSpacing(), 0.0f);
  // Writing the value leaves the type alone, so the reset works in one direction only.
  base->SetLineSpacing(240);
  EXPECT_EQ(base->LineSpacingType(), TSpacing::Exactly);
  EXPECT_EQ(base->LineSpacing(), 240.0f);

  // Without the use bit the same type still resets the value: it becomes used.
  auto unused = NewBase(indented);
  unused->SetFirstLineIndentType(TIndent::Indented);
  EXPECT_EQ(unused->FirstLineIndent(), 0);
  EXPECT_EQ(unused->Options(), Used({TParagraphOption::UseFirstLineIndent}));
}

TEST_F(ParagraphModelTest, MultipleLineSpacingMapsToTheNamedTypes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct TCase {
    float Value;
    TSpacing Type;
    float Spacing;
  };
  // Each row gives the value written, the type expected and the spacing expected. Close values
  // count as the named type: 1.00005 is Single, while 1.001 is already Multiple. The spacing is
  // stored as given, so 1.00005 is not rounded to 1. Zero and negative input do not fail here but
  // give Single with 0, whereas SetLineSpacing(-1) raises an error.
  const TCase cases[] = {
      {2.0f, TSpacing::Double, 2.0f},       {1.5f, TSpacing::Sesquialteral, 1.5f},
      {1.0f, TSpacing::Single, 1.0f},       {1.00005f, TSpacing::Single, 1.00005f},
      {1.001f, TSpacing::Multiple, 1.001f}, {3.0f, TSpacing::Multiple, 3.0f},
      {1.15f, TSpacing::Multiple, 1.15f},   {0.0f, TSpacing::Single, 0.0f},
      {-1.0f, TSpacing::Single, 0.0f},
  };
  TParagraphInfo multiple;
  multiple.SetLineSpacingType(TSpacing::Multiple);
  multiple.SetLineSpacing(1.15f);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    // Begins as Multiple with its use bit set, so a row expecting another type shows that the
    // setter changed it.
    auto base = NewBase(multiple, Used({TParagraphOption::UseLineSpacing}));
    base->SetMultipleLineSpacing(c.Value);
    EXPECT_EQ(base->LineSpacingType(), c.Type);
    EXPECT_EQ(base->LineSpacing(), c.Spacing);
  }

  // Built without use bits, so that the empty options below prove that a rejected write does not
  // mark the property either.
  auto base = NewBase(multiple);
  // NaN compares false with everything, so it matches neither the "zero or less" rows nor a named
  // type and needs a check of its own. The message names LineSpacing, the property, and not the
  // method called.
  EXPECT_EQ(MessageOf([&] { base->SetMultipleLineSpacing(nan); }),
            u"'NAN' is not a valid value for 'LineSpacing'");
  EXPECT_TRUE(base->Info()->Equals(&multiple)) << "a rejected value changes nothing";
  EXPECT_EQ(base->Options(), TParagraphOptions());
}

TEST_F(ParagraphModelTest, NegativeValuesAreRejectedAndChangeNothing) {
  struct TCase {
    const char* Name;
    std::function<void(IdxParagraphProperties&)> Write;
    std::u16string Message;
  };
  const TCase cases[] = {
      {"SpacingBefore", [](auto& A) { A.SetSpacingBefore(-1); },
       u"'-1' is not a valid value for 'SpacingBefore'"},
      {"SpacingAfter", [](auto& A) { A.SetSpacingAfter(-1); },
       u"'-1' is not a valid value for 'SpacingAfter'"},
      {"FirstLineIndent", [](auto& A) { A.SetFirstLineIndent(-1); },
       u"'-1' is not a valid value for 'FirstLineIndent'"},
      {"LineSpacing", [](auto& A) { A.SetLineSpacing(-1); },
       u"'-1' is not a valid value for 'LineSpacing'"},
  };
  // The item starts with a used spacing of 100 and the holder with a written alignment, so there
  // is something to lose if a failed write were to reset or half apply a value.
  TParagraphInfo info;
  info.SetSpacingBefore(100);
  auto item = NewBase(info, Used({TParagraphOption::UseSpacingBefore}));
  TdxParagraphProperties* holder = NewParagraph()->ParagraphProperties();
  holder->SetAlignment(TParagraphAlign::Right);
  const int32_t index = holder->Index();
  const int32_t history = HistoryCount();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MessageOf([&] { c.Write(*item); }), c.Message);
    EXPECT_TRUE(item->Info()->Equals(&info));
    EXPECT_EQ(item->Options(), Used({TParagraphOption::UseSpacingBefore}));

    EXPECT_EQ(MessageOf([&] { c.Write(*holder); }), c.Message);
    // An unchanged index and history count mean that the value is checked before the holder moves
    // or records anything; there is no empty undo item left behind.
    EXPECT_EQ(holder->Index(), index);
    EXPECT_EQ(HistoryCount(), history);
  }
}

TEST_F(ParagraphModelTest, NothingChangesWhereParagraphFormattingIsNotAllowed) {
  TdxParagraphProperties* holder = NewParagraph()->ParagraphProperties();
  // Switched off after the paragraph was added. From here on setters return quietly: the calls
  // below raise nothing, so a caller cannot tell from the call that it had no effect.
  Model->Capabilities()->SetParagraphFormatting(TdxDocumentCapability::Disabled);
  auto base = NewBase();
  base->SetAlignment(TParagraphAlign::Center);
  base->SetMultipleLineSpacing(2.0f);
  // The item made by the inner NewBase() lives until the end of the full expression, which is long
  // enough for the comparison to read its info.
  EXPECT_TRUE(base->Info()->Equals(NewBase()->Info()));
  EXPECT_EQ(base->Options(), TParagraphOptions());

  holder->SetAlignment(TParagraphAlign::Center);
  // Index 0 means that the holder still points at the default item, so neither the alignment nor
  // its use bit was stored.
  EXPECT_EQ(holder->Index(), 0);
  EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(ParagraphModelTest, ClonesAreOrdinaryItemsOfTheSameValue) {
  TParagraphInfo info;
  info.SetLeftIndent(720);
  info.SetTopBorder(*SingleBorder());
  auto base = NewBase(info, Used({TParagraphOption::UseLeftIndent}));
  std::unique_ptr<TdxParagraphFormattingBase> clone = CloneOf(base.get());
  // The clone has an info object of its own, so editing the clone cannot alter the item it came
  // from.
  EXPECT_NE(clone->Info(), base->Info());
  EXPECT_TRUE(clone->Equals(base.get()));
  EXPECT_EQ(clone->PieceTable(), Table);

  // The built-in items are of the derived class TdxDefaultParagraphFormattingBase. Cloning one
  // must give the plain base class, with the values and use bits kept.
  const TdxParagraphFormattingBase* builtIn = Model->ParagraphCache()->GetItem(1);
  std::unique_ptr<TdxParagraphFormattingBase> builtInClone = CloneOf(builtIn);
  // typeid gives the dynamic type for a reference to a polymorphic class; naming the reference
  // first keeps the pointer's operator* out of the typeid operand.
  const TdxParagraphFormattingBase& builtInCloneRef = *builtInClone;
  EXPECT_EQ(typeid(builtInCloneRef), typeid(TdxParagraphFormattingBase));
  EXPECT_TRUE(builtInClone->Equals(builtIn));

  // Another model: compared by value.
  auto other = Construct<TParagraphTestModel>();
  // Declared after the model it refers to, so it is destroyed before that model.
  TdxParagraphFormattingBase elsewhere(other->MainPieceTable(), other.get(), &info,
                                       Used({TParagraphOption::UseLeftIndent}));
  EXPECT_TRUE(base->Equals(&elsewhere));
  // The use bit was set before and stays set, so the difference found below comes from the value
  // alone, 0 against 720.
  elsewhere.SetLeftIndent(0);
  EXPECT_FALSE(base->Equals(&elsewhere));
}

// ---- Caches -------------------------------------------------------------------------

TEST_F(ParagraphModelTest, AFreshCacheHoldsTheTwoDefaultItems) {
  TdxParagraphFormattingCache* cache = Model->ParagraphCache();
  const TParagraphInfo* defaults =
      SimpleDocumentCacheOf(Model.get()).ParagraphFormattingInfoCache()->DefaultItem();
  EXPECT_EQ(defaults->SpacingAfter(), 200);
  EXPECT_EQ(defaults->LineSpacingType(), TSpacing::Multiple);
  EXPECT_EQ(defaults->LineSpacing(), 1.15f);
  EXPECT_TRUE(defaults->WidowOrphanControl());
  // Built by hand from a fresh info with just the four differing properties, so an unexpected
  // fifth difference in the defaults makes the comparison fail.
  TParagraphInfo expected;
  expected.SetSpacingAfter(200);
  expected.SetLineSpacingType(TSpacing::Multiple);
  expected.SetLineSpacing(1.15f);
  expected.SetWidowOrphanControl(true);
  EXPECT_TRUE(defaults->Equals(&expected)) << "nothing else differs from a fresh info";

  // Both items hold the same values and differ in their use bits: item 0 uses nothing, item 1 uses
  // everything. Holders start at 0, and a merge that ends with item 1 leaves no property open.
  // Stops the test on failure because the items are read by index below.
  ASSERT_EQ(cache->Count(), 2);
  EXPECT_EQ(cache->GetItem(0)->Options().Value().Bits(), 0u);
  // 0x3FFFFF has 22 bits set, one for each option. It agrees with ParagraphSetterCases: 24 cases,
  // of which two pairs share a bit.
  EXPECT_EQ(cache->GetItem(1)->Options().Value().Bits(), 0x3FFFFFu);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(cache->GetItem(i)->Info()->Equals(defaults));
    auto item = dynamic_cast<const TdxDefaultParagraphFormattingBase*>(cache->GetItem(i));
    ASSERT_NE(item, nullptr);
    // Compares pointers, unlike the value check above: both items refer to the one default held by
    // the info cache.
    EXPECT_EQ(item->DefaultInfo(), defaults);
    EXPECT_EQ(item->PieceTable(), Table);
  }
  EXPECT_TRUE(cache->DefaultInfo()->Equals(defaults));

  auto empty = NewBase(expected);
  auto all = NewBase(expected, TParagraphOptions::AllOptions());
  // The lookup goes by value and use bits, so an ordinary item finds the built-in one despite the
  // different class. The count below stays 2, which shows that no duplicate was added.
  EXPECT_EQ(cache->GetItemIndex(empty.get()), 0);
  EXPECT_EQ(cache->GetItemIndex(all.get()), 1);
  EXPECT_EQ(cache->Count(), 2);
}

TEST(ParagraphCacheTest, ThePlainTextSwitchSelectsTheDefaultParagraph) {
  // Has to stand before the model, because the default paragraph is chosen while the caches are
  // being built. Being declared first, it is also the last to go, so the switch stays on for as
  // long as the model exists.
  TPlainTextScope plainText;
  auto model = Construct<TParagraphTestModel>();
  const TParagraphInfo* defaults = model->ParagraphCache()->DefaultInfo();
  EXPECT_EQ(defaults->SpacingAfter(), 0);
  EXPECT_EQ(defaults->LineSpacingType(), TSpacing::Single);
  EXPECT_EQ(defaults->LineSpacing(), 0.0f);
  // Widow and orphan control stays on in both settings; the spacing after and the line spacing are
  // what the switch changes.
  EXPECT_TRUE(defaults->WidowOrphanControl());
}

TEST(ParagraphCacheTest, MissingCachesAndConvertersAreReported) {
  // With the normal settings the default paragraph needs the unit converter, so a null one is
  // refused at construction and not at a later read.
  EXPECT_THROW(Construct<TdxParagraphFormattingInfoCache>(nullptr), EArgumentNilException);
  {
    TPlainTextScope plainText;
    EXPECT_EQ(Construct<TdxParagraphFormattingInfoCache>(nullptr)->Count(), 1)
        << "the plain-text default needs no converter";
  }
  EXPECT_THROW(Construct<TdxParagraphFormattingCache>(nullptr), EArgumentNilException);

  // A model whose document cache has no paragraph caches.
  auto model = Construct<TestDocumentModel>();
  EXPECT_EQ(MessageOf([&] { SimpleDocumentCacheOf(model.get()); }), InternalErrorMessage);
  TdxParagraphProperties* holder =
      model->MainPieceTable()->AddParagraph({1})->ParagraphProperties();
  // The holder can be had even from such a model. The caches are looked up when a value is read,
  // so the error appears at Alignment() and not here.
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(MessageOf([&] { holder->Alignment(); }), InternalErrorMessage);

  // Without a piece table the paragraph returns null instead of a holder, so callers have to allow
  // for that, whereas constructing a holder directly on null raises an error.
  TestCustomParagraph detached(nullptr);
  EXPECT_EQ(detached.ParagraphProperties(), nullptr) << "no piece table, no formatting";
  EXPECT_THROW(TdxParagraphProperties(nullptr), EArgumentNilException);
}

// ---- Holders ------------------------------------------------------------------------

TEST_F(ParagraphModelTest, AHolderSetterIsOneUndoItemWithItsKindsActions) {
  for (const TParagraphSetterCase& c : ParagraphSetterCases()) {
    SCOPED_TRACE(c.Name);
    // A new paragraph for each case starts at index 0 with a change count of 0. The model is
    // shared by the cases, so its history and recorded actions keep growing and are compared
    // through the differences taken below.
    TestCustomParagraph* paragraph = NewParagraph();
    TdxParagraphProperties* holder = paragraph->ParagraphProperties();
    const int32_t history = HistoryCount();
    const size_t changes = Model->ChangeActions.size();

    c.WriteOther(*holder);
    EXPECT_EQ(HistoryCount(), history + 1);
    // Has to hold for WidowOrphanControl too, where the value equals the default and just the use
    // bit is new: an item with other bits is another cache item.
    EXPECT_NE(holder->Index(), 0);
    EXPECT_TRUE(c.HasOther(*holder));
    EXPECT_TRUE(holder->UseVal(c.Option));
    // Fatal on failure, since back() on an empty vector is undefined.
    ASSERT_EQ(Model->ChangeActions.size(), changes + 1);
    EXPECT_EQ(Model->ChangeActions.back(), GetParagraphFormattingChangeActions(c.Kind));
    EXPECT_EQ(paragraph->PropertiesChangedCount, 1);

    const int32_t changed = holder->Index();
    // Value and use bit both match now, so the holder keeps its index and no undo item is added.
    c.WriteOther(*holder);
    EXPECT_EQ(HistoryCount(), history + 1) << "the used value again changes nothing";

    Model->Undo();
    EXPECT_EQ(holder->Index(), 0);
    EXPECT_FALSE(holder->UseVal(c.Option));
    Model->Redo();
    // Redo goes back to the very index the first write reached, so the cache item is found again
    // and not made anew.
    EXPECT_EQ(holder->Index(), changed);
    EXPECT_TRUE(c.HasOther(*holder));
    // One notification each for the write, the undo and the redo. The repeated write in between
    // sent none.
    EXPECT_EQ(paragraph->PropertiesChangedCount, 3);
  }
}

TEST_F(ParagraphModelTest, HolderTypeSettersFollowTheItemRules) {
  TdxParagraphProperties* holder = NewParagraph()->ParagraphProperties();
  // The default paragraph has the value without using it: writing it marks
  // the use (one undo item); writing it again changes nothing.
  holder->SetWidowOrphanControl(true);
  EXPECT_TRUE(holder->UseWidowOrphanControl());
  EXPECT_EQ(HistoryCount(), 1);
  holder->SetWidowOrphanControl(true);
  EXPECT_EQ(HistoryCount(), 1);

  // Three writes in turn: the type, its value 360, then another type, which clears the 360 to 0
  // just as on a free-standing item.
  holder->SetFirstLineIndentType(TIndent::Indented);
  holder->SetFirstLineIndent(360);
  holder->SetFirstLineIndentType(TIndent::Hanging);
  EXPECT_EQ(holder->FirstLineIndent(), 0);
  // Reads the same bit as the value does, as a type has no use bit of its own.
  EXPECT_TRUE(holder->UseFirstLineIndentType());
  holder->SetFirstLineIndent(360);
  EXPECT_EQ(holder->FirstLineIndentType(), TIndent::Hanging);
  const int32_t history = HistoryCount();
  // The type is the same and used, so the 360 survives and the history does not grow.
  holder->SetFirstLineIndentType(TIndent::Hanging);
  EXPECT_EQ(holder->FirstLineIndent(), 360);
  EXPECT_EQ(HistoryCount(), history);

  holder->SetLineSpacingType(TSpacing::Exactly);
  EXPECT_EQ(holder->LineSpacing(), 0.0f) << "the default 1.15 is cleared";
  holder->SetLineSpacing(240);
  EXPECT_EQ(holder->LineSpacingType(), TSpacing::Exactly);
  EXPECT_TRUE(holder->UseLineSpacingType());
}

TEST_F(ParagraphModelTest, ABatchIsOneUndoItem) {
  TestCustomParagraph* paragraph = NewParagraph();
  TdxParagraphProperties* holder = paragraph->ParagraphProperties();
  // From here to EndUpdate the setters change a working copy. The index, the history and the
  // paragraph's change count are not touched until the end.
  holder->BeginUpdate();
  holder->SetAlignment(TParagraphAlign::Justify);
  holder->SetLeftIndent(720);
  holder->SetSpacingBefore(100);
  EXPECT_EQ(holder->LeftIndent(), 720) << "a batch reads its working copy";
  EXPECT_EQ(holder->Index(), 0);
  EXPECT_EQ(HistoryCount(), 0);
  // Stores the working copy in one step: one index change, one undo item and one notification for
  // three writes.
  holder->EndUpdate();

  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(holder->Alignment(), TParagraphAlign::Justify);
  EXPECT_EQ(holder->LeftIndent(), 720);
  EXPECT_EQ(holder->SpacingBefore(), 100);
  ASSERT_FALSE(Model->ChangeActions.empty());
  // The actions are those of the kind BatchUpdate, not those of the three properties written.
  EXPECT_EQ(Model->ChangeActions.back(), GetParagraphFormattingChangeActions(TChange::BatchUpdate));
  EXPECT_EQ(paragraph->PropertiesChangedCount, 1);

  // A single undo takes back all three writes, since they share one history item.
  Model->Undo();
  EXPECT_EQ(holder->Index(), 0);
  EXPECT_EQ(holder->LeftIndent(), 0);
}

TEST_F(ParagraphModelTest, WholeValueOperations) {
  TdxParagraphProperties* own = NewParagraph()->ParagraphProperties();
  TdxParagraphProperties* other = NewParagraph()->ParagraphProperties();
  own->SetAlignment(TParagraphAlign::Right);
  other->SetAlignment(TParagraphAlign::Center);
  other->SetLeftIndent(720);
  // Counted after the three setup writes, so the numbers below cover the whole-value operations
  // alone.
  const int32_t history = HistoryCount();

  // Merging fills in what the holder does not use yet. Its own alignment, Right, wins over Center,
  // while the left indent of 720 is taken over together with its use bit.
  own->Merge(*other);
  EXPECT_EQ(HistoryCount(), history + 1);
  EXPECT_EQ(own->Alignment(), TParagraphAlign::Right) << "what the holder uses stays";
  EXPECT_EQ(own->LeftIndent(), 720);
  EXPECT_TRUE(own->UseLeftIndent());

  // Clears the named use bits and leaves the values and the other bits alone. A later merge could
  // then fill in the alignment again.
  own->ResetUse(TdxUsedParagraphFormattingOptions{TParagraphOption::UseAlignment});
  EXPECT_FALSE(own->UseAlignment());
  EXPECT_EQ(own->Alignment(), TParagraphAlign::Right) << "the value stays";
  EXPECT_TRUE(own->UseLeftIndent());

  own->ResetAllUse();
  EXPECT_FALSE(own->UseLeftIndent());
  EXPECT_EQ(own->LeftIndent(), 720);

  // Built from one holder, the merged value carries that holder's values and bits unchanged, so
  // copying it leads to the same cache item and hence the same index.
  TdxMergedParagraphProperties merged(*other);
  own->CopyFrom(merged);
  EXPECT_EQ(own->Index(), other->Index());

  // Goes further than ResetAllUse: it returns to the default item, so the values go as well as the
  // bits.
  own->Reset();
  EXPECT_EQ(own->Index(), 0);
  // Five operations, one undo item each: Merge, ResetUse, ResetAllUse, CopyFrom and Reset.
  EXPECT_EQ(HistoryCount(), history + 5);
  own->Reset();
  EXPECT_EQ(HistoryCount(), history + 5) << "resetting the default changes nothing";
}

TEST_F(ParagraphModelTest, HoldersCompareByIndexInOneModelAndByValueAcross) {
  TdxParagraphProperties* first = NewParagraph()->ParagraphProperties();
  TdxParagraphProperties* second = NewParagraph()->ParagraphProperties();
  first->SetSpacingBefore(120);
  second->SetSpacingBefore(120);
  // Within one model equal values share a cache item, so comparing the indices is enough.
  EXPECT_TRUE(first->Equals(second));
  EXPECT_EQ(first->GetHashCode(), second->GetHashCode());

  auto otherModel = Construct<TParagraphTestModel>();
  // Another value first, so that the same value gets another index there.
  otherModel->MainPieceTable()->AddParagraph({1})->ParagraphProperties()->SetKeepWithNext(true);
  TdxParagraphProperties* elsewhere =
      otherModel->MainPieceTable()->AddParagraph({1})->ParagraphProperties();
  elsewhere->SetSpacingBefore(120);
  // Confirms that the setup worked: with equal indices the next check could pass without comparing
  // values at all.
  EXPECT_NE(elsewhere->Index(), first->Index());
  EXPECT_TRUE(first->Equals(elsewhere));
  elsewhere->SetSpacingBefore(121);
  EXPECT_FALSE(first->Equals(elsewhere));
  // Null is simply unequal and raises no error.
  EXPECT_FALSE(first->Equals(nullptr));
}

// Writing a type clears its value, so the value has to follow a transferred
// type even when the two merged values agree; it used to stay 0.
TEST_F(ParagraphModelTest, ApplyPropertiesDiffTransfersWhatDiffers) {
  // The first info is what the holder's values are compared with, the second what is wanted. A
  // property is written to the holder where the two differ, apart from those that the method does
  // not transfer.
  TParagraphInfo target;
  target.SetFirstLineIndentType(TIndent::Indented);
  target.SetFirstLineIndent(360);
  target.SetLineSpacingType(TSpacing::Exactly);
  target.SetLineSpacing(240);
  TParagraphInfo source;
  source.CopyFrom(&target);
  // The setters of a bare info do not clear the paired value: source keeps the 360 and 240 copied
  // from target. The two infos thus differ in type and agree in value, which is the case under
  // test.
  source.SetFirstLineIndentType(TIndent::Hanging);
  source.SetLineSpacingType(TSpacing::AtLeast);
  source.SetAlignment(TParagraphAlign::Center);
  source.SetKeepWithNext(true); // not transferred
  source.SetTopBorder(*SingleBorder());

  TdxParagraphProperties* holder = NewParagraph()->ParagraphProperties();
  // The holder starts from the default item. Writing Hanging leaves its indent at 0, so the 360
  // has to be written after the type although it is the same in both infos; the 240 follows
  // AtLeast in the same way.
  TdxParagraphProperties::ApplyPropertiesDiff(*holder, target, source);
  EXPECT_EQ(holder->FirstLineIndentType(), TIndent::Hanging);
  EXPECT_EQ(holder->FirstLineIndent(), 360);
  EXPECT_EQ(holder->LineSpacingType(), TSpacing::AtLeast);
  EXPECT_EQ(holder->LineSpacing(), 240.0f);
  EXPECT_EQ(holder->Alignment(), TParagraphAlign::Center);
  EXPECT_FALSE(holder->UseKeepWithNext());
  // The top borders differ as well, but borders, like KeepWithNext, are not transferred here.
  EXPECT_FALSE(holder->UseTopBorder());
  EXPECT_FALSE(holder->UseLeftIndent()) << "equal values are left alone";
}

TEST_F(ParagraphModelTest, TheUndoItemFindsTheParagraphByIndex) {
  NewParagraph();
  TdxParagraphParagraphPropertiesChangedHistoryItem item(Table, 0);
  // The item keeps the paragraph's index and looks the paragraph up when asked, so it holds no
  // pointer that could outlive the paragraph.
  EXPECT_EQ(item.GetObject(), Table->Paragraph(0)->ParagraphProperties());
  // Creating an item for index 5 raises nothing even though the table has one paragraph. The index
  // is checked at the lookup.
  TdxParagraphParagraphPropertiesChangedHistoryItem stale(Table, 5);
  EXPECT_EQ(MessageOf([&] { stale.GetObject(); }), InternalErrorMessage);
}

// ---- Merged values -------------------------------------------------------------------

TEST_F(ParagraphModelTest, MergedValuesTakeEachPropertyFromTheFirstSourceThatUsesIt) {
  TdxParagraphProperties* own = NewParagraph()->ParagraphProperties();
  own->SetAlignment(TParagraphAlign::Right);
  TdxParagraphProperties* style = NewParagraph()->ParagraphProperties();
  style->SetAlignment(TParagraphAlign::Center);
  // Type before value: written the other way round, the type would clear the 300 again.
  style->SetLineSpacingType(TSpacing::Exactly);
  style->SetLineSpacing(300);
  style->SetBottomBorder(*SingleBorder(20));
  TdxParagraphProperties* defaults = NewParagraph()->ParagraphProperties();
  // With all 22 use bits set, merging this item last settles every property that the earlier
  // sources left open.
  defaults->SetIndexInitial(1); // the default item that uses everything

  // The order of merging is the order of precedence: the first source that uses a property wins,
  // and later ones fill gaps. Here own comes before style, so the alignment is Right and not
  // Center.
  TdxMergedParagraphProperties merged(*own);
  merged.Merge(*style);
  // Merging the defaults into a copy leaves the first object as it was, which the checks on merged
  // below confirm.
  TdxMergedParagraphProperties copy(merged);
  copy.Merge(*defaults);

  EXPECT_EQ(merged.Info()->Alignment(), TParagraphAlign::Right);
  EXPECT_EQ(merged.Info()->LineSpacingType(), TSpacing::Exactly);
  EXPECT_EQ(merged.Info()->LineSpacing(), 300.0f);
  EXPECT_EQ(merged.Info()->BottomBorder().Width(), 20);
  // A merged value uses the union of what its sources use: the alignment, marked by both, and the
  // line spacing and bottom border from the style.
  EXPECT_EQ(merged.Options(),
            Used({TParagraphOption::UseAlignment, TParagraphOption::UseLineSpacing,
                  TParagraphOption::UseBottomBorder}));
  EXPECT_EQ(copy.Info()->SpacingAfter(), 200) << "the defaults fill the rest";
  // The defaults use line spacing too, with 1.15, but come too late: the style's 300 is already in
  // place.
  EXPECT_EQ(copy.Info()->LineSpacing(), 300.0f);
  EXPECT_EQ(copy.Options(), TParagraphOptions::AllOptions());
}

TEST(ParagraphMergedCachedResultTest, OwnsOneResultAtATime) {
  auto model = Construct<TParagraphTestModel>();
  TdxParagraphProperties* holder =
      model->MainPieceTable()->AddParagraph({1})->ParagraphProperties();
  TdxParagraphMergedParagraphPropertiesCachedResult result;
  // -1 stands for "no index yet". 0 would not do, as it is the valid index of a built-in item.
  EXPECT_EQ(result.ParagraphPropertiesIndex(), -1);
  EXPECT_EQ(result.ParagraphStyleIndex(), -1);
  EXPECT_EQ(result.OwnListLevelParagraphPropertiesIndex(), -1);
  EXPECT_EQ(result.TableStyleParagraphPropertiesIndex(), -1);
  EXPECT_EQ(result.MergedParagraphProperties(), nullptr);

  // Ownership passes to the result; the raw pointer taken next is for looking only.
  result.SetMergedParagraphProperties(std::make_unique<TdxMergedParagraphProperties>(*holder));
  TdxMergedParagraphProperties* held = result.MergedParagraphProperties();
  // Handing the held object back keeps it alive (the sanitizer reports a
  // double free otherwise).
  result.SetMergedParagraphProperties(std::unique_ptr<TdxMergedParagraphProperties>(held));
  EXPECT_EQ(result.MergedParagraphProperties(), held);
  EXPECT_EQ(held->Options(), TParagraphOptions());
  // The copy is finished before the setter runs, so reading *held here is still valid. The
  // replacement then ends the old object, so held must not be used any more and the next line asks
  // the result again.
  result.SetMergedParagraphProperties(std::make_unique<TdxMergedParagraphProperties>(*held));
  EXPECT_NE(result.MergedParagraphProperties(), nullptr);
}

} // namespace
} // namespace zendrel
