#include "game/persistence/data_persistent_save_schedule.h"

#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(DataPersistentSaveSchedule)

DataPersistentSaveSchedule* DataPersistentSaveSchedule::instance() {
  if (DataPersistentSaveSchedule* existing = _instance.get()) return existing;
  if (!engine::World::HasCurrent()) return nullptr;
  engine::GameObject& holder = engine::World::Current().CreateObject("DataPersistentSaveSchedule");
  DataPersistentSaveSchedule* made = holder.AddComponent<DataPersistentSaveSchedule>();
  _instance = made;
  return made;
}

void DataPersistentSaveSchedule::Enqueue(Instruction instruction) {
  for (const Instruction& queued : queueSave)
    // The same record saved to another file is a save of its own.
    if (queued.path == instruction.path &&
        queued.saveInPersistent == instruction.saveInPersistent &&
        queued.type == instruction.type && instruction.equals(queued.data.get()))
      return;
  queueSave.push_back(std::move(instruction));
}

void DataPersistentSaveSchedule::FixedUpdate() {
  cooldownSave -= engine::Time::fixedDeltaTime();
  if (cooldownSave > kCooldown) return;
  cooldownSave = kCooldown;
  WritePending();
}

void DataPersistentSaveSchedule::WritePending() {
  if (queueSave.empty()) return;
  // Taken out first: a write that queues another save lands in the next step's queue.
  std::vector<Instruction> due = std::move(queueSave);
  queueSave.clear();
  for (const Instruction& instruction : due) instruction.write(instruction);
}

}  // namespace piecewise
