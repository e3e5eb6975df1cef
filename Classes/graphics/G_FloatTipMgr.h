// The one list of live number tips, advanced by the screens' logic and drawn by their paint.
#pragma once

#include <vector>

#include "G_FloatTip.h"

namespace TARN {

class G_FloatTipMgr {
public:
    static G_FloatTipMgr* getShared();

    G_FloatTipMgr();
    ~G_FloatTipMgr();
    G_FloatTipMgr(const G_FloatTipMgr&) = delete;
    G_FloatTipMgr& operator=(const G_FloatTipMgr&) = delete;

    void add(int x, int y, int kind, int value);
    // The list owns the tip from here on; null is ignored.
    void add(G_FloatTip* tip);
    void update();
    void draw();
    void clear();

    const std::vector<G_FloatTip*>& tips() const { return m_tips; }

    static G_FloatTipMgr* g_ftMgrShared;

private:
    std::vector<G_FloatTip*> m_tips;
};

}  // namespace TARN
