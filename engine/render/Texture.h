#pragma once
// Textures: the shared base (size, wrap and filter modes), Texture2D with RGBA32 pixels on the
// CPU (PNG decoding), and RenderTexture, an off-screen target a camera or command buffer draws into.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8 };

class Texture {
public:
    virtual ~Texture() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TextureWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    FilterMode Filter() const { return filterMode_; }
    void SetFilter(FilterMode mode) { filterMode_ = mode; }
    // Kept across scene changes and never unloaded while unused (splash pictures).
    bool IsPersistent() const { return persistent_; }
    void SetPersistent(bool persistent) { persistent_ = persistent; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    int width_ = 0;
    int height_ = 0;

private:
    std::string name_;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    FilterMode filterMode_ = FilterMode::Bilinear;
    bool persistent_ = false;
};

// Pixels are stored as RGBA32 rows from the bottom row up (pixel (0, 0) is the bottom left).
class Texture2D final : public Texture {
public:
    // A texture of this size, every pixel transparent black. Sizes below 1 are an ArgumentException.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    TextureFormat Format() const { return format_; }
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Needs exactly Width() x Height() pixels (ArgumentException otherwise).
    void SetPixels32(std::span<const Color32> pixels);
    // Sends the pixels to the drawing backend; the version lets it notice the change.
    void Apply() { ++version_; }
    uint64_t Version() const { return version_; }

    // Changes the size; the pixels are cleared.
    void Reinitialize(int width, int height);
    // Decodes a PNG (or another image stb knows) into this texture, which takes the picture's
    // size. False with an error log for data that is not an image; the texture is then unchanged.
    bool LoadImage(std::span<const uint8_t> bytes);
    // A texture read from an image file; null with an error log when it cannot be read.
    static std::shared_ptr<Texture2D> FromFile(const std::string& path);

private:
    TextureFormat format_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 0;
};

// A drawing target in memory: width, height and a depth buffer of 0, 16, 24 or 32 bits.
// Create() allocates it (also done on first use as a target); Release() frees it.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);

    int Depth() const { return depth_; }
    void SetSize(int width, int height);
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }
    // The pixels drawn into it by a backend (empty until created).
    std::vector<Color32>& Pixels() { return pixels_; }
    const std::vector<Color32>& Pixels() const { return pixels_; }

private:
    int depth_;
    bool created_ = false;
    std::vector<Color32> pixels_;
};

// Registered so content loads textures by type (ImageAssets.cpp, which also adds the ".png" loaders;
// render textures in RenderAssetForms.cpp with their authored form).
ENGINE_DECLARE_TYPE(Texture);
ENGINE_DECLARE_TYPE(Texture2D);
ENGINE_DECLARE_TYPE(RenderTexture);

}  // namespace engine::render
