/*
 * Takes the process arguments to an exit code. RunCommandLine sends "levels" and "monkey" to their
 * own commands, answers help and version itself, and otherwise finds the content and starts a
 * headless or windowed run. RunHeadless and RunWindowed translate the parsed command line into the
 * options of their runner and fill in the defaults that differ between the two. Failures found
 * here are printed by Fail, which also passes the exit code on.
 */
#include "app/cli/run_command.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/levels_entry.h"
#include "app/cli/monkey_command.h"
#include "app/paths/content_root.h"
#include "app/paths/profile_folder.h"
#include "app/runner/headless_runner.h"
#include "engine/version.h"

namespace piecewise {
namespace {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "piecewise: %s\n", message.c_str());
  return code;
}

int RunHeadless(const CommandLine& c, const std::filesystem::path& content) {
  HeadlessOptions o;
  o.contentDir = content;
  o.profileDir = c.profileDir;
  o.seed = c.seed.value_or(1);
  // Left alone when no scene was given, so the default in HeadlessOptions stands; the same holds
  // for the canvas size below.
  if (!c.scene.empty()) o.scene = c.scene;
  o.scriptPath = c.scriptPath;
  o.frames = c.frames;
  o.dumpPath = c.dumpPath;
  if (c.canvasSize) o.canvasSize = *c.canvasSize;
  HeadlessRunner runner(std::move(o));
  RunStatus status = runner.Run();
  return status.ok() ? kExitOk : Fail(status.exitCode, status.message);
}

int RunWindowed(const CommandLine& c, const std::filesystem::path& content,
                const WindowRunner& window) {
  WindowRequest r;
  r.contentDir = content;
  // A given scene wins, then the mode decides. The parser allows --scene only with "run", so it
  // never competes with Sandbox.
  r.scene = !c.scene.empty() ? c.scene : c.mode == CommandLine::Mode::Sandbox ? "Sandbox" : "Boot";
  // Without --seed each windowed run draws a new seed, while a headless run falls back to 1 and
  // stays repeatable.
  r.seed = c.seed ? *c.seed : std::random_device{}();
  r.profileDir = c.profileDir;
  r.scriptPath = c.scriptPath;
  // The default folder is looked up only when --profile gave none, so a failing lookup cannot stop
  // a run that names its own.
  if (r.profileDir.empty()) {
    ProfileSearch profile = DefaultProfileFolder();
    if (profile.path.empty()) return Fail(kExitFailure, profile.error);
    r.profileDir = profile.path;
  }
  return window(r);
}

}  // namespace

int RunCommandLine(int argc, char** argv, const WindowRunner& window) {
  // With argc 0 there is no program name to skip; adding 1 regardless would start the range past
  // its end.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  // The level tools and the monkey read their own arguments, and find the content as every
  // command does.
  if (!args.empty() && args[0] == "levels")
    return RunLevels({args.begin() + 1, args.end()}, ContentFinderFor(argv0));
  if (!args.empty() && args[0] == "monkey")
    return RunMonkeyCommand({args.begin() + 1, args.end()}, ContentFinderFor(argv0));
  // Comes after the two commands above because this parser would reject their words as unknown.
  CommandLineParse parsed = ParseCommandLine(args);
  if (!parsed.ok()) return Fail(kExitUsage, parsed.error + " (see piecewise --help)");
  const CommandLine& c = parsed.command;
  if (c.mode == CommandLine::Mode::Help) {
    std::fputs(HelpText().c_str(), stdout);
    return kExitOk;
  }
  if (c.mode == CommandLine::Mode::Version) {
    std::printf("%s\n", engine::AppVersion());
    return kExitOk;
  }
  // Searched after help and version are answered, so those two work even when no content can be
  // found.
  ContentSearch content = FindContentRoot(c.contentDir, ExecutablePath(argv0));
  if (content.path.empty()) return Fail(kExitFailure, content.error);
  if (c.mode == CommandLine::Mode::Headless) return RunHeadless(c, content.path);
  return RunWindowed(c, content.path, window);
}

}  // namespace piecewise
