#pragma once
// How many threads a picture's work (painting a frame, compressing a screenshot) is worth
// splitting over on this machine.

namespace platform {

int WorkThreads();

}  // namespace platform
