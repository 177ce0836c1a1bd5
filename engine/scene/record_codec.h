#pragma once
// A plain record authored inside a component's field, most often an entry of a list (the
// slots of a zone, each with its point and the item it holds). The record declares its
// fields once, as a component does, and is then written as a JSON object of them:
//
//   struct Slot {
//     static void ReflectRecord(engine::RecordFields<Slot>& f) {
//       f.Add("point", &Slot::point).Add("child", &Slot::child);
//     }
//     engine::Ref<engine::GameObject> point;
//     engine::Ref<Item> child;
//   };
//
//   "listSlots": [{"point": {"ref": "Zone/Slot_1"}, "child": null}, ...]
//
// Reading: a field the file leaves out keeps the record's default; a key the record does
// not know is a warning that names it (the rest is read); a bad value refuses the file at
// that field's place, as a bad value of any other field does.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"

namespace engine {

template <class R>
class RecordFields {
 public:
  struct Field {
    std::string name;
    std::function<Json(const R&, const SaveContext&)> save;
    std::function<bool(const Json&, R&, LoadContext&)> load;
  };

  template <class V>
  RecordFields& Add(std::string name, V R::*member) {
    fields_.push_back(Field{std::move(name),
                            [member](const R& r, const SaveContext& ctx) {
                              return FieldCodec<V>::Save(r.*member, ctx);
                            },
                            [member](const Json& j, R& r, LoadContext& ctx) {
                              return FieldCodec<V>::Load(j, r.*member, ctx);
                            }});
    return *this;
  }

  const std::vector<Field>& fields() const { return fields_; }
  const Field* Find(const std::string& name) const {
    for (const Field& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }

 private:
  std::vector<Field> fields_;
};

template <class R>
concept Record = requires(RecordFields<R>& f) {
  R::ReflectRecord(f);
};

// The record type's fields, declared once per type.
template <Record R>
const RecordFields<R>& RecordFieldsOf() {
  static const RecordFields<R> fields = [] {
    RecordFields<R> f;
    R::ReflectRecord(f);
    return f;
  }();
  return fields;
}

template <Record R>
struct FieldCodec<R, void> {
  static Json Save(const R& record, const SaveContext& ctx) {
    Json out = Json::object();
    for (const auto& field : RecordFieldsOf<R>().fields())
      out[field.name] = field.save(record, ctx);
    return out;
  }
  static bool Load(const Json& j, R& record, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected a record {\"field\": value, ...}");
    const std::string base = ctx.pointer;
    R read = record;
    for (auto it = j.begin(); it != j.end(); ++it) {
      ctx.pointer = base + "/" + it.key();
      const auto* field = RecordFieldsOf<R>().Find(it.key());
      if (!field) {
        ctx.Warn("the record has no field \"" + it.key() + "\"; it is ignored");
        continue;
      }
      if (!field->load(it.value(), read, ctx)) {
        ctx.pointer = base;
        return false;
      }
    }
    ctx.pointer = base;
    record = std::move(read);
    return true;
  }
};

}  // namespace engine
