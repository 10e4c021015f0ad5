#pragma once

// Drawing a photograph fitted into a window's area, with the frame that tells its zoom (the
// Close-ups window, the Browser and Feature Information's photo).

#include "images/image_fit.h"
#include "images/image_object.h"

namespace cratera {

class Port;

// How the map is turned: photographs follow it (landing sites excepted, as their pictures are
// not north-up maps).
struct ImageOrientation {
  bool flip = false;    // the map is shown south up
  bool mirror = false;  // the map shows east on the left
};

// Draws `image` (may be null) into the port's current window as FitImage places it, with its
// frame, and returns the fit (scale 0 when nothing was drawn). Without an image the Close-ups
// style draws a cross over the area, the Browser style nothing.
FittedImage DrawFittedImage(Port& port, ImageObject* image, FitRequest request,
                            ImageOrientation orientation);

}  // namespace cratera
