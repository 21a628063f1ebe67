// A document for the search tests, written in a small notation: plain
// characters are typed text, "|" ends a paragraph (the last mark is the
// document's own), "[...]" is hidden text, "*" an inline picture and
// "{code:result}" a field showing its result. Flat() gives the visible text
// the way a reader of the screen sees it, with each character's log
// position, to check a search against a plain search of that text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/OfficeImage.h"
#include "engine/search/SearchResult.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"

namespace zendrel::test {

class THiddenModifier : public TdxRunPropertyModifier<bool> {
public:
  using TdxRunPropertyModifier::TdxRunPropertyModifier;
  void ModifyTextRun(TdxTextRunBase* ARun, int32_t) override { ARun->SetHidden(FNewValue); }
  bool GetRunPropertyValue(TdxTextRunBase* ARun) override { return ARun->Hidden(); }
  bool GetInputPositionPropertyValue(const TdxInputPosition&) override { return false; }

protected:
  void ModifyInputPositionCore(TdxInputPosition&) override {}
};

struct TFlatText {
  String Text;
  // The log position of each character of Text.
  std::vector<int32_t> Positions;
  // Whether the character stands for an object (never matched).
  std::vector<bool> Objects;
};

struct SearchDocument {
  std::unique_ptr<TdxDocumentModel> Owned;
  TdxDocumentModel* Model;

  explicit SearchDocument(const String& ANotation)
      : Owned(Construct<TdxDocumentModel>(96.0f, 96.0f)), Model(Owned.get()) {
    Build(ANotation);
  }
  // The document written into AModel, an empty model the caller owns.
  SearchDocument(TdxDocumentModel& AModel, const String& ANotation) : Model(&AModel) {
    Build(ANotation);
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  int32_t End() const { return Main()->DocumentEndLogPosition(); }

  void Build(const String& ANotation) {
    // One update for the whole document, as a reader loads one: each edit
    // ending its own update would split runs and report its changes anew
    // (the fuzz target builds a document for each input).
    Model->BeginUpdate();
    const ScopeClose endUpdate([this] { Model->EndUpdate(); });
    int32_t position = 0;
    size_t i = 0;
    auto typeText = [&](const String& AText) {
      if (AText.empty())
        return;
      Main()->InsertText(position, AText, false);
      position += int32_t(AText.size());
    };
    while (i < ANotation.size()) {
      const Char c = ANotation[i];
      if (c == u'|') {
        Main()->InsertParagraph(position++, false);
        ++i;
      } else if (c == u'*') {
        // Encoded once: the fuzz target builds a document for each input.
        static const std::vector<uint8_t> png =
            Bitmap::Create(2, 2, 0xFF00FF00)->Encode(ImageEncoding::Png);
        auto image = std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png, png);
        std::unique_ptr<TdxOfficeImageReference> reference = Model->CreateImage(image);
        Main()->InsertInlinePicture(position++, reference.get(), 50, 50, false);
        ++i;
      } else if (c == u'[') {
        const size_t close = ANotation.find(u']', i);
        const String text = ANotation.substr(i + 1, close - i - 1);
        const int32_t start = position;
        typeText(text);
        if (!text.empty())
          Main()->ApplyCharacterFormatting(start, int32_t(text.size()),
                                           Construct<THiddenModifier>(true).get());
        i = close + 1;
      } else if (c == u'{') {
        const size_t colon = ANotation.find(u':', i);
        const size_t close = ANotation.find(u'}', colon);
        const String code = ANotation.substr(i + 1, colon - i - 1);
        const String result = ANotation.substr(colon + 1, close - colon - 1);
        const int32_t start = position;
        typeText(code + result);
        // "{:}" has no text to format (the model refuses an empty range).
        if (!code.empty() || !result.empty())
          Main()->ApplyCharacterFormatting(start, int32_t(code.size() + result.size()),
                                           Construct<THiddenModifier>(false).get());
        Main()
            ->CreateFieldWithResult(start, start + int32_t(code.size()), int32_t(result.size()),
                                    false)
            ->SetIsCodeView(false);
        position += 3;
        i = close + 1;
      } else {
        const size_t stop = ANotation.find_first_of(u"|*[{", i);
        const String text = ANotation.substr(i, stop == String::npos ? String::npos : stop - i);
        const int32_t start = position;
        typeText(text);
        // Typing after hidden text goes on hidden.
        Main()->ApplyCharacterFormatting(start, int32_t(text.size()),
                                         Construct<THiddenModifier>(false).get());
        i = stop == String::npos ? ANotation.size() : stop;
      }
    }
  }

  // The visible text before the final paragraph mark, marks as "\r".
  TFlatText Flat() const {
    TFlatText result;
    TdxPieceTable* table = Main();
    int32_t log = 0;
    for (int32_t r = 0; r < table->Runs()->Count() - 1; ++r) {
      TdxTextRunBase* run = table->Runs()->GetItem(r);
      if (table->VisibleTextFilter()->IsRunVisible(r)) {
        const bool paragraph = dynamic_cast<TdxParagraphRun*>(run) != nullptr;
        const bool object = !paragraph && !dynamic_cast<TdxTextRun*>(run);
        const String text = table->GetRunNonEmptyText(r);
        for (int32_t k = 0; k < run->Length(); ++k) {
          result.Text += paragraph ? Char(0x000D) : text[size_t(k)];
          result.Positions.push_back(log + k);
          result.Objects.push_back(object);
        }
      }
      log += run->Length();
    }
    return result;
  }
};

// A match as (start, end) log positions; (-1, -1) for none.
struct TSpan {
  int32_t Start = -1;
  int32_t End = -1;
  bool operator==(const TSpan&) const = default;
};

inline std::ostream& operator<<(std::ostream& AStream, const TSpan& ASpan) {
  return AStream << "(" << ASpan.Start << ", " << ASpan.End << ")";
}

// Guards against a match position whose run, run start or paragraph is not
// the one its log position lies in: the searches move positions across runs
// themselves, and the selection a find step makes follows them.
inline void ExpectConsistent(const TdxDocumentModelPosition& APosition) {
  const TdxCustomPieceTable* table = APosition.PieceTable();
  ASSERT_NE(table, nullptr);
  ASSERT_GE(APosition.RunIndex(), 0);
  ASSERT_LT(APosition.RunIndex(), table->Runs()->Count());
  const TdxRunBase* run = table->Runs()->GetItem(APosition.RunIndex());
  EXPECT_EQ(APosition.RunStartLogPosition(),
            TdxDocumentModelPosition::FromRunStart(const_cast<TdxCustomPieceTable*>(table),
                                                   APosition.RunIndex())
                .LogPosition());
  EXPECT_GE(APosition.LogPosition(), APosition.RunStartLogPosition());
  EXPECT_LE(APosition.LogPosition(), APosition.RunStartLogPosition() + run->Length());
  EXPECT_EQ(APosition.ParagraphIndex(), run->Paragraph()->Index());
}

inline TSpan SpanOf(const TdxSearchResult& AResult) {
  if (!AResult.Success())
    return {};
  ExpectConsistent(AResult.Value()->Start());
  ExpectConsistent(AResult.Value()->End());
  return {AResult.Value()->Start().LogPosition(), AResult.Value()->End().LogPosition()};
}

inline TdxSearchOptions Options(bool ACaseSensitive, bool AWholeWord) {
  TdxSearchOptions result;
  if (ACaseSensitive)
    result.Include(TdxRichEditSearchOption::CaseSensitive);
  if (AWholeWord)
    result.Include(TdxRichEditSearchOption::WholeWord);
  return result;
}

} // namespace zendrel::test
