// Screen: level loading. Clears what the last battle left, resets the per-level counters,
// loads the current level one scene-manager step a frame behind a progress bar, prepares the
// craft and starts the battle.
#pragma once

#include <cstdint>
#include <memory>

#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_LOAD : public GameState {
public:
    // Hint lines, GB2312, one 512-byte row each.
    static const char TIP_DATA[9][512];

    explicit ST_LOAD(GST_FLAG flag);
    ~ST_LOAD() override;

    void paint() override;
    void logic() override;

    void setLoadLevelData();
    void setLevelBuff();

    // Makes the level current and requests this screen for it; endless mode for level 36.
    // False for a level id that is neither 0-23 nor 36.
    static bool requestLevel(int level);

    int getLoadStep() const { return m_loadStep; }
    int getTipIndex() const { return m_tipIndex; }
    const char* getTipText() const { return TIP_DATA[m_tipIndex]; }

private:
    int32_t m_loadStep = 0;
    int32_t m_tipIndex = 0;
    std::shared_ptr<eng::Sprite> m_bgSprite;  // null when the picture is missing

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
