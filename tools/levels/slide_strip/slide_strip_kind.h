#pragma once
// Sliding strips (Minigame03): a picture cut into bands, each band a strip of repeated
// copies sliding behind a frame, set straight again.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class SlideStripKind : public LevelKind {
 public:
  std::string name() const override { return "slide_strip"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  // The bands (one tile each), a frame for each band and a small picture of the whole.
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Each strip is slid, in strokes that stay on the screen, until its nearest copy sits in
  // the window, and let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // One hint glides one strip into place.
  std::string PlayHints(CheckPlay& play) const override;
};

// Where the picture lies: its bands one above the other with a gap for the frames.
struct StripLayout {
  static constexpr float kGap = 0.16f;        // world units between two windows
  static constexpr int kFramePixels = 8;      // the frame's border around each window
  static constexpr float kPictureCentreY = -0.9f;
  static constexpr float kPreviewHeight = 2.2f;
  static constexpr int kMostWidth = 800, kMostHeight = 820;
};

}  // namespace piecewise::levels
