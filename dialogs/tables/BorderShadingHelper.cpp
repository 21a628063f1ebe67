/*
 * Does the work behind the borders dialog: it keeps the border in use with its style samples,
 * draws the diagram and holds the editing state of the six lines. An edit of a line goes through
 * its button: when the tick changes, ButtonClicked stores a border for the line, sets its state in
 * the preview and reports it through OnBorderLineChanged. When the preview draws, it reads the
 * borders back through BorderInfoSource, so it must outlive the editing state. Loading lines has
 * to be enclosed in BeginUpdate and EndUpdate, or the ticks would replace the borders just loaded.
 */
#include "dialogs/tables/BorderShadingHelper.h"

#include <algorithm>

#include <QtWidgets/QAbstractButton>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/tables/BorderLineWeightComboBox.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "engine/painting/TableBorderPainter.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/units/UnitConverter.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/WindowSurface.h"

namespace zendrel {

namespace {

using TLine = TdxTableCellBorderLine;

// Each holder gets a border of its own, so a later change of colour or width does not reach the
// object it was copied from.
std::unique_ptr<TdxBorderInfo> CloneBorder(const TdxBorderInfo& ABorder) {
  auto copy = std::make_unique<TdxBorderInfo>();
  copy->CopyFrom(&ABorder);
  return copy;
}

// Styles left out of the list whatever the caller asks; None and Nil are left out only on request.
bool IsSkippedStyle(TdxBorderLineStyle AStyle) {
  switch (AStyle) {
  case TdxBorderLineStyle::DashDotStroked:
  case TdxBorderLineStyle::ThreeDEmboss:
  case TdxBorderLineStyle::ThreeDEngrave:
  case TdxBorderLineStyle::Outset:
  case TdxBorderLineStyle::Inset:
  case TdxBorderLineStyle::Disabled:
    return true;
  default:
    return false;
  }
}

// One half of a diagram line as the table border exporter sees it.
class TdxPreviewBorderViewInfo : public TdxTableBorderViewInfoBase {
public:
  // Borrows everything it is given, so the border, corners and converter must live until the
  // export call returns. The bounds are passed to the exporter separately, which is why GetBounds
  // answers an empty rectangle.
  TdxPreviewBorderViewInfo(const TdxBorderInfo* ABorder, TdxBorderTypes AType,
                           TdxCornerViewInfoBase* AStart, TdxCornerViewInfoBase* AEnd,
                           const TdxDocumentModelUnitToLayoutUnitConverter& AConverter)
      : FBorder(ABorder), FBorderType(AType), FStartCorner(AStart), FEndCorner(AEnd),
        FConverter(AConverter) {}
  const TdxBorderInfo* Border() const override { return FBorder; }
  TdxBorderTypes BorderType() const override { return FBorderType; }
  TdxCornerViewInfoBase* StartCorner() const override { return FStartCorner; }
  TdxCornerViewInfoBase* EndCorner() const override { return FEndCorner; }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const override { return FConverter; }
  TRect GetBounds(TdxTableViewInfo*) const override { return TRect(); }

private:
  const TdxBorderInfo* FBorder;
  TdxBorderTypes FBorderType;
  TdxCornerViewInfoBase* FStartCorner;
  TdxCornerViewInfoBase* FEndCorner;
  const TdxDocumentModelUnitToLayoutUnitConverter& FConverter;
};

// A corner of a diagram line: its type and the lines left, top, right and
// bottom of it (-1: none).
struct TCornerSpec {
  // The four numbers are line values as in TdxTableCellBorderLine, turned into borders only when
  // the line is drawn.
  TdxCornerViewInfoType Type;
  int Left, Top, Right, Bottom;
};

// Short names that keep the corner table below readable. That table is looked up by line value, so
// its rows must follow the order of the enum.
constexpr int U = int(TLine::Up), D = int(TLine::Down), HI = int(TLine::HorizontalIn),
              L = int(TLine::Left), R = int(TLine::Right), VI = int(TLine::VerticalIn), N = -1;
using TCorner = TdxCornerViewInfoType;

// The corners of each line, first, middle and last.
const TCornerSpec LineCorners[TableCellBorderLineCount][3] = {
    {{TCorner::InnerTopLeft, N, N, U, L},
     {TCorner::InnerTopMiddle, U, N, U, VI},
     {TCorner::InnerTopRight, U, N, N, R}},
    {{TCorner::InnerBottomLeft, N, L, D, N},
     {TCorner::InnerBottomMiddle, D, VI, D, N},
     {TCorner::InnerBottomRight, D, R, N, N}},
    {{TCorner::InnerLeftMiddle, N, L, HI, L},
     {TCorner::InnerNormal, HI, VI, HI, VI},
     {TCorner::InnerRightMiddle, HI, R, N, R}},
    {{TCorner::InnerTopLeft, N, N, U, L},
     {TCorner::InnerLeftMiddle, N, L, HI, L},
     {TCorner::InnerBottomLeft, N, L, D, N}},
    {{TCorner::InnerTopRight, U, N, N, R},
     {TCorner::InnerRightMiddle, HI, R, N, R},
     {TCorner::InnerBottomRight, D, R, N, N}},
    {{TCorner::InnerTopMiddle, U, N, U, VI},
     {TCorner::InnerNormal, HI, VI, HI, VI},
     {TCorner::InnerBottomMiddle, D, VI, D, N}},
};

// The line's thickness in pixels.
int32_t LineThickness(const TdxBorderInfo& ABorder, TdxDocumentModel* AModel, float ADpi) {
  // At least one pixel, so that a very thin line still shows; the style then decides how much room
  // that width really takes.
  const int32_t pixels =
      std::max(1, AModel->UnitConverter()->ModelUnitsToPixels(ABorder.Width(), ADpi));
  return TdxTableBorderCalculator::GetActualWidth(ABorder.Style(), pixels);
}

// Draws one line in a box of W x H pixels through its two halves and three
// corners; answers its thickness.
int32_t DrawLine(TLine ALine, const TdxBorderShadingUserControlHelper& ASource,
                 TdxDocumentModel* AModel,
                 const TdxDocumentModelUnitToLayoutUnitConverter& AToLayout,
                 TdxGraphicsDocumentLayoutExporterTableBorder& AExporter, int32_t W, int32_t H,
                 float ADpi) {
  // The line must have a border, as it is used without a null test. Draw sees to that by skipping
  // Known lines that have none.
  const TdxBorderInfo* border = ASource.BorderLine(ALine);
  const int32_t t = LineThickness(*border, AModel, ADpi);
  // Answers null both for a side without a line and for a neighbour whose border is not known.
  const auto line = [&ASource](int AIndex) {
    return AIndex < 0 ? nullptr : ASource.BorderLine(static_cast<TLine>(AIndex));
  };
  std::unique_ptr<TdxCornerViewInfoBase> corners[3];
  for (int i = 0; i < 3; ++i) {
    // The middle corner of Up, for example, has Up itself on its left and right, nothing above and
    // the inner vertical line below, which makes a T.
    const TCornerSpec& spec = LineCorners[int(ALine)][i];
    corners[i] =
        TdxCornerViewInfoBase::CreateCorner(spec.Type, AToLayout, line(spec.Left), line(spec.Top),
                                            line(spec.Right), line(spec.Bottom), 0);
  }
  const bool horizontal =
      ALine == TLine::Up || ALine == TLine::Down || ALine == TLine::HorizontalIn;
  TPoint points[3];
  TRect halves[2];
  TdxBorderTypes type;
  if (horizontal) {
    // With W = 91 and t = 3, m is 44: the halves run from 0 to 44 and from 44 to 88, and the
    // corners stand at 0, 44 and 88, leaving 3 pixels for the last one.
    const int32_t m = (W - t) / 2;
    const int32_t y = ALine == TLine::Up ? 0 : ALine == TLine::Down ? H - t : (H - t) / 2;
    // For Down and the inner line the box ends at y, so the line lies on its lower edge; for H =
    // 91 and t = 3 that is 88 and 44. Up lies on the upper edge of a box of full height.
    const int32_t halfHeight = ALine == TLine::HorizontalIn ? y : H - t;
    points[0] = {0, y};
    points[1] = {m, y};
    points[2] = {W - t, y};
    halves[0] = TRect{0, 0, m, halfHeight};
    halves[1] = TRect{m, 0, 2 * m, halfHeight};
    type = TdxBorderTypes(ALine == TLine::Up ? 4 : 8);
  } else {
    const int32_t n = (H - t) / 2;
    const int32_t x = ALine == TLine::Left ? 0 : ALine == TLine::Right ? W - t : (W - t) / 2;
    // The same scheme turned by a quarter: Right and the inner line lie on the right edge of their
    // box, Left on the left edge of a box half as wide.
    const int32_t halfWidth = ALine == TLine::Left ? (W - t) / 2 : x;
    points[0] = {x, 0};
    points[1] = {x, n};
    points[2] = {x, H - t};
    halves[0] = TRect{0, 0, halfWidth, n};
    halves[1] = TRect{0, n, halfWidth, 2 * n};
    type = TdxBorderTypes(ALine == TLine::Left ? 1 : 2);
  }
  // The middle corner ends the first half and starts the second, so it is exported in both passes.
  for (int half = 0; half < 2; ++half) {
    TdxPreviewBorderViewInfo info(border, type, corners[half].get(), corners[half + 1].get(),
                                  AToLayout);
    AExporter.ExportTableBorderCorner(corners[half].get(), points[half].X, points[half].Y);
    AExporter.ExportTableBorderCorner(corners[half + 1].get(), points[half + 1].X,
                                      points[half + 1].Y);
    AExporter.ExportTableBorder(border, halves[half], AToLayout, &info);
  }
  return t;
}

// Grey bars standing for lines of text.
void DrawTextLines(TdxPainter& APainter, int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight) {
  // A bar is 3 pixels high and starts every 6 pixels, one pixel in from the edges. A height of 44
  // gives 42 / 6 = 7 bars, the last from 37 to 40; heights below 8, negative ones included, give
  // none.
  const int32_t bars = (AHeight - 2) / 6;
  for (int32_t k = 0; k < bars; ++k)
    APainter.FillRectangle(0xFFD3D3D3, TdxRectF{float(AX + 1), float(AY + 6 * k + 1),
                                                float(AX + AWidth - 1), float(AY + 6 * k + 4)});
}

} // namespace

// ---- The style list -------------------------------------------------------------

TdxRichEditBorderShadingDialogHelper::TdxRichEditBorderShadingDialogHelper()
    : FBorder(std::make_unique<TdxBorderInfo>()) {}

// Defaulted here, where TdxBorderInfo is a complete type, as unique_ptr needs to delete one.
TdxRichEditBorderShadingDialogHelper::~TdxRichEditBorderShadingDialogHelper() = default;

// Rebuilds the samples in the order of the model's repository, and that order becomes the row
// order of the list. The entries are clones, so SetColor and SetWidth can change them without
// touching the repository.
void TdxRichEditBorderShadingDialogHelper::PopulateBorderLineStyle(TdxDocumentModel* AModel,
                                                                   bool ASkipNone) {
  FBorderInfos.clear();
  for (const TdxBorderInfo* item : AModel->TableBorderInfoRepository()->Items()) {
    const TdxBorderLineStyle style = item->Style();
    if (IsSkippedStyle(style) ||
        (ASkipNone && (style == TdxBorderLineStyle::Nil || style == TdxBorderLineStyle::None)))
      continue;
    FBorderInfos.push_back(CloneBorder(*item));
  }
}

// Changes only the border in use. The samples keep their colour and width, unlike in the two
// setters below.
void TdxRichEditBorderShadingDialogHelper::SetBorder(const TdxBorderInfo& AValue) {
  FBorder->CopyFrom(&AValue);
}

// The samples follow the border in use so that the list shows each style in the chosen colour; the
// caller has to repaint the list.
void TdxRichEditBorderShadingDialogHelper::SetColor(TdxAlphaColor AValue) {
  FBorder->SetColor(AValue);
  for (auto& item : FBorderInfos)
    item->SetColor(AValue);
}

void TdxRichEditBorderShadingDialogHelper::SetWidth(int32_t AValue) {
  FBorder->SetWidth(AValue);
  for (auto& item : FBorderInfos)
    item->SetWidth(AValue);
}

void TdxBorderLineStyleItemDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                           const QModelIndex& AIndex) const {
  PaintItem(*APainter, AIndex.row(), AOption.rect, AOption.state & QStyle::State_Selected);
}

void TdxBorderLineStyleItemDelegate::PaintItem(QPainter& APainter, int ARow, const QRect& ARect,
                                               bool ASelected) const {
  const auto& items = FHelper->BorderInfos();
  // A row beyond the samples or an empty rectangle paints nothing, so no bitmap of zero size is
  // asked for.
  if (ARow < 0 || ARow >= int(items.size()) || ARect.isEmpty())
    return;
  std::unique_ptr<Bitmap> picture =
      Bitmap::CreateOpaque(ARect.width(), ARect.height(), ASelected ? 0xD0E0F8 : 0xFFFFFF);
  {
    // The scope ends the graphics object before the finished bitmap is painted.
    TdxGraphics graphics(picture.get());
    TdxBorderLineWeightPainter::DrawBorderLineItem(*items[size_t(ARow)], &graphics,
                                                   TRect{0, 0, ARect.width(), ARect.height()},
                                                   FForm->GetUnitConverter());
  }
  PaintBitmap(APainter, *picture, ARect.left(), ARect.top());
}

// ---- The diagram ----------------------------------------------------------------

void TdxPreviewBorderShadingControlHelper::SetState(TLine ALine, TdxBorderLineState AState) {
  // Stores the state only; the border itself is read from BorderInfoSource when the diagram is
  // drawn.
  States[int(ALine)] = AState;
  Changed();
}

void TdxPreviewBorderShadingControlHelper::Draw(TdxGraphics* AGraphics, int32_t W,
                                                int32_t H) const {
  // Either can be missing: the model until the form has set it, the source once the editing state
  // is destroyed.
  if (!DocumentModel || !BorderInfoSource)
    return;
  const float dpi = TdxCustomDocumentModel::GetDpiX();
  TdxGdiPlusPainter painter(AGraphics);
  TdxDocumentLayoutUnitConverter layout(TdxDocumentLayoutUnit::Pixel, dpi);
  TdxRichEditHorizontalPatternLinePainter horizontal(&painter, &layout);
  TdxRichEditVerticalPatternLinePainter vertical(&painter, &layout);
  TdxGraphicsDocumentLayoutExporterTableBorder exporter(&painter, &horizontal, &vertical,
                                                        DocumentModel);
  std::unique_ptr<TdxDocumentModelUnitToLayoutUnitConverter> toLayout =
      DocumentModel->UnitConverter()->CreateConverterToLayoutUnits(TdxDocumentLayoutUnit::Pixel,
                                                                   dpi);
  // Filled first so that the lines and text come out on top. Colour 0 means no fill and leaves the
  // white background.
  if (FillColor != 0)
    painter.FillRectangle(FillColor, TRect{0, 0, W - 1, H - 1});
  // Lines that are skipped keep thickness 0, so the text may use their room.
  int32_t thickness[TableCellBorderLineCount] = {};
  // The order decides what shows where lines cross: the horizontal lines come last and paint over
  // the vertical ones.
  for (TLine line : {TLine::Right, TLine::Left, TLine::VerticalIn, TLine::HorizontalIn, TLine::Up,
                     TLine::Down}) {
    const int i = int(line);
    if (States[i] == TdxBorderLineState::No ||
        (States[i] == TdxBorderLineState::Known && !BorderInfoSource->BorderLine(line)))
      continue;
    if (States[i] == TdxBorderLineState::Known) {
      thickness[i] =
          DrawLine(line, *BorderInfoSource, DocumentModel, *toLayout, exporter, W, H, dpi);
      continue;
    }
    // Unknown: a light grey stroke 10 pixels wide along the line.
    thickness[i] = 10;
    // The stroke is centred on the line, so along an outer edge about half of it falls outside the
    // picture. In a box of 91 pixels the inner vertical stroke runs from 40 to 50, the right one
    // from 85.
    const float x = line == TLine::Right ? W - 1 : line == TLine::Left ? 0 : W / 2;
    const float y = line == TLine::Down ? H - 1 : line == TLine::Up ? 0 : H / 2;
    const bool upright = line == TLine::Right || line == TLine::Left || line == TLine::VerticalIn;
    painter.FillRectangle(0xFFC0C0C0, upright ? TdxRectF{x - 5, 0, x + 5, float(H)}
                                              : TdxRectF{0, y - 5, float(W), y + 5});
  }
  const int32_t tR = thickness[R], tL = thickness[L], tV = thickness[VI], tH = thickness[HI],
                tU = thickness[U], tD = thickness[D];
  // Half of each inner line, taken off the text blocks on both sides of it.
  const int32_t c = tV / 2, e = tH / 2;
  if (DrawColumns) {
    // In a box of 91 by 91 with lines one pixel thick, c and e are 0. The columns start at 1 and
    // 45 and are (91 - 1) / 2 - 1 = 44 wide, and the rows start at 1 and 45 and are 45 - 1 = 44
    // high.
    const int32_t widths[2] = {(W - tR) / 2 - tL - c, (W - tR) / 2 - c - tR};
    const int32_t lefts[2] = {tL, c + W / 2};
    const int32_t heights[2] = {H / 2 - tU - e, H / 2 - tD - e};
    const int32_t tops[2] = {tU, e + H / 2};
    for (int column = 0; column < 2; ++column)
      for (int row = 0; row < 2; ++row)
        DrawTextLines(painter, lefts[column], tops[row], widths[column], heights[row]);
  } else if (DrawParagraph) {
    // One column split by the inner horizontal line: two blocks of full width.
    DrawTextLines(painter, tL, tU, W - tL - tR, H / 2 - tU - e);
    DrawTextLines(painter, tL, e + H / 2, W - tL - tR, H / 2 - tD - e);
  } else {
    DrawTextLines(painter, tL, tU, W - tL - tR, H - tU - tD);
  }
}

// ---- The editing state ------------------------------------------------------------

TdxBorderShadingUserControlHelper::TdxBorderShadingUserControlHelper(
    TdxPreviewBorderShadingControlHelper* APreview)
    : FPreview(APreview), FCurrentBorderInfo(std::make_unique<TdxBorderInfo>()),
      FInactiveBorderInfo(std::make_unique<TdxBorderInfo>()) {
  // What a cleared line receives. It is a real border of style None, which differs from a null
  // border, the mark of an unknown line.
  FInactiveBorderInfo->SetStyle(TdxBorderLineStyle::None);
  // The preview keeps a plain pointer back to this object, which the destructor clears; it must
  // still exist by then.
  FPreview->BorderInfoSource = this;
}

TdxBorderShadingUserControlHelper::~TdxBorderShadingUserControlHelper() {
  FPreview->BorderInfoSource = nullptr;
}

// To be called once: a second call would connect the buttons again, and each click would then run
// ButtonClicked twice. With fewer than six buttons the remaining lines are left without one, which
// the other methods allow for.
void TdxBorderShadingUserControlHelper::Initialize(const std::vector<QAbstractButton*>& AButtons) {
  for (int i = 0; i < TableCellBorderLineCount && i < int(AButtons.size()); ++i) {
    FButtons[i] = AButtons[size_t(i)];
    FButtons[i]->setCheckable(true);
    // The button is the context object, so the connection ends with the button. By the time
    // clicked arrives Qt has already switched the tick, and ButtonClicked reads the new state.
    QObject::connect(FButtons[i], &QAbstractButton::clicked, FButtons[i],
                     [this, i] { ButtonClicked(static_cast<TLine>(i)); });
  }
}

const TdxBorderInfo* TdxBorderShadingUserControlHelper::BorderLine(TLine ALine) const {
  return FBorderLines[int(ALine)].get();
}

// The four outer lines are always available; only the inner ones depend on the selection.
bool TdxBorderShadingUserControlHelper::BorderLineVisible(TLine ALine) const {
  if (ALine == TLine::HorizontalIn)
    return FBorderLineHorizontalInVisible;
  if (ALine == TLine::VerticalIn)
    return FBorderLineVerticalInVisible;
  return true;
}

// Loads a line as it is. Null means unknown: the button is up and the diagram shows grey. None and
// Nil also leave the button up but draw nothing, and other styles press it. AValue is copied.
void TdxBorderShadingUserControlHelper::SetBorderLine(TLine ALine, const TdxBorderInfo* AValue) {
  const int i = int(ALine);
  FBorderLines[i] = AValue ? CloneBorder(*AValue) : nullptr;
  // If this changes the tick outside an update, ButtonClicked replaces the border stored just
  // above. Hence the form loads its lines between BeginUpdate and EndUpdate.
  SetButtonDown(ALine, AValue && AValue->Style() != TdxBorderLineStyle::None &&
                           AValue->Style() != TdxBorderLineStyle::Nil);
  FPreview->SetState(ALine, !AValue ? TdxBorderLineState::Unknown
                            : AValue->Style() == TdxBorderLineStyle::None ||
                                    AValue->Style() == TdxBorderLineStyle::Nil
                                ? TdxBorderLineState::No
                                : TdxBorderLineState::Known);
}

void TdxBorderShadingUserControlHelper::SetButtonDown(TLine ALine, bool ADown) {
  QAbstractButton* button = FButtons[int(ALine)];
  // An unchanged tick leaves the line's border as it is. To have a line rewritten, the button must
  // first go to the other state, which is why the presets pass through All or None.
  if (!button || button->isChecked() == ADown)
    return;
  // Qt emits no clicked for setChecked, so the step a user's click would cause is called by hand.
  button->setChecked(ADown);
  ButtonClicked(ALine);
}

// Brings a line into agreement with its button, for user clicks and SetButtonDown alike. During an
// update it does nothing, so border and preview state stay as loaded.
void TdxBorderShadingUserControlHelper::ButtonClicked(TLine ALine) {
  if (FUpdateCount > 0)
    return;
  const int i = int(ALine);
  QAbstractButton* button = FButtons[i];
  // A pressed button is not enough: an inner line the selection does not have is cleared even when
  // a preset such as All presses its button.
  if (button && button->isChecked() && BorderLineVisible(ALine)) {
    FBorderLines[i] = CloneBorder(*FCurrentBorderInfo);
    // Under Grid the inner lines are thin single ones whatever the style and width in use; only
    // the colour carries over. 15 twips are 15 / 20 = 0.75 point. Without a model the width in use
    // remains.
    if (FSetMode == TdxSetMode::Grid &&
        (ALine == TLine::HorizontalIn || ALine == TLine::VerticalIn)) {
      FBorderLines[i]->SetStyle(TdxBorderLineStyle::Single);
      if (FPreview->DocumentModel)
        FBorderLines[i]->SetWidth(FPreview->DocumentModel->UnitConverter()->TwipsToModelUnits(15));
    }
    FPreview->SetState(ALine, TdxBorderLineState::Known);
  } else {
    FBorderLines[i] = CloneBorder(*FInactiveBorderInfo);
    FPreview->SetState(ALine, TdxBorderLineState::No);
  }
  // Comes last, since the listener reads the line back through BorderLine.
  if (OnBorderLineChanged)
    OnBorderLineChanged(ALine);
}

// Sets the ticks for the mode; the borders follow through ButtonClicked for those buttons whose
// tick really changes.
void TdxBorderShadingUserControlHelper::ApplyModeButtons() {
  switch (FSetMode) {
  case TdxSetMode::None:
    for (int i = 0; i < TableCellBorderLineCount; ++i)
      SetButtonDown(static_cast<TLine>(i), false);
    break;
  case TdxSetMode::Box:
    for (TLine line : {TLine::Down, TLine::Up, TLine::Right, TLine::Left})
      SetButtonDown(line, true);
    SetButtonDown(TLine::HorizontalIn, false);
    SetButtonDown(TLine::VerticalIn, false);
    break;
  // All, Grid and Custom press the six buttons alike. What sets Grid apart is done in
  // ButtonClicked.
  default:
    for (int i = 0; i < TableCellBorderLineCount; ++i)
      SetButtonDown(static_cast<TLine>(i), true);
    break;
  }
}

void TdxBorderShadingUserControlHelper::SetMode(TdxSetMode AValue) {
  // Must be stored first, because ButtonClicked looks at the mode while the buttons are being
  // pressed.
  FSetMode = AValue;
  ApplyModeButtons();
}

void TdxBorderShadingUserControlHelper::SetCurrentBorderInfo(const TdxBorderInfo& AValue) {
  FCurrentBorderInfo->CopyFrom(&AValue);
  // In Custom mode the new border only waits for the next button to be pressed, and lines already
  // drawn keep theirs.
  if (FSetMode == TdxSetMode::Custom)
    return;
  // In the other modes the buttons are released and the preset is pressed again, so its lines pick
  // up the new border. Ticks set by hand do not outlast this. Under None the release alone is
  // enough.
  for (int i = 0; i < TableCellBorderLineCount; ++i)
    SetButtonDown(static_cast<TLine>(i), false);
  if (FSetMode != TdxSetMode::None)
    ApplyModeButtons();
}

void TdxBorderShadingUserControlHelper::SetBorderLineHorizontalInVisible(bool AValue) {
  FBorderLineHorizontalInVisible = AValue;
  if (QAbstractButton* button = FButtons[HI])
    button->setVisible(AValue && FButtonsVisible);
  // Hiding clears only the state in the diagram, not the stored border. Showing does not bring the
  // state back; that takes SetBorderLine or a press of the button.
  if (!AValue)
    FPreview->SetState(TLine::HorizontalIn, TdxBorderLineState::No);
}

void TdxBorderShadingUserControlHelper::SetBorderLineVerticalInVisible(bool AValue) {
  // Set before anything else, as ButtonClicked and SetButtonsVisible ask BorderLineVisible for it.
  FBorderLineVerticalInVisible = AValue;
  if (QAbstractButton* button = FButtons[VI])
    button->setVisible(AValue && FButtonsVisible);
  if (!AValue)
    FPreview->SetState(TLine::VerticalIn, TdxBorderLineState::No);
}

// The flag is remembered so that a later change of an inner line's visibility does not bring up a
// button while the buttons as a whole are hidden.
void TdxBorderShadingUserControlHelper::SetButtonsVisible(bool AValue) {
  FButtonsVisible = AValue;
  for (int i = 0; i < TableCellBorderLineCount; ++i)
    if (FButtons[i])
      FButtons[i]->setVisible(AValue && BorderLineVisible(static_cast<TLine>(i)));
}

// ---- The paint box ----------------------------------------------------------------

TdxBorderPreviewBox::TdxBorderPreviewBox(TdxPreviewBorderShadingControlHelper* APreview,
                                         QWidget* AParent)
    : QWidget(AParent), FPreview(APreview) {
  // An odd size has a true middle pixel: 91 / 2 = 45 leaves 45 pixels on either side of it.
  setFixedSize(91, 91);
}

void TdxBorderPreviewBox::paintEvent(QPaintEvent*) {
  // The whole diagram is drawn anew on a white bitmap at each paint, so nothing of an earlier
  // state remains. When Draw returns early the box is simply white.
  std::unique_ptr<Bitmap> picture = Bitmap::CreateOpaque(width(), height(), 0xFFFFFF);
  {
    TdxGraphics graphics(picture.get());
    FPreview->Draw(&graphics, width(), height());
  }
  PresentBitmap(*this, *picture, 0, 0);
}

} // namespace zendrel
