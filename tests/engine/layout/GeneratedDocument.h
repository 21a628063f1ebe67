// Seeded documents for layout tests and benchmarks: headings, paragraphs of
// words in mixed character formatting, bulleted lists and multilevel
// numbered lists, about a page of text per requested page. The same
// documents also come as RTF text, written directly, for the readers.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/formatting/FrameProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

struct GeneratedDocumentLists {
  int32_t Bulleted = -1;
  int32_t Numbered = -1;
};

inline GeneratedDocumentLists AddGeneratedDocumentLists(TdxDocumentModel& AModel) {
  GeneratedDocumentLists result;
  for (int32_t kind = 0; kind < 2; ++kind) {
    AModel.AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(&AModel));
    const int32_t abstract = AModel.AbstractNumberingLists()->Count() - 1;
    if (kind == 0) {
      TdxListLevelCollection* levels = (*AModel.AbstractNumberingLists())[abstract]->Levels();
      for (int32_t i = 0; i < levels->Count(); ++i) {
        levels->GetItem(i)->ListLevelProperties()->SetFormat(TdxRichEditNumberingFormat::Bullet);
        levels->GetItem(i)->ListLevelProperties()->SetDisplayFormatString(u"\u00B7");
      }
    }
    AModel.AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(&AModel, abstract));
    (kind == 0 ? result.Bulleted : result.Numbered) = AModel.NumberingLists()->Count() - 1;
  }
  return result;
}

// Appends a paragraph of one text run per item of ATexts and its mark
// straight into the buffer and the lists, as a loader leaves them.
inline TdxParagraph* AppendGeneratedParagraph(TdxPieceTable& APieceTable,
                                              const std::vector<String>& ATexts) {
  const int32_t logPosition = APieceTable.Paragraphs()->Count() == 0
                                  ? 0
                                  : APieceTable.Paragraphs()->GetLastCore()->EndLogPosition() + 1;
  std::unique_ptr<TdxSimpleParagraph> owned = APieceTable.CreateParagraph();
  TdxSimpleParagraph* paragraph = owned.get();
  APieceTable.Paragraphs()->Add(std::move(owned));
  TdxTextRunCollection* runs = APieceTable.Runs();
  TdxChunkedStringBuilder* buffer = APieceTable.TextBuffer();
  const int32_t firstRunIndex = runs->Count();
  int32_t length = 0;
  for (const String& text : ATexts) {
    const int32_t start = buffer->Length();
    buffer->Append(text);
    runs->Add(std::make_unique<TdxTextRun>(paragraph, start, int32_t(text.size())));
    length += int32_t(text.size());
  }
  buffer->Append(Char(0x000D));
  runs->Add(std::make_unique<TdxParagraphRun>(paragraph, buffer->Length() - 1, 1));
  paragraph->SetRelativeLogPosition(logPosition);
  paragraph->SetRelativeFirstRunIndex(firstRunIndex);
  paragraph->SetRelativeLastRunIndex(runs->Count() - 1);
  paragraph->SetLength(length + 1);
  return static_cast<TdxParagraph*>(paragraph);
}

// Appends about APages pages of generated paragraphs to the model's main
// piece table (text set in AFontName when it is not empty).
inline constexpr const char16_t* GeneratedDocumentWords[] = {
    u"layout", u"page",   u"row",    u"text",  u"a",     u"paragraph", u"the",   u"of",
    u"column", u"word",   u"format", u"box",   u"quick", u"brown",     u"fox",   u"jumps",
    u"over",   u"lazy",   u"dog",    u"and",   u"to",    u"measure",   u"lines", u"in",
    u"order",  u"number", u"list",   u"level", u"font",  u"size"};

inline void GenerateDocument(TdxDocumentModel& AModel, int32_t APages, uint32_t ASeed,
                             const String& AFontName = String()) {
  const auto& Words = GeneratedDocumentWords;
  std::mt19937 random(ASeed);
  auto pick = [&](uint32_t ACount) { return static_cast<int32_t>(random() % ACount); };
  AModel.BeginUpdate();
  const GeneratedDocumentLists lists = AddGeneratedDocumentLists(AModel);
  TdxPieceTable* table = AModel.MainPieceTable();
  // About 4 300 characters fill a page of 11 pt text.
  const int64_t budget = int64_t(APages) * 4300;
  int64_t written = 0;
  while (written < budget) {
    const int32_t kind = pick(10);
    const int32_t wordCount = kind == 0 ? 2 + pick(4) : kind < 5 ? 30 + pick(90) : 5 + pick(15);
    std::vector<String> texts;
    String current;
    for (int32_t w = 0; w < wordCount; ++w) {
      current += Words[pick(sizeof(Words) / sizeof(Words[0]))];
      current += u' ';
      // Formatting changes every few words.
      if (pick(6) == 0) {
        texts.push_back(current);
        current.clear();
      }
    }
    // No space after the last word.
    if (current.empty()) {
      texts.back().pop_back();
    } else {
      current.pop_back();
      texts.push_back(current);
    }
    TdxParagraph* paragraph = AppendGeneratedParagraph(*table, texts);
    written += paragraph->Length();
    paragraph->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
    paragraph->SetSpacingBefore(0);
    paragraph->SetSpacingAfter(kind == 0 ? 20 * 6 : 0);
    if (kind == 0)
      paragraph->SetSpacingBefore(20 * 12);
    if (kind >= 5 && kind < 7) {
      paragraph->SetNumberingListIndex(lists.Bulleted);
      paragraph->SetListLevelIndex(0);
    } else if (kind >= 7) {
      paragraph->SetNumberingListIndex(lists.Numbered);
      paragraph->SetListLevelIndex(pick(3));
    }
    for (int32_t run = paragraph->FirstRunIndex(); run <= paragraph->LastRunIndex(); ++run) {
      TdxTextRunBase* item = table->Runs()->GetItem(run);
      if (!AFontName.empty())
        item->SetFontName(AFontName);
      if (kind == 0) {
        item->SetFontBold(true);
        item->SetDoubleFontSize(32);
        continue;
      }
      switch (pick(8)) {
      case 0:
        item->SetFontBold(true);
        break;
      case 1:
        item->SetFontItalic(true);
        break;
      case 2:
        item->SetDoubleFontSize(28);
        break;
      default:
        break;
      }
    }
  }
  // The paragraphs belong to the only section.
  AModel.Sections()->GetItem(0)->SetLastParagraphIndex(table->Paragraphs()->Count() - 1);
  AModel.EndUpdate();
}

// Replaces about every third page's worth of paragraphs by a table: 3 to
// 12 rows of 2 to 4 cells with a few words each; some tables hold a nested
// table in a cell, some merge a column's cells vertically. Every other
// table fits its columns to the cells' text, the rest keep fixed columns.
// Runs after GenerateDocument.
inline void AddGeneratedTables(TdxDocumentModel& AModel, uint32_t ASeed) {
  std::mt19937 random(ASeed);
  auto pick = [&](uint32_t ACount) { return static_cast<int32_t>(random() % ACount); };
  TdxPieceTable* table = AModel.MainPieceTable();
  AModel.BeginUpdate();
  auto fill = [&](TdxTable* ATable) {
    // From the last cell: earlier cells keep their positions.
    std::vector<TdxTableCell*> cells;
    ATable->ForEachCell([&](TdxTableCell* ACell) { cells.push_back(ACell); });
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
      if ((*it)->VerticalMerging() == TdxMergingState::Continue)
        continue;
      String text;
      for (int32_t w = 1 + pick(8); w > 0; --w)
        text += w == 1 ? u"cell" : u"word in a cell ";
      table->InsertText(table->Paragraphs()->GetItem((*it)->StartParagraphIndex())->LogPosition(),
                        text, false);
    }
  };
  // About 30 paragraphs fill a page; from the end, so indexes stay valid.
  for (int32_t index = table->Paragraphs()->Count() - 2; index > 1; index -= 60 + pick(30)) {
    const int32_t rows = 3 + pick(10);
    const int32_t columns = 2 + pick(3);
    const bool autofit = pick(2) == 0;
    const int32_t at = table->Paragraphs()->GetItem(index)->LogPosition();
    TdxTable* outer = autofit ? table->InsertTable(at, rows, columns)
                              : table->InsertTable(at, rows, columns, 1800);
    if (!autofit)
      outer->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
    const int32_t kind = pick(3);
    if (kind == 1) {
      const int32_t column = pick(uint32_t(columns));
      const int32_t first = pick(uint32_t(rows - 1));
      outer->Rows()[first]->Cells()[column]->SetVerticalMerging(TdxMergingState::Restart);
      for (int32_t r = first + 1; r < std::min(rows, first + 3); ++r)
        outer->Rows()[r]->Cells()[column]->SetVerticalMerging(TdxMergingState::Continue);
    }
    fill(outer);
    if (kind == 2) {
      TdxTableCell* cell = outer->Rows()[pick(uint32_t(rows))]->Cells()[pick(uint32_t(columns))];
      const int32_t innerAt =
          table->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition();
      const int32_t innerRows = 2 + pick(3);
      TdxTable* inner = autofit ? table->InsertTable(innerAt, innerRows, 2)
                                : table->InsertTable(innerAt, innerRows, 2, 700);
      if (!autofit)
        inner->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
      fill(inner);
    }
  }
  const int32_t count = table->Paragraphs()->Count();
  for (int32_t i = 0; i < count; ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(table->Paragraphs()->GetItem(i));
    if (paragraph->IsInCell()) {
      paragraph->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
      paragraph->SetSpacingBefore(0);
      paragraph->SetSpacingAfter(0);
    }
  }
  AModel.Sections()->GetItem(0)->SetLastParagraphIndex(count - 1);
  AModel.EndUpdate();
}

// The generated document of APages pages as RTF text: the same kinds of
// paragraphs and words, headings bold at 16 points, and every few words a
// switch of paragraph style, font (of AFontCount), size or colour, with bold
// and italic as in the model.
inline std::string GenerateDocumentRtf(int32_t APages, uint32_t ASeed, int32_t AFontCount = 4) {
  std::mt19937 random(ASeed);
  auto pick = [&](uint32_t ACount) { return static_cast<int32_t>(random() % ACount); };
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (int32_t f = 0; f < AFontCount; ++f)
    rtf += "{\\f" + std::to_string(f) + "\\fswiss\\fcharset0 Generated Font " + std::to_string(f) +
           ";}";
  rtf += "}{\\colortbl;\\red192\\green0\\blue0;\\red0\\green96\\blue0;\\red0\\green0\\blue160;}\n";
  const int64_t budget = int64_t(APages) * 4300;
  int64_t written = 0;
  while (written < budget) {
    const int32_t kind = pick(10);
    const int32_t wordCount = kind == 0 ? 2 + pick(4) : kind < 5 ? 30 + pick(90) : 5 + pick(15);
    rtf += "\\pard\\s" + std::to_string(kind == 0 ? 1 : 0) + (kind == 0 ? "\\sb240\\sa120" : "");
    rtf += kind == 0 ? "\\plain\\b\\fs32 " : "\\plain\\fs22 ";
    for (int32_t w = 0; w < wordCount; ++w) {
      const String& word = GeneratedDocumentWords[pick(sizeof(GeneratedDocumentWords) /
                                                       sizeof(GeneratedDocumentWords[0]))];
      rtf += std::string(word.begin(), word.end());
      written += static_cast<int64_t>(word.size()) + 1;
      if (w + 1 < wordCount)
        rtf += ' ';
      if (kind != 0 && pick(6) == 0) {
        switch (pick(8)) {
        case 0:
          rtf += "\\b ";
          break;
        case 1:
          rtf += "\\i ";
          break;
        case 2:
          rtf += "\\fs28 ";
          break;
        default:
          rtf += "\\plain\\f" + std::to_string(pick(uint32_t(AFontCount))) + "\\fs22\\cf" +
                 std::to_string(pick(4)) + " ";
          break;
        }
      }
    }
    rtf += "\\par\n";
  }
  rtf += "}";
  return rtf;
}

// The generated document of GenerateDocumentRtf (the same seed gives the
// same paragraphs, words and switches) as a web page: headings in h2,
// other paragraphs in p, each switch opening a b, i or font element that
// the paragraph's end closes.
inline std::string GenerateDocumentHtml(int32_t APages, uint32_t ASeed, int32_t AFontCount = 4) {
  std::mt19937 random(ASeed);
  auto pick = [&](uint32_t ACount) { return static_cast<int32_t>(random() % ACount); };
  static constexpr const char* Colors[] = {"black", "#c00000", "#006000", "#0000a0"};
  std::string html = "<!DOCTYPE html>\n<html><head><title>Generated</title></head><body>\n";
  const int64_t budget = int64_t(APages) * 4300;
  int64_t written = 0;
  while (written < budget) {
    const int32_t kind = pick(10);
    const int32_t wordCount = kind == 0 ? 2 + pick(4) : kind < 5 ? 30 + pick(90) : 5 + pick(15);
    html += kind == 0 ? "<h2>" : "<p>";
    std::string closes;
    for (int32_t w = 0; w < wordCount; ++w) {
      const String& word = GeneratedDocumentWords[pick(sizeof(GeneratedDocumentWords) /
                                                       sizeof(GeneratedDocumentWords[0]))];
      html += std::string(word.begin(), word.end());
      written += static_cast<int64_t>(word.size()) + 1;
      if (w + 1 < wordCount)
        html += ' ';
      if (kind != 0 && pick(6) == 0) {
        switch (pick(8)) {
        case 0:
          html += "<b>";
          closes.insert(0, "</b>");
          break;
        case 1:
          html += "<i>";
          closes.insert(0, "</i>");
          break;
        case 2:
          html += "<font size=4>";
          closes.insert(0, "</font>");
          break;
        default: {
          const int32_t font = pick(uint32_t(AFontCount));
          html += "<font face=\"Generated Font " + std::to_string(font) + "\" color=\"" +
                  Colors[pick(4)] + "\">";
          closes.insert(0, "</font>");
          break;
        }
        }
      }
    }
    html += closes + (kind == 0 ? "</h2>\n" : "</p>\n");
  }
  html += "</body></html>\n";
  return html;
}

// The generated document of GenerateDocumentRtf (the same seed gives the
// same paragraphs, words and switches) as the body of a WordprocessingML
// main part: headings bold at 16 points with their spacing, and a run with
// its own properties after every switch of font, size, colour, bold or
// italic.
inline std::string GenerateDocumentWordprocessingML(int32_t APages, uint32_t ASeed,
                                                    int32_t AFontCount = 4) {
  std::mt19937 random(ASeed);
  auto pick = [&](uint32_t ACount) { return static_cast<int32_t>(random() % ACount); };
  static constexpr const char* Colors[] = {"auto", "C00000", "006000", "0000A0"};
  struct TState {
    bool Bold = false;
    bool Italic = false;
    int32_t Size = 22;
    int32_t Font = 0;
    int32_t Color = 0;
  };
  std::string xml =
      "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n<w:document "
      "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body>";
  auto properties = [](const TState& AState) {
    std::string result =
        "<w:rPr><w:rFonts w:ascii='Generated Font " + std::to_string(AState.Font) + "'/>";
    if (AState.Bold)
      result += "<w:b/>";
    if (AState.Italic)
      result += "<w:i/>";
    result += "<w:color w:val='" + std::string(Colors[AState.Color]) + "'/><w:sz w:val='" +
              std::to_string(AState.Size) + "'/></w:rPr>";
    return result;
  };
  const int64_t budget = int64_t(APages) * 4300;
  int64_t written = 0;
  while (written < budget) {
    const int32_t kind = pick(10);
    const int32_t wordCount = kind == 0 ? 2 + pick(4) : kind < 5 ? 30 + pick(90) : 5 + pick(15);
    xml += kind == 0 ? "<w:p><w:pPr><w:spacing w:before='240' w:after='120'/></w:pPr>" : "<w:p>";
    TState state;
    if (kind == 0) {
      state.Bold = true;
      state.Size = 32;
    }
    std::string text;
    auto flush = [&] {
      if (!text.empty())
        xml += "<w:r>" + properties(state) + "<w:t xml:space='preserve'>" + text + "</w:t></w:r>";
      text.clear();
    };
    for (int32_t w = 0; w < wordCount; ++w) {
      const String& word = GeneratedDocumentWords[pick(sizeof(GeneratedDocumentWords) /
                                                       sizeof(GeneratedDocumentWords[0]))];
      text += std::string(word.begin(), word.end());
      written += static_cast<int64_t>(word.size()) + 1;
      if (w + 1 < wordCount)
        text += ' ';
      if (kind != 0 && pick(6) == 0) {
        flush();
        switch (pick(8)) {
        case 0:
          state.Bold = true;
          break;
        case 1:
          state.Italic = true;
          break;
        case 2:
          state.Size = 28;
          break;
        default:
          state = TState();
          state.Font = pick(uint32_t(AFontCount));
          state.Color = pick(4);
          break;
        }
      }
    }
    flush();
    xml += "</w:p>";
  }
  xml += "</w:body></w:document>";
  return xml;
}

// Anchors an object in every AEvery-th paragraph of the main piece table:
// square-, tight-, through- and top-and-bottom-wrapped pictures, objects in
// front of the text and text boxes, placed relative to the page, the column
// and the paragraph.
inline void AddGeneratedFloatingObjects(TdxDocumentModel& AModel, int32_t AEvery, uint32_t ASeed) {
  using W = TdxDrawingObjectTextWrapType;
  using HPosition = TdxRichEditShapeRelativeHorizontalPosition;
  using VPosition = TdxRichEditShapeRelativeVerticalPosition;
  const W wraps[] = {W::Square, W::Tight, W::Through, W::TopAndBottom, W::None, W::Square};
  std::mt19937 random(ASeed);
  TdxPieceTable* table = AModel.MainPieceTable();
  AModel.BeginUpdate();
  for (int32_t index = 3, n = 0; index < table->Paragraphs()->Count() - 1; index += AEvery, ++n) {
    TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(index);
    const int32_t at = paragraph->LogPosition() + int32_t(random() % uint32_t(paragraph->Length()));
    TdxFloatingObjectAnchorRun* run = table->InsertFloatingObjectAnchor(at);
    TdxFloatingObjectProperties* p = run->FloatingObjectProperties();
    p->SetTextWrapType(wraps[n % 6]);
    p->SetActualSize(TSize{1000 + int32_t(random() % 2000), 500 + int32_t(random() % 2000)});
    p->SetHorizontalPositionType(n % 3 == 0 ? HPosition::Column : HPosition::Page);
    p->SetVerticalPositionType(n % 2 == 0 ? VPosition::Paragraph : VPosition::Page);
    p->SetOffset(TPoint{int32_t(random() % 8000),
                        n % 2 == 0 ? int32_t(random() % 1500) : int32_t(random() % 12000)});
    if (n % 5 == 2)
      run->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(
          run, TdxTextBoxContentType::Create(&AModel)));
  }
  AModel.EndUpdate();
}

// Puts every AEvery-th paragraph of the main piece table, from the fifth,
// into a paragraph frame, every third frame with the paragraph after it:
// frames of fixed width and of the width of their text, as high as their
// text or at least or exactly a height, wrapped around, not beside and in
// front of the text, placed relative to the page, the margin, the column
// and the paragraph, by offset or aligned right.
inline void AddGeneratedParagraphFrames(TdxDocumentModel& AModel, int32_t AEvery, uint32_t ASeed) {
  using W = TdxParagraphFrameTextWrapType;
  using HT = TdxParagraphFrameHorizontalPositionType;
  using VT = TdxParagraphFrameVerticalPositionType;
  using R = TdxParagraphFrameHorizontalRule;
  const W wraps[] = {W::Around, W::NotBeside, W::Around, W::None, W::Tight};
  const HT horizontal[] = {HT::Page, HT::Margin, HT::Column};
  const R rules[] = {R::Auto, R::AtLeast, R::Auto, R::Exact};
  std::mt19937 random(ASeed);
  TdxPieceTable* table = AModel.MainPieceTable();
  AModel.BeginUpdate();
  for (int32_t index = 4, n = 0; index < table->Paragraphs()->Count() - 3; index += AEvery, ++n) {
    const int32_t width = n % 4 == 0 ? 0 : 1500 + int32_t(random() % 3000);
    const int32_t height = 300 + int32_t(random() % 1500);
    const int32_t x = int32_t(random() % 6000);
    const int32_t y = n % 2 == 0 ? int32_t(random() % 600) : 1440 + int32_t(random() % 10000);
    for (int32_t k = 0; k < (n % 3 == 0 ? 2 : 1); ++k) {
      auto* paragraph = static_cast<TdxParagraph*>(table->Paragraphs()->GetItem(index + k));
      paragraph->CreateFrameProperties();
      TdxFrameProperties* frame = paragraph->FrameProperties();
      frame->SetTextWrapType(wraps[n % 5]);
      frame->SetWidth(width);
      frame->SetHorizontalRule(rules[n % 4]);
      frame->SetHeight(height);
      frame->SetHorizontalPositionType(horizontal[n % 3]);
      frame->SetVerticalPositionType(n % 2 == 0 ? VT::Paragraph : VT::Page);
      if (n % 4 == 1)
        frame->SetHorizontalPositionAlignment(TdxParagraphFrameHorizontalPositionAlignment::Right);
      else
        frame->SetX(x);
      frame->SetY(y);
    }
  }
  AModel.EndUpdate();
}

} // namespace zendrel::test
