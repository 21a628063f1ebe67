// What runs use of the layout's measurer to measure themselves. The
// measurer and the record of the box being measured belong to the layout,
// which implements this interface; a run reads which characters the box
// covers, picks its text and font, and hands them back to be measured.
#pragma once

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRectangularObject;
class TdxBoxInfo;
class TdxFontInfo;

class IdxObjectMeasurer {
public:
  virtual ~IdxObjectMeasurer() = default;

  // Sets the box's size to that of AText drawn in the font.
  virtual void MeasureText(TdxBoxInfo* ABoxInfo, const String& AText, TdxFontInfo* AFontInfo) = 0;
  // The same for text read where it lies, which stays there while it is
  // measured: a measurer with a cache of its own looks it up uncopied.
  virtual void MeasureTextView(TdxBoxInfo* ABoxInfo, StringView AText, TdxFontInfo* AFontInfo) {
    MeasureText(ABoxInfo, String(AText), AFontInfo);
  }
  // The size of the object in layout units, each side at least 1.
  virtual TSize MeasureRectangularObject(IdxRectangularObject* AObject) = 0;
  virtual void BeginTextMeasure() = 0;
  virtual void EndTextMeasure() = 0;
  // When fewer characters of AText than the box covers fit into AMaxWidth,
  // and at least one does, moves the box's end back to the last one that
  // fits and answers true; otherwise leaves the box alone.
  virtual bool TryAdjustEndPositionToFit(TdxBoxInfo* ABoxInfo, const String& AText,
                                         TdxFontInfo* AFontInfo, int32_t AMaxWidth) = 0;

  // The record is the layout's: its first and last character, and its size.
  virtual TdxFormatterPosition BoxInfoStartPos(const TdxBoxInfo* ABoxInfo) const = 0;
  virtual TdxFormatterPosition BoxInfoEndPos(const TdxBoxInfo* ABoxInfo) const = 0;
  virtual TSize BoxInfoSize(const TdxBoxInfo* ABoxInfo) const = 0;
  virtual void SetBoxInfoSize(TdxBoxInfo* ABoxInfo, const TSize& ASize) = 0;
};

} // namespace zendrel
