// cratera-pictures: the Guide's pictures that the program draws itself, made in the data build
// after `cratera-data build` has written the runtime tree.
//
//   cratera-pictures BIN   draws the Moon at each day of its age into
//                          BIN/Guide/Nightly Views/Day N/Moon.jpg
//
// It runs on Qt's offscreen platform, so it needs no display. Exit status: 0 success, 1 failure
// (with a message on standard error), 2 usage error.

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <filesystem>
#include <string>

#include "moon_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cratera-pictures BIN   draw the Guide's pictures into the runtime tree BIN\n",
               stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::filesystem::path bin = argv[1];
  std::string error;
  if (!cratera::WriteNightlyMoonPictures(bin, error)) {
    std::fprintf(stderr, "cratera-pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
