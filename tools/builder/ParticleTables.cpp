/*
 * Writes the five tables back to back in one fixed order with 16-bit counts in front of rows and
 * entries; no tag or width is stored, so a reader must know both.
 */
#include "builder/ParticleTables.h"

#include "builder/ByteWriter.h"

namespace pack {

static void writeTable(ByteWriter& w, const EntryTable& table, size_t width)
{
    w.i16(int(table.size()));
    for (const auto& row : table) {
        w.i16(int(row.size()));
        for (const auto& entry : row)
            for (size_t i = 0; i < width; ++i) w.i16(i < entry.size() ? entry[i] : 0);
    }
}

std::vector<uint8_t> writeParticleTables(const ParticleTables& t)
{
    ByteWriter w(true);
    writeTable(w, t.emitters, 4);
    writeTable(w, t.particles, 14);
    writeTable(w, t.tableC, 5);
    w.i16(int(t.atoms.size()));
    for (const auto& atom : t.atoms) {
        size_t steps = atom.size() / 2;
        w.i16(int(steps));
        // An odd last value is dropped: 5 values give 2 steps and 4 bytes.
        for (size_t i = 0; i < steps * 2; ++i) w.i8(atom[i]);
    }
    writeTable(w, t.paths, 3);
    return w.data();
}

}  // namespace pack
