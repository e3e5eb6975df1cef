// Picture decoding by extension and signature, paletted PNGs, the texture cache and bad input.
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "builder/Png.h"
#include "engine/Files.h"
#include "engine/Render.h"
#include "engine/Texture.h"

namespace {

using testsupport::LogCapture;

// The pictures are built in memory and written to a package folder, and the byte vectors stay as
// members so that tests can also decode, cut or damage them without reading the files back.
class TextureTest : public testsupport::HeadlessEngine {
protected:
    // The package root and its files are in place before the base SetUp runs, so the engine starts
    // on a complete package. Tests name pictures relative to that root, without "pack/".
    void SetUp() override
    {
        m_packageRoot = temp().path() + "pack";
        // 2 x 2 paletted: red, green / blue, half-transparent white.
        paletted = pack::pngPaletted(2, 2, {0, 1, 2, 3}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255},
                                     {255, 255, 255, 128});
        rgba = pack::pngRgba(1, 1, {9, 8, 7, 255});
        temp().write("pack/gui_pic/pal.gifppic", paletted);
        temp().write("pack/gui_pic/plain.png", rgba);
        // PNG bytes under the JPEG extension, to show which of the two decides.
        temp().write("pack/gui_pic/png_named_jpeg.gifjpic", rgba);
        temp().write("pack/gui_pic/garbage.gifppic", std::string("not a picture at all"));
        HeadlessEngine::SetUp();
    }
    std::vector<uint8_t> paletted, rgba;
};

TEST_F(TextureTest, PalettedPngDecodesToRgba)
{
    eng::ImageData img = eng::loadImageFile("gui_pic/pal.gifppic");
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.height, 2);
    // Rows run top down, four bytes a pixel. Index 3 takes white from the colour table and 128
    // from the separate alpha table, giving 255, 255, 255, 128.
    const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(img.rgba, want);
}

TEST_F(TextureTest, FormatFollowsTheExtensionElseTheSignature)
{
    EXPECT_FALSE(eng::loadImageFile("gui_pic/plain.png").empty()) << "by signature";
    LogCapture log;
    // The extension wins over the content here: the bytes are a valid PNG, yet nothing is decoded
    // and the mismatch is logged.
    EXPECT_TRUE(eng::loadImageFile("gui_pic/png_named_jpeg.gifjpic").empty()) << ".gifjpic is JPEG only";
    EXPECT_EQ(log.count("not JPEG data"), 1);
    // No format is passed, so the signature has to identify the PNG.
    eng::ImageData fromMemory = eng::decodeImage(rgba.data(), rgba.size());
    EXPECT_EQ(fromMemory.rgba, (std::vector<uint8_t>{9, 8, 7, 255}));
}

TEST_F(TextureTest, BadPicturesGiveOneLogLineAndNothing)
{
    struct Case {
        const char* name;
        const char* logged;
    } cases[] = {
        {"gui_pic/garbage.gifppic", "garbage.gifppic"},
        {"gui_pic/missing.gifppic", "missing.gifppic"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the count of one line tied to a single call.
        LogCapture log;
        EXPECT_EQ(eng::TextureCache::shared().addImage(c.name), nullptr) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.count(c.logged), 1) << c.name;
    }
    // A PNG cut short, and one whose header claims a huge size.
    std::vector<uint8_t> cut(paletted.begin(), paletted.begin() + long(paletted.size() / 2));
    std::vector<uint8_t> huge = rgba;
    // A PNG starts with 8 signature bytes, then 4 of length and 4 of type for IHDR, so byte 16 is
    // the top byte of the big-endian width.
    huge[16] = 0x7f;  // width 0x7f000001
    // The empty vector covers a size of 0, where data() may be null; it must still be reported
    // with one line.
    for (const auto& bytes : {cut, huge, std::vector<uint8_t>{}}) {
        LogCapture log;
        EXPECT_TRUE(eng::decodeImage(bytes.data(), bytes.size(), eng::ImageFormat::Png).empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // A picture that failed to load must leave no entry behind in the cache.
    EXPECT_EQ(eng::TextureCache::shared().size(), 0u);
}

// The cache reads a picture's file at once and its header with it, but decodes the pixels on
// their first use; a picture whose data is damaged past its header says so then, once, and draws
// nothing.
TEST_F(TextureTest, APictureIsDecodedOnItsFirstUse)
{
    eng::TexturePtr t = eng::TextureCache::shared().addImage("gui_pic/pal.gifppic");
    ASSERT_TRUE(t);
    // The size below comes from the header alone; the call to image() is what triggers the
    // decoding.
    EXPECT_FALSE(t->decoded());
    EXPECT_EQ(t->pixelsWide(), 2);
    EXPECT_EQ(t->pixelsHigh(), 2);
    const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(t->image().rgba, want);
    EXPECT_TRUE(t->decoded());

    std::vector<uint8_t> damaged = paletted;
    // The last 12 bytes are the IEND chunk and stay whole. The XOR changes each of the 18 bytes
    // before it, while the header at the front is untouched, so addImage still succeeds.
    for (size_t i = damaged.size() - 30; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5a;  // inside IDAT
    ASSERT_TRUE(temp().write("pack/gui_pic/damaged.gifppic", damaged));
    LogCapture log;
    eng::TexturePtr d = eng::TextureCache::shared().addImage("gui_pic/damaged.gifppic");
    ASSERT_TRUE(d) << "its header is whole";
    EXPECT_EQ(d->pixelsWide(), 2);
    EXPECT_TRUE(log.lines().empty());
    eng::Quad q;
    q.tl = {0, 2, 0, {}, 0, 0};
    q.bl = {0, 0, 0, {}, 0, 1};
    q.tr = {2, 2, 0, {}, 1, 0};
    q.br = {2, 0, 0, {}, 1, 1};
    // The first frame meets the damaged data and logs it. The second frame, and the image() call
    // after the loop, must not log again, which is why one line is expected after three uses.
    for (int frame = 0; frame < 2; ++frame) {
        backend().beginFrame(true);
        eng::drawTexturedQuads(d, &q, 1);
        backend().endFrame();
    }
    EXPECT_TRUE(d->image().empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("damaged.gifppic"), 1);
}

// The cache's own reference does not count as a use: an entry stays while a caller holds its
// pointer and goes at the next removeUnusedTextures() after the last one is dropped.
TEST_F(TextureTest, CacheKeepsOneCopyAndReleasesWhatNobodyHolds)
{
    eng::TextureCache& cache = eng::TextureCache::shared();
    eng::TexturePtr a = cache.addImage("gui_pic/pal.gifppic");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pixelsWide(), 2);
    EXPECT_FLOAT_EQ(a->contentHeight(), 2);
    EXPECT_EQ(cache.addImage("gui_pic/pal.gifppic"), a);
    {
        eng::TexturePtr b = cache.addImage("gui_pic/plain.png");
        EXPECT_EQ(cache.size(), 2u);
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.size(), 2u) << "both still held";
    }
    // b went out of scope, so plain.png is released, while a still keeps pal.gifppic.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("gui_pic/plain.png"), nullptr);
    EXPECT_EQ(cache.find("gui_pic/pal.gifppic"), a);
    a.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
