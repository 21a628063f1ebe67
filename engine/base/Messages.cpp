/*
 * Defines the texts the rich edit engine shows, each as a ResourceString that pairs a name with
 * English wording, and hands them to the message registry. Two functions keep lists of pointers to
 * these texts, one for interface wording and one for errors and search prompts.
 * InitializeRichEditMessages registers a small callback for each list, and the callbacks append
 * the pointers to a vector they are given. A counter under a mutex pairs the initialise and
 * finalise calls, so the first registers the tables and the last removes them. A new text needs
 * both a definition and an entry in one of the lists.
 */
#include "engine/base/Messages.h"

#include <mutex>

namespace zendrel {

// Both message tables are registered under this one key, so the key alone does not tell them
// apart; the callback passed beside it does. Registering and unregistering have to name the same
// key, which is why both functions at the end of the file use this constant.
const Char* const dxRichEditProductKey = u"Zendrel.RichEdit";

// The first string repeats the identifier, here and in every definition below. The compiler does
// not check that the two agree, so rename them together. The filter descriptions hold only the
// words for a file type and no pattern such as *.rtf, so a dialog filter built from them needs its
// patterns added.
const ResourceString sdxRichEditFileFilterDescription_AllFiles{
    "sdxRichEditFileFilterDescription_AllFiles", u"All Files"};
const ResourceString sdxRichEditFileFilterDescription_RtfFiles{
    "sdxRichEditFileFilterDescription_RtfFiles", u"Rich Text Format"};
const ResourceString sdxRichEditFileFilterDescription_OpenXmlFiles{
    "sdxRichEditFileFilterDescription_OpenXmlFiles", u"Word Document"};
const ResourceString sdxRichEditFileFilterDescription_TextFiles{
    "sdxRichEditFileFilterDescription_TextFiles", u"Text Files"};
const ResourceString sdxRichEditFileFilterDescription_HtmlFiles{
    "sdxRichEditFileFilterDescription_HtmlFiles", u"HyperText Markup Language Format"};
const ResourceString sdxRichEditFileFilterDescription_DocFiles{
    "sdxRichEditFileFilterDescription_DocFiles", u"Word 97-2003 Document"};
const ResourceString sdxRichEditFileFilterDescription_BitmapFiles{
    "sdxRichEditFileFilterDescription_BitmapFiles", u"Windows Bitmap"};
const ResourceString sdxRichEditFileFilterDescription_JPEGFiles{
    "sdxRichEditFileFilterDescription_JPEGFiles", u"JPEG File Interchange Format"};
const ResourceString sdxRichEditFileFilterDescription_PNGFiles{
    "sdxRichEditFileFilterDescription_PNGFiles", u"Portable Network Graphics"};
const ResourceString sdxRichEditFileFilterDescription_GifFiles{
    "sdxRichEditFileFilterDescription_GifFiles", u"Graphics Interchange Format"};
const ResourceString sdxRichEditFileFilterDescription_TiffFiles{
    "sdxRichEditFileFilterDescription_TiffFiles", u"Tag Image File Format"};
const ResourceString sdxRichEditFileFilterDescription_EmfFiles{
    "sdxRichEditFileFilterDescription_EmfFiles", u"Microsoft Enhanced Metafile"};
const ResourceString sdxRichEditFileFilterDescription_WmfFiles{
    "sdxRichEditFileFilterDescription_WmfFiles", u"Windows Metafile"};
const ResourceString sdxCurrentDocumentHyperlinkTooltip{"sdxCurrentDocumentHyperlinkTooltip",
                                                        u"Current Document"};
// Header and footer captions come in matching sets of four: plain, first page, odd page and even
// page. A new kind would need a caption in both sets and two more entries in the general list.
const ResourceString sdxRichEditCaption_PageHeader{"sdxRichEditCaption_PageHeader", u"Header"};
const ResourceString sdxRichEditCaption_FirstPageHeader{"sdxRichEditCaption_FirstPageHeader",
                                                        u"First Page Header"};
const ResourceString sdxRichEditCaption_OddPageHeader{"sdxRichEditCaption_OddPageHeader",
                                                      u"Odd Page Header"};
const ResourceString sdxRichEditCaption_EvenPageHeader{"sdxRichEditCaption_EvenPageHeader",
                                                       u"Even Page Header"};
const ResourceString sdxRichEditCaption_PageFooter{"sdxRichEditCaption_PageFooter", u"Footer"};
const ResourceString sdxRichEditCaption_FirstPageFooter{"sdxRichEditCaption_FirstPageFooter",
                                                        u"First Page Footer"};
const ResourceString sdxRichEditCaption_OddPageFooter{"sdxRichEditCaption_OddPageFooter",
                                                      u"Odd Page Footer"};
const ResourceString sdxRichEditCaption_EvenPageFooter{"sdxRichEditCaption_EvenPageFooter",
                                                       u"Even Page Footer"};
const ResourceString sdxRichEditCaption_SameAsPrevious{"sdxRichEditCaption_SameAsPrevious",
                                                       u"Same as Previous"};
const ResourceString sdxRichEditToolTipFooter_ClickToFollowHyperlink{
    "sdxRichEditToolTipFooter_ClickToFollowHyperlink", u"Click to follow link"};
const ResourceString sdxRichEditMsg_Loading{"sdxRichEditMsg_Loading", u"Loading..."};
const ResourceString sdxRichEditMsg_Saving{"sdxRichEditMsg_Saving", u"Saving..."};
// The wording matches sdxRichEditExceptionEncryptedFile, but the two are separate entries in
// separate lists. Changing one leaves the other as it was, so a new wording has to be made in both
// places.
const ResourceString sdxRichEditMsg_EncryptedFile{"sdxRichEditMsg_EncryptedFile",
                                                  u"Encrypted files are not currently supported"};
// This is a yes-or-no question and not a notice, so it has to be shown where the user can refuse.
// The compiler joins the two pieces of the literal without adding anything, so the space at the
// end of the first piece is what keeps "will" and "result" apart.
const ResourceString sdxRichEditConfirmSaveDocumentWithPasswordProtection{
    "sdxRichEditConfirmSaveDocumentWithPasswordProtection",
    u"This document is password protected. Saving it in a format other than a Word document will "
    u"result in the loss of this protection. Do you want to continue?"};
// Unit names written out in full. The sdxRichEditUnits entries further down are the short forms
// that follow a number. The two sets do not match one to one: picas have a short form but no full
// name here.
const ResourceString sdxRichEditCaptionUnitPercent{"sdxRichEditCaptionUnitPercent", u"Percent"};
const ResourceString sdxRichEditCaptionUnitInches{"sdxRichEditCaptionUnitInches", u"Inches"};
const ResourceString sdxRichEditCaptionUnitCentimeters{"sdxRichEditCaptionUnitCentimeters",
                                                       u"Centimeters"};
const ResourceString sdxRichEditCaptionUnitMillimeters{"sdxRichEditCaptionUnitMillimeters",
                                                       u"Millimeters"};
const ResourceString sdxRichEditCaptionUnitPoints{"sdxRichEditCaptionUnitPoints", u"Points"};
// The spacing is part of these suffixes, so they can be joined straight onto a number: 3 becomes
// 3" or 3% without a gap, but 3 cm, 3 mm, 3 pt or 3 pi with one. Trimming the texts, or adding a
// space when joining them, would change that.
const ResourceString sdxRichEditUnitsInches{"sdxRichEditUnitsInches", u"\""};
const ResourceString sdxRichEditUnitsCentimeters{"sdxRichEditUnitsCentimeters", u" cm"};
const ResourceString sdxRichEditUnitsMillimeters{"sdxRichEditUnitsMillimeters", u" mm"};
const ResourceString sdxRichEditUnitsPoints{"sdxRichEditUnitsPoints", u" pt"};
const ResourceString sdxRichEditUnitsPicas{"sdxRichEditUnitsPicas", u" pi"};
// The percent sign is plain text here, unlike the one in the %s of the message patterns below.
// Join it to a number; do not pass it to Format as a pattern.
const ResourceString sdxRichEditUnitsPercent{"sdxRichEditUnitsPercent", u"%"};
// RaiseInternalError uses this text unchanged, while RaiseMissingOverride puts the name of the
// operation in brackets after it. As the text has no full stop, the result still reads as one
// sentence, such as "An internal error occurred (Name has no override)".
const ResourceString sdxRichEditExceptionThrowInternalException{
    "sdxRichEditExceptionThrowInternalException", u"An internal error occurred"};
// RaiseInvalidArgument fills the two places in order, the value first and the argument name
// second. Both are strings, so a wording that named the argument first would swap them without any
// error; the call would have to change with it.
const ResourceString sdxRichEditExceptionIsNotValid{"sdxRichEditExceptionIsNotValid",
                                                    u"'%s' is not a valid value for '%s'"};
const ResourceString sdxRichEditExceptionUseDeletedStyleError{
    "sdxRichEditExceptionUseDeletedStyleError", u"Error: using deleted style"};
const ResourceString sdxRichEditExceptionUseDeletedParagraphError{
    "sdxRichEditExceptionUseDeletedParagraphError", u"Error: using deleted paragraph"};
const ResourceString sdxRichEditExceptionUseDeletedPictureError{
    "sdxRichEditExceptionUseDeletedPictureError", u"Error: using deleted picture"};
const ResourceString sdxRichEditExceptionUseDeletedFieldError{
    "sdxRichEditExceptionUseDeletedFieldError", u"Error: using field paragraph"};
const ResourceString sdxRichEditExceptionUseDeletedSectionError{
    "sdxRichEditExceptionUseDeletedSectionError", u"Error: using deleted section"};
const ResourceString sdxRichEditExceptionUseDeletedBookmarkError{
    "sdxRichEditExceptionUseDeletedBookmarkError", u"Error: using deleted bookmark"};
const ResourceString sdxRichEditExceptionUseDeletedHyperlinkError{
    "sdxRichEditExceptionUseDeletedHyperlinkError", u"Error: using deleted hyperlink"};
const ResourceString sdxRichEditExceptionUseDeletedTableError{
    "sdxRichEditExceptionUseDeletedTableError", u"Error: using deleted table"};
const ResourceString sdxRichEditExceptionUseDeletedTableRowError{
    "sdxRichEditExceptionUseDeletedTableRowError", u"Error: using deleted table row"};
const ResourceString sdxRichEditExceptionUseDeletedTableCellError{
    "sdxRichEditExceptionUseDeletedTableCellError", u"Error: using deleted table cell"};
// One text covers both a position from a different document and one from a different subdocument,
// so the message alone does not tell which of the two was the cause.
const ResourceString sdxRichEditExceptionDocumentPositionDoesntMatchDocument{
    "sdxRichEditExceptionDocumentPositionDoesntMatchDocument",
    u"Error: specified document position or range belongs to other document or subdocument"};
const ResourceString sdxRichEditExceptionDocumentVariableMissing{
    "sdxRichEditExceptionDocumentVariableMissing",
    u"Error: document variable is either missing or deleted (from Variables collection)"};
const ResourceString sdxRichEditExceptionUseInvalidDocument{
    "sdxRichEditExceptionUseInvalidDocument", u"Error: this document is no longer valid"};
const ResourceString sdxRichEditExceptionUnsupportedDocVersion{
    "sdxRichEditExceptionUnsupportedDocVersion",
    u"Only MS Word 97 and later versions are supported"};
const ResourceString sdxRichEditExceptionEncryptedFile{
    "sdxRichEditExceptionEncryptedFile", u"Encrypted files are not currently supported"};
const ResourceString sdxRichEditExceptionUnsupportedFormatException{
    "sdxRichEditExceptionUnsupportedFormatException", u"File format is not supported"};
const ResourceString sdxRichEditExceptionInvalidImageFile{"sdxRichEditExceptionInvalidImageFile",
                                                          u"The specified image is not valid."};
const ResourceString sdxRichEditExceptionInvalidParentStyle{
    "sdxRichEditExceptionInvalidParentStyle",
    u"Error: invalid parent style assignment caused circular reference"};
// Takes the lower bound first and the upper bound second, both as strings. Numbers are turned into
// text beforehand, as RaiseInvalidArgumentInt does with IntToStr. The bounds 1 and 99 give "The
// value must be between 1 and 99."
const ResourceString sdxRichEditExceptionInvalidValueRange{"sdxRichEditExceptionInvalidValueRange",
                                                           u"The value must be between %s and %s."};
// The place is for the number to be divided, not for the value that was rejected. With 72 the
// message tells the user that 8 or 9 will do, while 10 will not.
const ResourceString sdxRichEditExceptionInvalidDivisor{"sdxRichEditExceptionInvalidDivisor",
                                                        u"The number must be a divisor of %s."};
const ResourceString sdxRichEditExceptionInvalidTabStop{"sdxRichEditExceptionInvalidTabStop",
                                                        u"This is not a valid tab stop."};
// Has the same wording as sdxRichEditExceptionDocumentVariableMissing under a name of its own.
// Both are listed, so an edit to the wording has to be made twice to keep them alike.
const ResourceString sdxRichEditExceptionVariableDeletedOrMissed{
    "sdxRichEditExceptionVariableDeletedOrMissed",
    u"Error: document variable is either missing or deleted (from Variables collection)"};
const ResourceString sdxRichEditExceptionTopBottomSectionMarginsTooLarge{
    "sdxRichEditExceptionTopBottomSectionMarginsTooLarge",
    u"The top/bottom margins are too large for the page height in some sections."};
const ResourceString sdxRichEditExceptionLeftRightSectionMarginsTooLarge{
    "sdxRichEditExceptionLeftRightSectionMarginsTooLarge",
    u"The left/right margins are too large for the page height in some sections."};
const ResourceString sdxRichEditExceptionInvalidNumberingListIndex{
    "sdxRichEditExceptionInvalidNumberingListIndex",
    u"NumberingListIndex refers to a list that does not exist."};
const ResourceString sdxRichEditExceptionErrorLinkDeletedStyle{
    "sdxRichEditExceptionErrorLinkDeletedStyle", u"Error: cannot link deleted style"};
const ResourceString sdxRichEditExceptionCantResetDefaultProperties{
    "sdxRichEditExceptionCantResetDefaultProperties", u"Can not reset default style settings."};
const ResourceString sdxRichEditExceptionNumberingListNotInListCollection{
    "sdxRichEditExceptionNumberingListNotInListCollection",
    u"Cannot use a numbering List. The numbering list must be added to Document.NumberingLists "
    u"collection"};
const ResourceString sdxRichEditExceptionParagraphStyleNameAlreadyExists{
    "sdxRichEditExceptionParagraphStyleNameAlreadyExists", u"This style name already exists."};
const ResourceString sdxRichEditExceptionSearchComplete{"sdxRichEditExceptionSearchComplete",
                                                        u"The search is complete."};
const ResourceString sdxRichEditExceptionSearchInForwardDirectionComplete{
    "sdxRichEditExceptionSearchInForwardDirectionComplete",
    u"The end of the document has been reached."};
const ResourceString sdxRichEditExceptionSearchInBackwardDirectionComplete{
    "sdxRichEditExceptionSearchInBackwardDirectionComplete",
    u"The beginning of the document has been reached."};
const ResourceString sdxRichEditExceptionSearchInSelectionComplete{
    "sdxRichEditExceptionSearchInSelectionComplete", u"The search in the selection is finished."};
// This entry and the two after it are questions, although their names say Exception and they sit
// in the exception list. Each one expects an answer, so a message box with only an OK button would
// lose the choice. Starting again from the beginning suits a forward search that has reached the
// end; starting from the end suits a backward one.
const ResourceString sdxRichEditExceptionContinueSearchFromBeginningQuestion{
    "sdxRichEditExceptionContinueSearchFromBeginningQuestion",
    u"Do you want to start the search from the beginning of the document?"};
const ResourceString sdxRichEditExceptionContinueSearchFromEndQuestion{
    "sdxRichEditExceptionContinueSearchFromEndQuestion",
    u"Do you want to start the search from the end of the document?"};
const ResourceString sdxRichEditExceptionContinueSearchInRemainderQuestion{
    "sdxRichEditExceptionContinueSearchInRemainderQuestion",
    u"Do you want to search the remainder of the document?"};
const ResourceString sdxRichEditExceptionSearchItemNotFound{
    "sdxRichEditExceptionSearchItemNotFound", u"The search item was not found."};
// The count is passed as text: "12" gives "12 replacements were made."
const ResourceString sdxRichEditExceptionReplacementsCount{"sdxRichEditExceptionReplacementsCount",
                                                           u"%s replacements were made."};
const ResourceString sdxRichEditExceptionIncorrectPattern{"sdxRichEditExceptionIncorrectPattern",
                                                          u"Incorrect pattern."};
const ResourceString sdxRichEditExceptionIncorrectNumericFieldFormat{
    "sdxRichEditExceptionIncorrectNumericFieldFormat",
    u"Error: number cannot be represented in the specified format."};
// The pattern supplies the comma before the detail and the full stop after it, so the detail is
// passed without punctuation of its own.
const ResourceString sdxRichEditExceptionSyntaxErrorInFieldPattern{
    "sdxRichEditExceptionSyntaxErrorInFieldPattern", u"Syntax Error, %s."};
const ResourceString sdxRichEditExceptionUnmatchedQuotesInFieldPattern{
    "sdxRichEditExceptionUnmatchedQuotesInFieldPattern",
    u"Error: pattern string contains unmatched quotes."};
const ResourceString sdxRichEditExceptionUnknownSwitchArgument{
    "sdxRichEditExceptionUnknownSwitchArgument", u"Error! Unknown switch argument."};
// The exclamation mark at the start of this text and the next two is part of the message. Code
// that shows or compares the text gets it as the first character.
const ResourceString sdxRichEditExceptionUnexpectedEndOfFormula{
    "sdxRichEditExceptionUnexpectedEndOfFormula", u"!Unexpected end of formula."};
const ResourceString sdxRichEditExceptionMissingOperator{"sdxRichEditExceptionMissingOperator",
                                                         u"!Missing operator."};
const ResourceString sdxRichEditExceptionZeroDivide{"sdxRichEditExceptionZeroDivide",
                                                    u"!Zero divide."};
const ResourceString sdxRichEditExceptionNoTocEntriesFound{"sdxRichEditExceptionNoTocEntriesFound",
                                                           u"No table of contents entries found."};
// Asks whether to replace the existing bookmark and so needs an answer. The entry after it reports
// the same clash as a plain statement, for places where replacing is not on offer.
const ResourceString sdxRichEditExceptionBookmarkCreationFailing{
    "sdxRichEditExceptionBookmarkCreationFailing",
    u"Bookmark with the same name already exists. Replace?"};
const ResourceString sdxRichEditExceptionDuplicateBookmark{
    "sdxRichEditExceptionDuplicateBookmark",
    u"Bookmark with that name already exists in the document"};
const ResourceString sdxRichEditExceptionDocumentProtectionInvalidPassword{
    "sdxRichEditExceptionDocumentProtectionInvalidPassword", u"The password is incorrect!"};
// The place is for the limit and not for the size the document would have reached. A limit of 1000
// gives "it would hold more than 1000 characters".
const ResourceString sdxRichEditExceptionDocumentTooLarge{
    "sdxRichEditExceptionDocumentTooLarge",
    u"The document is too large: it would hold more than %s characters"};
// The places are numbered, so a reworded text may use them in another order while the arguments
// stay as they are: 0 is the file name, 1 the memory needed and 2 the limit. With a.rtf, 3000 and
// 2000 the text reads "The file 'a.rtf' is too large to open: it needs about 3000 bytes of memory,
// and the limit is 2000 bytes".
const ResourceString sdxRichEditExceptionFileTooLarge{
    "sdxRichEditExceptionFileTooLarge",
    u"The file '%0:s' is too large to open: it needs about %1:s bytes of memory, and the "
    u"limit is %2:s bytes"};
const ResourceString sdxRichEditExceptionSelectBookmarkError{
    "sdxRichEditExceptionSelectBookmarkError",
    u"Cannot select a bookmark of inactive SubDocument."};
const ResourceString sdxRichEditExceptionCannotInsertShapeIntoTextBox{
    "sdxRichEditExceptionCannotInsertShapeIntoTextBox",
    u"Shape can't be inserted into TextBox.Document."};
const ResourceString sdxRichEditExceptionSelectionShouldContainAtLeastOneCharacter{
    "sdxRichEditExceptionSelectionShouldContainAtLeastOneCharacter",
    u"The selection should contain at least one character."};
// Concerns a clash between what is already selected and what is being added. When the ranges
// passed in overlap one another, sdxRichEditExceptionSpecifiedSelectionsIntersect is the text that
// fits.
const ResourceString sdxRichEditExceptionCurrentSelectionAndSpecifiedSelectionIntersect{
    "sdxRichEditExceptionCurrentSelectionAndSpecifiedSelectionIntersect",
    u"Current selection and the specified selection intersect."};
const ResourceString sdxRichEditExceptionSelectionShouldIncludeNotMoreThanOneRow{
    "sdxRichEditExceptionSelectionShouldIncludeNotMoreThanOneRow",
    u"A selection range should include not more than one row"};
// The first and the last cell of a range have separate texts, so the message tells at which end
// the range cuts into a vertical merge.
const ResourceString sdxRichEditExceptionFirstCellContinuesVerticalMerge{
    "sdxRichEditExceptionFirstCellContinuesVerticalMerge",
    u"The first cell in the selected range continues the vertical merge, which is not allowed in a "
    u"selection collection."};
const ResourceString sdxRichEditExceptionPartiallySelectedCells{
    "sdxRichEditExceptionPartiallySelectedCells", u"Partially selected cells are not allowed."};
const ResourceString sdxRichEditExceptionLastCellContinuesVerticalMerge{
    "sdxRichEditExceptionLastCellContinuesVerticalMerge",
    u"The last cell in the selected range continues the vertical merge, which is not allowed in a "
    u"selection collection."};
const ResourceString sdxRichEditExceptionSelectionExtendsOutsideTable{
    "sdxRichEditExceptionSelectionExtendsOutsideTable",
    u"The selection extends outside the table, so the entire row must be selected."};
const ResourceString sdxRichEditExceptionEmptyCollection{"sdxRichEditExceptionEmptyCollection",
                                                         u"Cannot add an empty collection."};
const ResourceString sdxRichEditExceptionSpecifiedSelectionsIntersect{
    "sdxRichEditExceptionSpecifiedSelectionsIntersect", u"Specified selections intersect."};
const ResourceString sdxRichEditExceptionRangeCannotBeEmpty{
    "sdxRichEditExceptionRangeCannotBeEmpty", u"Range cannot be empty."};
// Valid indexes run from 0 to one less than the size. With three selections 0, 1 and 2 are
// accepted by this rule, while -1 and 3 are not; an empty collection has no valid index at all.
const ResourceString sdxRichEditExceptionOutOfRange{
    "sdxRichEditExceptionOutOfRange", u"Index was out of range. Must be non-negative and less than "
                                      u"the size of the selection collection."};
const ResourceString sdxRichEditExceptionCannotRemoveCaret{"sdxRichEditExceptionCannotRemoveCaret",
                                                           u"Cannot remove caret."};

// Lists the interface texts by address and not by copy, which works because the objects are
// defined at namespace level and last as long as the program runs. A text defined above but left
// out here is never passed on by AddGeneralMessages, and nothing reports the omission.
const std::vector<const ResourceString*>& RichEditGeneralMessages() {
  // A local static is built once, on the first call, and the language makes that step thread-safe.
  // Later calls return the same vector, so callers may keep the reference.
  static const std::vector<const ResourceString*> table = {
      &sdxRichEditFileFilterDescription_AllFiles,
      &sdxRichEditFileFilterDescription_RtfFiles,
      &sdxRichEditFileFilterDescription_OpenXmlFiles,
      &sdxRichEditFileFilterDescription_TextFiles,
      &sdxRichEditFileFilterDescription_HtmlFiles,
      &sdxRichEditFileFilterDescription_DocFiles,
      &sdxRichEditFileFilterDescription_BitmapFiles,
      &sdxRichEditFileFilterDescription_JPEGFiles,
      &sdxRichEditFileFilterDescription_PNGFiles,
      &sdxRichEditFileFilterDescription_GifFiles,
      &sdxRichEditFileFilterDescription_TiffFiles,
      &sdxRichEditFileFilterDescription_EmfFiles,
      &sdxRichEditFileFilterDescription_WmfFiles,
      &sdxCurrentDocumentHyperlinkTooltip,
      &sdxRichEditCaption_PageHeader,
      &sdxRichEditCaption_FirstPageHeader,
      &sdxRichEditCaption_OddPageHeader,
      &sdxRichEditCaption_EvenPageHeader,
      &sdxRichEditCaption_PageFooter,
      &sdxRichEditCaption_FirstPageFooter,
      &sdxRichEditCaption_OddPageFooter,
      &sdxRichEditCaption_EvenPageFooter,
      &sdxRichEditCaption_SameAsPrevious,
      &sdxRichEditToolTipFooter_ClickToFollowHyperlink,
      &sdxRichEditMsg_Loading,
      &sdxRichEditMsg_Saving,
      &sdxRichEditMsg_EncryptedFile,
      &sdxRichEditConfirmSaveDocumentWithPasswordProtection,
      &sdxRichEditCaptionUnitPercent,
      &sdxRichEditCaptionUnitInches,
      &sdxRichEditCaptionUnitCentimeters,
      &sdxRichEditCaptionUnitMillimeters,
      &sdxRichEditCaptionUnitPoints,
      &sdxRichEditUnitsInches,
      &sdxRichEditUnitsCentimeters,
      &sdxRichEditUnitsMillimeters,
      &sdxRichEditUnitsPoints,
      &sdxRichEditUnitsPicas,
      &sdxRichEditUnitsPercent,
  };
  return table;
}

// The counterpart for the texts whose names contain Exception, which include search results and
// questions as well as errors. The two lists share no entry, so running both callbacks on one
// vector adds each text once.
const std::vector<const ResourceString*>& RichEditExceptionMessages() {
  static const std::vector<const ResourceString*> table = {
      &sdxRichEditExceptionThrowInternalException,
      &sdxRichEditExceptionIsNotValid,
      &sdxRichEditExceptionUseDeletedStyleError,
      &sdxRichEditExceptionUseDeletedParagraphError,
      &sdxRichEditExceptionUseDeletedPictureError,
      &sdxRichEditExceptionUseDeletedFieldError,
      &sdxRichEditExceptionUseDeletedSectionError,
      &sdxRichEditExceptionUseDeletedBookmarkError,
      &sdxRichEditExceptionUseDeletedHyperlinkError,
      &sdxRichEditExceptionUseDeletedTableError,
      &sdxRichEditExceptionUseDeletedTableRowError,
      &sdxRichEditExceptionUseDeletedTableCellError,
      &sdxRichEditExceptionDocumentPositionDoesntMatchDocument,
      &sdxRichEditExceptionDocumentVariableMissing,
      &sdxRichEditExceptionUseInvalidDocument,
      &sdxRichEditExceptionUnsupportedDocVersion,
      &sdxRichEditExceptionEncryptedFile,
      &sdxRichEditExceptionUnsupportedFormatException,
      &sdxRichEditExceptionInvalidImageFile,
      &sdxRichEditExceptionInvalidParentStyle,
      &sdxRichEditExceptionInvalidValueRange,
      &sdxRichEditExceptionInvalidDivisor,
      &sdxRichEditExceptionInvalidTabStop,
      &sdxRichEditExceptionVariableDeletedOrMissed,
      &sdxRichEditExceptionTopBottomSectionMarginsTooLarge,
      &sdxRichEditExceptionLeftRightSectionMarginsTooLarge,
      &sdxRichEditExceptionInvalidNumberingListIndex,
      &sdxRichEditExceptionErrorLinkDeletedStyle,
      &sdxRichEditExceptionCantResetDefaultProperties,
      &sdxRichEditExceptionNumberingListNotInListCollection,
      &sdxRichEditExceptionParagraphStyleNameAlreadyExists,
      &sdxRichEditExceptionSearchComplete,
      &sdxRichEditExceptionSearchInForwardDirectionComplete,
      &sdxRichEditExceptionSearchInBackwardDirectionComplete,
      &sdxRichEditExceptionSearchInSelectionComplete,
      &sdxRichEditExceptionContinueSearchFromBeginningQuestion,
      &sdxRichEditExceptionContinueSearchFromEndQuestion,
      &sdxRichEditExceptionContinueSearchInRemainderQuestion,
      &sdxRichEditExceptionSearchItemNotFound,
      &sdxRichEditExceptionReplacementsCount,
      &sdxRichEditExceptionIncorrectPattern,
      &sdxRichEditExceptionIncorrectNumericFieldFormat,
      &sdxRichEditExceptionSyntaxErrorInFieldPattern,
      &sdxRichEditExceptionUnmatchedQuotesInFieldPattern,
      &sdxRichEditExceptionUnknownSwitchArgument,
      &sdxRichEditExceptionUnexpectedEndOfFormula,
      &sdxRichEditExceptionMissingOperator,
      &sdxRichEditExceptionZeroDivide,
      &sdxRichEditExceptionNoTocEntriesFound,
      &sdxRichEditExceptionBookmarkCreationFailing,
      &sdxRichEditExceptionDuplicateBookmark,
      &sdxRichEditExceptionDocumentProtectionInvalidPassword,
      &sdxRichEditExceptionDocumentTooLarge,
      &sdxRichEditExceptionFileTooLarge,
      &sdxRichEditExceptionSelectBookmarkError,
      &sdxRichEditExceptionCannotInsertShapeIntoTextBox,
      &sdxRichEditExceptionSelectionShouldContainAtLeastOneCharacter,
      &sdxRichEditExceptionCurrentSelectionAndSpecifiedSelectionIntersect,
      &sdxRichEditExceptionSelectionShouldIncludeNotMoreThanOneRow,
      &sdxRichEditExceptionFirstCellContinuesVerticalMerge,
      &sdxRichEditExceptionPartiallySelectedCells,
      &sdxRichEditExceptionLastCellContinuesVerticalMerge,
      &sdxRichEditExceptionSelectionExtendsOutsideTable,
      &sdxRichEditExceptionEmptyCollection,
      &sdxRichEditExceptionSpecifiedSelectionsIntersect,
      &sdxRichEditExceptionRangeCannotBeEmpty,
      &sdxRichEditExceptionOutOfRange,
      &sdxRichEditExceptionCannotRemoveCaret,
  };
  return table;
}

namespace {

// Callback handed to RegisterMessageTable. It adds to the end of the vector and keeps what is
// already there, so several tables can be gathered into one vector. Calling it twice on the same
// vector would list the texts twice.
void AddGeneralMessages(std::vector<const ResourceString*>& AEntries) {
  const auto& t = RichEditGeneralMessages();
  AEntries.insert(AEntries.end(), t.begin(), t.end());
}

// Kept as a function separate from AddGeneralMessages because its address is also what
// FinalizeRichEditMessages passes to name the table it removes.
void AddExceptionMessages(std::vector<const ResourceString*>& AEntries) {
  const auto& t = RichEditExceptionMessages();
  AEntries.insert(AEntries.end(), t.begin(), t.end());
}

// Guards the counter together with the register and unregister calls it decides on. A second
// thread that initialises at the same moment therefore waits until both tables are registered
// before it returns. The mutex is not recursive, so nothing run under it may call
// InitializeRichEditMessages or FinalizeRichEditMessages.
std::mutex GRegistrationLock;
// Number of initialise calls not yet matched by a finalise call. It does not fall below zero, and
// the tables are meant to be registered exactly while it is above zero.
int GRegistrationCount = 0;

} // namespace

// May be called by several independent users, each of which owes one call to
// FinalizeRichEditMessages. With two users the counter goes 0, 1, 2 and only the first call
// registers; the finalise calls take it to 1 and then 0, and only the last one unregisters.
void InitializeRichEditMessages() {
  std::lock_guard lock(GRegistrationLock);
  // The comparison sees the value from before the increment, so it holds for the first user and
  // again for the first one after a complete shutdown.
  if (GRegistrationCount++ == 0) {
    RegisterMessageTable(dxRichEditProductKey, AddGeneralMessages);
    RegisterMessageTable(dxRichEditProductKey, AddExceptionMessages);
  }
}

// Gives back one earlier initialise call. The tables stay registered while another user still
// counts on them.
void FinalizeRichEditMessages() {
  std::lock_guard lock(GRegistrationLock);
  // A call without a matching initialise is ignored. Without this check the counter would drop to
  // -1, the next initialise would find -1 instead of 0 and skip the registration, and the texts
  // would stay unregistered for that user.
  if (GRegistrationCount == 0)
    return;
  // Here the decrement comes first, so the comparison sees the new value: going from 2 to 1 leaves
  // the tables alone, going from 1 to 0 removes them.
  if (--GRegistrationCount == 0) {
    // Removes the tables in the reverse order of their registration, each with the same key and
    // callback it was registered with.
    UnregisterMessageTable(dxRichEditProductKey, AddExceptionMessages);
    UnregisterMessageTable(dxRichEditProductKey, AddGeneralMessages);
  }
}

} // namespace zendrel
