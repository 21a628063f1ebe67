// A page drawn by the screen exporter with the installed Liberation fonts
// at 96 dpi: formatting marks, a metafile picture, a rotated text box,
// a break mark and an underline, compared with a picture kept beside the
// test.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/objects/ImageCache.h"
#include "engine/objects/MetafileHelper.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/painting/Painter.h"
#include "engine/painting/ScreenOptimizedGraphicsDocumentLayoutExporter.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/painting/GoldenSupport.h"
#include "tests/engine/painting/PageExportTestSupport.h"

namespace zendrel {
namespace {

// The installed fonts, not the fake ones.
class InstalledFontsModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;
};

struct GoldenPage : test::PageExportFixtureT<InstalledFontsModel> {
  // A 4 x 4 checker of blue and yellow as a WMF.
  std::unique_ptr<TdxOfficeImage> Picture;
  std::unique_ptr<TdxOfficeImageReference> PictureReference;

  GoldenPage() {
    Page->SetBounds(TRect{0, 0, 1250, 938});
    Main()->InsertText(0, u"Marks  shown", false);
    TdxFloatingObjectBox* textBox = AddTextBox(12, u"Turned", TRect{700, 450, 1050, 600});
    TdxFloatingObjectAnchorRun* run = textBox->GetFloatingObjectRun();
    Model()->BeginUpdate();
    run->Shape()->SetRotation(Model()->UnitConverter()->DegreeToModelUnits(20));
    run->Shape()->SetFillColor(0xFFFFF0C0);
    Model()->EndUpdate();
    AddPicture(TRect{100, 450, 400, 750});
    TdxColumn* column = AddMainArea(TRect{0, 0, 1250, 938});
    TdxRow* row = AddRow(column, Main(), 0, 60, 60);
    RefPtr<TdxBox> breakRow(new TdxRow());
    static_cast<TdxRow*>(breakRow.Get())->SetParagraph(row->Paragraph());
    RefPtr<TdxPageBreakBox> pageBreak = test::MakeBox<TdxPageBreakBox>(0, 0, 0, 60, 1190);
    pageBreak->SetBounds(TRect{60, 200, 1190, 246});
    static_cast<TdxRow*>(breakRow.Get())->Boxes()->Add(pageBreak.Get());
    breakRow->SetBounds(TRect{60, 200, 1190, 246});
    column->Rows()->Add(breakRow.Get());
    // The first word underlined with a thick wave.
    RefPtr<TdxUnderlineBox> underline(new TdxUnderlineBox(0, 1));
    const TRect& word = row->Boxes()->First()->Bounds();
    underline->SetUnderlineBounds(TRect{word.Left, word.Bottom - 12, word.Right, word.Bottom});
    underline->SetClipBounds(underline->UnderlineBounds());
    underline->SetUnderlineThickness(4);
    row->Underlines()->Add(underline.Get());
    Model()->BeginUpdate();
    Main()->Runs()->GetItem(0)->SetFontUnderlineType(TdxRichEditUnderlineType::Wave);
    Model()->EndUpdate();
  }

  void AddPicture(const TRect& ABounds) {
    auto checker = Bitmap::Create(4, 4, 0xFF2040C0);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = (y + 1) % 2; x < 4; x += 2)
        checker->FillRect(x, y, 1, 1, 0xFFF0D020);
    Picture = std::make_unique<TdxOfficeWmfImage>(
        CreateWmfFromBitmapFile(checker->Encode(ImageEncoding::Bmp), 4, 4));
    PictureReference =
        std::make_unique<TdxOfficeImageReference>(Model()->ImageCache(), Picture.get());
    // After the text box's anchor, which keeps its run index.
    TdxFloatingObjectAnchorRun* anchor = InsertAnchor(Main(), 13);
    Model()->BeginUpdate();
    anchor->SetContent(
        std::make_unique<TdxPictureFloatingObjectContent>(anchor, PictureReference.get()));
    Model()->EndUpdate();
    AddObject(Main(), anchor, ABounds, false);
  }

  std::unique_ptr<Bitmap> Paint() {
    auto image = Bitmap::Create(400, 300, 0xFFFFFFFF);
    image->SetResolution(96, 96);
    TdxGraphics graphics(image.get());
    TdxGraphicsToLayoutUnitsModifier modifier(&graphics, Model()->LayoutUnitConverter());
    TdxRichEditGdiPainter painter(&graphics, &Measurer);
    painter.SetClipBounds(TdxRectF{0, 0, 1250, 938});
    TdxScreenOptimizedGraphicsDocumentLayoutExporter exporter(
        Model(), &painter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
        Page->Bounds(), TdxTextColors::Default(), 1);
    exporter.SetShowWhitespace(true);
    exporter.ExportPage(Page);
    return image;
  }
};

TEST(PageGoldenTest, APageWithMarksAPictureAndATurnedTextBoxLooksAsBefore) {
  GoldenPage page;
  std::unique_ptr<Bitmap> image = page.Paint();
  test::ExpectLikeGolden(*image, std::filesystem::path(__FILE__).parent_path() / "goldens" /
                                     "PageWithMarks.png");
  // The picture's blue shows where the picture lies.
  EXPECT_EQ(image->Pixel(50, 150) & 0xFFFFFF, 0x2040C0u);
}

} // namespace
} // namespace zendrel
