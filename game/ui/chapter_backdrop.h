#pragma once
// The soft vertical gradient behind every level, one per chapter (warm sky, mint,
// lavender). It follows the chapter being played and always covers the camera's whole
// view, whatever the window's shape. It lives on an object kept across scene loads.

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class ChapterBackdrop : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("chapterBackdrops", &Self::chapterBackdrops).Add("sortingOrder", &Self::sortingOrder);
  }

  // Chapter 1 first; a chapter beyond the list shows the last one.
  std::vector<engine::Sprite> chapterBackdrops;
  // Below everything a level draws.
  int sortingOrder = -30000;

  void Awake() override;
  void LateUpdate() override;

  // The chapter whose backdrop shows (1 when there is no level manager).
  int shownChapter() const { return shown_; }

 private:
  int shown_ = 0;
};

}  // namespace piecewise
