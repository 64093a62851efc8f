// The room held for the window while the core works: held as the work
// runs, the window's in each of its turns, and given back before the
// window learns that the work ended, however it ended.
#include "platform/WindowRoom.h"

#include <QTest>

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// The process's mapped address space, of which the room is a part.
std::size_t Mapped()
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Whether the room is held now, against what was mapped before any work.
bool Held(std::size_t before)
{
    return Mapped() >= before + CoreWork::kWindowRoom / 2;
}

} // namespace

class WindowRoomTest : public QObject {
    Q_OBJECT

  private slots:
    void heldWhileTheCoreWorks_data();
    void heldWhileTheCoreWorks();
};

void WindowRoomTest::heldWhileTheCoreWorks_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("work that ends") << false;
    QTest::newRow("work that fails") << true;
}

void WindowRoomTest::heldWhileTheCoreWorks()
{
    QFETCH(bool, fails);

    const std::size_t before = Mapped();
    QStringList seen;
    auto work = [&] {
        seen << (Held(before) ? "work: held" : "work: free");
        {
            WindowTurn turn;
            seen << (Held(before) ? "turn: held" : "turn: free");
        }
        seen << (Held(before) ? "after the turn: held" : "after the turn: free");
        RunCoreWork([&] { seen << (Held(before) ? "inner work: held" : "inner work: free"); });
        seen << (Held(before) ? "after the inner work: held" : "after the inner work: free");
        if (fails)
            throw std::runtime_error("failed");
    };
    auto done = [&] { seen << (Held(before) ? "done: held" : "done: free"); };
    try {
        RunCoreWork(work, done);
        QVERIFY(!fails);
    } catch (const std::runtime_error&) {
        QVERIFY(fails);
    }
    QCOMPARE(seen,
        (QStringList { "work: held", "turn: free", "after the turn: held", "inner work: held",
            "after the inner work: held", "done: free" }));
    QVERIFY(!Held(before));

    // Outside core work a turn holds nothing and gives nothing back.
    {
        WindowTurn turn;
        QVERIFY(!Held(before));
    }
}

QTEST_APPLESS_MAIN(WindowRoomTest)

#include "WindowRoomTest.moc"
