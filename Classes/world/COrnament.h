// One flying obstacle: crosses the view at a height band of its kind, costs the craft a hit
// point on contact and may drop coins when shot down.
#pragma once

#include <cstdint>

namespace TARN {

class AnimPlayer;

enum { ANI_ORNAMENT = 27 };

class COrnament {
public:
    COrnament(int animId, int kind);
    ~COrnament();
    COrnament(const COrnament&) = delete;
    COrnament& operator=(const COrnament&) = delete;

    // False: the list deletes the obstacle.
    bool logic();
    void paint();
    bool logicTrap();
    void addHp(int delta);
    void setStateTrap();
    void createGolds();
    void updateColBox();
    // 1 while dying.
    int getTrapState() const { return m_action % 2 != 0 ? 1 : 0; }
    // The kind's next variant: each kind alternates for the whole run, starting odd.
    static int getActionIndex(int unused, int kind);
    // Tests: puts every kind's toggle back to its state at launch.
    static void resetVariants();

    float m_x = 0, m_y = 0;
    int32_t m_slot = 0;
    int32_t m_animId = ANI_ORNAMENT;
    int32_t m_action = 0;
    int32_t m_variant = 0;
    int16_t m_box[4] = {0, 0, 0, 0};
    int32_t m_hp = 30;
    AnimPlayer* m_player = nullptr;  // owned
    float m_speed = 0;
    bool m_soundOnce = true;

private:
    void restartPlayer();
};

}  // namespace TARN
