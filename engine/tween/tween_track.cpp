#include "engine/tween/tween_track.h"

#include <cmath>

namespace engine {

void AngleTrack::Begin() {
  from_ = getter_();
  end_ = shortest_ ? from_ + ShortestTurn(from_, to_) : to_;
}

float AngleTrack::ShortestTurn(float from, float to) {
  float turn = std::fmod(to - from, 360.0f);  // (-360, 360)
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

}  // namespace engine
