/*
 * Records where the pieces lie as their right places and lays a target zone on each. Existing
 * zones are switched off first, then the template is copied once per piece; without a template
 * only the places are recorded.
 */
#include "game/minigames/slide_into_place/mg02_drop_zone2.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "game/minigames/slide_into_place/mg02_draggeable2.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG02_DropZone2)

void MG02_DropZone2::SaveRightPos() {
  engine::World& world = engine::World::Current();
  listDraggeables.clear();
  for (MG02_Draggeable2* piece : world.FindObjectsOfType<MG02_Draggeable2>())
    listDraggeables.emplace_back(piece);
  std::vector<engine::GameObject*> zones;
  world.ForEachObject([&zones](engine::GameObject& object) {
    if (object.name().find(kZoneName) != std::string::npos) zones.push_back(&object);
  });
  // Zones of an earlier run are switched off, not destroyed; the template goes dark too if its
  // name matches.
  for (engine::GameObject* z : zones) z->SetActive(false);
  engine::GameObject* zone = hold.get();
  if (!zone) {
    engine::Log::Error("MG02_DropZone2 on " + engine::World::PathOf(gameObject()) +
                       ": no hold template; the pieces' places are recorded without zones");
  }
  int k = 0;
  for (const auto& ref : listDraggeables) {
    MG02_Draggeable2& piece = *ref;
    const engine::Vec3 at = piece.gameObject().position();
    piece.rightPos = {at.x, at.y};
    ++k;
    if (!zone) continue;
    engine::GameObject* copy = engine::Instantiate(*zone, zone->parent());
    if (!copy) continue;
    // The name lets the next run find this copy: the first piece gets HoldZone_1.
    copy->SetName(std::string(kZoneName) + "_" + std::to_string(k));
    // Needed because the template may just have been switched off above.
    copy->SetActive(true);
    copy->SetPosition(at);
    copy->SetLocalScale({1, 1, 1});
  }
}

}  // namespace piecewise
