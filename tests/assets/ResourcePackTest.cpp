// Resource packs: folder and archive packs, member lookup, shared archive
// streams, text reads, and what missing or damaged packs do.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/ResourcePack.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TestSupport.h"

using namespace asset_fixtures;
using namespace testing_support;

namespace {

// A stream that delivers fewer bytes than it claims.
class ShortResource : public Resource {
public:
    // Fills half of what is asked for and reports just that: for 10 bytes, five 'x' and a result
    // of 5. The element size is ignored, so the count is taken as bytes.
    int64_t read(void* buffer, size_t, size_t count) override
    {
        std::memset(buffer, 'x', count / 2);
        return int64_t(count / 2);
    }
    int64_t size() override { return 10; }
};
class ShortPack : public ResourcePack {
public:
    // Any name opens, so an empty text from this pack comes from the short read and not from a
    // failed lookup.
    Resource* open(const std::string&) override { return new ShortResource; }
};

} // namespace

TEST(ResourcePack, FolderWinsOverArchive)
{
    TempDir dir;
    dir.write("font/a.txt", "from folder");
    writeZip(dir.file("font.fnw"), {{"a.txt", "from archive"}});
    // A folder and an archive both answer to this name. Their texts differ, so the read below also
    // shows which one was used.
    ResourcePack* pack = openResourcePack(dir.path(), "/font");
    ASSERT_NE(pack, nullptr);
    EXPECT_NE(dynamic_cast<FileResourcePack*>(pack), nullptr);
    EXPECT_EQ(readResourceText(pack, "a.txt"), "from folder");
    pack->release();
}

TEST(ResourcePack, ArchiveMatchesNamesWithoutCaseAndSlashSeparated)
{
    TempDir dir;
    writeZip(dir.file("shaders.fnw"), {{"glsl/default.vsh", "void main() {}"},
                                       {"SourceCodePro-Regular.ttf", "font bytes"}});
    ResourcePack* pack = openResourcePack(dir.path(), "/shaders");
    // The cast gives null for a missing pack as well as for one of another kind, so one check
    // covers both.
    ASSERT_NE(dynamic_cast<ArchiveResourcePack*>(pack), nullptr);
    EXPECT_EQ(readResourceText(pack, "SOURCECODEPRO-REGULAR.TTF"), "font bytes");
    EXPECT_EQ(readResourceText(pack, "GLSL/Default.VSH"), "void main() {}");
    EXPECT_EQ(readResourceText(pack, "/glsl/default.vsh"), "void main() {}") << "names as the shader loader gives them";
    EXPECT_EQ(pack->openFile("glsl\\default.vsh"), nullptr) << "a backslash is no separator";
    EXPECT_EQ(pack->openFile("missing.txt"), nullptr);
    pack->release();
}

TEST(ResourcePack, ArchiveStreamsShareTheCurrentMember)
{
    TempDir dir;
    // The members differ in both bytes and length, so a read or a size tells which one is current.
    writeZip(dir.file("p.fnw"), {{"one", "1111"}, {"two", "22222222"}});
    ResourcePack* pack = openResourcePack(dir.path(), "p");
    Resource*     first = pack->openFile("one");
    ASSERT_NE(first, nullptr);
    // A member stream refuses to seek, even back to its own start.
    EXPECT_EQ(first->seek(0, SEEK_SET), -1);
    Resource* second = pack->openFile("two");
    ASSERT_NE(second, nullptr);
    char buffer[4];
    // Opening "two" moved the archive on for both streams, so the older one now gives "2222" and
    // not its own "1111". Finish reading one member before opening the next.
    EXPECT_EQ(first->read(buffer, 1, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "2222");
    // The size is that of the whole member, not of what is left: four of the eight bytes are
    // already read.
    EXPECT_EQ(second->size(), 8);
    first->release();
    second->release();
    // A stream released after its pack reads nothing instead of a closed archive.
    Resource* late = pack->openFile("one");
    pack->release();
    EXPECT_EQ(late->read(buffer, 1, 4), 0);
    EXPECT_EQ(late->size(), 0);
    // The stream outlives its pack and still needs a release of its own.
    late->release();
}

TEST(ResourcePack, FileStreamSizeMidReadKeepsThePosition)
{
    TempDir dir;
    dir.write("pack/f.bin", "abcdefgh");
    ResourcePack* pack = openResourcePack(dir.path(), "pack");
    Resource*     r = pack->openFile("f.bin");
    char          buffer[4];
    ASSERT_EQ(r->read(buffer, 1, 4), 4);
    // Measuring the file must leave the read position at 4. If it stayed at the end, the next read
    // would get nothing; if it went back to the start, it would get "abcd" again.
    EXPECT_EQ(r->size(), 8);
    ASSERT_EQ(r->read(buffer, 1, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "efgh");
    r->release();
    pack->release();
}

TEST(ResourcePack, TextReads)
{
    TempDir dir;
    dir.write("pack/empty.txt", "");
    // The length is given because a plain literal would end at the zero byte: 6 + 1 + 5 = 12 here,
    // and 5 + 1 + 4 = 10 for the archive's member.
    dir.write("pack/zero.txt", std::string("before\0after", 12));
    writeZip(dir.file("arch.fnw"), {{"zero.txt", std::string("inner\0tail", 10)}});
    ResourcePack* pack = openResourcePack(dir.path(), "pack");
    EXPECT_EQ(readResourceText(pack, "empty.txt"), "");
    // Text stops at the first zero byte, from a folder and from an archive alike.
    EXPECT_EQ(readResourceText(pack, "zero.txt"), "before");
    // An absent file reads just like an empty one, so a caller that must tell them apart has to
    // open the file itself.
    EXPECT_EQ(readResourceText(pack, "absent.txt"), "");
    pack->release();
    ResourcePack* archive = openResourcePack(dir.path(), "arch");
    EXPECT_EQ(readResourceText(archive, "zero.txt"), "inner");
    archive->release();
    EXPECT_EQ(readResourceText(nullptr, "x"), "");

    // A short read never hands out the bytes that were not read.
    ShortPack shortPack;
    EXPECT_EQ(readResourceText(&shortPack, "any"), "");
}

TEST(ResourcePack, MissingAndDamagedPacks)
{
    TempDir dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(openResourcePack(dir.path(), "/levels"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    // The whole message is compared, with the pack name as the caller gave it, slash included.
    EXPECT_EQ(err, "Could not open resource pack: /levels at path: " + dir.path() + "\n");

    dir.write("bad.fnw", "this is not a zip archive");
    ResourcePack* bad = openResourcePack(dir.path(), "bad");
    // A damaged archive still yields a pack; the damage shows only when a member is asked for. A
    // pack that is not null therefore does not prove that its files can be opened.
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->openFile("anything"), nullptr);
    bad->release();

    testing::internal::CaptureStderr();
    EXPECT_EQ(openFileResource(dir.file("nope.png")), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not open resource: "), std::string::npos);
}
