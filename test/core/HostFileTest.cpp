#include "Support.h"

#include "file/HostFile.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// A name that is no regular file by the time it is opened is not found,
// and nothing is read from it: a FIFO without a writer must not block the
// open, one with a writer must not be read, a device must not be read on
// and on. The alarm ends a test that blocks.
TEST(HostFile, NoRegularFileOnceOpenedIsNotFound)
{
    TempDir dir;
    std::string fifo = dir.PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::alarm(10);
    for (const std::string& path : { dir.Path(), fifo, std::string("/dev/zero"), std::string("/dev/null") }) {
        HostFile file(path);
        EXPECT_FALSE(file.IsOpen()) << path;
        EXPECT_EQ(file.Error(), ENOENT) << path;
    }
    int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "0123456789", 10), 10);
    {
        HostFile file(fifo);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Error(), ENOENT);
    }
    char rest[16];
    EXPECT_EQ(::read(writer, rest, sizeof rest), 10); // none of it read by the file
    ::close(writer);
    ::alarm(0);
}
