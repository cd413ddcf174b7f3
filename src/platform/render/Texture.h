#pragma once
// A picture on the graphics device. Textures are made by Graphics and shared by whoever draws
// them (sprite and text caches); the device releases every texture still alive when it shuts
// down, after which a texture draws as nothing.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace upshot {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Takes ownership of `native`, a width × height (pixels) SDL texture.
    Texture(SDL_Texture* native, int width, int height, bool streaming);
    /// A picture an offscreen device blends itself from `pixels` (ARGB, width × height): its SDL
    /// texture, a second copy of every pixel, is made by `maker` only when SDL has to draw it
    /// (stretched or turned), so a large glow copied as it is never pays for one.
    Texture(SDL_Renderer* maker, std::vector<std::uint32_t> pixels, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }             ///< pixels
    int Height() const { return height_; }           ///< pixels
    bool IsStreaming() const { return streaming_; }  ///< rewritten often (video frames)
    /// The SDL texture (made now if it is still to come), or null once the device that made it
    /// has shut down or could not make it.
    SDL_Texture* Native() const;
    /// False once the device that made it has shut down.
    bool Alive() const { return native_ || maker_; }
    /// Its pixels (ARGB, rows top first) when an offscreen device keeps them to blend itself;
    /// empty otherwise.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    /// Counts the times its pixels were rewritten (a video's frames).
    std::uint64_t version() const { return version_; }

private:
    friend class Graphics;
    void Release();  ///< frees the SDL texture now (device shutdown)
    SDL_Texture* MakeNative() const;

    mutable SDL_Texture* native_ = nullptr;
    mutable SDL_Renderer* maker_ = nullptr;  ///< set while the SDL texture is still to be made
    int width_ = 0, height_ = 0;
    bool streaming_ = false;
    std::uint64_t version_ = 0;
    std::vector<std::uint32_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace upshot
