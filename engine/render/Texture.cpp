/*
 * Holds the CPU side of textures: checked sizes, pixel reads and writes, image decoding, and the
 * memory of off-screen targets. Texture2D keeps its rows bottom first in one vector whose length
 * is width times height, so whatever changes the size also refits the vector. Writing pixels does
 * not raise the version; the caller follows a batch of writes with Apply, while LoadImage calls it
 * itself. RenderTexture has its size from construction but gets pixels only in Create, and Release
 * gives them back.
 */
#include "engine/render/Texture.h"

#include <fstream>
#include <iterator>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include "stb_image.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::render {

namespace {
void CheckSize(int width, int height) {
    if (width < 1) throw ArgumentOutOfRangeException("width", "The texture width must be at least 1.");
    if (height < 1) throw ArgumentOutOfRangeException("height", "The texture height must be at least 1.");
}
// Larger pictures than this are refused rather than allocated (a damaged or hostile file).
constexpr int kMaxDimension = 16384;
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture(width, height), format_(format) {
    CheckSize(width, height);
    // Widening to size_t before multiplying keeps a large size such as 65536 x 65536 from
    // overflowing int.
    pixels_.assign(static_cast<size_t>(width) * height, Color32{});
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (WrapMode() == TextureWrapMode::Repeat) {
        // C++ remainders keep the sign of x, hence the added width: for x = -1 and width 4, -1 % 4
        // is -1, plus 4 is 3, so the last column is read.
        x = ((x % width_) + width_) % width_;
        y = ((y % height_) + height_) % height_;
    } else {
        // Any mode other than Repeat reads the nearest edge pixel, so the index stays in range for
        // all coordinates.
        x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
        y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    }
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = color.ToColor32();
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw ArgumentException("The number of pixels does not match the texture size.", "pixels");
    pixels_.assign(pixels.begin(), pixels.end());
}

void Texture2D::Reinitialize(int width, int height) {
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    // The old pixels are not rescaled. Format and version stay as they were, so a change meant for
    // the backend still needs Apply.
    pixels_.assign(static_cast<size_t>(width) * height, Color32{});
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    // stb takes the length as an int, so larger buffers are refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Texture2D.LoadImage: no image data");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    const int length = static_cast<int>(bytes.size());
    // Reads only the header, so the size limits are applied before the decoder allocates memory
    // for the whole picture.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) || w < 1 || h < 1 || w > kMaxDimension ||
        h > kMaxDimension) {
        Log::Error(std::string("Texture2D.LoadImage: not a readable image (") + stbi_failure_reason() + ")");
        return false;
    }
    // The final 4 asks for four channels whatever the file holds, which is why the copy below can
    // step four bytes per pixel.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) {
        Log::Error(std::string("Texture2D.LoadImage: decoding failed (") + stbi_failure_reason() + ")");
        return false;
    }
    // Members change only from here on, after decoding has succeeded; the failure returns above
    // leave the texture as it was.
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<size_t>(w) * h);
    // Images are stored top row first; textures keep the bottom row first.
    for (int row = 0; row < h; ++row) {
        // With h = 3, row 0 is filled from source row 2, row 1 from row 1 and row 2 from row 0.
        const stbi_uc* src = data + static_cast<size_t>(h - 1 - row) * w * 4;
        Color32* dst = pixels_.data() + static_cast<size_t>(row) * w;
        for (int col = 0; col < w; ++col, src += 4) dst[col] = Color32(src[0], src[1], src[2], src[3]);
    }
    stbi_image_free(data);
    format_ = TextureFormat::RGBA32;
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Texture2D: cannot open '" + path + "'");
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 4 x 4 size only satisfies the constructor's minimum; LoadImage replaces it with the
    // picture's. An empty file gives empty bytes, which LoadImage refuses.
    auto texture = std::make_shared<Texture2D>(4, 4);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height), depth_(depth) {
    CheckSize(width, height);
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
        throw ArgumentException("The depth buffer must have 0, 16, 24 or 32 bits.", "depth");
}

void RenderTexture::SetSize(int width, int height) {
    CheckSize(width, height);
    // A created target has pixels allocated for its present size, so Release must come before a
    // resize.
    if (created_)
        throw InvalidOperationException("Setting the size of an already created render texture is not supported.");
    width_ = width;
    height_ = height;
}

bool RenderTexture::Create() {
    // Calling this again on a created target keeps what was drawn; only the first call, or one
    // after Release, clears it.
    if (!created_) pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    pixels_.clear();
    // clear alone keeps the vector's capacity, so this asks for the memory back. The size is kept,
    // and Create can allocate again.
    pixels_.shrink_to_fit();
}

}  // namespace engine::render
