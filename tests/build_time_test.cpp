// Build time stamps read from PE/COFF files written by the tests, and their text.
#include "about/build_time.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kPlaceholder = 0x2A425E19;  // 19.06.1992 22:22:17
// Resource directory stamp: DOS date 31 January 2017, DOS time 22:07:24.
constexpr std::uint32_t kDirectoryStamp = 0x4A3FB0EC;
constexpr std::uint32_t kDirectorySeconds = 1485900444;  // the same time since 1970

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<unsigned char>(value & 0xFF);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// A small PE32 file. By default: DOS header, PE header at 0x80 holding the
// placeholder, a ".text" and a ".rsrc" section, and the resource directory 0x10
// bytes into ".rsrc", at file offset 0x610, holding kDirectoryStamp.
struct PeImage {
    bool dosHeader = true;  // false: the PE header starts at offset 0
    std::uint32_t peOffset = 0x80;
    std::uint32_t timeStamp = kPlaceholder;
    std::uint16_t optionalHeaderSize = 224;
    std::uint16_t magic = 0x10B;
    std::uint32_t resourceAddress = 0x2010;
    std::uint32_t resourceSize = 0x80;
    std::vector<Section> sections = {{0x1000, 0x200, 0x400}, {0x2000, 0x200, 0x600}};
    std::uint32_t directoryOffset = 0x610;  // where the directory header is written
    std::uint32_t directoryStamp = kDirectoryStamp;
};

Bytes BuildPe(const PeImage& image)
{
    const std::size_t pe = image.dosHeader ? image.peOffset : 0;
    const std::size_t sectionTable = pe + 24 + image.optionalHeaderSize;
    const std::size_t size = std::max<std::size_t>(
        {0x800, sectionTable + 40 * image.sections.size(), image.directoryOffset + 16u});
    Bytes bytes(size, 0);
    if (image.dosHeader) {
        bytes[0] = 'M';
        bytes[1] = 'Z';
        Put32(bytes, 60, image.peOffset);
    }
    bytes[pe] = 'P';
    bytes[pe + 1] = 'E';
    Put16(bytes, pe + 4, 0x14C);  // machine: i386
    Put16(bytes, pe + 6, static_cast<std::uint16_t>(image.sections.size()));
    Put32(bytes, pe + 8, image.timeStamp);
    Put16(bytes, pe + 20, image.optionalHeaderSize);
    Put16(bytes, pe + 24, image.magic);
    Put32(bytes, pe + 136, image.resourceAddress);
    Put32(bytes, pe + 140, image.resourceSize);
    for (std::size_t i = 0; i < image.sections.size(); ++i) {
        const std::size_t entry = sectionTable + 40 * i;
        bytes[entry] = '.';
        Put32(bytes, entry + 12, image.sections[i].virtualAddress);
        Put32(bytes, entry + 16, image.sections[i].rawSize);
        Put32(bytes, entry + 20, image.sections[i].rawOffset);
    }
    Put32(bytes, image.directoryOffset + 4, image.directoryStamp);
    return bytes;
}

// Writes test files into a folder of its own and removes it afterwards.
class BuildTimeFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("build_time_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const Bytes& bytes)
    {
        const fs::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string Write(const std::string& name, const PeImage& image)
    {
        return Write(name, BuildPe(image));
    }

    fs::path folder_;
};

TEST_F(BuildTimeFiles, RealTimeStampIsGivenUnchanged)
{
    PeImage image;
    image.timeStamp = 0x5E0F1A2B;
    EXPECT_EQ(ReadBuildTime(Write("real.exe", image)), 0x5E0F1A2Bu);
    image.directoryStamp = 0;  // an invalid directory stamp is never looked at
    EXPECT_EQ(ReadBuildTime(Write("real_bad_directory.exe", image)), 0x5E0F1A2Bu);
}

TEST_F(BuildTimeFiles, PlaceholderGivesTheResourceDirectoryTime)
{
    const std::uint32_t seconds = ReadBuildTime(Write("placeholder.exe", PeImage{}));
    EXPECT_EQ(seconds, kDirectorySeconds);
    EXPECT_EQ(FormatBuildTime(seconds, ":"), "31.01.2017 22:07:24");
}

TEST_F(BuildTimeFiles, FileWithoutDosHeaderIsReadFromOffsetZero)
{
    PeImage image;
    image.dosHeader = false;
    image.timeStamp = 0x12345678;
    EXPECT_EQ(ReadBuildTime(Write("pe_at_zero.exe", image)), 0x12345678u);
    image.timeStamp = kPlaceholder;
    EXPECT_EQ(ReadBuildTime(Write("pe_at_zero_placeholder.exe", image)), kDirectorySeconds);
}

// Files that fail somewhere on the way: before the PE time stamp is read the
// result is 0, after the placeholder is read it stays the placeholder.
TEST_F(BuildTimeFiles, FailuresGiveZeroOrThePlaceholder)
{
    struct Case {
        const char* what;
        std::function<void(PeImage&)> change;
        std::function<void(Bytes&)> damage;
        std::uint32_t expected;
    };
    const auto noChange = [](PeImage&) {};
    const auto intact = [](Bytes&) {};
    const auto cutTo = [](std::size_t length) {
        return [length](Bytes& bytes) { bytes.resize(length); };
    };
    const std::size_t sectionTable = 0x80 + 24 + 224;
    const Case cases[] = {
        {"empty file", noChange, cutTo(0), 0},
        {"cut inside the DOS header", noChange, cutTo(40), 0},
        {"cut inside the PE header", noChange, cutTo(0x80 + 247), 0},
        {"PE header whole, section table cut", noChange, cutTo(sectionTable + 79), kPlaceholder},
        {"cut inside the directory header", noChange, cutTo(0x610 + 15), kPlaceholder},
        {"cut right after the directory header", noChange, cutTo(0x610 + 16), kDirectorySeconds},
        {"negative PE header offset", noChange, [](Bytes& b) { Put32(b, 60, 0xFFFFFFF8); }, 0},
        {"PE header offset past the end", noChange, [](Bytes& b) { Put32(b, 60, 0x100000); }, 0},
        {"signature PE\\0\\1", noChange, [](Bytes& b) { b[0x80 + 3] = 1; }, 0},
        {"DOS header without MZ, no PE header at 0", noChange, [](Bytes& b) { b[0] = 'N'; }, 0},
        {"64-bit optional header magic",
         [](PeImage& i) { i.magic = 0x20B; }, intact, kPlaceholder},
        {"optional header of 223 bytes",
         [](PeImage& i) { i.optionalHeaderSize = 223; }, intact, kPlaceholder},
        {"optional header of 240 bytes: section table after it",
         [](PeImage& i) { i.optionalHeaderSize = 240; }, intact, kDirectorySeconds},
        {"no sections", [](PeImage& i) { i.sections.clear(); }, intact, kPlaceholder},
        {"directory runs past the raw data",
         [](PeImage& i) { i.resourceSize = 0x200; }, intact, kPlaceholder},
        {"directory below every section",
         [](PeImage& i) { i.resourceAddress = 0x800; }, intact, kPlaceholder},
        {"directory file offset 0",
         [](PeImage& i) { i.sections = {{0x2010, 0x200, 0}}; }, intact, kPlaceholder},
        {"directory file offset past the end",
         [](PeImage& i) { i.sections = {{0x2000, 0x200, 0x100000}}; }, intact, kPlaceholder},
        {"first section holding the directory wins",
         [](PeImage& i) {
             i.sections = {{0x1000, 0x200, 0x400}, {0x2000, 0x200, 0x800}, {0x2000, 0x200, 0x600}};
             i.directoryOffset = 0x810;  // the header at 0x610 stays zero: invalid
         },
         intact, kDirectorySeconds},
        {"directory end wraps round 32 bits and fits the unsigned test",
         [](PeImage& i) {
             i.sections = {{0x2000, 0x200, 0x600}};
             i.resourceSize = 0xFFFFF000;  // 0x2010 + size = 0x1010 modulo 2^32
         },
         intact, kDirectorySeconds},
        {"invalid DOS date", [](PeImage& i) { i.directoryStamp = 0; }, intact, kPlaceholder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeImage image;
        c.change(image);
        Bytes bytes = BuildPe(image);
        c.damage(bytes);
        EXPECT_EQ(ReadBuildTime(Write("case.exe", bytes)), c.expected);
    }
}

TEST_F(BuildTimeFiles, FilesOfOtherKindsGiveZero)
{
    EXPECT_EQ(ReadBuildTime((folder_ / "missing.exe").string()), 0u);
    EXPECT_EQ(ReadBuildTime(folder_.string()), 0u) << "a folder";

    Bytes elf(4096, 0);
    const unsigned char elfIdent[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    std::copy(std::begin(elfIdent), std::end(elfIdent), elf.begin());
    EXPECT_EQ(ReadBuildTime(Write("program.elf", elf)), 0u);

    const std::string text(1000, 'x');
    EXPECT_EQ(ReadBuildTime(Write("notes.txt", Bytes(text.begin(), text.end()))), 0u);
}

// DOS time stamps of the resource directory: date in the high half (day, month,
// years since 1980), time in the low half (seconds / 2, minutes, hours).
TEST_F(BuildTimeFiles, DosTimeStampsConvertOrCountAsInvalid)
{
    struct Case {
        std::uint32_t dosStamp;
        std::uint32_t expected;
        const char* what;
    };
    const Case cases[] = {
        // Expected seconds: whole days and seconds since 1 January 1970.
        {0x00210000, 315532800, "1 Jan 1980 00:00:00, the first DOS date"},
        {0x485D6000, 1456747200, "29 Feb 2016 12:00:00, a leap day"},
        {kDirectoryStamp, kDirectorySeconds, "31 Jan 2017 22:07:24"},
        {0xFF9FBF7D, 59851902, "31 Dec 2107 23:59:58: 4354819198 s, low 32 bits"},
        {0x4A5D0000, kPlaceholder, "29 Feb 2017, not a leap year"},
        {0xF05D0000, kPlaceholder, "29 Feb 2100, not a leap year"},
        {0x4A1F0000, kPlaceholder, "month 0"},
        {0x4BA10000, kPlaceholder, "month 13"},
        {0x4A200000, kPlaceholder, "day 0"},
        {0x4A9F0000, kPlaceholder, "31 April"},
        {0x4A21C000, kPlaceholder, "hour 24"},
        {0x4A210780, kPlaceholder, "minute 60"},
        {0x4A21001E, kPlaceholder, "seconds / 2 = 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeImage image;
        image.directoryStamp = c.dosStamp;
        EXPECT_EQ(ReadBuildTime(Write("dos.exe", image)), c.expected);
    }
}

TEST_F(BuildTimeFiles, BuildDateTextIsALineOrNothing)
{
    EXPECT_EQ(BuildDateText(Write("placeholder.exe", PeImage{}), ":"),
              "\r\n31.01.2017 22:07:24");
    PeImage zero;
    zero.timeStamp = 0;
    EXPECT_EQ(BuildDateText(Write("zero.exe", zero), ":"), "");
    EXPECT_EQ(BuildDateText((folder_ / "missing.exe").string(), ":"), "");
}

TEST(FormatBuildTime, WritesDayMonthYearAndTime)
{
    struct Case {
        std::uint32_t seconds;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {0, ":", "01.01.1970 00:00:00"},
        {kPlaceholder, ":", "19.06.1992 22:22:17"},  // the placeholder's own time
        {kDirectorySeconds, ":", "31.01.2017 22:07:24"},
        {kDirectorySeconds, ".", "31.01.2017 22.07.24"},
        {951782400, ":", "29.02.2000 00:00:00"},      // leap day of a 400-year
        {4102444799, ":", "31.12.2099 23:59:59"},
        {4294967295, ":", "07.02.2106 06:28:15"},     // largest value
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatBuildTime(c.seconds, c.separator), c.expected) << c.seconds;
    }
}

TEST(UnixToDateTime, CountsDaysFrom30December1899)
{
    EXPECT_EQ(UnixToDateTime(0), 25569.0);
    EXPECT_EQ(UnixToDateTime(86400), 25570.0);
    EXPECT_EQ(UnixToDateTime(43200), 25569.5);
    EXPECT_EQ(UnixToDateTime(21600), 25569.25);
}

}  // namespace
