/*
 * Settles where an angle tween blends to: from 350 to 10 the shortest way ends at 370.
 */
#include "engine/tween/tween_track.h"

#include "engine/math.h"

namespace engine {

void AngleTrack::Begin() {
  from_ = getter_();
  end_ = shortest_ ? from_ + ShortestTurn(from_, to_) : to_;
}

float AngleTrack::ShortestTurn(float from, float to) {
  return DeltaAngle(from, to);
}

}  // namespace engine
