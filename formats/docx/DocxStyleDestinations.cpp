// The styles part: w:docDefaults and each w:style, which becomes (or
// updates) a paragraph, character, table, table-cell or numbering style of
// the model and leaves a record that maps its id to the model style.
#include <memory>
#include <vector>

#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/ImportInfos.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImportInfos.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"

namespace zendrel {

namespace {

// Reads the styles part through a stack of destinations whose handler tables choose the
// destination for each child element. The children of a w:style write into the formatting and id
// fields of the style destination below them, and the model style is found or made only when the
// w:style closes. Closing also adds a record from file id to model index, which later styles use
// to find their parent. Document defaults are collected the same way and copied to the model when
// their element closes. The importer's position and its default-style flags are shared by the
// styles, so they outlast a single destination.
TdxWordProcessingMLBaseImporter&
StyleImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter);
}

template <class T>
TdxDestination* StyleNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// The formatting collected for a style or for one area of a table style;
// the model styles receive copies. The table, row and cell properties are
// made when first asked for: most styles are paragraph and character
// styles, which never read them.
class TdxOpenXmlTableFormattingInfo : public NonCountedObject, public IdxCellPropertiesOwner {
public:
  // The two formattings are made from AModel, not FModel: members are initialised in declaration
  // order, and FModel, declared after them, has no value yet at that point.
  explicit TdxOpenXmlTableFormattingInfo(TdxDocumentModel* AModel)
      : CharacterFormatting(AModel->CreateEmptyCharacterFormatting()),
        ParagraphFormatting(AModel->CreateEmptyParagraphFormatting()), FModel(AModel) {}

  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override {
    return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
  }

  // Creates the object on the first call and returns the same one afterwards, so a call made only
  // to read also allocates. That is how a table style without w:tblPr still has empty properties
  // to copy.
  TdxTableProperties& TableProperties() {
    if (!FTableProperties)
      FTableProperties = std::make_unique<TdxTableProperties>(FModel->MainPieceTable());
    return *FTableProperties;
  }
  TdxTableRowProperties& TableRowProperties() {
    if (!FTableRowProperties)
      FTableRowProperties = std::make_unique<TdxTableRowProperties>(FModel->MainPieceTable());
    return *FTableRowProperties;
  }
  // The cell properties are given this object as their owner, so its address must not change while
  // they live. It is held by unique_ptr, and moving that pointer into FConditionalInfos leaves the
  // object where it is.
  TdxTableCellProperties& TableCellProperties() {
    if (!FTableCellProperties)
      FTableCellProperties =
          std::make_unique<TdxTableCellProperties>(FModel->MainPieceTable(), this);
    return *FTableCellProperties;
  }

  TdxRichEditConditionalTableStyleFormattingType ConditionType =
      TdxRichEditConditionalTableStyleFormattingType::WholeTable;
  std::unique_ptr<TdxCharacterFormattingBase> CharacterFormatting;
  std::unique_ptr<TdxParagraphFormattingBase> ParagraphFormatting;
  TdxTabFormattingInfo Tabs;

private:
  TdxDocumentModel* FModel;
  std::unique_ptr<TdxTableProperties> FTableProperties;
  std::unique_ptr<TdxTableRowProperties> FTableRowProperties;
  std::unique_ptr<TdxTableCellProperties> FTableCellProperties;
};

// What a w:style and a w:tblStylePr share: the formatting they collect.
class TdxStyleDestinationBase : public TdxElementDestination {
public:
  explicit TdxStyleDestinationBase(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FInfo(std::make_unique<TdxOpenXmlTableFormattingInfo>(AImporter.DocumentModel())) {}
  static const TdxElementHandlerTable& FormattingTable();

  // Child destinations are given raw pointers into this object, so it must stay in place until
  // they have closed; w:tblStylePr gives it away only in its own close, after its children are
  // done.
  std::unique_ptr<TdxOpenXmlTableFormattingInfo> FInfo;
  // Stays -1 unless the w:pPr child writes to it through the pointer it is given. The paragraph
  // fill tests for -2, and the style record carries the value as it is.
  int32_t FNumberingId = -1;
  int32_t FListLevelIndex = 0;
};

// Call it only from a handler: the destination being created is not on the stack yet, so the top
// is still the element that contains it. The cast is unchecked and holds because FormattingTable
// is used only by classes derived from TdxStyleDestinationBase.
TdxStyleDestinationBase& StyleBaseOnTop(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return *static_cast<TdxStyleDestinationBase*>(AImporter.PeekDestination());
}

// Built once, on the first call, and shared by later imports, so the lambdas capture nothing and
// look up the current style through the stack each time.
const TdxElementHandlerTable& TdxStyleDestinationBase::FormattingTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(
        u"pPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxStyleDestinationBase& style = StyleBaseOnTop(AImporter);
          return CreateDocxParagraphPropertiesDestination(
              AImporter, style.FInfo->ParagraphFormatting.get(), &style.FInfo->Tabs,
              &style.FNumberingId, &style.FListLevelIndex);
        });
    result.Add(
        u"rPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxStyleDestinationBase& style = StyleBaseOnTop(AImporter);
          // The reset comes before the child is created, so a second w:rPr in the same style does
          // not start from what the first one left.
          AImporter.DocumentModel()->ResetCharacterFormatting(
              style.FInfo->CharacterFormatting.get());
          return CreateDocxRunPropertiesDestination(AImporter,
                                                    style.FInfo->CharacterFormatting.get(), true);
        });
    result.Add(
        u"tblPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return CreateDocxStyleTablePropertiesDestination(
              AImporter, &StyleBaseOnTop(AImporter).FInfo->TableProperties());
        });
    result.Add(
        u"trPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return CreateDocxStyleTableRowPropertiesDestination(
              AImporter, &StyleBaseOnTop(AImporter).FInfo->TableRowProperties());
        });
    result.Add(
        u"tcPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return CreateDocxStyleTableCellPropertiesDestination(
              AImporter, &StyleBaseOnTop(AImporter).FInfo->TableCellProperties());
        });
    return result;
  }();
  return table;
}

class TdxStyleDestination : public TdxStyleDestinationBase {
public:
  using TdxStyleDestinationBase::TdxStyleDestinationBase;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  // Attributes can be read only while the reader stands on the start tag, so they are kept in
  // fields for ProcessElementClose. A missing w:default counts as false.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = StyleImporter(Importer());
    FId = importer.ReadAttribute(AReader, u"styleId");
    FStyleType = importer.ReadAttribute(AReader, u"type");
    FIsDefaultStyle = importer.GetWpSTOnOffValue(AReader, u"default", false);
  }

  // The model style is made at the end of the element, when the children have delivered name,
  // parent and formatting. A style without an id is dropped, since nothing in the file could refer
  // to it. A missing type means paragraph, and a type outside the five listed changes nothing. The
  // index is worked out before AddInfo runs, so a style is not yet in the records while its own
  // parent is looked up.
  void ProcessElementClose(TdxXmlReader&) override {
    if (FId.empty())
      return;
    if (FStyleType.empty())
      FStyleType = u"paragraph";
    TdxWordProcessingMLBaseImporter& importer = StyleImporter(Importer());
    if (FStyleType == u"paragraph")
      AddInfo(importer.ParagraphStyleInfos(), GetParagraphStyleIndex());
    else if (FStyleType == u"character")
      AddInfo(importer.CharacterStyleInfos(), GetCharacterStyleIndex());
    else if (FStyleType == u"table")
      AddInfo(importer.TableStyleInfos(), GetTableStyleIndex());
    else if (FStyleType == u"tableCell")
      AddInfo(importer.TableCellStyleInfos(), GetTableCellStyleIndex());
    else if (FStyleType == u"numbering")
      AddInfo(importer.NumberingStyleInfos(), GetNumberingStyleIndex());
  }

  // This and the next two hold ids as the file writes them, not model indexes: the style meant may
  // come later in the part, so they go into the record unresolved.
  String FParentId;
  String FLinkedStyleId;
  String FNextStyleId;
  String FStyleName;
  bool FHidden = false;
  bool FSemiHidden = false;
  bool FQFormat = false;
  std::vector<std::unique_ptr<TdxOpenXmlTableFormattingInfo>> FConditionalInfos;

private:
  void AddInfo(TdxOpenXmlStyleInfoCollection& AInfos, int32_t AIndex) {
    TdxOpenXmlStyleInfo info;
    info.StyleId = FId;
    info.ParentStyleId = FParentId;
    info.LinkedStyleId = FLinkedStyleId;
    info.NextStyleId = FNextStyleId;
    info.StyleIndex = AIndex;
    info.NumberingId = FNumberingId;
    info.ListLevelIndex = FListLevelIndex;
    AInfos.Add(std::move(info));
  }

  // The default item for the first default style of a kind, else the style
  // of the same name, else a new one; AFill fills it.
  template <class TStyle, class TFill>
  int32_t FindOrCreate(TdxStyleCollectionBase& AStyles, bool& ADefaultProcessed, TFill AFill,
                       const TdxOpenXmlStyleInfoCollection& AInfos) {
    // The flag lives in the importer, so it outlasts this destination. Say two paragraph styles
    // are marked default: the first fills item 0 whatever its name; the second, named Body, goes
    // on to the name search, which returns 3 if Body is item 3, and otherwise a new style is
    // added.
    if (FIsDefaultStyle && !ADefaultProcessed) {
      ADefaultProcessed = true;
      AFill(static_cast<TStyle*>(AStyles.DefaultItem()));
      return 0;
    }
    // A style of this name that the model already has, or that an earlier w:style made, is
    // refilled and not doubled, and both file ids then map to one index. Its parent is not set
    // here: the table and table-cell fills do that themselves, and the record carries the parent
    // id in any case.
    const int32_t found = AStyles.GetStyleIndexByName(FStyleName);
    if (found >= 0) {
      AFill(static_cast<TStyle*>(AStyles[found]));
      return found;
    }
    // A parent read earlier is given at once: setting one on a style of
    // the model resets every style's cached values, once per style.
    const int32_t parent = AInfos.GetStyleIndexByStyleId(FParentId);
    // The bounds check turns a parent that is unknown or not read yet into null; the style is then
    // made without one, and its record still holds the parent id. With five styles in the
    // collection Count() is 5, so an index of 4 gives a parent while 5 and -1 give null.
    auto style = std::make_unique<TStyle>(
        Importer().DocumentModel(),
        parent >= 0 && parent < AStyles.Count() ? static_cast<TStyle*>(AStyles[parent]) : nullptr);
    AFill(style.get());
    return AStyles.Add(std::unique_ptr<TdxStyleBase>(style.release()));
  }

  void FillCommon(TdxStyleBase* AStyle) {
    AStyle->SetStyleNameCore(FStyleName);
    AStyle->SetSemihidden(FSemiHidden);
    AStyle->SetHidden(FHidden);
    AStyle->SetPrimary(FQFormat);
  }

  int32_t GetParagraphStyleIndex() {
    TdxWordProcessingMLBaseImporter& importer = StyleImporter(Importer());
    TdxDocumentModel* model = importer.DocumentModel();
    return FindOrCreate<TdxParagraphStyle>(
        *model->ParagraphStyles(), importer.FDefaultParagraphStyleProcessed,
        [&](TdxParagraphStyle* AStyle) {
          FillCommon(AStyle);
          AStyle->CharacterProperties()->CopyFrom(FInfo->CharacterFormatting.get());
          AStyle->ParagraphProperties()->CopyFrom(FInfo->ParagraphFormatting.get());
          // The frame is shared state of the importer's position, not part of FInfo. The style
          // gets frame properties of its own only when the options there show that something was
          // set.
          TdxParagraphFrameFormattingBase* frame = importer.Position().ParagraphFrameFormatting();
          if (frame->Options().Value() !=
              TdxParagraphFrameFormattingOptions::EmptyOptions().Value()) {
            AStyle->CreateFrameProperties();
            TdxFrameProperties* properties = AStyle->FrameProperties();
            properties->ReplaceInfo(frame, properties->BatchUpdateChangeActions());
            // Puts the position's frame back to the defaults with empty options once it is copied;
            // otherwise the next paragraph style without a frame would take over this one's.
            frame->ReplaceInfo(model->Cache()
                                   ->ParagraphFrameFormattingCache()
                                   ->DefaultParagraphFrameFormattingInfo(),
                               TdxParagraphFrameFormattingOptions::EmptyOptions());
          }
          AStyle->Tabs()->SetTabs(FInfo->Tabs);
          // Only this value is set on the style directly; any other numbering id goes into the
          // record with the list level and is not applied here.
          if (FNumberingId == -2)
            AStyle->SetNumberingListIndex(-2);
        },
        importer.ParagraphStyleInfos());
  }

  int32_t GetCharacterStyleIndex() {
    TdxWordProcessingMLBaseImporter& importer = StyleImporter(Importer());
    return FindOrCreate<TdxCharacterStyle>(
        *importer.DocumentModel()->CharacterStyles(), importer.FDefaultCharacterStyleProcessed,
        [&](TdxCharacterStyle* AStyle) {
          FillCommon(AStyle);
          AStyle->CharacterProperties()->CopyFrom(FInfo->CharacterFormatting.get());
        },
        importer.CharacterStyleInfos());
  }

  int32_t GetTableStyleIndex() {
    TdxWordProcessingMLBaseImporter& importer = StyleImporter(Importer());
    TdxTableStyleCollection* styles = importer.DocumentModel()->TableStyles();
    return FindOrCreate<TdxTableStyle>(
        *styles, importer.FDefaultTableStyleProcessed,
        [&](TdxTableStyle* AStyle) {
          FillCommon(AStyle);
          // Covers default and same-named styles, because FindOrCreate gives a parent only to a
          // style it makes. Comparing with the current parent first avoids a needless reset of
          // cached values, and IsParentValid can refuse the link. An empty parent id leaves the
          // parent as it is.
          const int32_t parent = importer.LookupTableStyleIndex(FParentId);
          if (!FParentId.empty() && parent >= 0 && parent < styles->Count()) {
            TdxStyleBase* parentStyle = (*styles)[parent];
            if (AStyle->Parent() != parentStyle && AStyle->IsParentValid(parentStyle))
              AStyle->SetParentStyleCore(parentStyle);
          }
          // The margin tests below read these collected properties: for "Normal Table" one margin
          // given in the file is enough to copy the whole set, and with none the style's table
          // properties stay as they are.
          const TdxTableProperties& table = FInfo->TableProperties();
          // The model's own "Normal Table" keeps its cell margins unless
          // the file gives some.
          if (AStyle->LocalizedStyleName() != u"Normal Table" || table.UseLeftMargin() ||
              table.UseRightMargin() || table.UseTopMargin() || table.UseBottomMargin())
            AStyle->TableProperties()->CopyFrom(table);
          AStyle->TableRowProperties()->CopyFrom(FInfo->TableRowProperties());
          AStyle->TableCellProperties()->CopyFrom(FInfo->TableCellProperties());
          AStyle->CharacterProperties()->CopyFrom(FInfo->CharacterFormatting.get());
          AStyle->ParagraphProperties()->CopyFrom(FInfo->ParagraphFormatting.get());
          AStyle->Tabs()->SetTabs(FInfo->Tabs);
          // The areas come after the style's own properties because the whole-table area writes to
          // the same table and cell properties: done earlier, its values would be overwritten by
          // the copies above.
          for (const auto& info : FConditionalInfos) {
            TdxTableConditionalStyle* area =
                AStyle->ConditionalStyleProperties()->GetStyleSafe(info->ConditionType);
            // The whole-table area shares the style's own table and cell
            // properties: an area that gives none leaves them.
            if (info->TableCellProperties().UseValue() != 0)
              area->TableCellProperties()->CopyFrom(info->TableCellProperties());
            area->TableRowProperties()->CopyFrom(info->TableRowProperties());
            if (info->TableProperties().UseValue() != 0)
              area->TableProperties()->CopyFrom(info->TableProperties());
            area->CharacterProperties()->CopyFrom(info->CharacterFormatting.get());
            area->ParagraphProperties()->CopyFrom(info->ParagraphFormatting.get());
            area->Tabs()->SetTabs(info->Tabs);
          }
        },
        importer.TableStyleInfos());
  }

  // Works like the table style, with the parent set again for styles that already exist, but a
  // cell style takes no table or row properties and no conditional areas.
  int32_t GetTableCellStyleIndex() {
    TdxWordProcessingMLBaseImporter& importer = StyleImporter(Importer());
    TdxTableCellStyleCollection* styles = importer.DocumentModel()->TableCellStyles();
    return FindOrCreate<TdxTableCellStyle>(
        *styles, importer.FDefaultTableCellStyleProcessed,
        [&](TdxTableCellStyle* AStyle) {
          FillCommon(AStyle);
          const int32_t parent = importer.LookupTableCellStyleIndex(FParentId);
          if (!FParentId.empty() && parent >= 0 && parent < styles->Count()) {
            TdxStyleBase* parentStyle = (*styles)[parent];
            if (AStyle->Parent() != parentStyle && AStyle->IsParentValid(parentStyle))
              AStyle->SetParentStyleCore(parentStyle);
          }
          AStyle->TableCellProperties()->CopyFrom(FInfo->TableCellProperties());
          AStyle->CharacterProperties()->CopyFrom(FInfo->CharacterFormatting.get());
          AStyle->ParagraphProperties()->CopyFrom(FInfo->ParagraphFormatting.get());
          AStyle->Tabs()->SetTabs(FInfo->Tabs);
        },
        importer.TableCellStyleInfos());
  }

  // Neither the default mark nor FindOrCreate plays a part here: a numbering style is matched by
  // name or made from its name alone. The numbering id read with it travels in the record.
  int32_t GetNumberingStyleIndex() {
    TdxDocumentModel* model = Importer().DocumentModel();
    TdxNumberingListStyleCollection* styles = model->NumberingListStyles();
    const int32_t found = styles->GetStyleIndexByName(FStyleName);
    if (found >= 0)
      return found;
    return styles->Add(std::unique_ptr<TdxStyleBase>(new TdxNumberingListStyle(model, FStyleName)));
  }

  String FId;
  String FStyleType;
  bool FIsDefaultStyle = false;
};

TdxStyleDestination& StyleOnTop(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return *static_cast<TdxStyleDestination*>(AImporter.PeekDestination());
}

// A leaf of w:style that reads its w:val into the style destination.
class TdxStyleValueDestination : public TdxLeafElementDestination {
public:
  using TSetter = void (*)(TdxWordProcessingMLBaseImporter&, TdxXmlReader&, TdxStyleDestination&);
  // StyleOnTop runs in the constructor because the style is on top only until this leaf is pushed.
  // The reference stays good, since the style lies below the leaf on the stack and closes after
  // it.
  TdxStyleValueDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TSetter ASetter)
      : TdxLeafElementDestination(AImporter), FStyle(StyleOnTop(AImporter)), FSetter(ASetter) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FSetter(StyleImporter(Importer()), AReader, FStyle);
  }

private:
  TdxStyleDestination& FStyle;
  TSetter FSetter;
};

// Adds one value element to a table under construction, so it needs a local named result. BODY may
// use AWord, AReader and AStyle but no other local: the inner lambda must capture nothing to
// convert to the TSetter function pointer.
#define ZENDREL_DOCX_STYLE_VALUE(NAME, BODY)                                                       \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        return new TdxStyleValueDestination(AImporter, [](TdxWordProcessingMLBaseImporter& AWord,  \
                                                          TdxXmlReader& AReader,                   \
                                                          TdxStyleDestination& AStyle) { BODY; }); \
      })

// w:tblStylePr: the formatting of one area of a table style.
class TdxStyleConditionalTableFormatting : public TdxStyleDestinationBase {
public:
  TdxStyleConditionalTableFormatting(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                     TdxStyleDestination& AStyle)
      : TdxStyleDestinationBase(AImporter), FStyle(AStyle) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return FormattingTable(); }
  // A type that is missing or not in the value table counts as the whole table.
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    FInfo->ConditionType = ConditionalTableStyleTypeTable().GetKeyByStringDef(
        Importer().ReadAttribute(AReader, u"type"),
        TdxRichEditConditionalTableStyleFormattingType::WholeTable);
  }
  // Hands the finished area to the style by moving the pointer, so FInfo is null afterwards and
  // must not be used. The w:style closes later and reads the complete list then.
  void ProcessElementClose(TdxXmlReader&) override {
    FStyle.FConditionalInfos.push_back(std::move(FInfo));
  }

private:
  TdxStyleDestination& FStyle;
};

const TdxElementHandlerTable& TdxStyleDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(FormattingTable());
    result.Add(
        u"tblStylePr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          return new TdxStyleConditionalTableFormatting(AImporter, StyleOnTop(AImporter));
        });
    ZENDREL_DOCX_STYLE_VALUE(u"basedOn", AStyle.FParentId = AWord.ReadAttribute(AReader, u"val"));
    ZENDREL_DOCX_STYLE_VALUE(u"hidden", AStyle.FHidden = AWord.GetWpSTOnOffValue(AReader, u"val"));
    ZENDREL_DOCX_STYLE_VALUE(u"qFormat",
                             AStyle.FQFormat = AWord.GetWpSTOnOffValue(AReader, u"val"));
    ZENDREL_DOCX_STYLE_VALUE(u"semiHidden",
                             AStyle.FSemiHidden = AWord.GetWpSTOnOffValue(AReader, u"val"));
    ZENDREL_DOCX_STYLE_VALUE(u"name", AStyle.FStyleName = AWord.ReadAttribute(AReader, u"val"));
    ZENDREL_DOCX_STYLE_VALUE(u"link", AStyle.FLinkedStyleId = AWord.ReadAttribute(AReader, u"val"));
    ZENDREL_DOCX_STYLE_VALUE(u"next", AStyle.FNextStyleId = AWord.ReadAttribute(AReader, u"val"));
    return result;
  }();
  return table;
}

#undef ZENDREL_DOCX_STYLE_VALUE

// ---- Document defaults ----

// w:rPrDefault: Times New Roman 10 points unless its w:rPr says otherwise.
class TdxDefaultRunPropertiesDestination : public TdxElementDestination {
public:
  explicit TdxDefaultRunPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FFormatting(AImporter.DocumentModel()->CreateEmptyCharacterFormatting()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(
          u"rPr",
          [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
             TdxXmlReader&) -> TdxDestination* {
            auto* parent =
                static_cast<TdxDefaultRunPropertiesDestination*>(AImporter.PeekDestination());
            return CreateDocxRunPropertiesDestination(AImporter, parent->FFormatting.get(), true);
          });
      return result;
    }();
    return table;
  }
  // Starts from the model's defaults and changes only font name and size, and a w:rPr child then
  // reads over the result. The size is held doubled: 20 is 10 points, and 10.5 points would be 21.
  // A w:rPrDefault without w:rPr still sets both at its close, while a file without w:rPrDefault
  // never gets here and keeps the model's font.
  void ProcessElementOpen(TdxXmlReader&) override {
    TdxCharacterProperties* defaults = Importer().DocumentModel()->DefaultCharacterProperties();
    FFormatting->CopyFrom(defaults->Info());
    FFormatting->BeginUpdate();
    FFormatting->SetFontName(u"Times New Roman");
    FFormatting->SetDoubleFontSize(20);
    FFormatting->EndUpdate();
  }
  void ProcessElementClose(TdxXmlReader&) override {
    Importer().DocumentModel()->DefaultCharacterProperties()->CopyFrom(FFormatting.get());
  }

private:
  std::unique_ptr<TdxCharacterFormattingBase> FFormatting;
};

// The format's own paragraph defaults: single spacing with no space before
// or after. A w:pPrDefault starts from them, and they stand in a file that
// has none, where the model's own (space after, wider lines) would spread
// every paragraph.
template <class TProperties>
void SetFormatParagraphDefaults(TProperties& AProperties) {
  // A template because it serves both the formatting collected for w:pPrDefault and the model's
  // own default properties. The update bracket groups the three changes into one.
  AProperties.BeginUpdate();
  AProperties.SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
  AProperties.SetSpacingBefore(0);
  AProperties.SetSpacingAfter(0);
  AProperties.EndUpdate();
}

// w:pPrDefault: the format's defaults unless its w:pPr says otherwise; its
// numbering and tabs are read and dropped.
class TdxDefaultParagraphPropertiesDestination : public TdxElementDestination {
public:
  explicit TdxDefaultParagraphPropertiesDestination(
      TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FFormatting(AImporter.DocumentModel()->CreateEmptyParagraphFormatting()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"pPr",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                    TdxXmlReader&) -> TdxDestination* {
                   auto* parent = static_cast<TdxDefaultParagraphPropertiesDestination*>(
                       AImporter.PeekDestination());
                   // The null pointers stand for the tabs, numbering id and level that are not
                   // wanted here. The copy that follows puts the prepared defaults into the
                   // position's formatting before the children of w:pPr are read, so what the file
                   // leaves out keeps its default.
                   TdxDestination* properties = CreateDocxParagraphPropertiesDestination(
                       AImporter, parent->FFormatting.get(), nullptr, nullptr, nullptr);
                   // Read straight over the defaults.
                   AImporter.Position().ParagraphFormatting()->CopyFrom(parent->FFormatting.get());
                   return properties;
                 });
      return result;
    }();
    return table;
  }
  // Paragraph defaults other than line spacing and the space before and after keep the model's
  // values.
  void ProcessElementOpen(TdxXmlReader&) override {
    FFormatting->CopyFrom(Importer().DocumentModel()->DefaultParagraphProperties()->Info());
    SetFormatParagraphDefaults(*FFormatting);
  }
  void ProcessElementClose(TdxXmlReader&) override {
    Importer().DocumentModel()->DefaultParagraphProperties()->CopyFrom(FFormatting.get());
  }

private:
  std::unique_ptr<TdxParagraphFormattingBase> FFormatting;
};

class TdxDocumentDefaultsDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"rPrDefault", StyleNew<TdxDefaultRunPropertiesDestination>);
      result.Add(u"pPrDefault", StyleNew<TdxDefaultParagraphPropertiesDestination>);
      return result;
    }();
    return table;
  }
};

// Styles are handled in file order, which matters to FindOrCreate: a parent that comes first is
// given at creation, one that comes later is not.
class TdxStylesDestination : public TdxElementDestination {
public:
  using TdxElementDestination::TdxElementDestination;
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      result.Add(u"docDefaults", StyleNew<TdxDocumentDefaultsDestination>);
      result.Add(u"style", StyleNew<TdxStyleDestination>);
      return result;
    }();
    return table;
  }
};

} // namespace

// Writes straight into the model, so it must run before the styles part is read: called
// afterwards, it would overwrite the spacing that a w:pPrDefault has set.
void SetDocxDefaultParagraphProperties(TdxDocumentModel& AModel) {
  SetFormatParagraphDefaults(*AModel.DefaultParagraphProperties());
}

TdxDestination* CreateDocxStylesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return new TdxStylesDestination(AImporter);
}

// Calls each table function once so that later imports find the tables built. The order is free,
// as a table that needs another calls it itself, like TdxStyleDestination::Table with
// FormattingTable. A destination that gets a table of its own belongs in this list; w:tblStylePr
// has no entry because it uses FormattingTable.
void CreateDocxStyleHandlerTables() {
  TdxStylesDestination::Table();
  TdxDocumentDefaultsDestination::Table();
  TdxDefaultRunPropertiesDestination::Table();
  TdxDefaultParagraphPropertiesDestination::Table();
  TdxStyleDestinationBase::FormattingTable();
  TdxStyleDestination::Table();
}

} // namespace zendrel
