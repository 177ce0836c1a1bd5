/*
 * Carries one picture through a drag: out of its row, along with the pointer, and back in.
 * OnBeginDrag swaps the picture for a placeholder, MoveObject shifts that placeholder through the
 * row's children, and Drop gives the picture the placeholder's index. Position always follows from
 * child index by way of the row's SlotOf, and Glide does the moving. Dragging marks the held
 * state: it is set only once the lift has succeeded, and the later drag events do nothing without
 * it.
 */
#include "game/minigames/row_order/mg02_draggeable.h"

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "game/minigames/row_order/mg02_drop_zone.h"
#include "game/minigames/row_order/minigame02.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG02_Draggeable)

namespace {

void Play(SoundName name) {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(name);
}

}  // namespace

std::string MG02_Draggeable::Where() const {
  return "MG02_Draggeable on " + engine::World::PathOf(gameObject());
}

void MG02_Draggeable::Start() {
  engine::GameObject* parent = gameObject().parent();
  parentTransform_.Reset(parent);
  if (parent) DropZoneParent = parent->GetComponentInParent<MG02_DropZone>();
  ZAxis = gameObject().position().z;
  if (!DropZoneParent)
    engine::Log::Warning(Where() + ": not inside a row (no MG02_DropZone among its parents); it "
                         "cannot be dragged");
}

// Asked through the row at each call rather than stored, because the row may only find its
// Minigame02 in its own Start.
piecewise::Minigame02* MG02_Draggeable::Controller() const {
  MG02_DropZone* row = DropZoneParent.get();
  return row ? row->Minigame02.get() : nullptr;
}

void MG02_Draggeable::OnBeginDrag(const engine::PointerEventData&) {
  MG02_DropZone* row = DropZoneParent.get();
  // A second begin while the picture is already held is ignored, so one lift never makes two
  // placeholders.
  if (!row || Dragging) return;
  Minigame02* controller = Controller();
  // A picture a hint is moving takes no part in this press at all.
  if (controller && (controller->won() || controller->IsHintMoving(gameObject()))) return;
  engine::GameObject& rowObject = row->gameObject();
  engine::GameObject* lifted = rowObject.parent();
  if (!lifted) {
    engine::Log::Warning(Where() + ": its row " + engine::World::PathOf(rowObject) +
                         " has no parent to lift the picture into; the picture stays put");
    return;
  }
  // The row may be a more distant ancestor, and the sibling index read below is a slot index only
  // for a direct child of the row.
  if (gameObject().parent() != &rowObject) {
    engine::Log::Warning(Where() + ": not a child of its row " + engine::World::PathOf(rowObject) +
                         "; the picture stays put");
    return;
  }
  // Caught while gliding: it stays in the hand instead of finishing the glide.
  Minigame::StartMove(gameObject());
  // Read before the placeholder is added and the picture leaves, as both change the sibling order.
  // With the picture at 2, the gap goes in at 2 and the picture, pushed to 3, then leaves; the
  // others keep their indices.
  const int index = gameObject().SiblingIndex();
  engine::GameObject& gap = engine::World::Current().CreateObject(kPlaceholderName, &rowObject);
  // The gap stands at its own slot: the walk that moves it compares its x with the
  // picture's, so it must be where the row shows the gap.
  gap.SetPosition(row->SlotOf(index));
  gap.SetSiblingIndex(index);
  placeHolder.Reset(&gap);
  gameObject().SetParent(lifted, true);
  gameObject().SetLocalScale({kLiftScale, kLiftScale, 1});
  ShowShadow(true);
  Dragging = true;
  Play(SoundName::PAPERTOUCH);
}

void MG02_Draggeable::OnDrag(const engine::PointerEventData& data) {
  // OnBeginDrag may have refused the lift, and the drag events of that press must then move
  // nothing.
  if (!Dragging) return;
  MoveObject(data.worldPosition);
}

// Finds the first child lying right of x and converts its index to one counted without the gap.
// Take children A, gap, B, C at x 0, 1, 2, 3 and a picture at 2.5: C is found at index 3, the gap
// at 1 lies before it, so the result is 2, giving A, B, gap, C. With no child to the right, the
// full child count is returned, gap included.
int MG02_Draggeable::GapIndexFor(float x) const {
  MG02_DropZone* row = DropZoneParent.get();
  if (!row) return 0;
  const auto& children = row->gameObject().children();
  const engine::GameObject* gap = placeHolder.get();
  // Without a gap the index lies past every child, so the correction below never applies.
  const int gapIndex = gap ? gap->SiblingIndex() : static_cast<int>(children.size());
  int n = static_cast<int>(children.size());
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    const engine::GameObject* child = children[static_cast<std::size_t>(i)].get();
    if (i == 0 && child == gap) continue;
    if (child->position().x > x) {
      n = i - (gapIndex < i ? 1 : 0);
      break;
    }
  }
  return n;
}

void MG02_Draggeable::MoveObject(engine::Vec3 newVec) {
  const engine::Vec2 to = KeepInPlayArea(gameObject(), newVec.xy());
  newVec = {to.x, to.y, newVec.z};
  // The pointer's z is dropped: the picture keeps the depth recorded in Start.
  gameObject().SetPosition({newVec.x, newVec.y, ZAxis});
  MG02_DropZone* row = DropZoneParent.get();
  engine::GameObject* gap = placeHolder.get();
  if (!row || !gap) return;
  const int n = GapIndexFor(newVec.x);
  Play(SoundName::PAPERMOVEMENT);
  // Runs before the gap moves, so the neighbours glide for the order left by the previous step. A
  // change made below reaches them at the next MoveObject or in Drop.
  row->RebuildLayout();
  if (n != gap->SiblingIndex()) {
    gap->SetSiblingIndex(n);
    // The index is read back instead of reusing n, because n can be the child count, one past the
    // last index.
    gap->SetPosition(row->SlotOf(gap->SiblingIndex()));
  }
}

// Puts the held picture back into the child order without placing it: OnEndDrag glides it to its
// slot afterwards, while OnDisable sets it there directly.
void MG02_Draggeable::Drop() {
  MG02_DropZone* row = DropZoneParent.get();
  engine::GameObject* gap = placeHolder.get();
  // With no row to return to, only the held state is cleared.
  if (!row || row->IsDestroyed() || row->gameObject().IsDestroyed()) {
    Dragging = false;
    return;
  }
  // Lets the neighbours follow the gap's last move. Dragging is still true here, so the row leaves
  // this picture out.
  row->RebuildLayout();
  const int index = gap ? gap->SiblingIndex() : GapIndexFor(gameObject().position().x);
  gameObject().SetParent(&row->gameObject(), true);
  // Taking the gap's index pushes the gap one further, and removing it then leaves every other
  // picture at its own index: with the gap at 2, the picture goes to 2 and the gap leaves from 3.
  gameObject().SetSiblingIndex(index);
  if (gap) engine::World::Current().Destroy(*gap, true);
  placeHolder.Reset(nullptr);
  ShowShadow(false);
  Dragging = false;
}

void MG02_Draggeable::OnEndDrag(const engine::PointerEventData&) {
  if (!Dragging) return;
  Drop();
  RebuildUI();
  Play(SoundName::PAPERDOWN);
  // The child order is already final, so the win is tested without waiting for the glide, whose
  // completion tests it again.
  if (Minigame02* controller = Controller()) controller->CheckWin();
}

void MG02_Draggeable::OnDisable() {
  if (!Dragging || gameObject().IsDestroyed()) return;
  Drop();
  // Position and scale are set outright here, with no glide for a picture being switched off.
  if (MG02_DropZone* row = DropZoneParent.get())
    gameObject().SetPosition(row->SlotOf(gameObject().SiblingIndex()));
  gameObject().SetLocalScale({1, 1, 1});
}

void MG02_Draggeable::RebuildUI() { Glide(); }

engine::Tween MG02_Draggeable::Glide() {
  // Comes before the row check, so a picture without a row has its current move stopped too.
  Minigame::StartMove(gameObject());
  MG02_DropZone* row = DropZoneParent.get();
  if (!row) return {};
  // Undoes the lift's enlargement; a picture already at scale 1 gets no scale tween.
  if (gameObject().localScale().x != 1) engine::Tween::Scale(gameObject(), 1.0f, kGlideSeconds);
  const engine::Vec3 slot = row->SlotOf(gameObject().SiblingIndex());
  // The callback holds a ref instead of this, since the picture may be gone by the time the glide
  // ends.
  return engine::Tween::Move(gameObject(), {slot.x, slot.y, ZAxis}, kGlideSeconds)
      .OnComplete([self = ref<MG02_Draggeable>()] {
        if (MG02_Draggeable* picture = self.get())
          if (Minigame02* controller = picture->Controller()) controller->CheckWin();
      });
}

// A child named kImageName decides the answer even when it has no Image, giving null. Only without
// such a child is the first other child with an Image taken, the shadow excepted.
engine::Image* MG02_Draggeable::Face() const {
  if (engine::GameObject* named = gameObject().FindChild(kImageName))
    return named->GetComponent<engine::Image>();
  for (const auto& child : gameObject().children())
    if (child->name() != kShadowName)
      if (auto* image = child->GetComponent<engine::Image>()) return image;
  return nullptr;
}

void MG02_Draggeable::ShowShadow(bool on) {
  if (engine::GameObject* shadow = gameObject().FindChild(kShadowName)) shadow->SetActive(on);
}

void MG02_Draggeable::Resize() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::Image* image = Face();
  if (!rect || !image || !image->sprite) {
    engine::Log::Error(Where() + ": needs a RectTransform and a child Image with a sprite to "
                       "take its size");
    return;
  }
  // The rectangle is in the canvas's units; the sprite's size is in world units.
  const engine::GameObject* canvas = gameObject().parent();
  const engine::Vec3 scale = canvas ? canvas->lossyScale() : engine::Vec3{1, 1, 1};
  const engine::Vec2 world = image->sprite.worldSize();
  // A sprite 1.5 world units wide under a parent scaled 0.01 gets a width of 150. A zero scale is
  // replaced by 1 to avoid dividing by zero.
  rect->SetSizeDelta({world.x / (scale.x != 0 ? scale.x : 1), world.y / (scale.y != 0 ? scale.y : 1)});
}

}  // namespace piecewise
