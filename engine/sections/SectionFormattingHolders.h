// The undoable holders a section keeps its page set-up in: one per value
// group, each on the model's main piece table. A setter checks its value
// (the invalid-value error names the property), does nothing for the
// current value, and otherwise moves the holder to the interned new value
// with one undo step and the property's change actions.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/sections/SectionFormatting.h"

namespace zendrel {

class TdxCustomDocumentModel;

// Getters read the current info directly. A call such as SetWidth(500) goes through the check, the
// comparison with Width(), SetPropertyValue and then SetWidthCore, which writes 500 to the info it
// is handed.
class TdxSectionPage : public TdxRichEditIndexBasedObject<TdxPageInfo> {
public:
  explicit TdxSectionPage(TdxCustomDocumentModel* ADocumentModel);

  int32_t Width() const { return Info()->Width(); }
  // Above 0.
  void SetWidth(int32_t AValue);
  int32_t Height() const { return Info()->Height(); }
  // Above 0.
  void SetHeight(int32_t AValue);
  bool Landscape() const { return Info()->Landscape(); }
  // The holder passes on the flag alone: it does not exchange Width and Height itself.
  void SetLandscape(bool AValue);
  TdxRichEditPaperKind PaperKind() const { return Info()->PaperKind(); }
  // Takes the kind without a check, and the holder makes no call to SetWidth or SetHeight to go
  // with it.
  void SetPaperKind(TdxRichEditPaperKind AValue);

  // Wide enough for every setter of the class: SetWidth alone asks for no reset of the vertical
  // ruler, but Height, Landscape and PaperKind do, so the batch set includes it.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  // Looks in the cache of the model passed in, not of the holder's own, so one holder can ask for
  // the cache of another model.
  TdxUniqueItemsCache<TdxPageInfo>* GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  // Writes without a check, so a value has to come through SetWidth to be tested. The setter binds
  // a pointer to this virtual method, and a call through such a pointer reaches the override, so a
  // derived class can change what is written or which actions are returned.
  virtual TdxDocumentModelChangeActions SetWidthCore(TdxPageInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetHeightCore(TdxPageInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetLandscapeCore(TdxPageInfo* AInfo, bool AValue);
  virtual TdxDocumentModelChangeActions SetPaperKindCore(TdxPageInfo* AInfo,
                                                         TdxRichEditPaperKind AValue);
};

// Left, right and the gutter values return the set with the horizontal ruler; top, bottom and the
// two offsets return the one that adds the vertical ruler.
class TdxSectionMargins : public TdxRichEditIndexBasedObject<TdxMarginsInfo> {
public:
  explicit TdxSectionMargins(TdxCustomDocumentModel* ADocumentModel);

  // Left, Right, Gutter and the header and footer offsets are 0 or more;
  // Top and Bottom may be negative.
  int32_t Left() const { return Info()->Left(); }
  void SetLeft(int32_t AValue);
  int32_t Right() const { return Info()->Right(); }
  void SetRight(int32_t AValue);
  int32_t Top() const { return Info()->Top(); }
  void SetTop(int32_t AValue);
  int32_t Bottom() const { return Info()->Bottom(); }
  void SetBottom(int32_t AValue);
  int32_t Gutter() const { return Info()->Gutter(); }
  void SetGutter(int32_t AValue);
  TdxSectionGutterAlignment GutterAlignment() const { return Info()->GutterAlignment(); }
  void SetGutterAlignment(TdxSectionGutterAlignment AValue);
  int32_t HeaderOffset() const { return Info()->HeaderOffset(); }
  void SetHeaderOffset(int32_t AValue);
  int32_t FooterOffset() const { return Info()->FooterOffset(); }
  void SetFooterOffset(int32_t AValue);

  // Includes the vertical ruler, so it is wide enough for a batch that changes Top and Left
  // together.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxMarginsInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  virtual TdxDocumentModelChangeActions SetLeftCore(TdxMarginsInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetRightCore(TdxMarginsInfo* AInfo, int32_t AValue);
  // Top and bottom margins move the text area up or down, hence the vertical ruler on top of the
  // actions that SetLeftCore returns.
  virtual TdxDocumentModelChangeActions SetTopCore(TdxMarginsInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetBottomCore(TdxMarginsInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetGutterCore(TdxMarginsInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetGutterAlignmentCore(TdxMarginsInfo* AInfo,
                                                               TdxSectionGutterAlignment AValue);
  // The header and footer offsets count as vertical changes too and return the same actions as Top
  // and Bottom.
  virtual TdxDocumentModelChangeActions SetHeaderOffsetCore(TdxMarginsInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetFooterOffsetCore(TdxMarginsInfo* AInfo, int32_t AValue);
};

// ColumnCount and the column list are stored side by side, and the holder does not bring them into
// line: SetColumns with three items makes no call to SetColumnCount(3), and SetColumnCount builds
// no list.
class TdxSectionColumns : public TdxRichEditIndexBasedObject<TdxColumnsInfo> {
public:
  explicit TdxSectionColumns(TdxCustomDocumentModel* ADocumentModel);

  bool EqualWidthColumns() const { return Info()->EqualWidthColumns(); }
  void SetEqualWidthColumns(bool AValue);
  bool DrawVerticalSeparator() const { return Info()->DrawVerticalSeparator(); }
  void SetDrawVerticalSeparator(bool AValue);
  // 0 or more.
  int32_t Space() const { return Info()->Space(); }
  void SetSpace(int32_t AValue);
  // 1 to MaxSectionColumnCount.
  int32_t ColumnCount() const { return Info()->ColumnCount(); }
  // The range is tested before the current value is compared, so 0 and MaxSectionColumnCount + 1
  // both raise.
  void SetColumnCount(int32_t AValue);

  // A new list that does not own its items: the current value's own
  // columns, which the caller must not change.
  std::unique_ptr<TdxColumnInfoCollection> GetColumns() const;
  // The value's columns become the items of AValue (a list that does not
  // own them): they pass to the value. One undo step with the batch-update
  // actions; count, equal width and space stay.
  void SetColumns(const TdxColumnInfoCollection& AValue);

  // SetColumns passes this set to ReplaceInfo, so a change here reaches that method as well.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxColumnsInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  virtual TdxDocumentModelChangeActions SetEqualWidthColumnsCore(TdxColumnsInfo* AInfo,
                                                                 bool AValue);
  // Asks for ResetRuler where the other column writers ask for the forced reset of the horizontal
  // ruler.
  virtual TdxDocumentModelChangeActions SetDrawVerticalSeparatorCore(TdxColumnsInfo* AInfo,
                                                                     bool AValue);
  virtual TdxDocumentModelChangeActions SetSpaceCore(TdxColumnsInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions SetColumnCountCore(TdxColumnsInfo* AInfo, int32_t AValue);
};

// The setters differ in what they disturb: form-field editing and the paper sources return an
// empty action set, vertical alignment leaves the primary layout alone, and the others reset both
// layouts.
class TdxSectionGeneralSettings : public TdxRichEditIndexBasedObject<TdxGeneralSectionInfo> {
public:
  explicit TdxSectionGeneralSettings(TdxCustomDocumentModel* ADocumentModel);

  bool OnlyAllowEditingOfFormFields() const { return Info()->OnlyAllowEditingOfFormFields(); }
  // Takes the same undoable path as the other setters, but with no actions, so it asks for no new
  // layout and no redraw.
  void SetOnlyAllowEditingOfFormFields(bool AValue);
  // CalculateActualObjectType of the headers and footers reads this: when it is true, the first
  // page of the section uses the First object instead of Odd or Even.
  bool DifferentFirstPage() const { return Info()->DifferentFirstPage(); }
  void SetDifferentFirstPage(bool AValue);
  int32_t FirstPagePaperSource() const { return Info()->FirstPagePaperSource(); }
  // No range check: the number goes to the info as given, negative or not.
  void SetFirstPagePaperSource(int32_t AValue);
  int32_t OtherPagePaperSource() const { return Info()->OtherPagePaperSource(); }
  void SetOtherPagePaperSource(int32_t AValue);
  TdxTextDirection TextDirection() const { return Info()->TextDirection(); }
  void SetTextDirection(TdxTextDirection AValue);
  TdxVerticalAlignment VerticalTextAlignment() const { return Info()->VerticalTextAlignment(); }
  void SetVerticalTextAlignment(TdxVerticalAlignment AValue);
  TdxRichEditSectionStartType StartType() const { return Info()->StartType(); }
  void SetStartType(TdxRichEditSectionStartType AValue);

  // A fixed set, not the union of what was changed: it names both layouts even when a batch
  // touched just a paper source.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxGeneralSectionInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  virtual TdxDocumentModelChangeActions
  SetOnlyAllowEditingOfFormFieldsCore(TdxGeneralSectionInfo* AInfo, bool AValue);
  virtual TdxDocumentModelChangeActions SetDifferentFirstPageCore(TdxGeneralSectionInfo* AInfo,
                                                                  bool AValue);
  virtual TdxDocumentModelChangeActions SetFirstPagePaperSourceCore(TdxGeneralSectionInfo* AInfo,
                                                                    int32_t AValue);
  virtual TdxDocumentModelChangeActions SetOtherPagePaperSourceCore(TdxGeneralSectionInfo* AInfo,
                                                                    int32_t AValue);
  virtual TdxDocumentModelChangeActions SetTextDirectionCore(TdxGeneralSectionInfo* AInfo,
                                                             TdxTextDirection AValue);
  // Returns Redraw and ResetSecondaryLayout without ResetPrimaryLayout, so a new alignment does
  // not ask for the primary layout to be built again.
  virtual TdxDocumentModelChangeActions SetVerticalTextAlignmentCore(TdxGeneralSectionInfo* AInfo,
                                                                     TdxVerticalAlignment AValue);
  virtual TdxDocumentModelChangeActions SetStartTypeCore(TdxGeneralSectionInfo* AInfo,
                                                         TdxRichEditSectionStartType AValue);
};

// All five setters ask for the same: a redraw and a reset of both layouts, without the selection
// layout or the rulers.
class TdxSectionPageNumbering : public TdxRichEditIndexBasedObject<TdxPageNumberingInfo> {
public:
  explicit TdxSectionPageNumbering(TdxCustomDocumentModel* ADocumentModel);

  Char ChapterSeparator() const { return Info()->ChapterSeparator(); }
  void SetChapterSeparator(Char AValue);
  // 0 or more.
  int32_t ChapterHeaderStyle() const { return Info()->ChapterHeaderStyle(); }
  void SetChapterHeaderStyle(int32_t AValue);
  TdxRichEditNumberingFormat NumberingFormat() const { return Info()->NumberingFormat(); }
  void SetNumberingFormat(TdxRichEditNumberingFormat AValue);
  int32_t FirstPageNumber() const { return Info()->FirstPageNumber(); }
  // No check here, unlike SetChapterHeaderStyle, so zero and negative numbers reach the info.
  void SetFirstPageNumber(int32_t AValue);
  bool ContinueNumbering() const { return Info()->ContinueNumbering(); }
  // A restart gives a page number that is not set the value 1.
  void SetContinueNumbering(bool AValue);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxPageNumberingInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  virtual TdxDocumentModelChangeActions SetChapterHeaderStyleCore(TdxPageNumberingInfo* AInfo,
                                                                  int32_t AValue);
  virtual TdxDocumentModelChangeActions SetNumberingFormatCore(TdxPageNumberingInfo* AInfo,
                                                               TdxRichEditNumberingFormat AValue);
  virtual TdxDocumentModelChangeActions SetChapterSeparatorCore(TdxPageNumberingInfo* AInfo,
                                                                Char AValue);
  virtual TdxDocumentModelChangeActions SetFirstPageNumberCore(TdxPageNumberingInfo* AInfo,
                                                               int32_t AValue);
  // The holder passes on the flag alone and makes no call to SetFirstPageNumber. The value 1 for a
  // page number that is not set comes from the info's own setter, so both values change in the
  // same undo step.
  virtual TdxDocumentModelChangeActions SetContinueNumberingCore(TdxPageNumberingInfo* AInfo,
                                                                 bool AValue);
};

// Every change lays out the section and its selection again.
class TdxSectionLineNumbering : public TdxRichEditIndexBasedObject<TdxLineNumberingInfo> {
public:
  explicit TdxSectionLineNumbering(TdxCustomDocumentModel* ADocumentModel);

  // The three numbers are 0 or more.
  int32_t Distance() const { return Info()->Distance(); }
  void SetDistance(int32_t AValue);
  int32_t StartingLineNumber() const { return Info()->StartingLineNumber(); }
  void SetStartingLineNumber(int32_t AValue);
  int32_t Step() const { return Info()->Step(); }
  // 0 passes the check, so code that divides by Step or counts in steps has to treat 0 as a case
  // of its own.
  void SetStep(int32_t AValue);
  TdxRichEditLineNumberingRestart NumberingRestartType() const {
    return Info()->NumberingRestartType();
  }
  void SetNumberingRestartType(TdxRichEditLineNumberingRestart AValue);

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxLineNumberingInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  virtual TdxDocumentModelChangeActions SetDistanceCore(TdxLineNumberingInfo* AInfo,
                                                        int32_t AValue);
  virtual TdxDocumentModelChangeActions SetStartingLineNumberCore(TdxLineNumberingInfo* AInfo,
                                                                  int32_t AValue);
  virtual TdxDocumentModelChangeActions SetStepCore(TdxLineNumberingInfo* AInfo, int32_t AValue);
  virtual TdxDocumentModelChangeActions
  SetNumberingRestartTypeCore(TdxLineNumberingInfo* AInfo, TdxRichEditLineNumberingRestart AValue);
};

// The footnote or endnote options of a section.
class TdxSectionFootNote : public TdxRichEditIndexBasedObject<TdxFootNoteInfo> {
public:
  explicit TdxSectionFootNote(TdxCustomDocumentModel* ADocumentModel);

  TdxFootNotePosition Position() const { return Info()->Position(); }
  void SetPosition(TdxFootNotePosition AValue);
  TdxRichEditNumberingFormat NumberingFormat() const { return Info()->NumberingFormat(); }
  // FormatCounterValue reads the format at each call, so note text made before a change keeps its
  // old form until it is made again.
  void SetNumberingFormat(TdxRichEditNumberingFormat AValue);
  TdxRichEditLineNumberingRestart NumberingRestartType() const {
    return Info()->NumberingRestartType();
  }
  void SetNumberingRestartType(TdxRichEditLineNumberingRestart AValue);
  // 0 or more.
  int32_t StartingNumber() const { return Info()->StartingNumber(); }
  void SetStartingNumber(int32_t AValue);
  // A reference, not a copy. Copy the text before changing the holder if it is needed afterwards,
  // because a change moves the holder to another info.
  const String& CustomMark() const { return Info()->CustomMark(); }
  void SetCustomMark(const String& AValue);
  // A note number as text in the numbering format.
  String FormatCounterValue(int32_t AValue) const;

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  // Footnote and endnote holders take their info from this one cache, so equal options of both
  // kinds can share one interned item.
  TdxUniqueItemsCache<TdxFootNoteInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;
  virtual TdxDocumentModelChangeActions SetPositionCore(TdxFootNoteInfo* AInfo,
                                                        TdxFootNotePosition AValue);
  virtual TdxDocumentModelChangeActions SetNumberingFormatCore(TdxFootNoteInfo* AInfo,
                                                               TdxRichEditNumberingFormat AValue);
  virtual TdxDocumentModelChangeActions
  SetNumberingRestartTypeCore(TdxFootNoteInfo* AInfo, TdxRichEditLineNumberingRestart AValue);
  // SetStartingNumber has tested the number before it arrives here; a direct call from a derived
  // class is not tested.
  virtual TdxDocumentModelChangeActions SetStartingNumberCore(TdxFootNoteInfo* AInfo,
                                                              int32_t AValue);
  virtual TdxDocumentModelChangeActions SetCustomMarkCore(TdxFootNoteInfo* AInfo,
                                                          const String& AValue);
};

} // namespace zendrel
