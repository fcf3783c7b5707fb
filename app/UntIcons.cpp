#include "app/UntIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace chengyao {
namespace {

void DrawWheel(QPainter& p, QRectF r, QColor ring) {
  p.setPen(QPen(ring, r.width() / 14));
  p.setBrush(QColor(255, 250, 235));
  p.drawEllipse(r);
  QPointF c = r.center();
  double rad = r.width() / 2;
  for (int k = 0; k < 12; ++k) {
    double a = k * M_PI / 6;
    p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * rad * 0.55,
               c + QPointF(std::cos(a), std::sin(a)) * rad);
  }
  p.setBrush(QColor(220, 40, 40));
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, rad * 0.22, rad * 0.22);
}

void DrawPage(QPainter& p, QRectF r, QColor lines) {
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawRect(r.adjusted(2, 0.5, -2, -0.5));
  p.setPen(QPen(lines, 1.2));
  for (int k = 1; k <= 4; ++k) {
    double y = r.top() + r.height() * k / 5.5 + 1;
    p.drawLine(QPointF(r.left() + 4.5, y), QPointF(r.right() - 4.5, y));
  }
}

void Paint(QPainter& p, IconKind kind, QRectF r) {
  switch (kind) {
    case IconKind::ChartPage:
    case IconKind::Logo:
      DrawWheel(p, r.adjusted(1, 1, -1, -1), QColor(40, 70, 160));
      break;
    case IconKind::TextPage:
      DrawPage(p, r, QColor(40, 110, 200));
      break;
    case IconKind::SaveCase: {
      p.setPen(QPen(QColor(30, 60, 130), 1));
      p.setBrush(QColor(70, 110, 200));
      p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(r.left() + 4, r.top() + 2, r.width() - 8, r.height() * 0.35));
      p.setBrush(QColor(200, 200, 210));
      p.drawRect(QRectF(r.left() + 4.5, r.bottom() - r.height() * 0.38, r.width() - 9, r.height() * 0.3));
      break;
    }
    case IconKind::ImportData:
    case IconKind::ExportData: {
      p.setPen(QPen(QColor(150, 110, 20), 1));
      p.setBrush(QColor(245, 205, 90));
      p.drawRect(r.adjusted(1.5, r.height() * 0.3, -1.5, -1.5));
      p.setPen(QPen(kind == IconKind::ImportData ? QColor(20, 140, 50) : QColor(200, 60, 20), 2.2));
      QPointF top(r.center().x(), r.top() + 1.5), bottom(r.center().x(), r.center().y() + 2);
      QPointF tip = kind == IconKind::ImportData ? bottom : top;
      QPointF tail = kind == IconKind::ImportData ? top : bottom;
      double s = kind == IconKind::ImportData ? -1 : 1;
      p.drawLine(tail, tip);
      p.drawLine(tip, tip + QPointF(-3, 3 * s));
      p.drawLine(tip, tip + QPointF(3, 3 * s));
      break;
    }
    case IconKind::ClearData:
      p.setPen(QPen(QColor(200, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
      p.drawLine(r.topRight() + QPointF(-3, 3), r.bottomLeft() + QPointF(3, -3));
      break;
    case IconKind::SkyViewer: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(20, 30, 80));
      p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
      p.setBrush(QColor(255, 230, 120));
      for (QPointF s : {QPointF(0.3, 0.35), QPointF(0.62, 0.25), QPointF(0.5, 0.62), QPointF(0.75, 0.6)}) {
        p.drawEllipse(QPointF(r.left() + s.x() * r.width(), r.top() + s.y() * r.height()), 1.2, 1.2);
      }
      break;
    }
    case IconKind::BloodTest: {
      QPainterPath drop;
      QPointF c = r.center();
      drop.moveTo(c.x(), r.top() + 1);
      drop.cubicTo(c.x() + 7, c.y() + 1, c.x() + 5, r.bottom() - 1, c.x(), r.bottom() - 1);
      drop.cubicTo(c.x() - 5, r.bottom() - 1, c.x() - 7, c.y() + 1, c.x(), r.top() + 1);
      p.setPen(QPen(QColor(140, 0, 0), 1));
      p.setBrush(QColor(215, 30, 40));
      p.drawPath(drop);
      break;
    }
    case IconKind::PlaceEditor: {
      p.setPen(QPen(QColor(20, 90, 140), 1));
      p.setBrush(QColor(120, 190, 240));
      p.drawEllipse(r.adjusted(1, 1, -1, -1));
      p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y()));
      p.drawEllipse(QRectF(r.center().x() - r.width() / 5, r.top() + 1, r.width() * 0.4, r.height() - 2));
      break;
    }
    case IconKind::Calendar:
    case IconKind::Clock: {
      if (kind == IconKind::Clock) {
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        p.drawLine(r.center(), r.center() + QPointF(0, -r.height() * 0.3));
        p.drawLine(r.center(), r.center() + QPointF(r.width() * 0.22, 0));
        break;
      }
      p.setPen(QPen(QColor(90, 90, 90), 1));
      p.setBrush(Qt::white);
      p.drawRect(r.adjusted(1.5, 2.5, -1.5, -1.5));
      p.setBrush(QColor(210, 40, 40));
      p.drawRect(QRectF(r.left() + 1.5, r.top() + 2.5, r.width() - 3, r.height() * 0.25));
      p.setPen(QPen(QColor(60, 60, 60), 1));
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
          p.drawPoint(QPointF(r.left() + 4.5 + col * 3.5, r.top() + 9 + row * 3));
      break;
    }
    case IconKind::Copy:
      DrawPage(p, r.adjusted(3, 3, 0, 0), QColor(120, 120, 120));
      DrawPage(p, r.adjusted(0, 0, -3, -3), QColor(40, 110, 200));
      break;
    case IconKind::SavePicture:
    case IconKind::SaveText:
      Paint(p, IconKind::SaveCase, r);
      break;
    case IconKind::FormatText: {
      // A red "A" over a blue bar: letters and their colour.
      QFont font = p.font();
      font.setBold(true);
      font.setPixelSize(static_cast<int>(r.height() * 0.8));
      p.setFont(font);
      p.setPen(QColor(200, 30, 30));
      p.drawText(QRectF(r.left(), r.top() - 1, r.width(), r.height() * 0.85), Qt::AlignCenter, "A");
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 70, 200));
      p.drawRect(QRectF(r.left() + 2, r.bottom() - 3, r.width() - 4, 2.5));
      break;
    }
    case IconKind::ImportText: {
      DrawPage(p, r.adjusted(3, 0, 0, 0), QColor(40, 110, 200));
      p.setPen(QPen(QColor(20, 140, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
      QPointF tip(r.left() + r.width() * 0.55, r.center().y());
      p.drawLine(QPointF(r.left() + 1, tip.y()), tip);
      p.drawLine(tip, tip + QPointF(-3, -3));
      p.drawLine(tip, tip + QPointF(-3, 3));
      break;
    }
    case IconKind::Print:
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(r.left() + 4, r.top() + 1.5, r.width() - 8, r.height() * 0.4));
      p.setBrush(QColor(150, 150, 160));
      p.drawRoundedRect(QRectF(r.left() + 1.5, r.top() + r.height() * 0.4, r.width() - 3, r.height() * 0.38), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(r.left() + 4, r.top() + r.height() * 0.65, r.width() - 8, r.height() * 0.3));
      break;
  }
}

QPixmap Render(IconKind kind, int size, qreal dpr) {
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  Paint(p, kind, QRectF(0, 0, size, size));
  return pm;
}

}  // namespace

QIcon PaintedIcon(IconKind kind) {
  QIcon icon;
  for (qreal dpr : {1.0, 2.0}) icon.addPixmap(Render(kind, 16, dpr));
  return icon;
}

QPixmap LogoPixmap(int size, qreal device_pixel_ratio) { return Render(IconKind::Logo, size, device_pixel_ratio); }

}  // namespace chengyao
