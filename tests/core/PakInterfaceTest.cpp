/*
 * Exercises the archive reader against small archives made by BuildPak: name lookup, reading,
 * searching, and archives that are damaged or made with another key. The fixture points the
 * program folder at a temporary folder, so relative names lead there. A test writes an archive,
 * adds it to a reader whose key is already set, then opens names that are served from the archive
 * or from loose files. Tests that need a clean state or another key make their own PakInterface.
 */
#include "PakWriter.h"
#include "core/PakInterface.h"
#include "os/ProgramFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <random>

namespace {

const std::string kKey = "testingkey";

class PakInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is shared by the whole process, so the old one is put back in
        // TearDown.
        previousFolder_ = os::ProgramFolder();
        os::SetProgramFolder(folder_.Path());
        reader_.key = kKey;
    }
    void TearDown() override { os::SetProgramFolder(previousFolder_); }

    // The default key matches the fixture's reader; passing another makes an archive that this
    // reader cannot read. Each call replaces the previous archive.
    std::string WritePak(const std::vector<PakWriterFile>& files, const std::string& key = kKey)
    {
        return folder_.Write("resources/resources.pak", BuildPak(files, key));
    }

    std::string ReadAll(PakFile* file)
    {
        std::string text;
        // The character is kept as an int so that the end mark -1 can be told apart before it is
        // narrowed to char.
        for (int c; (c = reader_.GetChar(file)) != -1;)
            text += static_cast<char>(c);
        return text;
    }

    TempFolder folder_;
    std::string previousFolder_;
    PakInterface reader_;
};

TEST_F(PakInterfaceTest, NameNormalisation)
{
    const std::string root = folder_.Path();
    // Names end up in upper case with single backslashes and without the program folder. A ".."
    // removes the part before it, or nothing when none is left: in "a/../../b" the first takes
    // away "a", the second has no effect, and "B" remains. 259 characters are still accepted,
    // while 260 give an empty name.
    const struct {
        std::string name;
        std::string normal;
    } cases[] = {
        {"resources/text/textui.xml", "RESOURCES\\TEXT\\TEXTUI.XML"},
        {"Resources\\Text\\TextUI.xml", "RESOURCES\\TEXT\\TEXTUI.XML"},
        {"resources//text\\\\/textui.xml", "RESOURCES\\TEXT\\TEXTUI.XML"},
        {"resources/maps/../text/textui.xml", "RESOURCES\\TEXT\\TEXTUI.XML"},
        {"resources/text/../text/textui.xml", "RESOURCES\\TEXT\\TEXTUI.XML"},
        {root + "resources/text/textui.xml", "RESOURCES\\TEXT\\TEXTUI.XML"},
        {"a/../../b", "B"},
        {std::string(259, 'a'), std::string(259, 'A')},
        {std::string(260, 'a'), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PakInterface::NormalizeName(c.name), c.normal) << c.name;
}

TEST_F(PakInterfaceTest, ReadModesUseTheArchiveOtherModesTheDisk)
{
    // The same name exists packed and loose with different text, so the text read tells which
    // source served it.
    WritePak({{"resources\\text\\textui.xml", "packed", 0}});
    folder_.Write("resources/text/textui.xml", "loose");
    ASSERT_TRUE(reader_.AddArchive("resources/resources.pak"));
    for (const char* mode : {"r", "rb", "rt"}) {
        PakFile* file = reader_.Open("RESOURCES/TEXT/TEXTUI.XML", mode);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ReadAll(file), "packed") << mode;
        reader_.Close(file);
    }
    // A mode with "+" allows writing, so it goes to the file on disk even though the archive holds
    // the name.
    for (const char* mode : {"r+", "rb+", "a+"}) {
        PakFile* file = reader_.Open("resources/text/textui.xml", mode);
        ASSERT_NE(file, nullptr);
        // Makes reading begin at the start, whatever position the mode opens at.
        reader_.Seek(file, 0, SEEK_SET);
        EXPECT_EQ(ReadAll(file), "loose") << mode;
        reader_.Close(file);
    }
    EXPECT_EQ(reader_.Open("resources/text/none.xml", "rb"), nullptr);
}

TEST_F(PakInterfaceTest, ReadsStopAtTheEntryEnd)
{
    // A second entry is there so that a read past the end of the first would bring in its bytes.
    WritePak({{"a.bin", "0123456789", 0}, {"b.bin", "next entry", 0}});
    ASSERT_TRUE(reader_.AddArchive("resources/resources.pak"));
    PakFile* file = reader_.Open("a.bin", "rb");
    ASSERT_NE(file, nullptr);
    reader_.Seek(file, 4, SEEK_SET);
    char buffer[40] = {};
    // Asks for 40 bytes with 6 left. All 6 are copied, but the result counts whole elements: 6 / 4
    // = 1.
    EXPECT_EQ(reader_.Read(buffer, 4, 10, file), 1u);  // 6 bytes are left: one whole element
    EXPECT_EQ(std::string(buffer), "456789");
    EXPECT_TRUE(reader_.IsEof(file));
    EXPECT_EQ(reader_.Read(buffer, 1, 1, file), 0u);
    EXPECT_EQ(reader_.GetChar(file), -1);

    // Positions are held between 0 and the entry's size: 10 - 100 becomes 0, and 1000 becomes 10.
    reader_.Seek(file, -100, SEEK_CUR);
    EXPECT_EQ(reader_.Tell(file), 0);
    reader_.Seek(file, 0, SEEK_END);
    EXPECT_EQ(reader_.Tell(file), 10);
    reader_.Seek(file, 1000, SEEK_SET);
    EXPECT_EQ(reader_.Tell(file), 10);
    reader_.Close(file);
}

TEST_F(PakInterfaceTest, CarriageReturnsAreDropped)
{
    WritePak({{"t.txt", "one\r\ntwo\r\n\r\nend", 0}});
    ASSERT_TRUE(reader_.AddArchive("resources/resources.pak"));
    PakFile* file = reader_.Open("t.txt", "rt");
    EXPECT_EQ(ReadAll(file), "one\ntwo\n\nend");
    // ReadAll left the position at the end, so it goes back to the start before the same text is
    // read by lines.
    reader_.Seek(file, 0, SEEK_SET);
    char line[8];
    std::vector<std::string> lines;
    // GetLine keeps the newline and also returns a last line that has none. It yields a null or
    // false result only when nothing is left.
    while (reader_.GetLine(line, sizeof(line), file))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "\n", "end"}));
    reader_.Close(file);
}

TEST_F(PakInterfaceTest, TrailingCarriageReturnMakesNoExtraLine)
{
    // After "last\n" one byte is still unread, so the entry is not yet at its end. That byte is a
    // dropped carriage return, and the next GetLine must report the end instead of an empty line.
    WritePak({{"t.txt", "last\n\r", 0}});
    ASSERT_TRUE(reader_.AddArchive("resources/resources.pak"));
    PakFile* file = reader_.Open("t.txt", "rt");
    char line[16];
    std::vector<std::string> lines;
    while (reader_.GetLine(line, sizeof(line), file))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"last\n"}));
    reader_.Close(file);
}

// The archive lists itself by its file name, and a record of the same name
// takes its place like any later record.
TEST_F(PakInterfaceTest, ArchiveListsItselfByItsFileName)
{
    WritePak({{"resources\\a.txt", "a", 0}});
    ASSERT_TRUE(reader_.AddArchive(folder_.Path() + "resources/resources.pak"));
    PakFindData data;
    PakFind* find = reader_.FindFirst("resources\\*.pak", &data);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(data.fileName, "resources.pak");
    reader_.FindClose(find);

    PakInterface shadowed;
    shadowed.key = kKey;
    // The record inside has the same name as the archive's own entry. Opening that name must give
    // the 5 bytes of the record, not the archive itself.
    folder_.Write("resources/shadow.pak", BuildPak({{"resources\\shadow.pak", "inner", 0}}, kKey));
    ASSERT_TRUE(shadowed.AddArchive("resources/shadow.pak"));
    PakFile* file = shadowed.Open("resources/shadow.pak", "rb");
    ASSERT_NE(file, nullptr);
    char inner[8] = {};
    // Asks for 8 bytes and gets 5; the zero-filled rest of the buffer ends the string for the next
    // check.
    EXPECT_EQ(shadowed.Read(inner, 1, sizeof(inner), file), 5u);
    EXPECT_STREQ(inner, "inner");
    shadowed.Close(file);
}

TEST_F(PakInterfaceTest, ArchivesThatCannotBeReadAreRefused)
{
    const std::string good = BuildPak({{"a.txt", "a", 0}}, kKey);
    const struct {
        const char* what;
        std::string bytes;
        std::string key;
        std::string error;  // an empty file is passed over like a missing one
    } cases[] = {
        {"empty key", good, "", PakInterface::kInvalidArchive},
        {"one byte", good.substr(0, 1), kKey, PakInterface::kInvalidArchive},
        {"seven bytes", good.substr(0, 7), kKey, PakInterface::kInvalidArchive},
        {"empty file", "", kKey, ""},
    };
    for (const auto& c : cases) {
        // A new reader for each row, so that neither an error nor an entry carries over.
        PakInterface reader;
        reader.key = c.key;
        EXPECT_FALSE(reader.AddArchive(folder_.Write("refused.pak", c.bytes))) << c.what;
        EXPECT_EQ(reader.error, c.error) << c.what;
        // A refused archive adds nothing at all, not even the entry for itself.
        EXPECT_EQ(reader.EntryCount(), 0u) << c.what;
        EXPECT_EQ(reader.Open("a.txt", "rb"), nullptr) << c.what;
    }
}

// A truncated archive once loaded silently, and the first line that told of
// it was the fatal one for a file it no longer held.
TEST_F(PakInterfaceTest, ArchivesCutShortOrGrownAreAddedWithWhatTheyHoldAndSaidToBeDamaged)
{
    const std::string good = BuildPak({{"a.txt", "first", 0}, {"b.txt", std::string(400, 'b'), 0}}, kKey);
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
        bool secondServes;
    } cases[] = {
        {"whole", good, "", true},
        {"data cut short", good.substr(0, good.size() - 100), PakInterface::kDamagedArchive, false},
        {"directory cut short", good.substr(0, 8 + 2 + 5 + 12 + 3), PakInterface::kDamagedArchive, false},
        {"bytes after the data", good + "tail", PakInterface::kDamagedArchive, true},
    };
    for (const auto& c : cases) {
        PakInterface reader;
        reader.key = kKey;
        const std::string path = folder_.Write("cut.pak", c.bytes);
        // A damaged archive still returns true, so a caller has to look at error as well to learn
        // of the damage.
        EXPECT_TRUE(reader.AddArchive(path)) << c.what;
        EXPECT_EQ(reader.error, c.error) << c.what;
        // ArchiveServing gives the path of the archive that holds the name, or an empty string.
        // With 100 bytes cut off, b.txt no longer fits its 400 and is dropped; extra bytes at the
        // end harm no entry.
        EXPECT_EQ(reader.ArchiveServing("b.txt"), c.secondServes ? path : "") << c.what;
    }
}

TEST_F(PakInterfaceTest, SearchFindsArchiveEntriesThenLooseFiles)
{
    WritePak({{"resources\\maps\\a.xml", "a", 0},
              {"resources\\maps\\games\\b.xml", "b", 0},
              {"resources\\maps\\c.png", "c", 0}});
    folder_.Write("resources/maps/loose.xml", "l");
    ASSERT_TRUE(reader_.AddArchive("resources/resources.pak"));
    PakFindData data;
    // The star also matches across folders, so games\b.xml is found, and it is reported by its
    // bare name with the directory attribute.
    PakFind* find = reader_.FindFirst("resources\\maps\\*.xml", &data);
    ASSERT_NE(find, nullptr);
    // FindFirst already delivers the first match, so it is stored before the loop asks for more.
    std::vector<std::string> names{data.fileName};
    std::vector<uint32_t> attributes{data.attributes};
    while (reader_.FindNext(find, &data)) {
        names.push_back(data.fileName);
        attributes.push_back(data.attributes);
    }
    EXPECT_EQ(reader_.FindClose(find), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"a.xml", "b.xml", "loose.xml"}));
    EXPECT_EQ(attributes[1], PakFindData::kDirectory);  // matched across a sub-folder
    // Without a match the result is null, and there is no search to close.
    EXPECT_EQ(reader_.FindFirst("resources\\maps\\*.ogg", &data), nullptr);
}

TEST_F(PakInterfaceTest, ForeignKeyAddsNoEntryAndLooseFilesServe)
{
    WritePak({{"resources\\text\\textui.xml", "packed", 0}}, "anotherkey");
    folder_.Write("resources/text/textui.xml", "loose");
    // With the wrong key the archive is refused, and the loose file of the same name is served
    // instead.
    EXPECT_FALSE(reader_.AddArchive("resources/resources.pak"));
    EXPECT_EQ(reader_.error, PakInterface::kInvalidArchive);
    EXPECT_EQ(reader_.EntryCount(), 0u);
    PakFile* file = reader_.Open("resources/text/textui.xml", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "loose");
    reader_.Close(file);
    EXPECT_FALSE(reader_.AddArchive("resources/absent.pak"));
}

// Every entry a damaged archive still yields must read wholly inside the file.
TEST_F(PakInterfaceTest, DamagedArchivesNeverReadOutsideTheFile)
{
    std::vector<PakWriterFile> files;
    for (int i = 0; i < 6; ++i)
        files.push_back({"resources\\f" + std::to_string(i) + ".txt", std::string(50 + i * 30, char('a' + i)), 0});
    const std::string good = BuildPak(files, kKey);

    // The fixed seed gives the same damaged archives on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<std::string> damaged;
    // Cuts at every seventh length, from an empty file upwards, so that breaks fall within the
    // front bytes, the directory and the data.
    for (size_t cut = 0; cut < good.size(); cut += 7)
        damaged.push_back(good.substr(0, cut));
    for (int i = 0; i < 200; ++i) {
        std::string flipped = good;
        // Flips up to three bits in the first 120 bytes. The six records take 30 bytes each after
        // the first 8, so the hits land there or in the directory and not in the data.
        for (int k = 0; k < 3; ++k)
            flipped[random() % 120] ^= static_cast<char>(1 << (random() % 8));
        damaged.push_back(flipped);
    }
    // A record that claims far more data than the file holds.
    std::vector<PakWriterFile> oversized = files;
    std::string huge = BuildPak(oversized, kKey);
    huge[8 + 2 + files[0].name.size()] ^= static_cast<char>(0xFF);  // low byte of the first size
    // Three bytes further on is the top byte of the same size, so the claimed length becomes far
    // larger than the file.
    huge[8 + 2 + files[0].name.size() + 3] ^= static_cast<char>(0x7F);
    damaged.push_back(huge);

    for (size_t n = 0; n < damaged.size(); ++n) {
        PakInterface reader;
        reader.key = kKey;
        const std::string path = folder_.Write("damaged.pak", damaged[n]);
        // The result is not checked, since some damage leaves a usable archive and some does not.
        // What counts is that the search and the reads below come to an end.
        reader.AddArchive(path);
        PakFindData data;
        if (PakFind* find = reader.FindFirst("*", &data)) {
            while (reader.FindNext(find, &data)) {
            }
            reader.FindClose(find);
        }
        for (const PakWriterFile& entry : files) {
            PakFile* file = reader.Open(entry.name, "rb");
            if (!file)
                continue;
            std::string sink(1 << 16, '\0');
            // The largest entry was built with 200 bytes, so the 64 KB buffer takes it in one
            // call, and the loop stops at the first read that gives nothing.
            while (reader.Read(&sink[0], 1, sink.size(), file) > 0) {
            }
            reader.Close(file);
        }
    }
    // The undamaged archive still reads whole.
    WritePak(files);
    EXPECT_TRUE(reader_.AddArchive("resources/resources.pak"));
    // The six files and the archive's entry for itself make 7.
    EXPECT_EQ(reader_.EntryCount(), files.size() + 1);
}

TEST_F(PakInterfaceTest, OversizedRecordIsRefusedAndOthersKept)
{
    std::string pak = BuildPak({{"small.txt", "abc", 0}, {"big.txt", "defg", 0}}, kKey);
    // Make the second record claim 0x01000004 bytes.
    const size_t sizeAt = 8 + (2 + 9 + 12) + 2 + 7 + 3;
    pak[sizeAt] ^= 0x01;
    folder_.Write("resources/resources.pak", pak);
    // One bad record does not refuse the archive: small.txt is still served, while big.txt is
    // dropped and cannot be opened.
    ASSERT_TRUE(reader_.AddArchive("resources/resources.pak"));
    PakFile* small = reader_.Open("small.txt", "rb");
    EXPECT_NE(small, nullptr);
    reader_.Close(small);
    EXPECT_EQ(reader_.Open("big.txt", "rb"), nullptr);
}

TEST_F(PakInterfaceTest, PublishedReaderServesTheFileHelpers)
{
    folder_.Write("loose.txt", "x");
    // No archive is added, so this finds the loose file, and finds it although the case differs
    // from the name on disk.
    EXPECT_TRUE(PakFileExists("LOOSE.TXT"));
    EXPECT_FALSE(PakFileExists("missing.txt"));
    PakFile* file = PakFOpen("loose.txt", "rb");
    ASSERT_NE(file, nullptr);
    // The file opened through the helper is read through the published reader, so both must work
    // on the same one.
    EXPECT_EQ(GetPakInterface()->GetChar(file), 'x');
    PakFClose(file);
}

}  // namespace
