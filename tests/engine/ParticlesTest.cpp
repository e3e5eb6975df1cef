// Property-list particle systems: loading, emitting, dying, and broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "engine/Particles.h"
#include "engine/Render.h"

namespace {

// Wraps key and value pairs in the usual property-list head and foot, so a test spells out only
// the entries it is about. The body goes straight into the top-level dict.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
}

// An array n deep below a key, with a value at the bottom.
std::string nested(int n)
{
    // With n = 2 this gives two opening array tags, one integer and two closing tags. The tests
    // use 32 and 33 to stand on both sides of the depth limit.
    std::string s;
    for (int i = 0; i < n; ++i) s += "<array>";
    s += "<integer>1</integer>";
    for (int i = 0; i < n; ++i) s += "</array>";
    return s;
}

// Emission lasts 0.5 s and a particle about 0.2 s, give or take 0.05, which the step counts in the
// tests rely on. The unknown key holds an array with a dict inside, which the reader has to step
// over whole to find the next key. The picture does not exist, and the system must load all the
// same.
const char* kTrail =
    "<key>maxParticles</key><real>20</real>\n"
    "<key>duration</key><real>0.5</real>\n"
    "<key>particleLifespan</key><real>0.2</real>\n"
    "<key>particleLifespanVariance</key><real>0.05</real>\n"
    "<key>angle</key><integer>90</integer>\n"
    "<key>speed</key><real>100</real>\n"
    "<key>startParticleSize</key><real>12</real>\n"
    "<key>finishParticleSize</key><real>2</real>\n"
    "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>\n"
    "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>\n"
    "<key>finishColorAlpha</key><real>0</real>\n"
    "<key>blendAdditive</key><false/>\n"
    "<key>unknownArray</key><array><string>x</string><dict><key>k</key><integer>1</integer></dict></array>\n"
    "<key>textureFileName</key><string>nosuch_particle.png</string>\n";

class ParticlesTest : public testsupport::HeadlessEngine {
protected:
    // The trail file is written before the base SetUp; the other files are written by the tests
    // themselves while the engine runs.
    void SetUp() override
    {
        m_packageRoot = temp().path() + "pack";
        temp().write("pack/fx/trail.plist", plist(kTrail));
        HeadlessEngine::SetUp();
    }
};

TEST_F(ParticlesTest, LoadsEmitsAndDies)
{
    auto ps = eng::ParticleSystemQuad::create("fx/trail.plist");
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->config().maxParticles, 20);
    EXPECT_FLOAT_EQ(ps->config().startColor.g, 0.5f);
    // The file gives no variance for red, so this checks that a key left out reads as zero.
    EXPECT_FLOAT_EQ(ps->config().startColorVar.r, 0.0f);
    EXPECT_EQ(ps->config().textureFileName, "nosuch_particle.png");
    EXPECT_EQ(ps->particleCount(), 0);

    int most = 0;
    // After four steps emission is still running and even the shortest life, 0.15 s, is not over,
    // so particles must be there.
    for (int i = 0; i < 4; ++i) {  // 0.1 s
        ps->update(0.025f);
        most = std::max(most, ps->particleCount());
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 20);
    // Earlier records are dropped, so that the single call counted below is the one visit() makes.
    backend().clearRecorded();
    ps->visit();
    ASSERT_EQ(backend().recorded().size(), 1u);
    EXPECT_EQ(int(backend().recorded()[0].quads.size()), ps->particleCount()) << "one quad a particle, one call";

    // What is left is 0.4 s of emission and at most 0.25 s of life, about 26 steps. The limit of
    // 40 leaves room for that and keeps the test from hanging if the system does not stop.
    for (int i = 0; i < 40 && (ps->isActive() || ps->particleCount() > 0); ++i) ps->update(0.025f);
    EXPECT_FALSE(ps->isActive()) << "stops after its duration";
    EXPECT_EQ(ps->particleCount(), 0) << "and its particles die out";

    // A system that has run out can be started again and emits anew.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    ps->update(0.05f);
    EXPECT_GT(ps->particleCount(), 0);
    ps->update(-1.0f);  // a bad step changes nothing
    ps->update(NAN);
}

// One particle with no variance, under gravity both ways, fading from one colour to another
// and shrinking: each step its quad lies where velocity and gravity took it, as big and of the
// colour its life so far gives, to the last bit.
TEST_F(ParticlesTest, EachStepMovesFadesAndShrinksTheParticleAsItsSettingsSay)
{
    // The rate would give 1000 * 0.025 = 25 particles in the first step, but maxParticles holds it
    // to one. That one lives 1 s and the test runs 30 * 0.025 = 0.75 s, so the same particle is
    // followed to the end.
    temp().write("pack/fx/one.plist",
                 plist("<key>maxParticles</key><real>1</real>\n"
                       "<key>emissionRate</key><real>1000</real>\n"
                       "<key>particleLifespan</key><real>1</real>\n"
                       "<key>angle</key><real>30</real><key>speed</key><real>100</real>\n"
                       "<key>gravityx</key><real>10</real><key>gravityy</key><real>-50</real>\n"
                       "<key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>2</real>\n"
                       "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>\n"
                       "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>\n"
                       "<key>finishColorRed</key><real>0</real><key>finishColorGreen</key><real>1</real>\n"
                       "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0.25</real>\n"
                       "<key>textureFileName</key><string>nosuch_particle.png</string>\n"));
    auto ps = eng::ParticleSystemQuad::create("fx/one.plist");
    ASSERT_TRUE(ps);
    ps->setSourcePosition(100, 200);

    // The particle as the settings say it goes, in the same single-precision steps.
    const float dt = 0.025f;
    // The results are compared for exact equality, so the type, the constants and the order of the
    // operations matter here: the same formula in double precision or in another order could
    // differ in the last bit.
    const float a = 30 * 3.14159265f / 180.0f;
    float x = 100, y = 200, vx = std::cos(a) * 100, vy = std::sin(a) * 100, size = 12;
    // Change per second over a life of 1 s: -10, so the size is 11.75 after the first step and 4.5
    // after the thirtieth.
    const float dsize = (2.0f - 12.0f) / 1.0f;
    float c[4] = {1, 0.5f, 0, 1};
    // Finish minus start for each channel, again over 1 s: red goes from 1 to 0, alpha from 1 to
    // 0.25.
    const float dc[4] = {-1, 0.5f, 1, -0.75f};
    for (int frame = 1; frame <= 30; ++frame) {
        // The particle is born and moved in the same first update, which is why the expected
        // values also take a step before the first comparison.
        ps->update(dt);
        // Gravity changes the velocity before the velocity moves the particle. In the first step
        // vy drops from 50 to 48.75 and y rises by about 1.219; moving first would give 1.25.
        vx += 10 * dt;
        vy += -50 * dt;
        x += vx * dt;
        y += vy * dt;
        size = std::max(0.0f, size + dsize * dt);
        for (int k = 0; k < 4; ++k) c[k] = std::clamp(c[k] + dc[k] * dt, 0.0f, 1.0f);

        ASSERT_EQ(ps->particleCount(), 1) << "frame " << frame;
        // Cleared on each step, so that record 0 is this step's quad and not the first one's.
        backend().clearRecorded();
        ps->visit();
        ASSERT_EQ(backend().recorded().size(), 1u);
        ASSERT_EQ(backend().recorded()[0].quads.size(), 1u);
        const eng::Quad& q = backend().recorded()[0].quads[0];
        // The quad is centred on the particle, so half the size to each side gives its corners,
        // and two opposite corners fix the whole square.
        const float h = size / 2;
        EXPECT_EQ(q.bl.x, x - h) << "frame " << frame;
        EXPECT_EQ(q.bl.y, y - h) << "frame " << frame;
        EXPECT_EQ(q.tr.x, x + h) << "frame " << frame;
        EXPECT_EQ(q.tr.y, y + h) << "frame " << frame;
        // Channels are cut to bytes, not rounded: after the first step red is 0.975, and 0.975 *
        // 255 = 248.6 gives 248.
        const int bytes[4] = {q.tl.color.r, q.tl.color.g, q.tl.color.b, q.tl.color.a};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(bytes[k], int(uint8_t(c[k] * 255))) << "frame " << frame << " channel " << k;
    }
}

// Trails of one picture drawn one after another go out as one call with every quad in order;
// anything else drawn between them (or a trail of another picture) ends the batch first. A frame
// that only counts its calls counts the ones a drawn frame makes.
TEST_F(ParticlesTest, TrailsDrawnOneAfterAnotherGoOutInOneCall)
{
    // The model is not drawn itself. The three trails are made from it and so have the same
    // picture, which joining them into one call depends on.
    auto model = eng::ParticleSystemQuad::create("fx/trail.plist");
    ASSERT_TRUE(model);
    std::vector<std::shared_ptr<eng::ParticleSystemQuad>> trails;
    for (int i = 0; i < 3; ++i) {
        trails.push_back(eng::ParticleSystemQuad::createLike(*model));
        // The sources lie 100 apart and the particles fly straight up at most 12 wide, so the x of
        // a quad tells which trail it belongs to.
        trails.back()->setSourcePosition(float(100 * (i + 1)), 200);
        for (int k = 0; k < 4; ++k) trails.back()->update(0.025f);
        ASSERT_GT(trails.back()->particleCount(), 0);
    }
    eng::ImageData img;
    img.width = img.height = 1;
    img.rgba.assign(4, 255);
    const eng::TexturePtr other = eng::makeTexture(std::move(img));
    eng::Quad q;

    // Four calls come of this: trails 0 and 1 joined, the quad with the other picture, trail 2
    // alone, and the rectangle. The rectangle at the end also pushes out trail 2, so nothing is
    // left waiting when the function returns.
    auto paint = [&] {
        trails[0]->drawJoined();
        trails[1]->drawJoined();
        eng::drawTexturedQuads(other, &q, 1);
        trails[2]->drawJoined();
        eng::drawSolidRect(0, 0, 1, 1, eng::Color4F{});
    };
    backend().beginFrame(false);
    backend().clearRecorded();
    paint();
    // Copied before the frame ends, which shows that the calls in between sent the trails out and
    // not endFrame().
    const std::vector<eng::DrawCall> calls = backend().recorded();
    backend().endFrame();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(int(calls[0].quads.size()), trails[0]->particleCount() + trails[1]->particleCount());
    EXPECT_EQ(calls[1].textureId, other->id());
    EXPECT_EQ(int(calls[2].quads.size()), trails[2]->particleCount());
    EXPECT_EQ(calls[3].kind, eng::DrawCall::SolidRect);
    // The first trail's quads come first: they lie left of the second's.
    EXPECT_LT(calls[0].quads.front().tl.x, calls[0].quads.back().tl.x);

    // With recording off, the same painting must still count 4, so joining cannot be skipped on
    // frames that only count.
    backend().setRecording(false);
    backend().beginFrame(false);
    paint();
    backend().endFrame();
    EXPECT_EQ(backend().drawCallsThisFrame(), 4u);

    // The last trail of a frame goes out with the frame's end.
    backend().setRecording(true);
    backend().clearRecorded();
    backend().beginFrame(false);
    trails[2]->drawJoined();
    // The trail is held back at this point, since a further one of the same picture could still
    // join it.
    EXPECT_TRUE(backend().recorded().empty());
    backend().endFrame();
    EXPECT_EQ(backend().recorded().size(), 1u);
}

TEST_F(ParticlesTest, CommentsEntitiesAndDeepValuesWithinTheLimitRead)
{
    // The second maxParticles and textureFileName come after those of the trail and replace them,
    // 20 becoming 30. The new entries also bring line breaks between key and value, escaped
    // characters in a name and a self-closing string. The depth of 32 is the deepest that is read.
    temp().write("pack/fx/odd.plist",
                 plist(std::string("<!-- made by hand -->\n") + kTrail + "<key>deep</key>" + nested(32) +
                       "<key>maxParticles</key>\n  <integer>30</integer>\n"
                       "<key>textureFileName</key><string>a&amp;b &lt;1&gt;.png</string>\n"
                       "<key>blank</key><string/>\n"));
    testsupport::LogCapture log;
    auto ps = eng::ParticleSystemQuad::create("fx/odd.plist");
    // On failure the message shows the loader's own log line, which gives the reason.
    ASSERT_TRUE(ps) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(ps->config().maxParticles, 30) << "the last value of a key counts";
    EXPECT_EQ(ps->config().textureFileName, "a&b <1>.png");
    EXPECT_FLOAT_EQ(ps->config().speed, 100);
}

TEST_F(ParticlesTest, BrokenFilesGiveNullAndOneLine)
{
    // The cases cover text that is no XML, sound XML of the wrong shape, and values out of range.
    // The cut at 300 characters falls among the entries, after the head, so the dict is left open.
    // The last case is one level deeper than the 32 accepted in the test above.
    struct Case {
        const char* what;
        std::string text;
        const char* why;  // the end of the line
    } cases[] = {
        {"not xml", "hello", "not well-formed: "},
        {"no dict", "<plist version=\"1.0\"><array></array></plist>", "no top-level <dict>"},
        {"cut short", plist(kTrail).substr(0, 300), "not well-formed: "},
        {"key without value", plist("<key>maxParticles</key>"), "value missing for maxParticles"},
        {"no maxParticles", plist("<key>duration</key><real>1</real>"), "maxParticles missing or out of range"},
        {"absurd maxParticles", plist("<key>maxParticles</key><real>1e9</real>"),
         "maxParticles missing or out of range"},
        {"empty", "", "expected a tag"},
        {"no closing tags", "<plist version=\"1.0\"><dict><key>maxParticles</key><real>20</real>", "not well-formed: "},
        {"text where a key belongs", plist(std::string("stray ") + kTrail), "expected a tag"},
        {"value where a key belongs", plist(std::string("<real>1</real>") + kTrail), "expected <key>"},
        {"nested too deep", plist(std::string(kTrail) + "<key>deep</key>" + nested(33)), "nested too deep"},
    };
    for (const Case& c : cases) {
        // Each case goes into the same file name, so every load has to read the file afresh for
        // the reasons to match.
        temp().write("pack/fx/bad.plist", c.text);
        testsupport::LogCapture log;
        EXPECT_EQ(eng::ParticleSystemQuad::create("fx/bad.plist"), nullptr) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        const std::string& line = log.lines()[0];
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the line begins with the file's name and not merely contains it.
        EXPECT_EQ(line.rfind("broken particle file \"fx/bad.plist\": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << c.what << ": " << line;
    }
    testsupport::LogCapture log;
    // A file that is not there ends the same way as a broken one: null and a single line.
    EXPECT_EQ(eng::ParticleSystemQuad::create("fx/missing.plist"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
