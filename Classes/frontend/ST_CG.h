// Screen: the notice board with three one-time coin gifts, one for each of the levels 1, 3 and 7,
// claimable from the day after the level was first cleared.
#pragma once

#include <cstdint>
#include <memory>

#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_CG : public GameState {
public:
    explicit ST_CG(GST_FLAG flag);
    ~ST_CG() override;
    bool touchBegan(eng::Touch* touch) override { return true; }
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}

    // The touch rectangles {x, y, w, h} of the three gifts, then the close area.
    static const int32_t GIFT_RECT_DATA[4][4];
    static constexpr int kGiftCount = 3;
    static const int kGiftLevel[kGiftCount];
    static const int32_t kGiftCoins[kGiftCount];

    // Whether gift g, still locked, may be claimed today: its unlock date is a real date before
    // today and its level is cleared.
    static bool mayUnlock(int gift, int today);
    // A yyyymmdd integer that names a real day.
    static bool isDate(int date);

    // Null when their pictures are missing.
    std::shared_ptr<eng::Sprite> m_bgSprite;
    std::shared_ptr<eng::Sprite> m_boardSprite;
    std::shared_ptr<eng::Sprite> m_takenSprite;
    std::shared_ptr<eng::Sprite> m_giftSprite;
};

}  // namespace TARN
