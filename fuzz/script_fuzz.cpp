// Headless run scripts: any bytes as a script file, read line by line into steps.

#include <sstream>

#include "app/runner/script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::istringstream in(fuzz::Text(data, size));
  const piecewise::ScriptParse parsed = piecewise::ParseScript("fuzz.jsonl", in);
  fuzz::Require(parsed.ok() || parsed.error.starts_with("fuzz.jsonl:"),
                "a script error names the script and the line: " + parsed.error);
  return 0;
}
