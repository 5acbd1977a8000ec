/*
 * Checks how an export gets its name, its bytes and its place on disk. The name is built from the
 * run's volume name and finish date, and the JSON is read back through decodeResult to show that
 * nothing but the sub-second part is lost. The writing tests use real folders, one of them
 * read-only and one full, and compare the whole folder listing afterwards, so a stray helper file
 * counts as a failure too. Mounts need privileges: one test falls back to file modes without them,
 * the other is skipped.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "data/RecordJson.h"
#include "screens/share/ExportFile.h"
#include "support/ResultBuilder.h"
#include "support/TempFolder.h"
#include "support/TmpfsMount.h"

namespace plovermarch {
namespace {
using namespace std::chrono;

// Finishing at 23:00 UTC makes the expected names fix the day as the UTC one: a clock one hour
// ahead of UTC would already give 5 March.
BenchmarkResult namedRun(std::string name) {
    return ResultBuilder().volume(std::move(name), "/media/x").finishedAt(sys_days{2025y / March / 4} + 23h).build();
}

TEST(ExportFileName, SplitsAtSeparatorsAndJoinsThePiecesWithHyphens) {
    // A run of separators becomes one hyphen, so the colon and space in "Disk: 2" give "Disk-2",
    // and separators at either end give none. A name with nothing left after that becomes
    // "Volume".
    const std::pair<const char*, const char*> cases[] = {
        {"Fast Disk: 2", "Plovermarch-Fast-Disk-2-2025-03-04.png"},
        {"a/b\\c:d?e%f*g|h\"i<j>k l", "Plovermarch-a-b-c-d-e-f-g-h-i-j-k-l-2025-03-04.png"},
        {"  //Backup :: 2024  ", "Plovermarch-Backup-2024-2025-03-04.png"},
        {"/\\:?%*|\"<> ", "Plovermarch-Volume-2025-03-04.png"},
        {"", "Plovermarch-Volume-2025-03-04.png"},
        {"Données_v1.2-[ssd]", "Plovermarch-Données_v1.2-[ssd]-2025-03-04.png"},
        // Control characters (tabs too) would make a name the file manager cannot show.
        {"Line\nbreak\tand\x7f" "bell\a", "Plovermarch-Line-break-and-bell-2025-03-04.png"},
        {"C1\u0085next\u009f\u00a0kept", "Plovermarch-C1-next-\u00a0kept-2025-03-04.png"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(exportFileName(namedRun(name), "png"), expected) << name;
    }
    EXPECT_EQ(exportFileName(namedRun("Fast Disk: 2"), "json"), "Plovermarch-Fast-Disk-2-2025-03-04.json");
}

// "Plovermarch-" takes 12 bytes and "-2025-03-04.json" takes 16, which leaves 227 of the 255 for
// the name. That holds 113 two-byte characters, or 226 bytes, so the whole comes to 254.
TEST(ExportFileName, StaysWithin255BytesWithoutSplittingACharacter) {
    std::string name;
    for (int i = 0; i < 200; ++i) name += "\u00e9";  // two bytes each
    const std::string file = exportFileName(namedRun(name), "json");
    EXPECT_LE(file.size(), 255u);
    EXPECT_GE(file.size(), 254u);
    // The 14 bytes are the 12 of the prefix and the two of the first character.
    EXPECT_EQ(file.substr(0, 14), "Plovermarch-\u00e9");
    EXPECT_EQ(file.substr(file.size() - 16), "-2025-03-04.json");
    const std::string cut = file.substr(12, file.size() - 12 - 16);
    EXPECT_EQ(cut.size() % 2, 0u) << "a character was split";

    // A cut that falls just after a separator leaves no hyphen before the date.
    const std::string spaced = std::string(227, 'a') + " " + std::string(40, 'b');
    // With "png" the fixed parts take 27 bytes and leave 228: the 227 letters and the hyphen that
    // stands for the space. That hyphen would meet the one before the date, so it is dropped.
    const std::string spacedFile = exportFileName(namedRun(spaced), "png");
    EXPECT_EQ(spacedFile, "Plovermarch-" + std::string(227, 'a') + "-2025-03-04.png");
}

TEST(ExportJSONData, DecodesAsTheHistoryDoesAndReadsBackEqualToTheSecond) {
    BenchmarkResult result = ResultBuilder().durabilityNote("relaxed / plain flush").build();
    // The JSON keeps whole seconds, so these milliseconds must be gone after decoding; the
    // expected copy is floored below to match.
    result.finishedAt += 734ms;
    const auto bytes = exportJSONData(result);
    ASSERT_TRUE(bytes.ok());
    EXPECT_NE(bytes->find("\n  \"cacheContaminationWarning\""), std::string::npos) << "pretty, sorted";
    // The encoder writes a slash as an escaped slash, which decodes to the same text.
    EXPECT_NE(bytes->find("relaxed \\/ plain flush"), std::string::npos);

    const auto decoded = decodeResult(*bytes);
    ASSERT_TRUE(decoded.ok());
    BenchmarkResult expected = result;
    expected.finishedAt = floor<seconds>(result.finishedAt);
    EXPECT_EQ(decoded.value(), expected);
}

TEST(ExportJSONData, ANumberThatIsNotFiniteIsTheEncodersError) {
    BenchmarkResult result = ResultBuilder().build();
    // JSON has no way to write infinity, so the encoder has to report it instead of giving bytes.
    result.profiles[0].mbPerSecMedian = std::numeric_limits<double>::infinity();
    const auto bytes = exportJSONData(result);
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().kind, JsonErrorKind::nonFiniteNumber);
}

QString qPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Directory iteration has no fixed order, so the names are sorted before they are compared. Hidden
// files are listed as well, which lets a leftover temporary file show up.
std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteExportFile, ReplacesAnExistingFileWholly) {
    const test::TempFolder folder;
    const auto file = folder / "Plovermarch-T7-2025-03-04.json";
    // The old content is far longer than the three new bytes, so a write that did not truncate or
    // replace the file would leave a tail of x.
    test::writeTextFile(file, std::string(4096, 'x'));
    ASSERT_TRUE(writeExportFile(qPath(file), "{}\n").ok());
    EXPECT_EQ(test::readTextFile(file), "{}\n");
    EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::string>{file.filename().string()}));
}

TEST(WriteExportFile, AnUnwritableFolderLeavesNoFile) {
    // Root writes through file modes, so as root the folder is a read-only mount.
    const test::TmpfsMount mount(1 << 20);
    const test::TempFolder plain;
    std::filesystem::path folder = plain.path();
    if (mount.mounted()) {
        folder = mount.path();
        // The mount starts out writable and is switched to read-only here, because file modes
        // would not stop root.
        ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    } else {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    const auto result = writeExportFile(qPath(folder / "card.png"), QByteArray(1000, 'p'));
    // Expectations rather than assertions from here on, so a failure still reaches the chmod that
    // gives the plain folder its mode back.
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(entriesOf(folder).empty());
    ::chmod(plain.path().c_str(), 0755);
}

TEST(WriteExportFile, AFullDiskLeavesTheOldFileAsItWas) {
    const test::TmpfsMount mount(64 * 1024);
    // File modes cannot imitate a full disk, so there is no fallback without the mount.
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    const auto file = mount.path() / "export.json";
    test::writeTextFile(file, "the earlier export");
    {
        std::ofstream filler(mount.path() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The flush is needed because the stream buffers: only when the bytes reach the file
        // system does a lack of space show. The enclosing block closes the file before the export
        // is tried.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    const auto result = writeExportFile(qPath(file), QByteArray(32 * 1024, 'n'));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(test::readTextFile(file), "the earlier export");
    // Exactly the two files from before remain, so the failed write leaves no partial file under
    // another name.
    EXPECT_EQ(entriesOf(mount.path()), (std::vector<std::string>{"export.json", "filler"}));
}

}  // namespace
}  // namespace plovermarch
