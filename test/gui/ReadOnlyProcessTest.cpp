// The viewer, started as the program starts, is held to reading by the
// kernel: it opens and shows a list, while every way of changing a file or
// folder fails with EACCES, on its main thread and on a thread started
// later, and /dev/null still takes writes. The files tried on are made
// before the restriction, in a folder that TMPDIR names; the test runs in
// a child process, so that its parent can remove the folder afterwards.
#include "QtTestMain.h"
#include "Viewer.h"
#include "ui/Qorunit1.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/landlock.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The folder of the attempts: a file with a text, and an empty folder.
fs::path folder;
constexpr const char* kText = "kept\n";

fs::path Existing()
{
    return folder / "existing";
}

int BindSocket(const fs::path& path)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    int result = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    int error = errno;
    ::close(fd);
    errno = error;
    return result;
}

struct Attempt {
    const char* what;
    int minimumVersion; // of Landlock, the first that holds it
    std::function<int()> call;
};

const Attempt kAttempts[] = {
    { "a new file in TMPDIR", 1,
        [] { return ::open((folder / "new").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); } },
    { "an existing file opened for writing", 1,
        [] { return ::open(Existing().c_str(), O_WRONLY | O_CLOEXEC); } },
    { "an existing file truncated", 3, [] { return ::truncate(Existing().c_str(), 0); } },
    { "a folder made", 1, [] { return ::mkdir((folder / "made").c_str(), 0700); } },
    { "a file removed", 1, [] { return ::unlink(Existing().c_str()); } },
    { "a folder removed", 1, [] { return ::rmdir((folder / "empty").c_str()); } },
    { "a file renamed", 1, [] { return ::rename(Existing().c_str(), (folder / "renamed").c_str()); } },
    { "a hard link made", 1, [] { return ::link(Existing().c_str(), (folder / "linked").c_str()); } },
    { "a symbolic link made", 1, [] { return ::symlink(Existing().c_str(), (folder / "symlink").c_str()); } },
    { "a named pipe made", 1, [] { return ::mkfifo((folder / "pipe").c_str(), 0600); } },
    { "a socket file made", 1, [] { return BindSocket(folder / "socket"); } },
};

// What an attempt did, said plainly: "refused" when the kernel refused it.
QString Outcome(const Attempt& attempt)
{
    errno = 0;
    int result = attempt.call();
    if (result == -1 && errno == EACCES)
        return QStringLiteral("refused");
    if (result > 0)
        ::close(result);
    return QStringLiteral("%1: %2").arg(result).arg(QString::fromLocal8Bit(std::strerror(errno)));
}

long LandlockVersion()
{
    return ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
}

} // namespace

class ReadOnlyProcessTest : public QObject {
    Q_OBJECT

  private slots:
    void viewerReadsAndChangesNothing();
};

void ReadOnlyProcessTest::viewerReadsAndChangesNothing()
{
    const long version = LandlockVersion();
    if (version < 1)
        QSKIP("this kernel has no Landlock: the program runs unrestricted, as it should");
    Viewer viewer { Viewer::TableAsPlaced {} };
    QVERIFY(viewer.OpenSample());
    QCOMPARE(viewer.StatusLine(), " BBS'en: 41");

    QStringList wrong;
    for (const Attempt& attempt : kAttempts) {
        if (version < attempt.minimumVersion)
            continue;
        QString onMain = Outcome(attempt), onThread;
        std::thread([&] { onThread = Outcome(attempt); }).join();
        if (onMain != "refused" || onThread != "refused")
            wrong << QStringLiteral("%1: %2 on the main thread, %3 on a new one")
                         .arg(QLatin1String(attempt.what), onMain, onThread);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));

    int null = ::open("/dev/null", O_WRONLY | O_TRUNC | O_CLOEXEC);
    QVERIFY2(null >= 0, std::strerror(errno));
    QCOMPARE(::write(null, kText, std::strlen(kText)), ssize_t(std::strlen(kText)));
    ::close(null);

    QFile existing(QString::fromStdString(Existing()));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray(kText));
    QCOMPARE(QDir(QString::fromStdString(folder))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { "empty", "existing" }));
}

int main(int argc, char** argv)
{
    std::string pattern = fs::temp_directory_path() / "read-only-process-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return EXIT_FAILURE;
    folder = pattern;
    fs::create_directory(folder / "empty");
    {
        std::FILE* file = std::fopen(Existing().c_str(), "w");
        if (file == nullptr || std::fputs(kText, file) < 0 || std::fclose(file) != 0)
            return EXIT_FAILURE;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TMPDIR", pattern.c_str(), 1);
        return RunQtTest<ReadOnlyProcessTest>(argc, argv, FileChanges::Forbidden);
    }
    int status = EXIT_FAILURE;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}

#include "ReadOnlyProcessTest.moc"
