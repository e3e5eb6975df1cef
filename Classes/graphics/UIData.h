// The UI layout service: every screen layout as a numbered form of numbered blocks
// (rectangles with a normal and an alternate look, each an action of one UI animation), the UI
// animations with their own module sheets, and the players of the blocks of open forms.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "rotateParam.h"

namespace TARN {

class Animation;
class AnimPlayer;
class ContractionMLG;
class FileBin;
class G_Image;
class Image;

enum UI_FORM_ID {
    UI_FORM_UPGRADE = 0,
    UI_FORM_HANGAR = 1,
    UI_FORM_LEVEL_END = 3,
    UI_FORM_PAUSE = 4,
    UI_FORM_SOUND = 5,
    UI_FORM_INFO = 7,
    UI_FORM_BATTLE_HUD = 9,
    UI_FORM_SHOP = 10,
    UI_FORM_LOADING = 11,
    UI_FORM_LEVEL_SELECT = 12,
    UI_FORM_13 = 13,
    UI_FORM_14 = 14,
    UI_FORM_15 = 15,
    UI_FORM_16 = 16,
    UI_FORM_17 = 17,
    UI_FORM_MAIN_MENU = 18,
    UI_FORM_19 = 19,
    UI_FORM_20 = 20,
    UI_FORM_21 = 21,
    UI_FORM_22 = 22,
    UI_FORM_23 = 23,
    UI_FORM_24 = 24,
    UI_FORM_TUTORIAL = 25,
    UI_FORM_26 = 26,
    UI_FORM_27 = 27,
    UI_FORM_SIGN_IN = 28,
    UI_FORM_ACHIEVEMENT = 29,
    UI_FORM_ROULETTE = 30,
    UI_FORM_BATTLE_BUTTONS = 31,
    UI_FORM_CRAZY_CLICK = 32,
    UI_FORM_TALK = 34,
    UI_FORM_RANKING = 35,
    UI_FORM_QUIZ_RESULT = 36,
    UI_FORM_QUIZ = 37,
    UI_FORM_SYSTEM = 38,
    UI_FORM_GAME_OVER = 39,
    UI_FORM_NOTICE = 43,
    UI_FORM_TITLE = 44,
};

// Indices of a block's 18 values.
enum UiBlock {
    UI_BLOCK_ANIM = 2,
    UI_BLOCK_ACTION = 3,
    UI_BLOCK_ALT_START = 7,
    UI_BLOCK_X = 9,
    UI_BLOCK_Y = 10,
    UI_BLOCK_W = 11,
    UI_BLOCK_H = 12,
    UI_BLOCK_ALT_ANIM = 15,
    UI_BLOCK_ALT_ACTION = 16,
    UI_BLOCK_VALUE_COUNT = 18,
};

struct BlockPlayer {
    bool alternate = false;
    std::unique_ptr<AnimPlayer> player;
};
// Keyed by (form, block), visited by form and then by block.
using BlockPlayerMap = std::map<std::pair<int, int>, BlockPlayer>;

class UIData {
public:
    UIData();
    ~UIData();
    UIData(const UIData&) = delete;
    UIData& operator=(const UIData&) = delete;

    ContractionMLG** getMlgs() const { return m_uiMlgs; }

    // ---- Tables ----
    int getFormCount() const;
    int getBlockCount(int form) const;
    // The block's 18 values, or null for a form or block out of range.
    const int16_t* getBlockData(int form, int block) const;
    const int16_t* getFormOrigin(int form) const;
    int getUIAnimCount() const;
    Animation* getUIAnim(int anim) const;
    int getUIMlgCount() const;

    // ---- Rectangles and hit tests ----
    void getBlock(int form, int block, int* out) const;   // scaled by the draw scales
    void getBlock1(int form, int block, int* out) const;  // unscaled
    bool isPointerInBlock(float x, float y, int form, int block) const;
    bool isPointerInBlock(float x, float y, const int* rect) const;

    // ---- Open forms and looks ----
    void openFrame(int form);
    void closeFrame(int form);
    void drawFrame(int form);
    void drawBlockAnim(int form, int block);
    void draw();
    void setChangeColor(int form, int block, int colour);
    void changePlayer(int form, int block, bool alternate);
    // Kind 0 looping player, 1 play-once player, anything else no player.
    void changePlayer(int form, int block, int kind);
    void setchangePlayer(int form, int from, int to, int selected, bool look);
    void touch(int x, int y);
    void setBlockAnimStop(int form, int block);
    bool isActionOver(int form, int block) const;
    // The entry of (form, block), or null when it is not open.
    const BlockPlayer* getBlockPlayer(int form, int block) const;
    AnimPlayer* getPlayer(int form, int block) const;
    const BlockPlayerMap& getBlockPlayers() const { return m_blockPlayers; }

    // ---- Drawing a block's player elsewhere ----
    void drawBlockAnim(int form, int block, const rotateParam* rotate);
    void drawBlockAnim(int form, int block, float x, float y, const rotateParam* rotate);
    void drawBlockAnimRotation(int form, int block, float angle);
    void drawBlockAnim(int form, int block, float sx, float sy);
    void drawBlockAnimPosition(int form, int block, float x, float y, float sx, float sy);
    void drawBlockAnimPosition(int form, int block, float x, float y, float sx, float sy, float angle);
    void drawBlockAnimPosition(int form, int block, float x, float y, float flip);
    void drawBlockAnimLine(int form, int block, int y);
    void drawblockAnimHold(int form, int block, int frame);
    void drawAnimToBlock(int form, int block, const int* rect);
    void drawAnimToBlockRotation(int form, int block, const int* rect, float angle);
    void drawAnimToBlockXY(int form, int block, const int* rect);
    void drawAnimToBlockAbove(int form, int block, const int* rect);
    void drawAnimToDest(int form, int block, int destForm, int destBlock);
    void drawAnimToDestAbove(int form, int block, int destForm, int destBlock);
    void drawAnimToDest(int form, int block, int destForm, int destBlock, float dy);

    // ---- Pulse and drop-in ----
    void drawBlockDynamicAnim(int form, int block, float min, float step);
    void drawBlockDynamicAnim(int form, int block, float x, float y, float min, float step);
    void drawBlockDynamicAnimRotation(int form, int block, float x, float y, float min, float step, float angle);
    void drawBlockDynamicAnim(int form, int block, float x, float y, float min, float step, float factor);
    void drawBlockAnimDrop(int form, int block, int step);
    void drawBlockAnimDropOne(int form, int block, int step);
    void drawBlockAnimDropTwo(int form, int block, int step);
    int drawBlockAnimDropDisappear(int form, int block, int step);

    // ---- The free player ----
    void drawAnim(int anim, int action, int x, int y);
    void drawAnimOnce(int anim, int action, int x, int y);
    void drawBlockAnimOnce(int form, int block);
    bool uid_IsDrawLastFrame() const;
    AnimPlayer* getFreePlayer() const { return m_freePlayer; }

    // ---- Numbers and the debug outline ----
    void drawImageNum(Image* digits, long value, int form, int block, uint8_t anchor);
    void drawImageNum(Image* digits, long value, const int* point, uint8_t anchor);
    void drawGImageNum(G_Image* digits, long value, int form, int block, float scale, uint8_t anchor);
    void drawGImageNumAbove(G_Image* digits, long value, const int* rect, float scale, uint8_t anchor);
    void drawGImageNumColor(G_Image* digits, long value, int form, int block, int colour, uint8_t anchor);
    void drawImageCharNum(const char* text, int form, int block, uint8_t anchor);
    void drawImageCharNum(int value, int form, int block, uint8_t anchor);
    void fillRect(int form, int block, bool closed, bool unused);

    // Drop-in positions of the shared counters, for the screens' own checks.
    int getDropCounter(int which) const;

    // ---- Loading, in the constructor's order ----
    void LoadUIData();
    void LoadUIStringData(FileBin* in);
    void LoadFormData(FileBin* in);
    void LoadUIAni();
    ContractionMLG* loadUIAni(int sheet);
    void CorrectFormData();

private:
    void drawFreePlayer(int anim, int action, int x, int y, bool once);
    struct DropCounter {
        int y = 0;
        int form = -1;  // the form it last dropped a block of; reopening that form restarts it
    };

    bool hasLook(int anim, int action) const;
    AnimPlayer* makePlayer(int anim, int action, int kind) const;
    // Replaces the entry of (form, block) with a player of the given look.
    void rebuild(int form, int block, bool alternate, int kind);
    void drawPlayer(AnimPlayer* player, float x, float y, bool flip, const rotateParam* rotate);
    void holdPlayer(AnimPlayer* player, float x, float y);
    void pulse(AnimPlayer* player, float min, float step) const;
    void drop(DropCounter& c, int form, int block, int step);
    void useUiSheets() const;
    void useGameSheets() const;
    void blockCentre(int form, int block, int& cx, int& cy) const;

    int16_t*** m_forms = nullptr;
    int16_t** m_formOrigin = nullptr;
    Animation** m_uiAnims = nullptr;
    ContractionMLG** m_uiMlgs = nullptr;
    AnimPlayer* m_freePlayer = nullptr;
    BlockPlayerMap m_blockPlayers;

    bool m_freeIsOnce = false;
    DropCounter m_drops[3];
};

}  // namespace TARN
