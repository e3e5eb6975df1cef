// What the craft asks of the battle's popups. The battle installs the one implementation when
// the library loads, so the world never sees the popup classes.
#pragma once

namespace TARN {

class HeroPopups {
public:
    virtual ~HeroPopups() = default;
    // Opens the lottery and starts its draw at once.
    virtual void openLottery() = 0;
    // Opens the bonus tapping that follows a cleared level.
    virtual void openCrazyClick() = 0;

    // Null until the battle installs its popups; the craft then opens none.
    static HeroPopups* get();
    static void install(HeroPopups* popups);
};

}  // namespace TARN
