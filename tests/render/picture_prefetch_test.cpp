// A scene's pictures decoded ahead of its first frame: the textures a scene file names are
// found once each, handed to the decoder while the scene is read (before its load
// completes), decoded in parallel, uploaded before they are drawn, and released once a new
// scene no longer draws them.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/render/picture_prefetch.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "platform/sdl/sdl_decoded_pictures.h"
#include "platform/sdl/sdl_texture_cache.h"

namespace rendertest {
namespace {

using engine::Texture;

class PicturePrefetch : public ::testing::Test {
 protected:
  PicturePrefetch() {
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    engine::Assets::Clear();
  }
  static Texture Named(const char* name) { return Texture::Find(name); }
  static std::vector<int> Ids(const std::vector<Texture>& textures) {
    std::vector<int> ids;
    for (const Texture& t : textures) ids.push_back(t.info()->id);
    return ids;
  }
};

TEST_F(PicturePrefetch, FindsEachTextureTheSceneNamesOnce) {
  const engine::Json doc = engine::Json::parse(R"({"objects": [
      {"name": "Disc", "components": [{"type": "SpriteRenderer", "sprite": "sandbox/disc"}]},
      {"name": "Knob", "ref": "Disc/Child", "icon": "sandbox/icons:knob"},
      {"name": "Again", "sprites": ["sandbox/disc", "sandbox/icons:check", "nowhere/none"]},
      {"name": "sandbox", "text": "a label: not a picture"}]})");
  EXPECT_EQ(Ids(engine::PicturePrefetch::TexturesNamedIn(doc)),
            Ids({Named("sandbox/disc"), Named("sandbox/icons")}));
}

TEST_F(PicturePrefetch, ASceneLoadIsDoneOnlyOnceItsPicturesAreDecoded) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  std::mutex mutex;
  std::vector<int> decoded;
  const int id = engine::PicturePrefetch::AddDecoder([&](const std::vector<Texture>& textures) {
    std::lock_guard lock(mutex);
    for (int i : Ids(textures)) decoded.push_back(i);
  });
  auto op = engine::SceneLoader::Current().LoadAsync("Sandbox");
  for (int i = 0; i < 200 && !op->isDone(); ++i) rt.Tick();
  engine::PicturePrefetch::RemoveDecoder(id);
  ASSERT_TRUE(op->isDone());
  ASSERT_FALSE(op->failed()) << op->error();
  std::lock_guard lock(mutex);
  for (const char* name : {"sandbox/disc", "sandbox/checker", "sandbox/stripe", "sandbox/icons"})
    EXPECT_NE(std::find(decoded.begin(), decoded.end(), Named(name).info()->id), decoded.end())
        << name;
  // A decoder taken away hears of no later load.
  const std::size_t heard = decoded.size();
  decoded.clear();
  auto again = engine::SceneLoader::Current().LoadAsync("Sandbox");
  for (int i = 0; i < 200 && !again->isDone(); ++i) rt.Tick();
  EXPECT_TRUE(decoded.empty()) << heard;
}

TEST_F(PicturePrefetch, DecodedPicturesAreTakenOnceAndNotDecodedAgainOnceUploaded) {
  platform::SdlDecodedPictures pictures;
  const Texture disc = Named("sandbox/disc"), checker = Named("sandbox/checker"),
                stripe = Named("sandbox/stripe");
  pictures.Decode({disc, checker});
  platform::SurfacePtr taken = pictures.Take(disc.info()->id);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->w, 128);
  EXPECT_EQ(pictures.Take(disc.info()->id), nullptr) << "taken already";
  EXPECT_EQ(pictures.Waiting(), std::vector<int>{checker.info()->id});
  // The next scene names only the stripe: the checker no one took is dropped.
  pictures.Decode({stripe});
  EXPECT_EQ(pictures.Take(checker.info()->id), nullptr);
  EXPECT_TRUE(pictures.Named(stripe.info()->id));
  EXPECT_FALSE(pictures.Named(disc.info()->id));
  pictures.SetUploaded(stripe.info()->id, true);
  EXPECT_NE(pictures.Take(stripe.info()->id), nullptr);
  pictures.Decode({stripe});
  EXPECT_EQ(pictures.Take(stripe.info()->id), nullptr) << "on the GPU already";
}

TEST_F(PicturePrefetch, TexturesANewSceneDoesNotDrawAreReleased) {
  platform::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
  platform::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  auto pictures = std::make_shared<platform::SdlDecodedPictures>();
  platform::SdlTextureCache cache(renderer.get(), pictures);
  const Texture disc = Named("sandbox/disc"), checker = Named("sandbox/checker"),
                stripe = Named("sandbox/stripe"), button = Named("sandbox/button");
  // The first scene: both of its pictures are on the GPU before it draws.
  pictures->Decode({disc, checker});
  cache.UploadDecoded();
  EXPECT_EQ(cache.size(), 2u);
  // A screen kept across loads draws a picture no scene names.
  EXPECT_NE(cache.Get(*button.info()), nullptr);
  EXPECT_TRUE(pictures->Waiting().empty());
  cache.BeginFrame();
  EXPECT_NE(cache.Get(*disc.info()), nullptr);
  cache.ReleaseNotDrawn();
  EXPECT_EQ(cache.size(), 3u) << "the checker is the shown scene's, drawn later";
  // The second scene draws the stripe and the disc; the checker goes.
  pictures->Decode({stripe, disc});
  cache.UploadDecoded();
  cache.BeginFrame();
  EXPECT_NE(cache.Get(*stripe.info()), nullptr);
  EXPECT_NE(cache.Get(*disc.info()), nullptr);
  cache.ReleaseNotDrawn();
  EXPECT_EQ(cache.size(), 3u) << "the checker goes; the kept screen's button stays";
  // A later scene with the checker has it decoded again.
  pictures->Decode({checker});
  EXPECT_EQ(pictures->Waiting(), std::vector<int>{checker.info()->id});
}

}  // namespace
}  // namespace rendertest
