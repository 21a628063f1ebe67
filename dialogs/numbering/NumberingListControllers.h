// The controllers of the bullets and numbering dialogs. The gallery's
// controller reads which list the selected paragraphs are in and, on OK,
// applies the chosen list in one of four ways; the customize controllers
// edit a private copy of a list's nine levels and copy it back on
// ApplyChanges. None of them shows anything.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/control/dialogs/DialogForm.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxAbstractNumberingList;
class TdxCharacterProperties;
class TdxDocumentModel;
class TdxListLevel;
class TdxListLevelCollection;
class TdxParagraph;
enum class TdxInsertListMode : uint8_t;
enum class TdxListNumberAlignment : uint8_t;
enum class TdxRichEditNumberingFormat : uint8_t;
enum class TdxRichEditNumberingType : uint8_t;
enum class TdxRichEditParagraphFirstLineIndent : uint8_t;

enum class TdxNumberingListApplyScope : uint8_t {
  RestartNumbering,
  ModifyCurrentList,
  ContinuePreviousList,
  ToSelectedText
};

// The levels of the list being customized (not owned) and the level to edit.
class TdxBaseNumberingListFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxBaseNumberingListFormControllerParameters(IdxRichEditControl* AControl,
                                               TdxListLevelCollection* ALevels, int32_t ALevelIndex)
      : TdxFormControllerParameters(AControl), FLevels(ALevels), FLevelIndex(ALevelIndex) {}
  TdxListLevelCollection* Levels() const { return FLevels; }
  int32_t LevelIndex() const { return FLevelIndex; }

private:
  TdxListLevelCollection* FLevels;
  int32_t FLevelIndex;
};

class TdxSimpleNumberingListFormControllerParameters
    : public TdxBaseNumberingListFormControllerParameters {
public:
  TdxSimpleNumberingListFormControllerParameters(IdxRichEditControl* AControl,
                                                 TdxListLevelCollection* ALevels,
                                                 int32_t ALevelIndex, int32_t AStartNumber)
      : TdxBaseNumberingListFormControllerParameters(AControl, ALevels, ALevelIndex),
        FStartNumber(AStartNumber) {}
  int32_t StartNumber() const { return FStartNumber; }

private:
  int32_t FStartNumber;
};

class TdxNumberingListFormController : public TdxFormController {
public:
  explicit TdxNumberingListFormController(TdxNumberingListFormControllerParameters* AParameters);
  ~TdxNumberingListFormController() override;

  IdxRichEditControl* Control() const { return FControl; }
  TdxDocumentModel* DocumentModel() const;
  const std::vector<TdxParagraph*>& Paragraphs() const { return FParagraphs; }
  // -1 when no selected paragraph is in a list or they are in several.
  int32_t SelectedParagraphsListIndex() const { return FSelectedParagraphsListIndex; }
  int32_t LevelIndex() const { return FLevelIndex; }

  TdxNumberingListApplyScope ApplyScope = TdxNumberingListApplyScope::ToSelectedText;
  TdxRichEditNumberingType NewListType;
  // Not owned; may live in another model until applied.
  TdxAbstractNumberingList* NewAbstractList = nullptr;
  // The numbering list to continue; -1 for none.
  int32_t NewListIndex = -1;

  // The marker list that stands for no numbering; made on first use in a
  // model of its own.
  TdxAbstractNumberingList* NoneList();
  // Nil for paragraphs of several lists, NoneList for none in a list.
  TdxAbstractNumberingList* GetSelectedAbstractNumberingList();
  // Added to ATarget undoably.
  static TdxAbstractNumberingList*
  CreateAbstractNumberingListCopy(TdxDocumentModel* ATarget, TdxAbstractNumberingList* ASource);
  // NewAbstractList into the document by ApplyScope, in one update.
  void ApplyChanges() override;
  virtual void ApplyToSelectedText();

  bool SelectionInList() const;
  bool SelectionInDifferentLists() const;
  int32_t FirstListIndex() const;
  TdxInsertListMode InsertMode();

private:
  void ApplyChangesCore();
  void RestartNumbering();
  void ModifyCurrentList();
  void MoveParagraphs(int32_t AOldIndex, int32_t ANewIndex);
  void CopyLevels(int32_t ANumberingListIndex, int32_t ALevelCount);
  void DeleteNumeration();

  IdxRichEditControl* FControl;
  std::vector<TdxParagraph*> FParagraphs;
  int32_t FSelectedParagraphsListIndex = -1;
  int32_t FLevelIndex = 0;
  std::unique_ptr<TdxDocumentModel> FFakeDocumentModel;
  std::unique_ptr<TdxAbstractNumberingList> FNoneList;
};

// Edits a copy of the nine levels; ApplyChanges copies all of them back
// (it may run more than once).
class TdxBulletedListFormController : public TdxFormController {
public:
  explicit TdxBulletedListFormController(TdxBaseNumberingListFormControllerParameters* AParameters);
  ~TdxBulletedListFormController() override;

  TdxListLevelCollection* SourceLevels() const { return FSourceLevels; }
  TdxListLevelCollection* EditedLevels() const { return FEditedLevels.get(); }
  int32_t EditedLevelIndex() const { return FEditedLevelIndex; }
  void SetEditedLevelIndex(int32_t AValue) { FEditedLevelIndex = AValue; }
  TdxListLevel* EditedLevel() const;

  String DisplayFormat() const;
  void SetDisplayFormat(const String& AValue);
  TdxCharacterProperties* CharacterProperties() const;
  int32_t LeftIndent() const;
  void SetLeftIndent(int32_t AValue);
  int32_t FirstLineIndent() const;
  void SetFirstLineIndent(int32_t AValue);
  TdxRichEditParagraphFirstLineIndent FirstLineIndentType() const;
  void SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent AValue);
  // "Aligned at" and "Indent at" in model units; nothing when either is
  // empty.
  void AssignControllerIndentValues(std::optional<int32_t> AAlign, std::optional<int32_t> AIndent);

  void ApplyChanges() override;

protected:
  virtual void CreateEditedLevels();

private:
  TdxListLevelCollection* FSourceLevels;
  std::unique_ptr<TdxListLevelCollection> FEditedLevels;
  int32_t FEditedLevelIndex;
};

class TdxSimpleNumberingListController : public TdxBulletedListFormController {
public:
  // The edited level starts at the parameters' start number.
  explicit TdxSimpleNumberingListController(
      TdxSimpleNumberingListFormControllerParameters* AParameters);

  TdxRichEditNumberingFormat Format() const;
  void SetFormat(TdxRichEditNumberingFormat AValue);
  int32_t Start() const;
  void SetStart(int32_t AValue);
  TdxListNumberAlignment Alignment() const;
  void SetAlignment(TdxListNumberAlignment AValue);
};

class TdxMultiLevelNumberingListFormController : public TdxSimpleNumberingListController {
public:
  using TdxSimpleNumberingListController::TdxSimpleNumberingListController;
  // What follows the number: 9 tab, 32 space, 0 nothing.
  Char Separator() const;
  void SetSeparator(Char AValue);
};

} // namespace zendrel
