/*
 * Turns the set of damaged parts noted during a load into one sentence for the user. Warning walks
 * the set, picks a resource string for each part, joins the names and puts them into the frame
 * sentence. The strings are resolved only when the warning is built, so noting a part is no more
 * than an insertion into the set.
 */
#include "formats/doc/DocLoadDamage.h"

#include "platform/core/ResourceStrings.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

// The single %s takes the whole joined list, so each part's text is a noun phrase that can follow
// "without".
const ResourceString sdxRichEditDocFileDamaged{
    "sdxRichEditDocFileDamaged",
    u"The file is damaged: what could be read was loaded, without %s."};
const ResourceString sdxRichEditDocDamagedTableCell{
    "sdxRichEditDocDamagedTableCell",
    u"the end of a table cell that was never closed (the cell ends with its table)"};
const ResourceString sdxRichEditDocDamagedTableRow{
    "sdxRichEditDocDamagedTableRow",
    u"the end of a table row that was never closed (the row ends with its last closed cell)"};
const ResourceString sdxRichEditDocDamagedField{
    "sdxRichEditDocDamagedField",
    u"the end of a field that was never closed (the field ends with the text it is in; the text "
    u"of a result it began is kept as ordinary text)"};
const ResourceString sdxRichEditDocDamagedStyle{"sdxRichEditDocDamagedStyle",
                                                u"a style whose entry runs past the style sheet"};
const ResourceString sdxRichEditDocDamagedListOverrides{
    "sdxRichEditDocDamagedListOverrides", u"the list overrides (list paragraphs are not numbered)"};
const ResourceString sdxRichEditDocDamagedPicture{"sdxRichEditDocDamagedPicture",
                                                  u"a picture that cannot be read"};
const ResourceString sdxRichEditDocDamagedRunProperties{"sdxRichEditDocDamagedRunProperties",
                                                        u"the formatting of some text"};
const ResourceString sdxRichEditDocDamagedLostText{
    "sdxRichEditDocDamagedLostText",
    u"characters of the text stored as zeros (the text around them is kept)"};

// FParts is a std::set, so parts come out in the order of the enum, each once, however often and
// in whatever order they were noted: TableRow, TableRow, TableCell gives the cell's text, then the
// row's.
String TdxDocLoadDamage::Warning() const {
  if (FParts.empty())
    return String();
  String parts;
  for (TdxDocDamagedPart part : FParts) {
    // Every enumerator needs a case below, because name starts as null and is dereferenced after
    // the switch.
    const ResourceString* name = nullptr;
    switch (part) {
    case TdxDocDamagedPart::TableCell:
      name = &sdxRichEditDocDamagedTableCell;
      break;
    case TdxDocDamagedPart::TableRow:
      name = &sdxRichEditDocDamagedTableRow;
      break;
    case TdxDocDamagedPart::Field:
      name = &sdxRichEditDocDamagedField;
      break;
    case TdxDocDamagedPart::Style:
      name = &sdxRichEditDocDamagedStyle;
      break;
    case TdxDocDamagedPart::ListOverrides:
      name = &sdxRichEditDocDamagedListOverrides;
      break;
    case TdxDocDamagedPart::Picture:
      name = &sdxRichEditDocDamagedPicture;
      break;
    case TdxDocDamagedPart::RunProperties:
      name = &sdxRichEditDocDamagedRunProperties;
      break;
    case TdxDocDamagedPart::LostText:
      name = &sdxRichEditDocDamagedLostText;
      break;
    }
    // The separator goes before each part but the first, so a single part stands alone.
    if (!parts.empty())
      parts += u"; ";
    parts += GetResString(*name);
  }
  return Format(GetResString(sdxRichEditDocFileDamaged), {parts});
}

} // namespace zendrel
