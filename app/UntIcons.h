// The small pictures of the window's pages, menus and buttons, drawn by the
// program itself so that they look the same on every desktop and stay sharp
// at any screen density.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace chengyao {

enum class IconKind {
  ChartPage, TextPage, Logo, SaveCase, ImportData, ExportData, ClearData,
  SkyViewer, BloodTest, PlaceEditor, Calendar, Copy, SavePicture, Print, Clock,
  FormatText, ImportText, SaveText,
};

QIcon PaintedIcon(IconKind kind);
// The logo of the panel (a small chart wheel), size × size logical pixels.
QPixmap LogoPixmap(int size, qreal device_pixel_ratio);

}  // namespace chengyao
