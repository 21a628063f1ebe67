// The document-wide settings in the model: the cache of settings values and
// the undoable holder the document model keeps them in.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/DocumentSettings.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/UniqueItemsCache.h"

namespace zendrel {

// The kinds of settings change; the ordinals index the change-action table.
enum class TdxDocumentSettingsChangeType : uint8_t {
  None,
  DefaultTabWidth,
  HyphenateDocument,
  DifferentOddAndEvenPages,
  PageBackColor,
  DisplayBackgroundShape,
  UpdateDocVariablesBeforePrint,
  BatchUpdate
};

// The settings lay out the whole document again (never only a range);
// None and UpdateDocVariablesBeforePrint give no action.
TdxDocumentModelChangeActions
GetDocumentSettingsChangeActions(TdxDocumentSettingsChangeType AChangeType);

// Every distinct settings value of a model; item 0 holds the settings of a
// new document. Create it with
// Construct<TdxDocumentInfoCache>(AUnitConverter, ADocumentModel); a nil
// unit converter raises EArgumentNilException ("AUnitConverter").
class TdxDocumentInfoCache : public TdxUniqueItemsCache<TdxDocumentInfo> {
public:
  TdxDocumentInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                       TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxDocumentInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The settings of one document model, on its main piece table. A setter
// that writes the current value does nothing; any other change is one undo
// step. After every index change (a change, its undo and its redo)
// OnPageBackgroundChanged is raised, whatever setting changed. The model
// answers OnObtainAffectedRange with the whole document.
class TdxDocumentSettings : public TdxRichEditIndexBasedObject<TdxDocumentInfo> {
public:
  // A nil model raises EArgumentNilException ("ADocumentModel").
  explicit TdxDocumentSettings(TdxCustomDocumentModel* ADocumentModel);
  ~TdxDocumentSettings() override;

  int32_t DefaultTabWidth() const { return Info()->DefaultTabWidth(); }
  void SetDefaultTabWidth(int32_t AValue);
  bool HyphenateDocument() const { return Info()->HyphenateDocument(); }
  void SetHyphenateDocument(bool AValue);
  bool DifferentOddAndEvenPages() const { return Info()->DifferentOddAndEvenPages(); }
  void SetDifferentOddAndEvenPages(bool AValue);
  TdxAlphaColor PageBackColor() const { return Info()->PageBackColor(); }
  void SetPageBackColor(TdxAlphaColor AValue);
  bool DisplayBackgroundShape() const { return Info()->DisplayBackgroundShape(); }
  void SetDisplayBackgroundShape(bool AValue);
  TdxUpdateDocVariablesBeforePrint UpdateDocVariablesBeforePrint() const {
    return Info()->UpdateDocVariablesBeforePrint();
  }
  void SetUpdateDocVariablesBeforePrint(TdxUpdateDocVariablesBeforePrint AValue);

  // Raised with the settings as sender and empty arguments.
  TdxEvent& OnPageBackgroundChanged() { return FOnPageBackgroundChanged; }

  // The document variable that carries UpdateDocVariablesBeforePrint in
  // files.
  static constexpr StringView UpdateFieldsBeforePrintDocVarName = u"__dx_updateDocVarBeforePrint";
  // The document variable text of UpdateDocVariablesBeforePrint: empty for
  // Auto, "always" or "never".
  virtual String GetUpdateFieldsBeforePrintDocVarValue() const;
  // "never" and "always" (exactly, letter case counts) set Never and Always;
  // any other text sets Auto.
  virtual void SetUpdateFieldsBeforePrintFromDocVar(const String& AValue);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxDocumentInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  void AfterIndexSet() override;

  // Each writes the field into AInfo and returns the actions of its kind.
  virtual TdxDocumentModelChangeActions SetDefaultTabWidthCore(TdxDocumentInfo* AInfo,
                                                               int32_t AValue);
  virtual TdxDocumentModelChangeActions SetHyphenateDocumentCore(TdxDocumentInfo* AInfo,
                                                                 bool AValue);
  virtual TdxDocumentModelChangeActions SetDifferentOddAndEvenPagesCore(TdxDocumentInfo* AInfo,
                                                                        bool AValue);
  virtual TdxDocumentModelChangeActions SetPageBackColorCore(TdxDocumentInfo* AInfo,
                                                             TdxAlphaColor AValue);
  virtual TdxDocumentModelChangeActions SetDisplayBackgroundShapeCore(TdxDocumentInfo* AInfo,
                                                                      bool AValue);
  virtual TdxDocumentModelChangeActions
  SetUpdateDocVariablesBeforePrintCore(TdxDocumentInfo* AInfo,
                                       TdxUpdateDocVariablesBeforePrint AValue);
  virtual void RaisePageBackgroundChanged();

private:
  TdxEvent FOnPageBackgroundChanged;
};

} // namespace zendrel
