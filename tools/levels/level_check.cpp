#include "tools/levels/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_hit_test.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/minigame01/minigame01.h"
#include "tools/levels/column_sort_check.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_session.h"

namespace piecewise::levels {
namespace {

constexpr std::uint64_t kSeed = 1;
// A finger moves about this many reference pixels a frame while it drags.
constexpr float kDragPixelsPerFrame = 45;
constexpr int kSettleFrames = 30;  // a glide takes 0.3 s
constexpr int kPressGrid = 9;      // press points tried across a piece

using engine::Vec2;

Vec2 ToScreen(Vec2 world) {
  return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

// Where a press would land on this piece: inside its collider, on top of every other
// collider there and under no user-interface element.
std::optional<Vec2> PressPoint(const DrageableObject_01& piece) {
  const engine::GameObject& o = piece.gameObject();
  const engine::Rect box = o.GetComponent<engine::Collider2D>()->bounds();
  for (int j = 1; j < kPressGrid; ++j)
    for (int i = 1; i < kPressGrid; ++i) {
      // From the middle outwards, so the press is as central as the piece allows.
      const int di = (i % 2 ? 1 : -1) * (i / 2), dj = (j % 2 ? 1 : -1) * (j / 2);
      const Vec2 at{box.x + box.w * (0.5f + static_cast<float>(di) / kPressGrid),
                    box.y + box.h * (0.5f + static_cast<float>(dj) / kPressGrid)};
      const auto hits = engine::Physics2D::OverlapPoint(at);
      if (hits.empty() || &hits.front()->gameObject() != &o) continue;
      if (engine::HitTestUi(ToScreen(at))) continue;
      return at;
    }
  return std::nullopt;
}

// Presses the piece, drags it so that it comes to rest on its right place, and lets go.
std::string DragHome(LevelSession& session, DrageableObject_01& piece, Vec2 press) {
  const Vec2 from = ToScreen(press);
  engine::Input::Feed(from, true);
  session.Tick();
  const Vec2 home = press + (piece.InitPos.xy() - piece.gameObject().position().xy());
  const Vec2 to = ToScreen(home);
  const int steps =
      std::max(6, static_cast<int>(std::ceil((to - from).Length() / kDragPixelsPerFrame)));
  for (int s = 1; s <= steps; ++s) {
    engine::Input::Feed(from + (to - from) * (static_cast<float>(s) / steps), true);
    session.Tick();
  }
  engine::Input::Feed(to, false);
  session.Tick();
  if (!piece.isDone) {
    const Vec2 at = piece.gameObject().position().xy();
    char why[160];
    std::snprintf(why, sizeof why, "%s let go at (%.2f, %.2f) did not snap to (%.2f, %.2f)",
                  piece.gameObject().name().c_str(), at.x, at.y, piece.InitPos.x, piece.InitPos.y);
    return why;
  }
  return {};
}

bool Settle(LevelSession& session, Minigame01& controller) {
  for (int i = 0; i < kSettleFrames && !controller.won(); ++i) session.Tick();
  return controller.won();
}

std::string PlayByDrags(LevelSession& session, LevelCheck& out) {
  Minigame01& controller = *session.controller();
  out.pieces = static_cast<int>(controller.ListTarget.size());
  const int start = session.frames();
  for (int placed = 0; placed < out.pieces; ++placed) {
    DrageableObject_01* next = nullptr;
    Vec2 press;
    for (const auto& piece : controller.ListTarget)
      if (piece && !piece->isDone)
        if (auto at = PressPoint(*piece)) {
          next = piece.get();
          press = *at;
          break;
        }
    if (!next) return "no loose piece can be pressed: each is covered by another or by the screen";
    if (std::string error = DragHome(session, *next, press); !error.empty()) return error;
  }
  if (!Settle(session, controller)) return "every piece was dragged home but the level was not won";
  out.dragFrames = session.frames() - start;
  return {};
}

std::string PlayByHints(LevelSession& session, LevelCheck& out) {
  Minigame01& controller = *session.controller();
  const int most = 2 * static_cast<int>(controller.ListTarget.size()) + 4;
  while (!controller.won() && out.hints < most) {
    EventHandler::ExecuteEvent(EventID::m_on_hint);
    ++out.hints;
    Settle(session, controller);
  }
  if (!controller.won()) return "not won after " + std::to_string(out.hints) + " hints";
  return {};
}

// Each way in a session of its own. A level that does not load says so alone; a failed play
// says which way the level was played.
std::string Win(const std::filesystem::path& root, const std::string& level, LevelCheck& out,
                bool byDrags) {
  LevelSession session(root, kSeed);
  if (std::string error = session.Load(level); !error.empty()) return error;
  const std::string error = byDrags ? PlayByDrags(session, out) : PlayByHints(session, out);
  return error.empty() ? error : (byDrags ? "by drags: " : "by hints: ") + error;
}

}  // namespace

std::string LevelCheck::Line() const {
  char line[200];
  if (kind != "torn_paper") {
    std::snprintf(line, sizeof line, "%-10s %s  %2d items  solved by drags in %d frames, by hints in %d",
                  level.c_str(), kind.c_str(), pieces, dragFrames, hints);
    return line;
  }
  std::snprintf(line, sizeof line,
                "%-10s torn_paper  %2d pieces  solved by drags in %d frames, by hints in %d",
                level.c_str(), pieces, dragFrames, hints);
  return line;
}

LevelCheck CheckLevel(const std::filesystem::path& contentRoot, const std::string& level) {
  if (IsColumnSortLevel(contentRoot, level)) return CheckColumnSortLevel(contentRoot, level);
  LevelCheck out;
  out.level = level;
  for (bool byDrags : {true, false})
    if (std::string error = Win(contentRoot, level, out, byDrags); !error.empty()) {
      out.error = level + ": " + error;
      break;
    }
  return out;
}

std::vector<std::string> LevelsToCheck(const std::filesystem::path& contentRoot) {
  std::set<std::string> names;
  for (const auto& file : RecipeFiles(contentRoot)) names.insert(RecipeLevelName(file));
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(contentRoot / "scenes", ec)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("Level_") && file.ends_with(".json"))
      names.insert(file.substr(0, file.size() - 5));
  }
  return {names.begin(), names.end()};
}

int CheckLevels(const std::filesystem::path& contentRoot, const std::string& only,
                std::ostream& out, std::ostream& err) {
  int failed = 0, seen = 0;
  for (const std::string& level : LevelsToCheck(contentRoot)) {
    if (!only.empty() && level != only) continue;
    ++seen;
    const LevelCheck check = CheckLevel(contentRoot, level);
    if (check.ok()) {
      out << check.Line() << "\n";
    } else {
      err << check.error << "\n";
      ++failed;
    }
  }
  if (seen == 0) {
    err << (only.empty() ? "no levels to check" : "no level " + only) << "\n";
    return 1;
  }
  return failed;
}

}  // namespace piecewise::levels
