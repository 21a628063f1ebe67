#include "platform/desktop/Cursors.h"

#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>

#include <map>

namespace zendrel {

namespace {

constexpr int CursorSize = 32;

// APath drawn with a white rim, then in black: filled when AFill, else as
// lines of APenWidth.
QPixmap DrawCursorPicture(const QPainterPath& APath, bool AFill, qreal APenWidth = 1.5) {
  QImage image(CursorSize, CursorSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal rim = AFill ? 2 : APenWidth + 2;
    painter.setPen(QPen(Qt::white, rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(AFill ? QBrush(Qt::white) : QBrush());
    painter.drawPath(APath);
    if (AFill) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
    } else {
      painter.setPen(QPen(Qt::black, APenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      painter.setBrush(Qt::NoBrush);
    }
    painter.drawPath(APath);
  }
  return QPixmap::fromImage(image);
}

QPainterPath Polygon(std::initializer_list<QPointF> APoints) {
  QPainterPath result;
  result.addPolygon(QPolygonF(QList<QPointF>(APoints)));
  result.closeSubpath();
  return result;
}

// An arrow pointing up from the centre, tip at (16, 3).
QPainterPath UpArrow() {
  return Polygon({{16, 3}, {23, 11}, {18, 11}, {18, 27}, {14, 27}, {14, 11}, {9, 11}});
}

// Two bars with arrows pointing away from them, across the bars.
QPainterPath ResizeBars() {
  QPainterPath result;
  result.addRect(QRectF(13, 7, 2, 18));
  result.addRect(QRectF(17, 7, 2, 18));
  result.addPath(Polygon({{3, 16}, {9, 11}, {9, 15}, {12, 15}, {12, 17}, {9, 17}, {9, 21}}));
  result.addPath(Polygon({{29, 16}, {23, 11}, {23, 15}, {20, 15}, {20, 17}, {23, 17}, {23, 21}}));
  return result;
}

// Three quarters of a circle round the centre ending in an arrow head;
// with ABothEnds a head at each end.
QPainterPath RotationArc(bool ABothEnds) {
  QPainterPath result;
  result.arcMoveTo(QRectF(7, 7, 18, 18), 90);
  result.arcTo(QRectF(7, 7, 18, 18), 90, 270);
  // The arc ends at the top of the circle, heading right.
  result.moveTo(16, 7);
  result.lineTo(12, 3);
  result.moveTo(16, 7);
  result.lineTo(12, 11);
  if (ABothEnds) {
    // It starts at the right of the circle, heading up.
    result.moveTo(25, 16);
    result.lineTo(21, 12);
    result.moveTo(25, 16);
    result.lineTo(29, 12);
  }
  return result;
}

QCursor MakeOwnCursor(int32_t AId) {
  switch (AId) {
  case OwnCursorBeginRotate:
    return QCursor(DrawCursorPicture(RotationArc(false), false), 16, 16);
  case OwnCursorIBeamItalic: {
    QPainterPath beam;
    beam.moveTo(15, 6);
    beam.lineTo(23, 6);
    beam.moveTo(19, 6);
    beam.lineTo(13, 26);
    beam.moveTo(9, 26);
    beam.lineTo(17, 26);
    return QCursor(DrawCursorPicture(beam, false), 16, 16);
  }
  case OwnCursorResizeColumn:
    return QCursor(DrawCursorPicture(ResizeBars(), true), 16, 16);
  case OwnCursorResizeRow: {
    const QPainterPath bars =
        QTransform().translate(16, 16).rotate(90).translate(-16, -16).map(ResizeBars());
    return QCursor(DrawCursorPicture(bars, true), 16, 16);
  }
  case OwnCursorReverseArrow: {
    // The system's arrow mirrored: its tip at the top right.
    const QPainterPath arrow =
        Polygon({{29, 2}, {29, 20}, {25, 16}, {22, 23}, {19, 22}, {22, 15}, {17, 15}});
    return QCursor(DrawCursorPicture(arrow, true), 29, 2);
  }
  case OwnCursorRotate:
    return QCursor(DrawCursorPicture(RotationArc(true), false, 2.5), 16, 16);
  case OwnCursorSelectColumn: {
    // Pointing down at the column.
    const QPainterPath arrow =
        QTransform().translate(16, 16).rotate(180).translate(-16, -16).map(UpArrow());
    return QCursor(DrawCursorPicture(arrow, true), 16, 29);
  }
  case OwnCursorSelectTableCell: {
    // Pointing up and to the right, into the cell.
    const QTransform turn = QTransform().translate(16, 16).rotate(45).translate(-16, -16);
    const QPointF tip = turn.map(QPointF(16, 3));
    return QCursor(DrawCursorPicture(turn.map(UpArrow()), true), int(tip.x()), int(tip.y()));
  }
  default:
    return QCursor(Qt::ArrowCursor);
  }
}

} // namespace

QCursor OwnCursor(int32_t AId) {
  if (AId < OwnCursorBeginRotate || AId > OwnCursorSelectTableCell)
    return QCursor(Qt::ArrowCursor);
  // Kept to the end of the process: the application may go first.
  static auto* cursors = new std::map<int32_t, QCursor>();
  auto found = cursors->find(AId);
  if (found == cursors->end())
    found = cursors->emplace(AId, MakeOwnCursor(AId)).first;
  return found->second;
}

} // namespace zendrel
