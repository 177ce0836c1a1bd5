// Animations files: any bytes as content/animations/<name>.json.

#include "engine/animation/animator_controller.h"
#include "fuzz/fuzz_support.h"

// Feeds arbitrary bytes to the animator controller parser and checks what it promises: errors and
// problems begin with the file's label, and an accepted controller finds its triggers by name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string label = "animations/fuzz.json";
  const engine::AnimatorControllerParse parsed =
      engine::ParseAnimatorController(fuzz::Text(data, size), label);
  if (!parsed.controller)
    fuzz::Require(parsed.error.starts_with(label), "a refused file is named: " + parsed.error);
  // Checked whether or not a controller came back, as problems are reported apart from the error.
  for (const std::string& problem : parsed.problems)
    fuzz::Require(problem.starts_with(label), "a problem names the file: " + problem);
  // Compares addresses, so Find has to return the stored entry itself and not an equal copy.
  if (parsed.controller)
    for (const auto& [name, trigger] : parsed.controller->triggers)
      fuzz::Require(parsed.controller->Find(name) == &trigger, "every trigger is found by name");
  return 0;
}
