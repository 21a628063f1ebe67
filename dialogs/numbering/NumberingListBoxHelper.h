// One gallery of the Bullets and Numbering dialog: a list of small preview
// controls, "None" first, then every list of the gallery's kind from the
// document and from the template's default lists, each shown once. An item
// remembers the list it shows, which stays in its own model (the document's
// or the template's); the preview's document holds only a copy.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

class QListWidget;

namespace zendrel {

class IdxRichEditControl;
class TdxAbstractNumberingList;
class TdxDocumentModel;
class TdxNumberingListFormController;
class TdxSimpleRichEditControl;
enum class TdxRichEditNumberingType : uint8_t;

class TdxNumberingListBoxHelper {
public:
  static constexpr int32_t ColumnCount = 4;

  TdxNumberingListBoxHelper(IdxRichEditControl* AControl,
                            TdxNumberingListFormController* AController);

  // Fills the list box: two rows of ColumnCount items. ALevelIndex -1 shows
  // level 0 of simple and bulleted lists.
  void InitializeControl(QListWidget* AListBox, TdxRichEditNumberingType AListType,
                         int32_t ALevelIndex);

  QListWidget* ListBox() const { return FListBox; }
  int32_t Count() const;
  TdxSimpleRichEditControl* Preview(int32_t AIndex) const;
  // Nil when nothing is selected.
  TdxAbstractNumberingList* SelectedAbstractList() const;
  // The first item whose list equals AValue; no selection for nil or none.
  void SetSelectedAbstractList(TdxAbstractNumberingList* AValue);

  static String CaptionNone();
  int32_t ItemHeight() const { return FItemHeight; }
  int32_t ColumnWidth() const { return FColumnWidth; }

private:
  TdxSimpleRichEditControl* AddPreview(TdxAbstractNumberingList* AList);
  void AddLists(TdxDocumentModel* AModel, TdxRichEditNumberingType AListType);
  bool Contains(TdxAbstractNumberingList* AList) const;
  void BuildPreviewDocument(TdxSimpleRichEditControl* APreview, TdxAbstractNumberingList* AList,
                            TdxRichEditNumberingType AListType);
  void BuildNonePreview(TdxSimpleRichEditControl* APreview);

  IdxRichEditControl* FControl;
  TdxNumberingListFormController* FController;
  QListWidget* FListBox = nullptr;
  int32_t FLevelIndex = 0;
  int32_t FItemHeight = 0;
  int32_t FColumnWidth = 0;
};

} // namespace zendrel
