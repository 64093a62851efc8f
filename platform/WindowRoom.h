// Memory held back for the window while the core works.
//
// The core meets running out of memory as a failure and keeps what it
// made; Qt cannot: where it gets no memory it ends the program (or, when
// a thread cannot be started, waits for ever). So the core works through
// RunCoreWork, which holds room for the window: the core runs out where the
// window would still have that much, and the room is the window's again
// before the window learns what the work did or reports its failure. The
// room is address space, mapped and never touched: it takes no memory,
// only part of what the process may map, which is what a limit on the
// process's memory bounds. While the work runs, the window is reached
// only in its turns (WindowTurn): the reader reaches it through
// ReadingWindow, whose every call is one.
#pragma once

#include <cstddef>

class CoreWork {
  public:
    // What the window may need while a failure is reported, and after it
    // to go on: the message box, dialogs, painting and the threads that Qt
    // paints with.
    static constexpr std::size_t kWindowRoom = std::size_t { 32 } << 20;

    CoreWork(const CoreWork&) = delete;
    CoreWork& operator=(const CoreWork&) = delete;

  private:
    // Made by RunCoreWork alone, so that the window learns of the end only
    // once the room is given back.
    template <class Work, class Done> friend void RunCoreWork(Work&& work, Done&& done);

    // Holds as much of kWindowRoom as can be had: a window that has less
    // than that now is left no less than it has. Work inside other work
    // holds nothing more.
    CoreWork() noexcept;
    // Gives the room back.
    ~CoreWork();
};

// Runs work as core work, then done, with the room the window's again:
// also when work fails, whose failure goes on after done.
template <class Work, class Done> void RunCoreWork(Work&& work, Done&& done)
{
    try {
        CoreWork room;
        work();
    } catch (...) {
        done();
        throw;
    }
    done();
}

template <class Work> void RunCoreWork(Work&& work)
{
    RunCoreWork(work, [] {});
}

// The window's turn inside core work (a paint, a text shown, the cursor
// changed): the room is the window's while it lasts and is held again,
// as much of it as can be had, when it ends. Outside core work it does nothing.
class WindowTurn {
  public:
    WindowTurn() noexcept;
    ~WindowTurn();
    WindowTurn(const WindowTurn&) = delete;
    WindowTurn& operator=(const WindowTurn&) = delete;
};
