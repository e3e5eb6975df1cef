/*
 * Loads the particle tables from a binary file and hands out bounds-checked rows. One LoadCursor
 * runs through five tables in a fixed order, so each reader must consume exactly its own table or
 * the next one starts at the wrong place. Loading is all or nothing: if the cursor has gone bad by
 * the end, the tables are dropped. The object owns the tables, so rows handed out must not be used
 * after it is destroyed.
 */
#include "ParticleData.h"

#include "DArray.h"
#include "FileBin.h"
#include "LoadCursor.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const char* kParticleFile = "GameRes/1.gameres";

template <typename T>
T* rowOf(T** table, int i)
{
    if (!table || i < 0 || i >= DArray::getLenght(table)) return nullptr;
    return table[i];
}

}  // namespace

ParticleData::ParticleData()
{
    FileBin* file = new FileBin(kParticleFile, FILE_STORAGE_BIG_ENDIAN);
    load(file);
    delete file;
}

// The caller keeps ownership of the reader; it is used during loading and not stored.
ParticleData::ParticleData(FileBin* file) { load(file); }

ParticleData::~ParticleData() { release(); }

bool ParticleData::load(FileBin* file)
{
    release();
    if (!file) return false;
    LoadCursor in(*file);
    m_emitters = readParticleData(RELATED_EMITTER, in);
    m_particles = readParticleData(RELATED_PARTICLE, in);
    m_tableC = readParticleData(RELATED_TABLE_C, in);
    m_pathAtoms = readPathAtom(in);
    m_paths = readParticleData(RELATED_PATH, in);
    // Checked once, after the tables are stored in the members, so that release() can also free
    // those that were cut short.
    if (!in.ok()) {
        eng::log("[ParticleData] %s is missing or damaged; the particle tables stay empty", kParticleFile);
        release();
        return false;
    }
    return true;
}

int16_t*** ParticleData::readParticleData(ParticleRelatedTypes kind, LoadCursor& in)
{
    int width;
    switch (kind) {
        case RELATED_EMITTER:
            width = 4;
            break;
        case RELATED_PARTICLE:
            width = PARTICLE_DAT_WIDTH;
            break;
        case RELATED_TABLE_C:
            width = 5;
            break;
        case RELATED_PATH:
            width = 3;
            break;
        default:
            return nullptr;
    }
    // The count is checked against the remaining data before anything is allocated. Zero rows give
    // null but leave the cursor good.
    int rows = in.i16();
    // Every row needs at least its 2-byte entry count.
    if (!in.fits(rows, 2) || rows == 0) return nullptr;
    auto*** table = reinterpret_cast<int16_t***>(DArray::array3_new1(rows));
    for (int r = 0; r < rows && in.ok(); ++r) {
        int entries = in.i16();
        if (entries <= 0) continue;
        // A particle entry is 14 values of 2 bytes, so 10 entries need 280 bytes.
        if (!in.fits(entries, uint32_t(width) * 2)) break;
        DArray::array3_new2(reinterpret_cast<void***>(table), r, entries);
        for (int e = 0; e < entries; ++e) {
            auto* entry = static_cast<int16_t*>(DArray::array3_new3(reinterpret_cast<void***>(table), 2, r, e, width));
            for (int k = 0; k < width; ++k) entry[k] = in.i16();
            if (kind == RELATED_PARTICLE) {
                // File angles turn counter-clockwise; the world's turn clockwise (y down).
                int16_t v = entry[PARTICLE_DAT_ANGLE];
                // 90 becomes 270, -30 becomes 30 and 0 stays 0.
                entry[PARTICLE_DAT_ANGLE] = int16_t(v > 0 ? 360 - v : -v);
            }
        }
    }
    // A table cut short by bad data is still returned, so that its memory can be freed.
    return table;
}

int8_t** ParticleData::readPathAtom(LoadCursor& in)
{
    int atoms = in.i16();
    if (!in.fits(atoms, 2) || atoms == 0) return nullptr;
    auto** table = reinterpret_cast<int8_t**>(DArray::array2_new1(atoms));
    for (int a = 0; a < atoms && in.ok(); ++a) {
        int steps = in.i16();
        if (steps <= 0) continue;
        if (!in.fits(steps, 2)) break;
        // Each step is a pair of signed bytes stored side by side: 3 steps take 6 values.
        auto* atom = static_cast<int8_t*>(DArray::array2_new2(reinterpret_cast<void**>(table), 1, a, 2 * steps));
        for (int i = 0; i < 2 * steps; ++i) atom[i] = in.i8();
    }
    return table;
}

int16_t** ParticleData::getEmitterRow(int row) const { return rowOf(m_emitters, row); }
int16_t** ParticleData::getParticleRow(int row) const { return rowOf(m_particles, row); }
int16_t** ParticleData::getPath(int path) const { return rowOf(m_paths, path); }
int8_t* ParticleData::getPathAtom(int atom) const { return rowOf(m_pathAtoms, atom); }
int ParticleData::getEmitterRowCount() const { return DArray::getLenght(m_emitters); }
int ParticleData::getParticleRowCount() const { return DArray::getLenght(m_particles); }
int ParticleData::getPathCount() const { return DArray::getLenght(m_paths); }
int ParticleData::getPathAtomCount() const { return DArray::getLenght(m_pathAtoms); }

void ParticleData::release()
{
    DArray::freeArray3(m_emitters);
    DArray::freeArray3(m_particles);
    DArray::freeArray3(m_tableC);
    DArray::freeArray2(m_pathAtoms);
    DArray::freeArray3(m_paths);
    // Cleared so that a second release(), as when the destructor follows a failed load, does not
    // free the same tables twice.
    m_emitters = m_particles = m_tableC = m_paths = nullptr;
    m_pathAtoms = nullptr;
}

}  // namespace TARN
