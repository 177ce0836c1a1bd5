/*
 * Reads the measuring request from its text value and formats the output of a measured run.
 * ParseMeasureRequest accepts "start" or a word, a colon and a count, and hands the count to
 * CountOf, whose 0 stands for both a missing and a bad number. Anything else leaves the request at
 * None.
 */
#include "app/measure/measure_request.h"

#include <chrono>
#include <cstdio>
#include <string_view>

namespace piecewise {
namespace {

// A count from 1 to 100 000, all digits; 0 when it is not one.
int CountOf(std::string_view digits) {
  // Six digits hold the limit of 100000 and keep n below a million, so the sum cannot overflow.
  // Leading zeros count towards the six: "0000005" is refused.
  if (digits.empty() || digits.size() > 6) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= 100000 ? n : 0;
}

}  // namespace

MeasureRequest ParseMeasureRequest(const char* value, std::string* error) {
  MeasureRequest request;
  if (!value || !*value) return request;
  const std::string_view text(value);
  if (text == "start") {
    request.mode = MeasureRequest::Mode::Start;
    return request;
  }
  const auto colon = text.find(':');
  // Without a colon the head is the whole text and the count is 0, so a plain "frames" falls
  // through to the error, as does "start:5".
  const std::string_view head = text.substr(0, colon);
  const int count = colon == std::string_view::npos ? 0 : CountOf(text.substr(colon + 1));
  if ((head == "frames" || head == "levels") && count > 0) {
    request.mode = head == "frames" ? MeasureRequest::Mode::Frames : MeasureRequest::Mode::Levels;
    request.count = count;
    return request;
  }
  // The caller may pass null to ignore the reason; the request returned is still at its default of
  // None.
  if (error)
    *error = "PIECEWISE_MEASURE=\"" + std::string(text) +
             "\" is not one of start, frames:K or levels:N (K, N from 1 to 100000); not measuring";
  return request;
}

std::string MeasureLine(const std::string& name, double value) {
  char number[64];
  std::snprintf(number, sizeof number, "%.3f", value);
  return "measure " + name + " " + number;
}

double EpochMilliseconds() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}  // namespace piecewise
