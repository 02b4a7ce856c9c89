// The Qt face shows the desktop's font, not the design's Tahoma 8 pt (13 pixels a line at 96 dots
// per inch). The design's margins and least sizes grow with the line height of the font shown, and
// layouts give a text whatever room it needs beyond them.
#pragma once

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QWidget>

inline constexpr double kDesignLineHeight = 13.0;

inline int FontScaled(int designPixels, const QWidget& widget) {
  const double lineHeight = QFontMetricsF(widget.font()).height();
  return static_cast<int>(std::lround(designPixels * lineHeight / kDesignLineHeight));
}

inline QSize FontScaled(QSize designSize, const QWidget& widget) {
  return {FontScaled(designSize.width(), widget), FontScaled(designSize.height(), widget)};
}

// `font` made `factor` times as large, whether it was given in points or in pixels.
inline QFont ScaledFont(QFont font, double factor) {
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * factor);
  else font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
  return font;
}

// The parent's font in bold, following the parent when its font changes.
inline QFont BoldFont() {
  QFont bold;
  bold.setBold(true);
  return bold;
}
