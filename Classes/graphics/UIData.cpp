/*
 * Loads the interface's forms, animations and sheets, and runs the players that animate the blocks
 * of open forms. A form is a list of blocks whose values give a rectangle, a main look and an
 * alternate look; openFrame makes a player for each block that has a look, and closeFrame destroys
 * them. Drawing, touches and look changes all go through that map of players, keyed by form and
 * block. Sheets are set on Animation as a whole, so drawing switches to the interface's sheets and
 * back to the game's.
 */
#include "UIData.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "Animation.h"
#include "AnimationData.h"
#include "CGame.h"
#include "ContractionMLG.h"
#include "DArray.h"
#include "FileBin.h"
#include "LoadCursor.h"
#include "LoopFac.h"
#include "OnceFac.h"
#include "Tools.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const char* const kFolder = "GameRes/";

// Truncation toward zero that stays defined for touch points far off the screen.
int truncToInt(float v)
{
    // NaN is the one value unequal to itself, and it becomes 0.
    if (!(v == v)) return 0;
    // As a float this limit is 2147483648, the first value an int cannot hold, so >= catches
    // everything too large for the cast below.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return int(v);
}

void drawScales(float& sx, float& sy)
{
    // Without a game instance the scale stays 1, so block geometry still works.
    sx = sy = 1.0f;
    if (CGame::hasInstance()) {
        sx = CGame::getInstance()->drawScaleX;
        sy = CGame::getInstance()->drawScaleY;
    }
}

}  // namespace

UIData::UIData()
{
    LoadUIData();
    LoadUIAni();
    // Must follow LoadUIData: it shifts the blocks, while the form origins were copied from them
    // unshifted.
    CorrectFormData();
    m_freePlayer = nullptr;
}

UIData::~UIData()
{
    // Players go before the animations they were made from, and the elements of an array before
    // the array itself.
    delete m_freePlayer;
    m_freePlayer = nullptr;
    m_blockPlayers.clear();
    for (int i = 0, n = DArray::getLenght(m_uiAnims); i < n; ++i) delete m_uiAnims[i];
    DArray::freeArray(m_uiAnims);
    for (int i = 0, n = DArray::getLenght(m_uiMlgs); i < n; ++i) delete m_uiMlgs[i];
    DArray::freeArray(m_uiMlgs);
    DArray::freeArray3(m_forms);
    DArray::freeArray2(m_formOrigin);
}

// ---------------------------------------------------------------- loading

void UIData::LoadUIData()
{
    char path[128];
    std::snprintf(path, sizeof path, "%s%s", kFolder, "5.gameres");
    FileBin* in = new FileBin(path, FILE_STORAGE_BIG_ENDIAN);
    // Both loaders read the same stream, so the string groups must be passed first to bring it to
    // the form table.
    LoadUIStringData(in);
    LoadFormData(in);
    delete in;
}

void UIData::LoadUIStringData(FileBin* in)
{
    LoadCursor c(*in);
    const int groups = c.i16();
    for (int g = 0; g < groups; ++g) {
        const int k = c.count16();
        // A count the rest of the file cannot hold means the file is damaged: stop here.
        if (!c.fits(k, 2)) {
            eng::log("[UIData] string group %d of %d is damaged", g, groups);
            return;
        }
        c.skip(uint32_t(k) * 2);
        char* text = c.text();
        if (!text) {
            eng::log("[UIData] string group %d of %d has no text", g, groups);
            return;
        }
        // No text is kept; it is read only to move the stream past it.
        delete[] text;
    }
}

void UIData::LoadFormData(FileBin* in)
{
    LoadCursor c(*in);
    int forms = c.count16();
    // Every form takes at least its 2-byte block count.
    if (!c.fits(forms, 2)) forms = 0;
    if (forms == 0) return;
    // The table is built level by level: the list of forms here, then a block list for each form
    // and a value array for each block.
    m_forms = reinterpret_cast<int16_t***>(DArray::array3_new1(forms));
    m_formOrigin = DArray::array2_new<int16_t>(forms, 2);
    if (!m_forms || !m_formOrigin) return;
    const uint32_t blockBytes = UI_BLOCK_VALUE_COUNT * 2;
    // Damage ends the table; the forms read before it stay, the rest are empty.
    for (int f = 0; f < forms && c.ok(); ++f) {
        int blocks = c.count16();
        // The size is compared in 64 bits, and a count that is too large is cut to the whole
        // blocks the file still holds.
        if (uint64_t(blocks) * blockBytes > c.remaining()) {
            int fit = int(c.remaining() / blockBytes);
            eng::log("[UIData] form %d holds %d blocks but the file has room for %d", f, blocks, fit);
            blocks = fit;
        }
        // A form without blocks stays an empty form: no block list, origin (0, 0).
        if (blocks == 0) continue;
        void*** outer = reinterpret_cast<void***>(m_forms);
        DArray::array3_new2(outer, f, blocks);
        for (int b = 0; b < blocks; ++b) {
            int16_t* v = static_cast<int16_t*>(DArray::array3_new3(outer, 2, f, b, UI_BLOCK_VALUE_COUNT));
            for (int i = 0; i < UI_BLOCK_VALUE_COUNT; ++i) {
                const int16_t value = c.i16();
                // The value is read even when its array is missing, so the cursor stays in step
                // with the file.
                if (v) v[i] = value;
            }
        }
        // Block 0 gives the form's origin. It is copied here, before CorrectFormData moves the
        // blocks.
        const int16_t* origin = getBlockData(f, 0);
        if (origin) {
            m_formOrigin[f][0] = origin[UI_BLOCK_X];
            m_formOrigin[f][1] = origin[UI_BLOCK_Y];
        }
    }
}

void UIData::LoadUIAni()
{
    char path[128];
    std::snprintf(path, sizeof path, "%s%s", kFolder, "show.gameshowi");
    FileBin* in = new FileBin(path, FILE_STORAGE_BIG_ENDIAN);
    LoadCursor c(*in);
    int anims = c.i16();
    int sheets = c.i16();
    if (anims < 0) anims = 0;
    if (sheets < 0) sheets = 0;
    if (anims > 0) m_uiAnims = DArray::array_new<Animation*>(anims);
    if (sheets > 0) m_uiMlgs = DArray::array_new<ContractionMLG*>(sheets);
    if (anims > 0 && c.fits(int64_t(anims) + 1, 4)) {
        // The animations are preceded by one 4-byte value more than their number, so 3 animations
        // skip 16 bytes.
        c.skip(uint32_t(anims + 1) * 4);
        for (int i = 0; i < anims && m_uiAnims; ++i) {
            AnimationData* data = AnimationData::loadFromStream(in);
            if (!data) {
                // The cursor is lost with a damaged record; the animations after it stay empty.
                eng::log("[UIData] UI animation %d of %d is damaged", i, anims);
                break;
            }
            m_uiAnims[i] = new Animation(data);
        }
    } else if (anims > 0) {
        eng::log("[UIData] the UI animation set is too short for %d animations", anims);
    }
    delete in;

    // One pass over the position file: every animation takes its own pairs in turn.
    std::snprintf(path, sizeof path, "%s%s", kFolder, "show.xy");
    // Unlike the two files above, this one is little-endian.
    FileBin* xy = new FileBin(path, FILE_STORAGE_LITTLE_ENDIAN);
    LoadCursor pairs(*xy);
    for (int i = 0, n = DArray::getLenght(m_uiAnims); i < n; ++i) {
        AnimationData* data = m_uiAnims[i] ? m_uiAnims[i]->getAnimationData() : nullptr;
        // Loading stops at the first damaged animation, so gaps lie only at the end and skipping
        // them cannot shift the pairs of the others.
        if (!data) continue;
        for (size_t p = 0; p < data->m_partX.size() && p < data->m_partY.size(); ++p) {
            // Parts past the file's end keep the positions of their part words.
            if (!pairs.fits(1, 8)) break;
            data->m_partX[p] = pairs.i32();
            data->m_partY[p] = pairs.i32();
        }
    }
    delete xy;

    // Sheets are found by number, sheet 0 in "0.umd". One that fails leaves a null slot, and the
    // others keep their indices.
    for (int i = 0, n = DArray::getLenght(m_uiMlgs); i < n; ++i) m_uiMlgs[i] = loadUIAni(i);
}

ContractionMLG* UIData::loadUIAni(int sheet)
{
    char path[128];
    std::snprintf(path, sizeof path, "%s%d%s", kFolder, sheet, ".umd");
    ContractionMLG* mlg = new ContractionMLG();
    if (mlg->initWithFile(path)) return mlg;
    delete mlg;
    eng::log("[UI_Data::loadUIAnimMlg] load ui MLG[%s] has failed!", path);
    return nullptr;
}

// Shifts each block but not the saved origins. As getBlock1 subtracts the origin, block 0 comes
// out at (360, 110), and a block that lay 20 to its right at x 380.
void UIData::CorrectFormData()
{
    for (int f = 0, forms = getFormCount(); f < forms; ++f) {
        for (int b = 0, blocks = getBlockCount(f); b < blocks; ++b) {
            int16_t* v = m_forms[f][b];
            if (!v) continue;
            // Adding as unsigned makes overflow wrap in a defined way: 32767 + 360 is stored as
            // -32409.
            v[UI_BLOCK_X] = int16_t(uint16_t(uint16_t(v[UI_BLOCK_X]) + 360u));
            v[UI_BLOCK_Y] = int16_t(uint16_t(uint16_t(v[UI_BLOCK_Y]) + 110u));
        }
    }
}

// ---------------------------------------------------------------- tables

int UIData::getFormCount() const { return DArray::getLenght(m_forms); }

int UIData::getBlockCount(int form) const
{
    if (form < 0 || form >= getFormCount()) return 0;
    return DArray::getLenght(m_forms[form]);
}

// Null for a form or block out of range. The other methods rely on this as their bounds check, so
// table values should be reached through it.
const int16_t* UIData::getBlockData(int form, int block) const
{
    if (block < 0 || block >= getBlockCount(form)) return nullptr;
    return m_forms[form][block];
}

const int16_t* UIData::getFormOrigin(int form) const
{
    if (form < 0 || form >= getFormCount() || !m_formOrigin) return nullptr;
    return m_formOrigin[form];
}

int UIData::getUIAnimCount() const { return DArray::getLenght(m_uiAnims); }

Animation* UIData::getUIAnim(int anim) const
{
    if (anim < 0 || anim >= getUIAnimCount()) return nullptr;
    return m_uiAnims[anim];
}

int UIData::getUIMlgCount() const { return DArray::getLenght(m_uiMlgs); }

// True when the animation was loaded and has the action. makePlayer indexes m_uiAnims directly and
// depends on this test; a negative index in a block counts as no look.
bool UIData::hasLook(int anim, int action) const
{
    if (anim < 0 || action < 0) return false;
    const Animation* a = getUIAnim(anim);
    const AnimationData* d = a ? a->getAnimationData() : nullptr;
    return d && action < int(d->m_actionLength.size());
}

// Kind 0 loops, kind 1 plays once, and other kinds give null. The caller owns the player.
AnimPlayer* UIData::makePlayer(int anim, int action, int kind) const
{
    if (!hasLook(anim, action)) return nullptr;
    if (kind == 0) return LoopFac().CreatePlayer(m_uiAnims[anim], action, true);
    if (kind == 1) return OnceFac().CreatePlayer(m_uiAnims[anim], action, true);
    return nullptr;
}

// ---------------------------------------------------------------- rectangles

void UIData::getBlock1(int form, int block, int* out) const
{
    const int16_t* v = getBlockData(form, block);
    const int16_t* origin = getFormOrigin(form);
    // A missing block leaves out as it was, so callers fill it beforehand.
    if (!v || !origin || !out) return;
    out[0] = int(v[UI_BLOCK_X]) - int(origin[0]);
    out[1] = int(v[UI_BLOCK_Y]) - int(origin[1]);
    out[2] = v[UI_BLOCK_W];
    out[3] = v[UI_BLOCK_H];
}

void UIData::getBlock(int form, int block, int* out) const
{
    int r[4] = {0, 0, 0, 0};
    if (!out || !getBlockData(form, block)) return;
    getBlock1(form, block, r);
    float sx, sy;
    drawScales(sx, sy);
    out[0] = int(float(r[0]) * sx);
    out[1] = int(float(r[1]) * sy);
    out[2] = int(float(r[2]) * sx);
    out[3] = int(float(r[3]) * sy);
}

bool UIData::isPointerInBlock(float x, float y, int form, int block) const
{
    // A block that does not exist is never hit (not even at the origin).
    if (!getBlockData(form, block)) return false;
    int r[4] = {0, 0, 0, 0};
    // Hits are tested against the scaled rectangle, in the same coordinates that draw() uses.
    getBlock(form, block, r);
    return isPointerInBlock(x, y, r);
}

bool UIData::isPointerInBlock(float x, float y, const int* rect) const
{
    if (!rect) return false;
    // Far edges in 64 bits, brought back into range: a block near the int limits must not wrap.
    auto edge = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    return Tools::isPointInRect(truncToInt(x), truncToInt(y), rect[0], rect[1], edge(0LL + rect[0] + rect[2]),
                                edge(0LL + rect[1] + rect[3]));
}

// Works on the unscaled rectangle, unlike draw(), which takes its centres from getBlock. A missing
// block gives (0, 0).
void UIData::blockCentre(int form, int block, int& cx, int& cy) const
{
    int r[4] = {0, 0, 0, 0};
    getBlock1(form, block, r);
    cx = r[0] + r[2] / 2;
    cy = r[1] + r[3] / 2;
}

// ---------------------------------------------------------------- open forms

void UIData::openFrame(int form)
{
    if (form < 0 || form >= getFormCount()) return;
    // Opening a form puts its drop counters back to 0, even if the form was open already.
    for (DropCounter& c : m_drops) {
        if (c.form == form) c.y = 0;
    }
    // Starts at 1 because block 0 only carries the origin, so it never gets a player.
    for (int b = 1, n = getBlockCount(form); b < n; ++b) {
        const int16_t* v = getBlockData(form, b);
        if (!v) continue;
        auto key = std::make_pair(form, b);
        // A block that already has an entry keeps it, so opening an open form again does not
        // restart its animations.
        if (m_blockPlayers.count(key)) continue;
        if (!hasLook(v[UI_BLOCK_ANIM], v[UI_BLOCK_ACTION])) continue;
        const bool start = v[UI_BLOCK_ALT_START] != 0;
        // A block may ask to start in its alternate look; if that look does not exist, the player
        // is made from the main one.
        const bool alt = start && hasLook(v[UI_BLOCK_ALT_ANIM], v[UI_BLOCK_ALT_ACTION]);
        BlockPlayer entry;
        entry.alternate = start;
        entry.player.reset(alt ? makePlayer(v[UI_BLOCK_ALT_ANIM], v[UI_BLOCK_ALT_ACTION], 0)
                               : makePlayer(v[UI_BLOCK_ANIM], v[UI_BLOCK_ACTION], 0));
        m_blockPlayers.emplace(key, std::move(entry));
    }
}

// Erasing an entry destroys its player, so pointers from getPlayer or getBlockPlayer for this form
// must not be used afterwards.
void UIData::closeFrame(int form)
{
    if (form < 0 || form >= getFormCount()) return;
    for (int b = 1, n = getBlockCount(form); b < n; ++b) m_blockPlayers.erase(std::make_pair(form, b));
}

// The pointer leads into the map and stays good until the entry is erased, by closeFrame or by a
// change of look.
const BlockPlayer* UIData::getBlockPlayer(int form, int block) const
{
    auto it = m_blockPlayers.find(std::make_pair(form, block));
    return it == m_blockPlayers.end() ? nullptr : &it->second;
}

AnimPlayer* UIData::getPlayer(int form, int block) const
{
    const BlockPlayer* e = getBlockPlayer(form, block);
    return e ? e->player.get() : nullptr;
}

void UIData::useUiSheets() const { Animation::setAniMLGs(m_uiMlgs, getUIMlgCount()); }

void UIData::useGameSheets() const
{
    AnimMgr* mgr = AnimMgr::getInstance();
    Animation::setAniMLGs(mgr->getMLGs(), mgr->getMLGCount());
}

// Draws between the two sheet switches. Without the second one, game animations drawn next would
// take their pictures from the interface's sheets.
void UIData::drawPlayer(AnimPlayer* player, float x, float y, bool flip, const rotateParam* rotate)
{
    if (!player) return;
    useUiSheets();
    player->drawAction(x, y, flip, rotate, 0);
    useGameSheets();
}

void UIData::holdPlayer(AnimPlayer* player, float x, float y)
{
    if (!player) return;
    useUiSheets();
    player->drawFrame(x, y, false, nullptr, 0);
    useGameSheets();
}

void UIData::drawBlockAnim(int form, int block)
{
    AnimPlayer* p = getPlayer(form, block);
    if (!p) return;
    int cx, cy;
    blockCentre(form, block, cx, cy);
    drawPlayer(p, float(cx), float(cy), false, nullptr);
}

void UIData::drawFrame(int form)
{
    if (form < 0 || form >= getFormCount()) return;
    for (int b = 0, n = getBlockCount(form); b < n; ++b) drawBlockAnim(form, b);
}

void UIData::draw()
{
    // Covers the players of every open form, whereas drawFrame is limited to one.
    for (auto& kv : m_blockPlayers) {
        AnimPlayer* p = kv.second.player.get();
        if (!p) continue;
        int r[4] = {0, 0, 0, 0};
        getBlock(kv.first.first, kv.first.second, r);
        drawPlayer(p, float(r[0] + r[2] / 2), float(r[1] + r[3] / 2), false, nullptr);
    }
}

void UIData::setChangeColor(int form, int block, int colour)
{
    if (AnimPlayer* p = getPlayer(form, block)) p->setTransparency(colour);
}

// Replaces the block's player with a new one, so the animation starts over even if the look is
// unchanged. The entry is stored even when makePlayer gives null.
void UIData::rebuild(int form, int block, bool alternate, int kind)
{
    const int16_t* v = getBlockData(form, block);
    if (!v) return;
    const int anim = alternate ? v[UI_BLOCK_ALT_ANIM] : v[UI_BLOCK_ANIM];
    const int action = alternate ? v[UI_BLOCK_ALT_ACTION] : v[UI_BLOCK_ACTION];
    auto key = std::make_pair(form, block);
    // The old entry must go first, since emplace leaves an existing key as it is.
    m_blockPlayers.erase(key);
    BlockPlayer entry;
    entry.alternate = alternate;
    entry.player.reset(makePlayer(anim, action, kind));
    m_blockPlayers.emplace(key, std::move(entry));
}

// Sets the look named by the bool. It needs an open entry and an existing alternate look, even
// when going back to the main one; otherwise nothing changes.
void UIData::changePlayer(int form, int block, bool alternate)
{
    const BlockPlayer* e = getBlockPlayer(form, block);
    const int16_t* v = getBlockData(form, block);
    if (!e || !v || !hasLook(v[UI_BLOCK_ALT_ANIM], v[UI_BLOCK_ALT_ACTION])) return;
    rebuild(form, block, alternate, 0);
}

// Flips the current look and takes the player kind from the int. The argument's type alone picks
// the overload: false asks for the main look, while 0 flips to a looping player.
void UIData::changePlayer(int form, int block, int kind)
{
    const BlockPlayer* e = getBlockPlayer(form, block);
    const int16_t* v = getBlockData(form, block);
    if (!e || !v || !hasLook(v[UI_BLOCK_ALT_ANIM], v[UI_BLOCK_ALT_ACTION])) return;
    rebuild(form, block, !e->alternate, kind);
}

void UIData::setchangePlayer(int form, int from, int to, int selected, bool look)
{
    // The selected block gets look and the rest of the range the opposite. From 2 to 4 with 3
    // selected and look true, block 3 shows its alternate look, and 2 and 4 their main ones.
    for (int b = from; b <= to; ++b) changePlayer(form, b, b == selected ? look : !look);
}

void UIData::touch(int x, int y)
{
    for (auto& kv : m_blockPlayers) {
        const int form = kv.first.first, block = kv.first.second;
        int r[4] = {0, 0, 0, 0};
        getBlock(form, block, r);
        if (!isPointerInBlock(float(x), float(y), r)) continue;
        const int16_t* v = getBlockData(form, block);
        // A hit block without an alternate look does not end the search, so another block under
        // the same point can still react.
        if (!v || !hasLook(v[UI_BLOCK_ALT_ANIM], v[UI_BLOCK_ALT_ACTION])) continue;
        // The entry is replaced, so the walk must end here.
        rebuild(form, block, !kv.second.alternate, 0);
        return;
    }
}

void UIData::setBlockAnimStop(int form, int block)
{
    // Among the players here, LoopPlayer's controller tests this flag, while those of OncePlayer
    // and SlowPlayer do not.
    if (AnimPlayer* p = getPlayer(form, block)) p->setAnimPlayerFlag(ANIM_PLAYER_FLAG_HOLD);
}

bool UIData::isActionOver(int form, int block) const
{
    AnimPlayer* p = getPlayer(form, block);
    // False also when the block has no player, so code that waits for the end must know that one
    // exists.
    return p && p->isActionOver();
}

}  // namespace TARN
