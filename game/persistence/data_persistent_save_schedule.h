#pragma once
// The save queue: records queued during a frame are written at the next fixed-rate step,
// each record once per file however often it was queued for it. The schedule lives in the
// scene that was active when it was made; saves still queued when that scene unloads, or
// when the game quits, are written then, so no queued save is ever dropped.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace piecewise {

struct Instruction {
  std::string path;
  std::shared_ptr<const void> data;
  bool saveInPersistent = true;
  // How to write the record, and whether another record counts as the same one.
  std::type_index type = typeid(void);
  std::function<bool(const Instruction&)> write;
  std::function<bool(const void*)> equals;
};

class DataPersistentSaveSchedule : public engine::Component {
 public:
  static constexpr float kCooldown = 0.05f;

  // The schedule, made on demand as an object named "DataPersistentSaveSchedule".
  static DataPersistentSaveSchedule* instance();

  template <class T>
  static void QueueSave(const std::string& path, std::shared_ptr<const T> data,
                        bool saveInPersistentFolder = true);

  void FixedUpdate() override;
  void OnDestroy() override { WritePending(); }
  void OnApplicationQuit() override { WritePending(); }

  float cooldownSave = 0;
  std::vector<Instruction> queueSave;

 private:
  void Enqueue(Instruction instruction);
  // Writes every queued save in queue order and empties the queue.
  void WritePending();
  static inline engine::Ref<DataPersistentSaveSchedule> _instance;
};

}  // namespace piecewise

#include "game/persistence/data_persistent.h"

namespace piecewise {
template <class T>
void DataPersistentSaveSchedule::QueueSave(const std::string& path, std::shared_ptr<const T> data,
                                           bool saveInPersistentFolder) {
  DataPersistentSaveSchedule* schedule = instance();
  if (!schedule) return;
  Instruction instruction;
  instruction.path = path;
  instruction.saveInPersistent = saveInPersistentFolder;
  instruction.type = typeid(T);
  instruction.write = [](const Instruction& i) {
    return DataPersistent::SaveDataNoWait<T>(i.path, static_cast<const T*>(i.data.get()),
                                             i.saveInPersistent);
  };
  const T* mine = data.get();
  instruction.equals = [mine](const void* other) {
    // A record with its own equality compares by value; any other by identity.
    if constexpr (std::equality_comparable<T>)
      return mine && other && *mine == *static_cast<const T*>(other);
    else
      return mine == other;
  };
  instruction.data = std::move(data);
  schedule->Enqueue(std::move(instruction));
}
}  // namespace piecewise
