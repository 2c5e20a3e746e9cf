// The id of a process that has certainly ended, for files named after the
// process that wrote them.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline pid_t EndedProcessId()
{
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    if (child > 0 && waitpid(child, nullptr, 0) != child)
        return -1;
    return child;
}
