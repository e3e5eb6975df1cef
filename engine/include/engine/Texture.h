// Decoded pictures, textures and the texture cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Bytes in one block from malloc, used like a vector of bytes: a decoded picture keeps the
// block the decoder returned instead of a copy of it.
class PixelBuffer {
public:
    using value_type = uint8_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;

    PixelBuffer() = default;
    PixelBuffer(std::initializer_list<uint8_t> bytes);
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(std::initializer_list<uint8_t> bytes);
    ~PixelBuffer();

    // Takes over n bytes allocated with malloc (what a decoder returns); freed with free.
    static PixelBuffer adopt(uint8_t* block, size_t n);

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    uint8_t& operator[](size_t i) { return m_data[i]; }
    const uint8_t& operator[](size_t i) const { return m_data[i]; }
    iterator begin() { return m_data; }
    iterator end() { return m_data + m_size; }
    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }

    // New bytes are `fill`; throws std::bad_alloc when there is no room.
    void resize(size_t n, uint8_t fill = 0);
    void assign(size_t n, uint8_t value);
    void assign(const uint8_t* first, const uint8_t* last);
    void clear();

    bool operator==(const PixelBuffer& other) const;
    bool operator!=(const PixelBuffer& other) const { return !(*this == other); }
    friend bool operator==(const PixelBuffer& a, const std::vector<uint8_t>& b);
    friend bool operator==(const std::vector<uint8_t>& a, const PixelBuffer& b) { return b == a; }

private:
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

// An RGBA8 picture in memory, top row first.
struct ImageData {
    int width = 0;
    int height = 0;
    PixelBuffer rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

enum class ImageFormat { Auto, Png, Jpeg };

// Decodes PNG (paletted included) or JPEG. Auto recognises the format by its signature. An
// undecodable buffer gives one log line and an empty image.
ImageData decodeImage(const uint8_t* data, size_t size, ImageFormat format = ImageFormat::Auto);
// Reads a package file and decodes it: ".gifppic" as PNG, ".gifjpic" as JPEG, else by signature.
ImageData loadImageFile(const std::string& name);

class Texture;
// Reads a package file as loadImageFile does and checks its header, but leaves the decoding to
// the texture's first use. Null, with one log line, when the file is missing or its header is
// not a picture's.
std::shared_ptr<Texture> loadTextureFile(const std::string& name);

// Made through makeTexture or the texture cache (shared): the recorder keeps a weak reference
// to what it saw.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(ImageData image);
    // A picture read whose header has been checked: its size is known, its pixels are decoded
    // the first time they are asked for.
    Texture(std::vector<uint8_t> encoded, ImageFormat format, int width, int height, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int pixelsWide() const { return m_w; }
    int pixelsHigh() const { return m_h; }
    // Content size in points; equal to the pixel size here.
    float contentWidth() const { return float(m_w); }
    float contentHeight() const { return float(m_h); }
    // The pixels; decodes them on the first call for a texture made from a file. A picture
    // whose data then fails to decode is logged once and has no pixels.
    const ImageData& image() const;
    bool decoded() const { return m_encoded.empty(); }
    uint32_t id() const { return m_id; }

    // Unused: each backend keeps its GPU copies by id() and drops them when the texture dies.
    void* backendHandle = nullptr;

private:
    mutable ImageData m_image;
    mutable std::vector<uint8_t> m_encoded;  // the file's bytes until they are decoded
    ImageFormat m_format = ImageFormat::Auto;
    std::string m_name;
    int m_w = 0, m_h = 0;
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
