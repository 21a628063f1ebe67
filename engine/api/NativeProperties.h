// The factory of the document API's property objects and the conversions
// they share: range objects and their apply, objects bound to model
// holders and to the document's defaults, tab stops both ways, and the
// table masks.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/api/ApiObject.h"
#include "engine/api/ApiTypes.h"
#include "platform/core/Interface.h"

namespace zendrel {

class IdxRichEditCharacterProperties;
class IdxRichEditCharacterPropertiesBase;
class IdxRichEditParagraphProperties;
class IdxRichEditParagraphPropertiesBase;
class IdxRichEditTabInfo;
class IdxRichEditTabInfoCollection;
class IdxRichEditTablePropertiesBase;
class TdxCharacterProperties;
class TdxNativeSubDocument;
class TdxParagraphProperties;
class TdxTabFormattingInfo;
class TdxTabInfo;
class TdxTableProperties;

class TdxNativeProperties {
public:
  // ---- Characters ----
  static IntfPtr<IdxRichEditCharacterProperties>
  GetNativeCharacterProperties(TdxNativeSubDocument* ADocument, int32_t AFrom, int32_t ALength);
  // An object that is no range object of this API raises the
  // invalid-argument error.
  static void ApplyRichEditCharacterProperties(IdxRichEditCharacterProperties* AProperties);
  // Bound to a model holder (a style's, a list level's): each use checks
  // AValidity first, as the holder goes with its owner.
  static IntfPtr<IdxRichEditCharacterPropertiesBase>
  GetNativeSimpleCharacterProperties(TdxCharacterProperties* AProperties,
                                     const TdxNativeValidity& AValidity);
  // The document's defaults: each use checks AValidity first (a load frees
  // them).
  static IntfPtr<IdxRichEditCharacterPropertiesBase>
  GetDefaultCharacterProperties(TdxCharacterProperties* AProperties,
                                const TdxNativeValidity& AValidity);

  // ---- Paragraphs ----
  static IntfPtr<IdxRichEditParagraphProperties>
  GetNativeParagraphProperties(TdxNativeSubDocument* ADocument, int32_t AFrom, int32_t ALength);
  static void ApplyRichEditParagraphProperties(IdxRichEditParagraphProperties* AProperties);
  static IntfPtr<IdxRichEditParagraphPropertiesBase>
  GetNativeSimpleParagraphProperties(TdxNativeSubDocument* ADocument,
                                     TdxParagraphProperties* AParagraphProperties,
                                     const TdxNativeValidity& AValidity);
  static IntfPtr<IdxRichEditParagraphPropertiesBase>
  GetDefaultParagraphProperties(TdxNativeSubDocument* ADocument,
                                TdxParagraphProperties* AProperties,
                                const TdxNativeValidity& AValidity);

  // ---- Tab stops: positions in the document's unit, rounded to model units ----
  static IntfPtr<IdxRichEditTabInfo> CreateTabInfo(TdxNativeSubDocument* ADocument,
                                                   const TdxTabInfo& ATabInfo);
  static IntfPtr<IdxRichEditTabInfoCollection>
  CreateTabInfoCollection(TdxNativeSubDocument* ADocument, const TdxTabFormattingInfo& ATabs);
  // A tab of another implementation raises the invalid-argument error.
  static TdxTabInfo CreateModelTabInfo(TdxNativeSubDocument* ADocument,
                                       IdxRichEditTabInfo* ATabInfo);
  static std::unique_ptr<TdxTabFormattingInfo>
  CreateModelTabInfoCollection(TdxNativeSubDocument* ADocument,
                               IdxRichEditTabInfoCollection* ATabs);

  // ---- Tables ----
  static IntfPtr<IdxRichEditTablePropertiesBase>
  GetDefaultTableProperties(TdxNativeSubDocument* ADocument, TdxTableProperties* AProperties,
                            const TdxNativeValidity& AValidity);
  // The model use masks of API masks, flag by flag (UseBorders: all six
  // border flags).
  static int32_t ApiMaskToModelMask(TdxRichEditTablePropertiesMask AMask);
  static int32_t ApiMaskToModelMask(TdxRichEditTableCellPropertiesMask AMask);
};

} // namespace zendrel
