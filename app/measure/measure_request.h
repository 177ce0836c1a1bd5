#pragma once
// What PIECEWISE_MEASURE asks of a windowed run, for bench/yardstick/compare, which reads the
// "measure NAME VALUE" lines the run prints on its standard output:
//   start     the first presented frame and the first playable level (wall clock, ms since
//             the epoch), then the run ends;
//   frames:K  then K frames of that level back to back (no pacing) and their median and
//             fastest time, and the number of draw items of the last;
//   levels:N  then N more levels, one after the other as the game moves on after a win,
//             the time of the first frame that shows each, and at the end the peak
//             resident memory.

#include <string>

namespace piecewise {

struct MeasureRequest {
  enum class Mode { None, Start, Frames, Levels };
  Mode mode = Mode::None;
  int count = 0;  // frames or levels

  bool wanted() const { return mode != Mode::None; }
};

// Unset or empty: no measuring. A value it cannot read: none either, and *error says why.
MeasureRequest ParseMeasureRequest(const char* value, std::string* error);

// One line as the compare script reads it: "measure first_present 1766626815123.456".
std::string MeasureLine(const std::string& name, double value);

// Wall clock in milliseconds since the epoch, comparable with the clock of another process.
double EpochMilliseconds();

}  // namespace piecewise
