// A whole file written all or nothing, over a file system whose every step can fail: for each
// failing step, what is left where on the disk, what the write returns, and what the user reads;
// and the folder the new file is made in, also for a file in a drive's root and a bare name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/FileReport.h"
#include "platform/WholeFile.h"
#include "platform/fake/FakeFileSystem.h"

namespace wlan::test {
namespace {

using platform::WriteResult;
using platform::fake::FakeFileSystem;
using Step = FakeFileSystem::Step;
using Replaced = FakeFileSystem::ReplacedFile;
using Files = std::map<std::string, std::string>;

constexpr const char* kTarget = "C:\\survey\\aps.csv";
// The fake names the n-th temporary file it makes: the new bytes first, then the backup name.
constexpr const char* kNew = "C:\\survey\\wlt1.tmp";
// The 2 holds only while the new file is made before the backup name; taking them in the other
// order would change both numbers and break the rows that look for either file.
constexpr const char* kBackup = "C:\\survey\\wlb2.tmp";
// Twelve bytes: the row with a failed write and a failed removal expects the first six, "BSSID,",
// to be left, so a change here must be carried over to that row.
constexpr const char* kBytes = "BSSID,SSID\r\n";
// It differs from kBytes so that the content found at a name tells which of the two files is
// there.
constexpr const char* kOld = "an older file";

// Windows' codes of the failures ReplaceFile documents, and a few others.
constexpr long kUnableToRemoveReplaced = 1175;
// The table pairs this code with two disk states, the old file at its own name and under the
// backup name, so the code alone does not tell where the old file is.
constexpr long kUnableToMoveReplacement = 1176;
constexpr long kUnableToMoveReplacement2 = 1177;
constexpr long kAccessDenied = 5;
constexpr long kFileNotFound = 2;
constexpr long kDiskFull = 112;
constexpr long kNotReady = 21;
constexpr long kSharingViolation = 32;
constexpr long kInvalidName = 123;

// One row: the disk before the write, the steps that fail, and the result, files and message
// expected after it.
struct Case {
    const char* what;
    bool oldThere;
    // Runs once the folder and the old file are in place; nullptr means that no step fails.
    std::function<void(FakeFileSystem&)> setUp;
    // The code of the step that failed first, not of a cleanup that failed after it: a write
    // failing with 112 whose removal then fails with 5 still returns 112.
    long error;
    // Compared with the whole disk, so a temporary file left behind unexpectedly fails the row
    // too.
    Files left;
    // What the user reads after "The file could not be written."; empty on success.
    std::string told;
};

TEST(WholeFileTest, EachFailingStepLeavesTheOldFileOrTheNewDataAndSaysWhere) {
    // Starts with a line break because it is appended directly to the opening sentence. Rows with
    // no old file leave it out.
    const std::string unchanged = "\nThe file that was there is unchanged.";
    // For new data that is complete; a write that stopped midway is reported with a different
    // sentence, "Part of the new data is left".
    const std::string newIn = std::string("\nThe new data is in this file:\n") + kNew;
    const Case cases[] = {
        {"a file replaced", true, nullptr, 0, {{kTarget, kBytes}}, ""},
        {"a new file", false, nullptr, 0, {{kTarget, kBytes}}, ""},
        {"the new file cannot be made",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::MakeTemporary, kAccessDenied); },
         kAccessDenied,
         {{kTarget, kOld}},
         unchanged},
        {"its write fails",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::Write, kDiskFull); },
         kDiskFull,
         {{kTarget, kOld}},
         unchanged},
        {"its flush fails",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::Flush, kNotReady); },
         kNotReady,
         {{kTarget, kOld}},
         unchanged},
        {"its write fails and it cannot be removed",
         true,
         [](FakeFileSystem& disk) {
             disk.fail(Step::Write, kDiskFull);
             // The path limits this failure to the new file, so the half-written file stays on the
             // disk and the user has to be told its name.
             disk.fail(Step::Remove, kAccessDenied, kNew);
         },
         kDiskFull,
         {{kTarget, kOld}, {kNew, "BSSID,"}},
         unchanged + "\nPart of the new data is left in this file:\n" + kNew},
        {"a new file whose write fails",
         false,
         [](FakeFileSystem& disk) { disk.fail(Step::Write, kDiskFull); },
         kDiskFull,
         {},
         ""},
        {"ReplaceFile: 1175, both at their names",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::Replace, kUnableToRemoveReplaced); },
         kUnableToRemoveReplaced,
         {{kTarget, kOld}},
         unchanged},
        {"ReplaceFile: 1176, both at their names",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::Replace, kUnableToMoveReplacement); },
         kUnableToMoveReplacement,
         {{kTarget, kOld}},
         unchanged},
        {"ReplaceFile: 1176, the old file under the backup name, given its own back",
         true,
         [](FakeFileSystem& disk) {
             disk.fail(Step::Replace, kUnableToMoveReplacement);
             // The old file now has only its backup name. Moves still work here, so it is expected
             // back at the target, with the new file removed and 1176 still returned.
             disk.failedReplaceLeaves = Replaced::InBackup;
         },
         kUnableToMoveReplacement,
         {{kTarget, kOld}},
         unchanged},
        {"ReplaceFile: 1177, the old file under the backup name, given its own back",
         true,
         [](FakeFileSystem& disk) {
             disk.fail(Step::Replace, kUnableToMoveReplacement2);
             disk.failedReplaceLeaves = Replaced::InBackup;
         },
         kUnableToMoveReplacement2,
         {{kTarget, kOld}},
         unchanged},
        {"ReplaceFile: 1177, and the old file cannot be given its name back",
         true,
         [](FakeFileSystem& disk) {
             disk.fail(Step::Replace, kUnableToMoveReplacement2);
             disk.failedReplaceLeaves = Replaced::InBackup;
             // With no path given, the move that would bring the old file back fails as well:
             // nothing is left at the target, and the message must name both remaining files.
             disk.fail(Step::Move, kAccessDenied);
         },
         kUnableToMoveReplacement2,
         {{kBackup, kOld}, {kNew, kBytes}},
         std::string("\nThe file that was there was renamed to:\n") + kBackup + newIn},
        {"ReplaceFile: another failure (a sharing violation)",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::Replace, kSharingViolation); },
         kSharingViolation,
         {{kTarget, kOld}},
         unchanged},
        {"ReplaceFile fails and the new file cannot be removed",
         true,
         [](FakeFileSystem& disk) {
             disk.fail(Step::Replace, kUnableToRemoveReplaced);
             // The replace failed after the new file was completely written, so what stays in it
             // is all twelve bytes and the message offers it as the new data.
             disk.fail(Step::Remove, kAccessDenied, kNew);
         },
         kUnableToRemoveReplaced,
         {{kTarget, kOld}, {kNew, kBytes}},
         unchanged + newIn},
        {"ReplaceFile: the old file deleted meanwhile, the new one a new file after all",
         true,
         [](FakeFileSystem& disk) {
             disk.fail(Step::Replace, kFileNotFound);
             // With the old file gone there is nothing left to protect: the new file is simply
             // moved to the target, and the replace's code 2 gives way to 0.
             disk.failedReplaceLeaves = Replaced::Gone;
         },
         0,
         {{kTarget, kBytes}},
         ""},
        {"ReplaceFile: the old file deleted meanwhile, and the move fails",
         true,
         [](FakeFileSystem& disk) {
             disk.fail(Step::Replace, kFileNotFound);
             disk.failedReplaceLeaves = Replaced::Gone;
             // The fallback move fails too. The result keeps the replace's code 2 rather than the
             // move's 5, and no old file is mentioned because none exists.
             disk.fail(Step::Move, kAccessDenied);
         },
         kFileNotFound,
         {{kNew, kBytes}},
         newIn},
        {"a new file whose move fails",
         false,
         [](FakeFileSystem& disk) { disk.fail(Step::Move, kInvalidName); },
         kInvalidName,
         {{kNew, kBytes}},
         newIn},
        {"the backup name cannot be freed",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::Remove, kAccessDenied, kBackup); },
         kAccessDenied,
         {{kTarget, kOld}, {kBackup, ""}},
         unchanged},
        // Written: the old file, with its own access list, is left beside it.
        {"the replaced file cannot be removed after",
         true,
         [](FakeFileSystem& disk) { disk.fail(Step::Remove, kAccessDenied, kBackup, 1); },
         0,
         {{kTarget, kBytes}, {kBackup, kOld}},
         ""},
        {"a folder of that name",
         false,
         [](FakeFileSystem& disk) { disk.folders.insert(std::string(kTarget) + "\\"); },
         kAccessDenied,
         {},
         ""},
    };
    const Texts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh disk for each row drops the earlier failures and starts the temporary numbering
        // at 1 again, which kNew and kBackup depend on.
        FakeFileSystem disk;
        disk.folders.insert("C:\\survey\\");
        if (c.oldThere) {
            disk.files[kTarget] = kOld;
        }
        // Calling an empty std::function would throw, so rows without failures skip this.
        if (c.setUp) {
            c.setUp(disk);
        }
        const WriteResult result = platform::writeWholeFile(disk, kTarget, kBytes);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(disk.files, c.left);
        // A failed row is checked even when its told is empty: the message must then be the
        // opening sentence alone, as for a folder of that name.
        if (!c.told.empty() || !result.ok()) {
            EXPECT_EQ(writeFailureText(texts, TextId::ProfileNotWritten, result),
                      "The file could not be written." + c.told);
        }
    }
}

// A disk without ReplaceFile (Windows 95, 98, Me, NT 4.0): its replace is two renames.
class RenamingDisk : public FakeFileSystem {
  public:
    long replace(const std::string& target, const std::string& replacement,
                 const std::string& backup) override {
        // Passing this disk makes both renames go through its own move step, so failures set with
        // Step::Move reach them.
        return platform::replaceByRenames(*this, target, replacement, backup);
    }
};

// The write over two renames: the file replaced, or, whichever rename fails, the old file at
// its name (or, when even putting it back fails, under the backup name) and the new bytes
// removed or kept where the user is told.
TEST(WholeFileTest, WithoutReplaceFileTwoRenamesKeepTheOldFileOrTheNewData) {
    struct RenameCase {
        const char* what;
        std::vector<const char*> failingMoves;  // the renames of files at these names fail
        long error;
        Files left;
    };
    // With kNew failing, the old file moves to the backup name, the new one cannot take its place,
    // and the old one moves back. Adding kBackup makes that last move fail too, which leaves both
    // files under their temporary names.
    const RenameCase cases[] = {
        {"replaced", {}, 0, {{kTarget, kBytes}}},
        {"the old file cannot move aside", {kTarget}, kSharingViolation, {{kTarget, kOld}}},
        {"the new file cannot take the place", {kNew}, kSharingViolation, {{kTarget, kOld}}},
        {"nor can the old file come back",
         {kNew, kBackup},
         kSharingViolation,
         {{kBackup, kOld}, {kNew, kBytes}}},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.what);
        RenamingDisk disk;
        disk.folders.insert("C:\\survey\\");
        disk.files[kTarget] = kOld;
        for (const char* path : c.failingMoves) {
            // Each failure is tied to the file being moved, so one rename can fail while the
            // others succeed.
            disk.fail(Step::Move, kSharingViolation, path);
        }
        const WriteResult result = platform::writeWholeFile(disk, kTarget, kBytes);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(disk.files, c.left);
        // Only the last row leaves the old file under its backup name; there the result must give
        // the place of both files, since the user's message is built from it.
        if (c.left.contains(kBackup)) {
            EXPECT_EQ(result.oldFileAt, kBackup);
            EXPECT_EQ(result.newDataAt, kNew);
        } else if (!result.ok()) {
            // In the other failing rows the old file is at its own name, so the result must say so
            // and point to no other file.
            EXPECT_TRUE(result.oldKept);
            EXPECT_FALSE(result.leftElsewhere());
        }
    }
}

// A rename replaces a file in one step only within a volume, so the temporary files must be made
// beside the target and not in a general temporary folder.
TEST(WholeFileTest, TheNewFileIsMadeInTheTargetsOwnFolder) {
    struct Place {
        const char* path;
        const char* folder;
    };
    // The folder is the path up to and including its last separator or drive colon. "C:aps.csv"
    // gives "C:", the current folder of that drive, and not the root "C:\"; a bare name gives an
    // empty folder.
    for (const Place& place : {Place{"C:\\aps.csv", "C:\\"}, Place{"aps.csv", ""},
                               Place{"C:aps.csv", "C:"}, Place{"survey/aps.csv", "survey/"},
                               Place{"\\\\server\\share\\aps.csv", "\\\\server\\share\\"}}) {
        SCOPED_TRACE(place.path);
        FakeFileSystem disk;
        disk.folders.insert(place.folder);
        // With an old file present the write needs a backup name as well as a new file, so the
        // folder check covers both.
        disk.files[place.path] = kOld;
        ASSERT_TRUE(platform::writeWholeFile(disk, place.path, kBytes).ok());
        EXPECT_THAT(disk.temporaryFolders, ::testing::Each(std::string(place.folder)));
        // No temporary file may remain. The extra parentheses keep the macro from splitting its
        // argument at the comma inside the braces.
        EXPECT_EQ(disk.files, (Files{{place.path, kBytes}}));
    }
}

}  // namespace
}  // namespace wlan::test
