// The two-way conversions between the small integer codes of .doc files and
// the model's enumerations, the toggle resolution of character properties
// and the reader of a formatted disk page's file positions. Codes not listed
// map to the stated default; none of them fails.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zendrel {

class BinaryReader;
enum class TdxRichEditParagraphAlignment : uint8_t;
enum class TdxListNumberAlignment : uint8_t;
enum class TdxVerticalAlignment : uint8_t;
enum class TdxWidthUnitType : uint8_t;
enum class TdxMergingState : uint8_t;
enum class TdxTextDirection : uint8_t;
enum class TdxFootNotePosition : uint8_t;
enum class TdxRichEditLineNumberingRestart : uint8_t;
enum class TdxRichEditShapeRelativeHorizontalPosition : uint8_t;
enum class TdxRichEditShapeRelativeVerticalPosition : uint8_t;
enum class TdxDrawingObjectTextWrapSide : uint8_t;
enum class TdxDocumentProtectionType : uint8_t;
enum class TdxRichEditNumberingFormat : uint8_t;
enum class TdxRichEditStrikeoutType : uint8_t;

TdxRichEditParagraphAlignment ParagraphAlignmentFromJc(uint8_t ACode);
uint8_t ParagraphAlignmentToJc(TdxRichEditParagraphAlignment AValue);
TdxListNumberAlignment ListNumberAlignmentFromJc(uint8_t ACode);
uint8_t ListNumberAlignmentToJc(TdxListNumberAlignment AValue);
TdxVerticalAlignment VerticalAlignmentFromCode(uint8_t ACode);
uint8_t VerticalAlignmentToCode(TdxVerticalAlignment AValue);
TdxWidthUnitType WidthUnitTypeFromFts(uint8_t ACode);
uint8_t WidthUnitTypeToFts(TdxWidthUnitType AValue);
TdxMergingState HorizontalMergingFromCode(uint8_t ACode);
TdxMergingState VerticalMergingFromCode(uint8_t ACode);
uint8_t VerticalMergingToCode(TdxMergingState AValue);
TdxTextDirection TextDirectionFromCode(uint8_t ACode);
TdxFootNotePosition FootNotePositionFromCode(uint8_t ACode);
uint8_t FootNotePositionToCode(TdxFootNotePosition AValue);
uint8_t FootNotePositionToDopCode(TdxFootNotePosition AValue);
TdxRichEditLineNumberingRestart NumberingRestartFromCode(uint8_t ACode);
uint8_t NumberingRestartToCode(TdxRichEditLineNumberingRestart AValue);
TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionTypeFromCode(uint8_t ACode);
uint8_t HorizontalPositionTypeToCode(TdxRichEditShapeRelativeHorizontalPosition AValue);
TdxRichEditShapeRelativeVerticalPosition VerticalPositionTypeFromCode(uint8_t ACode);
uint8_t VerticalPositionTypeToCode(TdxRichEditShapeRelativeVerticalPosition AValue);
// A wrap type's ordinal, or NoWrapMarker for an object in front of or behind
// the text.
constexpr uint8_t NoWrapMarker = 255;
uint8_t TextWrapTypeFromCode(uint8_t ACode);
uint8_t TextWrapTypeToCode(uint8_t AValue);
TdxDrawingObjectTextWrapSide TextWrapSideFromCode(uint8_t ACode);
uint8_t TextWrapSideToCode(TdxDrawingObjectTextWrapSide AValue);
TdxDocumentProtectionType ProtectionTypeFromDopCode(uint8_t ACode);
uint8_t ProtectionTypeToDopCode(TdxDocumentProtectionType AValue);
TdxDocumentProtectionType ProtectionTypeFromRangeCode(uint8_t ACode);
uint8_t ProtectionTypeToRangeCode(TdxDocumentProtectionType AValue);
TdxRichEditNumberingFormat NumberingFormatFromNfc(uint8_t ACode);
uint8_t NumberingFormatToNfc(TdxRichEditNumberingFormat AValue);

// Toggle bytes: 0x00 off, 0x01 on, 0x80 the style's value, 0x81 its
// opposite; any other byte is off.
bool ApplyToggle(bool ABaseValue, uint8_t AToggle);
TdxRichEditStrikeoutType ResolveStrikeoutType(uint8_t AStrike, uint8_t ADoubleStrike,
                                              TdxRichEditStrikeoutType ABaseType);

// The crun + 1 file positions of the 512-byte page at AOffset, or {0} when
// the page lies past the end of the stream. A crun above AMaxCount (the most
// entries a page of its kind holds) is a damaged page whose entries cannot
// be told from its property lists: none.
std::optional<std::vector<int32_t>> ReadFkpFileOffsets(BinaryReader& AReader, int64_t AOffset,
                                                       int32_t AMaxCount = 101);

} // namespace zendrel
