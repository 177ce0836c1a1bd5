/*
 * Links item and zone on both sides; the caller must first free the item's previous zone.
 */
#include "game/minigames/match_columns/mg10_dropzone.h"

#include "game/minigames/match_columns/mg10_dragable.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG10Dropzone)

void MG10Dropzone::SetChild(MG10Dragable* child) {
  childrent = child;
  if (child) child->parent = this;
}

}  // namespace piecewise
