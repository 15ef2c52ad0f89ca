#include "ui/common/list_pictures.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>

#include "app/bytes.h"

namespace zup {

namespace {
constexpr Picture kListPictures[] = {Picture::Zup, Picture::Cde, Picture::Home,
                                     Picture::Sub, Picture::New, Picture::Special};
const char* const kDialectNames[] = {"QB_BitMap", "QBasic_BitMap", "PB_BitMap"};
}  // namespace

QPixmap Pictures::LoadPicture(const QString& name) {
  return LoadPicture(name, qApp ? qApp->devicePixelRatio() : 1.0);
}

QPixmap Pictures::LoadSharp(const QString& name, qreal ratio) {
  // On a screen of double density or more, the picture drawn at twice its
  // size, so that it is painted pixel for pixel rather than stretched.
  QImage image;
  if (ratio > 1.0) {
    image.load(QStringLiteral(":/pictures/%1@2x.png").arg(name));
    if (!image.isNull()) image.setDevicePixelRatio(2.0);
  }
  if (image.isNull()) image.load(QStringLiteral(":/pictures/%1.png").arg(name));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap Pictures::LoadSharp(const QString& name) {
  return LoadSharp(name, qApp ? qApp->devicePixelRatio() : 1.0);
}

QPixmap Pictures::LoadPicture(const QString& name, qreal ratio) {
  QPixmap pm = LoadSharp(name, ratio);
  if (pm.isNull()) return {};
  pm.setMask(pm.createMaskFromColor(QColor(128, 0, 128), Qt::MaskInColor));
  return pm;
}

void Pictures::Load() {
  for (Picture p : kListPictures) {
    const std::string_view n = PictureName(p);
    list_[static_cast<std::size_t>(p)] = LoadPicture(Latin1(n));
  }
  for (std::size_t i = 0; i < dialect_.size(); ++i)
    dialect_[i] = LoadPicture(Latin1(std::string_view(kDialectNames[i])));
}

const QPixmap& Pictures::Of(Picture p) const {
  return list_[static_cast<std::size_t>(p)];
}

const QPixmap& Pictures::Of(DialectPicture d) const {
  return dialect_[static_cast<std::size_t>(d)];
}

}  // namespace zup
