// A fresh package root per test for the level files, with the engine log captured.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

class WorldFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vornhold-world-XXXXXX";
        // mkdtemp writes the final name over the X's, so the template must be a writable array.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        m_oldRoot = eng::Files::shared().packageRoot();
        eng::Files::shared().setPackageRoot(m_root);
        eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        // The sink holds this fixture's pointer and must go before the fixture is destroyed.
        eng::setLogSink({});
        eng::Files::shared().setPackageRoot(m_oldRoot);
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // name is package-relative, such as "GameRes/0.gamepoints".
    void put(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::filesystem::path p = std::filesystem::path(m_root) / name;
        std::filesystem::create_directories(p.parent_path());
        // Truncating lets a test put the same name again, as loops over damaged inputs do.
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Counts matching lines, not matches: a line holding the text twice adds one.
    int logCount(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : m_log)
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

    std::string m_root;
    std::string m_oldRoot;
    std::vector<std::string> m_log;
};
