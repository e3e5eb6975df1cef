/*
 * Draws the frame with eight scores on it and turns touches on two blocks into a way out or an
 * opened page. A press changes a button's look, moves keep that look in step with the finger, and
 * only the release acts, so sliding off a button cancels it. The back button and the back key
 * share leaveState for their destination. The scores are read from the global record at each
 * paint, so the screen holds no copy of them.
 */
#include "ST_RANKING.h"

#include "CGame.h"
#include "G_ButtonGroup.h"
#include "ST_SMS.h"
#include "UIData.h"

namespace TARN {

namespace {

constexpr int FORM = UI_FORM_RANKING;
enum { BACK = 14, LINK = 15, FIRST_LINE = 17 };
constexpr int kLines = 8;

// The back and link buttons show their alternate look while pressed, one at a time.
const G_ButtonGroup kPressLook(FORM, {BACK, LINK}, G_ButtonGroup::CLICK_NONE, G_ButtonGroup::LOOK_ALTERNATE);
}  // namespace

ST_RANKING::ST_RANKING(GST_FLAG flag) : GameState(flag), m_formScope({FORM}) {}

ST_RANKING::~ST_RANKING() = default;

int32_t ST_RANKING::scoreOnLine(int line)
{
    if (line < 0 || line >= kLines) return 0;
    return game()->highScores[kLines - 1 - line];
}

void ST_RANKING::paint()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    ui->drawFrame(FORM);
    if (!g->imgRankingNum) return;
    for (int i = 0; i < kLines; ++i) ui->drawImageNum(g->imgRankingNum, scoreOnLine(i), FORM, FIRST_LINE + i, 9);
}

bool ST_RANKING::touchBegan(eng::Touch* touch)
{
    UIData* ui = game()->uiData;
    if (!touch) return true;
    for (int b : {BACK, LINK}) {
        if (!ui->isPointerInBlock(touch->x, touch->y, FORM, b)) continue;
        playButtonClick();
        ui->setchangePlayer(FORM, BACK, LINK, b, true);
        break;
    }
    return true;
}

void ST_RANKING::touchMoved(eng::Touch* touch)
{
    UIData* ui = game()->uiData;
    if (!touch) return;
    for (int b : {BACK, LINK}) {
        if (ui->isPointerInBlock(touch->x, touch->y, FORM, b)) {
            playButtonClick();
            ui->setchangePlayer(FORM, BACK, LINK, b, true);
        } else {
            // Sliding off a button restores its normal look here, since a release outside both
            // blocks resets nothing.
            kPressLook.show(b, false);
        }
    }
}

void ST_RANKING::touchEnded(eng::Touch* touch)
{
    UIData* ui = game()->uiData;
    if (!touch) return;
    if (ui->isPointerInBlock(touch->x, touch->y, FORM, LINK)) {
        ST_SMS::sms_openUrl(URL_TYPE_RANKING);
        kPressLook.show(LINK, false);
    } else if (ui->isPointerInBlock(touch->x, touch->y, FORM, BACK)) {
        game()->SetState(leaveState());
        kPressLook.show(BACK, false);
    }
}

GST_FLAG ST_RANKING::leaveState()
{
    const GST_FLAG prev = game()->getPreStateFlag();
    return prev == GST_SCRIPT || prev == GST_SCRIPT_DLG ? GST_RUN : prev;
}

void ST_RANKING::backKeyPressed() { game()->SetState(leaveState()); }

}  // namespace TARN
