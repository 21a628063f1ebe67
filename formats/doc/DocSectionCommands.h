// The section modifiers: page size and orientation, margins, columns, the
// section start, page and line numbering, the note settings, alignment,
// direction, paper trays and form protection.
#pragma once

#include <memory>
#include <span>

#include "engine/base/TextDirection.h"
#include "engine/sections/SectionFormatting.h"
#include "formats/doc/DocCommand.h"

namespace zendrel {

// Declaring it is enough for the span below; a caller needs the full definition before walking the
// entries.
struct TdxDocCommandRegistration;
// Naming the underlying type makes the enumeration complete here, so it can be passed and returned
// by value. The type has to match the one in the definition.
enum class TdxRichEditNumberingFormat : uint8_t;

std::span<const TdxDocCommandRegistration> DocSectionCommandRegistrations();

using TdxDocSectionCommandBool = TdxDocCommandBoolPropertyValueBase<TdxChangeActionType::Section>;
using TdxDocSectionCommandByte = TdxDocCommandBytePropertyValueBase<TdxChangeActionType::Section>;
using TdxDocSectionCommandShort = TdxDocCommandShortPropertyValueBase<TdxChangeActionType::Section>;

// A Boolean of one of the section's records.
template <class TRecord, std::unique_ptr<TRecord> TdxSectionInfo::*ARecord,
          void (TRecord::*ASetter)(bool)>
class TdxDocCommandSectionFlag : public TdxDocSectionCommandBool {
public:
  // ARecord picks the record and ASetter the property, so one body serves the three aliases below.
  // The container's section info and the picked record have to exist before the call.
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    ((*AContainer.SectionInfo.*ARecord).get()->*ASetter)(Value);
  }
};
using TdxDocCommandOnlyAllowEditingOfFormFields =
    TdxDocCommandSectionFlag<TdxGeneralSectionInfo, &TdxSectionInfo::SectionGeneralSettings,
                             &TdxGeneralSectionInfo::SetOnlyAllowEditingOfFormFields>;
using TdxDocCommandDifferentFirstPage =
    TdxDocCommandSectionFlag<TdxGeneralSectionInfo, &TdxSectionInfo::SectionGeneralSettings,
                             &TdxGeneralSectionInfo::SetDifferentFirstPage>;
using TdxDocCommandDrawVerticalSeparator =
    TdxDocCommandSectionFlag<TdxColumnsInfo, &TdxSectionInfo::SectionColumns,
                             &TdxColumnsInfo::SetDrawVerticalSeparator>;

// How a length is stored: as read, converted from twips, or converted and
// making the paper size custom.
enum class TdxDocSectionLengthKind : uint8_t { AsRead, Converted, Margin };

// A number or length of one of the section's records.
template <class TRecord, std::unique_ptr<TRecord> TdxSectionInfo::*ARecord,
          void (TRecord::*ASetter)(int32_t), TdxDocSectionLengthKind AKind>
class TdxDocCommandSectionValue : public TdxDocSectionCommandShort {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// Each use names a record type, the member holding it and a setter of that type; a mismatch fails
// to compile. TdxDocCommandTopMargin, for one, binds TdxSectionInfo::SectionMargins,
// TdxMarginsInfo::SetTop and the kind Margin.
#define ZENDREL_DOC_SECTION_VALUE(NAME, RECORD, FIELD, SETTER, KIND)                               \
  using NAME = TdxDocCommandSectionValue<RECORD, &TdxSectionInfo::FIELD, &RECORD::SETTER,          \
                                         TdxDocSectionLengthKind::KIND>;
// The kind has to agree with the export: for Converted and Margin the export passes twips from
// ToTwips, for AsRead it passes the model's number untouched. Changing a kind on one side only
// would scale the length once instead of there and back.
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandFirstPagePaperSource, TdxGeneralSectionInfo,
                          SectionGeneralSettings, SetFirstPagePaperSource, AsRead)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandOtherPagePaperSource, TdxGeneralSectionInfo,
                          SectionGeneralSettings, SetOtherPagePaperSource, AsRead)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandStep, TdxLineNumberingInfo, SectionLineNumbering, SetStep,
                          AsRead)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandStartingPageNumber, TdxPageNumberingInfo,
                          SectionPageNumbering, SetFirstPageNumber, AsRead)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandColumnSpace, TdxColumnsInfo, SectionColumns, SetSpace,
                          AsRead)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandLineNumberingDistance, TdxLineNumberingInfo,
                          SectionLineNumbering, SetDistance, AsRead)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandTopMargin, TdxMarginsInfo, SectionMargins, SetTop, Margin)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandBottomMargin, TdxMarginsInfo, SectionMargins, SetBottom,
                          Margin)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandLeftMargin, TdxMarginsInfo, SectionMargins, SetLeft, Margin)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandRightMargin, TdxMarginsInfo, SectionMargins, SetRight,
                          Margin)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandHeaderOffset, TdxMarginsInfo, SectionMargins,
                          SetHeaderOffset, Converted)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandFooterOffset, TdxMarginsInfo, SectionMargins,
                          SetFooterOffset, Converted)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandGutter, TdxMarginsInfo, SectionMargins, SetGutter, Converted)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandPageWidth, TdxPageInfo, SectionPage, SetWidth, Converted)
ZENDREL_DOC_SECTION_VALUE(TdxDocCommandPageHeight, TdxPageInfo, SectionPage, SetHeight, Converted)
#undef ZENDREL_DOC_SECTION_VALUE

// The page number as 32 bits.
class TdxDocCommandStartingPageNumberNew
    : public TdxDocCommandIntPropertyValueBase<TdxChangeActionType::Section> {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    // Ends in the same setter as the 16-bit TdxDocCommandStartingPageNumber, so in a list holding
    // both, the one executed last decides. The section export writes the 16-bit one.
    AContainer.SectionInfo->SectionPageNumbering->SetFirstPageNumber(Value);
  }
};

// The byte is a code, not the character. A separator outside the four listed below becomes 0 on
// writing, so afterwards it can't be told from any other unlisted one.
class TdxDocCommandChapterSeparator : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // '.' 1, ':' 2, U+2014 3, U+2013 4, any other 0.
  void SetChapterSeparator(Char AValue);
};

class TdxDocCommandChapterHeaderStyle : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.SectionInfo->SectionPageNumbering->SetChapterHeaderStyle(Value);
  }
};

// One column keeps its width whatever the byte says.
class TdxDocCommandEqualWidthColumns : public TdxDocSectionCommandBool {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
};

// The model holds an enumerator and the list a byte: StartType gives the enumerator for the byte,
// and the export sets the byte through SetStartType instead of assigning Value.
class TdxDocCommandStartType : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxRichEditSectionStartType StartType() const;
  void SetStartType(TdxRichEditSectionStartType AValue);
};

// The nfc code of the page, footnote or endnote numbering.
enum class TdxDocNumberingTarget : uint8_t { Page, FootNote, EndNote };

// ATarget tells apart three otherwise equal commands, for page numbers, footnotes and endnotes.
// The base is the general command and not the byte one, so Read and Write are overridden as well.
template <TdxDocNumberingTarget ATarget>
class TdxDocCommandNumberingFormatOf : public TdxDocCommandOf<TdxChangeActionType::Section> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  void Write(BinaryWriter& AWriter) const override;
  TdxRichEditNumberingFormat NumberingFormat() const;
  void SetNumberingFormat(TdxRichEditNumberingFormat AValue);

  // Holds the stored code, not the enumerator, so go through SetNumberingFormat when starting from
  // a model value.
  int32_t Value = 0;
};
using TdxDocCommandNumberingFormat = TdxDocCommandNumberingFormatOf<TdxDocNumberingTarget::Page>;
using TdxDocCommandFootNoteNumberingFormat =
    TdxDocCommandNumberingFormatOf<TdxDocNumberingTarget::FootNote>;
using TdxDocCommandEndNoteNumberingFormat =
    TdxDocCommandNumberingFormatOf<TdxDocNumberingTarget::EndNote>;

class TdxDocCommandUseStartingPageNumber : public TdxDocSectionCommandBool {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    // The file says that the section uses its own starting number, the model that it continues,
    // hence the negation: a stored true gives SetContinueNumbering(false). The number itself comes
    // from a separate modifier.
    AContainer.SectionInfo->SectionPageNumbering->SetContinueNumbering(!Value);
  }
};

// The line numbering restart: 0 NewPage, 1 NewSection, any other Continuous.
class TdxDocCommandNumberingRestartType : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxRichEditLineNumberingRestart NumberingRestartType() const;
  // The cast makes the enumerators' numbers part of the file format: NewPage has to be 0 and
  // NewSection 1 for NumberingRestartType to read back what was written. Reordering the
  // enumeration would change what is saved.
  void SetNumberingRestartType(TdxRichEditLineNumberingRestart AValue) {
    Value = static_cast<uint8_t>(AValue);
  }
};

class TdxDocCommandVerticalTextAlignment : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxVerticalAlignment VerticalTextAlignment() const;
  void SetVerticalTextAlignment(TdxVerticalAlignment AValue);
};

class TdxDocCommandPageOrientation : public TdxDocSectionCommandByte {
public:
  // Sets the flag alone; the page width and height come from their own modifiers and aren't
  // swapped here.
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.SectionInfo->SectionPage->SetLandscape(Landscape());
  }
  // Only 2 means landscape, so 0, 1 and 3 are all portrait. SetLandscape stores 1 for portrait,
  // which reads back as false.
  bool Landscape() const { return Value == 2; }
  void SetLandscape(bool AValue) { Value = AValue ? 2 : 1; }
};

// The note settings of footnotes or endnotes.
template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
class TdxDocCommandNotePosition : public TdxDocSectionCommandByte {
public:
  // ANote points to the footnote or the endnote record, which share one type; without it the two
  // aliases below would be the same class.
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxFootNotePosition Position() const;
  void SetPosition(TdxFootNotePosition AValue);
};
using TdxDocCommandFootNotePosition = TdxDocCommandNotePosition<&TdxSectionInfo::FootNote>;
using TdxDocCommandEndNotePosition = TdxDocCommandNotePosition<&TdxSectionInfo::EndNote>;

template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
class TdxDocCommandNoteNumberingRestartType : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxRichEditLineNumberingRestart NumberingRestartType() const;
  void SetNumberingRestartType(TdxRichEditLineNumberingRestart AValue);
};
using TdxDocCommandFootNoteNumberingRestartType =
    TdxDocCommandNoteNumberingRestartType<&TdxSectionInfo::FootNote>;
using TdxDocCommandEndNoteNumberingRestartType =
    TdxDocCommandNoteNumberingRestartType<&TdxSectionInfo::EndNote>;

// A negative starting number is taken as 0.
template <std::unique_ptr<TdxFootNoteInfo> TdxSectionInfo::*ANote>
class TdxDocCommandNoteStartingNumber : public TdxDocSectionCommandShort {
public:
  // The clamp applies to what the model gets: -3 gives 0 and 5 gives 5, while Value keeps the
  // number as read.
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    (*AContainer.SectionInfo.*ANote)->SetStartingNumber(std::max(Value, 0));
  }
};
using TdxDocCommandFootNoteStartingNumber =
    TdxDocCommandNoteStartingNumber<&TdxSectionInfo::FootNote>;
using TdxDocCommandEndNoteStartingNumber =
    TdxDocCommandNoteStartingNumber<&TdxSectionInfo::EndNote>;

class TdxDocCommandTextDirection : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  TdxTextDirection TextDirection() const;
  void SetTextDirection(TdxTextDirection AValue);
};

class TdxDocCommandRTLGutter : public TdxDocSectionCommandByte {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.SectionInfo->SectionMargins->SetGutterAlignment(GutterAlignment());
  }
  // A byte of 1 is right, and any other, not just 0, is left. There is no code for a top or bottom
  // gutter, so this never returns either of them.
  TdxSectionGutterAlignment GutterAlignment() const {
    return Value == 1 ? TdxSectionGutterAlignment::Right : TdxSectionGutterAlignment::Left;
  }
  void SetGutterAlignment(TdxSectionGutterAlignment AValue);
};

// The stored value is the column count less one; at most the model's
// highest number of columns are made.
class TdxDocCommandColumnCount : public TdxDocSectionCommandShort {
public:
  // The width and space modifiers address columns by index and are ignored when the index is past
  // the columns made here, so the count has to be executed before them. A stored 2 stands for
  // three columns.
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // Writes Value - 1 and keeps it.
  void Write(BinaryWriter& AWriter) const override;
};

// The stored value is the starting line number less one.
class TdxDocCommandStartLineNumber : public TdxDocSectionCommandShort {
public:
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override {
    AContainer.SectionInfo->SectionLineNumbering->SetStartingLineNumber(Value + 1);
  }
  // The export puts the starting number itself in Value and leaves the subtraction to this method,
  // so a caller must not subtract first: a start of 10 is stored as 9.
  void Write(BinaryWriter& AWriter) const override;
};

// A column's width or the space after it, by index; an index past the
// columns is ignored.
class TdxDocCommandColumnWidth : public TdxDocCommandOf<TdxChangeActionType::Section> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // At least 720 twips.
  void Write(BinaryWriter& AWriter) const override;

  // Counts from 0; one byte can express the indexes 0 to 255.
  uint8_t ColumnIndex = 0;
  // The minimum applies on writing: a width of 500 is written as 720 and so comes back wider.
  int32_t ColumnWidth = 0;
};

// Tied to the width command by the same index; the space lies after that column, not before it.
class TdxDocCommandNotEvenlyColumnsSpace : public TdxDocCommandOf<TdxChangeActionType::Section> {
public:
  void Read(TdxDocBytes ASprm) override;
  void Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) override;
  // 0 to MaxLengthInTwips.
  void Write(BinaryWriter& AWriter) const override;

  uint8_t ColumnIndex = 0;
  // Bounded when written, so a negative space is stored as 0.
  int32_t ColumnSpace = 0;
};

} // namespace zendrel
