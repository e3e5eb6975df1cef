/*
 * Loads a module sheet from a file or a stream, and turns module numbers into textured quads
 * collected in one atlas. Both loaders read the same head first, then differ: one names a texture,
 * the other carries an encoded picture with optional palettes. A sheet whose head has no geometry
 * can draw nothing until setMapping lends it another sheet's tables. Drawing is a cycle:
 * drawModule appends, drawAtlas renders what has gathered, and removeAtlas empties the batch for
 * the next round.
 */
#include "ContractionMLG.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "FileBin.h"
#include "Tools.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace TARN {

namespace {
const int kQuadBlock = 128;
// The texture path is built in a 128-byte buffer: "GameRes/" + name + ".png".
const int kMaxTextureName = 115;
}  // namespace

uint32_t ContractionMLG::CRCTable[256];

ContractionMLG::ContractionMLG() = default;

ContractionMLG::~ContractionMLG() { destroy(); }

void ContractionMLG::destroy()
{
    // Borrowed tables belong to another sheet, so they are only forgotten here; deleting them
    // would free them twice.
    if (m_ownTables) {
        delete[] m_moduleSize;
        delete[] m_modulePos;
    }
    m_moduleSize = m_modulePos = nullptr;
    m_tableCount = 0;
    delete[] m_pallettes;
    m_pallettes = nullptr;
    delete[] m_imageData;
    m_imageData = nullptr;
    m_imageSize = 0;
    m_atlas.reset();
}

const eng::Texture* ContractionMLG::getTexture() const { return m_atlas ? m_atlas->texture().get() : nullptr; }

bool ContractionMLG::readHead(FileBin& in)
{
    // One flag byte and a 16-bit module count.
    if (!in.checkFileLenSafety(3)) return false;
    const uint8_t shared = in.readByte();
    moduleCount = in.readShort();
    if (moduleCount < 0) return false;
    if (shared != 0) {
        m_ownTables = 0;
        return true;
    }
    // Each module takes 8 bytes: width, height, x and y as 16-bit values. All sizes come first,
    // then all positions.
    if (!in.checkFileLenSafety(8u * uint32_t(moduleCount))) return false;
    m_ownTables = 1;
    m_moduleSize = new int16_t[size_t(moduleCount) * 2 + 1];
    m_modulePos = new int16_t[size_t(moduleCount) * 2 + 1];
    m_tableCount = moduleCount;
    for (int i = 0; i < 2 * moduleCount; ++i) m_moduleSize[i] = in.readShort();
    for (int i = 0; i < 2 * moduleCount; ++i) m_modulePos[i] = in.readShort();
    return true;
}

bool ContractionMLG::makeAtlas(std::shared_ptr<eng::Texture> texture)
{
    if (!texture) return false;
    m_atlas = std::make_unique<eng::TextureAtlas>(std::move(texture), kQuadBlock);
    // Capacity and index must match the new atlas, which has room for one block and holds no
    // quads.
    m_capacityBlocks = 1;
    m_quadIndex = -1;
    return true;
}

bool ContractionMLG::initWithFile(const char* path)
{
    if (!path) return false;
    // The old contents go before anything is read, so a failed load leaves the sheet empty rather
    // than unchanged.
    destroy();
    FileBin in(path, FILE_STORAGE_BIG_ENDIAN);
    if (!readHead(in) || !in.checkFileLenSafety(2)) return false;
    const int16_t len = in.readShort();
    if (len <= 0 || len > kMaxTextureName || !in.checkFileLenSafety(uint32_t(len))) return false;
    // The bytes are taken straight from the file buffer at the cursor, which does not move until
    // the skip.
    std::string name(reinterpret_cast<const char*>(in.getData()) + in.getCurPeek(), size_t(len));
    in.skip(len);
    // A name stops at a zero byte, as the C string it was built into would.
    name = name.c_str();
    char texturePath[128];
    std::snprintf(texturePath, sizeof texturePath, "%s%s%s", "GameRes/", name.c_str(), ".png");
    return makeAtlas(eng::TextureCache::shared().addImage(texturePath));
}

ContractionMLG* ContractionMLG::read(FileBin* in)
{
    if (!in) return nullptr;
    // The smart pointer frees the half-built sheet on each early return; release hands it to the
    // caller at the end.
    std::unique_ptr<ContractionMLG> mlg(new ContractionMLG());
    if (!mlg->readHead(*in) || !in->checkFileLenSafety(3)) return nullptr;
    mlg->m_palletteCount = in->readByte();
    mlg->m_palletteSize = in->readShort();

    const bool paletted = mlg->m_palletteSize > 0;
    if (paletted) {
        // The palettes lie one after another, so 3 palettes of 48 bytes take 144 bytes.
        const uint32_t bytes = uint32_t(mlg->m_palletteCount) * uint32_t(mlg->m_palletteSize);
        if (!in->checkFileLenSafety(bytes)) return nullptr;
        mlg->m_pallettes = new uint8_t[bytes + 1];
        if (bytes) in->readData(mlg->m_pallettes, int(bytes));
    }
    if (!in->checkFileLenSafety(4)) return nullptr;
    const int size = in->readInt();
    if (size < 0 || !in->checkFileLenSafety(uint32_t(size))) return nullptr;
    uint8_t* image = new uint8_t[size_t(size) + 1];
    if (size) in->readData(image, size);

    eng::ImageData decoded;
    if (paletted) {
        // A paletted picture stays in its encoded form, because setPallette edits those bytes in
        // place.
        mlg->m_imageData = image;
        mlg->m_imageSize = uint32_t(size);
        // Starting from -1 keeps setPallette from taking palette 0 as already current. The palette
        // must be written before decoding, since the texture is made from the decoded result.
        mlg->m_curPallette = -1;
        mlg->setPallette(0);
        decoded = eng::decodeImage(mlg->m_imageData, mlg->m_imageSize, eng::ImageFormat::Png);
    } else {
        decoded = eng::decodeImage(image, size_t(size), eng::ImageFormat::Auto);
        // Without palettes nothing refers to the encoded bytes after decoding, so they are freed
        // at once.
        delete[] image;
    }
    if (decoded.empty()) return nullptr;
    if (!mlg->makeAtlas(eng::makeTexture(std::move(decoded)))) return nullptr;
    return mlg.release();
}

bool ContractionMLG::module(int i, int& w, int& h, int& x, int& y) const
{
    // Both counts limit the index, because borrowed tables may differ in length from this sheet's
    // own count: 10 modules over tables of 6 leave 0 to 5 usable.
    if (!m_moduleSize || !m_modulePos || i < 0 || i >= m_tableCount || i >= moduleCount) return false;
    w = m_moduleSize[2 * i];
    h = m_moduleSize[2 * i + 1];
    x = m_modulePos[2 * i];
    y = m_modulePos[2 * i + 1];
    return true;
}

bool ContractionMLG::hasModule(int i) const
{
    int w, h, x, y;
    return module(i, w, h, x, y);
}

int ContractionMLG::getModuleWidth(int i) const
{
    int w = 0, h, x, y;
    return module(i, w, h, x, y) ? w : 0;
}

int ContractionMLG::getModuleHeight(int i) const
{
    int w, h = 0, x, y;
    return module(i, w, h, x, y) ? h : 0;
}

int ContractionMLG::getModuleX(int i) const
{
    int w, h, x = 0, y;
    return module(i, w, h, x, y) ? x : 0;
}

int ContractionMLG::getModuleY(int i) const
{
    int w, h, x, y = 0;
    return module(i, w, h, x, y) ? y : 0;
}

void ContractionMLG::setPallette(int p)
{
    if (m_palletteSize <= 0 || p < 0 || p >= m_palletteCount || p == m_curPallette) return;
    replacePallette(m_imageData, m_imageSize, m_pallettes, p, m_palletteSize, m_palletteCount);
    m_curPallette = p;
}

void ContractionMLG::setMapping(ContractionMLG* other, int p)
{
    // A sheet with its own tables refuses the call, palette included; replacing its pointers would
    // leak them.
    if (m_ownTables || !other) return;
    m_moduleSize = other->m_moduleSize;
    m_modulePos = other->m_modulePos;
    m_tableCount = other->m_tableCount;
    setPallette(p);
}

void ContractionMLG::initCRCTable()
{
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // This is the bit-reversed CRC-32 polynomial that PNG uses, applied one bit at a time to
        // each possible byte.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        CRCTable[n] = c;
    }
}

uint32_t ContractionMLG::updateCRC(const uint8_t* bytes, uint32_t n)
{
    // The static initialiser fills the table on the first call only.
    static const bool built = (initCRCTable(), true);
    (void)built;
    // The register starts with all bits set and is inverted at the end, as PNG requires. The ASCII
    // text 123456789 gives 0xCBF43926, and no bytes give 0.
    uint32_t c = 0xFFFFFFFFu;
    for (uint32_t i = 0; i < n; ++i) c = CRCTable[(c ^ bytes[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void ContractionMLG::replacePallette(uint8_t* image, uint32_t imageSize, const uint8_t* palettes, int p,
                                     int paletteSize, int paletteCount)
{
    if (!image || !palettes || p < 0 || p >= paletteCount || paletteSize <= 0) return;
    // The first chunk follows the 8-byte PNG signature. The position is 64 bits wide so that
    // adding a large chunk length cannot wrap past the bounds test.
    uint64_t pos = 8;
    // Each chunk: length, type, data, CRC; a chunk running past the bytes ends the walk.
    while (pos + 12 <= imageSize) {
        const uint8_t* c = image + pos;
        const uint32_t len = uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
        if (pos + 12 + uint64_t(len) > imageSize) return;
        if (std::memcmp(c + 4, "PLTE", 4) == 0) {
            // Never more than one palette's bytes: a longer chunk keeps its tail.
            const uint32_t n = std::min<uint32_t>(len, uint32_t(paletteSize));
            std::memcpy(image + pos + 8, palettes + size_t(p) * size_t(paletteSize), n);
            // The CRC covers the type and data but not the length, and must be taken after the
            // copy. For 48 data bytes it runs over 52 bytes and is stored 56 bytes after the
            // chunk's start.
            const uint32_t crc = updateCRC(c + 4, len + 4);
            uint8_t* out = image + pos + 8 + len;
            out[0] = uint8_t(crc >> 24);
            out[1] = uint8_t(crc >> 16);
            out[2] = uint8_t(crc >> 8);
            out[3] = uint8_t(crc);
            return;
        }
        pos += uint64_t(len) + 12;
    }
}

void tryToRotateMlg(eng::Quad& q, const rotateParam& r)
{
    const double a = r.angle;
    const double cs = std::cos(a), sn = std::sin(a);
    const double px = r.pivotX, py = r.pivotY;
    for (eng::V3F_C4B_T2F* c : {&q.tl, &q.bl, &q.tr, &q.br}) {
        // Both offsets are saved first, since the new x and the new y each need the old pair.
        const double x = c->x - px, y = c->y - py;
        // A quarter turn (angle pi/2) about the origin takes (1, 0) to (0, -1), which is clockwise
        // with y up.
        c->x = float(x * cs + y * sn + px);
        c->y = float(y * cs - x * sn + py);
    }
}

void ContractionMLG::appendQuad(eng::Quad& q, const rotateParam* rotate)
{
    if (!m_atlas) return;
    const int64_t next = int64_t(m_quadIndex) + 1;
    // With one block, quad 127 still fits and quad 128 makes the atlas grow to 256. The block
    // count and index change only after the resize succeeds, so they keep matching the atlas.
    if (next >= int64_t(m_capacityBlocks) * kQuadBlock) {
        // The engine refuses absurd sizes; the quad is then dropped rather than written.
        if (!m_atlas->resizeCapacity(int((m_capacityBlocks + 1) * kQuadBlock))) return;
        ++m_capacityBlocks;
    }
    m_quadIndex = int32_t(next);
    // Angles below a millionth of a radian skip the trigonometry. Otherwise the caller's quad is
    // changed in place.
    if (rotate && std::fabs(double(rotate->angle)) >= 1e-6) tryToRotateMlg(q, *rotate);
    m_atlas->updateQuad(q, m_quadIndex);
}

void ContractionMLG::drawModule(int moduleIdx, float x, float y, int transform, const rotateParam* rotate, int colour,
                                int)
{
    int w, h, sx, sy;
    if (!m_atlas || !module(moduleIdx, w, h, sx, sy)) return;
    const __color c = Tools::tintToColor(colour);
    eng::Quad q = Tools::setModule(x, y, float(w), float(h), float(sx), float(sy), getTexture(), transform, &c);
    appendQuad(q, rotate);
}

void ContractionMLG::drawModule(int moduleIdx, float x, float y, float dx, float dy, int transform, float scaleX,
                                float scaleY, const rotateParam* rotate, const int* colour)
{
    int w, h, sx, sy;
    if (!m_atlas || !module(moduleIdx, w, h, sx, sy)) return;
    __color c;
    if (colour) c = Tools::tintToColor(*colour);
    // The quad is scaled around the local origin before it is moved, so the scale also stretches a
    // part's offset from the anchor but not the anchor itself.
    eng::Quad q = Tools::setModule(dx, dy, float(w), float(h), float(sx), float(sy), getTexture(), transform,
                                   colour ? &c : nullptr, scaleX, scaleY);
    // updatePosMlg: engine x + x, engine y - y.
    for (eng::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        v->x += x;
        // Screen y grows downwards and engine y upwards, so an anchor of (100, 50) adds 100 to x
        // and takes 50 from y. Rotation follows in appendQuad, so its pivot is in these final
        // coordinates.
        v->y -= y;
    }
    appendQuad(q, rotate);
}

void ContractionMLG::drawAtlas()
{
    // Drawing leaves the quads in place; without removeAtlas the next call would draw them again.
    if (m_atlas) m_atlas->drawQuads();
}

void ContractionMLG::removeAtlas()
{
    if (m_atlas) m_atlas->removeAllQuads();
    // The next quad goes to index 0. The capacity is kept, so a batch that has grown once need not
    // grow again for the same load.
    m_quadIndex = -1;
}

}  // namespace TARN
