// The engine application: starts the game, and stops and restarts it around the background.
#pragma once

#include "engine/Director.h"

class AppShell : public eng::Application {
public:
    AppShell() = default;
    ~AppShell() override;

    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
};
