/*
 * Loads particle effects from XML property lists, steps them and draws each particle as a quad.
 * The loader turns the top-level dictionary into strings, then into a Config, and picks a texture;
 * createLike() skips the file and takes both from an existing system. update() first emits new
 * particles from an accumulated rate and then moves, fades and drops all of them in one pass, and
 * draw() builds the quads from what is left. All systems draw random numbers from one shared seed.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include <tinyxml2.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {
// Values of the top-level dictionary of an XML property list: numbers, strings, booleans.
using Dict = std::map<std::string, std::string>;

// Values nested deeper than this below a top-level key make the file broken.
const int kMaxNesting = 32;

struct PlistReader {
    std::string error;

    // Keeps the first reason and returns false, so callers can pass the result straight on.
    bool fail(const std::string& why)
    {
        if (error.empty()) error = why;
        return false;
    }

    // Arrays, nested dictionaries and data that are not read are only checked for depth.
    bool skipValue(const tinyxml2::XMLElement* e, int depth)
    {
        // Tested before the depth, so an empty element is accepted even at depth 33, while one
        // with content fails there. The top-level value counts as depth 0. The limit also bounds
        // the recursion.
        if (e->NoChildren()) return true;
        if (depth > kMaxNesting) return fail("nested too deep");
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            if (!skipValue(c, depth + 1)) return false;
        return true;
    }

    // Reads keys and values in pairs. A repeated key keeps its last value, and skipped values
    // leave no entry, so they look the same as absent keys later on.
    bool dict(const tinyxml2::XMLElement* top, Dict& out)
    {
        for (const tinyxml2::XMLNode* n = top->FirstChild(); n; n = n->NextSibling()) {
            if (n->ToComment() || n->ToUnknown() || n->ToDeclaration()) continue;
            if (const tinyxml2::XMLText* t = n->ToText()) {
                if (isBlank(t->Value())) continue;
                return fail("expected a tag");
            }
            const tinyxml2::XMLElement* k = n->ToElement();
            if (!k || std::strcmp(k->Name(), "key") != 0) return fail("expected <key>");
            const std::string key = textOf(k);
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) return fail("value missing for " + key);
            // Jumps to the value, so the loop goes on with the node after it.
            n = v;
            const std::string name = v->Name();
            if (name == "true" || name == "false") {
                // Booleans are stored as digits so that number() can read them too.
                out[key] = name == "true" ? "1" : "0";
            } else if (name == "real" || name == "integer" || name == "string") {
                out[key] = textOf(v);
            } else if (name == "key") {
                return fail("value missing for " + key);
            } else if (!skipValue(v, 0)) {
                return false;
            }
        }
        return true;
    }

    static std::string textOf(const tinyxml2::XMLElement* e)
    {
        const char* t = e->GetText();
        return t ? t : "";
    }

    static bool isBlank(const char* t)
    {
        for (; t && *t; ++t)
            if (!std::isspace((unsigned char)*t)) return false;
        return true;
    }
};

// Leaves out untouched when the key is missing or the value is unusable, so the caller's default
// stands. Infinite values, NaN and anything beyond 1e7 either way are refused, which keeps later
// sums in range.
bool number(const Dict& d, const char* key, float& out)
{
    auto it = d.find(key);
    if (it == d.end()) return false;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    if (end == it->second.c_str() || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out = float(v);
    return true;
}

// Each channel is read by itself; a missing one keeps what c already holds.
void color(const Dict& d, const char* prefix, Color4F& c)
{
    std::string p = prefix;
    number(d, (p + "Red").c_str(), c.r);
    number(d, (p + "Green").c_str(), c.g);
    number(d, (p + "Blue").c_str(), c.b);
    number(d, (p + "Alpha").c_str(), c.a);
}

// Made on the first call and shared by every system that lacks a picture.
TexturePtr dotTexture()
{
    static TexturePtr t = [] {
        ImageData img;
        img.width = img.height = 16;
        img.rgba.resize(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The centre lies between pixels 7 and 8. The four middle pixels are about 0.71
                // away and get alpha 232; the corners are about 10.6 away and are clamped to 0.
                float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / 8.0f, 0.0f, 1.0f);
                uint8_t* p = &img.rgba[size_t(y * 16 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(a * 255);
            }
        return makeTexture(std::move(img));
    }();
    return t;
}

const int kMaxParticles = 10000;  // a bound for a bad file, far above any effect
}  // namespace

struct ParticleLoader {
    static std::shared_ptr<ParticleSystemQuad> load(const std::string& file)
    {
        std::vector<uint8_t> bytes;
        if (!Files::shared().readFile(file, bytes)) return nullptr;  // logged
        tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
        PlistReader r;
        Dict d;
        const tinyxml2::XMLElement* top = nullptr;
        bool ok = false;
        // Each test relies on the ones before it: the root is looked at after a successful parse,
        // its name after it is known to exist. The last test also sets top, which the final branch
        // reads.
        if (bytes.empty()) {
            r.fail("expected a tag");
        } else if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
            r.fail(std::string("not well-formed: ") + doc.ErrorName());
        } else if (!doc.RootElement() || std::strcmp(doc.RootElement()->Name(), "plist") != 0) {
            r.fail("no <plist>");
        } else if (doc.RootElement()->NoChildren()) {
            r.fail("empty element");
        } else if (!(top = doc.RootElement()->FirstChildElement()) || std::strcmp(top->Name(), "dict") != 0) {
            r.fail("no top-level <dict>");
        } else {
            ok = r.dict(top, d);
        }
        if (!ok) {
            log("broken particle file \"%s\": %s", file.c_str(), r.error.c_str());
            return nullptr;
        }
        auto ps = std::make_shared<ParticleSystemQuad>();
        ParticleSystemQuad::Config& c = ps->m_cfg;
        float maxP = 0;
        // Fractions are cut off afterwards, so the lower bound of 1 guarantees room for at least
        // one particle.
        if (!number(d, "maxParticles", maxP) || maxP < 1 || maxP > kMaxParticles) {
            log("broken particle file \"%s\": maxParticles missing or out of range", file.c_str());
            return nullptr;
        }
        c.maxParticles = int(maxP);
        // From here on a missing or unusable number simply leaves the Config default.
        number(d, "duration", c.duration);
        number(d, "particleLifespan", c.lifespan);
        number(d, "particleLifespanVariance", c.lifespanVar);
        number(d, "angle", c.angle);
        number(d, "angleVariance", c.angleVar);
        number(d, "speed", c.speed);
        number(d, "speedVariance", c.speedVar);
        number(d, "gravityx", c.gravityX);
        number(d, "gravityy", c.gravityY);
        number(d, "sourcePositionVariancex", c.posVarX);
        number(d, "sourcePositionVariancey", c.posVarY);
        number(d, "startParticleSize", c.startSize);
        number(d, "startParticleSizeVariance", c.startSizeVar);
        number(d, "finishParticleSize", c.endSize);
        number(d, "finishParticleSizeVariance", c.endSizeVar);
        // Must come before the variances are read, or it would wipe what the file gives.
        c.startColorVar = c.endColorVar = Color4F{0, 0, 0, 0};  // no variance unless given
        color(d, "startColor", c.startColor);
        color(d, "startColorVariance", c.startColorVar);
        color(d, "finishColor", c.endColor);
        color(d, "finishColorVariance", c.endColorVar);
        number(d, "emissionRate", c.emissionRate);
        // Without a usable rate, one is chosen that just fills the system: 100 particles living 2
        // seconds give 50 a second. A lifespan of zero or less gives no emission.
        if (c.emissionRate <= 0) c.emissionRate = c.lifespan > 0 ? float(c.maxParticles) / c.lifespan : 0;
        auto tf = d.find("textureFileName");
        if (tf != d.end()) c.textureFileName = tf->second;

        if (!c.textureFileName.empty()) {
            // The picture is looked for beside the file: "fx/fire.plist" with "spark.png" gives
            // "fx/spark.png".
            size_t slash = file.rfind('/');
            std::string dir = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
            std::string path = dir + c.textureFileName;
            if (Files::shared().exists(path)) ps->m_texture = TextureCache::shared().addImage(path);
        }
        // No picture beside the file (or one embedded as data, which we do not decode): a soft
        // round dot keeps the effect visible.
        if (!ps->m_texture) ps->m_texture = dotTexture();
        // Needs maxParticles, so it comes after the settings are read.
        ps->reserveRoom();
        return ps;
    }
};

ParticleSystemQuad::ParticleSystemQuad() = default;

std::shared_ptr<ParticleSystemQuad> ParticleSystemQuad::create(const std::string& plistFile)
{
    return ParticleLoader::load(plistFile);
}

// Takes over settings and texture, but not the model's live particles, elapsed time or running
// state; the new system starts from the beginning.
std::shared_ptr<ParticleSystemQuad> ParticleSystemQuad::createLike(const ParticleSystemQuad& model)
{
    auto ps = std::make_shared<ParticleSystemQuad>();
    ps->m_cfg = model.m_cfg;
    ps->m_texture = model.m_texture;
    ps->reserveRoom();
    return ps;
}

namespace {
// The effect's own generator: the game's 48-bit sequence must not move when a trail emits.
float rand11(uint32_t& s)
{
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s) / 2147483647.5f - 1.0f;
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline Color4F clamp01(Color4F c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

#if defined(__SSE2__)
// clamp01 on four lanes, lane by lane as std::clamp does (a NaN stays).
inline __m128 clamp01(__m128 v)
{
    const __m128 one = _mm_set1_ps(1.0f);
    // Lanes below 0 are masked out and so become 0, and lanes above 1 are replaced by 1: -0.5,
    // 0.25, 1.5, 1 turn into 0, 0.25, 1, 1.
    const __m128 low = _mm_cmplt_ps(v, _mm_setzero_ps());
    const __m128 high = _mm_cmplt_ps(one, v);
    return _mm_or_ps(_mm_andnot_ps(_mm_or_ps(low, high), v), _mm_and_ps(high, one));
}
#endif

// Shared by all systems, so the numbers one effect gets depend on how many the others have drawn.
uint32_t g_seed = 0x9e3779b9u;
}  // namespace

void ParticleSystemQuad::reserveRoom()
{
    // Room for a full system, so that stepping and drawing it never allocate; a file asking for
    // very many particles grows past this as it fills.
    const size_t n = size_t(std::min(m_cfg.maxParticles, 512));
    m_particles.reserve(n);
    m_quads.reserve(n);
}

void ParticleSystemQuad::update(float dt)
{
    // A bad or zero step changes nothing, and a step longer than a second counts as one second.
    if (!std::isfinite(dt) || dt <= 0) return;
    dt = std::min(dt, 1.0f);
    const Config& c = m_cfg;
    if (m_active) {
        m_elapsed += dt;
        // Bounded, so that an absurd rate cannot make one step loop for long.
        m_emitAcc = std::min(m_emitAcc + dt * c.emissionRate, float(c.maxParticles));
        // The fraction left over is kept for the next step: at 50 a second and steps of 0.016, the
        // first step reaches 0.8 and emits nothing, the second reaches 1.6, emits one and keeps
        // 0.6.
        while (m_emitAcc >= 1 && int(m_particles.size()) < c.maxParticles) {
            m_emitAcc -= 1;
            P p;
            p.life = c.lifespan + c.lifespanVar * rand11(g_seed);
            // The variance can push the life to zero or below. Such a particle is dropped, though
            // its share of the rate is spent, because the divisions below need a positive life.
            if (p.life <= 0) continue;
            // Degrees to radians, counter-clockwise from the right: 90 sends the particle straight
            // up.
            float a = (c.angle + c.angleVar * rand11(g_seed)) * 3.14159265f / 180.0f;
            float sp = c.speed + c.speedVar * rand11(g_seed);
            // The source position is added at birth, so moving the source later leaves earlier
            // particles where they are.
            p.x = m_srcX + c.posVarX * rand11(g_seed);
            p.y = m_srcY + c.posVarY * rand11(g_seed);
            p.vx = std::cos(a) * sp;
            p.vy = std::sin(a) * sp;
            p.size = std::max(0.0f, c.startSize + c.startSizeVar * rand11(g_seed));
            // A negative end size means that the size stays as it was at birth. Otherwise 32
            // shrinking to 8 over 2 seconds gives a change of -12 a second.
            float end = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * rand11(g_seed));
            p.dsize = (end - p.size) / p.life;
            Color4F s{c.startColor.r + c.startColorVar.r * rand11(g_seed),
                      c.startColor.g + c.startColorVar.g * rand11(g_seed),
                      c.startColor.b + c.startColorVar.b * rand11(g_seed),
                      c.startColor.a + c.startColorVar.a * rand11(g_seed)};
            Color4F e{c.endColor.r + c.endColorVar.r * rand11(g_seed), c.endColor.g + c.endColorVar.g * rand11(g_seed),
                      c.endColor.b + c.endColorVar.b * rand11(g_seed), c.endColor.a + c.endColorVar.a * rand11(g_seed)};
            // Both ends are clamped before the change is worked out, so the colour moves evenly
            // between two valid colours over the whole life.
            p.c = clamp01(s);
            e = clamp01(e);
            p.dc = {(e.r - p.c.r) / p.life, (e.g - p.c.g) / p.life, (e.b - p.c.b) / p.life, (e.a - p.c.a) / p.life};
            m_particles.push_back(p);
        }
        // A full system may not save up emissions, or they would all burst out as soon as room
        // appears.
        if (int(m_particles.size()) >= c.maxParticles) m_emitAcc = std::min(m_emitAcc, 1.0f);
        // Ends emission but not the particles already alive. A duration of 0 stops after this one
        // step, and a negative one never stops here.
        if (c.duration >= 0 && m_elapsed >= c.duration) stopSystem();
    }
    // Every trail of a battle steps here each frame: the settings are read once, outside the
    // loop, each colour channel is clamped where it is stepped, and the spent particles leave in
    // the same pass (the others keep their order).
    const float gx = c.gravityX * dt, gy = c.gravityY * dt;
    // Survivors are moved to the front of the same array. The count never passes the read index,
    // so no particle is overwritten before it is read.
    size_t kept = 0;
#if defined(__SSE2__)
    // The same single-precision operations four lanes at a time: the position with its
    // velocity, and the colour with its change (adding -0 leaves a lane as it is, -0 included).
    const __m128 gravity = _mm_setr_ps(-0.0f, -0.0f, gx, gy);
    const __m128 step = _mm_set1_ps(dt);
    for (size_t i = 0, n = m_particles.size(); i < n; ++i) {
        const P& from = m_particles[i];
        const float life = from.life - dt;
        if (life <= 0) continue;
        // Loads four floats starting at x, so x, y, vx and vy must lie side by side in that order;
        // the colour and its change are loaded in the same way from r. Reordering those fields
        // would break this branch without a compile error.
        const __m128 moved = _mm_add_ps(_mm_loadu_ps(&from.x), gravity);
        // Gives vx, vy, vx, vy with gravity already added, so the position moves by the new
        // velocity: vy 10 with gy -1 and a step of 0.1 moves y by 0.9.
        const __m128 velocity = _mm_shuffle_ps(moved, moved, _MM_SHUFFLE(3, 2, 3, 2));
        const __m128 place = _mm_add_ps(moved, _mm_mul_ps(velocity, step));
        const __m128 dc = _mm_loadu_ps(&from.dc.r);
        const __m128 colour = clamp01(_mm_add_ps(_mm_loadu_ps(&from.c.r), _mm_mul_ps(dc, step)));
        const float size = std::max(0.0f, from.size + from.dsize * dt), dsize = from.dsize;
        // This can be the very element that from refers to, so everything needed from it has been
        // read above before the first store.
        P& to = m_particles[kept++];
        // Takes the position from place and the velocity from moved; the upper half of place holds
        // a meaningless sum.
        _mm_storeu_ps(&to.x, _mm_shuffle_ps(place, moved, _MM_SHUFFLE(3, 2, 1, 0)));
        to.life = life;
        to.size = size;
        to.dsize = dsize;
        _mm_storeu_ps(&to.c.r, colour);
        _mm_storeu_ps(&to.dc.r, dc);
    }
#else
    // The same step one field at a time, for builds without SSE2. A change to the motion belongs
    // in both branches.
    for (size_t i = 0, n = m_particles.size(); i < n; ++i) {
        P p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0) continue;
        p.vx += gx;
        p.vy += gy;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.size = std::max(0.0f, p.size + p.dsize * dt);
        p.c.r = clamp01(p.c.r + p.dc.r * dt);
        p.c.g = clamp01(p.c.g + p.dc.g * dt);
        p.c.b = clamp01(p.c.b + p.dc.b * dt);
        p.c.a = clamp01(p.c.a + p.dc.a * dt);
        m_particles[kept++] = p;
    }
#endif
    // Drops the tail left behind by the survivors; the memory stays reserved for later emissions.
    m_particles.resize(kept);
}

void ParticleSystemQuad::draw()
{
    if (!m_visiting) {
        visit();
        return;
    }
    if (m_particles.empty() || !m_texture) return;
    Backend* b = Backend::current();
    if (!b) return;
    const int n = int(m_particles.size());
    // A frame that only counts its calls needs no quads.
    if (!b->looksAtCalls()) {
        if (m_joined)
            drawTexturedQuadsJoined(m_texture, nullptr, n);
        else
            drawTexturedQuads(m_texture, nullptr, n);
        return;
    }
    // Kept from frame to frame: a trail draws every frame and its count hardly changes.
    m_quads.resize(m_particles.size());
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const P& p = m_particles[i];
        // Size is the full edge length and the position is the centre, so size 10 reaches 5 to
        // each side.
        float h = p.size / 2;
        // The channels were clamped to 0..1, so the products fit a byte. The fraction is cut off:
        // 0.5 gives 127.
        Color4B col{uint8_t(p.c.r * 255), uint8_t(p.c.g * 255), uint8_t(p.c.b * 255), uint8_t(p.c.a * 255)};
        Quad& q = m_quads[i];
        q.tl = {p.x - h, p.y + h, 0, col, 0, 0};
        q.bl = {p.x - h, p.y - h, 0, col, 0, 1};
        q.tr = {p.x + h, p.y + h, 0, col, 1, 0};
        q.br = {p.x + h, p.y - h, 0, col, 1, 1};
    }
    if (m_joined)
        drawTexturedQuadsJoined(m_texture, m_quads.data(), n);
    else
        drawTexturedQuads(m_texture, m_quads.data(), n);
}

// The choice travels in a member because draw() takes no argument and reaches the drawing part by
// way of visit(). It is put back afterwards, so a plain draw() is not joined.
void ParticleSystemQuad::drawJoined()
{
    m_joined = true;
    draw();
    m_joined = false;
}

// No new particles appear after this, but update() goes on ageing the live ones until they are
// gone.
void ParticleSystemQuad::stopSystem() { m_active = false; }

// Restarts emission from time zero without particles. Settings, texture and source position stay,
// and the shared seed is not reset, so a replay looks different.
void ParticleSystemQuad::resetSystem()
{
    m_particles.clear();
    m_elapsed = 0;
    m_emitAcc = 0;
    m_active = true;
}

}  // namespace eng
