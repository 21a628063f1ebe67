// The control factory of the HTML content exporter: text spans styled from
// run formatting, literal text with runs of spaces kept, the paragraph,
// list, list item, table, row and cell controls with their attributes and
// CSS (inline, or as a class of the page's style sheet), and pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "formats/html/HtmlExportStyleHelpers.h"
#include "formats/html/HtmlTextWriter.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxScriptContainer;
class TdxCssStyleCollection;
class TdxDocumentModel;
class TdxHtmlControl;
class TdxHtmlDocumentExporterOptions;
class TdxHtmlGenericControl;
class TdxNumberingList;
class TdxOfficeImage;
class TdxParagraph;
class TdxTable;
class TdxTableCell;
class TdxTableRow;
class TdxWebControlBase;
class TdxWebImageControl;
struct TdxVerticalMergeCellProperties;

// The character formatting of one span. Script takes no part in equality:
// scripted runs never merge.
struct TdxHtmlExporterTextProperties {
  String FontName;
  bool Bold = false;
  bool Italic = false;
  TdxAlphaColor ForeColor = 0;
  TdxAlphaColor BackColor = 0;
  bool Underline = false;
  TdxRichEditUnderlineType UnderlineType = TdxRichEditUnderlineType::None;
  bool UnderlineWordsOnly = false;
  bool Strikeout = false;
  bool DoubleStrikeout = false;
  bool AllCaps = false;
  bool Hidden = false;
  uint8_t Script = 0;
  int32_t DoubleFontSize = 0;

  bool operator==(const TdxHtmlExporterTextProperties& AOther) const {
    return FontName == AOther.FontName && Bold == AOther.Bold && Italic == AOther.Italic &&
           ForeColor == AOther.ForeColor && BackColor == AOther.BackColor &&
           Underline == AOther.Underline && UnderlineType == AOther.UnderlineType &&
           UnderlineWordsOnly == AOther.UnderlineWordsOnly && Strikeout == AOther.Strikeout &&
           DoubleStrikeout == AOther.DoubleStrikeout && AllCaps == AOther.AllCaps &&
           Hidden == AOther.Hidden && DoubleFontSize == AOther.DoubleFontSize;
  }
};

// Image addresses: a file in the page's files folder, or a data address.
class IdxOfficeImageRepository : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{6F3E3B1A-2C7D-4E57-9A0C-51E2B9C7D3A4}");
  virtual String GetImageSource(TdxOfficeImage* AImage) = 0;
};

class TdxHtmlExportHelper {
public:
  TdxHtmlExportHelper(TdxDocumentModel* ADocumentModel, IdxScriptContainer* AScriptContainer,
                      IdxOfficeImageRepository* AImageRepository,
                      const TdxHtmlDocumentExporterOptions* AOptions);
  ~TdxHtmlExportHelper();

  TdxHtmlStyleHelper& HtmlStyleHelper() { return FHtmlStyleHelper; }
  static TdxHtmlTextWriterTag GetParagraphTag(TdxParagraph* AParagraph, bool AIgnoreOutlineLevel);

  std::unique_ptr<TdxHtmlGenericControl> CreateTextControl(const String& AText);
  // The text as a literal child, runs of spaces as spans of no-break spaces.
  void AppendText(TdxWebControlBase* AParent, const String& AText);
  void SetTextProperties(TdxHtmlControl* AControl, const TdxHtmlExporterTextProperties& AProperties,
                         bool AForce);
  std::unique_ptr<TdxHtmlGenericControl> CreateParagraphControl(TdxParagraph* AParagraph,
                                                                bool AIgnoreOutlineLevel,
                                                                int32_t ANestingLevel,
                                                                int32_t AParentOffset);
  std::unique_ptr<TdxHtmlGenericControl> CreateNumberingListControl(TdxParagraph* AParagraph,
                                                                    TdxNumberingList* AList,
                                                                    int32_t ACounter,
                                                                    int32_t ALevel);
  std::unique_ptr<TdxHtmlGenericControl>
  CreateListLevelControl(TdxParagraph* AParagraph, TdxNumberingList* AList, int32_t ANestingLevel,
                         int32_t AParentOffset, int32_t ACounter);
  std::unique_ptr<TdxHtmlGenericControl> CreateTableControl(TdxTable* ATable);
  std::unique_ptr<TdxHtmlGenericControl> CreateTableRowControl(TdxTableRow* ARow);
  std::unique_ptr<TdxHtmlGenericControl>
  CreateTableCellControl(TdxTableCell* ACell, const TdxVerticalMergeCellProperties& AMerged);
  // A span holding the picture's img, empty when the picture has no address.
  std::unique_ptr<TdxHtmlGenericControl> CreateImageControl(TdxOfficeImage* AImage,
                                                            TSize AActualSize);
  // Null when the picture has no address.
  std::unique_ptr<TdxWebImageControl> CreateImageControlInternal(TdxOfficeImage* AImage,
                                                                 TSize AActualSize);
  bool IsDefaultCharacterProperties(const TdxHtmlExporterTextProperties& AProperties) const;
  // Metafiles, icons, memory bitmaps and pictures of unknown format are
  // written as bitmaps.
  static bool ShouldConvertImage(TdxOfficeImage* AImage);
  // A PNG of the picture drawn over white at AWidth x AHeight pixels, one
  // column narrower when ACorrectWidth (never below 1).
  // A copy of a raster picture at AWidth x AHeight pixels in its own codec;
  // null when the picture cannot be decoded.
  static std::unique_ptr<TdxOfficeImage> CreateScaledImage(TdxOfficeImage* AImage, int32_t AWidth,
                                                           int32_t AHeight);
  static std::unique_ptr<TdxOfficeImage> CreateBitmapFromSourceImage(TdxOfficeImage* AImage,
                                                                     int32_t AWidth,
                                                                     int32_t AHeight,
                                                                     bool ACorrectWidth);

  // Whether AParagraph's list element says where its numbering starts: it
  // follows an item of another list of its level or deeper.
  static bool ShouldAddNumberingListStartAttribute(TdxParagraph* AParagraph,
                                                   TdxNumberingList* AList);
  // Whether a list element shows AParagraph's label for the counters: a
  // bullet, or the item's own number in a style a list names followed by a
  // full stop. Other labels ("2.1.", "a)") are written as text.
  static bool ListElementShowsLabel(TdxParagraph* AParagraph, std::span<const int32_t> ACounters);

private:
  // Into the control's own style, or as a class registered with the page.
  void PlaceCss(TdxHtmlControl* AControl, TdxCssStyleCollection& AStyle);
  void RemoveDefaultProperties(const TdxHtmlExporterTextProperties& AProperties,
                               TdxCssStyleCollection& AStyle) const;
  // The font and colour of the paragraph's mark on its block, where the
  // runs' spans carry all of theirs: a reader gives the mark its block's
  // formatting, and the block's last line is as high as its mark.
  // Capitals of the mark too, whatever the spans carry: the spans of text
  // in the block that is not in capitals then say so.
  void AddParagraphMarkStyle(TdxParagraph* AParagraph, TdxCssStyleCollection& AStyle);
  int32_t ToPixels(int32_t AModelUnits, float ADpi) const;
  // The block being written sets capitals for its text.
  bool FBlockAllCaps = false;

  TdxDocumentModel* FDocumentModel;
  IdxScriptContainer* FScriptContainer;
  IdxOfficeImageRepository* FImageRepository;
  const TdxHtmlDocumentExporterOptions* FOptions;
  TdxHtmlStyleHelper FHtmlStyleHelper;
  TdxHtmlTableStyleHelper FTableStyleHelper;
  TdxHtmlParagraphStyleHelper FParagraphStyleHelper;
  TdxHtmlParagraphTabsHelper FParagraphTabsHelper;
  float FImageResolution;
};

} // namespace zendrel
