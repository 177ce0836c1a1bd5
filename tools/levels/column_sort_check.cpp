/*
 * Proves that a built level can be won by playing it in the real game, once with simulated drags
 * and once with hints. Each pass boots a fresh session, loads the level, plays it and then looks
 * through the log for complaints from the puzzle. The drag pass reads the board from the live
 * columns, asks the solver for moves and carries them out through the input system, one frame at a
 * time. Errors travel up as text, where empty means success, and the first one ends the check.
 */
#include "tools/levels/column_sort_check.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_hit_test.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/contract/hint_question.h"
#include "game/minigames/minigame04/minigame04.h"
#include "tools/levels/column_sort_solver.h"
#include "tools/levels/level_session.h"

namespace piecewise::levels {
namespace {

// Both passes use the same seed, so that a failure can be repeated.
constexpr std::uint64_t kSeed = 1;
constexpr float kDragPixelsPerFrame = 45;
constexpr int kSettleFrames = 30;  // a glide takes 0.3 s

using engine::Vec2;

// Needs a main camera, so it can be used only once a level is loaded.
Vec2 ToScreen(Vec2 world) {
  return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

// `from` is the length of the log at an earlier moment, so older lines are left out. Gives the
// first line above Info since then, or an empty text.
std::string Complaints(std::size_t from) {
  const auto lines = engine::Log::Lines();
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].level != engine::LogLevel::Info) return lines[i].text;
  return {};
}

// What the puzzle itself said was wrong (a deal or a hint that found the columns too
// small); the rest of the game (ads, the next level's load) has its own say.
std::string PuzzleComplaints(std::size_t from) {
  const auto lines = engine::Log::Lines();
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].level != engine::LogLevel::Info && lines[i].text.starts_with("Minigame04 on"))
      return lines[i].text;
  return {};
}

// Boots and loads the level; its controller, or none with the reason.
Minigame04* Load(LevelSession& session, const std::string& level, std::string& error) {
  if ((error = session.Boot()); !error.empty()) return nullptr;
  // Marked after the boot, so that what the boot logged is not blamed on the level.
  const std::size_t logged = engine::Log::Lines().size();
  auto op = engine::SceneLoader::Current().LoadAsync(level);
  // The wait is bounded, so a load that hangs becomes an error and does not stall the check.
  for (int i = 0; i < LevelSession::kLoadFrames && !op->isDone(); ++i) session.Tick();
  if (!op->isDone()) {
    error = "the load did not complete";
    return nullptr;
  }
  if (op->failed()) {
    error = op->error();
    return nullptr;
  }
  session.Tick();
  if (std::string said = Complaints(logged); !said.empty()) {
    error = "loading it reported: " + said;
    return nullptr;
  }
  engine::Scene* scene = session.runtime().world().FindScene(level);
  for (const auto& root : scene ? scene->roots() : decltype(scene->roots()){})
    if (auto* c = root->GetComponentInChildren<Minigame04>()) return c;
  error = "the scene has no Minigame04";
  return nullptr;
}

void Settle(LevelSession& session) {
  for (int i = 0; i < kSettleFrames; ++i) session.Tick();
}

// Moves the top item of `from` to the next free slot of `to` as a finger would: press, glide,
// release, wait. Gives an empty text if the item ended up in `to`, else the reason.
std::string Drag(LevelSession& session, MG04_DropZone& from, MG04_DropZone& to) {
  MG04_DraggeableItem* item = from.ListChildren.empty() ? nullptr : from.ListChildren.back().get();
  if (!item) return from.gameObject().name() + " has no item to move";
  const Vec2 at = item->gameObject().position().xy();
  const Vec2 press = ToScreen(at);
  engine::Graphic* hit = engine::HitTestUi(press);
  // The hit must be the item's own object; a graphic lying over it would take a player's press as
  // well.
  if (!hit || &hit->gameObject() != &item->gameObject())
    return item->gameObject().name() + " cannot be pressed: something else lies over it";
  // Worked out before the press, from the columns at rest.
  const Vec2 target = ToScreen(to.SlotPosition(static_cast<int>(to.ListChildren.size())).xy());
  engine::Input::Feed(press, true);
  session.Tick();
  // At most 45 pixels a frame, but at least 6 steps: a drag of 450 pixels takes 10 steps, and one
  // of 30 pixels takes 6, not 1.
  const int steps = std::max(6, static_cast<int>(std::ceil((target - press).Length() / kDragPixelsPerFrame)));
  for (int s = 1; s <= steps; ++s) {
    engine::Input::Feed(press + (target - press) * (static_cast<float>(s) / steps), true);
    session.Tick();
  }
  engine::Input::Feed(target, false);
  session.Tick();
  Settle(session);
  // Asked after the glide has settled, and of the item itself, since a refused item may simply
  // have gone back.
  if (item->DropZoneParent.get() != &to)
    return item->gameObject().name() + " let go over " + to.gameObject().name() + " did not land there";
  return {};
}

std::string PlayByDrags(LevelSession& session, Minigame04& controller, LevelCheck& out) {
  // The solver's column numbers are positions in this list, so `board`, `capacity` and `columns`
  // must keep the same order.
  const std::vector<MG04_DropZone*> columns = controller.SceneColumns();
  std::vector<std::vector<int>> board;
  std::vector<int> capacity;
  for (MG04_DropZone* c : columns) {
    board.emplace_back();
    for (const auto& item : c->ListChildren) board.back().push_back(item->type);
    // Capacity comes from the number of recorded slot positions, not from the recipe, so the level
    // is judged as it was saved.
    capacity.push_back(static_cast<int>(c->ListInitPosition.size()));
    out.pieces += static_cast<int>(c->ListChildren.size());
  }
  const auto moves = SolveColumns(board, capacity);
  if (!moves) return "no way to sort the board as it was dealt was found";
  const int start = session.frames();
  for (const SortMove& m : *moves) {
    // The game may count the level as won before the solver's last move; further drags would then
    // fail for no fault of the level.
    if (controller.won()) break;
    const std::string error = Drag(session, *columns[static_cast<std::size_t>(m.from)],
                                   *columns[static_cast<std::size_t>(m.to)]);
    if (!error.empty()) return error;
  }
  if (!controller.won()) return "the board was sorted but the level was not won";
  out.dragFrames = session.frames() - start;
  return {};
}

// Asks for hints until the level is won, answering OK to each question in the player's place.
std::string PlayByHints(LevelSession& session, Minigame04& controller, LevelCheck& out) {
  int asked = 0;
  // The handler holds a reference to the local `asked`, so it must be taken out again before this
  // function returns. The loop below has no early return that would skip that.
  HintQuestion::Set([&asked](const std::string&, HintQuestion::Answer answer, bool) {
    ++asked;
    answer(HintAnswer::OK);
  });
  // Allows one hint a column and one more, so a hint that changes nothing cannot loop forever: 4
  // columns allow 5 hints.
  const int most = static_cast<int>(controller.SceneColumns().size()) + 1;
  while (!controller.won() && out.hints < most) {
    EventHandler::ExecuteEvent(EventID::m_on_hint);
    ++out.hints;
    Settle(session);
  }
  HintQuestion::Set({});
  // The counts must match exactly, so a hint that asks twice fails too.
  if (asked != out.hints) return "a hint was carried out without its question";
  if (!controller.won()) return "not won after " + std::to_string(out.hints) + " hints";
  return {};
}

std::string Win(const std::filesystem::path& root, const std::string& level, LevelCheck& out,
                bool byDrags) {
  LevelSession session(root, kSeed);
  std::string error;
  Minigame04* controller = Load(session, level, error);
  if (!controller) return error;
  // Marked after the load, whose own messages Load has already judged.
  const std::size_t logged = engine::Log::Lines().size();
  error = byDrags ? PlayByDrags(session, *controller, out) : PlayByHints(session, *controller, out);
  // A failure in play is reported ahead of a log complaint, which is looked for only when the play
  // went well.
  if (error.empty())
    if (std::string said = PuzzleComplaints(logged); !said.empty()) error = "playing it reported: " + said;
  return error.empty() ? error : (byDrags ? "by drags: " : "by hints: ") + error;
}

}  // namespace

// Looks for the quoted name in the scene's raw text without parsing it. A scene file that cannot
// be opened leaves the text empty and gives false.
bool IsColumnSortLevel(const std::filesystem::path& contentRoot, const std::string& level) {
  std::ifstream in(contentRoot / "scenes" / (level + ".json"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str().find("\"Minigame04\"") != std::string::npos;
}

LevelCheck CheckColumnSortLevel(const std::filesystem::path& contentRoot, const std::string& level) {
  LevelCheck out;
  out.level = level;
  out.kind = kColumnSortCheckKind;
  // The hint pass runs only if the drag pass succeeded. Both write into the same `out`: pieces and
  // dragFrames come from the first, hints from the second.
  for (bool byDrags : {true, false})
    if (std::string error = Win(contentRoot, level, out, byDrags); !error.empty()) {
      out.error = level + ": " + error;
      break;
    }
  return out;
}

}  // namespace piecewise::levels
