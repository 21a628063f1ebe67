/*
 * Settings from the views and movements by the user meet here on one Qt bar. Setters either reach
 * the bar at once or, between BeginUpdate and EndUpdate, collect in FData until the outermost
 * EndUpdate applies the differences. Writes of range and value block the bar's signals, so the
 * program's own changes are not reported back. User actions go the other way, through
 * OnActionTriggered and OnSliderReleased to RaiseScroll, whose handlers may replace the new
 * position. Painting reads the bar's state and the style's geometry only.
 */
#include "widgets/OfficeScrollbar.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionSlider>

#include <algorithm>

namespace zendrel {

TdxOfficeScrollbar::TdxOfficeScrollbar(Qt::Orientation AOrientation, QWidget* AParent)
    : QScrollBar(AOrientation, AParent) {
  // Puts the field defaults on the bar: 0..100 with a page of 10 gives the bar positions 0..91.
  ApplyRange(FMin, FMax, 0, FLargeChange);
  setSingleStep(FSmallChange);
  // Qt emits this after moving the slider position but before changing the value, which is what
  // lets RaiseScroll still correct the position.
  connect(this, &QAbstractSlider::actionTriggered, this,
          [this](int AAction) { OnActionTriggered(AAction); });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { OnSliderReleased(); });
}

TdxOfficeScrollbar::~TdxOfficeScrollbar() = default;

void TdxOfficeScrollbar::ApplyRange(int32_t AMin, int32_t AMax, int32_t AValue,
                                    int32_t ALargeChange) {
  FMin = AMin;
  FMax = AMax;
  // The large change is kept as given, so LargeChange() reads back the caller's number even where
  // the page below is cut to the length of the range.
  FLargeChange = ALargeChange;
  const int32_t page = std::max(0, std::min(ALargeChange, AMax - AMin));
  const QSignalBlocker blocker(this);
  // The last position the thumb can reach is the one whose page ends at Max.
  setRange(AMin, std::max(AMin, AMax - page + 1));
  setPageStep(page);
  // Must follow setRange: the bar clamps a value to the range it has at that moment.
  setValue(AValue);
  ++FApplyCount;
}

void TdxOfficeScrollbar::SetMin(int32_t AValue) {
  if (FLockCount > 0)
    FData.Minimum = AValue;
  else
    ApplyRange(AValue, FMax, value(), FLargeChange);
}

void TdxOfficeScrollbar::SetMax(int32_t AValue) {
  if (FLockCount > 0)
    FData.Maximum = AValue;
  else
    ApplyRange(FMin, AValue, value(), FLargeChange);
}

// Outside an update the bar clamps the value to its positions, so Value() may answer less than was
// passed: 100 on the default range reads back as 91.
void TdxOfficeScrollbar::SetValue(int32_t AValue) {
  if (FLockCount > 0) {
    FData.Value = AValue;
    return;
  }
  const QSignalBlocker blocker(this);
  setValue(AValue);
}

void TdxOfficeScrollbar::SetLargeChange(int32_t AValue) {
  if (FLockCount > 0)
    FData.LargeChange = AValue;
  else
    ApplyRange(FMin, FMax, value(), AValue);
}

void TdxOfficeScrollbar::SetSmallChange(int32_t AValue) {
  if (FLockCount > 0) {
    FData.SmallChange = AValue;
    return;
  }
  FSmallChange = AValue;
  setSingleStep(AValue);
}

void TdxOfficeScrollbar::SetEnabled(bool AValue) {
  if (FLockCount > 0)
    FData.Enabled = AValue;
  else
    setEnabled(AValue);
}

// Only the outermost call takes the snapshot, so settings nobody writes compare equal at the end.
// The initialiser follows the field order of TData; swapped integers would still compile.
void TdxOfficeScrollbar::BeginUpdate() {
  if (FLockCount++ == 0)
    FData = TData{isEnabled(), FLargeChange, FMax, FMin, FSmallChange, value()};
}

// An inner call only counts down, and a surplus one leaves the count at 0.
void TdxOfficeScrollbar::EndUpdate() {
  if (FLockCount == 1) {
    FLockCount = 0;
    if (FData.SmallChange != FSmallChange) {
      FSmallChange = FData.SmallChange;
      setSingleStep(FSmallChange);
    }
    // The four go together so that no half-set range clamps the value. From 0..100 to a maximum of
    // 500 and a value of 300, writing the value first would leave it at 91.
    if (FData.Value != value() || FData.LargeChange != FLargeChange || FData.Maximum != FMax ||
        FData.Minimum != FMin)
      ApplyRange(FData.Minimum, FData.Maximum, FData.Value, FData.LargeChange);
    if (FData.Enabled != isEnabled())
      setEnabled(FData.Enabled);
    return;
  }
  FLockCount = std::max(0, FLockCount - 1);
}

namespace {

// The track light, the thumb a mid grey that darkens under the pointer and
// while it is dragged; a bar with nothing to scroll shows no thumb.
const QColor TrackColor(0xF4, 0xF4, 0xF4);
const QColor ThumbColor(0xC8, 0xC8, 0xC8);
const QColor HotThumbColor(0xA8, 0xA8, 0xA8);
const QColor PressedThumbColor(0x88, 0x88, 0x88);

} // namespace

void TdxOfficeScrollbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  painter.fillRect(rect(), TrackColor);
  QStyle* look = style();
  auto part = [&](QStyle::SubControl APart) {
    return look->subControlRect(QStyle::CC_ScrollBar, &option, APart, this);
  };
  // The arrows as the style draws them, so that they look like the other
  // windows' and sit where the style's hit test finds them.
  const bool horizontal = orientation() == Qt::Horizontal;
  for (const auto& [button, arrow] :
       {std::pair{QStyle::SC_ScrollBarSubLine,
                  horizontal ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowUp},
        std::pair{QStyle::SC_ScrollBarAddLine,
                  horizontal ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown}}) {
    QStyleOption arrowOption(option);
    arrowOption.rect = part(button).adjusted(3, 3, -3, -3);
    // A pressed arrow button gets a backing in the thumb's colour, laid under the arrow.
    if ((option.activeSubControls & button) && (option.state & QStyle::State_Sunken))
      painter.fillRect(part(button), ThumbColor);
    look->drawPrimitive(arrow, &arrowOption, &painter, this);
  }
  if (!isEnabled() || maximum() <= minimum())
    return;
  const QRect thumb = part(QStyle::SC_ScrollBarSlider)
                          .adjusted(horizontal ? 0 : 2, horizontal ? 2 : 0, horizontal ? 0 : -2,
                                    horizontal ? -2 : 0);
  QColor color = ThumbColor;
  // Dragging is tested before hovering, so the thumb stays dark when the pointer slips off it
  // during a drag.
  if (isSliderDown())
    color = PressedThumbColor;
  else if ((option.state & QStyle::State_MouseOver) &&
           (option.activeSubControls & QStyle::SC_ScrollBarSlider))
    color = HotThumbColor;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(QRectF(thumb), 2, 2);
}

// Without handlers the bar simply keeps the position Qt chose.
void TdxOfficeScrollbar::RaiseScroll(TdxScrollEventType AType) {
  if (FScroll.Empty())
    return;
  TdxScrollEventArgs args(AType, sliderPosition(),
                          orientation() == Qt::Horizontal ? TdxScrollOrientation::HorizontalScroll
                                                          : TdxScrollOrientation::VerticalScroll);
  // The thumb goes where the handlers leave the value, also when one fails.
  struct TPlace {
    TdxOfficeScrollbar* Bar;
    TdxScrollEventArgs& Args;
    ~TPlace() {
      const QSignalBlocker blocker(Bar);
      Bar->setSliderPosition(Args.NewValue());
    }
  } place{this, args};
  FScroll.Invoke(this, args);
}

void TdxOfficeScrollbar::OnActionTriggered(int AAction) {
  switch (AAction) {
  case SliderSingleStepAdd:
    RaiseScroll(TdxScrollEventType::SmallIncrement);
    break;
  case SliderSingleStepSub:
    RaiseScroll(TdxScrollEventType::SmallDecrement);
    break;
  case SliderPageStepAdd:
    RaiseScroll(TdxScrollEventType::LargeIncrement);
    break;
  case SliderPageStepSub:
    RaiseScroll(TdxScrollEventType::LargeDecrement);
    break;
  case SliderToMinimum:
    RaiseScroll(TdxScrollEventType::First);
    break;
  case SliderToMaximum:
    RaiseScroll(TdxScrollEventType::Last);
    break;
  case SliderMove:
    RaiseScroll(TdxScrollEventType::ThumbTrack);
    break;
  default:
    break;
  }
}

// EndScroll comes last and reads the slider position afresh, so it carries whatever the
// ThumbPosition handlers left.
void TdxOfficeScrollbar::OnSliderReleased() {
  RaiseScroll(TdxScrollEventType::ThumbPosition);
  RaiseScroll(TdxScrollEventType::EndScroll);
}

} // namespace zendrel
