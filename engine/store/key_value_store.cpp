/*
 * Keeps typed values under text keys in an SQLite database. The public methods forward to Impl,
 * where one mutex guards the connection, its prepared statements and the listener, and each
 * operation runs a single statement. A value is saved with its kind in the column before it, and
 * reading uses that kind to restore the same type. Failed statements are logged and reach the
 * caller as false, as a missing key or as the fallback.
 */
#include "engine/store/key_value_store.h"

#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/log.h"
#include "engine/store/store_checkpointer.h"
#include "engine/store/store_opening.h"

namespace engine {

const char* ToString(StoreKind kind) {
  switch (kind) {
    case StoreKind::Int:
      return "int";
    case StoreKind::Float:
      return "float";
    case StoreKind::String:
      return "string";
  }
  return "int";
}

namespace {

bool IsKnownKind(std::int64_t kind) {
  // Relies on Int being the lowest and String the highest StoreKind, with no gaps; a kind added
  // outside that range would read as absent.
  return kind >= static_cast<int>(StoreKind::Int) && kind <= static_cast<int>(StoreKind::String);
}

// Reads the value columns of the current row; nullopt for a kind this build does not know
// (a file written by something else), which then reads as absent.
std::optional<StoreValue> ValueAt(const SqliteStatement& row, int kindColumn) {
  const std::int64_t kind = row.ColumnInt64(kindColumn);
  if (!IsKnownKind(kind)) return std::nullopt;
  // The value has to follow its kind directly in the result: Read passes column 0, while List
  // passes 1 because the key comes first.
  const int valueColumn = kindColumn + 1;
  switch (static_cast<StoreKind>(kind)) {
    case StoreKind::Int:
      return StoreValue(row.ColumnInt64(valueColumn));
    case StoreKind::Float:
      // SQLite stores a NaN as NULL; NULL can reach a real entry no other way.
      if (row.ColumnIsNull(valueColumn))
        return StoreValue(std::numeric_limits<double>::quiet_NaN());
      return StoreValue(row.ColumnDouble(valueColumn));
    case StoreKind::String:
      return StoreValue(row.ColumnText(valueColumn));
  }
  return std::nullopt;
}

bool BindValue(SqliteStatement& statement, int index, const StoreValue& value) {
  // The last branch takes whatever is neither integer nor double as text, so a new alternative in
  // StoreValue needs a branch of its own. False means the value could not be bound.
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          return statement.BindInt64(index, v);
        } else if constexpr (std::is_same_v<T, double>) {
          return statement.BindDouble(index, v);
        } else {
          return statement.BindText(index, v);
        }
      },
      value);
}

void LogFailure(const OpenedStore& store, std::string_view what, std::string_view key,
                const std::string& reason) {
  std::string line = "Key-value store ";
  line += store.inMemory ? std::string("(memory)") : store.file.string();
  line += ": could not ";
  line += what;
  // An empty key stands for an operation on the whole store and is left out. A failed save of
  // "volume" in memory reads: Key-value store (memory): could not save "volume" (reason).
  if (!key.empty()) {
    line += " \"";
    line += key;
    line += '"';
  }
  line += " (" + reason + ")";
  Log::Error(line);
}

}  // namespace

struct KeyValueStore::Impl {
  // Not recursive: NoteRefusal and Finish expect it to be held already and must not lock it, while
  // Read, WriteLocked, Remove, RemoveAll and List take it themselves.
  mutable std::mutex mutex;
  OpenedStore store;
  // Declared after the store, so it stops before the connection it watches is closed.
  std::unique_ptr<StoreCheckpointer> checkpointer;
  std::function<void(const std::string&)> onRefusedWrite;
  bool refusalTold = false;

  std::optional<StoreValue> Read(std::string_view key) {
    std::lock_guard lock(mutex);
    // Without prepared statements each operation ends here quietly, with no log line per call.
    if (!store.statements) return std::nullopt;
    // The statement is shared by all callers. Declared after the lock, this is destroyed first, so
    // the use ends while the mutex is still held.
    StatementUse get(store.statements->get);
    if (!get->BindText(1, key)) {
      LogFailure(store, "read", key, get->Error());
      return std::nullopt;
    }
    switch (get->Step()) {
      case StepResult::Row:
        return ValueAt(*get, 0);
      // Done without a row means the key does not exist, which is no failure and is not logged.
      case StepResult::Done:
        return std::nullopt;
      case StepResult::Error:
        break;
    }
    LogFailure(store, "read", key, get->Error());
    return std::nullopt;
  }

  bool Write(std::string_view key, const StoreValue& value) {
    std::string refusal;
    std::function<void(const std::string&)> listener;
    // WriteLocked releases the mutex on return. It fills `refusal` only when the listener is to be
    // told, so an ordinary failure goes no further than the log.
    const bool ok = WriteLocked(key, value, refusal);
    if (!refusal.empty()) {
      std::lock_guard lock(mutex);
      listener = onRefusedWrite;
    }
    // Called without the lock, so that the listener may use the store.
    if (listener) listener(refusal);
    return ok;
  }

  // A refused write that is no fault of the file (the disk, the permissions, another program
  // holding it) is told once to the listener; the store's own reading goes on.
  void NoteRefusal(std::string& refusal) {
    // Read under the same lock as the failed step, before another operation on the connection can
    // replace the error.
    const SqliteFailure failure = store.db.LastFailure();
    const bool noFault = failure == SqliteFailure::Busy || failure == SqliteFailure::ReadOnly ||
                         failure == SqliteFailure::NoRoom;
    if (!noFault || refusalTold) return;
    // Set even when no listener is registered, so one added later does not hear of a refusal that
    // has already happened.
    refusalTold = true;
    refusal = store.db.Error();
  }

  bool WriteLocked(std::string_view key, const StoreValue& value, std::string& refusal) {
    std::lock_guard lock(mutex);
    if (!store.statements) return false;
    StatementUse set(store.statements->set);
    // An unbound parameter would be stored as NULL: a value too big to bind is a failed write.
    if (!set->BindText(1, key) || !set->BindInt64(2, static_cast<std::int64_t>(value.index())) ||
        !BindValue(*set, 3, value)) {
      LogFailure(store, "save", key, set->Error());
      return false;
    }
    if (Finish(*set, "save", key)) return true;
    // Reached only when running the statement failed; a value that could not be bound is logged
    // but not reported as a refusal.
    NoteRefusal(refusal);
    return false;
  }

  bool Remove(std::string_view key) {
    std::lock_guard lock(mutex);
    if (!store.statements) return false;
    StatementUse remove(store.statements->remove);
    if (!remove->BindText(1, key)) {
      LogFailure(store, "delete", key, remove->Error());
      return false;
    }
    // True means that the statement ran to its end, not that the key existed: in SQLite a delete
    // that matches no row succeeds.
    return Finish(*remove, "delete", key);
  }

  bool RemoveAll() {
    std::lock_guard lock(mutex);
    if (!store.statements) return false;
    StatementUse removeAll(store.statements->removeAll);
    return Finish(*removeAll, "delete every key", {});
  }

  std::vector<Entry> List() {
    std::lock_guard lock(mutex);
    std::vector<Entry> entries;
    if (!store.statements) return entries;
    StatementUse all(store.statements->all);
    StepResult step;
    while ((step = all->Step()) == StepResult::Row) {
      // Entries of an unknown kind are skipped, in line with Has, which reports them as absent.
      if (auto value = ValueAt(*all, 1)) entries.push_back({all->ColumnText(0), std::move(*value)});
    }
    // An error part of the way through is logged, and the entries read so far are still returned,
    // so the list may be incomplete.
    if (step == StepResult::Error) LogFailure(store, "list the keys", {}, all->Error());
    return entries;
  }

  // Each statement runs in its own implicit transaction, so Done means committed.
  bool Finish(SqliteStatement& statement, std::string_view what, std::string_view key) {
    if (statement.Step() == StepResult::Done) return true;
    LogFailure(store, what, key, statement.Error());
    return false;
  }
};

KeyValueStore::KeyValueStore(const std::filesystem::path& profileDir, StoreOpenOptions options)
    : impl_(std::make_unique<Impl>()) {
  impl_->store = OpenStoreIn(profileDir, options);
  // A store that opened unwritable has said so already.
  impl_->refusalTold = impl_->store.state == StoreOpenState::Unwritable;
  // Only a writable store in an open file gets a checkpointer. Impl lives on the heap, so moving a
  // KeyValueStore moves just the pointer and the connection keeps its address.
  if (!impl_->store.inMemory && impl_->store.db.IsOpen() &&
      impl_->store.state != StoreOpenState::Unwritable) {
    impl_->checkpointer = std::make_unique<StoreCheckpointer>(impl_->store.file, impl_->store.db);
  }
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

KeyValueStore KeyValueStore::OpenInMemory() {
  auto impl = std::make_unique<Impl>();
  impl->store = OpenMemoryStore();
  return KeyValueStore(std::move(impl));
}

// A moved-from store has no Impl, and its methods use impl_ without a test; it may only be
// destroyed or assigned to.
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::Has(std::string_view key) const {
  // Reads the value as well as the key, so a failed read also gives false.
  return impl_->Read(key).has_value();
}

std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t fallback) const {
  const auto value = impl_->Read(key);
  // No conversion between kinds: a key saved with SetFloat as 3.0 gives the fallback here, just as
  // a missing key does.
  const auto* number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
  return number ? *number : fallback;
}

double KeyValueStore::GetFloat(std::string_view key, double fallback) const {
  const auto value = impl_->Read(key);
  const auto* number = value ? std::get_if<double>(&*value) : nullptr;
  return number ? *number : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  auto value = impl_->Read(key);
  auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  // The text is moved out of the local copy that Read returned; the stored value is untouched.
  return text ? std::move(*text) : std::string(fallback);
}

bool KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
  return impl_->Write(key, StoreValue(value));
}

bool KeyValueStore::SetFloat(std::string_view key, double value) {
  return impl_->Write(key, StoreValue(value));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  // Copies the text, since StoreValue owns its string and the view may point into a buffer of the
  // caller.
  return impl_->Write(key, StoreValue(std::string(value)));
}

bool KeyValueStore::Delete(std::string_view key) {
  return impl_->Remove(key);
}

bool KeyValueStore::DeleteAll() {
  return impl_->RemoveAll();
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
  return impl_->List();
}

std::string KeyValueStore::OpenProblem() const {
  std::lock_guard lock(impl_->mutex);
  // Returned by value, like the getters below, so the caller holds a copy once the lock is
  // released.
  return impl_->store.problem;
}

bool KeyValueStore::InMemory() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->store.inMemory;
}

void KeyValueStore::SetRefusedWriteListener(std::function<void(const std::string&)> listener) {
  std::lock_guard lock(impl_->mutex);
  // Replaces the earlier listener, and an empty function turns the report off. A Write that has
  // already copied the old one may still call it after this returns.
  impl_->onRefusedWrite = std::move(listener);
}

StoreOpenState KeyValueStore::OpenState() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->store.state;
}

std::string KeyValueStore::OpenReason() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->store.reason;
}

std::filesystem::path KeyValueStore::AsidePath() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->store.aside;
}

std::filesystem::path KeyValueStore::FilePath() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->store.file;
}

}  // namespace engine
