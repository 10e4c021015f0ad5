#pragma once

// The one QApplication of a benchmark program, on the offscreen platform, made at first use.

#include <QApplication>
#include <QByteArray>

namespace cratera {

inline QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "cratera_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

}  // namespace cratera
