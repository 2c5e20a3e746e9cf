// The real-Samba tests run in network, process and mount namespaces of their
// own: their smbd is the only one on 127.0.0.1:445 whatever the machine
// runs there, everything it starts ends with them, and the account files and
// the temporary folder they write are copies of their own that end with them
// too. The binary's main() sets them up and runs the tests inside.
#pragma once

#include <string>

// Why the tests cannot run in namespaces of their own (they skip, saying
// so); empty when they do.
const std::string& OwnNamespacesMissing();

// Kills every other process of the tests' own process namespace and reaps
// it; nothing where the tests have none.
void EndEveryOtherProcess();
