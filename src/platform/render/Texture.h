#pragma once
// A picture on the graphics device. Textures are made by Graphics and shared by whoever draws
// them (sprite and text caches); the device releases every texture still alive when it shuts
// down, after which a texture draws as nothing.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace upshot {

class Texture {
public:
    /// Takes ownership of `native`, a width × height (pixels) SDL texture.
    Texture(SDL_Texture* native, int width, int height, bool streaming);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }    ///< pixels
    int Height() const { return height_; }  ///< pixels
    bool IsStreaming() const { return streaming_; }  ///< rewritten often (video frames)
    /// The SDL texture, or null once the device that made it has shut down.
    SDL_Texture* Native() const { return native_; }
    /// Its pixels (ARGB, rows top first) when an offscreen device keeps them to blend itself;
    /// empty otherwise.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

private:
    friend class Graphics;
    void Release();  ///< frees the SDL texture now (device shutdown)

    SDL_Texture* native_ = nullptr;
    int width_ = 0, height_ = 0;
    bool streaming_ = false;
    std::vector<std::uint32_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace upshot
