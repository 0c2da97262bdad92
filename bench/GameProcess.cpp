/*
 * Starts a program with posix_spawn, redirects its two output streams and blocks until it ends.
 * RunGameProcess only supplies the game's path; RunProcess does the work. A child killed by a
 * signal gives -1, just like one that could not be spawned.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int RunGameProcess(const std::vector<std::string>& args, rusage* usage) {
    return RunProcess(TESSALOOP_GAME_BINARY, args, usage);
}

int RunProcess(const std::string& binary, const std::vector<std::string>& args, rusage* usage,
               const std::string& output) {
    std::vector<std::string> all = {binary};
    all.insert(all.end(), args.begin(), args.end());
    // argv borrows the strings' own buffers, so it is filled only once `all` is complete; growing
    // `all` afterwards could leave dangling pointers.
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage own{};
    if (wait4(pid, &status, 0, usage ? usage : &own) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
