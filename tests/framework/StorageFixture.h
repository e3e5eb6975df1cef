// A fresh writable directory per test, with the engine log captured.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"

// Each test object owns one temporary directory and gathers log lines in m_log from SetUp until
// TearDown detaches the sink.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vornhold-storage-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so the template must be a writable
        // array.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        // path() joins by plain concatenation and relies on this slash.
        m_dir = m_root + "/";
        eng::Files::shared().setWritablePath(m_dir);
        eng::UserSettings::shared().reload();
        eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this object, so it has to go before the fixture is destroyed.
        eng::setLogSink({});
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove_all(m_root, ec);
    }

    bool logged(const std::string& part) const
    {
        for (const std::string& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string path(const std::string& name) const { return m_dir + name; }

    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::vector<uint8_t> readBytes(const std::string& name) const
    {
        // A missing file yields an empty vector, just as an empty file does.
        std::ifstream in(path(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_root;
    std::string m_dir;
    std::vector<std::string> m_log;
};
