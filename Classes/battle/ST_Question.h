// Screen: a quiz question over the frozen battle. Answer A, B or C, confirm, read the verdict;
// the next tap goes on to the end-of-level screens.
#pragma once

#include <cstdint>

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class UIData;

class ST_Question : public GameState {
public:
    explicit ST_Question(GST_FLAG flag);
    ~ST_Question() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override {}
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}
    void backKeyPressed() override {}
    void menuKeyPressed() override {}

    // The screen's own head-up display and its hit-point cells.
    static void paintBuff();
    static void paintHeroHp(int hp);
    // Sets the reward flags of the question answered right.
    void rewardLogic() const;

    // The cells that paintHeroHp covers for hp: {x, w} of the black cover on cell block 30 and
    // on block 31 (w 0: not covered), each cell rectangle given as {x, w}.
    struct HpCover {
        int x30, w30, x31, w31;
    };
    static HpCover hpCover(int hp, const int* cell30, const int* cell31);

    // GB2312, zero-ended: the question with its three answers, and the line of a right answer.
    static const char QUESTION_DATA[10][512];
    static const char REWARD_DATA[10][512];
    static const int32_t ANSWER_DATA[10];
    static const char NO_REWARD[];

    int32_t m_chosen = -1;
    int32_t m_question = 0;
    int32_t m_verdict = -1;

    G_FormScope m_formScope;  // the forms open while the screen lives

private:
    // The question (verdict -1) or the verdict's line (1 right, 0 wrong) in its block.
    void writeText(UIData* ui, int verdict) const;
};

}  // namespace TARN
