/*
 * Scales a picture's size up or down by one factor so that it just fits 860 x 960: 1720 x 960
 * becomes 860 x 480.
 */
#include "tools/levels/play_area.h"

#include <algorithm>
#include <cmath>

namespace piecewise::levels {

PixelSize2 FittedPictureSize(int width, int height) {
  const double scale = std::min({static_cast<double>(kPictureMostWidth) / width,
                                 static_cast<double>(kPictureMostHeight) / height});
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

}  // namespace piecewise::levels
