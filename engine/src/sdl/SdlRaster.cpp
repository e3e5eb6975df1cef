#include "sdl/SdlRaster.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/Internal.h"
#include "engine/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

namespace {
// Never destroyed: textures held by statics may die after it at exit.
std::vector<SdlRasterBackend*>& live()
{
    static auto* v = new std::vector<SdlRasterBackend*>;
    return *v;
}

inline uint8_t byteOf(float f)
{
    if (!(f > 0)) return 0;  // NaN too
    if (f >= 1) return 255;
    return uint8_t(std::lround(f * 255));
}
}  // namespace

void detail::textureDestroyed(uint32_t id) { SdlRasterBackend::dropTextureEverywhere(id); }

SdlRasterBackend::SdlRasterBackend() { live().push_back(this); }

SdlRasterBackend::~SdlRasterBackend()
{
    releaseTextures();
    live().erase(std::remove(live().begin(), live().end(), this), live().end());
}

void SdlRasterBackend::attach(SDL_Renderer* r, int w, int h)
{
    m_renderer = r;
    m_w = w;
    m_h = h;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Room for a busy battle's largest batch from the start, so that a frame of a battle that has
    // run a while does not grow them.
    m_verts.reserve(16384 * 4);
    m_indices.reserve(16384 * 6);
}

void SdlRasterBackend::releaseTextures()
{
    for (auto& kv : m_textures) SDL_DestroyTexture(kv.second);
    m_textures.clear();
}

void SdlRasterBackend::dropTexture(uint32_t id)
{
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return;
    SDL_DestroyTexture(it->second);
    m_textures.erase(it);
}

void SdlRasterBackend::dropTextureEverywhere(uint32_t id)
{
    for (SdlRasterBackend* b : live()) b->dropTexture(id);
}

SDL_Texture* SdlRasterBackend::gpuTexture(const Texture& tex)
{
    auto it = m_textures.find(tex.id());
    if (it != m_textures.end()) return it->second;
    const ImageData& img = tex.image();
    if (img.empty()) return nullptr;  // a picture that did not decode, logged when it was tried
    SDL_Texture* t =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) {
        log("cannot make a %dx%d texture: %s", img.width, img.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    m_textures[tex.id()] = t;
    return t;
}

bool SdlRasterBackend::checkFinite(const float* v, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e8f) {
            if (!m_warnedBad) log("draw call with a coordinate out of range dropped");
            m_warnedBad = true;
            return false;
        }
    }
    return true;
}

namespace {

// SDL's software triangles map the texture wrongly once a vertex lies far outside the target
// (a background twice the view's width drawn half off screen came out sheared), so an upright
// quad still drawn as triangles (a colour ramp, a picture turned on its side) is cut to the view
// first, its texture coordinates cut with it. Turned quads are left.
Quad clippedToView(const Quad& in, float w, float h)
{
    const bool upright = in.tl.x == in.bl.x && in.tr.x == in.br.x && in.tl.y == in.tr.y && in.bl.y == in.br.y;
    if (!upright || in.tl.x == in.tr.x || in.tl.y == in.bl.y) return in;
    Quad q = in;
    auto cutX = [&q](float edge, bool left) {
        const float l = q.tl.x, r = q.tr.x;
        const float t = (edge - l) / (r - l);
        const float u = q.tl.u + (q.tr.u - q.tl.u) * t, ub = q.bl.u + (q.br.u - q.bl.u) * t;
        if (left) {
            q.tl.x = q.bl.x = edge;
            q.tl.u = u;
            q.bl.u = ub;
        } else {
            q.tr.x = q.br.x = edge;
            q.tr.u = u;
            q.br.u = ub;
        }
    };
    auto cutY = [&q](float edge, bool top) {
        const float tp = q.tl.y, b = q.bl.y;
        const float t = (edge - tp) / (b - tp);
        const float v = q.tl.v + (q.bl.v - q.tl.v) * t, vr = q.tr.v + (q.br.v - q.tr.v) * t;
        if (top) {
            q.tl.y = q.tr.y = edge;
            q.tl.v = v;
            q.tr.v = vr;
        } else {
            q.bl.y = q.br.y = edge;
            q.bl.v = v;
            q.br.v = vr;
        }
    };
    const bool ltr = q.tl.x<q.tr.x, up = q.tl.y> q.bl.y;  // y grows upward here
    const float lo = std::min(q.tl.x, q.tr.x), hi = std::max(q.tl.x, q.tr.x);
    if (hi <= 0 || lo >= w) return in;
    if (lo < 0) cutX(0, ltr);
    if (hi > w) cutX(w, !ltr);
    const float bottom = std::min(q.tl.y, q.bl.y), top = std::max(q.tl.y, q.bl.y);
    if (top <= 0 || bottom >= h) return in;
    if (top > h) cutY(h, up);
    if (bottom < 0) cutY(0, !up);
    return q;
}

// An upright quad of one colour whose picture is not turned either: u runs along x and v along y.
// Such a quad is a plain (perhaps mirrored) copy of a rectangle of the picture.
bool isPlainCopy(const Quad& q)
{
    auto same = [](const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return q.tl.x == q.bl.x && q.tr.x == q.br.x && q.tl.y == q.tr.y && q.bl.y == q.br.y && q.tl.x != q.tr.x &&
           q.tl.y != q.bl.y && q.tl.u == q.bl.u && q.tr.u == q.br.u && q.tl.v == q.tr.v && q.bl.v == q.br.v &&
           same(q.tl.color, q.bl.color) && same(q.tl.color, q.tr.color) && same(q.tl.color, q.br.color);
}

}  // namespace

// SDL's software renderer turns an upright quad of geometry into a copy of its own, which puts a
// picture cut by the view's edge in the wrong place once the view is scaled and rounds its edges
// down; those quads are copied here, covering the pixels whose centres they cover.
void SdlRasterBackend::copyQuad(SDL_Texture* t, const Texture& tex, const Quad& q)
{
    const ImageData& img = tex.image();
    if (img.width <= 0 || img.height <= 0) return;
    const float H = float(m_h);
    // Screen edges (y down) and the picture's coordinates at each of them.
    const bool xFlipped = q.tl.x > q.tr.x, yFlipped = q.tl.y < q.bl.y;
    const float left = std::min(q.tl.x, q.tr.x), right = std::max(q.tl.x, q.tr.x);
    const float top = H - std::max(q.tl.y, q.bl.y), bottom = H - std::min(q.tl.y, q.bl.y);
    float uL = xFlipped ? q.tr.u : q.tl.u, uR = xFlipped ? q.tl.u : q.tr.u;
    float vT = yFlipped ? q.bl.v : q.tl.v, vB = yFlipped ? q.tl.v : q.bl.v;
    int flip = SDL_FLIP_NONE;
    if (uL > uR) {
        std::swap(uL, uR);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (vT > vB) {
        std::swap(vT, vB);
        flip |= SDL_FLIP_VERTICAL;
    }
    // Textures do not repeat: the source stays inside the picture, at least one texel.
    auto texel = [](float f, int size) { return int(std::lround(double(std::clamp(f, 0.0f, 1.0f)) * size)); };
    SDL_Rect src;
    src.x = std::min(texel(uL, img.width), img.width - 1);
    src.y = std::min(texel(vT, img.height), img.height - 1);
    src.w = std::max(1, texel(uR, img.width) - src.x);
    src.h = std::max(1, texel(vB, img.height) - src.y);
    // The pixels whose centres the quad covers, as the triangles fill them.
    auto edge = [](float f) { return int(std::ceil(double(f) - 0.5)); };
    const SDL_Rect dst{edge(left), edge(top), edge(right) - edge(left), edge(bottom) - edge(top)};
    if (dst.w <= 0 || dst.h <= 0) return;
    const Color4B& c = q.tl.color;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const int rc = flip == SDL_FLIP_NONE
                       ? SDL_RenderCopy(m_renderer, t, &src, &dst)
                       : SDL_RenderCopyEx(m_renderer, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    // The tint is the texture's state; the triangles carry their own colours.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    if (rc != 0 && !m_warnedBad) {
        log("SDL_RenderCopy failed: %s", SDL_GetError());
        m_warnedBad = true;
    }
}

void SdlRasterBackend::drawTriangles(SDL_Texture* t, const Quad* quads, int n)
{
    if (n <= 0) return;
    m_verts.resize(size_t(n) * 4);
    m_indices.resize(size_t(n) * 6);
    const float H = float(m_h);
    for (int i = 0; i < n; ++i) {
        const Quad q = clippedToView(quads[i], float(m_w), float(m_h));
        const V3F_C4B_T2F* c[4] = {&q.tl, &q.bl, &q.tr, &q.br};
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex& v = m_verts[size_t(i) * 4 + size_t(k)];
            v.position = {c[k]->x, H - c[k]->y};  // view pixels are y down on the surface
            v.color = {c[k]->color.r, c[k]->color.g, c[k]->color.b, c[k]->color.a};
            // Clamped: textures do not repeat, and the software renderer must never sample
            // outside the picture.
            v.tex_coord = {std::clamp(c[k]->u, 0.0f, 1.0f), std::clamp(c[k]->v, 0.0f, 1.0f)};
        }
        int b = i * 4;
        int* idx = &m_indices[size_t(i) * 6];
        idx[0] = b;      // tl
        idx[1] = b + 1;  // bl
        idx[2] = b + 2;  // tr
        idx[3] = b + 2;  // tr
        idx[4] = b + 1;  // bl
        idx[5] = b + 3;  // br
    }
    if (SDL_RenderGeometry(m_renderer, t, m_verts.data(), n * 4, m_indices.data(), n * 6) != 0 && !m_warnedBad) {
        log("SDL_RenderGeometry failed: %s", SDL_GetError());
        m_warnedBad = true;
    }
}

void SdlRasterBackend::drawQuads(const Texture& tex, const Quad* quads, int n)
{
    if (!quads || n <= 0) return;
    for (int i = 0; i < n; ++i) {
        const Quad& q = quads[i];
        const float v[] = {q.tl.x, q.tl.y, q.tl.u, q.tl.v, q.bl.x, q.bl.y, q.bl.u, q.bl.v,
                           q.tr.x, q.tr.y, q.tr.u, q.tr.v, q.br.x, q.br.y, q.br.u, q.br.v};
        if (!checkFinite(v, 16)) return;
    }
    ++m_calls;
    if (m_record) {
        DrawCall d{DrawCall::Quads};
        d.textureId = tex.id();
        d.texture = tex.weak_from_this();
        d.quads.assign(quads, quads + n);
        m_recorded.push_back(std::move(d));
    }
    if (!m_rasterizing || !m_renderer) return;
    SDL_Texture* t = gpuTexture(tex);
    if (!t) return;
    // Runs of triangles between the copies, in the batch's order.
    int run = 0;
    for (int i = 0; i < n; ++i) {
        if (!isPlainCopy(quads[i])) continue;
        drawTriangles(t, quads + run, i - run);
        copyQuad(t, tex, quads[i]);
        run = i + 1;
    }
    drawTriangles(t, quads + run, n - run);
}

void SdlRasterBackend::fillRect(float x0, float y0, float x1, float y1, const Color4F& c)
{
    const float v[] = {x0, y0, x1, y1};
    if (!checkFinite(v, 4)) return;
    ++m_calls;
    if (m_record) {
        DrawCall d{DrawCall::SolidRect};
        d.x0 = x0, d.y0 = y0, d.x1 = x1, d.y1 = y1;
        d.color = c;
        m_recorded.push_back(d);
    }
    if (!m_rasterizing || !m_renderer) return;
    const float H = float(m_h);
    SDL_Color col{byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a)};
    SDL_Vertex vs[4] = {{{x0, H - y1}, col, {0, 0}},
                        {{x0, H - y0}, col, {0, 0}},
                        {{x1, H - y1}, col, {0, 0}},
                        {{x1, H - y0}, col, {0, 0}}};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(m_renderer, nullptr, vs, 4, idx, 6);
}

void SdlRasterBackend::outline(const float* xy, int n, bool closed, const Color4F& c)
{
    if (!xy || n <= 0 || !checkFinite(xy, size_t(n) * 2)) return;
    ++m_calls;
    if (m_record) {
        DrawCall d{DrawCall::Poly};
        d.points.assign(xy, xy + size_t(n) * 2);
        d.closed = closed;
        d.color = c;
        m_recorded.push_back(std::move(d));
    }
    if (!m_rasterizing || !m_renderer) return;
    std::vector<SDL_FPoint> pts(size_t(n) + (closed ? 1 : 0));
    const float H = float(m_h);
    for (int i = 0; i < n; ++i) pts[size_t(i)] = {xy[2 * i], H - xy[2 * i + 1]};
    if (closed) pts[size_t(n)] = pts[0];
    SDL_SetRenderDrawColor(m_renderer, byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a));
    SDL_RenderDrawLinesF(m_renderer, pts.data(), int(pts.size()));
}

void SdlRasterBackend::clear(const Color4F& c)
{
    if (m_record) {
        DrawCall d{DrawCall::Clear};
        d.color = c;
        m_recorded.push_back(d);
    }
    if (!m_rasterizing || !m_renderer) return;
    SDL_SetRenderDrawColor(m_renderer, byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a));
    SDL_RenderClear(m_renderer);
}

bool SdlRasterBackend::capture()
{
    if (!m_renderer || m_w <= 0 || m_h <= 0) return false;
    // The renderer reads its whole output, which is larger than the view when a window manager
    // has resized the window: that would not fit the buffer.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &ow, &oh) != 0 || ow != m_w || oh != m_h) {
        static bool told = false;  // asked for every frame while a last-frame shot is pending
        if (!told) logFailure("cannot read the frame: the output is %dx%d, not the view's %dx%d", ow, oh, m_w, m_h);
        told = true;
        return false;
    }
    m_pixels.resize(size_t(m_w) * size_t(m_h) * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_pixels.data(), m_w * 4) != 0) {
        logFailure("cannot read the frame: %s", SDL_GetError());
        return false;
    }
    m_hasFrame = true;
    return true;
}

bool SdlRasterBackend::screenshot(const std::string& path)
{
    if (!m_hasFrame) {
        logFailure("no rasterized frame for the screenshot \"%s\"", path.c_str());
        return false;
    }
    // A screen has no alpha: the file shows the frame as it would look on one.
    std::vector<uint8_t> opaque(m_pixels);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    return writePng(path, m_w, m_h, opaque.data());
}

Color4B SdlRasterBackend::pixel(int x, int y) const
{
    if (!m_hasFrame || x < 0 || y < 0 || x >= m_w || y >= m_h) return Color4B{0, 0, 0, 0};
    const uint8_t* p = &m_pixels[(size_t(y) * size_t(m_w) + size_t(x)) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
}

bool writePng(const std::string& path, int w, int h, const uint8_t* rgba)
{
    errno = 0;
    if (w <= 0 || h <= 0 || !rgba || !stbi_write_png(path.c_str(), w, h, 4, rgba, w * 4)) {
        logFailure("cannot write the picture \"%s\": %s", path.c_str(),
                   errno ? std::strerror(errno) : "no picture to write");
        return false;
    }
    return true;
}

}  // namespace eng
