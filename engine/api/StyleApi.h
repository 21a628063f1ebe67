// Styles in the document API: the character, paragraph and table style
// objects over the model's styles, and the three style collections of the
// document. A style object wraps a model style it does not own (except one
// made by CreateNew and not yet added, which it keeps until Add); reading a
// style twice gives two objects over the same model style.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/CharacterApi.h"
#include "engine/api/ParagraphApi.h"
#include "engine/api/TableApi.h"
#include "engine/base/Exceptions.h"
#include "engine/formatting/StyleBase.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditParagraphStyle;
class IdxRichEditTableConditionalStyleProperties;
class IdxRichEditTableStyle;
class IdxRichEditTableCellPropertiesBase;
class IdxRichEditTablePropertiesBase;
class TdxCharacterStyle;
class TdxNativeDocument;
class TdxParagraphStyle;
class TdxTabProperties;
enum class TdxRichEditConditionalTableStyleFormattingType : uint8_t;
class TdxTableConditionalStyle;
class TdxTableStyle;

class IdxRichEditCharacterStyle : public virtual IdxRichEditCharacterPropertiesBase {
public:
  virtual bool IsDeleted() = 0;
  virtual IntfPtr<IdxRichEditParagraphStyle> LinkedStyle() = 0;
  virtual String Name() = 0;
  virtual IntfPtr<IdxRichEditCharacterStyle> Parent() = 0;
  virtual bool Primary() = 0;
  virtual void SetLinkedStyle(IdxRichEditParagraphStyle* AValue) = 0;
  virtual void SetName(const String& AValue) = 0;
  virtual void SetParent(IdxRichEditCharacterStyle* AValue) = 0;
  virtual void SetPrimary(bool AValue) = 0;
};

class IdxRichEditParagraphStyle : public virtual IdxRichEditParagraphPropertiesWithTabs {
public:
  virtual IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() = 0;
  virtual bool IsDeleted() = 0;
  virtual IntfPtr<IdxRichEditCharacterStyle> LinkedStyle() = 0;
  virtual int32_t ListLevelIndex() = 0;
  virtual String Name() = 0;
  virtual IntfPtr<IdxRichEditParagraphStyle> NextStyle() = 0;
  virtual int32_t NumberingListIndex() = 0;
  virtual IntfPtr<IdxRichEditParagraphStyle> Parent() = 0;
  virtual bool Primary() = 0;
  virtual void SetLinkedStyle(IdxRichEditCharacterStyle* AValue) = 0;
  virtual void SetListLevelIndex(int32_t AValue) = 0;
  virtual void SetName(const String& AValue) = 0;
  virtual void SetNextStyle(IdxRichEditParagraphStyle* AValue) = 0;
  virtual void SetNumberingListIndex(int32_t AValue) = 0;
  virtual void SetParent(IdxRichEditParagraphStyle* AValue) = 0;
  virtual void SetPrimary(bool AValue) = 0;
};

class IdxRichEditTableStyle : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() = 0;
  virtual IntfPtr<IdxRichEditTableConditionalStyleProperties> ConditionalStyleProperties() = 0;
  virtual bool IsDeleted() = 0;
  virtual String Name() = 0;
  virtual IntfPtr<IdxRichEditTableStyle> Parent() = 0;
  virtual IntfPtr<IdxRichEditParagraphProperties> ParagraphProperties() = 0;
  virtual IntfPtr<IdxRichEditTableCellPropertiesBase> TableCellProperties() = 0;
  virtual IntfPtr<IdxRichEditTablePropertiesBase> TableProperties() = 0;
  virtual void SetName(const String& AValue) = 0;
  virtual void SetParent(IdxRichEditTableStyle* AValue) = 0;
};
// The formatting of one area of a table style.
class IdxRichEditTableConditionalStyle : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() = 0;
  virtual IntfPtr<IdxRichEditParagraphProperties> ParagraphProperties() = 0;
  virtual IntfPtr<IdxRichEditTableCellPropertiesBase> TableCellProperties() = 0;
  virtual IntfPtr<IdxRichEditTablePropertiesBase> TableProperties() = 0;
};

// The areas' styles this object made: an area reads nil until
// CreateConditionalStyle made its style here.
class IdxRichEditTableConditionalStyleProperties : public virtual IInterface {
public:
  virtual IntfPtr<IdxRichEditTableConditionalStyle>
  Items(TdxRichEditConditionalTableStyleFormattingType AArea) = 0;
  virtual IntfPtr<IdxRichEditTableStyle> Owner() = 0;
  // The area's style, made in the model first when it has none.
  virtual IntfPtr<IdxRichEditTableConditionalStyle>
  CreateConditionalStyle(TdxRichEditConditionalTableStyleFormattingType AArea) = 0;
};
// Declared for completeness; no document gives cell styles.
class IdxRichEditTableCellStyle : public virtual IInterface {};

template <class I>
class IdxRichEditStyleCollection : public virtual IdxReadOnlyList<I> {
public:
  // The first style of exactly that name, deleted ones included, or nil.
  virtual IntfPtr<I> GetStyleByName(const String& AName) = 0;
  // A style not in the collection yet joins it (after validation); any
  // other is left alone.
  virtual void Add(I* AStyle) = 0;
  // A new style of the kind, not in the collection.
  virtual IntfPtr<I> CreateNew() = 0;
  // The style is marked deleted and stays counted; its users go to the
  // collection's first style.
  virtual void Delete(I* AStyle) = 0;
};
class IdxRichEditCharacterStyleCollection
    : public virtual IdxRichEditStyleCollection<IdxRichEditCharacterStyle> {};
class IdxRichEditParagraphStyleCollection
    : public virtual IdxRichEditStyleCollection<IdxRichEditParagraphStyle> {};
class IdxRichEditTableStyleCollection
    : public virtual IdxRichEditStyleCollection<IdxRichEditTableStyle> {};

// What every style object shares: the document, the model style, and the
// model style it owns until the collection takes it.
class TdxNativeStyleObject : public InterfacedObject {
public:
  TdxNativeStyleObject(TdxNativeDocument* ADocument, TdxStyleBase* AInnerStyle,
                       std::unique_ptr<TdxStyleBase> AOwnedStyle = nullptr);
  ~TdxNativeStyleObject() override;

  TdxNativeDocument* Document() const { return FDocument; }
  // What the style's formatting objects check before each use.
  const TdxNativeValidity& Validity() const { return FValidity; }
  // The model style; "Error: using deleted style" once a load freed it.
  TdxStyleBase* InnerStyleBase() const {
    FValidity.Check();
    return FInnerStyle;
  }
  // Hands over the style made by CreateNew; nil once the collection has it.
  std::unique_ptr<TdxStyleBase> TakeOwnedStyle() { return std::move(FOwnedStyle); }

protected:
  bool IsDeletedCore() const;
  String NameCore() const;
  void SetNameCore(const String& AValue);
  // The model style behind AParent (nil for nil); a style of another kind
  // or implementation raises the invalid-argument error.
  void SetParentCore(TdxStyleBase* AParent);

  TdxNativeDocument* FDocument;
  TdxStyleBase* FInnerStyle;
  std::unique_ptr<TdxStyleBase> FOwnedStyle;
  // The document's styles are freed by a load.
  TdxNativeValidity FValidity;
};

class TdxNativeCharacterStyle : public TdxNativeStyleObject, public IdxRichEditCharacterStyle {
public:
  TdxNativeCharacterStyle(TdxNativeDocument* ADocument, TdxCharacterStyle* AInnerStyle,
                          std::unique_ptr<TdxStyleBase> AOwnedStyle = nullptr);
  TdxCharacterStyle* InnerStyle() const;

#define ZENDREL_API_GETTER(TYPE, NAME)                                                             \
  std::optional<TYPE> NAME() override {                                                            \
    return FCharacterProperties->NAME();                                                           \
  }                                                                                                \
  void Set##NAME(std::optional<TYPE> AValue) override {                                            \
    FCharacterProperties->Set##NAME(AValue);                                                       \
  }
  ZENDREL_API_CHARACTER_PROPERTIES(ZENDREL_API_GETTER)
#undef ZENDREL_API_GETTER
  void Reset() override {
    FCharacterProperties->Reset();
  }
  void Reset(TdxRichEditCharacterPropertiesMask AMask) override {
    FCharacterProperties->Reset(AMask);
  }

  bool IsDeleted() override {
    return IsDeletedCore();
  }
  IntfPtr<IdxRichEditParagraphStyle> LinkedStyle() override;
  String Name() override {
    return NameCore();
  }
  IntfPtr<IdxRichEditCharacterStyle> Parent() override;
  bool Primary() override;
  void SetLinkedStyle(IdxRichEditParagraphStyle* AValue) override;
  void SetName(const String& AValue) override {
    SetNameCore(AValue);
  }
  void SetParent(IdxRichEditCharacterStyle* AValue) override;
  void SetPrimary(bool AValue) override;

private:
  IntfPtr<IdxRichEditCharacterPropertiesBase> FCharacterProperties;
};

class TdxNativeParagraphStyle : public TdxNativeStyleObject, public IdxRichEditParagraphStyle {
public:
  TdxNativeParagraphStyle(TdxNativeDocument* ADocument, TdxParagraphStyle* AInnerStyle,
                          std::unique_ptr<TdxStyleBase> AOwnedStyle = nullptr);
  TdxParagraphStyle* InnerStyle() const;

  IntfPtr<IdxRichEditTabInfoCollection> BeginUpdateTabs(bool AOnlyOwnTabs) override {
    return FParagraphProperties->BeginUpdateTabs(AOnlyOwnTabs);
  }
  void EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) override {
    FParagraphProperties->EndUpdateTabs(ATabs);
  }
  IntfPtr<IdxRichEditParagraphProperties> ParagraphProperties() override {
    return FParagraphProperties;
  }
  IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() override {
    return FCharacterProperties;
  }
  bool IsDeleted() override { return IsDeletedCore(); }
  IntfPtr<IdxRichEditCharacterStyle> LinkedStyle() override;
  int32_t ListLevelIndex() override;
  String Name() override { return NameCore(); }
  IntfPtr<IdxRichEditParagraphStyle> NextStyle() override;
  int32_t NumberingListIndex() override;
  IntfPtr<IdxRichEditParagraphStyle> Parent() override;
  bool Primary() override;
  void SetLinkedStyle(IdxRichEditCharacterStyle* AValue) override;
  void SetListLevelIndex(int32_t AValue) override;
  void SetName(const String& AValue) override { SetNameCore(AValue); }
  void SetNextStyle(IdxRichEditParagraphStyle* AValue) override;
  void SetNumberingListIndex(int32_t AValue) override;
  void SetParent(IdxRichEditParagraphStyle* AValue) override;
  void SetPrimary(bool AValue) override;

  // "NumberingListIndex refers to a list that does not exist." for an
  // index at or beyond the document's lists.
  void ValidateNumberingListIndex(int32_t AValue) const;
  void ValidateStyleProperties();

private:
  IntfPtr<IdxRichEditParagraphProperties> FParagraphProperties;
  IntfPtr<IdxRichEditCharacterPropertiesBase> FCharacterProperties;
};

class TdxNativeTableStyle : public TdxNativeStyleObject, public IdxRichEditTableStyle {
public:
  TdxNativeTableStyle(TdxNativeDocument* ADocument, TdxTableStyle* AInnerStyle,
                      std::unique_ptr<TdxStyleBase> AOwnedStyle = nullptr);
  TdxTableStyle* InnerStyle() const;

  IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() override {
    return FCharacterProperties;
  }
  IntfPtr<IdxRichEditTableConditionalStyleProperties> ConditionalStyleProperties() override {
    return FConditionalStyleProperties;
  }
  bool IsDeleted() override { return IsDeletedCore(); }
  String Name() override { return NameCore(); }
  IntfPtr<IdxRichEditTableStyle> Parent() override;
  IntfPtr<IdxRichEditParagraphProperties> ParagraphProperties() override {
    return FParagraphProperties;
  }
  IntfPtr<IdxRichEditTableCellPropertiesBase> TableCellProperties() override {
    return FTableCellProperties;
  }
  IntfPtr<IdxRichEditTablePropertiesBase> TableProperties() override { return FTableProperties; }
  void SetName(const String& AValue) override { SetNameCore(AValue); }
  void SetParent(IdxRichEditTableStyle* AValue) override;

private:
  IntfPtr<IdxRichEditCharacterPropertiesBase> FCharacterProperties;
  IntfPtr<IdxRichEditTableConditionalStyleProperties> FConditionalStyleProperties;
  IntfPtr<IdxRichEditParagraphProperties> FParagraphProperties;
  IntfPtr<IdxRichEditTableCellPropertiesBase> FTableCellProperties;
  IntfPtr<IdxRichEditTablePropertiesBase> FTableProperties;
};

class TdxNativeTableConditionalStyle : public InterfacedObject,
                                       public IdxRichEditTableConditionalStyle {
public:
  // AValidity: the owning table style's.
  TdxNativeTableConditionalStyle(TdxNativeDocument* ADocument,
                                 TdxTableConditionalStyle* AInnerStyle,
                                 TdxNativeValidity AValidity);
  TdxTableConditionalStyle* InnerStyle() const {
    FValidity.Check();
    return FInnerStyle;
  }

  // Each made on first read, checked as the table style is.
  IntfPtr<IdxRichEditCharacterPropertiesBase> CharacterProperties() override;
  IntfPtr<IdxRichEditParagraphProperties> ParagraphProperties() override;
  IntfPtr<IdxRichEditTableCellPropertiesBase> TableCellProperties() override;
  IntfPtr<IdxRichEditTablePropertiesBase> TableProperties() override;

private:
  TdxNativeDocument* FDocument;
  TdxTableConditionalStyle* FInnerStyle;
  TdxNativeValidity FValidity;
  IntfPtr<IdxRichEditCharacterPropertiesBase> FCharacterProperties;
  IntfPtr<IdxRichEditParagraphProperties> FParagraphProperties;
  IntfPtr<IdxRichEditTableCellPropertiesBase> FTableCellProperties;
  IntfPtr<IdxRichEditTablePropertiesBase> FTableProperties;
};

class TdxNativeTableConditionalStyleProperties : public InterfacedObject,
                                                 public IdxRichEditTableConditionalStyleProperties {
public:
  // AOwner is a plain back reference: the owner holds this object.
  explicit TdxNativeTableConditionalStyleProperties(TdxNativeTableStyle* AOwner) : FOwner(AOwner) {}

  IntfPtr<IdxRichEditTableConditionalStyle>
  Items(TdxRichEditConditionalTableStyleFormattingType AArea) override;
  IntfPtr<IdxRichEditTableStyle> Owner() override;
  IntfPtr<IdxRichEditTableConditionalStyle>
  CreateConditionalStyle(TdxRichEditConditionalTableStyleFormattingType AArea) override;

private:
  TdxNativeTableStyle* FOwner;
  IntfPtr<IdxRichEditTableConditionalStyle> FItems[13];
};

// A style's paragraph properties with its tab list.
class TdxNativeStyleParagraphProperties : public TdxNativeSimpleParagraphProperties,
                                          public IdxRichEditParagraphProperties {
public:
  TdxNativeStyleParagraphProperties(TdxNativeSubDocument* ADocument,
                                    TdxParagraphProperties* AProperties, TdxTabProperties* ATabs);

  // The style's own list whatever AOnlyOwnTabs says; nil when it has none.
  IntfPtr<IdxRichEditTabInfoCollection> BeginUpdateTabs(bool AOnlyOwnTabs) override;
  void EndUpdateTabs(IdxRichEditTabInfoCollection* ATabs) override;

private:
  TdxTabProperties* FTabs;
};

// The three levels every style collection shares: the items read through
// the model collection, and Add, CreateNew and Delete over it.
template <class I, class TWrapper, class TIntf>
class TdxNativeStyleCollectionBase : public InterfacedObject, public TIntf {
public:
  explicit TdxNativeStyleCollectionBase(TdxNativeDocument* ADocument) : FDocument(ADocument) {}

  int32_t Count() override { return GetInnerCollection()->Count(); }
  IntfPtr<I> GetItem(int32_t AIndex) override {
    return GetStyle(GetInnerCollection()->GetItem(AIndex));
  }
  IntfPtr<I> GetStyleByName(const String& AName) override {
    return GetStyle(GetInnerCollection()->GetStyleByName(AName));
  }
  virtual void Invalidate() {}
  // A new object over the model style; nil for nil.
  IntfPtr<I> GetStyle(TdxStyleBase* AStyle) {
    return AStyle ? CreateNativeStyle(AStyle, nullptr) : nullptr;
  }

  void Add(I* AStyle) override {
    TWrapper* style = NativeStyleOrRaise(AStyle);
    TdxStyleCollectionBase* collection = GetInnerCollection();
    if (collection->IndexOf(style->InnerStyleBase()) >= 0)
      return;
    ValidateStyleProperties(AStyle);
    if (std::unique_ptr<TdxStyleBase> owned = style->TakeOwnedStyle())
      collection->Add(std::move(owned));
    else
      collection->Add(style->InnerStyleBase());
  }
  IntfPtr<I> CreateNew() override {
    std::unique_ptr<TdxStyleBase> style = CreateInnerStyle();
    TdxStyleBase* inner = style.get();
    return CreateNativeStyle(inner, std::move(style));
  }
  void Delete(I* AStyle) override {
    GetInnerCollection()->Delete(NativeStyleOrRaise(AStyle)->InnerStyleBase());
  }

protected:
  virtual IntfPtr<I> CreateNativeStyle(TdxStyleBase* AStyle,
                                       std::unique_ptr<TdxStyleBase> AOwned) = 0;
  virtual TdxStyleCollectionBase* GetInnerCollection() = 0;
  // No parent, no name, not in the collection.
  virtual std::unique_ptr<TdxStyleBase> CreateInnerStyle() = 0;
  virtual void ValidateStyleProperties(I*) {}

  TdxNativeDocument* FDocument;

private:
  static TWrapper* NativeStyleOrRaise(I* AStyle) {
    auto* style = NativeObjectOf<TWrapper>(AStyle);
    if (!style)
      RaiseInvalidArgument(u"AStyle", AStyle ? u"" : u"nil");
    return style;
  }
};

class TdxNativeCharacterStyleCollection
    : public TdxNativeStyleCollectionBase<IdxRichEditCharacterStyle, TdxNativeCharacterStyle,
                                          IdxRichEditCharacterStyleCollection> {
public:
  using TdxNativeStyleCollectionBase::TdxNativeStyleCollectionBase;

protected:
  IntfPtr<IdxRichEditCharacterStyle>
  CreateNativeStyle(TdxStyleBase* AStyle, std::unique_ptr<TdxStyleBase> AOwned) override;
  TdxStyleCollectionBase* GetInnerCollection() override;
  std::unique_ptr<TdxStyleBase> CreateInnerStyle() override;
};

class TdxNativeParagraphStyleCollection
    : public TdxNativeStyleCollectionBase<IdxRichEditParagraphStyle, TdxNativeParagraphStyle,
                                          IdxRichEditParagraphStyleCollection> {
public:
  using TdxNativeStyleCollectionBase::TdxNativeStyleCollectionBase;

protected:
  IntfPtr<IdxRichEditParagraphStyle>
  CreateNativeStyle(TdxStyleBase* AStyle, std::unique_ptr<TdxStyleBase> AOwned) override;
  TdxStyleCollectionBase* GetInnerCollection() override;
  std::unique_ptr<TdxStyleBase> CreateInnerStyle() override;
  void ValidateStyleProperties(IdxRichEditParagraphStyle* AStyle) override;
};

class TdxNativeTableStyleCollection
    : public TdxNativeStyleCollectionBase<IdxRichEditTableStyle, TdxNativeTableStyle,
                                          IdxRichEditTableStyleCollection> {
public:
  using TdxNativeStyleCollectionBase::TdxNativeStyleCollectionBase;

protected:
  IntfPtr<IdxRichEditTableStyle> CreateNativeStyle(TdxStyleBase* AStyle,
                                                   std::unique_ptr<TdxStyleBase> AOwned) override;
  TdxStyleCollectionBase* GetInnerCollection() override;
  std::unique_ptr<TdxStyleBase> CreateInnerStyle() override;
};

} // namespace zendrel
