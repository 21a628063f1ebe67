/*
 * Supplies the texts of the shared load warnings. Four are resource strings looked up at each
 * call, so a warning follows whatever text the resources hold at that moment; the one about nested
 * tables is put together in code because it names a limit.
 */
#include "formats/ReaderWarnings.h"

#include "platform/core/ReaderLimits.h"
#include "platform/core/ResourceStrings.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

const ResourceString sdxRichEditPictureKeptUnread{
    "sdxRichEditPictureKeptUnread",
    u"A picture could not be read (it is too large or damaged): it is kept as it was and "
    u"shown as a placeholder."};

const ResourceString sdxRichEditPictureLeftOut{"sdxRichEditPictureLeftOut",
                                               u"A picture could not be read and was left out."};

const ResourceString sdxRichEditCellMergeLeftOut{
    "sdxRichEditCellMergeLeftOut",
    u"A merge of table cells could not be read and was left out: the cells are kept apart."};

const ResourceString sdxRichEditFieldLeftOpen{
    "sdxRichEditFieldLeftOpen",
    u"A field that was never closed was left out: the text of its result is kept."};

} // namespace

String PictureKeptUnreadWarning() {
  return GetResString(sdxRichEditPictureKeptUnread);
}

String PictureLeftOutWarning() {
  return GetResString(sdxRichEditPictureLeftOut);
}

String CellMergeLeftOutWarning() {
  return GetResString(sdxRichEditCellMergeLeftOut);
}

String FieldLeftOpenWarning() {
  return GetResString(sdxRichEditFieldLeftOpen);
}

// The depth comes from the constant itself, so the text follows a changed limit. With a limit of 3
// it says that tables nested more than 3 levels deep were read 3 levels deep.
String TablesFlattenedWarning() {
  const String depth = IntToStr(int64_t{ReaderLimits::TableDepth});
  return u"Tables nested more than " + depth + u" levels deep were read " + depth +
         u" levels deep: the deeper tables' text is kept in the last level.";
}

} // namespace zendrel
