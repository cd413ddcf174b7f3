#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/base/Screen.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SideBars.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {
constexpr int kFallbackWidth = 1080, kFallbackHeight = 1920;  // pixels: the game's portrait screen

std::uint64_t gNextLibrarySerial = 1;

/// The angle a sprite is drawn at, in degrees, once it has been flipped by the signs of its world
/// scale. Below a mirrored parent (a negative scale on one axis) a child's own turn runs the
/// other way round, as it does in the parent's mirrored picture.
float DrawnRotation(const Transform& t, bool* mirrored) {
    if (!t.parent()) {
        *mirrored = t.localScale().x * t.localScale().y < 0;
        return t.localRotation();
    }
    bool above = false;
    const float parentAngle = DrawnRotation(*t.parent(), &above);
    *mirrored = above != (t.localScale().x * t.localScale().y < 0);
    return parentAngle + (above ? -t.localRotation() : t.localRotation());
}

float DrawnRotation(const Transform& t) {
    bool mirrored = false;
    return DrawnRotation(t, &mirrored);
}

struct PixelSize {
    int width, height;
};

/// The size to draw offscreen at: the whole output, or the portrait default when that is unusable.
PixelSize OffscreenSize() {
    const Vector2 screen = Screen::outputSize();
    const long w = std::lround(screen.x), h = std::lround(screen.y);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return {kFallbackWidth, kFallbackHeight};
    return {static_cast<int>(w), static_cast<int>(h)};
}

std::unique_ptr<Graphics> MakeOffscreen() {
    const Vector2 asked = Screen::outputSize();
    const PixelSize size = OffscreenSize();
    if (std::lround(asked.x) != size.width || std::lround(asked.y) != size.height)
        Log::Errorf("The screen size {}x{} cannot be drawn; drawing at {}x{}", asked.x, asked.y,
                    size.width, size.height);
    std::unique_ptr<Graphics> device = Graphics::CreateOffscreen(size.width, size.height);
    if (!device)
        device = Graphics::CreateOffscreen(1, 1);  // a device that draws is better than none
    if (!device) {
        Log::Error("No offscreen graphics device can be made at all; the game cannot draw");
        std::abort();
    }
    return device;
}

/// Whether a quad `pixels` large (plus `pad` pixels all round) centred at `centre` misses the
/// screen, whatever its rotation.
bool MissesScreen(Vector2 centre, Vector2 pixels, float pad, Vector2 screen) {
    const float reach = 0.5f * std::hypot(pixels.x, pixels.y) + pad + 1;
    return centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > screen.x ||
           centre.y - reach > screen.y;
}

/// How far a sprite's picture reaches past its quad (pixels): a vector sprite's glow.
float GlowPadding(const Sprite& sprite, Vector2 pixels) {
    if (!sprite.shape) return 0;
    return sprite.shape->glowRadius * std::min(std::fabs(pixels.x), std::fabs(pixels.y));
}
}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
    renderers_.reserve(256);
    particleSystems_.reserve(32);
    layers_.reserve(8);
    world.AddSystem(FrameStage::Render, this);
    CollectRenderers();
}

RenderSystem::~RenderSystem() {
    world_.RemoveSystem(this);
    for (SpriteRenderer* renderer : renderers_) renderer->drawnBy_ = nullptr;
    DropDevice();
}

void RenderSystem::CollectRenderers() {
    // Renderers enabled before the system existed did not find it; they join now.
    world_.ForEachObject([this](GameObject* go) {
        for (const auto& component : go->components())
            if (auto* renderer = dynamic_cast<SpriteRenderer*>(component.get());
                renderer && renderer->life().enableCalled)
                AddRenderer(renderer);
        return true;
    });
}

void RenderSystem::RunStage(FrameStage) {
    if (enabled_) Render();
}

// ---------------------------------------------------------------- the device and its libraries

void RenderSystem::UseGraphics(std::unique_ptr<Graphics> graphics) {
    DropDevice();
    graphics_ = std::move(graphics);
    ownsOffscreen_ = false;
}

void RenderSystem::DropDevice() {
    // The libraries hold textures of the device: they go first, and are remade for the next one.
    text_.reset();
    sprites_.reset();
    graphics_.reset();
}

void RenderSystem::MatchScreenSize() {
    if (!ownsOffscreen_ || !graphics_) return;
    const PixelSize wanted = OffscreenSize();
    if (graphics_->Width() != wanted.width || graphics_->Height() != wanted.height) DropDevice();
}

Graphics& RenderSystem::graphics() {
    if (!graphics_) {
        graphics_ = MakeOffscreen();
        ownsOffscreen_ = true;
    }
    return *graphics_;
}

SpriteLibrary& RenderSystem::sprites() {
    if (!sprites_) {
        sprites_ = std::make_unique<SpriteLibrary>(graphics());
        spritesSerial_ = gNextLibrarySerial++;
    }
    return *sprites_;
}

TextRenderer& RenderSystem::text() {
    if (!text_) text_ = std::make_unique<TextRenderer>(graphics(), fonts());
    return *text_;
}

FontLibrary& RenderSystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
    return *fonts_;
}

SpritePtr RenderSystem::Resolve(const SpriteAsset& asset) {
    return Resolve(asset, "a sprite field");
}

SpritePtr RenderSystem::Resolve(const SpriteAsset& asset, std::string_view context) {
    if (asset.empty()) return nullptr;
    SpriteLibrary& library = sprites();
    if (asset.loaded && asset.loadedFrom == spritesSerial_) return asset.loaded;
    asset.loaded = asset.name.empty() ? library.FromDescription(asset.description, context)
                                      : library.Load(asset.name);
    asset.loadedFrom = spritesSerial_;
    return asset.loaded;
}

// ---------------------------------------------------------------- what is drawn

void RenderSystem::AddLayer(RenderLayer* layer) {
    if (layer && std::find(layers_.begin(), layers_.end(), layer) == layers_.end())
        layers_.push_back(layer);
}

void RenderSystem::RemoveLayer(RenderLayer* layer) {
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

void RenderSystem::AddRenderer(SpriteRenderer* renderer) {
    if (!renderer || renderer->drawnBy_ == this) return;
    renderer->drawnBy_ = this;
    renderer->drawIndex_ = renderers_.size();
    renderers_.push_back(renderer);
}

void RenderSystem::RemoveRenderer(SpriteRenderer* renderer) {
    if (!renderer || renderer->drawnBy_ != this) return;
    // The list is sorted again before drawing, so the last entry may take the leaver's place.
    const size_t index = renderer->drawIndex_;
    renderers_[index] = renderers_.back();
    renderers_[index]->drawIndex_ = index;
    renderers_.pop_back();
    renderer->drawnBy_ = nullptr;
}

// ---------------------------------------------------------------- drawing

bool RenderSystem::SaveScreenshot(const std::string& path, Vector2 pictureSize) {
    // A headless run's screenshot is its first drawn frame: what it costs is what a player waits
    // for at the start (seen with --verbose).
    const auto start = std::chrono::steady_clock::now();
    graphics().Redraw();  // a window that kept its picture has it no longer in the buffer read back
    Render();
    const std::chrono::duration<double, std::milli> drawn =
        std::chrono::steady_clock::now() - start;
    Log::Infof("screenshot: the frame drawn in {:.1f} ms", drawn.count());
    const Bitmap screen = graphics().ReadPixels();
    const int w = static_cast<int>(std::lround(pictureSize.x)),
              h = static_cast<int>(std::lround(pictureSize.y));
    const bool resize = w > 0 && h > 0 && (w != screen.Width() || h != screen.Height());
    return ImageFile::SavePNG(resize ? screen.Resized(w, h) : screen, path);
}

void RenderSystem::Render() {
    MatchScreenSize();
    Graphics& device = graphics();
    sprites().BeginFrame();
    const Camera* camera = Camera::MainOf(&world_);
    device.ClearDrawArea();
    device.Clear(camera ? camera->backgroundColor : Color::Black());
    const Vector2 output = device.OutputSize();
    const Rect area = Screen::area();
    const bool bars = area.width < output.x - 0.5f;
    if (bars) device.SetDrawArea(area);
    if (camera) DrawWorld(*camera);
    DrawLayers();
    if (bars) {
        device.ClearDrawArea();
        DrawSideBars(area, output);
    }
    pictureChanged_ = device.Present();
    pictureChangedInParts_ = pictureChanged_ && device.ShownInParts();
}

void RenderSystem::DrawSideBars(Rect area, Vector2 output) {
    if (const SideBars* style = SideBars::Of(&world_)) {
        style->Paint(*this, area, output);
        return;
    }
    graphics().FillRect({0, 0, area.x, output.y}, Color::Black());
    graphics().FillRect({area.x + area.width, 0, output.x - area.x - area.width, output.y},
                        Color::Black());
}

void RenderSystem::DrawWorld(const Camera& camera) {
    SortRenderers();
    GatherParticleSystems();
    const Vector2 screen = graphics().Size();
    // Both lists are sorted: merge them, a particle system going before the first sprite of a
    // higher order.
    size_t next = 0;
    for (size_t i = 0; i < renderers_.size(); ++i) {
        while (next < particleSystems_.size() &&
               particleSystems_[next]->sortingOrder < renderers_[i]->sortingOrder)
            DrawParticles(*particleSystems_[next++], camera, screen);
        DrawSprite(*renderers_[i], camera, screen);
    }
    while (next < particleSystems_.size()) DrawParticles(*particleSystems_[next++], camera, screen);
    worldSprites_.Flush(graphics());
}

void RenderSystem::SortRenderers() {
    std::sort(renderers_.begin(), renderers_.end(),
              [](const SpriteRenderer* a, const SpriteRenderer* b) {
                  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
                  return a->creationSerial() < b->creationSerial();
              });
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->drawIndex_ = i;
}

void RenderSystem::GatherParticleSystems() {
    particleSystems_.clear();
    const auto* simulation = world_.FindService<ParticleSimulation>();
    if (!simulation) return;
    simulation->ForEach([this](const ParticleSystem& system) {
        if (system.particleCount() > 0) particleSystems_.push_back(&system);
    });
    // Insertion sort: stable, so equal orders keep the order the systems started in.
    for (size_t i = 1; i < particleSystems_.size(); ++i) {
        const ParticleSystem* system = particleSystems_[i];
        size_t j = i;
        for (; j > 0 && particleSystems_[j - 1]->sortingOrder > system->sortingOrder; --j)
            particleSystems_[j] = particleSystems_[j - 1];
        particleSystems_[j] = system;
    }
}

const Sprite* RenderSystem::SpriteOf(const SpriteRenderer& renderer) {
    const SpriteAsset& asset = renderer.sprite;
    if (asset.loaded && asset.loadedFrom == spritesSerial_) return asset.loaded.get();
    if (asset.empty()) return nullptr;
    return Resolve(asset, renderer.gameObject()->Path())
        .get();  // first draw only: the path is built once
}

void RenderSystem::DrawSprite(const SpriteRenderer& renderer, const Camera& camera,
                              Vector2 screen) {
    if (renderer.color.a <= 0) return;
    const Sprite* sprite = SpriteOf(renderer);
    if (!sprite) return;
    const Transform* where = renderer.transform();
    const Vector2 centre = camera.WorldToScreenPoint(where->position()).xy();
    const Vector2 pixels = renderer.worldSize() * camera.pixelsPerUnit();
    if (MissesScreen(centre, pixels, GlowPadding(*sprite, pixels), screen)) return;
    const QuadStyle style{DrawnRotation(*where), renderer.flipX, renderer.flipY, renderer.color};
    Queue(sprites().PlaceSteadyTint(*sprite, centre, pixels, style.tint), style);
}

void RenderSystem::Queue(SpriteLibrary::Placed placed, QuadStyle style) {
    if (!placed.frame.texture) return;
    style.tint = placed.tint;
    worldSprites_.Add(std::move(placed.frame.texture), std::move(placed.frame.opacity),
                      placed.center, placed.size, style);
}

void RenderSystem::DrawParticles(const ParticleSystem& system, const Camera& camera,
                                 Vector2 screen) {
    static const std::string kSoftDot = "Glow";  // for particles without a sprite of their own
    const SpritePtr sprite = sprites().Load(system.sprite.empty() ? kSoftDot : system.sprite);
    const float ppu = camera.pixelsPerUnit();
    for (const Particle& particle : system.particles()) {
        if (particle.color.a <= 0) continue;
        const Vector2 centre = camera.WorldToScreenPoint(particle.position).xy();
        const Vector2 pixels{particle.size * ppu, particle.size * ppu};
        if (MissesScreen(centre, pixels, GlowPadding(*sprite, pixels), screen)) continue;
        Queue(sprites().Place(*sprite, centre, pixels, particle.color),
              {.rotation = particle.rotation, .tint = particle.color});
    }
}

void RenderSystem::SortLayers() {
    // Insertion sort: stable (equal orders keep the order they were added in), and the list is
    // short and nearly always sorted already.
    for (size_t i = 1; i < layers_.size(); ++i) {
        RenderLayer* layer = layers_[i];
        size_t j = i;
        for (; j > 0 && layers_[j - 1]->layerOrder() > layer->layerOrder(); --j)
            layers_[j] = layers_[j - 1];
        layers_[j] = layer;
    }
}

void RenderSystem::DrawLayers() {
    SortLayers();
    // By index: a layer may leave the list while another draws.
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i]->DrawLayer(*this);
}

}  // namespace upshot
