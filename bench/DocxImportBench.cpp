// Opening DOCX: the seeded generator's text-and-formatting document (the one
// the RTF benchmark reads, as WordprocessingML zipped by the package
// builder) of 200, 400 and 800 pages, read into the model on one thread.
// The goal: the 200-page document well under a second, the time linear in
// the size (the rate stays flat), and the peak of what the reading holds
// on top of the model at most three times the finished model. The time is
// split into unzipping the main part, parsing its XML (every node and the
// attributes the destinations read) and the rest, building the model; the
// RTF reader's time on the same document stands beside it.
//
// The rich document adds to every 200 pages styles, a list of three levels,
// a table of 1,000 rows with merged cells and a nested table, fields,
// bookmarks, footnotes and a section with a header: the same goals hold.
// The counts of styles, lists, bookmarks and hyperlinks each double from
// one argument to the next; twice the input may cost at most 2.3 times the
// time.
//
// The whole document adds to the rich one, for every 200 pages, 40 PNG
// pictures (half of them one picture, the others distinct; inline,
// anchored and VML) and 10 text boxes (DrawingML and VML): the same goals
// hold, and the RTF reader's time on the same content (the loaded whole
// document saved as RTF) stands beside it, with unzip and parse shares of
// its own. 1,000 and 2,000 pictures, half of them equal: each distinct
// picture decodes once (the image cache holds one per distinct picture),
// and twice the input may cost at most 2.3 times the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/objects/ImageCache.h"
#include "engine/options/ExportOptions.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/xml/XmlReader.h"
#include "formats/zip/ZipUtils.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/support/DocxPackageBuilder.h"

namespace zendrel::bench {
namespace {

// One unit is 200 pages, so Arg(4) on the open benchmarks means 800. Page count and seed together
// fix the generated text: BM_DocxOpen, the unzip and parse shares and the RTF comparison must all
// use the same pair, or their times would describe different documents.
constexpr int32_t DocxPagesPerUnit = 200;
constexpr uint32_t DocxSeed = 17;

// Builds the package on the first request and keeps it for the rest of the process. The benchmark
// library may call a benchmark function several times while it looks for an iteration count, and
// the cache spares rebuilding hundreds of pages each time. AUnits is the slot number itself, so it
// must stay between 0 and 7. The outer vector is never resized, so the returned reference stays
// valid.
const std::vector<uint8_t>& DocxPackage(int32_t AUnits) {
  static std::vector<std::vector<uint8_t>> packages(8);
  std::vector<uint8_t>& package = packages[static_cast<size_t>(AUnits)];
  // An empty slot means "not built yet"; a finished package has bytes in it.
  if (package.empty())
    package =
        test::DocxPackageBuilder()
            .Document(test::GenerateDocumentWordprocessingML(DocxPagesPerUnit * AUnits, DocxSeed))
            .Build();
  return package;
}

// Times one import per iteration and takes memory figures around it. The model and the stream are
// made with the clock stopped and before the first reading of LiveBytes, so neither the empty
// model nor the input counts as memory of the import. The counters are written after the loop:
// model_MB comes from the last iteration, the transient part is the largest of all iterations.
void BM_DocxOpen(benchmark::State& AState) {
  RegisterDocxFormat();
  const std::vector<uint8_t>& package = DocxPackage(int32_t(AState.range(0)));
  int64_t model = 0;
  int64_t transient = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(package);
    const int64_t before = LiveBytes();
    // The peak must be reset after the setup and right before the import; otherwise a higher peak
    // from an earlier iteration or from building the package would be reported as the importer's.
    ResetPeakLiveBytes();
    AState.ResumeTiming();
    TdxOpenXmlImporter importer(document.get(), nullptr);
    importer.Import(&stream);
    AState.PauseTiming();
    // Taken while the importer is still in scope, so whatever it still holds counts as model here.
    model = LiveBytes() - before;
    // What the reading needed on top of what stays. With 10 MB live before, a peak of 130 MB and
    // 50 MB live after, the model is 40 MB, the transient part 80 MB and peak_over_model 2.
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
    // The clock runs again before the scope closes, so destroying the importer, the stream and the
    // model is part of the measured time.
    AState.ResumeTiming();
  }
  // The rate is per byte of the zipped package, not of the inflated XML. It stays flat from 200 to
  // 800 pages only if the time grows in step with the package.
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(package.size()));
  AState.counters["package_MB"] = static_cast<double>(package.size()) / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model"] =
      model > 0 ? static_cast<double>(transient) / static_cast<double>(model) : 0;
}
BENCHMARK(BM_DocxOpen)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The first share: the main part inflated.
void BM_DocxUnzip(benchmark::State& AState) {
  // Fetched before the loop, so building the package is not measured. It is the same package that
  // BM_DocxOpen reads for Arg(1), which makes this time a share of that one.
  const std::vector<uint8_t>& package = DocxPackage(1);
  for (auto _ : AState) {
    MemoryStream stream(package);
    TdxZIPStreamReader reader(&stream, false);
    // A new target for each iteration, so growing the buffer to the size of the part is measured
    // too.
    MemoryStream part;
    reader.Extract(u"word/document.xml", part);
    benchmark::DoNotOptimize(part.Size());
  }
}
BENCHMARK(BM_DocxUnzip)->Unit(benchmark::kMillisecond);

// The second share: the part's XML walked as the destinations walk it.
void BM_DocxParse(benchmark::State& AState) {
  // Generated with the same pages and seed as DocxPackage(1), but taken straight as XML, so no
  // inflating enters this share.
  const std::string xml = test::GenerateDocumentWordprocessingML(DocxPagesPerUnit, DocxSeed);
  const std::vector<uint8_t> bytes(xml.begin(), xml.end());
  const String w = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  for (auto _ : AState) {
    MemoryStream stream(bytes);
    TdxXmlReaderSettings settings;
    settings.SetIgnoreWhitespace(true);
    settings.SetIgnoreComments(true);
    std::unique_ptr<TdxXmlReader> reader = settings.CreateReader(&stream);
    int64_t seen = 0;
    // Adding up string lengths forces the reader to deliver the names, the val attribute and the
    // text. Nodes of other types are still read but add nothing. Each element gets one lookup by
    // name and namespace; BM_DocxWholeParse walks all attributes instead.
    while (reader->Read()) {
      if (reader->NodeType() == TdxXmlNodeType::Element)
        seen += static_cast<int64_t>(reader->LocalName().size() +
                                     reader->GetAttribute(u"val", w).size());
      else if (reader->NodeType() == TdxXmlNodeType::Text)
        seen += static_cast<int64_t>(reader->ActualValue().size());
    }
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_DocxParse)->Unit(benchmark::kMillisecond);

// The RTF reader on the same generated document.
void BM_DocxSameDocumentAsRtf(benchmark::State& AState) {
  // Called ahead of the loop to keep its cost out of the time per iteration.
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(DocxPagesPerUnit, DocxSeed);
  for (auto _ : AState) {
    // Making the model and turning the string into a byte vector happen with the clock stopped;
    // the import and the clean-up at the end of the scope are measured.
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    AState.ResumeTiming();
    TdxRtfImporter importer(document.get(), nullptr);
    importer.Import(&stream);
  }
}
BENCHMARK(BM_DocxSameDocumentAsRtf)->Unit(benchmark::kMillisecond);

// Common start of the relation types; callers append the last word, such as "header" or "image".
const std::string DocxBenchRelations =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Wraps content in a root element of the main namespace. ARoot comes without its prefix: "styles"
// gives a <w:styles> element. AContent goes in as it is, so it must already be well-formed XML.
std::string DocxBenchPart(const std::string& ARoot, const std::string& AContent) {
  return "<w:" + ARoot + " " + std::string(test::DocxWordNamespaces) + ">" + AContent +
         "</w:" + ARoot + ">";
}

// What each 200 pages of the rich document add after their text.
std::string DocxRichUnit(int32_t AUnit) {
  // Only the bookmarks and the footnote references depend on the unit number. The list paragraphs,
  // the table and the section end are the same text in each unit.
  const std::string unit = std::to_string(AUnit);
  std::string xml;
  // The remainders tie these paragraphs to what DocxRichPackage defines: styles S0 to S19 and list
  // levels 0 to 2. Paragraph 37, for example, takes S17 on level 1. Lowering the number of styles
  // or levels there means changing the divisor here.
  for (int32_t i = 0; i < 60; ++i)
    xml += "<w:p><w:pPr><w:pStyle w:val='S" + std::to_string(i % 20) +
           "'/><w:numPr><w:ilvl "
           "w:val='" +
           std::to_string(i % 3) +
           "'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r>"
           "<w:t>listed paragraph</w:t></w:r></w:p>";
  xml += "<w:tbl><w:tblPr><w:tblW w:w='5000' w:type='pct'/><w:tblBorders><w:top w:val='single' "
         "w:sz='4'/></w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w='3000'/><w:gridCol "
         "w:w='3000'/><w:gridCol w:w='3000'/></w:tblGrid>";
  for (int32_t row = 0; row < 1000; ++row) {
    // Rows pair up: an even row opens a vertical merge, and the odd row after it has a vMerge
    // without a value, which continues it. Rows 4 and 5 thus form one merged cell, and 1,000 rows
    // give 500 of them.
    const bool restart = row % 2 == 0;
    // The second cell spans two columns, so each row fills the three columns of the grid. Rows 0,
    // 100 and so on to 900 also hold a nested table, ten per unit; the empty paragraph after it is
    // needed because a table cell has to end with a paragraph.
    xml += "<w:tr><w:tc><w:tcPr><w:tcW w:w='3000' w:type='dxa'/><w:vMerge" +
           std::string(restart ? " w:val='restart'" : "") + "/></w:tcPr><w:p><w:r><w:t>" +
           (restart ? "merged" : "") +
           "</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:gridSpan "
           "w:val='2'/></w:tcPr><w:p><w:r><w:t>row " +
           std::to_string(row) + "</w:t></w:r></w:p>" +
           (row % 100 == 0 ? "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>nested</w:t></w:r></w:p></w:tc>"
                             "</w:tr></w:tbl><w:p/>"
                           : "") +
           "</w:tc></w:tr>";
  }
  xml += "</w:tbl>";
  // Each paragraph carries one bookmark around two fields, one in the simple form and one built
  // from begin, separate and end characters, so both ways of reading a field are exercised.
  for (int32_t i = 0; i < 100; ++i) {
    // The unit number keeps bookmark names distinct across the document: paragraph 7 of unit 1 is
    // named b1_7.
    const std::string id = unit + "_" + std::to_string(i);
    // Every second paragraph refers to a footnote, 50 per unit, numbered from 1 through all units.
    // In unit 1, i = 98 gives 50 + 49 + 1 = 100, the last note of a two-unit document.
    // DocxRichPackage must write notes for exactly this range.
    xml += "<w:p><w:bookmarkStart w:id='" + id + "' w:name='b" + id +
           "'/><w:fldSimple "
           "w:instr='DOCVARIABLE v'><w:r><w:t>value</w:t></w:r></w:fldSimple><w:r><w:fldChar "
           "w:fldCharType='begin'/></w:r><w:r><w:instrText>DOCVARIABLE w</w:instrText></w:r><w:r>"
           "<w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>other</w:t></w:r><w:r>"
           "<w:fldChar w:fldCharType='end'/></w:r><w:bookmarkEnd w:id='" +
           id + "'/>" +
           (i % 2 == 0 ? "<w:r><w:footnoteReference w:id='" +
                             std::to_string(AUnit * 50 + i / 2 + 1) + "'/></w:r>"
                       : "") +
           "</w:p>";
  }
  // Section properties inside a paragraph end a section there, so each unit closes one of its own.
  // All of them name the relation "header" and so share a single header part.
  xml += "<w:p><w:pPr><w:sectPr><w:headerReference r:id='header'/><w:pgSz w:w='12240' "
         "w:h='15840'/></w:sectPr></w:pPr></w:p>";
  return xml;
}

// The list already declares the prefix r. DocxRichPackage therefore inserts either this list or r
// alone, never both, since an attribute given twice makes the XML malformed. The space at the end
// separates it from the attribute that follows the insertion point.
const char* const DocxBenchDrawingNamespaces =
    "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships' "
    "xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing' "
    "xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' "
    "xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture' "
    "xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape' "
    "xmlns:v='urn:schemas-microsoft-com:vml' xmlns:o='urn:schemas-microsoft-com:office:office' ";

// A 64 × 48 PNG; distinct AIndex give distinct pictures.
std::string DocxBenchPng(int32_t AIndex) {
  // The product wraps at 32 bits and its low 24 bits become the colour under full opacity. The
  // factor is odd, so two indexes below 2^24 cannot give the same colour. Index 0 is black, index
  // 1 is 0xFF3779B1.
  const uint32_t color = 0xFF000000u | (uint32_t(AIndex) * 2654435761u & 0xFFFFFFu);
  const std::vector<uint8_t> bytes = Bitmap::Create(64, 48, color)->Encode(ImageEncoding::Png);
  return std::string(bytes.begin(), bytes.end());
}

// APictures drawings of the relations "img<k>" (kind by index: inline,
// anchored, VML) and ATextBoxes text boxes.
std::string DocxBenchDrawings(int32_t AFirst, int32_t APictures, int32_t ATextBoxes) {
  // AFirst is the number of the first relation, not a count: unit 1 of the whole document starts
  // at img40. Each id used here needs a relation from DocxBenchAddPictures.
  std::string xml;
  for (int32_t i = AFirst; i < AFirst + APictures; ++i) {
    const std::string id = "img" + std::to_string(i);
    // Shared by the inline and the anchored form; the VML form refers to the relation through its
    // own imagedata element.
    const std::string graphic =
        "<a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed='" + id +
        "'/></pic:blipFill><pic:spPr><a:ln w='9525'><a:solidFill><a:schemeClr val='accent1'>"
        "<a:alpha val='50000'/></a:schemeClr></a:solidFill></a:ln></pic:spPr></pic:pic>"
        "</a:graphicData></a:graphic>";
    // The kind repeats every three pictures while the sharing in DocxBenchAddPictures repeats
    // every two, so each kind gets both shared and distinct pictures.
    switch (i % 3) {
    case 0:
      xml += "<w:p><w:r><w:t>picture </w:t><w:drawing><wp:inline><wp:extent cx='914400' "
             "cy='685800'/>" +
             graphic + "</wp:inline></w:drawing></w:r></w:p>";
      break;
    case 1:
      // The index as relativeHeight gives each anchored picture its own place in the stacking
      // order.
      xml += "<w:p><w:r><w:t>floating </w:t><w:drawing><wp:anchor distL='114300' "
             "relativeHeight='" +
             std::to_string(i) +
             "'><wp:positionH relativeFrom='column'><wp:posOffset>914400</wp:posOffset>"
             "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:align>top</wp:align>"
             "</wp:positionV><wp:extent cx='914400' cy='685800'/><wp:wrapSquare "
             "wrapText='bothSides'/><wp:docPr id='1' name='p'/>" +
             graphic + "</wp:anchor></w:drawing></w:r></w:p>";
      break;
    default:
      // The size matches the other two kinds: 72 by 54 points is 914400 by 685800 EMU at 12,700
      // per point, which keeps the 4:3 shape of the bitmap.
      xml += "<w:p><w:r><w:t>vml </w:t><w:pict><v:shape style='position:absolute;"
             "margin-left:10pt;margin-top:5pt;width:72pt;height:54pt;z-index:3' "
             "strokecolor='#4f81bd'><v:imagedata r:id='" +
             id + "'/></v:shape></w:pict></w:r></w:p>";
      break;
    }
  }
  // Even boxes are DrawingML and odd ones VML, five of each in a unit. Both hold the same two
  // paragraphs and have the same size, 144 by 72 points.
  for (int32_t i = 0; i < ATextBoxes; ++i) {
    const std::string content = "<w:txbxContent><w:p><w:r><w:t>text in a box</w:t></w:r></w:p>"
                                "<w:p><w:r><w:t>second line</w:t></w:r></w:p></w:txbxContent>";
    if (i % 2 == 0)
      xml += "<w:p><w:r><w:drawing><wp:anchor><wp:positionH relativeFrom='margin'><wp:posOffset>"
             "0</wp:posOffset></wp:positionH><wp:extent cx='1828800' cy='914400'/><a:graphic>"
             "<a:graphicData><wps:wsp><wps:spPr><a:solidFill><a:srgbClr val='FFFFCC'/>"
             "</a:solidFill></wps:spPr><wps:txbx>" +
             content +
             "</wps:txbx><wps:bodyPr lIns='91440' anchor='ctr'/></wps:wsp></a:graphicData>"
             "</a:graphic></wp:anchor></w:drawing></w:r></w:p>";
    else
      xml += "<w:p><w:r><w:pict><v:shape style='position:absolute;width:144pt;height:72pt'>"
             "<v:textbox inset='0.1in,0.05in,0.1in,0.05in'>" +
             content + "</v:textbox></v:shape></w:pict></w:r></w:p>";
  }
  return xml;
}

// The picture of relation "img<k>": the first half of each unit's pictures
// share one picture, the others are distinct.
void DocxBenchAddPictures(test::DocxPackageBuilder& ABuilder, int32_t ACount) {
  // Index 0 is kept for the shared picture. The distinct ones take i + 1 with i odd, so from 2
  // upwards, and cannot match it.
  const std::string shared = DocxBenchPng(0);
  ABuilder.Part("word/media/shared.png", shared);
  for (int32_t i = 0; i < ACount; ++i) {
    const std::string id = "img" + std::to_string(i);
    // Even relations point at the one shared part, odd ones at a part of their own. Forty pictures
    // thus need 21 image parts: 20 distinct and the shared one.
    if (i % 2 == 0) {
      ABuilder.Relation(id, DocxBenchRelations + "image", "media/shared.png");
    } else {
      // The part is named from the root of the package, while the target in the relation is
      // relative to the folder of the main document, hence without "word/".
      ABuilder.Part("word/media/p" + std::to_string(i) + ".png", DocxBenchPng(i + 1));
      ABuilder.Relation(id, DocxBenchRelations + "image", "media/p" + std::to_string(i) + ".png");
    }
  }
}

// Used both for the first image number of a unit and for the number of relations written; the two
// have to agree, or drawings would name relations that do not exist.
constexpr int32_t DocxPicturesPerUnit = 40;
constexpr int32_t DocxTextBoxesPerUnit = 10;

// Builds the rich document, or with AWhole the rich one plus pictures and text boxes, once per
// size. Ids written into the body must match the parts added at the end: styles, list, footnotes,
// header and images.
const std::vector<uint8_t>& DocxRichPackage(int32_t AUnits, bool AWhole = false) {
  static std::vector<std::vector<uint8_t>> packages(16);
  // Slots 0 to 7 hold rich packages and 8 to 15 whole ones, so AUnits must stay below 8. The whole
  // document of four units is in slot 12.
  std::vector<uint8_t>& package = packages[static_cast<size_t>(AUnits + (AWhole ? 8 : 0))];
  if (!package.empty())
    return package;
  std::string xml = test::GenerateDocumentWordprocessingML(DocxPagesPerUnit * AUnits, DocxSeed);
  // The search text is 12 characters long including its space, so the declarations land in front
  // of the first attribute of the root. The generated XML has to contain that text, with the
  // space.
  xml.insert(xml.find("<w:document ") + 12,
             AWhole ? DocxBenchDrawingNamespaces
                    : "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships' ");
  for (int32_t unit = 0; unit < AUnits; ++unit) {
    // The end of the body is searched anew for each insertion because the string has grown.
    // Inserting right before it keeps the units in order, each one's drawings behind its own table
    // and fields.
    xml.insert(xml.rfind("</w:body>"), DocxRichUnit(unit));
    if (AWhole)
      xml.insert(
          xml.rfind("</w:body>"),
          DocxBenchDrawings(unit * DocxPicturesPerUnit, DocxPicturesPerUnit, DocxTextBoxesPerUnit));
  }
  // From S1 on, each style is based on the one before it, so resolving S19 runs through all the
  // others. Odd styles add bold and even ones italic, so properties really have to be merged along
  // the chain.
  std::string styles;
  for (int32_t i = 0; i < 20; ++i)
    styles += "<w:style w:type='paragraph' w:styleId='S" + std::to_string(i) +
              "'><w:name w:val='Style " + std::to_string(i) + "'/><w:basedOn w:val='S" +
              std::to_string(i > 0 ? i - 1 : 0) + "'/><w:rPr>" + (i % 2 ? "<w:b/>" : "<w:i/>") +
              "</w:rPr></w:style>";
  // Levels count from 0, but the placeholder in the level text counts from 1: level 1 gets "%2."
  // and a left indent of 1440.
  std::string levels;
  for (int32_t level = 0; level < 3; ++level)
    levels += "<w:lvl w:ilvl='" + std::to_string(level) +
              "'><w:start w:val='1'/><w:lvlText "
              "w:val='%" +
              std::to_string(level + 1) + ".'/><w:pPr><w:ind w:left='" +
              std::to_string(720 * (level + 1)) + "' w:hanging='360'/></w:pPr></w:lvl>";
  // Notes 1 to 50 × AUnits, the same numbers DocxRichUnit refers to.
  std::string notes;
  for (int32_t i = 1; i <= 50 * AUnits; ++i)
    notes += "<w:footnote w:id='" + std::to_string(i) +
             "'><w:p><w:r><w:footnoteRef/></w:r><w:r>"
             "<w:t>note text</w:t></w:r></w:p></w:footnote>";
  test::DocxPackageBuilder builder;
  // Covers img0 up to the last image of the last unit in one call, since the relations belong to
  // the document as a whole.
  if (AWhole)
    DocxBenchAddPictures(builder, DocxPicturesPerUnit * AUnits);
  package =
      builder.Document(xml)
          .Relation("header", DocxBenchRelations + "header", "header1.xml")
          .Part("word/styles.xml", DocxBenchPart("styles", styles))
          .Part("word/numbering.xml",
                DocxBenchPart("numbering", "<w:abstractNum w:abstractNumId='0'>" + levels +
                                               "</w:abstractNum><w:num w:numId='1'>"
                                               "<w:abstractNumId w:val='0'/></w:num>"))
          .Part("word/footnotes.xml", DocxBenchPart("footnotes", notes))
          .Part("word/header1.xml", DocxBenchPart("hdr", "<w:p><w:r><w:t>header</w:t></w:r></w:p>"))
          .Build();
  return package;
}

// The measuring loop for the rich, whole and counts benchmarks. It takes the same steps in the
// same order as BM_DocxOpen, so their counters can be compared; a change to the order of the
// memory readings belongs in both.
void DocxBenchOpen(benchmark::State& AState, const std::vector<uint8_t>& APackage) {
  RegisterDocxFormat();
  int64_t model = 0;
  int64_t transient = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(APackage);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    AState.ResumeTiming();
    TdxOpenXmlImporter importer(document.get(), nullptr);
    importer.Import(&stream);
    AState.PauseTiming();
    model = LiveBytes() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
    AState.ResumeTiming();
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(APackage.size()));
  AState.counters["package_MB"] = static_cast<double>(APackage.size()) / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model"] =
      model > 0 ? static_cast<double>(transient) / static_cast<double>(model) : 0;
}

void BM_DocxOpenRich(benchmark::State& AState) {
  // The package is an argument, so it is built or fetched before the timed loop starts.
  DocxBenchOpen(AState, DocxRichPackage(int32_t(AState.range(0))));
}
BENCHMARK(BM_DocxOpenRich)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DocxOpenWhole(benchmark::State& AState) {
  DocxBenchOpen(AState, DocxRichPackage(int32_t(AState.range(0)), true));
}
BENCHMARK(BM_DocxOpenWhole)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The unzip share of the whole document: every entry inflated.
void BM_DocxWholeUnzip(benchmark::State& AState) {
  const std::vector<uint8_t>& package = DocxRichPackage(1, true);
  for (auto _ : AState) {
    MemoryStream stream(package);
    TdxZIPStreamReader reader(&stream, false);
    int64_t size = 0;
    // Takes in the PNG parts as well as the XML, since opening the whole document needs both.
    for (const TdxZIPFileEntry& entry : reader.Files()) {
      MemoryStream part;
      reader.Extract(entry, part);
      size += part.Size();
    }
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_DocxWholeUnzip)->Unit(benchmark::kMillisecond);

// The parse share of the whole document: every XML part walked.
void BM_DocxWholeParse(benchmark::State& AState) {
  const std::vector<uint8_t>& package = DocxRichPackage(1, true);
  // The XML parts are inflated once, before the loop, so that only parsing is timed.
  std::vector<std::vector<uint8_t>> parts;
  {
    MemoryStream stream(package);
    TdxZIPStreamReader reader(&stream, false);
    for (const TdxZIPFileEntry& entry : reader.Files()) {
      // Keeps the relation parts along with the XML ones and leaves the pictures out.
      if (!EndsWith(entry.Name, u".xml") && !EndsWith(entry.Name, u".rels"))
        continue;
      MemoryStream part;
      reader.Extract(entry, part);
      parts.push_back(part.Data());
    }
  }
  for (auto _ : AState) {
    int64_t seen = 0;
    for (const std::vector<uint8_t>& bytes : parts) {
      MemoryStream stream(bytes);
      TdxXmlReaderSettings settings;
      settings.SetIgnoreWhitespace(true);
      settings.SetIgnoreComments(true);
      std::unique_ptr<TdxXmlReader> reader = settings.CreateReader(&stream);
      while (reader->Read()) {
        if (reader->NodeType() == TdxXmlNodeType::Element) {
          seen += static_cast<int64_t>(reader->LocalName().size());
          // Value() belongs to the attribute the reader has moved to, so the element's name is
          // read before this walk begins.
          while (reader->MoveToNextAttribute())
            seen += static_cast<int64_t>(reader->Value().size());
        } else if (reader->NodeType() == TdxXmlNodeType::Text)
          seen += static_cast<int64_t>(reader->ActualValue().size());
      }
    }
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_DocxWholeParse)->Unit(benchmark::kMillisecond);

// The RTF reader on the same content: the whole document loaded and saved
// as RTF.
void BM_DocxWholeAsRtf(benchmark::State& AState) {
  CreateRtfKeywordTables();
  // Filled once by loading the whole DOCX and exporting it. The inner scope frees that model
  // before the timed loop, which needs only the text.
  std::string rtf;
  {
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(DocxRichPackage(1, true));
    TdxOpenXmlImporter(document.get(), nullptr).Import(&stream);
    std::unique_ptr<TdxRtfDocumentExporterOptions> options =
        Construct<TdxRtfDocumentExporterOptions>();
    options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
    rtf = ToUtf8(TdxRtfExporter(document.get(), options.get()).Export());
  }
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    AState.ResumeTiming();
    TdxRtfImporter importer(document.get(), nullptr);
    importer.Import(&stream);
  }
  AState.counters["rtf_MB"] = static_cast<double>(rtf.size()) / (1 << 20);
}
BENCHMARK(BM_DocxWholeAsRtf)->Unit(benchmark::kMillisecond);

// 1,000 × N inline and anchored pictures, half of them one picture.
void BM_DocxPictures(benchmark::State& AState) {
  // The kind of drawing goes by index, so of 1,000 pictures 334 are inline, 333 anchored and 333
  // VML.
  const int32_t count = 1000 * int32_t(AState.range(0));
  test::DocxPackageBuilder builder;
  DocxBenchAddPictures(builder, count);
  // The root is written by hand: it adds only the prefix w, as the drawing list brings all the
  // others. This package is not cached and is rebuilt each time the function is called, outside
  // the timed loop.
  const std::vector<uint8_t> package =
      builder
          .Document("<w:document "
                    "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' " +
                    std::string(DocxBenchDrawingNamespaces) + "><w:body>" +
                    DocxBenchDrawings(0, count, 0) + "</w:body></w:document>")
          .Build();
  int32_t images = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(package);
    AState.ResumeTiming();
    TdxOpenXmlImporter importer(document.get(), nullptr);
    importer.Import(&stream);
    AState.PauseTiming();
    // Read while the document is alive, with the clock stopped.
    images = document->ImageCache()->Count();
    AState.ResumeTiming();
  }
  // One per distinct picture: count / 2 distinct and the shared one.
  AState.counters["images"] = images;
  // The number to compare "images" with: 501 for 1,000 pictures, 1,001 for 2,000.
  AState.counters["distinct"] = count / 2 + 1;
}
BENCHMARK(BM_DocxPictures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// N styles, N list instances, N bookmarks or N hyperlinks in an otherwise
// small document.
std::vector<uint8_t> DocxCountsPackage(char AKind, int32_t ACount) {
  test::DocxPackageBuilder builder;
  std::string body;
  std::string part;
  switch (AKind) {
  case 's':
    // Basing style i on i / 2 makes a tree instead of a chain. From s9999 it takes 14 steps to
    // reach s0, so doubling the count adds one level and the time shows the number of styles
    // rather than the depth.
    for (int32_t i = 0; i < ACount; ++i)
      part += "<w:style w:type='paragraph' w:styleId='s" + std::to_string(i) +
              "'><w:name w:val='style " + std::to_string(i) + "'/><w:basedOn w:val='s" +
              std::to_string(i / 2) + "'/></w:style>";
    // Always 1,000 paragraphs, spread evenly over the styles: with 10,000 styles the step is 10
    // and they use s0, s10 and so on to s9990. The body stays nearly the same size, so growth in
    // time comes from the styles. ACount must be at least 1,000, or the step is 0.
    for (int32_t i = 0; i < 1000; ++i)
      body += "<w:p><w:pPr><w:pStyle w:val='s" + std::to_string(i * (ACount / 1000)) +
              "'/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
    builder.Part("word/styles.xml", DocxBenchPart("styles", part));
    break;
  case 'l':
    part = "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:lvlText w:val='%1.'/>"
           "</w:lvl></w:abstractNum>";
    // List instances count from 1 because numId 0 stands for "no list". They share one abstract
    // list, and each overrides the start value.
    for (int32_t i = 1; i <= ACount; ++i)
      part += "<w:num w:numId='" + std::to_string(i) +
              "'><w:abstractNumId w:val='0'/>"
              "<w:lvlOverride w:ilvl='0'><w:startOverride w:val='2'/></w:lvlOverride></w:num>";
    // The added 1 follows the numbering above: with 10,000 instances the last paragraph uses 9991.
    for (int32_t i = 0; i < 1000; ++i)
      body += "<w:p><w:pPr><w:numPr><w:numId w:val='" + std::to_string(i * (ACount / 1000) + 1) +
              "'/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
    builder.Part("word/numbering.xml", DocxBenchPart("numbering", part));
    break;
  case 'b':
    // Unlike styles and lists, bookmarks live in the body, so the body itself grows with the
    // count.
    for (int32_t i = 0; i < ACount; ++i)
      body += "<w:p><w:bookmarkStart w:id='" + std::to_string(i) + "' w:name='b" +
              std::to_string(i) + "'/><w:r><w:t>x</w:t></w:r><w:bookmarkEnd w:id='" +
              std::to_string(i) + "'/></w:p>";
    break;
  default:
    // All links go through one relation and differ only in their anchor, which leaves the
    // relations part small at any count.
    for (int32_t i = 0; i < ACount; ++i)
      body += "<w:p><w:hyperlink r:id='l' w:anchor='a" + std::to_string(i) +
              "'><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>";
    builder.Relation("l", DocxBenchRelations + "hyperlink", "http://example.test/");
    break;
  }
  return builder.Body(body).Build();
}

void BM_DocxCounts(benchmark::State& AState) {
  static const char kinds[] = {'s', 'l', 'b', 'h'};
  // Parallel to kinds: the first argument indexes both arrays, the second multiplies the base.
  // Arguments 2 and 2 mean 200,000 bookmarks, labelled "b x200000". A new kind needs an entry in
  // both arrays, its own case in DocxCountsPackage and its index in the registration.
  static const int32_t bases[] = {10000, 10000, 100000, 10000};
  const int32_t kind = int32_t(AState.range(0));
  const int32_t count = bases[kind] * int32_t(AState.range(1));
  const std::vector<uint8_t> package = DocxCountsPackage(kinds[kind], count);
  AState.SetLabel(std::string(1, kinds[kind]) + " x" + std::to_string(count));
  DocxBenchOpen(AState, package);
}
// Each kind runs at its base and at twice that, eight runs in all; the ratio within a pair is what
// the limit of 2.3 applies to.
BENCHMARK(BM_DocxCounts)->ArgsProduct({{0, 1, 2, 3}, {1, 2}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
