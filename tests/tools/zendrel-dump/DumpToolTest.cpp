// zendrel-dump over fixtures, against goldens kept beside the test:
// ZENDREL_UPDATE_GOLDENS=1 writes them anew.
#include "tools/zendrel-dump/DumpTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/server/InternalDocumentServer.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PrintLayoutView.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/threads/TaskDispatcher.h"
#include "tests/engine/painting/GoldenSupport.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {
namespace {

const std::filesystem::path Here = std::filesystem::path(__FILE__).parent_path();

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

std::string PageFileName(int32_t AIndex) {
  char name[32];
  std::snprintf(name, sizeof(name), "page-%04d.png", AIndex);
  return name;
}

TRun RunTool(const std::vector<std::string>& AArguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunDumpTool(AArguments, out, err);
  return TRun{status, out.str(), err.str()};
}

void ExpectLikeTextGolden(const std::string& AText, const std::filesystem::path& APath) {
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1')
    std::ofstream(APath, std::ios::binary) << AText;
  std::ifstream file(APath, std::ios::binary);
  ASSERT_TRUE(file) << "no golden at " << APath << " (ZENDREL_UPDATE_GOLDENS=1 makes it)";
  const std::string golden((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_TRUE(AText == golden) << "unlike " << APath;
}

// A plain-text and a rich-text fixture of several pages: the page dump, the
// model dump and the first page's picture.
TEST(DumpToolTest, PagesAndPicturesOfEachFixtureMatchTheirGoldens) {
  for (const char* name : {"several-pages.txt", "rich-pages.rtf", "generated-pages.docx"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path fixture = Here / "fixtures" / name;
    const std::string stem = fixture.stem().string();
    const std::filesystem::path goldens = Here / "goldens";
    const TRun pages = RunTool({"--pages", fixture.string()});
    ASSERT_EQ(pages.Status, 0) << pages.Err;
    ExpectLikeTextGolden(pages.Out, goldens / (stem + ".pages.txt"));
    const TRun model = RunTool({fixture.string()});
    ASSERT_EQ(model.Status, 0) << model.Err;
    ExpectLikeTextGolden(model.Out, goldens / (stem + ".model.txt"));

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zendrel-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    const TRun pictures = RunTool({"--png", folder.string(), fixture.string()});
    ASSERT_EQ(pictures.Status, 0) << pictures.Err;
    int32_t count = 0;
    for (size_t at = pages.Out.find("page index"); at != std::string::npos;
         at = pages.Out.find("page index", at + 1))
      ++count;
    ASSERT_GT(count, 1);
    for (int32_t i = 1; i <= count; ++i)
      EXPECT_TRUE(std::filesystem::exists(folder / PageFileName(i))) << PageFileName(i);
    EXPECT_FALSE(std::filesystem::exists(folder / PageFileName(count + 1)));
    std::unique_ptr<Bitmap> first = ReadPicture(folder / PageFileName(1));
    ASSERT_NE(first, nullptr);
    // A letter page at 96 dpi.
    EXPECT_EQ(first->Width(), 816);
    EXPECT_EQ(first->Height(), 1056);
    ExpectLikeGolden(*first, goldens / (stem + ".page-0001.png"));
    std::filesystem::remove_all(folder);
  }
}

// The boxes of a header and a footer point into their own piece tables:
// the page dump shows their text in their areas (it once failed with an
// internal error or showed the body's text there).
TEST(DumpToolTest, HeaderAndFooterAreasShowTheirOwnText) {
  const TRun pages = RunTool({"--pages", (Here / "fixtures" / "header-footer.rtf").string()});
  ASSERT_EQ(pages.Status, 0) << pages.Err;
  EXPECT_EQ(pages.Err, "");
  std::vector<std::string> areas;
  for (size_t at = pages.Out.find("PageArea"); at != std::string::npos;
       at = pages.Out.find("PageArea", at + 1)) {
    const size_t next = pages.Out.find("PageArea", at + 1);
    areas.push_back(pages.Out.substr(at, next == std::string::npos ? next : next - at));
  }
  ASSERT_EQ(areas.size(), 3u) << pages.Out;
  EXPECT_NE(areas[0].find("\"Header\""), std::string::npos) << areas[0];
  EXPECT_NE(areas[1].find("\"Body\""), std::string::npos) << areas[1];
  EXPECT_NE(areas[2].find("\"Footer\""), std::string::npos) << areas[2];
}

// A page picture shows the page as it prints: the header and the footer in
// their own colours (they were faded as the window shows them while the
// body is edited). The three parts hold the same black bold text, so the
// darkest pixel of each band is alike on any font.
TEST(DumpToolTest, PicturesPaintHeadersAndFootersInTheirOwnColours) {
  const std::filesystem::path fixture =
      std::filesystem::temp_directory_path() /
      ("zendrel-dump-hf-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".rtf");
  std::ofstream(fixture) << R"({\rtf1\ansi\margt2880\headery720{\header\pard\b\fs48 HHHH\par})"
                            R"({\footer\pard\b\fs48 FFFF\par}\pard\b\fs48 BBBB\par})";
  const std::filesystem::path folder = fixture.string() + ".png";
  const TRun pictures = RunTool({"--png", folder.string(), fixture.string()});
  ASSERT_EQ(pictures.Status, 0) << pictures.Err;
  std::unique_ptr<Bitmap> page = ReadPicture(folder / PageFileName(1));
  ASSERT_NE(page, nullptr);
  // The darkest channel value in rows [ATop, ABottom) of the picture.
  const auto darkest = [&](int32_t ATop, int32_t ABottom) {
    uint32_t result = 0xFF;
    for (int32_t y = ATop; y < ABottom; ++y)
      for (int32_t x = 0; x < page->Width(); ++x) {
        const uint32_t pixel = page->Pixel(x, y);
        result = std::min({result, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
      }
    return result;
  };
  // At 96 dots an inch: the header from half an inch down, the body from
  // two inches down, the footer in the last inch and a half.
  const int32_t height = page->Height();
  const uint32_t header = darkest(0, 144);
  const uint32_t body = darkest(192, height / 2);
  const uint32_t footer = darkest(height - 144, height);
  EXPECT_LT(body, 0x40u);
  EXPECT_LE(header, body + 0x10) << "header";
  EXPECT_LE(footer, body + 0x10) << "footer";
  std::filesystem::remove_all(folder);
  std::filesystem::remove(fixture);
}

// A shaded paragraph and a shaded cell of a table nested in another
// table's cell both fill their colour in the picture.
TEST(DumpToolTest, PicturesFillShadedParagraphsAndTheCellsOfNestedTables) {
  const std::filesystem::path fixture =
      std::filesystem::temp_directory_path() /
      ("zendrel-dump-shade-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".rtf");
  std::ofstream(fixture)
      << R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
         R"(\pard\cbpat1 Shaded\par)"
         R"(\trowd\cellx6000\pard\intbl\itap2 Inner\nestcell)"
         R"({\*\nesttableprops\trowd\clcbpat2\clbrdrb\brdrs\brdrw60\cellx5000\nestrow})"
         R"(\pard\intbl\itap1 Outer\cell\row\pard\par})";
  const std::filesystem::path folder = fixture.string() + ".png";
  const TRun pictures = RunTool({"--png", folder.string(), fixture.string()});
  ASSERT_EQ(pictures.Status, 0) << pictures.Err;
  std::unique_ptr<Bitmap> page = ReadPicture(folder / PageFileName(1));
  ASSERT_NE(page, nullptr);
  const auto count = [&](uint32_t AColor) {
    int32_t result = 0;
    for (int32_t y = 0; y < page->Height(); ++y)
      for (int32_t x = 0; x < page->Width(); ++x)
        result += (page->Pixel(x, y) & 0xFFFFFF) == AColor;
    return result;
  };
  // Each fill spans most of a line of text across several inches.
  EXPECT_GT(count(0xFF0000), 2000) << "paragraph";
  EXPECT_GT(count(0x0000FF), 2000) << "nested cell";
  std::filesystem::remove_all(folder);
  std::filesystem::remove(fixture);
}

// Pictures written on the workers come back blank for later pages: a page
// with one small letter at its top shows nothing of the page of big
// letters before it, with more pages than the workers take at once, so
// that pictures are reused.
TEST(DumpToolTest, PicturesShowOnlyTheirOwnPageWhenTheWorkersReuseThem) {
  const std::filesystem::path fixture =
      std::filesystem::temp_directory_path() /
      ("zendrel-dump-reuse-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".rtf");
  const int32_t pairs = UsableProcessorCount() + 2;
  {
    std::ofstream rtf(fixture);
    // Five lines of 100 points, one word each, fill any font's page below
    // its middle.
    rtf << R"({\rtf1\ansi\margt720\margb720\pard )";
    for (int32_t i = 0; i < pairs; ++i)
      rtf << R"({\b\fs200 MM\par MM\par MM\par MM\par MM}\page x\page )";
    rtf << "}";
  }
  const std::filesystem::path folder = fixture.string() + ".png";
  const TRun pictures = RunTool({"--png", folder.string(), fixture.string()});
  ASSERT_EQ(pictures.Status, 0) << pictures.Err;
  for (int32_t i = 1; i <= 2 * pairs; ++i) {
    SCOPED_TRACE(i);
    std::unique_ptr<Bitmap> page = ReadPicture(folder / PageFileName(i));
    ASSERT_NE(page, nullptr);
    // The ink of the lower half of the page: the big letters fill it.
    int32_t ink = 0;
    for (int32_t y = page->Height() / 2; y < page->Height(); ++y)
      for (int32_t x = 0; x < page->Width(); ++x)
        ink += (page->Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    if (i % 2 == 1)
      EXPECT_GT(ink, 1000);
    else
      EXPECT_EQ(ink, 0);
  }
  std::filesystem::remove_all(folder);
  std::filesystem::remove(fixture);
}

// A page picture that cannot be written (its name is taken by a folder)
// fails the run with the page's name, whichever worker wrote it, and the
// run ends.
TEST(DumpToolTest, APagePictureThatCannotBeWrittenFailsTheRun) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("zendrel-dump-unwritable-" +
       std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder / PageFileName(2));
  const TRun pictures =
      RunTool({"--png", folder.string(), (Here / "fixtures" / "rich-pages.rtf").string()});
  EXPECT_EQ(pictures.Status, 1);
  EXPECT_NE(pictures.Err.find("Cannot write " + (folder / PageFileName(2)).string()),
            std::string::npos)
      << pictures.Err;
  std::filesystem::remove_all(folder);
}

// The texts of the layout-dependent boxes (page numbers and counts) of a
// page dump, in order.
std::vector<std::string> LayoutDependentTexts(const std::string& ADump) {
  std::vector<std::string> result;
  std::istringstream lines(ADump);
  for (std::string line; std::getline(lines, line);)
    if (line.find("LayoutDependentText") != std::string::npos) {
      const size_t open = line.rfind('"', line.size() - 2);
      result.push_back(line.substr(open + 1, line.size() - open - 2));
    }
  return result;
}

// Page numbers in footers, page by page: each section's own restart and
// format (a preface's Roman numbers once came out as digits), and a number
// in a frame of the footer (once "1" on every page, and never Roman).
TEST(DumpToolTest, FooterPageNumbersCountEachSectionsPagesInItsFormat) {
  const std::string footer = R"({\footer\pard {\field{\*\fldinst PAGE}{\fldrslt 1}}\par})";
  const std::string framed =
      R"({\footer\pard\posxc\absw600 {\field{\*\fldinst PAGE}{\fldrslt 1}}\par})";
  const struct {
    const char* Name;
    std::string Rtf;
    std::vector<std::string> Numbers;
  } cases[] = {
      {"sections",
       R"({\rtf1\sectd)" + footer + R"( A1\page A2\par\sect\sectd\pgnrestart\pgnstarts1\pgnlcrm)" +
           footer + R"( B1\page B2\page B3\par\sect\sectd\pgnrestart\pgnstarts1)" + footer +
           R"( C1\page C2\par})",
       {"1", "2", "i", "ii", "iii", "1", "2"}},
      {"framed", R"({\rtf1)" + framed + R"( A\page B\page C\par})", {"1", "2", "3"}},
      {"framed in a Roman section",
       R"({\rtf1\sectd)" + footer + R"( A\par\sect\sectd\pgnrestart\pgnstarts1\pgnlcrm)" + framed +
           R"( B1\page B2\par})",
       {"1", "i", "ii"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zendrel-footer-numbers-" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(file, std::ios::binary) << c.Rtf;
    const TRun pages = RunTool({"--pages", file.string()});
    std::filesystem::remove(file);
    ASSERT_EQ(pages.Status, 0) << pages.Err;
    EXPECT_EQ(LayoutDependentTexts(pages.Out), c.Numbers) << pages.Out;
  }
}

// The page count in every footer, on documents long enough that the
// layout finishes pages (and packs them) before it knows the count, and
// past the page count the layout pushes to the pages every hundred pages:
// a page finished early once kept the count it was finished with.
TEST(DumpToolTest, FooterPageCountsShowTheFinalCountOnEveryPage) {
  const std::string footer = R"({\footer\pard Page {\field{\*\fldinst PAGE}{\fldrslt 1}} of )"
                             R"({\field{\*\fldinst NUMPAGES}{\fldrslt 1}}\par})";
  for (const int32_t count : {2, 7, 130}) {
    SCOPED_TRACE(count);
    std::string rtf = R"({\rtf1)" + footer;
    for (int32_t i = 1; i < count; ++i)
      rtf += "P" + std::to_string(i) + R"(\page )";
    rtf += R"(Last\par})";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zendrel-footer-count-" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(file, std::ios::binary) << rtf;
    const TRun pages = RunTool({"--pages", file.string()});
    std::filesystem::remove(file);
    ASSERT_EQ(pages.Status, 0) << pages.Err;
    std::vector<std::string> expected;
    for (int32_t i = 1; i <= count; ++i) {
      expected.push_back(std::to_string(i));
      expected.push_back(std::to_string(count));
    }
    EXPECT_EQ(LayoutDependentTexts(pages.Out), expected);
  }
}

// The print layout view's painter draws its first page as the tool does.
// The page is drawn at the picture's origin: where the view places it on
// screen falls between pixels, and text drawn a fraction of a pixel aside
// is smoothed differently.
TEST(DumpToolTest, ThePrintLayoutViewPaintsPageOneLikeItsGolden) {
  for (const char* name : {"several-pages.txt", "rich-pages.rtf", "generated-pages.docx"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path fixture = Here / "fixtures" / name;
    RegisterDumpToolFormats();
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TestRichEditControl control(model.get(), TSize{1000, 1200}, [](TestRichEditControl* AControl) {
      return std::unique_ptr<TdxRichEditView>(
          Construct<TdxPrintLayoutView>(static_cast<IdxRichEditControl*>(AControl)));
    });
    control.LoadDocument(FromUtf8(fixture.string()));
    control.FormatAll();
    TdxPageViewInfoCollection* infos = control.View()->PageViewInfos();
    ASSERT_GT(infos->Count(), 0);
    ASSERT_EQ(infos->First()->Index(), 0);
    const TRect page = infos->First()->ClientBounds();
    auto first = Bitmap::Create(816, 1056, 0xFFFFFFFF);
    {
      TdxGraphics graphics(first.get());
      control.View()->BeginDocumentRendering();
      ScopeClose end([&control] { control.View()->EndDocumentRendering(); });
      TdxGraphicsToLayoutUnitsModifier modifier(&graphics, model->LayoutUnitConverter());
      graphics.TranslateWorldTransform(-static_cast<float>(page.Left),
                                       -static_cast<float>(page.Top));
      control.Painter()->Draw(&graphics, nullptr);
    }
    ExpectLikeGolden(*first, Here / "goldens" / (fixture.stem().string() + ".page-0001.png"));
  }
}

// A line of a page dump without the document positions of its box
// (" 3:12..3:15"), which differ between two files of the same text.
std::string WithoutPositions(const std::string& ALine) {
  const size_t dots = ALine.find("..");
  if (dots == std::string::npos)
    return ALine;
  const size_t start = ALine.rfind(' ', dots);
  const size_t end = ALine.find(' ', dots);
  return ALine.substr(0, start) + (end == std::string::npos ? "" : ALine.substr(end));
}

// The pages of a page dump, each without its index and number lines and
// without document positions.
std::vector<std::string> PagesWithoutPositions(const std::string& ADump) {
  std::vector<std::string> pages;
  std::istringstream lines(ADump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("page index ", 0) == 0)
      pages.emplace_back();
    else if (!pages.empty() && line.rfind("Page ", 0) != 0)
      pages.back() += WithoutPositions(line) + "\n";
  }
  return pages;
}

// A long report of eight chapters, each a section on a new page that
// restarts the page numbers: page 30 of the whole file is laid out as the
// same page of its chapter alone, row by row (a layout that drifted as
// pages went by would place the rows elsewhere).
TEST(DumpToolTest, PageThirtyOfALongReportIsLaidOutAsInItsChapterAlone) {
  const std::filesystem::path fixture = Here / "fixtures" / "long-report.rtf";
  const TRun whole = RunTool({"--pages", fixture.string()});
  ASSERT_EQ(whole.Status, 0) << whole.Err;
  const std::vector<std::string> pages = PagesWithoutPositions(whole.Out);
  ASSERT_GT(pages.size(), 60u);
  // The pages where chapters start, found by their headings.
  std::vector<size_t> starts;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i].find("\"Chapter\"") != std::string::npos)
      starts.push_back(i);
  ASSERT_EQ(starts.size(), 8u);
  constexpr size_t Page = 29;
  const size_t chapter =
      size_t(std::upper_bound(starts.begin(), starts.end(), Page) - starts.begin()) - 1;
  ASSERT_GT(chapter, 0u);

  // The chapter alone: the file's tables, then the chapter's section.
  std::ifstream in(fixture, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> sections;
  for (size_t at = 0;;) {
    const size_t next = text.find("\n\\sect\n", at);
    sections.push_back(text.substr(at, next == std::string::npos ? next : next - at));
    if (next == std::string::npos)
      break;
    at = next + 7;
  }
  ASSERT_EQ(sections.size(), 8u);
  const std::string tables = sections[0].substr(0, sections[0].find("\\sectd"));
  const std::filesystem::path alone =
      std::filesystem::temp_directory_path() /
      ("zendrel-chapter-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".rtf");
  std::ofstream(alone, std::ios::binary)
      << tables << sections[chapter] << (chapter + 1 < sections.size() ? "}\n" : "");
  const TRun part = RunTool({"--pages", alone.string()});
  std::filesystem::remove(alone);
  ASSERT_EQ(part.Status, 0) << part.Err;
  const std::vector<std::string> partPages = PagesWithoutPositions(part.Out);
  ASSERT_LT(Page - starts[chapter], partPages.size());
  EXPECT_EQ(pages[Page], partPages[Page - starts[chapter]]);
  const size_t end = chapter + 1 < starts.size() ? starts[chapter + 1] : pages.size();
  EXPECT_EQ(end - starts[chapter], partPages.size());
}

// The paragraph each page of a --pages or --view-pages dump starts with.
std::vector<int> FirstParagraphOfEachPage(const std::string& ADump) {
  std::vector<int> result;
  bool pageStarted = false;
  std::istringstream lines(ADump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("page index ", 0) == 0) {
      pageStarted = true;
      continue;
    }
    const size_t dots = line.find("..");
    const size_t space = line.rfind(' ', dots);
    if (!pageStarted || dots == std::string::npos || space == std::string::npos)
      continue;
    result.push_back(std::atoi(line.c_str() + space + 1));
    pageStarted = false;
  }
  return result;
}

// Pages of one-line paragraphs or one-row table rows: the window, which
// lays out in pixels, starts each page with the paragraph print starts it
// with. Lengths that are no whole number of pixels, rounded row by row,
// once moved a page's end by a row or two (every row of a spacing rule,
// of a font size, the spacing before or after a paragraph, a picture's
// height, a cell's margins, the page's margin).
TEST(DumpToolTest, TheWindowStartsEachPageWithTheParagraphPrintDoes) {
  const struct {
    const char* Name;
    const char* Before;
    const char* After;
  } cases[] = {
      {"multiple spacing and space before", R"(\pard\fs26\sl259\slmult1\sb40 )", "\\par\n"},
      {"exact spacing", R"(\pard\sl-320\slmult0 )", "\\par\n"},
      {"at least spacing", R"(\pard\sl320\slmult0 )", "\\par\n"},
      {"single spacing of 10 pt", R"(\pard\fs20 )", "\\par\n"},
      {"space after", R"(\pard\fs22\sa100 )", "\\par\n"},
      {"space before", R"(\pard\fs22\sb100 )", "\\par\n"},
      // A one-pixel PNG shown 317 twips high, a height of no whole pixels.
      {"pictures taller than their text", R"(\pard\fs22 )",
       R"( {\pict\pngblip\picw1\pich1\picwgoal300\pichgoal317 89504e470d0a1a0a0000000d494844520000)"
       R"(0001000000010802000000907753de0000000c49444154789c63f8cfc0000003010100c9fe92ef000000004945)"
       R"(4e44ae426082}\par)"
       "\n"},
      {"table rows with cell margins",
       R"(\trowd\trpaddt40\trpaddb40\trpaddft3\trpaddfb3\cellx3000\pard\intbl\fs22 )",
       "\\cell\\row\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0\froman Times New Roman;}}\f0 )";
    for (int i = 0; i < 400; ++i)
      rtf += c.Before + ("Line " + std::to_string(i)) + c.After;
    rtf += "}";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zendrel-window-pages-" + std::to_string(::getpid()) + ".rtf");
    std::ofstream(file, std::ios::binary) << rtf;
    const TRun print = RunTool({"--pages", file.string()});
    const TRun window = RunTool({"--view-pages", file.string()});
    std::filesystem::remove(file);
    ASSERT_EQ(print.Status, 0) << print.Err;
    ASSERT_EQ(window.Status, 0) << window.Err;
    const std::vector<int> pages = FirstParagraphOfEachPage(print.Out);
    ASSERT_GT(pages.size(), 5u);
    EXPECT_EQ(FirstParagraphOfEachPage(window.Out), pages);
  }
}

// Chinese and Japanese words among Latin ones, all in a Latin font: the
// model keeps the one run in the file's font (no face name of the machine
// goes into it), each CJK character is as wide as a face that has it draws
// it (an em), and each row ends where the next word no longer fits.
TEST(DumpToolTest, MixedLatinAndCjkTextKeepsItsFontAndBreaksWhereTheWidthsSay) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("zendrel-cjk-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".rtf");
  std::ofstream(file, std::ios::binary)
      << "{\\rtf1\\ansi\\paperw2880\\paperh4000\\margl360\\margr360\\margt360\\margb360"
         "{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs24 Latin \\u20013?\\u25991?\\u27721?"
         "\\u23383?\\u20013?\\u25991? text \\u26085?\\u26412?\\u35486?\\u12402?\\u12425?\\u12364?"
         "\\u12394? mixed \\u20013?\\u25991?\\u27721?\\u23383?\\par}";
  ScopeClose remove([&] { std::filesystem::remove(file); });
  const TRun model = RunTool({file.string()});
  ASSERT_EQ(model.Status, 0) << model.Err;
  EXPECT_NE(model.Out.find(": T0\"Latin \\u4E2D"), std::string::npos) << model.Out;
  EXPECT_EQ(model.Out.find(" T1\""), std::string::npos) << model.Out;
  const TRun pages = RunTool({"--pages", file.string()});
  ASSERT_EQ(pages.Status, 0) << pages.Err;
  // 12 pt in 1/300 inch; the column is 1.5 inch wide.
  constexpr int Em = 50;
  constexpr int ColumnRight = 525;
  struct TBox {
    int Left, Right;
    std::string Text;
  };
  std::vector<std::vector<TBox>> rows;
  std::istringstream lines(pages.Out);
  for (std::string line; std::getline(lines, line);) {
    int l, t, r, b;
    if (std::sscanf(line.c_str(), " Row [%d,%d,%d,%d]", &l, &t, &r, &b) == 4)
      rows.emplace_back();
    else if (!rows.empty() && std::sscanf(line.c_str(), " Text [%d,%d,%d,%d]", &l, &t, &r, &b) == 4)
      rows.back().push_back(TBox{l, r, line.substr(line.find('"'))});
    else if (!rows.empty() &&
             std::sscanf(line.c_str(), " SingleSpace [%d,%d,%d,%d]", &l, &t, &r, &b) == 4)
      rows.back().push_back(TBox{l, r, " "});
  }
  ASSERT_EQ(rows.size(), 3u) << pages.Out;
  const int cjkWords[] = {6, 7, 4};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), i + 1 < rows.size() ? 4u : 3u);
    const TBox& cjk = rows[i][2];
    EXPECT_EQ(cjk.Right - cjk.Left, cjkWords[i] * Em) << cjk.Text;
    EXPECT_LE(cjk.Right, ColumnRight);
    if (i + 1 < rows.size()) {
      const TBox& next = rows[i + 1][0];
      EXPECT_GT(rows[i].back().Right + next.Right - next.Left, ColumnRight) << next.Text;
    }
  }
}

// A web page opens by its content: its text and formatting, without its
// title.
TEST(DumpToolTest, AWebPageOpensWithItsTextAndFormatting) {
  const TRun run = RunTool({(Here / "fixtures" / "greeting.htm").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Hello"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("bold"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("Greeting"), std::string::npos) << run.Out;
}

// A Word 97-2003 file (made by the DOC reader's test builder) opens with
// its field, footnote and second section.
TEST(DumpToolTest, ADocFileOpensWithItsStories) {
  const TRun run = RunTool({(Here / "fixtures" / "field-and-note.doc").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("sections: [0..0] [1..1]"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find(" PAGE "), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("T0\"n\""), std::string::npos) << run.Out;
}

// A file cut short is dumped as far as it goes, with a line on standard
// error that it ended early: the text loaded, so the status is still 0.
TEST(DumpToolTest, AFileCutShortIsDumpedWithAWarningThatItEndedEarly) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("zendrel-dump-cut-short-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string cut = (folder / "cut.rtf").string();
  const std::string whole = (folder / "whole.rtf").string();
  std::ofstream(cut) << "{\\rtf1\\ansi\\pard First\\par\\pard Then {\\b bold";
  std::ofstream(whole) << "{\\rtf1\\ansi\\pard First\\par\\pard Then {\\b bold}}";
  for (const char* mode : {"--text", "--model"}) {
    SCOPED_TRACE(mode);
    const TRun run = RunTool({mode, cut});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("bold"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Err, cut + ": The file ended early and may be incomplete: what it held up to "
                             "there was loaded.\n");
    const TRun complete = RunTool({mode, whole});
    EXPECT_EQ(complete.Status, 0) << complete.Err;
    EXPECT_EQ(complete.Err, "");
  }
  std::filesystem::remove_all(folder);
}

TEST(DumpToolTest, BadArgumentsAndFilesEndWithAStatusAndAMessage) {
  struct TCase {
    std::vector<std::string> Arguments;
    int Status;
    const char* Message;
  };
  const std::string missing = (Here / "fixtures" / "missing.txt").string();
  for (const TCase& c :
       {TCase{{}, 2, "usage"}, TCase{{"--png"}, 2, "usage"},
        TCase{{"--unknown", missing}, 2, "usage"}, TCase{{missing}, 1, "Cannot open file"},
        TCase{{"--pages", missing}, 1, "Cannot open file"},
        TCase{{"--model", "--text", missing}, 2, "usage"},
        TCase{{"--save", "a.rtf", "--pages", missing}, 2, "usage"},
        TCase{{"--save", "a.rtf"}, 2, "usage"},
        TCase{{"--text", "--save", "a.rtf", missing}, 2, "usage"},
        TCase{{"--text", "--model", missing}, 2, "usage"},
        TCase{{"--save", "a.rtf", missing}, 1, "missing.txt: Cannot open file"},
        TCase{{"--over", missing, (Here / "fixtures" / "greeting.htm").string()},
              1,
              "missing.txt: Cannot open file"},
        TCase{{"--over", (Here / "fixtures" / "greeting.htm").string(), missing},
              1,
              "missing.txt: Cannot open file"},
        TCase{{"--over", "a.rtf", "--over", "b.rtf", missing}, 2, "usage"},
        TCase{{"--over"}, 2, "usage"}}) {
    const TRun run = RunTool(c.Arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty());
  }
}

// --over opens the file over another, edited one, as File > Open over open
// work does: the model and its save are those of a new-document load, for
// each format.
TEST(DumpToolTest, OverOpensTheFileOverOpenWorkAsIntoANewDocument) {
  const std::filesystem::path open = Here / "fixtures" / "rich-pages.rtf";
  for (const char* name : {"header-footer.rtf", "generated-pages.docx", "field-and-note.doc",
                           "greeting.htm", "several-pages.txt"}) {
    SCOPED_TRACE(name);
    const std::string file = (Here / "fixtures" / name).string();
    const TRun fresh = RunTool({"--model", file});
    ASSERT_EQ(fresh.Status, 0) << fresh.Err;
    const TRun over = RunTool({"--over", open.string(), "--model", file});
    ASSERT_EQ(over.Status, 0) << over.Err;
    EXPECT_EQ(over.Out, fresh.Out);
  }
}

std::string ReadFile(const std::filesystem::path& APath) {
  std::ifstream in(APath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of its own for what a test saves, removed at the end.
struct TSaveFolder {
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() /
      ("zendrel-dump-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TSaveFolder() { std::filesystem::create_directories(Path); }
  ~TSaveFolder() { std::filesystem::remove_all(Path); }
};

// The --pages dump of ARtf read as AExtension: the RTF itself, or saved first
// in that format. Empty, with the failure told, when the save or the dump fails.
std::string PagesAs(const TSaveFolder& AFolder, const std::string& AName, const std::string& ARtf,
                    const char* AExtension) {
  const std::filesystem::path rtf = AFolder.Path / (AName + ".rtf");
  const std::filesystem::path file = AFolder.Path / (AName + AExtension);
  std::ofstream(rtf, std::ios::binary) << ARtf;
  if (file != rtf) {
    const TRun save = RunTool({"--save", file.string(), rtf.string()});
    EXPECT_EQ(save.Status, 0) << save.Err;
    if (save.Status != 0)
      return std::string();
  }
  const TRun pages = RunTool({"--pages", file.string()});
  EXPECT_EQ(pages.Status, 0) << pages.Err;
  return pages.Status == 0 ? pages.Out : std::string();
}

// A document of the 2003 XML word-processing format is no format of ours:
// whatever its name, it fails with the reason and the file's name instead
// of opening as a web page or as its markup; an XML web page still opens.
TEST(DumpToolTest, AnXmlWordProcessingDocumentIsNotSupportedUnderAnyName) {
  const TSaveFolder folder;
  const std::string wordXml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<?mso-application progid=\"Word.Document\"?>\n"
      "<w:wordDocument xmlns:w=\"urn:example\"><w:body><w:p><w:r><w:t>First Page</w:t></w:r>"
      "</w:p></w:body></w:wordDocument>";
  const std::string rootOnly = "<?xml version=\"1.0\"?><w:wordDocument><w:body/></w:wordDocument>";
  for (const auto& [name, content] :
       {std::pair{"letter.doc", wordXml}, std::pair{"letter.xml", wordXml},
        std::pair{"letter", wordXml}, std::pair{"root.doc", rootOnly}}) {
    const std::filesystem::path file = folder.Path / name;
    std::ofstream(file, std::ios::binary) << content;
    const TRun run = RunTool({"--text", file.string()});
    EXPECT_EQ(run.Status, 1) << name;
    EXPECT_EQ(run.Err, file.string() + ": File format is not supported\n") << name;
    EXPECT_TRUE(run.Out.empty()) << name;
  }
  const std::filesystem::path page = folder.Path / "page.xml";
  std::ofstream(page, std::ios::binary)
      << "<?xml version=\"1.0\"?><html><body><p>Web page</p></body></html>";
  const TRun web = RunTool({"--text", page.string()});
  EXPECT_EQ(web.Status, 0) << web.Err;
  EXPECT_NE(web.Out.find("Web page"), std::string::npos) << web.Out;
}

// --save writes the format the target's extension names, which reads back
// as that format (its own signature, not the source's) with the source's
// text, and leaves no temporary file beside it.
TEST(DumpToolTest, SaveWritesTheFormatOfTheTargetsExtension) {
  const TSaveFolder folder;
  const std::string source = (Here / "fixtures" / "round-trip.rtf").string();
  const struct {
    const char* Name;
    const char* Signature;
  } targets[] = {{"saved.docx", "PK"},    {"saved.doc", "\xD0\xCF\x11\xE0"},
                 {"saved.rtf", "{\\rtf"}, {"saved.htm", "<"},
                 {"saved.html", "<"},     {"saved.txt", "\xEF\xBB\xBF"}};
  for (const auto& target : targets) {
    SCOPED_TRACE(target.Name);
    const std::filesystem::path saved = folder.Path / target.Name;
    const TRun save = RunTool({"--save", saved.string(), source});
    ASSERT_EQ(save.Status, 0) << save.Err;
    EXPECT_EQ(save.Out, "");
    EXPECT_EQ(ReadFile(saved).rfind(target.Signature, 0), 0u) << ReadFile(saved).substr(0, 40);
    const TRun back = RunTool({"--text", saved.string()});
    ASSERT_EQ(back.Status, 0) << back.Err;
    EXPECT_NE(back.Out.find("Heading one"), std::string::npos) << back.Out;
  }
  // The temporary files of the saves are gone (an HTML save keeps its
  // pictures in a folder beside it).
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
    EXPECT_NE(entry.path().filename().string().rfind(".~", 0), 0u) << entry.path();
}

// A frame on the document's last paragraph is on the page with its text,
// read from each format that keeps frames; so it is after a framed table.
TEST(DumpToolTest, TheLastParagraphsFrameIsOnThePageInEachFormat) {
  const TSaveFolder folder;
  const struct {
    const char* Name;
    const char* Rtf;
  } sources[] = {
      {"after-text", R"({\rtf1\ansi Body\par\pard\posx4000\posy1500\absw2000 Framed words\par})"},
      {"after-table",
       R"({\rtf1\ansi Body\par\trowd\cellx3000\pard\intbl\posx4000\posy1500\absw2000 )"
       R"(Cell\cell\row\pard\posx4000\posy3000\absw2000 Framed words\par})"},
  };
  for (const auto& source : sources)
    for (const char* extension : {".rtf", ".docx", ".doc"}) {
      SCOPED_TRACE(std::string(source.Name) + extension);
      const std::string pages = PagesAs(folder, source.Name, source.Rtf, extension);
      ASSERT_FALSE(pages.empty());
      const size_t frame = pages.rfind("ParagraphFrame [");
      ASSERT_NE(frame, std::string::npos) << pages;
      EXPECT_NE(pages.find("\"Framed\"", frame), std::string::npos) << pages;
    }
}

// A frame on the paragraph that ends a section stays on that section's
// page, and the next section still starts a page of its own; so it is when
// the frame stands over the text before it, which is laid out again.
TEST(DumpToolTest, AFrameThatEndsASectionStaysWithItAndTheNextSectionStartsAPage) {
  const TSaveFolder folder;
  const struct {
    const char* Name;
    const char* Rtf;
  } sources[] = {
      {"below-text", R"({\rtf1\ansi Body\par\pard\posx4000\posy1500\absw2000 Framed words\sect)"
                     R"(\sectd\pard Second section\par})"},
      {"over-text", R"({\rtf1\ansi Body\par\pard\posx4000\posy100\absw2000 Framed words\sect)"
                    R"(\sectd\pard Second section\par})"},
  };
  for (const auto& source : sources)
    for (const char* extension : {".rtf", ".docx", ".doc"}) {
      SCOPED_TRACE(std::string(source.Name) + extension);
      const std::string pages = PagesAs(folder, source.Name, source.Rtf, extension);
      ASSERT_FALSE(pages.empty());
      const size_t second = pages.find("page index 1 ");
      ASSERT_NE(second, std::string::npos) << pages;
      EXPECT_EQ(pages.find("page index 2 "), std::string::npos) << pages;
      const std::string first = pages.substr(0, second);
      const std::string next = pages.substr(second);
      const size_t frame = first.find("ParagraphFrame [");
      ASSERT_NE(frame, std::string::npos) << pages;
      EXPECT_NE(first.find("\"Framed\"", frame), std::string::npos) << pages;
      EXPECT_EQ(first.find("\"Second\""), std::string::npos) << pages;
      EXPECT_NE(next.find("\"Second\""), std::string::npos) << pages;
      EXPECT_EQ(next.find("ParagraphFrame ["), std::string::npos) << pages;
    }
}

// A framed footer paragraph is laid out on its own, before the document's
// page count is known: its page count is the document's on every page,
// not the count the file stored (none here, so 0).
TEST(DumpToolTest, AFramedFootersPageCountIsTheDocuments) {
  const TSaveFolder folder;
  const char* const source =
      R"({\rtf1\ansi{\footer\pard\pvpg\posx4000\posy14000\absw3000 Page )"
      R"({\field{\*\fldinst PAGE}{\fldrslt 1}} of {\field{\*\fldinst NUMPAGES}{\fldrslt 1}}\par})"
      R"(\pard One\page Two\page Three\par})";
  for (const char* extension : {".rtf", ".docx", ".doc"}) {
    SCOPED_TRACE(extension);
    const std::string pages = PagesAs(folder, "framed-count", source, extension);
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> numbers;
    std::istringstream lines(pages);
    for (std::string line; std::getline(lines, line);)
      if (const size_t box = line.find("LayoutDependentText ["); box != std::string::npos)
        numbers.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(numbers,
              (std::vector<std::string>{"\"1\"", "\"3\"", "\"2\"", "\"3\"", "\"3\"", "\"3\""}))
        << pages;
  }
}

// A frame holds the table laid out in it: a frame narrower than its table
// widens about the side it is aligned to, one of automatic width is as
// wide as the table, and every row of the table's cells lies within the
// frame, on the page, with the table's bottom border below the last row.
TEST(DumpToolTest, AFrameHoldsItsTable) {
  const TSaveFolder folder;
  const struct {
    const char* Name;
    const char* Frame;
    int Left;
    int Right;
  } cases[] = {
      // Cells of 3000 twips each: 625 layout units; the column's left is
      // 354, its right 2373, and 1000 twips are 208 units.
      {"placed", "\\posx1000\\posy2000\\absw2000", 354 + 208, 354 + 208 + 1250},
      {"aligned right", "\\posxr\\posy2000\\absw2000", 2373 - 1250, 2373},
      {"automatic width", "\\posx1000\\posy2000", 354 + 208, 354 + 208 + 1250},
  };
  // 30 twips: 6 layout units, below the last row's bottom.
  const std::string border = "\\clbrdrt\\brdrs\\brdrw30\\clbrdrb\\brdrs\\brdrw30";
  for (const auto& c : cases)
    for (const char* extension : {".rtf", ".docx"}) {
      SCOPED_TRACE(std::string(c.Name) + extension);
      const std::string pages = PagesAs(folder, "table",
                                        std::string("{\\rtf1\\ansi Body\\par\\trowd") + border +
                                            "\\cellx3000" + border + "\\cellx6000\\pard\\intbl" +
                                            c.Frame + " One\\cell Two\\cell\\row\\pard After\\par}",
                                        extension);
      ASSERT_FALSE(pages.empty());
      std::istringstream lines(pages.substr(pages.find("ParagraphFrame [")));
      std::string line;
      std::getline(lines, line);
      int l = 0, t = 0, r = 0, b = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), " ParagraphFrame [%d,%d,%d,%d]", &l, &t, &r, &b), 4)
          << pages;
      EXPECT_NEAR(l, c.Left, 1) << pages;
      EXPECT_NEAR(r, c.Right, 1) << pages;
      const int frameLeft = l, frameRight = r, frameTop = t, frameBottom = b;
      int rows = 0;
      int rowsBottom = 0;
      while (std::getline(lines, line))
        if (std::sscanf(line.c_str(), " Row [%d,%d,%d,%d]", &l, &t, &r, &b) == 4) {
          ++rows;
          EXPECT_GE(l, frameLeft) << line;
          EXPECT_LE(r, frameRight) << line;
          EXPECT_GE(t, frameTop) << line;
          rowsBottom = std::max(rowsBottom, b);
        }
      EXPECT_EQ(rows, 2) << pages;
      EXPECT_GE(frameBottom, rowsBottom + 6) << pages;
    }
}

// A header's frame and a body frame on paragraphs of the same index are
// two frames: the body's takes its own place and width, not the header's.
TEST(DumpToolTest, AHeadersFrameAndABodyFrameOfTheSameParagraphIndexEachTakeTheirPlace) {
  const TSaveFolder folder;
  const char* const source =
      R"({\rtf1\ansi\margt2000\headery300{\header\pard Head\par\pard\pvpg\posx4000\posy700)"
      R"(\absw2000 Header frame\par}\pard Body\par\pard\posx1000\posy3000\absw2000 Body frame)"
      R"(\par\pard After\par})";
  for (const char* extension : {".rtf", ".docx", ".doc"}) {
    SCOPED_TRACE(extension);
    const std::string pages = PagesAs(folder, "frames", source, extension);
    ASSERT_FALSE(pages.empty());
    // The body frame: its text after it, 1000 twips right of the column's
    // left (354) and 2000 twips wide.
    const size_t text = pages.find("\"Body\"", pages.find("\"Body\"") + 1);
    ASSERT_NE(text, std::string::npos) << pages;
    const size_t frame = pages.rfind("ParagraphFrame [", text);
    ASSERT_NE(frame, std::string::npos) << pages;
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_EQ(std::sscanf(pages.c_str() + frame, "ParagraphFrame [%d,%d,%d,%d]", &l, &t, &r, &b),
              4);
    EXPECT_EQ(l, 354 + 208) << pages;
    EXPECT_EQ(r - l, 416) << pages;
    EXPECT_LT(b - t, 100) << pages;
  }
}

// One run dumps the model, then saves each target in turn; a save that
// fails ends the run with its target's name, after the dump and the saves
// before it.
TEST(DumpToolTest, OneRunDumpsTheModelAndSavesEachTarget) {
  const TSaveFolder folder;
  const std::string source = (Here / "fixtures" / "round-trip.rtf").string();
  const TRun model = RunTool({"--model", source});
  ASSERT_EQ(model.Status, 0) << model.Err;
  const std::filesystem::path docx = folder.Path / "a.docx";
  const std::filesystem::path text = folder.Path / "a.txt";
  const TRun both = RunTool({"--model", "--save", docx.string(), "--save", text.string(), source});
  ASSERT_EQ(both.Status, 0) << both.Err;
  EXPECT_EQ(both.Out, model.Out);
  EXPECT_EQ(ReadFile(text), RunTool({"--text", source}).Out);
  EXPECT_EQ(RunTool({"--model", docx.string()}).Status, 0);

  const std::filesystem::path rtf = folder.Path / "b.rtf";
  const std::filesystem::path wrong = folder.Path / "b.xyz";
  const TRun failing = RunTool({"--model", "--save", rtf.string(), "--save", wrong.string(),
                                "--save", (folder.Path / "c.rtf").string(), source});
  EXPECT_EQ(failing.Status, 1);
  EXPECT_EQ(failing.Out, model.Out);
  EXPECT_EQ(failing.Err, wrong.string() + ": File format is not supported\n");
  EXPECT_TRUE(std::filesystem::exists(rtf));
  EXPECT_FALSE(std::filesystem::exists(folder.Path / "c.rtf"));
}

// A save that cannot be made names the target and its reason and leaves
// an existing target as it was (an unknown extension, a missing folder).
TEST(DumpToolTest, ASaveThatFailsNamesTheTargetAndKeepsIt) {
  const TSaveFolder folder;
  const std::string source = (Here / "fixtures" / "greeting.htm").string();
  const std::filesystem::path unknown = folder.Path / "kept.xyz";
  std::ofstream(unknown, std::ios::binary) << "kept";
  const TRun wrongFormat = RunTool({"--save", unknown.string(), source});
  EXPECT_EQ(wrongFormat.Status, 1);
  EXPECT_EQ(wrongFormat.Err, unknown.string() + ": File format is not supported\n");
  EXPECT_EQ(ReadFile(unknown), "kept");
  const std::filesystem::path nowhere = folder.Path / "no-folder" / "saved.rtf";
  const TRun noFolder = RunTool({"--save", nowhere.string(), source});
  EXPECT_EQ(noFolder.Status, 1);
  EXPECT_EQ(noFolder.Err.rfind(nowhere.string() + ": ", 0), 0u) << noFolder.Err;
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// --text writes what a save to .txt in UTF-8 writes: the byte-order mark,
// then the paragraphs' text, letters beyond ASCII as UTF-8.
TEST(DumpToolTest, TextWritesThePlainTextASaveToTxtWrites) {
  const TSaveFolder folder;
  const std::filesystem::path source = folder.Path / "letters.rtf";
  std::ofstream(source, std::ios::binary)
      << "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 Gr\\'fc\\'dfe {\\b bold}\\par "
         "second\\par}";
  const TRun text = RunTool({"--text", source.string()});
  ASSERT_EQ(text.Status, 0) << text.Err;
  EXPECT_EQ(text.Out, "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                      "e bold\r\nsecond");
  const std::filesystem::path saved = folder.Path / "letters.txt";
  ASSERT_EQ(RunTool({"--save", saved.string(), source.string()}).Status, 0);
  EXPECT_EQ(ReadFile(saved), text.Out);
}

// --model is the dump with formatting the corpus check's round trip
// compares; without it the dump shows the text and structure alone.
TEST(DumpToolTest, ModelAddsEachParagraphsAndRunsFormattingToTheDump) {
  const std::string source = (Here / "fixtures" / "greeting.htm").string();
  const TRun plain = RunTool({source});
  const TRun formatted = RunTool({"--model", source});
  ASSERT_EQ(formatted.Status, 0) << formatted.Err;
  RegisterDumpToolFormats();
  IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
      TdxInternalRichEditDocumentServer::Create();
  documentServer->InnerServer()->LoadDocument(FromUtf8(source));
  EXPECT_EQ(formatted.Out,
            DumpDocumentModel(*documentServer->InnerServer()->GetDocumentModel(), true));
  EXPECT_NE(formatted.Out, plain.Out);
}

} // namespace
} // namespace zendrel::test
