// The read-only element tree over the laid-out pages: every element wraps
// one object of the layout's box tree, adds a parent link, cached bounds, a
// document range and typed child collections made on first read, and
// accepts a visitor. A page owns everything below it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/TableBorderLineStyle.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/Row.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxBox;
class TdxColumn;
class TdxFloatingObjectAnchorRun;
class TdxFloatingObjectBox;
class TdxHeaderFooterPageAreaBase;
class TdxInlinePictureBox;
class TdxLineNumberBox;
class TdxNumberingListBox;
class TdxNumberingListBoxWithSeparator;
class TdxOfficeImageReference;
class TdxPage;
class TdxPageArea;
class TdxParagraphFrameBox;
class TdxRichEditDocumentLayout;
class TdxRichEditLayoutVisitor;
class TdxRow;
class TdxRowCollection;
class TdxSimplePieceTable;
class TdxTableCellViewInfo;
class TdxTableRowViewInfoBase;
class TdxTableViewInfo;
class TdxTableViewInfoCollection;
class TdxVisitableDocumentIntervalBox;

enum class TdxRichEditLayoutType : int32_t {
  Page,
  PageArea,
  Column,
  Comment,
  Header,
  Footer,
  TextBox,
  FloatingPicture,
  Table,
  TableRow,
  TableCell,
  Row,
  PlainTextBox,
  SpecialTextBox,
  InlinePictureBox,
  FloatingObjectAnchorBox,
  SpaceBox,
  ParagraphMarkBox,
  SectionBreakBox,
  LineBreakBox,
  PageBreakBox,
  ColumnBreakBox,
  HyphenBox,
  TabSpaceBox,
  NumberingListMarkBox,
  NumberingListWithSeparatorBox,
  UnderlineBox,
  StrikeoutBox,
  ErrorBox,
  HighlightAreaBox,
  FieldHighlightAreaBox,
  RangePermissionHighlightAreaBox,
  BookmarkStartBox,
  BookmarkEndBox,
  RangePermissionStartBox,
  RangePermissionEndBox,
  CommentHighlightAreaBox,
  CommentStartBox,
  CommentEndBox,
  HiddenTextUnderlineBox,
  LineNumberBox,
  PageNumberBox,
  CharacterBox,
  Frame,
  ParagraphFrameBox
};

// The name of a layout type ("PlainTextBox").
const char16_t* LayoutTypeName(TdxRichEditLayoutType AType);

// A range of log positions; End is inclusive (Start + Length - 1).
class TdxRichEditFixedRange {
public:
  TdxRichEditFixedRange(int32_t AStart, int32_t ALength) : FStart(AStart), FLength(ALength) {}
  int32_t Start() const { return FStart; }
  int32_t End() const { return FStart + FLength - 1; }
  int32_t Length() const { return FLength; }
  bool Contains(const TdxRichEditFixedRange& ARange) const {
    return ARange.Start() >= FStart && ARange.End() <= End();
  }
  bool Contains(int32_t APosition) const { return APosition >= FStart && APosition <= End(); }
  bool Intersect(const TdxRichEditFixedRange& ARange) const;
  // False for anything that is not a fixed range.
  bool Equals(const void* AObject, const std::type_info& AType) const;
  bool Equals(const TdxRichEditFixedRange& ARange) const {
    return FStart == ARange.FStart && FLength == ARange.FLength;
  }
  String ToString() const;

private:
  int32_t FStart;
  int32_t FLength;
};

// A range made on first read, kept in the element: none, or one range.
using TdxRichEditOptionalRange = std::optional<TdxRichEditFixedRange>;

struct TdxRichEditLayoutBorder {
  TdxAlphaColor FColor = 0;
  TdxRichEditTableBorderLineStyle FStyle = TdxRichEditTableBorderLineStyle::Nil;
  // Layout units.
  int32_t FThickness = 0;
  static TdxRichEditLayoutBorder
  Create(TdxAlphaColor AColor, TdxRichEditTableBorderLineStyle AStyle, int32_t AThickness) {
    return {AColor, AStyle, AThickness};
  }
};

struct TdxRichEditBorders {
  TdxRichEditLayoutBorder FLeft;
  TdxRichEditLayoutBorder FRight;
  TdxRichEditLayoutBorder FTop;
  TdxRichEditLayoutBorder FBottom;
};

class TdxRichEditLayoutElementBase;
class TdxRichEditParagraphFrameBox;
template <class T>
class TdxRichEditObjectLayoutElementCollection;
using TdxRichEditParagraphFrameBoxCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditParagraphFrameBox>;

// What every element answers.
class IdxRichEditLayoutElement {
public:
  virtual ~IdxRichEditLayoutElement() = default;
  virtual TdxRichEditLayoutType GetType() const = 0;
  // From the wrapped layout object, never the cached bounds.
  virtual TRect CalculateBounds() = 0;
  // None for a page.
  virtual IdxRichEditLayoutElement* GetParent() const = 0;
  virtual TdxRichEditLayoutElementBase* GetElementObject() = 0;
  virtual void Accept(TdxRichEditLayoutVisitor* AVisitor) = 0;
};

// Elements that cover a range of document positions.
class IdxRichEditRangedLayoutElement {
public:
  virtual ~IdxRichEditRangedLayoutElement() = default;
  virtual TdxRichEditFixedRange* GetRange() = 0;
};

// The piece table whose positions the elements below use.
class IdxPieceTableContainer {
public:
  virtual ~IdxPieceTableContainer() = default;
  virtual TdxSimplePieceTable* GetPieceTable() = 0;
};

class IdxRichEditParagraphFrameContainer {
public:
  virtual ~IdxRichEditParagraphFrameContainer() = default;
  virtual TdxRichEditParagraphFrameBoxCollection* GetParagraphFrames() = 0;
};

// What the elements of one page share: the page is invalidated as a whole
// when the layout changes, and its elements raise from then on; the layout
// that handed the page out (its worker is held while an element reads the
// layout under it), until it drops the page. Set and cleared under that
// layout's page lock, read without it on the UI thread.
struct TdxRichEditLayoutPageState {
  bool Stale = false;
  std::atomic<const TdxRichEditDocumentLayout*> Owner{nullptr};
  // Walks of the UI thread over the page that hold its owner's worker
  // (TdxRichEditLayoutVisitor::Visit): an element read inside one finds the
  // worker held already and takes no hold of its own. Changed on the UI
  // thread only, read on any.
  std::atomic<int32_t> WalkHolds{0};
};

class TdxRichEditLayoutElementBase : public IdxRichEditLayoutElement {
public:
  explicit TdxRichEditLayoutElementBase(TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutElementBase(const TdxRichEditLayoutElementBase&) = delete;
  TdxRichEditLayoutElementBase& operator=(const TdxRichEditLayoutElementBase&) = delete;

  TdxRichEditLayoutType Type() const { return GetType(); }
  // Calculated on the first read that finds all four coordinates zero.
  const TRect& Bounds();
  void SetBounds(const TRect& ABounds) { FBounds = ABounds; }
  TdxRichEditLayoutElementBase* Parent() const { return FParent; }
  IdxRichEditLayoutElement* GetParent() const override { return FParent; }
  TdxRichEditLayoutElementBase* GetElementObject() override { return this; }
  // Bounds moved by AElement's calculated corner. Hosts use it; nothing in
  // the product does.
  TRect GetRelativeBounds(IdxRichEditLayoutElement* AElement);
  // The nearest ancestor of exactly the class AClass; the element itself is
  // never a candidate.
  TdxRichEditLayoutElementBase* GetParentByType(const std::type_info& AClass) const;
  template <class T>
  T* GetParentByType() const {
    return static_cast<T*>(GetParentByType(typeid(T)));
  }
  // The nearest ancestor that implements the interface I.
  template <class I>
  I* GetParentByIntf() const;
  // The piece table of the nearest container above.
  TdxSimplePieceTable* ContainerPieceTable() const;
  // Raises the stale-element error once the page was invalidated.
  void CheckValid() const;
  TdxRichEditLayoutPageState* PageState() const { return FPageState; }

protected:
  // Only a page has no parent; it gives its own state.
  void SetPageState(TdxRichEditLayoutPageState* AState) { FPageState = AState; }

private:
  // The parent, or for a table the element above its outermost table.
  TdxRichEditLayoutElementBase* ParentOutOfTables() const;

  TdxRichEditLayoutElementBase* FParent;
  TRect FBounds;
  TdxRichEditLayoutPageState* FPageState = nullptr;
};

class TdxRichEditRangedLayoutElementBase : public TdxRichEditLayoutElementBase,
                                           public IdxRichEditRangedLayoutElement {
public:
  using TdxRichEditLayoutElementBase::TdxRichEditLayoutElementBase;
  // Made once; none when the element covers no position it could name.
  TdxRichEditFixedRange* Range();
  TdxRichEditFixedRange* GetRange() override { return Range(); }

protected:
  virtual TdxRichEditOptionalRange CreateRange() = 0;

private:
  // In the element: most elements of a page are boxes with a range each.
  TdxRichEditOptionalRange FRange;
  bool FRangeMade = false;
};

// Owns its elements.
template <class T>
class TdxRichEditObjectLayoutElementCollection : public ObjectList<T> {
public:
  T* GetItem(int32_t AIndex) const { return (*this)[AIndex]; }
};

class TdxRichEditBox;
class TdxRichEditBookmarkBox;
class TdxRichEditErrorBox;
class TdxRichEditHiddenTextUnderlineBox;
class TdxRichEditHighlightAreaBox;
class TdxRichEditLayoutColumn;
class TdxRichEditLayoutComment;
class TdxRichEditLayoutFloatingObject;
class TdxRichEditLayoutFrame;
class TdxRichEditLayoutPageArea;
class TdxRichEditLayoutRow;
class TdxRichEditLayoutTable;
class TdxRichEditLayoutTableCell;
class TdxRichEditLayoutTableRow;
class TdxRichEditLineNumberBox;
class TdxRichEditStrikeoutBox;
class TdxRichEditUnderlineBox;
using TdxRichEditLayoutPageAreaCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutPageArea>;
using TdxRichEditLayoutColumnCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutColumn>;
using TdxRichEditLayoutRowCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutRow>;
using TdxRichEditBoxCollection = TdxRichEditObjectLayoutElementCollection<TdxRichEditBox>;
using TdxRichEditLineNumberBoxCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLineNumberBox>;
using TdxRichEditLayoutTableCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutTable>;
using TdxRichEditLayoutTableRowCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutTableRow>;
using TdxRichEditLayoutTableCellCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutTableCell>;
using TdxRichEditLayoutFloatingObjectCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutFloatingObject>;
using TdxRichEditLayoutCommentCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutComment>;
using TdxRichEditLayoutFrameCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditLayoutFrame>;
using TdxRichEditUnderlineBoxCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditUnderlineBox>;
using TdxRichEditStrikeoutBoxCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditStrikeoutBox>;
using TdxRichEditErrorBoxCollection = TdxRichEditObjectLayoutElementCollection<TdxRichEditErrorBox>;
using TdxRichEditHighlightAreaCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditHighlightAreaBox>;
using TdxRichEditBookmarkBoxCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditBookmarkBox>;
using TdxRichEditHiddenTextUnderlineBoxCollection =
    TdxRichEditObjectLayoutElementCollection<TdxRichEditHiddenTextUnderlineBox>;

// ---- Pages, areas, columns, rows ---------------------------------------------------

class TdxRichEditLayoutHeader;
class TdxRichEditLayoutFooter;

class TdxRichEditLayoutPage : public TdxRichEditLayoutElementBase {
public:
  TdxRichEditLayoutPage(TdxPage* APage, IInterface* ADocument);
  ~TdxRichEditLayoutPage() override;

  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Page; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;

  TdxRichEditLayoutPageAreaCollection* PageAreas();
  TdxRichEditLayoutHeader* Header();
  TdxRichEditLayoutFooter* Footer();
  TdxRichEditLayoutCommentCollection* Comments();
  TdxRichEditLayoutFloatingObjectCollection* BackgroundFloatingObjects();
  TdxRichEditLayoutFloatingObjectCollection* FloatingObjects();
  TdxRichEditLayoutFloatingObjectCollection* ForegroundFloatingObjects();
  TdxRichEditLayoutFrameCollection* Frames();
  int32_t Index() const;
  IInterface* Document() const { return FDocument; }
  // From the first page area's start to the last one's end; none for a page
  // without areas. For hosts: nothing in the product reads it.
  TdxRichEditFixedRange* MainContentRange();
  TdxPage* ModelPage() const { return FPage.Get(); }
  // From now on every element of the page raises the stale-element error.
  void MarkStale() { FState.Stale = true; }
  bool IsStale() const { return FState.Stale; }

private:
  std::unique_ptr<TdxRichEditLayoutFloatingObjectCollection>
  CreateFloatingObjects(class TdxFloatingObjectBoxList* AList);

  TdxRichEditLayoutPageState FState;
  RefPtr<TdxPage> FPage;
  IInterface* FDocument;
  std::unique_ptr<TdxRichEditLayoutPageAreaCollection> FPageAreas;
  std::unique_ptr<TdxRichEditLayoutHeader> FHeader;
  std::unique_ptr<TdxRichEditLayoutFooter> FFooter;
  std::unique_ptr<TdxRichEditLayoutCommentCollection> FComments;
  std::unique_ptr<TdxRichEditLayoutFloatingObjectCollection> FBackgroundFloatingObjects;
  std::unique_ptr<TdxRichEditLayoutFloatingObjectCollection> FFloatingObjects;
  std::unique_ptr<TdxRichEditLayoutFloatingObjectCollection> FForegroundFloatingObjects;
  TdxRichEditOptionalRange FMainContentRange;
  bool FMainContentRangeMade = false;
  std::unique_ptr<TdxRichEditLayoutFrameCollection> FFrames;
};

class TdxRichEditLayoutPageAreaBase : public TdxRichEditRangedLayoutElementBase,
                                      public IdxPieceTableContainer {
public:
  using TdxRichEditRangedLayoutElementBase::TdxRichEditRangedLayoutElementBase;
  ~TdxRichEditLayoutPageAreaBase() override;
  TdxRichEditLayoutColumnCollection* Columns();
  TdxSimplePieceTable* PieceTable() { return GetPieceTable(); }

protected:
  virtual TdxPageArea* ModelArea() const = 0;
  TdxRichEditOptionalRange CreateRange() override;

private:
  std::unique_ptr<TdxRichEditLayoutColumnCollection> FColumns;
};

// The main text area of a page.
class TdxRichEditLayoutPageArea : public TdxRichEditLayoutPageAreaBase {
public:
  TdxRichEditLayoutPageArea(TdxPageArea* APageArea, TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::PageArea; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxSimplePieceTable* GetPieceTable() override;
  IInterface* Document();
  TdxPageArea* ModelPageArea() const { return FModelPageArea.Get(); }
  class TdxLineNumberBoxCollection* ModelLineNumberBoxes() const;

protected:
  TdxPageArea* ModelArea() const override { return FModelPageArea.Get(); }

private:
  RefPtr<TdxPageArea> FModelPageArea;
};

class TdxRichEditLayoutHeaderFooterBase : public TdxRichEditLayoutPageAreaBase {
public:
  TdxRichEditLayoutHeaderFooterBase(TdxHeaderFooterPageAreaBase* AModelHeaderFooter,
                                    TdxRichEditLayoutElementBase* AParent);
  TRect CalculateBounds() override;
  TdxSimplePieceTable* GetPieceTable() override;
  TdxHeaderFooterPageAreaBase* ModelHeaderFooter() const { return FModelHeaderFooter; }

protected:
  TdxPageArea* ModelArea() const override;

private:
  TdxHeaderFooterPageAreaBase* FModelHeaderFooter;
};

class TdxRichEditLayoutHeader : public TdxRichEditLayoutHeaderFooterBase {
public:
  using TdxRichEditLayoutHeaderFooterBase::TdxRichEditLayoutHeaderFooterBase;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Header; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
};

class TdxRichEditLayoutFooter : public TdxRichEditLayoutHeaderFooterBase {
public:
  using TdxRichEditLayoutHeaderFooterBase::TdxRichEditLayoutHeaderFooterBase;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Footer; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
};

// Rows, top-level tables and paragraph frames of one column of rows: a
// column, a text box or a frame.
class TdxRichEditRowsAndTables {
public:
  TdxRichEditRowsAndTables();
  ~TdxRichEditRowsAndTables();
  TdxRichEditLayoutRowCollection* Rows(TdxColumn* AColumn, TdxRichEditLayoutElementBase* AOwner);
  TdxRichEditLayoutTableCollection* Tables(TdxColumn* AColumn,
                                           TdxRichEditLayoutElementBase* AOwner);
  TdxRichEditParagraphFrameBoxCollection* ParagraphFrames(TdxColumn* AColumn,
                                                          TdxRichEditLayoutElementBase* AOwner);
  // From the first row or table to the last; none without either.
  TdxRichEditOptionalRange CreateRange(TdxColumn* AColumn, TdxRichEditLayoutElementBase* AOwner);

private:
  std::unique_ptr<TdxRichEditLayoutRowCollection> FRows;
  std::unique_ptr<TdxRichEditLayoutTableCollection> FTables;
  std::unique_ptr<TdxRichEditParagraphFrameBoxCollection> FParagraphFrames;
};

class TdxRichEditLayoutColumn : public TdxRichEditRangedLayoutElementBase,
                                public IdxRichEditParagraphFrameContainer {
public:
  TdxRichEditLayoutColumn(TdxColumn* AColumn, TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditLayoutColumn() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Column; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxColumn* ModelColumn() const { return FColumn; }
  // The engine column's rows, those of table cells included, and its
  // tables: for hosts, nothing in the product reads them.
  TdxRowCollection* ModelRows() const;
  TdxTableViewInfoCollection* ModelTables() const;
  TdxRichEditLayoutTableCollection* Tables() { return FContent.Tables(FColumn, this); }
  TdxRichEditLayoutRowCollection* Rows() { return FContent.Rows(FColumn, this); }
  TdxRichEditLineNumberBoxCollection* LineNumbers();
  TdxRichEditParagraphFrameBoxCollection* ParagraphFrames() {
    return FContent.ParagraphFrames(FColumn, this);
  }
  TdxRichEditParagraphFrameBoxCollection* GetParagraphFrames() override {
    return ParagraphFrames();
  }

protected:
  TdxRichEditOptionalRange CreateRange() override { return FContent.CreateRange(FColumn, this); }

private:
  TdxColumn* FColumn;
  TdxRichEditRowsAndTables FContent;
  std::unique_ptr<TdxRichEditLineNumberBoxCollection> FLineNumbers;
};

class TdxRichEditNumberingListMarkBox;

// Takes a row's boxes in the order and with the types its box elements
// would have, without the elements being made.
class IdxRichEditRowBoxReceiver {
public:
  virtual ~IdxRichEditRowBoxReceiver() = default;
  virtual void ReceiveBox(TdxBox* ABox, TdxRichEditLayoutType AType) = 0;
};

// Hands a box of a row to the exporter's export of its element's kind: what
// painting the element draws. Kinds of no text, space, mark or picture draw
// nothing here.
void ExportRowBox(IdxDocumentLayoutExporter* AExporter, TdxBox* ABox, TdxRichEditLayoutType AType);

// A row's decorations, each kind read on first use; a kind the row has none
// of answers an empty list shared by all rows (read-only, like every list of
// the tree). Part of its row: most rows have no decorations at all, and their
// lists are made with the first kind that has elements.
class TdxRichEditRowExtendedBoxes {
public:
  explicit TdxRichEditRowExtendedBoxes(TdxRichEditLayoutRow* AParent);
  TdxRichEditRowExtendedBoxes(const TdxRichEditRowExtendedBoxes&) = delete;
  TdxRichEditRowExtendedBoxes& operator=(const TdxRichEditRowExtendedBoxes&) = delete;
  ~TdxRichEditRowExtendedBoxes();
  TdxRichEditUnderlineBoxCollection* Underlines();
  TdxRichEditStrikeoutBoxCollection* Strikeouts();
  TdxRichEditErrorBoxCollection* Errors();
  TdxRichEditHighlightAreaCollection* HighlightAreas();
  TdxRichEditHighlightAreaCollection* FieldHighlightAreas();
  TdxRichEditHighlightAreaCollection* RangePermissionHighlightAreas();
  TdxRichEditHighlightAreaCollection* CommentHighlightAreas();
  TdxRichEditBookmarkBoxCollection* BookmarkBoxes();
  TdxRichEditBookmarkBoxCollection* RangePermissionBoxes();
  // Comments are not laid out here: always empty.
  TdxRichEditBookmarkBoxCollection* CommentBoxes();
  TdxRichEditHiddenTextUnderlineBoxCollection* HiddenTextUnderlineBoxes();
  // True when no list was read and the layout's row keeps no decorations,
  // so that every list above is empty: one look, where asking each list
  // holds the worker and looks again.
  bool Undecorated() const;

private:
  struct TLists;
  template <class TCollection>
  using TMember = std::unique_ptr<TCollection> TLists::*;

  TdxRowExtendedBoxes* ModelBoxes() const;
  // The list AList when it is made, else none.
  template <class TCollection>
  TCollection* Made(TMember<TCollection> AList) const;
  template <class TCollection>
  std::unique_ptr<TCollection>& List(TMember<TCollection> AList);
  TdxRichEditHighlightAreaCollection* Highlights(TMember<TdxRichEditHighlightAreaCollection> AList,
                                                 TdxHighlightAreaCollection* ASource,
                                                 TdxRichEditLayoutType AType);
  TdxRichEditBookmarkBoxCollection* Marks(TMember<TdxRichEditBookmarkBoxCollection> AList,
                                          TdxVisitableDocumentIntervalBoxCollection* ASource,
                                          TdxRichEditLayoutType AStartType,
                                          TdxRichEditLayoutType AEndType);

  TdxRichEditLayoutRow* FParent;
  std::unique_ptr<TLists> FLists;
};

class TdxRichEditLayoutRow : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditLayoutRow(TdxRow* ARow, TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditLayoutRow() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Row; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  // The row's boxes with the anchor boxes that stand before them in their
  // paragraph.
  TdxRichEditBoxCollection* Boxes();
  bool BoxesMade() const { return FBoxes != nullptr; }
  // Every box but the anchor boxes, from the elements once they are made,
  // else straight from the layout's row: a paint that needs no element of a
  // box makes none.
  void ExportBoxes(IdxRichEditRowBoxReceiver* AReceiver);
  // The same boxes, each straight to AExporter's export of its kind
  // (ExportRowBox), with no receiver between.
  void ExportBoxesTo(IdxDocumentLayoutExporter* AExporter);
  TdxRichEditNumberingListMarkBox* NumberingListBox() const { return FNumberingListBox.get(); }
  TdxRichEditRowExtendedBoxes* ExtendedBoxes() const { return &FExtendedBoxes; }
  TdxRow* ModelRow() const { return FRow.Get(); }
  // The index in Boxes of the layout's box AEngineIndex (the anchor elements
  // come in between); -1 outside the row.
  int32_t BoxIndexOfEngineIndex(int32_t AEngineIndex);
  // From the box starting at ALeft to the box ending at ARight; none when
  // either is missing.
  TdxRichEditOptionalRange CalculateRangeByBounds(int32_t ALeft, int32_t ARight);

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  friend class TdxRichEditLayoutRowExporter;

  RefPtr<TdxRow> FRow;
  std::unique_ptr<TdxRichEditBoxCollection> FBoxes;
  // Per layout box, the index of its element in FBoxes; empty when every
  // box is the element of its own index.
  std::vector<int32_t> FEngineBoxIndexes;
  std::unique_ptr<TdxRichEditNumberingListMarkBox> FNumberingListBox;
  mutable TdxRichEditRowExtendedBoxes FExtendedBoxes;
};

// ---- Boxes ---------------------------------------------------------------

class TdxRichEditBox : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditBox(TdxBox* ABox, TdxRichEditLayoutType AType, TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditBox() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType(FType); }
  TRect CalculateBounds() override;
  TdxBox* ModelBox() const { return FBox.Get(); }

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  // Before the box: it fits in the room the base leaves at its end.
  uint8_t FType;
  RefPtr<TdxBox> FBox;
};

class TdxRichEditPlainTextBox : public TdxRichEditBox {
public:
  using TdxRichEditBox::TdxRichEditBox;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  // Read from the piece table while empty, and kept.
  const String& Text();
  // Appends the text to AText: the kept one, else read from the piece table
  // and not kept (a walk that collects the text of a page keeps none).
  void AppendText(String& AText);
  void SetText(const String& AText);

private:
  // Made on the first read of Text: a page has hundreds of boxes.
  std::unique_ptr<String> FText;
};

class TdxRichEditInlinePictureBox : public TdxRichEditBox {
public:
  TdxRichEditInlinePictureBox(TdxInlinePictureBox* ABox, TdxRichEditLayoutElementBase* AParent);
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  // None when the run holds no picture.
  TdxOfficeImageReference* Image();

private:
  TdxOfficeImageReference* FImage = nullptr;
  bool FImageRead = false;
};

class TdxRichEditFloatingObjectAnchorBox : public TdxRichEditBox {
public:
  TdxRichEditFloatingObjectAnchorBox(TdxBox* AAnchorBox, const TRect& ABounds,
                                     TdxRichEditLayoutElementBase* AParent);
  TRect CalculateBounds() override { return FFixedBounds; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  // The page's element of the object; searched again after a miss.
  TdxRichEditLayoutFloatingObject* FloatingObjectBox();

private:
  TdxRichEditLayoutFloatingObject* FFloatingObjectBox = nullptr;
  TRect FFixedBounds;
};

class TdxRichEditNumberingListMarkBox : public TdxRichEditLayoutElementBase {
public:
  TdxRichEditNumberingListMarkBox(TdxNumberingListBox* ABox, TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override {
    return TdxRichEditLayoutType::NumberingListMarkBox;
  }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  int32_t ListIndex();
  int32_t ListLevel();
  String Text() const;
  TdxNumberingListBox* ModelBox() const { return FBox; }

protected:
  class TdxParagraph* ListParagraph() const;

private:
  TdxNumberingListBox* FBox;
  int32_t FListIndex = -1;
  int32_t FListLevel = -1;
};

class TdxRichEditNumberingListWithSeparatorBox : public TdxRichEditNumberingListMarkBox {
public:
  TdxRichEditNumberingListWithSeparatorBox(TdxNumberingListBoxWithSeparator* ABox,
                                           TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditNumberingListWithSeparatorBox() override;
  TdxRichEditLayoutType GetType() const override {
    return TdxRichEditLayoutType::NumberingListWithSeparatorBox;
  }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxRichEditPlainTextBox* Separator() const { return FSeparator.get(); }

private:
  std::unique_ptr<TdxRichEditPlainTextBox> FSeparator;
};

class TdxRichEditLineNumberBox : public TdxRichEditLayoutElementBase {
public:
  TdxRichEditLineNumberBox(TdxLineNumberBox* AModelBox, TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::LineNumberBox; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  // The column's row of the number; none for a row inside a table cell.
  TdxRichEditLayoutRow* Row();
  String Text() const;
  TdxLineNumberBox* ModelBox() const { return FModelBox; }

private:
  TdxLineNumberBox* FModelBox;
  TdxRichEditLayoutRow* FRow = nullptr;
  bool FRowRead = false;
};

// ---- Row decorations -------------------------------------------------------------

class TdxRichEditUnderlineBox : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditUnderlineBox(TdxUnderlineBox* AModelBox, TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditUnderlineBox() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::UnderlineBox; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  int32_t Thickness() const;
  TdxUnderlineBox* ModelBox() const { return FModelBox.Get(); }
  TdxRichEditLayoutRow* ParentRow() const;

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  RefPtr<TdxUnderlineBox> FModelBox;
};

class TdxRichEditStrikeoutBox : public TdxRichEditUnderlineBox {
public:
  using TdxRichEditUnderlineBox::TdxRichEditUnderlineBox;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::StrikeoutBox; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
};

class TdxRichEditErrorBox : public TdxRichEditUnderlineBox {
public:
  using TdxRichEditUnderlineBox::TdxRichEditUnderlineBox;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::ErrorBox; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
};

class TdxRichEditHighlightAreaBox : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditHighlightAreaBox(const TdxHighlightArea& AModelBox, TdxRichEditLayoutType AType,
                              TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override { return FType; }
  TRect CalculateBounds() override { return FModelBox.FBounds; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  const TdxHighlightArea& ModelBox() const { return FModelBox; }

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  TdxHighlightArea FModelBox;
  TdxRichEditLayoutType FType;
};

// Bookmark, range permission and comment marks: a start or an end.
class TdxRichEditBookmarkBox : public TdxRichEditLayoutElementBase {
public:
  TdxRichEditBookmarkBox(TdxVisitableDocumentIntervalBox* AModelBox, TdxRichEditLayoutType AType,
                         TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override { return FType; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxVisitableDocumentIntervalBox* ModelBox() const { return FModelBox; }

private:
  TdxVisitableDocumentIntervalBox* FModelBox;
  TdxRichEditLayoutType FType;
};

class TdxRichEditHiddenTextUnderlineBox : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditHiddenTextUnderlineBox(TdxHiddenTextUnderlineBox* AModelBox,
                                    TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override {
    return TdxRichEditLayoutType::HiddenTextUnderlineBox;
  }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  TdxHiddenTextUnderlineBox* FModelBox;
};

// ---- Tables ----------------------------------------------------------------

class TdxRichEditLayoutTable : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditLayoutTable(TdxTableViewInfo* ATable, TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditLayoutTable() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Table; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxRichEditLayoutTableRowCollection* TableRows();
  const TdxRichEditBorders& Borders();
  TdxTableViewInfo* ModelTable() const { return FTable; }
  // The nearest ancestor that is no table, table row or table cell.
  TdxRichEditLayoutElementBase* AboveTables() const { return FAboveTables; }

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  TdxTableViewInfo* FTable;
  TdxRichEditLayoutElementBase* FAboveTables;
  std::unique_ptr<TdxRichEditLayoutTableRowCollection> FTableRows;
  TdxRichEditBorders FBorders;
  bool FBordersRead = false;
};

class TdxRichEditLayoutTableRow : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditLayoutTableRow(TdxTableRowViewInfoBase* ATableRow,
                            TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditLayoutTableRow() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::TableRow; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxRichEditLayoutTableCellCollection* TableCells();
  TdxTableRowViewInfoBase* ModelTableRow() const { return FModelTableRow; }

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  TdxTableRowViewInfoBase* FModelTableRow;
  std::unique_ptr<TdxRichEditLayoutTableCellCollection> FTableCells;
};

class TdxRichEditLayoutTableCell : public TdxRichEditRangedLayoutElementBase {
public:
  TdxRichEditLayoutTableCell(TdxTableCellViewInfo* ATableCell,
                             TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditLayoutTableCell() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::TableCell; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxRichEditLayoutRowCollection* Rows();
  TdxRichEditLayoutTableCollection* NestedTables();
  const TdxRichEditBorders& Borders();
  TdxTableCellViewInfo* ModelTableCell() const { return FTableCell; }

protected:
  TdxRichEditOptionalRange CreateRange() override;

private:
  TdxTableCellViewInfo* FTableCell;
  std::unique_ptr<TdxRichEditLayoutRowCollection> FRows;
  std::unique_ptr<TdxRichEditLayoutTableCollection> FNestedTables;
  TdxRichEditBorders FBorders;
  bool FBordersRead = false;
};

// A walk up out of a nesting of tables steps from a table straight to the
// element above its outermost table when no table, row or cell implements I:
// a step per level made the walks from every cell of a deep nesting cost the
// square of its depth.
template <class I>
I* TdxRichEditLayoutElementBase::GetParentByIntf() const {
  constexpr bool tablesLackI = !std::is_base_of_v<I, TdxRichEditLayoutTable> &&
                               !std::is_base_of_v<I, TdxRichEditLayoutTableRow> &&
                               !std::is_base_of_v<I, TdxRichEditLayoutTableCell>;
  for (TdxRichEditLayoutElementBase* parent = FParent; parent;) {
    if (I* result = dynamic_cast<I*>(parent))
      return result;
    parent = tablesLackI ? parent->ParentOutOfTables() : parent->FParent;
  }
  return nullptr;
}

// ---- Floating objects, frames, paragraph frames, comments ---------------------------

class TdxRichEditLayoutFloatingObject : public TdxRichEditLayoutElementBase {
public:
  static constexpr int32_t UnitsPerDegree = 60000;

  TdxRichEditLayoutFloatingObject(TdxFloatingObjectBox* AFloatingObject,
                                  TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditLayoutFloatingObject() override;
  TRect CalculateBounds() override;
  TdxFloatingObjectBox* ModelFloatingObject() const { return FFloatingObject.Get(); }
  TdxFloatingObjectAnchorRun* AnchorRun();
  // The anchor element of the main text; searched again after a miss.
  TdxRichEditFloatingObjectAnchorBox* AnchorBox();
  TRect ContentBounds() const;
  float RotationAngle();
  // The corners of Bounds (ContentBounds), rotated about the layout's origin.
  std::vector<TdxPointF> GetCoordinates();
  std::vector<TdxPointF> GetContentCoordinates();
  // Raises the not-implemented error: the layout keeps no shape of its own
  // to hand out. Part of the public surface, as the rest of the element.
  void GetDocumentShape();

private:
  std::vector<TdxPointF> GetCoordinatesCore(const TRect& ABounds);

  RefPtr<TdxFloatingObjectBox> FFloatingObject;
  TdxFloatingObjectAnchorRun* FAnchorRun = nullptr;
  TdxRichEditFloatingObjectAnchorBox* FAnchorBox = nullptr;
};

class TdxRichEditLayoutTextBox : public TdxRichEditLayoutFloatingObject,
                                 public IdxRichEditParagraphFrameContainer,
                                 public IdxPieceTableContainer,
                                 public IdxRichEditRangedLayoutElement {
public:
  using TdxRichEditLayoutFloatingObject::TdxRichEditLayoutFloatingObject;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::TextBox; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxRichEditLayoutRowCollection* Rows() { return FContent.Rows(ContentColumn(), this); }
  TdxRichEditLayoutTableCollection* Tables() { return FContent.Tables(ContentColumn(), this); }
  TdxRichEditParagraphFrameBoxCollection* ParagraphFrames() {
    return FContent.ParagraphFrames(ContentColumn(), this);
  }
  TdxRichEditParagraphFrameBoxCollection* GetParagraphFrames() override {
    return ParagraphFrames();
  }
  TdxRichEditFixedRange* Range();
  TdxRichEditFixedRange* GetRange() override { return Range(); }
  TdxSimplePieceTable* GetPieceTable() override;
  TdxSimplePieceTable* PieceTable() { return GetPieceTable(); }
  // Not implemented.
  IInterface* Document();

private:
  TdxColumn* ContentColumn() const;

  TdxRichEditRowsAndTables FContent;
  TdxRichEditOptionalRange FRange;
  bool FRangeMade = false;
};

class TdxRichEditLayoutFloatingPicture : public TdxRichEditLayoutFloatingObject {
public:
  using TdxRichEditLayoutFloatingObject::TdxRichEditLayoutFloatingObject;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::FloatingPicture; }
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  // None when the object holds no picture.
  TdxOfficeImageReference* Image();

private:
  TdxOfficeImageReference* FImage = nullptr;
  bool FImageRead = false;
};

// A framed paragraph laid out outside the text flow.
class TdxRichEditLayoutFrame : public TdxRichEditRangedLayoutElementBase,
                               public IdxPieceTableContainer,
                               public IdxRichEditParagraphFrameContainer {
public:
  TdxRichEditLayoutFrame(TdxParagraphFrameBox* AModelBox, TdxRichEditLayoutElementBase* AParent);
  ~TdxRichEditLayoutFrame() override;
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Frame; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxRichEditLayoutRowCollection* Rows() { return FContent.Rows(ContentColumn(), this); }
  TdxRichEditLayoutTableCollection* Tables() { return FContent.Tables(ContentColumn(), this); }
  TdxRichEditParagraphFrameBoxCollection* ParagraphFrames() {
    return FContent.ParagraphFrames(ContentColumn(), this);
  }
  TdxRichEditParagraphFrameBoxCollection* GetParagraphFrames() override {
    return ParagraphFrames();
  }
  TdxSimplePieceTable* GetPieceTable() override;
  TdxSimplePieceTable* PieceTable() { return GetPieceTable(); }
  TdxParagraphFrameBox* ModelBox() const { return FModelBox.Get(); }

protected:
  TdxRichEditOptionalRange CreateRange() override {
    return FContent.CreateRange(ContentColumn(), this);
  }

private:
  TdxColumn* ContentColumn() const;

  RefPtr<TdxParagraphFrameBox> FModelBox;
  TdxRichEditRowsAndTables FContent;
};

// The area a paragraph's borders and shading cover.
class TdxRichEditParagraphFrameBox : public TdxRichEditLayoutElementBase {
public:
  TdxRichEditParagraphFrameBox(TdxParagraphFrameBox* AModelBox,
                               TdxRichEditLayoutElementBase* ADrawingParent,
                               TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override {
    return TdxRichEditLayoutType::ParagraphFrameBox;
  }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TdxAlphaColor BackColor() const { return FBackColor; }
  const TdxRichEditBorders& Borders() const { return FBorders; }
  TdxRichEditLayoutElementBase* DrawingParent() const { return FDrawingParent; }
  TdxParagraphFrameBox* ModelBox() const { return FModelBox.Get(); }

private:
  RefPtr<TdxParagraphFrameBox> FModelBox;
  TdxRichEditLayoutElementBase* FDrawingParent;
  TdxAlphaColor FBackColor = 0;
  TdxRichEditBorders FBorders;
};

// Comments are not laid out in this system: no element of this class is
// ever made, and its members raise "Not implemented".
class TdxRichEditLayoutComment : public TdxRichEditLayoutPageAreaBase {
public:
  explicit TdxRichEditLayoutComment(TdxRichEditLayoutElementBase* AParent);
  TdxRichEditLayoutType GetType() const override { return TdxRichEditLayoutType::Comment; }
  TRect CalculateBounds() override;
  void Accept(TdxRichEditLayoutVisitor* AVisitor) override;
  TRect ContentBounds() const;
  TdxSimplePieceTable* GetPieceTable() override;

protected:
  TdxPageArea* ModelArea() const override;
};

// Turns the layout boxes of one row into box elements, with the anchor
// boxes that precede a box in its paragraph ahead of it.
class TdxRichEditLayoutRowExporter : public NonCountedObject, public IdxDocumentLayoutExporter {
public:
  explicit TdxRichEditLayoutRowExporter(TdxRichEditLayoutRow* ARow);
  // Hands the boxes to AReceiver instead of making elements; the anchor
  // boxes are left out.
  TdxRichEditLayoutRowExporter(TdxRichEditLayoutRow* ARow, IdxRichEditRowBoxReceiver* AReceiver);
  // Hands each box to AExporter's export of its element's kind
  // (ExportRowBox) instead; the anchor boxes are left out.
  TdxRichEditLayoutRowExporter(TdxRichEditLayoutRow* ARow, IdxDocumentLayoutExporter* AExporter);
  std::unique_ptr<TdxRichEditBoxCollection> TakeBoxes();
  std::vector<int32_t> TakeIndexes();
  void ExportRow(TdxRow* ARow) override;
  void ExportSimpleRow(TdxSimpleRow*) override;
  void ExportTextBox(TdxTextBox* ABox) override;
  void ExportSpecialTextBox(TdxSpecialTextBox* ABox) override;
  void ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) override;
  void ExportHyphenBox(TdxHyphenBox* ABox) override;
  void ExportSpaceBox(TdxBox* ABox) override;
  void ExportTabSpaceBox(TdxTabSpaceBox* ABox) override;
  void ExportNumberingListBox(TdxNumberingListBox* ABox) override;
  void ExportLineBreakBox(TdxLineBreakBox* ABox) override;
  void ExportPageBreakBox(TdxPageBreakBox* ABox) override;
  void ExportColumnBreakBox(TdxColumnBreakBox* ABox) override;
  void ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) override;
  void ExportSectionMarkBox(TdxSectionMarkBox* ABox) override;
  void ExportInlinePictureBox(TdxInlinePictureBox* ABox) override;
  // Reached through other collections, or not shown.
  void ExportSeparatorBox(TdxSeparatorBox*) override;
  void ExportLineNumberBox(TdxLineNumberBox*) override;
  void ExportPage(TdxPage*) override;
  void ExportPageArea(TdxPageArea*) override;
  void ExportColumn(TdxColumn*) override;
  void ExportFloatingObjectBox(TdxFloatingObjectBox*) override;
  void ExportParagraphFrameBox(TdxParagraphFrameBox*) override;
  void ExportUnderlineBox(TdxSimpleRow*, TdxUnderlineBox*) override;
  void ExportStrikeoutBox(TdxSimpleRow*, TdxUnderlineBox*) override;
  void ExportErrorBox(TdxErrorBox*) override;
  void ExportBookmarkStartBox(TdxBookmarkStartBox*) override;
  void ExportBookmarkEndBox(TdxBookmarkEndBox*) override;
  void ExportTableBorder(TdxTableBorderViewInfoBase*, const TRect&) override;
  void ExportTableBorderCorner(TdxCornerViewInfoBase*, int32_t, int32_t) override;
  void ExportTableCell(TdxTableCellViewInfo*) override;
  void ExportTableRow(TdxTableRowViewInfoBase*) override;
  void ExportCustomMarkBox(TdxCustomMarkBox*) override;
  bool IsAnchorVisible(TdxTableCellVerticalAnchor*) override;
  bool IsTableRowVisible(TdxTableRowViewInfoBase*) override;

private:
  template <TdxRichEditLayoutType AType>
  void Add(TdxBox* ABox);
  static TdxBoxCollection* ParagraphBoxes(TdxRow* ARow);

  // The anchor boxes that stand right before ABox in its paragraph.
  void AddAnchorBoxes(TdxBox* ABox, TdxBoxCollection* AParagraphBoxes);
  // From AFrom on first: a row's boxes come in their paragraph's order, so
  // each search starts where the one before it ended.
  static int32_t GetBoxIndex(TdxBox* ABox, TdxBoxCollection* ABoxes, int32_t AFrom = 0);
  TdxRichEditLayoutRow* FRow;
  IdxRichEditRowBoxReceiver* FReceiver = nullptr;
  IdxDocumentLayoutExporter* FExporter = nullptr;
  std::unique_ptr<TdxRichEditBoxCollection> FBoxes;
  std::vector<int32_t> FIndexes;
  int32_t FNextBoxIndex = 0;
};

// The stale-element error: a page element read after the layout dropped its
// page.
[[noreturn]] void RaiseStaleLayoutElement();

} // namespace zendrel
