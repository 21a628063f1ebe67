// Small files that real documents showed laid out wrongly, opened as the
// application opens them and checked on their laid-out pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/views/PrintLayoutView.h"
#include "platform/core/StringUtils.h"
#include "tests/support/DocxPackageBuilder.h"
#include "tests/support/TestRichEditControl.h"
#include "tools/zendrel-dump/DumpTool.h"

namespace zendrel::test {
namespace {

// A control over the file's bytes (RTF unless AExtension says otherwise),
// laid out whole.
class LoadedFile {
public:
  explicit LoadedFile(const std::string& ABytes, const char* AExtension = ".rtf")
      : FPath(std::filesystem::temp_directory_path() /
              ("zendrel-real-pages-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + AExtension)) {
    std::ofstream(FPath, std::ios::binary) << ABytes;
    RegisterDumpToolFormats();
    FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
    FControl = std::make_unique<TestRichEditControl>(
        FModel.get(), TSize{1000, 1200}, [](TestRichEditControl* AControl) {
          return std::unique_ptr<TdxRichEditView>(
              Construct<TdxPrintLayoutView>(static_cast<IdxRichEditControl*>(AControl)));
        });
    FControl->LoadDocument(FromUtf8(FPath.string()));
    FControl->FormatAll();
  }
  ~LoadedFile() {
    FControl.reset();
    std::filesystem::remove(FPath);
  }

  TdxPageCollection* Pages() const { return FControl->View()->DocumentLayout()->Pages(); }
  // The page with its final pass done, as it is drawn.
  TdxPage* FinishedPage(int32_t AIndex) const {
    TdxBackgroundFormatter* formatter = FControl->Formatter();
    formatter->BeginDocumentUpdate();
    TdxPage* page = Pages()->GetItem(AIndex);
    formatter->PerformPageSecondaryFormatting(page);
    formatter->EndDocumentUpdate();
    return page;
  }

private:
  std::filesystem::path FPath;
  std::unique_ptr<TdxDocumentModel> FModel;
  std::unique_ptr<TestRichEditControl> FControl;
};

// The rows of the page's body, in order.
std::vector<TdxRow*> BodyRows(TdxPage* APage) {
  std::vector<TdxRow*> result;
  for (int32_t a = 0; a < APage->Areas()->Count(); ++a) {
    TdxPageArea* area = APage->Areas()->GetItem(a);
    for (int32_t c = 0; c < area->Columns()->Count(); ++c) {
      TdxRowCollection* rows = area->Columns()->GetItem(c)->Rows();
      for (int32_t r = 0; r < rows->Count(); ++r)
        result.push_back(rows->GetItem(r));
    }
  }
  return result;
}

TEST(RealPagesTest, SectionsStartWhereTheirStartTypeSays) {
  struct {
    const char* Rtf;
    int32_t Pages;
    int32_t AreasOnFirstPage;
  } cases[] = {
      {R"({\rtf1 A\par\sect\sectd\sbknone B\par\sect\sectd\sbknone C\par})", 1, 3},
      {R"({\rtf1 A\par\sect\sectd B\par\sect\sectd C\par})", 3, 1},
      // Other columns start a new area on the same page.
      {R"({\rtf1 A\par\sect\sectd\sbknone\cols2 B\par})", 1, 2},
      // So do other margins; another page size or orientation starts a
      // page, as the section's text would not fit on this one.
      {R"({\rtf1 A\par\sect\sectd\sbknone\marglsxn3000 B\par})", 1, 2},
      {R"({\rtf1 A\par\sect\sectd\sbknone\lndscpsxn\pgwsxn15840\pghsxn12240 B\par})", 2, 1},
      {R"({\rtf1 A\par\sect\sectd\sbknone\pgwsxn10000\pghsxn14000 B\par})", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rtf);
    LoadedFile file(c.Rtf);
    ASSERT_EQ(file.Pages()->Count(), c.Pages);
    TdxPage* first = file.Pages()->First();
    EXPECT_EQ(first->Areas()->Count(), c.AreasOnFirstPage);
    // Each continuous section goes on below the one before it.
    const std::vector<TdxRow*> rows = BodyRows(first);
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_GE(rows[i]->Bounds().Top, rows[i - 1]->Bounds().Bottom) << i;
  }
  // A continuous section longer than the rest of the page goes on to the
  // next page, in one area there, without rows over each other.
  std::string rtf = R"({\rtf1 A\par\sect\sectd\sbknone )";
  for (int32_t i = 0; i < 80; ++i)
    rtf += "Line " + std::to_string(i) + R"(\par )";
  LoadedFile file(rtf + "}");
  ASSERT_EQ(file.Pages()->Count(), 2);
  EXPECT_EQ(file.Pages()->First()->Areas()->Count(), 2);
  EXPECT_EQ(file.Pages()->GetItem(1)->Areas()->Count(), 1);
  for (int32_t p = 0; p < 2; ++p) {
    const std::vector<TdxRow*> rows = BodyRows(file.Pages()->GetItem(p));
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_GE(rows[i]->Bounds().Top, rows[i - 1]->Bounds().Bottom) << p << ": " << i;
  }
}

// Guards against NUMPAGES in a footer reading the model's page count, which
// the layout hands over only after the footers are drawn ("of 0").
void ExpectSecondFooterShowsPageTwoOfFive(const std::string& ABytes, const char* AExtension) {
  LoadedFile file(ABytes, AExtension);
  ASSERT_EQ(file.Pages()->Count(), 5);
  TdxPage* page = file.FinishedPage(1);
  ASSERT_NE(page->Footer(), nullptr);
  auto* pieceTable = static_cast<TdxSimplePieceTable*>(page->Footer()->PieceTable());
  String text;
  TdxPageArea* footer = page->Footer();
  for (int32_t c = 0; c < footer->Columns()->Count(); ++c) {
    TdxRowCollection* rows = footer->Columns()->GetItem(c)->Rows();
    for (int32_t r = 0; r < rows->Count(); ++r)
      for (int32_t b = 0; b < rows->GetItem(r)->Boxes()->Count(); ++b) {
        TdxBox* box = rows->GetItem(r)->Boxes()->GetItem(b);
        if (auto* dependent = dynamic_cast<TdxLayoutDependentTextBox*>(box))
          text += dependent->CalculatedText();
        else if (dynamic_cast<TdxTextBox*>(box))
          text += box->GetText(pieceTable);
        else
          text += u' ';
      }
  }
  EXPECT_NE(text.find(u"Page 2 of 5"), String::npos) << ToUtf8(text);
}

// Whatever result the file saved: each page shows its own number.
TEST(RealPagesTest, AFooterShowsThePageAndThePageCount) {
  const std::string field = "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>%s"
                            "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/>"
                            "</w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/>"
                            "</w:r>";
  const auto docxField = [&](const std::string& ACode) {
    std::string result = field;
    return result.replace(result.find("%s"), 2, ACode);
  };
  std::string body;
  for (const char* text : {"A", "B", "C", "D"})
    body += std::string("<w:p><w:r><w:t>") + text + "</w:t><w:br w:type='page'/></w:r></w:p>";
  body += "<w:p><w:r><w:t>E</w:t></w:r></w:p><w:sectPr><w:footerReference w:type='default' "
          "r:id='rIdFooter'/></w:sectPr>";
  const std::vector<uint8_t> docx =
      DocxPackageBuilder()
          .Body(body)
          .Part("word/footer1.xml",
                std::string("<?xml version='1.0'?><w:ftr ") + DocxWordNamespaces +
                    "><w:p><w:r><w:t xml:space='preserve'>Page </w:t></w:r>" + docxField("PAGE") +
                    "<w:r><w:t xml:space='preserve'> of </w:t></w:r>" + docxField("NUMPAGES") +
                    "</w:p></w:ftr>")
          .Relation("rIdFooter",
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer",
                    "footer1.xml")
          .Build();
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Extension;
  } cases[] = {
      {"rtf",
       R"({\rtf1{\footer Page {\field{\*\fldinst PAGE}{\fldrslt 1}} of )"
       R"({\field{\*\fldinst NUMPAGES}{\fldrslt 1}}\par})"
       R"(A\page B\page C\page D\page E\par})",
       ".rtf"},
      {"docx", std::string(docx.begin(), docx.end()), ".docx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectSecondFooterShowsPageTwoOfFive(c.Bytes, c.Extension);
  }
}

// Guards against the footer's formatting clearing the floating objects the
// header's formatting had placed on the page.
TEST(RealPagesTest, AHeaderPictureIsOnEveryPageWithOrWithoutAFooter) {
  const std::string picture =
      R"({\shp{\*\shpinst\shpleft0\shptop0\shpright1440\shpbottom1440\shpbxpage\shpbypage)"
      R"(\shpwr3{\sp{\sn shapeType}{\sv 75}}{\sp{\sn pib}{\sv {\pict\pngblip\picw2\pich2 )"
      "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a73000000104944415478"
      "9c63f8cfc000440c100a001fee03fd8b5f14d40000000049454e44ae426082}}}}}";
  for (const std::string footer : {"", R"({\footer Foot\par})"}) {
    SCOPED_TRACE(footer);
    LoadedFile file(R"({\rtf1{\header )" + picture + R"(Head\par})" + footer +
                    R"(A\page B\page C\par})");
    ASSERT_EQ(file.Pages()->Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
      TdxPage* page = file.Pages()->GetItem(i);
      int32_t objects = 0;
      for (TdxFloatingObjectBoxList* list :
           {page->InnerBackgroundFloatingObjects(), page->InnerFloatingObjects(),
            page->InnerForegroundFloatingObjects()})
        objects += list ? list->Count() : 0;
      EXPECT_EQ(objects, 1) << "page " << i + 1;
    }
  }
}

TEST(RealPagesTest, TextBoxTextKeepsTheInnerMargins) {
  // In layout units of 1/300 inch: 0.1 inch is 30, 0.05 inch 15.
  struct {
    const char* Margins;
    int32_t Left;
    int32_t Top;
  } cases[] = {
      {"", 30, 15},
      {R"({\sp{\sn dxTextLeft}{\sv 182880}}{\sp{\sn dyTextTop}{\sv 0}})", 60, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Margins);
    LoadedFile file(std::string(R"({\rtf1{\shp{\*\shpinst\shpleft0\shptop0\shpright2880)"
                                R"(\shpbottom1440\shpwr3{\sp{\sn shapeType}{\sv 202}})") +
                    c.Margins + R"({\shptxt Inside\par}}}Body\par})");
    TdxPage* page = file.Pages()->First();
    TdxFloatingObjectBox* box = nullptr;
    for (TdxFloatingObjectBoxList* list :
         {page->InnerBackgroundFloatingObjects(), page->InnerFloatingObjects(),
          page->InnerForegroundFloatingObjects()})
      if (list && list->Count() > 0)
        box = static_cast<TdxFloatingObjectBox*>(list->GetItem(0));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->DocumentLayout(), nullptr);
    TdxPage* inner = box->DocumentLayout()->Pages()->First();
    ASSERT_NE(inner, nullptr);
    const std::vector<TdxRow*> rows = BodyRows(inner);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]->Bounds().Left - box->ContentBounds().Left, c.Left);
    EXPECT_EQ(rows[0]->Bounds().Top - box->ContentBounds().Top, c.Top);
  }
}

// A paragraph's borders are drawn with its frame box: a bordered paragraph
// without a background gets one too.
TEST(RealPagesTest, ABorderedParagraphGetsTheFrameItsBordersAreDrawnWith) {
  struct {
    const char* Rtf;
    int32_t Frames;
  } cases[] = {
      {R"({\rtf1\pard\brdrt\brdrs\brdrw20 Top\par\pard Plain\par})", 1},
      {R"({\rtf1\pard\box\brdrs\brdrw10 Boxed\par\pard Plain\par})", 1},
      {R"({\rtf1\pard Plain\par\pard Plain\par})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rtf);
    LoadedFile file(c.Rtf);
    TdxColumn* column = file.Pages()->First()->Areas()->First()->Columns()->First();
    TdxParagraphFrameBoxCollection* frames = column->InnerParagraphFrames();
    ASSERT_EQ(frames ? frames->Count() : 0, c.Frames);
    if (c.Frames == 0)
      continue;
    // The frame holds the first paragraph's row, not the second's.
    const TRect frame = frames->First()->ContentBounds();
    const std::vector<TdxRow*> rows = BodyRows(file.Pages()->First());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_LE(frame.Top, rows[0]->Bounds().Top);
    EXPECT_GE(frame.Bottom, rows[0]->Bounds().Bottom);
    EXPECT_LE(frame.Bottom, rows[1]->Bounds().Top);
  }
}

TEST(RealPagesTest, CellTextSitsWhereTheCellAlignsIt) {
  LoadedFile file(R"({\rtf1\trowd\trrh1440\clvertalb\cellx3000\clvertalc\cellx6000\cellx9000 )"
                  R"(B\cell C\cell T\cell\row\pard after\par})");
  ASSERT_EQ(file.Pages()->Count(), 1);
  std::vector<int32_t> tops(3, -1);
  for (TdxRow* row : BodyRows(file.Pages()->First())) {
    const int32_t index = row->Paragraph()->Index();
    if (index < 3)
      tops[size_t(index)] = row->Bounds().Top;
  }
  // Bottom, centre, top.
  EXPECT_GT(tops[0], tops[1]);
  EXPECT_GT(tops[1], tops[2]);
  EXPECT_GE(tops[2], 0);
}

// Fault: the padding of a web page's cells was dropped, and their text
// touched the cells' borders. Pages saved by word processors pad every cell
// by 5.4 points at the left and the right: the text stands that far inside
// the cell's left border.
TEST(RealPagesTest, AWebPagesCellTextKeepsTheCellsPadding) {
  const std::string cell = "<td style='border:solid windowtext 1pt; padding:%s'><p>%s</p></td>";
  const auto row = [&](const char* APadding) {
    std::string result = "<table border=1 cellspacing=0 cellpadding=0 "
                         "style='border-collapse:collapse'><tr>";
    for (const char* text : {"one", "two"}) {
      std::string td = cell;
      td.replace(td.find("%s"), 2, APadding);
      td.replace(td.find("%s"), 2, text);
      result += td;
    }
    return result + "</tr></table><p>after</p>";
  };
  LoadedFile file("<html><body>" + row("0cm 0cm") + row("0cm 5.4pt") + row("6pt 12pt") +
                      "</body></html>",
                  ".html");
  ASSERT_EQ(file.Pages()->Count(), 1);
  TdxPage* page = file.FinishedPage(0);
  // Each cell's paragraph: the left of its text, less the left of the cell.
  std::vector<int32_t> insets;
  std::vector<int32_t> drops;
  TdxColumn* column = page->Areas()->GetItem(0)->Columns()->GetItem(0);
  TdxTableViewInfoCollection* tables = column->InnerTables();
  ASSERT_NE(tables, nullptr);
  ASSERT_EQ(tables->Count(), 3);
  for (int32_t t = 0; t < tables->Count(); ++t) {
    TdxTableViewInfo* table = (*tables)[t];
    ASSERT_EQ(table->Cells().Count(), 2);
    for (int32_t c = 0; c < table->Cells().Count(); ++c) {
      TdxTableCellViewInfo* info = table->Cells()[c];
      TdxRow* first = info->GetFirstRow(column);
      ASSERT_NE(first, nullptr);
      insets.push_back(first->Bounds().Left - info->GetBounds().Left);
      drops.push_back(first->Bounds().Top - info->GetBounds().Top);
    }
  }
  // At 300 dots an inch: 5.4 points are 22.5 dots, 12 points 50, 6 points
  // 25. Without padding the text stands off the border by its half (a
  // point, 4 dots), which the padding takes in.
  const int32_t inset[] = {2, 2, 22, 22, 50, 50};
  const int32_t drop[] = {0, 0, 0, 0, 25, 25};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(insets[i], inset[i], 1);
    EXPECT_NEAR(drops[i] - drops[0], drop[i], 1);
  }
}

} // namespace
} // namespace zendrel::test
