// A module sheet: one texture cut into numbered rectangles (modules), with the batch of quads
// that every module drawn from it is appended to. Read from ".omd"/".umd" files or from the
// tile-set streams of ".gamempic" files.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Render.h"
#include "rotateParam.h"

namespace TARN {

class FileBin;

class ContractionMLG {
public:
    ContractionMLG();
    ~ContractionMLG();
    ContractionMLG(const ContractionMLG&) = delete;
    ContractionMLG& operator=(const ContractionMLG&) = delete;

    // Reads a sheet file and loads "GameRes/" + name + ".png". False for a null path, a
    // damaged file or a texture that cannot be loaded.
    bool initWithFile(const char* path);
    // A tile set from the stream's cursor; null when it is damaged or its picture does not decode.
    static ContractionMLG* read(FileBin* in);
    void destroy();

    int getModuleWidth(int i) const;
    int getModuleHeight(int i) const;
    int getModuleX(int i) const;
    int getModuleY(int i) const;
    bool hasModule(int i) const;

    void setPallette(int p);
    int16_t getCurInfo() const { return int16_t(m_curPallette); }
    // A sheet without tables of its own borrows other's (they must outlive it).
    void setMapping(ContractionMLG* other, int p);

    // The tile map's form: the colour integer is always applied.
    void drawModule(int module, float x, float y, int transform, const rotateParam* rotate, int colour, int unused = 0);
    // The players' form: built at (dx, dy) scaled by (sx, sy) about the origin, then moved by
    // (x, y); untinted when colour is null.
    void drawModule(int module, float x, float y, float dx, float dy, int transform, float sx, float sy,
                    const rotateParam* rotate, const int* colour);

    void drawAtlas();
    void removeAtlas();

    eng::TextureAtlas* getAtlas() const { return m_atlas.get(); }
    const eng::Texture* getTexture() const;
    int getQuadIndex() const { return m_quadIndex; }
    uint32_t getCapacityBlocks() const { return m_capacityBlocks; }
    bool ownsTables() const { return m_ownTables != 0; }
    const uint8_t* getImageData() const { return m_imageData; }
    uint32_t getImageSize() const { return m_imageSize; }

    // Writes palette p over the PLTE chunk of a PNG held in memory and renews the chunk's CRC.
    static void replacePallette(uint8_t* image, uint32_t imageSize, const uint8_t* palettes, int p, int paletteSize,
                                int paletteCount);
    static uint32_t updateCRC(const uint8_t* bytes, uint32_t n);
    static void initCRCTable();
    static uint32_t CRCTable[256];

    uint8_t m_ownTables = 0;
    int16_t moduleCount = 0;

private:
    bool readHead(FileBin& in);
    bool makeAtlas(std::shared_ptr<eng::Texture> texture);
    // Appends quad q at the next index, growing the batch by 128 when it is full.
    void appendQuad(eng::Quad& q, const rotateParam* rotate);
    // Module geometry; false when the module does not exist.
    bool module(int i, int& w, int& h, int& x, int& y) const;

    int16_t* m_moduleSize = nullptr;  // w, h per module
    int16_t* m_modulePos = nullptr;   // x, y per module
    int16_t m_tableCount = 0;         // entries in the two tables (borrowed ones included)
    uint8_t m_palletteCount = 0;
    uint8_t* m_pallettes = nullptr;
    uint8_t* m_imageData = nullptr;
    uint32_t m_imageSize = 0;
    int16_t m_palletteSize = 0;
    int32_t m_curPallette = -1;
    std::unique_ptr<eng::TextureAtlas> m_atlas;
    uint32_t m_capacityBlocks = 1;
    int32_t m_quadIndex = -1;
};

// Rotates the quad's corners (engine y-up coordinates) about the pivot; positive turns clockwise.
void tryToRotateMlg(eng::Quad& q, const rotateParam& r);

}  // namespace TARN
