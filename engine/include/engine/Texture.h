// Decoded pictures, textures and the texture cache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// An RGBA8 picture in memory, top row first.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

enum class ImageFormat { Auto, Png, Jpeg };

// Decodes PNG (paletted included) or JPEG. Auto recognises the format by its signature. An
// undecodable buffer gives one log line and an empty image.
ImageData decodeImage(const uint8_t* data, size_t size, ImageFormat format = ImageFormat::Auto);
// Reads a package file and decodes it: ".gifppic" as PNG, ".gifjpic" as JPEG, else by signature.
ImageData loadImageFile(const std::string& name);

// Made through makeTexture (shared): the recorder keeps a weak reference to what it saw.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(ImageData image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelsWide() const { return m_image.width; }
    int pixelsHigh() const { return m_image.height; }
    // Content size in points; equal to the pixel size here.
    float contentWidth() const { return float(m_image.width); }
    float contentHeight() const { return float(m_image.height); }
    const ImageData& image() const { return m_image; }
    uint32_t id() const { return m_id; }

    // Unused: each backend keeps its GPU copies by id() and drops them when the texture dies.
    void* backendHandle = nullptr;

private:
    ImageData m_image;
    uint32_t m_id;
};

using TexturePtr = std::shared_ptr<Texture>;

// Builds a texture from decoded pixels; null for an empty image.
TexturePtr makeTexture(ImageData image);

class TextureCache {
public:
    static TextureCache& shared();
    // Loads the package file once and keeps it by name; null (one log line) on failure.
    TexturePtr addImage(const std::string& name);
    // Keeps a texture made from memory under a key.
    TexturePtr addImage(const std::string& key, ImageData image);
    TexturePtr find(const std::string& name) const;
    // The name a cached texture is kept under (Texture::id()); empty for one made elsewhere.
    std::string nameOf(uint32_t textureId) const;
    // Releases every cached texture that nobody else holds.
    void removeUnusedTextures();
    void removeAll();
    size_t size() const;

private:
    std::vector<std::pair<std::string, TexturePtr>> m_items;
};

}  // namespace eng
