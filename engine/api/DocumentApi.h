// The document API's documents: a sub-document (one piece of text with its
// own content: main text, header, footer, text box) and the whole document,
// with positions, ranges, search and the selection. The operations arrive
// with the classes that implement them; declared now are the units, update
// batches, style collections, default properties and mail merge.
#pragma once

#include <cstdint>

#include "engine/api/ApiTypes.h"
#include "engine/units/UIUnit.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class IdxRichEditCharacterProperties;
class IdxRichEditCharacterPropertiesBase;
class IdxRichEditCharacterStyleCollection;
class IdxRichEditMailMergeOptions;
class IdxRichEditParagraphProperties;
class IdxRichEditParagraphPropertiesBase;
class IdxRichEditParagraphStyleCollection;
class IdxRichEditTablePropertiesBase;
class IdxRichEditTableStyleCollection;
class Stream;

class IdxRichEditDocumentPosition : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{BAAA5FBF-304C-4294-9AAA-CA68DEC84CF9}");
};
class IdxRichEditDocumentRange : public virtual IInterface {};
class IdxRichEditSearchResult : public virtual IInterface {};
class IdxRichEditRegexSearchResult : public virtual IdxRichEditSearchResult {};
class IdxRichEditRegexSearchGroup : public virtual IInterface {};
class IdxRichEditRegexSearchMatch : public virtual IdxRichEditRegexSearchGroup {};

class IdxRichEditSubDocument : public virtual IInterface {
public:
  // Models the range's paragraphs, or characters, for one batch of changes:
  // the begin call opens the model's update, the end call writes the
  // changes in one history transaction and closes it, also when writing
  // fails.
  virtual IntfPtr<IdxRichEditParagraphProperties> BeginUpdateParagraphs(int32_t AStart,
                                                                        int32_t ALength) = 0;
  virtual void EndUpdateParagraphs(IdxRichEditParagraphProperties* AProperties) = 0;
  virtual IntfPtr<IdxRichEditCharacterProperties> BeginUpdateCharacters(int32_t AStart,
                                                                        int32_t ALength) = 0;
  virtual void EndUpdateCharacters(IdxRichEditCharacterProperties* AProperties) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual TdxRichEditSubDocumentType GetSubDocumentType() = 0;
};

class IdxRichEditDocument : public virtual IdxRichEditSubDocument {
public:
  virtual IntfPtr<IdxRichEditCharacterStyleCollection> CharacterStyles() = 0;
  virtual IntfPtr<IdxRichEditParagraphStyleCollection> ParagraphStyles() = 0;
  virtual IntfPtr<IdxRichEditTableStyleCollection> TableStyles() = 0;
  virtual IntfPtr<IdxRichEditCharacterPropertiesBase> DefaultCharacterProperties() = 0;
  virtual IntfPtr<IdxRichEditParagraphPropertiesBase> DefaultParagraphProperties() = 0;
  virtual IntfPtr<IdxRichEditTablePropertiesBase> DefaultTableProperties() = 0;
  virtual TdxRichEditDocumentUnit Unit() = 0;
  virtual void SetUnit(TdxRichEditDocumentUnit AValue) = 0;

  // New options with their initial values.
  virtual IntfPtr<IdxRichEditMailMergeOptions> CreateMailMergeOptions() = 0;
  // The merged result goes to a file or a stream in the format, or into
  // another document, with default options or the given ones.
  virtual void MailMerge(const String& AFileName, TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(Stream& AStream, TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(IdxRichEditDocument* ATargetDocument) = 0;
  virtual void MailMerge(IdxRichEditMailMergeOptions* AOptions, const String& AFileName,
                         TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(IdxRichEditMailMergeOptions* AOptions, Stream& AStream,
                         TdxRichEditDocumentFormat AFormat) = 0;
  virtual void MailMerge(IdxRichEditMailMergeOptions* AOptions,
                         IdxRichEditDocument* ATargetDocument) = 0;
};

} // namespace zendrel
