// What the bullets and numbering dialogs decide between their forms and
// controllers: the scope, list type and continued list that follow from the
// selection and the gallery's check boxes, the start a customize dialog
// begins with, and the six bullet slots of the bulleted customize dialog.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/CommandParameters.h"

namespace zendrel {

class TdxAbstractNumberingList;
class TdxBulletedListFormController;
class TdxListLevelCollection;
class TdxNumberingListFormController;
class TdxParagraph;
class TdxRichEditDialogFormBase;
enum class TdxNumberingListApplyScope : uint8_t;
enum class TdxRichEditNumberingType : uint8_t;

// The gallery form as its helper sees it.
class IdxRichEditNumberingListForm {
public:
  virtual ~IdxRichEditNumberingListForm() = default;
  // The list selected in the active tab's gallery; nil for none.
  virtual TdxAbstractNumberingList* ActiveGallerySelectedList() const = 0;
  virtual TdxNumberingListFormController* Controller() const = 0;
  virtual bool ContinuePreviousList() const = 0;
  virtual bool RestartNumbering() const = 0;
  virtual void SetContinuePreviousList(bool AValue) = 0;
  virtual void SetRestartNumbering(bool AValue) = 0;
  // A new, initialised numbered or outline customize form over ALevels.
  virtual std::unique_ptr<TdxRichEditDialogFormBase>
  CreateCustomizeForm(TdxListLevelCollection* ALevels, int32_t AStartNumber, bool AOutline) = 0;
  virtual bool IsBulletedTabActive() const = 0;
  virtual bool IsNumberedTabActive() const = 0;
  virtual bool IsOutlineNumberedTabActive() const = 0;
};

class IdxRichEditBulletedListForm {
public:
  virtual ~IdxRichEditBulletedListForm() = default;
  virtual TdxBulletedListFormController* Controller() const = 0;
  virtual int32_t SelectedIndex() const = 0;
  virtual void SetSelectedIndex(int32_t AValue) = 0;
  virtual void SetBulletSymbols(std::span<const TdxSymbolProperties> ASymbols) = 0;
};

class TdxNumberingListFormHelper {
public:
  explicit TdxNumberingListFormHelper(IdxRichEditNumberingListForm* AOwner);

  TdxNumberingListFormController* Controller() const { return FController; }
  // Stores the choice in the controller and applies it.
  void ApplyChanges(TdxAbstractNumberingList* ANewList, TdxNumberingListApplyScope AScope,
                    TdxRichEditNumberingType AListType, int32_t ANewListIndex);
  // To the selected text as a bulleted list.
  void ApplyChanges(TdxAbstractNumberingList* ANewList);
  // OK or a double click in the gallery.
  void ApplyChangesWithoutCustomization();
  // Runs the customize dialog over the list's levels and applies the list
  // on OK.
  // True when the customize dialog was confirmed.
  bool ShowNumberingListFormCore(TdxAbstractNumberingList* ASourceList,
                                 TdxListLevelCollection* ALevels, bool AOutline);
  // The start the customize dialog begins with.
  int32_t CalculateStartNumber();

  const std::vector<TdxParagraph*>& Paragraphs() const;
  TdxParagraph* GetFirstParagraphInList() const;
  bool AreThereParagraphsInList() const;
  bool DoSelectedParagraphsHaveDifferentNumberingLists() const;
  // The nearest paragraph in a list before the selection; -1 for none.
  int32_t GetIndexOfParagraphInListBeforeCurrent() const;
  bool IsParagraphInDifferentListFromCurrent(int32_t AParagraphIndex) const;
  bool IsSelectedParagraphsBulletedLists() const;

private:
  TdxParagraph* ParagraphAt(int32_t AIndex) const;
  std::vector<int32_t> CountersAt(TdxParagraph* AParagraph) const;
  // The counter of the controller's level; 1 when the array is short.
  int32_t CounterOfLevel(const std::vector<int32_t>& ACounters) const;

  IdxRichEditNumberingListForm* FOwner;
  TdxNumberingListFormController* FController;
};

// The six bullets the bulleted customize dialog offers: shared by every
// opening and kept while the program runs.
std::array<TdxSymbolProperties, 6>& BulletSymbolSlots();

class TdxBulletedListFormHelper {
public:
  explicit TdxBulletedListFormHelper(IdxRichEditBulletedListForm* AOwner) : FOwner(AOwner) {}
  TdxBulletedListFormController* Controller() const { return FOwner->Controller(); }
  // The edited level's bullet takes slot 0 when no slot holds it.
  void CreateBulletCharacters();
  // The highest slot holding the symbol; -1 for none.
  static int32_t GetActiveSymbolIndex(const TdxSymbolProperties& ASymbol);

private:
  IdxRichEditBulletedListForm* FOwner;
};

} // namespace zendrel
