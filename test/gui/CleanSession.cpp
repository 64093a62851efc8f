// Runs a program as an ordinary user in one of the desktop environments a
// user runs it in, and fails when it created a file or folder anywhere,
// left a process behind or said anything on standard error:
//   clean_session <environment> <program> [file beside it]...
// environment: bus (a session bus, no desktop named), kde, gnome, no-bus,
// no-runtime (a session bus, XDG_RUNTIME_DIR unset). On KDE and GNOME
// assistive technology is on, as their desktops have it for a screen
// reader: an accessibility bus runs, with its registry. HOME, every XDG_*
// folder and TMPDIR are one empty folder, private to the user; /tmp is
// watched for what the user creates there (but for the work folders of
// these runs, which may run side by side, also in a chroot's /tmp below
// it). When run as root, the program, and the desktop's services, run as
// "nobody". The program runs from a copy, with the given files beside it,
// in a folder anyone may read: the build tree may be closed to nobody.
// Every process the program starts is a descendant of this one, daemons
// too: this process is their subreaper.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <map>
#include <set>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "clean_session: %s\n", what.c_str());
    std::exit(2);
}

struct Environment {
    std::string name;
    bool bus;
    bool runtime;
    const char* desktop;
    bool accessibility;
};

const Environment kEnvironments[] = {
    { "bus", true, true, nullptr, false },
    { "kde", true, true, "KDE", true },
    { "gnome", true, true, "GNOME", true },
    { "no-bus", false, true, nullptr, false },
    { "no-runtime", true, false, nullptr, false },
};

// The variables of the machine that the program keeps; the rest is the
// environment's.
const char* const kKept[] = { "PATH", "DISPLAY", "WAYLAND_DISPLAY", "LANG", "LC_ALL", "LANGUAGE",
    "QT_QPA_PLATFORM", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" };

// Child processes run as the session's user.
void BecomeUser()
{
    if (::geteuid() != 0)
        return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        Fail(std::string("cannot become nobody: ") + std::strerror(errno));
}

pid_t Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
    int outputFd = -1, int errorFd = -1)
{
    pid_t pid = ::fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        BecomeUser();
        if ((outputFd >= 0 && ::dup2(outputFd, STDOUT_FILENO) < 0)
            || (errorFd >= 0 && ::dup2(errorFd, STDERR_FILENO) < 0))
            std::_Exit(127);
        std::vector<char*> argv, envp;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        for (const std::string& variable : environment)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        ::execvpe(argv[0], argv.data(), envp.data());
        std::fprintf(stderr, "clean_session: cannot start %s: %s\n", argv[0], std::strerror(errno));
        std::_Exit(127);
    }
    return pid;
}

// Every path below dir that can be read, with its owner. A folder that
// cannot be read, or goes while it is read, loses only its own entries:
// a scan that stopped there would make everything after it look new.
// Folders of other file systems mounted below are not entered: a /proc
// mounted in a chroot there holds an entry for every process started.
void Walk(const fs::path& dir, std::map<std::string, uid_t>& found)
{
    struct stat top { };
    if (::lstat(dir.c_str(), &top) != 0)
        return;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        struct stat info { };
        if (::lstat(it->path().c_str(), &info) != 0)
            continue;
        found.emplace(it->path().string(), info.st_uid);
        if (S_ISDIR(info.st_mode) && info.st_dev == top.st_dev)
            Walk(it->path(), found);
    }
}

// Every path below root, root itself left out.
std::set<std::string> Below(const fs::path& root)
{
    std::map<std::string, uid_t> all;
    Walk(root, all);
    std::set<std::string> found;
    for (const auto& [path, owner] : all)
        found.insert(path);
    return found;
}

// The entries of /tmp, at any depth that may be read, owned by uid.
std::set<std::string> OwnedInTmp(uid_t uid)
{
    std::map<std::string, uid_t> all;
    Walk("/tmp", all);
    std::set<std::string> found;
    for (const auto& [path, owner] : all)
        if (owner == uid)
            found.insert(path);
    return found;
}

// Each live process's parent, from /proc.
std::map<pid_t, pid_t> Parents()
{
    std::map<pid_t, pid_t> parents;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (command) state ppid ...: the command may hold blanks and ')'.
        std::size_t end = line.rfind(')');
        if (end == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + end + 1, " %c %d", &state, &parent) == 2 && state != 'Z')
            parents[std::stoi(name)] = parent;
    }
    return parents;
}

// This process's live descendants: the desktop's services, and what the
// program left.
std::set<pid_t> Descendants()
{
    std::map<pid_t, pid_t> parents = Parents();
    std::set<pid_t> found;
    for (const auto& [pid, parent] : parents) {
        for (pid_t up = parent; up > 1; up = parents.count(up) ? parents[up] : 0) {
            if (up == ::getpid()) {
                found.insert(pid);
                break;
            }
        }
    }
    return found;
}

std::string CommandOf(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::replace(command.begin(), command.end(), '\0', ' ');
    return std::to_string(pid) + " " + command;
}

// What dbus-send prints for a call on the session bus: the reply, or
// nothing when the call failed.
std::string Call(const std::vector<std::string>& call, const std::vector<std::string>& environment)
{
    int reply[2];
    if (::pipe(reply) != 0)
        Fail("pipe failed");
    std::vector<std::string> command { "dbus-send", "--session", "--print-reply" };
    command.insert(command.end(), call.begin(), call.end());
    pid_t sender = Start(command, environment, reply[1]);
    ::close(reply[1]);
    std::string printed;
    char chunk[512];
    for (ssize_t got; (got = ::read(reply[0], chunk, sizeof chunk)) > 0;)
        printed.append(chunk, std::size_t(got));
    ::close(reply[0]);
    int status = 0;
    ::waitpid(sender, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? printed : std::string();
}

// Turns assistive technology on, as a desktop does for a screen reader:
// the session bus starts the accessibility bus, and the registry on it
// runs before any program joins.
void TurnOnAssistiveTechnology(const std::vector<std::string>& environment)
{
    if (Call({ "--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                 "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true" },
            environment)
            .empty())
        Fail("the accessibility bus did not start");
    std::string reply
        = Call({ "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress" }, environment);
    std::size_t start = reply.find("string \"");
    if (start == std::string::npos)
        Fail("the accessibility bus has no address");
    start += 8;
    std::string address = reply.substr(start, reply.find('"', start) - start);
    std::vector<std::string> onAccessibilityBus = environment;
    std::erase_if(onAccessibilityBus,
        [](const std::string& variable) { return variable.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0; });
    onAccessibilityBus.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    if (Call({ "--dest=org.a11y.atspi.Registry", "/", "org.freedesktop.DBus.Peer.Ping" }, onAccessibilityBus)
            .empty())
        Fail("the accessibility registry did not start");
}

void MakeOwnedFolder(const fs::path& path, uid_t uid, mode_t mode)
{
    fs::create_directories(path);
    if (::chown(path.c_str(), uid, uid == kNobody ? kNobody : static_cast<gid_t>(-1)) != 0
        || ::chmod(path.c_str(), mode) != 0)
        Fail("cannot prepare " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        Fail("usage: clean_session <environment> <program> [file beside it]...");
    const Environment* environment = nullptr;
    for (const Environment& candidate : kEnvironments)
        if (candidate.name == argv[1])
            environment = &candidate;
    if (environment == nullptr)
        Fail(std::string("unknown environment ") + argv[1]);
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        Fail("cannot become a subreaper");
    const uid_t user = ::geteuid() == 0 ? kNobody : ::geteuid();

    char pattern[] = "/tmp/clean-session-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        Fail("cannot make a work folder");
    const fs::path work = pattern;
    ::chmod(work.c_str(), 0755);
    const fs::path programs = work / "program", home = work / "home", bus = work / "bus";
    fs::create_directory(programs);
    for (int i = 2; i < argc; ++i)
        fs::copy(argv[i], programs, fs::copy_options::overwrite_existing);
    MakeOwnedFolder(home, user, 0700);
    MakeOwnedFolder(bus, user, 0700);

    std::vector<std::string> variables;
    for (const char* name : kKept)
        if (const char* value = std::getenv(name))
            variables.push_back(std::string(name) + "=" + value);
    std::vector<std::string> busVariables = variables;
    busVariables.insert(busVariables.end(), { "HOME=" + bus.string(), "XDG_RUNTIME_DIR=" + bus.string() });
    for (const char* folder :
        { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR" })
        variables.push_back(std::string(folder) + "=" + home.string());
    if (environment->runtime)
        variables.push_back("XDG_RUNTIME_DIR=" + home.string());
    if (environment->desktop != nullptr)
        variables.push_back(std::string("XDG_CURRENT_DESKTOP=") + environment->desktop);

    if (environment->bus) {
        // The desktop's session bus, in a folder of its own: what it sets up
        // for itself is not the program's.
        const std::string address = "unix:path=" + (bus / "socket").string();
        int ready[2];
        if (::pipe(ready) != 0)
            Fail("pipe failed");
        Start({ "dbus-daemon", "--session", "--nofork", "--address=" + address, "--print-address=1" },
            busVariables, ready[1]);
        ::close(ready[1]);
        char line[512];
        if (::read(ready[0], line, sizeof line) <= 0)
            Fail("the session bus did not start");
        ::close(ready[0]);
        variables.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
        busVariables.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
        if (environment->accessibility)
            TurnOnAssistiveTechnology(busVariables);
    }
    // The desktop's services, running before the program, as it finds them.
    const std::set<pid_t> desktop = Descendants();

    const std::set<std::string> tmpBefore = OwnedInTmp(user);
    std::vector<std::string> command { (programs / fs::path(argv[2]).filename()).string() };
    // What the program says on standard error, kept apart: at a start and
    // a session that go well it says nothing there.
    const fs::path said = work / "stderr";
    int saidFd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saidFd < 0)
        Fail("cannot keep the program's standard error");
    pid_t program = Start(command, variables, -1, saidFd);
    ::close(saidFd);
    int status = 0;
    while (::waitpid(program, &status, 0) < 0 && errno == EINTR) { }
    bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!clean)
        std::fprintf(stderr, "clean_session: the program failed (status %d)\n", status);
    std::ifstream saidFile(said);
    const std::string spoken((std::istreambuf_iterator<char>(saidFile)), std::istreambuf_iterator<char>());
    if (!spoken.empty()) {
        std::fprintf(stderr, "clean_session: the program said on standard error:\n%s", spoken.c_str());
        clean = false;
    }

    // The session bus has the services it starts for the program as its
    // children, so those are counted.
    std::vector<pid_t> left;
    for (pid_t pid : Descendants())
        if (!desktop.count(pid))
            left.push_back(pid);
    for (pid_t pid : left) {
        std::fprintf(stderr, "clean_session: left running: %s\n", CommandOf(pid).c_str());
        ::kill(pid, SIGKILL);
    }
    for (pid_t pid : desktop)
        ::kill(pid, SIGTERM);
    // Reaps the program's orphans and the desktop's services.
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) { }

    std::set<std::string> created = Below(home);
    for (const std::string& path : OwnedInTmp(user))
        if (!tmpBefore.count(path) && path.find("/clean-session-") == std::string::npos)
            created.insert(path);
    for (const std::string& path : created)
        std::fprintf(stderr, "clean_session: created: %s\n", path.c_str());
    clean = clean && left.empty() && created.empty();
    std::error_code error;
    fs::remove_all(work, error);
    std::printf(
        "%s: %s\n", environment->name.c_str(), clean ? "nothing created, nothing left running" : "FAILED");
    return clean ? 0 : 1;
}
