/*
 * Turns a draw list into pixels, either through an SDL renderer or through the soft painter into a
 * surface; the constructor used decides which for the object's whole life. Draw fits the canvas to
 * the output, then walks the items in order, changing clip windows through SetClip. Pictures and
 * text both end in DrawQuad, which works out the placement in output pixels and hands the quad to
 * the painter, the batch or a direct SDL copy. Painter and batch hold quads back, so the batch is
 * flushed before a clip change and both are told to draw at the end of the frame.
 */
#include "platform/sdl/sdl_frame_renderer.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include <SDL_image.h>

#include "engine/log.h"

namespace platform {
namespace {

using engine::Vec2;

// Clamping comes before the narrowing: 1.5 would round to 383 and wrap to 127 in eight bits, where
// it now gives 255.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rounds the edges, not the size, so rectangles that share an edge still share it in whole pixels:
// x 10.4 with width 5.2 spans 10 to 16, and a neighbour starting at 15.6 starts at 16. A side
// never falls below one pixel.
SDL_Rect Pixels(const engine::Rect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// The source rectangle in fractions of the texture (all of it without one).
SDL_FRect Fractions(SDL_Texture* texture, const SDL_Rect* source) {
  if (!source) return {0, 0, 1, 1};
  // The size stays 1 by 1 if the query fails, so the divisions below hold. A source 64 pixels wide
  // in a 256 pixel texture gives 0.25.
  int w = 1, h = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
  return {static_cast<float>(source->x) / fw, static_cast<float>(source->y) / fh,
          static_cast<float>(source->w) / fw, static_cast<float>(source->h) / fh};
}

// The software renderer copies rectangles with smooth scaling but draws geometry with
// nearest pixels, so it keeps its copies; hardware renderers gather runs of quads.
std::optional<SdlQuadBatch> BatchFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    return std::nullopt;
  return SdlQuadBatch(renderer);
}

}  // namespace

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer,
                                   std::shared_ptr<SdlDecodedPictures> ahead)
    : renderer_(renderer),
      textures_(renderer, std::move(ahead)),
      texts_(renderer),
      batch_(BatchFor(renderer)) {}

// There is no renderer here, so textures_ has nothing to draw with and batch_ stays empty. White
// quads use white_ and pictures come from PaintedPicture instead.
SdlFrameRenderer::SdlFrameRenderer(SDL_Surface* surface)
    : renderer_(nullptr),
      textures_(nullptr),
      texts_(nullptr, true),
      paintInto_(surface),
      painter_(std::in_place),
      white_(std::make_shared<PaintImage>(PaintImage{1, 1, {0xFFFFFFFFu}})) {}

void SdlFrameRenderer::Draw(const engine::DrawList& list, Vec2 outputPixels) {
  box_ = Letterbox::Fit(list.canvasSize, outputPixels);
  const engine::Color& bg = list.background;
  if (painter_) {
    painter_->Begin({Byte(bg.r), Byte(bg.g), Byte(bg.b), 255});
  } else {
    textures_.BeginFrame();
    textures_.UploadDecoded();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
  }
  // Nothing outside the canvas shows in the bars.
  SDL_Rect canvas{static_cast<int>(std::lround(box_.offset.x)),
                  static_cast<int>(std::lround(box_.offset.y)),
                  static_cast<int>(std::lround(list.canvasSize.x * box_.scale)),
                  static_cast<int>(std::lround(list.canvasSize.y * box_.scale))};
  SetClip(list, 0, canvas);
  // Matches the SetClip call just above, so leading items with clip 0 cause no second change.
  std::uint32_t clip = 0;
  bool hidden = false;
  for (const engine::DrawItem& item : list.items) {
    if (item.clip != clip) {
      clip = item.clip;
      // Stays set until an item with another clip comes, so a whole run under an invisible window
      // is skipped after one test.
      hidden = !SetClip(list, clip, canvas);
    }
    if (hidden) continue;
    if (item.kind == engine::DrawKind::Text) {
      if (item.text < list.texts.size()) DrawTextItem(item, list.texts[item.text]);
    } else {
      DrawItemQuad(item);
    }
  }
  // The last run must go out while its clip is still set; only then is the renderer's clip
  // removed.
  if (batch_) batch_->Flush();
  if (painter_) painter_->Paint(paintInto_, PaintThreads(paintInto_ ? paintInto_->h : 0));
  if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
}

bool SdlFrameRenderer::SetClip(const engine::DrawList& list, std::uint32_t clip,
                               const SDL_Rect& canvas) {
  // What was gathered shows through the window it was gathered under.
  if (batch_) batch_->Flush();
  SDL_Rect window = canvas;
  if (clip != 0) {
    // Clip numbers count from one, with 0 meaning the canvas alone. A number past the end hides
    // its items rather than showing them unclipped.
    if (clip > list.clips.size()) return false;
    const engine::Rect& r = list.clips[clip - 1];
    // Canvas y runs up, output rows down: the window's top edge is its larger y.
    Vec2 topLeft = box_.ToOutput({r.x, r.y + r.h}), bottomRight = box_.ToOutput({r.x + r.w, r.y});
    SDL_Rect wanted{static_cast<int>(std::lround(topLeft.x)),
                    static_cast<int>(std::lround(topLeft.y)), 0, 0};
    // Sizes come from rounded edges. With scale 0.5, no offset and a canvas 1920 high, a window at
    // y 100 with height 200 has its top at 810 and its bottom at 910, so it is 100 rows high.
    wanted.w = static_cast<int>(std::lround(bottomRight.x)) - wanted.x;
    wanted.h = static_cast<int>(std::lround(bottomRight.y)) - wanted.y;
    // SDL takes an empty clip rectangle as no clipping at all: nothing shows instead.
    if (!SDL_IntersectRect(&canvas, &wanted, &window)) return false;
  }
  // Kept for the painter, which gets the window with each quad; the renderer holds its own copy as
  // state.
  clip_ = window;
  if (renderer_) SDL_RenderSetClipRect(renderer_, &window);
  return true;
}

const PaintImage* SdlFrameRenderer::PaintedPicture(const engine::TextureInfo& texture) {
  auto it = painted_.find(texture.id);
  if (it == painted_.end()) {
    SurfacePtr pixels(IMG_Load(texture.file.string().c_str()));
    std::shared_ptr<const PaintImage> image = ToPaintImage(pixels.get());
    // The null result is stored too, so a picture that cannot be loaded is tried and reported
    // once, not in each frame.
    if (!image)
      engine::Log::Warning("cannot draw image " + texture.file.string() + ": " + IMG_GetError());
    it = painted_.emplace(texture.id, std::move(image)).first;
  }
  return it->second.get();
}

void SdlFrameRenderer::DrawItemQuad(const engine::DrawItem& item) {
  if (!item.texture) {
    DrawQuad(painter_ ? Picture{nullptr, white_.get()} : Picture{textures_.White(), nullptr},
             nullptr, item.origin, item.axisX, item.axisY, item.color);
    return;
  }
  const Picture picture = painter_ ? Picture{nullptr, PaintedPicture(*item.texture)}
                                   : Picture{textures_.Get(*item.texture), nullptr};
  if (!picture) return;
  SDL_Rect source = Pixels(item.source);
  // Set only around this call, so that Record can name the file; text and white quads find null
  // here and leave the name empty.
  picture_ = item.texture;
  DrawQuad(picture, &source, item.origin, item.axisX, item.axisY, item.color);
  picture_ = nullptr;
}

// Stores the rectangle before it is turned or snapped, with angle and flip kept apart, so the
// values can be passed to SDL again as they are. A null source is written out as the whole
// texture.
void SdlFrameRenderer::Record(Picture picture, const SDL_Rect* source, const SDL_FRect& dst,
                              double angle, bool mirrored, SDL_Color tint) {
  DrawnQuad quad;
  if (picture_) quad.file = picture_->file;
  if (picture.image) {
    quad.textureWidth = picture.image->width;
    quad.textureHeight = picture.image->height;
  } else {
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &quad.textureWidth, &quad.textureHeight);
  }
  quad.source = source ? std::array<int, 4>{source->x, source->y, source->w, source->h}
                       : std::array<int, 4>{0, 0, quad.textureWidth, quad.textureHeight};
  quad.rect = {dst.x, dst.y, dst.w, dst.h};
  quad.angle = angle;
  quad.mirrored = mirrored;
  quad.tint = {tint.r, tint.g, tint.b, tint.a};
  recorded_->push_back(std::move(quad));
}

// Takes the quad as a rectangle: the x axis gives its width and angle, the y axis only its height
// and which side is up. Axes that are not at right angles are therefore drawn without the skew.
void SdlFrameRenderer::DrawQuad(Picture picture, const SDL_Rect* source, Vec2 origin, Vec2 axisX,
                                Vec2 axisY, engine::Color color) {
  if (!picture || color.a <= 0) return;
  Vec2 o = box_.ToOutput(origin), ex = box_.ToOutputVector(axisX), ey = box_.ToOutputVector(axisY);
  float w = ex.Length(), h = ey.Length();
  // Also keeps the division by w further down away from zero.
  if (w < 1e-3f || h < 1e-3f) return;
  // SDL turns a copy about its centre, so the rectangle is laid out unturned around the centre of
  // the real quad.
  Vec2 centre = o + (ex + ey) * 0.5f;
  SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  double angle = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979323846;
  // Upright images have their top edge up the screen (negative y): a positive cross
  // product means the image is mirrored.
  bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
  const SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  if (recorded_) Record(picture, source, dst, angle, mirrored, tint);
  const bool upright = !mirrored && std::fabs(angle) < 1e-4;
  // Corners top-left, top-right, bottom-left, bottom-right, for quads gathered or painted.
  std::array<SDL_FPoint, 4> corners;
  SDL_FRect snapped{};
  if (upright) {
    // Upright quads snap to whole pixels by their edges, so that pieces laid side by side
    // (tiles, slices) meet without a seam or an overlap.
    float x0 = std::round(dst.x), y0 = std::round(dst.y);
    snapped = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    // A thin quad can vanish here: edges at 10.6 and 11.4 both round to 11.
    if (snapped.w <= 0 || snapped.h <= 0) return;
    const float x1 = snapped.x + snapped.w, y1 = snapped.y + snapped.h;
    corners = {{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}};
  } else {
    // The rectangle SDL would turn about its centre, turned here; a mirrored one shows the
    // texture's top row at its bottom edge.
    const Vec2 along = ex / w, across{-along.y, along.x};
    const float top = mirrored ? h * 0.5f : -h * 0.5f;
    auto at = [&](float dx, float dy) {
      const Vec2 p = centre + along * dx + across * dy;
      return SDL_FPoint{p.x, p.y};
    };
    corners = {at(-w * 0.5f, top), at(w * 0.5f, top), at(-w * 0.5f, -top), at(w * 0.5f, -top)};
  }
  if (painter_) {
    const SDL_Rect whole{0, 0, picture.image->width, picture.image->height};
    // Painting happens at the end of Draw, when clip_ may have moved on, so each quad takes its
    // own clip along.
    painter_->Add(picture.image, source ? *source : whole, {corners[0], corners[1], corners[2]},
                  tint, clip_);
    return;
  }
  SDL_Texture* texture = picture.texture;
  if (batch_) {
    batch_->Add(texture, corners, Fractions(texture, source), tint);
    return;
  }
  // Colour and alpha modulation stay on the texture after a copy, so both are set again for each
  // quad, even for plain white.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  if (upright)
    SDL_RenderCopyF(renderer_, texture, source, &snapped);
  else
    SDL_RenderCopyExF(renderer_, texture, source, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// Text is rendered at its size in output pixels and then placed in canvas units. At scale 0.5 a 40
// pixel font is requested at 20; glyphs 90 pixels wide count as 180 canvas units, which DrawQuad
// scales back to 90, so the texture is not stretched.
void SdlFrameRenderer::DrawTextItem(const engine::DrawItem& item, const engine::DrawText& text) {
  if (!text.font) return;
  float width = item.axisX.Length(), height = item.axisY.Length();
  if (width <= 0 || height <= 0) return;
  Vec2 ux = item.axisX / width, uy = item.axisY / height;
  float s = box_.scale;
  SdlTextCache::Request request{text.font,
                                static_cast<int>(std::lround(text.pixelSize * s)),
                                0,
                                static_cast<int>(width * s),
                                text.alignment,
                                &text.text};
  SdlTextCache::Rendered glyphs = texts_.Get(request);
  if (!glyphs.texture && !glyphs.image) return;
  // Placed inside the rectangle by the alignment, in canvas pixels of the rectangle's frame.
  Vec2 size{glyphs.width / s, glyphs.height / s};
  Vec2 at = engine::AnchorFraction(text.alignment);
  // The free space is shared out by the anchor: a width of 200, text 120 wide and a fraction of
  // 0.5 give 40. Text larger than the rectangle makes this negative and overhangs.
  Vec2 corner{(width - size.x) * at.x, (height - size.y) * at.y};
  Vec2 origin = item.origin + ux * corner.x + uy * corner.y;
  int outline = static_cast<int>(std::lround(text.outlineWidth * s));
  if (outline > 0 && text.outlineColor.a > 0) {
    request.outline = outline;
    SdlTextCache::Rendered ring = texts_.Get(request);
    if (ring.texture || ring.image) {
      float o = outline / s;
      // The ring goes first so the glyphs cover its middle. It starts one outline width further
      // out along both axes, which keeps a picture that is larger by that much on each side
      // centred on the text.
      DrawQuad({ring.texture, ring.image}, nullptr, origin - ux * o - uy * o, ux * (ring.width / s),
               uy * (ring.height / s), text.outlineColor);
    }
  }
  DrawQuad({glyphs.texture, glyphs.image}, nullptr, origin, ux * size.x, uy * size.y, item.color);
}

}  // namespace platform
