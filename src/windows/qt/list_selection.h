#pragma once

#include <QGuiApplication>
#include <QPalette>

#include "shell/color.h"

namespace cratera {

// The band behind the selected row of a list window: the system's highlight colour thinned
// with white, so that the row's name, drawn in the window's own text colour, stays readable on
// it.
inline Color ListSelectionColor() {
  const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
  const auto thinned = [](int channel) {
    return static_cast<uint16_t>((channel * 2 + 255 * 3) / 5 * 257);
  };
  return MakeColor(thinned(highlight.red()), thinned(highlight.green()), thinned(highlight.blue()));
}

}  // namespace cratera
