// Stores in databases, as far as no server is needed.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/end_to_end/ToolFixture.h"

namespace {

using namespace lumivard::platform::test_support;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// Nobody answers there.
const std::string kNowhere = "postgresql://me:secret@127.0.0.1:1/data?store=one&password=secret&deadline=1000";
const std::string kShown = "postgresql://127.0.0.1:1/data?store=one";

class StoreVerb : public Tool {
protected:
    tRun refused(const std::string& arguments, int status) const {
        const tRun run = this->run(arguments);
        EXPECT_EQ(run.status, status) << arguments << '\n' << run.err;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_THAT(run.err, StartsWith("lvp-data: ")) << arguments;
        EXPECT_THAT(run.err, Not(HasSubstr("secret"))) << arguments;
        return run;
    }
    static std::string quoted(const std::string& word) { return " '" + word + "'"; }
};

TEST_F(StoreVerb, AnActionThatThereIsNotIsNearToOne) {
    EXPECT_EQ(refused("store crate" + quoted(kNowhere), 2).err,
              "lvp-data: there is no action \"crate\", but create: it is one of create, list, drop, grants\n");
    EXPECT_EQ(refused("store" + quoted(kNowhere), 2).err,
              "lvp-data: LOCATION is required: lvp-data store --help shows what it takes\n");
}

TEST_F(StoreVerb, AnActionTakesWhatItHasAUseFor) {
    EXPECT_THAT(refused("store list --print" + quoted(kNowhere), 2).err, HasSubstr("store list takes no --print"));
    EXPECT_THAT(refused("store create --json" + quoted(kNowhere), 2).err, HasSubstr("store create takes no --json"));
    EXPECT_THAT(refused("store drop --role x" + quoted(kNowhere), 2).err, HasSubstr("store drop takes no --role"));
    EXPECT_THAT(refused("store grants" + quoted(kNowhere), 2).err, HasSubstr("give the --role"));
    EXPECT_THAT(refused("store grants --read" + quoted(kNowhere), 2).err, HasSubstr("--role"));
    EXPECT_THAT(refused("store list --jsn" + quoted(kNowhere), 2).err, HasSubstr("but --json"));
}

TEST_F(StoreVerb, ALocationIsNoFile) {
    for (const std::string action : {"create", "list", "drop", "grants --role x"}) {
        EXPECT_THAT(refused("store " + action + " file.lvp", 2).err, HasSubstr("file.lvp is no location")) << action;
        EXPECT_THAT(refused("store " + action + " postgres://me:secret@db/data", 2).err,
                    HasSubstr("postgres://db/data is no location"));
    }
}

TEST_F(StoreVerb, PrintsWhatItWouldDoAndAsksNobody) {
    const std::string location = quoted("postgresql://127.0.0.1:1/data?store=it%27s%20one");
    const tRun create = run("store create --print" + location);
    EXPECT_EQ(create.status, 0) << create.err;
    EXPECT_THAT(create.out, StartsWith("BEGIN;\nCREATE TABLE IF NOT EXISTS lvp_store("));
    EXPECT_THAT(create.out, EndsWith("\nINSERT INTO lvp_store(name) VALUES('it''s one');\nCOMMIT;\n"));
    EXPECT_EQ(create.err, "");

    const tRun drop = run("store drop --print" + location);
    EXPECT_EQ(drop.status, 0);
    EXPECT_THAT(drop.out, EndsWith(";\nDELETE FROM lvp_store WHERE name = 'it''s one';\nCOMMIT;\n"));

    const std::string grants = "store grants --print postgresql://127.0.0.1:1/data --role 'a\"b'";
    EXPECT_EQ(run(grants + " --read").out,
              "BEGIN;\nGRANT SELECT ON lvp_store, lvp_record, lvp_change TO \"a\"\"b\";\nCOMMIT;\n");
    EXPECT_THAT(run(grants).out, HasSubstr("\nGRANT INSERT, UPDATE, DELETE ON lvp_record TO \"a\"\"b\";\n"));
}

TEST_F(StoreVerb, TheStoreIsNamedWhereOneIsNeeded) {
    const std::string location = " postgresql://me:secret@127.0.0.1:1/data";
    for (const std::string verb : {"store create", "store create --print", "store drop", "ls", "check", "stat"}) {
        EXPECT_THAT(refused(verb + location, 3).err,
                    HasSubstr("the location does not say which store: its end should be ?store= and a name"))
            << verb;
    }
}

TEST_F(StoreVerb, WhatALocationHasWrongIsSaid) {
    EXPECT_THAT(refused("ls 'postgresql://me:secret@127.0.0.1:1/data?store=one&deadline=soon'", 3).err,
                HasSubstr("the location's deadline is no whole number"));
    EXPECT_EQ(refused("ls postgres://me:secret@db/data", 3).err,
              "lvp-data: cannot open postgres://db/data: the location of a store begins with postgresql://\n");
    EXPECT_THAT(refused("set postgres://me:secret@db/data a 1", 3).err, HasSubstr("begins with postgresql://"));
}

TEST_F(StoreVerb, NoVerbTellsAPassword) {
    const std::string store = imported("<root name='r'><group name='g'/></root>");
    const std::string xml = document("<root name='r'/>");
    const std::string location = quoted(kNowhere);
    const std::vector<std::string> commands{"store create" + location,
                                            "store list" + location,
                                            "store drop" + location,
                                            "store grants --role x" + location,
                                            "tree" + location,
                                            "ls" + location,
                                            "get" + location + " a",
                                            "set" + location + " a 1",
                                            "mk" + location + " a group",
                                            "rm" + location + " a",
                                            "mv" + location + " a.b a.c",
                                            "cp " + store + " g g.h --to" + location,
                                            "cp" + location + " a g.h --to " + store,
                                            "import " + xml + location,
                                            "export" + location,
                                            "export" + location + " -o " + path("out.xml"),
                                            "validate" + location + " a S --schemas " + schemas,
                                            "schema S --schemas" + location,
                                            "diff " + store + location,
                                            "diff --json" + location + " " + store,
                                            "view" + location + " -o " + path("out.html"),
                                            "check" + location,
                                            "check --repair" + location,
                                            "stat --json" + location,
                                            "dump" + location + " 0"};
    for (const std::string& command : commands) {
        EXPECT_THAT(refused(command, 3).err, HasSubstr("postgresql://127.0.0.1:1/data")) << command;
    }
    EXPECT_THAT(refused("ls a b" + location, 2).err, HasSubstr("takes no " + kShown));
    EXPECT_FALSE(std::filesystem::exists(path("out.xml")));
}

TEST_F(StoreVerb, ALocationIsNoDocumentAndNoOutput) {
    const std::string store = imported("<root name='r'/>");
    EXPECT_EQ(refused("import" + quoted(kNowhere) + " " + path("new.lvp"), 3).err,
              "lvp-data: " + kShown + " is a store and no document: lvp-data export makes a document of it\n");
    for (const std::string& command : {"export " + store, "view " + store, "diff " + store + " " + store}) {
        EXPECT_THAT(refused(command + " -o" + quoted(kNowhere), 3).err,
                    HasSubstr(kShown + ": it is the location of a store, and what is written is a file"));
    }
    EXPECT_FALSE(std::filesystem::exists("postgresql:"));
}

TEST_F(StoreVerb, ThereIsNothingToCompact) {
    EXPECT_THAT(refused("compact" + quoted(kNowhere), 3).err, HasSubstr(kShown + " has no file"));
}

TEST_F(StoreVerb, HelpTellsOfLocations) {
    EXPECT_THAT(run("tree --help").out, HasSubstr("The store: a file, or postgresql://..."));
    EXPECT_THAT(run("--help").out, HasSubstr("\n  store "));
}

}  // namespace
