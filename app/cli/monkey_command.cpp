/*
 * Runs the monkey from its words to its exit code. Parse fills a MonkeyArgs, RunMonkeyCommand
 * completes its options with the content folder and the script file, and PlayMonkey plays them.
 * The result is then printed as a summary, followed by either the failure details or a line saying
 * no fault was found. Usage errors and failed starts go to stderr, while the summary and faults go
 * to stdout.
 */
#include "app/cli/monkey_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>

#include "app/cli/command_line.h"
#include "app/monkey/monkey_run.h"
#include "app/runner/run_status.h"
#include "engine/log.h"

namespace piecewise {
namespace {

constexpr int kMaxEvents = 10'000'000;
// How many of the last script steps a failure prints.
constexpr std::size_t kTailShown = 30;

// True only when the whole text is one number in range for T. As out may be written even on
// failure, Parse turns a false answer into an error before the options are used.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// What Parse hands back. The options are usable only when help is false and error is empty;
// recordGiven later decides whether the script file is the user's to keep or a temporary one to
// remove.
struct MonkeyArgs {
  MonkeyOptions options;
  std::filesystem::path content;
  bool recordGiven = false;
  bool help = false;
  std::string error;
};

// Reads name and value pairs from left to right and stops at the first error. Help counts only
// where a name is expected and no error came before: "--seed --help" takes "--help" as the seed
// and fails. Values must be separate words, so "--seed=5" is an unknown option.
MonkeyArgs Parse(const std::vector<std::string>& args) {
  MonkeyArgs out;
  for (std::size_t i = 0; i < args.size() && out.error.empty(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      out.help = true;
      return out;
    }
    if (name != "--seed" && name != "--events" && name != "--record" && name != "--size" &&
        name != "--content") {
      out.error = "unknown option \"" + name + "\"";
      break;
    }
    if (i + 1 >= args.size()) {
      out.error = name + " needs a value";
      break;
    }
    // Steps onto the value; the loop's own increment then moves to the next name.
    const std::string& value = args[++i];
    if (name == "--seed" && !ParseNumber(value, out.options.seed))
      out.error = "--seed needs a whole number 0 or more, not \"" + value + "\"";
    // The parse is tested first, so the range checks look at a number that was really read. The
    // limits are inclusive: 0 is refused, 1 and 10000000 pass.
    if (name == "--events" && (!ParseNumber(value, out.options.events) || out.options.events < 1 ||
                               out.options.events > kMaxEvents))
      out.error = "--events needs a whole number from 1 to " + std::to_string(kMaxEvents) +
                  ", not \"" + value + "\"";
    if (name == "--size") {
      auto size = ParseCanvasSize(value);
      if (size)
        out.options.canvasSize = *size;
      else
        out.error = "--size needs WIDTHxHEIGHT such as 1080x1920, not \"" + value + "\"";
    }
    if (name == "--record") {
      out.options.record = value;
      out.recordGiven = true;
    }
    if (name == "--content") out.content = value;
  }
  return out;
}

void PrintFailure(const MonkeyOptions& o, const MonkeyResult& r) {
  std::printf("monkey: seed %llu: FAULT at step %d: %s\n", static_cast<unsigned long long>(o.seed),
              r.failedLine, r.failure.c_str());
  // Index of the first step shown. With 100 steps it is 70, so steps 71 to 100 are printed; with
  // 12 it is 0 and all are. Comparing before subtracting matters because the sizes are unsigned
  // and would wrap.
  const std::size_t from = r.script.size() > kTailShown ? r.script.size() - kTailShown : 0;
  std::printf("monkey: the script's last %zu of %zu steps:\n", r.script.size() - from,
              r.script.size());
  for (std::size_t i = from; i < r.script.size(); ++i)
    std::printf("  %5zu  %s\n", i + 1, r.script[i].c_str());
  // The seed goes into the command along with the script, since the script holds the steps and the
  // seed drives the game's random draws.
  std::printf("monkey: replay: piecewise run --headless --seed %llu --script %s\n",
              static_cast<unsigned long long>(o.seed), o.record.c_str());
}

}  // namespace

std::string MonkeyHelpText() {
  return R"(Usage: piecewise monkey [--seed N] [--events N] [--record FILE] [--size WxH]
                        [--content DIR]

Plays the real game headless with random steps made up from the seed: presses, drags,
releases and taps on the live controls and pieces, Escape and F11, through every screen
and level. After every step it checks that no error was logged, that the levels can still
be reached and that some control can be pressed (a way back to play); at the end, that
the save file holds what the last state dump said. The same seed plays the same run.

  --seed N       the game's seed and the monkey's (default 1)
  --events N     steps to play (default 1000)
  --record FILE  where the script of the steps is written, step by step as they are
                 played, so it holds the failing step even if the game crashes (default:
                 piecewise-monkey-SEED.jsonl in the temporary folder, removed when no
                 fault is found)
  --size WxH     canvas size (default 1080x1920)
  --content DIR  the game content

A fault prints what went wrong, the script's last steps and the command that replays it:
  piecewise run --headless --seed N --script FILE

Exit codes: 0 no fault found; 1 the game could not start; 2 a wrong command line;
3 a fault found.
)";
}

// Help and usage errors are answered before the content search, so they work without any content.
// Each later stage returns its own exit code as soon as it fails.
int RunMonkeyCommand(const std::vector<std::string>& args, const ContentFinder& findContent) {
  MonkeyArgs parsed = Parse(args);
  if (parsed.help) {
    std::fputs(MonkeyHelpText().c_str(), stdout);
    return kExitOk;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "piecewise monkey: %s (see piecewise monkey --help)\n",
                 parsed.error.c_str());
    return kExitUsage;
  }
  // A reference into parsed, so the folder and script path filled in below are the ones PlayMonkey
  // receives.
  MonkeyOptions& o = parsed.options;
  std::string why;
  o.contentDir = findContent(parsed.content, &why);
  if (o.contentDir.empty()) {
    std::fprintf(stderr, "piecewise monkey: %s\n", why.c_str());
    return kExitFailure;
  }
  // The default name contains the seed, so it can be made only after parsing. The error_code form
  // does not throw; if there is no temporary folder the path is empty and the record becomes a
  // bare file name.
  if (!parsed.recordGiven) {
    std::error_code ec;
    o.record = std::filesystem::temp_directory_path(ec) /
               ("piecewise-monkey-" + std::to_string(o.seed) + ".jsonl");
  }
  std::printf("monkey: seed %llu, %d events, recording the steps in %s\n",
              static_cast<unsigned long long>(o.seed), o.events, o.record.c_str());
  // Pushes the line out before the long run, so the seed and script path are visible even if the
  // process dies during play.
  std::fflush(stdout);
  // The watch reads every line itself and reports what is wrong; the echo would only bury
  // the summary.
  engine::Log::SetEcho(false);

  // A steady clock, so a change of the system time during the run cannot distort the duration.
  const auto start = std::chrono::steady_clock::now();
  MonkeyResult r = PlayMonkey(o);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Tested before the summary, as a run that never started has no counts worth printing; failure
  // then holds the reason for that.
  if (r.startFailed) {
    std::fprintf(stderr, "piecewise monkey: %s\n", r.failure.c_str());
    return kExitFailure;
  }
  std::printf("monkey: seed %llu: %d events, %d frames, %zu scenes, %.1f s\n",
              static_cast<unsigned long long>(o.seed), r.events, r.frames, r.scenes.size(),
              seconds);
  std::string scenes;
  for (const std::string& s : r.scenes) scenes += " " + s;
  std::printf("monkey: scenes played:%s\n", scenes.c_str());
  std::set<std::string> kinds;  // a level scene is named <Kind>_<number>
  // Cuts at the last underscore, so "Tile_Swap_3" counts as "Tile_Swap". Names without one, such
  // as "Boot", are left out, and the set merges levels of the same kind.
  for (const std::string& s : r.scenes)
    if (auto cut = s.rfind('_'); cut != std::string::npos) kinds.insert(s.substr(0, cut));
  std::string kindList;
  for (const std::string& k : kinds) kindList += " " + k;
  std::printf("monkey: level kinds played (%zu):%s\n", kinds.size(), kindList.c_str());
  if (!r.ok()) {
    PrintFailure(o, r);
    return kExitMonkeyFound;
  }
  std::printf("monkey: seed %llu: no fault found\n", static_cast<unsigned long long>(o.seed));
  // Reached only when no fault was found; the earlier returns leave the script in place for a
  // replay. A file named with --record is kept, and a failed removal does not change the exit
  // code.
  if (!parsed.recordGiven) {
    std::error_code ec;
    std::filesystem::remove(o.record, ec);
  }
  return kExitOk;
}

}  // namespace piecewise
