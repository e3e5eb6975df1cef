/*
 * Checks how ParticleData reads its tables by building them in memory, writing them to bytes with
 * the pack builder and parsing those bytes through a FileBin. The tables follow one another in the
 * data, so a wrong length in one would spoil those after it. The tests cover uneven and empty
 * rows, the turning of particle angles and data that ends too early.
 */
#include <gtest/gtest.h>

#include "DArray.h"
#include "FileBin.h"
#include "ParticleData.h"
#include "builder/ParticleTables.h"
#include "engine/Log.h"

using TARN::FileBin;
using TARN::ParticleData;

namespace {

// Small tables with rows of unequal length and an empty row in three of them, so a reader that
// assumes a fixed width or skips empty rows goes wrong. Values differ within a table, so a shifted
// read shows.
pack::ParticleTables sampleTables()
{
    pack::ParticleTables t;
    t.emitters = {{{3, 12, 0, 0}, {1, 5}}, {}};
    std::vector<int16_t> rec(14, 0);
    t.particles = {{rec}, {}, {rec, rec}};
    t.tableC = {{{1, 2, 3, 4, 5}}, {{6, 7, 8, 9, 10}, {11}}};
    t.atoms = {{1, -1, 2, 0, -1, 3}, {}, {int8_t(-1), 4}};
    t.paths = {{{0, 2, 7}, {2, 1, 8}}};
    return t;
}

}  // namespace

TEST(ParticleData, ReadsTheFiveTablesInOrder)
{
    FileBin file(pack::writeParticleTables(sampleTables()));
    ParticleData p(&file);

    ASSERT_EQ(p.getEmitterRowCount(), 2);
    ASSERT_EQ(DArray::getLenght(p.getEmitterRow(0)), 2);
    EXPECT_EQ(p.getEmitterRow(0)[0][0], 3);
    EXPECT_EQ(p.getEmitterRow(0)[0][1], 12);
    EXPECT_EQ(p.getEmitterRow(0)[1][1], 5);
    EXPECT_EQ(p.getEmitterRow(1), nullptr);  // an empty row

    ASSERT_EQ(p.getParticleRowCount(), 3);
    EXPECT_EQ(DArray::getLenght(p.getParticleRow(1)), 0);
    EXPECT_EQ(DArray::getLenght(p.getParticleRow(2)), 2);
    EXPECT_EQ(DArray::getLenght(p.getParticleRow(2)[1]), 14);

    // Table C is kept, and what follows it still reads right.
    ASSERT_EQ(DArray::getLenght(p.m_tableC), 2);
    EXPECT_EQ(p.m_tableC[1][1][0], 11);

    ASSERT_EQ(p.getPathAtomCount(), 3);
    ASSERT_EQ(DArray::getLenght(p.getPathAtom(0)), 6);
    EXPECT_EQ(p.getPathAtom(0)[1], -1);
    EXPECT_EQ(p.getPathAtom(1), nullptr);
    EXPECT_EQ(p.getPathAtom(2)[0], -1);  // the byte 0xFF is the step -1

    ASSERT_EQ(p.getPathCount(), 1);
    EXPECT_EQ(p.getPath(0)[1][0], 2);
    EXPECT_EQ(p.getPath(0)[1][2], 8);

    // An index equal to the count or below zero gives null instead of reading outside the table.
    EXPECT_EQ(p.getParticleRow(3), nullptr);
    EXPECT_EQ(p.getParticleRow(-1), nullptr);
    EXPECT_EQ(p.getPath(1), nullptr);
}

TEST(ParticleData, ParticleAnglesTurnToClockwise)
{
    // The kept angle is 360 minus the file's, brought into 0 to 359: 90 gives 270, -90 gives 450
    // and so 90, and 360 gives 0 rather than 360.
    struct Case {
        int16_t file, kept;
    } cases[] = {{0, 0}, {90, 270}, {-90, 90}, {360, 0}, {1, 359}, {-200, 200}};
    pack::ParticleTables t;
    t.particles.emplace_back();
    for (const Case& c : cases) {
        std::vector<int16_t> rec(14, 0);
        rec[4] = c.file;
        t.particles[0].push_back(rec);
    }
    // Other tables keep their values.
    t.emitters = {{{0, 0, 0, 90}}};
    // Both tables hold a 90 that would become 270 if the turn were applied beyond the particle
    // records.
    t.paths = {{{0, 0, 90}}};
    FileBin file(pack::writeParticleTables(t));
    ParticleData p(&file);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(p.getParticleRow(0)[i][4], cases[i].kept) << cases[i].file;
    EXPECT_EQ(p.getEmitterRow(0)[0][3], 90);
    EXPECT_EQ(p.getPath(0)[0][2], 90);
}

TEST(ParticleData, DamagedFileLeavesEmptyTables)
{
    std::vector<uint8_t> bytes = pack::writeParticleTables(sampleTables());
    // Row counts are signed 16-bit numbers with the high byte first. The last input lacks just one
    // byte, yet it must empty the tables that were read before the end as well.
    std::vector<std::vector<uint8_t>> inputs = {
        {},
        {0xff, 0xff},  // row count -1
        {0x7f, 0xff},  // 32767 rows that are not there
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2)),
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
    };
    for (const auto& in : inputs) {
        std::vector<std::string> log;
        eng::setLogSink([&](const std::string& l) { log.push_back(l); });
        FileBin file(in);
        ParticleData p(&file);
        // Parsing is over once the constructor returns. The sink refers to the local log, so it is
        // taken off before that vector goes out of scope.
        eng::setLogSink({});
        EXPECT_EQ(p.getEmitterRowCount(), 0) << in.size();
        EXPECT_EQ(p.getParticleRowCount(), 0);
        EXPECT_EQ(p.getPathAtomCount(), 0);
        EXPECT_EQ(p.getPathCount(), 0);
        EXPECT_EQ(p.getParticleRow(0), nullptr);
        // One message for each damaged input, not one for every table that could not be read.
        EXPECT_EQ(log.size(), 1u) << in.size();
    }
}
