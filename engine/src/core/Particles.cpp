#include "engine/Particles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {
// Values of the top-level dictionary of an XML property list: numbers, strings, booleans.
using Dict = std::map<std::string, std::string>;

struct PlistReader {
    const std::string& s;
    size_t i = 0;
    std::string error;

    explicit PlistReader(const std::string& text) : s(text) {}

    void skipSpace()
    {
        while (i < s.size()) {
            if (std::isspace((unsigned char)s[i])) {
                ++i;
            } else if (s.compare(i, 4, "<!--") == 0) {
                size_t e = s.find("-->", i + 4);
                i = e == std::string::npos ? s.size() : e + 3;
            } else if (s.compare(i, 2, "<?") == 0 || s.compare(i, 2, "<!") == 0) {
                size_t e = s.find('>', i);
                i = e == std::string::npos ? s.size() : e + 1;
            } else {
                break;
            }
        }
    }

    // Reads "<name ...>" or "<name/>"; closing tags come back as "/name".
    bool tag(std::string& name, bool& selfClosing)
    {
        skipSpace();
        if (i >= s.size() || s[i] != '<') return fail("expected a tag");
        size_t e = s.find('>', i);
        if (e == std::string::npos) return fail("unterminated tag");
        std::string body = s.substr(i + 1, e - i - 1);
        i = e + 1;
        selfClosing = !body.empty() && body.back() == '/';
        if (selfClosing) body.pop_back();
        size_t sp = body.find_first_of(" \t\r\n");
        name = body.substr(0, sp);
        return !name.empty() || fail("empty tag");
    }

    bool text(const std::string& name, std::string& out)
    {
        std::string close = "</" + name + ">";
        size_t e = s.find(close, i);
        if (e == std::string::npos) return fail("missing " + close);
        out = unescape(s.substr(i, e - i));
        i = e + close.size();
        return true;
    }

    // Skips a value element that we do not read (arrays, nested dictionaries, data).
    bool skipElement(const std::string& name, bool selfClosing, int depth = 0)
    {
        if (selfClosing) return true;
        if (depth > 32) return fail("nested too deep");
        if (name != "array" && name != "dict") {
            std::string ignored;
            return text(name, ignored);
        }
        for (;;) {
            std::string n;
            bool sc = false;
            if (!tag(n, sc)) return false;
            if (n == "/" + name) return true;
            if (n[0] == '/') return fail("unexpected " + n);
            if (!skipElement(n, sc, depth + 1)) return false;
        }
    }

    bool dict(Dict& out)
    {
        for (;;) {
            std::string n;
            bool sc = false;
            if (!tag(n, sc)) return false;
            if (n == "/dict") return true;
            if (n != "key" || sc) return fail("expected <key>");
            std::string key;
            if (!text("key", key)) return false;
            if (!tag(n, sc)) return false;
            if (n == "true" || n == "false") {
                if (!sc && !closeTag(n)) return false;
                out[key] = n == "true" ? "1" : "0";
            } else if (n == "real" || n == "integer" || n == "string") {
                std::string v;
                if (!sc && !text(n, v)) return false;
                out[key] = v;
            } else if (n[0] == '/') {
                return fail("value missing for " + key);
            } else if (!skipElement(n, sc)) {
                return false;
            }
        }
    }

    bool closeTag(const std::string& n)
    {
        std::string c;
        bool sc = false;
        return tag(c, sc) && (c == "/" + n || fail("expected </" + n + ">"));
    }

    bool fail(const std::string& why)
    {
        if (error.empty()) error = why;
        return false;
    }

    static std::string unescape(const std::string& in)
    {
        std::string out;
        for (size_t k = 0; k < in.size(); ++k) {
            if (in[k] != '&') {
                out += in[k];
                continue;
            }
            static const std::pair<const char*, char> ents[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (auto& e : ents) {
                size_t n = std::char_traits<char>::length(e.first);
                if (in.compare(k, n, e.first) == 0) {
                    out += e.second;
                    k += n - 1;
                    done = true;
                    break;
                }
            }
            if (!done) out += '&';
        }
        return out;
    }
};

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

void color(const Dict& d, const char* prefix, Color4F& c)
{
    std::string p = prefix;
    number(d, (p + "Red").c_str(), c.r);
    number(d, (p + "Green").c_str(), c.g);
    number(d, (p + "Blue").c_str(), c.b);
    number(d, (p + "Alpha").c_str(), c.a);
}

TexturePtr dotTexture()
{
    static TexturePtr t = [] {
        ImageData img;
        img.width = img.height = 16;
        img.rgba.resize(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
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
        std::string text(bytes.begin(), bytes.end());
        PlistReader r(text);
        Dict d;
        std::string n;
        bool sc = false;
        bool ok = r.tag(n, sc) && (n == "plist" || r.fail("no <plist>")) && !sc && r.tag(n, sc) &&
                  (n == "dict" || r.fail("no top-level <dict>")) && !sc && r.dict(d);
        if (!ok) {
            log("broken particle file \"%s\": %s", file.c_str(),
                r.error.empty() ? "empty element" : r.error.c_str());
            return nullptr;
        }
        auto ps = std::make_shared<ParticleSystemQuad>();
        ParticleSystemQuad::Config& c = ps->m_cfg;
        float maxP = 0;
        if (!number(d, "maxParticles", maxP) || maxP < 1 || maxP > kMaxParticles) {
            log("broken particle file \"%s\": maxParticles missing or out of range", file.c_str());
            return nullptr;
        }
        c.maxParticles = int(maxP);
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
        c.startColorVar = c.endColorVar = Color4F{0, 0, 0, 0};  // no variance unless given
        color(d, "startColor", c.startColor);
        color(d, "startColorVariance", c.startColorVar);
        color(d, "finishColor", c.endColor);
        color(d, "finishColorVariance", c.endColorVar);
        number(d, "emissionRate", c.emissionRate);
        if (c.emissionRate <= 0) c.emissionRate = c.lifespan > 0 ? float(c.maxParticles) / c.lifespan : 0;
        auto tf = d.find("textureFileName");
        if (tf != d.end()) c.textureFileName = tf->second;

        if (!c.textureFileName.empty()) {
            size_t slash = file.rfind('/');
            std::string dir = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
            std::string path = dir + c.textureFileName;
            if (Files::shared().exists(path)) ps->m_texture = TextureCache::shared().addImage(path);
        }
        // No picture beside the file (or one embedded as data, which we do not decode): a soft
        // round dot keeps the effect visible.
        if (!ps->m_texture) ps->m_texture = dotTexture();
        return ps;
    }
};

ParticleSystemQuad::ParticleSystemQuad() = default;

std::shared_ptr<ParticleSystemQuad> ParticleSystemQuad::create(const std::string& plistFile)
{
    return ParticleLoader::load(plistFile);
}

std::shared_ptr<ParticleSystemQuad> ParticleSystemQuad::createLike(const ParticleSystemQuad& model)
{
    auto ps = std::make_shared<ParticleSystemQuad>();
    ps->m_cfg = model.m_cfg;
    ps->m_texture = model.m_texture;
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

Color4F clamp01(Color4F c)
{
    c.r = std::clamp(c.r, 0.0f, 1.0f);
    c.g = std::clamp(c.g, 0.0f, 1.0f);
    c.b = std::clamp(c.b, 0.0f, 1.0f);
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    return c;
}

uint32_t g_seed = 0x9e3779b9u;
}  // namespace

void ParticleSystemQuad::update(float dt)
{
    if (!std::isfinite(dt) || dt <= 0) return;
    dt = std::min(dt, 1.0f);
    const Config& c = m_cfg;
    if (m_active) {
        m_elapsed += dt;
        // Bounded, so that an absurd rate cannot make one step loop for long.
        m_emitAcc = std::min(m_emitAcc + dt * c.emissionRate, float(c.maxParticles));
        while (m_emitAcc >= 1 && int(m_particles.size()) < c.maxParticles) {
            m_emitAcc -= 1;
            P p;
            p.life = c.lifespan + c.lifespanVar * rand11(g_seed);
            if (p.life <= 0) continue;
            float a = (c.angle + c.angleVar * rand11(g_seed)) * 3.14159265f / 180.0f;
            float sp = c.speed + c.speedVar * rand11(g_seed);
            p.x = m_srcX + c.posVarX * rand11(g_seed);
            p.y = m_srcY + c.posVarY * rand11(g_seed);
            p.vx = std::cos(a) * sp;
            p.vy = std::sin(a) * sp;
            p.size = std::max(0.0f, c.startSize + c.startSizeVar * rand11(g_seed));
            float end = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * rand11(g_seed));
            p.dsize = (end - p.size) / p.life;
            Color4F s{c.startColor.r + c.startColorVar.r * rand11(g_seed),
                      c.startColor.g + c.startColorVar.g * rand11(g_seed),
                      c.startColor.b + c.startColorVar.b * rand11(g_seed),
                      c.startColor.a + c.startColorVar.a * rand11(g_seed)};
            Color4F e{c.endColor.r + c.endColorVar.r * rand11(g_seed), c.endColor.g + c.endColorVar.g * rand11(g_seed),
                      c.endColor.b + c.endColorVar.b * rand11(g_seed), c.endColor.a + c.endColorVar.a * rand11(g_seed)};
            p.c = clamp01(s);
            e = clamp01(e);
            p.dc = {(e.r - p.c.r) / p.life, (e.g - p.c.g) / p.life, (e.b - p.c.b) / p.life, (e.a - p.c.a) / p.life};
            m_particles.push_back(p);
        }
        if (int(m_particles.size()) >= c.maxParticles) m_emitAcc = std::min(m_emitAcc, 1.0f);
        if (c.duration >= 0 && m_elapsed >= c.duration) stopSystem();
    }
    for (P& p : m_particles) {
        p.life -= dt;
        p.vx += c.gravityX * dt;
        p.vy += c.gravityY * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.size = std::max(0.0f, p.size + p.dsize * dt);
        p.c = clamp01({p.c.r + p.dc.r * dt, p.c.g + p.dc.g * dt, p.c.b + p.dc.b * dt, p.c.a + p.dc.a * dt});
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(), [](const P& p) { return p.life <= 0; }),
                      m_particles.end());
}

void ParticleSystemQuad::draw()
{
    if (!m_visiting) {
        visit();
        return;
    }
    if (m_particles.empty() || !m_texture) return;
    std::vector<Quad> quads(m_particles.size());
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const P& p = m_particles[i];
        float h = p.size / 2;
        Color4B col{uint8_t(p.c.r * 255), uint8_t(p.c.g * 255), uint8_t(p.c.b * 255), uint8_t(p.c.a * 255)};
        Quad& q = quads[i];
        q.tl = {p.x - h, p.y + h, 0, col, 0, 0};
        q.bl = {p.x - h, p.y - h, 0, col, 0, 1};
        q.tr = {p.x + h, p.y + h, 0, col, 1, 0};
        q.br = {p.x + h, p.y - h, 0, col, 1, 1};
    }
    drawTexturedQuads(m_texture, quads.data(), int(quads.size()));
}

void ParticleSystemQuad::stopSystem()
{
    m_active = false;
}

void ParticleSystemQuad::resetSystem()
{
    m_particles.clear();
    m_elapsed = 0;
    m_emitAcc = 0;
    m_active = true;
}

}  // namespace eng
