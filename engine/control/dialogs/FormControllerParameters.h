// What each dialog of the editor control receives: the control and the
// dialog's input. A form-showing handler may edit these values and answer
// OK instead of the form; a form's controller starts from them. Objects the
// caller passes by pointer stay the caller's (the dialog edits them in
// place on OK); records are copied.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/CommandParameters.h"
#include "engine/model/RichEditControl.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxFormOwner;
class TdxDocumentModelUnitConverter;

// Chosen by the caller when the search parameters are built; they offer no setter, so it is fixed
// from then on.
enum class TdxSearchFormActivePage : uint8_t { Find, Replace };

// Carries the control and nothing else. TdxFormShowingEventArgs reads Control() from here to fill
// the event's Parent, and the virtual destructor lets a derived object be deleted through a
// pointer to this base.
class TdxFormControllerParameters {
public:
  // AControl is stored unchecked and may be null as far as this class goes; the paragraph and
  // symbol controllers both test it before use.
  explicit TdxFormControllerParameters(IdxRichEditControl* AControl) : FControl(AControl) {}
  // With copying disabled, a handler's edits land in the very object the form's controller reads,
  // not in a stray copy of it.
  TdxFormControllerParameters(const TdxFormControllerParameters&) = delete;
  TdxFormControllerParameters& operator=(const TdxFormControllerParameters&) = delete;
  virtual ~TdxFormControllerParameters() = default;

  IdxRichEditControl* Control() const { return FControl; }

private:
  IdxRichEditControl* FControl;
};

// The columns record is held by pointer, so whatever is written through ColumnsInfo() is already
// in the caller's object and has no separate way back.
class TdxColumnsSetupFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxColumnsSetupFormControllerParameters(IdxRichEditControl* AControl,
                                          TdxColumnsInfoUI* AColumnsInfo)
      : TdxFormControllerParameters(AControl), FColumnsInfo(AColumnsInfo) {}
  TdxColumnsInfoUI* ColumnsInfo() const { return FColumnsInfo; }

private:
  TdxColumnsInfoUI* FColumnsInfo;
};

// Insert Cells and Delete Cells share the one record of the chosen shift.
class TdxTableCellsFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxTableCellsFormControllerParameters(IdxRichEditControl* AControl,
                                        const TdxTableCellsParameters& ACellsParameters)
      : TdxFormControllerParameters(AControl), FCellsParameters(ACellsParameters) {}
  // Returns the internal copy by reference. A choice made through it stays in these parameters, so
  // the caller has to read it back from here; the record it passed to the constructor is not
  // touched.
  TdxTableCellsParameters& CellsParameters() { return FCellsParameters; }

private:
  TdxTableCellsParameters FCellsParameters;
};

// Same contents as the delete variant, but a type of its own, so code that works by parameter
// type, such as TdxBaseFormShowingEventArgs, can tell the two dialogs apart.
class TdxInsertTableCellsFormControllerParameters : public TdxTableCellsFormControllerParameters {
public:
  using TdxTableCellsFormControllerParameters::TdxTableCellsFormControllerParameters;
};

// A pointer to this class does not convert to a pointer to the insert variant, though both convert
// to the shared base, so passing the wrong one of the two is caught at compile time.
class TdxDeleteTableCellsFormControllerParameters : public TdxTableCellsFormControllerParameters {
public:
  using TdxTableCellsFormControllerParameters::TdxTableCellsFormControllerParameters;
};

// Takes its own copy of the split settings, so a later change to the caller's record does not
// reach the dialog.
class TdxSplitTableCellsFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxSplitTableCellsFormControllerParameters(IdxRichEditControl* AControl,
                                             const TdxSplitTableCellsParameters& AParameters)
      : TdxFormControllerParameters(AControl), FParameters(AParameters) {}
  // The mutable reference is how the answer travels back: starting values come in by const
  // reference, and the chosen ones are read here.
  TdxSplitTableCellsParameters& Parameters() { return FParameters; }

private:
  TdxSplitTableCellsParameters FParameters;
};

// Follows the same copy-in, read-back pattern as the split parameters: the record given to the
// constructor only supplies the starting values.
class TdxInsertTableFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxInsertTableFormControllerParameters(IdxRichEditControl* AControl,
                                         const TdxCreateTableParameters& AParameters)
      : TdxFormControllerParameters(AControl), FParameters(AParameters) {}
  TdxCreateTableParameters& Parameters() { return FParameters; }

private:
  TdxCreateTableParameters FParameters;
};

// TdxParagraphFormController copies both pointers when it is built and reads the properties'
// Info() at once, so the properties must not be null. They must also stay alive until its
// ApplyChanges has run.
class TdxParagraphFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxParagraphFormControllerParameters(IdxRichEditControl* AControl,
                                       TdxMergedParagraphProperties* AParagraphProperties,
                                       TdxDocumentModelUnitConverter* AUnitConverter)
      : TdxFormControllerParameters(AControl), FParagraphProperties(AParagraphProperties),
        FUnitConverter(AUnitConverter) {}
  // The accessor is const but the object it gives is not: ApplyChanges of the paragraph controller
  // writes the new values and use bits straight into it.
  TdxMergedParagraphProperties* ParagraphProperties() const { return FParagraphProperties; }
  // The controller loads and writes back indents and spacings without converting them, so its
  // fields hold the same units as the properties themselves.
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }

private:
  TdxMergedParagraphProperties* FParagraphProperties;
  TdxDocumentModelUnitConverter* FUnitConverter;
};

// Holds no values of its own. The same properties object serves as the dialog's input and its
// result, so the caller must keep it alive until the changes have been applied.
class TdxFontFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxFontFormControllerParameters(IdxRichEditControl* AControl,
                                  TdxMergedCharacterProperties* ASourceCharacterProperties)
      : TdxFormControllerParameters(AControl),
        FSourceCharacterProperties(ASourceCharacterProperties) {}
  TdxMergedCharacterProperties* SourceCharacterProperties() const {
    return FSourceCharacterProperties;
  }

private:
  TdxMergedCharacterProperties* FSourceCharacterProperties;
};

// Two results come back by different ways: the tabs are written into the caller's list, while the
// default width is stored in this object. TdxTabsFormController keeps a pointer to these
// parameters for that, so they must still exist when its ApplyChanges runs.
class TdxTabsFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxTabsFormControllerParameters(IdxRichEditControl* AControl, TdxTabFormattingInfo* ATabInfo,
                                  int32_t ADefaultTabWidth,
                                  TdxDocumentModelUnitConverter* AUnitConverter,
                                  IdxFormOwner* AFormOwner)
      : TdxFormControllerParameters(AControl), FTabInfo(ATabInfo),
        FDefaultTabWidth(ADefaultTabWidth), FUnitConverter(AUnitConverter), FFormOwner(AFormOwner) {
  }
  // May be null: the tabs controller then starts from a newly made list and on ApplyChanges writes
  // back only the default width.
  TdxTabFormattingInfo* TabInfo() const { return FTabInfo; }
  int32_t DefaultTabWidth() const { return FDefaultTabWidth; }
  // Called by the tabs controller's ApplyChanges. The width came in by value, so the caller has to
  // read the new one from DefaultTabWidth() afterwards.
  void SetDefaultTabWidth(int32_t AValue) { FDefaultTabWidth = AValue; }
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }
  // The dialog the tabs dialog was opened from; nil when opened on its own.
  IdxFormOwner* FormOwner() const { return FFormOwner; }

private:
  TdxTabFormattingInfo* FTabInfo;
  int32_t FDefaultTabWidth;
  TdxDocumentModelUnitConverter* FUnitConverter;
  IdxFormOwner* FFormOwner;
};

// A paragraph style, or a character style when one is given. The target
// style of the edited kind is a free-standing copy of the source (its
// values, name, tabs, parent and next style) in the source's model: the
// dialog edits the copy, and the source changes only when the copy is
// handed back on OK.
class TdxEditStyleFormControllerParameters : public TdxFormControllerParameters {
public:
  // The two constructors differ only in the type of the style pointer, so a bare nullptr as the
  // style is ambiguous and does not compile; a null must be given as a typed pointer.
  TdxEditStyleFormControllerParameters(IdxRichEditControl* AControl,
                                       TdxParagraphStyle* AParagraphSourceStyle, int32_t AIndex);
  TdxEditStyleFormControllerParameters(IdxRichEditControl* AControl,
                                       TdxCharacterStyle* ACharacterSourceStyle, int32_t AIndex);
  ~TdxEditStyleFormControllerParameters() override;
  // Gives the caller's own style, not the edited one; edits belong in TargetParagraphStyle().
  TdxParagraphStyle* ParagraphSourceStyle() const { return FParagraphSourceStyle; }
  TdxCharacterStyle* CharacterSourceStyle() const { return FCharacterSourceStyle; }
  // Owned by this object and destroyed by the next call of either setter, so a caller must fetch
  // the pointer again after switching styles instead of keeping the old one.
  TdxParagraphStyle* TargetParagraphStyle() const { return FTargetParagraphStyle.get(); }
  TdxCharacterStyle* TargetCharacterStyle() const { return FTargetCharacterStyle.get(); }
  // Set once by the constructor; switching the style with the setters leaves it as it was.
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  // Looks at the paragraph source alone, so it is also false when neither style is set, as after a
  // setter was given null. A false answer therefore does not promise that CharacterSourceStyle()
  // is non-null.
  bool IsParagraphStyle() const { return FParagraphSourceStyle != nullptr; }
  // Switches the edited style (the dialog's current style list): the
  // edited copy starts again from the new style, the old one's edits are
  // dropped.
  void SetParagraphSourceStyle(TdxParagraphStyle* AValue);
  // Switches to a character style in the same way. The paragraph source and its copy are dropped
  // as well, so IsParagraphStyle() turns false even when AValue is null.
  void SetCharacterSourceStyle(TdxCharacterStyle* AValue);

private:
  TdxParagraphStyle* FParagraphSourceStyle = nullptr;
  // Set and cleared together with FParagraphSourceStyle. Code that changes one of them must change
  // the other, or IsParagraphStyle() will no longer match the copy being edited.
  std::unique_ptr<TdxParagraphStyle> FTargetParagraphStyle;
  TdxCharacterStyle* FCharacterSourceStyle = nullptr;
  std::unique_ptr<TdxCharacterStyle> FTargetCharacterStyle;
  int32_t FParagraphIndex;
};

// Unlike the paragraph and character style parameters, this makes no working copy:
// TableSourceStyle() is the caller's style itself. Switching only replaces the pointer, so changes
// already made to the former style stay in it.
class TdxTableStyleFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxTableStyleFormControllerParameters(IdxRichEditControl* AControl, TdxTableStyle* ATableStyle)
      : TdxFormControllerParameters(AControl), FTableSourceStyle(ATableStyle) {}
  TdxTableStyle* TableSourceStyle() const { return FTableSourceStyle; }
  // The dialog switches the edited style while it stays open.
  void SetTableSourceStyle(TdxTableStyle* AValue) { FTableSourceStyle = AValue; }

private:
  TdxTableStyle* FTableSourceStyle;
};

// The collection is neither copied nor owned; a change made to it while these parameters exist
// shows through SelectedCells().
class TdxTablePropertiesFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxTablePropertiesFormControllerParameters(IdxRichEditControl* AControl,
                                             TdxSelectedCellsCollection* ASelectedCells)
      : TdxFormControllerParameters(AControl), FSelectedCells(ASelectedCells) {}
  TdxSelectedCellsCollection* SelectedCells() const { return FSelectedCells; }

private:
  TdxSelectedCellsCollection* FSelectedCells;
};

// Refers to the caller's table, which must outlive any use of Table(); there is no setter, so one
// object serves one table.
class TdxTableOptionsFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxTableOptionsFormControllerParameters(IdxRichEditControl* AControl, TdxTable* ATable)
      : TdxFormControllerParameters(AControl), FTable(ATable) {}
  TdxTable* Table() const { return FTable; }

private:
  TdxTable* FTable;
};

// TextSource is NewText once the text to display differs from the text it
// started with (exact comparison).
class TdxHyperlinkFormControllerParameters : public TdxFormControllerParameters {
public:
  // Both texts start out equal, so GetTextSource() answers ExistingText until SetTextToDisplay
  // brings a different one.
  TdxHyperlinkFormControllerParameters(IdxRichEditControl* AControl,
                                       TdxHyperlinkInfo* AHyperlinkInfo, TdxRunInfo* ARunInfo)
      : TdxFormControllerParameters(AControl), FHyperlinkInfo(AHyperlinkInfo), FRunInfo(ARunInfo) {}
  TdxHyperlinkInfo* HyperlinkInfo() const { return FHyperlinkInfo; }
  TdxRunInfo* RunInfo() const { return FRunInfo; }
  const String& TextToDisplay() const { return FTextToDisplay; }
  // Changes only the current text. GetTextSource() compares contents and keeps no changed flag, so
  // setting another text and then the initial one again gives ExistingText.
  void SetTextToDisplay(const String& AValue) { FTextToDisplay = AValue; }
  // The text the dialog starts from; TextToDisplay takes it too.
  void SetInitialTextToDisplay(const String& AValue) {
    // Overwriting both texts drops one set earlier, so this call has to come first. Initial "Home"
    // followed by SetTextToDisplay with "home" gives NewText; in the reverse order both end as
    // "Home" and the answer is ExistingText.
    FInitialTextToDisplay = AValue;
    FTextToDisplay = AValue;
  }
  TdxTextToDisplaySource GetTextSource() const {
    return FTextToDisplay == FInitialTextToDisplay ? TdxTextToDisplaySource::ExistingText
                                                   : TdxTextToDisplaySource::NewText;
  }

private:
  TdxHyperlinkInfo* FHyperlinkInfo;
  TdxRunInfo* FRunInfo;
  String FInitialTextToDisplay;
  String FTextToDisplay;
};

// The symbol dialog applies its choice itself, through the callback it is
// given (or by inserting the symbol when there is none).
class TdxRichEditInsertSymbolControllerParameters : public TdxFormControllerParameters {
public:
  // The callback and its data pointer belong together: the data is not interpreted here and is
  // handed back as the callback's second argument when the symbol is applied.
  TdxRichEditInsertSymbolControllerParameters(IdxRichEditControl* AControl,
                                              const TdxSymbolProperties& ASymbolProperties,
                                              const TdxShowSymbolFormCallback& ACallback,
                                              void* ACallbackData)
      : TdxFormControllerParameters(AControl), FSymbolProperties(ASymbolProperties),
        FCallback(ACallback), FCallbackData(ACallbackData) {}
  // The symbol controller copies the font name and the character in its constructor, so an edit
  // made here counts only if it comes before that controller is created.
  TdxSymbolProperties& SymbolProperties() { return FSymbolProperties; }
  const TdxShowSymbolFormCallback& Callback() const { return FCallback; }
  void* CallbackData() const { return FCallbackData; }

private:
  TdxSymbolProperties FSymbolProperties;
  TdxShowSymbolFormCallback FCallback;
  // Never freed by this class; whatever it points to must stay valid until the callback has run.
  void* FCallbackData;
};

// The vector of pointers is copied, so the caller's own vector may go away or change. The
// paragraphs are not copied and must stay alive while the list is in use.
class TdxNumberingListFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxNumberingListFormControllerParameters(IdxRichEditControl* AControl,
                                           const std::vector<TdxParagraph*>& AParagraphs)
      : TdxFormControllerParameters(AControl), FParagraphs(AParagraphs) {}
  const std::vector<TdxParagraph*>& Paragraphs() const { return FParagraphs; }

private:
  std::vector<TdxParagraph*> FParagraphs;
};

class TdxFloatingInlineObjectLayoutOptionsFormControllerParameters
    : public TdxFormControllerParameters {
public:
  TdxFloatingInlineObjectLayoutOptionsFormControllerParameters(
      IdxRichEditControl* AControl, const TdxFloatingInlineObjectParameters& AParameters)
      : TdxFormControllerParameters(AControl), FFloatingInlineObjectParameters(AParameters) {}
  // Edits made through this reference change the copy held here and leave the record given to the
  // constructor alone, so the result has to be fetched from this object.
  TdxFloatingInlineObjectParameters& FloatingInlineObjectParameters() {
    return FFloatingInlineObjectParameters;
  }

private:
  TdxFloatingInlineObjectParameters FFloatingInlineObjectParameters;
};

// Holds just the page to open; no search text or option passes through these parameters.
class TdxSearchFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxSearchFormControllerParameters(IdxRichEditControl* AControl,
                                    TdxSearchFormActivePage AActivePage)
      : TdxFormControllerParameters(AControl), FActivePage(AActivePage) {}
  TdxSearchFormActivePage ActivePage() const { return FActivePage; }

private:
  TdxSearchFormActivePage FActivePage;
};

// The numbering record stays the caller's, and changes made through LineNumberingInfo() take
// effect in it directly.
class TdxLineNumberingFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxLineNumberingFormControllerParameters(IdxRichEditControl* AControl,
                                           TdxLineNumberingInfo* ALineNumberingInfo)
      : TdxFormControllerParameters(AControl), FLineNumberingInfo(ALineNumberingInfo) {}
  TdxLineNumberingInfo* LineNumberingInfo() const { return FLineNumberingInfo; }

private:
  TdxLineNumberingInfo* FLineNumberingInfo;
};

// Mixes two kinds of input: the page settings belong to the caller and are reached by pointer,
// while the initial tab is a value kept here.
class TdxPageSetupFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxPageSetupFormControllerParameters(IdxRichEditControl* AControl,
                                       TdxPageSetupInfo* APageSetupInfo)
      : TdxFormControllerParameters(AControl), FPageSetupInfo(APageSetupInfo) {}
  TdxPageSetupInfo* PageSetupInfo() const { return FPageSetupInfo; }
  TdxPageSetupFormInitialTabPage InitialTabPage() const { return FInitialTabPage; }
  void SetInitialTabPage(TdxPageSetupFormInitialTabPage AValue) { FInitialTabPage = AValue; }

private:
  TdxPageSetupInfo* FPageSetupInfo;
  // The constructor takes no tab, so this default holds until SetInitialTabPage is called, which
  // has to happen before the value is read.
  TdxPageSetupFormInitialTabPage FInitialTabPage = TdxPageSetupFormInitialTabPage::Margins;
};

// Needs no input beyond the control. The type alone separates this dialog from the bookmark and
// range permission ones, whose parameters are equally bare.
class TdxInsertMergeFieldFormControllerParameters : public TdxFormControllerParameters {
public:
  using TdxFormControllerParameters::TdxFormControllerParameters;
};

class TdxBookmarkFormControllerParameters : public TdxFormControllerParameters {
public:
  using TdxFormControllerParameters::TdxFormControllerParameters;
};

class TdxRangeEditingPermissionsFormControllerParameters : public TdxFormControllerParameters {
public:
  using TdxFormControllerParameters::TdxFormControllerParameters;
};

class TdxMergeOptionsFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxMergeOptionsFormControllerParameters(IdxRichEditControl* AControl,
                                          const TdxMergeRecordsParameters& AParameters)
      : TdxFormControllerParameters(AControl), FMergeRecordsParameters(AParameters) {}
  // Mutable access to the stored copy, so a handler can change the merge settings in place before
  // they are read back.
  TdxMergeRecordsParameters& MergeRecordsParameters() { return FMergeRecordsParameters; }

private:
  TdxMergeRecordsParameters FMergeRecordsParameters;
};

// Also the base of the two other password inputs, which add nothing to its one string. A pointer
// to either of them converts to a pointer to this class, so code written for this type accepts all
// three.
class TdxDocumentProtectionSetPasswordFormControllerParameters
    : public TdxFormControllerParameters {
public:
  TdxDocumentProtectionSetPasswordFormControllerParameters(IdxRichEditControl* AControl,
                                                           const String& APassword)
      : TdxFormControllerParameters(AControl), FPassword(APassword) {}
  const String& Password() const { return FPassword; }
  // Replaces the copy held here. The string given to the constructor stays as it was, so the
  // answer has to be read from Password().
  void SetPassword(const String& AValue) { FPassword = AValue; }

private:
  String FPassword;
};

class TdxDocumentProtectionGetPasswordFormControllerParameters
    : public TdxDocumentProtectionSetPasswordFormControllerParameters {
public:
  using TdxDocumentProtectionSetPasswordFormControllerParameters::
      TdxDocumentProtectionSetPasswordFormControllerParameters;
};

// A sibling of the get-password input, not derived from it, so neither of the two converts to the
// other.
class TdxDocumentEncryptQueryPasswordFormControllerParameters
    : public TdxDocumentProtectionSetPasswordFormControllerParameters {
public:
  using TdxDocumentProtectionSetPasswordFormControllerParameters::
      TdxDocumentProtectionSetPasswordFormControllerParameters;
};

// The field is referenced and not copied, so what is changed through TocField() is changed in the
// caller's field.
class TdxTOCFormControllerParameters : public TdxFormControllerParameters {
public:
  TdxTOCFormControllerParameters(IdxRichEditControl* AControl, TdxTocField* ATocField)
      : TdxFormControllerParameters(AControl), FTocField(ATocField) {}
  TdxTocField* TocField() const { return FTocField; }

private:
  TdxTocField* FTocField;
};

} // namespace zendrel
