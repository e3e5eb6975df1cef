// FileBin and G_File share their reading rules; the table runs on both.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "FileBin.h"
#include "G_File.h"
#include "StorageFixture.h"

using TARN::FileBin;
using TARN::G_File;

namespace {

// The reading operations both classes offer, behind one face.
struct Reader {
    // Needed because the table deletes its readers through unique_ptr<Reader>.
    virtual ~Reader() = default;
    // The numeric results are widened to long long so that an unsigned 255 and a signed -1 keep
    // their values behind one interface.
    virtual long long byte() = 0;
    virtual long long shortValue() = 0;
    virtual long long intValue() = 0;
    virtual long long data(int n) = 0;
    virtual void skip(int n) = 0;
    virtual std::string string() = 0;  // "<null>" for null
    virtual long long cursor() const = 0;
};

// Forwards each operation to a FileBin or a G_File that it owns. The two classes need only
// matching method names, not a common base.
template <typename F>
struct ReaderOf : Reader {
    explicit ReaderOf(std::unique_ptr<F> file) : f(std::move(file)) {}
    long long byte() override { return f->readByte(); }
    long long shortValue() override { return f->readShort(); }
    long long intValue() override { return f->readInt(); }
    long long data(int n) override
    {
        // Holds 64 bytes, so n must not exceed that; the table asks for 10.
        char buf[64];
        return f->readData(buf, n);
    }
    void skip(int n) override { f->skip(n); }
    std::string string() override
    {
        char* s = f->readString();
        // readString hands over a new[] array that the caller must delete. Null becomes a marker
        // text so that it differs from an empty string, and delete[] on null does nothing.
        std::string r = s ? std::string(s) : "<null>";
        delete[] s;
        return r;
    }
    long long cursor() const override { return f->getCurPeek(); }
    std::unique_ptr<F> f;
};

enum Op { BYTE, SHORT, INT, DATA10, SKIP1, SKIP2, SKIP3, SKIPBACK, STRING, CURSOR };

// ops and expected run in step and must be equally long, because check indexes both with the same
// i. A skip yields an empty text, so its effect shows in the operations that follow it.
struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool little;
    std::vector<Op> ops;
    std::vector<std::string> expected;  // one result per op
    bool skipAsserts;                   // a soft assertion is expected
};

// These cases fix what happens at the end of the data. A byte read there gives 255; a short or int
// that does not fit gives -1 and leaves the cursor alone, so the bytes left can still be read
// singly. readData hands over what remains, 4 of the 10 asked for, and only then -1. A skip may
// land exactly on the end, but one outside the data moves nothing. A string ends at a zero byte,
// which is consumed, or at the end of the data.
const Case kCases[] = {
    {"short big-endian", {0x01, 0x02}, false, {SHORT, CURSOR}, {"258", "2"}, false},
    {"short little-endian", {0x01, 0x02}, true, {SHORT}, {"513"}, false},
    {"negative short", {0xFF, 0xFE}, false, {SHORT}, {"-2"}, false},
    {"int big-endian", {0x00, 0x00, 0x01, 0x02}, false, {INT, INT}, {"258", "-1"}, false},
    {"int little-endian", {0x02, 0x01, 0x00, 0x00}, true, {INT}, {"258"}, false},
    {"high byte", {0x80}, false, {BYTE, BYTE}, {"128", "255"}, false},
    {"short with one byte left", {0x07}, false, {SHORT, CURSOR, BYTE}, {"-1", "0", "7"}, false},
    {"int with three bytes left", {0x05, 0x06, 0x07}, false, {INT, BYTE}, {"-1", "5"}, false},
    {"data shorter than asked", {1, 2, 3, 4}, false, {DATA10, CURSOR, DATA10}, {"4", "4", "-1"}, false},
    {"skip inside", {1, 2}, false, {SKIP1, BYTE}, {"", "2"}, false},
    {"skip to the end exactly", {1, 2}, false, {SKIP2, CURSOR, BYTE, SHORT}, {"", "2", "255", "-1"}, false},
    {"skip past the end", {1, 2}, false, {BYTE, SKIP3, CURSOR, BYTE}, {"1", "", "1", "2"}, true},
    {"skip before the start", {1, 2}, false, {SKIPBACK, CURSOR, BYTE}, {"", "0", "1"}, true},
    {"strings",
     {'a', 'b', 0, 'c'},
     false,
     {STRING, CURSOR, STRING, CURSOR, STRING},
     {"ab", "3", "c", "4", "<null>"},
     false},
};

std::string run(Reader& r, Op op)
{
    switch (op) {
        case BYTE:
            return std::to_string(r.byte());
        case SHORT:
            return std::to_string(r.shortValue());
        case INT:
            return std::to_string(r.intValue());
        case DATA10:
            return std::to_string(r.data(10));
        case SKIP1:
            r.skip(1);
            return "";
        case SKIP2:
            r.skip(2);
            return "";
        case SKIP3:
            r.skip(3);
            return "";
        case SKIPBACK:
            r.skip(-1);
            return "";
        case STRING:
            return r.string();
        case CURSOR:
            return std::to_string(r.cursor());
    }
    // The switch returns for each Op value, so this line only keeps the function well formed.
    return "?";
}

class ReaderTable : public StorageTest {
protected:
    // Runs the whole table on readers that make builds, a new one for each case so the cursor
    // starts at 0. The log is cleared first; otherwise a skip assertion from an earlier case would
    // count for this one.
    void check(const std::function<std::unique_ptr<Reader>(const Case&)>& make)
    {
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            m_log.clear();
            std::unique_ptr<Reader> r = make(c);
            ASSERT_TRUE(r);
            for (size_t i = 0; i < c.ops.size(); ++i) EXPECT_EQ(run(*r, c.ops[i]), c.expected[i]) << "op " << i;
            // Compares both ways: a case that expects no assertion fails if one is logged.
            EXPECT_EQ(logged("skip越界"), c.skipAsserts);
        }
    }
};

}  // namespace

TEST_F(ReaderTable, FileBin)
{
    check([](const Case& c) {
        return std::make_unique<ReaderOf<FileBin>>(std::make_unique<FileBin>(
            c.bytes, c.little ? TARN::FILE_STORAGE_LITTLE_ENDIAN : TARN::FILE_STORAGE_BIG_ENDIAN));
    });
}

TEST_F(ReaderTable, G_File)
{
    check([this](const Case& c) {
        // The file is rewritten for each case before it is opened, so one name serves the whole
        // table.
        writeBytes("case.bin", c.bytes);
        auto f = std::make_unique<G_File>(path("case.bin").c_str(), G_File::FILE_OPEN_READ);
        EXPECT_TRUE(f->getOpenSucc());
        // FileBin takes its byte order in the constructor, while G_File is switched after opening.
        // Without this call it reads big-endian, which the other cases rely on.
        if (c.little) f->setEndian(0);
        return std::make_unique<ReaderOf<G_File>>(std::move(f));
    });
}

TEST(FileBinOnly, CharAndUtf)
{
    // readChar is signed, so 0x80 gives -128 where readByte gives 128. Its result at the end is
    // -1, the same as for a stored 0xFF, so the value alone does not reveal the end.
    FileBin signedByte(std::vector<uint8_t>{0x80});
    EXPECT_EQ(signedByte.readChar(), -128);
    EXPECT_EQ(signedByte.readChar(), -1);

    // A two-byte big-endian length comes before the text: 3 here, so the cursor ends at 2 + 3 = 5.
    // The caller owns the returned array.
    FileBin abc(std::vector<uint8_t>{0x00, 0x03, 'a', 'b', 'c'});
    char* text = abc.readUTF();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(abc.getCurPeek(), 5u);
    delete[] text;

    // The length promises 5 bytes but 2 remain. The result is null and the cursor stays at 2, so
    // the length itself has been consumed.
    FileBin shortText(std::vector<uint8_t>{0x00, 0x05, 'a', 'b'});
    EXPECT_EQ(shortText.readUTF(), nullptr);
    EXPECT_EQ(shortText.getCurPeek(), 2u);

    // "你" in UTF-8 becomes its two GB2312 bytes.
    FileBin chinese(std::vector<uint8_t>{0x00, 0x03, 0xE4, 0xBD, 0xA0});
    text = chinese.readUTF();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "\xC4\xE3");
    delete[] text;

    // The length is read as a signed short, so FF FF is -1 and gives null instead of asking for
    // 65535 bytes.
    FileBin negative(std::vector<uint8_t>{0xFF, 0xFF, 'a'});
    EXPECT_EQ(negative.readUTF(), nullptr);
    // One byte cannot hold a length, so nothing is consumed and the cursor stays at 0.
    FileBin one(std::vector<uint8_t>{0x00});
    EXPECT_EQ(one.readUTF(), nullptr);
    EXPECT_EQ(one.getCurPeek(), 0u);
}

TEST_F(StorageTest, FileBinMissingFile)
{
    // A file that is not there leaves an empty reader, and each read then answers as it would at
    // the end of the data.
    FileBin f(path("no-such.gameres").c_str());
    EXPECT_FALSE(f.hasData());
    EXPECT_EQ(f.readByte(), 255);
    EXPECT_EQ(f.readShort(), -1);
    EXPECT_EQ(f.readInt(), -1);
    EXPECT_EQ(f.readUTF(), nullptr);
    EXPECT_EQ(f.readString(), nullptr);
    char buf[4];
    EXPECT_EQ(f.readData(buf, 4), -1);
    f.skip(4);
    EXPECT_TRUE(logged("Assert failed: skip越界"));
    EXPECT_EQ(f.getCurPeek(), 0u);
}

TEST(FileBinOnly, SetCurPeek)
{
    FileBin f(std::vector<uint8_t>{1, 2, 3});
    // Position 3 equals the size and is allowed, as it means the end; 4 is refused. Unlike a bad
    // skip, which logs and carries on, this assertion ends the process, so EXPECT_DEATH runs it in
    // a child and f here is unaffected.
    f.setCurPeek(3);
    EXPECT_EQ(f.readByte(), 255);
    f.setCurPeek(1);
    EXPECT_EQ(f.readByte(), 2);
    EXPECT_DEATH(f.setCurPeek(4), "pos <= peek_end");
}

TEST_F(StorageTest, G_FileWritesBigEndianAndReadsBack)
{
    {
        // The inner block makes sure the writer is closed and destroyed before the file is read
        // back.
        G_File out(path("values.bin").c_str(), G_File::FILE_OPEN_WRITE);
        ASSERT_TRUE(out.getOpenSucc());
        out.writeInt(258);
        out.writeBool(true);
        out.writeShort(-2);
        out.writeData("", 0);
        EXPECT_TRUE(out.close());
    }
    // 258 is 0x00000102, true is a single 1, and -2 is 0xFFFE. That makes 4 + 1 + 2 = 7 bytes, and
    // the write of length 0 adds none.
    EXPECT_EQ(readBytes("values.bin"), (std::vector<uint8_t>{0, 0, 1, 2, 1, 0xFF, 0xFE}));

    G_File in(path("values.bin").c_str(), G_File::FILE_OPEN_READ);
    EXPECT_EQ(in.readInt(), 258);
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(in.readShort(), -2);
    // All 7 bytes are used up by now, so these three reads show the results at the end of the
    // file.
    EXPECT_EQ(in.readInt(), -1);
    EXPECT_FALSE(in.readBool());
    EXPECT_EQ(in.readUTF(), nullptr);

    writeBytes("two.bin", {2});
    G_File two(path("two.bin").c_str(), G_File::FILE_OPEN_READ);
    // A stored 2 reads as false, so readBool does not take just any nonzero byte for true.
    EXPECT_FALSE(two.readBool());
}

TEST_F(StorageTest, G_FileOpenFailures)
{
    G_File missing(path("missing").c_str(), G_File::FILE_OPEN_READ);
    EXPECT_FALSE(missing.getOpenSucc());
    EXPECT_TRUE(logged("open [Read] file " + path("missing") + " fail!"));
    EXPECT_TRUE(logged("Relative path " + path("missing") + ", data size 0 ==="));

    G_File other(path("missing").c_str(), 2);
    EXPECT_FALSE(other.getOpenSucc());

    // A directory cannot be opened for writing, not even by root.
    std::filesystem::create_directory(path("adir"));
    G_File dir(path("adir").c_str(), G_File::FILE_OPEN_WRITE);
    EXPECT_FALSE(dir.getOpenSucc());
    EXPECT_TRUE(logged("open [write] file " + path("adir") + " fail!"));
    // Writing after a failed open must be harmless, and close then reports the failure.
    dir.writeInt(1);
    EXPECT_FALSE(dir.close());
}

TEST(G_FileStatics, ByteOrder)
{
    // The first byte in memory is 0x12 on a big-endian host and 0x34 on a little-endian one, which
    // gives the expected 1 or 0 without naming a platform.
    const uint16_t probe = 0x1234;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    EXPECT_EQ(G_File::checkEndianType(), first == 0x12 ? 1 : 0);
    short s = G_File::shortToBigEndian(0x0102);
    int i = G_File::intToBigEndian(0x01020304);
    unsigned char sb[2], ib[4];
    // Looks at the bytes in memory and not at the numbers, so the same expectations hold on hosts
    // of either byte order.
    std::memcpy(sb, &s, 2);
    std::memcpy(ib, &i, 4);
    EXPECT_EQ(sb[0], 1);
    EXPECT_EQ(sb[1], 2);
    EXPECT_EQ(ib[0], 1);
    EXPECT_EQ(ib[3], 4);
}
