// The level selection and the boss-level selection draw one form (12) of the demo pack: each
// must read as its own screen. The boss map keeps clear of the level nodes it draws where they
// stand, and every boss has a portrait that no part of the level selection shows.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BossFrontFixture.h"
#include "Recorder.h"
#include "ST_SelBossLevel.h"
#include "ST_SelLeve.h"
#include "engine/Texture.h"

using TARN::ST_SelBossLevel;
using TARN::ST_SelLeve;

namespace {

constexpr int kForm = TARN::UI_FORM_LEVEL_SELECT;

// A quad's source rectangle in its picture's pixels.
using Source = std::tuple<int, int, int, int>;

struct Drawn {
    Source source;
    bool onScreen;
};

class SharedSelectFormTest : public BossFrontTest {
protected:
    void SetUp() override
    {
        BossFrontTest::SetUp();
        for (int i = 0; i < 24; ++i) game->levelOpen[i] = true;
        ST_SelBossLevel::resetMeteors();
    }

    // The quads of each call, in drawing order; calls of other kinds are empty.
    std::vector<std::vector<Drawn>> calls(const std::string& texture, std::vector<bool>* labels = nullptr) const
    {
        std::vector<std::vector<Drawn>> out;
        for (const eng::DrawCall& d : m_backend->recorded()) {
            out.emplace_back();
            if (labels) labels->push_back(d.kind == eng::DrawCall::Label);
            if (d.kind != eng::DrawCall::Quads) continue;
            const std::string name = eng::TextureCache::shared().nameOf(d.textureId);
            const auto tex = d.texture.lock();
            if (!tex || name.size() < texture.size() ||
                name.compare(name.size() - texture.size(), texture.size(), texture))
                continue;
            const float w = tex->contentWidth(), h = tex->contentHeight();
            for (const eng::Quad& q : d.quads) {
                const float x0 = std::min(q.tl.x, q.br.x), x1 = std::max(q.tl.x, q.br.x);
                const float y0 = std::min(q.tl.y, q.br.y), y1 = std::max(q.tl.y, q.br.y);
                const bool on = x1 > 0 && x0 < 960 && y1 > 0 && y0 < 540;
                out.back().push_back({Source{int(q.tl.u * w), int(q.tl.v * h), int(q.br.u * w), int(q.br.v * h)}, on});
            }
        }
        return out;
    }

    // The portrait the boss selection shows for boss i: the pieces of the level-selection sheet
    // drawn on screen just before the boss's description.
    std::set<Source> portraitOf(ST_SelBossLevel* s, int boss)
    {
        s->m_selectedLevel = boss;
        m_backend->clearRecorded();
        s->paint();
        std::vector<bool> labels;
        const auto all = calls("selleve_sheet.png", &labels);
        const size_t text = size_t(std::find(labels.begin(), labels.end(), true) - labels.begin());
        std::set<Source> out;
        for (size_t c = text; c-- > 0;) {
            if (all[c].empty()) continue;
            for (const Drawn& d : all[c])
                if (d.onScreen) out.insert(d.source);
            break;
        }
        return out;
    }

    int r(int block, int i) const { return rect(kForm, block, i); }
};

}  // namespace

TEST_F(SharedSelectFormTest, TheBossMapStaysClearOfTheLevelNodesItDrawsInPlace)
{
    const int band[4] = {r(38, 0), r(38, 1), r(38, 2), r(38, 3)};
    const int panel[4] = {r(ST_SelBossLevel::BLOCK_PANEL, 0), r(ST_SelBossLevel::BLOCK_PANEL, 1),
                          r(ST_SelBossLevel::BLOCK_PANEL, 2), r(ST_SelBossLevel::BLOCK_PANEL, 3)};
    for (int b = 2; b <= 12; ++b) {
        SCOPED_TRACE(b);
        const int x = r(b, 0), y = r(b, 1), w = r(b, 2), h = r(b, 3);
        // Nothing that stands still lies in the band the bosses slide through.
        EXPECT_TRUE(x + w <= band[0] || x >= band[0] + band[2] || y + h <= band[1] || y >= band[1] + band[3]);
        if (b <= 10) {
            // Under the side panel, which is drawn after them.
            EXPECT_TRUE(x >= panel[0] && y >= panel[1] && x + w <= panel[0] + panel[2] && y + h <= panel[1] + panel[3]);
        } else {
            // The upgrade and main-menu buttons: a touch on them never drags the map.
            EXPECT_TRUE(y + h < band[1] || y > band[1] + band[3]);
        }
    }
    // The boss buttons stay in the band's rows, so sliding never takes one over those two.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const int y = r(ST_SelBossLevel::BLOCK_BOSS0 + i, 1), h = r(ST_SelBossLevel::BLOCK_BOSS0 + i, 3);
        EXPECT_GE(y, band[1]);
        EXPECT_LE(y + h, band[1] + band[3]);
    }
}

TEST_F(SharedSelectFormTest, EveryBossHasAPortraitOfItsOwnThatTheLevelSelectionNeverShows)
{
    auto* boss = enter<ST_SelBossLevel>(TARN::GST_SEL_BOSS_LEVEL);
    std::vector<std::set<Source>> portraits;
    std::set<Source> anyPortrait;
    for (int i = 0; i < 12; ++i) {
        portraits.push_back(portraitOf(boss, i));
        EXPECT_FALSE(portraits.back().empty()) << "boss " << i;
        anyPortrait.insert(portraits.back().begin(), portraits.back().end());
    }
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j) EXPECT_NE(portraits[size_t(i)], portraits[size_t(j)]) << i << ", " << j;

    // The level selection with every level open, cleared or not, at both ends of its strip.
    for (bool cleared : {false, true}) {
        // The screen reads the saved progress when it is built.
        for (int i = 0; i < 24; ++i) game->levelCleared[i] = cleared ? 1 : 0;
        TARN::Recorder::saveGameData();
        auto* levels = enter<ST_SelLeve>(TARN::GST_SEL_LEVEL);
        for (int i = 0; i < 24; ++i) game->levelOpen[i] = true;
        for (int scroll : {0, -960}) {
            SCOPED_TRACE(std::string(cleared ? "cleared, " : "open, ") + std::to_string(scroll));
            levels->m_scrollX = scroll;
            m_backend->clearRecorded();
            levels->paint();
            int shown = 0;
            for (const auto& call : calls("selleve_sheet.png"))
                for (const Drawn& d : call) {
                    if (!d.onScreen) continue;
                    ++shown;
                    EXPECT_EQ(anyPortrait.count(d.source), 0u)
                        << "a piece of a boss portrait on the level selection: " << std::get<0>(d.source) << ", "
                        << std::get<1>(d.source);
                }
            EXPECT_GT(shown, 0);
        }
    }
}
