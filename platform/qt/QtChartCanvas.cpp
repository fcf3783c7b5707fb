#include "platform/qt/QtChartCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

namespace chengyao {
namespace {

bool IsWingdings(const std::string& name) { return name == "Wingdings"; }

QString PickFamily(const QStringList& preferred, QFontDatabase::WritingSystem fallback_system) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : preferred) {
    if (installed.contains(family)) return family;
  }
  const QStringList any = QFontDatabase::families(fallback_system);
  return any.isEmpty() ? QString() : any.first();
}

QString SongFamily() {
  static const QString family = PickFamily(
      {"AR PL UMing CN", "AR PL UMing TW", "AR PL UMing HK", "Noto Serif CJK SC", "Noto Serif CJK TC",
       "Noto Sans CJK SC", "AR PL UKai CN", "WenQuanYi Zen Hei", "Droid Sans Fallback"},
      QFontDatabase::SimplifiedChinese);
  return family;
}

QString ZodiacFamily() {
  static const QString family = [] {
    for (const QString& candidate : {QString("DejaVu Sans"), QString("Noto Sans Symbols"),
                                     QString("Symbola"), QString("FreeSerif"), SongFamily()}) {
      QFont font(candidate);
      if (QFontMetrics(font).inFontUcs4(0x2648) && QFontDatabase::families().contains(candidate)) {
        return candidate;
      }
    }
    return SongFamily();
  }();
  return family;
}

}  // namespace

QtChartCanvas::QtChartCanvas(int width, int height, double device_pixel_ratio)
    : width_(width),
      height_(height),
      image_(static_cast<int>(width * device_pixel_ratio + 0.5),
             static_cast<int>(height * device_pixel_ratio + 0.5), QImage::Format_RGB32) {
  image_.setDevicePixelRatio(device_pixel_ratio);
  image_.fill(Qt::white);
  UpdateFont();
}

QColor QtChartCanvas::ToQColor(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

QString QtChartCanvas::FamilyFor(const std::string& name) {
  return IsWingdings(name) ? ZodiacFamily() : SongFamily();
}

void QtChartCanvas::SetFontName(const std::string& name) {
  if (name == font_name_) return;
  font_name_ = name;
  UpdateFont();
}

void QtChartCanvas::SetFontSize(int points) {
  if (points == font_points_) return;
  font_points_ = points;
  UpdateFont();
}

void QtChartCanvas::UpdateFont() {
  font_ = QFont(FamilyFor(font_name_));
  font_.setPixelSize(std::max(1, (font_points_ * 96 + 36) / 72));
  metrics_ = std::make_unique<QFontMetrics>(font_);
}

QPainter& QtChartCanvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::TextAntialiasing);
  }
  return *painter_;
}

void QtChartCanvas::FinishPainting() const { painter_.reset(); }

const QImage& QtChartCanvas::image() const {
  FinishPainting();
  return image_;
}

// Wingdings' zodiac letters become the Unicode signs.
QString QtChartCanvas::Displayed(const std::string& text) const {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!IsWingdings(font_name_)) return shown;
  QString mapped;
  for (QChar c : shown) {
    ushort u = c.unicode();
    if (u >= 0x5E && u <= 0x69) {
      mapped += QChar(static_cast<ushort>(0x2648 + (u - 0x5E)));
    } else {
      mapped += c;
    }
  }
  return mapped;
}

void QtChartCanvas::Rectangle(int left, int top, int right, int bottom) {
  QPainter& p = Painter();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(pen_);
  p.setBrush(brush_);
  p.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).adjusted(0, 0, -1, -1));
}

void QtChartCanvas::Ellipse(int left, int top, int right, int bottom) {
  QPainter& p = Painter();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen_);
  p.setBrush(brush_);
  p.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void QtChartCanvas::LineTo(int x, int y) {
  QPainter& p = Painter();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(pen_, 1));
  QPointF from(current_.x() + 0.5, current_.y() + 0.5), to(x + 0.5, y + 0.5);
  // The last pixel is not drawn: stop one pixel short along the line.
  QLineF line(from, to);
  if (line.length() > 1) line.setLength(line.length() - 1);
  if (line.length() > 0) p.drawLine(line);
  current_ = QPoint(x, y);
}

void QtChartCanvas::TextOut(int x, int y, const std::string& text) {
  QPainter& p = Painter();
  p.setFont(font_);
  QString shown = Displayed(text);
  QRect cell(x, y, metrics_->horizontalAdvance(shown), metrics_->height());
  p.fillRect(cell, brush_);
  p.setPen(font_color_);
  p.drawText(QPoint(x, y + metrics_->ascent()), shown);
}

int QtChartCanvas::TextWidth(const std::string& text) { return metrics_->horizontalAdvance(Displayed(text)); }

int QtChartCanvas::TextHeight(const std::string&) { return metrics_->height(); }

RgbImage QtChartCanvas::Snapshot() const {
  QImage rgb = image().convertToFormat(QImage::Format_RGB888);
  RgbImage out(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    std::copy_n(rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 3, out.Row(y));
  }
  return out;
}

Status QtChartCanvas::Save(const std::string& path) const {
  auto ends_with = [&path](const char* suffix) {
    std::string s = suffix;
    if (path.size() < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(path[path.size() - s.size() + i])) != s[i]) return false;
    }
    return true;
  };
  if (ends_with(".bmp")) return WriteBmp(SystemFileIo(), path, Snapshot());
  if (ends_with(".jpg") || ends_with(".jpeg")) return WriteJpeg(SystemFileIo(), path, Snapshot());
  if (ends_with(".png")) {
    if (image().save(QString::fromStdString(path + ".tmp"), "PNG")) {
      return SystemFileIo().Rename(path + ".tmp", path);
    }
    (void)SystemFileIo().RemoveFile(path + ".tmp");
    return Status::Error("保存图片“" + path + "”失败");
  }
  return Status::Error("不支持的图片格式：" + path + "（请用 .bmp、.jpg 或 .png）");
}

}  // namespace chengyao
