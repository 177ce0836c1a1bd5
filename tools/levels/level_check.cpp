/*
 * Proves that levels can be won by playing them. CheckLevel runs Win twice, by moves and then by
 * hints, and finishes with ProveDeals for kinds dealt at random; each run loads the level into its
 * own LevelSession, so nothing done in one carries into the next. Inside a run the order matters:
 * the win counter and the log mark are set before play starts, and the results are judged after
 * the puzzle has settled. CheckLevels spreads this over the chosen levels and gathers the
 * outcomes.
 */
#include "tools/levels/level_check.h"

#include <cstdio>
#include <ostream>
#include <set>

#include "engine/log.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/contract/minigame.h"
#include "tools/levels/check_play.h"
#include "tools/levels/check_workers.h"
#include "tools/levels/level_kinds.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_session.h"

namespace piecewise::levels {
namespace {

constexpr std::uint64_t kSeed = 1;
// What the shared puzzle steps and the hint question log when something is wrong.
const std::vector<std::string> kContractSources = {"Minigame:", "No dialog to ask"};

// Counts "win_game" for as long as it lives.
class WinCounter {
 public:
  WinCounter() { EventHandler::RegisterEvent(EventID::m_win_game, Callback()); }
  ~WinCounter() { EventHandler::UnregisterEvent(EventID::m_win_game, Callback()); }
  int count() const { return count_; }

 private:
  // Built afresh for registering and for unregistering, with the same owner and number both times;
  // the count lives in this object, so it must outlive the registration.
  EventCallback<> Callback() {
    return EventCallback<>(this, 0, [this] { ++count_; });
  }
  int count_ = 0;
};

// The puzzle's own first complaint in the log since `from`; the rest of the game (ads, the
// next level's load) has its own say and is not the level's fault.
std::string PuzzleComplaint(std::size_t from, const LevelKind& kind) {
  // The kind's own prefixes are joined with the shared ones; a line counts only when its text
  // begins with one of them.
  std::vector<std::string> sources = kind.logSources();
  sources.insert(sources.end(), kContractSources.begin(), kContractSources.end());
  const auto lines = engine::Log::Lines();
  // Starting at `from` leaves out whatever was logged while the level loaded.
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].level == engine::LogLevel::Info) continue;
    for (const std::string& s : sources)
      if (lines[i].text.starts_with(s)) return lines[i].text;
  }
  return {};
}

// The deals of a level dealt at random at every start, beyond the one played.
std::string ProveDeals(const std::filesystem::path& root, const std::string& level) {
  LevelSession session(root, kSeed);
  if (std::string error = session.Load(level); !error.empty()) return error;
  Minigame& controller = *session.controller();
  const LevelKind* kind = KindPlaying(controller);
  // No kind, or a kind that is always laid out alike, gives 0 and there is nothing to prove.
  const int deals = kind ? kind->DealsToProve(controller) : 0;
  if (deals == 0) return {};
  // CheckPlay needs somewhere to write its results; these are dropped so that they cannot
  // overwrite the counts from the two wins.
  LevelCheck unused;
  CheckPlay play(session, controller, unused);
  const std::size_t logged = engine::Log::Lines().size();
  std::string error = kind->ProveDeals(play, deals);
  if (error.empty())
    if (std::string said = PuzzleComplaint(logged, *kind); !said.empty())
      error = "dealing it reported: " + said;
  return error.empty() ? error : "deals: " + error;
}

// One way of winning, in a session of its own; sets out.kind on the way.
std::string Win(const std::filesystem::path& root, const std::string& level, LevelCheck& out,
                bool byMoves) {
  LevelSession session(root, kSeed);
  if (std::string error = session.Load(level); !error.empty()) return error;
  Minigame& controller = *session.controller();
  const LevelKind* kind = KindPlaying(controller);
  if (!kind)
    return "no kind of the level tools plays its " + controller.TypeName() + " (the tools know " +
           KnownKindNames() + ")";
  out.kind = kind->name();
  // The reason is kept in out.noHints for Line to print, and the empty return makes this pass
  // count as a success. The moves pass never gets here, so it is played whatever the kind says.
  if (!byMoves && !(out.noHints = kind->hintsCannotWin()).empty()) return {};
  // Listening starts before the first move, so a win raised twice is seen as 2 and fails, as does
  // a win that is never raised.
  WinCounter wins;
  const std::size_t logged = engine::Log::Lines().size();
  if (byMoves) {
    // The win test is forced here because a level laid out already solved might otherwise not show
    // it until the first move.
    controller.CheckWin();
    if (controller.won()) return "it is won before any move";
  }
  CheckPlay play(session, controller, out);
  const int start = session.frames();
  std::string error = byMoves ? kind->PlaySolution(play) : kind->PlayHints(play);
  // Settling comes before the win is judged, so that a win arriving after the last move still
  // counts. Each later test runs only while there is no error, so the earliest cause is the one
  // reported.
  if (error.empty()) error = play.Settle();
  if (error.empty() && !controller.won()) error = "every move was made but the level was not won";
  if (error.empty() && wins.count() != 1)
    error = "the win was raised " + std::to_string(wins.count()) + " times, not once";
  if (error.empty())
    if (std::string said = PuzzleComplaint(logged, *kind); !said.empty())
      error = "playing it reported: " + said;
  // The frames spent in Settle are included, as the count is taken after it.
  if (byMoves) out.moveFrames = session.frames() - start;
  return error.empty() ? error : (byMoves ? "by moves: " : "by hints: ") + error;
}

}  // namespace

std::string LevelCheck::Line() const {
  // snprintf never writes past the buffer: a long noHints text is cut at 239 characters, still
  // terminated.
  char line[240];
  if (!noHints.empty())
    std::snprintf(line, sizeof line, "%-10s %-12s %2d pieces  solved by moves in %d frames; %s",
                  level.c_str(), kind.c_str(), pieces, moveFrames, noHints.c_str());
  else
    std::snprintf(line, sizeof line,
                  "%-10s %-12s %2d pieces  solved by moves in %d frames, by hints in %d",
                  level.c_str(), kind.c_str(), pieces, moveFrames, hints);
  return line;
}

LevelCheck CheckLevel(const std::filesystem::path& contentRoot, const std::string& level) {
  LevelCheck out;
  out.level = level;
  // Moves go first; if they fail, hints are not tried and the error names the level.
  for (bool byMoves : {true, false}) {
    out.pieces = 0;
    if (std::string error = Win(contentRoot, level, out, byMoves); !error.empty()) {
      out.error = level + ": " + error;
      return out;
    }
  }
  if (std::string error = ProveDeals(contentRoot, level); !error.empty())
    out.error = level + ": " + error;
  return out;
}

std::vector<std::string> LevelsToCheck(const std::filesystem::path& contentRoot) {
  // The set merges a level that has both a recipe and a scene into one entry and gives the sorted
  // order.
  std::set<std::string> names;
  for (const auto& file : RecipeFiles(contentRoot)) names.insert(RecipeLevelName(file));
  std::error_code ec;
  // With the error code passed in, a missing scenes folder yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "scenes", ec)) {
    const std::string file = entry.path().filename().string();
    // "Level_01.json" has 13 characters, and dropping the last 5 leaves "Level_01". A staged
    // ".Level_01.json.new" starts with a dot and is passed over.
    if (file.starts_with("Level_") && file.ends_with(".json"))
      names.insert(file.substr(0, file.size() - 5));
  }
  return {names.begin(), names.end()};
}

int CheckLevels(const std::filesystem::path& contentRoot, const std::string& only,
                std::ostream& out, std::ostream& err, int jobs) {
  std::vector<std::string> levels;
  for (const std::string& level : LevelsToCheck(contentRoot))
    if (only.empty() || level == only) levels.push_back(level);
  // Nothing to check is a failure, so a misspelt name cannot look like a pass.
  if (levels.empty()) {
    err << (only.empty() ? "no levels to check" : "no level " + only) << "\n";
    return 1;
  }
  const std::vector<CheckOutcome> outcomes = RunChecks(
      levels, jobs, [&](const std::string& level) {
        // Only a flag and one line of text come back from a check, which is all the report below
        // needs.
        const LevelCheck check = CheckLevel(contentRoot, level);
        return CheckOutcome{check.ok(), check.ok() ? check.Line() : check.error};
      });
  int failed = 0;
  for (const CheckOutcome& o : outcomes) {
    (o.ok ? out : err) << o.text << "\n";
    failed += o.ok ? 0 : 1;
  }
  return failed;
}

}  // namespace piecewise::levels
