#include "engine/Texture.h"

#include <algorithm>
#include <atomic>

#include "core/Internal.h"

namespace eng {

namespace {
std::atomic<uint32_t> g_nextTextureId{1};
}

Texture::Texture(ImageData image) : m_image(std::move(image)), m_id(g_nextTextureId++) {}

Texture::~Texture()
{
    detail::textureDestroyed(m_id);
}

TexturePtr makeTexture(ImageData image)
{
    if (image.empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return nullptr;
    return std::make_shared<Texture>(std::move(image));
}

TextureCache& TextureCache::shared()
{
    static TextureCache c;
    return c;
}

TexturePtr TextureCache::addImage(const std::string& name)
{
    if (TexturePtr t = find(name)) return t;
    TexturePtr t = makeTexture(loadImageFile(name));  // a failure is logged by the loader
    if (t) m_items.emplace_back(name, t);
    return t;
}

TexturePtr TextureCache::addImage(const std::string& key, ImageData image)
{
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
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [](const std::pair<std::string, TexturePtr>& it) {
                                     return it.second.use_count() == 1;
                                 }),
                  m_items.end());
}

void TextureCache::removeAll()
{
    m_items.clear();
}

size_t TextureCache::size() const
{
    return m_items.size();
}

}  // namespace eng
