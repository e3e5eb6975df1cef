// Animation players and factories: stepping, mirroring, flushing and a rendered frame.
#include <gtest/gtest.h>

#include <memory>

#include "AnimFixture.h"
#include "AnimationData.h"
#include "ContractionMLG.h"
#include "LogCapture.h"
#include "LoopFac.h"
#include "LoopPlayer.h"
#include "OnceFac.h"
#include "OncePlayer.h"
#include "SlowPlayer.h"
#include "Tools.h"

using namespace TARN;

namespace {

// Builds small animations and sheets, runs players over them and checks which entry is shown,
// which quads are batched and which draw calls go out. The fixture's put calls supply the data,
// LoadByID brings it into the manager, and players are then made from an id or an animation
// pointer. Drawing appends quads to the batch of the part's sheet. That batch belongs to the
// manager's sheet, not to the player, so tests empty it with removeCurAtlas before they look at
// quad 0. Batched players need drawCurAtlas afterwards, while immediate ones send their quads
// themselves.
class AnimPlayerTest : public AnimFixture {
protected:
    // Animation 1: one action of the given delays on sheet 0.
    void loadDelays(const std::vector<int>& delays)
    {
        putSheet(0, {{8, 8, 0, 0}});
        putAnim(1, simpleSet(delays));
        // Loading comes last because players made by id find only what the manager has already
        // loaded.
        mgr()->LoadByID(1);
    }

    // The entries shown before each of n steps of drawAction.
    static std::vector<int> shown(AnimPlayer& p, int n)
    {
        // Entry i of the result is the state after i steps, since the index is read before
        // drawAction moves on. A second call on the same player continues where the first stopped.
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(p.getSquenceIdx());
            // drawAction both draws and steps, so the tables count draws and no separate update is
            // needed.
            p.drawAction(0, 0, false, nullptr);
        }
        return out;
    }
};

}  // namespace

TEST_F(AnimPlayerTest, SteppingTablesOfTheThreeKinds)
{
    // With three entries held for two steps, one round takes six steps.
    loadDelays({2, 2, 2});
    LoopPlayer loop(1, 0, false);
    EXPECT_EQ(shown(loop, 5), (std::vector<int>{0, 0, 1, 1, 2}));
    // Five steps are one short of a round: entry 2 has been drawn once and is still due a second
    // time.
    EXPECT_FALSE(loop.isActionOver());
    // This call starts from the state after five steps, so it first sees entry 2 again. The sixth
    // step then wraps to entry 0.
    EXPECT_EQ(shown(loop, 4), (std::vector<int>{2, 0, 0, 1}));
    EXPECT_TRUE(loop.isActionOver());  // since the sixth step, and it stays

    LoopPlayer hold(1, 0, false);
    hold.setAnimPlayerFlag(ANIM_PLAYER_FLAG_HOLD);
    // With the hold flag the sixth step stays on entry 2 instead of wrapping, but it still marks
    // the action as over.
    EXPECT_EQ(shown(hold, 9), (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_TRUE(hold.isActionOver());
    EXPECT_EQ(hold.getDelayIdx(), 0);  // no longer steps

    hold.resetAction(0);
    // resetAction rewinds the position and clears the over state but leaves the hold flag set, so
    // the next table ends in a run of 2s again.
    EXPECT_TRUE(hold.testAnimPlayerFlag(ANIM_PLAYER_FLAG_HOLD));
    EXPECT_FALSE(hold.isActionOver());
    EXPECT_EQ(shown(hold, 7), (std::vector<int>{0, 0, 1, 1, 2, 2, 2}));

    // A OncePlayer stops on its last entry without the flag being set.
    OncePlayer once(1, 0, false);
    EXPECT_EQ(shown(once, 8), (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2}));
    EXPECT_TRUE(once.isActionOver());
}

TEST_F(AnimPlayerTest, DelayZeroStepsLikeDelayOne)
{
    loadDelays({0});
    OncePlayer once(1, 0, false);
    // Stepping is called on its own here, without a draw. One call must finish the single entry,
    // so delay 0 counts as one step and not as an endless or skipped entry.
    once.updateActionSquenceController();
    EXPECT_TRUE(once.isActionOver());
    EXPECT_EQ(once.getSquenceIdx(), 0);
}

TEST_F(AnimPlayerTest, SlowPlayerAdvancesEveryFifthStep)
{
    loadDelays({1, 0});
    SlowPlayer slow(1, 0, false);
    // Both entries last five steps although their delays are 1 and 0. Samples 0 to 4 show entry 0,
    // samples 5 to 9 show entry 1, and the tenth step wraps, so the eleventh sample is 0 again.
    EXPECT_EQ(shown(slow, 11), (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0}));
    EXPECT_TRUE(slow.isActionOver());
}

TEST_F(AnimPlayerTest, HoldSquenceIsLimitedToTheAction)
{
    loadDelays({1, 1, 1, 1});
    LoopPlayer p(1, 0, false);
    // Four entries give the valid range 0 to 3, so -5 is raised to 0, 99 is lowered to 3 and 2
    // passes unchanged.
    struct {
        int asked, got;
    } cases[] = {{-5, 0}, {99, 3}, {2, 2}};
    for (const auto& c : cases) {
        p.setHoldSquence(c.asked);
        EXPECT_EQ(p.getSquenceIdx(), c.got) << c.asked;
        EXPECT_EQ(p.getDelayIdx(), 0);
    }
}

TEST_F(AnimPlayerTest, FactoriesRefuseWhatCannotPlay)
{
    loadDelays({1});
    pack::AnimationSet empty = simpleSet({});
    putAnim(2, empty);
    mgr()->LoadByID(2);
    std::unique_ptr<AnimPlayerFac> loop(new LoopFac());
    std::unique_ptr<AnimPlayerFac> once(new OnceFac());
    testsupport::LogCapture log;
    std::unique_ptr<AnimPlayer> a(loop->CreatePlayer(1, 0, true));
    ASSERT_TRUE(a);
    EXPECT_TRUE(dynamic_cast<LoopPlayer*>(a.get()));
    EXPECT_EQ(a->getAnimID(), 1);
    std::unique_ptr<AnimPlayer> b(once->CreatePlayer(AnimMgr::getInstance()->getAnim(1), 0, false));
    ASSERT_TRUE(b);
    EXPECT_TRUE(dynamic_cast<OncePlayer*>(b.get()));
    // A player made from an animation pointer has no id to report, so it answers -1 even though
    // the animation was loaded as 1.
    EXPECT_EQ(b->getAnimID(), -1);

    EXPECT_EQ(loop->CreatePlayer(1, 1, true), nullptr);  // one action only
    EXPECT_EQ(loop->CreatePlayer(1, -1, true), nullptr);
    EXPECT_EQ(once->CreatePlayer(7, 0, true), nullptr);  // not loaded
    EXPECT_EQ(once->CreatePlayer(-3, 0, true), nullptr);
    // The cast gives the null the type of the overload that takes an animation, as opposed to the
    // id form used above.
    EXPECT_EQ(once->CreatePlayer(static_cast<Animation*>(nullptr), 0, true), nullptr);
    EXPECT_TRUE(log.contains("action 1 refused"));

    // An action of length 0 draws nothing and is over at once.
    pack::AnimationSet zero = simpleSet({1});
    // The default action has no entries. It is appended after the one from simpleSet, so it
    // becomes action 1.
    zero.actions.push_back(pack::AnimAction{});
    putAnim(3, zero);
    mgr()->LoadByID(3);
    // Action 1 is in range here because this set has two actions. The factory refuses a bad index,
    // not an empty action.
    std::unique_ptr<AnimPlayer> z(loop->CreatePlayer(3, 1, true));
    ASSERT_TRUE(z);
    // The player is immediate, so quads it made would show up as draw calls at once. Clearing
    // first makes the empty list below speak for this draw alone.
    backend().clearRecorded();
    z->drawAction(100, 100, false, nullptr);
    EXPECT_TRUE(quadCalls().empty());
    EXPECT_TRUE(z->isActionOver());
}

// A level whose group lacks an animation its objects use names it once, not once per object
// or frame; the next level (after freeRes) names it again.
TEST_F(AnimPlayerTest, AnUnloadedAnimationIsNamedOncePerLevel)
{
    loadDelays({1});
    LoopFac loop;
    OnceFac once;
    testsupport::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loop.CreatePlayer(7, 0, true), nullptr);
        EXPECT_EQ(once.CreatePlayer(7, 0, false), nullptr);
    }
    EXPECT_EQ(once.CreatePlayer(8, 0, false), nullptr);
    // Two factories ask three times, so six refusals leave one log line. The record of ids already
    // named is therefore shared by both factories and not kept in one of them.
    EXPECT_EQ(log.count("animation 7 is not loaded"), 1);
    EXPECT_EQ(log.count("animation 8 is not loaded"), 1);
    // Made players and a negative id (no animation at all) are not refusals.
    std::unique_ptr<AnimPlayer> made(loop.CreatePlayer(1, 0, true));
    EXPECT_TRUE(made);
    EXPECT_EQ(loop.CreatePlayer(-1, 0, true), nullptr);
    // The shorter text matches the lines for 7 and 8 alike, so a total of 2 shows that neither the
    // made player nor id -1 added one.
    EXPECT_EQ(log.count("is not loaded"), 2);

    mgr()->freeRes();
    EXPECT_EQ(loop.CreatePlayer(7, 0, true), nullptr);
    // The capture was not cleared, so 2 is the earlier line plus the one written after freeRes.
    EXPECT_EQ(log.count("animation 7 is not loaded"), 2);
}

TEST_F(AnimPlayerTest, ConstructorsAssertOnBadAnimations)
{
    mgr();
    // EXPECT_DEATH runs the constructor in a child process and matches its error output, so the
    // failed assertion does not end the test run. A negative id is stopped by the first check,
    // before the animation itself is checked.
    EXPECT_DEATH(LoopPlayer(-1, 0, false),
                 "Classes/Classes/AnimPlayer:[0-9]+: AnimPlayer: Assertion `animID >= 0' failed");
    // Id 5 passes the sign check but nothing has been loaded, so the second assertion is the one
    // that fires.
    EXPECT_DEATH(LoopPlayer(5, 0, false), "Classes/Classes/AnimPlayer:[0-9]+: AnimPlayer: Assertion `m_anim' failed");
    EXPECT_DEATH(OncePlayer(static_cast<Animation*>(nullptr), 0, false),
                 "Classes/Classes/AnimPlayer:[0-9]+: AnimPlayer: Assertion `m_anim' failed");
}

TEST_F(AnimPlayerTest, MirroringSwapsTransformPairsAndOffsets)
{
    putSheet(0, {{20, 8, 0, 0}});
    AnimMgr* m = mgr();
    // Mirroring pairs the transforms 0-4, 2-5, 1-6 and 3-7 in both directions. The offset becomes
    // minus x minus the drawn width: -10 - 20 = -30 for the upright ones, and -10 - 8 = -18 for
    // the turned ones, whose width is the module's height.
    struct {
        int transform, mirrored;
        float offset;  // drawn x offset for part x = 10
    } cases[] = {{0, 4, -30}, {4, 0, -30}, {2, 5, -30}, {5, 2, -30},
                 {1, 6, -18}, {6, 1, -18}, {3, 7, -18}, {7, 3, -18}};
    const eng::Texture* tex = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        pack::AnimationSet s = simpleSet({1});
        s.frames[0].parts[0] = {c.transform, 0, 10, 3};
        // Transforms 0 to 7 map to ids 1 to 8, so no case meets an animation loaded by an earlier
        // one.
        const int id = 1 + c.transform;
        putAnim(id, s);
        m->LoadByID(id);
        tex = m->getMLG(0)->getTexture();
        LoopPlayer p(id, 0, false);
        // The cases share sheet 0, so without emptying its batch quads()[0] would still be the
        // first case's quad.
        m->removeCurAtlas();
        p.drawFrame(200, 100, true, nullptr);
        const eng::Quad got = m->getMLG(0)->getAtlas()->quads()[0];
        // The expected quad is built without a player, from the mirrored transform and the moved
        // position. For transform 0 that is x 200 - 30 = 170 and y 100 + 3 = 103.
        const eng::Quad want = Tools::setModule(200 + c.offset, 103, 20, 8, 0, 0, tex, c.mirrored, nullptr);
        // Comparing u and v as well as x and y catches a wrong transform that happens to cover the
        // same box.
        for (auto [g, w] : {std::pair{got.tl, want.tl}, {got.tr, want.tr}, {got.bl, want.bl}, {got.br, want.br}}) {
            EXPECT_FLOAT_EQ(g.x, w.x);
            EXPECT_FLOAT_EQ(g.y, w.y);
            EXPECT_FLOAT_EQ(g.u, w.u);
            EXPECT_FLOAT_EQ(g.v, w.v);
        }
    }
}

TEST_F(AnimPlayerTest, ImmediatePlayersFlushPerSheetChangeAndBatchedOnesWait)
{
    putSheet(0, {{8, 8, 0, 0}});
    putSheet(1, {{8, 8, 0, 0}});
    pack::AnimationSet s;
    s.sheetIds = {0, 1};
    // The high 16 bits of a reference hold the sheet and the low 16 bits the module, so these are
    // module 0 of sheet 0 and module 0 of sheet 1.
    s.moduleRefs = {0x00000000u, 0x00010000u};
    pack::AnimFrame f;
    // Sheets in part order 0, 0, 1, 0.
    f.parts = {{0, 0, 0, 0}, {0, 0, 8, 0}, {0, 1, 16, 0}, {0, 0, 24, 0}};
    s.frames = {f};
    pack::AnimAction a;
    a.entries = {{0, 1, 0}};
    s.actions = {a};
    putAnim(1, s);
    AnimMgr* m = mgr();
    m->LoadByID(1);
    const uint32_t tex0 = m->getMLG(0)->getTexture()->id(), tex1 = m->getMLG(1)->getTexture()->id();

    LoopPlayer now(1, 0, true);
    backend().clearRecorded();
    now.drawFrame(100, 100, false, nullptr);
    std::vector<eng::DrawCall> calls = quadCalls();
    // The runs are 0 0, then 1, then 0. Going back to sheet 0 needs a third call, because its
    // first run was already sent when the sheet changed.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].textureId, tex0);
    EXPECT_EQ(calls[0].quads.size(), 2u);
    EXPECT_EQ(calls[1].textureId, tex1);
    EXPECT_EQ(calls[2].textureId, tex0);
    // An index of -1 means an empty batch, so the last run was sent too, without drawCurAtlas.
    EXPECT_EQ(m->getMLG(0)->getQuadIndex(), -1);

    // Ten batched players: nothing until the pass ends, then one call per sheet.
    std::vector<std::unique_ptr<AnimPlayer>> batch;
    for (int i = 0; i < 10; ++i) batch.emplace_back(new LoopPlayer(1, 0, false));
    backend().clearRecorded();
    m->removeCurAtlas();
    for (size_t i = 0; i < batch.size(); ++i) batch[i]->drawAction(float(i * 40), 300, false, nullptr);
    EXPECT_TRUE(quadCalls().empty());
    m->drawCurAtlas();
    calls = quadCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].textureId, tex0);
    // Ten players with three parts each on sheet 0 make 30 quads. The fourth part of every player
    // now goes out before sheet 1, so batching groups by sheet and does not keep the part order
    // across sheets.
    EXPECT_EQ(calls[0].quads.size(), 30u);
    EXPECT_EQ(calls[1].textureId, tex1);
    EXPECT_EQ(calls[1].quads.size(), 10u);
}

TEST_F(AnimPlayerTest, MissingSheetsAndBadIndicesDrawOnlyWhatExists)
{
    putSheet(0, {{8, 8, 0, 0}});
    pack::AnimationSet s = simpleSet({1});
    s.sheetIds = {0, 6};                                     // sheet 6 has no file
    s.moduleRefs = {0x00000000u, 0x00060000u, 0x00000005u};  // module 5 of sheet 0 does not exist
    s.frames[0].parts = {{0, 0, 0, 0}, {0, 1, 8, 0}, {0, 2, 16, 0}, {0, 9, 24, 0}};  // ref 9 neither
    putAnim(1, s);
    AnimMgr* m = mgr();
    testsupport::LogCapture log;
    m->LoadByID(1);
    LoopPlayer p(1, 0, false);
    m->removeCurAtlas();
    p.drawFrame(0, 0, false, nullptr);
    // The index is that of the last quad, so 0 means exactly one was added. The other three parts
    // were skipped without stopping the frame.
    EXPECT_EQ(m->getMLG(0)->getQuadIndex(), 0);  // only the first part
}

TEST_F(AnimPlayerTest, TintScaleAndRotationReachTheQuads)
{
    loadDelays({1});
    AnimMgr* m = mgr();
    LoopPlayer p(1, 0, false);
    p.setTransparency(int(0xffaaaaaau));
    p.setAnimScale(2.0f, 0.5f);
    m->removeCurAtlas();
    p.drawFrame(100, 100, false, nullptr);
    // This is a copy, so it stays valid when the batch is emptied and refilled below.
    const eng::Quad q = m->getMLG(0)->getAtlas()->quads()[0];
    // Red must come from one of the aa bytes and not from the ff in the top byte.
    EXPECT_EQ(q.tl.color.r, 0xaa);
    // The 8 x 8 module becomes 8 * 2 = 16 wide and 8 * 0.5 = 4 high.
    EXPECT_FLOAT_EQ(q.tr.x - q.tl.x, 16);
    EXPECT_FLOAT_EQ(q.tl.y - q.bl.y, 4);
    // The pivot is in engine coordinates, where y runs upwards: 540 - 100 = 440, the point the
    // frame is drawn at.
    const rotateParam half(100, 440, 3.14159265f);
    m->removeCurAtlas();
    p.drawFrame(100, 100, false, &half);
    const eng::Quad r = m->getMLG(0)->getAtlas()->quads()[0];
    // Half a turn takes the corner (116, 440) to (84, 440) and the corner (100, 436) to (100,
    // 444), so the scale is applied before the rotation.
    EXPECT_NEAR(r.tr.x, 100 - 16, 1e-3);
    EXPECT_NEAR(r.bl.y, 440 + 4, 1e-3);
}

TEST_F(AnimPlayerTest, RenderedFrameShowsItsPartsAtTheirPixels)
{
    // Red 20 x 10 and green 10 x 10 modules; a frame with the red one at (-20, -10) from the
    // origin and the green one mirrored into place at (0, 0) .. (10, 10).
    putSheet(0, {{20, 10, 0, 0}, {10, 10, 20, 0}}, {0xff0000ffu, 0x00ff00ffu}, 64, 16);
    pack::AnimationSet s;
    s.sheetIds = {0};
    s.moduleRefs = {0x00000000u, 0x00000001u};
    pack::AnimFrame f;
    f.parts = {{0, 0, -20, -10}, {0, 1, 0, 0}};
    s.frames = {f};
    pack::AnimAction a;
    a.entries = {{0, 1, 0}};
    s.actions = {a};
    putAnim(1, s);
    AnimMgr* m = mgr();
    m->LoadByID(1);
    // The factory is a temporary that is gone after this statement. The player belongs to the
    // caller and is used without it.
    std::unique_ptr<AnimPlayer> p(LoopFac().CreatePlayer(1, 0, false));
    ASSERT_TRUE(p);

    backend().beginFrame(true);
    m->removeCurAtlas();
    p->drawAction(480, 270, false, nullptr);
    // The first draw also stepped the player, but with a single entry it shows the same frame
    // again. Red moves to 20 - 20 = 0 and green to 0 - 10 = -10 from the origin.
    p->drawAction(200, 100, true, nullptr);  // mirrored: red at (200, 90) .. (220, 100)
    // The player is batched, so its quads must be sent before endFrame or the picture would lack
    // them.
    m->drawCurAtlas();
    backend().endFrame();
    ASSERT_TRUE(backend().screenshot(m_temp.file("frame.png")));

    struct {
        int x, y;
        uint8_t r, g;
    } pixels[] = {
        {465, 265, 255, 0},  // inside the red module (460..480, 260..270), away from its border
        {485, 275, 0, 255},  // inside the green module (480..490, 270..280)
        {500, 300, 0, 0},    // background
        {210, 95, 255, 0},   // the mirrored red module
        {190, 95, 0, 0},     // where it would lie unmirrored it does not
        {195, 105, 0, 255},  // mirrored green at (190..200, 100..110)
    };
    for (const auto& px : pixels) {
        // Pixels are addressed with y running down, like the positions given to drawAction and
        // unlike the corners of a quad.
        const eng::Color4B c = backend().pixel(px.x, px.y);
        EXPECT_EQ(c.r, px.r) << px.x << "," << px.y;
        EXPECT_EQ(c.g, px.g) << px.x << "," << px.y;
    }
}
