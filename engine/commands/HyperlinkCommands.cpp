/*
 * Runs the hyperlink commands, from the dialog that makes or edits a link to opening, following
 * and removing one. The commands work on the active piece table and find their link through the
 * selection, so what one step leaves selected decides what the next one sees. The dialog first
 * widens the caret to a word, then shows a form whose callback applies the accepted values; the
 * caret is moved last. Inserting new text types it and then links the typed range. Following a
 * link sends web and mail addresses out, resolves other addresses to a file path, or selects a
 * bookmark.
 */
#include "engine/commands/HyperlinkCommands.h"

#include <regex>
#include <vector>

#include "engine/commands/ActivePieceTableCommands.h"
#include "engine/commands/BookmarkCommands.h"
#include "engine/commands/HeaderFooterNavigationCommands.h"
#include "engine/commands/NavigationCommands.h"

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/fields/HyperlinkUri.h"
#include "engine/layout/Box.h"
#include "engine/model/Bookmark.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/io/UrlOpener.h"

namespace zendrel {

namespace {

// The hyperlink fields whose runs overlap the selection (its end stepped
// back by one character when it is not empty).
std::vector<TdxField*> SelectedHyperlinkFields(TdxPieceTable* APieceTable,
                                               TdxSelection* ASelection) {
  // Both ends are held to the document's end, so that each one can be turned into a run index.
  const int32_t limit = APieceTable->DocumentEndLogPosition();
  const int32_t start = std::min(ASelection->NormalizedStart(), limit);
  int32_t end = std::min(ASelection->NormalizedEnd(), limit);
  // The end is exclusive: a selection from 5 to 9 covers characters 5 to 8, so 8 is looked up.
  // Without the step a link that only begins at 9 would count as selected.
  if (end > start)
    --end;
  using TPosition = TdxDocumentModelPosition;
  return APieceTable->GetHyperlinkFields(
      TPosition::DocumentModelPositionFromLogPosition(APieceTable, start).RunIndex(),
      TPosition::DocumentModelPositionFromLogPosition(APieceTable, end).RunIndex());
}

} // namespace

TdxHyperlinkFieldCommandBase::TdxHyperlinkFieldCommandBase(IdxRichEditControl* AControl,
                                                           TdxField* AField)
    : TdxFieldBasedRichEditMenuItemSimpleCommand(AControl, AField) {
  // No field is accepted here, as FindField looks for one later. A field that is given must be a
  // hyperlink of its own piece table, or the constructor raises.
  if (AField) {
    auto* pieceTable = dynamic_cast<TdxSimplePieceTable*>(AField->PieceTable());
    if (!pieceTable || !pieceTable->IsHyperlinkField(AField))
      RaiseInvalidArgument(u"field", u"field");
  }
}

bool TdxHyperlinkFieldCommandBase::FindField() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (!pieceTable)
    return false;
  // The base search may settle on a field of another kind, so its result counts only when it is a
  // hyperlink.
  if (TdxFieldBasedRichEditMenuItemSimpleCommand::FindField() &&
      pieceTable->IsHyperlinkField(FField))
    return true;
  const std::vector<TdxField*> fields =
      SelectedHyperlinkFields(pieceTable, DocumentModel()->Selection());
  // This overwrites whatever the base search left in FField. With no link or with several the
  // field becomes null, since there would be no single one to act on.
  FField = fields.size() == 1 ? fields.front() : nullptr;
  return FField != nullptr;
}

bool TdxHyperlinkFieldCommandBase::HasSingleHyperlink() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->IsMultiSelection())
    return false;
  const std::vector<TdxField*> fields = SelectedHyperlinkFields(ActivePieceTable(), selection);
  // A link that is hidden by its parent field does not count, as the user cannot see it to act on
  // it. The table cell rule is the same one the dialog uses.
  return fields.size() == 1 && !(fields.front()->HideByParent() && fields.front()->Parent()) &&
         HyperlinkSelectionCellsAllowed(ActivePieceTable(), selection);
}

void TdxHyperlinkFieldCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // Following a link reads the document only: a read-only one allows it.
  ApplyCommandsRestriction(AState, Options()->DocumentCapabilities()->Hyperlinks());
  // The link test may only take the enabled state away. Running it on a disabled state could
  // switch on a command that the options forbid.
  if (AState->Enabled())
    AState->SetEnabled(HasSingleHyperlink());
}

void TdxOpenHyperlinkCommand::ExecuteCore() {
  if (IdxInnerControl* inner = InnerControl())
    inner->OnHyperlinkClick(FField, false);
}

// ---- Following a link ----------------------------------------------------------

namespace {

bool StartsWithNoCase(const String& AText, StringView APrefix) {
  // The length is compared first, so an address shorter than the prefix is simply no match.
  return AText.size() >= APrefix.size() &&
         LowerCase(StringView(AText).substr(0, APrefix.size())) == LowerCase(APrefix);
}

// The parts between runs of backslashes and slashes.
std::vector<String> PathParts(const String& APath) {
  std::vector<String> parts;
  String part;
  for (Char c : APath) {
    if (c == u'\\' || c == u'/') {
      // Empty parts are dropped, so repeated separators and one at either end make no difference:
      // "a//b\c/" gives a, b and c.
      if (!part.empty())
        parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part has no separator after it and is added here.
  if (!part.empty())
    parts.push_back(part);
  return parts;
}

// "." steps dropped; ".." removes itself and the part before it, never the
// root's.
void AddPathParts(std::vector<String>& AParts, size_t AKept, const String& APath) {
  for (const String& part : PathParts(APath)) {
    if (part == u".")
      continue;
    if (part == u"..") {
      // With AKept at 0 a ".." on an empty list is ignored, so "/../x" comes out as "/x" and
      // cannot climb above the root.
      if (AParts.size() > AKept)
        AParts.pop_back();
      continue;
    }
    AParts.push_back(part);
  }
}

// The root a path starts from: "/", a share's two backslashes or a drive "C:".
String PathRoot(const String& APath) {
  // The double separator must be tested before the single one below, or a share would be taken for
  // a path from "/".
  if (StartsWithNoCase(APath, u"\\\\") || StartsWithNoCase(APath, u"//"))
    return u"\\\\";
  // Setting bit 0x20 turns an ASCII capital into its small letter, so one range test covers both
  // cases. The drive letter itself keeps its case in the result.
  if (APath.size() >= 2 && APath[1] == u':' &&
      ((APath[0] | 0x20) >= u'a' && (APath[0] | 0x20) <= u'z'))
    return APath.substr(0, 2) + u"\\";
  if (!APath.empty() && (APath[0] == u'/' || APath[0] == u'\\'))
    return u"/";
  return String();
}

String JoinPath(const String& ARoot, const std::vector<String>& AParts) {
  // The root decides the separator: backslashes after a drive or share, slashes after "/" or no
  // root. Mixed separators in the input thus come out uniform.
  const Char separator = ARoot == u"/" || ARoot.empty() ? u'/' : u'\\';
  String result = ARoot;
  for (size_t i = 0; i < AParts.size(); ++i) {
    // A root brings its own separator, so none goes before the first part: "C:\" with a and b
    // gives "C:\a\b".
    if (i > 0)
      result += separator;
    result += AParts[i];
  }
  return result;
}

} // namespace

String ResolveHyperlinkFilePath(const String& AAddress, const String& ADocumentFileName) {
  String address = AAddress;
  if (StartsWithNoCase(address, u"file:")) {
    address = address.substr(5);
    // "file:///C:/x" and "file:///x" name the path after the slashes.
    size_t slashes = 0;
    while (slashes < address.size() && address[slashes] == u'/')
      ++slashes;
    const String rest = address.substr(slashes);
    address = rest.size() >= 2 && rest[1] == u':' ? rest : u"/" + rest;
  }
  const String root = PathRoot(address);
  if (root.empty()) {
    // Accepts leading "./" and "../" steps, then a name that does not begin with a dot or a
    // separator. A colon is refused anywhere, which keeps out addresses with another scheme.
    // "../img/b.png" matches; "ftp:x" and ".hidden" do not. Being static, the pattern is compiled
    // once.
    static const std::wregex relative(LR"(^(?:\.{1,2}[\\/])*[^:\*\?<>\|\.\\/][^:\*\?<>\|]*$)");
    // std::wregex matches wchar_t text, so the characters are copied over one by one.
    const std::wstring wide(address.begin(), address.end());
    if (!std::regex_match(wide, relative) || ADocumentFileName.empty())
      return String();
    // The document's path supplies the root and the starting folders. For "C:\docs\a.docx" and
    // "../img/b.png" the parts are docs and a.docx; the name is removed, ".." removes docs, and
    // the result is "C:\img\b.png".
    const String documentRoot = PathRoot(ADocumentFileName);
    std::vector<String> parts;
    AddPathParts(parts, 0, ADocumentFileName.substr(documentRoot.size()));
    if (!parts.empty())
      parts.pop_back(); // the document's own name
    AddPathParts(parts, 0, address);
    return JoinPath(documentRoot, parts);
  }
  // An address with its own root does not use the document's path at all.
  std::vector<String> parts;
  AddPathParts(parts, 0, address.substr(root.size()));
  return JoinPath(root, parts);
}

bool IsExecutableFileName(const String& APath) {
  static const StringView programs[] = {
      u".exe",     u".com", u".bat",      u".cmd", u".scr", u".pif",  u".msi", u".msp",
      u".cpl",     u".vbs", u".vbe",      u".js",  u".jse", u".wsf",  u".wsh", u".ps1",
      u".hta",     u".lnk", u".reg",      u".jar", u".sh",  u".bash", u".run", u".bin",
      u".desktop", u".app", u".appimage", u".py",  u".pl",  u".rb"};
  // Only the end of the name counts, without regard to case: "setup.EXE" matches, "a.exe.txt" does
  // not.
  const String name = LowerCase(APath);
  for (StringView extension : programs)
    if (name.size() > extension.size() &&
        StringView(name).substr(name.size() - extension.size()) == extension)
      return true;
  return false;
}

void TdxFollowHyperlinkCommand::ExecuteCore() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxHyperlinkInfo* info = nullptr;
  // The link's information is kept under the index of its field, so the field is turned into its
  // index first. A field without information is left alone.
  if (!pieceTable->HyperlinkInfos()->TryGetHyperlinkInfo(pieceTable->Fields()->IndexOf(FField),
                                                         info))
    return;
  // The address wins when a link has both an address and an anchor; the anchor is then not used
  // here.
  if (!info->NavigateUri().empty())
    OpenAddress(*info);
  else if (!info->Anchor().empty())
    GoToBookmark(info->Anchor());
  else
    return;
  // A link with neither address nor anchor has already returned and is not marked as visited.
  info->SetVisited(true);
}

void TdxFollowHyperlinkCommand::OpenAddress(const TdxHyperlinkInfo& AInfo) {
  const String& address = AInfo.NavigateUri();
  // These schemes must be handled before the path is resolved, because the resolver would turn
  // them down for their colon.
  if (StartsWithNoCase(address, u"http://") || StartsWithNoCase(address, u"https://") ||
      StartsWithNoCase(address, u"mailto:")) {
    if (!OpenUrl(AInfo.CreateUrl()))
      ShowUrlOpenerMessage(Format(u"The address \"%s\" could not be opened.", {address}));
    return;
  }
  // From here on the resolved path is used for the checks, the question and the opening, so the
  // user is asked about the same file that is opened.
  const String path = ResolveHyperlinkFilePath(address, DocumentModel()->DocumentFileName());
  if (path.empty()) {
    ShowUrlOpenerMessage(Format(u"The address \"%s\" is not opened: only web and mail "
                                u"addresses and files are.",
                                {address}));
    return;
  }
  // This comes before the question, so the user is not asked about a file that will be refused
  // anyway.
  if (IsExecutableFileName(path)) {
    ShowUrlOpenerMessage(Format(u"The file \"%s\" is not opened: it may be a program.", {path}));
    return;
  }
  if (!ConfirmOpenUrl(Format(u"Open the file \"%s\"?", {path})))
    return;
  // The path is not empty at this point, so its first character can be read. Paths from "/" and
  // paths with a drive or share are turned into URLs by different helpers.
  if (!OpenUrl(path[0] == u'/' ? LocalFileUrl(path) : ConvertPathToFileUrl(path)))
    ShowUrlOpenerMessage(Format(u"The file \"%s\" could not be opened.", {path}));
}

// Names are compared without regard to case, and the first match in the order of the piece tables
// wins. An unknown name takes the caret to the start of the document.
void TdxFollowHyperlinkCommand::GoToBookmark(const String& AName) {
  TdxDocumentModel* model = DocumentModel();
  TdxBookmark* found = nullptr;
  const String wanted = LowerCase(AName);
  for (TdxCustomPieceTable* pieceTable : model->GetPieceTables(false)) {
    for (TdxBookmark* bookmark : static_cast<TdxPieceTable*>(pieceTable)->GetBookmarks(true))
      if (LowerCase(bookmark->Name()) == wanted) {
        found = bookmark;
        break;
      }
    // The break above leaves only the inner loop; this one stops the search through the other
    // piece tables.
    if (found)
      break;
  }
  if (!found) {
    TdxStartOfDocumentCommand(Control()).Execute();
    return;
  }
  TdxPieceTable* target = found->PieceTable();
  // The bookmark may be in a header or footer while the body is active, or the other way round.
  // Its piece table must become active first, because log positions count within one piece table.
  if (ActivePieceTable() != target) {
    if (target->IsMain()) {
      TdxChangeActivePieceTableCommand(Control(), target, nullptr, -1).Execute();
    } else if (target->IsHeader()) {
      TdxMakeNearestHeaderActiveCommand(Control(),
                                        static_cast<TdxSectionHeader*>(target->ContentType()))
          .Execute();
    } else if (target->IsFooter()) {
      TdxMakeNearestFooterActiveCommand(Control(),
                                        static_cast<TdxSectionFooter*>(target->ContentType()))
          .Execute();
    }
  }
  // The switch may not have happened, for example when the target is neither body, header nor
  // footer. Selecting then would apply the bookmark's positions to the wrong text.
  if (ActivePieceTable() == target)
    TdxSelectBookmarkCommand(Control(), found).Execute();
}

// Changing a link needs an editable control and unprotected characters, unlike opening one, which
// the base class allows in a read-only document.
void TdxModifyHyperlinkCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Hyperlinks());
  ApplyDocumentProtectionToSelectedCharacters(AState);
  if (AState->Enabled())
    AState->SetEnabled(HasSingleHyperlink());
}

void TdxRemoveHyperlinkFieldCommand::ExecuteCore() {
  ActivePieceTable()->DeleteHyperlink(FField);
}

// ---- The dialog ------------------------------------------------------------------------------

namespace {

TdxTableCell* HyperlinkCellAt(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  // A selection's end can lie past the last paragraph, so the position is held to the document's
  // end before the lookup.
  const int32_t position = std::min(ALogPosition, APieceTable->DocumentEndLogPosition());
  return APieceTable->TableCellsManager()->GetCellByParagraphIndex(
      APieceTable->FindParagraphIndex(position));
}

} // namespace

bool HyperlinkSelectionCellsAllowed(TdxPieceTable* APieceTable, TdxSelection* ASelection) {
  TdxTableCell* first = HyperlinkCellAt(APieceTable, ASelection->NormalizedStart());
  TdxTableCell* last = HyperlinkCellAt(APieceTable, ASelection->NormalizedVirtualEnd());
  if (!first && !last)
    return true;
  // The selection does not end right after the last cell.
  const bool partial =
      last &&
      ASelection->NormalizedEnd() !=
          APieceTable->Paragraphs()->GetItem(last->EndParagraphIndex())->EndLogPosition() + 1;
  // Either the selection stays within one cell without taking in all of it, or it starts in a cell
  // and ends outside tables.
  if ((partial && first == last) || (first && !last))
    return true;
  // Starting outside a table and ending in a cell is refused.
  if (!first)
    return false;
  // Two different cells pass only when the first is nested one level deeper, for example level 1
  // to level 0. Two cells of one table have equal levels and are refused.
  return first->Table()->NestedLevel() == last->Table()->NestedLevel() + 1 && partial;
}

TdxDocumentLayoutDetailsLevel TdxSelectTextForHyperlinkCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

// The caret stays where it is; the selection is set in ChangeSelection instead.
int32_t TdxSelectTextForHyperlinkCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

void TdxSelectTextForHyperlinkCommand::ChangeSelection(TdxSelection* ASelection) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  if (ASelection->Length() > 0)
    return;
  const TdxDocumentModelPosition caret = PositionAt(ASelection->NormalizedStart());
  // A caret in a link stays as it is, so that the form which follows finds that link and edits it.
  // The caret's run is given as both ends of the range.
  if (!pieceTable->GetHyperlinkFields(caret.RunIndex(), caret.RunIndex()).empty())
    return;
  TdxSpellCheckerWordIterator words(pieceTable);
  const TdxDocumentModelPosition start = words.MoveToWordStart(caret, false);
  const TdxDocumentModelPosition end = words.MoveToWordEnd(caret);
  ASelection->SetStart(start.LogPosition());
  // If the word's end falls before its start, the selection stays empty at the start instead of
  // being reversed.
  ASelection->SetEnd(std::max(start.LogPosition(), end.LogPosition()));
}

TdxDocumentLayoutDetailsLevel TdxShowHyperlinkFormCoreCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxShowHyperlinkFormCoreCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

bool TdxShowHyperlinkFormCoreCommand::IsSelectionInTableCellsAllowed() {
  return HyperlinkSelectionCellsAllowed(ActivePieceTable(), DocumentModel()->Selection());
}

void TdxShowHyperlinkFormCoreCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxRichEditSelectionCommand::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Hyperlinks());
  ApplyDocumentProtectionToSelectedCharacters(AState);
  if (!AState->Enabled())
    return;
  TdxSelection* selection = DocumentModel()->Selection();
  const std::vector<TdxField*> fields = SelectedHyperlinkFields(ActivePieceTable(), selection);
  // Passes with no link, with one that its parent does not hide, or when the first link has no
  // parent. Two separate links in the selection therefore leave the command enabled, and
  // ExecuteCore edits the first.
  const bool fieldsAllowed = fields.empty() ||
                             (fields.size() == 1 && !fields.front()->HideByParent()) ||
                             !fields.front()->Parent();
  AState->SetEnabled(!selection->IsMultiSelection() && IsSelectionInTableCellsAllowed() &&
                     fieldsAllowed);
}

void TdxShowHyperlinkFormCoreCommand::ExecuteCore() {
  // Cleared on each run, since only an accepted form sets it. Otherwise a cancelled form would
  // still move the caret after an earlier success.
  FShouldChangeSelection = false;
  const std::vector<TdxField*> fields =
      SelectedHyperlinkFields(ActivePieceTable(), DocumentModel()->Selection());
  FHyperlinkField = fields.empty() ? nullptr : fields.front();
  if (FHyperlinkField)
    ShowEditHyperlinkForm();
  else
    ShowInsertHyperlinkForm();
  // The base step has to follow the form, because ApplySelectionChange depends on the flag and the
  // field settled above.
  TdxRichEditSelectionCommand::ExecuteCore();
}

void TdxShowHyperlinkFormCoreCommand::ShowInsertHyperlinkForm() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  TdxHyperlinkInfo info;
  TdxRunInfo range(pieceTable);
  range.Start() = PositionAt(selection->NormalizedStart());
  range.End() = PositionAt(selection->NormalizedEnd());
  IdxRichEditControl* control = Control();
  // The information and the range are locals, so the form must be finished with them when this
  // call returns.
  Control()->ShowHyperlinkForm(
      &info, &range, GetResString(sdxRichEditInsertHyperlinkTitle),
      [this, control](TdxHyperlinkInfo* AInfo, TdxTextToDisplaySource ASource, TdxRunInfo* ARunInfo,
                      const String& AText) {
        // Without information or a range nothing is inserted, and the caret stays put.
        if (!AInfo || !ARunInfo)
          return;
        if (ASource == TdxTextToDisplaySource::NewText) {
          TdxInsertHyperlinkCommand insert(control);
          insert.SetText(AText);
          insert.SetHyperlinkInfo(AInfo);
          insert.Execute();
        } else {
          // The existing text is kept and linked. A range from 10 to 15 gives position 10 and
          // length 5.
          const int32_t start = ARunInfo->NormalizedStart().LogPosition();
          TdxCreateHyperlinkCommand(control, AInfo, start,
                                    ARunInfo->NormalizedEnd().LogPosition() - start)
              .Execute();
        }
        FShouldChangeSelection = true;
      });
}

void TdxShowHyperlinkFormCoreCommand::ShowEditHyperlinkForm() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxField* field = FHyperlinkField;
  TdxDocumentModel* model = DocumentModel();
  // A field showing its code is switched to its result first. The update is closed at the end of
  // this block, before the form opens.
  if (field->IsCodeView()) {
    model->BeginUpdate();
    ScopeClose endUpdate([model] { model->EndUpdate(); });
    pieceTable->ToggleFieldCodes(field);
  }
  // The form works on a copy, so cancelling it leaves the field's own information unchanged.
  const TdxHyperlinkInfo* current = pieceTable->GetHyperlinkInfo(field);
  std::unique_ptr<TdxHyperlinkInfo> info =
      current ? current->Clone() : std::make_unique<TdxHyperlinkInfo>();
  TdxRunInfo range(pieceTable);
  range.Start() = TdxDocumentModelPosition::FromRunStart(pieceTable, field->Result().Start());
  // The range stops at the start of the result's end run, so that run is not part of the text
  // offered for editing.
  range.End() = TdxDocumentModelPosition::FromRunStart(pieceTable, field->Result().End());
  Control()->ShowHyperlinkForm(info.get(), &range, GetResString(sdxRichEditEditHyperlinkTitle),
                               [this, pieceTable, field, model](TdxHyperlinkInfo* AInfo,
                                                                TdxTextToDisplaySource ASource,
                                                                TdxRunInfo*, const String& AText) {
                                 if (!AInfo)
                                   return;
                                 // Text and code change within one model update. The field
                                 // receives its own clone and does not share the form's
                                 // information.
                                 model->BeginUpdate();
                                 ScopeClose endUpdate([model] { model->EndUpdate(); });
                                 if (ASource == TdxTextToDisplaySource::NewText)
                                   pieceTable->ModifyHyperlinkResult(field, AText);
                                 pieceTable->ModifyHyperlinkCode(field, AInfo->Clone());
                                 FShouldChangeSelection = true;
                               });
}

bool TdxShowHyperlinkFormCoreCommand::ApplySelectionChange() {
  if (!FShouldChangeSelection)
    return false;
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelection* selection = DocumentModel()->Selection();
  TdxField* field = FHyperlinkField;
  // After an insertion no field is known yet. TdxCreateHyperlinkCommand leaves the caret at the
  // start of the new link, so looking at the selection finds it.
  if (!field) {
    const std::vector<TdxField*> fields = SelectedHyperlinkFields(pieceTable, selection);
    field = fields.empty() ? nullptr : fields.front();
  }
  if (!field)
    return false;
  // The end of the result's end run is the position just after the whole field, so text typed next
  // does not join the link.
  const int32_t end =
      TdxDocumentModelPosition::FromRunEnd(pieceTable, field->Result().End()).LogPosition();
  selection->SetStart(end);
  selection->SetEnd(end);
  selection->ClearMultiSelection(0);
  return true;
}

// The order matters: the form reads the selection that the first command may have widened to a
// word.
void TdxShowHyperlinkFormCommand::CreateCommands() {
  Commands().Add(std::make_unique<TdxSelectTextForHyperlinkCommand>(Control()));
  Commands().Add(std::make_unique<TdxShowHyperlinkFormCoreCommand>(Control()));
}

// ---- Making a link ---------------------------------------------------------------------------

bool TdxCreateHyperlinkCommand::SplitTable() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxTableCell* first = HyperlinkCellAt(pieceTable, FLogPosition);
  // Nothing is split when the range starts outside a table or when both ends lie in the same cell.
  if (!first || HyperlinkCellAt(pieceTable, FLogPosition + FLength) == first)
    return false;
  pieceTable->SplitTable(first->Table()->Index(), first->RowIndex(), GetForceVisible());
  return true;
}

void TdxCreateHyperlinkCommand::ExecuteCore() {
  // An insert command creates this one with null information, so running it before
  // SetHyperlinkInfo does nothing.
  if (!FHyperlinkInfo)
    return;
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  int32_t length = FLength;
  // The split adds one position inside the range, so a length of 20 becomes 21 to reach the same
  // end.
  if (SplitTable())
    ++length;
  ActivePieceTable()->CreateHyperlink(FLogPosition, length, FHyperlinkInfo->Clone(),
                                      GetForceVisible());
  // The dialog relies on this caret position to find the link it has just made.
  model->Selection()->SetStart(FLogPosition);
  model->Selection()->SetEnd(FLogPosition);
}

void TdxCreateHyperlinkCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Hyperlinks());
  ApplyDocumentProtectionToSelectedCharacters(AState);
}

// InsertCommand and LinkCommand fetch these by index and cast without a check, so the order and
// types here must match them. The link's empty values are filled in by SetHyperlinkInfo and
// ForceExecute.
void TdxInsertHyperlinkCommand::CreateCommands() {
  Commands().Add(std::make_unique<TdxInsertTextCommand>(Control()));
  Commands().Add(std::make_unique<TdxCreateHyperlinkCommand>(Control(), nullptr, 0, 0));
}

TdxInsertTextCommand* TdxInsertHyperlinkCommand::InsertCommand() {
  return static_cast<TdxInsertTextCommand*>(Commands()[0]);
}

TdxCreateHyperlinkCommand* TdxInsertHyperlinkCommand::LinkCommand() {
  return static_cast<TdxCreateHyperlinkCommand*>(Commands()[1]);
}

const String& TdxInsertHyperlinkCommand::Text() {
  return InsertCommand()->Text();
}

void TdxInsertHyperlinkCommand::SetText(const String& AValue) {
  InsertCommand()->SetText(AValue);
}

const TdxHyperlinkInfo* TdxInsertHyperlinkCommand::HyperlinkInfo() {
  return LinkCommand()->HyperlinkInfo();
}

// Only the pointer is kept, so the information must stay alive until the command has run.
void TdxInsertHyperlinkCommand::SetHyperlinkInfo(const TdxHyperlinkInfo* AValue) {
  LinkCommand()->SetHyperlinkInfo(AValue);
}

void TdxInsertHyperlinkCommand::ForceExecute(IdxCommandUIState* AState) {
  // Position and length are set before the base runs the commands, since typing the text can move
  // the selection. With the selection starting at 10 and the text "abc", the link covers 10 up to
  // 13.
  LinkCommand()->SetLogPosition(DocumentModel()->Selection()->NormalizedStart());
  LinkCommand()->SetLength(static_cast<int32_t>(Text().size()));
  TdxTransactedMultiCommand::ForceExecute(AState);
}

} // namespace zendrel
