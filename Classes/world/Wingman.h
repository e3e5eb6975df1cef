// The wingman: follows the craft 80 units behind and 45 above, animates and fires its own
// emitter row (16 + 3 x weapon set + level) without the gun's rest.
#pragma once

#include <cstdint>

#include "XOBJ.h"
#include "rotateParam.h"

namespace TARN {

class Wingman : public XOBJ {
public:
    ~Wingman() override;

    static Wingman* getInstance();
    // Tests only: the game keeps the wingman for the whole run.
    static void destroyInstance();

    void Wingman_Creat_Single(XOBJ* obj);
    // The level load frees every animation: the wingman lets go of its player and its craft
    // and stays hidden until the next craft sets it up again.
    void Wingman_Reset();
    void Wingman_Creat(XOBJ* obj);
    void Wingman_ReCreate(int row, XOBJ* obj);
    void Wingman_Set_ActionID(int action);
    void Wingman_setLevel(int level);
    bool Wingman_LevelUp_Single();
    void Wingman_set_OpenParticle(bool on) { m_bFire = on ? 1 : 0; }
    void Wingman_CreatLaser(XOBJ* obj, short row);
    void Wingman_CreatParticle(XOBJ* obj, short row);
    void Wingman_Update_Pos();
    void Wingman_Set_Pos(XOBJ* obj);
    void Wingman_set_Pos(float x, float y);

    void paint() override;
    void logic() override;
    void Wingman_Logic();
    void Wingman_Paint();

    // The followed object, null once it has been removed.
    XOBJ* getFollow() const;
    int getCountdownCount() const;
    // The row the next due entry fires from.
    int currentRow() const;

    int16_t m_wingAnimId = 4;
    int16_t* m_countdown = nullptr;  // DArray, owned
    int16_t m_wingActionId = 0;
    int16_t m_emitRow = -1;
    int16_t m_posX = 0, m_posY = 0;
    int16_t m_wingLevel = 0;
    uint8_t m_bActive = 0;
    uint32_t m_follow = 0;  // handle of the followed object, not owned
    uint8_t m_bFire = 0;
    rotateParam m_wingRotate;

    static Wingman* curWingman;

private:
    Wingman();
    void fireOnce(short row);
    void resizeCountdown(int row);
};

}  // namespace TARN
