// Hostile packages load or fail with one of the reader's messages, within
// the zip budget and the XML limits; the fuzzer's seeds and dictionary are
// what the package builder and the handler tables give
// (ZENDREL_UPDATE_GOLDENS=1 writes them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/model/InternalAPI.h"
#include "engine/options/ExportOptions.h"
#include "formats/ReaderWarnings.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlExporter.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/MemoryLimit.h"
#include "platform/core/ScopeClose.h"
#include "platform/io/Checksum.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/docx/DocxDrawingTestSupport.h"

namespace zendrel::test {
namespace {

// Built from this source file's own path, so the folder is found in the source tree: from
// tests/formats/docx three steps up reach the root, then fuzz/docx. Moving this file to another
// depth needs a different number of steps. If the build passes relative source paths, the result
// is relative too and depends on the working directory of the test run.
const std::filesystem::path DocxFuzzFolder =
    std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/docx";

// Looks at the first character only: "1" and "10" both turn updating on, while "0", an empty value
// and an unset variable leave it off. The null test has to come first, as getenv gives null for an
// unset variable.
bool DocxUpdating() {
  const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS");
  return update && *update == '1';
}

// The relationship type that ties the r:id of a w:altChunk to the part holding the chunk. The
// "chunks" seed and the test of nested chunks share it.
const std::string DocxChunkType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk";

// Gives pairs of a seed name and the bytes of its package; the name without extension becomes the
// file name under seeds. The bytes are compared with the stored files one to one, so any edit to a
// body, a part or the order of parts needs an update run. A seed taken out of this list leaves its
// file on disk, since the test walks the list and not the folder.
std::vector<std::pair<std::string, std::vector<uint8_t>>> DocxSeeds() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
  // Stored entries keep their XML as plain bytes in the zip, so a mutated byte of the seed is a
  // mutated byte of the XML. In a deflated entry the same change would mostly spoil the compressed
  // stream before the XML reader sees anything.
  auto stored = [&](const std::string& AName, const std::string& ABody) {
    seeds.emplace_back(AName, DocxPackageBuilder().Stored().Body(ABody).Build());
  };
  // The smallest useful input: one paragraph, one run, one text.
  stored("paragraph", "<w:p><w:r><w:t>one paragraph</w:t></w:r></w:p>");
  // Puts paragraph and run properties side by side, with on/off elements in several spellings: w:b
  // without a value is on, w:i with 0 and w:vanish with false are off. The lengths are in twips,
  // so a left indent of 720 with a hanging 360 starts the first line at 360, a quarter of an inch
  // in. The size 28 counts half points and means 14 pt.
  stored("properties",
         "<w:p><w:pPr><w:jc w:val='both'/><w:spacing w:before='120' w:after='240' w:line='360' "
         "w:lineRule='auto'/><w:ind w:left='720' w:hanging='360'/><w:tabs><w:tab w:val='right' "
         "w:leader='dot' w:pos='9000'/><w:tab w:val='clear' w:pos='720'/></w:tabs><w:pBdr>"
         "<w:top w:val='single' w:sz='4' w:space='1' w:color='auto'/></w:pBdr><w:shd "
         "w:val='clear' w:fill='FFFF00'/><w:outlineLvl w:val='2'/><w:keepNext/><w:rPr><w:b/>"
         "</w:rPr></w:pPr><w:r><w:rPr><w:b/><w:i w:val='0'/><w:u w:val='dash' w:color='FF0000'/>"
         "<w:strike/><w:color w:val='00FF00'/><w:highlight w:val='cyan'/><w:shd w:val='clear' "
         "w:fill='0000FF'/><w:sz w:val='28'/><w:vertAlign w:val='superscript'/><w:rFonts "
         "w:ascii='Arial'/><w:caps/><w:vanish w:val='false'/></w:rPr><w:t>formatted</w:t>"
         "<w:tab/><w:br w:type='page'/><w:sym w:font='Symbol' w:char='F0B7'/></w:r></w:p>");
  // The branches are nested so that both ways of choosing are taken: at body level the Choice is
  // passed over and the Fallback read, and inside that Fallback's run the wps Choice is read. The
  // content control and the custom XML element then wrap ordinary content that has to be reached
  // through them.
  stored("wrappers",
         "<mc:AlternateContent><mc:Choice Requires='wps'><w:p/></mc:Choice><mc:Fallback><w:p>"
         "<w:r><mc:AlternateContent><mc:Choice Requires='wps'><w:t>choice</w:t></mc:Choice>"
         "</mc:AlternateContent></w:r></w:p></mc:Fallback></mc:AlternateContent><w:sdt><w:sdtPr/>"
         "<w:sdtContent><w:p><w:customXml><w:r><w:t>inside</w:t></w:r></w:customXml></w:p>"
         "</w:sdtContent></w:sdt><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>");
  // Starts and ends are paired by w:id, not by nesting: the permission range 2 opens and closes
  // inside bookmark 1. Changing one id of a pair leaves a start without its end.
  stored("markers",
         "<w:p><w:bookmarkStart w:id='1' w:name='mark'/><w:permStart w:id='2' "
         "w:edGrp='everyone'/><w:r><w:t>marked</w:t></w:r><w:permEnd w:id='2'/><w:bookmarkEnd "
         "w:id='1'/></w:p>");
  // One chunk in RTF and one in plain text, so a mutated seed can reach two more importers. The
  // relation targets are relative to the word folder: "a.rtf" means the part word/a.rtf, and the
  // two spellings have to stay in step.
  seeds.emplace_back("chunks", DocxPackageBuilder()
                                   .Stored()
                                   .Body("<w:p/><w:altChunk r:id='a'/><w:altChunk r:id='b'/>")
                                   .Relation("a", DocxChunkType, "a.rtf")
                                   .Relation("b", DocxChunkType, "b.txt")
                                   .Part("word/a.rtf", "{\\rtf1 chunk\\par}")
                                   .Part("word/b.txt", "plain chunk")
                                   .Build());
  // Body is given bare paragraphs, but a part added with Part is a whole XML document, so its root
  // element has to declare the prefixes itself.
  const std::string namespaces = DocxWordNamespaces;
  // The parts refer to each other in chains. The paragraph uses style H, which is based on N and
  // linked to HC, and HC links back to H, so the links form a ring. List 1 uses abstract list 0
  // and overrides its level 0 twice, with a startOverride of 3 and a level of its own that starts
  // at 4. List 2 reaches style L through the numStyleLink of abstract list 1.
  seeds.emplace_back(
      "styles",
      DocxPackageBuilder()
          .Stored()
          .Body("<w:p><w:pPr><w:pStyle w:val='H'/><w:numPr><w:ilvl w:val='1'/><w:numId "
                "w:val='1'/></w:numPr></w:pPr><w:r><w:t>listed</w:t></w:r></w:p>")
          .Part("word/styles.xml",
                "<w:styles " + namespaces +
                    "><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='22'/></w:rPr>"
                    "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after='160'/></w:pPr>"
                    "</w:pPrDefault></w:docDefaults><w:style w:type='paragraph' w:default='1' "
                    "w:styleId='N'><w:name w:val='Normal'/><w:qFormat/></w:style><w:style "
                    "w:type='paragraph' w:styleId='H'><w:name w:val='heading 1'/><w:basedOn "
                    "w:val='N'/><w:next w:val='N'/><w:link w:val='HC'/><w:pPr><w:numPr><w:numId "
                    "w:val='1'/></w:numPr></w:pPr><w:rPr><w:b/></w:rPr></w:style><w:style "
                    "w:type='character' w:styleId='HC'><w:name w:val='heading char'/><w:link "
                    "w:val='H'/><w:semiHidden/><w:hidden w:val='0'/></w:style><w:style "
                    "w:type='numbering' w:styleId='L'><w:name w:val='list'/></w:style></w:styles>")
          .Part("word/numbering.xml",
                "<w:numbering " + namespaces +
                    "><w:abstractNum w:abstractNumId='0'><w:nsid w:val='1A2B3C4D'/>"
                    "<w:multiLevelType w:val='hybridMultilevel'/><w:lvl w:ilvl='0' "
                    "w:tplc='04090001'><w:start w:val='1'/><w:numFmt w:val='bullet'/><w:lvlText "
                    "w:val='o'/><w:lvlJc w:val='left'/><w:pPr><w:ind w:left='720' "
                    "w:hanging='360'/></w:pPr><w:rPr><w:rFonts w:ascii='Symbol'/></w:rPr></w:lvl>"
                    "<w:lvl w:ilvl='1'><w:numFmt w:val='lowerRoman'/><w:lvlText w:val='%1.%2'/>"
                    "<w:lvlRestart w:val='1'/><w:suff w:val='space'/><w:isLgl/><w:legacy "
                    "w:legacy='1' w:legacySpace='120' w:legacyIndent='360'/></w:lvl>"
                    "</w:abstractNum><w:abstractNum w:abstractNumId='1'><w:numStyleLink "
                    "w:val='L'/></w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/>"
                    "<w:lvlOverride w:ilvl='0'><w:startOverride w:val='3'/><w:lvl "
                    "w:ilvl='0'><w:start w:val='4'/></w:lvl></w:lvlOverride></w:num><w:num "
                    "w:numId='2'><w:abstractNumId w:val='1'/></w:num></w:numbering>")
          .Build());
  // Ends in a slash: the kind of relation, such as "header" or "hyperlink", is appended where it
  // is used.
  const std::string relationType =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // Two sections share one header part: the w:sectPr inside the paragraph names it for the first
  // page, the one at the end of the body names it without a type. The note and comment references
  // match by id, 1 for the notes and 0 for the comment, while the separator footnote -1 is not
  // referred to. The unequal columns take 4000 + 720 + 4000 = 8720 twips and fit the text width of
  // 12240 - 2 * 1440 = 9360.
  seeds.emplace_back(
      "sections",
      DocxPackageBuilder()
          .Stored()
          .Body("<w:p><w:pPr><w:sectPr><w:headerReference w:type='first' r:id='h'/>"
                "<w:footerReference r:id='f'/><w:pgSz w:w='12240' w:h='15840' w:orient='portrait' "
                "w:code='1'/><w:pgMar w:left='1440' w:right='1440' w:top='1440' w:bottom='1440' "
                "w:header='720' w:footer='720' w:gutter='0'/><w:cols w:num='2' w:equalWidth='0' "
                "w:sep='1' w:space='720'><w:col w:w='4000' w:space='720'/><w:col w:w='4000'/>"
                "</w:cols><w:titlePg/><w:type w:val='nextPage'/><w:pgNumType w:fmt='lowerRoman' "
                "w:start='1' w:chapSep='colon'/><w:lnNumType w:countBy='5' w:start='1' "
                "w:distance='360' w:restart='newSection'/><w:vAlign w:val='center'/>"
                "<w:textDirection w:val='tbRl'/><w:paperSrc w:first='1' w:other='2'/>"
                "<w:footnotePr><w:pos w:val='beneathText'/><w:numFmt w:val='decimal'/>"
                "<w:numStart w:val='1'/><w:numRestart w:val='newSection'/></w:footnotePr>"
                "<w:endnotePr><w:pos w:val='sectEnd'/></w:endnotePr></w:sectPr></w:pPr><w:r>"
                "<w:t>noted</w:t></w:r><w:r><w:footnoteReference w:id='1'/></w:r><w:r>"
                "<w:endnoteReference w:id='1'/></w:r><w:commentRangeStart w:id='0'/><w:r>"
                "<w:commentReference w:id='0'/></w:r></w:p><w:sectPr><w:headerReference "
                "r:id='h'/></w:sectPr>")
          .Relation("h", relationType + "header", "header1.xml")
          .Relation("f", relationType + "footer", "footer1.xml")
          .Part("word/header1.xml", "<w:hdr " + namespaces +
                                        "><w:p><w:bookmarkStart w:id='0' w:name='h'/><w:r><w:t>"
                                        "head</w:t></w:r><w:bookmarkEnd w:id='0'/></w:p></w:hdr>")
          .Part("word/footer1.xml",
                "<w:ftr " + namespaces + "><w:p><w:r><w:t>foot</w:t></w:r></w:p></w:ftr>")
          .Part("word/footnotes.xml",
                "<w:footnotes " + namespaces +
                    "><w:footnote w:type='separator' w:id='-1'><w:p><w:r><w:separator/></w:r>"
                    "</w:p></w:footnote><w:footnote w:id='1'><w:p><w:r><w:footnoteRef/></w:r><w:r>"
                    "<w:t>note</w:t></w:r></w:p></w:footnote></w:footnotes>")
          .Part("word/endnotes.xml",
                "<w:endnotes " + namespaces +
                    "><w:endnote w:id='1'><w:p><w:r><w:endnoteRef/></w:r></w:p></w:endnote>"
                    "</w:endnotes>")
          .Part("word/comments.xml", "<w:comments " + namespaces +
                                         "><w:comment w:id='0'><w:p/></w:comment></w:comments>")
          .Build());
  // The vertical merge starts in the first row and goes on in the second, where w:vMerge has no
  // value and the row sits inside a content control; a reader that skips the wrapper loses the end
  // of the merge. The cells also vary in how they end: one closes right after a nested table, and
  // the last one is empty, without even a paragraph. A width of 5000 with the type pct counts
  // fiftieths of a percent, which is 100 percent.
  stored("tables",
         "<w:tbl><w:tblPr><w:tblStyle w:val='T'/><w:tblW w:w='5000' w:type='pct'/><w:tblInd "
         "w:w='-108' w:type='dxa'/><w:tblLayout w:type='fixed'/><w:tblLook w:val='04A0'/>"
         "<w:tblBorders><w:top w:val='single' w:sz='4' w:space='0' w:color='auto'/><w:insideH "
         "w:val='nil'/></w:tblBorders><w:tblCellMar><w:left w:w='108' w:type='dxa'/>"
         "</w:tblCellMar><w:tblCellSpacing w:w='20' w:type='dxa'/><w:tblOverlap "
         "w:val='never'/><w:tblpPr w:leftFromText='180' w:horzAnchor='page' w:vertAnchor='text' "
         "w:tblpX='100' w:tblpY='200' w:tblpXSpec='center' w:tblpYSpec='top'/><w:jc "
         "w:val='center'/><w:shd w:val='clear' w:fill='EEEEEE'/><w:adb/>"
         "<w:tblStyleColBandSize w:val='1'/><w:tblStyleRowBandSize w:val='1'/></w:tblPr>"
         "<w:tblGrid><w:gridCol w:w='2000'/><w:gridCol w:w='3000'/></w:tblGrid><w:tr><w:tblPrEx>"
         "<w:tblW w:w='0' w:type='auto'/></w:tblPrEx><w:trPr><w:trHeight w:val='400' "
         "w:hRule='exact'/><w:cantSplit/><w:tblHeader/><w:gridBefore w:val='0'/><w:gridAfter "
         "w:val='0'/><w:wBefore w:w='0' w:type='dxa'/><w:wAfter w:w='0' w:type='dxa'/><w:jc "
         "w:val='left'/><w:hidden w:val='0'/><w:cnfStyle w:val='100000000000'/></w:trPr><w:tc>"
         "<w:tcPr><w:tcW w:w='2000' w:type='dxa'/><w:gridSpan w:val='1'/><w:vMerge "
         "w:val='restart'/><w:tcBorders><w:top w:val='none'/><w:tl2br w:val='single' "
         "w:sz='4'/></w:tcBorders><w:shd w:val='pct10' w:color='auto' w:fill='auto'/><w:tcMar>"
         "<w:top w:w='0' w:type='dxa'/></w:tcMar><w:noWrap/><w:tcFitText/><w:hideMark/>"
         "<w:textDirection w:val='btLr'/><w:vAlign w:val='center'/><w:cnfStyle "
         "w:val='001000000000'/><w:tblCStyle w:val='C'/></w:tcPr><w:p><w:r><w:t>cell</w:t>"
         "</w:r></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl></w:tc><w:tc><w:p/>"
         "</w:tc></w:tr><w:sdt><w:sdtContent><w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/>"
         "</w:tc><w:tc/></w:tr></w:sdtContent></w:sdt></w:tbl><w:p/>");
  // Holds the field forms together: a simple field, one nested in a hyperlink, and a complex field
  // split over runs in the order begin, instruction, separate, result, end. The last w:fldChar
  // stands directly in the paragraph instead of in a run, and its field is still open when the
  // paragraph ends.
  seeds.emplace_back(
      "fields",
      DocxPackageBuilder()
          .Stored()
          .Body("<w:p><w:fldSimple w:instr='PAGE'><w:r><w:t>1</w:t></w:r></w:fldSimple>"
                "<w:hyperlink r:id='l' w:anchor='a' w:tooltip='t' w:tgtFrame='_blank' "
                "w:history='1' w:docLocation='d'><w:r><w:t>link</w:t></w:r><w:fldSimple "
                "w:instr='SEQ x'/></w:hyperlink><w:r><w:fldChar w:fldCharType='begin' "
                "w:disableUpdate='0'/></w:r><w:r><w:instrText xml:space='preserve'> DATE "
                "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r>"
                "<w:t>today</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r><w:fldChar "
                "w:fldCharType='begin'/></w:p>")
          .Relation("l", relationType + "hyperlink", "http://example.test/")
          .Build());
  // The body is trivial here; the weight lies in two parts that are read apart from the document.
  // The numbers in both are twips where they are lengths: a tab stop of 720 is half an inch and a
  // left margin of 1440 a whole one.
  seeds.emplace_back(
      "settings",
      DocxPackageBuilder()
          .Stored()
          .Body("<w:p><w:r><w:t>set</w:t></w:r></w:p>")
          .Part("word/settings.xml",
                "<w:settings " + namespaces +
                    "><w:defaultTabStop w:val='720'/><w:autoHyphenation/><w:evenAndOddHeaders/>"
                    "<w:displayBackgroundShape/><w:documentProtection w:edit='readOnly' "
                    "w:enforcement='1' w:cryptAlgorithmSid='4' w:cryptSpinCount='100000' "
                    "w:hash='AQID' w:salt='BAU=' w:unprotectPassword='12AB34CD'/><w:docVars>"
                    "<w:docVar w:name='v' w:val='a_x000D_b'/></w:docVars><w:footnotePr><w:pos "
                    "w:val='pageBottom'/></w:footnotePr><w:endnotePr><w:numFmt "
                    "w:val='lowerRoman'/></w:endnotePr></w:settings>")
          .Part("word/webSettings.xml",
                "<w:webSettings " + namespaces +
                    "><w:divs><w:div w:id='1'><w:bodyDiv w:val='1'/><w:marLeft w:val='1440'/>"
                    "<w:marRight w:val='0'/><w:marTop w:val='720'/><w:marBottom w:val='0'/>"
                    "</w:div></w:divs></w:webSettings>")
          .Build());
  // The one seed built without Stored, so it takes the reader through the inflate path. Its bytes
  // also depend on the compressor: a change there alters this file although the XML is the same.
  seeds.emplace_back(
      "deflated", DocxPackageBuilder().Body("<w:p><w:r><w:t>deflated</w:t></w:r></w:p>").Build());
  // Each package built here carries the image part and its relation rImg, whether the body uses
  // the picture or not. The body goes through DrawingDocument and Document instead of Body,
  // because the drawing prefixes have to be declared on the root.
  auto drawing = [&](const std::string& AName, const std::string& ABody) {
    seeds.emplace_back(AName, DocxPackageBuilder()
                                  .Stored()
                                  .Document(DrawingDocument(ABody))
                                  .Part("word/media/image1.png", PngPart(4, 3))
                                  .Relation("rImg", DocxImageRelation, "media/image1.png")
                                  .Build());
  };
  // A picture with transparency on both fill and outline. Percentages count thousandths, so taken
  // in file order the fill's alpha goes from 50 percent, less 20 to 30, times 0.9 to 27. The
  // rotation counts 60000ths of a degree and is 1 degree; the line width of 12700 EMU is 1 pt.
  const std::string picture =
      "<a:graphic><a:graphicData><pic:pic><mc:AlternateContent><mc:Choice Requires='wps'/>"
      "<mc:Fallback><pic:blipFill><a:blip r:embed='rImg'/></pic:blipFill></mc:Fallback>"
      "</mc:AlternateContent><pic:spPr><a:xfrm rot='60000'/><a:solidFill><a:schemeClr "
      "val='accent1'><a:alpha val='50000'/><a:alphaOff val='-20000'/><a:alphaMod "
      "val='90000'/></a:schemeClr></a:solidFill><a:ln w='12700'><a:solidFill><a:srgbClr "
      "val='FF0000'><a:alpha val='40000'/></a:srgbClr></a:solidFill></a:ln></pic:spPr>"
      "</pic:pic></a:graphicData></a:graphic>";
  // Uses the same picture twice, inline in a run and anchored in a w:drawing that stands directly
  // in the paragraph. The horizontal position is given in two ways, 40 percent of the margin width
  // in the wp14 Choice or 914400 EMU, one inch, in the Fallback, so what is read depends on the
  // branch taken.
  drawing("drawings",
          "<w:p><w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/>" + picture +
              "</wp:inline></w:drawing></w:r><w:drawing><wp:anchor simplePos='0' "
              "relativeHeight='3' behindDoc='1' distL='114300' allowOverlap='1' "
              "layoutInCell='1'><wp:simplePos x='0' y='0'/><wp:positionH "
              "relativeFrom='margin'><mc:AlternateContent><mc:Choice Requires='wp14'>"
              "<wp14:pctPosHOffset>40000</wp14:pctPosHOffset></mc:Choice><mc:Fallback>"
              "<wp:posOffset>914400</wp:posOffset></mc:Fallback></mc:AlternateContent>"
              "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:align>center"
              "</wp:align></wp:positionV><wp:extent cx='914400' cy='457200'/><wp:wrapTight "
              "wrapText='bothSides'/><wp:docPr id='1' name='p'/><wp:cNvGraphicFramePr>"
              "<a:graphicFrameLocks noChangeAspect='1'/></wp:cNvGraphicFramePr>" +
              picture +
              "<wp14:sizeRelH relativeFrom='page'><wp14:pctWidth>50000</wp14:pctWidth>"
              "</wp14:sizeRelH></wp:anchor></w:drawing></w:p>");
  // Describes one box twice, in DrawingML and in VML, at the same size: 914400 by 457200 EMU is 72
  // by 36 pt. In a run the wps Choice is read, so the VML form comes into play once a mutation
  // spoils that branch. The inset leaves its second value blank between two commas, a case the
  // parser has to tell from a missing list.
  drawing("textboxes",
          "<w:p><w:r><mc:AlternateContent><mc:Choice Requires='wps'><w:drawing><wp:anchor>"
          "<wp:extent cx='914400' cy='457200'/><a:graphic><a:graphicData><wps:wsp><wps:spPr>"
          "<a:prstClr val='red'/><a:noFill/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r>"
          "<w:t>box</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>"
          "</w:txbxContent></wps:txbx><wps:bodyPr lIns='91440' wrap='square' anchor='ctr' "
          "upright='1'><a:spAutoFit/></wps:bodyPr></wps:wsp></a:graphicData></a:graphic>"
          "</wp:anchor></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape "
          "style='position:absolute;width:72pt;height:36pt;v-text-anchor:middle'><v:textbox "
          "inset='2mm,,4mm' style='mso-fit-shape-to-text:t'><w:txbxContent><w:p><w:r><w:t>box"
          "</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
          "</mc:AlternateContent></w:r></w:p>");
  // Most of the shape is packed into the style text, which has a small grammar of its own with
  // units, signs and names. The w:pict and the w:object refer to the same image relation, the
  // second with nothing but a size in its style.
  drawing("vml", "<w:p><w:r><w:pict><v:shape id='s' style='position:absolute;margin-left:10pt;"
                 "margin-top:20pt;width:100pt;height:50pt;z-index:-5;rotation:45;"
                 "mso-position-horizontal:center;mso-position-vertical-relative:page;"
                 "mso-width-percent:400;mso-width-relative:margin;mso-wrap-distance-left:9pt' "
                 "fillcolor='#ff0 [3]' strokecolor='red' strokeweight='2pt' o:allowincell='f'>"
                 "<v:imagedata r:id='rImg'/><w10:wrap type='square' side='left'/><o:lock "
                 "aspectratio='t'/><w10:anchorlock/></v:shape></w:pict><w:object><v:shape "
                 "style='width:36pt;height:18pt'><v:imagedata r:id='rImg'/></v:shape></w:object>"
                 "</w:r></w:p>");
  return seeds;
}

// In an update run the files are written first and then still read and compared, so a write that
// failed shows up here. The output stream does not create folders: fuzz/docx/seeds has to exist.
TEST(DocxHostileTest, TheFuzzSeedsAreWhatTheBuilderWrites) {
  for (const auto& [name, bytes] : DocxSeeds()) {
    const std::filesystem::path path = DocxFuzzFolder / "seeds" / (name + ".docx");
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before it is opened again for reading.
    if (DocxUpdating())
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Binary mode matters for zip bytes: in text mode some platforms translate line ends and the
    // comparison would fail.
    std::ifstream file(path, std::ios::binary);
    // Ends the test at the first seed without a file, so after adding several seeds only the first
    // missing one is named.
    ASSERT_TRUE(file) << "no seed at " << path;
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a vector.
    const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    // Compares inside EXPECT_TRUE so that a mismatch prints the path and not thousands of bytes.
    EXPECT_TRUE(stored == bytes) << path;
  }
}

// The fuzzer's dictionary holds every element name a handler table knows.
TEST(DocxHostileTest, TheFuzzDictionaryFollowsTheHandlerTables) {
  // Comes before the names are asked for, as AllElementNames lists what the handler tables hold.
  CreateDocxHandlerTables();
  // The set sorts the names and drops repeats, so the file does not depend on the order in which
  // tables are filled, and a name that occurs in several tables gives one line.
  std::set<std::string> names;
  for (const String& name : TdxElementHandlerTable::AllElementNames())
    names.insert(ToUtf8(name));
  // The tables know elements, not attributes, so the attribute names are listed by hand. A new one
  // has to be added here, followed by an update run.
  for (const char* attribute :
       {"val",       "id",      "name",     "type",          "char",      "font",    "ascii",
        "hAnsi",     "fill",    "color",    "pos",           "leader",    "line",    "lineRule",
        "before",    "after",   "left",     "right",         "firstLine", "hanging", "sz",
        "space",     "ed",      "edGrp",    "Requires",      "Target",    "Type",    "Id",
        "xml:space", "styleId", "default",  "abstractNumId", "numId",     "ilvl",    "tplc",
        "embed",     "cx",      "cy",       "relativeFrom",  "simplePos", "style",   "inset",
        "rot",       "w",       "fillcolor"})
    names.insert(attribute);
  // Each line is one name in double quotes, for example "val". Nothing is escaped, which holds as
  // long as no name contains a quote or a backslash.
  std::string expected;
  for (const std::string& name : names)
    expected += "\"" + name + "\"\n";
  const std::filesystem::path path = DocxFuzzFolder / "dictionary";
  // As with the seeds, the file is closed at the end of the statement and then read back and
  // compared.
  if (DocxUpdating())
    std::ofstream(path, std::ios::binary) << expected;
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << "no dictionary at " << path;
  const std::string stored((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, expected);
}

// Accepts three outcomes: no error, a message that begins with the reader's prefix, or one with
// "unpack" anywhere in it. Any other message gives false. The rfind from position 0 can match only
// at the very start, which makes it a test for a prefix.
bool DocxLoadsOrFailsKnown(const std::vector<uint8_t>& ABytes) {
  const TDocxDocument doc = ReadDocx(ABytes);
  return doc.Error.empty() || doc.Error.rfind(u"Invalid OpenXml file", 0) == 0 ||
         doc.Error.find(u"unpack") != String::npos;
}

// Each case aims at another bound: nesting depth, the size of one stretch of white space, the
// ratio of compression, and the memory one load may use.
TEST(DocxHostileTest, DeepAndBlankPartsLoadWithinTheLimits) {
  // 100,000 open tags of 5 bytes are only half a megabyte, so it is the depth and not the size
  // that stops this load.
  std::string deep;
  for (int i = 0; i < 100000; ++i)
    deep += "<w:p>";
  // Unclosed and past the XML reader's depth: the reader's error, at once.
  const TDocxDocument nested = ReadDocx(DocxPackageBuilder().Stored().Body(deep).Build());
  // Checks the beginning of the message alone; the part in parentheses after it gives the XML
  // reader's own reason.
  EXPECT_EQ(nested.Error.rfind(u"Invalid OpenXml file: word/document.xml is damaged", 0), 0u)
      << ToUtf8(nested.Error);
  // 20 << 20 is 20,971,520 spaces. They stand between two paragraphs, directly in the body, so
  // they are not text: the result is the two words with one paragraph break between them.
  std::string blanks = "<w:p><w:r><w:t>before</w:t></w:r></w:p>";
  blanks += std::string(20 << 20, ' ');
  blanks += "<w:p><w:r><w:t>after</w:t></w:r></w:p>";
  const TDocxDocument blank = ReadDocx(DocxPackageBuilder().Stored().Body(blanks).Build());
  ASSERT_EQ(blank.Error, u"");
  EXPECT_EQ(blank.Text(), u"before\r\nafter");
  // Deflated, the blanks compress a thousand times: they are read
  // all the same, as the bounds are bytes.
  const TDocxDocument deflated = ReadDocx(DocxPackageBuilder().Body(blanks).Build());
  ASSERT_EQ(deflated.Error, u"");
  EXPECT_EQ(deflated.Text(), u"before\r\nafter");
  // Past what the load may spend (half of the memory the process may count
  // on, here 4 MB of 8), the reason says which bound refused it.
  SetMemoryLimit(8 << 20);
  // Sets the limit back on every way out of the test, also when a check fails. Left in place, the
  // 8 MB would apply to the tests that run later in the same process.
  ScopeClose restore([] { SetMemoryLimit(0); });
  // The zip itself is small; what counts is the inflated size, and 20 MB of blanks is far over the
  // 4 MB allowed.
  EXPECT_EQ(ReadDocx(DocxPackageBuilder().Body(blanks).Build()).Error,
            u"Invalid OpenXml file: the package inflates beyond 4 MB");
}

// Regressions: each of these once hung, failed with another message or left
// the model broken.
TEST(DocxHostileTest, HostileStructuresLoadOrFailWithTheReadersMessage) {
  const std::string relationType =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string namespaces = DocxWordNamespaces;
  // The header has a relations part of its own in which "h" leads back to header1.xml. A reader
  // that loaded a header again for each reference inside it would go round without end; the load
  // is expected to finish without an error.
  const std::vector<uint8_t> selfHeader =
      DocxPackageBuilder()
          .Body("<w:p/><w:sectPr><w:headerReference r:id='h'/></w:sectPr>")
          .Relation("h", relationType + "header", "header1.xml")
          .Part("word/header1.xml",
                "<w:hdr " + namespaces +
                    "><w:p><w:pPr><w:sectPr><w:headerReference r:id='h'/></w:sectPr></w:pPr>"
                    "</w:p></w:hdr>")
          .Part("word/_rels/header1.xml.rels",
                "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/"
                "relationships'><Relationship Id='h' Type='" +
                    relationType + "header' Target='header1.xml'/></Relationships>")
          .Build();
  EXPECT_EQ(ReadDocx(selfHeader).Error, u"");
  // None of these fields is closed, so each begin goes one level deeper and the 65th is the first
  // past the limit of 64. The package is stored since the 100,000 repeats make about 4.5 MB of XML
  // that would compress extremely well.
  std::string begins = "<w:p>";
  for (int i = 0; i < 100000; ++i)
    begins += "<w:r><w:fldChar w:fldCharType='begin'/></w:r>";
  begins += "</w:p>";
  EXPECT_EQ(ReadDocx(DocxPackageBuilder().Stored().Body(begins).Build()).Error,
            u"Invalid OpenXml file: word/document.xml is damaged "
            u"(fields are nested more than 64 levels deep)");
  // In turn: a field end and separator with no begin; a cell that spans 2147483647 columns, the
  // largest int32, where adding even one more would overflow; as many text columns in a section;
  // and a table without rows followed by a row without cells. All of them have to load without a
  // message.
  for (const char* body :
       {"<w:p><w:r><w:fldChar w:fldCharType='end'/><w:fldChar w:fldCharType='separate'/>"
        "</w:r></w:p>",
        "<w:tbl><w:tr><w:tc><w:tcPr><w:gridSpan w:val='2147483647'/></w:tcPr></w:tc></w:tr>"
        "</w:tbl><w:p/>",
        "<w:p/><w:sectPr><w:cols w:num='2147483647'/></w:sectPr>",
        "<w:tbl/><w:tbl><w:tr/></w:tbl><w:p/>"}) {
    const TDocxDocument doc = ReadDocx(DocxPackageBuilder().Body(body).Build());
    EXPECT_EQ(doc.Error, u"") << body;
  }
}

// A picture whose pixels the reader refuses is kept with its bytes and size,
// drawn as a placeholder, and the load says so; a save writes the same
// bytes back, where it used to leave the picture out for good.
TEST(DocxHostileTest, APictureTooLargeToDecodeIsKeptAndSaved) {
  const std::vector<TPictureKeptUnread> cases = PicturesKeptUnread();
  for (const auto& c : cases) {
    // Adds the case name to failures, also to those raised inside the shared check function, which
    // could not otherwise be told apart.
    SCOPED_TRACE(c.Name);
    // The document asks for 914400 by 457200 EMU, one inch by half an inch, so the picture has a
    // display size even though its pixels are not decoded.
    const std::string body =
        "<w:p><w:r><w:t>before</w:t></w:r><w:r><w:drawing><wp:inline>"
        "<wp:extent cx='914400' cy='457200'/><a:graphic><a:graphicData><pic:pic><pic:blipFill>"
        "<a:blip r:embed='rImg'/></pic:blipFill></pic:pic></a:graphicData></a:graphic>"
        "</wp:inline></w:drawing></w:r></w:p>";
    const TDocxDocument doc =
        ReadDocx(DocxPackageBuilder()
                     .Document(DrawingDocument(body))
                     .Part("word/media/big.png", std::string(c.Png.begin(), c.Png.end()))
                     .Relation("rImg", DocxImageRelation, "media/big.png")
                     .Build());
    ASSERT_EQ(doc.Error, u"");
    // The load succeeds, so the warning is the only sign that something was not read; it is
    // compared as a whole text.
    EXPECT_EQ(doc.Model->InternalAPI()->LoadWarning(), PictureKeptUnreadWarning());
    // The size the document gives the picture comes back as it was.
    const TSize read = CheckPictureKeptUnread(Pictures(doc), c.Png, c.Side);
    std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
        Construct<TdxOpenXmlDocumentExporterOptions>();
    // The exporter is handed plain pointers while the model and the options keep their owners. The
    // options are declared first and so are destroyed after the exporter.
    TdxOpenXmlExporter exporter(doc.Model.get(), options.get());
    MemoryStream package;
    exporter.Export(package);
    // Reads the saved package straight from memory, which shows that the bytes survive in the file
    // and not just in the first model.
    const TDocxDocument back = ReadDocx(package.Data());
    ASSERT_EQ(back.Error, u"");
    // The same check runs on the second model, and its size has to equal the one from the first
    // load: a save and a load must not rescale the picture.
    EXPECT_EQ(CheckPictureKeptUnread(Pictures(back), c.Png, c.Side), read);
  }
}

// A picture whose part is missing or holds no picture is left out, and the
// load says so; a picture that reads says nothing.
TEST(DocxHostileTest, APictureThatCannotBeReadIsLeftOutWithAWarning) {
  const std::vector<uint8_t> png = OneColourPng(2);
  // Part holds the bytes put into the package and Target the name the relation points to. They are
  // separate so that a good picture can be present while the relation leads elsewhere, as in the
  // case with media/gone.png.
  const struct {
    const char* Name;
    const char* Target;
    // The cases with broken bytes pass the length 4 explicitly: their literal starts with a zero
    // byte, and without the length the string would come out empty.
    std::string Part;
    int32_t Pictures;
    bool LeftOut;
  } cases[] = {
      {"a readable picture", "media/p.png", std::string(png.begin(), png.end()), 1, false},
      {"bytes that are no picture", "media/p.png", std::string("\x00\x11\x22\x33", 4), 0, true},
      {"a missing part", "media/gone.png", std::string(png.begin(), png.end()), 0, true},
      {"a metafile that is no picture", "media/p.wmf", std::string("\x00\x11\x22\x33", 4), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The extension chooses the markup: a .wmf target is placed through a VML shape, any other
    // through a DrawingML inline, so both picture readers are covered.
    const std::string body =
        std::string_view(c.Target).ends_with(".wmf")
            ? "<w:p><w:r><w:t>before</w:t></w:r><w:r><w:pict><v:shape style='width:20pt;"
              "height:20pt'><v:imagedata r:id='rImg'/></v:shape></w:pict></w:r></w:p>"
            : "<w:p><w:r><w:t>before</w:t></w:r><w:r><w:drawing><wp:inline>"
              "<wp:extent cx='914400' cy='457200'/><a:graphic><a:graphicData><pic:pic>"
              "<pic:blipFill><a:blip r:embed='rImg'/></pic:blipFill></pic:pic></a:graphicData>"
              "</a:graphic></wp:inline></w:drawing></w:r></w:p>";
    // The part is always named p with the extension of the target. For media/gone.png the package
    // thus holds word/media/p.png and the relation finds nothing.
    const TDocxDocument doc =
        ReadDocx(DocxPackageBuilder()
                     .Document(DrawingDocument(body))
                     .Part(std::string("word/media/p") +
                               (std::string_view(c.Target).ends_with(".wmf") ? ".wmf" : ".png"),
                           c.Part)
                     .Relation("rImg", DocxImageRelation, c.Target)
                     .Build());
    ASSERT_EQ(doc.Error, u"");
    EXPECT_EQ(static_cast<int32_t>(Pictures(doc).size()), c.Pictures);
    // For the readable picture the expected warning is empty, so a warning given without need
    // fails as well.
    EXPECT_EQ(ToUtf8(doc.Model->InternalAPI()->LoadWarning()),
              c.LeftOut ? ToUtf8(PictureLeftOutWarning()) : "");
  }
}

// Each block builds and loads a document of its own; they share only the inline picture markup.
TEST(DocxHostileTest, HostileDrawings) {
  // Refers to the relation rImg, which the drawing package has to supply.
  const std::string inlinePicture =
      "<w:drawing><wp:inline><a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip "
      "r:embed='rImg'/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline>"
      "</w:drawing>";
  {
    // One picture drawn 10,000 times is decoded once and shared.
    std::string body = "<w:p><w:r>";
    // Adds all the pictures to a single run element, so the model has to split them into 10,000
    // picture runs.
    for (int i = 0; i < 10000; ++i)
      body += inlinePicture;
    body += "</w:r></w:p>";
    // Stored: deflated, the repeated XML would pass the inflation budget.
    const TDocxDocument doc = ReadDocx(DrawingPackage(body).Stored().Build());
    EXPECT_EQ(doc.Error, u"");
    const auto pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 10000u);
    // Compares the innermost image objects of the first and the last run: equal means they share
    // one decoded picture, where separate decoding would give each its own.
    EXPECT_EQ(pictures.front()->Image()->Image(), pictures.back()->Image()->Image());
  }
  {
    // Regression: a text box inside a text box ended the load with an
    // internal error; a text box holds no floating objects, so the inner one
    // is dropped as where floating objects are forbidden.
    const std::string inner =
        "<w:p><w:r><w:drawing><wp:anchor><a:graphic><a:graphicData><wps:wsp><wps:txbx>"
        "<w:txbxContent><w:p><w:r><w:t>inner</w:t></w:r></w:p></w:txbxContent></wps:txbx>"
        "</wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>"
        // An anchored picture goes inline.
        "<w:p><w:r><w:drawing><wp:anchor><a:graphic><a:graphicData><pic:pic><pic:blipFill>"
        "<a:blip r:embed='rImg'/></pic:blipFill></pic:pic></a:graphicData></a:graphic>"
        "</wp:anchor></w:drawing></w:r></w:p>";
    const TDocxDocument doc =
        ReadDrawing("<w:p><w:r><w:drawing><wp:anchor><a:graphic><a:graphicData><wps:wsp><wps:txbx>"
                    "<w:txbxContent>" +
                    inner +
                    "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
                    "</w:drawing></w:r></w:p>" +
                    // The same inside an inline drawing, whose box is not kept.
                    "<w:p><w:r><w:drawing><wp:inline><a:graphic><a:graphicData><wps:wsp><wps:txbx>"
                    "<w:txbxContent>" +
                    inner +
                    "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline>"
                    "</w:drawing></w:r></w:p>");
    // One anchor is left out of the two outer drawings: the box in wp:anchor is kept, the one in
    // wp:inline is not.
    const auto anchors = Anchors(doc);
    ASSERT_EQ(anchors.size(), 1u);
    // Inside the kept box there is no anchor run at all. The inner box is gone, and the one inline
    // picture is the anchored picture that was turned inline.
    auto* outer = static_cast<TdxPieceTable*>(TextBoxOf(anchors[0])->TextBox()->PieceTable());
    EXPECT_TRUE(RunsOf<TdxFloatingObjectAnchorRun>(*outer).empty());
    EXPECT_EQ(RunsOf<TdxInlinePictureRun>(*outer).size(), 1u);
    // Compared with an empty document, exactly one content type has been added, the one for the
    // outer box. A higher count would mean that a dropped box had left its content behind in the
    // model.
    EXPECT_EQ(doc.Model->ContentTypes()->Count(),
              ReadDrawing("<w:p/>").Model->ContentTypes()->Count() + 1);
  }
  {
    // A style text of a megabyte.
    std::string style = "position:absolute;";
    // Adds the same three declarations until the text passes 1,048,576 characters: a repeated
    // property, a comment between name and value, and an unknown property with a comma inside
    // quotes. The text is parsed as a whole, so a parser with quadratic cost would show here as a
    // very slow test.
    while (style.size() < (1u << 20))
      style += "width:10pt;margin-left:/*x*/5pt;mso-bogus:\"a,b\";";
    const TDocxDocument doc =
        ReadDocx(DrawingPackage("<w:p><w:r><w:pict><v:shape style='" + style +
                                "'><v:imagedata r:id='rImg'/></v:shape></w:pict></w:r></w:p>")
                     .Stored()
                     .Build());
    EXPECT_EQ(doc.Error, u"");
    const auto anchors = Anchors(doc);
    ASSERT_EQ(anchors.size(), 1u);
    // 5pt at 20 units to the point is 100. The value shows that the comment before the number was
    // skipped and that the repeats replace each other instead of adding up.
    EXPECT_EQ(anchors[0]->FloatingObjectProperties()->Offset().X, 100);
  }
}

// The three formats are registered for this test alone, and DOCX has to be among them for a chunk
// that is itself a DOCX package to be read.
TEST(DocxHostileTest, AChunkThatMergesItselfEndsWithinTheBudget) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  RegisterDocxFormat();
  // The package names itself as its chunk: the chunk's bytes are the whole
  // package, read again at every level until the depth limit.
  std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:p><w:r><w:t>x</w:t></w:r></w:p><w:altChunk r:id='s'/>")
          .Relation("s", DocxChunkType, "../self.docx")
          .Build();
  // Each turn puts the package so far into a new one as word/self.docx, so three wrappers surround
  // the first package. Inside the wrappers the target is "self.docx", relative to the word folder;
  // the innermost names "../self.docx", a part it does not contain, and there the chain ends.
  for (int level = 0; level < 3; ++level)
    package = DocxPackageBuilder()
                  .Body("<w:p><w:r><w:t>x</w:t></w:r></w:p><w:altChunk r:id='s'/>")
                  .Relation("s", DocxChunkType, "self.docx")
                  .Part("word/self.docx", std::string(package.begin(), package.end()))
                  .Build();
  // Either outcome passes, a load or one of the known messages. The check does not end the test on
  // failure, so the formats below are unregistered in any case, in the reverse of the order in
  // which they were registered.
  EXPECT_TRUE(DocxLoadsOrFailsKnown(package));
  UnregisterDocxFormat();
  UnregisterRtfFormat();
  UnregisterPlainTextFormat();
}

} // namespace
} // namespace zendrel::test
