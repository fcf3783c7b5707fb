// PNG files of the chart, written by us over Qt's zlib: 8-bit RGB, each row
// with the "Sub" filter, zlib's fastest level. A chart's flat colours pack as
// tightly as libpng's default does, in a fraction of the time (libpng tries
// every filter on every row), which a batch of pictures spends most of its
// time on.
//
//   QByteArray png = EncodePng(image);
#pragma once

#include <QByteArray>
#include <QImage>

namespace chengyao {

QByteArray EncodePng(const QImage& image);

}  // namespace chengyao
