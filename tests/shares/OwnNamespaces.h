// The real-Samba tests and benchmarks run in network, process and mount
// namespaces of their own: their smbd is the only one on 127.0.0.1:445
// whatever the machine runs there, everything it starts ends with them, and
// the account files and the temporary folder they write are copies of their
// own that end with them too. The binary's main() sets them up through
// VlrRunInOwnNamespaces and runs the tests inside.
#pragma once

#include <functional>
#include <string>

// Runs `run` as the first process of namespaces of its own (network with
// the loopback interface up, process, mount with its own /proc, copy of
// /etc and Samba folders, and a private temporary folder that TMPDIR names,
// removed when the run ends) and ends the process with its result; runs it
// here, with OwnNamespacesMissing() saying why, where they cannot be made
// (not root, no unshare).
int VlrRunInOwnNamespaces(const std::function<int()>& run);

// Why the tests cannot run in namespaces of their own (they skip, saying
// so); empty when they do.
const std::string& OwnNamespacesMissing();

// Kills every other process of the tests' own process namespace and reaps
// it; nothing where the tests have none.
void EndEveryOtherProcess();
