// The global table "0.gameres" and the manager tables it sizes.
#include <gtest/gtest.h>

#include "AnimMgr.h"
#include "Animation.h"
#include "FileBin.h"
#include "GlobalData.h"
#include "builder/GlobalTable.h"

using TARN::GlobalData;

namespace {

// Reading a table sizes the AnimMgr singleton, so it is destroyed on both sides of each test, or
// the sizes of one table would show in the next. The pointer held by Animation leads into the
// manager's tables and is cleared with them, lest it dangle.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override { Singleton<TARN::AnimMgr>::destroyInstance(); }
    void TearDown() override
    {
        Singleton<TARN::AnimMgr>::destroyInstance();
        TARN::Animation::setAniMLGs(nullptr, 0);
    }
};

std::unique_ptr<GlobalData> read(const std::vector<uint8_t>& bytes)
{
    // The reader is gone when this function returns, so GlobalData must take all it needs in its
    // constructor.
    TARN::FileBin in(bytes);
    return std::make_unique<GlobalData>(in);
}

}  // namespace

TEST_F(GlobalDataTest, EmptyTableHoldsOnlyTheHead)
{
    // G, one 32-bit value, four 16-bit values, the three counts, C.
    const std::vector<uint8_t> bytes = pack::encodeGlobalTable(pack::GlobalTable{});
    ASSERT_EQ(bytes.size(), 1u + 4 + 8 + 6 + 1);
    auto g = read(bytes);
    EXPECT_TRUE(g->isLoaded());
    EXPECT_EQ(g->m_groupCount, 0);
    // There is one 32-bit value more than there are groups: 0 + 1 here, 2 + 1 in the next test.
    EXPECT_EQ(g->m_groupInts.size(), 1u);
    EXPECT_EQ(g->m_classCount, 0);
    EXPECT_FALSE(g->checkClassFlag(0, 1));
}

TEST_F(GlobalDataTest, ReadsGroupsClassesAndSizesTheManager)
{
    pack::GlobalTable t;
    t.groupInts = {11, 22, 33};
    t.head[0] = -5;
    t.aniTotal = 40;
    t.tileSetCount = 6;
    t.mlgTotal = 20;
    t.groups = {{3, 39}, {}};
    t.classes = {{7, 30, 1, 3, 2}, {0, 32, 0, 2, 0}, {0, 90, 0, 1, 0}};
    auto g = read(pack::encodeGlobalTable(t));
    ASSERT_TRUE(g->isLoaded());
    EXPECT_EQ(g->m_groupCount, 2);
    EXPECT_EQ(g->m_groupInts, (std::vector<int32_t>{11, 22, 33}));
    EXPECT_EQ(g->m_headValues[0], -5);
    EXPECT_EQ(g->m_aniTotal, 40);
    EXPECT_EQ(g->m_tileSetCount, 6);
    EXPECT_EQ(g->m_mlgTotal, 20);
    EXPECT_EQ(g->m_groupSizes, (std::vector<int16_t>{2, 0}));
    EXPECT_EQ(g->m_groupIds[0], (std::vector<int16_t>{3, 39}));
    EXPECT_TRUE(g->m_groupIds[1].empty());
    EXPECT_EQ(g->m_classCount, 3);
    EXPECT_EQ(g->m_classValue[0], 7);
    EXPECT_EQ(g->m_classAiType, (std::vector<int16_t>{30, 32, 90}));
    EXPECT_EQ(g->m_classByteA[0], 1);
    EXPECT_EQ(g->m_classByteB[0], 2);

    TARN::AnimMgr* mgr = TARN::AnimMgr::getInstance();
    EXPECT_EQ(mgr->getAnimCount(), 40);
    EXPECT_EQ(mgr->getMLGCount(), 20);
    EXPECT_EQ(TARN::Animation::getAniMLGs(), mgr->getMLGs());

    // Every bit of the mask must be set: class 2 has flags 1, so mask 3 fails, while class 0 with
    // flags 3 passes. Class numbers 3 and -1 are out of range and answer false.
    struct {
        int16_t cls;
        uint8_t mask;
        bool set;
    } flags[] = {{0, 1, true}, {1, 1, false}, {2, 3, false}, {0, 3, true}, {3, 1, false}, {-1, 1, false}};
    for (const auto& f : flags) EXPECT_EQ(g->checkClassFlag(f.cls, f.mask), f.set) << f.cls << " " << int(f.mask);
}

TEST_F(GlobalDataTest, DamagedTablesLoadNothing)
{
    pack::GlobalTable t;
    t.aniTotal = 4;
    t.mlgTotal = 4;
    t.groups = {{1, 2, 3}};
    t.classes = {{0, 30, 0, 1, 0}};
    const std::vector<uint8_t> whole = pack::encodeGlobalTable(t);
    // Cuts the table at each length short of the whole. Counts that were read before the cut must
    // go back to 0 as well, so that a half-read table cannot pass for a usable one.
    for (size_t n = 0; n < whole.size(); ++n) {
        auto g = read(std::vector<uint8_t>(whole.begin(), whole.begin() + long(n)));
        EXPECT_FALSE(g->isLoaded()) << n;
        EXPECT_EQ(g->m_groupCount, 0);
        EXPECT_EQ(g->m_classCount, 0);
        EXPECT_EQ(g->m_aniTotal, 0);
    }
    // A cut table leaves the manager without tables.
    EXPECT_EQ(TARN::AnimMgr::getInstance()->getAnimCount(), 0);

    std::vector<uint8_t> negative = whole;
    // The offset is 1 + 2 * 4 + 4 * 2 = 17; a table with another number of groups would move it.
    negative[17] = 0xff;  // animation count, after G, two ints and four values: -1
    negative[18] = 0xff;
    EXPECT_FALSE(read(negative)->isLoaded());
}
