/*
 * Holds pixel memory, textures and the cache that shares textures by name. A PixelBuffer owns one
 * block from the malloc family, so it can grow with realloc and take over a block made elsewhere.
 * A texture starts with its pixels or with encoded bytes that are decoded when image() is first
 * called. Its id comes from a shared counter and is announced when the texture dies, so that
 * backends can drop what they made for it. The cache holds shared pointers, so its entries stay
 * alive until they are removed.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/Internal.h"

namespace eng {

namespace {
std::atomic<uint32_t> g_nextTextureId{1};
}

// ---------------------------------------------------------------- pixel buffers

PixelBuffer::PixelBuffer(std::initializer_list<uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }

PixelBuffer::PixelBuffer(const PixelBuffer& other) { assign(other.begin(), other.end()); }

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
    // The source must let go of the block, or both destructors would free it.
    other.m_data = nullptr;
    other.m_size = 0;
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other)
{
    // Self-assignment has to be caught here, because assign frees the old block before it copies.
    if (this != &other) assign(other.begin(), other.end());
    return *this;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    if (this != &other) {
        std::free(m_data);
        m_data = other.m_data;
        m_size = other.m_size;
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

PixelBuffer& PixelBuffer::operator=(std::initializer_list<uint8_t> bytes)
{
    assign(bytes.begin(), bytes.end());
    return *this;
}

PixelBuffer::~PixelBuffer() { std::free(m_data); }

// Takes ownership of the block, which must come from malloc or its kin because it ends in
// std::free. A null block gives an empty buffer whatever n says.
PixelBuffer PixelBuffer::adopt(uint8_t* block, size_t n)
{
    PixelBuffer b;
    b.m_data = block;
    b.m_size = block ? n : 0;
    return b;
}

void PixelBuffer::resize(size_t n, uint8_t fill)
{
    if (n == m_size) return;
    // Zero is handled apart because realloc to size 0 does not behave the same everywhere.
    if (n == 0) {
        clear();
        return;
    }
    auto* grown = static_cast<uint8_t*>(std::realloc(m_data, n));
    // The old block is still in m_data at this point, so a failed growth leaves the buffer as it
    // was.
    if (!grown) throw std::bad_alloc();
    // Only the added bytes are filled: going from 4 to 6 bytes writes bytes 4 and 5.
    if (n > m_size) std::memset(grown + m_size, fill, n - m_size);
    m_data = grown;
    m_size = n;
}

void PixelBuffer::assign(size_t n, uint8_t value)
{
    // Emptying first makes resize fill the whole buffer; with the size unchanged it would return
    // at once and leave the old bytes.
    clear();
    resize(n, value);
}

void PixelBuffer::assign(const uint8_t* first, const uint8_t* last)
{
    // A null or reversed range counts as empty. The range must not lie inside this buffer, whose
    // block is freed before the copy.
    const size_t n = first && last > first ? size_t(last - first) : 0;
    clear();
    resize(n);
    if (n) std::memcpy(m_data, first, n);
}

void PixelBuffer::clear()
{
    std::free(m_data);
    m_data = nullptr;
    m_size = 0;
}

bool PixelBuffer::operator==(const PixelBuffer& other) const
{
    return m_size == other.m_size && (m_size == 0 || std::memcmp(m_data, other.m_data, m_size) == 0);
}

bool operator==(const PixelBuffer& a, const std::vector<uint8_t>& b)
{
    return a.size() == b.size() && (b.empty() || std::memcmp(a.data(), b.data(), b.size()) == 0);
}

// ---------------------------------------------------------------- textures

Texture::Texture(ImageData image)
    : m_image(std::move(image)), m_w(m_image.width), m_h(m_image.height), m_id(g_nextTextureId++)
{
}

Texture::Texture(std::vector<uint8_t> encoded, ImageFormat format, int width, int height, std::string name)
    : m_encoded(std::move(encoded)),
      m_format(format),
      m_name(std::move(name)),
      m_w(width),
      m_h(height),
      m_id(g_nextTextureId++)
{
}

const ImageData& Texture::image() const
{
    // The encoded bytes double as the mark that decoding is still to be done. They are dropped
    // after the first try, so a picture that failed stays empty and is not decoded again.
    if (!m_encoded.empty()) {
        m_image = detail::decodeNamed(m_encoded.data(), m_encoded.size(), m_format, m_name);
        // The header promised this size; pixels of any other would not fit the quads made.
        if (m_image.width != m_w || m_image.height != m_h) m_image = ImageData();
        // The swap gives the memory back, which clear() would not have to do.
        std::vector<uint8_t>().swap(m_encoded);
    }
    return m_image;
}

Texture::~Texture() { detail::textureDestroyed(m_id); }

TexturePtr makeTexture(ImageData image)
{
    // The pixels must be exactly 4 bytes each: a 2x3 image needs 24. The sides are widened before
    // they are multiplied so that the product does not overflow int.
    if (image.empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) return nullptr;
    return std::make_shared<Texture>(std::move(image));
}

TextureCache& TextureCache::shared()
{
    static TextureCache c;
    return c;
}

TexturePtr TextureCache::addImage(const std::string& name)
{
    // Names and keys share one list. A failed load is not remembered, so the next request tries
    // again.
    if (TexturePtr t = find(name)) return t;
    TexturePtr t = loadTextureFile(name);  // a failure is logged by the loader
    if (t) m_items.emplace_back(name, t);
    return t;
}

TexturePtr TextureCache::addImage(const std::string& key, ImageData image)
{
    // A key already present wins: the image passed in is ignored and the earlier texture returned.
    if (TexturePtr t = find(key)) return t;
    TexturePtr t = makeTexture(std::move(image));
    if (t) m_items.emplace_back(key, t);
    return t;
}

std::string TextureCache::nameOf(uint32_t textureId) const
{
    for (const auto& it : m_items)
        if (it.second->id() == textureId) return it.first;
    return std::string();
}

TexturePtr TextureCache::find(const std::string& name) const
{
    for (const auto& it : m_items)
        if (it.first == name) return it.second;
    return nullptr;
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 means that only the cache still holds the texture.
    m_items.erase(
        std::remove_if(m_items.begin(), m_items.end(),
                       [](const std::pair<std::string, TexturePtr>& it) { return it.second.use_count() == 1; }),
        m_items.end());
}

// Textures held elsewhere live on, but a later addImage of the same name makes a new one.
void TextureCache::removeAll() { m_items.clear(); }

size_t TextureCache::size() const { return m_items.size(); }

}  // namespace eng
