/*
 * Puts the game into a scene, scales it to the frame and starts the director; going to the
 * background stops animation and music together.
 */
#include "AppShell.h"

#include <memory>

#include "CGame.h"
#include "engine/Audio.h"

using TARN::CGame;

AppShell::~AppShell() { eng::AudioEngine::shared().end(); }

bool AppShell::launch()
{
    eng::Director& director = eng::Director::shared();
    director.setDisplayStats(false);
    director.setAnimationInterval(0.025);
    auto scene = std::make_shared<eng::Scene>();
    const float w = float(director.frameWidth());
    const float h = float(director.frameHeight());
    CGame* game = CGame::getInstance();
    // CGame lives until the process ends; the scene only borrows it.
    scene->addChild(std::shared_ptr<eng::Node>(game, [](eng::Node*) {}));
    game->Init_Game();
    // The game draws in 960 by 540 units. A 1440 by 1080 frame gives 1.5 and 2.0, so the picture
    // stretches to fill it.
    game->setScaleX(w / 960.0f);
    game->setScaleY(h / 540.0f);
    director.runWithScene(scene);
    return true;
}

void AppShell::enterBackground()
{
    eng::Director::shared().stopAnimation();
    CGame* game = CGame::getInstance();
    const TARN::GST_FLAG cur = game->getCurStateFlag();
    // Only a battle or its script turns into a pause; other screens stay as they are.
    if (cur == TARN::GST_RUN || cur == TARN::GST_SCRIPT) game->SetState(TARN::GST_PAUSE);
    game->resumeMusicOnTouch = true;
    eng::AudioEngine::shared().pauseBackgroundMusic();
}

void AppShell::enterForeground() { eng::Director::shared().startAnimation(); }
