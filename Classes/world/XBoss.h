// A boss that switches paths by the share of hit points it has lost: an entry path, then one of
// three paths, a particle row fired on leaving each phase, contact damage, and a score on death.
// No class id makes one; it is complete in itself.
#pragma once

#include "XOBJ.h"

namespace TARN {

class XBoss : public XOBJ {
public:
    XBoss();
    ~XBoss() override;

    void initialize() override;
    void paint() override;
    void logic() override;
    void addHp(int delta) override;
    void setState(int state) override;

    void initPath();
    void initProperty();
    void switchPathIdx(int phase);
    void checkAction();

    // The phase 1-3 that a path end chooses for the hit points lost.
    int phaseForLoss() const;
};

}  // namespace TARN
