// Built into every test program (not the support library, whose unused objects the linker
// drops): once the last test ran, the engine closes its fonts, caches, audio and SDL, so that
// the leak check at exit reports only what a test really lost.
#include <gtest/gtest.h>

#include "engine/Exit.h"

namespace {
class EngineExit : public ::testing::Environment {
public:
    void TearDown() override { eng::closeEngine(); }
};
const ::testing::Environment* const g_engineExit = ::testing::AddGlobalTestEnvironment(new EngineExit);
}  // namespace
