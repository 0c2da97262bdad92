// Runs the built game executable (or another program) as a child process, its output thrown away, and waits for it.
#pragma once

#include <string>
#include <sys/resource.h>
#include <vector>

// `args` after the program name. The exit status, or -1 when it did not start or did not exit normally; `usage`
// (when given) receives the CPU time and other resources the child used.
int RunGameProcess(const std::vector<std::string>& args, rusage* usage = nullptr);

// The same for any program, its standard output written to `output` (a file path).
int RunProcess(const std::string& binary, const std::vector<std::string>& args, rusage* usage,
               const std::string& output = "/dev/null");
