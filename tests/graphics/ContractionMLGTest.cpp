// Module sheets: the sheet file, the tile-set stream with palettes, the quad batch and rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "AnimFixture.h"
#include "ContractionMLG.h"
#include "FileBin.h"
#include "LogCapture.h"
#include "engine/Texture.h"

using TARN::ContractionMLG;

namespace {

// Loads module sheets from a sheet file that names its picture, or from a stream that carries
// picture and palettes, and checks tables, quads and palette bytes. The picture must be put in
// place before the sheet that names it is loaded. drawModule appends a quad to the sheet's own
// batch, and removeAtlas empties that batch without shrinking it. Positions go in with y running
// down a 540 high screen, while quad corners come out with y running up. A palette change alters
// the stored picture, not the texture already built from it.
class SheetTest : public AnimFixture {
protected:
    // Gives null when the sheet is refused, so good and damaged files take the same path. The same
    // file name is written again on each call, and the caller owns the result.
    std::unique_ptr<ContractionMLG> loadSheet(const std::vector<uint8_t>& bytes)
    {
        put("GameRes/7.omd", bytes);
        auto mlg = std::make_unique<ContractionMLG>();
        if (!mlg->initWithFile("GameRes/7.omd")) return nullptr;
        return mlg;
    }
    // Writes sheet 2 through the fixture and loads it with its own tables. A second call in one
    // test would replace that file.
    std::unique_ptr<ContractionMLG> simpleSheet(const std::vector<pack::SheetModule>& modules)
    {
        putSheet(2, modules);
        auto mlg = std::make_unique<ContractionMLG>();
        EXPECT_TRUE(mlg->initWithFile("GameRes/2.omd"));
        return mlg;
    }
};

// A paletted 4 x 2 picture: left half index 0, right half index 1.
std::vector<uint8_t> palettedPng(const std::vector<uint8_t>& palette)
{
    return pack::pngPaletted(4, 2, {0, 0, 1, 1, 0, 0, 1, 1}, palette);
}

// Offset of the PLTE chunk's length field, or 0.
size_t findPlte(const std::vector<uint8_t>& png)
{
    // Chunks start after the 8-byte signature. The bound keeps the length and type fields inside
    // the data before they are read.
    for (size_t pos = 8; pos + 12 <= png.size();) {
        const uint32_t len =
            uint32_t(png[pos]) << 24 | uint32_t(png[pos + 1]) << 16 | uint32_t(png[pos + 2]) << 8 | png[pos + 3];
        if (std::memcmp(&png[pos + 4], "PLTE", 4) == 0) return pos;
        // A chunk is its data plus 12 bytes: four each for length, type and checksum.
        pos += len + 12;
    }
    // No chunk can start at 0, where the signature is, so 0 is free to mean that none was found.
    return 0;
}

}  // namespace

TEST_F(SheetTest, SixteenByteSheetFileDecodesFieldByField)
{
    put("GameRes/abc.png", pack::pngRgba(128, 64, std::vector<uint8_t>(128 * 64 * 4, 200)));
    const std::vector<uint8_t> bytes = {0x00,                    // module tables follow
                                        0x00, 0x01,              // one module
                                        0x00, 0x20, 0x00, 0x10,  // 32 x 16
                                        0x00, 0x40, 0x00, 0x00,  // at (64, 0)
                                        0x00, 0x03, 'a',  'b',  'c'};
    ASSERT_EQ(bytes.size(), 16u);
    auto mlg = loadSheet(bytes);
    ASSERT_TRUE(mlg);
    EXPECT_TRUE(mlg->ownsTables());
    EXPECT_EQ(mlg->moduleCount, 1);
    EXPECT_EQ(mlg->getModuleWidth(0), 32);
    EXPECT_EQ(mlg->getModuleHeight(0), 16);
    EXPECT_EQ(mlg->getModuleX(0), 64);
    EXPECT_EQ(mlg->getModuleY(0), 0);
    ASSERT_TRUE(mlg->getTexture());
    EXPECT_EQ(mlg->getTexture()->pixelsWide(), 128);
    // This is the starting size of the batch in quads, which only happens to equal the picture's
    // width.
    EXPECT_EQ(mlg->getAtlas()->capacity(), 128);
    EXPECT_EQ(mlg->getQuadIndex(), -1);
    EXPECT_EQ(mlg->getModuleWidth(1), 0);  // beyond the table
    EXPECT_EQ(mlg->getModuleWidth(-1), 0);
}

TEST_F(SheetTest, SharedTablesSheetHasACountButNoTables)
{
    put("GameRes/abc.png", pack::pngRgba(8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)));
    // A leading 1 means that no module table follows. The count of 5 is still read, and the
    // picture's name comes directly after it.
    auto mlg = loadSheet({0x01, 0x00, 0x05, 0x00, 0x03, 'a', 'b', 'c'});
    ASSERT_TRUE(mlg);
    EXPECT_FALSE(mlg->ownsTables());
    EXPECT_EQ(mlg->moduleCount, 5);
    EXPECT_EQ(mlg->getModuleWidth(0), 0);
    mlg->drawModule(0, 0, 0, 0, nullptr, -1);
    EXPECT_EQ(mlg->getQuadIndex(), -1);  // nothing to draw without tables

    // Borrowing another sheet's tables: the shorter table bounds the modules.
    auto owner = simpleSheet({{4, 4, 0, 0}, {6, 2, 4, 0}});
    // The sheet claims 5 modules but the borrowed tables hold 2. Index 1 therefore answers with
    // the owner's width and index 2 gives 0 instead of reading past the tables.
    mlg->setMapping(owner.get(), 0);
    EXPECT_EQ(mlg->getModuleWidth(1), 6);
    EXPECT_EQ(mlg->getModuleWidth(2), 0);
}

TEST_F(SheetTest, DamagedSheetFilesAreRefused)
{
    // The picture abc exists, so the entry with the overlong name is refused for its length and
    // not for a missing texture.
    put("GameRes/abc.png", pack::pngRgba(8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)));
    const std::vector<std::vector<uint8_t>> bad = {
        {},                                             // missing / empty
        {0x00, 0x00, 0x02, 0x00, 0x20},                 // tables cut short
        {0x00, 0xff, 0xff},                             // negative count
        {0x00, 0x00, 0x00, 0x00, 0x09, 'a', 'b', 'c'},  // name longer than the file
        {0x00, 0x00, 0x00, 0x00, 0x03, 'x', 'y', 'z'},  // no such texture
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(loadSheet(bad[i]));
    }
    ContractionMLG mlg;
    EXPECT_FALSE(mlg.initWithFile(nullptr));
}

TEST_F(SheetTest, BatchGrowsPast128QuadsAndKeepsItsSize)
{
    auto mlg = simpleSheet({{8, 8, 0, 0}});
    for (int i = 0; i < 128; ++i) mlg->drawModule(0, float(i), 0, 0, nullptr, -1);
    EXPECT_EQ(mlg->getAtlas()->capacity(), 128);
    EXPECT_EQ(mlg->getQuadIndex(), 127);
    // The first 128 quads fill the batch exactly, and number 129 adds a second block of 128. The
    // quads already there must be kept, so the total is 129.
    mlg->drawModule(0, 0, 0, 0, nullptr, -1);
    EXPECT_EQ(mlg->getQuadIndex(), 128);
    EXPECT_EQ(mlg->getCapacityBlocks(), 2u);
    EXPECT_EQ(mlg->getAtlas()->capacity(), 256);
    EXPECT_EQ(mlg->getAtlas()->totalQuads(), 129);

    // Emptying resets the index to -1 but keeps the capacity of 256, so a busy sheet does not have
    // to grow again in the next pass.
    mlg->removeAtlas();
    EXPECT_EQ(mlg->getQuadIndex(), -1);
    mlg->drawModule(0, 5, 6, 0, nullptr, -1);
    EXPECT_EQ(mlg->getQuadIndex(), 0);
    EXPECT_EQ(mlg->getAtlas()->capacity(), 256);
    // The new quad overwrites slot 0 and is not appended behind the 129 old ones.
    EXPECT_FLOAT_EQ(mlg->getAtlas()->quads()[0].tl.x, 5);
}

TEST_F(SheetTest, DrawModulePlacesTurnedBoxesAndSkipsMissingModules)
{
    auto mlg = simpleSheet({{20, 10, 0, 0}});
    // Transform 3 turns the 20 x 10 module into a box 10 wide and 20 high. The given point remains
    // its top-left corner, with y 540 - 50 = 490.
    mlg->drawModule(0, 100, 50, 3, nullptr, -1);
    const eng::Quad& q = mlg->getAtlas()->quads()[0];
    EXPECT_FLOAT_EQ(q.tr.x - q.tl.x, 10);
    EXPECT_FLOAT_EQ(q.tl.y - q.bl.y, 20);
    EXPECT_FLOAT_EQ(q.tl.x, 100);
    EXPECT_FLOAT_EQ(q.tl.y, 490);

    // The players' form: offset and scale about the origin, then moved.
    const int tint = int(0xff0000ffu);
    // The left edge is 100 + 10 * 2 = 120 and the right edge 120 + 20 * 2 = 160. Downwards the top
    // is 50 + 4 * 3 = 62 and the bottom 62 + 10 * 3 = 92, both then subtracted from 540.
    mlg->drawModule(0, 100, 50, 10, 4, 0, 2.0f, 3.0f, nullptr, &tint);
    const eng::Quad& s = mlg->getAtlas()->quads()[1];
    EXPECT_FLOAT_EQ(s.tl.x, 120);
    EXPECT_FLOAT_EQ(s.tl.y, 540 - 50 - 12);
    EXPECT_FLOAT_EQ(s.br.x, 160);
    EXPECT_FLOAT_EQ(s.br.y, 540 - 50 - 42);
    EXPECT_EQ(s.tl.color.g, 255);
    EXPECT_EQ(s.tl.color.b, 0);

    mlg->drawModule(1, 0, 0, 0, nullptr, -1);
    mlg->drawModule(-1, 0, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
    // Two quads were drawn, so the last index stays 1. Both forms of drawModule skip an index
    // outside the table, above or below it.
    EXPECT_EQ(mlg->getQuadIndex(), 1);
}

TEST_F(SheetTest, RotationTurnsClockwiseAboveTheThreshold)
{
    auto mlg = simpleSheet({{10, 10, 0, 0}});
    // Pivot at the module's top-left corner, design (100, 100) = engine (100, 440).
    struct {
        // The small angles lie on either side of zero and must both count as no rotation, so the
        // limit applies to the size of the angle and not to its sign.
        float angle;
        bool rotated;
    } cases[] = {{0.0000005f, false}, {0.000002f, true}, {-0.0000005f, false}};
    for (const auto& c : cases) {
        mlg->removeAtlas();
        const TARN::rotateParam r(100, 440, c.angle);
        mlg->drawModule(0, 100, 100, 0, &r, -1);
        const eng::Quad& q = mlg->getAtlas()->quads()[0];
        // The exact comparison works because an unrotated corner is 540 - 100 = 440 without
        // rounding. Turning by 0.000002 moves it 10 * 0.000002 = 0.00002, just over half the float
        // spacing near 440 (about 0.00003), so it still shows. With a module half as wide the
        // shift would round away.
        EXPECT_EQ(q.tr.y != 440.0f, c.rotated) << c.angle;
    }
    mlg->removeAtlas();
    const TARN::rotateParam quarter(100, 440, 3.14159265f / 2);
    mlg->drawModule(0, 100, 100, 0, &quarter, -1);
    const eng::Quad& q = mlg->getAtlas()->quads()[0];
    // The top-right corner (110, 440) swings down the screen to (100, 430): clockwise.
    EXPECT_NEAR(q.tr.x, 100, 1e-3);
    EXPECT_NEAR(q.tr.y, 430, 1e-3);
    // The top-left corner is the pivot, so it must not move.
    EXPECT_NEAR(q.tl.x, 100, 1e-3);
    EXPECT_NEAR(q.tl.y, 440, 1e-3);
}

TEST_F(SheetTest, PaletteSwapRewritesPlteAndItsCrc)
{
    // Palettes are red, green and blue triples: index 0 is red and index 1 blue here, green and
    // yellow in the other one.
    const std::vector<uint8_t> pal0 = {255, 0, 0, 0, 0, 255};
    const std::vector<uint8_t> pal1 = {0, 255, 0, 255, 255, 0};
    pack::TileSet set;
    set.head.modules = {{2, 2, 0, 0}, {2, 2, 2, 0}};
    // The stored picture starts with palette 1, so reading must write palette 0 into it.
    set.palettes = {pal0, pal1};
    set.image = palettedPng(pal1);
    std::vector<uint8_t> stream = pack::encodeTileSet(set);
    stream.push_back(0xAB);  // the next record of the stream
    TARN::FileBin in(stream);
    std::unique_ptr<ContractionMLG> mlg(ContractionMLG::read(&in));
    ASSERT_TRUE(mlg);
    // Reading must stop before the extra byte, or the next record of the stream would start in the
    // wrong place.
    EXPECT_EQ(in.getCurPeek(), stream.size() - 1);
    EXPECT_EQ(mlg->getCurInfo(), 0);
    EXPECT_EQ(mlg->getModuleX(1), 2);
    const eng::ImageData& drawn = mlg->getTexture()->image();
    EXPECT_EQ(drawn.rgba[0], 255);          // left half red from palette 0
    // Pixel 2 of the first row is the first with index 1. Its four bytes start at 2 * 4, and blue
    // is the third of them.
    EXPECT_EQ(drawn.rgba[2 * 4 + 2], 255);  // right half blue

    mlg->setPallette(1);
    EXPECT_EQ(mlg->getCurInfo(), 1);
    // The stored picture is copied out so that it can be searched and decoded apart from the
    // sheet.
    std::vector<uint8_t> png(mlg->getImageData(), mlg->getImageData() + mlg->getImageSize());
    const size_t plte = findPlte(png);
    ASSERT_NE(plte, 0u);
    // The colours start 8 bytes into the chunk, after its length and type.
    EXPECT_TRUE(std::equal(pal1.begin(), pal1.end(), png.begin() + long(plte) + 8));
    // A PNG checksum covers the type and the data but not the length, here 4 + 6 = 10 bytes. If it
    // were left over from the old palette, a strict decoder would reject the picture.
    const uint32_t crc = pack::crc32(&png[plte + 4], 4 + pal1.size());
    const uint8_t* stored = &png[plte + 8 + pal1.size()];
    EXPECT_EQ(uint32_t(stored[0]) << 24 | uint32_t(stored[1]) << 16 | uint32_t(stored[2]) << 8 | stored[3], crc);
    // Decoding the whole file again shows that it is still a valid PNG, beyond the bytes compared
    // above.
    const eng::ImageData again = eng::decodeImage(png.data(), png.size(), eng::ImageFormat::Png);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.rgba[1], 255);  // left half now green
    // The texture was built once by read: what is drawn keeps palette 0.
    EXPECT_EQ(mlg->getTexture()->image().rgba[0], 255);
    EXPECT_EQ(mlg->getTexture()->image().rgba[1], 0);

    // Ignored: the current palette, a negative one, one past the count.
    for (int p : {1, -1, 2}) {
        mlg->setPallette(p);
        EXPECT_EQ(mlg->getCurInfo(), 1) << p;
    }
}

TEST_F(SheetTest, TileSetsWithoutPalettesOrWithDamagedCountsAndPngsWithoutPlte)
{
    pack::TileSet plain;
    plain.head.modules = {{4, 4, 0, 0}};
    plain.image = pack::pngRgba(4, 4, std::vector<uint8_t>(64, 90));
    const std::vector<uint8_t> stream = pack::encodeTileSet(plain);
    TARN::FileBin in(stream);
    std::unique_ptr<ContractionMLG> mlg(ContractionMLG::read(&in));
    ASSERT_TRUE(mlg);
    mlg->setPallette(0);
    // Without palettes no index is valid, not even 0, so the current one stays at -1.
    EXPECT_EQ(mlg->getCurInfo(), -1);

    // Every cut of the stream is refused, never read past.
    for (size_t n = 0; n < stream.size(); ++n) {
        TARN::FileBin cut(std::vector<uint8_t>(stream.begin(), stream.begin() + long(n)));
        std::unique_ptr<ContractionMLG> none(ContractionMLG::read(&cut));
        EXPECT_FALSE(none) << n;
    }
    pack::TileSet undecodable = plain;
    // The stream itself is complete and only the picture bytes are no image, so this refusal comes
    // from decoding and not from a short read.
    undecodable.image = {1, 2, 3, 4};
    TARN::FileBin bad(pack::encodeTileSet(undecodable));
    testsupport::LogCapture log;
    EXPECT_EQ(ContractionMLG::read(&bad), nullptr);

    std::vector<uint8_t> rgba = pack::pngRgba(2, 2, std::vector<uint8_t>(16, 7));
    const std::vector<uint8_t> before = rgba;
    const uint8_t palette[3] = {1, 2, 3};
    ContractionMLG::replacePallette(rgba.data(), uint32_t(rgba.size()), palette, 0, 3, 1);
    // This picture stores its colours directly and has no PLTE chunk. The call must then leave the
    // bytes as they were and not write the palette somewhere else.
    EXPECT_EQ(rgba, before);
}
