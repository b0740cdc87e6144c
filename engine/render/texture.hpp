#pragma once
// An image from the assets folder as RGBA8 pixels, decoded when first asked for (a PNG tells its
// size without). The renderer uploads it, keeps whatever it made in the GPU slot and lets the CPU
// copy go; the file is decoded again if someone asks for the pixels later (another context, a
// test). Pixels are read and released on the main thread.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// The pixels of a 32-bit surface as tightly packed rows, top row first (surfaces pad their rows).
std::vector<uint8_t> packedPixels(SDL_Surface* surface);

class Texture {
public:
    // Makes the same pixels again once they were released (a label renders its text again).
    using Remake = std::function<std::vector<uint8_t>()>;

    static std::shared_ptr<Texture> load(
        const std::string& path);  // shared while held; null + a warning
    // An image made in code (text, solid colours); null when the sizes disagree. Without a way
    // to remake them, its pixels are kept after upload.
    static std::shared_ptr<Texture> fromPixels(std::string name, int width, int height,
                                               std::vector<uint8_t> rgba, Remake remake = {});
    static void clearCache();  // forget every cached texture and warning (held ones stay valid)
    // While a renderer draws, pictures are decoded as they load (a scene loads over several
    // frames, so its first drawn frame does not decode them all); without one, a PNG gives
    // its size from its header and is decoded only if its pixels are asked for.
    static void setDecodedOnLoad(bool on);

    const std::string& name() const { return name_; }  // file name without extension
    const std::string& path() const { return path_; }  // asset path it was loaded from ("" if made)
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const;  // RGBA8, rows top to bottom
    glm::u8vec4 pixel(int x, int y) const;       // (0,0) is the top left
    // Drops the CPU copy once the GPU holds the image, if it can be read or made again.
    void releasePixels();
    bool holdsPixels() const { return !pixels_.empty(); }

    // Whatever the renderer keeps for the uploaded image; its deleter frees the GPU side.
    const std::shared_ptr<void>& gpu() const { return gpu_; }
    void setGpu(std::shared_ptr<void> handle) { gpu_ = std::move(handle); }

private:
    Texture(std::string name, std::string path, int width, int height, std::vector<uint8_t> rgba,
            Remake remake);

    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    Remake remake_;  // empty: the pixels are the only copy
    std::shared_ptr<void> gpu_;
};

}  // namespace engine
