// The border diagram of the borders and shading dialog: the editing state
// of the six lines with their toggle buttons and presets, the diagram drawn
// with the table border painters and corners the document's views use
// (lines of unknown value as grey strokes, grey bars for text), and the
// list of line styles with their samples.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

#include "dialogs/tables/BorderShadingController.h"

class QAbstractButton;

namespace zendrel {

class TdxDocumentModel;
class TdxGraphics;
class TdxRichEditDialogFormBase;

// The style list's items and the current border (style, colour, width).
class TdxRichEditBorderShadingDialogHelper {
public:
  TdxRichEditBorderShadingDialogHelper();
  ~TdxRichEditBorderShadingDialogHelper();

  // The table border repository's styles, None left out when asked, and
  // never the styles without a drawing (DashDotStroked to Inset, Disabled).
  void PopulateBorderLineStyle(TdxDocumentModel* AModel, bool ASkipNone);
  const std::vector<std::unique_ptr<TdxBorderInfo>>& BorderInfos() const { return FBorderInfos; }
  const TdxBorderInfo& Border() const { return *FBorder; }
  void SetBorder(const TdxBorderInfo& AValue);
  // Reach the border and every item.
  void SetColor(TdxAlphaColor AValue);
  void SetWidth(int32_t AValue);

private:
  std::vector<std::unique_ptr<TdxBorderInfo>> FBorderInfos;
  std::unique_ptr<TdxBorderInfo> FBorder;
};

// The items of a line style list: each of the helper's styles drawn as a
// line in the current colour and width, on the selection's colour when
// selected.
class TdxBorderLineStyleItemDelegate : public QStyledItemDelegate {
public:
  static constexpr int ItemWidth = 144;
  static constexpr int ItemHeight = 26;

  TdxBorderLineStyleItemDelegate(const TdxRichEditBorderShadingDialogHelper* AHelper,
                                 TdxRichEditDialogFormBase* AForm, QObject* AParent)
      : QStyledItemDelegate(AParent), FHelper(AHelper), FForm(AForm) {}

  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
             const QModelIndex& AIndex) const override;
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(ItemWidth, ItemHeight);
  }
  // Item ARow's line into ARect; nothing for a row the helper lacks.
  void PaintItem(QPainter& APainter, int ARow, const QRect& ARect, bool ASelected) const;

private:
  const TdxRichEditBorderShadingDialogHelper* FHelper;
  TdxRichEditDialogFormBase* FForm;
};

enum class TdxBorderLineState : uint8_t { Known, Unknown, No };

// The diagram's state: a line state each, the fill, the text blocks.
class TdxPreviewBorderShadingControlHelper {
public:
  TdxDocumentModel* DocumentModel = nullptr;
  TdxAlphaColor FillColor = 0;
  TdxBorderLineState States[TableCellBorderLineCount] = {};
  bool DrawColumns = false;
  bool DrawParagraph = false;
  // Raised by the owner after a change; the dialog repaints.
  std::function<void()> OnChange;
  // The editing state that owns the line values.
  class TdxBorderShadingUserControlHelper* BorderInfoSource = nullptr;

  void SetState(TdxTableCellBorderLine ALine, TdxBorderLineState AState);
  void Changed() const {
    if (OnChange)
      OnChange();
  }
  // The diagram in AWidth x AHeight pixels; nothing without a model.
  void Draw(TdxGraphics* AGraphics, int32_t AWidth, int32_t AHeight) const;
};

// The six lines and their buttons, the border a pressed button applies and
// the preset mode.
class TdxBorderShadingUserControlHelper {
public:
  explicit TdxBorderShadingUserControlHelper(TdxPreviewBorderShadingControlHelper* APreview);
  ~TdxBorderShadingUserControlHelper();

  // The buttons in the order up, down, inside horizontal, left, right,
  // inside vertical; each press or release runs the line's handler.
  void Initialize(const std::vector<QAbstractButton*>& AButtons);
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }

  const TdxBorderInfo* BorderLine(TdxTableCellBorderLine ALine) const;
  // Nil makes the line unknown and releases its button.
  void SetBorderLine(TdxTableCellBorderLine ALine, const TdxBorderInfo* AValue);
  TdxSetMode Mode() const { return FSetMode; }
  void SetMode(TdxSetMode AValue);
  void SetCurrentBorderInfo(const TdxBorderInfo& AValue);
  bool BorderLineVisible(TdxTableCellBorderLine ALine) const;
  void SetBorderLineHorizontalInVisible(bool AValue);
  void SetBorderLineVerticalInVisible(bool AValue);
  void SetButtonsVisible(bool AValue);
  // Raised after a button changed line i.
  std::function<void(TdxTableCellBorderLine)> OnBorderLineChanged;

  // Presses or releases the button; a change runs its handler.
  void SetButtonDown(TdxTableCellBorderLine ALine, bool ADown);

private:
  void ButtonClicked(TdxTableCellBorderLine ALine);
  void ApplyModeButtons();

  TdxPreviewBorderShadingControlHelper* FPreview;
  std::unique_ptr<TdxBorderInfo> FBorderLines[TableCellBorderLineCount];
  QAbstractButton* FButtons[TableCellBorderLineCount] = {};
  int32_t FUpdateCount = 0;
  TdxSetMode FSetMode = TdxSetMode::Custom;
  bool FButtonsVisible = false;
  std::unique_ptr<TdxBorderInfo> FCurrentBorderInfo;
  std::unique_ptr<TdxBorderInfo> FInactiveBorderInfo;
  bool FBorderLineHorizontalInVisible = false;
  bool FBorderLineVerticalInVisible = false;
};

// A paint box that shows the diagram.
class TdxBorderPreviewBox : public QWidget {
public:
  TdxBorderPreviewBox(TdxPreviewBorderShadingControlHelper* APreview, QWidget* AParent);

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  TdxPreviewBorderShadingControlHelper* FPreview;
};

} // namespace zendrel
