// The animation manager: loading by id and by group, freeing, and the frame queries.
#include <gtest/gtest.h>

#include <filesystem>

#include "AnimFixture.h"
#include "AnimationData.h"
#include "ContractionMLG.h"
#include "FileBin.h"
#include "GlobalData.h"
#include "LogCapture.h"

using TARN::AnimMgr;

namespace {

// Checks the animation manager by writing small animation, sheet and table files into a temporary
// pack and loading them back through it. Loading an animation also fills the sheet slots it names,
// and frame queries and batch drawing then read from those same tables. The fixture destroys the
// manager before and after each test, so no loaded slot carries over. A test has to write its
// files before the load that reads them, and most size the tables with mgr() first.
class AnimMgrTest : public AnimFixture {
protected:
    void removeFile(const std::string& name) { std::filesystem::remove(m_temp.file("pack/" + name)); }
};

}  // namespace

TEST_F(AnimMgrTest, LoadByIdReadsEachFileOnceAndSharesSheets)
{
    putSheet(3, {{8, 8, 0, 0}});
    putAnim(1, simpleSet({1}, 3));
    putAnim(2, simpleSet({1, 1}, 3));
    AnimMgr* m = mgr();
    m->LoadByID(1);
    TARN::Animation* first = m->getAnim(1);
    ASSERT_TRUE(first);
    TARN::ContractionMLG* sheet = m->getMLG(3);
    ASSERT_TRUE(sheet);

    // Gone from the disk: neither the loaded animation nor the shared sheet is read again.
    removeFile("GameRes/1.gifac");
    // Animation 2 has not been loaded yet and also names sheet 3, so its load can only succeed
    // quietly if the filled slot is reused.
    removeFile("GameRes/3.omd");
    testsupport::LogCapture log;
    m->LoadByID(1);
    m->LoadByID(2);
    EXPECT_EQ(m->getAnim(1), first);
    ASSERT_TRUE(m->getAnim(2));
    EXPECT_EQ(m->getMLG(3), sheet);
    EXPECT_FALSE(log.contains("has failed"));
    // The animation looks sheets up in the shared table that mgr() handed to setAniMLGs, so it
    // returns the manager's own pointer; a sheet that was not loaded gives null.
    EXPECT_EQ(first->getMLG(3), sheet);
    EXPECT_EQ(first->getMLG(4), nullptr);

    // One bit per sheet id: sheet 3 sets bit 3 of the first word, which makes 8.
    uint64_t bits[2] = {0, 0};
    first->getMLGFlag(bits, 2);
    EXPECT_EQ(bits[0], uint64_t(1) << 3);
}

TEST_F(AnimMgrTest, FailedFilesLeaveTheirSlotsEmpty)
{
    pack::AnimationSet s = simpleSet({1});
    s.sheetIds = {5, 99};  // sheet 5 has no file, 99 lies beyond the table
    putAnim(1, s);
    put("GameRes/2.gifac", {0x00, 0x01, 0x00});  // cut short
    AnimMgr* m = mgr();
    testsupport::LogCapture log;
    m->LoadByID(1);
    m->LoadByID(2);
    // Ids just outside the 16-slot table on either side; valid ids run from 0 to 15.
    m->LoadByID(-1);
    m->LoadByID(16);
    EXPECT_TRUE(m->getAnim(1));  // the animation stays loaded without its sheets
    EXPECT_EQ(m->getMLG(5), nullptr);
    // The missing sheet is reported once by its path, and the load carries on to the next sheet
    // id.
    EXPECT_EQ(log.count("[UI_Data::loadUIAnimMlg] load ui MLG[GameRes/5.omd] has failed!"), 1);
    EXPECT_EQ(log.count("GameRes/99.omd"), 1);
    EXPECT_EQ(m->getAnim(2), nullptr);
    EXPECT_EQ(log.count("GameRes/2.gifac"), 1);
}

TEST_F(AnimMgrTest, LoadResTakesOneCallPerIdAndOneToFinish)
{
    for (int id : {4, 5, 6}) putAnim(id, simpleSet({1}));
    putSheet(0, {{8, 8, 0, 0}});
    pack::GlobalTable t;
    t.aniTotal = 16;
    t.mlgTotal = 16;
    t.groups = {{4, 5, 6}};
    put("GameRes/0.gameres", pack::encodeGlobalTable(t));
    // Reads the 0.gameres file written just above, so it has to be built after that put.
    TARN::GlobalData table;
    ASSERT_TRUE(table.isLoaded());
    // Fetched without mgr(), so nothing in this test sets the table sizes before the first
    // loadRes.
    AnimMgr* m = AnimMgr::getInstance();

    bool busy = true;
    // Three ids take three calls, and busy stays true even after the third has loaded; only the
    // fourth call, which finds no id left, clears it.
    struct {
        bool busyAfter;
        int loaded;
    } steps[] = {{true, 1}, {true, 2}, {true, 3}, {false, 3}};
    for (const auto& s : steps) {
        m->loadRes(&table, 0, busy);
        EXPECT_EQ(busy, s.busyAfter);
        EXPECT_EQ(int(m->getAnim(4) != nullptr) + int(m->getAnim(5) != nullptr) + int(m->getAnim(6) != nullptr),
                  s.loaded);
    }
    // Not busy: nothing happens, the counter stays at 0 for the next group.
    m->loadRes(&table, 0, busy);
    EXPECT_FALSE(busy);
    m->freeRes();
    busy = true;
    m->loadRes(&table, 0, busy);
    EXPECT_TRUE(m->getAnim(4));
    EXPECT_FALSE(m->getAnim(5));

    // A load cut short and freed starts over at the group's first id.
    m->freeRes();
    // Only id 4 of the group was loaded before the free. If the counter outlived freeRes, this
    // call would load 5 and leave slot 4 empty.
    busy = true;
    m->loadRes(&table, 0, busy);
    EXPECT_TRUE(m->getAnim(4));
    EXPECT_FALSE(m->getAnim(5));

    // A group the table lacks finishes at once.
    busy = true;
    // A separate manager starts with its own counter, untouched by the half-finished load above.
    // The table holds only group 0, so group 7 clears busy on the first call.
    AnimMgr fresh;
    fresh.loadRes(&table, 7, busy);
    EXPECT_FALSE(busy);
}

TEST_F(AnimMgrTest, FreeResEmptiesSlotsAndKeepsSizes)
{
    putSheet(0, {{8, 8, 0, 0}});
    putAnim(1, simpleSet({1}));
    AnimMgr* m = mgr(16, 8);
    m->LoadByID(1);
    ASSERT_TRUE(m->getMLG(0));
    m->freeRes();
    EXPECT_EQ(m->getAnim(1), nullptr);
    EXPECT_EQ(m->getMLG(0), nullptr);
    EXPECT_EQ(m->getAnimCount(), 16);
    EXPECT_EQ(m->getMLGCount(), 8);
    m->resetAnimArrSize(99);  // the tables exist: no change
    EXPECT_EQ(m->getAnimCount(), 16);
}

TEST_F(AnimMgrTest, FrameQueriesReadBoxesMotionsAndKeyWords)
{
    putSheet(0, {{20, 8, 0, 0}, {10, 4, 20, 0}});
    pack::AnimationSet s;
    s.sheetIds = {0};
    // A reference keeps the sheet id in its upper 16 bits and the module in the lower ones: here
    // modules 0 (20x8) and 1 (10x4) of sheet 0.
    s.moduleRefs = {0x00000000u, 0x00000001u};
    pack::AnimFrame f0;
    f0.colBox = 1;
    f0.attBox = 0;
    f0.parts = {{0, 0, 10, 2}, {0, 1, -5, -6}};
    pack::AnimFrame empty;
    pack::AnimFrame outOfRange;
    outOfRange.colBox = 9;
    outOfRange.attBox = 9;
    s.frames = {f0, empty, outOfRange};
    pack::AnimAction a0;
    a0.motion = 1;
    // Each entry holds a frame index, a delay and a key word.
    a0.entries = {{0, 2, 0}, {1, 0, 0x8001}, {2, 3, 0x4321}};
    s.actions = {a0};
    s.colBoxes = {{0, 0, 1, 1}, {-10, -20, 30, 40}};
    s.attBoxes = {{1, 2, 3, 4}};
    s.motions = {{}, {5, -3, 2, -1, 9}};
    putAnim(1, s);
    AnimMgr* m = mgr();
    m->LoadByID(1);
    const TARN::AnimationData* d = m->getAnim(1)->getAnimationData();

    // The length is the sum of the delays, 2 + 0 + 3 = 5, not the number of entries.
    EXPECT_EQ(m->getSquenceframeCount(d, 0), 5);
    EXPECT_EQ(m->getSquenceframeCount(nullptr, 0), 0);

    int16_t box[4] = {7, 7, 7, 7};
    m->saveColBox(1, 0, 0, box);
    EXPECT_EQ(std::vector<int16_t>(box, box + 4), (std::vector<int16_t>{-10, -20, 30, 40}));
    m->saveAttBox(1, 0, 256, box);  // index taken as a byte: entry 0
    EXPECT_EQ(std::vector<int16_t>(box, box + 4), (std::vector<int16_t>{1, 2, 3, 4}));
    int16_t untouched[4] = {7, 7, 7, 7};
    m->saveColBox(1, 0, 2, untouched);  // box 9 does not exist
    m->saveColBox(2, 0, 0, untouched);  // animation 2 is not loaded
    m->saveColBox(1, 3, 0, untouched);  // no action 3
    EXPECT_EQ(std::vector<int16_t>(untouched, untouched + 4), (std::vector<int16_t>{7, 7, 7, 7}));

    // Action 0 points at motion 1, whose first four values are the speeds and accelerations in x
    // and y. An action or animation that does not exist reads as 0.
    EXPECT_EQ(m->getActionVX(1, 0), 5);
    EXPECT_EQ(m->getActionVY(1, 0), -3);
    EXPECT_EQ(m->getActionAX(1, 0), 2);
    EXPECT_EQ(m->getActionAY(1, 0), -1);
    EXPECT_EQ(m->getActionVX(1, 1), 0);
    EXPECT_EQ(m->getActionVX(2, 0), 0);

    // The key word is read as a signed 16-bit value: 0x8001 is 32769, and 32769 - 65536 = -32767.
    EXPECT_EQ(m->getFrameInfo(1, 0, 1), -32767);
    EXPECT_TRUE(m->IsAttackFrame(1, 0, 1));
    EXPECT_FALSE(m->IsAttackFrame(1, 0, 0));
    // The four fields are the hex digits of 0x4321 from the lowest up: 1, 2, 3, 4.
    EXPECT_EQ(m->getAttackFrameHurtID(1, 0, 2), 1);
    EXPECT_EQ(m->getAttackFrameSkipNum(1, 0, 2), 2);
    EXPECT_EQ(m->getAttackFrameMoveDistance(1, 0, 2), 3);
    EXPECT_EQ(m->getAttackFrameReserve(1, 0, 2), 4);
    EXPECT_EQ(m->getFrameInfo(1, 0, 3), 0);

    // The parts cover x 10 to 30, y 2 to 10 and x -5 to 5, y -6 to -2. Their union, -5 to 30 by -6
    // to 10, is moved by (100, 50). The rectangle's width and height carry the far corner, not a
    // size.
    TARN::FRect r = m->getCurFrameRect(1, 0, 0, 100, 50, false);
    EXPECT_EQ(r.x, 95);
    EXPECT_EQ(r.y, 44);
    EXPECT_EQ(r.width, 130);  // far corner x
    EXPECT_EQ(r.height, 60);  // far corner y
    // Flipping mirrors each part about the origin: 10 to 30 becomes -30 to -10, while -5 to 5
    // stays as it is, so the union runs from -30 to 5 before 100 is added.
    r = m->getCurFrameRect(1, 0, 0, 100, 50, true);
    EXPECT_EQ(r.x, 100 - 30);  // -10 - 20
    EXPECT_EQ(r.width, 105);   // -(-5) - 10 + 100 + 10
    // A frame without parts gives an inverted box, its near corner at the 16-bit maximum and its
    // far corner at the minimum, which differs from the all-zero result for a bad index or an
    // unloaded animation below.
    r = m->getCurFrameRect(1, 0, 1, 0, 0, false);
    EXPECT_EQ(r.x, 32767);
    EXPECT_EQ(r.y, 32767);
    EXPECT_EQ(r.width, -32768);
    EXPECT_EQ(r.height, -32768);
    r = m->getCurFrameRect(1, 0, -1, 5, 5, false);
    EXPECT_EQ(r.x + r.y + r.width + r.height, 0);
    r = m->getCurFrameRect(9, 0, 0, 5, 5, false);
    EXPECT_EQ(r.x + r.y + r.width + r.height, 0);
}

TEST_F(AnimMgrTest, FrameBoundsTurnTheSameTransformsAsDrawing)
{
    putSheet(0, {{20, 8, 0, 0}});
    AnimMgr* m = mgr();
    for (int t = 0; t < 8; ++t) {
        pack::AnimationSet s = simpleSet({1});
        s.frames[0].parts[0] = {t, 0, 0, 0};
        // Each transform gets its own id, since an animation already loaded is not read again.
        putAnim(t + 1, s);
        m->LoadByID(t + 1);
        const TARN::FRect r = m->getCurFrameRect(t + 1, 0, 0, 0, 0, false);
        // These four transforms swap the sides, so the 20x8 module covers 8x20. The part sits at
        // the origin, which makes the far corner equal to the size.
        const bool turned = t == 1 || t == 3 || t == 6 || t == 7;
        EXPECT_EQ(r.width, turned ? 8 : 20) << t;
        EXPECT_EQ(r.height, turned ? 20 : 8) << t;
    }
}

TEST_F(AnimMgrTest, BatchPassDrawsOneCallPerSheetInIdOrder)
{
    putSheet(2, {{8, 8, 0, 0}});
    putSheet(1, {{8, 8, 0, 0}});
    AnimMgr* m = mgr();
    m->removeCurAtlas();
    m->drawCurAtlas();  // no sheets: nothing
    pack::AnimationSet s = simpleSet({1});
    s.sheetIds = {2, 1};
    putAnim(1, s);
    m->LoadByID(1);
    // Queued on sheet 2 first and then twice on sheet 1, so the order of the calls below can only
    // come from the sheet ids; both quads of sheet 1 share one call.
    m->getMLG(2)->drawModule(0, 0, 0, 0, nullptr, -1);
    m->getMLG(1)->drawModule(0, 0, 0, 0, nullptr, -1);
    m->getMLG(1)->drawModule(0, 9, 0, 0, nullptr, -1);
    backend().clearRecorded();
    m->drawCurAtlas();
    const std::vector<eng::DrawCall> calls = quadCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].textureId, m->getMLG(1)->getTexture()->id());
    EXPECT_EQ(calls[0].quads.size(), 2u);
    EXPECT_EQ(calls[1].textureId, m->getMLG(2)->getTexture()->id());
    m->removeCurAtlas();
    // A quad index of -1 marks an empty batch, so the next pass draws nothing.
    EXPECT_EQ(m->getMLG(1)->getQuadIndex(), -1);
    backend().clearRecorded();
    m->drawCurAtlas();
    EXPECT_TRUE(quadCalls().empty());
}

TEST_F(AnimMgrTest, AssertsWhenALoadedSheetHasNoModules)
{
    put("GameRes/tex0.png", pack::pngRgba(8, 8, std::vector<uint8_t>(256, 1)));
    pack::ModuleSheet none;
    none.texture = "tex0";
    put("GameRes/0.omd", pack::encodeSheet(none));
    putAnim(1, simpleSet({1}));
    AnimMgr* m = mgr();
    m->LoadByID(1);
    // A sheet without modules still loads; it is the bounds query, on a part that refers to module
    // 0, that trips the assertion. EXPECT_DEATH runs that query in a child process, so the test
    // itself goes on.
    ASSERT_TRUE(m->getMLG(0));
    EXPECT_DEATH(m->getCurFrameRect(1, 0, 0, 0, 0, false), "Classes/Classes/AnimMgr:.*mlg->moduleCount != 0");
}
