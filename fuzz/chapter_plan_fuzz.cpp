// The chapter plan: any bytes as content/levels/chapters.json, checked against the shipped
// scenes.

#include "engine/content.h"
#include "fuzz/fuzz_support.h"
#include "game/levels/chapter_plan.h"
#include "game/levels/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  // The root is set before any reading, so that the plan's check against scenes looks in the
  // shipped content.
  engine::Content::SetRoot(fuzz::ShippedContent());
  const std::string label = "levels/chapters.json";
  std::string error;
  std::optional<engine::Json> doc = piecewise::ParseJsonText(fuzz::Text(data, size), label, &error);
  if (!doc) {
    // Refused input is a normal outcome; only a message that doesn't start with the label aborts.
    fuzz::Require(error.starts_with(label), "a text that is not JSON is named: " + error);
    return 0;
  }
  piecewise::ChapterPlan plan;
  std::vector<std::string> warnings;
  // Warnings are gathered but not checked, and an accepted plan passes as it is.
  if (!piecewise::ReadChapterPlan(*doc, label, plan, &warnings, &error))
    fuzz::Require(error.starts_with(label), "a refused plan is named: " + error);
  return 0;
}
