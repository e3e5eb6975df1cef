// A test fixture with a headless engine: a software-rendered backend of the view size, the
// fixed clock, a package root and a writable folder of its own. Director, texture cache and
// clock are reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/Backend.h"

namespace testsupport {

class HeadlessEngine : public ::testing::Test {
protected:
    // View size and the package root; override before SetUp runs (in the derived constructor).
    int m_viewW = 960, m_viewH = 540;
    std::string m_packageRoot = VORNHOLD_PACK_DIR;
    bool m_record = true;

    void SetUp() override;
    void TearDown() override;

    // One frame through the director; rasterized when asked (pixels and screenshots need it).
    void frame(bool rasterize = true);

    eng::Backend& backend() { return *m_backend; }
    const TempDir& temp() const { return m_temp; }

    std::unique_ptr<eng::Backend> m_backend;
    TempDir m_temp;
};

// Resets the engine's shared state (director, texture cache, transforms, clock, files).
void resetEngineState();

}  // namespace testsupport
