#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/stores/FileFixture.h"
#include "tests/stores/Records.h"

namespace lumivard::platform::stores {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

class FileStore : public FileFixture {};

TEST_F(FileStore, KeepsRecordsOfAllLengths) {
    std::vector<std::string> records;
    for (const std::size_t length : {0UL, 1UL, 2047UL, 4096UL, 1UL << 20, 20UL << 20}) {
        records.emplace_back(length, static_cast<char>('a' + records.size()));
    }
    auto& store = open();
    for (const std::string& record : records) create(store, record);
    store.flush();
    auto& again = open(tMode::kRead);
    for (unsigned int offset = 0; offset < records.size(); ++offset) {
        EXPECT_TRUE(contents(again, offset) == records[offset]) << "length " << records[offset].size();
    }
}

TEST_F(FileStore, Keeps100000Records) {
    auto& store = open();
    for (unsigned int i = 0; i < 100000; ++i) create(store, "item_" + std::to_string(i));
    store.flush();
    auto& again = open();
    EXPECT_EQ(again.extent(), 100000U);
    for (unsigned int i = 0; i < 100000; ++i) ASSERT_EQ(contents(again, i), "item_" + std::to_string(i));
}

TEST_F(FileStore, ARecordThatShrankAndGrewIsStoredAsItIs) {
    auto& store = open();
    create(store, std::string(100000, 'a'));
    store.flush();
    update(store, 0, "b");
    store.flush();
    append(store, 0, std::string(5000, 'c'));
    store.flush();
    EXPECT_EQ(contents(open(), 0), "b" + std::string(5000, 'c'));
}

TEST_F(FileStore, AnErasedOffsetIsNotHandedOutAgainAfterReopening) {
    auto& store = open();
    create(store, "a");
    store.erase(create(store, "b"));
    store.flush();
    EXPECT_EQ(create(open(), "c"), 2U);
}

TEST_F(FileStore, AnOrderlyCloseKeepsWhatWasNotFlushed) {
    auto& store = open();
    create(store, "a");
    store.version(4);
    auto& again = open();
    EXPECT_EQ(contents(again, 0), "a");
    EXPECT_EQ(again.version(), 4U);
}

TEST_F(FileStore, AStoreThatWasOnlyWalkedIsNotWritten) {
    create(open(), "refs=0");
    close();
    const std::string before = bytesOf(path());
    const auto written = fs::last_write_time(path());
    auto& store = open();
    update(store, 0, "refs=1", false);
    store.flush();
    update(store, 0, "refs=0", false);
    close();
    EXPECT_TRUE(bytesOf(path()) == before);
    EXPECT_EQ(fs::last_write_time(path()), written);
}

TEST_F(FileStore, ACountOfLiveObjectsIsStoredByAnOrderlyClose) {
    auto& store = open();
    create(store, "refs=1");
    store.flush();
    update(store, 0, "refs=0", false);
    EXPECT_EQ(contents(open(tMode::kRead), 0), "refs=0");
}

TEST_F(FileStore, ACountIsComparedWithWhatTheLastFlushStored) {
    create(open(), "refs=0");
    auto& store = open();
    update(store, 0, "refs=1");
    store.flush();
    update(store, 0, "refs=0", false);
    EXPECT_EQ(contents(open(tMode::kRead), 0), "refs=0");
}

TEST_F(FileStore, AFlushWithoutChangesDoesNotTouchTheFile) {
    auto& store = open();
    create(store, "a");
    store.flush();
    const std::string before = bytesOf(path());
    store.flush();
    EXPECT_TRUE(bytesOf(path()) == before);
}

TEST_F(FileStore, GrowsBeyondTheAddressSpaceItBeganWith) {
    auto& store = openWithMap(32768);
    std::vector<std::string> records;
    for (unsigned int i = 0; i < 40; ++i) {
        records.emplace_back(50000 + i, static_cast<char>('A' + i));
        create(store, records.back());
        if (i % 10 == 0) store.flush();
    }
    store.flush();
    for (const unsigned int offset : {0U, 17U, 39U}) EXPECT_TRUE(contents(store, offset) == records[offset]);
    auto& again = openWithMap(32768);
    for (unsigned int i = 0; i < 40; ++i) EXPECT_TRUE(contents(again, i) == records[i]) << i;
}

TEST_F(FileStore, GrowsForOneRecordManyTimesTheAddressSpace) {
    auto& store = openWithMap(32768);
    create(store, "small");
    store.flush();
    create(store, std::string(3 << 20, 'x'));
    store.flush();
    auto& again = openWithMap(32768);
    EXPECT_EQ(contents(again, 0), "small");
    EXPECT_EQ(again.size(1), 3U << 20);
}

TEST_F(FileStore, StoredRecordsCanStillBeLoadedAfterTheMapHasGrown) {
    create(openWithMap(32768), "before");
    auto& store = openWithMap(32768);
    create(store, std::string(1 << 20, 'x'));
    store.flush();
    EXPECT_EQ(contents(store, 0), "before");
}

TEST_F(FileStore, SpaceThatChangesFreeIsUsedAgain) {
    auto& store = open();
    create(store, "");
    for (int i = 0; i < 40; ++i) {
        update(store, 0, std::string(1 << 20, static_cast<char>('a' + i % 26)));
        store.flush();
    }
    EXPECT_LT(fs::file_size(path()), 8U << 20);
}

// --- Creating

TEST_F(FileStore, ForWritingCreatesWhatIsNotThere) {
    EXPECT_EQ(open().extent(), 0U);
    EXPECT_TRUE(fs::exists(path()));
    close();
    EXPECT_EQ(open(tMode::kRead).extent(), 0U);
}

TEST_F(FileStore, CreatingLeavesTheFileAndItsLockFileAndNothingElse) {
    open();
    close();
    EXPECT_EQ(folder.entries(), 2);
    EXPECT_TRUE(fs::exists(path().string() + "-lock"));
}

TEST_F(FileStore, ANewFileHasTheRightsThatTheUmaskLeaves) {
    const mode_t before = ::umask(027);
    open();
    ::umask(before);
    EXPECT_EQ(fs::status(path()).permissions(), static_cast<fs::perms>(0640));
}

TEST_F(FileStore, ANameRelativeToTheWorkingFolderIsTakenAtOpening) {
    const fs::path before = fs::current_path();
    fs::current_path(path().parent_path());
    auto store = file("relative.lvp", tMode::kWrite);
    fs::current_path(before);
    create(*store, "a");
    store->flush();
    EXPECT_TRUE(fs::exists(folder / "relative.lvp"));
}

TEST_F(FileStore, ASymbolicLinkLeadsToItsFileAndSharesItsLockFile) {
    create(open(), "a");
    close();
    fs::create_symlink("a.lvp", folder / "link.lvp");
    EXPECT_EQ(contents(*file(folder / "link.lvp", tMode::kRead), 0), "a");
    EXPECT_FALSE(fs::exists(folder / "link.lvp-lock"));
}

TEST_F(FileStore, ALongNameThatTheFileSystemTakesIsTakenHere) {
    const std::string name(240, 'n');
    create(*file(folder / name, tMode::kWrite), "a");
    EXPECT_EQ(contents(*file(folder / name, tMode::kRead), 0), "a");
}

TEST_F(FileStore, AStaleLockFileIsInNobodysWay) {
    folder.file("a.lvp-lock", std::string(5000, '#'));
    create(open(), "a");
    EXPECT_EQ(contents(open(tMode::kRead), 0), "a");
}

// --- One handle in a process

TEST_F(FileStore, ASecondHandleInOneProcessIsRefusedWhateverItsModeAndName) {
    open();
    fs::create_symlink("a.lvp", folder / "link.lvp");
    for (const fs::path& name : {path(), folder / "link.lvp", folder / "./a.lvp"}) {
        for (const tMode mode : {tMode::kRead, tMode::kWrite}) {
            EXPECT_EQ(messageOf<StoreError>([&] { file(name, mode); }),
                      "Cannot open the store \"" + name.string() + "\": this process has it open already.");
        }
    }
}

TEST_F(FileStore, TwoReadersInOneProcessAreOneTooMany) {
    open();
    open(tMode::kRead);
    EXPECT_THAT(messageOf<StoreError>([&] { file(path(), tMode::kRead); }),
                HasSubstr("this process has it open already"));
}

TEST_F(FileStore, AClosedStoreCanBeOpenedAgain) {
    for (int i = 0; i < 3; ++i) {
        auto store = file(path(), tMode::kWrite);
        create(*store, "x");
    }
    EXPECT_EQ(open(tMode::kRead).extent(), 3U);
}

TEST_F(FileStore, ARefusedOpeningLeavesTheFileFree) {
    const fs::path other = folder.file("b.lvp", std::string(20000, '#'));
    EXPECT_THROW(file(other, tMode::kWrite), StoreError);
    fs::remove(other);
    EXPECT_NO_THROW(file(other, tMode::kWrite));
}

TEST_F(FileStore, DifferentFilesAreOpenSideBySide) {
    auto& one = open();
    auto two = file(folder / "b.lvp", tMode::kWrite);
    create(one, "one");
    create(*two, "two");
    EXPECT_EQ(contents(one, 0) + contents(*two, 0), "onetwo");
}

// --- open

TEST_F(FileStore, OpenTakesAPath) {
    create(*stores::open(path().string(), tMode::kWrite), "a");
    EXPECT_EQ(contents(*stores::open(path().string(), tMode::kRead), 0), "a");
}

TEST(Open, MemoryIsANewStoreEachTime) {
    for (const tMode mode : {tMode::kRead, tMode::kWrite}) {
        auto store = open("memory:", mode);
        EXPECT_EQ(create(*store, "a"), 0U);
    }
}

TEST(Open, ADatabaseIsRefusedInAProgramThatIsNotLinkedForIt) {
    EXPECT_EQ(
        messageOf<StoreError>([] { open("postgresql://me:secret@db.example/models?password=secret", tMode::kWrite); }),
        "Cannot open the store \"postgresql://\": this program is not linked with lvp_data::stores_postgres.");
}

TEST(Open, HandsOtherLocationsToWhoeverProvidesThem) {
    std::string asked;
    const auto opener = [&](const std::string& name) {
        return [&asked, name](const std::string& location, tMode) {
            asked = name + " " + location;
            return memory();
        };
    };
    provide("mine://", opener("short"));
    provide("mine://other/", opener("long"));
    EXPECT_NE(open("mine://a", tMode::kRead), nullptr);
    EXPECT_EQ(asked, "short mine://a");
    open("mine://other/a", tMode::kRead);
    EXPECT_EQ(asked, "long mine://other/a");
    provide("mine://", opener("another"));
    open("mine://a", tMode::kRead);
    EXPECT_EQ(asked, "another mine://a");
    provide("mine://", {});
    provide("mine://other/", {});
    EXPECT_THROW(open("mine://a", tMode::kRead), StoreError) << "it is the path of a file again";
}

TEST(Open, NoLocationIsRefused) {
    EXPECT_EQ(messageOf<StoreError>([] { open("", tMode::kWrite); }),
              "Cannot open the store \"\": that is not the name of a file.");
}

}  // namespace
}  // namespace lumivard::platform::stores
