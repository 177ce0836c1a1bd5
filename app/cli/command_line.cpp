/*
 * Turns the argument words into a CommandLine or one line of error text. ParseCommandLine runs a
 * Parser, which takes an optional command word first and then looks each option up in the table
 * from Options(), whose entry converts the value and stores it. Whether an option suits the chosen
 * command is settled in Check(), after the last word has been read, so options may come in any
 * order. The first error ends the parse.
 */
#include "app/cli/command_line.h"

#include <charconv>
#include <functional>
#include <map>

#include "app/cli/levels_entry.h"

namespace piecewise {
namespace {

// Largest side ParseCanvasSize accepts, itself included; the help and error texts do not mention
// it.
constexpr int kMaxCanvasSide = 16384;

// Accepts the text only when the number uses up all of it: "12x" reads as 12 but stops at the x,
// so the answer is false. Spaces and a leading plus fail, and so does a value too large for T. The
// output can already be changed when the answer is false, as with the 12 here, so callers must not
// use it then.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Where an option is allowed: with any command that takes options, with the word "run", or with
// --headless, which itself needs "run".
enum class Scope { Any, Run, Headless };

// One table entry. A non-empty string from apply ends the parse and becomes the message the user
// sees.
struct Option {
  Scope scope;
  std::function<std::string(CommandLine&, const std::string&)> apply;  // error or empty
};

// Built on the first call and shared afterwards. Names are matched exactly, so shortened options
// are not recognised. An option given twice is applied twice, and the later value replaces the
// earlier one.
const std::map<std::string, Option>& Options() {
  static const std::map<std::string, Option> options = {
      {"--content",
       {Scope::Any,
        [](CommandLine& c, const std::string& v) {
          c.contentDir = v;
          return std::string();
        }}},
      {"--profile",
       {Scope::Any,
        [](CommandLine& c, const std::string& v) {
          c.profileDir = v;
          return std::string();
        }}},
      {"--seed",
       {Scope::Any,
        [](CommandLine& c, const std::string& v) {
          std::uint64_t seed = 0;
          // The unsigned type makes from_chars refuse a minus sign, so no separate check for
          // negative numbers is needed here, unlike --frames, whose int would accept one.
          if (!ParseNumber(v, seed))
            return "--seed needs a whole number 0 or more, not \"" + v + "\"";
          c.seed = seed;
          return std::string();
        }}},
      {"--scene",
       {Scope::Run,
        [](CommandLine& c, const std::string& v) {
          c.scene = v;
          return std::string();
        }}},
      {"--script",
       {Scope::Any,
        [](CommandLine& c, const std::string& v) {
          c.scriptPath = v;
          return std::string();
        }}},
      {"--frames",
       {Scope::Headless,
        [](CommandLine& c, const std::string& v) {
          int frames = 0;
          if (!ParseNumber(v, frames) || frames < 0)
            return "--frames needs a whole number 0 or more, not \"" + v + "\"";
          c.frames = frames;
          return std::string();
        }}},
      {"--dump",
       {Scope::Headless,
        [](CommandLine& c, const std::string& v) {
          c.dumpPath = v;
          return std::string();
        }}},
      {"--size",
       {Scope::Headless,
        [](CommandLine& c, const std::string& v) {
          // The result is stored before it is tested; a bad size leaves the field unset and the
          // error ends the parse.
          c.canvasSize = ParseCanvasSize(v);
          if (!c.canvasSize)
            return "--size needs WIDTHxHEIGHT such as 1080x1920, not \"" + v + "\"";
          return std::string();
        }}},
  };
  return options;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  // Scans all words for help and version before reading anything else, so "run --bogus --help"
  // shows the help instead of an error. The scan does not know about option values: "--scene
  // --help" is a request for help too.
  CommandLineParse Parse() {
    for (const auto& a : args_) {
      if (a == "--help" || a == "-h") return Done(CommandLine::Mode::Help);
      if (a == "--version") return Done(CommandLine::Mode::Version);
    }
    std::size_t i = 0;
    // A first word without a dash must be a command, even an empty word. With no such word the
    // default mode, Play, stands and i stays 0, so the first word is read as an option.
    if (!args_.empty() && !args_[0].starts_with("-")) {
      if (std::string e = Command(args_[0]); !e.empty()) return Error(e);
      if (out_.command.mode == CommandLine::Mode::Help ||
          out_.command.mode == CommandLine::Mode::Version)
        return args_.size() == 1 ? out_ : Error("\"" + args_[0] + "\" takes no options");
      i = 1;
    }
    // Argument takes i by reference and moves it past a separate value, so the loop's own step
    // lands on the next option.
    for (; i < args_.size(); ++i)
      if (std::string e = Argument(i); !e.empty()) return Error(e);
    return Check();
  }

 private:
  CommandLineParse Done(CommandLine::Mode mode) {
    out_.command.mode = mode;
    return out_;
  }
  // The command filled in so far is returned along with the error, so callers must test ok()
  // before using it.
  CommandLineParse Error(std::string message) {
    out_.error = std::move(message);
    return out_;
  }

  // Both "run" and "play" choose Play mode; run_ keeps the difference, which Check needs because
  // --scene and --headless go with "run" alone.
  std::string Command(const std::string& word) {
    run_ = word == "run";
    if (word == "run" || word == "play")
      out_.command.mode = CommandLine::Mode::Play;
    else if (word == "sandbox")
      out_.command.mode = CommandLine::Mode::Sandbox;
    else if (word == "help")
      out_.command.mode = CommandLine::Mode::Help;
    else if (word == "version")
      out_.command.mode = CommandLine::Mode::Version;
    else
      return "unknown command \"" + word + "\"";
    return {};
  }

  // One argument at index i (and its value, which moves i on).
  std::string Argument(std::size_t& i) {
    std::string name = args_[i], value;
    bool inlineValue = false;
    // Splits at the first equals sign, so "--content=a=b" gives the name "--content" and the value
    // "a=b". An empty value after the sign still counts as given and does not take the next word.
    if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    if (name == "--headless") {
      if (inlineValue) return "--headless takes no value";
      headless_ = true;
      return {};
    }
    auto it = Options().find(name);
    if (it == Options().end()) return "unknown option \"" + name + "\"";
    if (!inlineValue) {
      if (i + 1 >= args_.size()) return name + " needs a value";
      // The next word is taken as the value whatever it looks like: in "--scene --headless" the
      // scene is named "--headless" and the run is not headless.
      value = args_[++i];
    }
    // The scope is noted and judged later, because --headless or its absence is not known until
    // the last word: "run --frames 5 --headless" is good.
    used_.push_back({name, it->second.scope});
    return it->second.apply(out_.command, value);
  }

  // The --headless test comes first, so "sandbox --headless --frames 5" is told about the missing
  // run command, not about --frames. Past that test, headless_ implies run_.
  CommandLineParse Check() {
    if (headless_ && !run_)
      return Error("--headless goes with the run command: piecewise run --headless");
    for (const auto& [name, scope] : used_) {
      if (scope == Scope::Headless && !headless_)
        return Error(name + " is for headless runs: add --headless");
      if (scope == Scope::Run && !run_) return Error(name + " goes with the run command");
    }
    // Replaces the Play mode that "run" had set; from here on the mode alone tells the caller
    // which kind of run it is.
    if (headless_) out_.command.mode = CommandLine::Mode::Headless;
    return out_;
  }

  // A reference, not a copy: the argument list must outlive the parser, as it does within
  // ParseCommandLine.
  const std::vector<std::string>& args_;
  CommandLineParse out_;
  bool run_ = false, headless_ = false;
  std::vector<std::pair<std::string, Scope>> used_;
};

}  // namespace

// Splits at the first x, so "1x2x3" fails because "2x3" is not a number, and a capital X is not
// accepted. The range test runs on the ints before the conversion, and a float holds whole numbers
// of this size exactly.
std::optional<engine::Vec2> ParseCanvasSize(const std::string& text) {
  auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h))
    return std::nullopt;
  if (w < 1 || h < 1 || w > kMaxCanvasSide || h > kMaxCanvasSide) return std::nullopt;
  return engine::Vec2{static_cast<float>(w), static_cast<float>(h)};
}

CommandLineParse ParseCommandLine(const std::vector<std::string>& args) {
  return Parser(args).Parse();
}

std::string HelpText() {
  // LevelsUsage() is spliced in at the start of a line, so its text must be empty or end with a
  // newline to keep the monkey line in place.
  return R"(Piecewise, a casual puzzle game.

Usage:
  piecewise [play] [OPTIONS]             play in a window, from the boot scene
  piecewise run [--scene NAME] [OPTIONS] the same, from another first scene
  piecewise sandbox [OPTIONS]            the engine sandbox scene in a window
  piecewise run --headless [OPTIONS] [HEADLESS OPTIONS]
                                         the game without a window, driven by a script
)" + LevelsUsage() + R"(  piecewise monkey [--seed N] [--events N] [--record FILE]
                                         random play headless, checked after every step
                                         (see piecewise monkey --help)
  piecewise --help | help                this text
  piecewise --version | version          the version, as the game stores it

Options:
  --content DIR   the game content (default: next to the program, else installed
                  with it, else the source tree it was built from)
  --profile DIR   the player's profile: save store and files (default for play:
                  $XDG_DATA_HOME/piecewise, else ~/.local/share/piecewise; headless: a
                  fresh temporary folder removed at exit)
  --seed N        seed of every random draw (headless default 1; play: a fresh seed)
  --scene NAME    first scene instead of Boot (with run)
  --script FILE   JSON Lines script of input steps, played in order; in a window, the
                  window closes when the script ends

Headless options:
  --frames N      frames to run after the script (default 0; 1 without a script)
  --dump FILE     write the state dump here when the run ends
  --size WxH      canvas size for screenshots and pointer placing (default 1080x1920)

Exit codes: 0 done; 1 the game could not start or could not write its output;
2 a wrong command line or script (the message names the file and line).
Script steps and the dump are described in docs/automation.md.
)";
}

}  // namespace piecewise
