// The particle tables "1.gameres": emitter rows, particle records, table C, path atoms, paths.
#pragma once

#include <cstdint>

namespace TARN {

class FileBin;
class LoadCursor;

enum ParticleRelatedTypes {
    RELATED_EMITTER = 0,
    RELATED_PARTICLE = 1,
    RELATED_TABLE_C = 2,
    RELATED_PATH = 3,
};

enum ParticleDatIndex {
    PARTICLE_DAT_TYPE = 0,
    PARTICLE_DAT_ANIID = 1,
    PARTICLE_DAT_ACTION = 2,
    PARTICLE_DAT_DAMAGE = 3,
    PARTICLE_DAT_ANGLE = 4,
    PARTICLE_DAT_SPEED = 5,
    PARTICLE_DAT_DIEACTION = 6,
    PARTICLE_DAT_AX = 7,
    PARTICLE_DAT_OFFX = 9,
    PARTICLE_DAT_OFFY = 10,
    PARTICLE_DAT_FLAG = 11,
    PARTICLE_DAT_DELAY = 12,
    PARTICLE_DAT_IMAGE = 13,
    PARTICLE_DAT_WIDTH = 14,
};

enum ParticleFlag {
    PARTICLE_FLAG_LAUNCH = 1,
    PARTICLE_FLAG_PIERCE = 2,
    PARTICLE_FLAG_FOLLOW = 4,
    PARTICLE_FLAG_CANCEL = 8,
    PARTICLE_FLAG_KEEP = 16,
    PARTICLE_FLAG_AREA = 32,
};

enum ParticleMotion {
    MOTION_FROM_HOST = 0,
    MOTION_AIM_HERO = 1,
    MOTION_AIM_HERO_TURNED = 2,
    MOTION_UNPLACED = 3,
    MOTION_HOST_ANGLE = 4,
    MOTION_HOMING = 5,
    MOTION_SCREEN_CENTRE = 6,
    MOTION_LASER = 7,
    MOTION_LASER_PLAIN = 8,
    MOTION_BOMBER_BOMB = 9,
    MOTION_BY_ITEM = 10,
};

class ParticleData {
public:
    // Reads "GameRes/1.gameres".
    ParticleData();
    // Reads the tables from an open reader (tests and tools).
    explicit ParticleData(FileBin* file);
    ~ParticleData();
    ParticleData(const ParticleData&) = delete;
    ParticleData& operator=(const ParticleData&) = delete;

    // A three-level table of the kind's width read at the cursor; null for an unknown kind or
    // when the data breaks the layout (the cursor is then bad).
    int16_t*** readParticleData(ParticleRelatedTypes kind, LoadCursor& in);
    int8_t** readPathAtom(LoadCursor& in);

    // Bounds-checked views; null (count 0) outside the tables.
    int16_t** getEmitterRow(int row) const;
    int16_t** getParticleRow(int row) const;
    int16_t** getPath(int path) const;
    int8_t* getPathAtom(int atom) const;
    int getEmitterRowCount() const;
    int getParticleRowCount() const;
    int getPathCount() const;
    int getPathAtomCount() const;

    int16_t*** m_emitters = nullptr;
    int16_t*** m_particles = nullptr;
    int16_t*** m_tableC = nullptr;
    int8_t** m_pathAtoms = nullptr;
    int16_t*** m_paths = nullptr;

private:
    bool load(FileBin* file);
    void release();
};

}  // namespace TARN
