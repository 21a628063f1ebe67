// Fuzz target for the document API: the input becomes calls on a small
// document (raw positions and ranges, inserts, appends, deletes, replaces,
// formatting, searches, fields, bookmarks, hyperlinks, pictures, sections
// and their columns, lists with their templates, own levels and level
// formatting, range permissions and undo, tables, selections, shapes). Each
// call must end normally or with the API's range error (tables, selections
// and shapes also with their documented refusals); nothing may crash, hang
// or leak.
//
// Input: a list of 4-byte calls: byte 0 the call, bytes 1 and 2 two signed
// numbers (start and length, from -8 on), byte 3 the length of a word of
// letters.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/api/CharacterApi.h"
#include "engine/api/ContentApi.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/Positions.h"
#include "engine/api/Shapes.h"
#include "engine/api/StyleApi.h"
#include "engine/api/SubDocument.h"
#include "engine/api/TableApi.h"
#include "engine/api/Tables.h"
#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/numbering/NumberingList.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "fuzz/FuzzDocument.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/Imaging.h"

namespace zendrel::fuzz {
namespace {

bool Register() {
  static const bool registered = [] {
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    RegisterDocumentApi();
    return true;
  }();
  return registered;
}

String Word(uint8_t ALength, uint8_t ASeed) {
  String result;
  for (int32_t i = 0; i < ALength % 6; ++i)
    result += static_cast<char16_t>(u'a' + (ASeed + i) % 26);
  return result;
}

// A field, hyperlink or bookmark that would cut a field is refused by the
// model with its invalid-argument error before anything changes; a broken
// invariant is never such a refusal.
template <class TCreate>
void CreateUnlessItCutsAField(TCreate ACreate) {
  try {
    ACreate();
  } catch (const TdxInternalException&) {
    throw;
  } catch (const EdxRichEditException&) {
  }
}

// Tables, selections and shapes: calls 0xC0 and up.
void CallStructures(IdxRichEditDocument* ADocument, const uint8_t* ACall) {
  const int32_t a = static_cast<int32_t>(ACall[1]) - 8;
  const int32_t b = static_cast<int32_t>(ACall[2]) - 8;
  const int32_t small = ACall[3] % 4;
  IntfPtr<IdxRichEditTableCollection> tables = ADocument->Tables();
  IntfPtr<IdxRichEditTable> table =
      tables->Count() > 0 ? tables->GetItem(std::abs(a) % tables->Count()) : nullptr;
  switch (ACall[0] % 10) {
  case 0:
    tables->Add(ADocument->CreatePosition(a), 1 + small, 1 + ACall[2] % 3,
                TdxRichEditAutoFitBehaviorType::AutoFitToContents, MinInt);
    break;
  case 1:
    if (table)
      table->Rows()->Delete(b);
    break;
  case 2:
    if (table && small == 0)
      table->Cell(0, b)->Split(1 + ACall[3] % 2, 2);
    else if (table)
      table->Rows()->GetItem(0)->Cells()->Delete(b);
    break;
  case 3:
    if (table && small % 2 == 0)
      table->Rows()->InsertAfter(b);
    else if (table)
      table->Rows()->GetItem(b)->Cells()->Append();
    break;
  case 4:
    if (table)
      table->MergeCells(table->Cell(0, 0), table->Cell(std::abs(b) % table->Rows()->Count(), 0));
    break;
  case 5:
    if (table) {
      table->SetTableBackgroundColor(0xFF000000u + static_cast<uint32_t>(ACall[3]));
      table->Borders()->Top()->SetLineThickness(static_cast<float>(small) * 0.75f);
    }
    break;
  case 6:
    ADocument->Selections()->Add(ADocument->CreateRange(a, b));
    break;
  case 7:
    if (small == 0)
      ADocument->Selections()->Unselect(ADocument->CreateRange(a, b));
    else if (small == 1)
      ADocument->Selections()->Delete(b);
    else
      ADocument->Selections()->Clear();
    break;
  case 8: {
    IntfPtr<IdxRichEditShape> shape = ADocument->InsertTextBox(ADocument->CreatePosition(a));
    IntfPtr<IdxRichEditSubDocument> text = shape->TextBox()->Document();
    text->InsertText(text->CreatePosition(0), Word(ACall[3], ACall[1]));
    break;
  }
  default:
    if (IntfPtr<IdxRichEditShape> shape = ADocument->Shapes()->GetItem(std::abs(a) % 4)) {
      shape->SetSize({static_cast<float>(a), static_cast<float>(b)});
      shape->SetTextWrapping(static_cast<TdxRichEditTextWrappingType>(small));
      shape->Line()->SetThickness(static_cast<float>(b));
    }
    break;
  }
}

void Call(IdxRichEditDocument* ADocument, TdxDocumentModel* AModel, const uint8_t* ACall) {
  if (ACall[0] >= 0xC0) {
    try {
      CallStructures(ADocument, ACall);
    } catch (const TdxInternalException&) {
      // A broken invariant is a fault, whatever the call: never a refusal.
      throw;
    } catch (const EInvalidOperation&) {
      // Deleted tables, rows, cells and shapes, and refused selections.
    } catch (const EArgumentOutOfRangeException&) {
    } catch (const EdxRichEditException&) {
      // Invalid arguments and values, refused before anything changes.
    }
    return;
  }
  const int32_t a = static_cast<int32_t>(ACall[1]) - 8;
  const int32_t b = static_cast<int32_t>(ACall[2]) - 8;
  const String text = Word(ACall[3], ACall[1]);
  switch (ACall[0] % 22) {
  case 0:
    ADocument->InsertText(ADocument->CreatePosition(a), text + u"\n");
    break;
  case 1:
    ADocument->InsertSingleLineText(ADocument->CreatePosition(a), text);
    break;
  case 2:
    ADocument->Delete(ADocument->CreateRange(a, b));
    break;
  case 3:
    ADocument->Replace(ADocument->CreateRange(a, b), text);
    break;
  case 4: {
    auto characters = ADocument->BeginUpdateCharacters(ADocument->CreateRange(a, std::max(b, 1)));
    characters->SetFontItalic(true);
    ADocument->EndUpdateCharacters(characters);
    break;
  }
  case 5:
    ADocument->AppendText(text);
    break;
  case 6:
    if (!text.empty())
      ADocument->ReplaceAll(text.substr(0, 1), text, {}, ADocument->CreateRange(a, b));
    break;
  case 7:
    ADocument->InsertParagraph(ADocument->CreatePosition(a),
                               TdxRichEditInsertOptions::KeepSourceFormatting);
    break;
  case 8:
    ADocument->GetText(ADocument->CreateRange(a, b));
    break;
  case 10:
    ADocument->InsertSection(ADocument->CreatePosition(a));
    break;
  case 11: {
    IntfPtr<IdxRichEditNumberingListCollection> lists = ADocument->NumberingLists();
    if (lists->Count() == 0)
      lists->Add(ADocument->AbstractNumberingLists()->Add()->Index());
    ADocument->AddParagraphsToList(ADocument->CreateRange(a, b), lists->GetItem(0),
                                   ACall[3] % ListLevelCount);
    break;
  }
  case 12:
    ADocument->RemoveNumberingFromParagraphs(ADocument->CreateRange(a, b));
    break;
  case 13: {
    auto permissions = ADocument->BeginUpdateRangePermissions();
    auto permission = permissions->CreateRangePermission(ADocument->CreateRange(a, b));
    permission->SetUserName(text);
    permissions->Add(permission.Get());
    ADocument->EndUpdateRangePermissions(permissions);
    break;
  }
  case 14: {
    // A name the document has is removed first: a second one would raise
    // the duplicate-name error by design.
    if (text.empty())
      break;
    IntfPtr<IdxRichEditBookmarkCollection> bookmarks = ADocument->Bookmarks();
    if (IntfPtr<IdxRichEditBookmark> existing = bookmarks->FindByName(text))
      bookmarks->RemoveBookmark(existing);
    else
      CreateUnlessItCutsAField(
          [&] { bookmarks->CreateBookmark(ADocument->CreateRange(a, b), text); });
    break;
  }
  case 15: {
    IntfPtr<IdxRichEditHyperlinkCollection> links = ADocument->Hyperlinks();
    if (links->Count() > 0 && ACall[3] % 2)
      links->RemoveHyperlink(links->GetItem(0));
    else
      CreateUnlessItCutsAField(
          [&] { links->CreateHyperlink(ADocument->CreateRange(a, b))->SetNavigateUri(text); });
    break;
  }
  case 16: {
    IntfPtr<IdxRichEditSectionCollection> sections = ADocument->Sections();
    IntfPtr<IdxRichEditSectionColumns> columns =
        sections->GetItem(ACall[3] % sections->Count())->Columns();
    IntfPtr<IdxRichEditSectionColumnCollection> set =
        columns->CreateUniformColumns(ACall[1] / 16.0f, ACall[2] / 64.0f, ACall[3] % 8);
    if (set->Count() > 1 && ACall[1] % 2)
      set->GetItem(0)->SetWidth(ACall[2] / 32.0f);
    columns->SetColumns(set);
    columns->GetColumns();
    break;
  }
  case 17: {
    IntfPtr<IdxRichEditAbstractNumberingListCollection> definitions =
        ADocument->AbstractNumberingLists();
    IntfPtr<IdxRichEditTemplateAbstractNumberingList> templates[] = {
        definitions->BulletedListTemplate(), definitions->NumberedListTemplate(),
        definitions->MultiLevelListTemplate()};
    ADocument->NumberingLists()->Add(templates[ACall[3] % 3]->CreateNew()->Index());
    break;
  }
  case 18: {
    IntfPtr<IdxRichEditNumberingListCollection> lists = ADocument->NumberingLists();
    if (lists->Count() == 0)
      break;
    IntfPtr<IdxRichEditListLevelCollection<IdxRichEditOverrideListLevel>> levels =
        lists->GetItem(ACall[1] % lists->Count())->OverrideLevels();
    if (ACall[3] % 4 == 0 && levels->Count() < 2 * ListLevelCount) {
      levels->Add()->SetStart(ACall[2]);
      break;
    }
    IntfPtr<IdxRichEditOverrideListLevel> level = levels->GetItem(ACall[3] % levels->Count());
    level->SetOverrideStart(ACall[2] % 2);
    level->SetNewStart(ACall[2]);
    break;
  }
  case 19: {
    IntfPtr<IdxRichEditNumberingListCollection> lists = ADocument->NumberingLists();
    if (lists->Count() == 0)
      break;
    IntfPtr<IdxRichEditListLevel> level =
        lists->GetItem(ACall[1] % lists->Count())->Levels()->GetItem(ACall[3] % ListLevelCount);
    level->CharacterProperties()->SetFontBold(ACall[2] % 2);
    level->ParagraphProperties()->SetPageBreakBefore(ACall[2] % 3 == 0);
    IntfPtr<IdxRichEditParagraphStyleCollection> styles = ADocument->ParagraphStyles();
    level->SetParagraphStyle(styles->GetItem(ACall[2] % styles->Count()));
    break;
  }
  case 20: {
    std::unique_ptr<Bitmap> picture =
        Bitmap::Create(1 + ACall[3] % 8, 1 + ACall[2] % 8, 0xFF00FF00);
    IntfPtr<IdxRichEditDocumentImage> image =
        ADocument->Images()->Insert(ADocument->CreatePosition(a), *picture);
    if (image)
      image->SetScaleX(1 + ACall[3] % 4);
    break;
  }
  case 21:
    CreateUnlessItCutsAField(
        [&] { ADocument->Fields()->CreateField(ADocument->CreatePosition(a), u"PAGE"); });
    break;
  default: // 9
    if (AModel->History()->CanUndo())
      AModel->History()->Undo();
    break;
  }
}

void Run(const uint8_t* AData, size_t ASize) {
  Register();
  // One server for every input, its document replaced for each.
  static IntfPtr<TdxInternalRichEditDocumentServer> container =
      TdxInternalRichEditDocumentServer::Create();
  TdxDocumentModel* model = container->InnerServer()->GetDocumentModel();
  // The small document every input starts on ("one two" with "two" bold,
  // and "three"), on the new document that replaces all the last input
  // made: typed in, in the same update as the new document, rather than
  // read from a file. The reader's load was more than half of the reset,
  // and the reset a quarter of an input; the end of an update reports its
  // changes once for both.
  const auto reset = [model] {
    model->History()->Clear();
    {
      model->BeginUpdate();
      const ScopeClose endUpdate([model] { model->EndUpdate(); });
      model->InternalAPI()->CreateNewDocument();
      TdxPieceTable* main = model->MainPieceTable();
      main->InsertText(0, u"one two", false);
      main->InsertParagraph(7, false);
      main->InsertText(8, u"three", false);
      main->InsertParagraph(13, false);
      main->ApplyCharacterFormatting(4, 3, CreateRunFontBoldModifier(true).get());
    }
    model->History()->Clear();
  };
  const TResetAfterInput resetAfter(reset);
  auto* document = dynamic_cast<IdxRichEditDocument*>(container->InnerServer()->NativeDocument());
  for (size_t i = 0; i + 4 <= ASize && i < 4 * 256; i += 4) {
    try {
      Call(document, model, AData + i);
    } catch (const EdxDocumentRangeException&) {
      // The one error wrong positions and ranges raise.
    }
  }
}

} // namespace
} // namespace zendrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  zendrel::fuzz::Run(AData, ASize);
  return 0;
}
