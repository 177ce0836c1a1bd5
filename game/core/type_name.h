#pragma once
// The name a component type goes by in messages: the name it is registered under, so that
// the log speaks the same language as the scene files.

#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/scene/field_registry.h"

namespace piecewise {

template <class T>
std::string RegisteredTypeName() {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(std::type_index(typeid(T))))
    return info->name;
  return typeid(T).name();
}

}  // namespace piecewise
