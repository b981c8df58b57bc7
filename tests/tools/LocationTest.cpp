#include "tools/base/Location.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lvp::tool;

const std::string kLocation = "postgresql://me:secret@db1:5432,db2/data?sslmode=require&store=my%20store&keep=0";

TEST(Location, BeginsAsOneOfPostgres) {
    EXPECT_TRUE(isLocation(kLocation));
    EXPECT_FALSE(isLocation("store.lvp"));
    EXPECT_FALSE(isLocation("./postgresql://x"));
    EXPECT_FALSE(isLocation("postgres://me@db/data"));
    EXPECT_TRUE(isAlmostLocation("postgres://me@db/data"));
    EXPECT_FALSE(isAlmostLocation(kLocation));
}

TEST(Location, IsShownWithoutWhoAsksAndHow) {
    EXPECT_EQ(shown(kLocation), "postgresql://db1:5432,db2/data?store=my store");
    EXPECT_EQ(shown("postgresql://db/data"), "postgresql://db/data");
    EXPECT_EQ(shown("postgresql:///data?password=secret&store=a@b"), "postgresql:///data?store=a@b");
    EXPECT_EQ(shown("postgres://me:secret@db/data"), "postgres://db/data");
    EXPECT_EQ(shown("me:secret@file.lvp"), "me:secret@file.lvp") << "no location";
}

TEST(Location, ShowsNoPartOfAPasswordThatIsNotWrittenAsItShouldBe) {
    for (const std::string password : {"sec?ret", "sec/ret", "sec@ret", "sec?x=ret", "sec&ret", "sec%ret", "sec#ret"}) {
        const std::string text = shown("postgresql://me:" + password + "@db/data?store=a");
        EXPECT_EQ(text.find("sec"), std::string::npos) << text;
        EXPECT_EQ(text.find("ret"), std::string::npos) << text;
    }
}

TEST(Location, IsCalledByItsStoreAndAFileByItsName) {
    EXPECT_EQ(calledName(kLocation), "my store");
    EXPECT_EQ(calledName("postgresql://db/data?store=100%"), "100%");
    EXPECT_EQ(calledName("postgresql://db/data?store=a%3Fb%26c%2fd"), "a?b&c/d");
    EXPECT_EQ(calledName("folder/store.lvp"), "store.lvp");
}

TEST(Location, GivesFilesNamesThatTheyCanHave) {
    EXPECT_EQ(fileBeside("folder/store.lvp"), "folder/store.lvp");
    EXPECT_EQ(fileBeside(kLocation), "my store");
    EXPECT_EQ(fileBeside("postgresql://db/data?store=../../etc/Höhe"), "_.._.._etc_Höhe");
    EXPECT_EQ(fileBeside("postgresql://db/data?store=-r"), "_-r");
    EXPECT_EQ(fileBeside("postgresql://db/data?store=a%0Ab"), "a_b");
}

TEST(Location, LeadsToTheSameStoreWhoeverAsks) {
    EXPECT_TRUE(isSameLocation(kLocation,
                               "postgresql://you@db1:5432,db2/data?store=my+store"
                               "&store=my store&sslmode=require"));
    EXPECT_FALSE(isSameLocation(kLocation, "postgresql://me:secret@db1:5432,db2/data?sslmode=require&store=other"));
    EXPECT_FALSE(isSameLocation("postgresql://db/a?store=s", "postgresql://db/b?store=s"));
    EXPECT_FALSE(isSameLocation("postgresql:///a?host=x&store=s", "postgresql:///a?host=y&store=s"));
    EXPECT_FALSE(isSameLocation("store.lvp", "store.lvp")) << "files are compared otherwise";
}

TEST(Location, IsRepeatedInNoSentence) {
    EXPECT_EQ(withoutSecrets("in " + kLocation + " and " + kLocation, "--to=" + kLocation),
              "in postgresql://db1:5432,db2/data?store=my store and postgresql://db1:5432,db2/data?store=my store");
    EXPECT_EQ(withoutSecrets("in a file", kLocation), "in a file");
    EXPECT_EQ(withoutSecrets("in postgresql://", "postgresql://"), "in postgresql://");
}

}  // namespace
