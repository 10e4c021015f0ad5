#pragma once

// The Moon at each whole day of its age, drawn by the map's own painter offscreen: the
// photograph with the night side and the terminator as the atlas shows them, north up, east on
// the right, without labels, into "Guide/Nightly Views/Day N/Moon.jpg" beside the day's pages.

#include <QImage>
#include <filesystem>
#include <string>

namespace cratera {

// Side of the square pictures, pixels.
inline constexpr int kNightlyPictureSide = 300;

// The Moon at an age of `day` days (its mean sky), `side` pixels square, the sky around the
// disc black. A null image when the runtime tree `bin` has no photograph set.
QImage DrawMoonAtAge(const std::filesystem::path& bin, int day, int side);

// Writes the picture of every nightly day as a plain JPEG. False with `error` set when a
// picture cannot be drawn or written.
[[nodiscard]] bool WriteNightlyMoonPictures(const std::filesystem::path& bin, std::string& error);

// The picture as JPEG bytes, written whole to a temporary name and renamed over `path`.
[[nodiscard]] bool WriteJpeg(const QImage& image, const std::filesystem::path& path,
                             std::string& error);

}  // namespace cratera
