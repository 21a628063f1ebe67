// Character properties through the document API: what a range reads, what
// Apply writes in one undo step, the script switches, the defaults that
// cannot be reset and the values no font size holds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/api/ApiObject.h"
#include "engine/api/CharacterApi.h"
#include "engine/api/ParagraphApi.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// A and B bold directly, C bold through its character style, D plain.
const char* const CharacterApiFixture = "{\\rtf1{\\stylesheet{\\s0 Normal;}"
                                        "{\\*\\cs10 \\additive \\b Strong;}}"
                                        "\\pard{\\b A}{\\b\\i B}{\\cs10 C}D\\par}";

// Runs AEdit on the properties of the range, then applies them.
void EditCharacters(TApiDocument& ADoc, int32_t AStart, int32_t ALength,
                    const std::function<void(IdxRichEditCharacterProperties&)>& AEdit) {
  // Begin gives an object that reads the range and collects changes; End writes them to the model
  // and closes the update. The two calls have to be paired, also when nothing was changed.
  IntfPtr<IdxRichEditCharacterProperties> properties =
      ADoc.Document()->BeginUpdateCharacters(AStart, ALength);
  AEdit(*properties);
  ADoc.Document()->EndUpdateCharacters(properties.Get());
}

// Reads through an edit that sets nothing, while the properties are still open. T cannot be
// deduced from a lambda passed as std::function, so callers have to name it.
template <class T>
T ReadCharacters(TApiDocument& ADoc, int32_t AStart, int32_t ALength,
                 const std::function<T(IdxRichEditCharacterProperties&)>& ARead) {
  T result{};
  EditCharacters(ADoc, AStart, ALength,
                 [&](IdxRichEditCharacterProperties& AProperties) { result = ARead(AProperties); });
  return result;
}

// The result has three states: nullopt means that the runs differ or that some run does not set
// bold directly, which is not the same as false.
std::optional<bool> BoldOf(TApiDocument& ADoc, int32_t AStart, int32_t ALength) {
  return ReadCharacters<std::optional<bool>>(
      ADoc, AStart, ALength, [](IdxRichEditCharacterProperties& A) { return A.FontBold(); });
}

TEST(CharacterApiTest, ARangeReadsOnlyWhatEveryRunSetsDirectly) {
  TApiDocument doc(CharacterApiFixture);
  // Positions 0 and 1 are A and B, both bold by direct formatting.
  EXPECT_EQ(BoldOf(doc, 0, 2), std::optional<bool>(true));
  // C is bold through its style only.
  EXPECT_EQ(BoldOf(doc, 1, 2), std::nullopt);
  // Italic on B alone.
  EXPECT_EQ(ReadCharacters<std::optional<bool>>(
                doc, 0, 2, [](IdxRichEditCharacterProperties& A) { return A.FontItalic(); }),
            std::nullopt);
}

TEST(CharacterApiTest, ApplyWritesEveryRunInOneUndoStep) {
  TApiDocument doc(CharacterApiFixture);
  TdxDocumentHistory* history = doc.Model()->History();
  const int32_t before = history->Count();
  EditCharacters(doc, 0, 4, [](IdxRichEditCharacterProperties& A) {
    A.SetFontItalic(true);
    A.SetForeColor(TdxAlphaColor(0xFF112233));
    A.SetStrikeoutColor(TdxAlphaColor(0xFF445566));
  });
  // Three properties over four runs still make one history entry, so a user would undo them
  // together.
  EXPECT_EQ(history->Count(), before + 1);
  EXPECT_EQ(ReadCharacters<std::optional<TdxAlphaColor>>(
                doc, 0, 4, [](IdxRichEditCharacterProperties& A) { return A.StrikeoutColor(); }),
            std::optional<TdxAlphaColor>(0xFF445566));
  EXPECT_EQ(ReadCharacters<std::optional<bool>>(
                doc, 0, 4, [](IdxRichEditCharacterProperties& A) { return A.FontItalic(); }),
            std::optional<bool>(true));
  // Bold reset over A and B: their direct bold goes, C keeps its style's.
  EditCharacters(doc, 0, 3, [](IdxRichEditCharacterProperties& A) { A.SetFontBold(std::nullopt); });
  EXPECT_EQ(BoldOf(doc, 0, 1), std::nullopt);
  // Two edits have been made: the first Undo takes back the bold reset, the second the italic and
  // the colours. A and B are then directly bold again, as loaded.
  history->Undo();
  history->Undo();
  EXPECT_EQ(BoldOf(doc, 0, 2), std::optional<bool>(true));
}

TEST(CharacterApiTest, FontSizeKeepsHalfPointsTruncated) {
  struct TCase {
    float Set;
    float Read;
  };
  // The size is kept as a whole number of half points with the rest cut off: 10.25 is 20.5 halves,
  // cut to 20 and read as 10.0; 11.7 is 23.4 halves, cut to 23 and read as 11.5. Each case loads a
  // fresh document.
  for (TCase c : {TCase{10.25f, 10.0f}, TCase{11.7f, 11.5f}, TCase{12.0f, 12.0f}}) {
    TApiDocument doc(CharacterApiFixture);
    EditCharacters(doc, 0, 4, [&](IdxRichEditCharacterProperties& A) { A.SetFontSize(c.Set); });
    EXPECT_EQ(ReadCharacters<std::optional<float>>(
                  doc, 0, 4, [](IdxRichEditCharacterProperties& A) { return A.FontSize(); }),
              std::optional<float>(c.Read))
        << c.Set;
  }
}

TEST(CharacterApiTest, ASizeNoIntegerHoldsRaisesBeforeAnythingChanges) {
  TApiDocument doc(CharacterApiFixture);
  IntfPtr<IdxRichEditCharacterProperties> properties = doc.Document()->BeginUpdateCharacters(0, 4);
  // NaN and the infinities have no integer value, and 3.0e9 is already above the 32-bit limit of
  // 2147483647 before it is doubled to half points.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), 3.0e9f}) {
    try {
      properties->SetFontSize(bad);
      ADD_FAILURE() << bad;
    } catch (const EdxRichEditException& e) {
      // The message must name the property, so that the user can tell which value was refused.
      EXPECT_NE(String(e.Message()).find(u"'FontSize'"), String::npos) << bad;
    }
  }
  // The fixture sets no direct font size, so nullopt shows that none of the refused values was
  // stored.
  EXPECT_EQ(properties->FontSize(), std::nullopt);
  doc.Document()->EndUpdateCharacters(properties.Get());
}

TEST(CharacterApiTest, FalseScriptTurnsOffOnlyWhatReadsOtherwise) {
  struct TCase {
    const char* Rtf;
    std::optional<bool> Superscript;
    std::optional<bool> Subscript;
  };
  // In the first case subscript already reads false, so nothing is written and the superscript
  // stays. In the second it reads true and is turned off. In the third the runs differ and it
  // reads nullopt, which is not false either, so both runs are written and X loses its superscript
  // too.
  for (TCase c : {TCase{"{\\rtf1\\pard{\\super XY}\\par}", true, false},
                  TCase{"{\\rtf1\\pard{\\sub XY}\\par}", false, false},
                  TCase{"{\\rtf1\\pard{\\super X}{\\sub Y}\\par}", false, false}}) {
    TApiDocument doc(c.Rtf);
    EditCharacters(doc, 0, 2, [](IdxRichEditCharacterProperties& A) { A.SetSubscript(false); });
    EditCharacters(doc, 0, 2, [&](IdxRichEditCharacterProperties& A) {
      EXPECT_EQ(A.Superscript(), c.Superscript) << c.Rtf;
      EXPECT_EQ(A.Subscript(), c.Subscript) << c.Rtf;
    });
  }
}

TEST(CharacterApiTest, ScriptsTurnedOnReplaceEachOther) {
  TApiDocument doc("{\\rtf1\\pard{\\sub XY}\\par}");
  // A run has one script state, so turning superscript on takes the place of the subscript loaded
  // from the RTF.
  EditCharacters(doc, 0, 2, [](IdxRichEditCharacterProperties& A) { A.SetSuperscript(true); });
  EditCharacters(doc, 0, 2, [](IdxRichEditCharacterProperties& A) {
    EXPECT_EQ(A.Superscript(), std::optional<bool>(true));
    EXPECT_EQ(A.Subscript(), std::optional<bool>(false));
  });
  // Only X is switched off. Y stays superscript, so the range of both reads as mixed below.
  EditCharacters(doc, 0, 1, [](IdxRichEditCharacterProperties& A) { A.SetSuperscript(false); });
  EditCharacters(doc, 0, 2, [](IdxRichEditCharacterProperties& A) {
    EXPECT_EQ(A.Superscript(), std::nullopt);
  });
}

TEST(CharacterApiTest, AValueSetAndResetBeforeApplyIsNotWritten) {
  TApiDocument doc(CharacterApiFixture);
  EditCharacters(doc, 3, 1, [](IdxRichEditCharacterProperties& A) {
    A.SetFontItalic(true);
    // The mask names only italic, so the reset withdraws that pending value before End could write
    // it to D.
    A.Reset(TdxRichEditCharacterPropertiesMask{
        TdxRichEditUsedCharacterFormattingOption::UseFontItalic});
    EXPECT_EQ(A.FontItalic(), std::nullopt);
  });
  EXPECT_EQ(ReadCharacters<std::optional<bool>>(
                doc, 3, 1, [](IdxRichEditCharacterProperties& A) { return A.FontItalic(); }),
            std::nullopt);
}

TEST(CharacterApiTest, TheDefaultsAreWrittenAtOnceAndCannotBeReset) {
  TApiDocument doc(CharacterApiFixture);
  IntfPtr<IdxRichEditCharacterPropertiesBase> defaults =
      doc.Document()->DefaultCharacterProperties();
  // No Begin and End pair is needed here: the value can be read back right after the call.
  defaults->SetFontName(String(u"Courier New"));
  EXPECT_EQ(defaults->FontName(), std::optional<String>(u"Courier New"));
  // A full reset and a single property set to nullopt are two ways to the same refusal, since
  // defaults have nothing below them to fall back on. The std::function wrappers give both lambdas
  // one type for the list.
  for (const std::function<void()>& reset :
       {std::function<void()>([&] { defaults->Reset(); }),
        std::function<void()>([&] { defaults->SetFontBold(std::nullopt); })}) {
    try {
      reset();
      ADD_FAILURE();
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(String(e.Message()), u"Can not reset default style settings.");
    }
  }
}

TEST(CharacterApiTest, ApplyingOverAnEmptyRangeRaisesForTheLength) {
  TApiDocument doc(CharacterApiFixture);
  // An empty range can be opened and given values; the error comes only when End tries to apply
  // them.
  IntfPtr<IdxRichEditCharacterProperties> properties = doc.Document()->BeginUpdateCharacters(1, 0);
  properties->SetFontBold(true);
  try {
    doc.Document()->EndUpdateCharacters(properties.Get());
    ADD_FAILURE();
  } catch (const EdxRichEditException& e) {
    EXPECT_EQ(String(e.Message()), u"'0' is not a valid value for 'length'");
  }
  // The model's update was closed all the same.
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
}

TEST(CharacterApiTest, ARangeIsKeptInsideTheText) {
  // "ABCD" and the final paragraph mark at 4.
  TApiDocument doc(CharacterApiFixture);
  struct TCase {
    int32_t Start, Length, From, Covered;
  };
  // The text covers positions 0 to 4. A start of -1 with length 2 keeps only position 0, so it
  // covers 1; a start of 2 with length 100 ends at 5 and covers 3; a start of 100 moves back to
  // the paragraph mark at 4 and covers 1.
  for (TCase c : {TCase{-1, 2, 0, 1}, TCase{2, 100, 2, 3}, TCase{100, 1, 4, 1}}) {
    IntfPtr<IdxRichEditCharacterProperties> characters =
        doc.Document()->BeginUpdateCharacters(c.Start, c.Length);
    auto* native = NativeObjectOf<TdxNativeCharacterProperties>(characters);
    EXPECT_EQ(native->From(), c.From) << c.Start;
    EXPECT_EQ(native->Length(), c.Covered) << c.Start;
    doc.Document()->EndUpdateCharacters(characters.Get());
    IntfPtr<IdxRichEditParagraphProperties> paragraphs =
        doc.Document()->BeginUpdateParagraphs(c.Start, c.Length);
    auto* paragraph = NativeObjectOf<TdxNativeParagraphProperties>(paragraphs);
    // Paragraph properties apply to whole paragraphs, so each of the three ranges widens to the
    // only one, from 0 with length 5.
    EXPECT_EQ(paragraph->From(), 0) << c.Start;
    EXPECT_EQ(paragraph->Length(), 5) << c.Start;
    doc.Document()->EndUpdateParagraphs(paragraphs.Get());
  }
  // Each Begin in the loop was matched by its End, so no update is left open on the model.
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
}

} // namespace
} // namespace zendrel::test
