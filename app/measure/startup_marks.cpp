/*
 * Keeps the startup stamps in one process-wide list, which MarkStartup appends to and StartupMarks
 * exposes by reference.
 */
#include "app/measure/startup_marks.h"

#include "app/measure/measure_request.h"

namespace piecewise {
namespace {

// Created on first use, so a stamp can be taken before any other setup.
std::vector<std::pair<std::string, double>>& Marks() {
  static std::vector<std::pair<std::string, double>> marks;
  return marks;
}

}  // namespace

void MarkStartup(const char* name) {
  Marks().emplace_back(name, EpochMilliseconds());
}

const std::vector<std::pair<std::string, double>>& StartupMarks() {
  return Marks();
}

}  // namespace piecewise
