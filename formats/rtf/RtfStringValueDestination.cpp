/*
 * Turns the text of small RTF groups into bookmarks, range permissions, user names, document
 * variables and mail-merge settings. Bookmark and permission groups store their result in
 * AfterPopRtfState, while for user names and variables the outer destination reads its nested ones
 * in NestedGroupFinished. The start and end of a bookmark or permission come in separate groups
 * and meet in one entry of the piece table info, found by name or identifier. The mail-merge
 * destinations work through keyword tables: a keyword either writes a value at once or makes a
 * TdxStringPropertyBaseDestination current, whose modifier stores the text later.
 */
#include "formats/rtf/RtfStringValueDestination.h"

#include <algorithm>
#include <utility>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "formats/ImportInfos.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParserState.h"
#include "platform/core/Digits.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// A hexadecimal byte with blanks allowed around it; -1 when it is none.
int32_t ParseHexByte(const String& AText) {
  const String digits = Trim(AText);
  // One digit is enough and three are too many: "7" gives 7 and "41" gives 4 * 16 + 1 = 65, while
  // an empty text and "123" give -1.
  if (digits.empty() || digits.size() > 2)
    return -1;
  int32_t result = 0;
  for (Char c : digits) {
    const int32_t digit = HexDigitValue(c);
    if (digit < 0)
      return -1;
    result = result * 16 + digit;
  }
  return result;
}

// The permission number of an identifier: its first two characters the low
// byte, the next two the high one; MinInt when either is no number.
int32_t GetPermissionId(const String& AId) {
  // The low byte stands first, so "FAFF" reads as 250 and 255 and gives 255 * 256 + 250 = 65530,
  // which is 0xFFFA. The text needs at least two characters, because substr throws when it starts
  // past the end; AfterPopRtfState passes exactly 16.
  const int32_t low = ParseHexByte(AId.substr(0, 2));
  const int32_t high = ParseHexByte(AId.substr(2, 2));
  // Two valid bytes give 0 to 65535, so MinInt cannot be mistaken for a number and ends in the
  // default branch of GetGroupName.
  return low < 0 || high < 0 ? MinInt : high * 256 + low;
}

// Quotes and spaces around a stored setting are not part of it.
String TrimQuotesAndSpaces(const String& AText) {
  // A text of nothing but quotes and spaces has no character to keep and becomes empty.
  const size_t first = AText.find_first_not_of(u"\" ");
  if (first == String::npos)
    return {};
  // Just the two ends are cut, so "a "b" c" in quotes keeps the quotes around b. The search from
  // the back cannot fail, since a character to keep was already found.
  return AText.substr(first, AText.find_last_not_of(u"\" ") - first + 1);
}

// The pointer is dereferenced unchecked, so the importer must have piece table info when a
// bookmark or permission group ends.
TdxRichEditRtfPieceTableInfo& StringValueInfo(TdxRtfImporter& AImporter) {
  return *AImporter.PieceTableInfo();
}

// Makes a text destination current in the group the keyword stands in. The modifier runs when that
// text is complete, not here, and is handed the importer then, so it need not capture one.
void OpenStringProperty(TdxRtfImporter& AImporter,
                        TdxStringPropertyBaseDestination::TModifier AModifier) {
  AImporter.SetDestination(
      std::make_unique<TdxStringPropertyBaseDestination>(AImporter, std::move(AModifier)));
}

} // namespace

// ---- Bookmarks ------------------------------------------------------------------------

void TdxBookmarkDestinationBase::AfterPopRtfState() {
  // Trimmed from a view: a document may hold a bookmark in every paragraph.
  String name = Trim(ValueBeforeSeparator());
  // Start and end names pass through the same mapping, which keeps them equal as lookup keys. It
  // replaces characters in place and so never changes the length.
  std::transform(name.begin(), name.end(), name.begin(), RtfNameCharacter);
  if (name.empty())
    return;
  // Whichever of the two groups comes first adds the entry and names it; the other finds it and
  // fills in its own position. The name is moved from only after the lookup has used it.
  bool added = false;
  TdxImportBookmarkInfo& bookmark = StringValueInfo(Importer()).Bookmark(name, added);
  if (added)
    bookmark.SetName(std::move(name));
  AssignBookmarkPosition(bookmark);
}

std::unique_ptr<TdxStringValueDestination> TdxBookmarkStartDestination::CreateEmptyClone() {
  return std::make_unique<TdxBookmarkStartDestination>(Importer());
}

void TdxBookmarkStartDestination::AssignBookmarkPosition(TdxImportBookmarkInfoCore& ABookmark) {
  // The position is read when the bookmark group has ended, so the bookmark starts at the text
  // that follows the group.
  ABookmark.SetStart(Importer().Position().LogPosition());
}

std::unique_ptr<TdxStringValueDestination> TdxBookmarkEndDestination::CreateEmptyClone() {
  return std::make_unique<TdxBookmarkEndDestination>(Importer());
}

void TdxBookmarkEndDestination::AssignBookmarkPosition(TdxImportBookmarkInfoCore& ABookmark) {
  ABookmark.SetEnd(Importer().Position().LogPosition());
}

// ---- Range permissions ------------------------------------------------------------------

void TdxRangePermissionDestinationBase::AfterPopRtfState() {
  const String id = Trim(ValueBeforeSeparator());
  if (id.size() != 16)
    return;
  // Held by reference because a new identifier gets an empty slot here, and the object made below
  // has to land in that slot. The second group of the pair finds it filled and adds just its
  // position.
  std::unique_ptr<TdxImportRangePermissionInfo>& permission =
      StringValueInfo(Importer()).RangePermissions()[id];
  if (!permission) {
    permission = std::make_unique<TdxImportRangePermissionInfo>();
    // Both names are derived from the same number. An identifier outside the fixed group numbers
    // gets an empty group name.
    permission->PermissionInfo()->SetUserName(GetUserName(id));
    permission->PermissionInfo()->SetGroup(GetGroupName(id));
  }
  AssignRangePermissionPosition(*permission);
}

String TdxRangePermissionDestinationBase::GetUserName(const String& AId) const {
  return Importer().GetUserNameById(GetPermissionId(AId));
}

String TdxRangePermissionDestinationBase::GetGroupName(const String& AId) {
  // The cases are compared after the bytes were swapped: an identifier beginning "FFFF" is
  // Everyone, one beginning "FBFF" is Editors, and "0100" gives 1, which names no group.
  switch (GetPermissionId(AId)) {
  case 0xFFFA:
    return u"Current User";
  case 0xFFFB:
    return u"Editors";
  case 0xFFFC:
    return u"Owners";
  case 0xFFFD:
    return u"Contributors";
  case 0xFFFE:
    return u"Administrators";
  case 0xFFFF:
    return u"Everyone";
  default:
    return {};
  }
}

std::unique_ptr<TdxStringValueDestination> TdxRangePermissionStartDestination::CreateEmptyClone() {
  return std::make_unique<TdxRangePermissionStartDestination>(Importer());
}

void TdxRangePermissionStartDestination::AssignRangePermissionPosition(
    TdxImportBookmarkInfoCore& APermission) {
  APermission.SetStart(Importer().Position().LogPosition());
}

std::unique_ptr<TdxStringValueDestination> TdxRangePermissionEndDestination::CreateEmptyClone() {
  return std::make_unique<TdxRangePermissionEndDestination>(Importer());
}

void TdxRangePermissionEndDestination::AssignRangePermissionPosition(
    TdxImportBookmarkInfoCore& APermission) {
  APermission.SetEnd(Importer().Position().LogPosition());
}

// ---- User table -----------------------------------------------------------------------

void TdxUserTableDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  TdxStringValueDestination::NestedGroupFinished(ANestedDestination);
  // Groups read by another kind of destination fail the cast and add no name, so they do not shift
  // the numbering.
  if (auto nested = dynamic_cast<TdxUserTableDestination*>(&ANestedDestination))
    Importer().DocumentProperties().UserNames().push_back(Trim(nested->GetValue()));
}

std::unique_ptr<TdxStringValueDestination> TdxUserTableDestination::CreateEmptyClone() {
  return std::make_unique<TdxUserTableDestination>(Importer());
}

// ---- Document variables -----------------------------------------------------------------

void TdxDocumentVariableDestination::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  TdxStringValueDestination::NestedGroupFinished(ANestedDestination);
  auto nested = dynamic_cast<TdxDocumentVariableDestination*>(&ANestedDestination);
  if (!nested)
    return;
  // The whole text: a value may hold semicolons.
  const String text = Trim(nested->Text());
  // The flag is true while the name is still awaited. The first nested group clears it even when
  // its text is empty; later groups go to the value, the last one replacing those before it.
  if (FIsNameRead) {
    FName = text;
    FIsNameRead = false;
  } else {
    FVariableValue = text;
  }
}

void TdxDocumentVariableDestination::AfterPopRtfState() {
  TdxStringValueDestination::AfterPopRtfState();
  // A variable lacking a name or a value is dropped. This also stops a nested clone, which holds
  // plain text and has neither field set, from storing anything.
  if (FName.empty() || FVariableValue.empty())
    return;
  TdxDocumentModel* model = Importer().DocumentModel();
  // One reserved name is a document setting carried as a variable; it goes to the settings and is
  // not added to the variables.
  if (FName == TdxDocumentSettings::UpdateFieldsBeforePrintDocVarName)
    model->DocumentSettings()->SetUpdateFieldsBeforePrintFromDocVar(FVariableValue);
  else
    model->Variables()->Add(FName, TValue(FVariableValue));
}

std::unique_ptr<TdxStringValueDestination> TdxDocumentVariableDestination::CreateEmptyClone() {
  return std::make_unique<TdxDocumentVariableDestination>(Importer());
}

// ---- Mail merge -----------------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxRtfMailMergeDestination::CreateClone() {
  return std::make_unique<TdxRtfMailMergeDestination>(Importer());
}

const TdxKeywordTranslatorTable* TdxRtfMailMergeDestination::GetKeywordHT() const {
  return &MailMergeKeywordHT();
}

const TdxKeywordTranslatorTable& TdxRtfMailMergeDestination::MailMergeKeywordHT() {
  // Built once, on first use, and shared by all importers. The handlers therefore capture nothing
  // and reach the document through the importer they are given.
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    result.Add("mmconnectstr", [](TdxRtfImporter& AImporter, int32_t, bool) {
      OpenStringProperty(AImporter, [](TdxRtfImporter& AOwner, const String& AValue) {
        AOwner.DocumentModel()->MailMergeProperties()->SetConnectionString(AValue);
      });
    });
    result.Add("mmquery", [](TdxRtfImporter& AImporter, int32_t, bool) {
      OpenStringProperty(AImporter, [](TdxRtfImporter& AOwner, const String& AValue) {
        AOwner.DocumentModel()->MailMergeProperties()->SetQuery(AValue);
      });
    });
    result.Add("mmdatasource", [](TdxRtfImporter& AImporter, int32_t, bool) {
      OpenStringProperty(AImporter, [](TdxRtfImporter& AOwner, const String& AValue) {
        AOwner.DocumentModel()->MailMergeProperties()->SetDataSource(AValue);
      });
    });
    result.Add("mmodsofldmpdata", [](TdxRtfImporter& AImporter, int32_t, bool) {
      AImporter.SetDestination(std::make_unique<TdxFieldMapDataDestination>(AImporter));
    });
    return result;
  }();
  return table;
}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxFieldMapDataDestination::CreateClone() {
  return std::make_unique<TdxFieldMapDataDestination>(Importer());
}

const TdxKeywordTranslatorTable* TdxFieldMapDataDestination::GetKeywordHT() const {
  return &FieldMapKeywordHT();
}

TdxFieldMapData& TdxFieldMapDataDestination::CurrentFieldMapData(TdxRtfImporter& AImporter) {
  ObjectList<TdxFieldMapData>& map = AImporter.DocumentModel()
                                         ->MailMergeProperties()
                                         ->DataSourceObjectProperties()
                                         ->FieldsMapData();
  // The map owns the entry. Callers fetch it anew for each write, including the modifiers that run
  // after their group's text is complete.
  if (map.Count() == 0)
    map.Add(std::make_unique<TdxFieldMapData>());
  return *map[map.Count() - 1];
}

const TdxKeywordTranslatorTable& TdxFieldMapDataDestination::FieldMapKeywordHT() {
  static const TdxKeywordTranslatorTable table = [] {
    using TMergeFieldType = TdxMailMergeFieldType;
    TdxKeywordTranslatorTable result;
    result.Add("mmfttypenull", [](TdxRtfImporter& AImporter, int32_t, bool) {
      CurrentFieldMapData(AImporter).SetFieldType(TMergeFieldType::Null);
    });
    result.Add("mmfttypedbcolumn", [](TdxRtfImporter& AImporter, int32_t, bool) {
      CurrentFieldMapData(AImporter).SetFieldType(TMergeFieldType::DbColumn);
    });
    // These field types are accepted but leave the entry's field type as it was.
    for (const char* ignored :
         {"mmfttypeaddress", "mmfttypesalutation", "mmfttypemapped", "mmfttypebarcode"})
      result.Add(ignored, [](TdxRtfImporter&, int32_t, bool) {});
    result.Add("mmodsoname", [](TdxRtfImporter& AImporter, int32_t, bool) {
      OpenStringProperty(AImporter, [](TdxRtfImporter& AOwner, const String& AValue) {
        CurrentFieldMapData(AOwner).SetColumnName(AValue);
      });
    });
    result.Add("mmodsomappedname", [](TdxRtfImporter& AImporter, int32_t, bool) {
      OpenStringProperty(AImporter, [](TdxRtfImporter& AOwner, const String& AValue) {
        CurrentFieldMapData(AOwner).SetMappedName(AValue);
      });
    });
    // Without a number the column becomes -1: "mmodsofmcolumn3" stores 3, the bare keyword -1.
    result.Add("mmodsofmcolumn", [](TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter) {
      CurrentFieldMapData(AImporter).SetColumnIndex(AHasParameter ? AValue : -1);
    });
    // An on/off keyword: bare or with 1 it switches on, and just an explicit 0 switches off.
    result.Add("mmodsodynaddr", [](TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter) {
      CurrentFieldMapData(AImporter).SetDynamicAddress(!(AHasParameter && AValue == 0));
    });
    // A missing or negative language number is stored as 0.
    result.Add("mmodsolid", [](TdxRtfImporter& AImporter, int32_t AValue, bool AHasParameter) {
      CurrentFieldMapData(AImporter).SetMergeFieldNameLanguageId(
          AHasParameter && AValue >= 0 ? AValue : 0);
    });
    return result;
  }();
  return table;
}

TdxStringPropertyBaseDestination::TdxStringPropertyBaseDestination(TdxRtfImporter& AImporter,
                                                                   TModifier AModifier)
    : TdxRichEditRtfDestinationBase(AImporter), FModifier(std::move(AModifier)) {}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxStringPropertyBaseDestination::CreateClone() {
  // The modifier is copied, not moved, because this object still needs it when its own text is
  // complete. The text collected so far is not passed on.
  return std::make_unique<TdxStringPropertyBaseDestination>(Importer(), FModifier);
}

// The class does not derive from TdxStringValueDestination, so it borrows that class's table to
// treat control characters alike.
const TdxControlCharTranslatorTable* TdxStringPropertyBaseDestination::GetControlCharHT() const {
  return &TdxStringValueDestination::StringValueControlCharHT();
}

void TdxStringPropertyBaseDestination::AfterPopRtfState() {
  // Called for an empty text too, so an empty group sets the property to an empty string.
  FModifier(Importer(), TrimQuotesAndSpaces(FValue));
}

} // namespace zendrel
