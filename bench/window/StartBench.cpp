// start_bench [runs]: the program's start, from spawning it to its first
// frame, against bare_window's, a Qt Widgets window with one label, on the
// Qt platform that QT_QPA_PLATFORM names (offscreen unless it names one):
// the best of runs (10 unless given) of each, taken in turn.
//   start_bench --program   starts as the program does and stamps its
//                           first frame
#include "FirstFrame.h"

#include "bench/core/Measure.h"

#include "platform/Application.h"
#include "platform/StartUp.h"
#include "ui/Program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The seconds from spawning program to the first frame it stamps; stops
// the benchmark when it stamps none.
double StartSeconds(const std::string& program, const char* argument)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = { const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr };
    pid_t child = 0;
    auto start = std::chrono::steady_clock::now();
    int failed = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string stamp;
    char buffer[64];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        stamp.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    if (failed != 0 || ::waitpid(child, &status, 0) != child || status != 0 || stamp.empty()) {
        std::fprintf(stderr, "start_bench: %s stamped no first frame\n", program.c_str());
        std::exit(1);
    }
    std::chrono::steady_clock::time_point frame { std::chrono::nanoseconds(std::stoll(stamp)) };
    return std::chrono::duration<double>(frame - start).count();
}

int ProgramStart(int argc, char** argv)
{
    TApplication application(StartUp(argc, argv, FileChanges::Forbidden));
    Program program;
    StampFirstFrame();
    return program.Run();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--program")
        return ProgramStart(argc, argv);
    int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s [runs] | --program\n", argv[0]);
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::string bare = (self.parent_path() / "bare_window").string();
    auto [program, window] = BestOfEach(
        runs, [] {}, [&] { return StartSeconds(self.string(), "--program"); },
        [&] { return StartSeconds(bare, nullptr); });
    std::printf(
        "start to the first frame on %s, best of %d of each in turn: the program %.1f ms = %.2fx a Qt "
        "Widgets window with one label, %.1f ms (target <= 1.1)\n",
        std::getenv("QT_QPA_PLATFORM"), runs, program * 1e3, program / window, window * 1e3);
    return 0;
}
