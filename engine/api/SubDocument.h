// The document API's object over one piece table of a document (the main
// text, a header, a footer, a text box), and the document root over the
// main piece table, which the document server hands out.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/api/DocumentApi.h"
#include "engine/api/SubDocumentBase.h"

namespace zendrel {

class TdxEventArgs;
class TdxNativeDocument;
class TdxUnitConverter;
class TdxWidthUnit;

class TdxNativeSubDocument : public TdxNativeSubDocumentBase,
                             public virtual IdxRichEditSubDocument {
public:
  // Made through Create, which runs the life cycle's hooks.
  TdxNativeSubDocument(TdxPieceTable* APieceTable, TdxInnerRichEditDocumentServer* AServer);
  ~TdxNativeSubDocument() override;
  static IntfPtr<TdxNativeSubDocument> Create(TdxPieceTable* APieceTable,
                                              TdxInnerRichEditDocumentServer* AServer);

  // Raises "Error: this document is no longer valid" once finalised.
  void CheckValid() const;
  // The document root of the server.
  TdxNativeDocument* GetOwnerDocument() const;
  TdxNativeDocument* MainDocument() const { return GetOwnerDocument(); }

  // ---- Units ----
  TdxRichEditDocumentUnit Unit() const;
  void SetUnitValue(TdxRichEditDocumentUnit AValue);
  void UnitsChanged() override;
  // API values are singles: a NaN, an infinity or a value whose model units
  // do not fit an integer raises the invalid-value error for AName before
  // anything is converted.
  int32_t UnitsToModelUnits(float AValue, StringView AName = u"value") const;
  float UnitsToModelUnitsF(float AValue, StringView AName = u"value") const;
  float ModelUnitsToUnits(int32_t AValue) const;
  float ModelUnitsToUnitsF(float AValue) const;
  std::optional<float> ModelUnitsToUnits(std::optional<int32_t> AValue) const;
  std::optional<float> ModelUnitsToUnitsF(std::optional<float> AValue) const;
  float ModelUnitsToPointsF(float AValue) const;
  float PointsToModelUnitsF(float AValue, StringView AName = u"value") const;
  float GetWidthUnitFixedValue(const TdxWidthUnit& AUnitValue) const;
  void SetWidthUnitFixedValue(TdxWidthUnit& AUnitValue, float AValue,
                              StringView AName = u"value") const;
  float GetWidthValue(const TdxWidthUnit& AUnitValue) const;
  void SetWidthValue(TdxWidthUnit& AUnitValue, float AValue, StringView AName = u"value") const;

  // ---- IdxRichEditSubDocument ----
  IntfPtr<IdxRichEditParagraphProperties> BeginUpdateParagraphs(int32_t AStart,
                                                                int32_t ALength) override;
  void EndUpdateParagraphs(IdxRichEditParagraphProperties* AProperties) override;
  IntfPtr<IdxRichEditCharacterProperties> BeginUpdateCharacters(int32_t AStart,
                                                                int32_t ALength) override;
  void EndUpdateCharacters(IdxRichEditCharacterProperties* AProperties) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  TdxRichEditSubDocumentType GetSubDocumentType() override;

  // 0 up to the final paragraph mark's position.
  int32_t NormalizeLogPosition(int32_t ALogPosition) const;
  // The start of the first and the end of the last paragraph the range
  // touches, the range kept inside the text.
  void CalculateParagraphsRange(int32_t AStart, int32_t ALength, int32_t& AFrom,
                                int32_t& ALengthOut) const;

private:
  TdxUnitConverter* FUnitConverter = nullptr;
  TdxUnitConverter* FPointsConverter = nullptr;
};

class TdxNativeDocument : public TdxNativeSubDocument, public IdxRichEditDocument {
public:
  TdxNativeDocument(TdxPieceTable* APieceTable, TdxInnerRichEditDocumentServer* AServer);
  ~TdxNativeDocument() override;
  static IntfPtr<TdxNativeDocument> Create(TdxPieceTable* APieceTable,
                                           TdxInnerRichEditDocumentServer* AServer);

  // Releases every API object and makes them anew from the content; runs
  // whenever the content is replaced or cleared.
  void Reinitialize();

  IntfPtr<IdxRichEditCharacterStyleCollection> CharacterStyles() override;
  IntfPtr<IdxRichEditParagraphStyleCollection> ParagraphStyles() override;
  IntfPtr<IdxRichEditTableStyleCollection> TableStyles() override;
  IntfPtr<IdxRichEditCharacterPropertiesBase> DefaultCharacterProperties() override;
  IntfPtr<IdxRichEditParagraphPropertiesBase> DefaultParagraphProperties() override;
  IntfPtr<IdxRichEditTablePropertiesBase> DefaultTableProperties() override;
  TdxRichEditDocumentUnit Unit() override { return TdxNativeSubDocument::Unit(); }
  void SetUnit(TdxRichEditDocumentUnit AValue) override { SetUnitValue(AValue); }

  IntfPtr<IdxRichEditMailMergeOptions> CreateMailMergeOptions() override;
  void MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(IdxRichEditDocument* ATargetDocument) override;
  void MailMerge(IdxRichEditMailMergeOptions* AOptions, const String& AFileName,
                 TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(IdxRichEditMailMergeOptions* AOptions, Stream& AStream,
                 TdxRichEditDocumentFormat AFormat) override;
  void MailMerge(IdxRichEditMailMergeOptions* AOptions,
                 IdxRichEditDocument* ATargetDocument) override;

protected:
  void CreateApiObjects() override;
  void ReleaseApiObjects() override;
  void SubscribeInternalAPIEventsCore() override;
  void UnsubscribeInternalAPIEventsCore() override;

private:
  void OnDocumentReplaced(void* ASender, TdxEventArgs& AArgs);

  IntfPtr<IdxRichEditCharacterStyleCollection> FCharacterStyles;
  IntfPtr<IdxRichEditCharacterPropertiesBase> FDefaultCharacterProperties;
  IntfPtr<IdxRichEditParagraphPropertiesBase> FDefaultParagraphProperties;
  IntfPtr<IdxRichEditParagraphStyleCollection> FParagraphStyles;
  IntfPtr<IdxRichEditTablePropertiesBase> FDefaultTableProperties;
  IntfPtr<IdxRichEditTableStyleCollection> FTableStyles;
};

// Registers the document API's factory with the document server: from then
// on every server hands out its API document and merge options.
void RegisterDocumentApi();

} // namespace zendrel
